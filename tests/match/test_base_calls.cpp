// The umpire's calls and the check of a fielder standing on his base with
// the ball: force outs at first and beyond, a runner doubled off his base,
// safe calls, the third out by force.
#include <gtest/gtest.h>

#include "match/field/throwing.h"
#include "tests/match/throw_fixture.h"

namespace {

using throwtest::ThrowFixture;

TEST_F(ThrowFixture, OutCallCountsTheOutOnceAndClearsTheCount) {
  m.field.play.runnerPlay = 0;
  m.side[Match_FieldingSide(m)].currentPitcherEntry = 1;
  for (int outs : {1, 3}) {
    SCOPED_TRACE(outs);
    m.score.outs = static_cast<std::int8_t>(outs);
    m.score.strikes = 2;
    m.score.balls = 3;
    const int before = m.side[Match_FieldingSide(m)].pitchers[0].outs;
    Siai_CallOut(m);
    EXPECT_EQ(m.score.outs, outs < 3 ? outs + 1 : 3);
    EXPECT_EQ(m.score.strikes, 0);
    EXPECT_EQ(m.field.play.umpireCall, kCallOut);
    EXPECT_EQ(m.playStatus, kBallDead);
    EXPECT_EQ(m.field.play.playEndCountdown, 40);
    EXPECT_EQ(m.runners[0].overrun, 4);
    // The pitcher's tally counts the call even at three outs.
    EXPECT_EQ(m.side[Match_FieldingSide(m)].pitchers[0].outs, before + 1);
  }
  EXPECT_EQ(Count("pitcher out"), 1);

  // In a play without a batted ball the count stays.
  m.field.play.runnerPlay = 1;
  m.score.strikes = 2;
  Siai_CallSafe(m);
  EXPECT_EQ(m.score.strikes, 2);
  EXPECT_EQ(m.field.play.umpireCall, kCallSafe);
  EXPECT_EQ(Count("sound " + std::to_string(static_cast<int>(FieldSound::SafeVoice))), 1);
}

TEST_F(ThrowFixture, BaseCheckCallsForcesRetouchesAndSafes) {
  struct Case {
    const char* name;
    int fielder, base;  // the fielder holding the ball on his base
    int outs;
    // Slot 0..3: target, holding, forced, retouch (-1 no runner).
    int slots[4][4];
    std::uint8_t result;
    int outsAfter;
    int outSlot;  // slot put out, -1 none
    std::uint8_t call;
    int umpireAction;
  };
  const Case cases[] = {
      {"batter-runner forced at first", 3, 1, 0, {{1, 0, 1, 0}, {-1}, {-1}, {-1}}, 1, 1, 0, kCallOut, 35},
      {"batter-runner safe at first", 3, 1, 0, {{1, 1, 1, 0}, {-1}, {-1}, {-1}}, 0, 0, -1, kCallSafe, 34},
      {"force at second", 6, 2, 1, {{1, 0, 1, 0}, {2, 0, 1, 0}, {-1}, {-1}}, 1, 2, 1, kCallOut, 35},
      {"runner not forced at second is no out", 6, 2, 1, {{-1}, {2, 0, 0, 0}, {-1}, {-1}}, 255, 1, -1, kCallNone, -1},
      {"doubled off first", 3, 1, 1, {{-1}, {1, 0, 0, 1}, {-1}, {-1}}, 1, 2, 1, kCallOut, 35},
      {"back on first in time", 3, 1, 1, {{-1}, {1, 1, 0, 1}, {-1}, {-1}}, 0, 1, -1, kCallSafe, 34},
      {"force at home", 2, 4, 0, {{1, 0, 1, 0}, {2, 0, 1, 0}, {3, 0, 1, 0}, {4, 0, 1, 0}}, 1, 1, 3, kCallOut, 32},
      {"nobody at the base", 5, 3, 0, {{1, 0, 1, 0}, {-1}, {-1}, {-1}}, 255, 0, -1, kCallNone, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.score.outs = static_cast<std::int8_t>(c.outs);
    m.field.play.umpireCall = kCallNone;
    Field_ResetFieldingState(m);
    m.field.fielding.pending.count = 2;
    for (int s = 0; s < 4; ++s) {
      RunnerSlot& r = m.runners[s];
      r = RunnerSlot{};
      if (c.slots[s][0] < 0) continue;
      Runner(s, c.slots[s][0], 800, 1200, 10);
      r.holding = static_cast<std::int8_t>(c.slots[s][1]);
      r.forced = static_cast<std::int8_t>(c.slots[s][2]);
      r.retouch = static_cast<std::int8_t>(c.slots[s][3]);
    }
    for (int u = 22; u <= 25; ++u) m.actors[u].state = 0;
    Cover(c.fielder, c.base);
    EXPECT_EQ(Field_BaseTagCheck(m, c.fielder), c.result);
    EXPECT_EQ(m.score.outs, c.outsAfter);
    EXPECT_EQ(m.field.play.umpireCall, c.call);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(m.runners[s].out, s == c.outSlot ? 1 : 0) << "slot " << s;
    const MatchActor& umpire = m.actors[21 + c.base];
    if (c.umpireAction >= 0) {
      EXPECT_EQ(umpire.action, c.umpireAction);
      EXPECT_EQ(umpire.state, c.call == kCallOut ? 32 : 31);
    } else {
      EXPECT_EQ(umpire.state, 0);
    }
    const bool forceOut = c.result == 1 && m.runners[c.outSlot].retouch == 0 && c.slots[c.outSlot][3] == 0;
    EXPECT_EQ(m.field.fielding.pending.count, forceOut ? 0 : 2) << "a force out drops the pending runs";
    EXPECT_EQ(m.field.fielding.outAtFirstMark, c.outSlot == 0 ? 1 : 0);
    EXPECT_EQ(m.field.fielding.runnerOutMark, forceOut && c.outSlot > 0 ? 1 : 0);
    m.actors[c.fielder].coverRole = 0;
    m.actors[c.fielder].backupFlagA = 0;
  }
}

TEST_F(ThrowFixture, ForceOutAtFirstEndsTheForcesAhead) {
  // Bases loaded, the batter-runner out at first: the runners ahead are no
  // longer forced.
  Runner(0, 1, 900, 1400, 10);
  Runner(1, 2, 900, 1200, 10);
  Runner(2, 3, 700, 1200, 10);
  Runner(3, 4, 700, 1400, 10);
  for (RunnerSlot& r : m.runners) r.forced = 1;
  Cover(3, 1);
  ASSERT_EQ(Field_BaseTagCheck(m, 3), 1);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(m.runners[s].forced, 0) << s;
}

TEST_F(ThrowFixture, ThirdOutByForceAndDoublePlayCount) {
  m.score.outs = 1;
  Runner(0, 1, 900, 1400, 10);
  Runner(1, 2, 900, 1200, 10);
  m.runners[0].forced = 1;
  m.runners[1].forced = 1;
  Cover(6, 2);
  ASSERT_EQ(Field_BaseTagCheck(m, 6), 1);
  EXPECT_EQ(m.field.fielding.thirdOutByForce, 0);
  Cover(3, 1);
  ASSERT_EQ(Field_BaseTagCheck(m, 3), 1);
  EXPECT_EQ(m.score.outs, 3);
  EXPECT_EQ(m.field.fielding.outsOnPlay, 2);
  EXPECT_EQ(m.field.fielding.thirdOutByForce, 1);
  // The runner from first put out at second counts in his batter tally.
  EXPECT_EQ(m.side[Match_BattingSide(m)].batters[m.actors[11].tallyIndex].fieldPlays, 1);
}

TEST_F(ThrowFixture, BatterOutAtFirstAfterAFieldedBallBooksTheFieldCode) {
  // The cell of the plate appearance holds code 9; the out at first after
  // a ball that was fielded turns it into 8.
  MatchSide& side = m.side[Match_BattingSide(m)];
  side.battingSlot = 0;
  ScoreCell& cell = side.scorebook.cells[m.actors[kActorFirstBatter].tallyIndex][side.scorebook.columns];
  for (int fielded : {0, 6}) {
    SCOPED_TRACE(fielded);
    cell.fielder = 5;
    cell.code = 9;
    m.score.outs = 0;
    m.field.play.fieldedBy = static_cast<std::uint8_t>(fielded);
    Runner(0, 1, 900, 1400, 10);
    Cover(3, 1);
    ASSERT_EQ(Field_BaseTagCheck(m, 3), 1);
    EXPECT_EQ(cell.code, fielded != 0 ? 8 : 9);
    EXPECT_EQ(m.field.play.fieldedBy, 0);
  }
}

}  // namespace
