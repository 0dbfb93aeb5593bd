// Time-outs and the mound visit in the running program: in a watched
// practice match the director's side, in the field, sends the messenger
// with the second piece of advice; the fielders gather and play goes on.
// Clicks on the match window call time and resume play, and a fourth visit
// is refused.
#include <gtest/gtest.h>

#include "app/menu_command.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/info/starting_order.h"
#include "tests/app/practice_match_day.h"

namespace {

class MoundVisitRoadTest : public practice_day::PracticeMatchDayTest {
 protected:
  MoundVisitRoadTest() : PracticeMatchDayTest("zrn_mound_road_") {}

  static void ClickIn(HWND hwnd, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    platform::Headless_Click(pt.x, pt.y);
    platform::Headless_RunUntilIdle();
  }

  // The director's side fields and the orders are open.
  bool WaitForOrdersInTheField(int ownSide) {
    return RunUntil(
        [ownSide] {
          const MatchContext* m = Match_Current();
          return m != nullptr && m->viewMode == 1 && m->flow.ordersLocked == 0 && m->substitutionPhase == 0 &&
                 m->field.tick.openingStage == 0 && Match_FieldingSide(*m) == ownSide && Menu_GetMode() == 2;
        },
        60000);
  }
};

TEST_F(MoundVisitRoadTest, TheMessengerWalksAndPlayGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartPracticeMatch(2));
  ASSERT_TRUE(RunUntil([] { return Match_Current() != nullptr; }, 400));
  const int ownSide = MatchOrders.setup[MATCH_SETUP_USER_SIDE];

  // 152: the prompt; its second line of advice sends the messenger.
  ASSERT_TRUE(WaitForOrdersInTheField(ownSide));
  MatchContext* m = Match_Current();
  Menu_Command(MainFrame.frame, CMD_MESSENGER, 0);
  HWND prompt = MsgWndHolder.client;
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(m->field.play.moundVisitFlag, 1);
  EXPECT_EQ(m->pause, 1);
  EXPECT_EQ(MatchOrders.timeout, 1);
  ClickIn(prompt, 200, 120);  // on to the choices
  ClickIn(prompt, 140, 97);  // the second advice line (the director alone speaks: rows from y 79)
  ASSERT_TRUE(RunUntil([m] { return m->viewMode == 0; }, 50)) << "the visit did not start";
  EXPECT_FALSE(IsWindow(prompt));
  EXPECT_EQ(m->screen.moundVisits, 1);
  ASSERT_TRUE(RunUntil([m] { return m->field.tick.moundTalkShown == 1; }, 5000)) << "the messenger never arrived";
  ASSERT_TRUE(RunUntil([m] { return m->field.play.moundVisitFlag == 0; }, 5000));
  EXPECT_EQ(m->viewMode, 1);
  EXPECT_EQ(m->pause, 0);
  const int pitches = m->pitchCounter[0] + m->pitchCounter[1];
  ASSERT_TRUE(RunUntil([m, pitches] { return m->pitchCounter[0] + m->pitchCounter[1] > pitches; }, 20000))
      << "play did not go on";

  // Clicks on the match window call time and resume play.
  ASSERT_TRUE(RunUntil([m] { return m->viewMode == 1 && m->flow.ordersLocked == 0 && m->pause == 0; }, 20000));
  ClickIn(MatchWindow, 320, 240);
  EXPECT_EQ(m->pause, 1);
  EXPECT_EQ(MatchOrders.timeout, 1);
  const int stopped = m->pitchCounter[0] + m->pitchCounter[1];
  RunUntil([] { return false; }, 500);
  EXPECT_EQ(m->pitchCounter[0] + m->pitchCounter[1], stopped) << "no pitch while time is out";
  ClickIn(MatchWindow, 320, 240);
  EXPECT_EQ(m->pause, 0);
  EXPECT_EQ(MatchOrders.timeout, 0);

  // After three visits the messenger stays on the bench.
  ASSERT_TRUE(WaitForOrdersInTheField(ownSide));
  m = Match_Current();
  m->screen.moundVisits = 3;
  Menu_Command(MainFrame.frame, CMD_MESSENGER, 0);
  HWND refusal = MsgWndHolder.client;
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(m->field.play.moundVisitFlag, 1);
  ClickIn(refusal, 200, 120);  // the one line read: the reply 300
  ASSERT_TRUE(RunUntil([m] { return m->field.play.moundVisitFlag == 0; }, 50));
  EXPECT_EQ(m->screen.moundVisits, 3);
  EXPECT_EQ(m->viewMode, 1);
  EXPECT_EQ(m->pause, 1) << "time stays called until the director's click";
  ClickIn(MatchWindow, 320, 240);
  EXPECT_EQ(m->pause, 0);

  // The program closes with the match on the screen.
  running_program::CloseProgram();
}

}  // namespace
