// The club motto's rules without windows: the stored value, each entry's
// cost to the squad, the penalty of a change within 30 days and who
// complains.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screens/commands/kyoukun_rules.h"

namespace {

// The guts go into the field called nerve. The maximum and the current value are 16-bit numbers at
// bytes 93 and 95.
PlayerRecord Player(int motivation, int guts, int max, int now) {
  PlayerRecord p{};
  p.motivation = static_cast<U8>(motivation);
  p.nerve = static_cast<U8>(guts);
  Rec_SetU16(p, 93, static_cast<U16>(max));
  Rec_SetU16(p, 95, static_cast<U16>(now));
  return p;
}

TEST(KyoukunRules, TheMottoLivesInBits26To30AndLeavesTheWordsOtherBits) {
  SystemRecord system{};
  // This word has every bit set except 26 to 30, so a write that strays outside the motto's five
  // bits would show. 26 shifted up by 26 is 0x68000000, which together with 0x83FFFFFF gives
  // 0xEBFFFFFF.
  Rec_SetU32(system, 21, 0x83FFFFFFu);
  System_SetClubMotto(system, 26);
  EXPECT_EQ(System_ClubMotto(system), 26u);
  EXPECT_EQ(Rec_U32(system, 21), 0xEBFFFFFFu);
  System_SetClubMotto(system, 0);
  EXPECT_EQ(Rec_U32(system, 21), 0x83FFFFFFu);
}

TEST(KyoukunRules, TheListHoldsTheTwentySixEntriesAfterNone) {
  // Entry 0 is the empty text for no motto, so a stored value serves directly as the index into
  // the list.
  EXPECT_EQ(std::string(kClubMottos[0].text), "");
  EXPECT_EQ(std::string(kClubMottos[1].text), "まず１勝");
  EXPECT_EQ(std::string(kClubMottos[10].text), "スパルタ");
  EXPECT_EQ(std::string(kClubMottos[26].text), "神頼み");
}

TEST(KyoukunRules, EachEntryTakesItsCostFromEveryClubPlayer) {
  // Costs stop at 0: the motivation of 7 ends at 0 under motto 10, and the guts of 4 end at 0
  // under motto 25. Mottos 0, 3 and 26 cost nothing.
  struct Case {
    int motto;
    int motivation, guts, max, now;  // after, from 7 / 4 / 100 / 100 (and 80 for the second player)
  } cases[] = {
      {10, 0, 4, 99, 99},  // スパルタ: the current value follows the maximum down
      {11, 7, 1, 100, 100}, {12, 7, 1, 100, 100}, {19, 2, 4, 100, 100}, {22, 4, 4, 100, 100},
      {25, 7, 0, 100, 100}, {0, 7, 4, 100, 100},  {3, 7, 4, 100, 100},  {26, 7, 4, 100, 100},
  };
  for (const Case& c : cases) {
    PlayerRecord players[3] = {Player(7, 4, 100, 100), Player(7, 4, 100, 80), Player(7, 4, 100, 100)};
    // The count of 2 leaves the third player outside the club, so he must keep his values.
    Kyoukun_ApplyMotto(c.motto, players, 2);
    EXPECT_EQ(players[0].motivation, c.motivation) << c.motto;
    EXPECT_EQ(players[0].nerve, c.guts) << c.motto;
    EXPECT_EQ(Rec_U16(players[0], 93), c.max) << c.motto;
    EXPECT_EQ(Rec_U16(players[0], 95), c.now) << c.motto;
    EXPECT_EQ(Rec_U16(players[1], 95), 80) << c.motto;  // below the maximum: stays
    EXPECT_EQ(players[2].motivation, 7) << c.motto;     // not a club player
  }
}

TEST(KyoukunRules, AChangeWithin30DaysIsPenalisedAndStartsTheCountAgain) {
  // The two values lie on either side of the limit: 29 days is still penalised and 30 is not. The
  // counter goes back to 0 in both cases.
  for (int days : {29, 30}) {
    SchoolRecord school{};
    school.day_counter = static_cast<U16>(days);
    DirectorRecord director{};
    Rec_SetU16(director, 48, 300);
    PlayerRecord players[3] = {Player(120, 100, 100, 100), Player(100, 51, 100, 100), Player(40, 120, 100, 100)};
    const bool penalty = Kyoukun_CheckChange(school, director, players, 3);
    EXPECT_EQ(school.day_counter, 0) << days;
    if (days == 29) {
      EXPECT_TRUE(penalty);
      // The penalty takes 10 from the director's standing and, with a floor of 0, 100 from each
      // player's motivation and guts, so 120 becomes 20.
      EXPECT_EQ(Rec_U16(director, 48), 290);
      EXPECT_EQ(players[0].motivation, 20);
      EXPECT_EQ(players[0].nerve, 0);
      EXPECT_EQ(players[1].motivation, 0);
      EXPECT_EQ(players[1].nerve, 0);  // 51 -> 1 -> 0
      EXPECT_EQ(players[2].nerve, 20);
    } else {
      EXPECT_FALSE(penalty);
      EXPECT_EQ(Rec_U16(director, 48), 300);
      EXPECT_EQ(players[0].motivation, 120);
    }
  }
}

TEST(KyoukunRules, TheDirectorsStandingDoesNotFallBelowZero) {
  DirectorRecord director{};
  Rec_SetU16(director, 48, 4);
  // The standing is unsigned, so taking 10 from 4 has to stop at 0 instead of wrapping round. No
  // players are needed when the count is 0.
  Kyoukun_ApplyChangePenalty(director, nullptr, 0);
  EXPECT_EQ(Rec_U16(director, 48), 0);
}

TEST(KyoukunRules, TheLeastMotivatedPlayerComplainsTheFirstAmongEquals) {
  // Players 1 and 2 share the lowest motivation, and the earlier index wins. With nobody to ask
  // the answer is -1.
  PlayerRecord players[4] = {Player(20, 0, 0, 0), Player(0, 0, 0, 0), Player(0, 0, 0, 0), Player(50, 0, 0, 0)};
  EXPECT_EQ(Kyoukun_Complainer(players, 4), 1);
  EXPECT_EQ(Kyoukun_Complainer(players, 1), 0);
  EXPECT_EQ(Kyoukun_Complainer(players, 0), -1);
}

}  // namespace
