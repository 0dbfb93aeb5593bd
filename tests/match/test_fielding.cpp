// The fielders: whole plays on the large park with sure-handed fielders
// (the high fly to centre, a forced muff), and the rules underneath: the
// chooser after a muff, the bounce and the wall, the stopped ball's cut-off
// man, the tag that needs four frames, the infield fly, the waits before a
// throw decision, the cover of second, the bound on the pre-computed flight.
#include <gtest/gtest.h>

#include <cmath>

#include "match/field/field_internal.h"
#include "match/field/fielding.h"
#include "match/field/throwing.h"
#include "tests/match/play_fixture.h"

namespace {

using matchtest::DrawScript;
using playtest::PlayFixture;

class Fielding : public PlayFixture {
 protected:
  // Defence 20 and experience 1,500: no muff, no hesitation.
  void SureHanded() {
    for (int i = 0; i < 9; ++i) {
      m.atBat.fielder[i].player = static_cast<std::int8_t>(i);
      m.atBat.fielder[i].defence = 20;
    }
    for (auto& t : teams)
      for (PlayerRecord& p : t.players) p.experience = 1500;
    for (int f = 1; f <= 9; ++f) m.actors[f].throwPower = 40;  // throws at 100
  }

  // Fielder f with the ball in flight right at his glove.
  void BallAtFielder(int f, double height, int launch) {
    MatchActor& b = m.actors[kActorBall];
    const MatchActor& a = m.actors[f];
    b.x = b.exactX = a.x;
    b.y = b.exactY = a.y;
    b.z = height;
    b.active = 1;
    m.playStatus = kBallLive;
    m.field.play.battedLaunchAngle = static_cast<std::int16_t>(launch);
    m.field.play.battedBallKind = launch > 15 ? 1 : 2;
  }

  void ResetPlay() {
    m.field.play = FieldPlayState{};
    m.field.live = LivePlayState{};
    Field_ResetFieldingState(m);
    Field_ResetPursuitState(m);
    Field_ClearPathTables(m);
  }

  // Runs frames until `done` holds; false when the play ended first or
  // `limit` frames passed.
  template <typename Pred>
  bool RunUntil(Pred done, int limit = 1500) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (Field_PlayStep(m)) return false;
    }
    return done();
  }
};

TEST_F(Fielding, TheCentreFielderCatchesTheHighFlyForOneOut) {
  UseStadium(GroundMapKind::National);
  SureHanded();
  StartBattedBall(30, 100, 0);
  EXPECT_EQ(m.field.live.chosenFielder, 8);
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(m.score.outs, 1);
  EXPECT_EQ(m.field.fielding.firstTouch, 8);
  EXPECT_EQ(m.field.play.fieldedBy, 0);
  EXPECT_EQ(m.field.play.umpireCall, kCallOut);
}

// With every fielder at reaction 10 and speed 6 the third baseman, not the
// shortstop, meets this grounder first on its path.
TEST_F(Fielding, TheGrounderIsFieldedAfterItsBounceAndThrownToFirstInTime) {
  UseStadium(GroundMapKind::National);
  SureHanded();
  StartBattedBall(355, 60, 340);
  EXPECT_EQ(m.field.live.chosenFielder, 5);
  EXPECT_GE(m.field.play.meetBounceCount, 1);
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(m.field.fielding.firstTouch, 5);
  EXPECT_EQ(m.field.fielding.outAtFirstMark, 1);
  EXPECT_EQ(m.score.outs, 1);
}

TEST_F(Fielding, AForcedMuffSpringsTheBallAwayAndAnotherFielderChases) {
  UseStadium(GroundMapKind::National);
  SureHanded();
  m.atBat.fielder[7].defence = 0;  // the centre fielder: muffs on a draw of 90 or more
  StartBattedBall(30, 100, 0);
  const std::int16_t direction = m.field.flight.direction;
  DrawScript draws({100, 3});
  ASSERT_TRUE(RunUntil([&] { return m.actors[8].state == kStateMuffed; }));
  ASSERT_GE(draws.draws().size(), 2u);
  EXPECT_EQ(draws.draws()[0], (matchtest::Draw{0, 100}));
  EXPECT_EQ(draws.draws()[1], (matchtest::Draw{0, 34}));
  EXPECT_GE(m.field.flight.speed, 15);
  EXPECT_LE(m.field.flight.speed, 20);
  EXPECT_EQ(m.field.flight.direction, field::Wrap360(direction + 40));
  EXPECT_EQ(m.field.play.fieldedBy, 18);  // muffed on the fly
  EXPECT_EQ(m.actors[8].retarget, 10);
  ASSERT_TRUE(Field_Chaser(m));
  EXPECT_NE(*Field_Chaser(m), 8);
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(m.score.outs, 0);
}

// The muffed ball's new chaser is never the fielder who muffed it, even
// when nobody else is free to go: then the nearest of the others goes.
TEST_F(Fielding, AfterAMuffTheChaserIsAnotherFielderEvenWhenNoneIsFree) {
  UseOpenGround();
  Field_PlaceFieldersDefault(m);
  for (int f = 1; f <= 9; ++f) m.actors[f].timer = 0;
  // Four fielders stand on the bases, the other four are re-deciding.
  const int onBase[4] = {3, 4, 5, 2};
  for (int i = 0; i < 4; ++i) {
    const FieldPoint16 p = Field_BasePoint(i + 1);
    Actor_SetMove(m.actors[onBase[i]], p.x, p.y, p.x, p.y);
  }
  for (int f : {1, 7, 8, 9}) m.actors[f].retarget = 10;
  m.atBat.fielder[5].defence = 0;
  BallAtFielder(6, 10, 50);
  m.field.flight.speed = 60;
  m.field.flight.direction = 0;
  DrawScript draws({100, 0});
  EXPECT_EQ(Fielder_FieldBallRunning(m, 6), 0);
  EXPECT_EQ(m.actors[6].state, kStateMuffed);
  EXPECT_EQ(m.actors[6].timer, 20);
  EXPECT_EQ(m.field.flight.speed, 18);  // 60 x 0.3
  ASSERT_TRUE(Field_Chaser(m));
  const int chaser = *Field_Chaser(m);
  EXPECT_NE(chaser, 6);
  // The nearest of the others to where the ball comes down.
  const FieldPoint16 land = m.field.play.landingPoint;
  for (int f = 1; f <= 9; ++f) {
    if (f == 6 || f == chaser) continue;
    EXPECT_GE(Field_Distance(m.actors[f].x, m.actors[f].y, land.x, land.y),
              Field_Distance(m.actors[chaser].startX, m.actors[chaser].startY, land.x, land.y) - 1)
        << "fielder " << f;
  }
  EXPECT_EQ(m.actors[chaser].state, kStateRun);
}

TEST_F(Fielding, MuffedBallSpeedStaysBetweenFifteenAndTwenty) {
  struct Case {
    int speed, after;
  };
  const Case cases[] = {{10, 15}, {40, 15}, {60, 18}, {66, 19}, {100, 20}, {300, 20}};
  UseOpenGround();
  Field_PlaceFieldersDefault(m);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    m.actors[6].state = kStateRun;
    m.actors[6].retarget = 0;
    m.actors[6].drawCache[0] = 255;
    m.field.fielding.firstTouch = -1;
    m.field.play.fieldedBy = 0;
    m.field.play.bounceCount = 0;
    m.atBat.fielder[5].defence = 0;
    BallAtFielder(6, 10, 50);
    m.field.flight.speed = static_cast<std::int16_t>(c.speed);
    DrawScript draws({100, 34});
    Fielder_FieldBallRunning(m, 6);
    EXPECT_EQ(m.field.flight.speed, c.after);
    EXPECT_EQ(m.field.flight.launchAngle, 350);
  }
}

// A ground contact keeps 0.9 of the incoming angle and costs
// (0.007 x new angle + 0.1) of the speed; a wall keeps a tenth of the
// speed, never below 10.
TEST_F(Fielding, BounceOffTheGroundAndOffTheWall) {
  struct Case {
    std::uint8_t result;
    int incoming, speed;
    std::uint8_t descending;
    int angle, after;
    std::uint8_t status;
  };
  const Case cases[] = {
      {kFlightDown, 30, 100, 0, 27, 71, kBallLive},   // x 0.711
      {kFlightDown, 30, 200, 0, 27, 142, kBallLive},
      {kFlightDown, 10, 50, 0, 9, 41, kBallLive},
      {kFlightDown, 1, 50, 0, 0, 49, kBallRolling},   // flat: it rolls, one less each time
      {kFlightWall, 30, 60, 0, 27, 10, kBallLive},
      {kFlightWall, 30, 150, 0, 27, 15, kBallLive},
      {kFlightWall, 30, 100, 0, 27, 10, kBallLive},
      {kFlightWall, 30, 150, 1, 333, 15, kBallLive},  // falling: it leaves downward
  };
  UseOpenGround();
  Field_PlaceFieldersDefault(m);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.result) << " " << c.incoming << " " << c.speed);
    MatchActor& b = m.actors[kActorBall];
    b.x = b.exactX = b.startX = 830;
    b.y = b.exactY = b.startY = 900;
    b.z = 0;
    m.playStatus = kBallLive;
    m.field.play.bounceCount = 1;
    m.field.play.thrownBall = 0;
    m.field.flight.flightAngle = static_cast<std::int16_t>(c.incoming);
    m.field.flight.speed = static_cast<std::int16_t>(c.speed);
    m.field.flight.descendingMark = c.descending;
    m.field.flight.direction = 0;
    m.field.flight.startHeight = 30;  // where a wall contact leaves the ball
    EXPECT_EQ(Ball_AfterFlightStep(m, c.result), 0);
    EXPECT_EQ(m.field.flight.launchAngle, c.angle);
    EXPECT_EQ(m.field.flight.speed, c.after);
    EXPECT_EQ(m.playStatus, c.status);
    EXPECT_EQ(m.field.fielding.fenceMark, c.result == kFlightWall ? 1 : 0);
    EXPECT_EQ(m.field.play.bounceCount, 2);
    EXPECT_EQ(m.field.play.secondStepFlag, 1);
  }
}

TEST_F(Fielding, ABallStoppedInTheOutfieldAfterAnInfielderChasedItSendsOutTheCutoffMan) {
  struct Case {
    int direction, cutoff;
  };
  const Case cases[] = {{30, 4}, {0, 6}, {200, 6}};
  UseOpenGround();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    Field_PlaceFieldersDefault(m);
    m.field.live.cutoffMan = 255;
    m.field.play.battedDirection = static_cast<std::int16_t>(c.direction);
    m.field.play.ballChaser = 5;
    MatchActor& b = m.actors[kActorBall];
    b.x = b.exactX = 860;
    b.y = b.exactY = 640;
    m.playStatus = kBallRolling;
    m.field.play.bounceCount = 3;
    m.field.flight.flightAngle = 0;
    m.field.flight.speed = 1;
    Ball_AfterFlightStep(m, kFlightInAir);
    EXPECT_EQ(m.playStatus, kBallFetched);
    ASSERT_TRUE(Field_Chaser(m));
    EXPECT_EQ(*Field_Chaser(m), 8);
    EXPECT_EQ(m.actors[8].state, kStateRun);
    EXPECT_EQ(m.field.live.cutoffMan, c.cutoff);
    const MatchActor& cm = m.actors[c.cutoff];
    EXPECT_NEAR(Field_Distance(cm.targetX, cm.targetY, kHomeX, kHomeY), 600, 2);
  }
}

// The holder tags a runner who stays within 10 units of him (strictly, on
// both axes) for four frames running; leaving the box starts the count
// again.
TEST_F(Fielding, ATagNeedsFourFramesInsideTenUnits) {
  struct Case {
    const char* frames;  // per frame: 'i' 5 units away, 'e' 9.9, 'o' 10 (outside)
    int outAt;           // frame of the out, 0 none
  };
  const Case cases[] = {
      {"iiii", 4}, {"iiio", 0}, {"iiioiii", 0}, {"iiioiiii", 8}, {"eeee", 4}, {"oooo", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    m.score.outs = 0;
    for (RunnerSlot& r : m.runners) r = RunnerSlot{};
    PutRunnerOn(1, 3);
    RunnerSlot& r = m.runners[1];
    r.target = 2;
    r.holding = 0;
    MatchActor& f = m.actors[6];
    const FieldPoint16 second = Field_BasePoint(2);
    Actor_SetMove(f, second.x, second.y, second.x, second.y);
    for (std::uint8_t& k : f.playFlags) k = 0;
    m.field.play.ballHolder = 6;
    m.playStatus = kBallHeld;
    int outAt = 0;
    for (int i = 0; c.frames[i] != '\0'; ++i) {
      const double d = c.frames[i] == 'i' ? 5 : (c.frames[i] == 'e' ? 9.9 : 10);
      MatchActor& a = m.actors[r.actor];
      a.x = second.x + d;
      a.y = second.y - d;
      if (Fielder_CheckTags(m, 6) == 1 && outAt == 0) outAt = i + 1;
      if (m.playStatus != kBallHeld) m.playStatus = kBallHeld;  // keep holding for the count
    }
    EXPECT_EQ(outAt, c.outAt);
    EXPECT_EQ(r.out, c.outAt != 0 ? 1 : 0);
    EXPECT_EQ(m.score.outs, c.outAt != 0 ? 1 : 0);
  }
}

TEST_F(Fielding, InfieldFlyWithOneOutAndRunnersOnFirstAndSecond) {
  struct Case {
    const char* what;
    int outs;
    bool runnerOnSecond;
    std::uint8_t bunt;
    int targetY;  // the chaser's catching point, straight up from home plate
    std::uint8_t infieldFly;
  };
  const Case cases[] = {
      {"called", 1, true, 0, 1320, 1},
      {"two out", 2, true, 0, 1320, 0},
      {"runner on first only", 1, false, 0, 1320, 0},
      {"bunt order", 1, true, kBuntBunt, 1320, 0},
      {"beyond 210 of the mound", 1, true, 0, 1080, 0},
      {"in the outfield", 1, true, 0, 900, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.score.outs = static_cast<std::int8_t>(c.outs);
    for (RunnerSlot& r : m.runners) r = RunnerSlot{};
    PutBatterRunner();
    PutRunnerOn(1, 3);
    if (c.runnerOnSecond) PutRunnerOn(2, 4);
    m.signs.buntMode = c.bunt;
    m.field.live.infieldFly = 0;
    m.field.play.battedBallKind = 1;
    m.field.play.thrownBall = 0;
    m.field.play.ballChaser = 6;
    MatchActor& chaser = m.actors[6];
    Actor_SetMove(chaser, 830, c.targetY, 830, c.targetY);
    chaser.backupFlagB = 1;
    MatchActor& b = m.actors[kActorBall];
    b.z = 120;
    m.field.flight.verticalSpeed = 10;
    m.field.flight.gTimesT = 20;  // coming down
    m.playStatus = kBallLive;
    Ball_AfterFlightStep(m, kFlightInAir);
    EXPECT_EQ(m.field.live.infieldFly, c.infieldFly);
    EXPECT_EQ(m.score.outs, c.outs + (c.infieldFly == 1 ? 1 : 0));
    if (c.infieldFly == 1) {
      EXPECT_EQ(m.field.play.umpireCall, kCallInfieldFly);
      EXPECT_EQ(m.field.play.playEndCountdown, 127);
      for (int s = 0; s <= 2; ++s) EXPECT_EQ(m.actors[m.runners[s].actor].state, kStateGathered) << s;
    }
  }
}

// The wait before the throw decision is the fielder's grade at his
// position times 2 after a take (state 5), times 4 after a tag (17).
TEST_F(Fielding, WaitWithTheBallIsTheGradeTimesTwoOrFour) {
  struct Case {
    int aptitude, grade;
  };
  const Case cases[] = {{0, 5}, {3, 4}, {10, 1}, {15, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aptitude);
    Fielder(6).fielding[5] = static_cast<U8>(c.aptitude);
    for (std::uint8_t state : {kStateAfterTake, kStateAfterTag}) {
      MatchActor& a = m.actors[6];
      a.state = state;
      a.timer = 0;
      m.field.play.foulFlag = 0;
      Fielder_DispatchState(m, 6);
      EXPECT_EQ(a.state, kStateDecide);
      EXPECT_EQ(a.timer, c.grade * (state == kStateAfterTake ? 2 : 4));
    }
  }
  MatchActor& a = m.actors[6];
  a.state = kStateAfterTake;
  m.field.play.foulFlag = 1;
  Fielder_DispatchState(m, 6);
  EXPECT_EQ(a.state, kStateStand) << "a dead ball is not played";
}

TEST_F(Fielding, TheSecondBasemanNeverCoversSecondWhileTheLeftFielderChases) {
  struct Case {
    int chaser, coverer;
  };
  // The second baseman is the nearest to second base; the shortstop next.
  const Case cases[] = {{8, 4}, {7, 6}, {9, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chaser);
    Field_PlaceFieldersDefault(m);
    for (int f = 1; f <= 9; ++f) m.actors[f].coverRole = 0;
    Actor_SetMove(m.actors[4], 860, 1120, 860, 1120);
    Actor_SetMove(m.actors[6], 790, 1130, 790, 1130);
    m.field.play.ballChaser = static_cast<std::uint8_t>(c.chaser);
    m.field.play.ballHolder = 0;
    m.field.live.cutoffMan = 255;
    for (RunnerSlot& r : m.runners) r = RunnerSlot{};
    PutBatterRunner();
    Actor_SetMove(m.actors[m.runners[0].actor], 1000, 1330, 1033, 1304);
    Field_CoverSecond(m);
    EXPECT_EQ(m.actors[c.coverer].coverRole, 2);
    EXPECT_EQ(m.actors[c.coverer].state, kStateRun);
  }
}

// A fly taken on the run: with fewer than two out the batter is out and a
// runner who left first goes back (the catcher then decides a throw); the
// third out ends the frame and the ball is dead.
TEST_F(Fielding, AFlyCaughtOnTheRun) {
  struct Case {
    int outs;
    bool runnerOff;
    std::uint8_t result, status, catcherState;
  };
  const Case cases[] = {
      {0, false, 0, kBallHeld, kStateStand},
      {1, true, 0, kBallHeld, kStateAfterTake},
      {2, true, 255, kBallDead, kStateStand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outs << " out" << (c.runnerOff ? ", runner off first" : ""));
    SureHanded();
    m.score.outs = static_cast<std::int8_t>(c.outs);
    for (RunnerSlot& r : m.runners) r = RunnerSlot{};
    PutBatterRunner();
    if (c.runnerOff) {
      PutRunnerOn(1, 3);
      m.runners[1].target = 2;
      m.runners[1].holding = 0;
      MatchActor& r = m.actors[m.runners[1].actor];
      Actor_SetMove(r, 930, 1200, 830, 1091);
      r.state = kStateWalkIn;
    }
    ResetPlay();
    Field_PlaceFieldersDefault(m);
    MatchActor& cf = m.actors[8];
    cf.state = kStateUnderFly;
    cf.timer = 0;
    m.field.play.ballChaser = 8;
    BallAtFielder(8, 10, 50);
    m.field.flight.speed = 80;
    EXPECT_EQ(Fielder_FieldBallRunning(m, 8), c.result);
    EXPECT_EQ(m.score.outs, c.outs + 1);
    EXPECT_EQ(m.playStatus, c.status);
    EXPECT_EQ(m.field.play.umpireCall, kCallOut);
    EXPECT_EQ(m.runners[0].out, 1);
    EXPECT_EQ(m.field.fielding.firstTouch, 8);
    EXPECT_EQ(m.field.play.ballHolder, 8);
    EXPECT_EQ(cf.state, c.catcherState);
    if (c.runnerOff && c.outs < 2) {
      EXPECT_EQ(m.runners[1].target, 1) << "sent back to first";
      EXPECT_EQ(m.actors[m.runners[1].actor].state, kStateWalkToPosition);
    }
  }
}

// A catch motion that reaches its catch frame without the ball: the
// fielder stands and another goes for the ball, unless a thrower already
// has it in his hand.
TEST_F(Fielding, ACatchMotionThatMissesSendsAnotherFielder) {
  for (std::uint8_t status : {kBallLive, kBallInHand}) {
    SCOPED_TRACE(int(status));
    UseOpenGround();
    ResetPlay();
    Field_PlaceFieldersDefault(m);
    for (int f = 1; f <= 9; ++f) m.actors[f].timer = 0;
    m.progress.playStart = 0;
    m.playStatus = status;
    MatchActor& b = m.actors[kActorBall];
    b.x = b.exactX = 830;
    b.y = b.exactY = 700;
    b.z = 5;
    // The batted ball's path runs out toward centre field.
    for (int i = 0; i < 50; ++i) {
      BallPathEntry& e = m.field.paths.path[static_cast<std::size_t>(i)];
      e.x = 830;
      e.y = static_cast<std::int16_t>(700 - 4 * i);
      e.height = 0;
      e.time = static_cast<std::uint32_t>(i);
    }
    m.field.fielding.battedPointCount = 50;
    m.field.play.ballChaser = 6;
    MatchActor& ss = m.actors[6];
    ss.state = kStateLowCatch;
    ss.lowCatch = 1;
    ss.spriteFrame = 16;
    Fielder_DispatchState(m, 6);
    EXPECT_EQ(ss.lowCatch, 0);
    EXPECT_EQ(ss.state, kStateStand);
    EXPECT_EQ(m.progress.playStart, 1);
    if (status == kBallInHand) {
      EXPECT_EQ(m.field.play.ballChaser, 6) << "nobody is sent";
    } else {
      EXPECT_EQ(m.field.play.ballChaser, 8);
      EXPECT_EQ(m.actors[8].state, kStateRun);
    }
  }
}

// Along a throw's path the chaser is the nearest fielder to the first point
// at height 24 or less that he reaches in time (his reaction counted);
// without such a point, the fielder nearest to the path's last point.
TEST_F(Fielding, TheInterceptorIsChosenAlongTheThrowsPath) {
  struct Case {
    int reaction;     // of the second baseman, who stands beside the path
    int height;       // of every point
    int chaser, goalY;
  };
  const Case cases[] = {
      {0, 0, 4, 1252},   // point 12: 60 units, 10 frames at speed 6 plus the start
      {30, 0, 4, 1124},  // point 44: 82 units, 14 frames and 30 of reaction
      {10, 40, 8, 900},  // too high everywhere: the end of the path
  };
  UseOpenGround();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reaction << " " << c.height);
    ResetPlay();
    for (int f = 1; f <= 9; ++f) Actor_SetMove(m.actors[f], 100.0 * f, 100, 100.0 * f, 100);
    Actor_SetMove(m.actors[4], 860, 1200, 860, 1200);
    Actor_SetMove(m.actors[8], 830, 880, 830, 880);
    m.actors[4].reaction = static_cast<std::int16_t>(c.reaction);
    // A path straight up the field from (830, 1300), four units a frame.
    for (int i = 0; i <= 100; ++i) {
      BallPathEntry& e = m.field.paths.path[static_cast<std::size_t>(i)];
      e.x = 830;
      e.y = static_cast<std::int16_t>(1300 - 4 * i);
      e.height = static_cast<std::int16_t>(c.height);
      e.time = static_cast<std::uint32_t>(i);
    }
    m.field.fielding.throwPointCount = 101;
    MatchActor& b = m.actors[kActorBall];
    b.x = 830;
    b.y = 1300;
    Field_ChooseInterceptor(m);
    ASSERT_TRUE(Field_Chaser(m));
    EXPECT_EQ(*Field_Chaser(m), c.chaser);
    const MatchActor& a = m.actors[c.chaser];
    EXPECT_EQ(a.targetX, 830);
    EXPECT_EQ(a.targetY, c.goalY);
    EXPECT_EQ(a.state, kStateRun);
  }
}

// Whole plays with runners on first and second and clumsy fielders (muffs
// on the fly and on the ground, infield flies): every play ends under the
// watchdog with at most three out.
TEST_F(Fielding, PlaysWithRunnersAndMuffsAllEnd) {
  const int angles[] = {5, 25, 60, 80, 345};
  const int speeds[] = {40, 110};
  const int directions[] = {10, 330, 40};
  UseStadium(GroundMapKind::Prefectural);
  int muffs = 0;
  for (int outs = 0; outs <= 2; ++outs)
    for (int angle : angles)
      for (int speed : speeds)
        for (int direction : directions) {
          SCOPED_TRACE(testing::Message() << outs << " out (" << angle << ", " << speed << ", " << direction << ")");
          for (int i = 0; i < 9; ++i) m.atBat.fielder[i].defence = 0;
          for (int f = 1; f <= 9; ++f) {
            m.actors[f].throwPower = 36;
            m.actors[f].retarget = 0;
            m.actors[f].drawCache[0] = 255;
          }
          m.score.outs = static_cast<std::int8_t>(outs);
          m.field.play = FieldPlayState{};
          m.field.live = LivePlayState{};
          for (RunnerSlot& r : m.runners) r = RunnerSlot{};
          PutRunnerOn(1, 3);
          PutRunnerOn(2, 4);
          StartBattedBall(angle, speed, direction);
          const PlayRun run = Field_RunPlay(m);
          ASSERT_TRUE(run.finished) << run.dump;
          EXPECT_LE(m.score.outs, 3);
          if (m.field.play.fieldedBy != 0 || m.field.fielding.muffedBy != 0) ++muffs;
        }
  EXPECT_GT(muffs, 0);
}

// A pre-computed flight that never comes to rest stops after its bound.
TEST_F(Fielding, ThePreComputedFlightEndsAfterItsStepBound) {
  struct Endless : playtest::RecordingHooks {
    using RecordingHooks::RecordingHooks;
    std::uint8_t PrecomputeBounce(MatchContext&, std::uint8_t) override { return 0; }
  };
  std::vector<std::string> log;
  Endless endless(log);
  m.field.hooks = &endless;
  UseOpenGround();
  SetUpFlight(30, 60, 0, kFlightThrow);
  EXPECT_EQ(Ball_PrecomputeBattedFlight(m), kPrecomputeSteps);
  m.field.hooks = &hooks;
}

TEST_F(Fielding, ThePreComputedGrounderBouncesOnUntilItRests) {
  UseOpenGround();
  m.playStatus = kBallLive;
  m.field.play.bounceCount = 0;
  Field_ClearPathTables(m);
  SetUpFlight(20, 60, 0, kFlightThrow);
  const int steps = Ball_PrecomputeBattedFlight(m);
  EXPECT_LT(steps, kPrecomputeSteps);
  EXPECT_LT(m.field.flight.speed, 1);
  EXPECT_GE(m.field.play.bounceCount, 2);
  // The path table holds entries after the first bounce.
  int bounced = 0;
  for (int i = 0; i < m.field.paths.count; ++i)
    if (m.field.paths.path[static_cast<std::size_t>(i)].bounceCount >= 1) ++bounced;
  EXPECT_GT(bounced, 0);
}

}  // namespace
