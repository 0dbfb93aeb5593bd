// The school calendar: days of the school year (April 1 = day 0, March 31 =
// day 364), the yearly schedule of day codes and day marks, the table of
// fixed calendar days, and the writers of the tournament, exam and camp
// periods. Pure arithmetic over the SystemRecord's DateWord and the
// ScheduleRecord; February always has 28 days.
#pragma once

#include "data/records.h"
#include "plugin/special_days.h"

// --- Day codes and day marks -------------------------------------------------

// ScheduleCode: what a day of the schedule holds. A code gains
// SCHEDULE_RUN_OFFSET once its day has been lived through; a practice match
// against school k of the prefecture is 6 + 100 x (k + 1).
enum ScheduleCode : int {
  SCHED_NONE = 0,
  SCHED_PRACTICE_1 = 1,  // 1..4: practice with menu slot code - 1
  SCHED_PRACTICE_4 = 4,
  SCHED_TEAM_PRACTICE = 5,
  SCHED_PRACTICE_MATCH = 6,
  SCHED_REST = 7,
  SCHED_CAMP = 8,
  SCHED_EXAM = 9,
  SCHED_SUMMER_QUALIFIER = 10,
  SCHED_SUMMER_NATIONAL = 11,
  SCHED_AUTUMN_QUALIFIER = 12,
  SCHED_AUTUMN_REGIONAL = 13,
  SCHED_SPRING_INVITATIONAL = 14,
};
constexpr int SCHEDULE_RUN_OFFSET = 14;

// DayMarks: the kind of each day of the school year.
enum DayMark : int {
  MARK_SCHOOL_DAY = 0,
  MARK_VACATION = 2,
  MARK_HOLIDAY = 3,
  MARK_EXAMS = 4,
  MARK_SUMMER_QUALIFIER = 5,
  MARK_AUTUMN_QUALIFIER = 6,
  MARK_AUTUMN_REGIONAL = 7,
  MARK_SUMMER_NATIONAL = 8,
  MARK_SPRING_INVITATIONAL = 9,
  MARK_SCHOOL_EVENT = 10,
  MARK_CAMP = 12,
};

// --- Month lengths and days of the school year --------------------------------

// Days of calendar month 0..11 (January first).
int Cal_MonthDays(int month);
// School month 0..11 (April = 0) of calendar month 0..11.
int Cal_SchoolMonth(int month);
// Day of the school year of calendar month 0..11 and 0-based day of the month.
int Cal_DayOfSchoolYearFor(int month, int day);
// Day of the school year of a DateWord.
int Cal_SchoolDayOfWord(DateWord date);
// Today's day of the school year (the game's DateWord).
int Cal_DayOfSchoolYear();

// Week of the month of today: days 1-7 week 1, 8-14 week 2, ... 29-31 week 5.
int Cal_WeekOfMonth(const SystemRecord& sys);
// 0-based day of the current month of its n-th given weekday (0 = Sunday).
// Whether that day exists in the month is not checked.
int Cal_DayOfNthWeekday(const SystemRecord& sys, int n, int weekday);
// Day of the school year of the n-th given weekday of calendar month 1..12
// (1 = January) of the current school year, from the weekday of April 1.
int Cal_SchoolDayOfNthWeekday(const ScheduleRecord& sched, int month, int n, int weekday);

// --- The schedule ----------------------------------------------------------------

// The cell of day 0..364 of the school year: first-day offset + day.
int Cal_ScheduleCell(const ScheduleRecord& sched, int day);
// Folds a code: 100 and above -> code % 100; above 14 -> code - 14.
int Cal_FoldScheduleCode(int code);
// Today's code, folded when fold is 1.
int Cal_TodayScheduleCode(const SystemRecord& sys, const ScheduleRecord& sched, int fold);
// The mark and the code of day `day` of the school year; 0 for a day outside
// the year (before April 1 or after March 31), so that "yesterday" and "the
// next seven days" can be asked at either end of the year.
int Cal_DayMarkAt(const ScheduleRecord& sched, int day);
int Cal_DayCodeAt(const ScheduleRecord& sched, int day);

// Fills the 365 day marks (and the codes of the qualifier and exam periods)
// of the school year whose April 1 is the schedule's first-day offset.
void Cal_BuildDayMarks(ScheduleRecord& sched);

// The weekday (0 = Sunday) of April 1 of the school year of a date, from the
// date's own weekday: the column the schedule puts that April 1 in.
int Cal_AprilFirstWeekday(DateWord date);

// The periods the year learns later, each overwriting the codes planned on
// its days: the summer national tournament (from the 1st Saturday of August,
// 20 days), the training camp (2nd Sunday of August, 7), the autumn regional
// tournament (1st Sunday of November, 10) and the spring invitational (3rd
// Thursday of March, 11).
void Cal_MarkSummerNationalDays(ScheduleRecord& sched);
void Cal_MarkTrainingCampDays(ScheduleRecord& sched);
void Cal_MarkAutumnRegionalDays(ScheduleRecord& sched);
void Cal_MarkSpringInvitationalDays(ScheduleRecord& sched);

// The roll-over on April 1: the codes move back by whole weeks so that the
// plans already made for the new year's first days stay on their dates, the
// first-day offset becomes the weekday of the new April 1 and the marks are
// built anew.
void Cal_RollScheduleYear(ScheduleRecord& sched);

// --- Fixed calendar days ----------------------------------------------------------

// SpecialDay, SpecialDayTable and the rows at the start
// (SPECIAL_DAYS_AT_START) are shared with the event plug-ins.

// The program-wide table. Row 30 holds the event moved by a day (month, day,
// and in the code column the number of the moved row); -1 when empty.
SpecialDayTable& Cal_SpecialDays();
// Puts the table back to its starting state (row 30 empty).
void Cal_ResetSpecialDays();

// Row 0..30 of today's special day, or -1. A shifting row that falls on a
// Sunday or a vacation day is written into row 30 for the next day and is
// not today's; row 30 is emptied on the day it is found.
int Cal_FindSpecialDay(const SystemRecord& sys, const ScheduleRecord& sched);

// --- On the game's own schedule ------------------------------------------------------
//
// The same operations with the game's ScheduleRecord (Game_State()), in the
// shape the rest of the game calls them.
int Cal_SchoolDayOfNthWeekday(const SystemRecord& sys, int month, int n, int weekday);
int Cal_TodayScheduleCode(const SystemRecord& sys, int fold);
int Cal_FindSpecialDay(const SystemRecord& sys);
// A new game's schedule: its first-day offset becomes the weekday of April 1
// of the system date's school year, so that the schedule's weeks and the
// date's weekday are one calendar, and the day marks are built on it.
void Cal_BuildDayMarks(SystemRecord& sys);
void Cal_MarkSummerNationalDays(SystemRecord& sys);
void Cal_MarkTrainingCampDays(SystemRecord& sys);
void Cal_MarkAutumnRegionalDays(SystemRecord& sys);
void Cal_MarkSpringInvitationalDays(SystemRecord& sys);
void Cal_RollScheduleYear(SystemRecord& sys);
