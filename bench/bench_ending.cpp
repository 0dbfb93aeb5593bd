// The ending left idle on the real sequencer: every idle turn runs the
// ending's scene step, which repaints the screen (one animation step) when
// 16 ms of the layer clock have passed and otherwise rests a millisecond.
// Reports the repaints and the CPU per second of layer clock (target: at
// most 63 repaints a second).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

#include "app/scene_sequencer.h"
#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/ending/ending.h"
#include "screens/school/anim_tick.h"
#include "tests/screens/ending_fixture.h"
#include "tools/forge/art/art_resources.h"

namespace {

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_EndingIdle(benchmark::State& state) {
  platform::Headless_Reset();
  Game_Reset();
  Frame_ResetState();
  ArtResources_Register();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  Frame_Register(nullptr);
  Base_Register(nullptr);
  IconWnd_Register(nullptr);
  ScBar_Register(nullptr);
  Ending_Register();
  Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 0, 0, 802, 617, nullptr, 0, -1);
  Base_Create(&WindowHolderBlock[1], MainFrame.frame);
  ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
  ShowWindow(MainFrame.frame, SW_SHOW);
  endingtest::FillGame(Game_State(), false);
  if (Ending_Create(&Holder(HOLDER_ENDING), WindowHolderBlock[1].frame) != 0) {
    state.SkipWithError("the ending did not open");
    return;
  }
  Scene_Request(SCENE_ENDING);
  const std::uint32_t ticks_before = Anim_Tick();
  const std::uint64_t clock_before = platform::Headless_NowMs();
  const double cpu_before = CpuSeconds();
  for (auto _ : state) Scene_RunStep();
  const double cpu = CpuSeconds() - cpu_before;
  const double seconds = static_cast<double>(platform::Headless_NowMs() - clock_before) / 1000.0;
  const double repaints = static_cast<double>(Anim_Tick() - ticks_before);
  if (seconds > 0) {
    state.counters["repaints_per_s"] = repaints / seconds;
    state.counters["cpu_per_s"] = cpu / seconds;
  }
  DestroyWindow(MainFrame.frame);
  MainFrame = WindowHolder{};
  WindowHolderBlock[1] = WindowHolder{};
  Holder(HOLDER_ENDING) = WindowHolder{};
  Scene_Request(0);
  Pict_CloseArchive();
}
BENCHMARK(BM_EndingIdle)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
