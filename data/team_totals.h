// The team totals of a SchoolRecord summed from its players' statistics:
// the normal area (+124..+154) from StatBlock 0, which holds every match
// but internet matches, and the internet area (+155..+187) from block 2,
// the internet matches'. Also the school grade of a SchoolRecord.
#pragma once

#include "data/records.h"

// Sums the first `count` players into the area that `match_kind` selects
// (7: the internet area from block 2; otherwise the normal area from
// block 0).
void Stat_SumTeamTotals(SchoolRecord& school, const PlayerRecord* players, int count, int match_kind);
// The own school from the own team: both areas.
void Stat_SumOwnTeamTotals();

// The school grade 0..6 from the average of the nine team values (bytes
// 43..51): 240 and above 6, 210 5, 170 4, 120 3, 70 2, 30 1, else 0.
int School_Grade(const SchoolRecord& school);
