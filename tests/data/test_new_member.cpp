/*
 * Tests how a new member is drawn, rolled and stored, and the roulette that sets the six grades.
 * Makesin_OpenPlace fills a MakesinState from a place in Game_State, or draws a candidate if the
 * place is empty; Makesin_RollMember then makes the player anew from the state's grades, and
 * Makesin_StoreMember writes the state back to its place. The draws come from one global seed, so
 * the tests set it before opening a place, and their expectations depend on the order of the
 * draws.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/game_state.h"
#include "data/grade_tables.h"
#include "data/new_member.h"
#include "media/random.h"
#include "tests/data/test_gen_fixture.h"
#include "tests/data/test_gen_util.h"

namespace {

using gentest::Draws;
using gentest::FixtureDirector;
using gentest::FixtureNames;
using gentest::FixtureSchool;
using gentest::Hash;

TEST(Roulette, SpinRule) {
  struct Case {
    int started, draw, grade;
  };
  // Draw 255 gives back the grade the spin started from in all four rows. Below that, ranges
  // decide: from grade 1, a draw of 191 still gives 4 and 192 gives 5.
  const Case cases[] = {
      {0, 0, 0},   {0, 4, 0},   {0, 5, 1},   {0, 79, 2},  {0, 191, 4}, {0, 254, 5}, {0, 255, 0},
      {1, 7, 0},   {1, 100, 4}, {1, 191, 4}, {1, 192, 5}, {1, 255, 1},
      {2, 100, 3}, {2, 191, 3}, {2, 192, 5}, {2, 255, 2},
      {3, 9, 0},   {3, 208, 4}, {3, 254, 4}, {3, 255, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(Makesin_SpinGrade(c.started, c.draw), c.grade) << c.started << " " << c.draw;
  // Row 1 never gives grade 3, row 2 never grade 4.
  for (int r = 0; r < 256; ++r) {
    EXPECT_NE(Makesin_SpinGrade(1, r), 3);
    EXPECT_NE(Makesin_SpinGrade(2, r), 4);
  }
  int grades[kMemberGrades];
  EXPECT_EQ(Draws([&] { Makesin_SpinGrades(grades, 0); }), 6u);
  EXPECT_EQ(Makesin_GradeValue(0), 240);
  EXPECT_EQ(Makesin_GradeValue(5), 30);
  EXPECT_EQ(Makesin_GradeValue(6), 0);
}

class NewMember : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    GameState& g = Game_State();
    g.director = FixtureDirector();
    g.school = FixtureSchool();
    g.system.prefecture = 12;
    g.system.school = 3;
    for (std::size_t a = 0; a < PREFECTURES; ++a) {
      // Counts run from 5 to 11, below the 12 schools filled, so any school drawn has fixture
      // data. The team grades reach 20 + 40 * 5 + 11 = 231 and still fit a byte.
      g.prefectures[a].school_count = static_cast<U8>(5 + a % 7);
      for (std::size_t b = 0; b < 12; ++b) {
        SchoolRecord& s = g.school_db[a][b];
        s = FixtureSchool();
        s.prefecture = static_cast<U8>(a);
        s.school = static_cast<U8>(b);
        for (std::size_t i = 0; i < 6; ++i) s.team_grades[i] = static_cast<U8>(20 + 40 * i + b);
      }
    }
    // An index of 255 marks a place as empty; storing a member sets it to 0.
    for (PlayerRecord& p : g.new_members) p.index = 255;
  }
  FixtureNames names_;
};

TEST_F(NewMember, EmptyPlaceDrawsOriginAndCandidate) {
  Game_State().new_members[2].practice_menu[3] = 9;
  Rand_Seed(55);
  // A second stream with the same seed foretells the two draws, first the prefecture and then a
  // school below its count. Prefecture 12 has 5 + 12 % 7 = 10 schools, so 0 to 9.
  gentest::Stream look(55);
  const int a = look.Range(0, 48);
  const int b = look.Range(0, 5 + a % 7 - 1);
  MakesinState state{};
  ASSERT_EQ(Makesin_OpenPlace(state, 2), 0);
  EXPECT_EQ(state.origin.prefecture, a);
  EXPECT_EQ(state.origin.school, b);
  EXPECT_EQ(state.member.index, 255);
  EXPECT_GT(state.member.strength, 0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(state.grades[i], Gen_GradeOfValue(20 + 40 * i + b, 3)) << i;
  }
  EXPECT_EQ(Game_State().new_members[2].practice_menu[3], 0);
  EXPECT_EQ(Makesin_OpenPlace(state, 5), -1);
}

TEST_F(NewMember, StoredPlaceKeepsItsGradesAndEmptyPrefectureStaysInside) {
  PlayerRecord& stored = Game_State().new_members[1];
  stored.index = 0;
  stored.contact = 12;
  for (int i = 0; i < 6; ++i) Rec_SetU8(stored, kMemberGradeOffset + i, static_cast<U8>(i));
  for (PrefectureRow& row : Game_State().prefectures) row.school_count = 0;
  Rand_Seed(3);
  MakesinState state{};
  // Two draws, the prefecture and the school: the stored player is not drawn again, and a count of
  // 0 still costs its draw but gives school 0.
  EXPECT_EQ(Draws([&] { Makesin_OpenPlace(state, 1); }), 2u);
  EXPECT_EQ(state.member.contact, 12);
  EXPECT_EQ(state.origin.school, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(state.grades[i], i);
}

TEST_F(NewMember, RollKeepsTheUsersChoicesAndSkillSlotsFollowTheLastGrade) {
  for (int g5 : {0, 5}) {
    Rand_Seed(70 + g5);
    MakesinState state{};
    Makesin_OpenPlace(state, 0);
    PlayerRecord& p = state.member;
    std::memcpy(p.family_name, "NAMENAME", 8);
    Player_SetPosition(p, 7);
    Player_SetPitchingForm(p, 5);
    Player_SetBattingForm(p, 3);
    Player_SetHeightBits(p, 40);
    p.face[3] = 99;
    p.motivation = 1;
    p.mental_112 = 2;
    p.clutch = 3;
    const int grades[6] = {0, 1, 2, 3, 4, g5};
    std::memcpy(state.grades, grades, sizeof grades);
    Makesin_RollMember(state);
    EXPECT_EQ(std::memcmp(p.family_name, "NAMENAME", 8), 0);
    EXPECT_EQ(Player_Position(p), 7u);
    EXPECT_EQ(Player_PitchingForm(p), 5u);
    EXPECT_EQ(Player_BattingForm(p), 3u);
    EXPECT_EQ(Player_HeightBits(p), 40u);
    EXPECT_EQ(p.face[3], 99);
    EXPECT_EQ(p.motivation, 1);
    EXPECT_EQ(p.mental_112, 2);
    EXPECT_EQ(p.clutch, 3);
    // The player gets the user's own prefecture and school from the system record, not those of
    // the origin drawn.
    EXPECT_EQ(p.prefecture, 12);
    EXPECT_EQ(p.school, 3);
    EXPECT_EQ(p.sex, 0);
    int slots = 0;
    // 0xFFFF marks an empty slot. A last grade of 0 fills all six, a last grade of 5 just one.
    for (int k = 0; k < 6; ++k) slots += p.skills[k] != 0xFFFF;
    EXPECT_EQ(slots, g5 == 0 ? 6 : 1);
  }
}

TEST_F(NewMember, StoreWritesGradesValuesAndThePlace) {
  Rand_Seed(90);
  MakesinState state{};
  Makesin_OpenPlace(state, 4);
  const int grades[6] = {6, 5, 4, 3, 2, 1};
  std::memcpy(state.grades, grades, sizeof grades);
  Makesin_StoreMember(state);
  // Position i holds grade 6 - i, so grade 6 stores 0 and grade 1 stores 210.
  const int values[6] = {0, 30, 70, 120, 170, 210};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(state.origin.team_grades[i], values[i]);
  const PlayerRecord& stored = Game_State().new_members[4];
  EXPECT_EQ(stored.index, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Rec_U8(stored, kMemberGradeOffset + i), grades[i]);
  EXPECT_EQ(std::memcmp(&stored, &state.member, sizeof stored), 0);
}

TEST_F(NewMember, RollMemberGolden) {
  Rand_Seed(1234);
  MakesinState state{};
  Makesin_OpenPlace(state, 0);
  for (int i = 0; i < 6; ++i) state.grades[i] = i;
  Makesin_RollMember(state);
  EXPECT_EQ(Hash(&state.member), 6848823503713834169u);
  // The final seed is pinned too, so a draw added or dropped shows even if the player comes out
  // the same.
  EXPECT_EQ(RandSeed, 1969498346);
}

}  // namespace
