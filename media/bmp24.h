// RgbImage: a 24-bit top-down device-independent bitmap in memory, loaded
// from a 24-bit BMP file or a packed YCbCr file (media/ycbcr.h), filled and
// drawn to a window. Pixels are blue, green, red; rows are padded to a
// multiple of 4 bytes (the stride).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win_gdi.h"

constexpr std::uint32_t RGB_INFO_SIZE = 40;  // the bitmap information header before the pixels

class RgbImage {
 public:
  RgbImage() = default;
  ~RgbImage();
  RgbImage(const RgbImage&) = delete;
  RgbImage& operator=(const RgbImage&) = delete;

  std::uint8_t* info = nullptr;    // owned: a 40-byte information header, then the pixels
  std::uint8_t* pixels = nullptr;  // info + 40
  std::int16_t origin_x = 0, origin_y = 0;  // position in window coordinates, for Rgb_Draw
  std::int16_t width = 0, height = 0;
  std::int16_t key = -1;  // not used
  std::int16_t stride = 0;  // (width x 3 + 3) / 4 x 4
};

void Rgb_Free(RgbImage& img);

// Allocates a zeroed block of the header and height x (width + width mod 4)
// x 3 pixel bytes (at least stride x height) and writes the header (40,
// width, -height, 1 plane, 24 bits, no compression, the pixel size).
// Returns the pixel block's size; -1 for sizes outside 0..32767, a stride
// above 32,767 bytes (a width above 10,921) or when memory runs out
// (OutOfMemoryFlag set).
int Rgb_Create(RgbImage& img, int width, int height);

// A 24-bit BMP file: the 14-byte file header, the 40-byte information
// header, the pixel rows from offset 54 bottom row first. 0, or -1 when the
// file cannot be read, is not 24-bit, gives a size Rgb_Create refuses (or
// a zero or top-down height), or holds fewer than stride x height pixel bytes.
std::int8_t Rgb_LoadBmp(RgbImage& img, const char* path);
// The same from a file's bytes in memory.
std::int8_t Rgb_ReadBmp(RgbImage& img, const std::uint8_t* file, std::size_t size);

// A packed YCbCr file. 0, or -1 when it cannot be read or decoded.
std::int8_t Rgb_LoadPacked(RgbImage& img, const char* path);
// The same from a file's bytes in memory.
std::int8_t Rgb_ReadPacked(RgbImage& img, const std::uint8_t* file, std::size_t size);

// StretchDIBits 1:1 of the image rectangle at (x - origin x, y - origin y)
// to the window rectangle (x, y, width, height); nothing without an image.
void Rgb_Draw(const RgbImage& img, HDC dc, int x, int y, int width, int height);

// Sets width x height x 3 / 4 32-bit words from the first pixel on.
void Rgb_Fill32(RgbImage& img, std::uint32_t value);
void Rgb_SetOrigin(RgbImage& img, int x, int y);
