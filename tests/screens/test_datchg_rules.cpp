// The data change screens' rules: value items, the hand list, typed names.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/cp932.h"
#include "screens/title/datchg_rules.h"

namespace {

// Each case walks a fresh record to its start value, takes one more step and compares the value
// and the returned flag. Where the expected value equals the start, the item is at an end of its
// range and the step must be refused.
TEST(DataChangeItems, PlayerItemsStepWithinTheirRanges) {
  struct Case {
    const char* what;
    int item, start, delta, expected;
  };
  const Case cases[] = {
      {"part a at its top", 0, 2, +1, 2}, {"part a down", 0, 2, -1, 1},    {"part b up", 2, 7, +1, 8},
      {"+57 at 4", 1, 4, +1, 4},          {"+54 at 176", 4, 176, +1, 176}, {"+52 at 0", 3, 0, -1, 0},
      {"height at 0", 6, 0, -1, 0},       {"weight at 63", 7, 63, +1, 63}, {"weight up", 7, 10, +1, 11},
  };
  for (const Case& c : cases) {
    PlayerRecord p{};
    // 29 holds part a as 2 and part b as 7 (2 * 11 + 7), so the cases for items 0 and 2 begin at
    // their start values.
    p.face[0] = 2 * 11 + 7;
    // Set the item's start through the steps themselves.
    while (DataChange_PlayerItem(p, c.item) < c.start && DataChange_StepPlayerItem(p, c.item, +1)) {
    }
    // Both loops also stop when a step is refused, so a start that cannot be reached fails the
    // assertion below instead of looping for ever.
    while (DataChange_PlayerItem(p, c.item) > c.start && DataChange_StepPlayerItem(p, c.item, -1)) {
    }
    ASSERT_EQ(DataChange_PlayerItem(p, c.item), c.start) << c.what;
    const bool changed = DataChange_StepPlayerItem(p, c.item, c.delta);
    EXPECT_EQ(DataChange_PlayerItem(p, c.item), c.expected) << c.what;
    EXPECT_EQ(changed, c.start != c.expected) << c.what;
  }
}

TEST(DataChangeItems, TheFacePairKeepsItsOtherPartAndTheBodyBitsTheirNeighbours) {
  PlayerRecord p{};
  p.face[0] = 2 * 11 + 7;
  EXPECT_FALSE(DataChange_StepPlayerItem(p, 0, +1));
  EXPECT_EQ(p.face[0], 29) << "raising part a at 2 keeps 29";
  // The step takes part b from 7 to 6 and leaves part a alone: 2 * 11 + 6 is 28.
  EXPECT_TRUE(DataChange_StepPlayerItem(p, 2, -1));
  EXPECT_EQ(p.face[0], 28);
  // The year is set before the height and weight steps and read back after them, to show that they
  // leave its bits alone.
  Player_SetYear(p, 2);
  EXPECT_EQ(DataChange_PlayerItemShown(p, 6), 136) << "height 0 is shown as 136";
  EXPECT_TRUE(DataChange_StepPlayerItem(p, 6, +1));
  EXPECT_TRUE(DataChange_StepPlayerItem(p, 7, +1));
  EXPECT_EQ(DataChange_PlayerItemShown(p, 6), 137);
  EXPECT_EQ(DataChange_PlayerItemShown(p, 7), 37);
  EXPECT_EQ(Player_Year(p), 2u);
}

TEST(DataChangeItems, ManagerMaximaDependOnTheSexAndTheFigureIsAFemalesOnly) {
  ManagerRecord female{}, male{};
  Manager_SetFemale(female, 1);
  const int female_max[3] = {46, 140, 98}, male_max[3] = {88, 177, 91};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(DataChange_ManagerItemMax(female, 4 + i), female_max[i]);
    EXPECT_EQ(DataChange_ManagerItemMax(male, 4 + i), male_max[i]);
    // 200 steps are more than the largest maximum, 140, so the value has to stop at its limit.
    for (int k = 0; k < 200; ++k) DataChange_StepManagerItem(female, 4 + i, +1);
    EXPECT_EQ(DataChange_ManagerItem(female, 4 + i), female_max[i]);
  }
  EXPECT_EQ(DataChange_ManagerItemMax(male, 3), 17);
  EXPECT_TRUE(DataChange_StepManagerItem(female, 8, +1));
  EXPECT_EQ(DataChange_ManagerItemShown(female, 8), 69);
  EXPECT_EQ(DataChange_ManagerItemShown(female, 9), 50);
  EXPECT_FALSE(DataChange_StepManagerItem(male, 8, +1));
  EXPECT_EQ(male.figure, 0);
  for (int k = 0; k < 40; ++k) DataChange_StepManagerItem(female, 10, +1);
  EXPECT_EQ(DataChange_ManagerItem(female, 10), 31);
  EXPECT_EQ(Manager_Female(female), 1u);
}

TEST(DataChangeHands, EveryEntryRoundTripsAndASwitchHitterCanBatOnOneSide) {
  const char* const names[kHandEntries] = {"右投右打", "右投左打", "右投両打", "左投右打", "左投左打", "左投両打"};
  for (int i = 0; i < kHandEntries; ++i) {
    PlayerRecord p{};
    Player_SetBattingForm(p, 4);  // a right-handed pendulum hitter
    DataChange_SetHand(p, i);
    EXPECT_EQ(DataChange_HandIndex(p), i) << names[i];
  }
  PlayerRecord p{};
  DataChange_SetHand(p, 5);
  EXPECT_EQ(Player_ThrowsLeft(p), 1u);
  EXPECT_EQ(Player_BattingForm(p), 6u) << "左投両打 sets bits 9 to 11 to 6";
  DataChange_SetHand(p, 3);
  EXPECT_EQ(Player_BattingForm(p), 0u) << "a switch hitter now batting right stands standard";
  // The two sides of one form are neighbouring values: form 2 turns into 3 when the batter changes
  // sides.
  Player_SetBattingForm(p, 2);  // one-leg, right
  DataChange_SetHand(p, 4);
  EXPECT_EQ(Player_BattingForm(p), 3u) << "the side changes, the form stays";
}

TEST(DataChangeNames, ATypedNameIsFullWidthCutAtACharacterAndNeverEmpty) {
  char field[8];
  // The filler shows which bytes were written: it must survive the failed read, and the terminator
  // at field[4] cannot be left over from a zeroed buffer.
  std::memset(field, 'x', sizeof field);
  EXPECT_FALSE(DataChange_ReadName("", field, sizeof field));
  EXPECT_EQ(field[0], 'x') << "a failed read leaves the field";
  ASSERT_TRUE(DataChange_ReadName("ab", field, sizeof field));
  EXPECT_EQ(std::string(field, 4), Sj("ａｂ"));
  EXPECT_EQ(field[4], '\0');
  // At size 6 the name takes the whole field and no terminator fits, so it is compared by length.
  ASSERT_TRUE(DataChange_ReadName(Sj("やまだたろう"), field, 6));
  EXPECT_EQ(std::string(field, 6), Sj("やまだ")) << "three full-width characters fill six bytes";
  // Three characters take six of the seven bytes; a fourth needs two, so the byte left over
  // becomes zero.
  ASSERT_TRUE(DataChange_ReadName("abcd", field, 7));
  EXPECT_EQ(std::string(field, 7), std::string(Sj("ａｂｃ")) + '\0') << "no half character at the end";
}

}  // namespace
