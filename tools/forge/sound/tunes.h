// The 41 tunes of the game, composed in code as Standard MIDI Files
// (format 1, General MIDI): the brass band's marches and fanfare for the
// match, the hymn-like school songs and the themes of the screens. Each
// lasts 30 to 60 seconds and ends on a bar line where it can start again.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/sound/pcm.h"

namespace forge::sound {

inline constexpr int kTuneCount = 41;

struct Tune {
  std::string file;  // name inside the "MIDI" folder, as the game asks for it
  Bytes smf;
  double seconds;    // length
};

// Tune n is music number n of the game.
std::vector<Tune> Tunes_Compose();

}  // namespace forge::sound
