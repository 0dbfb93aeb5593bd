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

// Reads an indexed-colour PNG (bit depth 1 to 8). False with a reason in
// *error for anything else or a damaged file.
bool ReadIndexedPng(const std::string& path, IndexedImage* image, std::string* error);

// Writes an 8-bit indexed PNG with a 256-colour palette; the transparent
// index (when 0..255) is written as fully transparent.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error);
