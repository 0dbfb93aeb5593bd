// Generation of a whole 50-player team and of single names, with full-size
// name lists in a scratch game folder.
#include <benchmark/benchmark.h>

#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "data/names.h"
#include "media/random.h"
#include "tests/data/test_gen_names_util.h"

namespace {

SchoolRecord FiftyPlayerSchool() {
  SchoolRecord s{};
  s.school = 1;
  s.prefecture = 13;
  s.strength = 3;
  s.team_base = 120;
  for (int k = 0; k < 6; ++k) s.team_grades[k] = static_cast<U8>(100 + 10 * k);
  s.second_years = 25;
  s.third_years = 25;
  s.manager_count = 6;
  return s;
}

void BM_GenerateTeam50(benchmark::State& state) {
  gentest::NameFolder folder;
  folder.WriteFull();
  SchoolRecord school = FiftyPlayerSchool();
  DirectorRecord director{};
  TeamBlock team{};
  Rand_Seed(1);
  for (auto _ : state) {
    Gen_GeneratePlayers(kGenWholeTeam, 0, 1, team.data(), school, director);
    benchmark::DoNotOptimize(team);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_GenerateTeam50);

void BM_GenerateSchool(benchmark::State& state) {
  gentest::NameFolder folder;
  folder.WriteFull();
  SchoolRecord school = FiftyPlayerSchool();
  DirectorRecord director{};
  ManagerTable managers{};
  TeamBlock team{};
  Rand_Seed(1);
  for (auto _ : state) {
    Gen_GenerateSchool(school, director, managers.data(), team.data());
    benchmark::DoNotOptimize(team);
  }
}
BENCHMARK(BM_GenerateSchool);

// One name with both lists read from disk, as a lone call does, against the
// same with the lists kept by a cache.
void BM_MakeNameFromDisk(benchmark::State& state) {
  gentest::NameFolder folder;
  folder.WriteFull();
  char family[8], given[6], reading[14];
  for (auto _ : state) {
    Gen_MakeName(family, given, reading, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(family);
  }
}
BENCHMARK(BM_MakeNameFromDisk);

void BM_MakeNameCached(benchmark::State& state) {
  gentest::NameFolder folder;
  folder.WriteFull();
  NameListCache cache;
  char family[8], given[6], reading[14];
  for (auto _ : state) {
    Gen_MakeName(family, given, reading, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(family);
  }
}
BENCHMARK(BM_MakeNameCached);

}  // namespace
