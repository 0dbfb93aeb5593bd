// Small text routines for file names (CP932 text).
#pragma once

#include <cstddef>

// The game folder with its trailing backslash; start-up fills it from the
// program's own path. The picture archive and other data are found here.
extern char GameDirectory[260];

// Turns 'a'..'z' into 'A'..'Z' in place; both bytes of a double-byte
// character are left alone. Stops at the terminator.
void Str_UpperAscii(char* text);

// Copies everything after the first '.' of name into out (out_size bytes,
// always terminated, cut when too long); an empty text when there is no '.'.
void Path_GetExtension(const char* name, char* out, std::size_t out_size);

// prefix + number as at least three digits + "." + extension, in a buffer of
// this module that the next call overwrites.
const char* Path_MakeNumbered(const char* prefix, int number, const char* extension);

// Copies name to out and adds 1 to the decimal number just before its first
// '.' (looked for at positions 1 to 255), carrying through nines. 0 on
// success; -1 when there is no such '.' (nothing written), when a non-digit
// or the start of the name is reached (PIC999.V12 becomes PIC000.V12), or
// when the name does not fit into out_size bytes (nothing written).
int Path_IncrementNumber(const char* name, char* out, std::size_t out_size);
