// Builders of RIFF WAVE files, Microsoft ADPCM blocks and wave archives for
// the sound tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wavefix {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// One chunk; odd sizes get their pad byte.
inline void PutChunk(Bytes& b, const char* tag, const Bytes& body, std::int64_t size_field = -1) {
  PutTag(b, tag);
  Put32(b, size_field >= 0 ? static_cast<std::uint32_t>(size_field) : static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

inline Bytes Riff(const std::vector<std::pair<std::string, Bytes>>& chunks, const char* form = "WAVE") {
  Bytes inner;
  PutTag(inner, form);
  for (const auto& c : chunks) PutChunk(inner, c.first.c_str(), c.second);
  Bytes out;
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(inner.size()));
  out.insert(out.end(), inner.begin(), inner.end());
  return out;
}

inline Bytes PcmFormat(int channels, int rate, int bits, int tag = 1) {
  Bytes f;
  Put16(f, static_cast<std::uint32_t>(tag));
  Put16(f, static_cast<std::uint32_t>(channels));
  Put32(f, static_cast<std::uint32_t>(rate));
  Put32(f, static_cast<std::uint32_t>(rate * channels * bits / 8));
  Put16(f, static_cast<std::uint32_t>(channels * bits / 8));
  Put16(f, static_cast<std::uint32_t>(bits));
  return f;
}

inline Bytes Samples16(const std::vector<std::int16_t>& s) {
  Bytes b;
  for (std::int16_t v : s) Put16(b, static_cast<std::uint16_t>(v));
  return b;
}

// A 22,050 Hz mono 16-bit sound of `frames` samples of one value.
inline Bytes PcmWave(std::int16_t value, int frames, int rate = 22050) {
  return Riff({{"fmt ", PcmFormat(1, rate, 16)}, {"data", Samples16(std::vector<std::int16_t>(frames, value))}});
}

// The ADPCM format record with the seven standard coefficient pairs.
inline Bytes AdpcmFormat(int channels, int rate, int block_align) {
  const int samples_per_block = (block_align - 7 * channels) * 2 / channels + 2;
  Bytes f;
  Put16(f, 2);
  Put16(f, static_cast<std::uint32_t>(channels));
  Put32(f, static_cast<std::uint32_t>(rate));
  Put32(f, static_cast<std::uint32_t>(rate * block_align / samples_per_block));
  Put16(f, static_cast<std::uint32_t>(block_align));
  Put16(f, 4);
  Put16(f, 32);  // extra bytes: samples per block, count, 7 pairs
  Put16(f, static_cast<std::uint32_t>(samples_per_block));
  Put16(f, 7);
  const int coef[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
  for (const auto& c : coef) {
    Put16(f, static_cast<std::uint16_t>(c[0]));
    Put16(f, static_cast<std::uint16_t>(c[1]));
  }
  return f;
}

// A mono block with coefficient pair 0 (the previous sample), delta 16 and
// every code 1: each new sample is 16 above the last, a ramp from s2.
inline Bytes AdpcmRampBlock(std::int16_t s2, int code_bytes) {
  Bytes b;
  b.push_back(0);
  Put16(b, 16);
  Put16(b, static_cast<std::uint16_t>(s2 + 16));  // s1
  Put16(b, static_cast<std::uint16_t>(s2));       // s2
  for (int i = 0; i < code_bytes; ++i) b.push_back(0x11);
  return b;
}

// An archive: 2,123 directory entries, then the given sounds; entry i
// points at sounds[map(i)].
inline Bytes Archive(const std::vector<Bytes>& sounds, const std::vector<int>& entry_sound) {
  Bytes out(2123 * 8, 0);
  std::vector<std::uint32_t> offsets;
  for (const Bytes& s : sounds) {
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
  for (std::size_t i = 0; i < entry_sound.size() && i < 2123; ++i) {
    const int k = entry_sound[i];
    if (k < 0) continue;
    Bytes e;
    Put32(e, offsets[static_cast<std::size_t>(k)]);
    Put32(e, static_cast<std::uint32_t>(sounds[static_cast<std::size_t>(k)].size()));
    std::copy(e.begin(), e.end(), out.begin() + static_cast<std::ptrdiff_t>(i * 8));
  }
  return out;
}

inline bool WriteFile(const std::string& host_path, const Bytes& b) {
  std::FILE* f = std::fopen(host_path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace wavefix
