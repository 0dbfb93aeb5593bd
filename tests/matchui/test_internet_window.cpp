// The match window of an internet match: the caption while the opponent
// changes players, and the wait for the opponent's play end before this
// side's defensive change, shown over the match. Both held to goldens.
#include <gtest/gtest.h>

#include <functional>

#include "app/shell/message_window.h"
#include "match/flow/internet.h"
#include "matchui/manager_comment_window.h"
#include "tests/match/quiet_link.h"
#include "tests/matchui/match_harness.h"

namespace {

using namespace matchuitest;

using matchtest::QuietLink;

class InternetWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Bound before the match opens, since the match takes its lockstep state from this binding.
    Siai_BindInternetLink(&link, &state);
    MatchSpec spec;
    spec.kind = kMatchKindInternet;
    desktop.Open(spec);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
  }
  // The message window may outlive a test, so it is destroyed and its holder blanked. The binding
  // goes last, after the match that uses it has closed.
  void TearDown() override {
    if (MsgWndHolder.client != nullptr && IsWindow(MsgWndHolder.client)) DestroyWindow(MsgWndHolder.client);
    MsgWndHolder = WindowHolder{};
    desktop.Close();
    Siai_BindInternetLink(nullptr, nullptr);
  }
  QuietLink link;
  LockstepState state;
  // Declared after link and state, so it is destroyed before them.
  MatchDesktop desktop;
};

TEST_F(InternetWindowTest, TheCaptionShowsWhileTheOpponentChangesPlayers) {
  MatchContext& m = desktop.match();
  ASSERT_EQ(m.lockstep, &state) << "an internet match plays through the bound link";
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.field.tick.openingStage == 0 && c.flow.framesReady >= 20; }, 8000));
  state.substitution_pause = 1;
  const int ready = m.flow.framesReady;
  // Waits for one more frame, so that the picture is made with the pause already set.
  ASSERT_TRUE(desktop.RunUntil([ready](const MatchContext& c) { return c.flow.framesReady > ready; }, 50));
  EXPECT_EQ(link.LinkUp(), true);
  EXPECT_EQ(state.exchange_step, 0u) << "no synchronisation while the opponent changes players";
  desktop.ExpectGolden("internet_opponent_changing");
}

TEST_F(InternetWindowTest, TheWaitForTheOpponentShowsOverTheMatch) {
  MatchContext& m = desktop.match();
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& c) { return c.field.tick.openingStage == 0 && c.flow.framesReady >= 20; }, 8000));
  bool shot = false;
  // Siai_WaitForOpponent does not return until the opponent is done, so the picture has to be
  // taken from inside the wait. Pending messages run first to let the windows paint, and the shot
  // is cut from the whole desktop so that a window lying over the match is included.
  link.onWait = [&] {
    if (!shot) {
      shot = true;
      platform::Headless_RunUntilIdle();
      const platform::Image image = platform::Png_Crop(platform::Png_SnapshotDesktop(), [] {
        RECT r{};
        GetWindowRect(MainFrame.frame, &r);
        return r;
      }());
      const platform::GoldenResult result =
          platform::Png_CompareGolden(image, std::string(ZRN_GOLDEN_DIR) + "/internet_opponent_wait.png");
      EXPECT_TRUE(result.ok) << result.message;
    }
    // Ends the wait; without it the call below would keep waiting.
    state.opponent_done = 1;
  };
  EXPECT_TRUE(Siai_WaitForOpponent(m));
  EXPECT_TRUE(shot);
}

}  // namespace
