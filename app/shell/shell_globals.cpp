/*
 * Tests a window's class, shows the system's text for an error code and drains queued button
 * presses for the rest of the shell.
 */
#include "app/shell/shell_globals.h"

#include <cstring>

#include "platform/cp932.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

WindowHolder WindowHolderBlock[kWindowHolderCount];

bool Wnd_IsClass(HWND hwnd, const char* class_name) {
  char name[64];
  return hwnd && IsWindow(hwnd) && GetClassNameA(hwnd, name, sizeof name) > 0 && std::strcmp(name, class_name) == 0;
}

void Shell_ShowSystemError(DWORD code) {
  char* text = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  // FormatMessageA leaves text null when it finds no message, and the box is shown all the same. A
  // buffer it did allocate belongs to this function until LocalFree.
  MessageBoxA(nullptr, text ? text : "", Sj("ルーデン２"), MB_OK | MB_ICONINFORMATION);
  if (text) LocalFree(text);
}

void Shell_ShowSystemError() { Shell_ShowSystemError(GetLastError()); }

void Shell_FlushClicks() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
}

void Shell_FlushClicks2() { Shell_FlushClicks(); }
