// The start-up services: free space, "DMUSIC.INI", the game folder taken
// from the module path, the single-instance guard, and the window-class
// registration with its failure rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/class_registration.h"
#include "app/shell_helpers.h"
#include "media/game_sound.h"
#include "media/path_util.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/kernel_objects.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "tests/media/media_test_util.h"

namespace {

// Runs the start-up services against replaced surroundings: a temporary game folder, a private
// runtime folder, a chosen free-space value, a chosen program path and scripted message-box
// answers. The fixture installs the folders and takes all replacements away again, since they are
// process-wide. Most tests walk a table of cases, and where one case could affect the next, the
// loop resets the state first.
class ShellHelpers : public media_test::TempFolder {
 protected:
  void SetUp() override {
    media_test::TempFolder::SetUp();
    // Named mutexes live in the runtime folder: give this test its own.
    std::filesystem::create_directories(Host("run"));
    // Replacing the permissions leaves access to the owner alone whatever the umask was, as the
    // XDG rules require of a runtime folder.
    std::filesystem::permissions(Host("run"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // separate flag tells an unset variable from an empty one, so that teardown restores the right
    // state.
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    old_runtime_ = old ? old : "";
    had_runtime_ = old != nullptr;
    setenv("XDG_RUNTIME_DIR", Host("run").c_str(), 1);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", root_.c_str());
  }
  void TearDown() override {
    // The tests hand over addresses of local variables, so the pointer must be withdrawn before
    // anything else asks for the free space.
    Shell_SetFreeSpaceForTest(nullptr);
    platform::Module_SetProgramPath("");
    GameDirectory[0] = 0;
    if (had_runtime_) {
      setenv("XDG_RUNTIME_DIR", old_runtime_.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    platform::Headless_Reset();
    media_test::TempFolder::TearDown();
  }
  std::string old_runtime_;
  bool had_runtime_ = false;
};

TEST_F(ShellHelpers, FreeSpaceBelowFiftyMegabytesRefusesNamingTheDriveLetter) {
  // The limit is 50 * 1024 * 1024 = 52428800 bytes: exactly that passes, and one byte less is
  // refused. The last case has a low word of only 5, so it passes only if the high word is counted
  // too.
  struct Case {
    std::uint64_t bytes;
    int result;
  } cases[] = {{52428799, -1}, {52428800, 0}, {0, -1}, {0x100000000ull + 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    platform::Headless_ClearMessageBoxLog();
    Shell_SetFreeSpaceForTest(&c.bytes);
    EXPECT_EQ(Shell_CheckFreeSpace(), c.result);
    const auto& log = platform::Headless_MessageBoxLog();
    if (c.result == 0) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, Sj("ハードディスク"));
    // A find from the end limited to position 0 is a prefix test: the message must begin with this
    // text, drive letter included.
    EXPECT_EQ(log[0].text.rfind(Sj("Cﾄﾞﾗｲﾌﾞに十分な空き容量がありません。"), 0), 0u) << cp932::ToUtf8(log[0].text);
    EXPECT_NE(log[0].text.find(Sj("最低でも50MBは空き容量が必要です。")), std::string::npos);
  }
  // The 64-bit value splits into the returned low word and the high word.
  const std::uint64_t big = 0x100000000ull + 5;
  Shell_SetFreeSpaceForTest(&big);
  std::uint32_t high = 0;
  // 0x100000005 comes apart as 1 in the high word and 5 in the low word.
  EXPECT_EQ(Shell_GetFreeDiskSpace("C:\\", &high), 5u);
  EXPECT_EQ(high, 1u);
}

TEST_F(ShellHelpers, MusicSettingFile) {
  // The first line decides, and it must be exactly DMUSIC=0, ended by CR LF or the end of the
  // file, to switch the option off. A bare LF does not end the line, so "DMUSIC=0\n" leaves the
  // option at 1, as does an empty file.
  struct Case {
    const char* content;  // null: no file
    int answer;           // the scripted answer when the file is missing
    int option;
    const char* written;  // the file afterwards
  } cases[] = {
      {"DMUSIC=0", 0, 0, "DMUSIC=0"},
      {"DMUSIC=0\r\n", 0, 0, "DMUSIC=0\r\n"},
      {"DMUSIC=0\r\nDMUSIC=1", 0, 0, "DMUSIC=0\r\nDMUSIC=1"},
      {"", 0, 1, ""},
      {"DMUSIC=1", 0, 1, "DMUSIC=1"},
      {"DMUSIC=0\n", 0, 1, "DMUSIC=0\n"},
      {nullptr, IDYES, 1, "DMUSIC=1"},
      {nullptr, IDNO, 0, "DMUSIC=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(missing)");
    // The folder is emptied for each case because a missing file is written after the question.
    // Otherwise the IDNO case would find the file left by the IDYES case and nothing would be
    // asked.
    std::filesystem::remove_all(Host("MasterEX"));
    std::filesystem::create_directories(Host("MasterEX"));
    if (c.content) WriteHost("MasterEX/DMUSIC.INI", media_test::Str(c.content));
    platform::Headless_ClearMessageBoxLog();
    if (c.answer) platform::Headless_QueueMessageBoxAnswer(c.answer);
    // Starting from 1, a result of 0 can only have come from the call below.
    DirectMusicOption = 1;
    Shell_ReadMusicSetting();
    EXPECT_EQ(DirectMusicOption, c.option);
    const auto& log = platform::Headless_MessageBoxLog();
    ASSERT_EQ(log.size(), c.content ? 0u : 1u);
    if (!c.content) {
      EXPECT_EQ(log[0].text, Sj("DirectMusicを使用しますか？"));
      EXPECT_EQ(log[0].caption, Sj("ルーデン２"));
      // The low four bits of a message-box style select the buttons; icon and default-button flags
      // lie above them and are ignored here.
      EXPECT_EQ(log[0].style & 0xF, MB_YESNO);
    }
    // An existing file must stay byte for byte as it was, while a missing one receives the answer
    // without a line end.
    EXPECT_EQ(ReadHost("MasterEX/DMUSIC.INI"), media_test::Str(c.written));
  }
  // Once written, the file answers: no second question.
  platform::Headless_ClearMessageBoxLog();
  // The last case answered IDNO and left DMUSIC=0 on disk, so the option set to 1 here must come
  // back as 0 without a box.
  DirectMusicOption = 1;
  Shell_ReadMusicSetting();
  EXPECT_EQ(DirectMusicOption, 0);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
}

TEST_F(ShellHelpers, LastBackslashSkipsTrailBytesOfDoubleByteCharacters) {
  const std::string hyou = Sj("表");  // 0x95 0x5C
  ASSERT_EQ(hyou, std::string("\x95\x5C"));
  // A plain byte search would go wrong here: in "\dir\表" the bytes at 5 and 6 are 0x95 0x5C, so it
  // would answer 6 where the real separator is at 4. The scan has to step over whole characters,
  // yet not past the terminator when a lead byte stands alone.
  struct Case {
    std::string text;
    int last;
  } cases[] = {
      {"C:\\game\\zrn.exe", 7},
      {"zrn", -1},
      {"", -1},
      {"\\dir\\" + hyou, 4},
      {"\\dir\\" + hyou + hyou + "x", 4},
      {"\\" + hyou + "\\zrn", 3},
      {std::string("\\a\\\x95"), 2},  // a lone lead byte at the end
  };
  for (const Case& c : cases) EXPECT_EQ(Str_FindLastBackslash(c.text.c_str()), c.last) << cp932::ToUtf8(c.text);
}

// The folder is the path up to and including the last separator, with slashes turned into
// backslashes. The longest that fits is 1 + 257 + 1 = 259 bytes, which with the terminating zero
// makes 260.
TEST_F(ShellHelpers, GameDirectoryFromTheModulePath) {
  struct Case {
    std::string host_path;
    int result;
    std::string directory;  // CP932
  } cases[] = {
      {"/games/zrn/zrn", 0, "\\games\\zrn\\"},
      // The program's own name ends in a character whose second byte is a
      // backslash: the cut is before it, not inside it.
      {"/games/zrn/表", 0, Sj("\\games\\zrn\\")},
      {"/games/表/zrn", 0, Sj("\\games\\表\\")},
      // A folder of exactly 259 bytes with its backslash still fits.
      {"/" + std::string(257, 'a') + "/zrn", 0, "\\" + std::string(257, 'a') + "\\"},
      {"/" + std::string(258, 'a') + "/zrn", -1, ""},
      {"/" + std::string(600, 'b') + "/zrn", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host_path.size());
    platform::Module_SetProgramPath(c.host_path);
    // The old text shows that a refused path empties the directory instead of leaving the previous
    // one in place.
    std::snprintf(GameDirectory, sizeof GameDirectory, "stale");
    EXPECT_EQ(Shell_GetGameDirectory(), c.result);
    EXPECT_EQ(std::string(GameDirectory), c.directory) << cp932::ToUtf8(GameDirectory);
  }
}

TEST_F(ShellHelpers, SecondCopyFindsTheFirstAndBringsItsFrameToTheFront) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ZRN FRAME WINDOW";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND first_frame = CreateWindowExA(0, "ZRN FRAME WINDOW", Shell_Caption(), WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                     nullptr, nullptr, nullptr, nullptr);
  // This window shares the class and differs only in its caption, and it is put in front. The
  // first frame can therefore only come forward if the search also matches the caption.
  HWND other = CreateWindowExA(0, "ZRN FRAME WINDOW", "other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  SetForegroundWindow(other);

  HANDLE first = nullptr;
  ASSERT_EQ(Shell_IsAlreadyRunning(&first, "ZRN FRAME WINDOW", Shell_Caption()), 0);
  ASSERT_NE(first, nullptr);
  HANDLE second = nullptr;
  // The refused call leaves its handle null, so there is nothing to release for it.
  EXPECT_EQ(Shell_IsAlreadyRunning(&second, "ZRN FRAME WINDOW", Shell_Caption()), -1);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(GetForegroundWindow(), first_frame);

  // Releasing the first instance frees the name, which is why the next attempt succeeds.
  Shell_ReleaseInstance(first);
  HANDLE again = nullptr;
  EXPECT_EQ(Shell_IsAlreadyRunning(&again, "ZRN FRAME WINDOW", Shell_Caption()), 0);
  Shell_ReleaseInstance(again);
}

// ---- Window-class registration

std::vector<std::string> NamesOfSteps(int first, int last) {
  // Steps are numbered from 1 and the table from 0. A step's names end at the first null entry or
  // at the end of its array, and a range with first above last gives an empty list.
  std::vector<std::string> names;
  for (int s = first; s <= last; ++s) {
    for (const char* n : Wnd_RegistrationSteps()[s - 1].names) {
      if (!n) break;
      names.emplace_back(n);
    }
  }
  return names;
}

bool Registered(const std::string& name) {
  WNDCLASSA wc{};
  return GetClassInfoA(nullptr, name.c_str(), &wc) != 0;
}

TEST_F(ShellHelpers, EveryClassIsRegisteredOnce) {
  const std::vector<std::string> all = NamesOfSteps(1, kClassRegistrationSteps);
  // The set drops repeated names, so the constant is compared with the number of distinct classes.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), static_cast<std::size_t>(kRegisteredClassCount));
  ASSERT_EQ(Wnd_RegisterAllClasses(), 0);
  for (const std::string& name : all) EXPECT_TRUE(Registered(name)) << name;
  // Every name is the product code and a word of the window.
  for (const std::string& name : all) EXPECT_EQ(name.rfind("ZRN", 0), 0u) << name;
  // A second run fails at once: the frame class is already there.
  EXPECT_EQ(Wnd_RegisterAllClasses(), -1);
}

TEST_F(ShellHelpers, RegistrationStopsAtTheFirstFailedStep) {
  // A step registering several classes fails whether its first or a later name is taken, as the
  // two ZOOM-IO names at step 35 show.
  struct Case {
    const char* taken;  // a class registered beforehand, so its step fails
    int failing_step;   // 0: no step fails
  } cases[] = {
      {"ZRN ZOOM-IO WINDOW 0", 35},
      {"ZRN ZOOM-IO WINDOW 9", 35},
      {"ZRN RECORD2 INFO WINDOW", 55},
      {"ZRN KOUKA WINDOW", 81},
      // The message window's step answers with its second class only.
      {"ZRN SELECT WINDOW2", 0},
      {"ZRN NAVI WINDOW2", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    // The classes of the previous case must be gone, or the run would already fail at the frame
    // class.
    platform::Headless_Reset();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = c.taken;
    ASSERT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(Wnd_RegisterAllClasses(), c.failing_step ? -1 : 0);
    if (!c.failing_step) continue;
    // Nothing is rolled back: with step 35 failing, the classes of steps 1 to 34 stay registered
    // and those from 36 on were never reached. The failing step itself is not checked, since the
    // test registered one of its names beforehand.
    for (const std::string& name : NamesOfSteps(1, c.failing_step - 1)) EXPECT_TRUE(Registered(name)) << name;
    for (const std::string& name : NamesOfSteps(c.failing_step + 1, kClassRegistrationSteps)) {
      EXPECT_FALSE(Registered(name)) << name;
    }
  }
}

}  // namespace
