/*
 * Builds tournament brackets from a seeded draw and checks the node table, the entrants and the
 * file they are saved in. Tnmt_ResetTables sets the tables up for a number of teams, then
 * Tnmt_BuildBracket draws the teams and links the nodes, entrants first and the final last. The
 * results are read back from the game state's tournament_info and from the node and team tables,
 * which the tests share. The later tests cover how entrants are recorded for other tournaments and
 * what loading does with a damaged file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/game_state.h"
#include "data/save_slots.h"
#include "media/random.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_fixture.h"

namespace {

class BracketTest : public test_save::SaveTest {
 protected:
  // Builds a qualifier of n teams of prefecture 3 from the master records.
  int Build(int n, int seed = 1) {
    // Seeding comes first because the build draws from the generator; without it the order of the
    // teams would depend on earlier draws.
    Rand_Seed(seed);
    Tnmt_ResetTables(n);
    return Tnmt_BuildBracket(3, 1, TNMT_KIND_QUALIFIER);
  }
  // Collects the first node index of each level up to the first negative entry. For five teams
  // this gives 0, 5, 6, 8: entrants 0 to 4, one match at 5, two at 6 and 7, and the final at 8.
  static std::vector<int> LevelStarts() {
    std::vector<int> v;
    const TournamentInfo& info = Game_State().tournament_info;
    for (int m = 0; m < 10 && info.level_start[m] >= 0; ++m) v.push_back(info.level_start[m]);
    return v;
  }
  // Matches per round, first round first.
  static std::vector<int> MatchesPerRound() {
    const TournamentInfo& info = Game_State().tournament_info;
    std::vector<int> rounds(static_cast<std::size_t>(info.depth), 0);
    for (int i = 0; i < Tnmt_NodeCount(); ++i) {
      const BracketNode& node = Tnmt_Nodes()[i];
      // Depth counts up from the final at 0, so it is turned round here. With a depth of 3 the
      // final lands at index 2 and a first-round match, of depth 2, at index 0. Nodes without a
      // left child are entrants and aren't counted.
      if (node.left >= 0) ++rounds[static_cast<std::size_t>(info.depth - node.depth - 1)];
    }
    return rounds;
  }
};

TEST_F(BracketTest, ShapesByHalving) {
  struct Case {
    int n, nodes, depth;
    std::vector<int> starts;
    std::vector<int> rounds;
  };
  // A bracket of n teams has 2n - 1 nodes, n entrants and n - 1 matches. The first round brings
  // the field down to a power of two: 49 teams need 49 - 32 = 17 matches, after which 32 teams
  // play 16, 8, 4, 2 and 1.
  const Case cases[] = {
      {4, 7, 2, {0, 4, 6}, {2, 1}},
      {5, 9, 3, {0, 5, 6, 8}, {1, 2, 1}},
      {49, 97, 6, {0, 49, 66, 82, 90, 94, 96}, {17, 16, 8, 4, 2, 1}},
      {220, 439, 8, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    ASSERT_EQ(Build(c.n), 0);
    const TournamentInfo& info = Game_State().tournament_info;
    EXPECT_EQ(info.node_count, c.nodes);
    EXPECT_EQ(Tnmt_NodeCount(), c.nodes);
    EXPECT_EQ(info.depth, c.depth);
    EXPECT_EQ(info.rounds_left, 0) << "only the set-ups arm the rounds";
    // An empty list means the row doesn't state these values, not that none are expected.
    if (!c.starts.empty()) {
      EXPECT_EQ(LevelStarts(), c.starts);
    }
    if (!c.rounds.empty()) {
      EXPECT_EQ(MatchesPerRound(), c.rounds);
    }
    if (c.n == 220) {
      // 220 - 128 = 92 matches leave 128 teams for the second round.
      EXPECT_EQ(MatchesPerRound()[0], 92);
    }
    // Every entrant sits on the deepest level, every link points back, the
    // final is last.
    const BracketNode* nodes = Tnmt_Nodes();
    for (int i = 0; i < c.nodes; ++i) {
      const BracketNode& node = nodes[i];
      if (node.left < 0) {
        // Holds also for a team without a first-round match: with five teams, three of them skip
        // that round but still have depth 3.
        EXPECT_EQ(node.depth, c.depth);
        EXPECT_LT(i, c.n);
      } else {
        EXPECT_EQ(nodes[node.left].parent, i);
        EXPECT_EQ(nodes[node.right].parent, i);
      }
    }
    EXPECT_EQ(nodes[c.nodes - 1].parent, -1);
    EXPECT_EQ(nodes[c.nodes - 1].depth, 0);
  }
}

TEST_F(BracketTest, FourTeamsRowsAndPositions) {
  ASSERT_EQ(Build(4), 0);
  const BracketNode* nodes = Tnmt_Nodes();
  // Entrants take the even rows and a match the row midway between its two sides: node 4 joins
  // rows 0 and 2 in row 1, and the final joins rows 1 and 5 in row 3. The position is the row
  // counted from the final, so row 0 becomes -3.
  const int rows[7] = {0, 2, 4, 6, 1, 5, 3};
  const int positions[7] = {-3, -1, 1, 3, -2, 2, 0};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(nodes[i].row, rows[i]) << i;
    EXPECT_EQ(nodes[i].position, positions[i]) << i;
  }
  EXPECT_EQ(Game_State().tournament_info.min_position, -3);
  EXPECT_EQ(Game_State().tournament_info.max_position, 3);
}

TEST_F(BracketTest, TwoOrThreeTeamsAreRefused) {
  ASSERT_EQ(Build(4), 0);
  const std::vector<std::uint8_t> nodes = Save_TournamentTables().nodes;
  for (int n : {2, 3}) {
    // The count is changed directly, without Tnmt_ResetTables, so the four-team nodes stay in
    // place and the comparison can show that a refused build leaves them untouched.
    Game_State().tournament_info.team_count = n;
    EXPECT_EQ(Tnmt_BuildBracket(3, 1, TNMT_KIND_QUALIFIER), -1);
    EXPECT_EQ(Save_TournamentTables().nodes, nodes);
  }
}

TEST_F(BracketTest, DrawIsThousandSwapsOfTwoDraws) {
  struct Case {
    int seed, n;
    std::vector<int> schools;
  };
  const Case cases[] = {
      {1, 4, {3, 1, 0, 2}},
      {1, 5, {3, 2, 4, 1, 0}},
      {42, 8, {0, 1, 3, 7, 2, 6, 5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed * 100 + c.n);
    // Taken before the seeding and the table reset, so the 2000 covers these calls as well as the
    // build.
    const std::uint64_t before = RandDrawCount;
    Rand_Seed(c.seed);
    Tnmt_ResetTables(c.n);
    ASSERT_EQ(Tnmt_BuildBracket(3, 1, TNMT_KIND_QUALIFIER), 0);
    EXPECT_EQ(RandDrawCount - before, 2000u);
    std::vector<int> schools;
    for (int i = 0; i < c.n; ++i) schools.push_back(Tnmt_Teams()[i].school);
    EXPECT_EQ(schools, c.schools);
    // The entrant nodes take the drawn teams in construction order.
    for (int i = 0; i < c.n; ++i) EXPECT_EQ(Tnmt_Nodes()[i].prefecture, 3);
  }
}

TEST_F(BracketTest, RegionalTakesTwoPerPrefectureOfTheRegion) {
  TaikaiRecord& t = Game_State().taikai;
  // The two finalists get school numbers from separate ranges, 10 to 58 and 60 to 108, so a drawn
  // team's number tells its prefecture and which entry it came from.
  for (int p = 0; p < 49; ++p) {
    Tnmt_RecordEntrant(t, p, 10 + p, 1);
    Tnmt_RecordEntrant(t, p, 60 + p, 2);
  }
  Game_State().school.prefecture = 2;  // region 1: prefectures 2..7
  Rand_Seed(5);
  ASSERT_EQ(Tnmt_CreateAutumnRegional(), 0);
  ASSERT_EQ(Tnmt_TeamCount(), 12);
  std::vector<int> per_prefecture(49, 0);
  for (int i = 0; i < 12; ++i) {
    const TournamentTeam& team = Tnmt_Teams()[i];
    ASSERT_GE(team.prefecture, 2);
    ASSERT_LE(team.prefecture, 7);
    EXPECT_TRUE(team.school == 10 + team.prefecture || team.school == 60 + team.prefecture);
    // Twelve teams with two for each of six prefectures means that no finalist is missing or drawn
    // in place of another. The order is left open.
    ++per_prefecture[static_cast<std::size_t>(team.prefecture)];
  }
  for (int p = 2; p <= 7; ++p) EXPECT_EQ(per_prefecture[static_cast<std::size_t>(p)], 2);
  // Creating the regional arms the rounds, which Tnmt_BuildBracket by itself doesn't do.
  EXPECT_EQ(Game_State().tournament_info.rounds_left, Game_State().tournament_info.depth);
  EXPECT_EQ(Rec_I32(Game_State().system, 33321), -1);
}

TEST_F(BracketTest, RecordEntrantPlacesAndInvitationalPicks) {
  TaikaiRecord t{};
  Tnmt_RecordEntrant(t, 13, 7, 0);  // prefecture 13 plays at national place 15
  EXPECT_EQ(t.prefecture[15], 13);
  EXPECT_EQ(t.school[15], 7);
  Tnmt_RecordEntrant(t, 20, 4, 2);  // second finalist of 20: entry 2 x 14 + 1
  EXPECT_EQ(t.prefecture[29], 20);
  EXPECT_EQ(t.school[29], 4);

  // Region 2 takes five picks from entry 3, ordered by prefecture; a list
  // shorter than the quota leaves -1 places.
  RegionBestTable& best = RegionBestList();
  for (auto& e : best) e = {-1, -1, -1};
  // Four picks in mixed order for a quota of five. Sorted by prefecture, the unfilled pick of -1
  // comes first and takes entry 3, and 8, 9, 15 and 20 follow in entries 4 to 7.
  best[0] = {20, 1, 0};
  best[1] = {8, 2, 1};
  best[2] = {15, 3, 2};
  best[3] = {9, 4, 2};
  TaikaiRecord inv{};
  Tnmt_RecordEntrant(inv, 2, -1, 3);
  EXPECT_EQ(inv.prefecture[3], -1);
  // The missing school reads back as 0xFFFF, while the prefecture field gives -1.
  EXPECT_EQ(inv.school[3], 0xFFFF);
  const int prefectures[4] = {8, 9, 15, 20};
  const int schools[4] = {2, 4, 3, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(inv.prefecture[4 + i], prefectures[i]);
    EXPECT_EQ(inv.school[4 + i], schools[i]);
  }
}

TEST_F(BracketTest, FileRoundTripsAndDamagedBracketsLoadAsNone) {
  Game_State().tournament_info.rounds_left = 3;
  ASSERT_EQ(Build(49, 9), 0);
  // The build has already saved the bracket. The bytes are copied because the file is written
  // again and then replaced with damaged versions below.
  const std::vector<std::uint8_t> written = *mem_.Bytes("\\GAME\\TNMT_INF.ZRD");
  ASSERT_FALSE(written.empty());
  const std::vector<std::uint8_t> nodes = Save_TournamentTables().nodes;
  // Empties the tables first, so the nodes compared below must have come from the file.
  Save_ResetTournament();
  ASSERT_EQ(Save_ReadTournamentInfo(DATA_FOLDER_GAME), 0);
  EXPECT_EQ(Save_TournamentTables().nodes, nodes);
  EXPECT_EQ(Tnmt_DefinitionTeamCount(), 49);
  ASSERT_EQ(Save_WriteTournamentInfo(DATA_FOLDER_GAME), 0);
  EXPECT_EQ(*mem_.Bytes("\\GAME\\TNMT_INF.ZRD"), written);

  // One link out of the table, a wrong count, a level start out of order.
  const std::size_t header = 8;  // magic
  // The file holds the magic, the tournament info, the 49 teams and then the nodes; these offsets
  // move if one of those records changes size.
  const std::size_t node0 = header + sizeof(TournamentInfo) + 49 * sizeof(TournamentTeam);
  struct Damage {
    std::size_t offset;
    std::int32_t value;
  };
  // Each row overwrites four bytes. Node 60 is a first-round match, and its left child becomes 97
  // where 96 is the last index. Level 1 starts at 49 and level 2 at 66, so a 90 in level 1 breaks
  // the rising order.
  const Damage damages[] = {
      {node0 + 36 + 72 * 60, 97},    // a left child past the last node
      {header + 32, 3},              // three teams
      {header + 32, 600},            // too many teams
      {header + 56 + 4, 90},         // level 1 starts after level 2
      {header + 36, 10},             // depth past the ten levels
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.offset);
    std::vector<std::uint8_t> bad = written;
    std::memcpy(bad.data() + d.offset, &d.value, sizeof d.value);
    mem_.Put("\\GAME\\TNMT_INF.ZRD", bad);
    // A damaged bracket is not reported as a read error: the call returns 0 and leaves an empty
    // tournament, on which playing a day does nothing and returns 0.
    ASSERT_EQ(Save_ReadTournamentInfo(DATA_FOLDER_GAME), 0);
    EXPECT_TRUE(Save_TournamentTables().nodes.empty());
    EXPECT_EQ(Tnmt_NodeCount(), 0);
    EXPECT_EQ(Game_State().tournament_info.team_count, 0);
    EXPECT_EQ(Tnmt_PlayDueMatches(10, 1), 0);
  }
}

}  // namespace
