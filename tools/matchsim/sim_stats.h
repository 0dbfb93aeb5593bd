// What the simulator measures: per team-game statistics with confidence
// intervals, held against bands, and distributions of runs and pitches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/score/box_score.h"

namespace matchsim {

// One side's game as the box score tells it.
struct TeamGame {
  int runs = 0, hits = 0, atBats = 0, homeRuns = 0, strikeOuts = 0, walksHbp = 0, errors = 0;
  int stolenBases = 0;
  int pitches = 0, straightBalls = 0;  // thrown by this side's pitchers

  bool operator==(const TeamGame&) const = default;
};

struct MatchSample {
  TeamGame side[2];
  bool called = false;  // ended by the run margin
  bool finished = false;
  int innings = 0;
  std::vector<int> maxSpeeds;  // of each pitcher appearance
  std::vector<int> pitchSpeeds;  // of each pitch, when the run recorded them
  std::vector<int> pitchTypes;   // 0..6 of each pitch, when recorded

  bool operator==(const MatchSample&) const = default;
};

MatchSample Sim_Sample(const BoxScore& box);

// A statistic: its mean and the half width of its 95% interval.
struct Estimate {
  double mean = 0;
  double half = 0;
};

enum class Metric : std::uint8_t { Runs, Average, HomeRuns, StrikeOuts, WalksHbp, Errors, CalledGames };

struct Band {
  Metric metric;
  double lo, hi;
};

// The bands of real Japanese high-school baseball per team-game (called
// games per match); `wide` gives the loose bands of the smoke test.
std::vector<Band> Sim_Bands(bool national, bool wide);

Estimate Sim_Estimate(const std::vector<MatchSample>& samples, Metric metric);
const char* Sim_MetricName(Metric metric);

// The report: the band table with verdicts, then the distributions. Sets
// *allInside to whether every estimate's mean lies inside its band.
std::string Sim_Report(const std::vector<MatchSample>& samples, const std::vector<Band>& bands, bool* allInside);

}  // namespace matchsim
