// The three information windows beside the match with the forged
// pictures: one refresh of all three (pitcher, runner, batter) over a
// match parked after a few pitches with a runner on first. Target: under
// 1 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/system.h"
#include "match/flow/match_screen.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "matchui/siai_sub.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "tests/match/team_fixture.h"
#include "tools/forge/art/art_resources.h"

namespace {

// The match window opened on the fixture teams as the sequencer opens it,
// the opening skipped. False when the set-up failed.
bool OpenMatch(int speed) {
  platform::Headless_Reset();
  Game_Reset();
  GamePalette_Reset();
  Frame_ResetState();
  ArtResources_Register();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  Frame_Register(nullptr);
  Base_Register(nullptr);
  IconWnd_Register(nullptr);
  Siai_RegisterClass();
  if (Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1) != 0)
    return false;
  Base_Create(&WindowHolderBlock[1], MainFrame.frame);
  ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
  ShowWindow(MainFrame.frame, SW_SHOW);
  platform::Headless_SetAppActive(true);
  const std::string fixtures = ZRN_MATCH_FIXTURES;
  MatchTeam_Slot(MATCH_SLOT_A) = matchtest::LoadTeamFixture(fixtures + "/team_east.txt");
  MatchTeam_Slot(MATCH_SLOT_B) = matchtest::LoadTeamFixture(fixtures + "/team_west.txt");
  SystemRecord& sys = Game_State().system;
  System_SetPlayMode(sys, 1);
  sys.match_speed = static_cast<std::uint8_t>(speed);
  sys.match_pace = 0;
  ActiveMatchKind = 0;
  MatchOrders = MatchOrderState{};
  *Rand_CurrentState() = 0;
  if (Siai_OpenFrame(&Holder(HOLDER_SIAI), WindowHolderBlock[1].frame) != 0 || Siai_CreateWindow() != 1 ||
      Match_Current() == nullptr)
    return false;
  MatchContext& m = *Match_Current();
  MatchRandScope scope(m);
  Siai_SkipOpening(m);
  SiaiSubP_RegisterClass();
  SiaiSubB_RegisterClass();
  SiaiSubR_RegisterClass();
  HWND base = WindowHolderBlock[1].frame;
  return SiaiSubP_Create(&Holder(HOLDER_SIAI_SUBP), base) == 0 &&
         SiaiSubR_Create(&Holder(HOLDER_SIAI_SUBR), base) == 0 && SiaiSubB_Create(&Holder(HOLDER_SIAI_SUBB), base) == 0;
}

void CloseMatch() {
  for (ScreenHolderId h : {HOLDER_SIAI_SUBP, HOLDER_SIAI_SUBR, HOLDER_SIAI_SUBB}) {
    if (Holder(h).frame != nullptr) Frame_Close(Holder(h).frame);
    Holder(h) = WindowHolder{};
  }
  if (MatchWindow != nullptr) DestroyWindow(MatchWindow);
  DestroyWindow(MainFrame.frame);
  MainFrame = WindowHolder{};
  WindowHolderBlock[1] = WindowHolder{};
  Holder(HOLDER_SIAI) = WindowHolder{};
  Frame_ResetState();
  Pict_CloseArchive();
  GameDirectory[0] = 0;
  platform::Headless_Reset();
}

void BM_InfoWindowsRefresh(benchmark::State& state) {
  if (!OpenMatch(0)) {
    state.SkipWithError("the match or its windows could not be set up");
    CloseMatch();
    return;
  }
  for (int i = 0; i < 2000 && Match_Current() != nullptr; ++i) {
    const MatchContext& m = *Match_Current();
    const MatchSide& s = m.side[Match_FieldingSide(m)];
    if (s.currentPitcherEntry > 0 && s.pitchers[s.currentPitcherEntry - 1].pitches >= 4 && m.viewMode == 1) break;
    platform::Headless_AdvanceClock(50);
    Field_AnimationTick();
  }
  MatchContext& m = *Match_Current();
  m.runners[1].actor = kActorFirstBatter + 1;
  for (auto _ : state) SiaiSub_RefreshFrom(m, kInfoAll);
  CloseMatch();
}
BENCHMARK(BM_InfoWindowsRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
