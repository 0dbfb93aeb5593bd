// The automatic lineup: the 16 registered members of a team with their
// uniform numbers, then their defensive positions and the batting order,
// chosen from the players' abilities and the director's policy weightings.
#pragma once

#include <cstdint>

#include "data/records.h"

// One candidate of the lineup.
struct LineupEntry {
  int32_t rating;
  U8 player;    // index in the team; kLineupNoPlayer for an empty slot
  U8 position;  // 0..8 defensive positions, 9..15 bench slots while placing
  U8 link;      // the bench slot an entry was promoted from; 16 = none
  U8 slot;      // the registered slot the entry was made from
};

constexpr U8 kLineupNoPlayer = 255;
constexpr U8 kLineupNoLink = 16;

// Weights the pair (a, b) by a three-bit policy field: 1 gives a x 0.5 and
// b x 1.5, 2 gives 0.75 and 1.25, 4 gives 1.25 and 0.75, 5 gives 1.5 and
// 0.5, any other value leaves both. Each product is truncated and kept in
// 8 bits.
void Lineup_WeightPair(unsigned field, int a, int b, U8& out_a, U8& out_b);

// (sum of the breaking balls / how many are non-zero + that count) x 2,
// kept in 8 bits; 0 without a breaking ball.
U8 Lineup_BreakingBallScore(const PlayerRecord& p);

// A pitcher's rating. While rating, the first pitchers are counted (at most
// four, while the running total of their strength stays below 1,900).
int32_t Lineup_RatePitcher(const PlayerRecord& p, const DirectorRecord& d, int32_t& strength_total,
                           int32_t& pitcher_count, U8 fielding);
int32_t Lineup_RateFielder(const PlayerRecord& p, const DirectorRecord& d, U8 fielding);

// Fills the registered slots (+984..+999) from the players able to play
// (not in hospital, not kept out) and sets every player's uniform number:
// the best pitcher gets slot 0, the next ones the first bench slots, the
// best player of each position that position's slot, and the rest the
// bench in rating order.
void Lineup_AutoSelectMembers(PlayerRecord* team, SchoolRecord& school, const DirectorRecord& d);

// Fills the defensive positions (+1000..+1015) and the batting places
// (+1016..+1031) of the registered members. An empty slot gets no position
// and no place; a member whose uniform number does not point back at his
// slot is taken at the slot he is registered in.
void Lineup_AutoOrder(const PlayerRecord* team, SchoolRecord& school, const DirectorRecord& d);

// True when the nine starting slots still hold the order a new game
// writes: registered slot j (uniform number j + 1) plays position j and
// bats j + 1-th, so the pitcher leads off; the club has not arranged an
// order of its own. False while a starting slot is empty.
bool Lineup_IsNewGameOrder(const SchoolRecord& school);

// Gives a club whose order is still the new game's (Lineup_IsNewGameOrder)
// the automatic positions and batting order of Lineup_AutoOrder; an order
// the club has arranged stays. True when the order was built.
bool Lineup_AutoOrderIfUnarranged(const PlayerRecord* team, SchoolRecord& school, const DirectorRecord& d);
