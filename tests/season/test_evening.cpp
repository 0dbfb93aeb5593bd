/*
 * Runs the three evening steps (recovery, end of scouting, end of a recruit search) against a
 * freshly built club and checks the bytes they leave in the player and manager records. A step is
 * called again and again until it returns EVENING_DONE; a 1 in the collected results stands for a
 * notice shown and a 2 for work done silently with more to follow. The steps remember between
 * calls how far they got this evening, so the fixture resets those cursors around each test.
 * RecordingServices catches the notices and DrawScript supplies the random draws, which lets a
 * test name both the exact message and the exact draw that led to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "media/random.h"
#include "season/calendar/today.h"
#include "season/events/evening.h"
#include "tests/season/season_fixture.h"
#include "tests/season/recording_services.h"

namespace {

class EveningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameState& g = seasontest::FreshClub(20);
    DateWord d = 0;
    DateWord_SetMonth(d, 5);
    DateWord_SetDay(d, 9);
    g.system.date = d;
    System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
    // The cursors are reset apart from the club data. Without this, a step could take the evening
    // as already handled and skip the players or managers a test has just prepared.
    Evt_ResetEveningCursors();
  }
  void TearDown() override { Evt_ResetEveningCursors(); }

  // Changes the date only and leaves the cursors alone, so a test can show that a new date by
  // itself lets a step count again.
  static void NextDay() {
    DateWord d = Game_State().system.date;
    DateWord_SetDay(d, DateWord_Day(d) + 1);
    Game_State().system.date = d;
  }
  static PlayerRecord& Player(int i) { return Game_State().team[static_cast<std::size_t>(i)]; }
  static ManagerRecord& Manager(int i) { return Game_State().managers[static_cast<std::size_t>(i)]; }
  // Runs a step until it reports nothing more, answering every notice.
  static std::vector<int> RunOut(int (*step)(HWND, int), int kind) {
    std::vector<int> results;
    // The guard stops a step that fails to reach EVENING_DONE: the loop then returns 200 results
    // and the comparison fails instead of hanging.
    for (int guard = 0; guard < 200; ++guard) {
      results.push_back(step(nullptr, kind));
      if (results.back() == EVENING_DONE) break;
    }
    return results;
  }
  // Scouting and recruiting take no kind, so these two wrappers drop it to fit the signature
  // RunOut calls.
  static int Scout(HWND owner, int) { return Evt_FinishScouting(owner); }
  static int Recruit(HWND owner, int) { return Evt_FinishRecruitSearch(owner); }
};

TEST_F(EveningTest, StrainWarningsFadeByOneKeepingTheLowBits) {
  // The upper six bits of byte 89 are the counter and the low two bits are kept. 0x07 is counter 1
  // with low bits 3 and becomes 0x03; 0xFF goes from 63 to 62, giving 0xFB. A counter of 0 stays
  // at 0, so 0x03 is unchanged.
  const U8 before[] = {0x00, 0x03, 0x04, 0x07, 0xFF};
  for (int i = 0; i < 5; ++i) Rec_SetU8(Player(i), 89, before[i]);
  Rec_SetU8(Game_State().team[49], 89, 0x10);  // every slot, not only the club's
  EXPECT_EQ(Evt_RunRecoveryStep(nullptr, 0), EVENING_DONE);
  const U8 after[] = {0x00, 0x03, 0x00, 0x03, 0xFB};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Rec_U8(Player(i), 89), after[i]) << i;
  EXPECT_EQ(Rec_U8(Game_State().team[49], 89), 0x0C);
  EXPECT_EQ(Evt_RunRecoveryStep(nullptr, 3), EVENING_DONE);
}

TEST_F(EveningTest, HospitalStaysEndWithANoticeAndFullStrength) {
  struct Case {
    const char* name;
    // Bit 0 means in hospital and the bits above it count the days: 0x05 is two days and drops to
    // 0x03, one day. Release clears the whole byte.
    U8 hospital;
    int mode;
    std::vector<int> results;
    U8 hospital_after;
    bool released;
  };
  const Case cases[] = {
      {"two days left", 0x05, PLAY_MODE_SEASON_DAY, {0}, 0x03, false},
      {"last day", 0x03, PLAY_MODE_SEASON_DAY, {1, 0}, 0x00, true},
      {"the byte 1: in hospital with no days left", 0x01, PLAY_MODE_SEASON_DAY, {1, 0}, 0x00, true},
      {"last day on a tournament day: no notice", 0x03, PLAY_MODE_TOURNAMENT_DAY, {2, 0}, 0x00, true},
      {"not in hospital", 0x00, PLAY_MODE_SEASON_DAY, {0}, 0x00, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new club and reset cursors, because gtest calls SetUp just once for the
    // whole test.
    SetUp();
    System_SetPlayMode(Game_State().system, static_cast<unsigned>(c.mode));
    PlayerRecord& p = Player(4);
    Rec_SetU8(p, 88, c.hospital);
    Player_SetCondition(p, 4);
    seasontest::RecordingServices shell;
    EXPECT_EQ(RunOut(&Evt_RunRecoveryStep, 1), c.results);
    EXPECT_EQ(Rec_U8(p, 88), c.hospital_after);
    EXPECT_EQ(Player_Condition(p), c.released ? 1u : 4u);
    // Release lowers the maximum strength to the current strength. A player who is not released
    // keeps the 400 that the fixture gave him.
    EXPECT_EQ(p.strength_max, c.released ? p.strength : 400);
    // On a tournament day the release itself is the same, but the step returns 2 instead of 1 and
    // opens no window.
    const bool notice = c.released && c.mode == PLAY_MODE_SEASON_DAY;
    ASSERT_EQ(shell.shown.size(), notice ? 1u : 0u);
    if (notice) {
      EXPECT_EQ(shell.shown[0].lines[0], "%s1\n療養が終わりました！");
      EXPECT_EQ(shell.shown[0].cast_player, 4);
      EXPECT_EQ(shell.shown[0].reply, REPLY_RECOVERY);
      EXPECT_EQ(shell.shown[0].x, 72);
      EXPECT_EQ(shell.shown[0].y, 115);
      EXPECT_EQ(shell.shown[0].buttons, MSGWND_BUTTON_NONE);
    }
  }
}

TEST_F(EveningTest, InjuriesHealOutsideHospitalOnlyAndNotOnTheDayOfRelease) {
  PlayerRecord& healed = Player(1);
  healed.injury_days = 1;
  Rec_SetU16(healed, 1114, 0xFFFF);
  Player_SetCondition(healed, 3);
  PlayerRecord& released = Player(2);
  Rec_SetU8(released, 88, 0x03);
  released.injury_days = 3;
  // 0x09 is four days in hospital, so this player is still inside after step 1 and his injury must
  // not count down.
  PlayerRecord& inside = Player(3);
  Rec_SetU8(inside, 88, 0x09);
  inside.injury_days = 2;
  seasontest::RecordingServices shell;
  EXPECT_EQ(RunOut(&Evt_RunRecoveryStep, 1), (std::vector<int>{1, 0}));
  EXPECT_EQ(RunOut(&Evt_RunRecoveryStep, 2), (std::vector<int>{1, 0}));
  EXPECT_EQ(healed.injury_days, 0);
  // Healing clears bits 6 and 7 of the word and leaves the other fourteen bits as they were.
  EXPECT_EQ(Rec_U16(healed, 1114), 0xFF3F);
  EXPECT_EQ(Player_Condition(healed), 1u);
  // Step 1 released this player the same evening, so step 2 leaves his three injury days alone;
  // they start to fall on the next day.
  EXPECT_EQ(released.injury_days, 3);
  EXPECT_EQ(inside.injury_days, 2);
  ASSERT_EQ(shell.shown.size(), 2u);
  EXPECT_EQ(shell.shown[1].lines[0], "%s1\n怪我が治りました！");
  EXPECT_EQ(shell.shown[1].cast_player, 1);
  // A second pass the same evening finds nothing more.
  EXPECT_EQ(Evt_RunRecoveryStep(nullptr, 2), EVENING_DONE);
  NextDay();
  EXPECT_EQ(RunOut(&Evt_RunRecoveryStep, 2), (std::vector<int>{0}));
  EXPECT_EQ(released.injury_days, 2);
  EXPECT_EQ(inside.injury_days, 2);
}

TEST_F(EveningTest, TheAdvanceModeShowsNothingAndGoesOn) {
  Rec_SetU8(Player(1), 88, 0x03);
  Rec_SetU8(Player(2), 88, 0x03);
  seasontest::RecordingServices shell;
  shell.advance_mode = 1;
  // Both players are released, one per call, and each gives a 2 because no notice has to be
  // answered.
  EXPECT_EQ(RunOut(&Evt_RunRecoveryStep, 1), (std::vector<int>{2, 2, 0}));
  EXPECT_EQ(Rec_U8(Player(2), 88), 0);
  EXPECT_TRUE(shell.shown.empty());
}

TEST_F(EveningTest, ANoticeThatDoesNotOpenFails) {
  Rec_SetU8(Player(1), 88, 0x03);
  seasontest::RecordingServices shell;
  shell.show_result = -1;
  EXPECT_EQ(Evt_RunRecoveryStep(nullptr, 1), EVENING_FAILED);
}

TEST_F(EveningTest, ScoutingEndsAfterItsEighthDayWithAThirtyDayReport) {
  GameState& g = Game_State();
  g.school.manager_count = 3;
  // Managers 0 to 2 are numbered by position; the number also selects the report slot checked
  // below.
  for (int m = 0; m < 3; ++m) Manager(m).index_word = static_cast<U8>(m);
  // The upper half of byte 50 is the job: 1 scouting, 2 searching, 3 visiting. Ending a job clears
  // that half and keeps the lower one, so 0x1B becomes 0x0B.
  Rec_SetU8(Manager(0), 50, 0x15);  // scouting, star sign 5
  Rec_SetU8(Manager(0), 53, 3);
  Rec_SetU8(Manager(1), 50, 0x27);  // searching: not this step
  Rec_SetU8(Manager(2), 50, 0x1B);
  Rec_SetU8(Manager(2), 53, 7);
  seasontest::RecordingServices shell;
  // Manager 0 goes from day 3 to 4 and gives the 2, manager 1 is passed over without a result, and
  // manager 2 reaches day 8 and gives the notice.
  EXPECT_EQ(RunOut(&Scout, 0), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Rec_U8(Manager(0), 53), 4);
  EXPECT_EQ(Rec_U8(Manager(0), 50), 0x15);
  EXPECT_EQ(Rec_U8(Manager(2), 53), 8);
  EXPECT_EQ(Rec_U8(Manager(2), 50), 0x0B);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS + 2), 30);
  ASSERT_EQ(shell.shown.size(), 1u);
  EXPECT_EQ(shell.shown[0].lines[0], "%m1\n調査が終わりました！\nこの調査内容は３０日間有効です。");
  EXPECT_EQ(shell.shown[0].cast_manager, 2);
  EXPECT_EQ(shell.shown[0].reply, REPLY_SCOUTING_DONE);
  // Once per day: called again the same evening it does nothing.
  EXPECT_EQ(Evt_FinishScouting(nullptr), EVENING_DONE);
  EXPECT_EQ(Rec_U8(Manager(0), 53), 4);
  NextDay();
  // The new date lets manager 0 count again. Manager 2 has no job any more, so no second notice
  // comes.
  EXPECT_EQ(Evt_FinishScouting(nullptr), EVENING_AGAIN);
  EXPECT_EQ(Rec_U8(Manager(0), 53), 5);
}

class RecruitTest : public EveningTest {
 protected:
  void SetUp() override {
    EveningTest::SetUp();
    GameState& g = Game_State();
    g.school.manager_count = 1;
    Manager(0).index_word = 0;
    // Byte 45 is the ability that the success draw is compared with.
    Rec_SetU8(Manager(0), 45, 15);
  }
  static void Searching(int days_left) {
    Rec_SetU8(Manager(0), 50, 0x24);
    // The upper three bits of byte 55 hold the days left, so days_left must stay within 0 to 7.
    // Two days give 0x43, then 0x23, then 0x03 when the search ends.
    Rec_SetU8(Manager(0), 55, static_cast<U8>(days_left << 5 | 0x03));
    Rec_SetU8(Manager(0), 56, 0x03);
  }
};

TEST_F(RecruitTest, ASearchCountsDownThenFindsACandidate) {
  GameState& g = Game_State();
  // Entries 36 to 55 are the recruit list, and an entry in use carries its position plus one. With
  // 36 taken, the candidate must land in 37 with index 38.
  g.kounai[36].index = 37;  // the first entry is taken
  Searching(2);
  seasontest::RecordingServices shell;
  {
    seasontest::DrawScript script;
    // A day that merely counts down draws nothing, and unlike a counted scouting day it returns 0
    // at once.
    EXPECT_EQ(RunOut(&Recruit, 0), (std::vector<int>{0}));
    EXPECT_TRUE(script.draws().empty());
  }
  EXPECT_EQ(Rec_U8(Manager(0), 55), 0x23);
  NextDay();
  // A draw equal to the ability still succeeds: 15 against 15 finds someone, while 16 fails in the
  // next test. The draws that build the candidate are not scripted, hence the range checks on his
  // category.
  seasontest::DrawScript script({15});
  EXPECT_EQ(RunOut(&Recruit, 0), (std::vector<int>{1, 0}));
  EXPECT_EQ(Rec_U8(Manager(0), 50), 0x04);
  EXPECT_EQ(Rec_U8(Manager(0), 55), 0x03);
  EXPECT_EQ(Rec_U8(Manager(0), 56), 0x02);
  const PlayerRecord& found = g.kounai[37];
  EXPECT_EQ(found.index, 38);
  EXPECT_GE(found.category, 4);
  EXPECT_LE(found.category, 9);
  EXPECT_EQ(Rec_U8(found, 77), 1);
  ASSERT_GE(script.draws().size(), 3u);
  EXPECT_EQ(script.draws()[0], seasontest::Draw(0, 30));
  EXPECT_EQ(script.draws().back(), seasontest::Draw(0, 4));
  ASSERT_EQ(shell.shown.size(), 1u);
  const std::vector<std::string> found_lines = {
      "監督！　いい人見つけましたよ！　勧誘リストに登録しますね！",
      "バッチリいい人見つけてきましたよ！　それじゃ、勧誘リストに登録しておきますね！",
      "監督、見つけてきました。勧誘リストに登録します。", "選手候補発見！　勧誘リストに加えます！！",
      "任務完了…。これより勧誘リストに登録する。"};
  EXPECT_NE(std::find(found_lines.begin(), found_lines.end(), shell.shown[0].lines[0]), found_lines.end());
  EXPECT_EQ(shell.shown[0].reply, REPLY_RECRUIT_DONE);
}

TEST_F(RecruitTest, ASearchFailsOnTheAbilityDrawOrAFullList) {
  struct Case {
    const char* name;
    int ability, draw;
    bool full, female;
    std::vector<seasontest::Draw> draws;
  };
  // Each case ends after two draws, the ability and the spoken line. A full list is thus noticed
  // before any candidate is generated.
  const Case cases[] = {
      {"ability 15 against 16", 15, 16, false, false, {{0, 30}, {0, 4}}},
      {"ability 0 against 0 passes the draw but the list is full", 0, 0, true, false, {{0, 30}, {0, 4}}},
      {"a female manager draws from four lines", 15, 30, false, true, {{0, 30}, {0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Rec_SetU8(Manager(0), 45, static_cast<U8>(c.ability));
    Manager_SetFemale(Manager(0), c.female ? 1 : 0);
    if (c.full) {
      for (int j = 0; j < 20; ++j) Game_State().kounai[static_cast<std::size_t>(36 + j)].index = static_cast<U8>(37 + j);
    }
    Searching(1);
    seasontest::RecordingServices shell;
    seasontest::DrawScript script({c.draw, 3});
    EXPECT_EQ(RunOut(&Recruit, 0), (std::vector<int>{1, 0}));
    EXPECT_EQ(script.draws(), c.draws);
    ASSERT_EQ(shell.shown.size(), 1u);
    EXPECT_EQ(shell.shown[0].lines[0], "見つかりませんでした。次こそは！");
    // In the full case entry 36 was filled by the test itself, so it is checked for emptiness only
    // in the others.
    if (!c.full) {
      EXPECT_EQ(Game_State().kounai[36].index, 0);
    }
  }
}

TEST_F(RecruitTest, AVisitBringsTheStudentIntoTheClubOrNot) {
  struct Case {
    const char* name;
    int grade, draw;
    U8 bar;
    bool joins;
  };
  const Case cases[] = {
      {"joins as a second-year", 1, 0, 0, true},
      {"barred", 1, 0, 1, false},
      {"twenty first-years already", 0, 0, 0, false},
      {"ability draw fails", 1, 16, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    GameState& g = Game_State();
    // Twenty first-years fill that year, which blocks grade 0 but leaves room for the second-year
    // of the other cases.
    g.school.first_years = 20;
    g.school.second_years = 3;
    PlayerRecord& student = g.kounai[40];
    student.index = 41;
    student.category = 5;
    Player_SetYear(student, static_cast<unsigned>(c.grade));
    Rec_SetU8(student, 78, c.bar);
    std::memcpy(student.family_name, "STUDENT", 7);
    Rec_SetU8(Manager(0), 50, 0x31);
    // Byte 54 names the visited student by his index, 41, which is entry 40.
    Rec_SetU8(Manager(0), 54, 41);
    seasontest::RecordingServices shell;
    // The first value meets ability 15, so 0 passes and 16 fails. The 7 is there for the student's
    // own line, one of ten.
    seasontest::DrawScript script({c.draw, 7});
    EXPECT_EQ(RunOut(&Recruit, 0), (std::vector<int>{1, 0}));
    EXPECT_EQ(Rec_U8(Manager(0), 50), 0x01);
    ASSERT_EQ(shell.shown.size(), 1u);
    if (c.joins) {
      EXPECT_EQ(g.school.second_years, 4);
      // The new second-year goes behind the 20 first-years and 3 second-years, at position 23. His
      // index is rewritten to that position and his old entry is freed.
      const PlayerRecord& joined = g.team[23];
      EXPECT_EQ(joined.index, 23);
      EXPECT_EQ(joined.category, 0);
      EXPECT_EQ(std::memcmp(joined.family_name, "STUDENT", 7), 0);
      EXPECT_EQ(g.kounai[40].index, 0);
      ASSERT_EQ(shell.shown[0].lines.size(), 2u);
      EXPECT_EQ(shell.shown[0].lines[0], "勧誘できました！");
      EXPECT_EQ(shell.shown[0].lines[1], "　野球っておもしろいですか？");
      EXPECT_EQ(shell.shown[0].cast_player, 23);
      EXPECT_EQ(script.draws().back(), seasontest::Draw(0, 9));
    } else {
      EXPECT_EQ(g.school.second_years, 3);
      EXPECT_EQ(g.kounai[40].index, 41);
      EXPECT_EQ(shell.shown[0].lines[0], "勧誘出来ませんでした。");
    }
  }
}

}  // namespace
