// Alumni records (a leaving player's identity, final abilities, summaries
// and the path he takes after school) and a non-club student joining the
// club.
#pragma once

#include "data/records.h"

// Builds alumni entry `ob` with index n from the leaving player p. Bytes the
// entry does not take from p keep what it held. The path code draws from the
// game's generator except in game year 9 (read from the game's date).
void Gen_MakeObRecord(ObRecord& ob, const PlayerRecord& p, int n);
void Gen_MakeObRecordIn(ObRecord& ob, const PlayerRecord& p, int n, int game_year);

// The path code 0..5 of a leaving player (byte 1104 of his alumni entry).
int Gen_RollObPath(const PlayerRecord& p, int game_year);

// The five alumni an established club starts a new game with: the table is
// emptied (byte 0 = 255 everywhere), then, when the founding flag is 0, five
// single players are generated and made entries 0..4 with byte 1105 = 255.
void Gen_MakeInitialAlumni(ObTable& alumni, SchoolRecord& school, const DirectorRecord& director);

// Moves person i of the school's people into the team after its last player
// and counts him in his year. Does nothing when the team is full or i is not
// a place of the table.
void Gen_JoinClub(PlayerRecord* team, KounaiTable& people, SchoolRecord& school, int i);
