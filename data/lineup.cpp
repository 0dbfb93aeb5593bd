/*
 * Ranks a team's players by weighted ability and turns the ranking into a registered squad, then
 * into defensive positions and a batting order. Selection rates those able to play, sorts everyone
 * and fills the slots, writing the registered list and the uniform numbers. Ordering reads that
 * list, so the list must be filled first. It moves stronger bench members into the field, then
 * lets the starters compete for batting places, one displacing another, with the working state in
 * one OrderWork. Its results are stored per registered slot, and the registered list itself stays
 * as it was.
 */
#include "data/lineup.h"

#include <algorithm>
#include <cstring>

#include "data/ability.h"

namespace {

constexpr int kBenchFirst = 9;
constexpr int kLastSlot = 15;
constexpr int kRoles = 9;
// A role without a holder. Slot 9 is a bench slot whose member can be
// promoted into the field, so "none" must be a value no slot has.
constexpr int kNoHolder = -1;
// One past the last batting place, which is 8.
constexpr U8 kNoPlace = 9;

// Keeps the low eight bits, so 300 becomes 44 rather than stopping at 255.
U8 LineupByte(int32_t v) { return static_cast<U8>(v & 0xFF); }

int PositionOf(const PlayerRecord& p) { return static_cast<int>(Player_Position(p)); }

U8 OwnFielding(const PlayerRecord& p) {
  U8 current = 0, maximum = 0, growth = 0;
  Ability_PositionAptitude(p, PositionOf(p), current, maximum, growth);
  return current;
}

bool AbleToPlay(const PlayerRecord& p) { return Player_InHospital(p) == 0 && p.lineup_block == 0; }

// The clamp keeps loops over this count inside the TEAM_PLAYERS entries of the local arrays.
int PlayersInUse(const SchoolRecord& school) { return std::clamp(School_PlayerCount(school), 0, TEAM_PLAYERS); }

// Taking slot s: the slot gets the player and the player the number s + 1.
void Lineup_TakeSlot(PlayerRecord* team, SchoolRecord& school, int slot, const LineupEntry& e) {
  school.registered[slot] = e.player;
  Player_SetUniformNumber(team[e.player], static_cast<unsigned>(slot + 1));
}

// Expects the entries sorted best first, since the first to ask for a slot keeps it. With four
// pitchers counted, the best gets slot 0 and the next three get 9, 10 and 11, while displaced
// fielders start at 12, so the two groups do not compete for bench slots.
void Lineup_FillRegisteredSlots(const LineupEntry* sorted, int n, SchoolRecord& school, PlayerRecord* team,
                                int pitchers) {
  std::memset(school.registered, REGISTERED_EMPTY, sizeof school.registered);
  // A fielder who loses his position slot walks the bench from the first slot
  // after the extra pitchers; with no pitcher counted that is still slot 9.
  const int bench_start = std::max(8 + pitchers, kBenchFirst);
  int turned_away = 0;
  for (int i = 0; i < n; ++i) {
    LineupEntry e = sorted[i];
    int pos = e.position;
    for (;;) {
      if (pos == 0) {
        if (School_IsEmptySlotValue(school.registered[0])) {
          Lineup_TakeSlot(team, school, 0, e);
          break;
        }
        ++turned_away;
        // A pitcher beyond the count gets no slot: with two counted, the second goes to slot 9 and
        // the third is dropped.
        if (turned_away >= pitchers) break;
        pos = 8 + turned_away;
      } else if (pos <= 8) {
        if (School_IsEmptySlotValue(school.registered[pos])) {
          Lineup_TakeSlot(team, school, pos, e);
          break;
        }
        pos = bench_start;
      } else if (pos < kLastSlot) {
        if (School_IsEmptySlotValue(school.registered[pos])) {
          Lineup_TakeSlot(team, school, pos, e);
          break;
        }
        ++pos;
      } else {
        // The walk ends at slot 15; whoever finds it filled stays unregistered.
        if (pos == kLastSlot && School_IsEmptySlotValue(school.registered[pos])) Lineup_TakeSlot(team, school, pos, e);
        break;
      }
    }
  }
}

// --- Batting order ---------------------------------------------------------------

struct Role {
  int32_t score;
  int holder;
  bool taken;
};

// The bench swaps rearrange entries, while copy stays in registered slot order, so the slot number
// a role holds still finds its player there.
struct OrderWork {
  const PlayerRecord* team;
  const DirectorRecord* director;
  LineupEntry entries[REGISTERED_SLOTS];
  LineupEntry copy[REGISTERED_SLOTS];
  Role roles[kRoles];
};

void Lineup_ChooseBattingPlace(OrderWork& w, int player, int slot);

void Lineup_ClaimRole(OrderWork& w, int role, int32_t score, int slot) {
  Role& r = w.roles[role];
  r.score = score;
  // The higher score is already stored, so the displaced holder cannot win this role back and
  // moves on to the roles tried later. Role 8 is tried last and leaves nowhere to go, so its
  // holder is simply replaced.
  if (role < 8 && r.holder != kNoHolder) {
    const int holder = r.holder;
    Lineup_ChooseBattingPlace(w, w.copy[holder].player, holder);
  }
  if (!r.taken) {
    r.holder = slot;
    r.taken = true;
  }
}

// Offers the player each role in the order of kOrder and stops at the first where he beats the
// stored score. A tie leaves the holder in place, and as roles start at score 0, a score of 0 wins
// nothing.
void Lineup_ChooseBattingPlace(OrderWork& w, int player, int slot) {
  const PlayerRecord& p = w.team[player];
  const int32_t contact = p.contact, eye = p.eye, speed = p.running, bunt = p.bunt;
  const int32_t power = p.power;
  const int32_t v = p.clutch;
  // A pitcher is rated afresh as a fielder, so his pitching abilities do not count towards places
  // 6 to 8.
  const int32_t rest = PositionOf(p) != 0 ? w.entries[slot].rating
                                          : Lineup_RateFielder(p, *w.director, OwnFielding(p));
  int32_t scores[kRoles];
  // With power 100, clutch 85, contact 80 and eye 60 this gives 200 + 10 + 80 + 60 = 350.
  scores[3] = 2 * power + (2 * v) / 17 + contact + eye;
  scores[0] = eye + (3 * speed) / 2;
  scores[2] = (3 * contact) / 2 + eye;
  scores[4] = (3 * power) / 2 + contact + v / 17;
  scores[1] = speed + (3 * bunt) / 2;
  scores[5] = power;
  scores[6] = scores[7] = scores[8] = rest;
  static constexpr int kOrder[kRoles] = {3, 0, 2, 4, 1, 5, 6, 7, 8};
  for (const int role : kOrder) {
    if (w.roles[role].score < scores[role]) {
      Lineup_ClaimRole(w, role, scores[role], slot);
      return;
    }
  }
}

bool Empty(const LineupEntry& e) { return e.player == kLineupNoPlayer; }

}  // namespace

// Field 2 turns 90 and 70 into 67 and 87. Large inputs wrap: field 5 turns an a of 200 into 300,
// which is kept as 44.
void Lineup_WeightPair(unsigned field, int a, int b, U8& out_a, U8& out_b) {
  int32_t na = a, nb = b;
  switch (field) {
    case 1:
      na = a / 2;
      nb = b * 3 / 2;
      break;
    case 2:
      na = a * 3 / 4;
      nb = b * 5 / 4;
      break;
    case 4:
      na = a * 5 / 4;
      nb = b * 3 / 4;
      break;
    case 5:
      na = a * 3 / 2;
      nb = b / 2;
      break;
    default:
      break;
  }
  out_a = LineupByte(na);
  out_b = LineupByte(nb);
}

// Balls of 3 and 4 with the rest zero give 7 / 2 = 3, plus 2, doubled to 10. The zero test also
// guards the division.
U8 Lineup_BreakingBallScore(const PlayerRecord& p) {
  int sum = 0, k = 0;
  for (const U8 v : p.breaking) {
    sum += v;
    k += v != 0;
  }
  if (k == 0) return 0;
  return LineupByte((sum / k + k) * 2);
}

int32_t Lineup_RatePitcher(const PlayerRecord& p, const DirectorRecord& d, int32_t& strength_total,
                           int32_t& pitcher_count, U8 fielding) {
  U8 speed = 0, breaking = 0, field = 0, arm = 0;
  Lineup_WeightPair(Director_PitcherWeighting(d), p.speed, Lineup_BreakingBallScore(p), speed, breaking);
  Lineup_WeightPair(Director_FieldingWeighting(d), fielding, p.arm, field, arm);
  const int32_t rating = p.control + p.pitch_power + speed + breaking + field + arm + LineupByte(p.strength_max / 66);
  // The total is tested before this pitcher is added, so the one who crosses the limit still
  // counts: strengths 1000, 950 and 900 count two pitchers.
  if (pitcher_count < 4 && strength_total < 1900) {
    strength_total += p.strength;
    ++pitcher_count;
  }
  return rating;
}

int32_t Lineup_RateFielder(const PlayerRecord& p, const DirectorRecord& d, U8 fielding) {
  U8 contact = 0, power = 0, field = 0, arm = 0, running = 0, bunt = 0;
  // Only the low eight bits of power enter the rating; the batting scores use the whole field.
  Lineup_WeightPair(Director_BatterWeighting(d), p.contact, p.power & 0xFF, contact, power);
  Lineup_WeightPair(Director_FieldingWeighting(d), fielding, p.arm, field, arm);
  Lineup_WeightPair(Director_RunnerWeighting(d), p.running, p.bunt, running, bunt);
  return contact + power + field + arm + running + bunt + p.eye;
}

void Lineup_AutoSelectMembers(PlayerRecord* team, SchoolRecord& school, const DirectorRecord& d) {
  const int n = PlayersInUse(school);
  LineupEntry entries[TEAM_PLAYERS] = {};
  for (int i = 0; i < n; ++i) {
    entries[i] = LineupEntry{0, LineupByte(i), 0, kLineupNoLink, 0};
  }
  int32_t strength_total = 0, pitchers = 0;
  for (int i = 0; i < n; ++i) {
    const PlayerRecord& p = team[i];
    // A player who is skipped keeps rating 0 and sorts behind everyone rated higher.
    if (!AbleToPlay(p)) continue;
    const int position = PositionOf(p);
    int32_t rating = position == 0 ? Lineup_RatePitcher(p, d, strength_total, pitchers, OwnFielding(p))
                                   : Lineup_RateFielder(p, d, OwnFielding(p));
    if (Player_Condition(p) == 6) rating /= 2;
    entries[i].rating = rating;
    entries[i].position = LineupByte(position);
  }
  // Clearing the whole team first leaves 0 on those who get no slot; it must come before the slots
  // are filled.
  for (int i = 0; i < n; ++i) Player_SetUniformNumber(team[i], 0);
  // The stable sort keeps equal ratings in team order, so the lower index gets first choice.
  std::stable_sort(entries, entries + n,
                   [](const LineupEntry& a, const LineupEntry& b) { return a.rating > b.rating; });
  Lineup_FillRegisteredSlots(entries, n, school, team, pitchers);
}

void Lineup_AutoOrder(const PlayerRecord* team, SchoolRecord& school, const DirectorRecord& d) {
  OrderWork w{};
  w.team = team;
  w.director = &d;
  const int n = PlayersInUse(school);
  for (int k = 0; k < REGISTERED_SLOTS; ++k) {
    LineupEntry& e = w.entries[k];
    e = LineupEntry{0, kLineupNoPlayer, kLineupNoPlayer, kLineupNoLink, LineupByte(k)};
    const int player = School_RegisteredPlayer(school, k);
    if (player < 0 || player >= n) continue;
    const PlayerRecord& p = team[player];
    const int position = PositionOf(p);
    // Starting the count at 4 switches off the pitcher counting, which is not needed here.
    int32_t total = 0, count = 4;
    const int32_t rating = position == 0 ? Lineup_RatePitcher(p, d, total, count, OwnFielding(p))
                                         : Lineup_RateFielder(p, d, OwnFielding(p));
    e.player = LineupByte(player);
    e.position = LineupByte(position);
    e.rating = rating - 4 * static_cast<int32_t>(Player_Condition(p)) + p.strength_max / 66;
  }
  std::memcpy(w.copy, w.entries, sizeof w.entries);

  // A bench member who rates above the starter of his position takes the
  // place; the starter goes to the bench slot his replacement came from.
  for (int i = kBenchFirst; i <= kLastSlot; ++i) {
    if (Empty(w.entries[i])) continue;
    for (int j = 0; j < kBenchFirst; ++j) {
      if (Empty(w.entries[j]) || w.entries[j].position != w.entries[i].position ||
          w.entries[j].rating >= w.entries[i].rating) {
        continue;
      }
      std::swap(w.entries[i], w.entries[j]);
      // If the starter just beaten had himself come from the bench, he returns to his own slot and
      // the original starter moves to slot i. Say slot 10 replaced slot 3 and slot 12 now beats
      // him: entry 10 goes home and entry 3 lands in 12. The final loop needs such plain pair
      // swaps to read positions back.
      const int link = w.entries[i].link;
      if (link != kLineupNoLink) std::swap(w.entries[i], w.entries[link]);
      w.entries[j].link = LineupByte(i);
      w.entries[i].link = LineupByte(j);
      break;
    }
  }

  for (Role& r : w.roles) r = Role{0, kNoHolder, false};
  for (int i = 0; i < kBenchFirst; ++i) {
    const LineupEntry& e = w.entries[i];
    // Roles record the slot a member is registered in, not the position i he now fills, because
    // the results are stored by registered slot.
    if (!Empty(e)) Lineup_ChooseBattingPlace(w, e.player, e.slot);
    for (Role& r : w.roles) r.taken = false;
  }

  for (int k = 0; k < REGISTERED_SLOTS; ++k) {
    int place = kNoPlace;
    for (int r = 0; r < kRoles; ++r) {
      if (w.roles[r].holder == k) {
        place = r;
        break;
      }
    }
    school.batting_place[k] = LineupByte(place);
    const LineupEntry& e = w.entries[k];
    // After slots 3 and 12 swap, entry 12 came from slot 3, so the member registered in 12 plays
    // position 3, and the one in 3 gets 9, the bench.
    school.registered_position[k] = LineupByte(!Empty(e) && e.slot <= 8 ? e.slot : 9);
  }
}

bool Lineup_IsNewGameOrder(const SchoolRecord& school) {
  for (int j = 0; j < kBenchFirst; ++j) {
    if (School_RegisteredPlayer(school, j) < 0) return false;
    if (school.registered_position[j] != j || school.batting_place[j] != j) return false;
  }
  // Bench slots are checked too: one holding a field position or a batting place means the order
  // has been changed.
  for (int j = kBenchFirst; j <= kLastSlot; ++j) {
    if (school.registered_position[j] < kBenchFirst || school.batting_place[j] < kBenchFirst) return false;
  }
  return true;
}

// When it returns false, positions and places are as they were before the call, either untouched
// or restored from the copies.
bool Lineup_AutoOrderIfUnarranged(const PlayerRecord* team, SchoolRecord& school, const DirectorRecord& d) {
  if (!Lineup_IsNewGameOrder(school)) return false;
  U8 positions[REGISTERED_SLOTS], places[REGISTERED_SLOTS];
  std::memcpy(positions, school.registered_position, sizeof positions);
  std::memcpy(places, school.batting_place, sizeof places);
  Lineup_AutoOrder(team, school, d);
  // A match needs nine fielders each with his own place in the order; a
  // club whose members earn no place (ratings of nothing) keeps the order
  // it had.
  int fielders = 0, placed = 0;
  bool taken[kRoles] = {};
  for (int k = 0; k < REGISTERED_SLOTS; ++k) {
    if (school.registered_position[k] >= kBenchFirst) continue;
    ++fielders;
    const int place = school.batting_place[k];
    // A repeated place or a 9 is not counted, so nine placed means that places 0 to 8 are each
    // used once.
    if (place < kRoles && !taken[place]) {
      taken[place] = true;
      ++placed;
    }
  }
  if (fielders == kRoles && placed == kRoles) return true;
  std::memcpy(school.registered_position, positions, sizeof positions);
  std::memcpy(school.batting_place, places, sizeof places);
  return false;
}
