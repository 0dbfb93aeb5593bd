// The person record: one PlayerRecord per club player, other schools'
// players, retired players, created new members and the school's non-club
// people; with its statistics blocks and the tables built from it.
//
// Layout rows: F(name, offset, size, type, meaning). Unsigned unless the type
// says otherwise; "current" and "max" pairs hold an ability's present value
// and the value it can grow to. Text is Shift-JIS, full-width, zero-padded
// and not terminated when full.
#pragma once

#include <array>

#include "data/layout.h"

// --- StatBlock --------------------------------------------------------------

#define ZRN_STAT_CELL_LAYOUT(F)                                            \
  F(count, 0, 4, I32, "the count, kept at 9,999 at most by its writers")  \
  F(extra, 4, 1, U8, "one further byte")
// Five bytes with the 32-bit count first, so in an array of cells the counts start at bytes 0, 5,
// 10 and so on, mostly off a 4-byte boundary. Padding the cell to 8 bytes would move every later
// counter and every person field behind the statistics.
ZRN_DEFINE_RECORD(StatCell, 5, ZRN_STAT_CELL_LAYOUT)

template <std::size_t N> using StatCells = StatCell[N];

// The 205 is 41 cells of 5 bytes. One more counter would add 5 bytes to a block and 20 to a
// person, because PlayerRecord holds four blocks, and everything from practice_menu at 1101 onward
// would move with it.
#define ZRN_STAT_BLOCK_LAYOUT(F) \
  F(cells, 0, 205, StatCells<41>, "41 counters, indexed by StatCellId")
// Inside a PlayerRecord, cell c of block b starts at byte 281 + 205 x b + 5 x c. Home runs (cell
// 25) are thus at 281 + 125 = 406 in block 0 and at 611 in block 1. The last cell of block 3
// starts at 1096 and ends right where practice_menu begins.
ZRN_DEFINE_RECORD(StatBlock, 205, ZRN_STAT_BLOCK_LAYOUT)

template <std::size_t N> using StatBlocks = StatBlock[N];

// The 41 counters of a StatBlock. Block 0 holds every match but internet
// matches; blocks 1 to 3 one group of match kinds each.
enum StatCellId : int {
  // These numbers are positions in the stored cells, not just labels. Renumbering one makes
  // existing records show another counter's value under its name, so a value has to stay fixed
  // once records with it exist. Cells 0 to 14 belong to pitching.
  STAT_GAMES_PITCHED = 0,      // "試合数[投手]"
  STAT_WINS = 1,               // "勝数"
  STAT_LOSSES = 2,             // "敗数"
  STAT_COMPLETE_GAMES = 3,     // "完投"
  STAT_SHUTOUTS = 4,           // "完封"
  // Kept in outs so that part innings stay whole numbers: 20 outs are 6 innings and 2 outs.
  // Dividing by 3 too early would lose those 2 outs.
  STAT_OUTS_PITCHED = 5,       // "投球回数" shows outs / 3
  STAT_HITS_ALLOWED = 6,       // "被安打"
  STAT_HOME_RUNS_ALLOWED = 7,
  STAT_WALKS_HBP_ALLOWED = 8,  // "与四死球"
  STAT_HIT_BATSMEN = 9,
  STAT_STRIKEOUTS_PITCHED = 10,  // "奪三振"
  STAT_RUNS_ALLOWED = 11,        // "失点"
  // The 27 is nine innings of three outs. With 3 earned runs in 20 outs the average is 3 x 27 / 20
  // = 4.05; multiplying first keeps the precision in integer arithmetic. A pitcher who has not
  // retired anyone has 0 outs, so that case must be handled before the division.
  STAT_EARNED_RUNS = 12,         // "自責点"; ERA = earned runs x 27 / outs
  STAT_PITCHING_FEAT_13 = 13,
  STAT_PITCHING_FEAT_14 = 14,
  // The batting counters start here, at byte 75 of the block. This is a different count from cell
  // 0, which is the number of games pitched.
  STAT_GAMES_PLAYED = 15,  // "試合数[打者]"
  STAT_AT_BATS = 16,       // "打数"
  // The split counters need their own divisor: hits against left-handers (19) go over this cell,
  // and hits with runners in scoring position (21) go over cell 20. For example, 12 hits in 40
  // such at-bats are .300. Either divisor can be 0 while the total in cell 16 is not.
  STAT_AT_BATS_VS_LEFT = 17,
  STAT_HITS = 18,  // "安打数"
  STAT_HITS_VS_LEFT = 19,
  STAT_AT_BATS_RISP = 20,  // with runners in scoring position
  STAT_HITS_RISP = 21,
  // The four kinds of hit are numbered by bases: a hit worth n bases is cell 21 + n, so a triple
  // is 24 and a home run 25.
  STAT_SINGLES = 22,
  STAT_DOUBLES = 23,         // "二塁打"
  STAT_TRIPLES = 24,         // "三塁打"
  STAT_HOME_RUNS = 25,       // "本塁打"
  STAT_RUNS_BATTED_IN = 26,  // "打点"
  STAT_RUNS = 27,            // "得点"
  STAT_STRIKEOUTS = 28,      // "三振"
  STAT_SACRIFICE_BUNTS = 29,  // "犠打"
  STAT_SACRIFICE_FLIES = 30,
  STAT_WALKS = 31,              // "四球"
  STAT_INTENTIONAL_WALKS = 32,  // ordered by the fielding side
  STAT_HIT_BY_PITCH = 33,       // "死球"
  STAT_STOLEN_BASES = 34,       // "盗塁"
  STAT_BASE_RUNNING_35 = 35,
  STAT_ERRORS = 36,  // "失策"
  STAT_UNUSED_37 = 37,
  STAT_UNUSED_38 = 38,
  STAT_CYCLES = 39,  // hitting for the cycle
  STAT_FURTHER_40 = 40,
  // Not a counter but the number of them, so valid indexes end at 40. It has to agree with the 41
  // in the block layout. An index of 41 would land on the first cell of the next block, and in
  // block 3 on the practice menu.
  STAT_CELL_COUNT = 41,
};

// --- PlayerRecord -----------------------------------------------------------

#define ZRN_PLAYER_RECORD_LAYOUT(F)                                                                   \
  F(index, 0, 1, U8, "index in its table: 0-49 in a team, entry number + 1 in the KounaiTable; "      \
                     "255 = empty entry of the created new members")                                  \
  F(prefecture, 1, 1, U8, "prefecture of the person's school")                                        \
  F(school, 2, 1, U8, "school number of the person's school")                                         \
  F(family_name_id, 3, 2, U16, "row of the family name in the master family-name list")              \
  F(uniform_word, 5, 2, U16, "bits 11-15 uniform number (0 none, 1-16 registered); bit 10 captain; "  \
                             "bits 0-9 row of the given name in the master list (0 for girls)")       \
  F(family_name, 7, 8, Chars<8>, "family name")                                                       \
  F(given_name, 15, 6, Chars<6>, "given name")                                                        \
  F(family_reading, 21, 14, Chars<14>, "reading of the family name")                                  \
  F(given_reading, 35, 14, Chars<14>, "reading of the given name (players: a copy of the family "     \
                                      "name)")                                                        \
  F(sex, 49, 2, U16, "0 male, 1 female (0 for players)")                                              \
  F(face, 51, 8, Bytes<8>, "portrait: +51 a x 11 + b (a 0-2, b 0-10), +52 0-91, +53 0-17, "           \
                           "+54 0-176, +55 0-91, +56 0, +57 0-4, +58 0")                              \
  F(mother_face, 59, 8, Bytes<8>, "portrait parts of the mother (drawn from +59, +61, +62, +60, "     \
                                  "+63, +66)")                                                        \
  F(father_face, 67, 8, Bytes<8>, "portrait parts of the father (drawn from +67, +69, +70, +68, "     \
                                  "+71, +74)")                                                        \
  F(category, 75, 2, U16, "0 club player, 1 club manager, 2-9 students, 10 newspaper club, "          \
                          "11-13 teachers, 14 cafeteria, 15 school nurse")                            \
  F(recruit_answer, 77, 1, U8, "answer to a recruiting approach; 0 at generation")                    \
  F(lineup_block, 78, 1, U8, "non-zero keeps the player out of the automatic lineup and the data "    \
                             "change list")                                                           \
  F(body_word, 79, 2, U16, "bits 2-3 school year - 1; bits 4-9 height - 136 cm; "                     \
                           "bits 10-15 weight - 36 kg; bits 0-1 not used by generation")              \
  F(sign_blood, 81, 1, U8, "bits 2-5 star sign 0-11; bits 6-7 blood type 0-3")                        \
  F(reserved_82, 82, 1, U8, "")                                                                       \
  F(position_type, 83, 1, U8, "high nibble position 0-8 (0 pitcher ... 8 right field); "              \
                              "low nibble player type 0-14")                                          \
  F(form_word, 84, 2, U16, "bits 0-5 a value read by the player list; bits 6-8 pitching form 0-7 "    \
                           "(odd = throws left); bits 9-11 batting form 0-6 (odd = bats left, "       \
                           "6 both); bits 12-15 condition (0 best ... 4 worst, 6 halves a rating)")   \
  F(flags, 86, 1, U8, "flags; bit 6 cleared by generation")                                           \
  F(injury_days, 87, 1, U8, "days of injury left")                                                    \
  F(hospital, 88, 1, U8, "bit 0 in hospital (out of the lineup)")                                     \
  F(injury_level, 89, 1, U8, "bits 0-1 severity of the injury")                                       \
  F(absent_today, 90, 1, U8, "0 at generation")                                                       \
  F(strength_limit, 91, 2, U16, "growth limit of strength (at most 999)")                             \
  F(strength, 93, 2, U16, "physical strength, current (\"体力\")")                                    \
  F(strength_max, 95, 2, U16, "physical strength, maximum; 0 makes the condition roll give 4")        \
  F(stamina_limit, 97, 2, U16, "growth limit of stamina")                                             \
  F(stamina, 99, 2, U16, "stamina rank (\"スタミナ\")")                                               \
  F(reserved_101, 101, 2, Bytes<2>, "")                                                               \
  F(nerve_limit, 103, 1, U8, "growth limit of nerve")                                                 \
  F(mental_110_limit, 104, 1, U8, "growth limit of mental_110 (255 at generation)")                   \
  F(motivation_limit, 105, 1, U8, "growth limit of motivation")                                       \
  F(mental_112_limit, 106, 1, U8, "growth limit of mental_112")                                       \
  F(teamwork_limit, 107, 1, U8, "growth limit of teamwork; read in place of it with skill 48")        \
  F(clutch_limit, 108, 1, U8, "growth limit of clutch; read in place of it with skill 48")            \
  F(nerve, 109, 1, U8, "\"度胸\"")                                                                    \
  F(mental_110, 110, 1, U8, "mental value (120 plus a roll at generation)")                           \
  F(motivation, 111, 1, U8, "\"やる気\"; 128 at generation")                                          \
  F(mental_112, 112, 1, U8, "mental value (0 at generation)")                                         \
  F(teamwork, 113, 1, U8, "\"連携力\", 0-254")                                                        \
  F(clutch, 114, 1, U8, "mental value of the batting order and the match (up to 254)")                \
  F(experience, 115, 2, U16, "\"経験\"")                                                              \
  F(ranks, 117, 4, Bytes<4>, "four small ranks 1-15; +118 scales every growth limit")                 \
  F(temperament, 121, 1, U8, "class 0-3 drawn from star sign and blood type")                         \
  F(traits, 122, 5, Bytes<5>, "five trait grades 0, 1 or 2")                                          \
  F(skills, 127, 12, U16s<6>, "six special-skill slots (\"特性\"): 1-53, 0 open, 65,535 no slot")     \
  F(reserved_139, 139, 1, U8, "")                                                                     \
  F(contact_max, 140, 1, U8, "maximum of \"ミート\"")                                                 \
  F(contact, 141, 1, U8, "current \"ミート\"")                                                        \
  F(reserved_142, 142, 1, U8, "")                                                                     \
  F(eye_max, 143, 1, U8, "maximum of \"選球眼\"")                                                     \
  F(eye, 144, 1, U8, "current \"選球眼\"")                                                            \
  F(reserved_145, 145, 1, U8, "")                                                                     \
  F(batting_rank_limit, 146, 2, U16, "growth limit of batting_rank")                                  \
  F(batting_rank, 148, 1, U8, "a third batting rank (up to 16)")                                      \
  F(reserved_149, 149, 1, U8, "")                                                                     \
  F(power_max, 150, 2, U16, "maximum of \"パワー\"")                                                  \
  F(power, 152, 2, U16, "current \"パワー\"")                                                         \
  F(reserved_154, 154, 2, Bytes<2>, "")                                                               \
  F(bunt_max, 156, 1, U8, "maximum of \"バント\"")                                                    \
  F(bunt, 157, 1, U8, "current \"バント\"")                                                           \
  F(reserved_158, 158, 1, U8, "")                                                                     \
  F(running_max, 159, 1, U8, "maximum of \"走力\"")                                                   \
  F(running, 160, 1, U8, "current \"走力\"")                                                          \
  F(reserved_161, 161, 1, U8, "")                                                                     \
  F(arm_max, 162, 2, U16, "maximum of \"肩力\"")                                                      \
  F(arm, 164, 1, U8, "current \"肩力\"")                                                              \
  F(reserved_165, 165, 1, U8, "")                                                                     \
  F(fielding_max, 166, 36, I32s<9>, "fielding maxima, one per position 0-8")                          \
  F(fielding, 202, 9, Bytes<9>, "current fielding per position 0-8 (+208..+210 the outfield)")        \
  F(reserved_211, 211, 9, Bytes<9>, "")                                                               \
  F(fielding_rank_limit, 220, 4, I32, "growth limit of fielding_rank")                                \
  F(fielding_rank, 224, 1, U8, "one more fielding-type rank")                                         \
  F(reserved_225, 225, 1, U8, "")                                                                     \
  F(pitch_repertoire, 226, 1, U8, "pitch repertoire code 0-5")                                        \
  F(control_max, 227, 1, U8, "maximum of \"コントロール\"")                                           \
  F(control, 228, 1, U8, "current \"コントロール\"")                                                  \
  F(reserved_229, 229, 1, U8, "")                                                                     \
  F(pitch_power_max, 230, 1, U8, "maximum of \"球威\"")                                               \
  F(pitch_power, 231, 1, U8, "current \"球威\"")                                                      \
  F(reserved_232, 232, 1, U8, "")                                                                     \
  F(speed_max, 233, 1, U8, "maximum of \"球速\"")                                                     \
  F(speed, 234, 1, U8, "current \"球速\" (1-15)")                                                     \
  F(reserved_235, 235, 1, U8, "")                                                                     \
  F(breaking_limit, 236, 6, Bytes<6>, "growth limits of the six breaking balls (at most 7)")          \
  F(breaking, 242, 6, Bytes<6>, "six breaking-ball values 0-7")                                       \
  F(reserved_248, 248, 7, Bytes<7>, "")                                                               \
  F(pitching_growth, 255, 10, Bytes<10>, "growth values of the pitching side (1-199 for pitchers)")   \
  F(contact_growth, 265, 1, U8, "growth value of the batting side")                                   \
  F(eye_growth, 266, 1, U8, "growth value of \"選球眼\"")                                             \
  F(power_growth, 267, 1, U8, "growth value of \"パワー\"")                                           \
  F(bunt_growth, 268, 1, U8, "growth value of \"バント\"")                                            \
  F(running_growth, 269, 1, U8, "growth value of \"走力\"")                                           \
  F(arm_growth, 270, 1, U8, "growth value of \"肩力\"")                                               \
  F(fielding_growth, 271, 9, Bytes<9>, "growth values of fielding, positions 0-8")                    \
  F(fielding_rank_growth, 280, 1, U8, "growth value of fielding_rank")                                \
  F(stats, 281, 820, StatBlocks<4>, "four StatBlocks: +281, +486, +691, +896")                        \
  F(practice_menu, 1101, 10, U16s<5>, "five practice-menu entries")                                   \
  F(reserved_1111, 1111, 1, U8, "")                                                                   \
  F(form_change_days, 1112, 2, U16, "days of the form change in progress: bits 0-5 pitching, "        \
                                    "bits 6-11 batting")                                              \
  F(absence_word, 1114, 2, U16, "bit 13 (0x2000) marks an absence; bits 6-7 cleared by generation")   \
  F(absence_word2, 1116, 2, U16, "bit 9 (0x200) marks an absence")                                    \
  F(reserved_1118, 1118, 4, Bytes<4>, "")                                                             \
  F(career_course, 1122, 1, U8, "career-course code 0, 2, 4 or 7, read when the player leaves")       \
  F(reserved_1123, 1123, 21, Bytes<21>, "")                                                           \
  F(join_word, 1144, 2, U16, "copied separately when a student joins the club")                       \
  F(join_byte, 1146, 1, U8, "copied separately when a student joins the club")
// The fields are packed with no regard to alignment: uniform_word starts at 5 and the 32-bit
// fielding maxima at 166. Text must be read by its field size, since a full family_name runs
// straight into given_name at byte 15. Reserved bytes are not all free: a created member keeps his
// six grades at 1138 to 1143, the tail of reserved_1123, directly before join_word. New fields
// must not be put there without moving kMemberGradeOffset.
ZRN_DEFINE_RECORD(PlayerRecord, 1147, ZRN_PLAYER_RECORD_LAYOUT)

// Positions of the high nibble of PlayerRecord::position_type.
enum FieldPosition : int {
  // The number is also the index into fielding, fielding_max and fielding_growth, so the order
  // here and in those arrays must stay the same. A shortstop's current fielding is byte 202 + 5 =
  // 207 and his maximum starts at 166 + 4 x 5 = 186. The value shares its byte with the player
  // type: 0x53 is a shortstop of type 3. Four bits can hold 9 to 15 as well, which are past the
  // end of those arrays.
  POS_PITCHER = 0,
  POS_CATCHER = 1,
  POS_FIRST_BASE = 2,
  POS_SECOND_BASE = 3,
  POS_THIRD_BASE = 4,
  POS_SHORTSTOP = 5,
  // The outfield is the run 6 to 8, so its current fielding values are the three neighbouring
  // bytes 208 to 210.
  POS_LEFT_FIELD = 6,
  POS_CENTRE_FIELD = 7,
  POS_RIGHT_FIELD = 8,
};

// Bit fields of the person record: B(Prefix, Name, Record, word, lo, width, meaning).
#define ZRN_PLAYER_BITS(B)                                                                  \
  B(Player, UniformNumber, PlayerRecord, uniform_word, 11, 5, "0 none, 1-16 registered")     \
  B(Player, Captain, PlayerRecord, uniform_word, 10, 1, "1 = captain")                       \
  B(Player, GivenNameId, PlayerRecord, uniform_word, 0, 10, "row in the given-name list")   \
  B(Player, Year, PlayerRecord, body_word, 2, 2, "school year - 1 (0 = first year)")         \
  B(Player, HeightBits, PlayerRecord, body_word, 4, 6, "height - 136 cm")                    \
  B(Player, WeightBits, PlayerRecord, body_word, 10, 6, "weight - 36 kg")                    \
  B(Player, StarSign, PlayerRecord, sign_blood, 2, 4, "0-11")                                \
  B(Player, BloodType, PlayerRecord, sign_blood, 6, 2, "0 A, 1 B, 2 O, 3 AB")                \
  B(Player, Position, PlayerRecord, position_type, 4, 4, "FieldPosition")                    \
  B(Player, PlayerType, PlayerRecord, position_type, 0, 4, "0-14")                           \
  B(Player, ListValue, PlayerRecord, form_word, 0, 6, "read by the player list")             \
  B(Player, PitchingForm, PlayerRecord, form_word, 6, 3, "0-7, odd throws left")             \
  B(Player, ThrowsLeft, PlayerRecord, form_word, 6, 1, "throwing arm, 1 = left")             \
  B(Player, BattingForm, PlayerRecord, form_word, 9, 3, "0-6, odd bats left, 6 both sides")  \
  B(Player, BatsLeft, PlayerRecord, form_word, 9, 1, "1 = bats left; form 6 bats both sides") \
  B(Player, Condition, PlayerRecord, form_word, 12, 4, "0 best ... 4 worst")                 \
  B(Player, InHospital, PlayerRecord, hospital, 0, 1, "1 = in hospital")                     \
  B(Player, InjurySeverity, PlayerRecord, injury_level, 0, 2, "0-3")                         \
  B(Player, PitchingChangeDays, PlayerRecord, form_change_days, 0, 6, "days left")           \
  B(Player, BattingChangeDays, PlayerRecord, form_change_days, 6, 6, "days left")            \
  B(Player, Absent, PlayerRecord, absence_word, 13, 1, "1 = absent")                         \
  B(Player, Absent2, PlayerRecord, absence_word2, 9, 1, "1 = absent")
// Gives each row a reader and a setter, such as Player_Year and Player_SetYear. Several values
// share a word: number 7, captain and given-name row 300 make 7 x 2048 + 1024 + 300 = 15,660 in
// uniform_word. Some rows overlap on purpose of the numbering: ThrowsLeft and BatsLeft are the
// lowest bits of the pitching and batting forms, so changing one changes the other. Batting form 6
// is even and reads as BatsLeft 0; a test for a batter of both sides has to look at BattingForm.
ZRN_PLAYER_BITS(ZRN_BIT_ACCESSORS)

constexpr int PLAYER_HEIGHT_BASE_CM = 136;
// Part of the stored format, like the height base: a stored 24 means 60 kg. Changing either base
// would shift the body of everyone already saved.
constexpr int PLAYER_WEIGHT_BASE_KG = 36;

// The six bits hold 0 to 63, so a stored 39 reads as 175 cm. A zero-filled record reads as 136 cm,
// never as 0, so height cannot tell whether a record is in use.
inline int Player_HeightCm(const PlayerRecord& p) {
  return PLAYER_HEIGHT_BASE_CM + static_cast<int>(Player_HeightBits(p));
}
// Works like the height: a stored 24 reads as 60 kg, and a zero-filled record as 36 kg.
inline int Player_WeightKg(const PlayerRecord& p) {
  return PLAYER_WEIGHT_BASE_KG + static_cast<int>(Player_WeightBits(p));
}
// Heights 136-199 cm and weights 36-99 kg are representable.
inline void Player_SetHeightCm(PlayerRecord& p, int cm) {
  // 175 cm is stored as 39. Nothing is clamped here: 135 cm gives -1, which the cast turns into a
  // huge unsigned number, and 200 cm gives 64, which needs a seventh bit. The caller has to bring
  // the height into range first.
  Player_SetHeightBits(p, static_cast<unsigned>(cm - PLAYER_HEIGHT_BASE_CM));
}
// The caller has to keep kg within 36 to 99, as there is no check here. 60 kg is stored as 24,
// while 100 kg would need the value 64, one more than six bits can hold.
inline void Player_SetWeightKg(PlayerRecord& p, int kg) {
  Player_SetWeightBits(p, static_cast<unsigned>(kg - PLAYER_WEIGHT_BASE_KG));
}

// The registered slot (0-15) that the uniform number stands for, or -1 for a
// player without a registered number.
inline int Player_RegisteredSlot(const PlayerRecord& p) {
  const int number = static_cast<int>(Player_UniformNumber(p));
  // Number 1 gives slot 0 and 16 gives slot 15. The five bits can also hold 17 to 31, and those
  // give -1 just like 0 does. Callers must test for -1 before using the result as an index.
  return (number >= 1 && number <= 16) ? number - 1 : -1;
}

// --- Tables of person records -----------------------------------------------

constexpr int TEAM_PLAYERS = 50;
// The index byte of these people is their entry number plus 1, so it runs from 1 to 80, not from 0
// as in a team. Taking it as an array index without subtracting 1 would pick the next person, and
// for the last one leave the table.
constexpr int KOUNAI_PEOPLE = 80;
// Also the upper bound that Makesin_OpenPlace and Makesin_StoreMember check a place against.
// Raising it enlarges the stored table, so the size check below has to change with it.
constexpr int NEW_MEMBERS = 5;

// A school's 50 players, index i at byte 1,147 x i; the first
// +72 + +73 + +74 (SchoolRecord) are in use.
using TeamBlock = std::array<PlayerRecord, TEAM_PLAYERS>;
// The school's 80 non-club people, told apart by PlayerRecord::category.
using KounaiTable = std::array<PlayerRecord, KOUNAI_PEOPLE>;
// The five created new members; index 255 marks an empty place.
using NewMemberTable = std::array<PlayerRecord, NEW_MEMBERS>;

// 50 x 1,147 bytes. This stops the build if the compiler pads the record: rounded up to a multiple
// of 4 it would be 1,148 bytes and the block 57,400, and player i would no longer start at 1,147 x
// i.
static_assert(sizeof(TeamBlock) == 57350);
// 80 x 1,147 bytes; the last person starts at byte 90,613.
static_assert(sizeof(KounaiTable) == 91760);
// 5 x 1,147 bytes; place 4 starts at byte 4,588.
static_assert(sizeof(NewMemberTable) == 5735);
