// Runner starts at a play start: steal jumps and their draws, the runners'
// reactions to a batted ball, the lead-off of a play from the pitcher's
// hand, and the counts over the runner slots.
#include <gtest/gtest.h>

#include "tests/match/play_fixture.h"

namespace {

using matchtest::Draw;
using matchtest::DrawScript;
using playtest::PlayFixture;

// A steal of second makes three draws: 0 to 15, 0 to 100, then a step count of 15 to 25. The
// fourth expected draw is the whole share of the runner on third.
TEST_F(PlayFixture, StealStartsDrawInOrder) {
  PutRunnerOn(1, 3);
  PutRunnerOn(3, 5);
  m.atBat.pitch.displaySpeed = 130;
  DrawScript script;
  Runner_StartSteal(m, 1, 1);
  Runner_StartSteal(m, 3, 3);
  const std::vector<Draw> expected = {{0, 15}, {0, 100}, {15, 25}, {15, 25}};
  EXPECT_EQ(script.draws(), expected) << "a steal of home draws only its step count";
  EXPECT_EQ(m.actors[m.runners[1].actor].state, kStateSteal);
  EXPECT_EQ(m.runners[1].target, 2);
  EXPECT_EQ(m.runners[3].target, 4);
}

// The fields r1 and r2 are the first two draws of the steal. The expected start is written as the
// base he runs for plus an offset from the jump table.
struct JumpRow {
  int base, running, arm, pitchSpeed, r1, r2;
  int startX, startY;
};

// The index is kept within 0 to 29: the first row's sum of 33 becomes 29, the second's -2 becomes
// 0, and the third's 27 stands. A lower index starts the runner nearer his target: index 0 leaves
// 62 and 67 to second, index 29 leaves 113 and 122.
const JumpRow kJumps[] = {
    // Fast runner, weak arm, a late jump draw: index 16 + 15 + 2 held at 29.
    {1, 15, 0, 140, 0, 100, 830 + 113, 1091 + 122},
    // Slow runner, strong arm, a good draw: index 9 + 6 - 15 - 2 held at 0.
    {1, 6, 15, 100, 0, 0, 830 + 62, 1091 + 67},
    // Steal of third: index 22 (speed 8), draw at or above S, 8 > 5: 22 + 8 - 5 + 2.
    {2, 8, 5, 150, 15, 100, 627 + 106, 1304 - 115},
};

TEST_F(PlayFixture, StealJumpIndexStaysInTheTable) {
  for (const JumpRow& r : kJumps) {
    SCOPED_TRACE(testing::Message() << "base " << r.base << " running " << r.running << " arm " << r.arm);
    PutRunnerOn(r.base, 3);
    BattingTeam().players[3].running = static_cast<U8>(r.running);
    Fielder(kActorCatcher).arm = static_cast<U8>(r.arm);
    m.atBat.pitch.displaySpeed = static_cast<std::int16_t>(r.pitchSpeed);
    DrawScript script({r.r1, r.r2, 15});
    Runner_StartSteal(m, r.base, r.base);
    const MatchActor& a = m.actors[m.runners[r.base].actor];
    EXPECT_EQ(a.startX, r.startX);
    EXPECT_EQ(a.startY, r.startY);
    EXPECT_EQ(a.x, r.startX) << "a steal of second or third starts where the jump puts him";
    EXPECT_EQ(a.targetX, Field_BasePoint(r.base + 1).x);
    // The slot is emptied because the next row may put its runner on the same base.
    m.runners[r.base] = RunnerSlot{};
  }
}

// A steal of home is measured in calls already run, each of six sub-steps. A slower pitch adds a
// fifth of what it lacks to 150, and a missed bunt adds 5: 27 + 0 + 15 is 42 calls, or 252
// sub-steps, and 47 calls make 282.
TEST_F(PlayFixture, HomeStealStepsDownTheLineFartherOnAMissedBunt) {
  m.atBat.pitch.displaySpeed = 150;
  for (int missed : {0, 1}) {
    PutRunnerOn(3, 5);
    m.flow.missedBunt = static_cast<std::uint8_t>(missed);
    DrawScript script({15});
    Runner_StartSteal(m, 3, 3);
    // 27 + (150 - 150) / 5 + 15 (+ 5) calls of six sub-steps.
    EXPECT_EQ(m.actors[m.runners[3].actor].subStepsDone, (42 + 5 * missed) * 6);
  }
  // The runner placed in the loop is used again. The pitch-out lowers the base count from 27 to
  // 22, a speed of 100 adds 10, the skill 3 and the draw 20: 55 calls, 330 sub-steps.
  m.atBat.pitcherWord = kDefPitchOut;
  matchtest::SetSkill(BattingTeam().players[5], 5, 34);
  m.atBat.pitch.displaySpeed = 100;
  m.flow.missedBunt = 0;
  DrawScript script({20});
  Runner_StartSteal(m, 3, 3);
  EXPECT_EQ(m.actors[m.runners[3].actor].subStepsDone, (22 + 10 + 3 + 20) * 6) << "pitch-out, slow pitch, skill 34";
}

// Only the runner on first has the go order. The three draws are those of his steal, so holding
// the other two runners takes none.
TEST_F(PlayFixture, AGoOrderKeepsTheOtherRunnersOnTheirBases) {
  PutRunnerOn(1, 3);
  PutRunnerOn(2, 4);
  PutRunnerOn(3, 5);
  m.signs.runnerOrder[0] = kRunnerGo;
  m.field.play.meetBounceCount = 1;
  DrawScript script;
  Runner_StartOnBattedBall(m);
  EXPECT_EQ(m.actors[m.runners[1].actor].state, kStateSteal);
  for (int b : {2, 3}) {
    EXPECT_EQ(m.actors[m.runners[b].actor].state, kStateHold) << b;
    EXPECT_EQ(m.runners[b].holding, 1);
    EXPECT_EQ(m.runners[b].target, b);
  }
  EXPECT_EQ(script.draws().size(), 3u);
}

// With one out the runners keep their own base as target and owe a retouch; with two out a catch
// ends the inning, so they simply head for the next base. The tag-up phase is armed in both cases.
TEST_F(PlayFixture, RunnersGoHalfwayAndTurnBackOnAFlyUnlessTwoAreOut) {
  for (int outs : {1, 2}) {
    SCOPED_TRACE(outs);
    for (auto& r : m.runners) r = RunnerSlot{};
    PutRunnerOn(1, 3);
    PutRunnerOn(3, 5);
    m.score.outs = static_cast<std::int8_t>(outs);
    m.field.play.meetBounceCount = 0;
    m.field.live.chosenFielder = 8;
    Field_ClearPathTables(m);
    m.field.paths.path[0] = BallPathEntry{830, 500, 0, 0, 0, 40, 0, 0};
    m.field.paths.count = 1;
    m.field.live.meetEntryIndex = 0;
    // The pass with one out sets this to 1, so it must be cleared before the pass with two out can
    // show that it stays 0.
    m.field.live.extraBase[4] = 0;
    Runner_StartOnBattedBall(m);
    for (int b : {1, 3}) {
      const RunnerSlot& r = m.runners[b];
      EXPECT_EQ(r.tagUpPhase, 1);
      if (outs == 1) {
        EXPECT_EQ(m.actors[r.actor].state, kStateWalkToPosition) << b;
        EXPECT_EQ(r.target, b);
        EXPECT_EQ(r.retouch, 1);
      } else {
        EXPECT_EQ(m.actors[r.actor].state, kStateWalkIn) << b;
        EXPECT_EQ(r.target, b + 1);
      }
    }
    EXPECT_EQ(m.field.live.extraBase[4], outs == 1 ? 1 : 0) << "the catch is more than 450 from home";
  }
}

// Smaller y lies farther from the plate. The meeting entry is index 1, so the ball is fielded at
// 1396 or 896; only the deeper one sends the runner to third.
TEST_F(PlayFixture, RunnerOnSecondStaysOnABallFieldedNearTheCatcher) {
  for (int y : {1400, 900}) {
    for (auto& r : m.runners) r = RunnerSlot{};
    PutRunnerOn(2, 4);
    m.field.play.meetBounceCount = 1;
    Field_ClearPathTables(m);
    m.field.paths.path[0] = BallPathEntry{830, static_cast<std::int16_t>(y), 0, 0, 0, 10, 1, 0};
    m.field.paths.path[1] = BallPathEntry{830, static_cast<std::int16_t>(y - 4), 0, 0, 0, 11, 1, 0};
    m.field.paths.count = 2;
    m.field.live.meetEntryIndex = 1;
    Runner_StartOnBattedBall(m);
    EXPECT_EQ(m.runners[2].target, y == 1400 ? 2 : 3) << y;
  }
}

// The lead is the distance from first base, at (1033, 1304), to the point where the walk back
// starts. The counter works as a flag: it reads 1 afterwards whether it was 0 or 1 before.
TEST_F(PlayFixture, LeadOffLengthByOrderAndLeadCounter) {
  double lead[3];
  const struct {
    std::uint8_t order, counter;
  } cases[3] = {{kRunnerFree, 0}, {kRunnerGo, 0}, {kRunnerFree, 1}};
  for (int i = 0; i < 3; ++i) {
    PutRunnerOn(1, 3);
    m.signs.runnerOrder[0] = cases[i].order;
    m.flow.leadCounter = cases[i].counter;
    Runner_LeadAndReturn(m);
    const MatchActor& a = m.actors[m.runners[1].actor];
    EXPECT_EQ(a.state, kStateWalkToPosition);
    EXPECT_EQ(m.runners[1].retouch, 1);
    EXPECT_EQ(m.flow.leadCounter, 1);
    lead[i] = Field_Distance(a.startX, a.startY, 1033, 1304);
  }
  EXPECT_GT(lead[0], lead[1]) << "20 steps off, 15 with a go order";
  EXPECT_GT(lead[1], lead[2]) << "10 on a second lead-off";
}

// The batter-runner in slot 0 is never the lead runner, so a result of 0 means nobody is on base.
// With slot 2 out and slot 3 targeting 5, past home, the lead falls to slot 1.
TEST_F(PlayFixture, RunnerCounts) {
  EXPECT_EQ(Runner_LeadRunnerSlot(m), 0);
  PutBatterRunner();
  EXPECT_EQ(Runner_LeadRunnerSlot(m), 0) << "only the batter-runner";
  PutRunnerOn(1, 3);
  PutRunnerOn(2, 4);
  PutRunnerOn(3, 5);
  m.runners[1].holding = 1;
  m.runners[2].out = 1;
  m.runners[3].target = 5;
  EXPECT_EQ(Runner_CountRunning(m), 1);
  EXPECT_EQ(Runner_CountBaseRunners(m), 1);
  EXPECT_EQ(Runner_LeadRunnerSlot(m), 1);
}

}  // namespace
