// The Christmas and after-the-school-trip plug-ins in the running program:
// the real .pli files in the game folder's plugin/, read at start-up and
// loaded with a saved game of their year; on their day the host asks them
// at their moment and the script stands in the real message window over
// its background (the goldens of one line each).
#include <gtest/gtest.h>

#include <string>

#include "app/shell/message_window.h"
#include "data/game_state.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "season/calendar/calendar.h"
#include "season/plugin_host.h"
#include "tests/plugin/message_road.h"
#include "tests/season/season_world_fixture.h"

namespace {

constexpr int kFebruary = 1;
constexpr int kDecember = 11;

struct RoadCase {
  int number;
  int year, month, day;  // 0-based
  int moment;
  int lines;
  int background;
  const char* first_line;
  const char* golden;
};

class ChristmasTripRoadTest : public MessageRoadTest {
 protected:
  // The scripts are asked for directly: no day's picture stands in the way.
  ChristmasTripRoadTest() : MessageRoadTest("zrn_xmas_trip_", 0) {}

  // The rich club on `month`/`day` (0-based) of 0-based `year`, April 1 a
  // Sunday, saved into slot 1 and loaded back (which loads the year's
  // plug-ins). Manager 0 the only second-year (female), manager 1 the
  // only first-year (female); players 3 and 4 second-years (3 without a
  // number), 5 and 6 first-years, the others third-years.
  void LoadDay(int year, int month, int day) {
    seasontest::SeasonWorld w;
    w.prefecture = 12;
    w.own_managers = 3;
    w.female_managers = 3;
    w.month = month;
    w.day = day;
    seasontest::NewSeasonGame(w);
    GameState& g = Game_State();
    for (ManagerRecord& m : g.managers) Manager_SetYear(m, 2);
    Manager_SetYear(g.managers[0], 1);
    Manager_SetYear(g.managers[1], 0);
    const int n = School_PlayerCount(g.school);
    for (PlayerRecord& p : g.team) Player_SetYear(p, 2);
    Player_SetYear(g.team[3], 1);
    Player_SetUniformNumber(g.team[3], 0);
    Player_SetYear(g.team[4], 1);
    Player_SetUniformNumber(g.team[4], 3);
    Player_SetYear(g.team[5], 0);
    Player_SetYear(g.team[6], 0);
    g.school.first_years = 2;
    g.school.second_years = 2;
    g.school.third_years = static_cast<U8>(n - 4);
    DateWord d = g.system.date;
    DateWord_SetFirstWeekday(d, 0);
    DateWord_SetYear(d, static_cast<unsigned>(year));
    DateWord_SetWeekday(d, static_cast<unsigned>(Cal_DayOfSchoolYearFor(month, day) % 7));
    DateWord_SetWeather(d, 0);
    g.system.date = d;
    g.schedule.first_day_offset = 0;
    for (int c = 0; c < SCHEDULE_CELLS; ++c) g.schedule.codes[c] = 1;  // practice every day
    g.system.plugin_events = 1;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
  }

  void Run(const RoadCase& c);

  // Clicks through the script; the number of clicks until it closes.
  int ClickThrough(int most) {
    int clicks = 0;
    while (Message() && clicks < most + 5) {
      POINT p{200, 120};
      ClientToScreen(Message(), &p);
      const int before = Line().line;
      ClickAt(p);
      ++clicks;
      if (Message()) {
        EXPECT_EQ(Line().line, before + 1) << "click " << clicks;
      }
    }
    return clicks;
  }
};

// One event on its day in a program of its own (a closed script lets the
// sequencer go on with the day).
void ChristmasTripRoadTest::Run(const RoadCase& c) {
  InstallPlugins(1, 33);
  LoadDay(c.year, c.month, c.day);
  ASSERT_NE(PluginSlots[static_cast<std::size_t>(c.number)].module, nullptr);
  // Not asked at the other moment.
  const int other = c.moment == PLUGIN_MOMENT_EVENING ? PLUGIN_MOMENT_MORNING : PLUGIN_MOMENT_EVENING;
  EXPECT_EQ(Plugin_Check(c.number, other), 0);
  EXPECT_EQ(Game_State().events[static_cast<std::size_t>(c.number)].done, 0);
  ASSERT_EQ(Plugin_Check(c.number, c.moment), 1);
  RunTurns(40);
  ASSERT_NE(Message(), nullptr);
  const MsgWndState s = Line();
  EXPECT_EQ(s.background, c.background);
  if (c.first_line) {
    EXPECT_EQ(cp932::ToUtf8(s.text), c.first_line);
  }
  Golden(c.golden);
  EXPECT_EQ(ClickThrough(c.lines), c.lines);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
}

TEST_F(ChristmasTripRoadTest, NightFishingIsAskedInTheEveningOverTheRiversideAtNight) {
  Run({25, 1, kDecember, 23, PLUGIN_MOMENT_EVENING, 11, 15, "練習、終わったな。\nなあ、今夜の予定はもう決まってるか？",
       "hap025_line01.png"});
}

TEST_F(ChristmasTripRoadTest, ThePracticeOnDecember24IsAskedInTheEveningOverTheGroundsAtDusk) {
  Run({27, 5, kDecember, 23, PLUGIN_MOMENT_EVENING, 17, 32,
       "あれ？　グラウンドに明かりが……。\nこんな時間まで練習してたの？", "hap027_line01.png"});
}

// April 1 a Sunday makes February 1 a Friday: the first Monday is
// February 4, the trip day February 9.
TEST_F(ChristmasTripRoadTest, BackFromTheTripIsAskedInTheMorningInTheCorridor) {
  Run({33, 0, kFebruary, 8, PLUGIN_MOMENT_MORNING, 5, 28, nullptr, "hap033_line01.png"});
}

}  // namespace
