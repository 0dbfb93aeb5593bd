// One tick of the practice scene on the school map with the forged
// pictures: the clock, the background, the drills, the life around the
// ground, the director and the club manager, the weather's particles, the
// panels and the frame shown. Target: 0.5 ms a tick, under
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

// 0: a fine day of batting practice; 1: rain; 2: a fine day with every
// drill slot at its cap.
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
  const bool full = state.range(0) == 2;
  DateWord_SetWeather(d, full ? 0U : static_cast<unsigned>(state.range(0)));
  g.system.date = d;
  Gakkou_Create(&Holder(HOLDER_GAKKOU), WindowHolderBlock[1].frame);
  HWND map = Gakkou_Window();
  school::Ground_SetUpToday(1);
  school::Ground_StartDay(false);
  if (full) {
    // Variant, count by slot: every slot at its cap.
    static constexpr int kFull[][3] = {
        {school::CFG_MAIN, 0, 3},      {school::CFG_PAIR, 1, 3},   {school::CFG_ITEM7, 0, 3},
        {school::CFG_ITEM6, 0, 16},    {school::CFG_ITEM8, 0, 3},  {school::CFG_BATTERY, 1, 3},
        {school::CFG_STAIRCASE, 0, 3}, {school::CFG_ITEM14, 0, 3}, {school::CFG_ITEM15, 0, 3},
        {school::CFG_ITEM1, 0, 16},    {school::CFG_ITEM25, 0, 3}, {school::CFG_ITEM4, 0, 3},
        {school::CFG_THROW, 1, 3},     {school::CFG_ITEM5, 0, 3},  {school::CFG_ITEM23, 0, 3},
        {school::CFG_ITEM26, 0, 3},
    };
    for (const auto& slot : kFull) {
      school::Ground_Today().config[static_cast<std::size_t>(slot[0])] = static_cast<std::uint8_t>(slot[1]);
      school::Ground_Today().config[static_cast<std::size_t>(slot[0] + 1)] = static_cast<std::uint8_t>(slot[2]);
    }
  }
  for (auto _ : state) {
    // Phase one again and again: the busiest part of a scene (the roadwork
    // still out at t 60).
    school::Ground_Scene().clock.scene_clock = 200;
    Anim_Tick() = 120;
    SendMessageA(map, GAKKOU_STEP, 0, 0);
  }
  if (Anim_Tick() == 0) state.SkipWithError("the map never stepped");
  DestroyWindow(MainFrame.frame);
  MainFrame = WindowHolder{};
  WindowHolderBlock[1] = WindowHolder{};
  Holder(HOLDER_GAKKOU) = WindowHolder{};
  school::Ground_ResetScene();
  Pict_CloseArchive();
}
BENCHMARK(BM_SceneTick)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
