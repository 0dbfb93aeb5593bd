/*
 * Puts entries into the practice report and checks which pages Gakreport_PageMask offers and which
 * one Gakreport_FirstPage opens on. The report is shared state reached through Practice_Report.
 * Report_Put, the daily event shift and the marking of tired and absent players write to it, and
 * the mask is worked out from what it then holds.
 */
#include <gtest/gtest.h>

#include "season/calendar/calendar.h"
#include "season/events/practice_report.h"
#include "tests/season/season_fixture.h"

namespace {

using seasontest::FreshClub;

TEST(PracticeReportTest, PageMaskAndFirstPage) {
  struct Case {
    const char* what;
    // Player -1 puts nothing into the report. Player 5 lies past the club of three that FreshClub
    // makes, so its entry must not raise a page.
    int player, entry;
    U8 value;
    int page_off;  // page index switched off, -1 none
    // An empty mask also opens on page 0, so the first page alone doesn't tell whether there is
    // anything to show.
    int mask, first;
  } cases[] = {
      {"nothing", -1, 0, 0, -1, 0, 0},
      {"last growth entry", 1, REPORT_GENERAL_FIELDING, 9, -1, REPORT_PAGE_GROWTH, 0},
      {"tired", 0, REPORT_TIRED, 1, -1, REPORT_PAGE_TIRED, 2},
      {"hurt", 2, REPORT_HURT, 1, -1, REPORT_PAGE_HURT, 3},
      {"absent", 2, REPORT_ABSENCE, 4, -1, REPORT_PAGE_ABSENT, 4},
      {"growth page off", 1, REPORT_CONTROL, 3, 0, 0, 0},
      {"a row beyond the club", 5, REPORT_CONTROL, 3, -1, 0, 0},
  };
  for (const Case& c : cases) {
    GameState& g = FreshClub(3);
    if (c.player >= 0) Report_Put(c.player, c.entry, c.value);
    if (c.page_off >= 0) Rec_SetU8(g.system, SYSTEM_REPORT_PAGE_OFF + static_cast<std::size_t>(c.page_off), 1);
    const int mask = Gakreport_PageMask();
    EXPECT_EQ(mask, c.mask) << c.what;
    EXPECT_EQ(Gakreport_FirstPage(mask), c.first) << c.what;
  }

  // Hurt and growth together open on the hurt page; with it switched off, on
  // the lowest other page.
  GameState& g = FreshClub(3);
  Report_Put(0, REPORT_HURT, 1);
  Report_Put(1, REPORT_EYE, 7);
  Report_Put(2, REPORT_TIRED, 1);
  EXPECT_EQ(Gakreport_FirstPage(Gakreport_PageMask()), 3);
  Rec_SetU8(g.system, SYSTEM_REPORT_PAGE_OFF + 3, 1);
  EXPECT_EQ(Gakreport_PageMask(), REPORT_PAGE_GROWTH | REPORT_PAGE_TIRED);
  EXPECT_EQ(Gakreport_FirstPage(Gakreport_PageMask()), 0);
}

TEST(PracticeReportTest, EventsMoveToTheShownPairs) {
  FreshClub(1);
  PracticeReport& r = Practice_Report();
  r.today_events[2][0] = 4;
  r.today_events[2][1] = 9;
  // Today's events don't count for the mask; the page appears once the shift has moved them to the
  // shown pairs.
  EXPECT_EQ(Gakreport_PageMask(), 0);
  Cal_ShiftDailyEvents();
  EXPECT_EQ(r.today_events[2][1], 0);
  EXPECT_EQ(r.shown_events[2][0], 4);
  EXPECT_EQ(Gakreport_PageMask(), REPORT_PAGE_EVENTS);
  EXPECT_EQ(Gakreport_FirstPage(REPORT_PAGE_EVENTS), 1);
  Cal_ClearPracticeReport(Game_State().school);
  EXPECT_EQ(r.shown_events[2][0], 0);
}

TEST(PracticeReportTest, TiredAndAbsent) {
  GameState& g = FreshClub(3);
  // A fifth of 500 is 100, so 99 is tired and 100, in the next row, is not: the comparison is
  // strict.
  g.team[0].strength_max = 99;  // +95 below a fifth of +93 (500)
  g.team[1].strength_max = 100;
  g.team[2].absent_today = 6;
  Cal_MarkTiredAndAbsent(g.team, g.school, SCHED_PRACTICE_1);
  const PracticeReport& r = Practice_Report();
  EXPECT_EQ(r.rows[0][REPORT_TIRED], 1);
  EXPECT_EQ(r.rows[1][REPORT_TIRED], 0);
  EXPECT_EQ(r.rows[2][REPORT_ABSENCE], 6);

  // A rest day reports no absences.
  Cal_ClearPracticeReport(g.school);
  // The report was cleared just before, so the 6 of the practice day can't linger and the 0 comes
  // from this call. Tiredness is marked on a rest day too.
  Cal_MarkTiredAndAbsent(g.team, g.school, SCHED_REST);
  EXPECT_EQ(r.rows[2][REPORT_ABSENCE], 0);
  EXPECT_EQ(r.rows[0][REPORT_TIRED], 1);
  EXPECT_EQ(Gakreport_PageMask(), REPORT_PAGE_TIRED);
}

}  // namespace
