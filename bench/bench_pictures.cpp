// The picture archive: drawing every picture of the forge, coding it and
// packing "v12.fos", on one thread and on four; the match's part of it
// (every "siai\" picture) drawn and coded on its own; and the memory the
// match art takes once every "siai\" picture of the build's archive is
// loaded.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include <filesystem>
#include <string>

#include "media/path_util.h"
#include "media/picture.h"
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

bool IsMatchPicture(const art::PictureMaker& m) { return m.path.rfind("siai\\", 0) == 0; }

// The match part: every "siai\" picture drawn and coded on one thread;
// bytes is the coded size (before the archive packs it), ms_* the drawing
// time of the largest ones, the stadium grounds.
void BM_DrawMatchPictures(benchmark::State& state) {
  std::size_t bytes = 0, pictures = 0;
  for (auto _ : state) {
    bytes = pictures = 0;
    for (const art::PictureMaker& m : art::Pictures()) {
      if (!IsMatchPicture(m)) continue;
      bytes += art::EncodeV12(m.draw()).size();
      ++pictures;
    }
  }
  state.counters["pictures"] = static_cast<double>(pictures);
  state.counters["coded_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DrawMatchPictures)->Unit(benchmark::kMillisecond)->Iterations(1);

// The stadium grounds alone (the largest pictures of the archive).
void BM_DrawStadiumGrounds(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t frames = 0;
    for (const art::PictureMaker& m : art::Pictures()) {
      if (m.path.rfind("siai\\ground", 0) == 0) frames += m.draw().size();
    }
    benchmark::DoNotOptimize(frames);
  }
}
BENCHMARK(BM_DrawStadiumGrounds)->Unit(benchmark::kMillisecond)->Iterations(1);

// The resident size of the match art: every "siai\" picture of the build's
// archive loaded at once (the stadium pair of the match is freed after the
// set-up; resident_without_grounds leaves out the four field pictures).
void BM_MatchArtResident(benchmark::State& state) {
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  double all = 0, withoutGrounds = 0, loaded = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<Picture>> held;
    all = withoutGrounds = loaded = 0;
    for (const art::PictureMaker& m : art::Pictures()) {
      if (!IsMatchPicture(m)) continue;
      auto pic = std::make_unique<Picture>();
      if (Pict_Load(*pic, m.path.c_str(), nullptr) != 0) {
        state.SkipWithError(("cannot load " + m.path).c_str());
        return;
      }
      all += pic->size;
      if (m.path.rfind("siai\\ground", 0) != 0) withoutGrounds += pic->size;
      ++loaded;
      held.push_back(std::move(pic));
    }
  }
  Pict_CloseArchive();
  state.counters["pictures"] = loaded;
  state.counters["resident_MB"] = all / (1024.0 * 1024.0);
  state.counters["resident_without_grounds_MB"] = withoutGrounds / (1024.0 * 1024.0);
}
BENCHMARK(BM_MatchArtResident)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
