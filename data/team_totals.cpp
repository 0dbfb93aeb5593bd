/*
 * Adds up player statistics into a school's team totals, and rates a school from its nine team
 * values. One routine serves both record areas: the match kind picks the StatBlock to read and the
 * offsets to write. Sums are taken in 64 bits and cut to each field's limit only when stored.
 */
#include "data/team_totals.h"

#include <algorithm>

#include "data/game_state.h"
#include "media/util.h"

void Stat_SumTeamTotals(SchoolRecord& school, const PlayerRecord* players, int count, int match_kind) {
  // A count outside the team's size is cut to fit, which keeps the loop inside the player array.
  count = std::clamp(count, 0, TEAM_PLAYERS);
  const bool internet = match_kind == 7;
  const int block = internet ? 2 : 0;
  auto sum = [&](int cell) {
    long long total = 0;
    for (int i = 0; i < count; ++i) total += players[i].stats[block].cells[cell].count;
    return total;
  };
  auto capped = [](long long v, int cap) { return static_cast<std::int32_t>(std::clamp<long long>(v, 0, cap)); };
  auto u32 = [](long long v) { return static_cast<std::uint32_t>(std::clamp<long long>(v, 0, 0xFFFFFFFFLL)); };

  const std::int32_t average = Calc_Ratio(u32(sum(STAT_HITS)), u32(sum(STAT_AT_BATS)), 3, 1);
  const long long outs = sum(STAT_OUTS_PITCHED);
  const long long earned = sum(STAT_EARNED_RUNS);
  // Nine innings are 27 outs, so 2 earned runs in 3 outs make 27 * 2 / 3 = 18.
  std::int32_t era = std::min(9999, Calc_Ratio(u32(27 * earned), u32(outs), 2, 1));
  // Runs given up without a single out have no finite average and take the highest value.
  if (outs == 0 && earned != 0) era = 9999;

  Rec_SetI32(school, internet ? 155 : 124, average);
  // The home runs have one byte: a season past 255 keeps 255.
  Rec_SetU8(school, internet ? 159 : 128, static_cast<U8>(capped(sum(STAT_HOME_RUNS), 255)));
  Rec_SetI32(school, internet ? 160 : 129, capped(sum(STAT_RUNS_BATTED_IN), 9999));
  Rec_SetI32(school, internet ? 164 : 133, capped(sum(STAT_STOLEN_BASES), 9999));
  Rec_SetI32(school, internet ? 168 : 137, capped(sum(STAT_ERRORS), 9999));
  if (internet) {
    Rec_SetI32(school, 172, era);
  } else {
    // This area has only two bytes for the value, which the limit of 9999 fits.
    Rec_SetU16(school, 141, static_cast<U16>(era));
  }
  Rec_SetI32(school, internet ? 176 : 143, capped(sum(STAT_COMPLETE_GAMES), 999));
  Rec_SetI32(school, internet ? 180 : 147, capped(sum(STAT_STRIKEOUTS_PITCHED), 999));
  Rec_SetI32(school, internet ? 184 : 151, capped(earned, 999));
}

void Stat_SumOwnTeamTotals() {
  GameState& g = Game_State();
  Stat_SumTeamTotals(g.school, g.team.data(), School_PlayerCount(g.school), 0);
  Stat_SumTeamTotals(g.school, g.team.data(), School_PlayerCount(g.school), 7);
}

int School_Grade(const SchoolRecord& school) {
  int sum = 0;
  for (int off = 43; off <= 51; ++off) sum += Rec_U8(school, static_cast<std::size_t>(off));
  // The division drops the fraction: a sum of 1900 gives 211, which reaches 210 and so grade 5.
  const int average = sum / 9;
  static constexpr int kFloor[6] = {240, 210, 170, 120, 70, 30};
  for (int g = 0; g < 6; ++g)
    if (average >= kFloor[g]) return 6 - g;
  return 0;
}
