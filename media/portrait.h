// Portraits: every person of the game is shown with a face put together
// from part pictures (body, clothes, face shape, eyes, hair, mouth and an
// optional accessory) drawn in that order into an 8-bit view.
//
// The part pictures are slots of the shared picture set loaded at start-up;
// the start-up code binds them here together with the 88 x 92 work surface
// in which the hair is cut by the hair mask, and the school's uniform word
// (bits 0-5 the boys' uniform frame, bits 6-11 the girls').
#pragma once

#include <cstdint>

#include "media/blit.h"
#include "media/picture.h"
#include "media/pixel_surface.h"

enum PortraitPicture : int {
  PORTRAIT_BODY,
  PORTRAIT_FACE,
  PORTRAIT_HAIR_MASK,
  PORTRAIT_SCHOOL_CLOTHES,
  PORTRAIT_BOY_UNIFORM,
  PORTRAIT_GIRL_UNIFORM,
  PORTRAIT_MAN_CLOTHES,
  PORTRAIT_WOMAN_CLOTHES,
  PORTRAIT_BOY_EYES0,  // sets 0 to 4 follow
  PORTRAIT_GIRL_EYES0 = PORTRAIT_BOY_EYES0 + 5,  // sets 0 to 2 follow
  PORTRAIT_MAN_EYES = PORTRAIT_GIRL_EYES0 + 3,
  PORTRAIT_WOMAN_EYES,
  PORTRAIT_BOY_HAIR,
  PORTRAIT_GIRL_HAIR,
  PORTRAIT_MAN_HAIR,
  PORTRAIT_WOMAN_HAIR,
  PORTRAIT_BOY_MOUTHS0,  // sets 0 and 1
  PORTRAIT_GIRL_MOUTHS0 = PORTRAIT_BOY_MOUTHS0 + 2,
  PORTRAIT_MAN_MOUTHS0 = PORTRAIT_GIRL_MOUTHS0 + 2,
  PORTRAIT_WOMAN_MOUTHS = PORTRAIT_MAN_MOUTHS0 + 2,
  PORTRAIT_ACCESSORY,
  PORTRAIT_PICTURE_COUNT
};

// The archive names of the part pictures, by PortraitPicture.
extern const char* const PortraitPictureNames[PORTRAIT_PICTURE_COUNT];

constexpr int PORTRAIT_WIDTH = 88;
constexpr int PORTRAIT_HEIGHT = 92;
constexpr int PORTRAIT_EMPTY = 1;  // the work surface's empty colour

struct PortraitResources {
  PictureRef pictures[PORTRAIT_PICTURE_COUNT];           // null or empty: the layer is not drawn
  PixelSurface* work = nullptr;                          // the 88 x 92 hair surface; null: no hair
  const std::uint8_t* uniform_word = nullptr;            // 4 bytes, little-endian; null reads as 0
};

// Bound by start-up; shared by every call (all on the user-interface thread).
extern PortraitResources Portraits;

enum PortraitKind : int {
  PORTRAIT_STUDENT = 0,
  PORTRAIT_CLUB_MEMBER = 1,
  PORTRAIT_MAN = 2,
  PORTRAIT_MAN_SECOND_MOUTHS = 3,
  PORTRAIT_WOMAN = 4,
  PORTRAIT_FIXED_CHARACTER = 5,
  PORTRAIT_ADULT = 6,
  PORTRAIT_UNIFORM_GIRL = 7,
};

struct PortraitDesc {
  ImageView target;           // pixels, stride and the clip rectangle of every layer
  std::int32_t x = 0, y = 0;  // top-left of the portrait in the target's buffer
  std::int32_t face = 0;      // body frame face / 11, face frame face, hair-mask frame face mod 11
  std::int32_t clothes = 0;   // kinds 0 and 1: -1 the school's uniform
  std::int32_t eyes = 0;      // eye shape: set shape / 50, frame 3 x (shape mod 50) + variant
  std::int32_t hair = 0;      // frame of the hair picture
  std::int32_t mouth = 0;     // mouth shape, as the eyes
  std::int32_t accessory = 0; // 0 none
  std::int32_t kind = 0;      // PortraitKind; above 7 draws nothing
  std::int32_t sex = 0;       // 1 female (kinds 0, 1 and 6)
  std::int32_t eye_variant = 0, mouth_variant = 0;  // expression, 0 to 2
};

// Draws the portrait's layers, each clipped to the target view's rectangle;
// the hair passes through the work surface. Returns 0.
int Portrait_Compose(const PortraitDesc& d);
