// Player generation: new club players as complete PlayerRecords, built from
// the team plan by a fixed sequence of draws (the same seed gives the same
// players).
#pragma once

#include "data/records.h"

enum GenPlayersKind : int {
  kGenWholeTeam = 0,  // second- and third-years from the school's counts, from record 0
  kGenIntake = 1,     // the April intake: first-years after the other years; sets +72
  kGenOnePlayer = 2,  // one player into record 0 of the table
};

// Generates players of `kind` into `players` (room for 50 records for kinds
// 0 and 1, one for kind 2). `founding` is the school's founding flag as the
// caller passes it; `other_school` is 1 for a school the computer runs, 0
// for the user's. The director's recruiting value sizes the intake.
void Gen_GeneratePlayers(int kind, int founding, int other_school, PlayerRecord* players,
                         SchoolRecord& school, const DirectorRecord& director);
