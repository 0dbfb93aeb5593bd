/*
 * Composes a character portrait from picture frames laid over one another: body, clothes, face,
 * eyes, hair, mouth and then accessory. Portrait_Compose first turns the description into a slot
 * and frame for each part, by rules that depend on the kind, and then draws the layers in that
 * fixed order. Most go straight to the target through DrawLayer, while hair passes through a work
 * surface where a mask can cut it. Pictures, work surface and uniform word come from the shared
 * Portraits, which must be set up beforehand; a null picture is skipped without failing the call.
 */
#include "media/portrait.h"

#include <algorithm>

#include "media/le.h"

// Numbered eye and mouth sets stand next to each other in rising order, because FromSet reaches a
// later set by adding to the first slot.
const char* const PortraitPictureNames[PORTRAIT_PICTURE_COUNT] = {
    "message\\body.v12",         "message\\face.v12",         "message\\F_mask.V12",
    "message\\fuku.v12",         "message\\boy_fuku.V12",     "message\\girl_fuku.V12",
    "message\\Oyaji_fuku.V12",   "message\\Okan_fuku.V12",    "message\\Boy_eye0.v12",
    "message\\Boy_eye1.v12",     "message\\Boy_eye2.v12",     "message\\Boy_eye3.v12",
    "message\\Boy_eye4.v12",     "message\\Girl_eye0.v12",    "message\\Girl_eye1.v12",
    "message\\Girl_eye2.v12",    "message\\Oyaji_eye.v12",    "message\\Okan_eye.v12",
    "message\\Boy_hair.v12",     "message\\Girl_hair.v12",    "message\\Oyaji_hair.v12",
    "message\\Okan_hair.v12",    "message\\BOY_MOUTH0.V12",   "message\\BOY_MOUTH1.V12",
    "message\\Girl_MOUTH0.V12",  "message\\Girl_MOUTH1.V12",  "message\\Oyaji_MOUTH0.V12",
    "message\\Oyaji_MOUTH1.V12", "message\\Okan_MOUTH.V12",   "message\\option.v12",
};

PortraitResources Portraits;

namespace {

constexpr int kBoyEyeShapes = 250;   // five sets of 50
constexpr int kGirlEyeShapes = 150;  // three sets of 50
constexpr int kMouthShapes = 100;    // two sets of 50
// A uniform field of 63 means the school has no uniform of that sex (the
// girls' field of a boys' school). A student who should wear it is dressed
// in a plain white shirt of the school-clothes picture instead, the frame
// of a student's own clothes 1.
constexpr int kNoUniform = 63;
constexpr int kPlainOutfit = 4;

// One layer: a picture slot and a frame; slot -1 draws nothing.
struct Layer {
  int slot = -1;
  int frame = 0;
};

// Shape s of a picture set of 50 shapes with three expressions each.
Layer FromSet(int first_slot, int shape, int limit, int variant) {
  // Shape 120 with variant 1 gives the third set, first_slot + 2, and frame 3 x 20 + 1 = 61. A
  // shape out of range, such as -1, gives the empty layer. The variant must be 0 to 2, or the
  // frame falls into a neighbouring shape.
  if (shape < 0 || shape >= limit) return {};
  return {first_slot + shape / 50, 3 * (shape % 50) + variant};
}

// Without a uniform word both sexes get design 0, not the plain outfit.
std::uint32_t UniformWord() { return Portraits.uniform_word ? Le32(Portraits.uniform_word) : 0; }

void DrawLayer(const PortraitDesc& d, Layer layer) {
  if (layer.slot < 0) return;
  const Picture* pic = Portraits.pictures[layer.slot];
  if (!pic) return;
  Pict_DrawClipped(*pic, &d.target, &d.target, d.x, d.y, static_cast<std::uint16_t>(layer.frame));
}

// The hair cut by the hair mask in the work surface, then every pixel that
// is not the empty colour copied to the target inside its rectangle.
void DrawHair(const PortraitDesc& d, Layer hair, int mask_frame) {
  PixelSurface* work = Portraits.work;
  if (!work || !work->pixels.data || hair.slot < 0) return;
  // The work surface still holds the previous hair, so it is emptied first. Surf_Fill covers it
  // fully when its width is a multiple of 4.
  Surf_Fill(*work, PORTRAIT_EMPTY);
  ImageView wv;
  Surf_GetView(*work, &wv);
  if (const Picture* pic = Portraits.pictures[hair.slot]) {
    Pict_DrawClipped(*pic, &wv, &wv, 0, 0, static_cast<std::uint16_t>(hair.frame));
  }
  // The mask must come after the hair: where it writes the empty colour over hair, the copy below
  // lets the target show through.
  if (const Picture* mask = Portraits.pictures[PORTRAIT_HAIR_MASK]) {
    Pict_DrawClipped(*mask, &wv, &wv, 0, 0, static_cast<std::uint16_t>(mask_frame));
  }
  const ImageView& t = d.target;
  // The limits are the overlap of the target's rectangle and the work surface, in work surface
  // coordinates. With t.x 0 and d.x -20, copying starts at column 20; with no overlap the loops
  // don't run.
  const std::int64_t col0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(t.x) - d.x);
  const std::int64_t col1 = std::min<std::int64_t>(work->width, static_cast<std::int64_t>(t.x) + t.width - d.x);
  const std::int64_t row0 = std::max<std::int64_t>(0, static_cast<std::int64_t>(t.y) - d.y);
  const std::int64_t row1 = std::min<std::int64_t>(work->height, static_cast<std::int64_t>(t.y) + t.height - d.y);
  for (std::int64_t r = row0; r < row1; ++r) {
    const std::uint8_t* src = work->pixels.data + r * work->width;
    // The base can lie before the start of the row when d.x is negative; adding c, which is at
    // least col0, brings the index back inside.
    const std::int64_t base = (d.y + r) * t.stride + d.x;
    for (std::int64_t c = col0; c < col1; ++c) {
      if (src[c] != PORTRAIT_EMPTY) t.pixels[base + c] = src[c];
    }
  }
}

}  // namespace

int Portrait_Compose(const PortraitDesc& d) {
  // An unknown kind draws nothing and returns 0, the same value as a finished portrait.
  if (d.kind < 0 || d.kind > 7) return 0;
  const bool female = d.sex == 1;
  const int kind = d.kind;
  const bool fixed = kind == PORTRAIT_FIXED_CHARACTER;

  Layer clothes, eyes, hair, mouth, accessory;
  switch (kind) {
    case PORTRAIT_STUDENT:
    case PORTRAIT_CLUB_MEMBER:
    case PORTRAIT_ADULT:
    case PORTRAIT_UNIFORM_GIRL: {
      // The uniform girl kind uses the girls' parts whatever the sex field says.
      const bool girl = kind == PORTRAIT_UNIFORM_GIRL || female;
      if (kind == PORTRAIT_UNIFORM_GIRL) {
        clothes = {PORTRAIT_GIRL_UNIFORM, d.clothes};
      } else if (kind == PORTRAIT_ADULT) {
        clothes = {female ? PORTRAIT_SCHOOL_CLOTHES : PORTRAIT_MAN_CLOTHES, d.clothes};
      } else if (d.clothes == -1) {
        const std::uint32_t w = UniformWord();
        // Boys' design is in bits 0 to 5 and girls' in bits 6 to 11. The word 0xFC5 gives boys
        // design 5 and girls 63, which means the plain outfit.
        const int design = static_cast<int>(female ? (w >> 6) & 0x3F : w & 0x3F);
        if (design == kNoUniform) {
          clothes = {PORTRAIT_SCHOOL_CLOTHES, kPlainOutfit};
        } else {
          clothes = {female ? PORTRAIT_GIRL_UNIFORM : PORTRAIT_BOY_UNIFORM, design};
        }
      } else {
        // A student's own clothes start three frames in, so clothes 1 is frame 4; the club
        // member's number is the frame itself.
        clothes = {PORTRAIT_SCHOOL_CLOTHES, kind == PORTRAIT_STUDENT ? d.clothes + 3 : d.clothes};
      }
      eyes = girl ? FromSet(PORTRAIT_GIRL_EYES0, d.eyes, kGirlEyeShapes, d.eye_variant)
                  : FromSet(PORTRAIT_BOY_EYES0, d.eyes, kBoyEyeShapes, d.eye_variant);
      hair = {girl ? PORTRAIT_GIRL_HAIR : PORTRAIT_BOY_HAIR, d.hair};
      mouth = girl ? FromSet(PORTRAIT_GIRL_MOUTHS0, d.mouth, kMouthShapes, d.mouth_variant)
                   : FromSet(PORTRAIT_BOY_MOUTHS0, d.mouth, kMouthShapes, d.mouth_variant);
      accessory = {PORTRAIT_ACCESSORY, d.accessory - 1};
      break;
    }
    case PORTRAIT_MAN:
    case PORTRAIT_MAN_SECOND_MOUTHS:
      clothes = {PORTRAIT_MAN_CLOTHES, d.clothes};
      // These eyes fit in one picture, so the frame is computed directly, without the range check
      // of FromSet.
      eyes = {PORTRAIT_MAN_EYES, 3 * d.eyes + d.eye_variant};
      hair = {PORTRAIT_MAN_HAIR, d.hair};
      // Mouths from 50 on use the second picture for the second-mouths kind: mouth 53 with variant
      // 2 is frame 3 x 3 + 2 = 11. The plain man kind stays in the first picture.
      if (kind == PORTRAIT_MAN || d.mouth < 50) {
        mouth = {PORTRAIT_MAN_MOUTHS0, 3 * d.mouth + d.mouth_variant};
      } else {
        mouth = {PORTRAIT_MAN_MOUTHS0 + 1, 3 * (d.mouth - 50) + d.mouth_variant};
      }
      // Accessory 1 is frame 4 for the plain man kind and frame 0 for the other.
      accessory = {PORTRAIT_ACCESSORY, kind == PORTRAIT_MAN ? d.accessory + 3 : d.accessory - 1};
      break;
    case PORTRAIT_WOMAN:
      clothes = {PORTRAIT_WOMAN_CLOTHES, d.clothes};
      eyes = {PORTRAIT_WOMAN_EYES, 3 * d.eyes + d.eye_variant};
      hair = {PORTRAIT_WOMAN_HAIR, d.hair};
      mouth = {PORTRAIT_WOMAN_MOUTHS, 3 * d.mouth + d.mouth_variant};
      accessory = {PORTRAIT_ACCESSORY, d.accessory - 1};
      break;
    case PORTRAIT_FIXED_CHARACTER:
      // Only the eye and mouth variants come from the description here. Eye frame 120 is shape 40
      // of the second girls' set, and mouth frame 36 is shape 12 of its second set.
      clothes = {PORTRAIT_WOMAN_CLOTHES, 23};
      eyes = {PORTRAIT_GIRL_EYES0 + 1, 120 + d.eye_variant};
      hair = {PORTRAIT_WOMAN_HAIR, 13};
      mouth = {PORTRAIT_GIRL_MOUTHS0 + 1, 36 + d.mouth_variant};
      break;
    default:
      break;
  }

  // Faces come in groups of 11 that share a body, and the place within the group selects the hair
  // mask: face 25 uses body 2 and mask 3.
  DrawLayer(d, {PORTRAIT_BODY, fixed ? 0 : d.face / 11});
  DrawLayer(d, clothes);
  DrawLayer(d, {PORTRAIT_FACE, fixed ? 3 : d.face});
  DrawLayer(d, eyes);
  DrawHair(d, hair, fixed ? 3 : d.face % 11);
  // Drawn after the hair, so that hair can't cover the mouth.
  DrawLayer(d, mouth);
  // Zero means no accessory. In the kinds that subtract 1 it would give frame -1, which the 16-bit
  // cast in DrawLayer turns into 65535.
  if (d.accessory != 0 && !fixed) DrawLayer(d, accessory);
  return 0;
}
