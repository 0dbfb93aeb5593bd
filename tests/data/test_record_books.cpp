#include <gtest/gtest.h>

#include <cstring>

#include "data/game_state.h"
#include "data/record_books.h"

namespace {

class RecordBookTest : public ::testing::Test {
 protected:
  void SetUp() override { Game_Reset(); }
  void TearDown() override {
    Game_Reset();
    LastMatchKind = 0;
  }
  static PlayerRecord Batter(int at_bats, int hits, int walks) {
    PlayerRecord p{};
    std::memcpy(Rec_Span(p, 7, 8), "YAMADA\0\0", 8);
    p.stats[1].cells[STAT_AT_BATS].count = at_bats;
    p.stats[1].cells[STAT_HITS].count = hits;
    p.stats[1].cells[STAT_WALKS].count = walks;
    p.stats[1].cells[STAT_GAMES_PLAYED].count = 1;
    return p;
  }
};

TEST_F(RecordBookTest, NationalAverageNeedsMoreThanThreePointOnePerGame) {
  SchoolRecord school{};
  Rec_SetU16(school, 100, 1);  // one national game
  std::memcpy(school.name, "TESTKOU", 7);
  LastMatchKind = 5;
  RecordEntry& summer = Game_State().record_books[RECORD_BOOK_SUMMER][0];

  Kiroku_CheckBattingAverage(Batter(3, 3, 0), school, 0);  // 3 appearances: not enough
  EXPECT_EQ(static_cast<std::uint32_t>(summer.value), 0u);
  Kiroku_CheckBattingAverage(Batter(3, 2, 1), school, 0);  // 4 appearances, .667
  EXPECT_EQ(static_cast<std::uint32_t>(summer.value), 667u);
  EXPECT_EQ(static_cast<std::uint32_t>(summer.flag), 1u);
  EXPECT_EQ(std::string(summer.school_name, 7), "TESTKOU");

  PlayerRecord tie = Batter(3, 2, 1);
  std::memcpy(Rec_Span(tie, 7, 8), "SUZUKI\0\0", 8);
  Kiroku_CheckBattingAverage(tie, school, 0);  // a tie keeps the holder
  EXPECT_EQ(std::string(summer.family_name, 6), "YAMADA");

  Kiroku_CheckBattingAverage(Batter(4, 4, 0), school, 1);  // category 1: no book
  EXPECT_EQ(static_cast<std::uint32_t>(summer.value), 667u);
  Kiroku_CheckBattingAverage(Batter(4, 4, 0), school, 2);
  EXPECT_EQ(static_cast<std::uint32_t>(Game_State().record_books[RECORD_BOOK_SCHOOL][0].value), 1000u);

  LastMatchKind = 1;  // prefectural matches enter no average
  Kiroku_CheckBattingAverage(Batter(9, 9, 0), school, 0);
  EXPECT_EQ(static_cast<std::uint32_t>(summer.value), 667u);
}

}  // namespace

#include "data/team_totals.h"

namespace {

TEST_F(RecordBookTest, OwnTeamTotalsFillBothAreasFromTheirOwnBlocks) {
  GameState& g = Game_State();
  g.school.first_years = 2;
  g.team[0].stats[0].cells[STAT_AT_BATS].count = 30;
  g.team[0].stats[0].cells[STAT_HITS].count = 10;
  g.team[1].stats[0].cells[STAT_AT_BATS].count = 10;
  g.team[1].stats[0].cells[STAT_HITS].count = 3;
  g.team[1].stats[0].cells[STAT_HOME_RUNS].count = 300;
  g.team[1].stats[0].cells[STAT_EARNED_RUNS].count = 4;
  g.team[2].stats[0].cells[STAT_HITS].count = 99;  // not a member
  // Internet matches count in block 2 only.
  g.team[0].stats[2].cells[STAT_AT_BATS].count = 4;
  g.team[0].stats[2].cells[STAT_HITS].count = 1;
  g.team[1].stats[2].cells[STAT_OUTS_PITCHED].count = 27;
  g.team[1].stats[2].cells[STAT_EARNED_RUNS].count = 4;
  for (std::uint8_t kind : {1, 7}) {
    LastMatchKind = kind;  // the last match's kind chooses nothing
    Stat_SumOwnTeamTotals();
    EXPECT_EQ(Rec_I32(g.school, 124), 325);  // 13 / 40
    EXPECT_EQ(Rec_U8(g.school, 128), 255);
    EXPECT_EQ(Rec_U16(g.school, 141), 9999) << "earned runs without an out";
    EXPECT_EQ(Rec_I32(g.school, 151), 4);
    EXPECT_EQ(Rec_I32(g.school, 155), 250);  // 1 / 4
    EXPECT_EQ(Rec_I32(g.school, 172), 400);  // 27 x 4 / 27 = 4.00
    EXPECT_EQ(Rec_I32(g.school, 184), 4);
  }
}

}  // namespace
