// The school record, the director (head coach) and club-manager records, and
// the tables that hold them: the SchoolDatabase of the whole country, the
// DirectorIndex of the user's prefecture and the PrefectureTable.
//
// Layout rows: F(name, offset, size, type, meaning); see data/layout.h.
#pragma once

#include <array>

#include "data/layout.h"

// --- SchoolRecord -------------------------------------------------------------

#define ZRN_SCHOOL_RECORD_LAYOUT(F)                                                                 \
  F(school, 0, 1, U8, "school number within its prefecture; its index in the SchoolDatabase")        \
  F(founding, 1, 1, U8, "0 an established club, 1 a new club (first-year members only)")             \
  F(reserved_2, 2, 1, U8, "")                                                                       \
  F(prefecture, 3, 1, U8, "prefecture 0-48")                                                        \
  F(strength, 4, 1, U8, "strength level 0-6 (player types and director level)")                     \
  F(teacher1_family_row, 5, 2, U16, "family-name row of the first teacher (category 11)")           \
  F(teacher1_given_row, 7, 2, U16, "given-name row of the first teacher")                           \
  F(teacher2_family_row, 9, 2, U16, "family-name row of the second teacher (category 12)")          \
  F(teacher2_given_row, 11, 2, U16, "given-name row of the second teacher")                         \
  F(name, 13, 14, Chars<14>, "school name")                                                         \
  F(name2, 27, 14, Chars<14>, "second form of the school name (SystemRecord mode_flags bit 3)")     \
  F(school_flags, 41, 1, U8, "bit 4: boys' school")                                                 \
  F(reserved_42, 42, 1, U8, "")                                                                     \
  F(team_base, 43, 1, U8, "team base that sets the size of the yearly intake")                      \
  F(team_grades, 44, 8, Bytes<8>, "team grades of the school evaluation; +44..+49 the six "         \
                                  "ability bases of new players")                                   \
  F(reserved_52, 52, 8, Bytes<8>, "")                                                               \
  F(uniform_colours, 60, 12, U16s<6>, "uniform colour choices of parts 1-6 (13+ on parts 2 and 3 "  \
                                      "is a special colour)")                                       \
  F(first_years, 72, 1, U8, "players in the first year")                                            \
  F(second_years, 73, 1, U8, "players in the second year")                                          \
  F(third_years, 74, 1, U8, "players in the third year (the three add up to 50 at most)")           \
  F(manager_count, 75, 1, U8, "club managers 0-6")                                                  \
  F(spring_appearances, 76, 1, U8, "spring national appearances")                                   \
  F(summer_appearances, 77, 1, U8, "summer national appearances")                                   \
  F(spring_titles, 78, 1, U8, "spring national titles")                                             \
  F(summer_titles, 79, 1, U8, "summer national titles")                                             \
  F(reserved_80, 80, 14, Bytes<14>, "")                                                             \
  F(total_wins, 94, 2, U16, "wins over all years")                                                  \
  F(reserved_96, 96, 28, Bytes<28>, "")                                                             \
  F(season_totals, 124, 31, Bytes<31>, "team totals of the season")                                 \
  F(internet_totals, 155, 33, Bytes<33>, "team totals of internet matches")                         \
  F(reserved_188, 188, 796, Bytes<796>, "")                                                         \
  F(registered, 984, 16, Bytes<16>, "the 16 registered members: player index per slot; "            \
                                    "63 or 255 = empty")                                            \
  F(registered_position, 1000, 16, Bytes<16>, "defensive position per slot, 0-8, 9 = bench")        \
  F(batting_place, 1016, 16, Bytes<16>, "batting place per slot, 0-8 first to ninth, 9 = none")     \
  F(reserved_1032, 1032, 1, U8, "")                                                                 \
  F(guide_comments, 1033, 2, Bytes<2>, "two comment numbers of the tournament guide")               \
  F(day_counter, 1035, 2, U16, "day counter")                                                       \
  F(reserved_1037, 1037, 29, Bytes<29>, "")                                                         \
  F(reputation, 1066, 2, U16, "reputation 0-999 (levels at 240, 600 and 900)")                      \
  F(budget, 1068, 2, U16, "club budget, at most 9,999")                                             \
  F(results, 1070, 128, Bytes<128>, "32 titles and results of 4 bytes each")
// The rows run without a gap from 0 to 1197, and the size given here must equal the end of the
// last row: results at 1070 plus 128 bytes is 1198. Words such as teacher1_family_row at 5 and
// day_counter at 1035 sit at odd offsets, so the layout has no room for alignment padding. To give
// a reserved byte a meaning, split its row and keep the sizes adding up; inserting a row would
// move every later field and change SchoolDatabase.
ZRN_DEFINE_RECORD(SchoolRecord, 1198, ZRN_SCHOOL_RECORD_LAYOUT)

#define ZRN_SCHOOL_BITS(B) \
  B(School, BoysSchool, SchoolRecord, school_flags, 4, 1, "1 = boys' school")
ZRN_SCHOOL_BITS(ZRN_BIT_ACCESSORS)

constexpr int REGISTERED_SLOTS = 16;
// What a registered slot holds when it is empty; a new game writes 255, the
// lineup writes 63, and both read as empty.
constexpr U8 REGISTERED_EMPTY = 63;
// Neither marker can collide with a real player: a school has at most 50 players, so valid indices
// are 0-49.
constexpr U8 REGISTERED_EMPTY_NEW_GAME = 255;

// Test slots through this function, not against REGISTERED_EMPTY alone, because a comparison with
// 63 would take the 255 of a new game for player 255.
constexpr bool School_IsEmptySlotValue(U8 v) {
  return v == REGISTERED_EMPTY || v == REGISTERED_EMPTY_NEW_GAME;
}

// Number of players in use: the sum of the three grade counts.
inline int School_PlayerCount(const SchoolRecord& s) {
  // The three bytes are promoted to int before the addition, so the sum cannot wrap at 256. For
  // example 18, 17 and 15 players give 50, and the valid player indices are then 0-49.
  return s.first_years + s.second_years + s.third_years;
}

// Player index held by registered slot k (0-15), or -1 when the slot is empty.
inline int School_RegisteredPlayer(const SchoolRecord& s, int k) {
  // The cast turns a negative k into a huge unsigned index, so k = -1 is reported as far beyond
  // the 16 slots. The test stands before the read because k selects the byte directly.
  if (k < 0 || k >= REGISTERED_SLOTS) Layout_BoundsFault(REGISTERED_SLOTS, static_cast<std::size_t>(k), 1);
  // registered, registered_position and batting_place are parallel arrays, so the same k gives
  // this player's defensive position and batting place.
  const U8 v = s.registered[k];
  // Only 63 and 255 become -1; any other byte is returned as stored, without being compared with
  // School_PlayerCount. Callers must test for -1 before using the result as an index.
  return School_IsEmptySlotValue(v) ? -1 : v;
}

// --- DirectorRecord -----------------------------------------------------------

#define ZRN_DIRECTOR_RECORD_LAYOUT(F)                                                                \
  F(prefecture_word, 0, 2, U16, "bits 10-15 prefecture; bits 0-9 set by generation")                \
  F(school, 2, 1, U8, "school number")                                                               \
  F(family_name, 3, 8, Chars<8>, "family name")                                                      \
  F(given_name, 11, 6, Chars<6>, "given name")                                                       \
  F(level, 17, 1, U8, "level of the director")                                                       \
  F(birth_month, 18, 1, U8, "0 at generation")                                                       \
  F(birth_day, 19, 1, U8, "0 at generation")                                                         \
  F(pitching_form, 20, 1, U8, "pitching-form code")                                                  \
  F(position, 21, 1, U8, "former position 0-8")                                                      \
  F(reserved_22, 22, 1, U8, "")                                                                      \
  F(face, 23, 8, Bytes<8>, "portrait parts (+25 is 3, +28 and +30 are 0 at generation)")             \
  F(batting_form, 31, 1, U8, "batting-form code")                                                    \
  F(abilities, 32, 10, U16s<5>, "five abilities (the event plug-ins compare them with 400)")         \
  F(reserved_42, 42, 2, Bytes<2>, "")                                                                \
  F(recruiting, 44, 2, U16, "recruiting power 0-999; its grade sets the intake count")               \
  F(ability, 46, 2, U16, "ability (level x 50 + 0-149 at generation)")                               \
  F(standing, 48, 2, U16, "standing 0-999")                                                        \
  F(first_ability, 50, 2, U16, "first ability (level x 50 + 140, plus or minus 20)")                 \
  F(policy, 52, 4, U32, "policy word: bits 0-1 base; 3-bit lineup weightings at 2, 5, 8, 11; "      \
                        "4-bit field at 14; 7-bit fields at 18 and 25")                              \
  F(tendencies, 56, 20, U32s<5>, "five words of tactical tendencies: 7-bit fields at bits 0, 7 "     \
                                 "and 14, an 11-bit field at bit 21")                                \
  F(counter_76, 76, 1, U8, "low nibble cleared when a new game is made")                             \
  F(reserved_77, 77, 5, Bytes<5>, "")                                                                \
  F(daily_item, 82, 1, U8, "cleared every day")                                                      \
  F(reserved_83, 83, 2, Bytes<2>, "")
// The last row ends at 83 + 2 = 85, an odd size, so records packed in an array alternate between
// even and odd starts: entry 1 starts at byte 85 and its policy word at byte 137. Code must
// therefore not assume that the U16 and U32 fields are aligned. Since prefecture_word carries
// other bits below the prefecture, prefecture 12 is stored as 12 x 1024 plus those bits and has to
// be read through its bit accessor.
ZRN_DEFINE_RECORD(DirectorRecord, 85, ZRN_DIRECTOR_RECORD_LAYOUT)

#define ZRN_DIRECTOR_BITS(B)                                                                          \
  B(Director, Prefecture, DirectorRecord, prefecture_word, 10, 6, "prefecture 0-48")                  \
  B(Director, PolicyBase, DirectorRecord, policy, 0, 2, "0-3")                                        \
  B(Director, PitcherWeighting, DirectorRecord, policy, 2, 3, "pitchers: speed against breaking")     \
  B(Director, BatterWeighting, DirectorRecord, policy, 5, 3, "batters: contact against power")        \
  B(Director, FieldingWeighting, DirectorRecord, policy, 8, 3, "both: own fielding against arm")      \
  B(Director, RunnerWeighting, DirectorRecord, policy, 11, 3, "batters: running against bunting")     \
  B(Director, Insight, DirectorRecord, policy, 14, 4, "1-5")                                          \
  B(Director, TakeTendency, DirectorRecord, policy, 18, 7, "30-70")                                   \
  B(Director, BuntTendency, DirectorRecord, policy, 25, 7, "30-70")
ZRN_DIRECTOR_BITS(ZRN_BIT_ACCESSORS)

// Field f (0-3) of tendency word w (0-4): fields 0-2 are 7 bits at bits 0, 7
// and 14; field 3 is 11 bits at bit 21.
constexpr int DIRECTOR_TENDENCY_WORDS = 5;
// With five words this makes 20 tendencies, numbered w x 4 + f where a single number is needed:
// word 2, field 3 is number 11.
constexpr int DIRECTOR_TENDENCY_FIELDS = 4;

// Gives the lowest bit of the field: 0, 7, 14 and 21 for f = 0 to 3. The wider field has to stay
// last, since the start is computed as if every field before it were 7 bits wide. f is not checked
// here; Director_CheckTendency does that first.
inline unsigned Director_TendencyLo(int f) { return static_cast<unsigned>(7 * f); }
// The widths 7 + 7 + 7 + 11 fill the 32-bit word exactly. Fields 0-2 can therefore hold 0-127 and
// field 3 can hold 0-2047.
inline unsigned Director_TendencyWidth(int f) { return f == 3 ? 11u : 7u; }

// Shared by the getter and the setter, which call it before they index the words or work out a
// shift.
inline void Director_CheckTendency(int w, int f) {
  // Both indices are tested separately because the combined number alone would let a bad pair
  // through: w = 0, f = 4 gives 4, which is below 20 but names no field of word 0.
  if (w < 0 || w >= DIRECTOR_TENDENCY_WORDS || f < 0 || f >= DIRECTOR_TENDENCY_FIELDS) {
    // The fault is reported as an index into the 20 tendencies taken as one list, so w = 5, f = 0
    // is reported as 20 of 20. A negative result becomes a huge unsigned value through the cast.
    Layout_BoundsFault(DIRECTOR_TENDENCY_WORDS * DIRECTOR_TENDENCY_FIELDS,
                       static_cast<std::size_t>(w * DIRECTOR_TENDENCY_FIELDS + f), 1);
  }
}
// Returns the raw unsigned field value with no scaling or sign. For w = 2, f = 3 it takes 11 bits
// from bit 21 of tendencies[2], the word at byte 64 of the record.
inline unsigned Director_Tendency(const DirectorRecord& d, int w, int f) {
  // This has to come first: w indexes the array below, and an f of 5 or more would ask for a shift
  // of 35 or higher on a 32-bit word.
  Director_CheckTendency(w, f);
  return Bits_Get(d.tendencies[w], Director_TendencyLo(f), Director_TendencyWidth(f));
}
// v should fit its field, 0-127 for fields 0-2 and 0-2047 for field 3.
inline void Director_SetTendency(DirectorRecord& d, int w, int f, unsigned v) {
  Director_CheckTendency(w, f);
  // The word is read, changed and stored whole, because four tendencies share it; assigning v
  // directly would wipe out the other three.
  d.tendencies[w] = Bits_With(d.tendencies[w], Director_TendencyLo(f), Director_TendencyWidth(f), v);
}

// --- ManagerRecord ------------------------------------------------------------

#define ZRN_MANAGER_RECORD_LAYOUT(F)                                                                  \
  F(index_word, 0, 1, U8, "bits 0-4 index 0-5; bit 5 female")                                         \
  F(family_name, 1, 8, Chars<8>, "family name")                                                       \
  F(given_name, 9, 6, Chars<6>, "given name")                                                         \
  F(reading, 15, 14, Chars<14>, "reading of the name")                                                \
  F(face, 29, 8, Bytes<8>, "portrait: +29 a x 11 + b, +30, +31, +32, +33 parts, +34 set by "          \
                           "generation, +35 part 0-4, +36 set by generation")                         \
  F(body, 37, 1, U8, "bits 0-1 grade - 1; bits 2-7 height - 136 cm")                                  \
  F(figure, 38, 2, U16, "a female manager's measurements: bits 0-4 + 68, bits 5-9 + 50, "             \
                        "bits 10-15 + 68 cm (0 for a male manager)")                                  \
  F(blood_type, 40, 1, U8, "0 A, 1 B, 2 O, 3 AB")                                                     \
  F(hidden, 41, 1, U8, "non-zero hides the manager from the data change list")                        \
  F(abilities, 42, 8, Bytes<8>, "eight abilities 1-15")                                               \
  F(sign_task, 50, 1, U8, "low nibble star sign 0-11; high nibble set by generation")                 \
  F(task_prefecture, 51, 1, U8, "prefecture of the current task (255 = none)")                        \
  F(task_school, 52, 1, U8, "school of the current task (255 = none)")                                \
  F(task_code, 53, 1, U8, "task code (8 = scouting another school)")                                  \
  F(reserved_54, 54, 4, Bytes<4>, "")
// Several fields are stored with an offset or share a byte, so raw values mislead. A second-grade
// manager 160 cm tall has body (160 - 136) x 4 + 1 = 97, and the six height bits reach from 136 to
// 199 cm. A female manager with index 3 has index_word 32 + 3 = 35, so comparing the raw byte with
// an index fails for her. Check the female bit before using figure: the 0 of a male manager would
// otherwise decode as 68, 50 and 68 cm.
ZRN_DEFINE_RECORD(ManagerRecord, 58, ZRN_MANAGER_RECORD_LAYOUT)

#define ZRN_MANAGER_BITS(B)                                                            \
  B(Manager, Index, ManagerRecord, index_word, 0, 5, "0-5")                            \
  B(Manager, Female, ManagerRecord, index_word, 5, 1, "1 = female")                    \
  B(Manager, Year, ManagerRecord, body, 0, 2, "grade - 1")                             \
  B(Manager, HeightBits, ManagerRecord, body, 2, 6, "height - 136 cm")                 \
  B(Manager, BustBits, ManagerRecord, figure, 0, 5, "bust - 68 cm")                    \
  B(Manager, WaistBits, ManagerRecord, figure, 5, 5, "waist - 50 cm")                  \
  B(Manager, HipBits, ManagerRecord, figure, 10, 6, "hip - 68 cm")                     \
  B(Manager, StarSign, ManagerRecord, sign_task, 0, 4, "0-11")                         \
  B(Manager, HighNibble, ManagerRecord, sign_task, 4, 4, "set by generation")
ZRN_MANAGER_BITS(ZRN_BIT_ACCESSORS)

constexpr int SCHOOL_MANAGERS = 6;
using ManagerTable = std::array<ManagerRecord, SCHOOL_MANAGERS>;
// Six records of 58 bytes. The table has this size whatever manager_count says, so a loop over the
// managers in use must take its limit from the school record.
static_assert(sizeof(ManagerTable) == 348);

// --- Tables -------------------------------------------------------------------

constexpr int PREFECTURES = 49;
// School numbers run 0-219 and fit the one-byte school fields, which leaves 255 free to mean no
// school in a manager's task_school.
constexpr int SCHOOLS_PER_PREFECTURE = 220;
// One fewer than SCHOOLS_PER_PREFECTURE: the highest school number with an entry here is 218, so a
// loop over directors must use this constant and not the 220 of the database.
constexpr int DIRECTOR_INDEX_ENTRIES = 219;

// Every school of the country: prefecture p starts at byte 263,560 x p,
// school s of it at 1,198 x s within that.
using SchoolDatabase = std::array<std::array<SchoolRecord, SCHOOLS_PER_PREFECTURE>, PREFECTURES>;
// 49 x 220 x 1,198 bytes. School 10 of prefecture 2 starts at 2 x 263,560 + 10 x 1,198 = 539,100.
// At over 12 MB the table is too big for a default Windows thread stack, so keep it in static or
// heap storage.
static_assert(sizeof(SchoolDatabase) == 12914440);

// The DirectorRecord of each school of the user's prefecture, by school number.
using DirectorIndex = std::array<DirectorRecord, DIRECTOR_INDEX_ENTRIES>;
// 219 x 85 bytes, which holds only while DirectorRecord has no padding; rounding it up to 88 would
// shift every entry after the first. The index has no prefecture dimension, so a school number
// alone selects the entry, and school 10 starts at byte 850.
static_assert(sizeof(DirectorIndex) == 18615);

// school_count is a byte and could express up to 255, more than the 220 rows a prefecture has in
// SchoolDatabase, so a loop limited by it must also stay below SCHOOLS_PER_PREFECTURE.
#define ZRN_PREFECTURE_ROW_LAYOUT(F)                               \
  F(reserved_0, 0, 2, Bytes<2>, "")                               \
  F(school_count, 2, 1, U8, "number of schools of the prefecture") \
  F(reserved_3, 3, 2, Bytes<2>, "")
// Five bytes per row, so the school count of prefecture p lies at byte 5 x p + 2; for prefecture
// 12 that is byte 62.
ZRN_DEFINE_RECORD(PrefectureRow, 5, ZRN_PREFECTURE_ROW_LAYOUT)

using PrefectureTable = std::array<PrefectureRow, PREFECTURES>;
// 49 rows of 5 bytes, indexed by the same prefecture number 0-48 as the first dimension of
// SchoolDatabase.
static_assert(sizeof(PrefectureTable) == 245);
