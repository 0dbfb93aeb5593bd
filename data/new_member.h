// The core of the new-member creation screen: drawing the candidate's origin
// school, the roulette of six grades, and rolling a created member's
// abilities from the grades. The screen itself draws and reads the controls.
#pragma once

#include "data/records.h"

constexpr int kMemberGrades = 6;
// Where the stored member keeps his six grades (0 = best .. 6).
constexpr int kMemberGradeOffset = 1138;

// What the creation screen works on.
struct MakesinState {
  PlayerRecord member;  // the working copy
  SchoolRecord origin;  // a copy of the school drawn as the member's origin
  int grades[kMemberGrades];
  int place;  // 0..4 in the NewMemberTable
};

// Team value of grade g: 240, 210, 170, 120, 70, 30 for 0..5, 0 otherwise.
int Makesin_GradeValue(int g);

// The roulette: the first grade 0..5 whose threshold in row `started`
// (list "when the player began", 0..3) is above the draw r (0..255), or
// `started` itself when none is.
int Makesin_SpinGrade(int started, int r);
// One tick of the running roulette: six draws of 0..255.
void Makesin_SpinGrades(int grades[kMemberGrades], int started);

// Opens place 0..4 of the game's NewMemberTable: clears its practice menu,
// copies it into the state, draws the origin school and, for an empty place,
// a candidate from it with the grades of that school; a stored member keeps
// his grades. Returns -1 for a place outside 0..4.
int Makesin_OpenPlace(MakesinState& state, int place);

// Rolls the working copy's abilities from the grades G0..G5 and the origin
// school; the name, readings, portrait, body, forms and position stay.
void Makesin_RollMember(MakesinState& state);

// What OK stores once the inputs are read: the origin school takes the
// grades' team values, the member is rolled, marked stored with his grades
// and copied into his place of the NewMemberTable. Saving the slot is the
// caller's.
void Makesin_StoreMember(MakesinState& state);
