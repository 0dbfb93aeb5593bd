// The culture festival's and Valentine's Day's nine plug-ins in the running
// program: the real hapNNN.pli files in the game folder's plugin/, read at
// start-up and loaded with the saved game of their year; from the eve of
// each date of the calendar that starts on a Sunday April 1 of year 0, the
// next-day command fires the day's event, its script opens in the message
// window and closes after exactly its line count of clicks, and its
// outcome follows. The goldens show the new corridor and the changes of
// background within a script.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kFebruary = 1;
constexpr int kOctober = 9;
constexpr int kSouthernPrefecture = 42;  // fine every day of October and February

// A day of the calendar, 0-based year, month 0-11, day of the month from 1.
struct RoadDate {
  int number;
  int year;
  int month;
  int day;
  int lines;
  const char* first_line;
};
const RoadDate kDates[] = {
    {16, 0, kOctober, 22, 9, "文化祭"},
    {17, 2, kOctober, 27, 16, "文化祭"},
    {18, 4, kOctober, 25, 24, "文化祭"},
    {19, 6, kOctober, 23, 11, "文化祭"},
    {20, 8, kOctober, 28, 9, "文化祭"},
    {21, 1, kFebruary, 14, 11, nullptr},
    {22, 3, kFebruary, 14, 14, nullptr},
    {23, 5, kFebruary, 14, 15, nullptr},
    {24, 7, kFebruary, 14, 12, nullptr},
};

// The goldens: the script line (from 1) shown when it is taken.
struct RoadGolden {
  int number;
  int line;
  const char* file;
};
const RoadGolden kGoldens[] = {
    {17, 4, "hap017_line04.png"},   // the sleeper talks in his sleep, drowsy, in the corridor
    {20, 1, "hap020_line01.png"},   // the caption in the club room
    {20, 2, "hap020_line02.png"},   // then the corridor
    {22, 11, "hap022_line11.png"},  // the first line after the dream, on the ground
};

class CultureValentineRoadTest : public MessageRoadTest, public ::testing::WithParamInterface<RoadDate> {
 protected:
  // The day's picture is let run out.
  CultureValentineRoadTest() : MessageRoadTest("zrn_culture_valentine_", 500) {}

  // The rich club on the eve of the date, saved into slot 1 and loaded back
  // (which loads the year's plug-ins). Managers 0 and 1 are second-year
  // girls, 2 a first-year girl, 3 a third-year boy; players 3 and 4 the
  // second-years, 5 the first-year; schoolmates 10 and 11 first- and
  // second-year boys. Every day of the year is a practice day.
  void LoadEve(const RoadDate& date) {
    seasontest::SeasonWorld w;
    w.prefecture = kSouthernPrefecture;
    w.own_managers = 4;
    w.female_managers = 4;
    w.month = date.month;
    w.day = date.day - 2;
    seasontest::NewSeasonGame(w);
    GameState& g = Game_State();
    for (int i = 0; i < SCHOOL_MANAGERS; ++i) Manager_SetYear(g.managers[static_cast<std::size_t>(i)], 2);
    Manager_SetYear(g.managers[0], 1);
    Manager_SetYear(g.managers[1], 1);
    Manager_SetYear(g.managers[2], 0);
    Manager_SetFemale(g.managers[3], 0);
    for (PlayerRecord& p : g.team) Player_SetYear(p, 2);
    Player_SetYear(g.team[3], 1);
    Player_SetYear(g.team[4], 1);
    Player_SetYear(g.team[5], 0);
    for (PlayerRecord& k : g.kounai) k.category = 0;
    for (int k : {10, 11}) {
      PlayerRecord& p = g.kounai[static_cast<std::size_t>(k)];
      p.category = 5;
      p.sex = 0;
      Player_SetYear(p, static_cast<unsigned>(k - 10));
    }
    // The calendar of that year: April 1 moves on a weekday a year.
    const int april1 = date.year % 7;
    g.schedule.first_day_offset = static_cast<I8>(april1);
    for (int c = 0; c < SCHEDULE_CELLS; ++c) g.schedule.codes[c] = SCHED_PRACTICE_1;
    DateWord d = g.system.date;
    DateWord_SetFirstWeekday(d, 0);
    DateWord_SetYear(d, static_cast<unsigned>(date.year));
    DateWord_SetWeekday(d, static_cast<unsigned>((april1 + Cal_DayOfSchoolYearFor(date.month, date.day - 2)) % 7));
    DateWord_SetWeather(d, 0);
    g.system.date = d;
    g.system.plugin_events = 1;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NE(PluginSlots[date.number].module, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenSchoolMap());
  }
};

TEST_P(CultureValentineRoadTest, TheDateFiresItsEventAndItsScriptClosesAfterItsLines) {
  const RoadDate& date = GetParam();
  {
    InstallPlugins(16, 24);
    LoadEve(date);
    GameState& g = Game_State();
    ASSERT_EQ(g.events[static_cast<std::size_t>(date.number)].done, 0);
    MenuMode = 0;
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    ASSERT_TRUE(Play([] { return Message() != nullptr; })) << Scenes();
    EXPECT_EQ(DateWord_Year(g.system.date), static_cast<unsigned>(date.year));
    EXPECT_EQ(DateWord_Month(g.system.date), static_cast<unsigned>(date.month));
    EXPECT_EQ(DateWord_Day(g.system.date), static_cast<unsigned>(date.day - 1));
    EXPECT_TRUE(Seen(SCENE_MORNING_PLUGINS));
    // Only the day's own event fired; its script is in the window.
    for (int n = 16; n <= 24; ++n) {
      EXPECT_EQ(g.events[static_cast<std::size_t>(n)].done, n == date.number ? 1 : 0) << n;
    }
    if (date.first_line) {
      EXPECT_EQ(cp932::ToUtf8(Line().text), date.first_line);
    }

    const evltest::PluginRecords before = evltest::PluginRecords::Of(g);
    for (int click = 1; click <= date.lines; ++click) {
      ASSERT_NE(Message(), nullptr) << "click " << click;
      EXPECT_EQ(Line().line, click - 1);
      for (const RoadGolden& golden : kGoldens) {
        if (golden.number == date.number && golden.line == click) Golden(golden.file);
      }
      scenes_.clear();
      ClickMessage();
      if (click < date.lines) {
        EXPECT_FALSE(Seen(SCENE_MORNING_PLUGIN_RESULT)) << click;
      }
    }
    ASSERT_TRUE(Play([this] { return Seen(SCENE_MORNING_PLUGIN_RESULT) && Message() == nullptr; }, 4000))
        << Scenes();
    EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
    // The outcome changed the club's players.
    bool players_changed = false;
    for (const std::string& line : evltest::DiffPluginRecords(before, g)) {
      players_changed = players_changed || line.rfind("team[", 0) == 0;
    }
    EXPECT_TRUE(players_changed);
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, CultureValentineRoadTest, ::testing::ValuesIn(kDates),
                         [](const ::testing::TestParamInfo<RoadDate>& info) {
                           return "hap0" + std::to_string(info.param.number);
                         });

}  // namespace
