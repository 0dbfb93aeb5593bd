// The shortcut settings and the tournament mode in the running program on
// the forged world, by clicks: in a season, menu 1430 puts three commands
// on the bar, moves one up and gives one to F5, and after OK the bar shows
// them and F5 sends its command; in a practice match it edits the match
// set (time is called first); from the title, top-menu item 3 and the
// first way into the mode lead to the school selection, where four forged
// tournament files are picked in the open box (a damaged one is refused
// and the program goes on), marked and started: scene 3299 opens the
// tournament table with the four entrants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/class_registration.h"
#include "app/menu_command.h"
#include "app/shell/command_enable.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shortcut_bar.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/title/shortcut_cfg.h"
#include "screens/title/topmenu.h"
#include "screens/title/tournamentmode.h"
#include "screens/title/toursel.h"
#include "matchui/match_window.h"
#include "screens/info/starting_order.h"
#include "tests/app/practice_match_day.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPrefecture = 12;
constexpr int kOwn = 3;

class TnmtRoadTest : public RunningProgramTest {
 protected:
  TnmtRoadTest() : RunningProgramTest("zrn_tnmtroad_") {}

  // A club of twelve on May 10 with the new game's shortcut slots, saved,
  // loaded, the morning reached.
  void ReachTheMorning() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, 4, 9, 3, kPrefecture, kOwn);
    const std::uint8_t season[] = {1, 2, 3, 6, 4, 5, 7, 8, 11, 12, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30};
    std::memset(g.system.season_commands, 0, sizeof g.system.season_commands);
    std::memcpy(g.system.season_commands, season, sizeof season);
    std::memset(g.system.season_keys, 0, sizeof g.system.season_keys);
    seasonclub::PlanPracticeDays(g, 39, 120);
    seasonclub::FillTwelveFirstYears(g);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    RunTurns(100);
  }

  static std::vector<int> BarCommands() {
    std::vector<int> out;
    const ShortcutBarRecord* r = ShortcutBar ? Shortcut_Record(ShortcutBar) : nullptr;
    if (!r) return out;
    for (int i = 0; i < r->count; ++i) out.push_back(r->icons[i].command);
    return out;
  }
  void ClickShortcutRow(int list, int row) {
    ClickIn(Holder(HOLDER_SHORTCUT_CFG).client, SHORTCUT_CFG_LIST_X[list] + 60,
            SHORTCUT_CFG_ROW_Y + SHORTCUT_CFG_ROW_STEP * row + 8);
  }
  // A button of the settings by its top-left corner (64 x 24, or a key's
  // 32 x 18).
  void ClickShortcutButton(int x, int y, int w = 64, int h = 24) {
    ClickIn(Holder(HOLDER_SHORTCUT_CFG).client, x + w / 2, y + h / 2);
  }
};

// Types a file name into the open box once it is up.
std::string g_typed;
void CALLBACK TypeName(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  platform::Headless_Text(g_typed);
  platform::Headless_KeyPress(VK_RETURN);
}

TEST_F(TnmtRoadTest, TheSeasonBarTakesThreeCommandsAndAKey) {
  ReachTheMorning();
  EXPECT_EQ(Wnd_IsStandInClass(SHORTCUT_CFG_CLASS), 0);
  const std::vector<int> before = BarCommands();
  ASSERT_EQ(before.size(), 21u);

  Menu_Command(MainFrame.frame, CMD_SHORTCUT_CFG, 0);
  RunTurns(50);
  ShortcutCfgState* s = ShortcutCfg_StateOf(Holder(HOLDER_SHORTCUT_CFG).client);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->match);
  // Available: 9 10 13 14 15 23 24 ...; 23, 24 and 13 go on the bar.
  ClickShortcutRow(0, 5);
  platform::Headless_KeyDown(VK_CONTROL);
  ClickShortcutRow(0, 6);
  ClickShortcutRow(0, 2);
  platform::Headless_KeyUp(VK_CONTROL);
  ASSERT_EQ(ShortcutCfg_SelectionCount(s->model), 3);
  ClickShortcutButton(209, 79);  // Add
  ASSERT_EQ(s->model.count[SHORTCUT_LIST_CHOSEN], 24);
  // The bar's list pages down with a click under its thumb.
  ClickIn(Holder(HOLDER_SHORTCUT_CFG).client, 446 + 8, 22 + 220);
  ASSERT_EQ(s->model.first_visible[SHORTCUT_LIST_CHOSEN], 11);
  ClickShortcutRow(1, 23 - 11);      // 24, the last
  ClickShortcutButton(209, 177);     // Up
  ClickShortcutButton(161, 306, 32, 18);  // F5: the clicked row, now 23
  ClickShortcutButton(142, 374);     // OK
  RunTurns(50);
  EXPECT_EQ(Holder(HOLDER_SHORTCUT_CFG).frame, nullptr);

  const SystemRecord& sys = Game_State().system;
  EXPECT_EQ(sys.season_commands[21], 13);
  EXPECT_EQ(sys.season_commands[22], 24);
  EXPECT_EQ(sys.season_commands[23], 23);
  EXPECT_EQ(sys.season_keys[4], 23);
  std::vector<int> after = BarCommands();
  ASSERT_EQ(after.size(), 24u);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  EXPECT_EQ(after[21], 1160);
  EXPECT_EQ(after[22], 1290);
  EXPECT_EQ(after[23], CMD_RECORD1);

  // F5 sends the national record book.
  ASSERT_EQ(Holder(HOLDER_RECORD1).frame, nullptr);
  platform::Headless_KeyPress(VK_F5);
  RunTurns(50);
  EXPECT_NE(Holder(HOLDER_RECORD1).frame, nullptr);
}

class TnmtMatchRoadTest : public practice_day::PracticeMatchDayTest {
 protected:
  TnmtMatchRoadTest() : PracticeMatchDayTest("zrn_tnmtmatch_") {}
  void TearDown() override {
    running_program::CloseProgramIfRunning();
    PracticeMatchDayTest::TearDown();
  }
  void ClickIn(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    platform::Headless_MouseMove(p.x, p.y);
    RunUntil([] { return false; }, 10);
    platform::Headless_Click(p.x, p.y);
    RunUntil([] { return false; }, 20);
  }
};

TEST_F(TnmtMatchRoadTest, InAMatchTheSettingsEditTheMatchSet) {
  ASSERT_NO_FATAL_FAILURE(StartPracticeMatch(1));
  ASSERT_TRUE(RunUntil([] { return Match_Current() != nullptr && ScreenMode == SCREEN_MODE_MATCH; }, 400));

  SystemRecord& sys = Game_State().system;
  int used = 0;
  while (used < SHORTCUT_CFG_SLOTS && sys.match_commands[used] != 0) ++used;
  Menu_Command(MainFrame.frame, CMD_SHORTCUT_CFG, 0);
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_SHORTCUT_CFG).client != nullptr; }, 400));
  ShortcutCfgState* s = ShortcutCfg_StateOf(Holder(HOLDER_SHORTCUT_CFG).client);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->match);
  EXPECT_EQ(s->model.count[0] + s->model.count[1], 55);
  const int first = s->model.available[0];
  HWND client = Holder(HOLDER_SHORTCUT_CFG).client;
  ClickIn(client, SHORTCUT_CFG_LIST_X[0] + 60, SHORTCUT_CFG_ROW_Y + 8);  // the first available command
  ClickIn(client, 209 + 32, 79 + 12);                                     // Add
  ClickIn(client, 142 + 32, 374 + 12);                                    // OK
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_SHORTCUT_CFG).frame == nullptr; }, 100));
  EXPECT_EQ(sys.match_commands[used], first);
  EXPECT_EQ(sys.match_commands[used + 1], 0);
}

class TnmtTitleRoadTest : public TnmtRoadTest {
 protected:
  // The forged tournament files linked into a "Tnmt" of the test's own,
  // with a damaged one beside them.
  void SetUp() override {
    TnmtRoadTest::SetUp();
    const fs::path mine = fs::path(folder_.root) / "Tnmt";
    fs::create_directories(mine);
    for (const auto& e : fs::directory_iterator(fs::path(ZRN_GAME_DIR) / "Tnmt")) {
      if (e.path().extension() == ".tnt") {
        fs::create_symlink(e.path(), mine / e.path().filename());
        files_.push_back(e.path().stem().string());
      }
    }
    std::sort(files_.begin(), files_.end());
    std::ofstream(mine / "broken.tnt", std::ios::binary) << "NOTASCHOOLFILE----------------------------";
  }
  void PickInto(int e, const std::string& name) {
    g_typed = name;
    SetTimer(MainFrame.frame, 77, 20, TypeName);
    const POINT at = Toursel_CellAt(e);
    ClickIn(Holder(HOLDER_TOURSEL).client, at.x + 60, at.y + 10);
    RunTurns(20);
  }
  void ClickCell(int e) {
    const POINT at = Toursel_CellAt(e);
    ClickIn(Holder(HOLDER_TOURSEL).client, at.x + 60, at.y + 10);
  }
  std::vector<std::string> files_;
};

TEST_F(TnmtTitleRoadTest, TopMenuItemThreeThroughTheSchoolSelectionToTheBracket) {
  ASSERT_GE(files_.size(), 8u);
  HWND top = Topmenu_Frame();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(Wnd_IsStandInClass(TOURNAMENTMODE_CLASS), 0);
  EXPECT_EQ(Wnd_IsStandInClass(TOURSEL_CLASS), 0);
  ClickIn(Holder(HOLDER_TOPMENU).client, 320 + 150, 168 + 40);  // item 3
  ASSERT_TRUE(RunUntil([] { return TournamentmodeFrame != nullptr; }, 200));
  EXPECT_FALSE(IsWindowEnabled(top));
  ClickIn(GetDlgItem(TournamentmodeFrame, TOURNAMENTMODE_CLIENT_ID), 13 + 113, 20 + 18);  // button 500
  ASSERT_TRUE(RunUntil([] { return TourselFrame != nullptr; }, 200));
  EXPECT_EQ(TournamentmodeFrame, nullptr);
  EXPECT_FALSE(IsWindowEnabled(top));
  RunTurns(50);
  // The explanation comes up on the first opening; close it.
  if (HWND notice = Toursel_StateOf(Holder(HOLDER_TOURSEL).client)->notice) {
    SendMessageA(notice, WM_COMMAND, CMD_CLOSE, 0);
    RunTurns(20);
  }

  // Four schools picked in the open box, then a damaged file.
  for (int k = 0; k < 4; ++k) PickInto(k, files_[static_cast<std::size_t>(k)]);
  const TModeTable& t = Game_State().tmode;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(t.states[k], TMODE_LISTED) << k;
  platform::Headless_ClearMessageBoxLog();
  PickInto(4, "broken");
  EXPECT_EQ(t.states[4], TMODE_EMPTY);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  ASSERT_TRUE(MainFrame.frame && IsWindow(MainFrame.frame));  // the program goes on
  RunTurns(50);
  // The message window is up; its Close gives the selection back.
  EXPECT_FALSE(IsWindowEnabled(TourselFrame));
  HWND message = MsgWndHolder.client;
  ASSERT_NE(message, nullptr);
  SendMessageA(message, WM_COMMAND, CMD_CLOSE, 0);
  RunTurns(50);
  ASSERT_TRUE(IsWindowEnabled(TourselFrame));

  // Mark the four, OK: the table opens with them.
  for (int k = 0; k < 4; ++k) ClickCell(k);
  EXPECT_EQ(Toursel_MarkedCount(t), 4);
  ClickIn(Holder(HOLDER_TOURSEL).client, 498 + 32, 427 + 12);
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_TOURNAMENT).frame != nullptr; }, 2000));
  EXPECT_EQ(TourselFrame, nullptr);
  EXPECT_EQ(System_PlayMode(Game_State().system), PLAY_MODE_TOURNAMENT);
  const TaikaiRecord& taikai = Game_State().taikai;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(taikai.school[k], k) << k;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(taikai.prefecture[k], static_cast<I8>(Tmode_Entrants()[k].school.prefecture)) << k;
  }
  EXPECT_EQ(taikai.school[4], 0);
  EXPECT_EQ(taikai.prefecture[4], 0);
  // The table of the OK is kept for the next time.
  TModeTable stored = t;
  ASSERT_EQ(Save_ReadTMode(), 0);
  EXPECT_EQ(std::memcmp(&stored, &Game_State().tmode, sizeof stored), 0);
}

}  // namespace
