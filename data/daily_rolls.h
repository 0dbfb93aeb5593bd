// The two rolls a day begins with: a player's condition from a 23-day cycle
// that his star sign and blood type fix, and the day's weather from the
// climate of the school's prefecture and the month.
#pragma once

#include "data/records.h"

// The cycle's value 0..200 on each of its 23 days: the integer part of
// sin(day x 2 x 3.14159 / 23) x 100 + 100, as fixed numbers so that no maths
// library can change a result.
inline constexpr int kConditionCycle[23] = {100, 126, 151, 173, 188, 197, 199, 194, 181, 163, 139, 113,
                                            86,  60,  36,  18,  5,   0,   2,   11,  26,  48,  73};

// Day 0..364 of the 30-day-month year on which each star sign begins, and
// the days each blood type moves it by.
inline constexpr int kStarSignStartDay[12] = {81, 110, 141, 172, 203, 233, 263, 294, 323, 352, 20, 49};
inline constexpr int kBloodTypeOffset[4] = {24, 16, 8, 0};

// Condition 0 (best) .. 4 (worst) for the day of `date`. A flag other than 0
// draws it at random; an injured player keeps his condition; a player
// without maximum strength is always 4. Only the random flag draws.
int Gen_RollConditionOn(int random_flag, const PlayerRecord& p, DateWord date);
// The same on the game's date.
int Gen_RollCondition(int random_flag, const PlayerRecord& p);

// Climate group 0 (snowy), 1 or 2 (warm, no snow) of a prefecture.
int Gen_ClimateGroup(int prefecture);

// Weather code 0 fine, 1 rain, 2 snow for month 0..11 (0 = January).
int Gen_RollWeather(int prefecture, int month);
