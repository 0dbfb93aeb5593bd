// Plays that once never ended, reduced to the frame that repeated: each
// must leave the play free to end.
#include <gtest/gtest.h>

#include "match/field/fielding.h"
#include "match/field/running.h"
#include "tests/match/throw_fixture.h"

namespace {

using throwtest::ThrowFixture;

// The first baseman took a low liner at his point beside first base and
// stands there with the ball (state 7, his move over), so every frame of
// the running step reports his arrival. The runner on first, still marked
// forced, is back on first and holding: he is safe there, and checking him
// again on every frame called him safe each time and kept the end of the
// play waiting.
TEST_F(ThrowFixture, AFielderStandingWithTheBallAtHisBaseLeavesAHoldingRunnerAlone) {
  Cover(3, 1);
  GiveBall(3, 1027, 1303);
  MatchActor& f = m.actors[3];
  f.state = kStateAtBallLow;
  f.coverRole = 1;
  m.field.play.ballChaser = 3;
  m.playStatus = kBallDead;
  Runner(1, 1, 1033, 1304, 0);
  m.runners[1].base = 1;
  m.runners[1].holding = 1;
  m.runners[1].forced = 1;
  m.actors[kActorFirstBatter + 1].state = 22;
  m.field.play.umpireCall = kCallNone;
  m.field.play.playEndCountdown = 0;
  for (int frame = 0; frame < 3; ++frame) Fielder_RunStep(m, 3);
  EXPECT_EQ(m.field.play.umpireCall, kCallNone);
  EXPECT_EQ(m.field.play.playEndCountdown, 0);
  EXPECT_EQ(m.runners[1].out, 0);
}

// A left fielder's catch motion missed a ball that then rolled to a stop
// short of the path point he had been sent to. Sending a new man along the
// ball's old path put the left fielder back on a point the ball never
// reaches, where he waited for ever: a ball lying still is fetched where it
// lies.
TEST_F(ThrowFixture, AMissedBallLyingStillIsFetchedWhereItLies) {
  BallPathTables& paths = m.field.paths;
  const BallPathEntry points[] = {{222, 763, 0}, {155, 704, 0}, {100, 650, 0}};
  for (int i = 0; i < 3; ++i) {
    paths.path[static_cast<std::size_t>(i)] = points[i];
    paths.path[static_cast<std::size_t>(i)].time = static_cast<std::uint32_t>(i * 40);
  }
  m.field.fielding.battedPointCount = 3;
  MatchActor& ball = m.actors[kActorBall];
  ball.x = ball.exactX = 268;
  ball.y = ball.exactY = 853;
  m.playStatus = kBallFetched;
  m.field.play.ballChaser = 7;

  Field_ChooseInterceptorNoPitcher(m);
  const int chaser = m.field.play.ballChaser;
  ASSERT_GE(chaser, 2);
  ASSERT_LE(chaser, 9);
  EXPECT_EQ(m.actors[chaser].targetX, 268);
  EXPECT_EQ(m.actors[chaser].targetY, 853);
  EXPECT_EQ(m.actors[chaser].state, kStateRun);
}

// The second baseman had muffed a grounder; the right fielder held the ball
// in deep right while the runner from first, sent back to second by his
// retreat decision, was a step off the base. The batter-runner had reached
// first and braked to a stop on his overrun, safe but still marked for
// first: counted as a runner coming to first, he turned the runner round
// toward third on every other frame, and the runner reached neither base.
TEST_F(ThrowFixture, ARunnerGoingBackIsNotTurnedRoundByABatterRunnerSafeOnHisOverrun) {
  Cover(3, 1);
  Cover(6, 2);
  Cover(5, 3);
  GiveBall(9, 1090, 765);
  m.field.fielding.muffedBy = 4;
  m.field.pursuit.tagUpState = 2;
  m.viewMode = 0;

  Runner(0, 1, 1070, 1266, 0);  // stopped on his overrun
  m.runners[0].holding = 1;
  MatchActor& batter = m.actors[m.runners[0].actor];
  batter.state = kRunnerStanding;
  batter.speed = 0;

  Runner(1, 2, 822, 1099, 0);  // going back to second, a step away
  RunnerSlot& r = m.runners[1];
  r.base = 2;
  r.retouch = 1;
  r.tagUpPhase = 2;
  r.abilityDraw = 0;
  m.actors[r.actor].state = kRunnerBack;

  const PlayRun run = Field_RunPlay(m, 600);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(Count("finish play"), 1);
  // The runner is back on second, the batter-runner on first.
  EXPECT_EQ(m.runners[2].actor, kActorFirstBatter + 1);
  EXPECT_EQ(m.runners[1].actor, kActorFirstBatter);
  EXPECT_EQ(m.runners[3].actor, -1);
}

// The third baseman lunged for a liner and missed it at his catch frame;
// the second try of the same step knocked it off his glove, and the reach
// check after it picked the ball, now bounced, up again: he held it with
// his motion over, the ball above the height a standing fielder reaches,
// and nothing ever ended the play.
TEST_F(ThrowFixture, ALungeThatKnocksTheBallAwayDoesNotPickItUpAgain) {
  m.viewMode = 0;
  PutBatterRunner();
  BallPathTables& paths = m.field.paths;
  paths.path[0] = BallPathEntry{380, 972, 0};
  m.field.fielding.battedPointCount = 1;
  m.field.fielding.firstTouch = -1;
  m.field.flight.speed = 60;
  m.field.flight.direction = 300;
  m.field.play.battedLaunchAngle = 20;
  m.field.play.bounceCount = 0;
  m.field.play.thrownBall = 0;
  m.playStatus = kBallLive;
  LooseBall(627.2, 1281.6, 27);

  MatchActor& f = m.actors[5];
  Place(5, 626, 1276);
  f.state = kStateLungeMinusX;
  f.reachMinusX = 1;
  f.spriteFrame = 15;  // the lunge's catch frame
  f.drawCache[0] = 1;  // the muff is drawn

  Fielder_CatchMotion15(m, 5);
  EXPECT_EQ(f.state, kStateMuffed);
  EXPECT_EQ(f.retarget, 10);
  EXPECT_NE(m.field.play.ballHolder, 5);
  EXPECT_NE(m.playStatus, kBallHeld);
  EXPECT_EQ(m.field.fielding.muffedBy, 5);

  // Another fielder fetches the ball and the play ends.
  const PlayRun run = Field_RunPlay(m, 1500);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(Count("finish play"), 1);
}


// A ball that came to rest on the wall's own ground at the left-field
// fence: the left fielder sent for it stopped at his last step short of the
// wall, out of reach of the ball, and stood there; nobody else was sent and
// the play never ended.
TEST_F(ThrowFixture, ABallAtRestOnTheWallIsFetchedByTheManSentForIt) {
  PaintGround(80, 660, 108, 740, kGroundBeyondFence);
  PaintGround(108, 660, 124, 740, 7);  // the wall
  m.viewMode = 0;
  m.field.play.bounceCount = 5;
  m.field.play.battedLaunchAngle = 20;
  m.playStatus = kBallFetched;
  const MatchActor& ball = LooseBall(110.1, 701.7, 0);

  MatchActor& lf = m.actors[7];
  Actor_SetMove(lf, 160, 690, 110, 701);
  lf.state = kStateRun;
  Actor_SetAction(m, 7, kActionRun);
  m.field.play.ballChaser = 7;

  const PlayRun run = Field_RunPlay(m, 600);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(m.field.play.ballHolder, 7);
  EXPECT_EQ(m.field.fielding.firstTouch, 7);
  // He took it from the field's side of the wall.
  EXPECT_FALSE(Field_IsBlockedAt(m, static_cast<int>(ball.x), static_cast<int>(ball.y)));
}


// One out, a runner on third: a deep fly was caught for the second out and
// the runner, who had tagged up, waited just off third for a bounce or a
// throw to his base. The relay man held the ball in short centre, deciding
// every frame, and with two out now the runner kept waiting; the ball
// never touched the ground again and the play never ended. The catch sends
// him back like any other catch.
TEST_F(ThrowFixture, ARunnerTaggingUpIsSentBackWhenTheCatchMakesTheSecondOut) {
  Cover(2, 4);
  Cover(5, 3);
  Cover(3, 1);
  GiveBall(4, 941, 1028);
  m.viewMode = 0;
  m.score.outs = m.score.outsShown = 2;
  m.field.play.outsBeforePlay = 1;
  m.field.play.battedBallKind = 1;
  m.field.play.bounceCount = 0;
  m.field.play.ballLanded = 0;
  m.field.pursuit.tagUpState = 2;
  m.field.live.extraBase[4] = 1;

  Runner(0, 1, 977, 1360, 0);  // the batter, out on the catch
  m.runners[0].out = 1;
  m.actors[m.runners[0].actor].state = kRunnerStanding;

  Runner(3, 4, 628, 1305, 60);  // off third, waiting to go
  RunnerSlot& r = m.runners[3];
  r.base = 3;
  r.tagUpPhase = 2;
  m.actors[r.actor].state = kRunnerWaiting;

  const PlayRun run = Field_RunPlay(m, 600);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(Count("finish play"), 1);
  EXPECT_EQ(m.score.outs, 2);
  EXPECT_EQ(m.runners[3].actor, kActorFirstBatter + 3);  // back on third
  EXPECT_EQ(m.score.runsFirst + m.score.runsSecond, 0);
}


// The catcher's low catch missed a bouncing ball at its catch frame and
// sent a man after it (himself); the reach check of the same step then took
// the ball after all. Nothing finished that take: he ran on to his point
// holding the ball and never decided what to do with it.
TEST_F(ThrowFixture, ALowCatchThatTakesTheBallAfterItsCatchFrameFinishesTheCatch) {
  m.viewMode = 0;
  PutBatterRunner();
  BallPathTables& paths = m.field.paths;
  paths.path[0] = BallPathEntry{882, 1398, 0};
  m.field.fielding.battedPointCount = 1;
  m.field.fielding.firstTouch = -1;
  m.field.play.battedLaunchAngle = 350;
  m.field.play.bounceCount = 1;
  m.field.play.thrownBall = 0;
  m.playStatus = kBallRolling;
  LooseBall(879.4, 1405.9, 3);

  MatchActor& c = m.actors[2];
  Place(2, 877, 1410);
  c.state = kStateLowCatch;
  c.lowCatch = 1;
  c.spriteFrame = 16;  // the low catch's catch frame

  Fielder_CatchMotion14(m, 2);
  EXPECT_EQ(m.field.play.ballHolder, 2);
  EXPECT_EQ(m.playStatus, kBallHeld);
  EXPECT_EQ(c.state, kStateAfterTake);  // he will decide his throw

  const PlayRun run = Field_RunPlay(m, 1500);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(Count("finish play"), 1);
}


// Two out, a fly fell in front of the left fielder, who had been sent as the
// second man after it, and the batter-runner went on to second. The left
// fielder threw through the shortstop at the relay point; the shortstop,
// the ball's chaser again as the receiver, reached his point while the
// left fielder was still in his throwing motion, and stopped him as the
// second man after the ball: the ball stayed in his hand for ever.
TEST_F(ThrowFixture, ARelayManReachingHisPointDoesNotStopTheThrowerInHisMotion) {
  m.viewMode = 0;
  m.field.live.secondChaser = 7;
  m.field.live.cutoffMan = 6;
  GiveBall(7, 542, 451);
  m.playStatus = kBallInHand;
  m.actors[7].state = kStateThrowing;
  m.actors[7].timer = 3;
  MatchActor& relay = m.actors[6];
  Actor_SetMove(relay, 653, 889, 653, 888);  // one step from his point
  relay.state = kStateRun;
  m.field.play.ballChaser = 6;

  Fielder_RunStep(m, 6);
  EXPECT_EQ(relay.backupFlagB, 1);  // he has reached his point
  EXPECT_EQ(m.actors[7].state, kStateThrowing);
  EXPECT_EQ(m.field.play.ballHolder, 7);
}

}  // namespace
