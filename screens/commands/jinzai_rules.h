// The talent search and recruiting screen's rules, without windows: who is
// on the recruiting list, which managers are offered, the remark a manager
// makes when she is taken off another errand, the range of her acceptance
// lines, the one-line scripts and the two commits into the ManagerRecord.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "screens/commands/conv.h"
#include "season/message.h"

// The two errands of the screen.
enum JinzaiCommand : int { JINZAI_NONE = -1, JINZAI_SEARCH = 0, JINZAI_RECRUIT = 1 };

// A club manager's errand (+50 bits 4-7).
enum ManagerTask : int {
  MANAGER_TASK_NONE = 0,
  MANAGER_TASK_SCOUTING = 1,
  MANAGER_TASK_SEARCH = 2,
  MANAGER_TASK_RECRUIT = 3,
};

// ManagerRecord bytes of the errands.
constexpr std::size_t MANAGER_TASK_BYTE = 50;       // bits 4-7 the errand, bits 0-3 kept
constexpr std::size_t MANAGER_TARGET_PREF = 51;     // scouting target prefecture, 255 none
constexpr std::size_t MANAGER_TARGET_SCHOOL = 52;   // scouting target school, 255 none
constexpr std::size_t MANAGER_SCOUT_DAYS = 53;      // scouting days done, 8 = report complete
constexpr std::size_t MANAGER_RECRUIT_TARGET = 54;  // the student's number (slot + 1), 0 none
constexpr std::size_t MANAGER_ABSENCE = 55;         // bits 0-4 absence, bits 5-7 search days left
constexpr std::size_t MANAGER_SEARCH_FLAG = 56;     // bit 0 while a talent search runs
constexpr std::size_t MANAGER_SEARCH_VALUE = 42;    // its grade picks the reply to a search order
constexpr std::size_t MANAGER_RECRUIT_VALUE = 45;   // its grade picks the reply to a recruiting order

// KounaiTable slots searched for the recruiting list, and the student bytes.
constexpr int JINZAI_LIST_SLOTS = 56;
constexpr std::size_t STUDENT_LISTED = 77;         // 1 = on the recruiting list
constexpr std::size_t STUDENT_UNRECRUITABLE = 78;  // 1 = cannot be recruited

constexpr int JINZAI_SEARCH_DAYS = 6;
constexpr int JINZAI_REMARKS = 6;  // the remarks of a recruiting order (0-2 scouting, 3-5 searching)

int Manager_Task(const ManagerRecord& m);
void Manager_SetTask(ManagerRecord& m, int task);  // bits 0-3 kept
// Offered by the command screens: +55 bits 0-4 clear.
bool Manager_Offered(const ManagerRecord& m);

// A student of KounaiTable slots 0..55 that the list shows: +77 = 1, +78 ≠ 1.
bool Jinzai_OnRecruitingList(const PlayerRecord& student);
// The students on the list, in slot order, into out (room for
// JINZAI_LIST_SLOTS); returns how many.
int Jinzai_RecruitingList(const PlayerRecord* kounai, const PlayerRecord** out);
int Jinzai_CountRecruitingList(const PlayerRecord* kounai);

// The remark a manager makes when the order takes her off another errand:
// the line number (0..5 of the recruiting remarks; for a talent search
// 0..2, line 2 then its own), drawn with Rand_Range, or -1 when she says
// nothing (the screen then goes on at once).
int Jinzai_DrawRemark(JinzaiCommand command, int task);
// The remark's text (UTF-8).
const char* Jinzai_RemarkText(JinzaiCommand command, int line);

// The lines an acceptance is drawn from.
struct JinzaiLineRange {
  int first, last;  // inclusive
  int mood;         // the manager's portrait backdrop
};
// By the grade (0 best .. 6) of the value the order reads and the
// manager's +0 bit 5.
JinzaiLineRange Jinzai_AcceptanceRange(JinzaiCommand command, int grade, bool bit5);
// The grade of the manager's value for the order (scale 1).
int Jinzai_AcceptanceGrade(JinzaiCommand command, const ManagerRecord& m);
// One draw: Rand_Range(first, last) of the manager's range.
int Jinzai_DrawAcceptance(JinzaiCommand command, const ManagerRecord& m);

// One line spoken by the manager (character 0 on the left, background 1,
// no choices), into entries[0..1] over text; the mood of the line.
void Jinzai_BuildLine(const char* cp932_text, int mood, ScriptEntry* entries, char* text, std::size_t size);
// The acceptance line `line` for the order, with the student's family
// name filled in where the line names him (CP932 into text). Returns the
// line's mood, or -1 for a line number out of range.
int Jinzai_AcceptanceText(JinzaiCommand command, int line, const PlayerRecord* student, char* text, std::size_t size);

// After the remark (or at once): whether OK is offered for a talent
// search by the manager's errand: 1 shown and enabled, 0 hidden and
// disabled, -1 left as it is.
int Jinzai_SearchOkAfterRemark(int task);

// The commits.
void Jinzai_CommitSearch(ManagerRecord& m);
void Jinzai_CommitRecruit(ManagerRecord& m, const PlayerRecord& student);
