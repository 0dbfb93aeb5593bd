// Helpers shared by the at-bat engine's sources.
#pragma once

#include <cassert>
#include <cstdint>

#include "match/atbat/atbat.h"

namespace atbat {

// Draw-versus-threshold comparisons of the engine are unsigned: a negative
// value counts as a very large one.
inline bool BelowU(std::int32_t a, std::int32_t b) {
  return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b);
}

// "Halved, rounded up".
inline int HalvedUp(int v) { return (v + 1) / 2; }

// Number of the skill slots 0..4 that hold the skill.
inline int SkillCount(const PlayerRecord& p, int skill) {
  int n = 0;
  for (int j = 0; j < 5; ++j)
    if (Siai_GetSkillSlot(p, j) == skill) ++n;
  return n;
}

inline bool HasSkill(const PlayerRecord& p, int skill) { return SkillCount(p, skill) > 0; }

// Condition grade 0 (best) .. 6 (worst) as the match reads it.
inline int ConditionGrade(const PlayerRecord& p) { return static_cast<int>(Player_Condition(p)); }

// Condition shift of the pitcher's and the batter's ratings.
inline int ConditionShift(const PlayerRecord& p) {
  switch (ConditionGrade(p)) {
    case 0: return 1;
    case 5: return -1;
    case 6: return -2;
    default: return 0;
  }
}

// Batting stance 0..7 (bits 9-11 of the form word; bit 9 = bats left).
inline int Stance(const PlayerRecord& p) { return static_cast<int>(Player_BattingForm(p)); }

inline bool ThrowsLeft(const PlayerRecord& p) { return Player_ThrowsLeft(p) != 0; }

inline PlayerRecord& FieldingPlayer(const MatchContext& m, int index) {
  assert(index >= 0 && index < TEAM_PLAYERS);
  return m.atBat.fieldingPlayers[index];
}

inline PlayerRecord& BattingPlayer(const MatchContext& m, int index) {
  assert(index >= 0 && index < TEAM_PLAYERS);
  return m.atBat.battingPlayers[index];
}

inline PlayerRecord& CurrentPitcher(const MatchContext& m) { return FieldingPlayer(m, m.atBat.pitcher); }
inline PlayerRecord& CurrentBatter(const MatchContext& m) { return BattingPlayer(m, m.atBat.batter); }

// The fielding-side player of fielder entry f (1..9).
inline PlayerRecord& FielderPlayer(const MatchContext& m, int f) {
  return FieldingPlayer(m, m.atBat.fielder[f - 1].player);
}

// A pitch-out, with or without a special pitch.
inline bool IsPitchOut(const PitchState& p) { return p.kind % 10 == kPitchOut; }

}  // namespace atbat
