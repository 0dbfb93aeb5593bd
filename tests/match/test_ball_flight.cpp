// Ball flight: the trajectory set-up and its pre-computed landing, the live
// flight steps, wall bounces, the path tables and the view scroll.
#include <gtest/gtest.h>

#include <tuple>

#include "match/field/field.h"
#include "platform/headless.h"
#include "tests/match/field_fixture.h"

namespace {

using fieldtest::FieldTest;

// A flight from a batted ball's start (830, 1524) at height 24 unless the
// row says otherwise: the flight target (start + range), where the
// pre-computed ball came down, its frames (time steps + 2) / 3 and height.
struct TrajectoryRow {
  int angle, speed, direction, mode;
  bool thrown;
  double height;
  int targetX, targetY, landX, landY, frames, finalHeight;
};

const TrajectoryRow kTrajectories[] = {
    // A 30-degree fly at 100 straight away comes down to catch height in
    // 13.0 time units, 44 frames, 1125 units up the field.
    {30, 100, 0, kFlightToCatchHeight, false, 24, 830, 399, 830, 399, 44, 14},
    // ... and to the ground in 13.3.
    {30, 100, 0, kFlightPrecompute, false, 24, 830, 373, 830, 373, 45, 0},
    {45, 114, 0, kFlightPrecompute, false, 24, 830, -168, 830, -168, 70, 0},
    // Down the lines the ball covers max(|sin|, |cos|) of its range.
    {45, 114, 45, kFlightPrecompute, false, 24, 2026, 327, 1676, 677, 70, 0},
    {45, 114, 315, kFlightPrecompute, false, 24, -367, 328, -16, 677, 70, 0},
    {20, 80, 30, kFlightPrecompute, false, 24, 1126, 1010, 1086, 1078, 27, 0},
    {10, 114, 180, kFlightPrecompute, false, 24, 830, 2208, 830, 2208, 21, 0},
    {60, 60, 350, kFlightToCatchHeight, false, 24, 760, 1126, 760, 1131, 45, 14},
    {0, 50, 90, kFlightPrecompute, false, 24, 955, 1524, 955, 1524, 9, 0},
    {3, 30, 10, kFlightPrecompute, false, 24, 844, 1445, 843, 1446, 9, 0},
    {1, 30, 0, kFlightToCatchHeight, false, 24, 830, 1477, 830, 1477, 6, 14},
    // A throw's time step of 0.07 takes 10/7 as many steps.
    {35, 100, 20, kFlightPrecompute, false, 24, 1255, 354, 1229, 423, 51, 0},
    {35, 100, 20, kFlightPrecompute, true, 24, 1255, 354, 1227, 429, 72, 0},
    // A full turn is straight away, not along 270.
    {5, 60, 360, kFlightPrecompute, false, 24, 830, 1327, 830, 1327, 11, 0},
    // Starting below catch height and never rising to it: time 0, no range.
    {5, 30, 0, kFlightToCatchHeight, false, 10, 830, 1524, 830, 1524, 0, 10},
};

TEST_F(FieldTest, TrajectoryTable) {
  for (const TrajectoryRow& r : kTrajectories) {
    SCOPED_TRACE(testing::Message() << r.angle << " deg, speed " << r.speed << ", dir " << r.direction << ", mode "
                                    << r.mode << (r.thrown ? ", thrown" : ""));
    m.field.play.thrownBall = r.thrown ? 1 : 0;
    Launch(r.angle, r.speed, r.direction, r.mode, 830, 1524, r.height);
    const MatchActor& ball = m.actors[kActorBall];
    EXPECT_EQ(m.field.flight.targetX, r.targetX);
    EXPECT_EQ(m.field.flight.targetY, r.targetY);
    EXPECT_EQ(m.field.flight.targetCopyX, r.targetX);
    EXPECT_EQ(ball.targetX, r.targetX);
    EXPECT_EQ(m.field.play.landingPoint.x, r.landX);
    EXPECT_EQ(m.field.play.landingPoint.y, r.landY);
    EXPECT_EQ(ball.framesToTarget, r.frames);
    EXPECT_EQ(m.field.flight.finalHeight, r.finalHeight);
    // The real flight starts again from the start point.
    EXPECT_EQ(ball.exactX, 830);
    EXPECT_EQ(ball.exactY, 1524);
    EXPECT_EQ(ball.stepCount, 0);
    EXPECT_EQ(m.field.flight.time, 0);
  }
}

TEST_F(FieldTest, ThrowAndRollModesKeepOrStretchTheTarget) {
  m.field.flight.targetX = 0;
  Launch(10, 50, 90, kFlightThrow);
  EXPECT_EQ(m.field.flight.targetX, 830) << "a throw's target is the caller's";
  Launch(0, 40, 90, kFlightRollFar);
  // Range 40 x 2.5 x 100.
  EXPECT_EQ(m.field.flight.targetX, 830 + 10000);
  EXPECT_EQ(m.field.flight.targetY, 1524);
}

TEST_F(FieldTest, WallGraceDependsOnTheFlagAndTheRunnerPlay) {
  Launch(30, 100, 0, kFlightPrecompute, 830, 1524, 24, 1);
  EXPECT_EQ(m.field.flight.wallGrace, 0);
  Launch(30, 100, 0, kFlightPrecompute, 830, 1524, 24, 0);
  EXPECT_EQ(m.field.flight.wallGrace, 255);
  m.field.play.runnerPlay = 1;
  Launch(30, 100, 0, kFlightPrecompute, 830, 1524, 24, 0);
  EXPECT_EQ(m.field.flight.wallGrace, 0);
}

TEST_F(FieldTest, LiveFlightComesDownWhereThePrecomputationDid) {
  Launch(30, 100, 0, kFlightPrecompute);
  std::uint8_t result = 0;
  EXPECT_EQ(FlyLive(result), 67);  // 133 time steps, two per frame
  EXPECT_EQ(result, kFlightDown);
  const MatchActor& ball = m.actors[kActorBall];
  EXPECT_EQ(ball.x, 830);
  EXPECT_EQ(ball.y, 373);
  EXPECT_EQ(m.field.flight.flightSteps, 133u);
  // Logged while below 42: the first rise and the last fall.
  const BallPathTables& p = m.field.paths;
  ASSERT_GT(p.count, 0);
  EXPECT_EQ(p.log[0].y, 1523);  // one entry per unit step
  EXPECT_EQ(p.log[0].height, 24);
  EXPECT_EQ(p.log[0].speed, 100);
  EXPECT_EQ(p.log[0].subSteps, 8);
  EXPECT_EQ(p.log[p.count - 1].y, 373);
  EXPECT_EQ(p.path[0].x, -1) << "the live flight writes only the log";
}

TEST_F(FieldTest, ThrownBallStepsBySevenHundredths) {
  for (int thrown : {0, 1}) {
    m.field.play.thrownBall = static_cast<std::uint8_t>(thrown);
    Launch(20, 60, 0, kFlightPrecompute);
    MatchActor& ball = m.actors[kActorBall];
    Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightLive);
    EXPECT_NEAR(m.field.flight.time, thrown ? 0.14 : 0.2, 1e-12);
  }
}

TEST_F(FieldTest, ThrowArrivesWhenItsStepsAreDone) {
  MatchActor& ball = m.actors[kActorBall];
  m.field.play.thrownBall = 1;
  ball.startX = 830;
  ball.startY = 1300;
  m.field.flight = BallFlight{};
  m.field.flight.launchAngle = 5;
  m.field.flight.speed = 80;
  m.field.flight.startHeight = 24;
  m.field.flight.targetX = 830;
  m.field.flight.targetY = 1280;  // 20 units away
  Ball_Trajectory(m, kFlightThrow, 1);
  ball.x = 830;
  ball.y = 1300;
  std::uint8_t r = 0;
  int frames = 0;
  while ((r = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightThrow)) == kFlightInAir) ++frames;
  EXPECT_EQ(r, kFlightDown);
  EXPECT_EQ(ball.stepCount, 20) << "arrives at stepsTotal, not one step later";
  EXPECT_EQ(ball.y, 1280);
  EXPECT_EQ(frames, 1);  // 5.6 units per time step: there in the second frame
}

// Bounces off walls with the national stadium's table: 14 is the
// centre-field fence (angle 0, height 100), 30 the backstop (180, 300).
class WallTest : public FieldTest {
 protected:
  WallTest() {
    Field_SetStadium(m, GroundMapKind::National);
    FillGround(kGroundFair);
    PaintGround(700, 600, 960, 612, 14);
    PaintGround(700, 1700, 960, 1712, 30);
    PaintGround(0, 800, 4, 900, 14);  // a wall in the grid's first column
  }
  std::uint8_t Check(double height, double x, double y, int direction) {
    m.field.flight.direction = static_cast<std::int16_t>(direction);
    return Ball_CheckWall(m, height, x, y);
  }
};

TEST_F(WallTest, BounceReflectsTheDirection) {
  struct Case {
    int wallY;  // y of a point just outside the wall
    int direction;
    int reflected;
  };
  for (Case c : {Case{614, 10, 170}, Case{614, 350, 190}, Case{614, 0, 180}, Case{1698, 200, 340}, Case{1698, 180, 0}}) {
    m.field.flight = BallFlight{};
    m.field.flight.launchAngle = 30;
    EXPECT_EQ(Check(50.7, 800, c.wallY, c.direction), 255) << c.direction;
    EXPECT_EQ(m.field.flight.direction, c.reflected);
    EXPECT_EQ(m.field.flight.launchAngle, 1);
    EXPECT_EQ(m.field.flight.startHeight, 50);
    EXPECT_EQ(m.field.flight.wallContactMark, 1);
    EXPECT_EQ(m.field.flight.contactWallCode, c.wallY < 1000 ? 14 : 30);
    EXPECT_EQ(m.field.flight.lastWallCode, c.wallY < 1000 ? 14 : 30);
  }
}

TEST_F(WallTest, NoSecondBounceOffTheSameWall) {
  EXPECT_EQ(Check(20, 800, 614, 10), 255);
  // Still at the wall and still heading into it after a reflection that
  // did not take it clear: no second bounce.
  EXPECT_EQ(Check(20, 800, 614, 10), 0);
  EXPECT_EQ(m.field.flight.direction, 10);
  // Another wall bounces it.
  EXPECT_EQ(Check(20, 800, 1698, 200), 255);
}

TEST_F(WallTest, MovingAwayClearsTheContact) {
  struct Case {
    int y, direction;
  };
  // Direction 0 heads away from the backstop (walls facing 90 to 269 wrap
  // their far side past 0).
  for (Case c : {Case{614, 170}, Case{614, 91}, Case{1698, 0}, Case{1698, 300}, Case{1698, 45}}) {
    m.field.flight.wallContactMark = 1;
    m.field.flight.contactWallCode = 7;
    EXPECT_EQ(Check(20, 800, c.y, c.direction), 0) << c.y << " " << c.direction;
    EXPECT_EQ(m.field.flight.wallContactMark, 0);
    EXPECT_EQ(m.field.flight.contactWallCode, 0);
  }
}

TEST_F(WallTest, HighBallsAndOpenGroundPassWalls) {
  m.field.flight.wallContactMark = 1;
  m.field.flight.contactWallCode = 14;
  EXPECT_EQ(Check(100, 800, 614, 10), 0) << "the fence is 100 high";
  EXPECT_EQ(m.field.flight.wallContactMark, 1) << "over a wall the mark stays";
  EXPECT_EQ(Check(20, 800, 1000, 10), 0);
  EXPECT_EQ(m.field.flight.wallContactMark, 0) << "open ground clears it";
}

TEST_F(WallTest, NegativeCoordinatesAreOffTheMap) {
  EXPECT_EQ(Check(20, 1, 850, 270), 255);
  m.field.flight = BallFlight{};
  // -3 would be column 0 after dividing; it is off the map.
  EXPECT_EQ(Check(20, -3, 850, 270), 0);
  EXPECT_EQ(Check(20, 800, -3, 0), 0);
  EXPECT_EQ(Check(20, 1664, 850, 90), 0);
}

TEST_F(WallTest, LiveFlightIntoTheFenceIsPutBack) {
  Launch(10, 80, 0, kFlightPrecompute, 830, 700, 24);
  std::uint8_t result = 0;
  FlyLive(result);
  EXPECT_EQ(result, kFlightWall);
  const MatchActor& ball = m.actors[kActorBall];
  // Reported from the unit step whose 3 x 3 cells reach the wall's last
  // row (608..611), at 615, and put back to the step before.
  EXPECT_EQ(ball.y, 616);
  EXPECT_EQ(ball.exactY, 616);
  EXPECT_EQ(m.field.flight.direction, 180);
  EXPECT_EQ(m.field.flight.launchAngle, 1);
}

TEST_F(WallTest, WallGraceIgnoresAWallAtTheFirstStep) {
  // From 616 the first unit step (to 615) meets the wall: without grace the
  // ball is put back to 616; with grace that contact is not reported.
  Launch(10, 80, 0, kFlightPrecompute, 830, 616, 24, 1);
  MatchActor& ball = m.actors[kActorBall];
  EXPECT_EQ(Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightLive), kFlightWall);
  EXPECT_EQ(ball.y, 616);

  m.field.flight.wallContactMark = 0;
  Launch(10, 80, 0, kFlightPrecompute, 830, 616, 24, 0);
  EXPECT_EQ(m.field.flight.wallGrace, 255);
  EXPECT_EQ(Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightLive), kFlightInAir);
  EXPECT_EQ(m.field.flight.wallGrace, 0);
  EXPECT_LT(ball.y, 615);
}

TEST_F(FieldTest, ChaserTakesTheBallInHisReach) {
  FillGround(kGroundFair);
  Launch(5, 60, 0, kFlightPrecompute, 830, 1400, 10);
  m.field.play.ballChaser = 6;
  MatchActor& f = m.actors[6];
  f.x = 833;
  f.y = 1360;
  f.state = 3;
  std::uint8_t result = 0;
  FlyLive(result, 10);
  const MatchActor& ball = m.actors[kActorBall];
  EXPECT_EQ(ball.y, 1369) << "held where it came within 10 units of him";
  EXPECT_EQ(result, kFlightInAir);
  // A fielder in the throw motion (state 9) is passed by.
  f.state = 9;
  Launch(5, 60, 0, kFlightPrecompute, 830, 1400, 10);
  FlyLive(result, 10);
  EXPECT_LT(ball.y, 1350);
}

TEST_F(FieldTest, ThrowPastItsReceiverChoosesAgain) {
  FillGround(kGroundFair);
  Launch(0, 50, 0, kFlightPrecompute, 830, 1400, 30);
  m.field.flight.passX = 830;
  m.field.flight.passY = 1380;
  m.field.play.ballChaser = 4;
  m.actors[4].coverRole = 2;
  m.actors[4].state = 8;
  std::uint8_t result = 0;
  FlyLive(result, 5);
  EXPECT_EQ(m.field.play.passMark, 2);
  EXPECT_EQ(m.field.play.rechoiceMark, 1);
  ASSERT_EQ(services.calls.size(), 1u);
  EXPECT_EQ(services.calls[0], "rechoose");
  EXPECT_EQ(m.actors[4].coverRole, 0);
  EXPECT_EQ(m.actors[4].state, 0);
  EXPECT_EQ(m.actors[4].action, kActionRun);
}

// The live log goes on from the pre-computed path's count; at 2000 entries
// it stops, with nothing written past the table, no message, no box and
// no debug line: the rest of the flight is simply not logged.
TEST_F(FieldTest, LogTableStopsAtTwoThousandSilently) {
  platform::Headless_Reset();
  FillGround(kGroundFair);
  m.field.paths.count = 1990;
  Launch(0, 50, 0, kFlightPrecompute, 830, 1400, 30);
  testing::internal::CaptureStderr();
  std::uint8_t result = 0;
  FlyLive(result, 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(m.field.paths.count, kBallPathEntries);
  EXPECT_NE(m.field.paths.log[1999].y, -1);
  FlyLive(result, 3);
  EXPECT_EQ(m.field.paths.count, kBallPathEntries);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  platform::Headless_Reset();
}

// A play start empties only what earlier plays wrote, so the mark of how
// far they wrote must cover both tables, a path written again from 0 by a
// throw, and a log that ran to the table's end.
TEST_F(FieldTest, EmptyingThePathTablesLeavesEveryEntryEmpty) {
  const auto expectEmpty = [](const BallPathTables& p, const char* after) {
    const BallPathEntry empty{};
    int written = 0;
    for (const auto* table : {&p.path, &p.log})
      for (const BallPathEntry& e : *table)
        written += e.x != empty.x || e.y != empty.y || e.height != empty.height || e.flightAngle != empty.flightAngle ||
                   e.speed != empty.speed || e.time != empty.time || e.bounceCount != empty.bounceCount ||
                   e.subSteps != empty.subSteps;
    EXPECT_EQ(written, 0) << after;
    EXPECT_EQ(p.count, 0) << after;
  };
  std::uint8_t result = 0;
  MatchActor& ball = m.actors[kActorBall];

  // A batted ball: its path flown ahead, then its live log.
  Launch(30, 100, 0, kFlightPrecompute);
  while (Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightPrecompute) == kFlightInAir) {
  }
  const int pathCount = m.field.paths.count;
  ASSERT_GT(pathCount, 100);
  m.field.paths.count = 0;
  Launch(30, 100, 0, kFlightPrecompute);
  FlyLive(result);
  ASSERT_GT(m.field.paths.count, 100);
  // A throw writes its path again from 0: shorter than the batted ball's.
  m.field.paths.count = 0;
  Launch(0, 50, 0, kFlightPrecompute, 830, 1400, 30);
  Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightPrecompute);
  ASSERT_LT(m.field.paths.count, pathCount);
  Field_ClearPathTables(m);
  expectEmpty(m.field.paths, "after a batted ball and a throw");

  // A log that runs to the last entry.
  m.field.paths.count = 1990;
  Launch(0, 50, 0, kFlightPrecompute, 830, 1400, 30);
  FlyLive(result, 3);
  ASSERT_EQ(m.field.paths.count, kBallPathEntries);
  Field_ClearPathTables(m);
  expectEmpty(m.field.paths, "after a log to the table's end");
}

TEST_F(FieldTest, PrecomputedBallLeavingThePictureOnTheFlyIsMarked) {
  Launch(45, 114, 0, kFlightPrecompute);
  MatchActor& ball = m.actors[kActorBall];
  std::uint8_t r = kFlightInAir;
  while (r == kFlightInAir) r = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightPrecompute);
  EXPECT_EQ(r, kFlightDown);
  EXPECT_EQ(m.field.play.foulFlag, 1);
  EXPECT_EQ(m.field.play.ballExitPoint.x, 830);
  EXPECT_EQ(m.field.play.ballExitPoint.y, 0);
}

TEST_F(FieldTest, ScrollFollowsTheBallUpButNotDown) {
  MatchActor& ball = m.actors[kActorBall];
  m.field.play.viewFollowMode = 0;
  m.field.scroll = {640, 704};
  ball.x = 900;
  ball.y = 600;
  ball.targetX = 900;
  ball.targetY = 100;
  Field_ScrollToBall(m);
  EXPECT_EQ(m.field.scroll.x, 640);
  EXPECT_EQ(m.field.scroll.y, 480);
  ball.y = 1400;
  ball.targetY = 1700;
  Field_ScrollToBall(m);
  EXPECT_EQ(m.field.scroll.y, 480) << "never moved down toward home plate";
  ball.x = 1500;
  ball.targetX = 1600;
  Field_ScrollToBall(m);
  EXPECT_EQ(m.field.scroll.x, 980);

  m.field.play.viewFollowMode = 3;
  ball.x = 50;
  ball.y = 1770;
  Field_ScrollToBall(m);
  EXPECT_EQ(m.field.scroll.x, 0);
  EXPECT_EQ(m.field.scroll.y, 1300);
  for (auto [mode, x, y] : {std::tuple{90, 751, 1267}, {91, 266, 1267}, {92, 508, 1052}}) {
    m.field.play.viewFollowMode = static_cast<std::uint8_t>(mode);
    Field_ScrollToBall(m);
    EXPECT_EQ(m.field.scroll.x, x);
    EXPECT_EQ(m.field.scroll.y, y);
  }
  m.field.play.viewFollowMode = 7;
  Field_ScrollToBall(m);
  EXPECT_EQ(m.field.scroll.x, 508);
}

}  // namespace
