/*
 * Seeds the game generator, runs the generators for managers, directors and a whole school, and
 * compares the records with expected ranges, exact look-ahead values or stored hashes.
 * CheckManager and CheckDirector hold the range rules that several tests share, while Stream
 * replays the same seed on the side to predict single results. Each generator call continues the
 * one global random stream, so a test must call Rand_Seed before the call it wants to predict, and
 * the order of calls is part of the result. Some tests fill records with a byte pattern first, to
 * show which bits the generators leave alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/gen_staff.h"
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
using gentest::NameFolder;
using gentest::Stream;

// Stops at the first NUL or after n bytes, so a name that fills its field without a terminator is
// still read within bounds.
std::string Field(const char* p, std::size_t n) { return std::string(p, strnlen(p, n)); }

// Checks one generated manager against the ranges for its sex. The index must equal the slot in
// the table, and the year is given by the caller: the tests expect 1 and 2 in alternate slots
// after a call with first argument 0, and 0 after one with 1.
void CheckManager(const ManagerRecord& m, int index, int year, bool boys_school) {
  SCOPED_TRACE("manager " + std::to_string(index));
  EXPECT_EQ(Manager_Index(m), static_cast<unsigned>(index));
  EXPECT_EQ(Manager_Year(m), static_cast<unsigned>(year));
  const bool female = Manager_Female(m) != 0;
  if (boys_school) {
    EXPECT_FALSE(female);
  }
  const int height = static_cast<int>(Manager_HeightBits(m));
  if (female) {
    EXPECT_IN(height, 12, 36);
  } else {
    EXPECT_IN(height, 22, 63);
  }
  EXPECT_IN(m.blood_type, 0, 3);
  EXPECT_IN(Manager_StarSign(m), 0, 11);
  EXPECT_IN(m.face[0], 0, 32);
  EXPECT_IN(m.face[1], 0, female ? 46 : 88);
  EXPECT_IN(m.face[2], 3, 17);
  EXPECT_IN(m.face[3], 0, female ? 140 : 176);
  EXPECT_IN(m.face[4], 0, female ? 98 : 91);
  EXPECT_EQ(m.face[5], 0);
  EXPECT_IN(m.face[6], 0, 4);
  EXPECT_EQ(m.face[7], 0);
  if (female) {
    // Only a female manager has figure values; for a male the whole figure word must be zero, not
    // just its parts.
    EXPECT_IN(Manager_BustBits(m), 0, 20);
    EXPECT_IN(Manager_WaistBits(m), 0, 22);
    EXPECT_IN(Manager_HipBits(m), 0, 21);
  } else {
    EXPECT_EQ(m.figure, 0);
  }
  for (int k = 0; k < 8; ++k) EXPECT_IN(m.abilities[k], 1, 15);
  EXPECT_EQ(m.task_prefecture, 255);
  EXPECT_EQ(m.task_school, 255);
}

// Checks a director against the school and a range of levels. The ability bounds are worked out
// from the level found in the record, so a wrong level and abilities that don't fit their level
// both show up.
void CheckDirector(const DirectorRecord& d, const SchoolRecord& school, int q_lo, int q_hi) {
  EXPECT_EQ(d.school, school.school);
  EXPECT_EQ(Director_Prefecture(d), school.prefecture);
  const int q = d.level;
  EXPECT_IN(q, q_lo, q_hi);
  // The band moves up by 50 for each level and is 40 wide: level 2 gives 220 to 260, level 3 gives
  // 270 to 310.
  const int lo = (5 * q + 12) * 10, hi = (5 * q + 16) * 10;
  EXPECT_IN(d.first_ability, lo, hi);
  for (int i = 0; i < 5; ++i) EXPECT_IN(d.abilities[i], lo, hi);
  EXPECT_IN(d.recruiting, lo, hi);
  EXPECT_IN(d.ability, 50 * q, 50 * q + 149);
  EXPECT_IN(Director_PolicyBase(d), 0, 3);
  EXPECT_IN(Director_PitcherWeighting(d), 1, 5);
  EXPECT_IN(Director_BatterWeighting(d), 1, 5);
  EXPECT_IN(Director_FieldingWeighting(d), 1, 5);
  EXPECT_IN(Director_RunnerWeighting(d), 1, 5);
  EXPECT_IN(Director_Insight(d), 1, 5);
  EXPECT_IN(Director_TakeTendency(d), 30, 70);
  EXPECT_IN(Director_BuntTendency(d), 30, 70);
  for (int w = 0; w < 5; ++w) {
    for (int f = 0; f < 4; ++f) EXPECT_IN(Director_Tendency(d, w, f), 30, 70);
  }
  EXPECT_IN(d.position, 0, 8);
  // A director whose position is 0 can have throwing codes up to 7, the others only up to 3, as in
  // the throwing form test of the table tests.
  EXPECT_IN(d.pitching_form, 0, d.position == 0 ? 7 : 3);
  EXPECT_IN(d.batting_form, 0, 6);
  // Upper bounds by face part. Parts 5 and 7 have to be 0, and part 2 starts at 3 instead of 0.
  const int face_hi[8] = {32, 52, 3, 39, 39, 0, 5, 0};
  for (int k = 0; k < 8; ++k) EXPECT_IN(d.face[k], k == 2 ? 3 : 0, face_hi[k]);
  EXPECT_EQ(d.birth_month, 0);
  EXPECT_EQ(d.birth_day, 0);
}

class GenStaff : public ::testing::Test {
 protected:
  // Runs before each test, so no game state carries over from the one before.
  void SetUp() override { Game_Reset(); }
  ManagerTable managers_{};
};

TEST_F(GenStaff, AppendWithNoRoomWritesNothing) {
  FixtureNames names;
  SchoolRecord school = FixtureSchool();
  school.manager_count = 6;
  // A nonzero pattern makes any write visible, even one that stores zeros.
  std::memset(managers_.data(), 0x5A, sizeof managers_);
  const ManagerTable before = managers_;
  Rand_Seed(1);
  EXPECT_EQ(Draws([&] { Gen_GenerateManagers(1, 0, school, FixtureDirector(), managers_.data()); }), 0u);
  EXPECT_EQ(school.manager_count, 6);
  EXPECT_EQ(std::memcmp(&managers_, &before, sizeof managers_), 0);
  // A count beyond the free slots is cut to them.
  Gen_GenerateManagers(1, 3, school, FixtureDirector(), managers_.data());
  EXPECT_EQ(school.manager_count, 6);
  EXPECT_EQ(std::memcmp(&managers_, &before, sizeof managers_), 0);
}

// Pins the draw order for a call that replaces all managers: years and sexes of the whole group
// are drawn first, then the names. Moving a draw would shift each later value, so the predicted
// first name would no longer match.
TEST_F(GenStaff, ReplaceAtAnEstablishedMixedSchoolPlansBeforeTheFirstName) {
  NameFolder folder;
  folder.WriteFull();
  SchoolRecord school = FixtureSchool();
  for (int seed = 0; seed < 30; ++seed) {
    // Three year draws and four sex draws, then the first manager's name.
    Stream look(seed);
    int sex[4];
    // The results are dropped; these draws only move the look-ahead stream to the place where the
    // sexes begin.
    for (int i = 0; i < 3; ++i) look.Range(0, 1);
    // One value in sixteen gives a male manager, 0; the rest give 1.
    for (int& s : sex) s = look.Range(0, 15) == 0 ? 0 : 1;
    const int family = look.Range(1, 2001);
    // The range of given names depends on the sex already drawn: 1 to 255 for a girl, 1 to 1023
    // for a boy.
    const int given = sex[0] ? look.Range(1, 255) : look.Range(1, 1023);
    char want_family[8], want_given[6];
    std::snprintf(want_family, sizeof want_family, "F%04d", family);
    // Four digits are enough for 1023, so the letter, the digits and the NUL exactly fill the six
    // bytes; a boy with number 7 becomes B0007.
    std::snprintf(want_given, sizeof want_given, "%c%04d", sex[0] ? 'G' : 'B', given);

    Rand_Seed(seed);
    ManagerTable m{};
    Gen_GenerateManagers(0, 4, school, FixtureDirector(), m.data());
    EXPECT_EQ(school.manager_count, 4);
    EXPECT_EQ(Field(m[0].family_name, 8), want_family);
    EXPECT_EQ(Field(m[0].given_name, 6), want_given);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(static_cast<int>(Manager_Female(m[static_cast<std::size_t>(k)])), sex[k]);
      CheckManager(m[static_cast<std::size_t>(k)], k, k % 2 == 0 ? 1 : 2, false);
    }
    // The two slots past the requested four must stay untouched.
    EXPECT_TRUE(AllZero(&m[4], 2 * sizeof(ManagerRecord)));
  }
}

TEST_F(GenStaff, BoysSchoolManagersAreMaleWithoutFigures) {
  FixtureNames names;
  SchoolRecord school = FixtureSchool();
  School_SetBoysSchool(school, 1);
  for (int seed = 0; seed < 200; ++seed) {
    Rand_Seed(seed);
    // The call raises the count from 2 to 5, so it has to be set back for each seed; otherwise the
    // next call would find a single free slot.
    school.manager_count = 2;
    ManagerTable m{};
    Gen_GenerateManagers(1, 3, school, FixtureDirector(), m.data());
    EXPECT_EQ(school.manager_count, 5);
    EXPECT_TRUE(AllZero(&m[0], 2 * sizeof(ManagerRecord)));
    for (int k = 2; k < 5; ++k) CheckManager(m[static_cast<std::size_t>(k)], k, 0, true);
  }
}

// Replaces 0 to 6 managers, then appends up to three more without seeding again, over mixed and
// boys' schools. The founding flag varies too, but the expected years stay the same.
TEST_F(GenStaff, ManagersOverAThousandSeeds) {
  FixtureNames names;
  for (int seed = 0; seed < 1000; ++seed) {
    SchoolRecord school = FixtureSchool();
    const bool boys = seed % 3 == 0;
    School_SetBoysSchool(school, boys ? 1 : 0);
    school.founding = static_cast<U8>(seed % 5 == 0);
    const int count = seed % 7;
    school.manager_count = static_cast<U8>(count);
    ManagerTable m{};
    Rand_Seed(seed);
    Gen_GenerateManagers(0, count, school, FixtureDirector(), m.data());
    for (int k = 0; k < count; ++k) CheckManager(m[static_cast<std::size_t>(k)], k, k % 2 == 0 ? 1 : 2, boys);
    Gen_GenerateManagers(1, 3, school, FixtureDirector(), m.data());
    // The table holds six: with 5 managers in place, only one of the three requested is added.
    EXPECT_EQ(school.manager_count, std::min(count + 3, 6));
    for (int k = count; k < school.manager_count; ++k) CheckManager(m[static_cast<std::size_t>(k)], k, 0, boys);
    // Stops at the first failing seed and names it, so that one fault doesn't fill the log.
    if (HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      break;
    }
  }
}

TEST_F(GenStaff, ManagersKeepBytesTheyDoNotOwn) {
  FixtureNames names;
  SchoolRecord school = FixtureSchool();
  // 0xC3 has bits set at both ends of the byte, so kept high bits can be told from cleared ones.
  std::memset(managers_.data(), 0xC3, sizeof managers_);
  Rand_Seed(8);
  Gen_GenerateManagers(0, 2, school, FixtureDirector(), managers_.data());
  for (int k = 0; k < 2; ++k) {
    const ManagerRecord& m = managers_[static_cast<std::size_t>(k)];
    EXPECT_EQ(m.index_word & 0xC0, 0xC0);
    EXPECT_EQ(m.hidden, 0xC3);
    // Only the upper four bits are compared, since the star sign is written to this record as
    // well.
    EXPECT_EQ(m.sign_task & 0xF0, 0xC0);
    EXPECT_EQ(m.task_code, 0xC3);
  }
}

// Checks the raw value array with first argument 0, before packing. The weightings v[11] to v[15]
// are then fixed at 3 and the tendencies from v[16] on at 50, with no spread.
TEST_F(GenStaff, UsersDirectorByBase) {
  struct Case {
    int base;
    // The bases 5 and 6 lie on either side of a change of table: v[8] runs from 100 to 250 up to
    // base 5, and from 50 to 150 at base 6.
    int value_lo, value_hi, v7_lo, v7_hi, spare_lo, spare_hi;
  } cases[] = {{0, 120, 160, 0, 49, 100, 250}, {5, 370, 410, 150, 199, 100, 250}, {6, 420, 460, 180, 229, 50, 150}};
  for (const Case& c : cases) {
    for (int seed = 0; seed < 300; ++seed) {
      Rand_Seed(seed);
      int32_t v[kDirectorValues];
      Gen_RollDirectorValues(0, 3, c.base, v);
      for (int i = 0; i <= 6; ++i) EXPECT_IN(v[i], c.value_lo, c.value_hi);
      EXPECT_IN(v[7], c.v7_lo, c.v7_hi);
      EXPECT_IN(v[8], c.spare_lo, c.spare_hi);
      EXPECT_EQ(v[8] % 10, 0);
      EXPECT_EQ(v[9], c.base);
      EXPECT_EQ(v[10], 0);
      for (int i = 11; i <= 15; ++i) EXPECT_EQ(v[i], 3);
      for (int i = 16; i < kDirectorValues; ++i) EXPECT_EQ(v[i], 50);
    }
  }
}

TEST_F(GenStaff, SpareTablesHaveTheirWeights) {
  // Table A: 10 seven times ... 25 once (92 entries); table B: 5 seven
  // times ... 15 three times (76 entries).
  const int copies_a[16] = {7, 8, 8, 9, 10, 10, 7, 6, 5, 5, 4, 4, 3, 3, 2, 1};
  const int copies_b[11] = {7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3};
  std::vector<int> a, b;
  // Writes the weights out as a flat list, so a uniform index gives a weighted value. In table A
  // indexes 0 to 6 give 10 and index 7 gives 11, which makes v[8] 110.
  for (int i = 0; i < 16; ++i) a.insert(a.end(), copies_a[i], 10 + i);
  for (int i = 0; i < 11; ++i) b.insert(b.end(), copies_b[i], 5 + i);
  ASSERT_EQ(a.size(), 92u);
  ASSERT_EQ(b.size(), 76u);
  for (int seed = 0; seed < 400; ++seed) {
    Stream look(seed);
    // Eight draws come before the one that picks v[8]; skipping fewer or more would compare the
    // wrong index.
    for (int i = 0; i < 8; ++i) look.Next();
    const int ia = look.Range(0, 91);
    Rand_Seed(seed);
    int32_t v[kDirectorValues];
    Gen_RollDirectorValues(0, 0, 2, v);
    EXPECT_EQ(v[8], 10 * a[static_cast<std::size_t>(ia)]);
    // A second look-ahead from the same seed, because base 7 reads table B with its own index
    // range.
    Stream look_b(seed);
    for (int i = 0; i < 8; ++i) look_b.Next();
    const int ib = look_b.Range(0, 75);
    Rand_Seed(seed);
    Gen_RollDirectorValues(0, 0, 7, v);
    EXPECT_EQ(v[8], 10 * b[static_cast<std::size_t>(ib)]);
  }
}

TEST_F(GenStaff, OtherSchoolsDirectorAtLevelZero) {
  FixtureNames names;
  const SchoolRecord school = FixtureSchool();
  for (int seed = 0; seed < 1000; ++seed) {
    Rand_Seed(seed);
    DirectorRecord d{};
    EXPECT_EQ(Gen_GenerateDirector(1, 0, 0, d, school), 0);
    CheckDirector(d, school, 0, 4);
    // The widest spread that levels 0 to 4 allow: (0 + 12) * 10 = 120 up to (20 + 16) * 10 = 360.
    for (int i = 0; i < 5; ++i) EXPECT_IN(d.abilities[i], 120, 360);
  }
}

TEST_F(GenStaff, DirectorsOverAThousandSeeds) {
  FixtureNames names;
  SchoolRecord school = FixtureSchool();
  for (int seed = 0; seed < 1000; ++seed) {
    const int level = seed % 7;
    Rand_Seed(seed);
    DirectorRecord d{};
    Gen_GenerateDirector(1, level, 0, d, school);
    // The record's level lies between twice the requested level and four above it, so level 6
    // gives 12 to 16.
    CheckDirector(d, school, 2 * level, 2 * level + 4);
    if (HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      break;
    }
  }
}

TEST_F(GenStaff, PackFillsEveryFieldAndMasksToItsWidth) {
  int32_t v[kDirectorValues];
  // Each value differs from its neighbours, so a field filled from the wrong index is caught.
  for (int i = 0; i < kDirectorValues; ++i) v[i] = 100 + i;
  v[10] = 7;    // two bits: 3
  v[11] = 9;    // three bits: 1
  v[15] = 31;   // four bits: 15
  v[16] = 200;  // seven bits: 72
  v[21] = 5000;  // eleven bits: 904
  DirectorRecord d;
  std::memset(&d, 0xAA, sizeof d);
  Gen_PackDirectorRecord(d, v);
  EXPECT_EQ(d.first_ability, 100);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d.abilities[i], 101 + i);
  EXPECT_EQ(d.recruiting, 106);
  EXPECT_EQ(d.ability, 107);
  EXPECT_EQ(d.level, 109);
  EXPECT_EQ(Director_PolicyBase(d), 3u);
  EXPECT_EQ(Director_PitcherWeighting(d), 1u);
  // 112 is a multiple of 8, so its low three bits are 0.
  EXPECT_EQ(Director_BatterWeighting(d), 112u & 7);
  EXPECT_EQ(Director_Insight(d), 15u);
  EXPECT_EQ(Director_TakeTendency(d), 72u);
  EXPECT_EQ(Director_BuntTendency(d), 117u);
  EXPECT_EQ(Director_Tendency(d, 0, 0), 118u);
  EXPECT_EQ(Director_Tendency(d, 0, 3), 5000u & 0x7FF);
  // The tendencies start at v[18] with four to a word, so word 4, field 3 is v[18 + 4 * 4 + 3] =
  // v[37].
  EXPECT_EQ(Director_Tendency(d, 4, 3), 137u);
  // Bytes without a value keep what the record held.
  EXPECT_EQ(d.school, 0xAA);
  EXPECT_EQ(d.reserved_42[0], 0xAA);
  EXPECT_EQ(d.counter_76, 0xAA);
}

// A match lowers every tactical tendency of its copy of a director by 10
// (modulo the field's width), so a generated director keeps each of them
// within 10..100: none wraps, and learning's cap of 100 never lowers one.
TEST_F(GenStaff, DirectorTendenciesStayWithinTenToAHundred) {
  FixtureNames names;
  const SchoolRecord school = FixtureSchool();
  for (int seed = 0; seed < 500; ++seed) {
    // Both kinds of director are rolled from the same seed, since one has fixed tendencies and the
    // other drawn ones.
    for (int flag : {0, 1}) {
      Rand_Seed(seed);
      DirectorRecord d{};
      Gen_GenerateDirector(flag, seed % 7, seed % 6, d, school);
      EXPECT_IN(Director_TakeTendency(d), 10, 100);
      EXPECT_IN(Director_BuntTendency(d), 10, 100);
      for (int w = 0; w < DIRECTOR_TENDENCY_WORDS; ++w)
        for (int f = 0; f < DIRECTOR_TENDENCY_FIELDS; ++f) EXPECT_IN(Director_Tendency(d, w, f), 10, 100);
    }
    if (HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      break;
    }
  }
}

TEST_F(GenStaff, DirectorKeepsTheBytesItDoesNotOwn) {
  FixtureNames names;
  const SchoolRecord school = FixtureSchool();
  DirectorRecord d;
  std::memset(&d, 0x99, sizeof d);
  Rand_Seed(4);
  Gen_GenerateDirector(0, 0, 2, d, school);
  // The pattern makes this word 0x9999, whose low ten bits are 0x199. They must survive; the
  // higher bits are left out of the comparison.
  EXPECT_EQ(d.prefecture_word & 0x3FF, 0x99 | 0x100);
  EXPECT_EQ(d.reserved_22, 0x99);
  EXPECT_EQ(d.reserved_42[0], 0x99);
  EXPECT_EQ(Rec_U8(d, 49), 0x99);
  EXPECT_EQ(d.counter_76, 0x99);
  EXPECT_EQ(d.daily_item, 0x99);
}

// Checks that generating a whole school equals generating its parts in the order director,
// managers, players from the same seed.
TEST_F(GenStaff, SchoolWithoutAFileGetsAWholeTeam) {
  FixtureNames names;
  SchoolRecord school = FixtureSchool();
  DirectorRecord director{};
  TeamBlock team{};
  Rand_Seed(77);
  Gen_GenerateSchool(school, director, managers_.data(), team.data());
  // Levels 8 to 12 belong to a requested level of 4, and the second half below passes the school's
  // strength as that level.
  CheckDirector(director, school, 8, 12);
  for (int k = 0; k < 4; ++k) CheckManager(managers_[static_cast<std::size_t>(k)], k, k % 2 == 0 ? 1 : 2, false);
  const int in_use = School_PlayerCount(school);
  // An assertion that ends the test, because the loop below indexes the team with this count.
  ASSERT_EQ(in_use, 22);
  for (int i = 0; i < in_use; ++i) {
    EXPECT_FALSE(AllZero(&team[static_cast<std::size_t>(i)], sizeof(PlayerRecord))) << i;
    gentest::CheckPlayer(team[static_cast<std::size_t>(i)], i, school, i < 10 ? 2 : 1, i < 10 ? 2 : 1, false);
  }

  // The same draws as the director, the managers and the team one by one.
  SchoolRecord school2 = FixtureSchool();
  DirectorRecord director2{};
  ManagerTable managers2{};
  TeamBlock team2{};
  Rand_Seed(77);
  Gen_GenerateDirector(1, school2.strength, 0, director2, school2);
  // The managers receive the director already generated, so this call can't be moved before the
  // previous one.
  Gen_GenerateManagers(0, school2.manager_count, school2, director2, managers2.data());
  Gen_GeneratePlayers(kGenWholeTeam, 0, 1, team2.data(), school2, director2);
  // Compares whole records byte by byte, which works because both sets start zeroed.
  EXPECT_EQ(std::memcmp(&director, &director2, sizeof director), 0);
  EXPECT_EQ(std::memcmp(&managers_, &managers2, sizeof managers2), 0);
  EXPECT_EQ(std::memcmp(&team, &team2, sizeof team), 0);
}

// Locks exact output for one seed across four calls in a row. A changed draw in an early call also
// shifts what the later ones produce.
TEST_F(GenStaff, GoldenLocks) {
  FixtureNames names;
  SchoolRecord school = FixtureSchool();
  Rand_Seed(4321);
  DirectorRecord other{};
  Gen_GenerateDirector(1, school.strength, 0, other, school);
  DirectorRecord own{};
  const int spare = Gen_GenerateDirector(0, 0, 3, own, school);
  Gen_GenerateManagers(0, 4, school, other, managers_.data());
  Gen_GenerateManagers(1, 2, school, other, managers_.data());

  EXPECT_EQ(Hash(&other), 17471975193880575081u);
  EXPECT_EQ(Hash(&own), 844279241990365287u);
  EXPECT_EQ(spare, 200);
  EXPECT_EQ(Hash(managers_.data(), managers_.size()), 169474385913315927u);
  EXPECT_EQ(school.manager_count, 6);
  // The final generator state also catches an extra or missing draw whose value ends up in no
  // record.
  EXPECT_EQ(RandSeed, -305107941);
}

}  // namespace
