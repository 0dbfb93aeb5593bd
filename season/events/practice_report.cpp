/*
 * Holds one day's practice results in a single shared report and works out which pages of it have
 * something to show. Report_Put and Cal_MarkTiredAndAbsent fill the player rows; the latter only
 * sets marks, so old ones last until Cal_ClearPracticeReport. Gakreport_PageMask reduces rows and
 * shown events to bits, from which Gakreport_FirstPage picks a page.
 */
#include "season/events/practice_report.h"

#include <cstring>

#include "data/game_state.h"
#include "season/calendar/calendar.h"

namespace {

PracticeReport g_report = {};

// Capped at the 50 rows of the report, so loops over the club never index past them.
int ClubRows(const SchoolRecord& school) {
  const int n = School_PlayerCount(school);
  return n < REPORT_PLAYERS ? n : REPORT_PLAYERS;
}

}  // namespace

PracticeReport& Practice_Report() { return g_report; }

void Report_Put(int index, int entry, U8 value) {
  if (index < 0 || index >= REPORT_PLAYERS || entry < 0 || entry >= REPORT_ROW_BYTES) return;
  g_report.rows[index][entry] = value;
}

// Leaves today_events alone; those pairs are still waiting for Cal_ShiftDailyEvents.
void Cal_ClearPracticeReport(const SchoolRecord& school) {
  for (int i = 0; i < ClubRows(school); ++i) std::memset(g_report.rows[i], 0, REPORT_ROW_BYTES);
  std::memset(g_report.shown_events, 0, sizeof g_report.shown_events);
}

void Cal_MarkTiredAndAbsent(const TeamBlock& team, const SchoolRecord& school, int today_code) {
  for (int i = 0; i < ClubRows(school); ++i) {
    const PlayerRecord& p = team[static_cast<std::size_t>(i)];
    // The strength that practice spends is the word at +95, its maximum the
    // word at +93.
    if (p.strength_max < p.strength / 5) g_report.rows[i][REPORT_TIRED] = 1;
    if (p.absent_today != 0 && Cal_FoldScheduleCode(today_code) != SCHED_REST) {
      g_report.rows[i][REPORT_ABSENCE] = p.absent_today;
    }
  }
}

void Cal_ShiftDailyEvents() {
  // The copy must come before the clear, or today's pairs would be lost.
  std::memcpy(g_report.shown_events, g_report.today_events, sizeof g_report.shown_events);
  std::memset(g_report.today_events, 0, sizeof g_report.today_events);
}

int Gakreport_PageMask(const SystemRecord& sys, const SchoolRecord& school) {
  auto on = [&sys](int page_index) { return Rec_U8(sys, SYSTEM_REPORT_PAGE_OFF + page_index) == 0; };
  int mask = 0;
  if (on(1)) {
    for (const auto& pair : g_report.shown_events) {
      // The event kind decides, so a pair with person 0 still counts.
      if (pair[1] != 0) mask |= REPORT_PAGE_EVENTS;
    }
  }
  for (int i = 0; i < ClubRows(school); ++i) {
    const U8* row = g_report.rows[i];
    bool grew = false;
    for (int e = 0; e < REPORT_GROWTH_ENTRIES; ++e) grew = grew || row[e] != 0;
    if (on(0) && grew) mask |= REPORT_PAGE_GROWTH;
    if (on(2) && row[REPORT_TIRED] == 1) mask |= REPORT_PAGE_TIRED;
    if (on(3) && row[REPORT_HURT] == 1) mask |= REPORT_PAGE_HURT;
    if (on(4) && row[REPORT_ABSENCE] != 0) mask |= REPORT_PAGE_ABSENT;
  }
  return mask;
}

int Gakreport_PageMask() { return Gakreport_PageMask(Game_State().system, Game_State().school); }

int Gakreport_FirstPage(int mask) {
  // Hurt outranks lower pages: mask 9 (growth and hurt) gives 3, while mask 20 (tired and absent)
  // gives 2.
  if (mask & REPORT_PAGE_HURT) return 3;
  for (int page = 0; page < 5; ++page) {
    if (mask & (1 << page)) return page;
  }
  return 0;
}
