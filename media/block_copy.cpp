#include "media/block_copy.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

std::uint8_t MmxFlag = 0;

namespace {

// One row of `words` 64-bit words. memcpy of a fixed multiple of 8 compiles
// to wide loads and stores; nothing is left in multimedia registers that
// floating-point code after the copy could trip over.
inline void CopyWords(std::uint8_t* d, const std::uint8_t* s, std::size_t words) { std::memcpy(d, s, words * 8); }

}  // namespace

void Blit_Copy640x480(std::uint8_t* destination, const std::uint8_t* source, int source_stride) {
  constexpr int kWidth = 640, kRows = 480;
  if (source_stride == kWidth) {
    std::memcpy(destination, source, static_cast<std::size_t>(kWidth) * kRows);
    return;
  }
  for (int r = 0; r < kRows; ++r) {
    CopyWords(destination, source, kWidth / 8);
    destination += kWidth;
    source += source_stride;
  }
}

void Blit_CopyRect(std::uint8_t* destination, const std::uint8_t* source, int destination_stride, int units,
                   int row_count) {
  if (units <= 0) return;
  const std::size_t words = static_cast<std::size_t>(units);
  for (int r = 0; r < row_count; ++r) {
    CopyWords(destination, source, words);
    source += words * 8;
    destination += destination_stride;
  }
}

void Cpu_DetectMmx() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  MmxFlag = (__get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & (1u << 23))) ? 1 : 0;
#else
  MmxFlag = 0;
#endif
}
