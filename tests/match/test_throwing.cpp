// The aim of a throw, the race of a throw against the runner, the direct
// throw or the relay through the cut-off man, and the bounds of the loops
// that walls could keep going.
#include <gtest/gtest.h>

#include <cmath>

#include "match/atbat/atbat.h"
#include "match/field/throwing.h"
#include "tests/match/throw_fixture.h"

namespace {

using matchtest::Draw;
using matchtest::Draws;
using matchtest::DrawScript;
using throwtest::ThrowFixture;

TEST_F(ThrowFixture, AimTakesTheFlatterAngleOrFallsShort) {
  struct Case {
    int throwPower;
    int distance;
    int angle;
    bool arrives;
  };
  // 150 over 400 could also go up at 86 degrees; the throw takes 3.
  const Case cases[] = {{60, 400, 3, true}, {40, 900, 22, true}, {22, 800, 0, false}, {60, 600, 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.throwPower << " over " << c.distance);
    m.actors[8].throwPower = static_cast<std::uint16_t>(c.throwPower);
    const int n = Ball_AimThrow(m, 8, 300, 1000, 300 + c.distance, 1000);
    EXPECT_EQ(m.field.flight.launchAngle, c.angle);
    EXPECT_EQ(Ball_LowLaunchAngle(Fielder_ThrowSpeed(m.actors[8]), c.distance), c.angle);
    const MatchActor& ball = m.actors[kActorBall];
    if (c.arrives) {
      EXPECT_GT(n, 0);
      EXPECT_LT(std::fabs(ball.x - (300 + c.distance)), 10);
      EXPECT_LT(ball.z, 24);
    } else {
      EXPECT_EQ(n, -1);
      EXPECT_LT(ball.x, 300 + c.distance - 10);
    }
    // Every aim leaves the count of its path for the pursuit.
    EXPECT_EQ(m.field.fielding.battedPointCount, m.field.paths.count);
  }
  EXPECT_EQ(Ball_LowLaunchAngle(150, 0), 0);
  EXPECT_EQ(Ball_LowLaunchAngle(0, 100), 0);
}

TEST_F(ThrowFixture, ThrowIsTriedWhileItArrivesWithin24FramesOfTheRunner) {
  // The shortstop's throw to first against the batter-runner: frames of the
  // aim + 13 + a draw of 0..10 against the frames he still runs + 25.
  GiveBall(6, 700, 1250);
  m.field.fielding.plan.releaseX = 700;
  m.field.fielding.plan.releaseY = 1250;
  const int steps = Ball_AimThrow(m, 6, 705, 1274, 1033, 1304);
  ASSERT_GT(steps, 0);
  struct Case {
    int late;  // frames the throw arrives after the runner
    int draw;
    std::uint8_t result;
  };
  const Case cases[] = {{24, 0, 2}, {25, 0, 0}, {24, 10, 2}, {25, 10, 0}, {-40, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.late << " frames late, draw " << c.draw);
    GiveBall(6, 700, 1250);
    m.field.fielding.plan.throwsPlanned = 0;
    Runner(0, 1, kHomeX, kHomeY, steps + 13 + c.draw - c.late);
    DrawScript script({c.draw});
    EXPECT_EQ(Fielder_TryThrowToBase(m, 0, 6, 0), c.result);
    EXPECT_EQ(script.draws(), Draws{Draw(0, 10)});
    EXPECT_EQ(m.field.fielding.plan.throwsPlanned, c.result != 0 ? 1 : 0);
    EXPECT_EQ(m.field.fielding.plan.targetBase, 1);
    EXPECT_EQ(m.playStatus, kBallHeld);
  }
}

TEST_F(ThrowFixture, HesitatingFielderLetsTheThrowGo) {
  // In a force play the fielder whose cached draw is 1 holds this time and
  // draws again at his next decision; the first to touch the ball never does.
  GiveBall(6, 700, 1250);
  m.field.fielding.plan.releaseX = 700;
  m.field.fielding.plan.releaseY = 1250;
  Cover(3, 1);
  Runner(0, 1, kHomeX, kHomeY, 500);
  for (int firstTouch : {-1, 6}) {
    SCOPED_TRACE(firstTouch);
    m.field.fielding.firstTouch = static_cast<std::int8_t>(firstTouch);
    m.actors[6].playFlags[2] = 1;
    DrawScript script({0});
    const std::uint8_t r = Fielder_TryThrowToBase(m, 1, 6, 1);
    EXPECT_EQ(r, firstTouch == 6 ? 2 : 0);
    EXPECT_EQ(m.actors[6].playFlags[2], firstTouch == 6 ? 1 : 255);
  }
}

TEST_F(ThrowFixture, InfielderNearAnUncoveredBaseRunsTheBallThere) {
  GiveBall(5, 700, 1280);  // 77 from third base
  m.field.fielding.plan.releaseX = 700;
  m.field.fielding.plan.releaseY = 1280;
  m.actors[6].coverRole = 3;  // on his way, not there yet
  Place(6, 760, 1150);
  Runner(2, 3, 830, 1091, 100);
  m.runners[1].target = 0;
  EXPECT_EQ(Fielder_TryThrowToBase(m, 3, 5, 1), 2);
  const MatchActor& a = m.actors[5];
  EXPECT_EQ(a.state, 1);
  EXPECT_EQ(a.coverRole, 3);
  EXPECT_EQ(a.targetX, 627);
  EXPECT_EQ(a.targetY, 1304);
  EXPECT_EQ(m.field.play.ballChaser, 0);
  EXPECT_EQ(m.field.fielding.plan.throwsPlanned, 0);
}

TEST_F(ThrowFixture, OutfielderThrowsDirectOrThroughTheCutoffMan) {
  struct Case {
    const char* name;
    int fielder, fx, fy, throwPower;
    int base;
    FieldPoint16 shortstop, second;
    std::vector<std::int32_t> forced;  // the ability draws made, forced
    bool relayed;
  };
  const Case cases[] = {
      // Within 100 of the cut-off man: always direct, no draw.
      {"near the cut-off man", 8, 830, 700, 60, 2, {830, 780}, {1000, 1000}, {}, false},
      // More than 300 from the base: always relayed.
      {"far from the base", 8, 830, 600, 60, 2, {830, 900}, {1000, 1000}, {}, true},
      // The direct throw cannot reach the base: relayed.
      {"weak arm", 9, 1000, 900, 16, 2, {700, 950}, {600, 1200}, {}, true},
      // Direct is quicker: the draws decide, 0 and 0 throw direct.
      {"quicker direct, sure", 7, 640, 1050, 60, 3, {830, 1250}, {1000, 1200}, {0, 0, 0}, false},
      {"quicker direct, unsure", 7, 640, 1050, 60, 3, {830, 1250}, {1000, 1200}, {0, 0, 999}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int f = 1; f <= 9; ++f) {
      const FieldPoint16 p = m.field.fielderPositions[static_cast<std::size_t>(f)];
      Place(f, p.x, p.y);
      m.actors[f].state = kStateStand;
      m.actors[f].retarget = 0;
      m.actors[f].coverRole = 0;
      m.actors[f].playFlags[2] = 255;
    }
    Place(6, c.shortstop.x, c.shortstop.y);
    Place(4, c.second.x, c.second.y);
    GiveBall(c.fielder, c.fx, c.fy);
    m.actors[c.fielder].throwPower = static_cast<std::uint16_t>(c.throwPower);
    m.field.live.cutoffMan = 255;
    m.field.fielding.plan.releaseX = c.fx;
    m.field.fielding.plan.releaseY = c.fy;
    Fielder_ThrowToBase(m, c.base, c.fielder);

    DrawScript script(c.forced);
    Fielder_StartThrow(m, c.fielder);
    EXPECT_EQ(script.draws().size(), c.forced.size());
    const FieldPoint16 b = kBasePositions[c.base];
    const FieldingState& fs = m.field.fielding;
    const MatchActor& thrower = m.actors[c.fielder];
    EXPECT_EQ(thrower.state, 9);
    EXPECT_EQ(fs.thrower, c.fielder);
    EXPECT_EQ(m.playStatus, kBallInHand);
    if (c.relayed) {
      EXPECT_EQ(m.field.play.ballChaser, 6);
      EXPECT_EQ(fs.plan.savedTargetX, c.shortstop.x);
      EXPECT_EQ(fs.plan.savedTargetY, c.shortstop.y);
      EXPECT_EQ(thrower.retarget, 9);
    } else {
      EXPECT_NE(m.field.play.ballChaser, 6);
      EXPECT_EQ(fs.plan.savedTargetX, b.x);
      EXPECT_EQ(fs.plan.savedTargetY, b.y);
    }
    // The receiver runs to the base.
    const int receiver = [&] {
      for (int k = 1; k <= 9; ++k)
        if (k != c.fielder && m.actors[k].coverRole == c.base && m.actors[k].state == 1) return k;
      return 0;
    }();
    ASSERT_NE(receiver, 0);
    EXPECT_NE(receiver, 6) << "the cut-off man never takes the throw at the base";
    EXPECT_EQ(fs.throwTargetBase, c.base);
  }
}

TEST_F(ThrowFixture, WallClearingScanIsBounded) {
  // A wall all round whose reflection keeps the ball's direction pointing
  // into it: every test of the scan finds it. The fielder steps 8 units
  // toward the middle of the picture at each restart, so around its middle
  // he steps back and forth for ever; the scan gives up after 64 restarts.
  GroundMap& g = m.field.ground;
  g.lastWallCode = kGroundFirstWall;
  g.walls[0] = {0, 100};
  g.bytes.fill(kGroundFirstWall);
  m.field.flight.direction = 90;
  GiveBall(6, 800, 900);
  Fielder_DecideThrow(m, 6);
  const MatchActor& a = m.actors[6];
  // x: 800, 808 .. 832, then 824 and 832 in turn; y: 892, 884, then 892 and
  // 884 in turn. After restart 64 both stand on their even value.
  EXPECT_EQ(a.x, 832);
  EXPECT_EQ(a.y, 884);
  EXPECT_EQ(m.actors[kActorBall].x, a.x);
  EXPECT_EQ(m.actors[kActorBall].y, a.y);
  // Nobody runs: he holds the ball and the play ends.
  EXPECT_EQ(a.state, kStateStand);
  EXPECT_EQ(m.playStatus, kBallDead);
  EXPECT_EQ(m.field.play.playEndCountdown, 40);
}

TEST_F(ThrowFixture, FielderAgainstAWallStepsAwayBeforeHeThrows) {
  // A wall facing +x left of x = 400: a fielder at x = 404 steps right
  // until the scan no longer reaches the wall.
  GroundMap& g = m.field.ground;
  g.lastWallCode = kGroundFirstWall;
  g.walls[0] = {270, 100};
  PaintGround(0, 0, 400, kFieldHeight, kGroundFirstWall);
  m.field.flight.direction = 270;
  GiveBall(6, 404, 900);
  Fielder_DecideThrow(m, 6);
  const MatchActor& a = m.actors[6];
  EXPECT_GT(a.x, 404);
  EXPECT_LT(a.x, 404 + 8 * 4);
  EXPECT_EQ(static_cast<int>(a.x - 404) % 8, 0);
}

TEST_F(ThrowFixture, AdvanceRunsStopAtTheirStepBound) {
  // A ball that keeps its speed never comes to rest by itself (walls put it
  // back to 10 or more at every contact). Here an arm far beyond any
  // player's rolls the ball on at the picture's edge: both runs end at the
  // bound with the speed still high.
  m.actors[6].throwPower = 12000;
  GiveBall(6, 1500, 1000);
  EXPECT_EQ(Ball_SimulateThrow(m, 6, 1500, 1000, 2000, 1000), -1);
  EXPECT_GE(m.field.flight.speed, 10) << "ended by the bound, not by the ball coming to rest";

  m.field.fielding.plan.releaseX = 1500;
  m.field.fielding.plan.releaseY = 1000;
  m.actors[kActorBall].targetX = 1600;
  m.actors[kActorBall].targetY = 1000;
  Ball_RunOutThrow(m, 0, 6);
  EXPECT_GE(m.field.flight.speed, 10);
  EXPECT_GT(m.field.fielding.throwPointCount, 0);
}

TEST_F(ThrowFixture, RunOutThrowRestsBeyondItsTarget) {
  // On open ground the run-out goes past the base and rolls to rest.
  GiveBall(6, 700, 1250);
  m.field.fielding.plan.releaseX = 700;
  m.field.fielding.plan.releaseY = 1250;
  Fielder_ThrowToBase(m, 1, 6);
  m.field.live.cutoffMan = 255;
  Runner(0, 1, kHomeX, kHomeY, 200);
  Fielder_StartThrow(m, 6);
  const FieldingState& fs = m.field.fielding;
  EXPECT_GT(fs.runOutEndX, 1033);
  EXPECT_GT(fs.throwPointCount, 0);
  const BallPathEntry& last = m.field.paths.path[static_cast<std::size_t>(fs.throwPointCount - 1)];
  EXPECT_NEAR(last.x, fs.runOutEndX, 1);
  // The real flight starts at the release point toward the base.
  const MatchActor& ball = m.actors[kActorBall];
  EXPECT_EQ(ball.x, 700);
  EXPECT_EQ(ball.y, 1250);
  EXPECT_EQ(fs.plan.savedTargetX, 1033);
  EXPECT_EQ(m.field.flight.passX, 1033);
  EXPECT_EQ(m.field.paths.count, 0);
}

TEST_F(ThrowFixture, TwoOutsSendTheQuickestFielderToFirstThenTheThrowGoes) {
  m.score.outs = 2;
  Runner(0, 1, kHomeX, kHomeY, 300);
  GiveBall(6, 700, 1250);
  DrawScript script;
  Fielder_DecideThrow(m, 6);
  // The first baseman covers; the shortstop keeps the ball for now.
  EXPECT_EQ(m.actors[3].state, 1);
  EXPECT_EQ(m.actors[3].coverRole, 1);
  EXPECT_EQ(m.field.fielding.throwTargetBase, 1);
  EXPECT_EQ(m.actors[6].state, 8);

  // Next frame he is on the base: the throw to first is set off.
  Cover(3, 1);
  Fielder_DecideThrow(m, 6);
  const MatchActor& ss = m.actors[6];
  EXPECT_EQ(ss.state, 9);
  EXPECT_EQ(ss.action, 5);
  EXPECT_EQ(ss.timer, Siai_ThrowCatchDelay(m, 5, 2, 0));
  EXPECT_EQ(m.field.fielding.thrower, 6);
  EXPECT_EQ(m.field.play.ballChaser, 3);
  EXPECT_EQ(m.playStatus, kBallInHand);
  // The right fielder backs first base up.
  EXPECT_EQ(m.actors[9].state, 0);
  EXPECT_EQ(m.actors[9].targetX, 1208);
  EXPECT_EQ(m.actors[9].targetY, 1173);
  EXPECT_TRUE(script.draws().empty());
}

TEST_F(ThrowFixture, QuickestToTheBaseWithTheBallRunsItThere) {
  m.score.outs = 2;
  Runner(0, 1, kHomeX, kHomeY, 300);
  GiveBall(3, 1000, 1250);
  Fielder_DecideThrow(m, 3);
  const MatchActor& a = m.actors[3];
  EXPECT_EQ(a.state, 1);
  EXPECT_EQ(a.coverRole, 1);
  EXPECT_EQ(a.timer, 1);
  EXPECT_EQ(m.field.play.ballHolder, 3);
  EXPECT_EQ(m.field.play.ballChaser, 0);
  EXPECT_EQ(m.playStatus, kBallHeld);
}

TEST_F(ThrowFixture, OutfielderThrowsAheadOfTheLeadRunnerOrHolds) {
  // A runner on his way to second with nobody covering it. The outfielder
  // who fielded the ball throws to third through the nearer middle
  // infielder; one who picked up a ball an infielder touched holds it and
  // decides again next frame.
  for (int firstTouch : {8, 6}) {
    SCOPED_TRACE(firstTouch);
    Field_ResetFieldingState(m);
    m.field.fielding.firstTouch = static_cast<std::int8_t>(firstTouch);
    m.field.live.cutoffMan = 255;
    Runner(1, 2, 1000, 1250, 5);
    Place(6, 760, 1150);
    Place(4, 932, 1159);
    GiveBall(8, 700, 600);
    DrawScript script;
    Fielder_DecideThrow(m, 8);
    EXPECT_TRUE(script.draws().empty());
    if (firstTouch == 8) {
      EXPECT_EQ(m.field.fielding.plan.targetBase, 3);
      EXPECT_EQ(m.field.fielding.plan.relayFlag, 1);
      EXPECT_EQ(m.field.live.cutoffMan, 6);
      EXPECT_EQ(m.field.play.ballChaser, 6);
      EXPECT_EQ(m.actors[8].state, 9);
      EXPECT_EQ(m.actors[8].timer, Siai_ThrowCatchDelay(m, 7, 5, 0));
      EXPECT_EQ(m.field.fielding.plan.savedTargetX, 760);
      EXPECT_EQ(m.field.fielding.plan.savedTargetY, 1150);
      EXPECT_EQ(m.playStatus, kBallInHand);
    } else {
      EXPECT_EQ(m.actors[8].state, 8);
      EXPECT_EQ(m.playStatus, kBallHeld);
      EXPECT_EQ(m.field.fielding.plan.throwsPlanned, 0);
      EXPECT_EQ(m.field.play.playEndCountdown, 40);
    }
  }
}

TEST_F(ThrowFixture, ThrowingMotionReleasesAtItsFrame) {
  struct Case {
    int action;
    int spriteFrame;
    bool released;
    bool done;  // state 10
  };
  const Case cases[] = {{5, 7, false, false},  {5, 8, true, true},    {15, 4, false, false}, {15, 5, true, true},
                        {45, 5, false, false}, {45, 6, true, true},   {45, 7, false, false}, {13, 11, false, false},
                        {13, 12, true, false}, {13, 17, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << " frame " << c.spriteFrame);
    GiveBall(6, 700, 1250);
    m.field.play.thrownBall = 0;
    m.field.fielding.thrower = 6;
    MatchActor& a = m.actors[6];
    a.state = 9;
    a.action = static_cast<std::int16_t>(c.action);
    a.spriteFrame = static_cast<std::int16_t>(c.spriteFrame);
    Fielder_ThrowMotion(m, 6);
    EXPECT_EQ(m.actors[kActorBall].active, c.released ? 1 : 0);
    EXPECT_EQ(m.field.play.thrownBall, c.released ? 1 : 0);
    EXPECT_EQ(m.playStatus, c.released ? kBallLive : kBallHeld);
    EXPECT_EQ(m.field.fielding.thrower, c.released ? 0 : 6);
    EXPECT_EQ(a.state, c.done ? 10 : 9);
    if (c.released) {
      EXPECT_EQ(m.field.flight.speed, 150);
    }
    // Reaction after the throw: twice the grade of his fielding (10 gives 1).
    EXPECT_EQ(a.reaction, 2);
  }
  // An outfielder's grade comes from 0.6 of his outfield aptitude.
  GiveBall(8, 900, 600);
  m.actors[8].state = 9;
  Fielder_ThrowMotion(m, 8);
  EXPECT_EQ(m.actors[8].reaction, 6);
}

TEST_F(ThrowFixture, RunnerPlayThrowGoesForTheStealingRunner) {
  struct Case {
    const char* name;
    int slot, target, state;
    int draw;
    int speed;  // of the flight set up
  };
  const Case cases[] = {
      {"steal of second", 1, 2, 28, 50, 150},
      {"steal of third, the slow throw", 2, 3, 28, 5, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (RunnerSlot& r : m.runners) r = RunnerSlot{};
    Runner(c.slot, c.target, 900, 1200, 40);
    m.actors[m.runners[c.slot].actor].state = static_cast<std::uint8_t>(c.state);
    GiveBall(2, 830, 1525);
    m.actors[2].state = 18;
    m.field.play.runnerPlay = 1;
    m.field.live.runnerPlayReceiver = 6;
    for (int k = 7; k <= 9; ++k) m.actors[k].state = kStateStand;
    DrawScript script({c.draw});
    Fielder_ThrowOnRunnerPlay(m, 2);
    EXPECT_EQ(script.draws(), Draws{Draw(0, 100)});
    const MatchActor& catcher = m.actors[2];
    EXPECT_EQ(catcher.state, 9);
    EXPECT_EQ(catcher.action, 5);
    EXPECT_EQ(catcher.timer, 0);
    EXPECT_EQ(m.field.fielding.throwTargetBase, c.target);
    EXPECT_EQ(m.field.play.ballChaser, 6);
    EXPECT_EQ(m.field.fielding.thrower, 2);
    EXPECT_EQ(m.field.flight.speed, c.speed);
    EXPECT_EQ(m.actors[kActorBall].active, 0);
    const int backup = c.target == 2 ? 8 : 7;
    EXPECT_EQ(m.actors[backup].state, 0);
    std::int16_t x = 0, y = 0;
    Field_PolarToField(x, y, m.field.flight.direction, 700);
    EXPECT_EQ(m.actors[backup].targetX, x);
    EXPECT_EQ(m.actors[backup].targetY, y);
  }
}

TEST_F(ThrowFixture, CatcherCarriesTheBallHomeForARunnerComingBack) {
  Runner(3, 4, 700, 1400, 40);
  m.actors[m.runners[3].actor].state = 21;
  GiveBall(2, 830, 1525);
  m.actors[2].state = 18;
  m.field.play.runnerPlay = 1;
  DrawScript script({50});
  Fielder_ThrowOnRunnerPlay(m, 2);
  const MatchActor& catcher = m.actors[2];
  EXPECT_EQ(catcher.state, 1);
  EXPECT_EQ(catcher.coverRole, 4);
  EXPECT_EQ(catcher.targetX, kHomeX);
  EXPECT_EQ(catcher.targetY, kHomeY);
  EXPECT_EQ(m.field.play.ballHolder, 2);
}

TEST_F(ThrowFixture, ThrowElsewhereWhenFirstWasInTimeMarksTheCaption) {
  // The shortstop forces the runner at second; the batter-runner still has
  // `frames` to run to first. The caption's draw is made only when all its
  // other conditions hold.
  struct Case {
    int frames;
    bool holding;
    bool mark;
    std::size_t draws;
  };
  const Case cases[] = {{300, false, true, 3}, {5, false, false, 3}, {300, true, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << (c.holding ? " holding" : ""));
    Field_ResetFieldingState(m);
    m.field.live.throwCaptionMark = 0;
    m.field.play.thrownBall = 0;
    m.field.fielding.firstTouch = 6;
    for (int f = 1; f <= 9; ++f) {
      m.actors[f].coverRole = 0;
      m.actors[f].backupFlagA = 0;
      m.actors[f].playFlags[2] = 255;
    }
    Runner(0, 1, kHomeX, kHomeY, c.frames);
    m.runners[0].holding = c.holding ? 1 : 0;
    Runner(1, 2, 900, 1200, 100);
    m.runners[1].forced = 1;
    Cover(4, 2);
    GiveBall(6, 760, 1150);
    DrawScript script({0, 0, 0});
    Fielder_DecideThrow(m, 6);
    EXPECT_EQ(m.actors[6].state, 9);
    EXPECT_EQ(m.field.fielding.throwTargetBase, 2);
    EXPECT_EQ(m.field.live.throwCaptionMark, c.mark ? 1 : 0);
    ASSERT_EQ(script.draws().size(), c.draws);
    EXPECT_EQ(script.draws()[0], Draw(0, 1000));  // his throw draw
    EXPECT_EQ(script.draws()[1], Draw(0, 10));    // the race to second
    if (c.draws == 3) {
      EXPECT_EQ(script.draws()[2], Draw(0, 10));
    }
  }
}

TEST_F(ThrowFixture, PivotManThrowsOnToFirstAfterTheOutAtSecond) {
  m.field.fielding.outAtFirstMark = 1;
  Runner(0, 1, 900, 1420, 60);
  Runner(1, 2, 860, 1150, 10);
  m.runners[1].out = 1;
  Cover(4, 2);
  m.field.play.ballHolder = 4;
  MatchActor& ball = m.actors[kActorBall];
  ball.x = ball.exactX = 830;
  ball.y = ball.exactY = 1091;
  m.actors[4].state = 8;
  m.playStatus = kBallHeld;
  DrawScript script;
  Fielder_DecideThrow(m, 4);
  const MatchActor& a = m.actors[4];
  EXPECT_EQ(a.state, 9);
  EXPECT_EQ(a.action, 45) << "the pivot throw: a runner heading for second is near";
  EXPECT_EQ(m.field.fielding.plan.targetBase, 1);
  EXPECT_EQ(m.field.fielding.outAtFirstMark, 0);
  EXPECT_EQ(m.field.play.ballChaser, 3);
  EXPECT_TRUE(script.draws().empty());
}

TEST_F(ThrowFixture, MatchOverEndsThePlayWithTheGameSetCall) {
  m.score.matchOver = 1;
  m.progress.halfInning = 17;
  m.score.halfInningRuns = 2;
  Runner(0, 1, 1000, 1320, 3);
  m.runners[0].base = 1;
  GiveBall(8, 900, 600);
  Fielder_DecideThrow(m, 8);
  EXPECT_EQ(m.field.play.umpireCall, kCallGameSet);
  EXPECT_EQ(m.matchEndHandled, 1);
  EXPECT_EQ(m.score.lineScore[8][1], 2);
  // Nothing is booked here: the end of the play books the last plate
  // appearance, which this mark would skip.
  EXPECT_EQ(m.field.live.finalBookedFlag, 0);
  EXPECT_EQ(m.playStatus, kBallDead);
  EXPECT_TRUE(Called("stop music"));
  EXPECT_EQ(Count("sound " + std::to_string(static_cast<int>(FieldSound::GameSetVoice))), 1);
  // Once handled, a second frame books nothing more.
  Fielder_DecideThrow(m, 8);
  EXPECT_EQ(Count("stop music"), 1);
}

TEST_F(ThrowFixture, WinningRunIsThrownOutAtHomeOrNowhere) {
  // Score level, fewer than two out and the infield in: the throw goes home
  // for the runner heading there, or no throw is tried at all; without the
  // order the fielder draws his throw draw and tries the forces first.
  struct Case {
    bool infieldIn;
    int x, y;  // the ball
    int planned;
    Draws draws;
  };
  const Case cases[] = {
      {true, 760, 1250, 1, {Draw(0, 10)}},
      {true, 1000, 700, 0, {Draw(0, 10)}},  // too far to beat him
      {false, 760, 1250, 1, {Draw(0, 1000), Draw(0, 10)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.infieldIn << " " << c.x << "," << c.y);
    Field_ResetFieldingState(m);
    m.field.fielding.firstTouch = 6;
    m.atBat.defenceWord = c.infieldIn ? kDefInfieldIn : 0;
    for (RunnerSlot& r : m.runners) r = RunnerSlot{};
    Runner(3, 4, 780, 1470, 1);
    Cover(2, 4);
    GiveBall(6, c.x, c.y);
    m.actors[6].playFlags[2] = 255;
    m.field.fielding.plan.releaseX = c.x;
    m.field.fielding.plan.releaseY = c.y;
    DrawScript script({0, 0});
    Fielder_ChooseThrow(m, 6);
    EXPECT_EQ(m.field.fielding.plan.targetBase, 4);
    EXPECT_EQ(m.field.fielding.plan.throwsPlanned, c.planned);
    EXPECT_EQ(script.draws(), c.draws);
  }
}

}  // namespace
