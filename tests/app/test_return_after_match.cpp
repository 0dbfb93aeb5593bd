// The way back to the season after a match: the evening after a practice
// match, the schedule step again after a tournament game (it finishes the
// day's round), and in the tournament mode the days without a due match
// skipped before the day is played.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/program_host.h"
#include "app/shell/scene_state.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "media/random.h"
#include "app/scene_return_after_match.h"
#include "season/tournament/play_day.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_fixture.h"
#include "tests/season/season_fixture.h"
#include "tests/season/recording_services.h"
#include "tests/app/scene_test_util.h"
#include "app/shell/info_refresh.h"

namespace {

constexpr int kUntouched = 12345;

class ReturnAfterMatchTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    GameState& g = seasontest::FreshClub(20);
    seasontest::NamedSchoolWorld(g);
    SceneState = kUntouched;
    previous_host_ = Screen_InstallHost(&Program_ScreenHost());
  }
  void TearDown() override {
    Screen_InstallHost(previous_host_);
    OfficialMatchFlag = 0;
    SaveTest::TearDown();
  }

  // A four-school qualifier of prefecture 5, nothing played yet; with
  // `played_rounds` rounds already decided.
  static void Qualifier(int played_rounds) {
    System_SetPlayMode(Game_State().system, PLAY_MODE_TOURNAMENT_DAY);
    Rand_Seed(3);
    Tnmt_ResetForPrefecture(5);
    ASSERT_EQ(Tnmt_BuildBracket(5, 1, TNMT_KIND_QUALIFIER), 0);
    TournamentInfo& info = Game_State().tournament_info;
    ASSERT_EQ(info.depth, 2);
    info.rounds_left = info.depth;
    if (played_rounds > 0) Tnmt_PlayDueMatches(played_rounds + 1, 1);
  }

 private:
  ScreenHost* previous_host_ = nullptr;
};

TEST_F(ReturnAfterMatchTest, TheSceneFollowsTheKindOfMatch) {
  struct Case {
    const char* name;
    int official, play_mode, played_rounds;
    int scene, rounds_left_after;
  };
  const Case cases[] = {
      // A practice match: the evening of the day.
      {"practice match", 0, PLAY_MODE_SEASON_DAY, 0, 3620, 2},
      // A tournament game: the schedule step again, nothing skipped.
      {"tournament game", 1, PLAY_MODE_TOURNAMENT_DAY, 1, 3630, 2},
      // The tournament mode: a match is due at once, no day is skipped.
      {"tournament mode, a match due", 1, PLAY_MODE_TOURNAMENT, 0, 0, 2},
      // The first round was decided: its day is skipped.
      {"tournament mode, first round played", 1, PLAY_MODE_TOURNAMENT, 1, 0, 1},
      // Nothing due on any day: the counter runs down and the day is
      // played once, which settles the tournament.
      {"tournament mode, all played", 1, PLAY_MODE_TOURNAMENT, 2, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Qualifier(c.played_rounds);
    System_SetPlayMode(Game_State().system, c.play_mode);
    OfficialMatchFlag = static_cast<std::uint8_t>(c.official);
    seasontest::RecordingServices shell;
    SceneState = kUntouched;
    Scene_ReturnAfterMatch();
    EXPECT_EQ(SceneState, c.scene);
    EXPECT_EQ(Game_State().tournament_info.rounds_left, c.rounds_left_after);
  }
}

int g_refreshes = 0;
int CountRefresh() {
  ++g_refreshes;
  return 0;
}

// The calls of the way back, in order, through the call table: the season's
// menus and shortcut bar, the screen the season goes on with, the scene, and
// the information screens' refresh at the end.
TEST_F(ReturnAfterMatchTest, TheCallsFollowTheKindOfMatchInOrder) {
  struct Case {
    const char* name;
    int official, play_mode, played_rounds;
    const char* calls;
    int scene, rounds_left_after;
  };
  const Case cases[] = {
      {"practice match", 0, PLAY_MODE_SEASON_DAY, 0,
       "Shortcut_Destroy Bgm_Play(8,-1) Gakkou_Create Menu_Build(0) Shortcut_Build(0) Menu_ResetCommandState(0,0)", 3620,
       2},
      {"tournament game", 1, PLAY_MODE_TOURNAMENT_DAY, 1,
       "Menu_Build(0) Shortcut_Destroy Tnmt_ShowTable Menu_Build(0) Shortcut_Build(0) Menu_EnableCommands(0)", 3630, 2},
      // No due match on any remaining day: the counter runs down to 0 and
      // the day is played once.
      {"tournament mode, nothing due", 1, PLAY_MODE_TOURNAMENT, 2,
       "Menu_Build(0) Shortcut_Destroy Tnmt_ShowTable Menu_Build(0) Shortcut_Build(0) Menu_EnableCommands(0) "
       "Tnmt_PlayDay",
       0, 0},
  };
  const InfoRefreshHooks saved = InfoRefresh;
  for (int i = 0; i < INFO_REFRESH_COUNT; ++i) InfoRefresh.refresh[i] = &CountRefresh;
  const SceneCalls previous = Scene_InstallCalls(scene_test::RecordingCalls());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Qualifier(c.played_rounds);
    System_SetPlayMode(Game_State().system, c.play_mode);
    OfficialMatchFlag = static_cast<std::uint8_t>(c.official);
    scene_test::Calls().clear();
    g_refreshes = 0;
    SceneState = kUntouched;
    Scene_ReturnAfterMatch();
    EXPECT_EQ(scene_test::TakeCalls(), c.calls);
    EXPECT_EQ(SceneState, c.scene);
    EXPECT_EQ(Game_State().tournament_info.rounds_left, c.rounds_left_after);
    EXPECT_EQ(g_refreshes, INFO_REFRESH_COUNT);
    EXPECT_EQ(ScreenMode, SCREEN_MODE_RUN_DAY);
  }
  Scene_InstallCalls(previous);
  InfoRefresh = saved;
}

}  // namespace
