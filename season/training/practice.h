// The day's practice of the club: every player does the practice item of his
// menu entry for the day's slot (26 drills, rest and the whole-team
// practice), which raises abilities, costs physical strength and may injure
// him. Equipment, the director's and an old boy's coaching, spirit and the
// training camp change how much a drill gives.
#pragma once

#include "data/records.h"

// Practice slots of a day (0..12); the report keeps slot mod 8.
enum PracticeSlot : int {
  SLOT_MENU_0 = 0,  // 0..4 menu entries; 3 or 4 the indoor slot of a day without the ground
  SLOT_INDOOR_FACILITY = 3,
  SLOT_INDOOR = 4,
  SLOT_TEAM = 5,
  SLOT_REST = 6,
  SLOT_CAMP_0 = 8,  // 8..12 camp, menu entry slot - 8
  SLOT_CAMP_INDOOR = 11,
  SLOT_CAMP_OUTSIDE = 12,
};

constexpr int PRACTICE_ITEMS = 26;
constexpr int ITEM_REST = 27;
constexpr int ITEM_TEAM_PRACTICE = 28;

// Equipment entries of the SchoolRecord (+1070 + 4k, byte 0 = owned) that
// practice reads.
enum Equipment : int {
  EQUIP_STRENGTH_SET_1 = 0,
  EQUIP_STRENGTH_SET_2 = 1,
  EQUIP_STRENGTH_SET_3 = 2,
  EQUIP_TYRE = 3,
  EQUIP_ROADWORK_PARTNER = 4,
  EQUIP_THROWING_AID = 5,
  EQUIP_BAT_WEIGHT = 6,
  EQUIP_HEAVY_BAT = 7,
  EQUIP_VERY_HEAVY_BAT = 8,
  EQUIP_BATTING_MACHINE = 9,
  EQUIP_FAST_MACHINE = 10,
  EQUIP_BREAKING_MACHINE = 11,
  EQUIP_TUBE_TRAINER = 13,
  EQUIP_MEDITATION = 14,
  EQUIP_BETTER_GROUND = 15,
  EQUIP_NIGHT_LIGHTS = 17,
  EQUIP_INDOOR_FACILITY = 18,
  EQUIP_OWN_GROUND = 19,
};

bool School_OwnsEquipment(const SchoolRecord& school, int k);

// What a drill needs besides the player: the club, its director and club
// managers, and the camp kind of the SystemRecord.
struct PracticeEnv {
  const SchoolRecord* school;
  const DirectorRecord* director;
  const ManagerRecord* managers;  // six records
  int camp_kind;                  // 6, 7, 8 (or 16, 17, 18 while the camp runs)
};

// The camp site 6, 7 or 8 of a camp kind, whether or not the camp is running
// (it holds 16, 17 or 18 then); other kinds stand as they are.
int CampSite(int camp_kind);

// 0 when the club may use the ground on that weekday (0 = Sunday).
int Train_IsGroundUnavailable(const SchoolRecord& school, int weekday);

// The day's practice slot from the weather, the ground, the indoor facility,
// the day code, the camp kind and the weekday. It is worked out once for the
// day, before any player, so it is defined even when every player rests; a
// code that names no practice (none of 1..5, 7, 8 on a day with the ground)
// gives the rest slot.
int Train_DaySlot(const SchoolRecord& school, const SystemRecord& sys, int day_code);

// The practice of every club player on a day of code 1..5, 7 or 8, with the
// game's director and club managers.
void Train_ApplyDailyPractice(TeamBlock& team, SchoolRecord& school, SystemRecord& sys, int day_code);
void Train_ApplyDailyPractice(TeamBlock& team, SchoolRecord& school, SystemRecord& sys, int day_code,
                              DirectorRecord& director, const ManagerRecord* managers);

// One drill 1..26 for a player on a slot.
void Train_Practice(PlayerRecord& p, int item, int slot, const PracticeEnv& env);
// Effect and factor changes of the director's and the old boy's coaching,
// spirit and the camp.
void Train_ApplyPracticeModifiers(const PlayerRecord& p, int& effect, int& factor, int slot, int item,
                                  const PracticeEnv& env);
// Item 27: strength, spirit and strain recover.
void Train_Rest(PlayerRecord& p);
// Item 28: a little of everything; no equipment, camp or coaching.
void Train_TeamPractice(PlayerRecord& p);
// After a drill or the team practice: the strain warning and the injury roll.
void Train_CheckInjury(PlayerRecord& p, const ManagerRecord* managers, int item, int slot, const PracticeEnv& env);
// After the day: the director's coaching value of the coached item may rise,
// or the coaching ends when nobody practises that item.
void Train_CoachDirector(DirectorRecord& director, const TeamBlock& team, const SchoolRecord& school, int entry);
