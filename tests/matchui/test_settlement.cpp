// The settlement of a finished match: feats, the schools' counters,
// fatigue, grades, growth steps and reputation.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "data/team_totals.h"
#include "matchui/settlement.h"
#include "tests/match/match_fixture.h"

namespace {

using matchtest::DrawScript;
using matchtest::MatchFixture;

// Runs the settlement steps on a match state filled in by hand and checks the exact records
// afterwards. Each side has two copies of its data: teams, which the match worked on, and pre, the
// pre-match data reached through ports. Tests set up m and both copies, call either the whole
// Kekka_SettleMatch or one step of it, and then read whichever copy that step writes. Random steps
// run under a DrawScript, which forces the draws and records their ranges.
class SettlementTest : public MatchFixture {
 protected:
  // Tests with several cases call this again by hand to take a new snapshot. It puts back the
  // match kind, the player counts, the first two pitcher entries and the batting order, but not
  // the score, the winning and losing pitcher or the contents of teams, so a case has to set those
  // it depends on.
  void SetUp() override {
    m.setup.kind = 0;
    for (int s = 0; s < 2; ++s) {
      m.screen.playerCount[s] = 18;
      pre[s].school = teams[s].school;
      // A copy by value: a change made to teams after this point does not reach pre, and the tests
      // use that to make the two differ.
      for (int i = 0; i < TEAM_PLAYERS; ++i) pre[s].team[static_cast<std::size_t>(i)] = teams[s].players[i];
      ports.preMatch[s] = &pre[s];
      m.side[s].pitchers[0] = PitcherTally{};
      m.side[s].pitchers[0].player = 0;
      // The default entry stands for no second pitcher; the two-pitcher case puts a player number
      // here.
      m.side[s].pitchers[1] = PitcherTally{};
    }
    ports.ownBatsFirst = 1;
  }
  // Reads player 0's total in block 0 of the match copy, not of the pre-match data.
  int Cell(int side, int cell) const { return teams[side].players[0].stats[0].cells[cell].count; }
  MatchTeamSlot pre[2];
  SettlementPorts ports;
};

// Side 0's pitcher wins each case by one run. A complete game needs a single pitcher, and the
// other feats are expected only along with it. A walk turns feat 14 into feat 13, so one game does
// not earn both, while an error alone leaves feat 14 standing. The called game has the same walk
// as the second case and loses just feat 13.
TEST_F(SettlementTest, PitchingFeats) {
  struct Case {
    const char* what;
    int pitchers, walks, hits, errors, called;
    int cg, sho, perfect, noHitter;
  };
  const Case cases[] = {
      {"1-0, no hit, walk or hit batter", 1, 0, 0, 0, 0, 1, 1, 1, 0},
      {"one walk", 1, 1, 0, 0, 0, 1, 1, 0, 1},
      {"an error only", 1, 0, 0, 1, 0, 1, 1, 1, 0},
      {"two pitchers", 2, 0, 0, 0, 0, 0, 0, 0, 0},
      {"a called no-hit shutout", 1, 1, 0, 0, 1, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    // The totals must be cleared before SetUp copies the teams into pre; otherwise the counts of
    // the earlier cases would add up in both copies and a win would read 2 instead of 1.
    for (int s = 0; s < 2; ++s)
      for (PlayerRecord& p : teams[s].players) std::memset(&p.stats, 0, sizeof p.stats);
    SetUp();
    m.score.runsFirst = 1;
    m.score.hits[1] = static_cast<std::uint16_t>(c.hits);
    m.score.errors[1] = static_cast<std::uint8_t>(c.errors);
    m.score.calledGame = static_cast<std::uint8_t>(c.called);
    m.side[0].pitchers[0].runnerAllowed = c.walks;
    if (c.pitchers == 2) m.side[0].pitchers[1].player = 1;
    // Index 0 applies within each side, so the win is expected on side 0's player 0 and the loss
    // on side 1's player 0.
    m.winningPitcher = 0;
    m.losingPitcher = 0;
    Kekka_SettleMatch(m, ports);
    EXPECT_EQ(Cell(0, STAT_COMPLETE_GAMES), c.cg) << c.what;
    EXPECT_EQ(Cell(0, STAT_SHUTOUTS), c.sho) << c.what;
    EXPECT_EQ(Cell(0, STAT_PITCHING_FEAT_14), c.perfect) << c.what;
    EXPECT_EQ(Cell(0, STAT_PITCHING_FEAT_13), c.noHitter) << c.what;
    EXPECT_EQ(Cell(0, STAT_WINS), 1) << c.what;
    EXPECT_EQ(Cell(1, STAT_LOSSES), 1) << c.what;
    // Written back into the pre-match data.
    EXPECT_EQ(pre[0].team[0].stats[0].cells[STAT_COMPLETE_GAMES].count, c.cg) << c.what;
  }
}

// Calls the counting step directly, without the rest of the settlement. Kinds 1, 2 and 4 add to
// the set at 108, kinds 3 and 5 to the set at 100, kind 0 to neither, and kind 6 leaves all the
// checked counters at zero.
TEST_F(SettlementTest, CountersByKind) {
  struct Case {
    int kind, first, second;
    int games84, wins86, draws90, games100, games108, byte80, byte82, byte81, byte83;
  };
  // In the row {3, 3, 1, ...} side 0 wins 3-1 in kind 3: games and wins go to 1, the set at 100
  // counts the game, and byte 80 of the winner and byte 82 of the loser become 1. Kind 5 uses
  // bytes 81 and 83 in the same way. The last row is a 2-2 draw, which raises 90 instead of 86.
  const Case cases[] = {
      {0, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 3, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0},
      {2, 3, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0}, {4, 3, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0},
      {3, 3, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0}, {5, 3, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1},
      {6, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 2, 1, 0, 1, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Cleared for each row, because the expected values are absolute counts and not differences.
    teams[0].school = SchoolRecord{};
    teams[1].school = SchoolRecord{};
    m.setup.kind = static_cast<std::uint8_t>(c.kind);
    m.score.runsFirst = static_cast<std::int8_t>(c.first);
    m.score.runsSecond = static_cast<std::int8_t>(c.second);
    Stat_CountTeamResult(m);
    const SchoolRecord& w = teams[0].school;
    const SchoolRecord& l = teams[1].school;
    EXPECT_EQ(Rec_U16(w, 84), c.games84) << c.kind;
    EXPECT_EQ(Rec_U16(w, 92), c.games84) << c.kind;
    EXPECT_EQ(Rec_U16(w, 86), c.wins86) << c.kind;
    EXPECT_EQ(Rec_U16(w, 90), c.draws90) << c.kind;
    // The loser's 88 must mirror the winner's 86, so it also stays 0 for kind 6, although that
    // match has a winner.
    EXPECT_EQ(Rec_U16(l, 88), c.first != c.second ? c.wins86 : 0) << c.kind;
    EXPECT_EQ(Rec_U16(w, 100), c.games100) << c.kind;
    EXPECT_EQ(Rec_U16(w, 108), c.games108) << c.kind;
    EXPECT_EQ(Rec_U8(w, 80), c.byte80) << c.kind;
    EXPECT_EQ(Rec_U8(l, 82), c.byte82) << c.kind;
    EXPECT_EQ(Rec_U8(w, 81), c.byte81) << c.kind;
    EXPECT_EQ(Rec_U8(l, 83), c.byte83) << c.kind;
  }
}

TEST_F(SettlementTest, PitchingFatigueOfTheUsersPitchers) {
  const struct {
    // Three pitches cost nothing, 8 cost 6 (40 to 34), and 101 use up all 40 and leave 0 in the
    // unsigned field.
    int pitches, stamina, after;
  } cases[] = {{101, 40, 0}, {3, 40, 40}, {8, 40, 34}};
  for (const auto& c : cases) {
    SetUp();
    // Set after SetUp, which would overwrite it with the team's value. The fatigue is taken from
    // the pre-match record, so the result is read there too.
    Rec_SetU16(pre[0].team[0], 95, static_cast<U16>(c.stamina));
    m.side[0].pitchers[0].pitches = c.pitches;
    m.score.runsFirst = 1;
    Kekka_SettleMatch(m, ports);
    EXPECT_EQ(Rec_U16(pre[0].team[0], 95), c.after) << c.pitches;
  }
}

// An internet match, settled on each copy: the result counted once into
// the internet set from this copy's own side, the speed and play mode put
// back, the own side's records home and the game saved once. Nothing else
// of the season (growth, all-match counters, grade) moves.
TEST_F(SettlementTest, AnInternetMatchIsCountedOnceFromEachSideAndSaved) {
  const struct Case {
    const char* what;
    // The score is by batting order but the expected result is from the user's side: 5-2 with
    // userBatsSecond 1 means the user scored 2 and lost.
    int userBatsSecond, first, second;
    int wins, losses, draws;
  } cases[] = {
      {"the client (bats first) wins", 0, 5, 2, 1, 0, 0},
      {"the host (bats second) loses", 1, 5, 2, 0, 1, 0},
      {"the host wins", 1, 1, 4, 1, 0, 0},
      {"a draw", 0, 3, 3, 0, 0, 1},
  };
  for (const Case& c : cases) {
    for (int s = 0; s < 2; ++s) {
      teams[s].school = SchoolRecord{};
      std::snprintf(teams[s].school.name, sizeof teams[s].school.name, "side%d", s);
      Rec_SetU16(teams[s].school, 116, 7);  // seven internet games before
      // A marker for growth: this byte must come home as 90.
      Rec_SetU8(teams[s].school, 43, 90);
      teams[s].players[0].stats[2].cells[STAT_HITS].count = 2;  // this match's two hits
    }
    SetUp();
    // SetUp has just copied the two hits into pre. Clearing them there leaves them in the match
    // copy alone, so a final count of 2 shows that the block was carried over from the match and
    // not added twice.
    for (int s = 0; s < 2; ++s) pre[s].team[0].stats[2].cells[STAT_HITS].count = 0;
    // Has to follow SetUp, which sets the kind back to 0.
    m.setup.kind = kMatchKindInternet;
    m.setup.userBatsSecond = static_cast<std::uint8_t>(c.userBatsSecond);
    m.score.runsFirst = static_cast<std::int8_t>(c.first);
    m.score.runsSecond = static_cast<std::int8_t>(c.second);
    m.winningPitcher = 0;
    m.losingPitcher = 0;
    SchoolRecord own{};
    TeamBlock ownTeam{};
    SystemRecord system{};
    system.match_speed = 3;  // changed in the settings during the match
    System_SetPlayMode(system, PLAY_MODE_NONE);
    int saves = 0;
    // A value no game count can have, so a save that did not run cannot pass for one that did.
    int savedGames = -1;
    // The ports point at locals of this pass, so they are set again in each pass before settling.
    ports.ownSchool = &own;
    ports.ownTeam = &ownTeam;
    ports.internet.system = &system;
    ports.internet.savedSpeed = 1;
    ports.internet.keptPlayMode = PLAY_MODE_SEASON_DAY;
    ports.internet.save = [&] {
      ++saves;
      // Taken inside the callback, this pins the order: a save made before the records were
      // brought home would see 0 games, not 8.
      savedGames = Rec_U16(own, 116);  // the records are home before the save
    };
    Kekka_SettleMatch(m, ports);
    const int user = c.userBatsSecond;
    EXPECT_EQ(Rec_U16(own, 116), 8) << c.what << ": games + 1 exactly";
    EXPECT_EQ(Rec_U16(own, 118), c.wins) << c.what;
    EXPECT_EQ(Rec_U16(own, 120), c.losses) << c.what;
    EXPECT_EQ(Rec_U16(own, 122), c.draws) << c.what;
    EXPECT_EQ(Rec_U16(own, 84), 0) << c.what << ": not an all-match game";
    EXPECT_EQ(Rec_U8(own, 43), 90) << c.what << ": no growth";
    EXPECT_EQ(ownTeam[0].stats[2].cells[STAT_HITS].count, 2) << c.what << ": the internet block comes home";
    // The name tells which side's record was taken, which the counters alone would not show.
    EXPECT_EQ(std::string(own.name), "side" + std::to_string(user)) << c.what;
    EXPECT_EQ(system.match_speed, 1) << c.what;
    EXPECT_EQ(System_PlayMode(system), static_cast<unsigned>(PLAY_MODE_SEASON_DAY)) << c.what;
    EXPECT_EQ(saves, 1) << c.what;
    EXPECT_EQ(savedGames, 8) << c.what;
  }
}

TEST(SchoolGrade, ByTheAverageOfTheNineValues) {
  const struct {
    int value, grade;
  } cases[] = {{239, 5}, {240, 6}, {29, 0}, {30, 1}, {70, 2}, {120, 3}, {170, 4}};
  for (const auto& c : cases) {
    SchoolRecord s{};
    // With all nine bytes equal the average is the value itself, so 29 against 30 and 239 against
    // 240 test the exact edges of a grade.
    for (int off = 43; off <= 51; ++off) Rec_SetU8(s, static_cast<std::size_t>(off), static_cast<U8>(c.value));
    EXPECT_EQ(School_Grade(s), c.grade) << c.value;
  }
}

// The neighbouring values 107/108, 138/139 and 168/169 fix the edges of the bands, in which 25
// becomes 25, 20, 12 and 10. Fractions are cut toward zero: half of 25 gives 12, and half of -5
// gives -2, not -3.
TEST(GrowthStep, ScaledByTheMentalValue) {
  const struct {
    int mental, amount, step;
  } cases[] = {{107, 25, 25}, {108, 25, 20}, {138, 25, 20}, {139, 25, 12},
               {168, 25, 12}, {169, 25, 10}, {140, -5, -2}};
  for (const auto& c : cases) {
    PlayerRecord p{};
    Rec_SetU8(p, 113, static_cast<U8>(c.mental));
    EXPECT_EQ(Kekka_GrowthStep(p, c.amount), c.step) << c.mental;
  }
}

TEST_F(SettlementTest, ReputationStaysWithinItsRange) {
  m.setup.kind = 1;
  teams[0].school.reputation = 995;
  // 995 + 8 would be 1003, so the result is held at 999.
  DrawScript up({8});  // level 3: + R(3, 10)
  Kekka_RaiseReputation(m, 0);
  EXPECT_EQ(teams[0].school.reputation, 999);
  teams[0].school.reputation = 3;
  Kekka_LowerReputation(m, 0);
  EXPECT_EQ(teams[0].school.reputation, 3) << "level 0 loses nothing";
  m.setup.kind = 0;
  // In kind 0 a loss costs nothing at 239 and one point at 240, so 239 and 240 lie on either side
  // of the edge of level 0.
  teams[0].school.reputation = 239;
  Kekka_LowerReputation(m, 0);
  EXPECT_EQ(teams[0].school.reputation, 239);
  teams[0].school.reputation = 240;
  Kekka_LowerReputation(m, 0);
  EXPECT_EQ(teams[0].school.reputation, 239);
  m.setup.kind = 3;
  teams[0].school.reputation = 250;
  DrawScript down({5});  // level 1: - R(5, 8)
  Kekka_LowerReputation(m, 0);
  EXPECT_EQ(teams[0].school.reputation, 245);
}

TEST_F(SettlementTest, LossDrawSequenceAndDirectorFieldFifty) {
  // Three players, the third did not play; the own side bats first and
  // loses a prefectural match at reputation 300 (level 1).
  m.setup.kind = 1;
  // Limits the growth to three players; with the 18 from SetUp the list of draws would be far
  // longer.
  m.screen.playerCount[0] = 3;
  for (int i = 0; i < 3; ++i) teams[0].players[i].reserved_1111 = i < 2 ? 1 : 0;
  teams[0].school.reputation = 300;
  m.score.runsSecond = 2;
  Rec_SetU16(pre[0].director, 50, 3);
  // The eleven kKeep entries cover the players' draws (4 + 4 + 3). The twelfth forces the
  // director's {0, 1} draw to 1, which costs 5 points. The last four draws have no entry but are
  // still recorded.
  DrawScript script({DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep,
                     DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep,
                     DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep, 1});
  Kekka_ApplyPostMatchGrowth(m, ports);
  // The ranges are compared in order, so adding, dropping or swapping a draw in the growth code
  // fails here even if the final values happen to agree.
  const matchtest::Draws expected = {
      {15, 30}, {1, 5}, {5, 10}, {10, 15},  // player 0
      {15, 30}, {1, 5}, {5, 10}, {10, 15},  // player 1
      {15, 30}, {5, 10}, {10, 15},          // player 2, who did not play
      {0, 1}, {1, 3}, {1, 2}, {1, 3},       // director 50, 44, 46, 48
      {1, 5},                               // reputation
  };
  EXPECT_EQ(script.draws(), expected);
  EXPECT_EQ(Rec_U16(pre[0].director, 50), 0) << "3 less 5, floored";
  EXPECT_EQ(Rec_U8(teams[0].school, 51), 1);
}

// A win (an upset and an ordinary one) and a draw of the own side: three
// players, the third did not play (half of the halved steps, no growth kind
// 12); every draw forced, so the bytes after are exact.
TEST_F(SettlementTest, WinAndDrawDrawSequencesAndTheBytesAfter) {
  struct Case {
    const char* what;
    int kind;
    bool ownFirst;
    int ownRuns, otherRuns;
    int ownValues, otherValues;  // school bytes 43..51 (the grade)
    int teamwork;                // +113 before, which scales the kind-12 step
    // One value for each range in draws, in the same order.
    std::vector<std::int32_t> forced;
    matchtest::Draws draws;
    // +115, +111, +113, +109, +112 of a player who played and of one who did not.
    int played[5], idle[5];
    int director[9];  // +50, +32, +34, +36, +38, +40, +44, +46, +48 (all 100 before)
    int school43, school51, reputation;
  };
  // In the ordinary win, player 2's forced 5, 7 and 5 are halved and cut to +2, +3 and +2, while
  // his last draw, 13, counts in full (50 to 63). The director's draw of 2 for +50 is worth 5
  // points each (100 to 110), and the draws 2 and 3 both go to school byte 43 (120 to 125).
  const Case cases[] = {
      {"upset win, national, own side first", 5, true, 2, 1, 30, 120, 100,
       {5, 9, 25, 5, 40, 5, 9, 25, 5, 40, 5, 9, 5, 11, 3, 26, 9, 31, 6, 4, 22},
       {{4, 6}, {8, 13}, {20, 30}, {4, 6}, {30, 55},  // player 0
        {4, 6}, {8, 13}, {20, 30}, {4, 6}, {30, 55},  // player 1
        {4, 6}, {8, 13}, {4, 6}, {10, 15},            // player 2, who did not play
        {2, 5}, {25, 35}, {8, 13}, {30, 50},          // director 50, 44, 46, 48
        {5, 7}, {3, 5},                               // school byte 43
        {20, 30}},                                    // reputation, level 1
       {105, 59, 130, 55, 90}, {102, 54, 100, 52, 61},
       {115, 101, 101, 101, 101, 101, 126, 109, 131}, 40, 32, 322},
      {"ordinary win, prefectural, own side second", 1, false, 3, 0, 120, 30, 100,
       {5, 7, 11, 4, 50, 5, 7, 11, 4, 50, 5, 7, 5, 13, 2, 6, 8, 2, 3, 15},
       {{3, 5}, {5, 8}, {10, 18}, {4, 6}, {35, 55},
        {3, 5}, {5, 8}, {10, 18}, {4, 6}, {35, 55},
        {3, 5}, {5, 8}, {4, 6}, {10, 15},
        {1, 3}, {5, 8}, {7, 10},  // director 50, 46, 48 (44 + 10 without a draw)
        {1, 3}, {1, 3},
        {13, 18}},
       {105, 57, 111, 54, 100}, {102, 53, 100, 52, 63},
       {110, 101, 101, 101, 101, 101, 110, 106, 108}, 125, 122, 315},
      {"draw, national, own side first", 3, true, 1, 1, 120, 120, 120,
       {3, 7, 3, 4, 3, 7, 3, 4, 3, 3, 2, 4, 1},
       {{2, 4}, {5, 10}, {2, 4}, {0, 5},
        {2, 4}, {5, 10}, {2, 4}, {0, 5},
        {2, 4}, {2, 4}, {0, 3},
        {2, 5}, {0, 1}},  // director 46, 48 (44 + 1 after them); no school step, no reputation
       {103, 50, 125, 53, 54}, {101, 50, 120, 51, 52},
       {100, 100, 100, 100, 100, 100, 101, 104, 101}, 120, 120, 300},
  };
  // These offsets must stay in the column order of played and idle, as kDirector must match
  // director.
  static constexpr std::size_t kPlayerBytes[5] = {115, 111, 113, 109, 112};
  static constexpr std::size_t kDirector[9] = {50, 32, 34, 36, 38, 40, 44, 46, 48};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int own = c.ownFirst ? 0 : 1;
    for (int s = 0; s < 2; ++s) {
      teams[s].school = SchoolRecord{};
      for (int i = 0; i < 3; ++i) teams[s].players[i].reserved_1111 = s == own && i < 2 ? 1 : 0;
      for (std::size_t off = 43; off <= 51; ++off)
        Rec_SetU8(teams[s].school, off, static_cast<U8>(s == own ? c.ownValues : c.otherValues));
    }
    // Set after the school is cleared above and before SetUp copies it into pre.
    teams[own].school.reputation = 300;
    SetUp();
    // From here on the values replace defaults that SetUp has just restored, so they cannot move
    // above it.
    m.setup.kind = static_cast<std::uint8_t>(c.kind);
    m.screen.playerCount[own] = 3;
    ports.ownBatsFirst = c.ownFirst ? 1 : 0;
    // Turns own and other runs into batting order: the ordinary win, 3-0 batting second, becomes 0
    // and 3.
    m.score.runsFirst = static_cast<std::int8_t>(c.ownFirst ? c.ownRuns : c.otherRuns);
    m.score.runsSecond = static_cast<std::int8_t>(c.ownFirst ? c.otherRuns : c.ownRuns);
    // The start values go into pre, where the growth of players and director is written; the
    // school's growth is checked in teams.
    for (int i = 0; i < 3; ++i) {
      PlayerRecord& p = pre[own].team[static_cast<std::size_t>(i)];
      Rec_SetU16(p, 115, 100);
      for (std::size_t off : {109, 111, 112}) Rec_SetU8(p, off, 50);
      Rec_SetU8(p, 113, static_cast<U8>(c.teamwork));
      // 200 is above every player value expected in the table, so no step is cut short.
      for (std::size_t off = 103; off <= 107; ++off) Rec_SetU8(p, off, 200);  // the limits
    }
    for (std::size_t off : kDirector) Rec_SetU16(pre[own].director, off, 100);

    DrawScript script(c.forced);
    Kekka_ApplyPostMatchGrowth(m, ports);
    EXPECT_EQ(script.draws(), c.draws);
    // Together with the comparison above, this shows that each forced value was used.
    EXPECT_EQ(script.unused(), 0u);
    for (int k = 0; k < 5; ++k) {
      const std::size_t off = kPlayerBytes[k];
      const auto value = [&](int i) {
        const PlayerRecord& p = pre[own].team[static_cast<std::size_t>(i)];
        // +115 is a 16-bit field, the other four are single bytes.
        return off == 115 ? static_cast<int>(Rec_U16(p, off)) : static_cast<int>(Rec_U8(p, off));
      };
      EXPECT_EQ(value(0), c.played[k]) << "+" << off << " of player 0";
      EXPECT_EQ(value(1), c.played[k]) << "+" << off << " of player 1";
      EXPECT_EQ(value(2), c.idle[k]) << "+" << off << " of player 2";
    }
    for (int k = 0; k < 9; ++k)
      EXPECT_EQ(Rec_U16(pre[own].director, kDirector[k]), c.director[k]) << "director +" << kDirector[k];
    EXPECT_EQ(Rec_U8(teams[own].school, 43), c.school43);
    EXPECT_EQ(Rec_U8(teams[own].school, 51), c.school51);
    EXPECT_EQ(teams[own].school.reputation, c.reputation);
    // The opponent is not touched.
    EXPECT_EQ(Rec_U8(teams[1 - own].school, 43), c.otherValues);
    EXPECT_EQ(teams[1 - own].school.reputation, 0);
  }
}

}  // namespace
