// The stand-ins of the play hooks: until the fielders' and runners' own
// handlers and the match screen's play start and end are in place, these
// keep a play moving to its end, so the frame tick, the play step and the
// watchdog can run whole plays.
#include "match/field/play_hooks.h"

#include <cmath>
#include <cstdlib>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/flow/flow.h"

using field::Trunc32;

namespace {

std::uint8_t Step(MatchActor& a) { return Actor_Step(a, a.x, a.y, a.z, Trunc32(a.speed)); }

bool OnABase(const MatchActor& a) {
  for (int b = 1; b <= 4; ++b) {
    const FieldPoint16 p = kBasePositions[b];
    if (std::fabs(a.x - p.x) <= 3 && std::fabs(a.y - p.y) <= 3) return true;
  }
  return false;
}

}  // namespace

std::uint8_t FieldPlayHooks::FielderState(MatchContext& m, int actor) {
  MatchActor& a = m.actors[actor];
  switch (a.state) {
    case 0: case 1: case 6: case 7: case 19: case 25:
      if (Step(a) == 255) {
        a.state = kStateStand;
        Actor_SetAction(m, actor, kActionStand);
      }
      break;
    default:
      break;
  }
  return 0;
}

std::uint8_t FieldPlayHooks::AfterFlightStep(MatchContext& m, std::uint8_t result) {
  if (result != kFlightDown && result != kFlightWall) return 0;
  if (m.playStatus == kBallDead) return 255;
  if (Ball_CheckGround(m) == 255) return 255;
  if (m.playStatus == kBallDead || m.field.play.foulFlag == 1) return 255;
  m.playStatus = kBallDead;
  m.field.play.secondStepFlag = 0;
  if (m.field.play.playEndCountdown == 0) m.field.play.playEndCountdown = 40;
  return 0;
}

void FieldPlayHooks::SendNearestToPoint(MatchContext& m, int x, int y) {
  Actor_ClearDistanceList(m);
  for (int f = 1; f <= 9; ++f) {
    const MatchActor& a = m.actors[f];
    Actor_DistanceToPoint(m, f, f - 1, Trunc32(a.x), Trunc32(a.y), x, y);
  }
  Actor_SortFirstByDistance(m, 9);
  int chosen = m.field.nearest[0].actor;
  for (int k = 0; k < 9; ++k) {
    const int f = m.field.nearest[k].actor;
    if (!Field_IsFielder(f)) continue;
    if (!OnABase(m.actors[f]) && m.actors[f].retarget != 10) {
      chosen = f;
      break;
    }
  }
  if (!Field_IsFielder(chosen)) return;
  m.field.play.ballChaser = static_cast<std::uint8_t>(chosen);
  MatchActor& c = m.actors[chosen];
  Actor_SetMove(c, c.x, c.y, x, y);
}

std::uint8_t FieldPlayHooks::PrecomputeBounce(MatchContext&, std::uint8_t) { return 255; }

std::uint8_t FieldPlayHooks::RunnerState(MatchContext& m, int slot) {
  RunnerSlot& r = m.runners[slot];
  MatchActor& a = m.actors[r.actor];
  // A home run: the trot is over at once.
  if (m.field.play.homeRun == 1) {
    if (slot == 0) {
      r.base = 1;
      r.target = 0;
    } else {
      r.target = 4;
    }
    r.holding = 1;
    a.state = kStateHold;
    return 0;
  }
  switch (a.state) {
    case 20: case 21: case 26: case 28:
      if (Step(a) == 255) {
        r.base = r.target;
        r.holding = 1;
        a.state = kStateHold;
        Actor_SetAction(m, r.actor, kActionRunnerStop);
      }
      break;
    default:
      break;
  }
  return 0;
}

void FieldPlayHooks::CreditRunsScored(MatchContext&) {}
void FieldPlayHooks::CreditStolenBase(MatchContext&, int) {}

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
void FieldPlayHooks::CloseBatterCell(MatchContext&) {}
void FieldPlayHooks::SetInfieldFlyCode(MatchContext&) {}
void FieldPlayHooks::RecordPlateAppearance(MatchContext&) {}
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
