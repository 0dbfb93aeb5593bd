// The club managers' scenes of the school walk, without a window: each
// row's conditions, its block draw and its cast, the draws her sex and her
// abilities narrow, February 14 and 28, and the talk going on to the scene
// of the place or the collision in the corridor.
#include <gtest/gtest.h>

#include <iterator>

#include "screens/commands/lines/managers.tsv.h"
#include "screens/commands/walk_managers.h"
#include "season/calendar/calendar.h"
#include "tests/screens/walk_scene_rows.h"

namespace {

using namespace walkrows;

const Set kFemale = [](Talk& k) { k.AsManager(true); };
const Set kMale = [](Talk& k) { k.AsManager(false); };

// The first three numbers ask for other students, managers and players. The fourth is the sex, 0
// for a boy, 1 for a girl and 2 for either, and the sixth the grade counted from 0, with 3 for any
// grade. {1, 0, 0, 2, 2, 3, 0} therefore wants one student of either sex and any grade.
constexpr WalkCastCall kAnyStudent{1, 0, 0, 2, 2, 3, 0};
constexpr WalkCastCall kSameGrade{1, 0, 0, 2, 2, 0, 0};  // she is a first-year

// Writes one byte of the record in manager slot 0, where the manager met stands. The value is cut
// to a byte, so 256 would be stored as 0. Both arguments are captured by copy because the returned
// set runs after this call has ended.
Set Ability(int offset, int value) {
  return [offset, value](Talk& k) { Rec_SetU8(k.managers[0], static_cast<std::size_t>(offset), static_cast<U8>(value)); };
}
Set Exams() {
  return [](Talk& k) {
    // marks is indexed by days from today, so entry 0 makes today an exam day. Exams come from a
    // mark, not from a calendar row as the festivals do.
    k.t.day.marks[0] = MARK_EXAMS;
    k.t.place = WALK_CLASSROOM_3;
  };
}

// Each triple in a row's draw list is the low end, the high end and the value handed back: {1, 6,
// 3} makes a draw of 1 to 6 give 3. A row without a play lists no draw when the day is wrong, but
// a male manager's exam block 3 declines after its draw. Rain stops the sports festival on the
// ground and in the infirmary.
TEST(WalkManagers, TheEventScenes) {
  struct R {
    Row row;
    Set who;
  } rows[] = {
      {{"exams, block 3, a female manager", &ManagerClassroomExam, Exams(), {{1, 6, 3}}, 1, "classroom_exam", 3,
        {{2, 0, 0, 2, 2, 0, 0}}},
       kFemale},
      {{"exams, block 3, a male manager", &ManagerClassroomExam, Exams(), {{1, 6, 3}}, 0, nullptr, 0, {}}, kMale},
      {{"exams, block 4, a male manager", &ManagerClassroomExam, Exams(), {{1, 6, 4}}, 1, "classroom_exam", 4,
        {{2, 0, 0, 2, 2, 0, 0}}},
       kMale},
      {{"exams, a plain day", &ManagerClassroomExam, nullptr, {}, 0, nullptr, 0, {}}, kFemale},
      {{"gym, ball games, block 6", &ManagerGymEvent, RowDay(3), {{1, 6, 6}}, 1, "gym_event_balls", 6,
        {{1, 0, 0, 1, 2, 0, 0}}},
       kFemale},
      {{"gym, ball games, block 2", &ManagerGymEvent, RowDay(3), {{1, 6, 2}}, 1, "gym_event_balls", 2, {kSameGrade}},
       kMale},
      {{"gym, culture festival", &ManagerGymEvent, RowDay(10), {{4, 6, 5}}, 1, "gym_event_culture", 5, {kSameGrade}},
       kFemale},
      {{"gym, a plain day", &ManagerGymEvent, RowDay(9), {}, 0, nullptr, 0, {}}, kFemale},
      {{"pool, swimming meet", &ManagerPoolEvent, RowDay(24), {{1, 5, 5}}, 1, "pool_event", 5, {kSameGrade}},
       kFemale},
      {{"pool, a plain day", &ManagerPoolEvent, RowDay(3), {}, 0, nullptr, 0, {}}, kFemale},
      {{"club room, evaluation day", &ManagerClubRoomEvent, RowDay(1), {{1, 4, 4}}, 1, "club_room_event", 4, {}},
       kMale},
      {{"club room, a plain day", &ManagerClubRoomEvent, RowDay(0), {}, 0, nullptr, 0, {}}, kMale},
      {{"ground, ball games", &ManagerGroundEvent, RowDay(3), {{1, 5, 3}}, 1, "ground_event_balls", 3, {kSameGrade}},
       kFemale},
      {{"ground, sports festival", &ManagerGroundEvent, RowDay(9), {{1, 5, 4}}, 1, "ground_event_sports", 4,
        {kSameGrade}},
       kMale},
      {{"ground, sports festival in rain", &ManagerGroundEvent, RowDay(9, false), {}, 0, nullptr, 0, {}}, kMale},
      {{"infirmary, sports festival", &ManagerInfirmaryEvent, RowDay(9), {{1, 5, 5}}, 1, "infirmary_event", 5, {}},
       kFemale},
      {{"infirmary, sports festival in rain", &ManagerInfirmaryEvent, RowDay(9, false), {}, 0, nullptr, 0, {}},
       kFemale},
  };
  for (const R& r : rows) Check(r.row, r.who);
}

// The blocks each draw can reach, over its whole range.
TEST(WalkManagers, TheDrawsHerRecordAndTheSchoolNarrow) {
  // The ranges for February 14 don't overlap: 1 to 5 at a boys-only school, 6 to 12 for a female
  // manager and 13 to 16 for a male one. The ability values sit on both sides of a limit: byte +49
  // at 6 cuts ball games to blocks 1 to 4 and at 5 leaves all six, while byte +45 at 14 swaps
  // contest block 5 for 6 and at 13 does not.
  struct Case {
    const char* name;
    Scene scene;
    Set who, set;
    // Lists only blocks that played. A value that is drawn and then declined leaves a gap: the
    // male manager's exam draw runs from 1 to 6 but shows no 3, and one female manager draws 6 to
    // 12 but shows no 9.
    std::set<int> blocks;
  } cases[] = {
      {"ball games, co-educational", &ManagerGymEvent, kFemale, RowDay(3), {1, 2, 3, 4, 5, 6}},
      {"ball games, boys only", &ManagerGymEvent, kFemale, Then(RowDay(3), BoysOnly), {1, 2, 3, 4, 5}},
      {"ball games, +49 at 6", &ManagerGymEvent, kFemale, Then(RowDay(3), Ability(49, 6)), {1, 2, 3, 4}},
      {"ball games, +49 at 5", &ManagerGymEvent, kFemale, Then(RowDay(3), Ability(49, 5)), {1, 2, 3, 4, 5, 6}},
      {"culture festival, co-educational", &ManagerGymEvent, kMale, RowDay(10), {4, 5, 6}},
      {"culture festival, boys only", &ManagerGymEvent, kMale, Then(RowDay(10), BoysOnly), {1, 2, 3, 4, 5, 6}},
      {"contest, a male manager", &ManagerSeason, kMale, RowDay(10), {1, 2, 3, 4}},
      {"contest, a female manager", &ManagerSeason, kFemale, RowDay(10), {1, 2, 3, 4, 5}},
      {"contest, a female manager, +45 at 14", &ManagerSeason, kFemale, Then(RowDay(10), Ability(45, 14)),
       {1, 2, 3, 4, 6}},
      {"contest, a female manager, +45 at 13", &ManagerSeason, kFemale, Then(RowDay(10), Ability(45, 13)),
       {1, 2, 3, 4, 5}},
      {"December 24, a female manager", &ManagerSeason, kFemale, RowDay(12), {4, 5, 6, 7, 8, 9}},
      {"December 24, a male manager", &ManagerSeason, kMale, RowDay(12), {1, 2, 3, 4, 5, 6}},
      {"December 24, a male manager, boys only", &ManagerSeason, kMale, Then(RowDay(12), BoysOnly),
       {2, 3, 4, 5, 6}},
      {"February 14, boys only", &ManagerSeason, kFemale, Then(RowDay(18), BoysOnly), {1, 2, 3, 4, 5}},
      {"February 14, a male manager", &ManagerSeason, kMale, RowDay(18), {13, 14, 15, 16}},
      {"February 14, one female manager", &ManagerSeason, kFemale, RowDay(18), {6, 7, 8, 10, 11, 12}},
      {"February 14, two female managers", &ManagerSeason, kFemale, Then(RowDay(18), [](Talk& k) {
         // Adds a second female manager to the one met. Block 9 casts another manager, so it
         // declines without her and joins the set with her.
         k.FemaleManagers(1);
       }),
       {6, 7, 8, 9, 10, 11, 12}},
      {"exams, a male manager", &ManagerClassroomExam, kMale, Exams(), {1, 2, 4, 5, 6}},
      {"bump, a female manager", &ManagerBump, kFemale, nullptr, {1}},
      {"bump, a male manager", &ManagerBump, kMale, nullptr, {2}},
  };
  for (const Case& c : cases) EXPECT_EQ(SweepDraws(c.scene, c.who, c.set).blocks, c.blocks) << c.name;
}

// The cast changes from block to block within one scene. On December 24 a male manager's block 1
// makes three requests in order, for a boy, a girl and two students of either sex, and a boys-only
// school leaves this block out of its draw. Neither a national two days ahead nor the club
// evaluation day has a season scene for a manager.
TEST(WalkManagers, TheSeasonScene) {
  auto two = [](Talk& k) { k.FemaleManagers(1); };
  struct R {
    Row row;
    Set who;
  } rows[] = {
      {{"entrance ceremony", &ManagerSeason, RowDay(0), {{1, 5, 5}}, 1, "season_newcomers", 5,
        {{1, 0, 0, 0, 2, 1, 0}}},
       kFemale},
      {{"end of a vacation", &ManagerSeason, RowDay(8), {{1, 8, 8}}, 1, "season_vacation_end", 8, {kAnyStudent}},
       kMale},
      {{"December 24, a female manager, block 7", &ManagerSeason, RowDay(12), {{4, 9, 7}}, 1, "season_christmas", 7,
        {{2, 0, 0, 1, 2, 3, 0}}},
       kFemale},
      {{"December 24, a female manager, block 4", &ManagerSeason, RowDay(12), {{4, 9, 4}}, 1, "season_christmas", 4,
        {kAnyStudent}},
       kFemale},
      {{"December 24, a male manager, block 1", &ManagerSeason, RowDay(12), {{1, 6, 1}}, 1, "season_christmas", 1,
        {{1, 0, 0, 0, 2, 3, 0}, {1, 0, 0, 1, 2, 3, 1}, {2, 0, 0, 2, 2, 3, 0}}},
       kMale},
      {{"December 24, a male manager, block 5", &ManagerSeason, RowDay(12), {{1, 6, 5}}, 1, "season_christmas", 5,
        {{2, 0, 0, 2, 2, 3, 0}}},
       kMale},
      {{"New Year", &ManagerSeason, RowDay(15), {{1, 6, 2}}, 1, "season_new_year", 2, {}}, kMale},
      {{"February 14, boys only", &ManagerSeason, Then(RowDay(18), BoysOnly), {{1, 5, 2}}, 1, "season_valentine", 2,
        {{1, 0, 0, 0, 2, 3, 0}}},
       kMale},
      {{"February 14, one female manager, block 9", &ManagerSeason, RowDay(18), {{6, 12, 9}}, 0, nullptr, 0, {}},
       kFemale},
      {{"February 14, one female manager, block 6", &ManagerSeason, RowDay(18), {{6, 12, 6}}, 1, "season_valentine",
        6, {{1, 0, 0, 1, 2, 3, 0}, {0, 0, 1, 0, 2, 3, 0}}},
       kFemale},
      {{"February 14, two female managers, block 9", &ManagerSeason, Then(RowDay(18), two), {{6, 12, 9}}, 1,
        "season_valentine", 9, {{0, 1, 0, 1, 2, 3, 1}, {1, 0, 0, 1, 2, 3, 0}, {0, 0, 1, 0, 2, 3, 0}}},
       kFemale},
      {{"February 14, a male manager, block 14", &ManagerSeason, RowDay(18), {{13, 16, 14}}, 1, "season_valentine", 14,
        {{1, 0, 0, 0, 2, 3, 0}}},
       kMale},
      {{"February 14, a male manager, block 15", &ManagerSeason, RowDay(18), {{13, 16, 15}}, 1, "season_valentine", 15,
        {{1, 0, 0, 1, 2, 3, 0}}},
       kMale},
      {{"a national ahead is no day of hers", &ManagerSeason, [](Talk& k) { k.t.day.marks[2] = 8; }, {}, 0, nullptr, 0,
        {}},
       kFemale},
      {{"the club evaluation day", &ManagerSeason, RowDay(1), {}, 0, nullptr, 0, {}}, kFemale},
  };
  for (const R& r : rows) Check(r.row, r.who);
}

// February 28 plays blocks 2 to 4 in three of the five draws, never in a
// new school's year 0.
TEST(WalkManagers, GraduationPlaysInThreeFifthsOfTheTalks) {
  // Forces every value of the 1 to 5 draw once. Draws 2, 3 and 4 play the block of the same number
  // with one player cast, while 1 and 5 decline.
  for (int draw = 1; draw <= 5; ++draw) {
    const bool plays = draw >= 2 && draw <= 4;
    Check({"graduation", &ManagerSeason, RowDay(19), {{1, 5, draw}}, plays ? 1 : 0, "season_graduation", draw,
           plays ? Cast{{0, 0, 1, 0, 0, 1, 0}} : Cast{}},
          kFemale);
  }
  // Draw 3 plays in the loop above, so the decline here can only come from the year and founding
  // values.
  Check({"year 0 of a new school", &ManagerSeason,
         Then(RowDay(19),
              [](Talk& k) {
                k.t.day.year = 0;
                k.t.day.founding = 1;
              }),
         {{1, 5, 3}}, 0, nullptr, 0, {}},
        kFemale);
}

// The collision has no draw to force: its block follows from the manager's sex, 1 for a female and
// 2 for a male one. The other places draw from a short range and play the block drawn.
TEST(WalkManagers, ThePlaceScenes) {
  auto at = [](int place) { return [place](Talk& k) { k.t.place = place; }; };
  struct R {
    Row row;
    Set who;
  } rows[] = {
      {{"staff room", &ManagerStaffRoom, at(0), {{1, 3, 3}}, 1, "staff_room", 3, {}}, kMale},
      {{"cafeteria", &ManagerCafeteria, at(1), {{1, 3, 2}}, 1, "cafeteria", 2, {}}, kFemale},
      {{"club room", &ManagerClubRoom, at(7), {{1, 2, 1}}, 1, "club_room", 1, {{0, 0, 1, 2, 2, 3, 0}}}, kFemale},
      {{"corridor by the pool", &ManagerBump, at(6), {}, 1, "bump", 1, {}}, kFemale},
      {{"corridor by the gym", &ManagerBump, at(5), {}, 1, "bump", 2, {}}, kMale},
  };
  for (const R& r : rows) Check(r.row, r.who);
}

// A talk's steps: the scene of the place when the season declines, the
// collision everywhere else; the manager met stands in manager slot 0.
TEST(WalkManagers, ADeclinedSeasonGoesOnToThePlace) {
  struct Case {
    const char* name;
    int place;
    const char* scene;
    int block;
  } cases[] = {
      {"the cafeteria", WALK_CAFETERIA, "cafeteria", 1},
      {"the pool", WALK_POOL, "bump", 1},
      {"the club room", WALK_CLUB_ROOM, "club_room", 1},
  };
  for (const Case& c : cases) {
    Game_Reset();
    Talk k;
    k.AsManager(true);
    k.t.place = c.place;
    k.t.day.row = 18;  // February 14 with one female manager draws block 9
    Forced forced;
    // One list serves all three cases. The 1 to 100 roll gives 1 and leads to the season, which
    // draws 9 from 6 to 12 and declines for want of a second manager. Then the cafeteria draws
    // from 1 to 3 or the club room from 1 to 2; the collision by the pool doesn't draw.
    forced.rules = {{1, 100, 1}, {6, 12, 9}, {1, 3, 1}, {1, 2, 1}};
    {
      // The draws are forced inside these braces only, and forced is declared outside them so that
      // it outlives the scope object.
      ForcedScope scope(forced);
      Walk_TalkManager(k.t);
    }
    EXPECT_STREQ(k.t.played.scene, c.scene) << c.name;
    EXPECT_EQ(k.t.played.block, c.block) << c.name;
    EXPECT_EQ(k.t.played.plays, 1) << c.name;
  }
}

TEST(WalkManagers, EveryBlockHasItsLines) {
  const WalkLineSet managers{convlines::kManagersIndex, static_cast<int>(std::size(convlines::kManagersIndex))};
  ExpectOneBlockEach(managers);
  // Written though no draw reaches them.
  EXPECT_NE(Walk_FindBlock(managers, "season_graduation", "b", 1), nullptr);
  EXPECT_NE(Walk_FindBlock(managers, "season_graduation", "b", 5), nullptr);
  // Block 16 is the top of a male manager's draw of 13 to 16, so asking for 17 must give null and
  // not some neighbouring block.
  EXPECT_EQ(Walk_FindBlock(managers, "season_valentine", "b", 17), nullptr);
}

}  // namespace
