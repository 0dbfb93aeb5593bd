// The club's year: the second-years' school trip, the third-years' retirement
// after their last summer, their graduation (alumni records and the
// graduation picture's name lists), the start of a new school year for the
// user's school and for other schools, and the closing of the year's
// results into the school's ten-year history.
//
// Every count read from a record is clamped before it is used as an index:
// at most 50 players, 6 managers and 250 alumni; a grade never moves past
// the third year.
#pragma once

#include <cstdint>

#include "data/records.h"

// Names of the graduates shown by the graduation picture: up to 50 players
// and 6 managers, each a terminated name of at most 14 bytes.
constexpr int GRADUATE_NAME_BYTES = 15;
struct GraduateNameLists {
  char players[TEAM_PLAYERS][GRADUATE_NAME_BYTES];
  int player_count;
  char managers[SCHOOL_MANAGERS][GRADUATE_NAME_BYTES];
  int manager_count;
};
extern GraduateNameLists GraduateNames;

// Mode 0 marks the second-years (players, managers and school people 16-56)
// as away on the school trip; mode 1 brings them back.
void Cal_SetSchoolTrip(PlayerRecord* team, ManagerRecord* managers, PlayerRecord* kounai, SchoolRecord* school,
                       int mode);

// The third-years of the user's school leave the club: out of the registered
// slots into the retired arrays of the game, the others compacted and
// renumbered, the uniform numbers of those who stay put back into their
// slots (1-16 only), and the rival memory forgotten.
void Cal_RetireSeniors(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers, PlayerRecord* kounai);

// Mode 0: the user's retired players become alumni (as many as the 250
// records still hold; the rest get none), the graduates' names are listed
// and the third-year school people leave. Mode 1: another school's
// third-year players and managers leave its records.
void Cal_GraduateSeniors(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers, PlayerRecord* kounai,
                         int mode);

// The new school year: grades move up, players and managers grow a little,
// and for the user's school (mode 0) the attitude, the school people, the
// alumni careers, the year's results and this year's plug-ins. Third-years
// still in the club are let go first (mode 0: retired and graduated as at
// the career's end; mode 1: graduated), so no grade wraps to the first year.
void Cal_StartSchoolYear(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers, PlayerRecord* kounai,
                         ObRecord* alumni, int mode);

// The user's school's year counters go into its history at the game year
// (1-10; another year only clears), and the year's counters, the advances
// byte and the qualification bits are cleared.
void Cal_CloseYearResults();

// The user's school gave up the tournament of `code` (the schedule code of
// the day it withdrew): giving up the summer qualifier ends the summer, so
// the third-years' farewell is armed.
void Cal_NoteTournamentWithdrawal(int code);
