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
#include "match/flow/internet.h"
#include "match/flow/match_screen.h"
#include "match/manager/manager.h"
#include "tests/match/quiet_link.h"
#include "tests/match/team_fixture.h"

namespace {

std::string FixturePath(const char* name) { return std::string(ZRN_MATCH_FIXTURES) + "/" + name; }

class WatchedPitch : public ::testing::Test {
 protected:
  explicit WatchedPitch(int kind = 4)
      : ctx_(std::make_unique<MatchContext>()),
        m(*ctx_),
        scope_(m),
        east(matchtest::LoadTeamFixture(FixturePath("team_east.txt"))),
        west(matchtest::LoadTeamFixture(FixturePath("team_west.txt"))) {
    m.services.screen = &Match_ScreenLogic();
    MatchStart start;
    start.kind = static_cast<std::uint8_t>(kind);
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

  // Bottom of the ninth, the score level, the bases loaded, and the pitch
  // counted as ball four with nobody swinging.
  void BasesLoadedBallFourInTheNinth();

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
  BasesLoadedBallFourInTheNinth();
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

class WatchedNetPitch : public WatchedPitch {
 protected:
  WatchedNetPitch() : WatchedPitch(kMatchKindInternet) {
    Match_InstallManager(m.services);
    Internet_Install(m, kit, link, state);
  }
  InternetMatchKit kit;
  matchtest::QuietLink link;  // the pitch below is synchronised already
  LockstepState state;
};

// The same walk-off between two copies. The peer told its runners to go
// while this pitch's exchange ran; its copy holds that sign for the next
// pitch, which never comes, and sent it stamped with the step this pitch
// plays in. Closing the batter's turn at the walk opens the orders while
// the display still runs: the queued sign must not send this copy's
// runners round the bases after the winning run.
TEST_F(WatchedNetPitch, AWalkOffWalkLeavesThePeersSignsForTheNextPitchQueued) {
  m.setup.userBatsSecond = 0;  // the peer bats
  BasesLoadedBallFourInTheNinth();
  m.flow.readyFlag = 2;  // as the sync round leaves it
  state.drain_mark = -1;
  state.exchange_step = 40;
  for (int command : {42, 45, 48}) ASSERT_TRUE(Lockstep_Append(state, command, 40));
  ASSERT_TRUE(RunUntil([&] { return m.screen.endPosted != 0; }, 3000))
      << "match over " << int(m.score.matchOver) << " view " << int(m.viewMode) << "\n"
      << Field_DumpPlayState(m);
  EXPECT_EQ(m.score.runsSecond, 1);
  EXPECT_EQ(m.score.endCode, 1);
  EXPECT_EQ(state.command_count, 6);
}

void WatchedPitch::BasesLoadedBallFourInTheNinth() {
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
}

}  // namespace

// Whole matches at speed 1 with the second side the director's (no signs):
// on these seeds a fly leaves the picture over the left-field foul line and
// the fielder chosen along its path reaches it first. The pre-computed
// flight had marked the ball foul for the choice, the mark stayed, and the
// fielder took the ball as a dead one with no end of play: the match stood
// still in the field view for good. Every pitch must now end.
TEST(WatchedMatch, AFlyLeavingThePictureFoulEndsItsPlay) {
  const MatchTeamSlot east = matchtest::LoadTeamFixture(FixturePath("team_east.txt"));
  const MatchTeamSlot west = matchtest::LoadTeamFixture(FixturePath("team_west.txt"));
  for (const std::uint32_t seed : {18u, 36u}) {
    SCOPED_TRACE(seed);
    auto ctx = std::make_unique<MatchContext>();
    MatchContext& m = *ctx;
    MatchRandScope scope(m);
    m.services.screen = &Match_ScreenLogic();
    Match_InstallManager(m.services);
    MatchStart start;
    start.kind = 4;
    start.speed = 1;
    start.wait = 0;
    start.recordLastKind = false;
    start.seedGiven = true;
    start.seed = seed;
    const std::vector<std::uint8_t> ground(kGroundFileBytes, kGroundFair);
    Siai_InitMatch(m, start, east, west, ground.data(), ground.size());
    Siai_SkipOpening(m);
    m.userSide[1] = 1;
    // A pitch at speed 1 with its play takes a few hundred frames.
    std::int64_t last = -1;
    int still = 0;
    for (int frame = 0; frame < 400000 && m.screen.endPosted == 0; ++frame) {
      Field_RunFrame(m);
      const std::int64_t now = m.pitchCounter[0] + m.pitchCounter[1] + 1000LL * m.progress.halfInning +
                               100000LL * m.score.outs + 1000000LL * (m.score.runsFirst + 100 * m.score.runsSecond);
      if (now != last) {
        last = now;
        still = 0;
      } else {
        ASSERT_LT(++still, 6000) << "no pitch for 6000 frames, half-inning " << int(m.progress.halfInning)
                                  << ", view " << int(m.viewMode) << "\n"
                                  << Field_DumpPlayState(m);
      }
    }
    EXPECT_NE(m.screen.endPosted, 0) << "the match did not end";
  }
}
