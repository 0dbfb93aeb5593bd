// Within one binade [2^e, 2^(e+1)) the doubles are the multiples of one
// unit u = 2^(e-52). For v a multiple of u and a step d whose exact sum
// with v stays in the binade, v + d rounds to v + round(d / u) x u unless
// d / u lies exactly half-way between two integers (then the rounding
// depends on v). So while both coordinates stay in their binades, k
// additions move them by exactly k rounded steps, which integer arithmetic
// takes at once.
#include "match/field/edge_walk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "match/field/field_types.h"

namespace {

bool Outside(double x, double y) { return x < 0 || x > kFieldWidth || y < 0 || y > kFieldHeight; }

constexpr std::int64_t kLow = std::int64_t{1} << 52;
constexpr std::int64_t kHigh = std::int64_t{1} << 53;

// One coordinate as an integer count of its binade's unit, with the
// rounded step and how many steps stay inside the binade (with a margin).
struct Lane {
  bool fixed = false;  // a zero step: the value stays (after one addition)
  double value = 0;
  int exponent = 0;  // v = units x 2^(exponent - 52)
  std::int64_t units = 0;
  std::int64_t step = 0;
  std::int64_t room = 0;
};

// x times 2^e. A power of two that is itself a normal double scales
// exactly (one rounding, as the library's scaling does), without a call.
double Scale(double x, int e) {
  if (e < -1022 || e > 1023) return std::ldexp(x, e);
  return x * std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// The binade of v > 0: read from the exponent bits of a normal double.
int Binade(double v) {
  if (!(v >= std::numeric_limits<double>::min())) return std::ilogb(v);
  return static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7FF) - 1023;
}

bool MakeLane(double v, double d, Lane* lane) {
  if (d == 0 && std::isfinite(v)) {
    lane->fixed = true;
    lane->value = v + d;
    lane->room = std::numeric_limits<std::int64_t>::max();
    return true;
  }
  if (!(v > 0) || !std::isfinite(v) || !std::isfinite(d)) return false;
  lane->exponent = Binade(v);
  lane->units = static_cast<std::int64_t>(Scale(v, 52 - lane->exponent));
  const double q = Scale(d, 52 - lane->exponent);
  const double a = std::fabs(q);
  if (!(a < 0x1p52)) return false;
  const double whole = std::floor(a);
  const double frac = a - whole;  // exact: a and whole are close
  if (frac == 0.5) return false;
  std::int64_t r = static_cast<std::int64_t>(whole) + (frac > 0.5 ? 1 : 0);
  if (q < 0) r = -r;
  lane->step = r;
  // Every value reached keeps a unit of margin inside the binade, so every
  // exact sum (within half a unit of the next value) stays inside too.
  if (r > 0)
    lane->room = (kHigh - 2 - lane->units) / r;
  else if (r < 0)
    lane->room = (lane->units - (kLow + 1)) / -r;
  else
    lane->room = std::numeric_limits<std::int64_t>::max();
  if (lane->units < kLow + 1 || lane->units > kHigh - 2) lane->room = 0;
  return true;
}

double LaneValue(const Lane& lane, std::int64_t k) {
  if (lane.fixed) return lane.value;
  return Scale(static_cast<double>(lane.units + k * lane.step), lane.exponent - 52);
}

// How many additions can be taken at once from (x, y): every point they
// pass stays inside the field. 0 when none can.
std::int64_t Jump(double x, double y, double ux, double uy, std::int64_t left, double* nx, double* ny) {
  Lane lx, ly;
  if (!MakeLane(x, ux, &lx) || !MakeLane(y, uy, &ly)) return 0;
  std::int64_t k = std::min({lx.room, ly.room, left});
  // Short of the field's edge: the steps are exact, so the distance over
  // the step, less a margin, stays inside; checked below all the same.
  auto limit = [](double v, double step, double hi) -> double {
    if (step > 0) return (hi - v) / step;
    if (step < 0) return v / -step;
    return 1e18;
  };
  const double sx = lx.fixed ? 0 : LaneValue(lx, 1) - x;
  const double sy = ly.fixed ? 0 : LaneValue(ly, 1) - y;
  const double edge = std::min(limit(x, sx, kFieldWidth), limit(y, sy, kFieldHeight)) - 2;
  if (edge < static_cast<double>(k)) k = edge < 0 ? 0 : static_cast<std::int64_t>(edge);
  if (k < 2) return 0;
  *nx = LaneValue(lx, k);
  *ny = LaneValue(ly, k);
  // The values move one way only, so an end point inside means the whole
  // run stayed inside.
  if (Outside(*nx, *ny)) return 0;
  return k;
}

}  // namespace

void Field_WalkToEdge(double& x, double& y, double ux, double uy, std::int64_t maxSteps) {
  std::int64_t i = 0;
  while (i < maxSteps) {
    if (Outside(x, y)) break;
    double nx = 0, ny = 0;
    const std::int64_t k = Jump(x, y, ux, uy, maxSteps - i, &nx, &ny);
    if (k > 0) {
      x = nx;
      y = ny;
      i += k;
      continue;
    }
    x += ux;
    y += uy;
    ++i;
  }
}

void Field_WalkToEdgeStepwise(double& x, double& y, double ux, double uy, std::int64_t maxSteps) {
  for (std::int64_t i = 0; i < maxSteps; ++i) {
    if (Outside(x, y)) break;
    x += ux;
    y += uy;
  }
}
