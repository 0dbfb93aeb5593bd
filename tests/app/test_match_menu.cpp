// The match window's menu service on the program's menu bar and shortcut
// bar: re-enabling the settings command in a computer-against-computer
// match brings back both its menu item and its shortcut button.
#include <gtest/gtest.h>

#include "app/menu_command.h"
#include "matchui/match_services.h"
#include "tests/app/menu_test_util.h"

namespace {

class MatchMenuTest : public menu_test::MenuShellTest {
 protected:
  // The pop-up holding the command in the current menu mode, or -1.
  static int PopupOf(int command) {
    int count = 0;
    MenuWnd_GetPopupCount(MenuWindow, &count);
    MenuItemData d;
    for (int p = 0; p < count; ++p)
      if (MenuWnd_GetItem(MenuWindow, p, command, 0, &d) == 0) return p;
    return -1;
  }
  static HWND IconOf(int command) {
    const ShortcutBarRecord* r = Shortcut_Record(ShortcutBar);
    for (int i = 0; r && i < r->count; ++i)
      if (r->icons[i].command == command) return r->icons[i].button;
    return nullptr;
  }
};

TEST_F(MatchMenuTest, EnablingTheSettingsItemEnablesItsShortcutButton) {
  // A match with the settings icon (match slot number 52) on the bar.
  ScreenMode = SCREEN_MODE_MATCH;
  SystemRecord& sys = Game_State().system;
  for (int i = 0; i < SHORTCUT_SLOTS; ++i) sys.match_commands[i] = 0;
  sys.match_commands[0] = 52;
  Menu_Build(MainFrame.frame, 1);
  Shortcut_Build(1);
  const int popup = PopupOf(1420);
  ASSERT_GE(popup, 0);
  HWND icon = IconOf(1420);
  ASSERT_NE(icon, nullptr);

  // Item and button switched off, as the side switch leaves them.
  ASSERT_EQ(Menu_SetItemDisabled(popup, 1420, 1), 0);
  Shortcut_EnableCommand(ShortcutBar, 1420, 0, SHORTCUT_SET_SEASON, 29);
  ASSERT_EQ(ItemState(popup, 1420), "off");
  ASSERT_FALSE(IsWindowEnabled(icon));

  BarMatchMenu menu;
  menu.EnableItemAndShortcut(1420);
  EXPECT_EQ(ItemState(popup, 1420), "on");
  EXPECT_TRUE(IsWindowEnabled(icon));
  EXPECT_EQ(ShortcutEnableTable[SHORTCUT_SET_SEASON - 1][29], 1);
  Shortcut_Destroy();
}

// A scripted user's command reaches the main frame only where a user could
// click it: an item of a pop-up whose button is enabled, not greyed out.
TEST_F(MatchMenuTest, ACommandIsGivableOnlyFromAnEnabledItemUnderAnEnabledButton) {
  ScreenMode = SCREEN_MODE_MATCH;
  Menu_Build(MainFrame.frame, 1);  // at bat
  BarMatchMenu menu;
  menu.EnableGroup(kMenuGroupBatting);
  const HWND frame = MainFrame.frame;
  EXPECT_TRUE(Menu_CommandGivable(frame, 1610));
  EXPECT_FALSE(Menu_CommandGivable(frame, 2120)) << "a fielding sign is not on the batting side's bar";

  menu.SetItem(1610, MenuItemState::Disabled);
  EXPECT_FALSE(Menu_CommandGivable(frame, 1610));
  menu.SetItem(1610, MenuItemState::Enabled);
  EXPECT_TRUE(Menu_CommandGivable(frame, 1610));

  // The pitch under way: the batting buttons are off, their items out of reach.
  menu.DisableGroup(kMenuGroupBatting);
  EXPECT_FALSE(Menu_CommandGivable(frame, 1610));
  EXPECT_FALSE(Menu_CommandGivable(frame, 1600));
  // Another window takes any command.
  EXPECT_TRUE(Menu_CommandGivable(MenuWindow, 1610));
  menu.EnableGroup(kMenuGroupBatting);
  EXPECT_TRUE(Menu_CommandGivable(frame, 1600));
}

}  // namespace
