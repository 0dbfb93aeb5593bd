// The daily report's rules as plain code over the day's report record: the
// rows of each page, the limit each ability entry is compared with, how a
// new value is drawn, the scroll bar's range and moves, and the header's
// texts. The window (gakreport.*) only draws what these give.
#pragma once

#include <vector>

#include "data/records.h"
#include "season/events/practice_report.h"

inline constexpr int GAKREPORT_PAGES = 6;  // five lists and the options
inline constexpr int GAKREPORT_OPTIONS_PAGE = 5;
inline constexpr int GAKREPORT_VISIBLE_ROWS = 20;
inline constexpr int GAKREPORT_ROW_HEIGHT = 16;
inline constexpr int GAKREPORT_PAGE_STEP = 5;

// One list row: whose it is, the plate frame beside the name (-1 none), the
// new value (abilities only, else 0), whether that value reached the
// player's limit, and whether the row is the player's first on the page
// (only that row shows his name plate and name).
struct ReportRow {
  int player = 0;
  int plate = -1;
  int value = 0;
  bool at_limit = false;
  bool first_of_player = true;
};

// The limit ability entry 0..17 of a player is compared with (0 outside).
int Gakreport_LimitOf(const PlayerRecord& player, int entry);
// The ability plate of entry 0..17: frames 0..11, frame 12 spare, 13..18.
int Gakreport_AbilityPlate(int entry);

// The rows of page 0..4 for the first `players` club players (at most
// REPORT_PLAYERS); the options page has none. The skills page lists the
// shown event pairs with a skill (second byte 1..53, the plate frame), at
// most five; the status page shows plate frame reason - 1.
std::vector<ReportRow> Gakreport_PageRows(int page, const PracticeReport& report, const PlayerRecord* team,
                                          int players);

// How a new value is drawn: below the limit in the card digits (16-pixel
// box, right-aligned, at x 251); at the limit in the limit digits, the tens
// (when not 0) at x 251 and the ones at x 259.
struct ReportValueDigits {
  bool limit_digits = false;
  int count = 0;      // limit digits drawn
  int frame[2] = {};  // SSFN_PM frames
  int x[2] = {};
};
ReportValueDigits Gakreport_ValueDigits(int value, bool at_limit);

// The scroll bar: shown when a page has more than 20 rows, with the range
// 0 .. rows - 20.
bool Gakreport_ScrollShown(int rows);
int Gakreport_ScrollMax(int rows);
// The first row after a scroll request (SCBAR_* code; the thumb's position
// for SCBAR_THUMB), clamped into the range; -1 when the request is ignored
// or the first row stays.
int Gakreport_ScrollTo(int code, int thumb, int first_row, int rows);

// Why nobody practised today, for the note under the report's page: not at
// all when somebody did (or the day left no rows); a rest day; a practice day
// whose menu held none of the club (every player rested as not on it); a
// practice day on which every player was away for his own reason.
enum class ReportNobody { kSomebodyPractised, kRestDay, kEmptyMenu, kAllAway };
ReportNobody Gakreport_NobodyPractised(const PracticeReport& report, int players);
// The absence reason of a player who rested because the day's menu held no
// item for him (the status plate frame 0).
inline constexpr int GAKREPORT_NOT_ON_MENU = 1;

// The header's day kind: slot 0..5 "Ａ", "Ｂ", "Ｃ", "室内", "雨天", "紅白戦";
// any other slot (the rest day is 6) "休み". CP932.
const char* Gakreport_DayKindText(int slot);
// The weekday letter of weekday 0 (Sunday) .. 6. CP932.
const char* Gakreport_WeekdayText(int weekday);
