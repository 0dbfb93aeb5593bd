// The practice menu's rules without windows: item and code, the item looks
// per menu and unlock, the switches and their remembered items, the lists
// and counts, the club mark, AUTO, the drop rule, the dwell switch, Cancel's
// backup and the preview's frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/game_state.h"
#include "screens/planning/rensyu_rules.h"
#include "season/training/practice_advice.h"

namespace {

struct Club {
  SchoolRecord school{};
  DirectorRecord director{};
  TeamBlock team{};
  int count = 12;

  Club() {
    for (int code = 1; code <= 26; ++code) Unlock(code, true);
  }
  void Unlock(int code, bool on) { Rec_SetU8(school, 1038 + static_cast<std::size_t>(code), on ? 1 : 0); }
  PlayerRecord* Team() { return team.data(); }
};

TEST(RensyuRules, ItemsAndCodesMapOneToOne) {
  const int expected[26] = {7,  11, 8,  9,  10, 12, 14, 15, 13, 16, 18, 17, 19,
                            20, 21, 22, 23, 24, 2,  5,  3,  4,  6,  1,  26, 25};
  std::vector<bool> seen(27, false);
  for (int item = 0; item < 26; ++item) {
    const int code = Rensyu_ItemToCode(item);
    EXPECT_EQ(code, expected[item]) << item;
    EXPECT_EQ(Rensyu_CodeToItem(code), item) << code;
    seen[static_cast<std::size_t>(code)] = true;
  }
  for (int code = 1; code <= 26; ++code) EXPECT_TRUE(seen[static_cast<std::size_t>(code)]) << code;
  EXPECT_EQ(Rensyu_CodeToItem(0), -1);
  EXPECT_EQ(Rensyu_ItemToCode(26), -1);
  EXPECT_EQ(Rensyu_ItemToCode(-1), -1);
  // Categories: 6 batting, 7 pitching, 3 fielding, 2 running, 6 physical, 2 other.
  const int sizes[6] = {6, 7, 3, 2, 6, 2};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Rensyu_ItemsIn(k), sizes[k]) << k;
  EXPECT_EQ(Rensyu_CategoryOf(3), 0);
  EXPECT_EQ(Rensyu_CategoryOf(23), 4);
  EXPECT_EQ(Rensyu_ItemOfButton(2, 3), -1);  // fielding has three items
}

TEST(RensyuRules, ItemStateByMenuCodeAndUnlock) {
  Club club;
  club.Unlock(1, false);
  const struct {
    int menu, code;
    bool unlocked;
    int current_code;
    int state;
  } cases[] = {
      {3, 3, true, 0, RENSYU_ITEM_UNAVAILABLE},  // the indoor menu has no tyre pulling
      {0, 3, true, 0, RENSYU_ITEM_NORMAL},
      {0, 1, false, 0, RENSYU_ITEM_UNAVAILABLE},  // strength training waits for the equipment
      {0, 1, true, 0, RENSYU_ITEM_NORMAL},
      {4, 1, true, 1, RENSYU_ITEM_CURRENT},
      {4, 20, true, 0, RENSYU_ITEM_UNAVAILABLE},  // no fielding in the rain
      {4, 7, true, 7, RENSYU_ITEM_CURRENT},
      {1, 12, true, 9, RENSYU_ITEM_NORMAL},
  };
  for (const auto& c : cases) {
    club.Unlock(c.code, c.unlocked);
    RensyuSelection sel;
    sel.menu = c.menu;
    sel.item = c.current_code ? Rensyu_CodeToItem(c.current_code) : -1;
    EXPECT_EQ(Rensyu_ItemState(sel, club.school, Rensyu_CodeToItem(c.code)), c.state)
        << "menu " << c.menu << " code " << c.code;
  }
  // Unlocked means exactly 1.
  Rec_SetU8(club.school, 1038 + 9, 2);
  EXPECT_FALSE(Rensyu_ItemAvailable(0, club.school, Rensyu_CodeToItem(9)));
}

TEST(RensyuRules, MenuAndCategorySwitchesKeepTheRememberedItems) {
  Club club;
  club.Unlock(7, false);  // the batting category's first item
  RensyuSelection sel = Rensyu_Open(club.school);
  EXPECT_EQ(sel.menu, 0);
  EXPECT_EQ(sel.category, 0);
  EXPECT_EQ(sel.item, 0);
  EXPECT_EQ(sel.remembered[0], 1);  // code 11, the first available batting item
  EXPECT_EQ(sel.remembered[1], 6);
  EXPECT_EQ(sel.remembered[4], 18);
  club.Unlock(7, true);

  // Fielding, then the rain menu: back to batting with its remembered item
  // (code 11 is not offered in the rain, so the first available one).
  EXPECT_TRUE(Rensyu_SwitchCategory(sel, club.school, 2));
  EXPECT_EQ(sel.item, 13);
  EXPECT_TRUE(Rensyu_SelectButton(sel, club.school, 2));
  EXPECT_EQ(sel.item, 15);
  EXPECT_EQ(sel.remembered[2], 15);
  EXPECT_TRUE(Rensyu_SwitchMenu(sel, club.school, 4));
  EXPECT_EQ(sel.category, 0);
  EXPECT_EQ(sel.item, 0);  // code 7
  EXPECT_FALSE(Rensyu_SwitchCategory(sel, club.school, 2));
  EXPECT_FALSE(Rensyu_SwitchMenu(sel, club.school, 4));

  // Batting remembers code 9; the rain menu keeps it off, menu A gives it.
  EXPECT_TRUE(Rensyu_SwitchMenu(sel, club.school, 0));
  EXPECT_TRUE(Rensyu_SelectButton(sel, club.school, 3));
  EXPECT_EQ(Rensyu_ItemToCode(sel.item), 9);
  EXPECT_TRUE(Rensyu_SwitchCategory(sel, club.school, 2));
  EXPECT_EQ(sel.item, 15);  // fielding's remembered item
  EXPECT_TRUE(Rensyu_SwitchCategory(sel, club.school, 0));
  EXPECT_EQ(Rensyu_ItemToCode(sel.item), 9);
  EXPECT_TRUE(Rensyu_SwitchMenu(sel, club.school, 3));  // indoor: no code 9
  EXPECT_EQ(Rensyu_ItemToCode(sel.item), 7);
  // The physical category in the indoor menu: code 2 is there, code 3 not.
  EXPECT_TRUE(Rensyu_SwitchCategory(sel, club.school, 4));
  EXPECT_FALSE(Rensyu_SelectButton(sel, club.school, 2));  // code 3
  EXPECT_FALSE(Rensyu_SelectButton(sel, club.school, 7));
}

TEST(RensyuRules, ListsAndCountsLeaveOutPlayersKeptOut) {
  Club club;
  PlayerRecord* t = club.Team();
  for (int i = 0; i < club.count; ++i) Rensyu_SetEntry(t[i], 0, i < 4 ? 9 : (i < 6 ? 7 : 0));
  t[1].lineup_block = 1;
  t[8].lineup_block = 1;
  Rensyu_SetEntry(t[20], 0, 9);  // past the club's players
  EXPECT_EQ(Rensyu_ItemList(t, club.count, 0, Rensyu_CodeToItem(9)), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(Rensyu_RestList(t, club.count, 0), (std::vector<int>{6, 7, 9, 10, 11}));
  EXPECT_EQ(Rensyu_PlayersOnItem(t, club.count, 0, Rensyu_CodeToItem(7)), 2);
  EXPECT_EQ(Rensyu_PlayersInCategory(t, club.count, 0, 0), 5);
  EXPECT_EQ(Rensyu_PlayersInCategory(t, club.count, 0, 1), 0);
  EXPECT_EQ(Rensyu_PlayersInCategory(t, club.count, 1, 0), 0);
  // Every listed player is in exactly one list of the menu.
  int listed = static_cast<int>(Rensyu_RestList(t, club.count, 0).size());
  for (int item = 0; item < 26; ++item) listed += Rensyu_PlayersOnItem(t, club.count, 0, item);
  EXPECT_EQ(listed, club.count - 2);
}

TEST(RensyuRules, ClubMarkOnlyForAnItemSomebodyDoes) {
  Club club;
  PlayerRecord* t = club.Team();
  RensyuSelection sel = Rensyu_Open(club.school);
  Rec_SetU8(club.director, 77, 0);
  // Button 3 of batting is code 9: nobody does it.
  EXPECT_FALSE(Rensyu_MarkClub(sel, club.school, club.director, t, club.count, 3));
  EXPECT_EQ(Rensyu_ClubItem(club.director, 0), -1);
  // Somebody kept out does not count.
  Rensyu_SetEntry(t[2], 0, 9);
  t[2].lineup_block = 1;
  EXPECT_FALSE(Rensyu_MarkClub(sel, club.school, club.director, t, club.count, 3));
  t[3].practice_menu[0] = 9;
  EXPECT_TRUE(Rensyu_MarkClub(sel, club.school, club.director, t, club.count, 3));
  EXPECT_EQ(Rec_U8(club.director, 77), 9);
  EXPECT_EQ(Rensyu_ClubItem(club.director, 0), 3);
  EXPECT_EQ(Rensyu_ClubItem(club.director, 1), -1);
  // An unavailable item is refused even when somebody does it.
  club.Unlock(9, false);
  Rec_SetU8(club.director, 77, 0);
  EXPECT_FALSE(Rensyu_MarkClub(sel, club.school, club.director, t, club.count, 3));
  // The code stays when the players move away later.
  club.Unlock(9, true);
  EXPECT_TRUE(Rensyu_MarkClub(sel, club.school, club.director, t, club.count, 3));
  Rensyu_SetEntry(t[3], 0, 0);
  EXPECT_EQ(Rec_U8(club.director, 77), 9);
}

TEST(RensyuRules, AutoButtonsAssignTheMenuThroughTheAdvice) {
  auto club = std::make_unique<Club>();
  GameState& g = Game_State();
  g.school = club->school;  // the advice reads the game's own club
  PlayerRecord* t = club->Team();
  for (int i = 0; i < club->count; ++i) {
    t[i].position_type = static_cast<U8>((i % 9) << 4);
    for (int m = 0; m < 5; ++m) Rensyu_SetEntry(t[i], m, 26);
  }
  t[5].lineup_block = 1;
  Rensyu_AutoAssign(t, club->count, g.system, 0, 0);
  for (int i = 0; i < club->count; ++i) {
    const int want = i == 5 ? 0 : Train_RecomputeMenuSlot(t[i], g.school, 0, 0);
    EXPECT_EQ(Rensyu_Entry(t[i], 0), want) << i;
    EXPECT_EQ(Rensyu_Entry(t[i], 1), 26) << i;  // other menus untouched
  }
  EXPECT_EQ(Rensyu_Entry(t[club->count], 0), 0);  // past the club: never touched

  // Empty menus of the players are filled by the rule too (by the first
  // rule where the menu takes no other); menus already set stay.
  for (int i = 0; i < club->count; ++i) {
    for (int m = 1; m < 5; ++m) Rensyu_SetEntry(t[i], m, 0);
    Rensyu_SetEntry(t[i], 2, 26);
  }
  Rensyu_AutoAssign(t, club->count, g.system, 0, 1);
  for (int i = 0; i < club->count; ++i) {
    if (i == 5) {
      for (int m : {0, 1, 3, 4}) EXPECT_EQ(Rensyu_Entry(t[i], m), 0) << i << " " << m;
      continue;
    }
    EXPECT_EQ(Rensyu_Entry(t[i], 0), Train_RecomputeMenuSlot(t[i], g.school, 1, 0)) << i;
    EXPECT_EQ(Rensyu_Entry(t[i], 1), Train_RecomputeMenuSlot(t[i], g.school, 1, 1)) << i;
    EXPECT_EQ(Rensyu_Entry(t[i], 2), 26) << i;
    EXPECT_EQ(Rensyu_Entry(t[i], 3), Train_RecomputeMenuSlot(t[i], g.school, 1, 3)) << i;
    EXPECT_EQ(Rensyu_Entry(t[i], 4), Train_RecomputeMenuSlot(t[i], g.school, 0, 4)) << i;
    for (int m = 0; m < 5; ++m) EXPECT_NE(Rensyu_Entry(t[i], m), 0) << i << " " << m;
  }
  for (int i = 0; i < club->count; ++i) {
    for (int m = 0; m < 5; ++m) Rensyu_SetEntry(t[i], m, 26);
  }

  // The second AUTO button does nothing in the rain menu.
  EXPECT_FALSE(Rensyu_AutoAllowed(4, 1));
  EXPECT_TRUE(Rensyu_AutoAllowed(4, 0));
  EXPECT_TRUE(Rensyu_AutoAllowed(3, 1));
  Rensyu_AutoAssign(t, club->count, g.system, 4, 1);
  for (int i = 0; i < club->count; ++i) EXPECT_EQ(Rensyu_Entry(t[i], 4), 26) << i;

  // The fifth sends everybody of the menu to rest.
  Rensyu_AutoAssign(t, club->count, g.system, 4, RENSYU_AUTO_REST);
  for (int i = 0; i < club->count; ++i) EXPECT_EQ(Rensyu_Entry(t[i], 4), 0) << i;
  EXPECT_EQ(Rensyu_RestList(t, club->count, 4).size(), static_cast<std::size_t>(club->count - 1));
  Game_Reset();
}

TEST(RensyuRules, DropRule) {
  const int current = 0;
  const struct {
    bool from_rest;
    RensyuDropPlace place;
    int tag;
    bool same, available;
    RensyuDropResult want;
  } cases[] = {
      {true, RENSYU_DROP_ITEM_BUTTON, -1, false, true, RENSYU_MOVE_TO_ITEM},
      {true, RENSYU_DROP_ITEM_BUTTON, -1, false, false, RENSYU_MOVE_NONE},
      {true, RENSYU_DROP_CATEGORY_TAG, 0, false, true, RENSYU_MOVE_TO_ITEM},
      {true, RENSYU_DROP_CATEGORY_TAG, 3, false, true, RENSYU_MOVE_NONE},  // another category's tag
      {true, RENSYU_DROP_CATEGORY_TAG, 0, false, false, RENSYU_MOVE_NONE},
      {true, RENSYU_DROP_ITEM_LIST, -1, false, true, RENSYU_MOVE_TO_ITEM},
      {true, RENSYU_DROP_REST_LIST, -1, true, true, RENSYU_MOVE_NONE},
      {true, RENSYU_DROP_ELSEWHERE, -1, false, true, RENSYU_MOVE_NONE},
      {false, RENSYU_DROP_ITEM_BUTTON, -1, false, true, RENSYU_MOVE_TO_ITEM},
      {false, RENSYU_DROP_CATEGORY_TAG, 3, false, true, RENSYU_MOVE_TO_ITEM},
      {false, RENSYU_DROP_CATEGORY_TAG, 3, false, false, RENSYU_MOVE_NONE},
      {false, RENSYU_DROP_REST_LIST, -1, false, false, RENSYU_MOVE_TO_REST},
      {false, RENSYU_DROP_ITEM_LIST, -1, true, true, RENSYU_MOVE_NONE},
      {false, RENSYU_DROP_ITEM_LIST, -1, false, true, RENSYU_MOVE_TO_ITEM},
      {false, RENSYU_DROP_ELSEWHERE, -1, false, true, RENSYU_MOVE_NONE},
  };
  for (const auto& c : cases) {
    RensyuDrop d;
    d.from_rest = c.from_rest;
    d.place = c.place;
    d.tag = c.tag;
    d.same_list = c.same;
    d.item_available = c.available;
    EXPECT_EQ(Rensyu_DropRule(d, current), c.want) << c.from_rest << " " << c.place << " " << c.tag;
  }
}

TEST(RensyuRules, MovedRowsTakeTheTargetsCode) {
  Club club;
  PlayerRecord* t = club.Team();
  std::vector<int> rest{0, 1, 2, 3, 4};
  std::vector<int> item{7};
  Rensyu_SetEntry(t[7], 1, 5);  // a stale entry in the target is set again
  Rensyu_MoveRows(rest, {false, true, false, true, true}, item, t, 1, 9);
  EXPECT_EQ(rest, (std::vector<int>{0, 2}));
  EXPECT_EQ(item, (std::vector<int>{7, 1, 3, 4}));
  for (int p : item) EXPECT_EQ(Rensyu_Entry(t[p], 1), 9) << p;
  EXPECT_EQ(Rensyu_Entry(t[0], 1), 0);
  EXPECT_EQ(Rensyu_Entry(t[1], 0), 0);  // other menus untouched
  // Back to rest: 0.
  Rensyu_MoveRows(item, {true, false, true, false}, rest, t, 1, 0);
  EXPECT_EQ(item, (std::vector<int>{1, 4}));
  EXPECT_EQ(rest, (std::vector<int>{0, 2, 7, 3}));
  for (int p : rest) EXPECT_EQ(Rensyu_Entry(t[p], 1), 0) << p;
}

TEST(RensyuRules, DwellSwitchesOnTheFifthTick) {
  const int menu = 0, current = 0;
  // Onto tag 3, four ticks: nothing; the fifth switches.
  RensyuDwell d;
  Rensyu_DwellMove(d, menu, current, 3);
  EXPECT_EQ(d.counter, 1);
  EXPECT_EQ(d.pending, 3);
  for (int tick = 1; tick <= 4; ++tick) EXPECT_FALSE(Rensyu_DwellTick(d, true, current, 3)) << tick;
  // Moves on the same tag do not restart it.
  Rensyu_DwellMove(d, menu, current, 3);
  EXPECT_TRUE(Rensyu_DwellTick(d, true, current, 3));
  EXPECT_EQ(d.counter, 0);
  EXPECT_FALSE(Rensyu_DwellTick(d, true, current, 3));

  // Leaving the tags after three ticks stops it; coming back starts again.
  d = {};
  Rensyu_DwellMove(d, menu, current, 3);
  for (int tick = 0; tick < 3; ++tick) Rensyu_DwellTick(d, true, current, 3);
  Rensyu_DwellMove(d, menu, current, -1);
  EXPECT_EQ(d.counter, 0);
  Rensyu_DwellMove(d, menu, current, 3);
  for (int tick = 1; tick <= 4; ++tick) EXPECT_FALSE(Rensyu_DwellTick(d, true, current, 3)) << tick;
  EXPECT_TRUE(Rensyu_DwellTick(d, true, current, 3));

  // Another tag restarts; the drag's end stops it.
  d = {};
  Rensyu_DwellMove(d, menu, current, 3);
  Rensyu_DwellTick(d, true, current, 3);
  Rensyu_DwellTick(d, true, current, 3);
  Rensyu_DwellMove(d, menu, current, 4);
  EXPECT_EQ(d.counter, 1);
  EXPECT_EQ(d.pending, 4);
  EXPECT_FALSE(Rensyu_DwellTick(d, false, current, 4));
  EXPECT_EQ(d.counter, 0);

  // The current tag and a tag not allowed in the menu never count.
  d = {};
  Rensyu_DwellMove(d, menu, current, current);
  EXPECT_EQ(d.counter, 0);
  Rensyu_DwellMove(d, 4, current, 2);
  EXPECT_EQ(d.counter, 0);
}

TEST(RensyuRules, CancelRestoresEveryEntryAndTheClubCodes) {
  auto club = std::make_unique<Club>();
  PlayerRecord* t = club->Team();
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    for (int m = 0; m < 5; ++m) Rensyu_SetEntry(t[i], m, (i * 7 + m * 3) % 27);
  }
  for (int m = 0; m < 5; ++m) Rec_SetU8(club->director, 77 + static_cast<std::size_t>(m), static_cast<U8>(m + 20));
  const TeamBlock before = club->team;
  RensyuBackup backup;
  Rensyu_TakeBackup(backup, t, club->director);
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    for (int m = 0; m < 5; ++m) Rensyu_SetEntry(t[i], m, 1);
  }
  for (int m = 0; m < 5; ++m) Rec_SetU8(club->director, 77 + static_cast<std::size_t>(m), 0);
  Rensyu_RestoreBackup(backup, t, club->director);
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    for (int m = 0; m < 5; ++m) {
      EXPECT_EQ(Rensyu_Entry(t[i], m), Rensyu_Entry(before[static_cast<std::size_t>(i)], m)) << i << " " << m;
    }
  }
  for (int m = 0; m < 5; ++m) EXPECT_EQ(Rec_U8(club->director, 77 + static_cast<std::size_t>(m)), m + 20);
}

TEST(RensyuRules, PreviewFrames) {
  for (int n = 0; n <= 30; ++n) {
    const RensyuPreview c0 = Rensyu_PreviewOf(0, n);
    EXPECT_EQ(c0.sprite, 20);
    EXPECT_EQ(c0.frame, 126 + n % 21) << n;
    EXPECT_EQ(c0.x, 532);
    EXPECT_EQ(c0.y, 280);
    const RensyuPreview c1 = Rensyu_PreviewOf(1, n);
    EXPECT_EQ(c1.sprite, 12);
    EXPECT_EQ(c1.frame, n % 18 > 5 ? 12 + (n % 18 - 6) % 12 : 12) << n;
    const int m = n % 24;
    const RensyuPreview c2 = Rensyu_PreviewOf(2, n);
    EXPECT_EQ(c2.sprite, m > 11 ? 12 : 13) << n;
    EXPECT_EQ(c2.frame, m > 11 ? 12 + (m - 12) % 12 : (m >= 6 ? 6 + (m - 6) % 6 : 6)) << n;
    EXPECT_EQ(Rensyu_PreviewOf(3, n).sprite, 1);
    EXPECT_EQ(Rensyu_PreviewOf(3, n).frame, 20 + n % 10);
    EXPECT_EQ(Rensyu_PreviewOf(4, n).sprite, 6);
    EXPECT_EQ(Rensyu_PreviewOf(4, n).frame, 15 + n % 15);
    const RensyuPreview c5 = Rensyu_PreviewOf(5, n);
    EXPECT_EQ(c5.sprite, 29);
    EXPECT_EQ(c5.frame, n % 22 > 5 ? 112 + (n % 22 - 6) % 16 : 112) << n;
    for (int k = 1; k < 6; ++k) {
      EXPECT_EQ(Rensyu_PreviewOf(k, n).x, 560);
      EXPECT_EQ(Rensyu_PreviewOf(k, n).y, 272);
    }
  }
  // A few by hand.
  EXPECT_EQ(Rensyu_PreviewOf(0, 7).frame, 133);
  EXPECT_EQ(Rensyu_PreviewOf(1, 5).frame, 12);
  EXPECT_EQ(Rensyu_PreviewOf(1, 17).frame, 23);
  EXPECT_EQ(Rensyu_PreviewOf(2, 7).frame, 7);
  EXPECT_EQ(Rensyu_PreviewOf(2, 23).frame, 23);
  EXPECT_EQ(Rensyu_PreviewOf(5, 21).frame, 127);
}

}  // namespace
