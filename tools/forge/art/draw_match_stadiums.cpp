// The match's stadium pictures: the four field pictures (1660 x 1780, one
// pixel per field unit) drawn over the cells of their ground maps, so that
// every cell shows what the field play makes of it; the pitching-view
// backgrounds, the home-plate end's view of the same park looking out over
// the mound to the centre-field stands; and the runner corner insets, the
// same view enlarged around first and third base.
//
// The pictures are flat-coloured on purpose: the field pictures are the
// largest in the archive, and long runs of one colour keep them small when
// packed and quick to draw.
#include <algorithm>
#include <cmath>
#include <limits>

#include "match/field/field.h"
#include "media/palette.h"
#include "tools/forge/art/match_stadiums.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/ground_map.h"

namespace art {

namespace draw_match_stadiums {
namespace {

using forge::GroundEdge;
using forge::GroundMap_Outline;
using forge::GroundMap_Render;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMoundX = kHomeX, kMoundY = 1314;  // the pitcher's plate, 18.44 m from home

std::uint8_t Hue(int hue, int shade) { return static_cast<std::uint8_t>(GameColour_Hue(hue, shade)); }
std::uint8_t Grey(int step) { return static_cast<std::uint8_t>(GameColour_Grey(step)); }

// How a stadium looks. Field colours come first, then walls, then what lies
// beyond them; no colour is in two of the groups.
struct Look {
  GroundMapKind map;
  bool grass;  // false: a dirt ground throughout (the practice ground)
  // Field.
  std::uint8_t grassA, grassB, dirt, track, mound, line;
  double trackWidth;
  // Walls.
  std::uint8_t fence, fenceTop, foulWall, foulWallTop, pole;
  // Beyond the walls: the stands on the foul side, and beyond the fence
  // either bleachers or a grass bank with trees.
  std::uint8_t concourse, seatA, seatB, aisle, outer;
  bool bleachers;  // beyond the fence: seat rows (true) or a bank (false)
  std::uint8_t farA, farB, tree, board, lamp;
  double standDepth, farDepth;
  // The pitching view's sky and the roof line of the stands.
  std::uint8_t skyHigh, skyLow, roof;
};

Look LookOf(int stadium) {
  Look l{};
  l.line = kWhite;
  l.grass = true;
  l.trackWidth = 40;
  l.standDepth = 270;
  l.farDepth = 230;
  l.skyHigh = Hue(HUE_SKY, 4);
  l.skyLow = Hue(HUE_SKY, 6);
  l.lamp = Hue(HUE_ORANGE, 5);
  switch (stadium) {
    case 0:  // the national stadium: ivy on the fence, deep stands all round
      l.map = GroundMapKind::National;
      l.grassA = Hue(HUE_TURF, 3);
      l.grassB = Hue(HUE_GREEN, 2);
      l.dirt = Hue(HUE_BROWN, 4);
      l.track = Hue(HUE_BROWN, 3);
      l.mound = Hue(HUE_BROWN, 5);
      l.fence = Hue(HUE_GREEN, 1);
      l.fenceTop = Hue(HUE_GOLD, 4);
      l.foulWall = Hue(HUE_NAVY, 2);
      l.foulWallTop = Hue(HUE_SLATE, 5);
      l.pole = Hue(HUE_YELLOW, 3);
      l.concourse = Grey(10);
      l.seatA = Hue(HUE_SLATE, 3);
      l.seatB = Hue(HUE_SLATE, 2);
      l.aisle = Grey(13);
      l.outer = Grey(5);
      l.bleachers = true;
      l.farA = Hue(HUE_TEAL, 2);
      l.farB = Hue(HUE_TEAL, 1);
      l.tree = Hue(HUE_TURF, 1);
      l.board = Grey(1);
      l.roof = Grey(7);
      l.standDepth = 300;
      break;
    case 1:  // the eastern prefectural stadium: blue fence, red seats, a lawn beyond the fence
      l.map = GroundMapKind::Prefectural;
      l.grassA = Hue(HUE_TURF, 3);
      l.grassB = Hue(HUE_TURF, 4);
      l.dirt = Hue(HUE_SAND, 3);
      l.track = Hue(HUE_SAND, 2);
      l.mound = Hue(HUE_SAND, 4);
      l.fence = Hue(HUE_BLUE, 1);
      l.fenceTop = Hue(HUE_YELLOW, 4);
      l.foulWall = Hue(HUE_BLUE, 2);
      l.foulWallTop = Hue(HUE_SKY, 3);
      l.pole = Hue(HUE_YELLOW, 3);
      l.concourse = Grey(11);
      l.seatA = Hue(HUE_RED, 2);
      l.seatB = Hue(HUE_RED, 1);
      l.aisle = Grey(14);
      l.outer = Grey(6);
      l.bleachers = false;
      l.farA = Hue(HUE_LIME, 2);
      l.farB = Hue(HUE_LIME, 1);
      l.tree = Hue(HUE_GREEN, 0);
      l.board = Grey(2);
      l.roof = Grey(8);
      break;
    case 2:  // the western prefectural stadium: green fence, concrete benches, trees on the bank
      l.map = GroundMapKind::Prefectural;
      l.grassA = Hue(HUE_GREEN, 3);
      l.grassB = Hue(HUE_GREEN, 2);
      l.dirt = Hue(HUE_BROWN, 4);
      l.track = Hue(HUE_BROWN, 2);
      l.mound = Hue(HUE_BROWN, 5);
      l.fence = Hue(HUE_TEAL, 1);
      l.fenceTop = Hue(HUE_YELLOW, 4);
      l.foulWall = Hue(HUE_TEAL, 2);
      l.foulWallTop = Hue(HUE_TEAL, 4);
      l.pole = Hue(HUE_YELLOW, 3);
      l.concourse = Grey(9);
      l.seatA = Grey(13);
      l.seatB = Grey(11);
      l.aisle = Grey(7);
      l.outer = Grey(4);
      l.bleachers = false;
      l.farA = Hue(HUE_TURF, 2);
      l.farB = Hue(HUE_TURF, 1);
      l.tree = Hue(HUE_TURF, 0);
      l.board = Grey(2);
      l.roof = Grey(6);
      l.standDepth = 200;
      break;
    default:  // the school's practice ground: all dirt, a net fence, trees and the school beyond
      l.map = GroundMapKind::Practice;
      l.grass = false;
      l.grassA = Hue(HUE_SAND, 3);
      l.grassB = Hue(HUE_SAND, 3);
      l.dirt = Hue(HUE_SAND, 3);
      l.track = Hue(HUE_SAND, 2);
      l.mound = Hue(HUE_BROWN, 4);
      l.trackWidth = 12;
      l.fence = Hue(HUE_GREEN, 1);
      l.fenceTop = Hue(HUE_GREEN, 2);
      l.foulWall = Hue(HUE_GREEN, 1);
      l.foulWallTop = Hue(HUE_GREEN, 2);
      l.pole = Hue(HUE_YELLOW, 3);
      l.concourse = Hue(HUE_SAND, 5);
      l.seatA = Hue(HUE_SAND, 5);
      l.seatB = Hue(HUE_SAND, 5);
      l.aisle = Hue(HUE_SAND, 5);
      l.outer = Grey(14);
      l.bleachers = false;
      l.farA = Hue(HUE_LIME, 2);
      l.farB = Hue(HUE_LIME, 2);
      l.tree = Hue(HUE_TURF, 1);
      l.board = Hue(HUE_NAVY, 3);
      l.roof = Grey(12);
      l.standDepth = 150;
      l.farDepth = 160;
      break;
  }
  return l;
}

bool IsWall(std::uint8_t code) { return code >= kGroundFirstWall; }
bool IsField(std::uint8_t code) { return code == kGroundFair || code == kGroundFoul; }

std::vector<std::uint16_t> DistanceFrom(int w, int h, const std::uint8_t* codes, bool toField);

// A stadium's map with what the pictures need of its outline.
struct Ground {
  Look look;
  std::vector<std::uint8_t> cells;  // the map file's bytes
  std::vector<GroundEdge> edges;
  std::vector<std::uint16_t> cellsToWall;  // each cell's distance (tenths of cells) from the nearest cell out of play
  std::uint8_t foulBandStart = 0;  // first wall code on the foul side
  double fenceCentreY = 0;         // the circle through the fence's ends and its middle
  double fenceRadius = 0;

  std::uint8_t CodeAt(double x, double y) const {
    if (x < 0 || y < 0 || x >= kGroundColumns * 4 || y >= kGroundRows * 4) return kGroundStands;
    return cells[static_cast<std::size_t>(static_cast<int>(y) / 4) * kGroundColumns +
                 static_cast<std::size_t>(static_cast<int>(x) / 4)];
  }
  // Distance from (x, y) to the nearest wall of the outline.
  double EdgeDistance(double x, double y) const {
    double best = std::numeric_limits<double>::max();
    for (const GroundEdge& e : edges) {
      const double vx = e.x1 - e.x0, vy = e.y1 - e.y0, wx = x - e.x0, wy = y - e.y0;
      const double len2 = vx * vx + vy * vy;
      const double t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0, 1.0) : 0;
      const double dx = wx - t * vx, dy = wy - t * vy;
      best = std::min(best, dx * dx + dy * dy);
    }
    return std::sqrt(best);
  }
  // The distance to the outline where it is below limit, else a large value.
  double EdgeDistanceBelow(double x, double y, double limit) const {
    if (x < 0 || y < 0 || x >= kGroundColumns * 4 || y >= kGroundRows * 4) return 1e9;
    const double cells = 0.1 * cellsToWall[static_cast<std::size_t>(static_cast<int>(y) / 4) * kGroundColumns +
                                    static_cast<std::size_t>(static_cast<int>(x) / 4)];
    return cells * 4 > limit + 8 ? 1e9 : EdgeDistance(x, y);
  }
};

Ground MakeGround(int stadium) {
  Ground g;
  g.look = LookOf(stadium);
  g.cells = GroundMap_Render(g.look.map);
  g.edges = GroundMap_Outline(g.look.map);
  g.cellsToWall = DistanceFrom(kGroundColumns, kGroundRows, g.cells.data(), false);
  g.foulBandStart = Field_StadiumTables(g.look.map).foulBandStart;
  // The fence circle: through the centre-field point and a foul pole.
  double topY = kHomeY, poleX = kHomeX, poleY = kHomeY;
  for (const GroundEdge& e : g.edges) {
    if (e.code >= g.foulBandStart) continue;
    for (auto [x, y] : {std::pair{e.x0, e.y0}, std::pair{e.x1, e.y1}}) {
      topY = std::min(topY, y);
      if (x > poleX) {
        poleX = x;
        poleY = y;
      }
    }
  }
  const double px = poleX - kHomeX;
  g.fenceCentreY = (px * px + poleY * poleY - topY * topY) / (2 * (poleY - topY));
  g.fenceRadius = g.fenceCentreY - topY;
  return g;
}

// Each stadium's map is rendered once, by the first picture that needs it
// (the pictures are drawn on several threads; a local static is built once).
const Ground& GroundOf(int stadium) {
  switch (stadium) {
    case 0: {
      static const Ground g = MakeGround(0);
      return g;
    }
    case 1: {
      static const Ground g = MakeGround(1);
      return g;
    }
    case 2: {
      static const Ground g = MakeGround(2);
      return g;
    }
    default: {
      static const Ground g = MakeGround(3);
      return g;
    }
  }
}

// ---- The playing field, in field units ------------------------------------------

// The colour of a field point; edge is its distance from the outline (only
// asked for near the walls: pass a large value elsewhere).
std::uint8_t FieldColour(const Look& l, double x, double y, double edge) {
  const double dx = x - kHomeX, adx = std::fabs(dx);
  const double up = kFoulLineY - y;  // toward centre field from the foul lines' corner
  // Mown turf in a large diamond check; on a dirt ground, plain dirt.
  std::uint8_t c = l.grassA;
  if (l.grass) {
    const int a = static_cast<int>(std::floor((dx + up) / 64 + 1000));
    const int b = static_cast<int>(std::floor((dx - up) / 64 + 1000));
    c = ((a + b) & 1) ? l.grassA : l.grassB;
  }
  if (edge < l.trackWidth) c = l.track;
  // The infield, cut in the turf.
  if (adx < 360 && y > 980) {
    const double mx = x - kMoundX, my = y - kMoundY;
    const double fromMound = std::sqrt(mx * mx + my * my);
    const double diamond = adx + std::fabs(y - 1304);
    bool dirt = fromMound <= 300 && adx <= up + 4;             // the infield arc, fair side
    if (l.grass && diamond <= 184) dirt = false;                // the infield grass
    if (std::fabs(adx - up) / std::sqrt(2.0) <= 9 && up > 0 && up < 230) dirt = true;  // base paths
    for (const FieldPoint16& b : kBasePositions) {
      const double bx = x - b.x, by = y - b.y;
      if (bx * bx + by * by <= 26 * 26) dirt = true;  // cut-outs round the bases
    }
    const double hx = x - kHomeX, hy = y - 1504;
    if (hx * hx + hy * hy <= 46 * 46) dirt = true;  // round the plate
    if (dirt) c = l.dirt;
    if (fromMound <= 30) c = l.mound;
    // Lines, plate, bases and the rubber.
    if (std::fabs(dx) <= 6 && y >= 1312.5 && y < 1315.5) return l.line;
    for (int i = 1; i <= 3; ++i) {
      const FieldPoint16& b = kBasePositions[i];
      if (std::fabs(x - b.x) + std::fabs(y - b.y) <= 5.5) return l.line;
    }
    if (y >= 1507.5 && y < 1516 && adx <= std::min(4.5, 1516.5 - y)) return l.line;
    // The batter's boxes, outlined.
    const double bx = adx - 8, by = y - 1497;
    if (bx >= 0 && bx < 14 && by >= 0 && by < 24 && (bx < 1 || bx >= 13 || by < 1 || by >= 23)) return l.line;
  }
  // The foul lines, from the plate to the wall.
  if (up > 8 && std::fabs(adx - up) <= 1.7) return l.line;
  // The on-deck circles.
  for (double sx : {-120.0, 120.0}) {
    const double ox = dx - sx, oy = y - 1560;
    const double r2 = ox * ox + oy * oy;
    if (r2 <= 10 * 10 && r2 >= 8.6 * 8.6) return l.line;
  }
  return c;
}

// ---- The field picture ----------------------------------------------------------------

// Two chamfer passes over a w x h grid of distances in tenths of a pixel
// (steps of 10 and 14): each becomes at most its neighbours' plus a step.
void Chamfer(int w, int h, std::vector<std::uint16_t>& d) {
  const std::size_t W = static_cast<std::size_t>(w);
  auto relax = [](std::uint16_t& v, std::uint16_t from, int step) {
    if (from + step < v) v = static_cast<std::uint16_t>(from + step);
  };
  for (int y = 0; y < h; ++y) {
    std::uint16_t* row = d.data() + static_cast<std::size_t>(y) * W;
    const std::uint16_t* above = y > 0 ? row - W : nullptr;
    for (int x = 0; x < w; ++x) {
      if (x > 0) relax(row[x], row[x - 1], 10);
      if (above) {
        relax(row[x], above[x], 10);
        if (x > 0) relax(row[x], above[x - 1], 14);
        if (x + 1 < w) relax(row[x], above[x + 1], 14);
      }
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    std::uint16_t* row = d.data() + static_cast<std::size_t>(y) * W;
    const std::uint16_t* below = y + 1 < h ? row + W : nullptr;
    for (int x = w - 1; x >= 0; --x) {
      if (x + 1 < w) relax(row[x], row[x + 1], 10);
      if (below) {
        relax(row[x], below[x], 10);
        if (x > 0) relax(row[x], below[x - 1], 14);
        if (x + 1 < w) relax(row[x], below[x + 1], 14);
      }
    }
  }
}

// The distance from the nearest cell in play (toField) or out of play.
std::vector<std::uint16_t> DistanceFrom(int w, int h, const std::uint8_t* codes, bool toField) {
  std::vector<std::uint16_t> d(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = IsField(codes[i]) == toField ? 0 : 60000;
  Chamfer(w, h, d);
  return d;
}

// Seat rows (a, b) between aisles: rows by depth, aisles by angle about a
// centre point.
std::uint8_t Seats(std::uint8_t a, std::uint8_t b, std::uint8_t aisle, double depth, double ax, double ay) {
  const double r = std::sqrt(ax * ax + ay * ay);
  const double theta = std::atan2(ax, ay) + kPi;
  constexpr double kStep = 7.5 * kPi / 180;
  if (std::fmod(theta, kStep) * r < 5) return aisle;
  return (static_cast<int>(depth / 9) & 1) ? a : b;
}

// A few trees, scattered by a fixed hash on a 40-unit grid.
bool InTree(double x, double y) {
  const int gx = static_cast<int>(std::floor(x / 40)), gy = static_cast<int>(std::floor(y / 40));
  for (int j = gy - 1; j <= gy + 1; ++j) {
    for (int i = gx - 1; i <= gx + 1; ++i) {
      const unsigned hsh = (static_cast<unsigned>(i) * 73856093u) ^ (static_cast<unsigned>(j) * 19349663u);
      const double cx = i * 40 + 10 + (hsh % 20), cy = j * 40 + 10 + ((hsh >> 8) % 20);
      if ((hsh >> 24) % 3 != 0) continue;  // a third of the grid's places hold a tree
      const double r = 13 + ((hsh >> 16) % 8);
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) return true;
    }
  }
  return false;
}

// Beyond the walls: d is the distance from the playing field.
std::uint8_t OutsideColour(const Ground& g, std::uint8_t code, double x, double y, double d) {
  const Look& l = g.look;
  const double dx = x - kHomeX;
  if (code == kGroundBeyondFence) {
    const double depth = d - 8;
    if (depth < 6) return l.concourse;
    if (depth > l.farDepth) return l.outer;
    // The scoreboard stands at the back of centre field.
    if (std::fabs(dx) < 120 && depth > l.farDepth - 80) {
      const bool lampRow = (static_cast<int>(depth) % 14) < 4 && (static_cast<int>(std::fabs(dx)) % 16) < 8;
      return lampRow && std::fabs(dx) < 100 && depth < l.farDepth - 8 ? l.lamp : l.board;
    }
    if (l.bleachers) return Seats(l.farA, l.farB, l.concourse, depth, dx, y - g.fenceCentreY);
    if (InTree(x, y) && depth > 40) return l.tree;
    return (static_cast<int>(depth / 40) & 1) ? l.farA : l.farB;
  }
  const double depth = d - 8;
  if (depth < 12) return l.concourse;
  if (depth > l.standDepth) return l.outer;
  if (l.map == GroundMapKind::Practice) return InTree(x, y) && depth > 60 ? l.tree : l.seatA;
  // Dugouts beside the foul walls near first and third base.
  if (depth < 44 && y > 1200 && y < 1380) return l.roof;
  return Seats(l.seatA, l.seatB, l.aisle, depth, dx, y - kHomeY);
}

std::uint8_t WallColour(const Ground& g, std::uint8_t code, double x, double y, double fromField) {
  const Look& l = g.look;
  if (std::fabs(std::fabs(x - kHomeX) - (kFoulLineY - y)) <= 4) return l.pole;
  const bool fair = code < g.foulBandStart;
  if (fromField <= 3) return fair ? l.fence : l.foulWall;
  return fair ? l.fenceTop : l.foulWallTop;
}

Frame FieldPicture(int stadium) {
  const Ground& g = GroundOf(stadium);
  const int w = kFieldWidth, h = kFieldHeight;
  Frame f{Canvas(w, h, kKey), -1};
  // Each pixel's distance from the edge of the field: for a pixel in play
  // the distance to the walls, for any other the distance to the field.
  // The edge is where a pixel in play meets one out of play.
  std::vector<std::uint16_t> toEdge(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  auto inPlay = [&g](int x, int y) { return IsField(g.CodeAt(x, y)); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool in = inPlay(x, y);
      const bool edge = (x > 0 && inPlay(x - 1, y) != in) || (x + 1 < w && inPlay(x + 1, y) != in) ||
                        (y > 0 && inPlay(x, y - 1) != in) || (y + 1 < h && inPlay(x, y + 1) != in);
      toEdge[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = edge ? 0 : 60000;
    }
  }
  Chamfer(w, h, toEdge);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
      const double px = x + 0.5, py = y + 0.5;
      const std::uint8_t code = g.CodeAt(x, y);
      const double d = 0.1 * toEdge[i];
      std::uint8_t c;
      if (IsField(code)) {
        // The exact distance to the outline only where the track may be.
        c = FieldColour(g.look, px, py, d <= g.look.trackWidth + 8 ? g.EdgeDistance(px, py) : 1e9);
      } else if (IsWall(code)) {
        c = WallColour(g, code, px, py, d);
      } else {
        c = OutsideColour(g, code, px, py, d);
      }
      f.canvas.px[i] = c;
    }
  }
  return f;
}

// ---- The pitching view -------------------------------------------------------------------

// The camera of the pitching view: behind and above home plate, looking
// along the centre line. A ground point `ahead` units up the field from
// the plate and `side` units right of the centre line appears at
// x = 320 + kFocal x side / (ahead + kBack), y = kHorizon + kFocal x
// kHeight / (ahead + kBack); a point `z` units high is kFocal x z / (ahead
// + kBack) higher. Second base lands near y 250, the mound near y 322 and
// the bases' paths run as the runners of the view run.
constexpr double kFocal = 656;
constexpr double kBack = 257;     // the camera's distance behind the plate
constexpr double kHeight = 153.5; // and its height
constexpr double kHorizon = 98.5;
constexpr double kWallHeight = 32;
constexpr double kStandRise = 0.55;   // height gained per unit of depth in the stands
constexpr double kStandDepth = 420;   // depth of the stands seen over the fence

struct Screen {
  double x, y;
};

// The screen point of the ground point (x, y) of the field.
Screen Project(double x, double y, double z = 0) {
  const double ahead = kHomeY - y, dist = ahead + kBack;
  return {320 + kFocal * (x - kHomeX) / dist, kHorizon + kFocal * (kHeight - z) / dist};
}

// The ground point under screen point (sx, sy); false above the horizon.
bool Unproject(double sx, double sy, double* x, double* y) {
  if (sy <= kHorizon + 0.01) return false;
  const double dist = kFocal * kHeight / (sy - kHorizon);
  *x = kHomeX + (sx - 320) * dist / kFocal;
  *y = kHomeY - (dist - kBack);
  return true;
}

// Draws the view into c; (ox, oy) is the screen point of the canvas's
// top-left corner and zoom its magnification.
void DrawView(const Ground& g, Canvas& c, double ox, double oy, double zoom) {
  const Look& l = g.look;
  for (int cx = 0; cx < c.w; ++cx) {
    const double sx = ox + (cx + 0.5) / zoom;
    // Up the column to where the ground leaves the field: the foot of the wall.
    double footY = kHorizon, footDist = 1e9;
    std::uint8_t footCode = kGroundStands, beyond = kGroundStands;
    for (double sy = oy + c.h / zoom + 2; sy > kHorizon + 0.5; sy -= 0.25 / zoom) {
      double x, y;
      if (!Unproject(sx, sy, &x, &y)) break;
      const std::uint8_t code = g.CodeAt(x, y);
      if (!IsField(code)) {
        footY = sy;
        footDist = kHomeY - y + kBack;
        footCode = IsWall(code) ? code : (code == kGroundBeyondFence ? static_cast<std::uint8_t>(4) : g.foulBandStart);
        // What lies behind the wall decides the stand's look.
        beyond = g.CodeAt(x, y - 24);
        if (IsWall(beyond)) beyond = g.CodeAt(x, y - 48);
        break;
      }
    }
    const double wallTop = footY - kFocal * kWallHeight / footDist;
    const bool fair = footCode < g.foulBandStart;
    for (int cy = 0; cy < c.h; ++cy) {
      const double sy = oy + (cy + 0.5) / zoom;
      std::uint8_t col;
      double x, y;
      if (sy >= footY && Unproject(sx, sy, &x, &y)) {
        col = FieldColour(l, x, y, g.EdgeDistanceBelow(x, y, l.trackWidth));
      } else if (sy >= wallTop) {
        const double wx = kHomeX + (sx - 320) * footDist / kFocal;
        const double wy = kHomeY - (footDist - kBack);
        if (std::fabs(std::fabs(wx - kHomeX) - (kFoulLineY - wy)) <= 5) {
          col = l.pole;
        } else {
          col = sy < wallTop + 2.5 / zoom ? (fair ? l.fenceTop : l.foulWallTop) : (fair ? l.fence : l.foulWall);
        }
      } else {
        // The stands: a slope rising from the wall's top; t is the depth
        // behind the wall of the point seen.
        const double a = sy - kHorizon;
        const double t = (kFocal * (kHeight - kWallHeight) - a * footDist) / (a + kFocal * kStandRise);
        const double sideX = (sx - 320) * (footDist + t) / kFocal;
        if (t < 0 || t > kStandDepth) {
          // Above the stands: the roof's rim, then the sky.
          const double rimTop = kHorizon + kFocal * (kHeight - kWallHeight - kStandRise * kStandDepth - 40) /
                                               (footDist + kStandDepth);
          if (sy >= rimTop) {
            col = l.roof;
          } else {
            col = sy < 40 ? l.skyHigh : l.skyLow;
          }
          // The scoreboard over centre field.
          if (beyond == kGroundBeyondFence && std::fabs(sx - 320) < 58 && sy > 34 && sy < 74) {
            const bool lamp = (static_cast<int>(sy) % 8) < 3 && (static_cast<int>(sx + 400) % 10) < 5 &&
                              sy > 44 && std::fabs(sx - 320) < 50;
            col = lamp ? l.lamp : l.board;
          }
        } else if (t < 12) {
          col = l.concourse;
        } else if (beyond == kGroundBeyondFence && !l.bleachers) {
          col = InTree(sideX * 0.5 + 2000, t) && t > 120 ? l.tree : ((static_cast<int>(t / 60) & 1) ? l.farA : l.farB);
        } else if (l.map == GroundMapKind::Practice) {
          col = t > 90 ? (InTree(sideX * 0.5 + 2000, t) ? l.tree : l.outer) : l.seatA;
        } else {
          const bool far = beyond == kGroundBeyondFence;
          const double arc = sideX + 4000;
          if (std::fmod(arc, 110) < 6) {
            col = far ? l.concourse : l.aisle;
          } else {
            const bool odd = static_cast<int>(t / 14) & 1;
            col = far ? (odd ? l.farA : l.farB) : (odd ? l.seatA : l.seatB);
          }
        }
      }
      c.px[static_cast<std::size_t>(cy) * static_cast<std::size_t>(c.w) + static_cast<std::size_t>(cx)] = col;
    }
  }
}

Frame PitchingView(int stadium) {
  const Ground& g = GroundOf(stadium);
  Frame f{Canvas(640, 480, kKey), -1};
  DrawView(g, f.canvas, 0, 0, 1);
  return f;
}

// The runner insets: 190 x 110, the view enlarged twice round a base, the
// base under the feet of the runner who stands on it (first base near
// (103, 80) of the inset drawn at (450, 0); third base near (20, 84) of the
// inset drawn at (2, 0)), in a thin frame.
constexpr int kInsetW = 190, kInsetH = 110;
constexpr double kInsetZoom = 2;

Frame RunnerInset(int stadium, int base) {
  const Ground& g = GroundOf(stadium);
  Frame f{Canvas(kInsetW, kInsetH, kKey), -1};
  const FieldPoint16 b = kBasePositions[base];
  const Screen s = Project(b.x, b.y);
  const double lx = base == 1 ? 103 : 20, ly = base == 1 ? 80 : 84;
  DrawView(g, f.canvas, s.x - lx / kInsetZoom, s.y - ly / kInsetZoom, kInsetZoom);
  FrameRect(f.canvas, 0, 0, kInsetW, kInsetH, Grey(2));
  FrameRect(f.canvas, 1, 1, kInsetW - 2, kInsetH - 2, Grey(15));
  return f;
}

template <int Stadium>
std::vector<Frame> DrawField() {
  std::vector<Frame> out;
  out.push_back(FieldPicture(Stadium));
  return out;
}

template <int Stadium>
std::vector<Frame> DrawView() {
  std::vector<Frame> out;
  out.push_back(PitchingView(Stadium));
  return out;
}

template <int Stadium, int Base>
std::vector<Frame> DrawInset() {
  std::vector<Frame> out;
  out.push_back(RunnerInset(Stadium, Base));
  return out;
}

}  // namespace
}  // namespace draw_match_stadiums

GroundMapKind Stadium_Map(int stadium) { return draw_match_stadiums::LookOf(stadium).map; }

StadiumColours Stadium_Colours(int stadium) {
  const draw_match_stadiums::Look l = draw_match_stadiums::LookOf(stadium);
  StadiumColours s;
  s.field = {l.grassA, l.grassB, l.dirt, l.track, l.mound, l.line};
  s.walls = {l.fence, l.fenceTop, l.foulWall, l.foulWallTop, l.pole};
  s.outside = {l.concourse, l.seatA, l.seatB, l.aisle, l.outer, l.farA, l.farB, l.tree, l.board, l.lamp, l.roof};
  for (auto* v : {&s.field, &s.walls, &s.outside}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  return s;
}

bool WriteStadiumSheets(const std::string& dir) {
  static const char* const kGround[kStadiumCount] = {"ground1", "ground2", "ground3", "ground5"};
  static const char* const kView[kStadiumCount] = {"grtd_01", "grtd_02", "grtd_03", "grtd_05"};
  static const int kInsets[kStadiumCount] = {0, 1, 2, 2};  // the kept pictures of each stadium
  for (int s = 0; s < kStadiumCount; ++s) {
    const Frame field = draw_match_stadiums::FieldPicture(s);
    Frame small{Canvas(field.canvas.w / 3, field.canvas.h / 3, kKey), -1};
    for (int y = 0; y < small.canvas.h; ++y) {
      for (int x = 0; x < small.canvas.w; ++x) small.canvas.Set(x, y, field.canvas.At(x * 3 + 1, y * 3 + 1));
    }
    // The field view's window with the plate near its bottom.
    Frame window{Canvas(640, 480, kKey), -1};
    Blit(window.canvas, field.canvas, -(kHomeX - 320), -(kHomeY - 400), -1);
    Frame view = draw_match_stadiums::PitchingView(s);
    const Frame first = draw_match_stadiums::RunnerInset(kInsets[s], 1),
                third = draw_match_stadiums::RunnerInset(kInsets[s], 3);
    Frame placed = view;
    Blit(placed.canvas, first.canvas, 450, 0, -1);
    Blit(placed.canvas, third.canvas, 2, 0, -1);
    const std::string n = std::to_string(s);
    const std::vector<SheetItem> items = {
        {std::string(kGround[s]) + " (scaled to 1/3)", small},
        {std::string(kGround[s]) + " round home plate, 1:1", window},
        {kView[s], view},
        {std::string(kView[s]) + " with the runner insets at (450, 0) and (2, 0)", placed},
        {"first-base inset", first},
        {"third-base inset", third}};
    if (!WriteSheet(dir + "pictures-stadium-" + n + ".png", "Stadium " + n + ": field picture, pitching view, insets",
                    items, 1310)) {
      return false;
    }
  }
  return true;
}

void AddMatchStadiumPictures(std::vector<PictureMaker>& out) {
  out.push_back({"siai\\ground1.v12", draw_match_stadiums::DrawField<0>});
  out.push_back({"siai\\ground2.v12", draw_match_stadiums::DrawField<1>});
  out.push_back({"siai\\ground3.v12", draw_match_stadiums::DrawField<2>});
  out.push_back({"siai\\ground5.v12", draw_match_stadiums::DrawField<3>});
  out.push_back({"siai\\grtd_01.v12", draw_match_stadiums::DrawView<0>});
  out.push_back({"siai\\grtd_02.v12", draw_match_stadiums::DrawView<1>});
  out.push_back({"siai\\grtd_03.v12", draw_match_stadiums::DrawView<2>});
  out.push_back({"siai\\grtd_05.v12", draw_match_stadiums::DrawView<3>});
  out.push_back({"siai\\grtd_011.v12", draw_match_stadiums::DrawInset<0, 1>});
  out.push_back({"siai\\grtd_013.v12", draw_match_stadiums::DrawInset<0, 3>});
  out.push_back({"siai\\grtd_021.v12", draw_match_stadiums::DrawInset<1, 1>});
  out.push_back({"siai\\grtd_023.v12", draw_match_stadiums::DrawInset<1, 3>});
  out.push_back({"siai\\grtd_031.v12", draw_match_stadiums::DrawInset<2, 1>});
  out.push_back({"siai\\grtd_033.v12", draw_match_stadiums::DrawInset<2, 3>});
}

}  // namespace art
