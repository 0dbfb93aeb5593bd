// Record layouts: the byte places that every subsystem and the data files
// rely on, the bit fields inside packed words, and the game state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/records.h"

namespace {

// The copy holds the whole object representation, so comparing two results also catches a write
// outside the word that an accessor is meant to change.
template <class R>
std::vector<unsigned char> BytesOf(const R& r) {
  const auto* p = reinterpret_cast<const unsigned char*>(&r);
  return std::vector<unsigned char>(p, p + sizeof(R));
}

TEST(PlayerRecord, RegisteredSlotAndPositionFromRawBytes) {
  // Uniform-number bits 9 with position nibble 2: the member registered in
  // slot 8, playing first base.
  PlayerRecord p{};
  // The word packs to 18432 + 1024 + 517 = 19973: bits 0-9 hold the given-name id, bit 10 the
  // captain mark and bits 11-15 the uniform number.
  Rec_SetU16(p, 5, static_cast<U16>((9u << 11) | (1u << 10) | 517u));
  Rec_SetU8(p, 83, 0x2B);
  EXPECT_EQ(Player_UniformNumber(p), 9u);
  EXPECT_EQ(Player_RegisteredSlot(p), 8);
  EXPECT_EQ(Player_Position(p), static_cast<unsigned>(POS_FIRST_BASE));
  EXPECT_EQ(Player_PlayerType(p), 11u);
  EXPECT_EQ(Player_Captain(p), 1u);
  EXPECT_EQ(Player_GivenNameId(p), 517u);

  struct Case {
    unsigned number;
    int slot;
  };
  // Numbers 1 to 16 map to slots 0 to 15, one lower than the number; 0 and the rows from 17
  // upwards give -1. 31 is the largest number five bits can hold.
  for (const Case c : {Case{0, -1}, Case{1, 0}, Case{16, 15}, Case{17, -1}, Case{31, -1}}) {
    Player_SetUniformNumber(p, c.number);
    EXPECT_EQ(Player_RegisteredSlot(p), c.slot) << "uniform number " << c.number;
  }
}

TEST(PlayerRecord, BodyWordHeightAndWeight) {
  struct Case {
    U16 word;
    int year, height_cm, weight_kg;
  };
  // Bits 2-3 are the year, 4-9 the height above 136 cm and 10-15 the weight above 36 kg. In the
  // second row 40 gives 136 + 40 = 176 cm and 30 gives 36 + 30 = 66 kg.
  const Case cases[] = {
      {static_cast<U16>(63u << 4), 0, 199, 36},                        // height bits 63, weight bits 0
      {static_cast<U16>((2u << 2) | (40u << 4) | (30u << 10)), 2, 176, 66},
      {static_cast<U16>(0xFFFF), 3, 199, 99},
      {0, 0, 136, 36},
  };
  for (const Case& c : cases) {
    PlayerRecord p{};
    Rec_SetU16(p, 79, c.word);
    EXPECT_EQ(static_cast<int>(Player_Year(p)), c.year) << c.word;
    EXPECT_EQ(Player_HeightCm(p), c.height_cm) << c.word;
    EXPECT_EQ(Player_WeightKg(p), c.weight_kg) << c.word;

    PlayerRecord q{};
    // The setters keep bits 0-1, so these are seeded from the expected word. For 0xFFFF a record
    // starting at 0 would end as 0xFFFC.
    q.body_word = static_cast<U16>(c.word & 3u);  // bits 0-1 belong to no accessor
    Player_SetYear(q, static_cast<unsigned>(c.year));
    Player_SetHeightCm(q, c.height_cm);
    Player_SetWeightKg(q, c.weight_kg);
    EXPECT_EQ(q.body_word, c.word);
  }
}

TEST(PlayerRecord, FormWordThrowingAndBattingSides) {
  struct Case {
    unsigned pitching, batting;
    unsigned throws_left, bats_left;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{7, 1, 1, 1}, Case{4, 6, 0, 0}, Case{3, 5, 1, 1}}) {
    PlayerRecord p{};
    // The fields below and above the two forms are filled first, so a form setter that spills over
    // its three bits changes the list value or the condition. In each row an odd form value is the
    // left-handed one.
    Player_SetCondition(p, 4);
    Player_SetListValue(p, 63);
    Player_SetPitchingForm(p, c.pitching);
    Player_SetBattingForm(p, c.batting);
    EXPECT_EQ(Player_ThrowsLeft(p), c.throws_left);
    EXPECT_EQ(Player_BatsLeft(p), c.bats_left);
    EXPECT_EQ(Player_Condition(p), 4u);
    EXPECT_EQ(Player_ListValue(p), 63u);
    EXPECT_EQ(Rec_U16(p, 84), static_cast<U16>(63u | (c.pitching << 6) | (c.batting << 9) | (4u << 12)));
  }
}

// Every bit-field accessor writes only its own bits and masks the value to
// its width; a wrong shift or mask in any row of the tables fails here.
template <class Record, class Word>
void CheckBitField(const char* name, unsigned lo, unsigned width, unsigned (*get)(const Record&),
                   void (*set)(Record&, unsigned), Word Record::*member) {
  SCOPED_TRACE(name);
  using Value = typename FieldValue<Word>::type;
  const U32 word_mask = static_cast<U32>(static_cast<Value>(~0u));
  // The 64-bit one allows a width of 32, where shifting a 32-bit value would be undefined. A field
  // at bit 4 of width 6 gives 63 << 4 = 0x3F0.
  const U32 field_mask = static_cast<U32>(((1ull << width) - 1) << lo);

  // Writing all ones into a zero record shows the masking: bits beyond the field's width must not
  // reach the word.
  Record zero{};
  set(zero, ~0u);
  EXPECT_EQ(static_cast<U32>(static_cast<Value>(zero.*member)), field_mask);
  EXPECT_EQ(get(zero), static_cast<unsigned>((1ull << width) - 1));

  // The opposite start, all ones, shows what the setter keeps. Clearing the field must leave the
  // other bits of the word, and setting it again must bring back every byte of the record.
  Record ones;
  std::memset(static_cast<void*>(&ones), 0xFF, sizeof ones);
  const auto before = BytesOf(ones);
  set(ones, 0);
  EXPECT_EQ(static_cast<U32>(static_cast<Value>(ones.*member)), word_mask & ~field_mask);
  EXPECT_EQ(get(ones), 0u);
  set(ones, ~0u);
  EXPECT_EQ(BytesOf(ones), before);
}

TEST(BitFields, EachAccessorOwnsExactlyItsBits) {
// Each row of the bit tables expands to one check, with the getter and setter names pasted from
// the prefix and the field name. A row added to one of these tables is therefore covered without a
// change here.
#define ZRN_CHECK_BITS(Prefix, Name, Record, member, lo, width, meaning) \
  CheckBitField<Record>(#Prefix "_" #Name, lo, width, Prefix##_##Name, Prefix##_Set##Name, &Record::member);
  ZRN_PLAYER_BITS(ZRN_CHECK_BITS)
  ZRN_SCHOOL_BITS(ZRN_CHECK_BITS)
  ZRN_DIRECTOR_BITS(ZRN_CHECK_BITS)
  ZRN_MANAGER_BITS(ZRN_CHECK_BITS)
  ZRN_SYSTEM_BITS(ZRN_CHECK_BITS)
#undef ZRN_CHECK_BITS
}

TEST(PackedIntegers, ReadAndWriteLikeTheirTypeAtAnyAlignment) {
  PlayerRecord p{};
  p.strength = 100;  // +93: odd offset
  p.strength += 5;
  p.strength -= 10;
  ++p.strength;
  EXPECT_EQ(p.strength++, 96);
  EXPECT_EQ(p.strength, 97);
  EXPECT_EQ(Rec_U16(p, 93), 97);

  p.power = 65535;
  ++p.power;  // wraps as a U16 does
  EXPECT_EQ(Rec_U16(p, 152), 0);

  Packed<I32>& limit = p.fielding_rank_limit;  // a reference at +220 is safe
  limit = -5;
  limit *= 3;
  EXPECT_EQ(Rec_I32(p, 220), -15);

  // The skills are 16-bit words from +127, so index 2 lies at +131. 53 is 0x35, and setting bit 8
  // makes it 0x135; the other elements are zero, so the sum is the same.
  p.skills[2] = 53;
  p.skills[2] |= 0x100;
  EXPECT_EQ(Rec_U16(p, 131), 0x135);
  int sum = 0;
  for (const auto& s : p.skills) sum += s;
  EXPECT_EQ(sum, 0x135);
}

TEST(DateWord, FieldsPackIntoOneWord) {
  DateWord w = 0;
  DateWord_SetFirstWeekday(w, 6);
  DateWord_SetYear(w, 9);
  DateWord_SetMonth(w, 2);
  DateWord_SetDay(w, 30);
  DateWord_SetWeekday(w, 5);
  DateWord_SetWeather(w, WEATHER_SNOW);
  EXPECT_EQ(w, 6u | (9u << 3) | (2u << 8) | (30u << 12) | (5u << 17) | (2u << 20));

  DateWord_SetMonth(w, 0xFF);  // masked to 4 bits, neighbours kept
  EXPECT_EQ(DateWord_Month(w), 15u);
  EXPECT_EQ(DateWord_Year(w), 9u);
  EXPECT_EQ(DateWord_Day(w), 30u);

  SystemRecord s{};
  s.date = w;
  EXPECT_EQ(Rec_U32(s, 5), w);
}

TEST(DirectorRecord, PolicyWord260WeightsPitchersAndFielding) {
  DirectorRecord d{};
  Rec_SetU32(d, 52, 260);
  EXPECT_EQ(Director_PitcherWeighting(d), 1u);
  EXPECT_EQ(Director_FieldingWeighting(d), 1u);
  EXPECT_EQ(Director_BatterWeighting(d), 0u);
  EXPECT_EQ(Director_RunnerWeighting(d), 0u);
  EXPECT_EQ(Director_PolicyBase(d), 0u);
}

TEST(DirectorRecord, TendencyWordsHoldThreeSevenBitFieldsAndAnElevenBitField) {
  DirectorRecord d{};
  // A pattern of 0xAA instead of zeros makes a write into the neighbouring words at +60 and +68
  // visible.
  std::memset(&d, 0xAA, sizeof d);
  const unsigned values[4] = {70, 30, 50, 2047};
  for (int f = 0; f < 4; ++f) Director_SetTendency(d, 2, f, values[f]);
  EXPECT_EQ(Rec_U32(d, 64), 70u | (30u << 7) | (50u << 14) | (2047u << 21));
  EXPECT_EQ(Rec_U32(d, 60), 0xAAAAAAAAu);
  EXPECT_EQ(Rec_U32(d, 68), 0xAAAAAAAAu);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(Director_Tendency(d, 2, f), values[f]);
  // 200 keeps its low seven bits, 72, and the next field still holds the pattern's 85.
  Director_SetTendency(d, 4, 0, 200);  // wider than 7 bits: masked
  EXPECT_EQ(Director_Tendency(d, 4, 0), 200u & 127u);
  EXPECT_EQ(Director_Tendency(d, 4, 1), Bits_Get(0xAAAAAAAAu, 7, 7));
}

TEST(SchoolRecord, EmptyRegisteredSlotsReadAsEmpty) {
  SchoolRecord s{};
  // Both 63 and 255 stand for an empty slot. 0 is a real player index, so a zeroed record does not
  // read as empty.
  const U8 stored[4] = {63, 255, 0, 49};
  const int read[4] = {-1, -1, 0, 49};
  for (int k = 0; k < 4; ++k) Rec_SetU8(s, 984 + static_cast<std::size_t>(k), stored[k]);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(School_RegisteredPlayer(s, k), read[k]) << "slot " << k;
}

TEST(SchoolRecord, PlayerCountAddsTheThreeYears) {
  SchoolRecord s{};
  Rec_SetU8(s, 72, 17);
  Rec_SetU8(s, 73, 16);
  Rec_SetU8(s, 74, 17);
  EXPECT_EQ(School_PlayerCount(s), 50);
  EXPECT_EQ(s.first_years, 17);
  EXPECT_EQ(s.third_years, 17);
}

// Offsets that the data files and other subsystems address directly.
TEST(RecordPlaces, NamedFieldsSitAtTheirFileOffsets) {
  PlayerRecord p{};
  p.stats[0].cells[STAT_ERRORS].count = 7;
  p.stats[2].cells[STAT_ERRORS].count = -3;
  // A cell takes five bytes, a four-byte count and one extra byte, and a block takes 205. Cell 40
  // of the fourth block starts at 896 + 200, with its extra byte at +4.
  p.stats[3].cells[STAT_FURTHER_40].extra = 0x5A;
  p.fielding_max[8] = -123456;
  p.skills[5] = 65535;
  p.practice_menu[4] = 26;
  EXPECT_EQ(Rec_I32(p, 461), 7);
  EXPECT_EQ(Rec_I32(p, 871), -3);
  EXPECT_EQ(Rec_U8(p, 896 + 40 * 5 + 4), 0x5A);
  EXPECT_EQ(Rec_I32(p, 198), -123456);
  EXPECT_EQ(Rec_U16(p, 137), 65535);
  EXPECT_EQ(Rec_U16(p, 1109), 26);

  // A schedule whose first-day offset is 3 keeps the code of April 1 at +12;
  // the mark of March 31 (day 364) lies at +2976.
  ScheduleRecord sc{};
  sc.first_day_offset = 3;
  sc.codes[static_cast<std::size_t>(sc.first_day_offset + 0)] = 10;
  sc.marks[364] = 9;
  EXPECT_EQ(Rec_I32(sc, 12), 10);
  EXPECT_EQ(Rec_I32(sc, 2976), 9);

  TaikaiRecord t{};
  t.prefecture[48] = -1;
  t.school[48] = 219;
  EXPECT_EQ(Rec_I8(t, 50), -1);
  EXPECT_EQ(Rec_U16(t, 149 + 96), 219);

  SystemRecord s{};
  // Height 9 fills bytes 1129 to 1132, and the position byte below lies at 1133 + 9 * 3200 + 3199
  // = 33132.
  s.desktop_heights[9] = 1024;
  s.screen_positions[9][3199] = 0x77;
  EXPECT_EQ(Rec_I32(s, 1093 + 36), 1024);
  EXPECT_EQ(Rec_U8(s, 33132), 0x77);

  TModeTable m{};
  m.states[51] = TMODE_CHOSEN;
  EXPECT_EQ(Rec_U8(m, 13571), TMODE_CHOSEN);
}

TEST(SchoolDatabase, LastSchoolOfLastPrefectureStartsAtByte12913242) {
  Game_Reset();
  SchoolDatabase& db = Game_State().school_db;
  const auto offset = reinterpret_cast<const char*>(&db[48][219]) - reinterpret_cast<const char*>(&db);
  // A school takes 1198 bytes and a prefecture 220 schools, or 263560 bytes: 12650880 + 262362 =
  // 12913242.
  EXPECT_EQ(offset, 263560 * 48 + 1198 * 219);
  EXPECT_EQ(offset, 12913242);
  Rec_SetU8(db, 12913242 + 3, 48);
  EXPECT_EQ(db[48][219].prefecture, 48);
  Game_Reset();
}

TEST(GameState, ResetClearsEveryRecord) {
  GameState& g = Game_State();
  EXPECT_EQ(&g, &Game_State());
  g.system.date = 0x12345678;
  g.team[49].join_byte = 1;
  g.record_books[RECORD_BOOK_INTERNET][29].value = 5;
  g.school_db[48][219].results[127] = 9;
  Game_Reset();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&g);
  std::size_t nonzero = 0;
  for (std::size_t i = 0; i < sizeof(GameState); ++i) nonzero += bytes[i] != 0;
  EXPECT_EQ(nonzero, 0u);
}

// The rows are the layout's documentation: a reserved span is named after
// its own offset, and the rows end at the record's size.
template <class R>
void CheckRows() {
  using L = RecordLayout<R>;
  SCOPED_TRACE(L::name);
  std::size_t end = 0;
  // The end is overwritten by each row, so the last row decides whether the table reaches the
  // record's size; an empty table leaves 0 and fails.
  for (std::size_t i = 0; i < L::count; ++i) {
    const FieldInfo& f = L::fields[i];
    end = f.offset + f.size;
    const std::string name = f.name;
    // Only a match at position 0 counts, which makes this a prefix test. A span called reserved_13
    // has to start at offset 13.
    if (name.rfind("reserved_", 0) == 0) {
      EXPECT_EQ(name, "reserved_" + std::to_string(f.offset));
    }
  }
  EXPECT_EQ(end, sizeof(R));
}

TEST(LayoutTables, ReservedSpansAreNamedByTheirOffset) {
  CheckRows<StatCell>();
  CheckRows<StatBlock>();
  CheckRows<PlayerRecord>();
  CheckRows<SchoolRecord>();
  CheckRows<DirectorRecord>();
  CheckRows<ManagerRecord>();
  CheckRows<PrefectureRow>();
  CheckRows<SystemRecord>();
  CheckRows<ScheduleRecord>();
  CheckRows<ObRecord>();
  CheckRows<RecordEntry>();
  CheckRows<EventState>();
  CheckRows<RecruitEntry>();
  CheckRows<TaikaiRecord>();
  CheckRows<TournamentInfo>();
  CheckRows<TournamentTeam>();
  CheckRows<BracketNode>();
  CheckRows<TModeTable>();
}

TEST(OffsetAccessorsDeathTest, AccessPastTheRecordAborts) {
  PlayerRecord p{};
  // Both accesses end at byte 1148, so the width counts as well as the start. The process is
  // expected to stop, which a death test checks in a child process.
  EXPECT_DEATH((void)Rec_U16(p, 1146), "out of bounds");
  EXPECT_DEATH(Rec_SetU32(p, 1144, 0), "out of bounds");
}

}  // namespace
