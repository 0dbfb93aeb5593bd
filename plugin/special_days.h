// The table of fixed calendar days, compiled by the program's calendar and
// by every event plug-in: both look today up in the same rows, so a
// plug-in waiting for an event code sees the day the calendar holds it on.
//
// One row: month (0 = January), 0-based day or -1, week of the month or -1,
// weekday or -1, the calendar event code, and the shift flag (1 = the event
// moves to a later day when it falls on a Sunday or a vacation day). Rows 0
// to 29 are the fixed days; row 30 is the calendar's own row for the event
// moved off its day, empty (-1) at the start.
#pragma once

constexpr int SPECIAL_DAY_ROWS = 31;
constexpr int SPECIAL_DAY_MOVED_ROW = 30;

struct SpecialDay {
  int month;
  int day;
  int week;
  int weekday;
  int code;
  int shift;
};
using SpecialDayTable = SpecialDay[SPECIAL_DAY_ROWS];

inline constexpr SpecialDay SPECIAL_DAYS_AT_START[SPECIAL_DAY_ROWS] = {
    {3, 7, -1, -1, 1, 1},      // April 8
    {3, 19, -1, -1, 2, 1},     // April 20
    {3, -1, 4, 1, 10, 0},      // 4th Monday of April
    {5, -1, 1, 1, 18, 0},      // 1st Monday of June: the ball-games tournament
    {6, 20, -1, -1, 99, 0},    // July 21
    {6, -1, 4, 6, 96, 0},      // 4th Saturday of July
    {7, 0, -1, -1, 0, 0},      // August 1
    {7, -1, 2, 0, 17, 0},      // 2nd Sunday of August
    {8, 0, -1, -1, 98, 1},     // September 1
    {8, -1, 4, 1, 20, 0},      // 4th Monday of September: the sports festival
    {9, -1, 4, 1, 19, 0},      // 4th Monday of October: the culture festival
    {11, -1, 2, 1, 12, 0},     // 2nd Monday of December
    {11, 23, -1, -1, 24, 0},   // December 24
    {11, 24, -1, -1, 5, 0},    // December 25
    {11, 25, -1, -1, 0, 0},    // December 26
    {0, 0, -1, -1, 22, 0},     // January 1: New Year
    {0, 7, -1, -1, 6, 1},      // January 8
    {1, -1, 1, 1, 21, 0},      // 1st Monday of February
    {1, 13, -1, -1, 23, 0},    // February 14: Valentine's Day
    {1, 27, -1, -1, 7, 1},     // February 28
    {2, -1, 1, 1, 12, 0},      // 1st Monday of March
    {2, 19, -1, -1, 8, 0},     // March 20
    {2, 25, -1, -1, 0, 0},     // March 26
    {2, 13, -1, -1, 0, 0},     // March 14
    {6, 0, -1, -1, 0, 1},      // July 1: the swimming meet
    {10, -1, 3, 1, 0, 0},      // 3rd Monday of November
    {1, -1, 1, 6, 30, 0},      // 1st Saturday of February
    {1, -1, 2, 6, 31, 0},      // 2nd Saturday of February
    {7, 30, -1, -1, 0, 0},     // August 31
    {1, -1, 2, 3, 97, 0},      // 2nd Wednesday of February
    {-1, -1, -1, -1, -1, -1},  // the moved event
};
