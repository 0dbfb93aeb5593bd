// The running fielder: one step a frame toward the end of his move with his
// speed ramping up, the arrival at a base he covers (which stands the other
// coverers down) or at the ball's point (the catch pose, the fly he waits
// under), the tag-up of the runners under a fly, and the tag of a runner
// by the fielder holding the ball.
#include <cstdint>

#include "match/field/fielding_internal.h"
#include "match/field/throwing.h"

namespace {

constexpr int kTagBox = 10;
constexpr int kPassedByDistance = 30;
constexpr int kFirstUmpireFigure = 21;
constexpr std::uint8_t kStateUmpireOut = 32;

// The pose at the ball's point or with the ball: a low ball or one met
// after its bounce takes the glove high or low, a fly the waiting pose.
void PoseAtBall(MatchContext& m, int f, int flyAction) {
  const FieldPlayState& play = m.field.play;
  const MatchActor& a = m.actors[f];
  if (m.field.flight.launchAngle < 26 || play.bounceCount != 0 || play.meetBounceCount != 0) {
    if (fielding::Ball(m).z >= 10)
      Actor_SetAction(m, f, a.coverRole == 1 ? 14 : 3);
    else
      Actor_SetAction(m, f, 1);
  } else {
    Actor_SetAction(m, f, flyAction);
  }
}

// The man going for a ball at rest, blocked on his step from where he
// stands toward (toX, toY): he takes the part of the step along one axis
// that keeps him on open ground (the longer part first) and runs on from
// there to the end of his move. Either part brings him nearer the end, so
// he gets round the wall. false when both parts are blocked.
bool SlideAlongWall(MatchContext& m, int f, double toX, double toY) {
  MatchActor& a = m.actors[f];
  const double dx = toX - a.x, dy = toY - a.y;
  struct Part {
    double x, y;
  };
  const Part alongX{toX, a.y}, alongY{a.x, toY};
  const Part parts[2] = {std::fabs(dx) >= std::fabs(dy) ? alongX : alongY,
                         std::fabs(dx) >= std::fabs(dy) ? alongY : alongX};
  for (const Part& p : parts) {
    if (p.x == a.x && p.y == a.y) continue;
    if (Field_IsBlockedAt(m, field::Trunc32(p.x), field::Trunc32(p.y))) continue;
    Actor_SetMove(a, p.x, p.y, a.targetX, a.targetY);
    return true;
  }
  return false;
}

// A man whose point lay on a wall's own ground (a ball met where the wall
// meets the field) reaches it and stands there; held by the wall at every
// step after that he would never leave it, and a ball that comes to rest
// beside him would never be fetched. A step from such a spot is his to
// take, as long as it does not take him into the stands or beyond the fence.
bool StepsOffTheWall(const MatchContext& m, double fromX, double fromY, double toX, double toY) {
  if (!Field_IsBlockedAt(m, field::Trunc32(fromX), field::Trunc32(fromY))) return false;
  const std::uint8_t c = Field_CellCode(m, toX, toY);
  return c != kGroundStands && c != kGroundBeyondFence;
}

int FlyAction(MatchContext& m, int f) { return fielding::WholeDistance(m.actors[f], fielding::Ball(m)) >= 100 ? 0 : 2; }

// A runner put out by a tag: the field-play counter of his tally and his
// statistics.
void FielderRunCountPutOut(MatchContext& m, int tally) {
  if (tally < kBatterTallyEntries) {
    BatterTally& t = m.side[Match_BattingSide(m)].batters[tally];
    t.fieldPlays = static_cast<std::uint16_t>(t.fieldPlays + 1);
  }
  field::Services(m).CountRunnerPutOut(m, tally);
}

}  // namespace

std::uint8_t Fielder_RunStep(MatchContext& m, int f) {
  FieldPlayState& play = m.field.play;
  MatchActor& a = m.actors[f];
  const MatchActor& ball = fielding::Ball(m);

  if (Fielder_CheckTags(m, f) == 1) {
    a.state = kStateAfterTake;
    return 0;
  }
  if (a.runFlagA != 0 && a.speed < a.baseSpeed) {
    a.runFlagA = static_cast<std::uint8_t>(a.runFlagA - 1);
    if (a.runFlagA == 0) {
      a.speed += 1.0;
      a.runFlagA = static_cast<std::uint8_t>(field::Trunc32((10 - a.speed) * 4));
    }
  }
  // A play without a batted ball: the ball got past a fielder running to
  // cut it off.
  if (play.runnerPlay == 1 && play.ballChaser != f && m.field.live.interceptRechosen == 0 && a.y > ball.y &&
      fielding::WholeDistance(a, ball) > kPassedByDistance) {
    fielding::Stand(m, f);
    if (const std::optional<int> c = Field_Chaser(m); c && *c < 7) {
      Field_ChooseInterceptorNoPitcher(m);
      m.field.live.interceptRechosen = 1;
    }
    return 0;
  }
  if (a.state == 19 && m.playStatus == kBallHeld && play.ballHolder == 0) {
    fielding::Stand(m, f);
    return 0;
  }
  if (a.coverRole != 0 && play.ballHolder == f && fielding::HeldOrDead(m)) {
    for (int s = 0; s < 4; ++s) {
      const RunnerSlot& r = m.runners[s];
      if (fielding::Present(m, s) && r.target == a.coverRole && r.holding == 1 && r.out == 1) {
        a.state = kStateAfterTake;
        return 0;
      }
    }
  }

  const double fromX = a.x, fromY = a.y;
  if (std::fabs(a.targetX - a.x) < 10 && std::fabs(a.targetY - a.y) < 10 && a.coverRole != 0) a.backupFlagA = 1;
  const bool arrived = Actor_Step(a, a.x, a.y, a.z, field::Trunc32(a.speed)) == 255;
  if (arrived) {
    Fielder_CapSpeed(a);
    if (a.coverRole != 0) {
      a.backupFlagA = 1;
      for (int k = 1; k <= 9; ++k) {
        if (k == f || m.actors[k].coverRole != a.coverRole) continue;
        MatchActor& o = m.actors[k];
        if (play.ballHolder == k) {
          if (o.state != kStateAfterTake && o.state != kStateDecide && o.state != kStateThrowing) {
            o.state = kStateAfterTake;
            o.coverRole = 0;
          }
        } else {
          fielding::Stand(m, k);
        }
      }
      // A runner already holding on the base is safe there: checking him
      // again would call him safe on every frame the fielder stands at his
      // point, and the play would never end.
      if (play.ballHolder == f) {
        for (int s = 0; s < 4; ++s) {
          const RunnerSlot& r = m.runners[s];
          if (fielding::Present(m, s) && r.target == a.coverRole && r.forced == 1 && r.out != 1 && r.holding != 1)
            Field_BaseTagCheck(m, f);
        }
      }
    }
    a.backupFlagB = 1;
    if (m.field.fielding.thrower == 0 && play.ballChaser == f && m.field.pursuit.tagUpState == 0)
      Fielder_ArmTagUps(m, f);
    if (play.ballChaser == f) {
      Fielder_ArriveAtBall(m, f);
      // The second man sent after the batted ball stops, unless he is the
      // one with the ball: the receiver of his relay throw reaching his
      // point stopped him in his throwing motion, with the ball still in
      // his hand for ever.
      const int second = m.field.live.secondChaser;
      if (!(Field_IsFielder(second) && play.ballHolder == second)) fielding::StopSecondChaser(m);
    } else {
      Fielder_ArriveAtSpot(m, f);
    }
  } else if (Field_IsBlockedAt(m, field::Trunc32(a.x), field::Trunc32(a.y)) &&
             !StepsOffTheWall(m, fromX, fromY, a.x, a.y)) {
    // The fence or a wall: he stops where he was.
    const double toX = a.x, toY = a.y;
    a.x = a.exactX = fromX;
    a.y = a.exactY = fromY;
    // The man sent for a ball at rest goes round the wall: a slanting
    // backstop stands across the straight line to a ball lying beside it,
    // and standing there nobody would ever fetch it.
    const bool fetching = play.ballChaser == f && m.playStatus == kBallFetched;
    if (!(fetching && SlideAlongWall(m, f, toX, toY))) {
      fielding::Stand(m, f);
      // A ball come to rest on the wall's own ground, where nobody can
      // stand: the man sent for it reaches it from his last step (standing
      // short of it, out of reach, nobody would ever fetch it).
      const bool inReach = std::fabs(ball.x - a.x) < 10 && std::fabs(ball.y - a.y) < 10;
      if (fetching && !inReach && Field_IsBlockedAt(m, field::Trunc32(ball.x), field::Trunc32(ball.y))) {
        MatchActor& b = fielding::Ball(m);
        b.x = b.exactX = a.x;
        b.y = b.exactY = a.y;
      }
    }
  }

  if (!Fielder_StartCatchMotion(m, f)) {
    if (m.playStatus != kBallHeld && Fielder_ReachCheckRunning(m, f) == 255) return 255;
    if (play.ballHolder == f) {
      MatchActor& b = fielding::Ball(m);
      b.x = a.x;
      b.y = a.y;
    }
  }
  return 0;
}

void Fielder_ArmTagUps(MatchContext& m, int f) {
  const FieldPlayState& play = m.field.play;
  if (play.meetBounceCount == 0) {
    fielding::ArmTagUp(m);
    return;
  }
  if (play.meetBounceCount != 1) return;
  // Met just after the first bounce: the runners tag up when that bounce
  // is within 100 of him.
  const MatchActor& a = m.actors[f];
  const int n = m.field.fielding.battedPointCount;
  const int count = n < 0 ? 0 : (n > kBallPathEntries ? kBallPathEntries : n);
  for (int i = 0; i < count; ++i) {
    const BallPathEntry& e = m.field.paths.path[static_cast<std::size_t>(i)];
    if (e.bounceCount != 1) continue;
    if (Field_Distance(field::Trunc32(a.x), field::Trunc32(a.y), e.x, e.y) < 100) {
      for (int s = 1; s <= 3; ++s) m.runners[s].tagUpPhase = 1;
      m.field.pursuit.tagUpState = 1;
    }
    return;
  }
}

void Fielder_ArriveAtBall(MatchContext& m, int f) {
  const FieldPlayState& play = m.field.play;
  MatchActor& a = m.actors[f];
  fielding::FaceBallStart(m, f);
  if (a.state == kStateDesignatedRun) {
    a.state = kStateAtBallRunning1;
    Actor_SetAction(m, f, a.coverRole == 1 ? 14 : 3);
    return;
  }
  if (a.state != kStateRun) return;
  a.state = kStateAtBallLow;
  if (m.field.flight.launchAngle < 26 || play.bounceCount != 0 || play.meetBounceCount != 0) {
    PoseAtBall(m, f, 0);
    return;
  }
  // A fly he takes on the fly: he waits under it.
  a.state = kStateUnderFly;
  Actor_SetAction(m, f, FlyAction(m, f));
  if (play.meetBounceCount == 0 && m.score.outs < 2) Field_Hooks(m).RunnersReturnOnCatch(m);
}

void Fielder_ArriveAtSpot(MatchContext& m, int f) {
  const FieldPlayState& play = m.field.play;
  MatchActor& a = m.actors[f];
  if (fielding::HeldOrDead(m) && play.ballHolder == f && m.score.outs != 3) {
    fielding::BallOutOfFlight(m);
    m.playStatus = kBallHeld;
    a.state = kStateAfterTake;
    a.timer = static_cast<std::int16_t>(fielding::Thrown(m) ? 0 : 10);
    if (a.backupFlagA == 1) {
      if (Field_BaseTagCheck(m, f) == 255) {
        if (play.runnerPlay == 1)
          fielding::Stand(m, f);
        else
          a.state = kStateAfterTake;
      } else {
        a.state = kStateStand;
      }
    }
    PoseAtBall(m, f, FlyAction(m, f));
    return;
  }
  if (a.state < kStateStand) fielding::Stand(m, f);
}

std::uint8_t Fielder_CheckTags(MatchContext& m, int f) {
  FieldPlayState& play = m.field.play;
  MatchActor& a = m.actors[f];
  if (play.ballHolder != f || m.playStatus != kBallHeld) return 0;
  std::uint8_t result = 0;
  for (int i = 0; i < 4; ++i) {
    RunnerSlot& r = m.runners[i];
    std::uint8_t& counter = a.playFlags[6 + i];
    if (r.target == 0 || r.holding == 1 || r.out == 1 || !fielding::Present(m, i)) {
      counter = 0;
      continue;
    }
    const MatchActor& runner = m.actors[r.actor];
    if (std::fabs(runner.x - a.exactX) < kTagBox && std::fabs(runner.y - a.exactY) < kTagBox) {
      counter = static_cast<std::uint8_t>(counter + 1);
    } else {
      // Out of the box for one frame: the count starts again.
      counter = 0;
    }
    if (counter < kTagFrames) continue;
    Siai_CallOut(m);
    r.out = 1;
    if (i != 0 || m.runners[0].base != 0) FielderRunCountPutOut(m, runner.tallyIndex);
    // The umpire of the base the runner was running to gives the sign.
    const int umpire = kFirstUmpireFigure + (r.target >= 1 && r.target <= 4 ? r.target : 0);
    m.actors[umpire].state = kStateUmpireOut;
    Actor_SetAction(m, umpire, r.target == 4 ? 32 : 35);
    if (i == 0 && r.target == 1 && r.base != 1) {
      // Tagged on his way to first.
      MatchSide& side = m.side[Match_BattingSide(m)];
      const int row = runner.tallyIndex;
      if (row < kScorebookRows && side.scorebook.columns < kScorebookColumns)
        side.scorebook.cells[row][side.scorebook.columns].code = 8;
      play.fieldedBy = 0;
      play.cleanHitMark = 0;
    }
    counter = 0;
    result = 1;
  }
  return result;
}
