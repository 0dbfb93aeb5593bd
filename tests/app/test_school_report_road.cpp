// The daily report and the calendar's pictures in the running program on
// the forged game folder: the end of a practice day with something to
// report and with nothing, a rain day and a rest day that say why nobody
// practised, the report from the menu on a tournament day, a
// month's first morning with its event picture, the graduation roll on
// February 28 and the game over back to the top menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <cstring>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/school/gakevent.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakreport.h"
#include "screens/school/gakreport_rules.h"
#include "screens/school/ground_scene.h"
#include "media/blit.h"
#include "media/picture.h"
#include "season/calendar/calendar.h"
#include "season/calendar/year_end.h"
#include "season/events/practice_report.h"
#include "season/training/ground_setup.h"
#include "season/training/practice.h"
#include "season/replies.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

class SchoolReportRoadTest : public RunningProgramTest {
 protected:
  SchoolReportRoadTest() : RunningProgramTest("zrn_report_") {}

  // Every scene the sequencer stands in is noted.
  void AfterTurn() override {
    if (scenes_.empty() || scenes_.back() != SceneState) scenes_.push_back(SceneState);
  }
  template <typename Pred>
  bool RunUntil(Pred done, int turns = 20000) {
    int code = 0;
    for (int i = 0; i < turns; ++i) {
      if (done()) return true;
      if (App_RunTurn(&code)) {
        ADD_FAILURE() << "the program quit with " << code;
        return false;
      }
      if (scenes_.empty() || scenes_.back() != SceneState) scenes_.push_back(SceneState);
      if (SceneState == SCENE_PRACTICE_ANIMATION && !map_seen_) {
        map_ = school::Ground_Today();
        map_day_ = school::Ground_DayOf(false);
        map_seen_ = true;
      }
    }
    return done();
  }
  std::string Scenes() const {
    std::string out;
    for (int s : scenes_) out += std::to_string(s) + " ";
    return out;
  }
  bool Seen(int scene) const { return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end(); }

  // A season game of twelve players saved into slot 1 and loaded back, on
  // the given day (month 0 = January), practice planned every day.
  void LoadGame(int month, int day, int weekday, int play_mode = PLAY_MODE_SEASON_DAY) {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, month, day, weekday);
    System_SetPlayMode(g.system, static_cast<U8>(play_mode));
    seasonclub::PlanPracticeEveryDay(g);
    g.school.first_years = 4;
    g.school.second_years = 4;
    g.school.third_years = 4;
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      std::memcpy(p.family_name, "青木"_sj, 4);
      Player_SetYear(p, static_cast<unsigned>(i / 4));
    }
    ASSERT_NO_FATAL_FAILURE(running_program::SaveAndLoad());
  }
  static HWND ReportClient() { return Holder(HOLDER_GAKREPORT).client; }
  static bool ReportOpen() { return ReportClient() && IsWindow(ReportClient()); }
  static int ZoomWindows() {
    int n = 0;
    for (HWND w = GetTopWindow(Scene_BaseWindow()); w; w = GetWindow(w, GW_HWNDNEXT)) n += GetDlgCtrlID(w) == 44;
    return n;
  }
  static int OpenScreens() {
    int n = 0;
    for (const WindowHolder& h : ScreenHolders) n += h.frame && IsWindow(h.frame) ? 1 : 0;
    return n;
  }

  // The twelve players' practice menus: `item` in the menus of `entries`,
  // nothing in the others; each player fresh (full strength, keen, no
  // strain), so that practice neither hurts nor tires him.
  static void Menus(int item, std::initializer_list<int> entries) {
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = Game_State().team[static_cast<std::size_t>(i)];
      for (auto& e : p.practice_menu) e = 0;
      for (int e : entries) p.practice_menu[static_cast<std::size_t>(e)] = static_cast<U16>(item);
      p.strength_max = 900;
      p.strength = 900;
      Rec_SetU8(p, 109, 100);
      Rec_SetU8(p, 111, 150);
    }
  }
  // The morning of the loaded day, then today planned with `code` in the
  // weather given and the next-day command: on to the daily report or, when
  // the evening goes on without one, to the tournament step.
  void PlayDay(int code, int weather) {
    OpenSchoolMap();
    SceneState = SCENE_DAY_START;
    ASSERT_TRUE(RunUntil([] { return SceneState == SCENE_WAIT && Gakkou_Window(); })) << Scenes();
    GameState& g = Game_State();
    g.schedule.codes[static_cast<std::size_t>(g.schedule.first_day_offset + Cal_SchoolDayOfWord(g.system.date))] =
        code;
    DateWord d = g.system.date;
    DateWord_SetWeather(d, static_cast<unsigned>(weather));
    g.system.date = d;
    scenes_.clear();
    MenuMode = 0;
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    ASSERT_TRUE(RunUntil([this] { return ReportOpen() || Seen(SCENE_TOURNAMENT_DAY); }, 40000)) << Scenes();
  }
  // OK on the report and its zoom to the end.
  void CloseReport() {
    SendMessageA(ReportClient(), WM_COMMAND, GAKREPORT_CMD_OK, 0);
    ASSERT_TRUE(RunUntil([] {
      platform::Headless_AdvanceClock(1);
      return ZoomWindows() == 0;
    })) << Scenes();
  }
  // The players on the absent page who rested for want of an item in the
  // day's menu.
  static int OffTheMenu() {
    int n = 0;
    for (const ReportRow& r : Gakreport_PageRows(4, Practice_Report(), Game_State().team.data(), 12)) {
      n += r.plate == GAKREPORT_NOT_ON_MENU - 1 ? 1 : 0;
    }
    return n;
  }

  std::vector<int> scenes_;
  // The school map's practice scene of the day, as it stood while it ran.
  school::GroundSetUp map_;
  school::GroundDay map_day_;
  bool map_seen_ = false;
};

// A fine practice day on the club's own ground: everybody practised
// menu A, nobody is listed as off the menu and there is no note; when
// something rose the report opens on it (with nothing to report the evening
// goes on without it).
TEST_F(SchoolReportRoadTest, AFinePracticeDayIsPractisedByAll) {
  LoadGame(4, 9, 3);
  Menus(9, {0});
  Rec_Put<U8>(Game_State().school, 1070 + 4 * static_cast<std::size_t>(EQUIP_OWN_GROUND), U8{1});
  ASSERT_NO_FATAL_FAILURE(PlayDay(1, WEATHER_FINE));
  EXPECT_EQ(Practice_Report().slot, 0);  // "Ａ"
  EXPECT_EQ(Gakreport_NobodyPractised(Practice_Report(), 12), ReportNobody::kSomebodyPractised);
  EXPECT_EQ(OffTheMenu(), 0);
  if (ReportOpen()) {
    GakreportView v;
    ASSERT_TRUE(Gakreport_Inspect(&v));
    EXPECT_NE(v.mask & REPORT_PAGE_GROWTH, 0);
    EXPECT_EQ(v.nobody, ReportNobody::kSomebodyPractised);
  } else {
    EXPECT_TRUE(Seen(SCENE_TOURNAMENT_DAY));
  }
}

// Rain puts the day on the rain menu. Nobody in it: every player rests as
// not on the day's menu, his plate says so and the note under the page
// says why nobody practised.
TEST_F(SchoolReportRoadTest, ARainDayWithAnEmptyRainMenuSaysWhyNobodyPractised) {
  LoadGame(4, 9, 3);
  Menus(9, {0, 1, 2});
  ASSERT_NO_FATAL_FAILURE(PlayDay(1, WEATHER_RAIN));
  ASSERT_TRUE(ReportOpen());
  GakreportView v;
  ASSERT_TRUE(Gakreport_Inspect(&v));
  EXPECT_EQ(v.page, 4);
  EXPECT_EQ(Practice_Report().slot, 4);  // "雨天"
  EXPECT_EQ(v.nobody, ReportNobody::kEmptyMenu);
  EXPECT_EQ(OffTheMenu(), 12);
  // The plate of that reason carries its word (the plates of no reason are
  // blank).
  Picture plates;
  ASSERT_EQ(Pict_Load(plates, "gakkou\\STA_PLT.v12", nullptr), 0);
  const auto pixels = [&plates](int frame) {
    std::vector<std::uint8_t> out(64 * 15, 0);
    ImageView view = View_Make(out.data(), 64, 15, 64);
    Pict_DrawClipped(plates, &view, &view, 0, 0, static_cast<std::uint16_t>(frame));
    return out;
  };
  EXPECT_NE(pixels(GAKREPORT_NOT_ON_MENU - 1), pixels(2));
}

// A rest day: nobody is listed absent (the day had no practice to miss) and
// nobody grew, so with nobody tired either the evening has nothing to list
// and goes on without the report; the director opens it the next morning on
// its options page, the header naming the day 休み and the note saying why
// nobody practised. A player left exhausted by the days before is listed
// even on a rest day: then the evening opens the report on that page.
TEST_F(SchoolReportRoadTest, ARestDayReportsOnlyWhatItHasToList) {
  for (bool exhausted : {false, true}) {
    SCOPED_TRACE(exhausted ? "a player exhausted" : "everybody fresh");
    LoadGame(4, 11, 5);
    Menus(9, {0, 1, 2, 3, 4});
    std::memset(&Practice_Report(), 0, sizeof(PracticeReport));
    if (exhausted) {
      PlayerRecord& p = Game_State().team[3];
      p.strength = 5000;  // the maximum
      p.strength_max = 10;
      p.stamina = 0;
    }
    ASSERT_NO_FATAL_FAILURE(PlayDay(7, WEATHER_FINE));
    EXPECT_EQ(Practice_Report().slot, SLOT_REST);
    EXPECT_STREQ(Gakreport_DayKindText(Practice_Report().slot), "休み"_sj);
    EXPECT_TRUE(Gakreport_PageRows(4, Practice_Report(), Game_State().team.data(), 12).empty());
    EXPECT_EQ(Gakreport_NobodyPractised(Practice_Report(), 12), ReportNobody::kRestDay);
    GakreportView v;
    if (exhausted) {
      ASSERT_TRUE(ReportOpen()) << Scenes();
      ASSERT_TRUE(Gakreport_Inspect(&v));
      EXPECT_EQ(v.mask, REPORT_PAGE_TIRED);
      EXPECT_EQ(v.page, 2);
      EXPECT_EQ(v.nobody, ReportNobody::kRestDay);
      const std::vector<ReportRow> tired = Gakreport_PageRows(2, Practice_Report(), Game_State().team.data(), 12);
      ASSERT_EQ(tired.size(), 1u);
      EXPECT_EQ(tired[0].player, 3);
      ASSERT_NO_FATAL_FAILURE(CloseReport());
      continue;
    }
    EXPECT_FALSE(ReportOpen());
    EXPECT_TRUE(Seen(SCENE_TOURNAMENT_DAY)) << Scenes();
    ASSERT_TRUE(RunUntil([this] { return SceneState == SCENE_WAIT && Seen(SCENE_MORNING_SECOND_LOOK); }))
        << Scenes();
    Menu_Command(MainFrame.frame, CMD_GAKREPORT, 0);
    RunTurns(5);
    ASSERT_TRUE(ReportOpen());
    ASSERT_TRUE(Gakreport_Inspect(&v));
    EXPECT_EQ(v.mask, 0);
    EXPECT_EQ(v.page, GAKREPORT_OPTIONS_PAGE);
    EXPECT_EQ(v.nobody, ReportNobody::kRestDay);
    ASSERT_NO_FATAL_FAILURE(CloseReport());
  }
}

// A fine Monday on which other clubs have the ground (a school of little
// name, without its own ground or an indoor hall): the day's practice A
// becomes the rainy-day menu, which both the report ("雨天") and the school
// map play. The map shows the other clubs over the whole ground and the
// club's rainy-day drills; with nobody in that menu it shows no drill of
// the club, and the report lists everybody as off the menu and says why.
TEST_F(SchoolReportRoadTest, AMondayWithoutTheGroundPlaysTheRainyDayMenuOnTheMapAndInTheReport) {
  for (bool rainy_menu : {true, false}) {
    SCOPED_TRACE(rainy_menu ? "the rainy-day menu filled" : "the rainy-day menu empty");
    LoadGame(4, 13, 1);
    GameState& g = Game_State();
    g.school.reputation = 10;
    ASSERT_EQ(Train_IsGroundUnavailable(g.school, 1), 1);
    Menus(9, {0});  // practice A: batting practice
    if (rainy_menu) {
      for (int i = 0; i < 12; ++i) g.team[static_cast<std::size_t>(i)].practice_menu[4] = 3;  // long toss
    }
    std::memset(&Practice_Report(), 0, sizeof(PracticeReport));
    map_seen_ = false;
    ASSERT_NO_FATAL_FAILURE(PlayDay(1, WEATHER_FINE));
    ASSERT_TRUE(map_seen_) << Scenes();
    // The report's day.
    EXPECT_EQ(Practice_Report().slot, 4);
    EXPECT_STREQ(Gakreport_DayKindText(Practice_Report().slot), "雨天"_sj);
    // The map's day: the same menu, moved off the ground, which the other
    // clubs take.
    EXPECT_EQ(map_.menu_entry, school::kMenuRainyDay);
    EXPECT_TRUE(map_.moved);
    EXPECT_FALSE(map_day_.ground_usable);
    EXPECT_EQ(map_.config[school::CFG_MAIN + 1], 0);  // practice A's batting is not played
    if (rainy_menu) {
      EXPECT_EQ(map_.config[school::CFG_PAIR], 1);  // long toss
      EXPECT_EQ(map_.config[school::CFG_PAIR + 1], 3);
      EXPECT_EQ(OffTheMenu(), 0);
      EXPECT_EQ(Gakreport_NobodyPractised(Practice_Report(), 12), ReportNobody::kSomebodyPractised);
    } else {
      for (int b = 0; b < school::GROUND_CONFIG_BYTES; ++b) {
        if (b != school::CFG_LAP_RUNNERS) {
          EXPECT_EQ(map_.config[static_cast<std::size_t>(b)], 0) << b;
        }
      }
      EXPECT_TRUE(map_day_.ground_idle);  // nor the team's closing laps
      EXPECT_EQ(OffTheMenu(), 12);
      ASSERT_TRUE(ReportOpen());
      GakreportView v;
      ASSERT_TRUE(Gakreport_Inspect(&v));
      EXPECT_EQ(v.nobody, ReportNobody::kEmptyMenu);
    }
    if (ReportOpen()) {
      ASSERT_NO_FATAL_FAILURE(CloseReport());
    }
  }
}

TEST_F(SchoolReportRoadTest, APracticeDayEndsWithTheReportItsZoomAndTheNextMorning) {
  LoadGame(4, 9, 3);
  OpenSchoolMap();
  SceneState = SCENE_DAY_START;
  ASSERT_TRUE(RunUntil([] { return SceneState == SCENE_WAIT && Gakkou_Window(); })) << Scenes();
  // Everyone's strength spent: the evening finds them exhausted.
  for (int i = 0; i < 12; ++i) {
    PlayerRecord& p = Game_State().team[static_cast<std::size_t>(i)];
    p.strength = 1000;
    p.strength_max = 10;
  }
  scenes_.clear();
  MenuMode = 0;  // the season's menu, whose next-day command runs the day
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(RunUntil([] { return ReportOpen(); })) << Scenes();
  EXPECT_TRUE(Seen(SCENE_PRACTICE_ANIMATION));
  EXPECT_TRUE(Seen(SCENE_DAILY_REPORT));
  GakreportView v;
  ASSERT_TRUE(Gakreport_Inspect(&v));
  EXPECT_NE(v.mask, 0);
  RunTurns(50);
  EXPECT_EQ(SceneState, SCENE_WAIT);  // the report waits for OK
  SendMessageA(ReportClient(), WM_COMMAND, GAKREPORT_CMD_OK, 0);
  EXPECT_FALSE(ReportOpen());
  EXPECT_EQ(ZoomWindows(), 10);
  ASSERT_TRUE(RunUntil([] { return SceneState != SCENE_WAIT; }));
  EXPECT_EQ(scenes_.back(), SCENE_TOURNAMENT_DAY);
  EXPECT_EQ(ZoomWindows(), 0);
  // ... and the evening runs on to the next morning's wait.
  ASSERT_TRUE(RunUntil([this] { return SceneState == SCENE_WAIT && Seen(SCENE_MORNING_SECOND_LOOK); }));
  EXPECT_EQ(DateWord_Day(Game_State().system.date), 10u);
}

TEST_F(SchoolReportRoadTest, AnEveningWithNothingToReportGoesOnAtOnce) {
  LoadGame(4, 9, 3);
  std::memset(&Practice_Report(), 0, sizeof(PracticeReport));
  scenes_.clear();
  SceneState = SCENE_DAILY_REPORT;
  RunTurns(2);
  EXPECT_FALSE(ReportOpen());
  EXPECT_TRUE(Seen(SCENE_TOURNAMENT_DAY));
}

TEST_F(SchoolReportRoadTest, OnATournamentDayTheMenusReportZoomsWithoutTheSchoolMap) {
  LoadGame(6, 19, 6, PLAY_MODE_TOURNAMENT_DAY);
  Practice_Report().rows[0][REPORT_HURT] = 1;
  ASSERT_FALSE(Gakkou_Window() && IsWindow(Gakkou_Window()));
  SceneState = SCENE_WAIT;
  Menu_Command(nullptr, CMD_GAKREPORT, 0);
  RunTurns(5);
  ASSERT_TRUE(ReportOpen());
  GakreportView v;
  ASSERT_TRUE(Gakreport_Inspect(&v));
  EXPECT_EQ(v.page, 3);
  SendMessageA(ReportClient(), WM_COMMAND, GAKREPORT_CMD_OK, 0);
  EXPECT_EQ(ZoomWindows(), 10);
  scenes_.clear();
  ASSERT_TRUE(RunUntil([] {
    platform::Headless_AdvanceClock(1);
    return ZoomWindows() == 0;
  })) << Scenes();
  EXPECT_EQ(scenes_, std::vector<int>{SCENE_WAIT});  // opened by the director: the day does not move on
}

TEST_F(SchoolReportRoadTest, TheFirstOfAMonthShowsItsPictureOverTheMapUntilTwoSecondsOrAClick) {
  for (bool click : {false, true}) {
    LoadGame(1, 0, 3);  // February 1
    OpenSchoolMap();
    scenes_.clear();
    SceneState = SCENE_DAY_START;
    ASSERT_TRUE(RunUntil([] { return Gakevent_Window() != nullptr; }, 2000)) << click;
    HWND event = Gakevent_Window();
    EXPECT_EQ(GetParent(event), Holder(HOLDER_GAKKOU).frame);
    RunTurns(20);
    EXPECT_EQ(SceneState, SCENE_WAIT);
    if (click) {
      SendMessageA(Gakkou_Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 400));
      RunTurns(5);
    } else {
      platform::Headless_AdvanceClock(2000);
      RunTurns(5);
    }
    EXPECT_FALSE(IsWindow(event)) << click;
    EXPECT_TRUE(Seen(SCENE_MORNING_SECOND_LOOK)) << click;
    // Back to the day's commands for the next round.
    ASSERT_TRUE(RunUntil([this] { return SceneState == SCENE_WAIT && Seen(SCENE_DAY_COMMANDS); })) << click;
  }
}

TEST_F(SchoolReportRoadTest, FebruaryTheTwentyEighthShowsTheGraduationRoll) {
  LoadGame(1, 27, 3);
  OpenSchoolMap();
  // Two third-years left the club after their summer.
  GameState& g = Game_State();
  std::memcpy(g.retired_players[0].family_name, "上田"_sj, 4);
  std::memcpy(g.retired_players[1].family_name, "遠藤"_sj, 4);
  Rec_Put<U8>(g.system, 33283, U8{2});
  scenes_.clear();
  SceneState = SCENE_DAY_START;
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_SEASON).client != nullptr; }, 2000));
  int kind = -1;
  ASSERT_TRUE(Season_Inspect(&kind, nullptr));
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(GraduateNames.player_count, 2);
  RunTurns(20);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  SendMessageA(Holder(HOLDER_SEASON).client, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  RunTurns(5);
  EXPECT_EQ(Holder(HOLDER_SEASON).frame, nullptr);
  EXPECT_TRUE(Seen(SCENE_MORNING_SECOND_LOOK));
}

TEST_F(SchoolReportRoadTest, TheDismissalEndsInTheGameOverAndTheTopMenu) {
  LoadGame(4, 9, 3);
  OpenSchoolMap();
  SceneState = SCENE_DAY_START;
  ASSERT_TRUE(RunUntil([] { return SceneState == SCENE_WAIT && Gakkou_Window(); }));
  scenes_.clear();
  SendMessageA(NetLoopHolder.frame, WM_COMMAND, REPLY_DISMISSAL, 0);
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_SEASON).client != nullptr; }, 200)) << Scenes();
  int kind = -1;
  ASSERT_TRUE(Season_Inspect(&kind, nullptr));
  EXPECT_EQ(kind, 9);
  // Every other screen closed without writing the scene.
  EXPECT_EQ(Gakkou_Window(), nullptr);
  EXPECT_EQ(OpenScreens(), 1);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  scenes_.clear();
  SendMessageA(Holder(HOLDER_SEASON).client, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_TOPMENU).frame && IsWindow(Holder(HOLDER_TOPMENU).frame); }, 400));
  // Closing wrote no scene of its own: the wait, then the top menu.
  ASSERT_GE(scenes_.size(), 2u) << Scenes();
  EXPECT_EQ(scenes_[0], SCENE_WAIT);
  EXPECT_EQ(scenes_[1], SCENE_TOP_MENU);
  EXPECT_FALSE(Seen(SCENE_MORNING_SECOND_LOOK));
  EXPECT_EQ(Holder(HOLDER_SEASON).frame, nullptr);
  EXPECT_EQ(OpenScreens(), 1);  // the top menu alone
}

// A day with nothing planned is not run, and the manager says so in the
// conversation window on the notices' own background (every notice of the
// day shares it): the first line of a script keeps nothing from before, so
// without one the window stood black around the portrait.
TEST_F(SchoolReportRoadTest, TheNoticeOfAnUnplannedDayHasItsBackground) {
  LoadGame(4, 9, 3);
  OpenSchoolMap();
  SceneState = SCENE_DAY_START;
  ASSERT_TRUE(RunUntil([] { return SceneState == SCENE_WAIT && Gakkou_Window(); })) << Scenes();
  GameState& g = Game_State();
  g.schedule.codes[static_cast<std::size_t>(g.schedule.first_day_offset + Cal_SchoolDayOfWord(g.system.date))] = 0;
  MenuMode = 0;
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(RunUntil([] { return MsgWndHolder.client && IsWindow(MsgWndHolder.client); })) << Scenes();
  MsgWndState s{};
  ASSERT_EQ(MsgWnd_Inspect(MsgWndHolder.client, &s), 0);
  EXPECT_NE(cp932::ToUtf8(s.text).find("スケジュールが設定されていません"), std::string::npos);
  Picture backgrounds;
  ASSERT_EQ(Pict_Load(backgrounds, "message\\Msg_bg.v12", nullptr), 0);
  EXPECT_GE(s.background, 0);
  EXPECT_LT(s.background, Pict_FrameCount(backgrounds));
  Pict_Free(backgrounds);
}

}  // namespace
