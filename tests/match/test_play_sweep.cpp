// A sweep of batted balls over the three parks, with and without runners:
// every play is set up and runs to its end under the watchdog, and the
// sweep meets home runs, fouls and balls in play.
#include <gtest/gtest.h>

#include "tests/match/play_fixture.h"

namespace {

using playtest::PlayFixture;

TEST_F(PlayFixture, EveryBattedBallOfTheSweepEndsItsPlay) {
  const GroundMapKind parks[] = {GroundMapKind::National, GroundMapKind::Prefectural, GroundMapKind::Practice};
  const int angles[] = {0, 10, 30, 50, 80, 350};
  const int speeds[] = {30, 90, 150};
  const int directions[] = {0, 30, 44, 120, 200, 316, 340};
  int homeRuns = 0, fouls = 0, inPlay = 0;
  for (GroundMapKind park : parks) {
    UseStadium(park);
    for (int angle : angles)
      for (int speed : speeds)
        for (int direction : directions)
          for (bool runner : {false, true}) {
            SCOPED_TRACE(testing::Message() << "park " << static_cast<int>(park) << " (" << angle << ", " << speed
                                            << ", " << direction << ")" << (runner ? " runner on first" : ""));
            m.score.outs = 0;
            m.field.play = FieldPlayState{};
            m.field.live = LivePlayState{};
            m.playStatus = kBallLive;
            for (RunnerSlot& r : m.runners) r = RunnerSlot{};
            if (runner) PutRunnerOn(1, 3);
            StartBattedBall(angle, speed, direction);
            const PlayRun run = Field_RunPlay(m);
            ASSERT_TRUE(run.finished) << run.dump;
            ASSERT_EQ(m.viewMode, 1);
            if (m.field.play.homeRun == 1)
              ++homeRuns;
            else if (m.field.play.foulFlag == 1)
              ++fouls;
            else
              ++inPlay;
            for (int s = 1; s <= 3; ++s) {
              const RunnerSlot& r = m.runners[s];
              if (r.actor != -1) {
                EXPECT_EQ(r.base, s) << "slot " << s << " holds the runner on that base";
              }
            }
          }
  }
  EXPECT_GT(homeRuns, 0);
  EXPECT_GT(fouls, 0);
  EXPECT_GT(inPlay, 0);
}

}  // namespace
