// The program from start-up to the top menu and through shut-down, headless
// on the virtual clock, on a game folder made of the forged data: the
// whole life of a run that opens the game and quits at the top menu.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame.h"
#include "app/scene_state.h"
#include "app/shell_helpers.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "platform/kernel_objects.h"
#include "platform/win_user.h"

namespace {

namespace fs = std::filesystem;

std::string MakeGameFolder() {
  char pattern[] = "/tmp/zrn_bench_startup_XXXXXX";
  if (!mkdtemp(pattern)) return {};
  const fs::path root = pattern;
  const fs::path forged = ZRN_GAME_DIR;
  for (const char* name : {"v12.fos", "d_wave.pac", "midi", "script"}) {
    if (fs::exists(forged / name)) fs::create_symlink(forged / name, root / name);
  }
  fs::create_directories(root / "MasterEX");
  for (const auto& e : fs::directory_iterator(forged / "MasterEX")) {
    if (e.path().filename() != "DMUSIC.INI") fs::create_symlink(e.path(), root / "MasterEX" / e.path().filename());
  }
  std::ofstream(root / "MasterEX" / "DMUSIC.INI", std::ios::binary) << "DMUSIC=0";
  fs::create_directories(root / "run");
  fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
  return root.string();
}

void BM_StartupToTopMenu(benchmark::State& state) {
  const std::string root = MakeGameFolder();
  if (root.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
  platform::Module_SetProgramPath(root + "/zrn");
  const std::uint64_t plenty = 1ull << 33;
  Shell_SetFreeSpaceForTest(&plenty);
  std::int64_t turns = 0;
  for (auto _ : state) {
    platform::Headless_Reset();
    Game_Reset();
    Frame_ResetState();
    platform::Headless_SetIdleAdvance(1);
    if (App_Startup(nullptr) != 0) {
      state.SkipWithError("start-up failed");
      break;
    }
    // Until the top menu has been asked for and opened (state 1000 came
    // and went), at most a bounded number of turns.
    bool seen_top_menu = false;
    int exit_code = 0;
    for (int i = 0; i < 100000; ++i, ++turns) {
      if (SceneState == 1000) seen_top_menu = true;
      if (seen_top_menu && SceneState != 1000) break;
      if (App_RunTurn(&exit_code)) break;
    }
    DestroyWindow(MainFrame.frame);
    while (App_RunTurn(&exit_code) == 0) {
    }
    App_Shutdown(exit_code);
  }
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
  platform::Headless_Reset();
  Pict_CloseArchive();
  GameDirectory[0] = 0;
  Shell_SetFreeSpaceForTest(nullptr);
  platform::Module_SetProgramPath("");
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_StartupToTopMenu)->Unit(benchmark::kMillisecond);

}  // namespace
