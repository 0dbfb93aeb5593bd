// The play hooks: the fielders', the runners' and the arrival's own code,
// the run crediting, and stand-ins for the match screen's play start and
// end until they are in place, so the frame tick, the play step and the
// watchdog can run whole plays.
#include "match/field/play_hooks.h"

#include "match/field/arrival.h"
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/fielding.h"
#include "match/field/play.h"
#include "match/field/runs.h"
#include "match/field/running.h"
#include "match/flow/flow.h"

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

void FieldPlayHooks::FinishPlay(MatchContext& m) {
  RunnerSlot rebuilt[4];
  for (int s = 0; s < 4; ++s) {
    const RunnerSlot& r = m.runners[s];
    if (r.actor < 0 || r.out == 1) continue;
    if (r.target >= 1 && r.target <= 3) {
      rebuilt[r.target] = RunnerSlot{};
      rebuilt[r.target].actor = r.actor;
      rebuilt[r.target].origin = static_cast<std::int8_t>(r.target);
      rebuilt[r.target].base = static_cast<std::int8_t>(r.target);
      rebuilt[r.target].target = static_cast<std::int8_t>(r.target);
    }
  }
  for (int s = 0; s < 4; ++s) m.runners[s] = rebuilt[s];
  m.viewMode = 1;
}

void FieldPlayHooks::BetweenPlays(MatchContext&) {}
void FieldPlayHooks::PitchingViewFrame(MatchContext& m) { Siai_FrameUpdate(m); }
void FieldPlayHooks::StepBattedBallPhase(MatchContext&) {}
void FieldPlayHooks::CloseBatterCell(MatchContext& m) { m.services.records->CloseBatterCell(m); }
void FieldPlayHooks::SetInfieldFlyCode(MatchContext& m) { m.services.records->SetOut(m); }
void FieldPlayHooks::RecordPlateAppearance(MatchContext& m) { m.services.records->RecordPlateAppearance(m); }
void FieldPlayHooks::ShowManagerCommentAtChange(MatchContext&) {}
void FieldPlayHooks::SendNetSignal(MatchContext&, int) {}

FieldPlayHooks& Field_Hooks(MatchContext& m) {
  static FieldPlayHooks standIns;
  return m.field.hooks != nullptr ? *m.field.hooks : standIns;
}

FieldViewDrawing& Field_ViewDrawing(MatchContext& m) {
  static FieldViewDrawing none;
  return m.field.viewDrawing != nullptr ? *m.field.viewDrawing : none;
}

bool Field_DrawingOn(const MatchContext& m) { return m.settings.speed != 3 || m.field.play.moundVisitFlag == 1; }
