/*
 * Reads a player's abilities as current, maximum and growth bytes and decides which of two or
 * three should grow next. The readers all write their results through one packing helper. The
 * three-way choice first looks at which abilities can still grow, then hands over either to a
 * ranking of all three or to the two-way choice. No state is kept between calls, so a result
 * depends on the arguments alone.
 */
#include "data/ability.h"

#include <algorithm>

namespace {

// Keeps the low byte of a wider value, so 0x10F becomes 15.
U8 Low(uint32_t v) { return static_cast<U8>(v & 0xFF); }

// The bytes are compared as signed: a maximum of 200 reads as -56, so a current value of 10 counts
// as unable to grow. Up to 127 the result equals an unsigned comparison.
bool CanGrowSigned(U8 current, U8 maximum) {
  return static_cast<int8_t>(current) < static_cast<int8_t>(maximum);
}

}  // namespace

int Ability_PackTriple(U8 current, U8 maximum, U8 growth, U8& out_current, U8& out_maximum,
                       U8& out_growth) {
  out_current = current;
  out_maximum = maximum;
  out_growth = growth;
  return maximum;
}

int Ability_GetTriple(const PlayerRecord& p, int kind, U8& current, U8& maximum, U8& growth) {
  switch (kind) {
    case 1:
    case 2:
      return Ability_PackTriple(Low(p.power), Low(p.power_max), p.power_growth, current, maximum, growth);
    case 3:
      return Ability_PackTriple(p.arm, Low(p.arm_max), p.arm_growth, current, maximum, growth);
    case 8:
      return Ability_PackTriple(p.contact, p.contact_max, p.contact_max, current, maximum, growth);
    case 9:
      return Ability_PackTriple(p.eye, p.eye_max, p.eye_growth, current, maximum, growth);
    case 10:
      return Ability_PackTriple(p.bunt, p.bunt_max, p.bunt_growth, current, maximum, growth);
    case 23:
    case 24:
      return Ability_PackTriple(p.running, p.running_max, p.running_growth, current, maximum, growth);
    default:
      return Ability_PackTriple(15, 15, 255, current, maximum, growth);
  }
}

AbilityTriple Ability_Triple(const PlayerRecord& p, int kind) {
  AbilityTriple t{};
  Ability_GetTriple(p, kind, t.current, t.maximum, t.growth);
  return t;
}

int Ability_PositionAptitude(const PlayerRecord& p, int position, U8& current, U8& maximum,
                             U8& growth) {
  // The range test must come before the cast, since -1 would turn into a huge index. The bad
  // position is still returned unchanged, and the zeros are the only sign of it.
  if (position < 0 || position > 8) {
    Ability_PackTriple(0, 0, 0, current, maximum, growth);
    return position;
  }
  const auto q = static_cast<std::size_t>(position);
  Ability_PackTriple(p.fielding[q], Low(static_cast<uint32_t>(static_cast<int32_t>(p.fielding_max[q]))),
                     p.fielding_growth[q], current, maximum, growth);
  return position;
}

int Ability_OutfieldFielding(const PlayerRecord& p) {
  return std::max({p.fielding[6], p.fielding[7], p.fielding[8]});
}

int Ability_SelectByFlag(int16_t flag, int a, int b) { return flag == 1 ? a : b; }

int Ability_PickByLower(U8 a, U8 b, int c, int d) { return b < a ? d : c; }

int Ability_PickGrowable2(U8 current1, U8 maximum1, U8 growth1, int id1, U8 current2, U8 maximum2,
                          U8 growth2, int id2) {
  // Only the first test is needed to give id2, so id2 also comes back when neither ability can
  // grow. With both at 5 of 10 and growths 3 and 2, the last line picks id2.
  if (!CanGrowSigned(current1, maximum1)) return id2;
  if (!CanGrowSigned(current2, maximum2)) return id1;
  if (current1 != current2) return current2 < current1 ? id2 : id1;
  return growth2 < growth1 ? id2 : id1;
}

// One of the three is always lowest, so no fallback is needed. For 4, 4, 2 both tests fail and
// id_e is returned.
int Ability_PickLowest3(U8 a, int id_a, U8 c, int id_c, U8 e, int id_e, int /*fallback*/) {
  if (a <= c && a <= e) return id_a;
  if (c <= e) return id_c;
  return id_e;
}

int Ability_PickLowest3ByGrowth(U8 current1, U8 growth1, int id1, U8 current2, U8 growth2, int id2,
                                U8 current3, U8 growth3, int id3, int fallback) {
  // The strict tests find a single lowest value, the next three a lowest pair, and the last an
  // equal triple, which together cover every input. When a pair's growth values are equal too, the
  // pair 1 and 2 gives id1, 1 and 3 gives id3, and 2 and 3 gives id2.
  if (current1 < current2 && current1 < current3) return id1;
  if (current2 < current1 && current2 < current3) return id2;
  if (current3 < current1 && current3 < current2) return id3;
  if (current1 == current2 && current1 < current3) return growth2 < growth1 ? id2 : id1;
  if (current1 == current3 && current1 < current2) return growth1 < growth3 ? id1 : id3;
  if (current2 == current3 && current2 < current1) return growth3 < growth2 ? id3 : id2;
  if (current1 == current2 && current2 == current3) {
    return Ability_PickLowest3(growth1, id1, growth2, id2, growth3, id3, fallback);
  }
  return fallback;
}

int Ability_PickGrowable3(const AbilityTriple& a1, int id1, const AbilityTriple& a2, int id2,
                          const AbilityTriple& a3, int id3, int fallback) {
  const bool g1 = a1.current < a1.maximum;
  const bool g2 = a2.current < a2.maximum;
  const bool g3 = a3.current < a3.maximum;
  if (g1 && g2 && g3) {
    return Ability_PickLowest3ByGrowth(a1.current, a1.growth, id1, a2.current, a2.growth, id2,
                                       a3.current, a3.growth, id3, fallback);
  }
  // At least one ability cannot grow here, so it is left out and the other two are compared. If
  // none can grow, this line returns id3 rather than the fallback.
  if (!g1) return Ability_PickGrowable2(a2.current, a2.maximum, a2.growth, id2, a3.current, a3.maximum, a3.growth, id3);
  if (g2) return Ability_PickGrowable2(a1.current, a1.maximum, a1.growth, id1, a2.current, a2.maximum, a2.growth, id2);
  return Ability_PickGrowable2(a1.current, a1.maximum, a1.growth, id1, a3.current, a3.maximum, a3.growth, id3);
}

void Ability_KeepLowerTriple(const PlayerRecord& p, U8& current, U8& maximum, U8& growth) {
  const U8 own = p.fielding_rank;
  // The swap does not ask whether the fielding rank itself can grow. Given 6 of 10, a rank of 4
  // replaces it and a rank of 6 does not; given 10 of 10, any rank replaces it.
  if (current >= maximum || own < current) {
    Ability_PackTriple(own, Low(static_cast<uint32_t>(static_cast<int32_t>(p.fielding_rank_limit))),
                       p.fielding_rank_growth, current, maximum, growth);
  }
}
