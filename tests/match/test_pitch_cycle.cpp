// The pitch cycle frame by frame and at speed 3: the schedule of the orders,
// the delivery and the after-pitch display; scripted pitches booked through
// the whole cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "match/flow/flow.h"
#include "recording_services.h"

namespace matchtest {
namespace {

// Every pitch a called strike: the human batting side takes on the sign and
// the pitcher's control keeps the ball in the zone.
void CalledStrikes(PitchHarness& h) {
  h.HumanBattingSide();
  h.menu.Check(SIGN_TAKE);
  h.Pitcher().control = 60;
}

// Every pitch an intentional ball, as a human fielding side orders it.
void IntentionalBalls(PitchHarness& h) {
  h.HumanFieldingSide();
  h.menu.Check(SIGN_WALK);
}

TEST(PitchSchedule, OrdersStayOpenForTheWaitSetting) {
  const struct {
    int wait;
    int frames;
  } cases[] = {{0, 86}, {1, 43}, {2, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    auto h = std::make_unique<PitchHarness>();
    h->HumanBattingSide();
    h->m.settings.wait = static_cast<std::uint8_t>(c.wait);
    h->NewBatter();
    // A later pitch of the plate appearance: the batter is in the box and the
    // last pitch locked the orders.
    h->m.flow.batterPhase = 2;
    h->m.flow.ordersLocked = 1;
    int opened = 0;
    int locked = 0;
    for (int frame = 1; frame <= 200 && locked == 0; ++frame) {
      h->menu.log.clear();
      Siai_FrameUpdate(h->m);
      if (h->menu.Count("enable group 0") > 0 && opened == 0) opened = frame;
      if (h->menu.Count("disable group 0") > 0) locked = frame;
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(locked - opened, c.frames);
  }
}

TEST_F(PitchFixture, DeliveryReleasesTheBallOnItsSeventeenthFrame) {
  CalledStrikes(*this);
  RunPitch();
  std::vector<RecordingDrawing::PitcherDraw> delivery;
  for (const auto& d : drawing.pitcher)
    if (d.state == kPitcherDelivery && d.picture >= 6) delivery.push_back(d);
  ASSERT_GE(delivery.size(), 17u);
  int firstRelease = -1;
  int runnersStart = -1;
  for (std::size_t i = 0; i < delivery.size(); ++i) {
    if (delivery[i].release && firstRelease < 0) firstRelease = static_cast<int>(i) + 1;
    if (delivery[i].leadPhase == 3 && runnersStart < 0) runnersStart = static_cast<int>(i) + 1;
  }
  EXPECT_EQ(firstRelease, 17);
  EXPECT_EQ(delivery[16].picture, 15);
  EXPECT_EQ(runnersStart, 3);
  EXPECT_EQ(delivery[2].picture, 7);
}

TEST_F(PitchFixture, BallThatEndsNothingIsOverAtDisplayFrameFiftyOne) {
  IntentionalBalls(*this);
  RunPitch();
  EXPECT_EQ(m.flow.framesReady, kPitchOver);
  ASSERT_EQ(drawing.captions.size(), 51u);
  for (int c = 1; c <= 51; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(drawing.captions[static_cast<std::size_t>(c - 1)], c >= 11 && c <= 49 ? 0 : 255);
  }
  EXPECT_EQ(m.score.balls, 1);
  EXPECT_EQ(m.score.ballsShown, 1);
  EXPECT_EQ(m.atBat.pitch.displaySpeed, 80);
  EXPECT_EQ(sound.Count(MatchSound::Ball), 1);
  EXPECT_TRUE(records.marks.empty());
}

TEST(PitchSchedule, StrikeOutBooksAtNinetyOne) {
  const struct {
    int outsBefore;
    std::size_t lastFrame;
    int changeFrom;
  } cases[] = {{0, 91, 0}, {2, 120, 91}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outsBefore);
    auto h = std::make_unique<PitchHarness>();
    CalledStrikes(*h);
    h->m.score.outs = static_cast<std::int8_t>(c.outsBefore);
    h->m.score.strikes = 2;
    h->RunPitch();
    const auto& captions = h->drawing.captions;
    const auto& outs = h->drawing.outs;
    ASSERT_EQ(captions.size(), c.lastFrame);
    EXPECT_EQ(h->m.flow.framesReady, kPitchOver);
    for (std::size_t i = 0; i < captions.size(); ++i) {
      const int frame = static_cast<int>(i) + 1;
      SCOPED_TRACE(frame);
      EXPECT_EQ(outs[i], frame < 91 ? c.outsBefore : c.outsBefore + 1);
      if (frame >= 11 && frame <= 49) {
        EXPECT_EQ(captions[i], 1);
      }
      if (frame >= 51 && frame <= 89) {
        EXPECT_EQ(captions[i], 3);
      }
      if (c.changeFrom != 0 && frame >= 91 && frame <= 119) {
        EXPECT_EQ(captions[i], 5);
      }
    }
    EXPECT_EQ(h->sound.Count(MatchSound::StrikeOut), 1);
    EXPECT_EQ(h->records.marks, std::vector<int>{3});
    EXPECT_EQ(h->screen.Count("pitcher out"), 1);
    EXPECT_EQ(h->m.side[Match_FieldingSide(h->m)].pitchers[0].outs, 1);
    EXPECT_EQ(h->m.score.strikes, 0);
    EXPECT_EQ(h->m.score.outsShown, c.outsBefore + 1);
    // The third out leaves the plate-appearance flag to the side change.
    EXPECT_EQ(h->m.score.plateAppearanceComplete, c.outsBefore == 2 ? 0 : 1);
    EXPECT_EQ(h->m.playStatus, c.outsBefore == 2 ? 3 : 0);
  }
}

TEST(PitchBooking, FourPitchIntentionalWalkAtEightyKmh) {
  for (int speed : {0, 3}) {
    SCOPED_TRACE(speed);
    auto h = std::make_unique<PitchHarness>();
    h->m.settings.speed = static_cast<std::uint8_t>(speed);
    IntentionalBalls(*h);
    const int batter = kActorFirstBatter + h->m.side[kSideFirst].battingSlot;
    for (int pitch = 1; pitch <= 4; ++pitch) {
      SCOPED_TRACE(pitch);
      h->RunPitch();
      EXPECT_EQ(h->m.atBat.pitch.kind, kPitchIntentional);
      EXPECT_EQ(h->m.atBat.pitch.displaySpeed, 80);
      EXPECT_EQ(h->m.atBat.pitch.displayType, kStraightBall);
      EXPECT_EQ(h->m.score.balls, pitch < 4 ? pitch : 0);
      EXPECT_EQ(h->m.score.plateAppearanceComplete, pitch == 4 ? 1 : 0);
      h->TakePitchOver();
    }
    EXPECT_EQ(h->m.runners[1].actor, batter);
    EXPECT_EQ(h->m.score.intentionalWalk, 1);
    EXPECT_EQ(h->records.marks, std::vector<int>{1});
    EXPECT_EQ(h->m.side[kSideFirst].battingSlot, 1);
    EXPECT_EQ(h->m.side[kSideSecond].pitchers[0].pitches, 4);
    // The sign stays until the play ends.
    EXPECT_TRUE(h->menu.IsChecked(SIGN_WALK));
  }
}

TEST(PitchBooking, WalkInEveryBaseState) {
  // Bases before the walk (bit 0 first .. bit 2 third) -> after, runs, and
  // the runners forced on the bases as they stand after it.
  const struct {
    int before;
    int after;
    int runs;
    int forced;
  } cases[] = {
      {0b000, 0b001, 0, 0b001}, {0b001, 0b011, 0, 0b011}, {0b010, 0b011, 0, 0b011}, {0b100, 0b101, 0, 0b001},
      {0b011, 0b111, 0, 0b111}, {0b101, 0b111, 0, 0b111}, {0b110, 0b111, 0, 0b111}, {0b111, 0b111, 1, 0b111},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    auto h = std::make_unique<PitchHarness>();
    h->m.settings.speed = 3;
    IntentionalBalls(*h);
    h->m.side[kSideFirst].battingSlot = 4;
    for (int base = 1; base <= 3; ++base)
      if (c.before & (1 << (base - 1))) h->PutRunner(base, base);
    h->m.actors[kActorFirstBatter + 3].batterFlags[0] = 0;
    h->m.actors[kActorFirstBatter + 3].batterFlags[1] = 0;
    h->m.score.balls = 3;
    h->RunPitch();

    int after = 0;
    int forced = 0;
    for (int base = 1; base <= 3; ++base) {
      if (Match_RunnerOn(h->m, base)) after |= 1 << (base - 1);
      if (h->m.runners[base].forced) forced |= 1 << (base - 1);
    }
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(forced, c.forced);
    EXPECT_EQ(h->m.runners[1].actor, kActorFirstBatter + 4);
    EXPECT_EQ(h->m.score.runsFirst, c.runs);
    EXPECT_EQ(h->m.score.halfInningRuns, c.runs);
    EXPECT_EQ(h->m.score.runsThisPlateAppearance, c.runs);
    EXPECT_EQ(h->records.scored.size(), static_cast<std::size_t>(c.runs));
    // A runner on second without one on first stays; on third he stays
    // unless the bases were loaded.
    if (c.before == 0b010) {
      EXPECT_EQ(h->m.runners[2].actor, kActorFirstBatter + 2);
    }
    if (c.before == 0b101) {
      EXPECT_EQ(h->m.runners[3].actor, kActorFirstBatter + 3);
    }
    if (c.before == 0b111) {
      EXPECT_EQ(h->m.runners[3].actor, kActorFirstBatter + 2);
      EXPECT_EQ(h->records.scored, std::vector<int>{3});
      EXPECT_EQ(h->records.earned, std::vector<int>{0});
      EXPECT_EQ(h->records.allowed, std::vector<int>{0});
      EXPECT_EQ(h->m.side[kSideFirst].batters[3].runs, 1);
      EXPECT_EQ(h->m.side[kSideSecond].pitchers[0].earnedRuns, 1);
      EXPECT_EQ(h->m.side[kSideSecond].pitchers[0].runs, 1);
    }
    // The band plays a scoring-chance tune ("S02", "S06") with a runner on
    // second or third, else one of the first side's tunes.
    ASSERT_EQ(h->sound.music.size(), 1u);
    const int tune = h->sound.music[0].first;
    if (c.after & 0b110)
      EXPECT_TRUE(tune == 18 || tune == 22) << tune;
    else
      EXPECT_TRUE(tune == 17 || tune == 19 || tune == 20 || tune == 21) << tune;
    EXPECT_TRUE(h->sound.music[0].second);
    EXPECT_EQ(h->records.marks, std::vector<int>{1});
    for (int o : h->m.signs.runnerOrder) EXPECT_EQ(o, kRunnerHold);
    EXPECT_EQ(h->m.flow.framesReady, kPitchOver);
    EXPECT_EQ(h->screen.Count("walk play"), 0);
  }
}

TEST_F(PitchFixture, HitBatterBooksTheHitByPitchMark) {
  HumanBattingSide();
  menu.Check(SIGN_TAKE);
  Pitcher().control = 0;
  PutRunner(1, 3);
  m.score.balls = 1;
  m.score.strikes = 1;
  // The zone draw (0..28) at its top puts the ball outside; the hit-by-pitch
  // draw (0..2 x control + 70) at 0 hits the batter.
  struct Hook {
    MatchContext* m;
    static std::int32_t Fn(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
      auto* self = static_cast<Hook*>(user);
      if (lo == 0 && hi == 28) return 28;
      if (lo == 0 && hi == 100) return 100;  // no runners' play from the pitcher's hand
      if (lo == 0 && hi == 2 * self->m->atBat.control + 70) return 0;
      return value;
    }
  } hook{&m};
  Rand_SetDrawHook(&Hook::Fn, &hook);
  RunPitch();
  Rand_SetDrawHook(nullptr, nullptr);

  EXPECT_TRUE(Match_HitByPitch(m.atBat.pitch));
  EXPECT_EQ(m.flow.hitByPitchDrawn, 1);
  EXPECT_EQ(sound.Count(MatchSound::HitByPitchVoice), 1);
  EXPECT_EQ(records.marks, std::vector<int>{2});
  EXPECT_EQ(m.runners[1].actor, kActorFirstBatter + 0);
  EXPECT_EQ(m.runners[2].actor, kActorFirstBatter + 3);
  EXPECT_EQ(m.score.balls, 0);
  EXPECT_EQ(m.score.strikes, 0);
  EXPECT_EQ(m.score.plateAppearanceComplete, 1);
  EXPECT_EQ(m.score.intentionalWalk, 0);
  // The dead-ball call without the pitch name, then the booking at 51.
  ASSERT_EQ(drawing.captions.size(), 51u);
  EXPECT_EQ(drawing.captions[10], 8);
  EXPECT_EQ(drawing.captions[48], 8);
  EXPECT_EQ(sound.Count(MatchSound::MittSoft) + sound.Count(MatchSound::MittHard), 0);
}

TEST_F(PitchFixture, BasesLoadedWalkOffInTheBottomOfTheNinth) {
  m.progress.halfInning = 17;
  Prepare();
  NewBatter();
  IntentionalBalls(*this);
  m.score.runsFirst = 3;
  m.score.runsSecond = 3;
  m.score.outs = 2;
  m.score.balls = 3;
  m.score.halfInningRuns = 0;
  for (int base = 1; base <= 3; ++base) {
    PutRunner(base, base);
    m.actors[kActorFirstBatter + base].batterFlags[0] = 0;
    m.actors[kActorFirstBatter + base].batterFlags[1] = 0;
  }
  const int columns = m.side[kSideSecond].scorebook.columns;
  RunPitch();

  EXPECT_EQ(m.score.matchOver, 1);
  EXPECT_EQ(m.score.endCode, 1);
  EXPECT_EQ(m.score.calledGame, 0);
  EXPECT_EQ(m.score.runsSecond, 4);
  EXPECT_EQ(m.score.lineScore[8][1], 1);
  EXPECT_EQ(screen.Count("end plate appearance"), 1);
  EXPECT_EQ(m.side[kSideSecond].scorebook.columns, columns + 1);
  EXPECT_EQ(sound.Count(MatchSound::GameEnd), 1);
  EXPECT_EQ(m.matchEndHandled, 1);
  EXPECT_EQ(m.playStatus, 3);
  ASSERT_EQ(drawing.captions.size(), 120u);
  for (std::size_t i = 90; i < 119; ++i) EXPECT_EQ(drawing.captions[i], 6);
  EXPECT_EQ(m.flow.framesReady, kPitchOver);
}

TEST_F(PitchFixture, BattedBallGoesToTheFieldWithoutBeingCounted) {
  // The batter swings on the hit-and-run sign and, with his eye, meets the
  // ball; his swing reaches it after it has left the view.
  HumanBattingSide();
  menu.Check(SIGN_HIT_AND_RUN);
  PutRunner(1, 5);
  Batter().eye = 200;
  RunPitch();
  EXPECT_EQ(m.atBat.pitch.swingState, 2);
  EXPECT_EQ(m.atBat.pitch.ballPhase, 2);
  EXPECT_EQ(m.flow.countApplied, 0);
  EXPECT_EQ(m.score.strikes, 0);
  EXPECT_EQ(sound.Count(MatchSound::BatMeetsBall), 1);
  EXPECT_EQ(m.side[kSideSecond].pitchers[0].pitches, 1);
  EXPECT_TRUE(menu.IsChecked(SIGN_BAT_LEAVE));  // the one-shot sign is back
}

TEST_F(PitchFixture, PitchIsCountedOnceHoweverLongTheViewIsPaused) {
  // Paused right after the count: the counter of counted frames stops at
  // its top instead of starting the count again.
  CalledStrikes(*this);
  for (int frame = 0; frame < 400 && m.flow.countApplied == 0; ++frame) Siai_FrameUpdate(m);
  ASSERT_EQ(m.score.strikes, 1);
  m.pause = 1;
  for (int frame = 0; frame < 600; ++frame) Siai_FrameUpdate(m);
  EXPECT_EQ(m.score.strikes, 1);
  EXPECT_EQ(drawing.Count("lineup board"), 600);
}

TEST_F(PitchFixture, DrawnFrameDrawsTheLayersInOrder) {
  CalledStrikes(*this);
  Siai_FrameUpdate(m);
  // The after-pitch layer comes once the pitch is counted.
  EXPECT_EQ(drawing.calls, (std::vector<std::string>{"background", "panels", "runners", "pitcher", "ball", "batter"}));
  drawing.calls.clear();
  m.pause = 1;
  Siai_FrameUpdate(m);
  EXPECT_EQ(drawing.calls, (std::vector<std::string>{"background", "panels", "runners", "lineup board"}));
}

// Pitches of a computer match with varied players: every pitch ends, in a
// batted ball, a runners' play or the end of the pitch, and the count stays
// a count.
TEST(PitchSweep, EveryPitchEnds) {
  for (int speed : {0, 3}) {
    SCOPED_TRACE(speed);
    PitchHarness h;
    h.m.settings.speed = static_cast<std::uint8_t>(speed);
    for (int s = 0; s < 2; ++s) {
      for (int i = 0; i < TEAM_PLAYERS; ++i) {
        PlayerRecord& p = h.teams[static_cast<std::size_t>(s)].players[static_cast<std::size_t>(i)];
        p.control = static_cast<U8>(i * 7 % 30);
        p.eye = static_cast<U8>(5 + i * 3 % 20);
        p.breaking[static_cast<std::size_t>(i % 6)] = static_cast<U8>(i % 8);
        Player_SetBattingForm(p, static_cast<unsigned>(i % 7));
        Player_SetPitchingForm(p, static_cast<unsigned>(i % 8));
      }
    }
    h.Prepare();
    h.NewBatter();
    int counted = 0;
    const int pitches = speed == 0 ? 300 : 3000;
    for (int pitch = 0; pitch < pitches; ++pitch) {
      h.RunPitch(400);
      EXPECT_LE(h.m.score.balls, 4);
      EXPECT_LE(h.m.score.strikes, 3);
      if (h.m.atBat.pitch.swingState == 2 || h.m.viewMode == 0 || h.m.score.outs == 3) {
        // The field play and the side change belong to others: start afresh.
        h.m.viewMode = 1;
        h.m.score.strikes = h.m.score.balls = 0;
        h.m.score.plateAppearanceComplete = 1;
        if (h.m.score.outs == 3) h.m.score.outs = 0;
        for (RunnerSlot& r : h.m.runners) r.actor = -1;
      } else {
        ++counted;
      }
      h.TakePitchOver();
    }
    EXPECT_GT(counted, pitches / 3);
  }
}

}  // namespace
}  // namespace matchtest
