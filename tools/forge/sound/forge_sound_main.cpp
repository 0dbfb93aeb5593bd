// forge_sound: writes the wave archive "d_wave.pac" and the tunes of the
// "MIDI" folder into a game folder that the world forge has filled.
//
//   forge_sound [--cache <folder>] [--jobs N] <game-folder>
//
// --cache keeps the synthesised name voices between runs (keyed by the
// readings and the synthesizer); --jobs runs that many synthesizer
// processes for them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/forge/sound/sound_forge.h"

int main(int argc, char** argv) {
  forge::sound::SoundOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cache") == 0 && i + 1 < argc) {
      options.cache_folder = argv[++i];
    } else if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) {
      options.jobs = std::atoi(argv[++i]);
    } else if (argv[i][0] != '-' && options.game_folder.empty()) {
      options.game_folder = argv[i];
    } else {
      options.game_folder.clear();
      break;
    }
  }
  if (options.game_folder.empty()) {
    std::fprintf(stderr, "usage: forge_sound [--cache <folder>] [--jobs N] <game-folder>\n");
    return 2;
  }
  forge::sound::SoundReport report;
  std::string error;
  if (!forge::sound::Sound_Forge(options, &report, &error)) {
    std::fprintf(stderr, "forge_sound: %s\n", error.c_str());
    return 1;
  }
  if (!report.real_speech) {
    std::printf("forge_sound: the speech synthesizer espeak-ng (with its Japanese voice) is missing: "
                "the umpire, the announcer and the name voices are tones\n");
  }
  std::printf("forge_sound: d_wave.pac and 41 tunes written in %.1f s (name voices %s)\n", report.seconds,
              report.voices_cached ? "from the cache" : "synthesised");
  return 0;
}
