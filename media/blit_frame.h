// The header fields of one V12 frame, as the draws read them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "media/le.h"
#include "media/picture.h"

struct BlitFrame {
  const std::uint8_t* rows = nullptr;  // the first stored row
  int w = 0, h = 0;
  int top = 0, bottom = 0;
  int n = 0;            // stored rows: h - top - bottom
  int transparent = 0;  // header byte 10
};

// False for an empty picture, a frame number at or above the count and a
// frame without stored rows (top = H).
inline bool Blit_GetFrame(const Picture& pic, std::uint16_t frame, BlitFrame* f) {
  const std::uint8_t* hdr = Pict_FrameHeader(pic, frame);
  if (!hdr) return false;
  f->w = Le16(hdr + 4);
  f->h = Le16(hdr + 6);
  f->transparent = hdr[10];
  f->top = hdr[11];
  f->bottom = hdr[12];
  if (f->top >= f->h) return false;
  f->n = f->h - f->top - f->bottom;
  f->rows = hdr + V12_FRAME_HEADER_SIZE;
  return true;
}

// The row after the stored row at p.
inline const std::uint8_t* Blit_NextRow(const std::uint8_t* p) { return p + 2 + Le16(p); }

// The address of (column, row) in a buffer with the given stride.
inline std::uint8_t* Blit_At(std::uint8_t* pixels, std::int64_t stride, std::int64_t column, std::int64_t row) {
  return pixels + static_cast<std::ptrdiff_t>(row * stride + column);
}
