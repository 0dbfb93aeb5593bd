/*
 * Turns uniform draws into the ranks, limits, body sizes, portrait parts, forms and abilities that
 * the generators store. A roll usually picks a range by category and draws within it, or draws an
 * index into a list where repeated entries give a value more weight. Nothing is remembered between
 * calls except the state of the shared generator, so the number and order of draws matter to
 * callers as much as the results.
 */
#include "data/grade_tables.h"

#include "media/random.h"

namespace {

// `top` minus a draw from low..high is the limit. On scale 2, entry 0 gives 155..205 and entry 6
// gives 240..255.
struct LimitScale {
  int32_t top;
  int32_t low[7];
  int32_t high[7];
};

// Indexed by 6 - the rank's grade, so entry 6 belongs to a rank of 15.
constexpr LimitScale kLimitScale[4] = {
    {7, {0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 1, 1, 0, 0}},
    {15, {2, 2, 1, 1, 1, 0, 0}, {3, 3, 2, 2, 2, 1, 1}},
    {255, {50, 0, 0, 0, 0, 0, 0}, {100, 50, 50, 50, 50, 15, 15}},
    {999, {50, 0, 0, 0, 0, 0, 0}, {200, 200, 100, 100, 100, 50, 0}},
};

// High bounds of Rand_Range(0, high) per portrait part.
constexpr int32_t kAdultFace[8] = {32, 52, 17, 39, 39, 0, 5, 0};
constexpr int32_t kStudentFace[8] = {32, 64, 17, 176, 91, 0, 3, 0};
constexpr int32_t kMotherFace[8] = {32, 26, 24, 41, 71, 0, 0, 0};
constexpr int32_t kFatherFace[8] = {32, 52, 21, 42, 42, 0, 5, 0};

// Repeats are the weights: 8 stands in 4 of the 30 places, 1 and 15 in one each.
constexpr int kManagerAbility[30] = {1, 2, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8,
                                     8, 8, 9, 9, 9, 10, 10, 10, 11, 11, 12, 12, 13, 14, 15};

constexpr int kStyleList0[45] = {0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                 7,  7,  8,  8,  9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14,
                                 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 20, 21, 21, 31};
// The number 9 is absent here, while the first list has it once and leaves out 22..30.
constexpr int kStyleList1[64] = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                 7,  7,  8,  8,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15,
                                 16, 16, 17, 17, 18, 18, 19, 19, 20, 20, 21, 21, 22, 22, 23, 23,
                                 24, 24, 25, 25, 26, 26, 27, 27, 28, 28, 29, 29, 30, 30, 30, 31};

int RollFromTable(const int32_t (&high)[8], int part) {
  if (part < 0 || part > 7) return 0;
  return Rand_Range(0, high[part]);
}

}  // namespace

// The division drops the remainder before m is taken off: a = 700, b = 650, m = 3 gives 13 - 3 =
// 10. Results outside 1..15 are held at the nearer end.
int Gen_RankFromBase(int32_t a, int32_t b, int32_t m) {
  int32_t r = (a + b) / 100 - m;
  if (r <= 0) return 1;
  if (r >= 16) return 15;
  return r;
}

int32_t Gen_RollLimit(uint8_t rank, int32_t current, int scale) {
  if (scale < 0 || scale > 3) scale = 3;
  const LimitScale& s = kLimitScale[scale];
  int g = 6 - Gen_GradeOfValue(rank, 1);
  int32_t limit = s.top - Rand_Range(s.low[g], s.high[g]);
  // A limit rolled below the present value is raised to it: on scale 1, a roll of 12 with a
  // current value of 14 gives 14.
  return limit < current ? current : limit;
}

int Gen_RollHeight(int year, int female) {
  if (female) return Rand_Range(12, 36);
  int h;
  if (year <= 0) {
    h = Rand_Range(22, 39);
  } else if (year == 1) {
    h = Rand_Range(27, 49);
  } else {
    h = Rand_Range(30, 63);
  }
  // One male in ten gets a fresh height from the whole span, so year code 0 can exceed its usual
  // 39. The first draw has been made by then, so this adds draws and replaces none.
  if (Rand_Range(0, 9) == 0) h = Rand_Range(22, 63);
  return h;
}

// Follows the pattern of the male height but is drawn independently of it. Codes of 2 and above
// share the last range.
int Gen_RollWeight(int year) {
  int w;
  if (year <= 0) {
    w = Rand_Range(12, 29);
  } else if (year == 1) {
    w = Rand_Range(19, 39);
  } else {
    w = Rand_Range(25, 53);
  }
  if (Rand_Range(0, 9) == 0) w = Rand_Range(12, 53);
  return w;
}

int Gen_RollFacePart(int set, int part) {
  if (set == 0) return RollFromTable(kAdultFace, part);
  if (set != 1) return 0;
  if (part == 6) {
    // Eight of eleven draws give 0 at once, and the other three can still roll a 0.
    if (Rand_Range(0, 10) >= 3) return 0;
    return Rand_Range(0, 3);
  }
  return RollFromTable(kStudentFace, part);
}

int Gen_RollParentFacePart(int set, int part) {
  if (set == 0) return RollFromTable(kMotherFace, part);
  if (set == 1) return RollFromTable(kFatherFace, part);
  return 0;
}

void Gen_RollAdultFace(PlayerRecord& p) {
  p.face[0] = static_cast<U8>(Gen_RollFacePart(0, 0));
  p.face[1] = static_cast<U8>(Gen_RollFacePart(0, 1));
  p.face[2] = 3;
  p.face[3] = static_cast<U8>(Gen_RollFacePart(0, 3));
  p.face[4] = static_cast<U8>(Gen_RollFacePart(0, 4));
  p.face[5] = 0;
  p.face[6] = static_cast<U8>(Gen_RollFacePart(0, 6));
  p.face[7] = 0;
}

void Gen_RollParentFaces(PlayerRecord& p) {
  for (int k = 0; k <= 4; ++k) p.mother_face[k] = static_cast<U8>(Gen_RollParentFacePart(0, k));
  p.mother_face[5] = 0;
  p.mother_face[6] = static_cast<U8>(Gen_RollParentFacePart(0, 6));
  p.mother_face[7] = 0;
  p.father_face[0] = static_cast<U8>(Gen_RollParentFacePart(1, 0));
  p.father_face[1] = static_cast<U8>(Gen_RollParentFacePart(1, 1));
  // The offset moves the rolled 0..21 to 4..25.
  p.father_face[2] = static_cast<U8>(Gen_RollParentFacePart(1, 2) + 4);
  p.father_face[3] = static_cast<U8>(Gen_RollParentFacePart(1, 3));
  p.father_face[4] = static_cast<U8>(Gen_RollParentFacePart(1, 4));
  p.father_face[5] = 0;
  p.father_face[6] = static_cast<U8>(Gen_RollParentFacePart(1, 6));
  p.father_face[7] = 0;
}

void Gen_RollPersonFace(int sex, int32_t out[8]) {
  // Gives 0 seven times in eight, otherwise 1..4 from a second draw.
  auto roll_extra = [] {
    if (Rand_Range(0, 7) == 0) return Rand_Range(1, 4);
    return 0;
  };
  if (sex == 0) {
    out[0] = Rand_Range(0, 32);
    out[1] = Rand_Range(65, 88);
    out[2] = Rand_Range(3, 17);
    out[3] = Rand_Range(0, 176);
    out[4] = Rand_Range(0, 91);
    out[5] = 0;
    out[6] = roll_extra();
    out[7] = 0;
    return;
  }
  int d = Rand_Range(0, 6);
  out[0] = d == 0 ? Rand_Range(22, 32) : Rand_Range(0, 21);
  // A first part of 2 goes with narrow ranges for parts 1 and 3 and a fixed part 4, and it skips
  // the extra roll, so this branch uses fewer draws.
  if (out[0] == 2) {
    out[1] = Rand_Range(30, 34);
    out[3] = Rand_Range(30, 33);
    out[4] = 36;
    out[6] = 0;
  } else {
    out[1] = Rand_Range(0, 46);
    out[3] = Rand_Range(0, 140);
    out[4] = Rand_Range(0, 98);
    out[6] = roll_extra();
  }
  // Drawn last here but third in the male branch, so the two branches cannot be merged without
  // changing the sequence.
  out[2] = Rand_Range(3, 17);
  out[5] = 0;
  out[7] = 0;
}

void Gen_RollFigure(int sex, int32_t out[3]) {
  if (sex == 0) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  // One draw picks the band for all three values, which keeps them in step: low 2 in 6, high 1 in
  // 6, middle 3 in 6.
  int d = Rand_Range(0, 5);
  if (d <= 1) {
    out[0] = Rand_Range(0, 9);
    out[1] = Rand_Range(0, 8);
    out[2] = Rand_Range(0, 9);
  } else if (d == 2) {
    out[0] = Rand_Range(15, 20);
    out[1] = Rand_Range(14, 22);
    out[2] = Rand_Range(17, 21);
  } else {
    out[0] = Rand_Range(9, 14);
    out[1] = Rand_Range(9, 19);
    out[2] = Rand_Range(9, 16);
  }
}

int Gen_RollThrowingForm(int position) {
  int h = Rand_Range(0, 99);
  int f = Rand_Range(0, 99);
  // The code is 2 * k plus a low bit taken from h. For position 0, f = 80 and h = 70 give k = 2
  // and code 5. Other positions reach only 0..3 and set the low bit less often.
  if (position == 0) {
    int k = f < 55 ? 0 : f < 75 ? 1 : f < 90 ? 2 : 3;
    return 2 * k + (h >= 65 ? 1 : 0);
  }
  int k = f < 75 ? 0 : 1;
  return 2 * k + (h >= 85 ? 1 : 0);
}

int Gen_RollBattingForm(int throwing_code) {
  int f = Rand_Range(0, 99);
  int k = f < 55 ? 0 : f < 75 ? 1 : 2;
  int x;
  // An even throwing code leads to an even form for x up to 60, an odd one up to 90 and 6 above
  // that. An odd throwing code gives only odd forms or 6. Both paths make two draws, even when 6
  // discards k.
  if ((throwing_code & 1) == 0) {
    x = Rand_Range(1, 100);
    if (x > 90) return 6;
    if (x > 60) return 2 * k + 1;
    return 2 * k;
  }
  x = Rand_Range(1, 100);
  if (x > 90) return 6;
  return 2 * k + 1;
}

int Gen_RollManagerSex(int boys_school) {
  if (boys_school) return 0;
  return Rand_Range(0, 15) == 0 ? 0 : 1;
}

int Gen_RollManagerAbility() { return kManagerAbility[Rand_Range(0, 29)]; }

int Gen_RollStyleNumber(int table) {
  if (table == 0) return kStyleList0[Rand_Range(0, 44)];
  if (table == 1) return kStyleList1[Rand_Range(0, 63)];
  return 0;
}
