// The school walk's rules without windows: the place counts and closures,
// the refill of the recruit candidates, who is listed where, the order of
// the steps of a talk for every kind of person, the match talk, the
// recruiting chances and answers, the male students' scene rows and the
// calendar's bounded day look-ups the walk reads.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "media/random.h"
#include "screens/commands/walk_boys.h"
#include "screens/commands/walk_rules.h"
#include "season/calendar/calendar.h"
#include "season/calendar/calendar_events.h"
#include "tests/screens/forced_draws.h"

namespace {

// Month and day count from zero, so the defaults mean June 11, and weekday 2 is a Tuesday while 0
// is a Sunday. The band is worked out from the reputation here once, so a test that changes the
// reputation afterwards has to set the band again or the two will disagree.
WalkDay Weekday(int month = 5, int day = 10) {
  WalkDay d;
  d.weekday = 2;
  d.month = month;
  d.day = day;
  d.year = 1;
  d.reputation = 500;
  d.band = Walk_Band(d.reputation);
  return d;
}

// The expected counts come from one fixed run of the generator. Adding, dropping or reordering a
// draw inside Walk_BuildPlaceLists shifts them, even if the ranges stay the same.
TEST(WalkRules, PlaceCountsOfSeedZero) {
  WalkPlaces w;
  Rand_Seed(0);
  Walk_BuildPlaceLists(w, Weekday());
  const std::vector<int> weekday(w.count, w.count + WALK_PLACES);
  // The order is that of the place numbers: staff room 0, cafeteria 1, the classrooms 2 to 4, gym
  // 5, pool 6, club room 7, ground 8, infirmary 9. The Sunday row below thus has nine people on
  // the ground and one in the staff room.
  EXPECT_EQ(weekday, (std::vector<int>{4, 8, 9, 8, 6, 8, 6, 6, 5, 3}));
  WalkDay sunday = Weekday();
  sunday.weekday = 0;
  // The first build has used up draws, so the generator is seeded again to make the Sunday counts
  // independent of the weekday ones.
  Rand_Seed(0);
  Walk_BuildPlaceLists(w, sunday);
  const std::vector<int> sundays(w.count, w.count + WALK_PLACES);
  EXPECT_EQ(sundays, (std::vector<int>{1, 7, 4, 3, 1, 3, 1, 1, 9, 1}));
  // Building settles only how many people each place holds. The entries stay at -1, the empty
  // mark, until Walk_FillPlaces picks the people.
  for (int p = 0; p < WALK_PLACES; ++p) {
    for (int k = 0; k < WALK_PLACE_ROOM; ++k) EXPECT_EQ(w.list[p][k], -1);
  }
}

TEST(WalkRules, ClassroomsCloseBeforeTheFirstYearsComeAndAfterTheThirdYearsLeave) {
  // Months and days are zero-based: {3, 9} is April 10, the first day the first-year room is open,
  // and {1, 27} is February 28, the first day the third-year room is shut. A school in its
  // founding year 0 has the third-year room shut in June too, while an old school in year 0 does
  // not.
  struct Case {
    const char* name;
    int month, day, year, founding;
    bool first_closed, third_closed;
  } cases[] = {
      {"April 1", 3, 0, 1, 0, true, false},        {"April 9", 3, 8, 1, 0, true, false},
      {"April 10", 3, 9, 1, 0, false, false},      {"March 3", 2, 2, 1, 0, false, true},
      {"February 28", 1, 27, 1, 0, false, true},   {"February 27", 1, 26, 1, 0, false, false},
      {"new school, year 0", 5, 1, 0, 1, false, true}, {"old school, year 0", 5, 1, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    WalkDay d = Weekday(c.month, c.day);
    d.year = c.year;
    d.founding = c.founding;
    WalkPlaces w;
    // The same seed for every date leaves the day as the only difference between the cases.
    Rand_Seed(3);
    Walk_BuildPlaceLists(w, d);
    // A closed room is one with a count of zero. Comparing the two truth values checks both
    // directions, so an open classroom must also have room for at least one person.
    EXPECT_EQ(w.count[WALK_CLASSROOM_1] == 0, c.first_closed) << c.name;
    EXPECT_EQ(w.count[WALK_CLASSROOM_3] == 0, c.third_closed) << c.name;
  }
}

// From one row of the grade table to the next each slot moves up a grade, and a third-year slot
// (2) starts again as a first-year (0). Slot 0 reads 2, 0, 1 down the rows, slot 3 reads 1, 2, 0
// and slot 6 reads 0, 1, 2, so in each row every grade has at least three slots.
TEST(WalkRules, GradeByYearAndTheRefillBlocks) {
  EXPECT_EQ(std::vector<int>(kWalkGradeByYear[0], kWalkGradeByYear[0] + 10),
            (std::vector<int>{2, 2, 2, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>(kWalkGradeByYear[1], kWalkGradeByYear[1] + 10),
            (std::vector<int>{0, 0, 0, 2, 2, 2, 1, 1, 1, 1}));
  EXPECT_EQ(std::vector<int>(kWalkGradeByYear[2], kWalkGradeByYear[2] + 10),
            (std::vector<int>{1, 1, 1, 0, 0, 0, 2, 2, 2, 2}));
  struct Case {
    const char* name;
    int month, day, year, founding;
    // Indexed by grade, 0 for first-years to 2 for third-years. First-year slots open on April 11,
    // one day later than the first-year classroom, and third-year slots are blocked from February
    // 28 through March.
    bool blocked[3];
  } cases[] = {
      {"April 10", 3, 9, 1, 0, {true, false, false}},   {"April 11", 3, 10, 1, 0, {false, false, false}},
      {"March", 2, 15, 1, 0, {false, false, true}},     {"February 28", 1, 27, 1, 0, {false, false, true}},
      {"new school year 0", 6, 3, 0, 1, {false, false, true}}, {"new school year 1", 6, 3, 1, 1, {false, false, false}},
  };
  for (const Case& c : cases) {
    WalkDay d = Weekday(c.month, c.day);
    d.year = c.year;
    d.founding = c.founding;
    for (int g = 0; g < 3; ++g) EXPECT_EQ(Walk_RefillBlocked(g, d), c.blocked[g]) << c.name << " grade " << g;
  }
  // April 5 of year 2: the first-year slots (row 2: i = 3, 4, 5) stay empty,
  // the others are made with their grade, number and category.
  Game_Reset();
  GameState& g = Game_State();
  WalkDay d = Weekday(3, 4);
  d.year = 2;
  Rand_Seed(11);
  Walk_RefillCandidates(g.kounai, g.school, g.director, d);
  for (int i = 0; i < 10; ++i) {
    for (int block = 0; block < 2; ++block) {
      // The candidates fill two runs of ten slots, 16 to 25 and 26 to 35, and both runs use the
      // same row of grades. Only the categories differ: 4 or 5 in the first run, 6 to 9 in the
      // second.
      const int slot = 16 + 10 * block + i;
      const PlayerRecord& p = g.kounai[static_cast<std::size_t>(slot)];
      // April 5 comes before the first-year block ends, so these slots must stay at index 0, which
      // marks an empty record.
      if (kWalkGradeByYear[2][i] == 0) {
        EXPECT_EQ(p.index, 0) << slot;
        continue;
      }
      // A record's index is its slot number plus one. That keeps zero free to mean empty, and slot
      // 16 carries index 17.
      EXPECT_EQ(p.index, slot + 1) << slot;
      EXPECT_EQ(static_cast<int>(Player_Year(p)), kWalkGradeByYear[2][i]) << slot;
      if (block == 0) {
        EXPECT_TRUE(p.category == 4 || p.category == 5) << slot;
      } else {
        EXPECT_TRUE(p.category >= 6 && p.category <= 9) << slot;
      }
    }
  }
  // A filled slot is kept.
  const PlayerRecord before = g.kounai[20];
  Walk_RefillCandidates(g.kounai, g.school, g.director, d);
  EXPECT_EQ(std::memcmp(&before, &g.kounai[20], sizeof before), 0);
}

// A school of people for the pickers: ten players of each grade, two
// managers, the students, the candidates, the newspaper member and staff.
struct World {
  KounaiTable people{};
  PlayerRecord players[TEAM_PLAYERS]{};
  SchoolRecord school{};
  ManagerRecord managers[SCHOOL_MANAGERS]{};
  World() {
    school.first_years = school.second_years = school.third_years = 10;
    school.manager_count = 2;
    for (int i = 0; i < 30; ++i) {
      players[i].index = static_cast<U8>(i);
      players[i].family_name[0] = 'A';
      Player_SetYear(players[i], static_cast<unsigned>(i / 10));
    }
    for (int m = 0; m < 2; ++m) Manager_SetYear(managers[m], static_cast<unsigned>(m));
    for (int s = 6; s < 64; ++s) {
      if (s >= 36 && s < 56) continue;
      PlayerRecord& p = people[static_cast<std::size_t>(s)];
      p.index = static_cast<U8>(s + 1);
      Player_SetYear(p, static_cast<unsigned>(s % 3));
      // Slots 6 to 15 get category 2 or 3, 16 to 25 get 4 or 5, and 26 to 35 get 6 to 9. Slots
      // from 56 get 0 here only until the staff loop below overwrites them, so that loop has to
      // come second.
      p.category = static_cast<U16>(s < 16 ? 2 + s % 2 : s < 26 ? 4 + s % 2 : s < 36 ? 6 + s % 4 : 0);
    }
    const int staff[8] = {10, 11, 12, 13, 13, 13, 14, 15};
    // Slot 56 becomes category 10, the newspaper member, slots 59 to 61 share category 13, the
    // teachers, and 62 and 63 are the cook and the nurse.
    for (int s = 56; s < 64; ++s) people[static_cast<std::size_t>(s)].category = static_cast<U16>(staff[s - 56]);
  }
  // The view holds addresses inside this World and no copies, so the World must outlive it.
  // Changes made to the World between two calls show up in the next pick.
  WalkWorld View() const { return WalkWorld{&people, players, &school, managers}; }
};

TEST(WalkRules, TheCookAndTheNurseHeadTheirListsEvenWithACountOfOne) {
  World world;
  for (int seed = 0; seed < 20; ++seed) {
    WalkPlaces w;
    Rand_Seed(seed);
    Walk_BuildPlaceLists(w, Weekday());
    // The drawn counts are overwritten between building and filling, which is the only moment it
    // has an effect. Odd seeds leave the cafeteria a single place and even seeds six, so the cook
    // must come first in both situations.
    w.count[WALK_CAFETERIA] = seed % 2 ? 1 : 6;
    w.count[WALK_INFIRMARY] = 1;
    Walk_FillPlaces(w, world.View(), Weekday());
    EXPECT_EQ(w.list[WALK_CAFETERIA][0], 62) << seed;
    EXPECT_EQ(w.list[WALK_INFIRMARY][0], 63) << seed;
    // Filling may write a second entry for the infirmary but must not raise its count. Code that
    // reads the lists has to stop at the count and not at the first -1.
    EXPECT_EQ(w.count[WALK_INFIRMARY], 1) << seed;
    // The one drawn behind the nurse is taken but not shown.
    if (w.list[WALK_INFIRMARY][1] >= 0) {
      EXPECT_EQ(w.taken[w.list[WALK_INFIRMARY][1]], 1) << seed;
    }
  }
}

TEST(WalkRules, NobodyTwiceNoFacultyHeadAndOneTeacherOutsideTheStaffRoom) {
  World world;
  for (int seed = 0; seed < 200; ++seed) {
    WalkPlaces w;
    Rand_Seed(seed);
    const WalkDay d = Weekday();
    Walk_BuildPlaceLists(w, d);
    Walk_FillPlaces(w, world.View(), d);
    std::vector<int> seen(WALK_PERSON_IDS, 0);
    for (int p = 0; p < WALK_PLACES; ++p) {
      int teachers = 0;
      for (int k = 0; k < w.count[p]; ++k) {
        const int id = w.list[p][k];
        // The id is used as an index just below, so an empty entry inside the count has to end the
        // test here instead of reading before the start of the vector.
        ASSERT_GE(id, 0) << seed << " place " << p;
        EXPECT_NE(id, 58) << seed;
        // The tally is kept per seed across all ten places, so a person listed in two different
        // places fails just like one listed twice in the same place.
        EXPECT_EQ(seen[id]++, 0) << seed << " id " << id;
        // Ids from 80 on are players and would read the wrong record, so the id is tested before
        // the people table is touched.
        if (id < 80 && world.people[static_cast<std::size_t>(id)].category == 13) ++teachers;
        // Places 2, 3 and 4 are the classrooms of grades 0, 1 and 2, which is why the expected
        // grade is p - 2. Ids from 57 on are left out of the comparison, since staff may stand in
        // any classroom.
        if (p >= 2 && p <= 4) {
          const int grade = id >= 80 ? static_cast<int>(Player_Year(world.players[id - 80]))
                            : id < 6 ? static_cast<int>(Manager_Year(world.managers[id]))
                                     : static_cast<int>(Player_Year(world.people[static_cast<std::size_t>(id)]));
          if (id < 57) {
            EXPECT_EQ(grade, p - 2) << seed << " id " << id;
          }
        }
      }
      if (p != WALK_STAFF_ROOM) {
        EXPECT_LE(teachers, 1) << seed << " place " << p;
      }
    }
  }
}

TEST(WalkRules, TheNewspaperMemberFollowsTheCalendarAndTheTournaments) {
  World world;
  // The World gives slot 56 the grade 56 % 3 = 2. Making the member a second-year lets the rows
  // show a refusal in the first-year room and a meeting in the second-year room.
  Player_SetYear(world.people[56], 1);
  struct Case {
    const char* name;
    // The calendar row of today's event, or -1 on a plain day. An event draws the member to where
    // it happens: row 3 to the gym, 9 to the ground, 10 to the gym, 24 to the pool.
    int row;
    int mark_day;  // -1 none, else the day (0..7) marked 8
    int place;
    // With a national six days ahead the ground admits the member on a roll of 5 out of 1000 but
    // not on 6, while the club room needs no forced roll.
    int roll;      // forced Rand_Range(1, 1000), 0 none
    bool met;
  } cases[] = {
      {"plain day, cafeteria", -1, -1, 1, 0, true},
      {"ball games, staff room", 3, -1, 0, 0, false},
      {"ball games, gym", 3, -1, 5, 0, true},
      {"sports festival, club room", 9, -1, 7, 0, false},
      {"sports festival, ground", 9, -1, 8, 0, true},
      {"culture festival, ground", 10, -1, 8, 0, false},
      {"culture festival, gym", 10, -1, 5, 0, true},
      {"swimming meet, gym", 24, -1, 5, 0, false},
      {"swimming meet, pool", 24, -1, 6, 0, true},
      {"first-year classroom, a second-year", -1, -1, 2, 0, false},
      {"second-year classroom", -1, -1, 3, 0, true},
      {"national in six days, club room", -1, 6, 7, 0, true},
      {"national in six days, ground, roll 6", -1, 6, 8, 6, false},
      {"national in six days, ground, roll 5", -1, 6, 8, 5, true},
  };
  for (const Case& c : cases) {
    WalkDay d = Weekday();
    d.row = c.row;
    if (c.mark_day >= 0) d.marks[c.mark_day] = 8;
    WalkPlaces w;
    Forced forced;
    if (c.roll) forced.rules.push_back({1, 1000, c.roll});
    ForcedScope scope(forced);
    const int id = Walk_Pick(w, world.View(), d, c.place, WALK_PICK_NEWSPAPER);
    // Only the id 56 counts as a meeting. Whatever else the pick returns is treated as the member
    // being absent.
    EXPECT_EQ(id == 56, c.met) << c.name;
  }
}

// --- The steps of a talk --------------------------------------------------------------

struct FakeSet {
  std::string calls;
  bool s = false, g = false, o = false;
};
// The lambdas below capture nothing and the test passes a null context, so they find the current
// record through this pointer. It must be set before Walk_RunSteps is called.
FakeSet* g_fake = nullptr;
const WalkSceneSet kFake{
    [](void*, int) { g_fake->calls += "S"; return g_fake->s ? 1 : 0; },
    [](void*, int) { g_fake->calls += "G"; return g_fake->g ? 1 : 0; },
    [](void*) { g_fake->calls += "M"; return 1; },
    [](void*) { g_fake->calls += "R"; return 1; },
    [](void*, int) { g_fake->calls += "O"; return g_fake->o ? 1 : 0; },
    [](void*) { g_fake->calls += "F"; return 1; },
};

TEST(WalkRules, TheStepsOfEveryKindInOrder) {
  // Rolls: 70 % gate, the match roll, the 50 % of R, each as forced values
  // of Rand_Range(1, 100) in the order asked.
  struct Case {
    const char* name;
    WalkKind kind;
    int place;
    // The first roll is the gate, passed up to 70. For a boy with {71, 31, 50} after a match, 71
    // skips S and G, 31 misses the match talk's 30, and 50 is just enough for R. A player asks
    // neither the match roll nor the roll for R, so one value does.
    std::vector<int> rolls;
    // These decide whether S, G and O play when asked. The manager at the club room has O set to
    // false and still ends at O, because there the answer is not used to fall through to F.
    bool s, g, o;
    // A code of 20 means a match was played yesterday. With 0 the match roll is not asked at all,
    // so the value after the gate goes to R, as in the cook's {71, 50}.
    int yesterday;
    const char* calls;
    WalkStep step;
  } cases[] = {
      {"boy, S plays", WALK_KIND_BOY, 1, {70}, true, false, false, 0, "S", WALK_STEP_S},
      {"boy, S declines, G plays", WALK_KIND_BOY, 1, {1}, false, true, false, 0, "SG", WALK_STEP_G},
      {"boy, no S at the club room", WALK_KIND_BOY, 7, {1, 50}, false, false, false, 0, "GR", WALK_STEP_R},
      {"boy, gate fails, M plays", WALK_KIND_BOY, 0, {71, 30}, true, true, true, 20, "M", WALK_STEP_M},
      {"boy, M roll fails, R", WALK_KIND_BOY, 0, {71, 31, 50}, true, true, true, 20, "R", WALK_STEP_R},
      {"boy, O plays", WALK_KIND_BOY, 0, {71, 51}, true, true, true, 0, "O", WALK_STEP_O},
      {"boy, O declines, F", WALK_KIND_BOY, 0, {71, 51}, true, true, false, 0, "OF", WALK_STEP_F},
      {"boy, no O at the club room", WALK_KIND_BOY, 7, {71, 51}, true, true, true, 0, "F", WALK_STEP_F},
      {"girl, no S at the cafeteria", WALK_KIND_GIRL, 1, {70, 71}, true, false, true, 0, "GO", WALK_STEP_O},
      {"girl, no O at the ground", WALK_KIND_GIRL, 8, {71, 51}, true, true, true, 0, "F", WALK_STEP_F},
      {"player, no M or R", WALK_KIND_PLAYER, 0, {71}, true, true, true, 20, "O", WALK_STEP_O},
      {"player, no O at the gym", WALK_KIND_PLAYER, 5, {71}, true, true, true, 20, "F", WALK_STEP_F},
      {"manager, O always at the club room", WALK_KIND_MANAGER, 7, {71}, true, true, false, 0, "O", WALK_STEP_O},
      {"manager, F at the ground", WALK_KIND_MANAGER, 8, {71}, true, true, true, 0, "F", WALK_STEP_F},
      {"newspaper, M at 60", WALK_KIND_NEWSPAPER, 5, {71, 60}, true, true, true, 20, "M", WALK_STEP_M},
      {"teacher, M at 40 fails", WALK_KIND_TEACHER, 5, {71, 41, 51}, true, true, true, 20, "O", WALK_STEP_O},
      {"teacher, S only in classrooms", WALK_KIND_TEACHER, 5, {1, 71, 51}, true, false, true, 0, "GO", WALK_STEP_O},
      {"cook, gate fails, no match: R at 50", WALK_KIND_CANTEEN, 1, {71, 50}, true, true, true, 0, "R", WALK_STEP_R},
      {"cook, R fails: the ordinary scene", WALK_KIND_CANTEEN, 1, {71, 51}, true, true, true, 0, "F", WALK_STEP_F},
      {"nurse, G", WALK_KIND_NURSE, 9, {2}, true, true, true, 0, "G", WALK_STEP_G},
  };
  for (const Case& c : cases) {
    FakeSet fake;
    fake.s = c.s;
    fake.g = c.g;
    fake.o = c.o;
    g_fake = &fake;
    Forced forced;
    for (int r : c.rolls) forced.rules.push_back({1, 100, r});
    // The match talk writes to byte 0, so each case needs fresh zeroes. A shared array would
    // silence M in the later rows.
    std::uint8_t setup[27] = {};
    WalkDay d = Weekday();
    d.yesterday_code = c.yesterday;
    WalkStep step;
    {
      ForcedScope scope(forced);
      step = Walk_RunSteps(c.kind, c.place, kFake, nullptr, setup, d);
    }
    EXPECT_EQ(fake.calls, c.calls) << c.name;
    EXPECT_EQ(step, c.step) << c.name;
    // The record lives only for this turn of the loop, so the pointer must not be left aimed at
    // it.
    g_fake = nullptr;
  }
}

TEST(WalkRules, TheMatchTalkUsesUpTheResult) {
  struct Case {
    const char* name;
    // byte0 is the first setup byte before the call, and 255 means the result has already been
    // talked about. Codes 20 and 420 both count as a match played, while 6 and 0 do not.
    int byte0, code, roll;
    int result, after;
  } cases[] = {
      {"used up", 255, 20, 1, 0, 255},
      {"played yesterday, roll 30", 0, 20, 30, 1, 255},
      {"played yesterday, roll 31", 0, 20, 31, 0, 255},
      {"against school 3", 0, 420, 1, 1, 255},
      {"not played", 0, 6, 1, 0, 255},
      {"April 1: nothing yesterday", 0, 0, 1, 0, 255},
  };
  for (const Case& c : cases) {
    std::uint8_t setup[27] = {};
    setup[0] = static_cast<std::uint8_t>(c.byte0);
    WalkDay d = Weekday();
    d.yesterday_code = c.code;
    Forced forced;
    forced.rules.push_back({1, 100, c.roll});
    ForcedScope scope(forced);
    EXPECT_EQ(Walk_MatchTalkChance(30, setup, d), c.result) << c.name;
    // The byte ends at 255 in every row, including those where the roll failed or no match was
    // played. One ask therefore settles the matter, and a lost roll cannot be tried again later.
    EXPECT_EQ(setup[0], c.after) << c.name;
  }
}

// --- Recruiting ---------------------------------------------------------------------------

PlayerRecord Student(int slot, int grade, int category, int answer) {
  PlayerRecord p{};
  p.index = static_cast<U8>(slot + 1);
  Player_SetYear(p, static_cast<unsigned>(grade));
  p.category = static_cast<U16>(category);
  p.recruit_answer = static_cast<U8>(answer);
  return p;
}

TEST(WalkRules, TheRecruitingChance) {
  SchoolRecord school{};
  school.first_years = 10;
  school.reputation = 999;
  // The student's earlier answer counts: with the same school, an answer of 1 gives 40 and an
  // answer of 0 gives 37. Halving the reputation to 500 lowers the 40 to 32, and passing 1 instead
  // of 2 as the last argument raises 32 to 65.
  EXPECT_EQ(Walk_RecruitChance(Student(20, 1, 4, 1), school, 2), 40);
  EXPECT_EQ(Walk_RecruitChance(Student(20, 1, 4, 0), school, 2), 37);
  school.reputation = 500;
  EXPECT_EQ(Walk_RecruitChance(Student(20, 1, 4, 1), school, 2), 32);
  EXPECT_EQ(Walk_RecruitChance(Student(20, 1, 4, 1), school, 1), 65);
  school.reputation = 1000;
  // One step past 999 the chance drops to nothing instead of growing further.
  EXPECT_EQ(Walk_RecruitChance(Student(20, 1, 4, 1), school, 2), 0);
  school.reputation = 500;
  school.first_years = 20;
  school.second_years = 20;
  school.third_years = 10;
  // The team now has 20 + 20 + 10 = 50 players, and the student's own grade has 20 of them.
  EXPECT_EQ(Walk_RecruitChance(Student(20, 1, 4, 1), school, 2), 0);
}

TEST(WalkRules, WhoIsNeverOfferedRecruiting) {
  SchoolRecord school{};
  school.reputation = 999;
  school.first_years = 5;
  // Twenty second-years fill grade 1 for the last row only. The other rows use first-years or
  // third-years, so a refusal there has another cause.
  school.second_years = 20;
  struct Case {
    const char* name;
    PlayerRecord person;
    int month;
    int offered;
  } cases[] = {
      {"a boy of the candidates", Student(20, 0, 4, 0), 5, 1},
      {"a girl", [] { PlayerRecord p = Student(20, 0, 4, 0); p.sex = 1; return p; }(), 5, 0},
      {"number 16, an ordinary student", Student(15, 0, 3, 0), 5, 0},
      {"not to be approached", [] { PlayerRecord p = Student(20, 0, 4, 0); p.lineup_block = 1; return p; }(), 5, 0},
      {"a first-year in April", Student(20, 0, 4, 0), 3, 0},
      {"a third-year in April", Student(20, 2, 4, 0), 3, 1},
      {"a full grade", Student(20, 1, 4, 0), 5, 0},
  };
  for (const Case& c : cases) {
    WalkDay d = Weekday(c.month, 20);
    Forced forced;
    // A roll of 1 passes any chance above zero, so a refusal comes from a rule and not from bad
    // luck.
    forced.rules.push_back({1, 100, 1});
    ForcedScope scope(forced);
    EXPECT_EQ(Walk_CanRecruit(c.person, school, c.person.category - 2, d), c.offered) << c.name;
  }
}

TEST(WalkRules, TheStudentsAnswer) {
  DirectorRecord director{};
  SchoolRecord school{};
  director.recruiting = 500;
  school.reputation = 500;
  struct Case {
    // The rolls sit on both sides of each limit: up to 65 the student refuses, 66 to 88 he thinks
    // it over, and from 89 he gives answer 2.
    int roll, answer;
  } cases[] = {{1, 0}, {65, 0}, {66, 1}, {88, 1}, {89, 2}, {100, 2}};
  for (const Case& c : cases) {
    Forced forced;
    forced.rules.push_back({1, 100, c.roll});
    ForcedScope scope(forced);
    EXPECT_EQ(Walk_RecruitAnswer(director, school), c.answer) << c.roll;
  }
  Rand_Seed(0);
  EXPECT_EQ(Walk_RecruitAnswer(director, school), WALK_REFUSES);  // draws 39
  director.recruiting = 950;
  school.reputation = 950;
  Rand_Seed(0);
  // The same draw of 39 that was refused at 500 is now enough for thinking it over, so the
  // director's skill and the school's reputation shift the result and not the draw.
  EXPECT_EQ(Walk_RecruitAnswer(director, school), WALK_THINKS);  // 39 + 15
  director.recruiting = 99;
  school.reputation = 99;
  // Every possible roll is tried, since a low director and school must leave no lucky number.
  for (int roll = 1; roll <= 100; ++roll) {
    Forced forced;
    forced.rules.push_back({1, 100, roll});
    ForcedScope scope(forced);
    EXPECT_EQ(Walk_RecruitAnswer(director, school), WALK_REFUSES) << roll;
  }
  school.reputation = 1000;
  Forced forced;
  forced.rules.push_back({1, 100, 100});
  ForcedScope scope(forced);
  EXPECT_EQ(Walk_RecruitAnswer(director, school), WALK_REFUSES);
}

// --- The bounded day look-ups -----------------------------------------------------------------

TEST(WalkCalendar, DayMarksAndCodesOutsideTheYearAreZero) {
  ScheduleRecord sched{};
  sched.first_day_offset = 3;
  sched.marks[0] = 2;
  sched.marks[364] = 9;
  sched.codes[3] = 20;
  // Codes are stored from first_day_offset on, so day 364 lies at 3 + 364 = 367. Marks have no
  // such shift and are indexed by the day alone.
  sched.codes[3 + 364] = 7;
  EXPECT_EQ(Cal_DayMarkAt(sched, 0), 2);
  EXPECT_EQ(Cal_DayMarkAt(sched, 364), 9);
  EXPECT_EQ(Cal_DayMarkAt(sched, 365), 0);
  // Day 371 is seven days after the last day of the year, the farthest a walk's eight marks can
  // look ahead. Day -1 is yesterday as seen from the first day.
  EXPECT_EQ(Cal_DayMarkAt(sched, 371), 0);
  EXPECT_EQ(Cal_DayMarkAt(sched, -1), 0);
  EXPECT_EQ(Cal_DayCodeAt(sched, 0), 20);
  EXPECT_EQ(Cal_DayCodeAt(sched, 364), 7);
  EXPECT_EQ(Cal_DayCodeAt(sched, -1), 0);
  EXPECT_EQ(Cal_DayCodeAt(sched, 365), 0);
}

TEST(WalkCalendar, TodaysRowIsKeptForTheDate) {
  // The kept row outlives a single test, so it is dropped here before the first look-up and once
  // more at the end for whichever test runs next.
  Cal_ResetDayEvents();
  SystemRecord sys{};
  ScheduleRecord sched{};
  // August 20 of year 1, a Tuesday: no fixed day of its own.
  DateWord d = 0;
  DateWord_SetYear(d, 1);
  DateWord_SetMonth(d, 7);
  DateWord_SetDay(d, 19);
  DateWord_SetWeekday(d, 2);
  sys.date = d;
  // The rest of the test needs a date without an event of its own, so a fixed day here ends it at
  // once.
  ASSERT_EQ(Cal_FindSpecialDay(sys, sched), -1);
  // An event moved into row 30 for today is found by the first ask and
  // kept for every later one, though the search empties the row.
  SpecialDayTable& rows = Cal_SpecialDays();
  rows[SPECIAL_DAY_MOVED_ROW].month = 7;
  rows[SPECIAL_DAY_MOVED_ROW].day = 19;
  rows[SPECIAL_DAY_MOVED_ROW].code = 9;
  // The answer is the code stored in the moved row, 9, and not the number of the row it was found
  // in.
  EXPECT_EQ(Cal_TodaySpecialRow(sys, sched), 9);
  EXPECT_EQ(Cal_FindSpecialDay(sys, sched), -1);  // emptied
  EXPECT_EQ(Cal_TodaySpecialRow(sys, sched), 9);
  // The next day asks again; a reset forgets the kept row.
  DateWord next = d;
  DateWord_SetDay(next, 20);
  sys.date = next;
  EXPECT_EQ(Cal_TodaySpecialRow(sys, sched), -1);
  sys.date = d;
  Cal_ResetDayEvents();
  // The date is the same as before, but the table's row was emptied by the first search, so
  // without the kept value nothing is left to find.
  EXPECT_EQ(Cal_TodaySpecialRow(sys, sched), -1);
  Cal_ResetDayEvents();
}

}  // namespace
