// The match window's pitching view with the forged pictures: one frame of
// its drawing (background, panels, runner insets, pitcher, ball, batter,
// call) over a match parked with the ball in flight, and whole idle turns
// of the running match. Both count the allocations made per frame; a
// drawn frame must make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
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
#include "match/field/field.h"
#include "match/field/play.h"
#include "match/flow/match_screen.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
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

std::atomic<long> Allocations{0};

}  // namespace

namespace {

void* Counted(std::size_t size) noexcept {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size != 0 ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
// These replace the global allocation functions over malloc and free, so
// free is the matching release; GCC sees only the operator's name.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using bench_match::CloseMatch;
using bench_match::OpenMatch;


// One drawn frame of the pitching view with the ball at flight frame 5.
void BM_PitchingViewFrame(benchmark::State& state) {
  if (!OpenMatch(0)) {
    state.SkipWithError("the match could not be set up");
    return;
  }
  for (int i = 0; i < 20000 && Match_Current() != nullptr; ++i) {
    const MatchContext& m = *Match_Current();
    if (m.ball.visible && m.flow.flightFrames == 5) break;
    platform::Headless_AdvanceClock(50);
    Field_AnimationTick();
  }
  MatchContext& m = *Match_Current();
  PitchingViewDrawing& draw = *m.services.drawing;
  const long before = Allocations.load();
  for (auto _ : state) {
    draw.Background(m);
    draw.Panels(m);
    draw.RunnerInsets(m);
    draw.PitcherFigure(m);
    draw.PitchedBall(m);
    draw.BatterFigure(m);
    draw.AfterPitch(m);
    benchmark::DoNotOptimize(Siai_BackBuffer());
  }
  const long made = Allocations.load() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  if (made != 0) state.SkipWithError("the drawn frame allocates");
  CloseMatch();
}
BENCHMARK(BM_PitchingViewFrame)->Unit(benchmark::kMicrosecond);

// One drawn frame of the field view ten frames into the match's first
// batted-ball play: the field window with the labels, the depth order and
// the figures with everything over them. Under 1 ms.
void BM_FieldViewFrame(benchmark::State& state) {
  if (!OpenMatch(0)) {
    state.SkipWithError("the match could not be set up");
    return;
  }
  for (int i = 0; i < 20000 && Match_Current() != nullptr; ++i) {
    const MatchContext& m = *Match_Current();
    if (m.viewMode == 0 && m.field.play.runnerPlay == 0 && m.field.play.fieldFrameCounter == 10) break;
    platform::Headless_AdvanceClock(50);
    Field_AnimationTick();
  }
  MatchContext& m = *Match_Current();
  if (m.viewMode != 0) {
    state.SkipWithError("no batted ball in the match");
    return;
  }
  FieldViewDrawing& draw = Field_ViewDrawing(m);
  const long before = Allocations.load();
  for (auto _ : state) {
    draw.FieldWindow(m, m.field.scroll.x, m.field.scroll.y, true);
    Field_SortDrawList(m);
    draw.Actors(m);
    benchmark::DoNotOptimize(Siai_BackBuffer());
  }
  const long made = Allocations.load() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  if (made != 0) state.SkipWithError("the drawn frame allocates");
  CloseMatch();
}
BENCHMARK(BM_FieldViewFrame)->Unit(benchmark::kMicrosecond);

// Idle turns of scene 4300 at speed 0, a frame due on every turn, through
// the first innings of the match (the field view's plays included).
void BM_MatchIdleTurn(benchmark::State& state) {
  if (!OpenMatch(0)) {
    state.SkipWithError("the match could not be set up");
    return;
  }
  const long before = Allocations.load();
  for (auto _ : state) {
    if (Match_Current() == nullptr || Match_Current()->screen.endPosted != 0) {
      state.PauseTiming();
      CloseMatch();
      OpenMatch(0);
      state.ResumeTiming();
    }
    platform::Headless_AdvanceClock(50);
    Field_AnimationTick();
  }
  state.counters["allocs_per_turn"] =
      static_cast<double>(Allocations.load() - before) / static_cast<double>(state.iterations());
  CloseMatch();
}
BENCHMARK(BM_MatchIdleTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
