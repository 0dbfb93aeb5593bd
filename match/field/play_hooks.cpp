// The play hooks: the fielders', the runners' and the arrival's own code,
// the run crediting, and the match screen's play end and change of sides,
// so the frame tick, the play step and the watchdog can run whole plays.
#include "match/field/play_hooks.h"

#include "match/field/arrival.h"
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/fielding.h"
#include "match/field/play.h"
#include "match/field/runs.h"
#include "match/field/running.h"
#include "match/flow/flow.h"
#include "match/flow/manager_comment.h"
#include "match/flow/match_screen.h"

std::uint8_t FieldPlayHooks::FielderState(MatchContext& m, int actor) { return Fielder_DispatchState(m, actor); }

std::uint8_t FieldPlayHooks::AfterFlightStep(MatchContext& m, std::uint8_t result) {
  return Ball_AfterFlightStep(m, result);
}

void FieldPlayHooks::SendNearestToPoint(MatchContext& m, int x, int y) { Field_SendNearestToPoint(m, x, y); }

std::uint8_t FieldPlayHooks::PrecomputeBounce(MatchContext& m, std::uint8_t result) {
  return Ball_PrecomputeBounce(m, result);
}

std::uint8_t FieldPlayHooks::RunnerState(MatchContext& m, int slot) { return Runner_DispatchRunner(m, slot); }
void FieldPlayHooks::RunnerWaitOrGo(MatchContext& m, int slot) { Runner_WaitOrGo(m, slot); }
void FieldPlayHooks::RunnersReturnOnCatch(MatchContext& m) { Runner_AllReturnOnCatch(m); }

void FieldPlayHooks::RunnerArrive(MatchContext& m, int slot) { Runner_Arrive(m, slot); }
std::uint8_t FieldPlayHooks::RunnerStanding(MatchContext& m, int slot) {
  Runner_Standing(m, slot);
  return 0;
}
void FieldPlayHooks::RunnerStealArrive(MatchContext& m, int slot) { Runner_StealArrive(m, slot); }
std::uint8_t FieldPlayHooks::RunnerTouchHome(MatchContext& m, int slot) { return Runner_TouchHome(m, slot); }
void FieldPlayHooks::ScoreRun(MatchContext& m, int slot) { Siai_ScoreRun(m, slot); }
void FieldPlayHooks::RunnerLeaveField(MatchContext& m, int slot) { Runner_LeaveField(m, slot); }

void FieldPlayHooks::CreditRunsScored(MatchContext& m) { Siai_CreditRunsScored(m); }
void FieldPlayHooks::CreditStolenBase(MatchContext& m, int base) { Runner_CreditStolenBase(m, base); }

void FieldPlayHooks::FinishPlay(MatchContext& m) { Siai_FinishPlay(m); }
void FieldPlayHooks::BetweenPlays(MatchContext& m) { Siai_BetweenPlays(m); }
void FieldPlayHooks::PitchingViewFrame(MatchContext& m) { Siai_FrameUpdate(m); }
void FieldPlayHooks::StepBattedBallPhase(MatchContext& m) { Siai_StepBattedBallPhase(m); }
void FieldPlayHooks::CloseBatterCell(MatchContext& m) { m.services.records->CloseBatterCell(m); }
void FieldPlayHooks::SetInfieldFlyCode(MatchContext& m) { m.services.records->SetOut(m); }
void FieldPlayHooks::RecordPlateAppearance(MatchContext& m) { m.services.records->RecordPlateAppearance(m); }
void FieldPlayHooks::ShowManagerCommentAtChange(MatchContext& m) { Siai_ShowManagerComment(m); }
void FieldPlayHooks::SendNetSignal(MatchContext& m, int code) { m.services.link->SendControl(code); }

namespace {

// The stand-ins of a match without hooks or drawing of its own. Built before
// anything runs (constant initialisation), so the many calls a frame makes
// read them without a first-use check.
constinit FieldPlayHooks standInHooks;
constinit FieldViewDrawing noViewDrawing;

}  // namespace

FieldPlayHooks& Field_Hooks(MatchContext& m) { return m.field.hooks != nullptr ? *m.field.hooks : standInHooks; }

FieldViewDrawing& Field_ViewDrawing(MatchContext& m) {
  return m.field.viewDrawing != nullptr ? *m.field.viewDrawing : noViewDrawing;
}

bool Field_DrawingOn(const MatchContext& m) { return m.settings.speed != 3 || m.field.play.moundVisitFlag == 1; }
