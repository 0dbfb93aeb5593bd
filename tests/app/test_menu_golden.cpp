// The main frame's menu bar with an open owner-drawn pop-up over the
// shortcut bar, drawn with the forged art.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shortcut_bar.h"
#include "data/game_state.h"
#include "media/dib.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "tools/forge/art/art_resources.h"

namespace {

// These globals carry state between the test body and the window procedure, which takes no
// argument of the test's own. The test saves the menu window's procedure here and clears the flag,
// the procedure fills the picture, and the test compares it once the message loop is idle again.
WNDPROC g_menu_proc = nullptr;
platform::Image g_shot;
bool g_taken = false;

// The first idle turn of the open pop-up: the picture is taken, then Escape
// closes the pop-up.
LRESULT CALLBACK SnapOnIdle(HWND h, UINT m, WPARAM w, LPARAM l) {
  // WM_ENTERIDLE reaches a menu's owner when the menu has no input left to handle, so the click
  // and the mouse move have taken effect by then. It can arrive repeatedly; the flag keeps it to
  // one picture and one Escape.
  if (m == WM_ENTERIDLE && !g_taken) {
    g_taken = true;
    // The crop is the rectangle the main frame is created with: left 112, top 84, 802 wide and 617
    // high, so it ends at 914 and 701.
    g_shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
    platform::Headless_KeyPress(VK_ESCAPE);
  }
  return CallWindowProcA(g_menu_proc, h, m, w, l);
}

struct Case {
  const char* golden;
  int mode;
  int button;      // whose pop-up opens
  // Counted from 0, with headers and separators included.
  int hot_item;    // the item under the mouse
  int slots[12];   // season or match shortcut slots
};

class MenuGolden : public ::testing::TestWithParam<Case> {};

TEST_P(MenuGolden, MainFrameWithAnOpenPopUp) {
  const Case& c = GetParam();
  platform::Headless_Reset();
  Game_Reset();
  Frame_ResetState();
  ArtResources_Register();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  DibSurface colours;  // puts the game palette and the system colours in place
  ASSERT_EQ(Frame_Register(nullptr), 0);
  ASSERT_EQ(Base_Register(nullptr), 0);
  ASSERT_NE(IconWnd_Register(nullptr), 0);
  ASSERT_NE(ScBar_Register(nullptr), 0);
  ASSERT_EQ(MenuWnd_Register(nullptr), 0);
  ASSERT_EQ(Shortcut_Register(nullptr), 0);

  SystemRecord& sys = Game_State().system;
  System_SetPlayMode(sys, PLAY_MODE_SEASON_DAY);
  DateWord date = 0;
  DateWord_SetYear(date, 1);
  DateWord_SetMonth(date, 7);
  DateWord_SetDay(date, 11);
  DateWord_SetWeekday(date, 4);
  sys.date = date;
  // Only the array belonging to the mode is filled; mode 0 takes the season slots, any other mode
  // the match slots.
  std::uint8_t* slots = c.mode == 0 ? sys.season_commands : sys.match_commands;
  for (int i = 0; i < 12; ++i) slots[i] = static_cast<std::uint8_t>(c.slots[i]);
  ScreenMode = c.mode == 0 ? 0 : SCREEN_MODE_MATCH;

  ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
            0);
  Frame_SetSizeLimits(MainFrame.frame, 320, 240, -1, -1);
  HWND bar = nullptr;
  ASSERT_EQ(Shortcut_CreateBase(&bar, MainFrame.frame), 0);
  Frame_SetShortcutDocked(MainFrame.frame, 1, 0);
  ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
  Base_SetPicture(WindowHolderBlock[1].frame, BASE_TILE);
  WindowHolder menu_holder;
  ASSERT_EQ(MenuWnd_Create(&menu_holder, MainFrame.frame, reinterpret_cast<HMENU>(2)), 0);
  ShowWindow(bar, SW_SHOW);
  ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
  ShowWindow(MainFrame.frame, SW_SHOW);
  platform::Headless_SetAppActive(false);
  platform::Headless_SetAppActive(true);
  Menu_Build(MainFrame.frame, c.mode);
  if (c.mode == 0) {
    Shortcut_Build(0);
    Menu_RefreshCommands(0, 0);
  }
  platform::Headless_RunUntilIdle();

  g_taken = false;
  // The old procedure must be stored before the new one goes in, because SnapOnIdle forwards every
  // message through it.
  g_menu_proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(MenuWindow, GWLP_WNDPROC));
  SetWindowLongPtrA(MenuWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SnapOnIdle));
  RECT b;
  GetWindowRect(GetDlgItem(MainFrame.frame, c.button), &b);
  platform::Headless_Click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  // Aims at the middle of the row, 3 pixels below the button plus 18 per row: item 2 gives 3 + 36
  // + 9 = 48 pixels under the button's bottom edge. Both inputs are queued before the loop runs,
  // since the open pop-up holds control until it closes.
  platform::Headless_MouseMove(b.left + 40, b.bottom + 3 + 18 * c.hot_item + 9);
  platform::Headless_RunUntilIdle();
  // Without this stop, a pop-up that never went idle would leave an empty picture, or the previous
  // case's, to be compared.
  ASSERT_TRUE(g_taken);

  const platform::GoldenResult result =
      platform::Png_CompareGolden(g_shot, std::string(ZRN_GOLDEN_DIR) + "/" + c.golden);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());

  DestroyWindow(MainFrame.frame);
  // Destroying the frame must also release the data of every menu item, so this is checked before
  // the globals are reset for the next case.
  EXPECT_EQ(MenuWnd_ItemDataCount(), 0);
  Frame_ResetState();
  MenuMode = -1;
  WindowListPopup = 0;
  ScreenMode = 0;
  Pict_CloseArchive();
  GameDirectory[0] = 0;
  platform::Headless_Reset();
}

// The test name comes from the mode alone, so a second case with mode 0, or another with a
// non-zero mode, would repeat a name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(
    Bars, MenuGolden,
    ::testing::Values(Case{"menu_season.png", 0, 143, 2, {1, 2, 3, 8, 16, 17, 18, 28, 29, 30, 0, 0}},
                      Case{"menu_match.png", 1, 148, 3, {1, 2, 3, 4, 12, 13, 21, 41, 42, 53, 0, 0}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.mode == 0 ? "Season" : "Match"); });

}  // namespace
