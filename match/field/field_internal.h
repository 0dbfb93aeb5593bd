// Helpers shared by the field sources.
#pragma once

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "match/field/field_types.h"
#include "match/field/field_services.h"

struct MatchContext;

namespace field {

// A double truncated toward zero into 32 bits. A value that does not fit
// (or NaN) gives INT32_MIN, as the processor's conversion does, instead of
// undefined behaviour.
inline std::int32_t Trunc32(double v) {
#if defined(__SSE2__)
  // The processor's own truncating conversion: one instruction, and it
  // gives INT32_MIN for every value that does not fit and for NaN.
  return _mm_cvttsd_si32(_mm_set_sd(v));
#else
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<std::int32_t>(v);
#endif
}

// Truncated and stored in a 16-bit field (wraps).
inline std::int16_t Trunc16(double v) { return static_cast<std::int16_t>(Trunc32(v)); }

// Truncated and taken as a signed byte (wraps).
inline std::int8_t Trunc8(double v) { return static_cast<std::int8_t>(Trunc32(v)); }

// An angle brought into 0..359.
inline int Wrap360(int a) {
  a %= 360;
  return a < 0 ? a + 360 : a;
}

FieldServices& Services(MatchContext& m);

// The choice of the fielder who goes for a batted ball. With plain, every
// fielder is placed again and the nearest-actor list filled and sorted at
// every path point, as the choice is stated; without it only what would
// change something is done (the two give the same match, which the tests
// hold).
std::uint8_t ChooseFieldingFielder(MatchContext& m, bool plain);

// The wall test cell by cell: the first wall code of the 3 x 3 cells around
// the ball in reading order, else the last code examined. `Ball_CheckWall`
// runs it only where a quick look finds a wall code nearby (the two give
// the same answer, which the tests hold).
std::uint8_t CheckWallByScan(MatchContext& m, double height, double x, double y);

}  // namespace field
