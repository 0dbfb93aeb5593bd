// Writes the wave archive "d_wave.pac": a directory of 2,123 (u32 offset,
// u32 size) entries, then the sounds, each a complete RIFF WAVE file, in
// entry order.
#pragma once

#include <vector>

#include "tools/forge/sound/pcm.h"

namespace forge::sound {

inline constexpr int kArchiveEntries = 2123;

// entries holds 2,123 WAVE files; an empty one gets offset 0 and size 0.
// Empty bytes when the count is wrong or the archive would pass 4 GB.
Bytes WaveArchive_Build(const std::vector<Bytes>& entries);

}  // namespace forge::sound
