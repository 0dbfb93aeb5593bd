// The director's substitutions as logic over records: the rows built at
// opening, the commit of each mode into lineup, history, roster and school
// copy, the tactics packet, the defensive change asked for at the change of
// sides, and a property test of random defensive changes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "match/flow/match_screen.h"
#include "match/subst/subst.h"
#include "match/subst/tactics_codes.h"
#include "media/random.h"
#include "tests/match/recording_services.h"
#include "tests/match/team_fixture.h"

namespace {

using matchtest::LoadTeamFixture;

// ZRN_MATCH_FIXTURES is pasted in front of a slash, so the build must define it as a directory
// path without a trailing one.
std::string FixturePath(const char* name) { return std::string(ZRN_MATCH_FIXTURES) + "/" + name; }

// East (bats first): player i in registered slot i; the fielders 0..8 at
// position i, the bench 9..15 (9 and 15 pitchers). Batting places: 7 CF,
// 3 2B, 5 SS, 2 1B, 1 C (the catcher bats fifth here), 4 3B, 6 LF, 8 RF,
// 0 P.
class SubstTest : public ::testing::Test {
 protected:
  // The members are initialised in the order of their declaration: the context must exist before m
  // refers to it, and m before scope_ is built on it.
  SubstTest()
      : ctx_(std::make_unique<MatchContext>()),
        m(*ctx_),
        scope_(m),
        east(LoadTeamFixture(FixturePath("team_east.txt"))),
        west(LoadTeamFixture(FixturePath("team_west.txt"))) {
    // These two places put the catcher fifth and the third baseman sixth. They must be set before
    // the reset, which builds the lineup from the team slots. Place and position then differ, so a
    // mix-up of the two shows: row 4 holds position 1.
    east.school.batting_place[1] = 4;
    east.school.batting_place[4] = 5;
    m.services.screen = &logic;
    Siai_ResetMatchState(m, east, west);
    // The auxiliary random sequence is shared by the whole program, so each test starts it anew
    // and does not depend on the tests run before it.
    Rand_ResetAux();
  }

  MatchSide& East() { return m.side[kSideFirst]; }
  PlayerRecord& Roster(int player) { return m.screen.roster[kSideFirst].team[static_cast<std::size_t>(player)]; }
  SchoolRecord& School() { return m.screen.roster[kSideFirst].school; }
  // The slot is searched anew on each call, so a test may ask after a commit without knowing where
  // the player ended up. The result indexes East's lineup, so the player has to be one of East's.
  const MatchLineupEntry& Entry(int player) { return East().lineup[Siai_FindFirstSlotOfPlayer(m, player)]; }
  // The runner on `base` is the batter of batting place `place`.
  void PutRunner(int base, int place) { m.runners[base].actor = static_cast<std::int8_t>(kActorFirstBatter + place); }
  // The row holding a player, -1 none.
  static int RowOf(const SubstData& d, int player) {
    // Subst_RowHasPlayer has to be asked first: an empty row also reads playerIndex 0, which is
    // the number of the starting pitcher.
    for (int r = 0; r < kSubstRows; ++r)
      if (Subst_RowHasPlayer(d, r) && d.rows[r].playerIndex == static_cast<std::uint32_t>(player)) return r;
    return -1;
  }
  // Row numbers on the bench are valid only until the next replacement or opening, since the bench
  // closes up. Tests look the row up again right before using it.
  int BenchRowOf(const SubstData& d, int player) { return RowOf(d, player); }
  // East in the field: the top of the 2nd.
  void EastFields() { m.progress.halfInning = 1; }

  // The context is declared first and so destroyed last, after the random scope and the screen
  // logic that were set up around it.
  std::unique_ptr<MatchContext> ctx_;
  MatchContext& m;
  MatchRandScope scope_;
  MatchTeamSlot east, west;
  matchtest::RecordingScreen windows;
  // The logic keeps a pointer to the recorder, which is therefore declared before it and outlives
  // it.
  MatchScreenLogic logic{&windows};
  SubstData d;
  std::uint8_t packet[kTacticsPacketBytes] = {};
};

TEST(SubstDataTest, AFreshRecordHoldsNoPlayer) {
  const auto d = std::make_unique<SubstData>();
  EXPECT_EQ(d->benchCount, 0);
  EXPECT_EQ(d->assistant, -1);
  for (int r = 0; r < kSubstRows; ++r) {
    // Index 0 is a real player, so the index alone cannot mark a row as empty; the last check of
    // this loop is what tells the two apart.
    EXPECT_EQ(d->rows[r].playerIndex, 0u);
    EXPECT_EQ(d->rows[r].orderTag, 0);
    EXPECT_FALSE(Subst_RowHasPlayer(*d, r)) << "row " << r;
  }
}

TEST_F(SubstTest, RowsListThePlacesByOrderAndTheBenchInSlotOrder) {
  Subst_Open(d, m, SUBST_PINCH_HITTER);
  EXPECT_EQ(d.benchCount, 7);
  // Nobody is on base here, yet this mode counts one man to be replaced. A defensive change counts
  // none, and a pinch runner's window counts the runners on base.
  EXPECT_EQ(d.runnerCount, 1);
  EXPECT_EQ(d.rows[4].playerIndex, 1u);  // the catcher bats fifth
  EXPECT_EQ(SubstRow_Role(d.rows[4]), 1);
  // For a starter the role and the held position are the same. They part once a pinch hitter is
  // in: his role is 15 while he holds the position of the man he replaced.
  EXPECT_EQ(SubstRow_Held(d.rows[4]), 1);
  EXPECT_EQ(d.rows[4].orderTag, 4);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(d.rows[9 + k].playerIndex, static_cast<std::uint32_t>(9 + k));
    // The bench shares the tag 9, one past the last batting place, 8.
    EXPECT_EQ(d.rows[9 + k].orderTag, 9);
    EXPECT_EQ(SubstRow_Role(d.rows[9 + k]), 9);
  }
  EXPECT_EQ(d.flags[24].enabled, 1);
  EXPECT_EQ(d.pickedBenchRow, -1);
}

TEST_F(SubstTest, PinchHitterForTheCatcher) {
  // The window replaces the man in the current batting place, so this must be set before opening.
  // Place 4 is the catcher, player 1.
  East().battingSlot = 4;
  Subst_Open(d, m, SUBST_PINCH_HITTER);
  Subst_SetBenchPicked(d, 12, true);  // player 12
  ASSERT_EQ(Subst_Ok(m, d, packet), SubstCommitStatus::Done);

  // Position 15 stands for a pinch hitter until he is given a place in the field. His order is the
  // one he took over, here 4.
  EXPECT_EQ(Entry(12).position, 15);
  EXPECT_EQ(Entry(12).order, 4);
  EXPECT_EQ(Entry(1).position, 9);
  // Order 10 marks a man who has been in the game and is out for good; 9 is the order of a man
  // still available on the bench.
  EXPECT_EQ(Entry(1).order, 10);
  // Entry 0 of a batting place belongs to the starter, so the first substitute in place 4 is found
  // in entry 1.
  const SlotHistoryEntry& h = East().slotHistory[4][1];
  EXPECT_EQ(h.player, 12);
  EXPECT_EQ(h.marks[0], kHistoryPinchHitter);
  EXPECT_EQ(Subst_HeldPosition(Roster(12)), 1);
  EXPECT_EQ(Player_Position(Roster(12)), 15u);
  // In the roster copy this field acts as a status: 0 for a man taken out, 1 for one in the game
  // and 2 for one on the bench.
  EXPECT_EQ(Roster(1).prefecture, 0);
  EXPECT_EQ(Roster(1).school, 0);
  EXPECT_EQ(Roster(12).prefecture, 1);
  EXPECT_EQ(Roster(12).school, 1);
  // Request 0 is raised by a pinch hitter and request 1 by a pinch runner. The next change of
  // sides consumes both.
  EXPECT_EQ(m.screen.defenceChangeRequest[0], 1);
  EXPECT_EQ(m.pinchHitterIn, 1);
  // The school copy: the catcher out (9, 10), the pinch hitter (15, 4).
  EXPECT_EQ(School().registered_position[1], 9);
  EXPECT_EQ(School().batting_place[1], 10);
  EXPECT_EQ(School().registered_position[12], 15);
  EXPECT_EQ(School().batting_place[12], 4);
  EXPECT_EQ(packet[0], kTacticsPinchHitter);
  EXPECT_EQ(packet[1], 12);
}

TEST_F(SubstTest, APinchHitterForAPinchHitterInheritsThePositionHeHeld) {
  East().battingSlot = 4;
  Subst_Open(d, m, SUBST_PINCH_HITTER);
  Subst_SetBenchPicked(d, 12, true);
  Subst_Ok(m, d, packet);

  Subst_Open(d, m, SUBST_PINCH_HITTER);
  EXPECT_EQ(RowOf(d, 1), -1) << "the catcher, taken out, is listed again";
  EXPECT_EQ(d.benchCount, 6);
  EXPECT_EQ(SubstRow_Role(d.rows[4]), 15);
  EXPECT_EQ(SubstRow_Held(d.rows[4]), 1);
  // Player 12 has left the bench, so player 13 need not be in row 13 any more and his row is
  // looked up.
  Subst_SetBenchPicked(d, BenchRowOf(d, 13), true);
  Subst_Ok(m, d, packet);
  // The held position is handed on from man to man: player 12 held 1 while his role was 15, and 13
  // must get the 1 and not the 15.
  EXPECT_EQ(Subst_HeldPosition(Roster(13)), 1);
  EXPECT_EQ(Entry(13).position, 15);
  EXPECT_EQ(Entry(12).position, 9);
  EXPECT_EQ(Entry(12).order, 10);
  EXPECT_EQ(East().slotHistory[4][2].player, 13);
  EXPECT_EQ(School().registered_position[12], 9);
  EXPECT_EQ(School().batting_place[12], 10);
}

TEST_F(SubstTest, PinchRunnerForTheOnlyRunner) {
  PutRunner(2, 2);  // the shortstop (player 5) on second
  Subst_Open(d, m, SUBST_PINCH_RUNNER);
  EXPECT_EQ(d.runnerCount, 1);
  // firstRunner is the number of the base, not a batting place; here both happen to be 2.
  EXPECT_EQ(d.firstRunner, 2);
  Subst_SetBenchPicked(d, 13, true);  // no runner pick needed
  Subst_Ok(m, d, packet);

  EXPECT_EQ(Entry(13).position, 14);
  EXPECT_EQ(Entry(13).order, 2);
  EXPECT_EQ(Entry(5).position, 9);
  EXPECT_EQ(Entry(5).order, 10);
  EXPECT_EQ(East().slotHistory[2][1].player, 13);
  EXPECT_EQ(East().slotHistory[2][1].marks[0], kHistoryPinchRunner);
  // A starter's pinch runner holds the starter's position.
  EXPECT_EQ(Subst_HeldPosition(Roster(13)), 5);
  EXPECT_EQ(m.pinchRunnerIn, 1);
  EXPECT_EQ(m.screen.defenceChangeRequest[1], 1);
  // One replacement is three bytes, the code, the base and the new player, and a zero code ends
  // the list.
  const std::uint8_t want[] = {kTacticsPinchRunner, 2, 13, 0};
  EXPECT_EQ(std::memcmp(packet, want, sizeof want), 0);
}

TEST_F(SubstTest, EveryRunnerReplacedIsToldToThePeer) {
  PutRunner(1, 0);  // player 7
  PutRunner(3, 1);  // player 3
  Subst_Open(d, m, SUBST_PINCH_RUNNER);
  EXPECT_EQ(d.runnerCount, 2);
  EXPECT_EQ(d.firstRunner, 1);
  // Runner picks are indexed by base minus one, so 0 is first base and 2 is third.
  Subst_SetRunnerPicked(d, 0, true);
  Subst_SetRunnerPicked(d, 2, true);
  // With several picks, runners and bench players are paired in rising order: player 11 goes to
  // first base and 13 to third. The packet below and the batting places 0 and 1 both show this
  // pairing.
  Subst_SetBenchPicked(d, 11, true);
  Subst_SetBenchPicked(d, 13, true);
  Subst_Ok(m, d, packet);

  const std::uint8_t want[] = {kTacticsPinchRunner, 1, 11, kTacticsPinchRunner, 3, 13, 0};
  EXPECT_EQ(std::memcmp(packet, want, sizeof want), 0);
  EXPECT_EQ(Entry(11).order, 0);
  EXPECT_EQ(Entry(13).order, 1);
  EXPECT_EQ(Entry(7).order, 10);
  EXPECT_EQ(Entry(3).order, 10);
}

TEST_F(SubstTest, PitcherChange) {
  EastFields();
  // A count other than zero is needed to see that a new pitcher sets it back.
  m.hitsInARow = 3;
  Subst_Open(d, m, SUBST_PITCHER_CHANGE);
  Subst_SetBenchPicked(d, 9, true);  // the reliever
  ASSERT_EQ(Subst_Ok(m, d, packet), SubstCommitStatus::Done);
  EXPECT_EQ(Entry(9).position, 0);
  EXPECT_EQ(Entry(9).order, 8);
  EXPECT_EQ(Entry(0).position, 9);
  EXPECT_EQ(Entry(0).order, 10);
  EXPECT_EQ(East().slotHistory[8][1].player, 9);
  // A position is written into the history as its number plus one, so the pitcher, position 0,
  // becomes 1 and zero is left free to end the list.
  EXPECT_EQ(East().slotHistory[8][1].marks[0], 1);
  EXPECT_EQ(m.hitsInARow, 0);
  EXPECT_EQ(packet[0], kTacticsPitcherChange);
  // After the code the packet carries nine players indexed by position, not by batting place. Only
  // position 0 differs from the starting lineup, where player p plays position p.
  const int byPosition[9] = {9, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int p = 0; p < 9; ++p) EXPECT_EQ(packet[1 + p], byPosition[p]) << "position " << p;
}

TEST_F(SubstTest, PitcherChangeWithoutAPitcherChangesNothing) {
  EastFields();
  // Player 0 sits in slot 0, so this takes the only pitcher off the mound and leaves the commit
  // without a man to replace.
  East().lineup[0].position = 9;  // nobody at position 0
  m.hitsInARow = 3;
  Subst_Open(d, m, SUBST_PITCHER_CHANGE);
  Subst_SetBenchPicked(d, 9, true);
  // The copies are taken after opening and picking, so the comparisons below cover the refused
  // commit alone. It must check for the pitcher before it writes anything.
  const MatchSide before = East();
  const SchoolRecord school = School();
  EXPECT_EQ(Subst_Ok(m, d, packet), SubstCommitStatus::NoPitcher);
  EXPECT_EQ(std::memcmp(before.lineup, East().lineup, sizeof before.lineup), 0);
  EXPECT_EQ(std::memcmp(before.slotHistory, East().slotHistory, sizeof before.slotHistory), 0);
  EXPECT_EQ(std::memcmp(&school, &School(), sizeof school), 0);
  EXPECT_EQ(m.hitsInARow, 3);
  EXPECT_STRNE(Subst_NoPitcherCaption(kSideFirst), Subst_NoPitcherCaption(kSideSecond));
}

TEST_F(SubstTest, TwoFieldersExchangePositions) {
  EastFields();
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  EXPECT_EQ(d.runnerCount, 0);
  // The arguments are rows, that is batting places, and not positions: rows 1 and 2 hold the men
  // at positions 3 and 5.
  ASSERT_TRUE(Subst_ExchangePositions(d, 1, 2));  // 2B (player 3) and SS (player 5)
  m.hitsInARow = 2;
  Subst_Ok(m, d, packet);
  EXPECT_EQ(Entry(3).position, 5);
  EXPECT_EQ(Entry(5).position, 3);
  // Each starter's first code turns positive and the new code follows.
  const std::int8_t place1[3] = {4, 6, 0}, place2[3] = {6, 4, 0};
  // With codes of position plus one, the second baseman reads 4 and then 6, the shortstop 6 and
  // then 4. Comparing three codes also proves that nothing follows the second.
  EXPECT_EQ(std::memcmp(East().slotHistory[1][0].marks, place1, 3), 0);
  EXPECT_EQ(std::memcmp(East().slotHistory[2][0].marks, place2, 3), 0);
  EXPECT_EQ(School().registered_position[3], 5);
  EXPECT_EQ(School().registered_position[5], 3);
  // Unlike a change of pitcher, an exchange of two other fielders keeps the count of hits in a
  // row.
  EXPECT_EQ(m.hitsInARow, 2);
  EXPECT_EQ(packet[0], kTacticsDefenceChange);
  EXPECT_EQ(packet[1 + 5], 3);
  EXPECT_EQ(packet[1 + 3], 5);
}

TEST_F(SubstTest, ExchangingAndExchangingBackChangesNothing) {
  EastFields();
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  ASSERT_TRUE(Subst_ExchangePositions(d, 0, 8));
  // The commit has to judge the final arrangement against the lineup, not replay the steps.
  // Otherwise these two exchanges would leave extra history codes for players who never moved.
  ASSERT_TRUE(Subst_ExchangePositions(d, 8, 0));
  const MatchSide before = East();
  const SchoolRecord school = School();
  Subst_Ok(m, d, packet);
  EXPECT_EQ(std::memcmp(before.lineup, East().lineup, sizeof before.lineup), 0);
  EXPECT_EQ(std::memcmp(before.slotHistory, East().slotHistory, sizeof before.slotHistory), 0);
  EXPECT_EQ(std::memcmp(&school, &School(), sizeof school), 0);
}

TEST_F(SubstTest, TheRowChangingOperationsRefuseWhatTheWindowCannotDo) {
  EastFields();
  Subst_Open(d, m, SUBST_PITCHER_CHANGE);
  // A pitcher change is made through the bench pick alone, so both row operations are refused in
  // that mode, even with rows that would be valid in a defensive change.
  EXPECT_FALSE(Subst_ExchangePositions(d, 0, 1));
  EXPECT_FALSE(Subst_ReplaceFromBench(d, 0, 9));
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  // A row cannot be exchanged with itself, and both rows must be batting places, 0 to 8.
  EXPECT_FALSE(Subst_ExchangePositions(d, 3, 3));
  EXPECT_FALSE(Subst_ExchangePositions(d, 3, 9));
  // The first row must be a batting place and the second an occupied bench row. With seven on the
  // bench, 9 + 7 = 16 is the first row past it.
  EXPECT_FALSE(Subst_ReplaceFromBench(d, 9, 10));
  EXPECT_FALSE(Subst_ReplaceFromBench(d, 0, 16));
  EXPECT_FALSE(Subst_ReplaceFromBench(d, 0, 9 + d.benchCount));
}

TEST_F(SubstTest, TwoReplacementsInOneStagingAreBothCommitted) {
  EastFields();
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  ASSERT_TRUE(Subst_ReplaceFromBench(d, 6, 12));  // LF (player 6) for player 12
  ASSERT_TRUE(Subst_ReplaceFromBench(d, 4, 10));  // C (player 1) for player 10
  EXPECT_EQ(d.benchCount, 5);
  EXPECT_EQ(d.replacedCount, 2);
  // The bench closed up; the replaced players follow it.
  const std::uint32_t want[7] = {9, 11, 13, 14, 15, 1, 6};
  // Trace: taking row 12 leaves 9, 10, 11, 13, 14, 15 and then 6. Taking row 10 leaves 9, 11, 13,
  // 14, 15, then 1 and 6, so the man replaced last stands directly behind the bench.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(d.rows[9 + k].playerIndex, want[k]) << "row " << 9 + k;
  Subst_Ok(m, d, packet);
  EXPECT_EQ(Entry(12).position, 6);
  EXPECT_EQ(Entry(12).order, 6);
  EXPECT_EQ(Entry(10).position, 1);
  EXPECT_EQ(Entry(10).order, 4);
  for (int out : {6, 1}) {
    EXPECT_EQ(Entry(out).position, 9);
    EXPECT_EQ(Entry(out).order, 10);
    EXPECT_EQ(School().registered_position[out], 9);
    EXPECT_EQ(School().batting_place[out], 10);
    EXPECT_EQ(Roster(out).prefecture, 0);
  }
  EXPECT_EQ(East().slotHistory[6][1].player, 12);
  // Left field is position 6 and gives code 7; the catcher below is position 1 and gives 2.
  EXPECT_EQ(East().slotHistory[6][1].marks[0], 7);
  EXPECT_EQ(East().slotHistory[4][1].player, 10);
  EXPECT_EQ(East().slotHistory[4][1].marks[0], 2);
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  EXPECT_EQ(RowOf(d, 6), -1);
  EXPECT_EQ(RowOf(d, 1), -1);
}

TEST_F(SubstTest, ABenchPlayerPutInAndReplacedAgainStaysOnTheBench) {
  // The different role makes a mix-up visible: player 12 must return to the bench with his own 9,
  // not with the 10 of the man who displaced him. The match is reset afterwards because the lineup
  // is built from this record.
  east.school.registered_position[11] = 10;  // a bench role of its own
  Siai_ResetMatchState(m, east, west);
  EastFields();
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  ASSERT_TRUE(Subst_ReplaceFromBench(d, 6, BenchRowOf(d, 12)));  // 12 in for LF
  ASSERT_TRUE(Subst_ReplaceFromBench(d, 6, BenchRowOf(d, 11)));  // and 11 in for 12
  Subst_Ok(m, d, packet);
  EXPECT_EQ(Entry(11).position, 6);
  EXPECT_EQ(Entry(12).position, 9);
  // He was only staged and never committed to the game, so he keeps order 9 and can be chosen
  // again, unlike a replaced man with order 10.
  EXPECT_EQ(Entry(12).order, 9);
  EXPECT_EQ(Roster(12).prefecture, 2);
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  EXPECT_GE(BenchRowOf(d, 12), 9);
}

// A pinch hitter for the second baseman in the top of the 1st; the change
// of sides settles him at second base and asks East for its defensive
// change.
class PinchHitterBreakTest : public SubstTest {
 protected:
  // Each test of this fixture starts with player 12 already settled at second base. The window
  // must be committed and closed before the third out, because the change of sides acts on the
  // request that the commit raised.
  PinchHitterBreakTest() {
    East().battingSlot = 1;  // player 3, second base
    Subst_Open(d, m, SUBST_PINCH_HITTER);
    Subst_SetBenchPicked(d, 12, true);
    Subst_Ok(m, d, packet);
    Subst_AfterClose(m, d, true);
    m.score.outs = 3;
    Siai_BetweenPlays(m);
  }
};

TEST_F(PinchHitterBreakTest, TheChangeOfSidesAsksForTheDefensiveChange) {
  EXPECT_EQ(windows.Count("defensive change 0"), 1);
  EXPECT_EQ(m.pause, 1);
  EXPECT_EQ(m.flow.ordersLocked, 0);
  EXPECT_EQ(m.screen.defenceChangeRequest[0], 0);
  EXPECT_EQ(m.screen.defenceChangeRequest[1], 0);
  EXPECT_EQ(Entry(12).position, 3);
  EXPECT_EQ(School().registered_position[12], 3);
  // The 4 is second base, position 3 plus one, added by the change of sides and not by a window.
  // The next two tests show that it stays provisional until the defensive change is settled.
  const std::int8_t codes[3] = {kHistoryPinchHitter, 4, 0};
  EXPECT_EQ(std::memcmp(East().slotHistory[1][1].marks, codes, 3), 0);
  EXPECT_EQ(Roster(12).reserved_1111 & 0x08, 0x08);
  // The next change of sides asks nothing.
  m.score.outs = 3;
  Siai_BetweenPlays(m);
  EXPECT_EQ(windows.Count("defensive change 0"), 1);
}

TEST_F(PinchHitterBreakTest, MovingHimReplacesHisAutomaticCode) {
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  EXPECT_EQ(SubstRow_Role(d.rows[1]), 3);
  ASSERT_TRUE(Subst_ExchangePositions(d, 1, 2));  // he goes to short
  Subst_Ok(m, d, packet);
  // The new code takes the place of the 4 instead of following it, since he has not yet played at
  // second base. The shortstop started there, so his first code stays and the 4 is appended.
  const std::int8_t codes[3] = {kHistoryPinchHitter, 6, 0};
  EXPECT_EQ(std::memcmp(East().slotHistory[1][1].marks, codes, 3), 0);
  const std::int8_t shortstop[3] = {6, 4, 0};
  EXPECT_EQ(std::memcmp(East().slotHistory[2][0].marks, shortstop, 3), 0);
  EXPECT_EQ(Entry(12).position, 5);
  // OK clears the pinch-entry bits.
  EXPECT_EQ(Roster(12).reserved_1111 & 0x08, 0);
}

TEST_F(PinchHitterBreakTest, ReplacingHimWithdrawsHisAutomaticCode) {
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  ASSERT_TRUE(Subst_ReplaceFromBench(d, 1, BenchRowOf(d, 14)));
  Subst_Ok(m, d, packet);
  // Only the pinch hitter's own mark remains. The 4 now belongs to player 14, who takes over
  // second base as the third man of this batting place.
  const std::int8_t codes[3] = {kHistoryPinchHitter, 0, 0};
  EXPECT_EQ(std::memcmp(East().slotHistory[1][1].marks, codes, 3), 0);
  EXPECT_EQ(East().slotHistory[1][2].player, 14);
  EXPECT_EQ(East().slotHistory[1][2].marks[0], 4);
  EXPECT_EQ(Entry(12).position, 9);
  // He has batted in the game, so replacing him takes him out for good.
  EXPECT_EQ(Entry(12).order, 10);
  EXPECT_EQ(School().batting_place[12], 10);
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  EXPECT_EQ(RowOf(d, 12), -1);
}

TEST_F(PinchHitterBreakTest, CancelClearsTheBitsAndTellsThePeer) {
  Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
  ASSERT_TRUE(Subst_ExchangePositions(d, 1, 2));
  Subst_Cancel(m, d, packet);
  EXPECT_EQ(packet[0], kTacticsCancelled);
  EXPECT_EQ(Roster(12).reserved_1111 & 0x08, 0);
  // The exchange was staged in the window's record only, so dropping it leaves him at second base.
  EXPECT_EQ(Entry(12).position, 3);
}

// Random defensive changes, window after window, from the fixture's lineup:
// every commit leaves one player at each position and each batting place,
// history codes in range, and nobody taken out comes back.
TEST_F(SubstTest, RandomDefensiveChangesKeepTheLineupWhole) {
  // A fixed seed gives the same sequence of changes on each run, so a failure can be repeated from
  // the staging number in its message.
  std::mt19937 rng(20240601);
  int stagings = 0;
  for (int match = 0; match < 100; ++match) {
    Siai_ResetMatchState(m, east, west);
    EastFields();
    std::set<int> out;
    for (int window = 0; window < 10; ++window, ++stagings) {
      Subst_Open(d, m, SUBST_DEFENCE_CHANGE);
      for (int r = 0; r < kSubstRows; ++r)
        if (Subst_RowHasPlayer(d, r)) {
          // The set holds the men taken out in earlier windows of this match; none of them may be
          // offered again.
          ASSERT_EQ(out.count(static_cast<int>(d.rows[r].playerIndex)), 0u);
        }
      const int steps = static_cast<int>(rng() % 6);
      for (int s = 0; s < steps; ++s) {
        // The test of benchCount also guards the remainder below against a division by zero once
        // the bench is used up.
        if (rng() % 3 == 0 && d.benchCount > 0) {
          Subst_ReplaceFromBench(d, static_cast<int>(rng() % 9), 9 + static_cast<int>(rng() % d.benchCount));
        } else {
          // The two rows may be equal. Such an exchange is refused, which is as good a step as any
          // here, so the result is ignored.
          Subst_ExchangePositions(d, static_cast<int>(rng() % 9), static_cast<int>(rng() % 9));
        }
      }
      // About one window in four is cancelled, and the same rules must hold after it.
      if (rng() % 4 == 0)
        Subst_Cancel(m, d, packet);
      else
        Subst_Ok(m, d, packet);

      int positions[9] = {}, orders[9] = {};
      for (const MatchLineupEntry& e : East().lineup) {
        if (e.record == nullptr) continue;
        // Order 9, a man still on the bench, falls through both branches and is not counted.
        if (e.order == 10) {
          EXPECT_EQ(e.position, 9);
          out.insert(e.player);
        } else if (e.order <= 8) {
          // This has to stop the test, not just report, because the position is used as an index
          // on the next line.
          ASSERT_LE(e.position, 8);
          ++positions[e.position];
          ++orders[e.order];
        }
      }
      for (int k = 0; k < 9; ++k) {
        ASSERT_EQ(positions[k], 1) << "position " << k << " after staging " << stagings;
        ASSERT_EQ(orders[k], 1) << "place " << k << " after staging " << stagings;
      }
      for (const auto& place : East().slotHistory)
        for (const SlotHistoryEntry& h : place)
          for (std::int8_t c : h.marks) ASSERT_TRUE(c >= -9 && c <= 11) << int(c);
      // The set grows over the whole match, so each man is checked again after every later window,
      // not only after the one that removed him.
      for (int p : out) {
        ASSERT_EQ(Entry(p).order, 10);
        ASSERT_EQ(School().batting_place[p], 10);
        ASSERT_EQ(School().registered_position[p], 9);
      }
    }
  }
  EXPECT_EQ(stagings, 1000);
}

}  // namespace
