// The club motto's rules, without windows: what a goal or motto of the list
// (data/club_motto.h) costs the squad when it is set, the penalty of a
// change within 30 days of the last one, and who complains about it.
#pragma once

#include "data/club_motto.h"
#include "data/records.h"

constexpr int KYOUKUN_ENTRIES = CLUB_MOTTO_ENTRIES;  // "" and the 26 goals and mottos
constexpr int KYOUKUN_CALM_DAYS = 30;                // a change sooner than this upsets the club
constexpr int KYOUKUN_DIRECTOR_PENALTY = 10;         // off the director's standing (+48)

// The motto's cost to every club player (the school's three year counts),
// none below 0; a motto outside 0..26 costs nothing.
void Kyoukun_ApplyMotto(int motto, PlayerRecord* players, int count);

// Whether a motto set now comes too soon after the last one (MottoDays, the
// school's day counter, below 30).
bool Kyoukun_TooSoon(const SchoolRecord& school);

// The penalty of a change that came too soon: the director's +48 falls by
// 10 (not below 0); every club player's motivation and guts fall by 100 in
// two steps of 50, each of which takes a value of 50 or less to 0.
void Kyoukun_ApplyChangePenalty(DirectorRecord& director, PlayerRecord* players, int count);

// After the announcement: the penalty when the change came too soon, then
// MottoDays = 0. True when the penalty was applied.
bool Kyoukun_CheckChange(SchoolRecord& school, DirectorRecord& director, PlayerRecord* players, int count);

// The player who complains: the least motivated club player, the first in
// club order among equals; -1 without players.
int Kyoukun_Complainer(const PlayerRecord* players, int count);
