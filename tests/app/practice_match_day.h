// The real program on the forged game folder with a saved club whose
// practice match is planned today: the base of the road tests that play a
// match in the running program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

#include "app/menu_command.h"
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
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/command_screen.h"
#include "screens/info/starting_order.h"
#include "tests/app/program_folder.h"
#include "tests/app/running_program.h"
#include "tests/match/team_fixture.h"
#include "tests/screens/starting_order_fixture.h"

namespace practice_day {

constexpr int kPrefecture = 12;
constexpr int kOwnSchool = 34;
constexpr int kOpponent = 3;

class PracticeMatchDayTest : public ::testing::Test {
 protected:
  explicit PracticeMatchDayTest(const char* folderPrefix) : prefix_(folderPrefix) {}
  void SetUp() override { folder_.Open(prefix_); }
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
      AcceptNumbers();
      if (done()) return true;
    }
    return false;
  }

  // The club of the starting-order fixture on a fine Wednesday, May 10,
  // with a practice match against school 3 of its prefecture (the west
  // fixture team's file) planned today; the matches run at `speed`. Saved
  // into slot 1 and loaded back.
  static void LoadPracticeMatchDay(int speed) {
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
    g.system.match_speed = static_cast<std::uint8_t>(speed);
    g.schedule.first_day_offset = 0;
    g.schedule.codes[39] = 100 * (kOpponent + 1) + 6;
    g.schedule.codes[40] = 1;
    ASSERT_NO_FATAL_FAILURE(running_program::SaveAndLoad());
    // The opponent's file in the game folder, where the match day reads it.
    char name[16];
    MatchTeamSlot west = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_west.txt");
    west.school.prefecture = kPrefecture;
    west.school.school = kOpponent;
    ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, kPrefecture, kOpponent), 0);
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, west.school, west.director,
                                     west.managers.data(), west.team.data()),
              0);
  }

  // The program started with the practice match day loaded at `speed`;
  // the next-day command runs the day up to the starting order, whose OK
  // starts the match. The scenes are noted from the command on. Call with
  // ASSERT_NO_FATAL_FAILURE.
  void StartPracticeMatch(int speed) {
    ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
    platform::Headless_SetAppActive(true);
    ASSERT_FALSE(RunUntil([] { return false; }, 400));
    ASSERT_NO_FATAL_FAILURE(LoadPracticeMatchDay(speed));
    SceneState = SCENE_WAIT;
    scenes_.clear();
    Menu_Build(MainFrame.frame, 0);
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_STARTING_MEMBER).client != nullptr; }, 3000));
    RunUntil([] { return false; }, 20);
    SendMessageA(Holder(HOLDER_STARTING_MEMBER).client, WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);
  }

  // The uniform numbers the sequencer shows before a match are taken as
  // they stand (their OK).
  static void AcceptNumbers() {
    HWND numbers = Holder(HOLDER_SEBANGO).client;
    if (numbers && IsWindowVisible(numbers) && IsWindowEnabled(numbers)) {
      SendMessageA(numbers, WM_COMMAND, COMMAND_OK, 0);
    }
  }

  bool Seen(int scene) const { return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end(); }

  const char* prefix_;
  ProgramFolder folder_;
  std::vector<int> scenes_;
};

}  // namespace practice_day
