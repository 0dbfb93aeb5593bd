/*
 * Tests a ground map's cells against the stadium tables and gathers failures as text, so one run
 * can report several kinds of problem. A wrong size ends the run at once, because the later steps
 * index the byte array relying on it. A count of cells per code follows, then a neighbour scan for
 * gaps, a flood fill from home plate, an average direction for each wall, and last a disc of
 * samples around each figure point. Field coordinates become cells by dividing by 4.
 */
#include "tools/forge/ground_map_check.h"

#include <cmath>
#include <cstdio>
#include <deque>

#include "match/field/field.h"

namespace forge {
namespace {

bool InPlay(std::uint8_t c) { return c == kGroundFair || c == kGroundFoul; }

// All four numbers are passed whatever the format asks for, since printf ignores surplus
// arguments. A format may hold at most four conversions, each %d, and the text is cut at 159
// characters.
std::string Format(const char* fmt, int a = 0, int b = 0, int c = 0, int d = 0) {
  char text[160];
  std::snprintf(text, sizeof text, fmt, a, b, c, d);
  return text;
}

// Field angle of a vector: 0 up the picture, 90 toward +x.
double AngleOf(double dx, double dy) {
  // y grows down the picture, hence -dy, and the swapped arguments put 0 at the top: (1, 0) gives
  // 90, (0, 1) gives 180, and (-1, 0) gives -90, which becomes 270.
  double a = std::atan2(dx, -dy) * 180.0 / 3.14159265358979323846;
  return a < 0 ? a + 360 : a;
}

// The shorter way round the circle, for angles within 0 to 360: 350 and 10 differ by 340, so the
// gap is 20.
double AngleGap(double a, double b) {
  const double d = std::fabs(a - b);
  return d > 180 ? 360 - d : d;
}

}  // namespace

std::vector<FieldPoint16> GroundMap_FigurePoints(GroundMapKind kind) {
  std::vector<FieldPoint16> points;
  for (const FieldPoint16& p : kBasePositions) points.push_back(p);
  // Positions 0..2 never change (the pitcher stands 32 lower); 3..9 are
  // worked out before every plate appearance, as below.
  const FieldState initial;
  for (int i = 0; i < 3; ++i) {
    FieldPoint16 p = initial.fielderPositions[i];
    if (i == 1) p.y = static_cast<std::int16_t>(p.y + kPitcherOffsetY);
    points.push_back(p);
  }
  for (const FieldPoint16& p : kMoundVisitPoints) points.push_back(p);

  auto polar = [&points](int angle, int distance) {
    FieldPoint16 p;
    Field_PolarToField(p.x, p.y, angle, distance);
    points.push_back(p);
  };
  // Infielders (first, second, third, short) by runners and batter side,
  // as angle and distance; c is the shift's angle, f the depth's offset.
  static constexpr int kInfield[4][4][2] = {{{43, 298}, {13, 388}, {322, 318}, {343, 398}},
                                            {{38, 308}, {18, 388}, {321, 296}, {348, 398}},
                                            {{38, 328}, {18, 388}, {322, 318}, {343, 398}},
                                            {{38, 308}, {18, 388}, {326, 298}, {345, 403}}};
  static constexpr int kBuntShift[4][2] = {{43, 248}, {20, 388}, {322, 268}, {336, 398}};
  const StadiumTables stadium = Field_StadiumTables(kind);
  // Each shift c turns all the rows, so the angle 43 becomes 36 at c = -7, and the centre
  // fielder's angle goes in as a plain -7, not as 353.
  for (int c : {-7, -3, 3, 7}) {
    for (int f : {-50, 0, 50})
      for (const auto& row : kInfield)
        for (const auto& pos : row) polar(c + pos[0], f + pos[1]);
    for (int e : {0, static_cast<int>(stadium.outfieldInShift), 60}) {
      const int d = stadium.outfieldDepth + e - 32;
      polar(c + 332, d);
      polar(c, d);
      polar(c + 28, d);
    }
  }
  for (const auto& pos : kBuntShift) polar(pos[0], pos[1]);

  // Umpires at first, second (both places), third and behind the plate;
  // the first- and third-base coaches.
  for (FieldPoint16 p : {FieldPoint16{1085, 1187}, {888, 902}, {723, 1043}, {513, 1183}, {795, 1514}, {1046, 1318},
                         {559, 1318}})
    points.push_back(p);
  return points;
}

std::vector<std::string> GroundMap_Check(const std::uint8_t* data, std::size_t size, GroundMapKind kind) {
  std::vector<std::string> problems;
  // The lookups below have no bounds check against size, so nothing may run on a shorter array.
  if (size != static_cast<std::size_t>(kGroundFileBytes)) {
    problems.push_back(Format("size %d, expected %d", static_cast<int>(size), kGroundFileBytes));
    return problems;
  }
  const StadiumTables stadium = Field_StadiumTables(kind);
  const int last = stadium.lastWallCode;
  auto at = [data](int cx, int cy) { return data[static_cast<std::size_t>(cy) * kGroundColumns + static_cast<std::size_t>(cx)]; };
  auto inside = [](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < kGroundColumns && cy < kGroundRows; };

  // Codes.
  std::vector<int> cells(256, 0);
  for (int i = 0; i < kGroundCells; ++i) cells[data[i]] += 1;
  for (int c = last + 1; c < 256; ++c)
    if (cells[c] > 0) problems.push_back(Format("code %d in %d cells, above the last wall code %d", c, cells[c], last));
  for (int c = kGroundFirstWall; c <= last; ++c)
    if (cells[c] == 0) problems.push_back(Format("wall code %d missing", c));

  // Sealed.
  int border = 0, open = 0, openX = 0, openY = 0;
  for (int cy = 0; cy < kGroundRows; ++cy) {
    for (int cx = 0; cx < kGroundColumns; ++cx) {
      if (!InPlay(at(cx, cy))) continue;
      if (cx == 0 || cy == 0 || cx == kGroundColumns - 1 || cy == kGroundRows - 1) ++border;
      // All eight neighbours count, so a wall whose cells touch only at their corners is reported
      // as open. The total is of neighbour pairs, not cells: one in-play cell beside three stands
      // cells adds 3.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if (!inside(cx + dx, cy + dy)) continue;
          const std::uint8_t n = at(cx + dx, cy + dy);
          if (n == kGroundBeyondFence || n == kGroundStands) {
            if (open++ == 0) {
              openX = cx * 4;
              openY = cy * 4;
            }
          }
        }
    }
  }
  if (border > 0) problems.push_back(Format("%d in-play cells on the border", border));
  if (open > 0) problems.push_back(Format("not sealed: %d openings, the first at (%d, %d)", open, openX, openY));

  // Connected from home plate.
  const int homeX = kHomeX / 4, homeY = kHomeY / 4;
  if (!InPlay(at(homeX, homeY))) {
    problems.push_back("home plate is not in play");
  } else {
    std::vector<std::uint8_t> seen(kGroundCells, 0);
    std::deque<int> queue{homeY * kGroundColumns + homeX};
    seen[queue.front()] = 1;
    while (!queue.empty()) {
      const int i = queue.front();
      queue.pop_front();
      const int cx = i % kGroundColumns, cy = i / kGroundColumns;
      // The fill moves through cell sides only, so ground joined by a mere corner counts as
      // unreached.
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (!inside(cx + dx, cy + dy)) continue;
        const int j = (cy + dy) * kGroundColumns + cx + dx;
        if (seen[j] || !InPlay(data[j])) continue;
        // Marked when queued rather than when taken out, so no cell enters the queue twice.
        seen[j] = 1;
        queue.push_back(j);
      }
    }
    int unreached = 0;
    for (int i = 0; i < kGroundCells; ++i)
      if (InPlay(data[i]) && !seen[i]) ++unreached;
    if (unreached > 0) problems.push_back(Format("%d in-play cells not reached from home plate", unreached));
  }

  // Walls face their table angles: seen from the playing area next to it,
  // a wall lies on average in the direction of its angle.
  std::vector<double> towardX(256, 0), towardY(256, 0);
  std::vector<int> pairs(256, 0);
  for (int cy = 0; cy < kGroundRows; ++cy)
    for (int cx = 0; cx < kGroundColumns; ++cx) {
      if (!InPlay(at(cx, cy))) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if (!inside(cx + dx, cy + dy)) continue;
          const std::uint8_t c = at(cx + dx, cy + dy);
          if (c < kGroundFirstWall) continue;
          // Diagonal steps are scaled to length 1 so that they weigh the same as straight ones.
          // Beside a wall running straight down on the right, a cell sees (1, -1), (1, 0) and (1,
          // 1), which sum to about (2.41, 0), or 90 degrees.
          const double len = std::sqrt(static_cast<double>(dx * dx + dy * dy));
          towardX[c] += dx / len;
          towardY[c] += dy / len;
          pairs[c] += 1;
        }
    }
  for (int c = kGroundFirstWall; c <= last; ++c) {
    // A missing wall has been reported above and has no direction to compare.
    if (cells[c] == 0) continue;
    if (pairs[c] == 0) {
      problems.push_back(Format("wall %d does not border the playing area", c));
      continue;
    }
    const int w = stadium.walls[c - kGroundFirstWall].angle;
    const double a = AngleOf(towardX[c], towardY[c]);
    if (AngleGap(a, w) > 30)
      problems.push_back(Format("wall %d faces %d degrees, its table says %d", c, static_cast<int>(std::lround(a)), w));
  }

  // Figures in play with room around them.
  for (const FieldPoint16& p : GroundMap_FigurePoints(kind)) {
    bool ok = true;
    // Samples lie 2 units apart and cells are 4 wide, so no row or column of cells is stepped
    // over. Clearing ok ends both loops, giving at most one message per point.
    for (int y = p.y - kFigureRoom; y <= p.y + kFigureRoom && ok; y += 2)
      for (int x = p.x - kFigureRoom; x <= p.x + kFigureRoom && ok; x += 2) {
        if ((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) > kFigureRoom * kFigureRoom) continue;
        // The sign is tested before dividing because -3 / 4 rounds to 0 and would pass for a cell
        // of the first column.
        if (x < 0 || y < 0 || !inside(x / 4, y / 4) || !InPlay(at(x / 4, y / 4))) ok = false;
      }
    if (!ok) problems.push_back(Format("no room in play around (%d, %d)", p.x, p.y));
  }
  return problems;
}

}  // namespace forge
