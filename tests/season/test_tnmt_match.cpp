/*
 * Plays tournament matches on built brackets, simulated or handed over to the user, and checks
 * scores, outcomes and what the two match slots hold. Tnmt_PlayDueMatches runs the matches due
 * under the limit it is given. Its last argument decides whether the user's own match is simulated
 * with the rest or stops the day with a team loaded. A match that stopped the day is remembered in
 * own_node, and Tnmt_RecordOwnResult later writes its score there. The tests share the game state,
 * so each sets up its bracket, rounds and schools before it plays.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "data/game_state.h"
#include "data/gen_staff.h"
#include "data/lineup.h"
#include "data/match_teams.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/random.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_fixture.h"

namespace {

class TnmtMatchTest : public test_save::SaveTest {
 protected:
  // Writes the same grade into the seven bytes 44 to 50 of a school's master record, from which
  // the simulated scores take their strength.
  void SetGrades(int prefecture, int school, int grade) {
    SchoolRecord& s = Game_State().school_db[prefecture][school];
    for (int k = 44; k <= 50; ++k) Rec_SetU8(s, k, static_cast<U8>(grade));
  }
  // A four-team qualifier of prefecture 3 whose first match (node 4) is
  // school 0 against school 1.
  void FourTeams() {
    Rand_Seed(1);
    Tnmt_ResetTables(4);
    ASSERT_EQ(Tnmt_BuildBracket(3, 1, TNMT_KIND_QUALIFIER), 0);
    BracketNode* nodes = Tnmt_Nodes();
    // Replaces the drawn order with school i at entrant i. Nodes and teams both carry the school
    // and must agree, since a team is looked up by the school and prefecture of a node.
    for (int i = 0; i < 4; ++i) {
      nodes[i].school = i;
      Tnmt_Teams()[i].school = i;
    }
    // The build leaves rounds_left at 0, so the rounds are armed by hand here.
    Game_State().tournament_info.rounds_left = Game_State().tournament_info.depth;
  }
};

TEST_F(TnmtMatchTest, SimulatedScoresFollowTheGradesAndTheDrawOrder) {
  struct Case {
    int seed, left_grade, right_grade, left, right;
    std::uint64_t draws;
  };
  // The number of draws differs from row to row, so it is pinned beside the score: a change that
  // kept the scores but drew once more would shift everything drawn afterwards.
  const Case cases[] = {
      {1, 0, 0, 5, 2, 12},
      {7, 240, 0, 11, 0, 11},
      {99, 120, 120, 5, 6, 10},
  };
  FourTeams();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    SetGrades(3, 0, c.left_grade);
    SetGrades(3, 1, c.right_grade);
    Rand_Seed(c.seed);
    // Read after the seeding, so the count covers the simulated match alone.
    const std::uint64_t before = RandDrawCount;
    Tnmt_SimulateMatch(4, 1);
    EXPECT_EQ(RandDrawCount - before, c.draws);
    EXPECT_EQ(SimulatedScore.left, c.left);
    EXPECT_EQ(SimulatedScore.right, c.right);
  }
}

TEST_F(TnmtMatchTest, SimulatedMatchesNeverTie) {
  FourTeams();
  SetGrades(3, 0, 120);
  SetGrades(3, 1, 120);
  // Both sides have grade 120, so the grades never separate them and the simulation itself has to
  // avoid a level score.
  for (int seed = 0; seed < 20000; ++seed) {
    Rand_Seed(seed);
    Tnmt_SimulateMatch(4, 1);
    ASSERT_NE(SimulatedScore.left, SimulatedScore.right) << seed;
    ASSERT_GE(SimulatedScore.left, 0);
    ASSERT_GE(SimulatedScore.right, 0);
  }
}

TEST_F(TnmtMatchTest, AWholeBracketHasOneChampion) {
  Rand_Seed(3);
  Tnmt_ResetTables(49);
  ASSERT_EQ(Tnmt_BuildBracket(7, 1, TNMT_KIND_QUALIFIER), 0);
  TournamentInfo& info = Game_State().tournament_info;
  info.rounds_left = info.depth;
  int days = 0;
  // The caller counts the rounds down; playing a day doesn't do it. The loop makes one call for
  // each value from 6 to 1, and the call after it plays what is still due at 0.
  while (info.rounds_left > 0) {
    ASSERT_EQ(Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 1), 0);
    --info.rounds_left;
    ++days;
  }
  EXPECT_EQ(days, 6);
  ASSERT_EQ(Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 1), 0);
  EXPECT_EQ(Tnmt_HasDueMatch(Tnmt_RoundLimit()), 0);
  int champions = 0;
  int beaten = 0;
  for (int i = 0; i < 49; ++i) {
    // Outcome 1 is a team that was not beaten and 0 one that was. In a knockout each of the 48
    // matches beats one team, so 49 teams leave a single champion.
    const int outcome = Tnmt_Teams()[i].outcome;
    champions += outcome == 1;
    beaten += outcome == 0;
  }
  EXPECT_EQ(champions, 1);
  EXPECT_EQ(beaten, 48);
  // Node 96 is the last of 2 x 49 - 1 = 97 nodes, the final. A decided match carries its winner's
  // school and prefecture, which lead back to the team entry.
  const BracketNode& final_node = Tnmt_Nodes()[96];
  const int champion = Tnmt_FindTeam(49, final_node.school, final_node.prefecture);
  ASSERT_GE(champion, 0);
  EXPECT_EQ(Tnmt_Teams()[champion].outcome, 1);
}

// Everything in a match slot after its school record is empty.
bool OnlyASchool(const MatchTeamSlot& slot) {
  // Looks at the slot as raw bytes and relies on the school record being its first member; padding
  // after it has to be zero as well.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&slot);
  for (std::size_t i = sizeof(SchoolRecord); i < sizeof(MatchTeamSlot); ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

TEST_F(TnmtMatchTest, EachDayOfSimulatedMatchesLeavesTheSlotsOnlyTheLastSchools) {
  // A day starts with whatever the slots held (here a whole team in each);
  // with the user's school in the bracket, its matches load a whole
  // opponent in between and are simulated all the same.
  for (const bool own_in_bracket : {false, true}) {
    SCOPED_TRACE(own_in_bracket ? "the user's school plays" : "other schools only");
    Rand_Seed(3);
    Tnmt_ResetTables(49);
    ASSERT_EQ(Tnmt_BuildBracket(7, 1, TNMT_KIND_QUALIFIER), 0);
    GameState& g = Game_State();
    g.school.prefecture = static_cast<U8>(own_in_bracket ? 7 : 8);
    g.school.school = static_cast<U8>(Tnmt_Teams()[48].school);  // not the first match of its day
    TournamentInfo& info = g.tournament_info;
    info.rounds_left = info.depth;
    const BracketNode& final_node = Tnmt_Nodes()[Tnmt_FinalNode()];
    // Ends when the final has a result. The assertion on the day stops a bracket that never
    // finishes from looping for ever.
    for (int day = 0; final_node.result == -1; ++day) {
      SCOPED_TRACE(day);
      ASSERT_LE(day, info.depth);
      // Fills both slots with a non-zero byte each day, so whatever the matches fail to clear
      // shows up in OnlyASchool.
      std::memset(static_cast<void*>(&MatchTeam_Slot(MATCH_SLOT_A)), 0x5A, sizeof(MatchTeamSlot));
      std::memset(static_cast<void*>(&MatchTeam_Slot(MATCH_SLOT_B)), 0x5A, sizeof(MatchTeamSlot));
      ASSERT_EQ(Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 1), 0);
      EXPECT_TRUE(OnlyASchool(MatchTeam_Slot(MATCH_SLOT_A)));
      EXPECT_TRUE(OnlyASchool(MatchTeam_Slot(MATCH_SLOT_B)));
      if (info.rounds_left > 0) --info.rounds_left;
    }
    // The final is the last match simulated, so slot A must hold the master record of its left
    // side and slot B that of its right.
    const BracketNode& left = Tnmt_Nodes()[final_node.left];
    const BracketNode& right = Tnmt_Nodes()[final_node.right];
    EXPECT_EQ(std::memcmp(&MatchTeam_Slot(MATCH_SLOT_A).school, &g.school_db[left.prefecture][left.school],
                          sizeof(SchoolRecord)), 0);
    EXPECT_EQ(std::memcmp(&MatchTeam_Slot(MATCH_SLOT_B).school, &g.school_db[right.prefecture][right.school],
                          sizeof(SchoolRecord)), 0);
  }
}

TEST_F(TnmtMatchTest, OwnMatchStopsTheDayAndLoadsAWholeOpponent) {
  FourTeams();
  Game_State().school.prefecture = 3;
  Game_State().school.school = 1;  // the right side of node 4
  // No school files exist: the opponent is made whole from its master record.
  SchoolRecord& master = Game_State().school_db[3][0];
  master.strength = 3;
  master.second_years = 12;
  master.third_years = 10;
  // With 0 as the last argument the user's match is not simulated. The call returns 2 with the
  // user on the right side, and 1 in the test below where the user is on the left.
  ASSERT_EQ(Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 0), 2);
  EXPECT_EQ(PracticeOpponentSide, 2);
  EXPECT_EQ(Game_State().tournament_info.own_node, 4);
  // The user plays on the right, so the opponent is the left side and its players are in slot A.
  EXPECT_GT(School_PlayerCount(MatchTeam_Slot(MATCH_SLOT_A).school), 0);
  EXPECT_EQ(Tnmt_Nodes()[4].result, -1);
}

// The registered side of a school: nine positions held, each by one of
// its players, and nine batting places.
bool FieldsASide(const SchoolRecord& s) {
  // One bit for each position and batting place from 0 to 8. Two players in the same position set
  // the same bit, so they can't hide a gap: with position 3 vacant the mask is 0x1F7, not 0x1FF.
  // The value 9 means none and sets no bit.
  unsigned positions = 0, places = 0;
  for (int k = 0; k < REGISTERED_SLOTS; ++k) {
    const int p = School_RegisteredPlayer(s, k);
    // A slot naming no player, or a number past the school's player count, fills nothing.
    if (p < 0 || p >= School_PlayerCount(s)) continue;
    if (s.registered_position[k] <= 8) positions |= 1u << s.registered_position[k];
    if (s.batting_place[k] <= 8) places |= 1u << s.batting_place[k];
  }
  return positions == 0x1FFu && places == 0x1FFu;
}

TEST_F(TnmtMatchTest, TournamentModeLoadsBothFilesAndGivesAFileWithoutASideOne) {
  FourTeams();  // node 4: entry 0 bats first against entry 1
  GameState& g = Game_State();
  System_SetPlayMode(g.system, PLAY_MODE_TOURNAMENT);
  mem_.AddFolder("\\GAME\\Tnmt");
  // Static, because two whole teams are large for the stack; it also starts them zeroed.
  static MatchTeamSlot made[2];
  for (int e = 0; e < 2; ++e) {
    MatchTeamSlot& t = made[e];
    t.school = g.school_db[3][e];
    t.school.strength = 3;
    t.school.second_years = 12;
    t.school.third_years = 10;
    // Builds the people from the school record, so strength and year counts have to be set before
    // this call.
    Gen_GenerateSchool(t.school, t.director, t.managers.data(), t.team.data());
    // Takes the side away from both teams: 0xFF names no player, and 9 lies past the last position
    // and the last batting place.
    std::memset(t.school.registered, 0xFF, sizeof t.school.registered);
    std::memset(t.school.registered_position, 9, sizeof t.school.registered_position);
    std::memset(t.school.batting_place, 9, sizeof t.school.batting_place);
    std::snprintf(g.tmode.paths[e], TMODE_PATH_BYTES, "\\GAME\\Tnmt\\%d.tnt", e);
    g.tmode.states[e] = TMODE_CHOSEN;
  }
  // Entry 0 registered its own side, with its fourth batter at first.
  Lineup_AutoSelectMembers(made[0].team.data(), made[0].school, made[0].director);
  // Orders the members picked by the call before it, so the two can't change places.
  Lineup_AutoOrder(made[0].team.data(), made[0].school, made[0].director);
  // Moves the side away from the automatic order, so the comparison of batting places below would
  // notice if loading had ordered the team again. A swap keeps all nine places filled.
  std::swap(made[0].school.batting_place[0], made[0].school.batting_place[3]);
  ASSERT_TRUE(FieldsASide(made[0].school));
  ASSERT_FALSE(FieldsASide(made[1].school));
  for (int e = 0; e < 2; ++e) {
    const MatchTeamSlot& t = made[e];
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_FULL_PATH, g.tmode.paths[e], nullptr, t.school, t.director,
                                     t.managers.data(), t.team.data()),
              0);
  }

  ASSERT_EQ(Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 0), 1);
  EXPECT_EQ(g.tournament_info.own_node, 4);
  EXPECT_EQ(PracticeOpponentSide, 2);
  const SchoolRecord& first = MatchTeam_Slot(MATCH_SLOT_A).school;
  const SchoolRecord& second = MatchTeam_Slot(MATCH_SLOT_B).school;
  // The file's own side is kept as it was registered.
  EXPECT_EQ(std::memcmp(first.registered, made[0].school.registered, sizeof first.registered), 0);
  EXPECT_EQ(std::memcmp(first.batting_place, made[0].school.batting_place, sizeof first.batting_place), 0);
  EXPECT_EQ(std::memcmp(first.registered_position, made[0].school.registered_position,
                        sizeof first.registered_position),
            0);
  // The other gets members and an order of its own players.
  EXPECT_TRUE(FieldsASide(second));
  // The names show that slot B holds the players from entry 1's file and not a newly generated
  // team.
  EXPECT_EQ(std::memcmp(MatchTeam_Slot(MATCH_SLOT_B).team[0].family_name, made[1].team[0].family_name,
                        sizeof made[1].team[0].family_name),
            0);
}

TEST_F(TnmtMatchTest, OwnResultIsRecordedOnceAndADrawWaitsForTheLottery) {
  FourTeams();
  Game_State().school.prefecture = 3;
  Game_State().school.school = 0;  // the left side: bats first
  ASSERT_EQ(Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 0), 1);
  BracketNode& node = Tnmt_Nodes()[4];

  // Level runs without a lottery leave the node at result 1, drawn, with its score kept; a decided
  // match has result 0.
  Tnmt_RecordOwnResult(0, 3, 3, 0);
  EXPECT_EQ(node.result, 1);
  EXPECT_EQ(node.left_runs, 3);
  EXPECT_EQ(node.school, -1) << "nothing moves up before the lottery";
  Tnmt_RecordOwnResult(0, 5, 1, 0);  // a second score is ignored
  EXPECT_EQ(node.left_runs, 3);
  // The last argument carries the lottery, and the zero runs passed with it don't replace the
  // stored 3.
  Tnmt_RecordOwnResult(0, 0, 0, 2);  // the user won the lottery, batting first
  EXPECT_EQ(node.result, 0);
  EXPECT_EQ(node.school, 0);
  Tnmt_RecordOwnResult(0, 0, 0, 1);  // and the result stays
  EXPECT_EQ(node.result, 0);
  EXPECT_EQ(Tnmt_Teams()[0].outcome, 1);
  EXPECT_EQ(Tnmt_Teams()[1].outcome, 0);

  // A lottery without a drawn score changes nothing.
  Game_State().tournament_info.own_node = 5;
  Tnmt_RecordOwnResult(0, 0, 0, 2);
  EXPECT_EQ(Tnmt_Nodes()[5].result, -1);
}

TEST_F(TnmtMatchTest, DayCodesFromTheSchedule) {
  ScheduleRecord& s = Game_State().schedule;
  s.first_day_offset = 2;
  SystemRecord& sys = Game_State().system;
  DateWord d = 0;
  DateWord_SetMonth(d, 6);  // July: school month 3 after 30 + 31 + 30 days
  DateWord_SetDay(d, 4);
  sys.date = d;
  // The code's index is the first-day offset, plus the days of the months from April, plus the
  // day: 2 + 91 + 4 = 97.
  const int today = 2 + 91 + 4;
  s.codes[today] = 110;
  s.codes[today + 1] = 25;
  EXPECT_EQ(Tnmt_TodayCode(sys), 10);
  EXPECT_EQ(Tnmt_TomorrowCode(sys, 0), 25);
  // Tomorrow's 25 is not a tournament code, and with 1 as the argument the answer is 11, one more
  // than today's 10.
  EXPECT_EQ(Tnmt_TomorrowCode(sys, 1), 11);
  s.codes[today + 1] = 112;
  // Tomorrow's own 112 now gives 12; counting on from today would still have given 11.
  EXPECT_EQ(Tnmt_TomorrowCode(sys, 1), 12);
}

}  // namespace
