// Grade scales and the small table-driven rolls shared by every kind of
// person generation: ranks and growth limits, height and weight, portrait
// parts, figures, pitching and batting forms, club-manager sex and ability.
//
// Every roll draws from the game's one random generator (Rand_Range) in a
// fixed order; draws whose result is not used are still made, because the
// game reseeds the generator and expects the same people from the same seed.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "media/grade.h"

// Gen_GradeOfValue (grade 0..6 of a value on scale 0..5) lives with the
// drawing code that shows grades.

// Rank 1..15 from (a + b) / 100 - m.
int Gen_RankFromBase(int32_t a, int32_t b, int32_t m);

// Growth limit on limit scale 0..3 (tops 7, 15, 255, 999) for a person whose
// rank byte is `rank`; never below `current`. One draw (none when the range
// is a single value).
int32_t Gen_RollLimit(uint8_t rank, int32_t current, int scale);

// Height - 136 cm (12..63); year code 0..3 (3 = an adult).
int Gen_RollHeight(int year, int female);
// Weight - 36 kg (12..53).
int Gen_RollWeight(int year);

// Portrait part of set 0 (adult) or 1 (student), part 0..7.
int Gen_RollFacePart(int set, int part);
// Portrait part of set 0 (mother) or 1 (father), part 0..7.
int Gen_RollParentFacePart(int set, int part);

// The person's portrait parts +51..+58 as an adult's.
void Gen_RollAdultFace(PlayerRecord& p);
// The mother's +59..+66 and the father's +67..+74 portrait parts.
void Gen_RollParentFaces(PlayerRecord& p);

// Eight portrait parts of a club manager; sex 0 male, 1 female.
void Gen_RollPersonFace(int sex, int32_t out[8]);
// Three figure values of a club manager (all 0 for a male one).
void Gen_RollFigure(int sex, int32_t out[3]);

// Pitching-form code 0..7 for a position 0..8 (always two draws).
int Gen_RollThrowingForm(int position);
// Batting-form code 0..6 for a pitching-form code.
int Gen_RollBattingForm(int throwing_code);

// Sex bit of a club manager (1 = female); a boys' school draws nothing.
int Gen_RollManagerSex(int boys_school);
// One club-manager ability 1..15.
int Gen_RollManagerAbility();

// Weighted number 0..31 from list 0 or 1; any other list draws nothing and
// gives 0.
int Gen_RollStyleNumber(int table);
