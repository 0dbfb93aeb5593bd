// Drawing V12 frames into 8-bit colour-index buffers, straight from their
// run-length rows: transparent runs are never touched, opaque runs are
// copied, clipping works on whole runs where it can.
//
// Coordinates: a frame drawn at (x, y) has the top-left corner of its whole
// W x H box (its transparent top rows included) at target column x, row y.
// A "frame column" is a pixel's column inside the frame (0 at its left
// edge), a "frame row" its row inside the frame (0 at its top; the first
// stored row is frame row `top`).
//
// Every draw ignores a frame number at or above the frame count, an empty
// picture and a frame without stored rows. The clipped draws write only
// inside the clip rectangle; the caller keeps the clip inside the target.
#pragma once

#include <cstdint>

#include "media/picture.h"

// An 8-bit buffer, or a rectangle in one. As a draw's target it gives the
// pixels and the row distance (stride); as a clip it gives x, y, width and
// height. Many callers pass the same record for both.
//
// The stride is carried apart from the width: a page whose rows are padded
// to a multiple of 4 bytes has a stride larger than its width.
struct ImageView {
  std::uint8_t* pixels = nullptr;  // top-left pixel of the buffer; rows top-down
  std::int32_t x = 0;              // rectangle's left edge, in buffer columns
  std::int32_t y = 0;              // rectangle's top edge, in buffer rows
  std::int32_t width = 0;          // rectangle width in pixels
  std::int32_t height = 0;         // rectangle height in rows
  std::int32_t key = -1;           // transparent colour of the buffer's owner, -1 for none
  std::int32_t stride = 0;         // bytes from one buffer row to the next
};

// A view of a whole buffer: x = y = 0.
ImageView View_Make(std::uint8_t* pixels, int width, int height, int stride, int key = -1);

// Opaque pixels inside the clip.
void Pict_DrawClipped(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                      std::uint16_t frame);

// Opaque pixels without clipping: the caller guarantees that the frame's
// stored rows lie inside the target (checked by assertions in debug builds).
void Pict_Draw(const Picture& pic, const ImageView* target, int x, int y, std::uint16_t frame);

// As Pict_DrawClipped, except pixels equal to the key's low byte.
void Pict_DrawKeyed(int key, const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                    std::uint16_t frame);

// map[pixel] for every opaque pixel (a 256-byte table); a null map draws as
// Pict_DrawClipped.
void Pict_DrawRemapped(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                       std::uint16_t frame, const std::uint8_t* map);

// Opaque pixels whose frame column + frame row is odd: a half-transparent
// figure whose pattern moves with the frame.
void Pict_DrawMesh(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                   std::uint16_t frame);

// Pixels other than the key byte as they are; key pixels as colour 0 where
// frame column + frame row is even, the target unchanged where it is odd.
void Pict_DrawShadowed(int key, const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                       std::uint16_t frame);

// map[pixel] (a null map: the pixel itself), every stored row r shifted
// sideways by offsets[r] (one signed value per stored row, counted from the
// first stored row). A pixel is written only when its shifted column lies
// inside the clip's columns.
void Pict_DrawWave(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                   std::uint16_t frame, const std::uint8_t* map, const std::int16_t* offsets);

// The frame as a mask: under every visible opaque pixel the target pixel t
// becomes map[t].
void Pict_DrawRecolor(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                      std::uint16_t frame, const std::uint8_t* map);

// The whole W x H box within the clip: opaque pixels as they are, every
// transparent pixel in the fill colour (-1: the frame's own transparent
// colour, header byte 10; otherwise its low byte).
void Pict_DrawOpaque(const Picture& pic, const ImageView* target, const ImageView* clip, int x, int y,
                     std::uint16_t frame, int fill);
