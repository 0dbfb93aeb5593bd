// Trace lines reach the debugger output, or the monitor while one is open,
// byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "net/trace.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"

namespace {

// Globals, because the sink and monitor lambdas capture nothing and can only reach static storage.
std::string g_debug;
std::string g_monitor;

class NetTrace : public testing::Test {
 protected:
  void SetUp() override {
    g_debug.clear();
    g_monitor.clear();
    Debug_SetOutputSink([](const char* text) { g_debug += text; });
  }
  void TearDown() override {
    // Both hooks are taken off, so lines logged by later tests do not end up in these strings.
    Net_SetMonitor(nullptr);
    Debug_SetOutputSink(nullptr);
  }
};

TEST_F(NetTrace, LinesReachTheDebuggerOutputUnchanged) {
  const std::string line = cp932::FromUtf8("アドレス(0a000007)ポート(9122)に接続\n");
  Net_DebugLog(line.c_str());
  Net_DebugLog("//no line end");
  Net_DebugLog("[next]");
  // The pieces are joined exactly as sent: no line end, space or prefix is added between the
  // second and third call.
  EXPECT_EQ(g_debug, line + "//no line end[next]");
}

TEST_F(NetTrace, AnOpenMonitorTakesTheLines) {
  Net_SetMonitor([](const char* text) { g_monitor += text; });
  Net_DebugLog("FD_CLOSE\n");
  EXPECT_EQ(g_monitor, "FD_CLOSE\n");
  // An open monitor replaces the debugger output; the line is not sent to both.
  EXPECT_EQ(g_debug, "");
  Net_SetMonitor(nullptr);
  Net_DebugLog("FD_READ Disable\n");
  EXPECT_EQ(g_debug, "FD_READ Disable\n");
}

}  // namespace
