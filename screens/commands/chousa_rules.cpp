/*
 * Decides which schools can be scouted and by whom, words the conversation and books the dispatch,
 * all on records passed in by the caller. The school number ties the steps together: the list
 * gives the number behind a grid row, the scout search compares it with the managers' target
 * bytes, and the commit stores it there. A manager's errand picks a question line, and that line
 * then fixes both the mood and the text.
 */
#include "screens/commands/chousa_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/jinzai_rules.h"
#include "screens/commands/lines/chousa.tsv.h"

namespace {

// Opener and closer are paired by index, so a new phrase goes into both arrays at the same place.
// Index 2 gives "では", the name, then "を調査します。".
const char* const kOpeners[CHOUSA_CONFIRMATIONS] = {"わかりました！　", "それでは", "では", "了解！　", "それじゃ、"};
const char* const kClosers[CHOUSA_CONFIRMATIONS] = {"を調査してきます！", "を調査しますね。", "を調査します。",
                                                    "の調査に向かいます！", "に行って来ます～。"};

constexpr int kNeutral = 14, kTroubled = 15;

// Question lines 0-2, 5-7 and 8-10 come from the scouting lines.
const ConvLine* StoredQuestion(int line) {
  if (line >= 0 && line <= 2) return &Conv_Block(convlines::kChousaAskIdle, line).lines[0];
  if (line >= 5 && line <= 7) return &Conv_Block(convlines::kChousaAskSwitch, line - 5).lines[0];
  if (line >= 8 && line <= 10) return &Conv_Block(convlines::kChousaAskSearch, line - 8).lines[0];
  return nullptr;
}

}  // namespace

int Chousa_SchoolNumbers(const PrefectureTable& prefectures, int prefecture, int own_school, int* out) {
  if (prefecture < 0 || prefecture >= PREFECTURES) return 0;
  // The cap keeps a larger stored count from overrunning out. With five schools and own school 2
  // the list is 0, 1, 3, 4; an own number outside the count removes nothing.
  const int count =
      std::min<int>(prefectures[static_cast<std::size_t>(prefecture)].school_count, SCHOOLS_PER_PREFECTURE);
  int n = 0;
  for (int school = 0; school < count; ++school) {
    if (school != own_school) out[n++] = school;
  }
  return n;
}

// Gives the same number as the list above without building it: with own school 2, row 1 is school
// 1 and row 2 is school 3. The row is not checked against the list's length.
int Chousa_SchoolOfRow(int row, int own_school) { return row < own_school ? row : row + 1; }

int Chousa_FindScout(const ManagerRecord* managers, int count, int school) {
  count = std::clamp(count, 0, SCHOOL_MANAGERS);
  for (int i = 0; i < count; ++i) {
    const ManagerRecord& m = managers[i];
    // The errand is tested too, so a number left with a manager on another errand does not count.
    if (Manager_Task(m) == MANAGER_TASK_SCOUTING && Rec_U8(m, MANAGER_TARGET_SCHOOL) == school) return i;
  }
  return -1;
}

int Chousa_LevelMarks(const ManagerRecord& scout, const SystemRecord& system) {
  int marks = Rec_U8(scout, MANAGER_SCOUT_DAYS);
  const int prefecture = Rec_U8(scout, MANAGER_TARGET_PREF);
  const int school = Rec_U8(scout, MANAGER_TARGET_SCHOOL);
  for (int k = 0; k < SYSTEM_KNOWN_ENTRIES; ++k) {
    const int known_prefecture = static_cast<std::int8_t>(Rec_U8(system, SYSTEM_KNOWN_PREFECTURES + k));
    const int known_school = static_cast<std::int16_t>(Rec_U16(system, SYSTEM_KNOWN_SCHOOLS + 2 * k));
    if (known_prefecture == prefecture && known_school == school) {
      // Stopping at the first match keeps a school listed twice from adding two marks. Three days
      // and a known target give 4; nine days and a known target are cut from 10 to 9.
      ++marks;
      break;
    }
  }
  return std::min(marks, CHOUSA_MAX_MARKS);
}

void Chousa_SchoolName(const SchoolRecord& school, const SystemRecord& system, char* out) {
  const char* name = System_SecondSchoolName(system) ? school.name2 : school.name;
  // A name shorter than the field ends at its own zero; one that fills all 14 bytes needs the zero
  // added below.
  std::memcpy(out, name, CHOUSA_NAME_BYTES);
  out[CHOUSA_NAME_BYTES] = 0;
}

void Chousa_TargetName(const SchoolDatabase& db, const SystemRecord& system, int prefecture, int school, char* out) {
  out[0] = 0;
  if (prefecture < 0 || prefecture >= PREFECTURES || school < 0 || school >= SCHOOLS_PER_PREFECTURE) return;
  Chousa_SchoolName(db[static_cast<std::size_t>(prefecture)][static_cast<std::size_t>(school)], system, out);
}

int Chousa_DrawQuestion(int task) {
  // This range mixes two kinds: 3 and 4 name the current target, 5 to 7 are stored lines.
  if (task == MANAGER_TASK_SCOUTING) return Rand_Range(3, 7);
  if (task == MANAGER_TASK_SEARCH) return Rand_Range(8, 10);
  return Rand_Range(0, 2);
}

int Chousa_QuestionMood(int line) { return line <= 2 ? kNeutral : kTroubled; }

void Chousa_QuestionText(int line, const char* target_name, char* out, std::size_t size) {
  if (size == 0) return;
  out[0] = 0;
  if (line == 3) {
    std::snprintf(out, size, "%s%s%s", Sj("今、"), target_name, Sj("を調査してますが…？"));
  } else if (line == 4) {
    std::snprintf(out, size, "%s%s", target_name, Sj("を調査してるんですけど、他の学校を調査するんですね？"));
  } else if (const ConvLine* stored = StoredQuestion(line)) {
    std::snprintf(out, size, "%s", stored->text);
  }
}

void Chousa_ConfirmText(int r, const char* cp932_name, char* out, std::size_t size) {
  if (size == 0) return;
  out[0] = 0;
  if (r < 0 || r >= CHOUSA_CONFIRMATIONS) return;
  const std::string opener = Sj(kOpeners[r]);
  std::snprintf(out, size, "%s%s%s", opener.c_str(), cp932_name, Sj(kClosers[r]));
}

int Chousa_ReportDays(const SystemRecord& system, int index) {
  if (index < 0 || index >= SCHOOL_MANAGERS) return 0;
  return Rec_U8(system, SYSTEM_REPORT_DAYS + static_cast<std::size_t>(index));
}

void Chousa_SetReportDays(SystemRecord& system, int index, int days) {
  if (index < 0 || index >= SCHOOL_MANAGERS) return;
  Rec_SetU8(system, SYSTEM_REPORT_DAYS + static_cast<std::size_t>(index), static_cast<U8>(days));
}

void Chousa_Commit(ManagerRecord& chosen, ManagerRecord* displaced, const SchoolRecord& school, SystemRecord& system,
                   void (*add_menu)(int index, const char* cp932_name)) {
  Rec_SetU8(chosen, MANAGER_TARGET_PREF, Rec_U8(school, 3));
  Rec_SetU8(chosen, MANAGER_TARGET_SCHOOL, Rec_U8(school, 0));
  Rec_SetU8(chosen, MANAGER_SCOUT_DAYS, 0);
  if (add_menu) {
    char name[CHOUSA_NAME_BYTES + 1];
    Chousa_SchoolName(school, system, name);
    add_menu(static_cast<int>(Manager_Index(chosen)), name);
  }
  // Must run before the block below clears the displaced scout's days. If she had done 5, the
  // chosen manager starts at 5; without her the 0 set above stays.
  if (displaced) Rec_SetU8(chosen, MANAGER_SCOUT_DAYS, Rec_U8(*displaced, MANAGER_SCOUT_DAYS));
  Manager_SetTask(chosen, MANAGER_TASK_SCOUTING);
  Chousa_SetReportDays(system, static_cast<int>(Manager_Index(chosen)), 0);
  // displaced has to be a different manager from chosen, or this block would wipe the errand and
  // target just set.
  if (displaced) {
    Manager_SetTask(*displaced, MANAGER_TASK_NONE);
    Rec_SetU8(*displaced, MANAGER_TARGET_PREF, 255);
    Rec_SetU8(*displaced, MANAGER_TARGET_SCHOOL, 255);
    Rec_SetU8(*displaced, MANAGER_SCOUT_DAYS, 0);
  }
  Rec_SetU8(chosen, MANAGER_SEARCH_FLAG, static_cast<U8>(Rec_U8(chosen, MANAGER_SEARCH_FLAG) & ~1));
  // Keeps the low five bits and clears the upper three, so 0xA3 becomes 0x03.
  Rec_SetU8(chosen, MANAGER_ABSENCE, static_cast<U8>(Rec_U8(chosen, MANAGER_ABSENCE) & 0x1F));
}
