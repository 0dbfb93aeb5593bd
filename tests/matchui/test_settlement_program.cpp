// The program's settlement (Kekka_ProgramPorts) on the game's own records in
// a temporary game folder: a prefectural official game won, a practice
// match and a drawn official game, the own school batting first against a
// fixture opponent in the pre-match slots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "data/team_totals.h"
#include "match/score/result_record.h"
#include "matchui/match_orders.h"
#include "matchui/settlement_service.h"
#include "media/path_util.h"
#include "media/random.h"
#include "platform/paths.h"
#include "season/tournament/tournament.h"
#include "tests/match/match_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPrefecture = 3;
constexpr int kOwnSchool = 0, kOpponentSchool = 1;
constexpr int kOwnNode = 4;  // school 0 against school 1 in the first round

class ProgramSettlementTest : public matchtest::MatchFixture {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zrn_settle_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::memcpy(savedFolder_, GameDirectory, sizeof savedFolder_);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", platform::Path_ToProgram(root_).c_str());
    previousLayer_ = DataFiles_SetLayer(nullptr);
    Game_Reset();
    Save_ResetTournament();
    savedOrders_ = MatchOrders;
    savedOpponentSide_ = PracticeOpponentSide;
    savedOfficial_ = OfficialMatchFlag;
  }
  void TearDown() override {
    MatchOrders = savedOrders_;
    PracticeOpponentSide = savedOpponentSide_;
    OfficialMatchFlag = savedOfficial_;
    MatchTeam_Clear(MATCH_SLOT_A);
    MatchTeam_Clear(MATCH_SLOT_B);
    DataFiles_SetLayer(previousLayer_);
    std::memcpy(GameDirectory, savedFolder_, sizeof savedFolder_);
    Game_Reset();
    Save_ResetTournament();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The own school (batting first, slot A) and the opponent (slot B) as the
  // day puts them before the match; the match copies are the harness's
  // teams. Player 2 of the own side hit two home runs in this prefectural
  // match; the own pitcher threw 8 pitches at stamina 40.
  void Prepare(int kind, bool official, int runsFirst, int runsSecond) {
    GameState& g = Game_State();
    // The bracket of a four-school qualifier whose first match is ours
    // (made first: a new bracket clears the pre-match slots).
    Rand_Seed(1);
    Tnmt_ResetTables(4);
    ASSERT_EQ(Tnmt_BuildBracket(kPrefecture, 1, TNMT_KIND_QUALIFIER), 0);
    for (int i = 0; i < 4; ++i) {
      Tnmt_Nodes()[i].school = i;
      Tnmt_Nodes()[i].prefecture = kPrefecture;
      Tnmt_Teams()[i].school = i;
    }
    g.tournament_info.own_node = kOwnNode;
    ASSERT_GE(Tnmt_Nodes()[kOwnNode].left, 0);

    SchoolRecord& own = teams[0].school;
    own.prefecture = kPrefecture;
    own.school = kOwnSchool;
    own.reputation = 300;
    SchoolRecord& opp = teams[1].school;
    opp.prefecture = kPrefecture;
    opp.school = kOpponentSchool;
    Rec_SetU16(opp, 1037, 0x1234);
    std::memcpy(Rec_Span(teams[1].players[0], 7, 8), "OPPONENT", 8);
    std::memcpy(Rec_Span(teams[0].players[2], 7, 8), "SLUGGER ", 8);
    Rec_SetU16(teams[0].players[0], 95, 40);
    g.school = own;
    g.team = teams[0].players;
    Rec_SetU16(g.director, 44, 100);
    MatchTeamSlot& a = MatchTeam_Slot(MATCH_SLOT_A);
    a.school = g.school;
    a.director = g.director;
    a.managers = g.managers;
    a.team = g.team;
    MatchTeamSlot& b = MatchTeam_Slot(MATCH_SLOT_B);
    b.school = opp;
    Rec_SetU16(b.director, 44, 200);
    b.team = teams[1].players;

    // The match as it ended: the two home runs counted in the working copy
    // (block 0 and the prefectural block 3), nine players of each side
    // credited with a game.
    m.setup.kind = static_cast<std::uint8_t>(kind);
    for (int s = 0; s < 2; ++s) {
      m.screen.playerCount[s] = 18;
      m.side[s].pitchers[0] = PitcherTally{};
      m.side[s].pitchers[0].player = 0;
      m.side[s].pitchers[0].runnerAllowed = 1;
      for (int i = 0; i < 9; ++i) teams[s].players[i].reserved_1111 = 1;
    }
    m.side[0].pitchers[0].pitches = 8;
    const int block = kind == 0 ? 0 : 3;
    for (int b2 : {0, block}) teams[0].players[2].stats[b2].cells[STAT_HOME_RUNS].count = 2;
    m.score.runsFirst = static_cast<std::int8_t>(runsFirst);
    m.score.runsSecond = static_cast<std::int8_t>(runsSecond);
    m.score.hits[0] = 5;
    m.score.hits[1] = 3;
    m.winningPitcher = 0;
    m.losingPitcher = 0;

    PracticeOpponentSide = 1;  // the calendar's side: the own school bats first
    OfficialMatchFlag = official ? 1 : 0;
    MatchOrders.setup[MATCH_SETUP_USER_SIDE] = 0;
  }

  // Settles through the program's ports, the tournament's call recorded on
  // its way through.
  void Settle() {
    SettlementPorts ports = Kekka_ProgramPorts();
    auto real = ports.recordOwnResult;
    ports.recordOwnResult = [this, real](int a, int f, int s, int how) {
      calls.push_back({a, f, s, how});
      real(a, f, s, how);
    };
    Kekka_SettleMatch(m, ports);
  }

  // The opponent's school file as the game folder now holds it.
  SchoolFileImage ReadOpponentFile() {
    SchoolFileImage image;
    char name[16];
    EXPECT_EQ(Save_MakeSchoolFileName(name, sizeof name, kPrefecture, kOpponentSchool), 0);
    EXPECT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, &image.flag, &image.school, &image.director,
                                  image.managers.data(), image.players.data()),
              0);
    return image;
  }

  void ExpectOpponentFileIsItsSlot() {
    const MatchTeamSlot& b = MatchTeam_Slot(MATCH_SLOT_B);
    EXPECT_EQ(Rec_U8(b.school, 2), 1);
    EXPECT_EQ(Rec_U16(b.school, 1037), 0);
    const SchoolFileImage file = ReadOpponentFile();
    EXPECT_EQ(std::memcmp(&file.school, &b.school, sizeof b.school), 0);
    EXPECT_EQ(std::memcmp(&file.director, &b.director, sizeof b.director), 0);
    EXPECT_EQ(std::memcmp(file.players.data(), b.team.data(), sizeof b.team), 0);
    EXPECT_EQ(Rec_U16(file.director, 44), 200);
  }

  std::vector<std::array<int, 4>> calls;

 private:
  std::string root_;
  char savedFolder_[sizeof GameDirectory];
  DataFileLayer* previousLayer_ = nullptr;
  MatchOrderState savedOrders_;
  std::uint8_t savedOpponentSide_ = 0, savedOfficial_ = 0;
};

TEST_F(ProgramSettlementTest, AWonOfficialGameReachesTheRecordsTheBooksTheBracketAndTheSchoolFile) {
  Prepare(4, true, 3, 1);
  Settle();
  GameState& g = Game_State();
  // The tournament heard the score once; the winner moved up.
  EXPECT_EQ(calls, (std::vector<std::array<int, 4>>{{0, 3, 1, 0}}));
  const BracketNode& node = Tnmt_Nodes()[kOwnNode];
  EXPECT_EQ(node.result, 0);
  EXPECT_EQ(node.left_runs, 3);
  EXPECT_EQ(node.right_runs, 1);
  EXPECT_EQ(node.school, kOwnSchool);

  // The own school's counters: both all-match sets and the prefectural set.
  for (std::size_t off : {84u, 86u, 92u, 94u, 108u, 110u}) EXPECT_EQ(Rec_U16(g.school, off), 1) << "+" << off;
  for (std::size_t off : {88u, 90u, 100u}) EXPECT_EQ(Rec_U16(g.school, off), 0) << "+" << off;
  EXPECT_EQ(Rec_U16(MatchTeam_Slot(MATCH_SLOT_B).school, 88), 1) << "the opponent's loss";
  // A prefectural win at reputation 300 (level 1): + 13..18.
  EXPECT_GE(g.school.reputation, 313);
  EXPECT_LE(g.school.reputation, 318);
  EXPECT_EQ(g.school.strength, School_Grade(g.school));
  // The own records are the own side's settled pre-match data.
  const MatchTeamSlot& a = MatchTeam_Slot(MATCH_SLOT_A);
  EXPECT_EQ(std::memcmp(g.team.data(), a.team.data(), sizeof g.team), 0);
  EXPECT_EQ(std::memcmp(&g.director, &a.director, sizeof g.director), 0);
  EXPECT_EQ(g.team[2].stats[3].cells[STAT_HOME_RUNS].count, 2u);
  EXPECT_EQ(Rec_U16(g.team[0], 95), 34) << "8 pitches cost 6 stamina";
  EXPECT_GE(Rec_U16(g.director, 44), 110) << "a win raises +44 by 10 or more";

  // The in-school book's home-run entry B: 2 with one prefectural game.
  const RecordEntry& hr = g.record_books[RECORD_BOOK_SCHOOL][2];
  EXPECT_EQ(hr.value, 2u);
  EXPECT_EQ(hr.games, 1u);
  EXPECT_EQ(std::memcmp(hr.family_name, "SLUGGER ", 8), 0);
  EXPECT_EQ(g.record_books[RECORD_BOOK_SCHOOL][1].value, 0u) << "entry A is the national tournaments'";

  ExpectOpponentFileIsItsSlot();

  // The outcome for the caller and the record for the result screen.
  m.outcome = Kekka_BuildResultRecord(m, m.result, false);
  Kekka_ProgramSettlement().ResultBuilt(m);
  EXPECT_EQ(MatchOrders.setup[2], 1);
  EXPECT_EQ(MatchOrders.setup[5], 2);
  EXPECT_EQ(MatchOrders.setup[6], 3);
  EXPECT_EQ(LastMatchResult.team[0].runsTotal, 3);
}

TEST_F(ProgramSettlementTest, APracticeMatchIsNotReportedAndEntersNoBook) {
  Prepare(0, false, 3, 1);
  Settle();
  GameState& g = Game_State();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Tnmt_Nodes()[kOwnNode].result, -1);
  EXPECT_EQ(Tnmt_Nodes()[kOwnNode].school, -1);
  EXPECT_EQ(Rec_U16(g.school, 84), 1);
  EXPECT_EQ(Rec_U16(g.school, 108), 0);
  EXPECT_EQ(g.team[2].stats[0].cells[STAT_HOME_RUNS].count, 2u);
  static const RecordBook empty{};
  for (const RecordBook& b : g.record_books) EXPECT_EQ(std::memcmp(&b, &empty, sizeof b), 0);
  ExpectOpponentFileIsItsSlot();
}

TEST_F(ProgramSettlementTest, ADrawnOfficialGameLeavesTheBracketWaiting) {
  Prepare(4, true, 2, 2);
  Settle();
  GameState& g = Game_State();
  EXPECT_EQ(calls, (std::vector<std::array<int, 4>>{{0, 2, 2, 0}}));
  const BracketNode& node = Tnmt_Nodes()[kOwnNode];
  EXPECT_EQ(node.left_runs, 2);
  EXPECT_EQ(node.right_runs, 2);
  EXPECT_EQ(node.school, -1) << "nothing moves up before the lottery";
  EXPECT_EQ(Tnmt_Teams()[0].outcome, Tnmt_Teams()[1].outcome);
  for (std::size_t off : {84u, 90u, 108u, 114u}) EXPECT_EQ(Rec_U16(g.school, off), 1) << "+" << off;
  EXPECT_EQ(Rec_U16(g.school, 86), 0);
  ExpectOpponentFileIsItsSlot();
}

// The side the calendar recorded decides whose records the own school
// takes: batting second, the own school is slot B's and the opponent's file
// is written from slot A.
TEST_F(ProgramSettlementTest, TheOwnSchoolBattingSecondTakesSlotB) {
  Prepare(0, false, 1, 3);
  // Swap the roles: the own school in slot B, the opponent in slot A.
  std::swap(MatchTeam_Slot(MATCH_SLOT_A), MatchTeam_Slot(MATCH_SLOT_B));
  std::swap(teams[0], teams[1]);
  PracticeOpponentSide = 2;
  m.setup.userBatsSecond = 1;
  MatchOrders.setup[MATCH_SETUP_USER_SIDE] = 1;
  Settle();
  GameState& g = Game_State();
  EXPECT_EQ(g.school.school, kOwnSchool);
  EXPECT_EQ(Rec_U16(g.school, 86), 1) << "the own school won 3-1 batting second";
  EXPECT_EQ(std::memcmp(g.team.data(), MatchTeam_Slot(MATCH_SLOT_B).team.data(), sizeof g.team), 0);
  const SchoolFileImage file = ReadOpponentFile();
  EXPECT_EQ(std::memcmp(&file.school, &MatchTeam_Slot(MATCH_SLOT_A).school, sizeof file.school), 0);
}

}  // namespace
