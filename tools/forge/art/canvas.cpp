// Drawing primitives on 8-bit canvases.
#include <algorithm>
#include <cmath>

#include "tools/forge/art/art.h"

namespace art {

// Rasterises the art kit's shapes directly into palette indices. FillRect clips its box once and
// fills whole rows, while the curved, slanted and dithered shapes go pixel by pixel through
// Canvas::Set, which drops whatever lies outside the canvas. Nothing is blended, so a later call
// overwrites an earlier one and the drawing order decides what shows. A canvas with a zero or
// negative side holds no pixels.
Canvas::Canvas(int width, int height, std::uint8_t fill)
    : w(width), h(height), px(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)), fill) {}

void FillRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, c.w), y1 = std::min(y + h, c.h);
  // std::fill needs its start no later than its end. Rows need no such test, because the loop
  // below does not run when y1 <= y0.
  if (x1 <= x0) return;  // wholly left or right of the canvas
  for (int yy = y0; yy < y1; ++yy) {
    std::fill(c.px.begin() + yy * c.w + x0, c.px.begin() + yy * c.w + x1, colour);
  }
}

void FrameRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour) {
  // With h 0 the bottom edge would otherwise be painted at y - 1, above the box.
  if (w <= 0 || h <= 0) return;
  FillRect(c, x, y, w, 1, colour);
  FillRect(c, x, y + h - 1, w, 1, colour);
  FillRect(c, x, y, 1, h, colour);
  FillRect(c, x + w - 1, y, 1, h, colour);
}

void Line(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // Bresenham's method: dy is kept negative, and err tells which axis is due for a step. From
  // (0,0) to (4,2), err starts at 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2), both
  // ends included.
  int err = dx + dy;
  for (;;) {
    c.Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    // Taken once before either step, so both tests judge the same error and a diagonal move can
    // happen in one round.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void ThickLine(Canvas& c, double x0, double y0, double x1, double y1, double width, std::uint8_t colour) {
  const double r = width / 2;
  const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - r)), bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + r));
  const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - r)), by1 = static_cast<int>(std::ceil(std::max(y0, y1) + r));
  const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = by0; y <= by1; ++y) {
    for (int x = bx0; x <= bx1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // t is the place along the segment nearest to the pixel centre, 0 at the start and 1 at the
      // end. A segment of no length would divide by zero, so it uses 0 and paints a round dot.
      double t = len2 > 0 ? ((px - x0) * vx + (py - y0) * vy) / len2 : 0;
      // Holding t within the segment is what makes the ends round; without it the stroke would run
      // on past them.
      t = std::clamp(t, 0.0, 1.0);
      const double qx = x0 + t * vx - px, qy = y0 + t * vy - py;
      if (qx * qx + qy * qy <= r * r) c.Set(x, y, colour);
    }
  }
}

namespace {

bool InEllipse(double px, double py, double cx, double cy, double rx, double ry) {
  // Besides preventing a division by zero, this lets RingEllipse use a thickness of half the box
  // or more: the inner ellipse is then empty and the ring comes out solid.
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (px - cx) / rx, dy = (py - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

void FillEllipse(Canvas& c, double x, double y, double w, double h, std::uint8_t colour) {
  const double cx = x + w / 2, cy = y + h / 2;
  for (int yy = static_cast<int>(std::floor(y)); yy <= static_cast<int>(std::ceil(y + h)); ++yy) {
    for (int xx = static_cast<int>(std::floor(x)); xx <= static_cast<int>(std::ceil(x + w)); ++xx) {
      if (InEllipse(xx + 0.5, yy + 0.5, cx, cy, w / 2, h / 2)) c.Set(xx, yy, colour);
    }
  }
}

void RingEllipse(Canvas& c, double x, double y, double w, double h, double thickness, std::uint8_t colour) {
  const double cx = x + w / 2, cy = y + h / 2;
  for (int yy = static_cast<int>(std::floor(y)); yy <= static_cast<int>(std::ceil(y + h)); ++yy) {
    for (int xx = static_cast<int>(std::floor(x)); xx <= static_cast<int>(std::ceil(x + w)); ++xx) {
      const double px = xx + 0.5, py = yy + 0.5;
      if (InEllipse(px, py, cx, cy, w / 2, h / 2) &&
          !InEllipse(px, py, cx, cy, w / 2 - thickness, h / 2 - thickness)) {
        c.Set(xx, yy, colour);
      }
    }
  }
}

void FillPolygon(Canvas& c, const std::vector<Pt>& points, std::uint8_t colour) {
  if (points.size() < 3) return;
  double ymin = points[0].y, ymax = points[0].y;
  for (const Pt& p : points) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  std::vector<double> xs;
  for (int y = std::max(0, static_cast<int>(std::floor(ymin))); y <= std::min(c.h - 1, static_cast<int>(std::ceil(ymax))); ++y) {
    const double sy = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Pt& a = points[i];
      const Pt& b = points[(i + 1) % points.size()];
      // Each edge owns its upper end but not its lower one, so a corner lying exactly on the
      // sampled row is counted once where the outline passes through it. Horizontal edges never
      // match, which keeps the division below from being by zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings are taken in pairs, inside from the first to the second, so areas that
    // overlap twice stay unpainted.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Keeps the pixels whose centres lie in the span: crossings at 2.0 and 5.0 paint columns 2,
      // 3 and 4, and a neighbouring shape that begins at 5.0 starts at column 5.
      const int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
      const int x1 = static_cast<int>(std::floor(xs[i + 1] - 0.5));
      for (int x = x0; x <= x1; ++x) c.Set(x, y, colour);
    }
  }
}

void FillRoundRect(Canvas& c, int x, int y, int w, int h, int r, std::uint8_t colour) {
  // Opposite corners must not overlap, so a 20 by 10 box asked for radius 8 gets 5.
  r = std::min({r, w / 2, h / 2});
  if (r <= 0) {
    FillRect(c, x, y, w, h, colour);
    return;
  }
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      // Picks the corner centre to measure from, or the pixel's own column between the corners.
      // With w 20 and r 5, column 2 measures from 5, column 17 from 14 and column 10 from itself.
      const int cx = xx < r ? r : (xx >= w - r ? w - r - 1 : xx);
      const int cy = yy < r ? r : (yy >= h - r ? h - r - 1 : yy);
      const double dx = xx - cx, dy = yy - cy;
      if (dx * dx + dy * dy <= (r - 0.5) * (r - 0.5) + r * 0.6) c.Set(x + xx, y + yy, colour);
    }
  }
}

void Gradient(Canvas& c, int x, int y, int w, int h, const std::vector<std::uint8_t>& ramp, bool vertical) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  if (ramp.empty() || w <= 0 || h <= 0) return;
  const int n = static_cast<int>(ramp.size());
  const int span = vertical ? h : w;
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      const int pos = vertical ? yy : xx;
      // Maps the span onto 0 to n - 1, so the first row or column gets the first colour and the
      // last gets the last. A span of one pixel uses the first colour.
      const double t = span > 1 ? static_cast<double>(pos) / (span - 1) * (n - 1) : 0;
      int i = static_cast<int>(t);
      const double frac = t - i;
      // The fraction decides how many cells of the 4 by 4 threshold table move on to the next
      // colour: at 0.5, thresholds 0 to 7 do, which is half of them. Canvas coordinates index the
      // table, so the patterns of adjoining gradients line up.
      if (i < n - 1 && frac * 16 > kBayer[(y + yy) & 3][(x + xx) & 3] + 0.5) ++i;
      c.Set(x + xx, y + yy, ramp[static_cast<std::size_t>(std::min(i, n - 1))]);
    }
  }
}

std::vector<std::uint8_t> Ramp(Rgb from, Rgb to, int n) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < n; ++i) {
    // Both ends are included, so 0 to 100 in five steps gives 0, 25, 50, 75, 100. An n of 1 gives
    // only the start colour, and n below 1 an empty ramp, for which Gradient draws nothing.
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    out.push_back(Near(static_cast<int>(std::lround(from.r + (to.r - from.r) * t)),
                       static_cast<int>(std::lround(from.g + (to.g - from.g) * t)),
                       static_cast<int>(std::lround(from.b + (to.b - from.b) * t))));
  }
  return out;
}

void Bevel(Canvas& c, int x, int y, int w, int h, std::uint8_t face, int depth, bool sunken) {
  FillRect(c, x, y, w, h, face);
  const std::uint8_t light = Shade(face, 45), dark = Shade(face, -40);
  const std::uint8_t top = sunken ? dark : light, bottom = sunken ? light : dark;
  for (int d = 0; d < depth; ++d) {
    FillRect(c, x + d, y + d, w - 2 * d, 1, top);
    FillRect(c, x + d, y + d, 1, h - 2 * d, top);
    // Drawn after the top and left edges, so the bottom and right colour takes the two corners
    // they share.
    FillRect(c, x + d, y + h - 1 - d, w - 2 * d, 1, bottom);
    FillRect(c, x + w - 1 - d, y + d, 1, h - 2 * d, bottom);
  }
}

void Blit(Canvas& c, const Canvas& src, int x, int y, int key) {
  for (int yy = 0; yy < src.h; ++yy) {
    for (int xx = 0; xx < src.w; ++xx) {
      const std::uint8_t v = src.At(xx, yy);
      // A negative key, such as the -1 of opaque frames, matches no pixel and copies everything.
      if (key >= 0 && v == key) continue;
      c.Set(x + xx, y + yy, v);
    }
  }
}

// Works on the whole canvas, with no box to limit it.
void Recolour(Canvas& c, std::uint8_t from, std::uint8_t to) {
  for (auto& v : c.px) {
    if (v == from) v = to;
  }
}

void Outline(Canvas& c, std::uint8_t colour) {
  const Canvas src = c;
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      if (src.At(x, y) != kKey) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Diagonal neighbours count too. Pixels already in the outline colour do not, so a
          // second call with the same colour adds no second ring, and parts of a figure in that
          // colour get no outline of their own.
          if (src.Inside(x + dx, y + dy) && src.At(x + dx, y + dy) != kKey && src.At(x + dx, y + dy) != colour) {
            near = true;
            break;
          }
        }
      }
      if (near) c.Set(x, y, colour);
    }
  }
}

}  // namespace art
