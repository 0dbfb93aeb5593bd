// The form change in the running program on the forged game folder: the
// menu's command opens the screen; an absent player, a change already
// running, the current form, Cancel and a closing before OK are walked by
// clicks; OK starts a change with the director's two-line proposal and a
// stop speaks its one line; and the next day's evening announces two
// changes that end, steps every player once and goes on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/changetd.h"
#include "screens/school/gakreport.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr int kAbsent = 4;
constexpr int kRunning = 2;  // a pitching change runs

class ChangetdRoadTest : public RunningProgramTest {
 protected:
  ChangetdRoadTest() : RunningProgramTest("zrn_changetd_") {}
  static HWND Client() { return Holder(HOLDER_CHANGETD).client; }
  static ChangetdState* State() { return Changetd_StateOf(Client()); }
  void ClickRow(int row) { RunningProgramTest::ClickRow(State()->list, row); }
  void ClickOption(int set, int entry) {
    int x = 0, y = 0;
    ASSERT_TRUE(Changetd_OptionPlace(set, entry, &x, &y));
    ClickIn(Client(), x + 40, y + 50);
  }
  void ClickButton(HWND button) {
    POINT p{10, 10};
    ClientToScreen(button, &p);
    ClickAt(p);
  }
  static bool MessageOpen() { return MsgWndHolder.client && IsWindow(MsgWndHolder.client); }
  // The line the message window shows, in UTF-8.
  static std::string MessageText() {
    MsgWndState st{};
    if (!MessageOpen() || MsgWnd_Inspect(MsgWndHolder.client, &st) != 0 || !st.text) return "";
    return cp932::ToUtf8(st.text);
  }
  void ClickMessage() { ClickIn(MsgWndHolder.client, 200, 120); }
  void ClickThrough() {
    for (int i = 0; i < 10 && MessageOpen(); ++i) ClickMessage();
    RunTurns(50);
  }
  // A club of twelve with one club manager, practice planned every day,
  // on May 10 of its first year; saved into slot 1 and loaded back; the
  // season's morning waits on the school map.
  void ReachTheMorning() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, 4, 9, 3);
    g.system.screen_flags[19] = 1;  // explained before
    seasonclub::PlanPracticeEveryDay(g);
    g.school.manager_count = 1;
    seasonclub::FillTwelveFirstYears(g);
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      Rec_SetU16(p, 91, 300);
      Rec_SetU16(p, 93, 200);
      Rec_SetU16(p, 95, 200);
      Rec_SetU8(p, 105, 255);
      Rec_SetU8(p, 111, 150);
      p.contact = p.eye = p.control = p.pitch_power = p.speed = 6;
      p.contact_max = p.eye_max = p.control_max = p.pitch_power_max = p.speed_max = 12;
    }
    ManagerRecord& m = g.managers[0];
    Rec_SetU8(m, 0, 0x20);
    const std::string sj = cp932::FromUtf8("森");
    std::memcpy(m.family_name, sj.data(), sj.size());
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    RunTurns(100);
  }
  void OpenScreen() {
    Menu_Command(MainFrame.frame, CMD_CHANGETD, 0);
    RunTurns(50);
    ASSERT_NE(State(), nullptr);
  }

};

TEST_F(ChangetdRoadTest, TheModeWalkByClicks) {
  ReachTheMorning();
  GameState& g = Game_State();
  ASSERT_EQ(Rec_U16(g.director, 36), 0);
  ASSERT_EQ(g.director.batting_form, 0);
  g.team[kAbsent].absent_today = 1;
  Player_SetPitchingChangeDays(g.team[kRunning], 9);
  OpenScreen();
  char caption[64] = {};
  GetWindowTextA(GetParent(Client()), caption, sizeof caption);
  EXPECT_EQ(cp932::ToUtf8(caption), "［ 投打転向 ］");

  // An absent player: the manager says so and nobody is chosen.
  ClickRow(kAbsent);
  EXPECT_EQ(State()->selected, -1);
  EXPECT_EQ(MessageText(), "今日は来ていませんよ。");
  EXPECT_FALSE(IsWindowEnabled(Client()));
  ClickThrough();
  EXPECT_TRUE(IsWindowEnabled(Client()));
  ClickOption(0, 0);  // no player chosen: no action
  EXPECT_EQ(Changetd_Mode(*State()), CHANGETD_MODE_NONE);

  // A pitching change runs: that action is refused, back to the actions.
  ClickRow(kRunning);
  ASSERT_EQ(State()->selected, kRunning);
  ClickOption(0, 1);
  EXPECT_EQ(Changetd_Mode(*State()), CHANGETD_MODE_NONE);
  EXPECT_EQ(MessageText(), "現在、投法転向中です。\n変えたい場合は一旦中止してください。");
  ClickThrough();
  EXPECT_TRUE(IsWindowEnabled(Client()));
  EXPECT_TRUE(IsWindowEnabled(State()->list));
  // The stop with one change running: OK at once; another player in the
  // list, which stays open, takes the screen back to the actions.
  ClickOption(0, 2);
  EXPECT_EQ(Changetd_Mode(*State()), CHANGETD_MODE_STOP);
  EXPECT_TRUE(IsWindowVisible(State()->ok));
  ASSERT_TRUE(IsWindowEnabled(State()->list));
  ClickRow(1);
  EXPECT_EQ(State()->selected, 1);
  EXPECT_EQ(Changetd_Mode(*State()), CHANGETD_MODE_NONE);
  EXPECT_FALSE(IsWindowVisible(State()->ok));
  ClickRow(kRunning);
  ClickOption(0, 2);
  ASSERT_TRUE(IsWindowVisible(State()->ok));
  // Cancel steps back.
  ClickButton(State()->cancel);
  EXPECT_EQ(Changetd_Mode(*State()), CHANGETD_MODE_NONE);
  EXPECT_FALSE(IsWindowVisible(State()->ok));
  EXPECT_TRUE(IsWindowEnabled(State()->list));

  // Player 0 bats standard: that form cannot be chosen; Cancel clears a choice.
  ClickRow(0);
  ClickOption(0, 0);
  ASSERT_EQ(Changetd_Mode(*State()), CHANGETD_MODE_BATTING);
  EXPECT_FALSE(IsWindowEnabled(State()->list));
  ClickOption(1, 0);
  EXPECT_EQ(State()->choice[1], -1);
  EXPECT_FALSE(IsWindowVisible(State()->ok));
  ClickOption(1, 2);
  EXPECT_EQ(State()->choice[1], 2);
  EXPECT_TRUE(IsWindowVisible(State()->ok));
  ClickButton(State()->cancel);
  EXPECT_EQ(Changetd_Mode(*State()), CHANGETD_MODE_NONE);
  EXPECT_EQ(State()->choice[1], -1);
  EXPECT_FALSE(IsWindowVisible(State()->ok));
  EXPECT_TRUE(IsWindowEnabled(State()->list));

  // To the switch: OK commits, uses the day and plays the proposal.
  ClickOption(0, 0);
  ClickOption(1, 3);
  ClickButton(State()->ok);
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->done, 1);
  EXPECT_EQ(g.system.command_used, 1);
  EXPECT_EQ(Changetd_PlayerForm(g.team[0], FORM_BATTING), 3);
  // Counted while the old form still stood: standard, the director's own
  // (his batting byte is 0), with coaching 0: 30 + 5 - 8.
  EXPECT_EQ(Changetd_DaysLeft(g.team[0], FORM_BATTING), 27);
  EXPECT_EQ(g.team[0].contact, 5);
  ASSERT_TRUE(MessageOpen());
  const ScriptEntry proposal = State()->entries[0];
  const ScriptEntry answer = State()->entries[1];
  const int speakers[2] = {proposal.speaker, answer.speaker};
  EXPECT_EQ(proposal.left, CHANGETD_DIRECTOR);
  EXPECT_EQ(proposal.right, CHANGETD_PLAYER);
  EXPECT_EQ(speakers[0], 0);
  EXPECT_EQ(speakers[1], 1);
  const char* const end = State()->entries[2].text;
  EXPECT_EQ(end, nullptr);
  ClickMessage();
  ASSERT_NE(Client(), nullptr);  // the answer still shows
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
}

TEST_F(ChangetdRoadTest, TheStopAndAClosingBeforeOk) {
  ReachTheMorning();
  GameState& g = Game_State();
  // Player 2 threw overhand and runs a change to the tornado.
  Changetd_CommitPitching(g.director, g.team[kRunning], 3);
  const PlayerRecord before = g.team[1];

  // Closing the frame before OK changes nothing.
  OpenScreen();
  ClickRow(1);
  ClickOption(0, 1);
  ClickOption(2, 2);
  ASSERT_TRUE(IsWindowVisible(State()->ok));
  Frame_Close(GetParent(Client()));
  RunTurns(50);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(std::memcmp(&g.team[1], &before, sizeof before), 0);
  EXPECT_EQ(g.system.command_used, 0);

  OpenScreen();
  ClickRow(kRunning);
  ClickOption(0, 2);
  ClickButton(State()->ok);
  EXPECT_EQ(g.system.command_used, 1);
  EXPECT_EQ(Changetd_PlayerForm(g.team[kRunning], FORM_PITCHING), 0);
  EXPECT_EQ(Changetd_DaysLeft(g.team[kRunning], FORM_PITCHING), 0);
  EXPECT_EQ(g.team[kRunning].speed, 3);  // the drop for leaving overhand stays
  EXPECT_EQ(MessageText(), "投法の転向を中止します。");
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
}

TEST_F(ChangetdRoadTest, TwoChangesEndingInTheEveningGiveTwoNotices) {
  ReachTheMorning();
  GameState& g = Game_State();
  Player_SetPitchingChangeDays(g.team[3], 1);
  Player_SetBattingChangeDays(g.team[7], 1);
  for (int i : {1, 5, 9}) Player_SetBattingChangeDays(g.team[static_cast<std::size_t>(i)], 10);
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_GAKREPORT).client && IsWindow(Holder(HOLDER_GAKREPORT).client); }));
  SendMessageA(Holder(HOLDER_GAKREPORT).client, WM_COMMAND, GAKREPORT_CMD_OK, 0);

  // Each notice is clicked past as it comes, watching the scene every turn.
  std::vector<std::string> notices;
  std::vector<int> scenes;
  HWND seen = nullptr;
  int last_click = -100;
  int code = 0;
  for (int turn = 0; turn < 20000 && SceneState != SCENE_SCOUTING_NOTICE; ++turn) {
    if (MessageOpen()) {
      if (MsgWndHolder.client != seen) {
        seen = MsgWndHolder.client;
        notices.push_back(MessageText());
        EXPECT_EQ(FormChangeNoticePending, 1);
      }
      if (turn - last_click > 30) {
        POINT p{200, 120};
        ClientToScreen(MsgWndHolder.client, &p);
        platform::Headless_MouseMove(p.x, p.y);
        platform::Headless_Click(p.x, p.y);
        last_click = turn;
      }
    }
    ASSERT_FALSE(App_RunTurn(&code));
    if (scenes.empty() || scenes.back() != SceneState) scenes.push_back(SceneState);
  }
  ASSERT_EQ(SceneState, SCENE_SCOUTING_NOTICE);
  ASSERT_EQ(notices.size(), 2u);
  for (const std::string& n : notices) EXPECT_EQ(n.rfind("青木くんが", 0), 0u) << n;
  EXPECT_EQ(FormChangeNoticePending, 0);
  // Both ended; everyone else was stepped once.
  EXPECT_EQ(Changetd_DaysLeft(g.team[3], FORM_PITCHING), 0);
  EXPECT_EQ(Changetd_DaysLeft(g.team[7], FORM_BATTING), 0);
  for (int i : {1, 5, 9}) EXPECT_EQ(Changetd_DaysLeft(g.team[static_cast<std::size_t>(i)], FORM_BATTING), 9) << i;
  // 3700 came back after each notice's reply.
  int waits = 0;
  for (std::size_t i = 1; i < scenes.size(); ++i) {
    if (scenes[i - 1] == SCENE_FORM_CHANGES && scenes[i] == SCENE_WAIT) ++waits;
  }
  EXPECT_EQ(waits, 2);
}

}  // namespace
