// The real program started on a game folder of its own, run turn by turn
// and clicked where a user clicks: the base of the road tests of the
// director's command screens.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "app/shell/pvlist.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "tests/app/program_folder.h"

class RunningProgramTest : public ::testing::Test {
 protected:
  explicit RunningProgramTest(const char* folderPrefix) : prefix_(folderPrefix) {}

  void SetUp() override {
    folder_.Open(prefix_);
    ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
    platform::Headless_SetAppActive(true);
    RunTurns(400);
  }
  void TearDown() override {
    if (MainFrame.frame && IsWindow(MainFrame.frame)) {
      DestroyWindow(MainFrame.frame);
      int code = 0;
      bool quit = false;
      for (int i = 0; i < 2000 && !quit; ++i) quit = App_RunTurn(&code);
      EXPECT_TRUE(quit);
      EXPECT_EQ(App_Shutdown(code), 0);
    }
    folder_.Close();
  }
  void RunTurns(int turns) {
    int code = 0;
    for (int i = 0; i < turns; ++i) ASSERT_FALSE(App_RunTurn(&code));
  }
  // Turns of the main loop until `done` holds; false when the program
  // quits or `turns` ran first.
  template <typename Pred>
  bool RunUntil(Pred done, int turns = 20000) {
    int code = 0;
    for (int i = 0; i < turns; ++i) {
      if (done()) return true;
      if (App_RunTurn(&code)) return false;
    }
    return done();
  }
  // Turns of the main loop until `done` holds or `seconds` of real time
  // passed (for roads whose other side is another process); false when the
  // program quits first.
  template <typename Pred>
  bool RunFor(Pred done, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int code = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      if (App_RunTurn(&code)) return false;
    }
    return done();
  }
  // The pointer moves onto the screen point, rests, and clicks.
  void ClickAt(POINT p) {
    platform::Headless_MouseMove(p.x, p.y);
    RunTurns(20);
    platform::Headless_Click(p.x, p.y);
    RunTurns(40);
  }
  void ClickIn(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    ClickAt(p);
  }
  // A click on row `row` of a player list's visible rows.
  void ClickRow(HWND list, int row) {
    PvlistState st;
    Pvlist_GetState(list, &st);
    ClickIn(list, st.area.left + 60, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2);
  }

  const char* prefix_;
  ProgramFolder folder_;
};
