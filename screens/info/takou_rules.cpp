/*
 * Turns manager, school and player records into what the two scouting screens display; no state is
 * kept, and each function works from its arguments. The row kind rests on the target lookup, and
 * whether a row can be chosen rests on the row kind. The other functions shape the data screen:
 * grid size, columns, listed players, member counts and figure texts.
 */
#include "screens/info/takou_rules.h"

#include <algorithm>
#include <cstdio>

#include "screens/commands/jinzai_rules.h"
#include "screens/info/player_rules.h"

namespace {

constexpr int kTeam = 50;
constexpr int kNoTarget = 255;
constexpr std::size_t kLeft = 78;  // PlayerRecord: non-zero for a player who has left

}  // namespace

const SchoolRecord* Seltakou_Target(const SchoolDatabase& db, const PrefectureTable& prefectures,
                                    const ManagerRecord& manager) {
  const int p = Rec_U8(manager, MANAGER_TARGET_PREF);
  const int s = Rec_U8(manager, MANAGER_TARGET_SCHOOL);
  if (p >= PREFECTURES) return nullptr;
  // The stored count is capped at the length of a db row, so a larger one cannot lead to an index
  // past the array.
  const int count = std::min<int>(prefectures[static_cast<std::size_t>(p)].school_count, SCHOOLS_PER_PREFECTURE);
  if (s >= count) return nullptr;
  return &db[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
}

SeltakouRowKind Seltakou_RowKind(const SchoolDatabase& db, const PrefectureTable& prefectures,
                                 const ManagerRecord* managers, int manager_count, int row) {
  if (!managers || row < 0 || row >= SELTAKOU_ROWS || row >= manager_count) return SELTAKOU_ROW_EMPTY;
  const ManagerRecord& m = managers[row];
  if (Rec_U8(m, MANAGER_TARGET_PREF) == kNoTarget) return SELTAKOU_ROW_NAME;
  if (!Seltakou_Target(db, prefectures, m)) return SELTAKOU_ROW_NAME;
  // Exactly 8 days counts as finished; any other value shows as still running.
  return Rec_U8(m, MANAGER_SCOUT_DAYS) == SELTAKOU_DAYS_DONE ? SELTAKOU_ROW_SCHOOL : SELTAKOU_ROW_SCOUTING;
}

bool Seltakou_Selectable(const SchoolDatabase& db, const PrefectureTable& prefectures, const ManagerRecord* managers,
                         int manager_count, int row) {
  return Seltakou_RowKind(db, prefectures, managers, manager_count, row) == SELTAKOU_ROW_SCHOOL;
}

// Target 5, 12 gives "C05012.ZRD". The remainders hold the numbers to two and three digits, so the
// name stays at ten characters plus the terminator.
void Seltakou_FileName(const ManagerRecord& manager, char* out) {
  std::snprintf(out, 16, "C%02d%03d.ZRD", Rec_U8(manager, MANAGER_TARGET_PREF) % 100,
                Rec_U8(manager, MANAGER_TARGET_SCHOOL) % 1000);
}

TakouGridShape Takou_GridShape(int tab) {
  if (tab == 1) return TakouGridShape{TAKOU_GRID_COLUMNS_WIDE, 0, 260};
  return TakouGridShape{TAKOU_GRID_COLUMNS_NARROW, 320, 240};
}

int Takou_GridColumns(int n, int* out) {
  n = std::clamp(n, 0, 68);
  for (int i = 0; i < n; ++i) out[i] = DataWnd_ItemColumn(i);
  return n;
}

int Takou_ListedPlayers(const SchoolRecord& school, const PlayerRecord* players, int* out) {
  if (!players) return 0;
  const int count = std::min(School_PlayerCount(school), kTeam);
  int n = 0;
  for (int i = 0; i < count; ++i) {
    // out receives positions in players, not a new numbering: with players 0 and 1 gone, its first
    // entry is 2.
    if (Rec_U8(players[i], kLeft) == 0) out[n++] = i;
  }
  return n;
}

TakouMembers Takou_Members(const SchoolRecord& school, const PlayerRecord* players) {
  TakouMembers m{};
  const bool left = players && Rec_U8(players[0], kLeft) != 0;
  m.third = left ? 0 : school.third_years;
  m.second = school.second_years;
  m.first = school.first_years;
  // Summed after the third-years were zeroed: 10, 12 and 15 with the flag set give 27.
  m.total = m.third + m.second + m.first;
  m.managers = school.manager_count;
  return m;
}

void Takou_AverageText(std::uint32_t thousandths, char* out) {
  if (thousandths == 1000) {
    std::snprintf(out, 16, "1.00");
  } else if (thousandths == 0) {
    std::snprintf(out, 16, ".000");
  } else {
    // Padded to three digits: 45 becomes ".045".
    std::snprintf(out, 16, ".%03u", static_cast<unsigned>(thousandths % 1000));
  }
}

void Takou_EraText(std::uint32_t hundredths, char* out) {
  // 305 becomes "3.05".
  std::snprintf(out, 16, "%u.%02u", static_cast<unsigned>(hundredths / 100), static_cast<unsigned>(hundredths % 100));
}
