// The network mode when Windows Sockets will not start: the socket window
// says so in a box, asks for no login, opens no socket and goes again, and
// its owner hears once that the mode ended. The next start runs normally.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/context.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/win_user.h"

namespace {

constexpr UINT kModeMessage = 1044;  // the NetLoop window's start and end of the mode

std::vector<LPARAM>& ModeEnds() {
  static std::vector<LPARAM> ends;
  return ends;
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kModeMessage) ModeEnds().push_back(lparam);
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class WinsockStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    platform::NetTest_Reset();
    platform::NetTest_SetLoopbackOnly(true);
    Net_ResetSocketLayer();
    Net_ResetState();
    ModeEnds().clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "WINSOCK START OWNER";
    ASSERT_NE(RegisterClassA(&wc), 0);
    owner_ = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    NetCtx.owner = owner_;
  }
  void TearDown() override {
    if (NetCtx.socket_window != nullptr) DestroyWindow(NetCtx.socket_window);
    Net_CreateSocketWindow(0);
    if (owner_ != nullptr) DestroyWindow(owner_);
    UnregisterClassA("WINSOCK START OWNER", nullptr);
    Net_ResetSocketLayer();
    platform::NetTest_Reset();
    platform::Headless_Reset();
    Net_ResetState();
  }
  HWND owner_ = nullptr;
};

TEST_F(WinsockStartTest, AFailedStartShowsItsBoxAndEndsTheModeOnce) {
  platform::NetTest_FailNext(platform::NetCall::Startup, WSASYSNOTREADY);
  ASSERT_EQ(Net_CreateSocketWindow(1), 1);
  HWND window = NetCtx.socket_window;
  ASSERT_NE(window, nullptr);
  // No login is asked for: the window's only queued request is its end.
  MSG login;
  EXPECT_FALSE(PeekMessageA(&login, window, NET_MSG_LOGIN, NET_MSG_LOGIN, PM_NOREMOVE));
  platform::Headless_RunUntilIdle();

  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Sj("ネットワークを初期化できませんでした"));
  EXPECT_EQ(boxes[0].caption, Sj("通信不可"));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(NetCtx.socket_window, nullptr);
  ASSERT_EQ(ModeEnds().size(), 1u);
  EXPECT_EQ(ModeEnds()[0], 1) << "internet mode ended";
  // Nothing of the socket layer was left started or open.
  EXPECT_EQ(platform::NetTest_OpenSockets(), 0);
  EXPECT_EQ(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);

  // The next start of the mode finds the sockets working and logs in.
  platform::Headless_ClearMessageBoxLog();
  ASSERT_EQ(Net_CreateSocketWindow(0), 1);
  ASSERT_EQ(Net_CreateSocketWindow(1), 1);
  ASSERT_NE(NetCtx.socket_window, nullptr);
  EXPECT_TRUE(PeekMessageA(&login, NetCtx.socket_window, NET_MSG_LOGIN, NET_MSG_LOGIN, PM_REMOVE));
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  EXPECT_NE(s, INVALID_SOCKET);
  if (s != INVALID_SOCKET) closesocket(s);
}

// The record-exchange mode ends with its own word to the owner.
TEST_F(WinsockStartTest, AFailedStartOfTheRecordExchangeEndsThatMode) {
  NetCtx.record_exchange = 1;
  platform::NetTest_FailNext(platform::NetCall::Startup, WSAVERNOTSUPPORTED);
  ASSERT_EQ(Net_CreateSocketWindow(1), 1);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(NetCtx.socket_window, nullptr);
  ASSERT_EQ(ModeEnds().size(), 1u);
  EXPECT_EQ(ModeEnds()[0], 3);
}

}  // namespace
