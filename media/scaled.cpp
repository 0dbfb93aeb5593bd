#include "media/scaled.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>

#include "media/blit_frame.h"

namespace {

using i64 = std::int64_t;

enum class RowKind { kClipped, kShadowed, kPlain };

// W x scale truncated toward zero; sizes that do not fit an int are held at
// its limit (they draw nothing or everything the target holds).
int ScaledSize(int size, float scale) {
  const double v = static_cast<double>(size) * static_cast<double>(scale);
  if (!(v > 0)) return 0;  // also NaN
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

// One produced pixel at position pos of the row.
template <RowKind kind>
inline void PutPixel(std::uint8_t* row, i64 pos, std::uint8_t v, i64 x, i64 row_width, std::uint8_t key,
                     int parity) {
  if constexpr (kind == RowKind::kPlain) {
    assert(pos >= 0 && pos < row_width && "Pict_ScaleRowPlain outside the row");
    row[pos] = v;
  } else {
    if (pos < 0 || pos >= row_width) return;
    // Shadowed: a key pixel only where its position number (from x) has the row's parity.
    if (kind == RowKind::kShadowed && v == key && ((pos - x) & 1) != parity) return;
    row[pos] = v;
  }
}

// Source pixels copied one to one from position pos on.
template <RowKind kind>
inline void PutSpan(std::uint8_t* row, i64 pos, const std::uint8_t* src, int count, i64 row_width) {
  if constexpr (kind == RowKind::kPlain) {
    assert(pos >= 0 && pos + count <= row_width && "Pict_ScaleRowPlain outside the row");
    std::memcpy(row + pos, src, static_cast<std::size_t>(count));
  } else {
    const i64 s = std::max<i64>(pos, 0), e = std::min(pos + count, row_width);
    if (s < e) std::memcpy(row + s, src + (s - pos), static_cast<std::size_t>(e - s));
  }
}

// One source pixel repeated reps times from position pos on.
template <RowKind kind>
inline void PutRepeated(std::uint8_t* row, i64 pos, i64 reps, std::uint8_t v, i64 x, i64 row_width,
                        std::uint8_t key, int parity) {
  if constexpr (kind == RowKind::kPlain) {
    assert(pos >= 0 && pos + reps <= row_width && "Pict_ScaleRowPlain outside the row");
    std::memset(row + pos, v, static_cast<std::size_t>(reps));
  } else {
    const i64 s = std::max<i64>(pos, 0), e = std::min(pos + reps, row_width);
    if (kind == RowKind::kShadowed && v == key) {
      for (i64 p = s + ((((s - x) & 1) != parity) ? 1 : 0); p < e; p += 2) row[p] = v;
    } else {
      for (i64 p = s; p < e; ++p) row[p] = v;
    }
  }
}

// One stored row. The accumulator runs on across skips and runs, so every
// row repeats and drops the same source columns.
template <RowKind kind>
void ScaleRowImpl(std::uint8_t* row, i64 x, const std::uint8_t* stored_row, i64 xstep, i64 row_width, int key,
                  int parity) {
  const std::uint8_t* q = stored_row + 2;
  const std::uint8_t* const end = q + Le16(stored_row);
  const std::uint8_t k = static_cast<std::uint8_t>(key);
  i64 acc = 0;
  i64 pos = x;
  while (q < end) {
    // A skip: only the position moves.
    acc += Le16(q) * xstep;
    q += 2;
    pos += acc / 1000;
    acc %= 1000;
    if (q >= end) break;
    const int count = Le16(q);
    q += 2;
    if (xstep < 1000) {
      // Reduction: each source pixel gives at most one target pixel.
      for (int i = 0; i < count; ++i) {
        acc += xstep;
        if (acc < 1000) continue;
        acc -= 1000;
        PutPixel<kind>(row, pos, q[i], x, row_width, k, parity);
        ++pos;
      }
    } else if (xstep == 1000) {
      // One target pixel per source pixel; the accumulator does not change.
      if constexpr (kind == RowKind::kShadowed) {
        for (int i = 0; i < count; ++i) PutPixel<kind>(row, pos + i, q[i], x, row_width, k, parity);
      } else {
        PutSpan<kind>(row, pos, q, count, row_width);
      }
      pos += count;
    } else {
      // Enlargement: each source pixel gives one or more target pixels.
      for (int i = 0; i < count; ++i) {
        acc += xstep;
        i64 reps = 0;
        if (acc < 8000) {
          for (; acc >= 1000; acc -= 1000) ++reps;
        } else {
          reps = acc / 1000;
          acc -= reps * 1000;
        }
        PutRepeated<kind>(row, pos, reps, q[i], x, row_width, k, parity);
        pos += reps;
      }
    }
    q += count;
    if constexpr (kind == RowKind::kClipped) {
      // A source pixel of which at least 255 thousandths are left still shows.
      if (count > 0 && acc >= 255 && pos >= 0 && pos < row_width) row[pos] = q[-1];
    }
  }
}

template <RowKind kind>
void DrawScaledImpl(int key, int target_width, int target_height, const Picture& pic, const ImageView* target,
                    int x, int y, std::uint16_t frame) {
  BlitFrame f;
  if (target_width <= 0 || target_height <= 0 || !Blit_GetFrame(pic, frame, &f) || f.w == 0) return;
  const i64 xstep = static_cast<i64>(target_width) * 1000 / f.w;
  const i64 ystep = static_cast<i64>(target_height) * 1000 / f.h;
  const i64 y0 = y + static_cast<i64>(f.top) * ystep / 1000;
  const i64 rows = target->height;
  if constexpr (kind != RowKind::kPlain) {
    if (y0 + f.n <= 0 || y0 >= rows || static_cast<i64>(x) + f.w <= 0 || x >= target->width) return;
  }
  i64 acc = 0;
  i64 current = y0;  // the next target row to fill
  int drawn = 0;     // rows drawn so far (rows above the target are not counted)
  const std::uint8_t* p = f.rows;
  for (int r = 0; r < f.n; ++r, p = Blit_NextRow(p)) {
    acc += ystep;
    if (acc < 1000) continue;
    const i64 reps = acc / 1000;
    acc -= reps * 1000;
    const i64 from = std::max<i64>(current, 0), to = std::min(current + reps, rows);
    for (i64 t = from; t < to; ++t) {
      std::uint8_t* const row = target->pixels + static_cast<std::ptrdiff_t>(t * target->stride);
      if constexpr (kind == RowKind::kShadowed) {
        ScaleRowImpl<kind>(row, x, p, xstep, target->width, key, drawn & 1);
      } else {
        ScaleRowImpl<kind>(row, x, p, xstep, target->width, 0, 0);
      }
      ++drawn;
    }
    current += reps;
    if (current >= rows) return;
  }
}

}  // namespace

void Pict_ScaleRow(std::uint8_t* row, int x, const std::uint8_t* stored_row, int xstep, int row_width) {
  ScaleRowImpl<RowKind::kClipped>(row, x, stored_row, xstep, row_width, 0, 0);
}

void Pict_ScaleRowShadowed(std::uint8_t* row, int x, const std::uint8_t* stored_row, int xstep, int row_width,
                           int key, int parity) {
  ScaleRowImpl<RowKind::kShadowed>(row, x, stored_row, xstep, row_width, key, parity & 1);
}

void Pict_ScaleRowPlain(std::uint8_t* row, int x, const std::uint8_t* stored_row, int xstep, int row_width) {
  ScaleRowImpl<RowKind::kPlain>(row, x, stored_row, xstep, row_width, 0, 0);
}

void Pict_DrawScaledTo(int target_width, int target_height, const Picture& pic, const ImageView* target, int x,
                       int y, std::uint16_t frame) {
  DrawScaledImpl<RowKind::kClipped>(0, target_width, target_height, pic, target, x, y, frame);
}

void Pict_DrawScaled(float scale, const Picture& pic, const ImageView* target, int x, int y, std::uint16_t frame) {
  Pict_DrawScaledTo(ScaledSize(Pict_GetFrameWidth(pic, frame), scale),
                    ScaledSize(Pict_GetFrameHeight(pic, frame), scale), pic, target, x, y, frame);
}

void Pict_DrawScaledShadowedTo(int key, int target_width, int target_height, const Picture& pic,
                               const ImageView* target, int x, int y, std::uint16_t frame) {
  DrawScaledImpl<RowKind::kShadowed>(key, target_width, target_height, pic, target, x, y, frame);
}

void Pict_DrawScaledShadowed(int key, float scale, const Picture& pic, const ImageView* target, int x, int y,
                             std::uint16_t frame) {
  Pict_DrawScaledShadowedTo(key, ScaledSize(Pict_GetFrameWidth(pic, frame), scale),
                            ScaledSize(Pict_GetFrameHeight(pic, frame), scale), pic, target, x, y, frame);
}

void Pict_DrawScaledPlainTo(int target_width, int target_height, const Picture& pic, const ImageView* target, int x,
                            int y, std::uint16_t frame) {
  DrawScaledImpl<RowKind::kPlain>(0, target_width, target_height, pic, target, x, y, frame);
}

void Pict_DrawScaledPlain(float scale, const Picture& pic, const ImageView* target, int x, int y,
                          std::uint16_t frame) {
  Pict_DrawScaledPlainTo(ScaledSize(Pict_GetFrameWidth(pic, frame), scale),
                         ScaledSize(Pict_GetFrameHeight(pic, frame), scale), pic, target, x, y, frame);
}
