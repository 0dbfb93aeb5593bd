// The booking after a pitch without display frames, the end-of-match test,
// the uniform colours and the figures' pacing of the pitch.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match/flow/flow.h"
#include "recording_services.h"

namespace matchtest {
namespace {

TEST_F(PitchFixture, InstantBookingOfAThirdStrike) {
  m.settings.speed = 3;
  m.score.outs = 2;
  m.score.strikes = 3;
  m.flow.countApplied = 1;
  m.signs.runnerOrder[0] = kRunnerGo;  // the count update left him going
  Siai_AfterPitchInstant(m);
  EXPECT_EQ(m.score.outs, 3);
  EXPECT_EQ(m.score.outsShown, 3);
  EXPECT_EQ(m.score.strikes, 0);
  EXPECT_EQ(m.flow.callPicture, 5);  // change
  EXPECT_EQ(m.playStatus, 3);
  EXPECT_EQ(m.score.plateAppearanceComplete, 0);
  // A runner still going runs in the field view; the windows are refreshed
  // only then.
  EXPECT_EQ(m.viewMode, 0);
  EXPECT_EQ(screen.log, (std::vector<std::string>{"pitcher out", "refresh 7", "walk play"}));
  EXPECT_EQ(m.flow.framesReady, 0);
}

TEST_F(PitchFixture, RunCountersStopAtNinetyNine) {
  for (int base = 1; base <= 3; ++base) PutRunner(base, base);
  m.actors[kActorFirstBatter + 3].batterFlags[0] = 255;  // unearned
  m.actors[kActorFirstBatter + 3].batterFlags[1] = 7;    // a pitcher without a tally entry
  m.score.runsFirst = 99;
  m.score.halfInningRuns = 99;
  m.score.runsThisPlateAppearance = 98;
  Siai_WalkAdvanceRunners(m);
  EXPECT_EQ(m.score.runsFirst, 99);
  EXPECT_EQ(m.score.halfInningRuns, 99);
  EXPECT_EQ(m.score.runsThisPlateAppearance, 99);
  EXPECT_TRUE(records.earned.empty());
  EXPECT_EQ(records.allowed, std::vector<int>{7});
  EXPECT_EQ(m.side[kSideSecond].pitchers[0].runs, 0);
  EXPECT_EQ(screen.log, std::vector<std::string>{"pitchers of record 7"});
  // The batter on first is charged to the current pitcher.
  EXPECT_EQ(m.actors[kActorFirstBatter].batterFlags[0], 0);
  EXPECT_EQ(m.actors[kActorFirstBatter].batterFlags[1], 0);
  // The runner who scored is charged to nobody any more.
  EXPECT_EQ(m.actors[kActorFirstBatter + 3].batterFlags[1], 255);
}

TEST(GameEnd, MarksByHalfInningAndScore) {
  const struct {
    std::uint8_t kind;
    int half, outs, first, second;
    int over, code, called;
  } cases[] = {
      {4, 17, 1, 3, 4, 1, 1, 0},   // walk-off in the bottom of the ninth
      {4, 15, 1, 3, 4, 0, 0, 0},   // the bottom of the eighth goes on
      {4, 16, 3, 3, 4, 1, 1, 0},   // no bottom of the ninth needed
      {4, 17, 3, 5, 4, 1, 0, 0},   // the visitors win
      {0, 17, 3, 4, 4, 1, 0, 0},   // a practice match ends tied after nine
      {4, 17, 3, 4, 4, 0, 0, 0},   // a tournament match goes on
      {4, 29, 3, 4, 4, 1, 0, 0},   // ... to the fifteenth
      {4, 4, 3, 0, 10, 1, 2, 1},   // ten runs after a top half
      {4, 4, 3, 0, 9, 0, 0, 0},
      {4, 12, 3, 0, 7, 1, 2, 1},   // seven from the seventh
      {4, 1, 3, 10, 0, 1, 0, 1},   // the visitors ten ahead after the bottom of the first
      {4, 3, 1, 0, 10, 1, 1, 1},   // the home side reaches the margin in its half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.half << " " << c.outs << " " << c.first << "-" << c.second);
    auto h = std::make_unique<PitchHarness>();
    h->m.setup.kind = c.kind;
    h->m.score.outs = static_cast<std::int8_t>(c.outs);
    h->m.score.runsFirst = static_cast<std::int8_t>(c.first);
    h->m.score.runsSecond = static_cast<std::int8_t>(c.second);
    Siai_CheckGameEnd(h->m, c.half);
    EXPECT_EQ(h->m.score.matchOver, c.over);
    EXPECT_EQ(h->m.score.endCode, c.code);
    EXPECT_EQ(h->m.score.calledGame, c.called);
  }
}

TEST(GameEnd, HomeRunTrotEndsTheTopHalfOnlyWhenHome) {
  PitchHarness h;
  h.m.score.outs = 3;
  h.m.score.runsSecond = 1;
  h.m.runners[0].actor = 10;
  h.m.actors[10].state = 25;
  Siai_CheckGameEnd(h.m, 16);
  EXPECT_EQ(h.m.score.matchOver, 0);
  h.m.runners[0].target = 4;
  h.m.runners[0].holding = 1;
  Siai_CheckGameEnd(h.m, 16);
  EXPECT_EQ(h.m.score.matchOver, 1);
}

TEST(UniformColours, TeamAtBatWearsSetOne) {
  const struct {
    int parity, speed, flag;
    bool special;
  } cases[] = {{0, 0, 0, true}, {1, 0, 0, true}, {0, 3, 0, false}, {1, 1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parity * 100 + c.speed * 10 + c.flag);
    PitchHarness h;
    h.teams[0].school.school = 11;
    h.teams[1].school.school = 22;
    for (int part = 0; part < 6; ++part) {
      h.teams[0].school.uniform_colours[static_cast<std::size_t>(part)] = static_cast<U16>(part + 1);
      h.teams[1].school.uniform_colours[static_cast<std::size_t>(part)] = static_cast<U16>(part + 10);
    }
    h.m.settings.speed = static_cast<std::uint8_t>(c.speed);
    Siai_ApplyUniformColours(h.m, c.parity, c.flag);
    const int firstSet = c.parity == 0 ? 1 : 0;
    std::vector<std::string> expected;
    for (int part = 1; part <= 6; ++part)
      expected.push_back("part " + std::to_string(part) + " row " + std::to_string(part) + " set " +
                         std::to_string(firstSet));
    for (int part = 1; part <= 6; ++part)
      expected.push_back("part " + std::to_string(part) + " row " + std::to_string(part + 9) + " set " +
                         std::to_string(1 - firstSet));
    if (c.special) {
      expected.push_back(std::string("special set 0 school ") + (c.parity == 0 ? "22" : "11"));
      expected.push_back(std::string("special set 1 school ") + (c.parity == 0 ? "11" : "22"));
    }
    expected.push_back("take into use");
    EXPECT_EQ(h.palette.log, expected);
  }
}

// Frames of the pitch cycle until the five figures have started the
// delivery, with the batter in the box and the orders open.
int FramesToDelivery(PitchHarness& h) {
  h.m.flow.batterPhase = 2;
  for (int frame = 1; frame <= 400; ++frame) {
    Siai_FrameUpdate(h.m);
    if (h.m.flow.pitcherState == kPitcherWindup) return frame;
  }
  return -1;
}

TEST(Figures, PitcherMoodPacesTheDelivery) {
  // Frames from the sign to the wind-up: wait 21 + 1, then the mood row and
  // the ready frame.
  const struct {
    int hitsInARow, fatigueThrown;
    bool topForm;
    int frames;
  } cases[] = {
      {0, 0, false, 22 + 36 + 1},  // no mood: 36 frames
      {3, 0, false, 22 + 40 + 1},  // dizzy: 20 pictures of 2
      {0, 0, true, 22 + 48 + 1},   // hot streak wins over everything
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    auto h = std::make_unique<PitchHarness>();
    h->m.settings.wait = 2;
    h->NewBatter();
    h->m.hitsInARow = static_cast<std::uint8_t>(c.hitsInARow);
    if (c.topForm) h->computer.defence = [](MatchContext& m) { m.atBat.pitcherWord |= kTopForm; };
    EXPECT_EQ(FramesToDelivery(*h), c.frames);
  }
}

TEST(Figures, MoodsAndTheirRowsBySituation) {
  // The mood chosen when the mood state starts, and the frames its row
  // shows before the pitcher is ready.
  const struct {
    const char* what;
    int hitsInARow, clutch, fatigue;
    bool runnerOnSecond, topForm;
    int mood, frames;
  } cases[] = {
      {"none", 0, 100, 0, false, false, 5, 36},
      {"tired: 5 pictures of 1, 6 of 2", 0, 100, 1, false, false, 0, 17},
      {"very tired: 12 of 2", 0, 100, 2, false, false, 1, 24},
      {"dizzy whatever the fatigue", 3, 100, 2, false, false, 2, 40},
      {"sweat: a runner in scoring position, clutch 79", 0, 79, 1, true, false, 3, 36},
      {"clutch 80 does not sweat", 0, 80, 0, true, false, 5, 36},
      {"hot streak over everything", 3, 10, 2, true, true, 4, 48},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = std::make_unique<PitchHarness>();
    MatchContext& m = h->m;
    m.side[Match_FieldingSide(m)].players[m.atBat.pitcher].clutch = static_cast<std::uint8_t>(c.clutch);
    m.hitsInARow = static_cast<std::uint8_t>(c.hitsInARow);
    m.atBat.fatigue = static_cast<std::uint8_t>(c.fatigue);
    if (c.runnerOnSecond) h->PutRunner(2, 4);
    if (c.topForm) m.atBat.pitcherWord |= kTopForm;
    m.flow.pitcherState = kPitcherMood;
    m.flow.pitcherMood = 255;
    int frames = 0;
    while (m.flow.pitcherState == kPitcherMood && frames < 200) {
      Siai_UpdatePitcherFigure(m);
      ++frames;
    }
    EXPECT_EQ(m.flow.pitcherMood, c.mood);
    EXPECT_EQ(frames, c.frames);
  }
}

TEST(Figures, DeliveryStartsTheRunnersOnItsThirdFrameAndReleasesOnItsSeventeenth) {
  auto h = std::make_unique<PitchHarness>();
  PitchFlow& f = h->m.flow;
  f.pitcherState = kPitcherDelivery;
  f.pitcherFrame = 6;
  f.pitcherTimer = 255;
  f.release = 0;
  f.runnerLeadPhase = 0;
  int runnersStart = 0, release = 0;
  std::vector<int> pictures;
  for (int drawn = 1; drawn <= 40; ++drawn) {
    Siai_UpdatePitcherFigure(h->m);
    pictures.push_back(f.pitcherPicture);
    if (runnersStart == 0 && f.runnerLeadPhase == 3) runnersStart = drawn;
    if (release == 0 && f.release == 1) release = drawn;
  }
  EXPECT_EQ(runnersStart, 3);
  EXPECT_EQ(pictures[2], 7);
  EXPECT_EQ(release, 17);
  EXPECT_EQ(pictures[16], 15);
  // 31 drawn frames through picture 19, which then stays.
  EXPECT_EQ(pictures[30], 19);
  EXPECT_EQ(pictures[39], 19);
}

TEST(Figures, HumanRunnerWhoMissesHisSignDoesNotRun) {
  PitchHarness h;
  h.HumanBattingSide();
  h.m.settings.wait = 2;
  h.NewBatter();
  h.PutRunner(1, 5);
  h.menu.Check(SIGN_HIT_AND_RUN);
  h.m.side[kSideFirst].director.ability = 0;
  h.BattingTeam().players[5].experience = 0;
  // The runner's reading draw fails (r2 = 1 > 0); everything else as drawn.
  struct Hook {
    int n = 0;
    static std::int32_t Fn(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
      auto* self = static_cast<Hook*>(user);
      if (lo == 0 && hi == 2400 && ++self->n == 3) return 1000;  // r1 after the two reading rolls
      if (lo == 0 && hi == 1000) return 1;
      return value;
    }
  } hook;
  Rand_SetDrawHook(&Hook::Fn, &hook);
  // The orders open with the runner's items back at "leave it"; the
  // director then tells him to go, and the menu re-reads the signs.
  h.m.flow.batterPhase = 2;
  h.m.flow.ordersLocked = 1;
  Siai_FrameUpdate(h.m);
  EXPECT_TRUE(h.menu.IsChecked(Sign_RunnerLeave(1)));
  h.menu.Check(Sign_RunnerGo(1));
  Siai_ReadOffenceSigns(h.m);
  EXPECT_EQ(h.m.signs.runnerOrder[0], kRunnerGo);
  const int frames = FramesToDelivery(h);
  Rand_SetDrawHook(nullptr, nullptr);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(h.m.atBat.offenceWord & kOrderHitAndRun, kOrderHitAndRun);
  EXPECT_EQ(h.m.atBat.runnerOrders[1].orders, 0);
  EXPECT_EQ(h.m.flow.inset[0].signMode, 1);
  EXPECT_EQ(h.m.signs.runnerOrder[0], kRunnerFree);
  // He led off for 40 frames and then read the sign for 21 more.
  EXPECT_EQ(h.m.flow.inset[0].leadOff, 40);
  EXPECT_EQ(h.m.flow.inset[0].signCounter, kSignDone);
}

TEST(Figures, HitBatterShowingABuntStillEndsThePitch) {
  // A hit batter whose swing started (he showed a bunt): his hit-by-pitch
  // animation still ends the flight.
  PitchHarness h;
  h.m.flow.batterPhase = 2;
  h.m.flow.batterState = kBatterSwing;
  h.m.flow.swingStarted = 1;
  h.m.signs.buntMode = kBuntShowed;
  h.m.atBat.pitch.kind = kPitchHitByPitch;
  h.m.atBat.pitch.ballPhase = 1;
  h.m.flow.hitByPitchDrawn = 1;
  h.m.flow.batterSetupFrame = 3;
  int frames = 0;
  while (h.m.atBat.pitch.ballPhase == 1 && frames < 100) {
    Siai_UpdateBatterFigure(h.m);
    ++frames;
  }
  EXPECT_EQ(h.m.atBat.pitch.ballPhase, 2);
  EXPECT_EQ(frames, 26);
  EXPECT_EQ(h.sound.Count(MatchSound::HitByPitchVoice), 1);
}

}  // namespace
}  // namespace matchtest
