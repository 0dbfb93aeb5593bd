// LZSS: the decoder on arbitrary (cut, corrupt) streams into a destination
// of a size taken from the input, and encode-then-decode of short inputs.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "media/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint32_t dest_size = data[0] | (static_cast<std::uint32_t>(data[1]) << 8);
  const std::uint8_t* stream = data + 2;
  const auto stream_len = static_cast<std::uint32_t>(size - 2);

  // Exactly dest_size bytes, so any write past the end is caught.
  std::unique_ptr<std::uint8_t[]> dest(new std::uint8_t[dest_size ? dest_size : 1]);
  const std::int32_t n = Lzss_Decode(stream_len, stream, dest.get(), dest_size);
  if (n < -1 || n > static_cast<std::int32_t>(dest_size)) std::abort();

  // The encoder is far slower than the decoder; short inputs cover its paths.
  if (stream_len <= 512) {
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(Lzss_MaxPacked(stream_len)));
    const std::uint32_t p = Lzss_Encode(stream_len, stream, packed.data());
    std::vector<std::uint8_t> back(stream_len);
    if (Lzss_Decode(p, packed.data(), back.data(), stream_len) != static_cast<std::int32_t>(stream_len)) std::abort();
    if (stream_len && std::memcmp(back.data(), stream, stream_len) != 0) std::abort();
  }
  return 0;
}
