// The position change's rules without windows: the lists by position, the
// selection by plain, Ctrl and Shift presses, the move of a selection and
// what OK writes into the players.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "screens/commands/convert_rules.h"

namespace {

// Runs the position-change rules as plain calls on local arrays, with no window or global game
// state. Convert_BuildLists turns the players' positions into lists of player indices, PressAll
// produces a selection, Convert_MoveSelection shifts the selected entries between two lists, and
// Convert_Commit compares the lists with the records and writes the differences. The lists must
// therefore be built before a move, and the records stay as they were until the commit. A
// selection names rows of one list, not players, so it has to be made anew after each move.
std::vector<int> Rows(const ConvertSelection& s) {
  std::vector<int> rows;
  for (int k = 0; k < s.count; ++k) rows.push_back(s.rows[k]);
  return rows;
}

// Counts down with both ends included, the order in which a Shift run is stored: Range(7, 2) is 7,
// 6, 5, 4, 3, 2.
std::vector<int> Range(int high, int low) {
  std::vector<int> rows;
  for (int r = high; r >= low; --r) rows.push_back(r);
  return rows;
}

enum Key { PLAIN, CTRL, SHIFT };

// Presses rows of one box in turn, each with the row pressed before as
// the screen passes it.
ConvertSelection PressAll(std::initializer_list<std::pair<Key, int>> presses) {
  ConvertSelection s;
  Convert_ClearSelection(s);
  // -1 stands for no earlier press; a Shift press then runs from row 0, so Shift on 3 selects 3 to
  // 0.
  int previous = -1;
  for (const auto& [key, row] : presses) {
    Convert_Press(s, row, previous, key == CTRL, key == SHIFT);
    previous = row;
  }
  return s;
}

// Successive Shift presses keep one fixed end: after 2, Shift 5, Shift 7, a Shift on 0 gives 2 to
// 0 and drops 3 to 7. A Ctrl click in between moves that end to the row it pressed. The longest
// run is cut at 42 rows, so 49 down to 0 stops at 8.
TEST(ConvertRules, SelectionByPlainCtrlAndShift) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<Key, int>> presses;
    std::vector<int> selected;
  } cases[] = {
      {"plain", {{PLAIN, 3}}, {3}},
      {"2, Shift 5, Shift 7", {{PLAIN, 2}, {SHIFT, 5}, {SHIFT, 7}}, Range(7, 2)},
      {"then Shift 0", {{PLAIN, 2}, {SHIFT, 5}, {SHIFT, 7}, {SHIFT, 0}}, Range(2, 0)},
      {"5, Shift 0, Shift 5", {{PLAIN, 5}, {SHIFT, 0}, {SHIFT, 5}}, {5}},
      {"Shift with no press before", {{SHIFT, 3}}, Range(3, 0)},
      {"Ctrl adds and removes", {{PLAIN, 1}, {CTRL, 4}, {CTRL, 6}, {CTRL, 1}}, {6, 4}},
      {"Ctrl on the only selected row keeps it", {{PLAIN, 4}, {CTRL, 2}, {CTRL, 4}, {CTRL, 2}}, {2}},
      {"Ctrl outside the rows changes nothing", {{PLAIN, 4}, {CTRL, -1}}, {4}},
      {"plain outside the rows selects nothing", {{PLAIN, 4}, {PLAIN, -1}}, {}},
      // Ctrl clicks broke the run: exactly the run from the anchor (the row
      // pressed before) to the clicked row, nothing twice.
      {"Shift after a broken run", {{PLAIN, 2}, {SHIFT, 4}, {CTRL, 9}, {CTRL, 3}, {SHIFT, 6}}, Range(6, 3)},
      {"Shift after Ctrl clicks apart", {{PLAIN, 8}, {CTRL, 1}, {SHIFT, 3}}, Range(3, 1)},
      {"a run holds 42 rows, those nearest its fixed end", {{PLAIN, 49}, {SHIFT, 0}}, Range(49, 8)},
  };
  // Order counts in this comparison, because a move appends players in the order the selection
  // stores them.
  for (const Case& c : cases) EXPECT_EQ(Rows(PressAll(c.presses)), c.selected) << c.name;
}

TEST(ConvertRules, ListsByPositionInPlayerOrderWithoutTheKeptOut) {
  std::array<PlayerRecord, TEAM_PLAYERS> team{};
  const int positions[8] = {1, 0, 1, 6, 1, 0, 8, 1};
  for (int i = 0; i < 8; ++i)
    Player_SetPosition(team[static_cast<std::size_t>(i)], static_cast<unsigned>(positions[i]));
  // Player 4 is a catcher like 0, 2 and 7, so only the block can explain his absence from their
  // list.
  team[4].lineup_block = 1;
  ConvertLists lists;
  Convert_BuildLists(team.data(), 8, lists);
  EXPECT_EQ(lists.count[POS_CATCHER], 3);
  EXPECT_EQ(lists.list[POS_CATCHER][0], 0);
  EXPECT_EQ(lists.list[POS_CATCHER][1], 2);
  EXPECT_EQ(lists.list[POS_CATCHER][2], 7);
  EXPECT_EQ(lists.list[POS_CATCHER][3], CONVERT_NONE);
  EXPECT_EQ(lists.count[POS_PITCHER], 2);
  EXPECT_EQ(Convert_ListOf(lists, 4), -1);
  EXPECT_EQ(Convert_ListOf(lists, 6), POS_RIGHT_FIELD);
  EXPECT_EQ(Convert_SlotOfPosition(POS_PITCHER), 4);
  EXPECT_EQ(Convert_SlotOfPosition(POS_LEFT_FIELD), 0);
  EXPECT_EQ(Convert_SlotOfPosition(POS_FIRST_BASE), 8);
}

TEST(ConvertRules, ARunDraggedArrivesReversedAndTheSourceClosesUp) {
  ConvertLists lists;
  std::array<PlayerRecord, TEAM_PLAYERS> team{};
  for (int i = 0; i < 7; ++i) Player_SetPosition(team[static_cast<std::size_t>(i)], i < 6 ? 3 : 5);
  Convert_BuildLists(team.data(), 7, lists);  // second base 0..5, shortstop 6
  ConvertSelection s = PressAll({{PLAIN, 2}, {SHIFT, 4}});
  EXPECT_EQ(Convert_MoveSelection(lists, POS_SECOND_BASE, POS_SHORTSTOP, s), 3);
  const int shortstop[4] = {6, 4, 3, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(lists.list[POS_SHORTSTOP][k], shortstop[k]) << k;
  EXPECT_EQ(lists.count[POS_SHORTSTOP], 4);
  const int second[3] = {0, 1, 5};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(lists.list[POS_SECOND_BASE][k], second[k]) << k;
  // Closing up must also reset the entries behind the new count, not just lower the count.
  EXPECT_EQ(lists.list[POS_SECOND_BASE][3], CONVERT_NONE);
  EXPECT_EQ(lists.count[POS_SECOND_BASE], 3);
  // The rows now mean other players (row 2 was player 2 and is now player 5), so the old selection
  // may not survive the move.
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.anchor, -1);
  // Onto its own box: nobody moves.
  s = PressAll({{PLAIN, 0}});
  EXPECT_EQ(Convert_MoveSelection(lists, POS_SECOND_BASE, POS_SECOND_BASE, s), 0);
  EXPECT_EQ(lists.count[POS_SECOND_BASE], 3);
}

TEST(ConvertRules, FirstVisibleRowKeepsTheBoxFull) {
  struct Case {
    int n, first, want;
  } cases[] = {{5, 1, 0}, {6, 0, 0}, {6, 1, 1}, {6, 3, 1}, {12, 9, 7}, {12, 4, 4}, {0, 2, 0}};
  // The limit is the player count less the five visible rows, and at least 0: 12 players allow 7,
  // so 9 becomes 7 and 4 stays.
  for (const Case& c : cases) EXPECT_EQ(Convert_ClampFirstVisible(c.n, c.first), c.want) << c.n << " " << c.first;
}

// All ratings start at 0. Type 7 and rank 5 are set so that a commit can be seen to keep the one
// and lower the other.
PlayerRecord Fielder(int position) {
  PlayerRecord p{};
  Player_SetPosition(p, static_cast<unsigned>(position));
  Player_SetPlayerType(p, 7);
  p.fielding_rank = 5;
  return p;
}

TEST(ConvertRules, CommitLowersTheOldValueBeforeAveragingTheNewOne) {
  struct Case {
    const char* name;
    int old_value, sense, director, want_old, want_new, want_rank;
    int others;  // the value of the seven other positions
  } cases[] = {
      // 5 -> 3 first, then (3 + 8) / 9 = 1, + (3 - 1), + 1 for the director's position.
      {"pitcher 5, sense 1, director a catcher", 5, 1, 1, 3, 4, 4, 0},
      {"pitcher 10: (8 + 8) / 9, not (10 + 8) / 9", 10, 0, 5, 8, 1, 4, 0},
      {"all zeros count as 1", 0, 0, 5, 0, 1, 4, 0},
      {"sense 3 adds nothing", 20, 3, 5, 18, (18 + 7 * 9 + 1) / 9, 4, 9},
      {"a damaged sense byte clamps at 0", 5, 200, 5, 3, 0, 4, 0},
      {"the old value stops at 1", 2, 0, 5, 1, 1, 4, 0},
  };
  for (const Case& c : cases) {
    std::array<PlayerRecord, TEAM_PLAYERS> team{};
    team[0] = Fielder(POS_PITCHER);
    // Starts at 2 to leave out the pitcher's old position 0 and the target, catcher 1, which must
    // stay 0 to count as not played before.
    for (int p = 2; p < 9; ++p) team[0].fielding[static_cast<std::size_t>(p)] = static_cast<U8>(c.others);
    team[0].fielding[POS_PITCHER] = static_cast<U8>(c.old_value);
    team[0].traits[4] = static_cast<U8>(c.sense);
    ConvertLists lists;
    Convert_BuildLists(team.data(), 1, lists);
    ConvertSelection s = PressAll({{PLAIN, 0}});
    Convert_MoveSelection(lists, POS_PITCHER, POS_CATCHER, s);
    Convert_Commit(team.data(), 1, lists, c.director);
    // The old value drops by 2 but not below 1, and a 0 is not raised: 10 gives 8, 2 gives 1, 0
    // stays 0.
    EXPECT_EQ(team[0].fielding[POS_PITCHER], c.want_old) << c.name;
    // In the sense 3 case 18 + 63 + 1 = 82, and 82 / 9 gives 9. Sense 200 would add 3 - 200, far
    // below zero, hence the clamp. Sense 0 adds nothing.
    EXPECT_EQ(team[0].fielding[POS_CATCHER], c.want_new) << c.name;
    EXPECT_EQ(team[0].fielding_rank, c.want_rank) << c.name;
    EXPECT_EQ(Player_Position(team[0]), static_cast<unsigned>(POS_CATCHER)) << c.name;
    EXPECT_EQ(Player_PlayerType(team[0]), 7u) << c.name;
  }
}

TEST(ConvertRules, CommitPerPlayerAndOnlyForRealMoves) {
  std::array<PlayerRecord, TEAM_PLAYERS> team{};
  team[0] = Fielder(POS_THIRD_BASE);
  team[0].fielding[POS_THIRD_BASE] = 9;
  team[0].fielding[POS_CENTRE_FIELD] = 6;  // played there before: only the old value drops
  team[1] = Fielder(POS_THIRD_BASE);
  team[1].fielding[POS_THIRD_BASE] = 18;
  team[1].fielding_rank = 1;  // stays at 1
  team[2] = Fielder(POS_THIRD_BASE);
  team[2].fielding[POS_THIRD_BASE] = 12;
  team[3] = Fielder(POS_THIRD_BASE);  // kept out: in no box
  team[3].lineup_block = 1;
  team[3].fielding[POS_THIRD_BASE] = 12;
  const std::array<PlayerRecord, TEAM_PLAYERS> before = team;
  ConvertLists lists;
  Convert_BuildLists(team.data(), 4, lists);
  // All three to centre field; then player 2 (now the last row) back.
  ConvertSelection s = PressAll({{PLAIN, 0}, {SHIFT, 2}});
  Convert_MoveSelection(lists, POS_THIRD_BASE, POS_CENTRE_FIELD, s);
  // The run arrived as 2, 1, 0, so row 0 of centre field is player 2.
  s = PressAll({{PLAIN, 0}});
  Convert_MoveSelection(lists, POS_CENTRE_FIELD, POS_THIRD_BASE, s);
  // Positions run from 0 to 8, so a director at 9 matches none and nobody gets the extra point.
  Convert_Commit(team.data(), 4, lists, 9);

  EXPECT_EQ(team[0].fielding[POS_THIRD_BASE], 7);
  EXPECT_EQ(team[0].fielding[POS_CENTRE_FIELD], 6);
  // The rank falls only when the new position had no rating; his 6 there spares him.
  EXPECT_EQ(team[0].fielding_rank, 5);
  EXPECT_EQ(team[1].fielding[POS_THIRD_BASE], 16);
  // 16 + 8 = 24 gives 2. The sum must start afresh for each player, or player 0's ratings would
  // leak into it.
  EXPECT_EQ(team[1].fielding[POS_CENTRE_FIELD], (16 + 8) / 9);  // his own average
  EXPECT_EQ(team[1].fielding_rank, 1);
  EXPECT_EQ(Player_Position(team[1]), static_cast<unsigned>(POS_CENTRE_FIELD));
  EXPECT_EQ(std::memcmp(&team[2], &before[2], sizeof(PlayerRecord)), 0);  // moved back: untouched
  EXPECT_EQ(std::memcmp(&team[3], &before[3], sizeof(PlayerRecord)), 0);
}

}  // namespace
