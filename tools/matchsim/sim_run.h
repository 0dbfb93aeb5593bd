// Plays a population's matches on a pool of threads, each match on its own
// MatchContext, and gathers their samples in match order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/diag.h"
#include "match/runner/match_runner.h"
#include "tools/matchsim/fly_diag.h"
#include "tools/matchsim/population.h"
#include "tools/matchsim/sim_stats.h"

namespace matchsim {

struct RunSpec {
  MatchRunMode mode = MatchRunMode::Fastest;
  std::uint32_t seed = 1;  // match i is played with MatchSeedFor(seed, i)
  int threads = 1;
  bool recordPitches = false;  // per-pitch speeds and types for the distributions
  bool recordBattedBalls = false;  // a record of every batted ball (fly_diag.h)
  bool diag = false;           // count pitches and catch draws (RunOutcome::diag)
  bool boxLines = false;       // one line per match played (RunOutcome::boxLines)
};

struct Unfinished {
  int match = 0;            // index into the pairings
  std::uint32_t seed = 0;   // the match seed
  bool watchdog = false;    // the watchdog fired (else the run stopped for another reason)
  std::string dump;         // the runner's dump of the state where it stopped
};

struct RunOutcome {
  std::vector<MatchSample> samples;   // finished matches only, in match order
  std::vector<Unfinished> unfinished;  // in match order
  std::vector<BattedBallRecord> battedBalls;  // finished matches, in match order
  MatchDiagnostics diag;   // summed over every match played, with RunSpec::diag
  std::vector<std::string> boxLines;  // every match in match order, with RunSpec::boxLines (Sim_BoxLine)
  double cpuSeconds = 0;   // summed over the workers
  double wallSeconds = 0;
  int threads = 0;
};

// The seed of match i of a run: independent of the thread that plays it.
std::uint32_t MatchSeedFor(std::uint32_t seed, int match);

// A match's result in one line, for comparing builds: its seed, whether it
// finished, the line score's totals, the innings, the pitches, the
// generator's final state and a hash of the whole box score (Box_Format),
// so that any difference between two programs shows.
std::string Sim_BoxLine(int match, std::uint32_t seed, const MatchRunResult& result);

RunOutcome Sim_RunMatches(const PopulationResult& population, const std::vector<std::uint8_t>& groundMap,
                          const RunSpec& spec);

}  // namespace matchsim
