/*
 * Pins down how an ability's current value, maximum and growth are read from a player record, and
 * how one of two or three abilities is picked by comparing them. The reading tests share one
 * prepared record; the picker tests pass plain numbers, with small ids standing for the abilities,
 * so the returned id names the winner. Values travel as single bytes, which is why several cases
 * depend on truncation or on the sign of a byte.
 */
#include <gtest/gtest.h>

#include "data/ability.h"

namespace {

// The growth values all differ (41 to 46, 60 to 68), so reading the wrong ability shows even where
// current values coincide, as power's low byte and eye do at 7.
PlayerRecord DistinctAbilities() {
  PlayerRecord p{};
  // The high bytes are set to prove they are dropped: 0x1207 must read as 7 and 0x340B as 11.
  p.power = 0x1207;
  p.power_max = 0x340B;
  p.power_growth = 41;
  p.arm = 5;
  p.arm_max = 0x0109;
  p.arm_growth = 42;
  p.contact = 6;
  p.contact_max = 12;
  p.contact_growth = 43;
  p.eye = 7;
  p.eye_max = 13;
  p.eye_growth = 44;
  p.bunt = 8;
  p.bunt_max = 14;
  p.bunt_growth = 45;
  p.running = 9;
  p.running_max = 15;
  p.running_growth = 46;
  for (int q = 0; q < 9; ++q) {
    p.fielding[q] = static_cast<U8>(q + 1);
    p.fielding_max[q] = 0x100 + 10 + q;
    p.fielding_growth[q] = static_cast<U8>(60 + q);
  }
  return p;
}

TEST(Ability, TriplesByKind) {
  const PlayerRecord p = DistinctAbilities();
  struct Case {
    int kind;
    int current, maximum, growth;
  };
  // Kinds 1 and 2 both read power, 23 and 24 both read running; 0, 4 and 25 have no ability here
  // and give the fixed triple 15, 15, 255.
  const Case cases[] = {
      {1, 0x07, 0x0B, 41}, {2, 0x07, 0x0B, 41}, {3, 5, 9, 42},
      {8, 6, 12, 12},  // contact reports its maximum as growth
      {9, 7, 13, 44},      {10, 8, 14, 45},     {23, 9, 15, 46}, {24, 9, 15, 46},
      {0, 15, 15, 255},    {4, 15, 15, 255},    {25, 15, 15, 255},
  };
  for (const Case& c : cases) {
    U8 cur = 0, max = 0, growth = 0;
    EXPECT_EQ(Ability_GetTriple(p, c.kind, cur, max, growth), c.maximum) << c.kind;
    EXPECT_EQ(cur, c.current) << c.kind;
    EXPECT_EQ(max, c.maximum) << c.kind;
    EXPECT_EQ(growth, c.growth) << c.kind;
  }
}

TEST(Ability, PositionAptitudeReadsTheLowByteOfTheMaximum) {
  const PlayerRecord p = DistinctAbilities();
  for (int q = 0; q < 9; ++q) {
    U8 cur = 0, max = 0, growth = 0;
    EXPECT_EQ(Ability_PositionAptitude(p, q, cur, max, growth), q);
    EXPECT_EQ(cur, q + 1);
    EXPECT_EQ(max, 10 + q);
    EXPECT_EQ(growth, 60 + q);
  }
  // Position 9 is one past the last. The outputs start at 1, so a zero sum proves that all three
  // were cleared.
  U8 cur = 1, max = 1, growth = 1;
  Ability_PositionAptitude(p, 9, cur, max, growth);
  EXPECT_EQ(cur + max + growth, 0);
}

TEST(Ability, PickGrowable2) {
  struct Case {
    int c1, m1, g1, c2, m2, g2, want;
  };
  // Only an ability below its maximum competes. If both can grow, the lower current wins, then the
  // lower growth, then the first; if neither can, the answer is the second, not the first.
  const Case cases[] = {
      {5, 5, 10, 3, 9, 10, 2},     // ability 1 at its maximum
      {3, 9, 10, 9, 9, 10, 1},     // ability 2 at its maximum
      {9, 9, 10, 9, 9, 10, 2},     // both at their maximum
      {4, 9, 10, 3, 9, 50, 2},     // lower current wins
      {3, 9, 50, 4, 9, 10, 1},
      {4, 9, 20, 4, 9, 10, 2},     // equal currents: lower growth
      {4, 9, 10, 4, 9, 10, 1},     // full tie
      {200, 10, 1, 5, 9, 1, 2},    // signed: 200 is -56, so it can grow; unsigned, 5 is lower
      {200, 10, 1, 9, 9, 1, 1},    // ... and ability 2 cannot
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ability_PickGrowable2(static_cast<U8>(c.c1), static_cast<U8>(c.m1), static_cast<U8>(c.g1), 1,
                                    static_cast<U8>(c.c2), static_cast<U8>(c.m2), static_cast<U8>(c.g2), 2),
              c.want)
        << c.c1 << "/" << c.m1 << " " << c.c2 << "/" << c.m2;
  }
}

TEST(Ability, PickLowest3AndByGrowth) {
  // The last argument, 9 here and 99 below, is none of the three ids, so returning it would fail
  // the check.
  EXPECT_EQ(Ability_PickLowest3(5, 1, 5, 2, 5, 3, 9), 1);
  EXPECT_EQ(Ability_PickLowest3(6, 1, 5, 2, 5, 3, 9), 2);
  EXPECT_EQ(Ability_PickLowest3(6, 1, 7, 2, 5, 3, 9), 3);
  struct Case {
    int c1, g1, c2, g2, c3, g3, want;
  };
  // Growth decides only among those sharing the lowest current: in 1/5, 1/4, 2/0 the third has the
  // least growth but is out on its current of 2, so the second wins.
  const Case cases[] = {
      {1, 9, 2, 0, 3, 0, 1}, {2, 0, 1, 9, 3, 0, 2}, {3, 0, 2, 0, 1, 9, 3},
      {1, 5, 1, 4, 2, 0, 2}, {1, 4, 1, 4, 2, 0, 1},  // 1 and 2 lowest
      {1, 4, 2, 0, 1, 5, 1}, {1, 5, 2, 0, 1, 5, 3},  // 1 and 3 lowest
      {2, 0, 1, 5, 1, 4, 3}, {2, 0, 1, 4, 1, 4, 2},  // 2 and 3 lowest
      {1, 7, 1, 6, 1, 6, 2},                         // all equal: lowest growth, earlier first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ability_PickLowest3ByGrowth(static_cast<U8>(c.c1), static_cast<U8>(c.g1), 1, static_cast<U8>(c.c2),
                                          static_cast<U8>(c.g2), 2, static_cast<U8>(c.c3), static_cast<U8>(c.g3), 3,
                                          99),
              c.want);
  }
}

TEST(Ability, PickGrowable3) {
  const AbilityTriple grow{4, 9, 10}, full{9, 9, 10}, low{2, 9, 10};
  EXPECT_EQ(Ability_PickGrowable3(grow, 1, grow, 2, grow, 3, 9), 1);  // full tie
  EXPECT_EQ(Ability_PickGrowable3(grow, 1, low, 2, grow, 3, 9), 2);
  EXPECT_EQ(Ability_PickGrowable3(full, 1, grow, 2, low, 3, 9), 3);   // 1 cannot grow
  EXPECT_EQ(Ability_PickGrowable3(grow, 1, low, 2, full, 3, 9), 2);   // 3 cannot grow
  EXPECT_EQ(Ability_PickGrowable3(grow, 1, full, 2, low, 3, 9), 3);   // 2 cannot grow
  // With none able to grow the third is returned, neither the first nor the extra argument 9.
  EXPECT_EQ(Ability_PickGrowable3(full, 1, full, 2, full, 3, 9), 3);
}

TEST(Ability, KeepLowerTripleAndSmallPickers) {
  PlayerRecord p{};
  p.fielding_rank = 5;
  // 0x10C is wider than a byte; its low byte, 12, is what the triple receives.
  p.fielding_rank_limit = 0x10C;
  p.fielding_rank_growth = 77;
  // The triple is both input and output: at 9 of 9 it is replaced whole by the player's fielding
  // rank values.
  U8 c = 9, m = 9, g = 1;  // cannot grow
  Ability_KeepLowerTriple(p, c, m, g);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(g, 77);
  c = 4, m = 9, g = 1;  // can grow and lower than the player's
  Ability_KeepLowerTriple(p, c, m, g);
  EXPECT_EQ(c, 4);
  EXPECT_EQ(g, 1);

  EXPECT_EQ(Ability_SelectByFlag(1, 7, 8), 7);
  EXPECT_EQ(Ability_SelectByFlag(2, 7, 8), 8);
  // The first pair is compared and the second pair holds the results: 4 is below 5, so 8 is
  // returned, while a tie keeps the first, 7.
  EXPECT_EQ(Ability_PickByLower(5, 4, 7, 8), 8);
  EXPECT_EQ(Ability_PickByLower(5, 5, 7, 8), 7);
}

}  // namespace
