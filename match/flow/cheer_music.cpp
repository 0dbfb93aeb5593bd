// The band's cheering tunes: which tune plays for the situation of the
// half-inning. The tune is drawn from the match's generator, so the draw is
// part of the match's sequence whether or not anything is heard.
#include <cassert>

#include "match/flow/flow.h"

namespace {

constexpr int kFirstCheerTune = 16;  // "S00", the home-run fanfare
// Tunes of the side batting first (even half-innings) and of the side
// batting second, as offsets from the first tune.
constexpr int kFirstSideTunes[4] = {1, 3, 4, 5};
constexpr int kSecondSideTunes[4] = {8, 9, 10, 11};
// Scoring chance: "S02" or "S06".
constexpr int kChanceTunes[2] = {2, 6};

}  // namespace

void Siai_PlayCheerMusic(MatchContext& m, int mode) {
  if (mode != 0 && mode != 1 && mode != 2 && mode != 99) return;
  const std::uint8_t half = m.progress.halfInning;
  if (m.cheer.halfInning == half && m.cheer.mode == mode) return;
  m.cheer.halfInning = half;
  m.cheer.mode = static_cast<std::uint8_t>(mode);
  if (mode == 2) {
    m.services.sound->PlayMusic(kFirstCheerTune, false);
    return;
  }
  assert(Match_RandIsCurrent(m));
  int tune;
  if (mode == 1) {
    tune = kChanceTunes[Rand_Range(0, 1)];
  } else {
    const int* tunes = (half & 1) == 0 ? kFirstSideTunes : kSecondSideTunes;
    tune = tunes[Rand_Range(0, 3)];
  }
  m.services.sound->PlayMusic(kFirstCheerTune + tune, true);
}
