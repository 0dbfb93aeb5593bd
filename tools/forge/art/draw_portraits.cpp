// Portrait parts: bodies, face shapes with their hair masks, clothes, eyes
// and mouths in 50 shapes of three expressions, hair, accessories and the
// backdrops. Every part is a full 88 x 92 frame drawn at the portrait's
// corner, so the layers line up without offsets.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/message_scenery.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_portraits {
namespace {

// The words of portraits.lines by name.
const char* PortraitWord(const char* key) { return art::Label("portraits.lines", key); }

// Each drawing helper below works in this frame's coordinates, with y growing downward. kCx is
// half of W, so parts that come in pairs are placed at kCx plus and minus the same distance.
constexpr int W = 88, H = 92;
constexpr double kCx = 44.0;   // centre line of the head
constexpr double kCheekY = 40; // widest line of the face
constexpr double kEyeY = 42.5;
constexpr double kMouthY = 56.5;
constexpr double kFringe = 31; // the mask starts here: hair above it may cover the forehead

// ---- Faces -------------------------------------------------------------------

struct FaceShape {
  double rx;     // half width at the cheeks
  double top;    // top of the skull
  double chin;   // lowest point
  double power;  // lower outline exponent: 2 round, more square, less pointed
  double taper;  // narrowing towards the chin
};

// A face code picks its entry with code % 11, and the mask file has one frame for each entry in
// the same order. Adding a shape means changing the 11 here, in DrawFace, in Sitter and in the
// frame counts of the face and mask files together.
const FaceShape kFaces[11] = {
    {18.0, 16, 65, 2.0, 0.10}, {17.0, 16, 66, 2.0, 0.22}, {19.0, 15, 65, 2.8, 0.08}, {18.0, 16, 67, 1.8, 0.25},
    {17.5, 17, 64, 2.2, 0.12}, {19.5, 15, 66, 2.4, 0.15}, {18.0, 16, 66, 2.0, 0.16}, {20.0, 15, 65, 3.2, 0.06},
    {16.5, 17, 65, 1.9, 0.20}, {18.5, 16, 68, 2.1, 0.18}, {19.0, 16, 64, 2.0, 0.05}};

// Walks once around the head in 96 steps and returns the points in frame coordinates. The upper
// half is a plain half ellipse from the cheek line to the skull, and the lower half is a bent one
// down to the chin. Both halves give x = rx and y = 0 at the cheek line, so they join without a
// step. The inset shortens the width, the top and the chin alike: shape 0 has 18, 24 and 25, and
// with inset 1 it has 17, 23 and 24.
std::vector<Pt> FaceOutline(const FaceShape& f, double inset = 0) {
  std::vector<Pt> pts;
  const double rx = f.rx - inset;
  const double up = kCheekY - f.top - inset, down = f.chin - kCheekY - inset;
  for (int i = 0; i < 96; ++i) {
    const double t = i * 2 * M_PI / 96;
    const double c = std::cos(t), s = std::sin(t);
    double x, y;
    if (s <= 0) {
      x = rx * c;
      y = up * s;
    } else {
      // A power of 2 gives e = 1, a true ellipse. A power of 3.2 gives 0.625, which pushes x and y
      // outward into a squarer jaw, while 1.8 gives about 1.11 and a more pointed one. The cosine
      // goes in without its sign, because pow of a negative number with a broken exponent is not a
      // number; the sign is put back in front. The taper acts fully at the chin and not at all at
      // the cheeks.
      const double e = 2.0 / f.power;
      x = rx * (c < 0 ? -1 : 1) * std::pow(std::fabs(c), e) * (1 - f.taper * s * s);
      y = down * std::pow(s, e);
    }
    pts.push_back({kCx + x, kCheekY + y});
  }
  return pts;
}

// Palette entries, not colours: the values go straight into a canvas.
struct Tone {
  std::uint8_t fill, shade, line;
};

// Picks three entries from the run that starts at kSkin0. The tones overlap, so the shade of tone
// 0 is the fill of tone 1. A tone other than 0 or 1 falls to the last set.
Tone ToneOf(int t) {
  const int base = kSkin0;
  switch (t) {
    case 0: return {static_cast<std::uint8_t>(base + 4), static_cast<std::uint8_t>(base + 3), static_cast<std::uint8_t>(base + 1)};
    case 1: return {static_cast<std::uint8_t>(base + 3), static_cast<std::uint8_t>(base + 2), static_cast<std::uint8_t>(base + 0)};
    default: return {static_cast<std::uint8_t>(base + 2), static_cast<std::uint8_t>(base + 1), static_cast<std::uint8_t>(base + 0)};
  }
}

// The code holds shape and tone together: code = tone * 11 + shape, so 25 is shape 3 in tone 2.
// The face is built from the outside in, with the ears, the full outline in the line colour, the
// same outline one pixel smaller in shade, and then the lit part.
void DrawFace(Canvas& c, int code) {
  const FaceShape& f = kFaces[code % 11];
  const Tone tone = ToneOf(code / 11);
  // Ears behind the face.
  for (int side : {-1, 1}) {
    // The ear's centre lies 1.5 px outside the cheek, so the face polygon painted afterwards hides
    // its inner part. For shape 0 on the right side the ear runs from 59.5 to 67.5 and the cheek
    // ends at 62.
    const double ex = kCx + side * (f.rx + 1.5);
    FillEllipse(c, ex - 4, 36, 8, 12, tone.line);
    FillEllipse(c, ex - 3, 37, 6, 10, tone.fill);
    FillEllipse(c, ex - 1.5 + side * 0.5, 39, 3, 6, tone.shade);
  }
  FillPolygon(c, FaceOutline(f), tone.line);
  FillPolygon(c, FaceOutline(f, 1), tone.shade);
  // Lit from the upper left: the face's fill leaves a shaded rim on the
  // right and under the jaw.
  std::vector<Pt> lit = FaceOutline(f, 1);
  // The lit area is the inner face moved left and up. Where the moved copy no longer covers the
  // inner face, on the right and at the bottom, the shade painted before stays visible.
  for (Pt& p : lit) {
    p.x -= 1.2;
    p.y -= 1.0;
  }
  // Two scratch canvases serve as masks, marked with 1. The moved copy alone would run over the
  // outline on the left and at the top, so a pixel is lit only if the unmoved inner face holds it
  // too. The loop uses one index for the three canvases, so the target must be W x H like them.
  Canvas clip(W, H, kKey);
  FillPolygon(clip, FaceOutline(f, 1), 1);
  Canvas litc(W, H, kKey);
  FillPolygon(litc, lit, 1);
  for (std::size_t i = 0; i < c.px.size(); ++i) {
    if (clip.px[i] == 1 && litc.px[i] == 1) c.px[i] = tone.fill;
  }
  // Nose: a short shadow and the nostrils.
  c.Set(static_cast<int>(kCx) + 1, 47, tone.shade);
  c.Set(static_cast<int>(kCx) + 1, 48, tone.shade);
  c.Set(static_cast<int>(kCx) + 1, 49, tone.shade);
  FillRect(c, static_cast<int>(kCx) - 1, 50, 3, 1, tone.shade);
  c.Set(static_cast<int>(kCx) + 2, 50, tone.line);
}

// The shoulders lie inside kTorso, so clothes cover them and skin shows just where an outfit
// leaves or cuts an opening. The neck starts at row 56, above the highest chin in kFaces (64), so
// the face layer overlaps it and no gap can open between them.
void DrawBody(Canvas& c, int tone_index) {
  const Tone tone = ToneOf(tone_index);
  // Neck, shaded under the chin, and the shoulders' skin under the clothes.
  FillPolygon(c, {{10, 92}, {12, 82}, {22, 75}, {36, 71}, {52, 71}, {66, 75}, {76, 82}, {78, 92}}, tone.fill);
  FillRect(c, 37, 56, 14, 18, tone.line);
  FillRect(c, 38, 56, 12, 18, tone.fill);
  FillRect(c, 38, 56, 12, 7, tone.shade);
  FillRect(c, 46, 63, 4, 10, tone.shade);
}

// Marks where hair must give way to the face. The full outline without inset is used, so the
// face's dark edge stays free of hair too. Rows above kFringe stay unmarked, which lets a fringe
// lie on the forehead. The shape is used as it comes and must be 0 to 10; callers with a face code
// take % 11 first.
void DrawMask(Canvas& c, int shape) {
  Canvas face(W, H, kKey);
  FillPolygon(face, FaceOutline(kFaces[shape]), kMaskInk);
  for (int y = static_cast<int>(kFringe); y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (face.At(x, y) == kMaskInk) c.Set(x, y, kMaskInk);
    }
  }
}

// ---- Clothes -----------------------------------------------------------------

enum class Wear { Gakuran, Blazer, Sailor, Jersey, TShirt, Suit, WhiteCoat, Cardigan, Apron, Polo, BallShirt, Vest };

// What the two colours paint depends on the cut. The accent is the tie of a blazer, the buttons of
// a Gakuran, the collar band of a T-shirt and the whole bib of an apron. For a sailor suit the
// main colour is the collar, as its blouse is a fixed off-white.
struct Outfit {
  Wear wear;
  Rgb main;
  Rgb accent;
};

// The common silhouette of all clothes. It reaches the bottom edge of the frame, and Torso both
// fills it and shrinks a copy of it.
const std::vector<Pt> kTorso = {{4, 92}, {6, 82}, {14, 75}, {30, 71}, {58, 71}, {74, 75}, {82, 82}, {84, 92}};

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }
// Dark keeps pct percent of each channel, and Light moves each channel pct percent of its way to
// 255, both in whole numbers. A channel of 100 becomes 45 with Dark's default and 100 + 155 * 35 /
// 100 = 154 with Light's.
std::uint8_t Dark(Rgb c, int pct = 45) { return Near(c.r * pct / 100, c.g * pct / 100, c.b * pct / 100); }
std::uint8_t Light(Rgb c, int pct = 35) {
  return Near(c.r + (255 - c.r) * pct / 100, c.g + (255 - c.g) * pct / 100, c.b + (255 - c.b) * pct / 100);
}

// Paints the silhouette dark and then a copy in the main colour whose points are moved one pixel
// down and towards the centre line. What is left is a thin dark edge on the shoulders and sides.
// The bottom has none, since the copy's lowest points fall on the frame's end.
void Torso(Canvas& c, Rgb main) {
  FillPolygon(c, kTorso, Dark(main));
  std::vector<Pt> in = kTorso;
  for (Pt& p : in) {
    p.x += p.x < kCx ? 1 : -1;
    p.y += 1;
  }
  FillPolygon(c, in, C(main));
  // Folds: a lighter left shoulder and a darker right one.
  FillPolygon(c, {{8, 86}, {14, 77}, {26, 73}, {20, 80}}, Light(main, 18));
  FillPolygon(c, {{80, 86}, {74, 77}, {62, 73}, {68, 80}}, Dark(main, 80));
}

// A triangle 16 px wide at row 70 whose tip lies depth rows lower. It overpaints what is there, so
// it has to come after Torso and before ties, scarves and lapels.
void VNeck(Canvas& c, Rgb shirt, double depth) {
  FillPolygon(c, {{36, 70}, {52, 70}, {44, 70 + depth}}, C(shirt));
}

void Tie(Canvas& c, Rgb tie) {
  FillPolygon(c, {{42, 73}, {46, 73}, {45, 75}, {43, 75}}, Dark(tie, 70));
  FillPolygon(c, {{43, 75}, {45, 75}, {47, 88}, {44, 92}, {41, 88}}, C(tie));
  Line(c, 42, 82, 46, 78, Light(tie, 30));
}

// Draws one outfit on a layer that should be empty, because the T-shirt cuts through to kKey. Each
// case paints a full torso first and lays its details over it, so the order of calls within a case
// decides which piece lies on top.
void DrawOutfit(Canvas& c, const Outfit& o) {
  const std::uint8_t white = C({246, 246, 246}), whiteshade = C({200, 204, 214});
  switch (o.wear) {
    case Wear::Gakuran:
      Torso(c, o.main);
      FillRect(c, 35, 65, 18, 8, Dark(o.main, 70));
      FillRect(c, 36, 65, 16, 1, white);
      FillRect(c, 44, 73, 1, 19, Dark(o.main, 40));
      // Two buttons on the closing line, each with one bright pixel towards the upper left.
      for (int y : {77, 85}) {
        FillEllipse(c, 42.5, y - 1.5, 4, 4, C(o.accent));
        c.Set(43, y - 1, Light(o.accent, 60));
      }
      break;
    case Wear::Blazer:
    case Wear::Suit:
      Torso(c, o.main);
      VNeck(c, {246, 246, 246}, 20);
      FillPolygon(c, {{36, 70}, {40, 70}, {44, 76}}, whiteshade);
      FillPolygon(c, {{52, 70}, {48, 70}, {44, 76}}, whiteshade);
      Tie(c, o.accent);
      // The lapels come after the tie and meet at row 91, so they trim the sides of its lower end.
      // The shirt's tip at row 90 is hidden between them.
      ThickLine(c, 34, 71, 44, 91, 2, Dark(o.main, 60));
      ThickLine(c, 54, 71, 44, 91, 2, Dark(o.main, 60));
      if (o.wear == Wear::Blazer) FillRect(c, 60, 82, 8, 5, Light(o.main, 25));  // the pocket's badge
      break;
    case Wear::Sailor:
      Torso(c, {244, 244, 240});
      FillPolygon(c, {{12, 77}, {30, 71}, {44, 86}, {58, 71}, {76, 77}, {72, 84}, {44, 92}, {16, 84}}, C(o.main));
      ThickLine(c, 16, 80, 44, 90, 1.2, white);
      ThickLine(c, 72, 80, 44, 90, 1.2, white);
      // The blouse's opening is painted over the collar and its stripes, down to row 84. The scarf
      // starts at row 82 and so covers the tip.
      VNeck(c, {244, 244, 240}, 14);
      FillPolygon(c, {{39, 82}, {49, 82}, {44, 91}}, C(o.accent));
      FillEllipse(c, 41.5, 80, 5, 4, Dark(o.accent, 70));
      break;
    case Wear::Jersey:
      Torso(c, o.main);
      ThickLine(c, 12, 80, 28, 72, 2, C(o.accent));
      ThickLine(c, 76, 80, 60, 72, 2, C(o.accent));
      FillRect(c, 37, 68, 14, 5, C(o.main));
      FillRect(c, 37, 68, 14, 1, C(o.accent));
      FillRect(c, 44, 72, 1, 20, Light(o.main, 50));
      break;
    case Wear::TShirt:
      Torso(c, o.main);
      FillEllipse(c, 36, 66, 16, 9, C(o.accent));
      // The second ellipse is narrower and one row higher and is filled with kKey. It cuts a hole
      // that leaves a band of accent as the collar and lets the neck of the body layer show
      // through. On a canvas that already holds the body it would erase the neck instead.
      FillEllipse(c, 37, 65, 14, 8, kKey);
      break;
    case Wear::WhiteCoat:
      Torso(c, {240, 240, 244});
      VNeck(c, o.accent, 18);
      ThickLine(c, 34, 71, 43, 92, 2, whiteshade);
      ThickLine(c, 54, 71, 45, 92, 2, whiteshade);
      FillRect(c, 62, 80, 8, 1, C({60, 90, 170}));
      break;
    case Wear::Cardigan:
      Torso(c, o.main);
      VNeck(c, {248, 248, 244}, 16);
      FillPolygon(c, {{37, 70}, {43, 70}, {42, 75}}, whiteshade);
      FillPolygon(c, {{51, 70}, {45, 70}, {46, 75}}, whiteshade);
      for (int y : {80, 86}) c.Set(44, y, Dark(o.main, 40));
      break;
    case Wear::Apron:
      Torso(c, o.main);
      FillPolygon(c, {{26, 80}, {62, 80}, {64, 92}, {24, 92}}, C(o.accent));
      ThickLine(c, 30, 72, 30, 80, 2, C(o.accent));
      ThickLine(c, 58, 72, 58, 80, 2, C(o.accent));
      break;
    case Wear::Polo:
      Torso(c, o.main);
      FillPolygon(c, {{35, 69}, {44, 72}, {40, 77}}, Light(o.main, 40));
      FillPolygon(c, {{53, 69}, {44, 72}, {48, 77}}, Light(o.main, 40));
      FillRect(c, 44, 72, 1, 8, Dark(o.main, 60));
      break;
    case Wear::BallShirt:
      Torso(c, {244, 244, 240});
      VNeck(c, o.main, 10);
      ThickLine(c, 36, 70, 44, 80, 1.5, C(o.main));
      ThickLine(c, 52, 70, 44, 80, 1.5, C(o.main));
      // The V of depth 10 ends at row 80, where the two trims meet and this front line begins.
      FillRect(c, 44, 80, 1, 12, C(o.main));
      ThickLine(c, 10, 82, 20, 76, 1.5, C(o.accent));
      ThickLine(c, 78, 82, 68, 76, 1.5, C(o.accent));
      break;
    case Wear::Vest:
      Torso(c, {246, 246, 246});
      FillPolygon(c, {{14, 77}, {34, 71}, {44, 88}, {54, 71}, {74, 77}, {76, 92}, {12, 92}}, C(o.main));
      Tie(c, o.accent);
      break;
  }
}

const Rgb kNavy{34, 44, 90}, kBlack{36, 36, 44}, kGrey{110, 112, 122}, kBrown{110, 76, 52}, kGreen{50, 100, 70},
    kRed{190, 40, 50}, kBlue{50, 90, 180}, kGold{214, 170, 60}, kWine{120, 40, 60}, kBeige{200, 180, 140},
    kSky{120, 170, 220}, kPink{230, 140, 170}, kOrange{230, 130, 50}, kWhite3{240, 240, 240}, kCream{236, 226, 200};

// The thirty school-wear designs, boys' and girls'.
Outfit BoyWear(int d) {
  static const Outfit kDesigns[10] = {{Wear::Gakuran, kBlack, kGold},  {Wear::Gakuran, kNavy, kGold},
                                      {Wear::Blazer, kNavy, kRed},     {Wear::Blazer, kGrey, kBlue},
                                      {Wear::Blazer, kBrown, kGreen},  {Wear::Blazer, kBlack, kWine},
                                      {Wear::Blazer, kGreen, kGold},   {Wear::Vest, kBeige, kNavy},
                                      {Wear::Blazer, kWine, kNavy},    {Wear::Vest, kGrey, kRed}};
  // The ones digit of d picks the cut, and the tens recolour it. From 10 on each design gets a new
  // accent; blazers get a new main colour too, while Gakuran and vests keep theirs. Design 22 is
  // the navy blazer of entry 2 with main {60, 60, 110} and accent {60, 130, 90}.
  Outfit o = kDesigns[d % 10];
  if (d >= 10) o.accent = d >= 20 ? Rgb{60, 130, 90} : Rgb{200, 150, 50};
  // Must follow the line that sets the accent for all cuts, as it replaces it: a Gakuran from 20
  // on has white buttons instead of green ones.
  if (d >= 20 && o.wear == Wear::Gakuran) o.accent = kWhite3;
  if (d >= 10 && o.wear == Wear::Blazer) o.main = d >= 20 ? Rgb{60, 60, 110} : Rgb{80, 90, 100};
  return o;
}

// Works like BoyWear, with d from 0 to 29, but here sailor suits are the ones that keep their main
// colour. Design 13 is the blazer of entry 3 with main {60, 80, 70} and accent {60, 100, 200};
// design 10 is still a navy sailor suit, now with a blue scarf.
Outfit GirlWear(int d) {
  static const Outfit kDesigns[10] = {{Wear::Sailor, kNavy, kRed},   {Wear::Sailor, kBlack, kWhite3},
                                      {Wear::Blazer, kNavy, kRed},   {Wear::Blazer, kGrey, kWine},
                                      {Wear::Sailor, kGreen, kGold}, {Wear::Blazer, kBrown, kGreen},
                                      {Wear::Vest, kNavy, kRed},     {Wear::Sailor, kSky, kNavy},
                                      {Wear::Blazer, kBeige, kBlue}, {Wear::Vest, kWine, kGold}};
  Outfit o = kDesigns[d % 10];
  if (d >= 10) o.accent = d >= 20 ? Rgb{230, 120, 160} : Rgb{60, 100, 200};
  if (d >= 10 && o.wear != Wear::Sailor) o.main = d >= 20 ? Rgb{70, 50, 90} : Rgb{60, 80, 70};
  return o;
}

// Eight basic clothes, with the main colour replaced for k from 8 and again from 16.
Outfit SchoolClothes(int k) {
  static const Outfit kList[8] = {{Wear::Jersey, kBlue, kWhite3},   {Wear::Jersey, kRed, kWhite3},
                                  {Wear::Jersey, kGreen, kWhite3},  {Wear::BallShirt, kNavy, kRed},
                                  {Wear::TShirt, kWhite3, kGrey},   {Wear::Polo, kSky, kNavy},
                                  {Wear::Cardigan, kBeige, kWhite3}, {Wear::TShirt, kOrange, kOrange}};
  Outfit o = kList[k % 8];
  if (k >= 8) o.main = k >= 16 ? Rgb{150, 90, 160} : Rgb{90, 140, 110};
  // A recoloured T-shirt gets a collar of its own colour. It has to come after the new main colour
  // is set: k = 12 ends with {90, 140, 110} for both, while k = 4 keeps its grey collar on white.
  if (k >= 8 && o.wear == Wear::TShirt) o.accent = o.main;
  return o;
}

// Here the accent changes first, gold from 8 and green from 16, and the main colour changes only
// from 24. So k = 27 is the jersey of entry 3 in {70, 70, 80} with green stripes.
Outfit ManClothes(int k) {
  static const Outfit kList[8] = {{Wear::Suit, kNavy, kRed},     {Wear::Suit, kGrey, kBlue},   {Wear::Suit, kBlack, kWine},
                                  {Wear::Jersey, kNavy, kWhite3}, {Wear::Polo, kWhite3, kNavy}, {Wear::Cardigan, kBrown, kCream},
                                  {Wear::WhiteCoat, kWhite3, kSky}, {Wear::Suit, kBrown, kGold}};
  Outfit o = kList[k % 8];
  if (k >= 8) o.accent = k >= 16 ? kGreen : kGold;
  if (k >= 24) o.main = Rgb{70, 70, 80};
  return o;
}

Outfit WomanClothes(int k) {
  static const Outfit kList[8] = {{Wear::Cardigan, kPink, kCream}, {Wear::Cardigan, kBeige, kCream}, {Wear::Apron, kSky, kWhite3},
                                  {Wear::Apron, kCream, kOrange}, {Wear::Suit, kGrey, kWine},      {Wear::Polo, kGreen, kCream},
                                  {Wear::WhiteCoat, kWhite3, kPink}, {Wear::Cardigan, kWine, kCream}};
  Outfit o = kList[k % 8];
  if (k >= 8) o.main = k >= 16 ? Rgb{120, 150, 200} : Rgb{200, 160, 120};
  // Replaces the whole outfit, so it stays after the recolouring above.
  if (k == 23) o = {Wear::Vest, {60, 60, 150}, {240, 200, 60}};  // the navigator's outfit
  return o;
}

// ---- Eyes ----------------------------------------------------------------------

enum class Who { Boy, Girl, Man, Woman };

// The measures of one pair of eyes, in pixels, before mirroring. DrawEye applies them to either
// side, and the expression is not part of them.
struct EyeLook {
  double w, h;       // eye size
  double tilt;       // outer corner up (+) or down
  double gap;        // extra distance between the eyes
  int brow;          // 0 straight, 1 raised outer, 2 lowered outer (stern), 3 arched
  double brow_thick;
  Rgb iris;
  bool lashes;
  bool bags;
};

// Turns a running shape number into measures without any table of faces. The shape within a set
// (k) steers size, tilt and gap, and the set shifts iris and brow so that equal k differ between
// sets. Boy's shape 57 is k = 7 in set 1: iris 3, tilt 0, gap -1, brow 1, an eye of 8 x 4 and a
// brow 2.4 thick.
EyeLook EyeOf(Who who, int shape) {
  const int k = shape % 50, set = shape / 50;
  EyeLook e{};
  static const Rgb kIris[5] = {{70, 44, 30}, {40, 30, 28}, {100, 64, 40}, {50, 40, 60}, {60, 50, 36}};
  e.iris = kIris[(k + set) % 5];
  // Whole-number division makes the tilt change after 5 shapes and the gap after 15; both take the
  // values -1, 0 and 1.
  e.tilt = (k / 5) % 3 - 1;
  e.gap = (k / 15) % 3 - 1;
  e.brow = (k + 2 * set) % 4;
  switch (who) {
    case Who::Boy:
      e.w = 7 + k % 3;
      e.h = 4 + (k / 3) % 2;
      e.brow_thick = 1.6 + 0.4 * ((k + set) % 3);
      break;
    case Who::Girl:
      e.w = 8 + k % 3;
      e.h = 6 + (k / 3) % 2;
      e.brow_thick = 1.0;
      e.lashes = true;
      // The stern brow is exchanged for the arched one, here and for women.
      if (e.brow == 2) e.brow = 3;
      break;
    case Who::Man:
      e.w = 6 + k % 3;
      e.h = 3 + (k / 3) % 2;
      e.brow_thick = 2.2 + 0.4 * (k % 2);
      e.bags = k % 4 != 0;
      break;
    case Who::Woman:
      e.w = 7 + k % 3;
      e.h = 4 + (k / 3) % 2;
      e.brow_thick = 1.0;
      e.lashes = true;
      e.bags = k % 5 == 0;
      if (e.brow == 2) e.brow = 3;
      break;
  }
  return e;
}

// Draws one eye centred on ex. The side is -1 for the eye on the left of the picture and 1 for the
// right, and it points from the nose to the outer corner. The variant is 0 open, 1 half closed and
// 2 closed. The brow is the same in all three, so it goes first and straight onto the target.
void DrawEye(Canvas& c, double ex, double side, const EyeLook& e, int variant, std::uint8_t line, std::uint8_t skin_shade) {
  const std::uint8_t white = C({250, 250, 250});
  const double w = e.w, h = e.h;
  const double ey = kEyeY - side * 0 + 0;
  // Brow.
  {
    // The brow's height follows the eye's: with h = 4 it lies at 42.5 - 2 - 4.5 = 36. A smaller y
    // is higher, so subtracting raises an end.
    const double by = ey - h / 2 - 4.5;
    double inner = by, outer = by;
    if (e.brow == 1) outer -= 1.5;
    // Drops the end at the nose by 1 and lifts the outer end by 1.2, so that the two brows
    // together slope towards the nose.
    if (e.brow == 2) { inner += 1.0; outer -= 1.2; }
    if (e.brow == 3) { inner += 0.5; outer += 0.5; }
    // The side turns these into inner and outer ends for either eye. The brow starts half a pixel
    // inside the eye and ends 1.5 px beyond its outer corner.
    const double xi = ex - side * (w / 2 - 0.5), xo = ex + side * (w / 2 + 1.5);
    if (e.brow == 3) {
      ThickLine(c, xi, inner, ex + side * 0.5, by - 1.2, e.brow_thick, line);
      ThickLine(c, ex + side * 0.5, by - 1.2, xo, outer, e.brow_thick, line);
    } else {
      ThickLine(c, xi, inner, xo, outer, e.brow_thick, line);
    }
  }
  // The lids below add t at their left end and subtract it at their right end. With tilt 1 the
  // right eye has t = 1 and its right end rises; the left eye has t = -1 and its left end rises.
  // Thus the outer corner goes up on both sides.
  const double t = e.tilt * side;  // outer corner offset
  if (variant == 2) {
    // Closed: a lid line curving down.
    ThickLine(c, ex - w / 2, ey + t * 0.5, ex, ey + 1.2, 1.4, line);
    ThickLine(c, ex, ey + 1.2, ex + w / 2, ey - t * 0.5, 1.4, line);
    if (e.lashes) ThickLine(c, ex + side * w / 2, ey - side * t * 0.5, ex + side * (w / 2 + 1.5), ey - 1, 1.0, line);
    // A closed eye has no white, iris, lower lid or bags, so nothing below applies to it.
    return;
  }
  // The eye: white, iris, pupil, highlight, then the upper lid.
  Canvas eye(W, H, kKey);
  // The eyeball is built on its own canvas so that the half-closed variant can erase the rows
  // above the centre without harming the brow already on the target.
  FillEllipse(eye, ex - w / 2, ey - h / 2, w, h, white);
  // The iris is a little taller than the white and set slightly low, so it reaches the lids and
  // leaves no white line under it.
  const double iw = std::max(3.0, w * 0.55), ih = h + 0.5;
  FillEllipse(eye, ex - iw / 2, ey - ih / 2 + 0.3, iw, ih, C(e.iris));
  FillEllipse(eye, ex - iw / 4, ey - ih / 4 + 0.5, iw / 2, ih / 2, Dark(e.iris, 40));
  // The glint sits at the upper left in both eyes and is not mirrored, in keeping with the light
  // on the face.
  eye.Set(static_cast<int>(ex - iw / 4), static_cast<int>(ey - ih / 4), white);
  if (e.lashes) eye.Set(static_cast<int>(ex + iw / 4), static_cast<int>(ey + ih / 4), Light(e.iris, 40));
  // Tilt: shift the outer half of the rows.
  if (variant == 1) {
    // Half closed: the upper half is lid.
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        if (eye.At(x, y) != kKey && y < ey) eye.Set(x, y, kKey);
      }
    }
  }
  Blit(c, eye, 0, 0);
  // The upper lid lies on the eye's top edge when open, and half a pixel above the centre when
  // half closed, where it covers the cut edge of the eyeball. The ends of the open lid are one
  // pixel lower than its middle, which bends it; the half-closed lid is flat but for the tilt.
  const double lid_y = variant == 1 ? ey - 0.5 : ey - h / 2;
  ThickLine(c, ex - w / 2 - 0.5, lid_y + t * 0.4 + (variant == 1 ? 0 : 1), ex, lid_y, e.lashes ? 1.8 : 1.5, line);
  ThickLine(c, ex, lid_y, ex + w / 2 + 0.5, lid_y - t * 0.4 + (variant == 1 ? 0 : 1), e.lashes ? 1.8 : 1.5, line);
  if (e.lashes) {
    ThickLine(c, ex + side * (w / 2), lid_y + 0.5, ex + side * (w / 2 + 2), lid_y - 1.5, 1.0, line);
  }
  // Lower lid and bags.
  Line(c, static_cast<int>(ex - w / 2 + 1), static_cast<int>(ey + h / 2 + 0.5), static_cast<int>(ex + w / 2 - 1),
       static_cast<int>(ey + h / 2 + 0.5), skin_shade);
  if (e.bags) Line(c, static_cast<int>(ex - w / 2 + 1), static_cast<int>(ey + h / 2 + 2.5), static_cast<int>(ex + w / 2 - 1),
                   static_cast<int>(ey + h / 2 + 2), skin_shade);
}

// Makes 50 shapes of three variants each, ordered by shape: frame n holds shape n / 3 and variant
// n % 3. Frame 100 of set 2 is therefore shape 133, half closed. Readers of the file and MouthSet
// depend on this order.
std::vector<Frame> EyeSet(Who who, int set) {
  const std::uint8_t line = C({50, 36, 30});
  // One fixed skin entry for the lower lid and the bags, since the eye frames carry no skin tone
  // and are laid over faces of all three.
  const std::uint8_t shade = static_cast<std::uint8_t>(kSkin0 + 2);
  return Frames(150, W, H, [&](Canvas& c, int n) {
    const EyeLook e = EyeOf(who, set * 50 + n / 3);
    // The eyes stand 8 to 10 px from the centre line. Sitter repeats this sum and Glasses puts its
    // lenses at the middle value, 9, so a change here has to be made there too.
    const double dx = 9 + e.gap;
    DrawEye(c, kCx - dx, -1, e, n % 3, line, shade);
    DrawEye(c, kCx + dx, 1, e, n % 3, line, shade);
  });
}

// ---- Mouths ----------------------------------------------------------------------

std::vector<Frame> MouthSet(Who who, int set, int shapes) {
  // Uses the frame order of EyeSet: closed, half open, wide open for each shape. The shape number
  // runs on through the sets, so set 1 begins with k = 50 and does not repeat set 0. For a boy's k
  // = 7 the width is 6 + 3 = 9 and the smile 0.5.
  return Frames(3 * shapes, W, H, [&](Canvas& c, int n) {
    const int k = n / 3 + set * 50, variant = n % 3;
    const bool girl = who == Who::Girl || who == Who::Woman;
    const double w = (girl ? 5 : 6) + k % 4 + (who == Who::Man ? 1 : 0);
    // Takes the values -0.5, 0.5 and 1.5. It is subtracted from the corners' y, so the first one
    // turns them slightly down.
    const double smile = (k / 4) % 3 - 0.5;  // corners up by this much
    const std::uint8_t line = girl ? C({170, 70, 70}) : C({120, 60, 50});
    const std::uint8_t inside = C({150, 40, 50}), teeth = C({250, 250, 250}), tongue = C({220, 110, 110});
    const double y = kMouthY;
    if (variant == 0) {
      ThickLine(c, kCx - w / 2, y - smile, kCx, y, 1.2, line);
      ThickLine(c, kCx, y, kCx + w / 2, y - smile, 1.2, line);
    } else {
      // The opening's size comes from the closed width: for w = 8 it is 5.6 x 2.5 half open and
      // 7.2 x 4.5 wide open. The larger ellipse below it in the line colour leaves a half-pixel
      // lip around.
      const double oh = variant == 1 ? 2.5 : 4.5, ow = variant == 1 ? w * 0.7 : w * 0.9;
      FillEllipse(c, kCx - ow / 2 - 0.5, y - oh / 2 - 0.5, ow + 1, oh + 1, line);
      FillEllipse(c, kCx - ow / 2, y - oh / 2, ow, oh, inside);
      if (variant == 2) {
        FillRect(c, static_cast<int>(kCx - ow / 2 + 1), static_cast<int>(y - oh / 2), static_cast<int>(ow - 1), 1, teeth);
        // The tongue begins at the mouth's middle line and is half as high as the opening, so it
        // ends at the lower lip.
        FillEllipse(c, kCx - ow / 4, y, ow / 2, oh / 2, tongue);
      }
    }
    if (girl && variant == 0 && k % 2 == 0) c.Set(static_cast<int>(kCx), static_cast<int>(y + 1), C({220, 140, 140}));
    if (who == Who::Man && set == 1) {
      // The second set: a moustache above the mouth.
      const std::uint8_t hair = (k % 3 == 0) ? C({150, 150, 150}) : C({50, 40, 36});
      // Painted after the mouth in each of the three variants, so it does not flicker when the man
      // speaks. It fills the rows from about 52 to 55, between the nose and the lips.
      FillPolygon(c, {{kCx - w / 2 - 2, y - 1.5}, {kCx - 1, y - 4.5}, {kCx + 1, y - 4.5}, {kCx + w / 2 + 2, y - 1.5},
                      {kCx + 1, y - 2.5}, {kCx - 1, y - 2.5}},
                  hair);
    }
  });
}

// ---- Hair ---------------------------------------------------------------------------

struct HairLook {
  Rgb colour;
  double volume;     // above the skull
  double fringe;     // lowest line of the fringe over the forehead
  int fringe_kind;   // 0 straight, 1 swept left, 2 swept right, 3 parted, 4 spiky, 5 short crop
  double sides;      // lowest line beside the face
  double back;       // lowest line of hair behind the shoulders (0 none)
  int extra;         // 0 none, 1 pigtails, 2 top bun, 3 spiky top, 4 receding, 5 side ponytail
  // Boys and men lower this value below 40, which also makes DrawHair add sideburns. Girls and
  // women keep the default.
  double cap_bottom = 40;  // the mass over the skull ends here beside the face
};

// Most styles pick from the first entries by a remainder of their number. The last one is the grey
// that HairOf gives to each fourth man and each fifth woman.
const Rgb kHairColours[8] = {{34, 30, 34}, {60, 42, 32}, {92, 62, 40}, {130, 90, 56},
                             {40, 36, 50}, {150, 110, 64}, {110, 56, 40}, {160, 160, 164}};

HairLook HairOf(Who who, int k) {
  HairLook h{};
  h.colour = kHairColours[k % 5];
  h.volume = 3 + k % 3;
  h.fringe_kind = (k / 3) % 6;
  switch (who) {
    case Who::Boy:
      h.fringe = 22 + (k / 5) % 4 * 2;
      h.sides = 34 + k % 3;
      h.extra = (k / 18) % 5 == 3 ? 3 : 0;
      if (k % 11 == 7) h.colour = kHairColours[5];
      // The crop changes kind and volume together, as a full cap would not suit so short a fringe.
      if (k % 13 == 5) { h.fringe_kind = 5; h.volume = 1; }
      h.cap_bottom = h.sides;
      break;
    case Who::Girl:
      h.fringe = 26 + (k / 5) % 3 * 2;
      h.sides = 48 + (k % 4) * 6;
      // A third of the girls' styles have no hair at the back; the others reach row 62, 72 or 82.
      h.back = (k / 4) % 3 == 0 ? 0 : 62 + (k % 3) * 10;
      // The extra changes by dozens of styles: none, pigtails, bun, side ponytail, then again from
      // the start. Style 40 is in the fourth dozen and has the side ponytail.
      h.extra = (k / 12) % 4 == 1 ? 1 : ((k / 12) % 4 == 2 ? 2 : ((k / 12) % 4 == 3 ? 5 : 0));
      // Spiky and cropped fringes become straight ones here; men and women replace kinds in the
      // same way below.
      if (h.fringe_kind == 4 || h.fringe_kind == 5) h.fringe_kind = 0;
      break;
    case Who::Man:
      h.colour = k % 4 == 3 ? kHairColours[7] : kHairColours[k % 3];
      h.fringe = 20 + (k / 5) % 3 * 2;
      h.sides = 36;
      h.volume = 2 + k % 2;
      h.extra = k % 6 == 4 ? 4 : 0;
      if (h.fringe_kind == 4) h.fringe_kind = 3;
      h.cap_bottom = 35;
      break;
    case Who::Woman:
      h.colour = k % 5 == 4 ? kHairColours[7] : kHairColours[k % 4];
      h.fringe = 24 + (k / 5) % 3 * 2;
      h.sides = 46 + (k % 3) * 6;
      h.back = k % 3 == 0 ? 0 : 64;
      h.extra = k % 4 == 1 ? 2 : 0;
      if (h.fringe_kind >= 4) h.fringe_kind = 3;
      break;
  }
  return h;
}

// Builds the hair on its own canvas by adding masses and cutting with kKey, in an order that
// matters: back, cap, side locks, the cut for the forehead, then the extras, the shine, the
// strands and last the outline. The face is not considered here; the mask takes away what lies
// over it afterwards.
void DrawHair(Canvas& c, const HairLook& h) {
  const std::uint8_t base = C(h.colour), dark = Dark(h.colour, 55), light = Light(h.colour, 30);
  Canvas hair(W, H, kKey);
  // Volume widens the cap and raises it: volume 3 gives a half width of 22.8 and a top at row 12.
  // Even volume 1 gives 21.6, more than the widest face's 20.
  const double rx = 21 + h.volume * 0.6, top = 15 - h.volume;
  // The mass over the skull and beside the face.
  if (h.back > 0) {
    FillPolygon(hair, {{kCx - rx - 1, 40}, {kCx - rx + 1, h.back}, {kCx - 12, h.back + 3}, {kCx + 12, h.back + 3},
                       {kCx + rx - 1, h.back}, {kCx + rx + 1, 40}},
                base);
  }
  // The cap has a canvas of its own because parts of it are cut away. Cutting directly in the hair
  // canvas would also remove the back hair painted just before.
  Canvas cap(W, H, kKey);
  if (h.extra == 4) {
    // Receding: only the back and the sides.
    FillEllipse(cap, kCx - rx, top + 8, 2 * rx, 34, base);
    // Punches the bald front out of the lower cap, leaving a ring at the sides.
    FillEllipse(cap, kCx - rx + 6, top + 4, 2 * rx - 12, 20, kKey);
  } else {
    FillEllipse(cap, kCx - rx, top, 2 * rx, 2 * (kCheekY - top) - 2, base);
  }
  // Removes the ellipse's lower half from cap_bottom down. The rectangle is deliberately as high
  // as the frame and runs past its end, so FillRect has to clip.
  FillRect(cap, 0, static_cast<int>(h.cap_bottom), W, H, kKey);
  Blit(hair, cap, 0, 0);
  // Short styles: sideburns in front of the ears, joining the cap to the
  // face (cut by the mask where a face is wider).
  if (h.cap_bottom < 40) {
    FillPolygon(hair, {{kCx - 21, h.cap_bottom - 4}, {kCx - 16.5, h.cap_bottom - 4}, {kCx - 17, h.cap_bottom + 6}, {kCx - 19.5, h.cap_bottom + 5}}, base);
    FillPolygon(hair, {{kCx + 21, h.cap_bottom - 4}, {kCx + 16.5, h.cap_bottom - 4}, {kCx + 17, h.cap_bottom + 6}, {kCx + 19.5, h.cap_bottom + 5}}, base);
  }
  // Side locks down to the side length, just outside the face.
  FillPolygon(hair, {{kCx - rx, 36}, {kCx - 16, 36}, {kCx - 17, h.sides}, {kCx - rx + 1, h.sides - 2}}, base);
  FillPolygon(hair, {{kCx + rx, 36}, {kCx + 16, 36}, {kCx + 17, h.sides}, {kCx + rx - 1, h.sides - 2}}, base);
  // The forehead: cut away below the fringe's outline.
  auto fringe_at = [&](double x) {
    // The formulas are made for u from -1 to 1. With the fringe at 26, kind 1 runs from 22 on the
    // left to 27 on the right, kind 2 runs the other way, and kind 3 is 21 at the parting and 27
    // at the temples. Kind 5 ignores the fringe value.
    const double u = (x - kCx) / 18;  // -1 .. 1 across the forehead
    switch (h.fringe_kind) {
      case 1: return h.fringe - 4 + 5 * (u + 1) / 2;
      case 2: return h.fringe + 1 - 5 * (u + 1) / 2;
      case 3: return h.fringe - 5 + 6 * std::fabs(u);
      case 4: return h.fringe - 2 + 3 * std::fabs(std::sin(x * 0.9));
      case 5: return 19.0;
      default: return h.fringe;
    }
  };
  for (int x = 0; x < W; ++x) {
    // Limits the cut to columns 27 to 60, so the side locks outside them stay whole. Adding 0.5
    // measures from the pixel's middle.
    if (std::fabs(x + 0.5 - kCx) > 17) continue;
    const int from = static_cast<int>(std::lround(fringe_at(x + 0.5)));
    for (int y = from; y < 40; ++y) hair.Set(x, y, kKey);
  }
  // The extras come after the forehead is cut, so that cut cannot take a piece out of them.
  if (h.extra == 1) {
    FillEllipse(hair, kCx - rx - 9, 44, 11, 24, base);
    FillEllipse(hair, kCx + rx - 2, 44, 11, 24, base);
  } else if (h.extra == 2) {
    FillEllipse(hair, kCx - 8, top - 8, 16, 13, base);
  } else if (h.extra == 3) {
    // Five overlapping spikes 8 px apart, with tips alternating between 4 px and 1 px above the
    // cap.
    for (int i = 0; i < 5; ++i) {
      const double x = kCx - 16 + 8 * i;
      FillPolygon(hair, {{x - 6, top + 10}, {x + 2, top - 4 + (i % 2) * 3}, {x + 6, top + 10}}, base);
    }
  } else if (h.extra == 5) {
    FillEllipse(hair, kCx + rx - 4, 30, 12, 30, base);
  }
  // Shine and strands.
  Canvas shine(W, H, kKey);
  RingEllipse(shine, kCx - rx + 5, top + 4, 2 * rx - 10, 26, 2, light);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // Takes over the ring just where plain hair lies beneath it, near the top and mostly on the
      // left. Skipping other pixels keeps the shine off the bare forehead and outside the hair.
      if (shine.At(x, y) != kKey && hair.At(x, y) == base && y < top + 12 && x < kCx + 6) hair.Set(x, y, light);
    }
  }
  for (int i = -2; i <= 2; ++i) {
    const double x = kCx + i * 6;
    const double bottom = std::min(fringe_at(x) - 1, 30.0);
    // A strand needs room between the cap's top and the fringe. Cropped hair ends at row 19 and
    // fails this test, so it gets none.
    if (bottom > top + 8) ThickLine(hair, x - 1, top + 8, x + i * 0.8, bottom, 0.8, dark);
  }
  // Comes after all cuts and additions, so the dark edge follows the final shape, fringe included.
  Outline(hair, dark);
  Blit(c, hair, 0, 0);
}

std::vector<Frame> HairSet(Who who, int count) {
  return Frames(count, W, H, [&](Canvas& c, int n) { DrawHair(c, HairOf(who, n)); });
}

// ---- Accessories and backdrops --------------------------------------------------

void Glasses(Canvas& c, bool round, bool dark_lens, Rgb frame) {
  const std::uint8_t f = C(frame), lens = dark_lens ? C({40, 40, 50}) : kKey;
  for (int side : {-1, 1}) {
    // The lenses are 12 px wide and centred 9 px from the middle, so they fill columns 29 to 40
    // and 47 to 58. The bridge drawn below fills the six columns between them.
    const double x = kCx + side * 9 - 6, y = kEyeY - 4;
    if (round) {
      if (dark_lens) FillEllipse(c, x, y, 12, 9, lens);
      RingEllipse(c, x, y, 12, 9, 1.2, f);
    } else {
      if (dark_lens) FillRect(c, static_cast<int>(x), static_cast<int>(y), 12, 8, lens);
      FrameRect(c, static_cast<int>(x), static_cast<int>(y), 12, 8, f);
    }
  }
  FillRect(c, static_cast<int>(kCx) - 3, static_cast<int>(kEyeY) - 2, 6, 1, f);
}

std::vector<Frame> Accessories() {
  return Frames(8, W, H, [](Canvas& c, int n) {
    switch (n) {
      case 0: Glasses(c, true, false, {60, 60, 70}); break;
      case 1: Glasses(c, false, false, {140, 40, 50}); break;
      case 2: Glasses(c, false, true, {30, 30, 30}); break;
      case 3:  // a plaster on the cheek
        FillRect(c, 54, 48, 8, 4, C({236, 200, 160}));
        FrameRect(c, 54, 48, 8, 4, C({190, 150, 110}));
        break;
      case 4: Glasses(c, false, false, {80, 70, 60}); break;
      case 5: Glasses(c, true, false, {180, 150, 60}); break;
      case 6:  // stubble
        for (int y = 58; y < 66; ++y) {
          for (int x = 34; x < 55; ++x) {
            // A fixed pattern instead of random dots, so the picture comes out the same each time.
            // It hits the pixels whose x and y leave the same remainder when divided by 5, one in
            // five of each row.
            if (((x * 7 + y * 13) % 5) == 0) c.Set(x, y, C({90, 80, 76}));
          }
        }
        break;
      default: Glasses(c, true, true, {30, 30, 30}); break;
    }
  });
}

// One table for both backdrop files: the moving ones index it with their own number, the still
// ones with their number less MOOD_ANIMATED_COUNT. It supplies the colours, top and bottom, of
// backdrops that have no case of their own.
const Rgb kBackdrops[12][2] = {{{255, 214, 140}, {250, 160, 90}}, {{190, 230, 255}, {110, 170, 235}},
                               {{210, 245, 200}, {120, 200, 130}}, {{255, 210, 230}, {235, 140, 180}},
                               {{232, 232, 236}, {180, 184, 196}}, {{220, 205, 250}, {160, 130, 220}},
                               {{255, 245, 180}, {240, 200, 80}}, {{170, 200, 230}, {80, 110, 170}},
                               {{250, 190, 170}, {220, 90, 80}}, {{200, 240, 240}, {90, 180, 190}},
                               {{120, 120, 150}, {50, 50, 80}}, {{240, 230, 210}, {200, 170, 130}}};

// A four-pointed sparkle centred on (x, y).
void Sparkle(Canvas& c, double x, double y, double r, std::uint8_t colour) {
  // Two narrow diamonds, one upright and one lying, each a quarter as thick as it is long,
  // crossing at the centre.
  FillPolygon(c, {{x, y - r}, {x + r / 4, y}, {x, y + r}, {x - r / 4, y}}, colour);
  FillPolygon(c, {{x - r, y}, {x, y - r / 4}, {x + r, y}, {x, y + r / 4}}, colour);
}

// The backdrops carry the speaker's mood (data/message_scenery.h); the ones
// without a mood keep a plain colour wash with a gentle pattern.
void MoodStill(Canvas& c, int backdrop) {
  // Used by the default case alone. The backdrop must not be below MOOD_ANIMATED_COUNT, or the
  // index would be negative.
  const int n = backdrop - MOOD_ANIMATED_COUNT;
  auto wash = [&](Rgb top, Rgb bottom) { Gradient(c, 0, 0, W, H, Ramp(top, bottom, 6)); };
  switch (backdrop) {
    case MOOD_STERN: {  // hard dark-red diagonals
      const Rgb a{176, 76, 64}, b{96, 34, 32};
      wash(a, b);
      // Each stripe leans to the right by the frame's height on its way up. Starting at -H brings
      // in the stripes that cross just the upper left corner.
      for (int x = -H; x < W; x += 14) {
        FillPolygon(c, {{x + 0.0, H}, {x + 5.0, H}, {x + 5.0 + H, 0}, {x + 0.0 + H, 0}}, Dark(a, 55));
      }
      break;
    }
    case MOOD_CHEERFUL: {  // warm yellow with little flowers
      const Rgb a{255, 244, 176}, b{250, 196, 104};
      wash(a, b);
      const double at[6][2] = {{12, 14}, {70, 10}, {40, 40}, {10, 70}, {76, 62}, {50, 84}};
      for (const auto& p : at) {
        for (int k = 0; k < 5; ++k) {
          const double t = k * 2 * M_PI / 5;
          FillEllipse(c, p[0] + 4 * std::cos(t) - 3, p[1] + 4 * std::sin(t) - 3, 6, 6, Light({255, 150, 120}, 30));
        }
        FillEllipse(c, p[0] - 2, p[1] - 2, 4, 4, C({255, 250, 220}));
      }
      break;
    }
    case MOOD_NEUTRAL:  // an even blue-grey
      wash({228, 234, 242}, {184, 196, 216});
      break;
    case MOOD_TROUBLED: {  // muddled purple with tangled lines
      const Rgb a{214, 204, 230}, b{150, 138, 182};
      wash(a, b);
      for (int k = 0; k < 4; ++k) {
        for (int x = 0; x < W; ++x) {
          // Each line is drawn in steps of one column, from the curve's height here to its height
          // at the next column, so the steps join. The term k * 1.7 shifts the waves against each
          // other.
          const double y = 14 + k * 22 + 6 * std::sin(x / 6.0 + k * 1.7);
          const double y2 = 14 + k * 22 + 6 * std::sin((x + 1) / 6.0 + k * 1.7);
          ThickLine(c, x, y, x + 1, y2, 1.4, Dark(b, 75));
        }
      }
      break;
    }
    case MOOD_TIRED: {  // faded olive with drooping lines
      const Rgb a{216, 216, 194}, b{164, 164, 134};
      wash(a, b);
      for (int x = 6; x < W; x += 10) {
        // The remainder makes lengths that look irregular but stay the same on each run: x = 6
        // gives 16 + 42 % 22 = 36.
        const int len = 16 + (x * 7) % 22;
        ThickLine(c, x, 0, x + 2, len, 1.2, Dark(b, 78));
      }
      break;
    }
    case MOOD_GLOOMY: {  // dark blue with heavy lines hanging from the top
      const Rgb a{112, 116, 146}, b{52, 54, 84};
      wash(a, b);
      for (int x = 3; x < W; x += 5) {
        const int len = 30 + (x * 13) % 34;
        FillRect(c, x, 0, 2, len, Dark(a, 40));
      }
      break;
    }
    default:
      wash(kBackdrops[n][0], kBackdrops[n][1]);
      FrameRect(c, 0, 0, W, H, Dark(kBackdrops[n][1], 60));
      // Leaves before the common grey frame below, which would paint over the coloured one just
      // drawn. MoodMoving ends its default case in the same way.
      return;
  }
  FrameRect(c, 0, 0, W, H, Near(60, 60, 70));
}

// Draws one of the three phases, 0 to 2, of a moving backdrop. Several patterns move by a third of
// their own spacing per phase, so that phase 2 leads back into phase 0 without a jump. Changing a
// step or a spacing alone breaks this.
void MoodMoving(Canvas& c, int b, int phase) {
  auto wash = [&](Rgb top, Rgb bottom) { Gradient(c, 0, 0, W, H, Ramp(top, bottom, 6)); };
  switch (b) {
    case MOOD_CALM: {  // pale water with slow ripples
      const Rgb a{214, 242, 236}, d{150, 208, 208};
      wash(a, d);
      for (int k = 0; k < 3; ++k) {
        // Radii are 18 apart and grow by 6 per phase, so after three phases each ring stands where
        // the next one began: 10, 16, 22, then 28.
        const double r = 10 + k * 18 + phase * 6;
        RingEllipse(c, 44 - r, 46 - r * 0.7, 2 * r, 1.4 * r, 1.2, Light(d, 40));
      }
      break;
    }
    case MOOD_DROWSY: {  // lavender with z's drifting up
      const Rgb a{204, 194, 240}, d{122, 112, 190};
      wash(a, d);
      const std::uint8_t ink = Light(a, 60);
      for (int i = 0; i < 4; ++i) {
        const double x = 14 + i * 18, y = std::fmod(84 - i * 21 - phase * 6 + 96, 96.0) - 4, s = 6 + i % 2 * 3;
        ThickLine(c, x, y, x + s, y, 1.3, ink);
        ThickLine(c, x + s, y, x, y + s, 1.3, ink);
        ThickLine(c, x, y + s, x + s, y + s, 1.3, ink);
      }
      break;
    }
    case MOOD_RESOLUTE: {  // flames rising from the bottom
      const Rgb a{255, 210, 130}, d{228, 70, 40};
      wash(a, d);
      for (int i = 0; i < 6; ++i) {
        // Heights lie between 40 and 63 and jump from phase to phase: flame 2 in phase 1 has 40 +
        // 45 % 24 = 61.
        const double x = i * 16 - 4, h = 40 + ((i * 17 + phase * 11) % 24);
        FillPolygon(c, {{x, H}, {x + 8, H - h}, {x + 18, H}}, C({255, 140, 40}));
        FillPolygon(c, {{x + 4, H}, {x + 9, H - h * 0.6}, {x + 14, H}}, C({255, 230, 120}));
      }
      break;
    }
    case MOOD_GRAVE: {  // slate with heavy lines falling
      const Rgb a{112, 118, 132}, d{48, 52, 64};
      wash(a, d);
      for (int x = 4; x < W; x += 9) {
        const int y = ((x * 11) % 40 + phase * 10) % 60 - 20;
        // Lines may begin up to 20 rows above the frame, so FillRect has to clip here too.
        FillRect(c, x, y, 2, 40, Dark(a, 45));
      }
      break;
    }
    case MOOD_COLD: {  // a pale winter morning: snow drifting down, frosty breath
      const Rgb a{236, 244, 252}, d{168, 196, 226};
      wash(a, d);
      const std::uint8_t flake = C({255, 255, 255}), shade = Dark(d, 85);
      for (int i = 0; i < 14; ++i) {
        const double x = std::fmod(i * 23.0 + phase * 3 + (i % 3) * 5, W + 0.0);
        // Wraps 8 rows later than the frame ends and then moves up by 4, so that flakes wrap
        // around near the edges and not in view. Flake 1 goes from (28, 33) in phase 0 to (31, 41)
        // in phase 1.
        const double y = std::fmod(i * 37.0 + phase * 8, H + 8.0) - 4;
        FillEllipse(c, x - 1, y - 1, 5, 5, shade);
        FillEllipse(c, x - 2, y - 2, 5, 5, flake);
      }
      // Drawn after the flakes, so they vanish into the snow.
      FillRect(c, 0, H - 10, W, 10, C({246, 250, 255}));  // snow lying at the bottom
      break;
    }
    case MOOD_DELIGHTED: {  // bright pink with rays and twinkling sparkles
      const Rgb a{255, 226, 242}, d{250, 150, 200};
      wash(a, d);
      for (int r = 0; r < 8; ++r) {
        // Eight rays stand 45 degrees apart and turn by 15 per phase, so three phases bring each
        // to its neighbour's place. Their length of 90 passes the frame's farthest corner, about
        // 64 px from the centre.
        const double t = (r * 45 + phase * 15) * M_PI / 180;
        FillPolygon(c,
                    {{44, 46},
                     {44 + 90 * std::cos(t), 46 + 90 * std::sin(t)},
                     {44 + 90 * std::cos(t + 0.2), 46 + 90 * std::sin(t + 0.2)}},
                    Light(a, 40));
      }
      const double at[5][2] = {{14, 16}, {70, 20}, {22, 70}, {66, 74}, {44, 10}};
      for (int i = 0; i < 5; ++i) {
        // Each sparkle is dark in one of the three phases and changes size between 5 and 7. The
        // first one shows in phases 0 and 1 and is gone in phase 2.
        if ((i + phase) % 3 != 2) Sparkle(c, at[i][0], at[i][1], 5 + (i + phase) % 2 * 2, C({255, 250, 210}));
      }
      break;
    }
    default: {
      wash(kBackdrops[b][0], kBackdrops[b][1]);
      const std::uint8_t glow = Light(kBackdrops[b][0], 50);
      // Backdrops without a case of their own get one of three patterns by their number.
      switch (b % 3) {
        case 0:  // rays turning
          for (int r = 0; r < 8; ++r) {
            const double t = (r * 45 + phase * 15) * M_PI / 180;
            FillPolygon(c,
                        {{44, 46},
                         {44 + 90 * std::cos(t), 46 + 90 * std::sin(t)},
                         {44 + 90 * std::cos(t + 0.2), 46 + 90 * std::sin(t + 0.2)}},
                        glow);
          }
          break;
        case 1:  // rising bubbles
          for (int i = 0; i < 7; ++i) {
            // Bubbles rise by 5 px per phase and come in again at the bottom: bubble 1 is at 277
            // mod 96 - 4 = 81 first and at 76 next.
            const double y = std::fmod(90 - i * 13 - phase * 5 + 200, 96.0) - 4;
            RingEllipse(c, 6 + i * 11, y, 7, 7, 1.2, glow);
          }
          break;
        default:  // sliding stripes
          // Stripes are 12 px apart and slide by 4 per phase, which closes the loop. The range
          // goes 20 px beyond both edges because the stripes slant by that much.
          for (int x = -20; x < W + 20; x += 12) {
            FillPolygon(
                c,
                {{x + phase * 4.0, 0}, {x + phase * 4.0 + 5, 0}, {x + phase * 4.0 - 15, H}, {x + phase * 4.0 - 20, H}},
                glow);
          }
          break;
      }
      FrameRect(c, 0, 0, W, H, Dark(kBackdrops[b][1], 60));
      return;
    }
  }
  FrameRect(c, 0, 0, W, H, Near(60, 60, 70));
}

// "message\bg0.v12": the still backdrops 12..23; "message\bg1.v12": the
// animated backdrops 0..11, three frames each.
std::vector<Frame> StillBackdrops() {
  return Frames(
      12, W, H, [](Canvas& c, int n) { MoodStill(c, n + MOOD_ANIMATED_COUNT); }, -1);
}

std::vector<Frame> MovingBackdrops() {
  // Three phases of one backdrop follow each other, so frame 16 is backdrop 5 in phase 1.
  return Frames(
      36, W, H, [](Canvas& c, int n) { MoodMoving(c, n / 3, n % 3); }, -1);
}

// Turns the person and the set into template arguments, which yields a function without
// parameters, the form in which the list of pictures calls its makers.
template <Who kWho, int kSet>
std::vector<Frame> Eyes() { return EyeSet(kWho, kSet); }

template <Who kWho, int kSet, int kShapes>
std::vector<Frame> Mouths() { return MouthSet(kWho, kSet, kShapes); }

// A portrait put together from the part layers the way the program does
// it (hair cut by the face's mask), for the wear thumbnails.
Canvas Sitter(bool girl, const Outfit& wear, int face, int eyes, int hair, int mouth) {
  // The layers go on from back to front: body, clothes, face, eyes, hair, mouth. Each part starts
  // on an empty canvas and is then laid over the others, so a hole cut with kKey shows the layer
  // below instead of erasing it. The face code carries the tone, and the body takes its own from
  // it with face / 11.
  Canvas c(W, H, kKey);
  auto put = [&](auto draw) {
    Canvas layer(W, H, kKey);
    draw(layer);
    Blit(c, layer, 0, 0);
  };
  put([&](Canvas& l) { DrawBody(l, face / 11); });
  put([&](Canvas& l) { DrawOutfit(l, wear); });
  put([&](Canvas& l) { DrawFace(l, face); });
  const EyeLook e = EyeOf(girl ? Who::Girl : Who::Boy, eyes);
  put([&](Canvas& l) {
    DrawEye(l, kCx - 9 - e.gap, -1, e, 0, C({50, 36, 30}), static_cast<std::uint8_t>(kSkin0 + 2));
    DrawEye(l, kCx + 9 + e.gap, 1, e, 0, C({50, 36, 30}), static_cast<std::uint8_t>(kSkin0 + 2));
  });
  // Hair keeps its own canvas until the mask has cut it; once it is on the portrait, hair and face
  // could not be told apart. The mask depends on the shape alone, hence face % 11.
  Canvas hair_layer(W, H, kKey);
  DrawHair(hair_layer, HairOf(girl ? Who::Girl : Who::Boy, hair));
  Canvas mask(W, H, kKey);
  DrawMask(mask, face % 11);
  for (std::size_t i = 0; i < hair_layer.px.size(); ++i) {
    if (mask.px[i] == kMaskInk) hair_layer.px[i] = kKey;
  }
  Blit(c, hair_layer, 0, 0);
  // Draws shapes 0 to mouth, the fewest that contain the wanted one, and takes its first variant,
  // the closed mouth at frame 3 * mouth.
  const std::vector<Frame> mouths = MouthSet(girl ? Who::Girl : Who::Boy, 0, mouth + 1);
  Blit(c, mouths[static_cast<std::size_t>(3 * mouth)].canvas, 0, 0);
  return c;
}

// Thumbnails of the thirty wear designs: frames 0-29 for a co-educational
// school (a girl and a boy), 30-59 for a boys' school (a boy).
std::vector<Frame> WearThumbnails() {
  return Frames(60, 100, 134, [](Canvas& c, int n) {
    const int d = n % 30;
    Gradient(c, 0, 0, 100, 134, Ramp({250, 250, 246}, {220, 228, 236}, 5));
    FrameRect(c, 0, 0, 100, 134, Near(150, 160, 176));
    if (n >= 30) {
      // Face, eyes and hair vary with the design so that neighbouring thumbnails show different
      // people. All these face codes are below 11 and therefore have tone 0.
      Blit(c, Sitter(false, BoyWear(d), 3 + d % 5, 10 + d, 2 + d % 7, 4), 6, 20);
    } else {
      const Canvas girl = Sitter(true, GirlWear(d), 1 + d % 4, 20 + d, 3 + d % 9, 6);
      const Canvas boy = Sitter(false, BoyWear(d), 3 + d % 5, 10 + d, 2 + d % 7, 4);
      for (int y = 0; y < H; ++y) {
        for (int x = 0; x < 50; ++x) {
          const std::uint8_t g = girl.At(x + 19, y), b = boy.At(x + 19, y);
          if (g != kKey) c.Set(x, 20 + y, g);
          if (b != kKey) c.Set(50 + x, 20 + y, b);
        }
      }
      FillRect(c, 50, 20, 1, 92, Near(200, 204, 214));
    }
    TextStyle ts{11, Near(80, 90, 110), Face::Gothic, true};
    TextCentred(c, 0, 2, 100, 16, std::string(PortraitWord("Design")) + " " + std::to_string(d + 1), ts);
  }, -1);
}

std::vector<Frame> WearPlates() {
  // The words are looked up once, at the first call, and kept as pointers, so the label text must
  // stay in memory afterwards. The last two names are for sailor suits.
  static const char* const kKinds[12] = {
      PortraitWord("Gakuran"),     PortraitWord("GakuranNavy"), PortraitWord("BlazerNavy"),
      PortraitWord("BlazerGrey"),  PortraitWord("BlazerBrown"), PortraitWord("BlazerBlack"),
      PortraitWord("BlazerGreen"), PortraitWord("Vest"),        PortraitWord("BlazerRed"),
      PortraitWord("VestGrey"),    PortraitWord("Sailor"),      PortraitWord("SailorBlack")};
  return Frames(60, 94, 16, [](Canvas& c, int n) {
    const int d = n % 30;
    FillRoundRect(c, 0, 0, 94, 16, 4, Near(60, 120, 70));
    // Frame n names the design of thumbnail n. The first thirty ask GirlWear for the cut, so a
    // sailor suit takes one of the last two names by odd or even d: design 4 takes the first of
    // them, design 1 the second. The other plates use the position among the ten basic designs.
    std::string name = n >= 30 ? kKinds[d % 10] : (GirlWear(d).wear == Wear::Sailor ? kKinds[10 + d % 2] : kKinds[d % 10]);
    name += ' ';
    name += std::to_string(d + 1);
    TextStyle ts{10, kWhite, Face::Gothic, false};
    TextCentred(c, 0, 0, 94, 16, name, ts);
  });
}

}  // namespace
}  // namespace draw_portraits

// Gives the frames of one part by its file path, or an empty list if the path is unknown. The
// comparison is exact, including capitals, and these paths mix .v12 and .V12. Building the list
// draws nothing; just the maker found is run, again on each call.
std::vector<Frame> PortraitPart(const char* path) {
  std::vector<PictureMaker> parts;
  AddPortraitPictures(parts);
  for (const PictureMaker& m : parts) {
    if (m.path == path) return m.draw();
  }
  return {};
}


// Appends a path and a drawing function for each portrait file; the drawing itself waits until
// somebody calls the maker. The frame counts must agree with the number ranges the helpers expect.
void AddPortraitPictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("message\\body.v12", [] {
    return Frames(3, draw_portraits::W, draw_portraits::H, [](Canvas& c, int n) { draw_portraits::DrawBody(c, n); });
  });
  add("message\\face.v12", [] {
    // Eleven shapes in three tones, tone by tone. The mask below needs eleven frames, as a tone
    // does not change the outline.
    return Frames(33, draw_portraits::W, draw_portraits::H, [](Canvas& c, int n) { draw_portraits::DrawFace(c, n); });
  });
  add("message\\F_mask.V12", [] {
    return Frames(11, draw_portraits::W, draw_portraits::H, [](Canvas& c, int n) { draw_portraits::DrawMask(c, n); });
  });
  add("message\\fuku.v12", [] {
    return Frames(24, draw_portraits::W, draw_portraits::H,
                  [](Canvas& c, int n) { draw_portraits::DrawOutfit(c, draw_portraits::SchoolClothes(n)); });
  });
  add("message\\boy_fuku.V12", [] {
    return Frames(30, draw_portraits::W, draw_portraits::H,
                  [](Canvas& c, int n) { draw_portraits::DrawOutfit(c, draw_portraits::BoyWear(n)); });
  });
  add("message\\girl_fuku.V12", [] {
    return Frames(30, draw_portraits::W, draw_portraits::H,
                  [](Canvas& c, int n) { draw_portraits::DrawOutfit(c, draw_portraits::GirlWear(n)); });
  });
  add("message\\Oyaji_fuku.V12", [] {
    return Frames(32, draw_portraits::W, draw_portraits::H,
                  [](Canvas& c, int n) { draw_portraits::DrawOutfit(c, draw_portraits::ManClothes(n)); });
  });
  add("message\\Okan_fuku.V12", [] {
    return Frames(32, draw_portraits::W, draw_portraits::H,
                  [](Canvas& c, int n) { draw_portraits::DrawOutfit(c, draw_portraits::WomanClothes(n)); });
  });
  // Boys have five files of 50 eye shapes, which continue one numbering: file 4 starts at shape
  // 200.
  add("message\\Boy_eye0.v12", draw_portraits::Eyes<draw_portraits::Who::Boy, 0>);
  add("message\\Boy_eye1.v12", draw_portraits::Eyes<draw_portraits::Who::Boy, 1>);
  add("message\\Boy_eye2.v12", draw_portraits::Eyes<draw_portraits::Who::Boy, 2>);
  add("message\\Boy_eye3.v12", draw_portraits::Eyes<draw_portraits::Who::Boy, 3>);
  add("message\\Boy_eye4.v12", draw_portraits::Eyes<draw_portraits::Who::Boy, 4>);
  add("message\\Girl_eye0.v12", draw_portraits::Eyes<draw_portraits::Who::Girl, 0>);
  add("message\\Girl_eye1.v12", draw_portraits::Eyes<draw_portraits::Who::Girl, 1>);
  add("message\\Girl_eye2.v12", draw_portraits::Eyes<draw_portraits::Who::Girl, 2>);
  add("message\\Oyaji_eye.v12", draw_portraits::Eyes<draw_portraits::Who::Man, 0>);
  add("message\\Okan_eye.v12", draw_portraits::Eyes<draw_portraits::Who::Woman, 0>);
  add("message\\BOY_MOUTH0.V12", draw_portraits::Mouths<draw_portraits::Who::Boy, 0, 50>);
  add("message\\BOY_MOUTH1.V12", draw_portraits::Mouths<draw_portraits::Who::Boy, 1, 50>);
  add("message\\Girl_MOUTH0.V12", draw_portraits::Mouths<draw_portraits::Who::Girl, 0, 50>);
  add("message\\Girl_MOUTH1.V12", draw_portraits::Mouths<draw_portraits::Who::Girl, 1, 50>);
  add("message\\Oyaji_MOUTH0.V12", draw_portraits::Mouths<draw_portraits::Who::Man, 0, 50>);
  add("message\\Oyaji_MOUTH1.V12", draw_portraits::Mouths<draw_portraits::Who::Man, 1, 50>);
  // All 100 shapes in one file, where the others split them into two sets of 50.
  add("message\\Okan_MOUTH.V12", draw_portraits::Mouths<draw_portraits::Who::Woman, 0, 100>);
  add("message\\Boy_hair.v12", [] { return draw_portraits::HairSet(draw_portraits::Who::Boy, 96); });
  add("message\\Girl_hair.v12", [] { return draw_portraits::HairSet(draw_portraits::Who::Girl, 64); });
  add("message\\Oyaji_hair.v12", [] { return draw_portraits::HairSet(draw_portraits::Who::Man, 64); });
  add("message\\Okan_hair.v12", [] { return draw_portraits::HairSet(draw_portraits::Who::Woman, 32); });
  add("message\\option.v12", [] { return draw_portraits::Accessories(); });
  add("message\\bg0.v12", [] { return draw_portraits::StillBackdrops(); });
  add("message\\bg1.v12", [] { return draw_portraits::MovingBackdrops(); });
  add("making\\PtScUn01.v12", draw_portraits::WearThumbnails);
  add("making\\PtScUn02.v12", draw_portraits::WearPlates);
}

}  // namespace art
