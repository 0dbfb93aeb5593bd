// The frame count to a target, taken by integer arithmetic (with the
// accumulator's roundings bounded where the ratio's last bit is odd), must be
// the count that stepping the figure frame by frame gives.
#include <gtest/gtest.h>

#include <random>

#include "match/field/field.h"

namespace {

// Steps a copy of the figure as it moves until it arrives.
std::int32_t SteppedFrames(const MatchActor& a) {
  MatchActor copy = a;
  const int n = static_cast<std::int8_t>(static_cast<int>(copy.speed));
  if (n < 1) return kFramesNever;
  double x = copy.x, y = copy.y, z = copy.z;
  for (int calls = 0; calls < kFramesNever; ++calls)
    if (Actor_Step(copy, x, y, z, n) == 255) return copy.framesDone;
  return kFramesNever;
}

TEST(CountFrames, EveryMoveCountsTheFramesThatSteppingTakes) {
  std::mt19937_64 gen(77);
  std::uniform_real_distribution<double> px(0, 1660), py(0, 1780), near(-3, 3);
  std::uniform_int_distribution<int> speed(1, 12);
  int moves = 0;
  std::uniform_int_distribution<int> off(0, 2);
  for (int i = 0; i < 12000; ++i) {
    MatchActor a{};
    a.speed = speed(gen);
    double x = px(gen), y = py(gen), tx = px(gen), ty = py(gen);
    if (i % 4 == 0) {  // whole-number points, as the field's tables give
      x = static_cast<int>(x);
      y = static_cast<int>(y);
      tx = static_cast<int>(tx);
      ty = static_cast<int>(ty);
    }
    if (i % 7 == 0) {  // short moves: a ratio below one, or none
      tx = x + near(gen);
      ty = y + near(gen);
    }
    if (i % 11 == 3) {  // along an axis or nearly: a ratio of one, or just above
      tx = static_cast<int>(tx);
      ty = static_cast<int>(y) + off(gen);
      x = static_cast<int>(x);
      y = static_cast<int>(y);
    }
    Actor_SetMove(a, x, y, tx, ty);
    if (i % 5 == 0) {  // part-way through the move
      double sx = a.x, sy = a.y, sz = a.z;
      for (int k = 0; k < i % 13; ++k) Actor_Step(a, sx, sy, sz, static_cast<int>(a.speed));
    }
    const std::int32_t expected = SteppedFrames(a);
    Actor_CountFramesToTarget(a);
    ASSERT_EQ(a.framesToTarget, expected) << "from (" << x << ", " << y << ") to (" << tx << ", " << ty << ") speed "
                                          << a.speed;
    ++moves;
  }
  EXPECT_EQ(moves, 12000);
}

}  // namespace
