// The practice menu in the running program on the forged game folder,
// driven by the mouse: menu 1010 opens it over the school map (its
// explanation once); three resting players picked with Ctrl are dragged
// onto the batting item of code 9 and back onto the rest list; a drag that
// rests on the running tag switches the category on the fifth tick; AUTO 1
// fills menu A through the advice; OK keeps the entries, Cancel puts them
// back, and closing refreshes the information screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/info_refresh.h"
#include "app/shell/menu_bar.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/menu_commands.h"
#include "data/school_file.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/planning/rensyu.h"
#include "screens/school/gakkou.h"
#include "season/training/practice_advice.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

int g_refreshes = 0;

class RensyuRoadTest : public RunningProgramTest {
 protected:
  RensyuRoadTest() : RunningProgramTest("zrn_rensyu_") {}
  void TearDown() override {
    platform::Headless_KeyUp(VK_CONTROL);
    RunningProgramTest::TearDown();
    InfoRefresh = saved_refresh_;
  }
  // A season game on a June weekday, every practice menu all rest, saved
  // into slot 1 and loaded back, the season entered up to its school map.
  void LoadGameWithMap() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 1, 5, 10, 2);
    seasonclub::PlanPracticeEveryDay(g);
    g.school.second_years = 5;
    g.school.third_years = 5;
    Gen_GeneratePlayers(kGenWholeTeam, 0, 0, g.team.data(), g.school, g.director);
    seasonclub::PracticeAllRest(g);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    ASSERT_NE(Gakkou_Window(), nullptr);
    ASSERT_GE(School_PlayerCount(g.school), 6);
    // Count the information refreshes from here on.
    saved_refresh_ = InfoRefresh;
    InfoRefresh.refresh[INFO_REFRESH_TEAM] = [] { return ++g_refreshes, 0; };
  }
  static HWND Client() { return Holder(HOLDER_RENSYU).client; }
  static RensyuState* State() { return Client() ? Rensyu_StateOf(Client()) : nullptr; }
  static PlayerRecord* Team() { return Game_State().team.data(); }

  POINT OnClient(int x, int y) {
    POINT p{x, y};
    ClientToScreen(Client(), &p);
    return p;
  }
  // Row r of a list, on the screen.
  static POINT RowOf(HWND grid, int r) {
    PvlistState s;
    Pvlist_GetState(grid, &s);
    POINT p{s.area.left + 30, s.area.top + 20 * r + 10};
    ClientToScreen(grid, &p);
    return p;
  }
  void CtrlClick(HWND grid, const std::vector<int>& rows) {
    platform::Headless_KeyDown(VK_CONTROL);
    RunTurns(2);
    for (int r : rows) {
      const POINT p = RowOf(grid, r);
      platform::Headless_MouseMove(p.x, p.y);
      platform::Headless_Click(p.x, p.y);
      RunTurns(5);
    }
    platform::Headless_KeyUp(VK_CONTROL);
    RunTurns(2);
  }
  // Press on a selected row, move over the points in steps; the button is
  // let go at the last one when release is set.
  void DragFrom(HWND grid, int row, const std::vector<POINT>& path, bool release) {
    POINT at = RowOf(grid, row);
    platform::Headless_MouseMove(at.x, at.y);
    platform::Headless_MouseDown(at.x, at.y);
    RunTurns(3);
    for (const POINT& to : path) {
      for (int i = 1; i <= 4; ++i) {
        platform::Headless_MouseMove(at.x + (to.x - at.x) * i / 4, at.y + (to.y - at.y) * i / 4);
        RunTurns(2);
      }
      at = to;
    }
    if (!release) return;
    platform::Headless_MouseUp(at.x, at.y);
    RunTurns(10);
  }
  std::vector<int> Players(HWND grid) {
    std::vector<int> out;
    int n = 0;
    Pvlist_GetRowCount(grid, &n);
    for (int i = 0; i < n; ++i) {
      PvlistRow row;
      Pvlist_GetRow(grid, i, &row);
      out.push_back(static_cast<int>(static_cast<const PlayerRecord*>(row.source) - Team()));
    }
    return out;
  }
  void Tick() {
    platform::Headless_AdvanceClock(RENSYU_DWELL_MS);
    RunTurns(3);
  }

  InfoRefreshHooks saved_refresh_{};
};

TEST_F(RensyuRoadTest, PlayersDraggedOntoAnItemAndBackTheCategoryByDwellingAutoOkAndCancel) {
  LoadGameWithMap();
  const int count = School_PlayerCount(Game_State().school);
  Menu_Command(MainFrame.frame, CMD_RENSYU, 0);
  RunTurns(30);
  ASSERT_NE(State(), nullptr);
  RensyuState& s = *State();
  ASSERT_NE(s.notice, nullptr);  // the explanation of the first visit, closed
  SendMessageA(s.notice, WM_COMMAND, CMD_CLOSE, 0);
  RunTurns(20);
  EXPECT_EQ(s.notice, nullptr);
  EXPECT_EQ(static_cast<int>(Players(s.rest).size()), count);

  // Three resting players with Ctrl, dragged onto code 9 (display item 3).
  const std::vector<int> rest = Players(s.rest);
  CtrlClick(s.rest, {0, 2, 4});
  const std::vector<int> moved = {rest[0], rest[2], rest[4]};
  const POINT button3 = OnClient(RENSYU_ITEM_X + 60, RENSYU_ITEM_Y + 3 * RENSYU_ITEM_H + 16);
  DragFrom(s.rest, 2, {button3}, true);
  EXPECT_EQ(s.sel.item, 3);
  for (int p : moved) EXPECT_EQ(Team()[p].practice_menu[0], 9) << p;
  EXPECT_EQ(Players(s.lists[3]), moved);
  EXPECT_EQ(static_cast<int>(Players(s.rest).size()), count - 3);
  EXPECT_EQ(Rensyu_PlayersInCategory(Team(), count, 0, 0), 3);
  EXPECT_TRUE(IsWindowVisible(s.lists[3]));

  // Back onto the rest list from the item's list.
  CtrlClick(s.lists[3], {0, 1, 2});
  const POINT rest_list = OnClient(90, 300);
  DragFrom(s.lists[3], 1, {rest_list}, true);
  for (int p : moved) EXPECT_EQ(Team()[p].practice_menu[0], 0) << p;
  EXPECT_TRUE(Players(s.lists[3]).empty());
  EXPECT_EQ(static_cast<int>(Players(s.rest).size()), count);

  // A drag resting on the running tag: four ticks keep batting, the fifth
  // switches; let go elsewhere nothing moves.
  CtrlClick(s.rest, {1});
  const POINT tag3 = OnClient(RENSYU_TAG_X + 10, RENSYU_TAG_Y + 3 * RENSYU_TAG_H + 20);
  DragFrom(s.rest, 1, {tag3}, false);
  ASSERT_EQ(PvlistDragActive, 1);
  EXPECT_EQ(s.dwell.counter, 1);
  for (int tick = 1; tick <= 4; ++tick) {
    Tick();
    EXPECT_EQ(s.sel.category, 0) << tick;
  }
  Tick();
  EXPECT_EQ(s.sel.category, 3);
  EXPECT_EQ(s.sel.item, 16);
  const POINT wall = OnClient(590, 420);
  platform::Headless_MouseMove(wall.x, wall.y);
  platform::Headless_MouseUp(wall.x, wall.y);
  RunTurns(10);
  EXPECT_EQ(static_cast<int>(Players(s.rest).size()), count);

  // AUTO 1 fills menu A through the advice.
  const POINT auto1 = OnClient(RENSYU_AUTO_X + 40, RENSYU_AUTO_Y + 16);
  platform::Headless_MouseMove(auto1.x, auto1.y);
  platform::Headless_Click(auto1.x, auto1.y);
  RunTurns(10);
  int assigned = 0;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(Team()[i].practice_menu[0], Train_RecomputeMenuSlot(Team()[i], Game_State().system, 0, 0)) << i;
    assigned += Team()[i].practice_menu[0] != 0;
  }
  EXPECT_GT(assigned, 0);
  std::vector<int> after_auto;
  for (int i = 0; i < count; ++i) after_auto.push_back(Team()[i].practice_menu[0]);

  // OK keeps them; the information screens are refreshed.
  const int refreshes = g_refreshes;
  SendMessageA(Client(), WM_COMMAND, RENSYU_CMD_OK, 0);
  RunTurns(20);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(g_refreshes, refreshes + 1);
  for (int i = 0; i < count; ++i) EXPECT_EQ(Team()[i].practice_menu[0], after_auto[static_cast<std::size_t>(i)]);

  // Again, no explanation; the fifth AUTO and Cancel: the entries come back.
  Menu_Command(MainFrame.frame, CMD_RENSYU, 0);
  RunTurns(30);
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->notice, nullptr);
  const POINT auto5 = OnClient(RENSYU_AUTO_X + 40, RENSYU_AUTO_Y + 4 * RENSYU_AUTO_STEP + 16);
  platform::Headless_MouseMove(auto5.x, auto5.y);
  platform::Headless_Click(auto5.x, auto5.y);
  RunTurns(10);
  for (int i = 0; i < count; ++i) EXPECT_EQ(Team()[i].practice_menu[0], 0) << i;
  SendMessageA(Client(), WM_COMMAND, RENSYU_CMD_CANCEL, 0);
  RunTurns(20);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(g_refreshes, refreshes + 2);
  for (int i = 0; i < count; ++i) EXPECT_EQ(Team()[i].practice_menu[0], after_auto[static_cast<std::size_t>(i)]);
}

}  // namespace
