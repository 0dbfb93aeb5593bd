// The club players' scenes of the school walk, without a window: each
// row's conditions, its block draw and its cast, the blocks a boys-only
// school never draws, the graduation and tournament days, the ground's
// calendar and the chat's branches.
#include <gtest/gtest.h>

#include <iterator>

#include "screens/commands/lines/players.tsv.h"
#include "screens/commands/walk_players.h"
#include "season/calendar/calendar.h"
#include "tests/screens/walk_scene_rows.h"

namespace {

using namespace walkrows;

const Set kPlayer = [](Talk& k) { k.AsPlayer(); };
void CheckRow(const Row& r) { Check(r, kPlayer); }

constexpr WalkCastCall kSameGradeBoy{1, 0, 0, 0, 2, 1, 0};  // the player met is a second-year
constexpr WalkCastCall kSameGradeAny{1, 0, 0, 2, 2, 1, 0};
// One boy from the club's players, of any grade.
constexpr WalkCastCall kTeamMate{0, 0, 1, 0, 2, 3, 1};

// The place is a parameter because the player's exam scene is tried in more than one classroom.
Set Exams(int place) {
  return [place](Talk& k) {
    k.t.day.marks[0] = MARK_EXAMS;
    k.t.place = place;
  };
}
// Byte +118 of the met player's own record holds his rank, cut to a byte here.
Set Rank(int rank) {
  return [rank](Talk& k) { Rec_SetU8(k.partner, 118, static_cast<U8>(rank)); };
}

// The grade asked for is 1 in classroom 3 and in classroom 2 alike, because it follows the
// second-year player met and not the room. The sex goes with the block: exam block 6 and culture
// festival block 5 want a girl, while exam block 2 takes two students of either sex. The club room
// on February 14 has a single block and so no draw.
TEST(WalkPlayers, TheEventScenes) {
  const Row rows[] = {
      {"cafeteria, sports festival", &PlayerCafeteriaEvent, RowDay(9), {{1, 5, 5}}, 1, "cafeteria_event", 5,
       {kSameGradeAny}},
      {"cafeteria, sports festival in rain", &PlayerCafeteriaEvent, RowDay(9, false), {}, 0, nullptr, 0, {}},
      {"exams, block 6 with a girl", &PlayerClassroomExam, Exams(3), {{1, 6, 6}}, 1, "classroom_exam", 6,
       {{1, 0, 0, 1, 2, 1, 0}}},
      {"exams, block 2", &PlayerClassroomExam, Exams(2), {{1, 6, 2}}, 1, "classroom_exam", 2,
       {{2, 0, 0, 2, 2, 1, 0}}},
      {"exams, a plain day", &PlayerClassroomExam, nullptr, {}, 0, nullptr, 0, {}},
      {"gym, ball games, rank 4", &PlayerGymEvent, Then(RowDay(3), Rank(4)), {{1, 5, 5}}, 1, "gym_event_balls", 5,
       {kSameGradeBoy}},
      {"gym, culture festival, block 5", &PlayerGymEvent, RowDay(10), {{1, 5, 5}}, 1, "gym_event_culture", 5,
       {{1, 0, 0, 1, 2, 1, 0}}},
      {"gym, culture festival, block 4", &PlayerGymEvent, RowDay(10), {{1, 5, 4}}, 1, "gym_event_culture", 4,
       {kSameGradeAny}},
      {"gym, a plain day", &PlayerGymEvent, RowDay(-1), {}, 0, nullptr, 0, {}},
      {"pool, swimming meet", &PlayerPoolEvent, RowDay(24), {{1, 5, 1}}, 1, "pool_event", 1, {kSameGradeAny}},
      {"pool, a plain day", &PlayerPoolEvent, RowDay(9), {}, 0, nullptr, 0, {}},
      {"club room, evaluation day", &PlayerClubRoomEvent, RowDay(1), {{1, 4, 3}}, 1, "club_room_evaluation", 3, {}},
      {"club room, February 14", &PlayerClubRoomEvent, RowDay(18), {}, 1, "club_room_chocolate", 1, {}},
      {"club room, a plain day", &PlayerClubRoomEvent, RowDay(12), {}, 0, nullptr, 0, {}},
      {"infirmary, sports festival", &PlayerInfirmaryEvent, RowDay(9), {{1, 2, 2}}, 1, "infirmary_event", 2, {}},
      {"infirmary, sports festival in rain", &PlayerInfirmaryEvent, RowDay(9, false), {}, 0, nullptr, 0, {}},
  };
  for (const Row& r : rows) CheckRow(r);
}

// A rank of 5 or more leaves block 5 of ball-games day out of the draw.
TEST(WalkPlayers, AHighRankDrawsOnlyFourBallGamesBlocks) {
  // 4 and 5 stand on the two sides of the limit, and 9 shows that the limit has no upper end
  // nearby.
  for (int rank : {4, 5, 9}) {
    const Sweep s = SweepDraws(&PlayerGymEvent, kPlayer, Then(RowDay(3), Rank(rank)));
    EXPECT_EQ(s.blocks.count(5), rank < 5 ? 1u : 0u) << rank;
    // The size is checked as well as block 5, so a high rank must lose that block and no other:
    // five blocks become four.
    EXPECT_EQ(s.blocks.size(), rank < 5 ? 5u : 4u) << rank;
  }
}

// Most days here have one block and play it without a draw; only softball and the relay draw. New
// Year depends on today's code: 1 and 5 play, 0 and 6 decline. February 14 needs a girl for its
// cast and declines at a boys-only school. When rain stops softball the talk goes on to the camp
// check, so the heat scene can still play on that day.
TEST(WalkPlayers, TheGroundFollowsTheCalendar) {
  auto code = [](int c) { return [c](Talk& k) { k.t.day.today_code = c; }; };
  auto heat = [](Talk& k) { k.t.day.marks[0] = MARK_CAMP; };
  const Row rows[] = {
      {"after the entrance ceremony", &PlayerGroundEvent, RowDay(0), {}, 1, "ground_entrance", 1,
       {{0, 0, 1, 2, 2, 3, 1}}},
      {"softball", &PlayerGroundEvent, RowDay(3), {{1, 5, 2}}, 1, "ground_balls", 2, {kSameGradeBoy}},
      {"softball in rain", &PlayerGroundEvent, RowDay(3, false), {}, 0, nullptr, 0, {}},
      {"the relay", &PlayerGroundEvent, RowDay(9), {{1, 6, 6}}, 1, "ground_sports", 6, {kSameGradeBoy}},
      {"December 24", &PlayerGroundEvent, RowDay(12), {}, 1, "ground_christmas", 1, {{0, 0, 1, 2, 2, 1, 1}}},
      {"New Year with practice (code 1)", &PlayerGroundEvent, Then(RowDay(15), code(1)), {}, 1, "ground_new_year", 1,
       {}},
      {"New Year with practice (code 5)", &PlayerGroundEvent, Then(RowDay(15), code(5)), {}, 1, "ground_new_year", 1,
       {}},
      {"New Year without practice", &PlayerGroundEvent, Then(RowDay(15), code(0)), {}, 0, nullptr, 0, {}},
      {"New Year, a match day", &PlayerGroundEvent, Then(RowDay(15), code(6)), {}, 0, nullptr, 0, {}},
      {"February 14", &PlayerGroundEvent, RowDay(18), {}, 1, "ground_valentine", 1,
       {{1, 0, 0, 1, 2, 3, 0}, {0, 0, 1, 2, 2, 3, 1}}},
      {"February 14, boys only", &PlayerGroundEvent, Then(RowDay(18), BoysOnly), {}, 0, nullptr, 0, {}},
      {"the camp week", &PlayerGroundEvent, heat, {}, 1, "ground_heat", 1, {}},
      {"softball in rain in the camp week", &PlayerGroundEvent, Then(RowDay(3, false), heat), {}, 1, "ground_heat", 1,
       {}},
      {"a plain day", &PlayerGroundEvent, nullptr, {}, 0, nullptr, 0, {}},
  };
  for (const Row& r : rows) CheckRow(r);
}

// The culture festival draws 1 to 7 but has eight blocks: values from 4 up are moved on by one, so
// 4 plays block 5 and 7 plays block 8, and block 4 is skipped. A boys-only school draws only 1 or
// 2 that day. On February 14 it draws 1 to 4, and a co-educational school 5 to 11, so the two
// never share a block.
TEST(WalkPlayers, TheSeasonScene) {
  // Draw 5 of the culture festival, block 6, and February 14's block 7 cast a girl manager and
  // decline without one. The sweep at the end needs her too, or block 6 would be missing from its
  // set.
  auto manager = [](Talk& k) { k.FemaleManagers(1); };
  const WalkCastCall kAnyPlayer{0, 0, 1, 2, 2, 3, 1};
  const Row rows[] = {
      {"entrance ceremony", &PlayerSeason, RowDay(0), {{1, 4, 4}}, 1, "season_entrance", 4, {kSameGradeBoy}},
      {"end of a vacation", &PlayerSeason, RowDay(16), {{1, 8, 8}}, 1, "season_vacation_end", 8,
       {{1, 0, 0, 2, 2, 3, 0}}},
      {"culture festival, draw 1", &PlayerSeason, RowDay(10), {{1, 7, 1}}, 1, "season_culture", 1, {kTeamMate}},
      {"culture festival, draw 4 is block 5", &PlayerSeason, RowDay(10), {{1, 7, 4}}, 1, "season_culture", 5,
       {kSameGradeBoy}},
      {"culture festival, draw 5 without a girl manager", &PlayerSeason, RowDay(10), {{1, 7, 5}}, 0, nullptr, 0, {}},
      {"culture festival, draw 5 is block 6", &PlayerSeason, Then(RowDay(10), manager), {{1, 7, 5}}, 1,
       "season_culture", 6, {{0, 1, 0, 1, 2, 3, 0}, kTeamMate}},
      {"culture festival, draw 7 is block 8", &PlayerSeason, RowDay(10), {{1, 7, 7}}, 1, "season_culture", 8,
       {{1, 0, 0, 1, 2, 1, 0}}},
      {"culture festival, boys only, block 2", &PlayerSeason, Then(RowDay(10), BoysOnly), {{1, 2, 2}}, 1,
       "season_culture", 2, {{1, 0, 0, 0, 2, 3, 0}}},
      {"December 24, block 6", &PlayerSeason, RowDay(12), {{1, 6, 6}}, 1, "season_christmas", 6,
       {kSameGradeBoy, {1, 0, 0, 1, 2, 1, 1}}},
      {"December 24, block 3", &PlayerSeason, RowDay(12), {{1, 6, 3}}, 1, "season_christmas", 3,
       {{0, 0, 1, 2, 2, 1, 1}}},
      {"New Year", &PlayerSeason, RowDay(15), {{1, 6, 6}}, 1, "season_new_year", 6, {}},
      {"February 14, boys only", &PlayerSeason, Then(RowDay(18), BoysOnly), {{1, 4, 3}}, 1, "season_valentine", 3,
       {{1, 0, 0, 0, 2, 3, 0}}},
      {"February 14, block 7 without a girl manager", &PlayerSeason, RowDay(18), {{5, 11, 7}}, 0, nullptr, 0, {}},
      {"February 14, block 7", &PlayerSeason, Then(RowDay(18), manager), {{5, 11, 7}}, 1, "season_valentine", 7,
       {kAnyPlayer, {0, 1, 0, 1, 2, 3, 0}, {1, 0, 0, 0, 2, 3, 0}}},
      {"February 14, block 10 with a girl", &PlayerSeason, RowDay(18), {{5, 11, 10}}, 1, "season_valentine", 10,
       {kAnyPlayer, {1, 0, 0, 1, 2, 3, 0}}},
      {"February 14, block 9 with a boy", &PlayerSeason, RowDay(18), {{5, 11, 9}}, 1, "season_valentine", 9,
       {kAnyPlayer, {1, 0, 0, 0, 2, 3, 0}}},
      {"a plain day", &PlayerSeason, nullptr, {}, 0, nullptr, 0, {}},
  };
  for (const Row& r : rows) CheckRow(r);
  // The culture festival never plays its fourth block.
  EXPECT_EQ(SweepDraws(&PlayerSeason, kPlayer, Then(RowDay(10), manager)).blocks,
            (std::set<int>{1, 2, 3, 5, 6, 7, 8}));
}

// February 28 plays blocks 3 and 4 in half of the talks, never in a new
// school's year 0 and never falls through to the tournament wishes.
TEST(WalkPlayers, GraduationPlaysInHalfTheTalks) {
  // The draw runs from 1 to 4, and 1 and 2 decline. Year 0 stops the scene only together with
  // founding 1; in an old school, year 0 plays block 3 as usual.
  struct Case {
    const char* name;
    int year, founding, draw, played, block;
  } cases[] = {
      {"draw 1", 1, 1, 1, 0, 0},         {"draw 2", 1, 1, 2, 0, 0},          {"draw 3", 1, 1, 3, 1, 3},
      {"draw 4", 1, 1, 4, 1, 4},         {"year 0 of a new school", 0, 1, 4, 0, 0},
      {"year 0 of an old school", 0, 0, 3, 1, 3},
  };
  for (const Case& c : cases) {
    CheckRow({c.name, &PlayerSeason,
         [c](Talk& k) {
           k.t.day.row = 19;
           k.t.day.year = c.year;
           k.t.day.founding = c.founding;
           // Puts a national three days ahead, which would play the tournament wishes on a day
           // without a season scene. If a declined graduation went on to them, the cases that
           // expect no play would fail.
           k.t.day.marks[3] = MARK_SPRING_INVITATIONAL;
         },
         {{1, 4, c.draw}}, c.played, "season_graduation", c.block, c.played ? Cast{kTeamMate} : Cast{}});
  }
}

// The wishes look at tomorrow to seven days on: from seven days before a
// national period's first day up to the day before its last.
TEST(WalkPlayers, TournamentWishesCountFromTomorrow) {
  // Days 1 and 7 are the two ends of the span searched. On a period's last day only entry 0 is
  // still marked, so nothing plays, which is why the wishes end a day earlier. A qualifier within
  // the span doesn't count as a national.
  struct Case {
    const char* name;
    int day, mark, played;
  } cases[] = {
      {"today only", 0, MARK_SUMMER_NATIONAL, 0},     {"tomorrow", 1, MARK_SUMMER_NATIONAL, 1},
      {"seven days on", 7, MARK_SPRING_INVITATIONAL, 1}, {"a qualifier ahead", 3, MARK_SUMMER_QUALIFIER, 0},
  };
  for (const Case& c : cases) {
    CheckRow({c.name, &PlayerSeason, [c](Talk& k) { k.t.day.marks[c.day] = c.mark; }, {{1, 2, 2}}, c.played,
         "season_national", 2, c.played ? Cast{{1, 0, 0, 0, 2, 3, 0}} : Cast{}});
  }
}

TEST(WalkPlayers, ThePlaceScenes) {
  // Sets the place first and then runs the extra set, which may be left out; the null check covers
  // that. Both are captured by copy, since the set runs after the helper has returned.
  auto at = [](int place, Set then = nullptr) {
    return [place, then](Talk& k) {
      k.t.place = place;
      if (then) then(k);
    };
  };
  auto sunday = [](Talk& k) { k.t.day.weekday = 0; };
  // Months count from 0, so 4 is May and 9 is October.
  auto month = [](int m) { return [m](Talk& k) { k.t.day.month = m; }; };
  auto first_year = [](Talk& k) { Player_SetYear(k.partner, 0); };
  auto manager = [](Talk& k) { k.FemaleManagers(1); };
  const Cast cafeteria{{1, 0, 0, 2, 2, 3, 0}, {0, 0, 1, 2, 2, 3, 1}};
  // Some blocks are drawn and then refused. Lunch in the cafeteria needs a weekday that is not a
  // fixed day, while block 10 also plays on a Sunday. The pool declines before drawing in May and
  // October. For a first-year there, block 2 is refused, and a boys-only school leaves out block
  // 1, so the two together leave nothing to draw and the scene declines at once.
  const Row rows[] = {
      {"staff room", &PlayerStaffRoom, at(0), {{1, 3, 1}}, 1, "staff_room", 1, {}},
      {"cafeteria, lunch on a weekday", &PlayerCafeteria, at(1), {{1, 10, 1}}, 1, "cafeteria", 1, cafeteria},
      {"cafeteria, lunch on a Sunday", &PlayerCafeteria, at(1, sunday), {{1, 10, 1}}, 0, nullptr, 0, {}},
      {"cafeteria, lunch on a fixed day", &PlayerCafeteria, at(1, RowDay(16)), {{1, 10, 1}}, 0, nullptr, 0, {}},
      {"cafeteria, block 10 on a Sunday", &PlayerCafeteria, at(1, sunday), {{1, 10, 10}}, 1, "cafeteria", 10,
       cafeteria},
      {"classroom, a girl", &PlayerClassroom, at(2), {{1, 4, 1}}, 1, "classroom", 1, {{1, 0, 0, 1, 2, 1, 0}}},
      {"classroom, a team-mate", &PlayerClassroom, at(3), {{1, 4, 2}}, 1, "classroom", 2, {{0, 0, 1, 0, 2, 1, 1}}},
      {"classroom, block 4 in the exams", &PlayerClassroom, at(4, [](Talk& k) { k.t.day.marks[0] = 4; }),
       {{1, 4, 4}}, 0, nullptr, 0, {}},
      {"pool in May", &PlayerPool, at(6, month(4)), {}, 0, nullptr, 0, {}},
      {"pool in October", &PlayerPool, at(6, month(9)), {}, 0, nullptr, 0, {}},
      {"pool in September, block 2", &PlayerPool, at(6, month(8)), {{1, 2, 2}}, 1, "pool", 2,
       {{0, 0, 1, 0, 2, 1, 1}}},
      {"pool in June, a first-year, block 1", &PlayerPool, at(6, Then(month(5), first_year)), {{1, 2, 1}}, 1, "pool",
       1, {{1, 0, 0, 2, 2, 0, 0}}},
      {"pool in June, a first-year, block 2", &PlayerPool, at(6, Then(month(5), first_year)), {{1, 2, 2}}, 0,
       nullptr, 0, {}},
      {"pool in June, a first-year, boys only", &PlayerPool, at(6, Then(Then(month(5), first_year), BoysOnly)), {},
       0, nullptr, 0, {}},
      {"club room, block 1 without a girl manager", &PlayerClubRoom, at(7), {{1, 6, 1}}, 0, nullptr, 0, {}},
      {"club room, block 1", &PlayerClubRoom, at(7, manager), {{1, 6, 1}}, 1, "club_room", 1,
       {{0, 1, 0, 1, 2, 3, 0}, {0, 0, 1, 0, 2, 1, 1}}},
      {"club room, block 6", &PlayerClubRoom, at(7), {{1, 6, 6}}, 1, "club_room", 6, {{0, 0, 1, 0, 2, 1, 1}}},
      {"ground", &PlayerGround, at(8), {{1, 2, 2}}, 1, "ground", 2, {}},
      {"infirmary", &PlayerInfirmary, at(9), {{1, 2, 1}}, 1, "infirmary", 1, {}},
  };
  for (const Row& r : rows) CheckRow(r);
}

// The director's byte +22 narrows the staff room to blocks 2 and 3; a new
// club's first three years keep to the first dream on the ground.
TEST(WalkPlayers, TheDrawsTheRecordsNarrow) {
  struct Case {
    const char* name;
    Scene scene;
    Set set;
    std::set<int> blocks;
  } cases[] = {
      {"staff room", &PlayerStaffRoom, nullptr, {1, 2, 3}},
      {"staff room, +22 set", &PlayerStaffRoom, [](Talk& k) { Rec_SetU8(k.director, 22, 1); }, {2, 3}},
      {"ground, an old school", &PlayerGround, nullptr, {1, 2}},
      {"ground, a new school's year 2", &PlayerGround,
       [](Talk& k) {
         // Years count from 0, so year 2 is the third and last year held to block 1; year 3 below
         // has both blocks again.
         k.t.day.year = 2;
         k.t.day.founding = 1;
       },
       {1}},
      {"ground, a new school's year 3", &PlayerGround,
       [](Talk& k) {
         k.t.day.year = 3;
         k.t.day.founding = 1;
       },
       {1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(SweepDraws(c.scene, kPlayer, c.set).blocks, c.blocks) << c.name;
}

TEST(WalkPlayers, TheChatsBranches) {
  // Byte +1120 of the player's record marks him as having a rival, the same byte the newspaper
  // member's rival interview goes by. founding is left at 0 unless a row gives it.
  auto day = [](int month, int rival, int founding = 0) {
    return [=](Talk& k) {
      k.t.day.month = month;
      k.t.day.founding = founding;
      Rec_SetU8(k.partner, 1120, static_cast<U8>(rival));
    };
  };
  const Cast everyday{{2, 0, 0, 0, 2, 3, 0}, kTeamMate};
  // The month and the rival byte choose the branch. In May a rival leads to his own scene, in
  // September no rival leads to the outing, and August and February fall to everyday talk with or
  // without one. A boys-only school starts its draws later: at 2 in the rival scene and at 4 in
  // the everyday one.
  const Row rows[] = {
      {"a rival in May", &PlayerChat, day(4, 1), {{1, 4, 1}}, 1, "chat_rival", 1,
       {{1, 0, 0, 2, 2, 3, 0}, {1, 0, 0, 1, 2, 3, 1}}},
      {"a rival in May, boys only", &PlayerChat, Then(day(4, 1), BoysOnly), {{2, 4, 2}}, 1, "chat_rival", 2,
       {{1, 0, 0, 2, 2, 3, 0}}},
      {"no rival in September", &PlayerChat, day(8, 0), {{1, 3, 3}}, 1, "chat_outing", 3, {{0, 0, 1, 2, 2, 3, 1}}},
      {"a rival in August", &PlayerChat, day(7, 1), {{1, 6, 6}}, 1, "chat_everyday", 6, everyday},
      {"no rival in February", &PlayerChat, day(1, 0), {{1, 6, 2}}, 1, "chat_everyday", 2, everyday},
      {"boys only in November", &PlayerChat, Then(day(10, 0), BoysOnly), {{4, 6, 4}}, 1, "chat_everyday", 4,
       everyday},
  };
  for (const Row& r : rows) CheckRow(r);
}

// The outing draws 1..(3 - founding); a value above 2 is a damaged save and
// still draws block 1.
TEST(WalkPlayers, TheOutingsUpperBoundIsClamped) {
  struct Case {
    int founding;
    // The upper end is 3 less founding: 0 gives 3, 1 gives 2 and 2 gives 1. For 3 the sum is 0 and
    // for 200 it is -197, and both are raised to 1 so that the range is never empty.
    std::set<int> blocks;
  } cases[] = {{0, {1, 2, 3}}, {1, {1, 2}}, {2, {1}}, {3, {1}}, {200, {1}}};
  for (const Case& c : cases) {
    const Sweep s = SweepDraws(&PlayerChat, kPlayer, [c](Talk& k) {
      k.t.day.month = 4;
      k.t.day.founding = c.founding;
    });
    EXPECT_EQ(s.blocks, c.blocks) << c.founding;
    // The set of blocks can't show a draw that was refused, so this checks separately that each
    // talk played something.
    EXPECT_EQ(s.declined, 0) << c.founding;
  }
}

// What a boys-only school never draws, over the whole range of every draw.
TEST(WalkPlayers, ABoysOnlySchoolLeavesOutTheGirlsBlocks) {
  const Set may = [](Talk& k) { k.t.day.month = 4; };
  const Set manager = [](Talk& k) { k.FemaleManagers(1); };
  // never lists the blocks that must vanish at a boys-only school. They are not only the ones that
  // cast a girl: culture festival block 5 casts a boy and is still left out, because that school
  // draws only 1 or 2. Where a block needs a girl manager, the set adds one, or the block would be
  // missing from both sweeps.
  struct Case {
    const char* name;
    Scene scene;
    Set set;
    std::set<int> never;
  } cases[] = {
      {"PlayerClassroomExam", &PlayerClassroomExam, Exams(2), {6}},
      {"PlayerGymEvent row 10", &PlayerGymEvent, RowDay(10), {4, 5}},
      {"PlayerSeason row 10", &PlayerSeason, Then(RowDay(10), manager), {3, 5, 6, 7, 8}},
      {"PlayerSeason row 12", &PlayerSeason, RowDay(12), {6}},
      {"PlayerSeason row 18", &PlayerSeason, Then(RowDay(18), manager), {5, 6, 7, 8, 9, 10, 11}},
      {"PlayerClassroom", &PlayerClassroom, [](Talk& k) { k.t.place = 2; }, {1}},
      {"PlayerPool", &PlayerPool, [](Talk& k) { k.t.day.month = 6; }, {1}},
      {"PlayerClubRoom", &PlayerClubRoom, manager, {1}},
      {"PlayerChat rival", &PlayerChat, Then(may, [](Talk& k) { Rec_SetU8(k.partner, 1120, 1); }), {1}},
      {"PlayerChat everyday", &PlayerChat, [](Talk& k) { k.t.day.month = 11; }, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    // The co-educational sweep guards the check below: a wrong block number, or one that no draw
    // reaches, would be absent at a boys-only school too and pass unnoticed.
    const Sweep co = SweepDraws(c.scene, kPlayer, c.set);
    // BoysOnly is added after the case's own set, so the two sweeps differ in nothing else.
    const Sweep boys = SweepDraws(c.scene, kPlayer, Then(c.set, BoysOnly));
    for (int b : c.never) {
      EXPECT_EQ(boys.blocks.count(b), 0u) << c.name << " drew block " << b;
      EXPECT_EQ(co.blocks.count(b), 1u) << c.name << " never draws block " << b << " at a co-educational school";
    }
  }
}

TEST(WalkPlayers, EveryBlockHasItsLines) {
  const WalkLineSet players{convlines::kPlayersIndex, static_cast<int>(std::size(convlines::kPlayersIndex))};
  ExpectOneBlockEach(players);
  // Written though no draw reaches them.
  EXPECT_NE(Walk_FindBlock(players, "season_culture", "b", 4), nullptr);
  // Graduation draws 1 and 2 decline, so these blocks have lines but are not played.
  EXPECT_NE(Walk_FindBlock(players, "season_graduation", "b", 1), nullptr);
  EXPECT_NE(Walk_FindBlock(players, "season_graduation", "b", 2), nullptr);
  // The graduation draw ends at 4, and a search past the last block must give null.
  EXPECT_EQ(Walk_FindBlock(players, "season_graduation", "b", 5), nullptr);
}

}  // namespace
