// A planned throw becomes a ball flight: direct or through the cut-off man,
// its path run out in advance, the quickest fielder sent to take it at the
// base, the thrower's motion after a handling delay and the release; the
// throw of the pitcher or catcher in a play without a batted ball; and the
// caption for a fielder who threw elsewhere when first base was in time.
#include <cmath>
#include <cstdlib>

#include "match/atbat/atbat.h"
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/field/throw_internal.h"
#include "match/field/throwing.h"
#include "media/random.h"

using field::Trunc16;
using field::Trunc32;

namespace {

constexpr std::uint8_t kThrowingStateRunToBase = 1;
constexpr std::uint8_t kThrowingStateThrowing = 9;
// An outfielder this close to the cut-off man or closer gains nothing from a relay, so
// Fielder_StartThrow aims straight at the base: at distance 100 he throws direct, just above it
// Fielder_DecideRelay chooses.
constexpr int kDirectToCutoff = 100;
constexpr int kActionThrow = 5;
constexpr int kActionShortThrow = 15;
constexpr int kActionLongThrow = 13;
constexpr int kActionPivotThrow = 45;

// An empty slot has an actor index outside the actor array, so this test has to come before
// m.actors is indexed with r.actor.
bool ThrowingPresent(const RunnerSlot& r) { return r.actor >= 0 && r.actor < kActorCount; }

double ThrowingDist(const MatchActor& a, const MatchActor& b) {
  return Field_Distance(Trunc32(a.x), Trunc32(a.y), Trunc32(b.x), Trunc32(b.y));
}

double DistToBase(const MatchActor& a, int base) {
  const FieldPoint16 p = Field_ThrowBasePoint(base);
  return Field_Distance(Trunc32(a.x), Trunc32(a.y), p.x, p.y);
}

// Aiming flies the ball's own record, so the ball has to be put back here before the real flight
// is set up. Height is not touched; callers set z themselves.
void ThrowingPutBallAtRelease(MatchContext& m) {
  MatchActor& ball = m.actors[kActorBall];
  ball.x = ball.exactX = m.field.fielding.plan.releaseX;
  ball.y = ball.exactY = m.field.fielding.plan.releaseY;
}

// Undoes the play status and step flag that a trial flight may leave behind, so that the play
// still sees a held ball after each aim.
void AfterAim(MatchContext& m) {
  m.field.play.secondStepFlag = 0;
  m.playStatus = kBallHeld;
}

// The last point the latest aim wrote into the path table.
FieldPoint16 LastPathPoint(const MatchContext& m) {
  const int n = m.field.paths.count;
  // With an empty table or a count beyond its size, the ball's current position stands in. A count
  // equal to kBallPathEntries is still valid, as the entry read is n - 1.
  if (n <= 0 || n > kBallPathEntries) return {Trunc16(m.actors[kActorBall].x), Trunc16(m.actors[kActorBall].y)};
  const BallPathEntry& e = m.field.paths.path[static_cast<std::size_t>(n - 1)];
  return {e.x, e.y};
}

// The cut-off man faces the thrower and waits, or runs to the relay point
// when it is 20 or more away on an axis.
void PlaceCutoffMan(MatchContext& m, int c, int f, FieldPoint16 relay) {
  MatchActor& ca = m.actors[c];
  const MatchActor& fa = m.actors[f];
  Actor_Face8(ca, Trunc32(ca.x), Trunc32(ca.y), Trunc32(fa.x), Trunc32(fa.y));
  ca.state = kStateStand;
  Actor_SetAction(m, c, kActionStand);
  // One axis is enough: a relay point 19 off in x and 19 in y leaves him standing, while 20 off in
  // x alone makes him run and replaces the standing state set just above.
  if (std::fabs(ca.x - relay.x) >= 20 || std::fabs(ca.y - relay.y) >= 20) {
    Actor_SetMove(ca, ca.x, ca.y, relay.x, relay.y);
    ca.state = kStateRun;
    Actor_SetAction(m, c, kActionRun);
  }
}

int NearerMiddleInfielder(const MatchContext& m, int f) {
  // On equal distances fielder 6 is taken.
  return ThrowingDist(m.actors[f], m.actors[6]) <= ThrowingDist(m.actors[f], m.actors[4]) ? 6 : 4;
}

// The throw's path run out from the release point, then the flight set up
// for real toward the planned target (steps shared by the throw start and
// the throw to the cut-off man). `aimDirection` is set before f faces the
// target when given.
void SetUpThrowFlight(MatchContext& m, int f, int a, bool aimDirection) {
  MatchActor& ball = m.actors[kActorBall];
  MatchActor& fa = m.actors[f];
  BallFlight& flight = m.field.flight;
  FieldingState& fs = m.field.fielding;

  // The run-out below works on the same flight and ball records, so target and direction are kept
  // first and written back after it. Without this the real throw would start from whatever the
  // trial left.
  fs.plan.savedTargetX = flight.targetX;
  fs.plan.savedTargetY = flight.targetY;
  const std::int16_t direction = flight.direction;
  // A ball whose start and target coincide has no path to run out; the end point noted below is
  // then simply where the ball is now.
  if (ball.startX != ball.targetX || ball.startY != ball.targetY) Ball_RunOutThrow(m, a, f);
  flight.direction = direction;
  // Must be read before ThrowingPutBallAtRelease moves the ball back, or the end of the trial
  // flight is lost.
  fs.runOutEndX = Trunc32(ball.x);
  fs.runOutEndY = Trunc32(ball.y);

  flight.targetX = ball.targetX = fs.plan.savedTargetX;
  flight.targetY = ball.targetY = fs.plan.savedTargetY;
  ThrowingPutBallAtRelease(m);
  ball.startX = fs.plan.releaseX;
  ball.startY = fs.plan.releaseY;
  flight.startHeight = 24.0;
  ball.z = 24.0;
  flight.speed = Fielder_ThrowSpeed(fa);
  // Fielder_StartThrow passes false and keeps the direction already in the flight, which
  // Fielder_DecideRelay sets for a relay decision. Fielder_ThrowToCutoff passes true because it
  // computes none itself.
  if (aimDirection)
    flight.direction = static_cast<std::int16_t>(
        Field_VectorAngle(Trunc32(fa.x), Trunc32(fa.y), Trunc32(flight.targetX), Trunc32(flight.targetY)));
  Actor_Face8(fa, Trunc32(fa.x), Trunc32(fa.y), Trunc32(flight.targetX), Trunc32(flight.targetY));
  flight.launchAngle = static_cast<std::int16_t>(a);
  // The copy takes the release point, not the target: Ball_ExtendTargetToEdge pushes the target
  // outward along the line from this copy. The pass point below therefore has to record the real
  // target before that call.
  flight.targetCopyX = fs.plan.releaseX;
  flight.targetCopyY = fs.plan.releaseY;
  flight.passX = ball.targetX;
  flight.passY = ball.targetY;
  m.field.play.passMark = 0;
  Ball_ExtendTargetToEdge(m);
  Ball_Trajectory(m, kFlightThrow, 0);
  m.field.paths.count = 0;
  flight.wallContactMark = 0;
  flight.contactWallCode = 0;
  flight.lastWallCode = 0;
  fs.fenceMark = 0;
  m.playStatus = kBallInHand;
}

void SendBackup(MatchContext& m, int k, int x, int y) {
  MatchActor& b = m.actors[k];
  Actor_SetMove(b, b.x, b.y, x, y);
  b.state = kStateRun;
  Actor_SetAction(m, k, kActionRun);
}

}  // namespace

// Expects the plan's target base and release point, and the launch angle in the flight, to be set.
// The order matters: the target is settled first, then the flight is prepared, then a receiver is
// chosen, and only then is the thrower put into state 9, where Fielder_ThrowMotion lets the ball
// go.
void Fielder_StartThrow(MatchContext& m, int f) {
  FieldingState& fs = m.field.fielding;
  FieldPlayState& play = m.field.play;
  MatchActor& fa = m.actors[f];
  int base = fs.plan.targetBase;
  int a = m.field.flight.launchAngle;
  int preferred = 0;

  if (f >= 7) m.field.live.cutoffMan = static_cast<std::uint8_t>(NearerMiddleInfielder(m, f));
  Actor_SetAction(m, f, kActionThrow);

  const std::optional<int> cutoff = Field_CutoffMan(m);
  if (!cutoff || ThrowingDist(fa, m.actors[*cutoff]) <= kDirectToCutoff) {
    const FieldPoint16 p = Field_ThrowBasePoint(base);
    m.field.flight.targetX = p.x;
    m.field.flight.targetY = p.y;
  } else {
    // Base 0 shares second base's point. Naming it 2 here lets the later tests on the base number,
    // such as the one for the back-up, treat it as second base.
    if (base == 0) base = 2;
    fs.plan.targetBase = static_cast<std::int16_t>(base);
    Fielder_DecideRelay(m, f, a, preferred);
  }

  SetUpThrowFlight(m, f, a, false);

  // The receiver: the quickest to the base, never the cut-off man.
  const int skip = Field_CutoffMan(m).value_or(0);
  // The cut-off man is looked up again instead of reusing the earlier result, since
  // Fielder_DecideRelay sets him to 255 when it settles on a direct throw, which frees him to
  // cover the base.
  const int c = Fielder_QuickestToBase(m, base, skip);
  MatchActor& ca = m.actors[c];
  const FieldPoint16 p = Field_ThrowBasePoint(base);
  Actor_SetMove(ca, ca.x, ca.y, p.x, p.y);
  fs.throwTargetBase = static_cast<std::uint8_t>(base);
  ca.coverRole = static_cast<std::uint8_t>(base);
  ca.state = kThrowingStateRunToBase;
  Actor_SetAction(m, c, kActionRun);

  // The thrower himself is the quickest to the base, so there is nobody to throw to. Either the
  // play is wound down with the ball held, or he runs it there; both leave before the throwing
  // state is set.
  if (c == f) {
    if (fa.backupFlagA == 1) {
      play.playEndCountdown = 39;
      m.playStatus = kBallHeld;
      m.actors[kActorBall].active = 0;
      play.secondStepFlag = 0;
      fa.state = kStateStand;
      Actor_SetAction(m, f, kActionStand);
    } else {
      Fielder_RunBallToBase(m, f, base);
    }
    return;
  }

  // In a relay the cut-off man goes for the ball while c still covers the base; otherwise c does
  // both. This must precede the delay below, which reads ballChaser; the - 1 turns fielders 1..9
  // into rows 0..8.
  play.ballChaser = static_cast<std::uint8_t>(preferred != 0 ? preferred : c);
  fs.thrower = static_cast<std::uint8_t>(f);
  m.actors[kActorBall].active = 0;
  fa.state = kThrowingStateThrowing;
  fa.timer = static_cast<std::int16_t>(Siai_ThrowCatchDelay(m, f - 1, play.ballChaser - 1, 0));
  Actor_SetAction(m, f, fs.plan.shortThrow == 1 ? kActionShortThrow : kActionThrow);
  // A fielder covering second who throws on to first uses the pivot motion if a runner bound for
  // second, not holding, is within 100 of it. Fielder_ThrowMotion releases that motion at frame 6
  // instead of 8.
  if (base == 1 && fa.coverRole == 2 && fa.backupFlagA == 1) {
    for (const RunnerSlot& r : m.runners) {
      if (ThrowingPresent(r) && r.target == 2 && r.holding == 0 && DistToBase(m.actors[r.actor], 2) < 100) {
        Actor_SetAction(m, f, kActionPivotThrow);
        break;
      }
    }
  }

  // An outfielder backs the base up.
  const int chosen = m.field.live.chosenFielder;
  // Each base has one outfielder behind it, who stays put if he is the chosen fielder or the
  // thrower. A throw home sends no one.
  if (base == 1 && chosen != 9 && f != 9) SendBackup(m, 9, 1208, 1173);
  if (base == 2 && chosen != 8 && f != 8) SendBackup(m, 8, 792, 861);
  if (base == 3 && chosen != 7 && f != 7) SendBackup(m, 7, 429, 1217);
}

// Three trial aims give the frames for the direct throw and for both legs of the relay. With 70
// direct, 40 and 25 for the legs, the relay costs 40 + 25 + 8 = 73, so direct is quicker; even
// then the ability draws must agree before it is chosen.
void Fielder_DecideRelay(MatchContext& m, int f, int& angle, int& receiver) {
  FieldingState& fs = m.field.fielding;
  BallFlight& flight = m.field.flight;
  MatchActor& fa = m.actors[f];
  const int c = m.field.live.cutoffMan;
  MatchActor& ca = m.actors[c];
  const int base = fs.plan.targetBase;
  const FieldPoint16 b = Field_ThrowBasePoint(base);
  const int fx = Trunc32(fa.x), fy = Trunc32(fa.y);
  const int cx = Trunc32(ca.x), cy = Trunc32(ca.y);

  ThrowingPutBallAtRelease(m);
  flight.targetX = cx;
  flight.targetY = cy;
  ca.state = kStateStand;
  Actor_SetAction(m, c, kActionStand);

  int direct = Ball_AimThrow(m, f, fx, fy, b.x, b.y);
  // Every aim overwrites the launch angle, so the direct one is kept here and the one to the
  // cut-off man in a2; the choice below hands back the matching one.
  const int a1 = flight.launchAngle;
  AfterAim(m);
  // 9999 rules the direct throw out. It stays possible only within 300 of the base and, by the
  // later test, at least 250 from the cut-off man.
  if (DistToBase(fa, base) > 300) direct = 9999;

  ThrowingPutBallAtRelease(m);
  const int r1 = Ball_AimThrow(m, f, fx, fy, cx, cy);
  const int a2 = flight.launchAngle;
  AfterAim(m);
  // Has to be read before the next aim, which writes its own path into the table.
  const FieldPoint16 relay = LastPathPoint(m);

  const int r2 = Ball_AimThrow(m, c, cx, cy, b.x, b.y);
  AfterAim(m);
  flight.launchAngle = static_cast<std::int16_t>(a2);

  if (ThrowingDist(fa, ca) < 250) direct = 9999;
  const int relayed = r1 + r2 + 8;
  // An aim that falls short returns -1, which would otherwise compare as the quickest throw of
  // all.
  if (direct == -1) direct = 9999;

  if (direct < relayed) {
    // The number of draws depends on the outcome: none when the relay is quicker, two when direct
    // is quicker, and a third in between if an outfielder's first draw is 0. Changing this order
    // would shift the shared random sequence.
    const int first = Siai_FielderAbilityDraw(m, f - 1);
    if (first == 0 && f > 6) fa.playFlags[2] = static_cast<std::uint8_t>(Siai_FielderAbilityDraw(m, f - 1));
  }
  int second = 1;
  if (direct < relayed) second = Siai_FielderAbilityDraw(m, f - 1);

  // A direct throw needs the second draw to be 0 and playFlags[2] to be clear; anything else goes
  // to the cut-off man.
  if (direct < relayed && second == 0 && fa.playFlags[2] == 0) {
    flight.targetX = b.x;
    flight.targetY = b.y;
    angle = a1;
    // With no cut-off man and receiver 0, Fielder_StartThrow makes the fielder covering the base
    // the ball's chaser.
    m.field.live.cutoffMan = 255;
    receiver = 0;
  } else {
    flight.targetX = cx;
    flight.targetY = cy;
    receiver = c;
    angle = a2;
    PlaceCutoffMan(m, c, f, relay);
  }

  flight.direction = static_cast<std::int16_t>(Field_VectorAngle(fx, fy, Trunc32(flight.targetX), Trunc32(flight.targetY)));
  fa.retarget = 9;
  if (const std::optional<int> k = Field_CutoffMan(m)) {
    if (m.actors[*k].state == kStateWatch) m.actors[*k].state = kStateStand;
  }
}

// Throws to the nearer middle infielder without weighing a direct throw against it. The target
// base matters only for the trial of the second leg.
void Fielder_ThrowToCutoff(MatchContext& m, int f) {
  FieldingState& fs = m.field.fielding;
  BallFlight& flight = m.field.flight;
  MatchActor& fa = m.actors[f];
  const int c = NearerMiddleInfielder(m, f);
  MatchActor& ca = m.actors[c];
  m.field.live.cutoffMan = static_cast<std::uint8_t>(c);
  m.field.play.ballChaser = static_cast<std::uint8_t>(c);
  const int fx = Trunc32(fa.x), fy = Trunc32(fa.y);
  const int cx = Trunc32(ca.x), cy = Trunc32(ca.y);
  const FieldPoint16 b = Field_ThrowBasePoint(fs.plan.targetBase);

  ThrowingPutBallAtRelease(m);
  Ball_AimThrow(m, f, fx, fy, cx, cy);
  const int a = flight.launchAngle;
  AfterAim(m);
  const FieldPoint16 relay = LastPathPoint(m);
  Ball_AimThrow(m, c, cx, cy, b.x, b.y);
  AfterAim(m);
  // The second aim replaced the launch angle with that of the cut-off man's throw; the thrower's
  // own is put back.
  flight.launchAngle = static_cast<std::int16_t>(a);

  flight.targetX = cx;
  flight.targetY = cy;
  PlaceCutoffMan(m, c, f, relay);

  SetUpThrowFlight(m, f, a, true);

  fa.timer = static_cast<std::int16_t>(Siai_ThrowCatchDelay(m, f - 1, c - 1, 0));
  fa.state = kThrowingStateThrowing;
  Actor_SetAction(m, f, fs.plan.shortThrow == 1 ? kActionShortThrow : kActionThrow);
}

int Fielder_FirstBaseMargin(MatchContext& m, int f) {
  // The distance is measured from whoever holds the ball, while the arm is always f's.
  const int holder = Field_IsFielder(m.field.play.ballHolder) ? m.field.play.ballHolder : f;
  const MatchActor& h = m.actors[holder];
  const MatchActor& fa = m.actors[f];
  const FieldPoint16 first = kBasePositions[1];
  const double d = Field_Distance(Trunc32(h.x), Trunc32(h.y), first.x, first.y);
  const int v = Fielder_ThrowSpeed(fa);
  const int t = Ball_LowLaunchAngle(v, d);
  // Drawn before the early returns below, so a call uses one number whether or not a throw or a
  // runner exists.
  const int draw = Rand_Range(0, 10);
  const double across = fa.throwPower * std::cos(t / 360.0 * 3.14159 * 2) * 2.5;
  // No arm at all: the throw never arrives.
  if (!(across > 0)) return -1;
  // Frames are 6 times the distance over the horizontal speed, plus 13 and the draw: distance 300
  // at 90 gives 20, and with a draw of 4 the throw takes 37. A runner with 45 frames left yields
  // 8; one with 37 yields -1, as a tie does not beat him. The 64-bit sum cannot overflow when a
  // weak arm makes the quotient huge.
  const std::int64_t throwFrames = static_cast<std::int64_t>(Trunc32(6 * d / across)) + 13 + draw;
  const RunnerSlot& b = m.runners[0];
  if (!ThrowingPresent(b)) return -1;
  const MatchActor& runner = m.actors[b.actor];
  const int runnerFrames = static_cast<std::int16_t>(runner.framesToTarget - runner.framesDone);
  return runnerFrames > throwFrames ? static_cast<int>(runnerFrames - throwFrames) : -1;
}

void Fielder_ThrowCaptionRule(MatchContext& m, int f) {
  const RunnerSlot& b = m.runners[0];
  const std::uint8_t base = m.field.fielding.throwTargetBase;
  // The mark is tested before the margin is asked for, because Fielder_FirstBaseMargin takes a
  // random draw; once the mark is set, further calls draw nothing.
  if (m.actors[f].state == kThrowingStateThrowing && m.field.play.thrownBall == 0 && base != 0 && base != 1 &&
      ThrowingPresent(b) && b.out == 0 && b.target == 1 && b.holding == 0 && m.field.live.throwCaptionMark == 0) {
    if (Fielder_FirstBaseMargin(m, f) != -1) m.field.live.throwCaptionMark = 1;
  }
}

void Fielder_ThrowMotion(MatchContext& m, int f) {
  MatchActor& fa = m.actors[f];
  // A pending 1 in playFlags[2] is moved to playFlags[0] at the first frame and replaced by 255,
  // so it is acted on once.
  if (fa.spriteFrame == 0 && fa.playFlags[0] == 0 && fa.playFlags[2] == 1) {
    fa.playFlags[0] = 1;
    fa.playFlags[2] = 255;
  }
  bool release = false;
  bool finish = true;
  switch (fa.action) {
    case kActionShortThrow:
      release = fa.spriteFrame >= 5;
      break;
    case kActionPivotThrow:
      release = fa.spriteFrame == 6;
      break;
    case kActionLongThrow:
      release = fa.spriteFrame >= 12;
      // Only the long throw separates release from finish: the ball leaves at frame 12, but the
      // fielder stays in this state until frame 17, and the release steps repeat harmlessly with
      // the same values unless something else changes them meanwhile.
      finish = fa.spriteFrame == 17;
      break;
    default:
      release = fa.spriteFrame >= 8;
      break;
  }
  if (release) {
    if (finish) {
      fa.state = kStateReleased;
      fa.timer = 5;
    }
    m.field.flight.speed = Fielder_ThrowSpeed(fa);
    m.playStatus = kBallLive;
    m.field.play.thrownBall = 1;
    m.field.fielding.thrower = 0;
    m.field.play.ballHolder = 0;
    m.actors[kActorBall].active = 1;
  }
  // Set on every call, released or not; a grade of 3 gives 6.
  fa.reaction = static_cast<std::int16_t>(2 * Fielder_AbilityGrade(m, f));
}

void Fielder_ThrowOnRunnerPlay(MatchContext& m, int f) {
  FieldingState& fs = m.field.fielding;
  FieldPlayState& play = m.field.play;
  BallFlight& flight = m.field.flight;
  MatchActor& fa = m.actors[f];
  MatchActor& ball = m.actors[kActorBall];

  // The throw leaves from where the ball is now, as there is no batted ball and no earlier plan to
  // supply a release point.
  fs.plan.releaseX = Trunc32(ball.x);
  fs.plan.releaseY = Trunc32(ball.y);
  fs.plan.shortThrow = 0;
  fs.plan.throwsPlanned = 0;
  play.ballChaser = m.field.live.runnerPlayReceiver;
  m.field.live.cutoffMan = 255;
  fs.thrower = static_cast<std::uint8_t>(f);
  play.ballHolder = 0;
  fs.outAtFirstMark = 0;

  // The runner to throw out: the lead runner stealing or running back, else
  // the batter-runner.
  int s = 0;
  // Searching down from slot 3 makes the foremost runner win: with slots 1 and 2 both stealing, s
  // is 2 and the throw goes to that runner's target.
  for (int k = 3; k >= 1; --k) {
    const RunnerSlot& r = m.runners[k];
    if (ThrowingPresent(r) &&
        (m.actors[r.actor].state == kStateSteal || m.actors[r.actor].state == kStateWalkToPosition)) {
      s = k;
      break;
    }
  }
  const int base = m.runners[s].target;
  const FieldPoint16 p = Field_ThrowBasePoint(base);

  // Run twice, since the trial flight in between uses up the ball and flight records. Only the
  // second run may draw for a slow throw, so that draw comes after the trial.
  const auto setUp = [&](bool drawSpeed) {
    ThrowingPutBallAtRelease(m);
    flight.direction = static_cast<std::int16_t>(Field_VectorAngle(fs.plan.releaseX, fs.plan.releaseY, p.x, p.y));
    Actor_Face8(fa, Trunc32(fa.x), Trunc32(fa.y), p.x, p.y);
    flight.startHeight = 24.0;
    ball.z = 24.0;
    Ball_AimThrow(m, f, Trunc32(fa.x), Trunc32(fa.y), p.x, p.y);
    AfterAim(m);
    flight.targetX = p.x;
    flight.targetY = p.y;
    Actor_SetAction(m, f, kActionThrow);
    // The aim above moved the ball, so it is returned to the release point before the start and
    // target copy are filled.
    ThrowingPutBallAtRelease(m);
    ball.startX = flight.targetCopyX = fs.plan.releaseX;
    ball.startY = flight.targetCopyY = fs.plan.releaseY;
    ball.z = 24.0;
    flight.startHeight = 24.0;
    // With throwPower 40 this is 100; the slow throw below replaces it with 60.
    flight.speed = Fielder_ThrowSpeed(fa);
    // A throw now and then leaves the hand slowly; only the path set up
    // here is the slower one, the release throws at full speed.
    if (drawSpeed && Rand_Range(0, 100) < 10) flight.speed = Trunc16(fa.throwPower * 1.5);
    flight.passX = ball.targetX;
    flight.passY = ball.targetY;
    play.passMark = 0;
    Ball_ExtendTargetToEdge(m);
    Ball_Trajectory(m, kFlightThrow, 0);
    m.field.paths.count = 0;
    ball.active = 0;
  };

  setUp(false);
  // The throw's path flown once ahead; it draws nothing.
  for (int n = 0; n < kAdvanceRunSteps; ++n) {
    // Steps in the air just continue. A contact or a rolling ball is handled, counted and
    // restarted from its place, until the ball is down out of play or slower than 1;
    // kAdvanceRunSteps bounds the loop in any case.
    const std::uint8_t r = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightThrow);
    if (r == kFlightInAir && m.playStatus != kBallRolling) continue;
    Ball_AdvanceContact(m, r);
    play.bounceCount = static_cast<std::uint8_t>(play.bounceCount + 1);
    if (r == kFlightDown && Field_BallOutOfPlay(m)) break;
    if (flight.speed < 1) break;
    Ball_RestartFromPosition(m, 0);
  }

  setUp(true);
  // Clears wall and fence marks the trial flight may have left, so the real throw starts without
  // them.
  flight.wallContactMark = 0;
  flight.contactWallCode = 0;
  flight.lastWallCode = 0;
  fs.fenceMark = 0;

  fa.state = kThrowingStateThrowing;
  Actor_SetAction(m, f, kActionThrow);
  fs.throwTargetBase = static_cast<std::uint8_t>(base);

  // Replaces the throwing state set just above: no release follows, the ball stays hidden and f
  // remains its holder.
  if (base == 4) {
    // The catcher carries the ball home himself.
    Actor_SetMove(fa, fa.x, fa.y, p.x, p.y);
    fa.timer = 1;
    play.ballChaser = 0;
    play.ballHolder = static_cast<std::uint8_t>(f);
    fa.coverRole = 4;
    fa.state = kThrowingStateRunToBase;
    Actor_SetAction(m, f, kActionRun);
    ball.active = 0;
  }

  const int backup = base == 1 ? 9 : base == 2 ? 8 : base == 3 ? 7 : 0;
  if (backup != 0) {
    std::int16_t x = 0, y = 0;
    // Unlike the fixed spots in Fielder_StartThrow, the back-up's goal follows from the throw's
    // direction and a length of 700.
    Field_PolarToField(x, y, flight.direction, 700);
    SendBackup(m, backup, x, y);
  }
  fa.drawCache[1] = fa.drawCache[2] = fa.drawCache[3] = 255;
}
