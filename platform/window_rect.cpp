// Rectangle helpers of the USER API.
#include <algorithm>

#include "platform/win_user.h"

namespace {
// Does the arithmetic of the USER rectangle calls, treating right and bottom as lying just outside
// the rectangle, so zero or negative width or height means empty. Null pointers are tolerated
// throughout, and the functions that combine two rectangles use this one test to decide both their
// result and their return value.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
}  // namespace

BOOL WINAPI SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL WINAPI SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(RECT* dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

// Negative amounts shrink, with no clamping: 0,0,10,10 by -6 becomes 6,6,4,4, which counts as
// empty.
BOOL WINAPI InflateRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->top -= dy;
  r->right += dx;
  r->bottom += dy;
  return TRUE;
}

BOOL WINAPI OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->top += dy;
  r->right += dx;
  r->bottom += dy;
  return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* r) { return !r || Empty(*r); }

// Compares coordinates only, so two empty rectangles at different places are not equal.
BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL WINAPI PtInRect(const RECT* r, POINT pt) {
  return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}

BOOL WINAPI IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Built in a local so that dst may be the same rectangle as a or b. Rectangles that only touch,
  // such as 0..10 and 10..20, give left 10 and right 10, hence empty.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (Empty(r)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL WINAPI UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // An empty operand is ignored; otherwise 0,0,0,0 would stretch the union to the origin.
  if (Empty(*a)) {
    *dst = Empty(*b) ? RECT{0, 0, 0, 0} : *b;
  } else if (Empty(*b)) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return !Empty(*dst);
}

// The part of a that remains when b is taken away, when that part is a
// rectangle; otherwise a itself.
BOOL WINAPI SubtractRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r = *a;
  RECT i;
  if (IntersectRect(&i, a, b)) {
    // The overlap must span a's full width or height and touch an edge: 0,0,10,10 minus 0,0,10,4
    // leaves 0,4,10,10. A strip through the middle leaves a whole, and full cover moves top to
    // bottom, giving empty.
    if (i.left == r.left && i.right == r.right) {
      if (i.top == r.top) r.top = i.bottom;
      else if (i.bottom == r.bottom) r.bottom = i.top;
    } else if (i.top == r.top && i.bottom == r.bottom) {
      if (i.left == r.left) r.left = i.right;
      else if (i.right == r.right) r.right = i.left;
    }
  }
  *dst = r;
  if (Empty(r)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}
