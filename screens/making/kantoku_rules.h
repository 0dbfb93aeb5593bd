// The director screen's rules as plain functions: the fourteen values with
// their spin buttons, the re-roll of the abilities, the birthday lists and
// what the screen stores into the director's record. The screen
// (screens/making/kantoku.*) calls these; the tests check them without
// windows.
#pragma once

#include <cstdint>

#include "data/gen_staff.h"
#include "data/school.h"

// The values: 0 face group, 1 part A, 2 face within the group, 3 part B,
// 4 part C, 5 part D, 6 level, 7 to 13 the seven abilities.
constexpr int KANTOKU_VALUES = 14;
constexpr int KANTOKU_PARTS = 6;  // values 0 to 5
constexpr int KANTOKU_LEVEL = 6;
constexpr int KANTOKU_FIRST_ABILITY = 7;
constexpr int KANTOKU_MAX_LEVEL = 10;
constexpr int KANTOKU_ABILITY_STEP = 10;
constexpr int KANTOKU_FACES_PER_GROUP = 11;

// Entries 0 to 5 one more than the largest value, entry 6 the largest
// level; entries 7 to 13 are the rolled abilities.
constexpr int KantokuPartLimits[KANTOKU_LEVEL + 1] = {3, 8, 11, 55, 40, 40, KANTOKU_MAX_LEVEL};

struct KantokuValues {
  int values[KANTOKU_VALUES] = {};
  // 0 to 6 as KantokuPartLimits; 7 to 13 the rolled value of each ability,
  // below which it never goes.
  int limits[KANTOKU_VALUES] = {};
  int pool = 0;  // points left to spread
};

// The six lists: birthday month and day, position, pitching form, batting
// form, job.
enum KantokuList : int {
  KANTOKU_LIST_MONTH,
  KANTOKU_LIST_DAY,
  KANTOKU_LIST_POSITION,
  KANTOKU_LIST_PITCHING,
  KANTOKU_LIST_BATTING,
  KANTOKU_LIST_JOB,
  KANTOKU_LISTS
};

// The values and the pool of a freshly generated director.
KantokuValues MakingKantoku_FromRecord(const DirectorRecord& d, int pool);

// What one press of a spin button did.
enum KantokuSpin : int {
  KANTOKU_SPIN_NONE,     // at its edge: nothing changed
  KANTOKU_SPIN_CHANGED,  // the value (and for an ability the pool) changed
  KANTOKU_SPIN_REROLL,   // the level changed: the abilities are to be rolled again
};

// One press of value n's down or up button: values 0 to 5 stop at 0 and at
// their limit - 1; the level runs 0..10; an ability moves by 10 against
// the pool, never below its rolled value, and the pool never below 0.
KantokuSpin MakingKantoku_Spin(KantokuValues& v, int n, bool up);

// The abilities and the pool of a roll (Gen_RollDirectorValues flag 0):
// ability 7 element 0, abilities 9 to 13 elements 1 to 5, ability 8
// element 6, the pool element 8; each new ability is its own lower bound.
void MakingKantoku_TakeRoll(KantokuValues& v, const std::int32_t roll[kDirectorValues]);
// Rolls the abilities at the current level from the game's generator into
// roll and takes them.
void MakingKantoku_Reroll(KantokuValues& v, std::int32_t roll[kDirectorValues]);

// Rows of the day list for a month row (0 = January): 28 for February, 30
// for April, June, September and November, 31 otherwise.
int MakingKantoku_DaysInMonth(int month_row);
// A remembered day row kept inside the month's list.
int MakingKantoku_ClampDay(int day_row, int month_row);

// The rows of the six lists, as the lists show them.
constexpr int KantokuListRows[KANTOKU_LISTS] = {12, 31, 9, 8, 7, 3};
// The text of row r of list l (CP932); "" outside the list.
const char* MakingKantoku_ListText(int list, int row);

struct KantokuInput {
  const char* family = "";  // the text typed into the family-name box
  const char* given = "";   // and into the given-name box
  const KantokuValues* values = nullptr;
  int rows[KANTOKU_LISTS] = {};
  // The last roll of the screen, packed first; null when the abilities
  // are still those the record was generated with.
  const std::int32_t* roll = nullptr;
};

// Stores the screen's inputs into the director: the last roll packed,
// then the two names (each at most 8 bytes read, converted to full width,
// 8 and 6 bytes kept). 0 with nothing more written when either name is
// empty after the conversion; otherwise the list rows, the face and parts,
// the level and the seven abilities are written and 1 returned.
int MakingKantoku_StoreDirector(const KantokuInput& in, DirectorRecord& d);
