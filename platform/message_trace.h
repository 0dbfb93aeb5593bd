// A trace of the messages the window layer delivers to window procedures:
// every SendMessage (and every message the layer sends itself) and every
// DispatchMessage, with the message's name. Tests switch it on and read
// it; setting the environment variable ZRN_TRACE_MESSAGES=1 prints every
// delivery to stderr as well.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct TraceEntry {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
  bool posted;  // delivered by DispatchMessage (else sent)
  int depth;    // nesting of sends at the time of delivery
};

void Trace_Enable(bool on);
bool Trace_Enabled();
void Trace_Clear();
const std::vector<TraceEntry>& Trace_Entries();
// The entries for one window, as message names ("WM_CREATE" ...).
std::vector<std::string> Trace_Names(HWND hwnd);
// "WM_PAINT" for a known message, "WM_USER+5", "WM_APP+1", "0xC064" else.
std::string Msg_Name(UINT msg);
std::string Trace_Format(const TraceEntry& e);

}  // namespace platform
