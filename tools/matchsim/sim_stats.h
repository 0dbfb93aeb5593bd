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

// One world's run in a study over several seeds: the mean of every
// measure over its matches.
struct SeedMeans {
  std::uint32_t seed = 0;
  int prefecture = -1;  // of a prefectural population
  int matches = 0;      // finished matches
  double mean[7] = {};  // by Metric
};

SeedMeans Sim_SeedMeans(std::uint32_t seed, int prefecture, const std::vector<MatchSample>& samples);

// How far a value lies outside a band, as a share of the edge it passed
// (0 inside).
double Sim_OutsideShare(const Band& band, double value);

// The study over several seeds: one line per seed, then for every measure
// the mean of the per-seed means, their range and the seed farthest
// outside the band. Sets *allInside to whether every mean lies inside its
// band and no seed's mean lies more than `slack` (a share) outside it.
std::string Sim_SeedsReport(const std::vector<SeedMeans>& seeds, const std::vector<Band>& bands, double slack,
                            bool* allInside);

}  // namespace matchsim
