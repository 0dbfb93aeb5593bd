// The glyph-by-glyph text printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "media/membitmap.h"
#include "media/printer.h"
#include "platform/cp932.h"
#include "platform/headless.h"

namespace {

// Each test draws on a fresh 160 x 64 bitmap filled with 200, and Setup gives the printer ink
// colour 50. Counting or comparing those two values therefore tells glyph pixels from untouched
// background.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    MemBmp_CreateDC(target_, 7);
    ASSERT_NE(MemBmp_Create(target_, 160, 64, 1), nullptr);
    MemBmp_Fill(target_, 200);
  }
  // A printer of `columns` byte columns and `rows` rows, 6 x 12 cells.
  void Setup(TextPrinter& p, int columns, int rows, int small_width = 0, int small_height = 0) {
    // The printer takes the last valid column and row rather than counts, so 10 columns and 3 rows
    // are passed as 9 and 2. Cells start at x 2, y 3, an offset the pixel ranges in the tests
    // below must include.
    ASSERT_EQ(Printer_Setup(p, &target_, 2, 3, columns - 1, rows - 1, 6, 12, small_width, small_height, 2, 0), 0);
    Printer_UseGothic(p);
    Printer_SetColor(p, 50);
  }
  // Returns a copy, because tests refill the bitmap and print again before comparing the two
  // pictures.
  std::vector<std::uint8_t> Pixels() const {
    return std::vector<std::uint8_t>(target_.bits, target_.bits + target_.stride * target_.height);
  }
  // Pixel at (x, y), y from the top.
  int At(int x, int y) const { return target_.bits[(target_.height - 1 - y) * target_.stride + x]; }
  int InkCount(int colour) const {
    const std::uint8_t* bits = target_.bits;
    return static_cast<int>(std::count(bits, bits + target_.stride * target_.height, colour));
  }

  // Printers are given the address of this bitmap, so it belongs to the fixture and outlives the
  // printers local to a test.
  MemBitmap target_;
};

TEST_F(PrinterTest, NumbersAreRightAlignedInFixedFields) {
  struct Case {
    const char* name;
    int full_width;
    void (*print)(TextPrinter&);
    // Columns count bytes: a full-width digit takes two, so 42 as a short fills 6 spaces plus 2 x
    // 2 columns and ends at 10, while the ASCII form ends at 5.
    const char* same_as;  // the text the number must print as (UTF-8)
    int end_column;
  } cases[] = {
      {"short 42, full-width", 1, [](TextPrinter& p) { Printer_PrintShort(p, 42); }, "      ４２", 10},
      {"short 42, ASCII", 0, [](TextPrinter& p) { Printer_PrintShort(p, 42); }, "   42", 5},
      {"byte 0", 1, [](TextPrinter& p) { Printer_PrintByte(p, 0); }, "    ０", 6},
      {"int 1005", 0, [](TextPrinter& p) { Printer_PrintInt(p, 1005); }, "      1005", 10},
      {"int -1 as unsigned", 0, [](TextPrinter& p) { Printer_PrintInt(p, -1); }, "4294967295", 10},
      {"digit 7", 1, [](TextPrinter& p) { Printer_PrintDigit(p, 7); }, "７", 2},
  };
  for (const Case& c : cases) {
    MemBmp_Fill(target_, 200);
    TextPrinter a;
    Setup(a, 24, 2);
    a.full_width_digits = c.full_width;
    c.print(a);
    EXPECT_EQ(a.column, c.end_column) << c.name;
    const auto number = Pixels();

    // The expected text goes onto an equally blank bitmap, so equality of all pixels checks the
    // padding and position as well as the digits.
    MemBmp_Fill(target_, 200);
    TextPrinter b;
    Setup(b, 24, 2);
    Printer_Print(b, Sj(c.same_as));
    EXPECT_EQ(Pixels(), number) << c.name;
    // Without this, two blank pictures would also compare equal.
    EXPECT_GT(InkCount(50), 0) << c.name;
  }
}

TEST_F(PrinterTest, ShadowIsDrawnBeforeTheInk) {
  TextPrinter plain;
  Setup(plain, 24, 2);
  Printer_Print(plain, Sj("国語ＡＢ"));
  const auto ink = Pixels();

  MemBmp_Fill(target_, 200);
  TextPrinter p;
  Setup(p, 24, 2);
  p.shadow_offset = 1;
  Printer_SetShadowColor(p, 60);
  Printer_Print(p, Sj("国語ＡＢ"));
  const auto shadowed = Pixels();
  const int w = target_.stride, h = target_.height;
  int shadow_pixels = 0;
  // The loops stop one short of each edge because the shadow pixel is looked up at x + 1, y + 1.
  for (int y = 0; y + 1 < h; ++y) {
    for (int x = 0; x + 1 < w; ++x) {
      const auto at = [&](const std::vector<std::uint8_t>& v, int xx, int yy) {
        return v[static_cast<std::size_t>((h - 1 - yy) * w + xx)];
      };
      if (at(ink, x, y) == 50) {
        ASSERT_EQ(at(shadowed, x, y), 50) << "ink wins at " << x << "," << y;
        // Where the shifted pixel is ink too, the ink covers the shadow, so 60 is expected only
        // outside the plain picture's ink.
        if (at(ink, x + 1, y + 1) != 50) {
          ASSERT_EQ(at(shadowed, x + 1, y + 1), 60);
          ++shadow_pixels;
        }
      }
    }
  }
  EXPECT_GT(shadow_pixels, 10);
}

TEST_F(PrinterTest, CursorLimitsLineFeedsAndPlainBellBytes) {
  TextPrinter p;
  Setup(p, 10, 3);
  // The result matches how many coordinates were limited: 40 and 9 both exceed 9 and 2, giving 2;
  // with 3 and 9 only the row does, giving 1.
  EXPECT_EQ(Printer_SetCursor(p, 40, 9), 2);
  EXPECT_EQ(p.column, 9);
  EXPECT_EQ(p.row, 2);
  EXPECT_EQ(Printer_SetCursor(p, 3, 9), 1);
  EXPECT_EQ(Printer_SetCursor(p, 1, 0), 0);

  Printer_Print(p, "ab\n");
  EXPECT_EQ(p.column, 0);
  EXPECT_EQ(p.row, 1);
  // The line feed counts as a printed byte.
  EXPECT_EQ(p.printed, 3);

  // Without a small font byte 7 is an ordinary byte of a run.
  EXPECT_EQ(p.small_font, nullptr);
  // The literal is split because "\x07b" would be read as the single hex escape 0x7B.
  Printer_Print(p, "a\x07" "b");
  EXPECT_EQ(p.column, 3);
  EXPECT_EQ(p.row, 1);

  EXPECT_EQ(Printer_SetCursor(p, 9, 0), 0);
  EXPECT_EQ(Printer_NextCell(p), 0);
  EXPECT_EQ(p.column, 0);
  EXPECT_EQ(p.row, 1);
}

TEST_F(PrinterTest, RunsWrapAndStopAtTheLastRow) {
  struct Case {
    const char* name;
    int columns, rows;
    const char* text;  // UTF-8
    // In the double-byte case, abc leaves one column, so あ moves to row 1, い fills that row and
    // the cursor wraps to row 2. That is 3 + 2 + 2 = 7 bytes. In the cut case the cursor ends at
    // row 1, one past the last row, after 4 bytes.
    int column, row, printed;
  } cases[] = {
      {"wrap", 4, 3, "abcdef", 2, 1, 6},
      {"exact fit wraps", 4, 3, "abcd", 0, 1, 4},
      {"double-byte moves whole", 4, 3, "abcあい", 0, 2, 7},
      {"cut at the last row", 4, 1, "abcdefgh", 0, 1, 4},
      {"line feed then more", 4, 3, "ab\ncd", 2, 1, 5},
  };
  for (const Case& c : cases) {
    TextPrinter p;
    Setup(p, c.columns, c.rows);
    Printer_Print(p, Sj(c.text));
    EXPECT_EQ(p.column, c.column) << c.name;
    EXPECT_EQ(p.row, c.row) << c.name;
    EXPECT_EQ(p.printed, c.printed) << c.name;
  }
  // Nothing prints below the last row or without a glyph bitmap.
  TextPrinter p;
  Setup(p, 4, 1);
  p.row = 1;
  MemBmp_Fill(target_, 200);
  Printer_Print(p, "ab");
  EXPECT_EQ(InkCount(50), 0);
  TextPrinter empty;
  Printer_Print(empty, "ab");
  EXPECT_EQ(empty.printed, 0);
}

TEST_F(PrinterTest, DoubleByteCharacterAtTheLineEndGoesToTheNextRow) {
  TextPrinter p;
  Setup(p, 4, 2);
  Printer_Print(p, Sj("abcあ"));
  // Column 3 of row 0 stays empty; あ starts row 1.
  const int row_pitch = 12 + 2;
  int ink_col3 = 0, ink_row1 = 0;
  // Column 3 covers x 20 to 25, and row 0 covers y 3 to 14.
  for (int y = 3; y < 3 + 12; ++y)
    for (int x = 2 + 3 * 6; x < 2 + 4 * 6; ++x) ink_col3 += At(x, y) == 50;
  for (int y = 3 + row_pitch; y < 3 + row_pitch + 12; ++y)
    for (int x = 2; x < 2 + 12; ++x) ink_row1 += At(x, y) == 50;
  EXPECT_EQ(ink_col3, 0);
  EXPECT_GT(ink_row1, 10);
}

TEST_F(PrinterTest, RubySitsAboveItsBase) {
  TextPrinter p;
  Setup(p, 20, 2, 4, 6);
  ASSERT_NE(p.small_font, nullptr);
  Printer_Print(p, Sj("\x07漢字\x07かんじ\x07了"));
  EXPECT_EQ(p.column, 6);  // 漢字 and 了: the ruby takes no columns
  EXPECT_EQ(p.row, 0);
  int ruby_ink = 0, base_ink = 0;
  for (int x = 2; x < 2 + 4 * 6; ++x) {
    // The 6-pixel ruby strip takes y 3 to 8 and pushes the 12-pixel base down to y 9 to 20.
    for (int y = 3; y < 3 + 6; ++y) ruby_ink += At(x, y) == 50;
    for (int y = 3 + 6; y < 3 + 18; ++y) base_ink += At(x, y) == 50;
  }
  EXPECT_GT(ruby_ink, 5);
  EXPECT_GT(base_ink, 20);

  // A base running past the line goes on at the start of the next row.
  TextPrinter q;
  Setup(q, 4, 2, 4, 6);
  // After ab, 漢 fills columns 2 and 3 and 字 lands on row 1, leaving the cursor at column 2.
  Printer_Print(q, Sj("ab\x07漢字\x07かんじ\x07"));
  EXPECT_EQ(q.row, 1);
  EXPECT_EQ(q.column, 2);
  EXPECT_EQ(q.overflow, 0);
  TextPrinter r;
  // With a single row there is no next line for 字, so overflow is set.
  Setup(r, 4, 1, 4, 6);
  Printer_Print(r, Sj("ab\x07漢字\x07かんじ\x07"));
  EXPECT_EQ(r.overflow, 1);
}

}  // namespace
