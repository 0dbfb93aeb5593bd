/*
 * Reads and writes the byte fields of a ManagerRecord that say which errand she is on, and picks
 * what she says when given a talent search or recruiting order. A screen first draws and shows a
 * remark if the order interrupts another errand, then draws an acceptance line whose range depends
 * on the grade of one manager value, and finally commits the order. The text helpers only fill
 * buffers owned by the caller. The records change only in Manager_SetTask and the two commits,
 * which call it.
 */
#include "screens/commands/jinzai_rules.h"

#include <cstdio>
#include <cstring>

#include "media/grade.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/lines/jinzai.tsv.h"

namespace jinzai_rules {
namespace {

// What a manager says when the order takes her off another errand. The
// talent search has its own third line.
const char* const kRemarks[JINZAI_REMARKS] = {
    "今、他校調査中なんですけど？　まあ、監督が言うならやりますけど。",
    "他校調査中でーす。いいんですね？",
    "私、他校調査中なんですけど、勧誘に切り替えますよ？",
    "今、人材発掘中なんですけど？　まあ、監督が言うならやりますけど。",
    "人材発掘中でーす。いいんですね？",
    "私、人材発掘中なんですけど、勧誘に切り替えますよ？",
};
const char* const kSearchRemark2 = "私、他校調査中なんですけど、人材発掘に切り替えますよ？";

constexpr std::uint8_t kManagerCharacter = 0;
constexpr std::uint8_t kClubRoom = 1;
constexpr int kCheerful = 13, kNeutral = 14, kTroubled = 15;

const ConvBlockList& AcceptanceLines(JinzaiCommand command) {
  return command == JINZAI_SEARCH ? convlines::kJinzaiSearchAccept : convlines::kJinzaiRecruitAccept;
}

}  // namespace
}  // namespace jinzai_rules

int Manager_Task(const ManagerRecord& m) { return Rec_U8(m, MANAGER_TASK_BYTE) >> 4; }

// Replaces the upper four bits and keeps the lower four: byte 0x15 with task 2 gives 0x05 | 0x20 =
// 0x25. A task above 15 loses its higher bits.
void Manager_SetTask(ManagerRecord& m, int task) {
  Rec_SetU8(m, MANAGER_TASK_BYTE, static_cast<U8>((Rec_U8(m, MANAGER_TASK_BYTE) & 0x0F) | ((task & 0x0F) << 4)));
}

// The mask drops the search days in bits 5-7, so a manager fresh from Jinzai_CommitSearch (0xC0
// with no absence) still counts as offered.
bool Manager_Offered(const ManagerRecord& m) { return (Rec_U8(m, MANAGER_ABSENCE) & 0x1F) == 0; }

bool Jinzai_OnRecruitingList(const PlayerRecord& student) {
  return Rec_U8(student, STUDENT_LISTED) == 1 && Rec_U8(student, STUDENT_UNRECRUITABLE) != 1;
}

// A null out only counts, which is how Jinzai_CountRecruitingList uses it. The pointers written
// refer into kounai itself, so they are good only as long as that table is. A null table gives 0.
int Jinzai_RecruitingList(const PlayerRecord* kounai, const PlayerRecord** out) {
  int n = 0;
  if (!kounai) return 0;
  for (int slot = 0; slot < JINZAI_LIST_SLOTS; ++slot) {
    if (!Jinzai_OnRecruitingList(kounai[slot])) continue;
    if (out) out[n] = &kounai[slot];
    ++n;
  }
  return n;
}

int Jinzai_CountRecruitingList(const PlayerRecord* kounai) { return Jinzai_RecruitingList(kounai, nullptr); }

// Repeating the errand she is already on draws nothing: a search order to a searching manager, or
// a recruiting order to a recruiting one, returns -1.
int Jinzai_DrawRemark(JinzaiCommand command, int task) {
  if (task == MANAGER_TASK_SCOUTING) return Rand_Range(0, 2);
  if (command == JINZAI_RECRUIT && task == MANAGER_TASK_SEARCH) return Rand_Range(3, 5);
  return -1;
}

const char* Jinzai_RemarkText(JinzaiCommand command, int line) {
  if (line < 0 || line >= JINZAI_REMARKS) return "";
  if (command == JINZAI_SEARCH && line == 2) return jinzai_rules::kSearchRemark2;
  return jinzai_rules::kRemarks[line];
}

// The bit widens only the top end of a range: a recruiting order at grade 3 draws from 0..6 with
// it and 0..4 without, while a search order at grade 3 gives 5..9 either way.
JinzaiLineRange Jinzai_AcceptanceRange(JinzaiCommand command, int grade, bool bit5) {
  if (command == JINZAI_SEARCH) {
    if (grade <= 1) return {0, bit5 ? 3 : 4, jinzai_rules::kCheerful};
    if (grade >= 5) return {10, 13, jinzai_rules::kTroubled};
    return {5, 9, jinzai_rules::kNeutral};
  }
  if (grade >= 5) return {8, 15, jinzai_rules::kTroubled};
  if (grade <= 1) return {0, bit5 ? 7 : 4, jinzai_rules::kNeutral};
  return {0, bit5 ? 6 : 4, jinzai_rules::kNeutral};
}

int Jinzai_AcceptanceGrade(JinzaiCommand command, const ManagerRecord& m) {
  return Gen_GradeOfValue(Rec_U8(m, command == JINZAI_SEARCH ? MANAGER_SEARCH_VALUE : MANAGER_RECRUIT_VALUE), 1);
}

int Jinzai_DrawAcceptance(JinzaiCommand command, const ManagerRecord& m) {
  const JinzaiLineRange r = Jinzai_AcceptanceRange(command, Jinzai_AcceptanceGrade(command, m), Manager_Female(m) != 0);
  return Rand_Range(r.first, r.last);
}

void Jinzai_BuildLine(const char* cp932_text, int mood, ScriptEntry* entries, char* text, std::size_t size) {
  std::snprintf(text, size, "%s", cp932_text);
  // The entry keeps a pointer to text, so that buffer must outlive the script. entries needs room
  // for two, as the second is zeroed.
  entries[0] = ScriptEntry{text,        jinzai_rules::kManagerCharacter,
                           SCRIPT_NONE, static_cast<std::uint8_t>(mood),
                           SCRIPT_NONE, SCRIPT_SPEAKER_LEFT,
                           0,           jinzai_rules::kClubRoom};
  std::memset(&entries[1], 0, sizeof(ScriptEntry));
}

int Jinzai_AcceptanceText(JinzaiCommand command, int line, const PlayerRecord* student, char* text, std::size_t size) {
  const ConvBlockList& list = jinzai_rules::AcceptanceLines(command);
  if (line < 0 || line >= list.count || size == 0) return -1;
  const ConvLine& l = Conv_Block(list, line).lines[0];
  std::snprintf(text, size, "%s", l.text);
  // One byte longer than the record's field and zeroed, so a name that fills the field still ends
  // in a null. Without a student the name stays empty.
  char name[sizeof student->family_name + 1] = {};
  if (student) std::memcpy(name, student->family_name, sizeof student->family_name);
  Conv_FillField(text, size, "student", name);
  // The mood comes from the conversation line itself, not from the mood in Jinzai_AcceptanceRange.
  return l.left_face;
}

int Jinzai_SearchOkAfterRemark(int task) {
  if (task == MANAGER_TASK_NONE || task == MANAGER_TASK_SCOUTING) return 1;
  if (task == MANAGER_TASK_SEARCH) return 0;
  return -1;
}

void Jinzai_CommitSearch(ManagerRecord& m) {
  Manager_SetTask(m, MANAGER_TASK_SEARCH);
  Rec_SetU8(m, MANAGER_SEARCH_FLAG, static_cast<U8>(Rec_U8(m, MANAGER_SEARCH_FLAG) | 1));
  // Six days shifted up give 6 << 5 = 192, which fits the three bits; the absence in bits 0-4 is
  // kept.
  Rec_SetU8(m, MANAGER_ABSENCE, static_cast<U8>((Rec_U8(m, MANAGER_ABSENCE) & 0x1F) | (JINZAI_SEARCH_DAYS << 5)));
  Rec_SetU8(m, MANAGER_TARGET_PREF, 255);
  Rec_SetU8(m, MANAGER_TARGET_SCHOOL, 255);
  Rec_SetU8(m, MANAGER_SCOUT_DAYS, 0);
  Rec_SetU8(m, MANAGER_RECRUIT_TARGET, 0);
}

void Jinzai_CommitRecruit(ManagerRecord& m, const PlayerRecord& student) {
  Manager_SetTask(m, MANAGER_TASK_RECRUIT);
  Rec_SetU8(m, MANAGER_SEARCH_FLAG, static_cast<U8>(Rec_U8(m, MANAGER_SEARCH_FLAG) & ~1));
  // Clears the search days left over from a talent search and keeps the absence bits.
  Rec_SetU8(m, MANAGER_ABSENCE, static_cast<U8>(Rec_U8(m, MANAGER_ABSENCE) & 0x1F));
  Rec_SetU8(m, MANAGER_TARGET_PREF, 255);
  Rec_SetU8(m, MANAGER_TARGET_SCHOOL, 255);
  Rec_SetU8(m, MANAGER_SCOUT_DAYS, 0);
  Rec_SetU8(m, MANAGER_RECRUIT_TARGET, Rec_U8(student, 0));
}
