// The real program started on a game folder of its own, run turn by turn
// and clicked where a user clicks: the base of the road tests of the
// director's command screens.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>

#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/school/gakkou.h"
#include "tests/app/program_folder.h"
#include "tests/season/season_world_fixture.h"

namespace running_program {

// The game as it stands saved into slot 1, its school's file beside it
// under the school's own name, and loaded back (which loads the year's
// plug-ins). Call with ASSERT_NO_FATAL_FAILURE.
inline void SaveAndLoad() {
  GameState& g = Game_State();
  char name[16];
  ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, g.school.prefecture, g.school.school), 0);
  ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                   g.team.data()),
            0);
  ASSERT_EQ(Save_SaveGame(1), 0);
  ASSERT_EQ(Save_LoadGame(1), 0);
}

// The app roads' club world of `seed` (seasontest::ClubWorld) as a new
// game, its schools' files written, saved into slot 1 and loaded back.
// Call with ASSERT_NO_FATAL_FAILURE.
inline void LoadClubWorld(std::int32_t seed) {
  seasontest::SeasonWorld w = seasontest::ClubWorld(seed);
  seasontest::NewSeasonGame(w);
  seasontest::WriteSeasonSchoolFiles(w);
  ASSERT_EQ(Save_SaveGame(1), 0);
  ASSERT_EQ(Save_LoadGame(1), 0);
}

// The program ended as the user ends it: its frame goes, the loop quits
// and the program shuts down cleanly.
inline void CloseProgram() {
  DestroyWindow(MainFrame.frame);
  int code = 0;
  bool quit = false;
  for (int i = 0; i < 2000 && !quit; ++i) quit = App_RunTurn(&code);
  EXPECT_TRUE(quit);
  EXPECT_EQ(App_Shutdown(code), 0);
}

// The same when the program still runs, as a fixture ends it after a test
// that may have stopped on the way.
inline void CloseProgramIfRunning() {
  if (MainFrame.frame && IsWindow(MainFrame.frame)) CloseProgram();
}

}  // namespace running_program

class RunningProgramTest : public ::testing::Test {
 protected:
  // `plugins`: the event plug-ins linked into the folder too.
  explicit RunningProgramTest(const char* folderPrefix, bool plugins = false)
      : prefix_(folderPrefix), plugins_(plugins) {}

  void SetUp() override {
    if (plugins_) {
      folder_.Open(prefix_, {"v12.fos", "d_wave.pac", "midi", "script", "mask", "plugin"});
    } else {
      folder_.Open(prefix_);
    }
    ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
    platform::Headless_SetAppActive(true);
    RunTurns(400);
  }
  void TearDown() override {
    running_program::CloseProgramIfRunning();
    folder_.Close();
  }
  // What a road does around every turn of the main loop (moves the virtual
  // clock, notes the scenes, ...); nothing here.
  virtual void BeforeTurn() {}
  virtual void AfterTurn() {}
  void RunTurns(int turns) {
    int code = 0;
    for (int i = 0; i < turns; ++i) {
      BeforeTurn();
      ASSERT_FALSE(App_RunTurn(&code));
      AfterTurn();
    }
  }
  // Turns of the main loop until `done` holds; false when the program
  // quits or `turns` ran first.
  template <typename Pred>
  bool RunUntil(Pred done, int turns = 20000) {
    int code = 0;
    for (int i = 0; i < turns; ++i) {
      if (done()) return true;
      BeforeTurn();
      if (App_RunTurn(&code)) return false;
      AfterTurn();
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
      BeforeTurn();
      if (App_RunTurn(&code)) return false;
      AfterTurn();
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
  // One click on the message window as a user answers it, drawn from `rng`:
  // a random choice row when it offers choices, else on its text, or every
  // second time on one of its buttons (OK alone at 320, OK and Cancel at
  // 248 and 320). When another screen covers that point the message frame
  // is first brought up by its caption. The row clicked, -1 without choices.
  int ClickMessageWindow(std::mt19937& rng, int& button_tries) {
    MsgWndState st{};
    const bool choices = MsgWnd_Inspect(MsgWndHolder.client, &st) == 0 && st.choice_count > 0;
    RECT r{};
    GetWindowRect(MsgWndHolder.client, &r);
    const int row = choices ? static_cast<int>(rng() % static_cast<unsigned>(st.choice_count)) : 0;
    POINT at = choices ? POINT{r.left + 150, r.top + 155 + 12 * row} : POINT{r.left + 200, r.top + 120};
    if (!choices && st.buttons != 0 && (++button_tries % 2) == 0) {
      const int x = st.buttons == MSGWND_BUTTON_OK_CANCEL && rng() % 2 ? 248 : 320;
      at = POINT{r.left + x, r.top + 228};
    }
    const HWND hit = WindowFromPoint(at);
    if (MsgWndHolder.frame && hit != MsgWndHolder.client && !IsChild(MsgWndHolder.client, hit)) {
      RECT f{};
      GetWindowRect(MsgWndHolder.frame, &f);
      ClickAt(POINT{f.left + 60, f.top + 10});
    }
    ClickAt(at);
    return choices ? row : -1;
  }
  // A click on row `row` of a player list's visible rows.
  void ClickRow(HWND list, int row) {
    PvlistState st;
    Pvlist_GetState(list, &st);
    ClickIn(list, st.area.left + 60, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2);
  }

  // See running_program::SaveAndLoad. Call with ASSERT_NO_FATAL_FAILURE.
  static void SaveAndLoad() { running_program::SaveAndLoad(); }
  // The loaded game's season entered as a load enters it, on to the wait
  // for the director's commands within `turns`. Call with
  // ASSERT_NO_FATAL_FAILURE.
  void EnterSeason(int turns = 3000) {
    SceneState = SCENE_SEASON_START;
    ASSERT_TRUE(RunUntil([] { return SceneState == SCENE_WAIT && MenuMode == 0; }, turns));
  }
  // The school map opened, as the loaded game starts its day. Call with
  // ASSERT_NO_FATAL_FAILURE.
  void OpenSchoolMap() {
    ASSERT_EQ(Screen_Host().OpenScreen(CMD_GAKKOU, 0), 0);
    RunTurns(5);
    ASSERT_NE(Gakkou_Window(), nullptr);
  }

  const char* prefix_;
  bool plugins_ = false;
  ProgramFolder folder_;
};
