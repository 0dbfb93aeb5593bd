// The real program as a Linux process: --help and --version answer without
// a display, a word that is no option is refused, a second copy says why it
// ends, and SIGTERM and SIGINT end a headless run at once in every state
// (the top menu, a loaded game, the end question, a modal box) as the end
// question's OK does: exit status 0, the lock released, the work files
// deleted and the saved slot untouched.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "tests/app/net_programs.h"
#include "tests/app/practice_match_day.h"
#include "tests/app/title_script.h"

namespace {

namespace fs = std::filesystem;

std::string Program() { return std::string(ZRN_GAME_DIR) + "/zrn"; }

// No display of any kind: a program that needed one would say so and end.
const std::vector<std::string> kNoDisplay = {
    "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "ASAN_OPTIONS=detect_leaks=0"};

class ProgramProcessTest : public practice_day::PracticeMatchDayTest {
 protected:
  ProgramProcessTest() : PracticeMatchDayTest("zrn_process_") {}

  // The program on the test's game folder; its output in `log_name`.
  bool Start(ChildProcess* child, const std::vector<std::string>& extra, const std::string& log_name) {
    std::vector<std::string> args = {Program(), "--headless", "--game-folder=" + folder_.root};
    args.insert(args.end(), extra.begin(), extra.end());
    return child->Start(args, kNoDisplay, folder_.root + "/" + log_name);
  }

  // Until `path` exists or the child ends; false when it did not appear.
  static bool WaitForFile(ChildProcess* child, const std::string& path, int seconds) {
    for (int i = 0; i < seconds * 50; ++i) {
      if (fs::exists(path)) return true;
      if (child->Wait(0) >= 0) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // A club saved into slot 1, by the program running in this process,
  // which then ends; its work files stay to be found by the child.
  void SaveAGame() {
    ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
    ASSERT_FALSE(RunUntil([] { return false; }, 400));
    ASSERT_NO_FATAL_FAILURE(LoadPracticeMatchDay(1));
    running_program::CloseProgram();
  }

  // Every file below the save slots' folders with its bytes.
  std::map<std::string, std::string> SlotFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder_.root)) {
      const std::string rel = fs::relative(e.path(), folder_.root).string();
      if (e.is_regular_file() && rel.rfind("DATA", 0) == 0) files[rel] = Slurp(e.path().string());
    }
    return files;
  }

  int WorkFiles() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder_.root)) {
      if (e.path().extension() == ".ZRD" || e.path().extension() == ".zrd") ++n;
    }
    return n;
  }

  static bool LockHeld() {
    HANDLE other = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "ZRN");
    if (other) CloseHandle(other);
    return other != nullptr;
  }
};

TEST_F(ProgramProcessTest, HelpAndVersionAnswerWithoutADisplayAndAStrayWordIsRefused) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> said;
  } cases[] = {
      {{"--help"}, 0, {"--game-folder", "--headless", "--headless-script", "--version", "ZRN_DEBUG_OUTPUT"}},
      {{"-h"}, 0, {"--game-folder", "--headless-script"}},
      {{"--game-folder=/nowhere", "--help"}, 0, {"Usage: zrn"}},
      {{"--version"}, 0, {"zrn 1."}},
      {{"--headles"}, 2, {"zrn: unknown option '--headles'", "zrn --help"}},
      {{"--headless", "--game-folder"}, 2, {"zrn: option '--game-folder' needs a value"}},
      // Without --headless and without a display the reason is given once.
      {{}, 1, {"zrn: no display found", "--headless"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    std::vector<std::string> args = {Program()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ChildProcess child;
    ASSERT_TRUE(child.Start(args, kNoDisplay, folder_.root + "/out.txt"));
    EXPECT_EQ(child.Wait(20), c.status);
    const std::string out = child.Log();
    for (const std::string& s : c.said) EXPECT_NE(out.find(s), std::string::npos) << s << " in:\n" << out;
    EXPECT_EQ(out.find("zrn: zrn:"), std::string::npos) << out;
  }
}

TEST_F(ProgramProcessTest, ASecondCopySaysItIsAlreadyRunningAndEnds) {
  const std::string ready = folder_.root + "/ready.png";
  std::ofstream(folder_.root + "/first.txt")
      << "wait-class ZRN TOPMENU WINDOW\nshot " << ready << "\nwait-file " << folder_.root << "/never\n";
  ChildProcess first;
  ASSERT_TRUE(Start(&first, {"--headless-script=" + folder_.root + "/first.txt"}, "first.txt.log"));
  ASSERT_TRUE(WaitForFile(&first, ready, 60)) << first.Log();
  ChildProcess second;
  ASSERT_TRUE(Start(&second, {}, "second.log"));
  EXPECT_EQ(second.Wait(20), 255);
  const std::string said = second.Log();
  EXPECT_NE(said.find("zrn: the game is already running"), std::string::npos) << said;
  EXPECT_NE(said.find("[message box] ルーデン２: 既に起動しています"), std::string::npos) << said;
  // The first runs on, untouched, until it is told to end.
  EXPECT_EQ(first.Wait(0), -1);
  EXPECT_TRUE(LockHeld());
  kill(first.Pid(), SIGTERM);
  EXPECT_EQ(first.Wait(20), 0) << first.Log();
}

// Each state is reached by a script that then takes a shot (the test's
// sign to send the signal) and waits for ever.
TEST_F(ProgramProcessTest, SigtermAndSigintEndTheProgramAtOnceInEveryState) {
  ASSERT_NO_FATAL_FAILURE(SaveAGame());
  using namespace title_script;
  const auto click = [](int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; };
  const std::string load = "wait-class ZRN TOPMENU WINDOW\n" + click(ItemX(1), ItemY(1)) +
                           "wait-class ZRN SelectData Window\n" + click(kSecondSlotX, kSlotY) +
                           "wait-class ZRN SELECT WINDOW2\n" + click(kQuestionOkX, kQuestionOkY) +
                           "wait-class ZRN GAKKOU WINDOW\n";
  const std::string internet = "wait-class ZRN TOPMENU WINDOW\n" + click(ItemX(5), ItemY(5)) +
                               "wait-class ZRN SelectData Window\n" + click(kSecondSlotX, kSlotY) +
                               "wait-class ZRN SELECT WINDOW2\n" + click(kQuestionOkX, kQuestionOkY) +
                               "wait-caption 接続設定\n";
  const struct {
    const char* what;
    std::string reach;
    bool loaded;  // the game's work files are in the folder
  } states[] = {
      {"the top menu", "wait-class ZRN TOPMENU WINDOW\n", false},
      {"a loaded game on its school map", load, true},
      {"the end question open over the game", load + "close ZRN FRAME WINDOW\nwait-class ZRN SELECT WINDOW2\n", true},
      {"the internet mode's modal user box", internet, true},
  };
  const std::map<std::string, std::string> saved = SlotFiles();
  ASSERT_FALSE(saved.empty());
  int run = 0;
  for (const auto& state : states) {
    for (const int signal_number : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(std::string(state.what) + (signal_number == SIGTERM ? ", SIGTERM" : ", SIGINT"));
      const std::string name = "run" + std::to_string(++run);
      const std::string ready = folder_.root + "/" + name + ".png";
      std::ofstream(folder_.root + "/" + name + ".txt")
          << state.reach << "shot " << ready << "\nwait-file " << folder_.root << "/never\n";
      ChildProcess child;
      ASSERT_TRUE(Start(&child, {"--headless-script=" + folder_.root + "/" + name + ".txt"}, name + ".log"));
      ASSERT_TRUE(WaitForFile(&child, ready, 60)) << child.Log();
      EXPECT_TRUE(LockHeld());
      if (state.loaded) {
        EXPECT_GT(WorkFiles(), 0);
      }
      const auto sent = std::chrono::steady_clock::now();
      kill(child.Pid(), signal_number);
      // At once: well inside the bound, which only keeps a hung run finite.
      EXPECT_EQ(child.Wait(20), 0) << child.Log();
      EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
      EXPECT_FALSE(LockHeld());
      EXPECT_EQ(WorkFiles(), 0);
      EXPECT_TRUE(SlotFiles() == saved) << "a save slot changed";
      fs::remove(ready);
    }
  }
}

}  // namespace
