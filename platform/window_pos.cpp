// Position, size, z-order, showing, minimising and maximising windows.
#include <algorithm>

#include "platform/desktop.h"
#include "platform/window_internal.h"

namespace platform::wk {
namespace {

// Moves, sizes, restacks, shows and hides windows, and switches them between normal, minimised and
// maximised. ShowWindow sends WM_SHOWWINDOW, lets MinMaximize flip the style bits and work out the
// target rectangle, then passes that rectangle to SetWindowPosInternal, which applies geometry,
// z-order, visibility, repainting and activation. MoveWindow, BringWindowToTop, CloseWindow and
// SetWindowPlacement go through these two. Send runs window procedures, which may destroy the
// window, so the Window pointer has to be fetched again with Get after a message.
constexpr int kIconWidth = 160;
constexpr int kIconHeight = 24;

// A client rectangle is stored in the coordinates of the window's own parent, so it is moved to
// origin 0,0 here to become the space that w's rectangles use. The parent is used unchecked: w
// must have a live one.
RECT ParentClientArea(const Window* w) {
  Window* p = Get(w->parent);
  return RECT{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The place of a minimised window. Top-level windows go off the desktop,
// as on Windows; child windows take the first free slot of a row of icon
// places along the bottom of the parent's client area, left to right,
// rows growing upwards.
RECT IconicRect(Window* w) {
  if (IsTopLevel(w)) return RECT{-32000, -32000, -32000 + kIconWidth, -32000 + kIconHeight};
  const RECT area = ParentClientArea(w);
  // At least one column, or a parent narrower than an icon place would make the divisions below
  // divide by zero. A width of 500 gives 3 columns.
  const int cols = std::max<int>(1, (area.right - area.left) / kIconWidth);
  Window* p = Get(w->parent);
  for (int i = 0;; ++i) {
    // With 3 columns and a client height of 300, slot 0 is at (0, 276) and slot 4 at (160, 252).
    // The search ends because each sibling can occupy at most one slot.
    const int x = (i % cols) * kIconWidth;
    const int y = area.bottom - (i / cols + 1) * kIconHeight;
    bool taken = false;
    for (HWND s : p->children) {
      Window* sw = Get(s);
      // Hidden siblings still hold their slot if they are minimised. The window itself is skipped
      // because its style already has WS_MINIMIZE by now.
      if (!sw || sw == w || !(sw->style & WS_MINIMIZE)) continue;
      if (sw->rect.left == x && sw->rect.top == y) {
        taken = true;
        break;
      }
    }
    if (!taken) return RECT{x, y, x + kIconWidth, y + kIconHeight};
  }
}

// The saved normal rectangle is meaningful only while minimised or maximised; otherwise the live
// rectangle is the normal one.
RECT CurrentNormal(const Window* w) { return (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normal : w->rect; }

// Changes the minimised/maximised state and returns the new window
// rectangle (parent client coordinates).
bool MinMaximize(HWND hwnd, int cmd, RECT* out) {
  // False means that the style is unchanged and out was not written. On true the style bits are
  // already switched, but w->rect is not: the caller must still apply *out.
  Window* w = Get(hwnd);
  switch (cmd) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      if (w->style & WS_MINIMIZE) return false;
      // A maximised window keeps the normal rectangle saved when it was maximised. Storing w->rect
      // here would replace it with the maximised size and lose the place to restore to.
      if (w->style & WS_MAXIMIZE) {
        w->restore_maximized = true;
      } else {
        w->normal = w->rect;
        w->restore_maximized = false;
      }
      w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      *out = IconicRect(w);
      return true;
    case SW_MAXIMIZE: {
      if (w->style & WS_MAXIMIZE) return false;
      const MINMAXINFO mmi = GetMinMaxInfo(hwnd);
      // WM_GETMINMAXINFO has just run the window procedure, which may have destroyed the window.
      if (!(w = Get(hwnd))) return false;
      // Coming from minimised, w->rect is only the icon place (left -32000 for a top-level
      // window), so the normal rectangle saved earlier must stay.
      if (!(w->style & WS_MINIMIZE)) w->normal = w->rect;
      w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
      *out = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                  mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
      return true;
    }
    case SW_RESTORE:
      if (w->style & WS_MINIMIZE) {
        // The window procedure can veto the restore by answering zero; the window then stays
        // minimised.
        if (!Send(hwnd, WM_QUERYOPEN, 0, 0)) return false;
        if (!(w = Get(hwnd))) return false;
        // A window minimised from maximised goes back to maximised first, with its normal
        // rectangle untouched; a second SW_RESTORE then takes the WS_MAXIMIZE branch below and
        // returns to it.
        if (w->restore_maximized) {
          const MINMAXINFO mmi = GetMinMaxInfo(hwnd);
          if (!(w = Get(hwnd))) return false;
          w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
          *out = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                      mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
          return true;
        }
        w->style &= ~WS_MINIMIZE;
        *out = w->normal;
        return true;
      }
      if (w->style & WS_MAXIMIZE) {
        w->style &= ~WS_MAXIMIZE;
        w->restore_maximized = false;
        *out = w->normal;
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Puts w directly behind after in the topmost-first list. Removing it first avoids a duplicate
// entry: in A, B, C, moving A after B gives B, A, C. HWND_TOPMOST and HWND_NOTOPMOST act like
// HWND_TOP, as no separate topmost band is kept.
void ReorderZ(Window* w, HWND after) {
  Window* p = Get(w->parent);
  auto& v = p->children;
  v.erase(std::remove(v.begin(), v.end(), w->hwnd), v.end());
  if (after == HWND_BOTTOM) {
    v.push_back(w->hwnd);
    return;
  }
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    v.insert(v.begin(), w->hwnd);
    return;
  }
  auto it = std::find(v.begin(), v.end(), after);
  // A handle that is not a sibling puts the window on top.
  if (it == v.end()) {
    v.insert(v.begin(), w->hwnd);
  } else {
    v.insert(it + 1, w->hwnd);
  }
}

// The siblings that w may be covering. Must be called before ReorderZ, since it reads the current
// order.
std::vector<HWND> SiblingsBelow(const Window* w) {
  std::vector<HWND> out;
  Window* p = Get(w->parent);
  bool after = false;
  for (HWND s : p->children) {
    if (after) out.push_back(s);
    if (s == w->hwnd) after = true;
  }
  return out;
}

}  // namespace

MINMAXINFO GetMinMaxInfo(HWND hwnd) {
  Window* w = Get(hwnd);
  MINMAXINFO mmi{};
  if (!w) return mmi;
  const RECT area = ParentClientArea(w);
  const int t = BorderThickness(w->style, w->ex_style);
  // Defaults for maximising push the border outside the parent's client area: with a border of 4
  // and an area of 800 by 600, the position is (-4, -4) and the size 808 by 608. The window
  // procedure may then overwrite any of these fields.
  mmi.ptMaxPosition = POINT{-t, -t};
  mmi.ptMaxSize = POINT{area.right + 2 * t, area.bottom + 2 * t};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

bool SetWindowPosInternal(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Get(hwnd);
  if (!w || IsRoot(hwnd)) return false;
  // ReorderZ takes the window out of the list before it looks for after, so without this the
  // window would not find itself and would jump to the top.
  if (after == hwnd) flags |= SWP_NOZORDER;
  // Showing a visible window or hiding a hidden one is no change, so the flag is dropped before
  // handlers see it.
  if ((flags & SWP_SHOWWINDOW) && (w->style & WS_VISIBLE)) flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !(w->style & WS_VISIBLE)) flags &= ~SWP_HIDEWINDOW;

  WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags};
  // The caller's ignored values are replaced by the current ones, so that the WM_WINDOWPOSCHANGING
  // handler sees real geometry.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Get(hwnd))) return false;
  }
  // The handler may have edited wp, so flags, position, size and z-order are taken from it from
  // here on.
  flags = wp.flags;

  // Snapshots for the repaint and the change flags below, taken after the handler ran, since it
  // may have moved the window, and before the z-order changes.
  const RECT old_rect = w->rect;
  const RECT old_client = w->client;
  const bool was_visible = IsVisibleChain(hwnd);
  const std::vector<HWND> below = SiblingsBelow(w);

  RECT nr = old_rect;
  // Moving keeps the size; sizing then keeps the new top-left corner and turns negative sizes into
  // 0.
  if (!(flags & SWP_NOMOVE)) OffsetRect(&nr, wp.x - nr.left, wp.y - nr.top);
  if (!(flags & SWP_NOSIZE)) {
    nr.right = nr.left + std::max(wp.cx, 0);
    nr.bottom = nr.top + std::max(wp.cy, 0);
  }

  bool z_changed = false;
  if (!(flags & SWP_NOZORDER)) {
    // A copy of the order, because a request that leaves the window where it was in the list must
    // not cause a repaint.
    const std::vector<HWND> before = Get(w->parent)->children;
    ReorderZ(w, wp.hwndInsertAfter);
    z_changed = before != Get(w->parent)->children;
  }

  const bool sized = (nr.right - nr.left) != (old_rect.right - old_rect.left) ||
                     (nr.bottom - nr.top) != (old_rect.bottom - old_rect.top);
  const bool moved = nr.left != old_rect.left || nr.top != old_rect.top;
  w->rect = nr;
  // A minimised window gets an empty client area at its top-left corner and is not asked through
  // WM_NCCALCSIZE.
  if (w->style & WS_MINIMIZE) {
    w->client = RECT{nr.left, nr.top, nr.left, nr.top};
  } else if (sized || (flags & SWP_FRAMECHANGED)) {
    RECT rc = nr;
    // Goes in as the window rectangle and comes back as the client rectangle.
    Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    if (!(w = Get(hwnd))) return false;
    w->client = rc;
  } else {
    // A plain move shifts the client area by the same distance as the window.
    w->client = RectOffset(old_client, nr.left - old_rect.left, nr.top - old_rect.top);
  }

  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  // Looks at the ancestors too: a window with WS_VISIBLE inside a hidden parent has nothing to
  // repaint.
  const bool now_visible = IsVisibleChain(hwnd);

  if (!(flags & SWP_NOREDRAW)) {
    const bool changed = moved || sized || (flags & SWP_FRAMECHANGED) || z_changed;
    // The old place is invalidated in the parent and in the siblings that were below; the window's
    // own new place is handled by the Redraw that follows.
    if (was_visible && (!now_visible || moved || sized || z_changed)) ExposeArea(w->parent, old_rect, below);
    if (now_visible && (!was_visible || changed)) {
      Redraw(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  }

  if (!(w = Get(hwnd))) return false;
  UINT done = flags;
  if (SameRect(w->client, old_client)) done |= kSwpNoClientMove | kSwpNoClientSize;
  // These flags tell the WM_WINDOWPOSCHANGED handler what stayed the same. A client area moved by
  // (10, 0) at equal size gets kSwpNoClientSize only.
  if (w->client.left - old_client.left == 0 && w->client.top - old_client.top == 0) done |= kSwpNoClientMove;
  if (w->client.right - w->client.left == old_client.right - old_client.left &&
      w->client.bottom - w->client.top == old_client.bottom - old_client.top) {
    done |= kSwpNoClientSize;
  }
  // A frame change is reported as a possible size change even if the client size came out equal.
  if (flags & SWP_FRAMECHANGED) done &= ~kSwpNoClientSize;
  WINDOWPOS fin{hwnd, wp.hwndInsertAfter, w->rect.left, w->rect.top, w->rect.right - w->rect.left,
                w->rect.bottom - w->rect.top, done};
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&fin));
  // Still true: the new position had been applied before the handler destroyed the window.
  if (!(w = Get(hwnd))) return true;

  // A hidden window must not keep the focus or the activation, so both are handed on.
  if (flags & SWP_HIDEWINDOW) {
    ReleaseFocusFrom(hwnd);
    if (ActiveHwnd() == hwnd) ActivateOther(hwnd);
  } else if (!(flags & SWP_NOACTIVATE) && IsTopLevel(w) && now_visible && !(w->ex_style & WS_EX_NOACTIVATE)) {
    ActivateWindow(hwnd, WA_ACTIVE);
  }
  return true;
}

}  // namespace platform::wk

using platform::wk::Get;
using platform::wk::Window;
namespace wk = platform::wk;

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  return wk::SetWindowPosInternal(hwnd, insert_after, x, y, cx, cy, flags) ? TRUE : FALSE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// SWP_NOACTIVATE is left out, so a visible top-level window is activated as well as raised.
BOOL WINAPI BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// The result is whether the window was visible before, not whether the call succeeded.
BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
  Window* w = Get(hwnd);
  if (!w || wk::IsRoot(hwnd)) return FALSE;
  const bool was_visible = (w->style & WS_VISIBLE) != 0;
  const bool child = (w->style & WS_CHILD) != 0;
  UINT swp = SWP_NOZORDER | SWP_NOACTIVATE;
  bool show = true;
  bool activate = false;
  RECT nr{};
  bool state_changed = false;

  switch (cmd) {
    case SW_HIDE:
      if (!was_visible) return FALSE;
      show = false;
      break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
    case SW_SHOWMINIMIZED:
      activate = cmd == SW_SHOWMINIMIZED;
      // WM_SHOWWINDOW is sent only when the window goes from hidden to shown, and before its state
      // changes.
      if (!was_visible) wk::Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!Get(hwnd)) return FALSE;
      state_changed = wk::MinMaximize(hwnd, cmd, &nr);
      break;
    case SW_SHOWMAXIMIZED:
      activate = true;
      if (!was_visible) wk::Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!Get(hwnd)) return FALSE;
      state_changed = wk::MinMaximize(hwnd, SW_MAXIMIZE, &nr);
      break;
    case SW_SHOWNA:
    case SW_SHOW:
      activate = cmd == SW_SHOW;
      // A visible top-level window still goes on for SW_SHOW, because it has to be raised and
      // activated.
      if (was_visible && (!activate || child)) return TRUE;
      if (!was_visible) wk::Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      activate = cmd != SW_SHOWNOACTIVATE;
      if (!was_visible) wk::Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!Get(hwnd)) return FALSE;
      state_changed = wk::MinMaximize(hwnd, SW_RESTORE, &nr);
      break;
    default:
      return FALSE;
  }
  if (!(w = Get(hwnd))) return FALSE;

  if (!show) {
    wk::Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (!Get(hwnd)) return TRUE;
    wk::SetWindowPosInternal(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | swp);
    return TRUE;
  }

  swp |= SWP_SHOWWINDOW;
  // Clearing SWP_NOZORDER makes the HWND_TOP passed below take effect. Child windows keep both
  // flags, so showing one neither raises nor activates it.
  if (activate && !child) swp &= ~(SWP_NOACTIVATE | SWP_NOZORDER);
  if (state_changed) {
    // Makes a restored or maximised window recompute its client area even if its outer size is
    // unchanged.
    swp |= SWP_FRAMECHANGED;
    wk::SetWindowPosInternal(hwnd, HWND_TOP, nr.left, nr.top, nr.right - nr.left, nr.bottom - nr.top, swp);
  } else {
    wk::SetWindowPosInternal(hwnd, HWND_TOP, 0, 0, 0, 0, swp | SWP_NOMOVE | SWP_NOSIZE);
  }
  // Minimising the active top-level window hands the activation on.
  if ((w = Get(hwnd)) && (w->style & WS_MINIMIZE) && !child && wk::ActiveHwnd() == hwnd &&
      cmd != SW_SHOWMINIMIZED) {
    wk::ActivateOther(hwnd);
  }
  return was_visible ? TRUE : FALSE;
}

BOOL WINAPI CloseWindow(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  ShowWindow(hwnd, SW_MINIMIZE);
  return TRUE;
}

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* out) {
  Window* w = Get(hwnd);
  if (!w || !out) return FALSE;
  out->length = sizeof(WINDOWPLACEMENT);
  // The flag is reported only while minimised, the one state in which the next restore reads it.
  out->flags = w->restore_maximized && (w->style & WS_MINIMIZE) ? WPF_RESTORETOMAXIMIZED : 0;
  out->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                 : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                            : SW_SHOWNORMAL;
  out->ptMinPosition = (w->style & WS_MINIMIZE) ? POINT{w->rect.left, w->rect.top} : POINT{-1, -1};
  out->ptMaxPosition = (w->style & WS_MAXIMIZE) ? POINT{w->rect.left, w->rect.top} : POINT{-1, -1};
  out->rcNormalPosition = wk::CurrentNormal(w);
  return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
  Window* w = Get(hwnd);
  if (!w || !wp) return FALSE;
  const RECT& r = wp->rcNormalPosition;
  // The visible rectangle is left alone here; the new normal rectangle takes effect when the
  // window is restored.
  if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
    w->normal = r;
  } else {
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!(w = Get(hwnd))) return FALSE;
  w->restore_maximized = (wp->flags & WPF_RESTORETOMAXIMIZED) != 0;
  // Comes last because a restore reads the normal rectangle and restore_maximized set above.
  ShowWindow(hwnd, static_cast<int>(wp->showCmd));
  return TRUE;
}

int WINAPI GetSystemMetrics(int index) {
  const int w = platform::Desktop_Width();
  const int h = platform::Desktop_Height();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXIMIZED:
      return w;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED:
      return h;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 16;
    case SM_CYCAPTION:
      return 19;
    case SM_CYMENU:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case 71:  // SM_CXMENUCHECK
    case 72:  // SM_CYMENUCHECK
      return 13;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 27;
    // The default largest tracking size in GetMinMaxInfo: 812 on a desktop 800 wide.
    case SM_CXMAXTRACK:
      return w + 12;
    case SM_CYMAXTRACK:
      return h + 12;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXMINSPACING:
    case SM_CXMINIMIZED:
      // The same constants that IconicRect uses, so the reported spacing matches where minimised
      // children are placed.
      return wk::kIconWidth;
    case SM_CYMINSPACING:
    case SM_CYMINIMIZED:
      return wk::kIconHeight;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_DBCSENABLED:
    case SM_CMONITORS:
      return 1;
    case SM_CMOUSEBUTTONS:
      return 3;
    case SM_SWAPBUTTON:
      return 0;
    // Unknown indexes give 0, the same value as a metric that really is 0.
    default:
      return 0;
  }
}
