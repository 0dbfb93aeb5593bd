// zrn: the program. Picks the window backend ("--headless" keeps the
// virtual clock and no window), finds the game folder, and runs WinMain.
#include <cstdio>
#include <string>

#include "app/menu_command.h"
#include "app/startup.h"
#include "platform/game_folder.h"
#include "platform/headless.h"
#include "platform/headless_script.h"
#include "platform/sdl_backend.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

int main(int argc, char** argv) {
  std::string message;
  if (!platform::Backend_StartFromCommandLine(argc, argv, &message)) {
    std::fprintf(stderr, "zrn: %s\n", message.c_str());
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
  // Run headless, the busy main loop moves the virtual clock itself.
  if (!platform::Backend_IsWindowed()) platform::Headless_SetIdleAdvance(1);
  // A script's guarded commands go only where the user could click them.
  platform::HeadlessScript_SetCommandCheck(&Menu_CommandGivable);
  // The program's own instance, so that its resources (icons, cursors)
  // load from it rather than from the system's.
  const int code = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
  platform::Backend_Shutdown();
  return code;
}
