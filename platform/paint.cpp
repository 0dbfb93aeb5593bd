// Paint bookkeeping: update regions, invalidation and validation, the
// generation of WM_PAINT, BeginPaint/EndPaint with WM_NCPAINT and
// WM_ERASEBKGND, window device contexts and visible regions.
#include <algorithm>

#include "platform/desktop.h"
#include "platform/gdi_seam.h"
#include "platform/window_internal.h"

namespace platform::wk {

// ---- Rectangles and regions

bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that only touch count as empty: {0,0,10,10} and {10,0,20,10} give left = right = 10,
// which is turned into the all-zero rectangle.
RECT RectIntersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return RectEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

RECT RectOffset(RECT r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return r;
}

namespace {

// a minus b as up to four disjoint rectangles.
void SubtractInto(const RECT& a, const RECT& b, std::vector<RECT>* out) {
  const RECT i = RectIntersect(a, b);
  if (RectEmpty(i)) {
    out->push_back(a);
    return;
  }
  // The bands above and below take a's full width, the side pieces only the overlap's height, so
  // no two pieces overlap. {0,0,10,10} minus {2,3,5,7} gives {0,0,10,3}, {0,7,10,10}, {0,3,2,7}
  // and {5,3,10,7}.
  if (a.top < i.top) out->push_back(RECT{a.left, a.top, a.right, i.top});
  if (i.bottom < a.bottom) out->push_back(RECT{a.left, i.bottom, a.right, a.bottom});
  if (a.left < i.left) out->push_back(RECT{a.left, i.top, i.left, i.bottom});
  if (i.right < a.right) out->push_back(RECT{i.right, i.top, a.right, i.bottom});
}

}  // namespace

// Keeps the rectangles disjoint: r is cut by each one already held and only the remains are
// appended. With {0,0,10,10} held, adding {5,0,15,10} stores just {10,0,15,10}; a rectangle
// already covered adds nothing.
void Region::Add(const RECT& r) {
  if (RectEmpty(r)) return;
  std::vector<RECT> pieces{r};
  for (const RECT& e : rects) {
    std::vector<RECT> next;
    for (const RECT& p : pieces) SubtractInto(p, e, &next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  rects.insert(rects.end(), pieces.begin(), pieces.end());
}

void Region::Subtract(const RECT& r) {
  if (RectEmpty(r)) return;
  std::vector<RECT> next;
  for (const RECT& e : rects) SubtractInto(e, r, &next);
  rects.swap(next);
}

void Region::IntersectWith(const RECT& r) {
  std::vector<RECT> next;
  for (const RECT& e : rects) {
    const RECT i = RectIntersect(e, r);
    if (!RectEmpty(i)) next.push_back(i);
  }
  rects.swap(next);
}

// Pairwise overlaps stay disjoint as long as both regions were, so no merging is needed.
void Region::IntersectWith(const Region& other) {
  std::vector<RECT> next;
  for (const RECT& e : rects) {
    for (const RECT& f : other.rects) {
      const RECT i = RectIntersect(e, f);
      if (!RectEmpty(i)) next.push_back(i);
    }
  }
  rects.swap(next);
}

void Region::Offset(int dx, int dy) {
  for (RECT& e : rects) e = RectOffset(e, dx, dy);
}

// May cover ground outside the region, since it encloses all pieces.
RECT Region::Bounds() const {
  if (rects.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects.front();
  for (const RECT& e : rects) {
    b.left = std::min(b.left, e.left);
    b.top = std::min(b.top, e.top);
    b.right = std::max(b.right, e.right);
    b.bottom = std::max(b.bottom, e.bottom);
  }
  return b;
}

// ---- Invalidation

namespace {

// False once a full search found no window to paint and nothing was
// invalidated since: the busy main loop's empty looks stay cheap.
bool g_paint_maybe = true;

RECT ClientArea(const Window* w) { return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}; }

// rect is in the window's client coordinates and may reach into its
// non-client part (a parent's invalidation passed down to a child).
void RedrawOne(HWND hwnd, const RECT* rect, UINT flags) {
  Window* w = Get(hwnd);
  if (!w) return;
  const RECT area = ClientArea(w);
  const RECT r = rect ? RectIntersect(*rect, area) : area;
  // The frame is concerned when the whole window is, or the rectangle
  // reaches outside the client area.
  const bool frame_hit = !rect || rect->left < area.left || rect->top < area.top || rect->right > area.right ||
                         rect->bottom > area.bottom;

  if (flags & RDW_INVALIDATE) {
    // Hidden windows collect no update area; leaving here also skips their children.
    if (!IsVisibleChain(hwnd) && !IsRoot(hwnd)) return;
    // Must go with every new reason to paint, else PaintFindWindow(nullptr) goes on answering from
    // its last empty search.
    g_paint_maybe = true;
    w->update.Add(r);
    // The flag covers the whole update area: a later invalidation without RDW_ERASE does not take
    // it back.
    if ((flags & RDW_ERASE) && !RectEmpty(r)) w->erase = true;
    if ((flags & RDW_FRAME) && frame_hit) w->nc_paint = true;
  } else if (flags & RDW_VALIDATE) {
    if (rect) {
      w->update.Subtract(r);
    } else {
      w->update.Clear();
    }
    // Once no area is left there is nothing to erase, whether RDW_NOERASE was given or not.
    if ((flags & RDW_NOERASE) || w->update.Empty()) w->erase = false;
    if ((flags & RDW_NOFRAME) && frame_hit) w->nc_paint = false;
    if (flags & RDW_NOINTERNALPAINT) w->internal_paint = false;
  }
  // A WM_PAINT without an invalid area.
  if ((flags & RDW_INTERNALPAINT) && (IsVisibleChain(hwnd) || IsRoot(hwnd))) {
    w->internal_paint = true;
    g_paint_maybe = true;
  }

  // RDW_ALLCHILDREN wins over RDW_NOCHILDREN; with neither, WS_CLIPCHILDREN decides. Redraw
  // repeats this test for its immediate updates, so the two must change together.
  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  const std::vector<HWND> kids = w->children;
  const RECT pr = rect ? *rect : area;
  for (HWND c : kids) {
    Window* cw = Get(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    const RECT hit = RectIntersect(RectIntersect(pr, area), cw->rect);
    if (RectEmpty(hit)) continue;
    // This function only marks; Redraw acts on the immediate flags once the whole tree is marked.
    const UINT child_flags = flags & ~(RDW_UPDATENOW | RDW_ERASENOW);
    if (hit.left == cw->rect.left && hit.top == cw->rect.top && hit.right == cw->rect.right &&
        hit.bottom == cw->rect.bottom) {
      RedrawOne(c, nullptr, child_flags);  // the whole child, frame included
      continue;
    }
    // The child's rect and client are both in the parent's client coordinates. For a child with
    // client {12,30,108,58}, a hit of {10,10,50,40} becomes {-2,-20,38,10}: the negative edges
    // report the frame as hit, and {0,0,38,10} is the client part.
    const RECT in_child = RectOffset(hit, -cw->client.left, -cw->client.top);
    RedrawOne(c, &in_child, child_flags);
  }
}

// Whatever the handler left invalid is cleared afterwards, so a window procedure that never calls
// BeginPaint does not stay due for painting.
void SendPaint(HWND hwnd) {
  Send(hwnd, WM_PAINT, 0, 0);
  ValidateAfterPaint(hwnd);
}

// Works from parent to children. With erase_only it sends just WM_NCPAINT and WM_ERASEBKGND and
// keeps the update area, so WM_PAINT is still to come. Each message can destroy windows, hence the
// repeated Get.
void UpdateNow(HWND hwnd, bool children, bool erase_only) {
  Window* w = Get(hwnd);
  if (!w || !IsVisibleChain(hwnd)) return;
  if (NeedsPaint(w) && !IsRoot(hwnd)) {
    if (erase_only) {
      if (w->nc_paint) {
        w->nc_paint = false;
        Send(hwnd, WM_NCPAINT, 1, 0);
      }
      if ((w = Get(hwnd)) && w->erase) {
        w->erase = false;
        // The visible region is in screen coordinates and the update area in client ones, so the
        // latter is moved by the client origin before the two are intersected.
        Region clip;
        for (const RECT& r : Wnd_VisibleRegion(hwnd, true)) clip.Add(r);
        Region upd = w->update;
        const POINT o = ClientOrigin(hwnd);
        upd.Offset(o.x, o.y);
        clip.IntersectWith(upd);
        HDC dc = Gdi_OpenWindowDc(hwnd, true, clip.rects);
        Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        Gdi_CloseWindowDc(dc);
      }
    } else {
      SendPaint(hwnd);
    }
  }
  if (!children || !(w = Get(hwnd))) return;
  // A copy, because the messages sent to one child may change the parent's list.
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) UpdateNow(c, true, erase_only);
}

// The desktop paints itself inside the layer; no application sees its
// messages in the queue.
bool PaintTree(HWND hwnd, HWND* found) {
  // Depth first, a parent before its children; a hidden window rules out everything below it.
  Window* w = Get(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return false;
  if (NeedsPaint(w)) {
    if (hwnd == DesktopHwnd()) {
      SendPaint(hwnd);
    } else {
      *found = hwnd;
      return true;
    }
  }
  // Only the desktop's own paint above sends anything, so the children
  // can be walked in place.
  for (std::size_t i = 0; i < w->children.size(); ++i) {
    if (PaintTree(w->children[i], found)) return true;
    if (!(w = Get(hwnd))) return false;
  }
  return false;
}

}  // namespace

// The erase flag is no reason of its own: RedrawOne sets it only together with a non-empty update
// area.
bool NeedsPaint(const Window* w) { return !w->update.Empty() || w->nc_paint || w->internal_paint; }

HWND PaintFindWindow(HWND filter) {
  HWND found = nullptr;
  // As in the Win32 message filter, -1 stands for messages without a window, so it finds no paint.
  if (filter && filter != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
    if (!IsVisibleChain(filter)) return nullptr;
    PaintTree(filter, &found);
  } else if (!filter) {
    if (!g_paint_maybe) return nullptr;
    PaintTree(DesktopHwnd(), &found);
    // Only the search from the desktop may clear this; a filtered one says nothing about the other
    // windows.
    if (!found) g_paint_maybe = false;
  }
  return found;
}

void ValidateAfterPaint(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || !NeedsPaint(w)) return;
  w->update.Clear();
  w->erase = false;
  w->nc_paint = false;
  w->internal_paint = false;
}

// Marks the whole tree first and sends messages after, so window procedures run against finished
// update areas. RDW_UPDATENOW takes precedence over RDW_ERASENOW.
void Redraw(HWND hwnd, const RECT* rect_client, UINT flags) {
  if (!Get(hwnd)) return;
  RedrawOne(hwnd, rect_client, flags);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    Window* w = Get(hwnd);
    const bool children =
        w && ((flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN)));
    UpdateNow(hwnd, children, !(flags & RDW_UPDATENOW));
  }
}

// rect is in the parent's client coordinates. The parent is marked without its children, as the
// given siblings follow one by one, each with its frame and all its descendants.
void ExposeArea(HWND parent, const RECT& rect, const std::vector<HWND>& siblings) {
  Window* p = Get(parent);
  if (!p || !IsVisibleChain(parent)) return;
  RedrawOne(parent, &rect, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
  for (HWND s : siblings) {
    Window* sw = Get(s);
    if (!sw || !(sw->style & WS_VISIBLE)) continue;
    const RECT hit = RectIntersect(rect, sw->rect);
    if (RectEmpty(hit)) continue;
    const RECT in_s = RectOffset(hit, -sw->client.left, -sw->client.top);
    RedrawOne(s, &in_s, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

}  // namespace platform::wk

// ---------------------------------------------------------------------------
// Visible regions (the GDI seam)

namespace platform {

// The result is in screen coordinates. The walk up to the root cuts by each ancestor's client area
// and by what lies above that ancestor, so a window covering a parent covers its children too.
std::vector<RECT> Wnd_VisibleRegion(HWND hwnd, bool client_area) {
  wk::Window* w = wk::Get(hwnd);
  if (!w || !wk::IsVisibleChain(hwnd)) return {};
  wk::Region vis;
  vis.Add(client_area ? wk::ScreenClientRect(hwnd) : wk::ScreenWindowRect(hwnd));
  vis.IntersectWith(wk::ScreenClientRect(wk::DesktopHwnd()));
  HWND cur = hwnd;
  while (!wk::IsRoot(cur)) {
    wk::Window* cw = wk::Get(cur);
    const HWND parent = cw->parent;
    if (!wk::IsRoot(parent)) vis.IntersectWith(wk::ScreenClientRect(parent));
    // Top-level windows are always cut by those above them, child windows only with
    // WS_CLIPSIBLINGS.
    if (wk::IsRoot(parent) || (cw->style & WS_CLIPSIBLINGS)) {
      for (HWND s : wk::Get(parent)->children) {
        // The list runs from front to back: of A, B, C, only A is taken from B's region.
        if (s == cur) break;
        wk::Window* sw = wk::Get(s);
        if (sw && (sw->style & WS_VISIBLE)) vis.Subtract(wk::ScreenWindowRect(s));
      }
    }
    cur = parent;
  }
  if (w->style & WS_CLIPCHILDREN) {
    for (HWND c : w->children) {
      wk::Window* cw = wk::Get(c);
      if (cw && (cw->style & WS_VISIBLE)) vis.Subtract(wk::ScreenWindowRect(c));
    }
  }
  return vis.rects;
}

}  // namespace platform

namespace wk = platform::wk;

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    wk::Redraw(wk::DesktopHwnd(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
  }
  if (!wk::Get(hwnd)) return FALSE;
  wk::Redraw(hwnd, rect, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
  return TRUE;
}

// With a null rect the whole update area goes and the pending erase with it; a pending frame or
// internal paint stays.
BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
  if (!wk::Get(hwnd)) return FALSE;
  wk::Redraw(hwnd, rect, RDW_VALIDATE | RDW_NOCHILDREN);
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, RECT* out, BOOL erase) {
  wk::Window* w = wk::Get(hwnd);
  if (!w) return FALSE;
  // Read before the erase below, whose messages may change the update area.
  const RECT b = w->update.Bounds();
  if (out) *out = b;
  // Sends the erase ahead of time without validating, so BeginPaint later finds the area but no
  // erase to do.
  if (erase && w->erase && !w->update.Empty()) wk::Redraw(hwnd, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
  return wk::RectEmpty(b) ? FALSE : TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
  if (!wk::Get(hwnd)) return FALSE;
  wk::Redraw(hwnd, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  if (region) return FALSE;
  if (!hwnd) hwnd = wk::DesktopHwnd();
  if (!wk::Get(hwnd)) return FALSE;
  wk::Redraw(hwnd, rect, flags);
  return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  wk::Window* w = wk::Get(hwnd);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  // The frame comes before the update area is copied, so anything WM_NCPAINT invalidates is still
  // part of this paint. If its handler destroys the window, ps stays zeroed and EndPaint returns
  // FALSE.
  if (w->nc_paint) {
    w->nc_paint = false;
    wk::Send(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = wk::Get(hwnd))) return nullptr;
  }
  wk::Region update = w->update;
  const bool erase = w->erase;
  w->update.Clear();
  w->erase = false;
  w->internal_paint = false;

  wk::Region clip;
  for (const RECT& r : platform::Wnd_VisibleRegion(hwnd, true)) clip.Add(r);
  wk::Region upd_screen = update;
  const POINT o = wk::ClientOrigin(hwnd);
  upd_screen.Offset(o.x, o.y);
  clip.IntersectWith(upd_screen);
  HDC dc = platform::Gdi_OpenWindowDc(hwnd, true, clip.rects);
  ps->hdc = dc;
  // Client coordinates, not reduced to what is visible. Updates {0,0,10,10} and {50,50,60,60} give
  // {0,0,60,60}, while the DC's clip keeps the separate pieces.
  ps->rcPaint = update.Bounds();
  if (erase) {
    // TRUE means the handler returned 0 and left the background to the caller.
    ps->fErase = wk::Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  return dc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return FALSE;
  platform::Gdi_CloseWindowDc(ps->hdc);
  return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
  if (!hwnd) {
    // The screen DC draws over everything.
    const HWND d = wk::DesktopHwnd();
    return platform::Gdi_OpenWindowDc(d, true, {wk::ScreenClientRect(d)});
  }
  if (!wk::Get(hwnd)) return nullptr;
  // Clipped to the visible region, not the update area, so drawing reaches parts that are already
  // valid.
  return platform::Gdi_OpenWindowDc(hwnd, true, platform::Wnd_VisibleRegion(hwnd, true));
}

HDC WINAPI GetWindowDC(HWND hwnd) {
  if (!hwnd) hwnd = wk::DesktopHwnd();
  if (!wk::Get(hwnd)) return nullptr;
  return platform::Gdi_OpenWindowDc(hwnd, false, platform::Wnd_VisibleRegion(hwnd, false));
}

int WINAPI ReleaseDC(HWND, HDC dc) {
  if (!dc) return 0;
  platform::Gdi_CloseWindowDc(dc);
  return 1;
}
