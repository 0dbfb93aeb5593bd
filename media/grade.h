// The grade scale the whole game uses to turn a value into a letter-like
// grade, from 0 (best) to 6.
#pragma once

#include <cstdint>

// Grade 0 (best) to 6 of value v on scale 0..5:
//   0: 0..7 values   1: 1..15 ranks   2: 0..100   3: 0..255
//   4: 0..999        5: 0..255, strict (grade 0 needs 256)
// A scale outside 0..5 gives 6.
int Gen_GradeOfValue(std::int32_t v, int scale);
