// The daily report, the event picture and the season pictures in their
// windows on the forged pictures: which page opens, the options, the
// scrolling, the OK with its zoom, the event picture over the map and its
// two ways of closing, the season pictures' clicks and scenes, the roll,
// and how they look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/scroll_bar.h"
#include "data/layout.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "platform/png.h"
#include "platform/win_gdi.h"
#include "screens/school/gakevent.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakreport.h"
#include "screens/school/gakreport_rules.h"
#include "screens/school/ground_scene.h"
#include "screens/school/school_hooks.h"
#include "screens/school/season_rules.h"
#include "season/calendar/year_end.h"
#include "season/events/practice_report.h"
#include "tests/screens/making_desktop.h"

namespace {

struct ZoomCall {
  HWND parent;
  int left, top, end_left, end_top, width, height, keep;
};
std::vector<ZoomCall> g_zooms;
int g_close_all = 0;

// The host keeps the screens it opens in their holders, as the program's
// does for the frames these tests look up.
class ReportHost : public MakingTestHost {
 public:
  std::vector<int> scenes;
  void RequestScene(int scene) override {
    scenes.push_back(scene);
    SceneState = scene;
  }
  HWND ScreenFrame(ScreenId screen) override {
    if (screen == CMD_GAKREPORT) return Holder(HOLDER_GAKREPORT).frame;
    return nullptr;
  }
};

// The loop window's stand-in: it keeps the commands it is sent.
std::vector<WPARAM> g_loop_commands;
LRESULT CALLBACK LoopProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND) g_loop_commands.push_back(wp);
  return DefWindowProcA(w, m, wp, lp);
}

class SchoolReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_EQ(Gakreport_Register(), 0);
    ASSERT_EQ(Gakevent_Register(), 0);
    ASSERT_EQ(Season_Register(), 0);
    ASSERT_EQ(Gakkou_Register(), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    // The card digits the values below their limit are drawn in.
    ASSERT_EQ(Pict_Load(black_, "system\\SSFN1_B.V12", nullptr), 0);
    TextPicts.glyphs_black = &black_;
    WNDCLASSA wc{};
    wc.lpfnWndProc = LoopProc;
    wc.lpszClassName = "TEST LOOP";
    RegisterClassA(&wc);
    NetLoopHolder.frame = CreateWindowExA(0, "TEST LOOP", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    g_loop_commands.clear();
    g_zooms.clear();
    g_close_all = 0;
    SchoolHooks.zoom_open = [](HWND parent, int l, int t, int el, int et, int w, int h, int keep) {
      g_zooms.push_back({parent, l, t, el, et, w, h, keep});
      return 0;
    };
    SchoolHooks.close_all_screens = [] { ++g_close_all; };
    school::Ground_ResetScene();
    Rand_Seed(11);
    std::memset(&Practice_Report(), 0, sizeof(PracticeReport));
    std::memset(&GraduateNames, 0, sizeof GraduateNames);
    GameState& g = Game_State();
    g.school.first_years = 10;
    g.school.second_years = 8;
    g.school.third_years = 7;
    g.school.manager_count = 2;
    std::memcpy(g.managers[0].family_name, "白石"_sj, 4);
    std::memcpy(g.managers[0].given_name, "Ｘ"_sj, 2);
    for (int i = 0; i < 25; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      const char* families[5] = {"青木", "井上", "上田", "遠藤", "小川"};
      std::memcpy(p.family_name, Sj(families[i % 5]), 4);
      Player_SetYear(p, static_cast<unsigned>(i < 10 ? 0 : i < 18 ? 1 : 2));
    }
    DateWord d = 0;
    DateWord_SetMonth(d, 5);
    DateWord_SetDay(d, 13);
    DateWord_SetWeekday(d, 3);
    g.system.date = d;
    Practice_Report().slot = 1;
    ScreenMode = 3;
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    for (ScreenHolderId id : {HOLDER_GAKREPORT, HOLDER_SEASON, HOLDER_GAKEVENT, HOLDER_GAKKOU}) {
      if (HWND frame = Holder(id).frame; frame && IsWindow(frame)) DestroyWindow(frame);
      Holder(id) = WindowHolder{};
    }
    if (NetLoopHolder.frame) DestroyWindow(NetLoopHolder.frame);
    NetLoopHolder = WindowHolder{};
    SchoolHooks = SchoolScreenHooks{};
    TextPicts = TextPictures{};
    Pict_Free(black_);
    school::Ground_ResetScene();
    ScreenMode = 0;
    desktop_.Close();
  }

  int OpenReport(int user) {
    const int r = Gakreport_Create(&Holder(HOLDER_GAKREPORT), MakingTest_BaseWindow(), user);
    platform::Headless_RunUntilIdle();
    return r;
  }
  GakreportView View() {
    GakreportView v;
    EXPECT_TRUE(Gakreport_Inspect(&v));
    return v;
  }
  HWND Report() { return Holder(HOLDER_GAKREPORT).client; }
  void ClickReport(int x, int y) {
    SendMessageA(Report(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  void Scroll(int code, int thumb = 0) {
    SendMessageA(Report(), WM_VSCROLL, MAKEWPARAM(code, thumb), 0);
    platform::Headless_RunUntilIdle();
  }
  // Twenty-five rises: player i's control (entry 0) rose to 10 + i, and
  // player 0's also power and arm.
  void ManyRises() {
    for (int i = 0; i < 22; ++i) Practice_Report().rows[i][0] = static_cast<U8>(10 + i);
    Practice_Report().rows[0][12] = 45;
    Practice_Report().rows[0][15] = 60;
    Practice_Report().rows[0][3] = 7;
    Game_State().team[0].control_max = 10;  // at its limit
    Game_State().team[0].speed_max = 7;     // one digit at its limit
  }
  HWND OpenSeason(int kind) {
    EXPECT_EQ(Season_Create(&Holder(HOLDER_SEASON), MakingTest_BaseWindow(), kind), 0);
    platform::Headless_RunUntilIdle();
    return Holder(HOLDER_SEASON).client;
  }

  ReportHost host_;
  MakingDesktop desktop_;
  Picture black_;
};

TEST_F(SchoolReportTest, NothingToReportAtTheEndOfTheDayGoesOnAtOnce) {
  school::GroundClock& clock = school::Ground_Scene().clock;
  clock.run_state = school::RUN_ENDED;
  clock.director_on_ground = true;
  EXPECT_EQ(OpenReport(0), 0);
  EXPECT_EQ(Holder(HOLDER_GAKREPORT).frame, nullptr);
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_TOURNAMENT_DAY});
  EXPECT_EQ(clock.run_state, school::RUN_NONE);
  EXPECT_FALSE(clock.director_on_ground);
}

TEST_F(SchoolReportTest, TheFirstPageFollowsTheMaskAndTheOpener) {
  // Opened by the director with nothing to show: the options page.
  ASSERT_EQ(OpenReport(1), 0);
  EXPECT_EQ(View().page, GAKREPORT_OPTIONS_PAGE);
  EXPECT_EQ(View().mask, 0);
  DestroyWindow(Holder(HOLDER_GAKREPORT).frame);
  // An injured player opens page 3 even with rises to show.
  Practice_Report().rows[2][17] = 30;
  Practice_Report().rows[4][REPORT_HURT] = 1;
  host_.scenes.clear();
  ASSERT_EQ(OpenReport(0), 0);
  EXPECT_EQ(View().page, 3);
  EXPECT_EQ(View().mask, REPORT_PAGE_GROWTH | REPORT_PAGE_HURT);
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_WAIT});
}

TEST_F(SchoolReportTest, TheManagerIsDrawnFromTheGamesGeneratorEvenWithoutOne) {
  Practice_Report().rows[0][0] = 5;
  for (int managers : {2, 0}) {
    Game_State().school.manager_count = static_cast<U8>(managers);
    Rand_Seed(99);
    const std::int32_t expected = Rand_Range(0, managers - 1);
    const std::int32_t after = RandSeed;
    Rand_Seed(99);
    ASSERT_EQ(OpenReport(0), 0);
    EXPECT_EQ(View().manager, expected) << managers;
    EXPECT_EQ(RandSeed, after) << managers;
    DestroyWindow(Holder(HOLDER_GAKREPORT).frame);
  }
}

TEST_F(SchoolReportTest, DisabledTabsStayShutAndASwitchGoesBackToTheFirstRow) {
  ManyRises();
  Practice_Report().rows[3][REPORT_TIRED] = 1;
  ASSERT_EQ(OpenReport(1), 0);
  EXPECT_EQ(View().page, 0);
  EXPECT_TRUE(View().scroll_shown);
  Scroll(SCBAR_PAGE_DOWN);
  EXPECT_EQ(View().first_row, 5);  // 25 rows: range 0..5
  Scroll(SCBAR_PAGE_DOWN);
  EXPECT_EQ(View().first_row, 5);
  Scroll(SCBAR_LINE_UP);
  EXPECT_EQ(View().first_row, 4);
  ClickReport(320, 60 + 62 * 3 + 10);  // the injured: no entries
  EXPECT_EQ(View().page, 0);
  EXPECT_EQ(View().first_row, 4);
  ClickReport(320, 60 + 62 * 2 + 10);  // the exhausted
  EXPECT_EQ(View().page, 2);
  EXPECT_EQ(View().first_row, 0);
  EXPECT_FALSE(View().scroll_shown);
  ClickReport(320, 60 + 10);
  EXPECT_EQ(View().page, 0);
  EXPECT_EQ(View().first_row, 0);
}

TEST_F(SchoolReportTest, OptionsReachTheSystemRecordOnlyOnOk) {
  Practice_Report().rows[0][0] = 5;
  ASSERT_EQ(OpenReport(0), 0);
  ClickReport(320, 60 + 62 * 5 + 10);
  ASSERT_EQ(View().page, GAKREPORT_OPTIONS_PAGE);
  ClickReport(185 + 50, 94 + 64 * 2 + 12);  // row 2: leave it out
  ClickReport(185 + 50, 94 + 64 * 4 + 12);
  ClickReport(63 + 50, 94 + 64 * 4 + 12);  // and back in
  EXPECT_EQ(View().options[2], 1);
  EXPECT_EQ(View().options[4], 0);
  EXPECT_EQ(Rec_U8(Game_State().system, 0x35), 0);
  SendMessageA(Report(), WM_COMMAND, GAKREPORT_CMD_OK, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Rec_U8(Game_State().system, 0x35), 1);
  EXPECT_EQ(Rec_U8(Game_State().system, 0x37), 0);
  EXPECT_EQ(Holder(HOLDER_GAKREPORT).frame, nullptr);
}

TEST_F(SchoolReportTest, OkZoomsTowardTheMapOrTheBaseWindowsTopRight) {
  Practice_Report().rows[0][0] = 5;
  // With the school map open: toward its client's top left + 620.
  ASSERT_EQ(Gakkou_Create(&Holder(HOLDER_GAKKOU), MakingTest_BaseWindow()), 0);
  ASSERT_EQ(OpenReport(0), 0);
  RECT frame{};
  GetWindowRect(Holder(HOLDER_GAKREPORT).frame, &frame);
  POINT from{frame.left, frame.top};
  ScreenToClient(MakingTest_BaseWindow(), &from);
  RECT map{};
  GetWindowRect(Gakkou_Window(), &map);
  POINT to{map.left, map.top};
  ScreenToClient(MakingTest_BaseWindow(), &to);
  host_.scenes.clear();
  SendMessageA(Report(), WM_COMMAND, GAKREPORT_CMD_OK, 0);
  platform::Headless_RunUntilIdle();
  ASSERT_EQ(g_zooms.size(), 1u);
  const ZoomCall& z = g_zooms[0];
  EXPECT_EQ(z.parent, MakingTest_BaseWindow());
  EXPECT_EQ(z.left, from.x);
  EXPECT_EQ(z.top, from.y);
  EXPECT_EQ(z.width, 346);
  EXPECT_EQ(z.height, 497);
  EXPECT_EQ(z.end_left, to.x + 620);
  EXPECT_EQ(z.end_top, to.y);
  EXPECT_EQ(z.keep, 0);
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_WAIT});  // the zoom's end moves the day on
  // The map gets its report button back.
  DestroyWindow(Holder(HOLDER_GAKKOU).frame);
  Holder(HOLDER_GAKKOU) = WindowHolder{};

  // A tournament day's report from the menu: toward the base window's top
  // right, the scene kept.
  ASSERT_EQ(OpenReport(1), 0);
  SendMessageA(Report(), WM_COMMAND, GAKREPORT_CMD_OK, 0);
  platform::Headless_RunUntilIdle();
  ASSERT_EQ(g_zooms.size(), 2u);
  RECT base{};
  GetClientRect(MakingTest_BaseWindow(), &base);
  EXPECT_EQ(g_zooms[1].end_left, base.right - 20);
  EXPECT_EQ(g_zooms[1].end_top, 0);
  EXPECT_EQ(g_zooms[1].keep, 1);

  // Without a zoom the end-of-day report still moves the day on.
  SchoolHooks.zoom_open = nullptr;
  host_.scenes.clear();
  ASSERT_EQ(OpenReport(0), 0);
  SendMessageA(Report(), WM_COMMAND, GAKREPORT_CMD_OK, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(host_.scenes, (std::vector<int>{SCENE_WAIT, SCENE_WAIT, SCENE_TOURNAMENT_DAY}));
}

TEST_F(SchoolReportTest, GoldenAbilityPageWithTheScrollBar) {
  ManyRises();
  Practice_Report().rows[1][REPORT_HURT] = 1;
  Practice_Report().rows[5][REPORT_ABSENCE] = 2;
  Practice_Report().rows[8][REPORT_ABSENCE] = 4;
  Rand_Seed(3);
  ASSERT_EQ(OpenReport(0), 0);
  ClickReport(320, 60 + 10);
  ASSERT_EQ(View().page, 0);
  MakingTest_ExpectGolden("school_report_abilities");
  ClickReport(320, 60 + 62 * 3 + 10);
  ASSERT_EQ(View().page, 3);
  MakingTest_ExpectGolden("school_report_injured");
}

TEST_F(SchoolReportTest, GoldenSkillsAndOptionsPages) {
  Practice_Report().shown_events[0][0] = 2;
  Practice_Report().shown_events[0][1] = 35;
  Practice_Report().shown_events[1][0] = 11;
  Practice_Report().shown_events[1][1] = 1;
  Rec_Put<U8>(Game_State().system, 0x34, U8{0});
  Rec_Put<U8>(Game_State().system, 0x36, U8{1});
  ASSERT_EQ(OpenReport(1), 0);
  ASSERT_EQ(View().page, 1);
  MakingTest_ExpectGolden("school_report_skills");
  ClickReport(320, 60 + 62 * 5 + 10);
  SendMessageA(Report(), WM_MOUSEMOVE, 0, MAKELPARAM(185 + 50, 94 + 12));
  MakingTest_ExpectGolden("school_report_options");
}

// The header's date line at the end of the day: the drawn month, day and
// weekday sit between the wall's printed 月, 日 and brackets, close to
// them, touching none and on their line, on the widest dates of the year
// (two-digit months and days under every weekday) and on one-digit ones.
class ReportDateLine {
 public:
  // The header band of the report's client area as it stands.
  static platform::Image Band(HWND client) {
    RECT r{};
    GetWindowRect(client, &r);
    platform::Headless_RunUntilIdle();
    return platform::Png_Crop(platform::Png_SnapshotDesktop(),
                              RECT{r.left + kLeft, r.top + kTop, r.left + kRight, r.top + kBottom});
  }
  static bool Dark(std::uint32_t p) {
    const int a = static_cast<int>(p >> 16 & 255), b = static_cast<int>(p >> 8 & 255), c = static_cast<int>(p & 255);
    return a + b + c < 3 * 170;
  }
  static constexpr int kLeft = 220, kTop = 24, kRight = 332, kBottom = 45;
};

TEST_F(SchoolReportTest, TheDateSitsBetweenItsPrintedMarksOnEveryWidth) {
  ManyRises();
  // The wall's marks alone: the report the director opens shows no date.
  ASSERT_EQ(OpenReport(1), 0);
  const platform::Image wall = ReportDateLine::Band(Report());
  DestroyWindow(Holder(HOLDER_GAKREPORT).frame);
  Holder(HOLDER_GAKREPORT) = WindowHolder{};
  platform::Headless_RunUntilIdle();
  const int w = wall.width, h = wall.height;
  ASSERT_GT(w, 0);

  struct Case {
    int month, day, weekday;  // 1-based month and day, 0 = Sunday
  };
  const Case cases[] = {{12, 31, 0}, {11, 30, 1}, {10, 28, 2}, {12, 22, 3}, {11, 18, 4},
                        {10, 20, 5}, {12, 29, 6}, {6, 14, 3},  {4, 3, 4},   {1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day) + " weekday " + std::to_string(c.weekday));
    DateWord d = 0;
    DateWord_SetMonth(d, static_cast<unsigned>(c.month - 1));
    DateWord_SetDay(d, static_cast<unsigned>(c.day - 1));
    DateWord_SetWeekday(d, static_cast<unsigned>(c.weekday));
    Game_State().system.date = d;
    ASSERT_EQ(OpenReport(0), 0);
    const platform::Image shot = ReportDateLine::Band(Report());
    DestroyWindow(Holder(HOLDER_GAKREPORT).frame);
    Holder(HOLDER_GAKREPORT) = WindowHolder{};
    platform::Headless_RunUntilIdle();
    ASSERT_EQ(shot.width, w);

    // Per column: the wall's ink and the drawn text's ink (what the date
    // changed); the rows each reaches.
    std::vector<bool> mark(static_cast<std::size_t>(w)), text(static_cast<std::size_t>(w));
    int mark_top = h, mark_bottom = -1, text_top = h, text_bottom = -1;
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) {
        if (ReportDateLine::Dark(wall.At(x, y))) {
          mark[static_cast<std::size_t>(x)] = true;
          mark_top = std::min(mark_top, y);
          mark_bottom = std::max(mark_bottom, y);
        }
        if (shot.At(x, y) != wall.At(x, y)) {
          text[static_cast<std::size_t>(x)] = true;
          text_top = std::min(text_top, y);
          text_bottom = std::max(text_bottom, y);
        }
      }
    }
    // The drawn text in three runs (month, day, weekday), each of columns
    // less than four apart.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < w; ++x) {
      if (!text[static_cast<std::size_t>(x)]) continue;
      if (!runs.empty() && x - runs.back().second <= 4) {
        runs.back().second = x;
      } else {
        runs.push_back({x, x});
      }
    }
    ASSERT_EQ(runs.size(), 3u);
    for (int x = 0; x < w; ++x) {
      EXPECT_FALSE(mark[static_cast<std::size_t>(x)] && text[static_cast<std::size_t>(x)])
          << "the date's ink meets a printed mark at x " << x + ReportDateLine::kLeft;
    }
    // The printed ink between two runs (or after the last): its first and
    // last column.
    const auto marks_between = [&](int from, int to) {
      std::pair<int, int> m{-1, -1};
      for (int x = from + 1; x < to; ++x) {
        if (!mark[static_cast<std::size_t>(x)]) continue;
        if (m.first < 0) m.first = x;
        m.second = x;
      }
      return m;
    };
    const std::pair<int, int> month_mark = marks_between(runs[0].second, runs[1].first);
    const std::pair<int, int> day_mark = marks_between(runs[1].second, runs[2].first);
    const std::pair<int, int> closing = marks_between(runs[2].second, w);
    ASSERT_GE(month_mark.first, 0) << "no 月 between the month and the day";
    ASSERT_GE(day_mark.first, 0) << "no 日 and bracket between the day and the weekday";
    ASSERT_GE(closing.first, 0) << "no closing bracket after the weekday";
    // Each number is followed closely by its mark; the weekday sits close
    // inside its brackets. A one-digit day keeps the blank of its format
    // before it.
    const auto close_gap = [](int gap) { return gap >= 2 && gap <= 6; };
    EXPECT_PRED1(close_gap, month_mark.first - runs[0].second) << "month to 月";
    if (c.day >= 10) {
      EXPECT_PRED1(close_gap, runs[1].first - month_mark.second) << "月 to the day";
    }
    EXPECT_PRED1(close_gap, day_mark.first - runs[1].second) << "day to 日";
    EXPECT_PRED1(close_gap, runs[2].first - day_mark.second) << "opening bracket to the weekday";
    EXPECT_PRED1(close_gap, closing.first - runs[2].second) << "weekday to the closing bracket";
    EXPECT_LT(closing.second + ReportDateLine::kLeft, 334) << "the closing bracket leaves the paper";
    // On the marks' line: the drawn text reaches neither above nor below them.
    EXPECT_GE(text_top, mark_top - 1);
    EXPECT_LE(text_bottom, mark_bottom + 1);
  }
}

// ---- Event picture ------------------------------------------------------------------

TEST_F(SchoolReportTest, TheEventPictureClosesAfterTwoSecondsOrOnAClickOnTheMap) {
  ASSERT_EQ(Gakkou_Create(&Holder(HOLDER_GAKKOU), MakingTest_BaseWindow()), 0);
  ASSERT_EQ(Gakevent_Create(&Holder(HOLDER_GAKEVENT), Holder(HOLDER_GAKKOU).frame, Gakevent_PictureOfCode(26)), 0);
  HWND event = Gakevent_Window();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(GetParent(event), Holder(HOLDER_GAKKOU).frame);
  RECT r{};
  GetWindowRect(event, &r);
  EXPECT_EQ(r.right - r.left, 320);
  host_.scenes.clear();
  platform::Headless_Step(1990);
  EXPECT_TRUE(IsWindow(event));
  EXPECT_TRUE(host_.scenes.empty());
  platform::Headless_Step(20);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(event));
  EXPECT_EQ(Gakevent_Window(), nullptr);
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_MORNING_SECOND_LOOK});

  // The sequencer opens a picture from its waiting state.
  SceneState = SCENE_WAIT;
  ASSERT_EQ(Gakevent_Create(&Holder(HOLDER_GAKEVENT), Holder(HOLDER_GAKKOU).frame, 3), 0);
  event = Gakevent_Window();
  host_.scenes.clear();
  SendMessageA(Gakkou_Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 400));
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(event));
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_MORNING_SECOND_LOOK});

  // The player carried the day on past the open picture: closing it moves
  // nothing.
  SceneState = SCENE_WAIT;
  ASSERT_EQ(Gakevent_Create(&Holder(HOLDER_GAKEVENT), Holder(HOLDER_GAKKOU).frame, 3), 0);
  event = Gakevent_Window();
  SceneState = SCENE_MATCH_RESULT;
  host_.scenes.clear();
  SendMessageA(Gakkou_Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 400));
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(event));
  EXPECT_TRUE(host_.scenes.empty());
}

TEST_F(SchoolReportTest, GoldenEventPictureOverTheMap) {
  ASSERT_EQ(Gakkou_Create(&Holder(HOLDER_GAKKOU), MakingTest_BaseWindow()), 0);
  ASSERT_EQ(Gakevent_Create(&Holder(HOLDER_GAKEVENT), Holder(HOLDER_GAKKOU).frame, Gakevent_PictureOfCode(26)), 0);
  MakingTest_ExpectGolden("school_event_code26");
}

// ---- Season pictures ------------------------------------------------------------------

TEST_F(SchoolReportTest, AClickClosesTheSeasonPictureAndSetsItsScene) {
  const struct {
    int kind, scene;
  } cases[] = {
      {0, SCENE_MORNING_SECOND_LOOK}, {5, SCENE_MORNING_SECOND_LOOK}, {7, SCENE_SCHOOL_SONG}, {8, SCENE_MATCH_RESULT}};
  for (const auto& c : cases) {
    SceneState = SCENE_WAIT;  // the sequencer waits for the picture's closing
    HWND client = OpenSeason(c.kind);
    ASSERT_NE(client, nullptr) << c.kind;
    host_.scenes.clear();
    SendMessageA(client, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    platform::Headless_RunUntilIdle();
    EXPECT_EQ(Holder(HOLDER_SEASON).frame, nullptr) << c.kind;
    EXPECT_EQ(host_.scenes, std::vector<int>{c.scene}) << c.kind;
  }
  EXPECT_TRUE(g_loop_commands.empty());
  EXPECT_EQ(g_close_all, 0);
}

TEST_F(SchoolReportTest, TheGameOverClosesEveryScreenAndGoesBackThroughTheLoopWindow) {
  HWND client = OpenSeason(9);
  EXPECT_EQ(g_close_all, 1);
  host_.scenes.clear();
  SendMessageA(client, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Holder(HOLDER_SEASON).frame, nullptr);
  EXPECT_TRUE(host_.scenes.empty());
  EXPECT_EQ(g_loop_commands, std::vector<WPARAM>{200});
}

TEST_F(SchoolReportTest, TheWindowMenuBringsAnOpenPictureBackAndOpensNone) {
  EXPECT_EQ(Season_Create(&Holder(HOLDER_SEASON), MakingTest_BaseWindow(), SEASON_BRING_BACK), 0);
  EXPECT_EQ(Holder(HOLDER_SEASON).frame, nullptr);
  EXPECT_TRUE(host_.scenes.empty());
  OpenSeason(3);
  HWND frame = Holder(HOLDER_SEASON).frame;
  ShowWindow(frame, SW_HIDE);
  EXPECT_EQ(Season_Create(&Holder(HOLDER_SEASON), MakingTest_BaseWindow(), SEASON_BRING_BACK), 0);
  EXPECT_TRUE(IsWindowVisible(frame));
  int kind = -1;
  ASSERT_TRUE(Season_Inspect(&kind, nullptr));
  EXPECT_EQ(kind, 3);
}

TEST_F(SchoolReportTest, TheAnimationStepsEveryHundredMilliseconds) {
  OpenSeason(0);
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    int frame = -1;
    ASSERT_TRUE(Season_Inspect(nullptr, &frame));
    seen.push_back(frame);
    platform::Headless_Step(100);
  }
  // The opening drew frame 0; each tick draws the next.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST_F(SchoolReportTest, AGraduationWithNobodyListedShowsNeitherPanelNorHeadings) {
  OpenSeason(5);
  const platform::Image empty = MakingTest_Shot();
  DestroyWindow(Holder(HOLDER_SEASON).frame);
  std::snprintf(GraduateNames.players[0], GRADUATE_NAME_BYTES, "%s", "青木"_sj);
  GraduateNames.player_count = 1;
  OpenSeason(5);
  const platform::Image one = MakingTest_Shot();
  ASSERT_EQ(empty.pixels.size(), one.pixels.size());
  // One name alone changes a few hundred pixels; the panel (330 x 300) and
  // the headings that come with it change far more.
  std::size_t differing = 0;
  for (std::size_t i = 0; i < one.pixels.size(); ++i) differing += empty.pixels[i] != one.pixels[i] ? 1 : 0;
  EXPECT_GT(differing, 50000u);
}

TEST_F(SchoolReportTest, GoldenGraduationRollOfThreeMembersAndTwoManagers) {
  const char* members[3] = {"青木　一郎", "井上　次郎", "上田　三郎"};
  for (int i = 0; i < 3; ++i) std::snprintf(GraduateNames.players[i], GRADUATE_NAME_BYTES, "%s", Sj(members[i]));
  GraduateNames.player_count = 3;
  std::snprintf(GraduateNames.managers[0], GRADUATE_NAME_BYTES, "%s", "白石　花子"_sj);
  std::snprintf(GraduateNames.managers[1], GRADUATE_NAME_BYTES, "%s", "森　陽子"_sj);
  GraduateNames.manager_count = 2;
  OpenSeason(5);
  MakingTest_ExpectGolden("season_graduation_roll");
}

TEST_F(SchoolReportTest, GoldenGameOver) {
  std::snprintf(GraduateNames.players[0], GRADUATE_NAME_BYTES, "%s", "小川　五郎"_sj);
  GraduateNames.player_count = 1;
  OpenSeason(9);
  MakingTest_ExpectGolden("season_game_over");
}

}  // namespace
