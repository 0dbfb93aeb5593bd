// Standard MIDI Files (formats 0, 1 and 2) read into one time-ordered list
// of events in microseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct MidiEvent {
  std::uint64_t time_us;
  std::uint8_t status;  // 0x80-0xEF channel messages, 0xF0 system exclusive
  std::uint8_t data1;
  std::uint8_t data2;
  std::uint32_t sysex;  // index into MidiSong::sysex for 0xF0
};

struct MidiSong {
  std::vector<MidiEvent> events;
  std::vector<std::vector<std::uint8_t>> sysex;  // without the leading 0xF0
  std::uint64_t length_us = 0;                   // the last event or end of track
};

enum class MidiParse { Ok, NotMidi, Damaged };

// A file whose header is sound but whose tracks are cut short keeps the
// events read up to the cut (Damaged is only for an unusable header).
// Formats 1 and 2 merge all tracks on one tempo map. SMPTE divisions count
// frames of real time.
MidiParse Midi_Parse(const std::uint8_t* data, std::size_t size, MidiSong* out);

// Reads a file by its program path; false when it cannot be read
// (*not_found tells a missing file) or is not a MIDI file.
bool Midi_LoadFile(const std::string& path, MidiSong* out, bool* not_found);

}  // namespace platform
