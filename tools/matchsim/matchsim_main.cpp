// zrn-matchsim: plays many computer-against-computer matches without a
// screen and holds their per team-game statistics against the ranges of
// real high-school baseball.
//
//   zrn-matchsim [--population national|prefectural] [--matches N] [--seed S]
//                [--seeds A..B] [--mode fastest|frame] [--threads T] [--prefecture P]
//                [--game FOLDER] [--wide] [--pitches] [--dumps] [--flies [CSV]] [--diag]
//                [--boxes]
//
// --seeds A..B plays N matches in each of the worlds of seeds A to B (each
// its own world, and its own prefecture unless --prefecture) and reports
// each measure's mean over the seeds with the range of the per-seed means;
// it passes when every mean lies inside its band and no seed's mean lies
// more than 10% outside it.
//
// --boxes prints one line per match (seed, totals, generator state and a
// hash of the box score) before the report: two builds that play the same
// matches print the same lines.
//
// Exit status 0 when every mean lies inside its band, 1 when one does not,
// 2 on a usage or set-up error, 3 when a match did not finish (those are
// left out of the statistics and their seeds printed).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "data/school.h"
#include "match/runner/match_runner.h"
#include "tools/forge/ground_map.h"
#include "tools/matchsim/population.h"
#include "tools/matchsim/sim_diag.h"
#include "tools/matchsim/sim_run.h"
#include "tools/matchsim/sim_stats.h"

namespace {

struct Args {
  matchsim::PopulationSpec population;
  matchsim::RunSpec run;
  bool wide = false;
  bool dumps = false;  // print the runner's dump of every unfinished match
  bool flies = false;  // the batted-ball counters
  std::string fliesCsv;  // and every batted ball as a CSV row into this file
  bool seeds = false;    // a study over the worlds of seeds firstSeed..lastSeed
  std::uint32_t firstSeed = 0, lastSeed = 0;
};

// A seed's mean may lie this share outside its band in a study over seeds.
constexpr double kSeedSlack = 0.10;

void Usage() {
  std::fputs(
      "usage: zrn-matchsim [--population national|prefectural] [--matches N] [--seed S]\n"
      "                    [--seeds A..B] [--mode fastest|frame] [--threads T] [--prefecture P] [--game FOLDER]\n"
      "                    [--wide] [--pitches] [--dumps] [--flies [CSV]] [--diag] [--boxes]\n",
      stderr);
}

// Limits of the numeric options: a run of more matches than this is a
// typing slip, not a study, and would only exhaust the memory.
constexpr long long kMaxMatches = 1000000;
constexpr long long kMaxThreads = 256;
constexpr long long kMaxSeeds = 10000;

// A whole decimal number in [lo, hi]: no sign where lo >= 0, no other
// character, no overflow.
bool ParseNumber(const char* text, long long lo, long long hi, long long* out) {
  if (*text == 0 || (lo >= 0 && (*text == '-' || *text == '+')) || std::isspace(static_cast<unsigned char>(*text)))
    return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != 0 || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Reads the options into *a; false with the reason in *error.
bool Parse(int argc, char** argv, Args* a, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    if (k == "--wide") {
      a->wide = true;
      continue;
    }
    if (k == "--pitches") {
      a->run.recordPitches = true;
      continue;
    }
    if (k == "--dumps") {
      a->dumps = true;
      continue;
    }
    if (k == "--flies") {
      a->flies = true;
      a->run.recordBattedBalls = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') a->fliesCsv = argv[++i];
      continue;
    }
    if (k == "--diag") {
      a->run.diag = true;
      continue;
    }
    if (k == "--boxes") {
      a->run.boxLines = true;
      continue;
    }
    if (k != "--population" && k != "--matches" && k != "--seed" && k != "--seeds" && k != "--mode" &&
        k != "--threads" && k != "--prefecture" && k != "--game") {
      *error = "unknown option " + k;
      return false;
    }
    if (i + 1 >= argc) {
      *error = k + " needs a value";
      return false;
    }
    const char* v = argv[++i];
    const auto bad = [&](const std::string& what) {
      *error = k + " " + v + ": " + what;
      return false;
    };
    long long n = 0;
    if (k == "--population") {
      if (std::strcmp(v, "national") == 0)
        a->population.population = matchsim::Population::National;
      else if (std::strcmp(v, "prefectural") == 0)
        a->population.population = matchsim::Population::Prefectural;
      else
        return bad("not national or prefectural");
    } else if (k == "--matches") {
      if (!ParseNumber(v, 1, kMaxMatches, &n)) return bad("not a number from 1 to " + std::to_string(kMaxMatches));
      a->population.matches = static_cast<int>(n);
    } else if (k == "--seed") {
      if (!ParseNumber(v, 0, 0xFFFFFFFFll, &n)) return bad("not a number from 0 to 4294967295");
      a->population.seed = static_cast<std::uint32_t>(n);
    } else if (k == "--seeds") {
      const char* dots = std::strstr(v, "..");
      long long lo = 0, hi = 0;
      if (dots == nullptr || !ParseNumber(std::string(v, dots).c_str(), 0, 0xFFFFFFFFll, &lo) ||
          !ParseNumber(dots + 2, 0, 0xFFFFFFFFll, &hi))
        return bad("not a range A..B of seeds from 0 to 4294967295");
      if (hi < lo || hi - lo >= kMaxSeeds)
        return bad("not a range of 1 to " + std::to_string(kMaxSeeds) + " seeds");
      a->seeds = true;
      a->firstSeed = static_cast<std::uint32_t>(lo);
      a->lastSeed = static_cast<std::uint32_t>(hi);
    } else if (k == "--mode") {
      if (std::strcmp(v, "fastest") == 0)
        a->run.mode = MatchRunMode::Fastest;
      else if (std::strcmp(v, "frame") == 0)
        a->run.mode = MatchRunMode::FrameExact;
      else
        return bad("not fastest or frame");
    } else if (k == "--threads") {
      if (!ParseNumber(v, 1, kMaxThreads, &n)) return bad("not a number from 1 to " + std::to_string(kMaxThreads));
      a->run.threads = static_cast<int>(n);
    } else if (k == "--prefecture") {
      if (!ParseNumber(v, 0, PREFECTURES - 1, &n)) return bad("not a number from 0 to " + std::to_string(PREFECTURES - 1));
      a->population.prefecture = static_cast<int>(n);
    } else {  // --game: a game folder with its master data
      std::error_code ec;
      const std::filesystem::path folder = v;
      if (!std::filesystem::is_directory(folder, ec)) return bad("not a folder");
      bool master = false;
      for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "masterex" && entry.is_directory(ec)) master = true;
      }
      if (!master) return bad("not a game folder (no MasterEX folder in it)");
      a->population.gameFolder = v;
    }
  }
  return true;
}

// The study over the worlds of several seeds.
int RunSeeds(const Args& args) {
  const bool national = args.population.population == matchsim::Population::National;
  const std::vector<std::uint8_t> ground =
      forge::GroundMap_Render(national ? GroundMapKind::National : GroundMapKind::Prefectural);
  std::printf("zrn-matchsim: %s population, %d matches a seed, seeds %u..%u, %s mode, %d threads\n\n",
              national ? "national (kind 5, top two of each prefecture)" : "prefectural (kind 4)",
              args.population.matches, args.firstSeed, args.lastSeed,
              args.run.mode == MatchRunMode::Fastest ? "fastest" : "frame-exact", args.run.threads);
  std::vector<matchsim::SeedMeans> seeds;
  std::vector<std::pair<std::uint32_t, matchsim::Unfinished>> unfinished;
  double wall = 0, cpu = 0;
  for (std::uint32_t seed = args.firstSeed;; ++seed) {
    matchsim::PopulationSpec spec = args.population;
    spec.seed = seed;
    const matchsim::PopulationResult pop = matchsim::Sim_BuildPopulation(spec);
    if (!pop.error.empty()) {
      std::fprintf(stderr, "zrn-matchsim: seed %u: %s\n", seed, pop.error.c_str());
      return 2;
    }
    matchsim::RunSpec run = args.run;
    run.seed = seed;
    const matchsim::RunOutcome out = matchsim::Sim_RunMatches(pop, ground, run);
    wall += out.wallSeconds;
    cpu += out.cpuSeconds;
    seeds.push_back(matchsim::Sim_SeedMeans(seed, national ? -1 : pop.prefecture, out.samples));
    for (const matchsim::Unfinished& u : out.unfinished) unfinished.emplace_back(seed, u);
    if (seed == args.lastSeed) break;
  }
  bool inside = false;
  std::fputs(matchsim::Sim_SeedsReport(seeds, matchsim::Sim_Bands(national, args.wide), kSeedSlack, &inside).c_str(),
             stdout);
  std::printf("\n%.2f s wall, %.2f s CPU in the matches\n", wall, cpu);
  if (!unfinished.empty()) {
    std::printf("\n%zu matches did not finish (left out above); world seeds and match seeds:\n", unfinished.size());
    for (const auto& [seed, u] : unfinished)
      std::printf("  seed %u match %d seed %u%s\n", seed, u.match, u.seed, u.watchdog ? " (watchdog)" : "");
    if (args.dumps) {
      for (const auto& [seed, u] : unfinished)
        std::fprintf(stderr, "== seed %u match %d seed %u\n%s\n", seed, u.match, u.seed, u.dump.c_str());
    }
    return 3;
  }
  return inside ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  args.run.threads = 0;
  std::string error;
  if (!Parse(argc, argv, &args, &error)) {
    std::fprintf(stderr, "zrn-matchsim: %s\n", error.c_str());
    Usage();
    return 2;
  }
  if (args.run.threads <= 0) args.run.threads = std::max(1u, std::thread::hardware_concurrency());
  if (args.seeds) return RunSeeds(args);
  args.run.seed = args.population.seed;
  const bool national = args.population.population == matchsim::Population::National;
  const matchsim::PopulationResult pop = matchsim::Sim_BuildPopulation(args.population);
  if (!pop.error.empty()) {
    std::fprintf(stderr, "zrn-matchsim: %s\n", pop.error.c_str());
    return 2;
  }
  const std::vector<std::uint8_t> ground =
      forge::GroundMap_Render(national ? GroundMapKind::National : GroundMapKind::Prefectural);

  const matchsim::RunOutcome out = matchsim::Sim_RunMatches(pop, ground, args.run);
  const int n = static_cast<int>(pop.pairings.size());

  std::printf("zrn-matchsim: %s population, %d matches, seed %u, %s mode, %d threads\n",
              national ? "national (kind 5, top two of each prefecture)" : "prefectural (kind 4)", n,
              args.population.seed, args.run.mode == MatchRunMode::Fastest ? "fastest" : "frame-exact", out.threads);
  if (!national) std::printf("prefecture %d, %zu schools\n", pop.prefecture, pop.teams.size());
  std::printf("%.2f s wall, %.2f s CPU, %.3f ms CPU per match\n\n", out.wallSeconds, out.cpuSeconds,
              n > 0 ? 1000.0 * out.cpuSeconds / n : 0.0);

  for (const std::string& line : out.boxLines) std::printf("%s\n", line.c_str());
  if (!out.boxLines.empty()) std::printf("\n");

  bool inside = false;
  const std::string report = matchsim::Sim_Report(out.samples, matchsim::Sim_Bands(national, args.wide), &inside);
  std::fputs(report.c_str(), stdout);
  if (args.flies) {
    std::printf("\n");
    std::fputs(matchsim::Fly_Report(out.battedBalls).c_str(), stdout);
    if (!args.fliesCsv.empty()) {
      FILE* f = std::fopen(args.fliesCsv.c_str(), "w");
      if (f == nullptr) {
        std::fprintf(stderr, "zrn-matchsim: cannot write %s\n", args.fliesCsv.c_str());
        return 2;
      }
      const std::string csv = matchsim::Fly_Csv(out.battedBalls);
      std::fwrite(csv.data(), 1, csv.size(), f);
      std::fclose(f);
    }
  }
  if (args.run.diag)
    std::fputs(matchsim::Sim_DiagReport(out.diag, 2 * static_cast<int>(out.samples.size())).c_str(), stdout);
  if (!out.unfinished.empty()) {
    std::printf("\n%zu of %d matches did not finish (left out above); match seeds:\n", out.unfinished.size(), n);
    for (const matchsim::Unfinished& u : out.unfinished)
      std::printf("  match %d seed %u%s\n", u.match, u.seed, u.watchdog ? " (watchdog)" : "");
    if (args.dumps) {
      for (const matchsim::Unfinished& u : out.unfinished)
        std::fprintf(stderr, "== match %d seed %u\n%s\n", u.match, u.seed, u.dump.c_str());
    }
    return 3;
  }
  return inside ? 0 : 1;
}
