// The participant pickers and counters of the event plug-ins. Each is one
// test over one walk of a pool:
//   - managers: the ManagerRecords 0 to min(SchoolRecord +75, 6) - 1;
//   - players: the club's PlayerRecords 0 to min(+72 + +73 + +74, 50) - 1;
//   - schoolmates: the first 60 people of the KounaiTable whose category
//     is 2 to 10 (students outside the club).
// A picker returns an index into the array it walked, or -1 for nobody; a
// counter returns how many qualify. Pickers only read the records.
//
// A random choice lists the qualifying indices in index order and takes
// one with a single Evl_RandRange draw (none when there is one candidate).
// A best-of choice fills the CandidateList with (the record's own index
// byte, the compared value) and takes Evl_SortCandidates' first entry; it
// draws nothing.
//
// Grades are 1-3 (the record's grade bits + 1). A player "wears a number"
// when his uniform number bits are not 0. A player's practice item today is
// entry code - 1 of his practice menu when today's code (Evl_LoadToday) is
// 1 to 5; on other days nobody has one.
#pragma once

#include "plugin/support/context.h"

// Who a picker or counter takes: a pool and one test over a person of it.
enum EvlPool : int {
  EVL_POOL_MANAGERS = 0,
  EVL_POOL_PLAYERS = 1,
  EVL_POOL_SCHOOLMATES = 2,
};
struct EvlWho {
  EvlPool pool;
  bool (*manager)(const ManagerRecord& m, int a, int b);                       // EVL_POOL_MANAGERS
  bool (*person)(const EvlContext& ctx, const PlayerRecord& p, int a, int b);  // the other pools
  int a;
  int b;
};

// The size of a pool as the context's records give it.
int Evl_PoolSize(const EvlContext& ctx, EvlPool pool);
// How many people of the pool qualify.
int Evl_CountWho(const EvlContext& ctx, const EvlWho& who);
// One of them at random, or -1.
int Evl_PickWho(EvlContext& ctx, const EvlWho& who);
// Two different people who qualify: the first at random, the second drawn
// again until it differs. False, with both -1 and no draw, unless at least
// two qualify.
bool Evl_PickPair(EvlContext& ctx, const EvlWho& who, int* first, int* second);

// Two club players of `year` by Evl_PickPair into the picks' first and
// second player; false when there is no such pair.
bool Evl_PickPlayerPair(EvlContext& ctx, int year);

// Sorts the first `count` entries of the CandidateList, highest value first
// (only a strictly greater value moves forward, so among equal values the
// one appended first stays ahead), and returns entry 0's index as a signed
// byte.
int Evl_SortCandidates(EvlContext& ctx, int count);

// ---- Managers ---------------------------------------------------------------------

EvlWho Evl_WhoManagerGradeAbility6(int grade);  // grade, ability +48 >= 6
EvlWho Evl_WhoManagersGrade1();
EvlWho Evl_WhoFemaleManagers();
EvlWho Evl_WhoManagersGrade2();
EvlWho Evl_WhoManagersGrade3();
EvlWho Evl_WhoManagerGrade1BySex(int female);   // grade 1, sex bit equal to the argument
EvlWho Evl_WhoManagerGrade1Ability7High();      // grade 1, ability +49 >= 10
EvlWho Evl_WhoManagerGrade1Ability7();          // grade 1, ability +49 >= 6
EvlWho Evl_WhoManagerGradeAbility1(int grade);  // grade, ability +43 >= 6

int Evl_PickManagerGradeAbility6(EvlContext& ctx, int grade);
int Evl_CountManagersGrade1(const EvlContext& ctx);
int Evl_CountFemaleManagers(const EvlContext& ctx);
int Evl_CountManagersGrade2(const EvlContext& ctx);
int Evl_PickRandomFemaleManager(EvlContext& ctx);
// Draws over every manager directly; -1 when there is none.
int Evl_PickRandomManager(EvlContext& ctx);
int Evl_PickRandomManagerGrade1(EvlContext& ctx);
int Evl_PickRandomManagerGrade2(EvlContext& ctx);
int Evl_PickManagerGrade1BySex(EvlContext& ctx, int female);
int Evl_PickRandomManagerGrade3(EvlContext& ctx);
int Evl_PickManagerGrade1Ability7High(EvlContext& ctx);
int Evl_PickManagerGrade1Ability7(EvlContext& ctx);
// The female manager of the grade with the highest ability +45.
int Evl_PickBestFemaleManager(EvlContext& ctx, int grade);
int Evl_PickManagerGradeAbility1(EvlContext& ctx, int grade);

// ---- Players ----------------------------------------------------------------------

EvlWho Evl_WhoNumberedPlayer(int grade);
EvlWho Evl_WhoFastNumberedPlayer();            // grade 2, numbered, effective running (kind 9) >= 8
EvlWho Evl_WhoPlayerByPosition(int position);  // grade 2, the position
EvlWho Evl_WhoPlayer(int grade);
EvlWho Evl_WhoUnnumberedPlayer(int grade);
EvlWho Evl_WhoPlayerMenu20or21(int grade);
EvlWho Evl_WhoPlayerMenu9Strong(int grade);           // item 9, power +152 >= 13
EvlWho Evl_WhoPlayerWithSkill(int grade, int skill);  // numbered, item 9, the skill
EvlWho Evl_WhoPlayerFreeSkillRank13();                // a free skill slot, rank +118 >= 13
EvlWho Evl_WhoPlayerMenu25();
EvlWho Evl_WhoPlayerMenu9or20or22();
EvlWho Evl_WhoPlayerStatOver12(int stat);       // byte +117 + stat >= 13 (stat 0-4)
EvlWho Evl_WhoPlayerValue120Over12();           // byte +120 >= 13
EvlWho Evl_WhoPlayerByNumber(int number_bits);  // uniform number bits equal (number + 1)
EvlWho Evl_WhoPlayerMenu9WithSkill(int skill);
EvlWho Evl_WhoPlayerMenu20to22Grade(int grade);  // item 20-22, trait +126 not 1
EvlWho Evl_WhoCaptain();
EvlWho Evl_WhoCatcherFreeSkill();

int Evl_PickNumberedPlayer(EvlContext& ctx, int grade);
int Evl_PickFastNumberedPlayer(EvlContext& ctx);
int Evl_PickPlayerByPosition(EvlContext& ctx, int position);
int Evl_PickRandomPlayer(EvlContext& ctx, int grade);
// The player of the grade with the highest byte +112.
int Evl_PickBestPlayerByValue112(EvlContext& ctx, int grade);
// The player of the grade with the highest byte +117 + stat (stat 0-4).
int Evl_PickBestPlayerByStat(EvlContext& ctx, int stat, int grade);
int Evl_PickUnnumberedPlayer(EvlContext& ctx, int grade);
int Evl_PickPlayerMenu20or21(EvlContext& ctx, int grade);
int Evl_PickPlayerMenu9Strong(EvlContext& ctx, int grade);
int Evl_PickPlayerWithSkill(EvlContext& ctx, int grade, int skill);
int Evl_PickPlayerFreeSkillRank13(EvlContext& ctx);
int Evl_PickPlayerMenu25(EvlContext& ctx);
int Evl_PickPlayerMenu9or20or22(EvlContext& ctx);
int Evl_PickPlayerStatOver12(EvlContext& ctx, int stat);
int Evl_PickPlayerValue120Over12(EvlContext& ctx);
int Evl_PickPlayerByNumber(EvlContext& ctx, int number_bits);
int Evl_PickPlayerMenu9WithSkill(EvlContext& ctx, int skill);
int Evl_CountUnnumberedPlayers(const EvlContext& ctx, int grade);
int Evl_PickPlayerMenu20to22Grade(EvlContext& ctx, int grade);
int Evl_PickCaptain(EvlContext& ctx);
int Evl_PickCatcherFreeSkill(EvlContext& ctx);

// ---- Schoolmates ------------------------------------------------------------------

EvlWho Evl_WhoSchoolmate(int grade);
EvlWho Evl_WhoSchoolmateByGradeSex(int grade, int sex);
EvlWho Evl_WhoSchoolmateBySex(int sex);

int Evl_CountSchoolmates(const EvlContext& ctx, int grade);
int Evl_PickSchoolmateA(EvlContext& ctx, int grade);
int Evl_PickSchoolmate(EvlContext& ctx, int grade, int sex);
int Evl_CountSchoolmatesBySex(const EvlContext& ctx, int sex);
int Evl_PickSchoolmateC(EvlContext& ctx, int sex);
// The count that covers Evl_PickSchoolmate's pool, for a pair of one grade
// and sex.
int Evl_CountSchoolmatesByGradeSex(const EvlContext& ctx, int grade, int sex);
