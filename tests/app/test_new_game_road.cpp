// A new game made on the real program, headless, by script with a fixed
// virtual clock: the top menu, the chain of school creation, the director
// screen's names typed through the input method, the build under its
// progress notice, and the first season day with its next-day command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/class_registration.h"
#include "app/menu_command.h"
#include "app/scene_sequencer.h"
#include "app/screen_registry.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell_helpers.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/layout.h"
#include "data/menu_commands.h"
#include "data/prefecture_map.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "matchui/match_orders.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/headless_script.h"
#include "platform/kernel_objects.h"
#include "platform/pump_hooks.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/making/eventmode.h"
#include "screens/making/kantoku.h"
#include "screens/making/kouka.h"
#include "screens/making/kousya.h"
#include "screens/making/kousyo.h"
#include "screens/making/school.h"
#include "screens/making/seihuku.h"
#include "screens/making/uniform.h"
#include "screens/planning/schedule.h"
#include "screens/school/gakevent.h"
#include "screens/school/gakkou.h"
#include "screens/school/ground_scene.h"
#include "screens/title/topmenu.h"
#include "screens/tournament/table.h"
#include "season/calendar/calendar.h"
#include "season/calendar/day_advance.h"
#include "season/plugin_host.h"
#include "season/tournament/tournament.h"
#include "season/training/practice.h"
#include "tests/app/new_game_script.h"
#include "tests/app/program_folder.h"
#include "tests/app/title_script.h"

namespace {

namespace fs = std::filesystem;

// What the progress notice showed while the build ran.
struct ProgressWatch {
  std::vector<std::string> texts;
  std::vector<int> scenes;            // every scene the sequencer stood in, in order
  std::uint32_t ticks_at_report = 0;  // the map's ticks when the daily report was asked for
};
ProgressWatch* g_watch = nullptr;

void WatchNotice(void*, std::uint64_t) {
  if (!g_watch) return;
  if (g_watch->scenes.empty() || g_watch->scenes.back() != SceneState) {
    g_watch->scenes.push_back(SceneState);
    if (SceneState == SCENE_DAILY_REPORT) g_watch->ticks_at_report = Anim_Tick();
  }
  if (!MsgWndHolder.client || !IsWindow(MsgWndHolder.client)) return;
  MsgWndState st{};
  if (MsgWnd_Inspect(MsgWndHolder.client, &st) != 0 || !st.text) return;
  const std::string text = cp932::ToUtf8(st.text);
  if (g_watch->texts.empty() || g_watch->texts.back() != text) g_watch->texts.push_back(text);
}

class NewGameRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Open("zrn_road_", {"v12.fos", "d_wave.pac", "midi", "script", "mask", "plugin"});
    root_ = folder_.root;
    SYSTEMTIME clock{};
    clock.wYear = 2025;
    clock.wMonth = 4;
    clock.wDay = 1;
    clock.wHour = 9;
    platform::Headless_SetLocalTimeBase(clock);
  }
  void TearDown() override {
    if (hook_ >= 0) platform::Pump_RemoveHook(hook_);
    g_watch = nullptr;
    platform::HeadlessScript_Stop();
    folder_.Close();
  }

  static bool RunTurns(int turns) {
    int code = -5;
    for (int i = 0; i < turns; ++i) {
      if (App_RunTurn(&code)) return true;
    }
    return false;
  }
  // Runs script steps (lines) to their end.
  void Run(const std::string& steps) {
    static int n = 0;
    const std::string name = root_ + "/road" + std::to_string(++n) + ".txt";
    std::ofstream(name) << steps;
    std::string error;
    ASSERT_TRUE(platform::HeadlessScript_Start(name, &error)) << error;
    const int count = static_cast<int>(std::count(steps.begin(), steps.end(), '\n'));
    for (int turn = 0; turn < 6000 && platform::HeadlessScript_StepsDone() < count; ++turn) {
      ASSERT_FALSE(RunTurns(1));
    }
    ASSERT_EQ(platform::HeadlessScript_StepsDone(), count) << steps;
    platform::HeadlessScript_Stop();
    // The main loop takes one message a turn: the input the last steps
    // queued (a click, the characters typed) is worked off.
    ASSERT_FALSE(RunTurns(60));
  }
  // Runs the chain's script steps, each to its end.
  auto Runner() {
    return [this](const std::string& steps) { Run(steps); };
  }
  static std::string At(int x, int y) { return new_game::At(x, y); }
  static std::string Wait(const char* class_name) { return new_game::Wait(class_name); }
  static std::string Prefecture(int p) { return new_game::Prefecture(p); }
  static std::string Row(int r) { return new_game::Row(r); }
  static std::string Next() { return new_game::Next(); }
  template <class State>
  static State& Screen() {
    return new_game::Screen<State>();
  }

  // 1. Start-up, the opening, the top menu and its item 0, the event mode.
  void ToTheSchoolScreen() {
    ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
    platform::Headless_SetAppActive(true);
    Run(new_game::ToTheSchoolScreen());
    Run(new_game::EventMode());
  }
  // 3. The four screens between the emblem and the director, each passed
  // with its Next.
  void PassMiddleScreens() { new_game::PassMiddleScreens(Runner()); }
  // 4. The director's names typed through the input method, Next, OK.
  void NameTheDirectorAndConfirm() {
    new_game::NameTheDirector(Runner(), "やまだ", "たろう");
    ASSERT_EQ(GetWindowTextLengthA(Screen<KantokuState>().edits[0]), 6);
    Run(new_game::AskTheLastQuestion());
    MsgWndState st{};
    ASSERT_EQ(MsgWnd_Inspect(MsgWndHolder.client, &st), 0);
    EXPECT_EQ(st.buttons, 3);  // OK and Cancel
    ASSERT_NE(GetDlgItem(MsgWndHolder.client, 132), nullptr);
    // 5. The progress notice is watched from the pump while the build runs.
    g_watch = &watch_;
    platform::PumpHook hook;
    hook.poll = WatchNotice;
    hook_ = platform::Pump_AddHook(hook);
    Run(new_game::ConfirmQuestion());
  }
  // Runs turns until the sequencer waits after the scene `after` (0: the
  // day's wait for the director's commands).
  void RunUntilWaitAfter(int after) {
    for (int turn = 0; turn < 6000; ++turn) {
      ASSERT_FALSE(RunTurns(1));
      const std::vector<int>& seen = watch_.scenes;
      if (SceneState == 0 && std::find(seen.begin(), seen.end(), after) != seen.end()) break;
    }
    ASSERT_EQ(SceneState, 0);
  }
  // A new game of the third school of prefecture 13, made through every
  // screen of the chain, up to the first morning's wait.
  void NewGameToTheFirstMorning() {
    ToTheSchoolScreen();
    new_game::ChooseSchool(Runner(), 13, 3);
    PassMiddleScreens();
    NameTheDirectorAndConfirm();
    RunUntilWaitAfter(3300);
  }
  // 6 to 8. The season starts and the first day waits; one next-day
  // command. last_school is the last school number the progress showed.
  void CheckTheFirstDay(int count, int last_school) {
    RunUntilWaitAfter(3300);
    const std::vector<int>& seen = watch_.scenes;
    const auto at3100 = std::find(seen.begin(), seen.end(), 3100);
    ASSERT_NE(at3100, seen.end());
    ASSERT_NE(at3100 + 1, seen.end());
    EXPECT_EQ(*(at3100 + 1), 3200);
    const GameState& g = Game_State();
    const DateWord d = g.system.date;
    EXPECT_EQ(DateWord_Year(d), 0u);
    EXPECT_EQ(DateWord_Month(d), 3u);  // April
    EXPECT_EQ(DateWord_Day(d), 0u);    // the 1st
    // The morning's calendar event of April 1 (code 28) showed its picture,
    // which closed by its timer and let the morning go on.
    EXPECT_NE(std::find(at3100, seen.end(), 3205), seen.end());
    EXPECT_EQ(Gakevent_Window(), nullptr);
    // The school map, the season menu, the frame gone.
    ASSERT_NE(Holder(HOLDER_GAKKOU).frame, nullptr);
    EXPECT_EQ(Wnd_IsStandInClass(GAKKOU_CLASS), 0);
    EXPECT_EQ(MenuMode, 0);
    EXPECT_EQ(Holder(HOLDER_MAKING).frame, nullptr);
    EXPECT_EQ(GetDlgItem(WindowHolderBlock[1].frame, 2), nullptr);
    // The title's menu does not stay behind the season (where a match or
    // its result would show it).
    EXPECT_EQ(Topmenu_Frame(), nullptr);
    EXPECT_EQ(Holder(HOLDER_TOPMENU).frame, nullptr);
    EXPECT_EQ(MatchOrders.setup[0], 255);
    // The progress counted the schools up to the prefecture's count.
    ASSERT_FALSE(watch_.texts.empty());
    const std::string last = watch_.texts.back();
    char tail[32];
    std::snprintf(tail, sizeof tail, "%3d / %3d", last_school, count);
    EXPECT_NE(last.find(tail), std::string::npos) << last;
    EXPECT_NE(last.find("データを作成しています。"), std::string::npos);
    // The plug-ins of the first year are loaded.
    int loaded = 0;
    for (const PluginSlot& slot : PluginSlots) loaded += slot.loaded ? 1 : 0;
    EXPECT_GT(loaded, 0);
    // 8. One next-day command: April 2.
    // A new game's schedule is empty, and a day without a plan is not run
    // ("スケジュールが設定されていません。"): today's plan is set as the
    // schedule screen sets it, a day of rest.
    GameState& game = Game_State();
    game.schedule.codes[game.schedule.first_day_offset] = 7;
    watch_.scenes.clear();
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    RunUntilWaitAfter(3300);
    EXPECT_EQ(SceneState, 0);
    EXPECT_EQ(DateWord_Month(Game_State().system.date), 3u);
    EXPECT_EQ(DateWord_Day(Game_State().system.date), 1u);
  }
  // 9. A fine practice day: the club practises on the map for 601 ticks
  // of the paced repaint, then the daily report is asked for.
  void PlayAPracticeDay() {
    GameState& g = Game_State();
    const int today = Cal_SchoolDayOfWord(g.system.date) + g.schedule.first_day_offset;
    g.schedule.codes[today] = 1;
    // A new club has no practice menu yet, and other clubs have the ground
    // on some weekdays: every player at batting practice, on a ground of
    // the club's own.
    for (int i = 0; i < School_PlayerCount(g.school); ++i) g.team[static_cast<std::size_t>(i)].practice_menu[0] = 9;
    Rec_Put<U8>(g.school, 1070 + 4 * static_cast<std::size_t>(EQUIP_OWN_GROUND), U8{1});
    DateWord d = g.system.date;
    DateWord_SetWeather(d, WEATHER_FINE);
    g.system.date = d;
    watch_.scenes.clear();
    watch_.ticks_at_report = 0;
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    for (int turn = 0; turn < 40000 && watch_.ticks_at_report == 0; ++turn) ASSERT_FALSE(RunTurns(1));
    EXPECT_NE(std::find(watch_.scenes.begin(), watch_.scenes.end(), SCENE_PRACTICE_ANIMATION), watch_.scenes.end());
    EXPECT_EQ(watch_.ticks_at_report, 601u);
    RunUntilWaitAfter(3300);
  }
  void Finish() {
    EXPECT_EQ(Wnd_IsStandInClass(MAKING_KANTOKU_CLASS), 0);
    DestroyWindow(MainFrame.frame);
    EXPECT_TRUE(RunTurns(2000));
  }

  ProgramFolder folder_;
  std::string root_;
  ProgressWatch watch_;
  int hook_ = -1;
};

TEST_F(NewGameRoadTest, AnExistingSchoolsNewGameOpensOnItsFirstDay) {
  ToTheSchoolScreen();
  // 2. Prefecture 13, row 3, Next; the emblem screen's Next.
  Run(Prefecture(13));
  Run(Row(3));
  ASSERT_EQ(Screen<MakingSchoolState>().chosen, &Game_State().school_db[13][3]);
  Run(Next() + Wait(MAKING_KOUSYO_CLASS));
  Run(Next());
  PassMiddleScreens();
  NameTheDirectorAndConfirm();
  const GameState& g = Game_State();
  EXPECT_EQ(cp932::ToUtf8(std::string(g.director.family_name, strnlen(g.director.family_name, 8))), "やまだ");
  EXPECT_EQ(cp932::ToUtf8(std::string(g.director.given_name, strnlen(g.director.given_name, 6))), "たろう");
  EXPECT_EQ(g.system.prefecture, 13);
  EXPECT_EQ(g.system.school, 3);
  EXPECT_EQ(std::memcmp(&g.director_index[3], &g.director, sizeof g.director), 0);
  CheckTheFirstDay(g.prefectures[13].school_count, g.prefectures[13].school_count - 1);
  PlayAPracticeDay();
  Finish();
}

TEST_F(NewGameRoadTest, AFoundedSchoolIsInItsPrefecturesListAfterTheBuildAndAfterALoad) {
  ToTheSchoolScreen();
  const int count = Game_State().prefectures[13].school_count;
  Run(Prefecture(13));
  Run(At(240 + 70, 115 + 14));
  ASSERT_EQ(Screen<MakingSchoolState>().mode, MAKING_SCHOOL_FORM);
  SetWindowTextA(Screen<MakingSchoolState>().edit, "");
  Run(At(312 + 20, 68 + 6) + "ime 新星\n");
  Run(At(252 + 32, 196 + 12));
  Run(Row(0));
  ASSERT_EQ(Screen<MakingSchoolState>().chosen, &Screen<MakingSchoolState>().newSchool);
  Run(Next() + Wait(MAKING_KOUSYO_CLASS));
  Run(Next());
  PassMiddleScreens();
  NameTheDirectorAndConfirm();
  GameState& g = Game_State();
  ASSERT_EQ(g.school.school, count);
  ASSERT_EQ(g.prefectures[13].school_count, count + 1);
  const auto listed = [&] {
    int found = 0;
    for (int n = 0; n < g.prefectures[13].school_count; ++n) {
      const SchoolRecord& s = g.school_db[13][n];
      if (cp932::ToUtf8(std::string(s.name, strnlen(s.name, 14))) == "新星" && s.school == n) ++found;
    }
    return found;
  };
  EXPECT_EQ(listed(), 1);
  CheckTheFirstDay(count + 1, count - 1);
  // Saved, the row forgotten, loaded back: the refresh after the load puts
  // the school into its row again.
  ASSERT_EQ(Save_SaveGame(0), 0);
  std::memset(static_cast<void*>(&g.school_db[13][count]), 0, sizeof(SchoolRecord));
  ASSERT_EQ(Save_LoadGame(0), 0);
  Shell_RefreshPrefectureSchools();
  EXPECT_EQ(g.school.school, count);
  EXPECT_EQ(listed(), 1);
  Finish();
}

// The summer qualifier on the real program: the day before it builds the
// bracket, its morning shows the table in place of the school screen, the
// round's simulated matches redraw it, opening it again or choosing it in
// the Window menu brings it back, Return closes it without touching the
// director, and the tournament mode shows it on its own background.
TEST_F(NewGameRoadTest, TheSummerQualifiersDayShowsTheTournamentTable) {
  NewGameToTheFirstMorning();
  GameState& g = Game_State();
  // Today a day of rest, tomorrow the qualifier's first day.
  const int today = g.schedule.first_day_offset;
  g.schedule.codes[today] = 7;
  for (int d = 1; d <= 8; ++d) g.schedule.codes[today + d] = 10;
  watch_.scenes.clear();
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  RunUntilWaitAfter(SCENE_TOURNAMENT_TABLE);
  const std::vector<int>& seen = watch_.scenes;
  const auto commands = std::find(seen.begin(), seen.end(), SCENE_DAY_COMMANDS);
  ASSERT_NE(commands, seen.end());
  EXPECT_NE(std::find(commands, seen.end(), SCENE_TOURNAMENT_TABLE), seen.end());
  EXPECT_EQ(System_PlayMode(g.system), PLAY_MODE_TOURNAMENT_DAY);
  EXPECT_FALSE(IsWindow(Holder(HOLDER_GAKKOU).frame)) << "the table takes the school map's place";
  ASSERT_EQ(Tnmt_TeamCount(), g.prefectures[13].school_count);
  const HWND frame = Holder(HOLDER_TOURNAMENT).frame;
  ASSERT_TRUE(frame && IsWindow(frame));
  ASSERT_EQ(Holder(HOLDER_TOURNAMENT).client, Tnmt_TableWindow());
  EXPECT_EQ(Wnd_IsStandInClass(TNMT_TABLE_CLASS), 0);
  const auto& table = *reinterpret_cast<TnmtTableState*>(GetWindowLongPtrA(Tnmt_TableWindow(), GWLP_USERDATA));
  EXPECT_EQ(table.layout.teams, g.prefectures[13].school_count);

  // The round's matches before the own one, simulated: the table follows.
  const std::vector<std::uint8_t> before(table.view.pixels, table.view.pixels + table.view.stride * table.view.height);
  Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 0);
  int played = 0;
  for (int i = 0; i < Tnmt_NodeCount(); ++i) played += Tnmt_Nodes()[i].result >= 0 ? 1 : 0;
  ASSERT_GT(played, 0);
  EXPECT_FALSE(std::equal(before.begin(), before.end(), table.view.pixels));

  // Opened again: the same table, brought forward.
  EXPECT_EQ(Screen_Open(SCREEN_TOURNAMENT_TABLE), 0);
  EXPECT_EQ(Holder(HOLDER_TOURNAMENT).frame, frame);
  // Minimised, and brought back by its Window-menu entry.
  ShowWindow(frame, SW_MINIMIZE);
  Menu_Command(MainFrame.frame, CMD_TOURNAMENT, 0);
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_TRUE(IsWindowVisible(frame));

  // A manager command changed the director while the table was open.
  g.director.level = static_cast<decltype(g.director.level)>(g.director.level + 1);
  const DirectorRecord director = g.director;
  SendMessageA(Tnmt_TableWindow(), WM_COMMAND, CMD_RETURN, 0);
  ASSERT_FALSE(RunTurns(20));
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(Holder(HOLDER_TOURNAMENT).frame, nullptr);
  EXPECT_EQ(std::memcmp(&g.director, &director, sizeof director), 0);

  // The tournament mode of four of the prefecture's school files: its
  // table on its own background.
  for (int i = 0; i < TMODE_ENTRIES; ++i) g.tmode.states[i] = TMODE_EMPTY;
  for (int i = 0; i < 4; ++i) {
    char name[16];
    ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, 13, i), 0);
    const std::string path = std::string(GameDirectory) + name;
    std::memset(g.tmode.paths[i], 0, TMODE_PATH_BYTES);
    std::memcpy(g.tmode.paths[i], path.data(), std::min<std::size_t>(path.size(), TMODE_PATH_BYTES));
    g.tmode.states[i] = TMODE_CHOSEN;
  }
  SceneState = SCENE_TOURNAMENT_MODE_START;
  ASSERT_FALSE(RunTurns(20));
  EXPECT_EQ(System_PlayMode(g.system), PLAY_MODE_TOURNAMENT);
  EXPECT_EQ(Tnmt_TeamCount(), 4);
  ASSERT_NE(Tnmt_TableWindow(), nullptr);
  Picture bg;
  ASSERT_EQ(Pict_Load(bg, "tnmt\\Tn_Bg.v12", nullptr), 0);
  std::vector<std::uint8_t> mode_bg(640 * 480, 0);
  ImageView v = View_Make(mode_bg.data(), 640, 480, 640);
  Pict_DrawClipped(bg, &v, &v, 0, 0, 2);
  const auto& mode_table = *reinterpret_cast<TnmtTableState*>(GetWindowLongPtrA(Tnmt_TableWindow(), GWLP_USERDATA));
  EXPECT_EQ(mode_table.view.pixels[5 * mode_table.view.stride + 5], mode_bg[5 * 640 + 5]);
  EXPECT_EQ(mode_table.view.pixels[470 * mode_table.view.stride + 600], mode_bg[470 * 640 + 600]);
  Finish();
}

// The caption's weekday and the schedule's grid are one calendar: on known
// dates of a new game's first year and of the year after the roll-over the
// date's weekday (the caption's) is the column the schedule screen puts the
// day in, and the Monday holidays the schedule marks fall on Mondays.
TEST_F(NewGameRoadTest, TheCaptionAndTheScheduleGridAgreeOnEveryWeekday) {
  NewGameToTheFirstMorning();
  GameState& g = Game_State();
  ASSERT_EQ(Cal_SchoolDayOfWord(g.system.date), 0);
  // A day with no plan does not move: every open day becomes a rest day.
  const auto plan_rest = [&g] {
    for (auto& code : g.schedule.codes) {
      if (code == 0) code = 7;
    }
  };
  // The day `day` of the school year reached by the day advance.
  const auto advance_to = [&](int day) {
    while (Cal_SchoolDayOfWord(g.system.date) != day) {
      plan_rest();
      const DateWord before = g.system.date;
      Cal_AdvanceDay(&g.system);
      ASSERT_NE(g.system.date, before);
    }
  };
  // The column the schedule screen shows today in.
  const auto grid_column = [this] {
    Menu_Command(MainFrame.frame, CMD_SCHEDULE, 0);
    EXPECT_FALSE(RunTurns(20));
    const ScheduleState* s = Schedule_StateOf(Holder(HOLDER_SCHEDULE).client);
    if (!s) return -1;
    const ScheduleToday today = Schedule_TodayOf(s->plan.tables, Game_State().system.date);
    const int column = Schedule_CellOfDay(s->plan.tables, today.month, today.day) % SCHEDULE_COLUMNS;
    SendMessageA(Holder(HOLDER_SCHEDULE).client, WM_COMMAND, SCHEDULE_CMD_CANCEL, 0);
    EXPECT_FALSE(RunTurns(20));
    return column;
  };
  const int first_weekday = static_cast<int>(DateWord_Weekday(g.system.date));
  for (int year = 0; year < 2; ++year) {
    SCOPED_TRACE(year);
    // April 1 falls one weekday later each year of 365 days.
    const int april_first = (first_weekday + year) % 7;
    struct Known {
      int day;      // of the school year
      int weekday;  // -1: from April 1's
      bool holiday;
    };
    std::vector<Known> known = {
        {0, -1, false},    // April 1
        {28, -1, true},    // April 29
        {34, -1, true},    // May 5
        {110, -1, true},   // July 20
        {175, -1, false},  // September 23 (the school's event on a 4th Monday)
        {216, -1, true},   // November 3
        {268, -1, false},  // December 25
        {275, -1, true},   // January 1
        {364, -1, false},  // March 31
        // The Monday holidays of January (its mark may give way to the
        // school's event of January 9) and October.
        {Cal_SchoolDayOfNthWeekday(g.system, 1, 2, 1), 1, false},
        {Cal_SchoolDayOfNthWeekday(g.system, 10, 2, 1), 1, true},
    };
    std::sort(known.begin(), known.end(), [](const Known& a, const Known& b) { return a.day < b.day; });
    for (const Known& k : known) {
      SCOPED_TRACE(k.day);
      ASSERT_NO_FATAL_FAILURE(advance_to(k.day));
      const int weekday = static_cast<int>(DateWord_Weekday(g.system.date));
      EXPECT_EQ(weekday, k.weekday >= 0 ? k.weekday : (april_first + k.day) % 7);
      EXPECT_EQ(grid_column(), weekday);
      if (k.holiday) {
        EXPECT_EQ(g.schedule.marks[k.day], MARK_HOLIDAY);
      }
    }
    // March 31 to April 1: the roll-over.
    plan_rest();
    Cal_AdvanceDay(&g.system);
    ASSERT_EQ(Cal_SchoolDayOfWord(g.system.date), 0);
    ASSERT_EQ(DateWord_Year(g.system.date), static_cast<unsigned>(year + 1));
  }
  Finish();
}

}  // namespace
