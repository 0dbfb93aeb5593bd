// Linear resampling of PCM (8 or 16 bits, mono or stereo, any rate) into
// the mixer's 44,100 Hz stereo stream: the DirectSound-shaped buffers and
// the video window's sound both play through it.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/audio.h"
#include "platform/win_mm.h"

namespace platform {

struct PcmFrames {
  const std::uint8_t* data = nullptr;
  std::uint64_t count = 0;  // whole frames
  WAVEFORMATEX format{};

  // One channel of one frame at 16-bit scale; a mono source gives its one
  // channel to both.
  float Sample(std::uint64_t frame, int channel) const {
    const std::uint8_t* p = data + frame * format.nBlockAlign;
    const int c = format.nChannels == 2 ? channel : 0;
    if (format.wBitsPerSample == 8) return (static_cast<float>(p[c]) - 128.0f) * 256.0f;
    std::int16_t v;
    std::memcpy(&v, p + 2 * c, 2);
    return static_cast<float>(v);
  }
};

// The source position's advance per output frame (frames << 32).
inline std::uint64_t Pcm_ResampleStep(std::uint32_t rate) {
  return (static_cast<std::uint64_t>(rate) << 32) / kAudioRate;
}

// Adds up to `frames` output frames of src, from *pos (frames << 32)
// advancing by step, into mix (interleaved stereo) with a gain per side.
// A looping source wraps (setting *wrapped); otherwise the mixing stops
// after the output frame that reaches the end, and the result is true.
inline bool Pcm_MixResampled(const PcmFrames& src, std::uint64_t* pos, std::uint64_t step, bool looping,
                             float gain_left, float gain_right, float* mix, int frames, bool* wrapped) {
  const std::uint64_t count = src.count;
  const std::uint64_t total = count << 32;
  for (int i = 0; i < frames; ++i) {
    const std::uint64_t k = *pos >> 32;
    const float frac = static_cast<float>(*pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    std::uint64_t next = k + 1;
    if (next >= count) next = looping ? 0 : k;
    for (int c = 0; c < 2; ++c) {
      const float a = src.Sample(k, c);
      const float b = src.Sample(next, c);
      mix[2 * i + c] += (a + (b - a) * frac) * (c == 0 ? gain_left : gain_right);
    }
    *pos += step;
    if (*pos >= total) {
      if (!looping) return true;
      *pos %= total;
      if (wrapped) *wrapped = true;
    }
  }
  return false;
}

}  // namespace platform
