// Straight moves, facing, actions, the angle and polar helpers and the
// nearest-actor list.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "match/field/field.h"
#include "match/trig.h"
#include "tests/match/field_fixture.h"

namespace {

using fieldtest::FieldTest;

struct Frame {
  double x, y;
  std::uint8_t result;
};

std::vector<Frame> Walk(MatchActor& a, int frames) {
  std::vector<Frame> out;
  for (int i = 0; i < frames; ++i) {
    const std::uint8_t r = Actor_Step(a, a.x, a.y, a.z, static_cast<int>(a.speed));
    out.push_back({a.x, a.y, r});
  }
  return out;
}

TEST(FieldMovement, ThreeUnitsAtSpeedOneShowsEachUnitThenEnds) {
  MatchActor a;
  a.speed = 1;
  Actor_SetMove(a, 100, 200, 103, 200);
  EXPECT_EQ(a.stepsTotal, 3);
  EXPECT_EQ(a.stepRatio, 1);
  const std::vector<Frame> f = Walk(a, 5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f[i].x, 100 + i) << "frame " << i;
    EXPECT_EQ(f[i].y, 200);
    EXPECT_EQ(f[i].result, 0);
  }
  EXPECT_EQ(f[4].result, 255);

  Actor_SetMove(a, 100, 200, 103, 200);
  Actor_CountFramesToTarget(a);
  EXPECT_EQ(a.framesToTarget, 4);
  EXPECT_EQ(a.x, 100) << "counting runs on a copy";
}

TEST(FieldMovement, ThreeFourMoveAtSpeedTwoEndsInThreeFrames) {
  MatchActor a;
  a.speed = 2;
  Actor_SetMove(a, 0, 0, 3, 4);
  EXPECT_EQ(a.stepRatio, 1.25);
  EXPECT_EQ(a.stepsTotal, 5);
  EXPECT_EQ(a.subStepsToTarget, 6);
  EXPECT_EQ(a.axisLength, 4);
  EXPECT_EQ(a.yDominant, 1);
  EXPECT_EQ(a.framesToTarget, 3);  // trunc(5 / 2 x 1.25)
  const std::vector<Frame> f = Walk(a, 4);
  EXPECT_EQ(f[2].result, 0);
  EXPECT_EQ(f[3].result, 255) << "the fourth frame already reports completion";
  EXPECT_DOUBLE_EQ(f[3].x, 3.0);
  EXPECT_DOUBLE_EQ(f[3].y, 4.0);
  Actor_SetMove(a, 0, 0, 3, 4);
  Actor_CountFramesToTarget(a);
  EXPECT_EQ(a.framesToTarget, 3);
}

TEST(FieldMovement, ZeroLengthMovePlacesTheFigure) {
  MatchActor a;
  a.speed = 6;
  a.facing = 5;
  Actor_SetMove(a, 420.5, 610.25, 420.5, 610.25);
  EXPECT_EQ(a.facing, 5) << "an equal start and end leave the facing";
  EXPECT_EQ(a.active, 1);
  double x = 0, y = 0, z = 0;
  EXPECT_EQ(Actor_Step(a, x, y, z, 1), 0);
  EXPECT_EQ(x, 420.5);
  EXPECT_EQ(y, 610.25);
  EXPECT_EQ(Actor_Step(a, x, y, z, 1), 255);
  EXPECT_EQ(Actor_Step(a, x, y, z, 6), 255);
}

// A speed below one sub-step never brings a figure to its target: the
// estimate divides by at least 1 and the count answers 9999 instead of
// counting forever.
TEST(FieldMovement, SpeedsBelowOneNeverHang) {
  struct Case {
    double speed;
    std::int32_t estimate;
  };
  for (Case c : {Case{0.5, 10}, Case{0.0, 10}, Case{-3.0, 10}, Case{200.0, 10}}) {
    SCOPED_TRACE(c.speed);
    MatchActor a;
    a.speed = c.speed;
    Actor_SetMove(a, 0, 0, 10, 0);
    EXPECT_EQ(a.framesToTarget, c.estimate);
    Actor_CountFramesToTarget(a);
    EXPECT_EQ(a.framesToTarget, kFramesNever);
  }
}

TEST(FieldMovement, StepFreeRunsPastTheTarget) {
  MatchActor a;
  Actor_SetMove(a, 0, 0, 2, 0);
  double x = 0, y = 0, z = 0;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Actor_StepFree(a, x, y, z, 1), 0);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(a.stepCount, 6);
}

TEST(FieldMovement, DiagonalMoveCoversLessThanOneUnitPerSubStep) {
  MatchActor a;
  Actor_SetMove(a, 0, 0, 100, 100);  // d = 141.42, ratio 141 / 100
  double x = 0, y = 0, z = 0;
  Actor_Step(a, x, y, z, 100);
  // 100 sub-steps (and the accumulator's start of 1) make trunc(101 / 1.41)
  // = 71 unit steps: about 0.71 units per sub-step. The display is one unit
  // step behind the exact position.
  EXPECT_EQ(a.stepCount, 71);
  EXPECT_NEAR(x, 70 * 100 / 141.42135623730951, 1e-9);
}

TEST(FieldMovement, Face8ByDirection) {
  struct Case {
    int x0, y0, x1, y1;
    std::int16_t facing;
  };
  const Case cases[] = {
      {0, 0, 0, 10, 0},    // down
      {0, 10, 0, 0, 4},    // up
      {0, 0, 10, 0, 6},    // right
      {10, 0, 0, 0, 2},    // left
      {0, 0, 10, -10, 5},  // up-right
      {0, 0, -10, -10, 3}, // up-left
      {0, 0, 10, 10, 7},   // down-right
      {0, 0, -10, 10, 1},  // down-left
      // Slopes 0.5 and 2.5 fall in the diagonal and steep columns; an
      // integer ratio would make them 0 and 2 (right and up-right).
      {0, 0, 2, -1, 5},
      {0, 0, 2, -5, 4},
      {0, 0, 10, -4, 6},  // 0.4 stays level
  };
  for (const Case& c : cases) {
    MatchActor a;
    a.facing = 99;
    Actor_Face8(a, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(a.facing, c.facing) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

// The draw list's sort of the active actors alone gives the list of the
// sort of all 45 entries: random actors with many equal depths, gaps
// between them, and now and then one at or past the empty entries' depth
// or at no depth at all.
TEST(FieldDrawList, SortingTheActiveActorsGivesTheWholeSortsList) {
  auto m = std::make_unique<MatchContext>();
  std::uint32_t s = 12345;
  const auto next = [&s](std::uint32_t n) {
    s = s * 1103515245u + 12345u;
    return (s >> 16) % n;
  };
  const double depths[] = {700, 700.5, 900, 900, 1200, 1500, -3, 0, 1775.9, 100000, 250000, std::nan("")};
  for (int round = 0; round < 3000; ++round) {
    const std::uint32_t share = 1 + next(10);  // tenths of the actors that are on the field
    const std::uint32_t kinds = round % 4 == 0 ? 12 : 9;  // every fourth round may hold far or missing depths
    for (MatchActor& a : m->actors) {
      a.active = next(10) < share ? 1 : 0;
      a.y = depths[next(kinds)];
    }
    Field_SortDrawListWhole(*m);
    const auto whole = m->field.drawNearest;
    m->field.drawNearest = {};
    Field_SortDrawList(*m);
    for (int k = 0; k < kNearestEntries; ++k) {
      const NearestActorEntry& a = m->field.drawNearest[static_cast<std::size_t>(k)];
      const NearestActorEntry& b = whole[static_cast<std::size_t>(k)];
      ASSERT_EQ(a.actor, b.actor) << "round " << round << " entry " << k;
      ASSERT_EQ(std::memcmp(&a.distance, &b.distance, sizeof a.distance), 0) << "round " << round << " entry " << k;
    }
  }
}

TEST_F(FieldTest, SetActionRestartsOnlyANewAction) {
  MatchActor& a = m.actors[3];
  a.action = 4;
  a.frameIndex = 7;
  a.spriteFrame = 6;
  Actor_SetAction(m, 3, 4);
  EXPECT_EQ(a.frameIndex, 7);
  Actor_SetAction(m, 3, 11);
  EXPECT_EQ(a.action, 11);
  EXPECT_EQ(a.frameIndex, 0);
  EXPECT_EQ(a.frameMode, 1);
  EXPECT_EQ(a.spriteFrame, 0);
}

TEST(FieldGeometry, VectorAngle) {
  struct Case {
    int x0, y0, x1, y1, angle;
  };
  const Case cases[] = {
      {830, 1508, 1033, 1304, 45},  // home to first base (203 across, 204 up)
      {830, 1508, 830, 1000, 0},    // straight up
      {830, 1508, 830, 1508, 180},  // zero vector
      {0, 0, 10, 0, 90},
      {0, 0, 0, 10, 180},
      {0, 0, -10, 0, 270},
      {0, 0, 10, -10, 45},  // a ratio of exactly 1 keeps 45
      {0, 0, 100, -173, 31},  // 1.73 lies between tan 59 and tan 60
      {0, 0, -100, -173, 329},
      {0, 0, 100, 173, 149},
      {0, 0, -100, 173, 211},
      {0, 0, 1, -100, 1},  // above tan 89: 89, so 90 - 89
  };
  for (const Case& c : cases)
    EXPECT_EQ(Field_VectorAngle(c.x0, c.y0, c.x1, c.y1), c.angle) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
}

// The angle's degree is the k with tan k < dy / dx < tan (k + 1), 89 above
// tan 89 and 45 on a tangent itself: the degree by degree walk over the
// table, for every vector of a square around the origin and long ones.
TEST(FieldGeometry, VectorAngleTakesTheDegreeOfTheTangentTable) {
  const auto walked = [](int x0, int y0, int x1, int y1) {
    const int adx = std::abs(x0 - x1), ady = std::abs(y0 - y1);
    int a = adx == 0 ? 90 : 0;
    if (adx != 0 && ady != 0) {
      const double t = static_cast<double>(ady) / adx;
      a = 45;
      for (int k = 0; k < 90; ++k) {
        if (Trig_TanDegree(k) < t && (k + 1 == 90 || t < Trig_TanDegree(k + 1))) {
          a = k;
          break;
        }
      }
    }
    if (x0 > x1) return y0 > y1 ? 270 + a : 270 - a;
    return y0 > y1 ? 90 - a : 90 + a;
  };
  int checked = 0;
  for (int dx = -60; dx <= 60; ++dx) {
    for (int dy = -60; dy <= 60; ++dy) {
      ASSERT_EQ(Field_VectorAngle(830, 1508, 830 + dx, 1508 + dy), walked(830, 1508, 830 + dx, 1508 + dy))
          << dx << "," << dy;
      ++checked;
    }
  }
  for (int d = 1; d <= 1800; d += 7) {
    ASSERT_EQ(Field_VectorAngle(0, 0, 1, -d), walked(0, 0, 1, -d)) << d;
    ASSERT_EQ(Field_VectorAngle(0, 0, d, 3), walked(0, 0, d, 3)) << d;
    ASSERT_EQ(Field_VectorAngle(0, 0, -d, 1659), walked(0, 0, -d, 1659)) << d;
  }
  EXPECT_EQ(checked, 121 * 121);
}

TEST(FieldGeometry, PolarToField) {
  struct Case {
    int angle, distance;
    std::int16_t x, y;
  };
  const Case cases[] = {
      {45, 100, 900, 1438},
      {0, 100, 830, 1408},
      {90, 100, 930, 1508},
      {180, 100, 830, 1608},
      {270, 100, 730, 1508},
      {-7, 958, 713, 558},   // a negative angle is turned once
      {353, 958, 713, 558},
      {360, 958, 830, 550},  // a full turn points up, as 0 does
  };
  for (const Case& c : cases) {
    std::int16_t x = 0, y = 0;
    Field_PolarToField(x, y, c.angle, c.distance);
    EXPECT_EQ(x, c.x) << c.angle << " / " << c.distance;
    EXPECT_EQ(y, c.y) << c.angle << " / " << c.distance;
  }
  std::int16_t x = 0, y = 0;
  Field_PolarFromPoint(x, y, 100, 200, 135, 10);
  EXPECT_EQ(x, 107);
  EXPECT_EQ(y, 207);
}

TEST_F(FieldTest, DistanceListClearsEveryEntry) {
  for (auto& e : m.field.nearest) e = NearestActorEntry{7, 5.0};  // stale entries of a long fill
  Actor_ClearDistanceList(m);
  for (const NearestActorEntry& e : m.field.nearest) {
    EXPECT_EQ(e.actor, 255);
    EXPECT_EQ(e.distance, 100000.0);
  }
  // A full sort after a short fill finds only what was entered.
  Actor_DistanceToPoint(m, 4, 0, 0, 0, 30, 40);
  EXPECT_EQ(Actor_SortByDistance(m), 4);
}

TEST_F(FieldTest, DistanceListSortsBySwapsOnStrictlyGreaterDistances) {
  struct Case {
    std::vector<std::array<int, 3>> entries;  // actor, dx, dy
    std::vector<int> order;
  };
  const Case cases[] = {
      // Two fielders equally far in front: the one entered first leads.
      {{{5, 30, 40}, {3, 40, 30}, {9, 0, 70}}, {5, 3, 9}},
      // A nearer one entered later is swapped to the front past both.
      {{{5, 30, 40}, {3, 40, 30}, {8, 6, 8}}, {8, 3, 5}},
      {{{1, 0, 0}, {2, 0, 1}}, {1, 2}},
  };
  for (const Case& c : cases) {
    for (auto& e : m.field.nearest) e = NearestActorEntry{};
    for (std::size_t i = 0; i < c.entries.size(); ++i)
      Actor_DistanceToPoint(m, c.entries[i][0], static_cast<int>(i), 0, 0, c.entries[i][1], c.entries[i][2]);
    EXPECT_EQ(Actor_SortByDistance(m), c.order[0]);
    for (std::size_t i = 0; i < c.order.size(); ++i) EXPECT_EQ(m.field.nearest[i].actor, c.order[i]) << i;
    EXPECT_EQ(m.field.nearest[c.order.size()].actor, 255);
  }
}

TEST(FieldTables, AnimationRowsRestartWhereTheirMarkSays) {
  struct Case {
    int action, count, hold, frames, restart;
  };
  // Frames before the end mark, and the index after it.
  const Case cases[] = {{0, 7, 1, 1, 0}, {4, 10, 0, 10, 1}, {13, 18, 1, 31, 0}, {17, 8, 0, 6, 5},
                        {18, 15, 0, 10, 9}, {46, 20, 0, 30, 0}, {47, 7, 0, 19, 0}, {50, 7, 0, 1, 0}};
  for (const Case& c : cases) {
    const std::uint8_t* row = Field_ActionRow(c.action);
    EXPECT_EQ(row[0], c.action);
    EXPECT_EQ(row[2], c.count);
    EXPECT_EQ(row[3], c.hold);
    int end = kActionFirstFrame;
    while (row[end] != 255) ++end;
    EXPECT_EQ(end - kActionFirstFrame, c.frames) << "action " << c.action;
    EXPECT_EQ(row[end + 1], c.restart) << "action " << c.action;
  }
  // Action 13's frames 4 to 7 are each shown twice, 15 five times.
  const std::uint8_t* r13 = Field_ActionRow(13);
  const std::uint8_t want13[] = {0, 1, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 9, 10, 10, 10, 11, 11, 12, 13, 14, 15, 15, 15, 15, 15, 16, 16, 17, 17};
  for (int i = 0; i < 31; ++i) EXPECT_EQ(r13[kActionFirstFrame + i], want13[i]) << i;
  EXPECT_EQ(Field_ActionRow(50)[kActionFirstFrame], 1);
}

TEST_F(FieldTest, ResetActorsClearsThePerPlayBytes) {
  MatchActor& a = m.actors[12];
  a.active = 1;
  a.speed = 2;
  for (auto& b : a.playFlags) b = 9;
  a.drawCache[1] = 0;
  a.labelFlag = 1;
  Field_ResetActors(m);
  EXPECT_EQ(a.active, 0);
  EXPECT_EQ(a.speed, 6.0);
  const std::uint8_t want[10] = {0, 0, 255, 9, 0, 9, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.playFlags[i], want[i]) << i;
  EXPECT_EQ(a.drawCache[1], 255);
  EXPECT_EQ(a.labelFlag, 0);
}

}  // namespace
