// Program-wide handles of the shell and its error notice.
#pragma once

#include "platform/win_types.h"

// A screen's two windows: its frame and its client window.
struct WindowHolder {
  HWND frame = nullptr;
  HWND client = nullptr;
};

// One holder per screen kind; holder 0 is the main frame's, holder 1 the
// BASE window's.
constexpr int kWindowHolderCount = 64;
extern WindowHolder WindowHolderBlock[kWindowHolderCount];

// The main frame's holder.
inline WindowHolder& MainFrame = WindowHolderBlock[0];

// True when the window exists and is of the named class.
bool Wnd_IsClass(HWND hwnd, const char* class_name);

// Shows the system's text for the error code (the calling thread's last
// error when none is given) in a box captioned "ルーデン２".
void Shell_ShowSystemError(DWORD code);
void Shell_ShowSystemError();

// Removes every pending WM_LBUTTONDOWN of the thread (the screen openers'
// and the shortcut bar's guard against a double click running twice).
void Shell_FlushClicks();
void Shell_FlushClicks2();
