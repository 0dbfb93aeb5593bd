// Small shared helpers: checked memory copies, global memory, stable sorts
// that move the caller's rows through a callback, bounded text copies, name
// joining, ratios and money text, calendar arithmetic, rectangles, message
// pumping by range and a millisecond stopwatch.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_user.h"

// ---- Memory

// Zero-initialised fixed global memory; null on failure.
void* Mem_GlobalAlloc(std::size_t bytes);
void* Mem_GlobalReAlloc(void* block, std::size_t bytes);
void Mem_GlobalFree(void* block);

// The checked operations report an unreadable source ("Memory_Copy :
// IsBadReadPtr Error!") or an unwritable destination ("Memory_Copy :
// IsBadWritePtr Error!") with Sys_ReportError and then do nothing.
void Memory_Copy(void* dest, const void* source, std::size_t bytes);
void Memory_Move(void* dest, const void* source, std::size_t bytes);
void Memory_Set(void* dest, std::size_t bytes, int value);
// As memcmp; 1 (different) when a pointer was reported.
int Memory_Compare(const void* a, const void* b, std::size_t bytes);
void Mem_CopyRaw(void* dest, const void* source, std::size_t bytes);
// A message box without owner or caption, with the error icon.
void Sys_ReportError(const char* text);

// ---- Sorting
//
// Stable selection sorts: the chosen item is moved to its place by
// exchanges with its neighbour, each reported as callback(i, i - 1,
// context), so the caller moves its own rows. Direction 0 ascending, 1
// descending, anything else leaves the order alone. 0, or -1 when the key
// copy cannot be allocated (nothing moves).
using SortExchange = void (*)(int i, int previous, void* context);

int Sort_ByUShortKey(const void* table, int stride, int count, int direction, void* context, SortExchange exchange);
int Sort_ByInt16Key(const void* table, int stride, int count, int direction, void* context, SortExchange exchange);
int Sort_ByByteKey(const void* table, int stride, int count, int direction, void* context, SortExchange exchange);
// With keep_zero 0 and ascending order a key of 0 counts as 99.
int Sort_ByShortKey(const void* table, int stride, int count, int direction, void* context, SortExchange exchange,
                    int keep_zero);
// Texts of at most max_length bytes at table + stride x i, compared by bytes.
int Sort_ByString(const void* table, int stride, int max_length, int count, int direction, void* context,
                  SortExchange exchange);

// ---- Text and numbers

void Str_Copy(char* dest, const char* source);
// At most n bytes (dest holds n + 1); always terminated. Returns the
// terminator's address.
char* Str_CopyN(char* dest, const char* source, int n);
// Appends at most n bytes; always terminated.
void Str_AppendN(char* text, const char* source, int n);
// Family name (up to its field size), one space unless the family name is
// exactly 8 bytes, the given name (up to its field size); the space is taken
// back when the given name is empty.
void Name_Join(const char* family, int family_size, const char* given, int given_size, char* dest, int with_space);
// a x 10^digits / b in unsigned arithmetic (64 bits, so no input
// overflows), rounding 1: half up, 2: any remainder up, other: down. 0 when
// b is 0; digits outside 0..8 are taken as the nearest end; results above
// 0x7FFFFFFF give 0x7FFFFFFF.
std::int32_t Calc_Ratio(std::uint32_t a, std::uint32_t b, int digits, int rounding);
// Rank 0..4 of value in fifths of the maximum (order 1: high values rank
// 0), -1 for "none" with the flag. A maximum below 5 counts in steps of 1.
int Calc_FifthsRank(int maximum, int value, int order, int none_flag);
// "-3".."-1", "-" or "+1".."+3" by tenths of the maximum into text (at
// least 3 bytes). A maximum below 10 counts in steps of 1.
void Calc_TenthsMark(int maximum, int value, char* text);
// "1億2345万", "5000万", "-5万", "2億" from an amount in units of 10,000,
// cut to size bytes (terminator included) at a character boundary.
void Fmt_Money(std::int32_t amount, char* text, std::size_t size);
// The decimal digits of a non-negative number in full-width digits.
void Num_ToFullWidth(std::uint32_t number, char* text, std::size_t size);
int Calc_Lerp(int a, int b, float t);
// Mode 0 clears the mask bits, 1 sets them (the new word); any other mode
// returns word AND mask.
std::uint16_t Flags_Update16(std::uint16_t word, std::uint16_t mask, int mode);

// Cuts text to at most limit bytes (terminator not counted) without
// splitting a double-byte character; a lead byte without its partner at the
// end is dropped.
void Str_CutAtCharacter(char* text, std::size_t limit);

// ---- Calendar (months 1..12)

int Date_IsLeapYear(int year);
// 0 Sunday .. 6 Saturday.
int Date_Weekday(std::uint16_t year, int month, int day);
// Days from (from month, from day) to (to month, to day) in one year.
int Date_DaysBetween(int year, int to_month, int to_day, int from_month, int from_day);
// The date days later; past December it continues from January of the next
// year. Returns the month.
int Date_AddDays(int year, int month, int day, int days, int* out_month, int* out_day);

// ---- Rectangles and windows

// {x, y, width, height}.
struct RectXYWH {
  std::int32_t x, y, width, height;
};

int Rect_Overlaps(const RECT& a, const RECT& b);
void Rect_ClampInto(RECT* r, int limit_x, int limit_y);
int Rect_Contains(int x, int y, const RectXYWH& r);
// Mode non-zero: moves inner into outer (right and bottom first), 0.
// Mode 0: clips inner to outer; the offset of the new first pixel in an
// image of inner's old size (0 and height 0 when they do not overlap).
int Rect_Fit(const RectXYWH& outer, RectXYWH* inner, int mode);
void Wnd_DestroyAll(HWND* windows, std::uint16_t count);
void Msg_Discard(UINT lowest, UINT highest);
int Msg_PumpRange(HWND hwnd, UINT lowest, UINT highest);

// The list given to Wnd_EnableChildProc.
struct EnableList {
  int mode;  // 0 enable, 1 disable
  int count;
  HWND* windows;
};
BOOL CALLBACK Wnd_EnableChildProc(HWND child, LPARAM list);

// A temporary subclass of a window (a modal hot spot of a button set).
struct TempSubclass {
  int active = 0;
  WNDPROC saved_proc = nullptr;
  int use_count = 0;
  int pending = 0;
  int total = 0;
  HWND owner = nullptr;         // whose children were disabled
  HWND notify = nullptr;        // receives WM_COMMAND (command, window)
  WORD command = 0;
  int window_count = 0;         // further windows left enabled
  HWND windows[8] = {};
};
LRESULT Wnd_EndTempSubclass(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, TempSubclass* record);

// ---- Stopwatch

struct Stopwatch {
  std::uint32_t start = 0;
  std::int32_t divisor = 1;
  std::int32_t saved_divisor = 1;
};
void Stopwatch_Init(Stopwatch* s);
// A divisor below 1 counts as 1.
void Stopwatch_Start(Stopwatch* s, std::int32_t divisor);
void Stopwatch_Reset(Stopwatch* s);
void Stopwatch_SaveDivisor(Stopwatch* s);
void Stopwatch_Restart(Stopwatch* s);
std::uint32_t Stopwatch_Elapsed(const Stopwatch* s);
