// Command enabling: fixtures of the game's situation (play mode, the day's
// command, people to visit, screen mode, match kind, halt flag) against the
// states of the menu-bar buttons, pop-up items and shortcut icons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/layout.h"
#include "tests/app/menu_test_util.h"

namespace {

using menu_test::MenuShellTest;

// One row of the table: the fields down to halt are the situation, call is the event under test,
// and the strings are the state expected afterwards. The strings are compared whole, so one
// changed button, item or icon fails the row.
struct Fixture {
  const char* what;
  int play_mode;
  int command_used;
  bool visits;  // an alumnus to visit, a home-visit candidate, a recruiting candidate
  // 0 builds the season menu, 1 the batting one and 2 the fielding one; it also decides which
  // buttons and items the expected strings list.
  int menu_mode;
  int screen_mode;
  // 7 in the internet match rows, 6 in the rows of tournament mode (play mode 3), 0 in the others.
  int match_kind;
  int halt;
  // Runs after the menu is built for the situation, and may hold expectations of its own about a
  // state between two calls.
  std::function<void()> call;
  // "id:state" pairs as Buttons() writes them, the state being on, off or lock.
  const char* buttons;
  // Command numbers as Items() writes them: "-" disabled, "*" checked, "?" not found, bare when
  // enabled and unchecked.
  const char* items;
  const char* season_icons;  // nullptr: not compared
  const char* match_icons;
};

// The enable bytes of a set, grouped by menu-bar button.
std::string Icons(int set) {
  // The sizes must add up to the icons in the set, 35 here and 55 for the match, because their sum
  // is how far Icons() reads.
  static const std::vector<int> season_groups = {1, 5, 10, 11, 6, 2};
  static const std::vector<int> match_groups = {11, 9, 2, 7, 8, 2, 1, 11, 2, 2};
  const std::vector<int>& groups = set == 0 ? season_groups : match_groups;
  std::string out;
  int k = 0;
  for (int n : groups) {
    if (!out.empty()) out += ' ';
    // k runs on across the groups, so the sizes only place the spaces. In the season set the third
    // group starts at index 6, after 1 + 5 icons.
    for (int i = 0; i < n; ++i) out += ShortcutEnableTable[set][k++] ? '1' : '0';
  }
  return out;
}

class CommandEnableTest : public MenuShellTest {
 protected:
  static std::string Buttons() {
    std::string out;
    for (int i = 0; i < MenuWnd_ButtonCount(); ++i) {
      // The id is looked up by position in the current MenuMode, so the text follows the menu's
      // order and not the numbers: the season reads 140, 142, 143, 141.
      const int id = Menu_ButtonIdOfMode(MenuMode, i);
      if (!out.empty()) out += ' ';
      out += std::to_string(id) + ":" + ButtonState(id);
    }
    return out;
  }
  static std::string Items() {
    struct Probe {
      int popup, command;
    };
    std::vector<Probe> probes;
    if (MenuMode == 0) {
      // The same 14xx commands sit in pop-up 5 here and in pop-up 6 of the match menus, so the
      // pop-up number has to change with the mode.
      probes = {{2, 1160}, {2, 1180}, {3, 1270}, {3, 1280}, {5, 1400},
                {5, 1410}, {5, 1420}, {5, 1430}, {5, 1440}, {5, 1450}};
    } else {
      probes = {{0, MenuMode == 1 ? 1600 : 2100}, {1, MenuMode == 1 ? 1820 : 2220}, {4, 1260}, {4, 1270},
                {4, 1280}, {6, 1400}, {6, 1410}, {6, 1420}, {6, 1430}, {6, 1440}, {6, 1450}};
    }
    std::string out;
    for (const Probe& p : probes) {
      MenuItemData d;
      if (!out.empty()) out += ' ';
      out += std::to_string(p.command);
      // A failed lookup leaves d unfilled, so its flags are read only after a zero return.
      if (MenuWnd_GetItem(MenuWindow, p.popup, p.command, 0, &d) != 0) {
        // Disabled is tested before checked, so an item that is both shows "-" and its check mark
        // goes unseen.
        out += '?';
      } else if (d.flags & MENU_ITEM_DISABLED) {
        out += '-';
      } else if (d.flags & MENU_ITEM_CHECKED) {
        out += '*';
      }
    }
    return out;
  }
};

HWND MenuButton(int id) { return GetDlgItem(MainFrame.frame, id); }

// A command screen opens, and closes again.
void ScreenOpens() {
  // The reset comes first, then the lock: with argument 1 the season buttons 140, 142 and 143 end
  // up locked and 146 off.
  Menu_ResetCommandState(0, 1);
  Menu_EnableCommands(1);
}
void ScreenCloses() {
  // Unlocking alone does not bring the states up to date; the refresh after it does, turning 143
  // off if the day's command is used.
  Menu_EnableCommands(0);
  Menu_RefreshCommands(0, 1);
}

constexpr const char* kSeasonOn = "140:on 142:on 143:on 141:on 144:on 146:on 145:on";
// Season rows expect this because the table is zeroed after the build, so a 1 here would mean that
// the call wrote into the wrong set.
constexpr const char* kNoMatchIcons = "00000000000 000000000 00 0000000 00000000 00 0 00000000000 00 00";
constexpr const char* kNoSeasonIcons = "0 00000 0000000000 00000000000 000000 00";

TEST_F(CommandEnableTest, SituationsGiveTheirButtonsItemsAndIcons) {
  // Neighbouring rows differ in little, so their strings can be read against each other. With
  // somebody to see, 1160, 1180 and 1270 lose their "-", and the third icon group goes from
  // 1111110101 to 1111111111.
  const Fixture fixtures[] = {
      {"a season day", 1, 0, false, 0, 0, 0, 0, [] { Menu_RefreshCommands(0, 0); }, kSeasonOn,
       "1160- 1180- 1270- 1280- 1400 1410 1420 1430 1440 1450", "1 11111 1111110101 11111011110 111111 11",
       kNoMatchIcons},
      {"the day's command used", 1, 1, false, 0, 0, 0, 0, [] { Menu_RefreshCommands(0, 0); },
       "140:on 142:on 143:off 141:on 144:on 146:on 145:on", "1160- 1180- 1270- 1280- 1400 1410 1420 1430 1440 1450",
       "1 11111 0000000000 11111011110 111111 11", kNoMatchIcons},
      {"somebody to see", 1, 0, true, 0, 0, 0, 0, [] { Menu_RefreshCommands(0, 0); }, kSeasonOn,
       "1160 1180 1270 1280- 1400 1410 1420 1430 1440 1450", "1 11111 1111111111 11111111110 111111 11",
       kNoMatchIcons},
      {"a tournament day keeps the visits off", 2, 0, true, 0, 0, 0, 0, [] { Menu_RefreshCommands(0, 0); },
       "140:on 142:off 143:off 141:on 144:on 146:on 145:on", "1160- 1180- 1270- 1280- 1400 1410 1420 1430 1440 1450",
       "1 00000 0000000000 11111111110 111111 11", kNoMatchIcons},
      {"a command screen opens", 1, 0, false, 0, 0, 0, 0, ScreenOpens,
       "140:lock 142:lock 143:lock 141:on 144:on 146:off 145:on",
       "1160- 1180- 1270- 1280- 1400- 1410- 1420 1430- 1440- 1450-", "0 00000 0000000000 11111011110 000000 11",
       kNoMatchIcons},
      {"it closes after the day's command", 1, 1, false, 0, 0, 0, 0,
       [] {
         // The closing is spelled out here instead of using ScreenCloses, to look at the state
         // between the unlock and the refresh.
         ScreenOpens();
         Menu_EnableCommands(0);
         // Locked, not disabled, until the refresh.
         EXPECT_EQ(MenuShellTest::ButtonState(143), "lock");
         // Index 6 is the first icon of the third group, the one that stays all zero once the
         // day's command is used.
         EXPECT_EQ(ShortcutEnableTable[0][6], 0);
         Menu_RefreshCommands(0, 1);
       },
       "140:on 142:on 143:off 141:on 144:on 146:on 145:on", "1160- 1180- 1270- 1280- 1400 1410 1420 1430 1440 1450",
       "1 11111 0000000000 11111011110 111111 11", kNoMatchIcons},
      {"it closes with the command free", 1, 0, false, 0, 0, 0, 0,
       [] {
         ScreenOpens();
         ScreenCloses();
       },
       kSeasonOn, "1160- 1180- 1270- 1280- 1400 1410 1420 1430 1440 1450",
       "1 11111 1111110101 11111011110 111111 11", kNoMatchIcons},
      {"before a match the system items go whatever the lock", 1, 0, false, 0, 4, 0, 0,
       [] { Menu_EnableCommands(0); }, "140:lock 142:lock 143:lock 141:on 144:on 146:on 145:on",
       "1160- 1180- 1270- 1280- 1400- 1410- 1420- 1430- 1440- 1450-", "0 00000 0000000000 11111011110 000000 11",
       kNoMatchIcons},
      {"tournament mode's season set", 3, 0, false, 0, 0, 6, 0, [] { Menu_EnableCommands(0); },
       "140:on 142:lock 143:lock 141:lock 144:on 146:on 145:on",
       "1160- 1180- 1270- 1280- 1400- 1410- 1420 1430 1440 1450", "1 00000 0000000000 00000000000 001111 11",
       kNoMatchIcons},
      {"batting, a play running: only the icons follow", 1, 0, false, 1, 5, 0, 0, [] { Menu_EnableCommands(1); },
       "147:on 148:on 149:on 152:off 141:on 144:on 146:on 145:on",
       "1600* 1820* 1260- 1270- 1280- 1400- 1410- 1420 1430 1440- 1450-", kNoSeasonIcons,
       "11111111111 111111111 11 0000000 00000000 00 0 11111011100 11 11"},
      {"batting, the match halted: the orders lock", 1, 0, false, 1, 5, 0, 1, [] { Menu_EnableCommands(1); },
       "147:lock 148:lock 149:lock 152:lock 141:on 144:on 146:on 145:on",
       "1600* 1820* 1260- 1270- 1280- 1400- 1410- 1420 1430- 1440- 1450-", kNoSeasonIcons,
       "00000000000 000000000 00 0000000 00000000 00 0 11111011100 10 11"},
      {"internet match: an order opens, its icon stays off with its button", 1, 0, false, 1, 5, 7, 0,
       [] {
         Menu_DisableMatchCommands(23);
         // The window is disabled directly, so reopening the order meets a button that is off. The
         // expected text then has 148 off, item 1820 enabled and unchecked, and only the first of
         // the nine icons in the second group at 0.
         EnableWindow(MenuButton(148), FALSE);
         Menu_EnableMatchCommands(23);
       },
       "147:on 148:off 149:on 152:off 141:on 144:on 146:on 145:on",
       "1600* 1820 1260- 1270- 1280- 1400- 1410- 1420 1430 1440- 1450-", kNoSeasonIcons,
       "11111111111 011111111 11 0000000 00000000 00 0 11111011100 11 11"},
      {"tournament mode: the batting orders stay shut", 3, 0, false, 1, 5, 6, 0,
       [] {
         // One order is closed, then three are opened, among them the closed one; 147, 148 and 149
         // must still read off.
         Menu_DisableMatchCommands(2);
         Menu_EnableMatchCommands(0);
         Menu_EnableMatchCommands(2);
         Menu_EnableMatchCommands(9);
       },
       "147:off 148:off 149:off 152:off 141:on 144:on 146:on 145:on",
       "1600* 1820* 1260- 1270- 1280- 1400- 1410- 1420 1430 1440- 1450-", "0 00000 0000000000 00000000000 001100 00",
       "00000000000 000000000 00 0000000 00000000 00 0 11111011100 11 11"},
      {"fielding in an internet match: no messenger, no settings", 1, 0, false, 2, 5, 7, 0,
       [] { Menu_EnableMatchCommands(1); }, "150:on 151:on 149:on 152:off 141:on 144:on 146:on 145:on",
       "2100* 2220* 1260- 1270- 1280- 1400- 1410- 1420- 1430 1440- 1450-", kNoSeasonIcons,
       "00000000000 000000000 00 1111111 11111111 11 0 11111011100 11 11"},
      {"a play starts: every order closes", 1, 0, false, 2, 5, 0, 0, [] { Menu_DisableMatchCommands(1000); },
       "150:off 151:off 149:off 152:off 141:off 144:on 146:off 145:on",
       "2100* 2220* 1260- 1270- 1280- 1400- 1410- 1420 1430 1440- 1450-", kNoSeasonIcons,
       "00000000000 000000000 00 0000000 00000000 00 0 11111011100 11 11"},
  };
  for (const Fixture& f : fixtures) {
    // Names the row in a failure, including one raised inside its call.
    SCOPED_TRACE(f.what);
    Game_Reset();
    // The rows share the program's globals, so what the previous row left in the table goes before
    // the build can add to it.
    std::memset(ShortcutEnableTable, 0, sizeof ShortcutEnableTable);
    GameState& g = Game_State();
    System_SetPlayMode(g.system, f.play_mode);
    g.system.command_used = static_cast<std::uint8_t>(f.command_used);
    // The sources of visits are filled together, so a row shows that the items open but not which
    // source opened which.
    if (f.visits) {
      Rec_SetU16(g.system, 39, 1);
      g.school.first_years = 2;
      g.team[1].flags = 0x80;
      g.kounai[55].recruit_answer = 1;
    }
    // Set before the build and the call, so that both run in the row's situation.
    ScreenMode = f.screen_mode;
    ActiveMatchKind = f.match_kind;
    MatchHaltFlag = f.halt;
    // Buttons() and Items() read MenuMode, which is not assigned here, so they rely on the build
    // to bring it to the row's mode.
    Menu_Build(MainFrame.frame, f.menu_mode);
    // Wipes what the build switched on, so a season row's icons are the work of the call alone.
    // Match rows keep the build's icons.
    if (f.menu_mode == 0) std::memset(ShortcutEnableTable, 0, sizeof ShortcutEnableTable);
    f.call();
    EXPECT_EQ(Buttons(), f.buttons);
    EXPECT_EQ(Items(), f.items);
    if (f.season_icons) {
      EXPECT_EQ(Icons(0), f.season_icons);
    }
    if (f.match_icons) {
      EXPECT_EQ(Icons(1), f.match_icons);
    }
  }
}

TEST_F(CommandEnableTest, ALockedButtonOpensItsPopUpAfterTheUnlock) {
  Menu_Build(MainFrame.frame, 0);
  Menu_EnableCommands(1);
  // Lets the build and the lock settle before the button's place is measured; the same point
  // serves both clicks.
  platform::Headless_RunUntilIdle();
  // Locked: a click on the plan button does nothing.
  const POINT p = Centre(MenuButton(142));
  platform::Headless_Click(p.x, p.y);
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(menu_test::MainCommands().empty());
  // Unlocked, its notify window is the main frame until the press hands the
  // buttons back to the menu window, which opens the pop-up.
  Menu_EnableCommands(0);
  platform::Headless_Click(p.x, p.y);
  // Sent before the loop runs again, so the Escape is there to close the pop-up that the click
  // opens.
  platform::Headless_KeyPress(VK_ESCAPE);
  platform::Headless_RunUntilIdle();
  // Exactly one command: the click made under the lock must not turn up late beside this one.
  EXPECT_EQ(menu_test::MainCommands(), std::vector<WPARAM>{142});
}

}  // namespace
