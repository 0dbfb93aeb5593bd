// The play set-up's short cuts against the plain computations they replace:
// the choice of the fielder who goes for a batted ball places again only the
// fielders whose placing would change something and finds the nearest
// fielder without the nearest-actor list, and must leave the match exactly
// as placing every fielder and sorting the list at every path point does;
// the real flight's set-up reuses the target its pre-computation found.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/field/throwing.h"
#include "tests/match/play_fixture.h"

namespace {

using playtest::PlayFixture;

TEST_F(PlayFixture, ChoosingTheFielderPlacesAsIfEveryFielderWerePlacedAtEveryPoint) {
  UseStadium(GroundMapKind::National);
  std::mt19937_64 gen(31);
  std::uniform_int_distribution<int> low(0, 15), high(16, 85), speed(10, 150), dir(0, 359), reaction(0, 25),
      run(3, 9);
  int bunts = 0, fallbacks = 0;
  for (int i = 0; i < 300; ++i) {
    FieldPlayState& play = m.field.play;
    const int angle = i % 3 == 0 ? low(gen) : high(gen);
    const int v = speed(gen);
    // Mostly fair directions, some foul, some straight up the middle (where
    // fielders standing alike on either side are equally near).
    int direction = i % 5 == 0 ? dir(gen) : (dir(gen) % 90 + 315) % 360;
    if (i % 4 == 1) direction = 0;
    for (int k = 1; k <= 9; ++k) {
      m.actors[k].reaction = static_cast<std::int16_t>(reaction(gen));
      m.actors[k].speed = run(gen);
      // Some still in the running action of the last play, part way through
      // its frames: placing them starts their animation over.
      if ((i + k) % 3 == 0) {
        m.actors[k].action = kActionRun;
        m.actors[k].frameIndex = 3;
        m.actors[k].spriteFrame = 2;
        m.actors[k].frameMode = 2;
      }
    }
    const bool bunt = i % 7 == 0;
    m.atBat.batterWord = bunt ? kOrderBunt : 0;
    bunts += bunt ? 1 : 0;

    PrecomputeBattedBall(angle, v, direction);
    play.bounceCount = 0;
    m.playStatus = kBallLive;
    Field_ComputeShiftPositions(m);
    if (direction == 0) {
      // The shortstop and the left fielder mirror the second baseman and the
      // right fielder: a ball up the middle is equally near to each pair.
      auto& pos = m.field.fielderPositions;
      pos[6] = {static_cast<std::int16_t>(2 * kHomeX - pos[4].x), pos[4].y};
      pos[7] = {static_cast<std::int16_t>(2 * kHomeX - pos[9].x), pos[9].y};
    }

    auto plain = std::make_unique<MatchContext>(m);
    const std::uint8_t chosen = Field_ChooseFieldingFielder(m);
    const std::uint8_t plainChosen = field::ChooseFieldingFielder(*plain, true);
    ASSERT_EQ(chosen, plainChosen) << "ball " << i;
    for (int a = 0; a < kActorCount; ++a)
      ASSERT_EQ(std::memcmp(&m.actors[a], &plain->actors[a], sizeof(MatchActor)), 0) << "ball " << i << " actor " << a;
    ASSERT_EQ(m.field.live.meetEntryIndex, plain->field.live.meetEntryIndex) << i;
    ASSERT_EQ(play.meetBounceCount, plain->field.play.meetBounceCount) << i;
    ASSERT_EQ(play.foulFlag, plain->field.play.foulFlag) << i;
    for (int e = 0; e < kNearestEntries; ++e) {
      ASSERT_EQ(m.field.nearest[e].actor, plain->field.nearest[e].actor) << i;
      ASSERT_EQ(m.field.nearest[e].distance, plain->field.nearest[e].distance) << i;
    }
    fallbacks += m.field.live.meetEntryIndex == m.field.paths.count ? 1 : 0;
  }
  EXPECT_GT(bunts, 0);
  EXPECT_GT(fallbacks, 0) << "some balls reach nobody in time";
}

// The batted ball's flight set-up as it is stated: the ball at the plate,
// the flight to the catch height flown, the start points back at the plate,
// the target walked to the edge and the flight of `mode`.
void PlainSetUpBattedFlight(MatchContext& m, int angle, int speed, int direction, int mode) {
  MatchActor& ball = m.actors[kActorBall];
  BallFlight& fl = m.field.flight;
  ball.speed = speed / 15 + 1;
  ball.startX = ball.x = ball.exactX = 830;
  ball.startY = ball.y = ball.exactY = 1524;
  ball.z = 24;
  ball.active = 1;
  fl.launchAngle = static_cast<std::int16_t>(angle);
  fl.speed = static_cast<std::int16_t>(speed);
  fl.direction = static_cast<std::int16_t>(direction);
  fl.startHeight = 24;
  fl.targetX = fl.targetCopyX = 830;
  fl.targetY = fl.targetCopyY = 1524;
  fl.passX = fl.passY = -1000;
  Ball_Trajectory(m, kFlightToCatchHeight, 0);
  ball.startX = fl.targetCopyX = 830;
  ball.startY = fl.targetCopyY = 1524;
  Ball_ExtendTargetToEdge(m);
  Ball_Trajectory(m, mode, mode == kFlightThrow ? 1 : 0);
}

// The flight set-up that only finds the target of the flight to the catch
// height, and the real flight's set-up with the target at the edge taken
// from the pre-computation's set-up of the same launch values (the target
// not searched and walked to the edge again), leave the ball, its flight
// and the play exactly as the whole set-up as stated does, whatever the
// flights and the fielder choice before them left behind.
TEST_F(PlayFixture, TheFlightSetUpsLeaveWhatTheWholeSetUpLeaves) {
  UseStadium(GroundMapKind::National);
  std::mt19937_64 gen(57);
  std::uniform_int_distribution<int> up(0, 100), down(330, 359), speed(0, 200), dir(0, 359), hint(-5, 120);
  std::uniform_real_distribution<double> any(-500, 2000);
  BallFlight& f = m.field.flight;
  MatchActor& ball = m.actors[kActorBall];
  FieldPlayState& play = m.field.play;
  int walls = 0;
  for (int i = 0; i < 2000; ++i) {
    const int angle = i % 4 == 0 ? down(gen) : up(gen);
    const int v = i % 50 == 0 ? 0 : speed(gen);
    const int direction = dir(gen);
    // What the flights before may have left.
    f.previousHeight = any(gen);
    f.previousDistance = any(gen);
    f.flightAngle = static_cast<std::int16_t>(hint(gen));
    f.time = any(gen);
    f.distanceAccumulator = any(gen) / 1000;
    f.targetCopyX = any(gen);
    f.targetCopyY = any(gen);
    f.wallContactMark = 0;
    f.contactWallCode = 0;
    ball.subStepAccumulator = any(gen) / 1000;
    ball.stepCount = static_cast<std::int16_t>(i);
    ball.facing = static_cast<std::int16_t>(i % 8);
    play.thrownBall = static_cast<std::uint8_t>(i % 2);
    play.runnerPlay = static_cast<std::uint8_t>(i % 5 == 0 ? 1 : 0);
    play.bounceCount = 0;
    m.playStatus = kBallLive;
    const BallFlight f0 = f;
    const MatchActor b0 = ball;
    const FieldPlayState p0 = play;
    const auto restore = [&] {
      f = f0;
      ball = b0;
      play = p0;
    };

    // The set-up that finds only the flight to the catch height's target
    // against the one that flies it, in every mode.
    const int modes[] = {kFlightThrow, kFlightThrowAim, kFlightPrecompute, kFlightToCatchHeight, kFlightRollFar};
    const int mode = modes[i % 5];
    PlainSetUpBattedFlight(m, angle, v, direction, mode);
    const BallFlight plainFlight = f;
    const MatchActor plainBall = ball;
    const FieldPlayState plainPlay = play;
    restore();
    Siai_SetUpBattedFlight(m, angle, v, direction, mode);
    ASSERT_EQ(std::memcmp(&f, &plainFlight, sizeof f), 0) << "ball " << i << " mode " << mode;
    ASSERT_EQ(std::memcmp(&ball, &plainBall, sizeof ball), 0) << "ball " << i << " mode " << mode;
    ASSERT_EQ(std::memcmp(&play, &plainPlay, sizeof play), 0) << "ball " << i << " mode " << mode;
    restore();

    Siai_SetUpBattedFlight(m, angle, v, direction, kFlightThrow);
    const double tx = f.targetX, ty = f.targetY;
    restore();
    PlainSetUpBattedFlight(m, angle, v, direction, kFlightThrowAim);
    const BallFlight whole = f;
    const MatchActor wholeBall = ball;
    const FieldPlayState wholePlay = play;
    restore();
    Siai_SetUpBattedFlightToTarget(m, angle, v, direction, kFlightThrowAim, tx, ty);

    ASSERT_EQ(f.targetX, whole.targetX) << i;
    ASSERT_EQ(f.targetY, whole.targetY) << i;
    ASSERT_EQ(f.flightAngle, whole.flightAngle) << i;
    ASSERT_EQ(play.landingPoint.x, wholePlay.landingPoint.x) << i;
    ASSERT_EQ(play.landingPoint.y, wholePlay.landingPoint.y) << i;
    ASSERT_EQ(std::memcmp(&f, &whole, sizeof f), 0) << "ball " << i;
    ASSERT_EQ(std::memcmp(&ball, &wholeBall, sizeof ball), 0) << "ball " << i;
    ASSERT_EQ(std::memcmp(&play, &wholePlay, sizeof play), 0) << "ball " << i;
    walls += f.wallContactMark == 1 ? 1 : 0;
  }
  EXPECT_GT(walls, 0) << "some flights meet a wall before they come down";
}

}  // namespace
