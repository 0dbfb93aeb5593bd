/*
 * Checks the planning step that turns a school's head counts and base values into rows of year,
 * position and six base values, from which players are made. The small helpers for spreading extra
 * positions and assigning years are tested first, then whole plans for the different kinds, and
 * last the row builder and the plan of eighty people. Where a result depends on chance, a Stream
 * with the same seed replays the draws next to the code under test, so the order of draws is part
 * of what is checked. Elsewhere the tests count draws or accept a range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/team_plan.h"
#include "media/random.h"
#include "tests/data/test_gen_util.h"

namespace {

using gentest::Draws;
using gentest::FindSeed;
using gentest::Stream;

// The counts are first-, second- and third-years in that order; one base value fills the whole
// bases array.
PlanSchool School(int32_t c0, int32_t c1, int32_t c2, int32_t base = 100) {
  PlanSchool s{};
  for (int32_t& b : s.bases) b = base;
  s.counts[0] = c0;
  s.counts[1] = c1;
  s.counts[2] = c2;
  return s;
}

std::vector<int32_t> Column(const GenRow* rows, int n, int index) {
  std::vector<int32_t> v;
  for (int i = 0; i < n; ++i) v.push_back(rows[i][index]);
  return v;
}

// The extras are handed out in the order add[0], add[2], add[3], add[1]: 2 gives one each to the
// first two, and 4 reaches all four. At 10 and 12 the first two entries stay at 2 while the others
// grow. A negative surplus adds nothing.
TEST(GenSpreadPositions, ExtraMembersByTurn) {
  struct Case {
    int x;
    int32_t p, c, i, o;
  } cases[] = {
      {-3, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 1, 0},
      {3, 1, 0, 1, 1},  {4, 1, 1, 1, 1}, {10, 2, 2, 3, 3}, {12, 2, 2, 4, 4},
  };
  for (const Case& c : cases) {
    int32_t add[4] = {0, 0, 0, 0};
    Gen_SpreadPositions(c.x, add);
    EXPECT_EQ(add[0], c.p) << c.x;
    EXPECT_EQ(add[1], c.c) << c.x;
    EXPECT_EQ(add[2], c.i) << c.x;
    EXPECT_EQ(add[3], c.o) << c.x;
  }
}

TEST(GenAssignGrades, PeopleByFoundingFlag) {
  const int32_t counts[3] = {0, 3, 2};
  int32_t codes[kPlanSlots];
  Gen_AssignGrades(0, 0, counts, 0, codes);
  // The older year comes first: two third-years, three second-years, then zeros. 0 is also the
  // code of a first-year, so the codes alone do not show where the list ends.
  EXPECT_EQ(std::vector<int32_t>(codes, codes + 7), (std::vector<int32_t>{2, 2, 1, 1, 1, 0, 0}));
  // codes still holds the previous result, in which entries 3 and 4 were 1, so the zeros here show
  // that the rest is rewritten. The two third-years are left out.
  Gen_AssignGrades(1, 0, counts, 0, codes);
  EXPECT_EQ(std::vector<int32_t>(codes, codes + 5), (std::vector<int32_t>{1, 1, 1, 0, 0}));
  Gen_AssignGrades(2, 0, counts, 0, codes);
  EXPECT_EQ(std::vector<int32_t>(codes, codes + 3), (std::vector<int32_t>{0, 0, 0}));
}

TEST(GenAssignGrades, ManagersAtAnEstablishedClubDrawEachFurtherSlot) {
  int32_t codes[6];
  for (int seed = 0; seed < 100; ++seed) {
    // Replays the seed separately. Slot 0 is 1 without a draw, so four managers cost three draws,
    // and a draw of 0 makes the slot a 2.
    Stream look(seed);
    std::vector<int32_t> want = {1};
    for (int i = 1; i < 4; ++i) want.push_back(look.Range(0, 1) == 0 ? 2 : 1);
    want.insert(want.end(), {0, 0});
    Rand_Seed(seed);
    EXPECT_EQ(Draws([&] { Gen_AssignGrades(0, 1, nullptr, 4, codes); }), 3u);
    EXPECT_EQ(std::vector<int32_t>(codes, codes + 6), want);
  }
  // With the founding flag at 1 the managers all get code 1, and nothing is drawn.
  EXPECT_EQ(Draws([&] { Gen_AssignGrades(1, 1, nullptr, 4, codes); }), 0u);
  EXPECT_EQ(std::vector<int32_t>(codes, codes + 6), (std::vector<int32_t>{1, 1, 1, 1, 0, 0}));
}

TEST(GenPlanTeam, NewGameAtEstablishedSchool) {
  for (int seed : {0, 1, 2, 99}) {
    Rand_Seed(seed);
    GenRow rows[50] = {};
    int n = 0;
    // 6 bases, one infield draw and one outfield draw for the second-years'
    // extra members, then 3 draws per base of each of the 22 rows.
    EXPECT_EQ(Draws([&] { n = Gen_PlanTeamOf(kPlanTeam, 0, 1, 0, School(0, 12, 10), 0, rows); }),
              6u + 2u + 22u * 18u);
    ASSERT_EQ(n, 22);
    std::vector<int32_t> years = Column(rows, n, kRowYear);
    EXPECT_EQ(std::vector<int32_t>(years.begin(), years.begin() + 10), std::vector<int32_t>(10, 2));
    EXPECT_EQ(std::vector<int32_t>(years.begin() + 10, years.end()), std::vector<int32_t>(12, 1));
    // Ten third-years against a quota of nine leave one extra, which becomes the second 0 at the
    // front.
    std::vector<int32_t> pos = Column(rows, n, kRowPosition);
    EXPECT_EQ(std::vector<int32_t>(pos.begin(), pos.begin() + 10),
              (std::vector<int32_t>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Second-years: 12 against a quota of 9 adds a pitcher, an outfielder and
    // an infielder; the fifth infielder and the fourth outfielder are drawn
    // first (the infield draw runs from the year's code, 1, to 5).
    EXPECT_EQ(pos[10], 0);
    EXPECT_EQ(pos[11], 0);
    EXPECT_EQ(pos[12], 1);
    // The draw starts at 1, not at 2, so this row can repeat the position of the row before it.
    EXPECT_GE(pos[13], 1);
    EXPECT_LE(pos[13], 5);
    EXPECT_EQ(std::vector<int32_t>(pos.begin() + 14, pos.begin() + 18), (std::vector<int32_t>{2, 3, 4, 5}));
    // The drawn outfielder stands before the fixed 6, 7 and 8, which completes the year: 2 + 1 + 5
    // + 4 = 12.
    EXPECT_GE(pos[18], 6);
    EXPECT_LE(pos[18], 8);
    EXPECT_EQ(std::vector<int32_t>(pos.begin() + 19, pos.end()), (std::vector<int32_t>{6, 7, 8}));
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(rows[i][kRowUsed], 1);
      for (int k = kRowBase3; k <= kRowBase8; ++k) {
        EXPECT_GE(rows[i][k], 1);
        EXPECT_LE(rows[i][k], 15);
      }
    }
  }
}

TEST(GenPlanTeam, FoundingClubMakesSecondYearsOnly) {
  Rand_Seed(4);
  GenRow rows[50] = {};
  // The eight third-years in the counts are ignored under founding flag 1. Five members take
  // positions 2 to 6, so 7 and 8 stay open.
  const int n = Gen_PlanTeamOf(kPlanTeam, 1, 1, 0, School(0, 5, 8), 0, rows);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(Column(rows, n, kRowYear), std::vector<int32_t>(5, 1));
  // Quotas of four infielders and three outfielders; the list is walked in
  // order even when the year has fewer members.
  EXPECT_EQ(Column(rows, n, kRowPosition), (std::vector<int32_t>{2, 3, 4, 5, 6}));
}

TEST(GenPlanTeam, SmallYearPushesLaterPositionsDown) {
  Rand_Seed(8);
  GenRow rows[50] = {};
  const int n = Gen_PlanTeamOf(kPlanTeam, 0, 1, 0, School(0, 9, 4), 0, rows);
  ASSERT_EQ(n, 13);
  // Four third-years take the first four of nine third-year positions; the
  // second-years get the remaining five, then the first four of their own.
  EXPECT_EQ(Column(rows, n, kRowPosition), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3}));
}

TEST(GenPlanTeam, IntakeSizeFromRecruitingAndIntakeBase) {
  struct Case {
    int other;
    int32_t recruit, base0, c0, c1, c2;
    int rows;
  } cases[] = {
      {1, 950, 250, 0, 0, 0, 20},   // 9 + 6 + 6 + 1 = 22, cut to 20
      {1, 950, 250, 0, 20, 15, 15},  // cut to the free places
      {0, 0, 255, 0, 0, 0, 13},     // user's base 255 counts as 170: 9 + 0 + 4
      {1, 0, 255, 0, 0, 0, 16},     // another school's is not compressed: 9 + 0 + 6 + 1
      {1, 0, 0, 0, 0, 0, 10},       // 9 + 0 + 0 + 1
      {0, 0, 0, 30, 10, 10, 0},     // no free place
  };
  for (const auto& c : cases) {
    PlanSchool s = School(c.c0, c.c1, c.c2);
    // Only the first base value varies between the cases; the others stay at 100.
    s.bases[0] = c.base0;
    GenRow rows[50] = {};
    Rand_Seed(1);
    // The club has fifty places: 20 second-years and 15 third-years leave 15, and 30 + 10 + 10
    // leave none.
    const int n = Gen_PlanTeamOf(kPlanIntake, 0, c.other, c.recruit, s, 0, rows);
    EXPECT_EQ(n, c.rows) << c.recruit << " " << c.base0;
    for (int i = 0; i < n; ++i) EXPECT_EQ(rows[i][kRowYear], 0);
  }
}

TEST(GenPlanTeam, OnePlayerKeepsTheCallersPositionAndDrawsItsYear) {
  for (int seed = 0; seed < 50; ++seed) {
    Stream look(seed);
    // The year is the first number drawn, and a 1 means a first-year, whose code is 0.
    const int first_year = look.Range(0, 1);
    Rand_Seed(seed);
    GenRow rows[1] = {};
    rows[0][kRowPosition] = 7;
    // A value in a column the planner does not own; it must come back unchanged along with the
    // position.
    rows[0][9] = 1234;
    EXPECT_EQ(Gen_PlanTeamOf(kPlanOne, 0, 0, 0, School(0, 0, 0), 0, rows), 1);
    EXPECT_EQ(rows[0][kRowYear], first_year ? 0 : 1);
    EXPECT_EQ(rows[0][kRowPosition], 7);
    EXPECT_EQ(rows[0][9], 1234);
  }
  // A founding club after its first year takes only first-years, no draw.
  Rand_Seed(3);
  GenRow rows[1] = {};
  const auto n = Draws([&] { Gen_PlanTeamOf(kPlanOne, 1, 0, 0, School(0, 0, 0), 2, rows); });
  // Six draws for the bases and 6 x 3 for the row; a draw for the year would make it 25.
  EXPECT_EQ(n, 6u + 18u);
  EXPECT_EQ(rows[0][kRowYear], 0);
}

TEST(GenPlanTeam, StudentYearFollowsFullGrades) {
  for (int seed = 0; seed < 20; ++seed) {
    GenRow rows[1] = {};
    Rand_Seed(seed);
    Gen_PlanTeamOf(kPlanStudent, 0, 0, 0, School(20, 3, 3), 0, rows);
    // With 20 first-years that year is full, so the student goes to the second year.
    EXPECT_EQ(rows[0][kRowYear], 1);
    Rand_Seed(seed);
    Gen_PlanTeamOf(kPlanStudent, 1, 0, 0, School(20, 20, 3), 0, rows);
    // A founding club with both years at 20 falls back to a first-year.
    EXPECT_EQ(rows[0][kRowYear], 0);
    EXPECT_GE(rows[0][kRowPosition], 0);
    EXPECT_LE(rows[0][kRowPosition], 8);
    for (int k = kRowBase3; k <= kRowBase8; ++k) EXPECT_LE(rows[0][k], 15);
  }
}

TEST(GenPlanTeam, CreatedMemberWithTopGradesStartsFromFifteen) {
  for (int seed = 0; seed < 100; ++seed) {
    GenRow rows[1] = {};
    rows[0][kRowPosition] = 3;
    Rand_Seed(seed);
    Gen_PlanTeamOf(kPlanCreated, 0, 0, 0, School(0, 0, 0), 0, rows);
    EXPECT_EQ(rows[0][kRowPosition], 3);
    // The last base is left out of this loop because it stays within 15, as checked after it.
    for (int k = kRowBase3; k < kRowBase8; ++k) {
      // 15 + 1..5, or 15 after the rare +4 with its cap.
      EXPECT_GE(rows[0][k], 15);
      EXPECT_LE(rows[0][k], 20);
    }
    EXPECT_LE(rows[0][kRowBase8], 15);
  }
}

TEST(GenPlanTeam, OutOfRangeCountsAreClampedToFifty) {
  Rand_Seed(2);
  GenRow rows[50] = {};
  // The 200 third-years come first and use up all fifty rows, so no second-year appears. The array
  // has exactly fifty rows, which a larger result would overrun.
  EXPECT_EQ(Gen_PlanTeamOf(kPlanTeam, 0, 1, 0, School(0, 200, 200), 0, rows), 50);
  EXPECT_EQ(Column(rows, 50, kRowYear), std::vector<int32_t>(50, 2));
}

TEST(GenBuildRows, BonusDrawOfAPlayerBase) {
  // Find a seed that takes the high branch (t >= d) and then the +4.
  const int32_t counts[3] = {1, 0, 0};
  const int32_t bases[7] = {0, 13, 2, 2, 2, 2, 2};
  const int32_t codes[1] = {0};
  const int32_t positions[1] = {4};
  // The predicate must draw in the same order as the row builder. The result of Range(3, 5) is not
  // used, but without that call the last Range would test the wrong number.
  auto seed = FindSeed([](Stream& s) {
    const int d = s.Range(0, 11);
    s.Range(3, 5);
    return d <= 2 && s.Range(0, 15) == 0;
  });
  // Must be an ASSERT, since the next line dereferences the result.
  ASSERT_TRUE(seed);
  Rand_Seed(*seed);
  GenRow rows[1] = {};
  EXPECT_EQ(Gen_BuildRows(kPlanOne, rows, codes, positions, counts, bases), 1);
  // The 13 at index 1 of bases lands in this column. Even the smallest bonus gives 13 + 3 + 4 =
  // 20, well above the cap.
  EXPECT_EQ(rows[0][kRowBase3], 15);  // 13 + 3..5 + 4, capped
}

TEST(GenPlanPeople80, EightyRowsInThreeGroups) {
  for (int seed = 0; seed < 5; ++seed) {
    Rand_Seed(seed);
    std::vector<GenRow> rows(80);
    ASSERT_EQ(Gen_PlanPeople80Of(kPlanTeam, 0, 1, School(0, 0, 0), rows.data()), 80);
    int per_year[3] = {0, 0, 0};
    for (const GenRow& r : rows) {
      // The year indexes per_year below, so a value out of range has to end the test here.
      ASSERT_GE(r[kRowYear], 0);
      ASSERT_LE(r[kRowYear], 2);
      ++per_year[r[kRowYear]];
      EXPECT_GE(r[kRowPosition], 0);
      EXPECT_LE(r[kRowPosition], 8);
    }
    // Only the size of the first group is bounded; the other two share what is left of the eighty.
    EXPECT_GE(per_year[0], 10);
    EXPECT_LE(per_year[0], 40);
  }
}

}  // namespace
