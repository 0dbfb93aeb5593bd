// The captain, club-motto and home-visit commands in the running program on
// the forged game folder: a saved club on a season day; each screen opened
// through Menu_Command and worked by clicks and its commands to the end of
// its scenes, the records checked after each; once the day's command is
// used, a press on the director button has the club manager say why
// nothing opens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/menu_command.h"
#include "app/shell/command_enable.h"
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
#include "platform/win_controls.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/commands/captain.h"
#include "screens/commands/katei.h"
#include "screens/commands/kyoukun.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr int kCaptain = 8;  // third year, rank 5
constexpr int kSkipper = 2;  // first year, skipping practice

class CaptainRoadTest : public RunningProgramTest {
 protected:
  CaptainRoadTest() : RunningProgramTest("zrn_captain_") {}

  void NextLine() {
    ASSERT_NE(MsgWndHolder.client, nullptr);
    RECT r{};
    GetWindowRect(MsgWndHolder.client, &r);
    ClickAt(POINT{r.left + 200, r.top + 120});
  }
  void Send(HWND client, int id, int high = 0) {
    SendMessageA(client, WM_COMMAND, static_cast<WPARAM>(id | (high << 16)), 0);
    RunTurns(50);
  }
  void NextDay() {
    Game_State().system.command_used = 0;
    Menu_RefreshCommands(0, 0);
    RunTurns(10);
  }
  // Twelve players on May 10 (four per year; ranks 2..13), the captain a
  // third year, one first year skipping practice, two club managers, the
  // last motto set 5 days ago; saved into slot 1 and loaded back.
  void LoadSeasonDay() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, 4, 9, 3);
    for (int explanation : {13, 18, 35}) g.system.screen_flags[explanation] = 1;
    System_SetClubMotto(g.system, 2);
    g.schedule.first_day_offset = 0;
    g.schedule.codes[39] = 1;
    g.schedule.codes[40] = 1;
    g.school.first_years = 4;
    g.school.second_years = 4;
    g.school.third_years = 4;
    g.school.manager_count = 2;
    g.school.day_counter = 5;
    std::memset(g.school.registered, 63, sizeof g.school.registered);
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = seasonclub::ClubPlayer(g, i, i == kSkipper ? "江藤" : "青木");
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      Player_SetYear(p, static_cast<unsigned>(i / 4));
      Rec_SetU8(p, 120, static_cast<U8>(i + 2));
      Rec_SetU16(p, 93, 100);
      Rec_SetU16(p, 95, 100);
      p.motivation = 150;
      p.nerve = 100;
    }
    Rec_SetU8(g.team[kCaptain], 120, 5);
    Player_SetCaptain(g.team[kCaptain], 1);
    Rec_SetU8(g.team[kSkipper], 86, 0x80);
    g.team[kSkipper].motivation = 30;
    for (int i = 0; i < 2; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      Manager_SetIndex(m, static_cast<unsigned>(i));
      Manager_SetFemale(m, 1);
      Manager_SetYear(m, 2);
      const std::string sj = cp932::FromUtf8(i == 0 ? "中村" : "山本");
      std::memcpy(m.family_name, sj.data(), sj.size());
      Rec_SetU8(m, 43, 15);  // 60 + 40: every roll succeeds
      Rec_SetU8(m, 45, 20);
    }
    Rec_SetU8(g.managers[0], 50, 0x30);  // recruiting
    Rec_SetU8(g.managers[0], 54, 17);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
  }
};

TEST_F(CaptainRoadTest, CaptainMottoAndHomeVisitThroughTheMenu) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  ASSERT_NO_FATAL_FAILURE(EnterSeason());
  RunTurns(100);
  GameState& g = Game_State();

  // The captain: naming him again closes with the day used and no change.
  Menu_Command(MainFrame.frame, CMD_CAPTAIN, 0);
  RunTurns(50);
  CaptainState* captain = Captain_StateOf(Holder(HOLDER_CAPTAIN).client);
  ASSERT_NE(captain, nullptr);
  ClickRow(captain->list, kCaptain);
  Send(Holder(HOLDER_CAPTAIN).client, COMMAND_OK);
  EXPECT_EQ(Holder(HOLDER_CAPTAIN).client, nullptr);
  EXPECT_EQ(g.system.command_used, 1);
  EXPECT_EQ(g.team[0].motivation, 150);
  NextDay();
  // A second year (rank 8) outranks the old captain (rank 5) while third
  // years exist: below rank 8 +30, third years -50, the captain +50.
  Menu_Command(MainFrame.frame, CMD_CAPTAIN, 0);
  RunTurns(50);
  captain = Captain_StateOf(Holder(HOLDER_CAPTAIN).client);
  ASSERT_NE(captain, nullptr);
  ClickRow(captain->list, 6);
  Send(Holder(HOLDER_CAPTAIN).client, COMMAND_OK);
  NextLine();
  RunTurns(50);
  EXPECT_EQ(Holder(HOLDER_CAPTAIN).client, nullptr);
  EXPECT_EQ(Player_Captain(g.team[6]), 1u);
  EXPECT_EQ(Player_Captain(g.team[kCaptain]), 0u);
  EXPECT_EQ(g.team[6].motivation, 200);
  EXPECT_EQ(g.team[0].motivation, 180);
  EXPECT_EQ(g.team[kCaptain].motivation, 130);  // rank 5: +30, then -50
  EXPECT_EQ(g.team[11].motivation, 100);
  NextDay();

  // The motto: the same one keeps OK hidden; another applied to the club,
  // and five days after the last change the club complains.
  Menu_Command(MainFrame.frame, CMD_KYOUKUN, 0);
  RunTurns(50);
  HWND motto = Holder(HOLDER_KYOUKUN).client;
  KyoukunState* k = Kyoukun_StateOf(motto);
  ASSERT_NE(k, nullptr);
  SendMessageA(k->list, CB_SETCURSEL, 2, 0);
  Send(motto, KYOUKUN_LIST, CBN_SELCHANGE);
  EXPECT_FALSE(IsWindowVisible(k->ok));
  SendMessageA(k->list, CB_SETCURSEL, 10, 0);
  Send(motto, KYOUKUN_LIST, CBN_SELCHANGE);
  ASSERT_TRUE(IsWindowVisible(k->ok));
  Send(motto, COMMAND_OK);
  EXPECT_EQ(System_ClubMotto(g.system), 10u);
  EXPECT_EQ(g.team[0].motivation, 170);
  EXPECT_EQ(g.team[12].motivation, 0);  // not a club player
  NextLine();                           // the announcement; then the complaint
  ASSERT_NE(Holder(HOLDER_KYOUKUN).client, nullptr);
  EXPECT_EQ(g.team[0].motivation, 70);
  EXPECT_EQ(g.school.day_counter, 0);
  NextLine();
  RunTurns(50);
  EXPECT_EQ(Holder(HOLDER_KYOUKUN).client, nullptr);
  NextDay();

  // The home visit by a manager: her errand ends at OK, the player changes
  // at the end of the visit scene.
  Menu_Command(MainFrame.frame, CMD_KATEI, 0);
  RunTurns(50);
  HWND visit = Holder(HOLDER_KATEI).client;
  KateiState* v = Katei_StateOf(visit);
  ASSERT_NE(v, nullptr);
  ClickRow(v->playerList, 0);
  ASSERT_EQ(v->chosen, kSkipper);
  EXPECT_EQ(v->script.entries[2].choices, 3);  // the new captain is free
  DestroyWindow(MsgWndHolder.frame);
  MsgWndHolder = WindowHolder{};
  Send(visit, KATEI_VISITOR_CHOSEN, KATEI_MANAGER);
  NextLine();  // 誰に行かせますか？
  ASSERT_NE(v->managerList, nullptr);
  ClickRow(v->managerList, 0);
  NextLine();  // her remark on the recruiting
  const int before = g.team[kSkipper].motivation;
  Send(visit, COMMAND_OK);
  EXPECT_EQ(g.system.command_used, 1);
  EXPECT_EQ(Rec_U8(g.managers[0], 50), 0);
  EXPECT_EQ(Rec_U8(g.managers[0], 54), 0);
  NextLine();  // the departure: the visit is decided
  EXPECT_EQ(g.team[kSkipper].motivation, before);
  for (int i = 0; i < 5 && Holder(HOLDER_KATEI).client; ++i) NextLine();
  RunTurns(50);
  EXPECT_EQ(Holder(HOLDER_KATEI).client, nullptr);
  EXPECT_EQ(Rec_U8(g.team[kSkipper], 86) & 0x80, 0);
  EXPECT_EQ(g.team[kSkipper].motivation, std::min(before + 75, 255));

  running_program::CloseProgram();
}

// The director button pressed where the user presses it: the conversation
// window's text afterwards (empty when none opened).
class DayUsedRoadTest : public CaptainRoadTest {
 protected:
  std::string PressDirectorButton() {
    const HWND button = GetDlgItem(MainFrame.frame, MENU_BTN_DIRECTOR);
    EXPECT_NE(button, nullptr);
    if (!button) return {};
    RECT r{};
    GetWindowRect(button, &r);
    ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    MsgWndState st{};
    if (!MsgWndHolder.client || MsgWnd_Inspect(MsgWndHolder.client, &st) != 0 || !st.text) return {};
    return cp932::ToUtf8(st.text);
  }
  // Whatever the morning brought (an alumnus at the door, ...) answered:
  // its last choice, its OK, or a click on its text, until none is open.
  void ClearMorning() {
    for (int i = 0; i < 30 && MsgWndHolder.client && IsWindow(MsgWndHolder.client); ++i) {
      MsgWndState st{};
      ASSERT_EQ(MsgWnd_Inspect(MsgWndHolder.client, &st), 0);
      RECT r{};
      GetWindowRect(MsgWndHolder.client, &r);
      if (st.choice_count > 0) {
        ClickAt(POINT{r.left + 150, r.top + 155 + 12 * (st.choice_count - 1)});
      } else if (st.buttons != 0) {
        ClickAt(POINT{r.left + 320, r.top + 228});
      } else {
        ClickAt(POINT{r.left + 200, r.top + 120});
      }
    }
    RunTurns(50);
    ASSERT_FALSE(MsgWndHolder.client && IsWindow(MsgWndHolder.client));
  }
  // The conversation answered with its OK button.
  void AnswerOk() {
    ASSERT_NE(MsgWndHolder.client, nullptr);
    RECT r{};
    GetWindowRect(MsgWndHolder.client, &r);
    ClickAt(POINT{r.left + 320, r.top + 228});
    RunTurns(20);
    EXPECT_FALSE(MsgWndHolder.client && IsWindow(MsgWndHolder.client));
  }
};

TEST_F(DayUsedRoadTest, TheDirectorButtonSaysTheDaysCommandIsUsed) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  ASSERT_NO_FATAL_FAILURE(EnterSeason());
  RunTurns(100);
  ASSERT_NO_FATAL_FAILURE(ClearMorning());
  const std::string kWhy = "今日の指示はもう済みました";
  const HWND button = GetDlgItem(MainFrame.frame, MENU_BTN_DIRECTOR);
  ASSERT_NE(button, nullptr);

  // Locked while a screen is open but the day's command still free: the
  // press is passed over without a word.
  Menu_EnableCommands(1);
  RunTurns(5);
  EXPECT_EQ(PressDirectorButton(), "");
  Menu_EnableCommands(0);
  Menu_RefreshCommands(0, 0);
  RunTurns(5);

  // The captain named: the day's command is used and the button greys out.
  Menu_Command(MainFrame.frame, CMD_CAPTAIN, 0);
  RunTurns(50);
  CaptainState* captain = Captain_StateOf(Holder(HOLDER_CAPTAIN).client);
  ASSERT_NE(captain, nullptr);
  ClickRow(captain->list, kCaptain);
  Send(Holder(HOLDER_CAPTAIN).client, COMMAND_OK);
  ASSERT_EQ(Game_State().system.command_used, 1);
  ASSERT_FALSE(IsWindowEnabled(button));
  // A press on the greyed button: the club manager says why, once.
  const std::string said = PressDirectorButton();
  EXPECT_NE(said.find(kWhy), std::string::npos) << said;
  MsgWndState st{};
  ASSERT_EQ(MsgWnd_Inspect(MsgWndHolder.client, &st), 0);
  EXPECT_EQ(st.buttons, MSGWND_BUTTON_OK);
  EXPECT_EQ(st.left, 0);  // the club manager, not the navigator
  const HWND first = MsgWndHolder.client;
  EXPECT_NE(PressDirectorButton().find(kWhy), std::string::npos);
  EXPECT_EQ(MsgWndHolder.client, first);  // no second window over it
  ASSERT_NO_FATAL_FAILURE(AnswerOk());
  EXPECT_EQ(Holder(HOLDER_CAPTAIN).client, nullptr);

  // A command screen that closes after the day's command was used leaves
  // the button locked with its normal look until the day's states are
  // applied again: the press says the same.
  EnableWindow(button, TRUE);
  Menu_EnableCommands(0);
  RunTurns(5);
  ASSERT_TRUE(IsWindowEnabled(button));
  EXPECT_NE(PressDirectorButton().find(kWhy), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(AnswerOk());

  // The next day the button opens its menu again, and nothing is said.
  NextDay();
  EXPECT_TRUE(IsWindowEnabled(button));
  running_program::CloseProgram();
}

}  // namespace
