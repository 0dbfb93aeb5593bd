// The ball flight's short cuts against the plain computations they replace:
// the flight angle found by a walk from the last angle against the scan of
// every whole degree; the pre-computation of a trajectory, which takes the
// angle only from its last time step, against calling the angle update on
// every step; the wall test reading the nine cells three to a word against
// the scan cell by cell; the flights that remember the last cell found clear
// of walls against the wall test on every unit step.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/trig.h"
#include "tests/match/field_fixture.h"
#include "tools/forge/ground_map.h"

namespace {

using fieldtest::FieldTest;

// The angle update as stated: the launch angle unless a whole degree k has
// tan k < slope < tan (k + 1), with 360 in place of tan 90.
void PlainFlightAngle(BallFlight& f, double height, double distance) {
  const double dh = std::fabs(height - f.previousHeight);
  f.descendingMark = height < f.previousHeight ? 1 : 0;
  const double dx = std::fabs(distance - f.previousDistance);
  const double slope = dx == 0 ? 999999.0 : dh / dx;
  f.flightAngle = f.launchAngle;
  for (int k = 0; k < 90; ++k) {
    const double next = k + 1 == 90 ? 360.0 : Trig_TanDegree(k + 1);
    if (Trig_TanDegree(k) < slope && slope < next) {
      f.flightAngle = static_cast<std::int16_t>(k);
      break;
    }
  }
  f.previousHeight = height;
  f.previousDistance = distance;
}

// The field's truncation: toward zero, and INT32_MIN for every value that
// does not fit in 32 bits and for NaN, as the processor's conversion gives.
TEST(FieldTruncation, TowardZeroAndInt32MinWhenTheValueDoesNotFit) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    std::int32_t whole;
  } cases[] = {
      {0.0, 0},
      {-0.9, 0},
      {1.9, 1},
      {-1.9, -1},
      {1659.999, 1659},
      {2147483647.9, 2147483647},
      {-2147483648.9, INT32_MIN},
      {2147483648.0, INT32_MIN},
      {-2147483649.0, INT32_MIN},
      {1e300, INT32_MIN},
      {kInf, INT32_MIN},
      {-kInf, INT32_MIN},
      {std::numeric_limits<double>::quiet_NaN(), INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(field::Trunc32(c.v), c.whole) << c.v;
  EXPECT_EQ(field::Trunc16(70000.5), 4464);  // wraps
  EXPECT_EQ(field::Trunc8(300.7), 44);
}

TEST_F(FieldTest, FlightAngleWalkFindsTheDegreeTheScanFinds) {
  std::mt19937_64 gen(2024);
  std::uniform_real_distribution<double> height(0, 400), dist(0, 3000), unit(0, 1);
  std::uniform_int_distribution<int> launch(-10, 100), hint(-20, 400), degree(0, 89);
  BallFlight& f = m.field.flight;
  for (int i = 0; i < 200000; ++i) {
    f.previousHeight = height(gen);
    f.previousDistance = dist(gen);
    f.launchAngle = static_cast<std::int16_t>(launch(gen));
    f.flightAngle = static_cast<std::int16_t>(hint(gen));
    double h = height(gen), x = dist(gen);
    switch (i % 6) {
      case 0:  // a slope of exactly tan k: between no two degrees
        x = f.previousDistance + 1;
        h = f.previousHeight + Trig_TanDegree(degree(gen));
        break;
      case 1:  // no horizontal progress
        x = f.previousDistance;
        break;
      case 2:  // level
        h = f.previousHeight;
        break;
      case 3:  // the shallow slopes of a flight step
        x = f.previousDistance + 1 + 20 * unit(gen);
        h = f.previousHeight + (unit(gen) - 0.5) * 30;
        break;
      default:
        break;
    }
    BallFlight plain = f;
    PlainFlightAngle(plain, h, x);
    Ball_UpdateFlightAngle(m, h, x);
    ASSERT_EQ(f.flightAngle, plain.flightAngle) << i;
    ASSERT_EQ(f.descendingMark, plain.descendingMark) << i;
    ASSERT_EQ(f.previousHeight, plain.previousHeight);
    ASSERT_EQ(f.previousDistance, plain.previousDistance);
  }
}

TEST_F(FieldTest, TrajectoryLeavesTheAngleOfItsLastTimeStep) {
  const std::vector<std::uint8_t> map = forge::GroundMap_Render(GroundMapKind::National);
  Field_SetGroundMapBytes(m, map.data(), map.size());
  Field_SetStadium(m, GroundMapKind::National);
  std::mt19937_64 gen(99);
  std::uniform_int_distribution<int> angle(0, 90), dir(0, 359), hint(-5, 120), px(0, 1659), py(0, 1775);
  std::uniform_real_distribution<double> prev(0, 300);
  const int modes[] = {kFlightPrecompute, kFlightToCatchHeight, kFlightRollFar, kFlightThrowAim, kFlightThrow};
  const int speeds[] = {0, 5, 30, 60, 100, 140};
  const double heights[] = {0, 14, 24, 40};
  // Wall cells, to aim throws at.
  std::vector<std::pair<int, int>> wallCells;
  for (int cy = 0; cy < kGroundRows; ++cy)
    for (int cx = 0; cx < kGroundColumns; ++cx) {
      const int c = m.field.ground.bytes[cy * kGroundColumns + cx];
      if (c >= kGroundFirstWall && c <= m.field.ground.lastWallCode) wallCells.emplace_back(cx, cy);
    }
  ASSERT_FALSE(wallCells.empty());
  std::uniform_int_distribution<std::size_t> wallPick(0, wallCells.size() - 1);
  auto plainCtx = std::make_unique<MatchContext>();
  MatchContext& r = *plainCtx;
  int walls = 0;
  for (int i = 0; i < 6000; ++i) {
    const int mode = modes[i % 5];
    MatchActor& ball = m.actors[kActorBall];
    BallFlight& f = m.field.flight;
    m.field.play.thrownBall = static_cast<std::uint8_t>((i / 5) % 2);
    f.launchAngle = static_cast<std::int16_t>(angle(gen));
    f.speed = static_cast<std::int16_t>(speeds[(i / 10) % 6]);
    f.direction = static_cast<std::int16_t>(dir(gen));
    f.startHeight = heights[(i / 60) % 4];
    f.flightAngle = static_cast<std::int16_t>(hint(gen));
    f.previousHeight = prev(gen);
    f.previousDistance = prev(gen);
    // Every third flight starts marked as touching a wall, which the first
    // cell clear all around clears.
    f.wallContactMark = static_cast<std::uint8_t>(i % 3 == 1 ? 1 : 0);
    f.contactWallCode = static_cast<std::uint8_t>(i % 3 == 1 ? m.field.ground.lastWallCode : 0);
    ball.startX = ball.x = px(gen);
    ball.startY = ball.y = py(gen);
    f.targetX = f.targetCopyX = ball.startX;
    f.targetY = f.targetCopyY = ball.startY;
    if (mode == kFlightThrow) {
      f.targetX = px(gen);
      f.targetY = py(gen);
    }
    if (mode == kFlightThrowAim) {
      // From 40 units before a wall to 200 beyond it; every other one from
      // right before the wall with a level first sample, so that the wall
      // stops the first time step with the launch angle as its angle.
      const bool atWall = i % 10 == 3;
      const double before = atWall ? 3 : 40;
      if (atWall) f.previousHeight = f.startHeight;
      const auto [cx, cy] = wallCells[wallPick(gen)];
      const double wx = 4 * cx + 2, wy = 4 * cy + 2;
      const double ux = (wx - kHomeX) / std::hypot(wx - kHomeX, wy - kHomeY);
      const double uy = (wy - kHomeY) / std::hypot(wx - kHomeX, wy - kHomeY);
      ball.startX = ball.x = std::trunc(wx - before * ux);
      ball.startY = ball.y = std::trunc(wy - before * uy);
      f.targetX = f.targetCopyX = std::trunc(wx + 200 * ux);
      f.targetY = f.targetCopyY = std::trunc(wy + 200 * uy);
      f.direction = static_cast<std::int16_t>(Field_VectorAngle(kHomeX, kHomeY, static_cast<int>(wx), static_cast<int>(wy)));
    }
    r = m;

    // The pre-computation's loop with the angle updated on every step.
    {
      BallFlight& g = r.field.flight;
      MatchActor& b = r.actors[kActorBall];
      const double vh = g.speed * Trig_FlightCos(g.launchAngle);
      const double vz = g.speed * Trig_FlightSin(g.launchAngle);
      const double h0 = g.startHeight;
      if (mode == kFlightThrowAim) Actor_SetMove(b, b.startX, b.startY, g.targetX, g.targetY);
      const double dt = r.field.play.thrownBall == 1 ? 0.07 : 0.1;
      double t = 0, acc = 0;
      bool stopped = false;
      while (!stopped) {
        const double x = vh * t;
        const double h = vz * t - kGravity * t * t / 2 + h0;
        if ((mode == kFlightToCatchHeight || mode == kFlightThrowAim) && h <= 15) break;
        if (h < 0) break;
        t += dt;
        Ball_UpdateFlightAngle(r, h, x);
        if (mode != kFlightThrowAim) continue;
        acc = vh * dt + acc;
        const int n = static_cast<std::int8_t>(static_cast<int>(acc));
        if (n != 0) acc -= n;
        for (int j = 0; j < n && !stopped; ++j) {
          b.subStepAccumulator += 1;
          if (b.stepRatio <= b.subStepAccumulator) {
            b.subStepAccumulator -= b.stepRatio;
            b.exactX += b.unitX;
            b.exactY += b.unitY;
            stopped = Ball_CheckWall(r, h, b.exactX, b.exactY) == 255;
          }
        }
      }
      walls += stopped ? 1 : 0;
    }

    Ball_Trajectory(m, mode, 0);
    const BallFlight& g = r.field.flight;
    ASSERT_EQ(f.flightAngle, g.flightAngle) << i;
    ASSERT_EQ(f.descendingMark, g.descendingMark) << i;
    ASSERT_EQ(f.launchAngle, g.launchAngle) << i;
    ASSERT_EQ(f.direction, g.direction) << i;
    // The aimed flight's wall test (the last cell found clear remembered)
    // leaves the marks and the landing point of the wall test on every step.
    ASSERT_EQ(f.wallContactMark, g.wallContactMark) << i;
    ASSERT_EQ(f.contactWallCode, g.contactWallCode) << i;
    ASSERT_EQ(f.lastWallCode, g.lastWallCode) << i;
    ASSERT_EQ(f.startHeight, g.startHeight) << i;
    if (mode == kFlightThrowAim) {
      const MatchActor& b = r.actors[kActorBall];
      ASSERT_EQ(m.field.play.landingPoint.x, field::Trunc16(b.exactX)) << i;
      ASSERT_EQ(m.field.play.landingPoint.y, field::Trunc16(b.exactY)) << i;
    }
  }
  EXPECT_GT(walls, 20);  // the sweep reaches walls in the aimed mode
}

TEST_F(FieldTest, WallTestReadingNineCellsAtOnceMatchesTheScan) {
  std::mt19937_64 gen(4242);
  std::uniform_real_distribution<double> px(-10, 1670), py(-10, 1790), jitter(-9, 9), height(0, 320);
  std::uniform_int_distribution<int> dir(0, 359), mark(0, 1), anyCode(0, 40);
  auto plainCtx = std::make_unique<MatchContext>();
  MatchContext& r = *plainCtx;
  int bounces = 0;
  const GroundMapKind kinds[] = {GroundMapKind::National, GroundMapKind::Prefectural, GroundMapKind::Practice};
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int map = 0; map < 5; ++map) {
    if (map < 3) {
      const std::vector<std::uint8_t> bytes = forge::GroundMap_Render(kinds[map]);
      Field_SetGroundMapBytes(m, bytes.data(), bytes.size());
      Field_SetStadium(m, kinds[map]);
    } else if (map == 3) {
      // Codes of every kind strewn over the map, and no wall codes at all.
      for (auto& b : m.field.ground.bytes) b = static_cast<std::uint8_t>(anyCode(gen));
      m.field.ground.lastWallCode = 3;
    } else {
      // The large park's walls on a map of any bytes at all.
      Field_SetStadium(m, GroundMapKind::National);
      for (auto& b : m.field.ground.bytes) b = static_cast<std::uint8_t>(anyByte(gen) % 8 == 0 ? anyByte(gen) : anyCode(gen));
    }
    r.field.ground = m.field.ground;
    std::vector<std::pair<double, double>> nearWalls;
    for (int cy = 0; cy < kGroundRows; ++cy)
      for (int cx = 0; cx < kGroundColumns; ++cx) {
        const int c = m.field.ground.bytes[cy * kGroundColumns + cx];
        if (c >= kGroundFirstWall && c <= m.field.ground.lastWallCode) nearWalls.emplace_back(4 * cx, 4 * cy);
      }
    std::uniform_int_distribution<std::size_t> pick(0, nearWalls.empty() ? 0 : nearWalls.size() - 1);
    for (int i = 0; i < 40000; ++i) {
      double x = px(gen), y = py(gen);
      if (i % 2 == 0 && !nearWalls.empty()) {
        const auto& w = nearWalls[pick(gen)];
        x = w.first + jitter(gen);
        y = w.second + jitter(gen);
      }
      BallFlight& f = m.field.flight;
      f.direction = static_cast<std::int16_t>(dir(gen));
      f.wallContactMark = static_cast<std::uint8_t>(mark(gen));
      f.contactWallCode = static_cast<std::uint8_t>(i % 3 == 0 ? anyCode(gen) : 0);
      f.launchAngle = 30;
      f.startHeight = 24;
      r.field.flight = f;
      const double h = height(gen);
      const std::uint8_t got = Ball_CheckWall(m, h, x, y);
      const std::uint8_t want = field::CheckWallByScan(r, h, x, y);
      ASSERT_EQ(got, want) << "map " << map << " at (" << x << ", " << y << ")";
      const BallFlight& g = r.field.flight;
      ASSERT_EQ(f.wallContactMark, g.wallContactMark) << map << " " << i;
      ASSERT_EQ(f.contactWallCode, g.contactWallCode) << map << " " << i;
      ASSERT_EQ(f.lastWallCode, g.lastWallCode) << map << " " << i;
      ASSERT_EQ(f.direction, g.direction) << map << " " << i;
      ASSERT_EQ(f.launchAngle, g.launchAngle) << map << " " << i;
      ASSERT_EQ(f.startHeight, g.startHeight) << map << " " << i;
      bounces += got == 255 ? 1 : 0;
    }
  }
  EXPECT_GT(bounces, 1000);
}

// The ball's flight unit step by unit step as it is stated: every unit step
// tests the picture's edge, writes its path entry below height 42 and asks
// the wall test. The chaser and the pass point are left out (the flights
// below have neither).
std::uint8_t PlainStepFlight(MatchContext& m, double& x, double& y, double& z, int mode) {
  BallFlight& f = m.field.flight;
  FieldPlayState& play = m.field.play;
  MatchActor& ball = m.actors[kActorBall];
  BallPathTables& p = m.field.paths;
  f.horizontalSpeed = f.speed * Trig_FlightCos(f.launchAngle);
  f.verticalSpeed = f.speed * Trig_FlightSin(f.launchAngle);
  const double vh = f.horizontalSpeed;
  f.gTimesT = kGravity * f.time;
  const double dt = play.thrownBall == 1 ? 0.07 : 0.1;
  bool moved = false;
  double beforeX = x, beforeY = y;
  for (int i = 0; i < 2; ++i) {
    double h = f.verticalSpeed * f.time - kGravity * f.time * f.time / 2 + f.startHeight;
    if (h < 0) {
      if (Ball_CheckWall(m, 0, ball.x, ball.y) == 255 && f.wallGrace == 0) {
        if (moved) {
          x = ball.exactX = beforeX;
          y = ball.exactY = beforeY;
        }
        return kFlightWall;
      }
      f.wallGrace = 0;
      return kFlightDown;
    }
    z = std::trunc(h);
    f.time += dt;
    f.flightSteps += 1;
    Ball_UpdateFlightAngle(m, h, vh * (f.time - dt));
    f.distanceAccumulator = vh * dt + f.distanceAccumulator;
    const std::int32_t n = field::Trunc32(f.distanceAccumulator);
    if (n != 0) f.distanceAccumulator -= n;
    for (std::int32_t j = 0; j < n; ++j) {
      if (mode == kFlightThrow && static_cast<double>(ball.stepCount) >= ball.stepsTotal) return kFlightDown;
      ball.subStepAccumulator += 1;
      if (!(ball.stepRatio <= ball.subStepAccumulator)) continue;
      ball.subStepAccumulator -= ball.stepRatio;
      ball.exactX += ball.unitX;
      ball.exactY += ball.unitY;
      double& ex = ball.exactX;
      double& ey = ball.exactY;
      if (ex < 0 || ex >= kFieldWidth || ey < 0 || ey >= 1776) {
        if (ex < 0) ex = 0;
        if (ey < 0) ey = 0;
        if (ex >= kFieldWidth) ex = kFieldWidth - 1;
        if (ey >= 1776) ey = 1775;
        if (mode == kFlightPrecompute) {
          if (play.bounceCount == 0) {
            play.foulFlag = 1;
            play.ballExitPoint = {field::Trunc16(ex), field::Trunc16(ey)};
          }
        } else if (mode != kFlightThrow) {
          if (Field_ZoneAt(m, field::Trunc32(ex), field::Trunc32(ey)) == 2)
            Ball_OverFence(m, 1);
          else
            Ball_LeaveField(m);
        }
        return kFlightDown;
      }
      ball.stepCount = static_cast<std::int16_t>(ball.stepCount + 1);
      beforeX = x;
      beforeY = y;
      moved = true;
      x = ex;
      y = ey;
      if (z < 42 && p.count >= 0 && p.count < kBallPathEntries) {
        BallPathEntry& e = mode == kFlightLive ? p.log[p.count] : p.path[p.count];
        e.x = field::Trunc16(ex);
        e.y = field::Trunc16(ey);
        e.height = field::Trunc16(z);
        e.flightAngle = f.flightAngle;
        e.speed = f.speed;
        e.time = mode == kFlightLive ? f.flightSteps : f.flightSteps / 2;
        e.bounceCount = play.bounceCount;
        e.subSteps = static_cast<std::int16_t>(n);
        p.count = static_cast<std::int16_t>(p.count + 1);
        if (p.used < p.count) p.used = p.count;
      }
      if (Ball_CheckWall(m, h, ex, ey) == 255 && f.wallGrace == 0) {
        x = ex = beforeX;
        y = ey = beforeY;
        return kFlightWall;
      }
      f.wallGrace = 0;
      if (mode != kFlightThrow && std::fabs(ex - f.passX) < 5 && std::fabs(ey - f.passY) < 5) play.passMark = 1;
    }
  }
  return kFlightInAir;
}

// Flights from anywhere on the field in every direction, up into the stands,
// along the picture's edges and out of it, against walls, in each mode the
// play uses (and one it does not), stepped call by call beside the plain
// flight: the same results, the same ball, the same marks and path tables.
TEST_F(FieldTest, FlightStepsAgreeWithThePlainUnitSteps) {
  std::mt19937_64 gen(2718);
  std::uniform_int_distribution<int> angle(0, 70), dir(0, 359), speed(10, 160), px(0, 1659), py(0, 1775);
  std::uniform_int_distribution<int> edge(0, 3), near(0, 30);
  const int modes[] = {kFlightPrecompute, kFlightLive, kFlightThrow, kFlightToCatchHeight};
  const GroundMapKind kinds[] = {GroundMapKind::National, GroundMapKind::Prefectural};
  auto plainCtx = std::make_unique<MatchContext>();
  MatchContext& r = *plainCtx;
  int calls = 0, walls = 0, exits = 0, entries = 0;
  for (const GroundMapKind kind : kinds) {
    const std::vector<std::uint8_t> map = forge::GroundMap_Render(kind);
    Field_SetGroundMapBytes(m, map.data(), map.size());
    Field_SetStadium(m, kind);
    for (int i = 0; i < 1200; ++i) {
      const int mode = modes[i % 4];
      double x = px(gen), y = py(gen);
      if (i % 3 == 0) {  // close to one of the picture's edges
        switch (edge(gen)) {
          case 0: x = near(gen); break;
          case 1: x = kFieldWidth - 1 - near(gen); break;
          case 2: y = near(gen); break;
          default: y = 1775 - near(gen); break;
        }
      }
      Field_ClearPathTables(m);
      m.field.play.thrownBall = static_cast<std::uint8_t>(i % 2);
      m.field.play.bounceCount = static_cast<std::uint8_t>((i / 2) % 2);
      m.field.play.foulFlag = 0;
      m.field.play.ballChaser = 0;
      m.field.play.passMark = 0;
      m.field.flight.wallContactMark = 0;
      m.field.flight.contactWallCode = 0;
      Launch(angle(gen), speed(gen), dir(gen), mode == kFlightThrow ? kFlightThrow : kFlightPrecompute, x, y,
             i % 5 == 0 ? 40 : 24, i % 7 == 0 ? 1 : 0);
      MatchActor& ball = m.actors[kActorBall];
      if (mode == kFlightThrow) Actor_SetMove(ball, x, y, px(gen), py(gen));
      // Every third flight starts marked as touching a wall, which the
      // first cell clear all around with an empty cell below right clears.
      if (i % 3 == 1) {
        m.field.flight.wallContactMark = 1;
        m.field.flight.contactWallCode = m.field.ground.lastWallCode;
      }
      r = m;
      MatchActor& plainBall = r.actors[kActorBall];
      for (int call = 0; call < 400; ++call) {
        const std::uint8_t got = Ball_StepFlight(m, ball.x, ball.y, ball.z, mode);
        const std::uint8_t want = PlainStepFlight(r, plainBall.x, plainBall.y, plainBall.z, mode);
        ++calls;
        ASSERT_EQ(got, want) << i << " call " << call;
        ASSERT_EQ(ball.x, plainBall.x) << i << " call " << call;
        ASSERT_EQ(ball.y, plainBall.y) << i << " call " << call;
        ASSERT_EQ(ball.z, plainBall.z) << i << " call " << call;
        ASSERT_EQ(ball.exactX, plainBall.exactX) << i << " call " << call;
        ASSERT_EQ(ball.exactY, plainBall.exactY) << i << " call " << call;
        ASSERT_EQ(ball.subStepAccumulator, plainBall.subStepAccumulator) << i << " call " << call;
        ASSERT_EQ(ball.stepCount, plainBall.stepCount) << i << " call " << call;
        const BallFlight& f = m.field.flight;
        const BallFlight& g = r.field.flight;
        ASSERT_EQ(f.time, g.time) << i;
        ASSERT_EQ(f.distanceAccumulator, g.distanceAccumulator) << i;
        ASSERT_EQ(f.flightAngle, g.flightAngle) << i;
        ASSERT_EQ(f.wallContactMark, g.wallContactMark) << i << " call " << call;
        ASSERT_EQ(f.contactWallCode, g.contactWallCode) << i << " call " << call;
        ASSERT_EQ(f.lastWallCode, g.lastWallCode) << i;
        ASSERT_EQ(f.wallGrace, g.wallGrace) << i;
        ASSERT_EQ(f.direction, g.direction) << i;
        ASSERT_EQ(f.launchAngle, g.launchAngle) << i;
        ASSERT_EQ(f.startHeight, g.startHeight) << i;
        const FieldPlayState& a = m.field.play;
        const FieldPlayState& b = r.field.play;
        ASSERT_EQ(a.foulFlag, b.foulFlag) << i;
        ASSERT_EQ(a.ballExitPoint.x, b.ballExitPoint.x) << i;
        ASSERT_EQ(a.ballExitPoint.y, b.ballExitPoint.y) << i;
        ASSERT_EQ(a.passMark, b.passMark) << i;
        ASSERT_EQ(m.playStatus, r.playStatus) << i;
        const BallPathTables& pa = m.field.paths;
        const BallPathTables& pb = r.field.paths;
        ASSERT_EQ(pa.count, pb.count) << i << " call " << call;
        ASSERT_EQ(pa.used, pb.used) << i;
        for (int e = 0; e < pa.used; ++e)
          for (const auto t : {&BallPathTables::path, &BallPathTables::log}) {
            const BallPathEntry& u = (pa.*t)[static_cast<std::size_t>(e)];
            const BallPathEntry& v = (pb.*t)[static_cast<std::size_t>(e)];
            ASSERT_TRUE(u.x == v.x && u.y == v.y && u.height == v.height && u.flightAngle == v.flightAngle &&
                        u.speed == v.speed && u.time == v.time && u.bounceCount == v.bounceCount &&
                        u.subSteps == v.subSteps)
                << i << " entry " << e;
          }
        if (got != kFlightInAir) {
          walls += got == kFlightWall ? 1 : 0;
          exits += (ball.exactX == 0 || ball.exactY == 0 || ball.exactX == kFieldWidth - 1 || ball.exactY == 1775);
          break;
        }
      }
      entries += m.field.paths.count;
    }
  }
  EXPECT_GT(calls, 10000);
  EXPECT_GT(walls, 100);
  EXPECT_GT(exits, 100);
  EXPECT_GT(entries, 50000);
}

}  // namespace
