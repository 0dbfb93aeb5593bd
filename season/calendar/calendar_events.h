// The morning's calendar event: today's CalendarEventCode from the table of
// fixed days (an event moved off a Sunday or a vacation day comes the next
// day), with its direct effects on the game records.
#pragma once

#include "data/records.h"
#include "platform/win_types.h"

enum CalendarEventCode : int {
  CAL_EVENT_NONE = 0,
  CAL_EVENT_ENTRANCE = 1,        // April 8: the school people are made anew
  CAL_EVENT_BUDGET_MEETING = 2,  // April 20
  CAL_EVENT_CHRISTMAS_DAY = 5,
  CAL_EVENT_THIRD_TERM = 6,      // January 8
  CAL_EVENT_GRADUATION = 7,      // February 28
  CAL_EVENT_SPRING_BREAK = 8,    // March 20
  CAL_EVENT_NEW_MEMBERS = 10,    // 4th Monday of April: other schools' intake and growth
  CAL_EVENT_EXAMS = 12,
  CAL_EVENT_CAMP = 17,           // 2nd Sunday of August, with a booked camp
  CAL_EVENT_SCHOOL_TRIP = 21,    // 1st Monday of February
  CAL_EVENT_TRIP_END_EARLY = 30, // 1st Saturday of February
  CAL_EVENT_TRIP_END_LATE = 31,  // 2nd Saturday of February
  CAL_EVENT_MONTH_FIRST = 25,    // + calendar month on the 1st of a month without another event
  CAL_EVENT_SUMMER_NATIONAL = 96,
  CAL_EVENT_INVITATIONAL = 97,
  CAL_EVENT_SECOND_TERM = 98,    // September 1
  CAL_EVENT_SUMMER_BREAK = 99,   // July 21
};

// Today's calendar event. The first call of a date applies the event's
// direct effects and keeps the code; every later call of that date returns
// the kept code and changes nothing (the morning asks twice).
int Cal_RunSpecialDay(HWND owner);

// Today's row of the fixed calendar days (Cal_FindSpecialDay), found once
// per date and kept: the search empties the moved-event row when it finds
// it, so every later ask of the same date gets the kept answer.
int Cal_TodaySpecialRow(const SystemRecord& sys, const ScheduleRecord& sched);

// Forgets the kept code of the day and the moved event (a new game or a
// loaded one starts its morning afresh).
void Cal_ResetDayEvents();
