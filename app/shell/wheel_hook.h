// The mouse wheel for the program's picture scroll bars: a message hook on
// the user-interface thread turns each wheel notch over a vertical "ZRN
// SCBAR WINDOW" (or over a window holding one as a child) into one line-up
// or line-down request (WM_VSCROLL) to the bar's notify window. Both the
// system's WM_MOUSEWHEEL and the roll message of the older wheel support
// ("MSWHEEL_ROLLMSG") are understood. Start-up does not install it.
#pragma once

#include "platform/win_types.h"

struct WheelState {
  HHOOK hook;
  UINT roll_message;          // "MSWHEEL_ROLLMSG"
  UINT support_message;       // "MSH_WHEELSUPPORT_MSG"
  UINT scroll_lines_message;  // "MSH_SCROLL_LINES_MSG"
  BOOL support;
  int scroll_lines;
};
extern WheelState Wheel;

// 0, or -1 when the hook cannot be installed.
int Wheel_Install(DWORD thread_id);
// 0 with the hook removed (or none installed), -1 when removal failed.
int Wheel_Remove();
// Finds the wheel-support window (class "MouseZ", title "Magellan
// MSWHEEL"), registers the three messages and asks the window for the
// support flag and the scroll lines (0 and 3 when it cannot be asked).
HWND Wheel_QueryMsWheel(UINT* roll_message, UINT* support_message, UINT* scroll_lines_message, BOOL* support,
                        int* scroll_lines);
LRESULT CALLBACK Wheel_HookProc(int code, WPARAM wparam, LPARAM lparam);
