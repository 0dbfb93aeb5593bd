// The desktop framebuffer.
#include "platform/desktop.h"

#include "platform/win_user.h"
#include "platform/window_internal.h"
#include "platform/zeroed_buffer.h"

#include <algorithm>
#include <cstring>
#include <vector>


namespace platform {
namespace {

struct Desktop {
  int width = kDefaultDesktopWidth;
  int height = kDefaultDesktopHeight;
  // Black at first; only what is drawn is ever touched.
  ZeroedBuffer<std::uint32_t> pixels{static_cast<std::size_t>(kDefaultDesktopWidth) * kDefaultDesktopHeight};
  RECT dirty{0, 0, 0, 0};
  // The dirty area as the rectangles that were marked (one that overlaps
  // another joins it); more than kMaxAreas become their union.
  std::vector<RECT> areas;
  bool areas_joined = false;  // the areas are their union until the next take
  // The image as the backend last got it, made on the first take (black,
  // as the pixels were before anything was drawn). Outside the dirty area
  // it always equals the pixels: nothing changes them without marking the
  // area dirty. The backend got it all only once shown_valid.
  ZeroedBuffer<std::uint32_t> shown;
  bool shown_valid = false;
  // Taken without a comparison (Desktop_TakeDirty): the shown image may
  // differ from the pixels there, so the next comparison takes it in.
  RECT unshown{0, 0, 0, 0};
  // Every area marked dirty since the pixels were last all black: a reset
  // to the same size clears the pixels only when something was drawn.
  RECT drawn{0, 0, 0, 0};
};

Desktop& D() {
  static Desktop d;
  return d;
}

constexpr std::size_t kMaxAreas = 32;

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Compares the area with the shown image: the changed pixels become the
// shown image, and the rows that changed and the columns that changed in
// them are returned (empty when nothing changed). Rows drawn black on the
// black start are not copied: the copy would only bring in fresh pages.
RECT NarrowToChanged(Desktop& d, const RECT& r) {
  const std::size_t w = static_cast<std::size_t>(d.width);
  const std::size_t cols = static_cast<std::size_t>(r.right - r.left);
  RECT changed{r.right, r.bottom, r.left, r.top};
  for (LONG y = r.top; y < r.bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(r.left);
    const std::uint32_t* now = d.pixels.data() + at;
    std::uint32_t* was = d.shown.data() + at;
    if (std::equal(now, now + cols, was)) continue;
    std::size_t first = 0;
    while (now[first] == was[first]) ++first;
    std::size_t last = cols;
    while (now[last - 1] == was[last - 1]) --last;
    std::copy(now + first, now + last, was + first);
    changed.left = std::min(changed.left, r.left + static_cast<LONG>(first));
    changed.right = std::max(changed.right, r.left + static_cast<LONG>(last));
    changed.top = std::min(changed.top, y);
    changed.bottom = y + 1;
  }
  if (Empty(changed)) return RECT{0, 0, 0, 0};
  return changed;
}

}  // namespace

int Desktop_Width() { return D().width; }
int Desktop_Height() { return D().height; }
std::uint32_t* Desktop_Pixels() { return D().pixels.data(); }

void Desktop_MarkDirty(const RECT& r) {
  Desktop& d = D();
  RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, d.width),
         std::min<LONG>(r.bottom, d.height)};
  if (Empty(c)) return;
  UnionRect(&d.dirty, &d.dirty, &c);
  UnionRect(&d.drawn, &d.drawn, &c);
  if (d.areas_joined) {
    d.areas.assign(1, d.dirty);
    return;
  }
  for (RECT& a : d.areas) {
    if (Overlap(a, c)) {
      UnionRect(&a, &a, &c);
      return;
    }
  }
  if (d.areas.size() < kMaxAreas) {
    d.areas.push_back(c);
  } else {
    d.areas.assign(1, d.dirty);
    d.areas_joined = true;
  }
}

RECT Desktop_Dirty() { return D().dirty; }

namespace {

void ClearDirty(Desktop& d) {
  d.dirty = RECT{0, 0, 0, 0};
  d.areas.clear();
  d.areas_joined = false;
}

}  // namespace

bool Desktop_TakeDirty(RECT* out) {
  Desktop& d = D();
  if (Empty(d.dirty)) return false;
  if (out) *out = d.dirty;
  if (!d.shown.empty()) UnionRect(&d.unshown, &d.unshown, &d.dirty);
  ClearDirty(d);
  return true;
}

bool Desktop_TakeChangedAreas(std::vector<RECT>* out) {
  Desktop& d = D();
  out->clear();
  if (Empty(d.dirty)) return false;
  const RECT whole = d.dirty;
  std::vector<RECT> areas;
  areas.swap(d.areas);
  ClearDirty(d);
  if (d.shown.empty()) d.shown.Reset(d.pixels.size());
  // What was taken without a comparison is compared now; outside it and
  // the marked rectangles the pixels are as they were shown.
  if (!Empty(d.unshown)) {
    const RECT changed = NarrowToChanged(d, d.unshown);
    if (!Empty(changed)) out->push_back(changed);
    d.unshown = RECT{0, 0, 0, 0};
  }
  for (const RECT& a : areas) {
    const RECT changed = NarrowToChanged(d, a);
    if (!Empty(changed)) out->push_back(changed);
  }
  if (!d.shown_valid) {
    // The backend gets the whole dirty area, changed or not.
    d.shown_valid = true;
    out->assign(1, whole);
  }
  // The vector keeps its capacity for the next take.
  d.areas.swap(areas);
  d.areas.clear();
  return !out->empty();
}

bool Desktop_TakeChanged(RECT* out) {
  static std::vector<RECT> areas;
  if (!Desktop_TakeChangedAreas(&areas)) return false;
  RECT r = areas.front();
  for (const RECT& a : areas) UnionRect(&r, &r, &a);
  if (out) *out = r;
  return true;
}

void Desktop_ShowAgain() { D().shown_valid = false; }

void Desktop_Resize(int width, int height) {
  Desktop& d = D();
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == d.width && height == d.height && !d.pixels.empty()) {
    // The same size (a headless reset): the blocks are kept, as a run of
    // resets would otherwise take fresh memory each time. The shown image
    // is brought up to date by the whole-desktop dirty area below.
    if (!Empty(d.drawn)) std::memset(d.pixels.data(), 0, d.pixels.size() * sizeof(std::uint32_t));
  } else {
    d.pixels.Reset(static_cast<std::size_t>(width) * height);
    d.shown.Reset(0);
  }
  d.width = width;
  d.height = height;
  d.drawn = RECT{0, 0, 0, 0};
  d.dirty = RECT{0, 0, width, height};
  d.areas.assign(1, d.dirty);
  d.areas_joined = true;
  d.shown_valid = false;
  wk::OnDesktopResized(width, height);
}

}  // namespace platform
