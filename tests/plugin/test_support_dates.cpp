// Today's date in the plug-ins' support library: the date helpers, today's
// schedule code, today's calendar event from the shared table of fixed
// days through ten school years, and the random range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/support/dates.h"
#include "tests/plugin/support_world.h"

namespace {

using evltest::NewWorld;
using evltest::World;

// Day of the school year (April 1 = 0) of calendar month 0-11, 0-based day.
int SchoolDay(int month, int day) { return Evl_SchoolYearDay(month, day); }

// Sets a date of the school year whose April 1 falls on `april_weekday`.
void SetSchoolDate(World& w, int april_weekday, int month, int day) {
  w.schedule.first_day_offset = static_cast<I8>(april_weekday);
  w.SetDate(month, day, (april_weekday + SchoolDay(month, day)) % 7);
}

TEST(EvlDates, WeekOfMonthAndTheNthWeekdayOfTheMonth) {
  auto w = NewWorld();
  struct Case {
    int day0, week;
  } weeks[] = {{0, 1}, {6, 1}, {7, 2}, {13, 2}, {27, 4}, {28, 5}, {30, 5}};
  for (const Case& c : weeks) {
    w->SetDate(5, c.day0, 0);
    EXPECT_EQ(Evl_WeekOfMonth(w->system), c.week) << c.day0;
  }
  // A month whose 1st is a Monday, and one whose 1st is a Tuesday, seen
  // from a later day of it.
  w->SetDate(5, 10, 4);  // the 11th a Thursday: the 1st a Monday
  EXPECT_EQ(Evl_DayOfNthWeekday(w->system, 1, 1), 0);
  EXPECT_EQ(Evl_DayOfNthWeekday(w->system, 2, 1), 7);
  EXPECT_EQ(Evl_DayOfNthWeekday(w->system, 1, 0), 6);
  w->SetDate(5, 10, 5);  // the 1st a Tuesday
  EXPECT_EQ(Evl_DayOfNthWeekday(w->system, 1, 1), 6);
  EXPECT_EQ(Evl_DayOfNthWeekday(w->system, 4, 2), 21);
}

TEST(EvlDates, DaysOfTheSchoolYearAndOfTheGame) {
  auto w = NewWorld();
  EXPECT_EQ(Evl_SchoolYearDay(3, 0), 0);
  EXPECT_EQ(Evl_SchoolYearDay(0, 0), 275);
  EXPECT_EQ(Evl_SchoolYearDay(2, 30), 364);
  EXPECT_EQ(Evl_SchoolYearDay(12, 0), -1);

  w->schedule.first_day_offset = 0;
  EXPECT_EQ(Evl_SchoolDayOfNthWeekday(w->ctx, 2, 1, 1), 309);  // 1st Monday of February
  EXPECT_EQ(Evl_SchoolDayOfNthWeekday(w->ctx, 4, 1, 0), 0);    // April 1 is the 1st Sunday
  EXPECT_EQ(Evl_SchoolDayOfNthWeekday(w->ctx, 13, 1, 0), -1);

  // The game starts in April on a Sunday.
  System_SetFirstMonth(w->system, 3);
  DateWord d = w->system.date;
  DateWord_SetFirstWeekday(d, 0);
  w->system.date = d;
  EXPECT_EQ(Evl_DaysSinceFirstMonth(w->ctx, 5, 0), 61);
  EXPECT_EQ(Evl_DaysSinceFirstMonth(w->ctx, 0, 4), 279);  // over the turn of the year
  EXPECT_EQ(Evl_DaysSinceFirstMonth(w->ctx, 3, 0), 0);
  EXPECT_EQ(Evl_DayOfYearOfNthWeekday(w->ctx, 5, 1, 1), 64);  // June 1 is a Friday
  EXPECT_EQ(Evl_DayOfYearOfNthWeekday(w->ctx, 5, 1, 5), 61);  // the wanted weekday on the 1st
  EXPECT_EQ(Evl_DayOfYearOfNthWeekday(w->ctx, 5, 2, 6), 69);
  EXPECT_EQ(Evl_DayOfYearOfNthWeekday(w->ctx, 5, 7, 1), -1);
  EXPECT_EQ(Evl_DayOfYearOfNthWeekday(w->ctx, 12, 1, 1), -1);
  System_SetFirstMonth(w->system, 13);  // a damaged first month reaches no month
  EXPECT_EQ(Evl_DaysSinceFirstMonth(w->ctx, 5, 0), -1);
  EXPECT_EQ(Evl_DayOfYearOfNthWeekday(w->ctx, 5, 1, 1), -1);
}

TEST(EvlDates, TodaysCodeReadsTheCellOfTodayAndFoldsIt) {
  auto w = NewWorld();
  SetSchoolDate(*w, 3, 5, 9);  // June 10
  const int cell = 3 + SchoolDay(5, 9);
  struct Case {
    int stored, folded, today;
  } cases[] = {{106, 6, 6}, {120, 20, 20}, {23, 9, 23}, {7, 7, 7}, {206, 6, 6}, {15, 1, 15}, {-3, -3, -3}};
  for (const Case& c : cases) {
    w->schedule.codes[cell] = c.stored;
    EXPECT_EQ(Evl_ScheduleCodeOn(w->ctx, w->system, 1), c.folded) << c.stored;
    EXPECT_EQ(Evl_ScheduleCodeOn(w->ctx, w->system, 0), c.stored);
    Evl_LoadToday(w->ctx);
    EXPECT_EQ(w->ctx.today.code, c.today) << c.stored;
  }
  DateWord d = w->system.date;
  DateWord_SetWeather(d, 2);
  w->system.date = d;
  Evl_LoadToday(w->ctx);
  EXPECT_EQ(w->ctx.today.month, 5);
  EXPECT_EQ(w->ctx.today.day, 9);
  EXPECT_EQ(w->ctx.today.weekday, (3 + SchoolDay(5, 9)) % 7);
  EXPECT_EQ(w->ctx.today.weather, 2);
}

// Saved values out of range read no cell and no row: code 0, event 0.
TEST(EvlDates, ADamagedDateReadsNothingAndGivesNoEvent) {
  struct Case {
    const char* what;
    int month, day, offset;
  } cases[] = {{"month 12", 12, 0, 0},
               {"month 15", 15, 3, 2},
               {"day 31", 11, 31, 0},
               {"offset 7", 11, 23, 7},
               {"offset -1", 0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = NewWorld();
    for (int i = 0; i < SCHEDULE_CELLS; ++i) w->schedule.codes[i] = 5;
    w->schedule.first_day_offset = static_cast<I8>(c.offset);
    w->schedule.carried_event = 6;
    w->SetDate(c.month, c.day, 0);
    Evl_LoadToday(w->ctx);
    EXPECT_EQ(w->ctx.today.code, 0);
    EXPECT_EQ(Evl_ScheduleCodeOn(w->ctx, w->system, 1), 0);
    EXPECT_EQ(Evl_TodaySpecialDay(w->ctx), 0);
    EXPECT_EQ(w->schedule.carried_event, 6);
  }
}

TEST(EvlDates, TodaysEventFromTheTableOfFixedDays) {
  struct Case {
    const char* what;
    int month, day, weekday;
    bool vacation;
    int pending;
    int code, pending_after;
  } cases[] = {
      // June 1 on a Monday: the ball-games day (July 1 is the shifting row).
      {"June 1, Monday", 5, 0, 1, false, 0, 18, 0},
      {"June 8, Monday", 5, 7, 1, false, 0, 0, 0},
      {"April 8, Sunday", 3, 7, 0, false, 0, 0, 1},
      {"April 8, vacation", 3, 7, 2, true, 0, 0, 1},
      {"April 8, Tuesday", 3, 7, 2, false, 0, 1, 0},
      {"December 24, pending 6", 11, 23, 3, false, 6, 6, 6},
      {"December 24", 11, 23, 3, false, 0, 24, 0},
      {"January 1", 0, 0, 4, false, 0, 22, 0},
      {"February 14, 2nd Saturday", 1, 13, 6, false, 0, 31, 0},
      {"February 14, Wednesday", 1, 13, 3, false, 0, 97, 0},
      {"February 14, Friday", 1, 13, 5, false, 0, 23, 0},
      {"a plain day while an event is pending", 8, 10, 2, false, 98, 98, 98},
      {"a month without fixed days ignores the pending event", 4, 10, 2, false, 98, 0, 98},
      {"a matching last row wins over the pending event", 11, 25, 5, false, 6, 0, 6},
      {"a shifting row overwrites the pending event", 0, 7, 0, false, 2, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = NewWorld();
    w->schedule.first_day_offset = 1;
    w->SetDate(c.month, c.day, c.weekday);
    if (c.vacation) w->schedule.marks[SchoolDay(c.month, c.day)] = 2;
    w->schedule.carried_event = static_cast<I8>(c.pending);
    EXPECT_EQ(Evl_TodaySpecialDay(w->ctx), c.code);
    EXPECT_EQ(w->schedule.carried_event, c.pending_after);
  }
}

// Ten school years from one whose April 1 is a Sunday; each year starts one
// weekday on. Each date is looked at with nothing pending.
TEST(EvlDates, TenYearsOfTheReferenceCalendar) {
  auto w = NewWorld();
  // Days (1-based) of `month` on which today's event is `code`, by year.
  auto days_of = [&w](int month, int code) {
    std::vector<std::vector<int>> years;
    constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int year = 0; year < 10; ++year) {
      std::vector<int> days;
      for (int day = 0; day < kMonthDays[month]; ++day) {
        SetSchoolDate(*w, year % 7, month, day);
        w->schedule.carried_event = 0;
        if (Evl_TodaySpecialDay(w->ctx) == code) days.push_back(day + 1);
      }
      years.push_back(days);
    }
    return years;
  };
  using Years = std::vector<std::vector<int>>;
  EXPECT_EQ(days_of(5, 18), (Years{{4}, {3}, {2}, {1}, {7}, {6}, {5}, {4}, {3}, {2}}));
  EXPECT_EQ(days_of(8, 20), (Years{{24}, {23}, {22}, {28}, {27}, {26}, {25}, {24}, {23}, {22}}));
  EXPECT_EQ(days_of(9, 19), (Years{{22}, {28}, {27}, {26}, {25}, {24}, {23}, {22}, {28}, {27}}));
  const Years every_year_24(10, std::vector<int>{24});
  EXPECT_EQ(days_of(11, 24), every_year_24);
  const Years every_year_1(10, std::vector<int>{1});
  EXPECT_EQ(days_of(0, 22), every_year_1);
  // February 14: Valentine's Day, unless it is the 2nd Saturday or the 2nd
  // Wednesday of the month, whose rows come later.
  std::vector<int> valentine;
  for (int year = 0; year < 10; ++year) {
    SetSchoolDate(*w, year % 7, 1, 13);
    w->schedule.carried_event = 0;
    valentine.push_back(Evl_TodaySpecialDay(w->ctx));
  }
  EXPECT_EQ(valentine, (std::vector<int>{23, 23, 31, 23, 23, 23, 97, 23, 23, 31}));

  // The events after the school trip: the first Monday of February + 5.
  std::vector<int> after_trip;
  for (int year = 0; year < 10; ++year) {
    SetSchoolDate(*w, year % 7, 1, 0);
    after_trip.push_back(Evl_DayOfNthWeekday(w->system, 1, 1) + 5 + 1);
  }
  EXPECT_EQ(after_trip, (std::vector<int>{9, 8, 7, 6, 12, 11, 10, 9, 8, 7}));
}

TEST(EvlRand, TheRangeDrawsFromTheContextsOwnSequence) {
  EvlContext a;
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(Evl_RandRange(a, 0, 32767));
  EXPECT_EQ(draws, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  EXPECT_EQ(a.draws, 5u);

  EvlContext b;
  EXPECT_EQ(Evl_RandRange(b, 5, 4), 5);  // an empty range: lo, no draw
  EXPECT_EQ(Evl_RandRange(b, 5, 5), 5);
  EXPECT_EQ(b.draws, 0u);
  EXPECT_EQ(Evl_RandRange(b, 0, 32767), 41);  // independent of a
  EXPECT_EQ(Evl_RandRange(b, 10, 12), 10 + 18467 % 3);
  EXPECT_EQ(Evl_RandRange(b, -2000000000, 2000000000), -2000000000 + 6334);  // a span wider than int
  EXPECT_EQ(Evl_RandRange(a, 0, 32767), 15724);
}

TEST(EvlRand, ClearingThePicksSetsEveryOneToNobody) {
  EvlContext ctx;
  ctx.picks = PickSet{1, 2, 3, 4, 5, 6};
  Evl_ClearPicks(ctx);
  const PickSet& p = ctx.picks;
  EXPECT_EQ(std::vector<int>({p.manager1, p.manager2, p.player1, p.player2, p.schoolmate1, p.schoolmate2}),
            std::vector<int>(6, -1));
}

}  // namespace
