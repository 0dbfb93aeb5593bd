// The command dispatcher: the next day, the match order codes and their
// menu items, the substitutions of an internet match, the settings during a
// time-out, and the screen table's command ids.
#include <map>
#include <set>

#include "app/menu_command.h"
#include "app/shell/screen_table.h"
#include "tests/app/scene_test_util.h"

namespace {

using scene_test::SceneTest;
using scene_test::TakeCalls;

// The menu items as the dispatcher leaves them, and every order code sent
// to the peer.
std::map<int, std::uint32_t>& Items() {
  static std::map<int, std::uint32_t> items;
  return items;
}
std::vector<int>& Sent() {
  static std::vector<int> sent;
  return sent;
}
std::uint32_t GetItem(int item) {
  auto it = Items().find(item);
  return it == Items().end() ? MENU_ON : it->second;
}
void SetItem(int item, std::uint32_t flags) { Items()[item] = flags; }
void SendOrder() { Sent().push_back(MatchOrders.order_code); }

class CommandTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Items().clear();
    Sent().clear();
    Scene_Calls().MenuWnd_GetItemFlags = &GetItem;
    Scene_Calls().MenuWnd_SetItemFlags = &SetItem;
    Scene_Calls().Siai_SendOrderCommand = &SendOrder;
  }
  static void Command(int id) { Menu_Command(nullptr, static_cast<WPARAM>(id), 0); }
};

TEST_F(CommandTest, NextDayRunsOnlyWhileTheDayScreenWaits) {
  for (int state : {0, 3300, 1300, 4300, 3630}) {
    SceneState = state;
    Command(CMD_NEXT_DAY);
    EXPECT_EQ(SceneState, state == 0 ? 3630 : state) << state;
  }
  // Outside the season menus the command does nothing.
  MenuMode = 1;
  SceneState = 0;
  Command(CMD_NEXT_DAY);
  EXPECT_EQ(SceneState, 0);
}

struct OrderCase {
  const char* what;
  int mode;                                  // menu mode
  std::vector<std::pair<int, std::uint32_t>> before;  // item flags before
  std::vector<int> runners;                  // bases with a runner (0 first .. 2 third)
  int id;
  std::vector<int> sent;                     // codes sent to the peer, in order
  std::vector<int> checked;                  // items checked afterwards
  std::vector<int> locked;                   // items locked afterwards
  const char* reads;                         // the signs read afterwards
};

constexpr std::uint32_t C = MENU_CHK;
constexpr std::uint32_t L = MENU_OFF;

const OrderCase kOrders[] = {
    {"batting order", 1, {{1600, C}}, {}, 1660, {36}, {1660}, {}, "Siai_ReadOffenceSigns"},
    {"checked batting order withdrawn", 1, {{1650, C}}, {}, 1650, {65}, {1600}, {}, "Siai_ReadOffenceSigns"},
    {"leave it again sends 60", 1, {{1600, C}}, {}, 1600, {60}, {1600}, {}, "Siai_ReadOffenceSigns"},
    {"bunt sets the runners on first and third to steal", 1, {}, {0, 2}, 1620, {32, 42, 48}, {1620, 1830, 1910}, {},
     "Siai_ReadOffenceSigns"},
    {"squeeze with a runner on second", 1, {{1840, C}}, {1}, 1650, {35, 45}, {1650, 1840, 1870}, {},
     "Siai_ReadOffenceSigns"},
    {"steal from first locks second", 1, {}, {0, 1}, 1830, {42, 45}, {1830, 1870}, {1860, 1880},
     "Siai_ReadOffenceSigns"},
    {"steal from first with runners everywhere", 1, {}, {0, 1, 2}, 1830, {42, 45, 48}, {1830, 1870, 1910},
     {1860, 1880, 1900, 1920}, "Siai_ReadOffenceSigns"},
    {"holding first releases a locked second", 1, {{1830, C}, {1860, L}, {1880, C}}, {0, 1}, 1840, {43, 45},
     {1840, 1870}, {}, "Siai_ReadOffenceSigns"},
    {"second base under a steal from first stays locked", 1, {{1830, C}}, {0, 1}, 1880, {46}, {1830, 1880},
     {1860, 1870}, "Siai_ReadOffenceSigns"},
    {"steal from second locks third", 1, {}, {1, 2}, 1870, {45, 48}, {1870, 1910}, {1900, 1920},
     "Siai_ReadOffenceSigns"},
    {"third under a steal from second", 1, {{1870, C}}, {1, 2}, 1920, {49}, {1870, 1920}, {1900, 1910},
     "Siai_ReadOffenceSigns"},
    {"pitching order", 2, {{2100, C}}, {}, 2120, {10}, {2120}, {}, "Siai_ReadDefenceSigns"},
    {"checked pitching order withdrawn", 2, {{2160, C}}, {}, 2160, {77}, {2100}, {}, "Siai_ReadDefenceSigns"},
    {"shift to the left", 2, {{2220, C}}, {}, 2240, {2}, {2240}, {}, "Siai_ReadDefenceSigns"},
    {"infield drawn in", 2, {}, {}, 2270, {4}, {2270}, {}, "Siai_ReadDefenceSigns"},
    {"infield back withdrawn", 2, {{2280, C}}, {}, 2280, {52}, {}, {}, "Siai_ReadDefenceSigns"},
    {"outfield back", 2, {{2300, C}}, {}, 2310, {7}, {2310}, {}, "Siai_ReadDefenceSigns"},
    {"outfield in withdrawn", 2, {{2300, C}}, {}, 2300, {53}, {}, {}, "Siai_ReadDefenceSigns"},
    {"a batting command in the fielding menus", 2, {}, {}, 1620, {}, {}, {}, ""},
};

TEST_F(CommandTest, OrderCodesAndMenuItemsForBattingRunningAndFielding) {
  for (const OrderCase& c : kOrders) {
    for (bool internet : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.what << (internet ? " (internet)" : ""));
      Items().clear();
      Sent().clear();
      TakeCalls();
      MatchOrders = MatchOrderState{};
      ActiveMatchKind = internet ? MATCH_KIND_INTERNET : 4;
      for (int base : c.runners) MatchOrders.runner_on[base] = 1;
      for (const auto& [item, flags] : c.before) Items()[item] = flags;
      MenuMode = c.mode;
      Command(c.id);
      EXPECT_EQ(Sent(), internet ? c.sent : std::vector<int>{});
      EXPECT_EQ(MatchOrders.order_code, c.sent.empty() ? -1 : c.sent.back());
      std::set<int> checked, locked;
      for (const auto& [item, flags] : Items()) {
        if (flags == C) checked.insert(item);
        if (flags == L) locked.insert(item);
      }
      EXPECT_EQ(checked, std::set<int>(c.checked.begin(), c.checked.end()));
      EXPECT_EQ(locked, std::set<int>(c.locked.begin(), c.locked.end()));
      EXPECT_EQ(TakeCalls(), c.reads);
    }
  }
}

TEST_F(CommandTest, InternetSubstitutionWaitsForThePeerThenOpensOnItsAnswer) {
  ActiveMatchKind = MATCH_KIND_INTERNET;
  MatchOrders.half_inning = 3;  // the side batting second bats, the first fields
  MenuMode = 1;
  Lockstep.match_step = 5;
  Lockstep.receive_step = 4;
  Command(2000);
  EXPECT_EQ(TakeCalls(), "MsgWnd_ShowLine(2002,2,400,0)");
  EXPECT_EQ(MatchOrders.lineup_request, 0);

  Lockstep.receive_step = 5;
  Lockstep.opponent_done = 1;
  Lockstep.query_out = 1;  // this copy's sync query is out
  Command(2000);
  EXPECT_EQ(TakeCalls(), "MsgWnd_ShowLine(2002,2,400,0)");
  EXPECT_EQ(MatchOrders.lineup_request, 0);

  Lockstep.query_out = 0;
  Command(2000);
  EXPECT_EQ(TakeCalls(), "Siai_DisableSignMenus Siai_SendLineupBlock");
  EXPECT_EQ(MatchOrders.lineup_request, 1);
  EXPECT_EQ(MatchOrders.substitution_open, 1);

  MatchOrders.lineup_request = 2;  // refused
  Command(2001);
  EXPECT_EQ(TakeCalls(), "MsgWnd_ShowLine(2002,2,400,0)");
  EXPECT_EQ(MatchOrders.lineup_request, 0);

  MatchOrders.lineup_request = 3;  // accepted: the batting side's pinch hitter
  Command(2001);
  EXPECT_EQ(TakeCalls(), "Siai_OpenSubstitution(1,0)");
  EXPECT_EQ(MatchOrders.lineup_request, 0);

  Command(2002);
  EXPECT_EQ(TakeCalls(), "Siai_EnableSignMenus Siai_EnableBatterSideSigns");
  EXPECT_EQ(MatchOrders.substitution_open, 0);

  // A pitcher change outside an internet match opens at once for the side
  // in the field.
  ActiveMatchKind = 4;
  MenuMode = 2;
  Command(2400);
  EXPECT_EQ(TakeCalls(), "Siai_OpenSubstitution(0,3) Siai_DisableSignMenus");

  // A window that cannot open leaves the match taking clicks.
  MatchOrders.substitution_open = 0;
  scene_test::Returns("Siai_OpenSubstitution", {-1});
  Command(2400);
  EXPECT_EQ(TakeCalls(), "Siai_OpenSubstitution(0,3)");
  EXPECT_EQ(MatchOrders.substitution_open, 0);
}

TEST_F(CommandTest, SettingsInAMatchAskTheMatchToCallTimeFirst) {
  // The settings (1420) and the shortcut settings (1430) open through their
  // registry rows (no window here) behind the same gate. The match answers
  // 0 while a time-out request waits.
  ScreenMode = SCREEN_MODE_MATCH;
  scene_test::Returns("Siai_CallTimeForSettings", {0, 0, 1, 1});
  Command(1420);
  Command(1430);
  EXPECT_EQ(TakeCalls(), "Siai_CallTimeForSettings Siai_CallTimeForSettings");
  Command(1420);
  EXPECT_EQ(TakeCalls(), "Siai_CallTimeForSettings");
  Command(1430);
  EXPECT_EQ(TakeCalls(), "Siai_CallTimeForSettings");
  // Outside a match the settings open without asking.
  ScreenMode = SCREEN_MODE_SEASON;
  Command(1430);
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(CommandTest, CommandsOfEveryModeOpenTheirScreens) {
  const struct {
    int id;
    const char* calls;
  } cases[] = {
      {1220, "TeamInfo_Create(0)"},
      {1250, ""},  // the record books open through their registry rows
      {1290, ""},                      {1300, ""},
      {1280, "GuideInfo_Create"},
      {1440, "Sys_ConfirmBackToTitle"}, {1450, "Sys_ConfirmExit"},
      {5060, "Gakreport_Create(1)"},   {5160, "Season_Create(-1)"},
      {5180, "Kouka_Create"},
      {9999, ""},
  };
  for (const auto& c : cases) {
    Command(c.id);
    EXPECT_EQ(TakeCalls(), c.calls) << c.id;
  }
}

// Every screen has its own command id, so that a Window-menu entry brings
// back its own screen: the other-school data screen is restored, and the
// school song is opened only by its own command.
TEST_F(CommandTest, OtherSchoolDataEntryRestoresItsScreenInsteadOfOpeningTheSchoolSong) {
  std::set<int> ids;
  for (int row = 0; row < SCREEN_TABLE_ROWS; ++row) ids.insert(ScreenTable_CommandOfRow(row));
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(SCREEN_TABLE_ROWS));
  EXPECT_STREQ(ScreenTable()[19].class_name, "ZRN TAKOU WINDOW");

  HWND takou = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND other = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Holder(HOLDER_TAKOU).frame = takou;
  ShowWindow(takou, SW_MINIMIZE);
  BringWindowToTop(other);
  Command(ScreenTable_CommandOfRow(19));
  EXPECT_EQ(TakeCalls(), "");
  EXPECT_FALSE(IsIconic(takou));
  EXPECT_TRUE(IsWindowVisible(takou));
  Command(ScreenTable_CommandOfRow(57));
  EXPECT_EQ(TakeCalls(), "Kouka_Create");
}

// The tournament table's Window-menu entry brings the open table back; it
// opens none (the sequencer opens the table).
TEST_F(CommandTest, TournamentTableEntryRestoresTheOpenTable) {
  EXPECT_EQ(ScreenTable_CommandOfRow(49), CMD_TOURNAMENT);
  Command(CMD_TOURNAMENT);
  EXPECT_EQ(TakeCalls(), "");
  HWND table = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND other = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Holder(HOLDER_TOURNAMENT).frame = table;
  ShowWindow(table, SW_MINIMIZE);
  BringWindowToTop(other);
  Command(CMD_TOURNAMENT);
  EXPECT_EQ(TakeCalls(), "");
  EXPECT_FALSE(IsIconic(table));
  EXPECT_TRUE(IsWindowVisible(table));
  Holder(HOLDER_TOURNAMENT) = WindowHolder{};
  DestroyWindow(table);
  DestroyWindow(other);
}

// The match's Window-menu entry, given after the last out while the match
// frame still stands minimised (the menus are the season's again), brings
// the frame back; it opens no match.
TEST_F(CommandTest, TheMatchEntryRestoresTheMinimisedMatchFrameAfterTheMatch) {
  MenuMode = 0;
  HWND match = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND other = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Holder(HOLDER_SIAI).frame = match;
  ShowWindow(match, SW_MINIMIZE);
  BringWindowToTop(other);
  Command(CMD_SIAI);
  EXPECT_EQ(TakeCalls(), "");
  EXPECT_FALSE(IsIconic(match));
  EXPECT_TRUE(IsWindowVisible(match));
  Holder(HOLDER_SIAI) = WindowHolder{};
  DestroyWindow(match);
  DestroyWindow(other);
}

}  // namespace
