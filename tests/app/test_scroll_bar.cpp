// The picture scroll bar: thumb geometry, drags, track repeats and ranges.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/icon_window.h"
#include "app/shell/scroll_bar.h"
#include "tests/app/app_test_util.h"

namespace {

using app_test::Sent;
using platform::Headless_RunUntilIdle;

TEST(ScBarGeometry, ThumbLengthAndStart) {
  struct Case {
    int length, minimum, maximum, position, page, enabled;
    int thumb, start;
  };
  const Case cases[] = {
      {316, 0, 20, 20, 5, 1, 54, 246},   // (284 x 5) / 26 = 54; 16 + 230
      {316, 0, 20, 0, 5, 1, 54, 16},
      {316, 0, 20, 10, -1, 1, 16, 150},  // no page: a 16-pixel thumb
      {316, 0, 20, 10, 5, 0, 284, 16},   // disabled: the thumb fills the track
      {316, 0, 1000, 0, 1, 1, 8, 16},    // never shorter than 8
      {316, 5, 5, 5, 5, 1, 236, 16},     // an empty range: thumb at the start
      {36, 0, 10, 10, 5, 1, 8, 16},      // a bar under 40 pixels
  };
  for (const Case& c : cases) {
    ScBarRecord r;
    r.minimum = c.minimum;
    r.maximum = c.maximum;
    r.position = c.position;
    r.page = c.page;
    r.enabled = c.enabled;
    SCOPED_TRACE(c.length * 1000 + c.position);
    EXPECT_EQ(ScBar_ThumbLength(r, c.length), c.thumb);
    EXPECT_EQ(ScBar_ThumbStart(r, c.length), c.start);
  }
  // No room to move: every thumb start stands for the minimum.
  ScBarRecord tight;
  tight.minimum = 3;
  tight.maximum = 10;
  tight.enabled = 0;
  EXPECT_EQ(ScBar_PositionAt(tight, 36, 16), 3);
}

class ScrollBarTest : public app_test::ShellTest {
 protected:
  void SetUp() override {
    app_test::ShellTest::SetUp();
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(ScBar_Create(&bar_, SCBAR_VERTICAL, kX, kY, 16, 316, notify_, 7, notify_), 0);
    ScBar_SetRange(bar_, 0, 20, 0);
    ScBar_SetPage(bar_, 5, 0);
    ScBar_SetPos(bar_, 0, 1);
    Headless_RunUntilIdle();
    app_test::Log().clear();
  }
  static std::vector<std::pair<int, int>> Requests() {
    std::vector<std::pair<int, int>> out;
    for (const Sent& s : Of(WM_VSCROLL)) out.push_back({LOWORD(s.wparam), HIWORD(s.wparam)});
    return out;
  }
  static constexpr int kX = 100, kY = 20;
  HWND bar_ = nullptr;
};

TEST_F(ScrollBarTest, ArrowsAskForALineWithTheCurrentPosition) {
  ScBar_SetPos(bar_, 4, 0);
  platform::Headless_Click(kX + 8, kY + 8);
  platform::Headless_Click(kX + 8, kY + 316 - 8);
  Headless_RunUntilIdle();
  EXPECT_EQ(Requests(), (std::vector<std::pair<int, int>>{{SCBAR_LINE_UP, 4}, {SCBAR_LINE_DOWN, 4}}));
  for (const Sent& s : Of(WM_VSCROLL)) EXPECT_EQ(s.lparam, reinterpret_cast<LPARAM>(bar_));
}

TEST_F(ScrollBarTest, DraggingTheThumbSendsPositionsAndTheEnds) {
  // Thumb 54 long at 16..70; grab it 10 pixels in and drag 115 down.
  platform::Headless_MouseDown(kX + 8, kY + 26);
  Headless_RunUntilIdle();
  platform::Headless_MouseMove(kX + 8, kY + 141);
  Headless_RunUntilIdle();
  platform::Headless_MouseMove(kX + 8, kY + 330);  // past the end, within 20 pixels of the bar
  Headless_RunUntilIdle();
  platform::Headless_MouseUp(kX + 8, kY + 330);
  Headless_RunUntilIdle();
  // 131 - 16 = 115 of 230 pixels: position 10; then the track's end.
  EXPECT_EQ(Requests(),
            (std::vector<std::pair<int, int>>{{SCBAR_THUMB, 10}, {SCBAR_THUMB, 20}, {SCBAR_BOTTOM, 0}}));
}

TEST_F(ScrollBarTest, ADragFarOffTheBarReturnsToThePressPoint) {
  ScBar_SetPos(bar_, 10, 1);  // thumb at 16 + 115 = 131
  Headless_RunUntilIdle();
  platform::Headless_MouseDown(kX + 8, kY + 140);
  Headless_RunUntilIdle();
  platform::Headless_MouseMove(kX + 8, kY + 200);
  Headless_RunUntilIdle();
  platform::Headless_MouseMove(kX + 8 + 40, kY + 200);  // 32 pixels right of the bar
  Headless_RunUntilIdle();
  platform::Headless_MouseUp(kX + 8 + 40, kY + 200);
  Headless_RunUntilIdle();
  ASSERT_EQ(Requests().size(), 2u);
  EXPECT_EQ(Requests()[0].first, SCBAR_THUMB);
  EXPECT_EQ(Requests()[1], (std::pair<int, int>{SCBAR_THUMB, 10}));  // the press point's position
}

TEST_F(ScrollBarTest, HoldingOnTheTrackPagesUntilTheThumbReachesTheCursor) {
  // The notify window moves the bar as a screen would: a page is 5.
  static HWND bar;
  bar = bar_;
  SetWindowLongPtrA(notify_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                      if (m == WM_VSCROLL && LOWORD(w) == SCBAR_PAGE_DOWN) {
                        int pos = 0;
                        ScBar_GetPos(bar, &pos);
                        ScBar_SetPos(bar, pos + 5 > 20 ? 20 : pos + 5, 1);
                      }
                      return app_test::NotifyProc(h, m, w, l);
                    }));
  const std::uint64_t t0 = platform::Headless_NowMs();
  platform::Headless_MouseDown(kX + 8, kY + 250);
  platform::Headless_Step(600);
  const auto pages = Of(WM_VSCROLL);
  // At once, after 500 ms, then every 10 ms: positions 5, 10, 15, 20 put the
  // thumb over y = 250 at position 15 (16 + 172 = 188 .. 242) only after 20.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].at_ms - t0, 0u);
  EXPECT_EQ(pages[1].at_ms - t0, 500u);
  EXPECT_EQ(pages[2].at_ms - t0, 510u);
  EXPECT_EQ(pages[3].at_ms - t0, 520u);
  for (const Sent& s : pages) EXPECT_EQ(LOWORD(s.wparam), SCBAR_PAGE_DOWN);
  EXPECT_EQ(GetCapture(), nullptr);  // the repeat ended when the thumb got there
  const std::size_t sent = pages.size();
  platform::Headless_Step(100);
  EXPECT_EQ(Of(WM_VSCROLL).size(), sent);
  platform::Headless_MouseUp(kX + 8, kY + 250);
  Headless_RunUntilIdle();
}

TEST_F(ScrollBarTest, RangeAndPositionRules) {
  ScBar_SetRange(bar_, 0, 100, 0);
  ASSERT_EQ(ScBar_SetPos(bar_, 15, 0), 1);
  ASSERT_EQ(ScBar_SetRange(bar_, 0, 10, 0), 1);
  int pos = -1, lo = -1, hi = -1;
  ScBar_GetPos(bar_, &pos);
  ScBar_GetRange(bar_, &lo, &hi);
  EXPECT_EQ(pos, 10);
  EXPECT_EQ(hi, 10);
  EXPECT_EQ(ScBar_SetPos(bar_, 11, 0), 0);
  ScBar_GetPos(bar_, &pos);
  EXPECT_EQ(pos, 10);
  EXPECT_EQ(ScBar_SetPos(notify_, 1, 0), 0);
  EXPECT_EQ(ScBar_GetPos(notify_, &pos), 0);
}

TEST_F(ScrollBarTest, TheFarArrowFollowsASizeChange) {
  SetWindowPos(bar_, nullptr, 0, 0, 16, 200, SWP_NOMOVE | SWP_NOZORDER);
  HWND down = GetDlgItem(bar_, 101);
  ASSERT_NE(down, nullptr);
  RECT rc;
  GetWindowRect(down, &rc);
  EXPECT_EQ(rc.top, kY + 184);
}

}  // namespace
