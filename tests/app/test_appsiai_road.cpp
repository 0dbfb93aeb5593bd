// Practice matches arranged in the running program on the forged game
// folder. The director applies: the schedule's practice-match button opens
// the application, a school under the pointer shows its chart and panel, a
// click chooses it, OK plays its answer, and at the answer's end the
// schedule is back with the match written into the chosen day; Cancel
// writes nothing. A school asks: a seeded Monday morning (scene 3220)
// brings two schools, Next turns the panel, the second line accepts the
// second school, its answer ends in scene 3225 with the weekend's cell
// written and the counter cleared; declining both leaves the counter; a
// Monday without a request goes on with 3225 in September, else 3230.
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
#include "data/menu_commands.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/planning/appeve.h"
#include "screens/planning/appsiai.h"
#include "screens/planning/appsiai_rules.h"
#include "screens/planning/schedule.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakreport.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr int kPrefecture = 12;
constexpr int kOwn = 34;

class AppsiaiRoadTest : public RunningProgramTest {
 protected:
  AppsiaiRoadTest() : RunningProgramTest("zrn_appsiai_") {}
  // A day's practice report that opens on the way is closed with its OK.
  void BeforeTurn() override {
    HWND report = Holder(HOLDER_GAKREPORT).client;
    if (SceneState == SCENE_WAIT && report && IsWindow(report)) {
      SendMessageA(report, WM_COMMAND, GAKREPORT_CMD_OK, 0);
      platform::Headless_AdvanceClock(1);
    }
  }
  // Every scene the sequencer stands in is noted.
  void AfterTurn() override {
    if (scenes_.empty() || scenes_.back() != SceneState) scenes_.push_back(SceneState);
  }
  // A point of a window in screen coordinates.
  static POINT On(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
  }

  // A club of 18 on `month`/`day` (0-based) with the weekday given, two
  // club managers, the request counter at 0 and nothing planned; saved into
  // slot 1 and loaded back, the season entered up to its school map.
  void LoadClub(int month, int day, int weekday) {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 1, month, day, weekday, kPrefecture, kOwn);
    System_SetBalloonsOff(g.system, 1);
    seasonclub::PlanPracticeEveryDay(g);
    g.school.strength = 3;
    g.school.first_years = 6;
    g.school.second_years = 6;
    g.school.third_years = 6;
    g.school.manager_count = 2;
    Director_SetPrefecture(g.director, kPrefecture);
    g.director.school = kOwn;
    for (int i = 0; i < 18; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      Player_SetYear(p, static_cast<unsigned>(i % 3));
      p.strength = p.strength_max = 500;
    }
    for (int m = 0; m < 2; ++m) {
      ManagerRecord& r = g.managers[static_cast<std::size_t>(m)];
      r.index_word = static_cast<U8>(m | 0x20);
      Manager_SetYear(r, 1);
      std::memcpy(r.family_name, cp932::FromUtf8("佐藤").data(), 4);
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    ASSERT_NE(Gakkou_Window(), nullptr);
  }

  static std::vector<int> Codes() {
    const ScheduleRecord& s = Game_State().schedule;
    std::vector<int> out;
    for (int i = 0; i < SCHEDULE_CELLS; ++i) out.push_back(s.codes[i]);
    return out;
  }
  static HWND Schedule() { return Holder(HOLDER_SCHEDULE).client; }
  static HWND Application() { return Holder(HOLDER_APPSIAI).client; }
  static AppsiaiState* A() { return Application() ? Appsiai_StateOf(Application()) : nullptr; }
  static HWND Request() { return Holder(HOLDER_APPEVE).client; }
  static AppeveState* R() { return Request() ? Appeve_StateOf(Request()) : nullptr; }

  // The schedule's cell of the cursor (today) and its code.
  static int CursorIndex() {
    ScheduleState* s = Schedule_StateOf(Schedule());
    return Schedule_IndexOfCell(s->plan.tables, s->plan.displayed, s->plan.cursor);
  }

  void OpenApplication() {
    Menu_Command(MainFrame.frame, CMD_SCHEDULE, 0);
    RunTurns(30);
    ASSERT_NE(Schedule(), nullptr);
    SendMessageA(Schedule(), WM_COMMAND, SCHEDULE_CMD_PRACTICE_MATCH, 0);
    RunTurns(30);
    ASSERT_NE(A(), nullptr);
    EXPECT_FALSE(IsWindowVisible(Holder(HOLDER_SCHEDULE).frame));
  }
  POINT Row(int r) {
    PvlistState st;
    Pvlist_GetState(A()->list, &st);
    return On(A()->list, st.area.left + 40, st.area.top + PVLIST_ROW_HEIGHT * r + 10);
  }
  // The chart's area of the application's page, to see what is drawn there.
  std::vector<std::uint8_t> ChartPixels() {
    const ImageView& v = A()->view;
    std::vector<std::uint8_t> out;
    for (int y = APPSIAI_CHART_Y; y < APPSIAI_CHART_Y + 200; ++y) {
      const std::uint8_t* row = v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride;
      out.insert(out.end(), row + APPSIAI_CHART_X, row + APPSIAI_CHART_X + 280);
    }
    return out;
  }

  // The seed from which today's roll, as the program's records stand,
  // gives the wanted result.
  static int SeedFor(int wanted) {
    GameState& g = Game_State();
    AppeveRollInput in;
    in.system = &g.system;
    in.schedule = &g.schedule;
    in.own = &g.school;
    in.schools = g.school_db[kPrefecture].data();
    in.school_count = g.prefectures[kPrefecture].school_count;
    for (int seed = 1; seed < 20000; ++seed) {
      Rand_Seed(seed);
      if (Appeve_RollRequest(in, nullptr) == wanted) return seed;
    }
    return -1;
  }
  // The morning's request step, as the sequencer reaches it, from a seed.
  void RunRequestStep(int seed) {
    Rand_Seed(seed);
    scenes_.clear();
    SceneState = SCENE_MATCH_OFFER;
    RunTurns(30);
  }
  // Clicks a choice line (1..3) of the message window: the director's
  // balloon on the left holds them from (134, 150), 12 pixels apart.
  void ClickChoice(int line) {
    RECT r{};
    GetWindowRect(MsgWndHolder.client, &r);
    ClickAt(POINT{r.left + 150, r.top + 155 + 12 * (line - 1)});
  }
  void ClickThroughLine() {
    RECT r{};
    GetWindowRect(MsgWndHolder.client, &r);
    ClickAt(POINT{r.left + 200, r.top + 120});
  }
  bool Passed(int scene) const {
    for (int s : scenes_) {
      if (s == scene) return true;
    }
    return false;
  }

  std::vector<int> scenes_;
};

TEST_F(AppsiaiRoadTest, AnAppliedMatchIsWrittenIntoTheChosenDay) {
  LoadClub(5, 14, 6);  // Saturday June 15
  OpenApplication();
  ScheduleState* schedule = Schedule_StateOf(Schedule());
  const int day =
      Schedule_IndexOfCell(schedule->plan.tables, schedule->plan.displayed, schedule->plan.selection.cells[0]);
  EXPECT_EQ(day, CursorIndex());
  const std::vector<std::uint8_t> empty_chart = ChartPixels();
  platform::Headless_MouseMove(Row(2).x, Row(2).y);
  RunTurns(20);
  EXPECT_NE(ChartPixels(), empty_chart);  // the hovered school's chart
  EXPECT_EQ(A()->selected, -1);
  EXPECT_FALSE(IsWindowVisible(A()->ok));

  ClickAt(Row(2));
  const int school = A()->selected;
  ASSERT_GE(school, 0);
  EXPECT_NE(school, kOwn);
  EXPECT_TRUE(IsWindowVisible(A()->ok));
  RECT ok{};
  GetWindowRect(A()->ok, &ok);
  ClickAt(POINT{ok.left + 10, ok.top + 10});
  ASSERT_NE(MsgWndHolder.client, nullptr);  // the asked school's answer
  EXPECT_FALSE(IsWindowEnabled(Application()));
  RECT answer{};
  GetWindowRect(MsgWndHolder.client, &answer);
  ClickAt(POINT{answer.left + 200, answer.top + 60});
  RunTurns(30);

  EXPECT_EQ(Application(), nullptr);
  ASSERT_NE(Schedule(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Holder(HOLDER_SCHEDULE).frame));
  EXPECT_EQ(Game_State().schedule.codes[day], 6 + 100 * (school + 1));

  // Cancel writes nothing.
  const std::vector<int> codes = Codes();
  SendMessageA(Schedule(), WM_COMMAND, SCHEDULE_CMD_PRACTICE_MATCH, 0);
  RunTurns(30);
  ASSERT_NE(A(), nullptr);
  ClickAt(Row(0));
  SendMessageA(Application(), WM_COMMAND, APPSIAI_CMD_CANCEL, 0);
  RunTurns(30);
  EXPECT_EQ(Application(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Holder(HOLDER_SCHEDULE).frame));
  EXPECT_EQ(codes, Codes());
}

TEST_F(AppsiaiRoadTest, TwoSchoolsAskOnAMondayAndTheSecondIsAccepted) {
  LoadClub(5, 9, 1);  // Monday June 10
  GameState& g = Game_State();
  g.system.reserved_3 = 7;
  const int seed = SeedFor(APPEVE_BOTH);
  ASSERT_GT(seed, 0);
  RunRequestStep(seed);
  ASSERT_NE(R(), nullptr);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  EXPECT_EQ(R()->result, APPEVE_BOTH);
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  RECT next{};
  GetWindowRect(R()->next, &next);
  ClickAt(POINT{next.left + 10, next.top + 10});
  EXPECT_EQ(R()->shown, 1);
  // The message frame, under the request screen now, comes up by the part
  // of its caption left of the screen.
  RECT message{};
  GetWindowRect(MsgWndHolder.frame, &message);
  ClickAt(POINT{message.left + 60, message.top + 10});

  const int second = R()->second;
  const int cell = Appeve_TargetCell(g.schedule, g.system.date, R()->day_offset);
  ClickThroughLine();  // past the request to the choices
  ClickChoice(2);
  EXPECT_EQ(g.schedule.codes[cell], 6 + 100 * (second + 1));
  EXPECT_EQ(g.system.reserved_3, 0);
  ASSERT_NE(MsgWndHolder.frame, nullptr);  // the answer
  ClickThroughLine();
  RunTurns(30);
  EXPECT_EQ(Request(), nullptr);
  EXPECT_TRUE(Passed(SCENE_TRANSFER_STUDENT)) << scenes_.size();
}

TEST_F(AppsiaiRoadTest, DecliningBothLeavesTheCounterAndNoRequestGoesOn) {
  LoadClub(5, 9, 1);
  GameState& g = Game_State();
  g.system.reserved_3 = 7;
  const std::vector<int> codes = Codes();
  const int seed = SeedFor(APPEVE_BOTH);
  ASSERT_GT(seed, 0);
  RunRequestStep(seed);
  ASSERT_NE(R(), nullptr);
  ClickThroughLine();
  ClickChoice(3);
  EXPECT_EQ(codes, Codes());
  EXPECT_EQ(g.system.reserved_3, 7);
  ClickThroughLine();
  RunTurns(30);
  EXPECT_EQ(Request(), nullptr);
  EXPECT_TRUE(Passed(SCENE_TRANSFER_STUDENT));

  // No request: 3230 in June, 3225 in September.
  g.system.reserved_3 = 0;
  RunRequestStep(1);
  EXPECT_EQ(Request(), nullptr);
  EXPECT_TRUE(Passed(SCENE_PRACTICE_MATCH_OFFER));
  EXPECT_FALSE(Passed(SCENE_TRANSFER_STUDENT));
  DateWord date = g.system.date;
  DateWord_SetMonth(date, 8);
  g.system.date = date;
  RunRequestStep(1);
  EXPECT_TRUE(Passed(SCENE_TRANSFER_STUDENT));
}

}  // namespace
