/*
 * Grades a value by scanning one row of falling thresholds for the first one it reaches; on scale
 * 2, 75 gives 2.
 */
#include "media/grade.h"

namespace {

constexpr std::int32_t kGradeScale[6][6] = {
    {7, 6, 5, 3, 2, 1},
    {15, 13, 10, 6, 3, 1},
    {90, 76, 60, 40, 24, 10},
    {240, 210, 170, 120, 70, 30},
    {900, 760, 600, 400, 240, 100},
    {256, 254, 230, 180, 90, 30},
};

}  // namespace

int Gen_GradeOfValue(std::int32_t v, int scale) {
  if (scale < 0 || scale > 5) return 6;
  for (int g = 0; g < 6; ++g) {
    if (v >= kGradeScale[scale][g]) return g;
  }
  return 6;
}
