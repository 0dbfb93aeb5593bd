// PNG images of what GDI drew, and golden-image comparison for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// An image of 0x00RRGGBB pixels, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

bool Png_Save(const std::string& path, const Image& image);
bool Png_Load(const std::string& path, Image* image);

// The whole desktop framebuffer.
Image Png_SnapshotDesktop();
// The pixels of a bitmap (8-bit ones through their colour table).
Image Png_SnapshotBitmap(HBITMAP bitmap);
// A rectangle of an image; parts outside the image are black.
Image Png_Crop(const Image& image, const RECT& r);

// Compares an image with the golden PNG at golden_path. On a mismatch the
// actual image is written to the current folder as "<name>.actual.png" and
// the message says where and how they differ. With the environment
// variable ZRN_UPDATE_GOLDEN=1 the golden is (re)written instead and the
// comparison passes.
struct GoldenResult {
  bool ok = false;
  std::string message;
};
GoldenResult Png_CompareGolden(const Image& actual, const std::string& golden_path);

}  // namespace platform
