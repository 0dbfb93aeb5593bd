/*
 * Tests the daily rolls for player condition and weather. Condition normally follows a 23-day
 * cycle fixed by star sign, blood type, year and date, mixed with a strength term, and uses no
 * random numbers; the tests recompute it independently and compare. Weather depends on the climate
 * group of the prefecture and on the month, and draws only where rain or snow is possible. Months
 * and days are counted from 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/daily_rolls.h"
#include "media/random.h"
#include "tests/data/test_gen_util.h"

namespace {

using gentest::Draws;

TEST(Condition, CycleTableIsTheSineFormula) {
  for (int phase = 0; phase < 23; ++phase) {
    // The cast drops the fraction and the formula uses the short value 3.14159, so both must stay
    // as they are for an exact match. Phase 0 gives 100 and phase 6 gives 199.
    const double v = std::sin(phase * 2 * 3.14159 / 23) * 100 + 100;
    EXPECT_EQ(kConditionCycle[phase], static_cast<int>(v)) << phase;
  }
}

PlayerRecord Healthy(int sign, int blood, int year) {
  PlayerRecord p{};
  Player_SetStarSign(p, static_cast<unsigned>(sign));
  Player_SetBloodType(p, static_cast<unsigned>(blood));
  Player_SetYear(p, static_cast<unsigned>(year));
  p.strength = 500;
  p.strength_max = 500;
  return p;
}

DateWord Date(int year, int month, int day) {
  DateWord d = 0;
  DateWord_SetYear(d, static_cast<unsigned>(year));
  DateWord_SetMonth(d, static_cast<unsigned>(month));
  DateWord_SetDay(d, static_cast<unsigned>(day));
  return d;
}

// The day of the cycle for the player and date, as the rule counts it.
int Phase(int sign, int blood, int year_code, int game_year, int month, int day) {
  // Years count as 365 days and months as 30. If the two table values add up to 81, then year
  // codes 0, month 4 and day 6 give 5475 + 120 + 6 - 81 = 5520, which is 240 * 23 and so phase 0.
  const int days = (year_code + game_year + 15) * 365 + month * 30 + day -
                   (kStarSignStartDay[sign] + kBloodTypeOffset[blood]);
  return days % 23;
}

TEST(Condition, FollowsTheCycleWithoutDrawing) {
  for (int sign = 0; sign < 12; ++sign) {
    for (int blood = 0; blood < 4; ++blood) {
      const PlayerRecord p = Healthy(sign, blood, 1);
      for (int day = 0; day < 30; day += 7) {
        const int phase = Phase(sign, blood, 1, 2, 5, day);
        // At equal strength the second term is 50, so v runs from 25 to 124, and code 4, which
        // needs v below 10, is out of reach.
        const int v = (kConditionCycle[phase] + 50) / 2;
        const int want = v >= 90 ? 0 : v >= 70 ? 1 : v >= 30 ? 2 : v >= 10 ? 3 : 4;
        int got = -1;
        EXPECT_EQ(Draws([&] { got = Gen_RollConditionOn(0, p, Date(2, 5, day)); }), 0u);
        EXPECT_EQ(got, want) << sign << " " << blood << " " << day;
      }
    }
  }
}

TEST(Condition, PhaseZeroStrengthAndInjury) {
  // Find a date on phase 0 for sign 0, blood 3 (start day 81).
  int day0 = -1;
  // Thirty days in a row contain a full 23-day cycle, so the search finds a day with phase 0.
  for (int day = 0; day < 30 && day0 < 0; ++day) {
    if (Phase(0, 3, 0, 0, 4, day) == 0) day0 = day;
  }
  ASSERT_GE(day0, 0);
  PlayerRecord p = Healthy(0, 3, 0);
  EXPECT_EQ(Gen_RollConditionOn(0, p, Date(0, 4, day0)), 1);  // (100 + 50) / 2 = 75

  // +93 above +95: 50 - (2 / 20) still adds 50; far above it takes some off.
  p.strength = 1000;
  EXPECT_EQ(Gen_RollConditionOn(0, p, Date(0, 4, day0)), 1);
  // The quotient of strength and maximum must reach 20 before a single point is lost, hence the
  // extreme values.
  p.strength = 60000;
  p.strength_max = 500;  // 120 / 20 = 6: (100 + 44) / 2 = 72
  EXPECT_EQ(Gen_RollConditionOn(0, p, Date(0, 4, day0)), 1);
  p.strength = 65000;
  p.strength_max = 100;  // 650 / 20 = 32: (100 + 18) / 2 = 59
  EXPECT_EQ(Gen_RollConditionOn(0, p, Date(0, 4, day0)), 2);

  // A maximum of 0 yields code 4 on every day, whatever the phase.
  p.strength_max = 0;
  for (int day = 0; day < 30; ++day) EXPECT_EQ(Gen_RollConditionOn(0, p, Date(0, 4, day)), 4);

  p = Healthy(0, 3, 0);
  // With injury days left the stored condition is returned unchanged, even though the 30 days pass
  // through all phases.
  p.injury_days = 3;
  Player_SetCondition(p, 3);
  for (int day = 0; day < 30; ++day) EXPECT_EQ(Gen_RollConditionOn(0, p, Date(0, 4, day)), 3);
}

TEST(Condition, EqualStrengthNeverGivesFour) {
  int seen[5] = {};
  for (int sign = 0; sign < 12; ++sign) {
    for (int month = 0; month < 12; ++month) {
      for (int day = 0; day < 30; ++day) ++seen[Gen_RollConditionOn(0, Healthy(sign, 1, 2), Date(3, month, day))];
    }
  }
  EXPECT_EQ(seen[4], 0);
  for (int c = 0; c < 4; ++c) EXPECT_GT(seen[c], 0) << c;
}

TEST(Condition, RandomFlagDrawsZeroToFour) {
  Rand_Seed(5);
  const PlayerRecord p = Healthy(0, 0, 0);
  for (int i = 0; i < 50; ++i) {
    int got = -1;
    // The random flag replaces the cycle altogether: one draw decides, and the date word can be 0.
    EXPECT_EQ(Draws([&] { got = Gen_RollConditionOn(1, p, 0); }), 1u);
    EXPECT_GE(got, 0);
    EXPECT_LE(got, 4);
  }
}

TEST(Weather, FromSeedZeroJanuaryInTheNorth) {
  Rand_Seed(0);
  EXPECT_EQ(Gen_RollWeather(0, 0), WEATHER_SNOW);
  EXPECT_EQ(Gen_RollWeather(0, 0), WEATHER_FINE);
}

TEST(Weather, ClimateGroups) {
  const int group0[] = {0, 7, 16, 19, 21};
  const int group1[] = {8, 15, 20, 22, 40};
  const int group2[] = {41, 48};
  for (int p : group0) EXPECT_EQ(Gen_ClimateGroup(p), 0) << p;
  for (int p : group1) EXPECT_EQ(Gen_ClimateGroup(p), 1) << p;
  for (int p : group2) EXPECT_EQ(Gen_ClimateGroup(p), 2) << p;
}

TEST(Weather, WhatEachGroupAndMonthCanGive) {
  // Per month: weathers seen over many days for groups 0, 1 and 2.
  const int prefecture[3] = {0, 10, 45};
  for (int g = 0; g < 3; ++g) {
    Rand_Seed(100 + g);
    for (int month = 0; month < 12; ++month) {
      int seen[3] = {};
      uint64_t draws = 0;
      for (int i = 0; i < 400; ++i) draws += Draws([&] { ++seen[Gen_RollWeather(prefecture[g], month)]; });
      const bool snowy = (month <= 1 || month == 11) && g != 2;
      const bool rainy = (month >= 6 && month <= 8) || (g != 0 && month >= 3 && month <= 5);
      SCOPED_TRACE(testing::Message() << "group " << g << " month " << month);
      EXPECT_EQ(seen[WEATHER_SNOW] > 0, snowy);
      EXPECT_EQ(seen[WEATHER_RAIN] > 0, rainy);
      EXPECT_GT(seen[WEATHER_FINE], 0);
      // A month that can bring snow or rain costs one draw per day; the others must leave the
      // random stream untouched.
      EXPECT_EQ(draws, (snowy || rainy) ? 400u : 0u);
    }
  }
  EXPECT_EQ(Gen_RollWeather(0, 12), WEATHER_FINE);
  EXPECT_EQ(Gen_RollWeather(0, -1), WEATHER_FINE);
}

TEST(Weather, OddsAreOneInN) {
  // Over a long run group 0 in January snows about half of the days and
  // group 1 in June rains about a quarter.
  Rand_Seed(7);
  int snow = 0, rain = 0;
  for (int i = 0; i < 4000; ++i) {
    snow += Gen_RollWeather(3, 0) == WEATHER_SNOW;
    rain += Gen_RollWeather(30, 5) == WEATHER_RAIN;
  }
  // For 4000 days the standard deviation is about 32 for snow and 27 for rain, so both margins
  // exceed five deviations.
  EXPECT_NEAR(snow, 2000, 200);
  EXPECT_NEAR(rain, 1000, 150);
}

}  // namespace
