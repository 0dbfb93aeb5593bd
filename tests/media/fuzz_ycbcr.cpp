// Packed YCbCr reader: arbitrary bytes offered as a file; an accepted image
// has the size its header gives, and the plane decoder never writes past the
// capacity it is given.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "media/bmp24.h"
#include "media/le.h"
#include "media/ycbcr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  RgbImage img;
  if (Rgb_ReadPacked(img, data, size) == 0) {
    if (size < 4 || img.width != Le16(data) || img.height != Le16(data + 2) || !img.pixels) std::abort();
  } else if (img.info) {
    std::abort();
  }
  // The plane decoder alone, into a buffer of exactly its capacity.
  const std::uint32_t capacity = size ? data[0] : 0;
  std::vector<std::uint8_t> out(capacity);
  const std::uint32_t n = Ycc_RleDecode(data, out.data(), static_cast<std::uint32_t>(size), YCC_ESCAPE_CHROMA, capacity);
  if (n > capacity) std::abort();
  return 0;
}
