// Small Standard MIDI Files for the music tests.
#pragma once

#include <cstdint>
#include <vector>

namespace midifix {

using Bytes = std::vector<std::uint8_t>;

inline void Be32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}
inline void VarLen(Bytes& b, std::uint32_t v) {
  std::uint8_t tmp[5];
  int n = 0;
  tmp[n++] = v & 0x7F;
  while (v >>= 7) tmp[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
  while (n) b.push_back(tmp[--n]);
}
inline void Track(Bytes& file, const Bytes& body) {
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  Be32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
}

// Format 1, 96 ticks a quarter, a conductor track at `tempo` microseconds a
// quarter, and a piano track of `notes` quarter notes (C, E, G ...), the
// second of them by running status. At the default tempo each note lasts
// 500 ms.
inline Bytes Tune(int notes, std::uint32_t tempo = 500000, int program = 0) {
  Bytes file = {'M', 'T', 'h', 'd'};
  Be32(file, 6);
  file.insert(file.end(), {0, 1, 0, 2, 0, 96});
  Bytes conductor;
  VarLen(conductor, 0);
  conductor.insert(conductor.end(), {0xFF, 0x51, 3, static_cast<std::uint8_t>(tempo >> 16),
                                     static_cast<std::uint8_t>(tempo >> 8), static_cast<std::uint8_t>(tempo)});
  VarLen(conductor, 0);
  conductor.insert(conductor.end(), {0xFF, 0x2F, 0});
  Track(file, conductor);
  Bytes piano;
  VarLen(piano, 0);
  piano.insert(piano.end(), {0xC0, static_cast<std::uint8_t>(program)});
  const std::uint8_t keys[3] = {60, 64, 67};
  for (int i = 0; i < notes; ++i) {
    const std::uint8_t key = keys[i % 3];
    VarLen(piano, 0);
    piano.insert(piano.end(), {0x90, key, 100});
    VarLen(piano, 96);
    if (i == 1) {
      piano.insert(piano.end(), {key, 0});  // running status, velocity 0 = off
    } else {
      piano.insert(piano.end(), {0x80, key, 64});
    }
  }
  VarLen(piano, 0);
  piano.insert(piano.end(), {0xFF, 0x2F, 0});
  Track(file, piano);
  return file;
}

}  // namespace midifix
