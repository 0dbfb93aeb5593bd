/*
 * Turns a local time into a packed date, seconds of the day or a running count of seconds; the
 * wrappers at the end feed in the current local time.
 */
#include "net/clock.h"

#include "platform/win_user.h"

bool Net_IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t Net_DaysInMonth(int year, int month) {
  static constexpr std::int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && Net_IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Year, month and day occupy separate bit ranges, so codes compare in date order: 5 March 2024
// gives 132644864 + 768 + 5 = 132645637.
std::int32_t Net_DateCodeOf(const SYSTEMTIME& t) { return t.wYear * 65536 + t.wMonth * 256 + t.wDay; }

std::int32_t Net_SecondsOfDayOf(const SYSTEMTIME& t) { return t.wHour * 3600 + t.wMinute * 60 + t.wSecond; }

std::uint32_t Net_ClockSecondsOf(const SYSTEMTIME& t) {
  std::uint32_t days = 0;
  // Whole years, whole months, then days already past: 1 March 2000 counts 31 + 29 + 0 = 60 days,
  // so midnight gives 5184000.
  if (t.wYear >= 2000) {
    for (int y = 2000; y < t.wYear; ++y) days += Net_IsLeapYear(y) ? 366u : 365u;
    for (int m = 1; m < t.wMonth; ++m) days += static_cast<std::uint32_t>(Net_DaysInMonth(t.wYear, m));
    days += t.wDay > 0 ? t.wDay - 1u : 0u;
  }
  return days * 86400u + static_cast<std::uint32_t>(Net_SecondsOfDayOf(t));
}

namespace {
SYSTEMTIME Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return t;
}
}  // namespace

std::int32_t Net_DateCode() { return Net_DateCodeOf(Now()); }
std::int32_t Net_SecondsOfDay() { return Net_SecondsOfDayOf(Now()); }
std::uint32_t Net_ClockSeconds() { return Net_ClockSecondsOf(Now()); }
