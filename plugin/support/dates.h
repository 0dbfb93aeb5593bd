// Today's date for the event plug-ins: the decoding of the DateWord and of
// today's schedule code, today's calendar event code from the shared table
// of fixed days, and the date helpers. The school year starts in April;
// February always has 28 days.
//
// Saved values out of their range (a month of 12 to 15, a day above 30, a
// weekday of April 1 outside 0 to 6) never read outside a table: today's
// code and today's calendar event are then 0.
#pragma once

#include "plugin/support/context.h"

// Week of the month of the record's date, 1-based: days 1-7 are week 1,
// 8-14 week 2, and so on.
int Evl_WeekOfMonth(const SystemRecord& sys);

// 0-based day of the record's current month on which its n-th (1-based)
// given weekday (0 = Sunday) falls. Whether that day exists is not checked.
int Evl_DayOfNthWeekday(const SystemRecord& sys, int n, int weekday);

// Day of the school year (April 1 = 0) of calendar month 0-11 and 0-based
// day; -1 for a month outside 0-11.
int Evl_SchoolYearDay(int month, int day);

// Day of the school year of the n-th given weekday of calendar month 1-12
// (1 = January), from the schedule's weekday of April 1; -1 for a month
// outside 1-12.
int Evl_SchoolDayOfNthWeekday(const EvlContext& ctx, int month, int n, int weekday);

// The ScheduleCode of the record's date. With fold 1 a code of 100 or more
// becomes code mod 100 and a code from 15 to 99 code - 14 (a day that has
// run carries its code + 14). 0 when the date has no cell.
int Evl_ScheduleCodeOn(const EvlContext& ctx, const SystemRecord& sys, int fold);

// Days from the first day of the game's first month (SystemRecord +0 high
// nibble, its weekday in the DateWord's bits 0-2) to the n-th given weekday
// of calendar month 0-11; -1 for n above 6 or a month twelve months do not
// reach.
int Evl_DayOfYearOfNthWeekday(const EvlContext& ctx, int month, int n, int weekday);

// Days from the first day of the game's first month to month 0-11 and
// 0-based day; -1 for a month twelve months do not reach.
int Evl_DaysSinceFirstMonth(const EvlContext& ctx, int month, int day);

// Fills ctx.today from the DateWord and the schedule.
void Evl_LoadToday(EvlContext& ctx);

// Today's CalendarEventCode, or 0. Walks the fixed days 0 to 29 of today's
// month; the last row that matches wins. A shifting row that falls on a
// Sunday or a vacation day writes its code into the schedule's pending
// byte (+2980) and gives 0 at once; a row that does not match gives the
// pending code while that byte is not 0. The plug-in never clears the
// byte; the program's calendar does when it runs the moved event.
int Evl_TodaySpecialDay(EvlContext& ctx);
