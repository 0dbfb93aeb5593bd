// Runs at home plate: counted at once or kept pending, the pending runs
// credited or dropped by how the play ends, the statistics of a run, the
// guarded marks by base number and the stolen-base credit.
#include <gtest/gtest.h>

#include "match/field/arrival.h"
#include "match/field/runs.h"
#include "match/flow/flow.h"
#include "tests/match/throw_fixture.h"

namespace {

class RunsTest : public throwtest::ThrowFixture {
 protected:
  RunsTest() {
    m.playStatus = kBallLive;
    m.field.play.bounceCount = 1;
    m.field.play.ballLanded = 1;
    m.field.play.battedBallKind = 2;
    for (int s = 0; s < 4; ++s) m.runners[s] = RunnerSlot{};
    MatchActor& b = m.actors[kActorBall];
    b.x = 760;
    b.y = 1150;  // a grounder near the shortstop
  }
  void Arriving(int s, int from, int at) {
    const FieldPoint16 p = Field_BasePoint(at);
    Runner(s, at, p.x, p.y, 0);
    m.runners[s].base = static_cast<std::int8_t>(from);
  }
  int BattingRuns() const { return Match_BattingSide(m) == kSideFirst ? m.score.runsFirst : m.score.runsSecond; }
};

// Two out, the batter-runner forced to first: the runners who cross the
// plate meanwhile wait for him. Safe at first, their runs count; put out
// at first, or a forced runner put out for the third out, and none count.
TEST_F(RunsTest, TwoOutRunsWaitForTheForce) {
  enum End { BatterSafe, BatterOut, RunnerForcedOut };
  struct Case {
    const char* name;
    End end;
    int runs;
  } const cases[] = {
      {"batter-runner safe at first", BatterSafe, 2},
      {"batter-runner out at first", BatterOut, 0},
      {"forced runner out at second", RunnerForcedOut, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.score = MatchScore{};
    m.score.outs = 2;
    Field_ResetFieldingState(m);
    m.field.fielding.firstTouch = 6;
    m.playStatus = kBallLive;
    m.field.play.ballHolder = 0;
    for (int f = 1; f <= 9; ++f) m.actors[f].coverRole = 0;
    // Bases loaded: the runners from third and second reach home, the
    // runner from first is still on his way to second, forced.
    Runner(0, 1, 950, 1380, 12);
    m.runners[0].forced = 1;
    Runner(1, 2, 900, 1150, 6);
    m.runners[1].forced = 1;
    Arriving(3, 3, 4);
    m.runners[3].forced = 1;
    Runner_Arrive(m, 3);
    Arriving(2, 3, 4);
    Runner_Arrive(m, 2);
    EXPECT_EQ(BattingRuns(), 0) << "pending while the force is on";
    EXPECT_EQ(m.field.fielding.pending.count, 2);
    EXPECT_EQ(m.actors[m.runners[3].actor].state, 20) << "a pending runner walks off";

    switch (c.end) {
      case BatterSafe:
        Arriving(0, 0, 1);
        Runner_Arrive(m, 0);
        break;
      case BatterOut:
        Cover(3, 1);
        GiveBall(3, 1033, 1304);
        EXPECT_EQ(Field_BaseTagCheck(m, 3), 1);
        break;
      case RunnerForcedOut:
        Cover(4, 2);
        GiveBall(4, 830, 1091);
        EXPECT_EQ(Field_BaseTagCheck(m, 4), 1);
        break;
    }
    // The play step credits what is left at the end of the play.
    Siai_CreditRunsScored(m);
    EXPECT_EQ(BattingRuns(), c.runs);
    EXPECT_EQ(m.score.halfInningRuns, c.runs);
    EXPECT_EQ(m.score.outs, c.end == BatterSafe ? 2 : 3);
    if (c.end != BatterSafe) {
      EXPECT_EQ(m.field.fielding.thirdOutByForce, 1);
    }
  }
}

// Once the batter-runner stands safe on first, a later run with two out
// counts at once even while another runner is still forced.
TEST_F(RunsTest, RunCountsAtOnceWhenTheBatterRunnerIsSafe) {
  m.score.outs = 2;
  const FieldPoint16 first = Field_BasePoint(1);
  Runner(0, 1, first.x, first.y, 0);
  m.runners[0].holding = 1;
  Runner(1, 2, 900, 1150, 6);
  m.runners[1].forced = 1;
  Arriving(2, 2, 4);
  Runner_Arrive(m, 2);
  EXPECT_EQ(BattingRuns(), 1);
  EXPECT_EQ(m.field.fielding.pending.count, 0);
  EXPECT_EQ(m.field.fielding.runScoredMark, 1);
}

// A runner crossing the plate while a fly is in the air is pending; the
// run counts when the ball comes down fair, never on a foul.
TEST_F(RunsTest, RunOnAFlyInTheAirCountsWhenTheBallLands) {
  for (bool foul : {false, true}) {
    SCOPED_TRACE(foul);
    m.score = MatchScore{};
    Field_ResetFieldingState(m);
    m.field.play.foulFlag = 0;
    m.field.play.bounceCount = 0;
    m.field.play.battedBallKind = 1;
    m.playStatus = kBallLive;
    Arriving(3, 3, 4);
    Runner_Arrive(m, 3);
    EXPECT_EQ(BattingRuns(), 0);
    EXPECT_EQ(m.field.fielding.pending.count, 1);
    Siai_CreditRunsScored(m);
    EXPECT_EQ(BattingRuns(), 0) << "still in the air";
    m.field.play.bounceCount = 1;
    m.field.play.foulFlag = foul ? 1 : 0;
    Siai_CreditRunsScored(m);
    EXPECT_EQ(BattingRuns(), foul ? 0 : 1);
  }
  // A touch on a foul ball does not count at all.
  m.field.play.foulFlag = 1;
  Arriving(3, 3, 4);
  EXPECT_EQ(Runner_TouchHome(m, 3), 255);
}

// A run's statistics: the earned-run pitcher only when the run is earned,
// the charged pitcher, the runner, the tallies and the pitchers of record.
TEST_F(RunsTest, ScoredRunIsChargedAndCredited) {
  MatchSide& fielding = m.side[Match_FieldingSide(m)];
  fielding.pitchers[0].player = 7;
  fielding.pitchers[1].player = 8;
  fielding.pitchers[2].player = -1;
  for (int earned : {7, 255}) {
    SCOPED_TRACE(earned);
    services.calls.clear();
    fielding.pitchers[0] = PitcherTally{};
    fielding.pitchers[0].player = 7;
    fielding.pitchers[1].runs = 0;
    Arriving(3, 3, 4);
    MatchActor& runner = m.actors[m.runners[3].actor];
    runner.batterFlags[0] = static_cast<std::uint8_t>(earned);
    runner.batterFlags[1] = 8;
    const std::uint16_t runsBefore = m.side[Match_BattingSide(m)].batters[3].runs;
    const std::uint16_t earnedBefore = m.score.earnedRunsAgainst[Match_FieldingSide(m)];
    m.field.live.scorePanelFlag = 0;
    Siai_ScoreRun(m, 3);
    EXPECT_EQ(m.field.live.scorePanelFlag, 1) << "the field view shows the score panel";
    EXPECT_EQ(Count("earned run 7"), earned == 7 ? 1 : 0);
    EXPECT_EQ(fielding.pitchers[0].earnedRuns, earned == 7 ? 1 : 0);
    EXPECT_EQ(m.score.earnedRunsAgainst[Match_FieldingSide(m)], earnedBefore + (earned == 7 ? 1 : 0));
    EXPECT_EQ(Count("run allowed 8"), 1);
    EXPECT_EQ(fielding.pitchers[1].runs, 1);
    EXPECT_EQ(Count("run scored " + std::to_string(runner.playerIndex)), 1);
    EXPECT_EQ(Count("pitchers of record 8"), 1);
    EXPECT_EQ(m.side[Match_BattingSide(m)].batters[3].runs, runsBefore + 1);
    EXPECT_EQ(runner.targetY, 1600) << "he walks to his bench";
  }
  // Totals stop at 99.
  m.score.runsFirst = 99;
  m.score.halfInningRuns = 99;
  Siai_ScoreRun(m, 3);
  EXPECT_EQ(m.score.runsFirst, 99);
  EXPECT_EQ(m.score.halfInningRuns, 99);
}

// In a bottom half the crediting stops once the winning run is in.
TEST_F(RunsTest, CreditingStopsAtTheWinningRun) {
  m.progress.halfInning = 17;
  m.score.runsFirst = 2;
  m.score.runsSecond = 2;
  m.score.outs = 1;
  for (int s = 2; s <= 3; ++s) {
    Arriving(s, s, 4);
    ASSERT_TRUE(Field_AddPendingRun(m, m.runners[s].actor));
  }
  Siai_CreditRunsScored(m);
  EXPECT_EQ(m.score.runsSecond, 3);
  EXPECT_EQ(m.score.matchOver, 1);
  EXPECT_EQ(m.score.endCode, 1);
  EXPECT_EQ(m.field.fielding.pending.count, 0);
  EXPECT_EQ(m.field.fielding.pending.runner[1], 255) << "the lists are emptied";
}

// The pending list holds one entry per runner, at most four; the marks by
// base number answer only for bases 2..4.
TEST_F(RunsTest, MarksByBaseAndPendingListAreGuarded) {
  for (int a = 10; a < 14; ++a) EXPECT_TRUE(Field_AddPendingRun(m, a));
  EXPECT_FALSE(Field_AddPendingRun(m, 14)) << "full";
  m.field.fielding.pending.count = 2;
  EXPECT_FALSE(Field_AddPendingRun(m, 11)) << "already pending";
  EXPECT_FALSE(Field_AddPendingRun(m, -1));
  EXPECT_FALSE(Field_AddPendingRun(m, kActorCount));

  m.field.live.firstContactFoul = 0;
  for (int base : {-1, 0, 1, 5, 6, 255}) {
    Field_SetExtraBase(m, base, 2);
    Field_SetStolenBase(m, base, 1);
    EXPECT_EQ(Field_ExtraBase(m, base), 0);
    EXPECT_EQ(Field_StolenBase(m, base), 0);
  }
  EXPECT_EQ(m.field.live.firstContactFoul, 0);
  EXPECT_EQ(m.field.live.extraBase[0] + m.field.live.extraBase[1], 0);
  Field_SetStolenBase(m, 4, 1);
  EXPECT_EQ(m.field.play.stolenBase[2], 1) << "home is the third mark";
  Field_SetExtraBase(m, 3, 2);
  EXPECT_EQ(m.field.live.extraBase[3], 2);
}

// A steal of home is credited at the end of the play although the runner
// has left his slot by then.
TEST_F(RunsTest, StealOfHomeIsCreditedAfterTheRunnerLeft) {
  m.field.play.runnerPlay = 1;
  m.field.play.outsAtPlayStart = 0;
  Arriving(3, 3, 4);
  m.actors[m.runners[3].actor].state = kStateSteal;
  const int actor = m.runners[3].actor;
  Runner_StealArrive(m, 3);
  EXPECT_EQ(Field_StolenBase(m, 4), 1);
  EXPECT_EQ(BattingRuns(), 1);
  // He reaches his bench and leaves.
  Runner_LeaveField(m, 3);
  ASSERT_EQ(m.runners[3].actor, -1);
  const BatterTally& t = m.side[Match_BattingSide(m)].batters[m.actors[actor].tallyIndex];
  const std::uint16_t before = t.stolenBases;
  FieldPlayHooks defaults;  // the fixture records the hook; the default body credits
  defaults.CreditStolenBase(m, 3);
  EXPECT_EQ(t.stolenBases, before + 1);
}

}  // namespace
