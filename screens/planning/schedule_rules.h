// The schedule screen's rules as plain functions over records: the month
// grids, the selection of days, giving days a plan, which buttons are
// enabled and what each calendar cell shows. The window (schedule.cpp) only
// paints their results and passes its clicks in; the calendar driver of
// the advance mode uses the month tables too.
//
// Indexes. The ScheduleRecord holds the code of day d of the school year
// (April 1 = 0) at index F + d, F being the weekday of April 1 (0 =
// Sunday). Month m's grid shows six weeks, cell k (column k mod 7, row
// k div 7) holding the code at index G[m] + k, and the 1st of the month
// in cell C[m].
#pragma once

#include <cstdint>

#include "data/records.h"

constexpr int SCHEDULE_MONTHS = 12;
constexpr int SCHEDULE_GRID_CELLS = 42;
constexpr int SCHEDULE_COLUMNS = 7;
constexpr int SCHEDULE_LAST_MONTH = 11;  // March

// Codes a plan button writes; a code of 8 or more is fixed (camp, exams,
// tournament days, played days, a planned practice match).
constexpr int SCHEDULE_FIRST_FIXED = 8;

// C[m] (column of the 1st of school month m, 0 = Sunday) and G[m] (index of
// the day code in cell 0 of month m's grid), for m = 0..12 (12 is the
// April after the year).
struct ScheduleMonthTables {
  std::uint8_t first_column[SCHEDULE_MONTHS + 1] = {};
  std::int32_t grid_start[SCHEDULE_MONTHS + 1] = {};
};

// The tables of a year whose April 1 falls on weekday f. The grids start
// from f in every game year, so that G[m] + C[m] is f + the days before
// month m.
ScheduleMonthTables Schedule_ComputeMonthTables(int f);

// Days of school month 0..11 (April 30 .. March 31, February 28).
int Schedule_MonthLength(int month);
// Calendar month (0 = January) of school month m, and the school month of
// a calendar month.
int Schedule_CalendarMonth(int month);
int Schedule_SchoolMonthOf(int calendar_month);

// The cell of 0-based day `day` of month m, and the record index a cell of
// month m's grid shows.
int Schedule_CellOfDay(const ScheduleMonthTables& t, int month, int day);
int Schedule_IndexOfCell(const ScheduleMonthTables& t, int month, int cell);

// A day code, read 0 outside the record; a day mark by index, read 0
// outside the school year (the days before April 1 and after March 31).
int Schedule_CodeAt(const ScheduleRecord& s, int index);
int Schedule_MarkAt(const ScheduleRecord& s, int index);

// Today on the grid.
struct ScheduleToday {
  int month = 0;  // school month
  int day = 0;    // 0-based day of the month
  int index = 0;  // G[month] + C[month] + day
};
ScheduleToday Schedule_TodayOf(const ScheduleMonthTables& t, DateWord date);

// --- The screen's plain state ------------------------------------------------------

// Selection list: cells in descending order, ended by -1.
struct ScheduleSelection {
  std::int8_t cells[SCHEDULE_GRID_CELLS];
};

struct SchedulePlanState {
  ScheduleMonthTables tables;
  int displayed = 0;  // school month shown
  int cursor = -1;    // cell last clicked or reached, -1 none
  int hovered_cell = -1;
  std::int8_t anchor = -1;  // the cursor before the last day click
  ScheduleSelection selection{};
  std::int32_t copy[SCHEDULE_CELLS] = {};  // the codes as they were at opening
};

// Empties the list (every entry -1).
void Schedule_ClearSelection(ScheduleSelection& s);
int Schedule_SelectionCount(const ScheduleSelection& s);
bool Schedule_IsSelected(const ScheduleSelection& s, int cell);

// Opening: tables, displayed month and cursor from today (moved forward off
// a fixed day, never past March 31), the selection the cursor alone, the
// anchor the cursor, the working copy of every code.
void Schedule_Open(SchedulePlanState& p, const ScheduleRecord& s, DateWord date);

// A click on month n of the list (a new displayed month; the cursor kept,
// moved to its 1st, to today, or none for a month already past).
void Schedule_ClickMonth(SchedulePlanState& p, const ScheduleRecord& s, const ScheduleToday& today, int n);

// A click on cell k: false when the click is ignored (its working-copy code
// is fixed). Otherwise the cursor moves to k, the anchor keeps the old
// cursor, and, when the click is on the hovered cell, the selection changes
// by the keys held; fixed cells are dropped and the list sorted.
bool Schedule_ClickCell(SchedulePlanState& p, const ScheduleRecord& s, int k, bool ctrl, bool shift);

// The selection rule alone (step of a click on cell k with the anchor set).
void Schedule_SelectByKeys(ScheduleSelection& sel, int anchor, int k, bool ctrl, bool shift);

// Drops cells whose current code modulo 100 is above 7 and sorts the list.
void Schedule_TidySelection(SchedulePlanState& p, const ScheduleRecord& s);

// What a plan button did.
enum class SchedulePlanResult {
  Applied,
  NextYear,  // the first selected day lies in the next school year: nothing changes
  Nothing,   // no day selected
};

// Gives every selected day that is not fixed and not before today the code,
// then walks the cursor: on to the next free day for a plan (into the next
// month's grid past cell 41, never past March 31), back for code 0.
SchedulePlanResult Schedule_ApplyPlan(SchedulePlanState& p, ScheduleRecord& s, const ScheduleToday& today, int code);

// The code of a practice match against school `opponent` of the prefecture.
int Schedule_PracticeMatchCode(int opponent);

// Clears every free day (code below 8) of the displayed month's grid.
void Schedule_ClearMonth(const SchedulePlanState& p, ScheduleRecord& s);

// Button enabling: 264 needs the indoor practice hall (equipment item 18),
// 266 eighteen players; 265 one selected cell on a Sunday, Saturday,
// vacation day or holiday (at opening: today on such a day); 269 a plan
// today that is no practice match, a next day of code 9 or less and a day
// of the school year of 363 or less (raw_next false compares the next
// code modulo 100, as at opening).
bool Schedule_IndoorEnabled(const SchoolRecord& school);
bool Schedule_IntraSquadEnabled(const SchoolRecord& school);
bool Schedule_PracticeMatchEnabled(const SchedulePlanState& p, const ScheduleRecord& s);
bool Schedule_PracticeMatchEnabledToday(const ScheduleRecord& s, const ScheduleToday& today, DateWord date);
bool Schedule_AdvanceEnabled(const ScheduleRecord& s, const ScheduleToday& today, bool raw_next);
// Why 269 is off, by the first of its conditions that fails: no plan today,
// a practice match today, a match (tournament day or practice match) the
// next day, or the school year's last day; kNone when it is on.
enum class ScheduleAdvanceBlock { kNone, kNoPlanToday, kMatchToday, kMatchTomorrow, kYearEnd };
ScheduleAdvanceBlock Schedule_AdvanceBlockOf(const ScheduleRecord& s, const ScheduleToday& today, bool raw_next);

// The stop test of the advance mode after day y was played: no plan or a
// practice match on the new day, a tournament day after it, or the new day
// is March 31.
bool Schedule_AdvanceStops(const ScheduleRecord& s, int y);

// A Sunday holiday of the displayed grid, at or after today, makes the next
// day a holiday; nothing is written past March 31.
void Schedule_ApplySubstituteHolidays(ScheduleRecord& s, const ScheduleMonthTables& t, int month, int today_index);

// --- What a cell shows --------------------------------------------------------------

struct ScheduleRgb {
  std::uint8_t r, g, b;
  friend bool operator==(const ScheduleRgb&, const ScheduleRgb&) = default;
};

enum ScheduleDatePicture { SCHEDULE_DATE = 0, SCHEDULE_SDATE = 1 };

struct ScheduleCellLook {
  ScheduleRgb fill;
  int date_picture;  // SCHEDULE_DATE for the displayed month's days
  int date_frame;    // 0-based day of the month + 0, 31 (red), 62 (blue) or 93 (played)
  int code;          // modulo 100
  bool bar;          // a plan bar is drawn
  ScheduleRgb bar_fill;
  int end_frame;     // NSYJ frame base: 0, 2 hovered, 4 cursor
  bool left_end;     // the previous cell's plan differs
  bool right_end;    // the next cell's plan differs
};
ScheduleCellLook Schedule_CellLookOf(const SchedulePlanState& p, const ScheduleRecord& s, int today_index, int cell);

ScheduleRgb Schedule_BarColour(int code);

// Runs of one plan in a row: first cell, length (never past a Saturday).
struct ScheduleRun {
  int first;
  int length;
};
// The runs of two or more cells of the displayed grid, row by row.
int Schedule_Runs(const SchedulePlanState& p, const ScheduleRecord& s, ScheduleRun* out, int capacity);

// A label: picture 0 NSPT01, 1 NSPT02, -1 none; its frame and position.
struct ScheduleLabel {
  int picture = -1;
  int frame = 0;
  int x = 0, y = 0;
};
constexpr int SCHEDULE_NSPT01 = 0;
constexpr int SCHEDULE_NSPT02 = 1;
ScheduleLabel Schedule_RunLabel(const SchedulePlanState& p, const ScheduleRecord& s, int today_index,
                                const ScheduleRun& run);
ScheduleLabel Schedule_CellLabel(const SchedulePlanState& p, const ScheduleRecord& s, int today_index, int cell);

// Left-top corner of cell k.
int Schedule_CellX(int cell);
int Schedule_CellY(int cell);
