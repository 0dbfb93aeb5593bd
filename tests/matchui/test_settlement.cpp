// The settlement of a finished match: feats, the schools' counters,
// fatigue, grades, growth steps and reputation.
#include <gtest/gtest.h>

#include <cstring>

#include "data/team_totals.h"
#include "matchui/settlement.h"
#include "tests/match/match_fixture.h"

namespace {

using matchtest::DrawScript;
using matchtest::MatchFixture;

class SettlementTest : public MatchFixture {
 protected:
  void SetUp() override {
    m.setup.kind = 0;
    for (int s = 0; s < 2; ++s) {
      m.screen.playerCount[s] = 18;
      pre[s].school = teams[s].school;
      for (int i = 0; i < TEAM_PLAYERS; ++i) pre[s].team[static_cast<std::size_t>(i)] = teams[s].players[i];
      ports.preMatch[s] = &pre[s];
      m.side[s].pitchers[0] = PitcherTally{};
      m.side[s].pitchers[0].player = 0;
      m.side[s].pitchers[1] = PitcherTally{};
    }
    ports.ownBatsFirst = 1;
  }
  int Cell(int side, int cell) const { return teams[side].players[0].stats[0].cells[cell].count; }
  MatchTeamSlot pre[2];
  SettlementPorts ports;
};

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
    for (int s = 0; s < 2; ++s)
      for (PlayerRecord& p : teams[s].players) std::memset(&p.stats, 0, sizeof p.stats);
    SetUp();
    m.score.runsFirst = 1;
    m.score.hits[1] = static_cast<std::uint16_t>(c.hits);
    m.score.errors[1] = static_cast<std::uint8_t>(c.errors);
    m.score.calledGame = static_cast<std::uint8_t>(c.called);
    m.side[0].pitchers[0].runnerAllowed = c.walks;
    if (c.pitchers == 2) m.side[0].pitchers[1].player = 1;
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

TEST_F(SettlementTest, CountersByKind) {
  struct Case {
    int kind, first, second;
    int games84, wins86, draws90, games100, games108, byte80, byte82, byte81, byte83;
  };
  const Case cases[] = {
      {0, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 3, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0},
      {2, 3, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0}, {4, 3, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0},
      {3, 3, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0}, {5, 3, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1},
      {6, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 2, 1, 0, 1, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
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
    int pitches, stamina, after;
  } cases[] = {{101, 40, 0}, {3, 40, 40}, {8, 40, 34}};
  for (const auto& c : cases) {
    SetUp();
    Rec_SetU16(pre[0].team[0], 95, static_cast<U16>(c.stamina));
    m.side[0].pitchers[0].pitches = c.pitches;
    m.score.runsFirst = 1;
    Kekka_SettleMatch(m, ports);
    EXPECT_EQ(Rec_U16(pre[0].team[0], 95), c.after) << c.pitches;
  }
}

TEST(SchoolGrade, ByTheAverageOfTheNineValues) {
  const struct {
    int value, grade;
  } cases[] = {{239, 5}, {240, 6}, {29, 0}, {30, 1}, {70, 2}, {120, 3}, {170, 4}};
  for (const auto& c : cases) {
    SchoolRecord s{};
    for (int off = 43; off <= 51; ++off) Rec_SetU8(s, static_cast<std::size_t>(off), static_cast<U8>(c.value));
    EXPECT_EQ(School_Grade(s), c.grade) << c.value;
  }
}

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
  DrawScript up({8});  // level 3: + R(3, 10)
  Kekka_RaiseReputation(m, 0);
  EXPECT_EQ(teams[0].school.reputation, 999);
  teams[0].school.reputation = 3;
  Kekka_LowerReputation(m, 0);
  EXPECT_EQ(teams[0].school.reputation, 3) << "level 0 loses nothing";
  m.setup.kind = 0;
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
  m.screen.playerCount[0] = 3;
  for (int i = 0; i < 3; ++i) teams[0].players[i].reserved_1111 = i < 2 ? 1 : 0;
  teams[0].school.reputation = 300;
  m.score.runsSecond = 2;
  Rec_SetU16(pre[0].director, 50, 3);
  DrawScript script({DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep,
                     DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep,
                     DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep, 1});
  Kekka_ApplyPostMatchGrowth(m, ports);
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

}  // namespace
