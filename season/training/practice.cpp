/*
 * Applies one day of club practice to the player records and then to the director. Date, weather,
 * ground and equipment are first reduced to one slot, and slot mod 8 selects the menu entry that
 * the players able to practise follow. A drill turns equipment and coaching into an effect and a
 * factor, spreads them over abilities and then takes its strength cost. The injury roll follows,
 * so it sees the strength left after the drill. The director is updated last, because drills and
 * injury rolls still read his coached items.
 */
#include "season/training/practice.h"

#include <algorithm>
#include <cstdint>

#include "data/game_state.h"
#include "media/grade.h"
#include "media/random.h"
#include "season/events/practice_report.h"
#include "season/training/growth.h"

// Physical strength here: the word at +95 is what practice spends and rest
// restores (PlayerRecord::strength_max), the word at +93 its maximum
// (PlayerRecord::strength), which the drills raise up to +91.

namespace {

int Strength(const PlayerRecord& p) { return p.strength_max; }      // +95
int StrengthMax(const PlayerRecord& p) { return p.strength; }       // +93

// Strength as a percentage of its maximum; 0 when there is no maximum.
int StrengthPercent(const PlayerRecord& p) {
  const int max = StrengthMax(p);
  return max == 0 ? 0 : Strength(p) * 100 / max;
}

bool IsCampSlot(int slot) { return slot > 7; }

int DirectorItemFor(const DirectorRecord& d, int entry) { return Rec_U8(d, 77 + entry); }

// The abilities a drill gives growth points to.
enum Ability : int {
  AB_STAMINA,
  AB_POWER,
  AB_RUNNING,
  AB_ARM,
  AB_PITCH_SPEED,
  AB_GENERAL_FIELDING,
  AB_PITCH_POWER,
  AB_CONTACT,
  AB_EYE,
  AB_BUNT,
  AB_OWN_FIELDING,
  AB_CONTROL,
};

// The value read here must belong to the same ability that GivePoints feeds, because Drill::Points
// sizes the growth by it.
int Current(const PlayerRecord& p, Ability a) {
  switch (a) {
    case AB_STAMINA: return p.stamina;
    case AB_POWER: return p.power;
    case AB_RUNNING: return p.running;
    case AB_ARM: return p.arm;
    case AB_PITCH_SPEED: return p.speed;
    case AB_GENERAL_FIELDING: return p.fielding_rank;
    case AB_PITCH_POWER: return p.pitch_power;
    case AB_CONTACT: return p.contact;
    case AB_EYE: return p.eye;
    case AB_BUNT: return p.bunt;
    case AB_OWN_FIELDING: return p.fielding[Train_OwnPosition(p)];
    case AB_CONTROL: return p.control;
  }
  return 0;
}

void GivePoints(PlayerRecord& p, Ability a, int points) {
  switch (a) {
    case AB_STAMINA: Train_AddStaminaPoints(p, points, GROWTH_THRESHOLD); break;
    case AB_POWER: Train_AddPowerPoints(p, points, GROWTH_THRESHOLD); break;
    case AB_RUNNING: Train_AddRunningPoints(p, points, GROWTH_THRESHOLD); break;
    case AB_ARM: Train_AddArmPoints(p, points, GROWTH_THRESHOLD); break;
    case AB_PITCH_SPEED: Train_AddPitchSpeedPoints(p, points, GROWTH_THRESHOLD); break;
    case AB_GENERAL_FIELDING: Train_AddGeneralFieldingPoints(p, points, GROWTH_THRESHOLD); break;
    case AB_PITCH_POWER: Train_AddPitchPowerPoints(p, points, GROWTH_THRESHOLD); break;
    case AB_CONTACT: Train_AddContactPoints(p, points, GROWTH_THRESHOLD); break;
    case AB_EYE: Train_AddEyePoints(p, points, GROWTH_THRESHOLD); break;
    case AB_BUNT: Train_AddBuntingPoints(p, points, GROWTH_THRESHOLD); break;
    case AB_OWN_FIELDING: Train_AddFieldingPoints(p, points, Train_OwnPosition(p), GROWTH_THRESHOLD); break;
    case AB_CONTROL: Train_AddControlPoints(p, points, GROWTH_THRESHOLD); break;
  }
}

// A drill in progress: the effect E, the factor F and the player.
struct Drill {
  PlayerRecord& p;
  int effect;
  int factor;

  // The factor counts tenths, and the division cuts toward zero: x = 5 at factor 15 gives 75 / 10
  // = 7.
  int Scaled(int x) const { return x * factor / 10; }
  // Growth points of Train_GrowthAmount(current, base) times the factor.
  void Points(Ability a, int base) { GivePoints(p, a, Scaled(Train_GrowthAmount(Current(p, a), base))); }
  // The same amount of breaking-ball points for every ball he throws; the
  // base is worked out anew for each ball.
  template <class Base>
  void BallPoints(Base base) {
    for (int k = 0; k < 6; ++k) {
      // A ball at 0 gets nothing. Unlike Points, the base is scaled without Train_GrowthAmount, so
      // a base of 8 at factor 20 gives 16 points whatever the ball's value.
      if (p.breaking[k] != 0) Train_AddBreakingBallPoints(p, Scaled(base()), k, GROWTH_THRESHOLD);
    }
  }
  void StrengthMax(int x) { Train_RaiseStrengthMax(p, Scaled(x)); }
  void Strain(int x) { Train_RaiseStrain(p, Scaled(x)); }
  // Spirit skips the factor, so a camp does not deepen the spirit loss of a drill.
  void Spirit(int x) { Train_RaiseSpirit(p, x); }
  void MentalStrength(int x) { Train_RaiseMentalStrength(p, Scaled(x)); }
  void Value110(int x) { Train_RaiseFieldValue110(p, Scaled(x)); }
};

// Injury risk of items 1..28.
constexpr int kItemRisk[28] = {18, 15, 6, 13, 8, 16, 3, 4, 6, 3, 3, 1, 10, 5,
                               15, 9, 15, 17, 1, 10, 12, 17, 8, 11, 5, 3, 0, 8};
// Strength cost of items 1..26.
constexpr int kItemCost[26] = {15, 10, 8, 14, 10, 19, 10, 10, 10, 5, 5, 3, 10, 8, 13, 10, 10, 10, 3, 10, 10, 20,
                               10, 10, 2, 1};
// By grade 0..6.
constexpr int kGradeA[7] = {-5, 0, 0, 0, 3, 5, 20};
constexpr int kGradeB[7] = {-10, -7, -5, -3, -2, -1, 0};
constexpr int kGradeC[7] = {-10, -8, -5, -3, -1, 0, 0};

struct Bound {
  int above;
  int term;
};
// Strength percentage terms of the injury chance.
constexpr Bound kPercentTerms[] = {{90, -10}, {75, -5}, {60, 0}, {40, 1}, {25, 5}, {15, 10}, {8, 20}, {0, 35}};
// Strength terms of the injury days.
constexpr Bound kStrengthDays[] = {{900, -5}, {760, -3}, {600, -1}, {400, 0}, {240, 1}, {100, 3}, {50, 5}, {1, 5}};

// The term of the first row whose bound the value is above; the last row's
// term when the value is at or below every bound.
template <std::size_t N>
int TermAbove(const Bound (&rows)[N], int value) {
  // Rows must run from the highest bound down, because the first match wins. In kPercentTerms 61
  // gives 0, while 60 is not above its own bound and takes the next row, 1. A value of 0 matches
  // nothing and gets the last term, 35.
  for (const Bound& b : rows) {
    if (value > b.above) return b.term;
  }
  return rows[N - 1].term;
}

// Items the better ground makes safer on the menu slots 0..2.
bool GroundSafer(int item) {
  static constexpr int kItems[] = {2, 3, 4, 7, 8, 9, 11, 12, 16, 17, 18, 20, 21, 22, 23};
  return std::find(std::begin(kItems), std::end(kItems), item) != std::end(kItems);
}

bool HasSkill(const PlayerRecord& p, int skill) {
  for (int i = 0; i < 6; ++i) {
    if (p.skills[i] == skill) return true;
  }
  return false;
}

}  // namespace

// The range test stands before the read, so an entry number outside 0..31 counts as not owned
// instead of reading another part of the record.
bool School_OwnsEquipment(const SchoolRecord& school, int k) {
  return k >= 0 && k < 32 && Rec_U8(school, 1070 + 4 * static_cast<std::size_t>(k)) != 0;
}

int CampSite(int camp_kind) { return camp_kind >= 10 ? camp_kind - 10 : camp_kind; }

int Train_IsGroundUnavailable(const SchoolRecord& school, int weekday) {
  if (School_OwnsEquipment(school, EQUIP_OWN_GROUND)) return 0;
  struct Row {
    int below;
    int closed[7];
  };
  static constexpr Row kRows[] = {
      {30, {1, 1, 0, 1, 1, 1, 1}},  {80, {1, 1, 0, 1, 0, 1, 1}},  {240, {0, 1, 0, 1, 0, 1, 1}},
      {760, {0, 1, 0, 1, 0, 0, 1}}, {900, {0, 1, 0, 1, 0, 0, 0}}, {1000, {0, 0, 0, 1, 0, 0, 0}},
  };
  const int wd = ((weekday % 7) + 7) % 7;
  // Bounds rise and the first one above the reputation decides. On a Friday 239 reads the 240 row
  // and is closed, while 240 falls to the 760 row and is open.
  for (const Row& r : kRows) {
    if (school.reputation < r.below) return r.closed[wd];
  }
  return kRows[5].closed[wd];  // a reputation beyond the scale counts as the top row
}

// Later tests override earlier ones, so their order matters. In bad weather or without the ground,
// codes 1..5 all share one indoor slot; the rest and camp codes then replace whatever was chosen.
int Train_DaySlot(const SchoolRecord& school, const SystemRecord& sys, int day_code) {
  const int weather = static_cast<int>(DateWord_Weather(sys.date));
  const int weekday = static_cast<int>(DateWord_Weekday(sys.date));
  const bool indoor = School_OwnsEquipment(school, EQUIP_INDOOR_FACILITY);
  int slot = SLOT_REST;
  if (weather == WEATHER_FINE && Train_IsGroundUnavailable(school, weekday) == 0) {
    if (day_code >= 1 && day_code <= 4) slot = day_code - 1;
    if (day_code == 5) slot = SLOT_TEAM;
  } else {
    slot = indoor ? SLOT_INDOOR_FACILITY : SLOT_INDOOR;
  }
  if (day_code == 7) slot = SLOT_REST;
  if (day_code == 8) {
    // Sunday to Tuesday give 8, 9, 10, and so do Thursday to Saturday. Wednesday's 11 becomes rest
    // below, so a fine-weather camp uses only menu entries 0..2. The Wednesday test comes last and
    // therefore beats the bad-weather slots too.
    slot = SLOT_CAMP_0 + weekday % 4;
    if (weather != WEATHER_FINE) {
      switch (CampSite(sys.camp_state)) {
        case 6: slot = indoor ? SLOT_CAMP_INDOOR : SLOT_CAMP_OUTSIDE; break;
        case 7: slot = SLOT_CAMP_OUTSIDE; break;
        case 8: slot = SLOT_CAMP_INDOOR; break;
        default: break;
      }
    }
    if (weekday == 3) slot = SLOT_REST;
  }
  return slot;
}

// The effect can also fall, since the daily item adds a signed byte. The factor changes only in
// camp: kind 17 is read as site 7 and gives 20, twice the normal 10. Camp slots share the
// director's entries with ordinary days, so slot 9 checks entry 1.
void Train_ApplyPracticeModifiers(const PlayerRecord& p, int& effect, int& factor, int slot, int item,
                                  const PracticeEnv& env) {
  const DirectorRecord& d = *env.director;
  if (DirectorItemFor(d, slot % 8) == item) effect += 1;
  if (d.daily_item == item) effect += Rec_I8(d, 83);
  if (p.motivation > 210) effect += 1;
  if (p.motivation < 70) effect -= 1;
  if (IsCampSlot(slot)) {
    switch (CampSite(env.camp_kind)) {
      case 6: factor = 15; break;
      case 7: factor = 20; break;
      case 8: factor = 25; break;
      default: break;
    }
  }
}

// Equipment sets e, the modifiers adjust it, and the second switch hands out the gains before the
// strength cost is charged. Returning early on an item outside 1..26 also keeps the kItemCost
// index in range.
void Train_Practice(PlayerRecord& p, int item, int slot, const PracticeEnv& env) {
  if (item < 1 || item > PRACTICE_ITEMS) return;
  const SchoolRecord& s = *env.school;
  auto owns = [&s](int k) { return School_OwnsEquipment(s, k) ? 1 : 0; };
  auto owns_range = [&owns](int from, int to) {
    int n = 0;
    for (int k = from; k <= to; ++k) n += owns(k);
    return n;
  };
  const bool camp = IsCampSlot(slot);
  // Night lights and the indoor facility count only outside the camp, the better ground in both.
  // Item 2 with the tyre and all three gets 1 + 3 + 1 + 2 = 7, in camp only 1 + 1 = 2.
  const int N = !camp && owns(EQUIP_NIGHT_LIGHTS) ? 3 : 0;
  const int G = owns(EQUIP_BETTER_GROUND);
  const int I = !camp && owns(EQUIP_INDOOR_FACILITY) ? 2 : 0;
  const DirectorRecord& dir = *env.director;
  auto R = [](int lo, int hi) { return Rand_Range(lo, hi); };

  int e = 0;
  switch (item) {
    case 1: e = owns_range(0, 2) + N; break;
    case 2: e = owns(EQUIP_TYRE) + N + G + I; break;
    case 3: e = owns(EQUIP_THROWING_AID) + N + G + I; break;
    case 4: e = owns(EQUIP_ROADWORK_PARTNER) + N + G + I; break;
    case 5: e = N; break;
    case 6: e = 2 * owns(EQUIP_ROADWORK_PARTNER) + N; break;
    // The coached-item test of this drill reads its entry as slot mod 7.
    case 7: e = owns_range(6, 8) + N + (Rec_U8(dir, 77 + slot % 7) == 7 ? 1 : 0) + G; break;
    case 8: e = owns_range(7, 8) + N + G + I; break;
    case 9: e = owns_range(6, 11) + N + G + I; break;
    case 10: case 11: e = N + G + I; break;
    case 12: e = N; break;
    case 13: e = owns(EQUIP_THROWING_AID) + N + G + I; break;
    case 14: e = N; break;
    case 15: e = N + 2 * owns(EQUIP_TUBE_TRAINER); break;
    case 16: case 17: e = G + I + N; break;
    case 18: e = G + I + N + (dir.position == 0 ? 1 : 0) + (p.traits[0] == 1 ? 1 : 0); break;
    case 19: e = N; break;
    case 20: case 21: case 22: case 23: e = G + I + N; break;
    case 24: case 25: e = N; break;
    case 26: e = N + 2 * owns(EQUIP_MEDITATION); break;
    default: break;
  }
  int factor = 10;
  Train_ApplyPracticeModifiers(p, e, factor, slot, item, env);
  // Drill copies the effect and the factor, so it has to be built after the modifiers have changed
  // them.
  Drill d{p, e, factor};
  const int E = e;

  switch (item) {
    case 1:
      d.StrengthMax(E + 5); d.Strain(3); d.Spirit(-2);
      d.Points(AB_STAMINA, E + 5); d.Points(AB_POWER, E + 5); d.Points(AB_RUNNING, E + 1); d.Points(AB_ARM, E + 5);
      break;
    case 2:
      d.StrengthMax(E + 1); d.Strain(3); d.Spirit(-1);
      d.Points(AB_STAMINA, E + 3); d.Points(AB_POWER, E + 3); d.Points(AB_RUNNING, E + 3);
      break;
    case 3:
      d.Strain(3);
      d.Points(AB_STAMINA, E + 3); d.Points(AB_PITCH_SPEED, E + 1); d.Points(AB_ARM, E + 5);
      d.Points(AB_GENERAL_FIELDING, R(1, 3) + E);
      break;
    case 4:
      d.StrengthMax(R(1, 4) + E); d.Strain(8); d.Spirit(-2); d.MentalStrength(1);
      d.Points(AB_PITCH_POWER, E + 2); d.Points(AB_STAMINA, E + 5); d.Points(AB_ARM, E + 1);
      break;
    case 5:
      d.StrengthMax(E + 1); d.Strain(5); d.Spirit(-1);
      d.Points(AB_STAMINA, E + 5); d.Points(AB_RUNNING, E + 1);
      break;
    case 6:
      d.StrengthMax(R(2, 5) + E); d.Strain(10); d.Spirit(-3); d.MentalStrength(1);
      d.Points(AB_PITCH_POWER, E + 2); d.Points(AB_STAMINA, E + 7); d.Points(AB_POWER, E + 1);
      break;
    case 7:
      d.Strain(2);
      d.Points(AB_CONTACT, E + 5); d.Points(AB_POWER, E + 5);
      break;
    case 8: d.Points(AB_CONTACT, E + 10); break;
    case 9: d.Points(AB_EYE, E + 10); break;
    case 10: d.Points(AB_BUNT, E + 10); break;
    case 11:
      d.Value110(1);
      d.Points(AB_CONTACT, E + 1); d.Points(AB_BUNT, E + 1); d.Points(AB_OWN_FIELDING, E + 1);
      d.Points(AB_GENERAL_FIELDING, E + 1);
      break;
    case 12:
      d.Points(AB_CONTACT, R(1, 3) + E); d.Points(AB_EYE, R(1, 3) + E); d.Points(AB_BUNT, E + 1);
      break;
    case 13:
      d.Strain(1);
      d.Points(AB_PITCH_SPEED, E + 5); d.Points(AB_STAMINA, E + 5);
      break;
    case 14: d.Points(AB_CONTROL, E + 8); break;
    case 15: d.Points(AB_PITCH_POWER, E + 10); break;
    case 16: d.BallPoints([&] { return R(5, 10) + E; }); break;
    case 17: d.Points(AB_CONTROL, R(10, 15) + E); break;
    case 18: Train_AddPitchLearningPoints(p, dir, d.Scaled(R(1, 3) + E), GROWTH_THRESHOLD); break;
    case 19:
      d.Points(AB_CONTROL, R(1, 3) + E); d.Points(AB_PITCH_POWER, R(1, 3) + E); d.Points(AB_PITCH_SPEED, E + 1);
      d.BallPoints([&] { return E + 1; });
      break;
    case 20: d.Points(AB_OWN_FIELDING, R(1, 10) + E); d.Points(AB_GENERAL_FIELDING, R(1, 10) + E); break;
    case 21:
      d.Value110(5);
      d.Points(AB_OWN_FIELDING, R(1, 5) + E); d.Points(AB_GENERAL_FIELDING, R(1, 5) + E);
      break;
    case 22:
      d.Strain(3); d.Spirit(-2);
      d.Points(AB_OWN_FIELDING, R(10, 15) + E); d.Points(AB_GENERAL_FIELDING, R(10, 15) + E);
      break;
    case 23: d.Points(AB_RUNNING, E + 5); break;
    case 24:
      d.StrengthMax(E + 1); d.Strain(1); d.Spirit(-2);
      d.Points(AB_RUNNING, E + 5);
      break;
    case 25:
      d.StrengthMax(E + 1); d.Strain(10); d.Spirit(-1); d.MentalStrength(1);
      d.Points(AB_STAMINA, E + 1);
      break;
    case 26: d.MentalStrength(R(1, 5) + E); break;
    default: break;
  }
  // A camp drill pays at a factor 5 lower than it trains at: site 7 gains at 20 and costs at 15.
  // The effect raises the cost too, so item 1 with E = 2 there takes 17 * 15 / 10 = 25 strength.
  // The raiser stops at 0, which Train_CheckInjury treats as certain injury.
  const int cost_factor = camp ? factor - 5 : factor;
  Train_RaiseStrength(p, -(kItemCost[item - 1] + E) * cost_factor / 10);
}

void Train_Rest(PlayerRecord& p) {
  // Stamina speeds recovery: at stamina 8 he regains 300 + 160 = 460, held at the strength
  // maximum.
  Train_RaiseStrength(p, 300 + 20 * p.stamina);
  const int spirit_before = p.motivation;
  Train_RaiseSpirit(p, Rand_Range(1, 8));
  // Rest cannot lift spirit past 209 from below: 205 with a draw of 8 would be 213 and is set back
  // to 209. A player who came in at 210 or more keeps his gain.
  if (spirit_before < 210 && p.motivation > 209) p.motivation = 209;
  Train_RaiseStrain(p, -Rand_Range(1, 10));
  if (spirit_before > 209 && (p.flags & 0x80) != 0) {
    // Draws 0..74 of 0..99 clear the flag, so it goes on three rest days in four; the other flag
    // bits stay.
    if (Rand_Range(0, 99) < 75) p.flags = static_cast<U8>(p.flags & ~0x80);
  }
}

// Each amount is sized by the ability's present value with a small base of 1 or 3 and goes to the
// counter without a factor. Breaking balls take one flat point each, and the strength cost is a
// fixed 13.
void Train_TeamPractice(PlayerRecord& p) {
  Train_RaiseStrengthMax(p, 1);
  Train_RaiseExperience(p, Rand_Range(2, 5));
  Train_RaiseStrength(p, -13);
  Train_RaiseFieldValue110(p, 1);
  Train_AddControlPoints(p, Train_GrowthAmount(p.control, 3), GROWTH_THRESHOLD);
  Train_AddPitchPowerPoints(p, Train_GrowthAmount(p.pitch_power, 1), GROWTH_THRESHOLD);
  Train_AddPitchSpeedPoints(p, Train_GrowthAmount(p.speed, 1), GROWTH_THRESHOLD);
  for (int k = 0; k < 6; ++k) {
    if (p.breaking[k] != 0) Train_AddBreakingBallPoints(p, 1, k, GROWTH_THRESHOLD);
  }
  Train_AddContactPoints(p, Train_GrowthAmount(p.contact, 3), GROWTH_THRESHOLD);
  Train_AddEyePoints(p, Train_GrowthAmount(p.eye, 3), GROWTH_THRESHOLD);
  Train_AddPowerPoints(p, Train_GrowthAmount(p.power, 1), GROWTH_THRESHOLD);
  Train_AddBuntingPoints(p, Train_GrowthAmount(p.bunt, 3), GROWTH_THRESHOLD);
  Train_AddRunningPoints(p, Train_GrowthAmount(p.running, 1), GROWTH_THRESHOLD);
  Train_AddArmPoints(p, Train_GrowthAmount(p.arm, 1), GROWTH_THRESHOLD);
  const int pos = Train_OwnPosition(p);
  Train_AddFieldingPoints(p, Train_GrowthAmount(p.fielding[pos], 3), pos, GROWTH_THRESHOLD);
  Train_AddGeneralFieldingPoints(p, Train_GrowthAmount(p.fielding_rank, 3), GROWTH_THRESHOLD);
}

void Train_CheckInjury(PlayerRecord& p, const ManagerRecord* managers, int item, int slot, const PracticeEnv& env) {
  const int percent = StrengthPercent(p);
  const int warning = static_cast<int>(Bits_Get(p.injury_level, 2, 6));
  // The warning grows by 2 for each practice that ends below 20 percent strength and is not raised
  // from 60 on, so it can reach 61 here but no more.
  if (percent < 20 && !Player_InHospital(p) && warning < 60) {
    p.injury_level = static_cast<U8>(Bits_With(p.injury_level, 2, 6, static_cast<U32>(warning + 2)));
  }
  // The index is mirrored, so the table runs the other way than for spirit below: grade 0 adds 20
  // days, grade 6 takes off 5.
  const int strain_days = kGradeA[6 - Gen_GradeOfValue(p.nerve, 3)];
  auto injure = [&p](int days) {
    // New days are added to those still open. The field is one byte, so without the limit 250 + 10
    // would wrap to 4.
    p.injury_days = static_cast<U8>(std::min(p.injury_days + days, 255));
    Player_SetCondition(p, 6);
    Report_Put(p.index, REPORT_HURT, 1);
  };
  // No strength left means an injury without a roll. The lowest result is 7 - 5 = 2 days, so this
  // path needs no test for positive days.
  if (Strength(p) == 0) {
    injure(Rand_Range(7, 30) + strain_days);
    return;
  }

  const SchoolRecord& school = *env.school;
  const int count = std::clamp(static_cast<int>(school.manager_count), 0, 6);
  int mean_grade = 6;  // no managers: no reduction
  int best_grade = 6;
  if (count > 0) {
    int sum = 0;
    int best = 0;
    // The first ability counts by the managers' mean, the second by the best single manager.
    for (int m = 0; m < count; ++m) {
      sum += managers[m].abilities[1];
      best = std::max(best, static_cast<int>(managers[m].abilities[2]));
    }
    mean_grade = Gen_GradeOfValue(sum / count, 1);
    best_grade = Gen_GradeOfValue(best, 1);
  }
  // The chance is a percentage summed from terms. Item 1 at 50 percent strength, with spirit grade
  // 3, no managers and condition 4, gives 18 + 1 + 0 + 0 + 0 = 19.
  int chance = (item >= 1 && item <= 28) ? kItemRisk[item - 1] : 0;
  chance += TermAbove(kPercentTerms, percent);
  chance += kGradeA[Gen_GradeOfValue(p.motivation, 3)];
  chance += kGradeB[mean_grade];
  chance += kGradeC[best_grade];
  if (slot >= 0 && slot <= 2 && School_OwnsEquipment(school, EQUIP_BETTER_GROUND) && GroundSafer(item)) chance -= 5;
  // Condition 4 is neutral and each step above it adds 2, so the 6 set by an injury adds 4.
  chance -= 2 * (4 - static_cast<int>(Player_Condition(p)));
  if (HasSkill(p, 52)) chance -= 3;
  // Halving comes after all the terms, so coaching cuts the whole sum: 19 becomes 9. A negative
  // sum ends at 0, where no draw can hit.
  if (DirectorItemFor(*env.director, slot % 8) == item) chance /= 2;
  chance = std::max(chance, 0);

  if (Rand_Range(0, 99) < chance) {
    const int days = Rand_Range(3, 14) + strain_days + TermAbove(kStrengthDays, Strength(p));
    // The other terms can outweigh the draw, as in 3 - 5 - 5 = -7; such a hit passes without an
    // injury or a report.
    if (days > 0) injure(days);
  }
}

void Train_CoachDirector(DirectorRecord& director, const TeamBlock& team, const SchoolRecord& school, int entry) {
  if (entry < 0 || entry > 4) return;
  const int item = DirectorItemFor(director, entry);
  if (item == 0) return;
  const int count = std::min(School_PlayerCount(school), TEAM_PLAYERS);
  bool practised = false;
  // Menus count here, not actual practice: a player who rested today still keeps the coaching
  // going if his entry holds the item.
  for (int i = 0; i < count; ++i) practised = practised || team[static_cast<std::size_t>(i)].practice_menu[entry] == item;
  if (!practised) {
    Rec_SetU8(director, 77 + static_cast<std::size_t>(entry), 0);
    return;
  }
  int value = -1;  // coaching value raised: 0 basics, 1 pitching, 2 batting, 3 fielding, 4 mobility
  if (item >= 1 && item <= 6) value = 0;
  if (item >= 7 && item <= 12) value = 2;
  if (item >= 13 && item <= 19) value = 1;
  if (item >= 20 && item <= 22) value = 3;
  if (item >= 23 && item <= 24) value = 4;
  // Items from 25 on belong to no coaching value; the item stays coached but nothing rises.
  if (value < 0) return;
  director.abilities[value] = static_cast<U16>(director.abilities[value] + Rand_Range(0, 2));
  for (int v = 0; v < 5; ++v) {
    if (director.abilities[v] > 999) director.abilities[v] = 999;
  }
}

void Train_ApplyDailyPractice(TeamBlock& team, SchoolRecord& school, SystemRecord& sys, int day_code,
                              DirectorRecord& director, const ManagerRecord* managers) {
  const PracticeEnv env{&school, &director, managers, sys.camp_state};
  const int slot = Train_DaySlot(school, sys, day_code);
  Practice_Report().slot = static_cast<I8>(slot % 8);
  const int count = std::min(School_PlayerCount(school), TEAM_PLAYERS);
  for (int i = 0; i < count; ++i) {
    PlayerRecord& p = team[static_cast<std::size_t>(i)];
    if (p.lineup_block != 0 || Player_Absent(p) || p.absent_today != 0) {
      Train_Rest(p);
      continue;
    }
    // Rest is the default, so slot 6 needs no case of its own. Camp slot 10 reads entry 10 % 8 =
    // 2.
    int item = ITEM_REST;
    if (slot % 8 < 5) item = p.practice_menu[slot % 8];
    if (slot == SLOT_TEAM) item = ITEM_TEAM_PRACTICE;
    if (item >= 1 && item <= PRACTICE_ITEMS) {
      Train_Practice(p, item, slot, env);
    } else if (item == ITEM_REST) {
      Train_Rest(p);
    } else if (item == ITEM_TEAM_PRACTICE) {
      Train_TeamPractice(p);
    } else {
      // Reached by an empty entry (0) or a number above 28. The mark makes the test at the top of
      // the loop rest him again for as long as it stands.
      Train_Rest(p);
      p.absent_today = 1;
    }
    if ((item >= 1 && item <= PRACTICE_ITEMS) || item == ITEM_TEAM_PRACTICE) {
      Train_CheckInjury(p, managers, item, slot, env);
    }
  }
  // Team practice and rest pass 5 and 6, which Train_CoachDirector ignores, so such days neither
  // raise nor end the coaching.
  Train_CoachDirector(director, team, school, slot % 8);
}

void Train_ApplyDailyPractice(TeamBlock& team, SchoolRecord& school, SystemRecord& sys, int day_code) {
  GameState& g = Game_State();
  Train_ApplyDailyPractice(team, school, sys, day_code, g.director, g.managers.data());
}
