// The school walk in the running program on the forged game folder: the
// menu's walk command opens the map; a place chosen by a click lists its
// people, a student candidate is chosen and OK starts the recruiting talk;
// "■勧誘する" with a join drawn and the answer read to its end make him a
// club player, refresh the information screens and close the walk. A
// second walk where "■勧誘しない" is chosen plays the declined block and
// changes nobody.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/info_refresh.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/walk.h"
#include "tests/app/running_program.h"
#include "tests/app/walk_season_day.h"

namespace {

constexpr int kStudentSlot = 20;  // person number 21, a second-year candidate

int g_refreshes = 0;
int CountRefresh() {
  ++g_refreshes;
  return 0;
}

// The first draw of 1..100 answers 1 (recruiting is offered), every later
// one 95 (the student joins); every other draw its low end (the first block
// of each scene).
int g_percent_draws = 0;
std::int32_t Joins(void*, std::int32_t lo, std::int32_t hi, std::int32_t) {
  if (lo == 1 && hi == 100) return g_percent_draws++ == 0 ? 1 : 95;
  return lo;
}

class WalkRoadTest : public RunningProgramTest {
 protected:
  WalkRoadTest() : RunningProgramTest("zrn_walk_") {}
  void TearDown() override {
    Rand_SetDrawHook(nullptr, nullptr);
    RunningProgramTest::TearDown();
  }
  // A club of eight on a June weekday, reputation 500, saved into slot 1
  // and loaded back, the season entered up to the day's commands.
  void LoadSeasonDay() {
    GameState& g = Game_State();
    walkday::FillClub(g);
    g.director.recruiting = 500;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
  }
  static HWND Client() { return Holder(HOLDER_WALK).client; }
  static WalkState* State() { return Client() ? Walk_StateOf(Client()) : nullptr; }
  // Opens the walk and puts a second-year candidate alone at the
  // second-year classroom; returns his record.
  PlayerRecord* OpenWithStudent() {
    Menu_Command(MainFrame.frame, CMD_WALK, 0);
    RunTurns(50);
    if (!State()) return nullptr;
    PlayerRecord& student = Game_State().kounai[kStudentSlot];
    std::memset(&student, 0, sizeof student);
    student.index = kStudentSlot + 1;
    student.category = 4;
    Player_SetYear(student, 1);
    const std::string sj = cp932::FromUtf8("佐々木");
    std::memcpy(student.family_name, sj.data(), sj.size());
    State()->lists.count[WALK_CLASSROOM_2] = 1;
    State()->lists.list[WALK_CLASSROOM_2][0] = kStudentSlot;
    const POINT at = Walk_PlaceButton(WALK_CLASSROOM_2);
    ClickIn(Client(), at.x + 40, at.y + 16);
    ClickRow(State()->list, 0);
    return &student;
  }
  // Clicks past the message window's lines until `done` holds.
  template <typename Pred>
  bool ReadUntil(Pred done) {
    for (int i = 0; i < 20 && !done(); ++i) {
      if (!MsgWndHolder.client || !IsWindow(MsgWndHolder.client)) {
        RunTurns(20);
        continue;
      }
      RECT r{};
      GetWindowRect(MsgWndHolder.client, &r);
      ClickAt(POINT{r.left + 200, r.top + 120});
    }
    return done();
  }
  // Clicks choice row 0 or 1 of the director's balloon, at the lower left
  // of the message frame.
  void Choose(int row) {
    RECT r{};
    GetWindowRect(MsgWndHolder.frame, &r);
    ClickAt(POINT{r.left + 150, r.top + 180 + 13 * row});
  }
};

TEST_F(WalkRoadTest, AStudentInvitedAndJoiningBecomesAClubPlayer) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  PlayerRecord* student = OpenWithStudent();
  ASSERT_NE(student, nullptr);
  ASSERT_EQ(State()->chosenNumber, kStudentSlot + 1);
  const PlayerRecord before = *student;

  g_percent_draws = 0;
  Rand_SetDrawHook(&Joins, nullptr);
  SendMessageA(Client(), WM_COMMAND, COMMAND_OK, 0);
  RunTurns(50);
  ASSERT_NE(State(), nullptr);
  EXPECT_STREQ(State()->talk.played.scene, "talk_middle");
  EXPECT_EQ(Game_State().system.command_used, 1);
  // Read up to the choice line and invite him.
  ASSERT_TRUE(ReadUntil([] { return MsgWndHolder.frame && State() && State()->talk.played.choices == 2; }));
  RECT r{};
  GetWindowRect(MsgWndHolder.client, &r);
  ClickAt(POINT{r.left + 200, r.top + 120});
  const InfoRefreshHooks saved = InfoRefresh;
  InfoRefresh.refresh[INFO_REFRESH_DATA_WND] = &CountRefresh;
  g_refreshes = 0;
  Choose(0);
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->recruitResult, WALK_JOINS);
  EXPECT_STREQ(State()->talk.played.scene, "joined");
  // He joins only when the answer has been read to its end.
  EXPECT_EQ(Game_State().school.second_years, 4);
  ASSERT_TRUE(ReadUntil([] { return Client() == nullptr; }));
  InfoRefresh = saved;
  Rand_SetDrawHook(nullptr, nullptr);

  const GameState& g = Game_State();
  EXPECT_EQ(g.school.second_years, 5);
  const PlayerRecord& joined = g.team[8];
  EXPECT_EQ(joined.index, 8);
  EXPECT_EQ(joined.category, 0);
  EXPECT_EQ(std::memcmp(joined.family_name, before.family_name, sizeof joined.family_name), 0);
  EXPECT_EQ(g.kounai[kStudentSlot].index, 0);  // his slot is empty for a later walk
  EXPECT_EQ(g_refreshes, 1);
}

TEST_F(WalkRoadTest, LettingTheInvitationGoChangesNobody) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  PlayerRecord* student = OpenWithStudent();
  ASSERT_NE(student, nullptr);
  g_percent_draws = 0;
  Rand_SetDrawHook(&Joins, nullptr);
  SendMessageA(Client(), WM_COMMAND, COMMAND_OK, 0);
  RunTurns(50);
  ASSERT_TRUE(ReadUntil([] { return MsgWndHolder.frame && State() && State()->talk.played.choices == 2; }));
  RECT r{};
  GetWindowRect(MsgWndHolder.client, &r);
  ClickAt(POINT{r.left + 200, r.top + 120});
  Choose(1);
  ASSERT_NE(State(), nullptr);
  EXPECT_STREQ(State()->talk.played.scene, "declined");
  EXPECT_EQ(State()->talk.played.block, 1);  // the middle band's block 1 has the value 0
  EXPECT_EQ(State()->recruitResult, 0);
  ASSERT_TRUE(ReadUntil([] { return Client() == nullptr; }));
  Rand_SetDrawHook(nullptr, nullptr);
  EXPECT_EQ(Game_State().school.second_years, 4);
  EXPECT_EQ(Game_State().kounai[kStudentSlot].index, kStudentSlot + 1);
  EXPECT_EQ(Game_State().system.command_used, 1);
}

}  // namespace
