// The drawn-match lottery and the school-song ceremony in the running
// program on the forged game folder: a tournament-day match drawn by score
// goes to the lottery (4500), the user picks cards by the mouse, the result
// screen (4400) and the after-match step (4600) follow, and the bracket has
// the lottery's winner; a won final's championship picture leads to the
// ceremony (7200), whose click ends in the result screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/class_registration.h"
#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/screen_ids.h"
#include "app/shell_helpers.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "matchui/hikiwake.h"
#include "matchui/kekka.h"
#include "matchui/kouka.h"
#include "matchui/match_orders.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "season/tournament/tournament.h"
#include "tests/app/tournament_day.h"
#include "tests/screens/starting_order_fixture.h"

namespace {

class LotteryCeremonyRoadTest : public TournamentDayTest {
 protected:
  LotteryCeremonyRoadTest() : TournamentDayTest("zrn_hikiwake_") {}
  static HWND Lottery() { return Holder(HOLDER_HIKIWAKE).client; }

  // Clicks the open message window on until it has gone.
  void ClickThroughMessage() {
    for (int i = 0; i < 10 && MsgWndHolder.client && IsWindow(MsgWndHolder.client); ++i) {
      RECT r{};
      GetWindowRect(MsgWndHolder.client, &r);
      platform::Headless_Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      RunTurns(4);
    }
  }
};

TEST_F(LotteryCeremonyRoadTest, ADrawnTournamentMatchGoesToTheLotteryAndTheBracketMovesOn) {
  EXPECT_EQ(Wnd_IsStandInClass(HIKIWAKE_CLASS), 0);
  // Today's bracket with the own match due, drawn by score.
  ASSERT_EQ(Tnmt_CreateSummerQualifier(), 0);
  ASSERT_NE(Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 0), 0) << "the own match is due";
  const int node = Game_State().tournament_info.own_node;
  ASSERT_GE(node, 0);
  const bool userFirst = PracticeOpponentSide == 1;
  MatchOrders.setup[4] = userFirst ? 0 : 1;
  ActiveMatchKind = 4;
  OfficialMatchFlag = 1;
  Tnmt_RecordOwnResult(0, 2, 2, 0);
  ASSERT_EQ(Tnmt_Nodes()[node].left_runs, Tnmt_Nodes()[node].right_runs) << "a draw waits for the lottery";

  scenes_.clear();
  SceneState = SCENE_DRAW_LOTTERY;
  RunTurns(10);
  std::string trail;
  for (int v : scenes_) trail += std::to_string(v) + " ";
  ASSERT_NE(Lottery(), nullptr) << trail << " booked " << Hikiwake_Booked() << " frame "
                                << Holder(HOLDER_HIKIWAKE).frame;
  ClickThroughMessage();
  ASSERT_EQ(Hikiwake_Lottery().input, HIKIWAKE_INPUT_PICKING);
  // The user takes a face-down card on each of his turns.
  for (int turn = 0; turn < 100 && !Hikiwake_Lottery().allTaken; ++turn) {
    const HikiwakeLottery& lot = Hikiwake_Lottery();
    if (!Hikiwake_ComputerTurn(lot)) {
      int card = 0;
      while (lot.card[card] == HIKIWAKE_CARD_TAKEN) ++card;
      const int x = card < HIKIWAKE_ROW ? 112 + 48 * card : 136 + 48 * (card - HIKIWAKE_ROW);
      const int y = card < HIKIWAKE_ROW ? 196 : 248;
      PostMessageA(Lottery(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
      PostMessageA(Lottery(), WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    }
    RunTurns(1);
  }
  ASSERT_TRUE(Hikiwake_Lottery().allTaken);
  for (int i = 0; i < 200 && !Hikiwake_Booked(); ++i) RunTurns(1);
  ASSERT_TRUE(Hikiwake_Booked());
  RunTurns(4);
  ClickThroughMessage();
  for (int i = 0; i < 100 && !Holder(HOLDER_KEKKA).client; ++i) RunTurns(1);
  ASSERT_NE(Holder(HOLDER_KEKKA).client, nullptr) << "the result screen";
  EXPECT_EQ(Lottery(), nullptr);
  EXPECT_TRUE(Seen(SCENE_MATCH_RESULT));
  // The lottery's winner is in the bracket.
  const bool userWon = Hikiwake_UserWon(Hikiwake_Lottery());
  EXPECT_EQ(MatchOrders.setup[5], userWon ? 2 : 0);
  EXPECT_EQ(Tnmt_Nodes()[node].result, userWon == userFirst ? 0 : 1);
  SendMessageA(Holder(HOLDER_KEKKA).client, WM_COMMAND, KEKKA_CMD_RETURN, 0);
  RunTurns(20);
  EXPECT_TRUE(Seen(SCENE_AFTER_MATCH));
}

TEST_F(LotteryCeremonyRoadTest, AWonFinalPlaysTheSchoolSongThenTheResult) {
  EXPECT_EQ(Wnd_IsStandInClass(KOUKA_CLASS), 0);
  ActiveMatchKind = 5;
  scenes_.clear();
  SceneState = SCENE_WAIT;
  ASSERT_EQ(Screen_Host().OpenScreen(SCREEN_SEASON_PICTURE, 7), 0);
  for (int i = 0; i < 400 && !Holder(HOLDER_KOUKA).client; ++i) {
    if (HWND season = Holder(HOLDER_SEASON).client) {
      RECT r{};
      GetWindowRect(season, &r);
      platform::Headless_Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    RunTurns(1);
  }
  ASSERT_NE(Holder(HOLDER_KOUKA).client, nullptr) << "the ceremony";
  EXPECT_TRUE(Seen(SCENE_SCHOOL_SONG));
  RunTurns(40);
  ASSERT_NE(Holder(HOLDER_KOUKA).client, nullptr);
  RECT r{};
  GetWindowRect(Holder(HOLDER_KOUKA).client, &r);
  platform::Headless_Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  for (int i = 0; i < 40 && !Holder(HOLDER_KEKKA).client; ++i) RunTurns(1);
  EXPECT_EQ(Holder(HOLDER_KOUKA).client, nullptr);
  EXPECT_TRUE(Seen(SCENE_MATCH_RESULT));
  EXPECT_NE(Holder(HOLDER_KEKKA).client, nullptr);
}

}  // namespace
