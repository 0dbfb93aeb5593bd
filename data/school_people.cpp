/*
 * Fills the table records of the school's people outside the club in three passes, one picked by
 * each call of Gen_GenerateKounai. A pass stores category, index and year code first and then
 * calls Gen_MakePerson or Gen_MakeStudent, which work from them. A nonzero index marks a place as
 * taken, which is how the entrance pass finds the gaps. Block students may use up a pupil of the
 * game's recruiting list, whose entry is zeroed once the record is filled.
 */
#include "data/school_people.h"

#include <cstring>

#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/grade_tables.h"
#include "data/names.h"
#include "data/team_plan.h"
#include "media/random.h"

namespace {

U8 SchoolPeopleByte(int32_t v) { return static_cast<U8>(v); }
U16 SchoolPeopleWord(int32_t v) { return static_cast<U16>(v); }

constexpr int kRecruitDraws = 1000;

// Fixed portraits (+51, +52, +53, +54, +55, +58) of the staff.
struct StaffFace {
  int record;
  U8 parts[6];
};
// Place 58 has no row because NewGame rolls that face. A place without a row keeps the face it
// had.
constexpr StaffFace kStaffFaces[] = {
    {57, {2, 50, 21, 36, 36, 0}}, {59, {2, 11, 24, 38, 31, 0}}, {60, {2, 13, 24, 33, 34, 0}},
    {61, {1, 27, 24, 9, 3, 0}},   {62, {7, 16, 3, 13, 66, 0}},  {63, {7, 19, 9, 1, 1, 0}},
};

void WriteStaffFace(PlayerRecord& p, int record) {
  for (const StaffFace& f : kStaffFaces) {
    if (f.record != record) continue;
    p.face[0] = f.parts[0];
    p.face[1] = f.parts[1];
    p.face[2] = f.parts[2];
    p.face[3] = f.parts[3];
    p.face[4] = f.parts[4];
    p.face[7] = f.parts[5];
  }
}

RecruitEntry& EntryOf(int entry) { return Game_State().recruits[static_cast<std::size_t>(entry - 1)]; }

bool ValidEntry(int entry) { return entry >= 1 && entry <= RECRUIT_ENTRIES; }

// r = -1, or a pupil of sex `key` when a first draw of 0..1 gives 0.
int TakeRecruit(int key) {
  const int d = Rand_Range(0, 1);
  return d == 0 ? Gen_PickRecruit(Game_State().recruits, key) : -1;
}

void ReleaseRecruit(int entry) {
  // A zeroed entry has number 0, which Gen_PickRecruit skips, so the same pupil cannot be taken
  // twice. With -1 nothing is released.
  if (ValidEntry(entry)) std::memset(&EntryOf(entry), 0, sizeof(RecruitEntry));
}

// Category of a student of block 0 (4 or 5) or block 1 (6 to 9; a girl 6 or 9).
int RollStudentCategory(int block, int female) {
  if (block == 0) return Rand_Range(4, 5);
  if (female == 0) return Rand_Range(6, 9);
  static constexpr int kGirl[2] = {6, 9};
  return kGirl[Rand_Range(0, 1)];
}

// Category and year code must be stored before Gen_MakeStudent, which relies on both. The entry is
// released last because its name, face and position are read during that call. Block 1, place 3
// gives table place 29 and index byte 30.
void MakeBlockStudent(KounaiTable& people, const SchoolRecord& school, int block, int place, int female,
                      int year) {
  const int index = (block == 0 ? KOUNAI_BLOCK0_FIRST : KOUNAI_BLOCK1_FIRST) + place;
  PlayerRecord& p = people[static_cast<std::size_t>(index)];
  const int entry = TakeRecruit(female);
  p.category = SchoolPeopleWord(RollStudentCategory(block, female));
  p.index = SchoolPeopleByte(index + 1);
  Player_SetYear(p, static_cast<unsigned>(year));
  Gen_MakeStudent(p, school, female, entry);
  ReleaseRecruit(entry);
}

// Adults get year code 3, one past the students' 0 to 2. From category 11 up Gen_MakePerson leaves
// the face alone, so callers may write it before or after this call.
void MakeAdult(KounaiTable& people, const SchoolRecord& school, int index, int category, int female) {
  PlayerRecord& p = people[static_cast<std::size_t>(index)];
  p.category = SchoolPeopleWord(category);
  p.index = SchoolPeopleByte(index + 1);
  Player_SetYear(p, 3);
  Gen_MakePerson(p, school, female, -1);
}

void NewGame(KounaiTable& people, const SchoolRecord& school) {
  // Zeroes every index too, so places 6 to 9 of both blocks stay free for EntranceDay to fill.
  std::memset(people.data(), 0, sizeof people);
  const bool boys = School_BoysSchool(school) != 0;
  // With founding 1, places 0 to 2 stay empty, since they would get year code 2 - 0 / 3 = 2.
  // Places 3 to 5 get code 1 in either case.
  const int first = school.founding == 1 ? 3 : 0;
  static constexpr int kMixedSex[6] = {0, 0, 1, 0, 1, 1};
  for (int block = 0; block < 2; ++block) {
    for (int k = first; k <= 5; ++k) {
      MakeBlockStudent(people, school, block, k, boys ? 0 : kMixedSex[k], 2 - k / 3);
    }
  }

  PlayerRecord& paper = people[KOUNAI_NEWSPAPER];
  paper.category = 10;
  paper.index = KOUNAI_NEWSPAPER + 1;
  Player_SetYear(paper, static_cast<unsigned>(Rand_Range(1, 2 - school.founding)));
  Gen_MakePerson(paper, school, 0, -1);

  PlayerRecord& teacher1 = people[KOUNAI_TEACHER1];
  WriteStaffFace(teacher1, KOUNAI_TEACHER1);
  MakeAdult(people, school, KOUNAI_TEACHER1, 11, 0);

  PlayerRecord& teacher2 = people[KOUNAI_TEACHER2];
  Gen_RollAdultFace(teacher2);
  MakeAdult(people, school, KOUNAI_TEACHER2, 12, 0);

  static constexpr int kTeacherSex[3] = {0, 0, 1};
  for (int t = 0; t < 3; ++t) {
    MakeAdult(people, school, KOUNAI_TEACHERS + t, 13, kTeacherSex[t]);
    WriteStaffFace(people[static_cast<std::size_t>(KOUNAI_TEACHERS + t)], KOUNAI_TEACHERS + t);
  }
  WriteStaffFace(people[KOUNAI_CAFETERIA], KOUNAI_CAFETERIA);
  MakeAdult(people, school, KOUNAI_CAFETERIA, 14, 1);
  WriteStaffFace(people[KOUNAI_NURSE], KOUNAI_NURSE);
  MakeAdult(people, school, KOUNAI_NURSE, 15, 1);
}

void EntranceDay(KounaiTable& people, const SchoolRecord& school) {
  const int year = static_cast<int>(DateWord_Year(Game_State().system.date));
  // The ten places of a block form three groups, and year % 3 picks the one to fill: 6..9 in year
  // 0, 0..2 in year 1, 3..5 in year 2, and 6..9 again in year 3.
  static constexpr int kStart[3] = {6, 0, 3};
  static constexpr int kLength[3] = {4, 3, 3};
  const bool boys = School_BoysSchool(school) != 0;
  for (int block = 0; block < 2; ++block) {
    const int base = block == 0 ? KOUNAI_BLOCK0_FIRST : KOUNAI_BLOCK1_FIRST;
    for (int k = kStart[year % 3]; k < kStart[year % 3] + kLength[year % 3]; ++k) {
      PlayerRecord& p = people[static_cast<std::size_t>(base + k)];
      if (p.index != 0) continue;
      // Index 0 alone marks a place as free, so other bytes may still hold an earlier person, and
      // Gen_MakeStudent writes no abilities for a girl.
      std::memset(&p, 0, sizeof p);
      const int female = boys ? 0 : Rand_Range(0, 1);
      MakeBlockStudent(people, school, block, k, female, 0);
    }
  }
  PlayerRecord& paper = people[KOUNAI_NEWSPAPER];
  if (paper.index == 0) {
    paper.category = 10;
    paper.index = KOUNAI_NEWSPAPER + 1;
    Player_SetYear(paper, 0);
    Gen_MakePerson(paper, school, 0, -1);
  }
}

// Day of the school year (April 1 = 0) of a month 0..11 and day from 0.
int SchoolDayOf(int month, int day) {
  // Days before each month, counted from April 1. February has 28 days, so February 28 is 306 + 27
  // = 333 and March 1 is 334.
  static constexpr int kBefore[12] = {275, 306, 334, 0, 30, 61, 91, 122, 153, 183, 214, 244};
  return kBefore[month % 12] + day;
}

// Day of the school year of the first Monday of February, from the weekday
// of April 1 that the schedule keeps.
int FirstMondayOfFebruary() {
  const int before = SchoolDayOf(1, 0);
  const int offset = Game_State().schedule.first_day_offset;
  // February 1 is day 306. If April 1 is a Sunday (0), 306 % 7 = 5 makes it a Friday, and (1 - 5 +
  // 7) % 7 = 3 leads to day 309, February 4.
  const int weekday = (((offset + before) % 7) + 7) % 7;
  return before + (1 - weekday + 7) % 7;
}

void SchoolWalk(KounaiTable& people, const SchoolRecord& school) {
  const DateWord date = Game_State().system.date;
  const int year = static_cast<int>(DateWord_Year(date));
  const int month = static_cast<int>(DateWord_Month(date));
  const int day = static_cast<int>(DateWord_Day(date));
  const bool early_april = month == 3 && day <= 8;
  // Bounds of the year codes met today. Days count from 0, so early April is April 1 to 9 and
  // shuts out code 0; March and February 28 shut out code 2. In year 0 of a school with founding
  // 1, code 2 is out on every date.
  int lo = 0, hi = 2;
  if (school.founding == 1 && year == 0) {
    lo = early_april ? 1 : 0;
    hi = 1;
  } else if (month == 2) {
    hi = 1;
  } else if (early_april) {
    lo = 1;
  } else if (month == 1 && day == 27) {
    hi = 1;
  }
  const int today = SchoolDayOf(month, day);
  const int absence_start = FirstMondayOfFebruary();
  const bool absence_week = today >= absence_start && today <= absence_start + 4;
  const bool boys = School_BoysSchool(school) != 0;

  for (int k = 0; k < 10; ++k) {
    PlayerRecord& p = people[static_cast<std::size_t>(KOUNAI_WALK_FIRST + k)];
    const int female = boys ? 0 : k % 2;
    p.category = SchoolPeopleWord(Rand_Range(2, 3));
    p.index = SchoolPeopleByte(k + 7);
    int code = Rand_Range(lo, hi);
    // The first students are dealt in pairs, so each allowed code appears at least twice; for
    // 0..2, k = 0 to 5 gives 0, 0, 1, 1, 2, 2. Sex alternates with k, so in a mixed school each
    // pair has both. The draw above happens even when its result is replaced.
    if (lo == 0 && hi == 1 && k < 4) code = k / 2;
    if (lo == 0 && hi == 2 && k < 6) code = k / 2;
    if (lo == 1 && hi == 2 && k < 4) code = k / 2 + 1;
    Player_SetYear(p, static_cast<unsigned>(code));
    p.recruit_answer = 0;
    Gen_MakeStudent(p, school, female, -1);
    // Must follow Gen_MakeStudent, because Gen_MakePerson resets the absence fields.
    if (Player_Year(p) == 1 && absence_week) Player_SetAbsent(p, 1);
  }
}

void SchoolPeopleCopyText(char* to, const char* from, std::size_t n) { std::memcpy(to, from, n); }

}  // namespace

// Probes at random instead of listing the matches, so the number of draws varies and a pupil can
// be missed: with one match among 200 entries, about 7 searches in 1,000 fail.
int Gen_PickRecruit(const RecruitTable& table, int key) {
  for (int i = 0; i < kRecruitDraws; ++i) {
    const int e = Rand_Range(0, RECRUIT_ENTRIES - 1);
    const RecruitEntry& entry = table[static_cast<std::size_t>(e)];
    if (entry.number != 0 && entry.sex == key) return e + 1;
  }
  return -1;
}

void Gen_MakePerson(PlayerRecord& p, const SchoolRecord& school, int female, int entry) {
  p.sex = SchoolPeopleWord(female);
  if (!ValidEntry(entry)) {
    int32_t family_id = 0, given_id = 0;
    if (p.category == 11 || p.category == 12) {
      family_id = p.category == 11 ? school.teacher1_family_row : school.teacher2_family_row;
      given_id = p.category == 11 ? school.teacher1_given_row : school.teacher2_given_row;
      // The copied name has no reading; the teacher's reading stays empty.
      char reading[14] = {};
      Gen_CopyName(p.family_name, p.given_name, reading, family_id, given_id, 0);
      SchoolPeopleCopyText(p.given_reading, reading, sizeof reading);
    } else {
      Gen_MakeName(p.family_name, p.given_name, p.family_reading, &family_id, &given_id, female);
      SchoolPeopleCopyText(p.given_reading, p.family_name, sizeof p.family_name);
    }
    if (p.category < 11) {
      int32_t face[8];
      Gen_RollPersonFace(female, face);
      for (int k = 0; k < 8; ++k) p.face[k] = SchoolPeopleByte(face[k]);
      Gen_RollParentFaces(p);
    }
    Player_SetStarSign(p, static_cast<unsigned>(Rand_Range(0, 11)));
    Player_SetBloodType(p, static_cast<unsigned>(Rand_Range(0, 3)));
    // Read back from the record, so height and weight fit the person only if the caller stored the
    // year code beforehand.
    const int year = static_cast<int>(Player_Year(p));
    Player_SetHeightBits(p, static_cast<unsigned>(Gen_RollHeight(year, female)));
    Player_SetWeightBits(p, static_cast<unsigned>(Gen_RollWeight(year)));
    p.family_name_id = SchoolPeopleWord(family_id);
    Player_SetGivenNameId(p, static_cast<unsigned>(given_id));
  } else {
    const RecruitEntry& e = EntryOf(entry);
    SchoolPeopleCopyText(p.family_name, e.family_name, sizeof p.family_name);
    SchoolPeopleCopyText(p.given_name, e.given_name, sizeof p.given_name);
    SchoolPeopleCopyText(p.given_reading, e.given_reading, sizeof p.given_reading);
    SchoolPeopleCopyText(p.family_reading, e.family_reading, sizeof p.family_reading);
    p.family_name_id = e.family_name_id;
    // The recruiting list keeps no given-name row.
    Player_SetGivenNameId(p, 0);
    // Five stored bytes fill parts 0, 1, 3, 4 and 6; the other three parts get fixed values.
    p.face[0] = e.face[0];
    p.face[1] = e.face[1];
    p.face[2] = 10;
    p.face[3] = e.face[2];
    p.face[4] = e.face[3];
    p.face[5] = 0;
    p.face[6] = e.face[4];
    p.face[7] = 0;
    Gen_RollParentFaces(p);
    Player_SetStarSign(p, e.star_sign & 0x0F);
    Player_SetBloodType(p, e.blood_type & 0x03);
    Player_SetHeightBits(p, e.height_word & 0x3F);
    Player_SetWeightBits(p, e.weight_word & 0x3F);
  }
  p.prefecture = school.prefecture;
  p.school = school.school;
  Player_SetInHospital(p, 0);
  p.flags = static_cast<U8>(p.flags & 0x3F);
  p.absence_word = static_cast<U16>(p.absence_word & ~0xC0u);
  p.absent_today = 0;
  p.recruit_answer = 0;
  Player_SetCaptain(p, 0);
  Player_SetUniformNumber(p, 0);
}

void Gen_MakeStudent(PlayerRecord& p, const SchoolRecord& school, int female, int entry) {
  Gen_MakePerson(p, school, female, entry);
  // Girls stop here, and their ability fields keep what the record held before.
  if (female != 0) return;

  // One student is a plan of a single row. A listed pupil brings a position, which must be in the
  // row before the planner runs.
  GenRow rows[1] = {};
  if (ValidEntry(entry)) {
    rows[0][kRowPosition] = EntryOf(entry).position;
    Gen_PlanTeam(kPlanOne, school.founding, 0, Game_State().director.recruiting, school, rows);
  } else {
    Gen_PlanTeam(kPlanStudent, school.founding, 0, Game_State().director.recruiting, school, rows);
  }
  const GenRow& row = rows[0];
  RollList list{};
  // Reads ranks[1] at the time of the call, so the ranks must be rolled before its first use.
  const auto limit = [&p](int32_t current, int scale) { return Gen_RollLimit(p.ranks[1], current, scale); };

  const int type = Gen_RollPlayerType(school.strength, 0);
  Player_SetPlayerType(p, static_cast<unsigned>(type & 15));
  for (int k = 0; k < 4; ++k) p.ranks[k] = SchoolPeopleByte(Gen_RollTypeRank(k, type));
  p.temperament = SchoolPeopleByte(Gen_RollTypeRank(4, type));

  Gen_RollPersonalValues(p, row, list);
  p.strength = SchoolPeopleWord(list[0]);
  p.strength_max = SchoolPeopleWord(list[0]);
  p.strength_limit = SchoolPeopleWord(Gen_RollLimit(school.strength, p.strength, 3));
  p.stamina = SchoolPeopleWord(list[1]);
  p.stamina_limit = SchoolPeopleWord(limit(p.stamina, 1));
  p.experience = SchoolPeopleWord(list[2]);
  for (int k = 0; k < 5; ++k) p.traits[k] = SchoolPeopleByte(list[7 + k]);
  p.nerve = SchoolPeopleByte(list[12]);
  p.mental_110 = SchoolPeopleByte(list[13]);
  p.teamwork = SchoolPeopleByte(list[14]);
  p.motivation = 128;
  p.mental_112 = 0;
  p.clutch = 128;

  // Runs last because it is handed the record, row and list that the steps above have filled.
  Gen_RollAbilitySequence(p, row, list, type, AbilitySequence{false, true, -1});
}

int Gen_GenerateKounai(KounaiTable& people, const SchoolRecord& school, int mode) {
  NameListCache names;
  switch (mode) {
    case kKounaiNewGame:
      NewGame(people, school);
      break;
    case kKounaiEntranceDay:
      EntranceDay(people, school);
      break;
    case kKounaiSchoolWalk:
      SchoolWalk(people, school);
      break;
    default:
      break;
  }
  return 0;
}
