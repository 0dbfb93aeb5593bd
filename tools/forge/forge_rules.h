// The rules of the forged world: the prefectures, the shape of each
// prefecture's schools and the ranges of every generated value. The world
// builder draws inside these ranges and the checker holds any game folder
// to them, so both read them from here.
#pragma once

#include <array>
#include <cstdint>

namespace forge {

inline constexpr int kPrefectures = 49;
inline constexpr int kRegions = 10;

struct PrefectureRule {
  const char* name;  // UTF-8
  int region;        // region 0..9 (bits 6..9 of the row's first word)
  int kind;          // index of the prefecture's own school-kind word, 0..3
  int schools;       // schools of the full world
};

// In the game's order: 0 北北海道 ... 13 東東京, 14 西東京, 15 神奈川 ... 48 沖縄.
extern const std::array<PrefectureRule, kPrefectures> kPrefectureRules;

// Bounds of a prefecture's school count in any world, and the count of the
// small world that tests use.
inline constexpr int kMinSchools = 1;
inline constexpr int kMaxSchools = 218;
inline constexpr int kSmallWorldSchools = 6;

// School kinds (bits 0..3 of SchoolRecord +41): 0..3 the prefectures' own
// words, 4 to 10 city, town, village, union, private, national and public.
inline constexpr int kKindCity = 4;
inline constexpr int kKindTown = 5;
inline constexpr int kKindPrivate = 8;
inline constexpr int kKindLast = 10;

// Strength tiers: powerhouses 5..6, middling 3..4, weak 0..2.
enum Tier { kWeak = 0, kMiddling = 1, kPowerhouse = 2 };
inline constexpr Tier TierOf(int strength) {
  return strength >= 5 ? kPowerhouse : strength >= 3 ? kMiddling : kWeak;
}

// Powerhouses per prefecture of n schools (2 to 4; never more than n), and
// the middling ones (about a fifth, at least one where the schools allow).
int PowerhouseCount(int schools);
int MiddlingCount(int schools);

// The grade bands of the team values (+43..+51): a value is stored as the
// lower bound of its band, grade 0 best.
inline constexpr std::array<int, 7> kBandValue = {240, 210, 170, 120, 70, 30, 0};
// The team values that hold the batting bases (contact and eye, power)
// and the pitching base.
inline constexpr int kContactBaseOffset = 44;
inline constexpr int kPowerBaseOffset = 45;
inline constexpr int kFieldingBaseOffset = 47;
inline constexpr int kPitchingBaseOffset = 48;
// The team value whose grade decides how often each ability base of a
// generated player gets the larger of its two bonuses.
inline constexpr int kBonusBaseOffset = 49;

// Ranges that a school of strength s keeps (index s = 0..6).
struct StrengthRule {
  int grade_lo, grade_hi;            // grades of the six ability bases +44..+49
  int reputation_lo, reputation_hi;  // +1066
  int year_lo, year_hi;              // players of the second and of the third year
  int managers_lo, managers_hi;      // +75
  int budget_lo, budget_hi;          // +1068
  // Grades added to the pitching base (+48), to the contact-and-eye base
  // (+44), to the power base (+45), to the bonus base (+49) and to the
  // fielding base (+47). The match turns a pitcher's control into walks so
  // sparingly that the powerhouses' pitchers all sit at the bottom grade
  // and their players draw the larger bonus as seldom as the grades allow:
  // the generator draws a pitcher's control and his speed from the same
  // pitching base, so only fewer and smaller bonuses lower his control
  // without a grade of its own. With the strongest schools' pitchers a
  // grade above the bottom, the national walks fell short of the real
  // tournaments' in some worlds. Their batting sits two grades lower than
  // their other values, so that hitters who meet such pitchers do not run
  // up the score and strike out as often as in the real tournaments. Their
  // fielding sits a grade or two lower as well: with fielders who reach
  // every ball the powerhouses made hardly an error and held national teams
  // below four runs. The weak schools' batting and fielding sit a grade
  // higher and their pitching a grade lower: their runs were too few
  // against each other in the smaller prefectures, and a powerhouse ran up
  // the margin against them. The middling schools' fielding sits two
  // grades lower (see kStrengthRules).
  int pitching_shift = 0;
  int contact_shift = 0;
  int power_shift = 0;
  int bonus_shift = 0;
  int fielding_shift = 0;
};

// The grades a school of this rule adds to its team value at `offset`.
inline int GradeShift(const StrengthRule& rule, int offset) {
  if (offset == kPitchingBaseOffset) return rule.pitching_shift;
  if (offset == kContactBaseOffset) return rule.contact_shift;
  if (offset == kPowerBaseOffset) return rule.power_shift;
  if (offset == kBonusBaseOffset) return rule.bonus_shift;
  if (offset == kFieldingBaseOffset) return rule.fielding_shift;
  return 0;
}
extern const std::array<StrengthRule, 7> kStrengthRules;

// Value ranges of the other school fields.
inline constexpr int kEmblem1Hi = 55;   // +52: 1..55
inline constexpr int kEmblem2Hi = 71;   // +54: 0..71
inline constexpr int kEmblem3Hi = 119;  // +56: 0..119
inline constexpr int kBuildingHi = 5;   // +58
inline constexpr int kFlagHi = 7;       // +59
// Uniform parts 1..6 (+60..+70): highest choice; parts 2 and 3 go to 18
// (13 and above a special colour).
inline constexpr std::array<int, 6> kUniformHi = {16, 18, 18, 16, 16, 16};
// The 11-bit value of +41 bits 5..15 that a new school starts from.
inline constexpr int kSchoolWordValue = 30;
inline constexpr int kDayCounter = 35;  // +1035
// +1039..+1065: the practice items a school starts with.
extern const std::array<std::uint8_t, 27> kPracticeUnlocks;

// The new-game date: April 1 of game year 0.
inline constexpr int kFirstMonth = 3;  // 0 = January

// The new game's known schools: ten prefecture bytes at system +62 and ten
// signed 16-bit school numbers at +72, one strong school per region.
inline constexpr int kKnownSchools = 10;
inline constexpr std::size_t kKnownPrefectures = 62;
inline constexpr std::size_t kKnownNumbers = 72;

// Record books: per counting record (entries 1..20 in pairs), the ranges of
// entry A and entry B of each book. Book 0 spring, 1 summer, 2 in-school
// (also the internet book's default).
struct RecordRange {
  int a_lo, a_hi, b_lo, b_hi;
};
inline constexpr int kCountingRecords = 10;
extern const std::array<std::array<RecordRange, kCountingRecords>, 3> kRecordRanges;
// Batting average x 1,000 of entry 0, per book.
extern const std::array<RecordRange, 3> kAverageRanges;

// Shortcut catalogues: season numbers 1..35, match numbers 1..55.
inline constexpr int kSeasonCommands = 35;
inline constexpr int kMatchCommands = 55;

// The recruiting list: 200 entries; girls are about one in four.
inline constexpr int kRecruits = 200;

}  // namespace forge
