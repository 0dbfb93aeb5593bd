// The developer's debug monitor: a plain window with a read-only log of the
// network trace, white on black. Opened with the socket window when the
// environment variable ZRN_NET_MONITOR is 1; nothing else opens it, so in
// normal use the trace goes to the debugger output.
#pragma once

#include "platform/win.h"
#include "platform/win_controls.h"

constexpr char NET_MONITOR_CLASS[] = "DebugMonitorWindow";
constexpr int NET_MONITOR_LOG_ID = 500;
constexpr int NET_MONITOR_MAX_LINES = 1600;

// Flag 1: opens the monitor (true when it is open); flag 0: unregisters its
// class.
bool NetDebug_Create(HINSTANCE instance, HWND owner, int create);
// Destroys the monitor and waits until it is gone; the trace then goes to
// the debugger output again.
void NetDebug_Close();
// Appends one trace text to the log, dropping the oldest lines beyond 1600.
void NetDebug_Append(HWND log, const char* text);
// Applies size, colour, bold, face and offset to the log's selection.
void NetDebug_SetFormat(HWND log, CHARFORMATA* format, COLORREF colour, int points, int offset, const char* face,
                        bool bold);
LRESULT CALLBACK NetDebug_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

HWND NetDebug_Window();
HWND NetDebug_Log();
