// Text: fonts as GDI objects, TextOutA, DrawTextA and text measuring.
//
// Cells follow the fixed-pitch Japanese system faces: a cell is as high as
// the font's character height, a single-byte character takes half that
// width and a double-byte character the full height (or lfWidth and twice
// lfWidth). Simulated bold draws every glyph twice, one pixel apart, and
// widens each character by that pixel. Escapements of quarter turns rotate
// the text about its reference point.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/cp932.h"
#include "platform/font.h"
#include "platform/line_break.h"
#include "platform/gdi_internal.h"

namespace platform::gdi {
namespace {

// One decoded character. Text is turned into an array of these by Decode first, and measuring,
// line breaking and drawing all work on that array, so a double-byte character can't be split and
// line ranges count characters, not bytes. advance already holds the bold pixel, so widths are
// plain sums. pos and bytes refer to the caller's string and stay as they were when DrawTextA
// drops prefix marks.
struct Ch {
  int pos = 0;
  int bytes = 1;
  char32_t cp = 0;
  int advance = 0;
  bool underline = false;  // prefix-marked character of DrawTextA
};

struct TextFont {
  font::Strike* strike = nullptr;
  bool bold = false;
  int turn = 0;  // quarter turns clockwise: 0, 1 (-900), 2 (1800), 3 (900)
};

// Resolves the DC's selected font for one call. When the handle yields no font object, the zeroed
// LOGFONTA goes to StrikeFor in its place.
TextFont FontOf(const Dc* dc) {
  TextFont tf;
  LOGFONTA lf{};
  if (Object* o = GetObjOfType(dc->font, OBJ_FONT)) lf = o->font;
  tf.strike = font::StrikeFor(lf);
  tf.bold = font::IsBold(lf);
  // The double remainder brings negative and oversized angles into 0..3599: -900 gives 2700, which
  // is turn 1, and -4500 gives 2700 as well. Angles other than the three quarter turns are drawn
  // unrotated.
  const LONG e = ((lf.lfEscapement % 3600) + 3600) % 3600;
  tf.turn = e == 2700 ? 1 : e == 1800 ? 2 : e == 900 ? 3 : 0;
  return tf;
}

void Decode(const TextFont& tf, const char* text, int length, std::vector<Ch>* out) {
  out->clear();
  const std::string_view sv(text, static_cast<std::size_t>(length));
  std::size_t pos = 0;
  while (pos < sv.size()) {
    Ch c;
    c.pos = static_cast<int>(pos);
    // Decode moves pos past the character it read. The loop relies on that to end, and the byte
    // count on the next line is the distance moved.
    c.cp = cp932::Decode(sv, pos);
    c.bytes = static_cast<int>(pos) - c.pos;
    c.advance = tf.strike->Advance(c.cp, c.bytes) + (tf.bold ? 1 : 0);
    out->push_back(c);
  }
}

int WidthOf(const Ch* chars, int n) {
  int w = 0;
  for (int i = 0; i < n; ++i) w += chars[i].advance;
  return w;
}

// Where a box given in text space (relative to the reference point, x along
// the text, y down the glyphs) lands on the surface after `turn`.
RECT TurnBox(POINT ref, int turn, int bx, int by, int w, int h) {
  // With ref (100, 50) and a box of 30 x 16 at 0, 0, turn 0 gives 100..130 by 50..66, turn 1 gives
  // 84..100 by 50..80, turn 2 gives 70..100 by 34..50 and turn 3 gives 100..116 by 20..50. Width
  // and height swap for the odd turns.
  switch (turn) {
    case 1: return RECT{ref.x - by - h, ref.y + bx, ref.x - by, ref.y + bx + w};
    case 2: return RECT{ref.x - bx - w, ref.y - by - h, ref.x - bx, ref.y - by};
    case 3: return RECT{ref.x + by, ref.y - bx - w, ref.x + by + h, ref.y - bx};
    default: return RECT{ref.x + bx, ref.y + by, ref.x + bx + w, ref.y + by + h};
  }
}

// Writes a text-space mask (w x h at bx, by) turned onto the surface.
void PutTurnedMask(Canvas& cv, POINT ref, int turn, int bx, int by, int w, int h, const std::uint8_t* m,
                   std::uint32_t pixel, std::vector<std::uint8_t>* scratch) {
  if (w <= 0 || h <= 0) return;
  const RECT box = TurnBox(ref, turn, bx, by, w, h);
  if (turn == 0) {
    PutMask(cv, box.left, box.top, w, h, m, pixel);
    return;
  }
  // For turns 1 and 3 these are h and w swapped, so the rotated mask needs its own row length.
  const int rw = box.right - box.left, rh = box.bottom - box.top;
  scratch->assign(static_cast<std::size_t>(rw) * static_cast<std::size_t>(rh), 0);
  for (int r = 0; r < rh; ++r) {
    for (int c = 0; c < rw; ++c) {
      int sx, sy;
      // Each target pixel looks up its source, so no target pixel is left out. For an 8 x 16 mask
      // at turn 1 the target is 16 wide and 8 high, and its top right pixel (r 0, c 15) reads sx
      // 0, sy 0, the glyph's top left. This mapping must agree with TurnBox, or glyphs would turn
      // one way and their positions another.
      if (turn == 1) { sx = r; sy = h - 1 - c; }
      else if (turn == 2) { sx = w - 1 - c; sy = h - 1 - r; }
      else { sx = w - 1 - r; sy = c; }
      (*scratch)[static_cast<std::size_t>(r * rw + c)] = m[sy * w + sx];
    }
  }
  PutMask(cv, box.left, box.top, rw, rh, scratch->data(), pixel);
}

// Draws characters with the text's reference point (top-left of the first
// cell in text space) at `ref` (surface coordinates).
void DrawChars(Canvas& cv, const TextFont& tf, const Ch* chars, int n, POINT ref, std::uint32_t ink,
               const std::uint32_t* background) {
  font::Strike* st = tf.strike;
  const int width = WidthOf(chars, n);
  // The background is filled once for the whole run before any glyph. Filling cell by cell would
  // wipe ink that reaches into a neighbouring cell.
  if (background && width > 0) FillBox(cv, TurnBox(ref, tf.turn, 0, 0, width, st->height()), *background);
  std::vector<std::uint8_t> bold_mask, scratch;
  int pen = 0;
  for (int i = 0; i < n; ++i) {
    const Ch& c = chars[i];
    // Control characters draw no glyph, but their advance still moves the pen below, which keeps
    // drawing in step with WidthOf.
    if (c.cp >= 0x20) {
      const font::Glyph& g = st->GetGlyph(c.cp);
      const std::uint8_t* mask = g.ink.data();
      int w = g.width;
      if (tf.bold && w > 0) {
        // Overstrike: the glyph again one pixel to the right.
        w = g.width + 1;
        // The mask is one column wider than the glyph so that x + 1 stays inside the row. A row 0
        // 1 0 becomes 0 1 1 0.
        bold_mask.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(g.height), 0);
        for (int y = 0; y < g.height; ++y) {
          for (int x = 0; x < g.width; ++x) {
            if (g.ink[static_cast<std::size_t>(y * g.width + x)]) {
              bold_mask[static_cast<std::size_t>(y * w + x)] = 1;
              bold_mask[static_cast<std::size_t>(y * w + x + 1)] = 1;
            }
          }
        }
        mask = bold_mask.data();
      }
      PutTurnedMask(cv, ref, tf.turn, pen + g.left, g.top, w, g.height, mask, ink, &scratch);
    }
    if (c.underline) {
      // One row below the ascent, but held inside the cell: with height 16, an ascent of 14 or 15
      // gives row 15 in both cases.
      const int uy = std::min(st->ascent() + 1, st->height() - 1);
      std::vector<std::uint8_t> line(static_cast<std::size_t>(c.advance), 1);
      PutTurnedMask(cv, ref, tf.turn, pen, uy, c.advance, 1, line.data(), ink, &scratch);
    }
    pen += c.advance;
  }
}

// A half-open range of indices into the Ch array: end is one past the last character, and begin ==
// end is an empty line that still takes up height.
struct Line {
  int begin = 0;
  int end = 0;
};

bool IsSpace(const Ch& c) { return c.cp == U' '; }
bool IsDoubleByte(const Ch& c) { return c.bytes == 2; }
bool IsBreakChar(const Ch& c) { return c.cp == U'\r' || c.cp == U'\n'; }

// Splits at line breaks and, with word breaking, where a line would grow
// past `limit`: at spaces (which are dropped) and beside double-byte
// characters, never inside a character, and by the Japanese rules: small
// kana, the long mark and closing punctuation stay with the character
// before, opening brackets with the character after. A word wider than the
// limit keeps its own line.
std::vector<Line> BreakLines(const std::vector<Ch>& chars, bool single_line, bool word_break, int limit) {
  std::vector<Line> lines;
  const int n = static_cast<int>(chars.size());
  if (n == 0) return lines;
  // Line break characters stay in the single line: they draw nothing, but their advance counts in
  // its width.
  if (single_line) {
    lines.push_back(Line{0, n});
    return lines;
  }
  int p = 0;
  while (p < n) {
    int p_end = p;
    while (p_end < n && !IsBreakChar(chars[static_cast<std::size_t>(p_end)])) ++p_end;
    if (!word_break) {
      // Two breaks in a row give an empty line here, while a break at the very end adds none,
      // since the outer loop stops once p reaches n.
      lines.push_back(Line{p, p_end});
    } else {
      int start = p;
      // Lets the loop run once for an empty paragraph, so a blank line is kept with word breaking
      // too.
      bool first = true;
      while (first || start < p_end) {
        first = false;
        int width = 0;
        // The latest place the line may be cut, and where the next line would start. The two
        // differ at a space, which belongs to neither line. -1 means no place was found yet.
        int cand_end = -1, cand_next = -1;
        bool broke = false;
        int i = start;
        // Whether the line may break before chars[at].
        auto may_break = [&](int at) {
          // The end of the paragraph is tested first, as chars[at] may not exist there. Callers
          // pass at > start, so at - 1 is valid.
          return at >= p_end || linebreak::MayBreakBetween(chars[static_cast<std::size_t>(at) - 1].cp,
                                                           chars[static_cast<std::size_t>(at)].cp);
        };
        // Every caller passes a next beyond start, so each cut makes progress and the enclosing
        // loop ends. If only spaces remain, start reaches p_end and no further line is added.
        auto break_at = [&](int end, int next) {
          while (end > start && IsSpace(chars[static_cast<std::size_t>(end) - 1])) --end;
          lines.push_back(Line{start, end});
          start = next;
          while (start < p_end && IsSpace(chars[static_cast<std::size_t>(start)])) ++start;
          broke = true;
        };
        while (i < p_end) {
          const Ch& c = chars[static_cast<std::size_t>(i)];
          if (IsSpace(c)) {
            if (i > start) {
              // The width is already past the limit when an overlong word, or a run of spaces, has
              // gone by without a cut. The line then ends here.
              if (width > limit) { break_at(i, i + 1); break; }
              cand_end = i;
              cand_next = i + 1;
            }
            width += c.advance;
            ++i;
            continue;
          }
          if (IsDoubleByte(c) && i > start && may_break(i)) {
            // The same late cut for an overlong word that is followed by a double-byte character.
            if (width > limit) { break_at(i, i); break; }
            cand_end = cand_next = i;
          }
          // With limit 40 and advances of 8, "abc def" records the space as candidate (3, 4). At
          // 'e' the width would be 48, so the line becomes 0..3 and the next starts at 'd'.
          // Without a candidate the character is added anyway, which keeps a long word whole.
          if (width + c.advance > limit && cand_end > start) { break_at(cand_end, cand_next); break; }
          width += c.advance;
          ++i;
          // i has moved on, so this asks about the gap after the double-byte character. It lets a
          // following single-byte word go to the next line.
          if (IsDoubleByte(c) && may_break(i)) cand_end = cand_next = i;
        }
        if (!broke) {
          // The rest fits or can't be cut. Trailing spaces are not trimmed here, so they count
          // when the line is centred or right-aligned.
          lines.push_back(Line{start, p_end});
          start = p_end;
        }
      }
    }
    // Step over one line break: CR LF, CR or LF.
    if (p_end < n) {
      // CR LF must count as one break, or each such pair would add a blank line.
      if (chars[static_cast<std::size_t>(p_end)].cp == U'\r' && p_end + 1 < n &&
          chars[static_cast<std::size_t>(p_end) + 1].cp == U'\n')
        p_end += 2;
      else
        p_end += 1;
    }
    p = p_end;
  }
  return lines;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

// Copies the description into a new object that AddObject takes over. No strike is chosen until
// the font is used.
HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return nullptr;
  auto o = std::make_unique<Object>();
  o->type = OBJ_FONT;
  o->font = *font;
  return static_cast<HFONT>(AddObject(std::move(o)));
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* tm) {
  Dc* dc = GetDc(hdc);
  if (!dc || !tm) return FALSE;
  LOGFONTA lf{};
  if (Object* o = GetObjOfType(dc->font, OBJ_FONT)) lf = o->font;
  platform::font::Strike* st = platform::font::StrikeFor(lf);
  *tm = TEXTMETRICA{};
  tm->tmHeight = st->height();
  tm->tmAscent = st->ascent();
  // Taken as the remainder, so ascent and descent always add up to the height.
  tm->tmDescent = st->height() - st->ascent();
  tm->tmAveCharWidth = st->half_advance();
  tm->tmMaxCharWidth = st->full_advance();
  tm->tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFC;
  tm->tmDefaultChar = 0x81;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  const BYTE family = platform::font::ChooseFace(lf).family == platform::font::Family::Mincho ||
                              platform::font::ChooseFace(lf).family == platform::font::Family::PMincho
                          ? FF_ROMAN
                          : FF_MODERN;
  // TMPF_FIXED_PITCH has the reverse sense of its name in the Windows API: the bit set means
  // variable pitch.
  tm->tmPitchAndFamily = static_cast<BYTE>(family | TMPF_TRUETYPE | TMPF_VECTOR |
                                           (st->fixed_pitch() ? 0 : TMPF_FIXED_PITCH));
  tm->tmCharSet = SHIFTJIS_CHARSET;
  return TRUE;
}

// The colour is kept as given and turned into a pixel at each drawing call, so a change affects
// later text only.
COLORREF SetTextColor(HDC hdc, COLORREF color) {
  Dc* dc = GetDc(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->text_color;
  dc->text_color = color;
  return old;
}

COLORREF GetTextColor(HDC hdc) {
  Dc* dc = GetDc(hdc);
  return dc ? dc->text_color : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  Dc* dc = GetDc(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->bk_color;
  dc->bk_color = color;
  return old;
}

COLORREF GetBkColor(HDC hdc) {
  Dc* dc = GetDc(hdc);
  return dc ? dc->bk_color : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  Dc* dc = GetDc(hdc);
  // 0 reports failure and can't be confused with a mode, as TRANSPARENT is 1 and OPAQUE is 2.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int old = dc->bk_mode;
  dc->bk_mode = mode;
  return old;
}

int GetBkMode(HDC hdc) {
  Dc* dc = GetDc(hdc);
  return dc ? dc->bk_mode : 0;
}

BOOL IsDBCSLeadByte(BYTE c) { return cp932::IsLeadByte(c) ? TRUE : FALSE; }

// Measures along the text, whatever its escapement. '&' and line breaks count as ordinary
// characters, and an empty string gives width 0 with the full cell height.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, SIZE* size) {
  Dc* dc = GetDc(hdc);
  if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
  const TextFont tf = FontOf(dc);
  std::vector<Ch> chars;
  Decode(tf, text ? text : "", length, &chars);
  size->cx = WidthOf(chars.data(), static_cast<int>(chars.size()));
  size->cy = tf.strike->height();
  return TRUE;
}

// length counts bytes. The colours are converted only after the canvas is open, because PixelFor
// needs its surface.
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
  if (length < 0 || (!text && length > 0)) return FALSE;
  Canvas cv;
  if (!cv.Open(hdc)) return FALSE;
  Dc* dc = cv.dc;
  const TextFont tf = FontOf(dc);
  std::vector<Ch> chars;
  Decode(tf, text ? text : "", length, &chars);
  const std::uint32_t ink = PixelFor(cv.surf, ResolveColor(dc, dc->text_color));
  const std::uint32_t bk = PixelFor(cv.surf, ResolveColor(dc, dc->bk_color));
  DrawChars(cv, tf, chars.data(), static_cast<int>(chars.size()), POINT{x + cv.offset.x, y + cv.offset.y}, ink,
            dc->bk_mode == OPAQUE ? &bk : nullptr);
  cv.Close();
  return TRUE;
}

int DrawTextA(HDC hdc, LPCSTR text, int length, RECT* rect, UINT format) {
  Dc* dc = GetDc(hdc);
  if (!dc || !rect || !text) return 0;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  TextFont tf = FontOf(dc);
  // Layout here works with upright lines in a rectangle, so the font's escapement is ignored.
  tf.turn = 0;
  std::vector<Ch> chars;
  Decode(tf, text, length, &chars);
  // Done before measuring, so removed marks take no width: "&File && x" becomes "File & x" with
  // the F underlined. A lone '&' at the end is dropped.
  if (!(format & DT_NOPREFIX)) {
    // '&' marks the next character for an underline; "&&" is one '&'.
    std::vector<Ch> out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      if (chars[i].cp == U'&') {
        if (i + 1 < chars.size()) {
          ++i;
          if (chars[i].cp != U'&') chars[i].underline = true;
          out.push_back(chars[i]);
        }
        continue;
      }
      out.push_back(chars[i]);
    }
    chars.swap(out);
  }
  const bool single = (format & DT_SINGLELINE) != 0;
  const int box_w = rect->right - rect->left;
  const std::vector<Line> lines = BreakLines(chars, single, (format & DT_WORDBREAK) != 0, box_w);
  const int line_h = tf.strike->height();
  const int total_h = line_h * static_cast<int>(lines.size());

  // Returns before the canvas is opened, so nothing is drawn. Left and top stay, and the old width
  // has already served as the wrapping limit.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, WidthOf(chars.data() + l.begin, l.end - l.begin));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total_h;
    return total_h;
  }

  int y = rect->top;
  // With top 10, bottom 50 and a 16-pixel line, y is 10 + (40 - 16) / 2 = 22. A line taller than
  // the rectangle starts above its top.
  if (single && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - total_h) / 2;
  else if (single && (format & DT_BOTTOM)) y = rect->bottom - total_h;

  Canvas cv;
  if (!cv.Open(hdc)) return 0;
  if (!(format & DT_NOCLIP)) {
    // The rectangle is in the caller's coordinates and the canvas in surface ones, hence the
    // offset, which the text position below also gets.
    cv.Intersect(RECT{rect->left + cv.offset.x, rect->top + cv.offset.y, rect->right + cv.offset.x,
                      rect->bottom + cv.offset.y});
  }
  const std::uint32_t ink = PixelFor(cv.surf, ResolveColor(dc, dc->text_color));
  const std::uint32_t bk = PixelFor(cv.surf, ResolveColor(dc, dc->bk_color));
  int line_y = y;
  for (const Line& l : lines) {
    const int n = l.end - l.begin;
    const int w = WidthOf(chars.data() + l.begin, n);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (box_w - w) / 2;
    else if (format & DT_RIGHT) x = rect->right - w;
    DrawChars(cv, tf, chars.data() + l.begin, n, POINT{x + cv.offset.x, line_y + cv.offset.y}, ink,
              dc->bk_mode == OPAQUE ? &bk : nullptr);
    line_y += line_h;
  }
  cv.Close();
  // The distance from the rectangle's top to the bottom of the text: 22 - 10 + 16 = 28 in the
  // centred case above.
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return y - rect->top + total_h;
  return total_h;
}
