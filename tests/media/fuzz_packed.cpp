// D1 and D2 readers on arbitrary file images.
#include <cstdint>
#include <cstring>
#include <vector>

#include "media/memory.h"
#include "media/packed_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  // An exact copy, so reading past the image is caught.
  std::vector<std::uint8_t> image(data, data + size);
  std::uint32_t length = 0;
  std::uint8_t tag[3];
  const auto n = static_cast<std::uint32_t>(size);
  Mem_Free(D2_Unpack(image.data(), n, &length, tag));
  Mem_Free(D1_Unpack(image.data(), n, &length, tag));
  return 0;
}
