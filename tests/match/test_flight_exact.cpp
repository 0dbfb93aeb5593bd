// The ball flight's short cuts against the plain computations they replace:
// the flight angle found by a walk from the last angle against the scan of
// every whole degree; the pre-computation of a trajectory, which takes the
// angle only from its last time step, against calling the angle update on
// every step; the wall test reading the nine cells three to a word against
// the scan cell by cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <random>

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
    f.wallContactMark = 0;
    f.contactWallCode = 0;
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

}  // namespace
