// The new game's build for the largest prefecture of the forged world, as
// the director screen's OK runs it headless: the own school, the people,
// the records and every other school's director, club and file. The time
// per school of the prefecture is a counter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/game_state.h"
#include "data/gen_staff.h"
#include "data/master_data.h"
#include "media/path_util.h"
#include "media/random.h"
#include "platform/headless.h"
#include "screens/making/new_game.h"
#include "season/plugin_host.h"
#include "tools/forge/forge_world.h"

namespace {

namespace fs = std::filesystem;

class NoProgress : public NewGameProgress {
 public:
  void School(int, int) override {}
  void Pump() override {}
};

void BM_NewGameBuild(benchmark::State& state) {
  platform::Headless_Reset();
  char pattern[] = "/tmp/zrn_bench_new_game_XXXXXX";
  const fs::path root = mkdtemp(pattern);
  std::string error;
  Rand_Seed(1);
  if (!forge::Forge_Write(root.string(), forge::Options{}, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", root.c_str());
  Master_ReadAtStartup();
  Plugin_InitTable();
  GameState& g = Game_State();
  int largest = 0;
  for (int p = 0; p < PREFECTURES; ++p) {
    if (g.prefectures[p].school_count > g.prefectures[largest].school_count) largest = p;
  }
  const int count = g.prefectures[largest].school_count;
  const SchoolRecord own = g.school_db[largest][0];
  const SystemRecord system = g.system;
  NoProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    g.system = system;
    g.school = own;
    std::memset(static_cast<void*>(g.team.data()), 0, sizeof g.team);
    std::memset(static_cast<void*>(g.managers.data()), 0, sizeof g.managers);
    Rand_Seed(7);
    Gen_GenerateDirector(0, 0, 0, g.director, g.school);
    state.ResumeTiming();
    NewGame_Build(g, nullptr, progress);
  }
  state.counters["schools"] = count;
  state.counters["per_school"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  Plugin_FreeAll();
  GameDirectory[0] = 0;
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_NewGameBuild)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

}  // namespace
