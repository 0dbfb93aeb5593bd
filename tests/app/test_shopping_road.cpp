// Equipment shopping in the running program on the forged game folder: the
// menu command opens the screen over the school map (its explanation once),
// an item is hovered, three go into the cart by clicks and are bought, the
// budget, the owned entries and the unlocks are written, and Return closes
// the screen with the map's own ground and the schedule's indoor practice
// following the purchase.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/planning/schedule_rules.h"
#include "screens/planning/shop_rules.h"
#include "screens/planning/shopping.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakkou_map.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr std::size_t kUnlocks = 1038;

class ShoppingRoadTest : public RunningProgramTest {
 protected:
  ShoppingRoadTest() : RunningProgramTest("zrn_shopping_") {}
  // A season game with the given budget on a June weekday, saved into
  // slot 1 and loaded back, the season entered up to its school map.
  void LoadGameWithMap(int budget) {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 1, 5, 10, 2);
    seasonclub::PlanPracticeEveryDay(g);
    g.school.budget = static_cast<U16>(budget);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    // The season entered as a load enters it, up to the day's commands.
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    ASSERT_NE(Gakkou_Window(), nullptr);
  }
  static HWND Client() { return Holder(HOLDER_SHOPPING).client; }
  static ShopState* State() { return Client() ? Shopping_StateOf(Client()) : nullptr; }
  // The pointer onto the grid's position (the grid unscrolled), then a click.
  void Point(int position, bool click) {
    POINT p{SHOPPING_GRID_X[position % SHOP_COLUMNS] + 32, SHOPPING_GRID_Y[position / SHOP_COLUMNS] + 32};
    ClientToScreen(Client(), &p);
    platform::Headless_MouseMove(p.x, p.y);
    RunTurns(10);
    if (!click) return;
    platform::Headless_Click(p.x, p.y);
    RunTurns(10);
  }

};

TEST_F(ShoppingRoadTest, ThreeItemsBoughtByClicksChangeTheClubAndReturnGoesBackToTheMap) {
  LoadGameWithMap(6000);
  const std::string ground_before = school::Gakkou_BackgroundNameOf(Game_State().school, 0);
  ASSERT_FALSE(Schedule_IndoorEnabled(Game_State().school));

  Menu_Command(MainFrame.frame, CMD_SHOPPING, 0);
  RunTurns(30);
  ASSERT_NE(State(), nullptr);
  ASSERT_NE(State()->notice, nullptr);  // the explanation of the first visit, closed
  SendMessageA(State()->notice, WM_COMMAND, CMD_CLOSE, 0);
  RunTurns(20);
  EXPECT_EQ(State()->notice, nullptr);

  Point(0, false);
  EXPECT_EQ(State()->hovered, 0);
  for (int item : {0, 18, 19}) Point(item, true);
  const ShopCart cart = State()->cart;
  EXPECT_EQ(std::vector<int>(cart.items, cart.items + 3), (std::vector<int>{0, 18, 19}));
  const int total = Equipment_Price(0) + Equipment_Price(18) + Equipment_Price(19);
  EXPECT_EQ(cart.total, total);

  SendMessageA(Client(), WM_COMMAND, SHOPPING_CMD_BUY, 0);
  RunTurns(10);
  const SchoolRecord& school = Game_State().school;
  EXPECT_EQ(school.budget, 6000 - total);
  for (int item : {0, 18, 19}) EXPECT_TRUE(Shop_Owned(school, item)) << item;
  EXPECT_FALSE(Shop_Owned(school, 1));
  EXPECT_EQ(Rec_U8(school, kUnlocks + 1), 1);
  EXPECT_EQ(State()->cart.items[0], -1);

  // The own ground changes the map's picture; the hall opens the
  // schedule's indoor practice.
  const std::string ground_after = school::Gakkou_BackgroundNameOf(school, 0);
  EXPECT_NE(ground_after, ground_before);
  EXPECT_TRUE(ground_after.find("c.v12") != std::string::npos || ground_after.find("d.v12") != std::string::npos)
      << ground_after;
  EXPECT_TRUE(Schedule_IndoorEnabled(school));

  SendMessageA(Client(), WM_COMMAND, SHOPPING_CMD_RETURN, 0);
  RunTurns(20);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_NE(Gakkou_Window(), nullptr);

  // The second visit shows no explanation.
  Menu_Command(MainFrame.frame, CMD_SHOPPING, 0);
  RunTurns(30);
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->notice, nullptr);
}

}  // namespace
