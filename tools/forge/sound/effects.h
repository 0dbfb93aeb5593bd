// The sound effects of the wave archive, synthesised: clicks and chimes of
// the screens, the match's bat, mitts, glove, bounces and crowd, the
// siren and the fanfare-like stings. Every effect is a fixed recipe, so the
// same build gives the same samples.
#pragma once

#include <string_view>

#include "tools/forge/sound/pcm.h"

namespace forge::sound {

// Kind of an effect, for the level and length checks.
enum class EffectKind {
  Click,   // screen clicks, blips and short stings (under 1 s)
  Impact,  // bat, mitt, glove, bounces, knocks (under 1 s)
  Crowd,   // crowd, applause, siren, weather (1 to 8 s)
  Jingle,  // chimes, arpeggios, fanfares (under 3 s)
};

struct EffectInfo {
  const char* name;  // archive name, as in the archive's name list
  EffectKind kind;
};

// The 68 effects: every archive name that is not an umpire call or an
// announcer phrase, in archive order.
const EffectInfo* Effects_List(int* count);

// 22,050 Hz mono 16-bit samples of a named effect (any case); empty when
// the name is not an effect.
Pcm16 Effect_Make(std::string_view name);

}  // namespace forge::sound
