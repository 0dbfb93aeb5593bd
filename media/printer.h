// TextPrinter: writes CP932 text into an 8-bit MemBitmap on a grid of
// character cells, in one colour index with an optional drop shadow. Glyphs
// are rendered with GDI into a private glyph bitmap (filled with 255, black
// ink on white, so ink is index 0) and only the ink is copied into the
// target. Numbers print right-aligned in fixed fields; a ruby line of small
// text can sit above a stretch of normal text (byte 7, base, 7, ruby, 7).
//
// A byte column is one half-width cell; a double-byte character takes two.
// A run that reaches the last column wraps to the next row; a double-byte
// character that would straddle the last column moves whole to the next row.
// Ink and shadow are cut to the target bitmap.
#pragma once

#include <cstdint>

#include "media/membitmap.h"
#include "platform/win_gdi.h"

class TextPrinter {
 public:
  TextPrinter() = default;
  ~TextPrinter();  // Printer_Release
  TextPrinter(const TextPrinter&) = delete;
  TextPrinter& operator=(const TextPrinter&) = delete;

  MemBitmap* target = nullptr;        // not owned
  MemBitmap* glyphs = nullptr;        // owned
  std::uint8_t* glyph_pixels = nullptr;
  HFONT main_font = nullptr;
  HFONT small_font = nullptr;
  std::int32_t origin_x = 0, origin_y = 0;  // where column 0 of row 0 lands (y from the top)
  std::int32_t last_column = 0, last_row = 0;
  std::int32_t advance = 0;           // pixels per byte column
  std::int32_t cell_height = 0;
  std::int32_t small_width = 0, small_height = 0;
  std::int32_t line_gap = 0;
  std::uint8_t colour = 0;
  std::uint8_t shadow_colour = 0;
  std::int32_t full_width_digits = 1;
  std::int32_t column = 0, row = 0;   // the cursor
  LOGFONTA main_desc{};
  LOGFONTA small_desc{};
  std::int32_t printed = 0;           // bytes consumed by Printer_Print
  std::int32_t shadow_offset = 0;     // 0 none; n: n pixels right and down
  std::int32_t overflow = 0;          // a ruby group ran past the last row
};

// Binds the printer to a target and makes the glyph bitmap of
// (cell_width x (last_column + 1)) x (cell_height + small_height). Fonts are
// described, not yet made. 0, or -1 when the glyph bitmap cannot be made.
int Printer_Setup(TextPrinter& p, MemBitmap* target, int origin_x, int origin_y, int last_column, int last_row,
                  int cell_width, int cell_height, int small_width, int small_height, int line_gap, int bold);
HFONT Printer_UseGothic(TextPrinter& p);
HFONT Printer_UseMincho(TextPrinter& p);
HFONT Printer_CreateFonts(TextPrinter& p);
void Printer_DeleteFonts(TextPrinter& p);
void Printer_Release(TextPrinter& p);
void Printer_SetColor(TextPrinter& p, int colour);
void Printer_SetShadowColor(TextPrinter& p, int colour);
// Values above the limits are set to them; returns how many were (0..2).
int Printer_SetCursor(TextPrinter& p, int column, int row);
// One column on, wrapping; 1 when the row is now past the last row.
int Printer_NextCell(TextPrinter& p);
void Printer_Print(TextPrinter& p, const char* text);
void Printer_PrintInt(TextPrinter& p, std::int32_t value);   // 10 places
void Printer_PrintShort(TextPrinter& p, std::int16_t value); // 5 places
void Printer_PrintByte(TextPrinter& p, std::uint8_t value);  // 3 places
// Right-aligned in (places x 2) bytes with full-width digits, else places.
void Printer_PrintNumber(TextPrinter& p, std::uint32_t value, std::uint32_t divisor);
void Printer_PrintDigit(TextPrinter& p, int digit);
// Bytes up to the first 0 or line feed, or byte 7 when there is a small font.
int Printer_RunLength(const TextPrinter& p, const char* text);
// The ink of the whole glyph bitmap to (x, y) of the target, no shadow.
void Printer_CopyAllGlyphs(TextPrinter& p, int x, int y);
