/*
 * Holds the rules of the school-year calendar: where each month's grid lies in the day record,
 * which cells are selected, what a plan may overwrite, when days can run by themselves and how
 * cells and bars are drawn. Schedule_Open must run first, because it computes the month tables
 * that turn a cell of the displayed month into a record index. Clicks then change the cursor and
 * selection, Schedule_ApplyPlan writes codes for the selected cells and moves on, and the look and
 * label functions read the same state. A code keeps its kind in the last two digits and a
 * practice-match opponent in the hundreds, so raw and modulo-100 comparisons give different
 * answers.
 */
#include "screens/planning/schedule_rules.h"

#include <algorithm>

namespace {

// Starts with April, and February has 28 days; the lengths add up to 365, so there is no leap day.
constexpr int kMonthLength[SCHEDULE_MONTHS] = {30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28, 31};
constexpr int kSunday = 0;
constexpr int kSaturday = 6;
constexpr int kMarkVacation = 2;
constexpr int kMarkHoliday = 3;
constexpr int kIndoorHall = 18;
constexpr int kIntraSquadPlayers = 18;

// The last day of the school year, March 31, as a record index.
int LastIndex(const ScheduleRecord& s) { return s.first_day_offset + SCHOOL_YEAR_DAYS - 1; }

// Keeps the hundreds, so a practice match against opponent 0 reads as 106 here; callers that want
// only the kind take it modulo 100.
int Raw(const ScheduleRecord& s, const SchedulePlanState& p, int cell) {
  return Schedule_CodeAt(s, Schedule_IndexOfCell(p.tables, p.displayed, cell));
}

int CopyAt(const SchedulePlanState& p, int index) {
  return index >= 0 && index < SCHEDULE_CELLS ? p.copy[index] : 0;
}

// Empty slots are -1 and sink to the end, so after sorting entry 0 is the latest day and entry
// count - 1 the earliest.
void SortDescending(ScheduleSelection& sel) {
  std::sort(sel.cells, sel.cells + SCHEDULE_GRID_CELLS, [](std::int8_t a, std::int8_t b) { return a > b; });
}

// Takes the first empty slot without sorting, so a caller that relies on the order has to sort
// afterwards.
void Add(ScheduleSelection& sel, int cell) {
  if (Schedule_IsSelected(sel, cell)) return;
  for (std::int8_t& c : sel.cells) {
    if (c < 0) {
      c = static_cast<std::int8_t>(cell);
      return;
    }
  }
}

// Both ends are included and may come in either order; the result is already descending, for
// example 10 and 13 give 13, 12, 11, 10.
void SelectRange(ScheduleSelection& sel, int a, int b) {
  Schedule_ClearSelection(sel);
  const int lo = std::min(a, b), hi = std::max(a, b);
  int n = 0;
  for (int c = hi; c >= lo && n < SCHEDULE_GRID_CELLS; --c) sel.cells[n++] = static_cast<std::int8_t>(c);
}

// The cell of a record index in month m's grid.
int CellOfIndex(const ScheduleMonthTables& t, int month, int index) { return index - t.grid_start[month]; }

// Walks forward from index i over days with a fixed code (raw code above
// 7), never past March 31.
int ForwardToFree(const ScheduleRecord& s, int i) {
  // The walk ends on March 31 even if that day is fixed, and a start beyond it is pulled back to
  // it.
  const int last = LastIndex(s);
  while (i < last && Schedule_CodeAt(s, i) >= SCHEDULE_FIRST_FIXED) ++i;
  return std::min(i, std::max(last, 0));
}

// Shows the record index on the displayed grid: past cell 41 the next
// month's grid takes over.
void ShowIndex(SchedulePlanState& p, int index) {
  int cell = CellOfIndex(p.tables, p.displayed, index);
  // Neighbouring grids share days, so the month changes only when the day is off the present grid.
  // With a first day offset of 3, index 42 is cell 42 in April, which is too far, and becomes cell
  // 42 - 28 = 14 in May.
  while (cell >= SCHEDULE_GRID_CELLS && p.displayed < SCHEDULE_LAST_MONTH) {
    ++p.displayed;
    cell = CellOfIndex(p.tables, p.displayed, index);
  }
  // Replaces only entry 0; the caller copies it to the cursor. In March there is no further grid,
  // so the cell is held at 41.
  p.selection.cells[0] = static_cast<std::int8_t>(std::min(cell, SCHEDULE_GRID_CELLS - 1));
}

bool WeekendOrHoliday(const ScheduleRecord& s, int index) {
  // Index 0 is a Sunday and every grid starts on a multiple of 7, so the index alone gives the
  // weekday. The second modulo keeps the column in 0..6 for a negative index.
  const int column = ((index % SCHEDULE_COLUMNS) + SCHEDULE_COLUMNS) % SCHEDULE_COLUMNS;
  const int mark = Schedule_MarkAt(s, index);
  return column == kSunday || column == kSaturday || mark == kMarkVacation || mark == kMarkHoliday;
}

}  // namespace

// Carries a running day total from month to month: its remainder by 7 is the column of the 1st,
// and its multiple of 7 is the index of the grid's first cell. With f = 3, May 1 has index 33,
// giving column 5 and grid start 28; June 1 has index 64, giving column 1 and grid start 63.
ScheduleMonthTables Schedule_ComputeMonthTables(int f) {
  ScheduleMonthTables t;
  std::int32_t c[SCHEDULE_MONTHS + 2] = {};
  std::int32_t g[SCHEDULE_MONTHS + 2] = {};
  c[0] = f;
  c[1] = f;
  g[1] = f;
  for (int k = 0; k < SCHEDULE_MONTHS; ++k) {
    c[k + 1] += kMonthLength[k];
    if (k != SCHEDULE_LAST_MONTH) c[k + 2] = c[k + 1] % 7;
    c[k + 1] %= 7;
    g[k + 1] += kMonthLength[k];
    // The unrounded total has to be passed on before the next line rounds it down to a week, or
    // the following months would lose days.
    g[k + 2] += g[k + 1];
    g[k + 1] = 7 * (g[k + 1] / 7);
  }
  // Runs one past March, so entry 12 describes the April that follows.
  for (int m = 0; m <= SCHEDULE_MONTHS; ++m) {
    t.first_column[m] = static_cast<std::uint8_t>(c[m]);
    t.grid_start[m] = g[m];
  }
  return t;
}

int Schedule_MonthLength(int month) { return month >= 0 && month < SCHEDULE_MONTHS ? kMonthLength[month] : 0; }

// Calendar months count from January as 0, school months from April as 0.
int Schedule_CalendarMonth(int month) { return (month + 3) % 12; }

int Schedule_SchoolMonthOf(int calendar_month) { return (calendar_month + 9) % 12; }

int Schedule_CellOfDay(const ScheduleMonthTables& t, int month, int day) { return t.first_column[month] + day; }

// One day can have two cells: with a first day offset of 3, index 33 is cell 33 in April and cell
// 5 in May.
int Schedule_IndexOfCell(const ScheduleMonthTables& t, int month, int cell) { return t.grid_start[month] + cell; }

// Returns 0, the same as a day without a plan, outside the record, so callers may look at the days
// before and after without checking the range.
int Schedule_CodeAt(const ScheduleRecord& s, int index) {
  return index >= 0 && index < SCHEDULE_CELLS ? s.codes[index] : 0;
}

int Schedule_MarkAt(const ScheduleRecord& s, int index) {
  // Marks are counted from April 1, while codes are counted from the first cell of April's grid;
  // the offset converts between them.
  const int day = index - s.first_day_offset;
  return day >= 0 && day < SCHOOL_YEAR_DAYS ? s.marks[day] : 0;
}

ScheduleToday Schedule_TodayOf(const ScheduleMonthTables& t, DateWord date) {
  ScheduleToday today;
  today.month = Schedule_SchoolMonthOf(static_cast<int>(DateWord_Month(date)));
  today.day = static_cast<int>(DateWord_Day(date));
  // The day counts from 0, so the 1st of a month falls exactly on its first column.
  today.index = t.grid_start[today.month] + t.first_column[today.month] + today.day;
  return today;
}

void Schedule_ClearSelection(ScheduleSelection& s) { std::fill(std::begin(s.cells), std::end(s.cells), -1); }

int Schedule_SelectionCount(const ScheduleSelection& s) {
  int n = 0;
  for (std::int8_t c : s.cells) n += c >= 0;
  return n;
}

bool Schedule_IsSelected(const ScheduleSelection& s, int cell) {
  // The test for a negative cell matters because -1 would otherwise match any empty slot.
  return cell >= 0 && std::find(std::begin(s.cells), std::end(s.cells), cell) != std::end(s.cells);
}

void Schedule_Open(SchedulePlanState& p, const ScheduleRecord& s, DateWord date) {
  p.tables = Schedule_ComputeMonthTables(s.first_day_offset);
  Schedule_ClearSelection(p.selection);
  const ScheduleToday today = Schedule_TodayOf(p.tables, date);
  p.displayed = today.month;
  int index = today.index;
  if (Schedule_CodeAt(s, index) % 100 > SCHEDULE_FIRST_FIXED) {
    const int last = LastIndex(s);
    while (index < last && Schedule_CodeAt(s, index) % 100 > SCHEDULE_FIRST_FIXED) ++index;
  }
  // The displayed month stays today's even when the walk has left its grid, so the cell is limited
  // to 41.
  p.cursor = std::min(CellOfIndex(p.tables, p.displayed, index), SCHEDULE_GRID_CELLS - 1);
  p.selection.cells[0] = static_cast<std::int8_t>(p.cursor);
  p.hovered_cell = -1;
  // Snapshot of the codes at opening. Schedule_ClickCell judges from it whether a day can be
  // clicked, while plans are written straight to the record.
  std::copy(std::begin(s.codes), std::end(s.codes), std::begin(p.copy));
  p.anchor = static_cast<std::int8_t>(p.cursor);
}

void Schedule_ClickMonth(SchedulePlanState& p, const ScheduleRecord& s, const ScheduleToday& today, int n) {
  if (n < 0 || n >= SCHEDULE_MONTHS || n == p.displayed) return;
  const int old = p.displayed;
  p.displayed = n;
  Schedule_ClearSelection(p.selection);
  const ScheduleMonthTables& t = p.tables;
  auto forward = [&](int cell) {
    int index = Schedule_IndexOfCell(t, n, cell);
    if (Schedule_CodeAt(s, index) % 100 > SCHEDULE_FIRST_FIXED) {
      const int last = LastIndex(s);
      while (index < last && Schedule_CodeAt(s, index) % 100 >= SCHEDULE_FIRST_FIXED) ++index;
    }
    // The clamp keeps the cursor inside month n's grid when the free day lies further on.
    return std::min(CellOfIndex(t, n, index), SCHEDULE_GRID_CELLS - 1);
  };
  if (n > today.month) {
    const int shared_row_start = t.first_column[old] + Schedule_MonthLength(old);
    // Stepping to the next month keeps the same day if the cursor is already in the rows both
    // grids share. With April starting in column 3, the 1st of May is at 33 and its row at 28, so
    // cursor 33 becomes 5.
    if (n == old + 1 && p.cursor > 7 * (shared_row_start / 7)) {
      p.cursor -= 7 * (shared_row_start / 7);
    } else {
      p.cursor = forward(t.first_column[n]);
    }
    p.selection.cells[0] = static_cast<std::int8_t>(p.cursor);
  } else if (n == today.month) {
    p.cursor = forward(today.day + t.first_column[n]);
    p.selection.cells[0] = static_cast<std::int8_t>(p.cursor);
  } else {
    // A past month gets no cursor and an empty selection, which makes Schedule_ApplyPlan return
    // Nothing and turns the practice match off.
    p.cursor = -1;
  }
}

// Ctrl toggles one cell and takes precedence over Shift, a plain click selects one cell, and Shift
// stretches the run from the anchor, which is the previously clicked cell. Click 10, then Shift on
// 13, 15 and 12: the selection becomes 10..13, 10..15 and 10..12.
void Schedule_SelectByKeys(ScheduleSelection& sel, int anchor, int k, bool ctrl, bool shift) {
  if (ctrl) {
    if (Schedule_IsSelected(sel, k)) {
      for (std::int8_t& c : sel.cells) {
        if (c == k) c = -1;
      }
      SortDescending(sel);
      // The last selected cell cannot be toggled off; it is put back so that the selection does
      // not become empty.
      if (Schedule_SelectionCount(sel) == 0) sel.cells[0] = static_cast<std::int8_t>(k);
    } else {
      Add(sel, k);
    }
    return;
  }
  if (!shift) {
    Schedule_ClearSelection(sel);
    sel.cells[0] = static_cast<std::int8_t>(k);
    return;
  }
  SortDescending(sel);
  const int a = anchor;
  // The run from the top entry down to the anchor (to the bottom entry when
  // the anchor is on top) must be whole, and hold the anchor.
  bool whole = Schedule_IsSelected(sel, a);
  if (whole) {
    const int top = sel.cells[0];
    const int end = a == top ? sel.cells[Schedule_SelectionCount(sel) - 1] : a;
    for (int i = 0; i + 1 < SCHEDULE_GRID_CELLS && sel.cells[i] != end && sel.cells[i + 1] >= 0; ++i) {
      if (sel.cells[i + 1] != sel.cells[i] - 1) {
        whole = false;
        break;
      }
    }
  }
  // Fixed days are dropped from a selection, so a run across one has a gap: 13, 11, 10 with anchor
  // 13 is not whole, and the new range starts from 13 alone.
  if (!whole) {
    Schedule_ClearSelection(sel);
    sel.cells[0] = static_cast<std::int8_t>(a);
  }
  const int top = sel.cells[0];
  const int bottom = sel.cells[Schedule_SelectionCount(sel) - 1];
  // With the anchor on top the bottom stays in place. Otherwise the top does: 15..12 with anchor
  // 12 grows to 15..9 on a click at 9, and shrinks to 15..13 on a click at 13.
  if (a == top) {
    SelectRange(sel, bottom, k);
  } else if (k < a) {
    for (int c = a - 1; c >= k; --c) Add(sel, c);
  } else if (k > a) {
    SelectRange(sel, top, k);
  }
}

void Schedule_TidySelection(SchedulePlanState& p, const ScheduleRecord& s) {
  for (std::int8_t& c : p.selection.cells) {
    // Compares without the hundreds, so a day with a practice match, such as 106, stays selected.
    if (c >= 0 && Raw(s, p, c) % 100 >= SCHEDULE_FIRST_FIXED) c = -1;
  }
  SortDescending(p.selection);
}

bool Schedule_ClickCell(SchedulePlanState& p, const ScheduleRecord& s, int k, bool ctrl, bool shift) {
  if (k < 0 || k >= SCHEDULE_GRID_CELLS) return false;
  if (k != p.cursor) {
    // Compares the raw snapshot, so a practice match that was there at opening counts as fixed and
    // refuses the click. The cell already under the cursor skips this test.
    if (CopyAt(p, Schedule_IndexOfCell(p.tables, p.displayed, k)) >= SCHEDULE_FIRST_FIXED) return false;
    p.anchor = static_cast<std::int8_t>(p.cursor);
    p.cursor = k;
  }
  // The selection changes only if the pointer was last seen over this cell; otherwise just the
  // cursor and anchor move.
  if (k == p.hovered_cell) Schedule_SelectByKeys(p.selection, p.anchor, k, ctrl, shift);
  Schedule_TidySelection(p, s);
  return true;
}

// Opponent 4 gives 506. Adding 1 keeps opponent 0 apart from a plain code 6.
int Schedule_PracticeMatchCode(int opponent) { return 6 + 100 * (opponent + 1); }

// Entry 0 of the selection decides whether the plan is refused as next year's and where the cursor
// goes on from, so the selection should be sorted beforehand.
SchedulePlanResult Schedule_ApplyPlan(SchedulePlanState& p, ScheduleRecord& s, const ScheduleToday& today, int code) {
  const int first = p.selection.cells[0];
  if (first < 0) return SchedulePlanResult::Nothing;
  const ScheduleMonthTables& t = p.tables;
  if (Schedule_IndexOfCell(t, p.displayed, first) - s.first_day_offset > SCHOOL_YEAR_DAYS - 1) {
    return SchedulePlanResult::NextYear;
  }
  ScheduleSelection kept;
  Schedule_ClearSelection(kept);
  kept.cells[0] = static_cast<std::int8_t>(first);
  for (std::int8_t cell : p.selection.cells) {
    if (cell < 0) continue;
    const int index = Schedule_IndexOfCell(t, p.displayed, cell);
    if (index < 0 || index >= SCHEDULE_CELLS) continue;
    // Days before today are not written but stay selected; today itself can still be planned.
    if (index < today.index) {
      Add(kept, cell);
      continue;
    }
    // The raw comparison leaves an existing practice match as it is, along with the fixed days.
    if (s.codes[index] < SCHEDULE_FIRST_FIXED) s.codes[index] = code;
  }
  p.selection = kept;
  int entry = first;
  if (code % 100 != 0) {
    // On to the next day, over fixed days, into the next month's grid.
    const int next = Schedule_IndexOfCell(t, p.displayed, entry) + 1;
    if (entry < SCHEDULE_GRID_CELLS - 1 && Schedule_CodeAt(s, next) < SCHEDULE_FIRST_FIXED) {
      p.selection.cells[0] = static_cast<std::int8_t>(entry + 1);
    } else if (entry == SCHEDULE_GRID_CELLS - 1 && p.displayed == SCHEDULE_LAST_MONTH) {
      // The last cell of March's grid lies after March 31 already.
      p.selection.cells[0] = static_cast<std::int8_t>(entry);
    } else {
      // Reached when the next day is fixed or lies beyond cell 41. ShowIndex may change the
      // displayed month, so the cursor is taken from the selection only afterwards.
      ShowIndex(p, std::max(ForwardToFree(s, next), std::min(next - 1, LastIndex(s))));
    }
  } else if (entry != 0) {
    // Clearing walks back: over fixed days to the nearest free one, never
    // onto a played day.
    const int previous = Raw(s, p, entry - 1);
    if (previous < SCHEDULE_FIRST_FIXED) {
      // A previous day with a raw code above 14 matches neither branch, so the cursor stays on the
      // cleared day.
      entry -= 1;
    } else if (previous <= 14) {
      for (int c = entry - 2; c >= 0; --c) {
        if (Raw(s, p, c) < SCHEDULE_FIRST_FIXED) {
          entry = c;
          break;
        }
      }
    }
    p.selection.cells[0] = static_cast<std::int8_t>(entry);
  }
  p.cursor = p.selection.cells[0];
  return SchedulePlanResult::Applied;
}

// Works on all 42 cells, so the days of the neighbouring months shown in the grid are cleared too;
// fixed days and practice matches stay.
void Schedule_ClearMonth(const SchedulePlanState& p, ScheduleRecord& s) {
  for (int cell = 0; cell < SCHEDULE_GRID_CELLS; ++cell) {
    const int index = Schedule_IndexOfCell(p.tables, p.displayed, cell);
    if (index >= 0 && index < SCHEDULE_CELLS && s.codes[index] < SCHEDULE_FIRST_FIXED) s.codes[index] = 0;
  }
}

bool Schedule_IndoorEnabled(const SchoolRecord& school) { return Rec_U8(school, 1070 + 4 * kIndoorHall) == 1; }

bool Schedule_IntraSquadEnabled(const SchoolRecord& school) {
  return School_PlayerCount(school) >= kIntraSquadPlayers;
}

bool Schedule_PracticeMatchEnabled(const SchedulePlanState& p, const ScheduleRecord& s) {
  // Exactly one day must be selected, but the weekday and mark are read at the cursor.
  if (Schedule_SelectionCount(p.selection) != 1 || p.cursor < 0) return false;
  return WeekendOrHoliday(s, Schedule_IndexOfCell(p.tables, p.displayed, p.cursor));
}

bool Schedule_PracticeMatchEnabledToday(const ScheduleRecord& s, const ScheduleToday& today, DateWord date) {
  const int weekday = static_cast<int>(DateWord_Weekday(date));
  const int mark = Schedule_MarkAt(s, today.index);
  return weekday == kSunday || weekday == kSaturday || mark == kMarkVacation || mark == kMarkHoliday;
}

bool Schedule_AdvanceEnabled(const ScheduleRecord& s, const ScheduleToday& today, bool raw_next) {
  return Schedule_AdvanceBlockOf(s, today, raw_next) == ScheduleAdvanceBlock::kNone;
}

// The first matching reason is returned, so the order decides which one is told. A practice match
// tomorrow, 106, blocks only with raw_next, since without the hundreds it is 6 and passes the
// limit of 9.
ScheduleAdvanceBlock Schedule_AdvanceBlockOf(const ScheduleRecord& s, const ScheduleToday& today, bool raw_next) {
  const int code = Schedule_CodeAt(s, today.index);
  const int next = Schedule_CodeAt(s, today.index + 1);
  const int day = today.index - s.first_day_offset;
  if (code == 0) return ScheduleAdvanceBlock::kNoPlanToday;
  if (code % 100 == 6) return ScheduleAdvanceBlock::kMatchToday;
  if ((raw_next ? next : next % 100) > 9) return ScheduleAdvanceBlock::kMatchTomorrow;
  if (day > SCHOOL_YEAR_DAYS - 2) return ScheduleAdvanceBlock::kYearEnd;
  return ScheduleAdvanceBlock::kNone;
}

// Asks in advance, for the day after y, what Schedule_AdvanceBlockOf asks for today without
// raw_next: no plan, a match, a code above 9 on the day after that, or March 31 reached.
bool Schedule_AdvanceStops(const ScheduleRecord& s, int y) {
  const int next = Schedule_CodeAt(s, y + 1) % 100;
  return next == 0 || next == 6 || Schedule_CodeAt(s, y + 2) % 100 > 9 || y > s.first_day_offset + 362;
}

// Steps a week at a time, so only Sundays are looked at; a holiday on one also marks the Monday,
// and it does not pass on to Tuesday. Repeating the call changes nothing more.
void Schedule_ApplySubstituteHolidays(ScheduleRecord& s, const ScheduleMonthTables& t, int month, int today_index) {
  for (int cell = 0; cell < SCHEDULE_GRID_CELLS; cell += SCHEDULE_COLUMNS) {
    const int index = Schedule_IndexOfCell(t, month, cell);
    if (index < today_index || Schedule_MarkAt(s, index) != kMarkHoliday) continue;
    const int next_day = index + 1 - s.first_day_offset;
    if (next_day >= 0 && next_day < SCHOOL_YEAR_DAYS) s.marks[next_day] = kMarkHoliday;
  }
}

// Expects the code without its hundreds; 106 would get the default grey.
ScheduleRgb Schedule_BarColour(int code) {
  switch (code) {
    case 1: case 2: case 3: return {12, 138, 90};
    case 4: case 8: return {241, 117, 34};
    case 5: case 6: return {68, 73, 233};
    case 7: case 9: return {187, 63, 45};
    case 10: case 12: case 13: return {241, 178, 42};
    case 11: case 14: return {247, 250, 14};
    case 24: case 25: case 26: case 27: case 28: return {172, 172, 172};
    default: return {128, 128, 128};
  }
}

ScheduleCellLook Schedule_CellLookOf(const SchedulePlanState& p, const ScheduleRecord& s, int today_index, int cell) {
  const ScheduleMonthTables& t = p.tables;
  const int m = p.displayed;
  const int index = Schedule_IndexOfCell(t, m, cell);
  const int column = cell % SCHEDULE_COLUMNS;
  ScheduleCellLook look{};
  look.code = Schedule_CodeAt(s, index) % 100;
  // Selection wins over hovering, and hovering over the tint of fixed days.
  if (Schedule_IsSelected(p.selection, cell)) {
    look.fill = {119, 235, 74};
  } else if (cell == p.hovered_cell) {
    look.fill = {137, 169, 255};
  } else if (look.code >= SCHEDULE_FIRST_FIXED && look.code <= 14) {
    look.fill = {201, 210, 236};
  } else {
    look.fill = {255, 255, 255};
  }
  const int first = t.first_column[m];
  const int length = Schedule_MonthLength(m);
  int day = 0;
  if (cell < first) {
    // Days count from 0 here as well: with April starting in column 3, cell 0 gives 31 - 3 = 28,
    // the 29th of March.
    day = Schedule_MonthLength((m + SCHEDULE_MONTHS - 1) % SCHEDULE_MONTHS) - (first - cell);
    look.date_picture = SCHEDULE_SDATE;
  } else if (cell < first + length) {
    day = cell - first;
    look.date_picture = SCHEDULE_DATE;
  } else {
    day = cell - first - length;
    look.date_picture = SCHEDULE_SDATE;
  }
  int offset = 0;
  // The date pictures hold groups of 31 frames: plain, Sunday or holiday, Saturday, past. Past
  // wins over the others, and a holiday on a Saturday takes the Sunday group. A coming Saturday
  // the 5th is frame 4 + 62 = 66.
  if (index < today_index) {
    offset = 93;
  } else if (column == kSunday || Schedule_MarkAt(s, index) == kMarkHoliday) {
    offset = 31;
  } else if (column == kSaturday) {
    offset = 62;
  }
  look.date_frame = day + offset;
  look.bar = look.code != 0;
  look.bar_fill = Schedule_BarColour(look.code);
  look.end_frame = cell == p.hovered_cell ? 2 : (cell == p.cursor ? 4 : 0);
  // Neighbours are compared by index, so a bar that continues from Saturday to Sunday has no end
  // at the row break.
  look.left_end = Schedule_CodeAt(s, index - 1) % 100 != look.code;
  look.right_end = Schedule_CodeAt(s, index + 1) % 100 != look.code;
  return look;
}

// Finds stretches of at least two equal codes within one week row, ignoring opponents. Runs beyond
// capacity are dropped; six rows with at most three runs each make 18 the largest number.
int Schedule_Runs(const SchedulePlanState& p, const ScheduleRecord& s, ScheduleRun* out, int capacity) {
  int n = 0;
  for (int row = 0; row < SCHEDULE_GRID_CELLS / SCHEDULE_COLUMNS; ++row) {
    int column = 0;
    while (column < SCHEDULE_COLUMNS) {
      const int first = row * SCHEDULE_COLUMNS + column;
      const int code = Raw(s, p, first) % 100;
      int length = 1;
      while (column + length < SCHEDULE_COLUMNS && Raw(s, p, first + length) % 100 == code) ++length;
      if (code != 0 && length >= 2 && n < capacity) out[n++] = ScheduleRun{first, length};
      column += length;
    }
  }
  return n;
}

int Schedule_CellX(int cell) { return 176 + 68 * (cell % SCHEDULE_COLUMNS); }
int Schedule_CellY(int cell) { return 32 + 50 * (cell / SCHEDULE_COLUMNS); }

// Centres one label on a run's bar, whose cells are 60 wide with gaps of 8. Three days of code 10
// give w = 196, so the long label has frame 0 and starts 98 - 90 = 8 into the bar.
ScheduleLabel Schedule_RunLabel(const SchedulePlanState& p, const ScheduleRecord& s, int today_index,
                                const ScheduleRun& run) {
  ScheduleLabel label;
  const int last = run.first + run.length - 1;
  const int code = Raw(s, p, last) % 100;
  const int w = 68 * (run.length - 1) + 60;
  const int x = Schedule_CellX(run.first);
  label.y = Schedule_CellY(run.first) + 20;
  const bool played = Schedule_IndexOfCell(p.tables, p.displayed, last) < today_index;
  // Played days use higher codes that continue the same pictures: short labels take 1..9 as frames
  // 0..8 and played 15..23 as 9..17, long ones 10..14 as 0..4 and played 24..28 as 5..9.
  const int plain_limit = played ? 24 : 10;
  const int short_base = played ? 6 : 1;
  const int long_base = played ? 19 : 10;
  if (code < plain_limit) {
    label.picture = SCHEDULE_NSPT01;
    label.frame = code - short_base;
    label.x = x + w / 2 - 22;
  } else if (w > 180) {
    label.picture = SCHEDULE_NSPT02;
    label.frame = code - long_base;
    label.x = x + w / 2 - 90;
  }
  return label;
}

ScheduleLabel Schedule_CellLabel(const SchedulePlanState& p, const ScheduleRecord& s, int, int cell) {
  ScheduleLabel label;
  const int code = Raw(s, p, cell) % 100;
  // Codes 10..14 match neither branch, so a single such day keeps the default picture and gets
  // only a position.
  if (code > 14) {
    label.picture = SCHEDULE_NSPT01;
    label.frame = code - 6;
  } else if (code >= 1 && code <= 9) {
    label.picture = SCHEDULE_NSPT01;
    label.frame = code - 1;
  }
  label.x = Schedule_CellX(cell) + 8;
  label.y = Schedule_CellY(cell) + 20;
  return label;
}
