// The game-wide tables saved with every slot: alumni, record books, event
// plug-in states, the recruiting list, the tournament entrant list, the
// tournament header with its team and node entries, and the tournament-mode
// list.
//
// Layout rows: F(name, offset, size, type, meaning); see data/layout.h.
#pragma once

#include <array>

#include "data/layout.h"

// --- ObRecord (alumni) ----------------------------------------------------------
//
// Built from a leaving player's PlayerRecord; from +82 on, the ability block
// keeps the player's order one byte earlier (ob +82 = player +83), except
// +142..+144, which take the third batting pair in place of the eye values.

#define ZRN_OB_RECORD_LAYOUT(F)                                                                     \
  F(index, 0, 1, U8, "index in the alumni table; 255 = empty entry")                                 \
  F(reserved_1, 1, 2, Bytes<2>, "")                                                                 \
  F(family_name_id, 3, 2, U16, "family-name row (player +3)")                                       \
  F(name_word, 5, 2, U16, "bits 0-9 given-name row (player +5 bits 0-9)")                           \
  F(family_name, 7, 8, Chars<8>, "family name")                                                     \
  F(given_name, 15, 6, Chars<6>, "given name")                                                      \
  F(reserved_21, 21, 14, Bytes<14>, "")                                                             \
  F(given_reading, 35, 14, Chars<14>, "player +35")                                                 \
  F(sex, 49, 2, U16, "player +49")                                                                  \
  F(face, 51, 8, Bytes<8>, "portrait: +51 and +54..+58 from the player, +52 and +53 rolled")         \
  F(reserved_59, 59, 20, Bytes<20>, "")                                                             \
  F(body_word, 79, 2, U16, "player +79 without the year bits 2-3")                                  \
  F(sign_blood, 81, 1, U8, "star sign and blood type (player +81)")                                 \
  F(position_type, 82, 1, U8, "type and position (player +83)")                                     \
  F(form_word, 83, 2, U16, "bits 0-11 pitching and batting forms (player +84)")                     \
  F(reserved_85, 85, 29, Bytes<29>, "")                                                             \
  F(experience, 114, 2, U16, "experience (player +115)")                                            \
  F(ranks, 116, 5, Bytes<5>, "player +117..+121")                                                   \
  F(traits, 121, 5, Bytes<5>, "player +122..+126")                                                  \
  F(skills, 126, 12, U16s<6>, "six skill slots: the low byte of the player's, sign-extended")       \
  F(reserved_138, 138, 1, U8, "")                                                                   \
  F(contact_max, 139, 1, U8, "player +140")                                                         \
  F(contact, 140, 1, U8, "player +141")                                                             \
  F(reserved_141, 141, 1, U8, "player +142")                                                        \
  F(batting_rank_limit, 142, 1, U8, "low byte of player +146")                                      \
  F(batting_rank, 143, 1, U8, "player +148")                                                        \
  F(reserved_144, 144, 1, U8, "player +149")                                                        \
  F(reserved_145, 145, 4, Bytes<4>, "")                                                             \
  F(power_max, 149, 2, U16, "player +150")                                                          \
  F(power, 151, 2, U16, "player +152")                                                              \
  F(reserved_153, 153, 2, Bytes<2>, "player +154")                                                  \
  F(bunt_max, 155, 1, U8, "player +156")                                                            \
  F(bunt, 156, 1, U8, "player +157")                                                                \
  F(reserved_157, 157, 1, U8, "player +158")                                                        \
  F(running_max, 158, 1, U8, "player +159")                                                         \
  F(running, 159, 1, U8, "player +160")                                                             \
  F(reserved_160, 160, 1, U8, "player +161")                                                        \
  F(arm_max, 161, 2, U16, "player +162")                                                            \
  F(arm, 163, 1, U8, "player +164")                                                                 \
  F(reserved_164, 164, 1, U8, "player +165")                                                        \
  F(fielding_max, 165, 36, I32s<9>, "player +166..+201")                                            \
  F(fielding, 201, 9, Bytes<9>, "player +202..+210")                                                \
  F(reserved_210, 210, 9, Bytes<9>, "player +211..+219")                                            \
  F(fielding_rank_limit, 219, 4, I32, "player +220")                                                \
  F(fielding_rank, 223, 1, U8, "player +224")                                                       \
  F(reserved_224, 224, 1, U8, "player +225")                                                        \
  F(pitch_repertoire, 225, 1, U8, "player +226")                                                    \
  F(control_max, 226, 1, U8, "player +227")                                                         \
  F(control, 227, 1, U8, "player +228")                                                             \
  F(reserved_228, 228, 1, U8, "player +229")                                                        \
  F(pitch_power_max, 229, 1, U8, "player +230")                                                     \
  F(pitch_power, 230, 1, U8, "player +231")                                                         \
  F(reserved_231, 231, 1, U8, "player +232")                                                        \
  F(speed_max, 232, 1, U8, "player +233")                                                           \
  F(speed, 233, 1, U8, "player +234")                                                               \
  F(reserved_234, 234, 1, U8, "player +235")                                                        \
  F(breaking_limit, 235, 6, Bytes<6>, "player +236..+241")                                          \
  F(breaking, 241, 6, Bytes<6>, "player +242..+247")                                                \
  F(reserved_247, 247, 6, Bytes<6>, "player +248..+253")                                            \
  F(reserved_253, 253, 847, Bytes<847>, "")                                                         \
  F(counter_1100, 1100, 1, U8, "18 when the record is made")                                        \
  F(pitching_summary, 1101, 1, U8, "(control + pitch power + speed) / 3")                           \
  F(batting_summary, 1102, 1, U8, "(contact + eye + power) / 3")                                    \
  F(fielding_summary, 1103, 1, U8, "(arm + fielding rank + fielding at the own position) / 3")      \
  F(path_code, 1104, 1, U8, "path after school, 0-5")                                               \
  F(years_since_graduation, 1105, 1, U8, "0 when made; 255 for the alumni of a new game")           \
  F(reserved_1106, 1106, 1, U8, "0 when made")
// The rows cover bytes 0 to 1106 without a gap, and the last one, 1106 + 1, gives the 1107 passed
// here. Wide fields start at odd offsets, such as the I32 at +219, so padding must not creep in.
// Up to +81 the described offsets match the player's; from +82 they run one lower, so contact at
// +140 comes from player +141. No row is described as keeping the eye value, so batting_summary
// cannot be worked out again from the record alone.
ZRN_DEFINE_RECORD(ObRecord, 1107, ZRN_OB_RECORD_LAYOUT)

constexpr int OB_ENTRIES = 250;
// Real indexes run from 0 to 249, so 255 cannot be one of them and still fits the byte at +0. Zero
// is a valid index: an entry cleared to zeros reads as alumnus 0, so emptying the table means
// writing 255 into each entry.
constexpr U8 OB_EMPTY = 255;
using ObTable = std::array<ObRecord, OB_ENTRIES>;
// 250 x 1,107 = 276,750. The check stops the build when the entry count, the record size or the
// packing changes, since that would alter the bytes the table takes in a saved slot.
static_assert(sizeof(ObTable) == 276750);

// --- RecordBook -------------------------------------------------------------------

#define ZRN_RECORD_ENTRY_LAYOUT(F)                                                       \
  F(value, 0, 4, U32, "count, or batting average x 1,000")                             \
  F(games, 4, 4, U32, "the school's games of the kind the value covers")                \
  F(year, 8, 4, U32, "year value (the edition of the tournament)")                      \
  F(flag, 12, 4, U32, "1 in batting-average entries written by the match records")      \
  F(family_name, 16, 8, Chars<8>, "family name")                                        \
  F(given_name, 24, 6, Chars<6>, "given name")                                          \
  F(school_name, 30, 14, Chars<14>, "school name")
// Names are held as text rather than as indexes, so an entry does not depend on the player's or
// school's record staying in place. The value has to be read by the kind of achievement: an
// average of .345 is held as 345, while 345 in a count means 345. A flag of 0 does not prove a
// count, since 1 is promised just for averages written by the match records.
ZRN_DEFINE_RECORD(RecordEntry, 44, ZRN_RECORD_ENTRY_LAYOUT)

constexpr int RECORD_BOOK_ENTRIES = 30;
using RecordBook = std::array<RecordEntry, RECORD_BOOK_ENTRIES>;
// 30 x 44 = 1,320 bytes for one book. An entry carries no book number, so the book it belongs to
// follows from the array it is read from.
static_assert(sizeof(RecordBook) == 1320);

// The four books, by kind.
constexpr int RECORD_BOOK_SPRING = 0;    // national spring tournament, "kkiroku_h.zrd"
constexpr int RECORD_BOOK_SUMMER = 1;    // national summer tournament, "kkiroku_n.zrd"
constexpr int RECORD_BOOK_SCHOOL = 2;    // in-school records, "kkiroku_k.zrd"
constexpr int RECORD_BOOK_INTERNET = 3;  // internet records, "kkiroku_i.zrd"
// The kinds run from 0 to 3 without a gap, so a kind k is valid while 0 <= k < RECORD_BOOKS. A
// further book would take number 4 and raise this to 5.
constexpr int RECORD_BOOKS = 4;

// --- EventState -------------------------------------------------------------------
//
// One per event plug-in number. The first 14 bytes have the layout of the
// message window's cast, so an event's participants are passed unchanged.

#define ZRN_EVENT_STATE_LAYOUT(F)                                                        \
  F(done, 0, 1, U8, "0 not fired yet, non-zero fired")                                  \
  F(managers, 1, 2, Bytes<2>, "picked club managers (255 = none)")                      \
  F(players, 3, 3, Bytes<3>, "picked players (255 = none)")                             \
  F(participant, 6, 1, U8, "a further participant kept by the plug-in (255 = none)")   \
  F(people, 7, 3, Bytes<3>, "picked school people (255 = none)")                        \
  F(extra, 10, 5, Bytes<5>, "further bytes of the plug-in (255 when a new game is made)") \
  F(value, 15, 2, U16, "a 16-bit value of the plug-in (0 when a new game is made)")
// The 14 bytes shared with the cast end inside extra: the fields before it take 10, so extra[0] to
// extra[3] belong to the cast and extra[4] at +14 does not. Reordering anything before +14 would
// shift the participants the message window sees. Nobody is 255 because 0 is a real player index,
// whereas done and value start at 0, so a single fill byte cannot set up a fresh entry.
ZRN_DEFINE_RECORD(EventState, 17, ZRN_EVENT_STATE_LAYOUT)

constexpr int PLUGIN_NUMBERS = 250;
using EventStateTable = std::array<EventState, PLUGIN_NUMBERS>;
// 250 x 17 = 4,250. Each plug-in number has a fixed place, so a number must keep its meaning
// between saves: giving it to another event would hand that event the old done byte and
// participants.
static_assert(sizeof(EventStateTable) == 4250);

// --- RecruitTable -----------------------------------------------------------------

#define ZRN_RECRUIT_ENTRY_LAYOUT(F)                                                              \
  F(number, 0, 1, U8, "entry number 1-200 (entry n at place n - 1); 0 = empty")                 \
  F(family_name_id, 1, 2, U16, "family-name row")                                               \
  F(reserved_3, 3, 2, Bytes<2>, "")                                                             \
  F(family_name, 5, 8, Chars<8>, "family name")                                                 \
  F(given_name, 13, 6, Chars<6>, "given name")                                                  \
  F(family_reading, 19, 14, Chars<14>, "reading of the family name")                            \
  F(given_reading, 33, 14, Chars<14>, "reading of the given name")                              \
  F(sex, 47, 2, U16, "0 boy, 1 girl")                                                           \
  F(face, 49, 5, Bytes<5>, "portrait parts in the order +51, +52, +54, +55, +57 of a player")  \
  F(height_word, 54, 2, U16, "low 6 bits: height - 136 cm")                                     \
  F(weight_word, 56, 2, U16, "low 6 bits: weight - 36 kg")                                      \
  F(star_sign, 58, 1, U8, "low nibble: star sign 0-11")                                         \
  F(blood_type, 59, 1, U8, "low 2 bits: blood type 0-3")                                        \
  F(position, 60, 1, U8, "position 0-8")                                                        \
  F(reserved_61, 61, 4, Bytes<4>, "")
// Zero marks an empty entry here, unlike the alumni table's 255, so clearing to zeros empties the
// table; entry 37 stands at index 36. Height and weight have to be masked to 6 bits before the
// base is added: 34 means 170 cm and 24 means 60 kg, and the ranges are 136-199 cm and 36-99 kg.
// The five face bytes leave out player +53, +56 and +58, so they cannot be copied to a player as
// one block.
ZRN_DEFINE_RECORD(RecruitEntry, 65, ZRN_RECRUIT_ENTRY_LAYOUT)

constexpr int RECRUIT_ENTRIES = 200;
using RecruitTable = std::array<RecruitEntry, RECRUIT_ENTRIES>;
// 200 x 65 = 13,000. The entry number is a byte with 0 taken for empty, so more than 255 entries
// would need a wider field.
static_assert(sizeof(RecruitTable) == 13000);

// --- TaikaiRecord (tournament entrant list) ---------------------------------------

constexpr int TAIKAI_ENTRIES = 147;

// Entry i is spread over two parallel arrays: its prefecture is the signed byte at 2 + i, its
// school number the 16-bit value at 149 + 2i. Entry 10 uses byte 12 and bytes 169-170. Entries
// have to be moved or swapped in both arrays, or a school number ends up with the wrong
// prefecture.
#define ZRN_TAIKAI_RECORD_LAYOUT(F)                                          \
  F(reserved_0, 0, 2, Bytes<2>, "not used (zero after a clear)")            \
  F(prefecture, 2, 147, I8s<147>, "prefecture of each entry")               \
  F(school, 149, 294, U16s<147>, "school number of each entry")
// 2 + 147 + 294 = 443. The rows spell these out as plain numbers, so changing TAIKAI_ENTRIES alone
// leaves the layout as it was; the sizes, the array types, the offset of school and this total
// have to follow.
ZRN_DEFINE_RECORD(TaikaiRecord, 443, ZRN_TAIKAI_RECORD_LAYOUT)

// --- Tournament header and its tables ---------------------------------------------
//
// The header's handle and address slots (+0..+27) are 32-bit opaque values
// in the file and mean nothing when read back; the live tables belong to
// the tournament code.

#define ZRN_TOURNAMENT_INFO_LAYOUT(F)                                                             \
  F(team_heap, 0, 4, U32, "handle of the team table's heap (opaque)")                            \
  F(team_block, 4, 4, U32, "team table as allocated (opaque)")                                   \
  F(node_heap, 8, 4, U32, "handle of the node table's heap (opaque)")                            \
  F(node_block, 12, 4, U32, "node table as allocated (opaque)")                                  \
  F(team_table, 16, 4, U32, "team table (opaque)")                                               \
  F(team_table_size, 20, 4, I32, "size of the team table in bytes (N x 32)")                     \
  F(node_table, 24, 4, U32, "node table (opaque)")                                               \
  F(node_table_size, 28, 4, I32, "size of the node table in bytes")                              \
  F(team_count, 32, 4, I32, "team count N; its low 16 bits are copied into the tournament "      \
                            "state on loading")                                                  \
  F(depth, 36, 4, I32, "depth of the tree = number of rounds")                                   \
  F(node_count, 40, 4, I32, "number of nodes (2N - 1)")                                          \
  F(min_position, 44, 4, I32, "smallest horizontal position of any node")                        \
  F(max_position, 48, 4, I32, "largest horizontal position of any node")                         \
  F(rounds_left, 52, 4, I32, "rounds still to play; -1 once the results are settled")            \
  F(level_start, 56, 40, I32s<10>, "first node of each level (level 0 the entrants); -1 unused") \
  F(own_node, 96, 4, I32, "node of the own school's current match")                              \
  F(reserved_100, 100, 4, I32, "not used")
ZRN_DEFINE_RECORD(TournamentInfo, 104, ZRN_TOURNAMENT_INFO_LAYOUT)

#define ZRN_TOURNAMENT_TEAM_LAYOUT(F)                                                       \
  F(prefecture, 0, 4, I32, "prefecture 0-48")                                              \
  F(school, 4, 4, I32, "school number (tournament mode: index into the TModeTable)")       \
  F(name, 8, 14, Chars<14>, "school name")                                                 \
  F(emblems, 22, 6, U16s<3>, "the school's three emblem layers")                           \
  F(outcome, 28, 4, I32, "last match: -1 none yet, 1 won, 0 lost")
ZRN_DEFINE_RECORD(TournamentTeam, 32, ZRN_TOURNAMENT_TEAM_LAYOUT)

#define ZRN_BRACKET_NODE_LAYOUT(F)                                                           \
  F(build_number, 0, 4, I32, "number in the order of construction (match nodes)")           \
  F(complete, 4, 4, I32, "1 once the subtree is built, -1 before")                           \
  F(depth, 8, 4, I32, "0 for the final, children one deeper")                               \
  F(parent, 12, 4, I32, "parent node, -1 for the final")                                    \
  F(entrants, 16, 4, I32, "number of entrants below the node")                              \
  F(position, 20, 4, I32, "horizontal position")                                            \
  F(final_marker, 24, 4, I32, "0 in the final, -1 elsewhere")                               \
  F(row, 28, 4, I32, "row position for drawing")                                            \
  F(cross_number, 32, 4, I32, "number in the order of construction (cross reference)")     \
  F(left, 36, 4, I32, "left child, -1 in entrant nodes")                                    \
  F(right, 40, 4, I32, "right child, -1 in entrant nodes")                                  \
  F(left_entrants, 44, 4, I32, "entrants in the left half, -1 in entrant nodes")            \
  F(right_entrants, 48, 4, I32, "entrants in the right half, -1 in entrant nodes")          \
  F(prefecture, 52, 4, I32, "prefecture of the team in the node, -1 while unknown")         \
  F(school, 56, 4, I32, "school number of that team, -1 while unknown")                     \
  F(left_runs, 60, 4, I32, "runs of the left child's team, -1 before the match")            \
  F(right_runs, 64, 4, I32, "runs of the right child's team, -1 before the match")          \
  F(result, 68, 4, I32, "-1 not played, 0 left won, 1 right won")
ZRN_DEFINE_RECORD(BracketNode, 72, ZRN_BRACKET_NODE_LAYOUT)

// --- TModeTable (tournament-mode list) --------------------------------------------

constexpr int TMODE_ENTRIES = 52;
// Path i starts at 260 x i, so no length needs to be stored. The padding also ends the text: 259
// bytes leave one zero, while a path filling all 260 would leave none.
constexpr int TMODE_PATH_BYTES = 260;
// A state of 0 already means listed, so zeroing the whole table would give 52 listed entries with
// blank paths. Emptying it takes 255 in the state bytes.
constexpr U8 TMODE_EMPTY = 255;
constexpr U8 TMODE_LISTED = 0;
// A chosen entry still holds a path, so a test for an occupied place has to compare with
// TMODE_EMPTY; comparing with TMODE_LISTED would pass over the chosen ones.
constexpr U8 TMODE_CHOSEN = 1;
// C++ puts an array's dimension after the variable's name, where a layout row has no room for it.
// The alias carries the dimension inside the type instead: N paths of 260 bytes, one after
// another.
template <std::size_t N> using TModePaths = Chars<TMODE_PATH_BYTES>[N];

// Path and state of an entry share an index: entry 51, the last, has its path at 51 x 260 = 13,260
// and its state at 13,520 + 51 = 13,571. In tournament mode a TournamentTeam's school number is
// such an index, so sorting this table or closing gaps while a bracket refers to it would point
// teams at other school files.
#define ZRN_TMODE_TABLE_LAYOUT(F)                                                                \
  F(paths, 0, 13520, TModePaths<52>, "full paths of school files, zero-padded")                 \
  F(states, 13520, 52, Bytes<52>, "per path: 255 empty entry, 0 listed, 1 chosen")
// 13,520 bytes of paths plus 52 states make 13,572. A new TMODE_PATH_BYTES reaches the rows
// through TModePaths, but the size of paths, the offset of states and this total are plain numbers
// and have to be changed with it.
ZRN_DEFINE_RECORD(TModeTable, 13572, ZRN_TMODE_TABLE_LAYOUT)
