// The information windows in the running program: a watched practice
// match opens the pitcher, runner and batter windows beside the match
// frame, which stays on top; the windows follow the pitches and plays and
// close with the match.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "data/save_slots.h"
#include "data/school_file.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "matchui/siai_sub.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/info/starting_order.h"
#include "tests/app/program_folder.h"
#include "tests/match/team_fixture.h"
#include "tests/screens/starting_order_fixture.h"

namespace {

constexpr int kPrefecture = 12;
constexpr int kOwnSchool = 34;
constexpr int kOpponent = 3;

class InfoWindowsRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Open("zrn_info_road_"); }
  void TearDown() override { folder_.Close(); }

  // Turns of the main loop, 10 ms apart on the virtual clock, until `done`
  // holds; every scene the sequencer stands in is noted. False when `limit`
  // turns ran first.
  template <class Done>
  bool RunUntil(Done done, int limit) {
    int code = 0;
    for (int i = 0; i < limit; ++i) {
      platform::Headless_AdvanceClock(10);
      if (App_RunTurn(&code)) return false;
      if (scenes_.empty() || scenes_.back() != SceneState) scenes_.push_back(SceneState);
      if (done()) return true;
    }
    return false;
  }

  // The club of the starting-order fixture on a fine Wednesday, May 10,
  // with a practice match against school 3 of its prefecture (the west
  // fixture team's file) planned today; the match is watched (speed 2).
  // Saved into slot 1 and loaded back.
  static void LoadPracticeMatchDay() {
    GameState& g = Game_State();
    order_fixture::Fill(g.school, g.team.data());
    g.system.prefecture = kPrefecture;
    g.system.school = kOwnSchool;
    g.school.prefecture = kPrefecture;
    g.school.school = kOwnSchool;
    System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
    DateWord d = 0;
    DateWord_SetMonth(d, 4);
    DateWord_SetDay(d, 9);
    DateWord_SetWeekday(d, 3);
    DateWord_SetWeather(d, WEATHER_FINE);
    g.system.date = d;
    g.system.match_speed = 2;
    g.schedule.first_day_offset = 0;
    g.schedule.codes[39] = 100 * (kOpponent + 1) + 6;
    g.schedule.codes[40] = 1;

    char name[16];
    ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, kPrefecture, kOwnSchool), 0);
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                     g.team.data()),
              0);
    ASSERT_EQ(Save_SaveGame(1), 0);
    ASSERT_EQ(Save_LoadGame(1), 0);
    // The opponent's file in the game folder, where the match day reads it.
    MatchTeamSlot west = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_west.txt");
    west.school.prefecture = kPrefecture;
    west.school.school = kOpponent;
    ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, kPrefecture, kOpponent), 0);
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, west.school, west.director,
                                     west.managers.data(), west.team.data()),
              0);
  }

  bool Seen(int scene) const { return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end(); }

  ProgramFolder folder_;
  std::vector<int> scenes_;
};

std::vector<std::uint8_t> PageOf(ScreenHolderId holder) {
  const SiaiSubState* s = SiaiSub_StateOf(Holder(holder).client);
  if (s == nullptr || s->view.pixels == nullptr) return {};
  return std::vector<std::uint8_t>(s->view.pixels,
                                   s->view.pixels + static_cast<std::ptrdiff_t>(s->view.stride) * s->height);
}

TEST_F(InfoWindowsRoadTest, AWatchedMatchShowsTheThreeWindowsUntilItsEnd) {
  ASSERT_EQ(App_Startup(nullptr), 0);
  platform::Headless_SetAppActive(true);
  ASSERT_FALSE(RunUntil([] { return false; }, 400));
  LoadPracticeMatchDay();
  SceneState = SCENE_WAIT;
  scenes_.clear();
  Menu_Build(MainFrame.frame, 0);

  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_STARTING_MEMBER).client != nullptr; }, 3000));
  RunUntil([] { return false; }, 20);
  SendMessageA(Holder(HOLDER_STARTING_MEMBER).client, WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);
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

  // The rest at the fastest speed; the windows close with the match.
  Match_Current()->settings.speed = 3;
  ASSERT_TRUE(RunUntil([this] { return Seen(SCENE_MATCH_RESULT); }, 400000)) << "the match did not end";
  for (ScreenHolderId h : holders) EXPECT_EQ(Holder(h).frame, nullptr);

  DestroyWindow(MainFrame.frame);
  int code = 0;
  bool quit = false;
  for (int i = 0; i < 2000 && !quit; ++i) quit = App_RunTurn(&code);
  EXPECT_TRUE(quit);
  EXPECT_EQ(App_Shutdown(code), 0);
}

}  // namespace
