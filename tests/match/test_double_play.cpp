// Force plays as whole plays on the large park: the grounder at the
// shortstop with a runner on first turned into a 6-4-3 double play, and with
// two out the run that crosses the plate while the batter-runner is still
// forced: it counts once he is safe at first and is dropped when he is the
// third out. The figures run and react as the match set-up makes players of
// middling speed (runners 4.0, fielders 2.9) and quick, sure-handed
// infielders (reaction 7, no muff, no hesitation).
#include <gtest/gtest.h>

#include <vector>

#include "match/field/running.h"
#include "match/flow/match_screen.h"
#include "tests/match/play_fixture.h"

namespace {

// The play's own hooks with the pitch cycle left out. They note who holds
// the ball at each out (made by a fielder or by a runner reaching him),
// every fielder who throws, and the runs and pending
// runs frame by frame; the change of sides is only noted, so the marks of
// the play stay for the test to read.
class ForceHooks : public FieldPlayHooks {
 public:
  std::uint8_t FielderState(MatchContext& m, int actor) override {
    const int outs = m.score.outs;
    const int thrower = m.field.fielding.thrower;
    const std::uint8_t r = FieldPlayHooks::FielderState(m, actor);
    if (m.score.outs > outs) outHolders.push_back(m.field.play.ballHolder);
    if (m.field.fielding.thrower != thrower && Field_IsFielder(m.field.fielding.thrower))
      throwers.push_back(m.field.fielding.thrower);
    return r;
  }
  std::uint8_t RunnerState(MatchContext& m, int slot) override {
    const int outs = m.score.outs;
    const std::uint8_t r = FieldPlayHooks::RunnerState(m, slot);
    if (m.score.outs > outs) outHolders.push_back(m.field.play.ballHolder);
    const FieldingState& fs = m.field.fielding;
    if (fs.pending.count > 0 && m.runners[0].forced == 1 && m.score.outs == 2) pendingWhileForced = true;
    return r;
  }
  void PitchingViewFrame(MatchContext&) override {}
  void StepBattedBallPhase(MatchContext&) override {}
  void BetweenPlays(MatchContext&) override { ++sideChanges; }
  std::vector<int> outHolders;
  std::vector<int> throwers;
  bool pendingWhileForced = false;
  int sideChanges = 0;
};

class ForcePlay : public playtest::PlayFixture {
 protected:
  ForcePlay() {
    UseSureHandedDefence(&plays);
    for (int f = 1; f <= 9; ++f) {
      MatchActor& a = m.actors[f];
      a.speed = a.baseSpeed = 2.9;
      a.reaction = f <= 6 ? 7 : 5;
    }
    for (int i = kActorFirstBatter; i < kActorFirstBatter + 9; ++i) m.actors[i].speed = m.actors[i].baseSpeed = 4.0;
  }
  int Runs() const { return m.score.runsFirst; }
  ForceHooks plays;
};

TEST_F(ForcePlay, TheGrounderAtTheShortstopIsASixFourThreeDoublePlay) {
  PutRunnerOn(1, 3);
  m.runners[1].forced = 0;  // the play start marks the force itself
  StartBattedBall(355, 60, 340);
  EXPECT_EQ(m.runners[1].forced, 1);
  EXPECT_EQ(m.field.live.chosenFielder, 6);
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(m.score.outs, 2);
  EXPECT_EQ(m.field.fielding.outsOnPlay, 2);
  EXPECT_EQ(m.field.fielding.firstTouch, 6);
  // The shortstop to the second baseman, who takes the force at second and
  // throws on to the first baseman.
  EXPECT_EQ(plays.throwers, (std::vector<int>{6, 4}));
  EXPECT_EQ(plays.outHolders, (std::vector<int>{4, 3}));
  for (int s = 0; s < 4; ++s) EXPECT_EQ(m.runners[s].actor, -1) << "slot " << s;
  EXPECT_EQ(Runs(), 0);
}

// The same ball through the match screen's own play start (launch values,
// wind, the figures' reset): the same double play. The start puts the
// target's copy back at the plate with the start point after the first
// trajectory, so the walk to the picture's edge follows the ball's
// direction.
TEST_F(ForcePlay, TheMatchScreensPlayStartTurnsTheSameDoublePlay) {
  PutRunnerOn(1, 3);
  m.runners[1].forced = 0;
  PutBatterRunner();
  m.screen.windStrength = 0;
  m.atBat.launch.angle = 355;
  m.atBat.launch.speed = 60;
  m.atBat.launch.direction = 340;
  m.viewMode = 0;  // the field view, as the step into a batted-ball play sets it
  Siai_StartBattedBallPlay(m);
  EXPECT_EQ(m.runners[1].forced, 1);
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(m.score.outs, 2);
  EXPECT_EQ(m.field.fielding.outsOnPlay, 2);
  EXPECT_EQ(plays.throwers, (std::vector<int>{6, 4}));
  EXPECT_EQ(plays.outHolders, (std::vector<int>{4, 3}));
}

// Two out, runners on second and third, a ground ball up the middle: the
// runner from third crosses the plate while the batter-runner is forced, so
// his run waits; it counts when the batter-runner reaches first. The runner
// from second is then thrown out at home: the third out, but no force, so
// the run stands.
TEST_F(ForcePlay, WithTwoOutTheRunCountsOnceTheBatterRunnerIsSafe) {
  PutRunnerOn(2, 4);
  PutRunnerOn(3, 5);
  m.score.outs = m.score.outsShown = 2;
  StartBattedBall(355, 100, 350);
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_TRUE(plays.pendingWhileForced);
  EXPECT_EQ(m.score.outs, 3);
  EXPECT_EQ(plays.outHolders, (std::vector<int>{2}));  // the catcher, at home
  EXPECT_EQ(m.field.fielding.thirdOutByForce, 0);
  EXPECT_EQ(Runs(), 1);
  EXPECT_EQ(m.score.halfInningRuns, 1);
  EXPECT_EQ(m.field.fielding.pending.count, 0);
}

// The same two-out situation on a slow roller to third: the runner from
// third crosses the plate first, then the batter-runner is thrown out at
// first for the third out, a force, and the run that waited is dropped.
TEST_F(ForcePlay, AForcedThirdOutDropsTheRunThatCrossedThePlate) {
  PutRunnerOn(2, 4);
  PutRunnerOn(3, 5);
  m.score.outs = m.score.outsShown = 2;
  StartBattedBall(5, 40, 325);
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_TRUE(plays.pendingWhileForced);
  EXPECT_EQ(m.score.outs, 3);
  EXPECT_EQ(plays.sideChanges, 1);
  EXPECT_EQ(m.field.fielding.thirdOutByForce, 1);
  EXPECT_EQ(m.field.fielding.outAtFirstMark, 1);
  EXPECT_EQ(Runs(), 0);
  EXPECT_EQ(m.score.halfInningRuns, 0);
  EXPECT_EQ(m.field.fielding.pending.count, 0);
}

// Whatever a runner's speed came to before (a slow figure, a braking
// countdown of the last play), each kind of play start sets him off at his
// top speed, at least one sub-step a frame: a slower runner never arrives.
TEST_F(ForcePlay, EveryPlayStartSetsTheRunnersOffAtASpeedOfAtLeastOne) {
  enum Kind { kBatted, kWalk, kHand };
  for (const Kind kind : {kBatted, kWalk, kHand}) {
    SCOPED_TRACE(kind);
    PutRunnerOn(1, 3);
    MatchActor& runner = m.actors[m.runners[1].actor];
    runner.baseSpeed = 0.5;
    runner.speed = 0.25;
    runner.runFlagB = 5;
    if (kind == kBatted) {
      PutBatterRunner();
      m.atBat.launch.angle = 355;
      m.atBat.launch.speed = 60;
      m.atBat.launch.direction = 340;
      Siai_StartBattedBallPlay(m);
    } else if (kind == kWalk) {
      Siai_StartWalkPlay(m);
    } else {
      Siai_StartRunnerPlay(m);
    }
    EXPECT_GE(runner.baseSpeed, 1.0);
    EXPECT_GE(runner.speed, 1.0);
    EXPECT_EQ(runner.runFlagB, 0);
  }
}

// The force marks by the bases occupied: a runner is forced only when every
// base behind him is taken.
TEST(RunnerForces, MarkedByTheOccupiedBasesBehindEachRunner) {
  struct Case {
    bool first, second, third;
    std::int8_t forced[4];
  };
  const Case cases[] = {
      {false, false, false, {0, 0, 0, 0}}, {true, false, false, {0, 1, 0, 0}},
      {false, true, false, {0, 0, 0, 0}},  {true, true, false, {0, 1, 1, 0}},
      {false, true, true, {0, 0, 0, 0}},   {true, false, true, {0, 1, 0, 0}},
      {true, true, true, {0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << c.second << c.third);
    MatchContext m;
    const bool on[4] = {false, c.first, c.second, c.third};
    for (int s = 1; s <= 3; ++s) {
      m.runners[s].actor = on[s] ? static_cast<std::int8_t>(kActorFirstBatter + s) : -1;
      m.runners[s].forced = 1;  // stale marks of an earlier play
    }
    Runner_MarkForces(m);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(m.runners[s].forced, c.forced[s]) << "slot " << s;
  }
}

}  // namespace
