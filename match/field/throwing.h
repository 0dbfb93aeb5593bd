// The fielder with the ball: the throw decision (hold it, run it to a base,
// or throw it where a runner can be put out), the aim and the advance runs
// of a throw, the direct throw or the relay through the cut-off man, the
// throwing motion and its release, the throw of a play without a batted
// ball; and the umpire's out and safe calls with the check a fielder makes
// when he stands on his base with the ball.
//
// Fielder handlers take the fielder's actor index 1..9. The state handlers
// belong to the fielder dispatch: state 8 Fielder_DecideThrow, state 9
// Fielder_ThrowMotion, state 18 Fielder_ThrowOnRunnerPlay.
//
// Random draws happen in a fixed order (an internet match shares one
// sequence); callers keep a MatchRandScope of the match alive.
#pragma once

#include <cstdint>

#include "match/context.h"

// Bounds of the loops that could otherwise run without end (each is a
// fault guard; the numbers are far above anything a real field reaches).
constexpr int kWallClearRestarts = 64;   // restarts of the wall-clearing scan
constexpr int kAdvanceRunSteps = 4000;   // flight steps of one advance run

// --- Per-play state ---------------------------------------------------------

// The fielding play variables cleared as a play starts: no thrower, no
// target base, no first touch, no marks, no pending run, an empty plan.
void Field_ResetFieldingState(MatchContext& m);

// --- Aim and advance runs ------------------------------------------------------

// trunc(throwPower x 2.5) as a 16-bit value.
std::int16_t Fielder_ThrowSpeed(const MatchActor& f);
// The lower of the two launch angles that carry a ball at speed v over
// distance d (0 when d cannot be reached or is 0).
int Ball_LowLaunchAngle(int v, double d);
// Aims fielder f's throw from (x0, y0) to (x1, y1): leaves the launch angle
// in the flight and returns the frames until the ball is within 10 units
// of the target below height 24; -1 when it stops before. The ball's own
// record is the scratch of the simulation (the caller puts it back).
std::int16_t Ball_AimThrow(MatchContext& m, int f, int x0, int y0, int x1, int y1);
std::int16_t Ball_SimulateThrow(MatchContext& m, int f, int x0, int y0, int x1, int y1);
// The contact rules of the advance runs after a flight step that reported
// a ground (255) or wall (254) contact, or while the ball rolls.
void Ball_AdvanceContact(MatchContext& m, std::uint8_t result);
// The planned throw's whole path from the release point until the ball
// rests (the path table, the throw's point count); angle a.
void Ball_RunOutThrow(MatchContext& m, int a, int f);
// The flight restarted from where the ball is (mode handed to the
// trajectory), and the flight target pushed out to the picture's edge along
// the line from its copy.
void Ball_RestartFromPosition(MatchContext& m, int mode);
void Ball_ExtendTargetToEdge(MatchContext& m);

// --- Throw decision ----------------------------------------------------------------

// State 8.
void Fielder_DecideThrow(MatchContext& m, int f);
void Fielder_EndPlayOnMatchOver(MatchContext& m, int f);
// 255 when the play at base B was set up here (a fielder sent to cover it,
// or f runs it), 0 when a throw was planned.
std::uint8_t Fielder_PlayAtBase(MatchContext& m, int f, int base);
void Fielder_DoublePlayToFirst(MatchContext& m, int f);
void Fielder_ChooseThrow(MatchContext& m, int f);
void Fielder_HoldBall(MatchContext& m, int f);
void Fielder_ThrowToLeadBase(MatchContext& m, int f);
// 1 when a throw was planned.
std::uint8_t Fielder_TryForcePlays(MatchContext& m, int f);
// Can a throw beat the runner? x is a base (mode 1) or a runner slot (mode
// 0). 0 no throw; 1 or 2 a throw was planned; 2 also when f runs the ball
// to the base himself.
std::uint8_t Fielder_TryThrowToBase(MatchContext& m, int x, int f, int mode);
// Plans a throw to base B (always; result 0).
std::uint8_t Fielder_ThrowToBase(MatchContext& m, int base, int f);

// --- Throwing --------------------------------------------------------------------------

// The planned throw set off (the end of state 8 when a throw is planned):
// direct or relayed, run out, the receiver sent to the base, the thrower
// into his motion after the handling delay, the back-up sent.
void Fielder_StartThrow(MatchContext& m, int f);
// Direct throw or relay for an outfielder more than 100 from the cut-off
// man; the launch angle and the preferred receiver (0 none) come out.
void Fielder_DecideRelay(MatchContext& m, int f, int& angle, int& receiver);
void Fielder_ThrowToCutoff(MatchContext& m, int f);
// Frames by which a throw to first base would beat the batter-runner; -1
// when it would not.
int Fielder_FirstBaseMargin(MatchContext& m, int f);
// The throw caption: f threw elsewhere although first base was in time.
void Fielder_ThrowCaptionRule(MatchContext& m, int f);
// State 9 and state 18.
void Fielder_ThrowMotion(MatchContext& m, int f);
void Fielder_ThrowOnRunnerPlay(MatchContext& m, int f);

// --- Calls and the base check -------------------------------------------------------------

void Siai_CallOut(MatchContext& m);
void Siai_CallSafe(MatchContext& m);
// Fielder f holds the ball on the base he covers: 1 an out was made, 0 a
// safe call was made, 255 nothing.
std::uint8_t Field_BaseTagCheck(MatchContext& m, int f);

// Grade 1..5 of a player's fielding for kind 0..8 (position row); side flag
// 0 addresses the side batting first, any other value the side in the
// field. No draw.
int Siai_AbilityGrade(const MatchContext& m, int sideFlag, int player, int kind);
// The fielding side's player behind fielder f (1..9): grade for row f - 1.
int Fielder_AbilityGrade(const MatchContext& m, int f);
