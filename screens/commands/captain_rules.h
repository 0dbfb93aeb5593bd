// The captain's rules, without windows: who the list offers, the captain in
// office, and how naming a new captain moves every player's motivation.
#pragma once

#include "data/records.h"

// The bound of a captain change's motivation moves.
constexpr int CAPTAIN_MOTIVATION_MAX = 254;

// value + amount kept within [low, high].
int Captain_ClampAdd(int value, int amount, int low, int high);

// A player the list offers: not absent, not in hospital, not barred.
bool Captain_Listed(const PlayerRecord& p);

// The motivation moves of a new captain (player index new_captain) after
// old_captain (-1 none), applied to the club's players in players (the
// school's three year counts, at most 50). A new captain who outranks the
// old one lifts every player below him by 30; otherwise every other player
// at or above his rank loses 50. A first captain costs those above him 30
// and lifts those below him by 50. When some player is in a higher year than
// the new captain, each of those loses 50 and the captain gains 50; else
// the captain gains 30. Every move stays within 0..254. Returns the new
// captain's motivation.
int Captain_ApplyMotivation(const SchoolRecord& school, PlayerRecord* players, int new_captain, int old_captain);
