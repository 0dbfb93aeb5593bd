/*
 * Turns a day's practice record into what the report shows, without touching a window.
 * Gakreport_PageRows filters the record into rows for one page, marking at-limit values through
 * Gakreport_LimitOf, and the row count then drives the scroll functions. Gakreport_ValueDigits
 * lays out a marked value as picture frames. The functions keep no state between calls, so the
 * same record gives the same answer.
 */
#include "screens/school/gakreport_rules.h"

#include <algorithm>

#include "app/shell/scroll_bar.h"
#include "platform/cp932.h"
#include "season/training/practice.h"

int Gakreport_LimitOf(const PlayerRecord& p, int entry) {
  switch (entry) {
    case REPORT_CONTROL:
      return p.control_max;
    case REPORT_PITCH_POWER:
      return p.pitch_power_max;
    case REPORT_STAMINA:
      return p.stamina_limit;
    case REPORT_PITCH_SPEED:
      return p.speed_max;
    case REPORT_CONTACT:
      return p.contact_max;
    case REPORT_EYE:
      return p.eye_max;
    case REPORT_POWER:
      return p.power_max;
    case REPORT_BUNT:
      return p.bunt_max;
    case REPORT_RUNNING:
      return p.running_max;
    case REPORT_ARM:
      return p.arm_max;
    case REPORT_FIELDING: {
      const int position = static_cast<int>(Player_Position(p));
      // Only positions 0 to 8 have a fielding limit of their own; any other gives 0, which a row
      // value never equals because zero values make no row.
      return position < 9 ? static_cast<int>(p.fielding_max[position]) : 0;
    }
    case REPORT_GENERAL_FIELDING:
      return p.fielding_rank_limit;
    default:
      if (entry >= REPORT_BREAKING_BALL_0 && entry < REPORT_BREAKING_BALL_0 + 6) {
        return p.breaking_limit[entry - REPORT_BREAKING_BALL_0];
      }
      return 0;
  }
}

int Gakreport_AbilityPlate(int entry) { return entry >= 12 ? entry + 1 : entry; }

std::vector<ReportRow> Gakreport_PageRows(int page, const PracticeReport& report, const PlayerRecord* team,
                                          int players) {
  std::vector<ReportRow> rows;
  const int count = std::clamp(players, 0, REPORT_PLAYERS);
  switch (page) {
    case 0:
      for (int i = 0; i < count; ++i) {
        bool first = true;
        for (int e = 0; e < REPORT_GROWTH_ENTRIES; ++e) {
          const int value = report.rows[i][e];
          if (value == 0) continue;
          const bool at_limit = team && value == Gakreport_LimitOf(team[i], e);
          rows.push_back({i, Gakreport_AbilityPlate(e), value, at_limit, first});
          // Cleared only after a row is added, so the name stands on the player's first rise even
          // when earlier entries were 0.
          first = false;
        }
      }
      break;
    case 1:
      for (const auto& pair : report.shown_events) {
        if (pair[1] != 0) rows.push_back({pair[0], pair[1], 0, false, true});
      }
      break;
    case 2:
    case 3:
      for (int i = 0; i < count; ++i) {
        if (report.rows[i][page == 2 ? REPORT_TIRED : REPORT_HURT] == 1) rows.push_back({i, -1, 0, false, true});
      }
      break;
    case 4:
      for (int i = 0; i < count; ++i) {
        const int reason = report.rows[i][REPORT_ABSENCE];
        if (reason != 0) rows.push_back({i, reason - 1, 0, false, true});
      }
      break;
    default:
      break;
  }
  return rows;
}

// A rest day is decided before any player is looked at. After that, one player without a reason
// settles the answer. Reasons 1, 1 and 3 give kAllAway, since a single other reason rules out the
// empty menu.
ReportNobody Gakreport_NobodyPractised(const PracticeReport& report, int players) {
  if (report.slot == SLOT_REST) return ReportNobody::kRestDay;
  const int count = std::clamp(players, 0, REPORT_PLAYERS);
  if (count == 0) return ReportNobody::kSomebodyPractised;
  bool all_off_menu = true;
  for (int i = 0; i < count; ++i) {
    const int reason = report.rows[i][REPORT_ABSENCE];
    if (reason == 0) return ReportNobody::kSomebodyPractised;
    all_off_menu = all_off_menu && reason == GAKREPORT_NOT_ON_MENU;
  }
  return all_off_menu ? ReportNobody::kEmptyMenu : ReportNobody::kAllAway;
}

ReportValueDigits Gakreport_ValueDigits(int value, bool at_limit) {
  ReportValueDigits d;
  if (!at_limit) return d;
  d.limit_digits = true;
  // At the limit, 57 gives frame 5 at x 251 and frame 7 at x 259, while 8 gives only frame 8 at x
  // 259.
  if (value / 10 != 0) {
    d.frame[d.count] = (value / 10) % 10;
    d.x[d.count++] = 251;
  }
  d.frame[d.count] = value % 10;
  d.x[d.count++] = 259;
  return d;
}

bool Gakreport_ScrollShown(int rows) { return rows > GAKREPORT_VISIBLE_ROWS; }

int Gakreport_ScrollMax(int rows) { return Gakreport_ScrollShown(rows) ? rows - GAKREPORT_VISIBLE_ROWS : 0; }

int Gakreport_ScrollTo(int code, int thumb, int first_row, int rows) {
  int delta = 0;
  switch (code) {
    case SCBAR_LINE_UP:
      delta = -1;
      break;
    case SCBAR_LINE_DOWN:
      delta = 1;
      break;
    case SCBAR_PAGE_UP:
      delta = -GAKREPORT_PAGE_STEP;
      break;
    case SCBAR_PAGE_DOWN:
      delta = GAKREPORT_PAGE_STEP;
      break;
    case SCBAR_THUMB:
      delta = thumb - first_row;
      break;
    default:
      return -1;
  }
  // With 32 rows the range ends at 12: a page down from row 10 aims at 15 and is held at 12, and
  // another from 12 returns -1. For the thumb the sum is just the thumb's own position.
  const int target = std::clamp(first_row + delta, 0, Gakreport_ScrollMax(rows));
  return target == first_row ? -1 : target;
}

const char* Gakreport_DayKindText(int slot) {
  static const char* const kKinds[6] = {"Ａ", "Ｂ", "Ｃ", "室内", "雨天", "紅白戦"};
  return slot >= 0 && slot <= 5 ? Sj(kKinds[slot]) : "休み"_sj;
}

const char* Gakreport_WeekdayText(int weekday) {
  static const char* const kDays[7] = {"日", "月", "火", "水", "木", "金", "土"};
  // A weekday out of range falls back to index 0, so the table is never read outside its seven
  // entries.
  return Sj(kDays[weekday >= 0 && weekday <= 6 ? weekday : 0]);
}
