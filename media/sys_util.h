// Window and file-system helpers used by the archive code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cp932.h"
#include "platform/win_types.h"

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
