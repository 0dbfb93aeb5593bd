/*
 * Checks the route from the registry to a running browser: which program is registered for HTML
 * pages, and how a Windows command line becomes the arguments of a host process. The registry
 * tests read the keys directly. The process tests put a script named xdg-open at the front of
 * PATH, start it through CreateProcessA and compare the argument count, working folder and
 * arguments it writes to a file. The environment has to be set up before a process is started,
 * since the child inherits it, and the file may be read only after the child has ended.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/paths.h"
#include "platform/win_kernel.h"
#include "tests/platform/test_kernel_support.h"

namespace {

// Reads the default value of a key. Failures come back as marker strings, so a table of cases can
// compare values and failures alike.
std::string QueryDefault(HKEY root, const char* key) {
  HKEY k = nullptr;
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return "<no key>";
  char value[MAX_PATH];
  DWORD size = sizeof value;
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExA(k, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
  EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
  if (status != ERROR_SUCCESS) return "<no value>";
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // The reported size of a string value includes its terminating NUL: "htmlfile" has 8 characters
  // and gives 9.
  EXPECT_EQ(size, std::strlen(value) + 1);
  return value;
}

TEST(RegistryTest, TheHtmlPageProgramIsXdgOpen) {
  struct Case {
    HKEY root;
    const char* key;
    const char* value;
  };
  // The rows cover lookup without regard to case, HKEY_CLASSES_ROOT as a view of SOFTWARE\Classes,
  // a key that exists only as a step on the path and so has no default value, and names that are
  // absent.
  const Case cases[] = {
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.htm", "htmlfile"},
      {HKEY_LOCAL_MACHINE, "software\\classes\\.HTML", "htmlfile"},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\htmlfile\\shell\\open\\command", "xdg-open"},
      {HKEY_CLASSES_ROOT, ".htm", "htmlfile"},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\htmlfile\\shell", "<no value>"},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.txt", "<no key>"},
      {HKEY_CURRENT_USER, "SOFTWARE\\Classes\\.htm", "<no key>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(QueryDefault(c.root, c.key), c.value);
  }
}

TEST(RegistryTest, SizesAndHandles) {
  HKEY classes = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes", 0, KEY_READ, &classes), ERROR_SUCCESS);
  HKEY command = nullptr;
  ASSERT_EQ(RegOpenKeyExA(classes, "htmlfile\\shell\\open\\command", 0, KEY_READ, &command), ERROR_SUCCESS);
  DWORD size = 0;
  // With no data buffer the call only reports the size needed: "xdg-open" plus its NUL is 9 bytes.
  EXPECT_EQ(RegQueryValueExA(command, "", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 9u);
  char small[4];
  size = sizeof small;
  // A buffer that is too small yields ERROR_MORE_DATA, and size changes from the 4 passed in to
  // the 9 required, so a caller can allocate and retry.
  EXPECT_EQ(RegQueryValueExA(command, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 9u);
  EXPECT_EQ(RegQueryValueExA(command, "Other", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(command), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(command), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(command, nullptr, nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(classes), ERROR_SUCCESS);
}

// Starts a script in place of the real browser. It writes the argument count, the working folder
// and then each argument in brackets on its own line, which makes kept blanks and wrong splits
// visible.
class ProcessTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // A stand-in browser that writes down the arguments it was given and
    // the folder it runs in.
    WriteHost("bin/xdg-open",
              "#!/bin/sh\n"
              "{ echo \"$#\"; pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$ZRN_TEST_ARGV\"\n");
    // The script needs its execute bit, or it could not be started as a program.
    chmod(Host("bin/xdg-open").c_str(), 0755);
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The test's folder goes in front, so the lookup by name finds the script before an installed
    // xdg-open. The old PATH stays behind it because the script itself runs through the system's
    // tools.
    setenv("PATH", (Host("bin") + ":" + old_path_).c_str(), 1);
    setenv("ZRN_TEST_ARGV", Host("argv.txt").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("ZRN_TEST_ARGV");
    TempFolderTest::TearDown();
  }

  // Runs the program and waits for it; the lines it wrote down.
  std::string Run(LPCSTR program, std::string command_line, LPCSTR folder = nullptr) {
    // Removes the output of an earlier run, so that it cannot pass for the result of this one.
    std::filesystem::remove(Host("argv.txt"));
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(program, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi)) {
      return "<error " + std::to_string(GetLastError()) + ">";
    }
    EXPECT_EQ(WaitForInputIdle(pi.hProcess, INFINITE), 0u);
    int status = 0;
    // dwProcessId is the host's process id, and the child belongs to this process, so waitpid can
    // collect it. The wait must come before the file is read, or the output could be incomplete.
    EXPECT_EQ(waitpid(static_cast<pid_t>(pi.dwProcessId), &status, 0), static_cast<pid_t>(pi.dwProcessId));
    EXPECT_TRUE(CloseHandle(pi.hThread));
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    // A handle that is already closed must be refused.
    EXPECT_FALSE(CloseHandle(pi.hProcess));
    return ReadHost("argv.txt");
  }

  std::string old_path_;
};

TEST_F(ProcessTest, HelpPathReachesTheBrowserAsOneArgument) {
  // A game folder whose name would do harm in a shell command line.
  const std::string game = "my game; rm -rf keep";
  WriteHost(game + "/help/index.htm", "<html>");
  WriteHost("keep/file", "still here");
  const std::string folder = platform::Path_ToProgram(Host(game)) + "\\";

  // As the help command does: the registered program, one blank and the page.
  char program[MAX_PATH];
  DWORD size = sizeof program;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\htmlfile\\shell\\open\\command", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  ASSERT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(program), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // The page path holds blanks and a semicolon and is passed unquoted. The expected count of 1
  // shows that it was neither split nor run through a shell, and the bracketed text that it
  // arrived as a host path.
  const std::string out = Run(program, " " + folder + "help\\index.htm", folder.c_str());
  EXPECT_EQ(out, "1\n" + Host(game) + "\n[" + Host(game + "/help/index.htm") + "]\n");
  EXPECT_EQ(ReadHost("keep/file"), "still here");
}

TEST_F(ProcessTest, CommandLineForms) {
  const std::string browser = platform::Path_ToProgram(Host("bin/xdg-open"));
  struct Case {
    const char* what;
    bool by_name;             // application name given
    std::string command_line;
    std::string expected;     // the arguments written down
  };
  // All that follows the program name is one argument: outer blanks and quotes go, inner blanks
  // stay, and shell characters are not expanded. In the last row no application name is given, so
  // the quoted first word of the line names the program.
  const Case cases[] = {
      {"quoted, spaces kept", true, "\"C:\\no such\\page.htm\"", "1\n[C:\\no such\\page.htm]\n"},
      {"blanks around", true, "   a  b   ", "1\n[a  b]\n"},
      {"no argument", true, "", "0\n"},
      {"own name first", true, "xdg-open $HOME `id`", "1\n[$HOME `id`]\n"},
      {"program from the line", false, "\"" + browser + "\" two words", "1\n[two words]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = Run(c.by_name ? "xdg-open" : nullptr, c.command_line);
    // Drop the folder line.
    const std::size_t first = out.find('\n');
    // For "1", a folder line and "[a  b]", the text up to the first line end is joined to the text
    // after the second, giving "1\n[a  b]\n". An "<error ...>" result has no line end, so the
    // assertion below stops on it.
    const std::size_t second = out.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos) << out;
    EXPECT_EQ(out.substr(0, first + 1) + out.substr(second + 1), c.expected);
  }
}

TEST_F(ProcessTest, FailuresToStart) {
  EXPECT_EQ(Run("no-such-browser-here", " page.htm"), "<error 2>");
  EXPECT_EQ(Run("bin\\missing", ""), "<error 2>");
  // The program itself can be found here, so the error comes from the working folder: 267 is
  // ERROR_DIRECTORY, while 2 above is ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(Run("xdg-open", "", "no such folder"), "<error 267>");
  EXPECT_EQ(WaitForInputIdle(nullptr, 0), WAIT_FAILED);
}

}  // namespace
