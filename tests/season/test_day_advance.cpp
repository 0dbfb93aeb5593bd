/*
 * Checks the evening's step from one day to the next, and the daily absence roll, against the
 * global game state. The fixture clears that state, plans practice on every day and seeds the
 * generator; each test then sets a date or a few record bytes, makes the call and reads the same
 * records back. Schedule cells can be indexed by school day directly because the first-day offset
 * is 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "data/game_state.h"
#include "media/random.h"
#include "season/calendar/calendar.h"
#include "season/calendar/day_advance.h"

namespace {

class DayAdvanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    GameState& g = Game_State();
    g.school.second_years = 2;
    for (int i = 0; i < 2; ++i) {
      Rec_SetU16(g.team[i], 93, 400);
      Rec_SetU16(g.team[i], 95, 400);
      Rec_SetU8(g.team[i], 109, 100);
      Rec_SetU8(g.team[i], 111, 100);
    }
    g.schedule.first_day_offset = 0;
    // A code of 0 would keep the date from moving, so every cell needs a plan.
    for (int c = 0; c < 380; ++c) g.schedule.codes[c] = 1;  // practice every day
    Rand_Seed(3);
  }
  void TearDown() override { Game_Reset(); }
  // Month and day count from 0 and weekday 0 is Sunday: (0, 7, 10, 0) is Sunday, August 11.
  static void SetDate(int year, int month, int day, int weekday) {
    DateWord d = 0;
    DateWord_SetYear(d, static_cast<unsigned>(year));
    DateWord_SetMonth(d, static_cast<unsigned>(month));
    DateWord_SetDay(d, static_cast<unsigned>(day));
    DateWord_SetWeekday(d, static_cast<unsigned>(weekday));
    Game_State().system.date = d;
  }
};

TEST_F(DayAdvanceTest, ADayWithoutAPlanDoesNotMove) {
  SetDate(0, 4, 9, 2);
  GameState& g = Game_State();
  g.schedule.codes[Cal_SchoolDayOfWord(g.system.date)] = 0;
  const auto before = std::make_unique<GameState>(g);  // too big for the stack
  Cal_AdvanceDay(&g.system);
  EXPECT_EQ(std::memcmp(before.get(), &g, sizeof g), 0);
}

TEST_F(DayAdvanceTest, DatesAcrossMonthAndYearEnds) {
  struct Case {
    int month, day, weekday;  // before
    int month_after, day_after, weekday_after, year_after;
  };
  const Case cases[] = {
      {3, 9, 5, 3, 10, 6, 0},   // April 10 -> 11
      {11, 30, 6, 0, 0, 0, 0},  // December 31 -> January 1: same game year
      {1, 27, 3, 2, 0, 4, 0},   // February 28 -> March 1
      {2, 30, 2, 3, 0, 3, 1},   // March 31 -> April 1: the next year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month * 100 + c.day);
    // Each case needs fresh records: the previous advance changed the codes and counters that are
    // expected to be 1 here.
    SetUp();
    SetDate(0, c.month, c.day, c.weekday);
    GameState& g = Game_State();
    const int cell = Cal_SchoolDayOfWord(g.system.date);
    Cal_AdvanceDay(&g.system);
    EXPECT_EQ(static_cast<int>(DateWord_Month(g.system.date)), c.month_after);
    EXPECT_EQ(static_cast<int>(DateWord_Day(g.system.date)), c.day_after);
    EXPECT_EQ(static_cast<int>(DateWord_Weekday(g.system.date)), c.weekday_after);
    EXPECT_EQ(static_cast<int>(DateWord_Year(g.system.date)), c.year_after);
    EXPECT_EQ(Rec_U16(g.system, 0x24), 1);
    EXPECT_EQ(g.school.day_counter, 1);
    if (c.year_after == 1) {
      // The new offset follows from the old one, 0 + 365 % 7 = 1, not from the date word, whose
      // weekday is 3 here.
      EXPECT_EQ(g.schedule.first_day_offset, 1) << "365 days later April 1 is a weekday later";
      EXPECT_EQ(Rec_U8(g.director, 17), 1);
      EXPECT_EQ(Rec_U8(g.director, 76) & 0x0F, 1);
    } else {
      // 15 still folds to practice code 1, so the plan stays readable after the day has run.
      EXPECT_EQ(g.schedule.codes[cell], 1 + 14) << "today is marked as run";
    }
  }
}

TEST_F(DayAdvanceTest, CampKindFollowsTheCampDays) {
  SetDate(0, 7, 10, 0);  // August 11
  GameState& g = Game_State();
  const int today = Cal_SchoolDayOfWord(g.system.date);
  g.schedule.codes[today + 1] = 8;
  g.schedule.codes[today + 2] = 8;
  Rec_SetU8(g.system, 0x98, 6);
  // The kind looks at tomorrow's code: 6 becomes 16 on the eve of the camp, stays 16 between its
  // two days and drops to 0 on the last evening.
  const int kinds_expected[3] = {16, 16, 0};
  for (int k : kinds_expected) {
    Cal_AdvanceDay(&g.system);
    EXPECT_EQ(Rec_U8(g.system, 0x98), k);
  }
  // Day mode: a tournament day's code makes the day mode 2.
  g.schedule.codes[today + 4] = 10;
  Cal_AdvanceDay(&g.system);
  EXPECT_EQ(g.system.mode_flags & 3, 2);
}

TEST_F(DayAdvanceTest, AbsenceChanceFromStrengthConditionAndMind) {
  GameState& g = Game_State();
  PlayerRecord& p = g.team[0];
  Rec_SetU16(p, 95, 20);  // 5 % of 400
  Rec_SetU16(p, 84, 0);   // condition 0
  Rec_SetU8(p, 109, 200);
  Rec_SetU8(p, 111, 200);
  // Chance 70 - 50 - 5 - 5 = 10: exhausted on draws 1..9 only.
  int exhausted = 0;
  // Seeding twice alike lets the test see the draw the roll will use for the first player. A 0
  // must also replace an earlier seed's 4.
  for (int seed = 0; seed < 2000; ++seed) {
    Rand_Seed(seed);
    const int first = Rand_Range(1, 100);
    Rand_Seed(seed);
    Cal_RollDailyAbsence(g.team.data(), &g.school);
    EXPECT_EQ(Rec_U8(p, 90), first < 10 ? 4 : 0);
    exhausted += Rec_U8(p, 90) == 4;
  }
  // Nine draws in a hundred give about 180 of 2000.
  EXPECT_GT(exhausted, 100);
  // Hospital and sulking override, sulking last.
  Rec_SetU8(p, 88, 2 << 1);
  Cal_RollDailyAbsence(g.team.data(), &g.school);
  EXPECT_EQ(Rec_U8(p, 90), 2);
  // The hospital value stays set, so 6 shows which one wins.
  Rec_SetU8(p, 86, 0x80);
  Cal_RollDailyAbsence(g.team.data(), &g.school);
  EXPECT_EQ(Rec_U8(p, 90), 6);
}

}  // namespace
