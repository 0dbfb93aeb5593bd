/*
 * Builds complete player records for a school: a whole team, a new intake or one single player.
 * Gen_GeneratePlayers has the team planned as one row per boy, then MakePlayer fills a zeroed
 * record from each row with name, looks, type and personal values. Gen_RollAbilitySequence
 * continues with pitching, batting, limits, growth, skills and career course. One RollList runs
 * through all these steps, and later ones read entries that earlier ones left, so their order
 * decides what ends up in the record.
 */
#include "data/gen_players.h"

#include <algorithm>
#include <cstring>

#include "data/gen_abilities.h"
#include "data/grade_tables.h"
#include "data/names.h"
#include "data/team_plan.h"
#include "media/random.h"

namespace {

U8 GenPlayersByte(int32_t v) { return static_cast<U8>(v); }
U16 Word(int32_t v) { return static_cast<U16>(v); }

// The user's team at a new game never starts with a rank of 15.
void CapFifteen(RollList& list, int first, int last) {
  for (int k = first; k <= last; ++k) {
    if (list[k] == 15) list[k] = 14;
  }
}

void MakePlayer(PlayerRecord& p, int index, const GenRow& row, const SchoolRecord& school,
                bool own_new_game) {
  // Fields that nothing below sets stay zero.
  std::memset(&p, 0, sizeof p);
  RollList list{};
  // Reads ranks[1] at the time of each call, so it gives a proper limit only once the small ranks
  // are stored.
  const auto limit = [&p](int32_t current, int scale) { return Gen_RollLimit(p.ranks[1], current, scale); };

  int32_t family_id = 0;
  int32_t given_id = 0;
  Gen_MakeName(p.family_name, p.given_name, p.family_reading, &family_id, &given_id, 0);
  std::memcpy(p.given_reading, p.family_name, sizeof p.family_name);
  p.sex = 0;
  p.index = GenPlayersByte(index);
  p.prefecture = school.prefecture;
  p.school = school.school;
  p.family_name_id = Word(family_id);
  Player_SetGivenNameId(p, static_cast<unsigned>(given_id));

  Player_SetStarSign(p, static_cast<unsigned>(Rand_Range(0, 11)));
  Player_SetBloodType(p, static_cast<unsigned>(Rand_Range(0, 3)));
  Player_SetCondition(p, 2);

  const int year = row[kRowYear];
  Player_SetYear(p, static_cast<unsigned>(year));
  Player_SetHeightBits(p, static_cast<unsigned>(Gen_RollHeight(year, 0)));
  Player_SetWeightBits(p, static_cast<unsigned>(Gen_RollWeight(year)));

  const int type = Gen_RollPlayerType(school.strength, 0);
  Player_SetPlayerType(p, static_cast<unsigned>(type & 15));
  for (int k = 0; k < 4; ++k) p.ranks[k] = GenPlayersByte(Gen_RollTypeRank(k, type));
  // Reads star sign and blood type back from the record, so both must be set by now.
  p.temperament = GenPlayersByte(Gen_RollTemper(p));

  for (int k = 0; k <= 4; ++k) p.face[k] = GenPlayersByte(Gen_RollFacePart(1, k));
  p.face[5] = 0;
  p.face[6] = GenPlayersByte(Gen_RollFacePart(1, 6));
  p.face[7] = 0;
  Gen_RollParentFaces(p);

  Gen_RollPersonalValues(p, row, list);
  p.strength = Word(list[0]);
  p.strength_max = Word(list[0]);
  p.strength_limit = Word(limit(p.strength, 3));
  // Strength has already been taken from entry 0; only the stamina in entry 1 is capped before it
  // is stored.
  if (own_new_game) CapFifteen(list, 1, 1);
  p.stamina = Word(list[1]);
  p.experience = Word(list[2]);
  for (int k = 0; k < 5; ++k) p.traits[k] = GenPlayersByte(list[7 + k]);
  p.nerve = GenPlayersByte(list[12]);
  p.mental_110 = GenPlayersByte(list[13]);
  p.teamwork = GenPlayersByte(list[14]);
  p.motivation = 128;
  p.mental_112 = 0;
  // Draws from the temper class stored above, not from the list.
  p.clutch = GenPlayersByte(Gen_RollTemperValue(p.temperament));

  Gen_RollAbilitySequence(p, row, list, type, AbilitySequence{own_new_game, true, -1});
}

}  // namespace

// Expects ranks[1], nerve, teamwork and experience to be in the record already: the limits and the
// repertoire band are worked out from them. Each limit is rolled from the stored field, so it
// follows the capped value and not the raw roll.
void Gen_RollAbilitySequence(PlayerRecord& p, const GenRow& row, RollList& list, int type,
                             const AbilitySequence& opts) {
  const auto limit = [&p](int32_t current, int scale) { return Gen_RollLimit(p.ranks[1], current, scale); };
  p.nerve_limit = GenPlayersByte(limit(p.nerve, 2));
  p.mental_110_limit = 255;
  p.motivation_limit = GenPlayersByte(limit(0, 2));
  p.mental_112_limit = GenPlayersByte(limit(0, 2));
  p.teamwork_limit = GenPlayersByte(limit(p.teamwork, 2));
  p.clutch_limit = GenPlayersByte(limit(0, 2));

  Gen_RollPitching(row, list, type, p.experience);
  p.pitch_repertoire = GenPlayersByte(list[0]);
  // Covers control, pitch power and velocity, which the edge bonus may have raised to 15. The
  // repertoire code in entry 0 stays out.
  if (opts.cap_fifteen) CapFifteen(list, 1, 3);
  p.control = GenPlayersByte(list[1]);
  p.pitch_power = GenPlayersByte(list[2]);
  p.speed = GenPlayersByte(list[3]);
  for (int k = 0; k < 6; ++k) {
    p.breaking[k] = GenPlayersByte(list[4 + k]);
    p.breaking_limit[k] = GenPlayersByte(limit(p.breaking[k], 0));
  }
  p.control_max = GenPlayersByte(limit(p.control, 1));
  p.pitch_power_max = GenPlayersByte(limit(p.pitch_power, 1));
  p.speed_max = GenPlayersByte(limit(p.speed, 1));
  p.stamina_limit = Word(limit(p.stamina_limit, 1));

  Gen_RollBattingRanks(row, list, type);
  // Stops at 6 because entries 7 to 9 hold position numbers, not ranks.
  if (opts.cap_fifteen) CapFifteen(list, 0, 6);
  p.contact = GenPlayersByte(list[0]);
  p.eye = GenPlayersByte(list[1]);
  p.batting_rank = GenPlayersByte(list[2]);
  p.power = Word(list[3]);
  p.bunt = GenPlayersByte(list[4]);
  p.running = GenPlayersByte(list[5]);
  p.arm = GenPlayersByte(list[6]);

  // When this is off, the record keeps the position and forms it came with, and the skill roll
  // below uses that position.
  if (opts.position_and_forms) {
    Player_SetPosition(p, static_cast<unsigned>(list[7]));
    const int throwing = Gen_RollThrowingForm(list[7]);
    Player_SetPitchingForm(p, static_cast<unsigned>(throwing));
    Player_SetBattingForm(p, static_cast<unsigned>(Gen_RollBattingForm(throwing)));
  }

  if (opts.cap_fifteen) CapFifteen(list, 10, 19);
  for (int q = 0; q < 9; ++q) {
    p.fielding[q] = GenPlayersByte(list[10 + q]);
    p.fielding_max[q] = limit(p.fielding[q], 1);
  }
  p.fielding_rank = GenPlayersByte(list[19]);
  p.contact_max = GenPlayersByte(limit(p.contact, 1));
  p.eye_max = GenPlayersByte(limit(p.eye, 1));
  p.batting_rank_limit = Word(limit(p.batting_rank, 1));
  p.power_max = Word(limit(p.power, 1));
  p.bunt_max = GenPlayersByte(limit(p.bunt, 1));
  p.running_max = GenPlayersByte(limit(p.running, 1));
  p.arm_max = Word(limit(p.arm, 1));
  p.fielding_rank_limit = limit(p.fielding_rank, 1);

  // A non-pitcher keeps what the batting roll and its cap left in the list,
  // a pitcher his pitching growth in the batting growth below.
  Gen_RollPitchingGrowth(row, list);
  // The fields do not follow the list order: entry 2 goes to index 9, entry 3 to index 2, and
  // entries 4 to 9 to indexes 3 to 8. For a non-pitcher entries 7 to 9 are his position numbers.
  p.pitching_growth[0] = GenPlayersByte(list[0]);
  p.pitching_growth[1] = GenPlayersByte(list[1]);
  p.pitching_growth[9] = GenPlayersByte(list[2]);
  p.pitching_growth[2] = GenPlayersByte(list[3]);
  for (int k = 0; k < 6; ++k) p.pitching_growth[3 + k] = GenPlayersByte(list[4 + k]);

  Gen_RollBattingGrowth(row, list);
  p.contact_growth = GenPlayersByte(list[0]);
  p.eye_growth = GenPlayersByte(list[1]);
  p.power_growth = GenPlayersByte(list[2]);
  p.bunt_growth = GenPlayersByte(list[3]);
  p.running_growth = GenPlayersByte(list[4]);
  p.arm_growth = GenPlayersByte(list[5]);
  // For a pitcher entries 6 to 8 are pitching growth, while entries 9 to 13 still come from the
  // batting roll: the second extra position and the fielding values of positions 0 to 3.
  for (int k = 0; k < 7; ++k) p.fielding_growth[k] = GenPlayersByte(list[6 + k]);
  p.fielding_rank_growth = GenPlayersByte(list[13]);

  int32_t skills[6];
  Gen_RollSkills(type, static_cast<int>(Player_Position(p)), skills, opts.skill_count);
  // A missing slot is -1 and is stored as 65535, which reads as -1 again when the slot is taken as
  // signed 16-bit.
  for (int k = 0; k < 6; ++k) p.skills[k] = Word(skills[k]);

  p.career_course = GenPlayersByte(Gen_RollCourse(type));
}

void Gen_GeneratePlayers(int kind, int founding, int other_school, PlayerRecord* players,
                         SchoolRecord& school, const DirectorRecord& director) {
  NameListCache names;
  GenRow rows[TEAM_PLAYERS] = {};
  // A single player's position is drawn before the planning call, which receives the row with it.
  if (kind == kGenOnePlayer) rows[0][kRowPosition] = Rand_Range(0, 8);
  int n = Gen_PlanTeam(kind, founding, other_school, director.recruiting, school, rows);

  int first = 0;
  // Newcomers go behind the older years: with 10 second-years and 8 third-years the first one is
  // written at index 18.
  if (kind == kGenIntake) first = std::min(school.second_years + school.third_years, TEAM_PLAYERS);
  n = std::min(n, kind == kGenOnePlayer ? 1 : TEAM_PLAYERS - first);
  // Set after n is cut to the free places, so the count matches the records that are written.
  if (kind == kGenIntake) school.first_years = GenPlayersByte(n);

  // Only a whole team with other_school at 0 gets its ranks of 15 lowered to 14.
  const bool own_new_game = kind == kGenWholeTeam && other_school == 0;
  for (int i = 0; i < n; ++i) MakePlayer(players[first + i], first + i, rows[i], school, own_new_game);
}
