// One school year, April 1 to April 1, on the season's own calls with
// nothing waiting on a clock: each morning's calendar event, the day's
// practice, the other prefectures' tournaments at the ends of the two
// qualifiers, the other schools' four yearly updates and the evening's day
// advance. Shared by the year benchmark and the year's golden test, so that
// both drive the same calls in the same order.
#pragma once

#include "data/data_files.h"
#include "data/game_state.h"
#include "season/calendar/calendar.h"
#include "season/calendar/calendar_events.h"
#include "season/calendar/day_advance.h"
#include "season/calendar/other_schools.h"
#include "season/calendar/year_end.h"
#include "season/tournament/tournament.h"
#include "season/training/practice.h"

namespace seasontest {

// The phases of a day, for a caller that times them.
enum class YearPhase { kCalendar, kPractice, kTournaments, kAdvance };

inline int YearCodeOfDay(int day) {
  const ScheduleRecord& s = Game_State().schedule;
  const int cell = Cal_ScheduleCell(s, day);
  return cell >= 0 && cell < SCHEDULE_CELLS ? Cal_FoldScheduleCode(s.codes[cell]) : 0;
}

// Runs the year from the game's April 1. `timed(phase, step)` runs each
// step (a callable without arguments) and may time it; the other schools'
// updates of the new members' day and the summer's end are not inside a
// phase (the day advance's April update is). Returns true when the year
// ended on April 1 of the next year.
template <class Timed>
bool RunSeasonYear(Timed&& timed) {
  GameState& g = Game_State();
  for (int day = 0; day < SCHOOL_YEAR_DAYS; ++day) {
    int event = 0;
    timed(YearPhase::kCalendar, [&] {
      event = Cal_RunSpecialDay(nullptr);
      if (event == CAL_EVENT_GRADUATION) {
        Cal_GraduateSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), 0);
      }
    });
    if (event == CAL_EVENT_NEW_MEMBERS) {
      Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_INTAKE);
      Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_GROWTH);
    }

    const int code = YearCodeOfDay(day);
    if ((code >= 1 && code <= 5) || code == 7 || code == 8) {
      timed(YearPhase::kPractice, [&] {
        Train_ApplyDailyPractice(g.team, g.school, g.system, code, g.director, g.managers.data());
      });
    }
    // The last day of a qualifier: the other prefectures play theirs; the
    // summer's ends the third-years' club days.
    if ((code == SCHED_SUMMER_QUALIFIER || code == SCHED_AUTUMN_QUALIFIER) && YearCodeOfDay(day + 1) != code) {
      timed(YearPhase::kTournaments, [&] {
        if (code == SCHED_SUMMER_QUALIFIER) {
          Tnmt_PlayOtherSummerQualifiers();
        } else {
          Tnmt_PlayOtherAutumnQualifiers();
          Tnmt_PlayOtherRegionals();
        }
      });
      if (code == SCHED_SUMMER_QUALIFIER) {
        Cal_RetireSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data());
        Cal_UpdateOtherSchools(DATA_FOLDER_GAME, OTHER_SCHOOLS_GRADUATION);
      }
    }

    timed(YearPhase::kAdvance, [&] { Cal_AdvanceDay(&g.system); });
  }
  return DateWord_Year(g.system.date) == 1 && DateWord_Month(g.system.date) == 3 && DateWord_Day(g.system.date) == 0;
}

inline bool RunSeasonYear() {
  return RunSeasonYear([](YearPhase, auto&& step) { step(); });
}

}  // namespace seasontest
