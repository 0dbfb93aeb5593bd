// The ball in play and the fielders after it: the infield-fly call while a
// pop fly comes down, what every ground or wall contact does (landing
// marks, the runs that now count, the bounce itself, the runners' reaction,
// the restart of the flight or the stop of the ball with a new chaser and
// a cut-off man), the choice of the chasing fielder by distance or along
// the ball's path, the batted ball's pre-computed flight with its bounces,
// and the covers of second and third base.
#include <cstdint>

#include "match/field/fielding_internal.h"
#include "match/field/throwing.h"
#include "match/flow/manager_comment.h"

namespace {

constexpr double kBounceKeep = 0.9;       // the new launch angle: 0.9 x the incoming angle
constexpr double kBounceCostPerDegree = 0.007;
constexpr double kBounceCostBase = 0.1;
constexpr double kWallSpeedKeep = 0.1;
constexpr std::int16_t kWallSpeedFloor = 10;
constexpr int kInfieldFlyHeight = 90;
constexpr double kInfieldFlyRadius = 210;
// Beyond this distance from home plate a point lies in the outfield.
constexpr double kOutfieldFrom = 500;
constexpr int kCutoffDistance = 600;
constexpr double kCoverCallDistance = 100;
constexpr double kOnBase = 3;

bool OnABase(const MatchActor& a) {
  for (int b = 1; b <= 4; ++b) {
    const FieldPoint16 p = kBasePositions[b];
    if (!(std::fabs(a.x - p.x) > kOnBase || std::fabs(a.y - p.y) > kOnBase)) return true;
  }
  return false;
}

// The bounce of the flight at a ground (255) or wall (254) contact, or
// while the ball rolls: the launch angle and the speed after it.
void Bounce(MatchContext& m, std::uint8_t result) {
  BallFlight& fl = m.field.flight;
  const int incoming = fl.flightAngle;
  int a = field::Trunc32(kBounceKeep * incoming);
  m.field.pursuit.previousStartHeight = fl.startHeight;
  if (result == kFlightDown || m.playStatus == kBallRolling) {
    if (a >= 181) a = 360 - a;
    if (a == 0) {
      m.playStatus = kBallRolling;
      fl.speed = static_cast<std::int16_t>(fl.speed - 1);
    } else {
      int v = field::Trunc32(fl.speed - fl.speed * (kBounceCostPerDegree * a + kBounceCostBase));
      if (v < 0) v = 0;
      fl.speed = static_cast<std::int16_t>(v);
    }
    fl.startHeight = 0;
  }
  fl.launchAngle = static_cast<std::int16_t>(a);
}

// A wall contact: the ball comes off at a tenth of its speed, never below
// 10; falling, it leaves downward.
void WallContact(MatchContext& m) {
  BallFlight& fl = m.field.flight;
  int v = field::Trunc32(fl.speed * kWallSpeedKeep);
  if (v <= kWallSpeedFloor) v = kWallSpeedFloor;
  fl.speed = static_cast<std::int16_t>(v);
  m.field.fielding.fenceMark = 1;
  const int a = field::Trunc32(kBounceKeep * fl.flightAngle);
  fl.launchAngle = static_cast<std::int16_t>(fl.descendingMark == 1 ? 360 - a : a);
}

void PlaceBounceMark(MatchContext& m) {
  const std::int16_t v = m.field.flight.speed;
  if (v <= 6) return;
  for (BounceMark& mk : m.field.pursuit.marks) {
    if (mk.active) continue;
    const MatchActor& b = fielding::Ball(m);
    mk.active = 1;
    mk.x = b.x;
    mk.y = b.y;
    mk.frames = 0;
    const int size = v / 7;
    mk.size = static_cast<std::uint8_t>(size > 9 ? 9 : size);
    break;
  }
  if (v > 30) field::Services(m).PlaySound(m, FieldSound::BounceEffect);
}

// The ball has stopped: the nearest fielder fetches it; when an infielder
// had been chasing and an outfielder fetches, a cut-off man goes out.
void PursuitBallStopped(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  m.playStatus = kBallFetched;
  const std::optional<int> previous = Field_Chaser(m);
  Field_SendNearestToBall(m);
  const std::optional<int> chaser = Field_Chaser(m);
  if (!chaser) return;
  MatchActor& c = m.actors[*chaser];
  c.state = kStateRun;
  Actor_SetAction(m, *chaser, kActionRun);
  c.coverRole = 0;
  c.backupFlagA = 0;
  if (!(previous && fielding::IsInfielder(*previous) && fielding::IsOutfielder(*chaser))) return;
  const int cut = (play.battedDirection < 1 || play.battedDirection > 179) ? 6 : 4;
  MatchActor& cm = m.actors[cut];
  const int angle = Field_VectorAngle(kHomeX, kHomeY, field::Trunc32(cm.targetX), field::Trunc32(cm.targetY));
  FieldPoint16 p;
  Field_PolarToField(p.x, p.y, angle, kCutoffDistance);
  Actor_SetMove(cm, cm.x, cm.y, p.x, p.y);
  cm.state = kStateRun;
  Actor_SetAction(m, cut, kActionRun);
  cm.coverRole = 0;
  cm.backupFlagA = 0;
  m.field.live.cutoffMan = static_cast<std::uint8_t>(cut);
}

// Path entry nearest to where the ball is (the point the ball has reached
// on its path) among entries [0, count).
int CurrentPathIndex(const MatchContext& m, int count) {
  const MatchActor& b = fielding::Ball(m);
  int best = 0;
  double bestD = -1;
  for (int i = 0; i < count; ++i) {
    const BallPathEntry& e = m.field.paths.path[static_cast<std::size_t>(i)];
    const double d = Field_Distance(e.x, e.y, field::Trunc32(b.x), field::Trunc32(b.y));
    if (bestD < 0 || d < bestD) {
      best = i;
      bestD = d;
    }
  }
  return best;
}

int ClampCount(int n) { return n < 0 ? 0 : (n > kBallPathEntries ? kBallPathEntries : n); }

// The nearest of the fielders first..9 to (x, y) by their whole positions.
int NearestFielder(MatchContext& m, int first, int x, int y) {
  Actor_ClearDistanceList(m);
  int n = 0;
  for (int k = first; k <= 9; ++k) {
    const MatchActor& a = m.actors[k];
    Actor_DistanceToPoint(m, k, n++, field::Trunc32(a.x), field::Trunc32(a.y), x, y);
  }
  return Actor_SortFirstByDistance(m, n);
}

// The interceptor along the path [from the ball's point, last): the first
// point with height 24 or less that its nearest fielder reaches in time;
// the nearest to the ball itself when the ball lies still.
void ChooseAlongPath(MatchContext& m, int count, int firstFielder, bool withReaction) {
  const BallPathTables& paths = m.field.paths;
  count = ClampCount(count);
  int chosen = 0;
  int gx = 0, gy = 0;
  // A ball lying still is fetched where it lies: its path no longer says
  // where it will be.
  if (count > 0 && m.playStatus != kBallFetched) {
    const int current = CurrentPathIndex(m, count);
    const std::int64_t now = paths.path[static_cast<std::size_t>(current)].time;
    for (int i = current; i < count - 1 && chosen == 0; ++i) {
      const BallPathEntry& e = paths.path[static_cast<std::size_t>(i)];
      if (e.height > 24) continue;
      const int k = NearestFielder(m, firstFielder, e.x, e.y);
      if (!Field_IsFielder(k)) continue;
      MatchActor copy = m.actors[k];
      Actor_SetMove(copy, copy.x, copy.y, e.x, e.y);
      Actor_CountFramesToTarget(copy);
      const std::int64_t need = copy.framesToTarget + (withReaction ? m.actors[k].reaction : 0);
      if (static_cast<std::int64_t>(e.time) - now >= need) {
        chosen = k;
        gx = e.x;
        gy = e.y;
      }
    }
    if (chosen == 0) {
      const BallPathEntry& last = paths.path[static_cast<std::size_t>(count - 1)];
      gx = last.x;
      gy = last.y;
    }
  } else {
    gx = field::Trunc32(fielding::Ball(m).x);
    gy = field::Trunc32(fielding::Ball(m).y);
  }
  if (chosen == 0) chosen = NearestFielder(m, firstFielder, gx, gy);
  if (!Field_IsFielder(chosen)) return;
  m.field.play.ballChaser = static_cast<std::uint8_t>(chosen);
  MatchActor& c = m.actors[chosen];
  Actor_SetMove(c, c.x, c.y, gx, gy);
  c.state = kStateRun;
  Actor_Face8(c, field::Trunc32(c.x), field::Trunc32(c.y), gx, gy);
  Actor_SetAction(m, chosen, kActionRun);
}

// Cover candidates: infielders who neither chase, relay, hold the ball nor
// cover a base already.
bool CoverCandidate(const MatchContext& m, int k) {
  const FieldPlayState& play = m.field.play;
  return k != play.ballChaser && k != m.field.live.cutoffMan && k != play.ballHolder && m.actors[k].coverRole == 0;
}

bool SomeoneCovers(const MatchContext& m, int base) {
  for (int k = 1; k <= 9; ++k)
    if (m.actors[k].coverRole == base) return true;
  return false;
}

int NearestCandidate(MatchContext& m, const bool* candidate, int base) {
  const FieldPoint16 b = Field_BasePoint(base);
  Actor_ClearDistanceList(m);
  int n = 0;
  for (int k = 1; k <= 6; ++k) {
    if (!candidate[k]) continue;
    const MatchActor& a = m.actors[k];
    Actor_DistanceToPoint(m, k, n++, field::Trunc32(a.x), field::Trunc32(a.y), b.x, b.y);
  }
  if (n == 0) return 0;
  return Actor_SortFirstByDistance(m, n);
}

void SendToCover(MatchContext& m, int k, int base) {
  MatchActor& a = m.actors[k];
  const FieldPoint16 b = Field_BasePoint(base);
  Actor_SetMove(a, a.x, a.y, b.x, b.y);
  a.state = kStateRun;
  Actor_SetAction(m, k, kActionRun);
  a.coverRole = static_cast<std::uint8_t>(base);
}

}  // namespace

void Ball_CheckInfieldFly(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  LivePlayState& live = m.field.live;
  const BallFlight& fl = m.field.flight;
  // A bunt is launched downward (stored as 360 - angle) and so counts as a
  // fly here as everywhere the batted-ball kind is read (it is what lets
  // the catcher field a bunt); a bunt order rules the call out below.
  if (play.battedBallKind != 1 || fielding::Ball(m).z <= kInfieldFlyHeight || live.infieldFly != 0 ||
      fielding::Thrown(m))
    return;
  if (!(fl.verticalSpeed < fl.gTimesT)) return;
  const std::optional<int> chaser = Field_Chaser(m);
  if (!chaser || m.actors[*chaser].backupFlagB != 1) return;
  auto live1 = [&](int s) { return fielding::Present(m, s) && m.runners[s].out != 1; };
  if (!(live1(1) || live1(2) || live1(3))) return;
  if (m.score.outs >= 2 || !fielding::Present(m, 1) || !fielding::Present(m, 2) || m.signs.buntMode != 0) return;

  const MatchActor& c = m.actors[*chaser];
  const double tx = field::Trunc32(c.targetX), ty = field::Trunc32(c.targetY);
  if (Field_Distance(tx, ty, kHomeX, kHomeY) > kOutfieldFrom) {
    live.infieldFly = 255;
    return;
  }
  const FieldPoint16 mound = m.field.fielderPositions[kActorPitcher];
  if (!(Field_Distance(tx, ty, mound.x, mound.y) < kInfieldFlyRadius)) return;

  // The batter is out while the ball is still in the air.
  live.infieldFly = 1;
  play.umpireCall = kCallInfieldFly;
  play.playEndCountdown = 127;
  m.field.pursuit.infieldFlyCaptionFrames = 10;
  m.field.pursuit.infieldFlySide = static_cast<std::uint8_t>(Match_BattingSide(m));
  Siai_NoteInfieldFly(m, Match_BattingSide(m));
  fielding::CountOut(m);
  MatchScore& s = m.score;
  s.strikes = s.balls = s.strikesShown = s.ballsShown = 0;
  for (int i = 0; i < 4; ++i) {
    if (!fielding::Present(m, i)) continue;
    const int a = m.runners[i].actor;
    m.actors[a].state = kStateGathered;
    Actor_SetAction(m, a, kActionRunnerStop);
  }
}

std::uint8_t Ball_AfterFlightStep(MatchContext& m, std::uint8_t result) {
  FieldPlayState& play = m.field.play;
  LivePlayState& live = m.field.live;
  const bool contact = result == kFlightDown || result == kFlightWall;
  if (!contact && m.playStatus != kBallRolling) {
    Ball_CheckInfieldFly(m);
    return 0;
  }
  if (m.playStatus == kBallFetched) return 0;
  if (m.playStatus == kBallDead) return 255;
  if (!fielding::Thrown(m) || play.runnerPlay == 1) play.ballLanded = 1;

  // The first fair contact of the batted ball: the runs that crossed the
  // plate count now, unless the batter-runner is still forced.
  if (!fielding::Thrown(m) && play.bounceCount == 0 && Field_BallZone(m) != 1) {
    live.firstBounceMark = 1;
    live.extraBase[2] = live.extraBase[3] = live.extraBase[4] = 0;
    if (m.runners[0].forced != 1) {
      play.bounceCount = static_cast<std::uint8_t>(play.bounceCount + 1);
      Field_Hooks(m).CreditRunsScored(m);
      play.bounceCount = static_cast<std::uint8_t>(play.bounceCount - 1);
      if (m.score.matchOver) Field_WriteHalfInningRuns(m);
    }
  }
  // The runner from first, still standing, starts for second.
  if (fielding::Present(m, 1) && m.runners[1].holding != 1) {
    RunnerSlot& r = m.runners[1];
    MatchActor& a = m.actors[r.actor];
    if (a.state == kStateHold || a.state == kStateBow) {
      a.state = kStateWalkIn;
      a.timer = 0;
      const FieldPoint16 second = Field_BasePoint(2);
      Actor_SetMove(a, a.x, a.y, second.x, second.y);
      r.base = 1;
      r.target = 2;
    }
  }

  Bounce(m, result);
  PlaceBounceMark(m);
  play.bounceCount = static_cast<std::uint8_t>(play.bounceCount + 1);
  play.secondStepFlag = 1;
  if (play.runnerPlay != 1)
    for (int s = 1; s <= 3; ++s)
      if (fielding::Present(m, s)) Field_Hooks(m).RunnerWaitOrGo(m, s);

  if (result == kFlightWall)
    WallContact(m);
  else
    m.field.fielding.fenceMark = 0;

  if (!fielding::Thrown(m) && Ball_CheckGround(m) == 255) return 255;

  BallFlight& fl = m.field.flight;
  MatchActor& ball = fielding::Ball(m);
  if (fl.speed > 0) {
    // The restart is made twice from the same position, speed and angle.
    const double x = ball.x, y = ball.y;
    const std::int16_t v = fl.speed, a = fl.launchAngle;
    Ball_RestartFromPosition(m, 1);
    ball.x = x;
    ball.y = y;
    fl.speed = v;
    fl.launchAngle = a;
    Ball_RestartFromPosition(m, 1);
  } else {
    PursuitBallStopped(m);
  }
  return 0;
}

std::uint8_t Ball_PrecomputeBounce(MatchContext& m, std::uint8_t result) {
  FieldPlayState& play = m.field.play;
  BallFlight& fl = m.field.flight;
  if (result == kFlightDown || m.playStatus == kBallRolling) {
    Bounce(m, result);
    fl.verticalSpeed = 0;
  }
  play.bounceCount = static_cast<std::uint8_t>(play.bounceCount + 1);
  if (play.bounceCount == 1 && Field_BallZone(m) == 1) m.field.live.firstContactFoul = 1;
  if (result == kFlightWall) WallContact(m);
  if (result == kFlightDown && Field_BallOutOfPlay(m)) {
    if (play.bounceCount == 1 && Field_BallZone(m) == 2 && fielding::Present(m, 0)) {
      const int br = m.runners[0].actor;
      m.actors[br].state = kStateHold;
      Actor_SetAction(m, br, kActionRunnerStop);
    }
    return 255;
  }
  if (fl.speed < 1) return 255;
  Ball_RestartFromPosition(m, 1);
  return 0;
}

int Ball_PrecomputeBattedFlight(MatchContext& m) {
  MatchActor& ball = fielding::Ball(m);
  FieldPlayHooks& hooks = Field_Hooks(m);
  int steps = 0;
  while (steps < kPrecomputeSteps) {
    ++steps;
    const std::uint8_t r = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightPrecompute);
    if ((r != kFlightInAir || m.playStatus == kBallRolling) && hooks.PrecomputeBounce(m, r) == 255) break;
  }
  return steps;
}

void Field_SendNearestToBall(MatchContext& m) {
  const MatchActor& b = fielding::Ball(m);
  Field_Hooks(m).SendNearestToPoint(m, field::Trunc32(b.x), field::Trunc32(b.y));
}

void Field_SendNearestToPoint(MatchContext& m, int x, int y) { Field_SendNearestToPointExcept(m, x, y, 0); }

void Field_SendNearestToPointExcept(MatchContext& m, int x, int y, int except) {
  Actor_ClearDistanceList(m);
  for (int f = 1; f <= 9; ++f) {
    const MatchActor& a = m.actors[f];
    Actor_DistanceToPoint(m, f, f - 1, field::Trunc32(a.x), field::Trunc32(a.y), x, y);
  }
  Actor_SortFirstByDistance(m, 9);
  int chosen = 0, nearest = 0;
  for (int k = 0; k < 9; ++k) {
    const int f = m.field.nearest[static_cast<std::size_t>(k)].actor;
    if (!Field_IsFielder(f) || f == except) continue;
    if (nearest == 0) nearest = f;
    if (!OnABase(m.actors[f]) && m.actors[f].retarget != 10) {
      chosen = f;
      break;
    }
  }
  if (chosen == 0) chosen = nearest;
  if (!Field_IsFielder(chosen)) return;
  m.field.play.ballChaser = static_cast<std::uint8_t>(chosen);
  MatchActor& c = m.actors[chosen];
  Actor_SetMove(c, c.x, c.y, x, y);
}

void Field_ChooseInterceptor(MatchContext& m) { ChooseAlongPath(m, m.field.fielding.throwPointCount, 1, true); }

void Field_ChooseInterceptorNoPitcher(MatchContext& m) {
  ChooseAlongPath(m, m.field.fielding.battedPointCount, 2, false);
}

void Field_CoverSecond(MatchContext& m) {
  const RunnerSlot& br = m.runners[0];
  if (!fielding::Present(m, 0) || br.out == 1 || br.target != 1 || SomeoneCovers(m, 2)) return;
  const MatchActor& runner = m.actors[br.actor];
  const FieldPoint16 first = Field_BasePoint(1);
  if (Field_Distance(runner.x, runner.y, first.x, first.y) > kCoverCallDistance) return;
  bool candidate[10] = {};
  const int chaser = m.field.play.ballChaser;
  for (int k = 1; k <= 6; ++k) candidate[k] = CoverCandidate(m, k);
  if (chaser == 7) candidate[4] = false;
  if (chaser == 9) candidate[6] = false;
  const int k = NearestCandidate(m, candidate, 2);
  if (Field_IsFielder(k)) SendToCover(m, k, 2);
}

void Field_CoverThird(MatchContext& m) {
  int slot = -1;
  for (int s = 0; s < 4; ++s)
    if (fielding::Present(m, s) && m.runners[s].out != 1 && m.runners[s].target == 2) slot = s;
  if (slot < 0 || SomeoneCovers(m, 3)) return;
  const MatchActor& runner = m.actors[m.runners[slot].actor];
  const FieldPoint16 second = Field_BasePoint(2);
  if (Field_Distance(runner.x, runner.y, second.x, second.y) > kCoverCallDistance) return;
  bool candidate[10] = {};
  for (int k = 1; k <= 6; ++k) candidate[k] = CoverCandidate(m, k);
  const int k = NearestCandidate(m, candidate, 3);
  if (!Field_IsFielder(k)) return;
  const std::uint8_t st = m.actors[k].state;
  if (st == kStateAfterTake || st == kStateDecide || st == kStateThrowing || st == kStateReleased) return;
  SendToCover(m, k, 3);
}
