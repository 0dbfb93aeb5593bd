// The at-bat engine: evaluating a new batter, and one pitch decision
// (pitch selection, batter reaction and launch values).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/bench_match_util.h"
#include "match/atbat/atbat.h"

namespace {

using bench_match::Team;

// Two teams of players with middling abilities, a few skills, and a
// pitcher who has thrown 40 pitches.
struct BenchMatch {
  // Owns the school, manager and player records that m.side points into, so it has to live as long
  // as ctx is used.
  std::array<Team, 2> teams;
  std::unique_ptr<MatchContext> ctx = std::make_unique<MatchContext>();
  MatchContext& m = *ctx;

  BenchMatch() {
    for (int s = 0; s < 2; ++s) {
      Team& t = teams[static_cast<std::size_t>(s)];
      t.school.first_years = t.school.second_years = t.school.third_years = 6;
      for (int i = 0; i < TEAM_PLAYERS; ++i) {
        PlayerRecord& p = t.players[static_cast<std::size_t>(i)];
        bench_match::MiddlingPlayer(p, i);
        // Spreads the values 0 to 25 over the first skill slot, starting again at 0 after 25.
        p.skills[0] = static_cast<U16>(i % 26);
      }
      m.side[s].school = &t.school;
      m.side[s].managers = t.managers.data();
      m.side[s].players = t.players.data();
      m.side[s].pitchers[0].player = 0;
      m.side[s].pitchers[0].pitches = 40;
    }
    // Actors 1 to 9 take players 0 to 8, so actor 1 is the same player 0 that the first pitcher
    // entry names.
    for (int f = 1; f <= 9; ++f) m.actors[f].playerIndex = static_cast<std::uint8_t>(f - 1);
    for (int i = 0; i < 16; ++i) m.actors[kActorFirstBatter + i].playerIndex = static_cast<std::uint8_t>(i);
    m.offenceReadRoll = m.defenceReadRoll = 1200;
    m.rand = 4242;
    m.runners[1].actor = 12;
    // This scope ends with the constructor, so each benchmark opens its own before calling the
    // engine.
    MatchRandScope scope(m);
    Siai_ResetAtBatEngine(m);
    Siai_SetupSides(m);
  }
};

void BM_EvalBatter(benchmark::State& state) {
  BenchMatch b;
  MatchRandScope scope(b.m);
  int slot = 0;
  for (auto _ : state) {
    b.m.side[kSideFirst].battingSlot = static_cast<std::int8_t>(slot);
    // Cycles through slots 0 to 8, so the time is an average over nine batters rather than the
    // cost of one.
    slot = slot == 8 ? 0 : slot + 1;
    Siai_EvalBatter(b.m, -1);
    benchmark::DoNotOptimize(b.m.atBat.contact);
  }
}
BENCHMARK(BM_EvalBatter);

void BM_PitchDecision(benchmark::State& state) {
  BenchMatch b;
  MatchRandScope scope(b.m);
  // Evaluated once outside the timed loop; every pitch decision below builds on this batter's
  // values.
  Siai_EvalBatter(b.m, -1);
  int n = 0;
  for (auto _ : state) {
    // Walk through the counts; a new plate appearance every 12 pitches.
    b.m.score.strikes = static_cast<std::int8_t>(n % 3);
    // With the strikes cycling fastest, n from 0 to 11 gives all twelve counts: n = 4 is one
    // strike and one ball, n = 11 two strikes and three balls.
    b.m.score.balls = static_cast<std::int8_t>((n / 3) % 4);
    if (++n == 12) {
      n = 0;
      b.m.atBat.pitchBit = 1;
      b.m.atBat.typeUseMask = 0;
      for (auto& c : b.m.atBat.typeCount) c = 0;
    }
    // n has already been advanced here, so the hit-and-run falls on the pitch whose count came
    // from n = 4. Both words are rewritten on every pass, which keeps an order to a single pitch.
    b.m.atBat.offenceWord = n == 5 ? kOrderHitAndRun : 0;
    b.m.atBat.defenceWord = n == 7 ? kDefStealAlert : 0;
    b.m.atBat.batterWord = 0;
    Siai_SelectPitch(b.m);
    Siai_BatterReact(b.m);
    benchmark::DoNotOptimize(b.m.atBat.launch.speed);
  }
}
BENCHMARK(BM_PitchDecision);

}  // namespace
