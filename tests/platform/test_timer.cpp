// Window and thread timers on the virtual clock.
#include "window_test_util.h"

namespace {

using wtest::On;

// Checks when window and thread timers fire. Time moves only as a test advances it, so tick times
// compare exactly. Headless_Step advances the clock and dispatches what falls due, while after
// Headless_AdvanceClock the messages wait for Run() or PeekMessageA. Window timers are seen as
// WM_TIMER messages, thread timers through TimerCallback, which appends to ProcCalls().
class TimerTest : public wtest::LayerTest {};

TEST_F(TimerTest, ReplacingATimerChangesItsPeriod) {
  HWND w = Top();
  Run();
  // An auto-repeat button: the first tick after 500 ms, then every 10 ms.
  std::vector<DWORD> ticks;
  On(w, WM_TIMER, [&](HWND h, WPARAM id, LPARAM, LRESULT* r) {
    ticks.push_back(GetTickCount());
    // Setting the same id again replaces the timer, and the new period counts from now: 500 is
    // followed by 510.
    if (ticks.size() == 1) SetTimer(h, id, 10, nullptr);
    *r = 0;
    return true;
  });
  ASSERT_EQ(SetTimer(w, 1, 500, nullptr), 1u);
  platform::Headless_Step(499);
  EXPECT_TRUE(ticks.empty());
  platform::Headless_Step(1);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0], 500u);
  platform::Headless_Step(45);
  // The step ends at 545, so 540 is the last tick reached.
  EXPECT_EQ(ticks, (std::vector<DWORD>{500, 510, 520, 530, 540}));
  EXPECT_TRUE(KillTimer(w, 1));
  platform::Headless_Step(100);
  EXPECT_EQ(ticks.size(), 5u);
  EXPECT_FALSE(KillTimer(w, 1));
}

TEST_F(TimerTest, MissedPeriodsYieldOneMessage) {
  HWND w = Top();
  Run();
  SetTimer(w, 2, 10, nullptr);
  // Five whole periods pass here, yet a single message comes out.
  platform::Headless_AdvanceClock(55);
  Clear();
  Run();
  EXPECT_EQ(wtest::Count(w, WM_TIMER), 1);
  // Due again one period after it was taken.
  platform::Headless_Step(9);
  EXPECT_EQ(wtest::Count(w, WM_TIMER), 1);
  platform::Headless_Step(1);
  EXPECT_EQ(wtest::Count(w, WM_TIMER), 2);
}

TEST_F(TimerTest, PeriodsBelowTheMinimumAreRaised) {
  HWND w = Top();
  Run();
  // A period of 0 behaves as 10 ms: silent after 9, due at 10.
  SetTimer(w, 3, 0, nullptr);
  Clear();
  platform::Headless_Step(9);
  EXPECT_EQ(wtest::Count(w, WM_TIMER), 0);
  platform::Headless_Step(1);
  EXPECT_EQ(wtest::Count(w, WM_TIMER), 1);
}

TEST_F(TimerTest, DestroyingTheWindowKillsItsTimers) {
  HWND w = Top();
  Run();
  SetTimer(w, 1, 10, nullptr);
  DestroyWindow(w);
  EXPECT_FALSE(KillTimer(w, 1));
  EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
  MSG m;
  platform::Headless_AdvanceClock(20);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

std::vector<std::pair<UINT_PTR, DWORD>>& ProcCalls() {
  static std::vector<std::pair<UINT_PTR, DWORD>> calls;
  return calls;
}

void CALLBACK TimerCallback(HWND, UINT msg, UINT_PTR id, DWORD time) {
  if (msg == WM_TIMER) ProcCalls().emplace_back(id, time);
}

TEST_F(TimerTest, ThreadTimersCallTheirProcedure) {
  // The list is static and outlives a test, so it starts by being emptied.
  ProcCalls().clear();
  const UINT_PTR a = SetTimer(nullptr, 0, 20, TimerCallback);
  const UINT_PTR b = SetTimer(nullptr, 0, 30, TimerCallback);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  platform::Headless_Step(60);
  EXPECT_EQ(ProcCalls(), (std::vector<std::pair<UINT_PTR, DWORD>>{{a, 20}, {b, 30}, {a, 40}, {a, 60}, {b, 60}}));
  // Giving the id back replaces the timer.
  EXPECT_EQ(SetTimer(nullptr, a, 100, TimerCallback), a);
  EXPECT_TRUE(KillTimer(nullptr, b));
  ProcCalls().clear();
  platform::Headless_Step(100);
  // Replaced at 60 with a period of 100, the timer is next due at 160.
  EXPECT_EQ(ProcCalls(), (std::vector<std::pair<UINT_PTR, DWORD>>{{a, 160}}));
  // A forged WM_TIMER naming a procedure that is no timer's is not called.
  MSG fake{nullptr, WM_TIMER, 999, reinterpret_cast<LPARAM>(TimerCallback), 0, {0, 0}};
  DispatchMessageA(&fake);
  EXPECT_EQ(ProcCalls().size(), 1u);
}

}  // namespace
