// The fielders during a live play: the state machine of the nine fielders
// (standing, watching, waiting with the ball, the four catch motions), the
// reach checks and the catches and takes of the ball with the muff that
// springs it away, the running step with its arrivals and the tag of a
// runner, and the ball's pursuit: what happens at every bounce or wall
// contact, who chases the ball and who covers second and third.
//
// Fielder handlers take the fielder's actor index 1..9 and return 255 to
// stop the frame's step, else 0. The throw decision and the throwing motion
// (states 8, 9 and 18), the umpires' calls and the base check are in
// match/field/throwing.h.
//
// Random draws: only the muff draw (Siai_DrawFieldingError, once per
// fielder and ball) and the direction of a muffed ball. Callers keep the
// match's generator current (MatchRandScope).
#pragma once

#include <cstdint>

#include "match/context.h"

// Fielder states named here (the others are in match/field/play.h).
constexpr std::uint8_t kStateDesignatedRun = 1;
constexpr std::uint8_t kStateAtBallRunning1 = 6;  // at the ball after running as state 1
constexpr std::uint8_t kStateAtBallLow = 7;       // at the ball's point for a bounced or low ball
constexpr std::uint8_t kStateDecide = 8;
constexpr std::uint8_t kStateThrowing = 9;
constexpr std::uint8_t kStateMuffed = 12;
constexpr std::uint8_t kStateFenceCatch = 13;
constexpr std::uint8_t kStateLowCatch = 14;
constexpr std::uint8_t kStateLungeMinusX = 15;
constexpr std::uint8_t kStateLungePlusX = 16;
constexpr std::uint8_t kStateAfterTag = 17;
constexpr std::uint8_t kStateHandBall = 18;
constexpr std::uint8_t kStateUnderFly = 25;

// Steps of the batted ball's pre-computed flight. A wall contact puts the
// speed back to 10 or more, so a ball caught between walls would otherwise
// never come to rest.
constexpr int kPrecomputeSteps = 4000;

// The pursuit's own play variables cleared as a play starts.
void Field_ResetPursuitState(MatchContext& m);

// --- Fielder states ------------------------------------------------------------

// The handler of fielder f's state (the fielding states of the dispatcher).
std::uint8_t Fielder_DispatchState(MatchContext& m, int f);
std::uint8_t Fielder_StandStep(MatchContext& m, int f);  // states 3, 12
std::uint8_t Fielder_WatchStep(MatchContext& m, int f);  // state 4
void Fielder_AfterTakeWait(MatchContext& m, int f);      // state 5
void Fielder_AfterTagWait(MatchContext& m, int f);       // state 17
void Fielder_CatchMotion13(MatchContext& m, int f);
void Fielder_CatchMotion14(MatchContext& m, int f);
void Fielder_CatchMotion15(MatchContext& m, int f);
void Fielder_CatchMotion16(MatchContext& m, int f);
void Fielder_FinishCatchMotion(MatchContext& m, int f);
// A fielder whose full speed is above 6 starts at 6 and ramps up.
void Fielder_CapSpeed(MatchActor& a);
// The runners must tag up once f, the chaser, meets a fly (nobody throws).
void Fielder_ArmTagUpIfChaser(MatchContext& m, int f);
// Starts f's catch motion when the ball's flight has reached its step;
// true when one started.
bool Fielder_StartCatchMotion(MatchContext& m, int f);

// --- Reaching and catching -----------------------------------------------------

// The muff draw's classes of the ball: its angle class (0 fly, 1 line drive,
// 2 ground ball) and speed class 0..2.
struct CatchClasses {
  int angle = 0;
  int speed = 0;
};
CatchClasses Fielder_CatchClasses(const MatchContext& m);

std::uint8_t Fielder_ReachCheckRunning(MatchContext& m, int f);
std::uint8_t Fielder_ReachCheckStanding(MatchContext& m, int f);
std::uint8_t Fielder_ReachCheckInMotion(MatchContext& m, int f);
std::uint8_t Fielder_FieldBallRunning(MatchContext& m, int f);
std::uint8_t Fielder_FieldBallStanding(MatchContext& m, int f);
std::uint8_t Fielder_FieldBallInMotion(MatchContext& m, int f);
// 1 when f muffs the ball.
int Fielder_DrawCatchError(MatchContext& m, int f, int t, int k);
std::uint8_t Fielder_CatchFlyRunning(MatchContext& m, int f);
std::uint8_t Fielder_CatchFlyStanding(MatchContext& m, int f);
void Fielder_CatchFlyInMotion(MatchContext& m, int f, int t, int k);
void Fielder_TakeBallRunning(MatchContext& m, int f);
void Fielder_TakeBallStanding(MatchContext& m, int f);
// The muffed ball springs away from f at speed 15..20 in a new direction
// and another fielder goes for it: at the new flight's landing point, or
// at the end of the batted ball's pre-computed path.
void Ball_SpringAway(MatchContext& m, int f, bool chooseAtLanding);
void Ball_Deflect(MatchContext& m, int f);
void Fielder_FirstTouch(MatchContext& m, int f);
void Runner_SendBackAfterCatch(MatchContext& m, int slot, int f);
// An error charged to fielder f (his tally and his statistics), and taken
// back.
void Siai_CreditFielderStat(MatchContext& m, int f);
void Siai_UncreditFielderStat(MatchContext& m, int f);

// The current plate appearance's scorebook cell: the fielder row and the
// code by the kind of ball (5 fly, 6 foul fly, 7 ground ball, 8 otherwise;
// a final 9 stays); or the fielder and code 8 outright (a muff).
void Score_SetFielderAndCode(MatchContext& m, int row);
void Score_SetFielderCode8(MatchContext& m, int row);

// --- Running fielders and tags -----------------------------------------------------

std::uint8_t Fielder_RunStep(MatchContext& m, int f);
void Fielder_ArriveAtBall(MatchContext& m, int f);
void Fielder_ArriveAtSpot(MatchContext& m, int f);
void Fielder_ArmTagUps(MatchContext& m, int f);
// 1 when a runner was tagged out this frame: the holder f has been within
// 10 units of him for four frames running.
std::uint8_t Fielder_CheckTags(MatchContext& m, int f);
constexpr int kTagFrames = 4;

// --- Ball pursuit ------------------------------------------------------------------

// The ball after each flight step (result 0 in the air, 255 ground, 254
// wall); 255 when it left play.
std::uint8_t Ball_AfterFlightStep(MatchContext& m, std::uint8_t result);
// One bounce of the pre-computed batted flight; 255 when it ends there.
std::uint8_t Ball_PrecomputeBounce(MatchContext& m, std::uint8_t result);
// The whole pre-computed flight of a batted ball from its set-up, bounces
// included (at most kPrecomputeSteps flight steps); the steps made.
int Ball_PrecomputeBattedFlight(MatchContext& m);
void Field_SendNearestToBall(MatchContext& m);
void Field_SendNearestToPoint(MatchContext& m, int x, int y);
// The same passing over fielder `except` (0 none): when nobody else
// qualifies, the nearest fielder other than him.
void Field_SendNearestToPointExcept(MatchContext& m, int x, int y, int except);
void Field_ChooseInterceptor(MatchContext& m);
void Field_ChooseInterceptorNoPitcher(MatchContext& m);
void Field_CoverSecond(MatchContext& m);
void Field_CoverThird(MatchContext& m);
// The infield-fly call while the ball is in the air.
void Ball_CheckInfieldFly(MatchContext& m);
