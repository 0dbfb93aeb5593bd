// The frozen trigonometry tables against the functions they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "match/trig.h"

namespace {

// Distance in units in the last place between two doubles of one sign.
long long UlpDistance(double a, double b) {
  long long ia, ib;
  static_assert(sizeof(double) == sizeof(long long));
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  return ia > ib ? ia - ib : ib - ia;
}

void ExpectClose(double table, long double exact, const char* what, int k) {
  EXPECT_LE(UlpDistance(table, static_cast<double>(exact)), 1) << what << " " << k;
}

TEST(Trig, TablesHoldTheFunctionsAtTheirArguments) {
  for (int k = 0; k < 90; ++k) {
    const double field = k * 0.017444444444444446;
    ExpectClose(Trig_FieldSin(k), std::sin(static_cast<long double>(field)), "field sin", k);
    ExpectClose(Trig_FieldCos(k), std::cos(static_cast<long double>(field)), "field cos", k);
    const double dir = k * 3.14159 / 180.0;
    ExpectClose(Trig_DirSin(k), std::sin(static_cast<long double>(dir)), "dir sin", k);
    ExpectClose(Trig_DirCos(k), std::cos(static_cast<long double>(dir)), "dir cos", k);
    const long double pi = 3.141592653589793238462643383279502884L;
    ExpectClose(Trig_TanDegree(k), std::tan(pi * k / 180), "tan", k);
  }
  for (int a = 0; a <= 360; ++a) {
    const double theta = a / 360.0 * 3.14159 * 2;
    // Signs agree away from the zeros, where the ulp distance is meaningful.
    if (std::fabs(std::sin(theta)) > 1e-3)
      ExpectClose(Trig_FlightSin(a), std::sin(static_cast<long double>(theta)), "flight sin", a);
    if (std::fabs(std::cos(theta)) > 1e-3)
      ExpectClose(Trig_FlightCos(a), std::cos(static_cast<long double>(theta)), "flight cos", a);
    EXPECT_EQ(Trig_FlightSin(-a), -Trig_FlightSin(a));
    EXPECT_EQ(Trig_FlightCos(-a), Trig_FlightCos(a));
  }
}

TEST(Trig, KnownValues) {
  EXPECT_EQ(Trig_TanDegree(0), 0.0);
  EXPECT_EQ(Trig_TanDegree(45), 1.0);
  EXPECT_NEAR(Trig_TanDegree(89), 57.2899616, 1e-6);
  EXPECT_EQ(Trig_FlightSin(0), 0.0);
  EXPECT_EQ(Trig_FlightCos(0), 1.0);
  // 45 degrees and 100 units from home plate (830, 1508): (900, 1438).
  EXPECT_EQ(830 + static_cast<int>(100 * Trig_FieldSin(45)), 900);
  EXPECT_EQ(1508 - static_cast<int>(100 * Trig_FieldCos(45)), 1438);
  // 3.14 / 180 stands in for pi / 180: sin 89 is a little below sin 89 degrees.
  EXPECT_LT(Trig_FieldSin(89), 0.99985);
}

}  // namespace
