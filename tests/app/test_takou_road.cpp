// The scouting reports and the recruiting list in the running program on
// the forged world: a saved club whose manager is back from scouting opens
// the report selection (menu 1240), chooses her report, clicks through the
// data screen's tabs and returns; a minimised data screen comes back with
// menu 5181; the recruiting list (menu 1270) lists the three prospects.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/class_registration.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/chousa_rules.h"
#include "screens/info/kanyu.h"
#include "screens/info/seltakou.h"
#include "screens/info/takou.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr int kPrefecture = 12;
constexpr int kOwn = 3;
constexpr int kScouted = 5;

class TakouRoadTest : public RunningProgramTest {
 protected:
  TakouRoadTest() : RunningProgramTest("zrn_takou_") {}

  // A club of twelve with three managers on May 10: the third is back from
  // scouting school 5 of the prefecture with 20 valid days left; three
  // prospects on the recruiting list. Saved, loaded, the morning reached.
  void ReachTheMorning() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, 4, 9, 3, kPrefecture, kOwn);
    seasonclub::PlanPracticeDays(g, 39, 120);
    g.school.manager_count = 3;
    seasonclub::FillTwelveFirstYears(g);
    for (int i = 0; i < 3; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      Rec_SetU8(m, 0, static_cast<U8>(i | 0x20));
      const std::string sj = cp932::FromUtf8(i == 0 ? "春野" : (i == 1 ? "夏目" : "秋山"));
      std::memcpy(m.family_name, sj.data(), sj.size());
      Rec_SetU8(m, 51, 255);
      Rec_SetU8(m, 52, 255);
    }
    Rec_SetU8(g.managers[2], 51, kPrefecture);
    Rec_SetU8(g.managers[2], 52, kScouted);
    Rec_SetU8(g.managers[2], 53, 8);
    Chousa_SetReportDays(g.system, 2, 20);
    for (int i = 0; i < 3; ++i) {
      PlayerRecord& p = g.kounai[static_cast<std::size_t>(20 + 5 * i)];
      Rec_SetU8(p, 0, static_cast<U8>(21 + 5 * i));
      const std::string sj = cp932::FromUtf8(i == 0 ? "間宮" : "野口");
      std::memcpy(p.family_name, sj.data(), sj.size());
      Rec_SetU8(p, 77, 1);
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    RunTurns(100);
  }

  // The scouted school's file, made whole with a generated team.
  static void WriteScoutedSchool() {
    GameState& g = Game_State();
    SchoolRecord school = g.school_db[kPrefecture][kScouted];
    ASSERT_EQ(school.prefecture, kPrefecture);
    DirectorRecord director{};
    std::array<ManagerRecord, 6> managers{};
    std::array<PlayerRecord, 50> players{};
    ASSERT_EQ(Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, nullptr, &school, sizeof school, &director, sizeof director,
                                    managers.data(), sizeof managers, players.data(), sizeof players, 0),
              0);
    scouted_players_ = School_PlayerCount(school);
  }

  static TakouState* Data() {
    const WindowHolder& h = Holder(HOLDER_TAKOU);
    return h.frame && IsWindow(h.frame) ? Takou_StateOf(h.client) : nullptr;
  }
  void OpenReport() {
    Menu_Command(MainFrame.frame, CMD_SELTAKOU, 0);
    RunTurns(50);
    ASSERT_NE(Holder(HOLDER_SELTAKOU).client, nullptr);
    ClickIn(Holder(HOLDER_SELTAKOU).client, SELTAKOU_ROW_X + 60, SELTAKOU_ROW_Y + SELTAKOU_ROW_STEP * 2 + 10);
  }

  static int scouted_players_;
};

int TakouRoadTest::scouted_players_ = 0;

TEST_F(TakouRoadTest, AReportThroughTheMenusAndTheRecruitingList) {
  ReachTheMorning();
  ASSERT_NO_FATAL_FAILURE(WriteScoutedSchool());
  EXPECT_EQ(Wnd_IsStandInClass(SELTAKOU_CLASS), 0);
  EXPECT_EQ(Wnd_IsStandInClass(TAKOU_CLASS), 0);
  EXPECT_EQ(Wnd_IsStandInClass(KANYU_CLASS), 0);

  ASSERT_NO_FATAL_FAILURE(OpenReport());
  EXPECT_EQ(Holder(HOLDER_SELTAKOU).frame, nullptr);  // the selection closed itself
  TakouState* d = Data();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->loaded, 1);
  EXPECT_EQ(TakouReportSchool.school, kScouted);
  int rows = 0;
  Pvlist_GetRowCount(d->grid, &rows);
  EXPECT_GT(rows, 0);
  EXPECT_LE(rows, scouted_players_);

  HWND client = Holder(HOLDER_TAKOU).client;
  for (int tab : {1, 2, 0}) {
    ClickIn(client, TAKOU_TAB_X[tab] + 50, 12);
    ASSERT_NE(Data(), nullptr);
    EXPECT_EQ(Data()->tab, tab);
    int columns = 0;
    Pvlist_GetColumnCount(Data()->grid, &columns);
    EXPECT_EQ(columns, tab == 1 ? 37 : 5);
  }
  ClickIn(client, 566 + 30, 427 + 10);  // Return
  EXPECT_EQ(Data(), nullptr);

  // Minimised, then brought back by the Window menu's entry.
  ASSERT_NO_FATAL_FAILURE(OpenReport());
  ASSERT_NE(Data(), nullptr);
  HWND frame = Holder(HOLDER_TAKOU).frame;
  ShowWindow(frame, SW_MINIMIZE);
  RunTurns(20);
  ASSERT_TRUE(IsIconic(frame));
  Menu_Command(MainFrame.frame, CMD_OTHER_SCHOOL_DATA, 0);
  RunTurns(20);
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_EQ(Holder(HOLDER_TAKOU).frame, frame);

  // The recruiting list with its three prospects.
  Menu_Command(MainFrame.frame, CMD_KANYU, 0);
  RunTurns(50);
  const WindowHolder& list = Holder(HOLDER_KANYU);
  ASSERT_NE(list.frame, nullptr);
  KanyuState* k = Kanyu_StateOf(GetDlgItem(list.frame, KANYU_CONTENT_ID));
  ASSERT_NE(k, nullptr);
  Pvlist_GetRowCount(k->grid, &rows);
  EXPECT_EQ(rows, 3);
}

}  // namespace
