// The pitching view of a match: one pitch after another, the orders and
// signs of both sides, the pitched ball, the figures' pacing of the pitch,
// the booking after the pitch, the end-of-match test and the uniform
// colours.
//
// Every routine that changes the match and used to draw as well is split:
// the update always runs, the drawing goes to the context's drawing service
// and can be left out. Operations that draw random numbers expect a
// MatchRandScope of the same context to be alive.
#pragma once

#include <cstdint>

#include "match/context.h"

// --- The pitch cycle ------------------------------------------------------------

// One frame of the pitching view; at speed 3 a whole pitch.
void Siai_FrameUpdate(MatchContext& m);

// Clears the pitch flow and the pitched ball (start of a plate appearance).
void Siai_ResetPitchFlow(MatchContext& m);

// The orders of both sides for the coming pitch.
void Siai_BetweenPitches(MatchContext& m);
// Fresh reading rolls and runner order words for the coming pitch.
void Siai_StartPitchOrders(MatchContext& m);

// Pieces of the frame that the internet frame shares: the pitch flow fields
// a new pitch starts without, the batter's swing, and the figures' steps of
// a ready frame after the pitch start (walk-in, release, sign and set,
// delivery once every figure is ready).
void Siai_ClearForNewPitch(MatchContext& m);
void Siai_StartSwing(MatchContext& m);
void Siai_ReadyFigures(MatchContext& m);
// The pitch in flight: the swing starts at its frame, the count is applied
// once the ball has arrived, the ball spins, and the swing meets the ball.
void Siai_SwingCountArrival(MatchContext& m);
// The pitching view: the batter's stance, the panels, the runner figures
// and insets, the pitcher, ball and batter unless time is called, and the
// 20-frame blink counter.
void Siai_DrawPitchingView(MatchContext& m);

void Siai_PitchStart(MatchContext& m);
void Siai_PitchRelease(MatchContext& m);
void Siai_PitchArrive(MatchContext& m);
void Siai_CountUpdate(MatchContext& m);

// The swing frame after which the ball reaches the bat, by batting form.
int Siai_ContactFrame(int form);

// --- Pitched-ball flight -------------------------------------------------------------

// One round of the step rule: the step (stored as a float) grows by
// (speed / 10 - 9) x 0.2 + 1.0 and the distance by the truncated sum.
// Returns the pixels added.
int Siai_PitchStep(float& step, int displaySpeed);

// Frames of flight until the distance exceeds 199.
int Siai_FlightLength(int displaySpeed);
// The drawn size of the ball at row y of the view: 0.1 at the top, growing
// by 1/1200 a row (0.5 at the bottom line).
double Siai_BallScale(int y);

void Siai_ResetPitchedBall(MatchContext& m);
void Siai_SetupPitchedBallPath(MatchContext& m);
// One frame of the ball in flight (ball phase 1): position, end of the
// flight, the hit batter.
void Siai_AdvancePitchedBall(MatchContext& m);

// --- Figures -----------------------------------------------------------------------

// Batting form and side of the batter due (what the batter panel shows).
void Siai_UpdateBatterStance(MatchContext& m);
// One frame of each figure's pacing: ready flags, release, the runners'
// lead-off, the sign checks, the batter's swing.
void Siai_UpdateRunnerFigures(MatchContext& m);
void Siai_UpdatePitcherFigure(MatchContext& m);
void Siai_UpdateBatterFigure(MatchContext& m);

// --- Orders and signs ---------------------------------------------------------------

// Sign items of the match menu.
enum SignItem : int {
  SIGN_BAT_LEAVE = 1600,
  SIGN_TAKE = 1610,
  SIGN_BUNT = 1620,
  SIGN_HIT_AND_RUN = 1630,
  SIGN_SLASH = 1640,
  SIGN_SQUEEZE = 1650,
  SIGN_CONTACT_SWING = 1660,
  SIGN_POWER_SWING = 1670,
  SIGN_AIM_RIGHT = 1680,
  SIGN_SIT_STRAIGHT = 1690,
  SIGN_SIT_BREAKING = 1700,
  SIGN_FIRST_LEAVE = 1820,  // + 40 per base: 1860 second, 1900 third
  SIGN_FIRST_GO = 1830,
  SIGN_FIRST_HOLD = 1840,
  SIGN_PINCH_HITTER = 2000,
  SIGN_PINCH_RUNNER = 2010,
  SIGN_FIELD_LEAVE = 2100,
  SIGN_PITCH_OUT = 2110,
  SIGN_WALK = 2120,
  SIGN_STEAL_ALERT = 2130,
  SIGN_LONG_HIT_GUARD = 2140,
  SIGN_MANY_STRAIGHT = 2150,
  SIGN_MANY_BREAKING = 2160,
  SIGN_NO_SHIFT = 2220,
  SIGN_RIGHT_SHIFT = 2230,
  SIGN_LEFT_SHIFT = 2240,
  SIGN_BUNT_SHIFT = 2260,
  SIGN_INFIELD_IN = 2270,
  SIGN_INFIELD_BACK = 2280,
  SIGN_OUTFIELD_IN = 2300,
  SIGN_OUTFIELD_BACK = 2310,
  SIGN_PITCHER_CHANGE = 2400,
  SIGN_FIELDING_CHANGE = 2410,
  MENU_ITEM_1420 = 1420,
};

// The runner items of base 1..3: leave it, go, hold.
inline int Sign_RunnerLeave(int base) { return SIGN_FIRST_LEAVE + 40 * (base - 1); }
inline int Sign_RunnerGo(int base) { return SIGN_FIRST_GO + 40 * (base - 1); }
inline int Sign_RunnerHold(int base) { return SIGN_FIRST_HOLD + 40 * (base - 1); }

// Start of a pitch: the human sides' signs into the order words.
void Siai_ReadAttackOrdersIfUser(MatchContext& m);
void Siai_ReadDefenceOrdersIfUser(MatchContext& m);
void Siai_ReadAttackOrders(MatchContext& m);
void Siai_ReadDefenceOrders(MatchContext& m);

// Orders opened between pitches: the user's signs into the sign state.
void Siai_ReadUserSigns(MatchContext& m);
void Siai_ReadOffenceSigns(MatchContext& m);
void Siai_ReadDefenceSigns(MatchContext& m);

void Siai_EnableSignMenus(MatchContext& m);
void Siai_DisableSignMenus(MatchContext& m);
void Siai_RefreshSignItems(MatchContext& m);
void Siai_UpdateOffenceSignItems(MatchContext& m);
void Siai_UpdateDefenceSignItems(MatchContext& m);
void Siai_EnableRunnerSignItems(MatchContext& m);
void Siai_EnableBatterSideSigns(MatchContext& m);

// Signs put back after a pitch and after a play.
void Siai_ResetOffenceOneShotSigns(MatchContext& m);
void Siai_ResetDefenceOneShotSigns(MatchContext& m);
void Siai_ResetWalkSign(MatchContext& m);
void Siai_ClearRunnerOrderIfNoRunners(MatchContext& m);
void Siai_ClearReceivedOrders(MatchContext& m);

// --- After the pitch -------------------------------------------------------------------

// Every drawn frame once the count was applied: the call, the booking at
// display frame 91, the change or game set, the end of the pitch.
void Siai_AfterPitchDisplay(MatchContext& m);
// The same booking without display frames.
void Siai_AfterPitchInstant(MatchContext& m);
// Ball four or a hit batter: the batter takes first, forced runners move up.
void Siai_WalkAdvanceRunners(MatchContext& m);

// The end-of-match test after a run or a third out (half = half-inning index).
void Siai_CheckGameEnd(MatchContext& m, int half);

// --- Cheering music ---------------------------------------------------------------------------

// The band's tune for the situation: 0 and 99 an ordinary tune of the side
// at bat, 1 a scoring chance, 2 the home-run fanfare (once); other modes
// nothing. A request repeating the half-inning and the mode of the last one
// changes nothing; otherwise the tune is drawn from the match's generator
// and handed to the sound service.
void Siai_PlayCheerMusic(MatchContext& m, int mode);

// --- Uniform colours -------------------------------------------------------------------------

// The team at bat into colour set 1, the team in the field into set 0;
// special colours only when drawing and the flag is 0.
void Siai_ApplyUniformColours(MatchContext& m, int parity, int specialColoursOff);
