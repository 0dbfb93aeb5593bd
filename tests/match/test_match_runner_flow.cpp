// Pitches at the watched speeds that once never ended: the match set up on
// the fixture teams with the match screen's own logic, brought to the
// moment that repeated, and then run frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/field/field.h"
#include "match/flow/field_tick.h"
#include "match/flow/flow.h"
#include "match/flow/match_screen.h"
#include "tests/match/team_fixture.h"

namespace {

std::string FixturePath(const char* name) { return std::string(ZRN_MATCH_FIXTURES) + "/" + name; }

class WatchedPitch : public ::testing::Test {
 protected:
  WatchedPitch()
      : ctx_(std::make_unique<MatchContext>()),
        m(*ctx_),
        scope_(m),
        east(matchtest::LoadTeamFixture(FixturePath("team_east.txt"))),
        west(matchtest::LoadTeamFixture(FixturePath("team_west.txt"))) {
    m.services.screen = &Match_ScreenLogic();
    MatchStart start;
    start.kind = 4;
    start.tournamentMode = true;
    start.tournamentMatch = true;
    start.speed = 0;
    start.wait = 0;
    start.recordLastKind = false;
    start.seedGiven = true;
    start.seed = 11;
    const std::vector<std::uint8_t> ground(kGroundFileBytes, kGroundFair);
    Siai_InitMatch(m, start, east, west, ground.data(), ground.size());
    Siai_SkipOpening(m);
  }

  // Runs pitching-view frames until `done` holds; false when `limit`
  // frames pass first.
  template <class Done>
  bool RunUntil(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Field_RunFrame(m);
    }
    return done();
  }

  std::unique_ptr<MatchContext> ctx_;
  MatchContext& m;
  MatchRandScope scope_;
  MatchTeamSlot east, west;
};

// After a home run the play is finished (the next pitch is prepared)
// before the batter's turn is closed, and closing it cleared the pause
// between pitches to 0: every frame was ready at once. A pitcher change at
// that pitch holds the frames-ready count, yet the batter walked into the
// box meanwhile; when the change restarted the pitch he was put back in his
// walk-in inside the box, only the waiting frames put a batter in his
// stance, and no pitch was ever thrown.
TEST_F(WatchedPitch, APitcherChangeAfterAHomeRunStillLeadsToAPitch) {
  m.viewMode = 1;
  Siai_ResumePitching(m);
  Siai_EndPlateAppearance(m);
  EXPECT_EQ(m.flow.waitThreshold, Siai_PauseBetweenPitches(m));
  Field_RunFrame(m);  // the orders between pitches
  ASSERT_EQ(m.flow.newPitch, 1);
  m.substitutionPhase = 8;  // the change is announced
  for (int i = 0; i < 60; ++i) Field_RunFrame(m);
  m.substitutionPhase = 0;  // ... and ends by restarting the pitch
  m.flow.newPitch = 0;
  EXPECT_TRUE(RunUntil([&] { return m.atBat.pitch.ballPhase != 0; }, 1000))
      << "batter phase " << int(m.flow.batterPhase) << " state " << int(m.flow.batterState);
}

// Bottom of the ninth, the score level, the bases loaded: ball four forces
// the winning run home. Closing the batter's turn at the booking cleared
// the pitch's flow, so its display stopped before the game-set call and the
// end of the pitch, and the next pitch began with the match over.
TEST_F(WatchedPitch, AWalkOffWalkEndsTheMatch) {
  m.progress.halfInning = 17;
  Siai_SwitchSides(m);
  m.viewMode = 1;
  Siai_ResumePitching(m);
  for (int base = 1; base <= 3; ++base) {
    RunnerSlot& r = m.runners[base];
    r = RunnerSlot{};
    r.actor = static_cast<std::int8_t>(kActorFirstBatter + base);
    r.origin = r.base = r.target = static_cast<std::int8_t>(base);
    m.actors[r.actor].batterFlags[0] = m.actors[r.actor].batterFlags[1] = 255;
  }
  // The pitch has been counted: ball four, nobody swung.
  PitchFlow& f = m.flow;
  f.newPitch = 1;
  f.batterPhase = 2;
  f.batterState = kBatterPitchComing;
  f.ordersLocked = 1;
  f.framesReady = 180;
  f.countApplied = 1;
  m.atBat.pitch.ballPhase = 2;
  m.atBat.pitch.outcome = 2;
  m.atBat.pitch.inZone = 0;
  m.score.balls = 4;

  bool nextPitchDue = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        nextPitchDue = nextPitchDue || m.flow.newPitch == 0;
        return m.screen.endPosted != 0;
      },
      3000))
      << "match over " << int(m.score.matchOver) << " view " << int(m.viewMode) << "\n"
      << Field_DumpPlayState(m);
  EXPECT_EQ(m.score.runsSecond, 1);
  EXPECT_EQ(m.score.endCode, 1);
  EXPECT_FALSE(nextPitchDue);  // no pitch after the walk
}

}  // namespace
