// The information windows in the running program: a watched practice
// match opens the pitcher, runner and batter windows beside the match
// frame, which stays on top; the windows follow the pitches, the plays and
// a computer pitcher change, and close with the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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
#include "data/match_teams.h"
#include "data/menu_commands.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "match/manager/manager.h"
#include "matchui/siai_sub.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/info/starting_order.h"
#include "tests/app/practice_match_day.h"
#include "tests/match/team_fixture.h"
#include "tests/screens/starting_order_fixture.h"

namespace {

using practice_day::kOpponent;

class InfoWindowsRoadTest : public practice_day::PracticeMatchDayTest {
 protected:
  InfoWindowsRoadTest() : PracticeMatchDayTest("zrn_info_road_") {}
};

std::vector<std::uint8_t> PageOf(ScreenHolderId holder) {
  const SiaiSubState* s = SiaiSub_StateOf(Holder(holder).client);
  if (s == nullptr || s->view.pixels == nullptr) return {};
  return std::vector<std::uint8_t>(s->view.pixels,
                                   s->view.pixels + static_cast<std::ptrdiff_t>(s->view.stride) * s->height);
}

TEST_F(InfoWindowsRoadTest, AWatchedMatchShowsTheThreeWindowsUntilItsEnd) {
  ASSERT_NO_FATAL_FAILURE(StartPracticeMatch(2));
  ASSERT_TRUE(RunUntil([] { return Match_Current() != nullptr; }, 400)) << "the match window did not open";

  // All three windows stand, each with its page, and the match frame is on
  // top of the base window.
  const ScreenHolderId holders[3] = {HOLDER_SIAI_SUBP, HOLDER_SIAI_SUBR, HOLDER_SIAI_SUBB};
  for (ScreenHolderId h : holders) {
    ASSERT_NE(Holder(h).frame, nullptr);
    ASSERT_NE(SiaiSub_StateOf(Holder(h).client), nullptr);
    EXPECT_TRUE(IsWindowVisible(Holder(h).frame));
  }
  EXPECT_EQ(GetTopWindow(WindowHolderBlock[1].frame), Holder(HOLDER_SIAI).frame);

  // The window menu's commands reopen a closed window and restore a
  // minimised one.
  Frame_Close(Holder(HOLDER_SIAI_SUBB).frame);
  ASSERT_EQ(Holder(HOLDER_SIAI_SUBB).frame, nullptr);
  Menu_Command(MainFrame.frame, CMD_SIAI_SUBB, 0);
  ASSERT_NE(Holder(HOLDER_SIAI_SUBB).frame, nullptr);
  EXPECT_NE(SiaiSub_StateOf(Holder(HOLDER_SIAI_SUBB).client), nullptr);
  HWND runner = Holder(HOLDER_SIAI_SUBR).frame;
  ShowWindow(runner, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(runner));
  Menu_Command(MainFrame.frame, CMD_SIAI_SUBR, 0);
  EXPECT_EQ(Holder(HOLDER_SIAI_SUBR).frame, runner);
  EXPECT_FALSE(IsIconic(runner));
  Menu_Command(MainFrame.frame, CMD_SIAI_SUBP, 0);
  EXPECT_NE(Holder(HOLDER_SIAI_SUBP).frame, nullptr);

  // The pitcher's page follows his pitches, the batter's the batters.
  const std::vector<std::uint8_t> pitcherBefore = PageOf(HOLDER_SIAI_SUBP);
  ASSERT_TRUE(RunUntil(
      [] {
        const MatchContext* m = Match_Current();
        if (m == nullptr) return false;
        const MatchSide& s = m->side[Match_FieldingSide(*m)];
        return s.currentPitcherEntry > 0 && s.pitchers[s.currentPitcherEntry - 1].pitches >= 3;
      },
      20000));
  RunUntil([] { return false; }, 200);
  EXPECT_NE(PageOf(HOLDER_SIAI_SUBP), pitcherBefore);
  const std::vector<std::uint8_t> batterBefore = PageOf(HOLDER_SIAI_SUBB);
  const int firstSlot = Match_Current()->side[Match_BattingSide(*Match_Current())].battingSlot;
  ASSERT_TRUE(RunUntil(
      [firstSlot] {
        const MatchContext* m = Match_Current();
        return m != nullptr && m->side[Match_BattingSide(*m)].battingSlot != firstSlot && m->viewMode == 1;
      },
      100000));
  RunUntil([] { return false; }, 50);
  EXPECT_NE(PageOf(HOLDER_SIAI_SUBB), batterBefore);

  // A computer pitcher change: the opponent's starter loses his arm after
  // 36 pitches while a pitcher of its bench finds his best form, and the
  // computer brings him in. When he has taken the mound the pitcher's window
  // already shows him: a fresh drawing of the match as it stands changes
  // nothing on its page.
  MatchContext* m = Match_Current();
  m->settings.speed = 3;
  const int cpu = m->side[0].school->school == kOpponent ? 0 : 1;
  MatchSide& opponent = m->side[cpu];
  ASSERT_TRUE(RunUntil(
      [&opponent] {
        return Match_Current() != nullptr && opponent.currentPitcherEntry > 0 &&
               opponent.pitchers[opponent.currentPitcherEntry - 1].pitches >= 36;
      },
      400000));
  const int starter = opponent.pitchers[opponent.currentPitcherEntry - 1].player;
  int reliever = -1;
  for (int i = 0; i < Match_PlayerCount(*opponent.school) && reliever < 0; ++i) {
    const PlayerRecord& p = opponent.players[i];
    if ((Match_InGameFlags(p) & kInGameBench) && Player_Position(p) == 0) reliever = i;
  }
  ASSERT_GE(reliever, 0) << "no pitcher on the opponent's bench";
  PlayerRecord& tired = opponent.players[starter];
  tired.control = tired.pitch_power = 1;
  PlayerRecord& fresh = opponent.players[reliever];
  fresh.control = fresh.pitch_power = fresh.speed = 15;
  std::fill(std::begin(fresh.breaking), std::end(fresh.breaking), 7);
  m->settings.speed = 2;  // the change is watched
  std::vector<std::uint8_t> beforeChange;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Match_Current() == nullptr) return true;
        if (Match_FieldingSide(*m) != cpu) return false;
        if (m->actors[kActorPitcher].playerIndex == starter) beforeChange = PageOf(HOLDER_SIAI_SUBP);
        return m->actors[kActorPitcher].playerIndex == reliever;
      },
      400000));
  ASSERT_NE(Match_Current(), nullptr) << "the computer kept its pitcher";
  // He has not thrown yet: what the window shows came with the change.
  const PitcherTally& tally = opponent.pitchers[opponent.currentPitcherEntry - 1];
  EXPECT_TRUE(tally.player != reliever || tally.pitches == 0);
  const std::vector<std::uint8_t> shown = PageOf(HOLDER_SIAI_SUBP);
  ASSERT_FALSE(beforeChange.empty());
  EXPECT_TRUE(shown != beforeChange) << "the pitcher's window still shows the starter";
  SiaiSub_RefreshFrom(*m, kInfoPitcher);
  EXPECT_TRUE(PageOf(HOLDER_SIAI_SUBP) == shown) << "the pitcher's window did not follow the change";

  // The rest at the fastest speed; the windows close with the match.
  m->settings.speed = 3;
  ASSERT_TRUE(RunUntil([this] { return Seen(SCENE_MATCH_RESULT); }, 400000)) << "the match did not end";
  for (ScreenHolderId h : holders) EXPECT_EQ(Holder(h).frame, nullptr);

  running_program::CloseProgram();
}

}  // namespace
