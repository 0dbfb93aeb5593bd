// One tick of the schedule screen's advance mode on an ordinary day: the
// day's practice for a generated club, the evening steps, the day advance,
// the calendar event and the redraw of the screen's page, with the forged
// pictures. Target: 5 ms a tick (the timer allows 100).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/planning/schedule.h"
#include "tests/season/season_world_fixture.h"
#include "tools/forge/art/art_resources.h"

namespace {

void BM_AdvanceTick(benchmark::State& state) {
  platform::Headless_Reset();
  Frame_ResetState();
  ArtResources_Register();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  Frame_Register(nullptr);
  Base_Register(nullptr);
  IconWnd_Register(nullptr);
  MsgWnd_Register(nullptr);
  Schedule_Register();
  Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 0, 0, 802, 617, nullptr, 0, -1);
  Base_Create(&WindowHolderBlock[1], MainFrame.frame);
  seasontest::SeasonWorld w;
  w.own_second_years = 9;
  w.own_third_years = 9;
  seasontest::NewSeasonGame(w);
  GameState& g = Game_State();
  System_SetBalloonsOff(g.system, 1);
  DateWord may = g.system.date;
  DateWord_SetMonth(may, 4);
  DateWord_SetDay(may, 9);  // May 10: practice, no calendar event
  g.system.date = may;
  const auto start = std::make_unique<GameState>(g);
  Schedule_Create(&Holder(HOLDER_SCHEDULE), WindowHolderBlock[1].frame);
  HWND client = Holder(HOLDER_SCHEDULE).client;
  SendMessageA(client, WM_COMMAND, SCHEDULE_CMD_ADVANCE, 0);
  const ScheduleDaySteps steps = Schedule_DefaultDaySteps();
  for (auto _ : state) {
    state.PauseTiming();
    g.system = start->system;
    g.schedule = start->schedule;
    g.team = start->team;
    g.school = start->school;
    ScheduleState* s = Schedule_StateOf(client);
    s->advance = 1;
    s->plan.displayed = 1;
    AdvanceModeFlag = 1;
    state.ResumeTiming();
    Schedule_OnTimer(client, steps);
  }
  DestroyWindow(MainFrame.frame);
  MainFrame = WindowHolder{};
  WindowHolderBlock[1] = WindowHolder{};
  Holder(HOLDER_SCHEDULE) = WindowHolder{};
  AdvanceModeFlag = 0;
  Pict_CloseArchive();
}
BENCHMARK(BM_AdvanceTick)->Unit(benchmark::kMillisecond);

}  // namespace
