/*
 * Keeps the director's values apart from any window and moves them between record, spin buttons
 * and lists. MakingKantoku_FromRecord splits a generated record into values and bounds,
 * MakingKantoku_Spin changes one value per press, and MakingKantoku_StoreDirector writes the
 * result back with the inverse arithmetic. A level press only asks for a new roll, so the caller
 * has to follow it with MakingKantoku_Reroll, which replaces abilities, bounds and pool together.
 * The roll left with the caller is what MakingKantoku_StoreDirector packs before the edited values
 * go on top.
 */
#include "screens/making/kantoku_rules.h"

#include <cstring>

#include "platform/cp932.h"
#include "screens/making/making_rules.h"

namespace {

// Where the parts of the face go in the record's face bytes (+23 ...):
// value 1 (part A) +29, value 3 (B) +24, value 4 (C) +26, value 5 (D) +27.
constexpr int kFaceByte = 0;
constexpr int kPartA = 6;
constexpr int kPartB = 1;
constexpr int kPartC = 3;
constexpr int kPartD = 4;

const char* const kMonths[12] = {"１月", "２月", "３月", "４月", "５月", "６月",
                                 "７月", "８月", "９月", "10月", "11月", "12月"};
const char* const kDays[31] = {"１日", "２日", "３日", "４日", "５日", "６日", "７日", "８日", "９日", "10日", "11日",
                               "12日", "13日", "14日", "15日", "16日", "17日", "18日", "19日", "20日", "21日", "22日",
                               "23日", "24日", "25日", "26日", "27日", "28日", "29日", "30日", "31日"};
const char* const kPositions[9] = {"ピッチャー", "キャッチャー", "ファースト", "セカンド", "サード",
                                   "ショート",   "レフト",       "センター",   "ライト"};
const char* const kPitchingForms[8] = {"右投オーバースロー", "左投オーバースロー", "右投サイドスロー",
                                       "左投サイドスロー",   "右投アンダースロー", "左投アンダースロー",
                                       "右投トルネード",     "左投トルネード"};
const char* const kBattingForms[7] = {"右打スタンダード", "左打スタンダード", "右打一本足",      "左打一本足",
                                      "右打振り子",       "左打振り子",       "両打スタンダード"};
const char* const kJobs[3] = {"教師", "学校職員", "契約"};
// The order must follow KantokuList and each table's length must match KantokuListRows, because
// MakingKantoku_ListText bounds the row by that array and not by the table.
const char* const* const kListTexts[KANTOKU_LISTS] = {kMonths, kDays, kPositions, kPitchingForms, kBattingForms, kJobs};

// The record's field of ability value n (7 to 13).
Packed<U16>& AbilityField(DirectorRecord& d, int n) {
  if (n == KANTOKU_FIRST_ABILITY) return d.first_ability;
  if (n == KANTOKU_FIRST_ABILITY + 1) return d.recruiting;
  // Values 9 to 13 fall on abilities[0] to abilities[4]: n = 13 gives 13 - 7 - 2 = 4. Callers must
  // keep n within 7 to 13.
  return d.abilities[n - KANTOKU_FIRST_ABILITY - 2];
}

}  // namespace

KantokuValues MakingKantoku_FromRecord(const DirectorRecord& d, int pool) {
  // AbilityField returns a writable reference, so it needs a copy of the const record.
  DirectorRecord copy = d;
  KantokuValues v;
  // One byte carries both choices as group * 11 + face: 25 gives group 2 here and face 3 below.
  v.values[0] = d.face[kFaceByte] / KANTOKU_FACES_PER_GROUP;
  v.values[2] = d.face[kFaceByte] % KANTOKU_FACES_PER_GROUP;
  v.values[1] = d.face[kPartA];
  v.values[3] = d.face[kPartB];
  v.values[4] = d.face[kPartC];
  v.values[5] = d.face[kPartD];
  v.values[KANTOKU_LEVEL] = d.level;
  for (int n = 0; n <= KANTOKU_LEVEL; ++n) v.limits[n] = KantokuPartLimits[n];
  for (int n = KANTOKU_FIRST_ABILITY; n < KANTOKU_VALUES; ++n) {
    v.values[n] = AbilityField(copy, n);
    // The generated ability is its own floor, so only points added on the screen can be taken off
    // again.
    v.limits[n] = v.values[n];
  }
  v.pool = pool;
  return v;
}

KantokuSpin MakingKantoku_Spin(KantokuValues& v, int n, bool up) {
  if (n < 0 || n >= KANTOKU_VALUES) return KANTOKU_SPIN_NONE;
  int& value = v.values[n];
  if (n < KANTOKU_PARTS) {
    // The limit is exclusive here, so part A with limit 8 stops at 7; the level below does reach
    // its maximum.
    if (up ? value >= v.limits[n] - 1 : value <= 0) return KANTOKU_SPIN_NONE;
    value += up ? 1 : -1;
    return KANTOKU_SPIN_CHANGED;
  }
  if (n == KANTOKU_LEVEL) {
    if (up ? value >= KANTOKU_MAX_LEVEL : value <= 0) return KANTOKU_SPIN_NONE;
    value += up ? 1 : -1;
    // Nothing is rolled here: until the caller rerolls, abilities and pool still belong to the old
    // level.
    return KANTOKU_SPIN_REROLL;
  }
  if (up) {
    // Only whole steps are given: a pool of 25 allows two presses and keeps 5.
    if (v.pool < KANTOKU_ABILITY_STEP) return KANTOKU_SPIN_NONE;
    value += KANTOKU_ABILITY_STEP;
    v.pool -= KANTOKU_ABILITY_STEP;
  } else {
    // With a rolled value of 43, 53 may drop to 43, but the next press would give 33 and is
    // refused.
    if (value - KANTOKU_ABILITY_STEP < v.limits[n]) return KANTOKU_SPIN_NONE;
    value -= KANTOKU_ABILITY_STEP;
    v.pool += KANTOKU_ABILITY_STEP;
  }
  return KANTOKU_SPIN_CHANGED;
}

void MakingKantoku_TakeRoll(KantokuValues& v, const std::int32_t roll[kDirectorValues]) {
  v.values[KANTOKU_FIRST_ABILITY] = roll[0];
  for (int i = 0; i < 5; ++i) v.values[KANTOKU_FIRST_ABILITY + 2 + i] = roll[1 + i];
  v.values[KANTOKU_FIRST_ABILITY + 1] = roll[6];
  v.pool = roll[8];
  for (int n = KANTOKU_FIRST_ABILITY; n < KANTOKU_VALUES; ++n) v.limits[n] = v.values[n];
}

// The roll is also left in the caller's array, since MakingKantoku_StoreDirector needs it later as
// KantokuInput::roll.
void MakingKantoku_Reroll(KantokuValues& v, std::int32_t roll[kDirectorValues]) {
  Gen_RollDirectorValues(0, 0, v.values[KANTOKU_LEVEL], roll);
  MakingKantoku_TakeRoll(v, roll);
}

int MakingKantoku_DaysInMonth(int month_row) {
  switch (month_row) {
    case 1:
      return 28;
    case 3:
    case 5:
    case 8:
    case 10:
      return 30;
    default:
      return 31;
  }
}

int MakingKantoku_ClampDay(int day_row, int month_row) {
  // Rows count from 0: day row 30 (the 31st) with month row 1 (February) becomes 28 - 1 = 27, the
  // 28th.
  const int last = MakingKantoku_DaysInMonth(month_row) - 1;
  if (day_row < 0) return 0;
  return day_row > last ? last : day_row;
}

const char* MakingKantoku_ListText(int list, int row) {
  if (list < 0 || list >= KANTOKU_LISTS || row < 0 || row >= KantokuListRows[list]) return "";
  return Sj(kListTexts[list][row]);
}

int MakingKantoku_StoreDirector(const KantokuInput& in, DirectorRecord& d) {
  if (in.roll) Gen_PackDirectorRecord(d, in.roll);
  char family[MAKING_FAMILY_NAME_BYTES];
  char given[MAKING_GIVEN_NAME_BYTES];
  const int has_family = Making_ReadName(family, MAKING_FAMILY_NAME_BYTES, in.family, MAKING_FAMILY_NAME_BYTES);
  const int has_given = Making_ReadName(given, MAKING_GIVEN_NAME_BYTES, in.given, MAKING_FAMILY_NAME_BYTES);
  // Both names are checked before either is copied, so a refused input never leaves one new name
  // beside an old one.
  if (!has_family || !has_given || !in.values) return 0;
  std::memcpy(d.family_name, family, sizeof family);
  std::memcpy(d.given_name, given, sizeof given);
  // The list rows are stored as they are, counted from 0, so January is 0.
  d.birth_month = static_cast<U8>(in.rows[KANTOKU_LIST_MONTH]);
  d.birth_day = static_cast<U8>(in.rows[KANTOKU_LIST_DAY]);
  d.position = static_cast<U8>(in.rows[KANTOKU_LIST_POSITION]);
  d.pitching_form = static_cast<U8>(in.rows[KANTOKU_LIST_PITCHING]);
  d.batting_form = static_cast<U8>(in.rows[KANTOKU_LIST_BATTING]);
  d.reserved_22 = static_cast<U8>(in.rows[KANTOKU_LIST_JOB]);
  const int* v = in.values->values;
  // Inverse of the split in MakingKantoku_FromRecord: group 2 and face 3 give 2 * 11 + 3 = 25.
  d.face[kFaceByte] = static_cast<U8>(v[0] * KANTOKU_FACES_PER_GROUP + v[2]);
  d.face[kPartA] = static_cast<U8>(v[1]);
  d.face[kPartB] = static_cast<U8>(v[3]);
  d.face[kPartC] = static_cast<U8>(v[4]);
  d.face[kPartD] = static_cast<U8>(v[5]);
  d.level = static_cast<U8>(v[KANTOKU_LEVEL]);
  // Written after the roll was packed, so that the points spread by hand replace the bare rolled
  // abilities.
  for (int n = KANTOKU_FIRST_ABILITY; n < KANTOKU_VALUES; ++n) AbilityField(d, n) = static_cast<U16>(v[n]);
  return 1;
}
