// The pitch cycle: one frame of the drawn pitching view (without a screen:
// the do-nothing drawing service) and one whole pitch at the fastest speed.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/bench_match_util.h"
#include "match/atbat/atbat.h"
#include "match/flow/flow.h"

namespace {

using bench_match::Team;

// Two teams of middling players, computer against computer.
struct BenchMatch {
  // Backing store for the raw pointers in m.side; it must not go away before ctx is done with.
  std::array<Team, 2> teams;
  std::unique_ptr<MatchContext> ctx = std::make_unique<MatchContext>();
  MatchContext& m = *ctx;

  explicit BenchMatch(int speed) {
    for (int s = 0; s < 2; ++s) {
      Team& t = teams[static_cast<std::size_t>(s)];
      t.school.first_years = t.school.second_years = t.school.third_years = 6;
      for (int i = 0; i < TEAM_PLAYERS; ++i) {
        PlayerRecord& p = t.players[static_cast<std::size_t>(i)];
        bench_match::MiddlingPlayer(p, i);
        // Rotates the batting forms 0 to 6 through the team, so successive batters do not all
        // share one form.
        Player_SetBattingForm(p, static_cast<unsigned>(i % 7));
      }
      m.side[s].school = &t.school;
      m.side[s].managers = t.managers.data();
      m.side[s].players = t.players.data();
      m.side[s].pitchers[0].player = 0;
      // Entries count from 1: the value 1 selects pitchers[0], filled in just above.
      m.side[s].currentPitcherEntry = 1;
    }
    for (int f = 1; f <= 9; ++f) m.actors[f].playerIndex = static_cast<std::uint8_t>(f - 1);
    for (int i = 0; i < 16; ++i) {
      m.actors[kActorFirstBatter + i].playerIndex = static_cast<std::uint8_t>(i);
      m.actors[kActorFirstBatter + i].tallyIndex = static_cast<std::uint8_t>(i);
    }
    m.settings.speed = static_cast<std::uint8_t>(speed);
    m.settings.wait = 2;
    m.rand = 4242;
    MatchRandScope scope(m);
    Siai_ResetAtBatEngine(m);
    Siai_SetupSides(m);
    NewBatter();
  }

  // Rearms the flow for another pitch to the same batter; count, outs and runners stay as they
  // are.
  void NextPitch() {
    m.flow.framesReady = 0;
    m.flow.pitcherState = kPitcherIdle;
    m.flow.newPitch = 0;
    m.flow.waitThreshold = 21;
    m.flow.countApplied = 0;
  }

  void NewBatter() {
    MatchSide& bat = m.side[Match_BattingSide(m)];
    // Wraps after the ninth slot: (8 + 1) % 9 is 0.
    bat.battingSlot = static_cast<std::int8_t>((bat.battingSlot + 1) % 9);
    m.score.strikes = m.score.balls = 0;
    m.score.plateAppearanceComplete = 0;
    // Outs carry over from batter to batter until the third. Only the number is cleared here; this
    // code does not swap the sides.
    if (m.score.outs >= 3) m.score.outs = 0;
    // Takes the runners off before each batter, so they cannot pile up over a long run.
    for (RunnerSlot& r : m.runners) r.actor = -1;
    m.viewMode = 1;
    Siai_ResetPitchFlow(m);
    // Comes after the general flow reset so that the values set by NextPitch are the ones that
    // stand.
    NextPitch();
  }

  // What the match screen and the field play do after the pitch cycle.
  void AfterFrame() {
    const bool batted = m.atBat.pitch.swingState == 2;
    // The end of a plate appearance is tested first, because NewBatter already includes NextPitch.
    // Otherwise a drawn pitch runs on until framesReady reaches kPitchOver, while at speed 3 every
    // update is followed by a rearm.
    if (batted || m.viewMode == 0 || m.score.plateAppearanceComplete || m.score.outs >= 3) {
      NewBatter();
    } else if (m.flow.framesReady == kPitchOver || m.settings.speed == 3) {
      NextPitch();
    }
  }
};

void BM_DrawnFrame(benchmark::State& state) {
  BenchMatch b(0);
  MatchRandScope scope(b.m);
  for (auto _ : state) {
    Siai_FrameUpdate(b.m);
    // Timed along with the frame, so the result includes the occasional reset for a new pitch or
    // batter.
    b.AfterFrame();
    benchmark::DoNotOptimize(b.m.flow.framesReady);
  }
}
BENCHMARK(BM_DrawnFrame);

void BM_PitchAtFastestSpeed(benchmark::State& state) {
  BenchMatch b(3);
  MatchRandScope scope(b.m);
  for (auto _ : state) {
    // At speed 3 one call plays a whole pitch, so an iteration here is a pitch, not a frame as in
    // the benchmark above.
    Siai_FrameUpdate(b.m);
    b.AfterFrame();
    benchmark::DoNotOptimize(b.m.score.balls);
  }
}
BENCHMARK(BM_PitchAtFastestSpeed);

}  // namespace
