// The sound forge: writes the wave archive "d_wave.pac" (effects, umpire
// calls, announcer phrases and the 2,001 batter-name voices) and the 41
// tunes of the "MIDI" folder into a game folder whose "MasterEX" already
// holds the family-name list "Mname0.zrd".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/forge/sound/pcm.h"

namespace forge::sound {

inline constexpr int kNameVoices = 2001;

struct SoundOptions {
  std::string game_folder;
  // Where synthesised name voices are kept between builds, keyed by the
  // readings and the synthesizer; empty: no cache.
  std::string cache_folder;
  int jobs = 1;  // synthesizer processes for the name voices
};

struct SoundReport {
  bool real_speech = false;   // false: tones stand in for speech
  bool voices_cached = false; // the name voices came from the cache
  double seconds = 0;         // wall time of the whole forge
};

// Spoken texts are synthesised in batches of this many, each batch in a
// fresh process: the synthesizer keeps state from one text to the next
// (and cannot be started twice in one process), so a text's samples depend
// only on the texts before it in its batch, never on the number of jobs.
inline constexpr std::size_t kSpeechBatch = 100;

struct SpeechItem {
  std::string kana;  // UTF-8
  bool umpire;
};

// Speaks the items (up to jobs processes at once, part files in a private
// folder under scratch). real is false when any batch fell back to tones.
bool Sound_Speak(const std::vector<SpeechItem>& items, int jobs, const std::string& scratch,
                 std::vector<Pcm16>* out, bool* real);

// The voice cache's file name for these readings under a synthesis
// signature (Speech_Signature): any change of either names another file.
std::string Sound_VoiceCacheName(std::string_view signature, const std::vector<std::string>& readings);

// The name voices of the readings: from the options' cache folder when it
// holds them under the current signature, else synthesised (and kept there).
bool Sound_MakeVoices(const SoundOptions& options, const std::vector<std::string>& readings,
                      std::vector<Pcm16>* voices, SoundReport* report);

// The katakana readings (UTF-8) of family names 1 to 2,001 of the game
// folder's "MasterEX\Mname0.zrd"; false with the reason when the file is
// missing or short.
bool Sound_ReadNameReadings(const std::string& game_folder, std::vector<std::string>* out, std::string* error);

// The 2,123 WAVE files of the archive, entries 0 to 2,122.
bool Sound_BuildEntries(const SoundOptions& options, std::vector<Bytes>* out, SoundReport* report,
                        std::string* error);

// Writes "d_wave.pac" and the tunes. False with the reason on failure.
bool Sound_Forge(const SoundOptions& options, SoundReport* report, std::string* error);

}  // namespace forge::sound
