// The box score read from the books of a match: a short match booked
// through the real scorebook, its line score and lines, and the pitchers
// of record.
#include <gtest/gtest.h>

#include "match/context.h"
#include "match/score/box_score.h"
#include "match/score/scorebook.h"
#include "match_fixture.h"

namespace {

using matchtest::MatchFixture;

class BoxScoreTest : public MatchFixture {
 protected:
  void SetUp() override {
    Score_Reset(m);
    for (int s = 0; s < 2; ++s) {
      for (int e = 0; e < 16; ++e) {
        m.side[s].lineup[e].player = static_cast<std::uint8_t>(e);
        m.side[s].lineup[e].order = static_cast<std::uint8_t>(e < 9 ? e : 10);
      }
      m.side[s].pitchers[0].player = 0;
      m.side[s].currentPitcherEntry = 1;
    }
  }

  // One plate appearance of the batter due: `write` fills his cell, the
  // booking turns it into statistics, the order moves on.
  void Book(void (*write)(MatchContext&), int runs = 0) {
    m.score.runsThisPlateAppearance = static_cast<std::int8_t>(runs);
    write(m);
    Score_RecordPlateAppearance(m);
    MatchSide& bat = m.side[Match_BattingSide(m)];
    ++bat.scorebook.columns;
    bat.battingSlot = static_cast<std::int8_t>((bat.battingSlot + 1) % 9);
    m.records = MatchContext::RecordMarks{};
    m.field.fielding.sacrificeMark = 0;
    m.field.fielding.runnerAdvancedMark = 0;
    m.field.play.runOnThrowMark = 0;
  }
  void Score(int batter) {
    const int bat = Match_BattingSide(m);
    (bat == 0 ? m.score.runsFirst : m.score.runsSecond)++;
    ++m.score.halfInningRuns;
    ++m.side[bat].batters[batter].runs;
    ++m.side[1 - bat].pitchers[0].runs;
  }
  void EndHalf() {
    m.score.lineScore[m.progress.halfInning / 2][m.progress.halfInning & 1] =
        static_cast<std::uint8_t>(m.score.halfInningRuns);
    m.score.halfInningRuns = 0;
    m.score.outs = 0;
    m.side[Match_FieldingSide(m)].pitchers[0].outs += 3;
    ++m.progress.halfInning;
  }
};

void Single(MatchContext& m) {
  Score_CurrentCell(m)->fielder = 7;
  Score_SetPlayCode(m, 1);
}
void HomeRun(MatchContext& m) { Score_SetPlayCode(m, 4); }
void Walk(MatchContext& m) { Score_MarkSpecial(m, 1); }
void HitByPitch(MatchContext& m) { Score_MarkSpecial(m, 2); }
void StrikeOut(MatchContext& m) { Score_MarkSpecial(m, 3); }
void FlyOut(MatchContext& m) { *Score_CurrentCell(m) = ScoreCell{8, 5}; }
void Error(MatchContext& m) { Score_SetRunnerCell(m, 5); }
void Bunt(MatchContext& m) {
  *Score_CurrentCell(m) = ScoreCell{0, 8};
  m.field.fielding.sacrificeMark = 1;
  m.field.fielding.runnerAdvancedMark = 1;
}
void SacrificeFly(MatchContext& m) {
  *Score_CurrentCell(m) = ScoreCell{7, 5};
  m.field.play.runOnThrowMark = 1;
}

TEST_F(BoxScoreTest, AShortMatchReadsBackFromItsBooks) {
  // Top of the 1st: walk, bunt, home run (2 runs), hit by pitch,
  // strike-out, sacrifice fly (1 run).
  Book(Walk);
  Book(Bunt);
  Book(HomeRun, 2);
  Score(0);
  Score(2);
  Book(HitByPitch);
  Book(StrikeOut);
  Book(SacrificeFly, 1);
  Score(3);
  EndHalf();
  // Bottom of the 1st: single, reach on an error (charged to the side
  // batting first), three outs.
  Book(Single);
  Book(Error);
  ++m.score.errors[kSideFirst];
  Book(StrikeOut);
  Book(FlyOut);
  Book(FlyOut);
  EndHalf();
  m.score.matchOver = 1;
  m.winningPitcher = 0;
  m.losingPitcher = 0;

  const BoxScore b = Box_Build(m);
  const BoxTeam& first = b.team[kSideFirst];
  const BoxTeam& second = b.team[kSideSecond];
  EXPECT_EQ(first.runs, 3);
  EXPECT_EQ(first.hits, 1);
  EXPECT_EQ(second.hits, 1);
  EXPECT_EQ(first.errors, 1);
  ASSERT_GE(first.runsByInning.size(), 1u);
  EXPECT_EQ(first.runsByInning[0], 3);
  EXPECT_EQ(first.hitsByInning[0], 1);
  EXPECT_EQ(second.runsByInning[0], 0);
  EXPECT_EQ(second.hitsByInning[0], 1);
  // The 2nd inning has begun (half-inning counter 2): its bottom not played.
  ASSERT_EQ(first.runsByInning.size(), 2u);
  EXPECT_EQ(second.runsByInning[1], -1);

  // Every batter: PA = AB + BB + HBP + SH + SF, and the team's lines add up.
  int pa = 0, ab = 0, h = 0, hr = 0, rbi = 0, r = 0, k = 0, sh = 0, sf = 0, bb = 0, hbp = 0;
  for (const BoxBatterLine& l : first.batters) {
    EXPECT_EQ(l.plateAppearances, l.atBats + l.walks + l.hitByPitch + l.sacrificeBunts + l.sacrificeFlies)
        << "entry " << int(l.entry);
    pa += l.plateAppearances;
    ab += l.atBats;
    h += l.hits;
    hr += l.homeRuns;
    rbi += l.runsBattedIn;
    r += l.runs;
    k += l.strikeOuts;
    sh += l.sacrificeBunts;
    sf += l.sacrificeFlies;
    bb += l.walks;
    hbp += l.hitByPitch;
  }
  EXPECT_EQ(first.batters.size(), 9u);
  EXPECT_EQ(pa, 6);
  EXPECT_EQ(ab, 2);  // home run, strike-out
  EXPECT_EQ(h, 1);
  EXPECT_EQ(hr, 1);
  EXPECT_EQ(rbi, 3);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(sh, 1);
  EXPECT_EQ(sf, 1);
  EXPECT_EQ(bb, 1);
  EXPECT_EQ(hbp, 1);
  // The reach on an error is an at-bat without a hit.
  EXPECT_EQ(second.batters[1].atBats, 1);
  EXPECT_EQ(second.batters[1].hits, 0);

  // The pitchers: the side batting second's pitcher faced the side batting first.
  ASSERT_EQ(second.pitchers.size(), 1u);
  const BoxPitcherLine& p = second.pitchers[0];
  EXPECT_EQ(p.batters, 6);
  EXPECT_EQ(p.hits, first.hits);
  EXPECT_EQ(p.homeRuns, 1);
  EXPECT_EQ(p.walks, 1);
  EXPECT_EQ(p.hitBatsmen, 1);
  EXPECT_EQ(p.strikeOuts, 1);
  EXPECT_EQ(p.runs, 3);
  EXPECT_EQ(p.outs, 3);
  EXPECT_EQ(b.team[kSideFirst].pitchers[0].batters, 5);

  EXPECT_EQ(b.winningSide, kSideFirst);
  const std::string text = Box_Format(b);
  EXPECT_NE(text.find("first  3 0 | R 3 H 1 E 1"), std::string::npos) << text;
  EXPECT_NE(text.find("second 0 x | R 0 H 1 E 0"), std::string::npos) << text;
  EXPECT_EQ(Box_Build(m), b);
}

TEST_F(BoxScoreTest, PitchersOfRecord) {
  struct Case {
    int runsFirst, runsSecond;
    std::uint8_t winning, losing;  // as the match recorded them
    int wantSide;
    std::uint8_t wantWinning, wantLosing;
  };
  const Case cases[] = {
      {3, 1, 4, 7, kSideFirst, 4, 7},
      {1, 3, 4, 7, kSideSecond, 4, 7},
      // No winner recorded: the first pitcher of the side batting first.
      {2, 0, 255, 7, kSideFirst, 11, 7},
      // A draw has none.
      {2, 2, 4, 7, -1, 255, 255},
  };
  m.side[kSideFirst].pitchers[0].player = 11;
  for (const Case& c : cases) {
    m.score.runsFirst = static_cast<std::int8_t>(c.runsFirst);
    m.score.runsSecond = static_cast<std::int8_t>(c.runsSecond);
    m.winningPitcher = c.winning;
    m.losingPitcher = c.losing;
    const BoxScore b = Box_Build(m);
    EXPECT_EQ(b.winningSide, c.wantSide) << c.runsFirst << "-" << c.runsSecond;
    EXPECT_EQ(b.winningPitcher, c.wantWinning) << c.runsFirst << "-" << c.runsSecond;
    EXPECT_EQ(b.losingPitcher, c.wantLosing) << c.runsFirst << "-" << c.runsSecond;
  }
}

TEST_F(BoxScoreTest, AWalkOffCountsTheRunningHalfsRuns) {
  // Bottom of the 9th, the winning run scores before the half ends: the
  // line score's byte is written only at the end of a half.
  m.progress.halfInning = 17;
  m.score.halfInningRuns = 1;
  m.score.runsSecond = 1;
  m.score.endCode = 1;
  const BoxScore b = Box_Build(m);
  ASSERT_EQ(b.team[kSideSecond].runsByInning.size(), 9u);
  EXPECT_EQ(b.team[kSideSecond].runsByInning[8], 1);
  EXPECT_EQ(b.innings, 9);
  EXPECT_EQ(b.endCode, 1);
}

}  // namespace
