// A fielder meets the ball. The reach checks compare positions every frame;
// a ball within reach is fielded by the path of the fielder's state: the
// running path (with the muff draw), the standing path (no muff) or the
// motion path of a catch motion (its own muff draw, the deflection). A fly
// caught on the fly puts the batter out and sets the runners' tag-ups; a
// bounced or thrown ball makes the fielder the ball's holder, and on his
// base he runs the base check. A muffed ball springs away and another
// fielder goes for it.
#include <array>
#include <cstdint>

#include "match/atbat/atbat.h"
#include "match/diag.h"
#include "match/field/fielding_internal.h"
#include "match/field/throwing.h"
#include "match/score/stats.h"

using field::Wrap360;

namespace {

constexpr double kReach = 10;
constexpr double kCatchingReachHeight = 24;
constexpr double kMotionCatchHeight = 42;
constexpr FieldPoint16 kPastFirst{1213, 1124};
constexpr int kExtraBaseDistance = 600;

bool WithinReach(const MatchActor& ball, const MatchActor& f) {
  return ball.x - kReach < f.x && f.x < ball.x + kReach && ball.y - kReach < f.y && f.y < ball.y + kReach;
}

bool BatterRunnerOut(const MatchContext& m) { return fielding::Present(m, 0) && m.runners[0].out == 1; }

// Diagnostics of a muff draw: path 0 running, 1 catch motion.
void Diag_MuffDraw(const MatchContext& m, int f, int path, int angleClass, bool muffed, bool loose) {
  MatchDiagnostics& d = *m.diag;
  const int t = angleClass < 0 || angleClass > 2 ? 0 : angleClass;
  ++d.muffDraws[path][t];
  if (m.atBat.fielder[f - 1].defence == 0) ++d.zeroDefenceDraws;
  if (!muffed) return;
  ++d.muffs[path][t];
  if (loose) ++d.muffsLoose;
  if (path == 1) ++d.muffsDeflected;
}

ScoreCell* CurrentCell(MatchContext& m) {
  MatchSide& side = m.side[Match_BattingSide(m)];
  if (side.battingSlot < 0 || side.battingSlot > 8) return nullptr;
  const int row = m.actors[kActorFirstBatter + side.battingSlot].tallyIndex;
  if (row >= kScorebookRows || side.scorebook.columns >= kScorebookColumns) return nullptr;
  return &side.scorebook.cells[row][side.scorebook.columns];
}

FieldServices& Sv(MatchContext& m) { return field::Services(m); }

// The batter-runner is out on a caught fly. Variant A (running catch): he
// runs on past first when still on his way there, else finishes his move;
// variant B: he trots a little further.
void BatterOutA(MatchContext& m) {
  if (!fielding::Present(m, 0)) return;
  RunnerSlot& r = m.runners[0];
  MatchActor& a = m.actors[r.actor];
  if (r.target == 1 && r.holding != 1) {
    Actor_SetMove(a, a.x, a.y, kPastFirst.x, kPastFirst.y);
    a.state = kStateWalkIn;
    Actor_SetAction(m, r.actor, kActionRunnerRun);
    a.runFlagB = 8;
    r.overrun = 5;
  } else {
    a.runFlagB = 8;
    Actor_SetMove(a, a.x, a.y, a.targetX, a.targetY);
    r.overrun = 4;
  }
  r.retouch = 0;
  r.forced = 0;
  r.frozen = 0;
  r.out = 1;
}

void BatterOutB(MatchContext& m) {
  if (!fielding::Present(m, 0)) return;
  RunnerSlot& r = m.runners[0];
  MatchActor& a = m.actors[r.actor];
  a.runFlagB = 8;
  Actor_SetMove(a, a.x, a.y, a.targetX + 100, a.targetY);
  r.overrun = 4;
  r.out = 1;
}

void ClearCount(MatchContext& m) {
  MatchScore& s = m.score;
  s.strikes = s.balls = s.strikesShown = s.ballsShown = 0;
}

// Takes the ball: f holds it and waits before deciding.
void Take(MatchContext& m, int f) {
  FieldPlayState& play = m.field.play;
  play.ballHolder = static_cast<std::uint8_t>(f);
  fielding::BallOutOfFlight(m);
  m.playStatus = kBallHeld;
  m.actors[f].state = kStateAfterTake;
  m.actors[f].timer = 0;
}

void EndTest(MatchContext& m) {
  if (fielding::RunnersSettled(m) && m.field.play.playEndCountdown == 0) m.field.play.playEndCountdown = 1;
}

void ReleaseCutoffIf(MatchContext& m, int f) {
  if (m.field.live.cutoffMan == f) m.field.live.cutoffMan = 255;
}

// The catch on the fly; `running` chooses variant A (the running path)
// over B (the standing path).
std::uint8_t CatchFly(MatchContext& m, int f, bool running) {
  FieldPlayState& play = m.field.play;
  LivePlayState& live = m.field.live;
  MatchActor& a = m.actors[f];
  const MatchActor& ball = fielding::Ball(m);
  if (running && ball.z >= kCatchingReachHeight) return 0;
  if (running || ball.z < kCatchingReachHeight) Sv(m).PlaySound(m, FieldSound::CatchEffect);
  Sv(m).PlaySound(m, FieldSound::OutVoice);
  fielding::FaceBallStart(m, f);
  play.umpireCall = kCallOut;
  play.playEndCountdown = 40;
  live.firstContactFoul = 0;
  if (!running) {
    Score_SetFielderAndCode(m, f - 1);
    Fielder_FirstTouch(m, f);
  }
  if (play.bounceCount == 0 && m.field.fielding.thrower == 0 && m.field.pursuit.tagUpState == 0 &&
      (running || play.ballChaser == f))
    fielding::ArmTagUp(m);
  if (running) {
    BatterOutA(m);
  } else {
    BatterOutB(m);
  }
  Actor_SetAction(m, f, kActionStand);
  // The ball is in his glove: he holds it (the ball is held by the
  // catcher in every branch below that keeps it live).
  play.ballHolder = static_cast<std::uint8_t>(f);
  fielding::BallOutOfFlight(m);
  Fielder_FirstTouch(m, f);
  ClearCount(m);
  fielding::StopSecondChaser(m);
  if (running && play.ballChaser != f) {
    if (const std::optional<int> c = Field_Chaser(m)) fielding::Stand(m, *c);
  }

  if (m.score.outs >= 2) {
    // The third out.
    m.playStatus = kBallDead;
    a.state = kStateStand;
    if (running) fielding::DropPendingRuns(m);
    if (m.score.outs < 3) fielding::CountOut(m);
    return 255;
  }

  const MatchActor& b = fielding::Ball(m);
  const FieldPoint16 third = Field_BasePoint(3), home = Field_BasePoint(4);
  if (live.extraBase[3] == 1 && Field_Distance(b.x, b.y, third.x, third.y) >= kExtraBaseDistance) {
    live.extraBase[3] = 2;
    if (running) m.runners[2].tagUpPhase = 0;
  }
  if (live.extraBase[4] == 1 && Field_Distance(b.x, b.y, home.x, home.y) >= kExtraBaseDistance) {
    live.extraBase[4] = 2;
    if (running) m.runners[3].tagUpPhase = 0;
  }
  if (running && fielding::Present(m, 1)) m.runners[1].frozen = 1;
  if (live.extraBase[3] == 0 && live.extraBase[4] == 0) {
    a.state = kStateStand;
    for (int s = 1; s <= 3; ++s) Runner_SendBackAfterCatch(m, s, f);
  } else {
    a.state = kStateAfterTake;
  }
  m.playStatus = kBallHeld;
  a.timer = 0;
  fielding::CountOut(m);
  if (m.score.outs == 3) m.field.fielding.thirdOutByForce = 1;
  if (running && fielding::IsInfielder(f)) {
    if (const std::optional<int> c = Field_CutoffMan(m); c && m.actors[*c].state == kStateWatch)
      m.actors[*c].state = kStateStand;
    live.cutoffMan = 255;
  }
  return 0;
}

// The take of a bounced or thrown ball; `running` chooses variant A.
void TakeBall(MatchContext& m, int f, bool running) {
  FieldPlayState& play = m.field.play;
  MatchActor& a = m.actors[f];
  play.passMark = 0;
  if (running) fielding::FreezeRunners(m, f);
  if (fielding::HeldOrDead(m)) {
    EndTest(m);
    return;
  }
  bool taken = false;
  if (fielding::Thrown(m)) {
    if (running) {
      if (play.bounceCount < 2) Sv(m).PlaySound(m, FieldSound::CatchEffect);
      if (play.ballChaser == f || play.rechoiceMark == 1) {
        fielding::StopSecondChaser(m);
        if (play.ballChaser != f)
          if (const std::optional<int> c = Field_Chaser(m)) fielding::Stand(m, *c);
        play.rechoiceMark = 0;
        ReleaseCutoffIf(m, f);
        Take(m, f);
        taken = true;
        play.playEndCountdown = 0;
        if (a.backupFlagA == 1) {
          const std::uint8_t r = Field_BaseTagCheck(m, f);
          bool applied = false;
          for (int s = 0; s < 4; ++s) {
            const RunnerSlot& rs = m.runners[s];
            if (fielding::Present(m, s) && rs.target == a.coverRole && rs.holding != 1 && rs.out != 1) {
              m.playStatus = kBallHeld;
              fielding::Stand(m, f);
              applied = true;
            }
          }
          if (play.runnerPlay == 1) {
            m.playStatus = kBallHeld;
            fielding::Stand(m, f);
            applied = true;
          }
          if (!applied) a.state = r == 1 ? kStateAfterTag : kStateAfterTake;
        }
        if (m.score.outs == 3) {
          fielding::StopSecondChaser(m);
          play.ballHolder = static_cast<std::uint8_t>(f);
          fielding::BallOutOfFlight(m);
          m.playStatus = kBallHeld;
          if (const std::optional<int> c = Field_Chaser(m)) {
            fielding::Stand(m, *c);
            m.actors[*c].timer = 0;
          }
          return;
        }
      }
    } else if (play.ballChaser == f || play.rechoiceMark == 1) {
      play.rechoiceMark = 0;
      if (play.bounceCount < 2) Sv(m).PlaySound(m, FieldSound::CatchEffect);
      fielding::FaceBallStart(m, f);
      ReleaseCutoffIf(m, f);
      Take(m, f);
      taken = true;
      if (a.backupFlagA == 1) {
        const std::uint8_t r = Field_BaseTagCheck(m, f);
        bool applied = false;
        for (int s = 0; s < 4; ++s) {
          const RunnerSlot& rs = m.runners[s];
          if (fielding::Present(m, s) && rs.target == a.coverRole && rs.frozen != 1 && rs.holding != 1 && rs.out != 1) {
            m.playStatus = kBallHeld;
            if (const std::optional<int> c = Field_Chaser(m)) fielding::Stand(m, *c);
            applied = true;
          }
        }
        if (!applied) a.state = r == 1 ? kStateAfterTag : kStateAfterTake;
      }
    }
  } else {
    // A bounced batted ball.
    const FieldPoint16 home = Field_BasePoint(4);
    const FieldPoint16 own = m.field.fielderPositions[static_cast<std::size_t>(f)];
    const MatchActor& b = fielding::Ball(m);
    m.field.pursuit.shallowCatch =
        Field_Distance(b.x, b.y, home.x, home.y) < Field_Distance(own.x, own.y, home.x, home.y) ? 1 : 0;
    if (running) {
      Take(m, f);
      Fielder_FirstTouch(m, f);
    } else {
      Score_SetFielderAndCode(m, f - 1);
      Fielder_FirstTouch(m, f);
      if (play.bounceCount < 2) Sv(m).PlaySound(m, FieldSound::CatchEffect);
      fielding::FaceBallStart(m, f);
      Take(m, f);
      Fielder_FirstTouch(m, f);
      if (a.backupFlagA == 1) a.state = Field_BaseTagCheck(m, f) == 255 ? kStateAfterTake : kStateStand;
    }
    taken = true;
  }
  if (taken) fielding::TakePose(m, f);
  EndTest(m);
}

}  // namespace

CatchClasses Fielder_CatchClasses(const MatchContext& m) {
  // Bands of the launch angle kept from the hit. Angles no band names go
  // with their neighbours: 0 with the ground balls, 15 with the line
  // drives, 45 and 90..270 with the flies. A downward launch (stored as
  // 360 - angle) is a ground ball here.
  const int la = m.field.play.battedLaunchAngle;
  const int v = m.field.flight.speed;
  CatchClasses c;
  int k;
  if ((la >= 0 && la <= 14) || la > 270) {
    c.angle = 2;
    k = v * 2 / 150;
  } else if (la >= 15 && la <= 44) {
    c.angle = 1;
    k = v * 3 / 150;
  } else {
    c.angle = 0;
    k = v / 150;
  }
  c.speed = k > 2 ? 2 : (k < 0 ? 0 : k);
  return c;
}

std::uint8_t Fielder_ReachCheckRunning(MatchContext& m, int f) {
  MatchActor& a = m.actors[f];
  const MatchActor& ball = fielding::Ball(m);
  if (a.state == kStateUnderFly && a.action == kActionStand && fielding::WholeDistance(a, ball) < 100)
    Actor_SetAction(m, f, 2);
  if (WithinReach(ball, a) && ball.z < kCatchingReachHeight) return Fielder_FieldBallRunning(m, f);
  return 0;
}

std::uint8_t Fielder_ReachCheckStanding(MatchContext& m, int f) {
  const MatchActor& ball = fielding::Ball(m);
  if (WithinReach(ball, m.actors[f]) && ball.z < kCatchingReachHeight) return Fielder_FieldBallStanding(m, f);
  return 0;
}

std::uint8_t Fielder_ReachCheckInMotion(MatchContext& m, int f) {
  if (WithinReach(fielding::Ball(m), m.actors[f])) Fielder_FieldBallInMotion(m, f);
  return 0;
}

std::uint8_t Fielder_FieldBallRunning(MatchContext& m, int f) {
  FieldPlayState& play = m.field.play;
  LivePlayState& live = m.field.live;
  MatchActor& a = m.actors[f];
  const CatchClasses c = Fielder_CatchClasses(m);
  if (!fielding::Thrown(m) && fielding::Bounced(m) && live.errorCaption == 0 && play.foulFlag == 0)
    live.firstBounceMark = 1;
  const int muffed = Fielder_DrawCatchError(m, f, c.angle, c.speed);

  if (play.foulFlag == 1 || live.infieldFly == 1) {
    m.playStatus = kBallDead;
    fielding::Stand(m, f);
    play.ballHolder = static_cast<std::uint8_t>(f);
    fielding::BallOutOfFlight(m);
    if (live.infieldFly == 1) play.playEndCountdown = 1;
    return 0;
  }
  if (muffed == 1) {
    Actor_SetAction(m, f, kActionStand);
    a.timer = 20;
    a.retarget = 10;
    a.state = kStateMuffed;
    Sv(m).PlaySound(m, FieldSound::MuffEffect);
    if (Field_BallZone(m) == 1) Ball_CallFoulByFielder(m);
    if (play.bounceCount == 0) play.cleanHitMark = 0;
    play.bounceCount = static_cast<std::uint8_t>(play.bounceCount + 1);
    play.secondStepFlag = 1;
    Ball_SpringAway(m, f, true);
    if (const std::optional<int> n = Field_Chaser(m)) {
      MatchActor& na = m.actors[*n];
      na.coverRole = 0;
      na.backupFlagA = 0;
      na.backupFlagB = 0;
      Actor_SetMove(na, na.x, na.y, play.landingPoint.x, play.landingPoint.y);
      na.state = kStateRun;
      Actor_SetAction(m, *n, kActionRun);
    }
    return 0;
  }
  a.drawCache[0] = 255;
  fielding::FreezeRunners(m, f);
  if (fielding::HeldOrDead(m)) {
    if (play.playEndCountdown == 0) play.playEndCountdown = 1;
    return 0;
  }
  if (fielding::Thrown(m) || fielding::Bounced(m)) {
    Fielder_TakeBallRunning(m, f);
  } else if (Fielder_CatchFlyRunning(m, f) == 255) {
    Fielder_CheckTags(m, f);
    return 255;
  }
  Fielder_CheckTags(m, f);
  return 0;
}

int Fielder_DrawCatchError(MatchContext& m, int f, int t, int k) {
  FieldPlayState& play = m.field.play;
  const LivePlayState& live = m.field.live;
  MatchActor& a = m.actors[f];
  int muffed = 0;
  // Only the first fielder to touch a batted ball can muff it.
  if (play.fieldedBy != 0 || m.field.fielding.firstTouch != -1 || (live.infieldFly != 0 && live.infieldFly != 255))
    return 0;
  const bool loose = m.playStatus == kBallRolling || m.playStatus == kBallFetched;
  if (!fielding::Thrown(m)) {
    if (a.drawCache[0] == 255) {
      a.drawCache[0] = static_cast<std::uint8_t>(Siai_DrawFieldingError(m, f, 0, fielding::Bounced(m) ? 2 : t, k));
      if (m.diag != nullptr) Diag_MuffDraw(m, f, 0, fielding::Bounced(m) ? 2 : t, a.drawCache[0] == 1, loose);
    }
    if (loose) {
      play.fieldedBy = 0;
      a.drawCache[0] = 0;
    }
    if (a.drawCache[0] == 1 && Field_BallZone(m) != 1) {
      a.reachPlusX = a.reachMinusX = a.lowCatch = a.fenceCatch = 0;
      muffed = 1;
      if (!fielding::Bounced(m)) {
        play.fieldedBy = static_cast<std::uint8_t>(f + 10);
        Score_SetFielderCode8(m, f - 1);
        if (m.diag != nullptr) ++m.diag->muffsChargedOnFly;
      } else if (fielding::IsOutfielder(f) && !BatterRunnerOut(m)) {
        play.fieldedBy = 0;
        Score_SetFielderAndCode(m, f - 1);
        if (m.diag != nullptr) ++m.diag->muffsOutfieldNotCharged;
      } else {
        play.fieldedBy = static_cast<std::uint8_t>(f);
        Score_SetFielderCode8(m, f - 1);
        if (m.diag != nullptr) ++m.diag->muffsChargedAfterBounce;
      }
    }
  }
  if (loose) {
    muffed = 0;
    if (!fielding::Thrown(m)) play.fieldedBy = 0;
  }
  if (fielding::Thrown(m)) muffed = 0;
  if (!fielding::Thrown(m) && muffed == 0) {
    Score_SetFielderAndCode(m, f - 1);
    Fielder_FirstTouch(m, f);
  }
  return muffed;
}

std::uint8_t Fielder_FieldBallStanding(MatchContext& m, int f) {
  FieldPlayState& play = m.field.play;
  if (play.foulFlag == 1) {
    m.playStatus = kBallDead;
    fielding::Stand(m, f);
    play.ballHolder = static_cast<std::uint8_t>(f);
    fielding::BallOutOfFlight(m);
    return 0;
  }
  fielding::FreezeRunners(m, f);
  if (fielding::HeldOrDead(m) && fielding::RunnersSettled(m)) {
    if (play.playEndCountdown == 0) play.playEndCountdown = 1;
    return 0;
  }
  if (!fielding::Thrown(m) && !fielding::Bounced(m) && !fielding::HeldOrDead(m))
    return Fielder_CatchFlyStanding(m, f) == 255 ? 255 : 0;
  Fielder_TakeBallStanding(m, f);
  return 0;
}

std::uint8_t Fielder_FieldBallInMotion(MatchContext& m, int f) {
  FieldPlayState& play = m.field.play;
  if (play.foulFlag == 1) {
    m.playStatus = kBallDead;
    play.ballHolder = static_cast<std::uint8_t>(f);
    fielding::BallOutOfFlight(m);
    return 0;
  }
  const CatchClasses c = Fielder_CatchClasses(m);
  if (fielding::HeldOrDead(m)) return 0;
  if (!fielding::Thrown(m) && !fielding::Bounced(m)) {
    Fielder_CatchFlyInMotion(m, f, c.angle, c.speed);
    return 0;
  }
  play.passMark = 0;
  fielding::FreezeRunners(m, f);
  if (fielding::Thrown(m)) {
    // Only the receiver takes a throw in a catch motion.
    if (play.ballChaser != f) return 0;
    if (play.bounceCount < 2) Sv(m).PlaySound(m, FieldSound::CatchEffect);
    fielding::BallOutOfFlight(m);
    m.playStatus = kBallHeld;
  } else {
    fielding::BallOutOfFlight(m);
    m.playStatus = kBallHeld;
    Score_SetFielderAndCode(m, f - 1);
    Fielder_FirstTouch(m, f);
  }
  // The motion finishes the catch at its catch frame.
  play.ballHolder = static_cast<std::uint8_t>(f);
  return 0;
}

void Fielder_CatchFlyInMotion(MatchContext& m, int f, int t, int k) {
  FieldPlayState& play = m.field.play;
  MatchActor& a = m.actors[f];
  if (fielding::Ball(m).z > kMotionCatchHeight) return;
  if (a.drawCache[0] == 255) {
    a.drawCache[0] = static_cast<std::uint8_t>(Siai_DrawFieldingError(m, f, 2, fielding::Bounced(m) ? 2 : t, k));
    if (m.diag != nullptr) Diag_MuffDraw(m, f, 1, fielding::Bounced(m) ? 2 : t, a.drawCache[0] == 1, false);
  }
  if (a.drawCache[0] == 1) {
    Ball_Deflect(m, f);
    return;
  }
  Score_SetFielderAndCode(m, f - 1);
  Fielder_FirstTouch(m, f);
  play.ballHolder = static_cast<std::uint8_t>(f);
  a.drawCache[0] = 255;
  Sv(m).PlaySound(m, FieldSound::CatchEffect);
  Sv(m).PlaySound(m, FieldSound::OutVoice);
  play.umpireCall = kCallOut;
  play.playEndCountdown = 40;
  fielding::FreezeRunners(m, f);
  Fielder_ArmTagUpIfChaser(m, f);
  BatterOutB(m);
  // The out is counted at the motion's catch frame.
  m.playStatus = kBallHeld;
}

std::uint8_t Fielder_CatchFlyRunning(MatchContext& m, int f) { return CatchFly(m, f, true); }
std::uint8_t Fielder_CatchFlyStanding(MatchContext& m, int f) { return CatchFly(m, f, false); }
void Fielder_TakeBallRunning(MatchContext& m, int f) { TakeBall(m, f, true); }
void Fielder_TakeBallStanding(MatchContext& m, int f) { TakeBall(m, f, false); }

void Ball_SpringAway(MatchContext& m, int f, bool chooseAtLanding) {
  BallFlight& fl = m.field.flight;
  MatchActor& ball = fielding::Ball(m);
  int v = field::Trunc32(fl.speed * 0.3);
  if (v <= 0) v = 0;
  if (v <= 15) v = 15;
  if (v > 20) v = 20;
  fl.speed = static_cast<std::int16_t>(v);
  fl.direction = static_cast<std::int16_t>(Wrap360(fl.direction + Rand_Range(0, 34) * 10 + 10));
  // A downward launch from glove height: the ball drops off the glove.
  fl.launchAngle = 350;
  fl.startHeight = 12.0;
  ball.startX = fl.targetX = fl.targetCopyX = ball.x;
  ball.startY = fl.targetY = fl.targetCopyY = ball.y;
  Ball_Trajectory(m, kFlightRollFar, 0);
  // The far target along the new direction stays; the line to the field's
  // edge is drawn from the ball through it, so the ball leaves in its new
  // direction.
  fl.targetCopyX = ball.x;
  fl.targetCopyY = ball.y;
  Ball_ExtendTargetToEdge(m);
  Ball_Trajectory(m, kFlightThrow, 1);

  // Another fielder goes for it: f is passed over (his retarget is 10) and,
  // should nobody else qualify, the nearest other fielder goes.
  int x, y;
  if (chooseAtLanding) {
    x = m.field.play.landingPoint.x;
    y = m.field.play.landingPoint.y;
  } else {
    const int n = m.field.fielding.battedPointCount;
    const int last = n < 1 ? 0 : (n > kBallPathEntries ? kBallPathEntries - 1 : n - 1);
    x = m.field.paths.path[static_cast<std::size_t>(last)].x;
    y = m.field.paths.path[static_cast<std::size_t>(last)].y;
  }
  Field_Hooks(m).SendNearestToPoint(m, x, y);
  if (m.field.play.ballChaser == f) Field_SendNearestToPointExcept(m, x, y, f);
}

void Ball_Deflect(MatchContext& m, int f) {
  FieldPlayState& play = m.field.play;
  MatchActor& a = m.actors[f];
  if (Field_BallZone(m) == 1) return;
  a.reachPlusX = a.reachMinusX = a.lowCatch = a.fenceCatch = 0;
  a.retarget = 10;
  a.state = kStateMuffed;
  a.timer = 10;
  Sv(m).PlaySound(m, FieldSound::MuffEffect);
  if (play.bounceCount == 0) play.cleanHitMark = 0;
  play.bounceCount = static_cast<std::uint8_t>(play.bounceCount + 1);
  play.secondStepFlag = 1;
  Ball_SpringAway(m, f, false);
  m.field.fielding.muffedBy = static_cast<std::uint8_t>(f);
  if (fielding::IsOutfielder(f) && fielding::Present(m, 0) && m.runners[0].out != 1) {
    const MatchActor& br = m.actors[m.runners[0].actor];
    const FieldPoint16 base = Field_BasePoint(m.runners[0].target);
    if (Field_Distance(br.x, br.y, base.x, base.y) < 50) play.fieldedBy = 0;
  }
  Score_SetFielderAndCode(m, f - 1);
}

void Fielder_FirstTouch(MatchContext& m, int f) {
  FieldingState& fs = m.field.fielding;
  if (fs.firstTouch != -1) return;
  fs.firstTouch = static_cast<std::int8_t>(f);
  const MatchActor& b = fielding::Ball(m);
  const FieldPoint16 home = Field_BasePoint(4);
  if (Field_Distance(field::Trunc32(b.x), field::Trunc32(b.y), home.x, home.y) <= 500 && f < 7)
    m.field.pursuit.forceMark = 1;
}

void Runner_SendBackAfterCatch(MatchContext& m, int slot, int f) {
  if (!fielding::Present(m, slot)) return;
  RunnerSlot& r = m.runners[slot];
  MatchActor& a = m.actors[r.actor];
  if (a.state == kStateWalkToPosition || r.target == r.origin) return;
  // A runner who crossed the plate while the fly was up walks off with his
  // run pending (target 0): there is no base before his to send him to.
  if (r.target < 2 || r.target > 4) return;
  r.target = static_cast<std::int8_t>(r.target - 1);
  const FieldPoint16 p = Field_BasePoint(r.target);
  Actor_SetMove(a, a.x, a.y, p.x, p.y);
  Actor_SetAction(m, r.actor, kActionRunnerRun);
  a.state = kStateWalkToPosition;
  Fielder_CapSpeed(a);
  m.actors[f].state = kStateAfterTake;
}

namespace {

// The statistics blocks an error goes to, as every other counter of the
// match: the match kind's own block, and block 0 as well for an official
// tournament match (so the tournament blocks count their errors too);
// -1 for none.
std::array<int, 2> ErrorBlocks(const MatchContext& m) {
  const int b = Stat_BlockIndex(m.setup.kind);
  return {b, (m.setup.kind >= 1 && m.setup.kind <= 5 && b != 0) ? 0 : -1};
}

}  // namespace

void Siai_CreditFielderStat(MatchContext& m, int f) {
  MatchSide& side = m.side[Match_FieldingSide(m)];
  const int t = m.actors[f].tallyIndex;
  if (t < kBatterTallyEntries) side.batters[t].errors = static_cast<std::uint16_t>(side.batters[t].errors + 1);
  if (PlayerRecord* p = fielding::FielderPlayer(m, f)) {
    for (const int b : ErrorBlocks(m)) {
      if (b < 0) continue;
      auto& cell = p->stats[b].cells[STAT_ERRORS];
      const std::int32_t v = cell.count;
      if (v < 9999) cell.count = v + 1;
    }
  }
}

void Siai_UncreditFielderStat(MatchContext& m, int f) {
  MatchSide& side = m.side[Match_FieldingSide(m)];
  const int t = m.actors[f].tallyIndex;
  if (t < kBatterTallyEntries) side.batters[t].errors = static_cast<std::uint16_t>(side.batters[t].errors - 1);
  if (PlayerRecord* p = fielding::FielderPlayer(m, f)) {
    for (const int b : ErrorBlocks(m)) {
      if (b < 0) continue;
      auto& cell = p->stats[b].cells[STAT_ERRORS];
      const std::int32_t v = cell.count;
      if (v > 0) cell.count = v - 1;
    }
  }
}

void Score_SetFielderAndCode(MatchContext& m, int row) {
  // Nothing on a foul or in a play without a batted ball.
  if (m.field.play.foulFlag != 0 || m.field.play.runnerPlay != 0) return;
  ScoreCell* c = CurrentCell(m);
  if (c == nullptr) return;
  if (c->fielder == 255) c->fielder = static_cast<std::uint8_t>(row);
  if (c->code == 9) return;
  if (m.field.play.bounceCount != 0) {
    // Fielded after a bounce: a ground ball, unless the cell says more.
    if (c->code == 255) c->code = 8;
    return;
  }
  // Caught on the fly: the pitcher's run of hits ends.
  m.hitsInARow = 0;
  const std::uint8_t kind = m.field.play.battedBallKind;
  if (kind == 1)
    c->code = Field_BallZone(m) == 1 ? 6 : 5;
  else if (kind == 2)
    c->code = 7;
  else if (m.playStatus == kBallRolling)
    c->code = 8;
}

void Score_SetFielderCode8(MatchContext& m, int row) {
  if (ScoreCell* c = CurrentCell(m)) {
    c->fielder = static_cast<std::uint8_t>(row);
    c->code = 8;
  }
}
