// The individual meeting in the running program on the forged game folder,
// opened through the menu command 1110: a player meeting to its end by
// clicks (the topic, the third choice, the answer, the effect in the
// record, the frame closed); a club manager's seeded lesson that writes the
// player's skill slot and pair 0, listed by that evening's daily report; the
// squad lecture without a selection; the menu usable while the screen is
// open.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "app/shell/screen_host.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/meeting.h"
#include "screens/commands/skills.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakreport.h"
#include "screens/school/gakreport_rules.h"
#include "season/calendar/calendar.h"
#include "season/events/practice_report.h"
#include "season/training/practice.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr int kDirectorButton = 143;  // 監督
constexpr int kInfoButton = 141;      // 情報
constexpr int kTalker = 2;

class MeetingRoadTest : public RunningProgramTest {
 protected:
  MeetingRoadTest() : RunningProgramTest("zrn_meeting_") {}
  static HWND Client() { return Holder(HOLDER_MEETING).client; }
  static MeetingState* State() { return Meeting_StateOf(Client()); }
  // Clicks the message window on until it offers a choice or closes.
  void ClickToTheChoice() {
    for (int i = 0; i < 4; ++i) {
      MsgWndState st{};
      if (!MsgWndHolder.client || MsgWnd_Inspect(MsgWndHolder.client, &st) != 0 || st.choice_count > 0) return;
      ClickIn(MsgWndHolder.client, 200, 120);
    }
  }
  void ClickThrough() {
    for (int i = 0; i < 10 && MsgWndHolder.client && IsWindow(MsgWndHolder.client); ++i) {
      ClickIn(MsgWndHolder.client, 200, 120);
    }
    RunTurns(50);
  }
  // A club of twelve with three club managers, practice planned every day,
  // on May 10 of its first year; saved into slot 1 and loaded back.
  void LoadSeasonDay() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, 4, 9, 3);
    g.system.screen_flags[14] = 1;  // explained before
    seasonclub::PlanPracticeEveryDay(g);
    g.school.manager_count = 3;
    seasonclub::FillTwelvePlayers(g, kTalker);
    for (int i = 0; i < 12; ++i) Player_SetPosition(g.team[static_cast<std::size_t>(i)], static_cast<unsigned>(2 + i % 7));
    for (int i = 0; i < 3; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      Rec_SetU8(m, 0, static_cast<U8>(i | 0x20));
      const std::string sj = cp932::FromUtf8("森");
      std::memcpy(m.family_name, sj.data(), sj.size());
      for (int k = 0; k < 8; ++k) m.abilities[k] = 15;
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
  }
  // The season's morning, waiting on the school map.
  void ReachTheMorning() {
    LoadSeasonDay();
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    RunTurns(100);
  }
  void OpenMeeting() {
    Menu_Command(MainFrame.frame, CMD_MEETING, 0);
    RunTurns(50);
    ASSERT_NE(State(), nullptr);
  }
  // The mode button k (player, manager, squad) by a click.
  void ChooseMode(int k) {
    static constexpr POINT kCentres[3] = {{277, 121}, {437, 121}, {357, 301}};
    ClickIn(Client(), kCentres[k].x, kCentres[k].y);
    ASSERT_EQ(State()->mode, k);
  }

};

TEST_F(MeetingRoadTest, APlayerMeetingByClicksToItsEnd) {
  ReachTheMorning();
  OpenMeeting();
  ChooseMode(MEETING_MODE_PLAYER);
  ClickRow(State()->playerList, kTalker);
  ASSERT_EQ(State()->selected, kTalker);
  // The menu stays usable while the screen is open: the information
  // button answers and another screen opens beside the meeting.
  HWND info = GetDlgItem(MainFrame.frame, kInfoButton);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(IsWindowEnabled(info));
  Menu_Command(MainFrame.frame, CMD_MANAGER_INFO, 0);
  RunTurns(50);
  EXPECT_NE(Holder(HOLDER_MANAGER_INFO).client, nullptr);
  ASSERT_NE(State(), nullptr);
  // A seed whose topic offers three choices, as the screen draws it.
  GameState& g = Game_State();
  MeetingDay day;
  day.day_mark = g.schedule.marks[Cal_SchoolDayOfWord(g.system.date)];
  day.ground_unavailable = Train_IsGroundUnavailable(g.school, static_cast<int>(DateWord_Weekday(g.system.date))) == 1;
  std::uint32_t seed = 0;
  int topic = -1;
  for (; seed < 1000; ++seed) {
    Rand_Seed(seed);
    topic = Meeting_ChoosePlayerTopic(g.team[kTalker], day);
    if (kMeetingTopics[topic].choices == 3) break;
  }
  ASSERT_LT(seed, 1000u);
  Rand_Seed(seed);
  SendMessageA(Client(), WM_COMMAND, COMMAND_OK, 0);
  RunTurns(50);
  ASSERT_EQ(State()->topic, topic);
  ASSERT_NE(MsgWndHolder.client, nullptr);
  ClickToTheChoice();
  const PlayerRecord before = g.team[kTalker];
  ClickIn(MsgWndHolder.client, 150, 155 + 2 * 12);  // the third choice
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->answer, 3);
  PlayerRecord expected = before;
  Meeting_ApplyAnswer(expected, topic, State()->result);
  EXPECT_EQ(Rec_U8(g.team[kTalker], 111), Rec_U8(expected, 111));
  EXPECT_EQ(Rec_U8(g.team[kTalker], 109), Rec_U8(expected, 109));
  EXPECT_EQ(Rec_U8(g.team[kTalker], 113), Rec_U8(expected, 113));
  EXPECT_NE(Rec_U8(g.team[kTalker], 111), Rec_U8(before, 111));
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(g.system.command_used, 1);
  HWND director = GetDlgItem(MainFrame.frame, kDirectorButton);
  ASSERT_NE(director, nullptr);
  EXPECT_FALSE(IsWindowEnabled(director));  // the day's command is used
}

TEST_F(MeetingRoadTest, AManagersLessonIsListedInThatEveningsReport) {
  ReachTheMorning();
  OpenMeeting();
  ChooseMode(MEETING_MODE_MANAGER);
  ClickRow(State()->managerList, 1);
  ASSERT_EQ(State()->selected, 1);
  // A seed on which the lesson succeeds (drawn on copies).
  GameState& g = Game_State();
  std::uint32_t seed = 0;
  for (; seed < 1000; ++seed) {
    std::vector<PlayerRecord> copy(g.team.begin(), g.team.begin() + 12);
    U8 log[5][2] = {};
    Rand_Seed(seed);
    if (Meeting_TryLesson(g.managers[1], copy.data(), 12, log, nullptr, nullptr)) break;
  }
  ASSERT_LT(seed, 1000u);
  Rand_Seed(seed);
  SendMessageA(Client(), WM_COMMAND, COMMAND_OK, 0);
  RunTurns(50);
  const int player = State()->lessonPlayer;
  const int skill = State()->lessonSkill;
  ASSERT_GE(player, 0);
  ASSERT_GT(skill, 0);
  EXPECT_EQ(Skill_Slot(g.team[static_cast<std::size_t>(player)], 0), skill);
  EXPECT_EQ(Practice_Report().today_events[0][0], player);
  EXPECT_EQ(Practice_Report().today_events[0][1], skill);
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);

  // The day runs; its evening's report lists the skill learnt.
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_GAKREPORT).client && IsWindow(Holder(HOLDER_GAKREPORT).client); }));
  GakreportView v;
  ASSERT_TRUE(Gakreport_Inspect(&v));
  EXPECT_NE(v.mask & REPORT_PAGE_EVENTS, 0);
  EXPECT_EQ(Practice_Report().shown_events[0][0], player);
  EXPECT_EQ(Practice_Report().shown_events[0][1], skill);
  const std::vector<ReportRow> rows = Gakreport_PageRows(1, Practice_Report(), g.team.data(), 12);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].player, player);
  EXPECT_EQ(rows[0].plate, skill);
  SendMessageA(Holder(HOLDER_GAKREPORT).client, WM_COMMAND, GAKREPORT_CMD_OK, 0);
  EXPECT_FALSE(Holder(HOLDER_GAKREPORT).client && IsWindow(Holder(HOLDER_GAKREPORT).client));
  // ... and the evening runs on to the next morning's wait.
  ASSERT_TRUE(RunUntil([] { return SceneState != SCENE_WAIT; }));
  ASSERT_TRUE(RunUntil([] { return SceneState == SCENE_WAIT && DateWord_Day(Game_State().system.date) == 10u; }));
}

TEST_F(MeetingRoadTest, TheSquadLectureNeedsNoSelection) {
  ReachTheMorning();
  OpenMeeting();
  ChooseMode(MEETING_MODE_SQUAD);
  EXPECT_TRUE(IsWindowVisible(State()->ok));
  EXPECT_TRUE(IsWindowEnabled(State()->ok));
  POINT ok{10, 10};
  ClientToScreen(State()->ok, &ok);
  ClickAt(ok);
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->stage, MEETING_FIRST_SCENE);
  ASSERT_NE(MsgWndHolder.client, nullptr);
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(Game_State().system.command_used, 1);
}

}  // namespace
