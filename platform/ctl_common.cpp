// The layer's system classes and the drawing helpers its controls share.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <strings.h>

#include "platform/controls_internal.h"
#include "platform/cp932.h"
#include "platform/window_internal.h"

namespace platform::ctl {
namespace {

// Registers the control classes on demand, owns their per-window state and supplies the shared
// drawing, scroll bar and CP932 text helpers. RegisterSystemClass maps a class name to its
// registrar, and some classes stay unavailable until the flags kept here are set. Registrars go
// through RegisterClassOf, which reserves window bytes where AdoptState puts a pointer to the
// state; the table here owns the object itself. The drawing helpers build on FillSolid and
// SysColor, and the text helpers on NextChar.
struct Flags {
  DWORD icc = 0;
  bool rich_edit = false;
};
Flags& F() {
  static Flags f;
  return f;
}

// A class may be given as an atom instead of a string; that must be ruled out before the pointer
// is read as text. Class names compare without regard to case.
bool NameIs(LPCSTR name, const char* want) {
  if (IS_INTRESOURCE(name)) return false;
  return strcasecmp(name, want) == 0;
}

}  // namespace

ATOM RegisterClassOf(const char* name, WNDPROC proc, UINT style, HCURSOR cursor, HBRUSH background) {
  WNDCLASSA wc{};
  // CS_GLOBALCLASS makes the class usable from every module, not just the one that registered it.
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = kStateExtra;
  wc.hCursor = cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

namespace {
std::map<HWND, std::unique_ptr<StateBase>>& StateTable() {
  static std::map<HWND, std::unique_ptr<StateBase>> t;
  return t;
}
}  // namespace

// Ties a state object to its window. On the way it sweeps out entries of windows that no longer
// exist, and any old entry under this handle, since handles can be reused.
void AdoptState(HWND hwnd, std::unique_ptr<StateBase> state) {
  auto& t = StateTable();
  for (auto it = t.begin(); it != t.end();) {
    it = IsWindow(it->first) && it->first != hwnd ? std::next(it) : t.erase(it);
  }
  // The raw pointer must be read before the move on the next line, which leaves state empty.
  SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(state.get()));
  t[hwnd] = std::move(state);
}

void DropState(HWND hwnd) {
  // The window's pointer is cleared before the object is deleted, so a message sent during
  // destruction finds no state.
  SetWindowLongPtrA(hwnd, 0, 0);
  StateTable().erase(hwnd);
}

void SetCommonControlsReady(DWORD icc) { F().icc |= icc; }
void SetRichEditReady() { F().rich_edit = true; }

BOOL RichEditRegistrar() {
  // The flag has to be set first, or RegisterSystemClass would refuse the name.
  SetRichEditReady();
  return RegisterSystemClass("RICHEDIT") ? TRUE : FALSE;
}

bool RegisterSystemClass(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) return false;
  WNDCLASSA probe;
  // A class that is already registered counts as success, so repeated calls are harmless.
  if (GetClassInfoA(nullptr, name, &probe)) return true;
  ATOM atom = 0;
  if (NameIs(name, "EDIT")) {
    atom = RegisterEdit();
  } else if (NameIs(name, "BUTTON")) {
    atom = RegisterButton();
  } else if (NameIs(name, "STATIC")) {
    atom = RegisterStatic();
  } else if (NameIs(name, "LISTBOX") || NameIs(name, "ComboLBox")) {
    atom = RegisterListBox();
  } else if (NameIs(name, "COMBOBOX")) {
    atom = RegisterComboBox();
  } else if (NameIs(name, "#32768")) {
    atom = RegisterMenuWindow();
  } else if (NameIs(name, "#32770")) {
    atom = RegisterDialogClass();
  } else if (NameIs(name, "RICHEDIT")) {
    if (F().rich_edit) atom = RegisterRichEdit();
  } else if (NameIs(name, "SysListView32")) {
    if (F().icc & ICC_LISTVIEW_CLASSES) atom = RegisterListView();
  } else if (NameIs(name, "SysIPAddress32")) {
    if (F().icc & ICC_INTERNET_CLASSES) atom = RegisterIpAddress();
  }
  // A zero atom still counts as success if the class can now be found.
  return atom != 0 || GetClassInfoA(nullptr, name, &probe);
}

// Reports to the parent as WM_COMMAND, with control id and code in wparam. The call is
// synchronous: the handler finishes before this returns and may have destroyed hwnd.
void Notify(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
               reinterpret_cast<LPARAM>(hwnd));
}

HFONT DefaultFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The table is a fixed palette in the order of the COLOR_ constants: COLOR_WINDOW is 5 and gives
// white. An index outside it gives black.
COLORREF SysColor(int index) {
  static const COLORREF kColors[] = {
      RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(192, 192, 192), RGB(0, 0, 0),       RGB(255, 255, 225),
  };
  if (index < 0 || index >= static_cast<int>(std::size(kColors))) return 0;
  return kColors[index];
}

HBRUSH ParentBrush(HWND hwnd, HDC dc, UINT ctlcolor_msg, int fallback_color_index) {
  const bool window_colours = fallback_color_index == COLOR_WINDOW;
  // Default colours go into the DC before the parent is asked, so whatever its handler sets
  // remains in force for the caller.
  SetTextColor(dc, SysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, SysColor(window_colours ? COLOR_WINDOW : COLOR_BTNFACE));
  HWND parent = GetParent(hwnd);
  if (parent) {
    const LRESULT r = SendMessageA(parent, ctlcolor_msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
    if (r) return reinterpret_cast<HBRUSH>(r);
  }
  // FillRect accepts a system colour index plus one in place of a brush; the one keeps index 0
  // from looking like a null handle. COLOR_BTNFACE, 15, becomes 16. Callers must not delete the
  // result.
  return reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(fallback_color_index + 1));
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void FrameRectColor(HDC dc, const RECT& r, COLORREF color) {
  // In an empty rectangle the bottom and right strips would fall outside it.
  if (r.right <= r.left || r.bottom <= r.top) return;
  FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, color);
  FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
  FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
  FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

void DrawEdge3D(HDC dc, const RECT& r, bool sunken) {
  const COLORREF light = SysColor(COLOR_3DHIGHLIGHT);
  const COLORREF dark = SysColor(COLOR_3DSHADOW);
  const COLORREF tl = sunken ? dark : light;
  const COLORREF br = sunken ? light : dark;
  FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, tl);
  FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, tl);
  // Drawn after the top and left lines, so the shared corners take the bottom-right colour.
  FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
  FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, br);
}

int TextWidth(HDC dc, const char* text, int length) {
  if (length <= 0) return 0;
  SIZE sz{};
  GetTextExtentPoint32A(dc, text, length, &sz);
  return sz.cx;
}

int FontHeight(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? font : DefaultFont());
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The font must be out of the DC before the DC is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 12;
}

// Four rows, 1, 3, 5 and 7 pixels wide, growing away from the tip. The up arrow has its tip at cy
// - 2, the down arrow at cy + 1, so both cover the same rows.
void DrawArrow(HDC dc, int cx, int cy, bool up, COLORREF color) {
  for (int i = 0; i < 4; ++i) {
    const int y = up ? cy - 2 + i : cy + 1 - i;
    FillSolid(dc, RECT{cx - i, y, cx + i + 1, y + 1}, color);
  }
}

namespace {
struct ThumbGeometry {
  int top, bottom;
};
// Places the thumb between the arrow buttons. With a track of 100, 10 of 40 rows visible and first
// 15, len is 25, range is 30 and the thumb starts 75 * 15 / 30 = 37 pixels down. When everything
// fits it fills the track, which also avoids dividing by a zero range.
ThumbGeometry Thumb(const RECT& r, int first, int visible, int total) {
  const int track_top = r.top + kScrollWidth;
  const int track_bottom = r.bottom - kScrollWidth;
  const int track = std::max(0, track_bottom - track_top);
  if (total <= visible || total <= 0) return {track_top, track_bottom};
  const int len = std::max(8, track * visible / total);
  const int range = total - visible;
  const int pos = track_top + (track - len) * std::clamp(first, 0, range) / range;
  return {pos, pos + len};
}
}  // namespace

void DrawVScroll(HDC dc, const RECT& r, int first, int visible, int total) {
  FillSolid(dc, r, RGB(224, 224, 224));
  const RECT up{r.left, r.top, r.right, r.top + kScrollWidth};
  const RECT down{r.left, r.bottom - kScrollWidth, r.right, r.bottom};
  const bool active = total > visible;
  const COLORREF arrow = active ? RGB(0, 0, 0) : SysColor(COLOR_GRAYTEXT);
  for (const RECT& b : {up, down}) {
    FillSolid(dc, b, SysColor(COLOR_BTNFACE));
    DrawEdge3D(dc, b, false);
  }
  DrawArrow(dc, (up.left + up.right) / 2, (up.top + up.bottom) / 2, true, arrow);
  DrawArrow(dc, (down.left + down.right) / 2, (down.top + down.bottom) / 2, false, arrow);
  if (!active) return;
  const ThumbGeometry t = Thumb(r, first, visible, total);
  const RECT thumb{r.left, t.top, r.right, t.bottom};
  FillSolid(dc, thumb, SysColor(COLOR_BTNFACE));
  DrawEdge3D(dc, thumb, false);
}

// Returns the part under y from top to bottom: 0 up arrow, 1 track above the thumb, 2 thumb, 3
// track below, 4 down arrow. It uses the same Thumb as the drawing, so hits match what is seen.
int VScrollHit(const RECT& r, int y, int first, int visible, int total) {
  if (y < r.top + kScrollWidth) return 0;
  if (y >= r.bottom - kScrollWidth) return 4;
  const ThumbGeometry t = Thumb(r, first, visible, total);
  if (y < t.top) return 1;
  if (y >= t.bottom) return 3;
  return 2;
}

bool IsCharStart(const std::string& text, std::size_t pos) { return FloorChar(text, pos) == pos; }

// Finds the start of the character containing pos by walking from the beginning, because a trail
// byte can have the value of a lead byte or an ASCII letter and can't be recognised alone. For the
// bytes 82 A0 41, pos 1 gives 0 and pos 2 gives 2.
std::size_t FloorChar(const std::string& text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  std::size_t i = 0;
  while (i < pos) {
    const std::size_t next = NextChar(text, i);
    if (next > pos) return i;
    i = next;
  }
  return i;
}

std::size_t NextChar(const std::string& text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  const auto c = static_cast<unsigned char>(text[pos]);
  // A lead byte at the very end counts as one byte, as in cp932::Decode, so the result never
  // passes the end.
  if (cp932::IsLeadByte(c) && pos + 1 < text.size()) return pos + 2;
  return pos + 1;
}

std::size_t PrevChar(const std::string& text, std::size_t pos) {
  if (pos == 0) return 0;
  return FloorChar(text, pos - 1);
}

int CopyBounded(const std::string& text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return 0;
  std::size_t n = std::min(text.size(), size - 1);
  // Keeps a double-byte character from being cut in half. Two such characters with size 4 leave
  // room for 3 bytes, which is lowered to 2; the result excludes the terminating zero.
  n = FloorChar(text, n);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace platform::ctl
