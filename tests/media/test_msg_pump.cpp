// Msg_Pump: what modal waits use to keep windows alive and notice a quit.
#include <gtest/gtest.h>

#include <vector>

#include "media/sys_util.h"
#include "platform/headless.h"
#include "platform/win_user.h"

namespace {

// A window procedure has no access to the fixture, so the messages are kept in one static list
// that SetUp empties.
std::vector<UINT>& Seen() {
  static std::vector<UINT> seen;
  return seen;
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // The filter drops the system's own messages, leaving the ones the test posts.
  if (msg >= WM_USER) Seen().push_back(msg);
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class MsgPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Seen().clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "PUMP TEST";
    ASSERT_NE(RegisterClassA(&wc), 0);
    hwnd_ = CreateWindowExA(0, "PUMP TEST", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
  }
  void TearDown() override { platform::Headless_Reset(); }
  HWND hwnd_ = nullptr;
};

TEST_F(MsgPumpTest, AnEmptyQueueReturnsAtOnce) {
  // Clears whatever creating the window queued, so that the pump really meets an empty queue.
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Msg_Pump(), 0);
}

TEST_F(MsgPumpTest, AQuitBehindTwoMessagesStopsThePumpAndStaysQueued) {
  platform::Headless_RunUntilIdle();
  PostMessageA(hwnd_, WM_USER + 1, 0, 0);
  PostMessageA(hwnd_, WM_USER + 2, 0, 0);
  PostQuitMessage(7);

  // The messages ahead of the quit are dispatched, then -1 reports it. The quit must stay pending
  // so that the outer loop also sees it.
  EXPECT_EQ(Msg_Pump(), -1);
  EXPECT_EQ(Seen(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  int code = 0;
  ASSERT_TRUE(platform::Headless_QuitPending(&code));
  EXPECT_EQ(code, 7);
  // Asked again, it still refuses to go past the quit.
  EXPECT_EQ(Msg_Pump(), -1);
  EXPECT_EQ(Seen().size(), 2u);
}

}  // namespace
