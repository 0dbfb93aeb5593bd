// Every change of a player's abilities: direct raises, which add an amount
// and keep the value within its ceiling, and growth points, which fill an
// ability's growth counter and raise the ability one step each time the
// counter passes a threshold.
//
// Physical strength is three words: +91 the growth limit, +93 and +95. The
// raisers name them by what practice does with them: the "strength maximum"
// is the word at +93 (ceiling +91), the "strength" that practice spends and
// rest restores is the word at +95 (ceiling +93).
#pragma once

#include "data/records.h"

// Growth kinds of Train_RaiseAbility.
enum GrowthKind : int {
  GROW_STRENGTH_MAX = 0,  // +93
  GROW_STAMINA = 1,
  GROW_EXPERIENCE = 2,  // 2..6
  GROW_STRENGTH = 7,    // +95
  GROW_STRAIN = 8,
  GROW_VALUE_110 = 9,
  GROW_SPIRIT = 10,
  GROW_MENTAL_112 = 11,
  GROW_MENTAL_113 = 12,
  GROW_MENTAL_STRENGTH = 13,
  GROW_CONTROL = 14,
  GROW_PITCH_POWER = 15,
  GROW_BREAKING_BALLS = 16,
  GROW_CONTACT = 17,
  GROW_EYE = 18,
  GROW_VALUE_148 = 19,
  GROW_POWER = 20,
  GROW_BUNT = 21,
  GROW_RUNNING = 22,
  GROW_ARM = 23,
  GROW_FIELDING_ALL = 24,
  GROW_GENERAL_FIELDING = 25,
};

constexpr int GROWTH_THRESHOLD = 255;

// value + amount: a negative amount stops at 0; otherwise the sum while it is
// below the ceiling, else the ceiling (also when the value already lay above
// it). Value and amount are 16-bit signed, the ceiling unsigned.
int Train_ClampAdd(int value, int ceiling, int amount);

// The amount is taken as a signed byte; kinds above 25 change nothing.
void Train_RaiseAbility(PlayerRecord& p, int kind, int amount);

// Direct raisers: value := Train_ClampAdd(value, ceiling, amount) at the
// value's width. A byte value whose ceiling is wider stops at 255.
void Train_RaiseStrengthMax(PlayerRecord& p, int amount);  // +93, ceiling +91
void Train_RaiseStamina(PlayerRecord& p, int amount);      // +99, ceiling +97
void Train_RaiseExperience(PlayerRecord& p, int amount);   // +115, ceiling 999
void Train_RaiseStrength(PlayerRecord& p, int amount);     // +95, ceiling +93
void Train_RaiseStrain(PlayerRecord& p, int amount);       // +109, ceiling +103
void Train_RaiseFieldValue110(PlayerRecord& p, int amount);  // ceiling 255
void Train_RaiseSpirit(PlayerRecord& p, int amount);       // +111, ceiling +105
void Train_RaiseMental112(PlayerRecord& p, int amount);    // ceiling +106
void Train_RaiseMental113(PlayerRecord& p, int amount);    // ceiling +107
void Train_RaiseMentalStrength(PlayerRecord& p, int amount);  // +114, ceiling +108
void Train_RaisePair228(PlayerRecord& p, int amount);      // control
void Train_RaisePair231(PlayerRecord& p, int amount);      // pitch power
void Train_RaisePitchSpeed(PlayerRecord& p, int amount);
void Train_RaiseBreakingBall(PlayerRecord& p, int amount, int k);  // k 0..5
void Train_RaisePair141(PlayerRecord& p, int amount);  // contact
void Train_RaisePair144(PlayerRecord& p, int amount);  // batting eye
void Train_RaisePair148(PlayerRecord& p, int amount);  // ceiling the word at +146
void Train_RaisePair152(PlayerRecord& p, int amount);  // power
void Train_RaiseBunting(PlayerRecord& p, int amount);
void Train_RaiseRunning(PlayerRecord& p, int amount);
void Train_RaiseArm(PlayerRecord& p, int amount);  // ceiling the word at +162
void Train_RaiseFielding(PlayerRecord& p, int amount, int position);  // position 0..8
void Train_RaiseGeneralFielding(PlayerRecord& p, int amount);

// Growth points (taken as an unsigned byte) added to an ability's counter;
// at the threshold the ability rises one step, the new value goes into the
// player's report row, and the rest stays in the counter (the counter stays
// at the threshold once the ability reaches its ceiling).
void Train_AddControlPoints(PlayerRecord& p, int points, int threshold);
void Train_AddPitchPowerPoints(PlayerRecord& p, int points, int threshold);
void Train_AddStaminaPoints(PlayerRecord& p, int points, int threshold);
// Afterwards a pitch style 1..3 becomes 4..6 once the speed is above 9.
void Train_AddPitchSpeedPoints(PlayerRecord& p, int points, int threshold);
void Train_AddContactPoints(PlayerRecord& p, int points, int threshold);
void Train_AddEyePoints(PlayerRecord& p, int points, int threshold);
void Train_AddPowerPoints(PlayerRecord& p, int points, int threshold);
void Train_AddBuntingPoints(PlayerRecord& p, int points, int threshold);
void Train_AddRunningPoints(PlayerRecord& p, int points, int threshold);
void Train_AddArmPoints(PlayerRecord& p, int points, int threshold);
void Train_AddGeneralFieldingPoints(PlayerRecord& p, int points, int threshold);
void Train_AddFieldingPoints(PlayerRecord& p, int points, int position, int threshold);
// Afterwards, when ball k is above 2 and no other ball is larger, the pitch
// style becomes ball k's style (+3 with a speed above 9).
void Train_AddBreakingBallPoints(PlayerRecord& p, int points, int k, int threshold);
// Learning a new breaking ball; how many balls are within reach depends on
// the director's pitching coaching.
void Train_AddPitchLearningPoints(PlayerRecord& p, const DirectorRecord& director, int points, int threshold);

// Growth points a drill gives for an ability at `current`: fewer for a high
// value, more for a low one (draws for values above 12 and below 4).
int Train_GrowthAmount(int current, int base);

// The player's own fielding position 0..8: the position nibble of +83, or
// for a pinch code (above 8) the registered position of +81 bits 2-5,
// clamped to 0..8.
int Train_OwnPosition(const PlayerRecord& p);

// A season of growth for every player of the team; once = 1 skips players
// already marked (+1144 = 1) and marks the others.
void Train_SimulateSeasonGrowth(TeamBlock& team, const SchoolRecord& school, int once);
