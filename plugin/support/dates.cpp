/*
 * Turns saved date words and the schedule's weekday of April 1 into day counts, weekdays and event
 * codes. Two day counts coexist: the school year from April 1, summed by DaysOfSchoolMonths, and
 * the game's own year, summed month by month in WalkToMonth. CellOf range-checks month, day and
 * offset before an index into the schedule codes is used. Evl_LoadToday leaves its result in
 * ctx.today, while Evl_TodaySpecialDay may also write the schedule's carried_event.
 */
#include "plugin/support/dates.h"

#include "plugin/special_days.h"

namespace {

// School-year months before calendar month m (April is the first).
constexpr int kSchoolMonthsBefore[12] = {9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8};
// Days of the school-year months, April to March.
constexpr int kSchoolMonthDays[12] = {30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28, 31};
// Days of the calendar months, January to December.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int kLastDay = 30;  // 0-based: the 31st
constexpr int kDayMarkVacation = 2;

// Adds up the first `count` school months: 0 gives 0 for April, and January's 9 gives 275, so
// January 1 is school day 275.
int DaysOfSchoolMonths(int count) {
  int s = 0;
  for (int i = 0; i < count; ++i) s += kSchoolMonthDays[i];
  return s;
}

bool ValidMonth(int month) { return month >= 0 && month < 12; }

// The weekday of April 1, when it is one.
bool FirstDayOffset(const ScheduleRecord& sched, int* offset) {
  const int o = sched.first_day_offset;
  if (o < 0 || o > 6) return false;
  *offset = o;
  return true;
}

// The schedule cell of a month and day, or -1.
int CellOf(const ScheduleRecord& sched, int month, int day) {
  int offset = 0;
  if (!ValidMonth(month) || day < 0 || day > kLastDay || !FirstDayOffset(sched, &offset)) return -1;
  // Adding the weekday of April 1 lines the cells up in weeks: with offset 3, April 1 is cell 3
  // and April 5 is cell 7, so cell % 7 is the weekday.
  const int cell = Evl_SchoolYearDay(month, day) + offset;
  return cell < SCHEDULE_CELLS ? cell : -1;
}

// The walk from the game's first month to `month`: the days of the months
// before it and the weekday of its 1st. False when twelve steps do not
// reach it.
bool WalkToMonth(const SystemRecord& sys, int month, int* days, int* first_weekday) {
  int m = static_cast<int>(System_FirstMonth(sys));
  int w = static_cast<int>(DateWord_FirstWeekday(sys.date));
  if (!ValidMonth(m) || !ValidMonth(month)) return false;
  int sum = 0;
  for (int step = 0; m != month; ++step) {
    if (step == 12) return false;
    sum += kMonthDays[m];
    // Carries the weekday along with the sum. From April with its 1st on weekday 3 to June: 61
    // days, and weekdays 3, 5, then 1.
    w = (w + kMonthDays[m]) % 7;
    m = (m + 1) % 12;
  }
  *days = sum;
  *first_weekday = w;
  return true;
}

}  // namespace

int Evl_WeekOfMonth(const SystemRecord& sys) {
  const int n = static_cast<int>(DateWord_Day(sys.date)) + 1;
  // Rounds n / 7 up: the 14th gives 2 + 0, the 15th gives 2 + 1.
  return n / 7 + (n % 7 != 0 ? 1 : 0);
}

int Evl_DayOfNthWeekday(const SystemRecord& sys, int n, int weekday) {
  const int day = static_cast<int>(DateWord_Day(sys.date));
  const int today = static_cast<int>(DateWord_Weekday(sys.date));
  // Steps back from today to the weekday of the 1st; the + 7 keeps the remainder from going
  // negative. On the 10th (day 9) with weekday 3 this is 1, and the second Sunday becomes 7 + 0 -
  // 1 = 6, below 7, so 13.
  const int w1 = (today + 7 - day % 7) % 7;
  int r = (n - 1) * 7 + weekday - w1;
  if (r < (n - 1) * 7) r += 7;
  return r;
}

int Evl_SchoolYearDay(int month, int day) {
  if (!ValidMonth(month)) return -1;
  return DaysOfSchoolMonths(kSchoolMonthsBefore[month]) + day;
}

int Evl_SchoolDayOfNthWeekday(const EvlContext& ctx, int month, int n, int weekday) {
  if (month < 1 || month > 12 || !ctx.schedule) return -1;
  const int s = DaysOfSchoolMonths(kSchoolMonthsBefore[month - 1]);
  // For May with offset 3, s is 30 and the 1st is weekday 5; the first Monday is then 1 - 5 + 7 =
  // 3, school day 33.
  const int w1 = (s + ctx.schedule->first_day_offset) % 7;
  int r = (n - 1) * 7 + weekday - w1;
  if (r < (n - 1) * 7) r += 7;
  return r + s;
}

int Evl_ScheduleCodeOn(const EvlContext& ctx, const SystemRecord& sys, int fold) {
  if (!ctx.schedule) return 0;
  const int cell =
      CellOf(*ctx.schedule, static_cast<int>(DateWord_Month(sys.date)), static_cast<int>(DateWord_Day(sys.date)));
  if (cell < 0) return 0;
  const int code = ctx.schedule->codes[cell];
  if (fold != 1) return code;
  // Must come before the test for 15: 103 becomes 3 here, and 115 becomes 15 without a second
  // fold.
  if (code >= 100) return code % 100;
  if (code >= 15) return code - 14;
  return code;
}

int Evl_DayOfYearOfNthWeekday(const EvlContext& ctx, int month, int n, int weekday) {
  int sum = 0, w = 0;
  if (n > 6 || !ctx.system || !WalkToMonth(*ctx.system, month, &sum, &w)) return -1;
  // The 1st falls after the wanted weekday: its first one is in the next week.
  const int k = n - 1 + (weekday < w ? 1 : 0);
  return sum + 7 * k + weekday - w;
}

int Evl_DaysSinceFirstMonth(const EvlContext& ctx, int month, int day) {
  int sum = 0, w = 0;
  if (!ctx.system || !WalkToMonth(*ctx.system, month, &sum, &w)) return -1;
  return sum + day;
}

void Evl_LoadToday(EvlContext& ctx) {
  // Reset first, so an early return leaves no values from a previous day.
  ctx.today = TodayInfo{};
  if (!ctx.system) return;
  const DateWord date = ctx.system->date;
  ctx.today.month = static_cast<int>(DateWord_Month(date));
  ctx.today.day = static_cast<int>(DateWord_Day(date));
  ctx.today.weekday = static_cast<int>(DateWord_Weekday(date));
  ctx.today.weather = static_cast<int>(DateWord_Weather(date));
  if (!ctx.schedule) return;
  const int cell = CellOf(*ctx.schedule, ctx.today.month, ctx.today.day);
  // Drops only the hundreds: 103 becomes 3, but 17 stays 17, unlike the fold in
  // Evl_ScheduleCodeOn.
  if (cell >= 0) ctx.today.code = ctx.schedule->codes[cell] % 100;
}

int Evl_TodaySpecialDay(EvlContext& ctx) {
  if (!ctx.system || !ctx.schedule) return 0;
  const SystemRecord& sys = *ctx.system;
  ScheduleRecord& sched = *ctx.schedule;
  const int month = static_cast<int>(DateWord_Month(sys.date));
  const int day = static_cast<int>(DateWord_Day(sys.date));
  const int weekday = static_cast<int>(DateWord_Weekday(sys.date));
  int offset = 0;
  if (!ValidMonth(month) || day > kLastDay || !FirstDayOffset(sched, &offset)) return 0;
  const int week = Evl_WeekOfMonth(sys);
  const int school_day = Evl_SchoolYearDay(month, day);
  // The bound is tested before the mark is read, so the order of the two conditions matters.
  const bool vacation = school_day < SCHOOL_YEAR_DAYS && sched.marks[school_day] == kDayMarkVacation;

  int result = 0;
  for (int r = 0; r < SPECIAL_DAY_MOVED_ROW; ++r) {
    const SpecialDay& row = SPECIAL_DAYS_AT_START[r];
    if (row.month != month) continue;
    if (row.day == day) {
      // Returning here also drops any result an earlier row gave.
      if (row.shift == 1 && (weekday == 0 || vacation)) {
        sched.carried_event = static_cast<I8>(row.code & 0xFF);
        return 0;
      }
      result = row.code;
    } else if (row.week == week && row.weekday == weekday) {
      result = row.code;
    } else if (sched.carried_event != 0) {
      // Reached only for rows of today's month, so a month without rows gives 0 even while a code
      // is pending.
      result = sched.carried_event;
    }
  }
  return result;
}
