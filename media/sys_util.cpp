/*
 * Wraps Windows calls for messages, windows, keys, drawing and files, mostly one call each with a
 * check or a simpler result. Formatted text goes through one bounded routine into two global
 * buffers, so each result lasts only until the next call that uses the same buffer. The message
 * pumps differ in how they treat WM_QUIT: two leave it queued for an outer loop, while the
 * single-message one removes it and leaves the caller to act on it. The Info functions share one
 * window handle and accept that it may be null.
 */
#include "media/sys_util.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "media/util.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

HWND InfoWindow = nullptr;
// Shared by Dbg_Box and the Info drawing functions, each of which overwrites it.
char BoxText[256];
// Both format functions return this same address, so a second call changes the text behind the
// first result.
char FormatText[256];

namespace {

// Bounded formatting: a text longer than the buffer is cut at the last
// whole character that fits.
void FormatInto(char* buffer, std::size_t size, const char* format, va_list args) {
  // vsnprintf returns the length the full text needs, not what it wrote. For 256 bytes, 255 still
  // fits with the terminator, while 300 means the text was cut at 255 bytes and may end in half a
  // double-byte character, which the cut then trims.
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

// Doesn't return until the user answers; the box runs its own message loop meanwhile, so window
// procedures can be entered during the call.
int Dbg_Box(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatInto(BoxText, sizeof BoxText, format, args);
  va_end(args);
  return MessageBoxA(InfoWindow, BoxText, "Box", MB_OK);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// A format may use fewer than four values; the rest are ignored.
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

// A folder that already exists also gives -1, and missing parent folders aren't created.
int Fs_CreateDirectory(const char* path) { return CreateDirectoryA(path, nullptr) ? 0 : -1; }

int Msg_Pump() {
  MSG msg;
  // Looks without removing, so that WM_QUIT can be recognised while still queued. Handlers must
  // validate what they paint, or WM_PAINT keeps coming back and the loop doesn't end.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_QUIT) return -1;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

// ---- The window toolkit

LONG_PTR Wnd_GetRecord(HWND window) { return IsWindow(window) ? GetWindowLongPtrA(window, GWLP_USERDATA) : 0; }

void Wnd_RedrawIfVisible(HWND window, const RECT* rect, BOOL erase) {
  if (!IsWindow(window) || !IsWindowVisible(window)) return;
  InvalidateRect(window, rect, erase);
  // Sends WM_PAINT directly instead of leaving it to the queue, so painting is done on return.
  UpdateWindow(window);
}

int Msg_PumpOne(MSG* out) {
  MSG local;
  MSG* msg = out ? out : &local;
  if (!PeekMessageA(msg, nullptr, 0, 0, PM_REMOVE)) return 0;
  // The message is already out of the queue here, so an outer loop won't see this WM_QUIT unless
  // the caller posts it again.
  if (msg->message == WM_QUIT) return -1;
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return 1;
}

int Msg_PumpOnce() {
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) return 0;
  if (msg.message == WM_QUIT) return -1;
  if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

// With 0 for both bounds Windows applies no filter, and all waiting messages are dropped.
void Msg_DiscardRange(UINT first, UINT last) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, first, last, PM_REMOVE)) {
  }
}

// Messages that an earlier peek has seen and left queued don't end the wait; only new ones do.
void Msg_Wait() { WaitMessage(); }

void Wnd_BringToTop(HWND window) {
  if (IsWindow(window)) BringWindowToTop(window);
}

// Tests only for null, where Wnd_BringToTop also asks whether the window still exists.
void Wnd_Raise(HWND window) {
  if (window) BringWindowToTop(window);
}

void Wnd_Focus(HWND window) {
  if (window) SetFocus(window);
}

int Wnd_CursorInWindow(HWND window, POINT* point, RECT* rect) {
  POINT p{};
  RECT r{};
  GetCursorPos(&p);
  GetWindowRect(window, &r);
  if (point) *point = p;
  if (rect) *rect = r;
  // The right and bottom edges count as outside: with left 100 and right 300, x 299 is inside and
  // 300 isn't.
  return PtInRect(&r, p) ? 1 : 0;
}

void Wnd_GetCursorClient(HWND window, POINT* point) {
  GetCursorPos(point);
  ScreenToClient(window, point);
}

void Wnd_GetRectIn(HWND window, HWND other, RECT* rect) {
  GetWindowRect(window, rect);
  // Treats the RECT as two points, top-left and bottom-right; the null source window stands for
  // the screen.
  MapWindowPoints(nullptr, other, reinterpret_cast<POINT*>(rect), 2);
}

void Wnd_GetSize(HWND window, RECT* rect) {
  GetWindowRect(window, rect);
  // Left and top keep their screen position: left 100 and right 740 become left 100 and right 640.
  rect->right -= rect->left;
  rect->bottom -= rect->top;
}

BOOL Wnd_ScreenToClient(HWND window, POINT* point) { return ScreenToClient(window, point); }
BOOL Wnd_ClientToScreen(HWND window, POINT* point) { return ClientToScreen(window, point); }
LONG_PTR Wnd_GetUserData(HWND window) { return GetWindowLongPtrA(window, GWLP_USERDATA); }
LRESULT Wnd_DefProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window, message, wparam, lparam);
}

void Wnd_Destroy(HWND window) {
  if (window) DestroyWindow(window);
}

// Unlike EnableWindow, this sends the window no WM_ENABLE.
void Wnd_SetDisabledStyle(HWND window) {
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(GetWindowLongA(window, GWL_STYLE) | WS_DISABLED));
}

void Wnd_ClearDisabledStyle(HWND window) {
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(GetWindowLongA(window, GWL_STYLE) & ~static_cast<LONG>(WS_DISABLED)));
}

void Cur_Set(HCURSOR cursor) {
  // -1 leaves the cursor as it is, whereas a null handle removes it from the screen.
  if (cursor != reinterpret_cast<HCURSOR>(static_cast<INT_PTR>(-1))) SetCursor(cursor);
}

void Cur_GetPos(POINT* point) { GetCursorPos(point); }

SHORT Key_GetAsync(int key) { return GetAsyncKeyState(key); }

void Key_ResetAsync() {
  for (int key = 0; key < 256; ++key) GetAsyncKeyState(key);
}

int Key_GetDigit(int mask) {
  int found = -1;
  for (int d = 0; d < 10; ++d) {
    // The mask applies to the main row only: 0x8000 tests "down now" and 1 "pressed since the last
    // read". A later digit replaces an earlier one, so 3 and 7 together give 7.
    if (GetAsyncKeyState(VK_NUMPAD0 + d) != 0 || (mask & GetAsyncKeyState('0' + d)) != 0) found = d;
  }
  return found;
}

int Key_GetLetter(int mask) {
  int found = -1;
  for (int k = 0; k < 26; ++k) {
    if ((mask & GetAsyncKeyState('A' + k)) != 0) found = k;
  }
  return found;
}

BOOL Gdi_GetTextExtent(HDC dc, const char* text, int count, SIZE* size) {
  size->cx = 0;
  size->cy = 0;
  return GetTextExtentPoint32A(dc, text, count, size);
}

int Gdi_GetDisplayBits() {
  HDC dc = GetDC(nullptr);
  // Both factors matter on planar displays: 1 bit on 4 planes gives 4, while 32 bits on 1 plane
  // gives 32.
  const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  ReleaseDC(nullptr, dc);
  return bits;
}

int Scr_GetWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int Scr_GetHeight() { return GetSystemMetrics(SM_CYSCREEN); }

int Fs_DeleteFile(const char* path) { return DeleteFileA(path) ? 0 : -1; }
// Windows removes only an empty folder, so one with contents gives -1.
int Fs_RemoveDirectory(const char* path) { return RemoveDirectoryA(path) ? 0 : -1; }

void Info_GetCursorPos(int* x, int* y) {
  POINT p{};
  RECT r{};
  GetCursorPos(&p);
  // Without a window the rectangle stays zero and the result is the plain screen position.
  if (InfoWindow) GetWindowRect(InfoWindow, &r);
  *x = p.x - r.left;
  *y = p.y - r.top;
}

void Info_Close() {
  // Posted, not sent, so the window is still there when this returns.
  if (InfoWindow) PostMessageA(InfoWindow, WM_CLOSE, 0, 0);
}

int Info_MessageBox(int flags, const char* text, const char* caption) {
  UINT style = MB_OK;
  switch (flags & 15) {
    case 1:
      style = MB_YESNO;
      break;
    case 2:
      style = MB_OKCANCEL;
      break;
    case 3:
      style = MB_YESNOCANCEL;
      break;
    default:
      break;
  }
  // The icon styles share one bit field, so flags don't add up to several icons: 0x40 with 0x20
  // yields the bits of the exclamation icon.
  if (flags & 0x80) style |= MB_ICONEXCLAMATION;
  if (flags & 0x40) style |= MB_ICONQUESTION;
  if (flags & 0x20) style |= MB_ICONSTOP;
  const int answer = MessageBoxA(InfoWindow, text, caption, style);
  if (answer == IDOK || answer == IDYES) return 0;
  if (answer == IDNO) return 1;
  // Covers Cancel and also a box that couldn't be shown.
  return -1;
}

void Info_Invalidate(BOOL erase) {
  if (InfoWindow) InvalidateRect(InfoWindow, nullptr, erase);
}

void Info_InvalidateRect(int left, int top, int right, int bottom, BOOL erase) {
  Wnd_InvalidateRect(InfoWindow, left, top, right, bottom, erase);
}

void Wnd_InvalidateRect(HWND window, int left, int top, int right, int bottom, BOOL erase) {
  // InvalidateRect takes a null window to mean every window on the screen, so null has to stop
  // here.
  if (!window) return;
  const RECT r{left, top, right, bottom};
  InvalidateRect(window, &r, erase);
}

void Wnd_Invalidate(HWND window, BOOL erase) {
  if (window) InvalidateRect(window, nullptr, erase);
}

namespace {

void DrawOnInfoWindow(int x, int y) {
  if (!InfoWindow) return;
  HDC dc = GetDC(InfoWindow);
  // Drawn straight to the window and not remembered, so the next repaint of that area wipes it
  // out.
  TextOutA(dc, x, y, BoxText, static_cast<int>(std::strlen(BoxText)));
  ReleaseDC(InfoWindow, dc);
}

}  // namespace

// BoxText is overwritten even when no window is set and nothing gets drawn.
void Info_DrawNumber(int x, int y, int value) {
  FormatIntoV(BoxText, sizeof BoxText, "%d", value);
  DrawOnInfoWindow(x, y);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void Info_DrawText(int x, int y, const char* format, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  FormatIntoV(BoxText, sizeof BoxText, format, a, b, c, d);
  DrawOnInfoWindow(x, y);
}
#pragma GCC diagnostic pop
