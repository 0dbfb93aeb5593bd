// Pictures of the school map: the 26 maps in their seven light and weather
// frames, the practice figures, the particles, the inset panels, the bus,
// the report button and the manager's balloon.
//
// A map is drawn once as a fine day together with a material plane (grass,
// dirt, wall, roof, window, road, tree, lamp, line, fence); the other six
// frames come from it by colour tables chosen per material (wet dirt, snow
// cover, dusk) and the pools of the floodlights, so every frame has the same
// layout. Ground features are drawn where the figures' feet land: an actor
// at (x, y) stands at (x + 2, y + 15).
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "platform/cp932.h"
#include "screens/school/ground_layout.h"
#include "screens/school/sprite_types.h"
#include "tools/forge/art/figure_rig.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"

namespace art {

namespace draw_school {
namespace {

// The words of school.lines by name.
const char* SchoolWord(const char* key) { return art::Label("school.lines", key); }

constexpr double kPi = 3.14159265358979323846;

std::uint8_t F(int r, int g, int b) { return NearFixed(r, g, b); }
std::uint8_t F(Rgb c) { return NearFixed(c.r, c.g, c.b); }

// ---- Maps --------------------------------------------------------------------------

enum Material : std::uint8_t {
  kGrass = 0,
  kDirt,
  kWall,
  kRoof,
  kWindow,
  kRoad,
  kTree,
  kLamp,
  kMarking,
  kFence,
  kMaterials
};

struct MapKind {
  int building = 0;        // 0..5, the style chosen at school creation
  bool big = false;        // school grade 4 and up: a bigger school, stands, a scoreboard
  bool own_ground = false; // a dedicated ground and the bus road
  int camp = 0;            // 1 a cheap, 2 an expensive camp site
};

// The scene and its material plane, drawn together.
struct Scene {
  Canvas c{school::kMapWidth, school::kMapHeight, 0};
  Canvas m{school::kMapWidth, school::kMapHeight, kGrass};
  std::vector<Pt> lights;  // floodlight lamps

  void Rect(int x, int y, int w, int h, std::uint8_t col, Material mat) {
    FillRect(c, x, y, w, h, col);
    FillRect(m, x, y, w, h, mat);
  }
  void Poly(const std::vector<Pt>& p, std::uint8_t col, Material mat) {
    FillPolygon(c, p, col);
    FillPolygon(m, p, mat);
  }
  void Oval(double x, double y, double w, double h, std::uint8_t col, Material mat) {
    FillEllipse(c, x, y, w, h, col);
    FillEllipse(m, x, y, w, h, mat);
  }
  void Stroke(double x0, double y0, double x1, double y1, double width, std::uint8_t col, Material mat) {
    ThickLine(c, x0, y0, x1, y1, width, col);
    ThickLine(m, x0, y0, x1, y1, width, mat);
  }
};

// Where the feet of an actor at p land on the map.
Pt Foot(school::PathPoint p) { return {static_cast<double>(p.x + school::kFootDx), static_cast<double>(p.y + school::kFootDy)}; }

// A path of the layout drawn as a footway under the walkers' feet.
void Footway(Scene& s, const school::PathPoint* path, double width, std::uint8_t col) {
  const int n = school::PathLength(path);
  for (int i = 0; i + 1 < n; ++i) {
    const Pt a = Foot(path[i]), b = Foot(path[i + 1]);
    s.Stroke(a.x, a.y, b.x, b.y, width, col, kRoad);
  }
}

// The boundary of the ground on the side of the school: the fence runs
// between the director's bench (inside) and the spectators (outside).
double FenceY(double x) { return 280.0 - 0.545 * (x - 185.0); }
// The far fence beyond the outfield, toward the track.
double FarFenceY(double x) { return 150.0 + 0.577 * (x - 440.0); }

void Tree(Scene& s, double x, double y, double r) {
  s.Oval(x - r * 0.9, y - r * 0.3, r * 1.8, r * 0.7, F(60, 96, 50), kTree);  // shade on the ground
  s.Rect(static_cast<int>(x) - 1, static_cast<int>(y - r), 3, static_cast<int>(r), F(110, 80, 50), kTree);
  s.Oval(x - r, y - r * 2.4, r * 2, r * 1.8, F(50, 120, 60), kTree);
  s.Oval(x - r * 0.6, y - r * 2.3, r * 1.1, r * 0.9, F(90, 160, 80), kTree);
}

// A block seen from the raised view: front face of height h below the roof,
// the roof drawn as a band of depth d above it. (x, ground) is the
// front-left corner where the wall meets the ground.
void Block(Scene& s, int x, int ground, int w, int h, int d, Rgb wall, Rgb roof, int floors, bool windows) {
  s.Rect(x, ground - h - d, w, d, F(roof), kRoof);
  s.Rect(x, ground - h - d, w, 2, F(roof.r * 8 / 10, roof.g * 8 / 10, roof.b * 8 / 10), kRoof);
  s.Rect(x, ground - h, w, h, F(wall), kWall);
  s.Rect(x, ground - h, w, 2, F(wall.r * 7 / 10, wall.g * 7 / 10, wall.b * 7 / 10), kWall);
  s.Rect(x, ground - 2, w, 2, F(wall.r * 6 / 10, wall.g * 6 / 10, wall.b * 6 / 10), kWall);
  if (!windows || floors <= 0) return;
  const int fh = (h - 4) / floors;
  for (int f = 0; f < floors; ++f) {
    for (int wx = x + 5; wx + 7 <= x + w - 4; wx += 11) {
      s.Rect(wx, ground - h + 4 + f * fh, 7, std::max(fh - 6, 3), F(90, 130, 180), kWindow);
    }
  }
}

// The school building of the style chosen at school creation, top left,
// behind the footway from its door to the gate.
void SchoolBuilding(Scene& s, const MapKind& k) {
  const BuildingStyle st = SchoolBuildingStyle(k.building);
  const int floors = st.floors + (k.big ? 1 : 0);
  const int h = floors * 11 + 4;
  const Rgb roof = st.clock_tower ? Rgb{96, 104, 124} : Rgb{150, 150, 156};
  const int ground = 60, w = 222;
  Block(s, 4, ground, w, h, 14, st.wall, roof, floors, true);
  // The entrance at the right end, where the walkers go in.
  s.Rect(4 + w - 22, ground - 12, 14, 12, F(120, 90, 60), kWall);
  // A wing on the left down to the gate's side door.
  Block(s, 0, 116, 44, 30, 12, st.wall, roof, 2, true);
  if (k.big) Block(s, 48, 98, 70, 24, 8, st.wall, roof, 2, true);  // a second block by the side door
  if (st.clock_tower) {
    const int tx = 4 + w / 2 - 9, ty = ground - h - 14;
    s.Rect(tx, ty - 22, 18, 24, F(st.wall), kWall);
    s.Oval(tx + 3, ty - 19, 12, 12, kWhite, kWall);
    Line(s.c, tx + 9, ty - 13, tx + 9, ty - 17, F(40, 40, 40));
    Line(s.c, tx + 9, ty - 13, tx + 12, ty - 13, F(40, 40, 40));
    s.Poly({{tx - 3.0, ty - 22.0}, {tx + 21.0, ty - 22.0}, {tx + 9.0, ty - 34.0}}, F(80, 90, 110), kRoof);
  } else {
    s.Rect(8, ground - h - 14, w - 8, 3, F(120, 124, 132), kRoof);  // the flat roof's parapet
  }
}

void Floodlight(Scene& s, double x, double y) {
  s.Stroke(x, y, x, y - 62, 2.2, F(120, 124, 130), kFence);
  s.Rect(static_cast<int>(x) - 6, static_cast<int>(y) - 68, 13, 6, F(70, 74, 80), kFence);
  s.Rect(static_cast<int>(x) - 5, static_cast<int>(y) - 67, 11, 3, F(200, 204, 196), kLamp);
  s.lights.push_back({x, y - 66});
}

// The diamond, the infield dirt, the bullpen and the markings, drawn where
// the figures' feet stand.
void Diamond(Scene& s) {
  const Pt home = Foot(school::kHomePlate), first = Foot(school::kBases[0]), second = Foot(school::kBases[1]),
           third = Foot(school::kBases[2]), mound = Foot(school::kMound);
  const std::uint8_t dirt = F(200, 164, 112), infield = F(104, 164, 74), white = F(246, 246, 240);
  const Pt c{(home.x + second.x) / 2, (home.y + second.y) / 2};
  auto grow = [&](Pt p, double k) { return Pt{c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k}; };
  // The skinned infield: the diamond grown, with rounded outfield edge.
  std::vector<Pt> skin = {grow(home, 1.18), grow(first, 1.28), grow(second, 1.3), grow(third, 1.28)};
  s.Poly(skin, dirt, kDirt);
  s.Oval(second.x - 22, second.y - 44, 44, 88, dirt, kDirt);
  s.Oval(home.x - 22, home.y - 16, 40, 32, dirt, kDirt);
  s.Poly({grow(home, 0.72), grow(first, 0.72), grow(second, 0.72), grow(third, 0.72)}, infield, kGrass);
  s.Oval(mound.x - 10, mound.y - 7, 20, 14, dirt, kDirt);
  // Base lines and foul lines to the fence.
  auto line = [&](Pt a, Pt b) { s.Stroke(a.x, a.y, b.x, b.y, 1.2, white, kMarking); };
  line(home, first);
  line(first, second);
  line(second, third);
  line(third, home);
  line(first, {first.x + (first.x - home.x) * 1.6, first.y + (first.y - home.y) * 1.6});
  line(third, {third.x + (third.x - home.x) * 1.35, third.y + (third.y - home.y) * 1.35});
  for (Pt b : {first, second, third}) s.Rect(static_cast<int>(b.x) - 2, static_cast<int>(b.y) - 2, 5, 4, white, kMarking);
  s.Poly({{home.x - 3, home.y - 2}, {home.x + 3, home.y - 2}, {home.x + 3, home.y + 1}, {home.x, home.y + 3},
          {home.x - 3, home.y + 1}},
         white, kMarking);
  s.Rect(static_cast<int>(mound.x) - 2, static_cast<int>(mound.y) - 1, 5, 2, white, kMarking);
  // Batter's boxes and the backstop behind home.
  FrameRect(s.c, static_cast<int>(home.x) - 10, static_cast<int>(home.y) - 6, 7, 12, white);
  FrameRect(s.c, static_cast<int>(home.x) + 4, static_cast<int>(home.y) - 6, 7, 12, white);
  s.Stroke(home.x - 40, home.y - 20, home.x - 30, home.y + 28, 2.0, F(90, 94, 100), kFence);
  // The bullpen by the first base line: two mounds and their plates.
  for (const school::PathPoint& p : school::kBullpenMounds) {
    const Pt f = Foot(p);
    s.Oval(f.x - 10, f.y - 6, 20, 12, dirt, kDirt);
    s.Oval(f.x + 28, f.y - 30, 20, 12, dirt, kDirt);
    s.Rect(static_cast<int>(f.x) + 36, static_cast<int>(f.y) - 25, 4, 2, white, kMarking);
  }
}

// The ground: outfield grass inside its fence, the diamond, the spectators'
// place and the bench.
void BallGround(Scene& s, const MapKind& k) {
  const std::uint8_t outfield = F(96, 158, 70), fence = F(70, 100, 84), post = F(50, 70, 60);
  std::vector<Pt> ground = {{100, FenceY(100)}, {440, FenceY(440)}, {700, FarFenceY(700)}, {700, 500}, {100, 500}};
  s.Poly(ground, outfield, kGrass);
  // Mowing stripes across the outfield.
  for (int i = 0; i < 6; ++i) {
    const double x0 = 380 + i * 52;
    s.Poly({{x0, 484}, {x0 + 26, 484}, {x0 + 26 + 240, 60}, {x0 + 240, 60}}, F(104, 166, 78), kGrass);
  }
  s.Poly({{0, 0}, {684, 0}, {684, FarFenceY(684) - 1}, {440, FenceY(440) - 1}, {0, FenceY(0) - 1}}, F(118, 160, 86), kGrass);
  Diamond(s);
  // The fence: the near side with the entrance between the spectators'
  // place and the bench, and the far side toward the track.
  auto fence_run = [&](double xa, double xb, double (*y)(double)) {
    s.Stroke(xa, y(xa), xb, y(xb), 1.6, fence, kFence);
    s.Stroke(xa, y(xa) - 6, xb, y(xb) - 6, 1.0, fence, kFence);
    for (double x = xa; x <= xb; x += 16) s.Stroke(x, y(x), x, y(x) - 7, 1.2, post, kFence);
  };
  fence_run(100, 232, FenceY);
  fence_run(280, 440, FenceY);
  if (!k.own_ground) {
    fence_run(440, 700, FarFenceY);
  } else {
    fence_run(440, 700, FarFenceY);
  }
  // The bench on the third base side, behind the director's place.
  const Pt dir = Foot(school::kDirectorSpot);
  s.Rect(static_cast<int>(dir.x) - 38, static_cast<int>(dir.y) - 12, 24, 8, F(120, 100, 80), kRoof);
  s.Rect(static_cast<int>(dir.x) - 38, static_cast<int>(dir.y) - 4, 24, 3, F(80, 64, 50), kWall);
  // Floodlights just outside the fences.
  Floodlight(s, 132, 300);
  Floodlight(s, 436, 132);
  Floodlight(s, 640, 262);
  Floodlight(s, 60, 470);
}

// Stands along the near fence and a scoreboard beyond the outfield (school
// grade 4 and up).
void StandsAndScoreboard(Scene& s) {
  for (int row = 0; row < 3; ++row) {
    const double off = 8 + row * 7;
    s.Poly({{292, FenceY(292) - off}, {420, FenceY(420) - off}, {420, FenceY(420) - off - 6}, {292, FenceY(292) - off - 6}},
           row % 2 ? F(170, 170, 176) : F(150, 150, 158), kRoof);
  }
  s.Poly({{292, FenceY(292) - 8}, {420, FenceY(420) - 8}, {420, FenceY(420) - 4}, {292, FenceY(292) - 4}}, F(110, 110, 118),
         kWall);
  const int x = 492, bottom = static_cast<int>(FarFenceY(492)) - 6;
  s.Rect(x + 8, bottom - 6, 3, 6, F(90, 90, 96), kWall);
  s.Rect(x + 50, bottom - 6, 3, 6, F(90, 90, 96), kWall);
  s.Rect(x, bottom - 36, 62, 30, F(40, 70, 50), kWall);
  s.Rect(x + 3, bottom - 33, 56, 24, F(24, 44, 32), kWindow);
  for (int r = 0; r < 3; ++r) s.Rect(x + 6, bottom - 30 + r * 8, 50, 1, F(220, 220, 200), kMarking);
}

// The track and the soccer pitch, beyond the far fence (without an own
// ground, where the other clubs train).
void TrackAndPitch(Scene& s) {
  const std::uint8_t track = F(190, 96, 70), inner = F(110, 168, 84), white = F(246, 246, 240);
  s.Oval(575, 68, 240, 170, track, kDirt);
  s.Oval(597, 84, 196, 138, inner, kGrass);
  RingEllipse(s.c, 586, 76, 218, 154, 1.0, white);
  // The soccer pitch north of the track with its goal line.
  s.Rect(548, 30, 136, 44, F(104, 168, 80), kGrass);
  FrameRect(s.c, 550, 32, 134, 40, white);
  Line(s.c, 616, 32, 616, 71, white);
  RingEllipse(s.c, 606, 44, 20, 16, 1.0, white);
  // A club house where the walkers from the gate go.
  Block(s, 244, 118, 84, 24, 14, {214, 206, 190}, {120, 90, 80}, 2, true);
  s.Rect(246, 106, 10, 12, F(110, 84, 60), kWall);
}

// The bus road to the own ground, its stop and the school's parking.
void BusRoad(Scene& s) {
  const std::uint8_t asphalt = F(110, 112, 118), edge = F(220, 220, 210);
  const int n = school::PathLength(school::kBusRoad);
  for (int i = 0; i + 1 < n; ++i) {
    const school::PathPoint a = school::kBusRoad[i], b = school::kBusRoad[i + 1];
    double ax = a.x + school::kBusFootDx, ay = a.y + school::kBusFootDy;
    const double bx = b.x + school::kBusFootDx, by = b.y + school::kBusFootDy;
    if (i == 0) {  // on from the map's edge
      ax -= (bx - ax) * 0.1;
      ay -= (by - ay) * 0.1;
    }
    s.Stroke(ax, ay, bx, by, 20, asphalt, kRoad);
    s.Stroke(ax, ay, bx, by, 1.0, edge, kMarking);
  }
  const Pt stop = Foot(school::kBusStopWaiting);
  s.Rect(static_cast<int>(stop.x) - 8, static_cast<int>(stop.y) - 14, 2, 14, F(90, 90, 96), kFence);
  s.Oval(stop.x - 11, stop.y - 19, 8, 8, F(40, 90, 180), kWall);
  s.Rect(static_cast<int>(stop.x) - 4, static_cast<int>(stop.y) - 4, 22, 5, F(180, 180, 176), kRoad);
}

// The camp site: a lodge (a cheap one, or a hotel), the road out, hills.
void CampSite(Scene& s, int camp) {
  // Hills beyond the site.
  s.Poly({{420, 0}, {684, 0}, {684, 120}, {600, 70}, {520, 100}}, F(70, 110, 80), kTree);
  const int n = school::PathLength(school::kCampRoadworkPath);
  for (int i = 0; i + 1 < n; ++i) {
    const Pt a = Foot(school::kCampRoadworkPath[i]), b = Foot(school::kCampRoadworkPath[i + 1]);
    s.Stroke(a.x, a.y, b.x, b.y, 16, camp == 1 ? F(186, 160, 120) : F(120, 122, 128), kRoad);
  }
  if (camp == 1) {
    Block(s, 6, 84, 120, 26, 18, {170, 120, 80}, {110, 70, 50}, 2, true);
    Block(s, 140, 40, 60, 18, 12, {170, 120, 80}, {110, 70, 50}, 1, true);
    for (int i = 0; i < 6; ++i) Tree(s, 230 + i * 34, 40 + (i % 2) * 12, 9);
  } else {
    Block(s, 4, 90, 200, 56, 16, {236, 234, 226}, {90, 100, 120}, 5, true);
    s.Rect(90, 72, 26, 18, F(180, 150, 90), kWall);
    s.Oval(216, 70, 40, 18, F(100, 170, 220), kWindow);  // the pool
    StandsAndScoreboard(s);
  }
}

Scene MapScene(const MapKind& k) {
  Scene s;
  FillRect(s.c, 0, 0, s.c.w, s.c.h, F(118, 160, 86));
  BallGround(s, k);
  if (k.camp) {
    CampSite(s, k.camp);
  } else {
    // School yard: the footways of the walkers and the gate at the left.
    const std::uint8_t paving = F(206, 196, 170);
    Footway(s, school::kStudentsToGate, 12, paving);
    Footway(s, school::kStudentsToTheTrack, 8, paving);
    Footway(s, school::kStudentsOutOfTheGate, 8, paving);
    Footway(s, school::kStudentsToTheBuilding, 8, paving);
    Footway(s, school::kHolidayStudentsByTheBuilding, 7, paving);
    Footway(s, school::kStudentsByTheGround, 7, paving);
    if (k.own_ground) {
      Footway(s, school::kBusStopWalk, 8, paving);
      Footway(s, school::kOwnGroundStudentsA, 8, paving);
      Footway(s, school::kOwnGroundStudentsB, 8, paving);
    }
    Footway(s, k.own_ground ? school::kRoadworkPathOwnGround : school::kRoadworkPath, 9, paving);
    // Gate posts either side of the way out.
    const Pt gate = Foot(school::kRoadworkPath[2]);
    for (double dy : {-14.0, 12.0}) {
      s.Rect(static_cast<int>(gate.x) - 3, static_cast<int>(gate.y + dy) - 12, 6, 12, F(150, 150, 150), kWall);
    }
    SchoolBuilding(s, k);
    if (k.own_ground) {
      BusRoad(s);
      for (int i = 0; i < 5; ++i) Tree(s, 470 + i * 44, 96 + (i % 2) * 14, 10);
    } else {
      TrackAndPitch(s);
    }
    if (k.big) StandsAndScoreboard(s);
    for (double x : {90.0, 120.0, 150.0}) Tree(s, x, FenceY(x) - 8, 8);
  }
  return s;
}

// The colour tables of the seven frames by material, and the lamp pools.
struct FrameLook {
  bool evening = false, wet = false, snow = false, lit = false;
};
constexpr FrameLook kFrameLooks[school::kMapFrameCount] = {
    {false, false, false, false}, {true, false, false, false}, {false, true, false, false}, {false, false, true, false},
    {true, false, true, false},   {true, false, false, true},  {true, false, true, true}};

constexpr int kLightLevels = 4;

Rgb Transform(Rgb in, Material mat, const FrameLook& look, int light) {
  double r = in.r, g = in.g, b = in.b;
  auto mix = [&](double k, double tr, double tg, double tb) {
    r += (tr - r) * k;
    g += (tg - g) * k;
    b += (tb - b) * k;
  };
  if (look.snow) {
    const double cover[kMaterials] = {0.78, 0.5, 0.0, 0.85, 0.0, 0.45, 0.55, 0.0, 0.0, 0.1};
    mix(cover[mat], 236, 240, 246);
  }
  if (look.wet) {
    const double dark = mat == kDirt ? 0.72 : mat == kRoad ? 0.78 : 0.88;
    r *= dark;
    g *= dark;
    b *= dark;
    mix(0.06, 90, 100, 120);
  }
  const double day_r = r, day_g = g, day_b = b;  // the frame's colour by daylight
  if (look.evening) {
    if (look.snow) {
      r = r * 0.78;
      g = g * 0.8;
      b = b * 0.88;
    } else {
      r = r * 0.9;
      g = g * 0.8;
      b = b * 0.7;
    }
    if (mat == kWindow) mix(look.lit ? 0.85 : 0.4, 250, 220, 130);
    if (look.lit && mat == kLamp) mix(1.0, 255, 255, 235);
    if (light > 0) mix(0.55 * light / (kLightLevels - 1), day_r, day_g, look.snow ? day_b : day_b * 0.9);
  }
  return {static_cast<std::uint8_t>(std::clamp(r, 0.0, 255.0)), static_cast<std::uint8_t>(std::clamp(g, 0.0, 255.0)),
          static_cast<std::uint8_t>(std::clamp(b, 0.0, 255.0))};
}

std::vector<Frame> MapFrames(const MapKind& k) {
  const Scene s = MapScene(k);
  // The floodlights light the ground inside the fences, most near the lamps.
  std::vector<std::uint8_t> level(s.c.px.size(), 0);
  for (int y = 0; y < s.c.h; ++y) {
    for (int x = 0; x < s.c.w; ++x) {
      if (x < 100 || y < FenceY(x) || y < FarFenceY(x)) continue;
      double best = 0;
      for (const Pt& l : s.lights) {
        const double dx = (x - l.x) / 420.0, dy = (y - l.y) / 300.0;
        best = std::max(best, 1.0 - (dx * dx + dy * dy));
      }
      level[static_cast<std::size_t>(y) * s.c.w + x] = best > 0.35 ? 3 : 2;
    }
  }
  // The colour tables of the seven looks, by material and light level, made once.
  using Table = std::array<std::uint8_t, 256>;
  static const std::vector<Table> kTables = [] {
    const Rgb* pal = Palette();
    std::vector<Table> t(static_cast<std::size_t>(school::kMapFrameCount) * kMaterials * kLightLevels);
    for (int f = 0; f < school::kMapFrameCount; ++f) {
      for (int mat = 0; mat < kMaterials; ++mat) {
        for (int l = 0; l < kLightLevels; ++l) {
          Table& row = t[static_cast<std::size_t>((f * kMaterials + mat) * kLightLevels + l)];
          for (int i = 0; i < 256; ++i) {
            row[static_cast<std::size_t>(i)] =
                F(Transform(pal[i], static_cast<Material>(mat), kFrameLooks[f], kFrameLooks[f].lit ? l : 0));
          }
        }
      }
    }
    return t;
  }();
  std::vector<Frame> out;
  for (int f = 0; f < school::kMapFrameCount; ++f) {
    const Table* table = &kTables[static_cast<std::size_t>(f * kMaterials * kLightLevels)];
    Frame fr{Canvas(s.c.w, s.c.h, 0), -1};
    for (std::size_t i = 0; i < s.c.px.size(); ++i) {
      fr.canvas.px[i] = table[s.m.px[i] * kLightLevels + level[i]][s.c.px[i]];
    }
    out.push_back(std::move(fr));
  }
  return out;
}

// ---- Figures --------------------------------------------------------------------------

// Frames a sheet must hold: frames x directions of every type naming it.
int SheetFrames(const std::string& picture) {
  int n = 0;
  for (const school::SpriteType& t : school::kSpriteTypes) {
    if (picture == t.picture) n = std::max(n, t.frames * t.directions);
  }
  return n;
}

// The rig's facing for a direction of the map's sheets (0 down, 2 right,
// 4 up, 6 left): the rig turns the other way (2 left, 6 right).
int RigFacing(int direction) { return (8 - direction) & 7; }

std::vector<Frame> FigureSheet(const std::string& picture, const char* poses, const FigureLook& look) {
  const std::vector<PoseKey>* keys = Figure_FieldPoses(poses);
  int frames = 0, dirs = 0;
  for (const school::SpriteType& t : school::kSpriteTypes) {
    if (picture == t.picture && t.frames * t.directions >= frames * dirs) {
      frames = t.frames;
      dirs = t.directions;
    }
  }
  std::vector<Frame> out;
  if (!keys || frames <= 0) return out;  // an unknown sheet fails the archive
  const View view;
  for (int d = 0; d < dirs; ++d) {
    for (int step = 0; step < frames; ++step) {
      Frame f{Canvas(view.w, view.h, kKey), kKey};
      FigureLook plain_shadow = look;
      plain_shadow.shadow = false;  // the scene draws sprites plainly: 82 would show as a black blot
      Figure_Draw(f.canvas, Pose_At(*keys, step, frames), RigFacing(d), plain_shadow, view);
      out.push_back(std::move(f));
    }
  }
  return out;
}

FigureLook Club(Held right = Held::None, Held left = Held::None) {
  FigureLook l;
  l.side = 0;
  l.right = right;
  l.left = left;
  return l;
}

FigureLook Wear(Rgb top, Rgb legs, Rgb hair, bool skirt, bool short_sleeves, Rgb shoes = {40, 36, 34}) {
  FigureLook l;
  l.dress = Dress::Plain;
  l.right = l.left = Held::None;
  l.top = F(top);
  l.legs = F(legs);
  l.shoes = F(shoes);
  l.hair = hair.r || hair.g || hair.b ? F(hair) : 0;
  l.skirt = skirt;
  l.short_sleeves = short_sleeves;
  return l;
}

struct SheetSpec {
  const char* picture;
  const char* poses;
  FigureLook look;
};

const Rgb kHairBlack{30, 26, 28}, kHairBrown{80, 52, 36};

std::vector<SheetSpec> FigureSpecs() {
  const FigureLook summer_boy = Wear({240, 240, 236}, {50, 56, 70}, kHairBlack, false, true);
  const FigureLook summer_girl = Wear({244, 244, 240}, {60, 70, 110}, kHairBrown, true, true);
  const FigureLook winter_boy = Wear({34, 38, 56}, {34, 38, 56}, kHairBlack, false, false);
  const FigureLook winter_girl = Wear({44, 50, 90}, {90, 50, 60}, kHairBlack, true, false);
  const FigureLook track = Wear({236, 236, 244}, {40, 60, 150}, kHairBlack, false, true, {230, 230, 230});
  const FigureLook track_girl = Wear({236, 236, 244}, {40, 60, 150}, kHairBrown, false, true, {230, 230, 230});
  const FigureLook soccer = Wear({240, 200, 40}, {30, 30, 40}, kHairBlack, false, true, {230, 230, 230});
  const FigureLook keeper = Wear({60, 170, 90}, {30, 30, 40}, kHairBlack, false, false);
  const FigureLook manager = Wear({230, 110, 140}, {40, 44, 90}, kHairBrown, true, false, {236, 236, 236});
  const FigureLook coach = Wear({40, 44, 60}, {40, 44, 60}, {0, 0, 0}, false, false, {236, 236, 236});
  FigureLook catcher = Club(Held::Ball, Held::Glove);
  catcher.dress = Dress::Catcher;
  return {
      // Students: the boys' school pairs and the co-ed pairs, summer and winter.
      {"tr_anime\\Gk00n_1.v12", "t-walk", summer_boy},
      {"tr_anime\\Gk01n_1.v12", "t-walk", summer_girl},
      {"tr_anime\\Gk02n_1.v12", "t-walk", summer_boy},
      {"tr_anime\\Gk03n_1.v12", "t-walk", summer_girl},
      {"tr_anime\\Gk04n_1.v12", "t-walk", summer_boy},
      {"tr_anime\\Gk05n_1.v12", "t-walk", summer_girl},
      {"tr_anime\\Gk06n_1.v12", "t-walk", summer_boy},
      {"tr_anime\\Gk07n_1.v12", "t-walk", summer_girl},
      {"tr_anime\\Gk08n_1.v12", "t-cheer", summer_girl},
      {"tr_anime\\Gk09n_1.v12", "t-idle", summer_boy},
      {"tr_anime\\Gk10n_1.v12", "t-cheer", summer_girl},
      {"tr_anime\\Gk11n_1.v12", "t-walk", winter_boy},
      {"tr_anime\\Gk12n_1.v12", "t-walk", winter_girl},
      {"tr_anime\\Gk13n_1.v12", "t-walk", winter_boy},
      {"tr_anime\\Gk14n_1.v12", "t-walk", winter_girl},
      {"tr_anime\\Gk15n_1.v12", "t-walk", winter_boy},
      {"tr_anime\\Gk16n_1.v12", "t-walk", winter_girl},
      {"tr_anime\\Gk17n_1.v12", "t-walk", winter_boy},
      {"tr_anime\\Gk18n_1.v12", "t-walk", winter_girl},
      {"tr_anime\\Gk19n_1.v12", "t-cheer", winter_girl},
      {"tr_anime\\Gk20n_1.v12", "t-idle", winter_boy},
      {"tr_anime\\Gk21n_1.v12", "t-cheer", winter_girl},
      // Track and field.
      {"tr_anime\\Rk00n_1.v12", "t-run", track},
      {"tr_anime\\Rk01n_1.v12", "t-stretch", track_girl},
      {"tr_anime\\Rk02n_1.v12", "t-run", track},
      {"tr_anime\\Rk03n_1.v12", "t-idle", track},
      {"tr_anime\\Rk05n_1.v12", "t-jack", track_girl},
      {"tr_anime\\Rk06n_1.v12", "t-run", track_girl},
      {"tr_anime\\Rk07n_1.v12", "t-jump", track},
      // Soccer.
      {"tr_anime\\Sc00n_1.v12", "t-kick", soccer},
      {"tr_anime\\Sc01n_1.v12", "t-stretch", soccer},
      {"tr_anime\\Sc02n_1.v12", "t-jog", soccer},
      {"tr_anime\\Sc03n_1.v12", "t-keep", keeper},
      {"tr_anime\\Sc04n_1.v12", "t-kick", soccer},
      // The club's practice figures, in the uniform blocks.
      {"tr_anime\\RN00N_1.v12", "t-swing", Club(Held::Bat)},
      {"tr_anime\\RN02N_1.v12", "t-pitch", Club(Held::Ball, Held::Glove)},
      {"tr_anime\\RN03N_1.v12", "t-squat", Club()},
      {"tr_anime\\RN05N_1.v12", "t-stretch", Club()},
      {"tr_anime\\RN06N_1.v12", "t-bend", Club()},
      {"tr_anime\\RN07N_1.v12", "t-jack", Club()},
      {"tr_anime\\RN08N_1.v12", "t-squat", Club()},
      {"tr_anime\\RN09N_1.v12", "t-bend", Club()},
      {"tr_anime\\RN10N_1.v12", "t-stretch", Club()},
      {"tr_anime\\RN11N_1.v12", "t-idle", Club(Held::None, Held::Glove)},
      {"tr_anime\\RN13N_1.v12", "t-jog", Club()},
      {"tr_anime\\RN16N_1.v12", "t-row", Club()},
      {"tr_anime\\RN20N_1.v12", "t-walk", Club(Held::None, Held::Glove)},
      {"tr_anime\\RN22N_1.v12", "t-idle", Club(Held::None, Held::Glove)},
      {"tr_anime\\RN23N_1.v12", "t-throw", Club(Held::Ball, Held::Glove)},
      {"tr_anime\\RN24N_1.v12", "t-squat", Club()},
      {"tr_anime\\RN25N_1.v12", "t-press", Club()},
      {"tr_anime\\RN26N_1.v12", "t-row", Club()},
      {"tr_anime\\RN27N_1.v12", "t-walk", Club()},
      {"tr_anime\\RN28N_1.v12", "t-jack", Club()},
      {"tr_anime\\RN29N_1.v12", "t-bend", Club()},
      {"tr_anime\\RN30N_1.v12", "t-run", Club()},
      {"tr_anime\\RN31N_1.v12", "t-run", Club()},
      {"tr_anime\\RN34N_1.v12", "t-swing", Club(Held::Bat)},
      {"tr_anime\\RN35N_1.v12", "t-keep", Club(Held::None, Held::Glove)},
      {"tr_anime\\RN39_1A.v12", "t-press", Club()},
      {"tr_anime\\RN40N_1.v12", "t-catch", catcher},
      {"tr_anime\\MG04N_1.v12", "t-talk", manager},
      {"tr_anime\\Ks01n_1.v12", "t-talk", coach},
  };
}

// ---- Things on the ground ------------------------------------------------------------

// The ball basket, feet point (30, 50): frame k holds fewer balls.
std::vector<Frame> BallBasket() {
  return Frames(SheetFrames("tr_anime\\Bb00n_1.v12"), 60, 60, [](Canvas& c, int n) {
    FillPolygon(c, {{18, 32}, {42, 32}, {40, 50}, {20, 50}}, F(90, 90, 100));
    for (int x = 20; x < 42; x += 4) Line(c, x, 33, x - (x - 30) / 8, 49, F(150, 150, 160));
    FillEllipse(c, 17, 28, 26, 9, F(60, 60, 70));
    const int balls = 9 - 2 * n;
    for (int i = 0; i < balls; ++i) FillEllipse(c, 20 + (i % 5) * 4, 28 + (i / 5) * 3, 5, 5, kWhite);
  });
}

std::vector<Frame> TossNet() {
  return Frames(1, 60, 60, [](Canvas& c, int) {
    const std::uint8_t frame = F(70, 74, 80), mesh = F(40, 44, 50);
    for (int x = 14; x <= 46; x += 4) Line(c, x, 14, x, 48, mesh);
    for (int y = 14; y <= 48; y += 4) Line(c, 14, y, 46, y, mesh);
    FrameRect(c, 13, 13, 35, 37, frame);
    FrameRect(c, 12, 12, 37, 39, frame);
  });
}

std::vector<Frame> SoccerGoal() {
  return Frames(SheetFrames("tr_anime\\Sc05n_1.v12"), 60, 60, [](Canvas& c, int d) {
    const std::uint8_t post = F(246, 246, 246), mesh = F(180, 184, 190);
    const bool side = (d & 3) == 2;
    const int half = side ? 10 : 24;
    for (int x = 30 - half; x <= 30 + half; x += 3) Line(c, x, 26, x + (side ? 6 : 0), 46, mesh);
    for (int y = 26; y <= 46; y += 3) Line(c, 30 - half, y, 30 + half, y, mesh);
    ThickLine(c, 30 - half, 50, 30 - half, 24, 2.0, post);
    ThickLine(c, 30 + half, 50, 30 + half, 24, 2.0, post);
    ThickLine(c, 30 - half, 24, 30 + half, 24, 2.0, post);
  });
}

// A bus seen from above the road, going up to the right (frame 0) or down
// to the left (frame 1); its wheels meet the road at (50, 52).
std::vector<Frame> Bus(Rgb body) {
  return Frames(SheetFrames("tr_anime\\bus_a.v12"), 100, 64, [body](Canvas& c, int d) {
    Canvas b(100, 64, kKey);
    const std::uint8_t side = F(body), roof = F(std::min(255, body.r + 40), std::min(255, body.g + 40), std::min(255, body.b + 40)),
                       glass = F(60, 80, 110), tyre = F(30, 30, 34), stripe = F(240, 240, 236);
    // Side face along the road (slanted up to the right), roof above.
    FillPolygon(b, {{14, 52}, {82, 26}, {82, 8}, {14, 34}}, side);
    FillPolygon(b, {{14, 34}, {82, 8}, {90, 12}, {22, 38}}, roof);
    FillPolygon(b, {{82, 26}, {90, 30}, {90, 12}, {82, 8}}, F(body.r * 7 / 10, body.g * 7 / 10, body.b * 7 / 10));
    FillPolygon(b, {{84, 20}, {89, 22}, {89, 14}, {84, 12}}, glass);
    for (int i = 0; i < 6; ++i) {
      const double x = 20 + i * 10.5;
      FillPolygon(b, {{x, 35 - i * 4.0}, {x + 8, 32 - i * 4.0}, {x + 8, 26 - i * 4.0}, {x, 29 - i * 4.0}}, glass);
    }
    ThickLine(b, 14, 44, 82, 18, 2.0, stripe);
    FillEllipse(b, 22, 44, 9, 9, tyre);
    FillEllipse(b, 68, 27, 9, 9, tyre);
    Outline(b, F(24, 24, 28));
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 100; ++x) c.Set(d == 0 ? x : 99 - x, d == 0 ? y : y, b.At(x, y));
    }
  });
}

// ---- Particles -----------------------------------------------------------------------

std::vector<Frame> Petals() {
  return Frames(14, 20, 20, [](Canvas& c, int n) {
    const int turn = n % 7, kind = n / 7;
    const double a = turn * kPi / 7;
    const double w = 14 * std::fabs(std::cos(a)) + 3, h = 8;
    const std::uint8_t col = kind ? F(250, 200, 220) : F(246, 180, 200), vein = F(220, 140, 170);
    FillEllipse(c, 10 - w / 2, 10 - h / 2, w, h, col);
    if (w > 6) Line(c, static_cast<int>(10 - w / 3), 10, static_cast<int>(10 + w / 3), 10, vein);
  });
}

std::vector<Frame> Rain() {
  return Frames(1, 24, 60, [](Canvas& c, int) {
    const std::uint8_t streak = F(190, 200, 220), light = F(220, 226, 240);
    Line(c, 4, 2, 0, 26, streak);
    Line(c, 16, 20, 12, 44, streak);
    Line(c, 23, 34, 19, 58, light);
    Line(c, 9, 40, 7, 52, light);
  });
}

std::vector<Frame> Snow() {
  return Frames(4, 16, 16, [](Canvas& c, int n) {
    const double r = n == 0 ? 2 : 3 + 3 * n;
    FillEllipse(c, 8 - r / 2, 8 - r / 2, r, r, F(236, 240, 248));
    if (r > 5) FillEllipse(c, 8 - r / 4, 8 - r / 4, r / 2, r / 2, kWhite);
  });
}

// ---- Inset panels --------------------------------------------------------------------

void PanelFrame(Canvas& c, std::uint8_t floor) {
  FillRoundRect(c, 0, 0, c.w, c.h, 6, F(60, 50, 44));
  FillRoundRect(c, 3, 3, c.w - 6, c.h - 6, 4, floor);
}

// The indoor hall: a wooden floor with court lines; the hall drills stand
// on its marks (pitching at (80, 45) to (185, 45), batting by (55, 63)).
std::vector<Frame> HallPanel() {
  return Frames(1, school::kPanelWidth, school::kPanelHeight, [](Canvas& c, int) {
    PanelFrame(c, F(206, 170, 110));
    for (int y = 10; y < c.h - 4; y += 12) Line(c, 4, y, c.w - 5, y, F(190, 152, 96));
    const std::uint8_t line = F(246, 246, 236), mark = F(200, 60, 50);
    FrameRect(c, 20, 30, 240, 150, line);
    Line(c, 140, 30, 140, 179, line);
    RingEllipse(c, 120, 85, 40, 40, 1.0, line);
    for (const Pt p : {Pt{82, 60}, Pt{187, 60}, Pt{57, 78}, Pt{119, 142}, Pt{257, 201 - 10}}) {
      FillRect(c, static_cast<int>(p.x) - 3, static_cast<int>(p.y) - 1, 7, 3, mark);
    }
    FillRect(c, 230, 8, 40, 14, F(120, 90, 60));  // the stage
  });
}

// The training room: mats on the left, three machines at the right marks.
std::vector<Frame> TrainingRoomPanel() {
  return Frames(1, school::kPanelWidth, school::kPanelHeight, [](Canvas& c, int) {
    PanelFrame(c, F(170, 176, 184));
    FillRect(c, 10, 110, 140, 80, F(70, 110, 170));  // mats
    for (int x = 10; x < 150; x += 35) Line(c, x, 110, x, 189, F(50, 80, 130));
    for (int i = 0; i < 3; ++i) {
      const int x = 213 + 14 * i + 2, y = 36 + 10 * i + 15;
      FillRect(c, x - 10, y - 4, 22, 6, F(60, 60, 66));
      FillRect(c, x + 8, y - 14, 4, 14, F(100, 100, 110));
    }
    for (int i = 0; i < 3; ++i) {
      FillRect(c, 40 + 20 * i, 30, 16, 24, F(90, 90, 100));  // the press benches
      FillRect(c, 40 + 20 * i, 28, 16, 2, F(200, 200, 206));
    }
    FillRect(c, 100, 4, 120, 6, F(220, 230, 240));  // the windows
  });
}

// The staircase: the flight runs from the bottom right to the top left,
// where the stair runners climb.
std::vector<Frame> StaircasePanel() {
  return Frames(1, school::kPanelWidth, school::kPanelHeight, [](Canvas& c, int) {
    PanelFrame(c, F(190, 190, 196));
    const int n = school::PathLength(school::kStaircasePath);
    (void)n;
    const Pt a{school::kStaircasePath[0].x + 2.0 - 8, school::kStaircasePath[0].y + 15.0 - 8};
    const Pt b{school::kStaircasePath[1].x + 2.0 - 8, school::kStaircasePath[1].y + 15.0 - 8};
    const int steps = 18;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
      FillPolygon(c, {{x - 26, y - 4}, {x + 26, y - 4}, {x + 26, y + 6}, {x - 26, y + 6}},
                  i % 2 ? F(150, 150, 160) : F(170, 170, 180));
    }
    ThickLine(c, a.x + 30, a.y, b.x + 30, b.y, 2.0, F(90, 70, 50));  // the handrail
  });
}

// ---- Report button and balloons -------------------------------------------------------

// The report button's label, one character a line; the build fails when it
// is not plain CP932 or does not fit the button at its font.
const char* const kReportLabel = SchoolWord("Report");

bool LabelFits(const std::string& utf8, int size, int box_w, int box_h) {
  const std::string sjis = cp932::FromUtf8(utf8);
  if (sjis.empty() || cp932::ToUtf8(sjis) != utf8) return false;
  int chars = 0, widest = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    widest = std::max(widest, TextWidth(utf8.substr(i, len), TextStyle{size, kWhite}));
    i += len;
    ++chars;
  }
  return widest <= box_w && chars * (size + 2) <= box_h;
}

std::vector<Frame> ReportButton() {
  constexpr int kW = 64, kH = 110, kText = 14;
  if (!LabelFits(kReportLabel, kText, kW - 16, kH - 20)) return {};
  std::vector<Frame> out;
  for (int s = 0; s < 4; ++s) {
    Frame f{Canvas(kW, kH, kKey), kKey};
    // Frames: 0 normal, 1 disabled look, 2 hover, 3 pressed.
    const ButtonState state = s == 0 ? kNormal : s == 1 ? kDisabled : s == 2 ? kHover : kPressed;
    ButtonLook look;
    look.face = {200, 110, 50};
    look.radius = 8;
    Button(f.canvas, 0, 0, kW, kH, state, "", look);
    TextStyle ts{kText, s == 1 ? F(170, 170, 170) : kWhite, Face::Gothic, true};
    ts.shadow = s == 1 ? -1 : F(90, 50, 20);
    const std::string label = kReportLabel;
    int y = (kH - 4 * (kText + 2)) / 2 + (s == 3 ? 1 : 0);
    for (std::size_t i = 0; i < label.size(); i += 3) {
      TextCentred(f.canvas, s == 3 ? 1 : 0, y, kW, kText + 2, label.substr(i, 3), ts);
      y += kText + 2;
    }
    out.push_back(std::move(f));
  }
  return out;
}

void BalloonShape(Canvas& c, int w, int h, int tail, std::uint8_t face, std::uint8_t rim) {
  const int bh = h * 3 / 4;
  FillRoundRect(c, 0, 0, w, bh, w / 4, rim);
  FillRoundRect(c, 1, 1, w - 2, bh - 2, w / 4 - 1, face);
  const double tx = tail == 0 ? w * 0.3 : tail == 1 ? w * 0.7 : w * 0.5;
  FillPolygon(c, {{tx - 4, bh - 2.0}, {tx + 4, bh - 2.0}, {tx + (tail == 0 ? -4 : 4), h - 1.0}}, rim);
  FillPolygon(c, {{tx - 3, bh - 3.0}, {tx + 3, bh - 3.0}, {tx + (tail == 0 ? -3 : 3), h - 3.0}}, face);
}

// The map's balloon over the club manager: 0 plain, 1 unused, 2 hover, 3 pressed.
std::vector<Frame> MapBalloon() {
  return Frames(4, 32, 32, [](Canvas& c, int n) {
    const std::uint8_t face = n == 2 ? F(255, 250, 200) : n == 3 ? F(250, 220, 150) : kWhite;
    BalloonShape(c, 32, 32, 0, face, F(60, 60, 70));
    TextStyle ts{14, F(200, 40, 40), Face::Gothic, true};
    TextCentred(c, n == 3 ? 1 : 0, n == 3 ? 1 : 0, 32, 24, "！", ts);
  });
}

// The practice scene's balloon (drawn at 0.7): four looks.
std::vector<Frame> SceneBalloon() {
  return Frames(SheetFrames("tr_anime\\Fukid_00.v12"), 40, 40, [](Canvas& c, int d) {
    BalloonShape(c, 40, 40, d % 3, kWhite, F(60, 60, 70));
    const char* marks[4] = {"！", "？", "♪", "…"};
    TextCentred(c, 0, 0, 40, 30, marks[d % 4], TextStyle{16, F(60, 60, 70), Face::Gothic, true});
  });
}

}  // namespace
}  // namespace draw_school

void AddSchoolPictures(std::vector<PictureMaker>& out) {
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  // The maps: [row][building] by the table of the school screen, then the camps.
  static const std::vector<draw_school::MapKind> kinds = [] {
    std::vector<draw_school::MapKind> k;
    for (int row = 0; row < 4; ++row) {
      for (int b = 0; b < 6; ++b) k.push_back({b, (row & 1) != 0, (row & 2) != 0, 0});
    }
    k.push_back({0, false, false, 1});
    k.push_back({0, false, false, 2});
    return k;
  }();
  static const std::vector<std::string> map_paths = [] {
    std::vector<std::string> p;
    for (const auto& row : school::kMapPictures) {
      for (const char* name : row) p.push_back(std::string("gakkou\\") + name);
    }
    for (const char* name : school::kCampMapPictures) p.push_back(std::string("gakkou\\") + name);
    return p;
  }();
  // One maker per map: a capture-free function pointer by index.
  static const DrawFn kMapMakers[26] = {
#define ZRN_MAP(i) [] { return draw_school::MapFrames(kinds[i]); }
      ZRN_MAP(0),  ZRN_MAP(1),  ZRN_MAP(2),  ZRN_MAP(3),  ZRN_MAP(4),  ZRN_MAP(5),  ZRN_MAP(6),
      ZRN_MAP(7),  ZRN_MAP(8),  ZRN_MAP(9),  ZRN_MAP(10), ZRN_MAP(11), ZRN_MAP(12), ZRN_MAP(13),
      ZRN_MAP(14), ZRN_MAP(15), ZRN_MAP(16), ZRN_MAP(17), ZRN_MAP(18), ZRN_MAP(19), ZRN_MAP(20),
      ZRN_MAP(21), ZRN_MAP(22), ZRN_MAP(23), ZRN_MAP(24), ZRN_MAP(25),
#undef ZRN_MAP
  };
  for (std::size_t i = 0; i < map_paths.size(); ++i) out.push_back({map_paths[i], kMapMakers[i]});

  // The figure sheets, one maker each, in the order of the sprite-type table.
  static const std::vector<draw_school::SheetSpec> specs = draw_school::FigureSpecs();
  static const DrawFn kSheetMakers[] = {
#define ZRN_SHEET(i) [] { return draw_school::FigureSheet(specs[i].picture, specs[i].poses, specs[i].look); }
      ZRN_SHEET(0),  ZRN_SHEET(1),  ZRN_SHEET(2),  ZRN_SHEET(3),  ZRN_SHEET(4),  ZRN_SHEET(5),  ZRN_SHEET(6),
      ZRN_SHEET(7),  ZRN_SHEET(8),  ZRN_SHEET(9),  ZRN_SHEET(10), ZRN_SHEET(11), ZRN_SHEET(12), ZRN_SHEET(13),
      ZRN_SHEET(14), ZRN_SHEET(15), ZRN_SHEET(16), ZRN_SHEET(17), ZRN_SHEET(18), ZRN_SHEET(19), ZRN_SHEET(20),
      ZRN_SHEET(21), ZRN_SHEET(22), ZRN_SHEET(23), ZRN_SHEET(24), ZRN_SHEET(25), ZRN_SHEET(26), ZRN_SHEET(27),
      ZRN_SHEET(28), ZRN_SHEET(29), ZRN_SHEET(30), ZRN_SHEET(31), ZRN_SHEET(32), ZRN_SHEET(33), ZRN_SHEET(34),
      ZRN_SHEET(35), ZRN_SHEET(36), ZRN_SHEET(37), ZRN_SHEET(38), ZRN_SHEET(39), ZRN_SHEET(40), ZRN_SHEET(41),
      ZRN_SHEET(42), ZRN_SHEET(43), ZRN_SHEET(44), ZRN_SHEET(45), ZRN_SHEET(46), ZRN_SHEET(47), ZRN_SHEET(48),
      ZRN_SHEET(49), ZRN_SHEET(50), ZRN_SHEET(51), ZRN_SHEET(52), ZRN_SHEET(53), ZRN_SHEET(54), ZRN_SHEET(55),
      ZRN_SHEET(56), ZRN_SHEET(57), ZRN_SHEET(58), ZRN_SHEET(59), ZRN_SHEET(60), ZRN_SHEET(61), ZRN_SHEET(62),
#undef ZRN_SHEET
  };
  static_assert(sizeof kSheetMakers / sizeof kSheetMakers[0] == 63, "one maker per figure sheet");
  for (std::size_t i = 0; i < specs.size() && i < 63; ++i) out.push_back({specs[i].picture, kSheetMakers[i]});

  add("tr_anime\\Bb00n_1.v12", draw_school::BallBasket);
  add("tr_anime\\net.v12", draw_school::TossNet);
  add("tr_anime\\Sc05n_1.v12", draw_school::SoccerGoal);
  add("tr_anime\\bus_a.v12", [] { return draw_school::Bus({70, 150, 90}); });
  add("tr_anime\\bus_b1.v12", [] { return draw_school::Bus({50, 90, 170}); });
  add("tr_anime\\bus_b2.v12", [] { return draw_school::Bus({180, 60, 60}); });
  add("tr_anime\\Chb_01.v12", draw_school::Petals);
  add("tr_anime\\rain.v12", draw_school::Rain);
  add("tr_anime\\snow.v12", draw_school::Snow);
  add("tr_anime\\Situnai.v12", draw_school::HallPanel);
  add("tr_anime\\TrRoom.v12", draw_school::TrainingRoomPanel);
  add("tr_anime\\Kaiadan.v12", draw_school::StaircasePanel);
  add("tr_anime\\Fukid_00.v12", draw_school::SceneBalloon);
  add("gakkou\\REPBTN.v12", draw_school::ReportButton);
  add("gakkou\\Fukid_00.v12", draw_school::MapBalloon);
}

}  // namespace art
