// A writer of Standard MIDI Files (format 1): tracks of timed channel
// messages and meta events, ticks per quarter note fixed by the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/forge/sound/pcm.h"

namespace forge::sound {

class SmfTrack {
 public:
  void Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);
  void Program(std::uint32_t tick, int channel, int program);
  void Control(std::uint32_t tick, int channel, int controller, int value);
  void Tempo(std::uint32_t tick, int bpm);
  void TimeSignature(std::uint32_t tick, int beats, int beat_value);
  void Name(const std::string& text);
  // The track chunk ("MTrk"), its end-of-track meta event at end_tick (no
  // earlier than the last event).
  Bytes Encode(std::uint32_t end_tick) const;

 private:
  struct Event {
    std::uint32_t tick;
    int order;  // at the same tick: meta 0, controls 1, note-offs 2, note-ons 3
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Event> events_;
};

// The whole file: header (format 1, the track count, division) and tracks.
Bytes Smf_File(int division, const std::vector<SmfTrack>& tracks, std::uint32_t end_tick);

}  // namespace forge::sound
