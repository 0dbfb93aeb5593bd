/*
 * Holds the order of the school-creation screens as a table, plus the rules those screens apply to
 * plain values and records. Typed text goes through Making_ReadName, which cuts on whole
 * characters both before and after widening. MakingSchool_BuildNewSchool combines that name with
 * the kind from the list selection and the school limit, and leaves the record alone until both
 * checks have passed. The MakingKousyo functions turn a row and a value into list lengths, scroll
 * starts and digit positions.
 */
#include "screens/making/making_rules.h"

#include <algorithm>
#include <cstring>

#include "app/shell/scene_ids.h"
#include "data/prefecture_map.h"
#include "media/text_draw.h"
#include "platform/cp932.h"

// Neighbouring rows mirror each other: a row's next is the scene below it and its back the scene
// above. A screen put in between needs both neighbours changed.
const MakingChainRow MakingChain[MAKING_CHAIN_SCREENS] = {
    {SCENE_MAKING_EVENT_MODE, 528, 38, SCENE_MAKING_SCHOOL, SCENE_TOP_MENU},
    {SCENE_MAKING_SCHOOL, 3, 39, SCENE_MAKING_KOUSYO, SCENE_MAKING_EVENT_MODE},
    {SCENE_MAKING_KOUSYO, 4, 43, SCENE_MAKING_KOUKA, SCENE_MAKING_SCHOOL},
    {SCENE_MAKING_KOUKA, 5, 44, SCENE_MAKING_UNIFORM, SCENE_MAKING_KOUSYO},
    {SCENE_MAKING_UNIFORM, 6, 45, SCENE_MAKING_SEIHUKU, SCENE_MAKING_KOUKA},
    {SCENE_MAKING_SEIHUKU, 2500, 46, SCENE_MAKING_KOUSYA, SCENE_MAKING_UNIFORM},
    {SCENE_MAKING_KOUSYA, 2600, 47, SCENE_MAKING_KANTOKU, SCENE_MAKING_SEIHUKU},
    {SCENE_MAKING_KANTOKU, 2700, 48, SCENE_SEASON_START, SCENE_MAKING_KOUSYA},
};

const MakingChainRow* Making_ChainRow(int scene) {
  for (const MakingChainRow& row : MakingChain) {
    if (row.scene == scene) return &row;
  }
  return nullptr;
}

namespace {

// Lead bytes of CP932. The gap from 0xA0 to 0xDF holds the half-width katakana, which are single
// bytes.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The number of bytes of text that make whole characters within limit.
int WholeCharacters(const char* text, int limit) {
  int i = 0;
  while (i < limit && text[i]) {
    const int step = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    // A double-byte character that would cross the limit is dropped whole: three of them with a
    // limit of 5 give 4 bytes.
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

}  // namespace

int Making_ReadName(char* out, int field_width, const char* typed, int read_bytes) {
  std::memset(out, 0, static_cast<std::size_t>(field_width));
  if (!typed) return 0;
  const int length = WholeCharacters(typed, read_bytes);
  char converted[64] = {};
  const int target = std::min<int>(field_width + 1, sizeof converted);
  Str_ToFullWidth(converted, target, typed, length);
  // Widening can lengthen the text, so it is cut again to the field. A name may fill the field
  // completely, and then no zero byte follows it in out.
  const int kept = WholeCharacters(converted, field_width);
  if (kept == 0) return 0;
  std::memcpy(out, converted, static_cast<std::size_t>(kept));
  return 1;
}

int MakingSchool_KindOfSelection(int prefecture, int selection) {
  // Selection 1 gives kind 4 and selection 7 gives kind 10, which still fits the four kind bits of
  // the school record.
  if (selection > 0) return selection + 3;
  if (prefecture < 0 || prefecture >= PREFECTURE_MAP_NAME_FORM) return 3;
  return PrefectureMap[prefecture].kind;
}

const char* MakingSchool_ComboWord(int prefecture, int index) {
  if (index < 0 || index >= MAKING_COMBO_WORDS) return "";
  return SchoolKindPrefix[MakingSchool_KindOfSelection(prefecture, index)];
}

// The new school's number equals count, so count itself must be a valid index; hence the strict
// comparison.
bool MakingSchool_CanFound(int count) { return count >= 0 && count < MAKING_MAX_SCHOOLS; }

int MakingSchool_BuildNewSchool(const NewSchoolInput& in, SchoolRecord* out) {
  if (!out || !MakingSchool_CanFound(in.schoolCount)) return 0;
  // The name is read into a local first, so that an empty one returns before *out is cleared.
  char name[MAKING_SCHOOL_NAME_BYTES];
  if (Making_ReadName(name, MAKING_SCHOOL_NAME_BYTES, in.typed, std::min(in.typedBytes, MAKING_SCHOOL_NAME_BYTES)) ==
      0) {
    return 0;
  }
  SchoolRecord& s = *out;
  std::memset(&s, 0, sizeof s);
  const int kind = MakingSchool_KindOfSelection(in.prefecture, in.selection);
  // Inverts the choice: 0 (boys) sets bit 4 below. Kind 5 as a boys' school stores 5 + 0x10 +
  // 0x3C0 = 0x3D5.
  const int boys = 1 - in.choice;
  s.school = static_cast<U8>(in.schoolCount);
  s.founding = 1;
  s.prefecture = static_cast<U8>(in.prefecture);
  s.strength = 0;
  s.teacher2_family_row = 1;
  s.teacher2_given_row = 1;
  std::memcpy(s.name, name, sizeof name);
  std::memcpy(s.name2, name, sizeof name);
  // Bits 0-3 the kind, bit 4 a boys' school, bits 6 to 9 set.
  Rec_Put<U16>(s, 41, static_cast<U16>((kind & 0xF) | (boys << 4) | 0x3C0));
  s.team_base = 0;
  std::memset(s.team_grades, 69, sizeof s.team_grades);
  Rec_Put<U16>(s, 52, 1);  // emblem parts 1, 2 and 3
  Rec_Put<U16>(s, 54, 12);
  Rec_Put<U16>(s, 56, 0);
  const U16 colours[6] = {1, 0, 0, 1, 1, 1};
  for (int i = 0; i < 6; ++i) s.uniform_colours[i] = colours[i];
  s.first_years = 0;
  s.second_years = 16;
  s.third_years = 0;
  s.manager_count = 1;
  // Sixteen slots for the sixteen second-years; NewGame_Build later resets these tables for the
  // own school.
  for (int i = 0; i < 16; ++i) s.registered[i] = static_cast<U8>(i);
  for (int i = 0; i < 9; ++i) s.registered_position[i] = static_cast<U8>(i);
  for (int i = 9; i < 16; ++i) s.registered_position[i] = 11;
  s.day_counter = 35;
  const U8 flags[27] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1};
  for (int i = 0; i < 27; ++i) Rec_Put<U8>(s, static_cast<std::size_t>(1039 + i), flags[i]);
  s.reputation = 40;
  s.budget = 50;
  return 1;
}

int MakingKousyo_Visible(int row) { return row == 3 ? 4 : 5; }

int MakingKousyo_ValueCount(int row, bool longer) {
  static constexpr int kPlain[KOUSYO_ROWS] = {56, 72, 120, 8};
  static constexpr int kLonger[KOUSYO_ROWS] = {72, 88, 136, 8};
  if (row < 0 || row >= KOUSYO_ROWS) return 0;
  return longer ? kLonger[row] : kPlain[row];
}

int MakingKousyo_FirstVisible(int chosen, int count, int visible) {
  // With 56 values and 5 visible, chosen 55 starts at 51 and chosen 10 starts at 10.
  return std::max(0, std::min(chosen, count - visible));
}

int MakingKousyo_Digits(int row, int value, int x, KousyoDigit out[3]) {
  if (value < 0) value = 0;
  if (row == 3 && value < 10) {
    out[0] = {x, value};
    return 1;
  }
  // 136 gives 1, 3, 6. Two-digit numbers keep a leading zero, so 7 in a parts row gives 0, 7; both
  // layouts centre on x + 18.
  if (value >= 100) {
    const int rest = value - 100;
    out[0] = {x + 6, (value / 100) % 10};
    out[1] = {x + 18, (rest / 10) % 10};
    out[2] = {x + 30, rest % 10};
    return 3;
  }
  out[0] = {x + 12, value / 10};
  out[1] = {x + 24, value % 10};
  return 2;
}
