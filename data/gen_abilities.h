// Player ability rolls: type, small ranks, personal values, pitching,
// batting and fielding ranks, growth values, special skills and career
// course of a generated boy. Each roll reads one GenRow of the plan and
// writes the entries it names into a RollList; the other entries keep what
// the previous roll left there, and the person generators rely on that.
#pragma once

#include <array>
#include <cstdint>

#include "data/records.h"
#include "data/team_plan.h"

using RollList = std::array<int32_t, 20>;

// Edge types 0..3 and 11..14 get +1 on their ranks and more skills; the
// middle types are 4..10.
constexpr bool Gen_IsEdgeType(int type) { return type < 4 || type > 10; }

// Player type 0..14 for a school strength level 0..6.
int Gen_RollPlayerType(int level, int unused);
// Small rank 1..16 for slot 0..4 of a type.
int Gen_RollTypeRank(int slot, int type);
// Temper class 0..3 from star sign and blood type (+81).
int Gen_RollTemper(const PlayerRecord& p);
int Gen_RollTemperOf(int sign, int blood);
// The value for +114 of a temper class 0..3.
int Gen_RollTemperValue(int temper);
// Trait grade 0..2 for slot 0..4 of a type.
int Gen_RollTrait(int slot, int type);

// Entries 0..14: strength, stamina rank, experience (and four unused
// values), five traits and three mental values. The type is +83's low nibble.
void Gen_RollPersonalValues(const PlayerRecord& p, const GenRow& row, RollList& list);
void Gen_RollPersonalValuesOf(int type, const GenRow& row, RollList& list);

// A pitching rank: a pitcher's without a draw, anyone else's from a
// reduced base chosen by one draw against b8.
int Gen_PitchRank(int32_t a, int32_t b, int32_t pitcher_mod, int32_t other_mod, const GenRow& row);
// A breaking-ball value from the pitching base b7.
int32_t Gen_RollBreak(int32_t b7, int32_t percent, int32_t floor, int32_t bonus);

// Entries 0..9: repertoire code, control, pitch power, velocity rank and
// the six breaking-ball values.
void Gen_RollPitching(const GenRow& row, RollList& list, int type, int32_t experience);
// Entries 0..19: seven batting ranks, position and extra positions,
// fielding per position and the +224 rank.
void Gen_RollBattingRanks(const GenRow& row, RollList& list, int type);
// Entries 0..8 of a pitcher; nothing for anyone else.
void Gen_RollPitchingGrowth(const GenRow& row, RollList& list);
// Entries 0..13 of a non-pitcher; nothing for a pitcher.
void Gen_RollBattingGrowth(const GenRow& row, RollList& list);

// Six special-skill slots: -1 no slot, 0 open, else a skill id 1..53.
// `count` other than -1 fixes the number of slots (0 counts as 1).
void Gen_RollSkills(int type, int position, int32_t out[6], int count);

// Career course 0, 2, 4 or 7.
int Gen_RollCourse(int type);
