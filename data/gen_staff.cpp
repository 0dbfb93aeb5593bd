/*
 * Rolls a school's staff into their records from the shared random generator: managers slot by
 * slot, a director by way of an array of 38 values that is packed into bit fields at the end.
 * Rolling and packing are kept apart, so the ranges stand in one function and the bit positions in
 * another. The last function chains both and then the players for a whole school. The order of
 * calls is part of the result: a draw added, dropped or moved changes what later draws give for
 * the same seed.
 */
#include "data/gen_staff.h"

#include <algorithm>
#include <array>

#include "data/gen_players.h"
#include "data/grade_tables.h"
#include "data/names.h"
#include "data/team_plan.h"
#include "media/random.h"

namespace {

// Spare points of the user's director (each entry x 10): table A for a base
// of 5 or less, table B above.
struct Weighted {
  int value;
  int copies;
};
constexpr Weighted kSpareA[] = {{10, 7}, {11, 8}, {12, 8}, {13, 9}, {14, 10}, {15, 10}, {16, 7}, {17, 6},
                                {18, 5}, {19, 5}, {20, 4}, {21, 4}, {22, 3}, {23, 3}, {24, 2}, {25, 1}};
constexpr Weighted kSpareB[] = {{5, 7}, {6, 8},  {7, 9},  {8, 10}, {9, 9}, {10, 8},
                                {11, 7}, {12, 6}, {13, 5}, {14, 4}, {15, 3}};

// Writes each value out `copies` times, so one uniform index makes a weighted pick: 14 fills 10 of
// table A's 92 places. N must be the sum of the copies. A larger sum fails to compile, and a
// smaller one leaves zeros at the end, which the static_assert on the last entries catches.
template <std::size_t N, std::size_t M>
constexpr std::array<int, N> Expand(const Weighted (&rows)[M]) {
  std::array<int, N> out{};
  std::size_t at = 0;
  for (const Weighted& w : rows) {
    for (int k = 0; k < w.copies; ++k) out[at++] = w.value;
  }
  return out;
}

constexpr auto kSpareTableA = Expand<92>(kSpareA);
constexpr auto kSpareTableB = Expand<76>(kSpareB);
static_assert(kSpareTableA[91] == 25 && kSpareTableB[75] == 15);

// Masks before shifting, so a value too wide for its field loses high bits instead of spilling
// into the next one: Field(9, 2, 3) keeps 1 and gives 4.
U32 Field(std::int32_t v, unsigned lo, unsigned width) {
  return (static_cast<U32>(v) & ((1u << width) - 1u)) << lo;
}

}  // namespace

void Gen_PlanManagers(int mode, int founding, int boys_school, int count, ManagerPlanRow* rows) {
  count = std::clamp(count, 0, SCHOOL_MANAGERS);
  // Outside mode 0 the codes stay 0, and the caller uses that 0 as the year of appended managers.
  std::int32_t codes[SCHOOL_MANAGERS] = {};
  if (mode == 0) Gen_AssignGrades(founding, 1, nullptr, count, codes);
  for (int k = 0; k < count; ++k) {
    rows[k][0] = 1;
    rows[k][1] = codes[k];
    rows[k][2] = Gen_RollManagerSex(boys_school);
  }
}

void Gen_GenerateManagers(int mode, int count, SchoolRecord& school, const DirectorRecord& /*director*/,
                          ManagerRecord* managers) {
  const bool append = mode == 1;
  const int start = append ? std::min<int>(school.manager_count, SCHOOL_MANAGERS) : 0;
  // Limits the count to the free slots: with 4 managers already there, a request for 5 makes 2.
  count = std::clamp(count, 0, SCHOOL_MANAGERS - start);

  NameListCache names;
  ManagerPlanRow rows[SCHOOL_MANAGERS];
  // Plans everyone before the loop, so all the sex draws come ahead of the first manager's name.
  Gen_PlanManagers(append ? 1 : 0, school.founding, static_cast<int>(School_BoysSchool(school)), count, rows);
  // `start` was taken from the old count, so the new managers follow the old ones directly.
  if (append) school.manager_count = static_cast<U8>(school.manager_count + count);

  for (int k = 0; k < count; ++k) {
    ManagerRecord& m = managers[start + k];
    Manager_SetIndex(m, static_cast<unsigned>(start + k));
    // Year codes count from 0. Mode 0 passes over the planned code and gives 1 to even slots and 2
    // to odd ones.
    const int year = append ? rows[k][1] : (k % 2 == 0 ? 1 : 2);
    Manager_SetYear(m, static_cast<unsigned>(year));
    const int female = rows[k][2];
    Manager_SetFemale(m, static_cast<unsigned>(female));
    Gen_MakeName(m.family_name, m.given_name, m.reading, nullptr, nullptr, female);
    m.blood_type = static_cast<U8>(Rand_Range(0, 3));
    Manager_SetStarSign(m, static_cast<unsigned>(Rand_Range(0, 11)));
    Manager_SetHeightBits(m, static_cast<unsigned>(Gen_RollHeight(year, female)));
    std::int32_t face[8];
    Gen_RollPersonFace(female, face);
    for (int i = 0; i < 8; ++i) m.face[i] = static_cast<U8>(face[i]);
    std::int32_t figure[3];
    Gen_RollFigure(female, figure);
    Manager_SetBustBits(m, static_cast<unsigned>(figure[0]));
    Manager_SetWaistBits(m, static_cast<unsigned>(figure[1]));
    Manager_SetHipBits(m, static_cast<unsigned>(figure[2]));
    for (int i = 0; i < 8; ++i) m.abilities[i] = static_cast<U8>(Gen_RollManagerAbility());
    m.task_prefecture = 255;
    m.task_school = 255;
  }
}

// With flag 0 a base of 5 gives V0..V6 between 370 and 410 in steps of 10, and V7 between 150 and
// 199.
void Gen_RollDirectorValues(int flag, int level, int base, std::int32_t v[kDirectorValues]) {
  if (flag == 0) {
    for (int i = 0; i <= 6; ++i) v[i] = (5 * base + Rand_Range(-2, 2) + 14) * 10;
    v[7] = 30 * base + Rand_Range(0, 49);
    // Either table costs one draw. The result is 100..250 for a base up to 5 and 50..150 above it.
    v[8] = 10 * (base <= 5 ? kSpareTableA[Rand_Range(0, 91)] : kSpareTableB[Rand_Range(0, 75)]);
    v[9] = base;
    v[10] = 0;
    for (int i = 11; i <= 15; ++i) v[i] = 3;
    for (int i = 16; i < kDirectorValues; ++i) v[i] = 50;
    return;
  }
  // One shared q moves all seven abilities together, and each then varies by its own draw. Level 3
  // gives q 6..10, so an ability lies between 420 and 660.
  const std::int32_t q = Rand_Range(-2, 2) + 2 * level + 2;
  for (int i = 0; i <= 6; ++i) v[i] = (5 * q + Rand_Range(-2, 2) + 14) * 10;
  v[7] = 50 * q + Rand_Range(0, 149);
  v[8] = 0;
  v[9] = q;
  v[10] = Rand_Range(0, 3);
  for (int i = 11; i <= 15; ++i) v[i] = Rand_Range(1, 5);
  for (int i = 16; i < kDirectorValues; ++i) v[i] = Rand_Range(30, 70);
}

void Gen_PackDirectorRecord(DirectorRecord& d, const std::int32_t v[kDirectorValues]) {
  d.first_ability = static_cast<U16>(v[0]);
  for (int i = 0; i < 5; ++i) d.abilities[i] = static_cast<U16>(v[1 + i]);
  d.recruiting = static_cast<U16>(v[6]);
  d.ability = static_cast<U16>(v[7]);
  d.level = static_cast<U8>(v[9]);
  // The eight widths add up to 32, so the word is full and widening one field means narrowing
  // another.
  d.policy = Field(v[10], 0, 2) | Field(v[11], 2, 3) | Field(v[12], 5, 3) | Field(v[13], 8, 3) |
             Field(v[14], 11, 3) | Field(v[15], 14, 4) | Field(v[16], 18, 7) | Field(v[17], 25, 7);
  for (int w = 0; w < 5; ++w) {
    // Four values per word starting at V18, so the fifth word ends at V37. The widths 7, 7, 7 and
    // 11 again fill 32 bits.
    const std::int32_t* f = v + 18 + 4 * w;
    d.tendencies[w] = Field(f[0], 0, 7) | Field(f[1], 7, 7) | Field(f[2], 14, 7) | Field(f[3], 21, 11);
  }
}

int Gen_GenerateDirector(int flag, int level, int base, DirectorRecord& d, const SchoolRecord& school) {
  std::int32_t v[kDirectorValues];
  Gen_RollDirectorValues(flag, level, base, v);
  Gen_MakeName(d.family_name, d.given_name, nullptr, nullptr, nullptr, 0);
  d.school = school.school;
  Director_SetPrefecture(d, school.prefecture);
  d.birth_month = 0;
  d.birth_day = 0;
  d.position = static_cast<U8>(Rand_Range(0, 8));
  // The throwing form depends on the position and the batting form on the throwing form, so these
  // three steps must keep their order.
  d.pitching_form = static_cast<U8>(Gen_RollThrowingForm(d.position));
  d.batting_form = static_cast<U8>(Gen_RollBattingForm(d.pitching_form));
  // Same parts in the same order as Gen_RollAdultFace, which takes a PlayerRecord. The fixed parts
  // use no draw.
  d.face[0] = static_cast<U8>(Gen_RollFacePart(0, 0));
  d.face[1] = static_cast<U8>(Gen_RollFacePart(0, 1));
  d.face[2] = 3;
  d.face[3] = static_cast<U8>(Gen_RollFacePart(0, 3));
  d.face[4] = static_cast<U8>(Gen_RollFacePart(0, 4));
  d.face[5] = 0;
  d.face[6] = static_cast<U8>(Gen_RollFacePart(0, 6));
  d.face[7] = 0;
  Gen_PackDirectorRecord(d, v);
  return v[8];
}

void Gen_GenerateSchool(SchoolRecord& school, DirectorRecord& director, ManagerRecord* managers,
                        PlayerRecord* players) {
  NameListCache names;
  // Flag 1 makes the strength decide the values, and the base of 0 is ignored. The director is
  // complete before the later steps receive it.
  Gen_GenerateDirector(1, school.strength, 0, director, school);
  Gen_GenerateManagers(0, school.manager_count, school, director, managers);
  Gen_GeneratePlayers(kGenWholeTeam, school.founding, 1, players, school, director);
}
