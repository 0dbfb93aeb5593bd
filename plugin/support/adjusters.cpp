/*
 * Changes ability fields of player and manager records in place and computes a player's abilities
 * with special skills added. The single-field adjusters go through Raise or Lower, which compute
 * in a wide integer and hand the result to Store, so neither a bound nor the field's width can
 * make a value wrap. Skills live in six slots that the add, remove and effective-ability routines
 * all search the same way. Raising ability limits draws random numbers through the context and
 * needs a bound director only for the lowering step. Effective abilities are computed on request
 * and never written back.
 */
#include "plugin/support/adjusters.h"

#include <algorithm>

#include "plugin/support/context.h"

namespace {

using Wide = long long;

// Stores a computed value in the field's width; a value the field cannot
// hold (from a limit outside the field's range) is kept at the field's end
// rather than wrapped.
void Store(U8& field, Wide v) { field = static_cast<U8>(std::clamp<Wide>(v, 0, 0xFF)); }
// The overload is picked by the field's type, which lets Raise and Lower serve byte and 16-bit
// fields with one body.
void Store(Packed<U16>& field, Wide v) { field = static_cast<U16>(std::clamp<Wide>(v, 0, 0xFFFF)); }

// The sum is formed before the bound is applied: 250 + 10 with bound 255 gives 260, then 255,
// where byte arithmetic would wrap to 4.
template <class Field>
void Raise(Field& field, int n, Wide bound) {
  Store(field, std::min<Wide>(static_cast<Wide>(field) + n, bound));
}
// A byte holding 5 lowered by 10 gives -5 in the wide type, so the field ends at 0 and not at 251.
template <class Field>
void Lower(Field& field, int n) {
  Store(field, std::max<Wide>(static_cast<Wide>(field) - n, 0));
}

constexpr int kFieldPositions = 9;
constexpr int kSkillSlots = 6;
constexpr int kRankMax = 15;
constexpr int kByteMax = 255;

}  // namespace

void Evl_RaiseMotivation(PlayerRecord& p, int n) { Raise(p.motivation, n, kByteMax); }
void Evl_LowerMotivation(PlayerRecord& p, int n) { Lower(p.motivation, n); }
void Evl_RaiseNerve(PlayerRecord& p, int n) { Raise(p.nerve, n, kByteMax); }
void Evl_LowerNerve(PlayerRecord& p, int n) { Lower(p.nerve, n); }
// The bound is the player's present maximum, read at the call: 90 raised by 20 with a maximum of
// 100 ends at 100.
void Evl_RecoverStamina(PlayerRecord& p, int n) { Raise(p.strength_max, n, p.strength); }
void Evl_DrainStamina(PlayerRecord& p, int n) { Lower(p.strength_max, n); }
// Only the maximum moves; the current strength stays where it was until Evl_RecoverStamina is
// called, which then has the higher ceiling.
void Evl_RaiseMaxStamina(PlayerRecord& p, int n) { Raise(p.strength, n, p.strength_limit); }
void Evl_RaiseValue110(PlayerRecord& p, int n) { Raise(p.mental_110, n, kByteMax); }
void Evl_RaiseValue112(PlayerRecord& p, int n) { Raise(p.mental_112, n, p.mental_112_limit); }
void Evl_LowerValue112(PlayerRecord& p, int n) { Lower(p.mental_112, n); }
void Evl_RaiseValue113(PlayerRecord& p, int n) { Raise(p.teamwork, n, kByteMax); }
void Evl_RaiseValue114(PlayerRecord& p, int n) { Raise(p.clutch, n, p.clutch_limit); }

void Evl_RaiseField79High(PlayerRecord& p, int n) {
  // The six-bit value is taken out, bounded and put back, as the word's other bits hold separate
  // data. With 60 stored and n = 5 the sum 65 needs a seventh bit, so 63 is kept.
  const Wide bits = Bits_Get(p.body_word, 10, 6);
  const Wide raised = std::clamp<Wide>(bits + n, 0, 63);
  p.body_word = static_cast<U16>(Bits_With(p.body_word, 10, 6, static_cast<U32>(raised)));
}

// This rank also selects the class in Evl_RaiseAbilityLimits, so raising it before that call can
// change the ranges drawn from.
void Evl_RaiseRank(PlayerRecord& p, int n) { Raise(p.ranks[1], n, kRankMax); }
void Evl_RaiseStat117(PlayerRecord& p, int n) { Raise(p.ranks[0], n, kRankMax); }
void Evl_RaiseStat120(PlayerRecord& p, int n) { Raise(p.ranks[3], n, kRankMax); }
void Evl_RaisePitchingStamina(PlayerRecord& p, int n) { Raise(p.stamina, n, p.stamina_limit); }
void Evl_LowerPitchingStamina(PlayerRecord& p, int n) { Lower(p.stamina, n); }
void Evl_RaisePair141(PlayerRecord& p, int n) { Raise(p.contact, n, p.contact_max); }
void Evl_RaisePair144(PlayerRecord& p, int n) { Raise(p.eye, n, p.eye_max); }
void Evl_RaisePair148(PlayerRecord& p, int n) { Raise(p.batting_rank, n, p.batting_rank_limit); }
void Evl_RaisePair152(PlayerRecord& p, int n) { Raise(p.power, n, p.power_max); }
void Evl_RaisePair160(PlayerRecord& p, int n) { Raise(p.running, n, p.running_max); }
void Evl_RaiseArm(PlayerRecord& p, int n) { Raise(p.arm, n, p.arm_max); }

void Evl_RaiseValue224(PlayerRecord& p, int n) {
  // The detour through U32 makes a negative limit a very large bound: -1 becomes 4294967295, and
  // the raise is then held only by the field's width.
  Raise(p.fielding_rank, n, static_cast<Wide>(static_cast<U32>(static_cast<I32>(p.fielding_rank_limit))));
}

void Evl_RaisePair228(PlayerRecord& p, int n) { Raise(p.control, n, p.control_max); }
void Evl_RaisePair231(PlayerRecord& p, int n) { Raise(p.pitch_power, n, p.pitch_power_max); }
void Evl_RaisePitchSpeed(PlayerRecord& p, int n) { Raise(p.speed, n, p.speed_max); }

void Evl_RaiseFielding(PlayerRecord& p, int position, int n) {
  if (position < 0 || position >= kFieldPositions) return;
  // Here the limit stays signed, so a negative one yields a negative minimum and Store leaves the
  // field at 0.
  Raise(p.fielding[position], n, static_cast<I32>(p.fielding_max[position]));
}

void Evl_SetLimit220(PlayerRecord& p) { p.fielding_rank_limit = 15; }

void Evl_SetFieldingLimit(PlayerRecord& p, int position) {
  if (position < 0 || position >= kFieldPositions) return;
  p.fielding_max[position] = 15;
}

void Evl_SetFlagByte(PlayerRecord& p, int i) {
  if (i < 0 || i >= 5) return;
  p.traits[i] = 1;
}

// ---- Special skills ----------------------------------------------------------------

int Evl_HasSkill(const PlayerRecord& p, int skill) {
  // Free slots hold 0, so asking for skill 0 answers 1 whenever a slot is free.
  for (int s = 0; s < kSkillSlots; ++s) {
    if (static_cast<int>(p.skills[s]) == skill) return 1;
  }
  return 0;
}

void Evl_AddSkill(PlayerRecord& p, int skill) {
  if (Evl_HasSkill(p, skill)) return;
  // Removal leaves gaps, so the search starts from the first slot each time. When all six are
  // taken the skill is dropped without any sign to the caller.
  for (int s = 0; s < kSkillSlots; ++s) {
    if (p.skills[s] == 0) {
      p.skills[s] = static_cast<U16>(skill);
      return;
    }
  }
}

void Evl_RemoveSkill(PlayerRecord& p, int skill) {
  for (int s = 0; s < kSkillSlots; ++s) {
    if (static_cast<int>(p.skills[s]) == skill) {
      p.skills[s] = 0;
      return;
    }
  }
}

// ---- Ability limits ---------------------------------------------------------------

namespace {

// Both ends can be drawn.
struct DrawRange {
  int lo;
  int hi;
};

// The ranges of draws 1 to 14 by class A (rank 15 or more), B (13, 14),
// C (3 to 12), D (2 or less). Class A takes draw 1 from the current limit.
constexpr int kDraws = 14;
// clang-format off
constexpr DrawRange kRanges[4][kDraws] = {
    {{0, 0}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15},
     {14, 15}, {14, 15}, {14, 15}},
    {{950, 999}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15}, {14, 15},
     {14, 15}, {14, 15}, {14, 15}},
    {{900, 999}, {13, 14}, {13, 14}, {13, 14}, {13, 14}, {13, 14}, {13, 14}, {13, 14}, {13, 14}, {13, 14}, {13, 14},
     {13, 14}, {13, 14}, {13, 14}},
    {{800, 950}, {12, 13}, {12, 13}, {12, 13}, {12, 13}, {12, 14}, {12, 14}, {12, 14}, {12, 14}, {12, 14}, {12, 14},
     {12, 14}, {12, 14}, {12, 14}},
};
// clang-format on
// The director's ability (index into DirectorRecord::abilities, +32 + 2i)
// that lowers each draw when below 400.
constexpr int kDirectorField[kDraws] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3};
constexpr int kDirectorStrong = 400;
constexpr int kHalvedDraw = 4;  // draw 5, the breaking balls

// The result is the row of kRanges to use, 0 being the highest class.
int ClassOfRank(int rank) {
  if (rank >= 15) return 0;
  if (rank >= 13) return 1;
  if (rank >= 3) return 2;
  return 3;
}

// Limits only move up here: a draw at or below the present limit leaves it alone.
template <class Field>
void RaiseLimitTo(Field& limit, int draw) {
  if (static_cast<Wide>(limit) < draw) limit = static_cast<typename FieldValue<Field>::type>(draw);
}

}  // namespace

void Evl_RaiseAbilityLimits(EvlContext& ctx, PlayerRecord& p) {
  // The rank is read as a signed byte, so 128 or more counts as negative and lands in the lowest
  // class.
  const int cls = ClassOfRank(static_cast<I8>(p.ranks[1]));
  int draw[kDraws];
  for (int i = 0; i < kDraws; ++i) {
    if (i == 0 && cls == 0) {
      // No random number is used here, so class A consumes 13 draws and the others 14. The limit
      // compared with itself, or with itself less one, stays unchanged.
      draw[i] = p.strength_limit;
      continue;
    }
    draw[i] = Evl_RandRange(ctx, kRanges[cls][i].lo, kRanges[cls][i].hi);
    // Halving comes before the director's reduction: a draw of 13 becomes 6, then 5 with a weak
    // director. The other order would give 12 / 2 = 6.
    if (i == kHalvedDraw) draw[i] /= 2;
  }
  if (ctx.director) {
    // One ability governs a group of draws, so a single value of 399 lowers four or five of them,
    // while 400 lowers none.
    for (int i = 0; i < kDraws; ++i) {
      if (ctx.director->abilities[kDirectorField[i]] < kDirectorStrong) --draw[i];
    }
  }
  RaiseLimitTo(p.strength_limit, draw[0]);
  RaiseLimitTo(p.control_max, draw[1]);
  RaiseLimitTo(p.pitch_power_max, draw[2]);
  RaiseLimitTo(p.speed_max, draw[3]);
  // One draw serves every breaking ball, so they share the same floor.
  for (U8& limit : p.breaking_limit) RaiseLimitTo(limit, draw[4]);
  RaiseLimitTo(p.contact_max, draw[5]);
  RaiseLimitTo(p.eye_max, draw[6]);
  RaiseLimitTo(p.batting_rank_limit, draw[7]);
  RaiseLimitTo(p.power_max, draw[8]);
  RaiseLimitTo(p.bunt_max, draw[9]);
  RaiseLimitTo(p.running_max, draw[10]);
  // Compared unsigned, a negative limit counts as larger than any draw and is kept; RaiseLimitTo
  // would replace it.
  if (static_cast<U32>(static_cast<I32>(p.fielding_rank_limit)) < static_cast<U32>(draw[11])) {
    p.fielding_rank_limit = draw[11];
  }
  RaiseLimitTo(p.arm_max, draw[12]);
  for (int pos = 0; pos <= POS_SHORTSTOP; ++pos) {
    if (p.fielding_max[pos] > draw[13]) p.fielding_max[pos] = draw[13];
  }
}

// ---- Manager abilities ------------------------------------------------------------

void Evl_StepManagerRank(ManagerRecord& m, int ability, int steps) {
  static constexpr U8 kScale[7] = {15, 13, 10, 6, 3, 1, 0};
  if (ability < 0 || ability >= 8 || steps < 0) return;
  const int v = m.abilities[ability];
  // The search climbs from the bottom point while the value reaches the next one. A value of 12
  // stops at index 2 (10), and one step up stores 13; zero steps would store 10.
  int step = 6;
  while (step > 0 && v >= kScale[step - 1]) --step;
  m.abilities[ability] = kScale[std::max(step - steps, 0)];
}

// ---- Effective abilities ----------------------------------------------------------

namespace {

struct Bonus {
  int skill;
  int add;
};

// Bonuses add up: a player with skills 40 and 41 gains 3. The sum is not bounded here, so callers
// apply the bound last.
template <std::size_t N>
int WithBonuses(const PlayerRecord& p, int base, const Bonus (&bonuses)[N]) {
  for (const Bonus& b : bonuses) {
    if (Evl_HasSkill(p, b.skill)) base += b.add;
  }
  return base;
}

int AtMost15(int v) { return std::min(v, 15); }
// Used where a skill can subtract: 1 with skill 20's -2 gives -1, returned as 1. A base of 0 also
// comes out as 1.
int Within1To15(int v) { return std::clamp(v, 1, 15); }
int Not255(int v) { return v == 255 ? 254 : v; }

// Skills 40/41 help the infield (positions 0-5), 42/43 the outfield, 44
// every position.
int FieldingBonus(const PlayerRecord& p, int base) {
  const int position = static_cast<int>(Player_Position(p));
  if (position <= POS_SHORTSTOP) base = WithBonuses(p, base, {{40, 1}, {41, 2}});
  if (position >= POS_LEFT_FIELD && position <= POS_RIGHT_FIELD) base = WithBonuses(p, base, {{42, 1}, {43, 2}});
  return WithBonuses(p, base, {{44, 3}});
}

// Up to the next of the grade steps 30, 70, 120, 170, 210, 240.
int ToNextGradeStep(int v) {
  static constexpr int kSteps[] = {30, 70, 120, 170, 210, 240};
  // The comparison is strict, so a value already on a step moves on: 70 gives 120. From 240 up the
  // value is unchanged.
  for (int s : kSteps) {
    if (v < s) return s;
  }
  return v;
}

}  // namespace

int Evl_EffectiveAbility(const PlayerRecord& p, int kind) {
  switch (kind) {
    case 0:
      return AtMost15(WithBonuses(p, p.control, {{4, 1}, {5, 2}, {6, 3}, {7, 1}}));
    case 1:
      return AtMost15(WithBonuses(p, p.pitch_power, {{1, 1}, {2, 2}, {3, 3}, {8, 2}, {7, 1}}));
    case 2:
      return AtMost15(WithBonuses(p, p.stamina, {{45, 1}, {46, 2}, {47, 3}}));
    case 3: {
      int v = p.fielding[POS_PITCHER];
      // The pitching-position value is used whatever the player's own position, but the infield
      // bonuses count only if he is an infielder. Kind 12 grants them regardless.
      if (Player_Position(p) <= POS_SHORTSTOP) v = WithBonuses(p, v, {{40, 1}, {41, 2}});
      return AtMost15(WithBonuses(p, v, {{44, 3}}));
    }
    case 4:
      return AtMost15(FieldingBonus(p, p.fielding_rank));
    case 5: {
      // A position outside the field (a damaged record) has no fielding value.
      const unsigned position = Player_Position(p);
      const int base = position < kFieldPositions ? p.fielding[position] : 0;
      return AtMost15(FieldingBonus(p, base));
    }
    case 6:
      return Within1To15(WithBonuses(p, p.contact, {{20, -2}, {28, -1}, {29, 1}}));
    case 7:
      return Within1To15(WithBonuses(p, p.power, {{20, 1}, {28, 1}, {29, -1}}));
    case 8:
      return AtMost15(WithBonuses(p, p.bunt, {{25, 1}, {26, 2}, {27, 3}}));
    case 9:
      return AtMost15(WithBonuses(p, p.running, {{31, 1}, {32, 2}, {33, 3}, {37, 3}}));
    case 10: {
      // Skill 48 swaps in the limit first and skill 49 then steps up from it: a limit of 100 gives
      // 120.
      int v = Evl_HasSkill(p, 48) ? p.clutch_limit : p.clutch;
      if (Evl_HasSkill(p, 49)) v = ToNextGradeStep(v);
      return Not255(v);
    }
    case 11:
      return Not255(Evl_HasSkill(p, 48) ? p.teamwork_limit : p.teamwork);
    case 12:
      return AtMost15(WithBonuses(p, p.fielding[POS_PITCHER], {{40, 1}, {41, 2}, {44, 3}}));
    case 13:
      // With a base of 0 this returns the bonus alone, at most 1 + 2 + 3 = 6.
      return AtMost15(WithBonuses(p, 0, {{40, 1}, {41, 2}, {44, 3}}));
    case 14:
      return AtMost15(WithBonuses(p, 0, {{42, 1}, {43, 2}, {44, 3}}));
    case 15:
      return Within1To15(WithBonuses(p, p.eye, {{20, -2}}));
    default:
      return 0;
  }
}
