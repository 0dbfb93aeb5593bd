// The simulator's measures: a box score read into a team-game, the
// estimates with their intervals, and the verdicts against bands.
#include <gtest/gtest.h>

#include "tools/matchsim/sim_stats.h"

namespace {

using namespace matchsim;

// Builds a box score whose two sides differ only in runs, hits, at-bats and errors. Every other
// count is fixed, so the tests can expect literal values.
BoxScore Box(int runs0, int hits0, int ab0, int runs1, int hits1, int ab1, bool called) {
  BoxScore b;
  b.calledGame = called ? 1 : 0;
  b.innings = 9;
  const int runs[2] = {runs0, runs1}, hits[2] = {hits0, hits1}, ab[2] = {ab0, ab1};
  for (int s = 0; s < 2; ++s) {
    b.team[s].runs = runs[s];
    b.team[s].hits = hits[s];
    // Side 0 gets no errors and side 1 gets one, so swapped sides would show.
    b.team[s].errors = s;
    BoxBatterLine a, c;
    // The second batter takes one at-bat, so the two lines add up to ab. Pass at least 1: 0 would
    // wrap to 65535 here.
    a.atBats = static_cast<std::uint16_t>(ab[s] - 1);
    a.homeRuns = 1;
    a.walks = 2;
    a.strikeOuts = 3;
    c.atBats = 1;
    c.hitByPitch = 1;
    b.team[s].batters = {a, c};
    BoxPitcherLine p;
    p.pitches = 120;
    p.straightBalls = 60;
    p.maxSpeed = 141;
    b.team[s].pitchers = {p};
  }
  return b;
}

TEST(ScoreSim, ABoxScoreBecomesTwoTeamGames) {
  const MatchSample s = Sim_Sample(Box(5, 9, 33, 2, 6, 30, true));
  EXPECT_TRUE(s.called);
  EXPECT_EQ(s.side[0].runs, 5);
  EXPECT_EQ(s.side[0].atBats, 33);
  EXPECT_EQ(s.side[0].homeRuns, 1);
  // Two walks from the first batter plus one hit by pitch from the second.
  EXPECT_EQ(s.side[0].walksHbp, 3);
  EXPECT_EQ(s.side[1].errors, 1);
  EXPECT_EQ(s.side[1].pitches, 120);
  // One speed per pitcher line, one pitcher a side; the assert stops the test before an index
  // could run past the end.
  ASSERT_EQ(s.maxSpeeds.size(), 2u);
  EXPECT_EQ(s.maxSpeeds[0], 141);
}

TEST(ScoreSim, TheAverageIsARatioOfSumsAndItsIntervalNarrowsWithMoreGames) {
  std::vector<MatchSample> few, many;
  for (int i = 0; i < 20; ++i) {
    MatchSample s = Sim_Sample(Box(i % 7, 8 + i % 3, 30 + i % 5, 3, 7, 32, i % 4 == 0));
    if (i < 4) few.push_back(s);
    many.push_back(s);
  }
  // Hits and at-bats are pooled before dividing; at-bats vary from 30 to 34, so averaging each
  // game's ratio would give another figure.
  double h = 0, ab = 0;
  for (const MatchSample& s : many)
    for (const TeamGame& g : s.side) {
      h += g.hits;
      ab += g.atBats;
    }
  const Estimate avg = Sim_Estimate(many, Metric::Average);
  EXPECT_DOUBLE_EQ(avg.mean, h / ab);
  EXPECT_GT(avg.half, 0.0);
  EXPECT_LT(avg.half, Sim_Estimate(few, Metric::Average).half);
  // Called games are a share of matches, not of team-games.
  EXPECT_DOUBLE_EQ(Sim_Estimate(many, Metric::CalledGames).mean, 5.0 / 20.0);
  const Estimate runs = Sim_Estimate(many, Metric::Runs);
  // Side 0's runs cycle through 0 to 6 and sum to 57 over 20 games, hence 2.85; side 1 always
  // scores 3.
  EXPECT_NEAR(runs.mean, (2.85 + 3.0) / 2.0, 1e-9);
}

TEST(ScoreSim, TheReportJudgesEachMeanAgainstItsBand) {
  std::vector<MatchSample> samples;
  for (int i = 0; i < 10; ++i) samples.push_back(Sim_Sample(Box(4, 8, 32, 5, 9, 32, false)));
  bool inside = false;
  std::string text = Sim_Report(samples, {{Metric::Runs, 4.0, 5.5}}, &inside);
  EXPECT_TRUE(inside) << text;
  EXPECT_NE(text.find("inside"), std::string::npos);
  // Runs average 4.5 and stay in their band, but one home run per side exceeds 0.7, and a single
  // miss clears the flag.
  text = Sim_Report(samples, {{Metric::Runs, 4.0, 5.5}, {Metric::HomeRuns, 0.25, 0.7}}, &inside);
  EXPECT_FALSE(inside);
  EXPECT_NE(text.find("HIGH"), std::string::npos) << text;
}

}  // namespace
