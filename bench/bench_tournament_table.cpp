// One redraw of the tournament table over a 220-team qualifier in the
// middle of its first round, compact view with the overview strip, with the
// forged pictures. The tournament redraws it after every simulated match;
// target: 2 ms a redraw.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/tournament/table.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_layers.h"
#include "tools/forge/art/art_resources.h"

namespace {

void BM_RedrawTable220(benchmark::State& state) {
  platform::Headless_Reset();
  Frame_ResetState();
  ArtResources_Register();
  {
    // The bracket's file goes to a folder in memory.
    test_save::MemoryGameFolder folder;
    Rand_Seed(1);
    Tnmt_ResetTables(220);
    Tnmt_BuildBracket(0, 1, TNMT_KIND_QUALIFIER);
  }
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  for (int i = 0; i < 220; ++i) {
    TournamentTeam& t = Tnmt_Teams()[i];
    std::snprintf(t.name, sizeof t.name, "%s", Sj("若葉台学園"));
    t.emblems[0] = static_cast<U16>(1 + i % 70);
    t.emblems[1] = static_cast<U16>(1 + i % 80);
    t.emblems[2] = static_cast<U16>(1 + i % 130);
  }
  // Half of the first round played.
  const TournamentInfo& info = Game_State().tournament_info;
  for (int i = info.level_start[1]; i < info.level_start[2]; i += 2) {
    BracketNode& m = Tnmt_Nodes()[i];
    m.left_runs = 5;
    m.right_runs = 2;
    m.result = 0;
    m.prefecture = Tnmt_Nodes()[m.left].prefecture;
    m.school = Tnmt_Nodes()[m.left].school;
  }
  System_SetPlayMode(Game_State().system, PLAY_MODE_TOURNAMENT_DAY);
  Frame_Register(nullptr);
  Base_Register(nullptr);
  IconWnd_Register(nullptr);
  Tnmt_RegisterClass();
  Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 0, 0, 802, 617, nullptr, 0, -1);
  Base_Create(&WindowHolderBlock[1], MainFrame.frame);
  Tnmt_ShowTable(&Holder(HOLDER_TOURNAMENT), WindowHolderBlock[1].frame, &Game_State().school, &Game_State().director);
  for (auto _ : state) Tnmt_RefreshTable();
  DestroyWindow(MainFrame.frame);
  MainFrame = WindowHolder{};
  WindowHolderBlock[1] = WindowHolder{};
  Holder(HOLDER_TOURNAMENT) = WindowHolder{};
  Pict_CloseArchive();
}
BENCHMARK(BM_RedrawTable220)->Unit(benchmark::kMicrosecond);

}  // namespace
