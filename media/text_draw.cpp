/*
 * Draws short texts in three ways: GDI text in boxes and columns, picture frames chosen by
 * character or grade, and single glyphs turned by copying pixels through 8-bit work pages. The box
 * and column functions share one path: the flags give a list of offset passes, the text is
 * measured, and each pass draws it again. They use the font and background mode already selected
 * in the caller's device context, and a coloured pass leaves its text colour set there. The
 * picture functions read the shared TextPicts and draw nothing while the needed set is unbound.
 * The helpers that walk Shift-JIS text use one lead-byte test, so that a second byte is not
 * mistaken for a character of its own.
 */
#include "media/text_draw.h"

#include <cstring>
#include <vector>

#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/grade.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

TextPictures TextPicts;

namespace {

// Half-width byte -> Shift-JIS full-width character (0: no entry).
constexpr std::uint16_t kFullWidth[256] = {
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x8140, 0x8149, 0x818D, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166,
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148,
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266,
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276,
    0x8277, 0x8278, 0x8279, 0x816D, 0x818F, 0x816E, 0x814F, 0x8151,
    0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F,
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8160, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340,
    0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362,
    0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C,
    0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C,
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B,
    0x836C, 0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D,
    0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x818B,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
};
// Voiced forms of ｶ..ﾄ (0xB6..0xC4) and ﾊ..ﾎ (0xCA..0xCE); 0 for none.
constexpr std::uint16_t kVoiced[0x19] = {0x834B, 0x834D, 0x834F, 0x8351, 0x8353, 0x8355, 0x8357, 0x8359, 0x835B, 0x835D, 0x835F, 0x8361, 0x8364, 0x8366, 0x8368, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x836F, 0x8372, 0x8375, 0x8378, 0x837B};
// Indexed by the byte minus 0xCA, so it serves 0xCA to 0xCE and nothing else.
constexpr std::uint16_t kSemiVoiced[5] = {0x8370, 0x8373, 0x8376, 0x8379, 0x837C};

constexpr std::uint16_t kIdeographicSpace = 0x8140;

// The gap from 0xA0 to 0xDF holds the single-byte katakana, which must not swallow the byte after
// them.
bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || c >= 0xE0; }

// The 26 double-byte characters turned a quarter turn in vertical text.
bool TurnsInVertical(const unsigned char* c) {
  // The list is built once, on the first call. It is read in steps of two bytes, so a character
  // added to the literal must be double-byte in Shift-JIS.
  static const std::vector<std::uint16_t> codes = [] {
    std::vector<std::uint16_t> v;
    const char* s = Sj("〔〕《》［］（）｛｝〈〉「」『』【】＜＞≪≫ー―＝～");
    for (const auto* p = reinterpret_cast<const unsigned char*>(s); p[0] && p[1]; p += 2) {
      v.push_back(static_cast<std::uint16_t>(p[0] << 8 | p[1]));
    }
    return v;
  }();
  const auto code = static_cast<std::uint16_t>(c[0] << 8 | c[1]);
  for (std::uint16_t k : codes) {
    if (k == code) return true;
  }
  return false;
}

// One drawing of the whole text, moved right by dx. Without set_colour the pass keeps whatever
// text colour the device context has.
struct Pass {
  int dx;
  bool set_colour;
  COLORREF colour;
};

// The passes of an effect; false for an effect that draws nothing.
bool EffectPasses(std::uint32_t flags, Pass* passes, int* count) {
  // The whole high word is compared, so two effect bits set together match no case and draw
  // nothing. Passes are painted in array order, and a later one covers an earlier one.
  switch (flags & 0xFFFF0000u) {
    case 0:
      passes[0] = {0, false, 0};
      *count = 1;
      return true;
    case TEXT_BOLD:
      passes[0] = {0, false, 0};
      passes[1] = {1, false, 0};
      *count = 2;
      return true;
    case TEXT_SHADOW:
      passes[0] = {1, true, PALETTERGB(128, 128, 128)};
      passes[1] = {0, true, PALETTERGB(0, 0, 0)};
      *count = 2;
      return true;
    case TEXT_RAISED:
      // Grey at 2 and light grey at 0 go down first; white at 1 covers their middle and leaves an
      // edge showing on either side.
      passes[0] = {2, true, PALETTERGB(128, 128, 128)};
      passes[1] = {0, true, PALETTERGB(192, 192, 192)};
      passes[2] = {1, true, PALETTERGB(255, 255, 255)};
      *count = 3;
      return true;
    default:
      return false;
  }
}

UINT AlignFormat(std::uint32_t flags) {
  const UINT base = DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK;
  switch (flags & 0xFFFF) {
    case 0: return base | DT_CENTER;
    case 2: return base | DT_RIGHT;
    default: return base;
  }
}

// Measures the text: its height, and the box width when none was given.
int TextDrawMeasure(HDC dc, int x, int y, int* box_width, int box_height, const char* text) {
  RECT r{x, y, x + *box_width, y + box_height};
  // DT_CALCRECT draws nothing and only rewrites r. A positive width wraps the text and yields the
  // wrapped height. Otherwise the text is measured as one line and its width goes back to the
  // caller, whose drawing rectangle then fits it exactly.
  if (*box_width > 0) {
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
  } else {
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    *box_width = r.right - r.left;
  }
  return r.bottom - r.top;
}

// One vertical pass: each character below the previous one; the turned
// ones drawn into a q x q work page and copied a quarter turn clockwise.
void VerticalPass(HDC dc, RECT rect, const char* text, UINT format, int q, HDC page, const std::uint8_t* page_bits,
                  int page_stride, COLORREF colour) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    // A lead byte right before the terminator counts as a single byte, so the walk cannot step
    // over the end of the string.
    const int bytes = IsLead(s[0]) && s[1] ? 2 : 1;
    // Divides the cell for single bytes: with q = 16 a double-byte character moves the column down
    // by 16 pixels, a single byte by 8.
    const int k = bytes == 2 ? 1 : 2;
    if (bytes == 2 && page && TurnsInVertical(s)) {
      const RECT cell{0, 0, q / k, q};
      // The fill sets the background apart from the black glyph, whose pixels are recognised below
      // by index 0. It also removes the previous character from the page.
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
      FillRect(page, &cell, blue);
      DeleteObject(blue);
      RECT draw = cell;
      DrawTextA(page, reinterpret_cast<const char*>(s), bytes, &draw, DT_CENTER | DT_NOPREFIX | DT_NOCLIP);
      for (int j = 0; j < q; ++j) {
        for (int i = 0; i < q / k; ++i) {
          if (page_bits[static_cast<std::ptrdiff_t>(j) * page_stride + i] == 0) {
            // Row j becomes a column counted from the right and column i becomes a row, which is a
            // clockwise quarter turn. With q = 16 the pixel at column 3, row 0 lands at column 15,
            // row 3. SetPixel ignores the text colour of the context, so the colour is passed in.
            SetPixel(dc, rect.left + q - j - 1, rect.top + i, colour);
          }
        }
      }
    } else {
      RECT r = rect;
      DrawTextA(dc, reinterpret_cast<const char*>(s), bytes, &r, format);
    }
    rect.top += q / k;
    rect.bottom += q / k;
    s += bytes;
  }
}

}  // namespace

namespace {

// The passes of a text box with its lines starting at the box's top, or
// centred in the box's height.
void TextBoxAt(HDC dc, int x, int y, int box_width, int box_height, const char* text, std::uint32_t flags,
               bool centred) {
  if (!text) return;
  Pass passes[3];
  int count = 0;
  if (!EffectPasses(flags, passes, &count)) return;
  // Must run before the rectangles are built, because it fills in box_width when none was given.
  const int h = TextDrawMeasure(dc, x, y, &box_width, box_height, text);
  const UINT format = AlignFormat(flags);
  // A text of 16 in a box of 40 starts 12 pixels below y. A text taller than its box gets a
  // negative offset and sticks out evenly above and below, since DT_NOCLIP is set.
  const int top = centred ? y + (box_height - h) / 2 : y;
  for (int i = 0; i < count; ++i) {
    if (passes[i].set_colour) SetTextColor(dc, passes[i].colour);
    RECT r{x + passes[i].dx, top, x + passes[i].dx + box_width, top + h};
    DrawTextA(dc, text, -1, &r, format);
  }
}

}  // namespace

void Draw_TextBox(HDC dc, int x, int y, int box_width, int box_height, const char* text, std::uint32_t flags) {
  TextBoxAt(dc, x, y, box_width, box_height, text, flags, true);
}

void Draw_TextBoxTop(HDC dc, int x, int y, int box_width, int box_height, const char* text, std::uint32_t flags) {
  TextBoxAt(dc, x, y, box_width, box_height, text, flags, false);
}

void Draw_TextVertical(HDC dc, int x, int y, int box_width, int box_height, const char* text, std::uint32_t flags) {
  if (!text) return;
  Pass passes[3];
  int count = 0;
  if (!EffectPasses(flags, passes, &count)) return;
  // Called only for its effect on box_width; the returned height is not needed here.
  TextDrawMeasure(dc, x, y, &box_width, box_height, text);
  const UINT format = AlignFormat(flags);
  RECT line{0, 0, 0, 0};
  DrawTextA(dc, text, -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  // The height of a single line in the caller's font is the cell size for the column, the work
  // page and the page's font.
  const int q = line.bottom - line.top;
  if (q <= 0) return;

  HDC page = nullptr;
  HGDIOBJ old = nullptr;
  std::uint8_t* bits = nullptr;
  MemDc_CreateDib8(&page, &old, nullptr, &bits, q, -q);
  HFONT font = Font_Create(-q, 0);
  HGDIOBJ old_font = nullptr;
  // Without a page the text is still drawn, but VerticalPass then leaves all characters upright.
  if (page) {
    old_font = SelectObject(page, font);
    SetTextColor(page, RGB(0, 0, 0));
    SetBkMode(page, TRANSPARENT);
  }
  for (int i = 0; i < count; ++i) {
    if (passes[i].set_colour) SetTextColor(dc, passes[i].colour);
    const RECT r{x + passes[i].dx, y, x + passes[i].dx + box_width, y + box_height};
    // Rows of an 8-bit DIB are padded to four bytes, so q = 13 gives a stride of 16. The colour is
    // read after the pass has set its own, which keeps turned characters in step with the others.
    VerticalPass(dc, r, text, format, q, page, bits, (q + 3) / 4 * 4, GetTextColor(dc));
  }
  if (page) {
    // The font has to leave the page before it is deleted below, as GDI does not delete a font
    // that is still selected.
    SelectObject(page, old_font);
    MemDc_Delete(&page, &old);
  }
  DeleteObject(font);
}

namespace {

// Frame 0 stands for the size of all frames in a picture, and an unbound picture counts as 0 wide.
int FrameWidth(const Picture* p) { return p ? Pict_GetFrameWidth(*p, 0) : 0; }
int FrameHeight(const Picture* p) { return p ? Pict_GetFrameHeight(*p, 0) : 0; }

// The low word has other codes here than in AlignFormat: 4 is centre, and 0 falls to the left
// instead of the centre. A width of 40 in a box of 100 starts at x + 60 for right and x + 30 for
// centre.
int AlignX(int x, int box_width, int width, std::uint32_t flags) {
  switch (flags & 0xFFFF) {
    case 2: return x + box_width - width;
    case 4: return x + (box_width - width) / 2;
    default: return x;
  }
}

// Frame numbers outside the picture are dropped here, so callers may pass on whatever a character
// or value works out to.
void Glyph(const Picture* p, ImageView& view, int x, int y, int frame) {
  if (!p || frame < 0 || frame >= Pict_FrameCount(*p)) return;
  Pict_DrawClipped(*p, &view, &view, x, y, static_cast<std::uint16_t>(frame));
}

}  // namespace

void Draw_PictText(ImageView target, int x, int y, int box_width, int box_height, const char* text,
                   std::uint32_t flags) {
  if (!text) return;
  const Picture* glyphs = nullptr;
  const Picture* escapes = nullptr;
  // The high word must equal exactly one set. The red set leaves escapes null, which the escape
  // branch below has to allow for.
  switch (flags & 0xFFFF0000u) {
    case PICTFONT_BLACK: glyphs = TextPicts.glyphs_black; escapes = TextPicts.escapes_black; break;
    case PICTFONT_WHITE: glyphs = TextPicts.glyphs_white; escapes = TextPicts.escapes_white; break;
    case PICTFONT_RED: glyphs = TextPicts.glyphs_red; break;
    default: return;
  }
  if (!glyphs || !Pict_FrameCount(*glyphs)) return;
  const int n = static_cast<int>(std::strlen(text));
  const int w0 = FrameWidth(glyphs), h0 = FrameHeight(glyphs);
  int px = AlignX(x, box_width, w0 * n, flags);
  const int py = box_height == 0 ? y : y + (box_height - h0) / 2;
  for (const char* s = text; *s; ++s) {
    const char c = *s;
    if (c == ' ') {
      px += w0;
      continue;
    }
    // A backslash takes the next byte with it only for 1, 2 and D. Before any other byte it is
    // skipped alone, and that byte is handled as a normal character in the next round. At the end
    // of the text s[1] is the terminator, which matches nothing, so the loop ends normally.
    if (c == '\\') {
      const char e = s[1];
      if (e == '1' || e == '2') {
        // Without an escape picture the two bytes are consumed but nothing is drawn and px stays
        // put.
        if (escapes) {
          Glyph(escapes, target, px, py, e - '1');
          px += FrameWidth(escapes);
        }
        ++s;
      } else if (e == 'D') {
        Glyph(glyphs, target, px, py, 14);
        px += w0;
        ++s;
      }
      continue;
    }
    int frame;
    switch (c) {
      case '(': frame = 12; break;
      case ')': frame = 13; break;
      case '.': frame = 10; break;
      case '/': frame = 11; break;
      // Digits map straight to frames 0 to 9. A character whose number falls outside the picture
      // draws nothing in Glyph but still takes up one cell.
      default: frame = c - '0'; break;
    }
    Glyph(glyphs, target, px, py, frame);
    px += w0;
  }
}

void Draw_GradeLetter(ImageView target, int x, int y, int box_width, int box_height, int value, int scale,
                      std::uint32_t flags) {
  const Picture* letters = TextPicts.alphabet;
  if (!letters || !Pict_FrameCount(*letters)) return;
  int frame;
  // Tested before the scale, so a marked zero is drawn even for a scale that the switch below
  // would reject.
  if ((flags & GRADE_ZERO_MARK) && value == 0) {
    frame = 7;
  } else {
    int kind;
    switch (scale) {
      case 8: kind = 0; break;
      case 16: kind = 1; break;
      case 100: kind = 2; break;
      case 256: kind = 3; break;
      case 1000: kind = 4; break;
      default: return;
    }
    frame = Gen_GradeOfValue(value, kind);
  }
  const int px = AlignX(x, box_width, FrameWidth(letters), flags);
  const int py = box_height == 0 ? y : y + (box_height - FrameHeight(letters)) / 2;
  Glyph(letters, target, px, py, frame);
}

int Str_ToFullWidth(char* dest, int dest_size, const char* source, int source_length) {
  if (!dest || dest_size <= 0) return 0;
  // Clearing first leaves an empty string on the early return for a missing or empty source.
  std::memset(dest, 0, static_cast<std::size_t>(dest_size));
  if (!source || source_length <= 0) return 0;
  // One byte is kept for the terminator. A dest_size of 15 gives a limit of 14, which is seven
  // full-width characters.
  int limit = dest_size - 1;
  if (limit > 512) limit = 512;
  std::vector<unsigned char> out;
  out.reserve(static_cast<std::size_t>(limit));
  int any_single = 0;
  const auto* s = reinterpret_cast<const unsigned char*>(source);
  int i = 0;
  auto emit = [&](std::uint16_t code) -> bool {
    // Only whole pairs are written: with a limit of 9 the fifth character is refused, and the
    // output ends at 8 bytes.
    if (static_cast<int>(out.size()) + 2 > limit) return false;
    out.push_back(static_cast<unsigned char>(code >> 8));
    out.push_back(static_cast<unsigned char>(code & 0xFF));
    return true;
  };
  while (i < source_length && s[i]) {
    const unsigned char c = s[i];
    if (IsLead(c)) {
      // A lead byte whose partner is missing ends the text.
      if (i + 1 >= source_length || s[i + 1] == 0) break;
      if (static_cast<int>(out.size()) + 2 > limit) break;
      out.push_back(c);
      out.push_back(s[i + 1]);
      i += 2;
      continue;
    }
    // Set before the lookup, so a single byte that is later dropped still makes the result 1.
    any_single = 1;
    // Reads as 0 at the end of the source, so the test for a following sound mark never looks past
    // source_length.
    const unsigned char next = i + 1 < source_length ? s[i + 1] : 0;
    std::uint16_t code = c == 0x20 ? kIdeographicSpace : kFullWidth[c];
    int used = 1;
    // A base and its mark merge into one character: 0xB6 0xDE becomes 0x834B and uses two bytes.
    // Where the table holds 0, the base is converted alone and the mark becomes a character of its
    // own in the next round.
    if (c >= 0xB6 && c <= 0xCE && next == 0xDE && kVoiced[c - 0xB6]) {
      code = kVoiced[c - 0xB6];
      used = 2;
    } else if (c >= 0xCA && c <= 0xCE && next == 0xDF) {
      code = kSemiVoiced[c - 0xCA];
      used = 2;
    }
    if (code == 0) {  // no full-width form: dropped
      i += 1;
      continue;
    }
    if (!emit(code)) break;
    i += used;
  }
  std::memcpy(dest, out.data(), out.size());
  dest[out.size()] = 0;
  return any_single;
}

int Text_DrawEscaped(HDC dc, int x, int y, const char* text, int length, int escapement, int font_height,
                     int font_width) {
  if (escapement == 0) return 0;
  LOGFONTA f = DisplayInfo.base_font;
  f.lfHeight = font_height;
  f.lfWidth = font_width;
  f.lfEscapement = escapement;
  HFONT font = CreateFontIndirectA(&f);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, length, &extent);
  // Turned text grows from its origin in another direction: at -1800 to the left and upward, at
  // -900 downward with the glyph bodies to the left. Moving the origin by the text height brings a
  // glyph as wide as it is high back into the cell that starts at (x, y).
  if (escapement == -1800) {
    TextOutA(dc, x + extent.cy, y + extent.cy, text, length);
  } else if (escapement == -900) {
    TextOutA(dc, x + extent.cy, y, text, length);
  } else {
    TextOutA(dc, x, y, text, length);
  }
  SelectObject(dc, old);
  DeleteObject(font);
  return 1;
}

int Text_DrawRotatedGlyph(HDC dc, int x, int y, const char* text, int length, int turn, int s) {
  // No turn counts as success although nothing is drawn; the caller has to draw an upright glyph
  // itself.
  if (turn == 0) return 1;
  if (turn != -900 && turn != -1800) return 0;
  if (s < 1) s = 1;
  // All handles start as null because the clean-up at the end runs for all three pages, even when
  // an early creation failed and the later ones were not tried.
  HDC back = nullptr, turned = nullptr, glyph = nullptr;
  HGDIOBJ back_old = nullptr, turned_old = nullptr, glyph_old = nullptr;
  std::uint8_t *back_bits = nullptr, *turned_bits = nullptr, *glyph_bits = nullptr;
  const bool ok = MemDc_CreateDib8(&back, &back_old, nullptr, &back_bits, s, -s) == 0 &&
                  MemDc_CreateDib8(&turned, &turned_old, nullptr, &turned_bits, s, -s) == 0 &&
                  MemDc_CreateDib8(&glyph, &glyph_old, nullptr, &glyph_bits, s, -s) == 0;
  if (ok) {
    const COLORREF ink = GetTextColor(dc);
    const bool black_back = (ink & 0xFFFFFF) == 0xFFFFFF;
    // This index marks empty pixels in the glyph and turned pages. It is switched for white ink,
    // so the background stays distinct from the ink.
    const std::uint8_t back_index = black_back ? 10 : 245;
    const int stride = (s + 3) / 4 * 4;
    // The current screen cell is fetched first, so pixels the glyph does not cover return
    // unchanged in the final copy.
    BitBlt(back, 0, 0, s, s, dc, x, y, SRCCOPY);
    std::memset(turned_bits, back_index, static_cast<std::size_t>(stride) * static_cast<std::size_t>(s));
    std::memset(glyph_bits, back_index, static_cast<std::size_t>(stride) * static_cast<std::size_t>(s));
    HFONT font = Font_Create(-s, 0);
    HGDIOBJ old_font = SelectObject(glyph, font);
    SetTextColor(glyph, ink);
    SetBkMode(glyph, TRANSPARENT);
    TextOutA(glyph, 0, 0, text, length);
    SelectObject(glyph, old_font);
    DeleteObject(font);
    for (int i = 0; i < s; ++i) {
      for (int j = 0; j < s; ++j) {
        // Glyph pixel at column i, row j.
        const std::uint8_t v = glyph_bits[static_cast<std::ptrdiff_t>(j) * stride + i];
        int tc, tr;
        // With s = 16 the pixel at column 3, row 0 goes to column 12, row 15 for a half turn, and
        // to column 15, row 3 for the clockwise quarter turn.
        if (turn == -1800) {
          tc = s - 1 - i;
          tr = s - 1 - j;
        } else {
          tc = s - 1 - j;
          tr = i;
        }
        turned_bits[static_cast<std::ptrdiff_t>(tr) * stride + tc] = v;
      }
    }
    // The pages share size and stride, so one running index addresses the same pixel in both; the
    // row padding is walked along with the rest.
    for (int k = 0; k < stride * s; ++k) {
      const std::uint8_t v = turned_bits[k];
      if (v == back_index || (black_back && v == 0)) continue;
      back_bits[k] = v;
    }
    BitBlt(dc, x, y, s, s, back, 0, 0, SRCCOPY);
  }
  MemDc_Delete(&glyph, &glyph_old);
  MemDc_Delete(&turned, &turned_old);
  MemDc_Delete(&back, &back_old);
  return ok ? 1 : 0;
}

// Brackets and dashes get a quarter turn to follow the column. Commas and full stops get a half
// turn, which moves the mark from the lower left of its cell to the upper right. With bytes equal
// to 2, two bytes must be readable.
int Text_TurnForVertical(const char* character, int bytes) {
  const auto* c = reinterpret_cast<const unsigned char*>(character);
  if (!c) return 0;
  if (bytes != 2) {
    switch (c[0]) {
      case '(': case ')': case '-': case '[': case ']': case '{': case '}': case 0xA2: case 0xA3: case 0xB0:
        return -900;
      case ',': case '.': case 0xA1: case 0xA4:
        return -1800;
      default:
        return 0;
    }
  }
  if (c[0] != 0x81) return 0;
  switch (c[1]) {
    case 0x41: case 0x42: return -1800;
    case 0x5B: case 0x63: case 0x69: case 0x6A: case 0x6F: case 0x70: case 0x75: case 0x76: return -900;
    default: return 0;
  }
}

int Text_MaxLineWidth(const char* text) {
  if (!text) return -1;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  int widest = 0, line = 0;
  while (*s) {
    const unsigned char c = *s;
    // Line feed, carriage return and the @ sign all start a new line, so "ab@cde" gives 3. A 0x40
    // that is the second half of a pair is not seen here, because pairs are consumed whole.
    if (c == 10 || c == 13 || c == 0x40) {
      line = 0;
      ++s;
    } else if (c == '#') {
      // The # sign and the two bytes after it take no columns; the check on *s stops the skip at
      // the end of the text.
      for (int k = 0; k < 3 && *s; ++k) ++s;
    } else if (IsLead(c) && s[1]) {
      line += 2;
      s += 2;
    } else {
      line += 1;
      ++s;
    }
    if (line > widest) widest = line;
  }
  return widest;
}

// Adds up all lines rather than finding the widest. One single-byte and one double-byte character
// give 3 by default, 4 with single_as_two and 2 with double_as_one.
int Text_Width(const char* text, int single_as_two, int double_as_one) {
  if (!text) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  int width = 0;
  while (*s) {
    const unsigned char c = *s;
    if (c == 10 || c == 13 || c == 0x40) {
      // Two bytes are consumed, so a carriage return and line feed pass as one break.
      for (int k = 0; k < 2 && *s; ++k) ++s;
    } else if (c == '#') {
      for (int k = 0; k < 3 && *s; ++k) ++s;
    } else if (IsLead(c) && s[1]) {
      width += double_as_one ? 1 : 2;
      s += 2;
    } else {
      width += single_as_two ? 2 : 1;
      ++s;
    }
  }
  return width;
}

int Text_CountLines(const char* text) {
  int n = 0;
  // Counts break bytes, not lines: text without a break gives 0, and a carriage return with a line
  // feed gives 2. Null also gives 0.
  for (const char* s = text; s && *s; ++s) {
    if (*s == 10 || *s == 13) ++n;
  }
  return n;
}

void Text_CentreOffsets(HDC dc, const char* text, int length, int* out_x, int* out_y, int box_width, int box_height) {
  SIZE e{};
  // A box side of 0 or less means no centring on that axis and an offset of 0. Text of 40 in a box
  // of 100 gives 30; text of 120 gives -10, so it overhangs both sides equally.
  GetTextExtentPoint32A(dc, text, length, &e);
  *out_x = box_width <= 0 ? 0 : (box_width - e.cx) / 2;
  *out_y = box_height <= 0 ? 0 : (box_height - e.cy) / 2;
}

void Text_Advance(HDC dc, const char* text, int length, int axis, int direction, int* x, int* y, int min_step_x,
                  int min_step_y, int* cross_extent) {
  SIZE e{};
  GetTextExtentPoint32A(dc, text, length, &e);
  // With an extent of 12 and a minimum step of 16 the position moves by 16, or by -16 when
  // direction is 1.
  const int sign = direction == 1 ? -1 : 1;
  if (axis == 0) {
    *x += sign * (e.cx > min_step_x ? e.cx : min_step_x);
    // The old value is compared first, so the caller must set cross_extent before the first call
    // of a run, and it then holds the largest extent of that run.
    if (e.cy > *cross_extent) *cross_extent = e.cy;
  } else {
    *y += sign * (e.cy > min_step_y ? e.cy : min_step_y);
    if (e.cx > *cross_extent) *cross_extent = e.cx;
  }
}
