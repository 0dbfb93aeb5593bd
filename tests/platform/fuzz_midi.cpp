// Any bytes as a Standard MIDI File: the reader and the sequencer's walk
// over what it read (without a synthesizer).
#include <cstdint>
#include <vector>

#include "platform/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::MidiSong song;
  if (platform::Midi_Parse(data, size, &song) != platform::MidiParse::Ok) return 0;
  std::uint64_t last = 0;
  for (const platform::MidiEvent& e : song.events) {
    if (e.time_us < last) __builtin_trap();  // events come in time order
    last = e.time_us;
    if (e.status == 0xF0 && e.sysex >= song.sysex.size()) __builtin_trap();
  }
  if (!song.events.empty() && song.length_us < last) __builtin_trap();
  return 0;
}
