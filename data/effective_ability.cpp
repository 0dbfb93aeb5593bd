#include "data/effective_ability.h"

namespace {

struct SkillBonus {
  std::int16_t skill;
  std::int8_t amount;
};

constexpr SkillBonus kControl[] = {{4, 1}, {5, 2}, {6, 3}, {7, 1}};
constexpr SkillBonus kPitchPower[] = {{1, 1}, {2, 2}, {3, 3}, {8, 2}, {7, 1}};
constexpr SkillBonus kStamina[] = {{45, 1}, {46, 2}, {47, 3}};
constexpr SkillBonus kContact[] = {{20, -2}, {28, -1}, {29, 1}};
constexpr SkillBonus kPower[] = {{20, 1}, {28, 1}, {29, -1}};
constexpr SkillBonus kBunt[] = {{25, 1}, {26, 2}, {27, 3}};
constexpr SkillBonus kRunning[] = {{31, 1}, {32, 2}, {33, 3}, {37, 3}};
constexpr SkillBonus kInfield[] = {{40, 1}, {41, 2}};
constexpr SkillBonus kOutfield[] = {{42, 1}, {43, 2}};
constexpr SkillBonus kIronWall[] = {{44, 3}};
constexpr SkillBonus kEye[] = {{20, -2}};

template <std::size_t N>
int Bonus(const PlayerRecord& p, const SkillBonus (&table)[N]) {
  int sum = 0;
  for (const SkillBonus& b : table) {
    if (Player_HasSkill(p, b.skill)) sum += b.amount;
  }
  return sum;
}

// The steps of the "気合い" skill: the lower bounds of the grades of the
// 0..255 scale. A value on a step stays; one between two steps rises to the
// next.
int LiftToNextStep(int value) {
  constexpr int kSteps[] = {30, 70, 120, 170, 210, 240};
  for (int step : kSteps) {
    if (value <= step) return step;
  }
  return value;
}

}  // namespace

int Player_HasSkill(const PlayerRecord& player, std::int32_t skill) {
  for (int slot = 0; slot < 6; ++slot) {
    if (Rec_I16(player, 127 + 2 * static_cast<std::size_t>(slot)) == skill) return 1;
  }
  return 0;
}

std::uint32_t Player_EffectiveAbility(const PlayerRecord& p, unsigned kind) {
  if (kind == EA_MENTAL || kind == EA_NERVE) {
    const bool calm = Player_HasSkill(p, 48) != 0;  // "明鏡止水" reads the limit instead
    int v = kind == EA_MENTAL ? Rec_U8(p, calm ? 108 : 114) : Rec_U8(p, calm ? 107 : 113);
    if (kind == EA_MENTAL && Player_HasSkill(p, 49)) v = LiftToNextStep(v);  // "気合い"
    if (v == 255) v = 254;
    return static_cast<std::uint32_t>(v);
  }
  // Positions 9..15 of a damaged record are no position: no base at an own
  // position and none of the position-bound bonuses.
  const int position = Rec_U8(p, 83) >> 4;
  const bool infielder = position <= 5;
  const bool outfielder = position >= 6 && position <= 8;
  int v = 0;
  switch (kind) {
    case EA_CONTROL: v = Rec_U8(p, 228) + Bonus(p, kControl); break;
    case EA_PITCH_POWER: v = Rec_U8(p, 231) + Bonus(p, kPitchPower); break;
    case EA_STAMINA: v = Rec_U16(p, 99) + Bonus(p, kStamina); break;
    case EA_MATCH_PITCHER_FIELD:
      v = Rec_U8(p, 202) + (infielder ? Bonus(p, kInfield) : 0) + Bonus(p, kIronWall);
      break;
    case EA_FIELD_RANK:
    case EA_OWN_POSITION:
      v = kind == EA_FIELD_RANK ? Rec_U8(p, 224) : (position <= 8 ? Rec_U8(p, 202 + static_cast<std::size_t>(position)) : 0);
      v += (infielder ? Bonus(p, kInfield) : 0) + (outfielder ? Bonus(p, kOutfield) : 0) + Bonus(p, kIronWall);
      break;
    case EA_CONTACT: v = Rec_U8(p, 141) + Bonus(p, kContact); break;
    case EA_POWER: v = Rec_U16(p, 152) + Bonus(p, kPower); break;
    case EA_BUNT: v = Rec_U8(p, 157) + Bonus(p, kBunt); break;
    case EA_RUNNING: v = Rec_U8(p, 160) + Bonus(p, kRunning); break;
    case EA_PITCHER_FIELD: v = Rec_U8(p, 202) + Bonus(p, kInfield) + Bonus(p, kIronWall); break;
    case EA_INFIELD_BONUS: v = Bonus(p, kInfield) + Bonus(p, kIronWall); break;
    case EA_OUTFIELD_BONUS: v = Bonus(p, kOutfield) + Bonus(p, kIronWall); break;
    case EA_EYE: v = Rec_U8(p, 144) + Bonus(p, kEye); break;
    default: return 0;
  }
  if ((kind == EA_CONTACT || kind == EA_POWER || kind == EA_EYE) && v < 1) v = 1;
  if (v > 15) v = 15;
  // Only the floors above can leave a negative sum behind, and those kinds
  // have a floor of 1; the others start from unsigned values or bonus sums.
  if (v < 0) v = 0;
  return static_cast<std::uint32_t>(v);
}
