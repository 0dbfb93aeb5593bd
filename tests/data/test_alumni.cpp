/*
 * Checks how a player becomes an alumni entry, which path code he gets, how a student joins the
 * club and which alumni a school starts with. The tests seed the shared random generator, call the
 * generation code and compare bytes, counts or recorded hashes. Draws reports how many random
 * numbers a callable used, so the draws themselves are tested along with the values. Game state
 * and RandSeed are global, which is why tests that rely on them reset or seed them first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "data/alumni.h"
#include "data/game_state.h"
#include "media/random.h"
#include "tests/data/test_gen_fixture.h"
#include "tests/data/test_gen_util.h"

namespace {

using gentest::Draws;
using gentest::FixtureDirector;
using gentest::FixtureNames;
using gentest::FixtureSchool;
using gentest::Hash;

// A player whose byte at offset i is (i x 7 + 3) AND 0xFF, with text fields
// that end early and a course without a draw.
PlayerRecord PatternPlayer() {
  PlayerRecord p;
  auto* b = reinterpret_cast<U8*>(&p);
  // Because 7 is odd, offsets less than 256 apart get different bytes, for example 24 at offset 3
  // and 31 at offset 4. A copy taken from a neighbouring offset therefore fails the comparison.
  for (std::size_t i = 0; i < sizeof p; ++i) b[i] = static_cast<U8>(i * 7 + 3);
  std::memcpy(p.family_name, "ABC\0XYZW", 8);
  std::memcpy(p.given_name, "DEFGHI", 6);  // full: no terminating zero
  std::memcpy(p.given_reading, "JK\0LMNOPQRSTUV", 14);
  p.skills[0] = 0x1280;  // low byte 0x80 sign-extends
  p.skills[1] = 0x0005;
  p.skills[2] = 0xFFFF;
  p.career_course = 0;
  Player_SetPosition(p, 4);
  return p;
}

TEST(Alumni, ByteLayoutKeepsTheThirdBattingPairQuirk) {
  Game_Reset();
  const PlayerRecord p = PatternPlayer();
  const auto* pb = reinterpret_cast<const U8*>(&p);
  ObRecord ob;
  // The 0xEE fill makes bytes and bits that are left alone recognisable; the masked checks on the
  // three words below depend on it.
  std::memset(&ob, 0xEE, sizeof ob);
  Rand_Seed(9);
  // A second stream with the same seed predicts the two face draws. They have to be taken in this
  // order, face[1] before face[2], to match the generator.
  gentest::Stream look(9);
  const int face52 = look.Range(65, 91);
  const int face53 = look.Range(7, 25);
  EXPECT_EQ(Draws([&] { Gen_MakeObRecordIn(ob, p, 17, 3); }), 2u);  // course 0: path 2 without a draw
  const auto* ob_bytes = reinterpret_cast<const U8*>(&ob);

  // Spans copied from the player: (entry offset, player offset, length).
  struct Span {
    int to, from, n;
  };
  const Span copied[] = {{3, 3, 2},     {49, 49, 3},   {54, 54, 5},    {81, 81, 1},   {82, 83, 1},
                         {114, 115, 12}, {139, 140, 3}, {143, 148, 2},  {149, 150, 12}, {161, 162, 4},
                         {165, 166, 88}};
  bool listed[sizeof(ObRecord)] = {};
  for (const Span& s : copied) {
    for (int k = 0; k < s.n; ++k) {
      EXPECT_EQ(ob_bytes[s.to + k], pb[s.from + k]) << "entry byte " << s.to + k;
      listed[s.to + k] = true;
    }
  }
  EXPECT_EQ(ob_bytes[142], pb[146]);  // the low byte of the 16-bit limit, not the eye
  EXPECT_EQ(ob.index, 17);
  EXPECT_EQ(ob.face[1], face52);
  EXPECT_EQ(ob.face[2], face53);
  EXPECT_EQ(ob.name_word & 0x3FF, p.uniform_word & 0x3FF);
  EXPECT_EQ(ob.name_word & 0xFC00, 0xEEEE & 0xFC00);
  // Bits 2 and 3 keep the fill, in which both are set; the other bits come from the player.
  EXPECT_EQ(ob.body_word, (p.body_word & ~0x000C) | (0xEEEE & 0x000C));
  EXPECT_EQ(ob.form_word, (p.form_word & 0x0FFF) | 0xE000);
  // Copying ends at the terminating zero, so XYZW is not carried over and the last four bytes keep
  // the fill.
  EXPECT_EQ(std::memcmp(ob.family_name, "ABC\0\xEE\xEE\xEE\xEE", 8), 0);
  EXPECT_EQ(std::memcmp(ob.given_name, "DEFGHI", 6), 0);
  EXPECT_EQ(std::memcmp(ob.given_reading, "JK\0\xEE", 4), 0);
  EXPECT_EQ(ob.skills[0], 0xFF80);
  EXPECT_EQ(ob.skills[1], 0x0005);
  EXPECT_EQ(ob.skills[2], 0xFFFF);
  EXPECT_EQ(ob.counter_1100, 18);
  EXPECT_EQ(ob.pitching_summary, (p.control + p.pitch_power + p.speed) / 3);
  EXPECT_EQ(ob.batting_summary, static_cast<U8>((p.contact + p.eye + p.power) / 3));
  EXPECT_EQ(ob.fielding_summary, (p.arm + p.fielding_rank + p.fielding[4]) / 3);
  EXPECT_EQ(ob.path_code, 2);
  EXPECT_EQ(ob.years_since_graduation, 0);
  EXPECT_EQ(ob.reserved_1106, 0);
  // Bytes the entry does not take keep what it held.
  for (int i : {1, 2, 21, 34, 59, 78, 85, 113, 138, 145, 148, 253, 1099}) {
    EXPECT_EQ(ob_bytes[i], 0xEE) << i;
    EXPECT_FALSE(listed[i]);
  }
}

PlayerRecord WithCourse(int course, int rank) {
  PlayerRecord p{};
  p.career_course = static_cast<U8>(course);
  p.ranks[0] = static_cast<U8>(rank);
  return p;
}

TEST(Alumni, PathCodes) {
  Rand_Seed(4);
  for (int course : {0, 2, 4, 7}) {
    int got = -1;
    EXPECT_EQ(Draws([&] { got = Gen_RollObPath(WithCourse(course, 1), 9); }), 0u);
    EXPECT_EQ(got, course);  // game year 9 keeps the course
  }
  // In game year 0 the course no longer passes straight through: course 4 turns into code 2, and
  // course 2 gives 0 or 5 at rank 1 but only 0 at rank 10.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(Gen_RollObPath(WithCourse(2, 10), 0), 0);  // d never exceeds 99
    const int low = Gen_RollObPath(WithCourse(2, 1), 0);
    EXPECT_TRUE(low == 0 || low == 5);
    const int six = Gen_RollObPath(WithCourse(6, 2), 0);
    EXPECT_TRUE(six == 1 || six == 5);
    EXPECT_EQ(Gen_RollObPath(WithCourse(4, 1), 0), 2);
  }

  PlayerRecord pitcher = WithCourse(7, 1);
  pitcher.control = pitcher.pitch_power = pitcher.speed = 15;
  PlayerRecord fielder = WithCourse(7, 1);
  Player_SetPosition(fielder, 6);
  fielder.contact = fielder.eye = fielder.running = 15;
  EXPECT_EQ(Draws([&] { EXPECT_EQ(Gen_RollObPath(fielder, 0), 2); }), 0u);  // three tops are not enough
  // Fielding at his own position, entry 6, is the fourth ability at 15 and lets the fielder roll.
  // Both players share one tally below, so it does not show who produced a code.
  fielder.fielding[6] = 15;
  int seen[6] = {};
  for (int i = 0; i < 400; ++i) {
    const uint64_t n = Draws([&] { ++seen[Gen_RollObPath(pitcher, 1)]; });
    EXPECT_TRUE(n == 1 || n == 2);
    ++seen[Gen_RollObPath(fielder, 1)];
  }
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_GT(seen[4], 0);
  EXPECT_EQ(seen[0] + seen[1] + seen[5], 0);
}

TEST(Alumni, JoinClubMovesTheStudentAfterTheLastPlayer) {
  Game_Reset();
  TeamBlock team{};
  auto people = std::make_unique<KounaiTable>();
  SchoolRecord school{};
  school.first_years = 3;
  school.second_years = 4;
  school.third_years = 5;
  PlayerRecord& student = (*people)[20];
  student.index = 21;
  student.category = 5;
  student.contact = 9;
  Player_SetYear(student, 2);
  // The year counts add up to 12, so the student lands in team slot 12 and his index changes from
  // 21 to 12. Year value 2 raises third_years, and his old slot is cleared.
  Gen_JoinClub(team.data(), *people, school, 20);
  EXPECT_EQ(school.third_years, 6);
  EXPECT_EQ(school.first_years + school.second_years, 7);
  const PlayerRecord& member = team[12];
  EXPECT_EQ(member.index, 12);
  EXPECT_EQ(member.category, 0);
  EXPECT_EQ(member.contact, 9);
  EXPECT_TRUE(gentest::AllZero(&(*people)[20], sizeof(PlayerRecord)));

  Player_SetYear((*people)[3], 0);
  Gen_JoinClub(team.data(), *people, school, 3);
  EXPECT_EQ(school.first_years, 4);
  EXPECT_EQ(team[13].index, 13);

  // The counts now add up to 40 + 4 + 6 = 50, and the student has to stay where he is.
  school.first_years = 40;  // full: nothing moves
  (*people)[4].contact = 1;
  Gen_JoinClub(team.data(), *people, school, 4);
  EXPECT_EQ((*people)[4].contact, 1);
}

TEST(Alumni, InitialAlumniGolden) {
  FixtureNames names;
  for (int year : {0, 9}) {
    SCOPED_TRACE(year);
    Game_Reset();
    DateWord d = 0;
    DateWord_SetYear(d, static_cast<unsigned>(year));
    // The year reaches Gen_MakeInitialAlumni through the game state and not as an argument, so it
    // is set after the reset and before the call.
    Game_State().system.date = d;
    auto table = std::make_unique<ObTable>();
    SchoolRecord school = FixtureSchool();
    Rand_Seed(777);
    Gen_MakeInitialAlumni(*table, school, FixtureDirector());
    for (int j = 0; j < OB_ENTRIES; ++j) {
      const ObRecord& ob = (*table)[static_cast<std::size_t>(j)];
      EXPECT_EQ(ob.index, j < 5 ? j : 255) << j;
      if (j < 5) {
        EXPECT_EQ(ob.years_since_graduation, 255);
      }
    }
    EXPECT_EQ(Hash(table->data(), 5), year == 0 ? 1062712753129987534u : 1043750903333707212u);
    // Comparing the final seed catches an added or dropped draw even if the five entries still
    // hash the same.
    EXPECT_EQ(RandSeed, year == 0 ? 1135338320 : 13759314);

    school.founding = 1;
    const int32_t before = RandSeed;
    Gen_MakeInitialAlumni(*table, school, FixtureDirector());
    EXPECT_EQ(RandSeed, before);
    for (const ObRecord& ob : *table) EXPECT_EQ(ob.index, 255);
  }
}

}  // namespace
