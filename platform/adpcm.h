// Microsoft ADPCM decoding, in place of the system's audio compression
// manager: the stored blocks become 22,050 Hz mono 16-bit PCM whatever the
// stored rate and channel count (stereo is mixed down, other rates are
// resampled linearly).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win_mm.h"

namespace platform {

enum class AdpcmResult {
  Ok = 0,
  BadData = -1,       // a block names a coefficient pair that does not exist
  Unsupported = -2,   // the format record cannot be decoded
};

// format: the ADPCM format record with format_size bytes available (the
// whole "fmt " chunk). Every byte of data is used: a short last block gives
// the samples its bytes hold.
AdpcmResult Adpcm_DecodeToPcm22050Mono(const WAVEFORMATEX* format, std::size_t format_size, const std::uint8_t* data,
                                       std::size_t size, std::vector<std::int16_t>* out);

// The samples of one channel-interleaved decode at the stored rate (for
// tests and for callers that want the stored layout).
AdpcmResult Adpcm_Decode(const WAVEFORMATEX* format, std::size_t format_size, const std::uint8_t* data,
                         std::size_t size, std::vector<std::int16_t>* interleaved);

// Mixes channels down and resamples 16-bit PCM to 22,050 Hz mono.
std::vector<std::int16_t> Pcm_ToMono22050(const std::int16_t* samples, std::size_t frames, int channels,
                                          std::uint32_t rate);

}  // namespace platform
