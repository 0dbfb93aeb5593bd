// The aim of a throw and the advance runs that fly it on the ball's own
// record before it is thrown: the frames a throw needs to reach a point,
// and the whole path of a planned throw to where it would come to rest.
#include <cmath>

#include "match/field/edge_walk.h"
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/throwing.h"

using field::Trunc16;
using field::Trunc32;

namespace {

// Both the height at which a throw starts and the height below which Ball_SimulateThrow lets it
// arrive, so a ball passing over the target at 24 or more does not count as there.
constexpr double kHandHeight = 24.0;

// Called once the trajectory is laid out and before the first step. A fenceMark left from an
// earlier flight would send Ball_RestartFromPosition into its wall branch.
void ClearWallMarks(MatchContext& m) {
  BallFlight& f = m.field.flight;
  f.wallContactMark = 0;
  f.contactWallCode = 0;
  f.lastWallCode = 0;
  m.field.fielding.fenceMark = 0;
}

// Sets the shown, the exact and the start position together; the height is left to the caller.
void PlaceBall(MatchContext& m, double x, double y) {
  MatchActor& ball = m.actors[kActorBall];
  ball.x = ball.exactX = ball.startX = x;
  ball.y = ball.exactY = ball.startY = y;
}

}  // namespace

// The aim, the simulated throw and the run-out all take their speed from here, so they agree on
// how hard a fielder throws.
std::int16_t Fielder_ThrowSpeed(const MatchActor& f) { return Trunc16(f.throwPower * 2.5); }

int Ball_LowLaunchAngle(int v, double d) {
  if (v <= 0) return 0;
  const double k = kGravity * d * d / (2.0 * v * v);
  const double r = d * d - 4 * k * k;
  if (r < 0 || std::sqrt(r) == 0) return 0;
  return Trunc32(std::atan((d - std::sqrt(r)) / (2 * k)) * 180 / 3.141592);
}

std::int16_t Ball_AimThrow(MatchContext& m, int f, int x0, int y0, int x1, int y1) {
  const int v = Fielder_ThrowSpeed(m.actors[f]);
  const double d = Field_Distance(x0, y0, x1, y1);
  const int a = Ball_LowLaunchAngle(v, d);
  BallFlight& flight = m.field.flight;
  flight.launchAngle = static_cast<std::int16_t>(a);
  const std::int16_t n = Ball_SimulateThrow(m, f, x0, y0, x1, y1);
  // The simulation replaces the launch angle at each contact, so the aimed angle is put back for
  // the real throw.
  flight.launchAngle = static_cast<std::int16_t>(a);
  m.field.fielding.battedPointCount = m.field.paths.count;
  return n;
}

// Flies the throw on the live ball record, not on a copy: position, status, bounce count, flight
// and path count are all overwritten. The launch angle must be set beforehand. Returns the number
// of steps until arrival, counted from 1, or -1 if the ball stops or the steps run out.
std::int16_t Ball_SimulateThrow(MatchContext& m, int f, int x0, int y0, int x1, int y1) {
  MatchActor& ball = m.actors[kActorBall];
  BallFlight& flight = m.field.flight;
  m.playStatus = kBallLive;
  m.field.play.bounceCount = 0;
  flight.startHeight = kHandHeight;
  ball.z = kHandHeight;
  flight.speed = Fielder_ThrowSpeed(m.actors[f]);
  PlaceBall(m, x0, y0);
  flight.targetCopyX = x0;
  flight.targetCopyY = y0;
  flight.targetX = x1;
  flight.targetY = y1;
  Ball_Trajectory(m, kFlightThrow, 0);
  ClearWallMarks(m);
  m.field.paths.count = 0;

  for (int n = 1; n <= kAdvanceRunSteps; ++n) {
    const std::uint8_t r = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightThrow);
    // The arrival zone is a square: 9 off in both x and y is near enough, 10 off in either is not.
    if (std::fabs(ball.x - x1) < 10 && std::fabs(ball.y - y1) < 10 && ball.z < kHandHeight)
      return static_cast<std::int16_t>(n);
    // A rolling ball goes on to the contact step even without a new contact, because that is where
    // it loses speed.
    if (r == kFlightInAir && m.playStatus != kBallRolling) continue;
    Ball_AdvanceContact(m, r);
    if (flight.speed < 1) return -1;
    Ball_RestartFromPosition(m, 0);
  }
  // A ball kept bouncing between walls: it never arrives.
  return -1;
}

void Ball_AdvanceContact(MatchContext& m, std::uint8_t result) {
  BallFlight& f = m.field.flight;
  int a = Trunc32(f.flightAngle * 0.9);
  if (result == kFlightDown || m.playStatus == kBallRolling) {
    if (a >= 181) a = 360 - a;
    if (a == 0) {
      m.playStatus = kBallRolling;
      f.speed = static_cast<std::int16_t>(f.speed - 1);
    } else {
      // A bounce costs 10 percent of the speed plus 0.7 percent for each degree: speed 30 at 20
      // degrees loses 7.2 and goes on with 22. From 129 degrees up the loss exceeds the speed,
      // hence the floor of 0.
      const int s = Trunc32(f.speed - f.speed * (a * 0.007 + 0.1));
      f.speed = static_cast<std::int16_t>(s < 0 ? 0 : s);
    }
    f.startHeight = 0;
  }
  // Cleared at each contact, so that only a wall hit in this very step selects the wall branch of
  // the restart.
  m.field.fielding.fenceMark = 0;
  if (result == kFlightWall) {
    // A wall leaves a tenth of the speed but at least 10: 30 leaves with 10, 150 with 15.
    int s = Trunc32(f.speed * 0.1);
    if (s < 1) s = 0;
    if (s < 11) s = 10;
    f.speed = static_cast<std::int16_t>(s);
    m.field.fielding.fenceMark = 1;
    a = Trunc32(f.flightAngle * 0.9);
    if (f.descendingMark == 1) a = 360 - a;
  }
  f.launchAngle = static_cast<std::int16_t>(a);
}

void Ball_RunOutThrow(MatchContext& m, int a, int f) {
  MatchActor& ball = m.actors[kActorBall];
  BallFlight& flight = m.field.flight;
  FieldingState& fs = m.field.fielding;
  PlaceBall(m, fs.plan.releaseX, fs.plan.releaseY);
  flight.targetCopyX = fs.plan.releaseX;
  flight.targetCopyY = fs.plan.releaseY;
  flight.startHeight = kHandHeight;
  ball.z = kHandHeight;
  flight.speed = Fielder_ThrowSpeed(m.actors[f]);
  flight.launchAngle = static_cast<std::int16_t>(a);
  flight.passX = ball.targetX;
  flight.passY = ball.targetY;
  m.field.play.passMark = 0;
  // The flight target has not been set in this method yet, so the direction comes from the one the
  // caller left, measured from the release point stored just above.
  Ball_ExtendTargetToEdge(m);
  Ball_Trajectory(m, kFlightThrow, 0);
  ClearWallMarks(m);
  m.playStatus = kBallLive;
  m.field.play.bounceCount = 0;
  flight.targetX = ball.targetX;
  flight.targetY = ball.targetY;
  m.field.paths.count = 0;

  // Unlike Ball_SimulateThrow this has no arrival test: the ball flies past the target until its
  // speed is gone or the steps run out.
  for (int n = 0; n < kAdvanceRunSteps; ++n) {
    const std::uint8_t r = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightThrow);
    if (r == kFlightInAir && m.playStatus != kBallRolling) continue;
    Ball_AdvanceContact(m, r);
    if (flight.speed < 1) break;
    Ball_RestartFromPosition(m, 0);
  }
  fs.throwPointCount = m.field.paths.count;
}

void Ball_RestartFromPosition(MatchContext& m, int mode) {
  MatchActor& ball = m.actors[kActorBall];
  BallFlight& f = m.field.flight;
  if (m.field.fielding.fenceMark == 1) {
    // Off the wall the ball rolls on along its reflected direction to the
    // picture's edge.
    const auto restartFromHere = [&] {
      ball.startX = f.targetCopyX = f.targetX = ball.x;
      ball.startY = f.targetCopyY = f.targetY = ball.y;
      Ball_Trajectory(m, kFlightRollFar, 0);
    };
    restartFromHere();
    // If the rolling path ends on the pixel where it starts, there is nowhere to roll: the speed
    // goes to 0 and the path is laid out again with it.
    if (Trunc32(f.targetX) == Trunc32(ball.x) && Trunc32(f.targetY) == Trunc32(ball.y)) {
      f.speed = 0;
      restartFromHere();
    }
    ball.startX = f.targetCopyX = ball.x;
    ball.startY = f.targetCopyY = ball.y;
    Ball_ExtendTargetToEdge(m);
  } else if (m.field.play.thrownBall == 1) {
    // Only the start moves for a thrown ball; targetCopyX and targetCopyY keep the old origin of
    // its line.
    ball.startX = ball.x;
    ball.startY = ball.y;
  } else {
    ball.startX = f.targetCopyX = ball.x;
    ball.startY = f.targetCopyY = ball.y;
  }
  Ball_Trajectory(m, kFlightThrow, mode);
}

void Ball_ExtendTargetToEdge(MatchContext& m) {
  BallFlight& f = m.field.flight;
  double x = f.targetCopyX, y = f.targetCopyY;
  // Used when target and origin coincide: a zero step would leave the walk on the spot. Otherwise
  // the step has length 1, for example (0.6, 0.8) for an offset of (30, 40).
  double ux = 0.01, uy = 0.01;
  const double dx = f.targetX - x, dy = f.targetY - y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len > 0) {
    ux = dx / len;
    uy = dy / len;
  }
  // At most a few hundred thousand steps of 0.01 cross the picture; the
  // bound only guards against a position that is not a number.
  Field_WalkToEdge(x, y, ux, uy, 1000000);
  f.targetX = Trunc32(x);
  f.targetY = Trunc32(y);
}
