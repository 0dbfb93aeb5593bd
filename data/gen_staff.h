// Club-manager and director generation, and the whole people of a school
// that has no school file yet. Draws come from the game's one generator in
// a fixed order (the same seed gives the same people).
#pragma once

#include <cstdint>

#include "data/records.h"

// One planned club manager: 1, a school-year code, a sex bit (1 = female).
using ManagerPlanRow = std::int32_t[3];

// Plans `count` (0..6) new managers. Mode 0 draws the years of an
// established club (the generator does not use them); mode 1 leaves them 0.
void Gen_PlanManagers(int mode, int founding, int boys_school, int count, ManagerPlanRow* rows);

// Mode 0 replaces the school's managers from slot 0 with `count` new ones
// (second- and third-years in turn; the school's count is not changed);
// mode 1 appends `count` first-years after the school's +75 managers and
// raises +75. Slots past the sixth are never written.
void Gen_GenerateManagers(int mode, int count, SchoolRecord& school, const DirectorRecord& director,
                          ManagerRecord* managers);

// The 38 director values V0..V37. Flag 0: the user's director from the base
// chosen on the director-making screen; otherwise another school's director
// of strength `level`.
inline constexpr int kDirectorValues = 38;
void Gen_RollDirectorValues(int flag, int level, int base, std::int32_t values[kDirectorValues]);

// Packs V0..V37 into their fields of the record (V8 is not stored).
void Gen_PackDirectorRecord(DirectorRecord& d, const std::int32_t values[kDirectorValues]);

// Makes the school's director; returns V8, the spare points of the
// director-making screen (0 for another school's director).
int Gen_GenerateDirector(int flag, int level, int base, DirectorRecord& d, const SchoolRecord& school);

// The director, the club managers (the school's +75) and the team of a
// school that has no school file yet, in that order of draws.
void Gen_GenerateSchool(SchoolRecord& school, DirectorRecord& director, ManagerRecord* managers,
                        PlayerRecord* players);
