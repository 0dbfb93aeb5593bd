/*
 * Tests the random generation of a player's type, temper, personal values, pitching, batting,
 * growth, skills and course. Many tests run a second Stream from the same seed beside the real
 * generator, or use FindSeed to look for a seed whose draws meet a condition, so a rare branch can
 * be reached on purpose. That only works while these copies take the same draws in the same order
 * as the code they test. Other tests run many seeds and check ranges, draw counts and the rules
 * between list entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/gen_abilities.h"
#include "media/random.h"
#include "tests/data/test_gen_util.h"

namespace {

using gentest::Draws;
using gentest::FindSeed;
using gentest::Stream;

GenRow Row(int position, int year, int32_t base) {
  GenRow r{};
  r[kRowUsed] = 1;
  r[kRowYear] = year;
  r[kRowPosition] = position;
  // All bases get the same value, so a test that needs one of them to differ overwrites it
  // afterwards.
  for (int k = kRowBase3; k <= kRowBase8; ++k) r[k] = base;
  return r;
}

TEST(GenRollPlayerType, SeedZeroAtLevelThreeIsTypeTwo) {
  Rand_Seed(0);
  EXPECT_EQ(Gen_RollPlayerType(3, 0), 2);
}

TEST(GenRollPlayerType, ScoreTable) {
  const int by_score[17] = {10, 10, 9, 9, 4, 5, 6, 7, 8, 2, 2, 2, 3, 3, 0, 1, 13};
  const int range[7][2] = {{-5, 5}, {-4, 5}, {-3, 5}, {-2, 5}, {-2, 8}, {-1, 8}, {-1, 10}};
  for (int level = 0; level <= 6; ++level) {
    for (int seed = 0; seed < 300; ++seed) {
      // The stream repeats the two draws behind a type, first 0 to 10 and then the level's own
      // range. Sums below 0 count as 0, so level 0 with 0 - 5 gives type 10. Sums above 16 give
      // type 0 and are possible only from level 4 up.
      Stream look(seed);
      int s = look.Range(0, 10);
      s += look.Range(range[level][0], range[level][1]);
      const int want = s > 16 ? 0 : by_score[std::max(s, 0)];
      Rand_Seed(seed);
      EXPECT_EQ(Gen_RollPlayerType(level, 0), want);
    }
  }
  // The top of level 6: 17 to 20 give type 0, 16 gives type 13.
  for (int score : {16, 17, 20}) {
    auto seed = FindSeed([score](Stream& s) { return s.Range(0, 10) + s.Range(-1, 10) == score; });
    ASSERT_TRUE(seed);
    Rand_Seed(*seed);
    EXPECT_EQ(Gen_RollPlayerType(6, 0), score == 16 ? 13 : 0);
  }
}

TEST(GenRollTypeRank, RaisesBySlotAndType) {
  auto top = FindSeed([](Stream& s) { return s.Range(0, 99) == 99; });
  auto bottom = FindSeed([](Stream& s) { return s.Range(0, 99) == 0; });
  ASSERT_TRUE(top && bottom);
  // A draw of 99 stands for rank 15 and a draw of 0 for rank 1. Slot 0 with type 9 and slot 1 with
  // types 0 and 4 add one, and the sum is not cut at 15, hence the ranks of 16.
  struct Case {
    int32_t seed;
    int slot, type, rank;
  } cases[] = {
      {*top, 0, 9, 16}, {*top, 0, 4, 15},  {*top, 1, 4, 16},    {*top, 1, 10, 15},
      {*bottom, 0, 9, 2}, {*bottom, 1, 9, 1}, {*bottom, 2, 0, 1}, {*bottom, 1, 0, 2},
  };
  for (const Case& c : cases) {
    Rand_Seed(c.seed);
    EXPECT_EQ(Gen_RollTypeRank(c.slot, c.type), c.rank) << c.slot << " " << c.type;
  }
}

TEST(GenRollTemper, SignAndBloodThenRareThree) {
  const int table[12][4] = {{0, 1, 2, 0}, {2, 0, 1, 2}, {1, 2, 0, 1}, {0, 1, 2, 0}, {2, 0, 1, 2}, {1, 2, 0, 1},
                            {1, 2, 0, 1}, {0, 1, 2, 0}, {2, 0, 1, 2}, {2, 0, 1, 2}, {1, 2, 0, 1}, {0, 1, 2, 0}};
  // One draw in twenty, the value 19, gives temper 3 and overrides the table, whose rows are signs
  // and whose columns are blood types.
  auto rare = FindSeed([](Stream& s) { return s.Range(0, 19) == 19; });
  auto plain = FindSeed([](Stream& s) { return s.Range(0, 19) != 19; });
  ASSERT_TRUE(rare && plain);
  for (int sign = 0; sign < 12; ++sign) {
    for (int blood = 0; blood < 4; ++blood) {
      Rand_Seed(*plain);
      EXPECT_EQ(Gen_RollTemperOf(sign, blood), table[sign][blood]);
      Rand_Seed(*rare);
      EXPECT_EQ(Gen_RollTemperOf(sign, blood), 3);
    }
  }
}

TEST(GenRollPersonalValues, RangesByClassAndYear) {
  for (int type = 0; type <= 14; ++type) {
    for (int year = 0; year <= 2; ++year) {
      for (int seed = 0; seed < 40; ++seed) {
        Rand_Seed(seed);
        RollList list{};
        // A marker just past the fifteen values written, entries 0 to 14; it must survive the
        // call.
        list[15] = 777;
        EXPECT_EQ(Draws([&] { Gen_RollPersonalValuesOf(type, Row(3, year, 5), list); }), 15u);
        EXPECT_GE(list[0], (year + 1) * 250 - 100);
        EXPECT_LE(list[0], (year + 1) * 250 + 180);
        EXPECT_GE(list[1], 2 * year + 2);
        EXPECT_LE(list[1], 2 * year + 7);
        EXPECT_GE(list[2], (year + 1) * 100 - 100);
        EXPECT_LE(list[2], (year + 1) * 250 + 100);
        for (int k = 7; k <= 11; ++k) {
          EXPECT_GE(list[k], 0);
          EXPECT_LE(list[k], 2);
        }
        EXPECT_GE(list[12], 45);
        EXPECT_LE(list[12], 200);
        EXPECT_GE(list[13], 45);
        EXPECT_LE(list[13], 200);
        EXPECT_GE(list[14], 0);
        EXPECT_LE(list[14], 130);
        EXPECT_EQ(list[15], 777);
      }
    }
  }
}

TEST(GenRollPitching, NonPitcherDrawsNineAndThrowsNothing) {
  for (int seed = 0; seed < 200; ++seed) {
    Rand_Seed(seed);
    RollList list;
    // Filling with 5 proves that entries 0 and 4 to 9 are really set to 0 and that entry 10 is
    // left alone.
    list.fill(5);
    EXPECT_EQ(Draws([&] { Gen_RollPitching(Row(6, 2, 9), list, 4, 900); }), 9u);
    EXPECT_EQ(list[0], 0);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_GE(list[k], 1);
      EXPECT_LE(list[k], 15);
    }
    for (int k = 4; k <= 9; ++k) EXPECT_EQ(list[k], 0);
    EXPECT_EQ(list[10], 5);
  }
}

TEST(GenRollPitching, PitcherRanksComeFromTheBasesWithoutAReductionDraw) {
  // A pitcher with every base at 8 and the lowest experience: control is
  // rank(800 - mp), class from the repertoire draw.
  for (int seed = 0; seed < 200; ++seed) {
    // Seven draws are repeated in the generator's order. The three unused results still have to be
    // drawn, or the named ones would be read from the wrong place. With base 8 a rank is 8 - mp,
    // so mp1 = -4 gives 12 and mp1 = 1 gives 7.
    Stream look(seed);
    look.Range(-1, 1);
    const int mp1 = look.Range(-4, 1);
    look.Range(-1, 1);
    const int mp2 = look.Range(-4, 1);
    look.Range(-1, 1);
    const int mp3 = look.Range(-1, 1);
    const int d = look.Range(0, 9);
    Rand_Seed(seed);
    RollList list{};
    Gen_RollPitching(Row(0, 0, 8), list, 5, 100);
    EXPECT_EQ(list[1], std::clamp(8 - mp1, 1, 15));
    EXPECT_EQ(list[2], std::clamp(8 - mp2, 1, 15));
    EXPECT_EQ(list[3], std::clamp(8 - mp3, 1, 15));
    if (d < 7) {
      EXPECT_EQ(list[0], 0);
    } else {
      EXPECT_TRUE(list[0] == 1 || list[0] == 2) << list[0];
    }
  }
}

TEST(GenRollPitching, ClassThreeAlwaysHasEntryFour) {
  int class_three = 0;
  for (int seed = 0; seed < 3000; ++seed) {
    Stream look(seed);
    // Skips the six draws for the ranks, so that the next one is the repertoire draw; only seeds
    // where it is 9 are tested.
    for (int i = 0; i < 6; ++i) look.Next();
    if (look.Range(0, 9) != 9) continue;
    ++class_three;
    Rand_Seed(seed);
    RollList list{};
    Gen_RollPitching(Row(0, 2, 14), list, 0, 800);
    EXPECT_GE(list[4], 1);
    EXPECT_LE(list[4], 7);
    // 50 % of 3..7 (+1 for an edge type) is at least 1.
    EXPECT_GE(list[7], 1);
    EXPECT_TRUE(list[5] > 0 || list[8] > 0 || list[9] > 0);
    EXPECT_GE(list[0], 1);
    EXPECT_LE(list[0], 5);
  }
  // About 300 of the 3000 seeds should pass the filter. Without this check the loop could succeed
  // by testing nothing.
  EXPECT_GT(class_three, 100);
}

TEST(GenRollBreak, GradeBandAndFloor) {
  Rand_Seed(1);
  EXPECT_EQ(Gen_RollBreak(0, 100, 1, 0), 1);  // 0 becomes the floor
  EXPECT_EQ(Gen_RollBreak(0, 50, 0, 0), 0);
  for (int i = 0; i < 200; ++i) {
    const int32_t v = Gen_RollBreak(14, 100, 1, 0);  // grade(7, 1) = 3: 3..7
    EXPECT_GE(v, 3);
    EXPECT_LE(v, 7);
    const int32_t h = Gen_RollBreak(14, 50, 0, 0);
    // Half of 3 to 7 in whole numbers is 1 to 3.
    EXPECT_GE(h, 1);
    EXPECT_LE(h, 3);
  }
}

TEST(GenRollBattingRanks, ExtraPositionsDifferFromTheMainOne) {
  for (int seed = 0; seed < 500; ++seed) {
    for (int position : {0, 2, 8}) {
      for (int32_t b8 : {3, 8, 13}) {
        GenRow row = Row(position, 1, 10);
        row[kRowBase8] = b8;
        Rand_Seed(seed);
        RollList list{};
        Gen_RollBattingRanks(row, list, seed % 15);
        EXPECT_EQ(list[7], position);
        // A 9 in list[8] or list[9] means no extra position, so h counts the positions held. With
        // kRowBase8 below 6 only the main one remains, 12 or more forces at least one extra, and 8
        // leaves both open.
        const int h = 1 + (list[8] != 9) + (list[9] != 9);
        if (b8 < 6) {
          EXPECT_EQ(h, 1);
        }
        if (b8 >= 12) {
          EXPECT_GE(h, 2);
        }
        if (list[8] != 9) {
          EXPECT_NE(list[8], position);
          EXPECT_GT(list[10 + list[8]], 0);
        }
        if (list[9] != 9) {
          EXPECT_NE(list[9], position);
          EXPECT_NE(list[9], list[8]);
          EXPECT_GE(list[9], 2);
        }
        EXPECT_GT(list[10 + position], 0);
        int fielded = 0;
        // Entries 10 to 18 hold one fielding rank per position, and only positions that are held
        // may have one.
        for (int q = 0; q <= 8; ++q) fielded += list[10 + q] != 0;
        EXPECT_EQ(fielded, h);
        for (int k : {0, 1, 3, 4, 5, 6, 19}) {
          EXPECT_GE(list[k], 1);
          EXPECT_LE(list[k], 15);
        }
        EXPECT_LE(list[2], 16);
      }
    }
  }
}

TEST(GenRollGrowth, PitcherAndFielderEachDrawTheirOwnList) {
  RollList list;
  // The filler shows where each function stops writing: entries 0 to 8 for a pitcher, 0 to 13 for
  // a fielder. The fielder's batting call has to come last because it overwrites list[9], which
  // the pitching check reads.
  list.fill(-1);
  Rand_Seed(6);
  EXPECT_EQ(Draws([&] { Gen_RollPitchingGrowth(Row(3, 0, 5), list); }), 0u);
  EXPECT_EQ(Draws([&] { Gen_RollBattingGrowth(Row(0, 0, 5), list); }), 0u);
  EXPECT_EQ(list[0], -1);
  EXPECT_EQ(Draws([&] { Gen_RollPitchingGrowth(Row(0, 0, 5), list); }), 9u);
  EXPECT_EQ(list[9], -1);
  EXPECT_EQ(Draws([&] { Gen_RollBattingGrowth(Row(5, 0, 5), list); }), 14u);
  EXPECT_EQ(list[14], -1);
  for (int k = 0; k <= 13; ++k) {
    EXPECT_GE(list[k], 1);
    EXPECT_LE(list[k], 199);
  }
}

bool Holds(const int32_t s[6], int id) { return std::find(s, s + 6, id) != s + 6; }

TEST(GenRollSkills, SlotsAndPairs) {
  for (int seed = 0; seed < 3000; ++seed) {
    // Type and position both come from the seed, so they agree modulo 3 and only 45 of the 135
    // pairs occur; type 0, for example, meets positions 0, 3 and 6.
    const int type = seed % 15;
    const int position = seed % 9;
    int32_t s[6];
    Rand_Seed(seed);
    Gen_RollSkills(type, position, s, -1);
    const bool edge = Gen_IsEdgeType(type);
    // A value of -1 is a closed slot, 0 an open slot without a skill and a positive value a skill.
    // Open slots must come first, without gaps.
    const int slots = static_cast<int>(std::count_if(s, s + 6, [](int32_t v) { return v != -1; }));
    const int skills = static_cast<int>(std::count_if(s, s + 6, [](int32_t v) { return v > 0; }));
    EXPECT_GE(slots, edge ? 2 : 1);
    EXPECT_LE(skills, edge ? 5 : 2);
    for (int k = 0; k < 6; ++k) {
      if (k < slots) {
        EXPECT_NE(s[k], -1);
      } else {
        EXPECT_EQ(s[k], -1);
      }
      if (s[k] > 0) {
        EXPECT_EQ(std::count(s, s + 6, s[k]), 1);
      }
    }
    for (auto [a, b] : {std::pair{11, 12}, {21, 23}, {22, 24}, {28, 29}, {1, 2}, {4, 5}, {17, 18},
                        {25, 26}, {31, 32}, {40, 41}, {42, 43}, {45, 46}}) {
      EXPECT_FALSE(Holds(s, a) && Holds(s, b)) << a << " " << b;
    }
    // Pitchers' skills never go to fielders and the reverse.
    for (int k = 0; k < 6; ++k) {
      if (position != 0 && s[k] > 0) {
        EXPECT_GE(s[k], 15);
      }
      if (position >= 6) {
        EXPECT_TRUE(s[k] != 39 && s[k] != 40 && s[k] != 41);
      }
      if (position < 6) {
        EXPECT_TRUE(s[k] != 42 && s[k] != 43);
      }
    }
  }
}

TEST(GenRollSkills, GivenCountFixesTheSlots) {
  for (int seed = 0; seed < 200; ++seed) {
    int32_t s[6];
    Rand_Seed(seed);
    Gen_RollSkills(5, 3, s, 6);
    EXPECT_EQ(std::count(s, s + 6, -1), 0);
    EXPECT_LE(std::count_if(s, s + 6, [](int32_t v) { return v > 0; }), 2);
    Rand_Seed(seed);
    // A requested count of 0 still opens one slot.
    Gen_RollSkills(5, 3, s, 0);
    EXPECT_NE(s[0], -1);
    EXPECT_EQ(std::count(s, s + 6, -1), 5);
  }
}

TEST(GenRollSkills, EdgeOutfielderUsesColumnSeven) {
  // Slot count and skill count draws, then the first skill draw d:
  // 70..76 gives "送球技術" (38), 77..84 "外野守備＋１" (42).
  for (auto [lo, hi, id] : {std::tuple{70, 76, 38}, {77, 84, 42}}) {
    // The init captures are there because a C++17 lambda cannot capture structured bindings by
    // name. The extra slot draws happen only when the count is 6, exactly as in the generator; one
    // draw too many or too few would make d a different number.
    auto seed = FindSeed([lo = lo, hi = hi](Stream& s) {
      int n = s.Range(2, 6);
      if (n == 6 && s.Range(0, 100) >= 50) n = s.Range(2, 5);
      if (std::min(s.Range(0, 5), n) < 1) return false;
      const int d = s.Range(0, 99);
      return d >= lo && d <= hi;
    });
    ASSERT_TRUE(seed);
    int32_t s[6];
    Rand_Seed(*seed);
    Gen_RollSkills(0, 7, s, -1);
    EXPECT_EQ(s[0], id);
  }
}

TEST(GenRollSkills, UpgradeReplacesItsSkillInPlace) {
  // Column 1 (an edge-type pitcher): d 0..14 gives skill 1, d 15..16 its
  // upgrade, skill 2.
  auto seed = FindSeed([](Stream& s) {
    int n = s.Range(2, 6);
    if (n == 6 && s.Range(0, 100) >= 50) n = s.Range(2, 5);
    if (std::min(s.Range(0, 5), n) < 2) return false;
    // The operands run from left to right: the first draw gives skill 1, and the second must be 15
    // so that skill 2 takes over slot 0.
    return s.Range(0, 99) < 15 && s.Range(0, 99) == 15;
  });
  ASSERT_TRUE(seed);
  int32_t s[6];
  Rand_Seed(*seed);
  Gen_RollSkills(1, 0, s, -1);
  EXPECT_EQ(s[0], 2);
  EXPECT_FALSE(Holds(s, 1));
}

TEST(GenRollCourse, EdgeTypesShiftUp) {
  std::set<int> middle, edge;
  for (int seed = 0; seed < 500; ++seed) {
    Rand_Seed(seed);
    middle.insert(Gen_RollCourse(6));
    // Seeding again gives both types the same draws, so course 7 showing up in only one set is due
    // to the type.
    Rand_Seed(seed);
    edge.insert(Gen_RollCourse(13));
  }
  EXPECT_EQ(middle, (std::set<int>{0, 2, 4}));
  EXPECT_EQ(edge, (std::set<int>{0, 2, 4, 7}));
}

}  // namespace
