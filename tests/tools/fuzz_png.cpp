// The picture tool's PNG reader on any bytes: a picture it accepts is
// within the size cap, with exactly its pixels and a whole palette.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/v12/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IndexedImage image;
  std::string error;
  if (!ReadIndexedPngBytes(data, size, &image, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const auto area = static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height);
  if (image.width < 0 || image.height < 0 || area > kMaxPngPixels || image.pixels.size() != area) std::abort();
  if (image.palette.size() != 768 || image.transparent < -1 || image.transparent > 255) std::abort();
  return 0;
}
