// The "COMBOBOX" control as a drop-down list (CBS_DROPDOWNLIST): a field
// showing the selected string and a button; pressing either drops a
// "ComboLBox" list below it (above when there is no room), which holds
// the mouse until an item is chosen (CBN_SELENDOK, CBN_SELCHANGE when the
// selection changed, then CBN_CLOSEUP) or the list is dismissed
// (CBN_SELENDCANCEL, CBN_CLOSEUP). The height a combo box is created with
// is the height of the field and the dropped list together.
#include <algorithm>
#include <string>

#include "platform/controls_internal.h"
#include "platform/listbox_internal.h"

namespace platform::ctl {
namespace {

// Shows the current choice in a field and keeps the strings and the selection in a separate popup
// list, so most CB_ messages are passed on as their LB_ counterparts. Drop opens the list and
// gives it the mouse capture; CloseUp ends that state, whether it is called from ComboProc or
// through Combo_ListDone. The selection noted at the drop decides whether a change is reported or
// undone. Notices run parent code synchronously, so handlers fetch the state again where they go
// on after one.
struct Combo : StateBase {
  HWND list = nullptr;
  HFONT font = nullptr;
  // The height given at creation, field and list together. It is saved at WM_NCCREATE because
  // WM_CREATE then shrinks the window to the field.
  int drop_height = 0;
  bool dropped = false;
  bool focused = false;
  // Selection when the list opened, -1 for none. CloseUp compares with it on a choice and restores
  // it on a cancel.
  int sel_at_drop = -1;
};

HFONT FontOf(const Combo* c) { return c->font ? c->font : DefaultFont(); }
// The extra 8 pixels hold the borders and a little space: a 12-pixel font gives a 20-pixel field.
int FieldHeight(const Combo* c) { return FontHeight(FontOf(c)) + 8; }

// Without a list the answer is CB_ERR, which is -1 just like LB_ERR, so callers can test for a
// negative result in both cases and list results need no translation.
LRESULT ToList(Combo* c, UINT msg, WPARAM wparam, LPARAM lparam) {
  return c->list ? SendMessageA(c->list, msg, wparam, lparam) : CB_ERR;
}

void Drop(HWND hwnd, Combo* c) {
  if (c->dropped || !c->list) return;
  // Sent before anything is measured, so the parent can fill the list in its handler and the new
  // items and selection count below.
  Notify(hwnd, CBN_DROPDOWN);
  if (!(c = State<Combo>(hwnd))) return;
  c->sel_at_drop = static_cast<int>(ToList(c, LB_GETCURSEL, 0, 0));
  RECT r;
  GetWindowRect(hwnd, &r);
  // An empty list still drops with one blank row.
  const int count = std::max(1, static_cast<int>(ToList(c, LB_GETCOUNT, 0, 0)));
  const int ih = ListBox_ItemHeight(c->list);
  // Space left for the list once the field is taken off. With a creation height of 120, a field of
  // 20 and 12-pixel rows, room is 100, so 30 items show as 8 rows and h is 98.
  const int room = std::max(ih, c->drop_height - (r.bottom - r.top));
  const int rows = std::max(1, std::min(count, room / std::max(1, ih)));
  // The 2 pixels are the top and bottom lines of the list's WS_BORDER.
  const int h = rows * ih + 2;
  int y = r.bottom;
  if (y + h > GetSystemMetrics(SM_CYSCREEN)) y = r.top - h;
  // SWP_NOACTIVATE leaves the focus with the combo box; losing it would bring WM_KILLFOCUS, which
  // closes the list.
  SetWindowPos(c->list, HWND_TOPMOST, r.left, y, r.right - r.left, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  const LRESULT sel = ToList(c, LB_GETCURSEL, 0, 0);
  if (sel >= 0) ToList(c, LB_SETTOPINDEX, static_cast<WPARAM>(sel), 0);
  c->dropped = true;
  // With the capture, the list also receives clicks made outside it and so can be dismissed by
  // them.
  SetCapture(c->list);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(c->list);
}

void CloseUp(HWND hwnd, Combo* c, bool chosen) {
  if (!c->dropped) return;
  // Cleared before the calls below, because they can lead back here; the nested call then returns
  // at once and the notices aren't sent twice.
  c->dropped = false;
  if (GetCapture() == c->list) ReleaseCapture();
  ShowWindow(c->list, SW_HIDE);
  InvalidateRect(hwnd, nullptr, TRUE);
  const int now = static_cast<int>(ToList(c, LB_GETCURSEL, 0, 0));
  if (chosen) {
    Notify(hwnd, CBN_SELENDOK);
    if (now != c->sel_at_drop) Notify(hwnd, CBN_SELCHANGE);
  } else {
    // Undoes moves made while the list was open. A saved -1 clears the selection.
    ToList(c, LB_SETCURSEL, static_cast<WPARAM>(c->sel_at_drop), 0);
    Notify(hwnd, CBN_SELENDCANCEL);
  }
  // A notice above may have made the parent destroy the window.
  if (IsWindow(hwnd)) Notify(hwnd, CBN_CLOSEUP);
}

void Paint(HWND hwnd, Combo* c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  HBRUSH brush = ParentBrush(hwnd, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW);
  // ParentBrush has just let the parent choose colours in the DC; its text colour is picked up
  // here, while a disabled control ignores it.
  const COLORREF text_color = enabled ? GetTextColor(dc) : SysColor(COLOR_GRAYTEXT);
  DrawEdge3D(dc, r, true);
  RECT inner = r;
  InflateRect(&inner, -1, -1);
  FrameRectColor(dc, inner, SysColor(COLOR_3DDKSHADOW));
  InflateRect(&inner, -1, -1);
  if (enabled) {
    FillRect(dc, &inner, brush);
  } else {
    FillSolid(dc, inner, SysColor(COLOR_BTNFACE));
  }
  const RECT button{inner.right - kScrollWidth, inner.top, inner.right, inner.bottom};
  FillSolid(dc, button, SysColor(COLOR_BTNFACE));
  if (c->dropped) {
    FrameRectColor(dc, button, SysColor(COLOR_3DSHADOW));
  } else {
    DrawEdge3D(dc, button, false);
  }
  // The arrow moves one pixel right and down with the pressed look of the button.
  DrawArrow(dc, (button.left + button.right) / 2 + (c->dropped ? 1 : 0), (button.top + button.bottom) / 2 + (c->dropped ? 1 : 0),
            false, enabled ? RGB(0, 0, 0) : SysColor(COLOR_GRAYTEXT));
  RECT field{inner.left + 1, inner.top + 1, button.left - 1, inner.bottom - 1};
  const int sel = static_cast<int>(ToList(c, LB_GETCURSEL, 0, 0));
  HGDIOBJ old = SelectObject(dc, FontOf(c));
  SetBkMode(dc, TRANSPARENT);
  if (sel >= 0) {
    const LRESULT len = ToList(c, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
    // LB_GETTEXT also writes a terminating zero, so the buffer has one byte more than the text;
    // the resize below removes it. An error length of -1 is treated as 0.
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, '\0');
    ToList(c, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(len, 0)));
    // While the list is open it shows the selection itself, so the field is highlighted only when
    // closed.
    const bool hilite = c->focused && !c->dropped;
    if (hilite) FillSolid(dc, field, SysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, hilite ? SysColor(COLOR_HIGHLIGHTTEXT) : text_color);
    RECT tr{field.left + 2, field.top, field.right, field.bottom};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  } else if (c->focused && !c->dropped) {
    FillSolid(dc, field, SysColor(COLOR_HIGHLIGHT));
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// Moves the selection by delta, or to the end that delta's sign points to. With nothing selected
// either direction picks item 0. At the last of 5 items, 4 + 1 is clamped back to 4, equals cur
// and ends without a notice.
void Step(HWND hwnd, Combo* c, int delta, bool to_end) {
  const int n = static_cast<int>(ToList(c, LB_GETCOUNT, 0, 0));
  if (n <= 0) return;
  const int cur = static_cast<int>(ToList(c, LB_GETCURSEL, 0, 0));
  int next = to_end ? (delta < 0 ? 0 : n - 1) : std::clamp(cur < 0 ? 0 : cur + delta, 0, n - 1);
  if (next == cur) return;
  ToList(c, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  // With the list open the notice waits: CloseUp sends one CBN_SELCHANGE if the final choice
  // differs from the one at the drop.
  if (!c->dropped) Notify(hwnd, CBN_SELCHANGE);
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Combo* c = State<Combo>(hwnd);
  if (!c && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_NCCREATE: {
      c = CreateState<Combo>(hwnd);
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      c->drop_height = cs ? cs->cy : 0;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      // A popup rather than a child, so it can reach beyond the parent's client area. The last
      // argument passes the combo box's handle to the list's creation messages.
      c->list = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "ComboLBox", "",
                                WS_POPUP | WS_BORDER | WS_VSCROLL, 0, 0, cs ? cs->cx : 0, 0, hwnd, nullptr,
                                cs ? cs->hInstance : nullptr, hwnd);
      // Returning -1 makes the creation of the combo box fail.
      if (!c->list) return -1;
      RECT r;
      GetWindowRect(hwnd, &r);
      SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, FieldHeight(c), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      // The list goes while the combo state still exists; with the handle cleared, later ToList
      // calls answer CB_ERR.
      if (c->list && IsWindow(c->list)) DestroyWindow(c->list);
      c->list = nullptr;
      return 0;
    case WM_NCDESTROY:
      FreeState<Combo>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(hwnd, c);
      return 0;
    case WM_SETFONT: {
      c->font = reinterpret_cast<HFONT>(wparam);
      // The list needs the same font so that its rows match the field, whose height is then worked
      // out anew.
      if (c->list) SendMessageA(c->list, WM_SETFONT, wparam, 0);
      RECT r;
      GetWindowRect(hwnd, &r);
      SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, FieldHeight(c), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (LOWORD(static_cast<DWORD>(lparam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(c->font);
    case WM_GETDLGCODE:
      // With the list open the control asks for all keys, so that in a dialog Enter and Escape
      // close the list instead of pressing the default or cancel button.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (c->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      c->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      c->focused = false;
      CloseUp(hwnd, c, false);
      // CloseUp may have sent notices whose handlers destroyed the window.
      if (!(c = State<Combo>(hwnd))) return 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!(c = State<Combo>(hwnd))) return 0;
      if (c->dropped) {
        CloseUp(hwnd, c, false);
      } else {
        Drop(hwnd, c);
      }
      return 0;
    case WM_KEYDOWN:
      switch (wparam) {
        case VK_UP:
        case VK_LEFT:
          Step(hwnd, c, -1, false);
          break;
        case VK_DOWN:
        case VK_RIGHT:
          Step(hwnd, c, 1, false);
          break;
        case VK_HOME:
          Step(hwnd, c, -1, true);
          break;
        case VK_END:
          Step(hwnd, c, 1, true);
          break;
        case VK_F4:
          if (c->dropped) {
            // F4 on an open list accepts the current item, as Enter does; Escape cancels.
            CloseUp(hwnd, c, true);
          } else {
            Drop(hwnd, c);
          }
          break;
        case VK_RETURN:
          CloseUp(hwnd, c, true);
          break;
        case VK_ESCAPE:
          CloseUp(hwnd, c, false);
          break;
        default:
          break;
      }
      return 0;
    // The control's text is the selected string, or empty without a selection, not a stored window
    // caption.
    case WM_GETTEXT: {
      const int sel = static_cast<int>(ToList(c, LB_GETCURSEL, 0, 0));
      std::string text;
      if (sel >= 0) {
        const LRESULT len = ToList(c, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
        text.assign(static_cast<std::size_t>(len) + 1, '\0');
        ToList(c, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(len));
      }
      return CopyBounded(text, reinterpret_cast<char*>(lparam), static_cast<std::size_t>(wparam));
    }
    case WM_GETTEXTLENGTH: {
      const int sel = static_cast<int>(ToList(c, LB_GETCURSEL, 0, 0));
      return sel >= 0 ? ToList(c, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0) : 0;
    }
    case CB_ADDSTRING:
      // Invalidating before the change is enough: it only marks the area, and the painting comes
      // with a later WM_PAINT.
      InvalidateRect(hwnd, nullptr, TRUE);
      return ToList(c, LB_ADDSTRING, wparam, lparam);
    case CB_INSERTSTRING:
      InvalidateRect(hwnd, nullptr, TRUE);
      return ToList(c, LB_INSERTSTRING, wparam, lparam);
    case CB_DELETESTRING:
      InvalidateRect(hwnd, nullptr, TRUE);
      return ToList(c, LB_DELETESTRING, wparam, lparam);
    case CB_RESETCONTENT:
      InvalidateRect(hwnd, nullptr, TRUE);
      ToList(c, LB_RESETCONTENT, 0, 0);
      return CB_OKAY;
    // Sends no CBN_SELCHANGE; that notice is for choices made by the user.
    case CB_SETCURSEL:
      InvalidateRect(hwnd, nullptr, TRUE);
      return ToList(c, LB_SETCURSEL, wparam, lparam);
    case CB_GETCURSEL:
      return ToList(c, LB_GETCURSEL, 0, 0);
    case CB_GETCOUNT:
      return ToList(c, LB_GETCOUNT, 0, 0);
    case CB_GETLBTEXT:
      return ToList(c, LB_GETTEXT, wparam, lparam);
    case CB_GETLBTEXTLEN:
      return ToList(c, LB_GETTEXTLEN, wparam, lparam);
    case CB_GETITEMDATA:
      return ToList(c, LB_GETITEMDATA, wparam, lparam);
    case CB_SETITEMDATA:
      return ToList(c, LB_SETITEMDATA, wparam, lparam);
    case CB_FINDSTRING:
      return ToList(c, LB_FINDSTRING, wparam, lparam);
    case CB_FINDSTRINGEXACT:
      return ToList(c, LB_FINDSTRINGEXACT, wparam, lparam);
    case CB_SHOWDROPDOWN:
      if (wparam) {
        Drop(hwnd, c);
      } else {
        CloseUp(hwnd, c, false);
      }
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return c->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
      if (lparam) {
        RECT r;
        GetWindowRect(hwnd, &r);
        // Reports the space reserved at creation, measured from the field's top, not the rectangle
        // the list occupies at the moment.
        r.bottom = r.top + c->drop_height;
        *reinterpret_cast<RECT*>(lparam) = r;
      }
      return TRUE;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

void Combo_ListNotify(HWND, WORD) {}

// Lets the list end the drop: chosen true accepts the current item, false restores the old one. A
// combo box whose state is gone is ignored.
void Combo_ListDone(HWND combo, bool chosen) {
  Combo* c = State<Combo>(combo);
  if (c) CloseUp(combo, c, chosen);
}

void Combo_ListRelease(HWND) {}

ATOM RegisterComboBox() { return RegisterClassOf("COMBOBOX", ComboProc, CS_DBLCLKS, nullptr, nullptr); }

}  // namespace platform::ctl
