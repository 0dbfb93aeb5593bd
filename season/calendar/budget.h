// The club's yearly budget grant: once a year, at the school's club
// evaluation meeting, the school adds to the club budget an amount that
// follows the club's reputation, last year's national tournaments and this
// school year's match record. Amounts are in units of 10,000 yen.
#pragma once

#include "data/records.h"

// The club budget never goes past this.
constexpr int BUDGET_MAX = 9999;

// The grant of the school year the date lies in: the reputation's share
// (50 .. 250; 0 for a reputation of 1000 or more), +100 for a spring
// invitational and +130 for a summer national appearance in the year
// before (from game year 1 on), and wins / 10 + losses x 3 / 10 + national
// wins x 3 of this school year.
int Budget_Grant(const SchoolRecord& school, DateWord date);

// Adds the grant to the club budget (16-bit addition), at most BUDGET_MAX.
void Budget_AddGrant(SchoolRecord& school, int grant);

// Which of the principal's four texts a grant gets: 0 below 99, 1 below
// 134, 2 below 179, 3 from 179 on.
int Budget_TextTier(int grant);
