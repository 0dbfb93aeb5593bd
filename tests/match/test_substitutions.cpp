// The substitution phases: what a pinch hitter, a pinch runner and a
// pitcher change do to the lineup, the players' records and the batting
// slots' histories, and the stages of their announcements.
#include <array>

#include "manager_fixture.h"

namespace matchtest {
namespace {

unsigned PositionCode(const PlayerRecord& p) { return Player_Position(p); }
// Bits 2 to 5 of sign_blood hold the position of the man he hit or ran for, so the two lowest bits
// are shifted out first: position 3 is stored as 3 << 2 = 12, and 12 >> 2 gives 3 again.
unsigned PinchPosition(const PlayerRecord& p) { return (p.sign_blood >> 2) & 0x0F; }

// The lineup is indexed by player, and order is the batting slot he fills. In these tests position
// 9 with order 10 marks a player who has left, 15 a pinch hitter and 14 a pinch runner; fielding
// positions run from 0, the pitcher, to 8.
void ExpectEntry(const MatchSide& side, int slot, int position, int order) {
  SCOPED_TRACE("lineup slot " + std::to_string(slot));
  EXPECT_EQ(side.lineup[slot].position, position);
  EXPECT_EQ(side.lineup[slot].order, order);
}

// Here the slot is a batting slot, and the entry counts the men who have filled it, 0 being the
// starter. A fielding mark is the position plus one, so pitching reads 1 and catching 2, while 0
// means no further mark.
void ExpectHistory(const MatchSide& side, int slot, int entry, int player, std::array<int, 3> marks) {
  SCOPED_TRACE("history of batting slot " + std::to_string(slot) + " entry " + std::to_string(entry));
  const SlotHistoryEntry& e = side.slotHistory[slot][entry];
  EXPECT_EQ(e.player, player);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(e.marks[k], marks[k]);
}

TEST_F(ManagerFixture, PinchHitterForThePitcher) {
  MatchSide& side = m.side[kSideFirst];
  PlayerRecord& pitcher = side.players[0];
  PlayerRecord& hitter = side.players[12];
  Player_SetPlayerType(hitter, 6);
  m.atBat.offenceWord = kOrderPinchHitter;
  m.atBat.chosenSubstitute = 12;
  m.substitutionPhase = 2;
  Siai_ApplyPinchHitter(m);

  ExpectEntry(side, 0, 9, 10);
  ExpectEntry(side, 12, 15, 0);
  EXPECT_EQ(pitcher.prefecture, 0);
  EXPECT_EQ(pitcher.school, 0);
  EXPECT_EQ(hitter.prefecture, 1);
  EXPECT_EQ(hitter.school, 1);
  EXPECT_EQ(PositionCode(hitter), 15u);
  EXPECT_EQ(Player_PlayerType(hitter), 6u);  // the low nibble stays
  EXPECT_EQ(PinchPosition(hitter), 0u);     // he hits for the pitcher
  // The flag falls because the man who left held position 0. The pinch-runner test replaces a
  // fielder instead and expects it to stay at 1.
  EXPECT_EQ(side.pitcherPresent, 0);
  ExpectHistory(side, 0, 0, 0, {1, 0, 0});
  ExpectHistory(side, 0, 1, 12, {kHistoryPinchHitter, 0, 0});
  EXPECT_EQ(m.pinchHitterIn, 1);
  EXPECT_EQ(m.substitutionPhase, 3);
  EXPECT_EQ(lineupScreen.Count("switch sides"), 1);
  EXPECT_EQ(m.actors[kActorFirstBatter].playerIndex, 12);

  // Nothing to apply: a human side, or no order.
  m.substitutionPhase = 2;
  // The order and the substitute are still in place, so only the human side can stop this call;
  // the next one has a computer side but an empty order word. A phase still at 2 shows that
  // neither went through.
  m.userSide[kSideFirst] = 1;
  Siai_ApplyPinchHitter(m);
  m.userSide[kSideFirst] = 0;
  m.atBat.offenceWord = 0;
  Siai_ApplyPinchHitter(m);
  EXPECT_EQ(m.substitutionPhase, 2);
  EXPECT_EQ(lineupScreen.Count("switch sides"), 1);
}

TEST_F(ManagerFixture, PinchRunnerForTheLowestOccupiedBase) {
  MatchSide& side = m.side[kSideFirst];
  // Second holds player 3 and third holds player 5. The order names no base, so the search has to
  // settle on second and leave player 5 as he was.
  PutRunner(2, 3);
  PutRunner(3, 5);
  PlayerRecord& runner = side.players[14];
  Player_SetPlayerType(runner, 9);
  m.atBat.offenceWord = kOrderPinchRunner;
  m.atBat.chosenSubstitute = 14;
  Siai_ApplyPinchRunner(m);

  ExpectEntry(side, 3, 9, 10);
  ExpectEntry(side, 14, 14, 3);
  ExpectEntry(side, 5, 5, 5);
  EXPECT_EQ(PositionCode(runner), 14u);
  EXPECT_EQ(Player_PlayerType(runner), 9u);
  EXPECT_EQ(PinchPosition(runner), 3u);
  EXPECT_EQ(side.players[3].prefecture, 0);
  EXPECT_EQ(runner.prefecture, 1);
  ExpectHistory(side, 3, 1, 14, {kHistoryPinchRunner, 0, 0});
  EXPECT_EQ(side.pitcherPresent, 1);
  EXPECT_EQ(m.pinchRunnerIn, 1);
  EXPECT_EQ(m.substitutionPhase, 3);
  // The runner's figure stays on second.
  EXPECT_EQ(m.runners[2].actor, kActorFirstBatter + 3);
}

TEST_F(ManagerFixture, NinthPlayerOfABattingSlotChangesTheLineupOnly) {
  MatchSide& side = m.side[kSideFirst];
  // Fills the remaining entries of batting slot 4 with players 41, 42 and so on, so the newcomer
  // finds no free one. The change must still reach the lineup, while the history row stays as it
  // was and nothing is written past its end.
  for (int e = 1; e < kSlotHistoryEntries; ++e) side.slotHistory[4][e] = SlotHistoryEntry{40 + e, {10, 0, 0}};
  const std::vector<SlotHistoryEntry> before(std::begin(side.slotHistory[4]), std::end(side.slotHistory[4]));
  m.side[kSideFirst].battingSlot = 4;
  m.atBat.offenceWord = kOrderPinchHitter;
  m.atBat.chosenSubstitute = 13;
  Siai_ApplyPinchHitter(m);
  ExpectEntry(side, 4, 9, 10);
  ExpectEntry(side, 13, 15, 4);
  for (int e = 0; e < kSlotHistoryEntries; ++e) {
    EXPECT_EQ(side.slotHistory[4][e].player, before[e].player);
    EXPECT_EQ(side.slotHistory[4][e].marks[0], before[e].marks[0]);
  }
  for (int s = 0; s < 9; ++s) {
    if (s != 4) {
      EXPECT_EQ(side.slotHistory[s][1].player, -1);
    }
  }
}

TEST_F(ManagerFixture, NewPitcherFromTheBenchOldOneToTheField) {
  MatchSide& side = m.side[kSideSecond];
  // The index is the position and the value is the player who takes it: player 9 pitches, player 0
  // catches, and player 1, who is not listed, leaves.
  const std::int32_t target[9] = {9, 0, 2, 3, 4, 5, 6, 7, 8};
  computer.defence = [&target](MatchContext& c) {
    c.atBat.defenceWord = kDefPitcherChange;
    for (int p = 0; p < 9; ++p) c.atBat.fieldingAssignment[p] = target[p];
  };
  m.services.computer = &computer;
  m.hitsInARow = 3;
  side.pitcherPresent = 0;
  Siai_BetweenPitches(m);

  EXPECT_EQ(m.substitutionPhase, 4);  // a player moves: the full sequence
  // Marks are kept by batting slot: 1 for a man who only moves in the field, 2 for a slot taken
  // over from the bench, 255 for no change. Slot 0 keeps player 0, now catching; slot 1 passes
  // from player 1 to player 9.
  EXPECT_EQ(m.substitutionMarks[0], 1);
  EXPECT_EQ(m.substitutionMarks[1], 2);
  for (int s = 2; s < 16; ++s) EXPECT_EQ(m.substitutionMarks[s], 255);
  ExpectEntry(side, 9, 0, 1);   // the new pitcher bats in the catcher's place
  ExpectEntry(side, 0, 1, 0);   // the old pitcher catches
  ExpectEntry(side, 1, 9, 10);  // the catcher leaves
  EXPECT_EQ(side.players[9].prefecture, 1);
  EXPECT_EQ(side.players[1].prefecture, 0);
  EXPECT_EQ(PositionCode(side.players[9]), 0u);
  EXPECT_EQ(PositionCode(side.players[0]), 1u);
  ExpectHistory(side, 1, 1, 9, {1, 0, 0});
  ExpectHistory(side, 0, 0, 0, {1, 2, 0});
  EXPECT_EQ(side.pitcherPresent, 1);
  EXPECT_EQ(m.hitsInARow, 0);
}

TEST_F(ManagerFixture, NewPitcherFromTheFieldBenchPlayerReplacesHim) {
  MatchSide& side = m.side[kSideSecond];
  side.slotHistory[1][0].marks[0] = -2;  // a first mark may be negative
  m.atBat.defenceWord = kDefPitcherChange;
  const std::int32_t target[9] = {1, 11, 2, 3, 4, 5, 6, 7, 8};
  for (int p = 0; p < 9; ++p) m.atBat.fieldingAssignment[p] = target[p];
  Siai_ApplyPitcherChange(m);

  EXPECT_EQ(m.substitutionMarks[0], 2);
  EXPECT_EQ(m.substitutionMarks[1], 1);
  ExpectEntry(side, 11, 1, 0);  // the bench catcher bats in the old pitcher's place
  ExpectEntry(side, 1, 0, 1);   // the catcher pitches
  ExpectEntry(side, 0, 9, 10);
  ExpectHistory(side, 0, 1, 11, {2, 0, 0});
  // The first mark was set to -2 above and is expected as 2: the change makes it positive and adds
  // 1, for pitching, as the second mark.
  ExpectHistory(side, 1, 0, 1, {2, 1, 0});
  EXPECT_EQ(side.pitcherPresent, 1);
  // Nothing is switched or evaluated outside an internet match.
  EXPECT_EQ(lineupScreen.Count("switch sides"), 0);
}

TEST_F(ManagerFixture, SwappingTwoFieldersOnlyMarksThemBoth) {
  MatchSide& side = m.side[kSideSecond];
  m.atBat.defenceWord = kDefPitcherChange;
  // Players 4 and 5 trade positions and nobody enters, so both keep their batting orders.
  const std::int32_t target[9] = {0, 1, 2, 3, 5, 4, 6, 7, 8};
  for (int p = 0; p < 9; ++p) m.atBat.fieldingAssignment[p] = target[p];
  Siai_ApplyPitcherChange(m);
  EXPECT_EQ(m.substitutionMarks[4], 1);
  EXPECT_EQ(m.substitutionMarks[5], 1);
  ExpectEntry(side, 4, 5, 4);
  ExpectEntry(side, 5, 4, 5);
  for (int s : {0, 1, 2, 3, 6, 7, 8}) EXPECT_EQ(m.substitutionMarks[s], 255);
}

TEST_F(ManagerFixture, InternetOpponentsRunnerAndFieldingChange) {
  m.setup.kind = kMatchKindInternet;
  MatchSide& bat = m.side[kSideFirst];
  PutRunner(1, 2);
  PutRunner(3, 6);
  // In an internet match the base comes with the received substitution: slot 3 names the runner on
  // third, player 6, although the lowest occupied base would give player 2. No offence order is
  // set; the pinchRunner flag asks for the change and is cleared once it is applied.
  m.receivedSub.runnerSlot = 3;
  m.receivedSub.runnerPlayer = 15;
  m.receivedSub.pinchRunner = 1;
  Siai_ApplyPinchRunner(m);
  ExpectEntry(bat, 6, 9, 10);
  ExpectEntry(bat, 15, 14, 6);
  EXPECT_EQ(m.atBat.chosenSubstitute, 15);
  EXPECT_EQ(m.receivedSub.pinchRunner, 0);

  // The opponent's pitcher change: his window wrote the new pitcher's
  // position into the record on his copy (the fielder figures read it), so
  // this copy does too; the side tables follow in phase 7.
  MatchSide& fld = m.side[kSideSecond];
  const std::int32_t target[9] = {10, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int p = 0; p < 9; ++p) m.atBat.fieldingAssignment[p] = target[p];
  m.receivedSub.fieldingEntering = 1;
  m.substitutionPhase = 7;
  Player_SetPosition(fld.players[10], 3);
  Siai_ApplyPitcherChange(m);
  ExpectEntry(fld, 10, 0, 0);
  EXPECT_EQ(PositionCode(fld.players[10]), 0u);
  EXPECT_EQ(m.receivedSub.fieldingEntering, 0);
  EXPECT_EQ(lineupScreen.Count("switch sides"), 2);
}

// Frames each phase lasts when the announcements run alone.
std::vector<std::pair<int, int>> PhaseRuns(ManagerHarness& h, void (*show)(MatchContext&)) {
  std::vector<std::pair<int, int>> runs;
  // The phase is read before the stage is shown, so the frame that moves it on still counts for
  // the old phase. The bound of 400 frames ends the loop if a phase gets stuck; the longest
  // sequence expected takes 4 * 29 = 116.
  for (int frame = 0; frame < 400 && h.m.substitutionPhase != 0; ++frame) {
    const int phase = h.m.substitutionPhase;
    if (runs.empty() || runs.back().first != phase) runs.emplace_back(phase, 0);
    ++runs.back().second;
    show(h.m);
    // Phase 2 is where the order is applied. Doing it within the same frame moves the phase to 3
    // at once, so phase 2 gets no run of its own.
    if (h.m.substitutionPhase == 2) Siai_ApplyPinchHitter(h.m);
  }
  return runs;
}

TEST(SubstitutionStages, FieldingChangesLastTwentyNineFramesAStage) {
  // Moves pass through phases 4 and 6, an entering player through 7 and 8. A change with both
  // passes through all four, yet logs the side switch once, not once for each half.
  const struct {
    const char* name;
    int start;
    int moving, entering;  // marks of batting slots 3 and 5
    std::vector<std::pair<int, int>> runs;
    std::vector<std::string> screen;
  } cases[] = {
      {"moves and an entering player", 4, 1, 2, {{4, 29}, {6, 29}, {7, 29}, {8, 29}},
       {"place fielders", "refresh 7", "switch sides", "refresh 7"}},
      {"moves only", 4, 1, 255, {{4, 29}, {6, 29}}, {"place fielders", "refresh 7", "switch sides"}},
      {"an entering player only", 7, 255, 2, {{7, 29}, {8, 29}}, {"switch sides", "refresh 7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = std::make_unique<ManagerHarness>();
    h->m.substitutionMarks[3] = static_cast<std::uint8_t>(c.moving);
    h->m.substitutionMarks[5] = static_cast<std::uint8_t>(c.entering);
    h->m.substitutionPhase = static_cast<std::uint8_t>(c.start);
    h->m.flow.newPitch = 1;
    EXPECT_EQ(PhaseRuns(*h, Siai_ShowPitcherChange), c.runs);
    EXPECT_EQ(h->lineupScreen.log, c.screen);
    EXPECT_EQ(h->m.flow.newPitch, 0);  // the between-pitches step runs again
    EXPECT_EQ(h->m.substitutionFrames, 0);
    EXPECT_EQ(h->drawing.Count("lineup board"), 29 * static_cast<int>(c.runs.size()));
  }
}

TEST_F(ManagerFixture, PinchHitterStagesAroundItsApplication) {
  m.atBat.offenceWord = kOrderPinchHitter;
  m.atBat.chosenSubstitute = 13;
  m.substitutionPhase = 1;
  m.flow.newPitch = 1;
  const std::vector<std::pair<int, int>> expected = {{1, 29}, {3, 29}};
  EXPECT_EQ(PhaseRuns(*this, Siai_ShowOffenceSubstitution), expected);
  EXPECT_EQ(m.flow.newPitch, 0);
  EXPECT_EQ(m.atBat.batter, 13);  // evaluated again: the pinch hitter bats
}

}  // namespace
}  // namespace matchtest
