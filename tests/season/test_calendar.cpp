#include <gtest/gtest.h>

#include "data/game_state.h"
#include "season/calendar/calendar.h"

namespace {

ScheduleRecord YearFromOffset(int offset) {
  ScheduleRecord s{};
  s.first_day_offset = static_cast<I8>(offset);
  Cal_BuildDayMarks(s);
  return s;
}

SystemRecord On(int month, int day, int weekday) {
  SystemRecord sys{};
  DateWord w = 0;
  DateWord_SetMonth(w, static_cast<unsigned>(month));
  DateWord_SetDay(w, static_cast<unsigned>(day));
  DateWord_SetWeekday(w, static_cast<unsigned>(weekday));
  sys.date = w;
  return sys;
}

TEST(CalendarTest, DaysOfTheSchoolYear) {
  struct Case {
    int month, day, school_day;
  } cases[] = {{3, 0, 0}, {4, 0, 30}, {0, 0, 275}, {1, 27, 333}, {2, 30, 364}, {11, 24, 268}};
  for (const Case& c : cases) EXPECT_EQ(Cal_DayOfSchoolYearFor(c.month, c.day), c.school_day) << c.month << "/" << c.day;

  Game_Reset();
  DateWord w = 0;
  DateWord_SetMonth(w, 6);
  DateWord_SetDay(w, 19);
  Game_State().system.date = w;
  EXPECT_EQ(Cal_DayOfSchoolYear(), 110);  // July 20
}

TEST(CalendarTest, WeeksAndNthWeekdays) {
  EXPECT_EQ(Cal_WeekOfMonth(On(3, 0, 0)), 1);
  EXPECT_EQ(Cal_WeekOfMonth(On(3, 7, 0)), 2);
  EXPECT_EQ(Cal_WeekOfMonth(On(3, 28, 0)), 5);  // the 29th
  // Today Wednesday the 10th (0-based 9): the 1st is a Monday.
  EXPECT_EQ(Cal_DayOfNthWeekday(On(4, 9, 3), 1, 1), 0);
  EXPECT_EQ(Cal_DayOfNthWeekday(On(4, 9, 3), 2, 0), 13);

  const ScheduleRecord s = YearFromOffset(0);
  EXPECT_EQ(Cal_SchoolDayOfNthWeekday(s, 4, 1, 0), 0);
  EXPECT_EQ(Cal_SchoolDayOfNthWeekday(s, 7, 1, 0), 91);
  EXPECT_EQ(Cal_SchoolDayOfNthWeekday(s, 12, 2, 1), 253);
}

// A year whose April 1 is a Sunday: every mark and code the year builds.
TEST(CalendarTest, YearWithAprilFirstOnSunday) {
  const ScheduleRecord s = YearFromOffset(0);
  struct Case {
    int day, code, mark;
  } cases[] = {
      {0, 0, MARK_VACATION},        {6, 0, MARK_VACATION},     {7, 0, MARK_SCHOOL_EVENT},
      {22, 0, MARK_SCHOOL_EVENT},   // 4th Monday of April
      {28, 0, MARK_HOLIDAY},        {29, 0, MARK_SCHOOL_DAY},  {90, 0, MARK_SCHOOL_DAY},
      {91, 10, MARK_SUMMER_QUALIFIER}, {104, 10, MARK_SUMMER_QUALIFIER}, {105, 0, MARK_SCHOOL_DAY},
      {110, 0, MARK_HOLIDAY},       {111, 0, MARK_VACATION},   {153, 0, MARK_SCHOOL_EVENT},
      {188, 0, MARK_SCHOOL_DAY},    {189, 12, MARK_AUTUMN_QUALIFIER},
      {190, 12, MARK_HOLIDAY},      // 2nd Monday of October keeps its holiday
      {202, 12, MARK_AUTUMN_QUALIFIER}, {203, 0, MARK_SCHOOL_DAY},
      {253, 9, MARK_EXAMS},         {258, 9, MARK_EXAMS},      {259, 0, MARK_SCHOOL_DAY},
      {268, 0, MARK_VACATION},      {275, 0, MARK_HOLIDAY},    {337, 9, MARK_EXAMS},
      {342, 9, MARK_EXAMS},         {343, 0, MARK_SCHOOL_DAY}, {354, 0, MARK_HOLIDAY},
      {364, 0, MARK_VACATION},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.codes[c.day], c.code) << "day " << c.day;
    EXPECT_EQ(s.marks[c.day], c.mark) << "day " << c.day;
  }
}

TEST(CalendarTest, PeriodWritersOverwriteTheirRuns) {
  struct Case {
    void (*writer)(ScheduleRecord&);
    int first, days, mark, code;
  } cases[] = {
      {Cal_MarkSummerNationalDays, 125, 20, MARK_SUMMER_NATIONAL, SCHED_SUMMER_NATIONAL},
      {Cal_MarkTrainingCampDays, 133, 7, MARK_CAMP, SCHED_CAMP},
      {Cal_MarkAutumnRegionalDays, 217, 10, MARK_AUTUMN_REGIONAL, SCHED_AUTUMN_REGIONAL},
      {Cal_MarkSpringInvitationalDays, 354, 11, MARK_SPRING_INVITATIONAL, SCHED_SPRING_INVITATIONAL},
  };
  for (const Case& c : cases) {
    ScheduleRecord s = YearFromOffset(0);
    for (int cell = 0; cell < SCHEDULE_CELLS; ++cell) s.codes[cell] = SCHED_PRACTICE_1;
    c.writer(s);
    EXPECT_EQ(s.codes[c.first - 1], SCHED_PRACTICE_1) << c.first;
    for (int d = c.first; d < c.first + c.days; ++d) {
      EXPECT_EQ(s.codes[d], c.code) << d;
      EXPECT_EQ(s.marks[d], c.mark) << d;
    }
    if (c.first + c.days < SCHEDULE_CELLS) {
      EXPECT_EQ(s.codes[c.first + c.days], SCHED_PRACTICE_1) << c.first;
    }
  }
  // With April 1 on a Wednesday the runs start three cells later in the codes.
  ScheduleRecord s = YearFromOffset(3);
  Cal_MarkTrainingCampDays(s);
  const int first = Cal_SchoolDayOfNthWeekday(s, 8, 2, 0);
  EXPECT_EQ(first % 7, (0 - 3 + 7) % 7);
  EXPECT_EQ(s.codes[first + 3], SCHED_CAMP);
  EXPECT_EQ(s.marks[first], MARK_CAMP);
}

TEST(CalendarTest, RollOverKeepsTheNewYearsPlans) {
  struct Case {
    int offset, new_offset, shift;
  } cases[] = {{0, 1, 364}, {6, 0, 371}, {3, 4, 364}};
  for (const Case& c : cases) {
    ScheduleRecord s = YearFromOffset(c.offset);
    for (int cell = 0; cell < SCHEDULE_CELLS; ++cell) s.codes[cell] = 1000 + cell;
    s.marks[100] = 77;
    Cal_RollScheduleYear(s);
    EXPECT_EQ(s.first_day_offset, c.new_offset) << c.offset;
    EXPECT_EQ(s.last_shift, c.shift) << c.offset;
    const int kept = SCHEDULE_CELLS - c.shift;
    for (int cell = 0; cell < kept; ++cell) EXPECT_EQ(s.codes[cell], 1000 + c.shift + cell) << cell;
    const ScheduleRecord fresh = YearFromOffset(c.new_offset);
    for (int d = 0; d < SCHOOL_YEAR_DAYS; ++d) EXPECT_EQ(s.marks[d], fresh.marks[d]) << d;
    // The new year's qualifier cells are written over whatever moved there.
    const int qualifier = Cal_SchoolDayOfNthWeekday(s, 7, 1, 0);
    EXPECT_EQ(s.codes[c.new_offset + qualifier], SCHED_SUMMER_QUALIFIER);
    EXPECT_EQ(s.codes[SCHEDULE_CELLS - 1], 0);
  }
}

TEST(CalendarTest, FoldingAndTodaysCode) {
  struct Case {
    int code, folded;
  } cases[] = {{106, 6}, {120, 20}, {23, 9}, {7, 7}, {14, 14}, {15, 1}, {28, 14}, {0, 0}, {306, 6}};
  for (const Case& c : cases) EXPECT_EQ(Cal_FoldScheduleCode(c.code), c.folded) << c.code;

  ScheduleRecord s{};
  s.first_day_offset = 2;
  s.codes[2 + 30] = 206;  // May 1
  const SystemRecord sys = On(4, 0, 2);
  EXPECT_EQ(Cal_TodayScheduleCode(sys, s, 0), 206);
  EXPECT_EQ(Cal_TodayScheduleCode(sys, s, 1), 6);
}

TEST(CalendarTest, SpecialDays) {
  Cal_ResetSpecialDays();
  const ScheduleRecord s = YearFromOffset(0);  // April 1 a Sunday
  EXPECT_EQ(Cal_FindSpecialDay(On(3, 22, 1), s), 2);   // 4th Monday of April
  EXPECT_EQ(Cal_FindSpecialDay(On(3, 19, 5), s), 1);   // April 20
  EXPECT_EQ(Cal_FindSpecialDay(On(3, 28, 1), s), -1);  // a 5th Monday is no 4th Monday
  EXPECT_EQ(Cal_FindSpecialDay(On(3, 10, 3), s), -1);
  EXPECT_EQ(Cal_FindSpecialDay(On(0, 0, 1), s), 15);   // January 1

  // April 8 on a Sunday moves to April 9.
  EXPECT_EQ(Cal_FindSpecialDay(On(3, 7, 0), s), -1);
  SpecialDay& moved = Cal_SpecialDays()[SPECIAL_DAY_MOVED_ROW];
  EXPECT_EQ(moved.month, 3);
  EXPECT_EQ(moved.day, 8);
  moved.code = 0;  // the morning's special-day run names the moved row
  EXPECT_EQ(Cal_FindSpecialDay(On(3, 8, 1), s), 0);
  EXPECT_EQ(moved.month, -1);
  EXPECT_EQ(moved.day, -1);
  EXPECT_EQ(moved.shift, -1);

  // A shifting row moves on a vacation day too: January 8 lies in the winter
  // vacation; September 1 does not, unless its mark says so.
  EXPECT_EQ(Cal_FindSpecialDay(On(0, 7, 2), s), -1);
  EXPECT_EQ(Cal_SpecialDays()[SPECIAL_DAY_MOVED_ROW].day, 8);
  Cal_ResetSpecialDays();
  EXPECT_EQ(Cal_FindSpecialDay(On(8, 0, 6), s), 8);
  ScheduleRecord v = s;
  v.marks[Cal_DayOfSchoolYearFor(8, 0)] = MARK_VACATION;
  EXPECT_EQ(Cal_FindSpecialDay(On(8, 0, 6), v), -1);
  Cal_ResetSpecialDays();
}

// The weekday of April 1 from any date of its school year.
TEST(CalendarTest, AprilFirstWeekdayFromADate) {
  struct Case {
    int month, day, weekday, april_first;
  } cases[] = {{3, 0, 2, 2}, {3, 6, 1, 2}, {4, 0, 1, 6}, {0, 0, 4, 2}, {2, 30, 3, 3}, {11, 24, 0, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(Cal_AprilFirstWeekday(On(c.month, c.day, c.weekday).date), c.april_first) << c.month << "/" << c.day;
  }
}

// The game-record forms work on the game's own schedule.
TEST(CalendarTest, OnTheGamesSchedule) {
  Game_Reset();
  Cal_ResetSpecialDays();
  GameState& g = Game_State();
  // A new game's date, May 1 on a Monday: April 1 was a Saturday.
  g.system.date = On(4, 0, 1).date;
  Cal_BuildDayMarks(g.system);
  EXPECT_EQ(g.schedule.first_day_offset, 6);
  Cal_MarkTrainingCampDays(g.system);
  const ScheduleRecord expected = [] {
    ScheduleRecord s = YearFromOffset(6);
    Cal_MarkTrainingCampDays(s);
    return s;
  }();
  for (int c = 0; c < SCHEDULE_CELLS; ++c) EXPECT_EQ(g.schedule.codes[c], expected.codes[c]) << c;
  const int camp = Cal_SchoolDayOfNthWeekday(g.system, 8, 2, 0);
  EXPECT_EQ(camp, Cal_SchoolDayOfNthWeekday(expected, 8, 2, 0));
  g.system.date = On(7, camp - Cal_DayOfSchoolYearFor(7, 0), 0).date;
  EXPECT_EQ(Cal_TodayScheduleCode(g.system, 1), SCHED_CAMP);
  EXPECT_EQ(Cal_FindSpecialDay(g.system), 7);  // 2nd Sunday of August
  Cal_RollScheduleYear(g.system);
  EXPECT_EQ(g.schedule.first_day_offset, 0);
}

}  // namespace
