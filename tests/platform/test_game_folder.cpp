/*
 * Checks how the game's folder is chosen and how file calls behave once it is in use. A request
 * goes to GameFolder_Find, which fills in a folder or a report; after a successful find,
 * GameFolder_Use puts that folder into effect for the Win32 calls. The fixture builds trees on the
 * host side, writes and reads through the Win32 side, and then compares the two. Use changes the
 * module path for the whole process, so the fixture resets it after each test.
 */
#include <sys/stat.h>

#include "platform/game_folder.h"
#include "platform/kernel_objects.h"
#include "platform/win_kernel.h"
#include "tests/platform/test_kernel_support.h"

namespace {

class GameFolderTest : public TempFolderTest {
 protected:
  // The module path would otherwise still point into this test's folder when the next test starts.
  // It is reset before the base class ends its own part.
  void TearDown() override {
    platform::Module_SetProgramPath("");
    TempFolderTest::TearDown();
  }

  // A folder with what makes a game folder, spelt as a distributor might.
  void MakeGame(const std::string& rel) {
    // The upper-case V12.FOS and lower-case masterex differ from the spelling in the reports, so
    // finding the folder also proves that case is ignored. The files come first because
    // create_directory makes one level and needs its parent.
    WriteHost(rel + "/V12.FOS", "FOS1");
    WriteHost(rel + "/masterex/MSYSTEM.ZRD", "defaults");
    std::filesystem::create_directory(Host(rel + "/DATA1"));
  }

  // The game's own view: its folder from its module path.
  static std::string GameDirectory() {
    // The cut keeps the trailing backslash, so a file name can be appended directly: a\b\c becomes
    // a\b\. With no backslash at all, npos + 1 wraps to 0 and the result is empty.
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    return s.substr(0, s.rfind('\\') + 1);
  }

  // Goes through the Win32 calls, so redirection applies, unlike WriteHost. OPEN_ALWAYS appends to
  // what is there; the default disposition starts the file empty.
  static bool Write(const std::string& name, const std::string& bytes, DWORD disposition = CREATE_ALWAYS) {
    HANDLE h = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // A newly opened file is positioned at 0. Without this seek, "+more" written to "defaults"
    // would give "+morelts" instead of "defaults+more".
    if (disposition == OPEN_ALWAYS) SetFilePointer(h, 0, nullptr, FILE_END);
    DWORD n = 0;
    const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(h);
    return ok;
  }

  // Returns a marker text for a file that cannot be opened, so that it differs from an empty file.
  // At most 256 bytes are read, enough for the short contents used here.
  static std::string Read(const std::string& name) {
    HANDLE h = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    char buf[256];
    DWORD n = 0;
    ReadFile(h, buf, sizeof buf, &n, nullptr);
    CloseHandle(h);
    return std::string(buf, n);
  }
};

TEST_F(GameFolderTest, FirstFolderHoldingTheDataWins) {
  MakeGame("beside");
  MakeGame("option");
  MakeGame("env");
  WriteHost("incomplete/v12.fos", "FOS1");
  const std::string exe = Host("beside/zrn");
  struct Case {
    const char* option;
    const char* environment;
    const char* expected;
  };
  // All three folders are complete, so the order of precedence alone decides: option, then
  // environment, then the folder beside the program.
  const Case cases[] = {
      {"option", "env", "option"},
      {"", "env", "env"},
      {"", "", "beside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    platform::GameFolderRequest request;
    // An empty string means "not given". Host("") would instead name the root of the temporary
    // folder and turn the source into a given one.
    request.option = *c.option ? Host(c.option) : "";
    request.environment = *c.environment ? Host(c.environment) : "";
    request.executable = exe;
    // The answer is supplied, so the result does not depend on the permissions of the account
    // running the test.
    request.is_writable = [](const std::string&) { return true; };
    platform::GameFolder folder;
    std::string report;
    ASSERT_TRUE(platform::GameFolder_Find(request, &folder, &report)) << report;
    EXPECT_EQ(folder.folder, Host(c.expected));
    EXPECT_TRUE(folder.writable);
  }
}

TEST_F(GameFolderTest, ANamedFolderThatIsNoGameFolderIsRefused) {
  // A typo in the option or the variable must not quietly run the game
  // beside the program instead.
  MakeGame("beside");
  MakeGame("env");
  WriteHost("incomplete/v12.fos", "FOS1");
  struct Case {
    const char* option;
    const char* environment;
    std::string expected;  // in the report
  };
  // The third case has a good environment folder behind a bad option and must still fail, naming
  // the option. There is no falling through to the next source once one has been named.
  const Case cases[] = {
      {"missing", "", Host("missing") + ": no such folder"},
      {"incomplete", "", Host("incomplete") + ": no MasterEX"},
      {"missing", "env", "--game-folder"},
      {"", "incomplete", "ZRN_GAME_FOLDER cannot be used: " + Host("incomplete") + ": no MasterEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + "|" + c.environment);
    platform::GameFolderRequest request;
    request.option = *c.option ? Host(c.option) : "";
    request.environment = *c.environment ? Host(c.environment) : "";
    request.executable = Host("beside/zrn");
    request.is_writable = [](const std::string&) { return true; };
    platform::GameFolder folder;
    std::string report;
    EXPECT_FALSE(platform::GameFolder_Find(request, &folder, &report)) << folder.folder;
    EXPECT_NE(report.find(c.expected), std::string::npos) << report;
  }
}

// With neither option nor variable given, the folder of the executable is the one examined, and
// the report says so.
TEST_F(GameFolderTest, NoGameFolderBesideTheProgramIsReported) {
  std::filesystem::create_directory(Host("empty"));
  platform::GameFolderRequest request;
  request.executable = Host("empty/zrn");
  platform::GameFolder folder;
  std::string report;
  EXPECT_FALSE(platform::GameFolder_Find(request, &folder, &report));
  EXPECT_NE(report.find(Host("empty") + " (beside the program): no v12.fos and MasterEX"), std::string::npos)
      << report;
}

TEST_F(GameFolderTest, EachReadOnlyFolderHasItsOwnUserFolder) {
  MakeGame("one/game");
  MakeGame("two/game");
  // Answering "not writable" makes the find settle on a user folder, which is what the lambda
  // returns for comparison.
  auto user_folder_of = [&](const std::string& rel) {
    platform::GameFolderRequest request;
    request.option = Host(rel);
    request.executable = Host("bin/zrn");
    request.user_folder = Host("home/zrn");
    request.is_writable = [](const std::string&) { return false; };
    platform::GameFolder folder;
    std::string report;
    EXPECT_TRUE(platform::GameFolder_Find(request, &folder, &report)) << report;
    return folder.user_folder;
  };
  // Both folders have the base name game, so that name alone would make them share saved files;
  // something more must tell them apart.
  const std::string one = user_folder_of("one/game");
  const std::string two = user_folder_of("two/game");
  EXPECT_NE(one, two);
  // Named by the folder's base name, below the root, and the same however
  // the folder is spelt.
  EXPECT_EQ(one.rfind(Host("home/zrn/game-"), 0), 0u) << one;
  // Dots and links are resolved before the user folder is named. Otherwise starting the game
  // through another path would lose sight of earlier saves.
  EXPECT_EQ(user_folder_of("one/../one/./game"), one);
  std::filesystem::create_directory_symlink(Host("one/game"), Host("link"));
  EXPECT_EQ(user_folder_of("link"), one);
}

TEST_F(GameFolderTest, OptionAndVariableComeFromTheProcess) {
  // Both forms of the option are given, the value as a separate argument and after an equals sign.
  // The count passed below is 4, leaving out the closing null.
  const char* argv[] = {"zrn", "--game-folder", "/x/one", "--game-folder=/x/two", nullptr};
  setenv("ZRN_GAME_FOLDER", "/x/env", 1);
  setenv("XDG_DATA_HOME", "/x/data", 1);
  const platform::GameFolderRequest request = platform::GameFolder_RequestFromProcess(4, const_cast<char**>(argv));
  // The variables are removed as soon as the request is made, before any check, so they cannot
  // steer later tests.
  unsetenv("ZRN_GAME_FOLDER");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(request.option, "/x/two");  // the last one given
  EXPECT_EQ(request.environment, "/x/env");
  EXPECT_EQ(request.user_folder, "/x/data/zrn");
  // The path comes from the running process and not from argv[0], which is just "zrn" here.
  EXPECT_EQ(request.executable, std::filesystem::read_symlink("/proc/self/exe").string());
}

TEST_F(GameFolderTest, AReadOnlyFolderSendsWritesToTheUserFolder) {
  MakeGame("game");
  chmod(Host("game/masterex").c_str(), 0555);
  chmod(Host("game/DATA1").c_str(), 0555);
  chmod(Host("game").c_str(), 0555);
  // Taken before any write, to prove at the end that the game folder's listing is unchanged.
  const auto game_before = List("game");
  platform::GameFolderRequest request;
  request.executable = Host("game/zrn");
  request.user_folder = Host("home/.local/share/zrn");
  // Running as root makes permissions no obstacle; the probe is told.
  request.is_writable = [](const std::string&) { return false; };
  platform::GameFolder folder;
  std::string report;
  ASSERT_TRUE(platform::GameFolder_Find(request, &folder, &report)) << report;
  EXPECT_FALSE(folder.writable);
  ASSERT_TRUE(platform::GameFolder_Use(folder, &report)) << report;

  const std::string dir = GameDirectory();
  EXPECT_EQ(dir, platform::Path_ToProgram(Host("game")) + "\\");
  // The relative names below are resolved against this directory, so it has to be set before they
  // are used.
  ASSERT_TRUE(SetCurrentDirectoryA(dir.c_str()));

  // Writes by absolute and by relative program paths.
  EXPECT_TRUE(Write(dir + "DATA1\\system.zrd", "slot"));
  EXPECT_TRUE(Write("MasterEX\\DMUSIC.INI", "DMUSIC=1"));
  EXPECT_TRUE(Write("t_mode.dat", "ZRNTMODE"));
  EXPECT_TRUE(CreateDirectoryA("html", nullptr));
  EXPECT_TRUE(Write("HTML\\result.htm", "<html>"));
  // Changing a game-folder file in place changes a copy of it.
  EXPECT_TRUE(Write("MASTEREX\\msystem.zrd", "+more", OPEN_ALWAYS));

  EXPECT_EQ(List("game"), game_before);
  EXPECT_EQ(ReadHost("game/masterex/MSYSTEM.ZRD"), "defaults");
  // Turns the absolute user folder into a path relative to the temporary folder, as ReadHost
  // expects. The prefix is asserted because every lookup below builds on it.
  const std::string user = folder.user_folder.substr(Host("").size()) + "/";
  ASSERT_EQ(user.rfind("home/.local/share/zrn/game-", 0), 0u) << user;
  EXPECT_EQ(ReadHost(user + "DATA1/system.zrd"), "slot");
  // A folder mirrored from the game keeps the game's spelling, masterex, though the write said
  // MasterEX. The new file keeps the spelling it was written with.
  EXPECT_EQ(ReadHost(user + "masterex/DMUSIC.INI"), "DMUSIC=1");
  EXPECT_EQ(ReadHost(user + "t_mode.dat"), "ZRNTMODE");
  EXPECT_EQ(ReadHost(user + "html/result.htm"), "<html>");
  EXPECT_EQ(ReadHost(user + "masterex/MSYSTEM.ZRD"), "defaults+more");

  // Reads find them again, in any case, and still see the game folder.
  EXPECT_EQ(Read(dir + "data1\\SYSTEM.ZRD"), "slot");
  EXPECT_EQ(Read("masterex\\dmusic.ini"), "DMUSIC=1");
  EXPECT_EQ(Read("MasterEX\\MSYSTEM.ZRD"), "defaults+more");
  EXPECT_EQ(Read("V12.fos"), "FOS1");
  EXPECT_EQ(GetFileAttributesA("Html"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

  // A listing joins both folders, the user's copy hiding the game's.
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("MasterEX\\*.*", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // FindFirstFileA already delivers the first entry, so the body runs before the first
  // FindNextFileA.
  do {
    names.push_back(fd.cFileName);
    if (std::string(fd.cFileName) == "MSYSTEM.ZRD") {
      // The size must be that of the user's copy: 8 bytes of "defaults" plus 5 of "+more". The
      // game's own file would give 8.
      EXPECT_EQ(fd.nFileSizeLow, 13u);
    }
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "DMUSIC.INI", "MSYSTEM.ZRD"}));

  // Only what the user folder holds can be removed.
  EXPECT_FALSE(DeleteFileA("v12.fos"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(DeleteFileA("t_mode.dat"));
  EXPECT_EQ(Read("t_mode.dat"), "<missing>");
  EXPECT_FALSE(CreateDirectoryA("DATA1", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

TEST_F(GameFolderTest, AWritableFolderIsUsedDirectly) {
  MakeGame("game");
  platform::GameFolderRequest request;
  request.option = Host("game");
  request.executable = Host("bin/zrn");
  request.user_folder = Host("home/zrn");
  // No is_writable is set in this test, so the find has to examine the real folder.
  platform::GameFolder folder;
  std::string report;
  ASSERT_TRUE(platform::GameFolder_Find(request, &folder, &report)) << report;
  EXPECT_TRUE(folder.writable);  // probed
  ASSERT_TRUE(platform::GameFolder_Use(folder, &report));
  // The program is reported inside the game folder it was pointed at.
  EXPECT_EQ(GameDirectory(), platform::Path_ToProgram(Host("game")) + "\\");
  EXPECT_TRUE(Write(GameDirectory() + "DATA1\\system.zrd", "slot"));
  EXPECT_EQ(ReadHost("game/DATA1/system.zrd"), "slot");
  // A user folder was offered but is not needed, and none may be created on the way.
  EXPECT_FALSE(std::filesystem::exists(Host("home")));
}

TEST_F(GameFolderTest, AReadOnlyFolderWithoutAUserFolderIsRefused) {
  MakeGame("game");
  platform::GameFolderRequest request;
  request.executable = Host("game/zrn");
  request.is_writable = [](const std::string&) { return false; };
  platform::GameFolder folder;
  std::string report;
  ASSERT_TRUE(platform::GameFolder_Find(request, &folder, &report));
  // The find succeeds because the folder holds the game; the refusal comes here, where writes
  // would have nowhere to go.
  EXPECT_FALSE(platform::GameFolder_Use(folder, &report));
  EXPECT_NE(report.find("cannot be written"), std::string::npos);
}

}  // namespace
