// The day's own screens in the running program on the forged game folder:
// the schedule's advance button says why it is off, and the school map is
// not drawn again while nothing on it moves.
#include <gtest/gtest.h>

#include <cstring>

#include "app/menu_command.h"
#include "app/shell/menu_bar.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/planning/schedule.h"
#include "screens/school/gakkou.h"
#include "screens/school/ground_scene.h"
#include "season/calendar/calendar.h"
#include "season/training/ground_setup.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

class DayScreensRoadTest : public RunningProgramTest {
 protected:
  DayScreensRoadTest() : RunningProgramTest("zrn_dayscreens_") {}

  // A season game of twelve players, saved and loaded, on the 10th (a
  // Wednesday) of the month given (May unless told) of year 0 in the given
  // weather, nothing planned.
  void LoadGame(int weather = WEATHER_FINE, int month = 4) {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, month, 9, 3);
    DateWord d = g.system.date;
    DateWord_SetWeather(d, static_cast<unsigned>(weather));
    g.system.date = d;
    g.schedule.first_day_offset = static_cast<I8>(Cal_AprilFirstWeekday(g.system.date));
    Cal_BuildDayMarks(g.schedule);
    seasonclub::FillTwelvePlayers(g, 0);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
  }
  static int TodayCell() {
    const GameState& g = Game_State();
    return g.schedule.first_day_offset + Cal_SchoolDayOfWord(g.system.date);
  }
  static HWND ScheduleClient() { return Holder(HOLDER_SCHEDULE).client; }
  static ScheduleState* Schedule() { return ScheduleClient() ? Schedule_StateOf(ScheduleClient()) : nullptr; }
  static bool AdvanceOn() {
    HWND b = GetDlgItem(ScheduleClient(), SCHEDULE_CMD_ADVANCE);
    return b && IsWindowEnabled(b);
  }
  // Pixels of the schedule's page in the strip under the buttons' frame
  // that are neither the strip's grey nor white: the line that is written.
  static int InkUnderTheButtons() {
    const ScheduleState* s = Schedule();
    if (!s || !s->view.pixels) return -1;
    const std::uint8_t grey = s->view.pixels[static_cast<std::ptrdiff_t>(s->view.height - 2) * s->view.stride + 2];
    int ink = 0;
    for (int y = s->view.height - 28; y < s->view.height - 6; ++y) {
      for (int x = 184; x < 556; ++x) {
        ink += s->view.pixels[static_cast<std::ptrdiff_t>(y) * s->view.stride + x] != grey ? 1 : 0;
      }
    }
    return ink;
  }
};

// A day without a plan keeps the advance button off, and the line under the
// buttons says why; a plan today switches it on and the line goes; a
// practice match tomorrow switches it off again with its own reason.
TEST_F(DayScreensRoadTest, TheGreyedAdvanceButtonSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(LoadGame());
  ASSERT_NO_FATAL_FAILURE(EnterSeason());
  Menu_Command(MainFrame.frame, CMD_SCHEDULE, 0);
  RunTurns(30);
  ASSERT_NE(Schedule(), nullptr);
  EXPECT_FALSE(AdvanceOn());
  EXPECT_EQ(Schedule()->advance_block, ScheduleAdvanceBlock::kNoPlanToday);
  EXPECT_GT(InkUnderTheButtons(), 0);

  // Practice A today (the cursor stands on today).
  SendMessageA(ScheduleClient(), WM_COMMAND, SCHEDULE_CMD_PRACTICE_1, 0);
  RunTurns(5);
  EXPECT_EQ(Game_State().schedule.codes[static_cast<std::size_t>(TodayCell())], 1);
  EXPECT_TRUE(AdvanceOn());
  EXPECT_EQ(Schedule()->advance_block, ScheduleAdvanceBlock::kNone);
  EXPECT_EQ(InkUnderTheButtons(), 0);

  // A practice match tomorrow, against school 0 of the prefecture.
  Schedule()->opponent = 0;
  SendMessageA(ScheduleClient(), WM_COMMAND, SCHEDULE_CMD_MATCH_CHOSEN, 0);
  RunTurns(5);
  EXPECT_EQ(Game_State().schedule.codes[static_cast<std::size_t>(TodayCell() + 1)], 106);
  EXPECT_FALSE(AdvanceOn());
  EXPECT_EQ(Schedule()->advance_block, ScheduleAdvanceBlock::kMatchTomorrow);
  EXPECT_GT(InkUnderTheButtons(), 0);
  SendMessageA(ScheduleClient(), WM_COMMAND, SCHEDULE_CMD_CANCEL, 0);
  RunTurns(10);
}

// The idle school map (no practice scene, nothing falling from the sky) is
// not drawn again turn after turn; a practice scene on it is.
TEST_F(DayScreensRoadTest, TheIdleSchoolMapIsNotDrawnAgain) {
  ASSERT_NO_FATAL_FAILURE(LoadGame(WEATHER_FINE, 5));  // June: no petals
  ASSERT_NO_FATAL_FAILURE(EnterSeason());
  if (!Gakkou_Window()) {
    ASSERT_NO_FATAL_FAILURE(OpenSchoolMap());
  }
  RunTurns(200);
  ASSERT_EQ(SceneState, SCENE_WAIT);
  const std::uint32_t ticks = Anim_Tick();
  const int presents = platform::Headless_PresentCount();
  RunTurns(3000);
  EXPECT_GT(Anim_Tick(), ticks + 20);  // the map keeps stepping ...
  EXPECT_EQ(platform::Headless_PresentCount(), presents);  // ... and nothing is shown again

  // A practice scene moves: the map is shown again and again.
  school::Ground_SetUpToday(1);
  school::Ground_StartDay(false);
  const int before = platform::Headless_PresentCount();
  RunTurns(600);
  EXPECT_GT(platform::Headless_PresentCount(), before + 10);
}

}  // namespace
