// The real program with the starting-order fixture's club on the first day
// of the summer qualifier, saved and loaded back: the base of the road
// tests of a tournament day's match screens. Its turns run 50 ms apart on
// the virtual clock and every scene the sequencer stands in is noted.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/shell/scene_state.h"
#include "data/game_state.h"
#include "platform/headless.h"
#include "tests/app/running_program.h"
#include "tests/screens/starting_order_fixture.h"

namespace tournamentday {

// The starting-order fixture's club as school 34 of prefecture 12 on the
// first day of the summer qualifier, its numbers settled.
inline void SetFirstQualifierDay(GameState& g) {
  order_fixture::Fill(g.school, g.team.data());
  g.system.prefecture = 12;
  g.system.school = 34;
  g.school.prefecture = 12;
  g.school.school = 34;
  System_SetPlayMode(g.system, PLAY_MODE_TOURNAMENT_DAY);
  DateWord d = 0;
  DateWord_SetMonth(d, 6);
  DateWord_SetDay(d, 19);
  DateWord_SetWeekday(d, 6);
  g.system.date = d;
  g.system.numbers_settled = 1;
  g.schedule.first_day_offset = 0;
  g.schedule.codes[110] = 10;
}

}  // namespace tournamentday

class TournamentDayTest : public RunningProgramTest {
 protected:
  explicit TournamentDayTest(const char* folderPrefix) : RunningProgramTest(folderPrefix) {}

  void SetUp() override {
    RunningProgramTest::SetUp();
    if (HasFatalFailure()) return;
    LoadTournamentDay();
  }
  void BeforeTurn() override { platform::Headless_AdvanceClock(50); }
  void AfterTurn() override {
    if (scenes_.empty() || scenes_.back() != SceneState) scenes_.push_back(SceneState);
  }
  bool Seen(int scene) const { return std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end(); }

  // The club on the qualifier's first day, its matches run at speed 3;
  // saved into slot 1 and loaded back.
  static void LoadTournamentDay() {
    GameState& g = Game_State();
    tournamentday::SetFirstQualifierDay(g);
    g.system.match_speed = 3;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    Game_State().system.match_speed = 3;
  }

  std::vector<int> scenes_;
};
