// The clocks that stamp sends and measure the waits of the network mode.
#include <gtest/gtest.h>

#include "net/clock.h"

namespace {

// Fields not passed stay zero, so a call with only a date means midnight; day of week and
// milliseconds are never filled.
SYSTEMTIME At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(mo);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(s);
  return t;
}

TEST(NetClock, SecondsSince2000) {
  EXPECT_EQ(Net_ClockSecondsOf(At(2000, 1, 1, 0, 0, 30)), 30u);
  // 2000 to 2003 hold 366 + 3 * 365 = 1461 days; January and February 2004 add 31 + 29 = 60, and
  // 1521 * 86400 = 131414400.
  EXPECT_EQ(Net_ClockSecondsOf(At(2004, 3, 1)), 131414400u);            // (1461 + 60) days
  EXPECT_EQ(Net_ClockSecondsOf(At(2000, 3, 1)), 60u * 86400u);          // 2000 is a leap year
  EXPECT_EQ(Net_ClockSecondsOf(At(1999, 12, 31, 23, 59, 59)), 86399u);  // no days before 2000
}

TEST(NetClock, DateCodeAndTimeOfDay) {
  // The code packs year, month and day: 0x07EA is 2026, 0x0C is 12 and 0x0D is 13.
  EXPECT_EQ(Net_DateCodeOf(At(2026, 12, 13)), 0x07EA0C0D);
  EXPECT_EQ(Net_SecondsOfDayOf(At(2026, 12, 13, 23, 59, 58)), 86398);
}

TEST(NetClock, LeapYearsAndMonths) {
  EXPECT_FALSE(Net_IsLeapYear(1900));
  EXPECT_TRUE(Net_IsLeapYear(2000));
  EXPECT_TRUE(Net_IsLeapYear(2004));
  EXPECT_FALSE(Net_IsLeapYear(2100));
  EXPECT_EQ(Net_DaysInMonth(2100, 2), 28);
  EXPECT_EQ(Net_DaysInMonth(2000, 2), 29);
  EXPECT_EQ(Net_DaysInMonth(2001, 12), 31);
  EXPECT_EQ(Net_DaysInMonth(2001, 4), 30);
}

}  // namespace
