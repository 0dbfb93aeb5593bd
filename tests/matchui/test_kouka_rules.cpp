// The school-song ceremony's rules without a window: the melody's
// intervals, and the step machine driven tick by tick against a simulated
// one-shot timer (a firing is seen at the first 50 ms tick at or after it).
#include <gtest/gtest.h>

#include <vector>

#include "matchui/kouka_rules.h"

namespace {

TEST(KoukaRules, MelodyIntervalsAndMelodiesOutOfRange) {
  const std::uint16_t* three = Kouka_MelodyIntervals(3);
  EXPECT_EQ(std::vector<int>(three, three + KOUKA_INTERVALS),
            (std::vector<int>{5000, 4000, 4000, 5000, 4000, 4000, 4000, 6000, 4000}));
  EXPECT_EQ(Kouka_MelodyIntervals(12)[8], 10000);
  EXPECT_EQ(Kouka_MelodyIntervals(4)[5], 4500);
  for (int melody : {0, 13, -1, 31}) EXPECT_EQ(Kouka_MelodyIntervals(melody), Kouka_MelodyIntervals(1)) << melody;
}

// A ceremony run on a clock of 50 ms ticks: the timer's firing time, the
// music's state and what the machine asked for.
struct Ceremony {
  KoukaMachine m;
  KoukaTimerFlags timer;
  const std::uint16_t* intervals = Kouka_MelodyIntervals(3);
  bool timersWork = true;
  int musicMode = 2;
  int tick = 0;
  long fireAt = -1;              // ms
  std::vector<int> revealStart;  // tick of each line's first column
  std::vector<int> scenes;
  std::vector<int> columns[KOUKA_SONG_LINES];
  int musicAt = -1;
  int finishAt = -1;
  int timerSeenAt = -1;  // tick of timer 8's firing seen by the final wait
  int stopMusicAt = -1;

  long Now() const { return 50L * tick; }
  void Step() {
    if (fireAt >= 0 && Now() >= fireAt) {
      timer.fired = true;
      fireAt = -1;
    }
    const int finalBefore = m.step == KOUKA_STEP_FINAL_WAIT ? m.finalWait : -1;
    const KoukaActions a = Kouka_Step(m, timer, musicMode, true);
    if (finalBefore == 0 && m.finalWait != 0) timerSeenAt = tick;
    if (a.playMusic) musicAt = tick;
    if (a.stopTimer) fireAt = -1;
    if (a.startTimer >= 0) {
      if (timersWork) {
        fireAt = Now() + intervals[a.startTimer];
        timer.fired = false;
      } else {
        timer.usable = false;
      }
    }
    if (a.scene >= 0) scenes.push_back(a.scene * 1000 + tick);
    if (a.revealLine >= 0) {
      if (a.revealColumn == 0) revealStart.push_back(tick);
      columns[a.revealLine].push_back(Kouka_RevealX(a.revealLine, a.revealColumn));
    }
    if (a.stopMusic) stopMusicAt = tick;
    if (a.finish) finishAt = tick;
    ++tick;
  }
  void RunToEnd(int limit = 2000) {
    m.step = KOUKA_STEP_MUSIC;
    while (finishAt < 0 && tick < limit) Step();
  }
};

TEST(KoukaRules, MelodyThreeOnTheClock) {
  Ceremony r;
  r.RunToEnd();
  EXPECT_EQ(r.musicAt, 0);
  // Each gap is its interval plus 100 ms: the timer starts a tick after the
  // firing is seen, the line a tick after that.
  const std::vector<int> startsMs = {5250, 9350, 13450, 18550, 22650, 26750, 30850, 36950};
  ASSERT_EQ(r.revealStart.size(), startsMs.size());
  for (std::size_t k = 0; k < startsMs.size(); ++k) EXPECT_EQ(r.revealStart[k] * 50, startsMs[k]) << k;
  EXPECT_EQ(r.timerSeenAt * 50, 40850);
  // No music: 60 ticks of pause, then the timer is stopped and it finishes.
  EXPECT_EQ(r.finishAt * 50, 40850 + 60 * 50 + 100);
  EXPECT_EQ(r.stopMusicAt, -1);
  EXPECT_EQ(r.m.step, KOUKA_STEP_IDLE);
}

TEST(KoukaRules, EachLineIsRevealedRightToLeftOverItsColumn) {
  Ceremony r;
  r.RunToEnd();
  for (int k = 0; k < KOUKA_SONG_LINES; ++k) {
    ASSERT_EQ(r.columns[k].size(), static_cast<std::size_t>(KOUKA_REVEAL_TICKS)) << k;
    for (int n = 0; n < KOUKA_REVEAL_TICKS; ++n) EXPECT_EQ(r.columns[k][static_cast<std::size_t>(n)], 519 - 56 * k - n);
    // The last column revealed is the finished line's left edge.
    EXPECT_EQ(r.columns[k].back(), Kouka_LineX(k));
  }
  // The flag scene comes with line 3's first column, the school again with
  // line 6's.
  EXPECT_EQ(r.scenes, (std::vector<int>{KOUKA_PHASE_FLAG * 1000 + r.revealStart.at(3),
                                        KOUKA_PHASE_SCHOOL_AGAIN * 1000 + r.revealStart.at(6)}));
}

TEST(KoukaRules, WithoutTimersTheLinesFollowEachOther) {
  Ceremony r;
  r.timersWork = false;
  r.RunToEnd();
  ASSERT_EQ(r.revealStart.size(), 8u);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(r.revealStart[static_cast<std::size_t>(k)], 6 + 36 * k) << k;
  // No final pause: the wait, the stop and the finish a tick each.
  EXPECT_EQ(r.finishAt, 6 + 36 * 7 + 32 + 2);
}

TEST(KoukaRules, FinalWaitByMusicMode) {
  struct Case {
    int mode;
    bool stopped;
    int finishAfterSeen;  // ticks after timer 8 is seen; -1 never
  } cases[] = {
      {2, true, 62},   // 60 ticks of pause, stop, finish
      {1, true, 63},   // the music stopped, then the pause
      {0, true, 3},    // the music stopped: on at once
      {0, false, -1},  // waits for the music
  };
  for (const Case& c : cases) {
    KoukaMachine m;
    m.step = KOUKA_STEP_FINAL_WAIT;
    KoukaTimerFlags timer;
    timer.fired = true;
    int finished = -1;
    for (int t = 0; t < 200 && finished < 0; ++t) {
      if (Kouka_Step(m, timer, c.mode, c.stopped).finish) finished = t;
    }
    EXPECT_EQ(finished, c.finishAfterSeen) << c.mode << " " << c.stopped;
  }
}

TEST(KoukaRules, AClickEndsAtTheNextTick) {
  for (int clickAt : {1, 40, 300}) {
    Ceremony r;
    r.m.step = KOUKA_STEP_MUSIC;
    while (r.tick < clickAt) r.Step();
    r.m.step = KOUKA_STEP_CLICKED;
    const KoukaActions a = Kouka_Step(r.m, r.timer, 1, false);
    EXPECT_TRUE(a.stopMusic);
    EXPECT_TRUE(a.stopTimer);
    EXPECT_TRUE(a.finish);
    EXPECT_EQ(r.m.step, KOUKA_STEP_IDLE);
    EXPECT_FALSE(Kouka_Step(r.m, r.timer, 1, false).finish) << "idle afterwards";
  }
}

}  // namespace
