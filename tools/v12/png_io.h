// Reading and writing 8-bit indexed PNG files for the picture tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;   // width * height colour indices, top-down
  std::vector<std::uint8_t> palette;  // 768 bytes (r, g, b), unused entries 0
  int transparent = -1;               // the first fully transparent index, or -1
};

// The largest picture the reader takes, in pixels (4096 x 4096): a game
// picture is far smaller, and the size is checked before anything is
// allocated, so a small file cannot declare gigabytes of pixels.
constexpr std::uint64_t kMaxPngPixels = 4096ull * 4096ull;
// The largest PNG file the reader takes.
constexpr std::uint64_t kMaxPngFileBytes = 64ull << 20;

// Reads an indexed-colour PNG (bit depth 1 to 8). False with a reason in
// *error for anything else, a damaged file, a folder or a picture over
// kMaxPngPixels.
bool ReadIndexedPng(const std::string& path, IndexedImage* image, std::string* error);
// The same from the bytes of a PNG file; the reason is not prefixed with a
// path.
bool ReadIndexedPngBytes(const std::uint8_t* data, std::size_t size, IndexedImage* image, std::string* error);

// Writes an 8-bit indexed PNG with a 256-colour palette; the transparent
// index (when 0..255) is written as fully transparent.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error);
