// The scouting screen's rules, without windows: the schools offered (the
// own prefecture without the own school), which manager already scouts a
// school, the level marks of a scout, the names it shows, the question a
// manager asks, her confirmation and the commit of a dispatch on the
// screen's copy of the six managers.
#pragma once

#include <cstddef>

#include "data/records.h"

// The report of a finished scouting stays readable this many days.
constexpr int CHOUSA_REPORT_DAYS = 30;
constexpr int CHOUSA_MAX_MARKS = 9;
constexpr int CHOUSA_NAME_BYTES = 14;
constexpr int CHOUSA_QUESTIONS = 11;  // lines 0..10 of the question
constexpr int CHOUSA_CONFIRMATIONS = 5;

// SystemRecord bytes: the schools the director knows (ten prefecture
// bytes, then ten signed 16-bit school numbers) and the days each
// manager's finished report stays valid.
constexpr std::size_t SYSTEM_KNOWN_PREFECTURES = 62;
constexpr std::size_t SYSTEM_KNOWN_SCHOOLS = 72;
constexpr int SYSTEM_KNOWN_ENTRIES = 10;
constexpr std::size_t SYSTEM_REPORT_DAYS = 33286;

// The schools the grid lists: every number of the prefecture's row count
// (at most 220) but the own one, in order. out has room for 220; returns
// how many.
int Chousa_SchoolNumbers(const PrefectureTable& prefectures, int prefecture, int own_school, int* out);
// Row r of the grid: school r before the own school, r + 1 from it on.
int Chousa_SchoolOfRow(int row, int own_school);

// The first of managers 0 .. count - 1 who scouts school number `school`
// (task 1 and +52 equal; the prefecture is not compared), or -1.
int Chousa_FindScout(const ManagerRecord* managers, int count, int school);

// The scout's level marks: +53, and one more when her target is one of
// the known schools (compared as signed values, so a stored -1 matches no
// target); at most 9.
int Chousa_LevelMarks(const ManagerRecord& scout, const SystemRecord& system);

// The 14-byte name of a school by the name setting, terminated, into out
// (at least 15 bytes).
void Chousa_SchoolName(const SchoolRecord& school, const SystemRecord& system, char* out);
// The name of master entry [prefecture][school]; empty when the pair lies
// outside the table (255 for none, or damaged bytes).
void Chousa_TargetName(const SchoolDatabase& db, const SystemRecord& system, int prefecture, int school, char* out);

// The question a manager asks by her errand: line 0..10 drawn with
// Rand_Range (0-2 of which school, 3-7 already scouting, 8-10 on talent
// search); an errand above 2 asks like an idle manager.
int Chousa_DrawQuestion(int task);
// The mood of a question line.
int Chousa_QuestionMood(int line);
// The question's text in CP932: lines 3 and 4 around the current target's
// name, the others from the scouting lines. Empty for a line out of range.
void Chousa_QuestionText(int line, const char* target_name, char* out, std::size_t size);

// The confirmation: opener r + name + closer r (UTF-8 pieces; CP932 out).
void Chousa_ConfirmText(int r, const char* cp932_name, char* out, std::size_t size);

// The days a manager's report stays valid: only managers 0 .. 5 have a
// byte; other indices read 0 and write nothing.
int Chousa_ReportDays(const SystemRecord& system, int index);
void Chousa_SetReportDays(SystemRecord& system, int index, int days);

// The dispatch, on the screen's copy of the managers: the chosen manager
// takes the school (and the days done of a displaced scout, who loses her
// target), her report days start again and any talent search ends.
// add_menu (may be null) is told of the dispatch once the target is set.
void Chousa_Commit(ManagerRecord& chosen, ManagerRecord* displaced, const SchoolRecord& school, SystemRecord& system,
                   void (*add_menu)(int index, const char* cp932_name));
