// Whole plays with the base running and the arrival at the bases in place:
// a home run that scores every runner after each has touched the bases in
// order.
#include <gtest/gtest.h>

#include <vector>

#include "tests/match/play_fixture.h"

namespace {

// The play's own hooks with the pitch cycle left out; every base a runner
// reaches on his way round (his target moving on by one, or from home to
// the bench) is recorded frame by frame.
class PlayHooks : public FieldPlayHooks {
 public:
  std::uint8_t RunnerState(MatchContext& m, int slot) override {
    const int before = m.runners[slot].target;
    const int actor = m.runners[slot].actor;
    const std::uint8_t r = FieldPlayHooks::RunnerState(m, slot);
    const int after = m.runners[slot].target;
    if (after == before + 1 || (before == 4 && after == 0)) reached[actor].push_back(before);
    return r;
  }
  void PitchingViewFrame(MatchContext&) override {}
  void StepBattedBallPhase(MatchContext&) override {}
  // The end of a play clears the home-run mark: it is read as it stood.
  void FinishPlay(MatchContext& m) override {
    homeRunAtFinish = m.field.play.homeRun;
    FieldPlayHooks::FinishPlay(m);
  }
  std::vector<int> reached[kActorCount];
  std::uint8_t homeRunAtFinish = 0;
};

class WholePlay : public playtest::PlayFixture {
 protected:
  WholePlay() {
    UseSureHandedDefence(&plays);
  }
  PlayHooks plays;
};

// A home run with runners on first and third: three runs, each runner
// passing every base from his own to home in order.
TEST_F(WholePlay, HomeRunScoresEveryRunnerWithTheBasesTouchedInOrder) {
  PutRunnerOn(1, 3);
  PutRunnerOn(3, 5);
  StartBattedBall(30, 150, 0);
  const int batter = m.runners[0].actor;
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  ASSERT_EQ(plays.homeRunAtFinish, 1) << run.dump;
  EXPECT_EQ(m.score.runsFirst, 3);
  EXPECT_EQ(m.score.halfInningRuns, 3);
  EXPECT_EQ(m.score.outs, 0);
  // The bases each reached beyond the one he started from, in order.
  auto beyond = [&](int actor, int from) {
    std::vector<int> v;
    for (int b : plays.reached[actor])
      if (b > from) v.push_back(b);
    return v;
  };
  EXPECT_EQ(beyond(batter, 0), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(beyond(kActorFirstBatter + 3, 1), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(beyond(kActorFirstBatter + 5, 3), (std::vector<int>{4}));
}

}  // namespace
