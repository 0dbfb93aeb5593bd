// What the day's practice leaves for the evening's daily report: the day's
// menu slot, one row per club player (which abilities grew, tired, hurt,
// absent) and the manager-command events of the day. In memory only; the
// plug-ins see it through their interface record.
#pragma once

#include "data/records.h"

constexpr int REPORT_PLAYERS = 50;
constexpr int REPORT_ROW_BYTES = 21;
constexpr int REPORT_EVENT_PAIRS = 5;

// Entries of a player's row. 0..17 are growth entries: the new value of an
// ability that rose today (non-zero = it grew).
enum ReportEntry : int {
  REPORT_CONTROL = 0,
  REPORT_PITCH_POWER = 1,
  REPORT_STAMINA = 2,
  REPORT_PITCH_SPEED = 3,
  REPORT_BREAKING_BALL_0 = 4,  // 4..9, breaking balls 0..5
  REPORT_CONTACT = 10,
  REPORT_EYE = 11,
  REPORT_POWER = 12,
  REPORT_BUNT = 13,
  REPORT_RUNNING = 14,
  REPORT_ARM = 15,
  REPORT_FIELDING = 16,
  REPORT_GENERAL_FIELDING = 17,
  REPORT_GROWTH_ENTRIES = 18,
  REPORT_TIRED = 18,    // 1 = strength below a fifth of its maximum
  REPORT_HURT = 19,     // 1 = hurt in practice
  REPORT_ABSENCE = 20,  // the day's absence reason
};

struct PracticeReport {
  I8 slot;  // the day's practice-menu slot mod 8
  U8 rows[REPORT_PLAYERS][REPORT_ROW_BYTES];
  U8 today_events[REPORT_EVENT_PAIRS][2];  // person, event kind
  U8 shown_events[REPORT_EVENT_PAIRS][2];  // yesterday's pairs, shown tonight
};
static_assert(sizeof(PracticeReport) == 1071);

// Pages of the daily report, as bits of the page mask.
enum ReportPage : int {
  REPORT_PAGE_GROWTH = 1,
  REPORT_PAGE_EVENTS = 2,
  REPORT_PAGE_TIRED = 4,
  REPORT_PAGE_HURT = 8,
  REPORT_PAGE_ABSENT = 16,
};
// SystemRecord bytes that switch the five pages off (non-zero = off), in
// page order.
constexpr int SYSTEM_REPORT_PAGE_OFF = 0x33;

// The program's one report.
PracticeReport& Practice_Report();

// Writes an entry of the row of the player with team index `index`; an
// index outside the club's 50 rows writes nothing.
void Report_Put(int index, int entry, U8 value);

// Clears the rows of the club's players and the shown event pairs.
void Cal_ClearPracticeReport(const SchoolRecord& school);
// After practice or a rest day: marks the tired players and, unless today is
// a rest day, the absent ones.
void Cal_MarkTiredAndAbsent(const TeamBlock& team, const SchoolRecord& school, int today_code);
// Today's event pairs become the shown ones; today's are cleared.
void Cal_ShiftDailyEvents();

// Bits of the pages that have something to show and are not switched off.
int Gakreport_PageMask(const SystemRecord& sys, const SchoolRecord& school);
int Gakreport_PageMask();  // on the game's records
// The page the report opens on: 3 (hurt) when that page has something, else
// the lowest page that has, else 0.
int Gakreport_FirstPage(int mask);
