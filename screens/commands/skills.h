// Skill lessons: a skill drawn from one of five categories and fitted into
// a player's six skill slots. The individual meeting's club managers teach
// this way, and so do the old boys. Families of skills (a higher step
// replaces a lower one), exclusive pairs and the two skills that take in
// others (神速 the base-running ones, 鉄壁 the fielding ones) decide whether
// a draw fits.
//
// A slot that holds a negative id (set to -1 when 神速 or 鉄壁 took its
// skill in) holds no skill and is not free either.
#pragma once

#include "data/records.h"

constexpr int SKILL_SLOTS = 6;
constexpr int SKILL_CATEGORIES = 5;  // 0 pitching, 1 batting, 2 running, 3 fielding, 4 body and mind
constexpr int SKILL_LESSON_DRAWS = 50;

struct SkillRange {
  int first, last;
};
// The families: within one, a higher id is the better step.
extern const SkillRange SkillFamilyRanges[8];
// Skills that exclude each other.
extern const int SkillConflictPairs[4][2];
// The six weaknesses; a lesson report words them as traits.
extern const int SkillWeaknesses[6];

bool Skill_IsWeakness(int skill);

// The id held by slot k, negative for a slot emptied by 神速 or 鉄壁.
int Skill_Slot(const PlayerRecord& p, int k);
// The first slot holding 0, or -1.
int Skill_FreeSlot(const PlayerRecord& p);

// One draw of a skill of the category for a player at the position
// (0 pitcher, 1 catcher, 2..8 the fielders): Rand_Range(0, 99) against the
// category's cumulative percentages.
int Skill_Draw(int category, int position);

// Whether skill may go into the player's slots: -1 refused, else the slot
// it goes into (the target, or the slot of a lower step of its family, or
// the first slot 神速 / 鉄壁 takes in).
int Skill_Fit(const PlayerRecord& p, int skill, int target);

// Up to 50 draws of the category until one fits; the fitting skill goes
// into its slot (神速 and 鉄壁 set the slots of the skills they take in to
// -1) and log_pair, when given, becomes {player index, skill id}. Returns
// the skill id, or 0 when every draw was refused (nothing changed).
int Meeting_LearnSkill(PlayerRecord& player, int category, int slot, U8* log_pair);
