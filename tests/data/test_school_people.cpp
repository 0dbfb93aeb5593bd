/*
 * Checks how Gen_GenerateKounai fills the table of pupils and adults in three modes: a new game,
 * the entrance day and a walk through the school. The fixture resets the global game state, then
 * sets up a school record, a zeroed table and a date. A test seeds the random generator, runs a
 * mode and inspects table slots; the table is filled in place, so a later run meets what an
 * earlier one left. The walk uses slots 6 to 15, two blocks of ten pupils use 16 to 35, and 56 to
 * 63 hold single people.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "data/game_state.h"
#include "data/school_people.h"
#include "media/random.h"
#include "tests/data/test_gen_fixture.h"
#include "tests/data/test_gen_util.h"

namespace {

using gentest::AllZero;
using gentest::Draws;
using gentest::FixtureDirector;
using gentest::FixtureNames;
using gentest::FixtureSchool;
using gentest::Hash;

class SchoolPeople : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    Game_State().director = FixtureDirector();
    school_ = FixtureSchool();
    school_.teacher1_family_row = 3;
    school_.teacher1_given_row = 2;
    school_.teacher2_family_row = 1;
    school_.teacher2_given_row = 4;
    SetDate(0, 3, 0);
  }
  // Month and day count from zero: SetDate(0, 3, 0) is April 1, and month 1 with day 27 is
  // February 28.
  static void SetDate(int year, int month, int day) {
    DateWord d = 0;
    DateWord_SetYear(d, static_cast<unsigned>(year));
    DateWord_SetMonth(d, static_cast<unsigned>(month));
    DateWord_SetDay(d, static_cast<unsigned>(day));
    Game_State().system.date = d;
  }
  void Generate(int mode) { Gen_GenerateKounai(*people_, school_, mode); }
  const PlayerRecord& At(int i) const { return (*people_)[static_cast<std::size_t>(i)]; }
  PlayerRecord& Mut(int i) { return (*people_)[static_cast<std::size_t>(i)]; }
  // Fills the recruiting list with pupils of one sex whose fields are marked.
  static void FillRecruits(int sex) {
    for (int e = 0; e < RECRUIT_ENTRIES; ++e) {
      RecruitEntry& r = Game_State().recruits[static_cast<std::size_t>(e)];
      std::memset(&r, 0, sizeof r);
      r.number = static_cast<U8>(e + 1);
      r.sex = static_cast<U16>(sex);
      // The id doubles as a marker: subtracting 1000 from a pupil's family_name_id gives back the
      // entry he was taken from.
      r.family_name_id = static_cast<U16>(1000 + e);
      std::memset(r.family_name, 'F', 8);
      std::memset(r.given_name, 'G', 6);
      std::memset(r.family_reading, 'R', 14);
      std::memset(r.given_reading, 'S', 14);
      const U8 face[5] = {1, 2, 3, 4, 4};
      std::memcpy(r.face, face, 5);
      // The high bits are set around a small value to show that they are dropped. 0xFFC0 | 33
      // keeps 33 in its low six bits, 0xF0 | 7 keeps 7 in the low four and 0xFC | 2 keeps 2 in the
      // low two, and a pupil made from the entry must read just those small values.
      r.height_word = 0xFFC0 | 33;
      r.weight_word = 0xFFC0 | 22;
      r.star_sign = 0xF0 | 7;
      r.blood_type = 0xFC | 2;
      r.position = 6;
    }
  }

  FixtureNames names_;
  SchoolRecord school_{};
  std::unique_ptr<KounaiTable> people_ = std::make_unique<KounaiTable>();
};

// Holds for a generated pupil in either block. The stored index is the slot plus one, which leaves
// zero to mean an empty place. A girl's abilities are expected to be zero, which needs a slot that
// started out zeroed: the walk keeps the abilities already in a girl's record.
void ExpectStudent(const PlayerRecord& p, int index, const SchoolRecord& school) {
  SCOPED_TRACE(index);
  EXPECT_EQ(p.index, index + 1);
  EXPECT_EQ(p.prefecture, school.prefecture);
  EXPECT_EQ(p.school, school.school);
  EXPECT_EQ(Player_UniformNumber(p), 0u);
  EXPECT_LE(Player_StarSign(p), 11u);
  if (p.sex == 0) {
    EXPECT_GE(p.strength, 1);
    EXPECT_EQ(p.strength, p.strength_max);
    EXPECT_EQ(p.motivation, 128);
    EXPECT_EQ(p.clutch, 128);
    EXPECT_LE(Player_Position(p), 8u);
    EXPECT_NE(p.career_course, 1);
  } else {
    EXPECT_EQ(p.strength, 0);
    EXPECT_EQ(p.contact, 0);
  }
}

TEST_F(SchoolPeople, NewGameAtAnEstablishedMixedSchool) {
  Rand_Seed(31);
  Generate(kKounaiNewGame);
  // Sexes of places 0 to 5, the same in both blocks. Places 6 to 9 stay empty when a game starts,
  // because the entrance day of year 0 fills them with first-years.
  const int sexes[6] = {0, 0, 1, 0, 1, 1};
  for (int block = 0; block < 2; ++block) {
    for (int k = 0; k < 10; ++k) {
      const int i = 16 + 10 * block + k;
      const PlayerRecord& p = At(i);
      if (k > 5) {
        EXPECT_TRUE(AllZero(&p, sizeof p)) << i;
        continue;
      }
      ExpectStudent(p, i, school_);
      EXPECT_EQ(p.sex, sexes[k]) << i;
      // Player_Year counts from zero, so 2 is a third-year and 1 a second-year.
      EXPECT_EQ(Player_Year(p), k < 3 ? 2u : 1u) << i;
      if (block == 0) {
        EXPECT_TRUE(p.category == 4 || p.category == 5) << i;
      } else if (p.sex == 1) {
        EXPECT_TRUE(p.category == 6 || p.category == 9) << i;
      } else {
        EXPECT_TRUE(p.category >= 6 && p.category <= 9) << i;
      }
    }
  }
  EXPECT_EQ(At(56).category, 10);
  EXPECT_EQ(At(56).index, 57);
  EXPECT_TRUE(Player_Year(At(56)) == 1 || Player_Year(At(56)) == 2);
  const int categories[7] = {11, 12, 13, 13, 13, 14, 15};
  const int female[7] = {0, 0, 0, 0, 1, 1, 1};
  for (int t = 0; t < 7; ++t) {
    const PlayerRecord& p = At(57 + t);
    EXPECT_EQ(p.category, categories[t]);
    EXPECT_EQ(p.index, 58 + t);
    EXPECT_EQ(Player_Year(p), 3u);
    EXPECT_EQ(p.sex, female[t]);
  }
  const U8 teacher[8] = {2, 50, 21, 36, 36, 0, 0, 0};
  EXPECT_EQ(std::memcmp(At(57).face, teacher, 8), 0);
  const U8 nurse[8] = {7, 19, 9, 1, 1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(At(63).face, nurse, 8), 0);
  EXPECT_EQ(At(57).family_name_id, 3);
  EXPECT_EQ(Player_GivenNameId(At(57)), 2u);
  EXPECT_EQ(At(58).family_name_id, 1);
  EXPECT_EQ(Player_GivenNameId(At(58)), 4u);
  EXPECT_TRUE(AllZero(At(57).given_reading, 14));
  EXPECT_EQ(At(58).face[2], 3);  // rolled as an adult's
  // Samples slots that a new game must leave alone: 15 and 36 enclose the two pupil blocks, 55 and
  // 64 enclose slots 56 to 63, and 6 and 15 are the ends of the walk's range.
  for (int i : {0, 5, 6, 15, 36, 55, 64, 79}) EXPECT_TRUE(AllZero(&At(i), sizeof(PlayerRecord))) << i;
}

TEST_F(SchoolPeople, FoundingSchoolMakesThreeSecondYearsPerBlock) {
  school_.founding = 1;
  Rand_Seed(8);
  Generate(kKounaiNewGame);
  for (int block = 0; block < 2; ++block) {
    for (int k = 0; k < 10; ++k) {
      const PlayerRecord& p = At(16 + 10 * block + k);
      // A founding school has no third-years, so places 0 to 2 stay empty beside 6 to 9. A nonzero
      // index is the sign of a filled place.
      EXPECT_EQ(p.index != 0, k >= 3 && k <= 5) << k;
      if (p.index != 0) {
        EXPECT_EQ(Player_Year(p), 1u);
      }
    }
  }
  EXPECT_EQ(Player_Year(At(56)), 1u);
}

TEST_F(SchoolPeople, BoysSchoolHasOnlyBoysAndTakesBoyRecruits) {
  School_SetBoysSchool(school_, 1);
  FillRecruits(0);
  bool seen[10] = {};
  int taken = 0;
  for (int seed = 0; seed < 12; ++seed) {
    // A pupil taken from the list empties his entry, so the list is filled again for each seed;
    // otherwise later seeds would search a shrinking list.
    FillRecruits(0);
    Rand_Seed(seed);
    Generate(kKounaiNewGame);
    for (int i = 16; i < 36; ++i) {
      const PlayerRecord& p = At(i);
      if (p.index == 0) continue;
      EXPECT_EQ(p.sex, 0) << i;
      if (i >= 26) seen[p.category] = true;
      taken += p.family_name_id >= 1000;
    }
  }
  for (int c = 6; c <= 9; ++c) EXPECT_TRUE(seen[c]) << c;
  EXPECT_GT(taken, 0);
}

TEST_F(SchoolPeople, PupilFromTheRecruitingListKeepsHisEntryAndEmptiesIt) {
  // Seed whose first draw (the recruit coin of place 0) is 0: place 0 of
  // block 0 is a boy taken from the list.
  const auto seed = gentest::FindSeed([](gentest::Stream& s) { return s.Range(0, 1) == 0; });
  ASSERT_TRUE(seed);
  FillRecruits(0);
  Rand_Seed(*seed);
  Generate(kKounaiNewGame);
  const PlayerRecord& p = At(16);
  // The test has to stop here on failure, because a smaller id would make `entry` negative and
  // index the list out of bounds.
  ASSERT_GE(p.family_name_id, 1000);
  const int entry = p.family_name_id - 1000;
  EXPECT_TRUE(AllZero(&Game_State().recruits[static_cast<std::size_t>(entry)], sizeof(RecruitEntry)));
  EXPECT_EQ(std::memcmp(p.family_name, "FFFFFFFF", 8), 0);
  EXPECT_EQ(std::memcmp(p.given_name, "GGGGGG", 6), 0);
  EXPECT_EQ(std::memcmp(p.family_reading, "RRRRRRRRRRRRRR", 14), 0);
  EXPECT_EQ(std::memcmp(p.given_reading, "SSSSSSSSSSSSSS", 14), 0);
  const U8 face[8] = {1, 2, 10, 3, 4, 0, 4, 0};
  EXPECT_EQ(std::memcmp(p.face, face, 8), 0);
  EXPECT_EQ(Player_HeightBits(p), 33u);
  EXPECT_EQ(Player_WeightBits(p), 22u);
  EXPECT_EQ(Player_StarSign(p), 7u);
  EXPECT_EQ(Player_BloodType(p), 2u);
  EXPECT_EQ(Player_GivenNameId(p), 0u);
  EXPECT_EQ(Player_Year(p), 2u);  // the caller's year, not the plan's
  ExpectStudent(p, 16, school_);
}

TEST_F(SchoolPeople, PickRecruitGivesUpAfterAThousandDraws) {
  Rand_Seed(1);
  int got = 0;
  // The reset list offers nobody, so a thousand draws miss and the result is -1. A list of girls
  // searched for a boy ends the same way, while a matching sex is found with the first draw.
  EXPECT_EQ(Draws([&] { got = Gen_PickRecruit(Game_State().recruits, 0); }), 1000u);
  EXPECT_EQ(got, -1);
  FillRecruits(1);
  EXPECT_EQ(Draws([&] { got = Gen_PickRecruit(Game_State().recruits, 0); }), 1000u);
  EXPECT_EQ(got, -1);
  EXPECT_EQ(Draws([&] { got = Gen_PickRecruit(Game_State().recruits, 1); }), 1u);
  EXPECT_GE(got, 1);
  EXPECT_LE(got, 200);
}

TEST_F(SchoolPeople, EntranceDayFillsTheYearsEmptyPlaces) {
  struct Case {
    int year, first, last;
  };
  // The places filled repeat every three years, as the newcomers take those of the class that
  // left: year 0 fills 6 to 9, year 1 fills 0 to 2, year 2 fills 3 to 5, and year 3 is back at 6
  // to 9.
  const Case cases[] = {{0, 6, 9}, {1, 0, 2}, {2, 3, 5}, {3, 6, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    std::memset(people_->data(), 0, sizeof *people_);
    Mut(16 + c.first).index = 99;  // a filled place stays as it is
    Mut(16 + c.first).contact = 77;
    SetDate(c.year, 3, 7);
    Rand_Seed(40 + c.year);
    Generate(kKounaiEntranceDay);
    for (int block = 0; block < 2; ++block) {
      for (int k = 0; k < 10; ++k) {
        const int i = 16 + 10 * block + k;
        const bool made = k >= c.first && k <= c.last && !(block == 0 && k == c.first);
        if (made) {
          ExpectStudent(At(i), i, school_);
          EXPECT_EQ(Player_Year(At(i)), 0u);
        } else if (!(block == 0 && k == c.first)) {
          EXPECT_TRUE(AllZero(&At(i), sizeof(PlayerRecord))) << i;
        }
      }
    }
    EXPECT_EQ(At(16 + c.first).index, 99);
    EXPECT_EQ(At(16 + c.first).contact, 77);
    EXPECT_EQ(At(56).category, 10);
    EXPECT_EQ(Player_Year(At(56)), 0u);
    // With no empty place left, a second run on the same day must make no random draw and change
    // no byte.
    const KounaiTable before = *people_;
    EXPECT_EQ(Draws([&] { Generate(kKounaiEntranceDay); }), 0u);
    EXPECT_EQ(std::memcmp(before.data(), people_->data(), sizeof before), 0);
  }
}

TEST_F(SchoolPeople, SchoolWalkYearsByDate) {
  struct Case {
    int founding, year, month, day;
    int fixed[6];  // -1: drawn from lo..hi
    int lo, hi;
  };
  // Places 6 to 9 accept lo to hi, like a -1 in `fixed`. On April 5 the new first-years have not
  // entered yet, and by February 28 the third-years are gone. A founding school has no
  // third-years, so on April 5 it is left with second-years alone.
  const Case cases[] = {
      {0, 1, 3, 4, {1, 1, 2, 2, -1, -1}, 1, 2},   // April 5
      {0, 1, 6, 10, {0, 0, 1, 1, 2, 2}, 0, 2},    // an ordinary day
      {0, 1, 2, 10, {0, 0, 1, 1, -1, -1}, 0, 1},  // March
      {0, 1, 1, 27, {0, 0, 1, 1, -1, -1}, 0, 1},  // February 28
      {1, 0, 3, 4, {-1, -1, -1, -1, -1, -1}, 1, 1},
      {1, 0, 6, 10, {0, 0, 1, 1, -1, -1}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.founding << " " << c.month << "/" << c.day);
    school_.founding = static_cast<U8>(c.founding);
    SetDate(c.year, c.month, c.day);
    for (int seed = 0; seed < 6; ++seed) {
      Rand_Seed(seed);
      Generate(kKounaiSchoolWalk);
      for (int k = 0; k < 10; ++k) {
        const PlayerRecord& p = At(6 + k);
        EXPECT_EQ(p.index, k + 7);
        EXPECT_TRUE(p.category == 2 || p.category == 3);
        EXPECT_EQ(p.sex, k % 2);
        const int year = static_cast<int>(Player_Year(p));
        if (k < 6 && c.fixed[k] >= 0) {
          EXPECT_EQ(year, c.fixed[k]) << k;
        } else {
          EXPECT_GE(year, c.lo) << k;
          EXPECT_LE(year, c.hi) << k;
        }
      }
    }
  }
}

TEST_F(SchoolPeople, SchoolWalkKeepsWhatItDoesNotWrite) {
  SetDate(1, 6, 10);
  for (int k = 0; k < 10; ++k) {
    Mut(6 + k).lineup_block = 55;
    Mut(6 + k).contact = 66;
  }
  Rand_Seed(3);
  Generate(kKounaiSchoolWalk);
  EXPECT_EQ(At(6).lineup_block, 55);
  EXPECT_EQ(At(7).lineup_block, 55);
  EXPECT_NE(At(6).contact, 66);  // a boy is rolled anew
  EXPECT_EQ(At(7).contact, 66);  // a girl keeps the previous occupant's abilities
}

TEST_F(SchoolPeople, SecondYearsAreAbsentInTheWeekOfTheFirstMondayOfFebruary) {
  // April 1 on a Tuesday: day 306 (February 1) is a Sunday, so the first
  // Monday of February is February 2 and the week runs to February 6.
  Game_State().schedule.first_day_offset = 2;
  struct Case {
    int day;
    bool absent;
  };
  // Days count from zero, so 1 and 5 are February 2 and 6, the first and last day of absence, and
  // 0 and 6 lie just outside.
  const Case cases[] = {{0, false}, {1, true}, {5, true}, {6, false}};
  for (const Case& c : cases) {
    SetDate(1, 1, c.day);
    Rand_Seed(12);
    Generate(kKounaiSchoolWalk);
    for (int k = 0; k < 10; ++k) {
      const PlayerRecord& p = At(6 + k);
      const bool second = Player_Year(p) == 1;
      EXPECT_EQ(Player_Absent(p) != 0, second && c.absent) << c.day << " " << k;
      Mut(6 + k).absence_word = 0;
    }
  }
}

TEST_F(SchoolPeople, GoldenSequence) {
  FillRecruits(0);
  for (int e = 0; e < RECRUIT_ENTRIES; e += 2) Game_State().recruits[static_cast<std::size_t>(e)].sex = 1;
  Rand_Seed(20261213);
  Generate(kKounaiNewGame);
  const std::uint64_t new_game = Hash(people_.get());
  SetDate(1, 3, 7);
  // Empties place 0 of the first block and place 1 of the second (27 - 26 = 1). Both lie in 0 to
  // 2, the range that year 1 fills, so the entrance day has pupils to make.
  std::memset(&Mut(16), 0, sizeof(PlayerRecord));
  std::memset(&Mut(27), 0, sizeof(PlayerRecord));
  Generate(kKounaiEntranceDay);
  const std::uint64_t entrance = Hash(people_.get());
  SetDate(1, 3, 4);
  Generate(kKounaiSchoolWalk);
  EXPECT_EQ(new_game, 16280253080672252508u);
  EXPECT_EQ(entrance, 8346268441845669522u);
  EXPECT_EQ(Hash(people_.get()), 11516466581437054988u);
  EXPECT_EQ(Hash(&Game_State().recruits), 286898360512632097u);
  // The final seed also depends on how many draws were made, so an added or dropped draw shows
  // here even if the table came out the same.
  EXPECT_EQ(RandSeed, 1153277529);
}

}  // namespace
