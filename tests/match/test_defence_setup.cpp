// The defence before a play: shift positions, the fielder choice along the
// ball's path, coverers, back-ups and the cut-off man, the hand-ball plays.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/match/play_fixture.h"

namespace {

using matchtest::DrawScript;
using playtest::PlayFixture;

// Turns an angle and a distance from home plate into field coordinates. Negative angles lie on the
// third-base side, where x is smaller.
FieldPoint16 Polar(int angle, int distance) {
  FieldPoint16 p;
  Field_PolarToField(p.x, p.y, angle, distance);
  return p;
}

void ExpectAt(const FieldPoint16& got, int x, int y, const char* what) {
  EXPECT_EQ(got.x, x) << what;
  EXPECT_EQ(got.y, y) << what;
}

// Distance from home grows as y falls, and x grows toward first base. The centre fielder stands at
// -3 degrees and 958 units: 958 x sin 3 is about 50, which puts him at 830 - 50 = 780.
TEST_F(PlayFixture, ShiftPositionsOfARightHandedBatterOnTheLargePark) {
  UseStadium(GroundMapKind::National);
  Field_ComputeShiftPositions(m);
  const auto& p = m.field.fielderPositions;
  ExpectAt(p[7], 337, 688, "LF");
  ExpectAt(p[8], 780, 552, "CF");
  ExpectAt(p[9], 1234, 640, "RF");
  ExpectAt(p[3], 1018, 1240, "1B");
  ExpectAt(p[4], 930, 1134, "2B");
  ExpectAt(p[5], 622, 1269, "3B");
  ExpectAt(p[6], 694, 1135, "SS");
  ExpectAt(p[1], 830, 1313, "the pitcher's entry never changes");
}

// Centre field and the first baseman under the orders: angle and distance
// from home plate.
struct ShiftRow {
  GroundMapKind park;
  // The order codes as the signs hold them. For a right-handed batter on the National park, no
  // orders give -3 and 958 for centre field and 35 and 328 for first base. Shift 1 adds ten
  // degrees to both angles, and outfield depth 1 brings the centre fielder in from 958 to 658.
  int shift, infield, outfield;
  bool batsLeft, runner;
  int cfAngle, cfDistance;
  int firstAngle, firstDistance;
};

const ShiftRow kShifts[] = {
    {GroundMapKind::National, 0, 0, 0, true, false, 3, 958, 41, 308},
    {GroundMapKind::National, 1, 0, 0, false, false, 7, 958, 45, 328},
    {GroundMapKind::National, 2, 1, 0, false, true, -7, 958, 36, 248},
    {GroundMapKind::National, 0, 2, 1, false, false, -3, 658, 35, 378},
    {GroundMapKind::Prefectural, 0, 0, 2, false, false, -3, 1018, 35, 328},
    {GroundMapKind::Practice, 0, 0, 1, false, false, -3, 718, 35, 328},
    {GroundMapKind::Practice, 0, 0, 2, false, false, -3, 828, 35, 328},
    // The bunt set is fixed: no shift, no depth.
    {GroundMapKind::National, 1, 3, 0, true, true, 7, 958, 43, 248},
};

TEST_F(PlayFixture, ShiftAndDepthOrdersMoveTheFielders) {
  for (const ShiftRow& r : kShifts) {
    SCOPED_TRACE(testing::Message() << "shift " << r.shift << " infield " << r.infield << " outfield " << r.outfield);
    UseStadium(r.park);
    m.signs.shift = static_cast<std::uint8_t>(r.shift);
    m.signs.infieldDepth = static_cast<std::uint8_t>(r.infield);
    m.signs.outfieldDepth = static_cast<std::uint8_t>(r.outfield);
    Player_SetBattingForm(Batter(), r.batsLeft ? 1 : 0);
    // The same match is used for all rows, so the slot has to be emptied again when a row has no
    // runner.
    m.runners[1].actor = r.runner ? 11 : -1;
    Field_ComputeShiftPositions(m);
    const auto& p = m.field.fielderPositions;
    // The expected point goes through the same conversion as the fielders, so rounding cannot make
    // the two differ.
    const FieldPoint16 cf = Polar(r.cfAngle, r.cfDistance);
    ExpectAt(p[8], cf.x, cf.y, "CF");
    const FieldPoint16 first = Polar(r.firstAngle, r.firstDistance);
    ExpectAt(p[3], first.x, first.y, "1B");
  }
}

TEST_F(PlayFixture, CentreFielderTakesTheThirtyDegreeFly) {
  UseStadium(GroundMapKind::National);
  // A launch angle of 30 and direction 0, straight toward centre field.
  StartBattedBall(30, 100, 0);
  EXPECT_EQ(m.field.live.chosenFielder, 8);
  EXPECT_EQ(m.field.play.ballChaser, 8);
  EXPECT_EQ(m.field.play.playFielder, 8);
  EXPECT_EQ(m.field.play.meetBounceCount, 0) << "on the fly";
  // Choosing the fielder may change the pitcher's reaction for a while. It must be back at 10
  // afterwards, or later plays would start from the wrong figure.
  EXPECT_EQ(m.actors[kActorPitcher].reaction, 10) << "the pitcher's reaction is restored";
  const MatchActor& cf = m.actors[8];
  EXPECT_EQ(cf.state, kStateRun);
  // The chosen fielder must run to the path entry where he meets the ball, not to some other point
  // on the path.
  const BallPathEntry& meet = m.field.paths.path[static_cast<std::size_t>(m.field.live.meetEntryIndex)];
  EXPECT_EQ(cf.targetX, meet.x);
  EXPECT_EQ(cf.targetY, meet.y);
  // An outfield ball: a cut-off man on the line, the first baseman covers.
  EXPECT_EQ(m.field.live.cutoffMan, 6);
  EXPECT_EQ(m.actors[6].state, kStateWatch);
  // Cover roles 1 to 4 are first, second, third and home.
  EXPECT_EQ(m.actors[3].coverRole, 1);

  // The play runs to its end: the centre fielder catches the fly and the
  // batter is out.
  const PlayRun run = Field_RunPlay(m);
  // Stops here with the play's dump if it did not finish, since the checks below would mean
  // nothing.
  ASSERT_TRUE(run.finished) << run.dump;
  EXPECT_EQ(m.score.outs, 1);
  EXPECT_EQ(m.runners[1].actor, -1);
  // Slot 0 is the batter as a runner and slot 1 the runner on first. Both must be empty after the
  // catch.
  EXPECT_EQ(m.runners[0].actor, -1);
  EXPECT_EQ(Count("end plate appearance"), 1);
}

TEST_F(PlayFixture, FoulFlyLeavingThePictureSendsTheNearestToTheExitPoint) {
  UseOpenGround();
  // Direction 300 is 60 degrees to the third-base side, well outside the foul line.
  StartBattedBall(45, 114, 300);
  const FieldPoint16 exit = m.field.play.ballExitPoint;
  EXPECT_EQ(exit.x, 0) << "it leaves over the third-base side";
  EXPECT_EQ(m.field.play.foulFlag, 0) << "cleared once the exit point is used";
  const int c = m.field.live.chosenFielder;
  ASSERT_TRUE(Field_IsFielder(c));
  EXPECT_EQ(m.actors[c].targetX, exit.x);
  EXPECT_EQ(m.actors[c].targetY, exit.y);
  // An index equal to the count is one past the last entry, so it marks a ball nobody meets and
  // must not be used to read the path.
  EXPECT_EQ(m.field.live.meetEntryIndex, m.field.paths.count) << "no entry met";
  // Nobody is nearer the exit point than the one sent.
  const auto dist = [&](int k) {
    const FieldPoint16 e = m.field.fielderPositions[static_cast<std::size_t>(k)];
    // The pitcher is measured from a point 32 units nearer home than his listed position, so the
    // same offset is needed here to repeat the choice.
    return std::hypot(e.x - exit.x, e.y - exit.y + (k == 1 ? 32 : 0));
  };
  for (int k = 1; k <= 9; ++k) EXPECT_LE(dist(c), dist(k)) << k;
}

// A single ground-level path entry at (x, y), reached at frame `time`.
void OnePathEntry(MatchContext& m, int x, int y, int time, int bounces = 1) {
  Field_ClearPathTables(m);
  BallPathEntry& e = m.field.paths.path[0];
  e.x = static_cast<std::int16_t>(x);
  e.y = static_cast<std::int16_t>(y);
  e.height = 0;
  e.time = static_cast<std::uint32_t>(time);
  e.bounceCount = static_cast<std::uint8_t>(bounces);
  m.field.paths.count = 1;
  // The landing point starts out equal to the entry. A test that needs the two apart sets it again
  // afterwards.
  m.field.play.landingPoint = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

TEST_F(PlayFixture, AnEmptyPathSendsTheNearestToWhereTheBallStarts) {
  UseStadium(GroundMapKind::National);
  Field_ClearPathTables(m);
  // With no path entries the choice falls back on the ball's start point, here close to the plate,
  // so the catcher is nearest.
  m.actors[kActorBall].startX = 830;
  m.actors[kActorBall].startY = 1524;
  Field_PlaceFieldersReady(m);
  const int c = Field_ChooseFieldingFielder(m);
  EXPECT_EQ(c, kActorCatcher);
  EXPECT_EQ(m.actors[c].targetY, 1524);
  EXPECT_EQ(m.field.play.meetBounceCount, 0);
  EXPECT_EQ(m.field.live.meetEntryIndex, 0);
  // The runner starts read the path at that index without leaving it.
  PutRunnerOn(2, 4);
  // A bounce is set by hand so that the runner does not treat the ball as a fly. The meeting index
  // is 0 while the path is empty, so the start logic has to cope with a cleared entry.
  m.field.play.meetBounceCount = 1;
  Runner_StartOnBattedBall(m);
  EXPECT_EQ(m.runners[2].target, 2) << "the start point is near the catcher";
}

TEST_F(PlayFixture, ThirdBasemanChasingSendsTheShortstopToThird) {
  UseStadium(GroundMapKind::National);
  PutRunnerOn(2, 3);
  PutBatterRunner();
  // Direction 330 is 30 degrees to the third-base side. The entry below lies about 20 units from
  // the third baseman's normal position and is reached late, at frame 200, so he has time to get
  // there.
  m.field.play.battedDirection = 330;
  m.field.play.battedBallKind = 2;
  OnePathEntry(m, 640, 1280, 200);
  Field_SetupBattedBallDefence(m);
  EXPECT_EQ(m.field.live.chosenFielder, 5);
  // The third baseman has left his base, so the shortstop takes role 3 and heads for the base
  // itself.
  EXPECT_EQ(m.actors[6].coverRole, 3);
  EXPECT_EQ(m.actors[6].targetX, 627);
  EXPECT_EQ(m.actors[6].targetY, 1304);
  EXPECT_EQ(m.actors[kActorCatcher].coverRole, 4) << "the catcher covers home with a runner on second";
  EXPECT_EQ(m.runners[0].forced, 1);
  EXPECT_EQ(m.actors[kActorFirstBatter].timer, 12);
  // 255 means no cut-off man, as the ball stays in the infield.
  EXPECT_EQ(m.field.live.cutoffMan, 255);
}

TEST_F(PlayFixture, SecondBaseCovererLosesFiveFramesOnlyWithARunnerOnFirstOrSecond) {
  UseStadium(GroundMapKind::National);
  for (bool runner : {false, true}) {
    SCOPED_TRACE(runner);
    // Clears what the first pass left behind. Otherwise the second pass would start with the old
    // batter-runner.
    for (auto& r : m.runners) r = RunnerSlot{};
    if (runner) PutRunnerOn(1, 3);
    PutBatterRunner();
    m.field.play.battedDirection = 30;
    // A grounder to the first baseman reached in time on the first point.
    OnePathEntry(m, 1018, 1262, 200);
    Field_SetupBattedBallDefence(m);
    EXPECT_EQ(m.field.live.chosenFielder, 3);
    // The runner on first also changes who covers second: the second baseman instead of the
    // shortstop. His timer is 13 - 5 = 8.
    const int s = runner ? 4 : 6;
    EXPECT_EQ(m.actors[s].coverRole, 2);
    EXPECT_EQ(m.actors[s].timer, runner ? 13 - 5 : 13);
  }
}

TEST_F(PlayFixture, OutfieldBallSendsASecondOutfielderAndTheCutoffMan) {
  UseStadium(GroundMapKind::National);
  PutBatterRunner();
  m.field.play.battedDirection = 20;
  OnePathEntry(m, 900, 500, 300, 0);
  // The landing point is put 120 units deeper than the meeting point, so the two outfielders must
  // have different targets: the chaser meets the ball at y 500 and the second man goes to y 380.
  m.field.play.landingPoint = {900, 380};
  Field_SetupBattedBallDefence(m);
  EXPECT_EQ(m.field.live.chosenFielder, 8);
  const int o = m.field.live.secondChaser;
  EXPECT_TRUE(o == 7 || o == 9);
  EXPECT_EQ(m.actors[o].targetX, 900);
  EXPECT_EQ(m.actors[o].targetY, 380);
  EXPECT_EQ(m.field.live.cutoffMan, 4);
  FieldPoint16 cut;
  // The cut-off man stands 600 units from home on the line to the meeting point (900, 500), not to
  // the landing point.
  Field_PolarFromPoint(cut.x, cut.y, kHomeX, kHomeY, Field_VectorAngle(kHomeX, kHomeY, 900, 500), 600);
  EXPECT_EQ(m.actors[4].targetX, cut.x);
  EXPECT_EQ(m.actors[4].targetY, cut.y);
  EXPECT_EQ(m.actors[4].state, kStateWatch);
}

TEST_F(PlayFixture, BuntMakesTheFirstBasemanACandidateEverywhere) {
  UseStadium(GroundMapKind::National);
  PutBatterRunner();
  m.atBat.batterWord = kOrderBunt;
  m.field.play.battedLaunchAngle = 5;
  m.field.play.battedBallKind = 2;
  // A bunt rolling toward first, far from the mound.
  OnePathEntry(m, 930, 1400, 60);
  const int c = Field_ChooseFieldingFielder(m);
  EXPECT_EQ(c, 3);
  // The bunt takes five frames off the first baseman's usual 10.
  EXPECT_EQ(m.actors[3].timer, 10 - 5);
  EXPECT_EQ(m.actors[kActorPitcher].reaction, 10);
  // Removes the order and keeps the same ball, so a different choice can be due only to the bunt.
  m.atBat.batterWord = 0;
  EXPECT_NE(Field_ChooseFieldingFielder(m), 3) << "without a bunt he is no candidate 30 units away";
}

TEST_F(PlayFixture, CatcherBallReceiverFollowsTheLeadRunner) {
  UseStadium(GroundMapKind::National);
  // No runner running: the first-base coverer receives.
  Field_SetupCatcherBallDefence(m);
  const int r0 = m.field.live.runnerPlayReceiver;
  EXPECT_EQ(m.actors[r0].coverRole, 1);
  // The receiver is also recorded as the man who goes for the ball, since a ball held by the
  // catcher is treated as a throw to him.
  EXPECT_EQ(m.field.play.ballChaser, r0);
  EXPECT_EQ(m.field.play.thrownBall, 1);

  // A runner stealing second: the second-base coverer receives.
  PutRunnerOn(1, 3);
  // Runner orders are indexed by base minus one, so entry 0 belongs to the runner on first.
  m.signs.runnerOrder[0] = kRunnerGo;
  DrawScript script;
  Field_SetupCatcherBallDefence(m);
  const int r = m.field.live.runnerPlayReceiver;
  EXPECT_EQ(m.actors[r].coverRole, 2);
  EXPECT_EQ(m.actors[kActorCatcher].coverRole, 4);
  EXPECT_EQ(m.actors[kActorCatcher].state, kStateStand);
}

TEST_F(PlayFixture, PitcherBallDrawsOnceAndPlaysOnTheLeadRunner) {
  UseStadium(GroundMapKind::National);
  PutRunnerOn(1, 3);
  PutRunnerOn(2, 4);
  DrawScript script({0});
  Field_SetupPitcherBallDefence(m);
  // Must hold before the first draw is read below; an empty list would otherwise be read out of
  // bounds.
  ASSERT_EQ(script.draws().size(), 1u);
  EXPECT_EQ(script.draws()[0], (matchtest::Draw{0, 100}));
  // With runners on first and second the play goes to the man covering second, behind the lead
  // runner, and not to first.
  const int r = m.field.live.runnerPlayReceiver;
  EXPECT_EQ(m.actors[r].coverRole, 2) << "the runner led off second";
  EXPECT_EQ(m.field.play.playFielder, 1);
  EXPECT_EQ(m.flow.leadCounter, 1);
}

}  // namespace
