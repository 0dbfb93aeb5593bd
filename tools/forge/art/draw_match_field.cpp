// The field view's pictures: the figure sheets of every action row, the
// slide and dive dust, the defence-depth markers of the pitching view and
// the two balls.
//
// A field sheet is drawn for the 0.6 scale of the field view: the draw puts
// a frame's top-left at (x - 18, y - 30) of the figure's place, so the feet
// stand at (30, 50) of the 60 x 60 frame. Frame = facing x frames of the
// action row + step, facings as the field model turns a figure toward where
// it goes: 0 toward home plate (down the picture), 1 down-left, 2 left, 3
// up-left, 4 away (up the picture), 5 up-right, 6 right, 7 down-right.
//
// Colours: fielders, catcher and pitcher wear the fielding side's block
// (22-51), runners, batters and base coaches the batting side's (52-81),
// umpires a fixed navy suit; the match writes the two blocks from the
// schools' uniforms. The figures the field view draws with the shadowed
// draw carry their shadow in 82; the ones it draws plainly (the pitcher's
// delivery, the base coaches, the dust) have none.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/forge/art/figure_rig.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_match_field {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The size the field sheets are drawn at: a standing player about 40 pixels
// tall in the frame, 24 on the screen.
constexpr double kFieldScale = 0.92;

enum class Wearer { Fielder, Catcher, Pitcher, Runner, Coach, Umpire };

struct FieldSheet {
  const char* name;
  int per_facing;  // frames of the action row (its byte 2)
  int total;       // frames of the sheet: 8 x per_facing, or more for a second reader
  Wearer who;
  bool shadow;     // drawn with the shadowed draw
  int show;        // the step the contact sheets show
};

// Every field sheet, with the action rows that draw it:
// s01/c01 actions 0, 1, 10; s02/c02 2; s03/c03 3; s04/c04 4; s05/c05 5;
// s06/c06 20; s07/c07 15; s08 13; s09/c09 22; s10/c10 21; s11/c11 19; s12
// 14; s13 45; r01 11, 12 (and the school's practice, which reads it as
// facing x 73 + step: 146 frames); r02 16; r03 17; r04 18; m01 30, 32 (the
// plate umpire standing, calling out); m02 31 (his safe sign); a01 33, 35
// (a base umpire standing, calling out); a02 34 (his safe sign); k01 40 and
// k02 41 (the base coaches); k04 42 and k05 48 (the opening scene's walk of
// the batting and the fielding file); f15-1 43 (the batting file's bow and
// the messenger's), f15-2 44 (the fielding file's bow); f15-3 46 (the
// messenger running out); f15-4 and f15-5 47 (pitcher and catcher at a
// mound visit).
const FieldSheet kSheets[] = {
    {"s01", 7, 56, Wearer::Fielder, true, 1},       {"s02", 11, 88, Wearer::Fielder, true, 2},
    {"s03", 6, 48, Wearer::Fielder, true, 3},       {"s04", 10, 80, Wearer::Fielder, true, 2},
    {"s05", 12, 96, Wearer::Fielder, true, 6},      {"s06", 17, 136, Wearer::Fielder, true, 12},
    {"s07", 11, 88, Wearer::Fielder, true, 4},      {"s08", 18, 144, Wearer::Pitcher, false, 11},
    {"s09", 16, 128, Wearer::Fielder, true, 8},     {"s10", 16, 128, Wearer::Fielder, true, 8},
    {"s11", 14, 112, Wearer::Fielder, true, 7},     {"s12", 6, 48, Wearer::Fielder, true, 3},
    {"s13", 12, 96, Wearer::Fielder, true, 3},      {"c01", 7, 56, Wearer::Catcher, true, 0},
    {"c02", 11, 88, Wearer::Catcher, true, 2},      {"c03", 6, 48, Wearer::Catcher, true, 3},
    {"c04", 10, 80, Wearer::Catcher, true, 2},      {"c05", 12, 96, Wearer::Catcher, true, 6},
    {"c06", 17, 136, Wearer::Catcher, true, 12},    {"c07", 11, 88, Wearer::Catcher, true, 4},
    {"c09", 16, 128, Wearer::Catcher, true, 8},     {"c10", 16, 128, Wearer::Catcher, true, 8},
    {"c11", 14, 112, Wearer::Catcher, true, 7},     {"r01", 10, 146, Wearer::Runner, true, 2},
    {"r02", 10, 80, Wearer::Runner, true, 2},       {"r03", 8, 64, Wearer::Runner, true, 5},
    {"r04", 15, 120, Wearer::Runner, true, 10},     {"m01", 13, 104, Wearer::Umpire, true, 8},
    {"m02", 10, 80, Wearer::Umpire, true, 6},       {"a01", 13, 104, Wearer::Umpire, true, 8},
    {"a02", 10, 80, Wearer::Umpire, true, 6},       {"k01", 7, 56, Wearer::Coach, false, 0},
    {"k02", 6, 48, Wearer::Coach, false, 3},        {"k04", 10, 80, Wearer::Runner, true, 2},
    {"k05", 10, 80, Wearer::Fielder, true, 2},      {"f15-1", 16, 128, Wearer::Runner, true, 8},
    {"f15-2", 16, 128, Wearer::Fielder, true, 8},   {"f15-3", 20, 160, Wearer::Fielder, true, 5},
    {"f15-4", 7, 56, Wearer::Pitcher, true, 3},     {"f15-5", 7, 56, Wearer::Catcher, true, 3},
};
constexpr int kSheetCount = static_cast<int>(sizeof kSheets / sizeof kSheets[0]);

FigureLook LookOf(const FieldSheet& s, bool special = false) {
  FigureLook look;
  look.special = special;
  look.shadow = s.shadow;
  switch (s.who) {
    case Wearer::Fielder:
      look.right = Held::None;
      look.left = Held::Glove;
      break;
    case Wearer::Catcher:
      look.dress = Dress::Catcher;
      look.right = Held::None;
      look.left = Held::Glove;
      break;
    case Wearer::Pitcher:
      look.right = Held::Ball;
      look.left = Held::Glove;
      break;
    case Wearer::Runner:
      look.side = 1;
      look.helmet = true;
      look.right = look.left = Held::None;
      break;
    case Wearer::Coach:
      look.side = 1;
      look.helmet = true;
      look.right = look.left = Held::None;
      break;
    case Wearer::Umpire:
      // The plate umpire (m sheets) in protector and mask, the base umpires bare-faced.
      look.dress = s.name[0] == 'm' ? Dress::Umpire : Dress::BaseUmpire;
      look.right = look.left = Held::None;
      break;
  }
  // The throws carry the ball in the throwing hand.
  const std::string n = s.name;
  if (n == "s05" || n == "c05" || n == "s11" || n == "c11") look.right = Held::Ball;
  // The opening scene's files and the bows wear caps, not helmets.
  if (n == "k04" || n == "f15-1") look.helmet = false;
  return look;
}

View FieldView() {
  View v;
  v.scale = kFieldScale;
  return v;
}

std::vector<Frame> DrawFieldSheet(const FieldSheet& s) {
  const std::vector<PoseKey>* keys = Figure_FieldPoses(s.name);
  return Figure_Sheet(*keys, s.per_facing, LookOf(s), FieldView(), s.total);
}

template <int I>
std::vector<Frame> DrawSheetAt() {
  return DrawFieldSheet(kSheets[I]);
}

template <int... I>
void AddSheets(std::vector<PictureMaker>& out, std::integer_sequence<int, I...>) {
  (out.push_back({std::string("siai\\") + kSheets[I].name + ".v12", &DrawSheetAt<I>}), ...);
}

// ---- Dust ----------------------------------------------------------------------

// A small deterministic scatter: the same facing and puff give the same place.
double Scatter(int facing, int puff, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(facing * 7919 + puff * 104729 + salt * 1299709) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<double>(h % 1000u) / 999.0;
}

// The screen direction of a facing on the ground: facing 0 down, 2 left.
Pt FacingDir(int facing) {
  const double a = facing * kPi / 4.0;
  return {-std::sin(a), std::cos(a) * 0.45};
}

// Dust thrown up around (ax, ay) by a figure going toward `facing`; t runs
// 0 (the burst) to 1 (the cloud at its widest); thin thins the cloud out
// (0 full, 1 gone) for the settling frames.
void DustCloud(Canvas& c, double ax, double ay, int facing, double t, double thin, double reach) {
  const std::uint8_t dark = NearFixed(150, 118, 82), mid = NearFixed(190, 156, 112), light = NearFixed(222, 198, 160);
  const Pt dir = FacingDir(facing);
  const int puffs = 9;
  for (int i = 0; i < puffs; ++i) {
    // Puffs start at the leading feet and roll back and out to the sides.
    const double along = reach * (0.5 - Scatter(facing, i, 1) * 1.1) * (0.4 + 0.6 * t);
    const double side = (Scatter(facing, i, 2) - 0.5) * 18.0 * (0.3 + 0.7 * t);
    const double rise = Scatter(facing, i, 3) * 9.0 * t;
    const double x = ax + dir.x * along - dir.y * side / 0.45 * 0.45;
    const double y = ay + dir.y * along + dir.x * side * 0.45 - rise;
    const double r = (3.0 + Scatter(facing, i, 4) * 3.5) * (0.45 + 0.8 * t);
    FillEllipse(c, x - r, y - r * 0.8, r * 2, r * 1.6, dark);
    FillEllipse(c, x - r * 0.85, y - r * 0.85, r * 1.6, r * 1.3, mid);
    FillEllipse(c, x - r * 0.6, y - r * 0.8, r * 0.9, r * 0.8, light);
  }
  if (thin > 0) {
    // Settling: an ordered thinning so that the cloud fades without a new colour.
    static const int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        if (c.At(x, y) != kKey && kOrder[y & 3][x & 3] < thin * 16.0) c.Set(x, y, kKey);
      }
    }
  }
}

// The slide dust of action 17: dust frame 0 as the slide starts, 1-4 the
// cloud growing, 5-7 the billowing loop; frame = facing x 11 + dust frame.
// Drawn at (x - 18, y - 24): the runner's place is (30, 40) of the frame.
std::vector<Frame> SlideDust() {
  return Frames(88, 60, 60, [](Canvas& c, int i) {
    // Dust frames 8-10 no draw asks for repeat the loop's last.
    const int facing = i / 11, k = std::min(i % 11, 7);
    const double t = k < 5 ? 0.2 + 0.2 * k : 0.9 + 0.05 * ((k - 5) % 2);
    DustCloud(c, 30, 42, facing, t, 0.0, 22.0);
    if (k >= 5) {
      // The loop's frames roll the top puffs a little.
      Canvas roll = c;
      for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) c.Set(x, y, roll.At((x + (k - 5) + c.w) % c.w, y));
      }
    }
  });
}

// The dive dust of action 18: frames 0-9 rising to 9, which stays;
// frame = facing x 11 + dust frame; the runner's place is (30, 50).
std::vector<Frame> DiveDust() {
  return Frames(88, 60, 60, [](Canvas& c, int i) {
    const int facing = i / 11, k = std::min(i % 11, 9);  // 10 repeats the settled 9
    const double t = std::min(1.0, 0.15 + 0.13 * k);
    DustCloud(c, 30, 50, facing, t, k >= 7 ? (k - 6) * 0.2 : 0.0, 28.0);
  });
}

// ---- Defence-depth markers ---------------------------------------------------------

// Three frames of a little fielder in the ready stance facing home: 0 played
// back (further, smaller), 1 normal, 2 played in (nearer, larger). The
// infield markers stand at about (412, 203) and (143, 203) of the pitching
// view, the outfield marker at (304, 172); the shadowed draw.
std::vector<Frame> DepthMarker(bool outfield, bool special) {
  return Frames(3, 30, 40, [outfield, special](Canvas& c, int i) {
    FigureLook look;
    look.special = special;
    look.left = Held::Glove;
    View v;
    v.w = 30;
    v.h = 40;
    v.foot_x = 15;
    v.foot_y = 36;
    v.scale = (outfield ? 0.46 : 0.6) + 0.06 * i;
    Figure_Draw(c, Figure_FieldPoses("s01")->back().pose, 0, look, v);
  });
}

// ---- Balls -----------------------------------------------------------------------

// One ball of radius r with its seams turned by spin (0..9) at (cx, cy).
void Ball(Canvas& c, double cx, double cy, double r, int spin, int spins) {
  const std::uint8_t white = kWhite, shade = NearFixed(200, 200, 204), edge = NearFixed(120, 120, 128);
  const std::uint8_t seam = NearFixed(200, 40, 40);
  FillEllipse(c, cx - r - 0.6, cy - r - 0.6, 2 * r + 1.2, 2 * r + 1.2, edge);
  FillEllipse(c, cx - r, cy - r, 2 * r, 2 * r, shade);
  FillEllipse(c, cx - r * 0.95, cy - r, r * 1.6, r * 1.6, white);
  // Two seam arcs, turning with the spin.
  const double turn = 2.0 * kPi * spin / spins;
  for (int side = 0; side < 2; ++side) {
    for (int k = -4; k <= 4; ++k) {
      const double a = turn + side * kPi + k * 0.16;
      const double x = cx + std::cos(a) * r * 0.55 + std::cos(a + kPi / 2) * k * r * 0.04;
      const double y = cy + std::sin(a) * r * 0.55;
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r * 0.8) c.Set(static_cast<int>(x), static_cast<int>(y), seam);
    }
  }
}

// "siai\ball": frame 10 x height step (0..6) + spin (0..9) for the flying
// ball, larger as it rises toward the raised view; 90 (and the spare 91)
// the ground shadow;
// from 92 the bounce marks of the effect sprites (a puff that spreads and
// thins over eight frames). Centre (24, 24) of a 48 x 48 frame, the point
// the draw offsets (14.4 at 0.6, 24 unscaled) name.
std::vector<Frame> FieldBall() {
  return Frames(100, 48, 48, [](Canvas& c, int i) {
    if (i < 90) {
      // 70-89, which no height reaches, repeat the highest step.
      Ball(c, 24, 24, 4.0 + 0.75 * std::min(i / 10, 6), 9 - i % 10, 10);
    } else if (i == 90 || i == 91) {
      FillEllipse(c, 24 - 5, 24 - 2.5, 10, 5, kShadowKey);
    } else if (i >= 92) {
      const int k = i - 92;
      const double r = 4.0 + 2.2 * k;
      RingEllipse(c, 24 - r, 24 - r * 0.45, 2 * r, r * 0.9, 2.0, NearFixed(178, 146, 104));
      if (k < 4) FillEllipse(c, 24 - 3, 24 - 2, 6, 4, NearFixed(150, 118, 82));
      static const int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
      for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
          if (c.At(x, y) != kKey && kOrder[y & 3][x & 3] < k * 2) c.Set(x, y, kKey);
        }
      }
    }
  });
}

// "siai\t_ball": the small ball, frames 0-8 a turn of its spin, 9 spare (the
// ball at rest), 10 its shadow; centre (12, 12) of a 24 x 24 frame.
std::vector<Frame> SmallBall() {
  return Frames(11, 24, 24, [](Canvas& c, int i) {
    if (i < 10) {
      Ball(c, 12, 12, 4.0, i % 9, 9);
    } else {
      FillEllipse(c, 12 - 4, 12 - 2, 8, 4, kShadowKey);
    }
  });
}

// ---- Contact sheets ---------------------------------------------------------------

// A school's colours for the uniform blocks, so the sheets show what the
// match shows: the fielding side in white with navy, the batting side in
// grey with red.
std::uint8_t RealColour(std::uint8_t v) {
  if (v < kUniformA || v > 81) return v;
  const int side = v >= kUniformB ? 1 : 0;
  int part = 1;
  for (int p = 1; p <= 6; ++p) {
    const int first = Figure_PartFirst(p, side);
    if (v >= first && v < first + Figure_PartShades(p)) part = p;
  }
  const int first = Figure_PartFirst(part, side), shades = Figure_PartShades(part);
  const double t = shades <= 1 ? 1.0 : static_cast<double>(v - first) / (shades - 1);
  static const Rgb kField[6] = {{30, 40, 90}, {236, 236, 230}, {226, 226, 222}, {30, 40, 90}, {200, 40, 40}, {30, 40, 90}};
  static const Rgb kBat[6] = {{150, 24, 34}, {168, 170, 178}, {160, 162, 170}, {150, 24, 34}, {240, 240, 240}, {150, 24, 34}};
  const Rgb base = (side ? kBat : kField)[part - 1];
  const double k = 0.55 + 0.55 * t;
  auto ch = [k](int x) { return std::min(255, static_cast<int>(x * k + (k > 1 ? 20 * (k - 1) : 0))); };
  return NearFixed(ch(base.r), ch(base.g), ch(base.b));
}

Frame ForSheet(const Frame& f, double scale) {
  const int w = static_cast<int>(f.canvas.w * scale), h = static_cast<int>(f.canvas.h * scale);
  Frame out{Canvas(w, h, kKey), kKey};
  const std::uint8_t shadow = NearFixed(40, 40, 44);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(f.canvas.w - 1, static_cast<int>(x / scale));
      const int sy = std::min(f.canvas.h - 1, static_cast<int>(y / scale));
      const std::uint8_t v = f.canvas.At(sx, sy);
      // The shadowed draw writes its key on every other pixel.
      if (v == kShadowKey) {
        out.canvas.Set(x, y, ((x + y) & 1) == 0 ? shadow : kKey);
      } else {
        out.canvas.Set(x, y, RealColour(v));
      }
    }
  }
  return out;
}

const FieldSheet& SheetNamed(const std::string& name) {
  for (const FieldSheet& s : kSheets) {
    if (name == s.name) return s;
  }
  return kSheets[0];
}

// The facing toward (tx, ty) from (x, y): 0 down the picture, 2 left, 4 up, 6 right.
int FacingToward(int x, int y, int tx, int ty) {
  const double a = std::atan2(-static_cast<double>(tx - x), static_cast<double>(ty - y));
  return (static_cast<int>(std::lround(a / (kPi / 4))) + 8) % 8;
}

// The field view as a play starts, in the window (left, top) of siai\ground1:
// the nine fielders at their positions (the pitcher 32 units below his),
// the batter leaving the plate, runners on first and second leaving their
// bases, the four umpires and the two base coaches where the play start
// puts them; each figure's first step, drawn at 0.6 with its feet on its
// point (frame top-left at (x - 18, y - 30)), the nearer over the farther.
Frame FieldMockup(int left, int top, int w, int h, bool panel) {
  Frame ground{Canvas(1, 1, kKey), kKey};
  for (const PictureMaker& m : Pictures()) {
    if (m.path == "siai\\ground1.v12") ground = m.draw()[0];
  }
  Frame page{Canvas(w, h, kKey), -1};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (ground.canvas.Inside(left + x, top + y)) page.canvas.Set(x, y, ground.canvas.At(left + x, top + y));
    }
  }
  struct Figure {
    const char* sheet;
    int x, y, facing;
  };
  constexpr int kHx = 830, kHy = 1508;
  const int fielders[9][2] = {{830, 1313 + 32}, {830, 1525}, {980, 1303}, {932, 1159}, {676, 1303},
                              {740, 1155},      {439, 680},  {866, 578},  {1283, 678}};
  std::vector<Figure> figures;
  for (int k = 0; k < 9; ++k) {
    const int x = fielders[k][0], y = fielders[k][1];
    // The catcher faces the pitcher; the others face the plate.
    figures.push_back({k == 1 ? "c01" : "s01", x, y, k == 1 ? 4 : FacingToward(x, y, kHx, kHy)});
  }
  figures.push_back({"r01", kHx, kHy, FacingToward(kHx, kHy, 1033, 1304)});
  figures.push_back({"r01", 1033, 1304, FacingToward(1033, 1304, 830, 1091)});
  figures.push_back({"r01", 830, 1091, FacingToward(830, 1091, 627, 1304)});
  figures.push_back({"a01", 1085, 1187, FacingToward(1085, 1187, kHx, kHy)});
  figures.push_back({"a01", 723, 1043, FacingToward(723, 1043, kHx, kHy)});
  figures.push_back({"a01", 513, 1183, FacingToward(513, 1183, kHx, kHy)});
  figures.push_back({"m01", 795, 1514, FacingToward(795, 1514, 795, 1504)});
  figures.push_back({"k01", 1046, 1318, 3});
  figures.push_back({"k01", 559, 1318, 5});
  std::stable_sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.y < b.y; });
  for (const Figure& f : figures) {
    const FieldSheet& s = SheetNamed(f.sheet);
    const std::vector<Frame> frames = DrawFieldSheet(s);
    const Frame shown = ForSheet(frames[static_cast<std::size_t>(f.facing * s.per_facing)], 0.6);
    Blit(page.canvas, shown.canvas, f.x - 18 - left, f.y - 30 - top, shown.key);
  }
  if (panel) {
    for (const PictureMaker& m : Pictures()) {
      if (m.path == "siai\\t_base3.v12") {
        const Frame f = m.draw()[0];
        Blit(page.canvas, f.canvas, 244, 406, f.key);
      }
    }
  }
  return page;
}

}  // namespace
}  // namespace draw_match_field

void AddMatchFieldPictures(std::vector<PictureMaker>& out) {
  draw_match_field::AddSheets(out, std::make_integer_sequence<int, draw_match_field::kSheetCount>{});
  out.push_back({"siai\\r03sn.v12", [] { return draw_match_field::SlideDust(); }});
  out.push_back({"siai\\r04sn.v12", [] { return draw_match_field::DiveDust(); }});
  out.push_back({"siai\\t_sen04.v12", [] { return draw_match_field::DepthMarker(false, false); }});
  out.push_back({"siai\\t_sen06.v12", [] { return draw_match_field::DepthMarker(false, false); }});
  out.push_back({"siai\\t_sen08.v12", [] { return draw_match_field::DepthMarker(true, false); }});
  out.push_back({"siai\\t_sens04.v12", [] { return draw_match_field::DepthMarker(false, true); }});
  out.push_back({"siai\\t_sens06.v12", [] { return draw_match_field::DepthMarker(false, true); }});
  out.push_back({"siai\\t_sens08.v12", [] { return draw_match_field::DepthMarker(true, true); }});
  out.push_back({"siai\\ball.v12", [] { return draw_match_field::FieldBall(); }});
  out.push_back({"siai\\t_ball.v12", [] { return draw_match_field::SmallBall(); }});
}

// The eight facings of every field sheet at its telling step, in the
// match's colours, at full size and at the field view's 0.6; then the steps
// of each action in facing 1; then dust, markers and balls.
bool WriteMatchFieldSheets(const std::string& dir) {
  std::vector<SheetItem> facings, small, steps, rest;
  for (const draw_match_field::FieldSheet& s : draw_match_field::kSheets) {
    const std::vector<Frame> frames = DrawFieldSheet(s);
    for (int f = 0; f < 8; ++f) {
      const Frame& fr = frames[static_cast<std::size_t>(f * s.per_facing + s.show)];
      facings.push_back({std::string(s.name) + " " + std::to_string(f), draw_match_field::ForSheet(fr, 1.0)});
      small.push_back({std::string(s.name) + " " + std::to_string(f), draw_match_field::ForSheet(fr, 0.6)});
    }
    for (int k = 0; k < s.per_facing; ++k) {
      steps.push_back({std::string(s.name) + " " + std::to_string(s.per_facing + k),
                       draw_match_field::ForSheet(frames[static_cast<std::size_t>(s.per_facing + k)], 1.0)});
    }
  }
  for (const PictureMaker& m : std::vector<PictureMaker>{[] {
         std::vector<PictureMaker> v;
         AddMatchFieldPictures(v);
         return v;
       }()}) {
    if (m.path.find("sn.v12") == std::string::npos && m.path.find("ball") == std::string::npos &&
        m.path.find("t_sen") == std::string::npos) {
      continue;
    }
    const std::vector<Frame> frames = m.draw();
    const std::string base = m.path.substr(5, m.path.size() - 9);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const bool dust = base.find("sn") != std::string::npos;
      if (dust && (i / 11) % 2 == 1) continue;  // four of the eight facings
      if (base == "ball" && !(i % 10 == 0 || i == 5 || i == 90 || i >= 92)) continue;
      bool empty = true;
      for (std::uint8_t v : frames[i].canvas.px) empty = empty && v == kKey;
      if (empty) continue;
      rest.push_back({base + " " + std::to_string(i), draw_match_field::ForSheet(frames[i], 1.0)});
    }
  }
  const std::vector<SheetItem> mockup = {{"the 640 x 480 view around the infield, with the score panel",
                                          draw_match_field::FieldMockup(490, 1050, 640, 480, true)},
                                         {"all 18 over the fair ground (outfielders, second-base umpire)",
                                          draw_match_field::FieldMockup(360, 540, 960, 1010, false)}};
  return WriteSheet(dir + "pictures-match-mockup-field.png",
                    "Field view put together: 18 figures at their places as a play starts", mockup, 1660) &&
         WriteSheet(dir + "pictures-field-sheets.png",
                    "Field sheets: eight facings (0 toward home, 1 down-left, 2 left, 3 up-left, 4 away, 5 up-right, "
                    "6 right, 7 down-right), match colours",
                    facings, 1290) &&
         WriteSheet(dir + "pictures-field-sheets-06.png", "Field sheets at the field view's 0.6 scale", small, 1290) &&
         WriteSheet(dir + "pictures-field-steps.png", "Field sheets: every step of each action, facing 1 (down-left)",
                    steps, 1290) &&
         WriteSheet(dir + "pictures-field-extras.png", "Slide and dive dust, defence-depth markers, balls", rest, 1290);
}

}  // namespace art
