// Save and load of a slot with a full prefecture: 150 school files of
// generated teams and every record of the game filled. On the disk (each
// file flushed, the slot swapped in by renames) and in a memory file layer
// (the coding alone).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/path_util.h"
#include "media/random.h"
#include "platform/paths.h"
#include "tests/data/test_save_layers.h"

namespace {

constexpr int kSchools = 150;
constexpr int kPrefecture = 12;

void Fill(void* p, std::size_t n, std::uint32_t seed) {
  auto* b = static_cast<std::uint8_t*>(p);
  std::uint32_t s = seed;
  for (std::size_t i = 0; i < n; ++i) {
    s = s * 1103515245u + 12345u;
    b[i] = (s >> 28) < 6 ? static_cast<std::uint8_t>(s >> 16) : static_cast<std::uint8_t>(i == 0 ? 0 : b[i - 1]);
  }
}

// A game in play: the records filled and the prefecture's school files in
// the game folder, each team made by the generators.
void MakeGame() {
  Game_Reset();
  GameState& g = Game_State();
  Fill(&g.system, sizeof g.system, 1);
  Fill(g.alumni.data(), sizeof g.alumni, 2);
  Fill(g.kounai.data(), sizeof g.kounai, 3);
  Fill(g.retired_players.data(), sizeof g.retired_players, 4);
  Fill(&g.recruits, sizeof g.recruits, 5);
  Fill(&g.record_books, sizeof g.record_books, 6);
  Fill(&g.events, sizeof g.events, 7);
  g.system.prefecture = kPrefecture;
  g.system.school = 0;
  Rand_Seed(99);
  auto school = std::make_unique<SchoolRecord>();
  auto director = std::make_unique<DirectorRecord>();
  auto managers = std::make_unique<ManagerTable>();
  auto players = std::make_unique<TeamBlock>();
  const std::uint8_t flag = 0;
  for (int s = 0; s < kSchools; ++s) {
    *school = SchoolRecord{};
    school->prefecture = kPrefecture;
    school->school = static_cast<U8>(s);
    school->strength = static_cast<U8>(s % 7);
    school->manager_count = static_cast<U8>(s % 4);
    school->first_years = 0;
    school->second_years = 8;
    school->third_years = 8;
    if (Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, &flag, school.get(), sizeof(SchoolRecord), director.get(),
                              sizeof(DirectorRecord), managers->data(), sizeof(ManagerTable), players->data(),
                              sizeof(TeamBlock), 0) != 0) {
      std::fprintf(stderr, "bench: school file %d not written\n", s);
      std::abort();
    }
    if (s == 0) {
      g.school = *school;
      g.director = *director;
      g.managers = *managers;
      g.team = *players;
    }
  }
}

class DiskSlot : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    char pattern[] = "/tmp/zrn_bench_save_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    root_ = pattern;
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", platform::Path_ToProgram(root_).c_str());
    DataFiles_SetLayer(nullptr);
    MakeGame();
    if (Save_SaveGame(0) != 0) std::abort();
  }
  void TearDown(benchmark::State&) override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::string root_;
};

class MemorySlot : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    layer_ = std::make_unique<test_save::MemoryLayer>();
    layer_->AddFolder("\\BENCH");
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", "\\BENCH\\");
    DataFiles_SetLayer(layer_.get());
    MakeGame();
    if (Save_SaveGame(0) != 0) std::abort();
  }
  void TearDown(benchmark::State&) override {
    DataFiles_SetLayer(nullptr);
    layer_.reset();
  }

 private:
  std::unique_ptr<test_save::MemoryLayer> layer_;
};

// The save the player waits for: the old copy of the slot is removed
// after the save returns, and that removal is waited for outside the time.
void SaveSlot(benchmark::State& state) {
  for (auto _ : state) {
    if (Save_SaveGame(0) != 0) state.SkipWithError("save failed");
    state.PauseTiming();
    DataFiles_WaitForRemovals();
    state.ResumeTiming();
  }
}

void LoadSlot(benchmark::State& state) {
  for (auto _ : state) {
    if (Save_LoadGame(0) != 0) state.SkipWithError("load failed");
  }
}

BENCHMARK_DEFINE_F(DiskSlot, Save)(benchmark::State& state) { SaveSlot(state); }
BENCHMARK_DEFINE_F(DiskSlot, Load)(benchmark::State& state) { LoadSlot(state); }
BENCHMARK_DEFINE_F(MemorySlot, Save)(benchmark::State& state) { SaveSlot(state); }
BENCHMARK_DEFINE_F(MemorySlot, Load)(benchmark::State& state) { LoadSlot(state); }
BENCHMARK_REGISTER_F(DiskSlot, Save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_REGISTER_F(DiskSlot, Load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_REGISTER_F(MemorySlot, Save)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(MemorySlot, Load)->Unit(benchmark::kMillisecond);

}  // namespace
