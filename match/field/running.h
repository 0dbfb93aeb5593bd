// Base running: the runner states of a live play and their handlers. Each
// frame the play step hands every occupied runner slot to the handler of
// its figure's state (through FieldPlayHooks::RunnerState, whose default
// body is Runner_DispatchRunner):
//
//   20 running to the target base          Runner_Run
//   21 running back to the base he left    Runner_Run
//   22 standing                            FieldPlayHooks::RunnerStanding
//   24 committed extra base on a throw     Runner_ExtraBaseOnThrow
//   25 home-run trot                       Runner_HomeRunTrot
//   26 forced or tag-up run (no fly stop)  Runner_Run
//   27 waiting off the base for a fly      Runner_WaitOrGo
//   28 stealing                            Runner_Steal
//
// What happens when a runner reaches his point (hold, go on, out, safe) is
// the arrival code, reached through the hooks RunnerArrive and
// RunnerStealArrive; the touch of home plate and a run that counts at once
// through RunnerTouchHome and ScoreRun (match/field/play_hooks.h).
//
// `row` is the runner slot 0..3 throughout (0 the batter-runner). Random
// draws: only the runner's ability draw, at most once per slot between two
// base touches (Runner_CachedAbilityDraw), at his first retreat decision.
#pragma once

#include <cstdint>

#include "match/context.h"

// Runner states of the figure's state byte.
constexpr std::uint8_t kRunnerToBase = 20;
constexpr std::uint8_t kRunnerBack = 21;
constexpr std::uint8_t kRunnerStanding = 22;
constexpr std::uint8_t kRunnerExtraBase = 24;
constexpr std::uint8_t kRunnerTrot = 25;
constexpr std::uint8_t kRunnerForced = 26;
constexpr std::uint8_t kRunnerWaiting = 27;
constexpr std::uint8_t kRunnerStealing = 28;

// Runner actions: run, stand, slide, head-first slide.
constexpr int kActionSlide = 17;
constexpr int kActionHeadFirstSlide = 18;

// Braking: the speed drops by one every this many frames.
constexpr std::uint8_t kBrakeFrames = 8;
// The home-run trot's speed (and with drawing switched off).
constexpr double kTrotSpeed = 3.0;
constexpr double kTrotSpeedUndrawn = 10.0;
// The benches the runners walk to after scoring.
constexpr int kBenchTopX = 540;     // in a top half
constexpr int kBenchBottomX = 1120; // in a bottom half
constexpr int kBenchY = 1600;

// The handler of the runner's state; 255 stops the frame's step.
std::uint8_t Runner_DispatchRunner(MatchContext& m, int row);

std::uint8_t Runner_Run(MatchContext& m, int row);        // states 20, 21, 26
void Runner_WaitOrGo(MatchContext& m, int row);           // state 27 and every bounce
std::uint8_t Runner_Steal(MatchContext& m, int row);      // state 28
std::uint8_t Runner_ExtraBaseOnThrow(MatchContext& m, int row);  // state 24
std::uint8_t Runner_HomeRunTrot(MatchContext& m, int row);       // state 25

// The ball left the park in fair territory: every runner trots round.
void Runner_StartHomeRunTrot(MatchContext& m);
// A fielder is about to catch a fly with fewer than two out: every runner
// off his base goes back.
void Runner_AllReturnOnCatch(MatchContext& m);

// The runner's ability draw (1 = he keeps running), drawn once per slot
// between two base touches; the reset is made when he reaches a base and
// for every slot between plays.
int Runner_CachedAbilityDraw(MatchContext& m, int row);
void Runner_ResetAbilityDraw(MatchContext& m, int row);

// The first two steps of the moving states: the braking countdown starts
// on a foul; the speed ramps up (unless `accelerate` is false) and brakes
// down. True when the braking brought the runner to a stand (state 22).
bool Runner_RampAndBrake(MatchContext& m, int row, bool accelerate);
// A runner sent back to a base runs at most 6 and ramps up again.
void Runner_SpeedReset(MatchActor& a);
// A runner figure as a play sets him up: he starts at his top speed, at
// least 1 (a speed below one sub-step per frame never reaches a base), and
// without the ramp or a braking countdown left from an earlier play (a
// foul brakes the runners until that play ends).
void Runner_SetUpSpeed(MatchActor& a);
void Runner_SetUpSpeeds(MatchContext& m);
// The force marks of the runners on base (slots 1..3): a runner is forced
// when every base behind him is occupied, so the runner on first always,
// the runner on second with first occupied, the runner on third with the
// bases loaded. Every other runner slot's mark is cleared.
void Runner_MarkForces(MatchContext& m);

// The base check at base b (1..4) for the runner of `row`: the throw went
// to b, the runner is neither out nor holding, the ball is held or dead
// and its holder covers b and stands on it.
bool Runner_BaseCheck(const MatchContext& m, int row, int b);
