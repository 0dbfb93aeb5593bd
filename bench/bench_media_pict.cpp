// Pict_Load latency from an archive of 1,000 members. A load that finds the
// archive closed opens the file, reads and checks the whole directory, reads
// the member and closes the file again; the archive and file open/close
// benchmarks split that cost into the file open and the directory read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/file_handle.h"
#include "media/fos.h"
#include "media/memory.h"
#include "media/path_util.h"
#include "media/picture.h"

namespace {

namespace fs = std::filesystem;

// A 96 x 64 sprite with a transparent border, as a one-frame V12 image.
std::vector<std::uint8_t> Sprite(int seed) {
  const int w = 96, h = 64;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h), 0);
  for (int y = 8; y < h - 8; ++y)
    for (int x = 10; x < w - 10; ++x) px[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint8_t>(10 + (x * y + seed) % 200);
  std::uint8_t header[16] = {};
  std::uint8_t* rows = Pict_EncodeFrame(header, px.data(), w, h, 0);
  std::vector<std::uint8_t> palette(768, 0x40);
  V12FrameData frame{header, rows};
  std::uint32_t size = 0;
  std::uint8_t* image = Pict_BuildImage(&frame, 1, palette.data(), 1, &size);
  std::vector<std::uint8_t> out(image, image + size);
  Mem_Free(rows);
  Mem_Free(image);
  return out;
}

// A game folder with "v12.fos" of 1,000 members in 20 folders.
struct GameFolderFixture {
  std::string root;
  GameFolderFixture() {
    char pattern[] = "/tmp/zrn_bench_media_XXXXXX";
    root = mkdtemp(pattern);
    for (int f = 0; f < 20; ++f) {
      const fs::path folder = fs::path(root) / "art" / "V12" / ("folder" + std::to_string(f));
      fs::create_directories(folder);
      for (int i = 0; i < 50; ++i) {
        const std::vector<std::uint8_t> bytes = Sprite(f * 50 + i);
        std::ofstream(folder / ("pic" + std::to_string(i) + ".v12"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      }
    }
    const std::string src = root + "/art/V12/";
    const std::string archive = root + "/v12.fos";
    Fos_Build(src.c_str(), archive.c_str());
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", root.c_str());
  }
  ~GameFolderFixture() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

GameFolderFixture& Fixture() {
  static GameFolderFixture f;
  return f;
}

void BM_PictLoadArchiveClosed(benchmark::State& state) {
  Fixture();
  Picture pic;
  for (auto _ : state) {
    if (Pict_Load(pic, "folder19\\pic49.v12", nullptr) != 0) state.SkipWithError("load failed");
  }
}

void BM_PictLoadArchiveOpen(benchmark::State& state) {
  Fixture();
  Pict_OpenArchive();
  Picture pic;
  for (auto _ : state) {
    if (Pict_Load(pic, "folder19\\pic49.v12", nullptr) != 0) state.SkipWithError("load failed");
  }
  Pict_CloseArchive();
}

void BM_FosOpenClose(benchmark::State& state) {
  Fixture();
  const std::string path = std::string(GameDirectory) + "v12.fos";
  for (auto _ : state) {
    FosArchive fos;
    if (Fos_Open(fos, path.c_str()) != 0) state.SkipWithError("open failed");
  }
}

void BM_FileOpenClose(benchmark::State& state) {
  Fixture();
  const std::string path = std::string(GameDirectory) + "v12.fos";
  for (auto _ : state) {
    FileHandle f;
    if (File_Open(f, path.c_str(), FILE_MODE_READ) != 0) state.SkipWithError("open failed");
  }
}

// The largest picture a screen loads while the season runs: a school map of
// seven 684 x 484 frames, from the build's own archive (archive closed, as
// the school screen finds it).
void BM_PictLoadSchoolMap(benchmark::State& state) {
  char saved[sizeof GameDirectory];
  std::memcpy(saved, GameDirectory, sizeof saved);
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  Picture pic;
  for (auto _ : state) {
    if (Pict_Load(pic, "gakkou\\GAK_WALL3.v12", nullptr) != 0) {
      state.SkipWithError("the build's archive has no school map");
      break;
    }
  }
  state.counters["frames"] = Pict_FrameCount(pic);
  std::memcpy(GameDirectory, saved, sizeof saved);
}

BENCHMARK(BM_PictLoadArchiveClosed);
BENCHMARK(BM_PictLoadSchoolMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictLoadArchiveOpen);
BENCHMARK(BM_FosOpenClose);
BENCHMARK(BM_FileOpenClose);

}  // namespace
