// The shortcut bar: icons from the saved slots (season and match sets,
// numbers outside the catalogues), rows of 48-pixel icons and the main
// frame's layout, clicks, and the icons following the menu bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/menu_test_util.h"

namespace {

using platform::Headless_RunUntilIdle;

// Checks the icon bar against the menu commands it stands for. Each test writes slot numbers into
// the game's system record, calls Shortcut_Build, and reads the result back from the bar's own
// record and from the real windows. The slots, ScreenMode and ShortcutEnableTable are global, so a
// test sets the slots before it builds and runs the message loop after a click, before it looks at
// the commands received.
class ShortcutBarTest : public menu_test::MenuShellTest {
 protected:
  static std::vector<int> Commands() {
    std::vector<int> out;
    const ShortcutBarRecord* r = Shortcut_Record(ShortcutBar);
    for (int i = 0; r && i < r->count; ++i) out.push_back(r->icons[i].command);
    return out;
  }
  // Gives null for an index past the icons built, so a check on a missing icon fails in its window
  // call instead of reading beyond the count.
  static HWND Icon(int i) {
    const ShortcutBarRecord* r = Shortcut_Record(ShortcutBar);
    return r && i < r->count ? r->icons[i].button : nullptr;
  }
  // Clears the whole row first, since a slot left from an earlier case would give an extra icon.
  // The list must hold at most SHORTCUT_SLOTS numbers; nothing here checks it.
  static void SetSlots(std::uint8_t* slots, const std::vector<int>& numbers) {
    for (int i = 0; i < SHORTCUT_SLOTS; ++i) slots[i] = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) slots[i] = static_cast<std::uint8_t>(numbers[i]);
  }
};

TEST_F(ShortcutBarTest, SlotsGiveTheIconsOfTheSetInForce) {
  struct Case {
    const char* what;
    int screen_mode;
    int side;
    std::vector<int> slots;
    std::vector<int> commands;
  };
  // A slot of 0 or a number outside the catalogue gives no icon and leaves no gap: 2, 0, 28 gives
  // two icons, the second at x = 60. In the season set 35 still counts and 36 does not. The same
  // match slots start with 1600 for side 1 and 2100 for side 2.
  const Case cases[] = {
      {"season", 0, 0, {2, 0, 28}, {1000, 1400}},
      {"season, numbers outside the catalogue are empty", 0, 0, {36, 3, 200, 255, 35}, {1010, 1510}},
      {"match, batting", 5, 1, {23, 1, 41}, {1600, 1200}},
      {"match, fielding", 5, 2, {23, 1, 41}, {2100, 1200}},
      {"match result, fielding, numbers outside", 6, 2, {56, 40, 99, 55, 250}, {152, 1510}},
      {"two slots of one command", 0, 0, {3, 3}, {1010, 1010}},
  };
  SystemRecord& sys = Game_State().system;
  for (const Case& c : cases) {
    ScreenMode = c.screen_mode;
    // Screen modes from 5 up take the match slots, lower ones the season slots; filling the wrong
    // row would leave the bar without the case's icons.
    SetSlots(c.screen_mode >= 5 ? sys.match_commands : sys.season_commands, c.slots);
    Shortcut_Build(c.side);
    EXPECT_EQ(Commands(), c.commands) << c.what;
    for (std::size_t i = 0; i < c.commands.size(); ++i) {
      EXPECT_EQ(InParent(Icon(static_cast<int>(i))).x, 12 + 48 * static_cast<int>(i)) << c.what;
      EXPECT_EQ(InParent(Icon(static_cast<int>(i))).y, 0) << c.what;
    }
    Shortcut_Destroy();
    EXPECT_TRUE(Commands().empty()) << c.what;
    // The record outlives the icons: only its count and heap are emptied, so the next case can
    // build on the same bar.
    EXPECT_EQ(Shortcut_Record(ShortcutBar)->heap, nullptr) << c.what;
  }
}

TEST_F(ShortcutBarTest, A17thIconStartsASecondRowAndPushesTheBaseWindowDown) {
  SystemRecord& sys = Game_State().system;
  const POINT base_without = InParent(base());
  SetSlots(sys.season_commands, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  Shortcut_Build(0);
  const POINT base_one_row = InParent(base());
  // The first row moves the base window by 47, not 48, because the bar shares one pixel line with
  // it; the second row below adds the full 48.
  EXPECT_EQ(base_one_row.y, base_without.y + 48 - 1);
  RECT bar;
  GetClientRect(ShortcutBar, &bar);
  // Whole icons that fit after the 12-pixel margin: a client width from 780 to 827 gives 16.
  EXPECT_EQ((bar.right - 12) / 48, 16);
  EXPECT_EQ(InParent(Icon(15)).x, 12 + 15 * 48);

  SetSlots(sys.season_commands, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
  // Built again without a destroy between: the count of 17 shows that the old 16 icons are
  // replaced, not added to.
  Shortcut_Build(0);
  EXPECT_EQ(Shortcut_IconCount(ShortcutBar), 17);
  EXPECT_EQ(InParent(Icon(16)).x, 12);
  EXPECT_EQ(InParent(Icon(16)).y, 48);
  EXPECT_EQ(InParent(base()).y, base_one_row.y + 48);
}

TEST_F(ShortcutBarTest, AClickSendsTheIconsCommandToTheMainFrame) {
  SetSlots(Game_State().system.season_commands, {3, 29});
  Shortcut_Build(0);
  Headless_RunUntilIdle();
  const POINT p = Centre(Icon(1));
  platform::Headless_Click(p.x, p.y);
  Headless_RunUntilIdle();
  // Slot 29 is command 1410. The whole list is compared, so a command sent twice would fail too.
  EXPECT_EQ(menu_test::MainCommands(), std::vector<WPARAM>{1410});
  EXPECT_EQ(Shortcut_Record(ShortcutBar)->icons[1].toggle, 1);
  // A disabled icon ignores the click.
  Shortcut_EnableCommand(ShortcutBar, 1010, 0, SHORTCUT_SET_SEASON, 2);
  const POINT q = Centre(Icon(0));
  platform::Headless_Click(q.x, q.y);
  Headless_RunUntilIdle();
  EXPECT_EQ(menu_test::MainCommands(), std::vector<WPARAM>{1410});
  // The table is indexed by slot number less one: slot 3, command 1010, is entry 2.
  EXPECT_EQ(ShortcutEnableTable[0][2], 0);
}

TEST_F(ShortcutBarTest, IconsFollowTheMenuBar) {
  SetSlots(Game_State().system.season_commands, {1, 2, 3, 17, 27, 22});
  // The menu comes first, because the build takes each icon's state from the menu items; no sync
  // is called before the first checks.
  Menu_Build(MainFrame.frame, 0);
  Shortcut_Build(0);
  auto enabled = [](int i) { return IsWindowEnabled(Icon(i)) != FALSE; };
  // Items that start disabled (guide, recruiting list) take their icons off.
  EXPECT_TRUE(enabled(0) && enabled(1) && enabled(2) && enabled(3));
  EXPECT_FALSE(enabled(4));
  EXPECT_FALSE(enabled(5));
  EXPECT_EQ(ShortcutEnableTable[0][26], 0);
  EXPECT_EQ(ShortcutEnableTable[0][1], 1);

  // A disabled menu-bar button takes the icons of all its commands off; a
  // disabled item only its own.
  EnableWindow(Button(142), FALSE);
  Menu_SetItemDisabled(3, 1200, 1);
  Shortcut_SyncWithMenu();
  EXPECT_TRUE(enabled(0));
  EXPECT_FALSE(enabled(1));
  EXPECT_FALSE(enabled(2));
  EXPECT_FALSE(enabled(3));
  // Slot numbers 2 to 6 all belong to button 142, so their entries go to 0 even for 4, 5 and 6,
  // which have no icon on this bar.
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(ShortcutEnableTable[0][k - 1], 0) << k;
  EXPECT_EQ(ShortcutEnableTable[0][17], 1);  // 1210: its item stays on
  EnableWindow(Button(142), TRUE);
  Shortcut_SyncWithMenu();
  // Icon 3 is left out, as its own item 1200 is still disabled.
  EXPECT_TRUE(enabled(1) && enabled(2));
}

TEST_F(ShortcutBarTest, TheBarFloatsInItsOwnFrameAndDocksAgain) {
  SetSlots(Game_State().system.season_commands, {1, 2, 3});
  Shortcut_Build(0);
  const POINT base_docked = InParent(base());
  const POINT bar_at = Centre(ShortcutBar);
  ASSERT_EQ(Shortcut_ToggleDock(ShortcutBar), 0);
  HWND floating = GetParent(ShortcutBar);
  ASSERT_NE(floating, MainFrame.frame);
  const FrameRecord* f = Frame_Record(floating);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->flags & FRAME_FLOATING);
  // Starts at a value that is neither answer, so a call that writes nothing is noticed.
  int docked = -1;
  Shortcut_GetDocked(ShortcutBar, &docked);
  EXPECT_EQ(docked, 0);
  // The floating frame opens where the bar was; the main frame gives up the band.
  RECT fr;
  GetWindowRect(floating, &fr);
  EXPECT_LT(fr.left, bar_at.x);
  EXPECT_LT(fr.top, bar_at.y);
  // Undoes the docked height of one row, 48 less the shared pixel line. The icons also lose their
  // 12-pixel margin while the bar floats, and get it back on docking.
  EXPECT_EQ(InParent(base()).y, base_docked.y - 48 + 1);
  EXPECT_EQ(InParent(Icon(0)).x, 0);

  ASSERT_EQ(Shortcut_ToggleDock(ShortcutBar), 0);
  EXPECT_EQ(GetParent(ShortcutBar), MainFrame.frame);
  EXPECT_FALSE(IsWindow(floating));
  Shortcut_GetDocked(ShortcutBar, &docked);
  EXPECT_EQ(docked, 1);
  EXPECT_EQ(InParent(base()).y, base_docked.y);
  EXPECT_EQ(InParent(Icon(0)).x, 12);
}

}  // namespace
