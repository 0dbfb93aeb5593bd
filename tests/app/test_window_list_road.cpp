// The Window menu in the running program on the forged game folder: every
// screen the season's menus reach is opened by its command and closed
// again, one after the other, in a new season game whose explanations have
// not been seen (so the command screens bring their navigators too). After
// each screen has gone, no frame it made is left (shown or hidden), the
// Window menu lists exactly the screens that are open, none twice, and the
// window list holds one entry per listed screen. A game saved through the
// save screen's slot and confirmation leaves it the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/screen_registry.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_table.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "data/save_slots.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "screens/title/selectdata.h"
#include "tests/app/running_program.h"
#include "tests/season/season_world_fixture.h"

namespace {

class WindowListRoadTest : public RunningProgramTest {
 protected:
  WindowListRoadTest() : RunningProgramTest("zrn_winlist_") {}

  // A new season game on April 1 of year 0 with three club managers, saved
  // into slot 1 and loaded back, up to the first morning's wait. No
  // explanation has been seen yet.
  void NewGame() {
    ASSERT_NO_FATAL_FAILURE(running_program::LoadClubWorld(11));
    ASSERT_NO_FATAL_FAILURE(EnterSeason(200000));
    RunTurns(100);
  }

  static std::set<HWND> OpenFrames() {
    std::set<HWND> out;
    for (HWND f : FrameTable) {
      if (f && IsWindow(f)) out.insert(f);
    }
    return out;
  }
  // The command ids of the Window menu's items, in menu order.
  static std::vector<int> WindowItems() {
    std::vector<int> out;
    HMENU popup = nullptr;
    if (WindowListPopup == 0 || MenuWnd_GetPopup(MenuWindow, WindowListPopup, &popup) != 0 || !popup) return out;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) out.push_back(static_cast<int>(GetMenuItemID(popup, i)));
    return out;
  }
  static std::multiset<int> ListedCommands() {
    std::multiset<int> out;
    for (const WindowListEntry& e : WindowList) {
      if (e.command != -1) out.insert(e.command);
    }
    return out;
  }
  // The commands of the listed screens that have a frame open now.
  static std::set<int> OpenScreenCommands() {
    std::set<int> out;
    for (HWND f : OpenFrames()) {
      const FrameRecord* r = Frame_Record(f);
      if (r && r->screen_index >= 0 && r->screen_index < SCREEN_TABLE_ROWS) {
        out.insert(ScreenTable_CommandOfRow(r->screen_index));
      }
    }
    return out;
  }
  static std::string Caption(HWND f) {
    char text[256] = {};
    GetWindowTextA(f, text, sizeof text);
    return cp932::ToUtf8(text);
  }

  // Every frame that was not open in `keep` closed, as the frame is closed
  // from outside (its Return command), until none is left; a frame that
  // closing brings up (a question) is closed too.
  void CloseAllBut(const std::set<HWND>& keep) {
    for (int round = 0; round < 20; ++round) {
      HWND last = nullptr;
      for (HWND f : OpenFrames()) {
        if (!keep.count(f)) last = f;
      }
      if (!last) return;
      Frame_Close(last);
      RunTurns(30);
    }
  }

  // What is stale after the screen of `command` was opened and closed.
  std::string Stale(const std::set<HWND>& keep, const std::vector<int>& items_before) {
    std::string out;
    for (HWND f : OpenFrames()) {
      if (!keep.count(f)) out += " frame \"" + Caption(f) + "\" left;";
    }
    const std::vector<int> items = WindowItems();
    const std::set<int> open = OpenScreenCommands();
    std::set<int> seen;
    for (int c : items) {
      if (!seen.insert(c).second) out += " item " + std::to_string(c) + " twice;";
      if (!open.count(c)) out += " item " + std::to_string(c) + " without a screen;";
    }
    if (std::multiset<int>(items.begin(), items.end()) !=
        std::multiset<int>(items_before.begin(), items_before.end())) {
      out += " the Window menu changed;";
    }
    const std::multiset<int> listed = ListedCommands();
    if (listed != std::multiset<int>(items.begin(), items.end())) out += " the window list differs from the menu;";
    return out;
  }
};

TEST_F(WindowListRoadTest, EveryScreenOpenedAndClosedLeavesNoFrameAndNoWindowItem) {
  ASSERT_NO_FATAL_FAILURE(NewGame());
  ASSERT_EQ(MenuMode, 0);
  const std::set<HWND> keep = OpenFrames();
  const std::vector<int> items_before = WindowItems();
  ASSERT_FALSE(items_before.empty()) << "the school map is listed";
  ASSERT_EQ(Stale(keep, items_before), "");

  std::map<int, std::string> faults;
  int opened = 0;
  for (const ScreenRegistryRow& row : Screen_Registry()) {
    if (!(row.menu_modes & SCREEN_IN_SEASON)) continue;
    const int command = row.screen.value;
    if (row.holder != HOLDER_NONE && Holder(row.holder).frame && keep.count(Holder(row.holder).frame)) continue;
    Menu_Command(MainFrame.frame, command, 0);
    RunTurns(60);
    if (OpenFrames() != keep) ++opened;
    CloseAllBut(keep);
    const std::string stale = Stale(keep, items_before);
    if (!stale.empty()) faults[command] = stale;
  }
  EXPECT_GE(opened, 25) << "the menus open the screens";
  std::string report;
  for (const auto& [command, text] : faults) report += "\n  " + std::to_string(command) + ":" + text;
  EXPECT_TRUE(faults.empty()) << "stale after opening and closing:" << report;
}

TEST_F(WindowListRoadTest, AGameSavedThroughTheSaveScreenLeavesNoSaveItem) {
  ASSERT_NO_FATAL_FAILURE(NewGame());
  const std::set<HWND> keep = OpenFrames();
  const std::vector<int> items_before = WindowItems();
  for (int round = 0; round < 2; ++round) {
    Menu_Command(MainFrame.frame, CMD_SAVE, 0);
    RunTurns(60);
    HWND client = Holder(HOLDER_SELECTDATA).client;
    ASSERT_NE(client, nullptr);
    const std::vector<int> listed = WindowItems();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), static_cast<int>(CMD_SAVE)), 1) << "round " << round;
    // Slot 3's panel, then OK on the question.
    ClickIn(client, 358 + 80, 15 + 64);
    ASSERT_TRUE(MsgWndHolder.client && IsWindow(MsgWndHolder.client)) << "the save asks first";
    SendMessageA(MsgWndHolder.client, WM_COMMAND, CMD_OK, 0);
    RunTurns(60);
    EXPECT_EQ(Holder(HOLDER_SELECTDATA).frame, nullptr) << "round " << round;
    EXPECT_EQ(Stale(keep, items_before), "") << "round " << round;
  }
  EXPECT_EQ(Selectdata_CountUsedSlots(), 2);
}

}  // namespace
