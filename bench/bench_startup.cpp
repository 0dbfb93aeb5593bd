// The program from start-up to the top menu and through shut-down, headless
// on the virtual clock, on a game folder made of the forged data: the
// whole life of a run that opens the game and quits at the top menu, in
// this process turn by turn and as a process of its own.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/frame.h"
#include "app/shell/scene_state.h"
#include "app/shell_helpers.h"
#include "app/startup.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "platform/kernel_objects.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/title/selectdata.h"
#include "tests/app/title_script.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string MakeGameFolder() {
  char pattern[] = "/tmp/zrn_bench_startup_XXXXXX";
  if (!mkdtemp(pattern)) return {};
  const fs::path root = pattern;
  const fs::path forged = ZRN_GAME_DIR;
  for (const char* name : {"v12.fos", "d_wave.pac", "midi", "script", "mask"}) {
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

// A game of school 0 of prefecture 12 saved into each of the five slots,
// so that the top menu finds every slot used. False when a save failed.
bool SaveFiveSlots(const std::string& root) {
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", root.c_str());
  Game_Reset();
  GameState& g = Game_State();
  g.system.prefecture = 12;
  g.system.school = 0;
  g.school.prefecture = 12;
  g.school.school = 0;
  g.school.second_years = 8;
  g.school.third_years = 8;
  char name[16];
  Save_MakeSchoolFileName(name, sizeof name, 12, 0);
  if (Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                             g.team.data()) != 0) {
    return false;
  }
  for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
    if (Save_SaveGame(slot) != 0) return false;
  }
  return true;
}

// Start-up to the top menu with all five save slots used; the slot probes
// of the top menu's item flags (each item counts the used slots anew) are a
// counter.
void BM_StartupToTopMenu(benchmark::State& state) {
  const std::string root = MakeGameFolder();
  if (root.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  if (!SaveFiveSlots(root)) {
    state.SkipWithError("the five slots could not be saved");
    return;
  }
  const int used_slots = Selectdata_CountUsedSlots();
  const long probes_before = Selectdata_ProbeCount();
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
    if (App_Startup(GetModuleHandleA(nullptr)) != 0) {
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
  state.counters["slot_probes"] = benchmark::Counter(
      static_cast<double>(Selectdata_ProbeCount() - probes_before), benchmark::Counter::kAvgIterations);
  state.counters["used_slots"] = used_slots;
  platform::Headless_Reset();
  Pict_CloseArchive();
  GameDirectory[0] = 0;
  Shell_SetFreeSpaceForTest(nullptr);
  platform::Module_SetProgramPath("");
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_StartupToTopMenu)->Unit(benchmark::kMillisecond);

// The top menu's item flags alone: each of its items counts the used slots
// anew, 20 slot probes over five used slots per opening.
void BM_TopMenuSlotProbes(benchmark::State& state) {
  const std::string root = MakeGameFolder();
  if (root.empty() || !SaveFiveSlots(root)) {
    state.SkipWithError("the five slots could not be saved");
    return;
  }
  const long probes_before = Selectdata_ProbeCount();
  int used = 0;
  for (auto _ : state) {
    for (int item = 0; item < 4; ++item) used = Selectdata_CountUsedSlots();
    benchmark::DoNotOptimize(used);
  }
  state.counters["slot_probes"] = benchmark::Counter(
      static_cast<double>(Selectdata_ProbeCount() - probes_before), benchmark::Counter::kAvgIterations);
  state.counters["used_slots"] = used;
  GameDirectory[0] = 0;
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_TopMenuSlotProbes)->Unit(benchmark::kMillisecond);

// The whole process: the program started headless on its own game folder,
// scripted to close the main frame once the top menu is up, until it has
// exited. Real time; the children's CPU time is a counter.
void BM_ProcessStartupToTopMenu(benchmark::State& state) {
  const std::string root = MakeGameFolder();
  if (root.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    std::ofstream(root + "/quit.txt") << title_script::kQuitAtTopMenu;
  }
  const std::string program = std::string(ZRN_GAME_DIR) + "/zrn";
  const std::string folder = "--game-folder=" + root;
  const std::string script = "--headless-script=" + root + "/quit.txt";
  const std::string runtime = "XDG_RUNTIME_DIR=" + root + "/run";
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0) env.push_back(*e);
  }
  env.push_back(const_cast<char*>(runtime.c_str()));
  env.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--headless"),
                  const_cast<char*>(folder.c_str()), const_cast<char*>(script.c_str()), nullptr};
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, env.data()) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not start and quit cleanly");
      break;
    }
  }
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                     seconds(before.ru_stime);
  state.counters["child_cpu_ms"] =
      benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_ProcessStartupToTopMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
