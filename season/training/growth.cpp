/*
 * Raises players' abilities towards their ceilings by two routes. The Train_Raise functions add an
 * amount at once, and Train_RaiseAbility picks among them by kind; the Train_Add functions gather
 * points in a counter byte and give one step when the threshold is reached, with an entry in the
 * practice report. Both routes keep their limits through Train_ClampAdd, except
 * Train_AddPitchLearningPoints, which opens a new breaking ball directly.
 * Train_SimulateSeasonGrowth applies a batch of random direct raises to a whole team. Growth in
 * speed or breaking balls can also change pitch_repertoire.
 */
#include "season/training/growth.h"

#include <algorithm>
#include <cstdint>

#include "media/random.h"
#include "season/events/practice_report.h"

namespace {

// Pitch style of each breaking ball (+3 with a fast ball).
constexpr int kBallStyle[6] = {1, 2, 2, 3, 2, 1};
// Fast means strictly above this, so 10 is the first fast speed.
constexpr int kFastBallSpeed = 9;

// A ceiling as the unsigned value it is compared as; for a byte value it is
// also held within the byte so that a raise can never wrap.
long long Ceiling(long long raw_unsigned, bool byte_value) {
  return byte_value ? std::min<long long>(raw_unsigned, 255) : raw_unsigned;
}

void Raise8(U8& value, long long ceiling, int amount) {
  value = static_cast<U8>(Train_ClampAdd(value, static_cast<int>(Ceiling(ceiling, true)), amount));
}

// Unlike Raise8, this does not cap the ceiling, so the caller must pass one that fits 16 bits.
void Raise16(Packed<U16>& value, long long ceiling, int amount) {
  value = static_cast<U16>(Train_ClampAdd(value, static_cast<int>(ceiling), amount));
}

// A negative limit becomes a huge unsigned one, which Ceiling then cuts to 255, so -1 leaves the
// whole byte range open.
long long U32Ceiling(I32 v) { return static_cast<long long>(static_cast<std::uint32_t>(v)); }

// One growth-point step: below the threshold the counter keeps the sum;
// otherwise the ability rises one step (reported when it was below its
// ceiling) and the counter keeps the rest, or the threshold once the ceiling
// is reached.
void AddPoints8(PlayerRecord& p, U8& value, long long raw_ceiling, U8& counter, int entry, int points,
                int threshold) {
  const long long ceiling = Ceiling(raw_ceiling, true);
  // Only the low byte of points counts, so -1 would add 255.
  const int sum = counter + (points & 0xFF);
  if (sum < threshold) {
    counter = static_cast<U8>(sum);
    return;
  }
  const int before = value;
  // A value at or above its ceiling cannot rise and gets no report; one above it is pulled down to
  // the ceiling by the next line.
  if (before < ceiling) Report_Put(p.index, entry, static_cast<U8>(before + 1));
  value = static_cast<U8>(Train_ClampAdd(before, static_cast<int>(ceiling), 1));
  // With threshold 100, counter 90 and 30 points make 120: the ability goes up by one and 20 is
  // carried over. A call gives at most one step, however large the sum. At the ceiling the counter
  // is parked at the threshold, so if the ceiling rises later the next call gives a step at once,
  // even for 0 points.
  counter = static_cast<U8>(value == ceiling ? threshold : sum - threshold);
}

// The same steps as AddPoints8 for a 16-bit ability. The counter is still a byte, so the threshold
// must not exceed 255 or the parked value would not fit.
void AddPoints16(PlayerRecord& p, Packed<U16>& value, long long ceiling, U8& counter, int entry, int points,
                 int threshold) {
  const int sum = counter + (points & 0xFF);
  if (sum < threshold) {
    counter = static_cast<U8>(sum);
    return;
  }
  const int before = value;
  if (before < ceiling) Report_Put(p.index, entry, static_cast<U8>(before + 1));
  value = static_cast<U16>(Train_ClampAdd(before, static_cast<int>(ceiling), 1));
  counter = static_cast<U8>(static_cast<int>(value) == ceiling ? threshold : sum - threshold);
}

bool ValidBall(int k) { return k >= 0 && k < 6; }

int StyleOfBall(const PlayerRecord& p, int k) { return kBallStyle[k] + (p.speed > kFastBallSpeed ? 3 : 0); }

}  // namespace

// Value and amount are taken as signed 16-bit numbers. A negative amount lowers the value, stops
// at 0 and ignores the ceiling. Otherwise the sum is cut to the ceiling, which also pulls down a
// value already above it: 60 with ceiling 50 and amount 0 gives 50.
int Train_ClampAdd(int value, int ceiling, int amount) {
  const int v = static_cast<std::int16_t>(value);
  const int a = static_cast<std::int16_t>(amount);
  if (a < 0) return std::max(v + a, 0);
  const int sum = v + a;
  // Compared unsigned, so a negative ceiling acts as a very high limit, while a negative sum,
  // which comes from a value above 32767, counts as too large and gives the ceiling.
  if (static_cast<std::uint32_t>(sum) < static_cast<std::uint32_t>(ceiling)) return sum;
  return ceiling;
}

// The two strength fields read the other way round here: strength holds the maximum, kept under
// strength_limit, and strength_max holds the current value, kept under strength.
void Train_RaiseStrengthMax(PlayerRecord& p, int amount) { Raise16(p.strength, p.strength_limit, amount); }
void Train_RaiseStamina(PlayerRecord& p, int amount) { Raise16(p.stamina, p.stamina_limit, amount); }
void Train_RaiseExperience(PlayerRecord& p, int amount) { Raise16(p.experience, 999, amount); }
// The ceiling is the field that Train_RaiseStrengthMax raises, so call that one first when both
// are to grow.
void Train_RaiseStrength(PlayerRecord& p, int amount) { Raise16(p.strength_max, p.strength, amount); }
// Several of these functions are named differently from the field they change: strain works on
// nerve, spirit on motivation, mental strength on clutch.
void Train_RaiseStrain(PlayerRecord& p, int amount) { Raise8(p.nerve, p.nerve_limit, amount); }
void Train_RaiseFieldValue110(PlayerRecord& p, int amount) { Raise8(p.mental_110, 255, amount); }
void Train_RaiseSpirit(PlayerRecord& p, int amount) { Raise8(p.motivation, p.motivation_limit, amount); }
void Train_RaiseMental112(PlayerRecord& p, int amount) { Raise8(p.mental_112, p.mental_112_limit, amount); }
void Train_RaiseMental113(PlayerRecord& p, int amount) { Raise8(p.teamwork, p.teamwork_limit, amount); }
void Train_RaiseMentalStrength(PlayerRecord& p, int amount) { Raise8(p.clutch, p.clutch_limit, amount); }
void Train_RaisePair228(PlayerRecord& p, int amount) { Raise8(p.control, p.control_max, amount); }
void Train_RaisePair231(PlayerRecord& p, int amount) { Raise8(p.pitch_power, p.pitch_power_max, amount); }
void Train_RaisePitchSpeed(PlayerRecord& p, int amount) { Raise8(p.speed, p.speed_max, amount); }
void Train_RaiseBreakingBall(PlayerRecord& p, int amount, int k) {
  // An index outside 0..5 is ignored without telling the caller, as is a position outside 0..8 in
  // Train_RaiseFielding.
  if (!ValidBall(k)) return;
  Raise8(p.breaking[k], p.breaking_limit[k], amount);
}
void Train_RaisePair141(PlayerRecord& p, int amount) { Raise8(p.contact, p.contact_max, amount); }
void Train_RaisePair144(PlayerRecord& p, int amount) { Raise8(p.eye, p.eye_max, amount); }
void Train_RaisePair148(PlayerRecord& p, int amount) { Raise8(p.batting_rank, p.batting_rank_limit, amount); }
void Train_RaisePair152(PlayerRecord& p, int amount) { Raise16(p.power, p.power_max, amount); }
void Train_RaiseBunting(PlayerRecord& p, int amount) { Raise8(p.bunt, p.bunt_max, amount); }
void Train_RaiseRunning(PlayerRecord& p, int amount) { Raise8(p.running, p.running_max, amount); }
void Train_RaiseArm(PlayerRecord& p, int amount) { Raise8(p.arm, p.arm_max, amount); }
void Train_RaiseFielding(PlayerRecord& p, int amount, int position) {
  if (position < 0 || position > 8) return;
  Raise8(p.fielding[position], U32Ceiling(p.fielding_max[position]), amount);
}
void Train_RaiseGeneralFielding(PlayerRecord& p, int amount) {
  Raise8(p.fielding_rank, U32Ceiling(p.fielding_rank_limit), amount);
}

void Train_RaiseAbility(PlayerRecord& p, int kind, int amount) {
  // Only the low byte of amount is used, and it is read as signed: 0xFF lowers by 1, and 200 would
  // lower by 56.
  const int a = static_cast<std::int8_t>(static_cast<std::uint8_t>(amount & 0xFF));
  switch (kind) {
    case GROW_STRENGTH_MAX: Train_RaiseStrengthMax(p, a); break;
    case GROW_STAMINA: Train_RaiseStamina(p, a); break;
    // These five kinds all feed the one experience value.
    case 2: case 3: case 4: case 5: case 6: Train_RaiseExperience(p, a); break;
    case GROW_STRENGTH: Train_RaiseStrength(p, a); break;
    case GROW_STRAIN: Train_RaiseStrain(p, a); break;
    case GROW_VALUE_110: Train_RaiseFieldValue110(p, a); break;
    case GROW_SPIRIT: Train_RaiseSpirit(p, a); break;
    case GROW_MENTAL_112: Train_RaiseMental112(p, a); break;
    case GROW_MENTAL_113: Train_RaiseMental113(p, a); break;
    case GROW_MENTAL_STRENGTH: Train_RaiseMentalStrength(p, a); break;
    case GROW_CONTROL: Train_RaisePair228(p, a); break;
    case GROW_PITCH_POWER: Train_RaisePair231(p, a); break;
    case GROW_BREAKING_BALLS:
      // Balls still at 0 are raised too, so a positive amount also opens new balls where their
      // limits allow it.
      for (int k = 0; k < 6; ++k) Train_RaiseBreakingBall(p, a, k);
      break;
    case GROW_CONTACT: Train_RaisePair141(p, a); break;
    case GROW_EYE: Train_RaisePair144(p, a); break;
    case GROW_VALUE_148: Train_RaisePair148(p, a); break;
    case GROW_POWER: Train_RaisePair152(p, a); break;
    case GROW_BUNT: Train_RaiseBunting(p, a); break;
    case GROW_RUNNING: Train_RaiseRunning(p, a); break;
    case GROW_ARM: Train_RaiseArm(p, a); break;
    case GROW_FIELDING_ALL:
      for (int pos = 0; pos < 9; ++pos) Train_RaiseFielding(p, a, pos);
      break;
    case GROW_GENERAL_FIELDING: Train_RaiseGeneralFielding(p, a); break;
    default: break;
  }
}

// The pitching counters share pitching_growth: 0 control, 1 pitch power, 2 speed, 3 to 8 the six
// breaking balls, 9 stamina. A new counter must not reuse one of these places.
void Train_AddControlPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints8(p, p.control, p.control_max, p.pitching_growth[0], REPORT_CONTROL, points, threshold);
}
void Train_AddPitchPowerPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints8(p, p.pitch_power, p.pitch_power_max, p.pitching_growth[1], REPORT_PITCH_POWER, points, threshold);
}
void Train_AddStaminaPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints16(p, p.stamina, p.stamina_limit, p.pitching_growth[9], REPORT_STAMINA, points, threshold);
}
void Train_AddPitchSpeedPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints8(p, p.speed, p.speed_max, p.pitching_growth[2], REPORT_PITCH_SPEED, points, threshold);
  // Styles 1 to 3 belong to slow pitchers and 4 to 6 to fast ones; the upper bound keeps a later
  // call from adding 3 again.
  if (p.speed > kFastBallSpeed && p.pitch_repertoire >= 1 && p.pitch_repertoire <= 3) p.pitch_repertoire += 3;
}
void Train_AddContactPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints8(p, p.contact, p.contact_max, p.contact_growth, REPORT_CONTACT, points, threshold);
}
void Train_AddEyePoints(PlayerRecord& p, int points, int threshold) {
  AddPoints8(p, p.eye, p.eye_max, p.eye_growth, REPORT_EYE, points, threshold);
}
void Train_AddPowerPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints16(p, p.power, p.power_max, p.power_growth, REPORT_POWER, points, threshold);
}
void Train_AddBuntingPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints8(p, p.bunt, p.bunt_max, p.bunt_growth, REPORT_BUNT, points, threshold);
}
void Train_AddRunningPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints8(p, p.running, p.running_max, p.running_growth, REPORT_RUNNING, points, threshold);
}
void Train_AddArmPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints8(p, p.arm, p.arm_max, p.arm_growth, REPORT_ARM, points, threshold);
}
void Train_AddGeneralFieldingPoints(PlayerRecord& p, int points, int threshold) {
  AddPoints8(p, p.fielding_rank, U32Ceiling(p.fielding_rank_limit), p.fielding_rank_growth,
             REPORT_GENERAL_FIELDING, points, threshold);
}
void Train_AddFieldingPoints(PlayerRecord& p, int points, int position, int threshold) {
  if (position < 0 || position > 8) return;
  AddPoints8(p, p.fielding[position], U32Ceiling(p.fielding_max[position]), p.fielding_growth[position],
             REPORT_FIELDING, points, threshold);
}
void Train_AddBreakingBallPoints(PlayerRecord& p, int points, int k, int threshold) {
  if (!ValidBall(k)) return;
  AddPoints8(p, p.breaking[k], p.breaking_limit[k], p.pitching_growth[3 + k], REPORT_BREAKING_BALL_0 + k, points,
             threshold);
  // From here on the style is checked on each call, even when no step was given. The trained ball
  // sets it once it is above 2 and no other ball is higher, so a tie goes to the trained one: with
  // balls 0 and 3 both at 3 and speed 12, training ball 3 gives 3 + 3 = 6 and training ball 0
  // gives 1 + 3 = 4.
  if (p.breaking[k] <= 2) return;
  for (int j = 0; j < 6; ++j) {
    if (j != k && p.breaking[j] > p.breaking[k]) return;
  }
  p.pitch_repertoire = static_cast<U8>(StyleOfBall(p, k));
}

void Train_AddPitchLearningPoints(PlayerRecord& p, const DirectorRecord& director, int points, int threshold) {
  U8& counter = p.reserved_248[6];  // +254
  const int sum = counter + (points & 0xFF);
  if (sum < threshold) {
    counter = static_cast<U8>(sum);
    return;
  }
  counter = static_cast<U8>(sum - threshold);
  const int coaching = director.abilities[1];
  // The level selects an inclusive range of ball indexes: coaching 300 is level 2 and opens balls
  // 1 to 4. Ball 0 needs 400 and ball 5 needs 760.
  const int level = coaching < 100 ? 0 : coaching < 240 ? 1 : coaching < 400 ? 2 : coaching < 760 ? 3 : 4;
  static constexpr int kRange[5][2] = {{1, 1}, {1, 2}, {1, 4}, {0, 4}, {0, 5}};
  const int lo = kRange[level][0];
  const int hi = kRange[level][1];
  bool open = false;
  // Checked before drawing, because the loop below would never end if every ball in the range were
  // already known.
  for (int k = lo; k <= hi; ++k) open = open || p.breaking[k] == 0;
  if (!open) {
    // Kept full so that, with a threshold up to 255, each later call tries again and succeeds once
    // better coaching opens a further ball.
    counter = 255;
    return;
  }
  int k = lo;
  do {
    k = Rand_Range(lo, hi);
  } while (p.breaking[k] != 0);
  p.breaking[k] = 1;
}

// The lower the ability, the larger the amount: with base 3, a current value of 13 gives 1 or 2, 8
// gives 3, 5 gives 4, and 2 gives 4 to 6. Above 12, a base of 1 or less can give a negative
// amount, which Train_ClampAdd would take as a loss.
int Train_GrowthAmount(int current, int base) {
  if (current > 12) return base - Rand_Range(1, 2);
  if (current >= 6) return base;
  if (current >= 4) return base + 1;
  return base + Rand_Range(1, 3);
}

// Gives an index that fits fielding[]: a position up to 8 is used as it is, and a higher one is
// replaced by the value read from sign_blood, clamped to 0..8.
int Train_OwnPosition(const PlayerRecord& p) {
  const int nibble = static_cast<int>(Player_Position(p));
  if (nibble <= 8) return nibble;
  return std::clamp(static_cast<int>(Bits_Get(p.sign_blood, 2, 4)), 0, 8);
}

void Train_SimulateSeasonGrowth(TeamBlock& team, const SchoolRecord& school, int once) {
  const int count = std::min(School_PlayerCount(school), TEAM_PLAYERS);
  for (int i = 0; i < count; ++i) {
    PlayerRecord& p = team[static_cast<std::size_t>(i)];
    // With once at 1, byte 1144 marks each player who has grown, so a second such call passes him
    // by. Other values neither read nor set the mark and raise everybody again.
    if (once == 1) {
      if (Rec_U8(p, 1144) == 1) continue;
      Rec_SetU8(p, 1144, 1);
    }
    Train_RaiseStrengthMax(p, 200 + Rand_Range(-50, 100));
    // Has to follow the raise above, so that the current strength is filled up to the new maximum.
    p.strength_max = static_cast<U16>(p.strength);  // strength := its maximum
    Train_RaiseExperience(p, 225 + Rand_Range(30, 130));
    // The draw can be negative, and then the value falls, at lowest to 0.
    Train_RaiseFieldValue110(p, Rand_Range(-10, 80));

    if (Train_OwnPosition(p) == POS_PITCHER) {
      Train_RaisePair228(p, Rand_Range(0, 3) + 1);
      Train_RaisePitchSpeed(p, Rand_Range(0, 3) + 1);
      Train_RaisePair231(p, Rand_Range(0, 3) + 1);
      Train_RaiseStamina(p, Rand_Range(0, 3) + 1);
      int known = 0;
      for (int k = 0; k < 6; ++k) {
        if (p.breaking[k] == 0) continue;
        ++known;
        Train_RaiseBreakingBall(p, Rand_Range(0, 2) + 1, k);
      }
      // A pitcher who knows fewer balls than his year gets one try at a new one. The draw covers
      // all six, so with one ball known it misses one time in six. A hit starts the ball at 2 or
      // 3, or at its limit if that is lower.
      if (known < static_cast<int>(Player_Year(p))) {
        const int k = Rand_Range(0, 5);
        if (p.breaking[k] == 0) Train_RaiseBreakingBall(p, Rand_Range(1, 2) + 1, k);
      }
      // Runs after the raises because it reads the new ball values. Only a strictly higher value
      // replaces the best, so a tie goes to the lowest index, whereas Train_AddBreakingBallPoints
      // gives it to the ball just trained.
      int best = 0;
      int first = 0;
      for (int k = 0; k < 6; ++k) {
        if (p.breaking[k] > best) {
          best = p.breaking[k];
          first = k;
        }
      }
      const bool slow = p.speed < 10;
      if (best == 0) {
        p.pitch_repertoire = 0;
      } else if (best <= 2) {
        p.pitch_repertoire = static_cast<U8>(slow ? kBallStyle[first] + 3 : 0);
      } else {
        p.pitch_repertoire = static_cast<U8>(slow ? kBallStyle[first] : kBallStyle[first] + 3);
      }
    }

    // Pitchers get these raises as well, on top of their own, and each draw may be 0.
    Train_RaisePair141(p, Rand_Range(0, 3));
    Train_RaisePair144(p, Rand_Range(0, 3));
    Train_RaisePair148(p, Rand_Range(0, 2));
    Train_RaisePair152(p, Rand_Range(0, 3));
    Train_RaiseBunting(p, Rand_Range(0, 3));
    Train_RaiseRunning(p, Rand_Range(0, 3));
    Train_RaiseArm(p, Rand_Range(0, 3));
    // Fielding grows at the player's own position only; the other eight values stay as they are.
    Train_RaiseFielding(p, Rand_Range(0, 3), Train_OwnPosition(p));
    Train_RaiseGeneralFielding(p, Rand_Range(0, 3));
  }
}
