/*
 * Packs sounds into one block behind a fixed-size directory, filling each slot with a
 * little-endian offset and size as its sound is appended.
 */
#include "tools/forge/sound/wave_archive.h"

#include <cstdint>

namespace forge::sound {

Bytes WaveArchive_Build(const std::vector<Bytes>& entries) {
  if (entries.size() != static_cast<std::size_t>(kArchiveEntries)) return {};
  const std::size_t directory = static_cast<std::size_t>(kArchiveEntries) * 8;
  std::uint64_t total = directory;
  for (const Bytes& e : entries) total += e.size();
  // Offsets and sizes are stored in 32 bits, so the 64-bit total is checked before anything is
  // narrowed.
  if (total > 0xFFFFFFFFull) return {};
  Bytes out(directory, 0);
  out.reserve(static_cast<std::size_t>(total));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Counted from the start of the archive: the first non-empty sound gets 2123 * 8 = 16984.
    const std::uint32_t offset = entries[i].empty() ? 0 : static_cast<std::uint32_t>(out.size());
    const std::uint32_t size = static_cast<std::uint32_t>(entries[i].size());
    for (int b = 0; b < 4; ++b) {
      out[i * 8 + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(offset >> (8 * b));
      out[i * 8 + 4 + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(size >> (8 * b));
    }
    out.insert(out.end(), entries[i].begin(), entries[i].end());
  }
  return out;
}

}  // namespace forge::sound
