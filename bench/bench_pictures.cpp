// The picture archive: drawing every picture of the forge, coding it and
// packing "v12.fos", on one thread and on four.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/forge/art/pictures.h"

namespace {

void BM_WriteArchive(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zrn_bench_pictures_XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  if (!made) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = made;
  std::string error;
  for (auto _ : state) {
    if (!art::WriteArchive(folder, static_cast<int>(state.range(0)), &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.counters["pictures"] = static_cast<double>(art::Pictures().size());
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder + "/v12.fos"));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteArchive)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

// Drawing alone (no coding or packing) of the largest set, the portraits.
void BM_DrawPortraitParts(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t frames = 0;
    for (const art::PictureMaker& m : art::Pictures()) {
      if (m.path.rfind("message\\", 0) == 0) frames += m.draw().size();
    }
    benchmark::DoNotOptimize(frames);
  }
}
BENCHMARK(BM_DrawPortraitParts)->Unit(benchmark::kMillisecond)->Iterations(3);

// Drawing alone of the school map's sets: the 26 maps of seven frames, and
// the practice figures and the rest of "tr_anime".
void BM_DrawSchool(benchmark::State& state) {
  const bool maps = state.range(0) == 0;
  for (auto _ : state) {
    std::size_t frames = 0;
    for (const art::PictureMaker& m : art::Pictures()) {
      const bool map = m.path.rfind("gakkou\\GAK_WALL", 0) == 0 || m.path.rfind("gakkou\\GAS", 0) == 0;
      if (maps ? map : m.path.rfind("tr_anime\\", 0) == 0) frames += m.draw().size();
    }
    benchmark::DoNotOptimize(frames);
    state.counters["frames"] = static_cast<double>(frames);
  }
}
BENCHMARK(BM_DrawSchool)->Arg(0)->Arg(1)->ArgNames({"figures"})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
