/*
 * Runs the player generator from end to end on the fixture school and checks the finished records.
 * A test seeds the generator, calls Gen_GeneratePlayers for a whole team, an intake or one player,
 * and passes the records to CheckPlayer or compares their bytes. The team array and the school
 * record link the calls: a whole team fills the front with third- and then second-years, and an
 * intake writes its players behind them and stores their number in first_years. The last tests
 * cover repeatability, a wide sweep of seeds and fixed hashes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/game_state.h"
#include "data/gen_players.h"
#include "media/random.h"
#include "tests/data/test_gen_fixture.h"
#include "tests/data/test_gen_util.h"

namespace {

using gentest::AllZero;
using gentest::CheckPlayer;
using gentest::FixtureDirector;
using gentest::FixtureNames;
using gentest::FixtureSchool;
using gentest::Hash;
using gentest::Stream;

class GenPlayers : public ::testing::Test {
 protected:
  // The generator reads the global game state, and one test below changes its date; the reset
  // keeps that from reaching the next test.
  void SetUp() override { Game_Reset(); }
  FixtureNames names_;
  TeamBlock team_{};
};

TEST_F(GenPlayers, UsersTeamAtANewGameHasNoFifteen) {
  SchoolRecord school = FixtureSchool();
  school.strength = 6;
  const DirectorRecord director = FixtureDirector();
  for (int seed = 0; seed < 60; ++seed) {
    Rand_Seed(seed);
    Gen_GeneratePlayers(kGenWholeTeam, 0, 0, team_.data(), school, director);
    // Ten third-years come first, then twelve second-years. The array is not cleared between
    // seeds, so a new team is written over the old one.
    for (int i = 0; i < 22; ++i) {
      const PlayerRecord& p = team_[static_cast<std::size_t>(i)];
      CheckPlayer(p, i, school, i < 10 ? 2 : 1, i < 10 ? 2 : 1, true);
      EXPECT_EQ(Player_Year(p), i < 10 ? 2u : 1u);
    }
  }
}

TEST_F(GenPlayers, OtherSchoolsCanHaveFifteens) {
  SchoolRecord school = FixtureSchool();
  school.strength = 6;
  // Raises the six grades in use to the highest byte value; the remaining two stay 0.
  std::memset(school.team_grades, 255, 6);
  const DirectorRecord director = FixtureDirector();
  int fifteens = 0;
  for (int seed = 0; seed < 60; ++seed) {
    Rand_Seed(seed);
    Gen_GeneratePlayers(kGenWholeTeam, 0, 1, team_.data(), school, director);
    for (int i = 0; i < 22; ++i) {
      const PlayerRecord& p = team_[static_cast<std::size_t>(i)];
      // Adds at most 1 per player, however many of the three values are 15. A single one among the
      // 60 x 22 = 1320 players is enough.
      fifteens += p.contact == 15 || p.fielding_rank == 15 || p.control == 15;
    }
  }
  EXPECT_GT(fifteens, 0);
}

TEST_F(GenPlayers, IntakeFollowsTheOtherYearsAndSetsTheFirstYearCount) {
  SchoolRecord school = FixtureSchool();
  const DirectorRecord director = FixtureDirector();
  // Gives each record its own fill byte, 0x40 plus its index, so a record that was moved or
  // touched shows up in the comparisons below.
  for (std::size_t i = 0; i < team_.size(); ++i) std::memset(&team_[i], static_cast<int>(0x40 + i), sizeof team_[i]);
  const TeamBlock before = team_;
  Rand_Seed(11);
  Gen_GeneratePlayers(kGenIntake, 0, 1, team_.data(), school, director);
  // The count is 0 before the call and is written by it, so it must be read afterwards.
  const int n = school.first_years;
  EXPECT_GE(n, 9);
  EXPECT_LE(n, 20);
  EXPECT_EQ(school.second_years, 12);
  EXPECT_EQ(school.third_years, 10);
  EXPECT_EQ(std::memcmp(team_.data(), before.data(), 22 * sizeof(PlayerRecord)), 0);
  for (int i = 22; i < 22 + n; ++i) CheckPlayer(team_[static_cast<std::size_t>(i)], i, school, 0, 0, false);
  // The slots behind the intake must keep their pattern as well.
  for (std::size_t i = 22 + static_cast<std::size_t>(n); i < team_.size(); ++i) {
    EXPECT_EQ(std::memcmp(&team_[i], &before[i], sizeof(PlayerRecord)), 0) << i;
  }
}

TEST_F(GenPlayers, OnePlayerDrawsItsPositionFirst) {
  SchoolRecord school = FixtureSchool();
  const DirectorRecord director = FixtureDirector();
  for (int seed = 0; seed < 100; ++seed) {
    // The position is the first number drawn, ahead of the draws of the plan, so one number from a
    // parallel stream predicts it.
    Stream look(seed);
    const int position = look.Range(0, 8);
    Rand_Seed(seed);
    PlayerRecord p;
    // A field the generator fails to write would keep 0xEE and miss its range in CheckPlayer.
    std::memset(&p, 0xEE, sizeof p);
    Gen_GeneratePlayers(kGenOnePlayer, 0, 0, &p, school, director);
    EXPECT_EQ(static_cast<int>(Player_Position(p)), position);
    CheckPlayer(p, 0, school, 0, 1, false);
  }
}

TEST_F(GenPlayers, FoundingClubOneAfterItsFirstYearMakesAFirstYear) {
  SchoolRecord school = FixtureSchool();
  const DirectorRecord director = FixtureDirector();
  // Gen_GeneratePlayers has no date parameter, so the year is set in the global state, through a
  // copy that is changed and stored back.
  DateWord date = Game_State().system.date;
  DateWord_SetYear(date, 1);
  Game_State().system.date = date;
  for (int seed = 0; seed < 20; ++seed) {
    Rand_Seed(seed);
    PlayerRecord p{};
    Gen_GeneratePlayers(kGenOnePlayer, 1, 0, &p, school, director);
    EXPECT_EQ(Player_Year(p), 0u);
  }
}

TEST_F(GenPlayers, SameSeedSamePlayers) {
  // Two school records, because the generator may write to the one it is given.
  SchoolRecord a = FixtureSchool(), b = FixtureSchool();
  const DirectorRecord director = FixtureDirector();
  TeamBlock other{};
  Rand_Seed(2024);
  Gen_GeneratePlayers(kGenWholeTeam, 0, 1, team_.data(), a, director);
  const int32_t end_a = RandSeed;
  Rand_Seed(2024);
  Gen_GeneratePlayers(kGenWholeTeam, 0, 1, other.data(), b, director);
  // Equal end states show that the second run also left the generator at the same point.
  EXPECT_EQ(RandSeed, end_a);
  EXPECT_EQ(std::memcmp(team_.data(), other.data(), sizeof team_), 0);
}

TEST_F(GenPlayers, RangesOverAThousandSeeds) {
  const DirectorRecord director = FixtureDirector();
  for (int seed = 0; seed < 1000; ++seed) {
    // A new record for each seed: the intake below sets first_years, which would otherwise carry
    // over into the next round.
    SchoolRecord school = FixtureSchool();
    school.strength = static_cast<U8>(seed % 7);
    for (int k = 0; k < 6; ++k) school.team_grades[k] = static_cast<U8>((seed * 37 + k * 51) % 256);
    school.team_base = static_cast<U8>(seed % 256);
    // The counts reach at most 16 and 14, which with an intake of 20 makes exactly 50 places.
    school.second_years = static_cast<U8>(5 + seed % 12);
    school.third_years = static_cast<U8>(4 + seed % 11);
    const int other = seed % 2;
    Rand_Seed(seed);
    Gen_GeneratePlayers(kGenWholeTeam, 0, other, team_.data(), school, director);
    const int third = school.third_years;
    const int total = third + school.second_years;
    for (int i = 0; i < total; ++i) {
      const int year = i < third ? 2 : 1;
      // Only the user's team, other == 0, is held to 14; the intake and the single player are
      // checked against 15 for both kinds of school.
      CheckPlayer(team_[static_cast<std::size_t>(i)], i, school, year, year, other == 0);
    }
    Gen_GeneratePlayers(kGenIntake, 0, other, team_.data(), school, director);
    for (int i = total; i < total + school.first_years; ++i) {
      CheckPlayer(team_[static_cast<std::size_t>(i)], i, school, 0, 0, false);
    }
    PlayerRecord one{};
    Gen_GeneratePlayers(kGenOnePlayer, 0, other, &one, school, director);
    CheckPlayer(one, 0, school, 0, 1, false);
    // EXPECT failures do not stop the loop, so it ends here after the first bad seed and names it.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      break;
    }
  }
}

// Locks of the whole byte image and the generator state after each kind on
// the fixture school, computed once by this implementation.
TEST_F(GenPlayers, GoldenLocks) {
  const DirectorRecord director = FixtureDirector();
  SchoolRecord school = FixtureSchool();
  // The only seeding in this test: the three calls run on from one another, so one draw more or
  // less in the first changes the later values too.
  Rand_Seed(12345);
  Gen_GeneratePlayers(kGenWholeTeam, 0, 1, team_.data(), school, director);
  // Must be taken before the intake, which writes into the same array. The hash covers the whole
  // array, including the slots still zero.
  const uint64_t team_hash = Hash(team_.data(), team_.size());
  const int32_t team_seed = RandSeed;
  Gen_GeneratePlayers(kGenIntake, 0, 1, team_.data(), school, director);
  const uint64_t intake_hash = Hash(team_.data(), team_.size());
  const int32_t intake_seed = RandSeed;
  const int intake = school.first_years;
  PlayerRecord one{};
  Gen_GeneratePlayers(kGenOnePlayer, 0, 0, &one, school, director);
  const uint64_t one_hash = Hash(&one);
  const int32_t one_seed = RandSeed;

  EXPECT_EQ(team_hash, 7327530961543443205u);
  EXPECT_EQ(team_seed, -1760994652);
  EXPECT_EQ(intake, 16);
  EXPECT_EQ(intake_hash, 1712024366366056913u);
  EXPECT_EQ(intake_seed, 1342720327);
  EXPECT_EQ(one_hash, 8524991990297053365u);
  EXPECT_EQ(one_seed, -1677055927);
}

}  // namespace
