/*
 * Chooses practice items for a player's menu from his abilities, the items his school has unlocked
 * and an advice policy. Train_FillEmptyMenus asks Train_RecomputeMenuSlot for each empty entry,
 * which picks an adviser by policy and by whether the player is a pitcher. An adviser is an
 * ordered list of rules: early returns deal with weak abilities first, and what is left goes to a
 * comparison of candidates. Only the menu filling writes to the player.
 */
#include "season/training/practice_advice.h"

#include <iterator>

#include "data/ability.h"
#include "data/game_state.h"
#include "season/training/growth.h"

namespace {

// A candidate of a choice: an ability's triple and the item that trains it.
struct Candidate {
  AbilityTriple t;
  int item;
};

// Only the low eight bits are kept, so a value of 300 would enter the comparison as 44.
U8 Low(int v) { return static_cast<U8>(v & 0xFF); }

AbilityTriple Control(const PlayerRecord& p) { return {p.control, p.control_max, p.pitching_growth[0]}; }
AbilityTriple PitchPower(const PlayerRecord& p) { return {p.pitch_power, p.pitch_power_max, p.pitching_growth[1]}; }
AbilityTriple PitchSpeed(const PlayerRecord& p) { return {p.speed, p.speed_max, p.pitching_growth[2]}; }
AbilityTriple Contact(const PlayerRecord& p) { return {p.contact, p.contact_max, p.contact_growth}; }
AbilityTriple Eye(const PlayerRecord& p) { return {p.eye, p.eye_max, p.eye_growth}; }
AbilityTriple Power(const PlayerRecord& p) { return {Low(p.power), Low(p.power_max), p.power_growth}; }
AbilityTriple Bunt(const PlayerRecord& p) { return {p.bunt, p.bunt_max, p.bunt_growth}; }
AbilityTriple Running(const PlayerRecord& p) { return {p.running, p.running_max, p.running_growth}; }
AbilityTriple Arm(const PlayerRecord& p) { return {p.arm, Low(p.arm_max), p.arm_growth}; }
AbilityTriple OwnFielding(const PlayerRecord& p) {
  AbilityTriple t{};
  Ability_PositionAptitude(p, Train_OwnPosition(p), t.current, t.maximum, t.growth);
  return t;
}

// The main ability of an item as the item's candidate.
Candidate OfItem(const PlayerRecord& p, int item) { return {Ability_Triple(p, item), item}; }

int Pick2(const Candidate& a, const Candidate& b) {
  return Ability_PickGrowable2(a.t.current, a.t.maximum, a.t.growth, a.item, b.t.current, b.t.maximum, b.t.growth,
                               b.item);
}

int Pick3(const Candidate& a, const Candidate& b, const Candidate& c, int fallback) {
  return Ability_PickGrowable3(a.t, a.item, b.t, b.item, c.t, c.item, fallback);
}

// Item x when it is unlocked, else item y.
int Either(const SchoolRecord& s, int x, int y) {
  return Ability_SelectByFlag(static_cast<int16_t>(School_ItemUnlocked(s, x) ? 1 : 0), x, y);
}

bool HasFirstBall(const PlayerRecord& p) {
  for (int k = 0; k < 6; ++k) {
    if (p.breaking[k] == 1) return true;
  }
  return false;
}

int PracticeAdviceStrengthMax(const PlayerRecord& p) { return p.strength; }  // the word at +93

Candidate PitchingControl(const PlayerRecord& p, const SchoolRecord& s) { return {Control(p), Either(s, 17, 14)}; }

// The pitching drill P the pitcher needs most, weighed against his fielding
// drill by the main ability of P.
int Train_AdvisePitchOrField(const PlayerRecord& p, const SchoolRecord& s) {
  const int pitch = Pick3(PitchingControl(p, s), {PitchPower(p), 15}, {PitchSpeed(p), 13}, 15);
  return Pick2(OfItem(p, pitch), {OwnFielding(p), Either(s, 22, 20)});
}

// Runs as a small knockout: contact against power, running against bunting, then the two winners.
// The final compares the main ability of each winning item, which need not be the ability it won
// with.
int Train_AdviseIndoorMix(const PlayerRecord& p, const SchoolRecord& s) {
  const int a = Pick2({Contact(p), 8}, {Power(p), Either(s, 1, 2)});
  const int b = Pick2({Running(p), 23}, {Bunt(p), 10});
  return Pick2(OfItem(p, a), OfItem(p, b));
}

int Train_AdviseFieldMix(const PlayerRecord& p, const SchoolRecord& s) {
  const int a = Pick3({Contact(p), 8}, {Eye(p), 9}, {Power(p), Either(s, 1, 2)}, 9);
  const int b = Pick3({Bunt(p), 10}, {Running(p), 23}, {Arm(p), 3}, 23);
  const int c = Pick2(OfItem(p, a), OfItem(p, b));
  return Pick2(OfItem(p, c), {OwnFielding(p), Either(s, 22, 20)});
}

}  // namespace

bool School_ItemUnlocked(const SchoolRecord& school, int item) {
  // Only the value 1 counts as unlocked, and an item outside 0..28 is locked without being read.
  return item >= 0 && item <= 28 && Rec_U8(school, 1038 + static_cast<std::size_t>(item)) == 1;
}

// The order of the tests is the priority. With a strength maximum of 450 entry 2 gets item 4 even
// if control is also below 6, while entry 4 skips that rule and gets 14.
int Train_AdviseBalancedPitcher(const PlayerRecord& p, const SchoolRecord& s, int e) {
  if (PracticeAdviceStrengthMax(p) < 500 && e != 4) return 4;
  if (p.control < 6) return e == 4 ? 14 : Either(s, 17, 14);
  if (p.pitch_power < 6) return 15;
  if (p.speed < 6 && e != 4) return 13;
  if (HasFirstBall(p) && e < 3) return 16;
  if (e == 4) return Pick2({Control(p), 14}, {PitchPower(p), 15});
  return Pick3(PitchingControl(p, s), {PitchPower(p), 15}, {PitchSpeed(p), 13}, 16);
}

int Train_AdviseBalancedFielder(const PlayerRecord& p, const SchoolRecord& s, int e) {
  if (p.eye < 6 && e < 3) return 9;
  // Item 7 trains both contact and power, so it is chosen when both are below 6; item 8 trains
  // contact alone.
  if (p.contact < 6 && e != 4) return p.power < 6 ? 7 : 8;
  if (e == 4 && p.contact < 10) return 7;
  if (p.power < 6) {
    if (e != 4) return Either(s, 1, 2);
    // With item 1 locked entry 4 falls through to its own comparison below, where both candidates
    // then carry item 7.
    if (School_ItemUnlocked(s, 1)) return 1;
  }
  if (p.bunt < 6 && e == 3) return 10;
  if (e == 4) return Pick2({Power(p), Either(s, 1, 7)}, {Contact(p), 7});
  if (e == 3) return Pick3({Contact(p), 7}, {Power(p), Either(s, 1, 2)}, {Bunt(p), 10}, 7);
  return Pick3({Eye(p), 9}, {Contact(p), 8}, {Power(p), 7}, 9);
}

int Train_AdviseFieldDrills(const PlayerRecord& p, const SchoolRecord& s, int e) {
  // Item 21 is the drill that raises this value most, by 5 before the factor, so it is repeated
  // until 240 is reached; entry 3 keeps it even after that.
  if (p.mental_110 < 240 || e == 3) return 21;
  return Either(s, 22, 20);
}

int Train_AdvisePositionPitcher(const PlayerRecord& p, const SchoolRecord& s, int e) {
  if (PracticeAdviceStrengthMax(p) < 500) {
    if (e < 4) return 4;
    if (e == 4) return Either(s, 1, 5);
  }
  if (p.mental_110 < 120 && e < 3) return 21;
  if (e == 3) return Pick3(PitchingControl(p, s), {PitchPower(p), 15}, {PitchSpeed(p), 13}, 16);
  if (e == 4) return Pick2({Control(p), 14}, {PitchPower(p), 15});
  return Train_AdvisePitchOrField(p, s);
}

int Train_AdvisePositionFielder(const PlayerRecord& p, const SchoolRecord& s, int e) {
  if (p.mental_110 < 120 && e < 3) return 21;
  // Item 2 gives points to power and running alike, so it answers both weaknesses at once.
  if (p.power < 6 && p.running < 6 && e < 4) return 2;
  if (p.running < 6 && e == 4) return 24;
  if (p.contact < 6 && p.power < 6) return 7;
  if (e == 3) return Train_AdviseIndoorMix(p, s);
  // The fallback 27 is the rest item.
  if (e == 4) return Pick3({Contact(p), 7}, {Power(p), Either(s, 1, 7)}, {Running(p), 24}, 27);
  return Train_AdviseFieldMix(p, s);
}

int Train_AdviseStamina(const PlayerRecord& p, const SchoolRecord& s, int e) {
  // Below 500 item 1 comes first. If it is locked, entries other than 4 get item 4, and entry 4
  // goes on to item 5.
  if (PracticeAdviceStrengthMax(p) < 500) {
    if (School_ItemUnlocked(s, 1)) return 1;
    if (e != 4) return 4;
  }
  if (e == 4) return 5;
  if (p.stamina < 6) return 5;
  if (Player_Year(p) == 0) return 25;
  if (e == 3) return 4;
  return 6;
}

int Train_RecomputeMenuSlot(const PlayerRecord& p, const SchoolRecord& school, int policy, int entry) {
  // A result of 0 means no advice and leaves the entry empty; an unknown policy gives the same.
  if (p.lineup_block == 1) return 0;
  const bool pitcher = Train_OwnPosition(p) == POS_PITCHER;
  switch (policy) {
    case ADVICE_BALANCED:
      return pitcher ? Train_AdviseBalancedPitcher(p, school, entry) : Train_AdviseBalancedFielder(p, school, entry);
    case ADVICE_FIELD_DRILLS: return Train_AdviseFieldDrills(p, school, entry);
    case ADVICE_POSITION:
      return pitcher ? Train_AdvisePositionPitcher(p, school, entry) : Train_AdvisePositionFielder(p, school, entry);
    case ADVICE_STAMINA: return Train_AdviseStamina(p, school, entry);
    default: return 0;
  }
}

int Train_RecomputeMenuSlot(const PlayerRecord& p, const SystemRecord& /*sys*/, int policy, int entry) {
  return Train_RecomputeMenuSlot(p, Game_State().school, policy, entry);
}

void Train_FillEmptyMenus(PlayerRecord& p, const SchoolRecord& school, int policy) {
  for (std::size_t e = 0; e < std::size(p.practice_menu); ++e) {
    // Entries already set are kept. Each empty one is advised without looking at the others, so
    // the same item can appear several times.
    if (p.practice_menu[e] != 0) continue;
    p.practice_menu[e] = static_cast<U16>(Train_RecomputeMenuSlot(p, school, policy, static_cast<int>(e)));
  }
}
