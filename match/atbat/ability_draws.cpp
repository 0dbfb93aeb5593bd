// Fielding and running ability draws consulted by the field play.
#include <cstdlib>

#include "match/atbat/atbat.h"
#include "match/atbat/atbat_internal.h"

using namespace atbat;

// Computes the catch limit d as b + s * v and returns 1 when the draw reaches it. A step of 1 or 2
// lowers b but steepens s, and the two cancel at a defence of 5: code 0 with steps 1 and 2 gives
// 75 + 4 * 5 = 95, the same as 90 + 5 without them. At defence 3 the limit falls from 93 to 87.
int Siai_DrawFieldingError(MatchContext& m, int fielder, int code, int t, int k) {
  assert(Match_RandIsCurrent(m));
  assert(fielder >= 1 && fielder <= 9);
  const int v = m.atBat.fielder[fielder - 1].defence;
  int b = 0;
  int s = 0;
  switch (code) {
    case 0: b = 90; s = 1; break;
    case 1: b = 3; s = 7; break;
    case 2: b = 0; s = 10; break;
    default: break;
  }
  for (int step : {t, k}) {
    if (step == 1) {
      b -= 5;
      s += 1;
    } else if (step == 2) {
      b -= 10;
      s += 2;
    }
  }
  int d = b + s * v;
  if (d < 0) d = 0;
  if (v == 0 && d > 99) d = 95;
  return Rand_Range(0, 100) >= d ? 1 : 0;
}

int Siai_ThrowCatchDelay(const MatchContext& m, int thrower, int receiver, int third) {
  // Rows outside 0..8 (-1 = none) have no player to compare.
  auto valid = [](int row) { return row >= 0 && row <= 8; };
  if (third == -1 || !valid(thrower) || !valid(receiver)) return 0;
  const PlayerRecord& a = FieldingPlayer(m, m.atBat.fielder[thrower].player);
  const PlayerRecord& b = FieldingPlayer(m, m.atBat.fielder[receiver].player);
  int diff = std::abs(a.mental_110 - b.mental_110);
  const int q = (a.mental_110 + b.mental_110 + a.experience + b.experience) / 135;
  // Skipped for a quotient of 0, which would divide by zero. Mental values 200 and 80 with
  // experience 100 and 160 give 540 / 135 = 4, so 120 / 4 / 5 = 6.
  if (q != 0) diff /= q;
  return diff / 5;
}

int Siai_FielderAbilityDraw(MatchContext& m, int row) {
  assert(Match_RandIsCurrent(m));
  assert(row >= 0 && row <= 8);
  const int e = FieldingPlayer(m, m.atBat.fielder[row].player).experience;
  return Rand_Range(0, 1000) >= e ? 1 : 0;
}

int Siai_RunnerAbilityDraw(MatchContext& m, int player) {
  assert(Match_RandIsCurrent(m));
  const int e = BattingPlayer(m, player).experience;
  // The added 1000 keeps the threshold in the upper half of the range: with experience 500, draws
  // from 1500 up give 1.
  return Rand_Range(0, 2000) >= e + 1000 ? 1 : 0;
}
