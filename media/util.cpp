/*
 * Gathers small routines for memory, sorting, text, numbers, dates, rectangles, window messages
 * and timing. The file keeps no changing data of its own: results go into the caller's buffers,
 * and lasting state sits in structures the caller passes, such as Stopwatch and TempSubclass. The
 * checked memory operations test their pointers first and then use the C library, while the
 * numeric and text sorts copy their keys and share one selection sort that reports row moves
 * through a callback. Wnd_EndTempSubclass drives Wnd_EnableChildProc through EnumChildWindows, and
 * the date functions share one month length lookup.
 */
#include "media/util.h"

#include <cstdio>
#include <cstring>

#include "media/memory.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"

// ---- Memory

void* Mem_GlobalAlloc(std::size_t bytes) { return GlobalAlloc(GPTR, bytes); }

// GMEM_ZEROINIT clears the bytes added when a block grows. On a null result the old block is still
// valid, so keep its pointer until the result has been tested.
void* Mem_GlobalReAlloc(void* block, std::size_t bytes) {
  return GlobalReAlloc(static_cast<HGLOBAL>(block), bytes, GMEM_ZEROINIT | GMEM_NOCOMPACT);
}

void Mem_GlobalFree(void* block) {
  if (block) GlobalFree(static_cast<HGLOBAL>(block));
}

// A null caption makes Windows show its default error title. The box is modal, so the caller stops
// here until the user closes it.
void Sys_ReportError(const char* text) { MessageBoxA(nullptr, text, nullptr, MB_ICONERROR); }

namespace {

constexpr char kBadRead[] = "Memory_Copy : IsBadReadPtr Error!";
constexpr char kBadWrite[] = "Memory_Copy : IsBadWritePtr Error!";

// A size of 0 passes whatever the pointer is, so callers may hand over null with nothing to copy.
// The null test comes first and reports null in the same way as an unreadable range.
bool CheckRead(const void* p, std::size_t bytes) {
  if (bytes && (!p || IsBadReadPtr(p, bytes))) {
    Sys_ReportError(kBadRead);
    return false;
  }
  return true;
}

bool CheckWrite(void* p, std::size_t bytes) {
  if (bytes && (!p || IsBadWritePtr(p, bytes))) {
    Sys_ReportError(kBadWrite);
    return false;
  }
  return true;
}

}  // namespace

// Both checks run before the decision, so a call with two bad pointers shows two boxes, the read
// one first. The last test on bytes keeps a null pointer with size 0 away from memcpy.
void Memory_Copy(void* dest, const void* source, std::size_t bytes) {
  const bool read_ok = CheckRead(source, bytes);
  const bool write_ok = CheckWrite(dest, bytes);
  if (read_ok && write_ok && bytes) std::memcpy(dest, source, bytes);
}

// Same checks as Memory_Copy, but the ranges may overlap because memmove does the work.
void Memory_Move(void* dest, const void* source, std::size_t bytes) {
  const bool read_ok = CheckRead(source, bytes);
  const bool write_ok = CheckWrite(dest, bytes);
  if (read_ok && write_ok && bytes) std::memmove(dest, source, bytes);
}

// The size comes before the value here, the reverse of memset's argument order.
void Memory_Set(void* dest, std::size_t bytes, int value) {
  if (CheckWrite(dest, bytes) && bytes) std::memset(dest, value & 0xFF, bytes);
}

// Zero bytes compare as equal, even with null pointers. The 1 for a reported pointer cannot be
// told from an ordinary "greater" result.
int Memory_Compare(const void* a, const void* b, std::size_t bytes) {
  const bool a_ok = CheckRead(a, bytes);
  const bool b_ok = CheckRead(b, bytes);
  if (!a_ok || !b_ok) return 1;
  return bytes ? std::memcmp(a, b, bytes) : 0;
}

// Makes no pointer checks and shows no box; the ranges must be valid and must not overlap.
void Mem_CopyRaw(void* dest, const void* source, std::size_t bytes) {
  if (bytes) std::memcpy(dest, source, bytes);
}

// ---- Sorting

namespace {

// Moves the chosen key of each place into it by neighbour exchanges.
// better(a, b): key a must come before key b.
template <typename Key, typename Better, typename Assign>
void SelectionSort(Key* keys, int count, void* context, SortExchange exchange, Better better, Assign assign) {
  // Places before i are final. Keys 3, 1, 2 give exchange(1, 0) and then exchange(2, 1), ending as
  // 1, 2, 3.
  for (int i = 0; i + 1 < count; ++i) {
    int j = i;
    for (int k = i + 1; k < count; ++k) {
      // better must be a strict comparison: among equal keys the earliest stays chosen, which is
      // what makes the sort stable.
      if (better(keys[k], keys[j])) j = k;
    }
    if (j > i) {
      Key chosen;
      assign(chosen, keys[j]);
      // Shifts the keys between i and j up by one rather than swapping i with j, so passed-over
      // items keep their order. The caller's rows must follow the same neighbour steps, or keys
      // and rows no longer match.
      for (int m = j; m > i; --m) {
        assign(keys[m], keys[m - 1]);
        if (exchange) exchange(m, m - 1, context);
      }
      assign(keys[i], chosen);
    }
  }
}

template <typename ReadKey>
int SortByNumber(const void* table, int stride, int count, int direction, void* context, SortExchange exchange,
                 ReadKey read) {
  // Fewer than two rows or an unknown direction counts as success with nothing moved.
  if (count < 2 || (direction != 0 && direction != 1)) return 0;
  auto* keys = static_cast<std::uint32_t*>(Mem_Alloc(sizeof(std::uint32_t) * static_cast<std::size_t>(count)));
  if (!keys) return -1;
  const auto* base = static_cast<const std::uint8_t*>(table);
  // The keys are all read before the first exchange, so the callback can move rows in the table
  // without disturbing the comparison.
  for (int i = 0; i < count; ++i) keys[i] = read(base + static_cast<std::ptrdiff_t>(stride) * i);
  auto assign = [](std::uint32_t& a, const std::uint32_t& b) { a = b; };
  if (direction == 0) {
    SelectionSort(keys, count, context, exchange, [](std::uint32_t a, std::uint32_t b) { return a < b; }, assign);
  } else {
    SelectionSort(keys, count, context, exchange, [](std::uint32_t a, std::uint32_t b) { return a > b; }, assign);
  }
  Mem_Free(keys);
  return 0;
}

// memcpy lets the key lie at an odd address inside a row.
std::uint32_t ReadU16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

}  // namespace

int Sort_ByUShortKey(const void* table, int stride, int count, int direction, void* context, SortExchange exchange) {
  return SortByNumber(table, stride, count, direction, context, exchange, ReadU16);
}

int Sort_ByInt16Key(const void* table, int stride, int count, int direction, void* context, SortExchange exchange) {
  return SortByNumber(table, stride, count, direction, context, exchange, ReadU16);
}

int Sort_ByByteKey(const void* table, int stride, int count, int direction, void* context, SortExchange exchange) {
  return SortByNumber(table, stride, count, direction, context, exchange,
                      [](const std::uint8_t* p) { return static_cast<std::uint32_t>(*p); });
}

int Sort_ByShortKey(const void* table, int stride, int count, int direction, void* context, SortExchange exchange,
                    int keep_zero) {
  // The replacement applies to ascending order alone. Keys 5, 0, 2 then compare as 5, 99, 2 and
  // come out as 2, 5, 0.
  const bool zero_last = keep_zero == 0 && direction == 0;
  return SortByNumber(table, stride, count, direction, context, exchange, [zero_last](const std::uint8_t* p) {
    const std::uint32_t v = ReadU16(p);
    return zero_last && v == 0 ? 99u : v;
  });
}

int Sort_ByString(const void* table, int stride, int max_length, int count, int direction, void* context,
                  SortExchange exchange) {
  if (count < 2 || (direction != 0 && direction != 1)) return 0;
  if (max_length < 0) max_length = 0;
  // One byte more than the longest text, for the terminator added below.
  const std::size_t slot = static_cast<std::size_t>(max_length) + 1;
  auto* buffer = static_cast<char*>(Mem_Alloc(slot * static_cast<std::size_t>(count + 1)));
  auto* keys = static_cast<char**>(Mem_Alloc(sizeof(char*) * static_cast<std::size_t>(count)));
  if (!buffer || !keys) {
    Mem_Free(buffer);
    Mem_Free(keys);
    return -1;
  }
  const auto* base = static_cast<const char*>(table);
  // Copies stop at max_length, so table fields that fill their whole width without a terminator
  // are handled too.
  for (int i = 0; i < count; ++i) {
    keys[i] = buffer + slot * static_cast<std::size_t>(i);
    const char* src = base + static_cast<std::ptrdiff_t>(stride) * i;
    std::size_t n = 0;
    while (n < static_cast<std::size_t>(max_length) && src[n]) ++n;
    std::memcpy(keys[i], src, n);
    keys[i][n] = 0;
  }
  // Keys move as pointers; the texts stay where they were copied.
  auto assign = [](char*& a, char* const& b) { a = b; };
  if (direction == 0) {
    SelectionSort(keys, count, context, exchange, [](const char* a, const char* b) { return std::strcmp(a, b) < 0; },
                  assign);
  } else {
    SelectionSort(keys, count, context, exchange, [](const char* a, const char* b) { return std::strcmp(a, b) > 0; },
                  assign);
  }
  Mem_Free(keys);
  Mem_Free(buffer);
  return 0;
}

// ---- Text and numbers

void Str_Copy(char* dest, const char* source) { std::strcpy(dest, source); }

// Returning the terminator's address lets Name_Join go on writing without measuring again. An n of
// 0 or less writes just the terminator.
char* Str_CopyN(char* dest, const char* source, int n) {
  int i = 0;
  for (; i < n && source[i]; ++i) dest[i] = source[i];
  dest[i] = 0;
  return dest + i;
}

void Str_AppendN(char* text, const char* source, int n) { Str_CopyN(text + std::strlen(text), source, n); }

// dest needs room for both field sizes, a space and the terminator. The parts are written one
// behind another through end.
void Name_Join(const char* family, int family_size, const char* given, int given_size, char* dest, int with_space) {
  char* end = Str_CopyN(dest, family, family_size);
  const long family_length = end - dest;
  bool spaced = false;
  // The length compared with 8 is that of the copied name, not of its field.
  if (with_space && family_length != 8) {
    *end++ = ' ';
    *end = 0;
    spaced = true;
  }
  if (given_size != 0 && given[0] != 0) {
    end = Str_CopyN(end, given, given_size);
  } else if (spaced) {
    *--end = 0;
  }
  *end = 0;
}

// Works with one digit more than asked for and rounds on that digit. For 1 / 8 with 2 digits,
// scale is 1000 and q is 125; half up makes it 135, and dropping the last digit gives 13, while
// rounding down gives 12.
std::int32_t Calc_Ratio(std::uint32_t a, std::uint32_t b, int digits, int rounding) {
  if (b == 0) return 0;
  if (digits < 0) digits = 0;
  if (digits > 8) digits = 8;
  std::uint64_t scale = 10;
  for (int i = 0; i < digits; ++i) scale *= 10;
  // The largest product is below 2^32 x 10^9, about 4.3 x 10^18, which fits in 64 unsigned bits.
  std::uint64_t q = static_cast<std::uint64_t>(a) * scale / b;
  if (rounding == 1) {
    if (q % 10 >= 5) q += 10;
  } else if (rounding == 2) {
    if (q % 10 != 0) q += 10;
  }
  q /= 10;
  return q > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(q);
}

// With maximum 100 a fifth is 20, so value 75 gives 75 / 20 = 3, or rank 4 - 3 = 1 with order 1.
// Both inputs are narrowed to 16 bits first.
int Calc_FifthsRank(int maximum, int value, int order, int none_flag) {
  const auto max16 = static_cast<std::int16_t>(maximum);
  const auto v = static_cast<std::int16_t>(value);
  int f = max16 / 5;
  if (f < 1) f = 1;
  auto clamp = [](int r) { return r < 0 ? 0 : r > 4 ? 4 : r; };
  // The end values are settled before the division: here 0 is the worst rank or "none", in the
  // other order the maximum is.
  if (order == 1) {
    if (v == 0) return none_flag == 1 ? -1 : 4;
    if (v == max16) return 0;
    return clamp(4 - v / f);
  }
  if (v == max16) return none_flag == 1 ? -1 : 4;
  if (v == 0) return 0;
  return clamp(v / f);
}

void Calc_TenthsMark(int maximum, int value, char* text) {
  int step = maximum / 10;
  if (step < 1) step = 1;
  // The maximum itself is pulled into the top tenth: 100 of 100 becomes 99 / 10 = 9 and prints
  // "+3". A value of 35 gives 3 and prints "-", and 0 prints "-3".
  int t = (value == maximum ? maximum - 1 : value) / step;
  if (t < 0) t = 0;
  if (t > 9) t = 9;
  if (t <= 2) {
    std::snprintf(text, 3, "-%d", 3 - t);
  } else if (t <= 6) {
    std::snprintf(text, 3, "-");
  } else {
    std::snprintf(text, 3, "+%d", t - 6);
  }
}

// Walks from the start because a trail byte cannot be recognised by itself. With one single-byte
// and one double-byte character and limit 2, the walk stops at 1 and the second character goes
// entirely.
void Str_CutAtCharacter(char* text, std::size_t limit) {
  std::size_t i = 0;
  while (text[i] && i < limit) {
    const bool lead = cp932::IsLeadByte(static_cast<unsigned char>(text[i]));
    if (lead && !text[i + 1]) break;  // a lead byte whose partner was cut off
    const std::size_t n = lead ? 2 : 1;
    if (i + n > limit) break;
    i += n;
  }
  text[i] = 0;
}

void Fmt_Money(std::int32_t amount, char* text, std::size_t size) {
  if (!text || size == 0) return;
  char work[64];
  // Widened before the sign is changed, since the lowest 32-bit value has no positive counterpart
  // in 32 bits.
  std::int64_t a = amount;
  std::size_t pos = 0;
  if (a < 0) {
    work[pos++] = '-';
    a = -a;
  }
  // 12345 splits into 1 and 2345; 20000 splits into 2 and 0, and the zero part is left out.
  const std::int64_t oku = a / 10000, man = a % 10000;
  const std::size_t room = sizeof work - pos;
  if (oku == 0) {
    std::snprintf(work + pos, room, "%lld%s", static_cast<long long>(a), Sj("万"));
  } else if (man != 0) {
    std::snprintf(work + pos, room, "%lld%s%lld%s", static_cast<long long>(oku), Sj("億"), static_cast<long long>(man),
                  Sj("万"));
  } else {
    std::snprintf(work + pos, room, "%lld%s", static_cast<long long>(oku), Sj("億"));
  }
  // Cutting work first guarantees that the copy with its terminator fits into size bytes.
  Str_CutAtCharacter(work, size - 1);
  std::memcpy(text, work, std::strlen(work) + 1);
}

void Num_ToFullWidth(std::uint32_t number, char* text, std::size_t size) {
  if (!text || size == 0) return;
  char digits[12];
  const int n = std::snprintf(digits, sizeof digits, "%u", number);
  std::size_t out = 0;
  // In CP932 the full-width digits are 0x82 0x4F to 0x82 0x58. The condition keeps room for a
  // whole pair and the terminator: with size 5, 123 becomes the two digits 12.
  for (int i = 0; i < n && out + 2 < size; ++i) {
    text[out++] = static_cast<char>(0x82);
    text[out++] = static_cast<char>(0x4F + (digits[i] - '0'));
  }
  text[out] = 0;
}

// t is the weight of a: 1 gives a and 0 gives b. The cast drops the fraction, so a 10, b 20, t
// 0.25 gives 17.
int Calc_Lerp(int a, int b, float t) { return static_cast<int>(a * t + b * (1.0f - t)); }

std::uint16_t Flags_Update16(std::uint16_t word, std::uint16_t mask, int mode) {
  if (mode == 0) return static_cast<std::uint16_t>(word & ~mask);
  if (mode == 1) return static_cast<std::uint16_t>(word | mask);
  return static_cast<std::uint16_t>(word & mask);
}

// ---- Calendar

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A month outside 1..12 has length 0, which keeps the table index in range.
int MonthLength(int year, int month) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && Date_IsLeapYear(year)) return 29;
  return kMonthDays[month - 1];
}

}  // namespace

int Date_IsLeapYear(int year) { return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0; }

int Date_Weekday(std::uint16_t year, int month, int day) {
  int y = year, m = month;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year. For 1 January 2000 the sum is 1999 + 499 + 4 - 19 + 35 + 1 =
  // 2519, and 2519 % 7 = 6, a Saturday.
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const int w = (y + y / 4 + y / 400 - y / 100 + (13 * m + 8) / 5 + day) % 7;
  return w < 0 ? w + 7 : w;
}

// Adds the lengths of the months from from_month up to the one before to_month, then corrects by
// the days. 30 January to 5 March 2023 is 31 + 28 + 5 - 30 = 34.
int Date_DaysBetween(int year, int to_month, int to_day, int from_month, int from_day) {
  int days = 0;
  for (int m = from_month < 1 ? 1 : from_month; m < to_month && m <= 12; ++m) days += MonthLength(year, m);
  return days + to_day - from_day;
}

int Date_AddDays(int year, int month, int day, int days, int* out_month, int* out_day) {
  if (month < 1) month = 1;
  if (month > 12) month = 12;
  // r is the number of days left beyond the end of the starting month; 0 or less means the date
  // stays in that month. days is to be 0 or more, as the loop goes forward.
  int r = days - (MonthLength(year, month) - day);
  auto next = [&year](int& m) {
    if (++m > 12) {
      m = 1;
      ++year;
    }
  };
  auto back = [&year](int& m) {
    if (--m < 1) {
      m = 12;
      --year;
    }
  };
  next(month);
  // The loop goes one month too far, and the step back below undoes that. 30 January plus 3 starts
  // with r = 2; February makes it -26, and adding its 28 days again gives 2 February.
  while (r > 0) {
    r -= MonthLength(year, month);
    next(month);
  }
  back(month);
  r += MonthLength(year, month);
  if (out_month) *out_month = month;
  if (out_day) *out_day = r;
  return month;
}

// ---- Rectangles and windows

int Rect_Overlaps(const RECT& a, const RECT& b) {
  const POINT corners[4] = {{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}};
  for (const POINT& p : corners) {
    if (PtInRect(&a, p)) return 1;
  }
  // Catches overlaps where no corner of b lies in a, such as b covering a or the two crossing.
  RECT common;
  return IntersectRect(&common, &a, &b) ? 1 : 0;
}

// Moves the rectangle without resizing it. Left and top are corrected last, so one larger than the
// limits starts at 0 and overhangs on the right or bottom.
void Rect_ClampInto(RECT* r, int limit_x, int limit_y) {
  if (r->right > limit_x) {
    const int d = r->right - limit_x;
    r->left -= d;
    r->right -= d;
  }
  if (r->bottom > limit_y) {
    const int d = r->bottom - limit_y;
    r->top -= d;
    r->bottom -= d;
  }
  if (r->left < 0) {
    // right must change while left still holds the negative offset: -5..10 becomes 0..15.
    r->right -= r->left;
    r->left = 0;
  }
  if (r->top < 0) {
    r->bottom -= r->top;
    r->top = 0;
  }
}

int Rect_Contains(int x, int y, const RectXYWH& r) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height ? 1 : 0;
}

int Rect_Fit(const RectXYWH& outer, RectXYWH* inner, int mode) {
  RectXYWH& in = *inner;
  if (mode != 0) {
    if (in.x + in.width > outer.x + outer.width) in.x = outer.x + outer.width - in.width;
    if (in.y + in.height > outer.y + outer.height) in.y = outer.y + outer.height - in.height;
    if (in.x < outer.x) in.x = outer.x;
    if (in.y < outer.y) in.y = outer.y;
    return 0;
  }
  if (in.x >= outer.x + outer.width || in.x + in.width <= outer.x || in.y >= outer.y + outer.height ||
      in.y + in.height <= outer.y) {
    in.height = 0;
    return 0;
  }
  // The image rows keep their old length after clipping, so the returned offset needs the width
  // from before. A 50 wide inner at (-10, -5) in an outer at (0, 0) gives 10 + 50 x 5 = 260.
  const int old_width = in.width;
  if (in.x + in.width > outer.x + outer.width) in.width = outer.x + outer.width - in.x;
  if (in.y + in.height > outer.y + outer.height) in.height = outer.y + outer.height - in.y;
  int left_cut = 0, top_cut = 0;
  if (in.x < outer.x) {
    left_cut = outer.x - in.x;
    in.x = outer.x;
    in.width -= left_cut;
  }
  if (in.y < outer.y) {
    top_cut = outer.y - in.y;
    in.y = outer.y;
    in.height -= top_cut;
  }
  return left_cut + old_width * top_cut;
}

void Wnd_DestroyAll(HWND* windows, std::uint16_t count) {
  for (int i = 0; i < count; ++i) {
    // A handle whose window is already gone is passed over and stays in the array.
    if (windows[i] && IsWindow(windows[i])) {
      DestroyWindow(windows[i]);
      windows[i] = nullptr;
    }
  }
}

// The null window covers the windows of the calling thread. Passing 0 for both bounds switches the
// range filter off.
void Msg_Discard(UINT lowest, UINT highest) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, lowest, highest, PM_REMOVE)) {
  }
}

// Messages for other windows are dispatched as well; the result just tells whether one for hwnd
// was among them.
int Msg_PumpRange(HWND hwnd, UINT lowest, UINT highest) {
  int hit = 0;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, lowest, highest, PM_REMOVE)) {
    if (hwnd && msg.hwnd == hwnd) hit = 1;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return hit;
}

// Returning TRUE keeps the enumeration going, so a skipped window does not end it. Windows of the
// classes in kKeep and those in the list stay as they are, in either mode.
BOOL CALLBACK Wnd_EnableChildProc(HWND child, LPARAM lparam) {
  const auto* list = reinterpret_cast<const EnableList*>(lparam);
  char name[64] = {};
  GetClassNameA(child, name, sizeof name);
  static const char* const kKeep[] = {"ZRN MIDI", "ZRN WAVE WINDOW", "ZRN FRAME WINDOW"};
  for (const char* k : kKeep) {
    if (std::strcmp(name, k) == 0) return TRUE;
  }
  for (int i = 0; i < list->count; ++i) {
    if (list->windows[i] == child) return TRUE;
  }
  if (list->mode == 0) EnableWindow(child, TRUE);
  if (list->mode == 1) EnableWindow(child, FALSE);
  return TRUE;
}

LRESULT Wnd_EndTempSubclass(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, TempSubclass* record) {
  // A record that is not active makes the call a no-op, so ending twice does not count or notify
  // twice.
  if (!record || record->active != 1) return 0;
  SetWindowLongPtrA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(record->saved_proc));
  record->use_count += 1;
  record->total += record->pending;
  record->pending = 0;
  // Cleared before the windows are enabled and the command is posted, so a nested call for the
  // same record returns at once.
  record->active = 0;
  HWND keep[2 + 8];
  int n = 0;
  keep[n++] = GetParent(hwnd);
  keep[n++] = hwnd;
  // Limited to 8, the size of the record's array and the space left in keep after the parent and
  // hwnd.
  const int extra = record->window_count < 0 ? 0 : record->window_count > 8 ? 8 : record->window_count;
  for (int i = 0; i < extra; ++i) keep[n++] = record->windows[i];
  EnableList list{0, n, keep};
  EnumChildWindows(record->owner, Wnd_EnableChildProc, reinterpret_cast<LPARAM>(&list));
  // Posted rather than sent, so the receiver handles the command later from its message queue,
  // with the record already closed.
  PostMessageA(record->notify, WM_COMMAND, record->command, reinterpret_cast<LPARAM>(hwnd));
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// ---- Stopwatch

void Stopwatch_Init(Stopwatch* s) {
  s->start = timeGetTime();
  s->divisor = 1;
}

void Stopwatch_Start(Stopwatch* s, std::int32_t divisor) {
  s->start = timeGetTime();
  s->divisor = divisor < 1 ? 1 : divisor;
}

void Stopwatch_Reset(Stopwatch* s) { s->start = timeGetTime(); }

void Stopwatch_SaveDivisor(Stopwatch* s) { s->saved_divisor = s->divisor; }

// Uses the divisor last stored by Stopwatch_SaveDivisor, or the default 1 if none was stored.
void Stopwatch_Restart(Stopwatch* s) { Stopwatch_Start(s, s->saved_divisor); }

std::uint32_t Stopwatch_Elapsed(const Stopwatch* s) {
  const std::uint32_t now = timeGetTime();
  const std::uint32_t d = now >= s->start ? now - s->start : 0xFFFFFFFFu - s->start + now;
  // Checked again because Stopwatch_SaveDivisor and Stopwatch_Start are not the sole way to fill
  // the public fields; 0 would divide by zero. With divisor 10, 250 ms reads as 25.
  const std::uint32_t div = s->divisor < 1 ? 1u : static_cast<std::uint32_t>(s->divisor);
  return d / div;
}
