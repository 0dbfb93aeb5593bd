// Tournament brackets and simulated tournaments, on a game folder in memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "data/data_files.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/random.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_layers.h"

namespace {

void BM_BuildBracket220(benchmark::State& state) {
  test_save::MemoryGameFolder folder;
  Rand_Seed(1);
  for (auto _ : state) {
    Tnmt_ResetTables(220);
    benchmark::DoNotOptimize(Tnmt_BuildBracket(0, 1, TNMT_KIND_QUALIFIER));
  }
}
BENCHMARK(BM_BuildBracket220)->Unit(benchmark::kMicrosecond);

// A 220-team qualifier simulated from the master records to its champion.
void BM_SimulateQualifier220(benchmark::State& state) {
  test_save::MemoryGameFolder folder;
  Rand_Seed(1);
  TournamentInfo& info = Game_State().tournament_info;
  for (auto _ : state) {
    Tnmt_ResetTables(220);
    Tnmt_BuildBracket(0, 1, TNMT_KIND_QUALIFIER);
    for (info.rounds_left = info.depth; info.rounds_left >= 0; --info.rounds_left) {
      Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 1);
    }
  }
}
BENCHMARK(BM_SimulateQualifier220)->Unit(benchmark::kMicrosecond);

// One year's summer qualifiers of the other 48 prefectures (80 schools
// each), with their representatives' school files.
void BM_OtherSummerQualifiers(benchmark::State& state) {
  test_save::MemoryGameFolder folder;
  GameState& g = Game_State();
  for (int p = 0; p < PREFECTURES; ++p) {
    g.prefectures[p].school_count = 80;
    for (int s = 0; s < 80; ++s) {
      g.school_db[p][s].prefecture = static_cast<U8>(p);
      g.school_db[p][s].school = static_cast<U8>(s);
      g.school_db[p][s].strength = static_cast<U8>(s % 7);
      g.school_db[p][s].manager_count = 2;
    }
  }
  g.system.prefecture = 13;
  Rand_Seed(1);
  for (auto _ : state) Tnmt_PlayOtherSummerQualifiers();
}
BENCHMARK(BM_OtherSummerQualifiers)->Unit(benchmark::kMillisecond);

}  // namespace
