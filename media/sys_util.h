// Window and file-system helpers used by the archive code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cp932.h"
#include "platform/win_types.h"
#include "platform/win_user.h"

// The owner of the library's debug boxes; no window of the program sets it.
extern HWND InfoWindow;

// The debug box's text buffer (256 bytes; a longer text is cut at the last
// whole character that fits).
extern char BoxText[256];

// The text buffer of the two format functions (256 bytes).
extern char FormatText[256];

// Format four 32-bit values (or four floats, passed as doubles) into
// FormatText; returns it. Like BoxText, a longer text is cut at the last
// whole character that fits in 255 bytes.
const char* Str_Format4(const char* format, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
const char* Str_Format4F(const char* format, float a, float b, float c, float d);

// Formats into BoxText (C formatting rules) and shows it in a message box
// captioned "Box" with an OK button, owned by InfoWindow. Returns the box's
// answer. Pass outside text as an argument ("%s"), never as the format.
int Dbg_Box(const char* format, ...) __attribute__((format(printf, 1, 2)));

// 1 when c is the first byte of a double-byte character of code page 932.
inline int Str_IsLeadByte(unsigned char c) { return cp932::IsLeadByte(c) ? 1 : 0; }

// Creates the folder; 0, or -1 when that fails.
int Fs_CreateDirectory(const char* path);

// Dispatches every waiting message. Returns -1 as soon as the next waiting
// message is WM_QUIT, which stays queued so the main loop sees it too; 0 when
// the queue is empty. Modal waits and long loops call it and give up on -1.
int Msg_Pump();

// ---- The window toolkit. Plain wrappers of the window system with the
// checks each names; nothing in the game calls them, and those that act on
// InfoWindow act on no window while it is unset.

// The window's user data when the window exists, else 0.
LONG_PTR Wnd_GetRecord(HWND window);
// Invalidates and updates at once, only when the window exists and is visible.
void Wnd_RedrawIfVisible(HWND window, const RECT* rect, BOOL erase);
// Takes one message: 0 none, -1 WM_QUIT (removed), 1 translated and dispatched.
int Msg_PumpOne(MSG* out);
// One pass of Msg_Pump: 0 none or one dispatched, -1 when WM_QUIT waits
// (left in the queue).
int Msg_PumpOnce();
// Removes every waiting message in first..last without dispatching it.
void Msg_DiscardRange(UINT first, UINT last);
// Waits until a message arrives.
void Msg_Wait();
void Wnd_BringToTop(HWND window);
void Wnd_Raise(HWND window);
void Wnd_Focus(HWND window);
// Cursor position and window rectangle in screen coordinates (either out
// may be null); 1 when the cursor is inside the window.
int Wnd_CursorInWindow(HWND window, POINT* point, RECT* rect);
void Wnd_GetCursorClient(HWND window, POINT* point);
// The window's rectangle in the other window's client coordinates.
void Wnd_GetRectIn(HWND window, HWND other, RECT* rect);
// The window rectangle with right and bottom turned into width and height.
void Wnd_GetSize(HWND window, RECT* rect);
BOOL Wnd_ScreenToClient(HWND window, POINT* point);
BOOL Wnd_ClientToScreen(HWND window, POINT* point);
LONG_PTR Wnd_GetUserData(HWND window);
LRESULT Wnd_DefProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Destroys the window when the handle is set.
void Wnd_Destroy(HWND window);
// Set or clear WS_DISABLED in the style long, nothing else.
void Wnd_SetDisabledStyle(HWND window);
void Wnd_ClearDisabledStyle(HWND window);
// Sets the cursor unless the handle is -1.
void Cur_Set(HCURSOR cursor);
void Cur_GetPos(POINT* point);
SHORT Key_GetAsync(int key);
// Reads every key's asynchronous state once (clears the pressed-since bits).
void Key_ResetAsync();
// The last digit 0..9 whose keypad key is down or whose main-row key's state
// ANDed with the mask is non-zero; -1 when none.
int Key_GetDigit(int mask);
// The last letter (0 = A .. 25 = Z) whose state ANDed with the mask is
// non-zero; -1 when none.
int Key_GetLetter(int mask);
// Clears the size, then asks for the text's extent.
BOOL Gdi_GetTextExtent(HDC dc, const char* text, int count, SIZE* size);
// Colour bits per pixel of the display.
int Gdi_GetDisplayBits();
int Scr_GetWidth();
int Scr_GetHeight();
// 0, or -1 on failure.
int Fs_DeleteFile(const char* path);
int Fs_RemoveDirectory(const char* path);
// The cursor relative to InfoWindow's top-left corner.
void Info_GetCursorPos(int* x, int* y);
// Posts WM_CLOSE to InfoWindow when it is set.
void Info_Close();
// A box owned by InfoWindow. Buttons by flags & 15: 0 OK, 1 Yes/No, 2
// OK/Cancel, 3 Yes/No/Cancel, others OK; 0x80 exclamation icon, 0x40
// question icon, 0x20 stop icon. OK or Yes: 0, No: 1, any other: -1.
int Info_MessageBox(int flags, const char* text, const char* caption);
void Info_Invalidate(BOOL erase);
void Info_InvalidateRect(int left, int top, int right, int bottom, BOOL erase);
void Wnd_InvalidateRect(HWND window, int left, int top, int right, int bottom, BOOL erase);
void Wnd_Invalidate(HWND window, BOOL erase);
// Format into BoxText ("%d" for the number) and draw it at (x, y) of
// InfoWindow.
void Info_DrawNumber(int x, int y, int value);
void Info_DrawText(int x, int y, const char* format, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
