// The walk to the field's edge taken in runs must end on the very bits
// that the plain loop of additions reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "match/field/edge_walk.h"
#include "match/field/field_types.h"

namespace {

void ExpectSameWalk(double x, double y, double ux, double uy, std::int64_t maxSteps = 1000000) {
  double fx = x, fy = y, sx = x, sy = y;
  Field_WalkToEdge(fx, fy, ux, uy, maxSteps);
  Field_WalkToEdgeStepwise(sx, sy, ux, uy, maxSteps);
  // Bit for bit (NaN included).
  EXPECT_EQ(0, std::memcmp(&fx, &sx, sizeof fx)) << "from (" << x << ", " << y << ") by (" << ux << ", " << uy
                                                 << "): " << fx << " vs " << sx;
  EXPECT_EQ(0, std::memcmp(&fy, &sy, sizeof fy)) << "from (" << x << ", " << y << ") by (" << ux << ", " << uy
                                                 << "): " << fy << " vs " << sy;
}

TEST(EdgeWalk, RunsOfAdditionsEndWhereThePlainLoopEnds) {
  struct Case {
    double x, y, ux, uy;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {830, 1524, 0.01, 0.01},         // no direction: the slow diagonal
      {830, 1508, 0, -1},              // straight up the centre line
      {830, 1508, 1, 0},               // along a row
      {0, 0, 0, 0},                    // a corner, standing still
      {0, 900, 0.6, -0.8},             // from the left edge
      {1.5, 3.25, -0.6, -0.8},         // small coordinates: fine binades
      {1024, 512, 0.70710678118654757, -0.70710678118654746},  // binade boundaries
      {kFieldWidth, kFieldHeight, 1e-17, 1},  // on the far corner
      {700, 800, 1e-300, 0.999},       // a step too small to move x
      {700, 800, 0.3, 0.5},            // not a unit step
      {nan, 800, 1, 0},                // not a number: the loop runs to its bound
  };
  for (const Case& c : cases) ExpectSameWalk(c.x, c.y, c.ux, c.uy);
  ExpectSameWalk(830, 1508, 0.01, 0.01, 5000);  // the step bound stops it first
}

TEST(EdgeWalk, RandomPointsAndDirections) {
  std::mt19937_64 gen(12345);
  std::uniform_real_distribution<double> px(-5, kFieldWidth + 5), py(-5, kFieldHeight + 5), angle(0, 6.283185307179586);
  for (int i = 0; i < 3000; ++i) {
    const double a = angle(gen);
    double x = px(gen), y = py(gen);
    if (i % 3 == 0) {  // whole-number starts, as the positions usually are
      x = std::trunc(x);
      y = std::trunc(y);
    }
    ExpectSameWalk(x, y, std::cos(a), std::sin(a));
  }
}

}  // namespace
