/*
 * Holds the arithmetic of setting a club motto: its cost to the players, the extra penalty for a
 * change made too early, and the choice of who complains. Values are lowered in place and stop at
 * 0. Kyoukun_CheckChange combines the test, the penalty and the restart of the day counter, while
 * Kyoukun_ApplyMotto is separate and leaves the counter alone.
 */
#include "screens/commands/kyoukun_rules.h"

#include <algorithm>

namespace kyoukun_rules {
namespace {

// The physical strength pair: the maximum at +93, the current value at +95.
constexpr std::size_t kStrengthMax = 93;
constexpr std::size_t kStrengthNow = 95;
constexpr std::size_t kDirectorStanding = 48;

// The subtraction is done as an int, so a cost above the value gives 0 instead of wrapping.
U8 Lower(int value, int amount) { return static_cast<U8>(std::max(value - amount, 0)); }

// One step of the change penalty: 50 off, and 50 or less goes to 0.
U8 PenaltyStep(int value) { return static_cast<U8>(value <= 50 ? 0 : value - 50); }

}  // namespace
}  // namespace kyoukun_rules

void Kyoukun_ApplyMotto(int motto, PlayerRecord* players, int count) {
  if (!players || motto < 0 || motto >= KYOUKUN_ENTRIES) return;
  const ClubMottoEntry& m = kClubMottos[motto];
  for (int i = 0; i < std::min(count, static_cast<int>(TEAM_PLAYERS)); ++i) {
    PlayerRecord& p = players[i];
    p.motivation = kyoukun_rules::Lower(p.motivation, m.motivation);
    p.nerve = kyoukun_rules::Lower(p.nerve, m.guts);
    // A motto without a strength cost leaves both strength values untouched.
    if (m.strength_max != 0) {
      const int max = std::max(Rec_U16(p, kyoukun_rules::kStrengthMax) - m.strength_max, 0);
      Rec_SetU16(p, kyoukun_rules::kStrengthMax, static_cast<U16>(max));
      // The current strength may not exceed the new maximum: 290 of 300 with a cost of 20 becomes
      // 280 of 280.
      if (Rec_U16(p, kyoukun_rules::kStrengthNow) > max)
        Rec_SetU16(p, kyoukun_rules::kStrengthNow, static_cast<U16>(max));
    }
  }
}

bool Kyoukun_TooSoon(const SchoolRecord& school) { return school.day_counter < KYOUKUN_CALM_DAYS; }

void Kyoukun_ApplyChangePenalty(DirectorRecord& director, PlayerRecord* players, int count) {
  const int standing = Rec_U16(director, kyoukun_rules::kDirectorStanding);
  Rec_SetU16(director, kyoukun_rules::kDirectorStanding,
             static_cast<U16>(std::max(standing - KYOUKUN_DIRECTOR_PENALTY, 0)));
  // The director has already paid at this point, even when there are no players.
  if (!players) return;
  for (int i = 0; i < std::min(count, static_cast<int>(TEAM_PLAYERS)); ++i) {
    PlayerRecord& p = players[i];
    // For example 130 goes to 80 and then 30, while 90 goes to 40 and then 0.
    p.motivation = kyoukun_rules::PenaltyStep(kyoukun_rules::PenaltyStep(p.motivation));
    p.nerve = kyoukun_rules::PenaltyStep(kyoukun_rules::PenaltyStep(p.nerve));
  }
}

bool Kyoukun_CheckChange(SchoolRecord& school, DirectorRecord& director, PlayerRecord* players, int count) {
  // Must be read before the counter is reset, or each change would count as too soon.
  const bool penalty = Kyoukun_TooSoon(school);
  if (penalty) Kyoukun_ApplyChangePenalty(director, players, count);
  school.day_counter = 0;
  return penalty;
}

int Kyoukun_Complainer(const PlayerRecord* players, int count) {
  int who = -1;
  if (!players) return who;
  for (int i = 0; i < std::min(count, static_cast<int>(TEAM_PLAYERS)); ++i) {
    if (who < 0 || players[i].motivation < players[who].motivation) who = i;
  }
  return who;
}
