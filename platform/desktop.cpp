// The desktop framebuffer.
#include "platform/desktop.h"

#include "platform/window_internal.h"

#include <algorithm>
#include <vector>


namespace platform {
namespace {

struct Desktop {
  int width = kDefaultDesktopWidth;
  int height = kDefaultDesktopHeight;
  std::vector<std::uint32_t> pixels =
      std::vector<std::uint32_t>(static_cast<std::size_t>(kDefaultDesktopWidth) * kDefaultDesktopHeight, 0);
  RECT dirty{0, 0, 0, 0};
};

Desktop& D() {
  static Desktop d;
  return d;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

int Desktop_Width() { return D().width; }
int Desktop_Height() { return D().height; }
std::uint32_t* Desktop_Pixels() { return D().pixels.data(); }

void Desktop_MarkDirty(const RECT& r) {
  Desktop& d = D();
  RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, d.width),
         std::min<LONG>(r.bottom, d.height)};
  if (Empty(c)) return;
  if (Empty(d.dirty)) {
    d.dirty = c;
  } else {
    d.dirty.left = std::min(d.dirty.left, c.left);
    d.dirty.top = std::min(d.dirty.top, c.top);
    d.dirty.right = std::max(d.dirty.right, c.right);
    d.dirty.bottom = std::max(d.dirty.bottom, c.bottom);
  }
}

RECT Desktop_Dirty() { return D().dirty; }

bool Desktop_TakeDirty(RECT* out) {
  Desktop& d = D();
  if (Empty(d.dirty)) return false;
  if (out) *out = d.dirty;
  d.dirty = RECT{0, 0, 0, 0};
  return true;
}

void Desktop_Resize(int width, int height) {
  Desktop& d = D();
  width = std::max(width, 1);
  height = std::max(height, 1);
  d.width = width;
  d.height = height;
  d.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  d.dirty = RECT{0, 0, width, height};
  wk::OnDesktopResized(width, height);
}

}  // namespace platform
