// The team information screen and the tournament guide in the running
// program on the forged game folder: menu 1220 opens the team screen, its
// equipment page gets a scroll bar when the shopping screen that bought a
// sixth item closes, and scrolls; with the guide enabled, menu 1280 opens
// the guide over the entrants' school files, an entrant's page and Back
// work, and the return to the title closes the guide and the recruiting
// list, each in its own holder.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/menu_command.h"
#include "app/scene_sequencer.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/menu_commands.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/info/guide_info.h"
#include "screens/info/team_info.h"
#include "screens/planning/shop_rules.h"
#include "screens/planning/shopping.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

class TeamGuideRoadTest : public RunningProgramTest {
 protected:
  TeamGuideRoadTest() : RunningProgramTest("zrn_team_guide_") {}
  // A season game in June with five items of equipment and the guide of
  // the summer tournament ready (three entrants of the prefecture), saved
  // into slot 1 and loaded back, the season entered up to its commands.
  void LoadGame() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 1, 5, 10, 2);
    seasonclub::PlanPracticeEveryDay(g);
    g.school.budget = 6000;
    for (int k : {0, 3, 9, 14, 20}) Rec_SetU8(g.school, static_cast<std::size_t>(1070 + 4 * k), 1);
    Rec_SetU8(g.system, 96, 1);
    for (int i = 0; i < TAIKAI_ENTRIES; ++i) {
      g.taikai.prefecture[i] = static_cast<I8>(i % 49);
      g.taikai.school[i] = static_cast<U16>(0xFFFF);
    }
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, 12, 34);
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                     g.team.data()),
              0);
    // Two other schools of the prefecture as the forge made them, and the
    // own school.
    for (int i = 0; i < 3; ++i) {
      const int number = i == 2 ? 34 : 1 + i;
      g.taikai.prefecture[i] = 12;
      g.taikai.school[i] = static_cast<U16>(number);
      if (number == 34) continue;
      // Made whole, with its people, when the forged folder has no file yet.
      auto slot = std::make_unique<MatchTeamSlot>();
      slot->school = g.school_db[12][static_cast<std::size_t>(number)];
      ASSERT_EQ(Save_UpdateSchoolFile(0, DATA_FOLDER_GAME, nullptr, &slot->school, sizeof(SchoolRecord), &slot->director,
                                      sizeof(DirectorRecord), slot->managers.data(), sizeof(ManagerTable),
                                      slot->team.data(), sizeof(TeamBlock), 0),
                0);
    }
    ASSERT_EQ(Save_SaveGame(1), 0);
    ASSERT_EQ(Save_LoadGame(1), 0);
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
  }
  static HWND TeamClient() { return Holder(HOLDER_TEAM_INFO).client; }
  static HWND ShopClient() { return Holder(HOLDER_SHOPPING).client; }
  static int FramesWithId(int id) {
    int n = 0;
    for (HWND w = GetWindow(Scene_BaseWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) n += GetDlgCtrlID(w) == id;
    return n;
  }
};

TEST_F(TeamGuideRoadTest, TheEquipmentPageFollowsAPurchaseAndTheGuideOpensAndCloses) {
  ASSERT_NO_FATAL_FAILURE(LoadGame());
  Menu_Command(MainFrame.frame, CMD_TEAM_INFO, 0);
  RunTurns(30);
  ASSERT_NE(TeamClient(), nullptr);
  ClickIn(TeamClient(), 590, 10);  // the equipment tab
  TeamInfoView v{};
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.page, 4);
  EXPECT_EQ(v.item_count, 5);
  EXPECT_EQ(v.scroll_bar, nullptr);

  // A sixth item bought by clicks; the shopping screen's closing refreshes
  // the team screen.
  Menu_Command(MainFrame.frame, CMD_SHOPPING, 0);
  RunTurns(30);
  ASSERT_NE(ShopClient(), nullptr);
  if (ShopState* s = Shopping_StateOf(ShopClient()); s && s->notice) {
    SendMessageA(s->notice, WM_COMMAND, CMD_CLOSE, 0);
    RunTurns(20);
  }
  ClickIn(ShopClient(), SHOPPING_GRID_X[1] + 32, SHOPPING_GRID_Y[0] + 32);
  SendMessageA(ShopClient(), WM_COMMAND, SHOPPING_CMD_BUY, 0);
  RunTurns(10);
  ASSERT_TRUE(Shop_Owned(Game_State().school, 1));
  SendMessageA(ShopClient(), WM_COMMAND, SHOPPING_CMD_RETURN, 0);
  RunTurns(20);
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.item_count, 6);
  ASSERT_NE(v.scroll_bar, nullptr);
  EXPECT_TRUE(IsWindowVisible(v.scroll_bar));
  SendMessageA(TeamClient(), WM_VSCROLL, SCBAR_PAGE_DOWN, 0);
  RunTurns(5);
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.first_row, 1);

  // The guide.
  Menu_Command(MainFrame.frame, CMD_GUIDE, 0);
  RunTurns(30);
  Menu_Command(MainFrame.frame, CMD_GUIDE, 0);
  RunTurns(30);
  EXPECT_EQ(FramesWithId(GUIDE_INFO_FRAME_ID), 1);
  GuideInfoState* guide = GuideInfo_State();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->loaded);
  EXPECT_EQ(guide->entrant_count, 49);
  EXPECT_EQ(guide->load_report.read, 3);
  EXPECT_EQ(guide->load_report.fabricated, 2);
  const GuideSpot spot = Guide_EntrantSpot(1);
  ClickIn(Holder(HOLDER_GUIDE).client, spot.x + 20, spot.y + 6);
  EXPECT_EQ(guide->page, 2);
  SendMessageA(Holder(HOLDER_GUIDE).client, WM_COMMAND, GUIDE_CMD_BACK, 0);
  RunTurns(5);
  EXPECT_EQ(guide->page, 1);

  // The recruiting list (a frame in its own holder) and the guide are both
  // closed by the return to the title.
  ASSERT_EQ(Frame_Create(&Holder(HOLDER_KANYU), "list", WS_CHILD | WS_CLIPSIBLINGS, 0x420000, FRAME_PICTURE_ACTIVE,
                         FRAME_PICTURE_INACTIVE, 10, 10, 300, 200, Scene_BaseWindow(), 507, 24),
            0);
  HWND list = Holder(HOLDER_KANYU).frame;
  HWND guide_frame = Holder(HOLDER_GUIDE).frame;
  ASSERT_TRUE(IsWindow(list));
  Shell_ReturnToTopMenu(MainFrame.frame);
  RunTurns(50);
  EXPECT_FALSE(IsWindow(guide_frame));
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(GuideInfo_State(), nullptr);
}

}  // namespace
