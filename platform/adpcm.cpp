// Microsoft ADPCM: blocks of a header per channel (coefficient index,
// delta, two starting samples) followed by 4-bit codes, high nibble first.
#include "platform/adpcm.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace adpcm {
namespace {

// Step factors in 1/256, indexed by the raw code, so entries 8 to 15 serve the negative codes -8
// to -1. Small codes shrink the step (230/256), while code 8, which is -8, triples it.
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// Largest step whose product with the biggest factor, 768, still fits a 32-bit int.
constexpr int kMaxDelta = 0x7FFFFFFF / 768;

// Running state of one channel: s1 is the newest sample, s2 the one before it, and c1 and c2
// weight them in 1/256.
struct Channel {
  int c1 = 0, c2 = 0, delta = 0, s1 = 0, s2 = 0;
};

std::int16_t Le16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// Predicts from the last two samples, adds the code times the step, then adapts the step. With c1
// 256, c2 0, s1 100 and delta 16, code 15 means -1 and yields 84; the step falls to 14 and is
// raised to 16.
std::int16_t Step(Channel& ch, unsigned code) {
  const int signed_code = (code & 8) ? static_cast<int>(code) - 16 : static_cast<int>(code);
  // Each product can reach 2^30, so their sum could overflow 32 bits.
  const std::int64_t predicted =
      ((static_cast<std::int64_t>(ch.s1) * ch.c1 + static_cast<std::int64_t>(ch.s2) * ch.c2) >> 8) +
      static_cast<std::int64_t>(signed_code) * ch.delta;
  const int sample = static_cast<int>(std::clamp<std::int64_t>(predicted, -32768, 32767));
  ch.s2 = ch.s1;
  ch.s1 = sample;
  ch.delta = (kAdaptation[code] * ch.delta) >> 8;
  if (ch.delta < 16) ch.delta = 16;
  if (ch.delta > kMaxDelta) ch.delta = kMaxDelta;  // the step can only grow so far before it overflows
  return static_cast<std::int16_t>(sample);
}

}  // namespace
}  // namespace adpcm

AdpcmResult Adpcm_Decode(const WAVEFORMATEX* format, std::size_t format_size, const std::uint8_t* data,
                         std::size_t size, std::vector<std::int16_t>* out) {
  out->clear();
  if (!format || format_size < sizeof(WAVEFORMATEX) + 4) return AdpcmResult::Unsupported;
  if (format->wFormatTag != WAVE_FORMAT_ADPCM) return AdpcmResult::Unsupported;
  const int channels = format->nChannels;
  const std::size_t block = format->nBlockAlign;
  if (channels < 1 || channels > 2 || format->wBitsPerSample != 4) return AdpcmResult::Unsupported;
  if (format->nSamplesPerSec < 1000 || format->nSamplesPerSec > 192000) return AdpcmResult::Unsupported;
  // A channel's header takes 7 bytes: one for the index and two each for the delta and both
  // samples.
  if (block < static_cast<std::size_t>(7 * channels) || block > 0x8000) return AdpcmResult::Unsupported;
  const auto* extra = reinterpret_cast<const std::uint8_t*>(format) + sizeof(WAVEFORMATEX);
  const std::size_t num_coef = static_cast<std::uint16_t>(adpcm::Le16(extra + 2));
  if (num_coef < 1 || num_coef > 256) return AdpcmResult::Unsupported;
  // The table must fit both the size the record declares and the bytes really available.
  if (format->cbSize < 4 + 4 * num_coef || sizeof(WAVEFORMATEX) + 4 + 4 * num_coef > format_size) {
    return AdpcmResult::Unsupported;
  }
  std::vector<std::pair<int, int>> coef(num_coef);
  for (std::size_t i = 0; i < num_coef; ++i) {
    coef[i] = {adpcm::Le16(extra + 4 + 4 * i), adpcm::Le16(extra + 6 + 4 * i)};
  }
  // Two samples come from the header and two from each code byte, shared among the channels: a
  // mono block of 256 bytes gives 249 * 2 + 2 = 500.
  const std::size_t full_samples = (block - 7 * static_cast<std::size_t>(channels)) * 2 / channels + 2;
  out->reserve((size / block + 1) * full_samples * channels);

  for (std::size_t at = 0; at < size; at += block) {
    const std::size_t len = std::min(block, size - at);
    if (len < static_cast<std::size_t>(7 * channels)) break;  // no whole header: nothing to decode
    const std::uint8_t* p = data + at;
    adpcm::Channel ch[2];
    for (int c = 0; c < channels; ++c) {
      const unsigned index = p[c];
      // Samples of earlier blocks are still in out at this point; Adpcm_DecodeToPcm22050Mono
      // discards them.
      if (index >= num_coef) return AdpcmResult::BadData;
      ch[c].c1 = coef[index].first;
      ch[c].c2 = coef[index].second;
    }
    p += channels;
    // The header is grouped by field, not by channel: all deltas, then all s1, then all s2.
    for (int c = 0; c < channels; ++c, p += 2) ch[c].delta = adpcm::Le16(p);
    for (int c = 0; c < channels; ++c, p += 2) ch[c].s1 = adpcm::Le16(p);
    for (int c = 0; c < channels; ++c, p += 2) ch[c].s2 = adpcm::Le16(p);
    // s2 is the older sample, so it is written first.
    for (int c = 0; c < channels; ++c) out->push_back(static_cast<std::int16_t>(ch[c].s2));
    for (int c = 0; c < channels; ++c) out->push_back(static_cast<std::int16_t>(ch[c].s1));
    const std::uint8_t* end = data + at + len;
    // Codes alternate between channels: in stereo the high nibble is for channel 0 and the low one
    // for channel 1, in mono both are for channel 0.
    int which = 0;
    for (; p < end; ++p) {
      out->push_back(adpcm::Step(ch[which], *p >> 4));
      which = (which + 1) % channels;
      out->push_back(Step(ch[which], *p & 0x0F));
      which = (which + 1) % channels;
    }
  }
  return AdpcmResult::Ok;
}

std::vector<std::int16_t> Pcm_ToMono22050(const std::int16_t* samples, std::size_t frames, int channels,
                                          std::uint32_t rate) {
  std::vector<std::int16_t> mono(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[i * channels + c];
    mono[i] = static_cast<std::int16_t>(sum / channels);
  }
  if (rate == 22050 || frames == 0) return mono;
  // At least one frame comes out, even when a very short sound at a high rate would round down to
  // none.
  const std::size_t out_frames =
      std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<std::uint64_t>(frames) * 22050 / rate));
  std::vector<std::int16_t> out(out_frames);
  for (std::size_t i = 0; i < out_frames; ++i) {
    // Source position in 16.16 fixed point. At 11025 Hz, output frame 1 gives 32768: k is 0 and
    // the fraction one half, midway between frames 0 and 1.
    const std::uint64_t pos = static_cast<std::uint64_t>(i) * rate * 65536 / 22050;
    const std::size_t k = static_cast<std::size_t>(pos >> 16);
    const int frac = static_cast<int>(pos & 0xFFFF);
    // Past the end both neighbours become the last frame, so its value is held.
    const int a = mono[std::min(k, frames - 1)];
    const int b = mono[std::min(k + 1, frames - 1)];
    out[i] = static_cast<std::int16_t>(a + static_cast<int>((static_cast<std::int64_t>(b - a) * frac) >> 16));
  }
  return out;
}

AdpcmResult Adpcm_DecodeToPcm22050Mono(const WAVEFORMATEX* format, std::size_t format_size, const std::uint8_t* data,
                                       std::size_t size, std::vector<std::int16_t>* out) {
  std::vector<std::int16_t> decoded;
  const AdpcmResult r = Adpcm_Decode(format, format_size, data, size, &decoded);
  out->clear();
  if (r != AdpcmResult::Ok) return r;
  // An Ok result guarantees a non-null format with one or two channels, so the division below is
  // defined.
  const int channels = format->nChannels;
  *out = Pcm_ToMono22050(decoded.data(), decoded.size() / channels, channels, format->nSamplesPerSec);
  return AdpcmResult::Ok;
}

}  // namespace platform
