// Whole matches between the fixture teams, computer against computer:
// matches per second at the fastest speed (target: 2 ms of CPU per match or
// less) and frame-exact (20 ms or less), with the frames per match and the
// time per frame, per field frame and per pitch; and the end of a match on
// its own: the settlement against copies of the fixture teams and the
// result record, timed from the settlement's start to the record built.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "match/field/field.h"
#include "match/runner/match_runner.h"
#include "matchui/settlement.h"
#include "tests/match/team_fixture.h"
#include "tools/forge/ground_map.h"

namespace {

struct BenchTeams {
  MatchTeamSlot east = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_east.txt");
  MatchTeamSlot west = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_west.txt");
  std::vector<std::uint8_t> national = forge::GroundMap_Render(GroundMapKind::National);
};

const BenchTeams& Teams() {
  static const BenchTeams t;
  return t;
}

void RunMatches(benchmark::State& state, MatchRunMode mode) {
  const BenchTeams& t = Teams();
  MatchRunSpec spec;
  spec.kind = 5;
  spec.mode = mode;
  spec.first = &t.east;
  spec.second = &t.west;
  spec.groundMap = &t.national;
  spec.speed = 2;
  spec.wait = 2;
  std::uint32_t seed = 1;
  double frames = 0, fieldFrames = 0, pitches = 0;
  for (auto _ : state) {
    spec.seed = seed++;
    const MatchRunResult r = Match_Run(spec);
    benchmark::DoNotOptimize(r.finalRand);
    frames += static_cast<double>(r.frames);
    fieldFrames += static_cast<double>(r.fieldFrames);
    pitches += r.pitches;
  }
  state.counters["matches"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["frames_per_match"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["field_frames_per_match"] = benchmark::Counter(fieldFrames, benchmark::Counter::kAvgIterations);
  state.counters["pitches_per_match"] = benchmark::Counter(pitches, benchmark::Counter::kAvgIterations);
  // Seconds per frame and per pitch (kIsRate with kInvert: time / count).
  state.counters["time_per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["time_per_field_frame"] =
      benchmark::Counter(fieldFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["time_per_pitch"] =
      benchmark::Counter(pitches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MatchFastest(benchmark::State& state) { RunMatches(state, MatchRunMode::Fastest); }
void BM_MatchFrameExact(benchmark::State& state) { RunMatches(state, MatchRunMode::FrameExact); }

BENCHMARK(BM_MatchFastest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchFrameExact)->Unit(benchmark::kMillisecond);

// Settles each match against fresh copies of the fixture teams (the own
// side bats first, a tournament match with its books) and times the
// settlement and the result record that follows it.
class TimedSettlement final : public MatchSettlement {
 public:
  explicit TimedSettlement(const BenchTeams& t) : pre_(std::make_unique<MatchTeamSlot[]>(2)) {
    pre_[0] = t.east;
    pre_[1] = t.west;
    own_ = std::make_unique<MatchTeamSlot>(t.east);
  }
  void Settle(MatchContext& m) override {
    SettlementPorts ports;
    ports.preMatch[0] = &pre_[0];
    ports.preMatch[1] = &pre_[1];
    ports.ownSchool = &own_->school;
    ports.ownDirector = &own_->director;
    ports.ownManagers = &own_->managers;
    ports.ownTeam = &own_->team;
    ports.books = KirokuBooks{&books_, &system_, &own_->school, m.setup.kind};
    ports.ownBatsFirst = 1;
    ports.tournament = true;
    ports.recordOwnResult = [](int, int, int, int) {};
    ports.noteStandouts = [](const StandoutMatch&) {};
    ports.updateSchoolFile = [](MatchTeamSlot&) {};
    start_ = std::chrono::steady_clock::now();
    Kekka_SettleMatch(m, ports);
  }
  void ResultBuilt(MatchContext&) override { elapsed = std::chrono::steady_clock::now() - start_; }

  std::chrono::duration<double> elapsed{};

 private:
  std::unique_ptr<MatchTeamSlot[]> pre_;
  std::unique_ptr<MatchTeamSlot> own_;
  std::array<RecordBook, RECORD_BOOKS> books_{};
  SystemRecord system_{};
  std::chrono::steady_clock::time_point start_;
};

void BM_SettleAndResultRecord(benchmark::State& state) {
  const BenchTeams& t = Teams();
  MatchRunSpec spec;
  spec.kind = 5;
  spec.mode = MatchRunMode::Fastest;
  spec.first = &t.east;
  spec.second = &t.west;
  spec.groundMap = &t.national;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    TimedSettlement settlement(t);
    spec.seed = seed++;
    spec.settlement = &settlement;
    const MatchRunResult r = Match_Run(spec);
    benchmark::DoNotOptimize(r.record.innings);
    state.SetIterationTime(settlement.elapsed.count());
  }
}

// A fixed count: each iteration plays a whole match for the few
// microseconds it times.
BENCHMARK(BM_SettleAndResultRecord)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
