// The uniforms of the two teams in the figures' shared palette: the team at
// bat always wears colour set 1, the team in the field colour set 0.
#include "match/flow/flow.h"

namespace {

constexpr int kSetFielding = 0;
constexpr int kSetBatting = 1;

void ApplyParts(UniformPalette& palette, const SchoolRecord& school, int set) {
  for (int part = 1; part <= 6; ++part)
    palette.SetPartColours(part, school.uniform_colours[static_cast<std::size_t>(part - 1)], set);
}

}  // namespace

void Siai_ApplyUniformColours(MatchContext& m, int parity, int specialColoursOff) {
  UniformPalette& palette = *m.services.palette;
  const SchoolRecord& first = *m.side[kSideFirst].school;
  const SchoolRecord& second = *m.side[kSideSecond].school;
  const bool firstBats = (parity & 1) == 0;
  ApplyParts(palette, first, firstBats ? kSetBatting : kSetFielding);
  ApplyParts(palette, second, firstBats ? kSetFielding : kSetBatting);
  if (m.settings.speed != 3 && specialColoursOff == 0) {
    palette.SetSpecialColours(kSetFielding, firstBats ? second : first);
    palette.SetSpecialColours(kSetBatting, firstBats ? first : second);
  }
  palette.TakeIntoUse();
}
