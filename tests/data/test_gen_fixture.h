// The fixture school of the generation tests, its name lists and checks of
// generated records against the ranges their rolls allow.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/records.h"
#include "tests/data/test_gen_names_util.h"

namespace gentest {

// Points the game folder at the small committed name lists for the life of
// the object.
class FixtureNames {
 public:
  // Redirects the global GameDirectory, so whatever is generated while the object lives reads its
  // names from the fixture folder.
  FixtureNames() {
    // The save has to come before UseFolder, which overwrites the same buffer; the other way round
    // the destructor would put the fixture path back.
    std::memcpy(saved_, GameDirectory, sizeof saved_);
    // getenv gives null when the variable is unset, and the relative fallback then resolves
    // against the working directory, so the tests must run from the folder that holds tests/data.
    const char* data = std::getenv("ZRN_TEST_DATA");
    NameFolder::UseFolder(std::string(data ? data : "tests/data") + "/fixtures/names");
  }
  ~FixtureNames() { std::memcpy(GameDirectory, saved_, sizeof saved_); }
  // A copy would hold the same saved bytes and write them back at its own destruction, ending the
  // redirection while the first object is still alive.
  FixtureNames(const FixtureNames&) = delete;
  FixtureNames& operator=(const FixtureNames&) = delete;

 private:
  char saved_[sizeof GameDirectory];
};

// An established mixed school of strength 4 with 12 second-years and 10
// third-years and four club managers.
inline SchoolRecord FixtureSchool() {
  // Value initialisation zeroes the members not set below, so the record is the same on each call.
  // The golden hashes rest on these values.
  SchoolRecord s{};
  s.school = 3;
  s.prefecture = 12;
  s.strength = 4;
  s.founding = 0;
  s.team_base = 120;
  // The last two entries stay 0, and tests that vary the grades write only the first six.
  const U8 grades[8] = {150, 130, 110, 90, 140, 100, 0, 0};
  std::memcpy(s.team_grades, grades, sizeof grades);
  // With no first-years the club holds 10 + 12 = 22 players, so a generated intake starts at index
  // 22.
  s.first_years = 0;
  s.second_years = 12;
  s.third_years = 10;
  s.manager_count = 4;
  return s;
}

inline DirectorRecord FixtureDirector() {
  DirectorRecord d{};
  d.recruiting = 500;
  return d;
}

// FNV-1a over the bytes of a record or a table.
template <class T>
std::uint64_t Hash(const T* p, std::size_t count = 1) {
  std::uint64_t h = 1469598103934665603ull;
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  // count is in elements, not bytes. Padding is hashed too, so the memory must be fully written or
  // zeroed for a repeatable result.
  for (std::size_t i = 0; i < sizeof(T) * count; ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
  return h;
}

inline bool AllZero(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

// Copies v into a signed long long first: it is evaluated once, prints as a number even from a
// byte field, and compares signed with the int limits. The do/while makes it a single statement,
// usable as the body of an unbraced for. Both limits are inclusive.
#define EXPECT_IN(v, lo, hi)        \
  do {                              \
    const long long v_ = (v);       \
    EXPECT_GE(v_, (lo)) << #v;      \
    EXPECT_LE(v_, (hi)) << #v;      \
  } while (0)

// Every field of a generated club player inside the range its roll allows.
inline void CheckPlayer(const PlayerRecord& p, int index, const SchoolRecord& school, int year_lo,
                        int year_hi, bool own_new_game) {
  // Adds the index to the message of a failure below, which otherwise names only the field.
  SCOPED_TRACE("player " + std::to_string(index));
  EXPECT_EQ(p.index, index);
  EXPECT_EQ(p.prefecture, school.prefecture);
  EXPECT_EQ(p.school, school.school);
  // The reading field is expected to repeat the 8 bytes of the family name, followed by 6 zeros,
  // 14 bytes together.
  EXPECT_EQ(std::memcmp(p.given_reading, p.family_name, 8), 0);
  EXPECT_TRUE(AllZero(p.given_reading + 8, 6));
  EXPECT_EQ(p.sex, 0);
  EXPECT_EQ(Player_UniformNumber(p), 0u);
  EXPECT_EQ(Player_Captain(p), 0u);

  // Inclusive upper limits per face byte; a limit of 0 pins that byte to 0. The father's bytes
  // need a lower table as well, because his third one starts at 4.
  const int limits_face[8] = {32, 64, 17, 176, 91, 0, 3, 0};
  const int limits_mother[8] = {32, 26, 24, 41, 71, 0, 0, 0};
  for (int k = 0; k < 8; ++k) {
    EXPECT_LE(p.face[k], limits_face[k]) << k;
    EXPECT_LE(p.mother_face[k], limits_mother[k]) << k;
  }
  const int father_lo[8] = {0, 0, 4, 0, 0, 0, 0, 0};
  const int father_hi[8] = {32, 52, 25, 42, 42, 0, 5, 0};
  for (int k = 0; k < 8; ++k) EXPECT_IN(p.father_face[k], father_lo[k], father_hi[k]);

  EXPECT_EQ(p.category, 0);
  EXPECT_EQ(p.recruit_answer, 0);
  EXPECT_EQ(p.lineup_block, 0);
  // The code is 0 for first-years up to 2 for third-years, and the strength, stamina and
  // experience ranges below are derived from it.
  const int year = static_cast<int>(Player_Year(p));
  EXPECT_IN(year, year_lo, year_hi);
  EXPECT_IN(Player_HeightBits(p), 22, 63);
  EXPECT_IN(Player_WeightBits(p), 12, 53);
  EXPECT_IN(Player_StarSign(p), 0, 11);
  EXPECT_EQ(Player_Condition(p), 2u);
  EXPECT_EQ(Player_ListValue(p), 0u);

  const int type = static_cast<int>(Player_PlayerType(p));
  EXPECT_TRUE(type <= 10 || type == 13) << type;
  const int position = static_cast<int>(Player_Position(p));
  EXPECT_IN(position, 0, 8);
  const int throwing = static_cast<int>(Player_PitchingForm(p));
  // Only position 0, the pitcher, may have the forms 4 to 7.
  EXPECT_IN(throwing, 0, position == 0 ? 7 : 3);
  const int batting = static_cast<int>(Player_BattingForm(p));
  EXPECT_IN(batting, 0, 6);
  // An odd throwing form allows the batting forms 1, 3, 5 and 6: throwing 3 with batting 2 fails.
  if (throwing & 1) {
    EXPECT_TRUE(batting & 1 || batting == 6);
  }

  // Year 0 gives 250 and so 150 to 430; year 2 gives 750 and so 650 to 930, still below the
  // limit's ceiling of 999.
  const int base_strength = (year + 1) * 250;
  EXPECT_IN(p.strength, base_strength - 100, base_strength + 180);
  EXPECT_EQ(p.strength_max, p.strength);
  EXPECT_IN(p.strength_limit, p.strength, 999);
  EXPECT_IN(p.stamina, 2 * year + 2, 2 * year + 7);
  EXPECT_IN(p.stamina_limit, 12, 15);
  EXPECT_IN(p.experience, 0, (year + 1) * 250 + 100);
  for (int k = 0; k < 4; ++k) EXPECT_IN(p.ranks[k], 1, 16);
  EXPECT_IN(p.temperament, 0, 3);
  for (int k = 0; k < 5; ++k) EXPECT_IN(p.traits[k], 0, 2);
  EXPECT_IN(p.nerve, 45, 200);
  EXPECT_IN(p.mental_110, 45, 200);
  EXPECT_EQ(p.motivation, 128);
  EXPECT_EQ(p.mental_112, 0);
  EXPECT_IN(p.teamwork, 0, 130);
  EXPECT_IN(p.clutch, 50, 150);
  // A limit may not lie below the value it limits: nerve 180 needs 180 to 255, while nerve 60
  // needs 155 to 255. Clutch ends at 150, so its limit needs no such maximum.
  EXPECT_IN(p.nerve_limit, std::max<int>(155, p.nerve), 255);
  EXPECT_EQ(p.mental_110_limit, 255);
  EXPECT_IN(p.motivation_limit, 155, 255);
  EXPECT_IN(p.mental_112_limit, 155, 255);
  EXPECT_IN(p.teamwork_limit, std::max<int>(155, p.teamwork), 255);
  EXPECT_IN(p.clutch_limit, 155, 255);

  // Counts the filled slots to show that they are packed at the front. With slot 0 filled and slot
  // 1 empty, a skill in slot 2 fails, as k is 2 and slots is 1.
  int slots = 0;
  for (int k = 0; k < 6; ++k) {
    const int s = p.skills[k];
    EXPECT_TRUE(s == 0xFFFF || (s >= 0 && s <= 53)) << s;
    if (s != 0xFFFF) {
      EXPECT_EQ(k, slots);
      ++slots;
    }
  }
  EXPECT_GE(slots, 1);

  // Only the current values of the user's team at a new game stop at 14; their maxima may still
  // reach 15, and the batting rank 16.
  const int top = own_new_game ? 14 : 15;
  EXPECT_IN(p.contact, 1, top);
  EXPECT_IN(p.eye, 1, top);
  EXPECT_IN(p.batting_rank, 1, 16);
  EXPECT_IN(p.power, 1, top);
  EXPECT_IN(p.bunt, 1, top);
  EXPECT_IN(p.running, 1, top);
  EXPECT_IN(p.arm, 1, top);
  EXPECT_IN(p.contact_max, p.contact, 15);
  EXPECT_IN(p.eye_max, p.eye, 15);
  EXPECT_IN(p.batting_rank_limit, p.batting_rank, 16);
  EXPECT_IN(p.power_max, p.power, 15);
  EXPECT_IN(p.bunt_max, p.bunt, 15);
  EXPECT_IN(p.running_max, p.running, 15);
  EXPECT_IN(p.arm_max, p.arm, 15);
  // A player fields one to three positions, his own among them, yet the maximum is at least 12
  // even where the current value is 0.
  int fielded = 0;
  for (int q = 0; q < 9; ++q) {
    EXPECT_IN(p.fielding[q], 0, top);
    EXPECT_IN(p.fielding_max[q], std::max<int>(12, p.fielding[q]), 15);
    fielded += p.fielding[q] != 0;
  }
  EXPECT_IN(fielded, 1, 3);
  EXPECT_GT(p.fielding[position], 0);
  EXPECT_IN(p.fielding_rank, 1, top);
  EXPECT_IN(p.fielding_rank_limit, p.fielding_rank, 15);

  EXPECT_IN(p.pitch_repertoire, 0, 6);
  EXPECT_IN(p.control, 1, top);
  EXPECT_IN(p.pitch_power, 1, top);
  EXPECT_IN(p.speed, 1, top);
  EXPECT_IN(p.control_max, p.control, 15);
  EXPECT_IN(p.pitch_power_max, p.pitch_power, 15);
  EXPECT_IN(p.speed_max, p.speed, 15);
  for (int k = 0; k < 6; ++k) {
    // The sixth ball carries its +1 without the cap of the others.
    const int cap = k == 5 ? 8 : 7;
    EXPECT_IN(p.breaking[k], 0, cap);
    // The limits are rolled for fielders too: their balls are 0, but each limit still lies between
    // 5 and the cap.
    EXPECT_IN(p.breaking_limit[k], std::max<int>(5, p.breaking[k]), cap);
    if (position != 0) {
      EXPECT_EQ(p.breaking[k], 0);
    }
  }
  if (position != 0) {
    EXPECT_EQ(p.pitch_repertoire, 0);
  }

  // Listed in the order of the pitching array below, so that equal indices form a pair. The third
  // pitching entry comes from slot 9, out of sequence.
  const U8 batting_growth[9] = {p.contact_growth, p.eye_growth, p.power_growth, p.bunt_growth,
                                p.running_growth, p.arm_growth, p.fielding_growth[0],
                                p.fielding_growth[1], p.fielding_growth[2]};
  if (position == 0) {
    const U8 pitching[9] = {p.pitching_growth[0], p.pitching_growth[1], p.pitching_growth[9],
                            p.pitching_growth[2], p.pitching_growth[3], p.pitching_growth[4],
                            p.pitching_growth[5], p.pitching_growth[6], p.pitching_growth[7]};
    for (int k = 0; k < 9; ++k) {
      EXPECT_IN(pitching[k], 1, 199);
      EXPECT_EQ(batting_growth[k], pitching[k]) << k;
    }
    EXPECT_IN(p.pitching_growth[8], 2, 9);  // the third position's slot, 9 = none
  } else {
    // The list already holds fielding_growth 0 to 2, so the next loop goes on with 3 to 6; slots 7
    // and 8 must be 0 for pitchers and fielders alike.
    for (int k = 0; k < 9; ++k) EXPECT_IN(batting_growth[k], 1, 199);
    for (int k = 3; k < 7; ++k) EXPECT_IN(p.fielding_growth[k], 1, 199);
    EXPECT_IN(p.fielding_rank_growth, 1, 199);
    // What the batting roll left: contact, eye, the third rank at +264 ...
    EXPECT_EQ(p.pitching_growth[0], p.contact);
    EXPECT_EQ(p.pitching_growth[1], p.eye);
    EXPECT_EQ(p.pitching_growth[9], p.batting_rank);
    EXPECT_EQ(p.pitching_growth[2], p.power);
    EXPECT_EQ(p.pitching_growth[6], position);
  }
  EXPECT_EQ(p.fielding_growth[7], 0);
  EXPECT_EQ(p.fielding_growth[8], 0);
  const int course = p.career_course;
  EXPECT_TRUE(course == 0 || course == 2 || course == 4 || course == 7) << course;

  // These checks bite when the caller filled the record with a pattern beforehand, as a field the
  // generator skips would then keep it.
  EXPECT_TRUE(AllZero(&p.stats, sizeof p.stats));
  EXPECT_TRUE(AllZero(&p.practice_menu, sizeof p.practice_menu));
  EXPECT_EQ(p.form_change_days, 0);
  EXPECT_EQ(p.absence_word, 0);
  EXPECT_EQ(p.injury_days, 0);
}

}  // namespace gentest
