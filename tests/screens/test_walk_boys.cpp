// The male students' scenes of the school walk and the recruiting scenes,
// without a window: each row's conditions, its block draw and its cast, the
// blocks a boys-only school never draws, the lines each block plays, and
// the follow-up of a declined invitation.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "media/random.h"
#include "screens/commands/lines/boys.tsv.h"
#include "screens/commands/lines/recruit.tsv.h"
#include "screens/commands/conv.h"
#include "screens/commands/walk_boys.h"
#include "tests/screens/forced_draws.h"

namespace {

using Scene = int (*)(WalkTalk&);
using Cast = std::vector<WalkCastCall>;

// The first three values count the students, managers and players wanted, the fourth is the sex (0
// male, 1 female, 2 either) and the last is the first slot to fill. The student slots here start
// at 1 because the partner holds slot 0.
constexpr WalkCastCall kBoy{1, 0, 0, 0, 2, 3, 1};
constexpr WalkCastCall kBoys2{2, 0, 0, 0, 2, 3, 1};
// Slot 2, since this girl joins a boy who already has slot 1.
constexpr WalkCastCall kGirl2{1, 0, 0, 1, 2, 3, 2};
constexpr WalkCastCall kAnyStudent{1, 0, 0, 2, 2, 3, 1};
// Players have slots of their own, so the first one is 0 even though the partner holds a student
// slot.
constexpr WalkCastCall kAnyPlayer{0, 0, 1, 2, 2, 3, 0};
constexpr WalkCastCall kPlayer{0, 0, 1, 0, 2, 3, 0};

// Owns every record that its WalkTalk points to, so a scene can run without a window. The pointers
// lead into this very object; a copy would still point into the original, which is why the setters
// take it by reference.
struct Talk {
  PlayerRecord partner{};
  SchoolRecord school{};
  ManagerRecord managers[SCHOOL_MANAGERS]{};
  DirectorRecord director{};
  std::uint8_t setup[27] = {};
  WalkTalk t;
  Talk() {
    partner.index = 21;
    partner.category = 4;
    Player_SetYear(partner, 1);
    // A plain Tuesday in June: weekdays count from 0 for Sunday and months from 0 for January. A
    // row's setter changes only what its case needs.
    t.day.weekday = 2;
    t.day.month = 5;
    t.day.day = 10;
    t.day.year = 1;
    t.day.reputation = 500;
    t.day.band = WALK_BAND_MIDDLE;
    t.place = WALK_CAFETERIA;
    t.number = 21;
    t.person = &partner;
    t.school = &school;
    t.managers = managers;
    t.director = &director;
    t.match_setup = setup;
  }
};

// One case of a table: set prepares the day and may be null, draws holds the forced answers as low
// end, high end and answer, and the rest is what the scene must report. For a declined scene the
// last three fields are not looked at.
struct Row {
  const char* name;
  Scene scene;
  std::function<void(Talk&)> set;
  std::vector<Forced::Rule> draws;
  int played;  // 0 declined
  const char* played_scene;
  int block;
  Cast cast;
};

void Check(const Row& r) {
  // Clears what an earlier row may have left in the global game state.
  Game_Reset();
  Talk k;
  if (r.set) r.set(k);
  Forced forced;
  forced.rules = r.draws;
  int result;
  {
    // The draws are forced only while the scene runs; the scope ends before the results are
    // compared.
    ForcedScope scope(forced);
    result = r.scene(k.t);
  }
  EXPECT_EQ(result, r.played) << r.name;
  // A scene that declines must not have played anything on the way, so the play count is checked
  // as well as the result.
  if (!r.played) {
    EXPECT_EQ(k.t.played.plays, 0) << r.name;
    return;
  }
  // Fatal, because the fields read below describe a play and mean nothing without one.
  ASSERT_EQ(k.t.played.plays, 1) << r.name;
  EXPECT_STREQ(k.t.played.scene, r.played_scene) << r.name;
  EXPECT_EQ(k.t.played.block, r.block) << r.name;
  // The recorded calls are copied into a vector, so their number, their order and each value have
  // to agree.
  EXPECT_EQ(Cast(k.t.played.cast, k.t.played.cast + k.t.played.casts), r.cast) << r.name;
  EXPECT_GT(k.t.played.lines, 0) << r.name;
}

// Returns a setter for a day with the given row of the fixed days, -1 being none. Weather 0 is
// fine; any bad weather is 1 here, be it called rain or snow. The values are captured by copy
// because the setter outlives this call.
auto RowDay(int row, bool fine = true) {
  return [row, fine](Talk& k) {
    k.t.day.row = row;
    k.t.day.weather = fine ? 0 : 1;
  };
}
// The flag is set after the inner setter has run, so that setter cannot undo it. The inner setter
// is called unchecked and must not be null.
auto BoysOnly(std::function<void(Talk&)> then) {
  return [then](Talk& k) {
    then(k);
    k.t.day.boys_only = true;
  };
}

TEST(WalkBoys, TheEventScenes) {
  // Weather and place work together: the ball games of row 3 are met in the gym when it rains and
  // on the ground when it is fine, while the sports festival of row 9 gives a scene only in fine
  // weather.
  const Row rows[] = {
      {"cafeteria, sports festival", &BoyCafeteriaEvent, RowDay(9), {{1, 4, 3}}, 1, "cafeteria_event", 3,
       {{1, 0, 0, 0, 2, 1, 1}}},
      {"cafeteria, another day", &BoyCafeteriaEvent, RowDay(8), {}, 0, nullptr, 0, {}},
      {"exams, block 1", &BoyClassroomExam,
       [](Talk& k) {
         // The mark 4 at index 0 is what makes today an exam day; the last exam row leaves it out
         // and the scene declines.
         k.t.day.marks[0] = 4;
         k.t.place = 3;
       },
       {{1, 8, 1}}, 1, "classroom_exam", 1, {{1, 0, 0, 0, 2, 1, 1}, {1, 0, 0, 1, 2, 1, 2}}},
      {"exams, block 8", &BoyClassroomExam,
       [](Talk& k) {
         // Block 8 casts two boys in a single call, where block 1 makes two calls, a boy in slot 1
         // and a girl in slot 2.
         k.t.day.marks[0] = 4;
         k.t.place = 4;
       },
       {{1, 8, 8}}, 1, "classroom_exam", 8, {{2, 0, 0, 0, 2, 2, 1}}},
      {"exams, no exam day", &BoyClassroomExam, [](Talk& k) { k.t.place = 2; }, {}, 0, nullptr, 0, {}},
      {"gym, ball games", &BoyGymEvent, RowDay(3, false), {{1, 4, 2}}, 1, "gym_event_balls", 2, {kBoy}},
      {"gym, sports festival", &BoyGymEvent, RowDay(9), {{1, 3, 1}}, 1, "gym_event_sports", 1, {kBoy, kGirl2}},
      {"gym, sports festival in rain", &BoyGymEvent, RowDay(9, false), {}, 0, nullptr, 0, {}},
      {"gym, culture festival", &BoyGymEvent, RowDay(10), {{1, 6, 5}}, 1, "gym_event_culture", 5, {kBoys2}},
      {"gym, plain day", &BoyGymEvent, RowDay(-1), {}, 0, nullptr, 0, {}},
      {"pool, swimming meet", &BoyPoolEvent, RowDay(24), {{1, 6, 6}}, 1, "pool_event", 6, {kBoy}},
      {"pool, plain day", &BoyPoolEvent, RowDay(-1), {}, 0, nullptr, 0, {}},
      {"ground, ball games", &BoyGroundEvent, RowDay(3), {{1, 4, 4}}, 1, "ground_event_balls", 4, {kBoy}},
      {"ground, sports festival", &BoyGroundEvent, RowDay(9), {{1, 4, 1}}, 1, "ground_event_sports", 1, {kBoy}},
      {"ground, ball games in rain", &BoyGroundEvent, RowDay(3, false), {}, 0, nullptr, 0, {}},
      {"infirmary, sports festival", &BoyInfirmaryEvent, RowDay(9), {{1, 2, 2}}, 1, "infirmary_event", 2, {}},
      {"infirmary, sports festival in snow", &BoyInfirmaryEvent, RowDay(9, false), {}, 0, nullptr, 0, {}},
  };
  for (const Row& r : rows) Check(r);
}

TEST(WalkBoys, TheSeasonScene) {
  // Block 4 of the culture festival names a girl manager, so the count and the sex are both set.
  // Without her the draw of 4 is not repeated: the scene declines, as the row before shows.
  auto female_manager = [](Talk& k) {
    k.t.day.row = 10;
    k.school.manager_count = 1;
    Manager_SetFemale(k.managers[0], 1);
  };
  // In a boys-only school the range of the draw changes, not just its result: December 24 draws
  // from 2 to 7 instead of 1 to 7, Valentine's Day from 1 to 4 instead of 5 to 11, and the culture
  // festival gives block 1 without a draw.
  const Row rows[] = {
      {"end of the summer vacation", &BoySeason, RowDay(8), {{1, 7, 5}}, 1, "season_vacation_end", 5,
       {kAnyStudent, kAnyPlayer}},
      {"end of the winter vacation", &BoySeason, RowDay(16), {{1, 7, 1}}, 1, "season_vacation_end", 1,
       {kAnyStudent, kAnyPlayer}},
      {"culture festival, boys only", &BoySeason, BoysOnly(RowDay(10)), {}, 1, "season_culture", 1,
       {kBoy, kAnyPlayer}},
      {"culture festival, block 4 without a girl manager", &BoySeason, RowDay(10), {{1, 4, 4}}, 0, nullptr, 0, {}},
      {"culture festival, block 4", &BoySeason, female_manager, {{1, 4, 4}}, 1, "season_culture", 4,
       {{0, 1, 0, 1, 2, 3, 0}, kBoy, kAnyPlayer}},
      {"culture festival, block 2", &BoySeason, RowDay(10), {{1, 4, 2}}, 1, "season_culture", 2, {kBoy, kAnyPlayer}},
      {"December 24", &BoySeason, RowDay(12), {{1, 7, 1}}, 1, "season_christmas", 1, {kBoy, kGirl2}},
      {"December 24, boys only", &BoySeason, BoysOnly(RowDay(12)), {{2, 7, 2}}, 1, "season_christmas", 2, {kBoy}},
      {"New Year, a culture student", &BoySeason, RowDay(15), {{1, 3, 3}}, 1, "season_new_year", 3, {}},
      {"New Year, a judo student",
       &BoySeason,
       [](Talk& k) {
         // The same draw of 3 gives block 3 to the culture student above and block 4 to a student
         // of category 8.
         k.t.day.row = 15;
         k.partner.category = 8;
       },
       {{1, 3, 3}}, 1, "season_new_year", 4, {}},
      {"Valentine's Day", &BoySeason, RowDay(18), {{5, 11, 11}}, 1, "season_valentine", 11,
       {{1, 0, 0, 1, 2, 3, 1}, {1, 0, 0, 0, 2, 3, 2}}},
      {"Valentine's Day, boys only", &BoySeason, BoysOnly(RowDay(18)), {{1, 4, 4}}, 1, "season_valentine", 4,
       {kBoy}},
      {"graduation, a second-year", &BoySeason, RowDay(19), {{1, 3, 2}}, 1, "season_graduation", 2, {}},
      {"graduation, a third-year",
       &BoySeason,
       [](Talk& k) {
         // Years count from 0, so 2 is a third-year, for whom the scene declines.
         k.t.day.row = 19;
         Player_SetYear(k.partner, 2);
       },
       {}, 0, nullptr, 0, {}},
      {"graduation, a new school's year 0, the national ahead",
       &BoySeason,
       [](Talk& k) {
         // Row 19 alone would lead to the graduation. In year 0 of a newly founded school that
         // scene is passed over and the marks are looked at instead. The index of a mark is the
         // number of days ahead, so index 7 is a week away and index 0 is today.
         k.t.day.row = 19;
         k.t.day.year = 0;
         k.t.day.founding = 1;
         k.t.day.marks[7] = 9;
       },
       {{1, 2, 2}}, 1, "season_national", 2, {kPlayer}},
      {"five days before the invitational", &BoySeason, [](Talk& k) { k.t.day.marks[5] = 9; }, {{1, 2, 1}}, 1,
       "season_national", 1, {kPlayer}},
      {"the national's first day", &BoySeason, [](Talk& k) { k.t.day.marks[0] = 8; }, {{1, 2, 1}}, 1,
       "season_national", 1, {kPlayer}},
      {"eight days before", &BoySeason, [](Talk& k) { k.t.day.marks[7] = 5; }, {}, 0, nullptr, 0, {}},
      {"a plain day", &BoySeason, nullptr, {}, 0, nullptr, 0, {}},
  };
  for (const Row& r : rows) Check(r);
}

TEST(WalkBoys, TheMatchTalkFollowsTheResult) {
  // The result picks the scene, 2 for won, 1 for drawn and 0 for lost; hi is the top of that
  // scene's block draw, which is 5 for a draw and 6 for the others.
  struct Case {
    int result;
    const char* scene;
    int hi, block;
  } cases[] = {{2, "match_won", 6, 6}, {0, "match_lost", 6, 2}, {1, "match_drawn", 5, 5}};
  for (const Case& c : cases) {
    Game_Reset();
    Talk k;
    k.setup[WALK_SETUP_RESULT] = static_cast<std::uint8_t>(c.result);
    Forced forced;
    // The first rule answers the draw from 0 to 1 with 1, the second picks the block.
    forced.rules = {{0, 1, 1}, {1, c.hi, c.block}};
    {
      ForcedScope scope(forced);
      EXPECT_EQ(BoyMatchTalk(k.t), 1);
    }
    EXPECT_STREQ(k.t.played.scene, c.scene);
    EXPECT_EQ(k.t.played.block, c.block);
    // The expected length comes from the line table itself, so rewriting a block's text does not
    // break the test.
    const ConvBlock* b = Walk_FindBlock({convlines::kBoysIndex, static_cast<int>(std::size(convlines::kBoysIndex))},
                                        c.scene, "b", c.block);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(k.t.played.lines, 1 + b->count) << c.scene;  // the opening line first
  }
  Game_Reset();
  Talk k;
  // A result of 9 is none of the three, so the talk stops after its opening line. Nothing is
  // forced here; the seed keeps the remaining draws the same on each run.
  k.setup[WALK_SETUP_RESULT] = 9;
  Rand_Seed(4);
  EXPECT_EQ(BoyMatchTalk(k.t), 1);
  EXPECT_STREQ(k.t.played.scene, "match_open");
  EXPECT_EQ(k.t.played.lines, 1);
}

TEST(WalkBoys, TheReputationAndThePlaceScenes) {
  auto band = [](WalkBand b) { return [b](Talk& k) { k.t.day.band = b; }; };
  // Sets the place first and then runs the optional second setter, so a case can combine a
  // classroom with a Sunday, a month or a fixed day.
  auto at = [](int place, std::function<void(Talk&)> then = nullptr) {
    return [place, then](Talk& k) {
      k.t.place = place;
      if (then) then(k);
    };
  };
  auto sunday = [](Talk& k) { k.t.day.weekday = 0; };
  // Months count from 0: 3 is April, 5 June and 9 October.
  auto month = [](int m) { return [m](Talk& k) { k.t.day.month = m; }; };
  // A block that does not suit the day makes the scene decline instead of drawing again, as
  // classroom block 2 does on a Sunday. The drawn number is not always the block: in the gym 3
  // plays block 4, and in the pool in July 2 plays block 1 of another scene.
  const Row rows[] = {
      {"reputation high", &BoyReputation, band(WALK_BAND_HIGH), {{1, 8, 8}}, 1, "reputation_high", 8, {kBoy}},
      {"reputation middle", &BoyReputation, band(WALK_BAND_MIDDLE), {{1, 8, 7}}, 1, "reputation_middle", 7,
       {kBoys2}},
      {"reputation low", &BoyReputation, band(WALK_BAND_LOW), {{1, 9, 9}}, 1, "reputation_low", 9, {kBoy}},
      {"staff room", &BoyStaffRoom, at(0), {{1, 3, 2}}, 1, "staff_room", 2, {}},
      {"cafeteria", &BoyCafeteria, at(1), {{1, 4, 4}}, 1, "cafeteria", 4, {kAnyStudent}},
      {"classroom block 2 on a weekday", &BoyClassroom, at(3), {{1, 6, 2}}, 1, "classroom", 2, {kBoy, kPlayer}},
      {"classroom block 2 on a Sunday", &BoyClassroom, at(3, sunday), {{1, 6, 2}}, 0, nullptr, 0, {}},
      {"classroom block 3 in the exams", &BoyClassroom, at(3, [](Talk& k) { k.t.day.marks[0] = 4; }), {{1, 6, 3}}, 0,
       nullptr, 0, {}},
      {"classroom block 3 on a fixed day", &BoyClassroom, at(3, RowDay(12)), {{1, 6, 3}}, 0, nullptr, 0, {}},
      {"classroom block 1, first-years in April", &BoyClassroom, at(2, month(3)), {{1, 6, 1}}, 0, nullptr, 0, {}},
      {"classroom block 1, second-years in April", &BoyClassroom, at(3, month(3)), {{1, 6, 1}}, 1, "classroom", 1,
       {kBoy, kPlayer}},
      {"gym, lessons", &BoyGym, at(5), {{1, 3, 1}}, 1, "gym", 1, {kBoy}},
      {"gym, lessons on a holiday", &BoyGym, at(5, [](Talk& k) { k.t.day.marks[0] = 3; }), {{1, 3, 1}}, 0, nullptr,
       0, {}},
      {"gym, draw 3 plays block 4", &BoyGym, at(5, sunday), {{1, 3, 3}}, 1, "gym", 4, {kBoy}},
      {"pool in August", &BoyPool, at(6, month(7)), {}, 0, nullptr, 0, {}},
      {"pool in June, draw 1", &BoyPool, at(6, month(5)), {{1, 2, 1}}, 0, nullptr, 0, {}},
      {"pool in July, draw 2", &BoyPool, at(6, month(6)), {{1, 2, 2}}, 1, "pool_early", 1, {kBoy}},
      {"pool in October", &BoyPool, at(6, month(9)), {{1, 3, 3}}, 1, "pool", 3, {kBoy, kGirl2}},
      {"infirmary", &BoyInfirmary, at(9), {{1, 3, 2}}, 1, "infirmary", 2, {kBoys2}},
  };
  for (const Row& r : rows) Check(r);
}

TEST(WalkBoys, TheChatsDraw) {
  // A row of -1 means no fixed day, and the school is mixed unless boys is given.
  auto day = [](int weekday, int month, int row = -1, bool boys = false) {
    return [=](Talk& k) {
      k.t.day.weekday = weekday;
      k.t.day.month = month;
      k.t.day.row = row;
      k.t.day.boys_only = boys;
    };
  };
  const Cast two{kBoys2};
  // Draws 2, 3 and 4 share one rule: the day picks the block, 4 on a fixed day, 3 on a Sunday and
  // 2 on another weekday. A draw of 10 looks at the weekend first, 11 for Saturday and 12 for
  // Sunday, then at the month: 13 in May and 10 in November.
  const Row rows[] = {
      {"2 on a weekday", &BoyChat, day(2, 5), {{1, 10, 2}}, 1, "chat", 2, two},
      {"2 on a Sunday", &BoyChat, day(0, 5), {{1, 10, 2}}, 1, "chat", 3, two},
      {"2 on a fixed day", &BoyChat, day(2, 5, 12), {{1, 10, 2}}, 1, "chat", 4, two},
      {"3 on a fixed day", &BoyChat, day(2, 5, 12), {{1, 10, 3}}, 1, "chat", 4, two},
      // The day-off block 3 and the event-day block 4 play on their days
      // only: drawn on an ordinary weekday they give block 2.
      {"3 on a weekday", &BoyChat, day(2, 5), {{1, 10, 3}}, 1, "chat", 2, two},
      {"4 on a weekday", &BoyChat, day(2, 5), {{1, 10, 4}}, 1, "chat", 2, two},
      {"3 on a Sunday", &BoyChat, day(0, 5), {{1, 10, 3}}, 1, "chat", 3, two},
      {"4 on a Sunday", &BoyChat, day(0, 5), {{1, 10, 4}}, 1, "chat", 3, two},
      {"4 on a fixed day", &BoyChat, day(2, 5, 12), {{1, 10, 4}}, 1, "chat", 4, two},
      {"10 on a Saturday", &BoyChat, day(6, 10), {{1, 10, 10}}, 1, "chat", 11, {}},
      {"10 on a Sunday", &BoyChat, day(0, 10), {{1, 10, 10}}, 1, "chat", 12, {}},
      {"10 in May", &BoyChat, day(3, 4), {{1, 10, 10}}, 1, "chat", 13, {kBoy}},
      {"10 in November", &BoyChat, day(3, 10), {{1, 10, 10}}, 1, "chat", 10, {{1, 0, 0, 1, 2, 3, 1}}},
      {"9", &BoyChat, day(3, 10), {{1, 10, 9}}, 1, "chat", 9, two},
  };
  for (const Row& r : rows) Check(r);
}

// What a boys-only school never draws: every block a scene can draw there,
// at the low and the high end of each of its draws.
TEST(WalkBoys, ABoysOnlySchoolLeavesOutTheGirlsBlocks) {
  struct Case {
    const char* name;
    Scene scene;
    std::function<void(Talk&)> set;
    // The blocks that must not come up, those with a girl in them.
    std::set<int> never;
  } cases[] = {
      {"BoyClassroomExam", &BoyClassroomExam, [](Talk& k) { k.t.day.marks[0] = 4; k.t.place = 2; }, {1}},
      {"BoyGymEvent row 9", &BoyGymEvent, RowDay(9), {1}},
      {"BoyGymEvent row 10", &BoyGymEvent, RowDay(10), {1}},
      {"BoyPoolEvent", &BoyPoolEvent, RowDay(24), {6}},
      {"BoySeason row 10", &BoySeason, RowDay(10), {2, 3, 4}},
      {"BoySeason row 12", &BoySeason, RowDay(12), {1}},
      {"BoySeason row 18", &BoySeason, RowDay(18), {5, 6, 7, 8, 9, 10, 11}},
      {"BoyPool", &BoyPool, [](Talk& k) { k.t.day.month = 10; }, {3}},
      {"BoyChat", &BoyChat, nullptr, {6, 7, 8, 10}},
  };
  for (const Case& c : cases) {
    for (int end = 0; end < 2; ++end) {
      for (int k10 = 1; k10 <= 10; ++k10) {
        Game_Reset();
        Talk k;
        if (c.set) c.set(k);
        // Set after the case's own setter, so no case can lose it.
        k.t.day.boys_only = true;
        // Every draw answered by its low or high end, the chat's k by k10.
        struct Ends {
          int end, k10;
        } ends{end, k10};
        // The hook is a plain function pointer and its lambda can capture nothing, so the wanted
        // end and k10 reach it through the user pointer.
        Rand_SetDrawHook(
            [](void* user, std::int32_t lo, std::int32_t hi, std::int32_t) -> std::int32_t {
              const auto* e = static_cast<const Ends*>(user);
              // The draw from 1 to 10 is the chat's choice of block and takes each value in turn;
              // the others get one end of their range.
              if (lo == 1 && hi == 10) return e->k10;
              return e->end ? hi : lo;
            },
            &ends);
        const int played = c.scene(k.t);
        // Removed before the checks: a failed ASSERT leaves the test at once, and the hook would
        // keep a pointer to a local that is gone.
        Rand_SetDrawHook(nullptr, nullptr);
        ASSERT_EQ(played, 1) << c.name;
        EXPECT_EQ(c.never.count(k.t.played.block), 0u) << c.name << " drew block " << k.t.played.block;
        // The k10 loop matters to the chat alone. Other scenes run once for each end, two runs in
        // all, against twenty for the chat.
        if (c.scene != &BoyChat) break;
      }
    }
  }
  // The chat's girls' blocks become block 1.
  for (int k10 : {6, 7, 8, 10}) {
    Game_Reset();
    Talk k;
    k.t.day.boys_only = true;
    Forced forced;
    // With the draw forced to each of the four numbers, the chat must fall back to block 1, not
    // decline.
    forced.rules = {{1, 10, k10}};
    ForcedScope scope(forced);
    BoyChat(k.t);
    EXPECT_EQ(k.t.played.block, 1) << k10;
  }
}

// Every block is one variant of its own, none longer than the ten lines a
// conversation holds; the block no draw reaches is written too.
TEST(WalkBoys, EveryBlockHasItsLines) {
  const WalkLineSet boys{convlines::kBoysIndex, static_cast<int>(std::size(convlines::kBoysIndex))};
  for (const ConvIndexEntry& e : convlines::kBoysIndex) {
    // Fatal, since the next line reads the first block of the list.
    ASSERT_EQ(e.list->count, 1) << e.scene << " " << e.variant;
    EXPECT_LE(e.list->blocks[0].count, CONV_MAX_LINES) << e.scene << " " << e.variant;
  }
  EXPECT_NE(Walk_FindBlock(boys, "gym", "b", 3), nullptr);  // written, never drawn
  // A number that was not written gives null, so the check above is not met by just any number.
  EXPECT_EQ(Walk_FindBlock(boys, "gym", "b", 5), nullptr);
}

TEST(WalkRecruit, TheTalkItsValueAndTheDeclinedBlock) {
  // The value stands for the talk that was played and leads to the follow-up: high block 1 gives
  // 7, so a refusal plays declined block 8, which has two lines.
  struct Case {
    const char* name;
    WalkBand band;
    int answer, category;
    std::vector<Forced::Rule> draws;
    const char* scene;
    int block, value, declined_lines;
  } cases[] = {
      {"high, block 1", WALK_BAND_HIGH, 0, 4, {{1, 5, 1}}, "talk_high", 1, 7, 2},
      {"high, block 2", WALK_BAND_HIGH, 0, 4, {{1, 5, 2}}, "talk_high", 2, 8, 2},
      {"middle, block 5", WALK_BAND_MIDDLE, 0, 4, {{1, 5, 5}}, "talk_middle", 5, 6, 3},
      {"low, a culture student", WALK_BAND_LOW, 0, 4, {{1, 6, 6}}, "talk_low", 6, 4, 2},
      {"low, a track student", WALK_BAND_LOW, 0, 6, {{1, 5, 3}}, "talk_low", 3, 2, 2},
      {"a prospect", WALK_BAND_MIDDLE, 1, 4, {{1, 8, 8}}, "talk_prospect", 8, 4, 2},
  };
  for (const Case& c : cases) {
    Game_Reset();
    Talk k;
    k.t.day.band = c.band;
    // An answer of 1 marks a prospect, which outranks the reputation: the last case has the middle
    // band and still plays talk_prospect.
    k.partner.recruit_answer = static_cast<U8>(c.answer);
    // The category sets the range in the low band: the culture student's block is drawn from 1 to
    // 6, the track student's from 1 to 5.
    k.partner.category = static_cast<U16>(c.category);
    Forced forced;
    forced.rules = c.draws;
    int value;
    {
      ForcedScope scope(forced);
      value = Walk_RecruitTalk(k.t);
    }
    EXPECT_STREQ(k.t.played.scene, c.scene) << c.name;
    EXPECT_EQ(k.t.played.block, c.block) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
    EXPECT_EQ(k.t.played.choices, 2) << c.name;  // the choice line closes the talk
    // Only the high band's talks bring in another person.
    EXPECT_EQ(k.t.played.casts, c.band == WALK_BAND_HIGH ? 1 : 0) << c.name;
    // Plays into the same WalkTalk and overwrites its record, so everything about the first talk
    // is checked before this call. It needs no forced draw, as the value settles the block.
    Walk_RecruitDeclined(k.t, value);
    EXPECT_STREQ(k.t.played.scene, "declined") << c.name;
    EXPECT_EQ(k.t.played.block, value + 1) << c.name;
    EXPECT_EQ(k.t.played.lines, c.declined_lines) << c.name;
  }
}

TEST(WalkRecruit, TheAnswersAndWhatTheyWrite) {
  // With reputation and recruiting both at 500, a roll of 10 refuses, 70 thinks it over and 95
  // joins. Thinking it over turns the student into a prospect, so recruit_answer goes from 0 to 1;
  // the other answers leave it as it was.
  struct Case {
    const char* name;
    int prospect, roll;
    int answer;
    const char* scene;
    int prospect_after;
  } cases[] = {
      {"refuses", 0, 10, WALK_REFUSES, "refuse", 0},
      {"thinks it over", 0, 70, WALK_THINKS, "think", 1},
      {"joins", 0, 95, WALK_JOINS, "joined", 0},
      {"a prospect refused answers again he needs time", 1, 10, WALK_REFUSES, "think", 1},
  };
  for (const Case& c : cases) {
    Game_Reset();
    Talk k;
    k.school.reputation = 500;
    k.director.recruiting = 500;
    k.partner.recruit_answer = static_cast<U8>(c.prospect);
    Forced forced;
    forced.rules = {{1, 100, c.roll}};
    // Lasts to the end of the pass, so it covers the roll and the lines played after it.
    ForcedScope scope(forced);
    EXPECT_EQ(Walk_AskToJoin(k.t), c.answer) << c.name;
    // The scene can differ from the answer: a prospect who rolls 10 still returns WALK_REFUSES,
    // but plays "think" and stays a prospect.
    EXPECT_STREQ(k.t.played.scene, c.scene) << c.name;
    EXPECT_EQ(k.partner.recruit_answer, c.prospect_after) << c.name;
    // The director's invitation comes first.
    EXPECT_GE(k.t.played.lines, 2) << c.name;
  }
}

}  // namespace
