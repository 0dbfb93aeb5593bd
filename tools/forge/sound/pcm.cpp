/*
 * Carries sound from float work buffers to 16-bit mono PCM and on to RIFF WAVE bytes, and back
 * from such bytes to samples. Pcm_Finish is the step from float to 16 bits; Pcm_Trim and
 * Pcm_Resample take finished PCM and return a new buffer. Wav_Bytes and Wav_Parse spell out every
 * number low byte first through shifts, so the layout does not depend on the host. Nothing is kept
 * between calls.
 */
#include "tools/forge/sound/pcm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace forge::sound {

namespace {

constexpr double kPcmPi = 3.14159265358979323846;

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// A chunk's four-letter tag, byte by byte (inserting a range of the
// literal makes GCC's overflow check miscount the reserved buffer).
void PutTag(Bytes& b, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
// Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more would
// otherwise run into the sign bit of an int. The caller makes sure that four bytes exist at this
// offset.
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Get16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

Level Pcm_Level(const Pcm16& pcm) {
  Level l;
  double sum = 0;
  for (std::int16_t v : pcm) {
    const double a = std::abs(static_cast<double>(v));
    l.peak = std::max(l.peak, a);
    sum += a * a;
  }
  // An empty buffer keeps an RMS of 0 instead of dividing by zero.
  if (!pcm.empty()) l.rms = std::sqrt(sum / static_cast<double>(pcm.size()));
  return l;
}

Pcm16 Pcm_Finish(const Samples& s, double peak_dbfs) {
  double peak = 0;
  for (float v : s) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  // With peak_dbfs -6 and a measured peak of 0.25 the target is about 0.501 and the gain about
  // 2.0. Silence has no peak to divide by and takes gain 0.
  const double gain = peak > 0 ? std::pow(10.0, peak_dbfs / 20.0) / peak : 0.0;
  // 4 ms at 22,050 Hz are 88 samples. Half the buffer is the limit, so the two fades never
  // overlap; a single sample gets no fade at all, and thus no division by zero.
  const std::size_t fade = std::min<std::size_t>(kRate * 4 / 1000, s.size() / 2);
  Pcm16 out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    double v = s[i] * gain;
    if (i < fade) v *= static_cast<double>(i) / static_cast<double>(fade);
    const std::size_t from_end = s.size() - 1 - i;
    if (from_end < fade) v *= static_cast<double>(from_end) / static_cast<double>(fade);
    const double scaled = std::clamp(v * 32767.0, -32767.0, 32767.0);
    out[i] = static_cast<std::int16_t>(std::lround(scaled));
  }
  return out;
}

Pcm16 Pcm_Trim(const Pcm16& pcm, int threshold, int lead, int tail) {
  // A first equal to the size means that no loud sample has been found.
  std::size_t first = pcm.size(), last = 0;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    if (std::abs(static_cast<int>(pcm[i])) > threshold) {
      first = std::min(first, i);
      last = i;
    }
  }
  if (first == pcm.size()) return {};
  // Compared before subtracting, because an unsigned difference would wrap: first 100 with lead
  // 661 starts at 0.
  const std::size_t from = first > static_cast<std::size_t>(lead) ? first - static_cast<std::size_t>(lead) : 0;
  const std::size_t to = std::min(pcm.size(), last + 1 + static_cast<std::size_t>(tail));
  return Pcm16(pcm.begin() + static_cast<std::ptrdiff_t>(from), pcm.begin() + static_cast<std::ptrdiff_t>(to));
}

Pcm16 Pcm_Resample(const Pcm16& pcm, int from_rate, int to_rate) {
  if (from_rate == to_rate || pcm.empty() || from_rate <= 0 || to_rate <= 0) return pcm;
  const double step = static_cast<double>(from_rate) / to_rate;
  // Below the lower Nyquist frequency; 16 zero crossings each side, Hann window.
  const double cutoff = std::min(1.0, static_cast<double>(to_rate) / from_rate) * 0.95;
  constexpr int kHalf = 16;
  // The kernel widens as the cutoff falls. From 44,100 to 22,050 Hz the cutoff is 0.475, so it
  // reaches about 33.7 input samples to each side.
  const double reach = kHalf / cutoff;
  const std::size_t frames =
      static_cast<std::size_t>(static_cast<double>(pcm.size()) * to_rate / from_rate);
  Pcm16 out(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const double centre = static_cast<double>(i) * step;
    const long lo = static_cast<long>(std::ceil(centre - reach));
    const long hi = static_cast<long>(std::floor(centre + reach));
    double acc = 0, weight = 0;
    for (long k = lo; k <= hi; ++k) {
      const double x = static_cast<double>(k) - centre;
      const double t = x * cutoff;
      // At the centre the quotient would be 0/0; its limit is 1.
      const double sinc = std::fabs(t) < 1e-9 ? 1.0 : std::sin(kPcmPi * t) / (kPcmPi * t);
      const double window = 0.5 + 0.5 * std::cos(kPcmPi * x / reach);
      const double w = sinc * window * cutoff;
      // Weights outside the buffer count too, so the missing neighbours act as silence and the
      // edges are not boosted. Dividing by the sum keeps a steady level unchanged.
      weight += w;
      if (k >= 0 && k < static_cast<long>(pcm.size())) acc += w * pcm[static_cast<std::size_t>(k)];
    }
    if (weight > 0) acc /= weight;
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(acc, -32768.0, 32767.0)));
  }
  return out;
}

Bytes Wav_Bytes(const Pcm16& pcm, int rate) {
  Bytes b;
  const std::uint32_t data_size = static_cast<std::uint32_t>(pcm.size() * 2);
  b.reserve(44 + data_size);
  PutTag(b, "RIFF");
  // The RIFF size covers all that follows it: "WAVE", the format chunk with its header, the data
  // header and the samples. Three samples give 42, in a file of 50 bytes.
  Put32(b, 4 + 8 + 16 + 8 + data_size);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, static_cast<std::uint32_t>(rate));
  Put32(b, static_cast<std::uint32_t>(rate * 2));
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, data_size);
  const std::size_t at = b.size();
  b.resize(at + data_size);
  std::uint8_t* out = b.data() + at;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(pcm[i]);
    out[2 * i] = static_cast<std::uint8_t>(v);
    out[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  return b;
}

bool Wav_Parse(const Bytes& wav, Pcm16* out, int* rate) {
  if (wav.size() < 44 || std::memcmp(wav.data(), "RIFF", 4) != 0 || std::memcmp(wav.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  // Chunks are walked from behind the "WAVE" tag. Unknown ones are skipped, as is a data chunk
  // that comes before the format.
  std::size_t at = 12;
  bool have_format = false;
  while (at + 8 <= wav.size()) {
    const std::uint32_t size = Get32(wav, at + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees body <= wav.size(), so this subtraction cannot wrap, and later
    // reads stay inside the chunk.
    if (size > wav.size() - body) return false;
    if (std::memcmp(wav.data() + at, "fmt ", 4) == 0 && size >= 16) {
      if (Get16(wav, body) != 1 || Get16(wav, body + 2) != 1 || Get16(wav, body + 14) != 16) return false;
      *rate = static_cast<int>(Get32(wav, body + 4));
      have_format = true;
    } else if (std::memcmp(wav.data() + at, "data", 4) == 0 && have_format) {
      out->resize(size / 2);
      for (std::size_t i = 0; i < out->size(); ++i) (*out)[i] = static_cast<std::int16_t>(Get16(wav, body + 2 * i));
      return true;
    }
    // Chunks start at even offsets: a body of 5 bytes is followed by one byte of padding.
    at = body + size + (size & 1);
  }
  return false;
}

bool File_Write(const std::string& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

bool File_Read(const std::string& path, Bytes* out) {
  // Opened at its end, so that tellg gives the size; the read then starts over from the beginning.
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) return false;
  out->resize(static_cast<std::size_t>(f.tellg()));
  f.seekg(0);
  f.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(out->size()));
  return static_cast<bool>(f);
}

}  // namespace forge::sound
