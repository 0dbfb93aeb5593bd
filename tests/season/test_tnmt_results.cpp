/*
 * Plays seeded tournament brackets in memory and checks what settling a final, or playing the
 * other prefectures' tournaments, writes into the game state. The settling tests reset prefecture
 * 5, build its bracket, play it down to the final node, in some cases overwrite the winner there,
 * and then call Tnmt_SettleFinal with a tournament code. The flow tests fill the taikai record
 * with 0xFF, enter the own prefecture's schools and let the game play the rest. The steps meet in
 * the global Game_State(), so the order reset, build, play, settle matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/game_state.h"
#include "data/school_file.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_fixture.h"
#include "tests/season/season_fixture.h"

namespace {

class TnmtResultsTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    seasontest::NamedSchoolWorld(Game_State());
  }

  // Plays the bracket in memory to its champion.
  static void PlayToTheEnd() {
    TournamentInfo& info = Game_State().tournament_info;
    // The loop counts in tournament_info.rounds_left itself and not in a local, so the current
    // round stands in the game state while the matches are played. It runs depth + 1 times, for
    // depth 3 with 3, 2, 1 and 0, and leaves -1 behind, the value the summer test still finds
    // after settling.
    for (info.rounds_left = info.depth; info.rounds_left >= 0; --info.rounds_left) {
      Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 1);
    }
  }
  // Makes the own school the champion of the current bracket.
  static void CrownOwn() {
    // Only the two fields that name the school change, so this comes after the bracket has been
    // played and before the final is settled.
    BracketNode& f = Tnmt_Nodes()[Tnmt_FinalNode()];
    f.prefecture = Game_State().school.prefecture;
    f.school = Game_State().school.school;
  }
};

TEST_F(TnmtResultsTest, SummerQualifierRewardsByReputationBand) {
  struct Case {
    int reputation, national_results, expected;
  };
  const Case cases[] = {
      {200, 0, 280},  // band 0: +80 whatever the record
      {990, 3, 999},  // band 3: 40 x 3, capped at 999
      {300, 0, 300},  // band 1 grows with the national record: none yet
      {300, 2, 430},  // 65 x 2
      {650, 1, 700},  // band 2: 50 x 1
      {950, 1, 990},  // band 3: 40 x 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reputation * 10 + c.national_results);
    // gtest has run SetUp once for the whole test; running it again gives each row a fresh world,
    // since the row before has changed the reputation and the system flags checked below.
    SetUp();
    SchoolRecord& own = Game_State().school;
    own.reputation = static_cast<U16>(c.reputation);
    // Each national result is one byte from offset 954 on: for 3 results bytes 954 to 956 become
    // 2, which turns 990 into 990 + 120 = 1110, cut to 999.
    for (int i = 0; i < c.national_results; ++i) Rec_SetU8(own, 954 + i, 2);
    Rand_Seed(4);
    Tnmt_ResetForPrefecture(5);
    ASSERT_EQ(Tnmt_BuildBracket(5, 1, TNMT_KIND_QUALIFIER), 0);
    PlayToTheEnd();
    CrownOwn();
    const TnmtAnnouncement a = Tnmt_SettleFinal(10);
    EXPECT_EQ(own.reputation, c.expected);
    EXPECT_EQ(cp932::ToUtf8(a.text), "監督！おめでとうございます！\n全国大会出場決定ですよ！");
    EXPECT_EQ(a.reply, 10);
    EXPECT_EQ(Rec_U8(Game_State().system, 0x1d), 1);
    EXPECT_EQ(Rec_U8(Game_State().system, 0x99) & 8, 8);
    EXPECT_EQ(Game_State().tournament_info.rounds_left, -1);
    EXPECT_EQ(Game_State().taikai.prefecture[5], 5);
    EXPECT_EQ(Game_State().taikai.school[5], 2);
  }
}

TEST_F(TnmtResultsTest, ALostQualifierAnnouncesTheChampionAndStartsTheFarewell) {
  Rand_Seed(8);
  Tnmt_ResetForPrefecture(5);
  ASSERT_EQ(Tnmt_BuildBracket(5, 1, TNMT_KIND_QUALIFIER), 0);
  PlayToTheEnd();
  BracketNode& f = Tnmt_Nodes()[Tnmt_FinalNode()];
  f.school = 0;  // someone else won
  const TnmtAnnouncement a = Tnmt_SettleFinal(10);
  EXPECT_EQ(cp932::ToUtf8(a.text), "P05S0が優勝を決めました！");
  EXPECT_EQ(Rec_U16(Game_State().system, 33309), 1);
  EXPECT_EQ(Rec_U8(Game_State().system, 0x1d), 0);
}

// The school newspaper reads the autumn champions: the qualifier's school
// (code 12) and the regional's prefecture and school (code 13).
TEST_F(TnmtResultsTest, TheAutumnClosesNoteTheirChampions) {
  SystemRecord& sys = Game_State().system;
  System_ForgetAutumnChampions(sys);
  Rand_Seed(4);
  Tnmt_ResetForPrefecture(5);
  ASSERT_EQ(Tnmt_BuildBracket(5, 1, TNMT_KIND_QUALIFIER), 0);
  PlayToTheEnd();
  const BracketNode& f = Tnmt_Nodes()[Tnmt_FinalNode()];
  // Copied before settling, so the expectations rest on the winner as played and not on what the
  // node holds afterwards.
  const int prefecture = f.prefecture;
  const int school = f.school;
  Tnmt_SettleFinal(12);
  EXPECT_EQ(sys.qualifier_champion, school);
  EXPECT_EQ(sys.regional_champion_school, 255);
  Tnmt_SettleFinal(13);
  EXPECT_EQ(sys.regional_champion_prefecture, prefecture);
  EXPECT_EQ(sys.regional_champion_school, school);
}

TEST_F(TnmtResultsTest, SummerFlowFillsTheFortyNineNationalPlaces) {
  // Bytes of 0xFF make an unfilled prefecture read as negative, which the check on p below relies
  // on.
  std::memset(&Game_State().taikai, 0xFF, sizeof(TaikaiRecord));
  Tnmt_RecordEntrant(Game_State().taikai, 5, 2, 0);
  Rand_Seed(11);
  Tnmt_PlayOtherSummerQualifiers();
  std::set<int> prefectures;
  for (int place = 0; place < 49; ++place) {
    const int p = Game_State().taikai.prefecture[place];
    ASSERT_GE(p, 0) << place;
    EXPECT_EQ(NationalSlotOrder[static_cast<std::size_t>(p)], place);
    EXPECT_LT(Game_State().taikai.school[place], 4 + p % 5);
    prefectures.insert(p);
  }
  EXPECT_EQ(prefectures.size(), 49u);
  // Each representative has a school file that takes part this year.
  const int p = 12;
  const int s = Game_State().taikai.school[NationalSlotOrder[p]];
  char name[16];
  std::snprintf(name, sizeof name, "C%02d%03d.ZRD", p, s);
  SchoolRecord read{};
  ASSERT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, nullptr, &read, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Rec_U8(read, 2), 1);
  EXPECT_EQ(Rec_U8(read, 1037), 0);
  EXPECT_NE(Rec_U8(read, 44) + Rec_U8(read, 48), -1) << "rated";
}

TEST_F(TnmtResultsTest, AutumnFlowGivesTwoPerPrefectureAndRegionsThirtyTwoCandidates) {
  std::memset(&Game_State().taikai, 0xFF, sizeof(TaikaiRecord));
  Tnmt_RecordEntrant(Game_State().taikai, 5, 2, 1);
  Tnmt_RecordEntrant(Game_State().taikai, 5, 3, 2);
  Rand_Seed(12);
  Tnmt_PlayOtherAutumnQualifiers();
  for (int p = 0; p < PREFECTURES; ++p) {
    // Autumn gives place s the two neighbouring entries 2s and 2s + 1, so place 5 owns entries 10
    // and 11.
    const int s = NationalSlotOrder[static_cast<std::size_t>(p)];
    EXPECT_EQ(Game_State().taikai.prefecture[2 * s], p);
    EXPECT_EQ(Game_State().taikai.prefecture[2 * s + 1], p);
    EXPECT_NE(Game_State().taikai.school[2 * s], Game_State().taikai.school[2 * s + 1]);
  }

  std::memset(&InvitationalCandidates(), 0xFF, sizeof(TaikaiRecord));
  Tnmt_PlayOtherRegionals();
  // The own region (1) is left to the own regional; every other region's
  // quota is filled with schools of that region.
  int filled = 0;
  for (int e = 0; e < 32; ++e) {
    const int p = InvitationalCandidates().prefecture[e];
    if (p < 0) continue;
    ++filled;
    const int region = RegionOfPrefecture[static_cast<std::size_t>(p)];
    EXPECT_GE(e, InvitationalFirstEntry[static_cast<std::size_t>(region)]);
    EXPECT_LT(e, InvitationalFirstEntry[static_cast<std::size_t>(region)] +
                     InvitationalQuota[static_cast<std::size_t>(region)]);
  }
  EXPECT_EQ(filled, 32 - InvitationalQuota[1]);
}

}  // namespace
