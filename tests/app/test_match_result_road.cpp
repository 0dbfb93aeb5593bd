// The result screen in the running program on the forged game folder: a
// match of a tournament day played to its end reaches scene 4400 and the
// screen with the match's own box score; the HTML button writes the page,
// the pages turn, and Return leads on to the after-match step and the
// evening's steps. A return to the title while the screen is open keeps
// the reset's scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/class_registration.h"
#include "app/menu_command.h"
#include "app/screen_registry.h"
#include "app/shell/frame.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell_helpers.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/menu_commands.h"
#include "matchui/kekka.h"
#include "matchui/match_orders.h"
#include "matchui/settlement_service.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "season/tournament/tournament.h"
#include "tests/app/tournament_day.h"
#include "tests/screens/starting_order_fixture.h"

namespace {

namespace fs = std::filesystem;

class MatchResultRoadTest : public TournamentDayTest {
 protected:
  MatchResultRoadTest() : TournamentDayTest("zrn_kekka_") {}
  static HWND Client() { return Holder(HOLDER_KEKKA).client; }

  // The match from its start to the result screen.
  void PlayMatch() {
    PracticeOpponentSide = 1;  // the own school bats first
    MatchTeamSlot& other = MatchTeam_Slot(MATCH_SLOT_B);
    const GameState& g = Game_State();
    std::memcpy(static_cast<void*>(&other.school), &g.school, sizeof other.school);
    std::memcpy(static_cast<void*>(&other.director), &g.director, sizeof other.director);
    std::memcpy(static_cast<void*>(other.managers.data()), g.managers.data(), sizeof other.managers);
    std::memcpy(static_cast<void*>(other.team.data()), g.team.data(), sizeof other.team);
    SceneState = SCENE_MATCH_START;
    scenes_.clear();
    for (int turn = 0; turn < 200000 && !Client(); ++turn) RunTurns(1);
    ASSERT_NE(Client(), nullptr) << "the result screen did not open";
    RunTurns(20);
  }
};

TEST_F(MatchResultRoadTest, AMatchEndsOnTheResultScreenAndReturnGoesOn) {
  // The screen's own class, not a stand-in.
  EXPECT_EQ(Wnd_IsStandInClass(KEKKA_CLASS), 0);
  PlayMatch();
  EXPECT_TRUE(Seen(SCENE_MATCH));
  EXPECT_TRUE(Seen(SCENE_MATCH_RESULT));
  EXPECT_EQ(SceneState, SCENE_WAIT);
  KekkaState* s = Kekka_StateOf(Client());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->record, &LastMatchResult);
  // The match's own box score: the summer qualifier's title, both teams'
  // batting lines.
  EXPECT_EQ(std::string(LastMatchResult.title), cp932::FromUtf8("全国高校野球選手権（地方大会）"));
  EXPECT_GE(LastMatchResult.innings, 1);
  EXPECT_GE(LastMatchResult.batting[0].rows, 9);
  EXPECT_GE(LastMatchResult.batting[1].rows, 9);
  EXPECT_EQ(s->page, 0);

  SendMessageA(Client(), WM_COMMAND, KEKKA_CMD_HTML, 0);
  bool written = false;
  for (const auto& e : fs::directory_iterator(fs::path(folder_.root) / "html")) {
    written = written || e.path().extension() == ".html";
  }
  EXPECT_TRUE(written);
  SendMessageA(Client(), WM_COMMAND, KEKKA_CMD_NEXT, 0);
  EXPECT_EQ(s->page, 1);
  SendMessageA(Client(), WM_COMMAND, KEKKA_CMD_PREVIOUS, 0);
  SendMessageA(Client(), WM_COMMAND, KEKKA_CMD_PREVIOUS, 0);
  EXPECT_EQ(s->page, 6);

  scenes_.clear();
  SendMessageA(Client(), WM_COMMAND, KEKKA_CMD_RETURN, 0);
  RunTurns(50);
  EXPECT_EQ(Client(), nullptr);
  ASSERT_FALSE(scenes_.empty());
  EXPECT_EQ(scenes_.front(), SCENE_AFTER_MATCH);
  EXPECT_TRUE(Seen(SCENE_NEXT_DAY_PLUGINS) || Seen(SCENE_EVENING_PLUGINS));
}

TEST_F(MatchResultRoadTest, TheWindowMenuEntryRestoresTheResultMinimisedAtTheMatchsEnd) {
  PlayMatch();
  const HWND frame = Holder(HOLDER_KEKKA).frame;
  ASSERT_NE(frame, nullptr);
  // The frame's own minimise button.
  SendMessageA(frame, WM_COMMAND, CMD_SYS_MINIMIZE, 0);
  RunTurns(5);
  ASSERT_TRUE(IsIconic(frame));
  Menu_Command(MainFrame.frame, CMD_KEKKA, 0);
  RunTurns(5);
  EXPECT_EQ(Holder(HOLDER_KEKKA).frame, frame);
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_TRUE(IsWindowVisible(frame));
  // Opened again by the sequencer's call, the open result comes back too.
  SendMessageA(frame, WM_COMMAND, CMD_SYS_MINIMIZE, 0);
  RunTurns(5);
  ASSERT_TRUE(IsIconic(frame));
  EXPECT_EQ(Screen_Open(SCREEN_MATCH_RESULT), 0);
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_EQ(Holder(HOLDER_KEKKA).frame, frame);
}

TEST_F(MatchResultRoadTest, AQualifierMatchCarriesItsRoundAndItsGameOfTheDay) {
  // The qualifier's first day: the bracket's first round is due; the games
  // before the own one in the bracket's order are played first.
  ASSERT_EQ(Tnmt_CreateSummerQualifier(), 0);
  ASSERT_NE(Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 0), 0) << "the own match is due";
  int playedBefore = 0;
  for (int i = 0; i < Tnmt_NodeCount(); ++i)
    if (Tnmt_Nodes()[i].left >= 0 && Tnmt_Nodes()[i].result != -1) ++playedBefore;
  OfficialMatchFlag = 1;
  scenes_.clear();
  SceneState = SCENE_MATCH_START;
  for (int turn = 0; turn < 200000 && !Client(); ++turn) RunTurns(1);
  ASSERT_NE(Client(), nullptr) << "the result screen did not open";
  EXPECT_EQ(std::string(LastMatchResult.title), cp932::FromUtf8("全国高校野球選手権（地方大会）"));
  EXPECT_EQ(LastMatchResult.round, 1);
  EXPECT_EQ(LastMatchResult.gameOfDay, playedBefore + 1);
  const int minutes = LastMatchResult.hours * 60 + LastMatchResult.minutes;
  EXPECT_GE(minutes, 45);
  EXPECT_LE(minutes, 300);
  EXPECT_EQ(LastMatchResult.attendance, 0);
}

TEST_F(MatchResultRoadTest, AReturnToTheTitleWhileTheScreenIsOpenKeepsTheResetsScene) {
  PlayMatch();
  scenes_.clear();
  Screen_Host().ReturnToTitle();
  RunTurns(50);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_FALSE(Seen(SCENE_AFTER_MATCH));
}

}  // namespace
