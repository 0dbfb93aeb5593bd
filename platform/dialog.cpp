// Dialog boxes: templates of the program's resources, the dialog class
// ("#32770") whose window procedure is DefDlgProcA, modal and modeless
// boxes, and the dialog manager's keyboard (Tab, Return, Escape).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

// Builds dialog boxes from templates stored by resource id, runs modal ones in their own message
// loop and gives Tab, Return and Escape their meaning. CreateFromTemplate makes a Dialog record,
// which DialogProc ties to the new window at WM_NCCREATE; from then on DefDlgProcA offers messages
// to the caller's dialog procedure first and falls back to DefaultHandling. EndDialog merely marks
// the record; the loop in DialogBoxIndirect sees the mark, destroys the window and returns the
// result. Records are shared pointers because the window, and with it the map entry, can vanish
// while a caller still needs the record.
std::map<WORD, DialogTemplate>& Templates() {
  static std::map<WORD, DialogTemplate> t;
  return t;
}

}  // namespace

// A second template under the same id replaces the first.
void Res_AddDialog(WORD id, DialogTemplate tmpl) { Templates()[id] = std::move(tmpl); }

}  // namespace platform

namespace platform::ctl {
namespace {

struct Dialog {
  DLGPROC proc = nullptr;
  HFONT font = nullptr;
  // True when the font was made for this box and WM_NCDESTROY has to delete it; the fallback from
  // DefaultFont is not this box's to delete.
  bool own_font = false;
  // Pixels per 4 horizontal dialog units, as base_y is per 8 vertical ones; BaseUnits replaces
  // both for boxes made from a template.
  int base_x = 6;
  int base_y = 13;
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  // Zero means no default button; Return then falls back to IDOK through DefaultId.
  int def_id = 0;
  // Gets the focus back when the box does. The control may be gone by then, so check the handle
  // before use.
  HWND last_focus = nullptr;
};

std::map<HWND, std::shared_ptr<Dialog>>& Dialogs() {
  static std::map<HWND, std::shared_ptr<Dialog>> d;
  return d;
}

std::shared_ptr<Dialog> Find(HWND hwnd) {
  auto it = Dialogs().find(hwnd);
  return it == Dialogs().end() ? nullptr : it->second;
}

// Accepts an integer resource or a string such as "#101", which gives id 101; other names find
// nothing. The pointer stays good while templates are added, since map nodes do not move.
const DialogTemplate* FindTemplate(LPCSTR name) {
  WORD id = 0;
  if (IS_INTRESOURCE(name)) {
    id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  } else if (name && name[0] == '#') {
    id = static_cast<WORD>(std::atoi(name + 1));
  } else {
    return nullptr;
  }
  auto it = Templates().find(id);
  return it == Templates().end() ? nullptr : &it->second;
}

// The width is the average over the 52 letters, rounded: 338 pixels / 26 = 13, (13 + 1) / 2 = 7.
// Both results are at least 1, so scaling by them cannot turn every size into zero.
void BaseUnits(HFONT font, int* bx, int* by) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE sz{};
  GetTextExtentPoint32A(dc, kAlphabet, 52, &sz);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  *bx = std::max(1, static_cast<int>((sz.cx / 26 + 1) / 2));
  *by = std::max(1, static_cast<int>(tm.tmHeight));
}

// Controls in creation order (the layer keeps the newest child on top).
std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> v;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) v.push_back(c);
  std::reverse(v.begin(), v.end());
  return v;
}

bool TabStop(HWND c) {
  // The control's own flags: the box itself may not be shown yet.
  const auto st = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
  return (st & WS_TABSTOP) && (st & WS_VISIBLE) && !(st & WS_DISABLED);
}

HWND FirstTabStop(HWND dialog) {
  for (HWND c : Controls(dialog)) {
    if (TabStop(c)) return c;
  }
  return nullptr;
}

// The direct child of the dialog that holds hwnd.
HWND ControlOf(HWND dialog, HWND hwnd) {
  while (hwnd && GetParent(hwnd) != dialog) hwnd = GetParent(hwnd);
  // Null when the walk ran off the top, as it does for the dialog itself.
  return hwnd;
}

// Asks the control through its dialog code instead of comparing class names.
bool IsPushButton(HWND c) {
  if (!c) return false;
  const LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

int DefaultId(HWND dialog) {
  const LRESULT r = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(static_cast<DWORD>(r)) == DC_HASDEFID) return LOWORD(static_cast<DWORD>(r));
  return IDOK;
}

// A disabled button swallows the press, but a missing one does not: Escape reports IDCANCEL even
// in a box without a Cancel button, with a null handle in lParam.
void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Controls that report DLGC_HASSETSEL, such as edit fields, get their whole text selected, so
// typing replaces it.
void FocusControl(HWND c) {
  SetFocus(c);
  if (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(c, EM_SETSEL, 0, -1);
}

LRESULT DefaultHandling(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  std::shared_ptr<Dialog> d = Find(hwnd);
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      HDC dc = reinterpret_cast<HDC>(wparam);
      // Sent to the box itself so that its dialog procedure can supply the background brush.
      const LRESULT b = SendMessageA(hwnd, WM_CTLCOLORDLG, wparam, reinterpret_cast<LPARAM>(hwnd));
      FillRect(dc, &r, b ? reinterpret_cast<HBRUSH>(b) : reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_3DFACE + 1)));
      return 1;
    }
    case WM_CLOSE:
      // Closing only posts a Cancel command; ending or destroying the box is left to the dialog
      // procedure.
      PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    case WM_SETFOCUS:
      if (d) {
        HWND target = d->last_focus && IsChild(hwnd, d->last_focus) ? d->last_focus : FirstTabStop(hwnd);
        if (target) SetFocus(target);
      }
      return 0;
    case WM_ACTIVATE:
      // Remembered while the focus is still inside the box, for WM_SETFOCUS to restore later.
      if (d && LOWORD(wparam) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(hwnd, f)) d->last_focus = f;
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case DM_GETDEFID:
      if (d && d->def_id) return MAKELRESULT(static_cast<WORD>(d->def_id), static_cast<WORD>(DC_HASDEFID));
      return 0;
    case DM_SETDEFID:
      if (d) {
        // The old default button loses its heavy style before def_id changes, so two buttons do
        // not both look like the default.
        if (HWND old = GetDlgItem(hwnd, d->def_id); old && IsPushButton(old)) SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        d->def_id = static_cast<int>(wparam);
        if (HWND now = GetDlgItem(hwnd, d->def_id); now && IsPushButton(now)) SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      }
      return TRUE;
    case WM_GETFONT:
      return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    case WM_NCDESTROY:
      if (d && d->own_font && d->font) DeleteObject(d->font);
      // The local d keeps the record alive past this erase, as does the copy held by a modal loop.
      Dialogs().erase(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// For these messages the dialog procedure's return value is itself the answer; for others it only
// says "handled" and the answer lies in DWLP_MSGRESULT.
bool ReturnsDirectly(UINT msg) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

// The record must be in the map before any later message arrives, so WM_NCCREATE is taken here and
// does not reach the dialog procedure.
LRESULT CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    if (cs && cs->lpCreateParams) {
      Dialogs()[hwnd] = *static_cast<std::shared_ptr<Dialog>*>(cs->lpCreateParams);
    } else {
      // A box created directly by class name gets a record without a procedure, so its messages go
      // straight to DefaultHandling.
      Dialogs()[hwnd] = std::make_shared<Dialog>();
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
  return DefDlgProcA(hwnd, msg, wparam, lparam);
}

struct Created {
  HWND hwnd = nullptr;
  std::shared_ptr<Dialog> dialog;
};

// Returns an empty Created when there is no template, when the window cannot be made, or when the
// box is destroyed during its own setup.
Created CreateFromTemplate(HINSTANCE instance, const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
  Created out;
  if (!t) return out;
  auto d = std::make_shared<Dialog>();
  d->proc = proc;
  d->modal = modal;
  LOGFONTA lf{};
  // Points to pixels at 96 dpi, with 36 added to round: 8 points give -(768 + 36) / 72 = -11. The
  // negative sign asks for character height, not cell height.
  lf.lfHeight = -(t->font_points * 96 + 36) / 72;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", t->font_face.c_str());
  d->font = CreateFontIndirectA(&lf);
  d->own_font = d->font != nullptr;
  if (!d->font) d->font = DefaultFont();
  BaseUnits(d->font, &d->base_x, &d->base_y);
  // With base units 6 and 13, a width of 100 becomes 150 pixels and a height of 50 becomes 81.
  auto mx = [&](int v) { return v * d->base_x / 4; };
  auto my = [&](int v) { return v * d->base_y / 8; };

  RECT r{0, 0, mx(t->cx), my(t->cy)};
  // Created hidden whatever the template says, so the box appears only after its controls exist
  // and WM_INITDIALOG has run.
  const DWORD style = (t->style & ~WS_VISIBLE) | ((t->style & WS_CHILD) ? 0 : WS_POPUP);
  AdjustWindowRectEx(&r, style, FALSE, t->ex_style);
  int x = mx(t->x);
  int y = my(t->y);
  if (t->style & DS_CENTER) {
    x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
  } else if (owner && !(t->style & WS_CHILD)) {
    POINT o{0, 0};
    ClientToScreen(owner, &o);
    x += o.x;
    y += o.y;
  }
  // DialogProc copies the shared pointer during CreateWindowExA, so the holder need not outlive
  // that call.
  auto holder = std::make_shared<std::shared_ptr<Dialog>>(d);
  HWND hwnd = CreateWindowExA(t->ex_style | WS_EX_CONTROLPARENT, "#32770", t->caption.c_str(), style, x, y,
                              r.right - r.left, r.bottom - r.top, owner, nullptr, instance, holder.get());
  if (!hwnd) {
    if (d->own_font) DeleteObject(d->font);
    return out;
  }
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);
  for (const DialogItemTemplate& it : t->items) {
    HWND c = CreateWindowExA(it.ex_style, it.class_name.c_str(), it.text.c_str(), it.style | WS_CHILD | WS_VISIBLE,
                             mx(it.x), my(it.y), mx(it.cx), my(it.cy), hwnd,
                             reinterpret_cast<HMENU>(static_cast<LONG_PTR>(it.id)), instance, nullptr);
    // Creating a control can send messages to the dialog procedure, which may destroy the box.
    if (!IsWindow(hwnd)) return out;
    if (c) {
      SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);
      // The first default push button in template order wins.
      if (!d->def_id && (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) d->def_id = it.id;
    }
  }
  HWND first = FirstTabStop(hwnd);
  const LRESULT focus = SendMessageA(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(hwnd)) return out;
  if (focus) {
    // Looked up again, because WM_INITDIALOG may have enabled, hidden or added controls. A zero
    // answer means the procedure placed the focus itself.
    if (HWND f = FirstTabStop(hwnd)) {
      d->last_focus = f;
    }
  }
  if ((t->style & WS_VISIBLE) || modal) {
    // A box that called EndDialog from WM_INITDIALOG is not shown at all.
    if (!d->ended) ShowWindow(hwnd, SW_SHOW);
  }
  if (focus && d->last_focus && IsWindow(d->last_focus) && IsWindowVisible(hwnd)) FocusControl(d->last_focus);
  out.hwnd = hwnd;
  out.dialog = d;
  return out;
}

}  // namespace

ATOM RegisterDialogClass() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = DialogProc;
  // The extra window bytes hold DWLP_MSGRESULT, which DefDlgProcA clears and reads.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "#32770";
  return RegisterClassA(&wc);
}

}  // namespace platform::ctl

namespace ctl = platform::ctl;

// Holds its own reference to the record, since the dialog procedure may destroy the window during
// the call; hence also the IsWindow checks after it.
LRESULT WINAPI DefDlgProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  std::shared_ptr<ctl::Dialog> d = ctl::Find(hwnd);
  if (d && d->proc) {
    // Cleared first, so a procedure that handles the message without storing a result answers 0,
    // not a leftover.
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
    const INT_PTR r = d->proc(hwnd, msg, wparam, lparam);
    if (r) {
      if (ctl::ReturnsDirectly(msg)) return r;
      return IsWindow(hwnd) ? GetWindowLongPtrA(hwnd, DWLP_MSGRESULT) : 0;
    }
    if (!IsWindow(hwnd)) return 0;
    // Zero from WM_INITDIALOG is a real answer and goes back unchanged; an unanswered colour
    // message carries on to the defaults.
    if (ctl::ReturnsDirectly(msg)) {
      // Unhandled colour messages get the default colours.
      if (msg == WM_INITDIALOG) return 0;
    }
  }
  return ctl::DefaultHandling(hwnd, msg, wparam, lparam);
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  const platform::DialogTemplate* t = ctl::FindTemplate(name);
  if (!t) return -1;
  return ctl::DialogBoxIndirect(instance, *t, owner, proc, param);
}

// Returns the value given to EndDialog, -1 when no box could be made, and 0 when the box went away
// or the program quit without EndDialog.
INT_PTR platform::ctl::DialogBoxIndirect(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  ctl::Created c = ctl::CreateFromTemplate(instance, &t, top ? top : owner, proc, param, true);
  if (!c.hwnd) return c.dialog ? c.dialog->result : -1;
  std::shared_ptr<ctl::Dialog> d = c.dialog;
  // An owner that was already disabled, for example by an outer modal box, stays disabled
  // afterwards.
  const bool reenable = top && IsWindowEnabled(top);
  if (reenable) EnableWindow(top, FALSE);
  bool quit = false;
  int quit_code = 0;
  while (IsWindow(c.hwnd) && !d->ended) {
    MSG m;
    if (!platform::wk::GetMessageForModalLoop(&m)) {
      quit = true;
      quit_code = static_cast<int>(m.wParam);
      break;
    }
    if (!IsDialogMessageA(c.hwnd, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // Enabled before the box is destroyed; otherwise activation could pass to another program's
  // window, as a disabled owner cannot take it.
  if (reenable && IsWindow(top)) EnableWindow(top, TRUE);
  if (IsWindow(c.hwnd)) DestroyWindow(c.hwnd);
  if (reenable && IsWindow(top)) SetActiveWindow(top);
  // This loop consumed the quit message, so it is posted again for the loop outside.
  if (quit) PostQuitMessage(quit_code);
  return d->ended ? d->result : 0;
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  return ctl::CreateFromTemplate(instance, ctl::FindTemplate(name), owner, proc, param, false).hwnd;
}

// The window outlives this call: a modal box is hidden now and destroyed by its loop, while a
// modeless one remains for its owner to destroy.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  std::shared_ptr<ctl::Dialog> d = ctl::Find(dialog);
  if (!d) return FALSE;
  d->ended = true;
  d->result = result;
  if (d->modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

// Walks the controls as a ring, backwards by reversing the list, and comes back to the starting
// control last.
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> v = ctl::Controls(dialog);
  if (v.empty()) return nullptr;
  if (previous) std::reverse(v.begin(), v.end());
  HWND from = ctl::ControlOf(dialog, control);
  auto it = std::find(v.begin(), v.end(), from);
  // An unknown start counts as the last entry, so the search begins at index 0: with 4 controls,
  // (3 + 1) % 4 = 0.
  const std::size_t start = it == v.end() ? v.size() - 1 : static_cast<std::size_t>(it - v.begin());
  for (std::size_t k = 1; k <= v.size(); ++k) {
    HWND c = v[(start + k) % v.size()];
    if (ctl::TabStop(c)) return c;
  }
  return from;
}

// TRUE means the message is used up, including when it was merely dispatched here; the caller must
// not dispatch it again.
BOOL WINAPI IsDialogMessageA(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  const bool key = msg->message == WM_KEYDOWN;
  const bool chr = msg->message == WM_CHAR;
  if (key || chr) {
    const LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    const WPARAM vk = msg->wParam;
    if (key && vk == VK_TAB && !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
      const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      if (HWND next = GetNextDlgTabItem(dialog, msg->hwnd, back ? TRUE : FALSE)) ctl::FocusControl(next);
      return TRUE;
    }
    if (key && vk == VK_RETURN && !(code & DLGC_WANTALLKEYS)) {
      HWND focus = ctl::ControlOf(dialog, msg->hwnd);
      // A focused push button takes Return ahead of the default button.
      if (focus && focus != dialog && ctl::IsPushButton(focus) && IsWindowEnabled(focus)) {
        ctl::PressButton(dialog, GetDlgCtrlID(focus));
      } else {
        ctl::PressButton(dialog, ctl::DefaultId(dialog));
      }
      return TRUE;
    }
    if (key && vk == VK_ESCAPE) {
      ctl::PressButton(dialog, IDCANCEL);
      return TRUE;
    }
    if (chr && (vk == '\t' || vk == '\r' || vk == 0x1B) && !(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS))) return TRUE;
    // A control that wants characters but not all keys still receives a tab, but not Return or
    // Escape.
    if (chr && (vk == '\r' || vk == 0x1B) && !(code & DLGC_WANTALLKEYS)) return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}

BOOL WINAPI MapDialogRect(HWND dialog, RECT* rect) {
  std::shared_ptr<ctl::Dialog> d = ctl::Find(dialog);
  if (!d || !rect) return FALSE;
  rect->left = rect->left * d->base_x / 4;
  rect->right = rect->right * d->base_x / 4;
  rect->top = rect->top * d->base_y / 8;
  rect->bottom = rect->bottom * d->base_y / 8;
  return TRUE;
}

// Measured from the default font, so it can differ from a box with its own font; MapDialogRect
// uses the box's units. Width is in the low word, height in the high word.
LONG WINAPI GetDialogBaseUnits() {
  int bx = 0, by = 0;
  ctl::BaseUnits(ctl::DefaultFont(), &bx, &by);
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(bx), static_cast<WORD>(by)));
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowTextA(c, text) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  // A negative size would turn into a huge count in WPARAM, so it is raised to 0.
  return static_cast<UINT>(SendMessageA(c, WM_GETTEXT, static_cast<WPARAM>(std::max(size, 0)), reinterpret_cast<LPARAM>(buffer)));
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  char buf[16];
  if (is_signed) {
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
  } else {
    std::snprintf(buf, sizeof buf, "%u", value);
  }
  return SetDlgItemTextA(dialog, id, buf);
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  char buf[32] = "";
  GetDlgItemTextA(dialog, id, buf, sizeof buf);
  char* end = nullptr;
  const char* p = buf;
  while (*p == ' ') ++p;
  // Parsed in 64 bits so that 4294967295 fits and larger input can be rejected by range. "12a"
  // fails because parsing stops before the end, and an empty text because nothing was read.
  const long long v = std::strtoll(p, &end, 10);
  const bool ok = end != p && *end == '\0' && (is_signed || v >= 0) && v <= 0xFFFFFFFFLL && v >= -0x80000000LL;
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(v) : 0;
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessageA(c, msg, wparam, lparam) : 0;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessageA(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<UINT>(SendMessageA(c, BM_GETCHECK, 0, 0)) : 0;
}
