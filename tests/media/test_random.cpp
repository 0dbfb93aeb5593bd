#include "media/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Rand_Seed(0); }
};

TEST_F(RandomTest, SequenceFromSeedZero) {
  const std::vector<int> expected = {38, 7719, 21238, 2437, 8855, 11797};
  for (int want : expected) EXPECT_EQ(Rand_Next(), want);
}

TEST_F(RandomTest, FirstDrawSetsStateAndSeedReturnsItsArgument) {
  Rand_Next();
  EXPECT_EQ(RandSeed, 2531011);
  EXPECT_EQ(Rand_Seed(-7), -7);
  EXPECT_EQ(Rand_SetSeed(12345), 12345);
  EXPECT_EQ(RandSeed, 12345);
}

TEST_F(RandomTest, OneValueRangeDrawsNothing) {
  Rand_Seed(99);
  EXPECT_EQ(Rand_Range(5, 5), 5);
  EXPECT_EQ(Rand_Range(-3, -3), -3);
  EXPECT_EQ(RandSeed, 99);
}

TEST_F(RandomTest, ReversedRangeEqualsOrderedRange) {
  std::vector<int> a, b;
  Rand_Seed(2024);
  for (int i = 0; i < 50; ++i) a.push_back(Rand_Range(10, 1));
  const std::int32_t state_a = RandSeed;
  Rand_Seed(2024);
  for (int i = 0; i < 50; ++i) b.push_back(Rand_Range(1, 10));
  EXPECT_EQ(a, b);
  EXPECT_EQ(state_a, RandSeed);
}

TEST_F(RandomTest, RangeIsLowPlusRawModuloWidth) {
  struct Case {
    std::int32_t lo, hi;
  };
  const Case cases[] = {{0, 9}, {-50, 50}, {1, 100}, {100, 40000}, {0, 32767}, {-5, 70000}};
  for (const Case& c : cases) {
    Rand_Seed(77);
    const int raw = Rand_Next();
    Rand_Seed(77);
    EXPECT_EQ(Rand_Range(c.lo, c.hi), c.lo + raw % (c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
  }
}

TEST_F(RandomTest, FullIntegerSpanDoesNotOverflow) {
  // Wider than any raw value: the result is low + raw.
  Rand_Seed(5);
  const int raw = Rand_Next();
  Rand_Seed(5);
  EXPECT_EQ(Rand_Range(INT_MIN, INT_MAX), INT_MIN + raw);
  Rand_Seed(5);
  EXPECT_EQ(Rand_Range(INT_MAX, INT_MIN), INT_MIN + raw);
  Rand_Seed(5);
  EXPECT_EQ(Rand_Range(-1, INT_MAX), -1 + raw);
}

TEST_F(RandomTest, ChanceAlwaysDrawsOneValue) {
  struct Case {
    int percent;
    int expected;
  };
  const Case cases[] = {{0, 0}, {-5, 0}, {100, 1}, {250, 1}};
  for (const Case& c : cases) {
    Rand_Seed(31337);
    EXPECT_EQ(Rand_Chance(c.percent), c.expected);
    Rand_Seed(31337);
    Rand_Next();
    const std::int32_t after_one = RandSeed;
    Rand_Seed(31337);
    Rand_Chance(c.percent);
    EXPECT_EQ(RandSeed, after_one);
  }
}

TEST_F(RandomTest, ChanceCoinAndPercentFollowTheRange) {
  for (int seed = 0; seed < 200; ++seed) {
    Rand_Seed(seed);
    const int v = Rand_Range(1, 100);
    Rand_Seed(seed);
    EXPECT_EQ(Rand_Chance(37), v <= 37 ? 1 : 0);
    Rand_Seed(seed);
    const int p = Rand_Range(0, 100);
    Rand_Seed(seed);
    EXPECT_EQ(Rand_Percent(), p);
    Rand_Seed(seed);
    EXPECT_EQ(Rand_Coin(), p & 1);
  }
}

}  // namespace
