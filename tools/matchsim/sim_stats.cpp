// Per team-game estimates, bands and distributions of the simulator.
#include "tools/matchsim/sim_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace matchsim {

// Runs, hits and errors come from the team's totals, the other batting figures from adding up the
// batters' lines. The speeds and types of single pitches are not in the box score; Sim_RunMatches
// adds them afterwards.
MatchSample Sim_Sample(const BoxScore& box) {
  MatchSample s;
  s.called = box.calledGame != 0;
  s.innings = box.innings;
  for (int i = 0; i < 2; ++i) {
    const BoxTeam& t = box.team[i];
    TeamGame& g = s.side[i];
    g.runs = t.runs;
    g.hits = t.hits;
    g.errors = t.errors;
    for (const BoxBatterLine& b : t.batters) {
      g.atBats += b.atBats;
      g.homeRuns += b.homeRuns;
      g.strikeOuts += b.strikeOuts;
      g.walksHbp += b.walks + b.hitByPitch;
      g.stolenBases += b.stolenBases;
    }
    for (const BoxPitcherLine& p : t.pitchers) {
      g.pitches += p.pitches;
      g.straightBalls += p.straightBalls;
      // A pitcher listed without a pitch has no fastest pitch, and counting him would distort that
      // distribution.
      if (p.pitches > 0) s.maxSpeeds.push_back(p.maxSpeed);
    }
  }
  return s;
}

namespace {

// Average and CalledGames would give 0 here: the first is a ratio over all games, the second
// belongs to the match and not to a side. Sim_Estimate handles both before it calls this.
double Value(const TeamGame& g, Metric m) {
  switch (m) {
    case Metric::Runs: return g.runs;
    case Metric::HomeRuns: return g.homeRuns;
    case Metric::StrikeOuts: return g.strikeOuts;
    case Metric::WalksHbp: return g.walksHbp;
    case Metric::Errors: return g.errors;
    default: return 0;
  }
}

// The mean with a normal 95% interval, using the sample variance (n - 1). No values give 0 and 0,
// and a single value gives its mean with a half width of 0, as n - 1 would be zero. For 2 and 4
// the mean is 3, sd is 1.414 and half is 1.96 * 1.414 / 1.414 = 1.96.
Estimate MeanOf(const std::vector<double>& v) {
  Estimate e;
  if (v.empty()) return e;
  double sum = 0;
  for (double x : v) sum += x;
  e.mean = sum / static_cast<double>(v.size());
  if (v.size() < 2) return e;
  double ss = 0;
  for (double x : v) ss += (x - e.mean) * (x - e.mean);
  const double sd = std::sqrt(ss / static_cast<double>(v.size() - 1));
  e.half = 1.96 * sd / std::sqrt(static_cast<double>(v.size()));
  return e;
}

}  // namespace

// Called games count once per match; the other measures count both sides, so n is twice the number
// of matches.
Estimate Sim_Estimate(const std::vector<MatchSample>& samples, Metric metric) {
  if (metric == Metric::CalledGames) {
    std::vector<double> v;
    for (const MatchSample& s : samples) v.push_back(s.called ? 1.0 : 0.0);
    return MeanOf(v);
  }
  if (metric == Metric::Average) {
    // Hits over at-bats as a ratio of sums; the interval by the delta
    // method over team-games.
    double h = 0, ab = 0;
    std::size_t n = 0;
    for (const MatchSample& s : samples)
      for (const TeamGame& g : s.side) {
        h += g.hits;
        ab += g.atBats;
        ++n;
      }
    Estimate e;
    // Without at-bats there is no ratio, and fewer than two team-games give no variance; the
    // estimate is then 0 with a half width of 0.
    if (ab <= 0 || n < 2) return e;
    e.mean = h / ab;
    double ss = 0;
    for (const MatchSample& s : samples)
      for (const TeamGame& g : s.side) {
        // How many hits the side had above what the overall average predicts for its at-bats. With
        // 10 of 30 and 6 of 34 the average is 16 / 64 = 0.250, the differences are 2.5 and -2.5,
        // ss is 12.5 and meanAb is 32, so half is 1.96 * 2.5 / 32 = 0.153.
        const double d = g.hits - e.mean * g.atBats;
        ss += d * d;
      }
    const double meanAb = ab / static_cast<double>(n);
    e.half = 1.96 * std::sqrt(ss / static_cast<double>(n - 1) / static_cast<double>(n)) / meanAb;
    return e;
  }
  std::vector<double> v;
  for (const MatchSample& s : samples)
    for (const TeamGame& g : s.side) v.push_back(Value(g, metric));
  return MeanOf(v);
}

const char* Sim_MetricName(Metric metric) {
  switch (metric) {
    case Metric::Runs: return "runs";
    case Metric::Average: return "batting average";
    case Metric::HomeRuns: return "home runs";
    case Metric::StrikeOuts: return "strike-outs";
    case Metric::WalksHbp: return "walks + hit batters";
    case Metric::Errors: return "errors";
    case Metric::CalledGames: return "called games (per match)";
  }
  return "?";
}

// `wide` wins over `national`. The last two sets leave some measures out; the reports still print
// those, marked "(no band)", and they do not affect the verdict.
std::vector<Band> Sim_Bands(bool national, bool wide) {
  if (wide)
    return {{Metric::Runs, 1.0, 12.0},      {Metric::Average, 0.150, 0.420}, {Metric::HomeRuns, 0.0, 2.5},
            {Metric::StrikeOuts, 1.0, 13.0}, {Metric::WalksHbp, 0.5, 9.0},    {Metric::Errors, 0.0, 5.0},
            {Metric::CalledGames, 0.0, 0.8}};
  if (national)
    return {{Metric::Runs, 4.0, 5.5},       {Metric::Average, 0.250, 0.300}, {Metric::HomeRuns, 0.25, 0.7},
            {Metric::StrikeOuts, 5.0, 7.5}, {Metric::WalksHbp, 3.0, 4.5},    {Metric::Errors, 0.6, 1.2}};
  return {{Metric::Runs, 4.5, 7.0}, {Metric::Errors, 1.0, 2.0}, {Metric::CalledGames, 0.15, 0.35}};
}

namespace {

// Text past 511 characters is cut off. The arguments go to a C format, so strings must be passed
// as c_str().
void Line(std::string& out, const char* fmt, auto... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, args...);
  out += buf;
}

// The map keeps the rows in ascending order, and a value that never occurred has no row. `total`
// must be the sum of the counts for the shares to add up to 100%. The bar has one mark per 2%,
// rounded: 7% gives 3.5 + 0.5, so 4 marks.
void Histogram(std::string& out, const char* title, const std::map<int, int>& counts, int total, const char* unit) {
  Line(out, "\n%s\n", title);
  if (total == 0) {
    out += "  (none recorded)\n";
    return;
  }
  for (const auto& [k, n] : counts) {
    const double pct = 100.0 * n / total;
    Line(out, "  %5d%-4s %6.1f%% %s\n", k, unit, pct, std::string(static_cast<std::size_t>(pct / 2 + 0.5), '#').c_str());
  }
}

}  // namespace

// The verdict looks at the mean alone, with both edges of the band counted as inside; the interval
// is printed for the reader and does not change it.
std::string Sim_Report(const std::vector<MatchSample>& samples, const std::vector<Band>& bands, bool* allInside) {
  std::string out;
  bool inside = true;
  Line(out, "%-26s %9s %16s %15s  %s\n", "per team-game", "mean", "95% interval", "band", "verdict");
  for (const Band& b : bands) {
    const Estimate e = Sim_Estimate(samples, b.metric);
    const bool ok = e.mean >= b.lo && e.mean <= b.hi;
    inside = inside && ok;
    const char* verdict = ok ? "inside" : (e.mean < b.lo ? "LOW" : "HIGH");
    if (b.metric == Metric::Average)
      Line(out, "%-26s %9.3f  [%6.3f, %6.3f]  %5.3f .. %5.3f  %s\n", Sim_MetricName(b.metric), e.mean, e.mean - e.half,
           e.mean + e.half, b.lo, b.hi, verdict);
    else if (b.metric == Metric::CalledGames)
      Line(out, "%-26s %8.1f%%  [%5.1f%%, %5.1f%%]  %4.0f%% .. %3.0f%%  %s\n", Sim_MetricName(b.metric), 100 * e.mean,
           100 * (e.mean - e.half), 100 * (e.mean + e.half), 100 * b.lo, 100 * b.hi, verdict);
    else
      Line(out, "%-26s %9.2f  [%6.2f, %6.2f]  %5.2f .. %5.2f  %s\n", Sim_MetricName(b.metric), e.mean, e.mean - e.half,
           e.mean + e.half, b.lo, b.hi, verdict);
  }
  // The measures without a band in this population.
  for (Metric m : {Metric::Runs, Metric::Average, Metric::HomeRuns, Metric::StrikeOuts, Metric::WalksHbp,
                   Metric::Errors, Metric::CalledGames}) {
    // Measures with a band are already in the table above. The ones left are printed without
    // touching `inside`.
    if (std::any_of(bands.begin(), bands.end(), [m](const Band& b) { return b.metric == m; })) continue;
    const Estimate e = Sim_Estimate(samples, m);
    if (m == Metric::Average)
      Line(out, "%-26s %9.3f  [%6.3f, %6.3f]  (no band)\n", Sim_MetricName(m), e.mean, e.mean - e.half, e.mean + e.half);
    else if (m == Metric::CalledGames)
      Line(out, "%-26s %8.1f%%  [%5.1f%%, %5.1f%%]  (no band)\n", Sim_MetricName(m), 100 * e.mean,
           100 * (e.mean - e.half), 100 * (e.mean + e.half));
    else
      Line(out, "%-26s %9.2f  [%6.2f, %6.2f]  (no band)\n", Sim_MetricName(m), e.mean, e.mean - e.half, e.mean + e.half);
  }

  std::map<int, int> runs, maxSpeed, speed, type;
  int teamGames = 0, shutouts = 0, pitches = 0, straight = 0, appearances = 0, speeds = 0, types = 0;
  long innings = 0;
  for (const MatchSample& s : samples) {
    innings += s.innings;
    for (const TeamGame& g : s.side) {
      ++teamGames;
      // Scores above 15 share the last row, which keeps the histogram short.
      ++runs[std::min(g.runs, 15)];
      if (g.runs == 0) ++shutouts;
      pitches += g.pitches;
      straight += g.straightBalls;
    }
    for (int v : s.maxSpeeds) {
      // Integer division groups speeds in steps of 5 under their lower edge: 140 to 144 all count
      // as 140.
      ++maxSpeed[v / 5 * 5];
      ++appearances;
    }
    for (int v : s.pitchSpeeds) {
      ++speed[v / 5 * 5];
      ++speeds;
    }
    for (int v : s.pitchTypes) {
      ++type[v];
      ++types;
    }
  }
  // With no samples, the zero checks here and in the next lines print 0 instead of dividing by
  // zero.
  Line(out, "\nmatches %zu, team-games %d, innings per match %.2f\n", samples.size(), teamGames,
       samples.empty() ? 0.0 : static_cast<double>(innings) / static_cast<double>(samples.size()));
  Line(out, "shutouts %.1f%% of team-games\n", teamGames ? 100.0 * shutouts / teamGames : 0.0);
  Line(out, "pitches per team-game %.1f, straight balls %.1f%%, breaking balls %.1f%%\n",
       teamGames ? static_cast<double>(pitches) / teamGames : 0.0, pitches ? 100.0 * straight / pitches : 0.0,
       pitches ? 100.0 * (pitches - straight) / pitches : 0.0);
  Histogram(out, "runs per team-game (15 = 15 or more)", runs, teamGames, "");
  Histogram(out, "fastest pitch of each pitcher appearance", maxSpeed, appearances, "km/h");
  // `speeds` counts recorded pitches, not the box score's total, so a run without
  // RunSpec::recordPitches prints "(none recorded)" here and for the types.
  Histogram(out, "pitch speeds", speed, speeds, "km/h");
  Histogram(out, "pitch types (0..5 breaking balls, 6 straight ball)", type, types, "");
  *allInside = inside;
  return out;
}

// The index into `mean` is the numeric value of Metric, so the 7 here, the array's size and the
// enum must change together. The intervals are dropped, because the study judges the spread
// between seeds instead.
SeedMeans Sim_SeedMeans(std::uint32_t seed, int prefecture, const std::vector<MatchSample>& samples) {
  SeedMeans out;
  out.seed = seed;
  out.prefecture = prefecture;
  out.matches = static_cast<int>(samples.size());
  for (int m = 0; m < 7; ++m) out.mean[m] = Sim_Estimate(samples, static_cast<Metric>(m)).mean;
  return out;
}

// For a band of 4.0 to 5.5, a value of 3.6 gives 0.4 / 4.0 = 0.1 and 6.05 gives 0.55 / 5.5 = 0.1.
// An edge of 0 allows no share, so passing it gives 0.
double Sim_OutsideShare(const Band& band, double value) {
  if (value < band.lo) return band.lo > 0 ? (band.lo - value) / band.lo : 0.0;
  if (value > band.hi) return band.hi > 0 ? (value - band.hi) / band.hi : 0.0;
  return 0.0;
}

namespace {

// A measure's value as the report prints it.
std::string Shown(Metric m, double v) {
  char buf[32];
  if (m == Metric::Average)
    std::snprintf(buf, sizeof buf, "%.3f", v);
  else if (m == Metric::CalledGames)
    std::snprintf(buf, sizeof buf, "%.1f%%", 100 * v);
  else
    std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Must stay in the order of the column heads in Sim_SeedsReport, since the values are printed
// under them by position.
constexpr Metric kAllMetrics[] = {Metric::Runs,     Metric::Average, Metric::HomeRuns,   Metric::StrikeOuts,
                                  Metric::WalksHbp, Metric::Errors,  Metric::CalledGames};

}  // namespace

// Each seed weighs the same in the overall mean, however many matches it had.
std::string Sim_SeedsReport(const std::vector<SeedMeans>& seeds, const std::vector<Band>& bands, double slack,
                            bool* allInside) {
  std::string out;
  Line(out, "%10s %10s %8s", "seed", "prefecture", "matches");
  const char* heads[] = {"runs", "average", "HR", "K", "BB+HBP", "errors", "called"};
  for (const char* h : heads) Line(out, " %7s", h);
  out += "\n";
  for (const SeedMeans& s : seeds) {
    Line(out, "%10u %10d %8d", s.seed, s.prefecture, s.matches);
    for (Metric m : kAllMetrics) Line(out, " %7s", Shown(m, s.mean[static_cast<int>(m)]).c_str());
    out += "\n";
  }

  bool inside = true;
  Line(out, "\n%-26s %8s %19s %15s  %-7s %s\n", "per team-game, over seeds", "mean", "range of seeds", "band",
       "verdict", "farthest seed outside");
  for (Metric m : kAllMetrics) {
    const int k = static_cast<int>(m);
    double sum = 0, lo = 0, hi = 0;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      const double v = seeds[i].mean[k];
      sum += v;
      // The first seed sets both ends of the range; starting from 0 would stretch it down to a
      // value no seed had.
      lo = i == 0 ? v : std::min(lo, v);
      hi = i == 0 ? v : std::max(hi, v);
    }
    const double mean = seeds.empty() ? 0.0 : sum / static_cast<double>(seeds.size());
    const std::string range = Shown(m, lo) + " .. " + Shown(m, hi);
    const auto band = std::find_if(bands.begin(), bands.end(), [m](const Band& b) { return b.metric == m; });
    // A measure without a band leaves `inside` as it was.
    if (band == bands.end()) {
      Line(out, "%-26s %8s %19s %15s\n", Sim_MetricName(m), Shown(m, mean).c_str(), range.c_str(), "(no band)");
      continue;
    }
    const bool ok = mean >= band->lo && mean <= band->hi;
    double worst = 0;
    std::uint32_t worstSeed = 0;
    for (const SeedMeans& s : seeds) {
      const double share = Sim_OutsideShare(*band, s.mean[k]);
      // Strictly greater, so the first of several equally distant seeds is named. worstSeed means
      // something only when `worst` is above 0, which is tested before it is printed.
      if (share > worst) {
        worst = share;
        worstSeed = s.seed;
      }
    }
    // A second condition beside the overall mean: with a band of 4.0 to 5.5 and a slack of 0.1, a
    // seed at 3.5 is 0.125 outside and fails the study even when the mean of all seeds is inside.
    const bool seedsOk = worst <= slack;
    inside = inside && ok && seedsOk;
    const std::string bandText = Shown(m, band->lo) + " .. " + Shown(m, band->hi);
    char far[64];
    if (worst > 0)
      std::snprintf(far, sizeof far, "seed %u, %.1f%%%s", worstSeed, 100 * worst, seedsOk ? "" : " TOO FAR");
    else
      std::snprintf(far, sizeof far, "none");
    Line(out, "%-26s %8s %19s %15s  %-7s %s\n", Sim_MetricName(m), Shown(m, mean).c_str(), range.c_str(),
         bandText.c_str(), ok ? "inside" : (mean < band->lo ? "LOW" : "HIGH"), far);
  }
  *allInside = inside;
  return out;
}

}  // namespace matchsim
