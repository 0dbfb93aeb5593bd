// 24-bit BMP reader: arbitrary bytes offered as a file; an accepted image
// has positive sizes and rows of the 24-bit stride.
#include <cstdint>
#include <cstdlib>

#include "media/bmp24.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  RgbImage img;
  if (Rgb_ReadBmp(img, data, size) == 0) {
    if (img.width <= 0 || img.height <= 0 || img.stride != (img.width * 3 + 3) / 4 * 4 || !img.pixels) std::abort();
    // Touch the last pixel byte of the image.
    volatile std::uint8_t last = img.pixels[img.stride * (img.height - 1) + img.width * 3 - 1];
    (void)last;
  } else if (img.info) {
    std::abort();
  }
  return 0;
}
