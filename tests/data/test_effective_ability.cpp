/*
 * Checks the ability value that results from a player's stored bytes, skills and position, and the
 * table that maps prefectures to regions. Each table row describes a player by raw offsets; Make
 * builds the record, and Player_EffectiveAbility is asked for one kind of value. Working with
 * offsets rather than member names also pins the record layout. A further test makes sure that
 * asking for a value leaves the record unchanged.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <cstring>
#include <string>

#include "data/effective_ability.h"
#include "data/regions.h"

namespace {

struct Field {
  int offset;
  int width;  // 1 or 2 bytes
  int value;
};

struct Case {
  const char* what;
  // An initializer_list does not own its elements. Here they live as long as the Case they
  // initialize, so a Case copied out of its scope would point at dead storage.
  std::initializer_list<Field> fields;
  std::initializer_list<int> skills;
  int position;
  // A plain number instead of an enum, so that a row can ask for a kind beyond the valid ones,
  // such as 16.
  unsigned kind;
  unsigned expected;
};

PlayerRecord Make(const Case& c) {
  PlayerRecord p{};
  // Fields are written first, then skills, then the position. A field aimed at the skill slots or
  // at byte 83 would be overwritten by the later steps.
  for (const Field& f : c.fields) {
    if (f.width == 2) {
      Rec_SetU16(p, static_cast<std::size_t>(f.offset), static_cast<U16>(f.value));
    } else {
      Rec_SetU8(p, static_cast<std::size_t>(f.offset), static_cast<U8>(f.value));
    }
  }
  int slot = 0;
  // Skills fill two-byte slots at 127, 129 and so on. Slots without an entry stay 0, which like -1
  // adds nothing.
  for (int s : c.skills) Rec_SetI16(p, 127 + 2 * static_cast<std::size_t>(slot++), static_cast<I16>(s));
  Rec_SetU8(p, 83, static_cast<U8>(c.position << 4));
  return p;
}

TEST(EffectiveAbility, Table) {
  // Stored value, skill bonuses and a clamp combine: control 14 with skills 6 and 7 makes 18 and
  // is held at 15. In these rows kind 5 reads offset 202 plus the position, so position 7 uses
  // 209. Skill 44 adds 3, which with 4 stored and 2 from skill 41 gives kind 12 its 9. Skill 49
  // lifts mental to a higher step, 29 to 30 but 31 to 70, and it runs after skill 48: 10 becomes
  // 100, then 120.
  const Case cases[] = {
      {"stored control 15 stays", {{228, 1, 15}}, {}, 0, EA_CONTROL, 15},
      {"contact 0 is raised to 1", {{141, 1, 0}}, {}, 0, EA_CONTACT, 1},
      {"power 0 is raised to 1", {}, {}, 0, EA_POWER, 1},
      {"eye 0 is raised to 1", {}, {}, 0, EA_EYE, 1},
      {"infield bonus alone is 0", {}, {}, 0, EA_INFIELD_BONUS, 0},
      {"outfield bonus alone is 0", {}, {}, 0, EA_OUTFIELD_BONUS, 0},
      {"control 14 + 3 + 1 clamps at 15", {{228, 1, 14}}, {6, 7}, 0, EA_CONTROL, 15},
      {"contact 1 with 大振り", {{141, 1, 1}}, {20}, 0, EA_CONTACT, 1},
      {"contact 3 with 大振り and アッパー", {{141, 1, 3}}, {20, 28}, 0, EA_CONTACT, 1},
      {"power 0 with ダウンスイング", {}, {29}, 0, EA_POWER, 1},
      {"pitch power adds 重い球 and 豪腕", {{231, 1, 5}}, {2, 8}, 0, EA_PITCH_POWER, 9},
      {"stamina 16-bit with スタミナ+3", {{99, 2, 10}}, {47}, 0, EA_STAMINA, 13},
      {"stamina of 1,200 clamps at 15", {{99, 2, 1200}}, {}, 0, EA_STAMINA, 15},
      {"running with 神速", {{160, 1, 7}}, {37, 31}, 0, EA_RUNNING, 11},
      {"bunt with バント+2", {{157, 1, 4}}, {26}, 0, EA_BUNT, 6},
      {"eye with 大振り", {{144, 1, 6}}, {20}, 0, EA_EYE, 4},
      {"outfielder: 40/41 not on kind 3", {{202, 1, 5}}, {40, 41}, 7, EA_MATCH_PITCHER_FIELD, 5},
      {"outfielder: 40/41 not on kind 4", {{224, 1, 5}}, {40, 41}, 7, EA_FIELD_RANK, 5},
      {"outfielder: 40/41 not on kind 5", {{209, 1, 5}}, {40, 41}, 7, EA_OWN_POSITION, 5},
      {"outfielder: 鉄壁 on kind 3", {{202, 1, 5}}, {44}, 7, EA_MATCH_PITCHER_FIELD, 8},
      {"outfielder: 鉄壁 on kind 5", {{209, 1, 5}}, {44}, 7, EA_OWN_POSITION, 8},
      {"outfielder: 外野守備+1 on kind 4", {{224, 1, 5}}, {42}, 6, EA_FIELD_RANK, 6},
      {"outfielder: 外野守備+1 on kind 5", {{208, 1, 5}}, {42}, 6, EA_OWN_POSITION, 6},
      {"outfielder: 外野守備+1 not on kind 3", {{202, 1, 5}}, {42}, 6, EA_MATCH_PITCHER_FIELD, 5},
      {"infielder: 内野守備+2 on kind 3", {{202, 1, 5}}, {41}, 3, EA_MATCH_PITCHER_FIELD, 7},
      {"shortstop reads +207", {{207, 1, 9}, {202, 1, 1}}, {}, 5, EA_OWN_POSITION, 9},
      {"position 8 reads +210", {{210, 1, 11}, {202, 1, 1}}, {}, 8, EA_OWN_POSITION, 11},
      {"kind 12 ignores the position", {{202, 1, 4}}, {41, 44}, 7, EA_PITCHER_FIELD, 9},
      {"kind 13 sums the infield bonuses", {}, {40, 41, 44}, 0, EA_INFIELD_BONUS, 6},
      {"kind 14 sums the outfield bonuses", {}, {42, 44}, 0, EA_OUTFIELD_BONUS, 4},
      {"a skill in two slots counts once", {{228, 1, 5}}, {5, 5}, 0, EA_CONTROL, 7},
      {"-1 is no skill", {{228, 1, 5}}, {-1, 0}, 0, EA_CONTROL, 5},
      {"mental 29 with 気合い", {{114, 1, 29}}, {49}, 0, EA_MENTAL, 30},
      {"mental 30 with 気合い", {{114, 1, 30}}, {49}, 0, EA_MENTAL, 30},
      {"mental 31 with 気合い", {{114, 1, 31}}, {49}, 0, EA_MENTAL, 70},
      {"mental 239 with 気合い", {{114, 1, 239}}, {49}, 0, EA_MENTAL, 240},
      {"mental 241 with 気合い", {{114, 1, 241}}, {49}, 0, EA_MENTAL, 241},
      {"mental 255 with 気合い", {{114, 1, 255}}, {49}, 0, EA_MENTAL, 254},
      {"mental 255 without skills", {{114, 1, 255}}, {}, 0, EA_MENTAL, 254},
      {"明鏡止水 reads the limit, then 気合い lifts", {{114, 1, 10}, {108, 1, 100}}, {48, 49}, 0, EA_MENTAL, 120},
      {"nerve: 明鏡止水 reads +107", {{113, 1, 10}, {107, 1, 200}}, {48}, 0, EA_NERVE, 200},
      {"nerve: 気合い does nothing", {{113, 1, 31}}, {49}, 0, EA_NERVE, 31},
      {"nerve 255 gives 254", {{113, 1, 255}}, {}, 0, EA_NERVE, 254},
      // A damaged position nibble of 12 is no position: no base for the
      // own position, no position-bound bonus, 鉄壁 still counts.
      {"position 12: kind 5 has no base", {{211, 1, 9}, {214, 1, 9}}, {40, 42, 44}, 12, EA_OWN_POSITION, 3},
      {"position 12: kind 4 only 鉄壁", {{224, 1, 4}}, {40, 42, 44}, 12, EA_FIELD_RANK, 7},
      {"position 12: kind 3 only 鉄壁", {{202, 1, 4}}, {41, 44}, 12, EA_MATCH_PITCHER_FIELD, 7},
      {"kind 16 gives 0", {{228, 1, 9}}, {}, 0, 16, 0},
  };
  for (const Case& c : cases) {
    const PlayerRecord p = Make(c);
    EXPECT_EQ(Player_EffectiveAbility(p, c.kind), c.expected) << c.what;
  }
}

TEST(EffectiveAbility, ReadsWithoutWriting) {
  // Make ignores the text, kind and expected value, so those are fillers here. The skills chosen
  // affect control, mental and nerve.
  PlayerRecord p = Make({"", {{228, 1, 14}, {114, 1, 31}}, {6, 49, 48}, 3, EA_CONTROL, 0});
  const PlayerRecord before = p;
  // Kinds 16 to 19 are included to cover the out-of-range path as well.
  for (unsigned k = 0; k < 20; ++k) (void)Player_EffectiveAbility(p, k);
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}

TEST(Regions, SchoolListRegionsFollowThePrefectureTable) {
  // The school lists' region plates: 0-1 → 0, 2-7 → 1, 8-12 → 2, 13-14 → 3,
  // 15 → 2, 16-19 → 4, 20 → 2, 21 → 4, 22-25 → 5, 26-31 → 6, 32-36 → 7,
  // 37-40 → 8, 41-48 → 9.
  const int bounds[][3] = {{0, 1, 0},   {2, 7, 1},   {8, 12, 2},  {13, 14, 3}, {15, 15, 2},
                           {16, 19, 4}, {20, 20, 2}, {21, 21, 4}, {22, 25, 5}, {26, 31, 6},
                           {32, 36, 7}, {37, 40, 8}, {41, 48, 9}};
  // Both ends of a range are inclusive, and together the ranges cover prefectures 0 to 48 without
  // a gap.
  for (const auto& b : bounds) {
    for (int p = b[0]; p <= b[1]; ++p) EXPECT_EQ(RegionOfPrefecture[static_cast<std::size_t>(p)], b[2]) << p;
  }
  // The text is compared as raw bytes, so the encoding of the source file has no influence.
  EXPECT_EQ(std::string(SchoolKindPrefix[3]), "\x8c\xa7\x97\xa7");  // 県立
}

}  // namespace
