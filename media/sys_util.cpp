#include "media/sys_util.h"

#include <cstdarg>
#include <cstdio>

#include "media/util.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

HWND InfoWindow = nullptr;
char BoxText[256];
char FormatText[256];

namespace {

// Bounded formatting: a text longer than the buffer is cut at the last
// whole character that fits.
void FormatInto(char* buffer, std::size_t size, const char* format, va_list args) {
  const int n = std::vsnprintf(buffer, size, format, args);
  if (n < 0) {
    buffer[0] = 0;
  } else if (static_cast<std::size_t>(n) >= size) {
    Str_CutAtCharacter(buffer, size - 1);
  }
}

void FormatIntoV(char* buffer, std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatInto(buffer, size, format, args);
  va_end(args);
}

}  // namespace

int Dbg_Box(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatInto(BoxText, sizeof BoxText, format, args);
  va_end(args);
  return MessageBoxA(InfoWindow, BoxText, "Box", MB_OK);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
const char* Str_Format4(const char* format, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  FormatIntoV(FormatText, sizeof FormatText, format, a, b, c, d);
  return FormatText;
}

const char* Str_Format4F(const char* format, float a, float b, float c, float d) {
  FormatIntoV(FormatText, sizeof FormatText, format, static_cast<double>(a), static_cast<double>(b),
              static_cast<double>(c), static_cast<double>(d));
  return FormatText;
}
#pragma GCC diagnostic pop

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
