// The school map in its window on the forged pictures: opening, the report
// button and the balloon under the pointer, the practice scene's clock run
// by repaints, the manager's first aid, and how the map looks.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/command_enable.h"
#include "data/layout.h"
#include "media/picture.h"
#include "media/random.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "screens/planning/schedule.h"
#include "screens/school/gakkou.h"
#include "screens/school/ground_scene.h"
#include "season/events/injury_event.h"
#include "season/training/practice.h"
#include "tests/screens/ground_recording.h"
#include "tests/screens/making_desktop.h"

using namespace school;

namespace {

class MapHost : public MakingTestHost {
 public:
  std::vector<int> opened;
  int OpenScreen(ScreenId screen, int) override {
    opened.push_back(screen.value);
    return 0;
  }
};

class SchoolMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_EQ(Gakkou_Register(), 0);
    Ground_ResetScene();
    SchoolMap_ClearEvent();
    Rand_Seed(7);
    Rand_ResetAux();  // the weather and the drills draw from it: each test starts it afresh
    ScreenMode = 3;
    AdvanceModeFlag = 0;
    GameState& g = Game_State();
    g.school.first_years = 20;
    g.school.reputation = 999;  // the ground is the club's every day
    g.school.manager_count = 1;
    const U16 colours[6] = {2, 5, 1, 3, 0, 4};
    for (int k = 0; k < 6; ++k) g.school.uniform_colours[k] = colours[k];
    DateWord d = 0;
    DateWord_SetMonth(d, 4);  // May
    DateWord_SetDay(d, 11);
    DateWord_SetWeekday(d, 1);
    g.system.date = d;
    for (int i = 0; i < 20; ++i) g.team[static_cast<std::size_t>(i)].practice_menu[0] = 9;
  }
  void TearDown() override {
    if (HWND frame = Holder(HOLDER_GAKKOU).frame; frame && IsWindow(frame)) DestroyWindow(frame);
    Holder(HOLDER_GAKKOU) = WindowHolder{};
    Ground_ResetScene();
    SchoolMap_ClearEvent();
    ScreenMode = 0;
    desktop_.Close();
  }

  void Own(int equipment) { Rec_Put<U8>(Game_State().school, 1070 + 4 * static_cast<std::size_t>(equipment), U8{1}); }
  void SetWeather(int w) {
    DateWord d = Game_State().system.date;
    DateWord_SetWeather(d, static_cast<unsigned>(w));
    Game_State().system.date = d;
  }
  void SetMonth(int m) {
    DateWord d = Game_State().system.date;
    DateWord_SetMonth(d, static_cast<unsigned>(m));
    Game_State().system.date = d;
  }

  HWND Open() {
    EXPECT_EQ(Gakkou_Create(&Holder(HOLDER_GAKKOU), MakingTest_BaseWindow()), 0);
    platform::Headless_RunUntilIdle();
    return Holder(HOLDER_GAKKOU).client;
  }
  // The day's run: the set-up, then the scene's start.
  static void StartDay(int kind, bool advance) {
    Ground_SetUpToday(kind);
    Ground_StartDay(advance);
  }
  // One step of the map is one tick of the scene.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) SendMessageA(Gakkou_Window(), GAKKOU_STEP, 0, 0);
  }
  // Ticks until the scene hands over to the daily report; the count.
  int TicksToReport() {
    for (int n = 1; n <= 2000; ++n) {
      Tick();
      if (SceneState == SCENE_DAILY_REPORT) return n;
    }
    return -1;
  }
  void Click(int x, int y) { SendMessageA(Gakkou_Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Move(int x, int y) { SendMessageA(Gakkou_Window(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

  MapHost host_;
  MakingDesktop desktop_;
};

TEST_F(SchoolMapTest, OpeningTwiceBringsBackTheOneFrame) {
  Open();
  HWND frame = Holder(HOLDER_GAKKOU).frame;
  EXPECT_EQ(GetDlgItem(MakingTest_BaseWindow(), GAKKOU_FRAME_ID), frame);
  ShowWindow(frame, SW_HIDE);
  EXPECT_EQ(Gakkou_Create(&Holder(HOLDER_GAKKOU), MakingTest_BaseWindow()), 0);
  EXPECT_EQ(Holder(HOLDER_GAKKOU).frame, frame);
  EXPECT_TRUE(IsWindowVisible(frame));
  int frames = 0;
  for (HWND w = GetTopWindow(MakingTest_BaseWindow()); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(w) == GAKKOU_FRAME_ID) ++frames;
  }
  EXPECT_EQ(frames, 1);
}

TEST_F(SchoolMapTest, TheReportButtonOpensTheDailyReportOncePerPress) {
  Open();
  struct Case {
    int mode, x, y;
    bool opens;
  } cases[] = {{3, 610, 50, false}, {3, 611, 50, true}, {3, 640, 120, false}, {3, 673, 119, true}, {2, 640, 50, false}};
  for (const Case& c : cases) {
    ScreenMode = c.mode;
    host_.opened.clear();
    SendMessageA(Gakkou_Window(), WM_USER, 0, 0);
    Click(c.x, c.y);
    EXPECT_EQ(host_.opened, c.opens ? std::vector<int>{CMD_GAKREPORT} : std::vector<int>{}) << c.x << "," << c.y;
  }
  // A second press while the button is down does nothing; the report's
  // closing releases it.
  ScreenMode = 3;
  host_.opened.clear();
  Click(640, 50);
  Click(640, 50);
  EXPECT_EQ(host_.opened.size(), 1u);
  SendMessageA(Gakkou_Window(), WM_USER, 0, 0);
  Click(640, 50);
  EXPECT_EQ(host_.opened.size(), 2u);
}

TEST_F(SchoolMapTest, ScenesLastTheirTicksAndAClickSkips) {
  Open();
  struct Case {
    const char* name;
    int weather;
    int kind;
    int expected;
  } cases[] = {
      {"fine practice", 0, 1, 601},
      {"rain", 1, 1, 301},
      {"nobody on the ground", 0, 2, 301},  // nobody has an item in practice B
      {"intra-squad game", 0, 5, 601},      // the whole team's laps though nobody has an item
  };
  for (const Case& c : cases) {
    SetWeather(c.weather);
    SceneState = SCENE_PRACTICE_ANIMATION;
    StartDay(c.kind, false);
    EXPECT_EQ(TicksToReport(), c.expected) << c.name;
  }
  SetWeather(0);
  SceneState = SCENE_PRACTICE_ANIMATION;
  StartDay(1, false);
  Tick(10);
  Click(300, 300);
  EXPECT_EQ(TicksToReport(), 1);
}

TEST_F(SchoolMapTest, AdvanceModeMarksTheSceneDoneAtOnce) {
  Open();
  AdvanceModeFlag = 1;
  SceneState = SCENE_WAIT;
  StartDay(1, true);
  EXPECT_EQ(Ground_Scene().clock.run_state, RUN_NONE);
  Tick();
  EXPECT_EQ(Ground_Scene().clock.scene_clock, kSceneFinished);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  AdvanceModeFlag = 0;
}

// The schedule's advance closes the map and runs its practice days with
// nobody watching; the map opened again when the days stop starts with no
// scene, so the day that waits for the director gets no daily report of
// its own (it went on to its evening and the next morning by itself).
TEST_F(SchoolMapTest, TheMapOpenedAfterTheAdvanceRunsNoSceneOfTheAdvancedDay) {
  AdvanceModeFlag = 1;
  StartDay(1, true);  // a practice day of the advance, the map closed
  AdvanceModeFlag = 0;
  SceneState = SCENE_WAIT;
  Open();
  EXPECT_EQ(TicksToReport(), -1);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  // The next practice day plays its scene to its report as ever.
  SceneState = SCENE_PRACTICE_ANIMATION;
  StartDay(1, false);
  EXPECT_EQ(TicksToReport(), 601);
}

TEST_F(SchoolMapTest, TheManagersFirstAidHoldsTheClockUntilItsTalkEnds) {
  Open();
  SchoolMapEvent& e = SchoolMap_Event();
  e.pending = 1;
  e.injury_found = 1;
  e.manager = 0;
  e.player = 3;
  Game_State().team[3].injury_days = 10;
  Game_State().managers[0].abilities[2] = 15;  // first aid of the best grade
  SceneState = SCENE_PRACTICE_ANIMATION;
  StartDay(1, false);
  Tick(150);
  EXPECT_FALSE(Ground_Scene().balloon.shown);
  Tick();
  const GroundBalloon& b = Ground_Scene().balloon;
  EXPECT_TRUE(b.shown);
  EXPECT_EQ(b.x, 217);
  EXPECT_EQ(b.y, 227);

  Click(230, 240);
  EXPECT_TRUE(b.talk_open);
  EXPECT_EQ(Game_State().team[3].injury_days, 1);
  const std::uint32_t held = Ground_Scene().clock.scene_clock;
  Tick(5);
  Click(300, 300);  // no skipping while she talks
  EXPECT_EQ(Ground_Scene().clock.scene_clock, held);

  SendMessageA(Gakkou_Window(), WM_COMMAND, GAKKOU_CMD_TALK_ENDED, 0);
  EXPECT_FALSE(b.talk_open);
  EXPECT_FALSE(b.shown);
  Tick();
  EXPECT_EQ(Ground_Scene().clock.scene_clock, held + 1);
  // The event was played: the balloon does not come back that day.
  Tick(20);
  EXPECT_EQ(SchoolMap_Event().pending, 0);
  EXPECT_EQ(TicksToReport() > 0, true);
}

TEST_F(SchoolMapTest, TheDayChangeDropsAnUnplayedEvent) {
  Open();
  SchoolMap_Event().pending = 1;
  SchoolMap_Event().injury_found = 1;
  SceneState = SCENE_PRACTICE_ANIMATION;
  StartDay(1, false);
  Tick(200);
  Ground_DayChanged();
  EXPECT_EQ(SchoolMap_Event().pending, 0);
  EXPECT_EQ(Ground_Scene().clock.run_state, RUN_NONE);
  EXPECT_FALSE(Ground_Scene().balloon.shown);
}

// Draws every frame it is asked for and notes each one the forged picture
// does not have: no script may rely on a missing frame being skipped.
class FrameCheckCanvas : public RecordingCanvas {
 public:
  FrameCheckCanvas() {
    for (int p = 0; p < Ground_SpritePictureCount(); ++p) {
      Picture pic;
      forged.push_back(Pict_Load(pic, Ground_SpritePictureFile(p), nullptr) == 0 ? Pict_FrameCount(pic) : 0);
    }
    frames = 1000;
  }
  void DrawScaled(GroundPicture picture, int frame, float, int, int) override {
    ++drawn;
    if (picture < 0 || picture >= static_cast<int>(forged.size())) return;  // the particles
    if (frame >= forged[static_cast<std::size_t>(picture)]) {
      missing.push_back(std::string(Ground_SpritePictureFile(picture)) + " frame " + std::to_string(frame));
    }
  }
  std::vector<int> forged;
  std::vector<std::string> missing;
  long drawn = 0;
};

TEST_F(SchoolMapTest, EveryFrameTheScriptsDrawIsInTheForgedPictures) {
  FrameCheckCanvas canvas;
  GroundBall ball;
  Ground_ResetDrills();
  DrillState& st = Ground_DrillState();
  auto run = [&](const DrillDay& day, int t) {
    const DrillPen pen{canvas, ball, static_cast<std::uint32_t>(2 * t + (t & 1))};
    Ground_DrawGroundDrills(pen, st, day, t);
    Ground_DrawLife(pen, st, day, t);
    Ground_DrawPanels(pen, st, day, t);
    Ground_DrawFinalRun(pen, st, kLapRunners, t);
    Ground_PlayIntraSquadGame(pen, st, t);
  };
  // Every slot at every variant and count, fine, indoors and moved, over t 0-400.
  const int slots[] = {CFG_MAIN,   CFG_PAIR,  CFG_ITEM7,  CFG_ITEM6, CFG_ITEM8, CFG_BATTERY, CFG_STAIRCASE, CFG_ITEM14,
                       CFG_ITEM15, CFG_ITEM1, CFG_ITEM25, CFG_ITEM4, CFG_THROW, CFG_ITEM5,   CFG_ITEM23,    CFG_ITEM26};
  for (int variant = 0; variant < 5; ++variant) {
    for (int count = 1; count <= 16; ++count) {
      for (int mode = 0; mode < 3; ++mode) {
        DrillDay day;
        for (const int slot : slots) {
          const bool big = slot == CFG_ITEM6 || slot == CFG_ITEM1;
          if (!big && count > 3) continue;
          day.config[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(variant);
          day.config[static_cast<std::size_t>(slot + 1)] = static_cast<std::uint8_t>(count);
        }
        day.config[CFG_PAIR] = static_cast<std::uint8_t>(variant % 2);
        day.config[CFG_BATTERY] = static_cast<std::uint8_t>(variant % 3);
        day.config[CFG_THROW] = static_cast<std::uint8_t>(variant % 2);
        day.indoor = mode == 1;
        day.moved = mode == 2;
        day.month = 3 * variant;
        day.school_day = (count & 1) != 0;
        day.own_ground = variant == 4;
        day.ground_usable = mode != 2;
        day.camp = count == 2;
        day.camp_kind = 17;
        day.reputation = 999;
        for (int t = 0; t <= 400; ++t) run(day, t);
      }
    }
  }
  EXPECT_GT(canvas.drawn, 0);
  EXPECT_TRUE(canvas.missing.empty()) << canvas.missing.size() << " missing, first " << canvas.missing.front();
}

// A step draws again only the part of the map that changed (April's
// falling petals, not the whole ground), and the window then shows the map
// exactly as a repaint of all of it does.
TEST_F(SchoolMapTest, AStepDrawsOnlyWhatChangedAndTheWindowShowsTheWholeMap) {
  SetMonth(3);  // April
  HWND map = Open();
  SceneState = SCENE_PRACTICE_ANIMATION;
  StartDay(1, false);
  Tick(20);
  platform::Headless_RunUntilIdle();
  RECT client{};
  GetClientRect(map, &client);
  POINT origin{0, 0};
  ClientToScreen(map, &origin);
  const long whole = static_cast<long>(client.right) * client.bottom;
  // The map's window as the desktop shows it.
  auto shown = [&] {
    std::vector<std::uint32_t> pixels;
    const int width = platform::Desktop_Width();
    for (int y = 0; y < client.bottom; ++y) {
      const std::uint32_t* row = platform::Desktop_Pixels() + static_cast<std::size_t>(origin.y + y) * width + origin.x;
      pixels.insert(pixels.end(), row, row + client.right);
    }
    return pixels;
  };
  int partial = 0;
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    platform::Desktop_TakeDirty(nullptr);
    Tick();
    const RECT drawn = platform::Desktop_Dirty();
    const long area = static_cast<long>(drawn.right - drawn.left) * (drawn.bottom - drawn.top);
    EXPECT_LT(area, whole);
    partial += area > 0;
    const std::vector<std::uint32_t> after_step = shown();
    InvalidateRect(map, nullptr, FALSE);
    UpdateWindow(map);
    ASSERT_TRUE(after_step == shown());
  }
  EXPECT_GT(partial, 0) << "the petals fall";
}

// The petals far apart are drawn again as several small areas, not as the
// one around all of them: what a step hands to the screen is a fraction of
// that span, and the window still shows the whole map as a repaint does.
TEST_F(SchoolMapTest, FallingPetalsAreShownAsSeveralSmallAreas) {
  SetMonth(3);  // April
  HWND map = Open();
  SceneState = SCENE_PRACTICE_ANIMATION;
  StartDay(1, false);
  Tick(20);
  platform::Headless_RunUntilIdle();
  std::vector<RECT> areas;
  platform::Desktop_MarkDirty(RECT{0, 0, platform::Desktop_Width(), platform::Desktop_Height()});
  platform::Desktop_TakeChangedAreas(&areas);
  int split = 0;
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    Tick();
    const RECT span = platform::Desktop_Dirty();
    ASSERT_TRUE(platform::Desktop_TakeChangedAreas(&areas) || span.right <= span.left);
    long taken = 0;
    for (const RECT& r : areas) taken += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    const long around = static_cast<long>(span.right - span.left) * (span.bottom - span.top);
    if (areas.size() > 1 && 2 * taken < around) ++split;
    // Nothing else changed: a repaint of the whole map shows nothing new.
    InvalidateRect(map, nullptr, FALSE);
    UpdateWindow(map);
    EXPECT_FALSE(platform::Desktop_TakeChangedAreas(&areas));
  }
  EXPECT_GT(split, 0) << "the petals far apart are apart";
}

// A step restores and compares only the parts of the map drawn over its
// clean copy; the window must then show, step after step, exactly what
// the plain way shows (the whole map restored and compared every step):
// a figure, a particle or a hot spot whose box were noted short would
// leave a trace behind. Each scene runs twice from the same start.
TEST_F(SchoolMapTest, StepsShowWhatWholeMapStepsShow) {
  struct Scene {
    const char* name;
    int month, weather, kind;
    bool lights, balloon;
    int ticks;
  };
  const Scene scenes[] = {
      // April's petals over the drills to the scene's end; the pointer
      // moves onto the report button and off it again on the way.
      {"petals and drills", 3, 0, 1, false, false, 620},
      // Snow in the dark: the background turns to night on the way.
      {"snow at night", 0, 2, 1, true, false, 200},
      {"rain", 5, 1, 1, false, false, 320},
      // The club manager's balloon comes up over the practice.
      {"the balloon", 4, 0, 1, false, true, 200},
  };
  // A digest of what the map's window shows.
  auto shown = [] {
    RECT client{};
    GetClientRect(Gakkou_Window(), &client);
    POINT origin{0, 0};
    ClientToScreen(Gakkou_Window(), &origin);
    const int width = platform::Desktop_Width();
    std::size_t digest = 0;
    for (int y = 0; y < client.bottom; ++y) {
      const std::uint32_t* row = platform::Desktop_Pixels() + static_cast<std::size_t>(origin.y + y) * width + origin.x;
      const std::string_view bytes(reinterpret_cast<const char*>(row), sizeof(std::uint32_t) * client.right);
      digest = digest * 1000003u ^ std::hash<std::string_view>{}(bytes);
    }
    return digest;
  };
  auto run = [&](const Scene& c, bool whole) {
    Gakkou_SetWholeMapSteps(whole);
    Ground_ResetScene();
    SchoolMap_ClearEvent();
    Rand_Seed(7);
    Rand_ResetAux();
    SetMonth(c.month);
    SetWeather(c.weather);
    Rec_Put<U8>(Game_State().school, 1070 + 4 * static_cast<std::size_t>(EQUIP_NIGHT_LIGHTS), static_cast<U8>(c.lights ? 1 : 0));
    Open();
    SetForegroundWindow(Holder(HOLDER_GAKKOU).frame);
    if (c.balloon) {
      SchoolMap_Event().pending = 1;
      SchoolMap_Event().injury_found = 1;
    }
    SceneState = SCENE_PRACTICE_ANIMATION;
    StartDay(c.kind, false);
    std::vector<std::size_t> steps;
    for (int t = 0; t < c.ticks; ++t) {
      if (t == 100) Move(640, 50);
      if (t == 140) Move(300, 300);
      Tick();
      steps.push_back(shown());
    }
    DestroyWindow(Holder(HOLDER_GAKKOU).frame);
    Holder(HOLDER_GAKKOU) = WindowHolder{};
    Gakkou_SetWholeMapSteps(false);
    return steps;
  };
  for (const Scene& c : scenes) {
    SCOPED_TRACE(c.name);
    const std::vector<std::size_t> parts = run(c, false);
    const std::vector<std::size_t> whole = run(c, true);
    ASSERT_EQ(parts.size(), whole.size());
    for (std::size_t t = 0; t < parts.size(); ++t) {
      ASSERT_EQ(parts[t], whole[t]) << "the window differs after step " << t + 1;
    }
    EXPECT_GT(std::set<std::size_t>(parts.begin(), parts.end()).size(), parts.size() / 2) << "the map moves";
  }
}

TEST_F(SchoolMapTest, GoldenFineMorningWithTheButtonHovered) {
  Open();
  SetForegroundWindow(Holder(HOLDER_GAKKOU).frame);
  Move(640, 50);
  Tick();
  MakingTest_ExpectGolden("school_map_morning");
}

TEST_F(SchoolMapTest, GoldenSnowAtNightWithTheLights) {
  Own(EQUIP_NIGHT_LIGHTS);
  SetMonth(0);
  SetWeather(2);
  Open();
  SceneState = SCENE_PRACTICE_ANIMATION;
  StartDay(1, false);
  Tick(200);
  MakingTest_ExpectGolden("school_map_snow_night");
}

TEST_F(SchoolMapTest, GoldenPracticeWithTheDirectorTheManagerAndTheBalloon) {
  SchoolMap_Event().pending = 1;
  SchoolMap_Event().injury_found = 1;
  Open();
  SchoolMap_Event().pending = 1;  // the map's set-up forgets the day before's
  SceneState = SCENE_PRACTICE_ANIMATION;
  StartDay(1, false);
  Tick(160);
  MakingTest_ExpectGolden("school_map_practice");
}

// Six practice scenes side by side: a full fine day, the indoor hall, the
// ground taken by other clubs, camp roadwork, a ground of the club's own
// with the bus, and the intra-squad game.
TEST_F(SchoolMapTest, GoldenContactSheetOfSixScenes) {
  struct Slot {
    int slot, variant, count;
  };
  struct Scene {
    const char* name;
    int kind, weather, weekday, reputation, camp_state, equipment;
    std::vector<Slot> slots;
    int ticks;
  };
  const Scene scenes[] = {
      {"fine day",
       1,
       0,
       1,
       999,
       0,
       -1,
       {{CFG_MAIN, 0, 3},
        {CFG_ITEM25, 0, 3},
        {CFG_PAIR, 1, 3},
        {CFG_ITEM8, 0, 3},
        {CFG_ITEM6, 0, 16},
        {CFG_ITEM7, 0, 3},
        {CFG_ITEM5, 0, 3},
        {CFG_BATTERY, 1, 2},
        {CFG_ITEM4, 0, 3},
        {CFG_ITEM23, 0, 3},
        {CFG_THROW, 1, 3},
        {CFG_STAIRCASE, 0, 3}},
       120},
      {"indoor hall",
       1,
       1,
       1,
       999,
       0,
       EQUIP_INDOOR_FACILITY,
       {{CFG_MAIN, 1, 2},
        {CFG_ITEM25, 0, 3},
        {CFG_PAIR, 0, 3},
        {CFG_ITEM4, 0, 3},
        {CFG_ITEM14, 0, 3},
        {CFG_ITEM15, 0, 3}},
       60},
      {"ground taken",
       1,
       0,
       1,
       10,
       0,
       -1,
       {{CFG_ITEM7, 0, 3}, {CFG_ITEM5, 0, 3}, {CFG_ITEM1, 0, 10}, {CFG_ITEM6, 0, 16}, {CFG_ITEM26, 0, 3}},
       120},
      {"camp roadwork", 8, 0, 0, 999, 17, -1, {{CFG_ITEM6, 0, 3}, {CFG_BATTERY, 0, 2}, {CFG_MAIN, 2, 3}}, 120},
      {"own ground",
       1,
       0,
       1,
       300,
       0,
       EQUIP_OWN_GROUND,
       {{CFG_MAIN, 3, 3}, {CFG_PAIR, 0, 3}, {CFG_THROW, 0, 1}, {CFG_ITEM8, 0, 3}},
       200},
      {"intra-squad game", 5, 0, 1, 999, 0, -1, {}, 200},
  };
  platform::Image sheet;
  sheet.width = 3 * GAKKOU_MAP_WIDTH;
  sheet.height = 2 * GAKKOU_MAP_HEIGHT;
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), 0);
  int index = 0;
  for (const Scene& c : scenes) {
    GameState& g = Game_State();
    Rec_Put<U8>(g.school, 1070 + 4 * static_cast<std::size_t>(EQUIP_INDOOR_FACILITY), U8{0});
    Rec_Put<U8>(g.school, 1070 + 4 * static_cast<std::size_t>(EQUIP_OWN_GROUND), U8{0});
    if (c.equipment >= 0) Own(c.equipment);
    g.school.reputation = static_cast<U16>(c.reputation);
    g.system.camp_state = static_cast<U8>(c.camp_state);
    DateWord d = g.system.date;
    DateWord_SetWeather(d, static_cast<unsigned>(c.weather));
    DateWord_SetWeekday(d, static_cast<unsigned>(c.weekday));
    DateWord_SetMonth(d, 6);  // July: summer clothes, no petals
    g.system.date = d;
    Ground_ResetScene();
    Rand_ResetAux();
    Open();
    SceneState = SCENE_PRACTICE_ANIMATION;
    StartDay(c.kind, false);
    GroundSetUp& today = Ground_Today();
    for (const Slot& slot : c.slots) {
      today.config[static_cast<std::size_t>(slot.slot)] = static_cast<std::uint8_t>(slot.variant);
      today.config[static_cast<std::size_t>(slot.slot + 1)] = static_cast<std::uint8_t>(slot.count);
    }
    Tick(c.ticks);
    platform::Headless_RunUntilIdle();
    POINT origin{0, 0};
    ClientToScreen(Gakkou_Window(), &origin);
    const platform::Image map =
        platform::Png_Crop(platform::Png_SnapshotDesktop(),
                           RECT{origin.x, origin.y, origin.x + GAKKOU_MAP_WIDTH, origin.y + GAKKOU_MAP_HEIGHT - 1});
    const int ox = (index % 3) * GAKKOU_MAP_WIDTH, oy = (index / 3) * GAKKOU_MAP_HEIGHT;
    for (int y = 0; y < map.height; ++y) {
      for (int x = 0; x < map.width; ++x) {
        sheet.pixels[static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(sheet.width) +
                     static_cast<std::size_t>(ox + x)] = map.At(x, y);
      }
    }
    DestroyWindow(Holder(HOLDER_GAKKOU).frame);
    Holder(HOLDER_GAKKOU) = WindowHolder{};
    ++index;
    EXPECT_NE(c.name, nullptr);
  }
  MakingTest_ExpectImage(sheet, "school_map_drills_sheet");
}

}  // namespace
