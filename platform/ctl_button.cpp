// The "BUTTON" control: push buttons (default or not), check boxes, radio
// buttons, group boxes and owner-drawn buttons. A click is a press and a
// release inside the button (or Space); it reports BN_CLICKED to the parent.
#include <algorithm>
#include <string>

#include "platform/controls_internal.h"

namespace platform::ctl {
namespace ctl_button {
namespace {

// Draws and runs the button family as one window class, with one Button state per window, made at
// WM_NCCREATE and freed at WM_NCDESTROY. ButtonProc turns mouse, focus and key messages into
// changes of that state and invalidates the window; Paint later draws from the state and the
// style's type bits. A finished press goes through Click, which settles the check state and then
// notifies the parent. Mouse presses and Space presses are followed by separate flags, and both
// show through the same pushed flag.
struct Button : StateBase {
  HFONT font = nullptr;
  // Kept as a WPARAM because BM_SETCHECK stores its argument here unchanged.
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  // True from the mouse press until release or loss of capture. It stays true while the pointer is
  // outside, where pushed goes false, so coming back inside can press the button again.
  bool tracking = false;
  // Set while a Space press that began here is held; it filters out key repeat and key-ups that
  // belong to a press made elsewhere.
  bool space = false;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
DWORD Type(HWND hwnd) { return Style(hwnd) & BS_TYPEMASK; }
bool IsPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }
bool IsCheck(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Only the two AUTO types change their own check state; for other types the parent gets BN_CLICKED
// and must send BM_SETCHECK itself. The notice comes last, so the parent already reads the new
// state. Its handler may destroy the button, so b must not be used afterwards.
void Click(HWND hwnd, Button* b) {
  const DWORD type = Type(hwnd);
  if (type == BS_AUTOCHECKBOX) {
    b->check = b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    InvalidateRect(hwnd, nullptr, TRUE);
  } else if (type == BS_AUTORADIOBUTTON) {
    HWND parent = GetParent(hwnd);
    // Turns off the other auto radio buttons among the parent's children. The group is the whole
    // parent: WS_GROUP is not consulted.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (c == hwnd) continue;
      // A longer class name is cut to 15 characters, which can't make it equal to the six of
      // "BUTTON".
      char cls[16] = "";
      GetClassNameA(c, cls, sizeof cls);
      if (std::string(cls) == "BUTTON" && (static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
        // BM_SETCHECK sends no BN_CLICKED, so the parent hears only from the button that was
        // clicked.
        SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
      }
    }
    b->check = BST_CHECKED;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  Notify(hwnd, BN_CLICKED);
}

// Builds the mark from 3-pixel-high columns: three stepping down, then four stepping up. For a box
// at 0,0 the columns are x = 3 to 9; the stroke starts at rows 5-7, is lowest at rows 7-9 (x = 5)
// and ends at rows 3-5.
void DrawCheckMark(HDC dc, const RECT& box, COLORREF c) {
  const int x = box.left + 3;
  const int y = box.top + 5;
  for (int k = 0; k < 3; ++k) FillSolid(dc, RECT{x + k, y + k, x + k + 1, y + k + 3}, c);
  for (int k = 0; k < 4; ++k) FillSolid(dc, RECT{x + 3 + k, y + 1 - k, x + 4 + k, y + 4 - k}, c);
}

void Paint(HWND hwnd, Button* b) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  const DWORD type = Type(hwnd);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  char text[512] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  HGDIOBJ old_font = SelectObject(dc, b->font ? b->font : DefaultFont());
  // The parent does the drawing. The structure lives on this stack frame, which is enough because
  // SendMessageA returns only after the handler has finished.
  if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (b->pushed ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_DISABLED) | (b->focused ? ODS_FOCUS : 0);
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = r;
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
  } else if (IsPush(type)) {
    // The parent is still asked through WM_CTLCOLORBTN, but its brush is not used: push buttons
    // get the system face colour. The text colour is set after this call because the handler may
    // have changed it in the DC.
    HBRUSH brush = ParentBrush(hwnd, dc, WM_CTLCOLORBTN, COLOR_BTNFACE);
    (void)brush;
    SetTextColor(dc, SysColor(COLOR_BTNTEXT));
    FillSolid(dc, r, SysColor(COLOR_BTNFACE));
    RECT face = r;
    if (type == BS_DEFPUSHBUTTON) {
      FrameRectColor(dc, face, RGB(0, 0, 0));
      InflateRect(&face, -1, -1);
    }
    // A pushed button gets a flat shadow frame in place of the raised edge, and its caption moves
    // one pixel right and down.
    if (b->pushed) {
      FrameRectColor(dc, face, SysColor(COLOR_3DSHADOW));
    } else {
      DrawEdge3D(dc, face, false);
      RECT inner = face;
      InflateRect(&inner, -1, -1);
      FillSolid(dc, RECT{inner.left, inner.bottom - 1, inner.right, inner.bottom}, SysColor(COLOR_3DSHADOW));
      FillSolid(dc, RECT{inner.right - 1, inner.top, inner.right, inner.bottom}, SysColor(COLOR_3DSHADOW));
    }
    RECT tr = face;
    if (b->pushed) OffsetRect(&tr, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    // Disabled text looks engraved: a highlight copy one pixel right and down goes first, then the
    // grey text over it.
    if (!enabled) {
      SetTextColor(dc, SysColor(COLOR_3DHIGHLIGHT));
      RECT sh = tr;
      OffsetRect(&sh, 1, 1);
      DrawTextA(dc, text, -1, &sh, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SetTextColor(dc, SysColor(COLOR_GRAYTEXT));
    }
    DrawTextA(dc, text, -1, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (b->focused) {
      RECT f = face;
      InflateRect(&f, -3, -3);
      // Setting every second pixel gives a dotted focus frame, three pixels inside the face.
      for (int x = f.left; x < f.right; x += 2) {
        SetPixel(dc, x, f.top, RGB(0, 0, 0));
        SetPixel(dc, x, f.bottom - 1, RGB(0, 0, 0));
      }
      for (int y = f.top; y < f.bottom; y += 2) {
        SetPixel(dc, f.left, y, RGB(0, 0, 0));
        SetPixel(dc, f.right - 1, y, RGB(0, 0, 0));
      }
    }
  } else if (IsCheck(type) || IsRadio(type)) {
    HBRUSH brush = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    FillRect(dc, &r, brush);
    const int size = 13;
    // Centres the 13-pixel box vertically; in a client area 21 high it starts 4 pixels down.
    const int top = r.top + (r.bottom - r.top - size) / 2;
    const RECT box{r.left, top, r.left + size, top + size};
    FillSolid(dc, box, b->pushed || !enabled ? SysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
    DrawEdge3D(dc, box, true);
    if (b->check == BST_CHECKED) {
      if (IsRadio(type)) {
        FillSolid(dc, RECT{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4}, RGB(0, 0, 0));
      } else {
        DrawCheckMark(dc, box, enabled ? RGB(0, 0, 0) : SysColor(COLOR_GRAYTEXT));
      }
    }
    if (!enabled) SetTextColor(dc, SysColor(COLOR_GRAYTEXT));
    RECT tr{r.left + size + 4, r.top, r.right, r.bottom};
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  } else if (type == BS_GROUPBOX) {
    HBRUSH brush = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    FillRect(dc, &r, brush);
    const int th = FontHeight(b->font ? b->font : DefaultFont());
    // The frame's top line runs through the middle of the caption: with a 12-pixel font it lies 6
    // pixels below the window's top.
    RECT frame{r.left, r.top + th / 2, r.right, r.bottom};
    // A sunken edge with a raised one just inside it reads as an engraved groove.
    DrawEdge3D(dc, frame, true);
    RECT inner = frame;
    InflateRect(&inner, -1, -1);
    DrawEdge3D(dc, inner, false);
    const int tw = TextWidth(dc, text, static_cast<int>(std::string(text).size()));
    if (tw > 0) {
      // Clears the frame line behind the caption, two pixels beyond the text on either side. An
      // empty caption has width 0 and leaves the line unbroken.
      const RECT gap{r.left + 6, r.top, r.left + 10 + tw, r.top + th};
      FillRect(dc, &gap, brush);
      TextOutA(dc, r.left + 8, r.top, text, static_cast<int>(std::string(text).size()));
    }
  }
  SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

// The coordinates are taken as signed values, because under capture the pointer can be left of or
// above the client area. The right and bottom edges count as outside.
bool Inside(HWND hwnd, LPARAM lparam) {
  RECT r;
  GetClientRect(hwnd, &r);
  return PtInRect(&r, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}) != FALSE;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Button* b = State<Button>(hwnd);
  // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no state and get default
  // handling.
  if (!b && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_NCCREATE:
      CreateState<Button>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_NCDESTROY:
      FreeState<Button>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(hwnd, b);
      return 0;
    case WM_SETTEXT:
      DefWindowProcA(hwnd, msg, wparam, lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case WM_SETFONT:
      // Only the handle is kept. The button never deletes the font, so the sender must keep it
      // alive while it is set.
      b->font = reinterpret_cast<HFONT>(wparam);
      if (LOWORD(static_cast<DWORD>(lparam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(b->font);
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    // Tells the dialog manager how to treat the button, for instance which one Enter should press
    // and which ones the arrow keys move between.
    case WM_GETDLGCODE: {
      const DWORD type = Type(hwnd);
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    case WM_SETFOCUS:
      b->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    // Losing focus drops a pending Space press, so the later key-up causes no click. A mouse press
    // is left to the capture messages.
    case WM_KILLFOCUS:
      b->focused = false;
      b->pushed = false;
      b->space = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second press of a quick pair arrives as a double-click;
    // handled as a press, it still gives its own click.
    case WM_LBUTTONDBLCLK:
      if (Type(hwnd) == BS_GROUPBOX) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // SetFocus runs other handlers, which may destroy this button, so the state is fetched again
      // before use.
      if (!(b = State<Button>(hwnd))) return 0;
      b->tracking = true;
      b->pushed = true;
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_MOUSEMOVE:
      if (b->tracking) {
        const bool in = Inside(hwnd, lparam);
        if (in != b->pushed) {
          b->pushed = in;
          InvalidateRect(hwnd, nullptr, TRUE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (b->tracking) {
        // Cleared before ReleaseCapture, so that the resulting WM_CAPTURECHANGED finds no press to
        // cancel.
        b->tracking = false;
        const bool in = Inside(hwnd, lparam);
        b->pushed = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
        if (in) Click(hwnd, b);
      }
      return 0;
    // Another window took the capture: the press ends without a click.
    case WM_CAPTURECHANGED:
      if (b->tracking) {
        b->tracking = false;
        b->pushed = false;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYDOWN:
      // Key repeat sends further WM_KEYDOWN messages while Space is held; only the first counts.
      if (wparam == VK_SPACE && !b->space) {
        b->space = true;
        b->pushed = true;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYUP:
      if (wparam == VK_SPACE && b->space) {
        b->space = false;
        b->pushed = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        Click(hwnd, b);
      }
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Click(hwnd, b);
      return 0;
    case BM_GETCHECK:
      return static_cast<LRESULT>(b->check);
    case BM_SETCHECK:
      if (b->check != wparam) {
        b->check = wparam;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case BM_GETSTATE:
      // The three parts use separate bits: the check value sits in the low two, with BST_PUSHED
      // and BST_FOCUS above them.
      return static_cast<LRESULT>(b->check | (b->pushed ? BST_PUSHED : 0) | (b->focused ? BST_FOCUS : 0));
    case BM_SETSTATE:
      b->pushed = wparam != 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case BM_SETSTYLE: {
      const LONG st = GetWindowLongA(hwnd, GWL_STYLE);
      // Replaces only the low 16 bits, the button's own styles; window styles such as WS_VISIBLE
      // in the high half are kept.
      SetWindowLongA(hwnd, GWL_STYLE, (st & ~static_cast<LONG>(0xFFFF)) | static_cast<LONG>(wparam & 0xFFFF));
      if (LOWORD(static_cast<DWORD>(lparam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace
}  // namespace ctl_button

ATOM RegisterButton() { return RegisterClassOf("BUTTON", ctl_button::ButtonProc, CS_DBLCLKS, nullptr, nullptr); }

}  // namespace platform::ctl
