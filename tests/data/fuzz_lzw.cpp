// Fuzz target: the LZW decoder on any bytes, with any destination capacity;
// and round trips through the coder of the input and of what was decoded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/lzw.h"

namespace {

void RoundTrip(const std::uint8_t* raw, std::size_t n) {
  if (n == 0) return;
  // 12-bit codes give at most 1.5 bytes per input byte plus two.
  std::vector<std::uint8_t> packed(n * 3 / 2 + 2);
  const int m = Lzw_Compress(packed.data(), static_cast<int>(packed.size()), raw, static_cast<int>(n));
  if (m <= 0) std::abort();
  std::vector<std::uint8_t> back(n);
  const int k = Lzw_Decompress(back.data(), static_cast<int>(n), packed.data(), m);
  if (k != static_cast<int>(n) || std::memcmp(back.data(), raw, n) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes choose the destination capacity, the rest is the
  // stream; both buffers are exactly their size, so ASan sees any overrun.
  const std::size_t capacity = size >= 2 ? (data[0] | (data[1] << 8)) : 0;
  const std::vector<std::uint8_t> stream(data + (size >= 2 ? 2 : size), data + size);
  std::vector<std::uint8_t> out(capacity);
  const int n = Lzw_Decompress(out.data(), static_cast<int>(capacity), stream.data(),
                               static_cast<int>(stream.size()));
  if (n < -1 || n > static_cast<int>(capacity)) std::abort();
  if (n > 0) RoundTrip(out.data(), static_cast<std::size_t>(n));
  RoundTrip(data, size);
  return 0;
}
