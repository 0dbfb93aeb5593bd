// The closing zoom of the daily report: ten outlines shrinking by elevenths
// toward the end point, the school screen's frame disabled while they are
// up, the scene moved on (or kept) and every window gone afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/zoom_window.h"
#include "platform/headless.h"
#include "platform/win_user.h"

namespace {

// Checks the zoom's step tables by themselves, then the windows built from them. The fixture makes
// a parent that logs the WM_COMMANDs it gets and a child stored in the global holder as the school
// frame, which is how the zoom finds the window to disable. Opening shows all the outlines at
// once; a timer later removes them, enables the frame again and notifies the parent. The holder
// and SceneState are global, so tear-down puts both back.
std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

LRESULT CALLBACK NotifyProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND) Commands().push_back(wparam);
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class ZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Commands().clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "ZOOM TEST";
    ASSERT_NE(RegisterClassA(&wc), 0);
    ASSERT_EQ(Zoom_Register(), 0);
    parent_ = CreateWindowExA(0, "ZOOM TEST", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600, nullptr,
                              nullptr, nullptr, nullptr);
    school_ = CreateWindowExA(0, "ZOOM TEST", "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 500, parent_, nullptr, nullptr,
                              nullptr);
    Holder(HOLDER_GAKKOU).frame = school_;
    platform::Headless_RunUntilIdle();
    SceneState = 0;
  }
  void TearDown() override {
    Holder(HOLDER_GAKKOU) = WindowHolder{};
    SceneState = 0;
    platform::Headless_Reset();
  }
  // The zoom windows of the parent, window 0 first (by their classes).
  static std::vector<HWND> ZoomWindows(HWND parent) {
    std::vector<HWND> out;
    // Each outline has its own window class, so the result follows the order of ZoomClassNames. A
    // class without a window is skipped, which makes an empty result mean that none are left under
    // this parent.
    for (const char* name : ZoomClassNames) {
      if (HWND w = FindWindowExA(parent, nullptr, name, nullptr)) out.push_back(w);
    }
    return out;
  }
  HWND parent_ = nullptr, school_ = nullptr;
};

TEST(ZoomSteps, ShrinkAndGrowTables) {
  // The position moves in tenths of the distance and the size in elevenths: (200 - 100) / 10 = 10
  // and (10 - 50) / 10 = -4, but 660 / 11 = 60 and 440 / 11 = 40. Entry 10 is therefore at the end
  // point and still 60 wide.
  Zoom_ComputeSteps(100, 50, 200, 10, 660, 440, 1);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(ZoomW[i], 660 - 60 * i) << i;
    EXPECT_EQ(ZoomH[i], 440 - 40 * i) << i;
    EXPECT_EQ(ZoomX[i], 100 + 10 * i) << i;
    EXPECT_EQ(ZoomY[i], 50 - 4 * i) << i;
  }
  EXPECT_EQ(ZoomX[10], 200);
  EXPECT_EQ(ZoomY[10], 10);
  EXPECT_EQ(ZoomW[10], 60);
  // Steps that do not divide evenly truncate toward zero; the last step
  // lands on the end point exactly.
  Zoom_ComputeSteps(0, 0, -25, 7, 100, 21, 0);
  EXPECT_EQ(ZoomX[1], -2);
  EXPECT_EQ(ZoomX[9], -18);
  EXPECT_EQ(ZoomX[10], -25);
  EXPECT_EQ(ZoomY[9], 0);
  EXPECT_EQ(ZoomY[10], 7);
  EXPECT_EQ(ZoomW[0], 0);
  EXPECT_EQ(ZoomW[9], 81);  // 9 x (100 / 11)
  EXPECT_EQ(ZoomW[10], 100);
  EXPECT_EQ(ZoomH[9], 9);
  EXPECT_EQ(ZoomH[10], 21);
}

TEST_F(ZoomTest, OutlinesShrinkThenVanishAndTheSceneMovesOn) {
  // Both runs must close the same way; only SceneState differs, becoming 3600 for 0 and staying 0
  // for 1.
  for (int keep : {0, 1}) {
    SCOPED_TRACE(keep);
    SceneState = 0;
    Commands().clear();
    HWND first = nullptr;
    const ZoomRect rect{100, 40, 200, 140, 660, 440, 0};
    ASSERT_EQ(Zoom_Open(&first, parent_, parent_, rect, static_cast<std::uint8_t>(keep)), 0);
    const std::vector<HWND> windows = ZoomWindows(parent_);
    ASSERT_EQ(windows.size(), 10u);
    EXPECT_EQ(windows[0], first);
    for (int i = 0; i < 10; ++i) {
      RECT r{};
      // Screen coordinates can be compared with the step values directly because the parent's
      // corner is at (0, 0).
      GetWindowRect(windows[static_cast<std::size_t>(i)], &r);
      EXPECT_EQ(r.right - r.left, 660 - 60 * i) << i;
      EXPECT_EQ(r.bottom - r.top, 440 - 40 * i) << i;
      EXPECT_EQ(r.left, 100 + 10 * i) << i;
      EXPECT_EQ(r.top, 40 + 10 * i) << i;
      EXPECT_TRUE(IsWindowVisible(windows[static_cast<std::size_t>(i)])) << i;
      EXPECT_EQ(GetDlgCtrlID(windows[static_cast<std::size_t>(i)]), kZoomControlId);
    }
    EXPECT_FALSE(IsWindowEnabled(school_));
    // The parent hears nothing while the outlines are up; the single command 132 comes with the
    // closing.
    EXPECT_TRUE(Commands().empty());

    // The 30 ms timer closes it.
    platform::Headless_Step(40);
    EXPECT_TRUE(ZoomWindows(parent_).empty());
    for (HWND w : windows) EXPECT_FALSE(IsWindow(w));
    EXPECT_TRUE(IsWindowEnabled(school_));
    EXPECT_EQ(Commands(), std::vector<WPARAM>{132});
    EXPECT_EQ(SceneState, keep ? 0 : 3600);
  }
}

TEST_F(ZoomTest, ClicksWaitingWhenItOpensAreDropped) {
  // Neither message is pumped before the zoom opens, so both are still queued then. The WM_USER
  // post shows that the opening drops the click without emptying the whole queue.
  PostMessageA(school_, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  PostMessageA(school_, WM_USER, 0, 0);
  // Both the handle output and the notify window may be null; the zoom still opens and its timer
  // still closes it.
  ASSERT_EQ(Zoom_Open(nullptr, parent_, nullptr, ZoomRect{0, 0, 0, 0, 110, 110, 0}, 1), 0);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
  platform::Headless_Step(40);
  EXPECT_TRUE(ZoomWindows(parent_).empty());
}

}  // namespace
