/*
 * Checks how the help page gets to the system's page program: a registered open command is split
 * into program and folder, the program found is kept in the global HelpBrowser, and Help_Open
 * starts it on the page in the game folder. For the last step a shell script plays the browser and
 * writes its working folder and arguments to a file that the test reads back. Tests that use
 * HelpBrowser clear it first, since it outlives them.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>

#include "media/path_util.h"
#include "platform/paths.h"
#include "screens/help.h"
#include "tests/platform/test_kernel_support.h"

namespace {

TEST(HelpTest, OpenCommandsGiveTheProgramAndItsFolder) {
  struct Case {
    const char* command;
    const char* program;
    const char* folder;
  };
  // Quotes let a program's path hold blanks; without them it ends at the first blank, after
  // leading blanks are skipped. A program without a backslash has an empty folder.
  const Case cases[] = {
      {"\"C:\\Program Files\\Web\\web.exe\" \"%1\"", "C:\\Program Files\\Web\\web.exe", "C:\\Program Files\\Web"},
      {"  C:\\WEB\\WEB.EXE -nohome", "C:\\WEB\\WEB.EXE", "C:\\WEB"},
      {"xdg-open", "xdg-open", ""},
      {"\"C:\\\x95\\\\x.exe\"", "C:\\\x95\\\\x.exe", "C:\\\x95\\"},  // a double-byte name ending in 0x5C
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    char program[MAX_PATH];
    char folder[MAX_PATH];
    Help_SplitOpenCommand(c.command, program, folder);
    EXPECT_STREQ(program, c.program);
    EXPECT_STREQ(folder, c.folder);
  }
}

TEST(HelpTest, TheRegisteredPageProgramIsFound) {
  HelpBrowser = HelpBrowserRecord{};
  Help_FindBrowser();
  EXPECT_EQ(HelpBrowser.found, 1);
  EXPECT_STREQ(HelpBrowser.program, "xdg-open");
  EXPECT_STREQ(HelpBrowser.folder, "");
}

class HelpOpenTest : public TempFolderTest {};

TEST_F(HelpOpenTest, TheBrowserGetsTheHelpPageAndTheGameFolderStaysCurrent) {
  WriteHost("game/help/index.htm", "<html>");
  WriteHost("web/browser",
            "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$0.out\"\n");
  chmod(Host("web/browser").c_str(), 0755);
  const std::string game = platform::Path_ToProgram(Host("game")) + "\\";
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s", game.c_str());

  HelpBrowser = HelpBrowserRecord{};
  Help_Open();  // nothing found: nothing starts
  EXPECT_EQ(HelpBrowser.process.hProcess, nullptr);

  HelpBrowser.found = 1;
  std::snprintf(HelpBrowser.program, MAX_PATH, "%s", Host("web/browser").c_str());
  std::snprintf(HelpBrowser.folder, MAX_PATH, "%s", Host("web").c_str());
  Help_Open();
  ASSERT_NE(HelpBrowser.process.hProcess, nullptr);
  int status = 0;
  const pid_t pid = static_cast<pid_t>(HelpBrowser.process.dwProcessId);
  // Help_Open does not wait for the program, so the test does; otherwise it could read the output
  // before the script has written it.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(ReadHost("web/browser.out"), Host("web") + "\n[" + Host("game/help/index.htm") + "]\n");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Host("game")));

  CloseHandle(HelpBrowser.process.hProcess);
  CloseHandle(HelpBrowser.process.hThread);
  HelpBrowser = HelpBrowserRecord{};
  GameDirectory[0] = 0;
}

}  // namespace
