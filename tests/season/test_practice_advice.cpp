/*
 * Feeds one tweaked player after another to Train_RecomputeMenuSlot and compares the practice item
 * it advises for a policy, a field position and a menu entry. The table test passes a school
 * record of its own, whose unlock bytes it sets. The second test passes the system record instead
 * and sets the unlock byte in the game state's school. The last test lets Train_FillEmptyMenus
 * write the advice into a player's menu. The player is first made ordinary by the fixture and then
 * changed, so each expected item follows from the few fields that were altered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "season/training/practice_advice.h"
#include "tests/season/season_fixture.h"

namespace {

using Tweak = void (*)(PlayerRecord&);

// One row: who asks (policy, position, menu entry), what differs from the ordinary player, which
// items are unlocked, and the item expected back, where 0 means no advice. The rows are
// brace-initialised, so the order of these fields is the order of the values in the table.
struct Case {
  const char* what;
  int policy, position, entry;
  // A plain function pointer, so the lambdas in the table may capture nothing; each puts its
  // values directly into the record it is given.
  Tweak tweak;
  std::vector<int> unlocked;
  int item;
};

// Stands in for a tweak where the ordinary player is itself the case. The loop calls the pointer
// without testing it, so a row can't use null instead.
void None(PlayerRecord&) {}

TEST(PracticeAdviceTest, EveryPolicy) {
  // Many rows come in pairs that differ in one input, which shows what that input decides. With
  // control 3, entry 2 gives item 17 once 17 is unlocked, while entry 4 gives 14 with the same
  // unlock. Changing one row of such a pair loses the contrast.
  const Case cases[] = {
      // Policy 0, pitcher.
      {"weak body", 0, 0, 0, [](PlayerRecord& p) { p.strength = 400; }, {}, 4},
      {"weak body, indoor", 0, 0, 4, [](PlayerRecord& p) { p.strength = 400; }, {}, 14},
      {"poor control", 0, 0, 0, [](PlayerRecord& p) { p.control = 3; }, {}, 14},
      {"poor control, 17 open", 0, 0, 2, [](PlayerRecord& p) { p.control = 3; }, {17}, 17},
      {"poor control, indoor", 0, 0, 4, [](PlayerRecord& p) { p.control = 3; }, {17}, 14},
      {"weak pitches", 0, 0, 4, [](PlayerRecord& p) { p.pitch_power = 5; }, {}, 15},
      {"slow", 0, 0, 1, [](PlayerRecord& p) { p.speed = 5; }, {}, 13},
      {"slow, indoor", 0, 0, 4, [](PlayerRecord& p) { p.speed = 5; p.pitching_growth[0] = 9; }, {}, 15},
      {"new ball", 0, 0, 2, [](PlayerRecord& p) { p.breaking[4] = 1; }, {}, 16},
      {"new ball, entry 3", 0, 0, 3, [](PlayerRecord& p) { p.breaking[4] = 1; p.speed = 7; }, {}, 13},
      {"lowest counter", 0, 0, 0,
       [](PlayerRecord& p) { p.pitching_growth[0] = 5; p.pitching_growth[1] = 3; p.pitching_growth[2] = 9; }, {}, 15},
      // Policy 0, fielder.
      {"poor eye", 0, 3, 0, [](PlayerRecord& p) { p.eye = 5; }, {}, 9},
      {"poor contact", 0, 3, 1, [](PlayerRecord& p) { p.contact = 5; }, {}, 8},
      {"poor contact and power", 0, 3, 1, [](PlayerRecord& p) { p.contact = 5; p.power = 5; }, {}, 7},
      {"indoor, contact below 10", 0, 3, 4, None, {}, 7},
      {"weak", 0, 3, 0, [](PlayerRecord& p) { p.power = 5; }, {}, 2},
      {"weak, 1 open", 0, 3, 0, [](PlayerRecord& p) { p.power = 5; }, {1}, 1},
      {"weak, indoor, 1 open", 0, 3, 4, [](PlayerRecord& p) { p.power = 5; p.contact = 12; }, {1}, 1},
      {"weak, indoor", 0, 3, 4, [](PlayerRecord& p) { p.power = 5; p.contact = 12; }, {}, 7},
      {"poor bunt, entry 3", 0, 3, 3, [](PlayerRecord& p) { p.bunt = 5; }, {}, 10},
      {"entry 3", 0, 3, 3, [](PlayerRecord& p) { p.bunt = 6; }, {}, 10},
      {"entry 0, contact lowest", 0, 3, 0, [](PlayerRecord& p) { p.contact = 7; }, {}, 8},
      {"all at their ceilings", 0, 3, 0,
       [](PlayerRecord& p) { p.eye_max = 8; p.contact_max = 8; p.power_max = 8; }, {}, 7},
      // Policy 1.
      {"drills", 1, 3, 0, None, {}, 21},
      {"drills, seasoned", 1, 5, 0, [](PlayerRecord& p) { p.mental_110 = 240; }, {}, 20},
      {"drills, seasoned, 22 open", 1, 0, 1, [](PlayerRecord& p) { p.mental_110 = 240; }, {22}, 22},
      {"drills, entry 3", 1, 3, 3, [](PlayerRecord& p) { p.mental_110 = 255; }, {22}, 21},
      // Policy 2, pitcher.
      {"position, weak body", 2, 0, 2, [](PlayerRecord& p) { p.strength = 400; }, {}, 4},
      {"position, weak body, indoor", 2, 0, 4, [](PlayerRecord& p) { p.strength = 400; }, {}, 5},
      {"position, weak body, indoor, 1 open", 2, 0, 4, [](PlayerRecord& p) { p.strength = 400; }, {1}, 1},
      {"position, raw", 2, 0, 1, [](PlayerRecord& p) { p.mental_110 = 100; }, {}, 21},
      {"position, entry 3", 2, 0, 3, [](PlayerRecord& p) { p.speed = 6; }, {}, 13},
      {"position, indoor", 2, 0, 4, [](PlayerRecord& p) { p.pitch_power = 7; }, {}, 15},
      // The pitching drill's own triple never grows, so the fielding drill wins
      // on entries 0..2 whatever the pitching abilities.
      {"position, pitching or field", 2, 0, 0,
       [](PlayerRecord& p) { p.control = 6; p.fielding[0] = 15; }, {17}, 20},
      {"position, pitching or field, 22 open", 2, 0, 2, None, {22}, 22},
      // Policy 2, fielder.
      {"position fielder, raw", 2, 4, 0, [](PlayerRecord& p) { p.mental_110 = 100; }, {}, 21},
      {"slow and weak", 2, 4, 3, [](PlayerRecord& p) { p.power = 5; p.running = 5; }, {}, 2},
      {"slow, indoor", 2, 4, 4, [](PlayerRecord& p) { p.running = 5; }, {}, 24},
      {"poor batter", 2, 4, 4, [](PlayerRecord& p) { p.contact = 5; p.power = 5; }, {}, 7},
      {"indoor mix, running", 2, 4, 3, [](PlayerRecord& p) { p.contact = 9; p.running = 7; }, {}, 23},
      {"indoor mix, bunt", 2, 4, 3, [](PlayerRecord& p) { p.contact = 9; p.bunt = 6; }, {}, 10},
      {"indoor mix, a tie goes to the batting drill", 2, 4, 3, [](PlayerRecord& p) { p.contact = 9; p.bunt = 9; }, {}, 2},
      {"entry 4", 2, 4, 4, [](PlayerRecord& p) { p.running = 7; }, {}, 24},
      {"field mix, arm", 2, 4, 0,
       [](PlayerRecord& p) { p.contact = 9; p.eye = 9; p.power = 7; p.arm = 6; }, {}, 3},
      {"field mix, fielding", 2, 4, 1, [](PlayerRecord& p) { p.fielding[4] = 5; }, {}, 20},
      // Contact's triple reports its maximum as its growth value, so on equal
      // values the fielding drill wins.
      {"field mix, contact against fielding", 2, 4, 0,
       [](PlayerRecord& p) {
         // The other abilities set here are 9, so the tie at 7 lies between contact and
         // fielding[4], the element for this row's position 4.
         p.contact = 7; p.eye = 9; p.power = 9; p.bunt = 9; p.running = 9; p.arm = 9; p.fielding[4] = 7;
       },
       {}, 20},
      // Policy 3.
      {"stamina, weak body, 1 open", 3, 0, 4, [](PlayerRecord& p) { p.strength = 400; }, {1}, 1},
      {"stamina, weak body", 3, 3, 2, [](PlayerRecord& p) { p.strength = 400; }, {}, 4},
      {"stamina, weak body, indoor", 3, 3, 4, [](PlayerRecord& p) { p.strength = 400; }, {}, 5},
      {"stamina, indoor", 3, 3, 4, None, {}, 5},
      {"stamina, low stamina", 3, 0, 0, [](PlayerRecord& p) { p.stamina = 5; }, {}, 5},
      {"stamina, first year", 3, 0, 0, None, {}, 25},
      {"stamina, entry 3", 3, 0, 3, [](PlayerRecord& p) { Player_SetYear(p, 1); }, {}, 4},
      {"stamina, otherwise", 3, 0, 0, [](PlayerRecord& p) { Player_SetYear(p, 2); }, {}, 6},
      // No advice.
      {"unknown policy", 4, 0, 0, None, {}, 0},
      {"kept out", 0, 3, 0, [](PlayerRecord& p) { p.lineup_block = 1; }, {}, 0},
  };
  // Player and school are made anew for each row, so neither a tweak nor an unlock carries over
  // and rows can be added or reordered freely.
  for (const Case& c : cases) {
    PlayerRecord p;
    // Must come before the tweak: p has no initialiser, and the row's values need the last word
    // over the ordinary ones.
    seasontest::MakeOrdinaryPlayer(p, 0, c.position);
    c.tweak(p);
    SchoolRecord school{};
    // One unlock byte per item, counted from 1038 by item number, so item 17 is byte 1055. The
    // record starts zeroed, so items not listed stay locked.
    for (int item : c.unlocked) Rec_SetU8(school, 1038 + static_cast<std::size_t>(item), 1);
    EXPECT_EQ(Train_RecomputeMenuSlot(p, school, c.policy, c.entry), c.item) << c.what;
  }
}

TEST(PracticeAdviceTest, TheUsersClubUnlocksTheItems) {
  GameState& g = seasontest::FreshClub(1);
  PlayerRecord& p = g.team[0];
  // The same poor control as in the table, which gives 14 while item 17 is locked.
  p.control = 3;
  EXPECT_EQ(Train_RecomputeMenuSlot(p, g.system, ADVICE_BALANCED, 0), 14);
  // The call before and the call after are identical, so the step from 14 to 17 can come from this
  // byte of the game state's school alone.
  Rec_SetU8(g.school, 1038 + 17, 1);
  EXPECT_EQ(Train_RecomputeMenuSlot(p, g.system, ADVICE_BALANCED, 0), 17);
}

// A newcomer's empty menus take the advice of each entry; a menu already
// set keeps its item.
TEST(PracticeAdviceTest, EmptyMenusAreFilledAndSetOnesKept) {
  PlayerRecord p;
  seasontest::MakeOrdinaryPlayer(p, 0, 3);
  p.eye = 5;  // the advice: batting eye on the ground, other items indoors
  // Zero marks an entry as empty, which is what lets Train_FillEmptyMenus write to it.
  for (auto& e : p.practice_menu) e = 0;
  // No row of the table above yields 26, so finding it afterwards shows that the entry was passed
  // over and not filled with the same number by chance.
  p.practice_menu[1] = 26;
  SchoolRecord school{};
  Train_FillEmptyMenus(p, school, ADVICE_BALANCED);
  EXPECT_EQ(p.practice_menu[0], 9);
  EXPECT_EQ(p.practice_menu[1], 26);
  EXPECT_EQ(p.practice_menu[2], 9);
  // These two entries are compared with a direct call instead of a fixed item. The second
  // expectation is needed because two zeros would also be equal.
  for (int e : {3, 4}) {
    EXPECT_EQ(p.practice_menu[static_cast<std::size_t>(e)], Train_RecomputeMenuSlot(p, school, ADVICE_BALANCED, e));
    EXPECT_NE(p.practice_menu[static_cast<std::size_t>(e)], 0);
  }
  // A player kept out of the lineup gets no item.
  PlayerRecord out;
  seasontest::MakeOrdinaryPlayer(out, 0, 3);
  // The same block gives item 0 in the table's last row; here it must leave every entry of the
  // menu at zero.
  out.lineup_block = 1;
  for (auto& e : out.practice_menu) e = 0;
  Train_FillEmptyMenus(out, school, ADVICE_BALANCED);
  for (U16 e : out.practice_menu) EXPECT_EQ(e, 0);
}

}  // namespace
