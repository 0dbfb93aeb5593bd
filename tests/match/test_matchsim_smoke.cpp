// The simulator end to end: a national population's matches played on a
// pool of threads, every match finished, the per team-game means inside
// the smoke test's wide bands, and the samples the same whatever the
// number of threads.
//
// ZRN_MATCHSIM_SMOKE_MATCHES sets the number of matches of the smoke run
// (default 200).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "match/context.h"
#include "match/field/field_types.h"
#include "match/runner/match_runner.h"
#include "tests/match/ground_maps.h"
#include "tools/matchsim/population.h"
#include "tools/matchsim/sim_run.h"
#include "tools/matchsim/sim_stats.h"

namespace {

using namespace matchsim;

int SmokeMatches() {
  const char* v = std::getenv("ZRN_MATCHSIM_SMOKE_MATCHES");
  const int n = v != nullptr ? std::atoi(v) : 0;
  return n > 0 ? n : 200;
}

PopulationResult National(int matches, std::uint32_t seed) {
  PopulationSpec spec;
  spec.population = Population::National;
  spec.seed = seed;
  spec.matches = matches;
  return Sim_BuildPopulation(spec);
}

// Measures that the match engine keeps outside even the wide bands: none
// at present (docs/REALISM.md). A metric listed here is held to a sane
// number only.
bool KnownOutside(Metric) { return false; }

std::string Seeds(const RunOutcome& out) {
  std::string s;
  for (const Unfinished& u : out.unfinished) {
    s += ' ';
    s += std::to_string(u.seed);
    if (u.watchdog) s += "(watchdog)";
  }
  return s;
}

// A study over seeds passes when the mean over the seeds lies inside each
// band and no seed lies more than the slack outside it.
TEST(MatchsimSeeds, TheMeanOverTheSeedsAndEachSeedAreHeldToTheBand) {
  const std::vector<Band> bands = {{Metric::Runs, 4.0, 5.0}};
  auto seed = [](std::uint32_t n, double runs) {
    SeedMeans s;
    s.seed = n;
    s.mean[static_cast<int>(Metric::Runs)] = runs;
    return s;
  };
  struct Case {
    std::vector<SeedMeans> seeds;
    bool pass;
    const char* what;
  };
  const Case cases[] = {
      {{seed(1, 4.2), seed(2, 4.8)}, true, "every seed inside"},
      {{seed(1, 3.7), seed(2, 4.9)}, true, "a seed 7.5% below, the mean inside"},
      {{seed(1, 5.45), seed(2, 4.1)}, true, "a seed 9% above"},
      {{seed(1, 3.55), seed(2, 4.9)}, false, "a seed 11.25% below"},
      {{seed(1, 5.6), seed(2, 4.5)}, false, "a seed 12% above"},
      {{seed(1, 3.7), seed(2, 3.9)}, false, "the mean below, every seed within the slack"},
  };
  for (const Case& c : cases) {
    bool inside = !c.pass;
    const std::string report = Sim_SeedsReport(c.seeds, bands, 0.10, &inside);
    EXPECT_EQ(inside, c.pass) << c.what << "\n" << report;
  }
  EXPECT_DOUBLE_EQ(Sim_OutsideShare(bands[0], 3.6), 0.1);
  EXPECT_DOUBLE_EQ(Sim_OutsideShare(bands[0], 5.5), 0.1);
  EXPECT_DOUBLE_EQ(Sim_OutsideShare(bands[0], 4.5), 0.0);
}

TEST(MatchsimSmoke, NationalMatchesFinishInsideTheWideBands) {
  const PopulationResult pop = National(SmokeMatches(), 1);
  ASSERT_TRUE(pop.error.empty()) << pop.error;
  EXPECT_EQ(pop.teams.size(), 2u * PREFECTURES);  // the top two of each prefecture
  EXPECT_EQ(pop.matchKind, 5);
  const std::vector<std::uint8_t>& ground = matchtest::RenderedGroundMap(GroundMapKind::National);
  RunSpec run;
  run.seed = 1;
  run.threads = 3;
  run.recordPitches = true;
  const RunOutcome out = Sim_RunMatches(pop, ground, run);
  // Plays that stall until the watchdog fires are left out of the
  // statistics; about one match in 300 still has one (the seeds are
  // printed to be replayed), so up to 1% is let through here.
  EXPECT_LE(out.unfinished.size() * 100, pop.pairings.size()) << "unfinished match seeds:" << Seeds(out);
  if (!out.unfinished.empty()) std::printf("unfinished match seeds:%s\n", Seeds(out).c_str());
  ASSERT_FALSE(out.samples.empty());
  bool inside = false;
  const std::string report = Sim_Report(out.samples, Sim_Bands(true, true), &inside);
  for (const Band& b : Sim_Bands(true, true)) {
    const Estimate e = Sim_Estimate(out.samples, b.metric);
    if (KnownOutside(b.metric)) {
      // Held by the engine's own formulas (docs/REALISM.md), not by the
      // world's distributions: only a sane number is asked for here.
      EXPECT_TRUE(e.mean >= 0 && e.mean < 40) << Sim_MetricName(b.metric) << "\n" << report;
      continue;
    }
    EXPECT_GE(e.mean, b.lo) << Sim_MetricName(b.metric) << "\n" << report;
    EXPECT_LE(e.mean, b.hi) << Sim_MetricName(b.metric) << "\n" << report;
  }
  // Every finished match went nine innings or was called by the run margin
  // (which has no earliest inning), and its recorded pitches are the
  // pitches its pitchers' lines count.
  for (const MatchSample& s : out.samples) {
    EXPECT_TRUE(s.innings >= 9 || s.called) << s.innings;
    ASSERT_EQ(s.pitchSpeeds.size(), static_cast<std::size_t>(s.side[0].pitches + s.side[1].pitches));
    ASSERT_EQ(s.pitchTypes.size(), s.pitchSpeeds.size());
    int straight = 0;
    for (std::size_t i = 0; i < s.pitchTypes.size(); ++i) {
      EXPECT_TRUE(s.pitchTypes[i] >= 0 && s.pitchTypes[i] <= 6);
      EXPECT_TRUE(s.pitchSpeeds[i] >= 60 && s.pitchSpeeds[i] <= 160) << s.pitchSpeeds[i];
      straight += s.pitchTypes[i] == 6 ? 1 : 0;
    }
    EXPECT_EQ(straight, s.side[0].straightBalls + s.side[1].straightBalls);
  }
}

TEST(MatchsimSmoke, TheSamplesDoNotDependOnTheThreadCount) {
  for (MatchRunMode mode : {MatchRunMode::Fastest, MatchRunMode::FrameExact}) {
    const PopulationResult pop = National(mode == MatchRunMode::Fastest ? 12 : 3, 7);
    ASSERT_TRUE(pop.error.empty()) << pop.error;
    const std::vector<std::uint8_t>& ground = matchtest::RenderedGroundMap(GroundMapKind::National);
    RunSpec run;
    run.mode = mode;
    run.seed = 7;
    run.threads = 1;
    const RunOutcome one = Sim_RunMatches(pop, ground, run);
    run.threads = 3;
    const RunOutcome three = Sim_RunMatches(pop, ground, run);
    ASSERT_EQ(one.samples.size(), three.samples.size());
    ASSERT_EQ(one.unfinished.size(), three.unfinished.size());
    for (std::size_t i = 0; i < one.samples.size(); ++i) EXPECT_EQ(one.samples[i], three.samples[i]) << "match " << i;
    // Different matches do differ: the seeds and pairings reach the runs.
    bool differ = false;
    for (std::size_t i = 1; i < one.samples.size(); ++i) differ = differ || !(one.samples[i] == one.samples[0]);
    EXPECT_TRUE(differ);
  }
}

// Eight national matches played twice, the second time with a counter
// switched on by `count`; counting must not change a single match.
template <typename Switch>
void PlayWithAndWithoutCounters(Switch count, RunOutcome& plain, RunOutcome& counted) {
  const PopulationResult pop = National(8, 3);
  ASSERT_TRUE(pop.error.empty()) << pop.error;
  const std::vector<std::uint8_t>& ground = matchtest::RenderedGroundMap(GroundMapKind::National);
  RunSpec run;
  run.seed = 3;
  run.threads = 2;
  plain = Sim_RunMatches(pop, ground, run);
  count(run);
  counted = Sim_RunMatches(pop, ground, run);
  ASSERT_EQ(plain.samples.size(), counted.samples.size());
  for (std::size_t i = 0; i < plain.samples.size(); ++i) EXPECT_EQ(plain.samples[i], counted.samples[i]) << "match " << i;
}

TEST(MatchsimSmoke, TheBattedBallCountersSeeTheBoxScoresHitsWithoutChangingThem) {
  RunOutcome plain, counted;
  PlayWithAndWithoutCounters([](RunSpec& run) { run.recordBattedBalls = true; }, plain, counted);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(plain.battedBalls.empty());

  int hits = 0, homeRuns = 0;
  for (const MatchSample& s : counted.samples)
    for (const TeamGame& t : s.side) {
      hits += t.hits;
      homeRuns += t.homeRuns;
    }
  int bookedHits = 0, bookedHomeRuns = 0, inPlay = 0;
  for (const BattedBallRecord& r : counted.battedBalls) {
    EXPECT_FALSE(r.foul && r.booked);  // a foul books no plate appearance
    EXPECT_TRUE(r.chosen >= 1 && r.chosen <= 9) << r.chosen;
    if (r.booked && r.hit) ++bookedHits;
    if (r.booked && r.bases == 4) ++bookedHomeRuns;
    if (r.homeRun) {
      EXPECT_EQ(r.bases, 4);  // over the fence
    }
    EXPECT_EQ(r.hit, r.bases >= 1 && r.bases <= 4);
    if (r.booked && !r.homeRun) ++inPlay;
  }
  EXPECT_EQ(bookedHits, hits);
  EXPECT_EQ(bookedHomeRuns, homeRuns);
  EXPECT_GT(inPlay, 100);
  const std::string report = Fly_Report(counted.battedBalls);
  EXPECT_NE(report.find("25..44"), std::string::npos) << report;
  EXPECT_EQ(Fly_Csv(counted.battedBalls).find("angle,speed,direction"), 0u);
}

TEST(MatchsimSmoke, DiagnosticsCountEveryPitchWithoutChangingTheMatches) {
  RunOutcome plain, counted;
  PlayWithAndWithoutCounters([](RunSpec& run) { run.diag = true; }, plain, counted);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(counted.unfinished.empty());

  const MatchDiagnostics& d = counted.diag;
  std::int64_t pitched = 0, inZone = 0;
  for (int b = 0; b < 4; ++b)
    for (int s = 0; s < 3; ++s) {
      pitched += d.pitches[b][s];
      inZone += d.inZone[b][s];
    }
  int thrown = 0;
  for (const MatchSample& s : counted.samples) thrown += s.side[0].pitches + s.side[1].pitches;
  EXPECT_EQ(pitched, thrown);
  std::int64_t byControl = 0, answered = 0, contact = 0;
  for (std::int64_t n : d.controlPitches) byControl += n;
  for (int z = 0; z < 2; ++z) {
    answered += d.unlooked[z] + d.orderSwings[z] + d.read[z] + d.misread[z] + d.intentional[z];
    for (std::int64_t n : d.contact[z]) contact += n;
  }
  EXPECT_EQ(byControl, pitched);
  EXPECT_EQ(answered, pitched);
  EXPECT_EQ(contact, d.swings[0] + d.swings[1]);
  EXPECT_EQ(d.unlooked[1] + d.orderSwings[1] + d.read[1] + d.misread[1] + d.intentional[1], inZone);
  EXPECT_EQ(d.pitches[0][0], d.plateAppearances);
  EXPECT_LE(d.threeBalls, d.plateAppearances);
  std::int64_t draws = 0, runningMuffs = 0;
  for (int p = 0; p < 2; ++p)
    for (int t = 0; t < 3; ++t) draws += d.muffDraws[p][t];
  for (int t = 0; t < 3; ++t) runningMuffs += d.muffs[0][t];
  EXPECT_GT(draws, 0);
  EXPECT_GT(runningMuffs, 0);
}

// Whether a play filled the live flight log to its last entry: the log is
// cleared at each play start and never read, so its last entry keeps what
// the flight wrote until then.
class FlightLogWatch final : public MatchPlayObserver {
 public:
  void FieldFrame(const MatchContext& m) override { Note(m); }
  void PlayFinished(const MatchContext& m) override { Note(m); }
  bool filled = false;

 private:
  void Note(const MatchContext& m) {
    if (m.field.paths.log[kBallPathEntries - 1].y != -1) filled = true;
  }
};

// The summer prefectural matches of the simulator's world 1, each with the
// seed the simulator gives it, played until one has a long hit whose
// pre-computed path takes so much of the live flight log that its flight,
// logged on from there, runs the log to its end before the ball stops. The
// rest of that flight goes unlogged without a word (no "TABLE2 OVER"
// notice), and every match played plays on to its end.
TEST(MatchsimReplay, ALongHitFillsTheFlightLogWithoutAMessage) {
  constexpr int kMatches = 40;
  PopulationSpec spec;
  spec.population = Population::Prefectural;
  spec.seed = 1;
  spec.matches = kMatches;
  spec.gameFolder = ZRN_GAME_DIR;  // the forged world 1, not forged again
  const PopulationResult pop = Sim_BuildPopulation(spec);
  ASSERT_TRUE(pop.error.empty()) << pop.error;
  ASSERT_EQ(pop.pairings.size(), static_cast<std::size_t>(kMatches));
  bool filled = false;
  for (int i = 0; i < kMatches && !filled; ++i) {
    const Pairing& pair = pop.pairings[static_cast<std::size_t>(i)];
    FlightLogWatch watch;
    MatchRunSpec run;
    run.kind = pop.matchKind;
    run.seed = MatchSeedFor(spec.seed, i);
    run.first = &pop.teams[static_cast<std::size_t>(pair.first)];
    run.second = &pop.teams[static_cast<std::size_t>(pair.second)];
    run.groundMap = &matchtest::RenderedGroundMap(GroundMapKind::Prefectural);
    run.observer = &watch;
    testing::internal::CaptureStderr();
    const MatchRunResult r = Match_Run(run);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("TABLE2"), std::string::npos) << "match " << i << ": " << said;
    EXPECT_TRUE(r.finished) << "match " << i;
    EXPECT_FALSE(r.watchdogTripped) << "match " << i << ": " << r.dump;
    filled = watch.filled;
  }
  EXPECT_TRUE(filled) << "no play of the first " << kMatches << " matches filled the flight log";
}

}  // namespace
