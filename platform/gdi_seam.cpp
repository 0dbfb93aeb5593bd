// Device contexts of windows (GetDC, GetWindowDC, BeginPaint go through
// here) and scrolling of window contents.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/desktop.h"
#include "platform/gdi_internal.h"
#include "platform/gdi_seam.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
      return false;
  }
  return true;
}

// CS_PARENTDC: a child's DC is clipped as its parent's, so it may draw on
// the parent. A paint DC stays within the child's update region.
// `whole`: the clip is the child's whole visible client area (not a paint).
// The style is ignored when the parent keeps a private or class DC. A parent
// that clips its children leaves them out of its own region: the child's
// own area is added back, so the child still sees what it draws.
std::vector<RECT> ClipFor(HWND hwnd, bool whole, const std::vector<RECT>& clip) {
  if (!whole || !(Wnd_ClassStyle(hwnd) & CS_PARENTDC)) return clip;
  if (!(static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)) & WS_CHILD)) return clip;
  HWND parent = GetParent(hwnd);
  if (!parent || (Wnd_ClassStyle(parent) & (CS_OWNDC | CS_CLASSDC))) return clip;
  std::vector<RECT> out = Wnd_VisibleRegion(parent, true);
  if (static_cast<DWORD>(GetWindowLongPtrA(parent, GWL_STYLE)) & WS_CLIPCHILDREN) {
    out.insert(out.end(), clip.begin(), clip.end());
  }
  return out;
}

// The kept DCs of CS_OWNDC windows.
std::vector<std::pair<HWND, HDC>>& OwnDcs() {
  static std::vector<std::pair<HWND, HDC>> dcs;
  return dcs;
}

// Frees the kept DCs of windows that are gone.
void SweepOwnDcs() {
  auto& dcs = OwnDcs();
  for (std::size_t i = 0; i < dcs.size();) {
    RECT w, c;
    if (Wnd_GetScreenRects(dcs[i].first, &w, &c)) {
      ++i;
      continue;
    }
    gdi::FreeDesktopDc(dcs[i].second);
    dcs.erase(dcs.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace

HDC Gdi_OpenWindowDc(HWND hwnd, bool client_area, const std::vector<RECT>& clip_screen) {
  POINT origin{0, 0};
  if (hwnd) {
    RECT window, client;
    if (!Wnd_GetScreenRects(hwnd, &window, &client)) return nullptr;
    origin = client_area ? POINT{client.left, client.top} : POINT{window.left, window.top};
  }
  const UINT style = hwnd && client_area ? Wnd_ClassStyle(hwnd) : 0;
  const bool whole = (style & (CS_OWNDC | CS_PARENTDC)) && SameRects(clip_screen, Wnd_VisibleRegion(hwnd, true));
  std::vector<RECT> clip = ClipFor(hwnd, whole, clip_screen);
  if (style & CS_OWNDC) {
    SweepOwnDcs();
    HDC own = nullptr;
    for (const auto& [w, dc] : OwnDcs()) {
      if (w == hwnd) own = dc;
    }
    if (!own) {
      own = gdi::NewDesktopDc(hwnd, origin, clip);
      gdi::GetDc(own)->own = true;
      OwnDcs().emplace_back(hwnd, own);
    }
    gdi::Dc* dc = gdi::GetDc(own);
    dc->origin = origin;
    dc->clip = clip;
    // A DC taken with GetDC and never released is common with own DCs:
    // keep only the innermost holders.
    constexpr std::size_t kMaxHeld = 16;
    if (dc->held.size() >= kMaxHeld) dc->held.erase(dc->held.begin());
    dc->held.push_back(gdi::Dc::Held{whole, std::move(clip)});
    return own;
  }
  return gdi::NewDesktopDc(hwnd, origin, std::move(clip));
}

void Gdi_CloseWindowDc(HDC dc) {
  gdi::Dc* d = gdi::GetDc(dc);
  if (!d || d->memory) return;
  if (d->own) {
    if (!d->held.empty()) d->held.pop_back();
    return;
  }
  gdi::FreeDesktopDc(dc);
}

void gdi::RefreshOwnDc(Dc* dc) {
  RECT window, client;
  if (!Wnd_GetScreenRects(dc->hwnd, &window, &client)) {
    dc->clip.clear();
    return;
  }
  dc->origin = POINT{client.left, client.top};
  if (!dc->held.empty() && !dc->held.back().follow) {
    dc->clip = dc->held.back().clip;
  } else {
    dc->clip = ClipFor(dc->hwnd, true, Wnd_VisibleRegion(dc->hwnd, true));
  }
}

}  // namespace platform

namespace {

using platform::gdi::RectIntersect;

// a minus b, as up to four rectangles appended to out.
void Subtract(const RECT& a, const RECT& b, std::vector<RECT>* out) {
  RECT i;
  if (!RectIntersect(a, b, &i)) {
    out->push_back(a);
    return;
  }
  if (a.top < i.top) out->push_back(RECT{a.left, a.top, a.right, i.top});
  if (i.bottom < a.bottom) out->push_back(RECT{a.left, i.bottom, a.right, a.bottom});
  if (a.left < i.left) out->push_back(RECT{a.left, i.top, i.left, i.bottom});
  if (i.right < a.right) out->push_back(RECT{i.right, i.top, a.right, i.bottom});
}

std::vector<RECT> SubtractAll(std::vector<RECT> from, const std::vector<RECT>& remove) {
  for (const RECT& r : remove) {
    std::vector<RECT> next;
    for (const RECT& f : from) Subtract(f, r, &next);
    from.swap(next);
  }
  return from;
}

RECT Offset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update_region,
                   RECT* update_rect, UINT flags) {
  if (update_region) return ERROR;  // regions are not part of this layer
  RECT window, client_screen;
  if (!platform::Wnd_GetScreenRects(hwnd, &window, &client_screen)) return ERROR;
  const RECT client{0, 0, client_screen.right - client_screen.left, client_screen.bottom - client_screen.top};
  RECT area = client, limit = client;
  if (scroll && !RectIntersect(*scroll, client, &area)) area = RECT{0, 0, 0, 0};
  if (clip && !RectIntersect(*clip, client, &limit)) limit = RECT{0, 0, 0, 0};

  // The visible part of the client area, in client coordinates.
  std::vector<RECT> visible;
  for (const RECT& r : platform::Wnd_VisibleRegion(hwnd, true)) {
    visible.push_back(Offset(r, -client_screen.left, -client_screen.top));
  }

  // Source pixels that can move: inside the scroll rectangle and visible.
  std::vector<RECT> sources;
  for (const RECT& v : visible) {
    RECT s;
    if (RectIntersect(v, area, &s)) sources.push_back(s);
  }

  platform::gdi::Surface fb;
  if ((dx != 0 || dy != 0) && platform::gdi::DesktopSurface(&fb)) {
    // Read every source piece before writing any destination.
    struct Piece {
      RECT src;
      std::vector<std::uint32_t> pixels;
    };
    std::vector<Piece> pieces;
    for (const RECT& s : sources) {
      Piece p{Offset(s, client_screen.left, client_screen.top), {}};
      RECT on_screen;
      if (!RectIntersect(p.src, RECT{0, 0, fb.width, fb.height}, &on_screen)) continue;
      p.src = on_screen;
      const int w = on_screen.right - on_screen.left;
      for (int y = on_screen.top; y < on_screen.bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(fb.Row(y)) + on_screen.left;
        p.pixels.insert(p.pixels.end(), row, row + w);
      }
      pieces.push_back(std::move(p));
    }
    RECT dirty{0, 0, 0, 0};
    bool any = false;
    for (const Piece& p : pieces) {
      const RECT dest = Offset(p.src, dx, dy);
      const int w = p.src.right - p.src.left;
      for (const RECT& v : visible) {
        RECT target;
        const RECT v_screen = Offset(v, client_screen.left, client_screen.top);
        const RECT limit_screen = Offset(limit, client_screen.left, client_screen.top);
        if (!RectIntersect(dest, v_screen, &target) || !RectIntersect(target, limit_screen, &target)) continue;
        if (!RectIntersect(target, RECT{0, 0, fb.width, fb.height}, &target)) continue;
        for (int y = target.top; y < target.bottom; ++y) {
          const std::uint32_t* from = p.pixels.data() + static_cast<std::size_t>(y - dest.top) * static_cast<std::size_t>(w) +
                                      (target.left - dest.left);
          std::memcpy(reinterpret_cast<std::uint32_t*>(fb.Row(y)) + target.left, from,
                      static_cast<std::size_t>(target.right - target.left) * 4);
        }
        if (!any) dirty = target;
        dirty = RECT{std::min(dirty.left, target.left), std::min(dirty.top, target.top),
                     std::max(dirty.right, target.right), std::max(dirty.bottom, target.bottom)};
        any = true;
      }
    }
    if (any) platform::gdi::DesktopDirty(dirty);
  }

  // What did not receive moved pixels: the scrolled area within the clip
  // rectangle, less where visible source pixels landed.
  std::vector<RECT> moved;
  for (const RECT& s : sources) moved.push_back(Offset(s, dx, dy));
  RECT exposed_area;
  std::vector<RECT> uncovered;
  if (RectIntersect(area, limit, &exposed_area)) uncovered = SubtractAll({exposed_area}, moved);

  RECT bounds{0, 0, 0, 0};
  for (std::size_t i = 0; i < uncovered.size(); ++i) {
    const RECT& r = uncovered[i];
    bounds = i == 0 ? r
                    : RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                           std::max(bounds.bottom, r.bottom)};
    if (flags & SW_INVALIDATE) InvalidateRect(hwnd, &r, (flags & SW_ERASE) ? TRUE : FALSE);
  }
  if (update_rect) *update_rect = bounds;

  if (flags & SW_SCROLLCHILDREN) {
    // Children that overlap the scrolled area move with it.
    std::vector<HWND> children;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    for (HWND c : children) {
      RECT cw, cc;
      if (!platform::Wnd_GetScreenRects(c, &cw, &cc)) continue;
      const RECT local = Offset(cw, -client_screen.left, -client_screen.top);
      RECT overlap;
      if (scroll && !RectIntersect(local, area, &overlap)) continue;
      SetWindowPos(c, nullptr, local.left + dx, local.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (uncovered.empty()) return NULLREGION;
  return uncovered.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
