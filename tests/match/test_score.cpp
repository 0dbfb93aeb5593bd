// The scorebook's cells and the booking of plate appearances into the
// statistics and tallies: the main results, at-bats, runs batted in, the
// statistics blocks and their cap, the cycle, earned and unearned runs.
#include <gtest/gtest.h>

#include "match/context.h"
#include "match/field/fielding.h"
#include "match/flow/flow.h"
#include "match/score/scorebook.h"
#include "match/score/stats.h"
#include "match_fixture.h"

namespace {

using matchtest::MatchFixture;

// A top half of a practice match: the side batting first's player 3 bats
// (slot 3, lineup entry 3), the side batting second's player 0 pitches in
// its first appearance.
class ScoreTest : public MatchFixture {
 protected:
  void SetUp() override {
    Score_Reset(m);
    for (int s = 0; s < 2; ++s)
      for (int e = 0; e < 16; ++e) {
        m.side[s].lineup[e].player = static_cast<std::uint8_t>(e);
        m.side[s].lineup[e].order = static_cast<std::uint8_t>(e < 9 ? e : 10);
      }
    m.side[kSideFirst].battingSlot = 3;
    m.side[kSideSecond].pitchers[0].player = 0;
    m.side[kSideSecond].currentPitcherEntry = 1;
    m.field.play.playFielder = 0;
  }

  MatchSide& Batting() { return m.side[Match_BattingSide(m)]; }
  MatchSide& Fielding() { return m.side[Match_FieldingSide(m)]; }
  BatterTally& Tally() { return Batting().batters[3]; }
  PitcherTally& Mound() { return Fielding().pitchers[0]; }
  ScoreCell& Cell() { return *Score_CurrentCell(m); }
  std::int32_t BatterStat(StatCellId c, int block = 0) {
    return BattingTeam().players[3].stats[block].cells[c].count;
  }
  std::int32_t PitcherStat(StatCellId c, int block = 0) {
    return FieldingTeam().players[0].stats[block].cells[c].count;
  }
  void NextPlateAppearance() {
    ++Batting().scorebook.columns;
    m.records.plateAppearanceBooked = 0;
    m.score.runsThisPlateAppearance = 0;
  }
};

TEST_F(ScoreTest, ANewMatchKeepsItsBooksWithoutAScreen) {
  // The records a context starts with are the real ones: a strike-out
  // marked through the service lands in the book.
  m.services.records->MarkSpecial(m, 3);
  EXPECT_EQ(Cell().fielder, kScoreNoFielder);
  EXPECT_EQ(Cell().code, kCodeStrikeOut);
  m.services.records->RecordPlateAppearance(m);
  EXPECT_EQ(Tally().strikeOuts, 1);
}

// How a plate appearance was written, and what it books.
struct ResultCase {
  const char* name;
  void (*write)(MatchContext&);
  std::uint8_t fielder, code;  // the cell once booked
  int atBat, hit, kindCell;    // kindCell: the StatCellId counted besides, -1 none
  int walks, hbp, k, sh, sf;
  bool runnerReached;
};

void WriteSingle(MatchContext& m) {
  Score_CurrentCell(m)->fielder = 6;
  Score_SetPlayCode(m, 1);
}
void WriteDouble(MatchContext& m) {
  Score_CurrentCell(m)->fielder = 7;
  Score_SetPlayCode(m, 2);
}
void WriteGroundRuleDouble(MatchContext& m) {
  m.field.flight.direction = 20;
  Score_SetPlayCode(m, 6);
}
void WriteTriple(MatchContext& m) {
  Score_CurrentCell(m)->fielder = 8;
  Score_SetPlayCode(m, 3);
}
void WriteHomeRun(MatchContext& m) {
  m.field.flight.direction = 300;
  Score_SetPlayCode(m, 4);
}
void WriteWalk(MatchContext& m) { Score_MarkSpecial(m, 1); }
void WriteHitByPitch(MatchContext& m) { Score_MarkSpecial(m, 2); }
void WriteStrikeOut(MatchContext& m) { Score_MarkSpecial(m, 3); }
void WriteGroundOut(MatchContext& m) {
  Score_CurrentCell(m)->fielder = 5;
  Score_CurrentCell(m)->code = kCodeGroundBall;
}
void WriteError(MatchContext& m) { Score_SetRunnerCell(m, 4); }
void WriteBunt(MatchContext& m) {
  Score_CurrentCell(m)->fielder = 0;
  Score_CurrentCell(m)->code = kCodeGroundBall;
  m.field.fielding.sacrificeMark = 1;
  m.field.fielding.runnerAdvancedMark = 1;
}
void WriteBuntNoAdvance(MatchContext& m) {
  Score_CurrentCell(m)->fielder = 0;
  Score_CurrentCell(m)->code = kCodeGroundBall;
  m.field.fielding.sacrificeMark = 1;
}
void WriteSacrificeFly(MatchContext& m) {
  Score_CurrentCell(m)->fielder = 7;
  Score_CurrentCell(m)->code = kCodeFlyOut;
  m.field.play.runOnThrowMark = 1;
}
void WriteDoublePlay(MatchContext& m) {
  Score_CurrentCell(m)->fielder = 5;
  Score_SetCode4(m);
}

constexpr int kNone = -1;

const ResultCase kResults[] = {
    {"single", WriteSingle, 6, 0, 1, 1, STAT_SINGLES, 0, 0, 0, 0, 0, true},
    {"double", WriteDouble, 7, 1, 1, 1, STAT_DOUBLES, 0, 0, 0, 0, 0, true},
    {"ground-rule double", WriteGroundRuleDouble, 8, 1, 1, 1, STAT_DOUBLES, 0, 0, 0, 0, 0, true},
    {"triple", WriteTriple, 8, 2, 1, 1, STAT_TRIPLES, 0, 0, 0, 0, 0, true},
    {"home run", WriteHomeRun, 6, 3, 1, 1, STAT_HOME_RUNS, 0, 0, 0, 0, 0, true},
    {"walk", WriteWalk, 10, 1, 0, 0, kNone, 1, 0, 0, 0, 0, true},
    {"hit by pitch", WriteHitByPitch, 10, 2, 0, 0, kNone, 0, 1, 0, 0, 0, true},
    {"strike-out", WriteStrikeOut, 10, 3, 1, 0, kNone, 0, 0, 1, 0, 0, false},
    {"ground out", WriteGroundOut, 5, 8, 1, 0, kNone, 0, 0, 0, 0, 0, false},
    {"reached on an error", WriteError, 4, 9, 1, 0, kNone, 0, 0, 0, 0, 0, false},
    {"sacrifice bunt", WriteBunt, 0, 11, 0, 0, STAT_SACRIFICE_BUNTS, 0, 0, 0, 1, 0, false},
    {"bunt out, no runner advanced", WriteBuntNoAdvance, 0, 8, 1, 0, kNone, 0, 0, 0, 0, 0, false},
    {"sacrifice fly", WriteSacrificeFly, 7, 11, 0, 0, STAT_SACRIFICE_FLIES, 0, 0, 0, 1, 1, false},
    {"double play", WriteDoublePlay, 5, 4, 1, 0, kNone, 0, 0, 0, 0, 0, false},
};

TEST_F(ScoreTest, EachResultBooksItsCellCountersAndTallies) {
  for (const ResultCase& c : kResults) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (auto& t : teams)
      for (auto& p : t.players) p.stats[0] = StatBlock{};
    Batting().batters[3] = BatterTally{};
    Mound() = PitcherTally{};
    Mound().player = 0;
    m.hitsInARow = 0;
    m.score.hits[0] = 0;
    m.field.fielding.sacrificeMark = 0;
    m.field.fielding.runnerAdvancedMark = 0;
    m.field.play.runOnThrowMark = 0;
    m.records = MatchContext::RecordMarks{};

    c.write(m);
    Score_RecordPlateAppearance(m);

    EXPECT_EQ(Cell().fielder, c.fielder);
    EXPECT_EQ(Cell().code, c.code);
    const BatterTally& t = Tally();
    EXPECT_EQ(t.atBats, c.atBat);
    EXPECT_EQ(BatterStat(STAT_AT_BATS), c.atBat);
    EXPECT_EQ(t.hits, c.hit);
    EXPECT_EQ(BatterStat(STAT_HITS), c.hit);
    EXPECT_EQ(m.score.hits[kSideFirst], c.hit);
    EXPECT_EQ(m.hitsInARow, c.hit);
    if (c.kindCell != kNone) {
      EXPECT_EQ(BatterStat(static_cast<StatCellId>(c.kindCell)), 1);
    }
    EXPECT_EQ(t.walks, c.walks);
    EXPECT_EQ(BatterStat(STAT_WALKS), c.walks);
    EXPECT_EQ(t.hitByPitch, c.hbp);
    EXPECT_EQ(BatterStat(STAT_HIT_BY_PITCH), c.hbp);
    EXPECT_EQ(t.strikeOuts, c.k);
    EXPECT_EQ(BatterStat(STAT_STRIKEOUTS), c.k);
    EXPECT_EQ(t.sacrifices, c.sh);
    EXPECT_EQ(t.sacrificeFlies, c.sf);
    // A sacrifice fly is not also a sacrifice bunt.
    EXPECT_EQ(BatterStat(STAT_SACRIFICE_BUNTS), c.sh - c.sf);

    const PitcherTally& p = Mound();
    EXPECT_EQ(p.battersFaced, 1);
    EXPECT_EQ(p.hits, c.hit);
    EXPECT_EQ(PitcherStat(STAT_HITS_ALLOWED), c.hit);
    EXPECT_EQ(p.walks, c.walks);
    EXPECT_EQ(p.hitBatsmen, c.hbp);
    EXPECT_EQ(PitcherStat(STAT_WALKS_HBP_ALLOWED), c.walks + c.hbp);
    EXPECT_EQ(p.strikeOuts, c.k);
    EXPECT_EQ(PitcherStat(STAT_STRIKEOUTS_PITCHED), c.k);
    EXPECT_EQ(p.runnerAllowed, c.runnerReached ? 1 : 0);
    const bool homeRun = c.kindCell == STAT_HOME_RUNS;
    EXPECT_EQ(p.homeRuns, homeRun ? 1 : 0);
    EXPECT_EQ(PitcherStat(STAT_HOME_RUNS_ALLOWED), homeRun ? 1 : 0);
  }
}

TEST_F(ScoreTest, AHomeRunTakesTheOutfielderByItsDirection) {
  const std::pair<int, std::uint8_t> cases[] = {{300, 6}, {10, 7}, {345, 7}, {20, 8}, {100, 8}, {270, 6}};
  for (auto [direction, fielder] : cases) {
    SCOPED_TRACE(direction);
    Score_Reset(m);
    m.field.flight.direction = static_cast<std::int16_t>(direction);
    Score_SetPlayCode(m, 5);  // inside the park: booked as a home run
    EXPECT_EQ(Cell().fielder, fielder);
    EXPECT_EQ(Cell().code, kCodeHomeRun);
  }
}

TEST_F(ScoreTest, HitCodesWaitForTheEndOfAFoulAPendingErrorOrABattedBall) {
  m.field.play.foulFlag = 1;
  Score_SetPlayCode(m, 1);
  Score_CloseBatterCell(m);
  EXPECT_EQ(Cell().code, kScoreEmpty);
  m.field.play.foulFlag = 0;
  m.field.play.runnerPlay = 1;
  Score_SetPlayCode(m, 1);
  EXPECT_EQ(Cell().code, kScoreEmpty);
  m.field.play.runnerPlay = 0;
  m.field.play.fieldedBy = 16;  // a muff on the fly by the shortstop
  Score_SetPlayCode(m, 1);
  EXPECT_EQ(Cell().code, kScoreEmpty);
  m.field.play.fieldedBy = 0;
  // No batter-runner left at the end of the play: an out.
  Score_CloseBatterCell(m);
  EXPECT_EQ(Cell().code, kCodeFlyOut);
  Score_SetPlayCode(m, 2);
  EXPECT_EQ(Cell().code, kCodeDouble);
  Score_CloseBatterCell(m);  // a code already set stays
  EXPECT_EQ(Cell().code, kCodeDouble);
}

// A cell still empty when the play ends with the batter-runner on the
// field becomes the hit of the bases he reached: standing on first (his
// base byte 1) is a single, not a double.
TEST_F(ScoreTest, AnOpenCellClosesAsTheHitOfTheBasesTheBatterRunnerReached) {
  struct Case {
    std::int8_t base, target;
    std::uint8_t code;
  };
  const Case cases[] = {
      {0, 1, kCodeSingle},  // on his way to first
      {1, 1, kCodeSingle},  // holding at first
      {1, 2, kCodeDouble},
      {2, 3, kCodeTriple},
      {3, 4, kCodeHomeRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "base " << int(c.base) << " target " << int(c.target));
    Cell() = ScoreCell{kScoreEmpty, kScoreEmpty};
    m.runners[0].actor = kActorFirstBatter + 3;
    m.runners[0].base = c.base;
    m.runners[0].target = c.target;
    Score_CloseBatterCell(m);
    EXPECT_EQ(Cell().code, c.code);
  }
}

TEST_F(ScoreTest, AFielderWithTheBallIsCreditedAndTheCatchClassified) {
  struct Case {
    const char* name;
    std::uint8_t bounces, kind;
    double x, y;  // the ball
    std::uint8_t code;
    bool endsHitRun;
  };
  const Case cases[] = {
      {"fly caught in fair ground", 0, 1, 830, 1000, kCodeFlyOut, true},
      {"fly caught in foul ground", 0, 1, 200, 1500, kCodeFoulFly, true},
      {"line drive caught", 0, 2, 830, 1300, kCodeLineOut, true},
      {"fielded after a bounce", 2, 2, 830, 1300, kCodeGroundBall, false},
      {"fly fielded after a bounce", 1, 1, 830, 1000, kCodeGroundBall, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Score_Reset(m);
    m.hitsInARow = 3;
    m.field.play.bounceCount = c.bounces;
    m.field.play.battedBallKind = c.kind;
    m.actors[kActorBall].x = c.x;
    m.actors[kActorBall].y = c.y;
    // Foul ground at (200, 1500), a ball hit towards it.
    m.field.ground.bytes[(1500 / 4) * kGroundColumns + 200 / 4] = kGroundFoul;
    m.field.play.battedDirection = c.x < 830 ? 100 : 0;
    Score_SetFielderAndCode(m, 4);
    EXPECT_EQ(Cell().fielder, 4);
    EXPECT_EQ(Cell().code, c.code);
    EXPECT_EQ(m.hitsInARow, c.endsHitRun ? 0 : 3);
  }
  // A reach on an error stays one; an earlier fielder keeps the credit; a
  // foul writes nothing.
  m.field.play.bounceCount = 0;
  Cell() = ScoreCell{5, kCodeError};
  Score_SetFielderAndCode(m, 4);
  EXPECT_EQ(Cell().fielder, 5);
  EXPECT_EQ(Cell().code, kCodeError);
  Score_Reset(m);
  m.field.play.foulFlag = 1;
  Score_SetFielderAndCode(m, 4);
  EXPECT_EQ(Cell().fielder, kScoreEmpty);
}

TEST_F(ScoreTest, OutsAtTheBasesAndErrorsRewriteOnlyOpenCells) {
  struct Case {
    std::uint8_t fielder, code;
    void (*op)(MatchContext&);
    std::uint8_t wantFielder, wantCode;
  };
  const Case cases[] = {
      // An out made at a base turns a reach on an error or a sacrifice into a ground out.
      {4, kCodeError, [](MatchContext& x) { Score_SetErrorCell(x, 3); }, 3, kCodeGroundBall},
      {255, kCodeSacrifice, [](MatchContext& x) { Score_SetErrorCell(x, 3); }, 3, kCodeGroundBall},
      // A hit, an empty code and a mark without a fielder stay.
      {6, kCodeSingle, [](MatchContext& x) { Score_SetErrorCell(x, 3); }, 6, kCodeSingle},
      {255, kScoreEmpty, [](MatchContext& x) { Score_SetErrorCell(x, 3); }, 255, kScoreEmpty},
      {10, kCodeStrikeOut, [](MatchContext& x) { Score_SetErrorCell(x, 3); }, 10, kCodeStrikeOut},
      // An error during a double play stays a double play.
      {5, kCodeDoublePlay, [](MatchContext& x) { Score_SetRunnerCell(x, 4); }, 4, kCodeDoublePlay},
      {5, kCodeGroundBall, [](MatchContext& x) { Score_SetRunnerCell(x, 4); }, 4, kCodeError},
      // The plain out wins over anything.
      {6, kCodeSingle, [](MatchContext& x) { Score_SetCode5(x); }, 6, kCodeFlyOut},
      // A foul clears the code and keeps the fielder.
      {2, kCodeFoulFly, [](MatchContext& x) { Score_ClearCode(x); }, 2, kScoreEmpty},
  };
  for (const Case& c : cases) {
    Cell() = ScoreCell{c.fielder, c.code};
    c.op(m);
    EXPECT_EQ(Cell().fielder, c.wantFielder) << int(c.fielder) << "," << int(c.code);
    EXPECT_EQ(Cell().code, c.wantCode) << int(c.fielder) << "," << int(c.code);
  }
}

TEST_F(ScoreTest, RunsBattedInAreTheRunsOfThePlayButNotOnAnError) {
  m.score.runsThisPlateAppearance = 2;
  WriteSingle(m);
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(Tally().runsBattedIn, 2);
  EXPECT_EQ(BatterStat(STAT_RUNS_BATTED_IN), 2);

  NextPlateAppearance();
  m.score.runsThisPlateAppearance = 3;
  m.actors[13].batterFlags[0] = 0;
  m.actors[13].batterFlags[1] = 0;
  WriteError(m);
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(Tally().runsBattedIn, 2);
  EXPECT_EQ(BatterStat(STAT_RUNS_BATTED_IN), 2);
  // Reached on an error: a run he scores later is charged but not earned.
  EXPECT_EQ(m.actors[13].batterFlags[0], 255);
  EXPECT_EQ(m.actors[13].batterFlags[1], 0);
}

TEST_F(ScoreTest, AnErrorChargedAtTheEndNamesTheFielderAndCountsHisError) {
  Cell() = ScoreCell{5, kCodeFlyOut};
  m.services.records->ChargeError(m, 6);  // the shortstop
  EXPECT_EQ(Cell().fielder, 5);
  EXPECT_EQ(Cell().code, kCodeError);
  EXPECT_EQ(FieldingTeam().players[5].stats[0].cells[STAT_ERRORS].count, 1);
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(Tally().atBats, 1);
  EXPECT_EQ(Tally().hits, 0);
}

TEST_F(ScoreTest, APlateAppearanceIsBookedOnce) {
  m.plateAppearanceGuard = 7;
  WriteDouble(m);
  Score_RecordPlateAppearance(m);
  m.plateAppearanceGuard = 7;
  Score_RecordPlateAppearance(m);
  // The second call still lifts the pitcher-change hold, and books nothing.
  EXPECT_EQ(m.plateAppearanceGuard, 0);
  EXPECT_EQ(Tally().hits, 1);
  EXPECT_EQ(Tally().atBats, 1);
  EXPECT_EQ(Mound().battersFaced, 1);
  EXPECT_EQ(BatterStat(STAT_DOUBLES), 1);
  // The next batter's plate appearance is booked even if nobody cleared
  // the flag in between.
  m.side[kSideFirst].battingSlot = 4;
  WriteWalk(m);
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(Batting().batters[4].walks, 1);
  EXPECT_EQ(Mound().battersFaced, 2);
}

TEST_F(ScoreTest, AnEmptyFielderByteTakesThePlaysFielder) {
  m.field.play.playFielder = 2;  // the ball in the catcher's glove
  Cell().code = kCodeFlyOut;
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(Cell().fielder, 1);
}

TEST_F(ScoreTest, ScoringPositionCountsAtBatsAndOnlyHitsWithTheBallInPlay) {
  m.score.scoringPosition = 1;  // a runner stood there as the at-bat began
  WriteSingle(m);
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(Tally().scoringPositionAtBats, 1);
  EXPECT_EQ(Tally().scoringPositionHits, 0);
  EXPECT_EQ(BatterStat(STAT_AT_BATS_RISP), 1);
  EXPECT_EQ(BatterStat(STAT_HITS_RISP), 0);

  NextPlateAppearance();
  m.score.scoringPosition = 2;  // and as the ball was put in play
  WriteSingle(m);
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(Tally().scoringPositionAtBats, 2);
  EXPECT_EQ(Tally().scoringPositionHits, 1);
  EXPECT_EQ(BatterStat(STAT_HITS_RISP), 1);
}

TEST_F(ScoreTest, ALeftHandedPitcherCountsAtBatsAndHitsAgainstLefties) {
  Player_SetThrowsLeft(FieldingTeam().players[0], 1);
  WriteTriple(m);
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(BatterStat(STAT_AT_BATS_VS_LEFT), 1);
  EXPECT_EQ(BatterStat(STAT_HITS_VS_LEFT), 1);
}

TEST_F(ScoreTest, TheCycleCountsOnceWhenTheFourthKindArrives) {
  void (*hits[])(MatchContext&) = {WriteHomeRun, WriteSingle, WriteSingle, WriteTriple,
                                   WriteDouble,  WriteSingle, WriteDouble, WriteTriple};
  int n = 0;
  for (auto write : hits) {
    write(m);
    Score_RecordPlateAppearance(m);
    NextPlateAppearance();
    ++n;
    EXPECT_EQ(Tally().cycles, n >= 5 ? 1 : 0) << n;
  }
  EXPECT_EQ(BatterStat(STAT_CYCLES), 1);
  EXPECT_EQ(Tally().hitTypes, 31);
}

TEST_F(ScoreTest, CountsGoToTheBlocksOfTheMatchKind) {
  struct Case {
    std::uint8_t kind;
    int b0, b1, b2, b3;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 0}, {6, 1, 0, 0, 0},  // practice and tournament mode: block 0 once
      {1, 1, 0, 0, 1}, {2, 1, 0, 0, 1}, {4, 1, 0, 0, 1},  // prefectural and regional
      {3, 1, 1, 0, 0}, {5, 1, 1, 0, 0},                   // national
      {7, 0, 0, 1, 0},                                    // internet: block 2 only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    m.setup.kind = c.kind;
    for (auto& b : BattingTeam().players[3].stats) b = StatBlock{};
    Stat_AddHits(m, 3);
    EXPECT_EQ(BatterStat(STAT_HITS, 0), c.b0);
    EXPECT_EQ(BatterStat(STAT_HITS, 1), c.b1);
    EXPECT_EQ(BatterStat(STAT_HITS, 2), c.b2);
    EXPECT_EQ(BatterStat(STAT_HITS, 3), c.b3);

    // An error charged to the pitcher (figure 1, player 0) goes to the same
    // blocks as every other count.
    m.actors[1].playerIndex = 0;
    m.actors[1].tallyIndex = 0;
    for (auto& b : FieldingTeam().players[0].stats) b = StatBlock{};
    Siai_CreditFielderStat(m, 1);
    EXPECT_EQ(PitcherStat(STAT_ERRORS, 0), c.b0);
    EXPECT_EQ(PitcherStat(STAT_ERRORS, 1), c.b1);
    EXPECT_EQ(PitcherStat(STAT_ERRORS, 2), c.b2);
    EXPECT_EQ(PitcherStat(STAT_ERRORS, 3), c.b3);
  }
}

TEST_F(ScoreTest, CountsStopAt9999) {
  StatCell& hits = BattingTeam().players[3].stats[0].cells[STAT_HITS];
  hits.count = 9998;
  Stat_AddHits(m, 3);
  EXPECT_EQ(hits.count, 9999);
  Stat_AddHits(m, 3);
  EXPECT_EQ(hits.count, 9999);
  StatCell& rbi = BattingTeam().players[3].stats[0].cells[STAT_RUNS_BATTED_IN];
  rbi.count = 9997;
  Stat_AddRunsBattedIn(m, 3, 4);
  EXPECT_EQ(rbi.count, 9999);
  // An index outside the team counts nothing (and touches no memory).
  Stat_AddHits(m, TEAM_PLAYERS);
  Stat_AddHits(m, -1);
}

TEST_F(ScoreTest, TheSideAtBatAndInTheFieldFollowTheHalfInning) {
  m.progress.halfInning = 3;  // bottom of the 2nd: the side batting second bats
  Stat_AddAtBats(m, 5);
  Stat_AddOutsPitched(m, 1);
  EXPECT_EQ(teams[kSideSecond].players[5].stats[0].cells[STAT_AT_BATS].count, 1);
  EXPECT_EQ(teams[kSideFirst].players[5].stats[0].cells[STAT_AT_BATS].count, 0);
  EXPECT_EQ(teams[kSideFirst].players[1].stats[0].cells[STAT_OUTS_PITCHED].count, 1);
  Stat_AddWinsFirst(m, 2);
  Stat_AddLossesSecond(m, 2);
  EXPECT_EQ(teams[kSideFirst].players[2].stats[0].cells[STAT_WINS].count, 1);
  EXPECT_EQ(teams[kSideSecond].players[2].stats[0].cells[STAT_LOSSES].count, 1);
}

TEST_F(ScoreTest, ARunnerPutOutOnTheBasesCountsCell40ForHisLineupPlayer) {
  m.side[kSideFirst].lineup[12].player = 20;  // a pinch runner in entry 12
  Stat_CountCell40Play(m, 12);
  EXPECT_EQ(teams[kSideFirst].players[20].stats[0].cells[STAT_FURTHER_40].count, 1);
  EXPECT_EQ(m.side[kSideFirst].batters[12].fieldPlays, 1);
}

TEST_F(ScoreTest, AHomeRunOfTheUsersSideIsRemembered) {
  m.setup.userBatsSecond = 1;  // the user bats second: a top-half home run is the opponent's
  WriteHomeRun(m);
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(m.records.lastHomeRunHitter, 255);
  m.setup.userBatsSecond = 0;
  NextPlateAppearance();
  WriteHomeRun(m);
  Score_RecordPlateAppearance(m);
  EXPECT_EQ(m.records.lastHomeRunHitter, 3);
}

TEST_F(ScoreTest, ARunnerWhoReachedOnAnErrorScoresAnUnearnedRun) {
  // The batter of slot 3 reaches on an error, then is forced home by a
  // bases-loaded walk: the pitcher is charged a run, not an earned one.
  WriteError(m);
  m.actors[13].batterFlags[0] = m.actors[13].batterFlags[1] = 0;
  Score_RecordPlateAppearance(m);
  m.runners[3].actor = 13;
  m.runners[2].actor = 14;
  m.runners[1].actor = 15;
  m.actors[14].batterFlags[0] = m.actors[14].batterFlags[1] = 0;
  m.actors[15].batterFlags[0] = m.actors[15].batterFlags[1] = 0;
  m.side[kSideFirst].battingSlot = 6;
  Siai_WalkAdvanceRunners(m);
  EXPECT_EQ(PitcherStat(STAT_RUNS_ALLOWED), 1);
  EXPECT_EQ(PitcherStat(STAT_EARNED_RUNS), 0);
  EXPECT_EQ(BatterStat(STAT_RUNS), 1);

  // Now the runner on third reached cleanly: the run is earned.
  m.runners[1].actor = 16;
  m.actors[16].batterFlags[0] = m.actors[16].batterFlags[1] = 0;
  m.side[kSideFirst].battingSlot = 7;
  Siai_WalkAdvanceRunners(m);
  EXPECT_EQ(PitcherStat(STAT_RUNS_ALLOWED), 2);
  EXPECT_EQ(PitcherStat(STAT_EARNED_RUNS), 1);
  EXPECT_EQ(m.score.runsFirst, 2);
}

}  // namespace
