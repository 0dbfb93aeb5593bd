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
#include "platform/sdl_backend.h"
#include "platform/win.h"

namespace {

// Gives each test its own XDG_RUNTIME_DIR, the folder in which named mutexes leave their files.
// The process id and the test name in the path keep parallel runs from seeing each other's
// mutexes.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zrn-mutex-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Remembers whether the variable existed at all, since an unset variable and an empty one must
    // be restored differently.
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
        // CreateMutexA returns a handle whether the mutex is new or not, so only the last error
        // tells the cases apart. It has to be read right after the call, before another call can
        // change it.
        code = h && GetLastError() == ERROR_ALREADY_EXISTS ? 3 : 2;
      } else {
        code = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()) ? 1 : 0;
      }
      // The child must not return into the test, where it would run the rest of it a second time.
      // _exit also skips the exit handlers and buffered output copied from the parent.
      _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that did not exit normally gives -1, which matches none of the expected answers 0 to
    // 3.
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
  // ERROR_SUCCESS marks a newly created mutex, as opposed to ERROR_ALREADY_EXISTS for one that was
  // there before.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(OtherProcessSees(name), 1);
  EXPECT_EQ(OtherProcessSees(name, true), 3);

  // In the same process the name is found too, and shares the object.
  HANDLE again = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(CloseHandle(again));
  // Closing the second handle must not remove the name while the first is still open.
  EXPECT_EQ(OtherProcessSees(name), 1);

  // Creating with TRUE made this thread the owner once, so one release succeeds and the next
  // fails. Releasing only gives up ownership; the name lives on until the handle is closed.
  EXPECT_TRUE(ReleaseMutex(first));
  EXPECT_FALSE(ReleaseMutex(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_FALSE(CloseHandle(first));
  // The last handle is closed: the mutex is gone for everybody.
  EXPECT_EQ(OtherProcessSees(name), 0);
  // Answer 2 means that the other process could create the mutex afresh, with no leftover from the
  // first one.
  EXPECT_EQ(OtherProcessSees(name, true), 2);
}

TEST_F(SingleInstanceTest, AnyNameIsOneLockFileAndUnnamedMutexesAreLocal) {
  // The names include path separators, a climb out of the folder, Japanese text in the program's
  // code page and two that differ only by case. None of them may reach outside the folder or share
  // a file with another.
  const std::string names[] = {"ZRN", "zrn", "../../etc/passwd", Sj("ルーデン２"), "a b/c\\d"};
  std::vector<HANDLE> held;
  for (const std::string& n : names) {
    // All handles stay open until the end of the checks, so that the five files exist side by side
    // when they are counted.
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
  // A count below five would mean that two names share a file or that one landed outside the
  // folder.
  EXPECT_EQ(files, 5);
  for (const std::string& n : names) EXPECT_EQ(OtherProcessSees(n), 1) << cp932::ToUtf8(n);
  for (HANDLE h : held) CloseHandle(h);

  HANDLE a = CreateMutexA(nullptr, TRUE, nullptr);
  HANDLE b = CreateMutexA(nullptr, FALSE, nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // Only a was created as owned. If unnamed mutexes shared one object, releasing b would not
  // depend on how b itself was created.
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
  // The change is announced to top-level windows, so one has to exist before the switch is set,
  // and the trace has to be on by then.
  HWND top = CreateWindowExA(0, "SPI", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  platform::Trace_Enable(true);

  BOOL active = FALSE;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_TRUE(active);
  EXPECT_TRUE(platform::System_ScreenSaverActive());
  // Setting passes the new value in the second argument, while reading returns it through the
  // pointer. SPIF_SENDCHANGE is what asks for the WM_SETTINGCHANGE counted below.
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, SPIF_SENDCHANGE));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_FALSE(active);
  int changes = 0;
  // The comparison adds 0 or 1 for each entry, and the total must be exactly one: a repeated
  // announcement fails as well as a missing one.
  for (const auto& e : platform::Trace_Entries()) changes += e.hwnd == top && e.msg == WM_SETTINGCHANGE;
  EXPECT_EQ(changes, 1);
  // Turns the switch back on without the flag, so that later tests find it active.
  SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);

  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(work.bottom, GetSystemMetrics(SM_CYSCREEN));
  // An action code that is not supported must return FALSE, so that the caller does not take the
  // buffer for an answer.
  EXPECT_FALSE(SystemParametersInfoA(0x1234, 0, &work, 0));
  platform::Headless_Reset();
}

}  // namespace

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  // A null value removes the variable for the life of the object. The earlier state is noted
  // first, because the destructor has to tell "was unset" from "was empty".
  EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (old) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (had_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

TEST(BackendChoiceTest, HeadlessSwitchNoDisplayAndUnknownNames) {
  platform::Headless_Reset();
  char prog[] = "zrn";
  char headless[] = "--headless";
  // Laid out like the argv of main: writable strings and a closing null that the count passed
  // along (2 here, 1 for plain) does not include.
  char* with_switch[] = {prog, headless, nullptr};
  char* plain[] = {prog, nullptr};
  std::string message;
  {
    // With the variable unset, the switch alone has to select the headless backend.
    EnvVar backend("ZRN_BACKEND", nullptr);
    ASSERT_TRUE(platform::Backend_StartFromCommandLine(2, with_switch, &message)) << message;
    EXPECT_FALSE(platform::Backend_IsWindowed());
  }
  {
    EnvVar backend("ZRN_BACKEND", "headless");
    EXPECT_TRUE(platform::Backend_StartFromCommandLine(1, plain, &message));
    EXPECT_FALSE(platform::Backend_IsWindowed());
  }
  {
    EnvVar backend("ZRN_BACKEND", "x11");
    EXPECT_FALSE(platform::Backend_StartFromCommandLine(1, plain, &message));
    // The message must quote the setting as written, so that the user can see which variable holds
    // the unknown name.
    EXPECT_NE(message.find("ZRN_BACKEND=x11"), std::string::npos) << message;
  }
  {
    EnvVar backend("ZRN_BACKEND", nullptr);
    // The display variables are cleared too; otherwise a desktop session running the tests could
    // supply a display and the start might succeed. The error is expected to name --headless as
    // the way out.
    EnvVar display("DISPLAY", nullptr);
    EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    EnvVar driver("SDL_VIDEODRIVER", nullptr);
    EXPECT_FALSE(platform::Backend_StartFromCommandLine(1, plain, &message));
    EXPECT_NE(message.find("no display"), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    EXPECT_FALSE(platform::Backend_IsWindowed());
  }
  platform::Headless_Reset();
}

TEST(BackendChoiceTest, AHeadlessProgramSeesTimePassInItsBusyLoop) {
  platform::Headless_Reset();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "IDLE";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND w = CreateWindowExA(0, "IDLE", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetTimer(w, 1, 25, nullptr);
  MSG m;
  // Off (the tests' default): an empty look leaves the clock alone.
  PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(GetTickCount(), 0u);
  // From here on, each look that finds the queue empty moves the clock by one millisecond. Without
  // this, a loop that only polls would wait forever for its timer.
  platform::Headless_SetIdleAdvance(1);
  DWORD fired_at = 0;
  // Forty turns leave room for the 25 that the timer needs and still end the loop if it does not
  // fire. Zero can stand for "not fired yet" because a 25 ms timer is not due at time 0.
  for (int turn = 0; turn < 40 && !fired_at; ++turn) {
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE) && m.message == WM_TIMER) fired_at = GetTickCount();
  }
  EXPECT_EQ(fired_at, 25u);  // one millisecond a turn, the timer met exactly
  platform::Headless_Reset();
}

}  // namespace
