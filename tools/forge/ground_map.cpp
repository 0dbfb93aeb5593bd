// The stadium outlines and their ground maps.
//
// An outline is built from lines: each wall lies on the line of points p
// with n(W) . (p - home) = h, n(W) being the unit vector of its table angle
// W (into the wall) and h its distance from home plate. Consecutive lines
// meet at the outline's corners; walls that share an angle share a line and
// divide it equally. The right half is laid out here and mirrored.
#include "tools/forge/ground_map.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "match/field/field.h"
#include "match/trig.h"

namespace forge {
namespace {

constexpr double kUnitsPerMetre = 10.5;  // 27.43 m between the bases is 288 units
constexpr double kWallBand = 6;          // wall cells reach this far outside the outline

// Sine and cosine of whole degrees from the frozen tables, so the maps are
// the same on every machine.
double SinDeg(int a) {
  a = ((a % 360) + 360) % 360;
  const int r = a % 90;
  switch (a / 90) {
    case 0:
      return Trig_DirSin(r);
    case 1:
      return Trig_DirCos(r);
    case 2:
      return -Trig_DirSin(r);
    default:
      return -Trig_DirCos(r);
  }
}
double CosDeg(int a) { return SinDeg(a + 90); }

// The unit vector of a field angle: 0 up the picture, 90 toward +x.
double Nx(int angle) { return SinDeg(angle); }
double Ny(int angle) { return -CosDeg(angle); }

struct Line {
  std::uint8_t code;
  int angle;
  double h;
};

double HThrough(int angle, double x, double y) { return Nx(angle) * (x - kHomeX) + Ny(angle) * (y - kHomeY); }

// The x of the point of a line at height y.
double XOn(const Line& l, double y) { return kHomeX + (l.h - Ny(l.angle) * (y - kHomeY)) / Nx(l.angle); }

// The outfield fence follows a circle centred on the centre line through
// both foul poles and the centre-field point; each fence wall is the tangent
// of the circle at its angle.
struct FenceCircle {
  double centreY;
  double radius;
};

FenceCircle Circle(double poleMetres, double centreMetres) {
  const double pole = poleMetres * kUnitsPerMetre;
  const double centre = centreMetres * kUnitsPerMetre;
  const double topY = kHomeY - centre;
  const double px = pole * SinDeg(45);
  const double py = kHomeY - pole * CosDeg(45);
  const double c = (px * px + py * py - topY * topY) / (2 * (py - topY));
  return {c, c - topY};
}

class HalfBuilder {
 public:
  // A fence wall tangent to the circle.
  void Fence(const FenceCircle& f, std::uint8_t code, int angle) {
    lines_.push_back({code, angle, Ny(angle) * (f.centreY - kHomeY) + f.radius});
  }
  // A wall whose line starts at the point of the previous line at height
  // y; a wall at the previous angle continues its line.
  void Chain(std::uint8_t code, int angle, double y) {
    const Line& prev = lines_.back();
    if (angle == prev.angle) {
      lines_.push_back({code, angle, prev.h});
      return;
    }
    lines_.push_back({code, angle, HThrough(angle, XOn(prev, y), y)});
  }
  // The x of the last wall's line at height y.
  double XOnLast(double y) const { return XOn(lines_.back(), y); }
  // A wall through a given point.
  void Through(std::uint8_t code, int angle, double x, double y) {
    lines_.push_back({code, angle, HThrough(angle, x, y)});
  }
  const std::vector<Line>& lines() const { return lines_; }

 private:
  std::vector<Line> lines_;
};

struct Half {
  std::vector<Line> lines;  // from the centre-field wall down the right side to the backstop
  std::vector<std::pair<std::uint8_t, std::uint8_t>> mirror;  // right code, left code
};

// The national stadium: 100 m down the lines, 120 m to centre, deep foul
// ground and stands rising behind the plate.
Half National() {
  HalfBuilder b;
  const FenceCircle f = Circle(96, 120);
  for (auto [code, angle] : {std::pair{14, 0}, {15, 5}, {16, 8}, {17, 10}, {18, 20}, {19, 32}, {20, 40}, {21, 54}})
    b.Fence(f, static_cast<std::uint8_t>(code), angle);
  b.Chain(22, 78, 770);
  b.Chain(23, 94, 830);
  b.Chain(24, 109, 980);
  b.Chain(35, 113, 1090);
  b.Chain(34, 114, 1170);
  b.Chain(33, 114, 1170);
  b.Chain(32, 114, 1170);
  b.Chain(31, 155, 1520);
  b.Through(30, 180, kHomeX, 1700);
  return {b.lines(),
          {{14, 14}, {15, 13}, {16, 12}, {17, 11}, {18, 10}, {19, 9}, {20, 8}, {21, 7}, {22, 6}, {23, 5}, {24, 4},
           {35, 25}, {34, 26}, {33, 27}, {32, 28}, {31, 29}, {30, 30}}};
}

// The prefectural stadium: 97 m down the lines, 117 m to centre; the
// side stands step inward beside the dugouts.
Half Prefectural() {
  HalfBuilder b;
  const FenceCircle f = Circle(90, 117);
  for (auto [code, angle] : {std::pair{11, 0}, {12, 6}, {13, 9}, {14, 20}, {15, 28}, {16, 37}, {17, 46}, {18, 54}})
    b.Fence(f, static_cast<std::uint8_t>(code), angle);
  b.Chain(31, 116, 820);
  b.Chain(30, 116, 820);
  b.Chain(29, 117, 1060);
  // The step: a ledge facing the plate, then the inner wall from 40 units
  // left of where the side wall meets it.
  constexpr double kStepY = 1380;
  const double sideX = b.XOnLast(kStepY);
  b.Through(28, 180, kHomeX, kStepY);
  b.Through(27, 119, sideX - 40, kStepY);
  b.Chain(26, 157, 1590);
  b.Through(25, 180, kHomeX, 1690);
  return {b.lines(),
          {{11, 11}, {12, 10}, {13, 9}, {14, 8}, {15, 7}, {16, 6}, {17, 5}, {18, 4}, {31, 19}, {30, 20}, {29, 21},
           {28, 22}, {27, 23}, {26, 24}, {25, 25}}};
}

// The practice ground: a round outfield about 90 m from home, foul ground
// bounded by straight walls along the lines.
Half Practice() {
  HalfBuilder b;
  const FenceCircle f = Circle(90, 92);
  for (auto [code, angle] : {std::pair{11, 0}, {12, 5}, {13, 11}, {14, 18}, {15, 26}, {16, 32}, {17, 43}, {18, 47}})
    b.Fence(f, static_cast<std::uint8_t>(code), angle);
  b.Chain(23, 46, 870);
  b.Through(22, 136, 1272, 1304);
  b.Through(21, 180, kHomeX, 1672);
  return {b.lines(),
          {{11, 11}, {12, 10}, {13, 9}, {14, 8}, {15, 7}, {16, 6}, {17, 5}, {18, 4}, {23, 19}, {22, 20}, {21, 21}}};
}

Half HalfOf(GroundMapKind kind) {
  switch (kind) {
    case GroundMapKind::National:
      return National();
    case GroundMapKind::Prefectural:
      return Prefectural();
    case GroundMapKind::Practice:
      break;
  }
  return Practice();
}

// All walls clockwise: the right half, then the mirrored left half upward
// (the centre-field wall and the backstop are their own mirrors).
std::vector<Line> FullOutline(const Half& half) {
  std::vector<Line> all = half.lines;
  const std::uint8_t top = half.lines.front().code;
  const std::uint8_t bottom = half.lines.back().code;
  for (auto it = half.lines.rbegin(); it != half.lines.rend(); ++it) {
    if (it->code == top || it->code == bottom) continue;
    std::uint8_t left = 0;
    for (auto [r, l] : half.mirror)
      if (r == it->code) left = l;
    all.push_back({left, (360 - it->angle) % 360, it->h});
  }
  return all;
}

struct Point {
  double x, y;
};

Point Intersect(const Line& a, const Line& b) {
  const double a1 = Nx(a.angle), b1 = Ny(a.angle);
  const double a2 = Nx(b.angle), b2 = Ny(b.angle);
  const double det = a1 * b2 - a2 * b1;
  const double dx = (a.h * b2 - b.h * b1) / det;
  const double dy = (a1 * b.h - a2 * a.h) / det;
  return {kHomeX + dx, kHomeY + dy};
}

bool InsideOutline(const std::vector<GroundEdge>& edges, double x, double y) {
  bool in = false;
  for (const GroundEdge& e : edges) {
    if ((e.y0 > y) != (e.y1 > y)) {
      const double xi = e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
      if (x < xi) in = !in;
    }
  }
  return in;
}

double SegmentDistance2(const GroundEdge& e, double x, double y) {
  const double vx = e.x1 - e.x0, vy = e.y1 - e.y0;
  const double wx = x - e.x0, wy = y - e.y0;
  const double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? (wx * vx + wy * vy) / len2 : 0;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  const double dx = wx - t * vx, dy = wy - t * vy;
  return dx * dx + dy * dy;
}

}  // namespace

std::vector<GroundEdge> GroundMap_Outline(GroundMapKind kind) {
  const std::vector<Line> lines = FullOutline(HalfOf(kind));
  // Walls on one line form one side of the polygon.
  struct Side {
    Line line;
    std::vector<std::uint8_t> codes;
  };
  std::vector<Side> sides;
  for (const Line& l : lines) {
    if (!sides.empty() && sides.back().line.angle == l.angle && sides.back().line.h == l.h)
      sides.back().codes.push_back(l.code);
    else
      sides.push_back({l, {l.code}});
  }
  const std::size_t n = sides.size();
  std::vector<Point> corners(n);
  for (std::size_t i = 0; i < n; ++i) corners[i] = Intersect(sides[(i + n - 1) % n].line, sides[i].line);

  std::vector<GroundEdge> edges;
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = corners[i];
    const Point b = corners[(i + 1) % n];
    const double k = static_cast<double>(sides[i].codes.size());
    for (std::size_t j = 0; j < sides[i].codes.size(); ++j) {
      const double t0 = static_cast<double>(j) / k, t1 = static_cast<double>(j + 1) / k;
      edges.push_back({a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0, a.x + (b.x - a.x) * t1,
                       a.y + (b.y - a.y) * t1, sides[i].codes[j]});
    }
  }
  return edges;
}

std::vector<std::uint8_t> GroundMap_Render(GroundMapKind kind) {
  const std::vector<GroundEdge> edges = GroundMap_Outline(kind);
  std::vector<std::uint8_t> bytes(kGroundFileBytes, 0);
  for (int cy = 0; cy < kGroundRows; ++cy) {
    const double y = cy * 4 + 2;
    for (int cx = 0; cx < kGroundColumns; ++cx) {
      const double x = cx * 4 + 2;
      std::uint8_t code;
      if (InsideOutline(edges, x, y)) {
        code = y > kFoulLineY ? kGroundFoul : kGroundFair;
      } else {
        double best = kWallBand * kWallBand;
        code = 0;
        for (const GroundEdge& e : edges) {
          const double d = SegmentDistance2(e, x, y);
          if (d <= best && (code == 0 || d < best)) {
            best = d;
            code = e.code;
          }
        }
        if (code == 0) {
          const bool fair = y <= kFoulLineY && std::fabs(x - kHomeX) <= kFoulLineY - y;
          code = fair ? kGroundBeyondFence : kGroundStands;
        }
      }
      bytes[static_cast<std::size_t>(cy) * kGroundColumns + static_cast<std::size_t>(cx)] = code;
    }
  }
  return bytes;
}

bool GroundMap_WriteAll(const std::filesystem::path& gameFolder, std::string* error) {
  const std::filesystem::path folder = gameFolder / "mask";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
    return false;
  }
  const std::pair<GroundMapKind, const char*> maps[] = {
      {GroundMapKind::National, "mask1.dat"}, {GroundMapKind::Prefectural, "mask2.dat"},
      {GroundMapKind::Practice, "mask4.dat"}};
  for (const auto& [kind, name] : maps) {
    const std::vector<std::uint8_t> bytes = GroundMap_Render(kind);
    const std::filesystem::path path = folder / name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool written = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = f != nullptr && std::fclose(f) == 0;
    if (!written || !closed) {
      if (error) *error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace forge
