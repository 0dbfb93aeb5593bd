// The player list grid's column catalogue: what a cell shows of a record
// and the value it sorts by.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell/command_enable.h"
#include "app/shell/pvlist_columns.h"
#include "data/records.h"

namespace {

// A player record with its statistics counters of block b set.
struct Rec {
  // Two bytes longer than the plain 1,147-byte record, so that the batting order at offset 1147
  // fits. Everything starts at zero, and a case sets only the bytes it is about.
  std::vector<unsigned char> bytes = std::vector<unsigned char>(1149, 0);
  Rec& U8(int off, int v) {
    bytes[static_cast<std::size_t>(off)] = static_cast<unsigned char>(v);
    return *this;
  }
  // Low byte first, at any offset, odd ones included. A negative value arrives already masked by
  // Skills.
  Rec& U16(int off, int v) {
    U8(off, v & 0xFF);
    return U8(off + 1, (v >> 8) & 0xFF);
  }
  // Blocks lie 205 bytes apart and counters 5 bytes apart, but only the first four bytes of a
  // counter are written and the fifth stays zero. Counter 5 of block 0, for example, starts at 281
  // + 25 = 306.
  Rec& Stat(int block, int counter, std::uint32_t v) {
    const int at = 281 + 205 * block + 5 * counter;
    U16(at, static_cast<int>(v & 0xFFFF));
    return U16(at + 2, static_cast<int>(v >> 16));
  }
  // Fills the two-byte slots from offset 127 upward in list order. -1 is stored as 0xFFFF, and
  // slots beyond the list keep their value.
  Rec& Skills(std::initializer_list<int> s) {
    int i = 0;
    for (int v : s) U16(127 + 2 * i++, v & 0xFFFF);
    return *this;
  }
};

// Formats one cell and requires return code 0, which is also what a column with nothing to show
// returns. The size is passed separately from the buffer, so a case can claim a shorter record
// than the bytes behind it.
PvlistCell Cell(const Rec& r, int id, int set = PVLIST_SET_PLAYERS, int size = 1149) {
  PvlistCell c;
  EXPECT_EQ(Pvlist_FormatCell(r.bytes.data(), size, set, id, &c), 0);
  return c;
}

std::int32_t Sort(const Rec& r, int id, int set = PVLIST_SET_PLAYERS) {
  // The sentinel survives when a column has no sort value, because the call then still returns 0
  // but leaves the output alone.
  std::int32_t v = -12345;
  EXPECT_EQ(Pvlist_GetSortValue(r.bytes.data(), set, id, &v), 0);
  return v;
}

class PvlistColumns : public ::testing::Test {
 protected:
  // The match kind is global and decides which statistics block the cells show, so it is put back
  // to 0 on both sides of each test.
  void SetUp() override { ActiveMatchKind = 0; }
  void TearDown() override { ActiveMatchKind = 0; }
};

TEST_F(PvlistColumns, StatisticsTexts) {
  struct Case {
    const char* what;
    Rec rec;
    int id;
    std::string text;
  };
  // Counter 0 or 15 is set to 1 in the statistics cases, since without games the cell turns into a
  // mark instead of text. Outs become innings and a rest: 8 = 2 * 3 + 2 gives "2\2", and 3,000
  // outs make 1,000 innings, capped at 999. ERA is runs * 27 / outs, so 1 run over 2 outs is
  // 13.50, and zero outs give 0.00 instead of a division. In the skills case 5 and 12 are the two
  // above zero, and the four are the slots that do not hold -1.
  const Case cases[] = {
      {"8 outs", Rec{}.Stat(0, 0, 1).Stat(0, 5, 8), 43, "2\\2"},
      {"9 outs", Rec{}.Stat(0, 0, 1).Stat(0, 5, 9), 43, "3"},
      {"14 outs", Rec{}.Stat(0, 0, 1).Stat(0, 5, 14), 43, "4\\2"},
      {"3,000 outs", Rec{}.Stat(0, 0, 1).Stat(0, 5, 3000), 43, "999"},
      {"ERA 3 over 27 outs", Rec{}.Stat(0, 0, 1).Stat(0, 12, 3).Stat(0, 5, 27), 38, "3.00"},
      {"ERA 1 over 2 outs", Rec{}.Stat(0, 0, 1).Stat(0, 12, 1).Stat(0, 5, 2), 38, "13.50"},
      {"ERA without outs", Rec{}.Stat(0, 0, 1).Stat(0, 12, 4), 38, "0.00"},
      {"2 of 3", Rec{}.Stat(0, 15, 1).Stat(0, 18, 2).Stat(0, 16, 3).Stat(0, 19, 1).Stat(0, 17, 2), 50, ".667(.500)"},
      {"3 of 3", Rec{}.Stat(0, 15, 1).Stat(0, 18, 3).Stat(0, 16, 3).Stat(0, 19, 1).Stat(0, 17, 1), 50, "1.00(1.00)"},
      {"no hits", Rec{}.Stat(0, 15, 1).Stat(0, 16, 3), 50, ".000(.000)"},
      {"vs left alone", Rec{}.Stat(0, 15, 1).Stat(0, 19, 1).Stat(0, 17, 3), 68, ".333"},
      {"hits allowed (home runs)", Rec{}.Stat(0, 0, 1).Stat(0, 6, 300).Stat(0, 7, 1200), 44, "255(999)"},
      {"runs batted in capped at 255", Rec{}.Stat(0, 15, 1).Stat(0, 26, 400), 56, "255"},
      {"home runs capped at 999", Rec{}.Stat(0, 15, 1).Stat(0, 25, 1400), 55, "999"},
      {"stamina 1,200 / 1,200", Rec{}.U16(95, 1200).U16(93, 1200), 12, "999/999"},
      {"stamina 1,200 / 500", Rec{}.U16(95, 1200).U16(93, 500), 12, "999/500"},
      {"skills", Rec{}.Skills({5, 0, -1, 12, 0, -1}), 35, "2/4"},
      {"experience", Rec{}.U16(115, 1500), 11, "999"},
      {"speed", Rec{}.U8(234, 10), 16, "140"},
  };
  for (const Case& c : cases) {
    const PvlistCell cell = Cell(c.rec, c.id);
    EXPECT_EQ(std::string(cell.text), c.text) << c.what;
  }
}

TEST_F(PvlistColumns, PicturesAndGrades) {
  struct Case {
    const char* what;
    Rec rec;
    int id;
    int kind, picture, frame;
  };
  // The word at 5 holds the captain flag in bit 10 and the number from bit 11 up; number 10 shows
  // frame 9, one less. The word at 84 packs the throwing arm in bit 6, the pitching form from bit
  // 7, the batting form from bit 9 and the condition from bit 12. Teamwork drops one frame per 52
  // points, so 51 is frame 4, 52 is frame 3, 207 is frame 1, and 208 to 255 is frame 0. A zero
  // contact still gets a grade, whereas a zero breaking ball gets the mark, frame 7.
  const Case cases[] = {
      {"no number", Rec{}, 0, PVC_PLATE, PVP_NM_NMB2, 16},
      {"captain without number", Rec{}.U16(5, 1 << 10), 0, PVC_PLATE, PVP_NM_NMB2, 17},
      {"number 1", Rec{}.U16(5, 1 << 11), 0, PVC_PLATE, PVP_NM_NMBR, 0},
      {"captain number 10", Rec{}.U16(5, (10 << 11) | (1 << 10)), 0, PVC_PLATE, PVP_NM_NMB2, 9},
      {"third year", Rec{}.U16(79, 2 << 2), 2, PVC_PLATE, PVP_NPLT_3, 2},
      {"shortstop", Rec{}.U8(83, 5 << 4), 3, PVC_PLATE, PVP_SSMN_SB, 5},
      {"position 9 shows nothing", Rec{}.U8(83, 9 << 4), 3, PVC_NONE, -1, 0},
      {"left-handed thrower", Rec{}.U16(84, 1 << 6), 4, PVC_PICTURE, PVP_SSMN_TD, 1},
      {"tornado", Rec{}.U16(84, 3 << 7), 5, PVC_PLATE, PVP_SSMN_TH, 3},
      {"pendulum batting", Rec{}.U16(84, 4 << 9), 6, PVC_PLATE, PVP_SSMN_DH, 2},
      {"condition 6", Rec{}.U16(84, 6 << 12), 7, PVC_PLATE, PVP_TYCH, 24},
      {"senses [1,2,1,0,1]", Rec{}.U8(122, 1).U8(123, 2).U8(124, 1).U8(126, 1), 8, PVC_GRADE, PVP_ALPHABET, 3},
      {"both sides", Rec{}.U16(84, 6 << 9), 65, PVC_PICTURE, PVP_SSMN_TD, 4},
      {"bats left", Rec{}.U16(84, 1 << 9), 65, PVC_PICTURE, PVP_SSMN_TD, 3},
      {"teamwork 0", Rec{}, 90, PVC_AT_TOP, PVP_GSRENPT, 4},
      {"teamwork 51", Rec{}.U8(110, 51), 90, PVC_AT_TOP, PVP_GSRENPT, 4},
      {"teamwork 52", Rec{}.U8(110, 52), 90, PVC_AT_TOP, PVP_GSRENPT, 3},
      {"teamwork 207", Rec{}.U8(110, 207), 90, PVC_AT_TOP, PVP_GSRENPT, 1},
      {"teamwork 208", Rec{}.U8(110, 208), 90, PVC_AT_TOP, PVP_GSRENPT, 0},
      {"teamwork 255", Rec{}.U8(110, 255), 90, PVC_AT_TOP, PVP_GSRENPT, 0},
      {"no games pitched: the no-value mark", Rec{}.Stat(0, 5, 27).Stat(0, 12, 3), 38, PVC_GRADE, PVP_ALPHABET, 7},
      {"no games batted: the no-value mark", Rec{}.Stat(0, 16, 3), 51, PVC_GRADE, PVP_ALPHABET, 7},
      {"contact 0 is still graded as 1", Rec{}, 22, PVC_GRADE, PVP_ALPHABET, 5},
      {"breaking ball 0: the mark", Rec{}, 19, PVC_GRADE, PVP_ALPHABET, 7},
      {"fielding plus bonus above 15", Rec{}.U8(204, 14).Skills({41, 44}), 30, PVC_GRADE, PVP_ALPHABET, 0},
      {"batting order behind the record", Rec{}.U16(1147, 4), 72, PVC_PLATE, PVP_NM_NMB3, 4},
  };
  for (const Case& c : cases) {
    const PvlistCell cell = Cell(c.rec, c.id);
    EXPECT_EQ(cell.kind, c.kind) << c.what;
    EXPECT_EQ(cell.picture, c.picture) << c.what;
    EXPECT_EQ(cell.frame, c.frame) << c.what;
  }
  // Column 72 of a plain 1,147-byte record has nothing to read.
  EXPECT_EQ(Cell(Rec{}.U16(1147, 4), 72, PVLIST_SET_PLAYERS, 1147).kind, PVC_NONE);
}

TEST_F(PvlistColumns, LeftHandersMirrorTheBreakingBalls) {
  Rec right, left;
  // Six different values, so that a wrong swap has different numbers to compare.
  for (int k = 0; k < 6; ++k) {
    right.U8(242 + k, k + 1);
    left.U8(242 + k, k + 1);
  }
  left.U16(84, 1 << 6);
  // Indexed by id - 17: 17 trades places with 21 and 18 with 20, while 19 stays where it is.
  const int mirror[5] = {21, 20, 19, 18, 17};
  for (int id = 17; id <= 21; ++id) {
    EXPECT_EQ(Cell(left, id).frame, Cell(right, mirror[id - 17]).frame) << id;
    EXPECT_EQ(Sort(left, id), Sort(right, mirror[id - 17])) << id;
  }
}

TEST_F(PvlistColumns, AnInternetMatchShowsBlockTwoUpTo9999) {
  Rec r;
  // The same counter holds 100 in block 0 and 5000 in block 2, so the text alone tells which block
  // was read.
  r.Stat(0, 0, 3).Stat(0, 1, 100).Stat(2, 0, 5).Stat(2, 1, 5000);
  EXPECT_EQ(std::string(Cell(r, 39).text), "100");
  ActiveMatchKind = 7;
  EXPECT_EQ(Pvlist_ShownBlock(), 2);
  EXPECT_EQ(std::string(Cell(r, 39).text), "5000");
  // Stat writes into r itself, so 12000 replaces the 5000 for the rest of the test.
  EXPECT_EQ(std::string(Cell(r.Stat(2, 1, 12000), 39).text), "9999");
  // Sorting always reads block 0, whole.
  EXPECT_EQ(Sort(r.Stat(0, 1, 70000), 39), 70000);
}

TEST_F(PvlistColumns, SortValues) {
  // The sort key is not the raw batting form: form 6 gets key 2 and lands between form 1 with key
  // 1 and form 2 with key 3.
  const int forms[] = {0, 1, 2, 5, 6};
  const int keys[] = {0, 1, 3, 6, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Sort(Rec{}.U16(84, forms[i] << 9), 6), keys[i]) << forms[i];
  EXPECT_EQ(Sort(Rec{}.U16(5, 7 << 11), 0), 7);
  // The cell shows offset 95 first and offset 93 second; sorting goes by the second figure.
  EXPECT_EQ(Sort(Rec{}.U16(95, 300).U16(93, 120), 12), 120);
  // 5 << 6 sets the arm bit and pitching form 2, and the key is form * 2 + arm = 5.
  EXPECT_EQ(Sort(Rec{}.U16(84, 5 << 6), 5), 5);  // pitching form and arm together
  EXPECT_EQ(Sort(Rec{}.U8(204, 14).Skills({41, 44}), 30), 19);  // not clamped
  // Ids without a sort value write nothing.
  for (int id : {1, 71, 72, 73, 92}) EXPECT_EQ(Sort(Rec{}, id), -12345) << id;
  EXPECT_EQ(Pvlist_FirstSortDescending(PVLIST_SET_PLAYERS, 0), 0);
  // ERA starts in the opposite direction to column 13.
  EXPECT_EQ(Pvlist_FirstSortDescending(PVLIST_SET_PLAYERS, 38), 0);
  EXPECT_EQ(Pvlist_FirstSortDescending(PVLIST_SET_PLAYERS, 13), 1);
  EXPECT_EQ(Pvlist_FirstSortDescending(PVLIST_SET_MANAGERS, 0), 0);
  EXPECT_EQ(Pvlist_FirstSortDescending(PVLIST_SET_MANAGERS, 2), 1);
}

TEST_F(PvlistColumns, SchoolsAndManagers) {
  std::vector<unsigned char> school(1198, 0);
  // Two double-byte characters in code page 932; the zeroed bytes after them end the name.
  std::memcpy(&school[13], "\x82\x60\x8d\x82", 4);  // "Ａ高"
  school[3] = 20;  // a prefecture of region 2
  school[41] = 9;  // "国立"
  PvlistCell c;
  ASSERT_EQ(Pvlist_FormatCell(school.data(), 1198, PVLIST_SET_SCHOOLS, 0, &c), 0);
  EXPECT_EQ(c.kind, PVC_SCHOOL);
  EXPECT_EQ(c.frame, 9);  // the kind itself
  // Columns 0 and 3 are both drawn from the school record but differ in this offset, 90 against
  // 106.
  EXPECT_EQ(c.offset, 90);
  EXPECT_EQ(std::string(c.text), "\x82\x60\x8d\x82");
  ASSERT_EQ(Pvlist_FormatCell(school.data(), 1198, PVLIST_SET_SCHOOLS, 3, &c), 0);
  EXPECT_EQ(c.offset, 106);
  ASSERT_EQ(Pvlist_FormatCell(school.data(), 1198, PVLIST_SET_SCHOOLS, 2, &c), 0);
  EXPECT_EQ(c.picture, PVP_PFSCSE03);
  EXPECT_EQ(c.frame, 2);
  EXPECT_EQ(Pvlist_HasSortValue(PVLIST_SET_SCHOOLS, 0), 0);

  std::vector<unsigned char> manager(58, 0);
  manager[0] = 0x20;  // female
  manager[37] = 1;
  ASSERT_EQ(Pvlist_FormatCell(manager.data(), 58, PVLIST_SET_MANAGERS, 0, &c), 0);
  EXPECT_EQ(c.picture, PVP_MNM_PT01);
  EXPECT_EQ(c.frame, 1);
  ASSERT_EQ(Pvlist_FormatCell(manager.data(), 58, PVLIST_SET_MANAGERS, 2, &c), 0);
  EXPECT_EQ(c.picture, PVP_NPLT_2);
  // Starts at 0, so the 2 checked below can only come from the call.
  std::int32_t v = 0;
  Pvlist_GetSortValue(manager.data(), PVLIST_SET_MANAGERS, 0, &v);
  EXPECT_EQ(v, 2);
  // A manager record is too short for a player column.
  ASSERT_EQ(Pvlist_FormatCell(manager.data(), 58, PVLIST_SET_PLAYERS, 12, &c), 0);
  // Column 12 needs the words at 93 and 95, beyond the 58 bytes. That is reported through the
  // kind, not through the return code.
  EXPECT_EQ(c.kind, PVC_NONE);
}

TEST_F(PvlistColumns, WidthsAndCaptions) {
  // The first index is the column set: 0 for players, 1 for schools, 2 for managers. The second is
  // the column id, not its position in a grid.
  EXPECT_EQ(PvlistColumnWidths[0][0] + PvlistColumnWidths[0][71] + PvlistColumnWidths[0][2] +
                PvlistColumnWidths[0][3] + PvlistColumnWidths[0][4],
            278);
  EXPECT_EQ(PvlistColumnWidths[0][50], 112);
  EXPECT_EQ(PvlistColumnWidths[1][3], 132);
  EXPECT_EQ(PvlistColumnWidths[2][3], 88);
  EXPECT_EQ(Pvlist_HeaderCaption(0, 12).picture, PVP_SSMN_02A);
  EXPECT_EQ(Pvlist_HeaderCaption(0, 12).frame, 1);
  EXPECT_EQ(Pvlist_HeaderCaption(0, 74).picture, PVP_SSMN_02A);
  EXPECT_EQ(Pvlist_HeaderCaption(0, 74).frame, 0);
  // A picture of -1 means the column has no caption.
  EXPECT_EQ(Pvlist_HeaderCaption(0, 80).picture, -1);
  EXPECT_EQ(Pvlist_HeaderCaption(1, 2).picture, PVP_PFSCSE07);
}

}  // namespace
