/*
 * Checks that multimedia timers set with timeSetEvent are run by the message pump, on its own
 * thread, against a virtual clock that the tests move by hand. A test sets a timer, then PumpAfter
 * advances the clock and polls the hooks, which is when due callbacks run. Callbacks are plain
 * function pointers, so they leave their results in globals, which the tests read afterwards along
 * with the pump's next deadline. SetUp must reset the shared call record and note the current
 * thread before any timer is set.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/pump_hooks.h"
#include "platform/win_kernel.h"

namespace {

struct Call {
  UINT id;
  DWORD_PTR user;
  // Virtual time at which the callback ran; for a late call this is after the time it was due.
  std::uint64_t at;
};

std::vector<Call> g_calls;
std::thread::id g_ui_thread;
bool g_on_other_thread = false;

void Record(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  // Stays set for the rest of the test, so a single call from a wrong thread still shows at the
  // end.
  if (std::this_thread::get_id() != g_ui_thread) g_on_other_thread = true;
  g_calls.push_back({id, user, platform::Clock_NowMs()});
}

class MmTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    g_calls.clear();
    g_ui_thread = std::this_thread::get_id();
    g_on_other_thread = false;
  }
  // The message pump's turn at the current time, after the clock moved.
  static void PumpAfter(std::uint64_t ms) {
    // The clock moves in one jump and is polled once after it, so a jump over several periods
    // gives the timers one turn, not several.
    platform::Headless_AdvanceClock(ms);
    platform::Pump_PollHooks(platform::Clock_NowMs());
  }
};

TEST_F(MmTimerTest, OneShotRunsOnceFromThePump) {
  const MMRESULT id = timeSetEvent(50, 1, &Record, 7, TIME_ONESHOT | TIME_CALLBACK_FUNCTION);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(platform::Pump_NextDeadline(), 50u);
  // One millisecond short of the deadline nothing runs; the next step reaches exactly 50, which
  // counts as due.
  PumpAfter(49);
  EXPECT_TRUE(g_calls.empty());
  PumpAfter(1);
  PumpAfter(100);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].id, id);
  EXPECT_EQ(g_calls[0].user, 7u);
  EXPECT_EQ(g_calls[0].at, 50u);
  EXPECT_FALSE(g_on_other_thread);
  EXPECT_EQ(platform::Pump_NextDeadline(), platform::kNoDeadline);
  // A one-shot that has run gives up its id, so killing it is refused.
  EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
}

TEST_F(MmTimerTest, PeriodicKeepsItsRhythmWithoutMakingUpMissedTicks) {
  const MMRESULT id = timeSetEvent(20, 0, &Record, 1, TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  PumpAfter(20);
  PumpAfter(20);
  // The jump from 40 to 100 passes the ticks due at 60 and 80, yet only one call is made, and the
  // next is due at 120.
  PumpAfter(60);  // late: at 100 instead of 60
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[2].at, 100u);
  EXPECT_EQ(platform::Pump_NextDeadline(), 120u);
  EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(TIMERR_NOERROR));
  PumpAfter(100);
  EXPECT_EQ(g_calls.size(), 3u);
  EXPECT_FALSE(g_on_other_thread);
}

MMRESULT g_self = 0;
int g_ticks = 0;
void StopsItselfAndStartsAnother(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
  // The third tick, at 30, kills the timer from inside its own callback and sets a one-shot due at
  // 35. The next poll is at 40, so that is the time Record notes.
  if (++g_ticks == 3) {
    EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_NE(timeSetEvent(5, 0, &Record, 99, TIME_ONESHOT), 0u);
  }
}

TEST_F(MmTimerTest, CallbacksMaySetAndKillTimers) {
  g_ticks = 0;
  g_self = timeSetEvent(10, 0, &StopsItselfAndStartsAnother, 0, TIME_PERIODIC);
  ASSERT_NE(g_self, 0u);
  for (int i = 0; i < 6; ++i) PumpAfter(10);
  EXPECT_EQ(g_ticks, 3);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].user, 99u);
  EXPECT_EQ(g_calls[0].at, 40u);
}

TEST_F(MmTimerTest, RefusedRequestsAndCapabilities) {
  constexpr UINT kEventSet = 0x0010;
  EXPECT_EQ(timeSetEvent(0, 0, &Record, 0, TIME_ONESHOT), 0u);
  // One past the longest delay accepted, the same limit that timeGetDevCaps reports as wPeriodMax.
  EXPECT_EQ(timeSetEvent(1000001, 0, &Record, 0, TIME_ONESHOT), 0u);
  EXPECT_EQ(timeSetEvent(10, 0, nullptr, 0, TIME_ONESHOT), 0u);
  EXPECT_EQ(timeSetEvent(10, 0, &Record, 0, kEventSet), 0u);
  EXPECT_EQ(timeKillEvent(0), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));

  TIMECAPS caps{};
  ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(caps.wPeriodMin, 1u);
  EXPECT_EQ(caps.wPeriodMax, 1000000u);
  EXPECT_EQ(timeGetDevCaps(nullptr, sizeof caps), static_cast<MMRESULT>(TIMERR_NOCANDO));
  EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timeBeginPeriod(0), static_cast<MMRESULT>(TIMERR_NOCANDO));
}

}  // namespace
