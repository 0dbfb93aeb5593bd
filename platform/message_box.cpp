// MessageBoxA. Every box is logged (owner, caption, text, style, answer).
// A queued answer (tests) answers at once. Otherwise, when the backend
// draws boxes (the SDL window; the headless one on request), the layer
// shows the box, disables its owner and runs a modal loop that dispatches
// everything, so timers and painting of other windows go on, until Return,
// Escape, a button's accelerator or a click answers it; a WM_QUIT met in
// the loop ends the box and is posted again. A headless backend that does
// not draw answers with the default button.
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

// State shared by all boxes of the process. The log and the queue of answers outlive a single
// call, and the flag is only stored and handed back here.
struct BoxLog {
  std::vector<MessageBoxRecord> log;
  std::deque<int> answers;
  bool headless_drawn = false;
};

BoxLog& Boxes() {
  static BoxLog s;
  return s;
}

constexpr char kBoxClass[] = "ZRN MESSAGE BOX";
constexpr int kBorder = 3;
constexpr int kCaption = 18;
constexpr int kMargin = 12;
constexpr int kIcon = 32;
constexpr int kButtonW = 84;
constexpr int kButtonH = 24;
constexpr int kButtonGap = 8;
constexpr int kFontHeight = 12;
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kCaptionBlue = RGB(0, 0, 128);

// The label points at a string literal, so copies of the vector stay valid without owning any
// text.
struct Button {
  int id;
  const char* label;  // UTF-8
  char accel;         // the key that presses it, 0 for none
};

// The order of the list is the order on screen, and it is also what the default button flags
// index. An unlisted type gets OK alone, so the list has at least one entry and indexing it with 0
// is valid.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK", 0}, {IDCANCEL, "キャンセル", 0}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "中止(A)", 'A'}, {IDRETRY, "再試行(R)", 'R'}, {IDIGNORE, "無視(I)", 'I'}};
    case MB_YESNOCANCEL: return {{IDYES, "はい(Y)", 'Y'}, {IDNO, "いいえ(N)", 'N'}, {IDCANCEL, "キャンセル", 0}};
    case MB_YESNO: return {{IDYES, "はい(Y)", 'Y'}, {IDNO, "いいえ(N)", 'N'}};
    case MB_RETRYCANCEL: return {{IDRETRY, "再試行(R)", 'R'}, {IDCANCEL, "キャンセル", 0}};
    default: return {{IDOK, "OK", 0}};
  }
}

// The default button bits count from zero once shifted down: MB_DEFBUTTON2 is 0x100 and gives
// index 1. A number past the last button falls back to the first, so MB_OKCANCEL with
// MB_DEFBUTTON3 gives 2, which is not below 2, and becomes 0.
int DefaultButtonIndex(UINT type, std::size_t count) {
  const int n = static_cast<int>((type & MB_DEFMASK) >> 8);
  return n < static_cast<int>(count) ? n : 0;
}

// The id of the default button, found without any window: MB_YESNO with MB_DEFBUTTON2 gives IDNO.
int DefaultAnswer(UINT type) {
  const std::vector<Button> b = ButtonsOf(type);
  return b[static_cast<std::size_t>(DefaultButtonIndex(type, b.size()))].id;
}

// The answer of Escape or closing the box: Cancel where there is one, OK
// for a box with OK alone; 0 where the box cannot be dismissed that way.
int EscapeAnswer(UINT type) {
  for (const Button& b : ButtonsOf(type)) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  return (type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

// Everything one open box needs. It lives on the stack of RunBox, and the window holds only a
// pointer to it, so the pointer must not be used after RunBox returns.
struct BoxState {
  UINT type = 0;
  std::string caption;  // CP932
  std::string text;     // CP932
  std::vector<Button> buttons;
  // Runs parallel to buttons, in client coordinates. Layout fills it, and painting and hit testing
  // both read it, so what is drawn and what can be clicked agree.
  std::vector<RECT> button_rects;
  RECT text_rect{};
  // Index into buttons of the one Return and Space press; it must stay within 0..n-1.
  int focus = 0;
  int pressed = -1;  // the button held down with the mouse
  // Whether the mouse is over the held button at the moment. It has a meaning only while pressed
  // is not -1.
  bool inside = false;
  bool done = false;
  int answer = 0;
};

// Null until WM_NCCREATE has stored the pointer and again after WM_DESTROY has cleared it.
BoxState* StateOf(HWND hwnd) { return reinterpret_cast<BoxState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

// Makes a new font on each call, which the caller must delete. The negative height asks for the
// character height rather than the cell height.
HFONT BoxFont(int height, int weight = FW_NORMAL) {
  LOGFONTA lf{};
  lf.lfHeight = -height;
  lf.lfWeight = weight;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  const std::string face = cp932::FromUtf8("ＭＳ ゴシック");
  // The structure was zeroed and the last byte is never written, so the face name stays terminated
  // even if it had to be cut.
  face.copy(lf.lfFaceName, sizeof lf.lfFaceName - 1);
  return CreateFontIndirectA(&lf);
}

void Fill(HDC dc, const RECT& r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// LineTo leaves out the end point, so a line from x 0 to x 9 colours pixels 0 to 8. The old pen
// goes back before the new one is deleted, because a pen must not be deleted while it is selected.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF c) {
  HPEN p = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ old = SelectObject(dc, p);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(p);
}

// A raised (or sunken) bevel one pixel wide just inside r.
void Bevel(HDC dc, const RECT& r, COLORREF light, COLORREF dark) {
  Line(dc, r.left, r.top, r.right - 1, r.top, light);
  Line(dc, r.left, r.top, r.left, r.bottom - 1, light);
  Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, dark);
  Line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, dark);
}

// The icons, drawn from shapes: information (blue disc, white "i"),
// question (white disc, blue "?"), exclamation (yellow triangle, black
// "!"), stop (red disc, white cross).
void DrawIcon(HDC dc, int x0, int y0, UINT icon) {
  // The centre of a 32 pixel square lies between pixels 15 and 16, so the offsets are halves
  // (-15.5 to 15.5) and the shapes come out symmetric.
  const double c = 15.5;
  for (int y = 0; y < kIcon; ++y) {
    for (int x = 0; x < kIcon; ++x) {
      const double dx = x - c;
      const double dy = y - c;
      const double d = std::sqrt(dx * dx + dy * dy);
      // CLR_INVALID marks a pixel outside the shape; it is not set, so the face of the box shows
      // through.
      COLORREF colour = CLR_INVALID;
      if (icon == MB_ICONEXCLAMATION) {
        // Apex at the top centre, base along row 30.
        const double half = (y - 1) * 0.55;
        // Negative inside the triangle. At y = 30 half is 15.95, just over the largest offset of
        // 15.5, so the base fills the whole width; at y = 2 it is 0.55 and only the two middle
        // pixels are set. Values above -1.5 form the black outline.
        const double edge = std::abs(dx) - half;
        if (y >= 1 && y <= 30 && edge <= 0) colour = (edge > -1.5 || y >= 29) ? RGB(0, 0, 0) : RGB(255, 255, 0);
        // Offsets up to 1.5 are the four columns 14 to 17. This bar and the dot below it are
        // tested after the triangle so that they overwrite its yellow.
        if (y >= 10 && y <= 21 && std::abs(dx) <= 1.5) colour = RGB(0, 0, 0);
        if (y >= 24 && y <= 26 && std::abs(dx) <= 1.5) colour = RGB(0, 0, 0);
      } else if (d <= 15.5) {
        const bool rim = d > 14.3;
        switch (icon) {
          case MB_ICONHAND: {
            colour = rim ? RGB(128, 0, 0) : RGB(255, 0, 0);
            // Comparing the absolute offsets catches both diagonals with one test, and the limit
            // of 7.5 stops the arms at columns 8 and 23, short of the rim.
            const bool cross = std::abs(std::abs(dx) - std::abs(dy)) <= 1.6 && std::abs(dx) <= 7.5;
            if (cross) colour = RGB(255, 255, 255);
            break;
          }
          case MB_ICONQUESTION:
            colour = rim ? RGB(0, 0, 0) : RGB(255, 255, 255);
            break;
          default:  // information
            colour = rim ? RGB(0, 0, 0) : RGB(32, 64, 224);
            if ((y >= 7 && y <= 10 && std::abs(dx) <= 2) || (y >= 13 && y <= 24 && std::abs(dx) <= 2)) {
              colour = RGB(255, 255, 255);
            }
            break;
        }
      }
      if (colour != CLR_INVALID) SetPixel(dc, x0 + x, y0 + y, colour);
    }
  }
  // The question mark is a glyph, not a computed shape, so it goes on after the disc has been set
  // pixel by pixel. The transparent background keeps the white disc around it.
  if (icon == MB_ICONQUESTION) {
    HFONT f = BoxFont(24, FW_BOLD);
    HGDIOBJ old = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(32, 64, 224));
    TextOutA(dc, x0 + 10, y0 + 4, "?", 1);
    SelectObject(dc, old);
    DeleteObject(f);
  }
}

// Returns 0 for no icon and for icon bits that DrawIcon has no shape for. Layout and Paint both
// ask here, so space is reserved exactly when something is drawn.
UINT IconOf(UINT type) {
  const UINT icon = type & MB_ICONMASK;
  switch (icon) {
    case MB_ICONHAND:
    case MB_ICONQUESTION:
    case MB_ICONEXCLAMATION:
    case MB_ICONASTERISK:
      return icon;
    default:
      return 0;
  }
}

// Redraws the whole client area from the state each time. Handlers therefore only change the state
// and invalidate the window, and the erase step can be skipped.
void Paint(HWND hwnd, BoxState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  Fill(dc, r, kFace);
  // The frame: light outside, shadow inside, as a raised window edge.
  Bevel(dc, r, kFace, RGB(0, 0, 0));
  RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  Bevel(dc, in, RGB(255, 255, 255), kShadow);
  // The caption band.
  const RECT band{kBorder, kBorder, r.right - kBorder, kBorder + kCaption};
  Fill(dc, band, kCaptionBlue);
  SetBkMode(dc, TRANSPARENT);
  HFONT bold = BoxFont(kFontHeight, FW_BOLD);
  HGDIOBJ old_font = SelectObject(dc, bold);
  SetTextColor(dc, RGB(255, 255, 255));
  RECT cap{band.left + 4, band.top, band.right - 4, band.bottom};
  DrawTextA(dc, s.caption.data(), static_cast<int>(s.caption.size()), &cap,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old_font);
  DeleteObject(bold);

  const UINT icon = IconOf(s.type);
  if (icon) DrawIcon(dc, kBorder + kMargin, kBorder + kCaption + kMargin, icon);

  HFONT font = BoxFont(kFontHeight);
  old_font = SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 0));
  // DrawTextA takes a rectangle it may write to, so it gets a copy and the layout stays as
  // measured.
  RECT tr = s.text_rect;
  DrawTextA(dc, s.text.data(), static_cast<int>(s.text.size()), &tr, DT_WORDBREAK | DT_NOPREFIX);
  for (std::size_t i = 0; i < s.buttons.size(); ++i) {
    const RECT& b = s.button_rects[i];
    // A held button looks raised again while the mouse is dragged off it, which shows that letting
    // go there will not press it.
    const bool down = s.pressed == static_cast<int>(i) && s.inside;
    const bool focused = s.focus == static_cast<int>(i);
    Fill(dc, b, kFace);
    // The focused button has a black outline and is the one Return presses.
    RECT face = b;
    if (focused) {
      Bevel(dc, face, RGB(0, 0, 0), RGB(0, 0, 0));
      InflateRect(&face, -1, -1);
    }
    if (down) {
      Bevel(dc, face, kShadow, kShadow);
    } else {
      Bevel(dc, face, RGB(255, 255, 255), RGB(0, 0, 0));
      RECT inner{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
      Bevel(dc, inner, kFace, kShadow);
    }
    const std::string label = cp932::FromUtf8(s.buttons[i].label);
    RECT lr = b;
    // The label moves with the sunken face, by one pixel right and down.
    if (down) OffsetRect(&lr, 1, 1);
    DrawTextA(dc, label.data(), static_cast<int>(label.size()), &lr,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
  SelectObject(dc, old_font);
  DeleteObject(font);
  EndPaint(hwnd, &ps);
}

int ButtonAt(const BoxState& s, POINT p) {
  for (std::size_t i = 0; i < s.button_rects.size(); ++i) {
    if (PtInRect(&s.button_rects[i], p)) return static_cast<int>(i);
  }
  return -1;
}

// The first answer wins and 0 means no answer. Callers can therefore offer several answers in
// order of preference: a later one counts only if the earlier ones were 0.
void Finish(BoxState& s, int answer) {
  if (s.done || answer == 0) return;
  s.done = true;
  s.answer = answer;
}

LRESULT CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  BoxState* s = StateOf(hwnd);
  if (!s) {
    // Messages can arrive before the state is attached, and they take the default path.
    // WM_NCCREATE carries the pointer RunBox passed to CreateWindowExA, and from the next message
    // on the switch below is used.
    if (msg == WM_NCCREATE) {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
  switch (msg) {
    // The caption band is painted inside the client area, so it has to be reported as a caption
    // here for the default handling to treat it as one. The position comes in screen coordinates
    // and must be converted first.
    case WM_NCHITTEST: {
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ScreenToClient(hwnd, &p);
      RECT r;
      GetClientRect(hwnd, &r);
      const RECT band{kBorder, kBorder, r.right - kBorder, kBorder + kCaption};
      return PtInRect(&band, p) ? HTCAPTION : HTCLIENT;
    }
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, since Paint fills the whole area itself.
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    case WM_LBUTTONDOWN: {
      const int b = ButtonAt(*s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      if (b >= 0) {
        s->pressed = b;
        s->inside = true;
        s->focus = b;
        // Without the capture a release outside the window would not arrive here, and the button
        // would stay pressed.
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->pressed >= 0) {
        const bool inside = ButtonAt(*s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}) == s->pressed;
        if (inside != s->inside) {
          s->inside = inside;
          InvalidateRect(hwnd, nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->pressed >= 0) {
        // Taken before pressed is reset, as the index is still needed for the button's id. The
        // state is cleared before the capture is released, so messages caused by the release find
        // no button held.
        const int b = s->pressed;
        const bool inside = ButtonAt(*s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}) == b;
        s->pressed = -1;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        if (inside) Finish(*s, s->buttons[static_cast<std::size_t>(b)].id);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const int n = static_cast<int>(s->buttons.size());
      switch (wparam) {
        case VK_RETURN:
        case VK_SPACE:
          Finish(*s, s->buttons[static_cast<std::size_t>(s->focus)].id);
          return 0;
        case VK_ESCAPE:
          Finish(*s, EscapeAnswer(s->type));
          return 0;
        case VK_LEFT:
        case VK_UP:
          // Adding n - 1 steps back without going negative: with three buttons, 0 becomes 2.
          s->focus = (s->focus + n - 1) % n;
          InvalidateRect(hwnd, nullptr, FALSE);
          return 0;
        case VK_RIGHT:
        case VK_DOWN:
        case VK_TAB:
          // Shift with Tab goes backwards by the same n - 1 step; a negative GetKeyState means the
          // key is down. With two buttons both directions lead to the other one.
          s->focus = (s->focus + (wparam == VK_TAB && GetKeyState(VK_SHIFT) < 0 ? n - 1 : 1)) % n;
          InvalidateRect(hwnd, nullptr, FALSE);
          return 0;
        default:
          for (const Button& b : s->buttons) {
            // For letter keys wparam is the upper case letter, so it compares directly with accel,
            // whether or not Shift is held. WM_SYSKEYDOWN comes through here as well, so Alt with
            // the letter works too.
            if (b.accel && static_cast<WPARAM>(b.accel) == wparam) Finish(*s, b.id);
          }
          if (msg == WM_SYSKEYDOWN) return DefWindowProcA(hwnd, msg, wparam, lparam);
          return 0;
      }
    }
    case WM_CLOSE:
      // Only records the answer; RunBox destroys the window when its loop sees it. For types whose
      // escape answer is 0, such as MB_YESNO, the close request has no effect.
      Finish(*s, EscapeAnswer(s->type));
      return 0;
    case WM_DESTROY:
      // Destroyed from outside (its owner went away): the escape answer, or
      // the default button's.
      if (!s->done) {
        Finish(*s, EscapeAnswer(s->type));
        // Takes effect only where Escape has no answer: MB_YESNO with MB_DEFBUTTON2 ends as IDNO.
        Finish(*s, DefaultAnswer(s->type));
      }
      // Messages that follow WM_DESTROY must not reach the state any more, so they go to the
      // default procedure.
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// Measures the box and lays out its parts; returns the window size.
SIZE Layout(BoxState& s) {
  HDC dc = GetDC(nullptr);
  HFONT font = BoxFont(kFontHeight);
  HGDIOBJ old = SelectObject(dc, font);
  // The wrap width follows the desktop but is at least 240. For a desktop 640 wide it is 480 - 24
  // - 32 = 424.
  const int max_text = std::max(240, Desktop_Width() * 3 / 4 - 2 * kMargin - kIcon);
  RECT tr{0, 0, max_text, 0};
  DrawTextA(dc, s.text.data(), static_cast<int>(s.text.size()), &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SIZE cap{0, 0};
  GetTextExtentPoint32A(dc, s.caption.data(), static_cast<int>(s.caption.size()), &cap);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);

  const bool icon = IconOf(s.type) != 0;
  const int text_w = tr.right - tr.left;
  // An empty text still counts as one line high.
  const int text_h = std::max<int>(tr.bottom - tr.top, kFontHeight);
  const int body_h = std::max(text_h, icon ? kIcon : 0);
  const int text_x = kBorder + kMargin + (icon ? kIcon + kMargin : 0);
  const int top = kBorder + kCaption + kMargin;
  // Text shorter than the icon is centred beside it: 12 high next to an icon of 32 starts 10 below
  // the top of the body.
  const int text_y = top + (body_h - text_h) / 2;
  const int n = static_cast<int>(s.buttons.size());
  const int buttons_w = n * kButtonW + (n - 1) * kButtonGap;
  // The widest of the text, the row of buttons, the caption and a minimum of 160 decides. Three
  // buttons take 3 * 84 + 2 * 8 = 268, so such a box is at least 298 wide.
  const int width = std::max({text_x + text_w + kMargin + kBorder, buttons_w + 2 * (kMargin + kBorder),
                              static_cast<int>(cap.cx) + 2 * kBorder + 24, 160});
  // With an icon and a single line of text this is 33 + 32 + 12 + 24 + 12 + 3 = 116.
  const int height = top + body_h + kMargin + kButtonH + kMargin + kBorder;
  s.text_rect = RECT{text_x, text_y, text_x + text_w, text_y + text_h};
  int bx = (width - buttons_w) / 2;
  const int by = top + body_h + kMargin;
  s.button_rects.clear();
  for (int i = 0; i < n; ++i) {
    s.button_rects.push_back(RECT{bx, by, bx + kButtonW, by + kButtonH});
    bx += kButtonW + kButtonGap;
  }
  return SIZE{width, height};
}

// Asks the window layer each time instead of remembering a flag, so the class is registered again
// if it is no longer known.
bool EnsureClass() {
  WNDCLASSA probe;
  if (GetClassInfoA(nullptr, kBoxClass, &probe)) return true;
  WNDCLASSA wc{};
  wc.lpfnWndProc = BoxProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kBoxClass;
  return RegisterClassA(&wc) != 0;
}

// Builds the state, lays it out, opens the window and pumps messages until BoxProc has recorded an
// answer through Finish. Returns 0 if the class or the window could not be made; no window has
// been disabled by then.
int RunBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  if (!EnsureClass()) return 0;
  BoxState s;
  s.type = type;
  s.caption = caption;
  s.text = text;
  s.buttons = ButtonsOf(type);
  s.focus = DefaultButtonIndex(type, s.buttons.size());
  const SIZE size = Layout(s);

  // The owner may be a child window; its top-level window is the one to disable and to centre on.
  const HWND top = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
  RECT around{0, 0, Desktop_Width(), Desktop_Height()};
  if (top && IsWindowVisible(top) && !IsIconic(top)) GetWindowRect(top, &around);
  int x = around.left + ((around.right - around.left) - size.cx) / 2;
  int y = around.top + ((around.bottom - around.top) - size.cy) / 2;
  // The inner max keeps the upper limit from going below 0, which std::clamp requires. A box
  // larger than the desktop is placed at 0, so its caption stays reachable.
  x = std::clamp(x, 0, std::max(0, Desktop_Width() - static_cast<int>(size.cx)));
  y = std::clamp(y, 0, std::max(0, Desktop_Height() - static_cast<int>(size.cy)));

  // The owner (and for a task-modal box without one, every window of the
  // program) takes no input while the box is up.
  std::vector<HWND> disabled;
  // Only windows that are enabled now are listed, so one that was already disabled does not come
  // back enabled afterwards.
  if (top && IsWindowEnabled(top)) disabled.push_back(top);
  if (!top && (type & MB_MODEMASK) == MB_TASKMODAL) {
    for (HWND h : wk::TopLevelWindows()) {
      if (IsWindowVisible(h) && IsWindowEnabled(h)) disabled.push_back(h);
    }
  }
  const DWORD ex = WS_EX_DLGMODALFRAME | ((type & (MB_SYSTEMMODAL | MB_TOPMOST)) ? WS_EX_TOPMOST : 0);
  HWND box = CreateWindowExA(ex, kBoxClass, caption.c_str(), WS_POPUP, x, y, size.cx, size.cy, top, nullptr,
                             nullptr, &s);
  if (!box) return 0;
  for (HWND h : disabled) EnableWindow(h, FALSE);
  ShowWindow(box, SW_SHOW);
  SetFocus(box);
  if (type & MB_SETFOREGROUND) {
    SetForegroundWindow(box);
    Backend_Get().BringToFront();
  }

  bool quit = false;
  int quit_code = 0;
  bool idle_sent = false;
  // The window is checked as well as the answer, because a dispatched message may have destroyed
  // it.
  while (!s.done && IsWindow(box)) {
    MSG m;
    // Only looks, so that an empty queue can be noticed before the blocking call below. The
    // message itself is taken there.
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) {
      // The queue is empty: tell the owner once, as dialog boxes do.
      if (!idle_sent && top && IsWindow(top)) {
        idle_sent = true;
        SendMessageA(top, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(box));
        // The owner's handler may have answered or destroyed the box or posted something, so the
        // conditions are tested again before blocking.
        continue;
      }
    }
    // Also false when the wait stalls; GetMessageA then fills in a WM_QUIT with code 0, so the
    // code can be read from the message in both cases.
    if (!wk::GetMessageForModalLoop(&m)) {
      quit = true;
      quit_code = static_cast<int>(m.wParam);
      break;
    }
    // Each message handled starts a new idle period, and the owner is told again when the queue
    // next runs empty.
    idle_sent = false;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  if (!s.done) {
    // Reached when a quit ended the loop. Recording the answer before DestroyWindow also keeps the
    // WM_DESTROY handler from choosing one.
    Finish(s, EscapeAnswer(type));
    Finish(s, DefaultAnswer(type));
  }
  // The owner comes back before the box goes, so that it is activated.
  for (HWND h : disabled) {
    if (IsWindow(h)) EnableWindow(h, TRUE);
  }
  if (IsWindow(box)) DestroyWindow(box);
  // The loop has consumed the quit, so without this the caller's own message loop would never see
  // it.
  if (quit) PostQuitMessage(quit_code);
  return s.answer;
}

}  // namespace

// Refers to the live log, so entries change as boxes open and are answered; copy what has to be
// kept.
const std::vector<MessageBoxRecord>& Headless_MessageBoxLog() { return Boxes().log; }

// Resets the waiting answers and the drawing flag too, not just the log.
void Headless_ClearMessageBoxLog() {
  Boxes().log.clear();
  Boxes().answers.clear();
  Boxes().headless_drawn = false;
}

// Answers are used first in, first out, one for each box, and are returned as given without being
// compared with the box's buttons.
void Headless_QueueMessageBoxAnswer(int answer) { Boxes().answers.push_back(answer); }

void Headless_SetMessageBoxesDrawn(bool drawn) { Boxes().headless_drawn = drawn; }

bool Headless_MessageBoxesDrawn() { return Boxes().headless_drawn; }

}  // namespace platform

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  auto& s = platform::Boxes();
  // A missing caption shows as "Error", as on Windows.
  const std::string cap = caption ? caption : "Error";
  const std::string body = text ? text : "";
  platform::Backend_Get().MessageBoxOpened(cap, body);
  int answer;
  // A queued answer goes before drawing, so no window opens even when the backend could show one.
  if (!s.answers.empty()) {
    answer = s.answers.front();
    s.answers.pop_front();
  } else if (platform::Backend_Get().DrawsMessageBoxes()) {
    // Logged when it opens, so a test reading the log inside the loop sees it.
    s.log.push_back({owner, cap, body, type, 0});
    // Kept as an index, not a reference: a box opened from inside the loop adds to the log and may
    // move its storage. The entry holds answer 0 until this box is closed.
    const std::size_t at = s.log.size() - 1;
    answer = platform::RunBox(owner, body, cap, type);
    s.log[at].answer = answer;
    return answer;
  } else {
    answer = platform::DefaultAnswer(type);
  }
  // Only the two immediate answers get here; the drawn box has already logged itself above.
  s.log.push_back({owner, cap, body, type, answer});
  return answer;
}
