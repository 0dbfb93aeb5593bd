// The player screens' plain rules: the list's modes and columns, the
// detail screen's browse list, captions and figures, the display menu's
// boxes and the mini pop-up's choice of player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/list_columns.h"
#include "platform/cp932.h"
#include "screens/info/player_rules.h"

namespace {

// Twelve club players: grades 0, 1, 2 in turn, positions 0..8 and 0..2,
// numbers 1..9 on the first nine; players 3 (grade 0) and 7 (grade 1) are
// kept out of the lineup.
std::vector<PlayerRecord> Club() {
  std::vector<PlayerRecord> team(12);
  for (int i = 0; i < 12; ++i) {
    PlayerRecord& p = team[static_cast<std::size_t>(i)];
    p.index = static_cast<U8>(i);
    // The school year is held in bits 2 and 3 as 0, 1 or 2. Player 5 gets 5 % 3 = 2, the word 8,
    // and so counts as a third year in the cases below.
    p.body_word = static_cast<U16>((i % 3) << 2);
    // The position is the high nibble: player 10 gets 10 % 9 = 1, stored as 0x10. Positions 0 to 2
    // therefore come up twice and the others once.
    p.position_type = static_cast<U8>((i % 9) << 4);
    // The number begins at bit 11, so player 8 has 9 << 11 = 18432, which still fits the 16 bits.
    // Players 9 to 11 keep 0, which mode 4 takes as having no number.
    p.uniform_word = static_cast<U16>(i < 9 ? (i + 1) << 11 : 0);
  }
  team[3].lineup_block = 1;
  team[7].lineup_block = 1;
  return team;
}

// Puts the rule to one player after another, so the result stands in club order and no grid or
// sorting is involved.
std::vector<int> Listed(int mode) {
  std::vector<int> out;
  const std::vector<PlayerRecord> team = Club();
  for (int i = 0; i < 12; ++i) {
    if (DataWnd_ModeLists(mode, team[static_cast<std::size_t>(i)])) out.push_back(i);
  }
  return out;
}

// The year modes ignore the lineup block, while the other modes that list anybody leave out 3 and
// 7. Mode 7 takes positions 2 to 5 and lacks only the blocked player 3; mode 8 takes 6 to 8 and
// lacks only 7. Mode 11 lies past the last tab and lists nobody.
TEST(PlayerListRules, EachModeListsItsPlayers) {
  const struct {
    int mode;
    std::vector<int> players;
  } cases[] = {
      {0, {0, 1, 2, 4, 5, 6, 8, 9, 10, 11}},
      {1, {2, 5, 8, 11}},          // third year
      {2, {1, 4, 7, 10}},          // second year, the unavailable 7 too
      {3, {0, 3, 6, 9}},           // first year, the unavailable 3 too
      {4, {0, 1, 2, 4, 5, 6, 8}},  // every available player with a number
      {5, {0, 9}},
      {6, {1, 10}},
      {7, {2, 4, 5, 11}},
      {8, {6, 8}},
      {9, {0, 1, 2, 4, 5, 6, 8, 9, 10, 11}},
      {10, {0, 1, 2, 4, 5, 6, 8, 9, 10, 11}},
      {11, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Listed(c.mode), c.players) << "mode " << c.mode;
}

// An item's number is not its column: item 1 is column 71 and item 5 is column 65. Items run from
// 0 to 67; the neighbours 68 and -1, and the filler byte 255, must give -1 so that they can be
// dropped.
TEST(PlayerListRules, ItemsMapToGridColumns) {
  const int cases[][2] = {{0, 0},   {1, 71},  {2, 2},   {4, 4},   {5, 65},  {6, 5},   {10, 9},  {11, 64}, {12, 10},
                          {37, 35}, {38, 37}, {64, 63}, {65, 90}, {66, 91}, {67, 92}, {68, -1}, {-1, -1}, {255, -1}};
  for (const auto& c : cases) EXPECT_EQ(DataWnd_ItemColumn(c[0]), c[1]) << "item " << c[0];
}

TEST(PlayerListRules, RowColumnsDropNoneUnknownBytesAndRepeats) {
  std::uint8_t row[LIST_ROW_BYTES];
  std::memset(row, 0xFF, sizeof row);
  int cols[LIST_ROW_BYTES];
  EXPECT_EQ(DataWnd_RowColumns(row, cols), 0);
  // The 0xFF in second place does not end the row, since later items still count. What is left is
  // 0, 67, 1 and 5 in the order of their first appearance, turned into the columns 0, 92, 71 and
  // 65.
  const std::uint8_t items[] = {0, 0xFF, 67, 1, 68, 1, 200, 0, 5, 254};
  std::memcpy(row, items, sizeof items);
  ASSERT_EQ(DataWnd_RowColumns(row, cols), 4);
  EXPECT_EQ(std::vector<int>(cols, cols + 4), (std::vector<int>{0, 92, 71, 65}));
}

// The tabs must touch and end exactly at the width. For 250 the share is 250 / 11 = 22 with 8
// over, so tab 0 is 30 wide and the ten others fill 30 to 250. A width of 0 gives eleven empty
// tabs.
TEST(PlayerListRules, TabsShareTheWidthAndTabZeroTakesTheRemainder) {
  for (int width : {250, 256, 636, 11, 0}) {
    int end = 0;
    for (int t = 0; t < DATAWND_TABS; ++t) {
      int x = 0, w = 0;
      DataWnd_TabPlace(width, t, &x, &w);
      EXPECT_EQ(x, end) << width << " tab " << t;
      EXPECT_EQ(w, width / 11 + (t == 0 ? width % 11 : 0));
      end = x + w;
    }
    EXPECT_EQ(end, width);
  }
}

TEST(PlayerListRules, NewGameRowsAreTheDefaultsWithoutTheSeparator) {
  SystemRecord sys{};
  ListColumns_WriteDefaults(sys);
  const std::uint8_t* pitchers = ListColumns_Row(sys, 5);
  EXPECT_EQ(pitchers[23], 23);
  EXPECT_EQ(pitchers[24], 30);  // 67 left out
  EXPECT_EQ(pitchers[26], 37);
  EXPECT_EQ(pitchers[27], 0xFF);
  const std::uint8_t* batting = ListColumns_Row(sys, 10);
  EXPECT_EQ(batting[6], 50);
  EXPECT_EQ(batting[20], 64);
  EXPECT_EQ(batting[21], 0xFF);
  // The last byte of each row stays 0xFF. The display menu's OK does not write that byte either.
  for (int m = 0; m < LIST_MODES; ++m) EXPECT_EQ(ListColumns_Row(sys, m)[67], 0xFF);
}

// ---- The detail screen --------------------------------------------------------

TEST(PlayerDetailRules, TheListSkipsNoneAndEntriesPastTheArray) {
  std::uint8_t list[DETAIL_LIST];
  std::memset(list, 0xFF, sizeof list);
  list[0] = 3;
  list[2] = 7;
  list[3] = 60;
  std::uint8_t out[DETAIL_LIST];
  // The hole at place 1 is skipped and 60 lies past the 50 records, which leaves 3 and 7 packed
  // together. Positions count in the packed list, so position 1 is player 7 and not the hole.
  ASSERT_EQ(DataDetail_TakeList(list, 50, out), 2);
  EXPECT_EQ(out[DataDetail_ClampPosition(1, 2)], 7);
  EXPECT_EQ(DataDetail_TakeList(list, 5, out), 1);  // a five-record array: only 3
  EXPECT_EQ(out[0], 3);
  list[0] = 0;
  // The bytes 7 and 60 are still in the list, but only index 0 exists in an array of one record.
  EXPECT_EQ(DataDetail_TakeList(list, 1, out), 1);  // the match's one record
  std::memset(list, 0xFF, sizeof list);
  EXPECT_EQ(DataDetail_TakeList(list, 50, out), 0);
}

// A step wraps at both ends and stays at 0 when the list has one player, whereas a clamp stops at
// the nearest end: 9 of 3 becomes 2, and -4 becomes 0.
TEST(PlayerDetailRules, PositionsClampAndStepsWrap) {
  const int cases[][4] = {
      // position, count, step, result
      {0, 3, -1, 2}, {2, 3, 1, 0}, {1, 3, 1, 2}, {0, 1, 1, 0}, {0, 1, -1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DataDetail_Step(c[0], c[1], c[2]), c[3]);
  EXPECT_EQ(DataDetail_ClampPosition(9, 3), 2);
  EXPECT_EQ(DataDetail_ClampPosition(-4, 3), 0);
}

TEST(PlayerDetailRules, FiguresAndCaptions) {
  char text[32];
  const struct {
    std::uint32_t outs;
    const char* shown;
  } innings[] = {{14, "4\\2"}, {15, "5"}, {0, "0"}, {1, "0\\1"}};
  for (const auto& c : innings) {
    DataDetail_FormatInnings(text, c.outs);
    EXPECT_STREQ(text, c.shown);
  }
  const struct {
    std::uint32_t hits, at_bats;
    const char* shown;
  } averages[] = {{10, 30, ".333"}, {3, 3, "1.00"}, {0, 12, ".000"}, {0, 0, ".000"}, {2, 3, ".667"}};
  for (const auto& c : averages) {
    DataDetail_FormatAverage(text, c.hits, c.at_bats);
    EXPECT_STREQ(text, c.shown);
  }
  DataDetail_FormatEra(text, 4, 27);  // 4 runs in 9 innings
  EXPECT_STREQ(text, "4.00");
  // The runs are scaled to 27 outs: 1 * 27 / 20 = 1.35.
  DataDetail_FormatEra(text, 1, 20);
  EXPECT_STREQ(text, "1.35");
  EXPECT_EQ(cp932::ToUtf8(DataDetail_Caption(4)), "［ 選手詳細情報（ｽﾀﾒﾝ）］");
  EXPECT_EQ(cp932::ToUtf8(DataDetail_Caption(10)), "［ 選手詳細情報（打者成績）］");
  // A refresh has no caption of its own; the null lets the screen keep the one it shows.
  EXPECT_EQ(DataDetail_Caption(DETAIL_KIND_REFRESH), nullptr);
  PlayerRecord p{};
  EXPECT_EQ(DataDetail_FirstPage(p), 0);
  // The high nibble 5 is a fielding position, so the screen opens on page 1; position 0, the
  // pitcher, opens on page 0.
  p.position_type = 0x51;
  EXPECT_EQ(DataDetail_FirstPage(p), 1);
}

// ---- The display menu ------------------------------------------------------------

std::vector<int> Items(const SortBox& b) {
  // Empty slots hold -1 and are passed over, so a place in the result equals the slot number only
  // while the box has no gap before it.
  std::vector<int> out;
  for (int i = 0; i < SORT_SLOTS; ++i) {
    if (b.item[i] != -1) out.push_back(b.item[i]);
  }
  return out;
}
std::vector<int> Fixed(const SortBox& b) {
  std::vector<int> out;
  for (int i = 0; i < SORT_SLOTS; ++i) {
    if (b.item[i] != -1 && b.state[i] == SORT_FIXED) out.push_back(b.item[i]);
  }
  return out;
}
// Does not look for empty slots: a selected one would show up as -1 and fail the comparison, which
// is how the tests notice a selection on nothing.
std::vector<int> SelectedItems(const SortBox& b) {
  std::vector<int> out;
  for (int i = 0; i < SORT_SLOTS; ++i) {
    if (b.state[i] >= SORT_SELECTED) out.push_back(b.item[i]);
  }
  return out;
}

// Builds the model the way the menu opens, from a stored row. Stored rows carry no 67, so the
// separator seen after the fixed head is put in by the fill.
SortModel FromTable(int mode) {
  SystemRecord sys{};
  ListColumns_WriteDefaults(sys);
  SortModel m;
  Sortmenu_FillFromTable(m, ListColumns_Row(sys, mode));
  return m;
}

// The two boxes share out the 68 items, 0 to 67: 19 on the right leave 49 on the left, beginning
// with 6. OK stays disabled because opening the menu changes nothing.
TEST(DisplayMenuModel, ModeNineOpensWithFixedHeadAndMovableFigures) {
  const SortModel m = FromTable(9);
  EXPECT_EQ(Items(m.box[1]), (std::vector<int>{0, 1, 2, 67, 3, 4, 5, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
  EXPECT_EQ(Fixed(m.box[1]), (std::vector<int>{0, 1, 2, 67}));
  EXPECT_EQ(m.box[1].count, 19);
  EXPECT_EQ(m.box[0].count, 49);
  EXPECT_EQ(m.box[0].item[0], 6);
  EXPECT_EQ(Fixed(m.box[0]), std::vector<int>{});
  EXPECT_EQ(m.okEnabled, 0);
}

TEST(DisplayMenuModel, EverythingMovedLeftStoresTheFixedThree) {
  SortModel m = FromTable(0);
  const int last = m.box[1].count - 1;
  // Slot 4 is the first after the fixed head in slots 0 to 3. The plain click sets the anchor, and
  // the Shift-click then selects from there to the last slot.
  Sortmenu_Click(m, 1, 4, false, false);
  Sortmenu_Click(m, 1, last, false, true);
  EXPECT_EQ(Sortmenu_Move(m, 1), 37);  // the row's 40 items but the fixed head
  EXPECT_EQ(Items(m.box[1]), (std::vector<int>{0, 1, 2, 67}));
  EXPECT_EQ(m.box[0].count, 67 - 3);
  EXPECT_EQ(m.okEnabled, 1);
  std::uint8_t row[LIST_ROW_BYTES];
  // The filler shows which bytes the call writes: the three items, then 0xFF up to byte 66.
  std::memset(row, 0x55, sizeof row);
  Sortmenu_WriteRow(m, row);
  EXPECT_EQ(row[0], 0);
  EXPECT_EQ(row[1], 1);
  EXPECT_EQ(row[2], 2);
  EXPECT_EQ(row[3], 0xFF);
  EXPECT_EQ(row[66], 0xFF);
  EXPECT_EQ(row[67], 0x55);  // the last byte is not OK's
  int cols[LIST_ROW_BYTES];
  row[67] = 0xFF;
  EXPECT_EQ(DataWnd_RowColumns(row, cols), 3);
}

TEST(DisplayMenuModel, SelectionsSurviveAMoveAndComeBackAtTheEnd) {
  SortModel m = FromTable(9);
  Sortmenu_Click(m, 0, 0, false, false);  // item 6
  Sortmenu_Click(m, 0, 2, true, false);   // item 8
  ASSERT_EQ(Sortmenu_Move(m, 0), 2);
  EXPECT_EQ(SelectedItems(m.box[1]), (std::vector<int>{6, 8}));
  EXPECT_EQ(Items(m.box[1]).back(), 8);
  EXPECT_EQ(m.box[1].count, 21);
  // No anchor in the right box after the move: a Shift-click adds.
  Sortmenu_Click(m, 1, 4, false, true);
  EXPECT_EQ(SelectedItems(m.box[1]), (std::vector<int>{3, 6, 8}));
  ASSERT_EQ(Sortmenu_Move(m, 1), 3);
  EXPECT_EQ(SelectedItems(m.box[0]), (std::vector<int>{3, 6, 8}));
  EXPECT_EQ(m.box[0].count, 49 + 1);
}

// The separator in slot 3 is the upper limit for movable items. Moving 3 and 4 down one slot lifts
// item 5 into slot 4, and the anchor follows item 3 from slot 4 to 5. Two steps up then bring the
// old order back, the second of them refused.
TEST(DisplayMenuModel, UpAndDownMoveBlocksAndStopAtTheSeparator) {
  SortModel m = FromTable(9);
  Sortmenu_Click(m, 1, 4, false, false);  // item 3, first movable
  EXPECT_EQ(Sortmenu_Shift(m, -1), 0);
  EXPECT_EQ(Items(m.box[1])[3], 67);
  EXPECT_EQ(m.okEnabled, 0);
  Sortmenu_Click(m, 1, 5, false, true);  // 3 and 4
  EXPECT_EQ(Sortmenu_Shift(m, 1), 1);
  EXPECT_EQ(Items(m.box[1])[4], 5);
  EXPECT_EQ(SelectedItems(m.box[1]), (std::vector<int>{3, 4}));
  EXPECT_EQ(m.box[1].item[5], 3);
  EXPECT_EQ(m.box[1].anchor, 5);
  EXPECT_EQ(m.okEnabled, 1);
  EXPECT_EQ(Sortmenu_Shift(m, -1), 1);
  EXPECT_EQ(Sortmenu_Shift(m, -1), 0);
  EXPECT_EQ(Items(m.box[1]), Items(FromTable(9).box[1]));
}

TEST(DisplayMenuModel, ClicksFollowTheKeys) {
  SortModel m = FromTable(9);
  SortBox& left = m.box[0];
  Sortmenu_Click(m, 0, 3, false, false);
  // The left box begins 6, 7, 8, 9, so the slots 1 to 3 are the items 7, 8 and 9. The range also
  // works with the click above the anchor.
  Sortmenu_Click(m, 0, 1, false, true);  // range to the anchor
  EXPECT_EQ(SelectedItems(left), (std::vector<int>{7, 8, 9}));
  Sortmenu_Click(m, 0, 2, true, false);  // ctrl takes one off
  EXPECT_EQ(SelectedItems(left), (std::vector<int>{7, 9}));
  Sortmenu_Click(m, 0, 60, false, false);  // an empty slot clears and selects nothing
  EXPECT_EQ(SelectedItems(left), std::vector<int>{});
  Sortmenu_Click(m, 1, 1, true, false);  // a fixed slot is left alone
  EXPECT_EQ(SelectedItems(m.box[1]), std::vector<int>{});
}

TEST(DisplayMenuModel, ResetOfPitchersShowsAMovableSeparatorThatIsNeverStored) {
  SortModel m = FromTable(5);
  Sortmenu_Reset(m, 5);
  EXPECT_EQ(m.okEnabled, 1);
  int movable_separator = -1;
  for (int i = 0; i < SORT_SLOTS; ++i) {
    if (m.box[1].item[i] == 67 && m.box[1].state[i] == SORT_NORMAL) movable_separator = i;
  }
  // The defaults have 67 between the items 23 and 30, at place 24; the fixed separator in slot 3
  // pushes it to slot 25. Writing drops both separators, which puts 30 back at place 24.
  EXPECT_EQ(movable_separator, 25);
  std::uint8_t row[LIST_ROW_BYTES];
  Sortmenu_WriteRow(m, row);
  EXPECT_EQ(std::count(row, row + LIST_ROW_BYTES, 67), 0);
  EXPECT_EQ(row[24], 30);
}

// The double-click only selects and the move is a call of its own. Slot 40 lies behind the 19
// items of the right box, so nothing is selected, nothing moves and OK stays disabled.
TEST(DisplayMenuModel, DoubleClickOnAnEmptySlotMovesNothing) {
  SortModel m = FromTable(9);
  Sortmenu_DoubleClick(m, 1, 40);
  EXPECT_EQ(Sortmenu_Move(m, 1), 0);
  EXPECT_EQ(m.okEnabled, 0);
  EXPECT_EQ(Items(m.box[1]), Items(FromTable(9).box[1]));
  Sortmenu_DoubleClick(m, 0, 0);
  EXPECT_EQ(Sortmenu_Move(m, 0), 1);
  EXPECT_EQ(m.okEnabled, 1);
}

TEST(DisplayMenuModel, ASavedRowWithRepeatsAndStrayBytesFitsTheBoxes) {
  std::uint8_t row[LIST_ROW_BYTES];
  // Each third byte repeats item 2 and the others run from 101 to 167, all unknown. One 2
  // survives, the separator joins it, and the 66 other items, 0 and 1 among them, go to the left
  // box.
  for (int i = 0; i < LIST_ROW_BYTES; ++i) row[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 2 : 100 + i);
  SortModel m;
  Sortmenu_FillFromTable(m, row);
  EXPECT_EQ(Items(m.box[1]), (std::vector<int>{2, 67}));
  EXPECT_EQ(m.box[0].count, 66);
}

// ---- The mini pop-up ------------------------------------------------------------

TEST(MiniRules, TheTeamIndexAndTheBreakingMean) {
  PlayerRecord p{};
  // The index must be below the club's count: of twelve players 11 is the last, and 12 already
  // gives -1.
  const int cases[][3] = {{5, 12, 5}, {11, 12, 11}, {12, 12, -1}, {60, 12, -1}, {255, 12, -1}};
  for (const auto& c : cases) {
    p.index = static_cast<U8>(c[0]);
    EXPECT_EQ(Mini_TeamIndex(p, c[1]), c[2]);
  }
  EXPECT_EQ(Mini_BreakingMean(p), -1);
  p.breaking[1] = 3;
  p.breaking[4] = 6;
  p.breaking[5] = 2;
  // Only the pitches he has are averaged: (3 + 6 + 2) / 3 = 11 / 3, cut to 3. Dividing by all six
  // would give 1. With no pitch at all the result was -1, so that it cannot be taken for a mean.
  EXPECT_EQ(Mini_BreakingMean(p), 3);
}

}  // namespace
