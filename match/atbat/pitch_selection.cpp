// Pitch selection: type, speed, zone, kind and the two quality values of
// the coming pitch, obeying the defence orders as far as the pitcher reads
// them.
#include <algorithm>
#include <cstdlib>

#include "match/atbat/atbat.h"
#include "match/atbat/atbat_internal.h"
#include "match/diag.h"

using namespace atbat;

namespace {

// The type with the largest raw weight above 0 (ties keep the lower type),
// 6 when none is above 0.
int HeaviestType(const AtBatWork& a) {
  int best = kStraightBall;
  int bestWeight = 0;
  for (int k = 0; k < kPitchTypes; ++k) {
    if (a.pitchWeight[k] > bestWeight) {
      bestWeight = a.pitchWeight[k];
      best = k;
    }
  }
  return best;
}

}  // namespace

void Siai_SelectPitch(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  PitchState& pitch = a.pitch;
  const PlayerRecord& pitcher = CurrentPitcher(m);
  const int style = pitcher.pitch_repertoire;
  const int strikes = m.score.strikes;
  const int balls = m.score.balls;
  const std::int32_t signThreshold = a.fieldingDirector->ability + pitcher.experience;

  pitch.kind = kPitchNormal;
  pitch.contact = 0;

  // Count-adjusted weights.
  int weight[kPitchTypes];
  for (int k = 0; k < kPitchTypes; ++k) weight[k] = a.pitchWeight[k];
  const bool sinkerStyle = style == 3 || style == 6;
  // Integer division can drop a type altogether, since the preference loop skips weight 0: with
  // two strikes a weight of 1 becomes 0, with three balls and fewer strikes a weight of 2 does. In
  // styles 3 and 6, type 3 is held back before two strikes and gains 6 from then on, unless its
  // weight is 0.
  if (strikes >= 2) {
    for (int& w : weight)
      if (w < 8) w /= 2;
    if (sinkerStyle && weight[3] != 0) weight[3] += 6;
  } else {
    if (sinkerStyle) weight[3] = std::max(weight[3] - 4, 0);
    if (balls == 3)
      for (int& w : weight) w /= 3;
  }

  // Preferred type: weight plus a draw, one draw for every type.
  int preferred = -1;
  int bestValue = 0;
  for (int k = 0; k < kPitchTypes; ++k) {
    const int r = Rand_Range(0, 30);
    if (weight[k] != 0 && weight[k] + r > bestValue) {
      bestValue = weight[k] + r;
      preferred = k;
    }
  }
  if (preferred < 0) preferred = kStraightBall;

  // Starts from the type already in the record, which a style above 6 leaves standing unless a
  // later step changes it.
  int type = pitch.type;
  if (style == 0) {
    type = Rand_Range(0, 100) < 70 ? kStraightBall : preferred;
  } else if (style <= 3) {
    type = Rand_Range(0, 100) < 70 ? preferred : kStraightBall;
  } else if (style <= 6) {
    type = Rand_Range(0, 100) < 50 ? preferred : kStraightBall;
  }

  // Pitch mix and steal alert, as far as the order gets through.
  const std::int32_t d = Rand_Range(0, m.defenceReadRoll);
  // One draw serves both mix orders and the steal alert's type change, so they get through
  // together or not at all. With both mix orders set, the breaking one acts last.
  const bool through = BelowU(d, signThreshold);
  if ((a.defenceWord & kDefManyStraight) && through) {
    a.pitcherWord |= kDefManyStraight;
    if (Rand_Range(0, 4) != 0) type = kStraightBall;
  }
  if ((a.defenceWord & kDefManyBreaking) && through) {
    a.pitcherWord |= kDefManyBreaking;
    if (Rand_Range(0, 4) != 0) type = HeaviestType(a);
  }
  if (a.defenceWord & kDefStealAlert) {
    const std::int32_t r = m.offenceReadRoll;
    const std::int32_t r2 = Rand_Range(0, r + r / 2);
    // The roster's second player backs the pitcher up, whoever he is.
    if (BelowU(r2, signThreshold + FieldingPlayer(m, 1).experience)) {
      a.pitcherWord |= kDefStealAlert;
      if (through && type != kStraightBall && type != 0 && type != 5) type = kStraightBall;
    }
  }

  // Speed.
  int s = static_cast<int>(120 + 1.5 * a.speed);
  s -= Rand_Range(0, 3);
  const auto& pv = a.pitchValue;
  switch (type) {
    case 0:
      if (pv[0] <= 10) s -= 10 - pv[0];
      break;
    case 1:
    case 2:
    case 4:
      s = (s / 3) * 2 + 20;
      break;
    case 3:
      s -= 25;
      break;
    case 5:
      s -= 20 - 2 * pv[5];
      break;
    default:
      break;
  }

  // Strike zone.
  int bound = 28;
  const std::int32_t e = Rand_Range(0, m.defenceReadRoll);
  if ((a.defenceWord & kDefLongHitGuard) && BelowU(e, signThreshold)) {
    a.pitcherWord |= kDefLongHitGuard;
    bound = 33;
  }
  const std::int32_t z = Rand_Range(0, bound);
  // Two balls, one strike and control 6 give 24: the pitch leaves the zone when z exceeds 24,
  // which the guard's bound of 33 makes likelier than 28 does.
  const std::int32_t zoneValue = 2 * balls + 2 * a.control + 10 - 2 * strikes;
  pitch.inZone = BelowU(zoneValue, z) ? 0 : 1;

  // Quality values.
  std::int32_t q2 = s - 70;
  std::int32_t q1 = s - 70;
  // The three steps add up: a speed of 150 earns 105, 70 and 21 on top of the base 80, while q2
  // gets the base alone.
  if (s > 135) q1 += 7 * (s - 135);
  if (s > 140) q1 += 7 * (s - 140);
  if (s > 147) q1 += 7 * (s - 147);
  q2 += 10 * pv[type];
  q1 += 10 * pv[type];
  const int change = std::abs(pitch.previousSpeed - s);
  q2 += change;
  q1 += change;
  if (!(a.typeUseMask & (1u << type))) {
    a.typeUseMask = static_cast<std::uint16_t>(a.typeUseMask | (1u << type));
    q2 += (q2 / 7) * strikes;
  }
  q2 += 8 * a.control;
  if (!pitch.inZone) q2 += 4 * (10 - a.control);
  const int t = (FielderPlayer(m, 1).experience + FielderPlayer(m, 2).experience -
                 2 * CurrentBatter(m).experience) / 80;
  q2 += (q2 / 26) * t;
  // typeCount still holds only the earlier pitches of this type, since it is raised below. With q2
  // at 240, one strike and two earlier uses, 240 / 13 * 2 takes off 36.
  q2 -= (q2 / (strikes + 12)) * a.typeCount[type];
  // Both count terms work from this copy: at 200 with two balls and one strike they give 200 - 40
  // + 25 = 185.
  const std::int32_t v = q2;
  q2 -= (v / 10) * balls;
  q2 += (v / 8) * strikes;
  if (type == kStraightBall) q2 += q2 / 7;
  // Stored before the pitch-out and walk speeds and the cap of 155, so the next change of speed is
  // measured from the value worked out above.
  pitch.previousSpeed = static_cast<std::int16_t>(s);
  a.typeCount[type] = static_cast<std::int8_t>(a.typeCount[type] + 1);

  if ((a.defenceWord & kDefPitchOut) && BelowU(Rand_Range(0, m.defenceReadRoll), signThreshold)) {
    a.pitcherWord |= kDefPitchOut;
    pitch.kind = kPitchOut;
    pitch.inZone = 0;
    type = kStraightBall;
    s = 125;
    q2 *= 3;
    q1 *= 3;
  }
  // Needs no draw and comes after the pitch-out, whose kind and speed it replaces.
  if (a.defenceWord & kDefIntentionalWalk) {
    a.pitcherWord |= kDefIntentionalWalk;
    pitch.kind = kPitchIntentional;
    pitch.inZone = 0;
    type = kStraightBall;
    s = 80;
    q2 *= 10;
    q1 *= 10;
  }

  // Special pitches of the pitcher's skills.
  for (int j = 0; j < 5; ++j) {
    const int skill = Siai_GetSkillSlot(pitcher, j);
    if (skill != 6 && skill != 7) continue;
    const bool fires = Rand_Range(0, 10) == 0;
    if (fires && (skill == 6 ? type != kStraightBall : type == kStraightBall)) {
      // Adding 10 keeps the base kind in the last digit, where Match_HitByPitch looks for it: a
      // pitch-out becomes 11. This relies on kind being set afresh at the start of each selection.
      pitch.kind = static_cast<std::uint8_t>(pitch.kind + kSpecialPitch);
      q1 += q1 / 2;
    }
  }

  // A pitch-out, walk ball or special pitch is excluded from hitting the batter. Better control
  // widens the draw, 0 to 90 at control 10, so the one value that counts comes up less often.
  if (pitch.kind == kPitchNormal) {
    const std::int32_t r = Rand_Range(0, 2 * a.control + 70);
    if (r == 0 && !pitch.inZone && !(a.offenceWord & (kOrderBunt | kOrderSqueeze))) {
      type = kStraightBall;
      pitch.kind = kPitchHitByPitch;
    }
  }

  const int fielding = Match_FieldingSide(m);
  // Counted after the last change of type, whereas typeCount was raised for the type chosen before
  // a pitch-out, walk or hit batter switched it.
  ++m.pitchTypeCount[fielding][type == kStraightBall ? 0 : 1];

  if (m.diag != nullptr)
    Diag_Pitch(*m.diag, balls, strikes, a.control, pitch.inZone != 0, pitch.kind == kPitchHitByPitch);

  pitch.speed = static_cast<std::int16_t>(std::min(s, 155));
  pitch.type = static_cast<std::int8_t>(type);
  pitch.q1 = q1;
  pitch.q2 = q2;
}
