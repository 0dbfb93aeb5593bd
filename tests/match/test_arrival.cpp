// A runner at a base: the boxes, the base check when a fielder waits with
// the ball, the hit type of the batter-runner at each base, holding or
// going on, the forced runner from first, the two-out fly, the end of the
// match on a hit and the end of a steal.
#include <gtest/gtest.h>

#include "match/field/arrival.h"
#include "match/field/runs.h"
#include "match/flow/flow.h"
#include "tests/match/throw_fixture.h"

namespace {

class ArrivalTest : public throwtest::ThrowFixture {
 protected:
  ArrivalTest() {
    m.playStatus = kBallLive;
    m.field.play.bounceCount = 1;
    m.field.play.ballLanded = 1;
    m.field.play.battedBallKind = 2;
    for (int s = 0; s < 4; ++s) m.runners[s] = RunnerSlot{};
    for (int u = 22; u <= 25; ++u) m.actors[u].state = kStateNone;
  }

  // The runner of slot s stands exactly on base `at`, arriving there as
  // his target (state 20), having left base `from`.
  void Arriving(int s, int from, int at) {
    const FieldPoint16 p = Field_BasePoint(at);
    Runner(s, at, p.x, p.y, 0);
    m.runners[s].base = static_cast<std::int8_t>(from);
  }
  // The ball lies still at (x, y) (being fetched).
  void BallAt(int x, int y) {
    MatchActor& b = m.actors[kActorBall];
    b.x = x;
    b.y = y;
  }
  MatchActor& Fig(int s) { return m.actors[kActorFirstBatter + s]; }
};

TEST_F(ArrivalTest, BaseBoxesAreStrictlyInside) {
  MatchActor a;
  struct Case {
    double x, y;
    int base;
    bool inside;
  } const cases[] = {
      {1033, 1304, 1, true},   {1034, 1304, 1, false}, {1033.9, 1304.9, 1, true}, {830, 1091, 2, true},
      {628, 1304, 3, false},   {830, 1508, 4, true},   {1215, 1124, 5, false},    {1214.5, 1125.5, 5, true},
      {1033, 1304, 0, false},  {1033, 1304, 6, false},
  };
  for (const Case& c : cases) {
    a.x = c.x;
    a.y = c.y;
    EXPECT_EQ(Runner_InBaseBox(a, c.base), c.inside) << c.x << "," << c.y << " base " << c.base;
  }
}

// The batter-runner's hit type: a single at first, a double at second, a
// triple at third, an inside-the-park home run at home; none when a runner
// was forced out at second on the same play.
TEST_F(ArrivalTest, BatterRunnerIsCreditedTheHitOfTheBaseHeReaches) {
  struct Case {
    int base;
    std::uint8_t forceMark;
    const char* code;  // nullptr: no hit
  } const cases[] = {
      {1, 0, "play code 1"}, {2, 0, "play code 2"}, {3, 0, "play code 3"}, {4, 0, "play code 5"},
      {1, 2, nullptr},       {2, 3, nullptr},       {4, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    services.calls.clear();
    for (int s = 0; s < 4; ++s) m.runners[s] = RunnerSlot{};
    m.field.pursuit.forceMark = c.forceMark;
    m.field.play.cleanHitMark = 0;
    BallAt(300, 400);  // far out in left field
    Arriving(0, c.base - 1, c.base);
    Runner_Arrive(m, 0);
    EXPECT_EQ(Count("play code 1") + Count("play code 2") + Count("play code 3") + Count("play code 5"),
              c.code != nullptr ? 1 : 0);
    if (c.code != nullptr) {
      EXPECT_TRUE(Called(c.code));
    }
    if (c.base == 1) {
      // A force at second earlier in the play makes his reaching first a
      // fielder's choice: no clean hit either.
      EXPECT_EQ(m.field.play.cleanHitMark, c.forceMark == 0 ? 1 : 0);
      if (c.forceMark == 2) {
        EXPECT_EQ(m.field.pursuit.forceMark, 3);
      }
    }
  }
}

// A fielder waits on the base with the ball: the arriving runner is out,
// his slot emptied; without the ball there he is safe and holds.
TEST_F(ArrivalTest, RunnerArrivingWhereTheBallWaitsIsOut) {
  for (bool ballThere : {true, false}) {
    SCOPED_TRACE(ballThere);
    services.calls.clear();
    m.score.outs = 0;
    Field_ResetFieldingState(m);
    m.field.fielding.firstTouch = 6;
    Arriving(1, 1, 2);
    m.runners[1].forced = 1;
    Cover(4, 2);
    if (ballThere) {
      GiveBall(4, 830, 1091);
      m.actors[4].state = kStateStand;
      m.field.fielding.throwTargetBase = 2;
    } else {
      m.playStatus = kBallFetched;
      m.field.play.ballHolder = 0;
      BallAt(830, 1300);  // in the infield: he holds at second
    }
    Runner_Arrive(m, 1);
    if (ballThere) {
      EXPECT_EQ(m.runners[1].actor, -1) << "slot emptied";
      EXPECT_EQ(m.score.outs, 1);
      EXPECT_EQ(m.field.play.umpireCall, kCallOut);
      EXPECT_EQ(m.actors[23].state, 32) << "the second-base umpire signals the out";
      EXPECT_EQ(Fig(1).active, 0) << "out at second: the figure leaves";
      EXPECT_EQ(m.field.fielding.runnerOutMark, 1);
      EXPECT_EQ(m.field.fielding.outsOnPlay, 1);
      EXPECT_EQ(m.runners[1].forced, 0);
    } else {
      EXPECT_EQ(m.runners[1].actor, kActorFirstBatter + 1);
      EXPECT_EQ(m.score.outs, 0);
      EXPECT_EQ(m.runners[1].holding, 1);
      EXPECT_EQ(m.runners[1].forced, 0) << "the force ends at the base";
      EXPECT_EQ(m.field.fielding.runnerAdvancedMark, 1);
    }
  }
}

// A runner back at the base he left after a catch is doubled off when the
// ball beat him there; this is no runner-out mark for the scorebook.
TEST_F(ArrivalTest, ReturningRunnerIsDoubledOffOrHolds) {
  for (bool ballThere : {true, false}) {
    SCOPED_TRACE(ballThere);
    m.score.outs = 1;
    Field_ResetFieldingState(m);
    const FieldPoint16 first = Field_BasePoint(1);
    Runner(1, 1, first.x, first.y, 0);
    Fig(1).state = 21;
    m.runners[1].retouch = 1;
    m.runners[1].abilityDraw = 0;
    Cover(3, 1);
    if (ballThere) {
      GiveBall(3, first.x, first.y);
      m.field.fielding.throwTargetBase = 1;
    } else {
      m.playStatus = kBallFetched;
      m.field.play.ballHolder = 0;
    }
    Runner_Arrive(m, 1);
    EXPECT_EQ(m.runners[1].abilityDraw, 255) << "the draw is made again after a base touch";
    if (ballThere) {
      EXPECT_EQ(m.score.outs, 2);
      EXPECT_EQ(m.runners[1].actor, -1);
      EXPECT_EQ(m.field.fielding.runnerOutMark, 0);
      EXPECT_EQ(Fig(1).active, 1) << "he stays where he is until the play ends";
    } else {
      EXPECT_EQ(m.runners[1].holding, 1);
      EXPECT_EQ(Fig(1).state, kStateHold);
    }
  }
}

// A runner already out who reaches first leaves the field; his emptied
// slot takes no further call from a fielder on the base.
TEST_F(ArrivalTest, AnEmptiedSlotTakesNoFurtherCall) {
  m.playStatus = kBallFetched;
  BallAt(300, 400);
  Arriving(0, 0, 1);
  m.runners[0].out = 1;
  Runner_Arrive(m, 0);
  ASSERT_EQ(m.runners[0].actor, -1);
  EXPECT_EQ(Fig(0).active, 0);
  Cover(3, 1);
  GiveBall(3, 1033, 1304);
  services.calls.clear();
  EXPECT_EQ(Field_BaseTagCheck(m, 3), 255);
  EXPECT_EQ(m.field.play.umpireCall, kCallNone);
}

// Holding or going on from second and third by where the ball is and who
// else runs.
TEST_F(ArrivalTest, HoldOrGoOnFromSecondAndThird) {
  struct Case {
    const char* name;
    int base;        // 2 or 3; the runner of slot base - 1 arrives there from base - 1
    int ballX, ballY;
    int otherTargetsNext;  // another runner (slot 0) already runs for the next base
    int bounces;
    std::uint8_t expectState;
    int expectTarget;
  } const cases[] = {
      // Ball deep in left-centre, 600+ from third and from second.
      {"second, ball far, nobody ahead", 2, 500, 300, 0, 1, 20, 3},
      {"second, another runner targets third", 2, 500, 300, 1, 1, kStateHold, 2},
      {"second, fly still in the air", 2, 500, 300, 0, 0, kStateHold, 2},
      // 600+ from home, between 400 and 600 from third.
      {"third, ball 400..600 from third", 3, 200, 1000, 0, 1, 20, 4},
      {"third, ball under 400 from third", 3, 300, 1200, 0, 1, kStateHold, 3},
      {"third, fly in the air", 3, 200, 1000, 0, 0, kStateHold, 3},
      {"third, another runner targets home", 3, 200, 1000, 1, 1, kStateHold, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int s = 0; s < 4; ++s) m.runners[s] = RunnerSlot{};
    Field_ResetFieldingState(m);
    m.playStatus = kBallLive;
    m.field.play.ballHolder = 0;
    m.field.play.bounceCount = static_cast<std::uint8_t>(c.bounces);
    BallAt(c.ballX, c.ballY);
    const int row = c.base - 1;
    Arriving(row, c.base - 1, c.base);
    if (c.otherTargetsNext) Runner(0, c.base + 1, 830, 1300, 10);
    Runner_Arrive(m, row);
    EXPECT_EQ(Fig(row).state, c.expectState);
    EXPECT_EQ(m.runners[row].target, c.expectTarget);
  }
}

// The runner who began on first stands on it when the ground ball bounces:
// he is forced to second at once (state 26), whatever the ball.
TEST_F(ArrivalTest, RunnerOnFirstIsForcedOnWhenTheBallBounces) {
  const FieldPoint16 first = Field_BasePoint(1);
  Runner(1, 1, first.x, first.y, 0);
  Fig(1).state = kStateHold;
  Runner(0, 1, 900, 1400, 20);
  m.field.play.bounceCount = 0;
  BallAt(830, 1300);
  Runner_Standing(m, 1);
  EXPECT_EQ(Fig(1).state, kStateHold) << "before the bounce he stays";
  m.field.play.bounceCount = 1;
  Runner_Standing(m, 1);
  EXPECT_EQ(Fig(1).state, 26);
  EXPECT_EQ(m.runners[1].target, 2);
  // A frozen slot makes no decision.
  Fig(1).state = kStateHold;
  m.runners[1].target = 1;
  m.runners[1].frozen = 1;
  Runner_Standing(m, 1);
  EXPECT_EQ(Fig(1).state, kStateHold);
}

// With two out and a fly still 100 or more from the fielder going for it,
// every standing runner runs; closer in, they stay.
TEST_F(ArrivalTest, TwoOutFlyEveryRunnerRuns) {
  for (int gap : {150, 60}) {
    SCOPED_TRACE(gap);
    m.score.outs = 2;
    m.field.play.battedBallKind = 1;
    m.field.play.bounceCount = 0;
    m.playStatus = kBallLive;
    m.field.play.ballChaser = 8;
    Place(8, 866, 578);
    BallAt(866, 578 + gap);
    for (int base = 1; base <= 3; ++base) {
      const FieldPoint16 p = Field_BasePoint(base);
      Runner(base, base, p.x, p.y, 0);
      Fig(base).state = kStateHold;
      m.runners[base].holding = 1;
    }
    for (int base = 3; base >= 1; --base) Runner_Standing(m, base);
    for (int base = 1; base <= 3; ++base) {
      EXPECT_EQ(Fig(base).state, gap >= 100 ? 20 : kStateHold) << base;
      EXPECT_EQ(m.runners[base].target, gap >= 100 ? base + 1 : base) << base;
    }
  }
}

// Bottom of the ninth, tied, runner scoring from first on a double: the
// batter-runner's arrival at second ends the match at once; the plate
// appearance is closed once.
TEST_F(ArrivalTest, WalkOffDoubleEndsTheMatchAtSecond) {
  m.progress.halfInning = 17;
  m.score.runsFirst = 3;
  m.score.runsSecond = 4;  // the run already in
  m.score.outs = 1;
  BallAt(300, 400);
  Arriving(0, 1, 2);
  Runner_Arrive(m, 0);
  EXPECT_EQ(m.score.matchOver, 1);
  EXPECT_EQ(m.score.endCode, 1);
  EXPECT_EQ(m.field.play.umpireCall, kCallGameSet);
  EXPECT_EQ(m.matchEndHandled, 1);
  EXPECT_EQ(m.playStatus, kBallDead);
  EXPECT_EQ(Count("end plate appearance"), 1);
  EXPECT_EQ(m.runners[0].target, 2) << "no further running";
  Runner_Arrive(m, 0);
  EXPECT_EQ(m.runners[0].target, 2);
  EXPECT_EQ(Count("end plate appearance"), 1) << "closed once";
}

// The batter-runner at first with a throw coming to first overruns the
// bag; he stops at the overrun point facing second.
TEST_F(ArrivalTest, BatterRunnerOverrunsFirstOnAThrow) {
  Arriving(0, 0, 1);
  m.field.play.thrownBall = 1;
  m.field.fielding.throwTargetBase = 1;
  BallAt(900, 1250);
  Runner_Arrive(m, 0);
  EXPECT_EQ(m.runners[0].overrun, 5);
  EXPECT_EQ(m.runners[0].holding, 1);
  EXPECT_EQ(Fig(0).runFlagB, 8);
  EXPECT_EQ(Fig(0).targetX, kOverrunX);
  // At the overrun point he stands.
  Actor_SetMove(Fig(0), kOverrunX, kOverrunY, kOverrunX, kOverrunY);
  Runner_Arrive(m, 0);
  EXPECT_EQ(Fig(0).state, kStateHold);
  EXPECT_EQ(m.runners[0].overrun, 0);
  EXPECT_EQ(m.runners[0].target, 1);
}

// A steal: caught when the covering fielder has the ball on the base,
// otherwise the base is marked stolen and he stands on it.
TEST_F(ArrivalTest, StealArrivalCaughtOrStolen) {
  for (bool caught : {true, false}) {
    SCOPED_TRACE(caught);
    services.calls.clear();
    Field_ResetFieldingState(m);
    m.field.play.stolenBase[0] = 0;
    m.field.play.runnerPlay = 1;
    m.score.outs = 0;
    Arriving(1, 1, 2);
    Fig(1).state = kStateSteal;
    const std::uint16_t before = m.side[Match_BattingSide(m)].batters[1].caughtStealing;
    Cover(6, 2);
    GiveBall(6, 830, 1091);
    if (!caught) m.actors[6].backupFlagB = 0;
    m.field.fielding.throwTargetBase = 2;
    Runner_StealArrive(m, 1);
    if (caught) {
      EXPECT_EQ(m.score.outs, 1);
      EXPECT_EQ(m.runners[1].actor, -1);
      EXPECT_EQ(m.side[Match_BattingSide(m)].batters[1].caughtStealing, before + 1);
      EXPECT_EQ(Field_StolenBase(m, 2), 0);
    } else {
      EXPECT_EQ(m.score.outs, 0);
      EXPECT_EQ(Field_StolenBase(m, 2), 1);
      EXPECT_EQ(m.runners[1].base, 2);
      EXPECT_EQ(m.runners[1].holding, 1);
      EXPECT_EQ(m.field.play.umpireCall, kCallSafe);
    }
  }
}

}  // namespace
