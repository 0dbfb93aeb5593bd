// Frames inside the main frame: placement, hit testing, the BASE window's
// scroll bars, activation, minimised bars and the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shortcut_catalogue.h"
#include "data/game_state.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "tests/app/app_test_util.h"

namespace {

using platform::Headless_RunUntilIdle;

// A screen's client window: records the commands its buttons send.
LRESULT CALLBACK ScreenProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND) app_test::Log().push_back({msg, wparam, lparam, 0});
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class FrameTest : public app_test::ShellTest {
 protected:
  void SetUp() override {
    app_test::ShellTest::SetUp();
    Game_Reset();
    Frame_ResetState();
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ScreenProc;
    wc.lpszClassName = "TEST SCREEN";
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
  void TearDown() override {
    if (MainFrame.frame) DestroyWindow(MainFrame.frame);
    Frame_ResetState();
    app_test::ShellTest::TearDown();
  }

  // The start-up's main frame and BASE window.
  void MakeMain() {
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, (1024 - 800) / 2,
                           (768 - 600) / 2, 802, 617, nullptr, 0, -1),
              0);
    Frame_SetSizeLimits(MainFrame.frame, 320, 240, -1, -1);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(base(), SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    // The main frame hears of the application's activation as it would at start-up.
    platform::Headless_SetAppActive(false);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    Headless_RunUntilIdle();
  }
  static HWND base() { return WindowHolderBlock[1].frame; }

  HWND Screen(const char* caption, int x, int y, int w = 300, int h = 200, std::uint32_t flags = 0x620000,
              int index = -1) {
    WindowHolder holder;
    EXPECT_EQ(Frame_Create(&holder, caption, 0x44000000, flags, 210, 211, x, y, w, h, base(), 0, index), 0);
    Frame_SetSizeLimits(holder.frame, -1, -1, -1, -1);
    RECT area;
    Frame_GetClientArea(holder.frame, &area);
    CreateWindowExA(0, "TEST SCREEN", "", WS_CHILD | WS_VISIBLE, area.left, area.top, area.right - area.left,
                    area.bottom - area.top, holder.frame, reinterpret_cast<HMENU>(3), nullptr, nullptr);
    ShowWindow(holder.frame, SW_SHOW);
    BringWindowToTop(holder.frame);
    Frame_Activate(holder.frame, holder.frame, 1);
    Headless_RunUntilIdle();
    return holder.frame;
  }

  static POINT Origin(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{r.left, r.top};
  }
  static POINT InParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return POINT{r.left, r.top};
  }
};

TEST_F(FrameTest, TheMainFrameIsCentredWithItsBaseWindowBelowTheCaption) {
  MakeMain();
  EXPECT_EQ(Origin(MainFrame.frame).x, 112);
  EXPECT_EQ(Origin(MainFrame.frame).y, 84);
  RECT rc;
  GetWindowRect(MainFrame.frame, &rc);
  EXPECT_EQ(rc.right - rc.left, 802);
  EXPECT_EQ(rc.bottom - rc.top, 617);
  FrameRecord r;
  ASSERT_EQ(Frame_GetRecord(MainFrame.frame, &r), 0);
  EXPECT_EQ(r.flags, 0x610000u);
  // The caption band ends at 38: the BASE window starts at (3, 39), as wide
  // as the client area and one pixel taller.
  EXPECT_EQ(InParent(base()).x, 3);
  EXPECT_EQ(InParent(base()).y, 39);
  GetClientRect(base(), &rc);
  EXPECT_EQ(rc.right, 796);
  EXPECT_EQ(rc.bottom, 576);
  // Maximise and minimise buttons, no close button; maximise enabled by the limits.
  EXPECT_EQ(GetDlgItem(MainFrame.frame, CMD_SYS_CLOSE), nullptr);
  ASSERT_NE(GetDlgItem(MainFrame.frame, CMD_SYS_MAXIMIZE), nullptr);
  EXPECT_EQ(IconWnd_GetState(GetDlgItem(MainFrame.frame, CMD_SYS_MAXIMIZE)), 1);
}

TEST_F(FrameTest, PlacementOfNewScreens) {
  MakeMain();
  SetWindowPos(base(), nullptr, 0, 0, 796, 575, SWP_NOMOVE | SWP_NOZORDER);
  struct Case {
    int x, y, w, h;
    int want_x, want_y;
  };
  const Case cases[] = {
      {-1, -1, 642, 481, 77, 22},   // x centred (398 - 321), y only raised by 23
      {-1, -30, 642, 481, 77, 47},  // still negative after 23: centred (287 - 240)
      {-100, -100, 900, 700, 0, 0},
      {40, 50, 300, 200, 40, 50},
  };
  for (const Case& c : cases) {
    WindowHolder holder;
    ASSERT_EQ(Frame_Create(&holder, "s", 0x44000000, 0x620000, 210, 211, c.x, c.y, c.w, c.h, base(), 0, -1), 0);
    EXPECT_EQ(InParent(holder.frame).x, c.want_x) << c.x << "," << c.y;
    EXPECT_EQ(InParent(holder.frame).y, c.want_y) << c.x << "," << c.y;
    DestroyWindow(holder.frame);
  }
  // A saved position wins, less the BASE window's scroll.
  SavedPositionTable[5] = RECT{120, 300, 420, 500};
  BaseRecord* b = Base_Record(base());
  HWND far = Screen("far", 0, 500, 300, 200);  // makes a vertical bar
  ASSERT_NE(b->vscroll, nullptr);
  b->vpos = 40;
  WindowHolder holder;
  ASSERT_EQ(Frame_Create(&holder, "saved", 0x44000000, 0x620000, 210, 211, -1, -1, 642, 481, base(), 0, 5), 0);
  EXPECT_EQ(InParent(holder.frame).x, 120);
  EXPECT_EQ(InParent(holder.frame).y, 260);
  b->vpos = 0;
  DestroyWindow(holder.frame);
  DestroyWindow(far);
  // A screen index of 255 is none: no saved place.
  ASSERT_EQ(Frame_Create(&holder, "x", 0x44000000, 0x620000, 210, 211, 10, 10, 100, 100, base(), 0, 255), 0);
  FrameRecord r;
  Frame_GetRecord(holder.frame, &r);
  EXPECT_EQ(r.screen_index, -1);
  EXPECT_EQ(InParent(holder.frame).x, 10);
}

TEST_F(FrameTest, HitTestGivesTheCaptionAndBordersOnlyWithSizeLimits) {
  MakeMain();
  HWND f = Screen("hit", 100, 100, 300, 200);
  const POINT o = Origin(f);
  auto hit = [&](int x, int y) {
    return SendMessageA(f, WM_NCHITTEST, 0, MAKELPARAM(o.x + x, o.y + y));
  };
  EXPECT_EQ(hit(50, 10), HTCAPTION);
  EXPECT_EQ(hit(1, 100), HTCLIENT);  // fixed size: no border codes
  Frame_SetSizeLimits(f, 100, 100, -1, -1);
  struct Case {
    int x, y;
    LRESULT code;
  } const cases[] = {
      {1, 4, 13},   {1, 100, 10},  {1, 195, 16},   {298, 4, 14}, {298, 100, 11},
      {298, 195, 17}, {150, 1, 12}, {150, 198, 15}, {150, 100, HTCLIENT},
  };
  for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y), c.code) << c.x << "," << c.y;
  EXPECT_EQ(hit(3, 3), HTCAPTION);  // the drag band is tested first
}

TEST_F(FrameTest, DraggingAScreenBelowTheBaseMakesAndRemovesAScrollBar) {
  MakeMain();
  HWND f = Screen("drag", 100, 200, 300, 200);
  BaseRecord* b = Base_Record(base());
  EXPECT_EQ(b->vscroll, nullptr);
  const POINT o = Origin(f);
  RECT rc;
  GetClientRect(base(), &rc);
  // Move it down so that its bottom lies 100 pixels below the BASE window's.
  const int down = rc.bottom - 400 + 100;
  platform::Headless_Drag(o.x + 50, o.y + 10, o.x + 50, o.y + 10 + down, 5);
  Headless_RunUntilIdle();
  ASSERT_NE(b->vscroll, nullptr);
  int lo = -1, hi = -1, page = 0;
  ScBar_GetRange(b->vscroll, &lo, &hi);
  ScBar_GetPage(b->vscroll, &page);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  GetClientRect(base(), &rc);
  EXPECT_EQ(page, rc.bottom);
  EXPECT_EQ(rc.right, 796 - 16);  // the bar takes its width from the BASE window
  const POINT moved = Origin(f);
  platform::Headless_Drag(moved.x + 50, moved.y + 10, moved.x + 50, moved.y + 10 - down, 5);
  Headless_RunUntilIdle();
  EXPECT_EQ(b->vscroll, nullptr);
  EXPECT_EQ(b->vpos, 0);
  GetClientRect(base(), &rc);
  EXPECT_EQ(rc.right, 796);
}

// A screen that fills the BASE window exactly (as the match and its
// windows do) with the main frame minimised and restored: no bar is made
// for the minimised frame's empty area, and the restored window has none.
TEST_F(FrameTest, AScreenFillingTheBaseLeavesNoBarWhenTheMainFrameIsMinimisedAndRestored) {
  MakeMain();
  RECT rc;
  GetClientRect(base(), &rc);
  Screen("full", 0, 0, rc.right, rc.bottom);
  BaseRecord* b = Base_Record(base());
  ASSERT_EQ(b->vscroll, nullptr);
  ASSERT_EQ(b->hscroll, nullptr);
  SendMessageA(MainFrame.frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Headless_RunUntilIdle();
  ASSERT_TRUE(IsIconic(MainFrame.frame));
  EXPECT_EQ(b->vscroll, nullptr);
  EXPECT_EQ(b->hscroll, nullptr);
  SendMessageA(MainFrame.frame, WM_SYSCOMMAND, SC_RESTORE, 0);
  Headless_RunUntilIdle();
  ASSERT_FALSE(IsIconic(MainFrame.frame));
  EXPECT_EQ(b->vscroll, nullptr);
  EXPECT_EQ(b->hscroll, nullptr);
  RECT after;
  GetClientRect(base(), &after);
  EXPECT_TRUE(EqualRect(&after, &rc));
}

TEST_F(FrameTest, PageDownScrollsHalfTheHeightWithinTheRange) {
  MakeMain();
  Screen("tall", 10, 10, 300, 900);
  BaseRecord* b = Base_Record(base());
  ASSERT_NE(b->vscroll, nullptr);
  RECT rc;
  GetClientRect(base(), &rc);
  int hi = 0, lo = 0;
  ScBar_GetRange(b->vscroll, &lo, &hi);
  EXPECT_EQ(hi, 10 + 900 - rc.bottom);
  SendMessageA(base(), WM_VSCROLL, SCBAR_PAGE_DOWN, reinterpret_cast<LPARAM>(b->vscroll));
  EXPECT_EQ(b->vpos, rc.bottom / 2);
  SendMessageA(base(), WM_VSCROLL, SCBAR_PAGE_DOWN, reinterpret_cast<LPARAM>(b->vscroll));
  EXPECT_EQ(b->vpos, hi);
  int pos = 0;
  ScBar_GetPos(b->vscroll, &pos);
  EXPECT_EQ(pos, hi);
}

TEST_F(FrameTest, ClosingTheActiveScreenActivatesTheOtherAndDeactivationPaintsAllInactive) {
  MakeMain();
  platform::Headless_SetAppActive(true);
  Headless_RunUntilIdle();
  HWND a = Screen("A", 20, 20);
  HWND b = Screen("B", 60, 60);
  EXPECT_EQ(ActiveFrame, b);
  EXPECT_EQ(GetFocus(), b);
  Frame_Close(b);
  Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(ActiveFrame, a);
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(Base_Record(base())->frame_count, 1u);

  // The caption's title colour tells active from inactive: white or grey.
  auto title_pixel_is_white = [&] {
    HDC dc = GetDC(a);
    bool white = false;
    for (int x = 25; x < 60 && !white; ++x)
      for (int y = 6; y < 20 && !white; ++y) white = GetPixel(dc, x, y) == RGB(255, 255, 255);
    ReleaseDC(a, dc);
    return white;
  };
  EXPECT_TRUE(title_pixel_is_white());
  platform::Headless_SetAppActive(false);
  Headless_RunUntilIdle();
  EXPECT_EQ(AppActive, 0);
  EXPECT_FALSE(title_pixel_is_white());
  EXPECT_EQ(ActiveFrame, a);  // kept for when the application comes back
  platform::Headless_SetAppActive(true);
  Headless_RunUntilIdle();
  EXPECT_TRUE(title_pixel_is_white());
}

TEST_F(FrameTest, AMinimisedScreenIsABarWithACutTitle) {
  MakeMain();
  platform::Headless_SetAppActive(true);
  HWND f = Screen("", 20, 20, 300, 200, 0x620000 | FRAME_MINIMIZE);
  const std::string title = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 bytes
  SetWindowTextA(f, title.c_str());
  SendMessageA(f, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Headless_RunUntilIdle();
  ASSERT_TRUE(IsIconic(f));
  RECT rc;
  GetWindowRect(f, &rc);
  EXPECT_EQ(rc.right - rc.left, 160);
  EXPECT_EQ(rc.bottom - rc.top, 24);
  EXPECT_EQ(ActiveFrame, f);  // the only screen stays active
  // The bar's text: 22 bytes and "...", right-aligned in 25 columns of 6
  // pixels from x 23, so the bar's right end cuts it.
  HDC dc = GetWindowDC(f);
  int rightmost_white = -1;
  for (int x = 0; x < 160; ++x)
    for (int y = 3; y < 21; ++y)
      if (GetPixel(dc, x, y) == RGB(255, 255, 255) && x > 4) rightmost_white = std::max(rightmost_white, x);
  ReleaseDC(f, dc);
  EXPECT_GT(rightmost_white, 23 + 6 * 20);
  EXPECT_LT(rightmost_white, 160);
}

TEST_F(FrameTest, KeysPressTheFrontScreensButtons) {
  MakeMain();
  HWND f = Screen("keys", 20, 20, 300, 200);
  HWND screen = GetDlgItem(f, 3);
  ASSERT_NE(screen, nullptr);
  // Created in this order, 136 ends on top of 133.
  HWND cancel = IconWnd_Create(10, 10, screen, CMD_CANCEL, screen, 1, 0, 0, ICONWND_KIND_V12, "btn\\test.v12",
                               nullptr, nullptr, nullptr);
  HWND back = IconWnd_Create(60, 10, screen, CMD_RETURN, screen, 1, 0, 0, ICONWND_KIND_V12, "btn\\test.v12",
                             nullptr, nullptr, nullptr);
  HWND ok = IconWnd_Create(110, 10, screen, CMD_OK, screen, 1, 0, 0, ICONWND_KIND_V12, "btn\\test.v12", nullptr,
                           nullptr, nullptr);
  ASSERT_TRUE(cancel && back && ok);
  Headless_RunUntilIdle();
  app_test::Log().clear();

  SendMessageA(f, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(IconWnd_GetState(back), 3);
  EXPECT_EQ(IconWnd_GetState(cancel), 1);
  SendMessageA(f, WM_KEYUP, VK_ESCAPE, 0);
  SendMessageA(f, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(IconWnd_GetState(ok), 3);
  EXPECT_TRUE(app_test::Log().size() == 1u);  // Escape's 136 on key-up; Return not yet
  SendMessageA(f, WM_KEYUP, VK_RETURN, 0);
  Headless_RunUntilIdle();
  std::vector<WPARAM> commands;
  for (const auto& s : app_test::Log()) commands.push_back(LOWORD(s.wparam));
  EXPECT_EQ(commands, (std::vector<WPARAM>{CMD_RETURN, CMD_OK}));
  EXPECT_EQ(IconWnd_GetState(ok), 1);
}

TEST_F(FrameTest, AFunctionKeySendsItsSlotsCommandOnlyWhileEnabled) {
  MakeMain();
  // Subclass the main frame to see the commands it receives.
  static std::vector<WPARAM> received;
  received.clear();
  static WNDPROC previous;
  previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(MainFrame.frame, GWLP_WNDPROC));
  SetWindowLongPtrA(MainFrame.frame, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                      if (m == WM_COMMAND) {
                        received.push_back(w);
                        return 0;
                      }
                      return CallWindowProcA(previous, h, m, w, l);
                    }));
  SystemRecord& sys = Game_State().system;
  sys.season_keys[0] = 3;    // F1: catalogue 3, the practice menu (1010)
  sys.season_keys[1] = 200;  // F2: out of range, an empty slot
  sys.match_keys[0] = 1;     // F1 in a match: 1600
  MenuMode = 0;
  SendMessageA(MainFrame.frame, WM_KEYDOWN, VK_F1, 0);
  EXPECT_TRUE(received.empty());  // disabled
  ShortcutEnableTable[0][2] = 1;
  SendMessageA(MainFrame.frame, WM_KEYDOWN, VK_F1, 0);
  SendMessageA(MainFrame.frame, WM_KEYDOWN, VK_F2, 0);
  MenuMode = 1;
  ShortcutEnableTable[1][0] = 1;
  SendMessageA(MainFrame.frame, WM_KEYDOWN, VK_F1, 0);
  MenuMode = -1;
  SendMessageA(MainFrame.frame, WM_KEYDOWN, VK_F1, 0);
  EXPECT_EQ(received, (std::vector<WPARAM>{1010, 1600}));
  // The window system's close asks the quit command instead of destroying.
  SendMessageA(MainFrame.frame, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(MainFrame.frame));
  EXPECT_EQ(received.back(), 1450u);
  ShortcutEnableTable[0][2] = 0;
  ShortcutEnableTable[1][0] = 0;
  SetWindowLongPtrA(MainFrame.frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

TEST_F(FrameTest, SizeLimitsDecideTheMaximiseButton) {
  MakeMain();
  HWND fixed = Screen("fixed", 10, 10, 300, 200, 0x620000);
  EXPECT_EQ(IconWnd_GetState(GetDlgItem(fixed, CMD_SYS_MAXIMIZE)), 0);
  // A caption double-click does nothing visible on a fixed screen.
  const POINT o = Origin(fixed);
  SendMessageA(fixed, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(o.x + 50, o.y + 10));
  Headless_RunUntilIdle();
  EXPECT_FALSE(IsZoomed(fixed));
  EXPECT_EQ(Frame_Close(nullptr), 0);
  EXPECT_EQ(Frame_SetSizeLimits(base(), 1, 1, 1, 1), -1);
}

}  // namespace
