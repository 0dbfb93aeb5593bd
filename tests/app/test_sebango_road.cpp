// The uniform numbers before a match, through the running program's
// sequencer on the forged game folder: scene 4000 opens the screen without
// Cancel; OK writes the registered members from the numbers and the
// starting order follows; a close of every screen puts the edited numbers
// back. In the season menus 1020 and 1030 open both screens, and neither
// uses the day's command.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/menu_command.h"
#include "app/scene_sequencer.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/menu_commands.h"
#include "data/school_file.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/convert.h"
#include "screens/commands/sebango.h"
#include "screens/school/gakkou.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr int kDirectorButton = 143;  // 監督

class SebangoRoadTest : public RunningProgramTest {
 protected:
  SebangoRoadTest() : RunningProgramTest("zrn_sebango_") {}
  // A season game on a June weekday, saved into slot 1 and loaded back, the
  // season entered up to its school map.
  void LoadGameWithMap() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 1, 5, 10, 2);
    seasonclub::PlanPracticeEveryDay(g);
    g.school.second_years = 5;
    g.school.third_years = 5;
    Gen_GeneratePlayers(kGenWholeTeam, 0, 0, g.team.data(), g.school, g.director);
    // Enough players for sixteen numbers.
    if (School_PlayerCount(g.school) < 20) {
      g.school.first_years = 0;
      g.school.second_years = 10;
      g.school.third_years = 10;
      Gen_GeneratePlayers(kGenWholeTeam, 0, 0, g.team.data(), g.school, g.director);
    }
    seasonclub::PracticeAllRest(g);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    ASSERT_NE(Gakkou_Window(), nullptr);
    ASSERT_GE(School_PlayerCount(g.school), 20);
    System_SetBalloonsOff(g.system, 1);
  }
  static HWND Client() { return Holder(HOLDER_SEBANGO).client; }
  static SebangoState* State() { return Client() ? Sebango_StateOf(Client()) : nullptr; }
  static PlayerRecord* Team() { return Game_State().team.data(); }
  static std::vector<unsigned> Numbers() {
    std::vector<unsigned> out;
    for (int i = 0; i < School_PlayerCount(Game_State().school); ++i) out.push_back(Player_UniformNumber(Team()[i]));
    return out;
  }
  POINT OnClient(int x, int y) {
    POINT p{x, y};
    ClientToScreen(Client(), &p);
    return p;
  }
  void ClickAt(POINT p) {
    platform::Headless_MouseMove(p.x, p.y);
    RunTurns(2);
    platform::Headless_Click(p.x, p.y);
    RunTurns(10);
  }
  // Scene 4000 on the loaded game: the screen opens and waits.
  void BeforeMatch() {
    LoadGameWithMap();
    SceneState = SCENE_BEFORE_MATCH;
    for (int turn = 0; turn < 200 && !State(); ++turn) RunTurns(1);
    ASSERT_NE(State(), nullptr);
    RunTurns(20);
    EXPECT_EQ(ScreenMode, SCREEN_MODE_BEFORE_MATCH);
    EXPECT_EQ(SceneState, SCENE_WAIT);
    EXPECT_FALSE(IsWindowEnabled(State()->cancel));
  }
  // Plate `from` dragged onto plate `to` with the mouse.
  void DragPlate(int from, int to) {
    const POINT a = OnClient(kSebangoSlotPlace[from].x + 80, kSebangoSlotPlace[from].y + 10);
    const POINT b = OnClient(kSebangoSlotPlace[to].x + 80, kSebangoSlotPlace[to].y + 10);
    platform::Headless_MouseMove(a.x, a.y);
    RunTurns(2);
    platform::Headless_MouseDown(a.x, a.y);
    RunTurns(2);
    for (int i = 1; i <= 4; ++i) {
      platform::Headless_MouseMove(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
      RunTurns(2);
    }
    platform::Headless_MouseUp(b.x, b.y);
    RunTurns(10);
  }

};

TEST_F(SebangoRoadTest, OkWritesTheRegisteredMembersAndTheStartingOrderFollows) {
  BeforeMatch();
  ASSERT_TRUE(IsWindowEnabled(State()->autoButton));
  ClickAt(OnClient(588 + 30, 396 + 12));  // Auto
  for (int k = 0; k < 16; ++k) EXPECT_GE(State()->slots.player[k], 0) << k;
  ASSERT_TRUE(IsWindowEnabled(State()->ok));
  DragPlate(0, 12);
  const std::vector<unsigned> chosen = Numbers();
  ClickAt(OnClient(530 + 32, 427 + 12));  // OK
  for (int turn = 0; turn < 200 && !Holder(HOLDER_STARTING_MEMBER).frame; ++turn) RunTurns(1);
  EXPECT_EQ(Holder(HOLDER_SEBANGO).frame, nullptr);
  EXPECT_NE(Holder(HOLDER_STARTING_MEMBER).frame, nullptr);
  EXPECT_EQ(Numbers(), chosen);
  const SchoolRecord& school = Game_State().school;
  for (int n = 1; n <= 16; ++n) {
    const int player = school.registered[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(Player_UniformNumber(Team()[player]), static_cast<unsigned>(n)) << n;
  }
}

// Every screen closed at once (the game over, a reset): the numbers as they
// were when the screen opened, and the scene the walk's owner sets stands
// (the shell ignores the scene requests of screens closed by the walk).
TEST_F(SebangoRoadTest, AGameWideCloseRestoresTheNumbers) {
  BeforeMatch();
  const std::vector<unsigned> opening = Numbers();
  const SchoolRecord school = Game_State().school;
  ClickAt(OnClient(588 + 30, 396 + 12));  // Auto
  DragPlate(0, 12);
  ASSERT_NE(Numbers(), opening);
  Shell_CloseAllScreens();
  EXPECT_EQ(Holder(HOLDER_SEBANGO).frame, nullptr);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  EXPECT_EQ(Numbers(), opening);
  EXPECT_EQ(std::memcmp(&school, &Game_State().school, sizeof school), 0);
}

TEST_F(SebangoRoadTest, TheMenusOpenBothScreensAndTheDaysCommandStays) {
  LoadGameWithMap();
  RunTurns(100);
  HWND director = GetDlgItem(MainFrame.frame, kDirectorButton);
  ASSERT_NE(director, nullptr);
  EXPECT_TRUE(IsWindowEnabled(director));

  Menu_Command(MainFrame.frame, CMD_SEBANGO, 0);
  RunTurns(30);
  ASSERT_NE(State(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(State()->cancel));
  EXPECT_FALSE(IsWindowEnabled(director));  // the menu is locked while it is open
  ClickAt(OnClient(598 + 32, 427 + 12));    // Cancel
  EXPECT_EQ(Holder(HOLDER_SEBANGO).frame, nullptr);
  RunTurns(20);
  EXPECT_TRUE(IsWindowEnabled(director));

  Menu_Command(MainFrame.frame, CMD_CONVERT, 0);
  RunTurns(30);
  HWND client = Holder(HOLDER_CONVERT).client;
  ASSERT_NE(client, nullptr);
  ConvertState& convert = *Convert_StateOf(client);
  // The first player of the pitchers' box to the catchers' box, then OK.
  const int pitcher = convert.lists.list[POS_PITCHER][0];
  ASSERT_GT(convert.lists.count[POS_PITCHER], 0);
  auto at = [&](int box, int dy) {
    POINT p{kConvertBoxPlace[box].x + 60, kConvertBoxPlace[box].y + dy};
    ClientToScreen(client, &p);
    return p;
  };
  const POINT from = at(Convert_SlotOfPosition(POS_PITCHER), 34);
  const POINT to = at(Convert_SlotOfPosition(POS_CATCHER), 10);
  platform::Headless_MouseMove(from.x, from.y);
  RunTurns(2);
  platform::Headless_MouseDown(from.x, from.y);
  RunTurns(2);
  for (int i = 1; i <= 4; ++i) {
    platform::Headless_MouseMove(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    RunTurns(2);
  }
  platform::Headless_MouseUp(to.x, to.y);
  RunTurns(10);
  SendMessageA(client, WM_COMMAND, COMMAND_OK, 0);
  RunTurns(20);
  EXPECT_EQ(Holder(HOLDER_CONVERT).frame, nullptr);
  EXPECT_EQ(Player_Position(Team()[pitcher]), static_cast<unsigned>(POS_CATCHER));
  EXPECT_EQ(Game_State().system.command_used, 0);
  EXPECT_TRUE(IsWindowEnabled(director));
  Menu_Command(MainFrame.frame, CMD_CONVERT, 0);
  RunTurns(30);
  EXPECT_NE(Holder(HOLDER_CONVERT).frame, nullptr);
}

}  // namespace
