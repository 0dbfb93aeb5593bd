// Team composition plan: before anyone is rolled, generation decides how many
// people it makes, the school year and fielding position of each and six
// ability bases per person. The plan is a list of GenRows that the person
// generators walk in order.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "data/records.h"

// One planned person: ten signed 32-bit values.
//   [0] 1 when used   [1] year code 0..2   [2] position 0..8
//   [3]..[8] ability bases b3..b8   [9] left as the caller put it
using GenRow = std::array<int32_t, 10>;

enum GenRowIndex : int {
  kRowUsed = 0,
  kRowYear = 1,
  kRowPosition = 2,
  kRowBase3 = 3,  // b3 .. b8 follow
  kRowBase8 = 8,
};

// Kinds of plan.
enum GenPlanKind : int {
  kPlanTeam = 0,     // a whole team at a new game
  kPlanIntake = 1,   // the April intake of first-years
  kPlanOne = 2,      // one player; the caller puts the position in row 0
  kPlanStudent = 3,  // one non-club student
  kPlanCreated = 4,  // one created member; the caller puts position and grades in row 0
};

// Room of the code and position work lists. A year with fewer members than
// its fixed quota still hands out the whole quota, which pushes the later
// years down the position list, so the lists are longer than any team.
inline constexpr int kPlanSlots = 128;

// What a plan reads of its school: the seven team bases +43..+49 and the
// three grade counts +72..+74 (clamped so that they add up to 50 at most).
struct PlanSchool {
  int32_t bases[7];
  int32_t counts[3];
};
PlanSchool Gen_PlanSchoolOf(const SchoolRecord& school);

// The plan of `kind` for the school, in the game year of the game in play.
int Gen_PlanTeam(int kind, int founding, int other_school, int32_t recruit,
                 const SchoolRecord& school, GenRow* rows);

// The same over the school's values in a game year (DateWord bits 3..7);
// writes rows[0 .. n-1] and returns n. `rows` has room for 50 rows (one for
// kinds 2 to 4). `recruit` is the director's recruiting value (+44), read by
// the intake only.
int Gen_PlanTeamOf(int kind, int founding, int other_school, int32_t recruit,
                   const PlanSchool& school, int game_year, GenRow* rows);

// Plan of 80 non-club people; `rows` has room for 80.
int Gen_PlanPeople80(int kind, int founding, int other_school, const SchoolRecord& school,
                     GenRow* rows);
int Gen_PlanPeople80Of(int kind, int founding, int other_school, const PlanSchool& school,
                       GenRow* rows);

// Year codes. People (manager 0): the whole list is cleared to 0 (first
// year); a founding club (flag 1) gets counts[1] second-years, an established
// one (flag 0) counts[2] third-years then counts[1] second-years.
// Managers (manager 1): up to six codes; slot 0 is a second-year, and at an
// established club each further slot draws a second- or third-year.
void Gen_AssignGrades(int founding, int manager, const int32_t counts[3], int count,
                      std::span<int32_t> out);

// Writes `code` into slots first .. end-1 of the list.
void Gen_FillGrades(std::span<int32_t> codes, int first, int end, int code);

// Positions for x members beyond a year's quotas: adds pitchers, catchers,
// infielders and outfielders to add[0..3].
void Gen_SpreadPositions(int x, int32_t add[4]);

// Fills rows 0 .. N0+N1+N2-1 from the codes, positions and bases B0..B6
// and rolls the six ability bases of each; returns the number of rows.
// Kind 3 rolls a student's bases; every other kind a player's.
int Gen_BuildRows(int kind, GenRow* rows, std::span<const int32_t> codes,
                  std::span<const int32_t> positions, const int32_t counts[3], const int32_t bases[7]);
