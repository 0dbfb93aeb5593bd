// V12 loader: arbitrary bytes offered as a picture; an accepted image has
// every frame decoded into a buffer of exactly its size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/memory.h"
#include "media/picture.h"

// Copies the input into a block of its own size and offers it to Pict_Attach. Once accepted, each
// frame must have a header and a whole palette inside the image before it is decoded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 24)) return 0;
  auto* block = static_cast<std::uint8_t*>(Mem_Alloc(size));
  if (!block) return 0;
  if (size) std::memcpy(block, data, size);
  Picture pic;
  if (Pict_Attach(pic, block, static_cast<std::uint32_t>(size)) != 0) return 0;
  const std::uint32_t count = Pict_FrameCount(pic);
  // Runs one step past the last frame: with 3 frames, n = 3 must give no header, no palette and
  // width 0.
  for (std::uint32_t n = 0; n <= count; ++n) {
    const std::uint8_t* header = Pict_FrameHeader(pic, n);
    if (n == count) {
      if (header || Pict_FramePalette(pic, n) || Pict_GetFrameWidth(pic, n)) std::abort();
      break;
    }
    const std::uint8_t* palette = Pict_FramePalette(pic, n);
    if (!header || !palette || palette + 768 > pic.data + pic.size) std::abort();
    const std::size_t area =
        static_cast<std::size_t>(Pict_GetFrameWidth(pic, n)) * static_cast<std::size_t>(Pict_GetFrameHeight(pic, n));
    // Holds exactly width times height bytes, so a longer decode would leave the vector.
    std::vector<std::uint8_t> pixels(area);
    Pict_DecodeFrame(pixels.data(), header, Pict_FrameRows(pic, n));
  }
  return 0;
}
