// The ground map's look-ups and zones, and the calls that end a play when
// the ball comes down beyond the fence, in the stands or on foul ground.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "match/field/field.h"
#include "tests/match/field_fixture.h"

namespace {

using fieldtest::FieldTest;
using Calls = std::vector<std::string>;

// Gives every test a National ground that is fair all over, so a test paints just the cells it is
// about.
class ZoneTest : public FieldTest {
 protected:
  ZoneTest() {
    Field_SetStadium(m, GroundMapKind::National);  // foul band 25..35
    FillGround(kGroundFair);
  }
  // The ball standing on a cell of the given code.
  void BallOn(std::uint8_t code, int x = 600, int y = 400) {
    // One map cell covers 4 by 4 pixels. The positions used with this helper are multiples of 4,
    // so exactly one cell is painted.
    PaintGround(x, y, x + 4, y + 4, code);
    MatchActor& ball = m.actors[kActorBall];
    ball.x = x;
    ball.y = y;
    // The fractions differ from the whole-pixel position but truncate to the same cell, so a
    // look-up may use either pair.
    ball.exactX = x + 0.5;
    ball.exactY = y + 0.25;
    ball.active = 1;
  }
};

// Fair ground between the lines means x + y <= 2346 and x >= y - 686. The lines meet at (830,
// 1516), since 2346 - 1516 and 1516 - 686 are both 830. Above that point the lines overrule the
// map code, below it the code stands.
TEST(FieldZones, FoulLinesJudgeCellsAboveHomePlate) {
  struct Case {
    int x, y;
    // The code read from the map, and the code after the foul lines have been applied: 0 is fair,
    // 3 is foul.
    std::uint8_t code, judged;
  };
  const Case cases[] = {
      {1000, 1300, 0, 0},  // 2346 - 1300 = 1046 >= 1000: fair
      {1100, 1300, 0, 3},  // beyond the first-base line
      {1046, 1300, 0, 0},  // on the line
      {1047, 1300, 0, 3},
      {614, 1300, 0, 0},   // on the third-base line (y - 686)
      {613, 1300, 3, 3},
      {620, 1300, 3, 0},   // a foul-ground cell inside the lines is fair
      {830, 1516, 3, 0},
      {100, 1600, 0, 0},   // behind home plate the map alone decides
      {830, 1600, 3, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(Field_MapCode(c.x, c.y, c.code), c.judged) << c.x << "," << c.y;
}

TEST_F(ZoneTest, CellLookupsAnswerStandsOutsideTheGrid) {
  PaintGround(0, 0, 4, 4, 14);
  // The last cell of the grid, which is 1660 by 1780 pixels or 415 by 445 cells. Painting both
  // corners shows that the bounds check cuts off neither.
  PaintGround(1656, 1776, 1660, 1780, 5);
  struct Case {
    double x, y;
    std::uint8_t code;
  };
  const Case cases[] = {
      {0, 0, 14},     {3.9, 3.9, 14}, {-0.5, 2, 14},  // -0.5 truncates to 0
      {-3, 2, 2},     {2, -3, 2},     {-4, -4, 2},    // dividing -3 first would give cell 0
      {1659, 1779, 5}, {1664, 10, 2}, {10, 1780, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Field_CellCode(m, c.x, c.y), c.code) << c.x << "," << c.y;
  // Outside the grid the answer is the stands code, and stands are blocked, so anything that asks
  // before moving stops at the edge of the map.
  EXPECT_TRUE(Field_IsBlockedAt(m, -3, 2));
  EXPECT_TRUE(Field_IsBlockedAt(m, 2, 2));
  EXPECT_FALSE(Field_IsBlockedAt(m, 800, 800));
}

TEST_F(ZoneTest, ZonesByCodeAndBattedDirection) {
  struct Case {
    std::uint8_t code;
    int direction;
    // Zone 0 is fair, 1 is foul and 2 is beyond the fence.
    std::uint8_t zone;
    bool outOfPlay, blocked;
  };
  // Beyond the fence the zone is 2 whatever the direction. In the stands the direction decides,
  // and among the wall codes only those strictly inside the band, 26 to 34, are foul. Each code
  // other than plain fair ground is blocked.
  const Case cases[] = {
      {kGroundFair, 60, 0, false, false},
      {kGroundBeyondFence, 60, 2, true, true},
      {kGroundBeyondFence, 10, 2, true, true},
      {kGroundStands, 60, 1, true, true},
      {kGroundStands, 10, 0, true, true},  // the zone follows the hit's direction
      {kGroundStands, -30, 0, true, true},  // -30 is 330, fair
      {kGroundStands, -60, 1, true, true},
      {kGroundStands, 314, 1, true, true},
      {14, 60, 0, false, true},  // a fair wall
      {25, 60, 0, false, true},  // the foul band's first code counts as fair here
      {26, 60, 1, false, true},
      {34, 60, 1, false, true},
      {35, 60, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " dir " << c.direction);
    m.field.play.battedDirection = static_cast<std::int16_t>(c.direction);
    BallOn(c.code);
    EXPECT_EQ(Field_BallZone(m), c.zone);
    // (601, 402) lies in the same 4 by 4 cell as the ball at (600, 400), so both look-ups must
    // agree.
    EXPECT_EQ(Field_ZoneAt(m, 601, 402), c.zone);
    EXPECT_EQ(Field_BallOutOfPlay(m), c.outOfPlay);
    EXPECT_EQ(Field_IsBlockedAt(m, 600, 400), c.blocked);
  }
  // Foul ground by the lines at (1100, 1300) is foul for a foul hit only.
  m.field.play.battedDirection = 60;
  // 1100 + 1300 = 2400 is over 2346, so the point is past the first-base line; 1000 + 1300 = 2300
  // is inside it.
  EXPECT_EQ(Field_ZoneAt(m, 1100, 1300), 1);
  EXPECT_EQ(Field_ZoneAt(m, 1000, 1300), 0);
  m.field.play.battedDirection = 20;
  EXPECT_EQ(Field_ZoneAt(m, 1100, 1300), 0);
}

TEST_F(ZoneTest, FirstContactBeyondTheFenceIsAHomeRun) {
  BallOn(kGroundBeyondFence);
  // The count already includes the contact being judged, so 1 means the ball has not touched the
  // ground before.
  m.field.play.bounceCount = 1;
  // Set beforehand to show that the home run clears it.
  m.field.play.foulFlag = 1;
  for (int f = 1; f <= 9; ++f) m.actors[f].state = 1;
  // 255 tells the caller that the play is over for the ball; 0 lets it go on.
  EXPECT_EQ(Ball_CheckGround(m), 255);
  const FieldPlayState& p = m.field.play;
  EXPECT_EQ(p.umpireCall, kCallHomeRun);
  EXPECT_EQ(p.homeRun, 1);
  EXPECT_EQ(p.viewFollowMode, 92);
  EXPECT_EQ(p.foulFlag, 0);
  EXPECT_EQ(p.playEndCountdown, 40);
  EXPECT_EQ(m.playStatus, kBallDead);
  EXPECT_EQ(m.actors[kActorBall].active, 0);
  for (int f = 1; f <= 9; ++f) EXPECT_EQ(m.actors[f].state, 3);
  // The whole list is compared, so the order of the calls is fixed too and any additional call
  // fails the test.
  EXPECT_EQ(services.calls, (Calls{"music 16 once", "sound 0", "trot", "play code 4"}));
}

TEST_F(ZoneTest, HomeRunOutOfThePictureCountsOnce) {
  // The second argument is 1 when the ball leaves the picture without touching anything. No
  // contact is counted then, so a bounce count of 0 is a home run here, and 1 is already a
  // ground-rule double.
  Ball_OverFence(m, 1);
  EXPECT_EQ(m.field.play.umpireCall, kCallHomeRun);
  // Clearing the call by hand shows that the second call is stopped by something other than
  // umpireCall.
  m.field.play.umpireCall = kCallNone;
  services.calls.clear();
  Ball_OverFence(m, 1);
  EXPECT_EQ(m.field.play.umpireCall, kCallNone);
  EXPECT_TRUE(services.calls.empty());
}

// Loads the bases and spreads the blame for the runners over two pitchers, so that a run shows in
// the calls and tallies who scored it and who is charged.
class GroundRuleTest : public ZoneTest {
 protected:
  GroundRuleTest() {
    m.progress.halfInning = 3;  // the side batting second bats
    m.score.runsSecond = 2;
    m.score.halfInningRuns = 1;
    MatchSide& fielding = m.side[kSideFirst];
    fielding.pitchers[0].player = 11;
    fielding.pitchers[1].player = 12;
    // The batter-runner and runners on first, second and third.
    for (int s = 0; s < 4; ++s) {
      m.runners[s].actor = static_cast<std::int8_t>(10 + s);
      // Slot s is heading for base s + 1: the batter-runner for first, the runner on third for
      // home, which is 4.
      m.runners[s].target = static_cast<std::int8_t>(s + 1);
      MatchActor& a = m.actors[10 + s];
      a.active = 1;
      a.state = 20;
      // The player numbers 30 to 33 appear in the recorded calls, while tallyIndex 0 to 3 picks
      // the row in the batters table.
      a.playerIndex = static_cast<std::uint8_t>(30 + s);
      a.tallyIndex = static_cast<std::uint8_t>(s);
      // The first flag names the pitcher charged with an earned run, 255 for none; the second
      // names the pitcher charged with the run itself.
      a.batterFlags[0] = 255;  // unearned
      a.batterFlags[1] = 11;
    }
    m.actors[13].batterFlags[0] = 12;  // the runner on third is earned to 12
    m.actors[13].batterFlags[1] = 12;
  }
};

TEST_F(GroundRuleTest, BallThatBouncedFirstIsAGroundRuleDouble) {
  BallOn(kGroundBeyondFence);
  // The ball has touched the ground once before this contact, which makes it a double instead of a
  // home run.
  m.field.play.bounceCount = 2;
  EXPECT_EQ(Ball_CheckGround(m), 255);
  const FieldPlayState& p = m.field.play;
  EXPECT_EQ(p.umpireCall, kCallGroundRuleDouble);
  EXPECT_EQ(p.groundRuleFlag, 1);
  EXPECT_EQ(p.homeRun, 0);
  EXPECT_EQ(p.playEndCountdown, 40);
  EXPECT_EQ(m.playStatus, kBallDead);
  // The batter-runner takes second, the runner on first third; they stand.
  EXPECT_EQ(m.runners[0].target, 2);
  EXPECT_EQ(m.runners[1].target, 3);
  EXPECT_EQ(m.actors[10].state, 22);
  EXPECT_EQ(m.actors[11].state, 22);
  // The runners on second and third score and leave the field.
  for (int s : {2, 3}) {
    // A slot is freed by setting its actor to -1; the actor itself is switched off separately.
    EXPECT_EQ(m.runners[s].actor, -1);
    EXPECT_EQ(m.runners[s].base, 1);
    EXPECT_EQ(m.actors[10 + s].state, 255);
    EXPECT_EQ(m.actors[10 + s].active, 0);
  }
  // Two runs are added to each count: 2 + 2 = 4 for the side and 1 + 2 = 3 for the half-inning.
  EXPECT_EQ(m.score.runsSecond, 4);
  EXPECT_EQ(m.score.halfInningRuns, 3);
  EXPECT_EQ(m.score.runsThisPlateAppearance, 2);
  // The runner from second is charged to pitcher 11 as unearned, the one from third to pitcher 12
  // as earned, so each pitcher has one run but only the second has an earned one.
  EXPECT_EQ(m.side[kSideFirst].pitchers[0].runs, 1);
  EXPECT_EQ(m.side[kSideFirst].pitchers[1].runs, 1);
  EXPECT_EQ(m.side[kSideFirst].pitchers[1].earnedRuns, 1);
  EXPECT_EQ(m.side[kSideFirst].pitchers[0].earnedRuns, 0);
  EXPECT_EQ(m.side[kSideSecond].batters[2].runs, 1);
  EXPECT_EQ(m.side[kSideSecond].batters[3].runs, 1);
  // The runner on second is booked before the runner on third, and for an earned run the earned
  // entry comes before the run allowed.
  EXPECT_EQ(services.calls, (Calls{"play code 6", "run allowed 11", "run scored 32", "pitchers of record 11",
                                   "earned run 12", "run allowed 12", "run scored 33", "pitchers of record 12"}));
  EXPECT_EQ(m.score.matchOver, 0);
}

TEST_F(GroundRuleTest, RunOfTheDoubleCanEndTheMatch) {
  m.progress.halfInning = 17;  // bottom of the ninth, tied
  m.score.runsFirst = 2;
  // Target 0 takes this runner out of the scoring, so the single run from third breaks the 2-2
  // tie.
  m.runners[2].target = 0;
  m.field.play.bounceCount = 2;
  Ball_OverFence(m, 0);
  EXPECT_EQ(m.score.runsSecond, 3);
  EXPECT_EQ(m.score.matchOver, 1);
  EXPECT_EQ(m.score.endCode, 1);
}

TEST_F(GroundRuleTest, LeavingThePictureAfterOneBounceIsAGroundRuleDouble) {
  m.field.play.bounceCount = 1;
  m.runners[2].target = 0;  // already off the field: no run
  Ball_OverFence(m, 1);
  EXPECT_EQ(m.field.play.umpireCall, kCallGroundRuleDouble);
  EXPECT_EQ(m.score.runsSecond, 3);
  // His slot is freed all the same, although he brings in no run.
  EXPECT_EQ(m.runners[2].actor, -1);
}

TEST_F(ZoneTest, RunsStopAtNinetyNine) {
  m.score.runsFirst = 99;
  m.score.halfInningRuns = 99;
  // A single runner heading home is enough: his run would take both counts to 100.
  m.runners[3].actor = 13;
  m.runners[3].target = 4;
  m.field.play.bounceCount = 2;
  Ball_OverFence(m, 0);
  EXPECT_EQ(m.score.runsFirst, 99);
  EXPECT_EQ(m.score.halfInningRuns, 99);
}

// Foul calls: the state before, the call, and what it leaves.
struct FoulCase {
  const char* name;
  // A plain function pointer lets one table drive all four calls, and lets the loop recognise the
  // leave-the-field rows by comparing it.
  void (*call)(MatchContext&);
  int strikes, outs, bunt, bounces;
  int strikesAfter, outsAfter, umpireCall, countdown, status;
  int plateAppearanceComplete, strikeOutFlag;
  Calls calls;
};

// These wrappers give the four calls the one signature that the table needs.
void CallOutOfPlay(MatchContext& m) { Ball_CallFoulOutOfPlay(m); }
void CallOnGround(MatchContext& m) { Ball_CallFoulOnGround(m); }
void CallByFielder(MatchContext& m) { Ball_CallFoulByFielder(m); }
void CallLeaveField(MatchContext& m) { Ball_LeaveField(m); }

TEST_F(ZoneTest, FoulCalls) {
  // A foul adds a strike up to two. With buntMode 1 and two strikes it is an out and the strikes
  // go back to 0. The countdown is 38, or 40 when the ball leaves the field. The ground call acts
  // on bounce 1 and does nothing on bounce 2.
  const FoulCase cases[] = {
      {"stands, one strike", CallOutOfPlay, 1, 0, 0, 0, 2, 0, kCallFoul, 38, kBallDead, 0, 0, {"clear cell", "sound 3"}},
      {"ground, two strikes stay two", CallOnGround, 2, 1, 0, 1, 2, 1, kCallFoul, 38, kBallLive, 0, 0,
       {"clear cell", "sound 2"}},
      {"ground after the first bounce: nothing", CallOnGround, 0, 0, 0, 2, 0, 0, kCallNone, 0, kBallLive, 0, 0, {}},
      {"fielder, first bounce", CallByFielder, 0, 0, 0, 1, 1, 0, kCallFoul, 38, kBallLive, 0, 0,
       {"clear cell", "sound 2"}},
      {"two-strike foul bunt is a strike-out", CallByFielder, 2, 1, 1, 1, 0, 2, kCallOut, 38, kBallLive, 0, 1,
       {"clear cell", "sound 1", "sound 3", "pitcher out", "mark 3", "end plate appearance"}},
      {"two-strike foul bunt for the third out", CallOutOfPlay, 2, 2, 1, 0, 0, 3, kCallOut, 38, kBallDead, 1, 1,
       {"clear cell", "sound 1", "sound 3", "pitcher out", "mark 3"}},
      {"squeeze is no bunt here", CallOutOfPlay, 2, 0, 2, 0, 2, 0, kCallFoul, 38, kBallDead, 0, 0,
       {"clear cell", "sound 3"}},
      {"out of the picture", CallLeaveField, 0, 0, 0, 0, 1, 0, kCallFoul, 40, kBallDead, 0, 0, {"clear cell"}},
      {"out of the picture on a two-strike bunt", CallLeaveField, 2, 0, 1, 0, 0, 1, kCallOut, 40, kBallDead, 1, 1,
       {"clear cell", "pitcher out", "mark 3"}},
  };
  for (const FoulCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything the calls write is reset for each row, because a foul flag left from the row
    // before would suppress the next call.
    m.field.play = FieldPlayState{};
    m.playStatus = kBallLive;
    m.field.play.cleanHitMark = 1;
    m.field.play.bounceCount = static_cast<std::uint8_t>(c.bounces);
    m.score = MatchScore{};
    m.score.strikes = static_cast<std::int8_t>(c.strikes);
    // A count other than 0, to show that the strike-out clears the balls as well.
    m.score.balls = 3;
    m.score.outs = static_cast<std::int8_t>(c.outs);
    m.signs.buntMode = static_cast<std::uint8_t>(c.bunt);
    // The entry is counted from 1, so 1 means pitchers[0]; his outs must go from 5 to 6 on a
    // strike-out.
    m.side[kSideSecond].currentPitcherEntry = 1;
    m.side[kSideSecond].pitchers[0].outs = 5;
    m.actors[kActorBall].active = 1;
    m.actors[kActorBall].exactX = 1659.5;
    m.actors[kActorBall].exactY = 12.75;
    services.calls.clear();
    c.call(m);
    // The row without a call must leave the foul flag at 0 and record nothing.
    const bool called = c.umpireCall != kCallNone;
    EXPECT_EQ(m.score.strikes, c.strikesAfter);
    EXPECT_EQ(m.score.outs, c.outsAfter);
    EXPECT_EQ(m.field.play.umpireCall, c.umpireCall);
    EXPECT_EQ(m.field.play.playEndCountdown, c.countdown);
    EXPECT_EQ(m.playStatus, c.status);
    EXPECT_EQ(m.field.play.foulFlag, called ? 1 : 0);
    EXPECT_EQ(m.score.plateAppearanceComplete, c.plateAppearanceComplete);
    EXPECT_EQ(m.field.play.foulStrikeOutFlag, c.strikeOutFlag);
    EXPECT_EQ(services.calls, c.calls);
    if (c.umpireCall == kCallOut) {
      EXPECT_EQ(m.score.outsShown, c.outsAfter);
      EXPECT_EQ(m.score.balls, 0);
      EXPECT_EQ(m.side[kSideSecond].pitchers[0].outs, 6);
    }
    if (c.umpireCall == kCallFoul) {
      EXPECT_EQ(m.field.play.cleanHitMark, 0);
      // With two strikes the foul adds none, so the shown count is checked just where a strike was
      // added.
      if (c.strikes < 2) {
        EXPECT_EQ(m.score.strikesShown, c.strikesAfter);
      }
    }
    if (c.call == CallLeaveField) {
      // The exit point is the exact position cut to whole pixels: 1659.5 gives 1659 and 12.75
      // gives 12.
      EXPECT_EQ(m.field.play.ballExitPoint.x, 1659);
      EXPECT_EQ(m.field.play.ballExitPoint.y, 12);
    }
    if (called) {
      // The ball is taken off the field when the call makes it dead; on foul ground it stays live
      // and visible.
      EXPECT_EQ(m.actors[kActorBall].active, c.status == kBallDead ? 0 : 1);
    }
  }
}

TEST_F(ZoneTest, SecondFoulCallChangesNothing) {
  m.field.play.bounceCount = 1;
  Ball_CallFoulOnGround(m);
  EXPECT_EQ(m.score.strikes, 1);
  services.calls.clear();
  // This call would normally make the ball dead. After the first foul it returns without touching
  // the status, the strikes or the services.
  Ball_CallFoulOutOfPlay(m);
  Ball_CallFoulByFielder(m);
  EXPECT_EQ(m.score.strikes, 1);
  EXPECT_EQ(m.playStatus, kBallLive);
  EXPECT_TRUE(services.calls.empty());
  // Leaving the picture after a foul only ends the ball's flight.
  m.field.play.playEndCountdown = 38;
  Ball_LeaveField(m);
  EXPECT_EQ(m.score.strikes, 1);
  // The countdown is set again from 38 to 40, but no second strike is added.
  EXPECT_EQ(m.field.play.playEndCountdown, 40);
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(ZoneTest, GroundContactOnFoulGround) {
  struct Case {
    std::uint8_t code;
    int x, y, direction;
    std::uint8_t result;
    bool foul;
  };
  // 255 comes back just for the stands. Other foul contacts return 0 because the ball keeps
  // rolling after the call.
  const Case cases[] = {
      {kGroundStands, 600, 400, 10, 255, true},  // the stands end the play whatever the direction
      {kGroundFair, 1100, 1300, 60, 0, true},    // beyond the first-base line
      {kGroundFair, 1100, 1300, 30, 0, false},   // a fair hit rolling across it
      {kGroundFoul, 800, 1600, 200, 0, true},
      {25, 600, 400, 60, 0, true},  // the foul band's first code counts here
      {24, 600, 400, 60, 0, false},
      {kGroundFair, 1000, 1300, 60, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " at " << c.x << "," << c.y);
    m.field.play = FieldPlayState{};
    // A foul on the ground is called at the first contact, so without this the foul rows would
    // find no call.
    m.field.play.bounceCount = 1;
    m.field.play.battedDirection = static_cast<std::int16_t>(c.direction);
    m.score = MatchScore{};
    BallOn(c.code, c.x, c.y);
    EXPECT_EQ(Ball_CheckGround(m), c.result);
    EXPECT_EQ(m.field.play.foulFlag, c.foul ? 1 : 0);
    EXPECT_EQ(m.score.strikes, c.foul ? 1 : 0);
    // The cell goes back to fair because some later rows use the same spot and BallOn paints only
    // its own code.
    PaintGround(c.x, c.y, c.x + 4, c.y + 4, kGroundFair);
  }
}

TEST(FieldStadium, MapsAndTablesByMatchKind) {
  struct Case {
    int kind;
    GroundMapKind map;
    const char* file;
    int last, foulBand, depth, inShift;
    // The wall table starts at code 4, so wall4 is the angle in row 0 and wallLast the one in row
    // last - 4, for example 23 - 4 = 19 for the practice ground.
    int wall4, wallLast;
  };
  const Case cases[] = {
      {0, GroundMapKind::Practice, "mask\\mask4.dat", 23, 19, 800, -50, 313, 46},
      {1, GroundMapKind::Prefectural, "mask\\mask2.dat", 31, 19, 990, -300, 306, 116},
      {2, GroundMapKind::Prefectural, "mask\\mask2.dat", 31, 19, 990, -300, 306, 116},
      {4, GroundMapKind::Prefectural, "mask\\mask2.dat", 31, 19, 990, -300, 306, 116},
      {3, GroundMapKind::National, "mask\\mask1.dat", 35, 25, 990, -300, 251, 113},
      {5, GroundMapKind::National, "mask\\mask1.dat", 35, 25, 990, -300, 251, 113},
      {6, GroundMapKind::National, "mask\\mask1.dat", 35, 25, 990, -300, 251, 113},
      {7, GroundMapKind::National, "mask\\mask1.dat", 35, 25, 990, -300, 251, 113},
  };
  for (const Case& c : cases) {
    // A fresh context for each kind, so rows of a larger stadium from the case before cannot hide
    // a missing or surplus one.
    auto m = std::make_unique<MatchContext>();
    const GroundMapKind map = Field_GroundMapForMatchKind(c.kind);
    EXPECT_EQ(map, c.map) << c.kind;
    EXPECT_STREQ(Field_GroundMapFileName(map), c.file);
    Field_SetStadium(*m, map);
    const GroundMap& g = m->field.ground;
    EXPECT_EQ(g.lastWallCode, c.last);
    EXPECT_EQ(g.foulBandStart, c.foulBand);
    EXPECT_EQ(g.outfieldDepth, c.depth);
    EXPECT_EQ(g.outfieldInShift, c.inShift);
    EXPECT_EQ(g.walls[0].angle, c.wall4);
    EXPECT_EQ(g.walls[c.last - 4].angle, c.wallLast);
    // A stadium may fill the table to its end; this keeps the look past the last wall inside the
    // array.
    if (c.last - 3 < kMaxWallCodes) {
      EXPECT_EQ(g.walls[c.last - 3].height, 0) << "no rows past the last wall";
    }
  }
}

// Bytes handed over directly may have any length: a short buffer is filled up with zeros, not with
// the old map, and a long one is cut. Of 1000 bytes, index 999 is the last one copied.
TEST_F(FieldTest, ShortMapFileLeavesTheRestAtZero) {
  FillGround(7);
  const std::vector<std::uint8_t> data(1000, 1);
  Field_SetGroundMapBytes(m, data.data(), data.size());
  EXPECT_EQ(m.field.ground.bytes[999], 1);
  EXPECT_EQ(m.field.ground.bytes[1000], 0);
  EXPECT_EQ(m.field.ground.bytes[kGroundFileBytes - 1], 0);
  const std::vector<std::uint8_t> big(kGroundFileBytes + 50, 4);
  // The 50 surplus bytes must be dropped, since the map holds just kGroundFileBytes.
  Field_SetGroundMapBytes(m, big.data(), big.size());
  EXPECT_EQ(m.field.ground.bytes[kGroundFileBytes - 1], 4);
  EXPECT_FALSE(Field_ReadGroundMap(m, "no such folder/mask1.dat"));
}

// Reading from a file is stricter than setting bytes: a size off by even one byte is refused, and
// the map in memory must stay as it was.
TEST_F(FieldTest, AMapFileOfAnotherSizeIsRefusedAndLeavesTheMap) {
  // The test seed and the process id in the name keep test processes running side by side from
  // writing to the same file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zrn_map_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                             std::to_string(getpid()) + ".dat"))
                               .string();
  struct Case {
    std::size_t size;
    bool ok;
  } cases[] = {{kGroundFileBytes, true}, {kGroundFileBytes - 1, false}, {kGroundFileBytes / 2, false},
               {0, false}, {kGroundFileBytes + 1, false}};
  for (const Case& c : cases) {
    // Refilled for each case, so that a 7 afterwards proves the refused file changed nothing.
    FillGround(7);
    // The temporary stream closes at the end of this statement, so the data is on file before the
    // read. Opening it also cuts the file to zero, so no bytes of a longer case remain.
    std::ofstream(path, std::ios::binary) << std::string(c.size, '\x05');
    EXPECT_EQ(Field_ReadGroundMap(m, path.c_str()), c.ok) << c.size;
    const std::uint8_t want = c.ok ? 5 : 7;
    EXPECT_EQ(m.field.ground.bytes[0], want) << c.size;
    // The last byte is checked along with the first, which would show a map that was only partly
    // replaced.
    EXPECT_EQ(m.field.ground.bytes[kGroundFileBytes - 1], want) << c.size;
  }
  std::filesystem::remove(path);
}

}  // namespace
