// DefWindowProcA: the default handling of messages, including the
// non-client behaviour of windows without system decorations (hit
// testing, moving by the caption, sizing by the borders, system commands).
#include <algorithm>
#include <cstring>

#include "platform/cp932.h"
#include "platform/gdi_seam.h"
#include "platform/win_gdi.h"
#include "platform/window_internal.h"

namespace platform::wk {
namespace {

// Applies a sizing drag to the edges named by a WMSZ_ code, keeping the
// size within the tracking limits.
RECT SizeRect(const RECT& orig, WPARAM edge, int dx, int dy, const MINMAXINFO& mmi) {
  RECT r = orig;
  const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  if (left) r.left += dx;
  if (right) r.right += dx;
  if (top) r.top += dy;
  if (bottom) r.bottom += dy;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  const int w = std::clamp<int>(r.right - r.left, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
  const int h = std::clamp<int>(r.bottom - r.top, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
  // The dragged edge gives way to the limits and the opposite one stays put. With left 100, right
  // 300, a minimum width of 120 and the left edge dragged by 150, left becomes 250, the width 50
  // is raised to 120, and left ends at 180.
  if (left) {
    r.left = r.right - w;
  } else {
    r.right = r.left + w;
  }
  if (top) {
    r.top = r.bottom - h;
  } else {
    r.bottom = r.top + h;
  }
  return r;
}

HCURSOR CursorForHit(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return LoadCursorA(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM:
      return LoadCursorA(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return LoadCursorA(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return LoadCursorA(nullptr, IDC_SIZENESW);
    default:
      return LoadCursorA(nullptr, IDC_ARROW);
  }
}

void PaintBorder(HWND hwnd) {
  Window* w = Get(hwnd);
  const int t = w ? BorderThickness(w->style, w->ex_style) : 0;
  if (t <= 0) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  const int width = w->rect.right - w->rect.left;
  const int height = w->rect.bottom - w->rect.top;
  // FillRect accepts a system colour index plus one in place of a real brush handle, so there is
  // nothing to delete.
  const HBRUSH frame = reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_WINDOWFRAME + 1));
  // Top and bottom take the full width and the sides fit between them. For a 100 by 50 window with
  // t = 2, the sides run from y = 2 to y = 48.
  const RECT strips[4] = {{0, 0, width, t}, {0, height - t, width, height}, {0, t, t, height - t},
                          {width - t, t, width, height - t}};
  for (const RECT& r : strips) FillRect(dc, &r, frame);
  ReleaseDC(hwnd, dc);
}

}  // namespace

// Runs a nested message loop until the button is released, Enter or Escape is pressed, the capture
// is lost, the window is destroyed or the application quits. The low four bits of the command name
// the edge when sizing; start is the screen point where the drag began.
void MoveSizeLoop(HWND hwnd, WPARAM command, POINT start) {
  Window* w = Get(hwnd);
  if (!w) return;
  const bool moving = (command & 0xFFF0) == SC_MOVE;
  const WPARAM edge = command & 0x0F;
  if (w->style & WS_MAXIMIZE) return;
  if (!moving && ((w->style & WS_MINIMIZE) || edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT)) return;
  // Only a drag with the left button held is supported (no keyboard move).
  if (!KeyDownSync(VK_LBUTTON)) return;

  const MINMAXINFO mmi = GetMinMaxInfo(hwnd);
  if (!(w = Get(hwnd))) return;
  const RECT orig = ScreenWindowRect(hwnd);
  // The cursor of a child window's drag stays within the parent's client area.
  const RECT limit = IsTopLevel(w) ? ScreenClientRect(DesktopHwnd()) : ScreenClientRect(w->parent);

  // The capture also serves as the loop's running condition: anything that takes it away, such as
  // the default handling of WM_CANCELMODE, ends the drag.
  SetCapture(hwnd);
  Send(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  auto apply = [&](const RECT& screen) {
    Window* cw = Get(hwnd);
    if (!cw) return;
    // Window rectangles are stored relative to the parent's client area. A screen left of 150 with
    // the parent's origin at 100 is compared and applied as 50.
    const POINT o = ClientOrigin(cw->parent);
    const RECT r = RectOffset(screen, -o.x, -o.y);
    if (r.left == cw->rect.left && r.top == cw->rect.top && r.right == cw->rect.right && r.bottom == cw->rect.bottom) {
      return;
    }
    SetWindowPosInternal(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0u));
  };
  while (Get(hwnd) && GetCapture() == hwnd) {
    MSG m;
    if (!GetMessageForModalLoop(&m)) {
      // The quit message was consumed here, so it is posted again for the outer message loop to
      // end as well.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    const bool ours = m.hwnd == hwnd;
    if (ours && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
      const POINT pt{std::clamp<LONG>(m.pt.x, limit.left, limit.right - 1),
                     std::clamp<LONG>(m.pt.y, limit.top, limit.bottom - 1)};
      // Offsets are measured from the start of the drag and applied to the original rectangle, not
      // to the last one. Clamping or a handler's adjustment in one step therefore does not add up
      // over the following ones.
      const int dx = pt.x - start.x;
      const int dy = pt.y - start.y;
      RECT r;
      if (moving) {
        r = RectOffset(orig, dx, dy);
        // The handler gets a pointer to r and may change it; apply uses whatever it leaves there.
        Send(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
      } else {
        r = SizeRect(orig, edge, dx, dy, mmi);
        Send(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
      }
      apply(r);
      // Checked after apply, so the position at which the button was released still counts.
      if (m.message == WM_LBUTTONUP) break;
      continue;
    }
    if (ours && (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN)) {
      if (m.wParam == VK_ESCAPE) {
        // Escape puts the original rectangle back, whereas Enter below keeps the last one applied.
        apply(orig);
        break;
      }
      if (m.wParam == VK_RETURN) break;
      continue;
    }
    // Other mouse messages are dropped during the drag. What remains, such as painting and timers,
    // is dispatched so the application keeps running.
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (Get(hwnd)) Send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace platform::wk

using platform::wk::Get;
using platform::wk::Window;
namespace wk = platform::wk;

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // This pointer is good only until a message is sent: a handler may destroy the window, so cases
  // that use w after a Send look it up again.
  Window* w = Get(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      if (cs && cs->lpszName) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // A nonzero wparam means lparam points to NCCALCSIZE_PARAMS, whose first rectangle is the
      // proposed window; otherwise it points to a plain RECT. Either way the rectangle is shrunk
      // in place to the client area.
      RECT* r = wparam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0] : reinterpret_cast<RECT*>(lparam);
      if (r && !(w->style & WS_MINIMIZE)) {
        const int t = wk::BorderThickness(w->style, w->ex_style);
        InflateRect(r, -t, -t);
        // A window thinner than its two borders gets an empty client area, not a negative one: 0
        // to 10 with t = 6 becomes 6 to 4, and right is then set to 6.
        if (r->right < r->left) r->right = r->left;
        if (r->bottom < r->top) r->bottom = r->top;
      }
      return 0;
    }
    case WM_NCHITTEST: {
      const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      // The whole of a minimized window counts as caption, so it can be dragged or restored by a
      // double click anywhere on it.
      if (w->style & WS_MINIMIZE) return HTCAPTION;
      const RECT cr = wk::ScreenClientRect(hwnd);
      if (PtInRect(&cr, pt)) return HTCLIENT;
      const RECT wr = wk::ScreenWindowRect(hwnd);
      if (PtInRect(&wr, pt)) return HTBORDER;
      return HTNOWHERE;
    }
    case WM_NCPAINT:
      wk::PaintBorder(hwnd);
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls->background;
      // Zero reports that the background was not erased.
      if (!brush) return 0;
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wparam), &r, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The pair draws nothing but validates the update region; without it WM_PAINT would keep
      // coming back.
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT:
      w->text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
      return TRUE;
    case WM_GETTEXT: {
      auto* buf = reinterpret_cast<char*>(lparam);
      if (!buf || wparam == 0) return 0;
      // The buffer size in wparam includes the terminator, hence the minus one.
      std::size_t n = std::min<std::size_t>(w->text.size(), static_cast<std::size_t>(wparam) - 1);
      // A bounded read never ends on the lead byte of a double-byte character.
      if (n < w->text.size()) {
        // Walks whole characters from the start, since a trail byte can look like a lead byte. For
        // a one-byte character followed by a two-byte one and wparam = 3, n starts at 2; the
        // second character would reach 3, so n drops to 1.
        std::size_t i = 0;
        while (i < n) {
          const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(w->text[i])) ? 2 : 1;
          if (i + step > n) break;
          i += step;
        }
        n = i;
      }
      std::memcpy(buf, w->text.data(), n);
      buf[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_WINDOWPOSCHANGED: {
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(lparam);
      if (!wp) return 0;
      // WM_MOVE and WM_SIZE originate here, so a window that handles WM_WINDOWPOSCHANGED without
      // passing it on gets neither from this path.
      if (!(wp->flags & wk::kSwpNoClientMove)) {
        wk::Send(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
      }
      if (!(wp->flags & wk::kSwpNoClientSize) && (w = Get(hwnd))) {
        const WPARAM type = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                            : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                       : SIZE_RESTORED;
        wk::Send(hwnd, WM_SIZE, type,
                 MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                            static_cast<WORD>(w->client.bottom - w->client.top)));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      if ((w->style & WS_CHILD) && !wk::IsRoot(w->parent)) {
        // Parents are asked first, and a nonzero answer from one overrides the default of
        // activating.
        const LRESULT r = wk::Send(w->parent, WM_MOUSEACTIVATE, wparam, lparam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR: {
      if ((w->style & WS_CHILD) && !wk::IsRoot(w->parent)) {
        if (wk::Send(w->parent, WM_SETCURSOR, wparam, lparam)) return TRUE;
        if (!(w = Get(hwnd))) return FALSE;
      }
      // Hit codes can be negative, so the low word is sign-extended before it is compared.
      const LRESULT hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lparam)));
      if (hit == HTCLIENT) {
        // Only the window under the cursor sets its class cursor; a parent
        // asked on a child's behalf lets the child decide.
        if (reinterpret_cast<HWND>(wparam) != hwnd) return FALSE;
        if (w->cls->cursor) SetCursor(w->cls->cursor);
        return TRUE;
      }
      if (reinterpret_cast<HWND>(wparam) != hwnd) return FALSE;
      SetCursor(wk::CursorForHit(hit));
      return TRUE;
    }
    case WM_MOUSEWHEEL:
      // Each child passes the wheel on to its parent until a window handles it or the top level is
      // reached.
      if ((w->style & WS_CHILD) && !wk::IsRoot(w->parent)) return wk::Send(w->parent, msg, wparam, lparam);
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_NCLBUTTONDOWN: {
      const POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      const LPARAM at = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
      if (static_cast<LRESULT>(wparam) == HTCAPTION) {
        wk::Send(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, at);
      } else if (static_cast<LRESULT>(wparam) >= HTLEFT && static_cast<LRESULT>(wparam) <= HTBOTTOMRIGHT) {
        // The HT and WMSZ edge codes run in the same order, so a shift converts them: HTLEFT, 10,
        // becomes WMSZ_LEFT, 1, and HTBOTTOMRIGHT, 17, becomes WMSZ_BOTTOMRIGHT, 8. MoveSizeLoop
        // reads the edge back from the low four bits.
        wk::Send(hwnd, WM_SYSCOMMAND, SC_SIZE + (wparam - HTLEFT + WMSZ_LEFT), at);
      }
      return 0;
    }
    case WM_NCLBUTTONDBLCLK:
      if (static_cast<LRESULT>(wparam) == HTCAPTION) {
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
          wk::Send(hwnd, WM_SYSCOMMAND, SC_RESTORE, lparam);
        } else if (w->style & WS_MAXIMIZEBOX) {
          wk::Send(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, lparam);
        }
      }
      return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_CHAR:
      return wk::ImeDefWindowProc(hwnd, msg, wparam, lparam);
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window.
      if (wparam == VK_F4 && (lparam & (1 << 29))) {
        // Sent as a system command instead of WM_CLOSE, so the CS_NOCLOSE check below applies and
        // the window can intercept it.
        if (HWND top = wk::RootOf(hwnd)) wk::Send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits carry extra data, such as the edge or HTCAPTION, and are masked off to
      // find the command.
      switch (wparam & 0xFFF0) {
        case SC_MINIMIZE:
          ShowWindow(hwnd, SW_MINIMIZE);
          return 0;
        case SC_MAXIMIZE:
          ShowWindow(hwnd, SW_MAXIMIZE);
          return 0;
        case SC_RESTORE:
          ShowWindow(hwnd, SW_RESTORE);
          return 0;
        case SC_CLOSE:
          if (!(w->cls->style & CS_NOCLOSE)) wk::Send(hwnd, WM_CLOSE, 0, 0);
          return 0;
        case SC_MOVE:
        case SC_SIZE:
          wk::MoveSizeLoop(hwnd, wparam, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
          return 0;
        default:
          return 0;
      }
    default:
      return 0;
  }
}
