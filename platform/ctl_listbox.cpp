// The "LISTBOX" control (and "ComboLBox", the drop-down list of a combo
// box): a list of CP932 strings with one selection, a vertical scroll bar
// drawn inside the control when the items do not fit, LBN_SELCHANGE and
// LBN_DBLCLK for LBS_NOTIFY.
#include <algorithm>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/listbox_internal.h"

namespace platform::ctl {
namespace ctl_listbox {
namespace {

struct Item {
  std::string text;
  // This value belongs to the caller: LB_SETITEMDATA stores it, LB_GETITEMDATA returns it, and
  // nothing here interprets it. New items start with 0.
  LPARAM data = 0;
};

// State of one list window, created in WM_NCCREATE and released in WM_NCDESTROY. The selection is
// -1 or a valid index into items, so code that inserts or removes rows must shift or clear it in
// the same step.
struct ListBox : StateBase {
  std::vector<Item> items;
  int sel = -1;
  // Index of the first row drawn. Code that moves it passes the result through ClampTop, or sets
  // it to 0 together with an empty list.
  int top = 0;
  HFONT font = nullptr;
  bool focused = false;
  // Tracking is set from a press on the rows until its release, so that moving the mouse drags the
  // selection along. Scrolling does the same for the thumb of the bar. WM_CAPTURECHANGED clears
  // both, which ends a drag whose release never arrives.
  bool tracking = false;
  bool scrolling = false;
  HWND combo = nullptr;  // set for the drop-down list of a combo box
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
HFONT FontOf(const ListBox* l) { return l->font ? l->font : DefaultFont(); }
// Two pixels are added to the font height because Paint draws the text one pixel below the top of
// its row. Hit testing, paging and painting all take the row height from here, so they agree.
int ItemHeight(const ListBox* l) { return FontHeight(FontOf(l)) + 2; }

RECT Inner(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

// Counts whole rows only: a client height of 100 with rows of 14 gives 7, and the 2 pixels left
// over show part of an eighth. The minimum of 1 keeps paging and clamping meaningful when the
// control is lower than one row.
int Visible(HWND hwnd, const ListBox* l) {
  const RECT r = Inner(hwnd);
  return std::max(1, static_cast<int>((r.bottom - r.top) / ItemHeight(l)));
}

// The bar needs both the style and more rows than fit. It takes width but no height, so the answer
// does not change the row count it was computed from.
bool HasBar(HWND hwnd, const ListBox* l) {
  return (Style(hwnd) & WS_VSCROLL) && static_cast<int>(l->items.size()) > Visible(hwnd, l);
}

RECT ItemsArea(HWND hwnd, const ListBox* l) {
  RECT r = Inner(hwnd);
  if (HasBar(hwnd, l)) r.right -= kScrollWidth;
  return r;
}

RECT BarRect(HWND hwnd) {
  RECT r = Inner(hwnd);
  r.left = r.right - kScrollWidth;
  return r;
}

void ClampTop(HWND hwnd, ListBox* l) {
  // With 20 items and 7 visible rows the last allowed top is 13, which shows rows 13 to 19. When
  // the items all fit, the maximum is 0 and the list goes back to the start.
  const int max_top = std::max(0, static_cast<int>(l->items.size()) - Visible(hwnd, l));
  l->top = std::clamp(l->top, 0, max_top);
}

// Scrolls by the least amount that shows the row. With top 0 and 7 visible rows, index 9 gives top
// 3, so the row lands at the bottom edge; an index above top becomes the first row. A negative
// index, meaning no selection, leaves the view alone.
void EnsureVisible(HWND hwnd, ListBox* l, int index) {
  if (index < 0) return;
  const int vis = Visible(hwnd, l);
  if (index < l->top) l->top = index;
  if (index >= l->top + vis) l->top = index - vis + 1;
  ClampTop(hwnd, l);
}

// Maps a client point to a row, or -1 for the bar, a point outside the control and the blank space
// below the last row. The rectangle test comes first, so the division never sees a negative
// offset.
int IndexAt(HWND hwnd, const ListBox* l, POINT pt) {
  const RECT a = ItemsArea(hwnd, l);
  if (!PtInRect(&a, pt)) return -1;
  const int i = l->top + (pt.y - a.top) / ItemHeight(l);
  return i < static_cast<int>(l->items.size()) ? i : -1;
}

// A drop-down list reports straight to its combo box, whatever its styles are. A plain list
// notifies only when it has LBS_NOTIFY.
void NotifyList(HWND hwnd, const ListBox* l, WORD code) {
  if (l->combo) {
    Combo_ListNotify(l->combo, code);
  } else if (Style(hwnd) & LBS_NOTIFY) {
    Notify(hwnd, code);
  }
}

// Shared by mouse, keyboard and LB_SETCURSEL. An unchanged index returns early, so dragging within
// one row neither repaints nor notifies again. The notification goes last, when the new state is
// complete, because its handler may query this list or destroy it; callers must fetch the state
// again before using it after a user change.
void SetSel(HWND hwnd, ListBox* l, int index, bool user) {
  if (index >= static_cast<int>(l->items.size())) index = -1;
  if (index == l->sel) return;
  l->sel = index;
  EnsureVisible(hwnd, l, index);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (user) NotifyList(hwnd, l, LBN_SELCHANGE);
}

// Returns the index at which the text really went in. An index that is negative or past the end
// means append, which is how LB_ADDSTRING uses it with -1.
int Insert(HWND hwnd, ListBox* l, int at, const char* text) {
  Item it;
  it.text = text ? text : "";
  if (at < 0 || at > static_cast<int>(l->items.size())) at = static_cast<int>(l->items.size());
  // With LBS_SORT the requested index is dropped and the text goes after the last of the leading
  // rows that compare less or equal, so equal strings keep their order of insertion. The
  // comparison is by bytes and relies on the rows being sorted already. Drop-down lists skip this
  // and keep the index they were given.
  if ((Style(hwnd) & LBS_SORT) && !l->combo) {
    at = 0;
    while (at < static_cast<int>(l->items.size()) && l->items[static_cast<std::size_t>(at)].text <= it.text) ++at;
  }
  l->items.insert(l->items.begin() + at, it);
  // The selection follows its item: with row 2 selected, an insert at 0, 1 or 2 moves it to 3,
  // while an insert at 3 leaves it.
  if (l->sel >= at) ++l->sel;
  InvalidateRect(hwnd, nullptr, TRUE);
  return at;
}

int FindString(const ListBox* l, int start, const char* text, bool exact) {
  if (!text) return LB_ERR;
  const std::string want = text;
  const int n = static_cast<int>(l->items.size());
  for (int k = 1; k <= n; ++k) {
    // The search begins after start, wraps round and looks at start itself last. With 5 items and
    // start 3 the order is 4, 0, 1, 2, 3; start -1 begins at row 0. Adding n keeps the remainder
    // from going negative for -1, and an empty list never reaches the division.
    const int i = (start + k + n) % n;
    const std::string& s = l->items[static_cast<std::size_t>(i)].text;
    // Both forms ignore case. The prefix form compares just the length of the wanted text, so an
    // empty string matches the first row examined.
    if (exact ? strcasecmp(s.c_str(), want.c_str()) == 0 : strncasecmp(s.c_str(), want.c_str(), want.size()) == 0) return i;
  }
  return LB_ERR;
}

void Paint(HWND hwnd, ListBox* l) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  const RECT client = Inner(hwnd);
  // This has to come before GetTextColor: a WM_CTLCOLORLISTBOX handler may set the text colour in
  // the DC as well as return a brush. A disabled list overrides that colour with grey.
  HBRUSH brush = ParentBrush(l->combo ? l->combo : hwnd, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW);
  const COLORREF text_color = IsWindowEnabled(hwnd) ? GetTextColor(dc) : SysColor(COLOR_GRAYTEXT);
  // The whole client area is filled here because WM_ERASEBKGND reports the background as done
  // without drawing it.
  FillRect(dc, &client, brush);
  HGDIOBJ old = SelectObject(dc, FontOf(l));
  SetBkMode(dc, TRANSPARENT);
  const RECT area = ItemsArea(hwnd, l);
  const int ih = ItemHeight(l);
  for (int i = l->top; i < static_cast<int>(l->items.size()); ++i) {
    const int y = area.top + (i - l->top) * ih;
    // Stops at the first row that starts below the area, so a row cut off by the bottom edge is
    // still drawn.
    if (y >= area.bottom) break;
    const RECT row{area.left, y, area.right, y + ih};
    const bool sel = i == l->sel;
    if (sel) FillSolid(dc, row, SysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, sel ? SysColor(COLOR_HIGHLIGHTTEXT) : text_color);
    const std::string& s = l->items[static_cast<std::size_t>(i)].text;
    TextOutA(dc, row.left + 2, row.top + 1, s.data(), static_cast<int>(s.size()));
    // The focus mark is a line of white dots, on every second pixel, along the top and bottom of
    // the selected row. A drop-down list does not show it.
    if (sel && l->focused && !l->combo) {
      for (int x = row.left; x < row.right; x += 2) {
        SetPixel(dc, x, row.top, RGB(255, 255, 255));
        SetPixel(dc, x, row.bottom - 1, RGB(255, 255, 255));
      }
    }
  }
  if (HasBar(hwnd, l)) DrawVScroll(dc, BarRect(hwnd), l->top, Visible(hwnd, l), static_cast<int>(l->items.size()));
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void ScrollBy(HWND hwnd, ListBox* l, int delta) {
  l->top += delta;
  ClampTop(hwnd, l);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// A press on the scroll bar: arrows move by one item, the track by a page.
void BarPress(HWND hwnd, ListBox* l, POINT pt) {
  const int vis = Visible(hwnd, l);
  switch (VScrollHit(BarRect(hwnd), pt.y, l->top, vis, static_cast<int>(l->items.size()))) {
    case 0: ScrollBy(hwnd, l, -1); break;
    case 1: ScrollBy(hwnd, l, -vis); break;
    case 3: ScrollBy(hwnd, l, vis); break;
    case 4: ScrollBy(hwnd, l, 1); break;
    default: l->scrolling = true; break;
  }
}

// Turns the position on the track, without the two arrow buttons, into a top index. On a track of
// 100 pixels with 50 items, 20 pixels below the upper arrow gives 20 * 50 / 100 = 10. ClampTop
// handles a pointer dragged past either end, and a bar with no room for a track is left alone.
void DragThumb(HWND hwnd, ListBox* l, POINT pt) {
  const RECT bar = BarRect(hwnd);
  const int track = (bar.bottom - bar.top) - 2 * kScrollWidth;
  if (track <= 0) return;
  const int n = static_cast<int>(l->items.size());
  l->top = (pt.y - bar.top - kScrollWidth) * n / track;
  ClampTop(hwnd, l);
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ListBox* l = State<ListBox>(hwnd);
  // Windows may send messages before WM_NCCREATE, and no state exists then, so they go to the
  // default handler.
  if (!l && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wparam, lparam);
  const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  switch (msg) {
    case WM_NCCREATE: {
      l = CreateState<ListBox>(hwnd);
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      // For a drop-down list the creation parameter is the window handle of the combo box. The
      // class field may hold an atom instead of a pointer, so IS_INTRESOURCE is tested before it
      // is read as a string.
      if (cs && cs->lpCreateParams && cs->lpszClass && !IS_INTRESOURCE(cs->lpszClass) &&
          strcasecmp(cs->lpszClass, "ComboLBox") == 0) {
        l->combo = static_cast<HWND>(cs->lpCreateParams);
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_NCDESTROY:
      FreeState<ListBox>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_MOUSEACTIVATE:
      // The drop-down list must not become the active window when clicked, since that would take
      // the activation away from the window holding the combo box.
      if (l->combo) return MA_NOACTIVATE;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(hwnd, l);
      return 0;
    case WM_SIZE:
      ClampTop(hwnd, l);
      return 0;
    case WM_SETFONT:
      l->font = reinterpret_cast<HFONT>(wparam);
      if (LOWORD(static_cast<DWORD>(lparam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(l->font);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      l->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyList(hwnd, l, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      l->focused = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyList(hwnd, l, LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (l->combo) {
        RECT c = Inner(hwnd);
        // With the mouse captured, presses outside the list arrive here too. Such a press closes
        // the list without accepting a row, and the state is not touched after that call.
        if (!PtInRect(&c, pt)) {
          Combo_ListDone(l->combo, false);
          return 0;
        }
      } else if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        // SetFocus sends focus messages at once, and their handlers may destroy this window, so
        // the state is looked up again. The same holds after SetSel below.
        if (!(l = State<ListBox>(hwnd))) return 0;
      }
      if (HasBar(hwnd, l) && pt.x >= BarRect(hwnd).left) {
        BarPress(hwnd, l, pt);
        if (!l->combo) SetCapture(hwnd);
        return 0;
      }
      const int i = IndexAt(hwnd, l, pt);
      if (i >= 0) SetSel(hwnd, l, i, !l->combo);
      if (!(l = State<ListBox>(hwnd))) return 0;
      l->tracking = true;
      if (!l->combo) SetCapture(hwnd);
      if (msg == WM_LBUTTONDBLCLK && i >= 0 && !l->combo) NotifyList(hwnd, l, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      // The thumb drag is tested first, so the selection stays put while the bar is in use. A
      // drop-down list follows the pointer even with no button pressed, without sending
      // LBN_SELCHANGE.
      if (l->scrolling) {
        DragThumb(hwnd, l, pt);
      } else if (l->tracking || l->combo) {
        const int i = IndexAt(hwnd, l, pt);
        if (i >= 0) SetSel(hwnd, l, i, !l->combo);
      }
      return 0;
    case WM_LBUTTONUP:
      if (l->scrolling) {
        // Ending a thumb drag comes before the combo case, so letting go of the thumb over a row
        // does not choose that row and close the list.
        l->scrolling = false;
      } else if (l->combo) {
        const int i = IndexAt(hwnd, l, pt);
        if (i >= 0) {
          SetSel(hwnd, l, i, false);
          Combo_ListDone(l->combo, true);
          return 0;
        }
        // The release of the press that opened the list, outside it, is ignored.
        Combo_ListRelease(l->combo);
        return 0;
      }
      l->tracking = false;
      if (!l->combo && GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      l->tracking = false;
      l->scrolling = false;
      return 0;
    case WM_MOUSEWHEEL:
      ScrollBy(hwnd, l, GET_WHEEL_DELTA_WPARAM(wparam) > 0 ? -3 : 3);
      return 0;
    case WM_KEYDOWN: {
      const int n = static_cast<int>(l->items.size());
      if (n == 0) return 0;
      int i = l->sel;
      switch (wparam) {
        // With nothing selected i is -1, and Up, Down and Page Up all land on row 0. Page moves
        // cover one row less than the view, which keeps one row in common: with 7 visible rows,
        // Page Down from 2 goes to 8.
        case VK_UP: i = std::max(0, i - 1); break;
        case VK_DOWN: i = std::min(n - 1, i + 1); break;
        case VK_HOME: i = 0; break;
        case VK_END: i = n - 1; break;
        case VK_PRIOR: i = std::max(0, i - Visible(hwnd, l) + 1); break;
        case VK_NEXT: i = std::min(n - 1, std::max(0, i) + Visible(hwnd, l) - 1); break;
        default: return 0;
      }
      SetSel(hwnd, l, i, true);
      return 0;
    }
    case LB_ADDSTRING:
      return Insert(hwnd, l, -1, reinterpret_cast<const char*>(lparam));
    case LB_INSERTSTRING:
      return Insert(hwnd, l, static_cast<int>(static_cast<INT_PTR>(wparam)), reinterpret_cast<const char*>(lparam));
    case LB_DELETESTRING: {
      const auto i = static_cast<INT_PTR>(wparam);
      if (i < 0 || i >= static_cast<INT_PTR>(l->items.size())) return LB_ERR;
      l->items.erase(l->items.begin() + i);
      // Deleting the selected row clears the selection, and deleting a row above it moves the
      // index down with its item. No notification is sent for either.
      if (l->sel == i) {
        l->sel = -1;
      } else if (l->sel > i) {
        --l->sel;
      }
      ClampTop(hwnd, l);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(l->items.size());
    }
    case LB_RESETCONTENT:
      l->items.clear();
      l->sel = -1;
      l->top = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_SETCURSEL: {
      const auto i = static_cast<INT_PTR>(wparam);
      // An index out of range, including -1, clears the selection and returns LB_ERR. User is
      // false, so the program's own change sends no LBN_SELCHANGE.
      SetSel(hwnd, l, (i < 0 || i >= static_cast<INT_PTR>(l->items.size())) ? -1 : static_cast<int>(i), false);
      return (i < 0 || i >= static_cast<INT_PTR>(l->items.size())) ? LB_ERR : i;
    }
    case LB_GETCURSEL:
      return l->sel;
    case LB_GETSEL:
      return static_cast<INT_PTR>(wparam) == l->sel ? 1 : 0;
    case LB_GETCOUNT:
      return static_cast<LRESULT>(l->items.size());
    case LB_GETTEXT: {
      const auto i = static_cast<INT_PTR>(wparam);
      if (i < 0 || i >= static_cast<INT_PTR>(l->items.size()) || !lparam) return LB_ERR;
      const std::string& s = l->items[static_cast<std::size_t>(i)].text;
      // The message carries no buffer size, so the caller must provide the LB_GETTEXTLEN result
      // plus one byte for the terminator.
      std::copy(s.begin(), s.end(), reinterpret_cast<char*>(lparam));
      reinterpret_cast<char*>(lparam)[s.size()] = '\0';
      return static_cast<LRESULT>(s.size());
    }
    case LB_GETTEXTLEN: {
      const auto i = static_cast<INT_PTR>(wparam);
      if (i < 0 || i >= static_cast<INT_PTR>(l->items.size())) return LB_ERR;
      return static_cast<LRESULT>(l->items[static_cast<std::size_t>(i)].text.size());
    }
    case LB_GETITEMDATA: {
      const auto i = static_cast<INT_PTR>(wparam);
      if (i < 0 || i >= static_cast<INT_PTR>(l->items.size())) return LB_ERR;
      return l->items[static_cast<std::size_t>(i)].data;
    }
    case LB_SETITEMDATA: {
      const auto i = static_cast<INT_PTR>(wparam);
      if (i < 0 || i >= static_cast<INT_PTR>(l->items.size())) return LB_ERR;
      l->items[static_cast<std::size_t>(i)].data = lparam;
      return LB_OKAY;
    }
    case LB_GETTOPINDEX:
      return l->top;
    case LB_SETTOPINDEX:
      l->top = static_cast<int>(static_cast<INT_PTR>(wparam));
      ClampTop(hwnd, l);
      InvalidateRect(hwnd, nullptr, TRUE);
      return LB_OKAY;
    case LB_GETITEMHEIGHT:
      return ItemHeight(l);
    case LB_GETITEMRECT: {
      const auto i = static_cast<INT_PTR>(wparam);
      if (i < 0 || i >= static_cast<INT_PTR>(l->items.size()) || !lparam) return LB_ERR;
      const RECT a = ItemsArea(hwnd, l);
      // The row need not be visible: with top 5, row 3 gets a rectangle that starts two row
      // heights above the client area.
      const int y = a.top + static_cast<int>(i - l->top) * ItemHeight(l);
      *reinterpret_cast<RECT*>(lparam) = RECT{a.left, y, a.right, y + ItemHeight(l)};
      return LB_OKAY;
    }
    case LB_FINDSTRING:
      return FindString(l, static_cast<int>(static_cast<INT_PTR>(wparam)), reinterpret_cast<const char*>(lparam), false);
    case LB_FINDSTRINGEXACT:
      return FindString(l, static_cast<int>(static_cast<INT_PTR>(wparam)), reinterpret_cast<const char*>(lparam), true);
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace
}  // namespace ctl_listbox

// Both classes share one window procedure, which tells them apart by class name in WM_NCCREATE.
// CS_SAVEBITS lets the system restore what the drop-down list covered. The result is the LISTBOX
// atom, or the other one if that registration failed.
ATOM RegisterListBox() {
  const ATOM a = RegisterClassOf("LISTBOX", ctl_listbox::ListProc, CS_DBLCLKS, nullptr, nullptr);
  const ATOM b = RegisterClassOf("ComboLBox", ctl_listbox::ListProc, CS_DBLCLKS | CS_SAVEBITS, nullptr, nullptr);
  return a ? a : b;
}

// Lets code outside this namespace work in whole rows. It returns 0 when the window has no list
// state, so a caller that divides by the result has to check it.
int ListBox_ItemHeight(HWND list) {
  ctl_listbox::ListBox* l = State<ctl_listbox::ListBox>(list);
  return l ? ctl_listbox::ItemHeight(l) : 0;
}

}  // namespace platform::ctl
