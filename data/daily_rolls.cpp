/*
 * Works out a player's condition by arithmetic on the date, star sign, blood type and strength,
 * and the day's weather from a table and at most one random draw. Gen_RollCondition supplies the
 * game's date to Gen_RollConditionOn, and Gen_RollWeather picks its table column through
 * Gen_ClimateGroup. Nothing is stored here; the caller gets the result and keeps it.
 */
#include "data/daily_rolls.h"

#include "data/game_state.h"
#include "media/random.h"

int Gen_RollConditionOn(int random_flag, const PlayerRecord& p, DateWord date) {
  // Tested before the injury, so the random flag redraws even an injured player's condition.
  if (random_flag != 0) return Rand_Range(0, 4);
  const int current = static_cast<int>(Player_Condition(p));
  if (p.injury_days != 0) return current;

  const int year_code = static_cast<int>(Player_Year(p));
  const int game_year = static_cast<int>(DateWord_Year(date));
  const int month = static_cast<int>(DateWord_Month(date));
  const int day = static_cast<int>(DateWord_Day(date));
  const int start = kStarSignStartDay[Player_StarSign(p) % 12] + kBloodTypeOffset[Player_BloodType(p)];
  // A year counts 365 days but a month 30, so the 31st and the 1st after it share a phase (31 = 30
  // + 1), and the cycle skips days at the turn of the year.
  const int days = (year_code + game_year + 15) * 365 + month * 30 + day - start;
  // Always positive for the values the fields can hold; the modulo is kept
  // in range anyway.
  const int phase = ((days % 23) + 23) % 23;

  int v = kConditionCycle[phase];
  const int strength_max = p.strength_max;
  if (strength_max != 0) v = v + 50 - ((p.strength / strength_max) / 20);
  v /= 2;
  if (strength_max == 0) return 4;
  // With a cycle value of 100 and a strength quotient of 0, v is (100 + 50) / 2 = 75, which gives
  // condition 1.
  if (v >= 90) return 0;
  if (v >= 70) return 1;
  if (v >= 30) return 2;
  if (v >= 10) return 3;
  return 4;
}

int Gen_RollCondition(int random_flag, const PlayerRecord& p) {
  return Gen_RollConditionOn(random_flag, p, Game_State().system.date);
}

int Gen_ClimateGroup(int prefecture) {
  // A number in neither list falls through to group 1, so the result is a valid table column for
  // any input.
  if ((prefecture >= 0 && prefecture <= 7) || (prefecture >= 16 && prefecture <= 19) || prefecture == 21) return 0;
  if (prefecture >= 41 && prefecture <= 48) return 2;
  return 1;
}

int Gen_RollWeather(int prefecture, int month) {
  // Per month and climate group: the weather a won chance gives and its
  // 1-in-n odds; n = 0 is a fine day without a draw.
  struct Cell {
    int weather;
    int odds;
  };
  static constexpr Cell kTable[12][3] = {
      {{WEATHER_SNOW, 2}, {WEATHER_SNOW, 15}, {WEATHER_FINE, 0}},   // January
      {{WEATHER_SNOW, 3}, {WEATHER_SNOW, 15}, {WEATHER_FINE, 0}},   // February
      {{WEATHER_FINE, 0}, {WEATHER_FINE, 0}, {WEATHER_FINE, 0}},    // March
      {{WEATHER_FINE, 0}, {WEATHER_RAIN, 10}, {WEATHER_RAIN, 8}},   // April
      {{WEATHER_FINE, 0}, {WEATHER_RAIN, 8}, {WEATHER_RAIN, 6}},    // May
      {{WEATHER_FINE, 0}, {WEATHER_RAIN, 4}, {WEATHER_RAIN, 3}},    // June
      {{WEATHER_RAIN, 11}, {WEATHER_RAIN, 11}, {WEATHER_RAIN, 11}}, // July
      {{WEATHER_RAIN, 11}, {WEATHER_RAIN, 11}, {WEATHER_RAIN, 11}}, // August
      {{WEATHER_RAIN, 21}, {WEATHER_RAIN, 21}, {WEATHER_RAIN, 21}}, // September
      {{WEATHER_FINE, 0}, {WEATHER_FINE, 0}, {WEATHER_FINE, 0}},    // October
      {{WEATHER_FINE, 0}, {WEATHER_FINE, 0}, {WEATHER_FINE, 0}},    // November
      {{WEATHER_SNOW, 5}, {WEATHER_SNOW, 20}, {WEATHER_FINE, 0}},   // December
  };
  if (month < 0 || month > 11) return WEATHER_FINE;
  const Cell& cell = kTable[month][Gen_ClimateGroup(prefecture)];
  if (cell.odds == 0) return WEATHER_FINE;
  // Odds of 10 draw 0..9 and only a 0 gives the cell's weather. Odds of 0 must have returned
  // before this, or the range would be 0..-1.
  return Rand_Range(0, cell.odds - 1) == 0 ? cell.weather : WEATHER_FINE;
}
