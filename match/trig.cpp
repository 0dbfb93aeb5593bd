/*
 * Looks up sines, cosines and tangents in constant tables by whole index; the asserts vanish under
 * NDEBUG, so callers must keep to the ranges themselves.
 */
#include "match/trig.h"

#include <cassert>

namespace {
#include "match/trig_tables.inc"
}  // namespace

double Trig_FieldSin(int k) {
  assert(k >= 0 && k < 90);
  return kFieldSin[k];
}

double Trig_FieldCos(int k) {
  assert(k >= 0 && k < 90);
  return kFieldCos[k];
}

double Trig_FlightSin(int a) {
  assert(a >= -360 && a <= 360);
  // Sine is odd: -90 reads entry 90 and negates it.
  return a < 0 ? -kFlightSin[-a] : kFlightSin[a];
}

double Trig_FlightCos(int a) {
  assert(a >= -360 && a <= 360);
  return a < 0 ? kFlightCos[-a] : kFlightCos[a];
}

double Trig_DirSin(int k) {
  assert(k >= 0 && k < 90);
  return kDirSin[k];
}

double Trig_DirCos(int k) {
  assert(k >= 0 && k < 90);
  return kDirCos[k];
}

double Trig_TanDegree(int k) {
  assert(k >= 0 && k < 90);
  return kTanDegree[k];
}
