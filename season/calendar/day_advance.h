// The end of a season day: today's cell is marked as run, the date moves on
// by one day, every player's condition, absence and mood are rolled for
// the new day, month ends and the new school year are handled, the camp
// and the day mode follow the new day's code, and its weather is rolled.
#pragma once

#include "data/records.h"

// Moves the game to the next day. A day without a plan (code 0) does not
// move, and nothing changes.
void Cal_AdvanceDay(SystemRecord* system);
// The day's absence reason of every club player: 0 present, 2 in
// hospital, 4 exhausted, 6 sulking.
void Cal_RollDailyAbsence(PlayerRecord* team, const SchoolRecord* school);
// The sulking and skipping bits of every club player's mood byte.
void Cal_RollSulking(PlayerRecord* team, const SchoolRecord* school);
// The school-newspaper values rolled at each month end.
std::uint32_t Cal_RollNewspaperValues();

// Steps of the year's turn built with the rest of the day.
void Cal_StartSchoolYear(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers,
                         PlayerRecord* kounai, ObRecord* alumni, int mode);
int Cal_UpdateOtherSchools(int folder, int mode);
