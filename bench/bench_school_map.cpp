// One tick of the practice scene on the school map with the forged
// pictures: the clock, the background, the director and the club manager,
// the weather's particles and the frame shown. Target: 0.5 ms a tick, under
// 2% of a core at the map's 30 ms repaint pace.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/school/gakkou.h"
#include "screens/school/ground_scene.h"
#include "tools/forge/art/art_resources.h"

namespace {

// weather 0: a fine day with the club on the ground; 1: rain.
void BM_SceneTick(benchmark::State& state) {
  platform::Headless_Reset();
  Frame_ResetState();
  ArtResources_Register();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  Frame_Register(nullptr);
  Base_Register(nullptr);
  Gakkou_Register();
  Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 0, 0, 802, 617, nullptr, 0, -1);
  Base_Create(&WindowHolderBlock[1], MainFrame.frame);
  ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
  ShowWindow(MainFrame.frame, SW_SHOW);
  GameState& g = Game_State();
  g.school.first_years = 20;
  g.school.reputation = 999;
  for (int i = 0; i < 20; ++i) g.team[static_cast<std::size_t>(i)].practice_menu[0] = 9;
  DateWord d = 0;
  DateWord_SetMonth(d, 4);
  DateWord_SetWeekday(d, 1);
  DateWord_SetWeather(d, static_cast<unsigned>(state.range(0)));
  g.system.date = d;
  Gakkou_Create(&Holder(HOLDER_GAKKOU), WindowHolderBlock[1].frame);
  HWND map = Gakkou_Window();
  school::Ground_SetUpToday(1);
  school::Ground_StartDay(false);
  for (auto _ : state) {
    // Phase one again and again: the busiest part of a scene.
    school::Ground_Scene().clock.scene_clock = 200;
    InvalidateRect(map, nullptr, FALSE);
    UpdateWindow(map);
  }
  if (school::Ground_Scene().clock.tick_count == 0) state.SkipWithError("the map was never painted");
  DestroyWindow(MainFrame.frame);
  MainFrame = WindowHolder{};
  WindowHolderBlock[1] = WindowHolder{};
  Holder(HOLDER_GAKKOU) = WindowHolder{};
  school::Ground_ResetScene();
  Pict_CloseArchive();
}
BENCHMARK(BM_SceneTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
