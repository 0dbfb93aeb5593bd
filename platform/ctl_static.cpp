// The "STATIC" control: text (left, centred, right, with word breaks),
// bitmaps (SS_BITMAP, the control takes the bitmap's size) and plain
// rectangles. Its background comes from the parent's WM_CTLCOLORSTATIC.
#include <cstdlib>
#include <string>

#include "platform/controls_internal.h"

namespace platform::ctl {
namespace ctl_static {
namespace {

// Draws static text, bitmaps and filled rectangles, keeping a font and an image handle per window.
// StaticProc creates that state in WM_NCCREATE, where a bitmap may also be loaded, and frees it in
// WM_NCDESTROY. Messages that change the look store the new value and invalidate the window; Paint
// then draws from the state, the window text and the style bits, which are read afresh each time.
struct Static : StateBase {
  HFONT font = nullptr;
  HANDLE image = nullptr;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// Changes only the size, not position or z-order. A null handle, or one GetObjectA can't describe
// as a bitmap, leaves the window alone, and so does SS_CENTERIMAGE, where Paint centres the image
// instead.
void FitToImage(HWND hwnd, HANDLE image) {
  BITMAP bm{};
  if (!image || !GetObjectA(image, sizeof bm, &bm)) return;
  if (Style(hwnd) & SS_CENTERIMAGE) return;
  SetWindowPos(hwnd, nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Paint(HWND hwnd, Static* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  const DWORD type = Style(hwnd) & SS_TYPEMASK;
  if (type == SS_BLACKRECT) {
    FillSolid(dc, r, RGB(0, 0, 0));
  } else if (type == SS_WHITERECT) {
    FillSolid(dc, r, RGB(255, 255, 255));
  } else {
    HBRUSH brush = ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    FillRect(dc, &r, brush);
    if (type == SS_BITMAP) {
      BITMAP bm{};
      if (s->image && GetObjectA(s->image, sizeof bm, &bm)) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, s->image);
        int x = 0, y = 0;
        if (Style(hwnd) & SS_CENTERIMAGE) {
          // A client width of 100 and a bitmap width of 40 give x = 30; a width of 140 gives -20,
          // so both sides are cropped equally.
          x = (r.right - bm.bmWidth) / 2;
          y = (r.bottom - bm.bmHeight) / 2;
        }
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        // The bitmap must leave the memory DC before that is deleted, as a bitmap can be selected
        // into only one DC at a time.
        SelectObject(mem, old);
        DeleteDC(mem);
      }
    } else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
      char text[1024] = "";
      GetWindowTextA(hwnd, text, sizeof text);
      HGDIOBJ old = SelectObject(dc, s->font ? s->font : DefaultFont());
      // Set after the ParentBrush call, so grey wins over a text colour set on the DC there.
      if (!IsWindowEnabled(hwnd)) SetTextColor(dc, SysColor(COLOR_GRAYTEXT));
      UINT format = DT_WORDBREAK | DT_NOCLIP;
      if (type == SS_CENTER) format |= DT_CENTER;
      if (type == SS_RIGHT) format |= DT_RIGHT;
      if (Style(hwnd) & SS_NOPREFIX) format |= DT_NOPREFIX;
      DrawTextA(dc, text, -1, &r, format);
      SelectObject(dc, old);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Static* s = State<Static>(hwnd);
  // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no state.
  if (!s && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_NCCREATE: {
      s = CreateState<Static>(hwnd);
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      if ((static_cast<DWORD>(cs->style) & SS_TYPEMASK) == SS_BITMAP && cs->lpszName) {
        // The text names a bitmap resource: a number or "#number".
        LPCSTR name = cs->lpszName;
        // "#12" becomes resource 12. The IS_INTRESOURCE test comes first because an integer name
        // is no pointer and must not be read.
        if (!IS_INTRESOURCE(name) && name[0] == '#') name = MAKEINTRESOURCEA(static_cast<WORD>(std::atoi(name + 1)));
        if (IS_INTRESOURCE(name) || *name) {
          s->image = LoadImageA(cs->hInstance, name, IMAGE_BITMAP, 0, 0, 0);
        }
        CREATESTRUCTA copy = *cs;
        copy.lpszName = "";
        return DefWindowProcA(hwnd, msg, wparam, reinterpret_cast<LPARAM>(&copy));
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_CREATE:
      if (s->image) FitToImage(hwnd, s->image);
      return 0;
    case WM_NCDESTROY:
      FreeState<Static>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_NCHITTEST:
      // HTTRANSPARENT passes the mouse to the window underneath, so only SS_NOTIFY controls are
      // hit.
      if (!(Style(hwnd) & SS_NOTIFY)) return HTTRANSPARENT;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_LBUTTONDOWN:
      if (Style(hwnd) & SS_NOTIFY) Notify(hwnd, STN_CLICKED);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, since Paint fills the whole client area itself.
      return 1;
    case WM_PAINT:
      Paint(hwnd, s);
      return 0;
    case WM_SETTEXT:
      DefWindowProcA(hwnd, msg, wparam, lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      if (LOWORD(static_cast<DWORD>(lparam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_SETIMAGE: {
      if (wparam != IMAGE_BITMAP) return 0;
      // The previous handle goes back to the caller and is not deleted here. A null new image
      // keeps the window size and leaves just the background.
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(lparam);
      FitToImage(hwnd, s->image);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
      return wparam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->image) : 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace
}  // namespace ctl_static

ATOM RegisterStatic() { return RegisterClassOf("STATIC", ctl_static::StaticProc, 0, nullptr, nullptr); }

}  // namespace platform::ctl
