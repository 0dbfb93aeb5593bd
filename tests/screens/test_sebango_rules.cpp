// The uniform numbers' rules without windows: the mood table of a changed
// number, OK's enabling and commit, Cancel's restore of the number bits
// alone, the moves of a drag, Auto's preconditions and the head manager's
// automatic choice with its ties.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "data/lineup.h"
#include "screens/commands/sebango_rules.h"

namespace {

struct Team {
  std::array<PlayerRecord, TEAM_PLAYERS> players{};
  SchoolRecord school{};
  DirectorRecord director{};
  int count = 0;

  explicit Team(int n) : count(n) {
    school.first_years = static_cast<U8>(n);
    for (int i = 0; i < n; ++i) {
      PlayerRecord& p = players[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      Player_SetPosition(p, static_cast<unsigned>(i % 9));
      p.motivation = 100;
      p.mental_112 = 100;
    }
  }
  PlayerRecord& P(int i) { return players[static_cast<std::size_t>(i)]; }
};

TEST(SebangoRules, MoodOfAChangedNumber) {
  struct Case {
    int now, opening, motivation, mental;
  } cases[] = {
      {0, 3, -10, -10}, {0, 9, -10, -10}, {0, 10, -10, -5}, {0, 16, -10, -5},  // loses his number
      {3, 0, 10, 10},   {1, 12, 5, 5},    {9, 4, 0, 0},                        // to the field
      {12, 0, 10, 5},   {10, 3, -5, -5},  {16, 11, 0, 0},                      // to the bench
      {5, 5, 0, 0},     {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const SebangoMood m = Sebango_MoodChange(c.now, c.opening);
    EXPECT_EQ(m.motivation, c.motivation) << c.now << " <- " << c.opening;
    EXPECT_EQ(m.mental, c.mental) << c.now << " <- " << c.opening;
  }
}

TEST(SebangoRules, CommitWritesRegisteredMembersMoodWithinLimitsAndTheHeadManager) {
  Team t(20);
  std::uint8_t opening[TEAM_PLAYERS] = {};
  for (int i = 0; i < 16; ++i) Player_SetUniformNumber(t.P(i), static_cast<unsigned>(i + 1));
  Sebango_SaveOpening(t.players.data(), t.count, opening);
  // Player 17 takes number 3 from player 2 (who goes numberless); player 12
  // (number 13) swaps with player 0 (number 1).
  SebangoSlots slots = Sebango_SlotsFromNumbers(t.players.data(), t.count);
  Sebango_PlaceFromList(t.players.data(), slots, 17, 2);
  Sebango_MoveSlot(t.players.data(), slots, 12, 0);
  ASSERT_TRUE(Sebango_OkEnabled(slots));
  t.P(17).motivation = 250;  // +10 stops at 255
  t.P(2).mental_112 = 4;     // -10 stops at 0
  std::array<ManagerRecord, SCHOOL_MANAGERS> managers{};
  Rec_SetU8(managers[0], 57, 1);
  Sebango_Commit(t.players.data(), t.count, t.school, managers.data(), 3, opening, 2);

  for (int n = 1; n <= 16; ++n) {
    const int holder = t.school.registered[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(static_cast<int>(Player_UniformNumber(t.P(holder))), n);
  }
  EXPECT_EQ(t.school.registered[2], 17);
  EXPECT_EQ(t.school.registered[0], 12);
  EXPECT_EQ(t.school.registered[12], 0);
  EXPECT_EQ(t.P(17).motivation, 255);
  EXPECT_EQ(t.P(17).mental_112, 110);
  EXPECT_EQ(t.P(2).motivation, 90);
  EXPECT_EQ(t.P(2).mental_112, 0);
  EXPECT_EQ(t.P(12).motivation, 105);  // 13 -> 1
  EXPECT_EQ(t.P(0).motivation, 95);    // 1 -> 13
  EXPECT_EQ(t.P(5).motivation, 100);   // unchanged
  EXPECT_EQ(Rec_U8(managers[0], 57), 0);
  EXPECT_EQ(Rec_U8(managers[2], 57), 1);
}

TEST(SebangoRules, OkNeedsAllSixteenSlots) {
  Team t(18);
  for (int i = 0; i < 15; ++i) Player_SetUniformNumber(t.P(i), static_cast<unsigned>(i + 1));
  SebangoSlots slots = Sebango_SlotsFromNumbers(t.players.data(), t.count);
  EXPECT_FALSE(Sebango_OkEnabled(slots));
  Sebango_PlaceFromList(t.players.data(), slots, 16, 15);
  EXPECT_TRUE(Sebango_OkEnabled(slots));
  // A holder placed again leaves his old slot empty; the former holder of
  // the new one loses his number.
  Sebango_PlaceFromList(t.players.data(), slots, 16, 14);  // takes 15 from player 14
  EXPECT_EQ(Player_UniformNumber(t.P(14)), 0u);
  EXPECT_EQ(Player_UniformNumber(t.P(16)), 15u);
  EXPECT_EQ(slots.player[15], -1);
  EXPECT_FALSE(Sebango_OkEnabled(slots));
}

TEST(SebangoRules, DragMovesExchangeAndReturnToTheList) {
  Team t(12);
  for (int i = 0; i < 4; ++i) Player_SetUniformNumber(t.P(i), static_cast<unsigned>(i + 1));
  SebangoSlots slots = Sebango_SlotsFromNumbers(t.players.data(), t.count);
  // Onto an empty slot: moves and changes his number.
  Sebango_MoveSlot(t.players.data(), slots, 0, 9);
  EXPECT_EQ(Player_UniformNumber(t.P(0)), 10u);
  EXPECT_EQ(slots.player[0], -1);
  EXPECT_EQ(slots.player[9], 0);
  // Onto a filled slot: the two exchange.
  Sebango_MoveSlot(t.players.data(), slots, 9, 1);
  EXPECT_EQ(Player_UniformNumber(t.P(0)), 2u);
  EXPECT_EQ(Player_UniformNumber(t.P(1)), 10u);
  EXPECT_EQ(slots.player[1], 0);
  EXPECT_EQ(slots.player[9], 1);
  // From the list onto a filled slot: the holder goes back numberless.
  EXPECT_TRUE(Sebango_Listed(t.P(7)));
  Sebango_PlaceFromList(t.players.data(), slots, 7, 2);
  EXPECT_EQ(Player_UniformNumber(t.P(7)), 3u);
  EXPECT_EQ(Player_UniformNumber(t.P(2)), 0u);
  EXPECT_TRUE(Sebango_Listed(t.P(2)));
  // An empty slot dragged does nothing.
  Sebango_MoveSlot(t.players.data(), slots, 0, 3);
  EXPECT_EQ(slots.player[3], 3);
}

TEST(SebangoRules, RestoreBringsBackNumbersAndNoOtherBit) {
  Team t(6);
  std::uint8_t opening[TEAM_PLAYERS] = {};
  Player_SetUniformNumber(t.P(0), 1);
  Player_SetUniformNumber(t.P(1), 12);
  Player_SetCaptain(t.P(1), 1);
  Player_SetGivenNameId(t.P(1), 777);
  Sebango_SaveOpening(t.players.data(), t.count, opening);
  SebangoSlots slots = Sebango_SlotsFromNumbers(t.players.data(), t.count);
  Sebango_MoveSlot(t.players.data(), slots, 11, 0);
  Sebango_PlaceFromList(t.players.data(), slots, 4, 0);
  Sebango_PlaceFromList(t.players.data(), slots, 5, 15);
  Player_SetCaptain(t.P(0), 1);  // another screen named a captain meanwhile
  Sebango_RestoreOpening(t.players.data(), t.count, opening);
  const unsigned numbers[6] = {1, 12, 0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Player_UniformNumber(t.P(i)), numbers[i]) << i;
  EXPECT_EQ(Player_Captain(t.P(1)), 1u);
  EXPECT_EQ(Player_Captain(t.P(0)), 1u);
  EXPECT_EQ(Player_GivenNameId(t.P(1)), 777u);
}

TEST(SebangoRules, ListedPlayersAndAutoNeedsEveryPosition) {
  Team t(12);
  EXPECT_TRUE(Sebango_AutoAllowed(t.players.data(), t.count));
  Player_SetPosition(t.P(4), 0);  // position 4 held by 4 only
  EXPECT_FALSE(Sebango_AutoAllowed(t.players.data(), t.count));

  PlayerRecord p{};
  EXPECT_TRUE(Sebango_Listed(p));
  Player_SetUniformNumber(p, 5);
  EXPECT_FALSE(Sebango_Listed(p));
  Player_SetUniformNumber(p, 0);
  p.lineup_block = 1;
  EXPECT_FALSE(Sebango_Listed(p));
  p.lineup_block = 0;
  Player_SetAbsent(p, 1);
  EXPECT_FALSE(Sebango_Listed(p));
}

TEST(SebangoRules, AutoPlayersNumbersTheChosenAndLeavesTheRegisteredMembers) {
  Team t(22);
  for (int i = 0; i < t.count; ++i) {
    t.P(i).fielding[static_cast<std::size_t>(i % 9)] = static_cast<U8>(5 + i % 4);
  }
  for (std::size_t k = 0; k < 16; ++k) t.school.registered[k] = static_cast<U8>(k);
  const SchoolRecord before = t.school;
  const SebangoSlots slots = Sebango_AutoPlayers(t.players.data(), t.count, t.school, t.director);
  EXPECT_TRUE(Sebango_OkEnabled(slots));
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(static_cast<int>(Player_UniformNumber(t.P(slots.player[k]))), k + 1);
  }
  EXPECT_EQ(std::memcmp(&before, &t.school, sizeof before), 0);
  // The same choice the lineup makes on the school itself.
  std::array<PlayerRecord, TEAM_PLAYERS> again = t.players;
  SchoolRecord school = before;
  Lineup_AutoSelectMembers(again.data(), school, t.director);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(school.registered[static_cast<std::size_t>(k)], slots.player[k]) << k;
}

TEST(SebangoRules, AutoManagerTiesAndTheFallbackToManagerZero) {
  std::array<ManagerRecord, SCHOOL_MANAGERS> m{};
  auto set = [&](int i, int rank, int ability) {
    Rec_SetU8(m[static_cast<std::size_t>(i)], 46, static_cast<U8>(rank));
    for (std::size_t k = 0; k < 8; ++k) m[static_cast<std::size_t>(i)].abilities[k] = static_cast<U8>(ability);
    Rec_SetU8(m[static_cast<std::size_t>(i)], 46, static_cast<U8>(rank));
  };
  // +46 is one of the eight abilities (+42..+49): the sum counts it too.
  set(0, 3, 3);
  set(1, 9, 4);
  set(2, 9, 5);
  EXPECT_EQ(Sebango_AutoManager(m.data(), 3), 2);  // equal +46, higher sum
  set(2, 9, 4);
  EXPECT_EQ(Sebango_AutoManager(m.data(), 3), 1);  // equal in both: the first stays
  Rec_SetU8(m[1], 55, 2);                          // on an errand
  EXPECT_EQ(Sebango_AutoManager(m.data(), 3), 2);
  m[2].hidden = 1;
  EXPECT_EQ(Sebango_AutoManager(m.data(), 3), 0);  // nobody better: manager 0
  Rec_SetU8(m[0], 55, 1);
  EXPECT_EQ(Sebango_AutoManager(m.data(), 3), 0);  // even when he is away
  EXPECT_EQ(Sebango_AutoManager(m.data(), 0), -1);

  EXPECT_EQ(Sebango_CurrentHeadManager(m.data(), 3), -1);
  Rec_SetU8(m[1], 57, 1);
  Rec_SetU8(m[2], 57, 1);
  EXPECT_EQ(Sebango_CurrentHeadManager(m.data(), 3), 1);
}

}  // namespace
