// The fielder's state machine: the dispatch of the fielding states, the
// stand and watch steps, the waits with the ball before the throw decision,
// and the four catch motions (fence catch, low catch, lunges either way)
// with the end of a motion.
#include <cstdint>

#include "match/field/fielding_internal.h"
#include "match/field/throwing.h"

namespace {

constexpr int kActionFenceCatch = 19;
constexpr int kActionLowCatch = 20;
constexpr int kActionLungeMinusX = 21;
constexpr int kActionLungePlusX = 22;

// The picture frame at which each motion takes the ball.
constexpr int kFenceCatchFrame = 12;
constexpr int kLowCatchFrame = 16;
constexpr int kLungeCatchFrame = 15;

void Wait(MatchContext& m, int f, int perGrade) {
  MatchActor& a = m.actors[f];
  if (m.field.play.foulFlag == 1) {
    fielding::Stand(m, f);
    return;
  }
  a.state = kStateDecide;
  const int g = Fielder_AbilityGrade(m, f);
  a.timer = a.reaction = static_cast<std::int16_t>(g * perGrade);
}

// The stepping catch motions (low catch and the two lunges): two steps a
// frame toward the end of the move, the catch at the motion's frame.
void SteppingMotion(MatchContext& m, int f, std::uint8_t& flag, int catchFrame, bool secondFinish) {
  MatchActor& a = m.actors[f];
  for (int i = 0; i < 2; ++i) {
    Actor_Step(a, a.x, a.y, a.z, field::Trunc32(a.speed));
    if (flag == 0) continue;
    if (a.spriteFrame == catchFrame) {
      flag = 0;
      Fielder_FinishCatchMotion(m, f);
      if (secondFinish && m.playStatus != kBallDead && Fielder_ReachCheckInMotion(m, f) == 0 &&
          m.playStatus == kBallHeld) {
        Fielder_FinishCatchMotion(m, f);
        return;
      }
    }
    // A ball he has just knocked off his glove springs away from him: he
    // does not pick it up again in the same step (he would hold it with
    // his motion over, where nothing ends the play).
    if (a.state == kStateMuffed) return;
    if (m.playStatus != kBallDead && Fielder_ReachCheckInMotion(m, f) == 255) return;
    // The motion ended in this step without the ball and the check after
    // it took the ball: the catch is finished here, as no later frame of
    // the motion will (he would run on holding it and never decide).
    if (flag == 0 && m.playStatus == kBallHeld && m.field.play.ballHolder == f && a.state != kStateAfterTake) {
      Fielder_FinishCatchMotion(m, f);
      return;
    }
  }
}

}  // namespace

namespace fielding {

void CountOut(MatchContext& m) {
  MatchScore& s = m.score;
  s.outs = static_cast<std::int8_t>(s.outs + 1);
  s.outsShown = s.outs;
  m.services.screen->CountPitcherOut(m);
  MatchSide& side = m.side[Match_FieldingSide(m)];
  if (side.currentPitcherEntry >= 1 && side.currentPitcherEntry <= kPitcherTallyEntries)
    side.pitchers[side.currentPitcherEntry - 1].outs += 1;
}

void TakePose(MatchContext& m, int f) {
  const MatchActor& a = m.actors[f];
  int action = 2;
  if (m.field.flight.launchAngle < 26 || Bounced(m)) {
    if (fielding::Ball(m).z >= 10)
      action = a.coverRole == 1 ? 14 : 3;
    else
      action = 1;
  }
  Actor_SetAction(m, f, action);
}

void FreezeRunners(MatchContext& m, int f) {
  if (!IsInfielder(f)) return;
  if (!(m.score.outs < 2 || Thrown(m))) return;
  for (int s = 3; s >= 0; --s) m.runners[s].frozen = 1;
}

void ArmTagUp(MatchContext& m) {
  m.field.pursuit.tagUpState = 1;
  for (int s = 3; s >= 1; --s) m.runners[s].tagUpPhase = 1;
}

void DropPendingRuns(MatchContext& m) { m.field.fielding.pending.count = 0; }

PlayerRecord* FielderPlayer(MatchContext& m, int f) {
  MatchSide& side = m.side[Match_FieldingSide(m)];
  const int p = m.actors[f].playerIndex;
  if (side.players == nullptr || p >= TEAM_PLAYERS) return nullptr;
  return &side.players[p];
}

}  // namespace fielding

void Field_ResetPursuitState(MatchContext& m) { m.field.pursuit = PursuitState{}; }

void Fielder_CapSpeed(MatchActor& a) {
  if (a.baseSpeed > 6.0) {
    a.runFlagA = static_cast<std::uint8_t>(field::Trunc32((10 - a.baseSpeed) * 4));
    a.speed = 6.0;
  }
}

void Fielder_ArmTagUpIfChaser(MatchContext& m, int f) {
  const FieldPlayState& play = m.field.play;
  if (play.meetBounceCount == 0 && m.field.fielding.thrower == 0 && play.ballChaser == f &&
      m.field.pursuit.tagUpState == 0)
    fielding::ArmTagUp(m);
}

bool Fielder_StartCatchMotion(MatchContext& m, int f) {
  MatchActor& a = m.actors[f];
  // Most standing fielders were given no catch motion.
  if (a.fenceCatch != 1 && a.lowCatch != 1 && a.reachPlusX != 1 && a.reachMinusX != 1) return false;
  const std::int64_t s = m.field.flight.flightSteps / 2;
  if (a.fenceCatch == 1 && s >= static_cast<std::int64_t>(a.catchDelay) + a.reaction) {
    a.state = kStateFenceCatch;
    fielding::FaceBallStart(m, f);
    Actor_SetAction(m, f, kActionFenceCatch);
    return true;
  }
  if (a.lowCatch == 1 && s >= a.catchDelay) {
    a.state = kStateLowCatch;
    Actor_SetAction(m, f, kActionLowCatch);
    return true;
  }
  if (a.reachPlusX == 1 && s >= a.catchDelay) {
    a.state = kStateLungePlusX;
    Actor_SetAction(m, f, kActionLungePlusX);
    return true;
  }
  if (a.reachMinusX == 1 && s >= a.catchDelay) {
    a.state = kStateLungeMinusX;
    Actor_SetAction(m, f, kActionLungeMinusX);
    return true;
  }
  return false;
}

std::uint8_t Fielder_StandStep(MatchContext& m, int f) {
  MatchActor& a = m.actors[f];
  if (Fielder_CheckTags(m, f) == 1) {
    a.state = m.score.outs == 3 ? kStateStand : kStateAfterTake;
    return 255;
  }
  Fielder_CapSpeed(a);
  Fielder_ArmTagUpIfChaser(m, f);
  if (!fielding::HeldOrDead(m)) fielding::FaceBall(m, f);
  if (Fielder_ReachCheckStanding(m, f) == 255) return 255;
  Fielder_StartCatchMotion(m, f);
  return 0;
}

std::uint8_t Fielder_WatchStep(MatchContext& m, int f) {
  MatchActor& a = m.actors[f];
  Fielder_CapSpeed(a);
  fielding::FaceBall(m, f);
  if (Fielder_ReachCheckStanding(m, f) == 255) return 255;
  if (a.y - 20 > fielding::Ball(m).y) {
    Actor_Face8(a, field::Trunc32(a.x), field::Trunc32(a.y), field::Trunc32(a.targetX), field::Trunc32(a.targetY));
    a.state = kStateRun;
    Actor_SetAction(m, f, kActionRun);
  }
  return 0;
}

void Fielder_AfterTakeWait(MatchContext& m, int f) { Wait(m, f, 2); }
void Fielder_AfterTagWait(MatchContext& m, int f) { Wait(m, f, 4); }

void Fielder_CatchMotion13(MatchContext& m, int f) {
  MatchActor& a = m.actors[f];
  if (a.fenceCatch != 1) return;
  if (a.spriteFrame == kFenceCatchFrame) {
    a.fenceCatch = 0;
    Fielder_FinishCatchMotion(m, f);
    if (m.playStatus != kBallDead && Fielder_ReachCheckInMotion(m, f) == 0 && m.playStatus == kBallHeld)
      Fielder_FinishCatchMotion(m, f);
    return;
  }
  if (a.spriteFrame >= 5 && a.spriteFrame <= 10) Fielder_ReachCheckInMotion(m, f);
}

void Fielder_CatchMotion14(MatchContext& m, int f) {
  SteppingMotion(m, f, m.actors[f].lowCatch, kLowCatchFrame, false);
}
void Fielder_CatchMotion15(MatchContext& m, int f) {
  SteppingMotion(m, f, m.actors[f].reachMinusX, kLungeCatchFrame, true);
}
void Fielder_CatchMotion16(MatchContext& m, int f) {
  SteppingMotion(m, f, m.actors[f].reachPlusX, kLungeCatchFrame, true);
}

void Fielder_FinishCatchMotion(MatchContext& m, int f) {
  MatchActor& a = m.actors[f];
  FieldPlayState& play = m.field.play;
  if (m.playStatus == kBallHeld && play.ballHolder == f) {
    a.drawCache[0] = 255;
    if (!fielding::Thrown(m) && !fielding::Bounced(m)) {
      // Caught on the fly: the batter is out and the ball is dead.
      fielding::StopSecondChaser(m);
      m.playStatus = kBallDead;
      a.state = kStateStand;
      m.field.live.firstContactFoul = 0;
      if (m.score.outs < 3) {
        fielding::CountOut(m);
        if (m.score.outs == 3) m.field.fielding.thirdOutByForce = 1;
      }
      return;
    }
    a.state = kStateAfterTake;
    a.timer = 0;
    if (a.backupFlagA == 1 && Field_BaseTagCheck(m, f) != 255) a.state = kStateStand;
    fielding::TakePose(m, f);
    return;
  }
  if (m.playStatus != kBallHeld) {
    // The motion ended without the ball.
    a.state = kStateStand;
    m.progress.playStart = 1;
    if (m.playStatus != kBallInHand) Field_ChooseInterceptorNoPitcher(m);
  }
}

std::uint8_t Fielder_DispatchState(MatchContext& m, int f) {
  switch (m.actors[f].state) {
    case kStateStand:
    case kStateMuffed:
      return Fielder_StandStep(m, f);
    case kStateWatch:
      return Fielder_WatchStep(m, f);
    case kStateAfterTake:
      Fielder_AfterTakeWait(m, f);
      return 0;
    case kStateAfterTag:
      Fielder_AfterTagWait(m, f);
      return 0;
    case kStateDecide:
      Fielder_DecideThrow(m, f);
      return 0;
    case kStateThrowing:
      Fielder_ThrowMotion(m, f);
      return 0;
    case kStateHandBall:
      Fielder_ThrowOnRunnerPlay(m, f);
      return 0;
    case kStateFenceCatch:
      Fielder_CatchMotion13(m, f);
      return 0;
    case kStateLowCatch:
      Fielder_CatchMotion14(m, f);
      return 0;
    case kStateLungeMinusX:
      Fielder_CatchMotion15(m, f);
      return 0;
    case kStateLungePlusX:
      Fielder_CatchMotion16(m, f);
      return 0;
    default:  // 0, 1, 6, 7, 19, 25: running
      return Fielder_RunStep(m, f);
  }
}
