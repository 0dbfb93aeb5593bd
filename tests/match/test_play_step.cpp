// The play step: the state dispatch, the animation rows, the end of a play
// (waiting for runners, captions, the match end) and the walking states.
#include <gtest/gtest.h>

#include "tests/match/play_fixture.h"

namespace {

using playtest::PlayFixture;

// Records which hook ran for which state.
class DispatchHooks : public playtest::RecordingHooks {
 public:
  using RecordingHooks::RecordingHooks;
  std::uint8_t FielderState(MatchContext& m, int actor) override {
    // The label pairs the kind of hook with the state the actor holds at the call, so a test can
    // tell both which handler ran and for which state.
    last = "fielder " + std::to_string(m.actors[actor].state);
    // 255 tells the play step to give up the rest of the frame; 0 lets it go on.
    return stopFrame ? 255 : 0;
  }
  std::uint8_t RunnerState(MatchContext& m, int slot) override {
    // A runner's state is kept on his actor, so the slot has to be resolved to an actor first.
    last = "runner " + std::to_string(m.actors[m.runners[slot].actor].state);
    return 0;
  }
  std::string last;
  bool stopFrame = false;
};

// An empty handler in the table means that neither hook may run for that state. The fielder and
// runner dispatchers accept different states, so each is checked with states it routes and states
// it must ignore.
TEST_F(PlayFixture, DispatchRoutesEachStateToItsHandler) {
  std::vector<std::string> log;
  DispatchHooks d(log);
  m.field.hooks = &d;
  const struct {
    int state;
    const char* handler;
  } rows[] = {{0, "fielder 0"}, {1, "fielder 1"}, {3, "fielder 3"}, {4, "fielder 4"}, {9, "fielder 9"},
              {12, "fielder 12"}, {17, "fielder 17"}, {19, "fielder 19"}, {25, "fielder 25"},
              {2, ""}, {24, ""}, {29, ""}, {31, ""}, {40, ""}, {200, ""}};
  for (const auto& r : rows) {
    // Without clearing, the label of the row before would survive a state that calls no hook, and
    // the empty rows would fail.
    d.last.clear();
    m.actors[5].state = static_cast<std::uint8_t>(r.state);
    Actor_DispatchState(m, 5);
    EXPECT_EQ(d.last, r.handler) << "state " << r.state;
  }
  // State 10: after the release the fielder stands.
  m.actors[5].state = kStateReleased;
  Actor_DispatchState(m, 5);
  EXPECT_EQ(m.actors[5].state, kStateStand);
  EXPECT_EQ(m.actors[5].action, 1);

  PutRunnerOn(2, 4);
  const int a = m.runners[2].actor;
  // These loops also pin the gaps: 23 and 29 reach no runner hook although their neighbours 22, 24
  // and 28 do.
  for (int st : {20, 21, 22, 24, 25, 26, 27, 28}) {
    d.last.clear();
    m.actors[a].state = static_cast<std::uint8_t>(st);
    Runner_DispatchState(m, 2);
    EXPECT_EQ(d.last, "runner " + std::to_string(st));
  }
  for (int st : {12, 19, 23, 29, 255}) {
    d.last.clear();
    m.actors[a].state = static_cast<std::uint8_t>(st);
    Runner_DispatchState(m, 2);
    EXPECT_EQ(d.last, "") << st;
  }
  // State 11 walks a runner off through the actors' handler.
  m.actors[a].state = kStateWalkOff;
  // Start and target are the same point, so the walk has no distance to cover and two dispatches
  // are enough to finish it and take the actor off the field.
  Actor_SetMove(m.actors[a], 900, 900, 900, 900);
  Runner_DispatchState(m, 2);
  Runner_DispatchState(m, 2);
  EXPECT_EQ(m.actors[a].state, kStateNone);
  EXPECT_EQ(m.actors[a].active, 0);
}

// The pitcher's handler is the first to return 255. His own animation still advances in that
// frame, but the actors after him and the end of the play are skipped.
TEST_F(PlayFixture, AHandlerStoppingTheFrameLeavesTheRestUnstepped) {
  std::vector<std::string> log;
  DispatchHooks d(log);
  d.stopFrame = true;
  m.field.hooks = &d;
  Field_PlaceFieldersReady(m);
  m.viewMode = 0;
  m.playStatus = kBallHeld;
  // With 1 left, a step that got as far as the end of the play would change the countdown, so an
  // unchanged 1 shows it stopped earlier.
  m.field.play.playEndCountdown = 1;
  const std::int16_t before = m.actors[2].frameIndex;
  m.actors[1].action = 4;
  m.actors[2].action = 4;
  EXPECT_FALSE(Field_PlayStep(m));
  EXPECT_EQ(m.actors[1].frameIndex, 1) << "the pitcher stepped";
  EXPECT_EQ(m.actors[2].frameIndex, before) << "the catcher did not";
  EXPECT_EQ(m.field.play.playEndCountdown, 1) << "the end of the play did not run";
}

// Each row counts steps from index 0. For action 4, nine steps reach index 9 and the tenth goes
// back to 1; for action 17, five steps reach 5 and the sixth and seventh stay on it. Mode 1 marks
// a looping row, mode 2 one that has come to rest on its last frame.
TEST_F(PlayFixture, AnimationRowsLoopFromTheirRestartIndexAndHoldAtTheEnd) {
  const struct {
    int action, steps, index, mode;
  } rows[] = {
      {4, 10, 1, 1},   // frames 0..9, then from index 1
      {17, 7, 5, 1},   // frames 0..5 loop from 5
      {18, 11, 9, 1},  // frames 0..9 loop from 9
      {11, 10, 0, 1},
      {1, 20, 6, 2},   // holds on its last frame
  };
  for (const auto& r : rows) {
    MatchActor& a = m.actors[3];
    // The same actor serves all rows; -1 matches none of their actions, so every Actor_SetAction
    // is a real change.
    a.action = -1;
    Actor_SetAction(m, 3, r.action);
    for (int i = 0; i < r.steps; ++i) Actor_AdvanceAnimation(a);
    EXPECT_EQ(a.frameIndex, r.index) << "action " << r.action;
    EXPECT_EQ(a.frameMode, r.mode) << "action " << r.action;
    EXPECT_EQ(a.spriteFrame, Field_ActionRow(r.action)[kActionFirstFrame + r.index]);
  }
}

// A play whose ball is held, with the batter-runner still running to first.
void HeldBallWithRunner(PlayFixture&, MatchContext& m) {
  Field_PlaceFieldersReady(m);
  // Empties every slot, so a test that needs a runner must put him on after this call.
  for (RunnerSlot& r : m.runners) r = RunnerSlot{};
  m.viewMode = 0;
  m.playStatus = kBallHeld;
  m.field.play.playEndCountdown = 40;
  m.field.play.umpireCall = kCallOut;
}

TEST_F(PlayFixture, ThePlayWaitsForTheRunnersBeforeItEnds) {
  HeldBallWithRunner(*this, m);
  // The batter-runner stands 6 units a frame from first: about 48 frames.
  PutBatterRunner();
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  // The countdown starts at 40, so a play ending on it alone could not last longer than that; the
  // extra frames are the wait for the runner.
  EXPECT_GT(run.frames, 40) << "the countdown stayed at 1 until he held first";
  EXPECT_EQ(m.runners[1].actor, kActorFirstBatter);
  EXPECT_EQ(Count("close cell"), 1);
  EXPECT_EQ(Count("end plate appearance"), 1);
}

TEST_F(PlayFixture, AnErrorIsCountedOnceAndShownSeventyFrames) {
  HeldBallWithRunner(*this, m);
  m.field.play.playEndCountdown = 1;
  m.field.play.fieldedBy = 16;  // the shortstop, on the fly
  MatchSide& book = m.side[Match_BattingSide(m)];
  book.scorebook.cells[0][0].code = 5;
  MatchSide& fielding = m.side[Match_FieldingSide(m)];
  fielding.pitchers[0].player = 0;
  // Entry numbers count from 1, so this selects pitchers[0], whose runnerAllowed is checked below.
  fielding.currentPitcherEntry = 1;
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(m.field.live.errorCaption, 6);
  EXPECT_EQ(m.score.errors[Match_FieldingSide(m)], 1);
  EXPECT_EQ(m.score.errors[Match_BattingSide(m)], 0);
  EXPECT_EQ(fielding.pitchers[0].runnerAllowed, 1);
  EXPECT_EQ(book.scorebook.cells[0][0].code, 9) << "a fly-out cell becomes an error";
  EXPECT_EQ(run.frames, 1 + kCaptionFrames) << "the caption counts 70 drawn frames";

  // At the fastest speed the caption does not hold the play.
  HeldBallWithRunner(*this, m);
  // The first run left its caption here; clearing it lets the second run start as a new play.
  m.field.live = LivePlayState{};
  m.field.play.playEndCountdown = 1;
  m.settings.speed = 3;
  const PlayRun fast = Field_RunPlay(m);
  ASSERT_TRUE(fast.finished) << fast.dump;
  // Two frames against 71 at the slower setting, from the same countdown of 1.
  EXPECT_EQ(fast.frames, 2);
}

TEST_F(PlayFixture, AMatchWonInThePlayIsBookedOnceAndEndsAfterTheGameSetCall) {
  for (int endCode : {0, 1}) {
    SCOPED_TRACE(endCode);
    // Count works on the recorded calls, so they are cleared to make "once" hold for each end code
    // separately.
    services.calls.clear();
    HeldBallWithRunner(*this, m);
    m.field.live = LivePlayState{};
    // Set back for each round, since the first match end would otherwise count as already handled.
    m.matchEndHandled = 0;
    m.side[Match_BattingSide(m)].scorebook.columns = 4;
    m.field.play.playEndCountdown = 1;
    m.score.matchOver = 1;
    m.score.endCode = static_cast<std::uint8_t>(endCode);
    const PlayRun run = Field_RunPlay(m);
    ASSERT_TRUE(run.finished) << run.dump;
    // One frame runs the countdown out and 40 more hold the game-set call.
    EXPECT_EQ(run.frames, 1 + 40);
    EXPECT_EQ(m.field.play.umpireCall, kCallGameSet);
    // End code 1 records the plate appearance instead of ending it; exactly one of the two calls
    // is made, and the scorebook gains one column either way.
    EXPECT_EQ(Count("end plate appearance"), endCode == 1 ? 0 : 1);
    EXPECT_EQ(Count("record plate appearance"), endCode == 1 ? 1 : 0);
    EXPECT_EQ(m.side[Match_BattingSide(m)].scorebook.columns, 5);
    EXPECT_EQ(Count("finish play"), 1);
    EXPECT_EQ(Count("match sound " + std::to_string(static_cast<int>(MatchSound::GameEnd))), 1);
  }
}

TEST_F(PlayFixture, AFoulBuntStrikeOutIsMarkedAndClosed) {
  HeldBallWithRunner(*this, m);
  m.field.play.playEndCountdown = 1;
  m.field.play.foulFlag = 1;
  m.field.play.foulStrikeOutFlag = 1;
  m.score.plateAppearanceComplete = 1;
  const PlayRun run = Field_RunPlay(m);
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(Count("mark 3"), 1);
  EXPECT_EQ(Count("close cell"), 0) << "a foul leaves the cell";
  EXPECT_EQ(m.score.plateAppearanceComplete, 0);
}

// The play starts with one out. If outs is still 1, the flags are credited, index 0 as base 1 and
// index 2 as base 3; with 2 an out was made and neither is. The flag is cleared in both cases.
TEST_F(PlayFixture, StolenBasesOfARunnersPlayAreCreditedWhenNoOutWasMade) {
  for (int outs : {1, 2}) {
    services.calls.clear();
    HeldBallWithRunner(*this, m);
    m.field.play.playEndCountdown = 1;
    m.field.play.runnerPlay = 1;
    m.field.play.outsAtPlayStart = 1;
    m.score.outs = static_cast<std::int8_t>(outs);
    m.field.play.stolenBase[0] = 1;
    m.field.play.stolenBase[2] = 1;
    ASSERT_TRUE(Field_RunPlay(m).finished);
    EXPECT_EQ(Count("stolen base 1"), outs == 1 ? 1 : 0);
    EXPECT_EQ(Count("stolen base 3"), outs == 1 ? 1 : 0);
    EXPECT_EQ(m.field.play.stolenBase[0], 0);
    EXPECT_EQ(Count("end plate appearance"), 0) << "a runners' play books no plate appearance";
  }
}

TEST_F(PlayFixture, AFielderToldToReDecideChoosesTheChaserAgain) {
  UseStadium(GroundMapKind::National);
  Field_PlaceFieldersReady(m);
  m.viewMode = 0;
  m.playStatus = kBallHeld;  // the new chaser runs to the landing point
  m.field.play.landingPoint = {1200, 700};
  m.field.play.ballChaser = 8;
  m.actors[8].state = kStateRun;
  m.actors[9].retarget = 10;
  m.actors[9].coverRole = 2;
  m.actors[7].timer = 3;
  Field_PlayStep(m);
  EXPECT_EQ(m.actors[9].retarget, 0);
  EXPECT_EQ(m.actors[9].coverRole, 0);
  EXPECT_EQ(m.actors[9].state, kStateStand) << "with the ball held nobody is sent";
  EXPECT_EQ(m.actors[7].timer, 2) << "a waiting fielder only counts down";

  // A loose ball coming down in the outfield.
  m.playStatus = kBallLive;
  Actor_SetMove(m.actors[kActorBall], 1200, 700, 1200, 700);
  // The first step used up the request, so it has to be made again.
  m.actors[9].retarget = 10;
  // The right fielder is nearest the landing point: he takes over the ball.
  Field_PlayStep(m);
  EXPECT_EQ(m.field.play.ballChaser, 9);
  EXPECT_EQ(m.actors[9].targetX, 1200);
  EXPECT_EQ(m.actors[9].targetY, 700);
  EXPECT_EQ(m.actors[9].action, kActionRun);
  EXPECT_EQ(m.actors[8].state, kStateStand) << "the previous chaser stops";
  EXPECT_EQ(m.actors[8].action, kActionStand);
}

// --- Walking states --------------------------------------------------------------------

TEST_F(PlayFixture, OverrunSlowsByTheLengthOfItsMove) {
  // From 6.0, a move of 200 loses 0.5 a frame and one of 300 loses 0.3, while one of 80 leaves the
  // overrun in its first frame. The 300 row must stay last, because the loop below carries on from
  // its actor at 5.7.
  const struct {
    int length;
    double afterOneFrame;
    int state;
  } rows[] = {{80, 6.0, kStateAfterTake}, {200, 5.5, kStateOverrun}, {300, 5.7, kStateOverrun}};
  for (const auto& r : rows) {
    MatchActor& a = m.actors[4];
    Actor_SetMove(a, 900, 1200, 900, 1200 - r.length);
    a.speed = 6.0;
    a.state = kStateOverrun;
    Actor_DispatchState(m, 4);
    EXPECT_EQ(a.state, r.state) << r.length;
    EXPECT_DOUBLE_EQ(a.speed, r.afterOneFrame) << r.length;
  }
  // A long overrun slows by 0.3 a frame until the speed is below 0.
  MatchActor& a = m.actors[4];
  int frames = 0;
  // At 0.3 a frame, 5.7 lasts about 19 frames; the limit of 100 only keeps a failure from hanging
  // the test.
  while (a.state == kStateOverrun && frames < 100) {
    Actor_DispatchState(m, 4);
    ++frames;
  }
  EXPECT_EQ(a.state, kStateAfterTake);
  // The slowed speed must not leak into his next move.
  EXPECT_EQ(a.speed, a.baseSpeed);
  EXPECT_GT(frames, 15);
}

TEST_F(PlayFixture, WalkersStandFacingTheMoundAndBowsEndAtTheirSixteenthFrame) {
  MatchActor& a = m.actors[12];
  Actor_SetMove(a, 1060, 1580, 980, 1303);
  a.state = kStateWalkToPosition;
  for (int i = 0; i < 200 && a.state != kStateHold; ++i) Actor_DispatchState(m, 12);
  EXPECT_EQ(a.state, kStateHold);
  // The walk itself goes up and to the left, so this facing shows that he turns on arrival: from
  // (980, 1303) the mound lies 150 to the left and 116 down.
  EXPECT_EQ(a.facing, 1) << "down-left toward (830, 1419)";

  Actor_SetAction(m, 12, 43);
  a.state = kStateBow;
  // Each round dispatches before it advances, so indexes 0 to 14 are seen still bowing; the last
  // advance reaches 15, and the dispatch after the loop ends the bow.
  for (int i = 0; i < 15; ++i) {
    Actor_DispatchState(m, 12);
    EXPECT_EQ(a.state, kStateBow);
    Actor_AdvanceAnimation(a);
  }
  Actor_DispatchState(m, 12);
  EXPECT_EQ(a.state, kStateBowed);

  // A row that holds before index 15 never ends the bow.
  Actor_SetAction(m, 12, kActionStand);
  a.state = kStateBow;
  for (int i = 0; i < 40; ++i) {
    Actor_AdvanceAnimation(a);
    Actor_DispatchState(m, 12);
  }
  EXPECT_EQ(a.state, kStateBow);
}

}  // namespace
