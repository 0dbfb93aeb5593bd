// SIGINT and SIGTERM are only noted by their handlers; the message pump
// calls the program's stop handler the next time it looks for messages, in
// the main loop and inside a modal box alike, and a blocked wait wakes.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/pump_hooks.h"
#include "platform/stop_signals.h"
#include "window_test_util.h"

namespace {

std::vector<int> g_calls;
bool g_box_open_at_call = false;

void Noted(int number) {
  g_calls.push_back(number);
  g_box_open_at_call = FindWindowA("ZRN MESSAGE BOX", nullptr) != nullptr;
}

void NotedAndQuit(int number) {
  Noted(number);
  PostQuitMessage(0);
}

class StopSignalsTest : public wtest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    g_calls.clear();
    g_box_open_at_call = false;
  }
  void TearDown() override {
    platform::StopSignals_Remove();
    LayerTest::TearDown();
  }
};

TEST_F(StopSignalsTest, TheHandlerRunsOnceFromTheNextLookForMessagesNotInsideTheSignal) {
  for (const int number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(number);
    g_calls.clear();
    ASSERT_TRUE(platform::StopSignals_Install(&Noted));
    ASSERT_EQ(raise(number), 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(platform::StopSignals_Pending(), number);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(g_calls, std::vector<int>{number});
    EXPECT_EQ(platform::StopSignals_Pending(), 0);
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(g_calls.size(), 1u);
    // Once handled, a second signal would have its default effect.
    struct sigaction now{};
    ASSERT_EQ(sigaction(number, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    platform::StopSignals_Remove();
  }
}

TEST_F(StopSignalsTest, AWaitingGetMessageDoesNotStallAndTheHandlersQuitEndsIt) {
  ASSERT_TRUE(platform::StopSignals_Install(&NotedAndQuit));
  ASSERT_EQ(raise(SIGINT), 0);
  // With nothing queued and no deadline the headless GetMessage would
  // report a stall; the noted signal is work to do.
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(g_calls, std::vector<int>{SIGINT});
}

TEST_F(StopSignalsTest, AModalBoxsLoopCallsTheHandlerWhileTheBoxIsOpen) {
  platform::Headless_SetMessageBoxesDrawn(true);
  ASSERT_TRUE(platform::StopSignals_Install(&NotedAndQuit));
  HWND owner = Top();
  // The signal arrives once the box waits for an answer.
  wtest::On(owner, WM_ENTERIDLE, [](HWND, WPARAM, LPARAM, LRESULT* r) {
    if (g_calls.empty()) raise(SIGTERM);
    *r = 0;
    return true;
  });
  MessageBoxA(owner, "question", "caption", MB_OKCANCEL);
  EXPECT_EQ(g_calls, std::vector<int>{SIGTERM});
  EXPECT_TRUE(g_box_open_at_call);
}

TEST_F(StopSignalsTest, ABlockedWaitWakesWhenTheSignalArrivesOnAnotherThread) {
  ASSERT_TRUE(platform::StopSignals_Install(&Noted));
  platform::PumpWaitSet set;
  platform::Pump_CollectWaits(&set);
  ASSERT_FALSE(set.fds.empty());
  // The handler runs on the thread that raises it; only the pipe can wake
  // this thread's wait.
  std::thread other([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    raise(SIGTERM);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(platform::Pump_WaitFds(set, 10'000'000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  other.join();
  EXPECT_EQ(platform::Pump_NextDeadline(), 0u);
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(g_calls, std::vector<int>{SIGTERM});
}

TEST_F(StopSignalsTest, RemovedTheSignalsHaveTheirDefaultEffectAgain) {
  ASSERT_TRUE(platform::StopSignals_Install(&Noted));
  platform::StopSignals_Remove();
  for (const int number : {SIGTERM, SIGINT}) {
    struct sigaction now{};
    ASSERT_EQ(sigaction(number, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
  platform::PumpWaitSet set;
  platform::Pump_CollectWaits(&set);
  EXPECT_TRUE(set.fds.empty());
}

}  // namespace
