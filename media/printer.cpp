/*
 * Lays CP932 text out on a grid of byte-wide cells and draws it into an 8-bit target by way of a
 * private GDI bitmap. Setup has to succeed first, and UseGothic, UseMincho or CreateFonts then
 * makes the fonts. Print cuts its text into runs, renders each into the glyph bitmap, and CopyInk
 * moves the ink across in the current colours. The number calls build a short string and hand it
 * to Print, so they share its cursor, which stays where the last text ended.
 */
#include "media/printer.h"

#include <cstring>

#include "platform/cp932.h"

namespace {

// "標準ゴシック" and "標準明朝" in code page 932.
constexpr char kGothic[] = "\x95\x57\x8f\x80\x83\x53\x83\x56\x83\x62\x83\x4e";
constexpr char kMincho[] = "\x95\x57\x8f\x80\x96\xbe\x92\xa9";

void Describe(LOGFONTA& f, int height, int weight) {
  f = LOGFONTA{};
  f.lfHeight = -height;
  f.lfWeight = weight;
  f.lfCharSet = SHIFTJIS_CHARSET;
  f.lfOutPrecision = OUT_STROKE_PRECIS;
  f.lfClipPrecision = CLIP_STROKE_PRECIS;
  f.lfQuality = DRAFT_QUALITY;
  f.lfPitchAndFamily = FF_MODERN;
  std::memcpy(f.lfFaceName, kGothic, sizeof kGothic);
}

int GlyphWidth(const TextPrinter& p) { return p.glyphs ? p.glyphs->stride : 0; }
int GlyphHeight(const TextPrinter& p) { return p.glyphs ? p.glyphs->height : 0; }
int RowPitch(const TextPrinter& p) { return GlyphHeight(p) + p.line_gap; }

void FillGlyphs(TextPrinter& p) { MemBmp_Fill(*p.glyphs, 255); }

// Takes y from the top while the bitmap stores its bottom row first: with height 10, y = 0 is
// stored row 9. Pixels outside are dropped here, so callers may pass positions that run over an
// edge.
void Put(MemBitmap& t, int x, int y, std::uint8_t c) {
  if (x < 0 || y < 0 || x >= t.stride || y >= t.height || !t.bits) return;
  t.bits[static_cast<std::ptrdiff_t>(t.height - 1 - y) * t.stride + x] = c;
}

// The ink of glyph columns [s, e) of every glyph row to target (x, y): the
// shadow first, then the ink, so ink wins where a shadow falls on it.
void CopyInk(TextPrinter& p, int s, int e, int x, int y, bool shadow) {
  if (!p.target) return;
  const int gw = GlyphWidth(p), gh = GlyphHeight(p);
  if (s < 0) s = 0;
  if (e > gw) e = gw;
  if (e <= s) return;
  const std::uint8_t* g = p.glyphs->bits;
  const int passes = shadow && p.shadow_offset > 0 ? 2 : 1;
  for (int pass = passes; pass >= 1; --pass) {
    const bool is_shadow = pass == 2;
    const int d = is_shadow ? p.shadow_offset : 0;
    const std::uint8_t c = is_shadow ? p.shadow_colour : p.colour;
    for (int r = 0; r < gh; ++r) {
      const std::uint8_t* row = g + static_cast<std::ptrdiff_t>(gh - 1 - r) * gw;
      for (int col = s; col < e; ++col) {
        if (row[col] == 0) Put(*p.target, x + col - s + d, y + r + d, c);
      }
    }
  }
}

void Text(TextPrinter& p, HFONT font, int x, int y, const char* text, int n) {
  if (n <= 0) return;
  HGDIOBJ old = SelectObject(p.glyphs->dc, font);
  TextOutA(p.glyphs->dc, x, y, text, n);
  SelectObject(p.glyphs->dc, old);
}

// How many of the first n bytes of text can go on the line without cutting
// a double-byte character at the end.
int WholeCharacters(const char* text, int n) {
  // A lead byte counts as two unless the terminator follows it. With two double-byte characters
  // and n = 3 the result is 2; with n = 1 it is 0.
  int i = 0;
  while (i < n) {
    const int len = cp932::IsLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] ? 2 : 1;
    if (i + len > n) break;
    i += len;
  }
  return i;
}

// Counts up to byte 7 or the terminator, and to a line feed as well when asked. CP932 trail bytes
// start at 0x40, so a plain byte scan cannot mistake half a character for one of these.
int Length(const char* s, int stop_at_newline) {
  int n = 0;
  while (s[n] && s[n] != 7 && !(stop_at_newline && s[n] == 10)) ++n;
  return n;
}

// A ruby group at text (the first byte 7). Returns the text after it.
const char* Ruby(TextPrinter& p, const char* text, int& c, int& r) {
  const char* base = text + 1;
  const int b = Length(base, 0);
  const char* ruby = base + b;
  if (*ruby == 7) ++ruby;
  const int k = *ruby ? Length(ruby, 1) : 0;
  const char* after = ruby + k;
  if (*after == 7) ++after;

  const int adv = p.advance, sw = p.small_width;
  const int line = (p.last_column + 1) * adv;
  int bp = b;
  bool base_wraps = false;
  // Reaching the last column already counts as wrapping: with last_column 9 and c = 6, a base of
  // four bytes gives 4 > 3, so all four are drawn here and the remainder below is empty.
  if (b > p.last_column - c) {
    bp = WholeCharacters(base, p.last_column - c + 1);
    base_wraps = true;
  }
  // The ruby is shortened until it ends within the row, then cut back to whole characters.
  int kp = k;
  while (kp > 0 && c * adv + kp * sw > line) --kp;
  kp = WholeCharacters(ruby, kp);

  FillGlyphs(p);
  Text(p, p.main_font, c * adv, p.small_height, base, bp);
  Text(p, p.small_font, c * adv, 0, ruby, kp);
  int e = (c + bp) * adv;
  if (c * adv + kp * sw > e) e = c * adv + kp * sw;
  CopyInk(p, c * adv, e, p.origin_x + c * adv, p.origin_y + r * RowPitch(p), true);
  c += bp;

  if (base_wraps) {
    c = 0;
    ++r;
    if (r > p.last_row) {
      // The rest of the group is dropped, but the text after it is still returned, so Print counts
      // the whole group as consumed.
      p.overflow = 1;
      return after;
    }
    FillGlyphs(p);
    Text(p, p.main_font, 0, p.small_height, base + bp, b - bp);
    if (kp < k) Text(p, p.small_font, 0, 0, ruby + kp, k - kp);
    int w = (b - bp) * adv;
    if (kp < k && (k - kp) * sw > w) w = (k - kp) * sw;
    CopyInk(p, 0, w, p.origin_x, p.origin_y + r * RowPitch(p), true);
    c += b - bp;
    if (c > p.last_column) c = p.last_column;
  } else if (kp < k && r + 1 <= p.last_row) {
    // The base fitted but its ruby did not: the remainder goes above the start of the next row
    // while the cursor stays on this one.
    FillGlyphs(p);
    Text(p, p.small_font, 0, 0, ruby + kp, k - kp);
    CopyInk(p, 0, (k - kp) * sw, p.origin_x, p.origin_y + (r + 1) * RowPitch(p), true);
  }
  return after;
}

}  // namespace

TextPrinter::~TextPrinter() { Printer_Release(*this); }

int Printer_Setup(TextPrinter& p, MemBitmap* target, int origin_x, int origin_y, int last_column, int last_row,
                  int cell_width, int cell_height, int small_width, int small_height, int line_gap, int bold) {
  Printer_Release(p);
  p.target = target;
  p.glyphs = new MemBitmap;
  MemBmp_CreateDC(*p.glyphs, target ? target->owner : 0);
  p.glyph_pixels = MemBmp_Create(*p.glyphs, cell_width * (last_column + 1), cell_height + small_height, 1);
  if (!p.glyph_pixels) {
    delete p.glyphs;
    p.glyphs = nullptr;
    return -1;
  }
  p.origin_x = origin_x;
  p.origin_y = origin_y;
  p.last_column = last_column;
  p.last_row = last_row;
  // Bold text is set one pixel tighter per byte: a cell_width of 9 advances by 8.
  p.advance = bold ? cell_width - 1 : cell_width;
  p.cell_height = cell_height;
  p.small_width = small_width;
  p.small_height = small_height;
  p.line_gap = line_gap;
  p.colour = 0;
  p.shadow_colour = 0;
  p.full_width_digits = 1;
  p.column = 0;
  p.row = 0;
  p.printed = 0;
  p.shadow_offset = 0;
  p.overflow = 0;
  Describe(p.main_desc, cell_height, bold ? FW_BOLD : FW_NORMAL);
  Describe(p.small_desc, small_height, FW_NORMAL);
  return 0;
}

void Printer_DeleteFonts(TextPrinter& p) {
  if (p.main_font) DeleteObject(p.main_font);
  if (p.small_font) DeleteObject(p.small_font);
  p.main_font = nullptr;
  p.small_font = nullptr;
}

// Returns the font made last, which is the small one when small_width is above 0. Without a small
// font, byte 7 loses its ruby meaning and Print treats it as ordinary text.
HFONT Printer_CreateFonts(TextPrinter& p) {
  Printer_DeleteFonts(p);
  p.main_font = CreateFontIndirectA(&p.main_desc);
  if (p.small_width > 0) {
    p.small_font = CreateFontIndirectA(&p.small_desc);
    return p.small_font;
  }
  return p.main_font;
}

// Changes only the main face; the small font is made again from the description Setup wrote, so
// Setup has to come first.
HFONT Printer_UseGothic(TextPrinter& p) {
  std::memset(p.main_desc.lfFaceName, 0, sizeof p.main_desc.lfFaceName);
  std::memcpy(p.main_desc.lfFaceName, kGothic, sizeof kGothic);
  return Printer_CreateFonts(p);
}

HFONT Printer_UseMincho(TextPrinter& p) {
  std::memset(p.main_desc.lfFaceName, 0, sizeof p.main_desc.lfFaceName);
  std::memcpy(p.main_desc.lfFaceName, kMincho, sizeof kMincho);
  return Printer_CreateFonts(p);
}

void Printer_Release(TextPrinter& p) {
  Printer_DeleteFonts(p);
  delete p.glyphs;
  p.glyphs = nullptr;
  p.glyph_pixels = nullptr;
}

void Printer_SetColor(TextPrinter& p, int colour) { p.colour = static_cast<std::uint8_t>(colour); }
void Printer_SetShadowColor(TextPrinter& p, int colour) { p.shadow_colour = static_cast<std::uint8_t>(colour); }

// A negative value is raised to 0 without being counted in the result.
int Printer_SetCursor(TextPrinter& p, int column, int row) {
  int limited = 0;
  if (column > p.last_column) column = p.last_column, ++limited;
  if (row > p.last_row) row = p.last_row, ++limited;
  p.column = column < 0 ? 0 : column;
  p.row = row < 0 ? 0 : row;
  return limited;
}

int Printer_NextCell(TextPrinter& p) {
  if (++p.column > p.last_column) {
    p.column = 0;
    ++p.row;
  }
  return p.row > p.last_row ? 1 : 0;
}

int Printer_RunLength(const TextPrinter& p, const char* text) {
  int n = 0;
  while (text[n] && text[n] != 10 && !(text[n] == 7 && p.small_font)) ++n;
  return n;
}

void Printer_Print(TextPrinter& p, const char* text) {
  // A row past the last one, left by an earlier Print that ran out of space, blocks output until
  // the cursor is set again.
  if (!text || !p.glyphs || p.row > p.last_row) return;
  HGDIOBJ old_font = SelectObject(p.glyphs->dc, p.main_font ? static_cast<HGDIOBJ>(p.main_font) : nullptr);
  HGDIOBJ old_bitmap = SelectObject(p.glyphs->dc, p.glyphs->bitmap);
  const char* s = text;
  int c = p.column, r = p.row;
  while (*s) {
    const int n = Printer_RunLength(p, s);
    if (n > 0) {
      int count = n;
      bool wrap = false;
      // A run that exactly fills the row wraps too, and a line feed right after it moves down once
      // more. With one cell left and a double-byte character next, count is 0 and the character
      // starts the next row.
      if (n > p.last_column - c) {
        count = WholeCharacters(s, p.last_column - c + 1);
        wrap = true;
      }
      if (count > 0) {
        FillGlyphs(p);
        Text(p, p.main_font, c * p.advance, p.small_height, s, count);
        CopyInk(p, c * p.advance, (c + count) * p.advance, p.origin_x + c * p.advance, p.origin_y + r * RowPitch(p),
                true);
      }
      s += count;
      c += count;
      if (wrap) {
        c = 0;
        ++r;
      }
      // The rest of the run is measured again from column 0. Each such turn moves down a row, so
      // even a count of 0 cannot loop for ever.
      if (count < n) {
        if (r > p.last_row) break;
        continue;
      }
    }
    if (*s == 10) {
      c = 0;
      ++r;
      ++s;
    } else if (*s == 7 && p.small_font) {
      s = Ruby(p, s, c, r);
    } else if (*s == 0) {
      break;
    }
    if (r > p.last_row) break;
  }
  p.column = c;
  p.row = r;
  p.printed += static_cast<std::int32_t>(s - text);
  if (old_bitmap) SelectObject(p.glyphs->dc, old_bitmap);
  if (old_font) SelectObject(p.glyphs->dc, old_font);
}

void Printer_PrintNumber(TextPrinter& p, std::uint32_t v, std::uint32_t divisor) {
  // Twenty bytes hold ten full-width places, plus the terminator. Spaces stand in for leading
  // zeros, two per full-width place, so the field keeps its width.
  char text[21];
  std::memset(text, ' ', sizeof text);
  const int step = p.full_width_digits ? 2 : 1;
  int pos = 0;
  bool written = false;
  auto put = [&](std::uint32_t d) {
    if (p.full_width_digits) {
      text[pos] = static_cast<char>(0x82);
      text[pos + 1] = static_cast<char>(0x4F + d);
    } else {
      text[pos] = static_cast<char>('0' + d);
    }
  };
  // Leaves the last two places to the code below. Printing 42 with divisor 100 skips one place,
  // then writes 4 and 2; a value of 0 gives blanks and a single 0, because the last digit is put
  // unconditionally.
  for (std::uint32_t div = divisor; div >= 100 && pos + 3 * step <= 20; div /= 10) {
    if (v >= div || written) {
      const std::uint32_t d = v / div;
      put(d > 9 ? 9 : d);
      v -= d * div;
      written = true;
    }
    pos += step;
  }
  if (v > 9 || written) put(v / 10);
  v %= 10;
  pos += step;
  put(v);
  pos += step;
  text[pos] = 0;
  Printer_Print(p, text);
}

void Printer_PrintInt(TextPrinter& p, std::int32_t value) {
  Printer_PrintNumber(p, static_cast<std::uint32_t>(value), 1000000000u);
}

void Printer_PrintShort(TextPrinter& p, std::int16_t value) {
  // Going through uint16_t keeps the sign from spreading into the upper bits: -1 prints as 65535,
  // which fits the five places.
  Printer_PrintNumber(p, static_cast<std::uint16_t>(value), 10000u);
}

void Printer_PrintByte(TextPrinter& p, std::uint8_t value) { Printer_PrintNumber(p, value, 100u); }

void Printer_PrintDigit(TextPrinter& p, int digit) {
  if (digit < 0 || digit > 9) return;
  char text[3] = {};
  if (p.full_width_digits) {
    text[0] = static_cast<char>(0x82);
    text[1] = static_cast<char>(0x4F + digit);
  } else {
    text[0] = static_cast<char>('0' + digit);
  }
  Printer_Print(p, text);
}

// x and y are target pixels that do not include the printer's origin. What is copied is whatever
// the last rendering left in the glyph bitmap.
void Printer_CopyAllGlyphs(TextPrinter& p, int x, int y) {
  if (!p.glyphs) return;
  CopyInk(p, 0, GlyphWidth(p), x, y, false);
}
