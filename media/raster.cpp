/*
 * Draws into a caller-supplied 8-bit buffer that stores its bottom row first, and does colour
 * arithmetic on packed 16-bit pixels. Coordinates count from the top, and At turns them into
 * addresses. StepLine feeds the pixels of a line to both Raster_Line and the edge tables of
 * Raster_FillQuad. Raster_FillQuad cuts its shape to the buffer; the other calls that take
 * positions expect them inside it. The Hi16 functions unpack a pixel, compute each component and
 * limit it while packing.
 */
#include "media/raster.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using i64 = std::int64_t;
constexpr i64 kUnit = 1000000000;  // the line accumulator's unit
constexpr int kEdgeRows = 640;     // rows of one pass of the quad's edge tables

// The width doubles as the row stride. In a 4 x 3 buffer, (1, 0) is byte (3 - 0 - 1) * 4 + 1 = 9.
// Nothing is checked here.
std::uint8_t* At(const RasterTarget& r, i64 x, i64 y) {
  return r.pixels + static_cast<std::ptrdiff_t>((r.height - y - 1) * r.width + x);
}

std::uint8_t Byte(int colour) { return static_cast<std::uint8_t>(colour); }

// The pixels of a line, end points ordered so that x1 <= x2, stepped along
// the longer axis; the accumulator gains the slope x 10^9 per step and the
// other coordinate moves whenever it exceeds 10^9. Both end points are
// plotted at the end.
template <class Plot>
void StepLine(int x1, int y1, int x2, int y2, Plot plot) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const i64 dx = static_cast<i64>(x2) - x1;
  const i64 dy = std::llabs(static_cast<i64>(y2) - y1);
  const int sy = y2 >= y1 ? 1 : -1;
  i64 acc = 0;
  if (dy < dx) {
    // dy < dx means dx is at least 1, so the division is defined, and the slope stays below one
    // unit, so y moves at most once per step. From (0, 0) to (4, 2) the slope is half a unit and y
    // runs 0, 0, 1, 1, 2, because reaching exactly 10^9 does not yet move it.
    const i64 inc = dy * kUnit / dx;
    i64 y = y1;
    for (i64 x = x1; x <= x2; ++x) {
      acc += inc;
      if (acc > kUnit) {
        acc -= kUnit;
        y += sy;
      }
      plot(x, y);
    }
  } else {
    // dy is 0 here only when dx is 0 as well, which is a single point.
    const i64 inc = dy == 0 ? 0 : dx * kUnit / dy;
    i64 x = x1;
    for (i64 i = 0; i <= dy; ++i) {
      acc += inc;
      if (acc > kUnit) {
        acc -= kUnit;
        ++x;
      }
      plot(x, y1 + i * sy);
    }
  }
  // The truncated slope can fall short on very long lines: with dx = 99999 and dy = 1 the
  // accumulator ends at exactly 10^9 and y has not moved. The end points may be plotted twice, so
  // plot has to tolerate repeats.
  plot(x1, y1);
  plot(x2, y2);
}

template <bool keyed, class Place>
void Blit(RasterTarget& r, int key, int w, int h, const std::uint8_t* source, Place place) {
  const std::uint8_t k = Byte(key);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const std::uint8_t v = *source++;
      if (keyed && v == k) continue;
      *place(r, i, j) = v;
    }
  }
}

// Placement of source byte i of source row j (row-ordered copies) or byte
// j of source column i (column copies, where the source runs column by column).
auto PlaceUp(int x, int y, int h) {
  // The first source row lands on the lowest row of the rectangle, so a picture stored bottom row
  // first comes out upright.
  return [=](RasterTarget& r, int i, int j) { return At(r, x + i, y + h - 1 - j); };
}
auto PlaceDown(int x, int y) {
  return [=](RasterTarget& r, int i, int j) { return At(r, x + i, y + j); };
}
auto PlaceDownMirror(int x, int y, int w) {
  return [=](RasterTarget& r, int i, int j) { return At(r, x + w - 1 - i, y + j); };
}
auto PlaceUpMirror(int x, int y, int w, int h) {
  return [=](RasterTarget& r, int i, int j) { return At(r, x + w - 1 - i, y + h - 1 - j); };
}

// With back set, both axes are reversed, a half turn. For w = 2 and h = 3 the fourth source byte
// (c = 1, j = 0) goes to (x + 1, y), or to (x, y + 2) with back. Skipped key bytes still advance
// the source.
template <bool keyed>
void BlitColumnsImpl(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source, bool back) {
  const std::uint8_t k = Byte(key);
  for (int c = 0; c < w; ++c) {
    for (int j = 0; j < h; ++j) {
      const std::uint8_t v = *source++;
      if (keyed && v == k) continue;
      *(back ? At(r, x + w - 1 - c, y + h - 1 - j) : At(r, x + c, y + j)) = v;
    }
  }
}

// Reading and writing one component of a high-colour pixel.
int Red(std::uint16_t p) { return static_cast<int>((p & Hi16_RedMask) >> Hi16_RedShift); }
int Green(std::uint16_t p) { return static_cast<int>((p & Hi16_GreenMask) >> Hi16_GreenShift); }
int Blue(std::uint16_t p) { return (p & 0x1F) * 8; }

// Keeps the top five bits of the component, so a 6-bit green loses its lowest bit: 252 is stored
// as 248. Only values from 256 up give the full mask.
std::uint32_t RasterPut(i64 v, std::uint32_t mask, std::uint32_t shift) {
  if (v < 0) return 0;
  if (v >= 256) return mask;
  return (static_cast<std::uint32_t>(v & 0xF8) << shift) & mask;
}
std::uint32_t PutBlue(i64 v) {
  if (v < 0) return 0;
  if (v >= 256) return 0x1F;
  return static_cast<std::uint32_t>(v / 8);
}
std::uint16_t Pack(i64 red, i64 green, i64 blue) {
  return static_cast<std::uint16_t>(RasterPut(red, Hi16_RedMask, Hi16_RedShift) |
                                    RasterPut(green, Hi16_GreenMask, Hi16_GreenShift) | PutBlue(blue));
}

}  // namespace

// Each mask and its shift have to change together, so that the masked field shifts down into 0 to
// 255: 0xF800 >> 8 is 0xF8. Blue has no pair because it is fixed to the low five bits.
std::uint32_t Hi16_RedMask = 0xF800;
std::uint32_t Hi16_RedShift = 8;
std::uint32_t Hi16_GreenMask = 0x07E0;
std::uint32_t Hi16_GreenShift = 3;

void Raster_Clear(RasterTarget& r) { r = RasterTarget{}; }

void Raster_Bind(RasterTarget& r, std::uint8_t* pixels, int width, int height) {
  r.pixels = pixels;
  r.width = width;
  r.height = height;
}

void Raster_Set(RasterTarget& r, std::uint8_t* pixels, int width, int height) { Raster_Bind(r, pixels, width, height); }

void Raster_Fill(RasterTarget& r, int colour) {
  if (!r.pixels || r.width <= 0 || r.height <= 0) return;
  const std::size_t words = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) / 4;
  std::memset(r.pixels, Byte(colour), words * 4);
}

void Raster_PutPixel(RasterTarget& r, int x, int y, int colour) { *At(r, x, y) = Byte(colour); }

int Raster_GetPixel(const RasterTarget& r, int x, int y) { return *At(r, x, y); }

// Both ends are included. The test keeps a reversed span from turning into a huge unsigned length.
void Raster_HSpan(RasterTarget& r, int x1, int y, int x2, int colour) {
  if (x2 < x1) return;
  std::memset(At(r, x1, y), Byte(colour), static_cast<std::size_t>(x2 - x1 + 1));
}

// The pattern starts at x1, and its zero bytes leave the target untouched.
void Raster_HSpanPattern(RasterTarget& r, int x1, int y, int x2, const std::uint8_t* pattern, int length) {
  if (length <= 0) return;
  std::uint8_t* p = At(r, x1, y);
  for (int i = 0; i <= x2 - x1; ++i) {
    const std::uint8_t v = pattern[i % length];
    if (v != 0) p[i] = v;
  }
}

void Raster_HSpanPattern4(RasterTarget& r, int x1, int y, int x2, std::uint32_t pattern) {
  std::uint8_t* p = At(r, x1, y);
  const int n = x2 - x1 + 1;
  const std::size_t offset = static_cast<std::size_t>(p - r.pixels);
  for (int i = 0; i < n; ++i) {
    // From four pixels up, the pattern is tied to the buffer offset, so offset 6 takes byte 2
    // wherever the span starts. Shorter spans begin with byte 0.
    const std::size_t b = n >= 4 ? (offset + static_cast<std::size_t>(i)) % 4 : static_cast<std::size_t>(i);
    p[i] = static_cast<std::uint8_t>(pattern >> (8 * b));
  }
}

void Raster_VSpan(RasterTarget& r, int x, int y1, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) *At(r, x, y) = Byte(colour);
}

// Runs from the bottom end upwards and, unlike the horizontal pattern, writes zero bytes too.
void Raster_VSpanPattern(RasterTarget& r, int x, int y1, int y2, const std::uint8_t* pattern, int length) {
  if (length <= 0) return;
  for (int y = y2, i = 0; y >= y1; --y, ++i) *At(r, x, y) = pattern[i % length];
}

void Raster_FillRect(RasterTarget& r, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) Raster_HSpan(r, x1, y, x2, colour);
}

void Raster_FrameRect(RasterTarget& r, int x1, int y1, int x2, int y2, int colour) {
  Raster_HSpan(r, x1, y1, x2, colour);
  Raster_HSpan(r, x1, y2, x2, colour);
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    *At(r, x1, y) = Byte(colour);
    *At(r, x2, y) = Byte(colour);
  }
}

void Raster_Line(RasterTarget& r, int x1, int y1, int x2, int y2, int colour) {
  const std::uint8_t c = Byte(colour);
  StepLine(x1, y1, x2, y2, [&](i64 x, i64 y) { *At(r, x, y) = c; });
}

void Raster_FillQuad(RasterTarget& r, int top_left_x, int top_y, int bottom_left_x, int bottom_y, int top_right_x,
                     int bottom_right_x, int colour) {
  if (!r.pixels || r.width <= 0 || bottom_y < top_y) return;
  // Only the rows inside the buffer, in passes of kEdgeRows rows.
  const i64 first = std::max(top_y, 0);
  const i64 last = std::min<i64>(bottom_y, static_cast<i64>(r.height) - 1);
  i64 left[kEdgeRows], right[kEdgeRows];
  for (i64 base = first; base <= last; base += kEdgeRows) {
    const i64 rows = std::min<i64>(kEdgeRows, last - base + 1);
    // These start values make x1 > x2 for a row an edge never touches, so it is skipped. A flat
    // edge puts several pixels on one row and the outermost counts: (0, 0) to (4, 2) gives 0, 2, 4
    // as a left edge and 1, 3, 4 as a right one.
    std::fill(left, left + rows, LLONG_MAX);
    std::fill(right, right + rows, LLONG_MIN);
    // The whole edge is walked in every pass, keeping only the rows of this pass, so its shape
    // does not depend on where a pass begins.
    StepLine(top_left_x, top_y, bottom_left_x, bottom_y, [&](i64 x, i64 y) {
      if (y >= base && y < base + rows) left[y - base] = std::min(left[y - base], x);
    });
    StepLine(top_right_x, top_y, bottom_right_x, bottom_y, [&](i64 x, i64 y) {
      if (y >= base && y < base + rows) right[y - base] = std::max(right[y - base], x);
    });
    for (i64 i = 0; i < rows; ++i) {
      const i64 x1 = std::max<i64>(left[i], 0);
      const i64 x2 = std::min<i64>(right[i], static_cast<i64>(r.width) - 1);
      if (x1 <= x2) Raster_HSpan(r, static_cast<int>(x1), static_cast<int>(base + i), static_cast<int>(x2), colour);
    }
  }
}

void Raster_BlitUp(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source) {
  Blit<false>(r, 0, w, h, source, PlaceUp(x, y, h));
}
void Raster_BlitDown(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source) {
  Blit<false>(r, 0, w, h, source, PlaceDown(x, y));
}
void Raster_BlitDownMirror(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source) {
  Blit<false>(r, 0, w, h, source, PlaceDownMirror(x, y, w));
}
void Raster_BlitUpMirror(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source) {
  Blit<false>(r, 0, w, h, source, PlaceUpMirror(x, y, w, h));
}
void Raster_BlitColumns(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source) {
  BlitColumnsImpl<false>(r, 0, x, y, w, h, source, false);
}
void Raster_BlitColumnsBack(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source) {
  BlitColumnsImpl<false>(r, 0, x, y, w, h, source, true);
}
void Raster_BlitUpKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source) {
  Blit<true>(r, key, w, h, source, PlaceUp(x, y, h));
}
void Raster_BlitDownKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source) {
  Blit<true>(r, key, w, h, source, PlaceDown(x, y));
}
void Raster_BlitDownMirrorKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source) {
  Blit<true>(r, key, w, h, source, PlaceDownMirror(x, y, w));
}
void Raster_BlitUpMirrorKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source) {
  Blit<true>(r, key, w, h, source, PlaceUpMirror(x, y, w, h));
}
void Raster_BlitColumnsKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source) {
  BlitColumnsImpl<true>(r, key, x, y, w, h, source, false);
}
void Raster_BlitColumnsBackKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source) {
  BlitColumnsImpl<true>(r, key, x, y, w, h, source, true);
}

// t is the share of the old pixel: red 200 blended with 100 at t = 0.25 gives 50 + 75 = 125,
// stored as 120.
std::uint16_t Hi16_Blend(std::uint16_t pixel, int red, int green, int blue, float t) {
  const float u = 1.0f - t;
  auto mix = [&](int component, int given) {
    const float v = static_cast<float>(component) * t + static_cast<float>(given) * u;
    // The limits are tested before the cast, because converting a float that does not fit the
    // integer type is undefined. The negated comparison also catches NaN, and Pack turns -1 into
    // 0.
    if (!(v > -1.0f)) return i64{-1};  // below 0, or NaN
    if (v >= 256.0f) return i64{256};
    return static_cast<i64>(v);
  };
  return Pack(mix(Red(pixel), red), mix(Green(pixel), green), mix(Blue(pixel), blue));
}

// The sums are made in 64 bits so that large deltas reach Pack's limits without overflowing: 248 +
// 20 gives the full field, 16 - 40 gives 0.
std::uint16_t Hi16_AddRgb(std::uint16_t pixel, int red_delta, int green_delta, int blue_delta) {
  return Pack(static_cast<i64>(Red(pixel)) + red_delta, static_cast<i64>(Green(pixel)) + green_delta,
              static_cast<i64>(Blue(pixel)) + blue_delta);
}

// Multiplying before dividing keeps the fraction: 80 * 50 / 100 is 40, while 80 / 100 first would
// give 0. A zero divisor returns the pixel unchanged.
std::uint16_t Hi16_Scale(std::uint16_t pixel, int divisor, int multiplier) {
  if (divisor == 0) return pixel;
  return Pack(static_cast<i64>(Red(pixel)) * multiplier / divisor, static_cast<i64>(Green(pixel)) * multiplier / divisor,
              static_cast<i64>(Blue(pixel)) * multiplier / divisor);
}
