// Memory, sorting, text, number, date, rectangle and stopwatch helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "media/memory.h"
#include "media/sys_util.h"
#include "media/util.h"
#include "platform/cp932.h"
#include "platform/headless.h"

namespace {

// Gives each test a freshly reset headless platform, so message boxes are counted from an empty
// log. TearDown lifts the allocation failure that a test may have set; it runs even when an ASSERT
// leaves the test early, so the failure cannot leak into the next test.
class UtilTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Headless_Reset(); }
  void TearDown() override { Mem_FailAllocationAfter(-1); }
};

// Flattens the log to its texts in the order they were shown, so a test can compare the whole
// sequence at once.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> v;
  for (const auto& b : platform::Headless_MessageBoxLog()) v.push_back(b.text);
  return v;
}

TEST_F(UtilTest, CheckedCopiesReportABadPointerAndThenDoNothing) {
  char dest[8] = "abcdefg";
  const char src[8] = "1234567";
  // Four bytes are copied and no terminator is added, so the old tail "efg" stays.
  Memory_Copy(dest, src, 4);
  EXPECT_STREQ(dest, "1234efg");
  EXPECT_TRUE(BoxTexts().empty());

  Memory_Copy(dest, nullptr, 4);  // bad source: reported, nothing copied
  Memory_Copy(nullptr, src, 4);   // bad destination: reported, no write through null
  Memory_Move(dest, nullptr, 2);
  Memory_Set(nullptr, 3, 'x');
  // A bad pointer gives 1 and not 0, so a failed comparison cannot be taken for equality.
  EXPECT_EQ(Memory_Compare(nullptr, src, 2), 1);
  EXPECT_STREQ(dest, "1234efg");
  // One report for each of the five bad calls, in call order. Move, set and compare also report
  // under the name Memory_Copy, so the text tells a read from a write but not which function was
  // called.
  const std::vector<std::string> want = {
      "Memory_Copy : IsBadReadPtr Error!",  "Memory_Copy : IsBadWritePtr Error!",
      "Memory_Copy : IsBadReadPtr Error!",  "Memory_Copy : IsBadWritePtr Error!",
      "Memory_Copy : IsBadReadPtr Error!",
  };
  EXPECT_EQ(BoxTexts(), want);
  ASSERT_FALSE(platform::Headless_MessageBoxLog().empty());
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].style, static_cast<UINT>(MB_ICONERROR));

  // The good paths.
  char m[8] = "abcdef";
  // The ranges overlap. A plain forward byte copy would repeat the first letter and give "aaaaaf".
  Memory_Move(m + 1, m, 4);
  EXPECT_STREQ(m, "aabcdf");
  Memory_Set(m, 2, 'z');
  EXPECT_STREQ(m, "zzbcdf");
  EXPECT_LT(Memory_Compare("abc", "abd", 3), 0);
  EXPECT_EQ(Memory_Compare("abc", "abc", 3), 0);
  Memory_Copy(nullptr, nullptr, 0);  // nothing to copy, nothing to report
  EXPECT_EQ(BoxTexts().size(), want.size());
}

TEST_F(UtilTest, GlobalMemoryIsZeroedAndGrows) {
  auto* p = static_cast<std::uint8_t*>(Mem_GlobalAlloc(16));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);
  p[0] = 7;
  Mem_GlobalFree(p);
}

// The exchanges a sort asks for, as (i, i - 1) pairs.
struct Log {
  std::vector<std::pair<int, int>> calls;
  std::vector<int> rows;  // the caller's rows, moved as told
};

// The sort names rows only by position, and this callback does the moving. Since `rows` starts as
// 0, 1, 2 and so on, it ends up listing the original positions in sorted order.
void Exchange(int i, int previous, void* context) {
  auto* log = static_cast<Log*>(context);
  log->calls.emplace_back(i, previous);
  std::swap(log->rows[static_cast<std::size_t>(i)], log->rows[static_cast<std::size_t>(previous)]);
}

TEST_F(UtilTest, SortsMoveTheChosenItemByNeighbourExchanges) {
  // The next item in order is found and carried to its place by neighbour swaps; among equal keys
  // the earlier one goes first. With keys 3, 0, 1 and zero counted as 99, the 1 at position 2 is
  // smallest and moves up by (2, 1) and (1, 0), leaving 3 and 99 already in order. Direction 0 is
  // ascending, 1 descending, and 2 moves nothing.
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    int direction;
    int keep_zero;
    std::vector<std::pair<int, int>> calls;
    std::vector<int> order;  // original positions in the sorted order
  } cases[] = {
      {"zero counts as 99", {3, 0, 1}, 0, 0, {{2, 1}, {1, 0}}, {2, 0, 1}},
      {"zero kept", {3, 0, 1}, 0, 1, {{1, 0}, {2, 1}}, {1, 2, 0}},
      {"descending", {1, 5, 5, 2}, 1, 1, {{1, 0}, {2, 1}, {3, 2}}, {1, 2, 3, 0}},
      {"stable ascending", {2, 1, 2, 1}, 0, 1, {{1, 0}, {3, 2}, {2, 1}}, {1, 3, 0, 2}},
      {"already sorted", {1, 2, 2, 9}, 0, 1, {}, {0, 1, 2, 3}},
      {"one item", {4}, 0, 0, {}, {0}},
      {"other direction", {3, 2, 1}, 2, 1, {}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    Log log;
    for (std::size_t i = 0; i < c.keys.size(); ++i) log.rows.push_back(static_cast<int>(i));
    // Keys sit in 4-byte rows after a 2-byte prefix.
    std::vector<std::uint8_t> table(c.keys.size() * 4);
    for (std::size_t i = 0; i < c.keys.size(); ++i) std::memcpy(&table[i * 4 + 2], &c.keys[i], 2);
    // The sort gets the address of the first key, not of the first row, and steps 4 bytes from key
    // to key. This shows that a key may sit anywhere inside a larger record.
    EXPECT_EQ(Sort_ByShortKey(table.data() + 2, 4, static_cast<int>(c.keys.size()), c.direction, &log, Exchange,
                              c.keep_zero),
              0);
    EXPECT_EQ(log.calls, c.calls) << c.name;
    EXPECT_EQ(log.rows, c.order) << c.name;
  }
}

TEST_F(UtilTest, ByteStringAndUnsignedSorts) {
  Log log{{}, {0, 1, 2}};
  // 200 has its top bit set. Read as a signed byte it would be -56 and come first; here it must
  // come last.
  const std::uint8_t bytes[3] = {200, 7, 100};
  EXPECT_EQ(Sort_ByByteKey(bytes, 1, 3, 0, &log, Exchange), 0);
  EXPECT_EQ(log.rows, (std::vector<int>{1, 2, 0}));

  // 0x8000 and above are large, not negative.
  Log u{{}, {0, 1}};
  const std::uint16_t words[2] = {0x8000, 1};
  EXPECT_EQ(Sort_ByInt16Key(words, 2, 2, 0, &u, Exchange), 0);
  EXPECT_EQ(u.rows, (std::vector<int>{1, 0}));
  Log w{{}, {0, 1}};
  // Direction 1 is descending and 0x8000 already stands first as the larger value, so no exchange
  // is asked for.
  EXPECT_EQ(Sort_ByUShortKey(words, 2, 2, 1, &w, Exchange), 0);
  EXPECT_TRUE(w.calls.empty());

  // Texts compared within their maximum length: "abcX" and "abcY" tie at 3.
  const char names[4][5] = {"abcY", "abcX", "ab", "b"};
  Log s{{}, {0, 1, 2, 3}};
  // The arguments after the table are the row size 5, the compared length 3 and the count 4. The
  // tied names keep their order 0, 1, although a full comparison would put "abcX" before "abcY".
  EXPECT_EQ(Sort_ByString(names, 5, 3, 4, 0, &s, Exchange), 0);
  EXPECT_EQ(s.rows, (std::vector<int>{2, 0, 1, 3}));

  // Makes the very next allocation fail. The sort must return -1 before it asks for any exchange,
  // so that the caller's rows are not left half sorted.
  Mem_FailAllocationAfter(0);
  Log f{{}, {0, 1}};
  EXPECT_EQ(Sort_ByByteKey(bytes, 1, 2, 0, &f, Exchange), -1);
  EXPECT_TRUE(f.calls.empty());
}

TEST_F(UtilTest, TextCopiesAndNames) {
  char d[16];
  // The returned pointer is the place of the terminator, where a caller can go on writing.
  char* end = Str_CopyN(d, "abcdef", 3);
  EXPECT_STREQ(d, "abc");
  EXPECT_EQ(end, d + 3);
  Str_AppendN(d, "xyz", 2);
  EXPECT_STREQ(d, "abcxy");

  // The family field is 8 bytes and the given field 6. A space is put in only when it is asked
  // for, the family name is shorter than its field and there is a given name. The result therefore
  // has at most 14 bytes plus the terminator: 8 + 6, or 7 + 1 + 6.
  struct Case {
    const char* family;
    const char* given;
    int with_space;
    const char* want;
  } cases[] = {
      {"abcd", "efgh", 1, "abcd efgh"},
      {"abcdefgh", "ij", 1, "abcdefghij"},  // 8-byte family name: no space
      {"abcd", "", 1, "abcd"},              // no given name: no trailing space
      {"abcdefgh", "", 1, "abcdefgh"},
      {"abcd", "efgh", 0, "abcdefgh"},
      {"abcdefghijk", "lmnopqrs", 1, "abcdefghlmnopq"},  // cut to the fields
  };
  for (const Case& c : cases) {
    char out[32];
    Name_Join(c.family, 8, c.given, 6, out, c.with_space);
    EXPECT_STREQ(out, c.want) << c.family << "/" << c.given;
  }
}

TEST_F(UtilTest, RatiosRanksAndMarks) {
  // The third argument is the number of decimal digits kept, so 1/3 at 3 digits is 333. With a
  // last argument of 0 the rest is cut off, and with 1 it is rounded half up.
  EXPECT_EQ(Calc_Ratio(1, 3, 3, 0), 333);
  EXPECT_EQ(Calc_Ratio(2, 3, 3, 0), 666);
  EXPECT_EQ(Calc_Ratio(2, 3, 3, 1), 667);
  EXPECT_EQ(Calc_Ratio(2, 3, 3, 2), 667);
  EXPECT_EQ(Calc_Ratio(1, 4, 1, 1), 3);   // 2.5 rounds up
  EXPECT_EQ(Calc_Ratio(1, 4, 1, 0), 2);
  // A zero denominator gives 0 instead of a division fault.
  EXPECT_EQ(Calc_Ratio(5, 0, 3, 1), 0);
  // a x 10^(digits + 1) above 32 bits: the right answer, not a wrapped one.
  EXPECT_EQ(Calc_Ratio(60000, 70000, 4, 0), 8571);
  // The true result, 4000000000000, does not fit an int and is held at the largest one.
  EXPECT_EQ(Calc_Ratio(4000000000u, 1, 3, 0), 0x7FFFFFFF);

  // The step is a fifth of the maximum: for 100 it is 20, so 59 falls in step 2. Order 0 uses the
  // step as the rank, and order 1 turns it round as 4 minus the step. The value 100 would be step
  // 5 and is held at 4. With `none` set, the end value that would rank 4 gives -1 instead: 0 in
  // order 1, 100 in order 0.
  struct Rank {
    int maximum, value, order, none, want;
  } ranks[] = {
      {100, 0, 1, 1, -1}, {100, 0, 1, 0, 4}, {100, 100, 1, 0, 0}, {100, 59, 1, 0, 2},
      {100, 100, 0, 1, -1}, {100, 100, 0, 0, 4}, {100, 0, 0, 0, 0}, {100, 59, 0, 0, 2},
      {3, 2, 0, 0, 2}, {0, 1, 0, 0, 1}, {2, 9, 1, 0, 0},  // maximum below 5: steps of 1, kept in 0..4
  };
  for (const Rank& r : ranks) {
    EXPECT_EQ(Calc_FifthsRank(r.maximum, r.value, r.order, r.none), r.want)
        << r.maximum << " " << r.value << " " << r.order;
  }

  // The mark follows the tenth of the maximum: 25 of 100 is tenth 2 and gives -1, while 75 is
  // tenth 7 and gives +1. Below a maximum of 10 the steps are 1 wide, so 4 of 5 counts as tenth 4
  // and not as 8.
  struct Mark {
    int maximum, value;
    const char* want;
  } marks[] = {{100, 0, "-3"}, {100, 25, "-1"}, {100, 50, "-"}, {100, 75, "+1"}, {100, 100, "+3"},
               {5, 0, "-3"},  {5, 4, "-"},      {0, 0, "-3"},   {9, 9, "+2"}};
  for (const Mark& m : marks) {
    char text[4] = {};
    Calc_TenthsMark(m.maximum, m.value, text);
    EXPECT_STREQ(text, m.want) << m.maximum << " " << m.value;
  }
  // Mode 0 clears the given bits and mode 1 sets them, leaving the others as they were.
  EXPECT_EQ(Flags_Update16(0x00F0, 0x0030, 0), 0x00C0);
  EXPECT_EQ(Flags_Update16(0x00F0, 0x0103, 1), 0x01F3);
  EXPECT_EQ(Flags_Update16(0x00F0, 0x0030, 2), 0x0030);
  // The weight belongs to the first value: 10 * 0.25 + 20 * 0.75 = 17.5, cut to 17.
  EXPECT_EQ(Calc_Lerp(10, 20, 0.25f), 17);
}

TEST_F(UtilTest, MoneyTextIsBoundedAndNeverSplitsACharacter) {
  // The amount counts units of 万, and 10000 of them make one 億: 12345 is 1 億 and 2345 万. A zero 万
  // part is dropped after 億, but a plain 0 still gives "0万". The sign is written once, in front.
  struct Case {
    std::int32_t amount;
    const char* want;
  } cases[] = {{12345, "1億2345万"}, {5000, "5000万"}, {-5, "-5万"}, {20000, "2億"}, {0, "0万"},
               {-20001, "-2億1万"}};
  for (const Case& c : cases) {
    char text[32];
    Fmt_Money(c.amount, text, sizeof text);
    EXPECT_STREQ(text, Sj(c.want)) << c.amount;
  }
  // "1億2345万" is 1 + 2 + 4 + 2 bytes: room for 8 cuts before 万, not inside it.
  char small[9];
  // Filled with a visible letter so that a missing terminator would show in the comparison.
  std::memset(small, 'x', sizeof small);
  Fmt_Money(12345, small, sizeof small);
  EXPECT_STREQ(small, Sj("1億2345"));
  // Two bytes of room: the 1 fits, but 億 needs two more bytes and is left out whole.
  char tiny[3];
  Fmt_Money(12345, tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "1");

  char digits[32];
  Num_ToFullWidth(305, digits, sizeof digits);
  EXPECT_STREQ(digits, Sj("３０５"));
  // Five bytes of room hold two full-width digits of two bytes each; the fifth byte stays unused
  // rather than take half of the third digit.
  char cut[6];
  Num_ToFullWidth(12345, cut, sizeof cut);
  EXPECT_STREQ(cut, Sj("１２"));

  char text[8] = "abc";
  const char dbcs[] = "\x82\xa0\x82\xa2";  // two double-byte characters
  std::memcpy(text, dbcs, sizeof dbcs);
  // A limit of 3 falls in the middle of the second character, so the cut moves back to 2.
  Str_CutAtCharacter(text, 3);
  EXPECT_EQ(std::strlen(text), 2u);
}

TEST_F(UtilTest, CalendarArithmetic) {
  // Weekdays count from Sunday as 0.
  EXPECT_EQ(Date_Weekday(2001, 4, 1), 0);
  EXPECT_EQ(Date_Weekday(2000, 2, 29), 2);
  EXPECT_EQ(Date_Weekday(2024, 1, 1), 1);
  EXPECT_EQ(Date_IsLeapYear(2000), 1);
  EXPECT_EQ(Date_IsLeapYear(1900), 0);
  EXPECT_EQ(Date_IsLeapYear(2024), 1);
  // The later month and day come first, and one year serves both: 29 days left of April and 3 of
  // May make 32. The next line crosses a leap February.
  EXPECT_EQ(Date_DaysBetween(2001, 5, 3, 4, 1), 32);
  EXPECT_EQ(Date_DaysBetween(2000, 3, 1, 2, 1), 29);

  // The month is the return value and the day comes back through the pointer; the year is not
  // returned. For 30 November plus 400 days, 365 lead to 30 November again and 35 more to 4
  // January, so two year ends are crossed.
  struct Add {
    int year, month, day, days, month_out, day_out;
  } adds[] = {
      {2001, 4, 1, 5, 4, 6},     {2001, 4, 28, 5, 5, 3},   {2001, 4, 30, 0, 4, 30}, {2001, 1, 31, 28, 2, 28},
      {2000, 2, 28, 1, 2, 29},   {2001, 2, 28, 1, 3, 1},   {2001, 12, 20, 11, 12, 31},
      {2001, 12, 31, 1, 1, 1},   // past December: January of the next year
      {2001, 11, 30, 400, 1, 4},  // far past the year's end, without running off the table
  };
  for (const Add& a : adds) {
    int m = 0, d = 0;
    EXPECT_EQ(Date_AddDays(a.year, a.month, a.day, a.days, &m, &d), a.month_out)
        << a.year << "-" << a.month << "-" << a.day << " + " << a.days;
    EXPECT_EQ(d, a.day_out) << a.year << "-" << a.month << "-" << a.day << " + " << a.days;
  }
}

TEST_F(UtilTest, Rectangles) {
  EXPECT_EQ(Rect_Overlaps(RECT{0, 0, 10, 10}, RECT{5, 5, 20, 20}), 1);
  EXPECT_EQ(Rect_Overlaps(RECT{0, 0, 10, 10}, RECT{-5, 2, 20, 4}), 1);  // no corner inside, still crossing
  // Right and bottom edges are exclusive, so rectangles that only touch do not overlap.
  EXPECT_EQ(Rect_Overlaps(RECT{0, 0, 10, 10}, RECT{10, 0, 20, 10}), 0);

  // The rectangle is shifted and keeps its size of 20 x 20: 5 to the right and 10 up.
  RECT r{-5, 90, 15, 110};
  Rect_ClampInto(&r, 100, 100);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 20);
  EXPECT_EQ(r.top, 80);
  EXPECT_EQ(r.bottom, 100);
  RECT wide{-5, 0, 120, 10};  // wider than the limit: the left side wins
  Rect_ClampInto(&wide, 100, 100);
  EXPECT_EQ(wide.left, 0);
  EXPECT_EQ(wide.right, 125);

  const RectXYWH outer{10, 10, 100, 50};
  EXPECT_EQ(Rect_Contains(10, 10, outer), 1);
  EXPECT_EQ(Rect_Contains(110, 10, outer), 0);
  RectXYWH in{5, 8, 20, 10};
  // Mode 0 clips. The result is the offset of the first visible pixel in a source as wide as the
  // original rectangle: 5 columns are cut on the left and 2 rows of 20 at the top, which gives 45.
  // The old width must be used for this, not the clipped 15.
  EXPECT_EQ(Rect_Fit(outer, &in, 0), 5 + 20 * 2);
  EXPECT_EQ(in.x, 10);
  EXPECT_EQ(in.y, 10);
  EXPECT_EQ(in.width, 15);
  EXPECT_EQ(in.height, 8);
  RectXYWH away{200, 0, 5, 5};
  EXPECT_EQ(Rect_Fit(outer, &away, 0), 0);
  EXPECT_EQ(away.height, 0);
  // Mode 1 moves the rectangle without clipping it. The outer one ends at 110 and 60, so x becomes
  // 110 - 20 = 90 and y becomes 60 - 10 = 50.
  RectXYWH moved{100, 55, 20, 10};
  EXPECT_EQ(Rect_Fit(outer, &moved, 1), 0);
  EXPECT_EQ(moved.x, 90);
  EXPECT_EQ(moved.y, 50);
}

TEST_F(UtilTest, StopwatchDividesAndSurvivesTheClockWrap) {
  Stopwatch s;
  Stopwatch_Start(&s, 0);  // a zero divisor counts as 1
  platform::Headless_AdvanceClock(50);
  EXPECT_EQ(Stopwatch_Elapsed(&s), 50u);
  // The elapsed time is counted in whole units of the divisor: 95 / 10 gives 9. Init then sets the
  // divisor to 1 but keeps the saved one, which Restart brings back.
  Stopwatch_Start(&s, 10);
  Stopwatch_SaveDivisor(&s);
  platform::Headless_AdvanceClock(95);
  EXPECT_EQ(Stopwatch_Elapsed(&s), 9u);
  Stopwatch_Init(&s);
  EXPECT_EQ(s.divisor, 1);
  Stopwatch_Restart(&s);
  EXPECT_EQ(s.divisor, 10);

  // Start 10 ms before the 32-bit millisecond clock wraps, read 20 ms later.
  const std::uint32_t now = timeGetTime();
  // Moves the clock to 0xFFFFFFF6. Twenty milliseconds later it reads 10; the 9 up to the highest
  // value plus these 10 make the expected 19.
  platform::Headless_AdvanceClock(0xFFFFFFFFull - now - 9);
  Stopwatch_Start(&s, 1);
  platform::Headless_AdvanceClock(20);
  EXPECT_EQ(Stopwatch_Elapsed(&s), 19u);  // across the wrap, one millisecond less
}

TEST_F(UtilTest, BoundedFormattingNeverSplitsACharacter) {
  // 200 double-byte characters: the box text keeps 127 of them (254 bytes).
  std::string long_text;
  // 400 bytes in all, well past the limit. A 128th character would need 256 bytes where 255 fit,
  // so it is dropped whole.
  for (int i = 0; i < 200; ++i) long_text += Sj("国");
  Dbg_Box("%s", long_text.c_str());
  EXPECT_EQ(std::strlen(BoxText), 254u);
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].caption, "Box");
  // One single byte first: 255 bytes fit exactly.
  Dbg_Box("a%s", long_text.c_str());
  EXPECT_EQ(std::strlen(BoxText), 255u);

  EXPECT_STREQ(Str_Format4("%d-%d-%d-%d", 1, -2, 3, 4), "1--2-3-4");
  EXPECT_STREQ(Str_Format4F("%.1f/%.2f/%g/%g", 1.5f, 0.25f, 2.0f, -1.0f), "1.5/0.25/2/-1");
  const std::string fmt = long_text + "%d";
  EXPECT_EQ(std::strlen(Str_Format4(fmt.c_str(), 7, 0, 0, 0)), 254u);
}

// A window that records the messages it gets.
std::vector<UINT>* g_seen = nullptr;
// A window procedure has no parameter for the test's own data, so the list is reached through a
// global. Messages below WM_USER are not recorded, which keeps the traffic of creating and
// enabling windows out of the expected lists.
LRESULT CALLBACK RecordProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (g_seen && msg >= WM_USER) g_seen->push_back(msg);
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

TEST_F(UtilTest, WindowAndMessageHelpers) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordProc;
  wc.lpszClassName = "UTIL TEST";
  RegisterClassA(&wc);
  // Same procedure under another class name. The name alone makes the child `kept` stay enabled
  // further down.
  WNDCLASSA frame = wc;
  frame.lpszClassName = "ZRN FRAME WINDOW";
  RegisterClassA(&frame);
  std::vector<UINT> seen;
  g_seen = &seen;
  HWND owner = CreateWindowExA(0, "UTIL TEST", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND a = CreateWindowExA(0, "UTIL TEST", "", WS_CHILD, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  HWND b = CreateWindowExA(0, "UTIL TEST", "", WS_CHILD, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  HWND kept = CreateWindowExA(0, "ZRN FRAME WINDOW", "", WS_CHILD, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);

  // Pumping by range: only the range is dispatched, and it says whether one
  // was for the window.
  PostMessageA(a, WM_USER + 1, 0, 0);
  PostMessageA(b, WM_USER + 5, 0, 0);
  // WM_USER + 5 is dispatched but belongs to `b`, so the result for `a` is 0. WM_USER + 1 lies
  // outside the range and waits in the queue for the next call.
  EXPECT_EQ(Msg_PumpRange(a, WM_USER + 4, WM_USER + 6), 0);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 5}));
  EXPECT_EQ(Msg_PumpRange(a, WM_USER, WM_USER + 2), 1);
  PostMessageA(a, WM_USER + 2, 0, 0);
  // Discarded messages are removed without being dispatched. The pump that follows finds nothing,
  // and WM_USER + 2 does not appear in `seen`.
  Msg_Discard(WM_USER, WM_USER + 3);
  EXPECT_EQ(Msg_PumpRange(nullptr, WM_USER, WM_USER + 3), 0);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 5, WM_USER + 1}));

  // Disabling all children but the listed ones and the kept classes.
  HWND listed[1] = {b};
  EnableList off{1, 1, listed};
  // EnumChildWindows returns only after the last child was visited, so the local list may be
  // passed by address.
  EnumChildWindows(owner, Wnd_EnableChildProc, reinterpret_cast<LPARAM>(&off));
  EXPECT_FALSE(IsWindowEnabled(a));
  EXPECT_TRUE(IsWindowEnabled(b));
  EXPECT_TRUE(IsWindowEnabled(kept));

  // Ending a temporary subclass enables them again and notifies.
  TempSubclass record;
  record.active = 1;
  record.saved_proc = RecordProc;
  record.pending = 3;
  record.total = 4;
  record.owner = owner;
  record.notify = owner;
  record.command = 77;
  // Ending the subclass adds the pending 3 to the total of 4 and clears it, counts one use and
  // enables `a` again. The notice is left in the owner's queue as WM_COMMAND with the command 77
  // and the window handle, so PeekMessageA can find it.
  EXPECT_EQ(Wnd_EndTempSubclass(b, WM_USER + 9, 0, 0, &record), 0);
  EXPECT_EQ(record.active, 0);
  EXPECT_EQ(record.use_count, 1);
  EXPECT_EQ(record.total, 7);
  EXPECT_EQ(record.pending, 0);
  EXPECT_TRUE(IsWindowEnabled(a));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 77u);
  EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(Wnd_EndTempSubclass(b, WM_USER + 9, 0, 0, &record), 0);  // no longer active
  EXPECT_EQ(record.use_count, 1);

  // The empty slot in the middle must be skipped without ending the loop, and the destroyed
  // handles are set to null so that they cannot be used again.
  HWND list[3] = {a, nullptr, b};
  Wnd_DestroyAll(list, 3);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list[2], nullptr);
  // `seen` is about to go out of scope, and a later message would otherwise be written through a
  // dangling pointer.
  g_seen = nullptr;
}

}  // namespace
