// The user's school's 80 non-club people (the KounaiTable): students met on
// the school walk, two blocks of students, the newspaper-club student, the
// teachers and the staff. Some students are pupils taken from the recruiting
// list. Every draw comes from the game's generator in a fixed order.
#pragma once

#include "data/records.h"

enum KounaiMode : int {
  kKounaiNewGame = 0,       // clears the table and makes everyone
  kKounaiEntranceDay = 1,   // fills the year's empty places with first-years
  kKounaiSchoolWalk = 2,    // re-rolls the ten students met on the walk
};

// Record places of the table.
constexpr int KOUNAI_WALK_FIRST = 6;       // 6..15, categories 2 and 3
constexpr int KOUNAI_BLOCK0_FIRST = 16;    // 16..25, categories 4 and 5
constexpr int KOUNAI_BLOCK1_FIRST = 26;    // 26..35, categories 6 to 9
constexpr int KOUNAI_NEWSPAPER = 56;       // category 10
constexpr int KOUNAI_TEACHER1 = 57;        // category 11, named by the school's rows
constexpr int KOUNAI_TEACHER2 = 58;        // category 12, named by the school's rows
constexpr int KOUNAI_TEACHERS = 59;        // 59..61, category 13
constexpr int KOUNAI_CAFETERIA = 62;       // category 14
constexpr int KOUNAI_NURSE = 63;           // category 15

// Fills the table in `mode` for the user's school. Reads the game's date,
// the schedule's weekday of April 1, the user's director and the
// recruiting list, and empties the entries of the pupils it takes.
int Gen_GenerateKounai(KounaiTable& people, const SchoolRecord& school, int mode);

// A pupil of sex `key` from the recruiting list: entry number 1..200, or -1
// after 1,000 draws without one.
int Gen_PickRecruit(const RecruitTable& table, int key);

// Identity, looks and body of a person whose category (+75) and year code
// the caller has set; `entry` 1..200 takes them from that pupil of the
// game's recruiting list, -1 rolls them.
void Gen_MakePerson(PlayerRecord& p, const SchoolRecord& school, int female, int entry);

// Gen_MakePerson, then for a boy the plan of one student and a full set of
// player abilities.
void Gen_MakeStudent(PlayerRecord& p, const SchoolRecord& school, int female, int entry);
