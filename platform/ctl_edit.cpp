// The "EDIT" control: single-line and multi-line CP932 text with a caret,
// a selection, alignment, scrolling and a text limit in bytes. A
// double-byte character arrives as two WM_CHAR bytes (lead, then trail) or
// as one WM_IME_CHAR; it is inserted whole, and the caret, the selection,
// the limit and every bounded read stop at character boundaries.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/cp932.h"

namespace platform::ctl {
namespace {

// Holds the state of an EDIT window in one Edit block and lets EditProc turn messages into text
// changes, caret moves and painting. Typing, deleting and EM_REPLACESEL meet in Replace, which
// trims and checks the new text, stores it and has Changed scroll, redraw and notify; WM_SETTEXT
// swaps the text directly. No layout is stored: Lines works out the line ranges afresh from text,
// font, style and client width for hit testing, scrolling, painting and line queries. Caret and
// anchor are byte offsets into the text, so code that replaces the text must set both before
// anything measures with them.
constexpr std::size_t kDefaultLimit = 30000;
constexpr int kMargin = 2;

// A half-open byte range [start, end) of the text. After a soft break the next line starts exactly
// at this end; after a hard break it starts one or two bytes later.
struct Line {
  std::size_t start;
  std::size_t end;  // without the line break
};

struct Edit : StateBase {
  std::string text;
  std::size_t caret = 0;
  // The fixed end of the selection, while the caret is the moving end. Either may be the larger,
  // so ordered bounds come from Sel; equal values mean nothing is selected.
  std::size_t anchor = 0;
  std::size_t limit = kDefaultLimit;
  HFONT font = nullptr;
  bool focused = false;
  bool modified = false;
  bool composing = false;
  bool tracking = false;
  // Holds 0 to 255 while waiting and -1 otherwise. It lives here because the two bytes come in
  // separate messages, and both focus messages clear it so that half a character cannot pair with
  // a later key.
  int lead = -1;  // a lead byte waiting for its trail byte
  // Pixels by which the text is shifted left. ScrollToCaret keeps it at 0 for centred and
  // right-aligned text.
  int scroll_x = 0;
  int first_line = 0;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
bool Multi(HWND hwnd) { return (Style(hwnd) & ES_MULTILINE) != 0; }
HFONT FontOf(const Edit* e) { return e->font ? e->font : DefaultFont(); }

// A memory DC with the control's font, for measuring.
struct Measure {
  HDC dc;
  HGDIOBJ old;
  explicit Measure(HFONT f) : dc(CreateCompatibleDC(nullptr)), old(SelectObject(dc, f)) {}
  ~Measure() {
    // The font has to leave the DC before the DC is deleted. It belongs to whoever supplied it and
    // is not deleted here.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
  int Width(const std::string& s, std::size_t from, std::size_t to) const {
    return TextWidth(dc, s.data() + from, static_cast<int>(to - from));
  }
};

RECT TextArea(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  InflateRect(&r, -kMargin, Multi(hwnd) ? -1 : 0);
  // In a client area narrower than both margins the inset would cross over: 3 pixels wide gives
  // left 2 and right 1. Right is then raised to 2, so the width is 0 and not negative.
  if (r.right < r.left) r.right = r.left;
  return r;
}

// The lines of the text: hard breaks at "\r\n" (or a lone "\n"), and for a
// multi-line control without ES_AUTOHSCROLL, soft breaks at the width.
std::vector<Line> Lines(HWND hwnd, const Edit* e) {
  std::vector<Line> lines;
  const std::string& t = e->text;
  if (!Multi(hwnd)) {
    lines.push_back(Line{0, t.size()});
    return lines;
  }
  const bool wrap = !(Style(hwnd) & ES_AUTOHSCROLL);
  const RECT area = TextArea(hwnd);
  // At least 1, so a collapsed window still has a width to wrap against.
  const int width = std::max<int>(1, area.right - area.left);
  Measure m(FontOf(e));
  std::size_t start = 0;
  while (true) {
    std::size_t nl = t.find('\n', start);
    std::size_t end = nl == std::string::npos ? t.size() : nl;
    std::size_t hard_end = end;
    if (end > start && t[end - 1] == '\r') --hard_end;
    // Soft breaks inside [start, hard_end).
    std::size_t s = start;
    if (wrap) {
      while (s < hard_end && m.Width(t, s, hard_end) > width) {
        std::size_t cut = s;
        std::size_t p = s;
        while (p < hard_end) {
          const std::size_t n = NextChar(t, p);
          if (m.Width(t, s, n) > width) break;
          p = n;
        }
        // Takes one character even when it is wider than the line. Without that, cut would equal s
        // and the loop would never advance.
        cut = p == s ? NextChar(t, s) : p;
        // Prefer a break after a space when there is one on the line.
        for (std::size_t q = cut; q > s + 1; --q) {
          // With a width of 90 and 20 pixels per character, "ab cdef" fits up to offset 4; the
          // search back finds the space at 2 and cuts at 3, giving "ab " and "cdef". The space
          // stays on the upper line. A space that is the line's first character is not used, as it
          // would leave a line of just that space.
          if (t[q - 1] == ' ' && IsCharStart(t, q)) {
            cut = q;
            break;
          }
        }
        lines.push_back(Line{s, cut});
        s = cut;
      }
    }
    lines.push_back(Line{s, hard_end});
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

int LineOf(const std::vector<Line>& lines, std::size_t pos) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (pos < lines[i + 1].start) return static_cast<int>(i);
  }
  return static_cast<int>(lines.size()) - 1;
}

// The x of the line's first character in client coordinates. Paint and PosFromPoint both use it,
// which keeps clicks in step with what is drawn.
int LineX(HWND hwnd, const Edit* e, const Measure& m, const Line& ln) {
  const RECT area = TextArea(hwnd);
  const int w = m.Width(e->text, ln.start, ln.end);
  const DWORD st = Style(hwnd);
  int x = area.left;
  if (st & ES_CENTER) {
    x = area.left + (area.right - area.left - w) / 2;
  } else if (st & ES_RIGHT) {
    x = area.right - w;
  }
  return x - e->scroll_x;
}

int LineHeight(const Edit* e) { return FontHeight(FontOf(e)); }

std::pair<std::size_t, std::size_t> Sel(const Edit* e) {
  return {std::min(e->caret, e->anchor), std::max(e->caret, e->anchor)};
}

// Moves the view by the least amount that shows the caret. It measures up to the caret, so caret
// must already be a valid offset into the current text.
void ScrollToCaret(HWND hwnd, Edit* e) {
  const std::vector<Line> lines = Lines(hwnd, e);
  const RECT area = TextArea(hwnd);
  const int line = LineOf(lines, e->caret);
  if (Multi(hwnd)) {
    const int visible = std::max(1, static_cast<int>((area.bottom - area.top) / LineHeight(e)));
    if (line < e->first_line) e->first_line = line;
    if (line >= e->first_line + visible) e->first_line = line - visible + 1;
  }
  if (!(Style(hwnd) & (ES_CENTER | ES_RIGHT))) {
    Measure m(FontOf(e));
    const Line& ln = lines[static_cast<std::size_t>(line)];
    const int x = area.left + m.Width(e->text, ln.start, e->caret) - e->scroll_x;
    if (x < area.left) e->scroll_x -= area.left - x;
    // The last column is kept for the caret bar, which is one pixel wide. For an area from 2 to
    // 102 and a caret 150 pixels into the text, x is 152, so scroll_x grows by 51 and the caret
    // lands on 101.
    if (x > area.right - 1) e->scroll_x += x - (area.right - 1);
    if (e->scroll_x < 0) e->scroll_x = 0;
  } else {
    e->scroll_x = 0;
  }
}

// Scrolling comes before the notifications, so a handler that queries the control finds the view
// already matching the new text.
void Changed(HWND hwnd, Edit* e, bool notify) {
  ScrollToCaret(hwnd, e);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (notify) {
    Notify(hwnd, EN_UPDATE);
    Notify(hwnd, EN_CHANGE);
  }
}

// Would the text still fit a control that does not scroll?
bool Fits(HWND hwnd, const Edit* e, const std::string& candidate) {
  const DWORD st = Style(hwnd);
  const RECT area = TextArea(hwnd);
  if (!Multi(hwnd)) {
    if (st & ES_AUTOHSCROLL) return true;
    // Text may run up to the edges: the margins are not taken from the width.
    RECT client;
    GetClientRect(hwnd, &client);
    Measure m(FontOf(e));
    return m.Width(candidate, 0, candidate.size()) <= client.right - client.left;
  }
  if (st & ES_AUTOVSCROLL) return true;
  // Lines reads the text from an Edit, so the candidate is laid out through a temporary copy and
  // the real state stays untouched if the edit is refused.
  Edit probe = *e;
  probe.text = candidate;
  const int visible = std::max(1, static_cast<int>((area.bottom - area.top) / LineHeight(e)));
  return static_cast<int>(Lines(hwnd, &probe).size()) <= visible;
}

// Replaces the selection with `ins` (whole characters only). False when
// the limit or the width refused it.
bool Replace(HWND hwnd, Edit* e, std::string ins, bool user) {
  // Byte range to be replaced; a equals b for a plain insertion at the caret.
  auto [a, b] = Sel(e);
  if (!Multi(hwnd)) {
    // A single-line control keeps only the first line.
    const std::size_t nl = ins.find_first_of("\r\n");
    if (nl != std::string::npos) ins.resize(nl);
  }
  // A lead byte without its trail byte would pair with the text after it.
  if (!ins.empty() && FloorChar(ins, ins.size() - 1) == ins.size() - 1 &&
      cp932::IsLeadByte(static_cast<unsigned char>(ins.back()))) {
    ins.pop_back();
  }
  // The selected bytes are about to go, so they do not count: limit 10, 9 bytes of text and 3
  // selected leave room for 4. Comparing before subtracting avoids unsigned wrap when the text is
  // already over the limit, as it can be after WM_SETTEXT or a lowered limit.
  const std::size_t room = e->limit > e->text.size() - (b - a) ? e->limit - (e->text.size() - (b - a)) : 0;
  bool cut = false;
  if (ins.size() > room) {
    // Rounds down to a character start, so a double-byte character straddling the limit is left
    // out whole.
    ins.resize(FloorChar(ins, room));
    cut = true;
  }
  std::string candidate = e->text.substr(0, a) + ins + e->text.substr(b);
  // Applies to typing and deleting; EM_REPLACESEL passes false and is held to the byte limit
  // alone.
  if (user && !Fits(hwnd, e, candidate)) {
    Notify(hwnd, EN_MAXTEXT);
    return false;
  }
  // Nothing could be inserted and nothing was selected, so the text is the same and no change is
  // reported. With a selection the code goes on, and the selected text is removed even if no new
  // byte fits.
  if (cut && ins.empty() && a == b) {
    Notify(hwnd, EN_MAXTEXT);
    return false;
  }
  e->text = std::move(candidate);
  e->caret = e->anchor = a + ins.size();
  e->modified = true;
  Changed(hwnd, e, true);
  if (cut) Notify(hwnd, EN_MAXTEXT);
  return true;
}

// Maps a client point to the nearest character boundary on its line. Points outside the text are
// accepted, since drags and the Up and Down keys supply them: the line is clamped to the existing
// ones, and the result stays between the line's start and end, outside a hard line break.
std::size_t PosFromPoint(HWND hwnd, Edit* e, POINT pt) {
  const std::vector<Line> lines = Lines(hwnd, e);
  const RECT area = TextArea(hwnd);
  int line = 0;
  if (Multi(hwnd)) {
    line = e->first_line + (pt.y - area.top) / LineHeight(e);
    line = std::clamp(line, 0, static_cast<int>(lines.size()) - 1);
  }
  const Line& ln = lines[static_cast<std::size_t>(line)];
  Measure m(FontOf(e));
  const int x0 = LineX(hwnd, e, m, ln);
  std::size_t p = ln.start;
  while (p < ln.end) {
    const std::size_t n = NextChar(e->text, p);
    // The character's midpoint decides the side. With x0 at 2 and a character from 10 to 20, mid
    // is 17: x 16 puts the caret before it, x 17 after it.
    const int mid = x0 + (m.Width(e->text, ln.start, p) + m.Width(e->text, ln.start, n)) / 2;
    if (pt.x < mid) break;
    p = n;
  }
  return p;
}

void MoveCaret(HWND hwnd, Edit* e, std::size_t pos, bool extend) {
  // Callers may pass an offset beyond the text or inside a double-byte character; it is brought
  // back to the end or to that character's start.
  e->caret = FloorChar(e->text, std::min(pos, e->text.size()));
  if (!extend) e->anchor = e->caret;
  ScrollToCaret(hwnd, e);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void OnKeyDown(HWND hwnd, Edit* e, WPARAM vk) {
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const std::vector<Line> lines = Lines(hwnd, e);
  const int line = LineOf(lines, e->caret);
  const Line& ln = lines[static_cast<std::size_t>(line)];
  switch (vk) {
    case VK_LEFT:
      // Without Shift, an arrow key first collapses a selection to its near edge and does not step
      // a character further.
      if (!shift && e->caret != e->anchor) {
        MoveCaret(hwnd, e, Sel(e).first, false);
      } else {
        MoveCaret(hwnd, e, PrevChar(e->text, e->caret), shift);
      }
      break;
    case VK_RIGHT:
      if (!shift && e->caret != e->anchor) {
        MoveCaret(hwnd, e, Sel(e).second, false);
      } else {
        std::size_t n = NextChar(e->text, e->caret);
        // Steps over "\r\n" as one unit, so the caret does not stop between the two bytes.
        if (n < e->text.size() && e->text[e->caret] == '\r' && e->text[n] == '\n') ++n;
        MoveCaret(hwnd, e, n, shift);
      }
      break;
    case VK_HOME:
      MoveCaret(hwnd, e, ln.start, shift);
      break;
    case VK_END:
      MoveCaret(hwnd, e, ln.end, shift);
      break;
    case VK_UP:
    case VK_DOWN: {
      if (!Multi(hwnd)) {
        MoveCaret(hwnd, e, vk == VK_UP ? PrevChar(e->text, e->caret) : NextChar(e->text, e->caret), shift);
        break;
      }
      const int target = line + (vk == VK_UP ? -1 : 1);
      if (target < 0 || target >= static_cast<int>(lines.size())) break;
      Measure m(FontOf(e));
      const RECT area = TextArea(hwnd);
      const int x = LineX(hwnd, e, m, ln) + m.Width(e->text, ln.start, e->caret);
      const POINT pt{x, area.top + (target - e->first_line) * LineHeight(e)};
      MoveCaret(hwnd, e, PosFromPoint(hwnd, e, pt), shift);
      break;
    }
    case VK_DELETE:
      if (Style(hwnd) & ES_READONLY) break;
      if (e->caret == e->anchor) {
        std::size_t n = NextChar(e->text, e->caret);
        if (n < e->text.size() && e->text[e->caret] == '\r' && e->text[n] == '\n') ++n;
        // Selects the character after the caret, so deletion runs through the same Replace path as
        // a real selection.
        e->anchor = n;
      }
      if (e->caret != e->anchor) Replace(hwnd, e, "", true);
      break;
    default:
      break;
  }
}

void OnChar(HWND hwnd, Edit* e, unsigned ch) {
  if (Style(hwnd) & ES_READONLY) return;
  if (e->lead >= 0) {
    const int lead = e->lead;
    // Cleared before the byte is examined. If that byte is no valid trail, it falls through and is
    // handled below as fresh input, so Enter after a stray lead still works.
    e->lead = -1;
    // Only a valid trail byte completes the character; anything else drops the lead.
    if ((ch >= 0x40 && ch <= 0x7E) || (ch >= 0x80 && ch <= 0xFC)) {
      const char two[2] = {static_cast<char>(lead), static_cast<char>(ch)};
      Replace(hwnd, e, std::string(two, 2), true);
      return;
    }
  }
  if (cp932::IsLeadByte(static_cast<unsigned char>(ch))) {
    e->lead = static_cast<int>(ch);
    return;
  }
  switch (ch) {
    case 8:  // backspace
      if (e->caret == e->anchor) {
        std::size_t p = PrevChar(e->text, e->caret);
        // Takes both bytes of a line break: in "a\r\n" with the caret at 3, p goes from 2 to 1 and
        // offsets 1 to 3 are removed.
        if (p > 0 && e->text[p] == '\n' && e->text[p - 1] == '\r') --p;
        e->anchor = p;
      }
      if (e->caret != e->anchor) Replace(hwnd, e, "", true);
      return;
    case 13:
      if (Multi(hwnd)) Replace(hwnd, e, "\r\n", true);
      return;
    default:
      break;
  }
  // Remaining control codes, such as those from Ctrl with a letter, are not inserted as text.
  if (ch < 0x20 || ch == 0x7F) return;
  if ((Style(hwnd) & ES_NUMBER) && (ch < '0' || ch > '9')) return;
  Replace(hwnd, e, std::string(1, static_cast<char>(ch)), true);
}

void Paint(HWND hwnd, Edit* e) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  const DWORD st = Style(hwnd);
  const bool grey = (st & ES_READONLY) || !IsWindowEnabled(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH brush = ParentBrush(hwnd, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, grey ? COLOR_BTNFACE : COLOR_WINDOW);
  if (grey && !IsWindowEnabled(hwnd)) SetTextColor(dc, SysColor(COLOR_GRAYTEXT));
  FillRect(dc, &client, brush);
  HGDIOBJ old = SelectObject(dc, FontOf(e));
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  // Read after the brush call and the disabled colour have had their effect, so it is the colour
  // to return to after each highlighted run and the one used for the caret.
  const COLORREF text_color = GetTextColor(dc);
  const std::vector<Line> lines = Lines(hwnd, e);
  const RECT area = TextArea(hwnd);
  const int lh = LineHeight(e);
  const auto [sa, sb] = Sel(e);
  // The selection is hidden while the control lacks focus unless ES_NOHIDESEL is set; the offsets
  // themselves are kept.
  const bool show_sel = sa != sb && (e->focused || (st & ES_NOHIDESEL));
  Measure m(FontOf(e));
  for (std::size_t i = static_cast<std::size_t>(std::max(0, e->first_line)); i < lines.size(); ++i) {
    const int y = area.top + (static_cast<int>(i) - e->first_line) * lh;
    if (y >= client.bottom) break;
    const Line& ln = lines[i];
    const int x0 = LineX(hwnd, e, m, ln);
    TextOutA(dc, x0, y, e->text.data() + ln.start, static_cast<int>(ln.end - ln.start));
    if (show_sel) {
      // Clamping cuts the selection to this line: selection 3 to 9 on line [5, 12) gives 5 to 9. A
      // line outside the selection gets a equal to b and is skipped.
      const std::size_t a = std::clamp(sa, ln.start, ln.end);
      const std::size_t b = std::clamp(sb, ln.start, ln.end);
      if (a < b) {
        const int xa = x0 + m.Width(e->text, ln.start, a);
        const int xb = x0 + m.Width(e->text, ln.start, b);
        FillSolid(dc, RECT{xa, y, xb, y + lh}, SysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, SysColor(COLOR_HIGHLIGHTTEXT));
        TextOutA(dc, xa, y, e->text.data() + a, static_cast<int>(b - a));
        SetTextColor(dc, text_color);
      }
    }
    // The caret is painted as part of the content, so moving it requires an invalidate. LineOf
    // names one line, so at a soft break it is not drawn twice.
    if (e->focused && static_cast<int>(i) == LineOf(lines, e->caret)) {
      const int xc = x0 + m.Width(e->text, ln.start, e->caret);
      FillSolid(dc, RECT{xc, y, xc + 1, y + lh}, text_color);
    }
  }
  SetBkMode(dc, old_mode);
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Edit* e = State<Edit>(hwnd);
  if (!e && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_NCCREATE: {
      e = CreateState<Edit>(hwnd);
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      // The name may be a resource ordinal in place of a pointer, and reading that as a string
      // would fault.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) e->text = cs->lpszName;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_NCDESTROY:
      FreeState<Edit>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETTEXT:
      e->text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
      if (!Multi(hwnd)) {
        const std::size_t nl = e->text.find_first_of("\r\n");
        if (nl != std::string::npos) e->text.resize(nl);
      }
      // Must precede Changed: the old caret may lie past the end of the new text, and
      // ScrollToCaret measures up to it.
      e->caret = e->anchor = 0;
      e->scroll_x = 0;
      e->first_line = 0;
      e->modified = false;
      DefWindowProcA(hwnd, msg, wparam, lparam);
      Changed(hwnd, e, true);
      return TRUE;
    case WM_GETTEXT:
      return CopyBounded(e->text, reinterpret_cast<char*>(lparam), static_cast<std::size_t>(wparam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(e->text.size());
    case WM_SETFONT:
      e->font = reinterpret_cast<HFONT>(wparam);
      if (LOWORD(static_cast<DWORD>(lparam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(e->font);
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Lets Enter reach a multi-line control in a dialog, where it would otherwise press the
      // default button.
      if (Multi(hwnd)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS:
      e->focused = true;
      e->lead = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      e->focused = false;
      e->lead = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SIZE:
      ScrollToCaret(hwnd, e);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client area itself, so a separate erase would add flicker.
      return 1;
    case WM_PAINT:
      Paint(hwnd, e);
      return 0;
    case WM_CHAR:
      OnChar(hwnd, e, static_cast<unsigned>(wparam & 0xFF));
      return 0;
    case WM_IME_CHAR: {
      const unsigned c = static_cast<unsigned>(wparam & 0xFFFF);
      if (c > 0xFF) {
        // A lead left over from WM_CHAR would otherwise take this character's first byte as its
        // trail. The code 0x82A0 is then fed through OnChar as 0x82 and 0xA0.
        e->lead = -1;
        OnChar(hwnd, e, c >> 8);
        OnChar(hwnd, e, c & 0xFF);
      } else {
        OnChar(hwnd, e, c);
      }
      return 0;
    }
    case WM_IME_STARTCOMPOSITION:
      e->composing = true;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_IME_ENDCOMPOSITION:
      e->composing = false;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_KEYDOWN:
      OnKeyDown(hwnd, e, wparam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // SetFocus sends messages at once, and a handler may destroy this window, so the state is
      // looked up again before use.
      if (!(e = State<Edit>(hwnd))) return 0;
      const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      MoveCaret(hwnd, e, PosFromPoint(hwnd, e, pt), (wparam & MK_SHIFT) != 0);
      e->tracking = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (e->tracking && GetCapture() == hwnd) {
        const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        // Extending leaves the anchor at the point of the press. Capture keeps moves coming from
        // outside the window, where ScrollToCaret pulls the text along.
        MoveCaret(hwnd, e, PosFromPoint(hwnd, e, pt), true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (e->tracking) {
        // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED back into this procedure.
        e->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      e->tracking = false;
      return 0;
    case EM_GETSEL: {
      const auto [a, b] = Sel(e);
      if (wparam) *reinterpret_cast<DWORD*>(wparam) = static_cast<DWORD>(a);
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = static_cast<DWORD>(b);
      // The packed result has 16 bits per offset, so larger ones saturate: 70000 returns as 65535,
      // while the pointers receive the full value.
      return MAKELRESULT(static_cast<WORD>(std::min<std::size_t>(a, 0xFFFF)), static_cast<WORD>(std::min<std::size_t>(b, 0xFFFF)));
    }
    case EM_SETSEL: {
      const auto start = static_cast<long long>(static_cast<INT_PTR>(wparam));
      const auto end = static_cast<long long>(lparam);
      // A negative start drops the selection at the caret. A negative end means the end of the
      // text, so 0 and -1 select everything, with the caret last.
      if (start < 0) {
        e->anchor = e->caret;
      } else {
        const std::size_t len = e->text.size();
        const std::size_t a = FloorChar(e->text, std::min<std::size_t>(static_cast<std::size_t>(start), len));
        const std::size_t b = end < 0 ? len : FloorChar(e->text, std::min<std::size_t>(static_cast<std::size_t>(end), len));
        e->anchor = a;
        e->caret = b;
      }
      ScrollToCaret(hwnd, e);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case EM_REPLACESEL:
      Replace(hwnd, e, lparam ? reinterpret_cast<LPCSTR>(lparam) : "", false);
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already longer than a new limit is left alone.
      e->limit = wparam ? static_cast<std::size_t>(wparam) : 0x7FFFFFFEu;
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(e->limit);
    case EM_SETREADONLY: {
      const LONG st = GetWindowLongA(hwnd, GWL_STYLE);
      SetWindowLongA(hwnd, GWL_STYLE, wparam ? (st | static_cast<LONG>(ES_READONLY)) : (st & ~static_cast<LONG>(ES_READONLY)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETMODIFY:
      return e->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      e->modified = wparam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(Lines(hwnd, e).size());
    case EM_LINEINDEX: {
      const std::vector<Line> lines = Lines(hwnd, e);
      const INT_PTR line = static_cast<INT_PTR>(wparam) == -1 ? LineOf(lines, e->caret) : static_cast<INT_PTR>(wparam);
      if (line < 0 || line >= static_cast<INT_PTR>(lines.size())) return -1;
      return static_cast<LRESULT>(lines[static_cast<std::size_t>(line)].start);
    }
    case EM_LINEFROMCHAR: {
      const std::vector<Line> lines = Lines(hwnd, e);
      const std::size_t pos = static_cast<INT_PTR>(wparam) == -1 ? e->caret : std::min<std::size_t>(wparam, e->text.size());
      return LineOf(lines, pos);
    }
    case EM_LINELENGTH: {
      const std::vector<Line> lines = Lines(hwnd, e);
      // The parameter is a byte offset within the line wanted, not a line number; -1 stands for
      // the caret's line.
      const std::size_t pos = static_cast<INT_PTR>(wparam) == -1 ? e->caret : std::min<std::size_t>(wparam, e->text.size());
      const Line& ln = lines[static_cast<std::size_t>(LineOf(lines, pos))];
      return static_cast<LRESULT>(ln.end - ln.start);
    }
    case EM_GETFIRSTVISIBLELINE:
      return e->first_line;
    case EM_SCROLLCARET:
      ScrollToCaret(hwnd, e);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_GETRECT:
      if (lparam) *reinterpret_cast<RECT*>(lparam) = TextArea(hwnd);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

// With CS_DBLCLKS a quick second press arrives as WM_LBUTTONDBLCLK, which EditProc treats like a
// plain press.
ATOM RegisterEdit() { return RegisterClassOf("EDIT", EditProc, CS_DBLCLKS, LoadCursorA(nullptr, IDC_IBEAM), nullptr); }

}  // namespace platform::ctl
