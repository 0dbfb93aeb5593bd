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

#include "data/gen_abilities.h"

// How a caller runs the ability sequence shared by players, students and
// created members.
struct AbilitySequence {
  bool cap_fifteen;         // the user's team at a new game: rolled 15s become 14
  bool position_and_forms;  // store the rolled position and roll the two forms
  int skill_count;          // -1 rolls the number of skill slots
};

// The rolls after the personal values, in their fixed order: mental limits,
// pitching and breaking balls with their limits, batting ranks (position and
// forms when asked), fielding, the batting and fielding limits, pitching and
// batting growth, skills and the career course. Growth limits scale with
// rank +118. Reads +109, +113, +115 and +97 as the record holds them.
void Gen_RollAbilitySequence(PlayerRecord& p, const GenRow& row, RollList& list, int type,
                             const AbilitySequence& opts);
