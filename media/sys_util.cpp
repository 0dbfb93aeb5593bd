#include "media/sys_util.h"

#include <cstdarg>
#include <cstdio>

#include "platform/win_kernel.h"
#include "platform/win_user.h"

HWND InfoWindow = nullptr;
char BoxText[256];

int Dbg_Box(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(BoxText, sizeof BoxText, format, args);
  va_end(args);
  return MessageBoxA(InfoWindow, BoxText, "Box", MB_OK);
}

int Fs_CreateDirectory(const char* path) { return CreateDirectoryA(path, nullptr) ? 0 : -1; }

int Msg_Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_QUIT) return -1;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
