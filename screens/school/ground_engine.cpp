/*
 * Gives each distinct sprite file one picture number and draws figures, the ball and the weather
 * through a GroundCanvas by those numbers. A type leads to its picture through a table built on
 * first use, and the particle pictures are numbered after the sprite files. Frames are checked
 * against the canvas's frame count before drawing, so a picture that is not loaded leaves the map
 * unchanged. Snow and petals move one step per call in the caller's GroundParticles, while rain is
 * scattered afresh each time.
 */
#include "screens/school/ground_engine.h"

#include <cstring>

#include "media/random.h"
#include "screens/school/ground_walk.h"

namespace school {
namespace ground_engine {
namespace {

// Sized for the worst case of one file per type; only the first count entries of files are filled.
struct PictureTable {
  int count = 0;
  const char* files[kSpriteTypeCount] = {};
  GroundPicture of_type[kSpriteTypeCount] = {};
};

const PictureTable& Pictures() {
  static const PictureTable table = [] {
    PictureTable t;
    for (int type = 0; type < kSpriteTypeCount; ++type) {
      const char* file = kSpriteTypes[type].picture;
      int found = -1;
      for (int i = 0; i < t.count && found < 0; ++i) {
        // Compared by text, because equal file names in the type table need not share a pointer.
        if (std::strcmp(t.files[i], file) == 0) found = i;
      }
      if (found < 0) {
        // Numbers follow first appearance: types using files A, B, A get pictures 0, 1, 0.
        found = t.count++;
        t.files[found] = file;
      }
      t.of_type[type] = found;
    }
    return t;
  }();
  return table;
}

constexpr int kBallType = 32;
constexpr float kParticleScale = 0.4f;
constexpr int kBallFrames = 9;
constexpr int kBallShadowFrame = 10;

// The runtime's rand() of the effects: the auxiliary sequence.
int Rand() { return Rand_NextAux(); }

}  // namespace
}  // namespace ground_engine

int Ground_SpritePictureCount() { return ground_engine::Pictures().count; }

GroundPicture Ground_PictureOfType(int type) {
  if (type < 0 || type >= kSpriteTypeCount) return -1;
  return ground_engine::Pictures().of_type[type];
}

const char* Ground_SpritePictureFile(GroundPicture picture) {
  if (picture < 0 || picture >= ground_engine::Pictures().count) return nullptr;
  return ground_engine::Pictures().files[picture];
}

GroundPicture Ground_BallPicture() { return Ground_PictureOfType(ground_engine::kBallType); }

// With 40 distinct sprite files, petals are 40, rain 41 and snow 42.
GroundPicture Ground_ParticlePicture(int particle) { return Ground_SpritePictureCount() + particle; }

int Ground_PictureCount() { return Ground_SpritePictureCount() + 3; }

void Ground_DrawActor(GroundCanvas& canvas, int x, int y, int type, int direction, int step) {
  const int frame = Ground_ActorFrame(type, direction, step);
  if (frame < 0) return;
  const GroundPicture picture = Ground_PictureOfType(type);
  if (frame >= canvas.FrameCount(picture)) return;
  canvas.DrawScaled(picture, frame, kSpriteTypes[type].scale, x + kSpriteOriginDx, y + kSpriteOriginDy);
}

void Ground_DrawBallInFlight(GroundCanvas& canvas, GroundBall& ball, int x, int y) {
  const GroundPicture picture = Ground_BallPicture();
  if (ball.frame < canvas.FrameCount(picture)) {
    canvas.DrawScaled(picture, ball.frame, kSpriteTypes[ground_engine::kBallType].scale, x + kSpriteOriginDx,
                      y + kSpriteOriginDy);
  }
  // The frame advances even when nothing was drawn, and 8 wraps to 0, so the spin never reaches
  // the shadow at frame 10.
  ball.frame = static_cast<std::uint8_t>((ball.frame + 1) % ground_engine::kBallFrames);
}

void Ground_DrawBallShadow(GroundCanvas& canvas, int x, int y) {
  const GroundPicture picture = Ground_BallPicture();
  if (ground_engine::kBallShadowFrame >= canvas.FrameCount(picture)) return;
  canvas.DrawScaled(picture, ground_engine::kBallShadowFrame, kSpriteTypes[ground_engine::kBallType].scale,
                    x + kSpriteOriginDx, y + kSpriteOriginDy);
}

void Ground_DrawRain(GroundCanvas& canvas) {
  const GroundPicture rain = Ground_ParticlePicture(PARTICLE_RAIN);
  if (canvas.FrameCount(rain) == 0) return;
  const int w = canvas.FrameWidth(rain, 0);
  const int h = canvas.FrameHeight(rain, 0);
  if (w <= 0 || h <= 0) return;  // an empty picture would never step on
  // Drops start on a grid two pictures apart and are shifted by -50..49 across and -100..99 down.
  // A 100 x 100 picture gives 4 columns and 3 rows, so 12 drops and 24 random numbers a call.
  for (int y = 0; y < 600; y += 2 * h) {
    for (int x = 0; x < 800; x += 2 * w) {
      const int dx = ground_engine::Rand() % 100 - 50;
      const int dy = ground_engine::Rand() % 200 - 100;
      canvas.DrawClipped(rain, 0, x + dx, y + dy);
    }
  }
}

void Ground_DrawSnow(GroundCanvas& canvas, GroundParticles& p) {
  if (!p.snow_used) {
    p.snow_used = true;
    // A height of 600 counts as fallen off the map, so the loop below places each flake on this
    // same call.
    p.snow_y.fill(600);
  }
  const GroundPicture snow = Ground_ParticlePicture(PARTICLE_SNOW);
  const int frames = canvas.FrameCount(snow);
  for (std::size_t i = 0; i < kSnowFlakes; ++i) {
    if (p.snow_y[i] >= 600) {
      p.snow_size[i] = static_cast<std::uint8_t>(ground_engine::Rand() % 3 + 1);
      p.snow_x[i] = static_cast<std::int16_t>(ground_engine::Rand() % 1000 - 100);
      // Starting heights of -599..0 spread the arrivals, so the flakes do not enter in one line.
      p.snow_y[i] = static_cast<std::int16_t>(-(ground_engine::Rand() % 600));
    }
    // Size 1 takes three steps a call and size 3 takes one, each falling 0..3 pixels: at most 9
    // against 3. The size also serves as the frame number.
    for (int k = 0; k < 4 - p.snow_size[i]; ++k) {
      p.snow_x[i] = static_cast<std::int16_t>(p.snow_x[i] + ground_engine::Rand() % 3 - 1);
      p.snow_y[i] = static_cast<std::int16_t>(p.snow_y[i] + ground_engine::Rand() % 4);
    }
    if (p.snow_size[i] < frames)
      canvas.DrawScaled(snow, p.snow_size[i], ground_engine::kParticleScale, p.snow_x[i], p.snow_y[i]);
  }
}

void Ground_DrawPetals(GroundCanvas& canvas, GroundParticles& p, int t) {
  if (!p.petals_used) {
    p.petals_used = true;
    p.petal_y.fill(600);
  }
  const GroundPicture petals = Ground_ParticlePicture(PARTICLE_PETALS);
  const int frames = canvas.FrameCount(petals);
  for (std::size_t i = 0; i < kPetals; ++i) {
    if (p.petal_y[i] >= 600) {
      p.petal_kind[i] = static_cast<std::uint8_t>(ground_engine::Rand() % 2);
      p.petal_x[i] = static_cast<std::int16_t>(ground_engine::Rand() % 1000 - 200);
      p.petal_y[i] = static_cast<std::int16_t>(-(ground_engine::Rand() % 600));
    }
    int fall = 2;
    // Kind 1 sways evenly by -2..2 and falls 4..7 a call; kind 0 drifts mostly to the right,
    // -1..6, and falls 2..5.
    if (p.petal_kind[i] == 1) {
      p.petal_x[i] = static_cast<std::int16_t>(p.petal_x[i] + ground_engine::Rand() % 5 - 2);
      fall = 4;
    } else {
      p.petal_x[i] = static_cast<std::int16_t>(p.petal_x[i] + ground_engine::Rand() % 8 - 1);
    }
    p.petal_y[i] = static_cast<std::int16_t>(p.petal_y[i] + fall + ground_engine::Rand() % 4);
    // Adding the index keeps neighbouring petals out of step. At t = 10 petal 3 has phase 6, which
    // is frame 6 for kind 0 and frame 13 for kind 1.
    const int phase = (t + static_cast<int>(i)) % 7;
    const int frame = phase + 7 * p.petal_kind[i];
    if (frame < frames) canvas.DrawScaled(petals, frame, ground_engine::kParticleScale, p.petal_x[i], p.petal_y[i]);
    // The kind is drawn anew only after the last phase has been shown, and it changes drift and
    // fall from the next call on.
    if (phase == 6) p.petal_kind[i] = static_cast<std::uint8_t>(ground_engine::Rand() % 2);
  }
}

void Ground_DrawParticles(GroundCanvas& canvas, GroundParticles& particles, int weather, int season, int t) {
  // Weather comes before season, so petals need a weather other than 1 and 2. Particles that are
  // not drawn stay where they were until their turn returns.
  if (weather == 2) {
    Ground_DrawSnow(canvas, particles);
  } else if (weather == 1) {
    Ground_DrawRain(canvas);
  } else if (season == 0) {
    Ground_DrawPetals(canvas, particles, t);
  }
}

}  // namespace school
