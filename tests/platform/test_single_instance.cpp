// Named mutexes seen across processes (the single-instance check) and the
// system parameters the program sets.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/message_trace.h"
#include "platform/win.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zrn-mutex-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    had_old_ = old != nullptr;
    if (old) old_ = old;
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (had_old_) {
      setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(dir_);
  }

  // What a second copy of the program sees: runs in a child process and
  // answers 1 when OpenMutexA finds the name, 0 when it does not, and
  // 2 + the answer when CreateMutexA said the name already exists.
  static int OtherProcessSees(const std::string& name, bool create = false) {
    const pid_t pid = fork();
    if (pid == 0) {
      int code;
      if (create) {
        HANDLE h = CreateMutexA(nullptr, TRUE, name.c_str());
        code = h && GetLastError() == ERROR_ALREADY_EXISTS ? 3 : 2;
      } else {
        code = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()) ? 1 : 0;
      }
      _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::filesystem::path dir_;
  std::string old_;
  bool had_old_ = false;
};

TEST_F(SingleInstanceTest, SecondCopyFindsTheFirstUntilItsHandleCloses) {
  const std::string name = "ZRN";
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(OtherProcessSees(name), 0);

  HANDLE first = CreateMutexA(nullptr, TRUE, name.c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(OtherProcessSees(name), 1);
  EXPECT_EQ(OtherProcessSees(name, true), 3);

  // In the same process the name is found too, and shares the object.
  HANDLE again = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(CloseHandle(again));
  EXPECT_EQ(OtherProcessSees(name), 1);

  EXPECT_TRUE(ReleaseMutex(first));
  EXPECT_FALSE(ReleaseMutex(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_FALSE(CloseHandle(first));
  // The last handle is closed: the mutex is gone for everybody.
  EXPECT_EQ(OtherProcessSees(name), 0);
  EXPECT_EQ(OtherProcessSees(name, true), 2);
}

TEST_F(SingleInstanceTest, AnyNameIsOneLockFileAndUnnamedMutexesAreLocal) {
  const std::string names[] = {"ZRN", "zrn", "../../etc/passwd", Sj("ルーデン２"), "a b/c\\d"};
  std::vector<HANDLE> held;
  for (const std::string& n : names) {
    held.push_back(CreateMutexA(nullptr, FALSE, n.c_str()));
    ASSERT_NE(held.back(), nullptr) << cp932::ToUtf8(n);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << cp932::ToUtf8(n);
  }
  // Names differ by case: five distinct files, all inside the folder.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    ++files;
    EXPECT_EQ(e.path().parent_path(), dir_);
  }
  EXPECT_EQ(files, 5);
  for (const std::string& n : names) EXPECT_EQ(OtherProcessSees(n), 1) << cp932::ToUtf8(n);
  for (HANDLE h : held) CloseHandle(h);

  HANDLE a = CreateMutexA(nullptr, TRUE, nullptr);
  HANDLE b = CreateMutexA(nullptr, FALSE, nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(ReleaseMutex(a));
  EXPECT_FALSE(ReleaseMutex(b));
  CloseHandle(a);
  CloseHandle(b);
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, ""), nullptr);
}

TEST(SystemParametersTest, ScreenSaverSwitchIsKeptAndAnnounced) {
  platform::Headless_Reset();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "SPI";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND top = CreateWindowExA(0, "SPI", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  platform::Trace_Enable(true);

  BOOL active = FALSE;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_TRUE(active);
  EXPECT_TRUE(platform::System_ScreenSaverActive());
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, SPIF_SENDCHANGE));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_FALSE(active);
  int changes = 0;
  for (const auto& e : platform::Trace_Entries()) changes += e.hwnd == top && e.msg == WM_SETTINGCHANGE;
  EXPECT_EQ(changes, 1);
  SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);

  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(work.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_FALSE(SystemParametersInfoA(0x1234, 0, &work, 0));
  platform::Headless_Reset();
}

}  // namespace
