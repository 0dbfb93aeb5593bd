// The live play frame by frame: the play step with its scenes (opening
// line-up, mound visit, live play, change-over walk-off) and the end of a
// play, the actors' state dispatch and the walking states; the defence's
// set-up before a play and the runners' starts.
//
// Fielder numbers 1..9 kept in bytes (the chaser, the cut-off man, the
// coverers) may hold a sentinel (0 or 255); every use goes through
// Field_IsFielder first.
#pragma once

#include <cstdint>

#include "match/context.h"
#include "match/field/field.h"
#include "match/field/play_hooks.h"

// Actor states named by the play step and the walking figures.
constexpr std::uint8_t kStateRun = 0;
constexpr std::uint8_t kStateStand = 3;
constexpr std::uint8_t kStateWatch = 4;
constexpr std::uint8_t kStateAfterTake = 5;
constexpr std::uint8_t kStateReleased = 10;
constexpr std::uint8_t kStateWalkOff = 11;
constexpr std::uint8_t kStateWalkIn = 20;
constexpr std::uint8_t kStateWalkToPosition = 21;  // runners: running back to a base
constexpr std::uint8_t kStateHold = 22;
constexpr std::uint8_t kStateBow = 23;
constexpr std::uint8_t kStateBowed = 24;
constexpr std::uint8_t kStateHomeRunTrot = 25;
constexpr std::uint8_t kStateOverrun = 26;
constexpr std::uint8_t kStateGather = 27;
constexpr std::uint8_t kStateMessengerOn = 28;
constexpr std::uint8_t kStateGathered = 29;
constexpr std::uint8_t kStateMessengerBow = 30;
constexpr std::uint8_t kStateMessengerArrived = 31;
constexpr std::uint8_t kStateSteal = 28;  // a runner's state (the runner dispatcher)
constexpr std::uint8_t kStateNone = 255;

// The messenger from the bench during a mound visit.
constexpr int kMessenger = 7;
// Frames the mound visit lasts after the messenger arrives.
constexpr int kMoundVisitLength = 100;
// Frames of the change-over walk-off.
constexpr std::int8_t kChangeoverFrames = 120;

// The hooks and drawing in use (the stand-ins and no drawing when none are
// installed).
FieldPlayHooks& Field_Hooks(MatchContext& m);
FieldViewDrawing& Field_ViewDrawing(MatchContext& m);
// Drawing is on below speed 3, and always during a mound visit.
bool Field_DrawingOn(const MatchContext& m);

// The fielders a play names, as optionals: none when the byte holds its
// sentinel (no chaser, no cut-off man, no receiver).
inline std::optional<int> Field_Chaser(const MatchContext& m) { return Field_Fielder(m.field.play.ballChaser); }
inline std::optional<int> Field_CutoffMan(const MatchContext& m) { return Field_Fielder(m.field.live.cutoffMan); }
inline std::optional<int> Field_RunnerPlayReceiver(const MatchContext& m) {
  return Field_Fielder(m.field.live.runnerPlayReceiver);
}

// --- Play step -----------------------------------------------------------------

// One frame of the field view; true when the match was handed back (a play
// finished and booked, or a mound visit ended).
bool Field_PlayStep(MatchContext& m);
// The runners are done when every occupied slot's runner stands (states
// 22, 29, 27, 0), the ball is foul, or the scene is a change-over, match
// end or mound visit.
bool Field_RunnersDone(const MatchContext& m);
// One frame of an actor's animation row (inline: every figure takes one on
// every frame).
inline void Actor_AdvanceAnimation(MatchActor& a) {
  if (a.action < 0 || a.action >= kActionRows) return;
  const std::uint8_t* row = Field_ActionRow(a.action);
  const int last = kActionRowBytes - kActionFirstFrame - 1;
  int i = a.frameIndex + 1;
  if (i < 0 || i > last) i = last;
  if (row[kActionFirstFrame + i] == 255) {
    if (row[3] == 0) {
      i = i + 1 <= last ? row[kActionFirstFrame + i + 1] : 0;
    } else {
      i = i > 0 ? i - 1 : 0;
      a.frameMode = 2;
    }
  }
  a.frameIndex = static_cast<std::int16_t>(i);
  a.spriteFrame = row[kActionFirstFrame + i];
}
std::uint8_t Actor_DispatchState(MatchContext& m, int actor);
std::uint8_t Runner_DispatchState(MatchContext& m, int slot);

// The walking states of the opening scene, the change-over and the mound
// visit, and the overrun; each returns 0.
std::uint8_t Actor_WalkOff(MatchContext& m, int actor);
std::uint8_t Actor_WalkToStand(MatchContext& m, int actor);
std::uint8_t Actor_WalkToFaceMound(MatchContext& m, int actor);
std::uint8_t Actor_Hold(MatchContext& m, int actor);
std::uint8_t Actor_WaitBow(MatchContext& m, int actor);
std::uint8_t Actor_OverrunStep(MatchContext& m, int actor);
std::uint8_t Actor_MoundVisitStep(MatchContext& m, int actor);

// The line-score cell of the current half-inning gets its runs.
void Field_WriteHalfInningRuns(MatchContext& m);

// --- Defence set-up --------------------------------------------------------------

// FielderPositionTable entries 3..9 from the shift and depth orders, the
// batter's side and the runners on base.
void Field_ComputeShiftPositions(MatchContext& m);
// Every fielder at his position (the pitcher 32 lower), standing; the
// second also loads each timer with his reaction.
void Field_PlaceFieldersReady(MatchContext& m);
void Field_PlaceFieldersDefault(MatchContext& m);
// Fielders 3, 6 and 5 on first, second and third base.
void Field_PlaceBaseCoverers(MatchContext& m);
// The fielder who goes for the batted ball along its pre-computed path.
std::uint8_t Field_ChooseFieldingFielder(MatchContext& m);
void Field_SetupBattedBallDefence(MatchContext& m);
void Field_SetupCatcherBallDefence(MatchContext& m);
void Field_SetupPitcherBallDefence(MatchContext& m);

// --- Runner starts and counts ------------------------------------------------------

// The point of base 1, 2, 3 or 4 (home); (0, 0) for any other number.
FieldPoint16 Field_BasePoint(int base);
void Runner_Advance(MatchContext& m, int slot, int n);
void Runner_ReturnToBase(MatchContext& m, int slot, int base);
void Runner_RunToBase(MatchContext& m, int slot, int base);
void Runner_StartSteal(MatchContext& m, int slot, int base);
void Runner_StartOnBattedBall(MatchContext& m);
void Runner_LeadAndReturn(MatchContext& m);
std::uint8_t Runner_CountRunning(const MatchContext& m);
std::uint8_t Runner_CountBaseRunners(const MatchContext& m);
std::uint8_t Runner_LeadRunnerSlot(const MatchContext& m);

// The jump tables of a steal start.
constexpr int kStealLeadEntries = 30;
extern const FieldPoint16 kStealLeadOffsets[kStealLeadEntries];
// [0] steal of second, [1] steal of third; by running speed 0..15.
extern const std::uint8_t kStealJumpIndex[2][16];
