// The frame tick and the scenes of the field view: frame periods, the
// opening line-up scene, the mound visit, the change-over walk-off, the
// per-frame flow of the view (third-out caption, caption counters, effect
// timers, score panel) and the frame driver's watchdog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "tests/match/play_fixture.h"

namespace {

using matchtest::DrawScript;
using playtest::PlayFixture;

// --- Tick periods ----------------------------------------------------------------

struct TickRow {
  int kind;
  int speed;
  std::uint32_t elapsed;
  bool runs;
  // Speed the settings must hold after the call; it differs from speed in the rows where an
  // internet match asks for 3 and is brought down to 2.
  int speedAfter;
};

// The rows come in pairs on either side of a period: 49 and 50 ms at speed 0, 32 and 33 at speed
// 1, 15 and 16 at speed 2. Speed 3 has no period, so 0 ms elapsed is enough.
const TickRow kTicks[] = {
    {0, 0, 49, false, 0}, {0, 0, 50, true, 0},  {0, 1, 32, false, 1}, {0, 1, 33, true, 1},
    {0, 2, 15, false, 2}, {0, 2, 16, true, 2},  {0, 3, 0, true, 3},
    // An internet match always runs at 16 ms and never at the fastest speed.
    {7, 0, 15, false, 0}, {7, 0, 16, true, 0}, {7, 3, 15, false, 2}, {7, 3, 16, true, 2},
};

// Each row sets the last frame time and calls the tick once with a clock that many milliseconds
// later, then checks the return value, the frame that ran or did not, and the two fields the tick
// may write.
TEST_F(PlayFixture, TickRunsAFrameWhenThePeriodHasPassed) {
  for (const TickRow& r : kTicks) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " speed " << r.speed << " elapsed " << r.elapsed);
    services.calls.clear();
    m.setup.kind = static_cast<std::uint8_t>(r.kind);
    m.settings.speed = static_cast<std::uint8_t>(r.speed);
    m.viewMode = 1;
    // The clock wraps: the difference is taken unsigned.
    const std::uint32_t last = std::numeric_limits<std::uint32_t>::max() - 5;
    // Six below the wrap: with 50 ms elapsed the new clock reads 44, and 44 minus last is still 50
    // in 32-bit unsigned arithmetic. A signed or widened difference would break this.
    m.field.tick.lastFrame = last;
    EXPECT_EQ(Field_AnimationTick(m, last + r.elapsed), r.runs);
    EXPECT_EQ(Count("pitching frame"), r.runs ? 1 : 0);
    // The lowered speed is stored even by a tick that runs no frame, as the row with kind 7, speed
    // 3 and 15 ms shows.
    EXPECT_EQ(m.settings.speed, r.speedAfter);
    // A refused tick must leave the old time in place. If it moved the time forward, frequent
    // calls would keep restarting the wait and no frame would ever run.
    EXPECT_EQ(m.field.tick.lastFrame, r.runs ? last + r.elapsed : last);
  }
}

// The clock stays at 1000 for all five calls, so from the second call on no time at all has passed
// and a frame still has to run.
TEST_F(PlayFixture, FastestSpeedRunsAFrameOnEveryCall) {
  m.settings.speed = 3;
  m.viewMode = 1;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Field_AnimationTick(m, 1000));
  EXPECT_EQ(Count("pitching frame"), 5);
  EXPECT_EQ(Count("batted-ball phase"), 5);
}

// --- Opening scene ------------------------------------------------------------------

int WalkerOrder(int k) {
  // Walkers in the order their speeds are drawn: 1..9, 26..32, 10..18, 33..39.
  if (k < 9) return 1 + k;
  // The draw order jumps from one group to another: k = 9 gives walker 26 and k = 15 gives 32.
  if (k < 16) return 26 + (k - 9);
  // k = 16 gives walker 10 and k = 24 gives 18; the last seven, k = 25 to 31, are walkers 33 to
  // 39.
  if (k < 25) return 10 + (k - 16);
  return 33 + (k - 25);
}

// Plays the whole scene with scripted draws, so that the frame count, the number and order of the
// draws and the state left behind can all be checked exactly. An extra or missing draw anywhere
// shifts the script and fails the test.
TEST_F(PlayFixture, OpeningSceneWalksBowsAndEndsOnFrame512WithTheMatchSeed) {
  // Speeds 4, 5, 6, 4, ... in walker order.
  std::vector<std::int32_t> forced;
  // Two rounds of 32 draws. A walker's speed is a tenth of the draw, so 40, 50 and 60 give 4, 5
  // and 6.
  for (int k = 0; k < 64; ++k) forced.push_back(40 + 10 * (k % 3));
  forced.push_back(2);  // the band's tune after the scene: "S04"
  DrawScript script(forced);
  m.setup.kind = 5;
  m.field.tick.matchSeed = 4242;
  Field_StartOpeningScene(m);

  int frame = 0;
  // The first 296 frames must draw nothing; frame 297, run on its own below, draws all 32 speeds
  // at once.
  for (; frame < 296; ++frame) Field_RunFrame(m);
  EXPECT_TRUE(script.draws().empty()) << "no walker before the view reaches the plate";
  Field_RunFrame(m);
  ++frame;
  ASSERT_EQ(script.draws().size(), 32u);
  for (int k = 0; k < 32; ++k) {
    const MatchActor& a = m.actors[WalkerOrder(k)];
    EXPECT_EQ(a.speed, 4 + k % 3) << "walker " << WalkerOrder(k);
    EXPECT_EQ(a.state, kStateWalkIn);
    // The two files walk to different columns: walkers 1 to 9 and 26 to 32 to x = 790, walkers 10
    // to 18 and 33 to 39 to x = 877.
    const bool firstFile = WalkerOrder(k) <= 9 || (WalkerOrder(k) >= 26 && WalkerOrder(k) <= 32);
    EXPECT_EQ(a.targetX, firstFile ? 790 : 877);
  }

  bool bowed = false, sentOff = false;
  // The limit of 1000 frames keeps a scene that never ends from hanging the test; the frame check
  // after the loop then fails instead.
  while (m.field.tick.openingStage != 0 && frame < 1000) {
    Field_RunFrame(m);
    ++frame;
    if (m.actors[1].state == kStateBow) bowed = true;
    // Holding also occurs while a walker stands waiting for the others, so the state counts as the
    // send-off only once a bow has been seen.
    if (m.actors[10].state == kStateWalkToPosition || m.actors[10].state == kStateHold) sentOff = sentOff || bowed;
    // 2028 / 4 = 507 is the last frame of the walk, before the five closing frames.
    if (frame == 507) {
      EXPECT_EQ(m.actors[1].active, 0) << "the first file has left the picture";
    }
  }
  EXPECT_EQ(frame, 512) << "2028 / 4 frames of the walk and five closing frames";
  EXPECT_TRUE(bowed);
  EXPECT_TRUE(sentOff);
  EXPECT_EQ(Count("sound " + std::to_string(static_cast<int>(FieldSound::OpeningBow))), 1);
  EXPECT_EQ(Count("sound " + std::to_string(static_cast<int>(FieldSound::OpeningSendOff))), 1);
  // 32 speeds for the walk in, 32 for the send-off, all of 40..60, then the
  // band's tune drawn from the match seed.
  ASSERT_EQ(script.draws().size(), 65u);
  for (std::size_t k = 0; k < 64; ++k) EXPECT_EQ(script.draws()[k], (matchtest::Draw{40, 60}));
  EXPECT_EQ(script.draws()[64], (matchtest::Draw{0, 3}));
  // One generator step from the seed: 4242 * 214013 + 2531011 = 910374157. Seeding before the
  // send-off draws, or drawing twice after seeding, would leave another value.
  EXPECT_EQ(m.rand, static_cast<std::int32_t>(4242u * 214013u + 2531011u))
      << "the match seed is applied when the scene ends, then the tune is drawn";
  EXPECT_EQ(m.field.play.openingSceneFlag, 0);
  EXPECT_TRUE(Called("music 20 loop"));
  EXPECT_TRUE(Called("net 80"));
  // The scene borrows the actors of the match, so each one has to be inactive and back at speed 6
  // when it ends.
  for (int i = 0; i < kActorCount; ++i) {
    EXPECT_EQ(m.actors[i].active, 0);
    EXPECT_EQ(m.actors[i].speed, 6.0);
  }
}

// Enters the scene in the middle, with 31 walkers standing and one about to arrive, to pin down
// that the check for the bow comes after the movement within the same frame.
TEST_F(PlayFixture, OpeningWalkersAllStandingBowInThatFrame) {
  m.field.tick.openingStage = 1;
  m.field.tick.openingScroll = 1300;
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 26, 27, 28, 29, 30, 31, 32, 10, 11, 12, 13, 14, 15, 16, 17, 18, 33, 34,
                35, 36, 37, 38, 39}) {
    m.actors[i].active = 1;
    m.actors[i].state = i == 39 ? kStateWalkIn : kStateHold;
    // Start and target are the same point, so walker 39 has no distance left and arrives on his
    // first step.
    Actor_SetMove(m.actors[i], 900, 1500, 900, 1500);
  }
  Field_RunFrame(m);  // walker 39 arrives in this frame's play step
  // Walkers of the first file bow with action 44 facing 6; those of the second file, checked
  // below, use action 43 facing 2.
  for (int i : {1, 26, 9}) {
    EXPECT_EQ(m.actors[i].state, kStateBow);
    EXPECT_EQ(m.actors[i].action, 44);
    EXPECT_EQ(m.actors[i].facing, 6);
  }
  for (int i : {10, 33, 39}) {
    EXPECT_EQ(m.actors[i].state, kStateBow);
    EXPECT_EQ(m.actors[i].action, 43);
    EXPECT_EQ(m.actors[i].facing, 2);
  }
}

TEST_F(PlayFixture, EndingTheOpeningSceneEarlyAppliesTheSeedToo) {
  m.field.tick.matchSeed = 99;
  Field_StartOpeningScene(m);
  // 320 frames is past frame 297, where the walkers come on, so there are active actors for the
  // early end to clear.
  for (int i = 0; i < 320; ++i) Field_RunFrame(m);
  ASSERT_EQ(m.actors[1].active, 1);
  Field_EndOpeningScene(m);
  EXPECT_EQ(m.field.tick.openingStage, 0);
  // 99 * 214013 + 2531011 = 23718298, again one step from the seed, so the 32 walk-in draws made
  // before leave no trace in the generator.
  EXPECT_EQ(m.rand, static_cast<std::int32_t>(99u * 214013u + 2531011u)) << "the seed, then the band's tune drawn";
  EXPECT_EQ(m.actors[1].active, 0);
  m.viewMode = 1;
  Field_RunFrame(m);
  EXPECT_TRUE(Called("pitching frame")) << "the tick goes on with the pitching view";
}

TEST_F(PlayFixture, UserRecordsDuringAMatchAreTheUsersMatchCopy) {
  SchoolRecord own{};
  ManagerRecord ownManagers[6]{};
  // With no match running the caller's own record comes back; once running is set, the same call
  // answers with the record held by the match.
  EXPECT_EQ(Siai_GetUserSchool(m, &own), &own) << "no match running";
  m.progress.running = 1;
  const struct {
    int kind, userBatsSecond, userSideFirst;
    int side;
  } rows[] = {{0, 0, 1, 0}, {0, 0, 0, 1}, {7, 0, 0, 0}, {7, 1, 1, 1}};
  for (const auto& r : rows) {
    m.setup.kind = static_cast<std::uint8_t>(r.kind);
    m.setup.userBatsSecond = static_cast<std::uint8_t>(r.userBatsSecond);
    m.userSide[0] = static_cast<std::uint8_t>(r.userSideFirst);
    EXPECT_EQ(Siai_GetUserSchool(m, &own), m.side[r.side].school) << r.kind;
    EXPECT_EQ(Siai_GetUserManagers(m, ownManagers), m.side[r.side].managers) << r.kind;
  }
}

// --- Mound visit ---------------------------------------------------------------------

TEST_F(PlayFixture, MoundVisitEndsAHundredFramesAfterTheMessengerArrives) {
  // Both halves are run because the messenger ends at a different x in each: 860 for half 0 and
  // 800 for half 1.
  for (int half : {0, 1}) {
    SCOPED_TRACE(half);
    services.calls.clear();
    m.progress.halfInning = static_cast<std::uint8_t>(half);
    Field_PlaceFieldersDefault(m);
    for (int i = 1; i <= 18; ++i) m.actors[i].active = 1;
    m.field.play.moundVisitFlag = 1;
    m.viewMode = 0;
    // A non-zero pause, so that the check for 0 below proves that the end of the visit clears it.
    m.pause = 2;
    int arrived = -1, bowedAt = -1, frame = 0;
    // Frames are run by hand because the messenger's states pass during the visit; the first frame
    // of the bow and of the arrival are kept by the tests for a negative value.
    const PlayRun run = [&] {
      PlayRun r;
      while (m.viewMode == 0 && frame < 1000) {
        Field_RunFrame(m);
        ++frame;
        if (m.actors[kMessenger].state == kStateMessengerBow && bowedAt < 0) bowedAt = frame;
        if (m.actors[kMessenger].state == kStateMessengerArrived && arrived < 0) arrived = frame;
      }
      r.finished = m.viewMode == 1;
      return r;
    }();
    ASSERT_TRUE(run.finished) << Field_DumpPlayState(m);
    ASSERT_GT(arrived, 0);
    EXPECT_GT(bowedAt, 0) << "the messenger bows on his way";
    // He arrives in one frame's dispatch; the visit counts from the next.
    EXPECT_EQ(frame - arrived, kMoundVisitLength);
    EXPECT_EQ(Count("finish play"), 1);
    EXPECT_EQ(m.field.play.moundVisitFlag, 0);
    EXPECT_EQ(m.pause, 0);
    EXPECT_EQ(m.field.tick.moundTalkShown, 0);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(m.actors[i].state, kStateGathered) << "fielder " << i;
    for (int i = 10; i <= 18; ++i) EXPECT_EQ(m.actors[i].active, 0);
    EXPECT_NEAR(m.actors[kMessenger].x, half == 1 ? 800 : 860, 1);
    EXPECT_EQ(m.field.play.viewFollowMode, 92);
  }
}

// --- Change-over ----------------------------------------------------------------------

TEST_F(PlayFixture, ThirdOutStartsAHundredAndTwentyFrameWalkOff) {
  Field_PlaceFieldersReady(m);
  m.viewMode = 0;
  m.score.outs = 3;
  m.score.halfInningRuns = 2;
  m.progress.halfInning = 2;
  m.playStatus = kBallHeld;
  // The countdown runs out in the first frame, which starts the walk-off; hence the one frame
  // added to kChangeoverFrames in the check below.
  m.field.play.playEndCountdown = 1;
  m.field.play.umpireCall = kCallOut;

  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(run.frames, 1 + kChangeoverFrames);
  // Half-inning 2 is the top of the second: 2 / 2 = 1 is the inning's row and column 0 the side
  // batting first.
  EXPECT_EQ(m.score.lineScore[1][0], 2) << "the half-inning's runs go into the line score";
  EXPECT_EQ(Count("credit runs"), 1);
  EXPECT_EQ(Count("comment"), 1);
  EXPECT_EQ(Count("stop music"), 1);
  EXPECT_EQ(Count("between plays"), 1);
  EXPECT_EQ(Count("pitching frame"), 1);
  EXPECT_EQ(Count("batted-ball phase"), 1);
  EXPECT_EQ(Count("finish play"), 1);
  EXPECT_EQ(m.field.play.changeoverFlag, 0);
  EXPECT_EQ(m.field.play.viewFollowMode, 90);
  // The fielders walked off toward the bench of an even half-inning.
  for (int i = 2; i <= 9; ++i) EXPECT_TRUE(m.actors[i].active == 0 || m.actors[i].targetX == 1080) << i;
  EXPECT_EQ(m.actors[3].active, 0) << "the first baseman is off the picture";
}

// At the drawn speeds the change-over runs the new half's first pitching-view
// frame (the orders before the first pitch). At the fastest speed a frame is
// a whole pitch that the finish of the play would throw away unbooked (a hit
// batter stayed at the plate with his cell marked), so it waits for the
// pitching view.
TEST_F(PlayFixture, ChangeOverThrowsNoPitchAtTheFastestSpeed) {
  struct Row {
    int speed;
    int pitchingFrames;
  };
  for (const Row& r : {Row{0, 1}, Row{2, 1}, Row{3, 0}}) {
    SCOPED_TRACE(testing::Message() << "speed " << r.speed);
    services.calls.clear();
    m.settings.speed = static_cast<std::uint8_t>(r.speed);
    Field_PlaceFieldersReady(m);
    m.viewMode = 0;
    // The third out of the row before has been booked into the score, so every row starts from a
    // fresh one.
    m.score = MatchScore{};
    m.score.outs = 3;
    m.progress.halfInning = 4;
    m.playStatus = kBallHeld;
    m.field.play.playEndCountdown = 1;
    m.field.play.changeoverFlag = 0;
    m.field.play.umpireCall = kCallOut;

    const PlayRun run = Field_RunPlay(m);
    ASSERT_TRUE(run.finished) << run.dump;
    EXPECT_EQ(Count("between plays"), 1);
    EXPECT_EQ(Count("pitching frame"), r.pitchingFrames);
    EXPECT_EQ(Count("batted-ball phase"), r.pitchingFrames);
    EXPECT_EQ(Count("finish play"), 1);
  }
}

// --- Per-frame flow of the view -----------------------------------------------------------

struct ThirdOutRow {
  int speed;
  int half;
  int runsFirst, runsSecond;
  // True when the third out ends the match and not just the half-inning.
  bool over;
};

TEST_F(PlayFixture, ThirdOutCaptionEndsTheHalfOrTheMatchAtEverySpeed) {
  const ThirdOutRow rows[] = {
      {0, 4, 1, 0, false}, {3, 4, 1, 0, false},
      // Top of the ninth, the side batting second ahead: game set.
      {0, 16, 1, 3, true}, {3, 16, 1, 3, true}};
  for (const ThirdOutRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "speed " << r.speed << " half " << r.half);
    services.calls.clear();
    m.score = MatchScore{};
    // The game-set row at speed 0 leaves this set; without the reset the row at speed 3 could not
    // show that it sets it itself.
    m.matchEndHandled = 0;
    m.settings.speed = static_cast<std::uint8_t>(r.speed);
    m.progress.halfInning = static_cast<std::uint8_t>(r.half);
    m.score.outs = 3;
    m.score.runsFirst = static_cast<std::int8_t>(r.runsFirst);
    m.score.runsSecond = static_cast<std::int8_t>(r.runsSecond);
    m.score.halfInningRuns = 1;
    m.actors[kActorBall].active = 1;
    m.field.play.umpireCall = kCallOut;
    m.field.play.playEndCountdown = 3;
    Field_ViewFrame(m);
    // The view raises the 3 to 39, which leaves time for the new caption. It does not count this
    // field down itself: the second call below leaves a 2 at 2.
    EXPECT_EQ(m.field.play.playEndCountdown, 39);
    EXPECT_EQ(m.score.matchOver, r.over ? 1 : 0);
    if (r.over) {
      EXPECT_EQ(m.field.play.umpireCall, kCallGameSet);
      EXPECT_EQ(m.matchEndHandled, 1);
      EXPECT_EQ(Count("stop music"), 1);
      // Half-inning 16 books its run in row 16 / 2 = 8, the ninth inning.
      EXPECT_EQ(m.score.lineScore[r.half / 2][0], 1);
    } else {
      EXPECT_EQ(m.field.play.umpireCall, kCallChange);
      EXPECT_EQ(m.actors[kActorBall].active, 0);
      EXPECT_EQ(Count("sound " + std::to_string(static_cast<int>(FieldSound::ChangeVoice))), 1);
    }
    // Once the call has changed the test does not run again.
    m.field.play.playEndCountdown = 2;
    Field_ViewFrame(m);
    EXPECT_EQ(m.field.play.playEndCountdown, 2);
  }
}

TEST_F(PlayFixture, CaptionCountersCountWhileDrawnAndJumpWhenNot) {
  LivePlayState& live = m.field.live;
  live.errorCaption = 6;
  live.errorCaptionShown = 1;
  live.throwCaptionShown = 1;
  m.settings.speed = 0;
  // Two captions are flagged at once, and the error caption has precedence: it counts up to
  // kCaptionFrames while the throw caption waits at 0.
  for (int i = 0; i < 80; ++i) Field_ViewFrame(m);
  EXPECT_EQ(live.errorCaptionFrames, kCaptionFrames);
  EXPECT_EQ(live.throwCaptionFrames, 0) << "only the caption shown counts";
  live.errorCaption = 0;
  m.settings.speed = 3;
  // At the fastest speed one frame takes the counter from 0 straight past the end, so code waiting
  // for the caption is not held up.
  Field_ViewFrame(m);
  EXPECT_EQ(live.throwCaptionFrames, kCaptionFrames + 1);
  // The change-over panel stops the counters and puts the sprites out.
  live.hitCaptionShown = 1;
  live.throwCaptionShown = 0;
  live.effects[3] = {1, 0, 0, 0, 50};
  m.field.play.changeoverFlag = 1;
  for (int i = 0; i < 200; ++i) Field_ViewFrame(m);
  EXPECT_EQ(live.hitCaptionFrames, 0);
  EXPECT_EQ(live.effects[3].active, 0);
  EXPECT_EQ(live.boardBlink, 0) << "the board blink wraps after 199";
}

TEST_F(PlayFixture, EffectSpritesAndScorePanelTimeOut) {
  LivePlayState& live = m.field.live;
  // The last value is the sprite's life in frames: with 3 it is still active after two calls and
  // gone after the third.
  live.effects[0] = {1, 10, 10, 0, 3};
  live.scorePanelFlag = 1;
  m.settings.speed = 3;
  for (int i = 0; i < 2; ++i) Field_ViewFrame(m);
  EXPECT_EQ(live.effects[0].active, 1);
  Field_ViewFrame(m);
  EXPECT_EQ(live.effects[0].active, 0);
  // Three frames have run already, so i = 3 to 99 brings the total to 100. The panel is still up
  // then and goes on call 101, which also resets its counter.
  for (int i = 3; i < 100; ++i) Field_ViewFrame(m);
  EXPECT_EQ(live.scorePanelFlag, 1);
  Field_ViewFrame(m);
  EXPECT_EQ(live.scorePanelFlag, 0) << "the panel goes after 100 frames";
  EXPECT_EQ(live.scorePanelFrames, 0);
}

// --- Watchdog --------------------------------------------------------------------------------

class StuckHooks : public playtest::RecordingHooks {
 public:
  using RecordingHooks::RecordingHooks;
  // Answering 0 after each flight step gives the play no event from this hook that could end it.
  std::uint8_t AfterFlightStep(MatchContext&, std::uint8_t) override { return 0; }
};

TEST_F(PlayFixture, WatchdogStopsAPlayThatNeverEndsWithADump) {
  std::vector<std::string> log;
  StuckHooks stuck(log);
  // The field keeps a pointer to this local object, so it has to outlive the run below.
  m.field.hooks = &stuck;
  Field_PlaceFieldersReady(m);
  m.viewMode = 0;
  m.playStatus = kBallFetched;  // a ball nobody fetches
  // The second argument is the frame limit. Reaching it returns an unfinished run with the state
  // dump instead of looping on.
  const PlayRun run = Field_RunPlay(m, 200);
  EXPECT_FALSE(run.finished);
  EXPECT_EQ(run.frames, 200);
  EXPECT_NE(run.dump.find("frame 200 view 0 status 1"), std::string::npos) << run.dump;
  EXPECT_NE(run.dump.find("fielder 9 state 3"), std::string::npos) << run.dump;
}

}  // namespace
