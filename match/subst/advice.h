// The assistant's advice in the substitution window: the line she opens
// with for each kind of substitution and her comment on each candidate the
// director looks at. Each routine picks its line and returns it; the window
// draws it into its advice box.
//
// Every draw comes from the auxiliary sequence (Rand_NextAux), never from
// the match's generator, so advice leaves the course of a match alone. The
// routines change nothing in the match or the staging record.
#pragma once

#include <cstdint>
#include <string>

#include "match/context.h"
#include "match/subst/subst.h"

enum class AdviceGroup : std::uint8_t {
  None,     // the routine says nothing: the box is left as it is
  Generic,  // an opening whose advice is not reliable this time

  // Openings.
  HitterRunnerOnThird,  // fewer than two outs and a runner on third
  HitterScoringPosition,
  HitterTrailing,
  HitterLeading,
  HitterTied,
  PinchRunner,
  PitcherChange,
  PitcherTired,  // the pitcher's fatigue level is exactly 2
  DefenceChange,

  // Pinch-hitter candidates.
  GoodHitter,
  FastRunner,
  WeakInAPinch,
  LongHitter,
  Neutral,  // variant 0..4

  // Pinch-runner candidates, by running grade: 0..2, 3, 4..6.
  RunnerJustEnough,
  RunnerAverage,
  RunnerTooSlow,

  // Pitcher candidates.
  NotAPitcher,
  FielderWithAptitude,
  StrongInAPinchPitcher,
  WeakInAPinchPitcher,
  Stamina,
  Decide,

  // Defensive-change candidates.
  ChangeFielder,
  KeepFielder,
};

// One line of advice: its group, its variant and its text (CP932, the
// family name put in for "%s").
struct AdviceLine {
  AdviceGroup group = AdviceGroup::None;
  int variant = 0;
  std::string text;
};

// The opening line of each mode; every call draws a fresh line. Without
// reliable advice a generic line.
AdviceLine Siai_AdviceOpenPinchHitter(const MatchContext& m, const SubstData& d);
AdviceLine Siai_AdviceOpenPinchRunner(const MatchContext& m, const SubstData& d);
AdviceLine Siai_AdviceOpenPitcherChange(const MatchContext& m, const SubstData& d);
AdviceLine Siai_AdviceOpenDefenceChange(const MatchContext& m, const SubstData& d);

// The comment on a candidate row; `firstRow` is the row the window passes
// first (the batter, runner or pitcher, or the fielder to be replaced).
// Nothing (group None, no draw) when the advice is not reliable, or when
// the pair is the one this routine commented on last (in this window or an
// earlier one).
AdviceLine Siai_AdvicePinchHitter(const MatchContext& m, const SubstData& d, int firstRow, int candidateRow);
AdviceLine Siai_AdvicePinchRunner(const MatchContext& m, const SubstData& d, int firstRow, int candidateRow);
AdviceLine Siai_AdvicePitcherChange(const MatchContext& m, const SubstData& d, int firstRow, int candidateRow);
AdviceLine Siai_AdviceDefenceChange(const MatchContext& m, const SubstData& d, int firstRow, int candidateRow);

// Tests: the four remembered pairs back to their state at program start.
void Advice_ForgetPairs();
