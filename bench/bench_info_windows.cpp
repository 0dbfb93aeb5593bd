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
#include "bench/match_window_bench.h"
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

// The match window with the three information windows beside it. False
// when the set-up failed.
bool OpenMatch(int speed) {
  if (!bench_match::OpenMatch(speed)) return false;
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
  bench_match::CloseMatch();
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
