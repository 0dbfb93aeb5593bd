// The same match in every build: twenty simulator matches in both modes,
// each as one line of its box score (zrn-matchsim --boxes), held to a
// golden file. A networked match runs in lockstep on two programs that may
// have been built by different compilers with different options, so every
// build (GCC and Clang, release and sanitizers) must play these matches
// bit for bit alike; the golden is the same file for all of them.
//
// ZRN_UPDATE_GOLDENS=1 rewrites the golden after an intended change of the
// match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/forge/ground_map.h"
#include "tools/matchsim/population.h"
#include "tools/matchsim/sim_run.h"

namespace {

using namespace matchsim;

constexpr int kMatches = 20;
constexpr std::uint32_t kSeed = 46;

std::string Lines(MatchRunMode mode) {
  PopulationSpec spec;
  spec.population = Population::National;
  spec.seed = kSeed;
  spec.matches = kMatches;
  const PopulationResult pop = Sim_BuildPopulation(spec);
  EXPECT_TRUE(pop.error.empty()) << pop.error;
  RunSpec run;
  run.mode = mode;
  run.seed = kSeed;
  run.threads = 4;
  run.boxLines = true;
  const RunOutcome out = Sim_RunMatches(pop, forge::GroundMap_Render(GroundMapKind::National), run);
  std::string text;
  for (const std::string& line : out.boxLines) text += line + "\n";
  return text;
}

TEST(SameMatch, BoxScoresOfTwentyMatchesEqualTheGolden) {
  const std::string got = "fastest\n" + Lines(MatchRunMode::Fastest) + "frame-exact\n" + Lines(MatchRunMode::FrameExact);
  const std::string path = std::string(ZRN_MATCH_FIXTURES) + "/same_match_boxes.txt";
  const char* update = std::getenv("ZRN_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    std::ofstream(path) << got;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << "no golden " << path << " (ZRN_UPDATE_GOLDENS=1 writes it)";
  std::stringstream want;
  want << in.rdbuf();
  // Line by line, so that a failure names the first match that differs.
  std::istringstream a(want.str()), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) break;
    ASSERT_TRUE(ha && hb && la == lb) << "line " << n << " differs from " << path << "\n  golden: " << (ha ? la : "<end>")
                                      << "\n  now:    " << (hb ? lb : "<end>")
                                      << "\n(a build that plays another match than the others, or an intended change "
                                         "of the match: then ZRN_UPDATE_GOLDENS=1 rewrites the golden)";
  }
}

}  // namespace
