// Spoken sounds: the umpire's calls, the announcer's phrases and the
// batter-name voices, read from katakana by the Japanese voice of the
// speech synthesizer (espeak-ng) when the build has it, else stood in for
// by short tones whose pitch follows the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/forge/sound/pcm.h"

namespace forge::sound {

// One spoken archive entry: its name and its katakana text (UTF-8).
struct Phrase {
  const char* name;
  const char* kana;
  bool umpire;  // spoken louder and faster than the announcer
};

// The 15 umpire calls S00 to S14 and the announcer's A01 to A09 (batting
// order), B01 to B09 (positions), C01 to C05 and D01 to D16, in archive
// order (54 phrases).
const std::vector<Phrase>& Phrases();

// The synthesizer for this process: make at most one in a process (the
// library cannot be started again once stopped); Sound_Speak runs each
// batch of texts in a process of its own.
class Speaker {
 public:
  Speaker();
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // True when the synthesizer is there and has its Japanese voice.
  bool Real() const { return real_; }

  // The katakana text spoken at 22,050 Hz, trimmed to 30 ms of lead and
  // 60 ms of tail and levelled; never empty.
  Pcm16 Say(std::string_view kana, bool umpire);

 private:
  bool real_ = false;
};

// The version of the synthesis code: bump it whenever a change here or in
// the resampler, trimmer or levelling changes the samples, so that voices
// cached by the older code are spoken again.
inline constexpr int kSpeechVersion = 2;

// Words naming the synthesis code's version, the synthesizer the build has,
// its voice data and its settings (the key of the voice cache); asks
// nothing of the synthesizer's state.
std::string Speech_Signature(int code_version = kSpeechVersion);

// True when the build has the synthesizer (it may still be missing its
// voice data when the forge runs).
bool Speech_Built();

// The stand-in for a missing synthesizer: one soft tone per character,
// pitched by the character.
Pcm16 Speech_Tones(std::string_view kana);

}  // namespace forge::sound
