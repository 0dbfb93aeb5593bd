// Sample buffers of the sound forge: float work buffers at 22,050 Hz, their
// conversion to 16-bit mono PCM, resampling and RIFF WAVE files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forge::sound {

inline constexpr int kRate = 22050;

using Samples = std::vector<float>;  // -1..1 at kRate
using Pcm16 = std::vector<std::int16_t>;
using Bytes = std::vector<std::uint8_t>;

// Level of a buffer: peak and RMS on the 16-bit scale (0..32767).
struct Level {
  double peak = 0;
  double rms = 0;
};
Level Pcm_Level(const Pcm16& pcm);

// Scales the buffer so that its peak sits at peak_dbfs (a silent buffer
// stays silent), adds 4 ms fades at both ends so that no sound starts or
// stops with a click, and rounds to 16 bits.
Pcm16 Pcm_Finish(const Samples& s, double peak_dbfs);

// Removes leading and trailing stretches quieter than threshold (16-bit
// scale), keeping lead and tail samples of what was cut.
Pcm16 Pcm_Trim(const Pcm16& pcm, int threshold, int lead, int tail);

// Band-limited resampling (windowed sinc) of mono 16-bit PCM.
Pcm16 Pcm_Resample(const Pcm16& pcm, int from_rate, int to_rate);

// A complete RIFF WAVE file: format 1, mono, 16 bits, the given rate.
Bytes Wav_Bytes(const Pcm16& pcm, int rate = kRate);
// The samples of a WAVE file that Wav_Bytes wrote (mono 16-bit PCM);
// false for anything else.
bool Wav_Parse(const Bytes& wav, Pcm16* out, int* rate);

// Writes bytes to a host path; false when it cannot.
bool File_Write(const std::string& path, const Bytes& bytes);
bool File_Read(const std::string& path, Bytes* out);

}  // namespace forge::sound
