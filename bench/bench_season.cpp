// One practice day of a full 50-player squad: every drill in turn across the
// squad, with equipment, club managers and the injury rolls; and the advice
// of the practice menu for the whole squad.
#include <benchmark/benchmark.h>

#include "data/game_state.h"
#include "media/random.h"
#include "season/training/practice.h"
#include "season/training/practice_advice.h"
#include "tests/season/season_fixture.h"

namespace {

GameState& FullSquad() {
  GameState& g = seasontest::FreshClub(TEAM_PLAYERS);
  g.school.first_years = 17;
  g.school.second_years = 17;
  g.school.third_years = 16;
  g.school.manager_count = 6;
  for (int k = 0; k < 32; k += 3) Rec_SetU8(g.school, 1070 + 4 * static_cast<std::size_t>(k), 1);
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    for (int e = 0; e < 5; ++e) p.practice_menu[e] = static_cast<U16>(1 + (i + 7 * e) % 26);
    p.breaking[i % 6] = 2;
  }
  return g;
}

void BM_PracticeDay50(benchmark::State& state) {
  GameState& g = FullSquad();
  const TeamBlock start = g.team;
  Rand_Seed(7);
  for (auto _ : state) {
    state.PauseTiming();
    g.team = start;
    state.ResumeTiming();
    Train_ApplyDailyPractice(g.team, g.school, g.system, 1 + static_cast<int>(state.iterations() % 4));
    benchmark::DoNotOptimize(g.team);
  }
  state.SetItemsProcessed(state.iterations() * TEAM_PLAYERS);
}
BENCHMARK(BM_PracticeDay50);

void BM_AdviseSquad50(benchmark::State& state) {
  GameState& g = FullSquad();
  for (auto _ : state) {
    int sum = 0;
    for (int policy = 0; policy < 4; ++policy) {
      for (const PlayerRecord& p : g.team) sum += Train_RecomputeMenuSlot(p, g.school, policy, policy);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * TEAM_PLAYERS * 4);
}
BENCHMARK(BM_AdviseSquad50);

}  // namespace
