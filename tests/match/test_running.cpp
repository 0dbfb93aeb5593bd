// Base running: braking and the speed ramp, stopping for a fly and tagging
// up, the retreat decision on the runner's ability draw, the wait-or-go
// reaction when the ball comes down, going back on a catch, reversing on a
// dropped fly, the steal, the committed extra base on a throw and the
// home-run trot. The arrival at a base is recorded, not run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/field/fielding.h"
#include "match/field/runs.h"
#include "match/field/running.h"
#include "tests/match/play_fixture.h"

namespace {

using matchtest::Draw;
using matchtest::DrawScript;

// Records what the base running hands to the arrival at a base, which
// is left out: a runner who reaches his point stands there and holds, a
// standing runner stays.
class ArrivalLog : public playtest::RecordingHooks {
 public:
  explicit ArrivalLog(std::vector<std::string>& log) : RecordingHooks(log), log_(log) {}
  void RunnerArrive(MatchContext& m, int slot) override {
    log_.push_back("arrive " + std::to_string(slot) + " at " + std::to_string(m.runners[slot].target));
    Hold(m, slot);
  }
  std::uint8_t RunnerStanding(MatchContext&, int) override { return 0; }
  void RunnerStealArrive(MatchContext& m, int slot) override {
    log_.push_back("steal arrive " + std::to_string(slot));
    Hold(m, slot);
  }
  std::uint8_t RunnerTouchHome(MatchContext&, int slot) override {
    log_.push_back("touch home " + std::to_string(slot));
    return touchResult;
  }
  void ScoreRun(MatchContext&, int slot) override { log_.push_back("run " + std::to_string(slot)); }
  void RunnerLeaveField(MatchContext& m, int slot) override {
    log_.push_back("leave " + std::to_string(slot));
    RecordingHooks::RunnerLeaveField(m, slot);
  }
  std::uint8_t touchResult = 0;

 private:
  static void Hold(MatchContext& m, int slot) {
    RunnerSlot& r = m.runners[slot];
    if (r.target >= 1 && r.target <= 3) r.base = r.target;
    r.holding = 1;
    m.actors[r.actor].state = kRunnerStanding;
    Actor_SetAction(m, r.actor, kActionRunnerStop);
  }
  std::vector<std::string>& log_;
};

class Running : public playtest::PlayFixture {
 protected:
  Running() : arrivals(services.calls) {
    m.field.hooks = &arrivals;
    m.playStatus = kBallLive;
  }

  // The runner of slot `row` (batting slot row + 2) at (x, y), running for
  // base `target` from base `base` in state `state` at speed `speed`.
  MatchActor& Place(int row, double x, double y, int base, int target, std::uint8_t state, double speed = 6) {
    RunnerSlot& r = m.runners[row];
    r = RunnerSlot{};
    r.actor = static_cast<std::int8_t>(kActorFirstBatter + row + 2);
    r.origin = static_cast<std::int8_t>(row);
    r.base = static_cast<std::int8_t>(base);
    r.target = static_cast<std::int8_t>(target);
    MatchActor& a = m.actors[r.actor];
    const FieldPoint16 p = Field_BasePoint(target);
    Actor_SetMove(a, x, y, p.x, p.y);
    a.state = state;
    a.speed = speed;
    a.baseSpeed = speed;
    a.runFlagA = 0;
    a.runFlagB = 0;
    a.action = kActionRunnerRun;
    return a;
  }
  MatchActor& Runner(int row) { return m.actors[m.runners[row].actor]; }

  void BallAt(double x, double y) {
    MatchActor& b = m.actors[kActorBall];
    b.x = x;
    b.y = y;
  }
  // Fielder f holds the ball, covering base `cover` (0 none) and standing
  // on it when `onBase`.
  void Holds(int f, int cover = 0, bool onBase = false) {
    m.playStatus = kBallHeld;
    m.field.play.ballHolder = static_cast<std::uint8_t>(f);
    MatchActor& a = m.actors[f];
    a.coverRole = static_cast<std::uint8_t>(cover);
    a.backupFlagA = a.backupFlagB = onBase ? 1 : 0;
    BallAt(a.x, a.y);
  }

  ArrivalLog arrivals;
};

// --- Braking and the speed ramp ------------------------------------------------

TEST_F(Running, BrakingLosesOneSpeedEveryEightFramesThenStands) {
  struct Row {
    double speed;
    int framesToZero;
  };
  for (const Row row : {Row{1, 8}, Row{3, 24}}) {
    SCOPED_TRACE(testing::Message() << "speed " << row.speed);
    MatchActor& a = Place(1, 1033, 1304, 1, 2, kRunnerToBase, row.speed);
    a.baseSpeed = 9;  // braking holds the ramp off: it is above the speed
    m.field.play.foulFlag = 1;
    for (int f = 1; f <= row.framesToZero; ++f) {
      Runner_Run(m, 1);
      ASSERT_EQ(a.state, kRunnerToBase) << "frame " << f;
    }
    EXPECT_EQ(a.speed, 0.0);
    const double x = a.x, y = a.y;
    Runner_Run(m, 1);
    EXPECT_EQ(a.state, kRunnerStanding);
    EXPECT_EQ(a.action, kActionRunnerStop);
    EXPECT_EQ(a.x, x);
    EXPECT_EQ(a.y, y);
    m.field.play.foulFlag = 0;
  }
}

TEST_F(Running, SpeedResetHoldsAFastRunnerAtSixAndRampsHimBackUp) {
  MatchActor& a = Place(1, 1033, 1304, 1, 2, kRunnerToBase, 9);
  Runner_SpeedReset(a);
  EXPECT_EQ(a.speed, 6.0);
  EXPECT_EQ(a.runFlagA, 4);
  a.targetX = 830;
  a.targetY = 100;  // a long way: no arrival while the ramp runs
  Actor_SetMove(a, a.x, a.y, 830, 100);
  std::vector<int> raised;
  double last = a.speed;
  for (int f = 1; f <= 40; ++f) {
    Runner_Run(m, 1);
    if (a.speed != last) raised.push_back(f);
    last = a.speed;
  }
  EXPECT_EQ(raised, (std::vector<int>{4, 16, 24})) << "7 after 4 frames, 8 after 12 more, 9 after 8 more";
  EXPECT_EQ(a.speed, 9.0);

  MatchActor& slow = Place(2, 830, 1091, 2, 3, kRunnerToBase, 5);
  Runner_SpeedReset(slow);
  EXPECT_EQ(slow.speed, 5.0);
  EXPECT_EQ(slow.runFlagA, 0);
}

TEST_F(Running, ARunnerSetUpBelowOneSubStepStillReachesHisBase) {
  MatchActor& a = Place(1, 1033, 1304, 1, 2, kRunnerToBase, 0.5);
  a.runFlagB = 3;  // a foul's braking left from an earlier play
  Runner_SetUpSpeeds(m);
  EXPECT_EQ(a.speed, 1.0);
  EXPECT_EQ(a.baseSpeed, 1.0);
  EXPECT_EQ(a.runFlagB, 0);
  int frames = 0;
  while (services.calls.empty() && frames < 1000) {
    Runner_Run(m, 1);
    ++frames;
  }
  EXPECT_EQ(log(), (std::vector<std::string>{"arrive 1 at 2"}));
  EXPECT_EQ(m.runners[1].base, 2);
}

// --- Running: arrival, slide, stopping for a fly -----------------------------------

TEST_F(Running, ARunnerArrivesOnceAndAForcedRunBecomesARun) {
  MatchActor& a = Place(0, kHomeX, kHomeY, 0, 1, kRunnerForced);
  for (int f = 0; f < 200 && a.state != kRunnerStanding; ++f) Runner_DispatchRunner(m, 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"arrive 0 at 1"}));
  EXPECT_LT(std::fabs(a.x - 1033), 1.0);
  EXPECT_LT(std::fabs(a.y - 1304), 1.0);
}

TEST_F(Running, RunnersSlideIntoABaseTheBallIsNear) {
  struct Row {
    int target, skill;
    bool throwElsewhere;
    int action;
  };
  const Row rows[] = {
      {2, 0, false, kActionSlide},
      {2, 35, false, kActionHeadFirstSlide},
      {1, 0, false, kActionRunnerRun},  // no feet-first slide into first
      {1, 35, false, kActionHeadFirstSlide},
      {3, 0, true, kActionRunnerRun},  // the throw goes elsewhere
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "target " << row.target << " skill " << row.skill);
    const FieldPoint16 b = Field_BasePoint(row.target);
    BattingTeam().players[4].skills[0] = static_cast<U16>(row.skill);
    MatchActor& a = Place(2, b.x, b.y + 80, row.target - 1, row.target, kRunnerToBase, 0);
    m.field.play.ballLanded = 1;
    BallAt(b.x + 100, b.y);
    m.field.fielding.thrower = row.throwElsewhere ? 6 : 0;
    m.field.fielding.throwTargetBase = row.throwElsewhere ? 2 : 0;
    Runner_Run(m, 2);
    EXPECT_EQ(a.action, row.action);
  }
}

TEST_F(Running, AFlyInTheAirStopsARunnerNearHisBaseUnlessTwoWereOut) {
  struct Row {
    int outsBefore, distance, ballToBase;
    std::uint8_t state;
  };
  const Row rows[] = {
      {0, 60, 500, kRunnerWaiting},   // within 60: he waits
      {1, 80, 500, kRunnerToBase},    // 80 away: only with the ball near the base
      {1, 80, 71, kRunnerWaiting},
      {1, 80, 72, kRunnerToBase},
      {2, 40, 50, kRunnerToBase},     // two out at the start: nobody stops
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "outs " << row.outsBefore << " distance " << row.distance << " ball "
                                    << row.ballToBase);
    MatchActor& a = Place(2, 830, 1091 + row.distance, 1, 2, kRunnerToBase, 0);
    m.field.play.outsBeforePlay = static_cast<std::uint8_t>(row.outsBefore);
    m.score.outs = static_cast<std::uint8_t>(row.outsBefore);
    m.field.play.ballLanded = 0;
    m.field.play.bounceCount = 0;
    m.field.play.meetBounceCount = 0;
    BallAt(830, 1091 - row.ballToBase);
    Runner_Run(m, 2);
    EXPECT_EQ(a.state, row.state);
  }
}

TEST_F(Running, WithTwoOutAtTheStartEveryRunnerKeepsRunningUnderAFly) {
  m.score.outs = 2;
  m.field.play.outsBeforePlay = 2;
  Place(1, 900, 1150, 1, 2, kRunnerToBase);
  Place(2, 700, 1250, 2, 3, kRunnerToBase);
  Place(3, 700, 1420, 3, 4, kRunnerToBase);
  m.field.play.meetBounceCount = 0;
  BallAt(830, 700);
  for (int f = 0; f < 12; ++f)
    for (int s = 1; s <= 3; ++s) Runner_DispatchRunner(m, s);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(Runner(s).state, kRunnerToBase) << "slot " << s;
}

// --- Tag-ups and going back ---------------------------------------------------------

TEST_F(Running, AnArmedRunnerWaitsThenTagsUpOrHoldsWhenTheFlyIsCaught) {
  MatchActor& a = Place(3, 700, 1420, 3, 4, kRunnerToBase, 0);
  m.runners[3].tagUpPhase = 1;
  m.score.outs = 1;
  m.field.play.outsBeforePlay = 1;
  BallAt(830, 600);
  Runner_Run(m, 3);
  EXPECT_EQ(a.state, kRunnerWaiting);
  EXPECT_EQ(m.runners[3].tagUpPhase, 2);
  EXPECT_EQ(m.field.pursuit.tagUpState, 2);

  // Caught: with one out he goes back to retouch third.
  m.actors[8].x = 830;
  m.actors[8].y = 600;
  Holds(8);
  Runner_WaitOrGo(m, 3);
  EXPECT_EQ(a.state, kRunnerBack);
  EXPECT_EQ(m.runners[3].target, 3);
  EXPECT_EQ(m.runners[3].retouch, 1);
  EXPECT_EQ(a.targetX, 627);
  EXPECT_EQ(a.targetY, 1304);
}

TEST_F(Running, WithTwoOutAWaitingRunnerGoesBackOnlyWhenHisBaseIsCovered) {
  struct Row {
    int cover;
    bool onBase, committed;
    std::uint8_t state;
  };
  const Row rows[] = {
      {0, false, false, kRunnerWaiting},  // nobody on second with the ball: he keeps waiting
      {2, false, false, kRunnerWaiting},  // the cover has not reached the base
      {2, true, false, kRunnerBack},
      {0, false, true, kRunnerToBase},    // a committed extra base: he runs on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "cover " << row.cover << " on base " << row.onBase);
    MatchActor& a = Place(2, 780, 1180, 1, 2, kRunnerWaiting);
    m.score.outs = 2;
    m.field.play.outsBeforePlay = 2;  // two out when the play began
    m.actors[6].x = 830;
    m.actors[6].y = 1091;
    Holds(6, row.cover, row.onBase);
    Field_SetExtraBase(m, 2, row.committed ? 2 : 0);
    Runner_WaitOrGo(m, 2);
    EXPECT_EQ(a.state, row.state);
  }
}

TEST_F(Running, EveryRunnerOffHisBaseGoesBackBeforeACatch) {
  Place(1, 900, 1150, 1, 2, kRunnerToBase, 9);
  Place(2, 700, 1250, 2, 3, kRunnerWaiting, 9);
  Place(3, 627, 1304, 3, 3, kRunnerStanding);
  Runner_AllReturnOnCatch(m);
  EXPECT_EQ(Runner(1).state, kRunnerBack);
  EXPECT_EQ(m.runners[1].target, 1);
  EXPECT_EQ(m.runners[1].retouch, 1);
  EXPECT_EQ(Runner(1).speed, 6.0);
  EXPECT_EQ(Runner(2).state, kRunnerBack);
  EXPECT_EQ(m.runners[2].target, 2);
  EXPECT_EQ(Runner(3).state, kRunnerStanding) << "a runner standing on his base stays";
  EXPECT_EQ(m.runners[3].retouch, 0);
}

TEST_F(Running, ADroppedFlySendsAReturningRunnerOnWhenTheBatterRunnerComes) {
  MatchActor& a = Place(1, 950, 1220, 1, 1, kRunnerBack, 0);
  Place(0, 900, 1420, 0, 1, kRunnerToBase, 0);
  m.score.outs = 1;
  m.field.fielding.muffedBy = 18;
  BallAt(830, 400);  // 650 or more from second
  Runner_Run(m, 1);
  EXPECT_EQ(a.state, kRunnerToBase);
  EXPECT_EQ(m.runners[1].target, 2);
  EXPECT_EQ(a.targetX, 830);
  EXPECT_EQ(a.targetY, 1091);

  // With two out nothing reverses.
  MatchActor& b = Place(1, 950, 1220, 1, 1, kRunnerBack, 0);
  m.score.outs = 2;
  Runner_Run(m, 1);
  EXPECT_EQ(b.state, kRunnerBack);
}

// --- The retreat decision -------------------------------------------------------------

TEST_F(Running, TheRetreatDecisionWaitsUntilTheRunnerIsPastTheThreshold) {
  struct Row {
    int shallow, target, distance;
    bool draws;
  };
  const Row rows[] = {
      {0, 2, 135, false}, {0, 2, 136, true}, {0, 3, 145, false}, {0, 3, 146, true},
      {1, 2, 86, false},  {1, 2, 87, true},  {1, 3, 96, false},  {1, 3, 97, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "shallow " << row.shallow << " target " << row.target << " distance "
                                    << row.distance);
    const FieldPoint16 b = Field_BasePoint(row.target);
    // Straight below second base, or straight right of third base.
    if (row.target == 2)
      Place(1, b.x, b.y + row.distance, 1, 2, kRunnerToBase, 0);
    else
      Place(1, b.x + row.distance, b.y, 2, 3, kRunnerToBase, 0);
    m.field.pursuit.shallowCatch = static_cast<std::uint8_t>(row.shallow);
    m.field.play.ballLanded = 1;
    Holds(8);
    DrawScript script({1});
    Runner_Run(m, 1);
    EXPECT_EQ(script.draws().size(), row.draws ? 1u : 0u);
  }
}

TEST_F(Running, ARunnerNearTheBaseHeLeftGoesBackOnADrawOfZeroAndDrawsOnce) {
  struct Row {
    int draw;
    std::uint8_t state;
    int target;
  };
  for (const Row row : {Row{0, kRunnerBack, 1}, Row{1, kRunnerToBase, 2}}) {
    SCOPED_TRACE(testing::Message() << "draw " << row.draw);
    // 30 units off first toward second.
    MatchActor& a = Place(1, 1012, 1282, 1, 2, kRunnerToBase, 0);
    m.field.play.ballLanded = 1;
    m.actors[4].x = 900;
    m.actors[4].y = 1200;
    Holds(4);
    // Experience 100: the runner keeps running when the draw is 1100 or more.
    DrawScript script({row.draw == 1 ? 1100 : 1099});
    Runner_Run(m, 1);
    Runner_Run(m, 1);
    EXPECT_EQ(script.draws(), (std::vector<Draw>{{0, 2000}})) << "one draw between two base touches";
    EXPECT_EQ(a.state, row.state);
    EXPECT_EQ(m.runners[1].target, row.target);
  }
  Runner_ResetAbilityDraw(m, 1);
  EXPECT_EQ(m.runners[1].abilityDraw, 255);
}

TEST_F(Running, TheLeadRunnerMakesNoDecisionWhileTheRunnerBehindTargetsTheBaseBehindHim) {
  Place(0, 1000, 1330, 0, 1, kRunnerToBase, 0);
  Place(2, 830 - 30, 1091 + 30, 2, 3, kRunnerToBase, 0);
  Place(1, 830, 1091, 1, 2, kRunnerStanding);
  m.field.play.ballLanded = 1;
  Holds(8);
  {
    DrawScript script;
    Runner_Run(m, 2);
    EXPECT_TRUE(script.draws().empty());
  }
  m.runners[1].target = 1;
  DrawScript script;
  Runner_Run(m, 2);
  EXPECT_EQ(script.draws().size(), 1u);
}

// --- Wait or go -------------------------------------------------------------------------

TEST_F(Running, AWaitingRunnerGoesWhenTheBallComesDownFarFromHimAndTheBase) {
  struct Row {
    int ballX, ballY;
    std::uint8_t state;
  };
  const Row rows[] = {
      {830, 600, kRunnerToBase},    // deep: 70 from both is enough
      {830, 1060, kRunnerWaiting},  // deep but within 70 of second
      {1300, 1300, kRunnerWaiting}, // in front of second: needs 400
      {300, 1700, kRunnerToBase},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "ball " << row.ballX << ", " << row.ballY);
    MatchActor& a = Place(1, 980, 1250, 1, 2, kRunnerWaiting);
    m.field.play.ballLanded = 1;
    BallAt(row.ballX, row.ballY);
    Runner_WaitOrGo(m, 1);
    EXPECT_EQ(a.state, row.state);
    if (row.state == kRunnerToBase) {
      EXPECT_EQ(m.runners[1].target, 2);
      EXPECT_EQ(m.runners[1].tagUpPhase, 2);
    }
  }
}

// A runner who stopped off third on a ground ball (his tag-up phase was
// armed) while a fielder holds the ball at first: too near for him to go,
// nobody forces him, so he goes back to third instead of waiting there as
// long as the fielder keeps the ball (a play that never ended).
TEST_F(Running, AWaitingRunnerGoesBackWhileTheBallIsHeldNearAfterItLanded) {
  MatchActor& a = Place(3, 658, 1335, 3, 4, kRunnerWaiting);
  m.field.play.ballLanded = 1;
  m.field.play.bounceCount = 2;
  m.actors[3].x = 1033;
  m.actors[3].y = 1304;
  Holds(3, 1, true);
  Runner_WaitOrGo(m, 3);
  EXPECT_EQ(a.state, kRunnerBack);
  EXPECT_EQ(m.runners[3].target, 3);
  EXPECT_EQ(m.runners[3].retouch, 0);  // the ball was down: nothing to retouch
  EXPECT_EQ(a.targetX, 627);
  EXPECT_EQ(a.targetY, 1304);
}

// A fly caught: a runner past his own base goes back one base to retouch;
// one who crossed the plate while the ball was up and walks off with his
// run pending (target 0) is not sent anywhere (there is no base before
// his: he used to run to the picture's corner and never arrive).
TEST_F(Running, AfterACatchOnlyARunnerBetweenBasesIsSentBack) {
  struct Row {
    int base, target;
    std::uint8_t state;
    int after;
    std::uint8_t afterState;
  };
  const Row rows[] = {
      {3, 3, kRunnerStanding, 3, kRunnerStanding},  // still on third: nothing
      {3, 4, kRunnerToBase, 3, kRunnerBack},        // on his way home: back to third
      {0, 0, kRunnerToBase, 0, kRunnerToBase},      // crossed the plate, walking off
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "target " << row.target);
    MatchActor& a = Place(3, 700, 1400, row.base, row.target, row.state);
    m.runners[3].origin = 3;
    m.actors[8].state = kStateStand;
    Runner_SendBackAfterCatch(m, 3, 8);
    EXPECT_EQ(m.runners[3].target, row.after);
    EXPECT_EQ(a.state, row.afterState);
  }
}

TEST_F(Running, ARunnerOnHisBaseIsForcedOnAndPushesTheNextRunner) {
  Place(0, 950, 1400, 0, 1, kRunnerToBase);
  MatchActor& first = Place(1, 1033, 1304, 1, 1, kRunnerStanding);
  MatchActor& second = Place(2, 830, 1091, 2, 2, kRunnerStanding);
  m.field.play.ballLanded = 1;
  BallAt(1000, 1300);  // close: no free go
  Runner_WaitOrGo(m, 1);
  EXPECT_EQ(first.state, kRunnerToBase);
  EXPECT_EQ(m.runners[1].target, 2);
  EXPECT_EQ(second.state, kRunnerToBase);
  EXPECT_EQ(m.runners[2].target, 3);
  EXPECT_EQ(second.targetX, 627);
}

// --- Steal, extra base on a throw ----------------------------------------------------------

TEST_F(Running, AStealerSlidesInAndTheStealArrivalRuns) {
  MatchActor& a = Place(1, 1033, 1304, 1, 2, kRunnerStealing, 6);
  a.runFlagA = 5;  // no ramp while stealing
  bool slid = false;
  for (int f = 0; f < 200 && log().empty(); ++f) {
    Runner_DispatchRunner(m, 1);
    slid = slid || a.action == kActionSlide;
  }
  EXPECT_TRUE(slid);
  EXPECT_EQ(a.speed, 6.0);
  EXPECT_EQ(log(), (std::vector<std::string>{"steal arrive 1"}));
}

TEST_F(Running, ACommittedRunFromSecondIsSafeOrOutAtThird) {
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "third covered with the ball" : "no play at third");
    m.runners[2] = RunnerSlot{};
    MatchActor& a = Place(2, 700, 1220, 2, 3, kRunnerExtraBase);
    Field_SetExtraBase(m, 3, 2);
    m.score.outs = 0;
    m.field.play.umpireCall = kCallNone;
    if (covered) {
      m.actors[5].x = 627;
      m.actors[5].y = 1304;
      Holds(5, 3, true);
      m.field.fielding.throwTargetBase = 3;
    } else {
      m.playStatus = kBallLive;
      m.field.play.ballHolder = 0;
      m.field.fielding.throwTargetBase = 0;
    }
    for (int f = 0; f < 100 && m.runners[2].actor != -1 && a.state == kRunnerExtraBase; ++f)
      Runner_DispatchRunner(m, 2);
    EXPECT_EQ(Field_ExtraBase(m, 3), 0);
    if (covered) {
      EXPECT_EQ(m.runners[2].actor, -1);
      EXPECT_EQ(m.runners[2].out, 1);
      EXPECT_EQ(m.score.outs, 1);
      EXPECT_EQ(m.actors[24].state, 32) << "the third-base umpire's out sign";
      EXPECT_EQ(m.field.play.umpireCall, kCallOut);
    } else {
      EXPECT_EQ(a.state, kRunnerStanding);
      EXPECT_EQ(m.runners[2].base, 3);
      EXPECT_EQ(m.runners[2].holding, 1);
      EXPECT_EQ(m.field.play.umpireCall, kCallSafe);
    }
  }
}

TEST_F(Running, ACommittedRunHomeTouchesThePlateAndWalksOff) {
  MatchActor& a = Place(3, 700, 1420, 3, 4, kRunnerExtraBase);
  Field_SetExtraBase(m, 4, 2);
  for (int f = 0; f < 100 && a.state == kRunnerExtraBase; ++f) Runner_DispatchRunner(m, 3);
  EXPECT_EQ(log(), (std::vector<std::string>{"sound 7", "touch home 3"})) << "the safe call, then the touch";
  EXPECT_EQ(m.field.play.runOnThrowMark, 1);
  EXPECT_EQ(a.state, kRunnerToBase);
  EXPECT_EQ(m.runners[3].target, 0);
}

// --- The home-run trot -----------------------------------------------------------------------

TEST_F(Running, OnAHomeRunEveryRunnerTouchesEachBaseInOrderAndScores) {
  Place(0, 900, 1420, 0, 1, kRunnerToBase);
  Place(1, 1033, 1304, 1, 1, kRunnerStanding);
  Place(3, 660, 1340, 3, 3, kRunnerBack);
  Runner_StartHomeRunTrot(m);
  for (int s : {0, 1, 3}) {
    EXPECT_EQ(Runner(s).state, kRunnerTrot);
    EXPECT_EQ(Runner(s).speed, kTrotSpeed);
  }
  EXPECT_EQ(m.runners[3].target, 4) << "a runner going back turns for the next base";
  EXPECT_EQ(log(), (std::vector<std::string>{"credit runs", "play code 4"}));

  std::vector<int> touched[4];
  for (int f = 0; f < 3000 && m.runners[0].actor != -1; ++f)
    for (int s = 0; s < 4; ++s) {
      if (m.runners[s].actor == -1) continue;
      const int before = m.runners[s].target;
      Runner_DispatchRunner(m, s);
      if (m.runners[s].target != before) touched[s].push_back(before);
    }
  EXPECT_EQ(touched[0], (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(touched[1], (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(touched[3], (std::vector<int>{4}));
  const std::vector<std::string> expected = {"credit runs", "play code 4", "run 3",   "leave 3",
                                             "run 1",       "run 0",       "leave 1", "leave 0"};
  EXPECT_EQ(log(), expected);
  EXPECT_EQ(m.runners[0].base, 1);
  EXPECT_EQ(m.runners[0].target, 0) << "the end of the play waits for base 1, target 0";
}

}  // namespace
