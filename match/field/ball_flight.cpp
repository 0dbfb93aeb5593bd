// Ball flight: a parabola over the flat field. The horizontal motion runs
// along a straight move from the start point toward the flight target; the
// height follows from the flight time with gravity 7.8. The trajectory set-up
// also flies the ball once in advance to find where it comes down.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/trig.h"

using field::Trunc16;
using field::Trunc32;
using field::Trunc8;
using field::Wrap360;

namespace {

constexpr double kCatchHeight = 15;
constexpr double kLogHeight = 42;
constexpr double kReachHeight = 24;

double TimeStep(const MatchContext& m) { return m.field.play.thrownBall == 1 ? 0.07 : 0.1; }

// Horizontal and vertical launch speeds from the flight's angle and speed.
void LaunchSpeeds(MatchContext& m) {
  BallFlight& f = m.field.flight;
  f.horizontalSpeed = f.speed * Trig_FlightCos(f.launchAngle);
  f.verticalSpeed = f.speed * Trig_FlightSin(f.launchAngle);
}

double HeightAt(const BallFlight& f, double t) {
  return f.verticalSpeed * t - kGravity * t * t / 2 + f.startHeight;
}

void AppendPathEntry(MatchContext& m, int mode, double ballX, double ballY, double z, std::int32_t subSteps) {
  BallPathTables& p = m.field.paths;
  // The tables hold 2000 entries each and share one count, so the live log
  // of a batted ball goes on from where its pre-computed path ended: a long
  // hit whose path took more than about a thousand entries fills the log
  // before the ball comes to rest. Later unit steps are not recorded;
  // nothing reads the log, and the path table a throw writes starts again
  // from 0.
  if (p.count < 0 || p.count >= kBallPathEntries) return;
  const BallFlight& f = m.field.flight;
  BallPathEntry& e = mode == kFlightLive ? p.log[p.count] : p.path[p.count];
  e.x = Trunc16(ballX);
  e.y = Trunc16(ballY);
  e.height = Trunc16(z);
  e.flightAngle = f.flightAngle;
  e.speed = f.speed;
  e.time = mode == kFlightLive ? f.flightSteps : f.flightSteps / 2;
  e.bounceCount = m.field.play.bounceCount;
  e.subSteps = static_cast<std::int16_t>(subSteps);
  p.count = static_cast<std::int16_t>(p.count + 1);
  if (p.used < p.count) p.used = p.count;
}

}  // namespace

void Field_ClearPathTables(MatchContext& m) {
  // Only the entries written since the last emptying are emptied again: the
  // rest still hold the empty entry (a play writes some hundred of the 2000).
  BallPathTables& p = m.field.paths;
  const int used = p.used < 0 ? 0 : (p.used > kBallPathEntries ? kBallPathEntries : p.used);
  std::fill_n(p.path.begin(), used, BallPathEntry{});
  std::fill_n(p.log.begin(), used, BallPathEntry{});
  p.count = 0;
  p.used = 0;
}

namespace {

// tan k for k = 0..89 and 360 in place of tan 90, read without a call.
struct TanTable {
  double v[91];
  TanTable() {
    for (int k = 0; k < 90; ++k) v[k] = Trig_TanDegree(k);
    v[90] = 360.0;
  }
};
const TanTable kTan;

}  // namespace

void Ball_UpdateFlightAngle(MatchContext& m, double height, double distance) {
  BallFlight& f = m.field.flight;
  const double dh = std::fabs(height - f.previousHeight);
  f.descendingMark = height < f.previousHeight ? 1 : 0;
  const double dx = std::fabs(distance - f.previousDistance);
  const double slope = dx == 0 ? 999999.0 : dh / dx;
  // The whole degree k with tan k < slope < tan (k + 1) (360 above 89):
  // the tangents rise with k, so the last k with tan k < slope is the only
  // candidate. The path's angle changes little from one time step to the
  // next, so the search walks from the angle found last.
  std::int16_t angle = f.launchAngle;
  if (kTan.v[0] < slope) {
    int k = f.flightAngle;
    if (k < 0) k = 0;
    if (k > 89) k = 89;
    if (kTan.v[k] < slope) {
      // One degree up is the common step; a longer way is searched.
      if (k < 89 && kTan.v[k + 1] < slope) {
        ++k;
        if (k < 89 && kTan.v[k + 1] < slope)
          k = static_cast<int>(std::lower_bound(kTan.v + k + 2, kTan.v + 90, slope) - kTan.v) - 1;
      }
    } else {
      do --k;
      while (!(kTan.v[k] < slope));
    }
    if (slope < kTan.v[k + 1]) angle = static_cast<std::int16_t>(k);
  }
  f.flightAngle = angle;
  f.previousHeight = height;
  f.previousDistance = distance;
}

namespace {

// The cell holding (x, y) when the point lies away from the map's border and
// the wall codes are ones the word test below reads (4..last below 128);
// -1 otherwise.
inline int InnerCell(const GroundMap& g, double x, double y) {
  const int last = g.lastWallCode;
  if (x >= 4.0 && x < 4.0 * (kGroundColumns - 1) && y >= 4.0 && y < 4.0 * (kGroundRows - 1) &&
      last >= kGroundFirstWall && last < 128)
    return static_cast<int>(y) / 4 * kGroundColumns + static_cast<int>(x) / 4;
  return -1;
}

// The nine cells around inner cell `cell`: 0 when one may hold a wall, 1
// when none does, 2 when none does and the down-right cell is empty (0).
inline int NineCellsAround(const GroundMap& g, int cell) {
  // The nine cells are read at once, a row of three to a word. With bit 7
  // set in every byte (b | 128 >= last + 1, so no borrow crosses a byte), a
  // byte b below 128 is a wall code 4..last when (b | 128) - 4 keeps bit 7
  // and (b | 128) - last - 1 loses it; a byte of 128 or more may pass for
  // one, which only sends the point to the scan. Most points have no wall
  // among the nine, and then the down-right cell is the code the scan would
  // end on.
  const std::uint8_t* p = &g.bytes[static_cast<std::size_t>(cell - kGroundColumns - 1)];
  // The word's fourth byte (the next cell, or the first byte after the
  // grid on its last row) is masked off.
  static_assert(kGroundFileBytes >= kGroundCells + 1);
  constexpr bool kLittle = std::endian::native == std::endian::little;
  constexpr std::uint32_t kHigh = kLittle ? 0x00808080u : 0x80808000u;
  constexpr std::uint32_t kOnes = kLittle ? 0x00010101u : 0x01010100u;
  const std::uint32_t aboveFirst = kOnes * kGroundFirstWall;
  const std::uint32_t aboveLast = kOnes * static_cast<std::uint32_t>(g.lastWallCode + 1);
  const auto walls = [&](const std::uint8_t* row) {
    std::uint32_t r;
    std::memcpy(&r, row, sizeof r);
    const std::uint32_t h = r | kHigh;
    return (h - aboveFirst) & ~(h - aboveLast) & kHigh;
  };
  if ((walls(p) | walls(p + kGroundColumns) | walls(p + 2 * kGroundColumns)) != 0) return 0;
  return p[2 * kGroundColumns + 2] == 0 ? 2 : 1;
}

// The last cell a flight found clear of walls all around, kept as the
// square of the field it covers: a point inside it lies in that inner cell
// (InnerCell gives cell y / 4 x columns + x / 4 for 4 <= x < 4 x (columns -
// 1), 4 <= y < 4 x (rows - 1), so inside the picture), which four
// comparisons tell without the cell's index. Empty until a cell is found;
// NaN lies in no square.
struct ClearSquare {
  static_assert(4 * (kGroundColumns - 1) <= kFieldWidth && 4 * (kGroundRows - 1) <= 1776,
                "an inner cell lies inside the picture");
  double x0 = 1, x1 = 0, y0 = 1, y1 = 0;
  int kind = 0;  // what NineCellsAround gave: 1 or 2

  bool Holds(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }

  // Every point of the square lies 20 or more from (px, py) along x or
  // along y, with room for the roundings of the differences (25 on the
  // square's near edge); false for NaN.
  bool FarFrom(double px, double py) const {
    return x0 - px >= 25 || px - x1 >= 25 || y0 - py >= 25 || py - y1 >= 25;
  }

  // The nine cells' test for the inner cell holding (x, y): 0 (a wall may
  // be near, or the point is no inner cell's), 1 or 2; a clear cell is
  // remembered.
  int Find(const GroundMap& g, double x, double y) {
    const int cell = InnerCell(g, x, y);
    if (cell < 0) return 0;
    const int k = NineCellsAround(g, cell);
    if (k != 0) {
      const int cx = cell % kGroundColumns, cy = cell / kGroundColumns;
      x0 = 4.0 * cx;
      x1 = x0 + 4;
      y0 = 4.0 * cy;
      y1 = y0 + 4;
      kind = k;
    }
    return k;
  }
};

// The height's whole part as std::trunc gives it (h >= 0 or NaN), by the
// processor's conversion where it is exact: from 1 on the sign is +, and
// below 2^52 every whole number fits.
inline double WholeHeight(double h) {
  if (h >= 1 && h < 0x1p52) return static_cast<double>(static_cast<std::int64_t>(h));
  return std::trunc(h);
}

// The wall test where the nine cells hold no wall: true when it is done.
inline bool NoWallNear(MatchContext& m, double x, double y) {
  const GroundMap& g = m.field.ground;
  const int cell = InnerCell(g, x, y);
  if (cell < 0) return false;
  const int clear = NineCellsAround(g, cell);
  if (clear == 0) return false;
  if (clear == 2) {
    m.field.flight.wallContactMark = 0;
    m.field.flight.contactWallCode = 0;
  }
  return true;
}

}  // namespace

void Ball_MoveTargetByRange(MatchContext& m, int mode) {
  BallFlight& f = m.field.flight;
  f.time = 0;
  LaunchSpeeds(m);
  const double vh = f.horizontalSpeed;
  const double vz = f.verticalSpeed;
  const double h0 = f.startHeight;

  // Time to come down to the landing height, rounded up to a tenth. A ball
  // that never reaches the landing height (it starts below it and does not
  // rise high enough, or falls away from it) has time 0.
  const double landing = (mode == kFlightToCatchHeight || mode == kFlightThrowAim) ? kCatchHeight : 0.0;
  const double disc = vz * vz - 2 * kGravity * (landing - h0);
  double T = 0;
  if (disc >= 0) {
    T = (vz + std::sqrt(disc)) / kGravity;
    T = std::ceil(10 * T) / 10;
    if (!(T > 0)) T = 0;
  }
  double R = vh * T;

  if (mode != kFlightThrowAim && mode != kFlightThrow) {
    // A direction of a full turn is straight up, as 0 is.
    const int dir = Wrap360(f.direction);
    if (mode == kFlightRollFar) R = R * 100;
    const double s = std::trunc(Trig_DirSin(dir % 90) * R);
    const double c = std::trunc(Trig_DirCos(dir % 90) * R);
    double dx, dy;
    if (dir < 90) {
      dx = s;
      dy = -c;
    } else if (dir < 180) {
      dx = c;
      dy = s;
    } else if (dir < 270) {
      dx = -s;
      dy = c;
    } else {
      dx = -c;
      dy = -s;
    }
    f.targetX += dx;
    f.targetY += dy;
    f.targetCopyX += dx;
    f.targetCopyY += dy;
  }
}

void Ball_Trajectory(MatchContext& m, int mode, int flag) {
  BallFlight& f = m.field.flight;
  FieldPlayState& play = m.field.play;
  MatchActor& ball = m.actors[kActorBall];

  Ball_MoveTargetByRange(m, mode);
  const double vh = f.horizontalSpeed;
  const double vz = f.verticalSpeed;
  const double h0 = f.startHeight;

  Actor_SetMove(ball, ball.startX, ball.startY, f.targetX, f.targetY);

  // Fly the whole flight once to find where the ball comes down.
  f.distanceAccumulator = 0;
  double t = 0;
  double h = h0;
  std::int32_t k = 0;
  const double dt = TimeStep(m);
  bool stopped = false;
  // Only the last time step's flight angle outlives the pre-computation
  // (the samples are reset below), and nothing in the loop reads it: the
  // samples are kept and the angle is taken once, after the loop, from the
  // last two of them with the launch angle of that step.
  bool sampled = false;
  double sampleH = f.previousHeight, sampleX = f.previousDistance;
  double beforeH = sampleH, beforeX = sampleX;
  std::int16_t sampleLaunch = f.launchAngle;
  // The ball's stepping state is kept in locals through the flight and
  // stored once after it (the wall test reads neither).
  const double ratio = ball.stepRatio;
  const double ux = ball.unitX, uy = ball.unitY;
  double acc = ball.subStepAccumulator;
  double ex = ball.exactX, ey = ball.exactY;
  std::int16_t steps = ball.stepCount;
  double distance = f.distanceAccumulator;
  const GroundMap& g = m.field.ground;
  ClearSquare clear;
  while (!stopped) {
    const double x = vh * t;
    h = vz * t - kGravity * t * t / 2 + h0;
    if ((mode == kFlightToCatchHeight || mode == kFlightThrowAim) && h <= kCatchHeight) break;
    if (h < 0) {
      h = 0;
      break;
    }
    t += dt;
    sampled = true;
    beforeH = sampleH;
    beforeX = sampleX;
    sampleH = h;
    sampleX = x;
    sampleLaunch = f.launchAngle;
    distance = vh * dt + distance;
    const int n = Trunc8(distance);
    if (n != 0) distance -= n;
    for (int j = 0; j < n; ++j) {
      acc += 1;
      if (ratio <= acc) {
        acc -= ratio;
        ex += ux;
        ey += uy;
        steps = static_cast<std::int16_t>(steps + 1);
        // Ball_CheckWall, with the last cell found clear remembered: the
        // ground does not change within a flight.
        if (mode == kFlightThrowAim) {
          const int kind = clear.Holds(ex, ey) ? clear.kind : clear.Find(g, ex, ey);
          if (kind == 2) {
            f.wallContactMark = 0;
            f.contactWallCode = 0;
          } else if (kind == 0 && field::CheckWallByScan(m, h, ex, ey) == 255) {
            stopped = true;
            break;
          }
        }
      }
    }
    k += 1;
  }
  ball.subStepAccumulator = acc;
  ball.exactX = ex;
  ball.exactY = ey;
  ball.stepCount = steps;
  f.distanceAccumulator = distance;
  if (sampled) {
    const std::int16_t launch = f.launchAngle;
    f.launchAngle = sampleLaunch;
    f.previousHeight = beforeH;
    f.previousDistance = beforeX;
    Ball_UpdateFlightAngle(m, sampleH, sampleX);
    f.launchAngle = launch;
  }

  f.finalHeight = Trunc16(h);
  if (play.bounceCount == 0) f.followMargin = 120;
  ball.framesToTarget = (k + 2) / 3;
  play.landingPoint = {Trunc16(ball.exactX), Trunc16(ball.exactY)};

  // Back to the start for the real flight.
  ball.exactX = ball.startX;
  ball.exactY = ball.startY;
  ball.subStepAccumulator = 1.0;
  if (m.playStatus != kBallRolling) {
    ball.stepCount = 0;
    ball.moveSpare = 0;
  }
  f.time = 0;
  f.previousHeight = h0;
  f.previousDistance = 0;
  f.distanceAccumulator = 0;
  f.wallGrace = (flag == 1 || play.runnerPlay == 1) ? 0 : 255;
}

namespace {

// The flight's two time steps; the three modes the play flies are
// instances of their own (kMode), with the tests of the mode taken out of
// the unit steps; any other mode is the runtime one (kMode -1).
template <int kMode>
std::uint8_t StepFlightIn(MatchContext& m, double& x, double& y, double& z, int runtimeMode) {
  const int mode = kMode >= 0 ? kMode : runtimeMode;
  BallFlight& f = m.field.flight;
  FieldPlayState& play = m.field.play;
  MatchActor& ball = m.actors[kActorBall];

  LaunchSpeeds(m);
  const double vh = f.horizontalSpeed;
  f.gTimesT = kGravity * f.time;
  const double dt = TimeStep(m);

  bool moved = false;  // a unit step was taken in this call
  double beforeX = x, beforeY = y;
  // The last cell found clear of walls all around, as the square it covers
  // (empty until one is found), and what the nine cells' test gave for it.
  ClearSquare clear;
  // Set after a unit step that ended inside the last square found clear
  // with nothing left to do there but the path entries: the wall grace
  // spent, the clear marks cleared, and the pass point too far for the pass
  // test to do anything (or a throw, which has none). The unit steps that
  // follow inside the square take the short way.
  bool quiet = false;

  for (int i = 0; i < 2; ++i) {
    double h = HeightAt(f, f.time);
    if (h < 0) {
      h = 0;
      if (Ball_CheckWall(m, 0, ball.x, ball.y) == 255 && f.wallGrace == 0) {
        if (moved) {
          x = beforeX;
          y = beforeY;
          ball.exactX = beforeX;
          ball.exactY = beforeY;
        }
        return kFlightWall;
      }
      f.wallGrace = 0;
      return kFlightDown;
    }
    z = WholeHeight(h);
    f.time += dt;
    f.flightSteps += 1;
    Ball_UpdateFlightAngle(m, h, vh * (f.time - dt));

    f.distanceAccumulator = vh * dt + f.distanceAccumulator;
    const std::int32_t n = Trunc32(f.distanceAccumulator);
    if (n != 0) f.distanceAccumulator -= n;

    // The ball's stepping state lives in locals for the unit steps of this
    // time step; it is stored back before anything else can look at the
    // ball and when the time step ends.
    double acc = ball.subStepAccumulator;
    double ex = ball.exactX, ey = ball.exactY;
    std::int16_t steps = ball.stepCount;
    double ratio = ball.stepRatio, ux = ball.unitX, uy = ball.unitY;
    const auto store = [&] {
      ball.subStepAccumulator = acc;
      ball.exactX = ex;
      ball.exactY = ey;
      ball.stepCount = steps;
    };
    for (std::int32_t j = 0; j < n; ++j) {
      // The ball reaches the fielder who goes for it: his handler takes it.
      if (mode == kFlightLive && play.ballChaser >= 1 && play.ballChaser <= 9) {
        const MatchActor& c = m.actors[play.ballChaser];
        if (std::fabs(ex - c.x) < 10 && std::fabs(ey - c.y) < 10 && c.retarget != 10 && c.timer == 0) {
          if (z < kReachHeight && c.state != 5 && c.state != 8 && c.state != 9 && c.state != 10) {
            store();
            return kFlightInAir;
          }
          if (z >= kReachHeight && z < kLogHeight && c.fenceCatch == 1 && c.spriteFrame >= 5 && c.spriteFrame <= 9) {
            store();
            return kFlightInAir;
          }
        }
      }
      if (mode == kFlightThrow && static_cast<double>(steps) >= ball.stepsTotal) {
        store();
        return kFlightDown;
      }

      acc += 1;
      if (!(ratio <= acc)) continue;
      acc -= ratio;
      ex += ux;
      ey += uy;

      // Inside the last cell found clear the point lies inside the picture
      // and the wall test gives what it gave there: only the path entry,
      // the clear marks and the pass point are left to do.
      const bool inClear = clear.Holds(ex, ey);
      if (inClear && quiet) {
        steps = static_cast<std::int16_t>(steps + 1);
        beforeX = x;
        beforeY = y;
        x = ex;
        y = ey;
        if (z < kLogHeight) AppendPathEntry(m, mode, ex, ey, z, n);
        continue;
      }

      // Leaving the picture.
      if (!inClear && (ex < 0 || ex >= kFieldWidth || ey < 0 || ey >= 1776)) {
        if (ex < 0) ex = 0;
        if (ey < 0) ey = 0;
        if (ex >= kFieldWidth) ex = kFieldWidth - 1;
        if (ey >= 1776) ey = 1775;
        store();
        if (mode == kFlightPrecompute) {
          if (play.bounceCount == 0) {
            play.foulFlag = 1;
            play.ballExitPoint = {Trunc16(ex), Trunc16(ey)};
          }
        } else if (mode != kFlightThrow) {
          if (Field_ZoneAt(m, Trunc32(ex), Trunc32(ey)) == 2)
            Ball_OverFence(m, 1);
          else
            Ball_LeaveField(m);
        }
        return kFlightDown;
      }

      steps = static_cast<std::int16_t>(steps + 1);
      beforeX = x;
      beforeY = y;
      moved = true;
      x = ex;
      y = ey;

      if (z < kLogHeight) AppendPathEntry(m, mode, ex, ey, z, n);

      // A cell found clear of walls all around stays clear while the ball
      // steps on inside it (about three steps of four): the ground does not
      // change within a flight.
      bool wall;
      const int kind = inClear ? clear.kind : clear.Find(m.field.ground, ex, ey);
      if (kind != 0) {
        if (kind == 2) {
          f.wallContactMark = 0;
          f.contactWallCode = 0;
        }
        wall = false;
      } else {
        wall = field::CheckWallByScan(m, h, ex, ey) == 255;
      }
      if (wall && f.wallGrace == 0) {
        x = beforeX;
        y = beforeY;
        ex = beforeX;
        ey = beforeY;
        store();
        return kFlightWall;
      }
      f.wallGrace = 0;

      // A thrown ball passes its point.
      if (mode != kFlightThrow) {
        const double px = std::fabs(ex - f.passX);
        const double py = std::fabs(ey - f.passY);
        if (px < 5 && py < 5) {
          play.passMark = 1;
        } else if ((px >= 20 || py >= 20) && play.passMark == 1) {
          store();
          field::Services(m).RechooseChaserAfterPass(m);
          if (play.ballChaser >= 1 && play.ballChaser <= 9) {
            MatchActor& c = m.actors[play.ballChaser];
            c.coverRole = 0;
            c.backupFlagA = 0;
            c.backupFlagB = 0;
            c.state = 0;
            Actor_SetAction(m, play.ballChaser, kActionRun);
          }
          play.passMark = 2;
          play.rechoiceMark = 1;
          // The new chaser's set-up may have moved the ball.
          acc = ball.subStepAccumulator;
          ex = ball.exactX;
          ey = ball.exactY;
          steps = ball.stepCount;
          ratio = ball.stepRatio;
          ux = ball.unitX;
          uy = ball.unitY;
          quiet = false;
          continue;
        }
      }
      quiet = kind != 0 && (mode == kFlightThrow || (play.passMark != 1 && clear.FarFrom(f.passX, f.passY)));
    }
    store();
  }
  return kFlightInAir;
}

}  // namespace

std::uint8_t Ball_StepFlight(MatchContext& m, double& x, double& y, double& z, int mode) {
  switch (mode) {
    case kFlightLive:
      return StepFlightIn<kFlightLive>(m, x, y, z, mode);
    case kFlightPrecompute:
      return StepFlightIn<kFlightPrecompute>(m, x, y, z, mode);
    case kFlightThrow:
      return StepFlightIn<kFlightThrow>(m, x, y, z, mode);
    default:
      return StepFlightIn<-1>(m, x, y, z, mode);
  }
}

std::uint8_t Ball_CheckWall(MatchContext& m, double height, double x, double y) {
  if (NoWallNear(m, x, y)) return 0;
  return field::CheckWallByScan(m, height, x, y);
}

namespace field {

[[gnu::noinline]] std::uint8_t CheckWallByScan(MatchContext& m, double height, double x, double y) {
  BallFlight& f = m.field.flight;
  const GroundMap& g = m.field.ground;
  const std::int32_t ix = Trunc32(x), iy = Trunc32(y);
  // Negative coordinates are outside the map (dividing first would put -3
  // into cell 0).
  if (ix < 0 || iy < 0) return 0;
  const int cx = ix / 4, cy = iy / 4;
  if (cx >= kGroundColumns || cy >= kGroundRows) return 0;

  int code = 0;
  bool found = false;
  for (int dy = -1; dy <= 1 && !found; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = cx + dx, ny = cy + dy;
      if (nx < 0 || ny < 0 || nx >= kGroundColumns || ny >= kGroundRows) continue;
      code = g.bytes[ny * kGroundColumns + nx];
      if (code >= kGroundFirstWall && code <= g.lastWallCode) {
        found = true;
        break;
      }
    }
  }

  if (found && g.walls[code - kGroundFirstWall].height > height) {
    f.lastWallCode = static_cast<std::uint8_t>(code);
    const int w = g.walls[code - kGroundFirstWall].angle;
    const int a1 = Wrap360(w + 90);
    const int a2 = Wrap360(w + 270);
    const int dir = f.direction;
    // Moving away from the wall. Direction 0 lies outside a wall's 180
    // degrees when they wrap past 0, so the low side is tested as dir < a2.
    const bool away = (a2 > a1 && a1 < dir && dir < a2) || (a2 < a1 && (dir > a1 || dir < a2));
    if (away) {
      f.wallContactMark = 0;
      f.contactWallCode = 0;
      return 0;
    }
    if (f.wallContactMark == 1 && f.contactWallCode == code) return 0;
    f.wallContactMark = 1;
    f.contactWallCode = static_cast<std::uint8_t>(code);
    f.direction = static_cast<std::int16_t>(Wrap360(2 * w + 180 - dir));
    f.launchAngle = 1;
    f.startHeight = std::trunc(height);
    return 255;
  }
  if (code == 0) {
    f.wallContactMark = 0;
    f.contactWallCode = 0;
  }
  return 0;
}

}  // namespace field

void Field_ScrollToBall(MatchContext& m) {
  FieldPoint16& s = m.field.scroll;
  const MatchActor& ball = m.actors[kActorBall];
  const int margin = m.field.flight.followMargin;
  int sx = s.x, sy = s.y;
  auto clamp = [&] {
    if (sy > kFieldHeight - 480) sy = kFieldHeight - 480;
    if (sy < 0) sy = 0;
    if (sx > kFieldWidth - 640) sx = kFieldWidth - 640;
    if (sx < 0) sx = 0;
  };
  switch (m.field.play.viewFollowMode) {
    case 0:
      if (!(sx + 60 < ball.targetX && ball.targetX < sx + 580)) {
        if (sx + margin > ball.x) sx = Trunc32(ball.x) - margin;
        if (sx + 640 - margin < ball.x) sx = Trunc32(ball.x) + margin - 640;
      }
      // The view follows the ball up the picture, never down.
      if (!(sy + 60 < ball.targetY && ball.targetY < sy + 420)) {
        if (sy + margin > ball.y) sy = Trunc32(ball.y) - margin;
      }
      clamp();
      break;
    case 3:
      sx = Trunc32(ball.x) - 320;
      sy = Trunc32(ball.y) - 240;
      clamp();
      break;
    case 90:
      sx = 751;
      sy = 1267;
      break;
    case 91:
      sx = 266;
      sy = 1267;
      break;
    case 92:
      sx = 508;
      sy = 1052;
      break;
    default:
      return;
  }
  s.x = static_cast<std::int16_t>(sx);
  s.y = static_cast<std::int16_t>(sy);
}
