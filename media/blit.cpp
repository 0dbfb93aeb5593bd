/*
 * Draws run-length frames into 8-bit buffers by walking their stored rows: a 16-bit byte length,
 * then pairs of transparent skip and opaque count, each count followed by its pixels. Draws that
 * differ only in how a pixel is written share one path: the frame header is read, the clip
 * rectangle is turned into frame columns and stored rows, and each visible piece of a run goes to
 * a small function. The unclipped, wave and whole-box draws walk the rows themselves, because they
 * check, shift or fill differently.
 */
#include "media/blit.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "media/blit_frame.h"

ImageView View_Make(std::uint8_t* pixels, int width, int height, int stride, int key) {
  ImageView v;
  v.pixels = pixels;
  v.width = width;
  v.height = height;
  v.stride = stride;
  v.key = key;
  return v;
}

namespace {

using i64 = std::int64_t;

// What a clipped draw may touch, in frame terms.
struct ClipWindow {
  int left = 0, right = 0;   // frame columns left <= c < right
  int first = 0, last = 0;   // stored rows first <= r < last
  i64 y0 = 0;                // target row of the first stored row
};

// Steps 2 to 5 of every clipped draw: false when nothing can be visible.
bool ClipFrame(const BlitFrame& f, const ImageView* clip, i64 x, i64 y, ClipWindow* cw) {
  const i64 y0 = y + f.top;
  const i64 cx = clip->x, cy = clip->y, cwidth = clip->width, ch = clip->height;
  // Edges that merely touch do not overlap: a clip of rows 10 to 19 has cy + ch = 20 and rejects a
  // frame whose stored rows start at 20.
  if (cy >= y0 + f.n || cy + ch <= y0 || cx >= x + f.w || cx + cwidth <= x) return false;
  // After the rejection above, the results fit the frame and can be narrowed to int. A clip at x
  // 10, 20 wide, over a 16-wide frame at x 5 gives left 5 and right min(25, 16) = 16.
  cw->left = static_cast<int>(std::max<i64>(cx - x, 0));
  cw->right = static_cast<int>(std::min<i64>(cx + cwidth - x, f.w));
  cw->first = static_cast<int>(std::max<i64>(cy - y0, 0));
  cw->last = static_cast<int>(std::min<i64>(cy + ch - y0, f.n));
  cw->y0 = y0;
  // A clip of zero width inside the frame passes the first test but yields left equal to right, so
  // it is caught here.
  return cw->left < cw->right && cw->first < cw->last;
}

// Follows the stored rows inside the window and hands every visible part of
// an opaque run to put(dst, src, count, frame column, frame row).
template <class Put>
void WalkClipped(const BlitFrame& f, const ClipWindow& cw, const ImageView* target, i64 x, Put put) {
  const std::uint8_t* p = f.rows;
  // Rows vary in length, so the ones above the clip can only be passed by stepping from length to
  // length.
  for (int r = 0; r < cw.first; ++r) p = Blit_NextRow(p);
  for (int r = cw.first; r < cw.last; ++r) {
    const std::uint8_t* q = p + 2;
    const std::uint8_t* const end = q + Le16(p);
    // Advancing p before the pixels are looked at lets the loop leave a row early without losing
    // the start of the next one.
    p = end;
    if (q == end) continue;
    // Target index of frame column 0; columns written are never left of the clip.
    const i64 base = (cw.y0 + r) * target->stride + x;
    int c = 0;
    while (q < end) {
      c += Le16(q);
      q += 2;
      // A row may end with a skip that has no count after it, so the end is tested before the
      // count is read.
      if (c >= cw.right || q >= end) break;
      const int count = Le16(q);
      q += 2;
      // With a skip of 3, a count of 10 and a window of columns 5 to 7 (right = 8), c is 3, stop
      // is 8 and s is 5: put receives 3 pixels starting 2 bytes into the run.
      const int stop = std::min(c + count, cw.right);
      if (stop > cw.left) {
        const int s = std::max(c, cw.left);
        put(target->pixels + (base + s), q + (s - c), stop - s, s, f.top + r);
      }
      c += count;
      q += count;
      if (c >= cw.right) break;
    }
  }
}

template <class Put>
void DrawClippedWith(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                     std::uint16_t frame, Put put) {
  BlitFrame f;
  ClipWindow cw;
  // The order matters: ClipFrame uses the fields that Blit_GetFrame fills in.
  if (!Blit_GetFrame(pic, frame, &f) || !ClipFrame(f, clip, x, y, &cw)) return;
  WalkClipped(f, cw, target, x, put);
}

void CopyRun(std::uint8_t* dst, const std::uint8_t* src, int n, int, int) {
  std::memcpy(dst, src, static_cast<std::size_t>(n));
}

}  // namespace

void Pict_DrawClipped(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                      std::uint16_t frame) {
  DrawClippedWith(pic, target, clip, x, y, frame, CopyRun);
}

void Pict_Draw(const Picture& pic, const ImageView* target, int x, int y, std::uint16_t frame) {
  BlitFrame f;
  if (!Blit_GetFrame(pic, frame, &f)) return;
  const i64 y0 = static_cast<i64>(y) + f.top;
  // The width check covers the full frame, the height check only the stored rows. A frame with 5
  // transparent top rows may therefore be drawn at y = -5, since y0 is then 0.
  assert(x >= 0 && static_cast<i64>(x) + f.w <= target->width && "Pict_Draw: frame outside the target");
  assert(y0 >= 0 && y0 + f.n <= target->height && "Pict_Draw: frame outside the target");
  const std::uint8_t* p = f.rows;
  for (int r = 0; r < f.n; ++r) {
    const std::uint8_t* q = p + 2;
    const std::uint8_t* const end = q + Le16(p);
    p = end;
    std::uint8_t* const row = Blit_At(target->pixels, target->stride, x, y0 + r);
    int c = 0;
    while (q < end) {
      c += Le16(q);
      q += 2;
      if (q >= end) break;
      const int count = Le16(q);
      q += 2;
      std::memcpy(row + c, q, static_cast<std::size_t>(count));
      c += count;
      q += count;
    }
  }
}

void Pict_DrawKeyed(int key, const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                    std::uint16_t frame) {
  // A key of -1 becomes 255 here; it does not switch the key test off.
  const std::uint8_t k = static_cast<std::uint8_t>(key);
  DrawClippedWith(pic, target, clip, x, y, frame, [k](std::uint8_t* dst, const std::uint8_t* src, int n, int, int) {
    for (int i = 0; i < n; ++i) {
      if (src[i] != k) dst[i] = src[i];
    }
  });
}

void Pict_DrawRemapped(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                       std::uint16_t frame, const std::uint8_t* map) {
  if (!map) {
    Pict_DrawClipped(pic, target, clip, x, y, frame);
    return;
  }
  DrawClippedWith(pic, target, clip, x, y, frame, [map](std::uint8_t* dst, const std::uint8_t* src, int n, int, int) {
    for (int i = 0; i < n; ++i) dst[i] = map[src[i]];
  });
}

void Pict_DrawMesh(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                   std::uint16_t frame) {
  DrawClippedWith(pic, target, clip, x, y, frame,
                  [](std::uint8_t* dst, const std::uint8_t* src, int n, int column, int row) {
                    // Starts at the first pixel whose column plus row is odd: column 4, row 2
                    // starts at i = 1, which is column 5. The column passed in is counted after
                    // clipping, so the pattern stays put in the frame wherever the clip cuts a
                    // run.
                    for (int i = ((column + row) & 1) ? 0 : 1; i < n; i += 2) dst[i] = src[i];
                  });
}

void Pict_DrawShadowed(int key, const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                       std::uint16_t frame) {
  const std::uint8_t k = static_cast<std::uint8_t>(key);
  DrawClippedWith(pic, target, clip, x, y, frame,
                  [k](std::uint8_t* dst, const std::uint8_t* src, int n, int column, int row) {
                    for (int i = 0; i < n; ++i) {
                      if (src[i] != k) {
                        // Shadow pixels fall on the even squares, the complement of the odd
                        // squares that Pict_DrawMesh draws.
                        dst[i] = src[i];
                      } else if (((column + i + row) & 1) == 0) {
                        dst[i] = 0;
                      }
                    }
                  });
}

void Pict_DrawRecolor(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                      std::uint16_t frame, const std::uint8_t* map) {
  assert(map && "Pict_DrawRecolor needs a colour map");
  if (!map) return;
  DrawClippedWith(pic, target, clip, x, y, frame, [map](std::uint8_t* dst, const std::uint8_t*, int n, int, int) {
    // The result depends on what the target already holds, so drawing the same frame twice applies
    // the map twice.
    for (int i = 0; i < n; ++i) dst[i] = map[dst[i]];
  });
}

void Pict_DrawWave(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                   std::uint16_t frame, const std::uint8_t* map, const std::int16_t* offsets) {
  assert(offsets && "Pict_DrawWave needs row offsets");
  BlitFrame f;
  if (!offsets || !Blit_GetFrame(pic, frame, &f)) return;
  const i64 y0 = static_cast<i64>(y) + f.top;
  const i64 cy = clip->y, ch = clip->height;
  // Only the rows can be rejected up front; whether a row is visible sideways depends on its own
  // offset.
  if (cy >= y0 + f.n || cy + ch <= y0) return;
  const int first = static_cast<int>(std::max<i64>(cy - y0, 0));
  const int last = static_cast<int>(std::min<i64>(cy + ch - y0, f.n));
  // Clip columns in unshifted frame terms; each row moves them by its offset.
  const i64 clip_left = static_cast<i64>(clip->x) - x;
  const i64 clip_right = clip_left + clip->width;
  const std::uint8_t* p = f.rows;
  for (int r = 0; r < first; ++r) p = Blit_NextRow(p);
  for (int r = first; r < last; ++r) {
    const std::uint8_t* q = p + 2;
    const std::uint8_t* const end = q + Le16(p);
    p = end;
    // The index counts from the first stored row, not the first visible one, so rows cut off at
    // the top still use up their offsets.
    const i64 off = offsets[r];
    // For clip columns 0 to 9 and an offset of 3, lo is -3 and hi is 7: frame column 6 lands on
    // target column 9, the last one inside.
    const i64 lo = clip_left - off, hi = clip_right - off;  // frame columns that land inside
    if (q == end || lo >= hi) continue;
    const i64 base = (y0 + r) * target->stride + x + off;
    i64 c = 0;
    while (q < end) {
      c += Le16(q);
      q += 2;
      if (c >= hi || q >= end) break;
      const int count = Le16(q);
      q += 2;
      // A run wholly left of lo gives s >= e and writes nothing. A negative lo does no harm, as c
      // starts at 0 and keeps s inside the run.
      const i64 s = std::max(c, lo), e = std::min<i64>(c + count, hi);
      for (i64 i = s; i < e; ++i) {
        const std::uint8_t v = q[i - c];
        target->pixels[base + i] = map ? map[v] : v;
      }
      c += count;
      q += count;
    }
  }
}

void Pict_DrawOpaque(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                     std::uint16_t frame, int fill) {
  BlitFrame f;
  if (!Blit_GetFrame(pic, frame, &f)) return;
  const int colour = fill == -1 ? f.transparent : (fill & 0xFF);
  // The whole box, cut by the clip, in frame terms.
  const i64 left = std::max<i64>(static_cast<i64>(clip->x) - x, 0);
  const i64 right = std::min<i64>(static_cast<i64>(clip->x) + clip->width - x, f.w);
  const i64 first = std::max<i64>(static_cast<i64>(clip->y) - y, 0);
  const i64 last = std::min<i64>(static_cast<i64>(clip->y) + clip->height - y, f.h);
  if (left >= right || first >= last) return;
  const std::size_t span = static_cast<std::size_t>(right - left);
  const std::uint8_t* p = f.rows;
  const i64 stored_end = f.top + f.n;
  // Brings p to the first stored row to be drawn: with top 4 and first 6 it steps twice. A clip
  // starting above the stored rows skips nothing, and the min keeps p from stepping past the last
  // stored row.
  for (i64 fr = f.top; fr < std::min(first, stored_end); ++fr) p = Blit_NextRow(p);
  for (i64 fr = first; fr < last; ++fr) {
    std::uint8_t* const row = target->pixels + ((static_cast<i64>(y) + fr) * target->stride + x + left);
    // Rows outside the stored range have no data, so they are filled without moving p.
    if (fr < f.top || fr >= stored_end) {
      std::memset(row, colour, span);
      continue;
    }
    const std::uint8_t* q = p + 2;
    const std::uint8_t* const end = q + Le16(p);
    p = end;
    if (q == end) {
      std::memset(row, colour, span);
      continue;
    }
    i64 c = 0;
    while (q < end && c < right) {
      const i64 skip_end = c + Le16(q);
      q += 2;
      // Positions in row count from left. With left 2, right 10, a skip of 6 and a count of 8,
      // four fill bytes go to row + 0 and then four pixels to row + 4.
      const i64 fs = std::max(c, left), fe = std::min(skip_end, right);
      if (fs < fe) std::memset(row + (fs - left), colour, static_cast<std::size_t>(fe - fs));
      c = skip_end;
      if (q >= end) break;
      const int count = Le16(q);
      q += 2;
      const i64 s = std::max(c, left), e = std::min<i64>(c + count, right);
      if (s < e) std::memcpy(row + (s - left), q + (s - c), static_cast<std::size_t>(e - s));
      c += count;
      q += count;
    }
  }
}
