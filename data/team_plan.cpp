/*
 * Turns a school's team values and grade counts into rows of planned people, each with a year
 * code, a position and six ability bases. The kind of plan first fixes how many people each year
 * gets; then a list of year codes and a list of positions are filled, and Gen_BuildRows joins them
 * slot by slot. Both lists put the older years first, and that shared order is what matches a
 * position to its year. Draws go through Rand_Range, so adding, dropping or moving one changes the
 * later results for the same seed.
 */
#include "data/team_plan.h"

#include <algorithm>

#include "data/game_state.h"
#include "data/grade_tables.h"
#include "media/random.h"

namespace {

// Quotas of one school year: pitchers, catchers, infielders, outfielders.
enum { kQp = 0, kQc = 1, kQi = 2, kQo = 3 };

// Indexed by grade, 0 being the best: a created member's grade 2 becomes base 10.
constexpr int32_t kCreatedBase[7] = {15, 13, 10, 6, 3, 1, 0};

// Grade counts as a plan may use them: each 0 or more, 50 at most together
// (the third-years kept first, then the second-years).
void ClampCounts(const int32_t in[3], int32_t out[3]) {
  // The order matters: each limit is what the older years left, so it can't fall below 0. First-,
  // second- and third-years of 30, 20 and 15 become 15, 20 and 15.
  out[2] = std::clamp<int32_t>(in[2], 0, 50);
  out[1] = std::clamp<int32_t>(in[1], 0, 50 - out[2]);
  out[0] = std::clamp<int32_t>(in[0], 0, 50 - out[2] - out[1]);
}

// Cuts the part of a value above 128 to a third, so 200 becomes 72 / 3 + 128 = 152.
void CompressBases(int32_t bases[7]) {
  for (int i = 0; i < 7; ++i) {
    if (bases[i] > 128) bases[i] = (bases[i] - 128) / 3 + 128;
  }
}

// Replaces the team values in slots 1 to 6 by small bases, in place: grade 2 gives 4 plus a draw
// of 0 to 2. Slot 0 stays a raw team value.
void RollSixBases(int32_t bases[7], int scale) {
  for (int i = 1; i <= 6; ++i) bases[i] = 6 - Gen_GradeOfValue(bases[i], scale) + Rand_Range(0, 2);
}

// Hands out positions year by year (third-years first) until every year's
// quotas are used up. Returns the number of positions written.
int WalkPositions(int32_t quotas[3][4], std::span<int32_t> positions) {
  int slot = 0;
  // Counts on past the end of the list without writing, so the result can exceed the room.
  auto put = [&](int32_t position) {
    if (slot < static_cast<int>(positions.size())) positions[slot] = position;
    ++slot;
  };
  for (int g = 2; g >= 0; --g) {
    int32_t* q = quotas[g];
    for (; q[kQp] > 0; --q[kQp]) put(0);
    for (; q[kQc] > 0; --q[kQc]) put(1);
    // The last four infielders take 2, 3, 4 and 5 in turn, so a quota of at least four covers each
    // of these positions; only those beyond four are drawn.
    for (; q[kQi] > 0; --q[kQi]) put(q[kQi] > 4 ? Rand_Range(g, 5) : 6 - q[kQi]);
    for (; q[kQo] > 0; --q[kQo]) put(q[kQo] > 3 ? Rand_Range(6, 8) : 9 - q[kQo]);
  }
  return slot;
}

// Raises each year's quotas to its head count. A year smaller than its quotas gives a negative
// remainder, for which Gen_SpreadPositions adds nothing.
void SpreadYears(const int32_t counts[3], int32_t quotas[3][4]) {
  for (int g = 2; g >= 0; --g) {
    int32_t* q = quotas[g];
    int32_t add[4] = {0, 0, 0, 0};
    Gen_SpreadPositions(counts[g] - (q[kQp] + q[kQc] + q[kQi] + q[kQo]), add);
    for (int k = 0; k < 4; ++k) q[k] += add[k];
  }
}

}  // namespace

PlanSchool Gen_PlanSchoolOf(const SchoolRecord& school) {
  PlanSchool s{};
  s.bases[0] = school.team_base;
  for (int i = 1; i < 7; ++i) s.bases[i] = school.team_grades[i - 1];
  const int32_t counts[3] = {school.first_years, school.second_years, school.third_years};
  ClampCounts(counts, s.counts);
  return s;
}

int Gen_PlanTeam(int kind, int founding, int other_school, int32_t recruit,
                 const SchoolRecord& school, GenRow* rows) {
  const int year = static_cast<int>(DateWord_Year(Game_State().system.date));
  return Gen_PlanTeamOf(kind, founding, other_school, recruit, Gen_PlanSchoolOf(school), year, rows);
}

int Gen_PlanPeople80(int kind, int founding, int other_school, const SchoolRecord& school,
                     GenRow* rows) {
  return Gen_PlanPeople80Of(kind, founding, other_school, Gen_PlanSchoolOf(school), rows);
}

// Works on local copies of the counts and bases, because the bases are compressed and then rolled
// over in place.
int Gen_PlanTeamOf(int kind, int founding, int other_school, int32_t recruit,
                   const PlanSchool& school, int game_year, GenRow* rows) {
  int32_t n[3] = {0, 0, 0};
  int32_t quotas[3][4] = {};
  int32_t c[3];
  ClampCounts(school.counts, c);
  int32_t b[7];
  std::copy(std::begin(school.bases), std::end(school.bases), b);
  if ((kind == kPlanTeam || kind == kPlanIntake) && other_school == 0) CompressBases(b);

  switch (kind) {
    case kPlanTeam:
      // A founding team has second-years only. Its fixed quota names no pitcher or catcher; these
      // come from the spread, where the first extra member pitches and the fourth catches.
      if (founding != 0) {
        n[1] = c[1];
        quotas[1][kQi] = 4;
        quotas[1][kQo] = 3;
      } else {
        n[1] = c[1];
        n[2] = c[2];
        for (int g = 1; g <= 2; ++g) {
          quotas[g][kQp] = 1;
          quotas[g][kQc] = 1;
          quotas[g][kQi] = 4;
          quotas[g][kQo] = 3;
        }
      }
      break;
    case kPlanOne:
    case kPlanCreated:
      n[0] = (founding != 0 && game_year > 0) ? 1 : Rand_Range(0, 1);
      n[1] = 1 - n[0];
      break;
    case kPlanStudent:
      n[0] = (founding != 0 && game_year == 0) ? 1 : Rand_Range(0, 1);
      // A year with 20 or more members sends the student to the other one. If both are that full,
      // the second test wins and the student is a first-year.
      if (c[0] >= 20) n[0] = 0;
      if (c[1] >= 20) n[0] = 1;
      n[1] = 1 - n[0];
      founding = 0;
      break;
    default: {
      // Grades 2 and 3 with other_school 0 give 9 + 4 + 3 = 16 newcomers; a club of 40 has room
      // for only 10 of them.
      int32_t size = 9 + (6 - Gen_GradeOfValue(recruit, 4)) + (6 - Gen_GradeOfValue(b[0], 3)) + other_school;
      size = std::min(size, 20);
      size = std::min(size, 50 - c[0] - c[1] - c[2]);
      n[0] = std::max(size, 0);
      quotas[0][kQp] = 1;
      quotas[0][kQc] = 1;
      quotas[0][kQi] = 4;
      quotas[0][kQo] = 3;
      break;
    }
  }

  int32_t codes[kPlanSlots];
  int32_t positions[kPlanSlots] = {};
  Gen_AssignGrades(founding, 0, n, 0, codes);
  RollSixBases(b, (kind == kPlanIntake && other_school != 0) ? 5 : 3);

  if (kind == kPlanCreated) {
    // Reads the caller's grades from row 0 now, since Gen_BuildRows overwrites those cells with
    // the finished bases.
    for (int k = 0; k < 5; ++k) {
      int32_t grade = std::clamp<int32_t>(rows[0][kRowBase3 + k], 0, 6);
      b[1 + k] = kCreatedBase[grade];
    }
    b[6] = 0;
  }

  if (kind == kPlanOne || kind == kPlanStudent || kind == kPlanCreated) {
    positions[0] = kind == kPlanStudent ? Rand_Range(0, 8) : rows[0][kRowPosition];
    return Gen_BuildRows(kind == kPlanCreated ? kPlanOne : kind, rows, codes, positions, n, b);
  }

  // The spread must come first, as WalkPositions counts the quotas down to zero.
  SpreadYears(n, quotas);
  WalkPositions(quotas, positions);
  return Gen_BuildRows(kind, rows, codes, positions, n, b);
}

// Draws first-years, then second-years from what is left, and makes the rest third-years, so the
// three counts add up to 80.
int Gen_PlanPeople80Of(int kind, int founding, int other_school, const PlanSchool& school,
                       GenRow* rows) {
  int32_t n[3];
  n[0] = Rand_Range(10, 40);
  n[1] = Rand_Range(0, 80 - n[0]);
  n[2] = 80 - n[0] - n[1];
  int32_t b[7];
  std::copy(std::begin(school.bases), std::end(school.bases), b);
  if (kind == kPlanIntake && other_school == 0) CompressBases(b);

  int32_t codes[kPlanSlots];
  int32_t positions[kPlanSlots] = {};
  Gen_AssignGrades(founding, 0, n, 0, codes);
  RollSixBases(b, (kind == kPlanIntake && other_school != 0) ? 5 : 3);

  if (kind == kPlanOne || kind == kPlanStudent) {
    positions[0] = Rand_Range(0, 8);
  } else {
    int32_t quotas[3][4] = {};
    SpreadYears(n, quotas);
    WalkPositions(quotas, positions);
  }
  return Gen_BuildRows(kind, rows, codes, positions, n, b);
}

void Gen_AssignGrades(int founding, int manager, const int32_t counts[3], int count,
                      std::span<int32_t> out) {
  if (manager != 0) {
    int32_t codes[6] = {0, 0, 0, 0, 0, 0};
    if (founding != 0) {
      Gen_FillGrades(codes, 0, count, 1);
    } else {
      codes[0] = 1;
      // Draws for every slot up to count, but stores only the first six.
      for (int i = 1; i < count; ++i) {
        int32_t code = Rand_Range(0, 1) == 0 ? 2 : 1;
        if (i < 6) codes[i] = code;
      }
    }
    std::copy_n(codes, std::min<size_t>(6, out.size()), out.begin());
    return;
  }
  std::fill(out.begin(), out.end(), 0);
  if (founding == 1) {
    Gen_FillGrades(out, 0, counts[1], 1);
  } else if (founding == 0) {
    Gen_FillGrades(out, 0, counts[2], 2);
    Gen_FillGrades(out, counts[2], counts[2] + counts[1], 1);
  }
}

void Gen_FillGrades(std::span<int32_t> codes, int first, int end, int code) {
  first = std::max(first, 0);
  end = std::min(end, static_cast<int>(codes.size()));
  for (int i = first; i < end; ++i) codes[i] = code;
}

// Of the extras, numbers 0 and 8 pitch and 3 and 9 catch; the others go by whether the number
// still to place is odd (infield) or even (outfield). Five extras give one pitcher, one catcher,
// two infielders and one outfielder.
void Gen_SpreadPositions(int x, int32_t add[4]) {
  int n = x;
  for (int i = 0; i < x && n >= 1; ++i, --n) {
    if (i == 0 || i == 8) {
      ++add[kQp];
    } else if (i == 3 || i == 9) {
      ++add[kQc];
    } else if (n % 2 == 1) {
      ++add[kQi];
    } else {
      ++add[kQo];
    }
  }
}

int Gen_BuildRows(int kind, GenRow* rows, std::span<const int32_t> codes,
                  std::span<const int32_t> positions, const int32_t counts[3], const int32_t bases[7]) {
  int total = counts[0] + counts[1] + counts[2];
  total = std::min<int>(total, static_cast<int>(std::min(codes.size(), positions.size())));
  for (int i = 0; i < total; ++i) {
    GenRow& row = rows[i];
    row[kRowUsed] = 1;
    row[kRowYear] = codes[i];
    row[kRowPosition] = positions[i];
    for (int j = 1; j <= 6; ++j) {
      int32_t base;
      if (kind == kPlanStudent) {
        int d = Rand_Range(0, 60);
        // Of 61 equally likely draws, 1 gives 15, 2 give 10, 6 give 5, 11 give 3, 15 give 1 and 26
        // give nothing.
        int bonus = d == 0 ? 15 : d < 3 ? 10 : d < 9 ? 5 : d < 20 ? 3 : d < 35 ? 1 : 0;
        base = std::min(bases[j] + bonus, 15);
      } else {
        // The sixth base lifts all six abilities, and so does age. With bases[6] at 4 a
        // second-year has t = 6, so 7 of the 12 draws add 3 to 5 instead of 1 to 3.
        int32_t t = bases[6] + 2 * codes[i];
        int d = Rand_Range(0, 11);
        base = bases[j] + (t >= d ? Rand_Range(3, 5) : Rand_Range(1, 3));
        if (Rand_Range(0, 15) == 0) base = std::min(base + 4, 15);
      }
      row[kRowBase3 + j - 1] = base;
    }
  }
  return total;
}
