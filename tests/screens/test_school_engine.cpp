// The practice scene's drawing core checked from draw logs: a recording
// canvas stands in for the school map's page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/random.h"
#include "screens/school/ground_engine.h"
#include "tests/screens/ground_recording.h"

using namespace school;

namespace {

// Picture ids are checked as a small table: sprite files take 0 to count - 1, and several types
// can map to one id. The pairwise loop compares the names themselves, so one file listed under two
// ids fails.
TEST(GroundPictures, EachFileOnceSharedByItsTypes) {
  const int count = Ground_SpritePictureCount();
  for (int a = 0; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) EXPECT_STRNE(Ground_SpritePictureFile(a), Ground_SpritePictureFile(b));
  }
  for (int type = 0; type < kSpriteTypeCount; ++type) {
    EXPECT_STREQ(Ground_SpritePictureFile(Ground_PictureOfType(type)), kSpriteTypes[type].picture) << type;
  }
  EXPECT_EQ(Ground_PictureOfType(1), Ground_PictureOfType(0));
  EXPECT_EQ(Ground_PictureOfType(26), Ground_PictureOfType(20));
  EXPECT_STREQ(Ground_SpritePictureFile(Ground_BallPicture()), kBallPicture);
  // A type past the table gives -1, while an id past the sprite files gives a null name, so
  // callers have to check both.
  EXPECT_EQ(Ground_PictureOfType(97), -1);
  EXPECT_EQ(Ground_SpritePictureFile(count), nullptr);
  // Particle pictures take the ids straight after the sprite files. Snow is at count + 2 and the
  // total is count + 3, so adding a sprite file shifts every particle id.
  EXPECT_EQ(Ground_ParticlePicture(PARTICLE_SNOW), count + 2);
  EXPECT_EQ(Ground_PictureCount(), count + 3);
}

TEST(GroundDraw, ActorsAtTheirScaleAndOrigin) {
  RecordingCanvas canvas;
  Ground_DrawActor(canvas, 100, 200, 12, 5, 13);  // 12 x 8 frames
  Ground_DrawActor(canvas, 50, 60, 17, 3, 0);     // presses, 0.6, two directions
  Ground_DrawActor(canvas, 217, 227, 89, 0, 0);   // the balloon at 0.7
  Ground_DrawActor(canvas, 10, 10, 0, 0, 0);      // the placeholder: nothing
  Ground_DrawActor(canvas, 10, 10, 97, 0, 0);     // past the table: nothing
  // For type 12 the step wraps within its 12 frames: 5 * 12 + 13 % 12 = 61. All three figures are
  // drawn 10 left of and 5 above the point passed in.
  const std::vector<Call> want = {
      {'S', Ground_PictureOfType(12), 61, 0.4f, 90, 195},
      {'S', Ground_PictureOfType(17), 21, 0.6f, 40, 55},
      {'S', Ground_PictureOfType(89), 0, 0.7f, 207, 222},
  };
  EXPECT_EQ(canvas.calls, want);

  // A frame past the picture draws nothing.
  RecordingCanvas short_sheet;
  // With 61 frames the last valid index is 60, so step 13 (frame 61) is dropped and step 12 (frame
  // 60) is drawn.
  short_sheet.frames = 61;
  Ground_DrawActor(short_sheet, 100, 200, 12, 5, 13);
  Ground_DrawActor(short_sheet, 100, 200, 12, 5, 12);
  ASSERT_EQ(short_sheet.calls.size(), 1u);
  EXPECT_EQ(short_sheet.calls[0].frame, 60);
}

TEST(GroundDraw, BallTurnsThroughNineFramesAndItsShadow) {
  RecordingCanvas canvas;
  GroundBall ball;
  // The ball carries its own frame counter from call to call, so the tenth draw is back at frame
  // 0.
  for (int i = 0; i < 10; ++i) Ground_DrawBallInFlight(canvas, ball, 30, 40);
  Ground_DrawBallShadow(canvas, 31, 43);
  ASSERT_EQ(canvas.calls.size(), 11u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(canvas.calls[static_cast<std::size_t>(i)], (Call{'S', Ground_BallPicture(), i % 9, 0.15f, 20, 35}));
  }
  // The shadow uses frame 10, outside the turning cycle of 0 to 8, with the same offset as the
  // ball: 31 - 10 = 21 and 43 - 5 = 38.
  EXPECT_EQ(canvas.calls[10], (Call{'S', Ground_BallPicture(), 10, 0.15f, 21, 38}));
  // The real ball sheet has 7 frames: frames past it are skipped, the
  // counter still turns.
  RecordingCanvas seven;
  seven.frames = 7;
  GroundBall b;
  for (int i = 0; i < 9; ++i) Ground_DrawBallInFlight(seven, b, 0, 0);
  Ground_DrawBallShadow(seven, 0, 0);
  // Frames 0 to 6 are drawn; 7, 8 and the shadow's 10 are past the sheet.
  EXPECT_EQ(seven.calls.size(), 7u);
  EXPECT_EQ(b.frame, 0);
}

TEST(GroundDraw, RainScattersOverTheMapFromTheAuxiliarySequence) {
  RecordingCanvas canvas;  // drops of 20 x 30: 20 columns, 10 rows
  Rand_Seed(77);
  const std::uint64_t draws = RandDrawCount;
  Rand_ResetAux();
  Ground_DrawRain(canvas);
  EXPECT_EQ(RandDrawCount, draws);  // the game's generator is untouched
  ASSERT_EQ(canvas.calls.size(), 200u);
  // Restarting the auxiliary sequence replays the numbers the drawing used, so the loop below must
  // draw in the same order: row by row, dx before dy.
  Rand_ResetAux();
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 20; ++col) {
      const int dx = Rand_NextAux() % 100 - 50;
      const int dy = Rand_NextAux() % 200 - 100;
      const Call& c = canvas.calls[static_cast<std::size_t>(row * 20 + col)];
      // Drops sit on a grid of twice their size, 40 by 60, before the scatter is added.
      EXPECT_EQ(c, (Call{'C', Ground_ParticlePicture(PARTICLE_RAIN), 0, 1.0f, col * 40 + dx, row * 60 + dy}));
    }
  }
  // An empty picture draws nothing (and does not hang).
  RecordingCanvas empty;
  empty.width = 0;
  Ground_DrawRain(empty);
  RecordingCanvas missing;
  missing.frames = 0;
  Ground_DrawRain(missing);
  EXPECT_TRUE(empty.calls.empty());
  EXPECT_TRUE(missing.calls.empty());
}

TEST(GroundDraw, SnowFallsFromItsFirstUseAndKeepsItsPlace) {
  RecordingCanvas canvas;
  GroundParticles p;
  Rand_ResetAux();
  Ground_DrawSnow(canvas, p);
  ASSERT_EQ(canvas.calls.size(), static_cast<std::size_t>(kSnowFlakes));
  // Flake 0 by hand.
  Rand_ResetAux();
  // The size is drawn first because it sets the number of fall steps: size 1 takes three, size 3
  // takes one. Flake 0 is placed and moved before any other flake draws a number.
  const int size = Rand_NextAux() % 3 + 1;
  int x = Rand_NextAux() % 1000 - 100;
  int y = -(Rand_NextAux() % 600);
  for (int k = 0; k < 4 - size; ++k) {
    x += Rand_NextAux() % 3 - 1;
    y += Rand_NextAux() % 4;
  }
  EXPECT_EQ(canvas.calls[0], (Call{'S', Ground_ParticlePicture(PARTICLE_SNOW), size, 0.4f, x, y}));
  for (const Call& c : canvas.calls) {
    EXPECT_GE(c.frame, 1);
    EXPECT_LE(c.frame, 3);
    // The lowest possible flake starts at y 0 and falls three steps of at most 3, which gives 9.
    EXPECT_LE(c.y, 9);
  }
  // The next tick moves every flake down from where it was.
  const GroundParticles before = p;
  canvas.calls.clear();
  Ground_DrawSnow(canvas, p);
  for (int i = 0; i < kSnowFlakes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // A step may add 0, so a flake can stay level but never rises.
    EXPECT_GE(p.snow_y[k], before.snow_y[k]);
    EXPECT_LE(p.snow_y[k], before.snow_y[k] + 3 * (4 - p.snow_size[k]));
    EXPECT_EQ(p.snow_size[k], before.snow_size[k]);
  }
}

TEST(GroundDraw, PetalsOnlyInSpringWithoutWeather) {
  struct Case {
    int weather, season;
    // -1 stands for no particles expected; the third case shows rain taking the place of petals in
    // season 0.
    GroundPicture picture;
  } const cases[] = {
      {0, 0, Ground_ParticlePicture(PARTICLE_PETALS)},
      {0, 1, -1},
      {1, 0, Ground_ParticlePicture(PARTICLE_RAIN)},
      {2, 3, Ground_ParticlePicture(PARTICLE_SNOW)},
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    GroundParticles p;
    Ground_DrawParticles(canvas, p, c.weather, c.season, 5);
    if (c.picture < 0) {
      EXPECT_TRUE(canvas.calls.empty());
      continue;
    }
    ASSERT_FALSE(canvas.calls.empty());
    for (const Call& call : canvas.calls) EXPECT_EQ(call.picture, c.picture);
  }
  // Petal frames cycle with t and their kind.
  RecordingCanvas canvas;
  GroundParticles p;
  Ground_DrawPetals(canvas, p, 5);
  ASSERT_EQ(canvas.calls.size(), static_cast<std::size_t>(kPetals));
  for (int i = 0; i < kPetals; ++i) {
    const int frame = canvas.calls[static_cast<std::size_t>(i)].frame;
    // At t = 5 petal 0 is in phase 5 and petal 2 wraps to phase 0. The remainder leaves open which
    // set of seven a petal uses, and the next check limits that to two sets.
    EXPECT_EQ(frame % 7, (5 + i) % 7) << i;
    EXPECT_LT(frame, 14);
  }
}

}  // namespace
