// The conversation cast: the three pickers with their rules and their way
// out when nobody qualifies, the manager count a scene asks before it
// plays, and the background of each walk place.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/game_state.h"
#include "media/random.h"
#include "screens/commands/conv.h"
#include "tests/season/season_world_fixture.h"

namespace {

class ConvCastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    Conv_ClearCast(&cast_);
  }
  void TearDown() override { Game_Reset(); }

  // School person c present with its sex, grade field and category.
  static void Person(int c, int sex, int grade, int category) {
    PlayerRecord& p = Game_State().kounai[static_cast<std::size_t>(c)];
    p.index = static_cast<U8>(c);
    std::memset(p.family_name, 'A', 2);
    p.sex = static_cast<U16>(sex);
    Player_SetYear(p, static_cast<unsigned>(grade));
    p.category = static_cast<U16>(category);
  }
  static void Manager(int i, int female, int grade) {
    ManagerRecord& m = Game_State().managers[static_cast<std::size_t>(i)];
    Manager_SetIndex(m, static_cast<unsigned>(i));
    Manager_SetFemale(m, static_cast<unsigned>(female));
    Manager_SetYear(m, static_cast<unsigned>(grade));
  }

  ConvCast cast_{};
};

TEST_F(ConvCastTest, ThreeSchoolPeopleAreDifferentAndFollowTheDraws) {
  for (int c = 6; c <= 55; ++c) Person(c, c % 2, c % 3, 2 + c % 8);
  // Seed 0: the draws of Rand_Range(6, 55) are 44, 25, 44, 43; the second
  // 44 repeats the first slot and is passed over.
  Rand_Seed(0);
  std::vector<int> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(Rand_Range(6, 55));
  ASSERT_EQ(draws, (std::vector<int>{44, 25, 44, 43}));
  Rand_Seed(0);
  Conv_PickCast(&cast_, 3, 0, 0, 2, 2, 3, 0);
  EXPECT_EQ(cast_.slot[5], 44);
  EXPECT_EQ(cast_.slot[6], 25);
  EXPECT_EQ(cast_.slot[7], 43);
  for (int s : {0, 1, 2, 3, 4, 8}) EXPECT_EQ(cast_.slot[s], -1) << s;
}

// One person (number 30) of the given sex, grade and category; the others
// of the school are empty. Whether the picker takes him under each rule.
TEST_F(ConvCastTest, TheStudentRulesAToE) {
  struct Case {
    int sex, grade, category;  // the person
    int key_sex, kind, key_grade;
    bool taken;
  } cases[] = {
      {1, 0, 2, 1, 2, 3, true},   // a: a girl asked by sex only
      {0, 0, 2, 1, 2, 3, false},  // a: a boy is not
      {0, 1, 2, 2, 2, 1, true},   // b: the grade asked, any sex
      {1, 1, 2, 0, 2, 1, false},  // b: the grade but not the sex
      {0, 0, 10, 2, 0, 3, true},  // c: category above 5
      {0, 0, 5, 2, 0, 3, false},  // c: not above 5
      {1, 2, 5, 1, 1, 3, true},   // d: category 5 or below, the sex asked
      {1, 2, 6, 1, 1, 3, false},  // d: 6 is above
      {1, 2, 9, 2, 2, 3, true},   // e: anyone
      {0, 2, 9, 2, 0, 1, true},   // not b (another grade), but c: the rules are alternatives
  };
  for (const Case& c : cases) {
    Game_Reset();
    Person(30, c.sex, c.grade, c.category);
    Rand_Seed(7);
    Conv_ClearCast(&cast_);
    Conv_PickStudents(&cast_, 1, c.key_sex, c.kind, c.key_grade, 0);
    EXPECT_EQ(cast_.slot[5], c.taken ? 30 : -1)
        << c.sex << c.grade << c.category << " / " << c.key_sex << c.kind << c.key_grade;
  }
}

TEST_F(ConvCastTest, NobodyToPickLeavesTheSlotEmptyWithoutAnEmptyRange) {
  // No school people, no managers, no players.
  Conv_PickCast(&cast_, 1, 1, 1, 2, 2, 3, 0);
  for (int s = 0; s < 9; ++s) EXPECT_EQ(cast_.slot[s], -1) << s;
  // Two managers wanted from a club of one: the second slot stays empty.
  Game_State().school.manager_count = 1;
  Manager(0, 1, 0);
  Conv_ClearCast(&cast_);
  Conv_PickManagers(&cast_, 2, 2, 3, 0);
  EXPECT_EQ(cast_.slot[0], 0);
  EXPECT_EQ(cast_.slot[1], -1);
}

TEST_F(ConvCastTest, ManagersAndPlayersAreDifferentAndMatchTheirGrade) {
  GameState& g = Game_State();
  g.school.manager_count = 4;
  for (int i = 0; i < 4; ++i) Manager(i, i % 2, i / 2);
  g.school.first_years = 3;
  g.school.second_years = 3;
  g.school.third_years = 0;
  for (int i = 0; i < 6; ++i) Player_SetYear(g.team[static_cast<std::size_t>(i)], static_cast<unsigned>(i / 3));
  for (std::int32_t seed : {0, 1, 2, 3, 4, 5}) {
    Rand_Seed(seed);
    Conv_ClearCast(&cast_);
    Conv_PickCast(&cast_, 0, 2, 3, 2, 2, 3, 0);
    EXPECT_NE(cast_.slot[0], cast_.slot[1]);
    EXPECT_GE(cast_.slot[1], 0);
    EXPECT_LT(cast_.slot[1], 4);
    EXPECT_NE(cast_.slot[2], cast_.slot[3]);
    EXPECT_NE(cast_.slot[3], cast_.slot[4]);
    EXPECT_NE(cast_.slot[2], cast_.slot[4]);
    for (int s = 2; s <= 4; ++s) EXPECT_LT(cast_.slot[s], 6);
    // Second-year players only: 3, 4, 5.
    Conv_ClearCast(&cast_);
    Conv_PickPlayers(&cast_, 2, 1, 0);
    EXPECT_GE(cast_.slot[2], 3);
    EXPECT_GE(cast_.slot[3], 3);
    // A female manager of grade field 1 (manager 3).
    Conv_ClearCast(&cast_);
    Conv_PickManagers(&cast_, 1, 1, 1, 0);
    EXPECT_EQ(cast_.slot[0], 3);
  }
}

TEST_F(ConvCastTest, SlotsOutsideTheirGroupStoreNothing) {
  EXPECT_EQ(Conv_SetStudentSlot(&cast_, 3, 9), 0);
  EXPECT_EQ(Conv_SetManagerSlot(&cast_, 2, 1), 0);
  EXPECT_EQ(Conv_SetPlayerSlot(&cast_, -1, 1), 0);
  for (int s = 0; s < 9; ++s) EXPECT_EQ(cast_.slot[s], -1);
  EXPECT_EQ(Conv_SetStudentSlot(&cast_, 2, 9), 1);
  EXPECT_EQ(Conv_SetManagerSlot(&cast_, 1, 1), 1);
  EXPECT_EQ(Conv_SetPlayerSlot(&cast_, 0, 4), 1);
  EXPECT_EQ(cast_.slot[7], 9);
  EXPECT_EQ(cast_.slot[1], 1);
  EXPECT_EQ(cast_.slot[2], 4);
}

TEST_F(ConvCastTest, HasManagersCountsBySexAndGrade) {
  GameState& g = Game_State();
  g.school.manager_count = 3;
  Manager(0, 1, 0);  // a first-year girl
  Manager(1, 0, 2);  // a third-year boy
  Manager(2, 0, 0);  // a first-year boy
  // The sixth record is a girl but not one of the club's three.
  Manager(5, 1, 0);
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 2, 0, 2), 0);
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 2, 0, 1), 1);
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 1, 0, 2), 1);
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 1, 3, 1), 1);
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 1, 3, 2), 0);
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 0, 1, 2), 1);
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 0, 0, 3), 1);
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 0, 0, 4), 0);
}

// A generated club whose school has no girls and one female manager: the
// scenes that need two girls among the managers are skipped, and a girl
// asked for among the school people is nobody.
TEST_F(ConvCastTest, AGeneratedSchoolWithoutGirls) {
  seasontest::SeasonWorld w;
  w.own_managers = 3;
  w.female_managers = 1;
  w.boys_only = true;
  seasontest::NewSeasonGame(w);
  GameState& g = Game_State();
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 2, 0, 2), 0);
  EXPECT_EQ(Conv_HasManagers(&g.school, g.managers.data(), 2, 0, 1), 1);
  Conv_ClearCast(&cast_);
  Conv_PickCast(&cast_, 2, 0, 0, 1, 2, 3, 0);
  EXPECT_EQ(cast_.slot[5], -1);
  EXPECT_EQ(cast_.slot[6], -1);
  Conv_PickCast(&cast_, 1, 0, 0, 0, 2, 3, 0);
  EXPECT_GE(cast_.slot[5], 6);
}

TEST_F(ConvCastTest, PlaceBackgrounds) {
  const int expected[12] = {4, 7, 5, 5, 5, 2, 6, 1, 3, 9, 99, 99};
  for (int place = 0; place < 11; ++place) EXPECT_EQ(Conv_PlaceBackground(place), expected[place]) << place;
  EXPECT_EQ(Conv_PlaceBackground(-1), 99);
}

}  // namespace
