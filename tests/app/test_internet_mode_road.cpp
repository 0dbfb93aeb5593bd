// The internet mode started in the running program: the NetLoop window's
// 1044(0) brings up the socket window and Windows Sockets and the login its
// user box; Cancel there ends the mode through one 1044(1) with its closing
// message, and the top menu is back with no socket left open.
#include <gtest/gtest.h>

#include "app/shell/screen_holders.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/socket_window.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "tests/app/net_programs.h"
#include "tests/app/running_program.h"

namespace {

class InternetModeRoadTest : public RunningProgramTest {
 protected:
  InternetModeRoadTest() : RunningProgramTest("zrn_internet_") {}
};

int CountBoxes(const char* utf8) {
  int n = 0;
  for (const auto& box : platform::Headless_MessageBoxLog()) n += box.text == Sj(utf8);
  return n;
}

TEST_F(InternetModeRoadTest, TheModeStartsTheSocketWindowAndEndsCleanlyWhenTheUserBoxIsCancelled) {
  const int fds = platform::NetTest_OpenFdCount();
  ASSERT_NE(NetLoopHolder.frame, nullptr);
  platform::Headless_ClearMessageBoxLog();
  bool socket_window = false;
  PumpScript script;
  script.Add(
      "the user box",
      [&] {
        socket_window = socket_window || FindWindowA(NET_SOCKET_CLASS, nullptr) != nullptr;
        HWND box = GetActiveWindow();
        return box != nullptr && GetDlgItem(box, NET_ID_HANDLE) != nullptr;
      },
      [] { PostMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  script.Start();
  PostMessageA(NetLoopHolder.frame, 1044, 0, 0);
  ASSERT_TRUE(RunUntil([] { return CountBoxes("インターネットモードは終了しました") > 0; }, 2000));
  RunTurns(50);
  EXPECT_EQ(FindWindowA(NET_SOCKET_CLASS, nullptr), nullptr);
  EXPECT_EQ(NetCtx.socket_window, nullptr);
  EXPECT_EQ(CountBoxes("インターネットモードは終了しました"), 1);
  EXPECT_TRUE(socket_window);
  EXPECT_TRUE(script.Done());
  EXPECT_NE(Holder(HOLDER_TOPMENU).frame, nullptr);
  EXPECT_EQ(platform::NetTest_OpenSockets(), 0);
  EXPECT_EQ(platform::NetTest_OpenFdCount(), fds);
}

}  // namespace
