// Drawing V12 frames enlarged or reduced, straight from their coded rows.
//
// Steps are integers in thousandths of a pixel: 1,000 is one target pixel
// per source pixel, 500 one per two, 2,000 two per one. x and y place the
// top-left corner of the unscaled W x H box; the whole target (columns 0 to
// width - 1, rows 0 to height - 1, rows `stride` bytes apart) is the clip.
// The early rejection tests use the unscaled sizes, so a figure whose
// unscaled box lies wholly off the target is not drawn even when its scaled
// box would reach it.
#pragma once

#include <cstdint>

#include "media/blit.h"
#include "media/picture.h"

// Target width = W x scale and height = H x scale, truncated toward zero,
// then Pict_DrawScaledTo.
void Pict_DrawScaled(float scale, const Picture& pic, const ImageView* target, int x, int y, std::uint16_t frame);

// Draws frame `frame` scaled to target_width x target_height pixels.
void Pict_DrawScaledTo(int target_width, int target_height, const Picture& pic, const ImageView* target, int x,
                       int y, std::uint16_t frame);

// As the plain forms, but a pixel equal to the key's low byte is written
// only on every other target pixel, a checkerboard that starts on position
// 0 of the first drawn row and alternates from row to row.
void Pict_DrawScaledShadowed(int key, float scale, const Picture& pic, const ImageView* target, int x, int y,
                             std::uint16_t frame);
void Pict_DrawScaledShadowedTo(int key, int target_width, int target_height, const Picture& pic,
                               const ImageView* target, int x, int y, std::uint16_t frame);

// As Pict_DrawScaled(To) without the sideways limits: rows are still cut at
// the target's top and bottom, but the caller keeps every row inside the
// target's columns (checked by assertions in debug builds).
void Pict_DrawScaledPlain(float scale, const Picture& pic, const ImageView* target, int x, int y,
                          std::uint16_t frame);
void Pict_DrawScaledPlainTo(int target_width, int target_height, const Picture& pic, const ImageView* target, int x,
                            int y, std::uint16_t frame);

// The row procedures: one stored row (its length field first) drawn with
// the column step xstep into the target row at `row`, starting at column x.
// Pict_ScaleRow writes only columns 0 <= column < row_width and, after each
// run whose last source pixel keeps at least 255 thousandths, writes that
// pixel once more at the next position without advancing.
void Pict_ScaleRow(std::uint8_t* row, int x, const std::uint8_t* stored_row, int xstep, int row_width);
// Key pixels only where (position - x) mod 2 = parity; no tail pixel.
void Pict_ScaleRowShadowed(std::uint8_t* row, int x, const std::uint8_t* stored_row, int xstep, int row_width,
                           int key, int parity);
// Every produced pixel, no bounds, no tail pixel.
void Pict_ScaleRowPlain(std::uint8_t* row, int x, const std::uint8_t* stored_row, int xstep, int row_width);
