// The schedule screen on the real sequencer, dispatcher and reply router,
// headless, over a small world (six schools in the user's prefecture) in
// year 0 with April 1 a Sunday: planning April to June by buttons and Shift
// clicks, the advance mode playing those days tick by tick up to the day
// before the summer qualifier, the silent grant on April 20 and the other
// schools' intake on April 23, Cancel after played days, the dismissal on
// May 1 that closes the screen under its tick, and the April 20 meeting of
// an ordinary morning.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/class_registration.h"
#include "app/menu_command.h"
#include "app/net_loop_window.h"
#include "app/season_services_impl.h"
#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/screen_holders.h"
#include "data/school_file.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "screens/planning/budget.h"
#include "screens/planning/schedule.h"
#include "season/calendar/budget.h"
#include "season/calendar/calendar.h"
#include "season/calendar/today.h"
#include "season/events/evening.h"
#include "tests/app/scene_test_util.h"
#include "tests/data/test_save_fixture.h"
#include "tests/season/season_world_fixture.h"
#include "tools/forge/art/art_resources.h"

namespace {

constexpr int kPrefecture = 13;
constexpr int kSchools = 6;  // the forge's small world

class ScheduleDaysTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    platform::Headless_Reset();
    Scene_ResetState();
    Frame_ResetState();
    ArtResources_Register();
    // The pictures come from the build's archive; the saves go to memory
    // under the same folder.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    mem_.AddFolder(std::string(ZRN_GAME_DIR) + "/MasterEX");
    MenuMode = 0;
    ASSERT_EQ(Wnd_RegisterAllClasses(), 0);
    ASSERT_EQ(
        Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    ASSERT_EQ(NetLoop_Create(nullptr, MainFrame.frame), 0);
    Scene_BindDefaultCalls(Scene_Calls());
    Cal_ForgetTodaySchedule();
    Evt_ResetEveningCursors();
    AdvanceModeFlag = 0;
  }
  void TearDown() override {
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    if (IsWindow(MainFrame.frame)) DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_SCHEDULE) = WindowHolder{};
    Holder(HOLDER_GAKKOU) = WindowHolder{};
    NetLoopHolder = WindowHolder{};
    MenuMode = -1;
    AdvanceModeFlag = 0;
    Scene_ResetState();
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
    SaveTest::TearDown();
  }

  // A new game on April 1 of year 0 with nothing planned.
  static void NewGame(int second_years, int third_years) {
    seasontest::SeasonWorld w;
    w.seed = 5;
    w.prefecture = kPrefecture;
    w.own_schools = kSchools;
    w.own_managers = 2;
    w.own_second_years = second_years;
    w.own_third_years = third_years;
    seasontest::NewSeasonGame(w);
    seasontest::WriteSeasonSchoolFiles(w);
    GameState& g = Game_State();
    for (int c = 0; c < SCHEDULE_CELLS; ++c) {
      if (g.schedule.codes[c] < 8) g.schedule.codes[c] = 0;
    }
    System_SetBalloonsOff(g.system, 1);
  }

  HWND Client() { return Holder(HOLDER_SCHEDULE).client; }
  ScheduleState& S() { return *Schedule_StateOf(Client()); }
  void OpenSchedule() {
    Menu_Command(nullptr, CMD_SCHEDULE, 0);
    platform::Headless_RunUntilIdle();
    ASSERT_NE(Client(), nullptr);
  }
  void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    platform::Headless_RunUntilIdle();
  }
  void ClickAt(int x, int y, WPARAM keys = 0) {
    SendMessageA(Client(), WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
    SendMessageA(Client(), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
    SendMessageA(Client(), WM_LBUTTONUP, keys, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  void ClickCell(int cell, WPARAM keys = 0) { ClickAt(Schedule_CellX(cell) + 30, Schedule_CellY(cell) + 10, keys); }
  void ClickMonth(int month) { ClickAt(60, 20 + 28 * month + 10); }
  // The records of every school file of the prefecture, as bytes.
  static std::vector<std::vector<std::uint8_t>> SchoolFiles() {
    std::vector<std::vector<std::uint8_t>> out;
    for (int s = 0; s < kSchools; ++s) {
      char name[16];
      Save_MakeSchoolFileName(name, sizeof name, kPrefecture, s);
      auto school = std::make_unique<SchoolRecord>();
      auto players = std::make_unique<TeamBlock>();
      Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, nullptr, school.get(), nullptr, nullptr, players->data());
      std::vector<std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(school.get()),
                                      reinterpret_cast<const std::uint8_t*>(school.get() + 1));
      bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(players.get()),
                   reinterpret_cast<const std::uint8_t*>(players.get() + 1));
      out.push_back(std::move(bytes));
    }
    return out;
  }
  int CursorIndex() { return Schedule_IndexOfCell(S().plan.tables, S().plan.displayed, S().plan.selection.cells[0]); }
  void Tick() {
    SendMessageA(Client(), WM_TIMER, SCHEDULE_TIMER, 0);
    platform::Headless_RunUntilIdle();
  }
};

TEST_F(ScheduleDaysTest, PlannedDaysPlayByThemselvesUpToTheDayBeforeTheQualifier) {
  NewGame(12, 10);
  GameState& g = Game_State();
  ASSERT_EQ(g.schedule.codes[91] % 100, 10);  // July 1: the summer qualifier

  // April to June: practice 1 from April 1 on, day after day, then a Shift
  // run of practice 3 in June; OK keeps them.
  OpenSchedule();
  for (int i = 0; i < 200 && CursorIndex() <= 90; ++i) Command(SCHEDULE_CMD_PRACTICE_1);
  ClickMonth(2);
  const int june10 = Schedule_CellOfDay(S().plan.tables, 2, 9);
  ClickCell(june10);
  ClickCell(june10 + 10, MK_SHIFT);
  Command(SCHEDULE_CMD_PRACTICE_3);
  Command(SCHEDULE_CMD_OK);
  EXPECT_EQ(Holder(HOLDER_SCHEDULE).frame, nullptr);
  for (int d = 0; d <= 90; ++d) {
    const int code = g.schedule.codes[d];
    if (code >= 8) continue;
    EXPECT_EQ(code, d >= 61 + 9 && d <= 61 + 19 ? 3 : 1) << "day " << d;
  }

  // Advance: one day a tick.
  OpenSchedule();
  const int budget = g.school.budget;
  const auto files_before = SchoolFiles();
  Command(SCHEDULE_CMD_ADVANCE);
  ASSERT_EQ(AdvanceModeFlag, 1);
  int ticks = 0;
  while (AdvanceModeFlag == 1 && ticks < 120) {
    const int day = Cal_DayOfSchoolYear();
    const int grant = Budget_Grant(g.school, g.system.date);
    Tick();
    ++ticks;
    if (day == 18) {  // into April 20: the grant, no meeting
      EXPECT_EQ(g.school.budget, budget + grant);
      EXPECT_EQ(MsgWndHolder.frame, nullptr);
    }
    if (day == 21) {  // into April 23: the other schools take their intake
      const auto files = SchoolFiles();
      for (int s = 1; s < kSchools; ++s) EXPECT_NE(files[s], files_before[s]) << "school " << s;
      EXPECT_EQ(files[0], files_before[0]);  // the user's own
      EXPECT_EQ(SceneState, SCENE_WAIT);
    }
  }
  EXPECT_EQ(ticks, 90);
  EXPECT_EQ(AdvanceModeFlag, 0);
  EXPECT_EQ(DateWord_Month(g.system.date), 5u);  // June 30
  EXPECT_EQ(DateWord_Day(g.system.date), 29u);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  for (int d = 0; d < 90; ++d) {
    EXPECT_GE(g.schedule.codes[d], 15) << d;
    EXPECT_EQ(S().plan.copy[d], g.schedule.codes[d]) << d;
  }
  // Cancel keeps what was played.
  Command(SCHEDULE_CMD_CANCEL);
  EXPECT_EQ(Holder(HOLDER_SCHEDULE).frame, nullptr);
  for (int d = 0; d < 90; ++d) EXPECT_GE(g.schedule.codes[d], 15) << d;
}

TEST_F(ScheduleDaysTest, ADismissalOnMay1EndsTheAdvanceWithTheScreenGone) {
  NewGame(12, 10);
  GameState& g = Game_State();
  g.school.first_years = 0;  // 15 players
  g.school.second_years = 8;
  g.school.third_years = 7;
  DateWord may1 = g.system.date;
  DateWord_SetMonth(may1, 4);
  DateWord_SetDay(may1, 0);
  DateWord_SetWeekday(may1, 2);
  g.system.date = may1;
  g.schedule.codes[30] = 1;
  g.schedule.codes[31] = 1;
  g.schedule.codes[32] = 1;
  ASSERT_LT(Schedule_CountAvailablePlayers(g.team.data(), g.school), 16);
  OpenSchedule();
  Command(SCHEDULE_CMD_ADVANCE);
  ASSERT_EQ(AdvanceModeFlag, 1);
  HWND client = Client();
  Tick();
  EXPECT_FALSE(IsWindow(client));
  EXPECT_EQ(Holder(HOLDER_SCHEDULE).frame, nullptr);
  EXPECT_EQ(AdvanceModeFlag, 0);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  ASSERT_NE(DayNoticeWindow, nullptr);
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  EXPECT_EQ(DateWord_Day(g.system.date), 0u);  // the day was not played
}

TEST_F(ScheduleDaysTest, AnOrdinaryApril20MorningHoldsTheMeetingAndGoesOn) {
  NewGame(12, 10);
  GameState& g = Game_State();
  DateWord april20 = g.system.date;
  DateWord_SetDay(april20, 19);
  DateWord_SetWeekday(april20, 5);
  g.system.date = april20;
  const int grant = Budget_Grant(g.school, g.system.date);
  const int budget = g.school.budget;
  SceneState = SCENE_DAY_START;
  Scene_RunStep();
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(g.school.budget, budget + grant);
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  // Clicked through its four lines, the meeting hands the morning on.
  for (int i = 0; i < 8 && SceneState == SCENE_WAIT; ++i) {
    if (!MsgWndHolder.client || !IsWindow(MsgWndHolder.client)) break;
    POINT pt{200, 120};
    ClientToScreen(MsgWndHolder.client, &pt);
    platform::Headless_Click(pt.x, pt.y);
    platform::Headless_RunUntilIdle();
  }
  EXPECT_EQ(SceneState, SCENE_MORNING_PLUGINS);
}

}  // namespace
