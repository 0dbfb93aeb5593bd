// zrn: the program. Answers --help and --version, picks the window backend
// ("--headless" keeps the virtual clock and no window), finds the game
// folder, and runs WinMain. SIGINT and SIGTERM end it from its message
// pump as the end question's OK does.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/menu_command.h"
#include "app/startup.h"
#include "platform/game_folder.h"
#include "platform/headless.h"
#include "platform/headless_script.h"
#include "platform/kernel_objects.h"
#include "platform/library_trial.h"
#include "platform/sdl_backend.h"
#include "platform/stop_signals.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace {

constexpr char kHelp[] =
    "Usage: zrn [OPTION]...\n"
    "A management game: the director of a high-school baseball club.\n"
    "\n"
    "Options:\n"
    "  --game-folder=PATH      the game folder (holding v12.fos and MasterEX);\n"
    "                          default: $ZRN_GAME_FOLDER, else the program's folder\n"
    "  --headless              run without a window (input only from a script)\n"
    "  --headless-script=FILE  play the steps of FILE (one a line: wait-class NAME,\n"
    "                          click X Y, key VK, shot FILE ...) as input\n"
    "  -h, --help              show this help and exit\n"
    "      --version           show the version and exit\n"
    "\n"
    "Environment:\n"
    "  ZRN_GAME_FOLDER         the game folder when --game-folder is not given\n"
    "  ZRN_BACKEND=headless    the same as --headless\n"
    "  ZRN_SCALE=N             the window's pixels N (1 to 8) times as large\n"
    "  ZRN_AUDIO=none          no sound\n"
    "  ZRN_INFO_SERVER=HOST[:PORT]  the lobby's information server (docs/NETWORK.md)\n"
    "  ZRN_DEBUG_OUTPUT=1      the network trace on standard error (docs/NETWORK.md)\n"
    "\n"
    "Only one copy runs at a time; a second one says so and exits with status 255.\n"
    "SIGINT (Ctrl+C) and SIGTERM end the game at once, as its end question's OK\n"
    "does: nothing is saved that was not saved in the game.\n";

enum class Request { kRun, kHelp, kVersion, kBad };

// What the command line asks for; *bad says what is wrong with it.
Request ReadCommandLine(int argc, char** argv, std::string* bad) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "-h" || arg == "--help") return Request::kHelp;
    if (arg == "--version") return Request::kVersion;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--headless") continue;
    bool valued = false;
    for (const std::string_view name : {std::string_view("--game-folder"), std::string_view("--headless-script")}) {
      if (arg == name && i + 1 >= argc) {
        *bad = "option '" + std::string(name) + "' needs a value";
        return Request::kBad;
      }
      if (arg == name) {
        ++i;
        valued = true;
      } else if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        valued = true;
      }
      if (valued) break;
    }
    if (valued) continue;
    *bad = "unknown option '" + std::string(arg) + "'";
    return Request::kBad;
  }
  return Request::kRun;
}

// SIGINT or SIGTERM, seen by the message pump: the run ends where it
// stands (App_EndAtSignal) and the process with it, without going back into
// the screen or box that was running.
void EndAtSignal(int) {
  const int code = App_EndAtSignal();
  platform::Backend_Shutdown();
  std::fflush(nullptr);
  std::_Exit(code);
}

// How long one plug-in's trial load may take (in the program started again)
// before the plug-in is refused as hanging the loader.
constexpr int kLibraryTrialMs = 10000;

}  // namespace

int main(int argc, char** argv) {
  // The heap in 2 MB pages from the start: a run to the top menu alone
  // brings in some megabytes of pictures and bitmaps.
  platform::Heap_UseLargePages(std::size_t{32} << 20);
  // A trial load of a library: nothing else of the program runs.
  if (platform::LibraryTrial_Requested(argc, argv)) platform::LibraryTrial_RunChild(argc, argv);
  std::string bad;
  switch (ReadCommandLine(argc, argv, &bad)) {
    case Request::kHelp:
      std::fputs(kHelp, stdout);
      return 0;
    case Request::kVersion:
      std::printf("zrn %s\n", ZRN_PROGRAM_VERSION);
      return 0;
    case Request::kBad:
      std::fprintf(stderr, "zrn: %s\nTry 'zrn --help' for the options.\n", bad.c_str());
      return 2;
    case Request::kRun:
      break;
  }
  std::string message;
  if (!platform::Backend_StartFromCommandLine(argc, argv, &message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  platform::GameFolder folder;
  std::string report;
  if (!platform::GameFolder_Find(platform::GameFolder_RequestFromProcess(argc, argv), &folder, &report) ||
      !platform::GameFolder_Use(folder, &report)) {
    std::fputs(report.c_str(), stderr);
    platform::Backend_Shutdown();
    return 1;
  }
  // A plug-in the program has not loaded before is first loaded by the
  // program started again (this very file, whatever became of its name);
  // those that loaded are remembered in the game folder's per-user folder.
  platform::Module_SetLibraryTrial(
      [](const std::vector<std::string>& libraries) {
        return platform::LibraryTrial_Run("/proc/self/exe", libraries, kLibraryTrialMs);
      },
      folder.user_folder.empty() ? std::string() : folder.user_folder + "/.checked-libraries");
  // Run headless, the busy main loop moves the virtual clock itself.
  if (!platform::Backend_IsWindowed()) platform::Headless_SetIdleAdvance(1);
  // A script's guarded commands go only where the user could click them.
  platform::HeadlessScript_SetCommandCheck(&Menu_CommandGivable);
  platform::StopSignals_Install(&EndAtSignal);
  // The program's own instance, so that its resources (icons, cursors)
  // load from it rather than from the system's.
  const int code = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
  platform::StopSignals_Remove();
  platform::Backend_Shutdown();
  return code;
}
