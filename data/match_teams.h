// The two match record sets: side A bats first, side B second. The day
// reads practice-match and tournament opponents into them and the match
// screen plays between them.
#pragma once

#include <cstdint>

#include "data/person.h"
#include "data/school.h"

struct MatchTeamSlot {
  SchoolRecord school;
  DirectorRecord director;
  ManagerTable managers;
  TeamBlock team;
};

constexpr int MATCH_SLOT_A = 0;  // bats first
constexpr int MATCH_SLOT_B = 1;  // bats second

MatchTeamSlot& MatchTeam_Slot(int side);
// Zeroes the school, director, managers and team block of one side.
void MatchTeam_Clear(int side);

// 1: the user's school bats first and the opponent goes into slot B;
// 2: the user's school bats second and the opponent goes into slot A.
extern std::uint8_t PracticeOpponentSide;
// 1 from the moment an own tournament match is found until it is settled.
extern std::uint8_t OfficialMatchFlag;

// Where the coming tournament match stands in its bracket: the round (1 the
// bracket's first round) and its number among the round's matches of the
// day (1 the day's first). The tournament writes it when it hands a match
// to the match screen; {0, 0} for any other match.
struct TournamentGamePlace {
  std::uint8_t round = 0;
  std::uint8_t gameOfDay = 0;
};
extern TournamentGamePlace TournamentGame;
