// The events' scenes in the real message window through the program's
// season services, answered by clicks: the camp question's choice comes
// back through the reply router as the reply that books the camp.
#include <gtest/gtest.h>

#include "app/net_loop_window.h"
#include "app/season_services_impl.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shell_globals.h"
#include "data/tables.h"
#include "platform/win_types.h"
#include "screens/planning/schedule.h"
#include "season/events/event_records.h"
#include "season/events/event_scene.h"
#include "season/events/morning_events.h"
#include "tests/app/message_test_util.h"

namespace {

class EventWindowTest : public msg_test::MessageTest {
 protected:
  void SetUp() override {
    msg_test::MessageTest::SetUp();
    NetLoopHolder.frame = owner_;
    WindowHolderBlock[1].frame = parent_;
    AdvanceModeFlag = 0;
    App_InstallSeasonServices();
    GameState& g = Game_State();
    g.school.first_years = 10;
    g.school.second_years = 8;
    g.school.manager_count = 1;
    g.school.budget = 50;
  }
  void TearDown() override {
    NetLoopHolder = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Season_InstallServices(nullptr);
    msg_test::MessageTest::TearDown();
  }
  // Answers the last reply as the main loop does.
  WPARAM Route() {
    const std::vector<WPARAM> replies = OwnerCommands(owner_);
    EXPECT_FALSE(replies.empty());
    if (replies.empty()) return 0;
    msg_test::Commands().clear();
    NetLoop_OnCommand(owner_, replies.back());
    return replies.back();
  }
};

TEST_F(EventWindowTest, CampQuestionAnsweredByAClick) {
  GameState& g = Game_State();
  Rec_SetU8(g.system, evt::kCampKind, 1);
  ASSERT_EQ(Evt_AskTrainingCamp(nullptr), CampQuestionOutcome::Asked);
  HWND hwnd = MsgWndHolder.client;
  ASSERT_NE(hwnd, nullptr);
  ClickIn(hwnd, 200, 120);  // on to the choices
  MsgWndState s{};
  ASSERT_EQ(MsgWnd_Inspect(hwnd, &s), 0);
  ASSERT_EQ(s.choice_count, 4);
  ClickIn(hwnd, 140, 167);  // the second choice: a cheap place
  EXPECT_EQ(Route(), MAKEWPARAM(100, 2));
  EXPECT_EQ(Rec_U8(g.system, evt::kCampKind), 3);
  EXPECT_EQ(SceneState, 6900);

  // Asked again at 6900: 18 members at one each fit the budget of 50.
  ASSERT_EQ(Evt_AskTrainingCamp(nullptr), CampQuestionOutcome::Asked);
  hwnd = MsgWndHolder.client;
  ASSERT_NE(hwnd, nullptr);
  ClickIn(hwnd, 200, 120);
  EXPECT_EQ(Route(), MAKEWPARAM(120, 0xFFFF));
  EXPECT_EQ(SceneState, 3610);
  EXPECT_EQ(g.school.budget, 32);
  EXPECT_EQ(Rec_U8(g.system, evt::kCampKind), 7);
}

}  // namespace
