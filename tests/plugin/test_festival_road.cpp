// The relay anchor (hap001) end to end in the running program: the real
// hap001.pli in the game folder's plugin/, read at start-up and loaded with
// the saved game, the rich club of the season tests on September 23 of year
// 0 (April 1 a Sunday), and the next-day command into the sports festival.
// With events off, or passed in the schedule's advance mode, the day
// fires nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/menu_command.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "plugin/special_days.h"
#include "screens/planning/schedule.h"
#include "screens/school/gakevent.h"
#include "season/calendar/calendar.h"
#include "season/plugin_host.h"
#include "season/replies.h"
#include "tests/plugin/message_road.h"
#include "tests/plugin/record_differ.h"
#include "tests/season/season_world_fixture.h"

namespace {

constexpr int kSeptember = 8;

class FestivalRoadTest : public MessageRoadTest {
 protected:
  // The festival's picture is closed by the test's own clock step.
  FestivalRoadTest() : MessageRoadTest("zrn_festival_", 0) {}

  // Installs hap001.pli and reads the declarations as the splash does.
  void InstallRelayAnchor() {
    ASSERT_NO_FATAL_FAILURE(InstallPlugins(1, 1));
    ASSERT_EQ(PluginSlots[1].single_year, 1);
  }

  // The rich club on September 23 of year 0, saved into slot 1 and loaded
  // back (which loads the year's plug-ins): manager 0 the only second-year
  // manager, player 3 the only second-year with a number (fast).
  void LoadFestivalEve(bool events) {
    seasontest::SeasonWorld w;
    w.prefecture = 12;
    w.own_managers = 3;
    w.female_managers = 3;
    w.month = kSeptember;
    w.day = 22;
    seasontest::NewSeasonGame(w);
    GameState& g = Game_State();
    for (ManagerRecord& m : g.managers) Manager_SetYear(m, 2);
    Manager_SetYear(g.managers[0], 1);
    for (PlayerRecord& p : g.team) Player_SetYear(p, 2);
    PlayerRecord& runner = g.team[3];
    Player_SetYear(runner, 1);
    Player_SetUniformNumber(runner, 2);
    runner.running = 10;
    runner.motivation = 100;
    DateWord d = g.system.date;
    DateWord_SetFirstWeekday(d, 0);
    DateWord_SetWeekday(d, static_cast<unsigned>(Cal_DayOfSchoolYearFor(kSeptember, 22) % 7));  // a Sunday
    g.system.date = d;
    g.system.plugin_events = events ? 1 : 0;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_EQ(PluginSlots[1].module != nullptr, true);
    ASSERT_NO_FATAL_FAILURE(OpenSchoolMap());
  }
};

TEST_F(FestivalRoadTest, TheRelayAnchorFiresOnTheFestivalMorningAndItsOutcomeFollowsTheScript) {
  InstallRelayAnchor();
  LoadFestivalEve(true);
  GameState& g = Game_State();
  ASSERT_EQ(g.events[1].done, 0);
  MenuMode = 0;
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(Play([] { return Gakevent_Window() != nullptr; })) << Scenes();
  EXPECT_EQ(DateWord_Month(g.system.date), static_cast<unsigned>(kSeptember));
  EXPECT_EQ(DateWord_Day(g.system.date), 23u);  // September 24
  const int row = Cal_FindSpecialDay(g.system, g.schedule);
  ASSERT_GE(row, 0);
  EXPECT_EQ(SPECIAL_DAYS_AT_START[row].code, 20);  // the sports festival
  EXPECT_FALSE(Seen(SCENE_MORNING_PLUGINS));
  // The festival's picture closes; then the morning's plug-ins.
  HWND picture = Gakevent_Window();
  platform::Headless_AdvanceClock(2000);
  ASSERT_TRUE(Play([] { return Message() != nullptr; }, 4000)) << Scenes();
  EXPECT_FALSE(IsWindow(picture));
  EXPECT_TRUE(Seen(SCENE_MORNING_PLUGINS));
  EXPECT_EQ(SceneState, SCENE_WAIT);

  // Fired: its people in its EventState, its script in the window with them.
  EXPECT_EQ(g.events[1].done, 1);
  EXPECT_EQ(g.events[1].managers[0], 0);
  EXPECT_EQ(g.events[1].players[0], 3);
  MsgWndState s = Line();
  EXPECT_EQ(cp932::ToUtf8(s.text), "運動会中");
  EXPECT_EQ(s.left, 2);   // the runner
  EXPECT_EQ(s.right, 0);  // the manager
  EXPECT_EQ(s.background, 3);
  char expanded[MSG_TEXT_SIZE];
  MsgWnd_ExpandCodes(Message(), "%s1/%m1", expanded);
  const std::string runner(g.team[3].family_name, strnlen(g.team[3].family_name, 8));
  const std::string manager(g.managers[0].family_name, strnlen(g.managers[0].family_name, 8));
  EXPECT_EQ(std::string(expanded), runner + "/" + manager);
  Golden("hap001_line01.png");

  const evltest::PluginRecords before = evltest::PluginRecords::Of(g);
  for (int click = 1; click <= 18; ++click) {
    ASSERT_NE(Message(), nullptr) << "click " << click;
    EXPECT_EQ(Line().line, click - 1);
    if (click == 10) {
      EXPECT_EQ(cp932::ToUtf8(Line().text), "・・・");
      Golden("hap001_line10.png");
    }
    scenes_.clear();
    ClickMessage();
    if (click < 18) {
      EXPECT_FALSE(Seen(SCENE_MORNING_PLUGIN_RESULT)) << click;
    }
  }
  ASSERT_TRUE(Play([this] { return Seen(SCENE_OB_VISIT); }, 4000)) << Scenes();
  EXPECT_EQ(Message(), nullptr);
  EXPECT_TRUE(Seen(SCENE_MORNING_PLUGIN_RESULT));
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  // The outcome: only the runner changed, as the relay anchor's adjusters say.
  const PlayerRecord& r = g.team[3];
  EXPECT_EQ(r.motivation, std::min(255, before.team[3].motivation + 30));
  EXPECT_EQ(r.ranks[1], std::min(15, before.team[3].ranks[1] + 2));
  EXPECT_EQ(r.running, std::min<int>(before.team[3].running + 1, r.running_max));
  for (const std::string& line : evltest::DiffPluginRecords(before, g)) {
    if (line.rfind("system.", 0) == 0 || line.rfind("schedule.", 0) == 0) continue;  // the day goes on
    EXPECT_EQ(line.rfind("team[3].", 0), 0u) << line;
  }
}

TEST_F(FestivalRoadTest, WithEventsOffTheFestivalFiresNothing) {
  InstallRelayAnchor();
  LoadFestivalEve(false);
  MenuMode = 0;
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(Play([] { return Gakevent_Window() != nullptr; })) << Scenes();
  platform::Headless_AdvanceClock(2000);
  ASSERT_TRUE(Play([this] { return Seen(SCENE_OB_VISIT); }, 4000)) << Scenes();
  EXPECT_EQ(Message(), nullptr);
  EXPECT_EQ(Game_State().events[1].done, 0);
}

TEST_F(FestivalRoadTest, TheAdvanceModePassesTheFestivalWithoutAskingThePlugin) {
  InstallRelayAnchor();
  LoadFestivalEve(true);
  GameState& g = Game_State();
  MenuMode = 0;
  Menu_Command(nullptr, CMD_SCHEDULE, 0);
  RunTurns(5);
  HWND schedule = Holder(HOLDER_SCHEDULE).client;
  ASSERT_NE(schedule, nullptr);
  SendMessageA(schedule, WM_COMMAND, MAKEWPARAM(SCHEDULE_CMD_ADVANCE, 0), 0);
  RunTurns(5);
  ASSERT_EQ(AdvanceModeFlag, 1);
  for (int tick = 0; tick < 5 && AdvanceModeFlag == 1 && IsWindow(schedule); ++tick) {
    SendMessageA(schedule, WM_TIMER, SCHEDULE_TIMER, 0);
    RunTurns(5);
    EXPECT_EQ(Message(), nullptr) << tick;
  }
  EXPECT_TRUE(DateWord_Month(g.system.date) > static_cast<unsigned>(kSeptember) ||
              DateWord_Day(g.system.date) >= 24u)
      << DateWord_Month(g.system.date) << "/" << DateWord_Day(g.system.date);
  EXPECT_EQ(g.events[1].done, 0);
}

}  // namespace
