// The team totals of a SchoolRecord summed from its players' StatBlock 0:
// the normal area (+124..+154) or, after an internet match, the internet
// area (+155..+187).
#pragma once

#include "data/records.h"

// Sums the first `count` players into the area that `match_kind` selects
// (7: internet).
void Stat_SumTeamTotals(SchoolRecord& school, const PlayerRecord* players, int count, int match_kind);
// The own school from the own team, by the kind of the last match set up.
void Stat_SumOwnTeamTotals();
