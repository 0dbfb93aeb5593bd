// The real program started headless on copies of the forged game folder
// with one data file missing, empty, cut short or overwritten with random
// bytes: one message names the file with the folder, and the program ends
// with a non-zero status, or goes on (to the top menu, closed by a script)
// where the game can do without that file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


#include "platform/library_trial.h"
#include "tests/app/elf_sections.h"
#include "tests/app/title_script.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

enum class Damage { Missing, Empty, Truncated, Random };

struct Case {
  const char* file;  // below the game folder
  Damage damage;
  bool ends;  // the program ends (else it runs on to the top menu)
};

std::string DamageName(Damage d) {
  switch (d) {
    case Damage::Missing: return "Missing";
    case Damage::Empty: return "Empty";
    case Damage::Truncated: return "Truncated";
    case Damage::Random: return "Random";
  }
  return "";
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char c : std::string(info.param.file)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + "_" + DamageName(info.param.damage);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A game folder of links to the forged one; a damaged file is a real file
// (or absent).
class GameFolderCopy : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zrn_damaged_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const fs::path forged = ZRN_GAME_DIR;
    for (const char* name : {"v12.fos", "d_wave.pac", "midi", "help"}) {
      if (fs::exists(forged / name)) fs::create_symlink(forged / name, root_ / name);
    }
    for (const char* folder : {"MasterEX", "mask", "script"}) {
      fs::create_directories(root_ / folder);
      for (const auto& e : fs::directory_iterator(forged / folder)) {
        fs::create_symlink(e.path(), root_ / folder / e.path().filename());
      }
    }
    WriteMusicSetting("DMUSIC=0");
    fs::create_directories(root_ / "run");
    fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void WriteMusicSetting(const char* text) const {
    fs::remove(root_ / "MasterEX" / "DMUSIC.INI");
    std::ofstream(root_ / "MasterEX" / "DMUSIC.INI") << text;
  }

  void DamageFile(const Case& c) const {
    const fs::path target = root_ / c.file;
    const std::string good = ReadAll(fs::path(ZRN_GAME_DIR) / c.file);
    ASSERT_FALSE(good.empty()) << c.file;
    fs::remove(target);
    if (c.damage == Damage::Missing) return;
    std::string bytes;
    // At most 1 MB is written: the sound archive alone is tens of MB.
    const std::size_t cut = std::min<std::size_t>(good.size() / 2, 1u << 20);
    if (c.damage == Damage::Truncated) bytes = good.substr(0, cut);
    if (c.damage == Damage::Random) {
      bytes.resize(std::min<std::size_t>(good.size(), 1u << 20));
      std::uint32_t x = 0x2545F491u;
      for (char& b : bytes) b = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    }
    std::ofstream(target, std::ios::binary) << bytes;
  }

  // Runs the program with stderr to a file; its exit status, or -1 when it
  // did not end in time.
  int Run(std::string* err) const {
    const std::string program = std::string(ZRN_GAME_DIR) + "/zrn";
    std::ofstream(root_ / "quit.txt") << title_script::kQuitAtTopMenu;
    const std::vector<std::string> args = {program, "--headless", "--game-folder=" + root_.string(),
                                           "--headless-script=" + (root_ / "quit.txt").string()};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Each run holds its own instance guard (kept under XDG_RUNTIME_DIR).
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) {
      if (std::string(*e).rfind("XDG_RUNTIME_DIR=", 0) != 0) env_strings.push_back(*e);
    }
    env_strings.push_back("XDG_RUNTIME_DIR=" + (root_ / "run").string());
    // What the program keeps per user stays in the test's folder as well.
    std::erase_if(env_strings, [](const std::string& e) { return e.rfind("XDG_DATA_HOME=", 0) == 0; });
    env_strings.push_back("XDG_DATA_HOME=" + (root_ / "data").string());
    std::vector<char*> envp;
    for (std::string& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string err_path = (root_ / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -2;
    int code = -1;
    for (int i = 0; i < 120 * 20; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (code == -1) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    *err = ReadAll(err_path);
    return code;
  }

  fs::path root_;
};

class DamagedDataTest : public GameFolderCopy, public testing::WithParamInterface<Case> {};

// The messages of a run's stderr: each message box (its first line and the
// indented lines after it) and each line of the program's own ("zrn: ...",
// from before there is a window layer to show a box).
std::vector<std::string> Messages(const std::string& err) {
  std::vector<std::string> messages;
  std::istringstream lines(err);
  std::string line;
  bool in_box = false;
  while (std::getline(lines, line)) {
    if (line.rfind("[message box]", 0) == 0) {
      messages.push_back(line);
      in_box = true;
    } else if (in_box && line.rfind("    ", 0) == 0) {
      messages.back() += "\n" + line;
    } else {
      in_box = false;
      if (line.rfind("zrn: ", 0) == 0) messages.push_back(line);
    }
  }
  return messages;
}

TEST_F(GameFolderCopy, WithDirectMusicChosenTheProgramStartsWithoutABox) {
  WriteMusicSetting("DMUSIC=1");
  std::string err;
  EXPECT_EQ(Run(&err), 0) << err;
  // The run reached the top menu (its script waits for the menu's window
  // before it closes the program), and no box on the way reported a
  // failure (the music start's ones all end in "に失敗").
  for (const std::string& box : Messages(err)) EXPECT_EQ(box.find("失敗"), std::string::npos) << box;
}

// 16 seeded random bytes over a plug-in's relocations, which the dynamic
// loader applies as it maps the library: mapped in the program, they end it
// (a fault while relocating, or the loader's own assertion).
std::string DamagedPlugin(const std::string& bytes) {
  std::string damaged = bytes;
  const auto [offset, size] = ElfSectionOf(bytes, ".rela.dyn");
  if (size < 48) return damaged;
  std::uint32_t x = 11;
  const auto next = [&x] { return (x = x * 1664525u + 1013904223u) >> 8; };
  const std::size_t at = offset + next() % std::min<std::size_t>(size - 16, 2400);
  for (std::size_t k = 0; k < 16; ++k) damaged[at + k] = static_cast<char>(next());
  return damaged;
}

// A plug-in of the right size with bad bytes, such as kills the loader: the
// program tries it out in a child first, says with the loader's box that it
// cannot be read, and goes on to the top menu with the others. A refused
// plug-in is not remembered (the next start says so again); the ones that
// loaded are, in the per-user folder.
TEST_F(GameFolderCopy, APluginThatKillsTheLoaderIsRefusedWithTheBoxAndTheGameGoesOn) {
  const fs::path forged = fs::path(ZRN_GAME_DIR) / "plugin";
  fs::create_directories(root_ / "plugin");
  for (const auto& e : fs::directory_iterator(forged)) {
    if (e.path().filename() != "hap006.pli") fs::create_symlink(e.path(), root_ / "plugin" / e.path().filename());
  }
  const std::string good = ReadAll(forged / "hap006.pli");
  const std::string damaged = DamagedPlugin(good);
  ASSERT_EQ(damaged.size(), good.size());
  ASSERT_NE(damaged, good);
  std::ofstream(root_ / "plugin" / "hap006.pli", std::ios::binary) << damaged;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    std::string err;
    EXPECT_EQ(Run(&err), 0) << err;  // its script closed the top menu
    std::vector<std::string> plugin_boxes;
    for (const std::string& m : Messages(err)) {
      if (m.find("プラグイン") != std::string::npos) plugin_boxes.push_back(m);
    }
    ASSERT_EQ(plugin_boxes.size(), 1u) << err;
    EXPECT_NE(plugin_boxes[0].find("hap006.pli: "), std::string::npos) << plugin_boxes[0];
    EXPECT_NE(plugin_boxes[0].find("a trial load"), std::string::npos) << plugin_boxes[0];
    EXPECT_NE(plugin_boxes[0].find("プラグイン6の読み込みに失敗しました"), std::string::npos) << plugin_boxes[0];
  }
  // The record names the 32 that loaded.
  std::vector<fs::path> records;
  for (const auto& e : fs::recursive_directory_iterator(root_ / "data")) {
    if (e.path().filename() == ".checked-libraries") records.push_back(e.path());
  }
  ASSERT_EQ(records.size(), 1u);
  const auto recorded = platform::CheckedLibraries_Parse(ReadAll(records[0]));
  EXPECT_EQ(recorded.size(), 32u);
  for (const auto& c : recorded) EXPECT_EQ(c.path.find("hap006"), std::string::npos) << c.path;
}

TEST_P(DamagedDataTest, OneMessageNamesTheFileAndTheFolder) {
  const Case& c = GetParam();
  DamageFile(c);
  std::string err;
  const int code = Run(&err);
  if (c.ends) {
    EXPECT_NE(code, 0) << err;
    EXPECT_LT(code, 1000) << "ended by a signal\n" << err;
  } else {
    EXPECT_EQ(code, 0) << err;
  }
  // The folder's own name and the file's path below it, as the program
  // spells it.
  std::string file = c.file;
  for (char& ch : file) ch = ch == '/' ? '\\' : ch;
  const std::string folder = root_.filename().string();
  int naming_it = 0;
  for (const std::string& message : Messages(err)) {
    if (message.find(folder) != std::string::npos && message.find(file) != std::string::npos) ++naming_it;
  }
  EXPECT_EQ(naming_it, 1) << err;
  // Ending, the program showed nothing after that box: no "not found" box
  // of each picture.
  if (c.ends) {
    EXPECT_EQ(err.find("V12 READ ERROR"), std::string::npos) << err;
  }
}

const Case kCases[] = {
    // Every kind of damage on the picture archive, a master file, a ground
    // map and the sound archive. (A text script cut between two lines is
    // only a shorter script.)
    {"v12.fos", Damage::Missing, true},
    {"v12.fos", Damage::Empty, true},
    {"v12.fos", Damage::Truncated, true},
    {"v12.fos", Damage::Random, true},
    {"MasterEX/Mgakkou.zrd", Damage::Missing, true},
    {"MasterEX/Mgakkou.zrd", Damage::Empty, true},
    {"MasterEX/Mgakkou.zrd", Damage::Truncated, true},
    {"MasterEX/Mgakkou.zrd", Damage::Random, true},
    {"mask/mask2.dat", Damage::Missing, true},
    {"mask/mask2.dat", Damage::Empty, true},
    {"mask/mask2.dat", Damage::Truncated, true},
    {"mask/mask2.dat", Damage::Random, true},
    {"d_wave.pac", Damage::Missing, false},
    {"d_wave.pac", Damage::Empty, false},
    {"d_wave.pac", Damage::Truncated, false},
    {"d_wave.pac", Damage::Random, false},
    {"script/mes.scr", Damage::Missing, false},
    {"script/mes.scr", Damage::Empty, false},
    {"script/mes.scr", Damage::Random, false},
    // The rest of the master files, cut short.
    {"MasterEX/Msystem.zrd", Damage::Truncated, true},
    {"MasterEX/Mtdfken.zrd", Damage::Truncated, true},
    {"MasterEX/MKKiroku.zrd", Damage::Truncated, true},
    {"MasterEX/MKKiroku_h.zrd", Damage::Truncated, true},
    {"MasterEX/MKKiroku_n.zrd", Damage::Truncated, true},
    {"MasterEX/MMKOUNAI.zrd", Damage::Truncated, true},
    {"MasterEX/MBOSYU.zrd", Damage::Truncated, true},
    {"MasterEX/Mname0.zrd", Damage::Truncated, true},
    {"MasterEX/Mname1.zrd", Damage::Truncated, true},
    {"MasterEX/Mname2.zrd", Damage::Missing, true},
    {"mask/mask1.dat", Damage::Random, true},
    {"mask/mask4.dat", Damage::Truncated, true},
};

INSTANTIATE_TEST_SUITE_P(Files, DamagedDataTest, testing::ValuesIn(kCases), CaseName);

}  // namespace
