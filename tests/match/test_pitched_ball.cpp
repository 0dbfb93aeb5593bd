// The pitched ball: the float32 step rule, the flight length and swing
// frame it gives, and the path of straight, breaking, wide and
// hit-by-pitch balls.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match/flow/flow.h"
#include "recording_services.h"

namespace matchtest {
namespace {

// Frames a ball needs from the release to the batter's body.
int FramesToBody(int speed) {
  float step = 5.0f;
  int distance = 0;
  int frames = 0;
  while (distance + 271 - ((distance + 271 - 240) * 40 / 240 + 50) < 389) {
    distance += Siai_PitchStep(step, speed);
    ++frames;
  }
  return frames;
}

std::vector<int> Steps(int speed, int rounds) {
  std::vector<int> out;
  float step = 5.0f;
  for (int i = 0; i < rounds; ++i) out.push_back(Siai_PitchStep(step, speed));
  return out;
}

TEST(PitchedBall, StepRuleKeepsTheStepAsAFloat) {
  // 1.6 per round: the sums 13.0 and 21.0 come out whole only when the step
  // is stored as a float between the rounds.
  EXPECT_EQ(Steps(120, 13), (std::vector<int>{6, 8, 9, 11, 13, 14, 16, 17, 19, 21, 22, 24, 25}));
  EXPECT_EQ(Steps(140, 12), (std::vector<int>{7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}));
}

TEST(PitchedBall, FlightLengthShrinksAsTheSpeedGrows) {
  const struct {
    int speed, length;
  } cases[] = {{80, 16}, {100, 14}, {120, 12}, {140, 11}, {155, 11}};
  int previous = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(Siai_FlightLength(c.speed), c.length);
    EXPECT_LE(c.length, previous);
    previous = c.length;
  }
}

TEST_F(PitchFixture, SwingFrameFromTheFlightLength) {
  // 140 km/h: flight length 11; a batter of form 0 (contact frame 8) swings
  // at flight frame 2, a bunt at 1.
  const struct {
    std::int32_t batterWord;
    int buntMode, swingFrame;
  } cases[] = {{0, kBuntNone, 2}, {kOrderBunt, kBuntBunt, 1}};
  for (const auto& c : cases) {
    m.atBat.pitch.type = kStraightBall;
    m.atBat.pitch.speed = 140;
    m.atBat.pitch.kind = kPitchNormal;
    m.atBat.pitch.swing = 1;
    m.atBat.pitch.contact = 2;
    m.atBat.batterWord = c.batterWord;
    m.signs.buntMode = static_cast<std::uint8_t>(c.buntMode);
    m.flow.batterForm = 0;
    Siai_PitchRelease(m);
    EXPECT_EQ(m.ball.flightLength, 11);
    EXPECT_EQ(m.flow.swingFrame, c.swingFrame);
    EXPECT_EQ(m.atBat.pitch.outcome, 0);
  }
  EXPECT_EQ(m.pitchCounter[Match_FieldingSide(m)], 2);
}

// Flies a ball of the given pitch to the end of its flight; returns the x
// positions drawn.
std::vector<int> Fly(PitchHarness& h, int type, int kind, bool throwsLeft, std::int32_t pitcherWord = 0) {
  PlayerRecord& pitcher = h.Pitcher();
  Player_SetPitchingForm(pitcher, throwsLeft ? 1 : 0);
  pitcher.breaking[0] = 5;
  pitcher.breaking[4] = 5;
  PitchState& p = h.m.atBat.pitch;
  p.type = static_cast<std::int8_t>(type);
  p.speed = 120;
  p.kind = static_cast<std::uint8_t>(kind);
  p.outcome = 2;
  h.m.atBat.pitcherWord = pitcherWord;
  Siai_ResetPitchedBall(h.m);
  Siai_SetupPitchedBallPath(h.m);
  h.m.ball.flightLength = static_cast<std::uint16_t>(Siai_FlightLength(120));
  p.ballPhase = 1;
  std::vector<int> xs;
  for (int frame = 0; frame < 60 && p.ballPhase == 1 && !h.m.flow.hitByPitchDrawn; ++frame) {
    Siai_AdvancePitchedBall(h.m);
    if (h.m.ball.visible) xs.push_back(h.m.ball.x);
  }
  return xs;
}

TEST_F(PitchFixture, StraightBallFliesStraightTowardsTheMiddle) {
  const std::vector<int> xs = Fly(*this, kStraightBall, kPitchNormal, false);
  ASSERT_GE(xs.size(), 10u);
  EXPECT_EQ(m.atBat.pitch.ballPhase, 2);
  EXPECT_EQ(m.ball.releaseX, 296);
  // Two pixels a frame from 296, no break.
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], 296 + 2 * static_cast<int>(i + 1));
}

TEST(PitchedBall, ScaleGrowsDownTheView) {
  // A real division: integer arithmetic would leave every ball at 0.1.
  EXPECT_DOUBLE_EQ(Siai_BallScale(303), 0.3525);
  EXPECT_DOUBLE_EQ(Siai_BallScale(480), 0.5);
  EXPECT_DOUBLE_EQ(Siai_BallScale(0), 0.1);
}

TEST_F(PitchFixture, StraightBallAt140PassesTheMiddleAtFrameTwelve) {
  // Flight length 11: (320 - 296) / 11 = 2 pixels a frame for a right
  // hander, -2 from 344 for a left hander, whole pixels each frame.
  for (bool left : {false, true}) {
    SCOPED_TRACE(left);
    Player_SetPitchingForm(Pitcher(), left ? 1 : 0);
    PitchState& p = m.atBat.pitch;
    p.type = kStraightBall;
    p.speed = 140;
    p.kind = kPitchNormal;
    p.outcome = 2;
    m.atBat.pitcherWord = 0;
    Siai_ResetPitchedBall(m);
    Siai_SetupPitchedBallPath(m);
    m.ball.interpolationStep = 0;  // as the new pitch leaves it
    m.ball.flightLength = static_cast<std::uint16_t>(Siai_FlightLength(140));
    p.ballPhase = 1;
    std::vector<int> xs;
    std::vector<double> scales;
    for (int frame = 0; frame < 60 && p.ballPhase == 1; ++frame) {
      Siai_AdvancePitchedBall(m);
      if (!m.ball.visible) break;
      xs.push_back(m.ball.x);
      EXPECT_DOUBLE_EQ(m.ball.scale, Siai_BallScale(m.ball.y));
    }
    ASSERT_GE(xs.size(), 12u);
    EXPECT_EQ(xs[11], 320);
    EXPECT_EQ(xs.back(), left ? 316 : 324);
    for (std::size_t i = 0; i < xs.size(); ++i)
      EXPECT_EQ(xs[i], (left ? 344 : 296) + (left ? -2 : 2) * static_cast<int>(i + 1)) << i;
  }
}

TEST_F(PitchFixture, BreakingBallBreaksByArmAndType) {
  const struct {
    int type;
    bool left;
    int sign;  // of the drift
  } cases[] = {{0, false, +1}, {0, true, -1}, {4, false, -1}, {4, true, +1}, {3, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.left);
    Fly(*this, c.type, kPitchNormal, c.left);
    const float d = m.ball.drift;
    EXPECT_EQ((d > 0) - (d < 0), c.sign);
    if (c.sign != 0) {
      EXPECT_FLOAT_EQ(d * static_cast<float>(c.sign), 0.75f);  // (5 x 0.1 + 1.0) / 2
    }
    EXPECT_EQ(m.ball.releaseX, c.left ? 344 : 296);
  }
}

TEST_F(PitchFixture, WideBallDriftsToTheSideAwayFromTheBatter) {
  m.flow.batterSide = 0;
  const std::vector<int> xs = Fly(*this, kStraightBall, kPitchIntentional, false, kDefIntentionalWalk);
  EXPECT_EQ(m.atBat.pitch.ballPhase, 2);
  ASSERT_FALSE(xs.empty());
  EXPECT_GT(xs.back(), 380);
  EXPECT_FLOAT_EQ(m.ball.drift, static_cast<float>((419 - 296) / FramesToBody(120)));
}

TEST_F(PitchFixture, HitByPitchEndsOnlyThroughTheBattersAnimation) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    m.flow.batterSide = static_cast<std::uint8_t>(side);
    m.flow.hitByPitchDrawn = 0;
    const std::vector<int> xs = Fly(*this, kStraightBall, kPitchHitByPitch + kSpecialPitch, false);
    const int target = side == 0 ? 211 : 427;
    EXPECT_FLOAT_EQ(m.ball.drift, static_cast<float>((target - 296) / FramesToBody(120)));
    EXPECT_EQ(m.flow.hitByPitchDrawn, 1);
    EXPECT_EQ(m.flow.batterSetupFrame, 3);
    // The flight itself never ends the pitch.
    for (int frame = 0; frame < 50; ++frame) Siai_AdvancePitchedBall(m);
    EXPECT_EQ(m.atBat.pitch.ballPhase, 1);
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(side == 0 ? xs.back() < 296 : xs.back() > 296, true);
  }
}

}  // namespace
}  // namespace matchtest
