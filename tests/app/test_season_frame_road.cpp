// The season's frame in the running program on the forged game folder: the
// new members day opens its screen, a row shows a newcomer and Return lets
// the day go on; a lost summer qualifier brings the third-years' farewell
// in the evening, one conversation per third-year closed by clicks, then the
// retirement and the other schools' graduation; an evening with nothing
// armed passes the farewell without a box; the newcomers practise on their
// first day and the daily report lists none of them absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/school/gakreport.h"
#include "screens/season_frame/newbuin.h"
#include "screens/school/gakreport_rules.h"
#include "season/events/practice_report.h"
#include "season/events/event_records.h"
#include "tests/app/program_folder.h"

namespace {

class SeasonFrameRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Open("zrn_season_frame_"); }
  void TearDown() override {
    if (MainFrame.frame) DestroyWindow(MainFrame.frame);
    int code = 0;
    bool quit = false;
    for (int i = 0; i < 2000 && !quit; ++i) quit = App_RunTurn(&code);
    folder_.Close();
  }

  void Start() {
    ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
    platform::Headless_SetAppActive(true);
    RunTurns(400);
  }
  // The day's practice report, when one opens on the way, is closed with
  // its OK; the map's repaints keep the loop busy, so the clock is moved on
  // for the zoom that follows.
  void RunTurns(int turns) {
    int code = 0;
    for (int i = 0; i < turns; ++i) {
      if (SceneState != SCENE_WAIT) zooming_ = false;
      HWND report = Holder(HOLDER_GAKREPORT).client;
      if (SceneState == SCENE_WAIT && !zooming_ && !keep_report_ && report && IsWindow(report)) {
        SendMessageA(report, WM_COMMAND, GAKREPORT_CMD_OK, 0);
        zooming_ = true;
      }
      if (zooming_) platform::Headless_AdvanceClock(1);
      ASSERT_FALSE(App_RunTurn(&code));
      if (scenes_.empty() || scenes_.back() != SceneState) scenes_.push_back(SceneState);
    }
  }
  bool Passed(int scene) const { return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end(); }
  std::string Trail() const {
    std::string t;
    for (int s : scenes_) t += std::to_string(s) + " ";
    return t;
  }

  // A club of 16 first- and second-years and `seniors` third-years with two
  // managers, on day `day` (0-based) of April of year 1 (April 1 a Sunday),
  // practice planned every day; saved into slot 1 and loaded back. Another
  // school of the prefecture has a file with three third-years.
  void LoadClub(int day, int seniors) {
    GameState& g = Game_State();
    g.system.prefecture = 12;
    g.system.school = 34;
    System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
    DateWord d = 0;
    DateWord_SetYear(d, 1);
    DateWord_SetMonth(d, 3);
    DateWord_SetDay(d, static_cast<unsigned>(day));
    DateWord_SetWeekday(d, static_cast<unsigned>(day % 7));
    g.system.date = d;
    g.schedule.first_day_offset = 0;
    for (int c = 0; c < 200; ++c) g.schedule.codes[c] = 1;
    g.school.prefecture = 12;
    g.school.school = 34;
    g.school.team_base = 3;
    g.school.manager_count = 2;
    g.director.recruiting = 500;
    const int players = 16 + seniors;
    for (int i = 0; i < players; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      // Club order: the years mixed, as a club's table may hold them.
      const bool senior = i % 2 == 1 && i / 2 < seniors;
      Player_SetYear(p, senior ? 2u : static_cast<unsigned>(i % 3 == 0 ? 0 : 1));
      p.strength = p.strength_max = 500;
    }
    int by_year[3] = {};
    for (int i = 0; i < players; ++i) ++by_year[Player_Year(g.team[static_cast<std::size_t>(i)])];
    g.school.first_years = static_cast<U8>(by_year[0]);
    g.school.second_years = static_cast<U8>(by_year[1]);
    g.school.third_years = static_cast<U8>(by_year[2]);
    for (int m = 0; m < 2; ++m) {
      g.managers[static_cast<std::size_t>(m)].index_word = static_cast<U8>(m | 0x20);
      Manager_SetYear(g.managers[static_cast<std::size_t>(m)], 1);
    }
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, 12, 34);
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                     g.team.data()),
              0);
    SchoolRecord other = g.school;
    other.school = 35;
    other.first_years = 2;
    other.second_years = 2;
    other.third_years = 3;
    TeamBlock team{};
    for (int i = 0; i < 7; ++i) {
      team[static_cast<std::size_t>(i)].index = static_cast<U8>(i);
      Player_SetYear(team[static_cast<std::size_t>(i)], i < 2 ? 0u : (i < 4 ? 1u : 2u));
    }
    Save_MakeSchoolFileName(name, sizeof name, 12, 35);
    ASSERT_EQ(
        Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, other, g.director, g.managers.data(), team.data()),
        0);
    ASSERT_EQ(Save_SaveGame(1), 0);
    Game_Reset();
    ASSERT_EQ(Save_LoadGame(1), 0);
  }
  static int OtherSchoolSeniors() {
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, 12, 35);
    SchoolRecord school{};
    if (Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, nullptr, &school, nullptr, nullptr, nullptr) != 0)
      return -1;
    return school.third_years;
  }
  // Clicks the open conversation (and any that follows at once) until none
  // is open; the number of clicks. Each window clicked is noted.
  int ClickThroughConversation() {
    int clicks = 0;
    for (; clicks < 40 && MsgWndHolder.client && IsWindow(MsgWndHolder.client); ++clicks) {
      if (windows_.empty() || windows_.back() != MsgWndHolder.client) windows_.push_back(MsgWndHolder.client);
      RECT r{};
      GetWindowRect(MsgWndHolder.client, &r);
      platform::Headless_Click(r.left + 150, r.top + 60);
      RunTurns(30);
    }
    return clicks;
  }
  // The loaded game enters the season as a load does; the turns run until
  // the day screen waits for the director, and the next day is asked for.
  void NextDayFromTheDayScreen() {
    SceneState = SCENE_SEASON_START;
    scenes_.clear();
    for (int i = 0; i < 20000 && !(SceneState == SCENE_WAIT && Passed(SCENE_DAY_COMMANDS)); ++i) {
      RunTurns(1);
      if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) ClickThroughConversation();
    }
    ASSERT_TRUE(Passed(SCENE_DAY_COMMANDS)) << Trail();
    scenes_.clear();
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  }

  ProgramFolder folder_;
  std::vector<int> scenes_;
  std::vector<HWND> windows_;
  bool zooming_ = false;
  bool keep_report_ = false;  // the daily report stays open for the test to read
};

TEST_F(SeasonFrameRoadTest, TheNewMembersDayOpensTheScreenAndReturnLetsTheDayGoOn) {
  Start();
  LoadClub(21, 4);  // April 22, a Sunday: tomorrow is the fourth Monday
  const int first_years = Game_State().school.first_years;
  NextDayFromTheDayScreen();
  for (int i = 0; i < 20000 && !Holder(HOLDER_NEWBUIN).client; ++i) {
    RunTurns(1);
    if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) ClickThroughConversation();
  }
  ASSERT_NE(Holder(HOLDER_NEWBUIN).client, nullptr) << Trail();
  RunTurns(30);
  EXPECT_TRUE(Passed(SCENE_MORNING_SECOND_LOOK)) << Trail();
  EXPECT_EQ(SceneState, SCENE_WAIT);
  EXPECT_EQ(DateWord_Day(Game_State().system.date), 22u);
  EXPECT_GT(Game_State().school.first_years, first_years);

  NewbuinState* s = Newbuin_StateOf(Holder(HOLDER_NEWBUIN).client);
  ASSERT_NE(s, nullptr);
  const std::vector<std::uint8_t> before(s->view.pixels, s->view.pixels + s->view.stride * s->view.height);
  PvlistState st;
  ASSERT_EQ(Pvlist_GetState(s->players, &st), 0);
  POINT row{st.area.left + 40, st.area.top + PVLIST_ROW_HEIGHT / 2};
  ClientToScreen(s->players, &row);
  platform::Headless_MouseMove(row.x, row.y);
  RunTurns(20);
  platform::Headless_Click(row.x, row.y);
  RunTurns(40);
  const std::vector<std::uint8_t> after(s->view.pixels, s->view.pixels + s->view.stride * s->view.height);
  EXPECT_NE(after, before);  // the newcomer's card and introduction

  scenes_.clear();
  SendMessageA(Holder(HOLDER_NEWBUIN).client, WM_COMMAND, CMD_RETURN, 0);
  RunTurns(10);
  EXPECT_EQ(Holder(HOLDER_NEWBUIN).client, nullptr);
  ASSERT_FALSE(scenes_.empty());
  EXPECT_EQ(scenes_.front(), SCENE_MORNING_PLUGINS) << Trail();
  for (int i = 0; i < 3000 && !Passed(SCENE_DAY_COMMANDS); ++i) {
    RunTurns(1);
    if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) ClickThroughConversation();
  }
  EXPECT_TRUE(Passed(SCENE_DAY_COMMANDS)) << Trail();
}

TEST_F(SeasonFrameRoadTest, AfterTheSummerTheThirdYearsSayGoodbyeOneByOne) {
  Start();
  LoadClub(8, 3);  // any day: the lost qualifier armed the farewell
  GameState& g = Game_State();
  Rec_SetU16(g.system, evt::kFarewellState, 1);
  ASSERT_EQ(g.school.third_years, 3);
  NextDayFromTheDayScreen();
  int clicks = 0;
  std::size_t before_farewell = 0;
  for (int i = 0; i < 20000 && !Passed(SCENE_DAY_CHANGE); ++i) {
    RunTurns(1);
    if (!Passed(SCENE_GRADUATION_FAREWELL)) before_farewell = windows_.size();
    if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) {
      const bool farewell = Passed(SCENE_GRADUATION_FAREWELL);
      const int n = ClickThroughConversation();
      if (farewell) clicks += n;
    }
  }
  const int conversations = static_cast<int>(windows_.size() - before_farewell);
  ASSERT_TRUE(Passed(SCENE_GRADUATION_FAREWELL)) << Trail();
  EXPECT_TRUE(Passed(SCENE_DAY_CHANGE)) << Trail();
  // The announcement and one conversation per third-year, each closed by
  // clicks (a conversation takes two: the player's line, the answer).
  EXPECT_EQ(conversations, 1 + 3) << Trail();
  EXPECT_GE(clicks, 1 + 3 * 2);
  EXPECT_EQ(Rec_U16(g.system, evt::kFarewellState), 0);
  EXPECT_EQ(g.school.third_years, 0);
  EXPECT_EQ(g.school.first_years + g.school.second_years, 16);
  EXPECT_EQ(OtherSchoolSeniors(), 0);
}

TEST_F(SeasonFrameRoadTest, AnEveningWithNothingArmedPassesTheFarewellWithoutABox) {
  Start();
  LoadClub(8, 3);
  ASSERT_EQ(Rec_U16(Game_State().system, evt::kFarewellState), 0);
  NextDayFromTheDayScreen();
  bool box_at_farewell = false;
  for (int i = 0; i < 20000 && !Passed(SCENE_DAY_CHANGE); ++i) {
    RunTurns(1);
    if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) {
      box_at_farewell = box_at_farewell || SceneState == SCENE_GRADUATION_FAREWELL;
      ClickThroughConversation();
    }
  }
  EXPECT_TRUE(Passed(SCENE_GRADUATION_FAREWELL)) << Trail();
  EXPECT_TRUE(Passed(SCENE_DAY_CHANGE)) << Trail();
  EXPECT_FALSE(box_at_farewell);
  EXPECT_EQ(Game_State().school.third_years, 3);
  EXPECT_EQ(OtherSchoolSeniors(), 3);
}

// The newcomers join in the morning of the new members day with a menu in
// every practice slot (the older players were given none); that day's
// practice is theirs, and the daily report lists only the older players as
// off the menu.
TEST_F(SeasonFrameRoadTest, TheNewcomersPractiseOnTheirFirstDay) {
  Start();
  LoadClub(21, 4);
  NextDayFromTheDayScreen();
  for (int i = 0; i < 20000 && !Holder(HOLDER_NEWBUIN).client; ++i) {
    RunTurns(1);
    if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) ClickThroughConversation();
  }
  ASSERT_NE(Holder(HOLDER_NEWBUIN).client, nullptr) << Trail();
  RunTurns(30);
  SendMessageA(Holder(HOLDER_NEWBUIN).client, WM_COMMAND, CMD_RETURN, 0);
  scenes_.clear();
  for (int i = 0; i < 3000 && !(SceneState == SCENE_WAIT && Passed(SCENE_DAY_COMMANDS)); ++i) {
    RunTurns(1);
    if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) ClickThroughConversation();
  }
  ASSERT_TRUE(Passed(SCENE_DAY_COMMANDS)) << Trail();

  GameState& g = Game_State();
  const int older = g.school.second_years + g.school.third_years;
  const int joined = older + g.school.first_years;
  ASSERT_GT(joined, older);
  for (int i = older; i < joined; ++i) {
    const PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    for (std::size_t e = 0; e < std::size(p.practice_menu); ++e) {
      EXPECT_NE(p.practice_menu[e], 0) << "newcomer " << i << ", menu " << e;
    }
  }

  // The day's practice, and its report read before it is closed.
  keep_report_ = true;
  scenes_.clear();
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  const auto report_open = [] { return Holder(HOLDER_GAKREPORT).client && IsWindow(Holder(HOLDER_GAKREPORT).client); };
  for (int i = 0; i < 40000 && !report_open(); ++i) {
    RunTurns(1);
    if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) ClickThroughConversation();
  }
  ASSERT_TRUE(report_open()) << Trail();
  const PracticeReport& report = Practice_Report();
  for (int i = older; i < joined; ++i) {
    EXPECT_EQ(report.rows[i][REPORT_ABSENCE], 0) << "newcomer " << i;
  }
  int listed_newcomers = 0;
  for (const ReportRow& r : Gakreport_PageRows(4, report, g.team.data(), joined)) {
    listed_newcomers += r.player >= older ? 1 : 0;
  }
  EXPECT_EQ(listed_newcomers, 0);
  EXPECT_EQ(Gakreport_NobodyPractised(report, joined), ReportNobody::kSomebodyPractised);
  GakreportView v;
  ASSERT_TRUE(Gakreport_Inspect(&v));
  EXPECT_EQ(v.nobody, ReportNobody::kSomebodyPractised);
}

}  // namespace
