// The music mode the sound devices allow: the settings' choice (0 the
// music window, 1 DirectMusic or MIDI, 2 no music) is stepped down when
// its device is not there. One rule for start-up, the return to the title,
// a loaded game and the settings screen's OK; only the last asks for
// DirectMusic before it gives up mode 1.
#pragma once

#include <cstdint>

// mode 0 becomes 1 when no MIDI output answered (midi_state not 1); mode 1
// then becomes 2 when DirectSound did not start (direct_sound_ready not 1),
// and with only_when_direct_music set, only while DirectMusic is switched
// on (direct_music_option 1).
constexpr std::uint8_t Music_DeriveMode(std::uint8_t mode, int midi_state, int direct_sound_ready,
                                        int direct_music_option, bool only_when_direct_music) {
  if (mode == 0 && midi_state != 1) mode = 1;
  if (mode == 1 && direct_sound_ready != 1 && (!only_when_direct_music || direct_music_option == 1)) mode = 2;
  return mode;
}
