// The female students' scenes of the school walk, without a window: each
// row's conditions, its block draw and its cast, the calls a boys-only
// school leaves out, a third-year's February, the charm before a
// qualifier, the reputation talk by her category and the place scenes.
#include <gtest/gtest.h>

#include <iterator>

#include "screens/commands/lines/girls.tsv.h"
#include "screens/commands/walk_girls.h"
#include "season/calendar/calendar.h"
#include "tests/screens/walk_scene_rows.h"

namespace {

using namespace walkrows;

// The setup shared by the rows and sweeps of these tests; a row's own setter adds what is special
// to it.
const Set kGirl = [](Talk& k) { k.AsGirl(); };
void CheckRow(const Row& r) { Check(r, kGirl); }

// These calls end in 1. A second student call in the same cast ends in 2, as in the gym's culture
// festival, while calls for managers and players end in 0.
constexpr WalkCastCall kBoy2{1, 0, 0, 0, 2, 3, 1};
constexpr WalkCastCall kGirl2{1, 0, 0, 1, 2, 3, 1};
constexpr WalkCastCall kGirls2{2, 0, 0, 1, 2, 3, 1};

// Years count from 0, so 2 is the third year.
Set ThirdYear() {
  return [](Talk& k) { Player_SetYear(k.partner, 2); };
}
// The rows call 4 and 5 culture girls and 6 a track girl. The category changes which blocks the
// gym, New Year and low-band scenes can play.
Set Category(int c) {
  return [c](Talk& k) { k.partner.category = static_cast<U16>(c); };
}
// Day 0 is today. The charm scene needs a mark on a later day: it plays for a qualifier tomorrow
// and a regional seven days on, but not for a qualifier that is only today.
Set Mark(int day, int mark) {
  return [day, mark](Talk& k) { k.t.day.marks[day] = mark; };
}
// In the rows below 0 is the staff room, 1 the cafeteria, 2 to 4 the classrooms, 5 the gym and 6
// the pool.
Set At(int place) {
  return [place](Talk& k) { k.t.place = place; };
}

TEST(WalkGirls, TheEventScenes) {
  // Exams today win over a qualifier ahead, and the charm scene makes no draw. In exam and charm
  // casts the sixth number is the place less 2, so At(3) gives 1 and At(4) gives 2. A boys-only
  // school keeps the drawn block and leaves out the girls' calls, which can empty the cast. A
  // plain day here is one with no event for that place: row 9 is plain for the gym but is the
  // relay on the ground.
  const Row rows[] = {
      {"exams, block 2", &GirlClassroomEvent, Then(At(3), Mark(0, MARK_EXAMS)), {{1, 7, 2}}, 1, "classroom_exam", 2,
       {{2, 0, 0, 0, 2, 1, 1}}},
      {"exams, block 5", &GirlClassroomEvent, Then(At(4), Mark(0, MARK_EXAMS)), {{1, 7, 5}}, 1, "classroom_exam", 5,
       {{1, 0, 0, 1, 2, 2, 1}}},
      {"a qualifier tomorrow", &GirlClassroomEvent, Then(At(2), Mark(1, MARK_SUMMER_QUALIFIER)), {}, 1,
       "classroom_charm", 1, {{1, 0, 0, 1, 2, 0, 0}}},
      {"the regional seven days on", &GirlClassroomEvent, Then(At(2), Mark(7, MARK_AUTUMN_REGIONAL)), {}, 1,
       "classroom_charm", 1, {{1, 0, 0, 1, 2, 0, 0}}},
      {"a qualifier ahead, boys only", &GirlClassroomEvent,
       Then(Then(At(2), Mark(3, MARK_AUTUMN_QUALIFIER)), BoysOnly), {}, 1, "classroom_charm", 1, {}},
      {"a qualifier ahead on an exam day", &GirlClassroomEvent,
       Then(At(2), Then(Mark(0, MARK_EXAMS), Mark(3, MARK_SUMMER_QUALIFIER))), {{1, 7, 1}}, 1, "classroom_exam", 1,
       {{2, 0, 0, 0, 2, 0, 1}}},
      {"a qualifier today only", &GirlClassroomEvent, Then(At(2), Mark(0, MARK_SUMMER_QUALIFIER)), {}, 0, nullptr, 0,
       {}},
      {"the national ahead", &GirlClassroomEvent, Then(At(2), Mark(2, MARK_SUMMER_NATIONAL)), {}, 0, nullptr, 0, {}},
      {"gym, ball games, block 5", &GirlGymEvent, RowDay(3), {{1, 5, 5}}, 1, "gym_event_balls", 5, {kGirl2}},
      {"gym, ball games, block 5, boys only", &GirlGymEvent, Then(RowDay(3), BoysOnly), {{1, 5, 5}}, 1,
       "gym_event_balls", 5, {}},
      {"gym, ball games, block 1", &GirlGymEvent, RowDay(3), {{1, 5, 1}}, 1, "gym_event_balls", 1, {kBoy2}},
      {"gym, culture festival", &GirlGymEvent, RowDay(10), {{1, 4, 3}}, 1, "gym_event_culture", 3,
       {kBoy2, {1, 0, 0, 1, 1, 3, 2}}},
      {"gym, culture festival, boys only", &GirlGymEvent, Then(RowDay(10), BoysOnly), {{1, 4, 3}}, 1,
       "gym_event_culture", 3, {kBoy2}},
      {"gym, a plain day", &GirlGymEvent, RowDay(9), {}, 0, nullptr, 0, {}},
      {"pool, swimming meet", &GirlPoolEvent, RowDay(24), {{1, 6, 6}}, 1, "pool_event", 6, {kBoy2}},
      {"ground, softball", &GirlGroundEvent, RowDay(3), {{1, 4, 1}}, 1, "ground_event_balls", 1,
       {kBoy2, {1, 0, 0, 1, 2, 3, 2}}},
      {"ground, softball, boys only", &GirlGroundEvent, Then(RowDay(3), BoysOnly), {{1, 4, 1}}, 1,
       "ground_event_balls", 1, {kBoy2}},
      {"ground, the relay", &GirlGroundEvent, RowDay(9), {{1, 4, 4}}, 1, "ground_event_sports", 4,
       {kGirl2, {1, 0, 0, 0, 2, 3, 2}}},
      {"ground, the relay in rain", &GirlGroundEvent, RowDay(9, false), {}, 0, nullptr, 0, {}},
      {"infirmary, sports festival", &GirlInfirmaryEvent, RowDay(9), {{1, 4, 4}}, 1, "infirmary_event", 4, {}},
      {"infirmary, a plain day", &GirlInfirmaryEvent, RowDay(24), {}, 0, nullptr, 0, {}},
  };
  for (const Row& r : rows) CheckRow(r);
}

TEST(WalkGirls, TheSeasonScene) {
  // Block 1 of February 14 casts a girl manager and is refused when the club has none.
  auto manager = [](Talk& k) { k.FemaleManagers(1); };
  // The 2 in the fourth place is neither the 0 of the boys' calls nor the 1 of the girls'.
  const WalkCastCall kAnyPlayer{0, 0, 1, 2, 2, 3, 0};
  // A drawn block that does not fit is not replaced: on February 14 a third-year who draws block 4
  // gets a return value of 0. At New Year the same draw of 5 plays block 5 for a culture girl and
  // block 6 for a track girl. February 28 makes a second draw, from 0 to 1, and its result 1
  // matches the sixth number of the call.
  const Row rows[] = {
      {"end of a vacation", &GirlSeason, RowDay(8), {{1, 7, 7}}, 1, "season_vacation_end", 7,
       {{1, 0, 0, 2, 2, 3, 1}, kAnyPlayer}},
      {"culture festival, block 2", &GirlSeason, RowDay(10), {{1, 5, 2}}, 1, "season_culture", 2,
       {{1, 0, 0, 2, 2, 3, 1}}},
      {"culture festival, block 3", &GirlSeason, RowDay(10), {{1, 5, 3}}, 1, "season_culture", 3, {kBoy2}},
      {"December 24", &GirlSeason, RowDay(12), {{1, 3, 2}}, 1, "season_christmas", 2, {kGirls2}},
      {"December 24, boys only", &GirlSeason, Then(RowDay(12), BoysOnly), {{1, 3, 2}}, 1, "season_christmas", 2, {}},
      {"New Year, a culture girl", &GirlSeason, Then(RowDay(15), Category(5)), {{1, 5, 5}}, 1, "season_new_year", 5,
       {}},
      {"New Year, a track girl", &GirlSeason, Then(RowDay(15), Category(6)), {{1, 5, 5}}, 1, "season_new_year", 6,
       {}},
      {"February 14, block 1 without a girl manager", &GirlSeason, RowDay(18), {{1, 9, 1}}, 0, nullptr, 0, {}},
      {"February 14, block 1", &GirlSeason, Then(RowDay(18), manager), {{1, 9, 1}}, 1, "season_valentine", 1,
       {kGirl2, {0, 1, 0, 1, 2, 3, 0}, kAnyPlayer}},
      {"February 14, block 4", &GirlSeason, RowDay(18), {{1, 9, 4}}, 1, "season_valentine", 4, {kGirl2, kAnyPlayer}},
      {"February 14, block 4, a third-year", &GirlSeason, Then(RowDay(18), ThirdYear()), {{1, 9, 4}}, 0, nullptr, 0,
       {}},
      {"February 28", &GirlSeason, RowDay(19), {{1, 4, 3}, {0, 1, 1}}, 1, "season_graduation", 3,
       {{1, 0, 0, 0, 2, 1, 1}}},
      {"February 28, a third-year", &GirlSeason, Then(RowDay(19), ThirdYear()), {}, 0, nullptr, 0, {}},
      {"February 28, a new school's year 0", &GirlSeason,
       Then(RowDay(19),
            [](Talk& k) {
              // The founding flag and year 0 together rule out the February 28 scene before any
              // draw is made.
              k.t.day.year = 0;
              k.t.day.founding = 1;
            }),
       {}, 0, nullptr, 0, {}},
      {"the national ahead is no day of hers", &GirlSeason, Mark(1, MARK_SUMMER_NATIONAL), {}, 0, nullptr, 0, {}},
  };
  // Each row forces one outcome, while the sweep after it covers the whole draw. The sweep adds a
  // manager, since otherwise block 1 would be missing for a reason that has nothing to do with the
  // girl's year.
  for (const Row& r : rows) CheckRow(r);
  // A third-year plays only blocks 1, 3, 5 and 9 on February 14.
  EXPECT_EQ(SweepDraws(&GirlSeason, kGirl, Then(Then(RowDay(18), manager), ThirdYear())).blocks,
            (std::set<int>{1, 3, 5, 9}));
}

TEST(WalkGirls, TheMatchTalkFollowsTheResult) {
  // Result 2 is a win, 0 a loss and 1 a draw; 7 is none of these and leaves only the opening line.
  // A hi of 0 marks that last case, where the draw of 1 from 0 to 1 goes with block 2.
  struct Case {
    int result;
    const char* scene;
    int hi, block;
  } cases[] = {{2, "match_won", 5, 5}, {0, "match_lost", 4, 2}, {1, "match_drawn", 4, 4}, {7, "match_open", 0, 2}};
  // The expected line counts are read from the generated index, so editing the lines does not
  // break this test.
  const WalkLineSet girls{convlines::kGirlsIndex, static_cast<int>(std::size(convlines::kGirlsIndex))};
  for (const Case& c : cases) {
    Game_Reset();
    Talk k;
    k.AsGirl();
    k.setup[WALK_SETUP_RESULT] = static_cast<std::uint8_t>(c.result);
    Forced forced;
    // The first rule serves the draw from 0 to 1 and the second the block draw of the result
    // scene. With hi at 0 the second rule names the empty range 1 to 0 and has no draw to serve.
    forced.rules = {{0, 1, 1}, {1, c.hi, c.block}};
    {
      // The inner braces keep the forcing to this one call. The rules are declared outside them,
      // so they outlive the scope that uses them.
      ForcedScope scope(forced);
      EXPECT_EQ(GirlMatchTalk(k.t), 1);
    }
    EXPECT_STREQ(k.t.played.scene, c.scene);
    EXPECT_EQ(k.t.played.block, c.block) << c.scene;
    const ConvBlock* b = Walk_FindBlock(girls, c.scene, "b", c.block);
    // This has to be an ASSERT, because b is dereferenced below; a missing block ends the whole
    // test, not just this case.
    ASSERT_NE(b, nullptr);
    // The opening line first, except when it is played alone.
    EXPECT_EQ(k.t.played.lines, (c.hi ? 1 : 0) + b->count) << c.scene;
  }
}

TEST(WalkGirls, TheReputationTalk) {
  auto band = [](WalkBand b) { return [b](Talk& k) { k.t.day.band = b; }; };
  // Block 5 calls two girls and then club players, two in the high band and one in the middle
  // band. At a boys-only school the girls' call goes and the players' call stays.
  const Row rows[] = {
      {"high, block 5", &GirlReputation, band(WALK_BAND_HIGH), {{1, 8, 5}}, 1, "reputation_high", 5,
       {kGirls2, {0, 0, 2, 0, 2, 3, 0}}},
      {"high, block 5, boys only", &GirlReputation, Then(band(WALK_BAND_HIGH), BoysOnly), {{1, 8, 5}}, 1,
       "reputation_high", 5, {{0, 0, 2, 0, 2, 3, 0}}},
      {"middle, block 5", &GirlReputation, band(WALK_BAND_MIDDLE), {{1, 8, 5}}, 1, "reputation_middle", 5,
       {kGirls2, {0, 0, 1, 0, 2, 3, 0}}},
      {"middle, block 8", &GirlReputation, band(WALK_BAND_MIDDLE), {{1, 8, 8}}, 1, "reputation_middle", 8, {kBoy2}},
      {"high, block 3", &GirlReputation, band(WALK_BAND_HIGH), {{1, 8, 3}}, 1, "reputation_high", 3, {kGirls2}},
      {"low, boys only", &GirlReputation, Then(band(WALK_BAND_LOW), BoysOnly), {{1, 6, 1}}, 1, "reputation_low", 1,
       {}},
  };
  for (const Row& r : rows) CheckRow(r);
  // The low band by her category.
  struct Case {
    // Of the categories tried, only 6 can reach block 5, and only 6, 7 and 9 can reach block 6.
    // Categories 2 and 4 keep the six blocks 1 to 4, 7 and 8.
    int category;
    std::set<int> blocks;
  } cases[] = {{6, {1, 2, 3, 4, 5, 6, 7, 8}}, {4, {1, 2, 3, 4, 7, 8}}, {2, {1, 2, 3, 4, 7, 8}},
               {7, {1, 2, 3, 4, 6, 7, 8}},    {9, {1, 2, 3, 4, 6, 7, 8}}};
  for (const Case& c : cases) {
    EXPECT_EQ(SweepDraws(&GirlReputation, kGirl, Then(band(WALK_BAND_LOW), Category(c.category))).blocks, c.blocks)
        << c.category;
  }
}

TEST(WalkGirls, ThePlaceScenes) {
  auto sunday = [](Talk& k) { k.t.day.weekday = 0; };
  // Months count from 0: 5 is June, 7 is August and 10 is November.
  auto month = [](int m) { return [m](Talk& k) { k.t.day.month = m; }; };
  auto manager = [](Talk& k) { k.FemaleManagers(1); };
  // A boy, a girl and a club player. The boys-only row expects the same cast without the girl.
  const Cast classroom{kBoy2, {1, 0, 0, 1, 1, 3, 2}, {0, 0, 1, 0, 0, 3, 0}};
  // A gym draw is not the block number: draw 2 plays block 4, and a culture girl who draws 3 gets
  // block 1. On a holiday block 1 is refused, which leaves her nothing. In June and July the pool
  // uses pool_summer, whose block 1 needs a girl manager; in August it plays nothing, without a
  // draw.
  const Row rows[] = {
      {"staff room", &GirlStaffRoom, At(0), {}, 1, "staff_room", 1, {}},
      {"cafeteria", &GirlCafeteria, At(1), {{1, 4, 4}}, 1, "cafeteria", 4, {{1, 0, 0, 2, 2, 3, 1}}},
      {"classroom, block 1", &GirlClassroom, At(2), {{1, 5, 1}}, 1, "classroom", 1, classroom},
      {"classroom, block 1 on a Sunday", &GirlClassroom, Then(At(2), sunday), {{1, 5, 1}}, 0, nullptr, 0, {}},
      {"classroom, block 5 on a fixed day", &GirlClassroom, Then(At(2), RowDay(12)), {{1, 5, 5}}, 0, nullptr, 0, {}},
      {"classroom, block 3 on a Sunday", &GirlClassroom, Then(At(2), sunday), {{1, 5, 3}}, 1, "classroom", 3,
       classroom},
      {"classroom, boys only", &GirlClassroom, Then(At(2), BoysOnly), {{1, 5, 2}}, 1, "classroom", 2,
       {kBoy2, {0, 0, 1, 0, 0, 3, 0}}},
      {"gym, draw 2 plays block 4", &GirlGym, Then(At(5), Category(6)), {{1, 3, 2}}, 1, "gym", 4,
       {{1, 0, 0, 1, 1, 3, 1}}},
      {"gym, a culture girl gets block 1", &GirlGym, Then(At(5), Category(4)), {{1, 3, 3}}, 1, "gym", 1,
       {{1, 0, 0, 1, 1, 3, 1}}},
      {"gym, a culture girl on a holiday", &GirlGym, Then(At(5), Then(Category(4), Mark(0, 3))), {{1, 3, 3}}, 0,
       nullptr, 0, {}},
      {"pool in August", &GirlPool, Then(At(6), month(7)), {}, 0, nullptr, 0, {}},
      {"pool in June, block 1 without a girl manager", &GirlPool, Then(At(6), month(5)), {{1, 2, 1}}, 0, nullptr, 0,
       {}},
      {"pool in June, block 2 without a girl manager", &GirlPool, Then(At(6), month(5)), {{1, 2, 2}}, 1,
       "pool_summer", 2, {kGirl2}},
      {"pool in July, block 1", &GirlPool, Then(At(6), Then(month(6), manager)), {{1, 2, 1}}, 1, "pool_summer", 1,
       {kGirl2, {0, 1, 0, 1, 2, 3, 0}}},
      {"pool in November", &GirlPool, Then(At(6), month(10)), {{1, 2, 2}}, 1, "pool", 2, {kGirl2}},
  };
  for (const Row& r : rows) CheckRow(r);
}

// The draws the day and her records narrow, over their whole range.
TEST(WalkGirls, TheDrawsTheDayNarrows) {
  auto sunday = [](Talk& k) { k.t.day.weekday = 0; };
  // The sets hold the blocks that some draw can reach, so a missing number is a block the
  // conditions shut out. Setting byte 22 of the director's record to 1 removes classroom block 1.
  // A Sunday takes block 2 from the chat, and a fixed day takes blocks 2 and 3.
  struct Case {
    const char* name;
    Scene scene;
    Set set;
    std::set<int> blocks;
  } cases[] = {
      {"classroom", &GirlClassroom, At(2), {1, 2, 3, 4, 5}},
      {"classroom, +22 set", &GirlClassroom, Then(At(2), [](Talk& k) { Rec_SetU8(k.director, 22, 1); }),
       {2, 3, 4, 5}},
      {"gym, a track girl", &GirlGym, Then(At(5), Category(6)), {1, 3, 4}},
      {"gym, a culture girl", &GirlGym, Then(At(5), Category(4)), {1}},
      {"gym, a track girl on a Sunday", &GirlGym, Then(Then(At(5), Category(6)), sunday), {3, 4}},
      {"chat on a weekday", &GirlChat, nullptr, {1, 2, 3, 4, 5}},
      {"chat on a Sunday", &GirlChat, sunday, {1, 3, 4, 5}},
      {"chat on a fixed day", &GirlChat, RowDay(8), {1, 4, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(SweepDraws(c.scene, kGirl, c.set).blocks, c.blocks) << c.name;
}

// At a boys-only school no call marked co-educational only is made: every
// cast call left is one the boys' school can fill or one of the club.
TEST(WalkGirls, ABoysOnlySchoolMakesNoCoeducationalCall) {
  // The cases cover scenes whose casts can include girls' calls, each on a day, place or band
  // where it plays at a boys-only school too.
  struct Case {
    const char* name;
    Scene scene;
    Set set;
  } cases[] = {
      {"GirlClassroomEvent charm", &GirlClassroomEvent, Then(At(2), Mark(2, MARK_SUMMER_QUALIFIER))},
      {"GirlGymEvent row 3", &GirlGymEvent, RowDay(3)},
      {"GirlGymEvent row 10", &GirlGymEvent, RowDay(10)},
      {"GirlGroundEvent row 3", &GirlGroundEvent, RowDay(3)},
      {"GirlSeason row 12", &GirlSeason, RowDay(12)},
      {"GirlSeason row 18", &GirlSeason, RowDay(18)},
      {"GirlReputation high", &GirlReputation, [](Talk& k) { k.t.day.band = WALK_BAND_HIGH; }},
      {"GirlReputation low", &GirlReputation, [](Talk& k) { k.t.day.band = WALK_BAND_LOW; }},
      {"GirlClassroom", &GirlClassroom, At(3)},
      {"GirlGym", &GirlGym, Then(At(5), Category(7))},
      {"GirlPool", &GirlPool, [](Talk& k) { k.t.day.month = 6; }},
      {"GirlChat", &GirlChat, nullptr},
  };
  for (const Case& c : cases) {
    // BoysOnly goes last, on top of the case's own setter. GirlChat passes nullptr as its setter,
    // so Then has to accept an empty first part.
    const Sweep s = SweepDraws(c.scene, kGirl, Then(c.set, BoysOnly));
    // Without this check a scene that never played would pass, since the loops below would have
    // nothing to look at.
    EXPECT_FALSE(s.casts.empty()) << c.name;
    for (const Cast& cast : s.casts) {
      for (const WalkCastCall& call : cast) {
        // Both conditions matter: a call for a girl manager also has sex 1, but it asks for no
        // students and is allowed, because it draws on the club. Calls with sex 2 pass as well.
        EXPECT_FALSE(call.students > 0 && call.sex == 1) << c.name << ": a call for girls";
      }
    }
  }
}

TEST(WalkGirls, EveryBlockHasItsLines) {
  const WalkLineSet girls{convlines::kGirlsIndex, static_cast<int>(std::size(convlines::kGirlsIndex))};
  ExpectOneBlockEach(girls);
  EXPECT_NE(Walk_FindBlock(girls, "gym", "b", 2), nullptr);  // written, never played
  // The gym has a block 4, which draw 2 plays, but no block 5; looking up a number that is not
  // there gives null.
  EXPECT_EQ(Walk_FindBlock(girls, "gym", "b", 5), nullptr);
}

}  // namespace
