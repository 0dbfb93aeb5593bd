/*
 * Teaches a player a random skill: a roll picks an id from the category's table, the id is tested
 * against the skills already held, and the accepted one is written to a slot. A slot holds a
 * positive skill id, 0 when free, or -1 where a stronger skill has absorbed the old one. The test
 * only chooses the slot or refuses; the writing is left to the lesson function, which draws again
 * after a refusal.
 */
#include "screens/commands/skills.h"

#include "media/random.h"

// Inclusive id ranges. Within one range a higher id replaces a lower one, and a lower one is
// refused.
const SkillRange SkillFamilyRanges[8] = {{1, 3}, {4, 7}, {17, 19}, {25, 27}, {31, 33}, {40, 41}, {42, 43}, {45, 47}};
const int SkillConflictPairs[4][2] = {{11, 12}, {21, 23}, {22, 24}, {28, 29}};
const int SkillWeaknesses[6] = {12, 14, 17, 20, 23, 24};

namespace skills {
namespace {

// Byte offset in the player record; slot k lies at 127 + 2k, so slot 3 starts at 133.
constexpr std::size_t kSkillSlots = 127;
constexpr int kSwift = 37;     // 神速: takes in 31-33 and 36
constexpr int kIronWall = 44;  // 鉄壁: takes in 40-43

// The limits are cumulative: the first one above the roll decides. In the first category a roll of
// 18 passes 15 but is below 22, which gives skill 2.
struct Category {
  int first;
  int count;
  int limits[16];
};
constexpr Category kCategories[SKILL_CATEGORIES] = {
    {1, 14, {15, 22, 25, 40, 46, 50, 56, 63, 70, 77, 85, 88, 95, 100}},
    {15, 16, {6, 12, 15, 25, 31, 38, 48, 55, 60, 65, 75, 82, 85, 91, 97, 100}},
    {31, 7, {30, 45, 50, 65, 80, 95, 100}},
    {38, 7, {}},  // by position, below
    {45, 9, {25, 35, 39, 44, 58, 73, 77, 97, 100}},
};
// Fielding skills 38-44: catchers, outfielders, everybody else. A 0 never matches.
constexpr int kFielding[3][7] = {{35, 65, 90, 97, 0, 0, 100}, {45, 0, 0, 0, 85, 95, 100}, {45, 0, 85, 95, 0, 0, 100}};

int Family(int skill) {
  for (int f = 0; f < 8; ++f) {
    if (skill >= SkillFamilyRanges[f].first && skill <= SkillFamilyRanges[f].last) return f;
  }
  return -1;
}

bool Conflict(int a, int b) {
  for (const auto& pair : SkillConflictPairs) {
    if ((pair[0] == a && pair[1] == b) || (pair[0] == b && pair[1] == a)) return true;
  }
  return false;
}

bool TakenInBy(int taker, int skill) {
  if (taker == kSwift) return (skill >= 31 && skill <= 33) || skill == 36;
  if (taker == kIronWall) return skill >= 40 && skill <= 43;
  return false;
}

void SetSlot(PlayerRecord& p, int k, int id) {
  Rec_SetU16(p, kSkillSlots + 2 * static_cast<std::size_t>(k), static_cast<U16>(id));
}

}  // namespace
}  // namespace skills

bool Skill_IsWeakness(int skill) {
  for (int w : SkillWeaknesses) {
    if (w == skill) return true;
  }
  return false;
}

int Skill_Slot(const PlayerRecord& p, int k) {
  // The signed cast makes a stored 0xFFFF read as -1, which the tests for held skills rely on to
  // pass over absorbed slots.
  return static_cast<std::int16_t>(Rec_U16(p, skills::kSkillSlots + 2 * static_cast<std::size_t>(k)));
}

int Skill_FreeSlot(const PlayerRecord& p) {
  for (int k = 0; k < SKILL_SLOTS; ++k) {
    if (Skill_Slot(p, k) == 0) return k;
  }
  return -1;
}

int Skill_Draw(int category, int position) {
  if (category < 0 || category >= SKILL_CATEGORIES) return 0;
  const int r = Rand_Range(0, 99);
  const skills::Category& c = skills::kCategories[category];
  const int* limits = c.limits;
  // For position 7 a roll of 50 passes 45, skips the three zeros and stops at 85, giving skill 42.
  if (category == 3) limits = skills::kFielding[position == 1 ? 0 : (position >= 6 && position <= 8 ? 1 : 2)];
  for (int k = 0; k < c.count; ++k) {
    if (r < limits[k]) return c.first + k;
  }
  return c.first + c.count - 1;
}

int Skill_Fit(const PlayerRecord& p, int skill, int target) {
  for (int k = 0; k < SKILL_SLOTS; ++k) {
    const int held = Skill_Slot(p, k);
    if (held <= 0) continue;
    if (held == skill) return -1;
    const int family = skills::Family(skill);
    if (family >= 0 && family == skills::Family(held)) {
      // A lower skill of the same family is upgraded in its own slot: with 4 held in slot 1,
      // drawing 6 returns 1 whatever slot was proposed.
      if (held > skill) return -1;
      target = k;
      break;
    }
    if (skills::Conflict(skill, held)) return -1;
    if (skills::TakenInBy(held, skill)) return -1;
  }
  // These two settle in the first slot holding a skill they absorb, and use the proposed slot only
  // when there is none.
  if (skill == skills::kSwift || skill == skills::kIronWall) {
    for (int k = 0; k < SKILL_SLOTS; ++k) {
      if (skills::TakenInBy(skill, Skill_Slot(p, k))) return k;
    }
  }
  return target;
}

// The given slot is only a proposal, and its content is overwritten if the fit doesn't point
// elsewhere. When every draw is refused the player stays unchanged and the result is 0.
int Meeting_LearnSkill(PlayerRecord& player, int category, int slot, U8* log_pair) {
  if (slot < 0 || slot >= SKILL_SLOTS) return 0;
  const int position = Player_Position(player);
  for (int draw = 0; draw < SKILL_LESSON_DRAWS; ++draw) {
    const int skill = Skill_Draw(category, position);
    const int target = Skill_Fit(player, skill, slot);
    if (target < 0) continue;
    if (skill == skills::kSwift || skill == skills::kIronWall) {
      // Must run before the new skill is written, because the target can be one of these slots.
      // With 31 in slot 0 and 36 in slot 1, both become -1, then slot 0 receives 37.
      for (int k = 0; k < SKILL_SLOTS; ++k) {
        if (skills::TakenInBy(skill, Skill_Slot(player, k))) skills::SetSlot(player, k, -1);
      }
    }
    skills::SetSlot(player, target, skill);
    if (log_pair) {
      log_pair[0] = player.index;
      log_pair[1] = static_cast<U8>(skill);
    }
    return skill;
  }
  return 0;
}
