// The schedule screen's rules without a window: the month grids, the
// selection by click, Ctrl and Shift, plans and the cursor's walk, clearing
// a month, the buttons' enabling, the stop test of the advance mode, the
// substitute holiday and what a cell shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/planning/schedule_rules.h"

namespace {

constexpr int kDaysBefore[13] = {0, 30, 61, 91, 122, 153, 183, 214, 244, 275, 306, 334, 365};

TEST(ScheduleTables, EveryMonthStartsWhereItsDaysAreForEveryFirstWeekday) {
  // Year 0 and later years alike: the grids start from the weekday of
  // April 1 (a grid of year 0 that ignored it put months on the wrong days).
  for (int f = 0; f <= 6; ++f) {
    const ScheduleMonthTables t = Schedule_ComputeMonthTables(f);
    for (int m = 0; m <= 12; ++m) {
      EXPECT_EQ(t.grid_start[m] + t.first_column[m], f + kDaysBefore[m]) << "F " << f << " month " << m;
      EXPECT_EQ(t.first_column[m], (f + kDaysBefore[m]) % 7) << "F " << f << " month " << m;
      EXPECT_EQ(t.grid_start[m] % 7, 0) << "F " << f << " month " << m;
    }
  }
  const ScheduleMonthTables t = Schedule_ComputeMonthTables(0);
  const int c[12] = {0, 2, 5, 0, 3, 6, 1, 4, 6, 2, 5, 5};
  const int g[12] = {0, 28, 56, 91, 119, 147, 182, 210, 238, 273, 301, 329};
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(t.first_column[m], c[m]) << m;
    EXPECT_EQ(t.grid_start[m], g[m]) << m;
  }
}

TEST(ScheduleTables, CellsAndDaysMeet) {
  const ScheduleMonthTables t = Schedule_ComputeMonthTables(5);
  // May 3 of a year whose April 1 is a Friday.
  const int cell = Schedule_CellOfDay(t, 1, 2);
  EXPECT_EQ(Schedule_IndexOfCell(t, 1, cell), 5 + 30 + 2);
  EXPECT_EQ(Schedule_CalendarMonth(0), 3);
  EXPECT_EQ(Schedule_CalendarMonth(9), 0);
  EXPECT_EQ(Schedule_SchoolMonthOf(2), 11);
  EXPECT_EQ(Schedule_SchoolMonthOf(3), 0);
}

// ---- A record and a plan state to work on -------------------------------------------

DateWord Date(int calendar_month, int day, int weekday = 0) {
  DateWord d = 0;
  DateWord_SetMonth(d, static_cast<unsigned>(calendar_month));
  DateWord_SetDay(d, static_cast<unsigned>(day));
  DateWord_SetWeekday(d, static_cast<unsigned>(weekday));
  return d;
}

struct World {
  std::unique_ptr<ScheduleRecord> record = std::make_unique<ScheduleRecord>();
  SchedulePlanState plan;
  ScheduleToday today;

  explicit World(int f = 0, DateWord date = Date(3, 0)) {
    record->first_day_offset = static_cast<I8>(f);
    Open(date);
  }
  void Open(DateWord date) {
    Schedule_Open(plan, *record, date);
    today = Schedule_TodayOf(plan.tables, date);
  }
  ScheduleRecord& R() { return *record; }
  // A click on cell k with the pointer over it.
  bool Click(int k, bool ctrl = false, bool shift = false) {
    plan.hovered_cell = k;
    return Schedule_ClickCell(plan, *record, k, ctrl, shift);
  }
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (std::int8_t c : plan.selection.cells) {
      if (c >= 0) out.push_back(c);
    }
    return out;
  }
  SchedulePlanResult Apply(int code) { return Schedule_ApplyPlan(plan, *record, today, code); }
};

using Cells = std::vector<int>;

TEST(ScheduleSelection, ClickCtrlAndShift) {
  World w;
  EXPECT_EQ(w.Selected(), Cells{0});  // today, April 1
  w.Click(10);
  EXPECT_EQ(w.Selected(), Cells{10});
  // Ctrl adds and removes; a list left empty keeps the cell.
  w.Click(12, true);
  w.Click(8, true);
  EXPECT_EQ(w.Selected(), (Cells{12, 10, 8}));
  w.Click(10, true);
  EXPECT_EQ(w.Selected(), (Cells{12, 8}));
  w.Click(12, true);
  w.Click(8, true);
  EXPECT_EQ(w.Selected(), Cells{8});

  // Shift forward, then back: the cell clicked before the first Shift
  // stays one end of the run.
  w.Click(20);
  w.Click(24, false, true);
  EXPECT_EQ(w.Selected(), (Cells{24, 23, 22, 21, 20}));
  w.Click(22, false, true);
  EXPECT_EQ(w.Selected(), (Cells{22, 21, 20}));
  w.Click(17, false, true);
  EXPECT_EQ(w.Selected(), (Cells{20, 19, 18, 17}));
  // Backwards first, then forward past the far end.
  w.Click(30);
  w.Click(27, false, true);
  EXPECT_EQ(w.Selected(), (Cells{30, 29, 28, 27}));
  w.Click(25, false, true);
  EXPECT_EQ(w.Selected(), (Cells{30, 29, 28, 27, 26, 25}));
  w.Click(33, false, true);
  EXPECT_EQ(w.Selected(), (Cells{33, 32, 31, 30}));
  // A Ctrl selection with gaps: Shift starts again from the anchor.
  w.Click(2);
  w.Click(6, true);
  w.Click(4, true);
  w.Click(5, false, true);
  EXPECT_EQ(w.Selected(), (Cells{5, 4}));
}

TEST(ScheduleSelection, FixedDaysAreNeitherClickedNorKeptSelected) {
  World w;
  w.R().codes[15] = 10;
  w.R().codes[16] = 106;
  w.Open(Date(3, 0));
  EXPECT_FALSE(w.Click(15));
  EXPECT_EQ(w.Selected(), Cells{0});
  w.Click(13);
  w.Click(17, false, true);
  // The tournament day drops out; a practice match planned before the
  // screen opened shows as code 6 and stays selected (no plan overwrites it).
  EXPECT_EQ(w.Selected(), (Cells{17, 16, 14, 13}));
  // A practice match planned since the screen opened can be selected (the
  // copy has it free) and shows as code 6.
  w.R().codes[20] = 106;
  w.Click(20);
  EXPECT_EQ(w.Selected(), Cells{20});
  EXPECT_EQ(w.Apply(1), SchedulePlanResult::Applied);
  EXPECT_EQ(w.R().codes[20], 106);
}

TEST(ScheduleSelection, MonthClicks) {
  World w(0, Date(4, 9));  // May 10
  EXPECT_EQ(w.plan.displayed, 1);
  EXPECT_EQ(w.plan.cursor, 2 + 9);
  Schedule_ClickMonth(w.plan, w.R(), w.today, 0);  // April, already past
  EXPECT_EQ(w.plan.cursor, -1);
  EXPECT_TRUE(w.Selected().empty());
  EXPECT_EQ(w.Apply(1), SchedulePlanResult::Nothing);
  Schedule_ClickMonth(w.plan, w.R(), w.today, 1);
  EXPECT_EQ(w.Selected(), Cells{11});
  // May 31 (cell 32) shares its row with June 1: June keeps the day.
  w.Click(32);
  Schedule_ClickMonth(w.plan, w.R(), w.today, 2);
  EXPECT_EQ(w.plan.cursor, 32 - 28);
  EXPECT_EQ(Schedule_IndexOfCell(w.plan.tables, 2, w.plan.cursor), 28 + 32);
  // A later month starts on its 1st, moved off fixed days.
  for (int i = 91; i < 95; ++i) w.R().codes[i] = 9;
  Schedule_ClickMonth(w.plan, w.R(), w.today, 3);
  EXPECT_EQ(Schedule_IndexOfCell(w.plan.tables, 3, w.plan.cursor), 95);
}

TEST(ScheduleOpening, TheCursorWalksOffFixedDaysButNotPastMarch31) {
  World w;
  for (int i = 360; i < SCHEDULE_CELLS; ++i) w.R().codes[i] = 14;
  w.Open(Date(2, 28));  // March 29
  EXPECT_EQ(w.plan.displayed, 11);
  EXPECT_EQ(Schedule_IndexOfCell(w.plan.tables, 11, w.plan.cursor), 364);
  EXPECT_EQ(w.Selected(), Cells{w.plan.cursor});
}

TEST(SchedulePlans, RepeatedPlansFillDaysSkipFixedOnesAndCrossIntoTheNextMonth) {
  World w;  // F 0: April 1 in cell 0
  w.R().codes[3] = 10;
  w.Open(Date(3, 0));
  w.Click(1);
  w.Apply(1);
  w.Apply(1);
  EXPECT_EQ(w.Selected(), Cells{4});  // over the tournament day
  w.Apply(2);
  EXPECT_EQ(w.R().codes[1], 1);
  EXPECT_EQ(w.R().codes[2], 1);
  EXPECT_EQ(w.R().codes[3], 10);
  EXPECT_EQ(w.R().codes[4], 2);
  // The last cell of April's grid goes on in May's.
  w.Click(41);
  w.Apply(3);
  EXPECT_EQ(w.plan.displayed, 1);
  EXPECT_EQ(Schedule_IndexOfCell(w.plan.tables, 1, w.plan.cursor), 42);
  EXPECT_EQ(w.R().codes[41], 3);
  // Fixed days past cell 41 are walked over into the next grid.
  Schedule_ClickMonth(w.plan, w.R(), w.today, 0);
  for (int i = 59; i < 73; ++i) w.R().codes[i] = 12;
  w.plan.copy[40] = 0;
  w.Click(40);
  w.Apply(1);  // cell 40 is May 11
  w.Apply(1);
  EXPECT_EQ(w.plan.displayed, 1);
  EXPECT_EQ(Schedule_IndexOfCell(w.plan.tables, 1, w.plan.cursor), 42);
  for (int i = 42; i < 59; ++i) w.Apply(1);
  EXPECT_EQ(w.plan.displayed, 2);
  EXPECT_EQ(Schedule_IndexOfCell(w.plan.tables, 2, w.plan.cursor), 73);
  EXPECT_EQ(w.R().codes[58], 1);
  EXPECT_EQ(w.R().codes[59], 12);
}

TEST(SchedulePlans, SeveralSelectedDaysTakeThePlanAndLeaveTheDayAfterTheLast) {
  World w;
  w.R().codes[5] = 9;
  w.Open(Date(3, 0));
  w.Click(2);
  w.Click(5, true);  // exam day: not taken
  w.Click(7, true);
  w.Click(9, true);
  EXPECT_EQ(w.Apply(7), SchedulePlanResult::Applied);
  EXPECT_EQ(w.R().codes[2], 7);
  EXPECT_EQ(w.R().codes[5], 9);
  EXPECT_EQ(w.R().codes[7], 7);
  EXPECT_EQ(w.R().codes[9], 7);
  EXPECT_EQ(w.R().codes[8], 0);
  EXPECT_EQ(w.Selected(), Cells{10});
}

TEST(SchedulePlans, NoPlanWalksBackOverFixedDaysAndStopsAtPlayedOnes) {
  World w(0, Date(3, 3));  // April 4: days 0..2 played
  for (int i = 0; i < 3; ++i) w.R().codes[i] = 15;
  for (int i = 3; i < 12; ++i) w.R().codes[i] = 1;
  w.R().codes[8] = 10;
  w.Open(Date(3, 3));
  w.Click(10);
  w.Apply(0);
  EXPECT_EQ(w.Selected(), Cells{9});
  w.Apply(0);
  EXPECT_EQ(w.Selected(), Cells{7});  // back over the tournament day
  for (int i = 0; i < 5; ++i) w.Apply(0);
  EXPECT_EQ(w.Selected(), Cells{3});  // today; the day before was played
  for (int i = 3; i < 11; ++i) EXPECT_EQ(w.R().codes[i], i == 8 ? 10 : 0) << i;
  EXPECT_EQ(w.R().codes[2], 15);
  EXPECT_EQ(w.R().codes[11], 1);
}

TEST(SchedulePlans, TheNextSchoolYearCannotBePlanned) {
  World w(0, Date(2, 20));  // March 21
  w.Click(38);              // April 1 of the next year in March's grid (index 367)
  w.R().codes[367] = 0;
  EXPECT_EQ(w.Apply(1), SchedulePlanResult::NextYear);
  EXPECT_EQ(w.R().codes[367], 0);
  // March 31 takes a plan.
  w.Click(35);
  EXPECT_EQ(w.Apply(2), SchedulePlanResult::Applied);
  EXPECT_EQ(w.R().codes[364], 2);
}

TEST(SchedulePlans, ClearingAMonthKeepsFixedAndPlayedDays) {
  World w;
  const int codes[] = {1, 7, 8, 9, 10, 106, 15, 5, 4, 14};
  for (int i = 0; i < 10; ++i) w.R().codes[i] = codes[i];
  w.R().codes[41] = 3;
  w.R().codes[42] = 3;  // May 13, outside April's grid
  Schedule_ClearMonth(w.plan, w.R());
  const int kept[] = {0, 0, 8, 9, 10, 106, 15, 0, 0, 14};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(w.R().codes[i], kept[i]) << i;
  EXPECT_EQ(w.R().codes[41], 0);
  EXPECT_EQ(w.R().codes[42], 3);
}

TEST(ScheduleButtons, Enabling) {
  SchoolRecord school{};
  EXPECT_FALSE(Schedule_IndoorEnabled(school));
  Rec_SetU8(school, 1070 + 4 * 18, 1);
  EXPECT_TRUE(Schedule_IndoorEnabled(school));
  school.first_years = 6;
  school.second_years = 6;
  school.third_years = 5;
  EXPECT_FALSE(Schedule_IntraSquadEnabled(school));
  school.third_years = 6;
  EXPECT_TRUE(Schedule_IntraSquadEnabled(school));

  // The practice match: one cell on a weekend, vacation day or holiday.
  World w;  // F 0: columns are weekdays
  w.R().marks[10] = 2;
  w.R().marks[11] = 3;
  const struct {
    std::vector<int> clicks;
    bool want;
  } cases[] = {{{6}, true}, {{7}, true}, {{8}, false}, {{10}, true}, {{11}, true}, {{6, 7}, false}};
  for (const auto& c : cases) {
    w.Click(c.clicks[0]);
    for (std::size_t i = 1; i < c.clicks.size(); ++i) w.Click(c.clicks[i], true);
    EXPECT_EQ(Schedule_PracticeMatchEnabled(w.plan, w.R()), c.want) << c.clicks[0];
  }
  EXPECT_TRUE(Schedule_PracticeMatchEnabledToday(w.R(), w.today, Date(3, 0, 0)));
  ScheduleToday weekday = w.today;
  weekday.index = 9;
  EXPECT_FALSE(Schedule_PracticeMatchEnabledToday(w.R(), weekday, Date(3, 9, 2)));
  weekday.index = 10;
  EXPECT_TRUE(Schedule_PracticeMatchEnabledToday(w.R(), weekday, Date(3, 10, 3)));
}

TEST(ScheduleButtons, AdvanceNeedsAPlanNoMatchAQuietNextDayAndADayBeforeMarch31) {
  using B = ScheduleAdvanceBlock;
  const struct {
    int f, day, today, next;
    bool raw;
    B want;  // why the button is off; kNone: it is on
  } cases[] = {
      {0, 10, 1, 1, true, B::kNone},          {0, 10, 0, 1, true, B::kNoPlanToday},
      {0, 10, 106, 1, true, B::kMatchToday},  {0, 10, 1, 9, true, B::kNone},
      {0, 10, 1, 10, true, B::kMatchTomorrow}, {0, 10, 1, 106, true, B::kMatchTomorrow},
      {0, 10, 1, 106, false, B::kNone},       {0, 363, 1, 1, true, B::kNone},
      {0, 364, 1, 1, true, B::kYearEnd},      {6, 357, 1, 1, true, B::kNone},
      {6, 363, 1, 1, true, B::kNone},         {6, 364, 1, 1, true, B::kYearEnd},
      {0, 364, 0, 0, true, B::kNoPlanToday},  // the first reason that holds is told
  };
  for (const auto& c : cases) {
    auto r = std::make_unique<ScheduleRecord>();
    r->first_day_offset = static_cast<I8>(c.f);
    ScheduleToday t;
    t.index = c.f + c.day;
    r->codes[t.index] = c.today;
    r->codes[t.index + 1] = c.next;
    EXPECT_EQ(Schedule_AdvanceEnabled(*r, t, c.raw), c.want == B::kNone)
        << c.f << " " << c.day << " " << c.today << " " << c.next;
    EXPECT_EQ(Schedule_AdvanceBlockOf(*r, t, c.raw), c.want) << c.f << " " << c.day << " " << c.today << " " << c.next;
  }
}

TEST(ScheduleDriver, StopTest) {
  const struct {
    const char* what;
    int y, next, after;
    bool stop;
  } cases[] = {
      {"no plan tomorrow", 20, 0, 1, true},          {"practice match tomorrow", 20, 106, 1, true},
      {"qualifier the day after", 20, 1, 10, true},   {"invitational the day after", 20, 1, 14, true},
      {"camp goes on", 20, 8, 8, false},              {"exams go on", 20, 9, 9, false},
      {"practice goes on", 20, 1, 2, false},          {"tomorrow is March 31", 363, 1, 1, true},
      {"tomorrow is March 30", 362, 1, 1, false},
  };
  for (const auto& c : cases) {
    auto r = std::make_unique<ScheduleRecord>();
    r->codes[c.y + 1] = c.next;
    r->codes[c.y + 2] = c.after;
    EXPECT_EQ(Schedule_AdvanceStops(*r, c.y), c.stop) << c.what;
  }
}

TEST(ScheduleDrawing, SubstituteHolidayStaysInsideTheYear) {
  World w;
  w.R().marks[28] = 3;  // Sunday April 29
  w.R().marks[0] = 3;   // Sunday April 1, before today below
  w.today.index = 5;
  Schedule_ApplySubstituteHolidays(w.R(), w.plan.tables, 0, w.today.index);
  EXPECT_EQ(w.R().marks[29], 3);
  EXPECT_EQ(w.R().marks[1], 0);
  // March 31 a Sunday holiday: nothing is written past the year.
  w.R().marks[364] = 3;
  w.R().carried_event = 5;
  Schedule_ApplySubstituteHolidays(w.R(), w.plan.tables, 11, 0);
  EXPECT_EQ(w.R().carried_event, 5);
}

TEST(ScheduleDrawing, CellsShowTheirDatesFillsAndBars) {
  World w(0, Date(3, 7));  // April 8, a Sunday
  w.R().marks[9] = 3;      // April 10 a holiday
  w.R().codes[12] = 10;
  w.R().codes[13] = 1;
  const int t = w.today.index;
  const struct {
    int cell, picture, frame;
  } dates[] = {{0, SCHEDULE_DATE, 93}, {7, SCHEDULE_DATE, 7 + 31}, {8, SCHEDULE_DATE, 8},
               {9, SCHEDULE_DATE, 9 + 31}, {13, SCHEDULE_DATE, 13 + 62}, {30, SCHEDULE_SDATE, 0 + 0},
               {35, SCHEDULE_SDATE, 5 + 31}};
  for (const auto& d : dates) {
    const ScheduleCellLook look = Schedule_CellLookOf(w.plan, w.R(), t, d.cell);
    EXPECT_EQ(look.date_picture, d.picture) << d.cell;
    EXPECT_EQ(look.date_frame, d.frame) << d.cell;
  }
  // The days before April 1 in the grid of a year starting on Wednesday.
  World wed(3, Date(3, 0, 3));
  const ScheduleCellLook march = Schedule_CellLookOf(wed.plan, wed.R(), wed.today.index, 0);
  EXPECT_EQ(march.date_picture, SCHEDULE_SDATE);
  EXPECT_EQ(march.date_frame, 28 + 93);  // March 29, before today

  w.Click(20);
  w.plan.hovered_cell = 21;
  EXPECT_EQ(Schedule_CellLookOf(w.plan, w.R(), t, 20).fill, (ScheduleRgb{119, 235, 74}));
  EXPECT_EQ(Schedule_CellLookOf(w.plan, w.R(), t, 21).fill, (ScheduleRgb{137, 169, 255}));
  EXPECT_EQ(Schedule_CellLookOf(w.plan, w.R(), t, 12).fill, (ScheduleRgb{201, 210, 236}));
  EXPECT_EQ(Schedule_CellLookOf(w.plan, w.R(), t, 13).fill, (ScheduleRgb{255, 255, 255}));
  const ScheduleCellLook bar = Schedule_CellLookOf(w.plan, w.R(), t, 12);
  EXPECT_TRUE(bar.bar);
  EXPECT_EQ(bar.bar_fill, (ScheduleRgb{241, 178, 42}));
  EXPECT_TRUE(bar.left_end);
  EXPECT_TRUE(bar.right_end);
  EXPECT_EQ(Schedule_CellLookOf(w.plan, w.R(), t, 20).end_frame, 4);
  EXPECT_EQ(Schedule_CellLookOf(w.plan, w.R(), t, 21).end_frame, 2);
  EXPECT_FALSE(Schedule_CellLookOf(w.plan, w.R(), t, 14).bar);
  EXPECT_EQ(Schedule_BarColour(26), (ScheduleRgb{172, 172, 172}));
  EXPECT_EQ(Schedule_BarColour(20), (ScheduleRgb{128, 128, 128}));
}

TEST(ScheduleDrawing, RunsAndTheirLabels) {
  World w(0, Date(3, 14));  // April 15
  for (int i = 14; i < 21; ++i) w.R().codes[i] = 10;  // a whole week of the qualifier
  w.R().codes[22] = 1;
  w.R().codes[23] = 1;
  w.R().codes[25] = 12;
  w.R().codes[26] = 12;
  for (int i = 7; i < 10; ++i) w.R().codes[i] = 1 + 14;  // played practice
  for (int i = 10; i < 14; ++i) w.R().codes[i] = 24;     // played qualifier days
  w.R().codes[30] = 2;
  ScheduleRun runs[SCHEDULE_GRID_CELLS];
  const int n = Schedule_Runs(w.plan, w.R(), runs, SCHEDULE_GRID_CELLS);
  ASSERT_EQ(n, 5);
  const int t = w.today.index;
  const struct {
    int first, length, picture, frame, x;
  } want[] = {
      {7, 3, SCHEDULE_NSPT01, 15 - 6, 176 + 98 - 22},
      {10, 4, SCHEDULE_NSPT02, 24 - 19, 176 + 68 * 3 + 132 - 90},
      {14, 7, SCHEDULE_NSPT02, 0, 176 + 234 - 90},
      {22, 2, SCHEDULE_NSPT01, 0, 176 + 68 + 64 - 22},
      {25, 2, -1, 0, 0},  // 128 px: no long label
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(runs[i].first, want[i].first) << i;
    EXPECT_EQ(runs[i].length, want[i].length) << i;
    const ScheduleLabel label = Schedule_RunLabel(w.plan, w.R(), t, runs[i]);
    EXPECT_EQ(label.picture, want[i].picture) << i;
    if (label.picture >= 0) {
      EXPECT_EQ(label.frame, want[i].frame) << i;
      EXPECT_EQ(label.x, want[i].x) << i;
    }
  }
  const ScheduleLabel single = Schedule_CellLabel(w.plan, w.R(), t, 30);
  EXPECT_EQ(single.picture, SCHEDULE_NSPT01);
  EXPECT_EQ(single.frame, 1);
  EXPECT_EQ(single.x, 176 + 2 * 68 + 8);
}

}  // namespace
