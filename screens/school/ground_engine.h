// The practice scene's drawing core: figures, the ball and the weather
// particles, drawn through a GroundCanvas. The school map's canvas draws the
// loaded pictures into its page; a test canvas records the calls, so scenes
// are checked from their draw logs.
//
// Pictures are named by a GroundPicture number: each sprite picture file
// once, shared by every type drawn from it (the ball is type 32's file),
// then the three particle pictures.
#pragma once

#include <array>
#include <cstdint>

#include "screens/school/sprite_types.h"

namespace school {

using GroundPicture = int;

// Number of distinct sprite picture files, and the picture of a type (-1
// outside 0..96).
int Ground_SpritePictureCount();
GroundPicture Ground_PictureOfType(int type);
// The file of a sprite picture (0 .. count - 1), null past them.
const char* Ground_SpritePictureFile(GroundPicture picture);

GroundPicture Ground_BallPicture();
enum GroundParticle : int {
  PARTICLE_PETALS = 0,
  PARTICLE_RAIN = 1,
  PARTICLE_SNOW = 2,
};
GroundPicture Ground_ParticlePicture(int particle);
// All pictures: the sprite files, then the three particles.
int Ground_PictureCount();

class GroundCanvas {
 public:
  virtual ~GroundCanvas() = default;
  // Frames of a picture; 0 when it is not loaded.
  virtual int FrameCount(GroundPicture picture) const = 0;
  virtual int FrameWidth(GroundPicture picture, int frame) const = 0;
  virtual int FrameHeight(GroundPicture picture, int frame) const = 0;
  // A frame drawn reduced by `scale` with its top-left corner at (x, y).
  virtual void DrawScaled(GroundPicture picture, int frame, float scale, int x, int y) = 0;
  // A frame drawn at full size at (x, y), clipped to the map.
  virtual void DrawClipped(GroundPicture picture, int frame, int x, int y) = 0;
  // An inset panel copied with its top-left corner at (x, y); its
  // transparent pixels leave the map as it is.
  virtual void CopyPanel(int panel, int x, int y) = 0;
};

// The inset panels, in the order of kPanelPictures.
enum GroundPanel : int {
  PANEL_HALL = 0,
  PANEL_TRAINING_ROOM = 1,
  PANEL_STAIRCASE = 2,
  GROUND_PANELS = 3,
};

// A figure of a type at (x, y): the type's picture at its scale with the
// picture origin at (x - 10, y - 5). A type without frames or directions,
// or a frame the picture does not have, draws nothing.
void Ground_DrawActor(GroundCanvas& canvas, int x, int y, int type, int direction, int step);

// The ball in flight turns through frames 0..8, one a call; its shadow is
// frame 10.
struct GroundBall {
  std::uint8_t frame = 0;
};
void Ground_DrawBallInFlight(GroundCanvas& canvas, GroundBall& ball, int x, int y);
void Ground_DrawBallShadow(GroundCanvas& canvas, int x, int y);

// Snow flakes and cherry petals keep their places from one scene to the
// next; they are set up on their first use.
inline constexpr int kSnowFlakes = 80;
inline constexpr int kPetals = 14;
struct GroundParticles {
  bool snow_used = false;
  std::array<std::int16_t, kSnowFlakes> snow_x{}, snow_y{};
  std::array<std::uint8_t, kSnowFlakes> snow_size{};
  bool petals_used = false;
  std::array<std::int16_t, kPetals> petal_x{}, petal_y{};
  std::array<std::uint8_t, kPetals> petal_kind{};
};

// The weather's particles for a tick (t = the paint count halved), drawn
// over the whole map; they draw from the auxiliary sequence (Rand_NextAux).
void Ground_DrawRain(GroundCanvas& canvas);
void Ground_DrawSnow(GroundCanvas& canvas, GroundParticles& particles);
void Ground_DrawPetals(GroundCanvas& canvas, GroundParticles& particles, int t);
// Snow for weather 2, rain for 1, petals in spring (season 0) on a fine day.
void Ground_DrawParticles(GroundCanvas& canvas, GroundParticles& particles, int weather, int season, int t);

}  // namespace school
