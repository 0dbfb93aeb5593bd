/*
 * Turns a place among the created new members into a finished player: it draws a school of origin,
 * takes six grades and rolls abilities from them. Makesin_OpenPlace has to run first, because it
 * fills the working copy, origin and place number that the later steps read from MakesinState. The
 * grades can then be respun with Makesin_SpinGrades. Makesin_StoreMember ends the sequence by
 * rolling the member and copying him back; until then the stored place changes only by its cleared
 * practice menu.
 */
#include "data/new_member.h"

#include <algorithm>
#include <cstring>

#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/grade_tables.h"
#include "data/team_plan.h"
#include "media/random.h"

namespace {

// Keeps the low eight bits without clamping: 300 would become 44.
U8 NewMemberByte(int32_t v) { return static_cast<U8>(v); }
U16 NewMemberWord(int32_t v) { return static_cast<U16>(v); }

// Limits are exclusive and scanned from the left. In the first row a draw of 4 gives grade 0 and 5
// gives grade 1. A limit of 0 is above no draw, so the scan skips that grade.
constexpr int kThresholds[4][kMemberGrades] = {
    {5, 16, 80, 160, 192, 255},   // from high school
    {8, 20, 100, 0, 192, 255},    // from middle school
    {8, 20, 100, 192, 0, 255},    // from primary school
    {10, 24, 112, 208, 255, 0},   // before primary school
};

}  // namespace

int Makesin_GradeValue(int g) {
  static constexpr int kValues[6] = {240, 210, 170, 120, 70, 30};
  return g >= 0 && g < 6 ? kValues[g] : 0;
}

int Makesin_SpinGrade(int started, int r) {
  const int h = std::clamp(started, 0, 3);
  for (int k = 0; k < kMemberGrades; ++k) {
    if (kThresholds[h][k] > r) return k;
  }
  // Every row holds a 255, so of the draws 0..255 only 255 itself gets here.
  return h;
}

void Makesin_SpinGrades(int grades[kMemberGrades], int started) {
  for (int i = 0; i < kMemberGrades; ++i) grades[i] = Makesin_SpinGrade(started, Rand_Range(0, 255));
}

int Makesin_OpenPlace(MakesinState& state, int place) {
  if (place < 0 || place >= NEW_MEMBERS) return -1;
  GameState& g = Game_State();
  PlayerRecord& stored = g.new_members[static_cast<std::size_t>(place)];
  std::memset(&stored.practice_menu, 0, sizeof stored.practice_menu);
  state.member = stored;
  state.place = place;

  const int prefecture = Rand_Range(0, PREFECTURES - 1);
  const int count = g.prefectures[static_cast<std::size_t>(prefecture)].school_count;
  // A prefecture without schools still makes its draw; the school stays
  // inside the database.
  const int school = std::clamp(Rand_Range(0, count - 1), 0, SCHOOLS_PER_PREFECTURE - 1);
  state.origin = g.school_db[static_cast<std::size_t>(prefecture)][static_cast<std::size_t>(school)];

  if (state.member.index == 255) {
    Gen_GeneratePlayers(kGenOnePlayer, g.school.founding, 0, &state.member, state.origin, g.director);
    // The working copy must still count as empty, whatever the generator left here, until
    // Makesin_StoreMember sets 0.
    state.member.index = 255;
    for (int i = 0; i < kMemberGrades; ++i) state.grades[i] = Gen_GradeOfValue(state.origin.team_grades[i], 3);
  } else {
    for (int i = 0; i < kMemberGrades; ++i) state.grades[i] = Rec_U8(state.member, kMemberGradeOffset + i);
  }
  return 0;
}

void Makesin_RollMember(MakesinState& state) {
  const GameState& g = Game_State();
  PlayerRecord& p = state.member;
  const SchoolRecord& s = state.origin;

  GenRow rows[1] = {};
  rows[0][kRowPosition] = static_cast<int32_t>(Player_Position(p));
  // Lower is better, so the plan starts one or two grades worse, capped at 5: grade 0 gives 1 or
  // 2, grade 4 gives 5. The sixth grade is used only in the ability sequence below.
  for (int i = 0; i < 5; ++i) rows[0][kRowBase3 + i] = std::min(state.grades[i] + Rand_Range(1, 2), 5);
  Gen_PlanTeam(kPlanCreated, g.school.founding, 0, g.director.recruiting / 10, s, rows);
  const GenRow& row = rows[0];

  p.sex = 0;
  p.prefecture = g.system.prefecture;
  p.school = g.system.school;
  Player_SetStarSign(p, static_cast<unsigned>(Rand_Range(0, 11)));
  Player_SetBloodType(p, static_cast<unsigned>(Rand_Range(0, 3)));
  Player_SetYear(p, static_cast<unsigned>(row[kRowYear]));

  const int type = Gen_RollPlayerType(s.strength, 0);
  Player_SetPlayerType(p, static_cast<unsigned>(type & 15));
  for (int k = 0; k < 4; ++k) p.ranks[k] = NewMemberByte(Gen_RollTypeRank(k, type));
  p.temperament = NewMemberByte(Gen_RollTemper(p));

  RollList list{};
  Gen_RollPersonalValues(p, row, list);
  p.strength = NewMemberWord(list[0]);
  p.strength_max = NewMemberWord(list[0]);
  p.strength_limit = NewMemberWord(Gen_RollLimit(p.ranks[1], p.strength, 3));
  p.stamina = NewMemberWord(list[1]);
  p.experience = NewMemberWord(list[2]);
  for (int k = 0; k < 5; ++k) p.traits[k] = NewMemberByte(list[7 + k]);
  p.nerve = NewMemberByte(list[12]);
  p.mental_110 = NewMemberByte(list[13]);
  p.teamwork = NewMemberByte(list[14]);

  Gen_RollAbilitySequence(p, row, list, type, AbilitySequence{false, false, 6 - state.grades[5]});
}

void Makesin_StoreMember(MakesinState& state) {
  // This comes before the roll because Makesin_RollMember hands the origin to the team plan.
  for (int i = 0; i < kMemberGrades; ++i)
    state.origin.team_grades[i] = NewMemberByte(Makesin_GradeValue(state.grades[i]));
  Makesin_RollMember(state);
  state.member.index = 0;
  // Makesin_OpenPlace reads these bytes back when the place is opened again.
  for (int i = 0; i < kMemberGrades; ++i)
    Rec_SetU8(state.member, kMemberGradeOffset + i, NewMemberByte(state.grades[i]));
  if (state.place >= 0 && state.place < NEW_MEMBERS) {
    Game_State().new_members[static_cast<std::size_t>(state.place)] = state.member;
  }
}
