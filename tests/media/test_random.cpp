/*
 * Pins down the exact numbers the random generator gives for a seed, how many draws a call costs
 * and which state it moves. Draws go to the current state, which is RandSeed until a
 * RandStateScope points the calling thread at another integer. Many tests seed, call, seed again
 * with the same number and call another way, so that both calls meet the same raw value or end in
 * the same state. One draw more or less in a call shifts what follows it and fails here.
 */
#include "media/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <utility>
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
  // The first value of the sequence comes from this state: 2531011 >> 16 = 38.
  EXPECT_EQ(RandSeed, 2531011);
  EXPECT_EQ(Rand_Seed(-7), -7);
  EXPECT_EQ(Rand_SetSeed(12345), 12345);
  EXPECT_EQ(RandSeed, 12345);
}

TEST_F(RandomTest, OneValueRangeDrawsNothing) {
  Rand_Seed(99);
  EXPECT_EQ(Rand_Range(5, 5), 5);
  EXPECT_EQ(Rand_Range(-3, -3), -3);
  // The state still holds the seed, so asking for a range of one value does not shift the draws
  // that follow.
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
    // Seeding again before Rand_Range makes it use this same raw value. A raw 290 in {-50, 50}
    // would give -50 + 290 % 101 = 38.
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
  // The width here is 2^32, which does not fit in 32 bits, so it cannot be computed as in the test
  // above.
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
    // Percentages that decide the answer by themselves still cost one draw, which keeps later
    // draws independent of the percentage.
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
    // The coin is the low bit of a 0 to 100 draw, so 0 stands for 51 values and 1 for 50.
    EXPECT_EQ(Rand_Coin(), p & 1);
  }
}

TEST_F(RandomTest, ScopeDrawsFromItsOwnStateAndPutsTheOldOneBack) {
  Rand_Seed(7);
  std::int32_t own = 0;
  std::int32_t inner = 99;
  {
    RandStateScope scope(&own);
    EXPECT_EQ(Rand_CurrentState(), &own);
    EXPECT_EQ(Rand_Next(), 38);  // state 0 gives 38 first
    EXPECT_EQ(own, 2531011);
    {
      RandStateScope nested(&inner);
      EXPECT_EQ(Rand_Seed(5), 5);
      EXPECT_EQ(inner, 5);
    }
    EXPECT_EQ(Rand_CurrentState(), &own);
    // This is the second draw on own, after Rand_Next, hence the two draws from seed 0 compared at
    // the end.
    Rand_Range(0, 9);
  }
  EXPECT_EQ(Rand_CurrentState(), &RandSeed);
  EXPECT_EQ(RandSeed, 7);
  Rand_Seed(0);
  Rand_Next();
  Rand_Next();
  EXPECT_EQ(own, RandSeed);
}

TEST_F(RandomTest, ThreadsDrawFromTheirOwnScopes) {
  auto run = [](std::int32_t seed) {
    std::int32_t state = seed;
    // Declared after state, so the scope ends before the integer it points to does.
    RandStateScope scope(&state);
    std::vector<int> out;
    for (int i = 0; i < 1000; ++i) out.push_back(Rand_Range(0, 999));
    return out;
  };
  std::vector<int> a, b;
  std::thread ta([&] { a = run(1); });
  std::thread tb([&] { b = run(2); });
  ta.join();
  tb.join();
  EXPECT_EQ(a, run(1));
  EXPECT_EQ(b, run(2));
  EXPECT_EQ(RandSeed, 0);
}

struct Recorded {
  std::vector<std::pair<std::int32_t, std::int32_t>> bounds;
  std::vector<std::int32_t> values;
};

std::int32_t RecordAndReplaceThirdDraw(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
  auto* r = static_cast<Recorded*>(user);
  r->bounds.emplace_back(lo, hi);
  r->values.push_back(value);
  // The entry is stored before the count is tested, so the third call itself returns 4, while
  // values keeps the number that was drawn.
  return r->bounds.size() == 3 ? 4 : value;
}

TEST_F(RandomTest, DrawHookSeesAskedBoundsAndMayReplaceTheValue) {
  Recorded r;
  Rand_Seed(3);
  Rand_SetDrawHook(&RecordAndReplaceThirdDraw, &r);
  const int a = Rand_Range(0, 9);
  EXPECT_EQ(Rand_Range(5, 5), 5);  // no draw, not seen
  const int b = Rand_Range(10, 1);
  EXPECT_EQ(Rand_Range(0, 100), 4);
  const int chance = Rand_Chance(50);
  EXPECT_EQ(chance, r.values.back() <= 50 ? 1 : 0);
  Rand_SetDrawHook(nullptr, nullptr);
  Rand_Range(0, 9);
  const std::vector<std::pair<std::int32_t, std::int32_t>> want = {{0, 9}, {10, 1}, {0, 100}, {1, 100}};
  EXPECT_EQ(r.bounds, want);
  EXPECT_EQ(r.values[0], a);
  EXPECT_EQ(r.values[1], b);
  // The state moved as without the hook.
  std::int32_t state = 3;
  {
    RandStateScope scope(&state);
    // Five draws: four seen by the hook and one after its removal. The one-value range added none.
    for (int i = 0; i < 5; ++i) Rand_Next();
  }
  EXPECT_EQ(RandSeed, state);
}

TEST_F(RandomTest, AuxiliarySequenceStartsAtOneAndLeavesTheGeneratorAlone) {
  // The fixture does not reset the auxiliary sequence, so this test does so at both ends.
  Rand_ResetAux();
  Rand_Seed(77);
  std::int32_t matchState = 5;
  RandStateScope scope(&matchState);
  EXPECT_EQ(Rand_NextAux(), 41);
  EXPECT_EQ(Rand_NextAux(), 18467);
  EXPECT_EQ(Rand_NextAux(), 6334);
  EXPECT_EQ(RandSeed, 77);
  EXPECT_EQ(matchState, 5);
  // The generator's draws do not move the auxiliary sequence either.
  Rand_Next();
  Rand_Range(0, 99);
  EXPECT_EQ(Rand_NextAux(), 26500);
  Rand_ResetAux();
  EXPECT_EQ(Rand_NextAux(), 41);
  Rand_ResetAux();
}

}  // namespace
