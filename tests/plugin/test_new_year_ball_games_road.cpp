// The New Year and ball-games events end to end in the running program:
// for each of the ten, its real hapNNN.pli in the game folder's plugin/,
// read at start-up and loaded with a game saved on the eve of its day in
// its own year, and the next-day command into that day. The event fires in
// the morning, its script closes after exactly its lines' clicks, and its
// outcome changes its people. Goldens: hap006's first line (the shrine),
// hap012's ball in the face, hap013's last line (both portraits, the small
// box).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "season/calendar/calendar.h"
#include "season/plugin_host.h"
#include "tests/plugin/message_road.h"
#include "tests/plugin/record_differ.h"
#include "tests/season/season_world_fixture.h"

namespace {

// Each event's day: the 0-based game year (April 1 of year 0 a Sunday, each
// year's April 1 a weekday later), the calendar month and the 1-based day.
struct Road {
  int number;
  int year;
  int month;
  int day;
  int lines;
  const char* first;  // the first line's text
  int golden_line;    // a line (0-based) kept as a golden, or -1
};
const Road kRoads[] = {
    {6, 0, 0, 1, 14, "神社－初詣－", 0},
    {7, 2, 0, 1, 6, "神社－初詣－", -1},
    {8, 4, 0, 1, 21, "商店街－お年玉抽選会－", -1},
    {9, 6, 0, 1, 7, nullptr, -1},
    {10, 8, 0, 1, 25, "神社－初詣－", -1},
    {11, 1, 5, 3, 13, nullptr, -1},
    {12, 3, 5, 1, 24, "球技大会中－サッカー－", 14},
    {13, 5, 5, 6, 28, nullptr, 27},
    {14, 7, 5, 4, 16, "球技大会－ソフトボール－", -1},
    {15, 9, 5, 2, 7, "体育館－バスケット－", -1},
};

std::string Name(int number) { return (number < 10 ? "hap00" : "hap0") + std::to_string(number); }

class NewYearBallGamesRoadTest : public MessageRoadTest, public ::testing::WithParamInterface<Road> {
 protected:
  // A calendar picture of the day is let run out.
  NewYearBallGamesRoadTest() : MessageRoadTest("zrn_new_year_", 100) {}

  // The rich club on the eve of the road's day, saved into slot 1 and loaded
  // back (which loads the year's plug-ins). A prefecture whose January and
  // June are always fine. Managers: 0 the only second-year, 1 the only
  // first-year (ability +49 at 8). Players: 3 (numbered) and 4 the only
  // second-years, 5 the only first-year, the rest third-years. Schoolmates:
  // 0 and 1 the only third-year boys, 2 the only third-year girl.
  void LoadEve(const Road& road) {
    seasontest::SeasonWorld w;
    w.prefecture = 44;
    w.own_managers = 3;
    w.female_managers = 3;
    seasontest::NewSeasonGame(w);
    GameState& g = Game_State();
    for (ManagerRecord& m : g.managers) Manager_SetYear(m, 2);
    Manager_SetYear(g.managers[0], 1);
    Manager_SetYear(g.managers[1], 0);
    g.managers[1].abilities[7] = 8;
    for (PlayerRecord& p : g.team) {
      Player_SetYear(p, 2);
      Player_SetUniformNumber(p, 0);
    }
    Player_SetYear(g.team[3], 1);
    Player_SetUniformNumber(g.team[3], 5);
    Player_SetYear(g.team[4], 1);
    Player_SetYear(g.team[5], 0);
    for (PlayerRecord& k : g.kounai) {
      k.category = 2;
      k.sex = 0;
      Player_SetYear(k, 0);
    }
    for (std::size_t k : {0u, 1u, 2u}) Player_SetYear(g.kounai[k], 2);
    g.kounai[2].sex = 1;
    // The eve, in the road's year.
    int month = road.month, day = road.day - 2;  // 0-based day of the eve
    if (day < 0) {  // December 31 or May 31
      month = (month + 11) % 12;
      day = 30;
    }
    const int april1 = road.year % 7;
    g.schedule.first_day_offset = static_cast<I8>(april1);
    Cal_BuildDayMarks(g.schedule);
    DateWord d = 0;
    DateWord_SetYear(d, static_cast<unsigned>(road.year));
    DateWord_SetFirstWeekday(d, static_cast<unsigned>(april1));
    DateWord_SetMonth(d, static_cast<unsigned>(month));
    DateWord_SetDay(d, static_cast<unsigned>(day));
    DateWord_SetWeekday(d, static_cast<unsigned>((april1 + Cal_DayOfSchoolYearFor(month, day)) % 7));
    g.system.date = d;
    g.system.plugin_events = 1;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_TRUE(PluginSlots[road.number].module != nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenSchoolMap());
  }
};

TEST_P(NewYearBallGamesRoadTest, TheEventFiresOnItsMorningAndItsOutcomeFollowsTheScript) {
  const Road& road = GetParam();
  InstallPlugins(road.number, road.number);
  LoadEve(road);
  GameState& g = Game_State();
  const auto n = static_cast<std::size_t>(road.number);
  ASSERT_EQ(g.events[n].done, 0);
  MenuMode = 0;
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(Play([] { return Message() != nullptr; })) << Scenes();
  EXPECT_EQ(DateWord_Month(g.system.date), static_cast<unsigned>(road.month));
  EXPECT_EQ(DateWord_Day(g.system.date), static_cast<unsigned>(road.day - 1));
  EXPECT_EQ(DateWord_Year(g.system.date), static_cast<unsigned>(road.year));
  EXPECT_TRUE(Seen(SCENE_MORNING_PLUGINS)) << Scenes();

  // Fired: its script in the window, its people in its EventState.
  EXPECT_EQ(g.events[n].done, 1);
  MsgWndState s = Line();
  EXPECT_EQ(s.line, 0);
  if (road.first) {
    EXPECT_EQ(cp932::ToUtf8(s.text), road.first);
  }
  const std::uint8_t required = reinterpret_cast<const std::uint8_t*>(&g.events[n])[road.number == 8 || road.number == 11 ? 1 : 3];
  EXPECT_NE(required, EVENT_NOBODY);

  const evltest::PluginRecords before = evltest::PluginRecords::Of(g);
  for (int click = 1; click <= road.lines; ++click) {
    ASSERT_NE(Message(), nullptr) << "click " << click;
    s = Line();
    EXPECT_EQ(s.line, click - 1);
    if (click - 1 == road.golden_line) Golden(Name(road.number) + "_line" + std::to_string(click - 1) + ".png");
    scenes_.clear();
    ClickMessage();
    if (click < road.lines) {
      EXPECT_FALSE(Seen(SCENE_MORNING_PLUGIN_RESULT)) << click;
    }
  }
  ASSERT_TRUE(Play([this] { return Seen(SCENE_MORNING_PLUGIN_RESULT) && Message() == nullptr; }, 4000)) << Scenes();
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  // The outcome changed the one it changes (hap011's manager, every other
  // event's first player) and nobody outside the event's people (for
  // hap010, the whole club and the director).
  const EventState& st = g.events[n];
  std::vector<std::string> people;
  for (int i = 0; i < 2; ++i) {
    if (st.managers[i] != EVENT_NOBODY) people.push_back("managers[" + std::to_string(st.managers[i]) + "].");
    if (st.players[i] != EVENT_NOBODY) people.push_back("team[" + std::to_string(st.players[i]) + "].");
  }
  const std::string changed = road.number == 8    ? "team[" + std::to_string(st.players[0]) + "]."
                              : road.number == 11 ? "managers[" + std::to_string(st.managers[0]) + "]."
                                                  : "team[" + std::to_string(st.players[0]) + "].";
  bool saw_changed = false;
  for (const std::string& line : evltest::DiffPluginRecords(before, g)) {
    if (line.rfind("system.", 0) == 0 || line.rfind("schedule.", 0) == 0) continue;  // the day goes on
    if (line.rfind(changed, 0) == 0) saw_changed = true;
    const bool own = std::any_of(people.begin(), people.end(), [&](const std::string& p) { return line.rfind(p, 0) == 0; });
    const bool club = road.number == 10 && (line.rfind("team[", 0) == 0 || line.rfind("director.", 0) == 0);
    EXPECT_TRUE(own || club) << line;
  }
  EXPECT_TRUE(saw_changed) << changed;
}

INSTANTIATE_TEST_SUITE_P(TenEvents, NewYearBallGamesRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return Name(info.param.number); });

}  // namespace
