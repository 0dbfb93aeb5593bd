/*
 * Decides who may be listed and how a new captain shifts motivation. Captain_ApplyMotivation goes
 * first by rank, against the old captain if there is one, then by year; it writes motivation
 * alone, so earlier moves cannot change later comparisons.
 */
#include "screens/commands/captain_rules.h"

#include <algorithm>

namespace {

constexpr int kRankByte = 120;

int Rank(const PlayerRecord& p) { return Rec_U8(p, kRankByte); }
int Grade(const PlayerRecord& p) { return static_cast<int>(Player_Year(p)); }

// Clamps at each move, not on the sum: a player at 240 who gets +30 and then -50 goes to 254 and
// then 204, not 220.
void Move(PlayerRecord& p, int amount) {
  p.motivation = static_cast<U8>(Captain_ClampAdd(p.motivation, amount, 0, CAPTAIN_MOTIVATION_MAX));
}

}  // namespace

int Captain_ClampAdd(int value, int amount, int low, int high) { return std::clamp(value + amount, low, high); }

bool Captain_Listed(const PlayerRecord& p) {
  return Player_Absent(p) == 0 && Player_InHospital(p) == 0 && Player_Absent2(p) == 0;
}

int Captain_ApplyMotivation(const SchoolRecord& school, PlayerRecord* players, int new_captain, int old_captain) {
  const int n = std::min(School_PlayerCount(school), static_cast<int>(TEAM_PLAYERS));
  if (!players || new_captain < 0 || new_captain >= TEAM_PLAYERS) return 0;
  PlayerRecord& captain = players[new_captain];
  const int rank = Rank(captain);
  const int grade = Grade(captain);
  bool older = false;
  for (int i = 0; i < n; ++i) older = older || Grade(players[i]) > grade;
  if (old_captain >= 0 && old_captain < TEAM_PLAYERS) {
    // Strict, so a new captain of equal rank does not outrank the old one.
    const bool outranks = rank > Rank(players[old_captain]);
    for (int i = 0; i < n; ++i) {
      if (outranks && Rank(players[i]) < rank) Move(players[i], 30);
      if (!outranks && i != new_captain && Rank(players[i]) >= rank) Move(players[i], -50);
    }
  } else {
    for (int i = 0; i < n; ++i) {
      if (Rank(players[i]) > rank) Move(players[i], -30);
      if (Rank(players[i]) < rank) Move(players[i], 50);
    }
  }
  if (older) {
    for (int i = 0; i < n; ++i) {
      if (Grade(players[i]) > grade) Move(players[i], -50);
    }
    Move(captain, 50);
  } else {
    Move(captain, 30);
  }
  // At least 30, since the captain's own gain comes last; 0 therefore means refused input.
  return captain.motivation;
}
