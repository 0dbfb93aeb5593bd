// The information windows in the running program: a watched practice
// match opens the pitcher, runner and batter windows beside the match
// frame, which stays on top; the windows follow the pitches, the plays and
// a computer pitcher change, and close with the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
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
#include "match/manager/manager.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "matchui/siai_sub.h"
#include "platform/desktop.h"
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

// The three windows stand beside the match frame (the pitcher's at its
// right edge and top, the batter's at its left edge and bottom, the
// runner's at its right edge and bottom) and wholly inside the screen and
// the base window, whatever the desktop and whatever places earlier
// matches left in the saved-position table.
class InfoWindowsPlaceRoadTest : public InfoWindowsRoadTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void TearDown() override {
    platform::Desktop_Resize(platform::kDefaultDesktopWidth, platform::kDefaultDesktopHeight);
    InfoWindowsRoadTest::TearDown();
  }
};

RECT ScreenRect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_P(InfoWindowsPlaceRoadTest, TheWindowsStandBesideTheMatchFrameInsideTheScreen) {
  const auto [width, height] = GetParam();
  platform::Desktop_Resize(width, height);
  // Places an earlier match left: each window over the field.
  for (int index : {44, 45, 46}) SavedPositionTable[index] = RECT{100, 60, 266, 182};
  ASSERT_NO_FATAL_FAILURE(StartPracticeMatch(2));
  ASSERT_TRUE(RunUntil([] { return Match_Current() != nullptr; }, 400)) << "the match window did not open";
  RunUntil([] { return false; }, 50);

  const RECT screen{0, 0, width, height};
  EXPECT_TRUE(Inside(ScreenRect(MainFrame.frame), screen));
  HWND base = WindowHolderBlock[1].frame;
  RECT visible{};
  GetClientRect(base, &visible);
  MapWindowPoints(base, nullptr, reinterpret_cast<POINT*>(&visible), 2);
  const RECT frame = ScreenRect(Holder(HOLDER_SIAI).frame);
  const RECT pitcher = ScreenRect(Holder(HOLDER_SIAI_SUBP).frame);
  const RECT batter = ScreenRect(Holder(HOLDER_SIAI_SUBB).frame);
  const RECT runner = ScreenRect(Holder(HOLDER_SIAI_SUBR).frame);
  EXPECT_EQ(pitcher.left, frame.right);
  EXPECT_EQ(pitcher.top, frame.top);
  EXPECT_EQ(batter.left, frame.left);
  EXPECT_EQ(batter.top, frame.bottom);
  EXPECT_EQ(runner.left, frame.right);
  EXPECT_EQ(runner.top, frame.bottom);
  const std::pair<const char*, RECT> windows[] = {
      {"match frame", frame}, {"pitcher", pitcher}, {"batter", batter}, {"runner", runner}};
  for (const auto& [name, r] : windows) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Inside(r, screen)) << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
    EXPECT_TRUE(Inside(r, visible)) << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
    if (std::string(name) != "match frame") {
      EXPECT_FALSE(Overlap(r, frame));
    }
  }
  // A window closed and opened again from the Window menu comes back
  // beside the frame, not where it stood when it was closed.
  HWND old = Holder(HOLDER_SIAI_SUBB).frame;
  POINT over{frame.left + 20, frame.top + 20};
  ScreenToClient(base, &over);
  SetWindowPos(old, nullptr, over.x, over.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Frame_Close(old);
  Menu_Command(MainFrame.frame, CMD_SIAI_SUBB, 0);
  ASSERT_NE(Holder(HOLDER_SIAI_SUBB).frame, nullptr);
  const RECT again = ScreenRect(Holder(HOLDER_SIAI_SUBB).frame);
  EXPECT_EQ(again.left, frame.left);
  EXPECT_EQ(again.top, frame.bottom);

  running_program::CloseProgram();
}

INSTANTIATE_TEST_SUITE_P(Desktops, InfoWindowsPlaceRoadTest,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(1280, 1024)),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
