/*
 * Turns dates into days of the school year and fills the yearly schedule and the table of special
 * days. A day's mark is stored under its day number, its code under that number plus
 * first_day_offset, the weekday of April 1. That offset must therefore be set before the n-th
 * weekday searches or the period writers run. The overloads taking a SystemRecord apply the same
 * work to the schedule in Game_State().
 */
#include "season/calendar/calendar.h"

#include <algorithm>
#include <array>

#include "data/game_state.h"

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// From April.
constexpr int kSchoolMonthDays[12] = {30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28, 31};

// Days of the school year before school month 0..11.
int DaysBeforeSchoolMonth(int school_month) {
  int s = 0;
  for (int m = 0; m < school_month; ++m) s += kSchoolMonthDays[m];
  return s;
}

bool InSchoolYear(int day) { return day >= 0 && day < SCHOOL_YEAR_DAYS; }

// Codes are indexed by cell and marks by day number, so the two writers check different limits; a
// day outside its array is dropped silently.
void PutCode(ScheduleRecord& sched, int day, int code) {
  const int cell = Cal_ScheduleCell(sched, day);
  if (cell >= 0 && cell < SCHEDULE_CELLS) sched.codes[cell] = code;
}

void PutMark(ScheduleRecord& sched, int day, int mark) {
  if (InSchoolYear(day)) sched.marks[day] = mark;
}

// A run of days from `start` with one mark and one code; days past the end
// of the school year are left alone.
void WriteRun(ScheduleRecord& sched, int start, int days, int mark, int code) {
  for (int d = start; d < start + days && d < SCHOOL_YEAR_DAYS; ++d) {
    PutMark(sched, d, mark);
    PutCode(sched, d, code);
  }
}

// One mutable table for the whole program: Cal_FindSpecialDay writes its moved row, so a new start
// has to go through Cal_ResetSpecialDays.
SpecialDayTable g_special_days = {};
bool g_special_days_ready = false;

}  // namespace

// The double modulo brings months outside 0..11 back into range, as % keeps the sign in C++: -1
// becomes 11, December.
int Cal_MonthDays(int month) { return kMonthDays[((month % 12) + 12) % 12]; }

int Cal_SchoolMonth(int month) { return (((month - 3) % 12) + 12) % 12; }

int Cal_DayOfSchoolYearFor(int month, int day) { return DaysBeforeSchoolMonth(Cal_SchoolMonth(month)) + day; }

int Cal_SchoolDayOfWord(DateWord date) {
  return Cal_DayOfSchoolYearFor(static_cast<int>(DateWord_Month(date)), static_cast<int>(DateWord_Day(date)));
}

int Cal_DayOfSchoolYear() { return Cal_SchoolDayOfWord(Game_State().system.date); }

int Cal_WeekOfMonth(const SystemRecord& sys) {
  const int d = static_cast<int>(DateWord_Day(sys.date)) + 1;
  return (d + 6) / 7;
}

int Cal_DayOfNthWeekday(const SystemRecord& sys, int n, int weekday) {
  const int day0 = static_cast<int>(DateWord_Day(sys.date));
  const int today = static_cast<int>(DateWord_Weekday(sys.date));
  // w1 is the weekday of the 1st, counted back from today. If the 10th (day0 = 9) is a Wednesday,
  // w1 is (3 - 2 + 7) % 7 = 1, a Monday; the second Friday is then 4 + 7 = 11, the 12th.
  const int w1 = (today - day0 % 7 + 7) % 7;
  return (weekday - w1 + 7) % 7 + 7 * (n - 1);
}

int Cal_SchoolDayOfNthWeekday(const ScheduleRecord& sched, int month, int n, int weekday) {
  const int s = DaysBeforeSchoolMonth(Cal_SchoolMonth(month - 1));
  // With April 1 on a Wednesday (offset 3), August starts at day 122 and w1 is 125 % 7 = 6. Its
  // first Saturday is thus day 122 and its second Sunday day 122 + 1 + 7 = 130.
  const int w1 = (sched.first_day_offset + s) % 7;
  return s + (weekday - w1 + 7) % 7 + 7 * (n - 1);
}

int Cal_ScheduleCell(const ScheduleRecord& sched, int day) { return sched.first_day_offset + day; }

int Cal_FoldScheduleCode(int code) {
  // The hundreds are tested first, since a practice match code such as 206 must give 6. Code 14
  // itself is a plain code and stays; 24 gives 10.
  if (code >= 100) return code % 100;
  if (code > SCHEDULE_RUN_OFFSET) return code - SCHEDULE_RUN_OFFSET;
  return code;
}

int Cal_TodayScheduleCode(const SystemRecord& sys, const ScheduleRecord& sched, int fold) {
  const int cell = Cal_ScheduleCell(sched, Cal_SchoolDayOfWord(sys.date));
  if (cell < 0 || cell >= SCHEDULE_CELLS) return SCHED_NONE;
  const int code = sched.codes[cell];
  return fold == 1 ? Cal_FoldScheduleCode(code) : code;
}

void Cal_BuildDayMarks(ScheduleRecord& sched) {
  // The n-th weekdays the marks depend on, by (calendar month 1..12, n, weekday).
  auto nth = [&sched](int month, int n, int weekday) { return Cal_SchoolDayOfNthWeekday(sched, month, n, weekday); };
  const std::array<int, 2> extra_holidays = {nth(1, 2, 1), nth(10, 2, 1)};
  const std::array<int, 4> extra_events = {nth(4, 4, 1), nth(6, 1, 1), nth(9, 4, 1), nth(10, 4, 1)};
  const int summer_qualifier = nth(7, 1, 0);
  const int autumn_qualifier = nth(10, 1, 0);
  const int winter_exams = nth(12, 2, 1);
  const int spring_exams = nth(3, 1, 1);

  static constexpr int kVacations[4][2] = {{0, 6}, {111, 152}, {268, 282}, {353, 364}};
  static constexpr int kHolidays[] = {28, 32, 33, 34, 110, 175, 216, 236, 266, 275, 316, 354};
  static constexpr int kEvents[] = {7, 20, 153, 267, 283, 320, 334};
  auto listed = [](const auto& list, int i) { return std::find(std::begin(list), std::end(list), i) != std::end(list); };

  // Later writes win, both within a day and between days. If March 1 is a Monday, day 334 is
  // marked as an event and then as exams. A run is written whole on its first day, so holidays met
  // later replace its marks but not its codes: October's second Monday always falls inside the
  // autumn qualifier and ends up as MARK_HOLIDAY. Days that match no rule keep the mark they had.
  for (int i = 0; i < SCHOOL_YEAR_DAYS; ++i) {
    for (const auto& v : kVacations) {
      if (i >= v[0] && i <= v[1]) PutMark(sched, i, MARK_VACATION);
    }
    if (listed(kHolidays, i) || listed(extra_holidays, i)) PutMark(sched, i, MARK_HOLIDAY);
    if (listed(kEvents, i) || listed(extra_events, i)) PutMark(sched, i, MARK_SCHOOL_EVENT);
    if (i == summer_qualifier) WriteRun(sched, i, 14, MARK_SUMMER_QUALIFIER, SCHED_SUMMER_QUALIFIER);
    if (i == autumn_qualifier) WriteRun(sched, i, 14, MARK_AUTUMN_QUALIFIER, SCHED_AUTUMN_QUALIFIER);
    if (i == winter_exams) WriteRun(sched, i, 6, MARK_EXAMS, SCHED_EXAM);
    if (i == spring_exams) WriteRun(sched, i, 6, MARK_EXAMS, SCHED_EXAM);
  }
}

void Cal_MarkSummerNationalDays(ScheduleRecord& sched) {
  WriteRun(sched, Cal_SchoolDayOfNthWeekday(sched, 8, 1, 6), 20, MARK_SUMMER_NATIONAL, SCHED_SUMMER_NATIONAL);
}

void Cal_MarkTrainingCampDays(ScheduleRecord& sched) {
  // The camp always lies within the 20 days of the summer national period, so if both are written
  // the later call decides those days.
  WriteRun(sched, Cal_SchoolDayOfNthWeekday(sched, 8, 2, 0), 7, MARK_CAMP, SCHED_CAMP);
}

void Cal_MarkAutumnRegionalDays(ScheduleRecord& sched) {
  WriteRun(sched, Cal_SchoolDayOfNthWeekday(sched, 11, 1, 0), 10, MARK_AUTUMN_REGIONAL, SCHED_AUTUMN_REGIONAL);
}

void Cal_MarkSpringInvitationalDays(ScheduleRecord& sched) {
  // The third Thursday of March is day 354 at the latest, so the 11 days end by day 364, the last
  // of the school year.
  WriteRun(sched, Cal_SchoolDayOfNthWeekday(sched, 3, 3, 4), 11, MARK_SPRING_INVITATIONAL,
           SCHED_SPRING_INVITATIONAL);
}

int Cal_AprilFirstWeekday(DateWord date) {
  const int weekday = static_cast<int>(DateWord_Weekday(date));
  // If May 1 (day 30) is a Friday, (5 - 30) % 7 is -4, and adding 7 gives 3: April 1 was a
  // Wednesday.
  return ((weekday - Cal_SchoolDayOfWord(date)) % 7 + 7) % 7;
}

void Cal_RollScheduleYear(ScheduleRecord& sched) {
  std::array<I32, SCHEDULE_CELLS> saved{};
  for (int c = 0; c < SCHEDULE_CELLS; ++c) {
    saved[static_cast<std::size_t>(c)] = sched.codes[c];
    sched.codes[c] = 0;
  }
  // t is the new April 1's cell in the old numbering. With offset 3 it is 368: the codes move back
  // 364 cells and the new offset is 4. Moving by whole weeks keeps each code in its weekday's
  // column.
  const int t = sched.first_day_offset + SCHOOL_YEAR_DAYS;
  const int w = t / 7;
  sched.last_shift = 7 * w;
  sched.first_day_offset = static_cast<I8>(t - 7 * w);
  for (int from = 7 * w, to = 0; from < SCHEDULE_CELLS; ++from, ++to) {
    sched.codes[to] = saved[static_cast<std::size_t>(from)];
  }
  for (int d = 0; d < SCHOOL_YEAR_DAYS; ++d) sched.marks[d] = 0;
  // Comes last because it needs the new offset, and because its qualifier and exam codes must
  // overwrite the plans carried over.
  Cal_BuildDayMarks(sched);
}

SpecialDayTable& Cal_SpecialDays() {
  if (!g_special_days_ready) Cal_ResetSpecialDays();
  return g_special_days;
}

void Cal_ResetSpecialDays() {
  std::copy(std::begin(SPECIAL_DAYS_AT_START), std::end(SPECIAL_DAYS_AT_START), std::begin(g_special_days));
  g_special_days_ready = true;
}

int Cal_DayMarkAt(const ScheduleRecord& sched, int day) { return InSchoolYear(day) ? sched.marks[day] : 0; }

int Cal_DayCodeAt(const ScheduleRecord& sched, int day) {
  if (!InSchoolYear(day)) return 0;
  const int cell = Cal_ScheduleCell(sched, day);
  return cell >= 0 && cell < SCHEDULE_CELLS ? sched.codes[cell] : 0;
}

int Cal_FindSpecialDay(const SystemRecord& sys, const ScheduleRecord& sched) {
  SpecialDayTable& rows = Cal_SpecialDays();
  const int month = static_cast<int>(DateWord_Month(sys.date));
  const int day = static_cast<int>(DateWord_Day(sys.date));
  const int weekday = static_cast<int>(DateWord_Weekday(sys.date));
  const int week = Cal_WeekOfMonth(sys);
  const int school_day = Cal_SchoolDayOfWord(sys.date);
  const bool vacation = InSchoolYear(school_day) && sched.marks[school_day] == MARK_VACATION;

  for (int r = 0; r < SPECIAL_DAY_ROWS; ++r) {
    SpecialDay& row = rows[r];
    if (row.month != month) continue;
    if (row.day == day) {
      // The row is only put off here: the moved row takes the next day's date, and the search ends
      // without looking at the rows after it.
      if (row.shift == 1 && (weekday == 0 || vacation)) {
        rows[SPECIAL_DAY_MOVED_ROW].month = row.month;
        rows[SPECIAL_DAY_MOVED_ROW].day = row.day + 1;
        return -1;
      }
      // Finding the moved row empties it, so a second search on the same day would miss it;
      // Cal_TodaySpecialRow keeps the first answer for that reason. The number returned comes from
      // the code column, not from r.
      if (r == SPECIAL_DAY_MOVED_ROW) {
        row.month = -1;
        row.day = -1;
        return row.code;
      }
      return r;
    }
    if (row.week == week && row.weekday == weekday) return r;
  }
  return -1;
}

int Cal_SchoolDayOfNthWeekday(const SystemRecord& /*sys*/, int month, int n, int weekday) {
  return Cal_SchoolDayOfNthWeekday(Game_State().schedule, month, n, weekday);
}
int Cal_TodayScheduleCode(const SystemRecord& sys, int fold) {
  return Cal_TodayScheduleCode(sys, Game_State().schedule, fold);
}
int Cal_FindSpecialDay(const SystemRecord& sys) { return Cal_FindSpecialDay(sys, Game_State().schedule); }
void Cal_BuildDayMarks(SystemRecord& sys) {
  ScheduleRecord& sched = Game_State().schedule;
  // The offset must be set first, as the n-th weekdays in the marks are counted from it.
  sched.first_day_offset = static_cast<I8>(Cal_AprilFirstWeekday(sys.date));
  Cal_BuildDayMarks(sched);
}
void Cal_MarkSummerNationalDays(SystemRecord& /*sys*/) { Cal_MarkSummerNationalDays(Game_State().schedule); }
void Cal_MarkTrainingCampDays(SystemRecord& /*sys*/) { Cal_MarkTrainingCampDays(Game_State().schedule); }
void Cal_MarkAutumnRegionalDays(SystemRecord& /*sys*/) { Cal_MarkAutumnRegionalDays(Game_State().schedule); }
void Cal_MarkSpringInvitationalDays(SystemRecord& /*sys*/) {
  Cal_MarkSpringInvitationalDays(Game_State().schedule);
}
void Cal_RollScheduleYear(SystemRecord& /*sys*/) { Cal_RollScheduleYear(Game_State().schedule); }
