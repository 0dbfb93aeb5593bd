// Fielding and running draws, the per-match tallies and their look-ups.
#include "match_fixture.h"

namespace matchtest {
namespace {

// Checks the small queries that play makes of the match state: muff and ability draws, the delay
// between two fielders, pitch and run totals, a batter's results of the day, and registered
// positions. The draw tests script values on both sides of a limit and also check the range asked
// for. The look-up tests fill the tables by hand, often with filler values, so that entries which
// must stay untouched can be told from written ones. Several calls number fielders from 0 while
// the fixture's Fielder() numbers them from 1.
struct ErrorCase {
  int defence, code, t, k;
  int threshold;  // draws from here on are muffs; 101 = never
};

TEST_F(MatchFixture, FieldingErrorThresholds) {
  Prepare();
  // With code 0 the limit is 90 plus the defence value: 5 gives 95, 10 gives 100, and from 11 on
  // no draw reaches it. A limit of 0 makes every draw a muff.
  const ErrorCase cases[] = {
      {0, 0, 0, 0, 90},   {5, 0, 0, 0, 95},    {10, 0, 0, 0, 100}, {11, 0, 0, 0, 101}, {3, 2, 2, 2, 22},
      {7, 1, 1, 0, 54},   {7, 1, 0, 1, 54},    {0, 1, 2, 2, 0},    {0, 2, 0, 0, 0},    {7, 2, 1, 2, 76},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "v " << c.defence << " code " << c.code << " t " << c.t << " k " << c.k);
    m.atBat.fielder[4].defence = c.defence;  // fielder 5
    for (int draw : {c.threshold - 1, c.threshold}) {
      // At limit 0 the value below it would be -1, and at limit 101 the limit itself lies outside
      // 0..100, so those rows test one draw instead of two.
      if (draw < 0 || draw > 100) continue;
      DrawScript script({draw});
      EXPECT_EQ(Siai_DrawFieldingError(m, 5, c.code, c.t, c.k), draw >= c.threshold ? 1 : 0) << draw;
      // One draw is made even where the outcome is certain, at limits 0 and 101, so the sequence
      // does not depend on the fielder's rating.
      EXPECT_EQ(script.draws(), Draws{Draw(0, 100)});
    }
  }
}

// The two mental values and two experiences of a pair of fielders, with the delay expected between
// them.
struct DelayCase {
  int coordA, coordB, expA, expB;
  int delay;
};

TEST_F(MatchFixture, ThrowCatchDelay) {
  Prepare();
  // The gap between the mental values counts in either direction: 150 gives 30 both ways and 10
  // gives 2. Experience shortens the delay: with 500 on each side the same gap of 150 gives 3.
  const DelayCase cases[] = {
      {200, 50, 0, 0, 30}, {120, 120, 900, 0, 0}, {200, 50, 500, 500, 3}, {10, 20, 0, 0, 2}, {50, 200, 0, 0, 30},
  };
  for (const DelayCase& c : cases) {
    // Fielders 6 and 4 here are indexes 5 and 3 in the call.
    Fielder(6).mental_110 = static_cast<U8>(c.coordA);
    Fielder(4).mental_110 = static_cast<U8>(c.coordB);
    Fielder(6).experience = static_cast<U16>(c.expA);
    Fielder(4).experience = static_cast<U16>(c.expB);
    DrawScript script;
    EXPECT_EQ(Siai_ThrowCatchDelay(m, 5, 3, 0), c.delay);
    // The delay is worked out without a draw, so calling it does not move the generator.
    EXPECT_TRUE(script.draws().empty());
  }
  // The last row left a gap worth 30, so a 0 here comes from the rejected argument and not from
  // matching fielders. Index 9 is one past the ninth fielder.
  EXPECT_EQ(Siai_ThrowCatchDelay(m, -1, 3, 0), 0);
  EXPECT_EQ(Siai_ThrowCatchDelay(m, 5, -1, 0), 0);
  EXPECT_EQ(Siai_ThrowCatchDelay(m, 5, 3, -1), 0);
  EXPECT_EQ(Siai_ThrowCatchDelay(m, 9, 3, 0), 0);
}

TEST_F(MatchFixture, FielderAndRunnerAbilityDraws) {
  Prepare();
  Fielder(3).experience = 100;
  BattingTeam().players[7].experience = 100;
  struct Case {
    bool runner;
    int experience;
    int draw;
    int result;
  };
  // The result is 1 when the draw reaches the limit. A fielder's limit is his experience: at 100 a
  // draw of 99 gives 0 and 100 gives 1. A runner's is his experience plus 1000: at 100 the change
  // comes at 1100, and above 1000 even the top draw of 2000 gives 0.
  const Case cases[] = {
      {false, 100, 99, 0}, {false, 100, 100, 1}, {false, 1001, 1000, 0}, {false, 0, 0, 1},
      {true, 100, 1099, 0}, {true, 100, 1100, 1}, {true, 1001, 2000, 0}, {true, 1000, 2000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.runner ? "runner " : "fielder ") << c.experience << " draw " << c.draw);
    DrawScript script({c.draw});
    if (c.runner) {
      BattingTeam().players[7].experience = static_cast<U16>(c.experience);
      EXPECT_EQ(Siai_RunnerAbilityDraw(m, 7), c.result);
      EXPECT_EQ(script.draws(), Draws{Draw(0, 2000)});
    } else {
      Fielder(3).experience = static_cast<U16>(c.experience);
      EXPECT_EQ(Siai_FielderAbilityDraw(m, 2), c.result);
      EXPECT_EQ(script.draws(), Draws{Draw(0, 1000)});
    }
  }
}

TEST_F(MatchFixture, PitchesAndEarnedRunsOverAppearances) {
  // Half-inning 1: the side batting first fields.
  m.progress.halfInning = 1;
  PitcherTally* first = m.side[kSideFirst].pitchers;
  first[0].player = 3;
  first[0].pitches = 40;
  first[0].earnedRuns = 200;
  first[1].player = 7;
  first[1].pitches = 15;
  first[2].player = 3;
  first[2].pitches = 22;
  first[2].earnedRuns = 100;
  // A player of -1 ends the list, so the thousand pitches in the entry after it do not count.
  first[3].player = -1;
  first[4].player = 3;  // past the end of the list
  first[4].pitches = 1000;
  m.side[kSideSecond].pitchers[0].player = 3;
  m.side[kSideSecond].pitchers[0].pitches = 5000;
  // The same pitcher may appear more than once: 40 + 22 = 62, with the other man's 15 left out.
  EXPECT_EQ(Siai_PitchesThrown(m, 3), 62);
  EXPECT_EQ(Siai_PitchesThrown(m, 7), 15);
  EXPECT_EQ(Siai_PitchesThrown(m, 9), 0);
  // The sum comes back as a byte, so 200 + 100 wraps to 300 - 256 = 44.
  EXPECT_EQ(Siai_SumPitcherTallyMarks(m, 3), 44);  // 300 modulo 256
  // The side is taken from the half-inning at the moment of the call; nothing needs to be prepared
  // again before the other side's table is read.
  m.progress.halfInning = 2;
  EXPECT_EQ(Siai_PitchesThrown(m, 3), 5000);
}

TEST_F(MatchFixture, PitcherTableWithoutEndMark) {
  // With no -1 in the table the loop has to stop at its size. One pitch in each entry makes the
  // total equal to the number of entries read.
  for (PitcherTally& t : m.side[kSideSecond].pitchers) {
    t.player = 2;
    t.pitches = 1;
  }
  EXPECT_EQ(Siai_PitchesThrown(m, 2), kPitcherTallyEntries);
}

TEST_F(MatchFixture, BatterResultsOfTheDay) {
  // Batting figure 13 holds player 8, tally slot 5.
  m.actors[13].playerIndex = 8;
  m.actors[13].tallyIndex = 5;
  Scorebook& book = m.side[kSideFirst].scorebook;
  // The cell {255, 7} is passed over without leaving a gap, so seven results come from eight cells
  // and 99 closes the list. {10, 0} gives 1 and {10, 3} gives 4, while {10, 4} and {3, 3} give
  // 255.
  const ScoreCell row[] = {{10, 0}, {255, 7}, {10, 3}, {10, 4}, {6, 0}, {4, 1}, {9, 2}, {3, 3}};
  for (int c = 0; c < 8; ++c) book.cells[5][c] = row[c];
  book.columns = 8;
  BatterResultList list;
  // A filler that is neither a result nor the end mark, so that entries left alone can be
  // recognised.
  list.fill(0xEE);
  Siai_ListBatterResults(m, list, 8);
  const std::uint8_t want[] = {1, 4, 255, 4, 0, 0, 255, 99};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], want[i]) << i;

  // The other side's book in a bottom half; a player not in the order.
  list.fill(0xEE);
  m.progress.halfInning = 1;
  Siai_ListBatterResults(m, list, 8);
  // A batter who is not found gets a list with the end mark in front; the entries behind it keep
  // their old contents, so a reader must stop at 99.
  EXPECT_EQ(list[0], 99);
  EXPECT_EQ(list[1], 0xEE);
  Siai_ListBatterResults(m, list, 40);
  EXPECT_EQ(list[0], 99);
  EXPECT_EQ(list[1], 0xEE);
}

TEST_F(MatchFixture, BatterResultsStayInsideTheList) {
  m.actors[10].playerIndex = 1;
  m.actors[10].tallyIndex = 0;
  Scorebook& book = m.side[kSideFirst].scorebook;
  for (auto& cell : book.cells[0]) cell = {7, 0};
  book.columns = 250;  // more than the book holds: read its 100 columns
  BatterResultList list{};
  Siai_ListBatterResults(m, list, 1);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], 4);
  // The end mark comes straight after the 100 results, so the list needs room for one entry more
  // than the book has columns.
  EXPECT_EQ(list[100], 99);
  // A tally index outside the book gives the empty list.
  m.actors[10].tallyIndex = 16;
  Siai_ListBatterResults(m, list, 1);
  EXPECT_EQ(list[0], 99);
}

TEST_F(MatchFixture, RegisteredPositionOfABattingPlayer) {
  // 18 players (6 + 6 + 6).
  Team& team = BattingTeam();
  Player_SetPosition(team.players[5], 3);
  Player_SetPosition(team.players[18], 13);
  Player_SetPosition(team.players[9], 15);  // pinch hitter: the registered position is in +81
  // The position sits in bits 2 to 5: 7 << 2 is 0x1C, and 0xC1 sets bits 0, 6 and 7 around it. The
  // answer is still 7, so the neighbouring bits must be masked off.
  team.players[9].sign_blood = static_cast<U8>((7 << 2) | 0xC1);
  Player_SetPosition(team.players[10], 14);
  // Position 14 is resolved through the same field as 15, here to 2.
  team.players[10].sign_blood = static_cast<U8>(2 << 2);
  EXPECT_EQ(Siai_PlayerLineupPosition(m, 5), 3);
  EXPECT_EQ(Siai_PlayerLineupPosition(m, 18), 13);  // equal to the count: still read
  EXPECT_EQ(Siai_PlayerLineupPosition(m, 19), 255);
  EXPECT_EQ(Siai_PlayerLineupPosition(m, 9), 7);
  EXPECT_EQ(Siai_PlayerLineupPosition(m, 10), 2);
  EXPECT_EQ(Siai_PlayerLineupPosition(m, -1), 255);
  // The school now counts 60 players, so what turns index 50 away is the size of the record block
  // and not the head count.
  team.school.first_years = 20;
  team.school.second_years = 20;
  team.school.third_years = 20;
  EXPECT_EQ(Siai_PlayerLineupPosition(m, 49), 0);
  EXPECT_EQ(Siai_PlayerLineupPosition(m, 50), 255);  // no record past the team block
}

TEST_F(MatchFixture, FieldingBattingOrderOfPlayersOnTheField) {
  MatchLineupEntry* lineup = m.side[kSideSecond].lineup;  // fields in a top half
  // Filler entries with position 9 and order 10; they must leave no mark, which the check of
  // out[10] shows.
  for (int i = 0; i < 16; ++i) lineup[i] = {9, 10, static_cast<std::uint8_t>(i), nullptr};
  lineup[0] = {0, 8, 20, nullptr};
  lineup[3] = {5, 0, 21, nullptr};
  lineup[7] = {14, 1, 22, nullptr};  // pinch runner, not fielding
  lineup[9] = {8, 200, 23, nullptr};  // a broken order is ignored
  FieldingOrder out;
  // The function writes just the orders it finds, so the caller's earlier values remain in the
  // others.
  out.fill(77);
  Siai_FieldingBattingOrder(m, out);
  // The batting order is the index and the player the value: the entry at position 0 bats in order
  // 8 and is player 20.
  EXPECT_EQ(out[8], 20);
  EXPECT_EQ(out[0], 21);
  EXPECT_EQ(out[1], 77);
  EXPECT_EQ(out[10], 77);
}

}  // namespace
}  // namespace matchtest
