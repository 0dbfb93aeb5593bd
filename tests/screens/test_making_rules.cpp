// The school-creation chain's rules without windows: the chain of states,
// typed names, the new school's record, the kind words, the emblem rows and
// the map of the prefectures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/shell/button_set.h"
#include "data/layout.h"
#include "data/prefecture_map.h"
#include "platform/cp932.h"
#include "screens/making/making_rules.h"

namespace {

// The read stops at bytes, so a field filled to its last byte without a closing zero is not
// overrun. The parameter may share its name with the namespace because only namespaces and types
// are looked up before "::".
std::string Utf8(const char* cp932, int bytes) { return cp932::ToUtf8(std::string(cp932, strnlen(cp932, bytes))); }

TEST(MakingChain, EveryScreenWritesItsNextAndBack) {
  const struct {
    int scene, id, notice, next, back;
  } cases[] = {
      {8300, 528, 38, 2100, 1000}, {2100, 3, 39, 2200, 8300},       {2200, 4, 43, 2300, 2100},
      {2300, 5, 44, 2400, 2200},   {2400, 6, 45, 2500, 2300},       {2500, 2500, 46, 2600, 2400},
      {2600, 2600, 47, 2700, 2500}, {2700, 2700, 48, 3100, 2600},
  };
  // Each row's next is the scene of the row after it and each back the scene of the row before, so
  // 2300 leads to 2400 and back to 2200. A scene put into the chain therefore changes both
  // neighbours' rows too.
  for (const auto& c : cases) {
    const MakingChainRow* row = Making_ChainRow(c.scene);
    ASSERT_NE(row, nullptr) << c.scene;
    EXPECT_EQ(row->controlId, c.id) << c.scene;
    EXPECT_EQ(row->notice, c.notice) << c.scene;
    EXPECT_EQ(row->next, c.next) << c.scene;
    EXPECT_EQ(row->back, c.back) << c.scene;
  }
  // A scene without a row gives null, even 3100, which the last row names as its next. Callers
  // have to check before they read the row.
  EXPECT_EQ(Making_ChainRow(2000), nullptr);
  EXPECT_EQ(Making_ChainRow(3100), nullptr);
}

TEST(MakingNames, TypedNamesAreStoredFullWidthAndCut) {
  const struct {
    const char* typed;  // UTF-8
    int read;
    const char* stored;  // UTF-8; empty: refused
  } cases[] = {
      {"ABC", 14, "ＡＢＣ"},
      {"ｶﾞｯｺｳ", 14, "ガッコウ"},
      {"あいうえおかきく", 14, "あいうえおかき"},  // eight kana: the first seven
      {"桜丘 ab", 14, "桜丘　ａｂ"},
      {"", 14, ""},
      {"\x01", 14, ""},
      {"A漢字漢字漢字漢", 14, "Ａ漢字漢字漢字"},  // 14 bytes read end inside 漢: it is left out
      {"山田太郎", 8, "山田太郎"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    char out[MAKING_SCHOOL_NAME_BYTES];
    // The filler makes the zero check below mean something: a byte that Making_ReadName leaves
    // unwritten would still be 0x55.
    std::memset(out, 0x55, sizeof out);
    const std::string typed = cp932::FromUtf8(c.typed);
    const int width = c.read == 8 ? MAKING_FAMILY_NAME_BYTES : MAKING_SCHOOL_NAME_BYTES;
    const int ok = Making_ReadName(out, width, typed.c_str(), c.read);
    EXPECT_EQ(ok, c.stored[0] ? 1 : 0);
    EXPECT_EQ(Utf8(out, width), c.stored);
    // The rest of the field must be zero. "ABC" is stored in six bytes, so the check runs from
    // byte 6; a refused name has size 0, so its whole field must be cleared.
    for (int i = static_cast<int>(cp932::FromUtf8(c.stored).size()); i < width; ++i) EXPECT_EQ(out[i], 0) << i;
  }
}

TEST(MakingSchool, TheComboWordsFollowThePrefecture) {
  const struct {
    int prefecture;
    const char* own;
  } cases[] = {{0, "道立"}, {1, "道立"}, {13, "都立"}, {14, "都立"}, {27, "府立"},
               {28, "府立"}, {2, "県立"}, {26, "県立"}, {29, "県立"}, {48, "県立"}};
  const char* rest[7] = {"市立", "町立", "村立", "組立", "私立", "国立", "公立"};
  // The first word depends on the prefecture, the other seven do not. The cases sit on both sides
  // of the special pairs, such as 26, 27, 28 and 29, to catch a range that is off by one.
  for (const auto& c : cases) {
    EXPECT_EQ(cp932::ToUtf8(MakingSchool_ComboWord(c.prefecture, 0)), c.own) << c.prefecture;
    for (int i = 1; i < MAKING_COMBO_WORDS; ++i) {
      EXPECT_EQ(cp932::ToUtf8(MakingSchool_ComboWord(c.prefecture, i)), rest[i - 1]) << c.prefecture << " " << i;
      // Kinds 0 to 3 belong to the prefecture's own word, so the shared words begin at kind 4:
      // selection 1 gives 4 and selection 7 gives 10.
      EXPECT_EQ(MakingSchool_KindOfSelection(c.prefecture, i), i + 3);
    }
  }
}

SchoolRecord Build(int prefecture, int count, int selection, int choice, const char* typed_utf8, int* ok) {
  const std::string typed = cp932::FromUtf8(typed_utf8);
  NewSchoolInput in;
  in.prefecture = prefecture;
  in.schoolCount = count;
  in.selection = selection;
  in.choice = choice;
  in.typed = typed.c_str();
  in.typedBytes = MAKING_SCHOOL_NAME_BYTES;
  SchoolRecord s;
  // The record starts as 0xAA bytes, so callers can tell a cleared field from an untouched one,
  // and a refused school from a built one.
  std::memset(&s, 0xAA, sizeof s);
  *ok = MakingSchool_BuildNewSchool(in, &s);
  return s;
}

TEST(MakingSchool, TheNewSchoolRecordHoldsEveryFieldAndNothingElse) {
  int ok = 0;
  const SchoolRecord s = Build(13, 138, 0, 1, "緑ヶ丘学園", &ok);
  ASSERT_EQ(ok, 1);
  const auto* b = reinterpret_cast<const std::uint8_t*>(&s);
  // Bytes not set below are expected to be zero, so a field that the builder forgets shows up as a
  // leftover 0xAA.
  std::uint8_t want[1198] = {};
  // Schools are numbered from 0, so with 138 in the prefecture the new one takes number 138.
  want[0] = 138;
  want[1] = 1;
  want[3] = 13;
  want[9] = 1;
  want[11] = 1;
  // The name goes into two 14-byte fields, at 13 and 27. Its five characters take ten bytes, which
  // leaves four zero bytes in each.
  const std::string name = cp932::FromUtf8("緑ヶ丘学園");
  std::memcpy(want + 13, name.data(), name.size());
  std::memcpy(want + 27, name.data(), name.size());
  want[41] = 0xC0;  // 0x03C0: kind 0 (都立), co-educational, bits 6-9
  want[42] = 0x03;
  for (int i = 44; i < 52; ++i) want[i] = 69;
  // These are the emblem choices 1 and 12 of the first two parts. The third and fourth, at 56 and
  // 59, are 0 and so need no line here.
  want[52] = 1;
  want[54] = 12;
  const int colours[6] = {1, 0, 0, 1, 1, 1};
  for (int i = 0; i < 6; ++i) want[60 + 2 * i] = static_cast<std::uint8_t>(colours[i]);
  want[73] = 16;
  want[75] = 1;
  for (int i = 0; i < 16; ++i) want[984 + i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 9; ++i) want[1000 + i] = static_cast<std::uint8_t>(i);
  for (int i = 1009; i <= 1015; ++i) want[i] = 11;
  want[1035] = 35;
  const std::uint8_t flags[27] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1};
  std::memcpy(want + 1039, flags, sizeof flags);
  want[1066] = 40;
  want[1068] = 50;
  // The bytes are compared one by one, not with memcmp, so that a failure names the offset of each
  // wrong field.
  for (int i = 0; i < 1198; ++i) EXPECT_EQ(b[i], want[i]) << "+" << i;
}

TEST(MakingSchool, KindAndTypeWord) {
  const struct {
    int prefecture, selection, choice;
    U16 word;
  } cases[] = {
      {13, 0, 1, 0x03C0},  // 都立, co-educational
      {13, 5, 0, 0x03D8},  // 私立 (kind 8), boys' school
      {0, 0, 0, 0x03D1},   // 道立, boys' school
      {27, 0, 1, 0x03C2},  // 府立
      {20, 7, 1, 0x03CA},  // 公立
  };
  // The word joins three parts: the kind in the low four bits, 0x10 for a boys' school, and 0x03C0
  // for bits 6 to 9. Selection 5 is kind 8, so a boys' school there gives 0x03C0 + 0x10 + 8 =
  // 0x03D8.
  for (const auto& c : cases) {
    int ok = 0;
    const SchoolRecord s = Build(c.prefecture, 5, c.selection, c.choice, "ABC", &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(Rec_U16(s, 41), c.word) << c.prefecture << " " << c.selection;
    EXPECT_EQ(cp932::ToUtf8(std::string(s.name, 6)), "ＡＢＣ");
  }
}

TEST(MakingSchool, AnEmptyNameOrAFullPrefectureMakesNoSchool) {
  for (const char* typed : {"", "\x01\x02"}) {
    int ok = 1;
    const SchoolRecord s = Build(13, 10, 0, 1, typed, &ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(s.school, 0xAA);  // left as it was
  }
  // 219 schools already: the new number would pass the prefecture's row of
  // directors (219) and, at 220, its row of the school database.
  for (const int count : {219, 220, 255}) {
    int ok = 1;
    Build(5, count, 0, 1, "ABC", &ok);
    EXPECT_EQ(ok, 0) << count;
    EXPECT_FALSE(MakingSchool_CanFound(count));
  }
  // 218 is the largest count that still allows a new school, which then takes number 218.
  int ok = 0;
  const SchoolRecord s = Build(5, 218, 0, 1, "ABC", &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(s.school, 218);
  EXPECT_TRUE(MakingSchool_CanFound(218));
}

TEST(MakingKousyo, RowsAndFirstVisible) {
  const int plain[4] = {56, 72, 120, 8}, longer[4] = {72, 88, 136, 8};
  for (int row = 0; row < KOUSYO_ROWS; ++row) {
    // The second argument adds 16 values to the first three rows, such as 56 to 72, while the last
    // row stays at 8.
    EXPECT_EQ(MakingKousyo_ValueCount(row, false), plain[row]);
    EXPECT_EQ(MakingKousyo_ValueCount(row, true), longer[row]);
    EXPECT_EQ(MakingKousyo_Visible(row), row == 3 ? 4 : 5);
  }
  const struct {
    int chosen, count, visible, first;
  } cases[] = {{1, 56, 5, 1}, {12, 72, 5, 12}, {0, 120, 5, 0}, {55, 56, 5, 51}, {80, 56, 5, 51}, {7, 8, 4, 4}, {2, 8, 4, 2}};
  // The chosen value comes first unless that would leave empty places at the end, so the result is
  // capped at count - visible. 55 of 56 with five visible gives 51, and so does 80, which lies
  // past the values.
  for (const auto& c : cases) {
    EXPECT_EQ(MakingKousyo_FirstVisible(c.chosen, c.count, c.visible), c.first) << c.chosen << " of " << c.count;
  }
}

TEST(MakingKousyo, DigitsByRowAndValue) {
  const struct {
    int row, value;
    const char* shown;
    int xs[3];
  } cases[] = {
      {0, 0, "00", {12, 24}},   {0, 5, "05", {12, 24}},      {1, 12, "12", {12, 24}},
      {2, 135, "135", {6, 18, 30}}, {3, 0, "0", {0}},          {3, 7, "7", {0}},
      {0, 99, "99", {12, 24}},  {2, 100, "100", {6, 18, 30}},
  };
  // The row fixes the number of digits, padded with zeros: two for rows 0 and 1, three for row 2
  // and one for row 3. Value 5 in row 0 thus shows as "05". Digits stand 12 pixels apart, measured
  // from the left edge, here 100.
  for (const auto& c : cases) {
    KousyoDigit d[3];
    const int n = MakingKousyo_Digits(c.row, c.value, 100, d);
    std::string shown;
    for (int i = 0; i < n; ++i) {
      shown += static_cast<char>('0' + d[i].digit);
      EXPECT_EQ(d[i].x, 100 + c.xs[i]) << c.value;
    }
    EXPECT_EQ(shown, c.shown) << c.row << " " << c.value;
  }
}

TEST(PrefectureMap, TilesAreDisjointAndClearOfTheOtherParts) {
  // Right and bottom edges lie outside a rectangle, so two tiles that only share an edge do not
  // overlap.
  const auto overlap = [](const PrefectureMapEntry& a, int l, int t, int r, int b) {
    return a.left < r && l < a.right && a.top < b && t < a.bottom;
  };
  for (int i = 0; i < PREFECTURE_MAP_ENTRIES; ++i) {
    const PrefectureMapEntry& e = PrefectureMap[i];
    SCOPED_TRACE(i);
    EXPECT_LT(e.left, e.right);
    EXPECT_LT(e.top, e.bottom);
    for (int j = i + 1; j < PREFECTURE_MAP_ENTRIES; ++j) {
      const PrefectureMapEntry& o = PrefectureMap[j];
      EXPECT_FALSE(overlap(e, o.left, o.top, o.right, o.bottom)) << j;
    }
    if (i >= PREFECTURES) continue;
    EXPECT_EQ(e.frame, i);
    EXPECT_GE(e.left, 172);                              // the school list
    EXPECT_FALSE(overlap(e, 172, 0, 464, 232));          // the chart and the form
    EXPECT_LE(e.bottom, 423);                            // the bottom strip
    EXPECT_TRUE(e.left >= 464 || e.top >= 232) << "in the L";
    // These are the same kinds that the combo's first word stands for: 1 for 道立, 0 for 都立, 2 for
    // 府立 and 3 for 県立.
    const int kind = i <= 1 ? 1 : (i == 13 || i == 14) ? 0 : (i == 27 || i == 28) ? 2 : 3;
    EXPECT_EQ(e.kind, kind);
  }
  EXPECT_EQ(PrefectureMap[49].kind, 4);
  EXPECT_EQ(PrefectureMap[50].kind, 4);
  // Hokkaido at the top right, Okinawa at the bottom left.
  for (int i = 2; i < PREFECTURES - 1; ++i) {
    EXPECT_LT(PrefectureMap[0].top, PrefectureMap[i].top) << i;
    // The + 1 allows a tie: other tiles may start at the same left edge as tile 48, but not
    // further left.
    EXPECT_LT(PrefectureMap[48].left, PrefectureMap[i].left + 1) << i;
    EXPECT_GT(PrefectureMap[48].bottom, PrefectureMap[i].bottom) << i;
  }
}

TEST(PrefectureMap, TheHitTestIsTheButtonSetsOverTheTable) {
  ButtonSet set;
  ASSERT_EQ(ButtonSet_Create(&set, PREFECTURE_MAP_ENTRIES, nullptr), 0);
  // The buttons are added in table order because the hit test's result is compared as a table
  // index.
  for (const PrefectureMapEntry& e : PrefectureMap) {
    ButtonSet_Add(&set, e.left, e.top, e.right - e.left, e.bottom - e.top, 0, 0, 0, 0);
  }
  // The grid looks at every third pixel only, so the single points below pin an exact edge: 631 is
  // still in tile 0, 632 is not.
  for (int y = 0; y < 455; y += 3) {
    for (int x = 0; x < 636; x += 3) {
      ASSERT_EQ(PrefectureMap_HitTest(x, y), ButtonSet_HitTest(&set, POINT{x, y}, nullptr)) << x << "," << y;
    }
  }
  EXPECT_EQ(PrefectureMap_HitTest(592, 34), 0);
  EXPECT_EQ(PrefectureMap_HitTest(631, 53), 0);
  EXPECT_EQ(PrefectureMap_HitTest(632, 53), -1);
  EXPECT_EQ(PrefectureMap_HitTest(610, 305), 49);
  EXPECT_EQ(PrefectureMap_HitTest(600, 60), 50);
  EXPECT_EQ(PrefectureMap_HitTest(50, 50), -1);
  ButtonSet_Destroy(&set);
}

}  // namespace
