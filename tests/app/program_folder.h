// A game folder of its own for a test that runs the real program: the
// forged archives and master files linked in (music off), a private runtime
// folder, the program's path inside it and plenty of free space, so that
// what start-up writes and deletes stays there. Close shuts the program
// down if it runs and puts everything back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>

#include "app/shell/frame.h"
#include "app/shell_helpers.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/kernel_objects.h"

// True when `program` is an executable file in a folder of PATH.
inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A whole file's bytes; empty when it cannot be read.
inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramFolder {
 public:
  static constexpr std::uint64_t kPlenty = 1ull << 33;

  // Fresh headless state and a folder /tmp/<prefix>XXXXXX with the forged
  // files of `linked` (and MasterEX) linked in.
  void Open(const char* prefix,
            std::initializer_list<const char*> linked = {"v12.fos", "d_wave.pac", "midi", "script", "mask"}) {
    namespace fs = std::filesystem;
    platform::Headless_Reset();
    // The program runs as `--headless` runs it: no screen to keep in step,
    // so each dirty area goes to the backend as it is, not compared first
    // with a second copy of the desktop (on a road that redraws the school
    // map every turn the comparison cost a fifth of the run). A test of
    // what a window is shown turns the comparison back on.
    platform::Headless_SetNoScreenCopy(true);
    // The sound's clock path starts again with the virtual clock: a program
    // started after another in this process would otherwise hear nothing
    // until the clock passed the last one's time (a tune played to its end
    // before the game goes on would hold the game that long).
    platform::Audio_Reset();
    Game_Reset();
    Frame_ResetState();
    std::string pattern = std::string("/tmp/") + prefix + "XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    const fs::path forged = ZRN_GAME_DIR;
    for (const char* name : linked) {
      if (fs::exists(forged / name)) fs::create_symlink(forged / name, fs::path(root) / name);
    }
    fs::create_directories(fs::path(root) / "MasterEX");
    for (const auto& e : fs::directory_iterator(forged / "MasterEX")) {
      if (e.path().filename() != "DMUSIC.INI") {
        fs::create_symlink(e.path(), fs::path(root) / "MasterEX" / e.path().filename());
      }
    }
    std::ofstream(root + "/MasterEX/DMUSIC.INI") << "DMUSIC=0";
    fs::create_directories(fs::path(root) / "run");
    fs::permissions(fs::path(root) / "run", fs::perms::owner_all, fs::perm_options::replace);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    had_runtime_ = old != nullptr;
    old_runtime_ = old ? old : "";
    setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
    platform::Module_SetProgramPath(root + "/zrn");
    Shell_SetFreeSpaceForTest(&kPlenty);
    old_cwd_ = fs::current_path();
  }

  void Close() {
    namespace fs = std::filesystem;
    if (InstanceMutex) App_Shutdown(0);
    fs::current_path(old_cwd_);
    Shell_SetFreeSpaceForTest(nullptr);
    platform::Module_SetProgramPath("");
    if (had_runtime_) {
      setenv("XDG_RUNTIME_DIR", old_runtime_.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    platform::Headless_Reset();
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  std::string root;

 private:
  std::filesystem::path old_cwd_;
  std::string old_runtime_;
  bool had_runtime_ = false;
};
