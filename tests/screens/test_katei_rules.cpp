// The home visit's rules without windows: who is listed, the captain who
// can go, each visitor's chance and effects, the errands a sent manager
// abandons, her remark, and the scenes built from the lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/katei_rules.h"

namespace {

std::string Utf8(const char* cp932) { return cp932::ToUtf8(cp932); }

// Builds a player whose only set fields are the skipping flag, bit 7 of byte 86, and his
// motivation.
PlayerRecord Skipping(int motivation) {
  PlayerRecord p{};
  Rec_SetU8(p, 86, 0x80);
  p.motivation = static_cast<U8>(motivation);
  return p;
}

TEST(KateiRules, OnlySkippingPlayersWhoAreNotAbsentAreListed) {
  // The two absence flags are separate, and either one alone keeps a skipping player off the list.
  PlayerRecord skipping = Skipping(30), absent = Skipping(30), barred = Skipping(30), present{};
  Player_SetAbsent(absent, 1);
  Player_SetAbsent2(barred, 1);
  EXPECT_TRUE(Katei_Listed(skipping));
  EXPECT_FALSE(Katei_Listed(absent));
  EXPECT_FALSE(Katei_Listed(barred));
  EXPECT_FALSE(Katei_Listed(present));
}

TEST(KateiRules, TheCaptainCanGoUnlessHeIsInTreatmentOrSkipping) {
  // Bit 0 of byte 88 alone does not count as treatment, so 1 leaves the captain free while 6 keeps
  // him back. The result is his index, 4, or -1 when nobody can go.
  struct Case {
    const char* name;
    U8 treatment, flags;
    int captain;
  } cases[] = {
      {"free", 0, 0, 4}, {"in treatment", 6, 0, -1}, {"only bit 0 of +88", 1, 0, 4}, {"skipping", 0, 0x80, -1}};
  for (const Case& c : cases) {
    PlayerRecord players[TEAM_PLAYERS]{};
    Player_SetCaptain(players[4], 1);
    Rec_SetU8(players[4], 88, c.treatment);
    Rec_SetU8(players[4], 86, c.flags);
    EXPECT_EQ(Katei_FindCaptain(players), c.captain) << c.name;
  }
  PlayerRecord none[TEAM_PLAYERS]{};
  EXPECT_EQ(Katei_FindCaptain(none), -1);
  // The arguments are the captain's index and the chosen player's. The third choice needs a
  // captain who can go and who is not the player being visited.
  EXPECT_EQ(Katei_ChoiceCount(4, 2), 3);
  EXPECT_EQ(Katei_ChoiceCount(4, 4), 2);  // the chosen player is the captain
  EXPECT_EQ(Katei_ChoiceCount(-1, 2), 2);
}

TEST(KateiRules, TheDirectorAlwaysSucceedsAndPaysForIt) {
  // A visit costs the director 5 points of each value, and neither drops below 0, so 3 and 2 both
  // end at 0. The gain is 30 at a persuasion of 250 and still 30 at 3, but 60 at 600.
  struct Case {
    int persuasion, standing;
    int gain, persuasion_after, standing_after;
  } cases[] = {{250, 100, 30, 245, 95}, {600, 100, 60, 595, 95}, {3, 2, 30, 0, 0}};
  for (const Case& c : cases) {
    PlayerRecord p = Skipping(30);
    DirectorRecord d{};
    Rec_SetU16(d, 44, static_cast<U16>(c.persuasion));
    Rec_SetU16(d, 48, static_cast<U16>(c.standing));
    EXPECT_EQ(Katei_DirectorVisit(p, d), c.gain) << c.persuasion;
    EXPECT_EQ(p.motivation, 30 + c.gain);
    EXPECT_FALSE(Katei_Skipping(p));
    EXPECT_EQ(Rec_U16(d, 44), c.persuasion_after);
    EXPECT_EQ(Rec_U16(d, 48), c.standing_after);
  }
  // 230 + 60 would be 290, which does not fit the byte, so the motivation stops at 255.
  PlayerRecord high = Skipping(230);
  DirectorRecord d{};
  Rec_SetU16(d, 44, 600);
  Katei_DirectorVisit(high, d);
  EXPECT_EQ(high.motivation, 255);
}

TEST(KateiRules, AManagersChanceAndLift) {
  ManagerRecord g{};
  Rec_SetU8(g, 43, 10);
  Rec_SetU8(g, 45, 5);
  PlayerRecord p = Skipping(30);
  p.nerve = 100;  // guts
  EXPECT_EQ(Katei_ManagerChance(g, p), 55);
  EXPECT_EQ(Katei_ManagerLift(g), 60);
  Rand_Seed(0);  // the first draw of 0..99 is 38
  // A visit succeeds when the draw is below the chance. Here 38 is below 55, so the motivation
  // goes from 30 to 90 and the skipping flag is cleared.
  EXPECT_TRUE(Katei_TryVisit(p, 55, 60));
  EXPECT_EQ(p.motivation, 90);
  EXPECT_FALSE(Katei_Skipping(p));
  PlayerRecord q = Skipping(30);
  Rand_Seed(0);
  // A chance equal to the draw marks the border between success and failure.
  EXPECT_FALSE(Katei_TryVisit(q, 38, 60));  // 38 is not below 38: nothing changes
  EXPECT_EQ(q.motivation, 30);
  EXPECT_TRUE(Katei_Skipping(q));
}

TEST(KateiRules, ACaptainOfTheHighestStandingAlwaysSucceeds) {
  PlayerRecord c{};
  Rec_SetU8(c, 120, 15);
  Rec_SetU8(c, 114, 90);
  c.nerve = 200;
  // The draws run from 0 to 99, so a chance of 100 cannot fail; the fifty visits below confirm it
  // over many draws.
  EXPECT_EQ(Katei_CaptainChance(c), 100);
  EXPECT_EQ(Katei_CaptainLift(c), 75);
  Rand_Seed(1);
  for (int i = 0; i < 50; ++i) {
    PlayerRecord p = Skipping(230);
    EXPECT_TRUE(Katei_TryVisit(p, Katei_CaptainChance(c), 60));
    EXPECT_EQ(p.motivation, 255);
  }
}

TEST(KateiRules, EachErrandIsAbandonedWithExactlyItsFields) {
  // Scouting loses its target and days (bytes 51 to 53), a search loses the top three bits of byte
  // 55 and bit 0 of byte 56, and recruiting loses its student in byte 54. The low four bits of
  // byte 50 survive each time.
  struct Case {
    int errand;
    U8 expected[8];  // +50 .. +57 after, from 0x?5, 7, 8, 9, 10, 0xA3, 0x03, 0x44
  } cases[] = {
      {1, {0x05, 255, 255, 0, 10, 0xA3, 0x03, 0x44}},
      {2, {0x05, 7, 8, 9, 10, 0x03, 0x02, 0x44}},
      {3, {0x05, 7, 8, 9, 0, 0xA3, 0x03, 0x44}},
      {0, {0x05, 7, 8, 9, 10, 0xA3, 0x03, 0x44}},
  };
  for (const Case& c : cases) {
    ManagerRecord m{};
    // The errand goes into the upper half of byte 50 over a low half of 5, so errand 2 starts as
    // 0x25 and must end as 0x05.
    const U8 before[8] = {static_cast<U8>(c.errand << 4 | 5), 7, 8, 9, 10, 0xA3, 0x03, 0x44};
    std::memcpy(reinterpret_cast<U8*>(&m) + 50, before, 8);
    ManagerRecord untouched = m;
    Katei_AbandonErrand(m);
    EXPECT_EQ(std::memcmp(reinterpret_cast<U8*>(&m) + 50, c.expected, 8), 0) << c.errand;
    // The bytes before the errand's fields are compared too, since abandoning must not reach them.
    EXPECT_EQ(std::memcmp(&m, &untouched, 50), 0) << c.errand;
  }
}

// The arguments are the errand and the variant of the remark. The result is compared directly with
// the literals, without the conversion the scene texts need.
TEST(KateiRules, TheRemarksNameTheErrand) {
  char text[256];
  Katei_Remark(1, 0, text, sizeof text);
  EXPECT_EQ(std::string(text), "それは構いませんけど、今他校調査中ですよ。まあ、行けと言うなら行きますけど。");
  Katei_Remark(2, 1, text, sizeof text);
  EXPECT_EQ(std::string(text), "人材発掘してるんですけど、いいんですか？");
  Katei_Remark(3, 2, text, sizeof text);
  EXPECT_EQ(std::string(text), "私、勧誘中なんですけど、中止しますよ？");
}

TEST(KateiRules, TheFirstSceneOffersTheCaptainOnlyWhenHeCanGo) {
  KateiScript s;
  const std::string family = cp932::FromUtf8("上田");
  // The flag says whether there are managers and the number is how many choices to offer. The
  // return value counts the entries filled.
  ASSERT_EQ(Katei_BuildFirstScene(family.c_str(), true, 3, s), 3);
  EXPECT_EQ(Utf8(s.entries[0].text), "上田くんの家庭訪問に行くんですね。");
  EXPECT_EQ(s.entries[0].right, 0);  // the manager
  EXPECT_EQ(Utf8(s.entries[1].text), "そうだな…。");
  EXPECT_EQ(Utf8(s.entries[2].text), "■私が行こう。\n■マネージャーに任せよう。\n■キャプテンに任せよう。");
  EXPECT_EQ(s.entries[2].choices, 3);
  // A null text marks the end, so whatever plays the script can stop without being given the
  // count.
  const char* end = s.entries[3].text;  // the script ends there
  EXPECT_EQ(end, nullptr);
  ASSERT_EQ(Katei_BuildFirstScene(family.c_str(), false, 2, s), 3);
  // Without a manager to speak, the navigator takes the right side for the opening line.
  EXPECT_EQ(s.entries[0].right, KATEI_NAVIGATOR);  // no managers
  EXPECT_EQ(Utf8(s.entries[2].text), "■私が行こう。\n■マネージャーに任せよう。");
  EXPECT_EQ(s.entries[2].choices, 2);
}

// The player's lines follow whether the visitor is his senior; the
// visitor's own lines whether he is the player's junior (polite, 5-9) or
// not (plain, 0-4), whatever the visitor's sex. Each draw is answered by
// its low and its high end.
TEST(KateiRules, TheVisitScenesDrawTheirLinesInOrder) {
  struct Case {
    const char* name;
    bool senior, junior;
  } cases[] = {{"a senior visitor", true, false}, {"a visitor of his grade", false, false},
               {"a junior visitor", false, true}};
  for (const Case& c : cases) {
    for (bool success : {true, false}) {
      for (int end = 0; end < 2; ++end) {
        SCOPED_TRACE(std::string(c.name) + (success ? ", success" : ", failure") + (end ? ", high" : ", low"));
        // The hook replaces each draw with its low bound when end is 0 and its high bound when end
        // is 1, so both edges of every range are reached without searching for seeds.
        Rand_SetDrawHook([](void* user, std::int32_t lo, std::int32_t hi,
                            std::int32_t) -> std::int32_t { return *static_cast<int*>(user) ? hi : lo; },
                         &end);
        const KateiVisitDraw d = Katei_DrawVisitScene(c.senior, c.junior, success);
        // The hook holds a pointer to the loop variable, so it is removed before that variable
        // goes away.
        Rand_SetDrawHook(nullptr, nullptr);
        EXPECT_EQ(d.lines[0] < 5, c.senior);
        EXPECT_LE(d.lines[0], 7);
        EXPECT_EQ(d.lines[2] < 5, c.senior);
        // Exchanges 1 and 3 are the visitor's, and they depend only on whether he is the junior.
        for (int visitor : {1, 3}) {
          EXPECT_EQ(d.lines[visitor] >= 5, c.junior) << visitor;
          EXPECT_LE(d.lines[visitor], 9) << visitor;
        }
        // The closing reaction comes in four blocks of five. A failed visit by someone who is not
        // a senior starts at 10 + 5 = 15 and so draws from 15 to 19.
        const int base = (success ? 0 : 10) + (c.senior ? 0 : 5);
        EXPECT_GE(d.lines[4], base);
        EXPECT_LE(d.lines[4], base + 4);
      }
    }
  }
  Rand_Seed(7);
  // After a failed visit by the director the closing line comes from 3 to 5.
  const KateiVisitDraw failed = Katei_DrawDirectorScene(false);
  EXPECT_GE(failed.lines[4], 3);
  EXPECT_LE(failed.lines[4], 5);
}

TEST(KateiRules, TheCaptainVisitsWithTheFirstSetAndIsNamedByFamilyName) {
  KateiVisitDraw d;
  d.lines[0] = 0;  // "あ、{visitor}先輩……"
  // 17 lies in the block 15 to 19, a failed visit by someone who is not a senior.
  d.lines[4] = 17;
  KateiScript s;
  const std::string name = cp932::FromUtf8("木村");
  ASSERT_EQ(Katei_BuildVisitScene(d, false, 3, name.c_str(), s), 5);
  // A search from the end limited to position 0 tests whether the text begins with the name
  // already filled in.
  EXPECT_EQ(Utf8(s.entries[0].text).rfind("あ、木村先輩", 0), 0u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.entries[i].right, 3) << i;  // the captain, as the second player
    EXPECT_EQ(Utf8(s.entries[i].text).find("{visitor}"), std::string::npos) << i;
  }
  EXPECT_EQ(s.entries[4].left_backdrop, 17);  // the player's reaction after a failure
  KateiScript director;
  // An opening of 5 or more brings in the mother instead of the player, so 7 must put her on the
  // right.
  d.lines[0] = 7;
  d.lines[4] = 1;
  ASSERT_EQ(Katei_BuildDirectorScene(d, true, director), 5);
  EXPECT_EQ(director.entries[0].right, 12);  // the mother from exchange 5 on
  EXPECT_EQ(director.entries[4].left, 2);
  EXPECT_EQ(director.entries[4].left_backdrop, 14);
}

}  // namespace
