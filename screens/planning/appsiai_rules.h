// The rules of the practice-match applications, plain code over the
// records: the asked school's answer when the director applies, the Monday
// roll with which one or two schools of the prefecture ask for a match on
// the coming weekend, the day and the cell of that weekend, the club
// manager who reports it, what the chosen line accepts and the texts of
// the request and the answers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/records.h"

constexpr int APPSIAI_ANSWERS = 21;
// The asked school's answer by index: 0..6 between schools of about the
// same grade, 7..13 from a stronger school, 14..20 from a weaker one.
extern const char* const kAppsiaiAnswerTexts[APPSIAI_ANSWERS];

// The answer the asked school gives: from |own - chosen| < 2 one of 0..6,
// else one of 7..13 when the own grade is not the higher, 14..20 when it
// is. Draws Rand_Range(0, 6) once.
int Appsiai_AnswerIndex(int own_grade, int chosen_grade);

// A school's name from its record, up to 14 bytes (the second form when
// bit 3 of the system flags asks), never ending inside a double-byte
// character; out holds at least 15 bytes.
void Appsiai_SchoolName(const SystemRecord& system, const SchoolRecord& school, char* out);

// --- The Monday request ---------------------------------------------------------

// The chance of a school asking, by the grade difference 0..6: the roll
// passes when Rand_Range(0, 99) is above the value, so a school of the
// own grade rarely asks and a distant one nearly always.
constexpr int RequestRollThreshold[7] = {95, 75, 55, 35, 15, 5, 1};

// The request counter's value from which a Monday may bring a request.
constexpr int APPEVE_COUNTER_MIN = 7;

// Roll results.
constexpr int APPEVE_NONE = 0;
constexpr int APPEVE_FIRST = 1;
constexpr int APPEVE_SECOND = 2;
constexpr int APPEVE_BOTH = 3;

struct AppeveRollInput {
  const SystemRecord* system = nullptr;      // date, prefecture (+1), counter (+3)
  const ScheduleRecord* schedule = nullptr;  // codes and DayMarks
  const SchoolRecord* own = nullptr;         // number (+0) and grade (+4)
  const SchoolRecord* schools = nullptr;     // the schools of the own prefecture, by number
  int school_count = 0;                      // from the prefecture's entry
};

struct AppeveRoll {
  int result = APPEVE_NONE;
  int day_offset = 0;  // 6 Saturday, 7 Sunday, from the Monday's week start
  int first = 0;
  int second = 0;
};

// Monday's roll: no request unless the counter (signed) is at 7 or more and
// today is a Monday; none when today or the weekend day is marked above 3,
// lies past March 31 or already holds a practice match; then the counter's
// chance (Rand_Range(0, 100) against 5 x counter + 15), two different
// schools (none with fewer than two in the prefecture) and each one's own
// roll against RequestRollThreshold. Returns the result.
int Appeve_RollRequest(const AppeveRollInput& in, AppeveRoll* out);

// The day of the month (1-based) of the weekend day day_offset days on from
// the start of today's week.
int Appeve_RequestDay(DateWord date, int day_offset);

// The schedule cell of that weekend day: F + today's day of the school
// year + day_offset - weekday.
int Appeve_TargetCell(const ScheduleRecord& schedule, DateWord date, int day_offset);

// The club manager who reports the request: the last (index order) whose
// +41 is 0 and whose +55 has its low five bits 0; else the last club
// manager; -1 for a club without one.
int Appeve_ReportingManager(const ManagerRecord* managers, int count);

// The school the chosen line (1..3) accepts for a roll result: 0 the first,
// 1 the second, -1 none (declined).
int Appeve_AcceptedSchool(int result, int line);

// Writes the accepted school's practice match into the weekend cell and
// clears the request counter.
void Appeve_Accept(SystemRecord& system, ScheduleRecord& schedule, int school, int day_offset);

// The texts of the request, its choices and the answer (CP932), with the
// names of the asking schools; out holds at least 256 bytes.
void Appeve_FormatRequest(char* out, std::size_t size, int result, const char* first, const char* second, int day);
void Appeve_FormatChoices(char* out, std::size_t size, int result, const char* first, const char* second);
void Appeve_FormatAnswer(char* out, std::size_t size, int result, int line, const char* first, const char* second);
// The choices of the request: 2 for one school, 3 for both.
int Appeve_ChoiceCount(int result);
