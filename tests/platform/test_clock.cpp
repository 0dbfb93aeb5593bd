// The virtual clock of the headless backend and the clock functions.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/win.h"

namespace {

// Checks that time moves only when a test advances it or sleeps, that the Win32 counters are the
// low 32 bits of a 64-bit millisecond count, and that local time is a base date plus the time
// advanced. The clock is shared by the tests, so SetUp resets it and each starts from 0.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Headless_Reset(); }
};

TEST_F(ClockTest, MovesOnlyWhenAdvancedOrSleeping) {
  EXPECT_EQ(timeGetTime(), 0u);
  EXPECT_EQ(GetTickCount(), 0u);
  platform::Headless_AdvanceClock(250);
  EXPECT_EQ(timeGetTime(), 250u);
  Sleep(40);
  EXPECT_EQ(platform::Clock_NowMs(), 290u);
  Sleep(0);
  EXPECT_EQ(GetTickCount(), 290u);
}

TEST_F(ClockTest, CountersWrapAt32Bits) {
  platform::Headless_AdvanceClock(0x100000000ull + 5);
  EXPECT_EQ(timeGetTime(), 5u);
  EXPECT_EQ(platform::Clock_NowMs(), 0x100000005ull);
}

TEST_F(ClockTest, LocalTimeFollowsTheVirtualClock) {
  SYSTEMTIME base{};
  base.wYear = 2023;
  base.wMonth = 12;
  base.wDay = 31;
  base.wHour = 23;
  base.wMinute = 59;
  base.wSecond = 59;
  base.wMilliseconds = 500;
  platform::Headless_SetLocalTimeBase(base);
  SYSTEMTIME t{};
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2023);
  EXPECT_EQ(t.wDayOfWeek, 0);  // a Sunday
  // 23:59:59.500 plus 700 ms is 00:00:00.200 the next day, so the carry runs up to the year.
  platform::Headless_AdvanceClock(700);
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2024);
  EXPECT_EQ(t.wMonth, 1);
  EXPECT_EQ(t.wDay, 1);
  EXPECT_EQ(t.wDayOfWeek, 1);
  EXPECT_EQ(t.wHour, 0);
  EXPECT_EQ(t.wMinute, 0);
  EXPECT_EQ(t.wSecond, 0);
  EXPECT_EQ(t.wMilliseconds, 200);
  // 2024 is a leap year: 59 days after 1 January is 29 February.
  platform::Headless_AdvanceClock(59ull * 86400000);
  GetLocalTime(&t);
  EXPECT_EQ(t.wMonth, 2);
  EXPECT_EQ(t.wDay, 29);
  // 1 January was day 1, a Monday; 59 days are 8 weeks and 3 days, giving Thursday.
  EXPECT_EQ(t.wDayOfWeek, 4);
}

}  // namespace
