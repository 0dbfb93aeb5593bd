// The rich edit control ("RICHEDIT", registered when "RICHED32.DLL" is
// loaded): CP932 text in runs of character formats (colour, bold, face,
// size, offset), word-wrapped lines, a selection that EM_REPLACESEL
// replaces in the insertion format, a background colour, read-only mode
// and a vertical scroll bar. Positions count characters; a line break is
// one character and reads back as "\r\n".
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/cp932.h"

namespace platform::ctl {
namespace ctl_richedit {
namespace {

// A line break is stored as this one code, whichever form the text came in, so positions,
// Backspace and the limit count it as one character.
constexpr std::uint16_t kBreak = '\r';
constexpr int kPad = 2;

// One character format. Characters refer to formats by index, so many of them can share an entry.
struct Format {
  bool bold = false;
  bool autocolor = true;
  COLORREF color = RGB(0, 0, 0);
  // At 15 twips to the pixel, 180 gives a font 12 pixels high.
  LONG height = 180;  // twips
  LONG offset = 0;
  std::string face = "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ Ｐゴシック
  // Compares all the fields. A field added to Format must be added here too, or AddFormat would
  // merge formats that differ in it.
  bool operator==(const Format& o) const {
    return std::tie(bold, autocolor, color, height, offset, face) ==
           std::tie(o.bold, o.autocolor, o.color, o.height, o.offset, o.face);
  }
};

// One character of text, single-byte or double-byte, so a position can never fall between two
// halves. The bytes 82 A0 are stored as 0x82A0.
struct RChar {
  std::uint16_t code;  // a byte, lead << 8 | trail, or kBreak
  std::uint16_t fmt;
};

// One displayed line as a range of positions, with its top measured in pixels from the start of
// the text and not from the view. After a soft wrap the next line starts at this line's end; after
// a break it starts one later.
struct Line {
  std::size_t start;
  std::size_t end;  // the break character, if any, is not included
  int height;
  int top;
};

// State of one rich edit window. Caret and anchor are the two ends of the selection and must stay
// within the text. The lines are derived data: a change to text or formats sets dirty, and Layout
// has to run before they are used again.
struct Rich : StateBase {
  std::vector<RChar> chars;
  // Entry 0 is the default format and is always there. Entries are added and never removed,
  // because characters and the caches refer to them by index.
  std::vector<Format> formats{Format{}};
  // Fonts by format index, created on first use and owned by this state.
  std::vector<HFONT> fonts;
  std::map<std::pair<std::uint16_t, std::uint16_t>, int> widths;
  // Widths of single-byte characters and line heights by format, measured
  // once: the layout of a long log asks for them for every character.
  std::vector<std::array<int, 256>> byte_widths;
  std::vector<int> heights;
  // Format given to text that is typed or inserted next. It follows the caret, and can be changed
  // alone when nothing is selected.
  std::uint16_t insert_fmt = 0;
  std::size_t caret = 0;
  std::size_t anchor = 0;
  std::size_t limit = kRichEditDefaultLimit;
  COLORREF background = RGB(255, 255, 255);
  bool system_background = true;
  WPARAM wrap_mode = WBF_WORDWRAP | WBF_WORDBREAK;
  int scroll = 0;  // pixels
  bool focused = false;
  bool dragging = false;
  // First byte of a double-byte character while WM_CHAR waits for the second, or -1.
  int lead = -1;
  std::vector<Line> lines;
  int layout_width = -1;
  bool dirty = true;
  // A memory DC used to measure text outside painting. It is created on the first measurement and
  // deleted in WM_NCDESTROY.
  HDC measure = nullptr;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// Returns the index of an equal format, adding one only when there is none. Reuse keeps the list,
// the fonts and the width caches small when the same few formats are applied again and again.
std::uint16_t AddFormat(Rich* r, const Format& f) {
  for (std::size_t i = 0; i < r->formats.size(); ++i) {
    if (r->formats[i] == f) return static_cast<std::uint16_t>(i);
  }
  r->formats.push_back(f);
  return static_cast<std::uint16_t>(r->formats.size() - 1);
}

HFONT FontOf(Rich* r, std::uint16_t fmt) {
  if (r->fonts.size() < r->formats.size()) r->fonts.resize(r->formats.size(), nullptr);
  if (!r->fonts[fmt]) {
    const Format& f = r->formats[fmt];
    LOGFONTA lf{};
    // A negative height asks for that character height instead of a cell height. Adding 7 rounds
    // to the nearest pixel: 180 twips give 187 / 15 = 12. The minimum of 1 avoids 0, which would
    // make the system choose its own default height.
    lf.lfHeight = -std::max<LONG>(1, (f.height + 7) / 15);
    lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", f.face.c_str());
    r->fonts[fmt] = CreateFontIndirectA(&lf);
  }
  return r->fonts[fmt];
}

// Splits a stored code back into its CP932 bytes and returns how many there are. No terminator is
// written, so callers must use the count.
int Bytes(std::uint16_t code, char out[2]) {
  if (code > 0xFF) {
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    return 2;
  }
  out[0] = static_cast<char>(code);
  return 1;
}

// Measures a character once per format and then answers from a cache: a direct table for single
// bytes, a map for the rest. Entries are keyed by format index and not by content, so a format
// changed in place needs both caches emptied.
int CharWidth(Rich* r, RChar c) {
  int* cached = nullptr;
  if (c.code < 256) {
    if (r->byte_widths.size() <= c.fmt) {
      std::array<int, 256> unknown;
      unknown.fill(-1);
      // Tables for the formats in between are added at the same time. They are filled with -1 for
      // unknown, because 0 is a real width, that of a line break.
      r->byte_widths.resize(c.fmt + 1u, unknown);
    }
    cached = &r->byte_widths[c.fmt][c.code];
    if (*cached >= 0) return *cached;
  }
  auto key = std::make_pair(c.fmt, c.code);
  auto it = r->widths.find(key);
  if (it != r->widths.end()) return it->second;
  if (!r->measure) r->measure = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(r->measure, FontOf(r, c.fmt));
  char b[2];
  const int n = Bytes(c.code, b);
  const int w = c.code == kBreak ? 0 : TextWidth(r->measure, b, n);
  // The old font goes back into the DC, since a font that is still selected must not be deleted,
  // and SetFormat and WM_NCDESTROY delete these fonts.
  SelectObject(r->measure, old);
  r->widths[key] = w;
  if (cached) *cached = w;
  return w;
}

int FormatHeight(Rich* r, std::uint16_t fmt) {
  if (r->heights.size() <= fmt) r->heights.resize(fmt + 1u, -1);
  int& h = r->heights[fmt];
  if (h < 0) h = FontHeight(FontOf(r, fmt));
  return h;
}

RECT TextRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (Style(hwnd) & WS_VSCROLL) rc.right -= kScrollWidth;
  InflateRect(&rc, -kPad, -kPad);
  // A very narrow window would give a width of zero or less; one pixel is the least that Layout
  // has to deal with.
  if (rc.right < rc.left + 1) rc.right = rc.left + 1;
  return rc;
}

// Rebuilds the line table when the text, the formats or the width have changed, and otherwise
// returns at once, so callers may invoke it freely. Afterwards there is at least one line, even
// for empty text, and LineOf, PosAt and ScrollToCaret depend on that.
void Layout(HWND hwnd, Rich* r) {
  const RECT tr = TextRect(hwnd);
  const int width = tr.right - tr.left;
  if (!r->dirty && width == r->layout_width) return;
  r->layout_width = width;
  r->dirty = false;
  r->lines.clear();
  const std::size_t n = r->chars.size();
  std::size_t start = 0;
  int top = 0;
  auto push = [&](std::size_t s, std::size_t e) {
    // An empty line has no characters to measure, so it takes the height of the break that ends
    // it, or of the insertion format at the end of the text. Otherwise the tallest format on the
    // line decides.
    int h = FormatHeight(r, s < n ? r->chars[std::min(s, n - 1)].fmt : r->insert_fmt);
    int last_fmt = -1;
    for (std::size_t i = s; i < e; ++i) {
      // Looks a height up only where the format changes, which saves work on long runs of one
      // format.
      if (r->chars[i].fmt == last_fmt) continue;
      last_fmt = r->chars[i].fmt;
      h = std::max(h, FormatHeight(r, r->chars[i].fmt));
    }
    r->lines.push_back(Line{s, e, h, top});
    top += h;
  };
  while (true) {
    int x = 0;
    std::size_t i = start;
    std::size_t last_space = std::string::npos;
    bool broke = false;
    while (i < n && r->chars[i].code != kBreak) {
      const int w = CharWidth(r, r->chars[i]);
      // The test on start lets the first character of a line stay even if it is wider than the
      // view. Without it the cut would equal start and the outer loop would never end.
      if (x + w > width && i > start) {
        std::size_t cut = i;
        // Wraps after the last space if there was one, else in front of the character that does
        // not fit. If four characters fit, "ab cd" overflows at index 4; the space is at 2, so the
        // cut is 3 and the lines are "ab " and "cd".
        if (last_space != std::string::npos && last_space + 1 > start && last_space + 1 < i) cut = last_space + 1;
        push(start, cut);
        start = cut;
        broke = true;
        break;
      }
      if (r->chars[i].code == ' ') last_space = i;
      x += w;
      ++i;
    }
    if (broke) continue;
    push(start, i);
    if (i >= n) break;
    start = i + 1;  // past the break; a final break leaves an empty last line
  }
}

int LineOf(Rich* r, std::size_t pos) {
  for (std::size_t i = 0; i + 1 < r->lines.size(); ++i) {
    if (pos < r->lines[i + 1].start) return static_cast<int>(i);
  }
  return static_cast<int>(r->lines.size()) - 1;
}

int TotalHeight(Rich* r) { return r->lines.empty() ? 0 : r->lines.back().top + r->lines.back().height; }

// Keeps the view within the text: 500 pixels of lines in a view of 200 allow a scroll of 0 to 300,
// and text that fits allows 0 alone. It reads the line table, so Layout comes first after a
// change.
void ClampScroll(HWND hwnd, Rich* r) {
  const RECT tr = TextRect(hwnd);
  r->scroll = std::clamp(r->scroll, 0, std::max(0, TotalHeight(r) - (tr.bottom - tr.top)));
}

void ScrollToCaret(HWND hwnd, Rich* r) {
  Layout(hwnd, r);
  const RECT tr = TextRect(hwnd);
  const Line& ln = r->lines[static_cast<std::size_t>(LineOf(r, r->caret))];
  const int view = tr.bottom - tr.top;
  // A line above the view is brought to its top and one below it to its bottom; a line already in
  // view leaves the scroll position as it is.
  if (ln.top < r->scroll) r->scroll = ln.top;
  if (ln.top + ln.height > r->scroll + view) r->scroll = ln.top + ln.height - view;
  ClampScroll(hwnd, r);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Turns CP932 bytes into characters of one format. "\r\n", a lone '\r' and a lone '\n' each become
// one break, so "A\r\nB" gives 3 characters. Null gives no characters, which makes it a plain
// deletion in ReplaceSel.
std::vector<RChar> Decode(const char* text, std::uint16_t fmt) {
  std::vector<RChar> out;
  if (!text) return out;
  const std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      out.push_back(RChar{kBreak, fmt});
      if (i + 1 < n && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out.push_back(RChar{kBreak, fmt});
    } else if (cp932::IsLeadByte(c) && i + 1 < n) {
      out.push_back(RChar{static_cast<std::uint16_t>((c << 8) | static_cast<unsigned char>(text[i + 1])), fmt});
      ++i;
    } else {
      out.push_back(RChar{c, fmt});
    }
  }
  return out;
}

// The reverse of Decode for a range. Breaks are written as two bytes and double-byte characters as
// two, so the result can be longer than the range; an end past the text is cut off.
std::string Encode(const Rich* r, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to && i < r->chars.size(); ++i) {
    if (r->chars[i].code == kBreak) {
      s += "\r\n";
      continue;
    }
    char b[2];
    s.append(b, static_cast<std::size_t>(Bytes(r->chars[i].code, b)));
  }
  return s;
}

// The selection in order, from the first position up to but not including the second. The caret
// may be at either end, depending on which way the user dragged; equal values mean nothing is
// selected.
std::pair<std::size_t, std::size_t> Sel(const Rich* r) { return {std::min(r->caret, r->anchor), std::max(r->caret, r->anchor)}; }

void FormatAtCaret(Rich* r) {
  // New text continues the format of the character before the caret. At position 0 there is none,
  // and the insertion format stays as it was.
  if (r->caret > 0 && r->caret <= r->chars.size()) r->insert_fmt = r->chars[r->caret - 1].fmt;
}

// A negative start drops the selection and leaves the caret in place; a negative end means the end
// of the text, so 0 and -1 select everything. Other values are cut to the text length, which keeps
// caret and anchor valid for the code that indexes with them.
void SetSelection(HWND hwnd, Rich* r, long long start, long long end) {
  const std::size_t n = r->chars.size();
  if (start < 0) {
    r->anchor = r->caret;
  } else {
    r->anchor = std::min<std::size_t>(static_cast<std::size_t>(start), n);
    r->caret = end < 0 ? n : std::min<std::size_t>(static_cast<std::size_t>(end), n);
  }
  FormatAtCaret(r);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The one path for typing, Backspace and EM_REPLACESEL: the selection is removed, the new text
// goes in at its start in the insertion format, and the caret ends up behind it. With no selection
// it is a plain insert.
void ReplaceSel(HWND hwnd, Rich* r, const char* text) {
  auto [a, b] = Sel(r);
  std::vector<RChar> ins = Decode(text, r->insert_fmt);
  const std::size_t keep = r->chars.size() - (b - a);
  // The limit counts characters after the deletion. With limit 10, 9 characters and 2 of them
  // selected, 7 remain and a text of 5 is cut to 3. If the remaining text is already over a
  // lowered limit, nothing is inserted.
  if (keep + ins.size() > r->limit) ins.resize(r->limit > keep ? r->limit - keep : 0);
  r->chars.erase(r->chars.begin() + static_cast<std::ptrdiff_t>(a), r->chars.begin() + static_cast<std::ptrdiff_t>(b));
  r->chars.insert(r->chars.begin() + static_cast<std::ptrdiff_t>(a), ins.begin(), ins.end());
  r->caret = r->anchor = a + ins.size();
  r->dirty = true;
  Layout(hwnd, r);
  // The view follows the text only when the caret ended at the very end, so appending to a log
  // scrolls while a change in the middle leaves the view where it is.
  if ((Style(hwnd) & ES_AUTOVSCROLL) && r->caret == r->chars.size()) ScrollToCaret(hwnd, r);
  ClampScroll(hwnd, r);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Works on a copy and changes just the fields named in the mask, so one call can make a mixed
// selection bold while each character keeps its own colour and size.
Format Apply(Format f, const CHARFORMATA& cf) {
  if (cf.dwMask & CFM_BOLD) f.bold = (cf.dwEffects & CFE_BOLD) != 0;
  if (cf.dwMask & CFM_COLOR) {
    // The automatic colour flag is governed by the same mask bit as the colour, so setting a
    // colour without the flag also switches automatic colour off.
    f.autocolor = (cf.dwEffects & CFE_AUTOCOLOR) != 0;
    f.color = cf.crTextColor;
  }
  if (cf.dwMask & CFM_SIZE) f.height = cf.yHeight;
  if (cf.dwMask & CFM_OFFSET) f.offset = cf.yOffset;
  if (cf.dwMask & CFM_FACE) {
    // The buffer is one byte longer than the field, so a face name that fills the field without a
    // terminator still ends.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, cf.szFaceName, LF_FACESIZE);
    f.face = face;
  }
  return f;
}

void Fill(const Format& f, CHARFORMATA* cf) {
  // The caller's size field is saved over the clearing and put back.
  const UINT size = cf->cbSize;
  std::memset(cf, 0, sizeof *cf);
  cf->cbSize = size;
  cf->dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE | CFM_COLOR | CFM_FACE |
               CFM_OFFSET | CFM_CHARSET;
  // Italic, underline, strikeout and protection are in the mask but have no effect bits here, so
  // they are reported as off.
  cf->dwEffects = (f.bold ? CFE_BOLD : 0) | (f.autocolor ? CFE_AUTOCOLOR : 0);
  cf->yHeight = f.height;
  cf->yOffset = f.offset;
  cf->crTextColor = f.color;
  cf->bCharSet = SHIFTJIS_CHARSET;
  std::snprintf(cf->szFaceName, sizeof cf->szFaceName, "%s", f.face.c_str());
}

// Applies a change to the whole text, to the selection or to the default format. The first two
// also change the insertion format, so with an empty selection the call affects just the text
// typed next.
void SetFormat(HWND hwnd, Rich* r, WPARAM which, const CHARFORMATA& cf) {
  if (which & SCF_ALL) {
    // Apply returns a new value, so no reference into the format list is held when AddFormat makes
    // that list grow.
    for (RChar& c : r->chars) c.fmt = AddFormat(r, Apply(r->formats[c.fmt], cf));
    r->insert_fmt = AddFormat(r, Apply(r->formats[r->insert_fmt], cf));
  } else if (which & SCF_SELECTION) {
    auto [a, b] = Sel(r);
    for (std::size_t i = a; i < b; ++i) r->chars[i].fmt = AddFormat(r, Apply(r->formats[r->chars[i].fmt], cf));
    r->insert_fmt = AddFormat(r, Apply(r->formats[r->insert_fmt], cf));
  } else {
    // The default format: the format of an empty control and of new text.
    r->formats[0] = Apply(r->formats[0], cf);
    // Format 0 was changed in place, so text that refers to it changes too, and its old font has
    // to go. FontOf creates the new one at the next use.
    if (!r->fonts.empty() && r->fonts[0]) {
      DeleteObject(r->fonts[0]);
      r->fonts[0] = nullptr;
    }
    // The cached sizes belong to the old font of index 0. They are dropped for all formats and
    // measured again as needed.
    r->widths.clear();
    r->byte_widths.clear();
    r->heights.clear();
  }
  r->dirty = true;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd, Rich* r) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  Layout(hwnd, r);
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, r->system_background ? SysColor(COLOR_WINDOW) : r->background);
  const RECT tr = TextRect(hwnd);
  const auto [sa, sb] = Sel(r);
  SetBkMode(dc, TRANSPARENT);
  for (const Line& ln : r->lines) {
    const int y = tr.top + ln.top - r->scroll;
    // Skips lines that end above the client area. One that still reaches into the top padding is
    // drawn.
    if (y + ln.height <= tr.top - kPad) continue;
    if (y >= client.bottom) break;
    int x = tr.left;
    std::size_t i = ln.start;
    while (i < ln.end) {
      std::size_t j = i;
      const std::uint16_t fmt = r->chars[i].fmt;
      // The selection is highlighted only while the control has the focus.
      const bool sel = i >= sa && i < sb && r->focused;
      std::string run;
      int w = 0;
      // A run extends while format and highlight stay the same, so it can be drawn with one call.
      // The first character always matches, so each run has at least one character and the loop
      // moves on.
      while (j < ln.end && r->chars[j].fmt == fmt && ((j >= sa && j < sb && r->focused) == sel)) {
        char b[2];
        run.append(b, static_cast<std::size_t>(Bytes(r->chars[j].code, b)));
        w += CharWidth(r, r->chars[j]);
        ++j;
      }
      const Format& f = r->formats[fmt];
      const int h = FormatHeight(r, fmt);
      // Runs of different heights stand on the bottom of the line. A positive offset raises the
      // text: 60 twips move it up 4 pixels.
      const int ty = y + ln.height - h - f.offset / 15;
      if (sel) FillSolid(dc, RECT{x, y, x + w, y + ln.height}, SysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, sel ? SysColor(COLOR_HIGHLIGHTTEXT) : f.autocolor ? SysColor(COLOR_WINDOWTEXT) : f.color);
      HGDIOBJ old = SelectObject(dc, FontOf(r, fmt));
      TextOutA(dc, x, ty, run.data(), static_cast<int>(run.size()));
      SelectObject(dc, old);
      x += w;
      i = j;
    }
    // The line number comes from the address of the element within the vector. The caret is drawn
    // only with the focus and without ES_READONLY, as a bar one pixel wide at the summed width of
    // the characters before it.
    if (r->focused && !(Style(hwnd) & ES_READONLY) && LineOf(r, r->caret) == static_cast<int>(&ln - r->lines.data())) {
      int cx = tr.left;
      for (std::size_t k = ln.start; k < r->caret && k < ln.end; ++k) cx += CharWidth(r, r->chars[k]);
      FillSolid(dc, RECT{cx, y, cx + 1, y + ln.height}, SysColor(COLOR_WINDOWTEXT));
    }
  }
  if (Style(hwnd) & WS_VSCROLL) {
    RECT bar = client;
    bar.left = bar.right - kScrollWidth;
    DrawVScroll(dc, bar, r->scroll, tr.bottom - tr.top, TotalHeight(r));
  }
  EndPaint(hwnd, &ps);
}

// Finds the position nearest to a client point. Points above or below the text use the first or
// last line, so dragging outside the window still gives a valid position.
std::size_t PosAt(HWND hwnd, Rich* r, POINT pt) {
  Layout(hwnd, r);
  const RECT tr = TextRect(hwnd);
  const int y = pt.y - tr.top + r->scroll;
  std::size_t li = 0;
  while (li + 1 < r->lines.size() && y >= r->lines[li + 1].top) ++li;
  const Line& ln = r->lines[li];
  int x = tr.left;
  std::size_t i = ln.start;
  while (i < ln.end) {
    const int w = CharWidth(r, r->chars[i]);
    // The middle of a character decides: on one 10 pixels wide, a click at 4 goes before it and a
    // click at 5 goes after it.
    if (pt.x < x + w / 2) break;
    x += w;
    ++i;
  }
  return i;
}

void ScrollBy(HWND hwnd, Rich* r, int dy) {
  r->scroll += dy;
  ClampScroll(hwnd, r);
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CALLBACK RichProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Rich* r = State<Rich>(hwnd);
  if (!r && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_NCCREATE: {
      r = CreateState<Rich>(hwnd);
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      // The window name becomes the initial text in format 0. It may be a resource number instead
      // of a pointer, hence the test.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) r->chars = Decode(cs->lpszName, 0);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_NCDESTROY:
      // The fonts and the measuring DC are released before the state that holds their handles is
      // freed.
      for (HFONT f : r->fonts) {
        if (f) DeleteObject(f);
      }
      if (r->measure) DeleteDC(r->measure);
      FreeState<Rich>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(hwnd, r);
      return 0;
    case WM_SIZE:
      r->dirty = true;
      // The lines must be rebuilt before the clamp, because a wider window wraps into fewer lines
      // and lowers the greatest scroll position.
      Layout(hwnd, r);
      ClampScroll(hwnd, r);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      r->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      r->focused = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL | ((Style(hwnd) & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
    case WM_SETTEXT:
      // Replacing the whole text also returns the insertion format to the default, within the
      // argument list. The text, caret, scroll position and layout are then reset together.
      r->chars = Decode(reinterpret_cast<LPCSTR>(lparam), r->insert_fmt = 0);
      if (r->chars.size() > r->limit) r->chars.resize(r->limit);
      r->caret = r->anchor = 0;
      r->scroll = 0;
      r->dirty = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case WM_GETTEXT:
      return CopyBounded(Encode(r, 0, r->chars.size()), reinterpret_cast<char*>(lparam), static_cast<std::size_t>(wparam));
    case WM_GETTEXTLENGTH:
      // Counts bytes as WM_GETTEXT would deliver them, not characters: "a", a break and "b" are 3
      // positions but 4 bytes.
      return static_cast<LRESULT>(Encode(r, 0, r->chars.size()).size());
    case WM_CHAR: {
      // Read-only mode blocks typing. EM_REPLACESEL has no such test, so a program can still write
      // to a read-only log.
      if (Style(hwnd) & ES_READONLY) return 0;
      const unsigned ch = static_cast<unsigned>(wparam & 0xFF);
      // A double-byte character arrives as two messages. The first byte is held back and inserted
      // together with the second, since alone it would be stored as a broken single byte.
      if (r->lead >= 0) {
        const char two[3] = {static_cast<char>(r->lead), static_cast<char>(ch), 0};
        r->lead = -1;
        ReplaceSel(hwnd, r, two);
      } else if (cp932::IsLeadByte(static_cast<unsigned char>(ch))) {
        r->lead = static_cast<int>(ch);
      } else if (ch == 8) {
        // With nothing selected, Backspace first selects the character before the caret. Replacing
        // that with empty text removes a whole double-byte character or line break; at position 0
        // nothing happens.
        if (r->caret == r->anchor && r->caret > 0) r->anchor = r->caret - 1;
        ReplaceSel(hwnd, r, "");
      } else if (ch == '\r' || ch >= 0x20) {
        const char one[2] = {static_cast<char>(ch), 0};
        ReplaceSel(hwnd, r, one);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      // SetFocus runs other handlers at once, and they may destroy the window.
      if (!(r = State<Rich>(hwnd))) return 0;
      const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      RECT client;
      GetClientRect(hwnd, &client);
      if ((Style(hwnd) & WS_VSCROLL) && pt.x >= client.right - kScrollWidth) {
        const RECT tr = TextRect(hwnd);
        const int view = tr.bottom - tr.top;
        RECT bar = client;
        bar.left = bar.right - kScrollWidth;
        const int part = VScrollHit(bar, pt.y, r->scroll, view, TotalHeight(r));
        const int line = FormatHeight(r, 0);
        // The arrows move by one line of the default format and the track by one view height. Any
        // other part of the bar, such as the thumb, moves nothing.
        ScrollBy(hwnd, r, part == 0 ? -line : part == 1 ? -view : part == 3 ? view : part == 4 ? line : 0);
        return 0;
      }
      r->caret = r->anchor = PosAt(hwnd, r, pt);
      FormatAtCaret(r);
      r->dragging = true;
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (r->dragging) {
        // Only the caret moves; the anchor stays where the button went down, and the selection is
        // what lies between them.
        r->caret = PosAt(hwnd, r, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (r->dragging) {
        r->dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_MOUSEWHEEL:
      ScrollBy(hwnd, r, GET_WHEEL_DELTA_WPARAM(wparam) > 0 ? -3 * FormatHeight(r, 0) : 3 * FormatHeight(r, 0));
      return 0;
    case EM_SETSEL:
      SetSelection(hwnd, r, static_cast<long long>(static_cast<INT_PTR>(wparam)), static_cast<long long>(lparam));
      return 0;
    case EM_EXSETSEL: {
      const auto* cr = reinterpret_cast<const CHARRANGE*>(lparam);
      if (cr) SetSelection(hwnd, r, cr->cpMin, cr->cpMax);
      return static_cast<LRESULT>(r->caret);
    }
    case EM_GETSEL: {
      const auto [a, b] = Sel(r);
      if (wparam) *reinterpret_cast<DWORD*>(wparam) = static_cast<DWORD>(a);
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = static_cast<DWORD>(b);
      // The packed result has 16 bits for each end, so larger positions are reported as 0xFFFF.
      // The optional pointers receive the full values.
      return MAKELRESULT(static_cast<WORD>(std::min<std::size_t>(a, 0xFFFF)), static_cast<WORD>(std::min<std::size_t>(b, 0xFFFF)));
    }
    case EM_EXGETSEL: {
      const auto [a, b] = Sel(r);
      if (auto* cr = reinterpret_cast<CHARRANGE*>(lparam)) *cr = CHARRANGE{static_cast<LONG>(a), static_cast<LONG>(b)};
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSel(hwnd, r, reinterpret_cast<LPCSTR>(lparam));
      return 0;
    case EM_GETLINECOUNT:
      Layout(hwnd, r);
      return static_cast<LRESULT>(r->lines.size());
    case EM_LINEINDEX: {
      Layout(hwnd, r);
      // -1 asks for the line with the caret. Lines are counted as displayed, so wrapped parts have
      // numbers of their own.
      const INT_PTR line = static_cast<INT_PTR>(wparam) == -1 ? LineOf(r, r->caret) : static_cast<INT_PTR>(wparam);
      if (line < 0 || line >= static_cast<INT_PTR>(r->lines.size())) return -1;
      return static_cast<LRESULT>(r->lines[static_cast<std::size_t>(line)].start);
    }
    case EM_LINELENGTH: {
      Layout(hwnd, r);
      // The parameter is a character position and not a line number. The length leaves out the
      // break that ends the line.
      const std::size_t pos = static_cast<INT_PTR>(wparam) == -1 ? r->caret : std::min<std::size_t>(wparam, r->chars.size());
      const Line& ln = r->lines[static_cast<std::size_t>(LineOf(r, pos))];
      return static_cast<LRESULT>(ln.end - ln.start);
    }
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR: {
      Layout(hwnd, r);
      // The two messages carry the position in different parameters. A negative one means the
      // caret, and one past the end counts as the end.
      const std::size_t pos = static_cast<INT_PTR>(msg == EM_EXLINEFROMCHAR ? lparam : static_cast<LPARAM>(wparam)) < 0
                                  ? r->caret
                                  : std::min<std::size_t>(static_cast<std::size_t>(msg == EM_EXLINEFROMCHAR ? lparam : static_cast<LPARAM>(wparam)), r->chars.size());
      return LineOf(r, pos);
    }
    case EM_GETFIRSTVISIBLELINE: {
      Layout(hwnd, r);
      int i = 0;
      while (i + 1 < static_cast<int>(r->lines.size()) && r->lines[static_cast<std::size_t>(i) + 1].top <= r->scroll) ++i;
      return i;
    }
    case EM_SCROLLCARET:
      ScrollToCaret(hwnd, r);
      return 0;
    case EM_SETREADONLY: {
      const LONG st = GetWindowLongA(hwnd, GWL_STYLE);
      // Read-only mode is kept in the window style alone, where WM_CHAR and Paint look it up each
      // time.
      SetWindowLongA(hwnd, GWL_STYLE, wparam ? (st | static_cast<LONG>(ES_READONLY)) : (st & ~static_cast<LONG>(ES_READONLY)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_EXLIMITTEXT:
    case EM_LIMITTEXT: {
      const auto v = static_cast<std::size_t>(msg == EM_EXLIMITTEXT ? lparam : static_cast<LPARAM>(wparam));
      // Zero selects 65536. Text already in the control is not shortened; the new limit applies to
      // later changes.
      r->limit = v ? v : 65536;
      return 0;
    }
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(r->limit);
    case EM_SETBKGNDCOLOR: {
      // The colour in use before the change is returned, so it has to be worked out before the two
      // fields are overwritten.
      const COLORREF previous = r->system_background ? SysColor(COLOR_WINDOW) : r->background;
      r->system_background = wparam != 0;
      r->background = static_cast<COLORREF>(lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(previous);
    }
    case EM_GETCHARFORMAT: {
      auto* cf = reinterpret_cast<CHARFORMATA*>(lparam);
      if (!cf) return 0;
      std::uint16_t fmt = 0;
      if (wparam & SCF_SELECTION) {
        const auto [a, b] = Sel(r);
        // For a mixed selection the answer describes its first character. With nothing selected it
        // is the insertion format, and without SCF_SELECTION it is the default format.
        fmt = a < b ? r->chars[a].fmt : r->insert_fmt;
      }
      Fill(r->formats[fmt], cf);
      return static_cast<LRESULT>(cf->dwMask);
    }
    case EM_SETCHARFORMAT: {
      const auto* cf = reinterpret_cast<const CHARFORMATA*>(lparam);
      if (!cf) return 0;
      SetFormat(hwnd, r, wparam, *cf);
      return 1;
    }
    case EM_SETWORDWRAPMODE: {
      const WPARAM previous = r->wrap_mode;
      r->wrap_mode = wparam;
      return static_cast<LRESULT>(previous);
    }
    case EM_GETWORDWRAPMODE:
      return static_cast<LRESULT>(r->wrap_mode);
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace
}  // namespace ctl_richedit

// The I-beam cursor belongs to the class, so it is shown over the scroll bar as well, which is
// drawn inside the client area.
ATOM RegisterRichEdit() {
  return RegisterClassOf("RICHEDIT", ctl_richedit::RichProc, CS_DBLCLKS, LoadCursorA(nullptr, IDC_IBEAM), nullptr);
}

}  // namespace platform::ctl
