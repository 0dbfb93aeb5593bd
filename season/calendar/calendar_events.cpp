#include "season/calendar/calendar_events.h"

#include <algorithm>

#include "data/game_state.h"
#include "data/school_people.h"
#include "data/team_guide.h"
#include "season/calendar/calendar.h"
#include "season/calendar/year_end.h"

namespace {

// SystemRecord bytes.
constexpr int kCalendarEventsAdvances = 0x1d;  // byte: won the summer qualifier
constexpr int kNationalFlag = 0x60;    // int32
constexpr int kCalendarEventsCampKind = 0x98;
constexpr int kQualified = 0x99;       // bit 2: chosen for the spring invitational
constexpr int kCalendarEventsTransferFlag = 0xa0;
constexpr int kDirectorStanding = 50;  // u16 of the DirectorRecord

// The date whose event was worked out, and its code.
struct DayEventMemo {
  bool valid = false;
  unsigned year = 0, month = 0, day = 0;
  int code = 0;
};
DayEventMemo g_memo;
// The date whose calendar row was found, and the row.
DayEventMemo g_row_memo;

// The row's event, by the date rules of the table: the walk over today's
// month, the moved event carried from yesterday, and the 1st of a month.
int FindTodaysCode(GameState& g) {
  const SystemRecord& sys = g.system;
  ScheduleRecord& sched = g.schedule;
  SpecialDayTable& rows = Cal_SpecialDays();
  const int month = static_cast<int>(DateWord_Month(sys.date));
  const int day = static_cast<int>(DateWord_Day(sys.date));
  const int weekday = static_cast<int>(DateWord_Weekday(sys.date));
  const int week = Cal_WeekOfMonth(sys);
  const int school_day = Cal_DayOfSchoolYearFor(month, day);
  const bool vacation = school_day >= 0 && school_day < SCHOOL_YEAR_DAYS && sched.marks[school_day] == MARK_VACATION;

  int result = CAL_EVENT_NONE;
  for (int r = 0; r < SPECIAL_DAY_MOVED_ROW; ++r) {
    const SpecialDay& row = rows[r];
    if (row.month != month) continue;
    if (row.day == day) {
      if ((vacation || weekday == 0) && row.shift == 1) {
        sched.carried_event = static_cast<I8>(row.code);
        SpecialDay& moved = rows[SPECIAL_DAY_MOVED_ROW];
        moved.month = row.month;
        moved.day = row.day + 1;
        moved.code = r;
        return -1;  // nothing today, not even the 1st of the month
      }
      result = row.code;
    } else if (row.week == week && row.weekday == weekday) {
      result = row.code;
    } else if (sched.carried_event != 0) {
      result = sched.carried_event;
      sched.carried_event = 0;
    }
  }
  return result;
}

// The event's effects on the records; returns the code the morning sees.
int ApplyEffects(GameState& g, int code) {
  SystemRecord& sys = g.system;
  switch (code) {
    case CAL_EVENT_ENTRANCE:
      Gen_GenerateKounai(g.kounai, g.school, kKounaiEntranceDay);
      return code;
    case CAL_EVENT_CAMP:
      return Rec_U8(sys, kCalendarEventsCampKind) != 0 ? code : CAL_EVENT_NONE;
    case CAL_EVENT_SCHOOL_TRIP:
      Cal_SetSchoolTrip(g.team.data(), g.managers.data(), g.kounai.data(), &g.school, 0);
      return code;
    case CAL_EVENT_TRIP_END_EARLY:
    case CAL_EVENT_TRIP_END_LATE: {
      // The trip runs from the 1st Monday of February to the Saturday after it.
      const int monday = Cal_SchoolDayOfNthWeekday(g.schedule, 2, 1, 1);
      const int saturday = Cal_SchoolDayOfNthWeekday(g.schedule, 2, 1, 6);
      const bool ends_today = code == CAL_EVENT_TRIP_END_EARLY ? monday < saturday : monday > saturday;
      if (ends_today) Cal_SetSchoolTrip(g.team.data(), g.managers.data(), g.kounai.data(), &g.school, 1);
      return CAL_EVENT_NONE;
    }
    case CAL_EVENT_SUMMER_NATIONAL:
      return Rec_U8(sys, kCalendarEventsAdvances) == 1 ? code : CAL_EVENT_NONE;
    case CAL_EVENT_INVITATIONAL: {
      if ((Rec_U8(sys, kQualified) & 2) == 0) return CAL_EVENT_NONE;
      Rec_SetI32(sys, kNationalFlag, 1);
      Rec_SetU16(g.director, kDirectorStanding,
                 static_cast<U16>(std::min(999, Rec_U16(g.director, kDirectorStanding) + 30)));
      Guide_RollSchoolComments(g.school);
      g.school.team_base = static_cast<U8>(std::min(255, g.school.team_base + 30));
      Cal_MarkSpringInvitationalDays(g.schedule);
      return code;
    }
    default:
      return code;
  }
}

}  // namespace

int Cal_RunSpecialDay(HWND /*owner*/) {
  GameState& g = Game_State();
  const DateWord date = g.system.date;
  const unsigned year = DateWord_Year(date), month = DateWord_Month(date), day = DateWord_Day(date);
  if (g_memo.valid && g_memo.year == year && g_memo.month == month && g_memo.day == day) return g_memo.code;

  int code = FindTodaysCode(g);
  if (code < 0) {
    code = CAL_EVENT_NONE;
  } else {
    code = ApplyEffects(g, code);
    if (day == 0 && code == CAL_EVENT_NONE) {
      code = static_cast<int>(month) + CAL_EVENT_MONTH_FIRST;
      Rec_SetU8(g.system, kCalendarEventsTransferFlag, 0);
    }
  }
  g_memo = DayEventMemo{true, year, month, day, code};
  return code;
}

int Cal_TodaySpecialRow(const SystemRecord& sys, const ScheduleRecord& sched) {
  const unsigned year = DateWord_Year(sys.date), month = DateWord_Month(sys.date), day = DateWord_Day(sys.date);
  if (g_row_memo.valid && g_row_memo.year == year && g_row_memo.month == month && g_row_memo.day == day) {
    return g_row_memo.code;
  }
  const int row = Cal_FindSpecialDay(sys, sched);
  g_row_memo = DayEventMemo{true, year, month, day, row};
  return row;
}

void Cal_ResetDayEvents() {
  g_memo = DayEventMemo{};
  g_row_memo = DayEventMemo{};
  Cal_ResetSpecialDays();
}
