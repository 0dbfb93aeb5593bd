// Straight moves of the figures with a digital differential analyser, the
// facing and animation of a figure, and the field's angle, polar and
// distance helpers with the nearest-actor list.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/trig.h"

using field::Trunc16;
using field::Trunc32;
using field::Trunc8;

void Actor_SetMove(MatchActor& a, double x, double y, double tx, double ty) {
  a.x = x;
  a.y = y;
  a.exactX = x;
  a.exactY = y;
  a.startX = x;
  a.startY = y;
  a.targetX = tx;
  a.targetY = ty;

  const double adx = std::fabs(tx - x);
  const double ady = std::fabs(ty - y);
  a.yDominant = adx < ady ? 1 : 0;
  const double d = std::sqrt(adx * adx + ady * ady);
  const double whole = std::trunc(d);
  if (d == 0) {
    // A placement: the figure stays where it is put.
    a.unitX = 0;
    a.unitY = 0;
  } else {
    a.unitX = (tx - x) / d;
    a.unitY = (ty - y) / d;
  }
  a.stepsTotal = std::trunc(d + 0.9999);
  const double longer = adx >= ady ? adx : ady;
  const double r = longer == 0 ? 0.0 : whole / longer;
  a.subStepsToTarget = Trunc32(r * d);
  // Sub-steps per frame, never below 1, so the estimate is a number even
  // for a figure standing still.
  int s = Trunc8(a.speed);
  if (s < 1) s = 1;
  a.framesToTarget = Trunc32(d / s * r);
  a.axisLength = r == 0 ? 0 : Trunc32(whole / r);
  a.stepRatio = r;
  a.subStepAccumulator = 1.0;
  a.active = 1;
  a.stepCount = 0;
  a.moveSpare = 0;
  Actor_Face8(a, Trunc32(x), Trunc32(y), Trunc32(tx), Trunc32(ty));
  a.subStepsDone = 0;
  a.framesDone = 0;
}

namespace {

std::uint8_t StepLoop(MatchActor& a, double& x, double& y, int n, bool stopAtEnd) {
  // The figure's state is worked on in locals and stored once: x and y are
  // the figure's own shown position, so every store through them would
  // otherwise make the loop read the figure back from memory.
  const double ratio = a.stepRatio;
  const double total = a.stepsTotal;
  const double ux = a.unitX, uy = a.unitY;
  double acc = a.subStepAccumulator;
  double ex = a.exactX, ey = a.exactY;
  double px = 0, py = 0;
  bool stepped = false;
  std::int16_t count = a.stepCount;
  auto subSteps = a.subStepsDone;
  const auto store = [&] {
    a.subStepsDone = subSteps;
    a.subStepAccumulator = acc;
    a.exactX = ex;
    a.exactY = ey;
    a.stepCount = count;
    if (stepped) {
      x = px;
      y = py;
    }
  };
  for (int i = 0; i < n; ++i) {
    if (stopAtEnd && static_cast<double>(count) > total) {
      store();
      return 255;
    }
    subSteps += 1;
    acc += 1.0;
    if (ratio <= acc) {
      acc -= ratio;
      px = ex;
      py = ey;
      stepped = true;
      ex += ux;
      ey += uy;
      count = static_cast<std::int16_t>(count + 1);
    }
  }
  store();
  a.framesDone += 1;
  return 0;
}

}  // namespace

std::uint8_t Actor_Step(MatchActor& a, double& x, double& y, double& /*z*/, int n) {
  return StepLoop(a, x, y, static_cast<std::int8_t>(n), true);
}

std::uint8_t Actor_StepFree(MatchActor& a, double& x, double& y, double& /*z*/, int n) {
  return StepLoop(a, x, y, static_cast<std::int8_t>(n), false);
}

namespace {

// The frame count of the stepping below without the stepping.
//
// With a ratio of at most one every sub-step takes a unit step (the
// accumulator never falls below zero, so accumulator + 1 reaches the ratio).
//
// With a ratio r between one and two the accumulator a stays in [0, r):
// a sub-step adds one (rounded to the nearest even multiple of 2^-52 once
// the sum passes two) and takes a step by subtracting r, which is exact
// (Sterbenz). After j sub-steps the steps counted are therefore
// floor((a0 + j + E) / r), E being the sum of the additions' roundings, at
// most j x 2^-52 in size and zero when r and a0 are even multiples of 2^-52.
// The first sub-step whose test sees the count past the total is then
// ceil(need x r - a0) unless need x r - a0 lies within that bound of a whole
// number; only then does the caller step.
bool CountFramesExactly(const MatchActor& a, int steps, std::int32_t* frames) {
  const double ratio = a.stepRatio;
  const double acc = a.subStepAccumulator;
  const double total = a.stepsTotal;
  if (!std::isfinite(total) || !std::isfinite(acc) || !(acc >= 0.0)) return false;
  if (total >= 32000.0) return false;  // the count would wrap
  // Steps still to count before the test passes (the count is whole).
  const std::int64_t need = static_cast<std::int64_t>(std::floor(total)) + 1 - a.stepCount;
  std::int64_t subSteps = 0;
  if (need <= 0) {
    subSteps = 0;
  } else if (ratio <= 1.0) {
    subSteps = need;  // a unit step on every sub-step
  } else {
    if (!(ratio < 2.0) || !(acc < ratio)) return false;
    // Scaling by 2^52 is exact here (acc < 2): a product, not a call.
    const double accUnits = acc * 0x1p52;
    if (accUnits != std::trunc(accUnits)) return false;
    const std::int64_t unit = std::int64_t{1} << 52;
    const std::int64_t r = static_cast<std::int64_t>(ratio * 0x1p52);
    const std::int64_t a0 = static_cast<std::int64_t>(accUnits);
    const __int128 x = static_cast<__int128>(need) * r - a0;  // > 0: a0 < r
    const std::int64_t whole = static_cast<std::int64_t>(x / unit);
    const std::int64_t rest = static_cast<std::int64_t>(x % unit);
    if ((r & 1) == 0 && (a0 & 1) == 0) {
      subSteps = whole + (rest != 0 ? 1 : 0);  // no rounding at all
    } else {
      subSteps = whole + 1;
      const std::int64_t bound = subSteps + 1;  // the roundings, in units of 2^-52
      if (rest <= bound || unit - rest <= bound) return false;
    }
  }
  const std::int64_t call = subSteps / steps;
  *frames = call >= kFramesNever ? kFramesNever : static_cast<std::int32_t>(a.framesDone + call);
  return true;
}

}  // namespace

void Actor_CountFramesToTarget(MatchActor& a) {
  const int n = Trunc8(a.speed);
  // Below one sub-step per frame the figure never arrives.
  if (n < 1) {
    a.framesToTarget = kFramesNever;
    return;
  }
  std::int32_t exact = 0;
  if (CountFramesExactly(a, static_cast<std::int8_t>(n), &exact)) {
    a.framesToTarget = exact;
    return;
  }
  // Actor_Step on a copy, frame after frame, with only what decides the
  // arrival kept in registers: the same operations in the same order.
  const int steps = static_cast<std::int8_t>(n);
  const double ratio = a.stepRatio;
  const double total = a.stepsTotal;
  double acc = a.subStepAccumulator;
  std::int16_t count = a.stepCount;
  std::int32_t frames = a.framesDone;
  for (int calls = 0; calls < kFramesNever; ++calls) {
    for (int i = 0; i < steps; ++i) {
      if (static_cast<double>(count) > total) {
        a.framesToTarget = frames;
        return;
      }
      acc += 1.0;
      if (ratio <= acc) {
        acc -= ratio;
        count = static_cast<std::int16_t>(count + 1);
      }
    }
    frames += 1;
  }
  a.framesToTarget = kFramesNever;
}

void Actor_Face8(MatchActor& a, int x0, int y0, int x1, int y1) {
  const std::int16_t sx0 = static_cast<std::int16_t>(x0), sy0 = static_cast<std::int16_t>(y0);
  const std::int16_t sx1 = static_cast<std::int16_t>(x1), sy1 = static_cast<std::int16_t>(y1);
  int q;
  if (sx0 > sx1)
    q = sy0 > sy1 ? 0 : 3;
  else
    q = sy0 > sy1 ? 1 : 2;
  const std::int16_t adx = static_cast<std::int16_t>(std::abs(sx0 - sx1));
  const std::int16_t ady = static_cast<std::int16_t>(std::abs(sy0 - sy1));
  if (adx == 0 && ady == 0) return;
  if (ady == 0 || adx == 0) {
    if (ady == 0) a.facing = sx0 > sx1 ? 2 : 6;
    if (adx == 0) a.facing = sy0 > sy1 ? 4 : 0;
    return;
  }
  static constexpr std::int16_t kColumns[4][3] = {{2, 3, 4}, {6, 5, 4}, {6, 7, 0}, {2, 1, 0}};
  // The ratio is taken in floating point: integer division would put every
  // slope between 1 and 2 into the same column.
  const double t = static_cast<double>(ady) / adx;
  const int column = t < 0.4142 ? 0 : (t < 2.4142 ? 1 : 2);
  a.facing = kColumns[q][column];
}

void Actor_SetAction(MatchContext& m, int actor, int action) {
  assert(actor >= 0 && actor < kActorCount);
  MatchActor& a = m.actors[actor];
  if (a.action == action) return;
  a.action = static_cast<std::int16_t>(action);
  a.frameIndex = 0;
  a.frameMode = 1;
  a.spriteFrame = 0;
  a.frameSpare = 0;
}

// --- Geometry ------------------------------------------------------------------

namespace {

// tan k for k = 0..89, read without a call.
struct TanDegrees {
  double v[90];
  TanDegrees() {
    for (int k = 0; k < 90; ++k) v[k] = Trig_TanDegree(k);
  }
};

}  // namespace

int Field_VectorAngle(int x0, int y0, int x1, int y1) {
  int q;
  if (x0 > x1)
    q = y0 > y1 ? 4 : 3;
  else
    q = y0 > y1 ? 1 : 2;
  const int adx = std::abs(x0 - x1);
  const int ady = std::abs(y0 - y1);
  int a;
  if (adx == 0 || ady == 0) {
    a = adx == 0 ? 90 : 0;
  } else {
    // The whole degree k with tan k < t < tan (k + 1) (89 above tan 89);
    // 45 when t is a whole degree's tangent itself. The tangents rise with
    // k, so k is one below the first degree whose tangent is not below t
    // (tan 0 = 0 < t).
    static const TanDegrees kTan;
    const double t = static_cast<double>(ady) / adx;
    const double* const first = kTan.v;
    const int next = static_cast<int>(std::lower_bound(first, first + 90, t) - first);
    if (next == 90)
      a = 89;
    else if (t < first[next])
      a = next - 1;
    else
      a = 45;
  }
  switch (q) {
    case 1:
      return 90 - a;
    case 2:
      return 90 + a;
    case 3:
      return 270 - a;
    default:
      return 270 + a;
  }
}

void Field_PolarFromPoint(std::int16_t& x, std::int16_t& y, int originX, int originY, int angle,
                          std::int32_t distance) {
  if (angle < 0) angle += 360;
  // A full turn is straight up, as 0 is (the quadrant rule below would send
  // 360 along 270).
  if (angle >= 360) angle %= 360;
  assert(angle >= 0);
  const double s = Trig_FieldSin(angle % 90);
  const double c = Trig_FieldCos(angle % 90);
  const double d = distance;
  const int ds = Trunc32(d * s);
  const int dc = Trunc32(d * c);
  int px = originX, py = originY;
  if (angle < 90) {
    px += ds;
    py -= dc;
  } else if (angle < 180) {
    py += ds;
    px += dc;
  } else if (angle < 270) {
    px -= ds;
    py += dc;
  } else {
    py -= ds;
    px -= dc;
  }
  x = static_cast<std::int16_t>(px);
  y = static_cast<std::int16_t>(py);
}

void Field_PolarToField(std::int16_t& x, std::int16_t& y, int angle, std::int32_t distance) {
  Field_PolarFromPoint(x, y, kHomeX, kHomeY, angle, distance);
}

double Field_Distance(double x0, double y0, double x1, double y1) {
  const double dx = std::fabs(x0 - x1);
  const double dy = std::fabs(y0 - y1);
  return std::sqrt(dx * dx + dy * dy);
}

// --- Nearest-actor list ------------------------------------------------------------

// Every entry is cleared: an entry left from an earlier, longer fill would
// otherwise take part in the next full sort.
void Actor_ClearDistanceList(MatchContext& m) {
  for (NearestActorEntry& e : m.field.nearest) e = NearestActorEntry{};
}

void Actor_DistanceToPoint(MatchContext& m, int id, int entry, int x0, int y0, int x1, int y1) {
  assert(entry >= 0 && entry < kNearestEntries);
  const std::int16_t dx = static_cast<std::int16_t>(std::abs(x0 - x1));
  const std::int16_t dy = static_cast<std::int16_t>(std::abs(y0 - y1));
  const std::int32_t sum = static_cast<std::int32_t>(dx) * dx + static_cast<std::int32_t>(dy) * dy;
  m.field.nearest[entry].actor = static_cast<std::uint8_t>(id);
  m.field.nearest[entry].distance = std::sqrt(static_cast<double>(sum));
}

namespace {

void SortFirst(std::array<NearestActorEntry, kNearestEntries>& list, int count) {
  for (int i = 0; i < count; ++i) {
    for (int j = i; j < count; ++j) {
      if (list[j].actor == 255) continue;
      if (list[i].distance > list[j].distance) std::swap(list[i], list[j]);
    }
  }
}

}  // namespace

std::uint8_t Actor_SortFirstByDistance(MatchContext& m, int count) {
  assert(count >= 0 && count <= kNearestEntries);
  SortFirst(m.field.nearest, count);
  return m.field.nearest[0].actor;
}

void Field_SortDrawList(MatchContext& m) {
  auto& list = m.field.drawNearest;
  // The sort never takes an empty entry to a place, and every actor nearer
  // than an empty entry's distance takes the place of one: sorting the
  // active actors alone, in actor order, and the empty entries after them
  // gives the list the sort of all 45 entries gives, in a fraction of its
  // comparisons. An actor at or beyond that distance (never on the field)
  // goes through the whole sort.
  const double empty = NearestActorEntry{}.distance;
  std::array<NearestActorEntry, kNearestEntries> active;
  int count = 0;
  bool near = true;
  for (int i = 0; i < kActorCount && i < kNearestEntries; ++i) {
    if (!m.actors[i].active) continue;
    near = near && m.actors[i].y < empty;
    active[static_cast<std::size_t>(count++)] = NearestActorEntry{static_cast<std::uint8_t>(i), m.actors[i].y};
  }
  if (near) {
    SortFirst(active, count);
    for (int i = 0; i < kNearestEntries; ++i)
      list[static_cast<std::size_t>(i)] = i < count ? active[static_cast<std::size_t>(i)] : NearestActorEntry{};
    return;
  }
  Field_SortDrawListWhole(m);
}

void Field_SortDrawListWhole(MatchContext& m) {
  auto& list = m.field.drawNearest;
  for (int i = 0; i < kNearestEntries; ++i) {
    list[static_cast<std::size_t>(i)] = NearestActorEntry{};
    if (i < kActorCount && m.actors[i].active) {
      list[static_cast<std::size_t>(i)].actor = static_cast<std::uint8_t>(i);
      list[static_cast<std::size_t>(i)].distance = m.actors[i].y;
    }
  }
  SortFirst(list, kNearestEntries);
}

std::uint8_t Actor_SortByDistance(MatchContext& m) { return Actor_SortFirstByDistance(m, kNearestEntries); }
