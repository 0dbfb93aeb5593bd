/*
 * Turns raw game records into what the player list grid shows: cell content, sort keys, column
 * widths and header captions, each looked up by column set and column id. Pvlist_FormatCell clears
 * the caller's cell and hands the record to the formatter of its set, which reads fields at fixed
 * byte offsets and fills in a kind plus a picture frame or text; the drawing itself happens
 * elsewhere. Pvlist_GetSortValue reads the same fields through the same helpers but returns plain
 * numbers. A changed record offset or column id therefore has to be followed in both switches, and
 * in the width and caption table. The cells depend on one piece of outside state, ActiveMatchKind,
 * which picks the statistics block to show.
 */
#include "app/shell/pvlist_columns.h"

#include <cstdio>
#include <cstring>

#include "app/shell/command_enable.h"
#include "data/effective_ability.h"
#include "data/records.h"
#include "data/regions.h"
#include "data/speech.h"
#include "media/grade.h"
#include "media/util.h"

PvlistPictureSet PvlistPicts;

// Indexed by the PVP_ constants, so the order here must follow theirs. Some code also computes an
// index: PVP_NPLT_1 + g with g from 0 to 2 needs the three Nplt sheets to stay consecutive.
const char* const PvlistBoundPictureNames[PVP_COUNT] = {
    "system\\Alphabet.v12", "system\\Nm_nmbr.v12",  "system\\Nm_nmb2.v12",  "system\\Nm_nmb3.v12",
    "system\\Nplt_1.v12",   "system\\Nplt_2.v12",   "system\\Nplt_3.v12",   "system\\Ssmn_sb.v12",
    "system\\Ssmn_td.v12",  "system\\Ssmn_th.v12",  "system\\Ssmn_dh.v12",  "system\\tych.v12",
    "system\\Mnm_pt01.v12", "team_i\\gsrenpt.v12",  "system\\Ssmn_01a.v12", "system\\Ssmn_01c.v12",
    "system\\Ssmn_02a.v12", "system\\Ssmn_02c.v12", "pvlist\\PfScSe05.v12", "pvlist\\Pfscse07.v12",
    "pvlist\\Pfscse06.v12", "pvlist\\Pfscse03.v12", "sensyu_i\\Sspt_bat.v12", "mini\\MINIPT.v12",
    "mini\\MINIPOS.v12",
};

namespace {

// Record sizes in bytes, used as the least length a formatter accepts before it reads fields.
// kPlayerSize is also the offset of the two extra bytes that column 72 reads behind a player
// record.
constexpr int kPlayerSize = 1147;
constexpr int kSchoolSize = 1198;
constexpr int kManagerSize = 58;
constexpr int kAsc = 0;
constexpr int kDesc = 1;

// Set 0: width, header sheet (0 none, 1, 2; -1 the blank cell), header frame,
// first-sort direction.
struct PlayerColumn {
  std::int16_t width;
  std::int8_t sheet;
  std::int8_t frame;
  std::int8_t first;
};

// clang-format off
constexpr PlayerColumn kPlayerColumns[93] = {
    {32, 1, 0, kAsc},   {72, 1, 1, kAsc},   {40, 1, 2, kDesc},  {72, 2, 0, kAsc},   {46, 1, 3, kAsc},    // 0-4
    {40, 1, 4, kAsc},   {40, 1, 5, kAsc},   {40, 1, 6, kAsc},   {40, 1, 7, kDesc},  {40, 1, 8, kDesc},   // 5-9
    {40, 1, 9, kDesc},  {40, 1, 10, kDesc}, {80, 2, 1, kDesc},  {40, 1, 11, kDesc}, {40, 1, 12, kDesc},  // 10-14
    {40, 1, 13, kDesc}, {72, 1, 14, kDesc}, {40, 1, 15, kDesc}, {40, 1, 16, kDesc}, {40, 1, 17, kDesc},  // 15-19
    {40, 1, 18, kDesc}, {40, 1, 19, kDesc}, {40, 1, 20, kDesc}, {40, 1, 21, kDesc}, {40, 1, 22, kDesc},  // 20-24
    {40, 1, 23, kDesc}, {40, 1, 24, kDesc}, {40, 1, 25, kDesc}, {40, 1, 26, kDesc}, {40, 1, 27, kDesc},  // 25-29
    {40, 1, 28, kDesc}, {40, 1, 29, kDesc}, {40, 1, 30, kDesc}, {40, 1, 31, kDesc}, {40, 1, 32, kDesc},  // 30-34
    {72, 1, 33, kDesc}, {136, 1, 2, kAsc},  {40, 1, 34, kDesc}, {48, 1, 35, kAsc},  {40, 1, 36, kDesc},  // 35-39
    {40, 1, 37, kDesc}, {40, 1, 38, kDesc}, {40, 1, 39, kDesc}, {48, 2, 3, kDesc},  {64, 1, 40, kDesc},  // 40-44
    {64, 1, 41, kDesc}, {40, 1, 42, kDesc}, {40, 1, 43, kDesc}, {40, 1, 44, kDesc}, {40, 1, 45, kDesc},  // 45-49
    {112, 1, 46, kDesc}, {40, 1, 47, kDesc}, {40, 1, 48, kDesc}, {40, 1, 49, kDesc}, {40, 1, 50, kDesc}, // 50-54
    {40, 1, 51, kDesc}, {40, 1, 52, kDesc}, {40, 1, 66, kDesc}, {40, 1, 53, kDesc}, {64, 1, 54, kDesc},  // 55-59
    {64, 1, 55, kDesc}, {40, 1, 56, kDesc}, {40, 1, 57, kDesc}, {40, 1, 58, kDesc}, {40, 1, 70, kDesc},  // 60-64
    {46, 1, 60, kDesc}, {40, 1, 61, kDesc}, {40, 1, 62, kDesc}, {40, 1, 63, kDesc}, {40, 1, 64, kDesc},  // 65-69
    {40, 1, 65, kDesc}, {88, 1, 1, kAsc},   {32, 1, 69, kAsc},  {44, 1, 10, kDesc}, {84, 2, 0, kAsc},    // 70-74
    {64, 2, 0, kAsc},   {41, 1, 3, kAsc},   {41, 1, 60, kDesc}, {40, -1, 0, kAsc},  {40, -1, 0, kAsc},   // 75-79
    {40, -1, 0, kAsc},  {40, -1, 0, kAsc},  {40, -1, 0, kAsc},  {40, -1, 0, kAsc},  {40, -1, 0, kAsc},   // 80-84
    {40, -1, 0, kAsc},  {40, -1, 0, kAsc},  {40, -1, 0, kAsc},  {40, -1, 0, kAsc},  {40, -1, 0, kAsc},   // 85-89
    {40, 1, 73, kDesc}, {40, 1, 72, kDesc}, {40, 1, 72, kAsc},                                          // 90-92
};
// clang-format on

struct Widths {
  // Built at compile time from the column table, so set 0 has a single source for its widths. Ids
  // that a set does not use keep width 0.
  std::int32_t w[PVLIST_COLUMN_SETS][PVLIST_COLUMN_IDS] = {};
  constexpr Widths() {
    for (int i = 0; i < 93; ++i) w[0][i] = kPlayerColumns[i].width;
    const int schools[] = {116, 116, 28, 132, 132};
    for (int i = 0; i < 5; ++i) w[1][i] = schools[i];
    const int managers[] = {32, 72, 40, 88};
    for (int i = 0; i < 4; ++i) w[2][i] = managers[i];
  }
};
constexpr Widths kWidths{};

const unsigned char* Bytes(const void* record) { return static_cast<const unsigned char*>(record); }
unsigned U8At(const void* r, int off) { return Bytes(r)[off]; }
// Puts the value together byte by byte, low byte first, because many fields lie at odd offsets (5,
// 75, 79) where a direct 16-bit read would be misaligned.
unsigned U16At(const void* r, int off) { return Bytes(r)[off] | (Bytes(r)[off + 1] << 8); }
std::uint32_t U32At(const void* r, int off) {
  return static_cast<std::uint32_t>(U16At(r, off)) | (static_cast<std::uint32_t>(U16At(r, off + 2)) << 16);
}
// The cast restores the sign: the bytes FF FF give -1, not 65535. Column 35 depends on it to tell
// negative slots from zero.
int I16At(const void* r, int off) { return static_cast<std::int16_t>(U16At(r, off)); }
const PlayerRecord& Player(const void* r) { return *static_cast<const PlayerRecord*>(r); }
unsigned Ea(const void* r, unsigned kind) { return Player_EffectiveAbility(Player(r), kind); }

// Counter c of statistics block b, whole.
std::uint32_t Counter(const void* r, int block, int c) { return U32At(r, 281 + 205 * block + 5 * c); }

// Maps the top of a value's scale to the kind number that Gen_GradeOfValue expects; a scale not
// listed is graded like 16. With zero_mark set, a value of 0 gets frame 7, the no-value mark,
// instead of a grade.
int GradeFrame(int value, int scale, bool zero_mark) {
  if (zero_mark && value == 0) return 7;
  int kind = 1;
  switch (scale) {
    case 8: kind = 0; break;
    case 16: kind = 1; break;
    case 100: kind = 2; break;
    case 256: kind = 3; break;
    case 1000: kind = 4; break;
    default: break;
  }
  return Gen_GradeOfValue(value, kind);
}

void Grade(PvlistCell* c, int value, int scale, bool zero_mark = false) {
  c->kind = PVC_GRADE;
  c->picture = PVP_ALPHABET;
  c->frame = GradeFrame(value, scale, zero_mark);
}

void Plate(PvlistCell* c, int picture, int frame) {
  c->kind = PVC_PLATE;
  c->picture = picture;
  c->frame = frame;
}

template <class... A>
void PictText(PvlistCell* c, const char* format, A... args) {
  c->kind = PVC_PICTTEXT;
  std::snprintf(c->text, sizeof c->text, format, args...);
}

// Copies up to the first zero byte, the given length or the room in the cell, whichever comes
// first, and then terminates the text. Fixed-width name fields can thus be passed although they
// may fill all their bytes without a terminator.
void PvlistColumnsText(PvlistCell* c, const char* bytes, int length, int offset, int inset = 0) {
  c->kind = PVC_TEXT;
  c->offset = offset;
  c->inset = inset;
  int n = 0;
  while (n < length && n < static_cast<int>(sizeof c->text) - 1 && bytes[n]) ++n;
  std::memcpy(c->text, bytes, static_cast<std::size_t>(n));
  c->text[n] = 0;
}

// The average written with two or three decimals: "1.00", ".000", ".%03u".
void Average(char* out, std::size_t size, std::uint32_t a) {
  if (a == 1000) {
    std::snprintf(out, size, "1.00");
  } else if (a == 0) {
    std::snprintf(out, size, ".000");
  } else {
    std::snprintf(out, size, ".%03u", static_cast<unsigned>(a % 1000));
  }
}

// Compares while still unsigned, so a huge counter is cut to the cap rather than turning negative
// in the cast.
int Cap(std::uint32_t v, std::uint32_t cap) { return static_cast<int>(v > cap ? cap : v); }

// Breaking-ball value of column 17..21 by the throwing arm.
unsigned BreakingValue(const void* r, int id) {
  // The columns stand for directions, so a left-hander's values are mirrored: column 17 reads byte
  // 242 for him and byte 247 for a right-hander. Columns 18 and 20 swap in the same way, one of
  // them being the sum of two bytes, and column 19 is the same for both arms.
  const bool left = (U16At(r, 84) >> 6) & 1;
  switch (id) {
    case 17: return left ? U8At(r, 242) : U8At(r, 247);
    case 18: return left ? U8At(r, 243) + U8At(r, 244) : U8At(r, 246);
    case 19: return U8At(r, 245);
    case 20: return left ? U8At(r, 246) : U8At(r, 243) + U8At(r, 244);
    default: return left ? U8At(r, 247) : U8At(r, 242);
  }
}

// Columns 29 to 33 map to bytes 203 to 207. The bonus can lift the sum above 15; the cell cuts it
// to 15 before grading, while sorting uses the full sum.
unsigned InfieldValue(const void* r, int id) { return U8At(r, 203 + (id - 29)) + Ea(r, EA_INFIELD_BONUS); }
unsigned OutfieldValue(const void* r) {
  // The best of the three outfield bytes counts, and the bonus is added once, after the choice.
  unsigned best = U8At(r, 208);
  if (U8At(r, 209) > best) best = U8At(r, 209);
  if (U8At(r, 210) > best) best = U8At(r, 210);
  return best + Ea(r, EA_OUTFIELD_BONUS);
}

int SensesAwake(const void* r) {
  int m = 0;
  // Counts bytes that are exactly 1; other non-zero values do not count. The result is 0 to 5.
  for (int k = 0; k < 5; ++k) m += U8At(r, 122 + k) == 1;
  return m;
}

int BattingSideFrame(const void* r) {
  // The three bits hold more than the side: 6 is a case of its own, and otherwise the lowest bit
  // decides. Frames start at 2 because frames 0 and 1 of the same sheet show the throwing arm in
  // columns 4 and 76.
  const unsigned f = (U16At(r, 84) >> 9) & 7;
  return f == 6 ? 4 : ((f & 1) ? 3 : 2);
}

// The statistics columns: counter, cap (255 or 999 outside internet
// matches) and whether the pitching or the batting games decide the
// no-value mark.
int FormatStatistics(const void* r, int id, PvlistCell* c) {
  const int block = Pvlist_ShownBlock();
  const bool internet = block == 2;
  const std::uint32_t cap_a = internet ? 9999 : 255, cap_b = internet ? 9999 : 999;
  // The cells use the low 16 bits of a counter, which keeps products such as p(12) * 27 well
  // inside 32 bits. Sorting reads all 32 bits.
  auto p = [&](int counter) { return Counter(r, block, counter) & 0xFFFF; };
  const bool pitching = (id >= 37 && id <= 48) || id == 66 || id == 67;
  const bool batting = (id >= 49 && id <= 63) || id == 68 || id == 69;
  // Counter 0 stands for the pitching games and counter 15 for the batting games. When it is 0,
  // each column of that group shows the no-value mark, so a player without games is not shown with
  // zeros or an empty ratio.
  if ((pitching && p(0) == 0) || (batting && p(15) == 0)) {
    Grade(c, 0, 16, true);
    return 0;
  }
  switch (id) {
    case 37: PictText(c, "%d", Cap(p(0), cap_a)); break;
    case 38: {
      // The ratio comes back in hundredths, so 345 prints as "3.45". The factor 27 turns a value
      // per out into one per nine innings, as counter 5 counts outs.
      const std::uint32_t e = static_cast<std::uint32_t>(Calc_Ratio(p(12) * 27, p(5), 2, 1));
      PictText(c, "%u.%02u", e / 100, e % 100);
      break;
    }
    case 39: case 40: case 41: case 42: PictText(c, "%d", Cap(p(id - 38), cap_a)); break;
    case 43: {
      // 2997 outs are 999 full innings, the most shown. 20 outs print as 6, a backslash and 2; 21
      // outs print as plain 7.
      const std::uint32_t o = p(5) < 2997 ? p(5) : 2997;
      if (o % 3 == 0) {
        PictText(c, "%u", o / 3);
      } else {
        PictText(c, "%u\\%u", o / 3, o % 3);
      }
      break;
    }
    case 44: PictText(c, "%d(%d)", Cap(p(6), cap_a), Cap(p(7), cap_b)); break;
    case 45: PictText(c, "%d(%d)", Cap(p(8), cap_a), Cap(p(9), cap_b)); break;
    case 46: case 47: case 48: PictText(c, "%d", Cap(p(id - 36), cap_a)); break;
    case 49: PictText(c, "%d", Cap(p(15), cap_a)); break;
    case 50: {
      char all[8], left[8];
      // Both ratios are in thousandths, the form Average expects. The cell shows the overall
      // average first and the second one in brackets; sorting by this column uses the first.
      Average(all, sizeof all, static_cast<std::uint32_t>(Calc_Ratio(p(18), p(16), 3, 1)));
      Average(left, sizeof left, static_cast<std::uint32_t>(Calc_Ratio(p(19), p(17), 3, 1)));
      PictText(c, "%s(%s)", all, left);
      break;
    }
    case 51: PictText(c, "%d", Cap(p(16), cap_b)); break;
    case 52: PictText(c, "%d", Cap(p(18), cap_b)); break;
    case 53: case 54: case 55: PictText(c, "%d", Cap(p(id - 30), cap_b)); break;
    case 56: case 57: case 58: PictText(c, "%d", Cap(p(id - 30), cap_a)); break;
    case 59: PictText(c, "%d(%d)", Cap(p(29), cap_a), Cap(p(30), cap_a)); break;
    case 60: PictText(c, "%d(%d)", Cap(p(31), cap_a), Cap(p(32), cap_a)); break;
    case 61: PictText(c, "%d", Cap(p(33), cap_a)); break;
    case 62: PictText(c, "%d", Cap(p(34), cap_a)); break;
    case 63: PictText(c, "%d", Cap(p(36), cap_a)); break;
    case 66: PictText(c, "%d", Cap(p(7), cap_a)); break;
    case 67: PictText(c, "%d", Cap(p(9), cap_a)); break;
    case 68: {
      char left[8];
      Average(left, sizeof left, static_cast<std::uint32_t>(Calc_Ratio(p(19), p(17), 3, 1)));
      PictText(c, "%s", left);
      break;
    }
    case 69: PictText(c, "%d", Cap(p(30), cap_a)); break;
    default: break;
  }
  return 0;
}

// "校長", "部長", "教師", "学食", "保健" (CP932) for the staff categories 11..15.
const char* const kStaffWords[5] = {"\x8d\x5a\x92\xb7", "\x95\x94\x92\xb7", "\x8b\xb3\x8e\x74", "\x8a\x77\x90\x48",
                                    "\x95\xdb\x8c\x92"};

int FormatPlayer(const void* r, int size, int id, PvlistCell* c) {
  // Handled before the size check because it reads past the player record: the caller must append
  // a 16-bit frame number, making the size at least 1149. A shorter record leaves the cell empty.
  if (id == 72) {
    if (size >= kPlayerSize + 2) Plate(c, PVP_NM_NMB3, static_cast<int>(U16At(r, kPlayerSize)));
    return 0;
  }
  // An alumnus's record keeps the player's layout below the position byte,
  // so his card's header shows his number and name.
  const bool alumnus = size >= static_cast<int>(sizeof(ObRecord)) && size < kPlayerSize;
  // Short records leave the cell empty instead of being read past their end. An alumnus record
  // passes for columns 0, 1 and 71 alone.
  if (size < kPlayerSize && !(alumnus && (id == 0 || id == 1 || id == 71))) return 0;
  const unsigned form = U16At(r, 84);
  switch (id) {
    case 0: {
      // The top five bits are the number and bit 10 marks the captain. 0x2400 gives number 4 with
      // the mark, so frame 3 of the captain's sheet. Without a number, both cases use frames 16
      // and 17 of that sheet.
      const unsigned word = U16At(r, 5);
      const int n = static_cast<int>(word >> 11);
      const bool captain = (word >> 10) & 1;
      if (n > 0) {
        Plate(c, captain ? PVP_NM_NMB2 : PVP_NM_NMBR, n - 1);
      } else {
        Plate(c, PVP_NM_NMB2, captain ? 17 : 16);
      }
      break;
    }
    case 1:
      PvlistColumnsText(c, reinterpret_cast<const char*>(Bytes(r) + 7), 8, -1);
      break;
    case 2: {
      const int g = static_cast<int>((U16At(r, 79) >> 2) & 3);
      const unsigned category = U16At(r, 75);
      // Values 0 to 2 pick both the sheet and the frame in it. The remaining value 3 is staff,
      // shown as a two-character word (4 bytes) if the category is 11 to 15 and left blank
      // otherwise.
      if (g <= 2) {
        Plate(c, PVP_NPLT_1 + g, g);
      } else if (category >= 11 && category <= 15) {
        PvlistColumnsText(c, kStaffWords[category - 11], 4, 7);
      }
      break;
    }
    // Three ids with the same content, differing in column width (72, 84 and 64). Position values
    // above 8 leave the cell blank.
    case 3: case 74: case 75: {
      const int pos = static_cast<int>(U8At(r, 83) >> 4);
      if (pos <= 8) Plate(c, PVP_SSMN_SB, pos);
      break;
    }
    case 4: case 76:
      c->kind = PVC_PICTURE;
      c->picture = PVP_SSMN_TD;
      c->frame = static_cast<int>((form >> 6) & 1);
      c->offset = -1;
      break;
    case 5: Plate(c, PVP_SSMN_TH, static_cast<int>((form >> 7) & 3)); break;
    // Halving pairs the values: 0 and 1 give frame 0, 2 and 3 frame 1, 4 and 5 frame 2. The
    // remainder brings 6 and 7 back to frame 0, so the frame stays within 0 to 2.
    case 6: Plate(c, PVP_SSMN_DH, static_cast<int>(((form >> 9) & 7) / 2 % 3)); break;
    case 7: Plate(c, PVP_TYCH, static_cast<int>(4 * ((form >> 12) & 15))); break;
    case 8:
      c->kind = PVC_GRADE;
      c->picture = PVP_ALPHABET;
      // Lower frames are better grades, so the count is turned round: all five senses give frame
      // 1, none gives frame 6.
      c->frame = 6 - SensesAwake(r);
      break;
    case 9: Grade(c, static_cast<int>(U8At(r, 109)), 256); break;
    case 10: Grade(c, static_cast<int>(U8At(r, 111)), 256); break;
    case 11: case 73: PictText(c, "%d", Cap(U16At(r, 115), 999)); break;
    case 12: PictText(c, "%d/%d", Cap(U16At(r, 95), 999), Cap(U16At(r, 93), 999)); break;
    case 13: Grade(c, static_cast<int>(Ea(r, EA_CONTROL)), 16); break;
    case 14: Grade(c, static_cast<int>(Ea(r, EA_PITCH_POWER)), 16); break;
    case 15: Grade(c, static_cast<int>(Ea(r, EA_STAMINA)), 16); break;
    case 16:
      c->kind = PVC_SPEED;
      // The stored byte counts steps of 2 above 120, so 15 shows as 150. Sorting can use the raw
      // byte because the order is the same.
      std::snprintf(c->text, sizeof c->text, "%d", 120 + 2 * static_cast<int>(U8At(r, 234)));
      break;
    case 17: case 18: case 19: case 20: case 21: Grade(c, static_cast<int>(BreakingValue(r, id)), 8, true); break;
    case 22: Grade(c, static_cast<int>(Ea(r, EA_CONTACT)), 16, true); break;
    case 23: Grade(c, static_cast<int>(Ea(r, EA_EYE)), 16, true); break;
    case 24: Grade(c, static_cast<int>(Ea(r, EA_POWER)), 16, true); break;
    case 25: Grade(c, static_cast<int>(Ea(r, EA_BUNT)), 16, true); break;
    case 26: Grade(c, static_cast<int>(Ea(r, EA_RUNNING)), 16); break;
    case 27: Grade(c, static_cast<int>(U8At(r, 164)), 16); break;
    case 28: Grade(c, static_cast<int>(Ea(r, EA_PITCHER_FIELD)), 16); break;
    case 29: case 30: case 31: case 32: case 33: {
      const unsigned v = InfieldValue(r, id);
      Grade(c, static_cast<int>(v > 15 ? 15 : v), 16);
      break;
    }
    case 34: {
      const unsigned v = OutfieldValue(r);
      Grade(c, static_cast<int>(v > 15 ? 15 : v), 16);
      break;
    }
    case 35: {
      // Shows slots above zero over slots not negative. Values 3, 0, -1, -1, -1, -1 print "1/2";
      // the sort value is the first number.
      int above = 0, held = 0;
      for (int s = 0; s < 6; ++s) {
        const int v = I16At(r, 127 + 2 * s);
        above += v > 0;
        held += v >= 0;
      }
      PictText(c, "%d/%d", above, held);
      break;
    }
    case 64: Grade(c, static_cast<int>(Ea(r, EA_NERVE)), 256); break;
    case 65: case 77:
      c->kind = PVC_PICTURE;
      c->picture = PVP_SSMN_TD;
      c->frame = BattingSideFrame(r);
      c->offset = 1;
      break;
    case 71: {
      char name[NAME_BUFFER_SIZE + 8] = {};
      if (alumnus) {
        Name_FormatOb(name, *static_cast<const ObRecord*>(r));
      } else {
        Name_FormatPlayer(name, Player(r));
      }
      PvlistColumnsText(c, name, static_cast<int>(sizeof name), 2);
      break;
    }
    case 90:
      c->kind = PVC_AT_TOP;
      c->picture = PVP_GSRENPT;
      // Splits the byte into five bands of 52, the highest first: 0 to 51 give frame 4, and 208 to
      // 255 give frame 0.
      c->frame = 4 - static_cast<int>(U8At(r, 110)) / 52;
      c->offset = 3;
      break;
    case 91: case 92: Grade(c, static_cast<int>(Ea(r, EA_MENTAL)), 256); break;
    default:
      if ((id >= 37 && id <= 63) || (id >= 66 && id <= 69)) return FormatStatistics(r, id, c);
      break;
  }
  return 0;
}

int FormatSchool(const void* r, int size, int id, PvlistCell* c) {
  if (size < kSchoolSize) return 0;
  if (id == 2) {
    const unsigned prefecture = U8At(r, 3);
    // The bounds check keeps a bad prefecture byte from indexing past the region table; the cell
    // then stays blank.
    if (prefecture < RegionOfPrefecture.size()) Plate(c, PVP_PFSCSE03, RegionOfPrefecture[prefecture]);
    return 0;
  }
  if (id > 4) return 0;
  c->kind = PVC_SCHOOL;
  c->picture = PVP_PFSCSE06;
  // The kind words are drawn in the order of their table, so the frame is
  // the kind itself.
  c->frame = static_cast<int>(U16At(r, 41) & 15);
  // Each offset is 26 less than the width of its column: 132 - 106 for columns 3 and 4, 116 - 90
  // for columns 0 and 1. Change them together with the widths.
  c->offset = id >= 3 ? 106 : 90;
  // The two name fields are 14 bytes each and adjacent (13 to 26, then 27 onward), so the loop
  // must stop at 14: a full first name has no zero byte before the second one begins.
  const int name_at = (id == 1 || id == 4) ? 27 : 13;
  int n = 0;
  while (n < 14 && Bytes(r)[name_at + n]) ++n;
  std::memcpy(c->text, Bytes(r) + name_at, static_cast<std::size_t>(n));
  c->text[n] = 0;
  return 0;
}

int FormatManager(const void* r, int size, int id, PvlistCell* c) {
  if (size < kManagerSize) return 0;
  switch (id) {
    case 0: Plate(c, PVP_MNM_PT01, static_cast<int>((U8At(r, 0) >> 5) & 1)); break;
    case 1:
      PvlistColumnsText(c, reinterpret_cast<const char*>(Bytes(r) + 1), 8, -1, 4);
      break;
    case 2: {
      const int g = static_cast<int>(U8At(r, 37) & 3);
      // Value 3 has no plate and leaves the cell blank.
      if (g <= 2) Plate(c, PVP_NPLT_1 + g, g);
      break;
    }
    case 3: {
      char name[NAME_BUFFER_SIZE + 8] = {};
      Name_FormatManager(name, *static_cast<const ManagerRecord*>(r));
      PvlistColumnsText(c, name, static_cast<int>(sizeof name), 2);
      break;
    }
    default: break;
  }
  return 0;
}

bool InRange(int set, int id) { return set >= 0 && set < PVLIST_COLUMN_SETS && id >= 0 && id < PVLIST_COLUMN_IDS; }

}  // namespace

// Publishes the table as a plain array, so that users need not know the type that builds it.
const std::int32_t (&PvlistColumnWidths)[PVLIST_COLUMN_SETS][PVLIST_COLUMN_IDS] = kWidths.w;

int Pvlist_ShownBlock() { return ActiveMatchKind == 7 ? 2 : 0; }

// The cell is reset before the other checks, so the caller gets an empty cell even on -1. A null
// record, or one too short for its set, is no error: it returns 0 with the cell left empty.
int Pvlist_FormatCell(const void* record, int size, int set, int id, PvlistCell* out) {
  if (!out) return -1;
  *out = PvlistCell{};
  if (!InRange(set, id)) return -1;
  if (!record) return 0;
  switch (set) {
    case PVLIST_SET_PLAYERS: return FormatPlayer(record, size, id, out);
    case PVLIST_SET_SCHOOLS: return FormatSchool(record, size, id, out);
    default: return FormatManager(record, size, id, out);
  }
}

// Must agree with the switch in Pvlist_GetSortValue. Columns 73 and 92 draw the same content as 11
// and 91 but are not sortable, and neither are the blank columns 78 to 89.
int Pvlist_HasSortValue(int set, int id) {
  if (!InRange(set, id)) return 0;
  if (set == PVLIST_SET_SCHOOLS) return 0;
  if (set == PVLIST_SET_MANAGERS) return id == 0 || id == 2;
  if (id == 1 || id == 71 || id == 72 || id == 73 || id == 92) return 0;
  return id <= 70 || (id >= 74 && id <= 77) || id == 90 || id == 91;
}

// Takes no record size, so the caller must pass a complete record of the set. For a null record or
// a column without a sort value it returns 0 and leaves *out untouched; set *out beforehand.
int Pvlist_GetSortValue(const void* r, int set, int id, std::int32_t* out) {
  if (!InRange(set, id) || !out) return -1;
  if (!r || !Pvlist_HasSortValue(set, id)) return 0;
  if (set == PVLIST_SET_MANAGERS) {
    *out = id == 0 ? static_cast<std::int32_t>(((U8At(r, 0) >> 5) & 1) + 1) : static_cast<std::int32_t>(U8At(r, 37) & 3);
    return 0;
  }
  const unsigned form = U16At(r, 84);
  auto s = [&](unsigned v) { *out = static_cast<std::int32_t>(v); };
  auto k = [&](int counter) { return Counter(r, 0, counter); };
  switch (id) {
    case 0: s(U16At(r, 5) >> 11); break;
    case 2: s((U16At(r, 79) >> 2) & 3); break;
    case 3: case 74: case 75: s(U8At(r, 83) >> 4); break;
    case 4: case 76: s((form >> 6) & 1); break;
    // Takes the two bits shown in the cell together with the arm bit below them. The shown value
    // decides first and the arm breaks ties: value 2 with the arm bit set gives 5.
    case 5: s((form >> 6) & 7); break;
    case 6: {
      const unsigned f = (form >> 9) & 7;
      // Moves 6 between 1 and 2, giving the order 0, 1, 6, 2, 3, 4, 5, so that it sorts beside 0
      // and 1, which show the same frame.
      s(f == 6 ? 2 : (f < 2 ? f : f + 1));
      break;
    }
    case 7: s((form >> 12) & 15); break;
    case 8: s(static_cast<unsigned>(SensesAwake(r))); break;
    case 9: s(U8At(r, 109)); break;
    case 10: s(U8At(r, 111)); break;
    case 11: s(U16At(r, 115)); break;
    // Sorts by the number after the slash; the one before it is ignored.
    case 12: s(U16At(r, 93)); break;
    case 13: s(Ea(r, EA_CONTROL)); break;
    case 14: s(Ea(r, EA_PITCH_POWER)); break;
    case 15: s(Ea(r, EA_STAMINA)); break;
    case 16: s(U8At(r, 234)); break;
    case 17: case 18: case 19: case 20: case 21: s(BreakingValue(r, id)); break;
    case 22: s(Ea(r, EA_CONTACT)); break;
    case 23: s(Ea(r, EA_EYE)); break;
    case 24: s(Ea(r, EA_POWER)); break;
    case 25: s(Ea(r, EA_BUNT)); break;
    case 26: s(Ea(r, EA_RUNNING)); break;
    case 27: s(U8At(r, 164)); break;
    case 28: s(Ea(r, EA_PITCHER_FIELD)); break;
    case 29: case 30: case 31: case 32: case 33: s(InfieldValue(r, id)); break;
    case 34: s(OutfieldValue(r)); break;
    case 35: {
      unsigned above = 0;
      for (int slot = 0; slot < 6; ++slot) above += I16At(r, 127 + 2 * slot) > 0;
      s(above);
      break;
    }
    case 36: s(form & 63); break;
    case 37: s(k(0)); break;
    case 38: s(static_cast<unsigned>(Calc_Ratio(k(12) * 27, k(5), 2, 1))); break;
    case 39: case 40: case 41: case 42: s(k(id - 38)); break;
    case 43: s(k(5)); break;
    case 44: s(k(6)); break;
    case 45: s(k(8)); break;
    case 46: case 47: case 48: s(k(id - 36)); break;
    case 49: s(k(15)); break;
    case 50: s(static_cast<unsigned>(Calc_Ratio(k(18), k(16), 3, 1))); break;
    case 51: s(k(16)); break;
    case 52: s(k(18)); break;
    case 53: case 54: case 55: case 56: case 57: case 58: s(k(id - 30)); break;
    case 59: s(k(29)); break;
    case 60: s(k(31)); break;
    case 61: s(k(33)); break;
    case 62: s(k(34)); break;
    case 63: s(k(36)); break;
    case 64: s(Ea(r, EA_NERVE)); break;
    case 65: case 77: {
      const unsigned f = (form >> 9) & 7;
      // Matches the three pictures of the cell: even values sort as 0, odd ones as 1, and the
      // special value 6 as 2, last in ascending order.
      s(f == 6 ? 2 : (f & 1));
      break;
    }
    case 66: s(k(7)); break;
    case 67: s(k(8)); break;
    case 68: s(k(17)); break;
    case 69: s(k(29)); break;
    case 70: s(k(31)); break;
    case 90: s(U8At(r, 110)); break;
    case 91: s(Ea(r, EA_MENTAL)); break;
    default: break;
  }
  return 0;
}

// Gives the direction for the first sort by a column, 1 being descending. In the player set, names
// and categories start ascending while most abilities and counters start with the highest.
int Pvlist_FirstSortDescending(int set, int id) {
  if (!InRange(set, id)) return 1;
  if (set == PVLIST_SET_SCHOOLS) return 1;
  if (set == PVLIST_SET_MANAGERS) return id == 0 ? 0 : 1;
  return id < 93 ? kPlayerColumns[id].first : 0;
}

PvlistCaption Pvlist_HeaderCaption(int set, int id) {
  PvlistCaption c;
  if (!InRange(set, id)) return c;
  if (set == PVLIST_SET_SCHOOLS) {
    if (id <= 4) c.picture = id == 2 ? PVP_PFSCSE07 : PVP_PFSCSE05;
    return c;
  }
  if (set == PVLIST_SET_MANAGERS) {
    // Columns 1 and 3 are both names and share caption frame 1.
    const int frames[] = {0, 1, 2, 1};
    if (id <= 3) {
      c.picture = PVP_SSMN_01A;
      c.frame = frames[id];
    }
    return c;
  }
  // The blank columns have sheet -1 and so get the default caption, like ids past the end of the
  // table. The id test must come first, as it guards the table access.
  if (id >= 93 || kPlayerColumns[id].sheet <= 0) return c;
  c.picture = kPlayerColumns[id].sheet == 1 ? PVP_SSMN_01A : PVP_SSMN_02A;
  c.frame = kPlayerColumns[id].frame;
  return c;
}
