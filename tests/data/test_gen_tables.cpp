/*
 * Tests the small rolls that generation is built from: grades, ranks, limits, body size, throwing
 * and batting forms, faces, figures and manager traits. Most tests seed the game generator, then
 * either check a range or work out the expected result with a Stream on the same seed. Draws
 * counts the raw values a call uses, because an extra draw would shift all that follows from the
 * shared stream. To compare two calls on equal draws, the seed must be set again before each.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/grade_tables.h"
#include "media/random.h"
#include "tests/data/test_gen_util.h"

namespace {

using gentest::Draws;
using gentest::Stream;

// One expected grade for a value on a scale; grade 0 is the highest and 6 the lowest.
struct GradeCase {
  int32_t value;
  int scale;
  int grade;
};

TEST(GenGradeOfValue, Table) {
  // Pairs sit on both sides of a limit, such as 89 and 90 on scale 2. Negative values and scales
  // outside the known ones, here 9 and -1, fall to grade 6.
  const GradeCase cases[] = {
      {255, 5, 1}, {256, 5, 0}, {0, 3, 6},    {30, 3, 5},  {29, 3, 6},   {8, 1, 3},
      {15, 1, 0},  {14, 1, 1},  {1, 1, 5},    {0, 1, 6},   {-1, 1, 6},   {-100, 4, 6},
      {7, 0, 0},   {1, 0, 5},   {0, 0, 6},    {90, 2, 0},  {89, 2, 1},   {10, 2, 5},
      {999, 4, 0}, {899, 4, 1}, {100, 4, 5},  {99, 4, 6},  {240, 3, 0},  {239, 3, 1},
      {50, 9, 6},  {50, -1, 6},
  };
  for (const GradeCase& c : cases) {
    EXPECT_EQ(Gen_GradeOfValue(c.value, c.scale), c.grade) << c.value << " on scale " << c.scale;
  }
}

TEST(GenRankFromBase, ClampsToOneAndFifteenAndTruncatesTowardZero) {
  struct Case {
    // The cases fit (a + b) / 100 - m, held within 1 to 15: 700 + 350 gives 10, less 2 is 8. For a
    // = -50 the division must give 0, not -1, so that m = -2 leads to rank 2.
    int32_t a, b, m, rank;
  } cases[] = {
      {0, 0, 5, 1},   {2000, 0, -3, 15}, {1500, 0, 0, 15}, {1499, 0, 0, 14}, {700, 350, 2, 8},
      {199, 0, 0, 1}, {-50, 0, -2, 2},   {-500, 0, 0, 1},  {0, 0, -16, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Gen_RankFromBase(c.a, c.b, c.m), c.rank) << c.a << "+" << c.b << " m " << c.m;
  }
}

TEST(GenRollLimit, TopRankOnScaleThreeIsFixedAndDrawsNothing) {
  Rand_Seed(77);
  int32_t limit = 0;
  // The band for this rank and scale has a single value, so there is nothing to draw.
  EXPECT_EQ(Draws([&] { limit = Gen_RollLimit(15, 0, 3); }), 0u);
  EXPECT_EQ(limit, 999);
}

TEST(GenRollLimit, NeverBelowCurrentAndAlwaysOneDrawOtherwise) {
  for (int seed = 0; seed < 200; ++seed) {
    Rand_Seed(seed);
    int32_t limit = 0;
    // Rank 0 on scale 1 rolls 12 or 13, below the current 14, so the current value is the result
    // for each seed; the draw is still used up.
    EXPECT_EQ(Draws([&] { limit = Gen_RollLimit(0, 14, 1); }), 1u);
    EXPECT_EQ(limit, 14);
  }
}

TEST(GenRollLimit, StaysInsideItsBandForEveryRankAndScale) {
  // Band of (top - high, top - low) for g' = 6 - grade(rank, 1).
  const int32_t top[4] = {7, 15, 255, 999};
  const int32_t low[4][7] = {
      {0, 0, 0, 0, 0, 0, 0}, {2, 2, 1, 1, 1, 0, 0}, {50, 0, 0, 0, 0, 0, 0}, {50, 0, 0, 0, 0, 0, 0}};
  const int32_t high[4][7] = {{2, 2, 2, 1, 1, 0, 0},
                              {3, 3, 2, 2, 2, 1, 1},
                              {100, 50, 50, 50, 50, 15, 15},
                              {200, 200, 100, 100, 100, 50, 0}};
  // Seeded once for all loops, so the repeated rolls of a rank continue along one stream and
  // differ.
  Rand_Seed(5);
  for (int s = 0; s < 4; ++s) {
    for (int rank = 0; rank <= 16; ++rank) {
      const int g = 6 - Gen_GradeOfValue(rank, 1);
      for (int i = 0; i < 50; ++i) {
        // A current value of 0 lies below each band, so it can't lift the result and hide a roll
        // that is too low.
        const int32_t v = Gen_RollLimit(static_cast<uint8_t>(rank), 0, s);
        EXPECT_GE(v, top[s] - high[s][g]);
        EXPECT_LE(v, top[s] - low[s][g]);
      }
    }
  }
}

TEST(GenRollHeight, SeedZeroBoyIsOneHundredSixtyCentimetres) {
  Rand_Seed(0);
  int h = 0;
  // The second raw value of seed 0 is 7719, which ends in 9; only a 0 there would replace the
  // height and cost a third draw.
  EXPECT_EQ(Draws([&] { h = Gen_RollHeight(0, 0); }), 2u);
  EXPECT_EQ(h, 24);
  EXPECT_EQ(136 + h, 160);
}

TEST(GenRollHeight, GirlDrawsOnceBoyTwoOrThreeTimes) {
  for (int seed = 0; seed < 300; ++seed) {
    Rand_Seed(seed);
    int girl = 0;
    EXPECT_EQ(Draws([&] { girl = Gen_RollHeight(seed % 4, 1); }), 1u);
    EXPECT_GE(girl, 12);
    EXPECT_LE(girl, 36);

    Stream look(seed);
    // Takes the place of the height draw, so that the next look-ahead value is the one-in-ten
    // replacement check.
    look.Range(30, 63);
    const bool replaced = look.Range(0, 9) == 0;
    Rand_Seed(seed);
    int boy = 0;
    EXPECT_EQ(Draws([&] { boy = Gen_RollHeight(2, 0); }), replaced ? 3u : 2u);
    // A replaced height comes from a wider range, which starts at 22 instead of 30.
    EXPECT_GE(boy, replaced ? 22 : 30);
    EXPECT_LE(boy, 63);
  }
}

TEST(GenRollWeight, RangesByYear) {
  const int lo[3] = {12, 19, 25};
  const int hi[3] = {29, 39, 53};
  for (int year = 0; year <= 3; ++year) {
    for (int seed = 0; seed < 300; ++seed) {
      Stream look(seed);
      look.Next();
      const bool replaced = look.Range(0, 9) == 0;
      Rand_Seed(seed);
      const int w = Gen_RollWeight(year);
      // Year 3 shares the bounds of year 2.
      const int y = year > 2 ? 2 : year;
      // A replaced weight may lie anywhere from the lowest bound of the first year to the highest
      // of the last, 12 to 53.
      EXPECT_GE(w, replaced ? 12 : lo[y]);
      EXPECT_LE(w, replaced ? 53 : hi[y]);
    }
  }
}

TEST(GenRollThrowingForm, SeedZeroPitcherThrowsRightOverhand) {
  Rand_Seed(0);
  int code = -1;
  // The first two raw values, 38 and 7719, give 38 for the hand and 19 for the form. Both lie
  // below the first limits, so the code is 0.
  EXPECT_EQ(Draws([&] { code = Gen_RollThrowingForm(0); }), 2u);
  EXPECT_EQ(code, 0);  // "右投オーバースロー"
}

TEST(GenRollThrowingForm, FollowsTheHandAndFormDraws) {
  for (int seed = 0; seed < 400; ++seed) {
    for (int position : {0, 5}) {
      Stream look(seed);
      const int h = look.Range(0, 99);
      const int f = look.Range(0, 99);
      int want;
      if (position == 0) {
        // The form is doubled and the low bit marks a left-hander: f = 80 and h = 70 give 2 * 2 +
        // 1 = 5. Other positions use two forms and a higher limit for the left hand.
        want = 2 * (f < 55 ? 0 : f < 75 ? 1 : f < 90 ? 2 : 3) + (h >= 65);
      } else {
        want = 2 * (f < 75 ? 0 : 1) + (h >= 85);
      }
      Rand_Seed(seed);
      EXPECT_EQ(Draws([&] { EXPECT_EQ(Gen_RollThrowingForm(position), want); }), 2u);
    }
  }
}

// Even throwing codes stand for right-handers and odd ones for left-handers. Comparing sets
// demands that each allowed form turns up and no other does, hence the many seeds.
TEST(GenRollBattingForm, LeftThrowersBatLeftOrBothSides) {
  std::set<int> right_seen, left_seen;
  for (int seed = 0; seed < 2000; ++seed) {
    Rand_Seed(seed);
    right_seen.insert(Gen_RollBattingForm(4));
    Rand_Seed(seed);
    const int left = Gen_RollBattingForm(5);
    left_seen.insert(left);
  }
  EXPECT_EQ(right_seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(left_seen, (std::set<int>{1, 3, 5, 6}));
}

TEST(GenRollBattingForm, StyleThenSide) {
  for (int seed = 0; seed < 400; ++seed) {
    Stream look(seed);
    const int f = look.Range(0, 99);
    const int x = look.Range(1, 100);
    const int k = f < 55 ? 0 : f < 75 ? 1 : 2;
    // With f = 60 the style is 1: x = 50 gives 2 for a right-hander but 3 for a left-hander, x =
    // 70 gives 3 for both, and x above 90 gives 6 whatever the style.
    const int right = x > 90 ? 6 : x > 60 ? 2 * k + 1 : 2 * k;
    const int left = x > 90 ? 6 : 2 * k + 1;
    Rand_Seed(seed);
    EXPECT_EQ(Gen_RollBattingForm(2), right);
    Rand_Seed(seed);
    EXPECT_EQ(Gen_RollBattingForm(7), left);
  }
}

TEST(GenRollFacePart, RangesAndDraws) {
  const int adult[8] = {32, 52, 17, 39, 39, 0, 5, 0};
  const int student[8] = {32, 64, 17, 176, 91, 0, 3, 0};
  for (int part = 0; part < 8; ++part) {
    for (int seed = 0; seed < 200; ++seed) {
      Rand_Seed(seed);
      int v = -1;
      const auto n = Draws([&] { v = Gen_RollFacePart(0, part); });
      // Parts fixed at 0 use no draw. The count is checked only for adults, since student part 6
      // may take two draws, as the next test shows.
      EXPECT_EQ(n, adult[part] == 0 ? 0u : 1u);
      EXPECT_GE(v, 0);
      EXPECT_LE(v, adult[part]);
      Rand_Seed(seed);
      v = Gen_RollFacePart(1, part);
      EXPECT_GE(v, 0);
      EXPECT_LE(v, student[part]);
    }
  }
}

TEST(GenRollFacePart, StudentPartSixIsMostlyZero) {
  for (int seed = 0; seed < 300; ++seed) {
    Stream look(seed);
    const int d = look.Range(0, 10);
    // Eight of the eleven first values end with 0 at once; the other three lead to a second draw,
    // which can be 0 too.
    const int want = d >= 3 ? 0 : look.Range(0, 3);
    Rand_Seed(seed);
    int v = -1;
    EXPECT_EQ(Draws([&] { v = Gen_RollFacePart(1, 6); }), d >= 3 ? 1u : 2u);
    EXPECT_EQ(v, want);
  }
}

TEST(GenRollPersonFace, MaleAndFemaleRanges) {
  for (int seed = 0; seed < 1000; ++seed) {
    int32_t m[8];
    Rand_Seed(seed);
    Gen_RollPersonFace(0, m);
    EXPECT_LE(m[0], 32);
    EXPECT_GE(m[1], 65);
    EXPECT_LE(m[1], 88);
    EXPECT_GE(m[2], 3);
    EXPECT_LE(m[2], 17);
    EXPECT_LE(m[3], 176);
    EXPECT_LE(m[4], 91);
    EXPECT_EQ(m[5], 0);
    EXPECT_LE(m[6], 4);
    EXPECT_EQ(m[7], 0);

    int32_t f[8];
    Rand_Seed(seed);
    Gen_RollPersonFace(1, f);
    EXPECT_LE(f[0], 32);
    // First part 2 goes with its own narrow set of other parts, so the general female ranges don't
    // apply to it.
    if (f[0] == 2) {
      EXPECT_GE(f[1], 30);
      EXPECT_LE(f[1], 34);
      EXPECT_GE(f[3], 30);
      EXPECT_LE(f[3], 33);
      EXPECT_EQ(f[4], 36);
      EXPECT_EQ(f[6], 0);
    } else {
      EXPECT_LE(f[1], 46);
      EXPECT_LE(f[3], 140);
      EXPECT_LE(f[4], 98);
      EXPECT_LE(f[6], 4);
    }
    EXPECT_GE(f[2], 3);
    EXPECT_LE(f[2], 17);
    EXPECT_EQ(f[5], 0);
    EXPECT_EQ(f[7], 0);
  }
}

TEST(GenRollFigure, MaleIsZeroWithoutDrawsFemaleByShape) {
  Rand_Seed(3);
  // Starts at 9 so that a call which leaves the array alone isn't taken for one that writes zeros.
  int32_t out[3] = {9, 9, 9};
  EXPECT_EQ(Draws([&] { Gen_RollFigure(0, out); }), 0u);
  EXPECT_EQ(out[0] + out[1] + out[2], 0);
  for (int seed = 0; seed < 300; ++seed) {
    Stream look(seed);
    const int d = look.Range(0, 5);
    Rand_Seed(seed);
    EXPECT_EQ(Draws([&] { Gen_RollFigure(1, out); }), 4u);
    const int lo[3][3] = {{0, 0, 0}, {15, 14, 17}, {9, 9, 9}};
    const int hi[3][3] = {{9, 8, 9}, {20, 22, 21}, {14, 19, 16}};
    // The first draw picks the shape: 0 and 1 give the first, 2 the second, and 3 to 5 the third.
    // One draw for each measure follows, which makes four.
    const int shape = d <= 1 ? 0 : d == 2 ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], lo[shape][i]);
      EXPECT_LE(out[i], hi[shape][i]);
    }
  }
}

TEST(GenRollManagerSex, BoysSchoolDrawsNothingMixedIsMostlyFemale) {
  Rand_Seed(1);
  int sex = -1;
  EXPECT_EQ(Draws([&] { sex = Gen_RollManagerSex(1); }), 0u);
  EXPECT_EQ(sex, 0);
  for (int seed = 0; seed < 300; ++seed) {
    Stream look(seed);
    const int want = look.Range(0, 15) == 0 ? 0 : 1;
    Rand_Seed(seed);
    EXPECT_EQ(Gen_RollManagerSex(0), want);
  }
}

TEST(GenRollManagerAbility, ThirtyEntryTable) {
  // 1, 2, 3 once; 4, 5 twice; 6, 7 three times; 8 four times; 9, 10 three
  // times; 11, 12 twice; 13, 14, 15 once.
  const int copies[16] = {0, 1, 1, 1, 2, 2, 3, 3, 4, 3, 3, 2, 2, 1, 1, 1};
  std::vector<int> table;
  // Flattens the weights so that the drawn index picks the value directly; indexes 13 to 16 give
  // 8.
  for (int v = 1; v <= 15; ++v) table.insert(table.end(), copies[v], v);
  ASSERT_EQ(table.size(), 30u);
  for (int seed = 0; seed < 500; ++seed) {
    Stream look(seed);
    const int i = look.Range(0, 29);
    Rand_Seed(seed);
    EXPECT_EQ(Gen_RollManagerAbility(), table[i]);
  }
}

TEST(GenRollStyleNumber, WeightedLists) {
  // The lists are uneven at their ends: here 0 appears three times, 9 and 31 once, and the rest
  // twice. The second list has 0 four times, no 9, and 30 three times.
  std::vector<int> list0 = {0};
  for (int v = 0; v <= 8; ++v) list0.insert(list0.end(), 2, v);
  list0.push_back(9);
  for (int v = 10; v <= 20; ++v) list0.insert(list0.end(), 2, v);
  list0.insert(list0.end(), {21, 21, 31});
  std::vector<int> list1 = {0, 0};
  for (int v = 0; v <= 8; ++v) list1.insert(list1.end(), 2, v);
  for (int v = 10; v <= 30; ++v) list1.insert(list1.end(), 2, v);
  list1.insert(list1.end(), {30, 31});
  ASSERT_EQ(list0.size(), 45u);
  ASSERT_EQ(list1.size(), 64u);
  for (int seed = 0; seed < 1000; ++seed) {
    Stream a(seed);
    Rand_Seed(seed);
    EXPECT_EQ(Gen_RollStyleNumber(0), list0[a.Range(0, 44)]);
    Stream b(seed);
    Rand_Seed(seed);
    EXPECT_EQ(Gen_RollStyleNumber(1), list1[b.Range(0, 63)]);
  }
  // A kind other than 0 and 1 must leave the random stream where it is.
  EXPECT_EQ(Draws([] { Gen_RollStyleNumber(2); }), 0u);
}

TEST(GenDraws, OneValueRangeDrawsNothing) {
  Rand_Seed(12);
  // Stream::Range returns early for equal ends in the same way; if the two differed here,
  // look-ahead would fall out of step.
  EXPECT_EQ(Draws([] { EXPECT_EQ(Rand_Range(4, 4), 4); }), 0u);
  EXPECT_EQ(Draws([] { Rand_Range(4, 5); }), 1u);
}

}  // namespace
