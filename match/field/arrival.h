// A runner at a base: the arrival of a running runner at his target, and
// the standing runner's decision every frame (hold, go on, forced on, out
// at the base, overrun first), with the batter's hit type written into the
// scorebook, the end of the match on a game-ending hit and the end of a
// steal.
//
// `row` is the runner slot 0..3 (0 the batter-runner, 1..3 the runners who
// began the play on first, second and third). Every handler checks that
// the slot holds a runner and that he is inside the base's box before it
// does anything. Runs at home plate go through match/field/runs.h; the
// out and safe calls are Siai_CallOut and Siai_CallSafe
// (match/field/throwing.h).
#pragma once

#include <cstdint>

#include "match/context.h"

// The box around each base a runner must be strictly inside to be on it:
// bases 1..4 (4 home plate) and the overrun point beyond first.
constexpr int kOverrunPoint = 5;
constexpr int kOverrunX = 1213;
constexpr int kOverrunY = 1124;
bool Runner_InBaseBox(const MatchActor& a, int base);

// The ball is a batted fly still in the air (no bounce, no throw, live).
bool Runner_BallInAir(const MatchContext& m);
// Two out, a fly in the air still 100 or more from the fielder going for
// it: every runner runs.
bool Runner_TwoOutFlyRule(const MatchContext& m);

// A running runner (state 20, 21) reached his target point.
void Runner_Arrive(MatchContext& m, int row);
// State 22: the standing runner decides (nothing while the slot is frozen).
void Runner_Standing(MatchContext& m, int row);

void Runner_AtFirstDecide(MatchContext& m, int row);
void Runner_AtFirstArrive(MatchContext& m, int row);
void Runner_AtSecondDecide(MatchContext& m, int row);
void Runner_AtThirdDecide(MatchContext& m, int row);
void Runner_AtHome(MatchContext& m, int row);

// The small moves.
void Runner_HoldAtSecond(MatchContext& m, int row);
void Runner_HoldAtThird(MatchContext& m, int row);
void Runner_GoToThird(MatchContext& m, int row);
void Runner_GoHome(MatchContext& m, int row);
void Runner_GoToThirdOnThrow(MatchContext& m, int row);
void Runner_GoHomeOnThrow(MatchContext& m, int row);
void Runner_OverrunFirst(MatchContext& m, int row);
// The figure leaves the field, the slot is emptied and the extra-base mark
// of home cleared.
void Runner_LeaveField(MatchContext& m, int row);

// A stealing runner reached his point.
void Runner_StealArrive(MatchContext& m, int row);

// The runner of `row` is out at the base he arrived at (returning: back at
// the base he had left).
void Runner_OutAtBase(MatchContext& m, int row, bool returning);

// The match ended on a hit: the game-set caption (once), the half's line
// score, the plate appearance closed once, the ball dead.
void Runner_EndMatchOnHit(MatchContext& m);
