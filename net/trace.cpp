/*
 * Picks one sink per line at call time; null text is dropped even with a monitor set.
 */
#include "net/trace.h"

#include "platform/win_kernel.h"

namespace {
NetMonitorAppend g_monitor = nullptr;
}  // namespace

void Net_SetMonitor(NetMonitorAppend append) { g_monitor = append; }

void Net_DebugLog(const char* text) {
  if (text == nullptr) return;
  if (g_monitor != nullptr) {
    g_monitor(text);
    return;
  }
  OutputDebugStringA(text);
}
