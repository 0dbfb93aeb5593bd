// The starting order in the running program on the forged game folder: a
// saved club on a tournament day with its numbers settled goes from the
// before-match scene to the screen (its explanation once in the game), the
// menu's order command brings the open screen back as it was, a bench
// player is sent in by clicks and OK writes the order and starts the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell_helpers.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/lineup.h"
#include "data/menu_commands.h"
#include "media/path_util.h"
#include "media/palette.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "platform/kernel_objects.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/info/starting_order.h"
#include "season/events/notice_table.h"
#include "tests/app/program_folder.h"
#include "tests/app/running_program.h"
#include "tests/app/tournament_day.h"
#include "tests/screens/starting_order_fixture.h"

namespace {

namespace fs = std::filesystem;
using order_fixture::MemberAt;

constexpr std::size_t kExplainedByte = 0x819f;

class StartingOrderRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Open("zrn_order_");
    root_ = folder_.root;
  }
  void TearDown() override { folder_.Close(); }

  // Turns of the main loop; every scene the sequencer stands in is noted.
  void RunTurns(int turns) {
    int code = 0;
    for (int i = 0; i < turns; ++i) {
      ASSERT_FALSE(App_RunTurn(&code));
      if (scenes_.empty() || scenes_.back() != SceneState) scenes_.push_back(SceneState);
    }
  }
  static HWND Client() { return Holder(HOLDER_STARTING_MEMBER).client; }
  static StartingMemberState* State() { return StartingMember_StateOf(Client()); }
  void Click(HWND grid, int row, int x) {
    PvlistState st;
    Pvlist_GetState(grid, &st);
    POINT p{st.area.left + x, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2};
    ClientToScreen(grid, &p);
    platform::Headless_MouseMove(p.x, p.y);
    RunTurns(20);
    platform::Headless_Click(p.x, p.y);
    RunTurns(40);
  }
  // The club of the fixture as the own school, on the first day of the
  // summer qualifier with its numbers settled, saved into slot 1 and
  // loaded back.
  void LoadTournamentDay() {
    GameState& g = Game_State();
    tournamentday::SetFirstQualifierDay(g);
    Rec_SetU8(g.school, 75, 1);
    g.managers[0].reserved_54[3] = 1;
    ASSERT_NO_FATAL_FAILURE(running_program::SaveAndLoad());
  }
  int Explanations() const {
    const std::string wanted = Evt_NoticeEntry(STARTING_MEMBER_EXPLANATION)->text;
    int n = 0;
    for (const std::string& t : notices_) n += t == wanted;
    return n;
  }
  // The text of the explanation the screen keeps open, noted once per
  // window.
  void WatchNotice() {
    HWND notice = State() ? State()->notice : nullptr;
    if (!notice || !IsWindow(notice) || notice == last_notice_) return;
    MsgWndState st{};
    if (MsgWnd_Inspect(notice, &st) != 0 || !st.text) return;
    notices_.push_back(st.text);
    last_notice_ = notice;
  }

  ProgramFolder folder_;
  std::string root_;
  std::vector<int> scenes_;
  std::vector<std::string> notices_;
  HWND last_notice_ = nullptr;
};

TEST_F(StartingOrderRoadTest, BeforeTheMatchTheOrderIsSetByClicksAndTheMatchStarts) {
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  platform::Headless_SetAppActive(true);
  RunTurns(400);
  LoadTournamentDay();

  SceneState = SCENE_BEFORE_MATCH;
  scenes_.clear();
  for (int turn = 0; turn < 400 && !State(); ++turn) RunTurns(1);
  ASSERT_NE(State(), nullptr);
  RunTurns(50);
  WatchNotice();
  // The numbers are settled: the before-match step goes on to the order.
  EXPECT_EQ(scenes_.front(), SCENE_STARTING_ORDER);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  EXPECT_EQ(Explanations(), 1);
  EXPECT_EQ(Rec_U8(Game_State().system, kExplainedByte), 1);
  // Its close button: the screen hears that it is gone.
  ASSERT_NE(State()->notice, nullptr);
  SendMessageA(State()->notice, WM_COMMAND, CMD_CLOSE, 0);
  RunTurns(50);
  EXPECT_EQ(State()->notice, nullptr);

  // The menu's order command: the open screen comes back, not rebuilt.
  StartingMemberState* opened = State();
  Menu_Command(MainFrame.frame, CMD_STARTING_MEMBER, 0);
  RunTurns(50);
  EXPECT_EQ(State(), opened);
  int frames = 0;
  for (HWND w = GetWindow(Scene_BaseWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    frames += GetDlgCtrlID(w) == STARTING_MEMBER_FRAME_ID;
  }
  EXPECT_EQ(frames, 1);

  // Bench row 2 in for the fourth batter, then OK.
  Click(State()->bench, 2, 60);
  Click(State()->starters, 3, 60);
  EXPECT_EQ(static_cast<int>(State()->lineup.slots[3].playerIndex), MemberAt(11));
  scenes_.clear();
  SendMessageA(Client(), WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);
  RunTurns(200);
  const SchoolRecord& s = Game_State().school;
  EXPECT_EQ(s.registered_position[11], 3);
  EXPECT_EQ(s.batting_place[11], 3);
  EXPECT_EQ(s.registered_position[3], 9);
  EXPECT_EQ(s.batting_place[3], 9);
  EXPECT_EQ(Client(), nullptr);
  ASSERT_FALSE(scenes_.empty());
  EXPECT_EQ(scenes_.front(), SCENE_MATCH_START);
  EXPECT_NE(SceneState, SCENE_MATCH_START);

  // The next match of the game opens the screen without the explanation.
  const std::size_t seen = notices_.size();
  last_notice_ = nullptr;
  SceneState = SCENE_STARTING_ORDER;
  for (int turn = 0; turn < 400 && !State(); ++turn) RunTurns(1);
  ASSERT_NE(State(), nullptr);
  RunTurns(50);
  WatchNotice();
  EXPECT_EQ(State()->notice, nullptr);
  EXPECT_EQ(notices_.size(), seen);

  running_program::CloseProgram();
}

// A club whose order is still the one a new game writes (uniform numbers
// 1 to 9 in a row, the pitcher leading off) meets its first match: the
// starting order opens with the automatic order, which the match then
// uses; the club's own order, once arranged, stays from match to match.
TEST_F(StartingOrderRoadTest, AClubThatNeverArrangedItsOrderStartsFromTheAutomaticOne) {
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  platform::Headless_SetAppActive(true);
  RunTurns(400);
  GameState& g = Game_State();
  tournamentday::SetFirstQualifierDay(g);
  for (int j = 0; j < 16; ++j) {
    g.school.registered_position[j] = static_cast<U8>(j <= 9 ? j : 9);
    g.school.batting_place[j] = static_cast<U8>(j <= 9 ? j : 9);
  }
  // Batters of their own kinds: the pitcher slow and weak, the others
  // faster, keener-eyed or stronger down the numbers.
  for (int r = 0; r < 16; ++r) {
    PlayerRecord& p = g.team[static_cast<std::size_t>(order_fixture::kFirstMember + r)];
    p.running = static_cast<U8>(r == 0 ? 1 : 3 + (r * 5) % 11);
    p.eye = static_cast<U8>(r == 0 ? 1 : 2 + (r * 7) % 11);
    p.power = static_cast<U16>(r == 0 ? 1 : 10 + (r * 3) % 13);
  }
  ASSERT_NO_FATAL_FAILURE(running_program::SaveAndLoad());
  SchoolRecord automatic = Game_State().school;
  Lineup_AutoOrder(Game_State().team.data(), automatic, Game_State().director);

  SceneState = SCENE_BEFORE_MATCH;
  for (int turn = 0; turn < 400 && !State(); ++turn) RunTurns(1);
  ASSERT_NE(State(), nullptr);
  RunTurns(50);
  const SchoolRecord& s = Game_State().school;
  EXPECT_EQ(std::memcmp(s.batting_place, automatic.batting_place, 16), 0);
  EXPECT_EQ(std::memcmp(s.registered_position, automatic.registered_position, 16), 0);
  // The screen lists the automatic order: its first batter is not the
  // pitcher (uniform number 1).
  const int leadoff = static_cast<int>(State()->lineup.slots[0].playerIndex);
  EXPECT_NE(leadoff, order_fixture::kFirstMember) << "the pitcher still leads off";
  for (int k = 0; k < 16; ++k) {
    if (s.batting_place[k] == 0) {
      EXPECT_EQ(leadoff, s.registered[k]);
    }
  }

  // The director arranges his own (two batters exchanged) and OK: the next
  // match keeps it.
  Click(State()->starters, 0, 60);
  Click(State()->starters, 1, 60);
  SendMessageA(Client(), WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);
  RunTurns(200);
  ASSERT_EQ(Client(), nullptr);
  const SchoolRecord arranged = Game_State().school;
  SceneState = SCENE_STARTING_ORDER;
  for (int turn = 0; turn < 400 && !State(); ++turn) RunTurns(1);
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(std::memcmp(Game_State().school.batting_place, arranged.batting_place, 16), 0);

  running_program::CloseProgram();
}

// The text box beside the manager's place: whether or not a club manager
// sits on the bench, it asks for the order ("オーダーを決めてください。");
// only a bench manager adds her face beside it.
TEST_F(StartingOrderRoadTest, TheTextBoxAsksForTheOrderWithOrWithoutABenchManager) {
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  platform::Headless_SetAppActive(true);
  RunTurns(400);
  for (bool bench_manager : {true, false}) {
    SCOPED_TRACE(bench_manager ? "a manager on the bench" : "no manager on the bench");
    GameState& g = Game_State();
    tournamentday::SetFirstQualifierDay(g);
    Rec_SetU8(g.school, 75, 1);
    g.managers[0].reserved_54[3] = bench_manager ? 1 : 0;
    ASSERT_NO_FATAL_FAILURE(running_program::SaveAndLoad());
    SceneState = SCENE_STARTING_ORDER;
    for (int turn = 0; turn < 400 && !State(); ++turn) RunTurns(1);
    ASSERT_NE(State(), nullptr);
    RunTurns(50);
    const StartingMemberState& st = *State();
    EXPECT_EQ(st.manager, bench_manager ? 0 : -1);
    // Ink in the white text box (469, 15) - (669, 97): the request's words.
    int ink = 0;
    for (int y = 15; y < 97; ++y) {
      for (int x = 469; x < 669; ++x) {
        ink += st.view.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(st.view.stride) +
                              static_cast<std::size_t>(x)] != COLOUR_WHITE;
      }
    }
    EXPECT_GT(ink, 100);
    SendMessageA(Client(), WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);
    RunTurns(200);
    ASSERT_EQ(Client(), nullptr);
  }
  running_program::CloseProgram();
}

}  // namespace
