// The result screen's rules: the number format, cell and position texts,
// the line score's geometry, the marks layout, column totals and scroll
// ranges, and paging.
#include <gtest/gtest.h>

#include <string>

#include "kekka_fixtures.h"
#include "matchui/kekka_rules.h"
#include "platform/cp932.h"

namespace {

// The rules return Shift-JIS text; converting it to UTF-8 lets the expected strings below stand as
// readable literals and keeps failure messages legible.
std::string U(const std::string& sjis) { return cp932::ToUtf8(sjis); }

// Kind picks the digit width, width is a minimum, and style 2 asks for kanji numerals. Kind 0
// gives full-width digits, kind 1 half-width ones, and kind 2 full-width for one digit but
// half-width from 10 up. Kanji covers 59 but not 60, which falls back to the digits of its kind.
// Width pads with zeros and does not cut: 7 at width 2 gives 07, while 123 stays whole.
TEST(KekkaRules, FormatNumber) {
  const struct {
    int value, kind, width, style;
    const char* utf8;
  } cases[] = {
      {0, 0, 0, 2, "〇"},      {10, 0, 0, 2, "十"}, {11, 0, 0, 2, "十一"}, {18, 0, 0, 2, "十八"},
      {59, 0, 0, 2, "五十九"}, {60, 2, 0, 2, "60"}, {7, 0, 0, 0, "７"},    {9, 2, 0, 0, "９"},
      {10, 2, 0, 0, "10"},     {7, 1, 0, 0, "7"},   {7, 1, 2, 0, "07"},    {123, 1, 2, 0, "123"},
      {5, 0, 3, 0, "００５"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U(Kekka_FormatNumber(c.value, c.kind, c.width, c.style)), c.utf8) << c.value << " " << c.kind;
  }
  // Compares the raw bytes, so the full-width digit is pinned without going through the UTF-8
  // conversion the cases above depend on.
  EXPECT_EQ(Kekka_FormatNumber(7, KEKKA_DIGITS_FULL, 0, 0), std::string("\x82\x56"));
}

// The index is zero-based, so index 9 is the tenth inning and index 17 the eighteenth.
TEST(KekkaRules, InningLabels) {
  const char* expected[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二", "十八"};
  const int index[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(U(Kekka_InningLabel(index[i])), expected[i]);
}

// A zero round drops the whole round text even when a game number is set, and zero hours drop the
// duration even with 40 minutes. Attendance counts thousands: 35 splits into 3 ten-thousands and 5
// thousands, 40 leaves out the empty thousands part, and 5 leaves out the ten-thousands part.
TEST(KekkaRules, HeadlineTexts) {
  const struct {
    std::uint8_t round, game, hours, minutes, attendance;
    const char* roundText;
    const char* durationText;
    const char* attendanceText;
  } cases[] = {
      {0, 0, 0, 0, 0, "", "", ""},
      {0, 3, 0, 40, 0, "", "", ""},  // no round, under the hour: nothing
      {3, 2, 2, 8, 35, "３回戦　第二試合", "試合時間　２時間８分", "観衆　３万５千人"},
      {1, 14, 1, 59, 5, "１回戦　第十四試合", "試合時間　１時間59分", "観衆　５千人"},
      {12, 60, 10, 0, 40, "１２回戦　第６０試合", "試合時間　10時間０分", "観衆　４万人"},
  };
  for (const auto& c : cases) {
    MatchResultRecord r;
    r.round = c.round;
    r.gameOfDay = c.game;
    r.hours = c.hours;
    r.minutes = c.minutes;
    r.attendance = c.attendance;
    EXPECT_EQ(U(Kekka_RoundText(r)), c.roundText) << int(c.round);
    EXPECT_EQ(U(Kekka_DurationText(r)), c.durationText) << int(c.hours);
    EXPECT_EQ(U(Kekka_AttendanceText(r)), c.attendanceText) << int(c.attendance);
  }
}

// Fielder codes here start at 0 for the pitcher, so 2 is first base and 8 right field; 10 goes
// with results that name no fielder. Only the pair 255,255 is an empty cell: 255 with another
// code, like other pairs without a text, gives question marks. Among these cases only the hits and
// the 走本 cell are highlighted.
TEST(KekkaRules, CellTexts) {
  const struct {
    int fielder, code;
    const char* utf8;
    bool highlight;
  } cases[] = {
      {255, 255, "･･･", false}, {10, 1, "四球", false}, {10, 0, "走本", true}, {10, 6, "犠失", false},
      {2, 0, "一安", true},     {0, 3, "投本", true},   {3, 8, "二ゴ", false}, {8, 12, "右ス", false},
      {5, 4, "遊併", false},    {11, 4, "???", false},  {10, 7, "???", false}, {2, 13, "???", false},
      {255, 0, "???", false},
  };
  for (const auto& c : cases) {
    const KekkaCellText t =
        Kekka_CellText(ResultCell{static_cast<std::uint8_t>(c.fielder), static_cast<std::uint8_t>(c.code)});
    EXPECT_EQ(U(t.text), c.utf8) << c.fielder << "," << c.code;
    EXPECT_EQ(t.highlight, c.highlight) << c.fielder << "," << c.code;
  }
}

// Position codes start at 1 for the pitcher, one higher than the fielder codes of the cells: 3 is
// first base here, 2 there. A negative code puts the same position in brackets, so -2 is the
// bracketed catcher. Codes join in order, zeros add nothing, and three zeros give an empty text.
TEST(KekkaRules, PositionTexts) {
  const struct {
    std::int8_t codes[3];
    const char* utf8;
  } cases[] = {
      {{-2, 0, 0}, "（捕）"}, {{-1, 0, 0}, "（投）"}, {{-9, 0, 0}, "（右）"},  {{2, 3, 0}, "捕一"},
      {{10, 3, 0}, "打一"},   {{11, 0, 0}, "走"},     {{10, 11, 8}, "打走中"}, {{0, 0, 0}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(U(Kekka_PositionText(c.codes)), c.utf8);
}

// The fixture's ninth inning is changed step by step. Runs scored in the unfinished half get an x
// after them, no runs give the cross alone, and the cell counts as wide only once the runs have
// two digits.
TEST(KekkaRules, LastCellOfTheLineScore) {
  MatchResultRecord r = kekkatest::WalkOff();
  EXPECT_EQ(U(Kekka_LineScoreRuns(r, 1, 8)), "3x");
  r.team[1].runs[8] = 2;
  EXPECT_EQ(U(Kekka_LineScoreRuns(r, 1, 8)), "2x");
  EXPECT_FALSE(Kekka_WideLastCell(r));
  r.team[1].runs[8] = 12;
  EXPECT_EQ(U(Kekka_LineScoreRuns(r, 1, 8)), "12x");
  EXPECT_TRUE(Kekka_WideLastCell(r));
  r.team[1].runs[8] = 0;
  EXPECT_EQ(U(Kekka_LineScoreRuns(r, 1, 8)), "×");
  // Only the second team's last inning after an unfinished half.
  EXPECT_EQ(U(Kekka_LineScoreRuns(r, 0, 8)), "０");
  EXPECT_EQ(U(Kekka_LineScoreRuns(r, 1, 7)), "０");
  // With the same scoreless ninth, clearing lastHalf alone turns the cross back into an ordinary
  // zero.
  r.lastHalf = 0;
  EXPECT_EQ(U(Kekka_LineScoreRuns(r, 1, 8)), "０");
}

// The board stays centred as innings are added or taken away: each inning off nine moves the left
// edge by 10, so eleven innings give -20 and seven give +20.
TEST(KekkaRules, LineScoreGeometry) {
  MatchResultRecord r = kekkatest::WalkOff();
  const KekkaLineScoreLayout nine = Kekka_LineScoreLayout(r);
  r.innings = 11;
  r.lastHalf = 0;
  const KekkaLineScoreLayout eleven = Kekka_LineScoreLayout(r);
  EXPECT_EQ(eleven.left, nine.left - 20);
  EXPECT_EQ(eleven.firstInning, nine.firstInning - 20);
  EXPECT_EQ(Kekka_LineScoreInningX(eleven, 10) - Kekka_LineScoreInningX(eleven, 9), KEKKA_LS_PITCH);
  r.innings = 7;
  EXPECT_EQ(Kekka_LineScoreLayout(r).left, nine.left + 20);
  // A two-digit walk-off: the innings 6 further left, the last cell 6 wider.
  r = kekkatest::WalkOff();
  r.team[1].runs[8] = 12;
  const KekkaLineScoreLayout wide = Kekka_LineScoreLayout(r);
  EXPECT_EQ(wide.left, nine.left);
  EXPECT_EQ(wide.firstInning, nine.firstInning - 6);
  EXPECT_EQ(wide.lastWidth, nine.lastWidth + 6);
  EXPECT_EQ(wide.totals, nine.totals);
  // Eighteen innings with a wide cell still fit the white box (22..614).
  r.innings = 18;
  r.team[1].runs[17] = 10;
  const KekkaLineScoreLayout longest = Kekka_LineScoreLayout(r);
  EXPECT_GE(longest.left, 22);
  // The last total column starts two pitches after the first, so adding one cell width gives the
  // right edge of the whole board.
  EXPECT_LE(longest.totals + 2 * KEKKA_LS_TOTAL_PITCH + KEKKA_LS_TOTAL_CELL, 614);
}

// Each label is followed by its names, 16 to the right. Home run hitters stand four to a row, 136
// apart (60, 196, 332, 468); the fifth wraps to x 60 on the next row, 24 lower, and the label is
// not repeated there.
TEST(KekkaRules, MarksLayout) {
  const MatchResultRecord r = kekkatest::WalkOff();
  const std::vector<KekkaMarkItem> items = Kekka_MarkLayout(r);
  struct Want {
    bool label;
    int x, y;
    const char* utf8;
  };
  const Want want[] = {{true, 44, 252, "勝"},        {false, 60, 252, "高橋"},  {true, 44, 276, "敗"},
                       {false, 60, 276, "山田(次)"}, {true, 44, 300, "本"},     {false, 60, 300, "鈴木"},
                       {false, 196, 300, "伊藤"},    {false, 332, 300, "中村"}, {false, 468, 300, "小林"},
                       {false, 60, 324, "吉田"}};
  ASSERT_EQ(items.size(), std::size(want));
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].label, want[i].label) << i;
    EXPECT_EQ(items[i].x, want[i].x) << i;
    EXPECT_EQ(items[i].y, want[i].y) << i;
    EXPECT_EQ(U(items[i].text), want[i].utf8) << i;
  }
}

// A draw still lays out the winner and loser labels, each with an empty name, so the list has four
// items rather than none.
TEST(KekkaRules, MarksOfADrawAndTheSaverAndTheSixRowLimit) {
  const std::vector<KekkaMarkItem> draw = Kekka_MarkLayout(kekkatest::Draw());
  ASSERT_EQ(draw.size(), 4u);
  EXPECT_EQ(U(draw[0].text), "勝");
  EXPECT_EQ(draw[1].text, "");
  EXPECT_EQ(U(draw[2].text), "敗");
  EXPECT_EQ(draw[3].text, "");

  MatchResultRecord r = kekkatest::WalkOff();
  // Mark 1 was the loser, so the saver's label is now the third item. It shares the winner's row,
  // 120 further right: label 44 + 120 = 164, name 60 + 120 = 180.
  kekkatest::Mark(r, 1, kResultMarkSaver, "林");
  const std::vector<KekkaMarkItem> saver = Kekka_MarkLayout(r);
  EXPECT_TRUE(saver[2].label);
  EXPECT_EQ(saver[2].x, 164);
  EXPECT_EQ(saver[2].y, 252);
  EXPECT_EQ(saver[3].x, 180);
  EXPECT_EQ(saver[3].y, 252);

  // Twenty marks: winner, loser and 18 hitters need seven rows; the
  // seventh is not drawn.
  for (int i = 2; i < kResultMarks; ++i) kekkatest::Mark(r, i, kResultMarkHomeRun, "林");
  kekkatest::Mark(r, 1, kResultMarkLoser, "林");
  const std::vector<KekkaMarkItem> full = Kekka_MarkLayout(r);
  int last_y = 0;
  int names = 0;
  for (const KekkaMarkItem& item : full) {
    last_y = std::max(last_y, item.y);
    names += item.label ? 0 : 1;
  }
  EXPECT_EQ(last_y, KEKKA_MARK_TOP + 5 * KEKKA_MARK_ROW);
  EXPECT_EQ(names, 2 + 16);
}

// A column is 36 wide and the view 360, so ten columns just fit and twelve overflow by 12 * 36 -
// 360 = 72. A row is 20 high and nine fit, so ten rows scroll by 20 and sixteen by 7 * 20 = 140.
TEST(KekkaRules, ColumnsRowsAndScrollRanges) {
  const MatchResultRecord r = kekkatest::WalkOff();
  EXPECT_EQ(Kekka_ColumnTotal(r, 0), 10);
  EXPECT_EQ(Kekka_ColumnTotal(r, 1), 12);
  EXPECT_FALSE(Kekka_HasHBar(10));
  EXPECT_EQ(Kekka_HScrollMax(10), 0);
  EXPECT_TRUE(Kekka_HasHBar(12));
  EXPECT_EQ(Kekka_HScrollMax(12), 72);
  EXPECT_FALSE(Kekka_HasVBar(9));
  EXPECT_EQ(Kekka_VScrollMax(9), 0);
  EXPECT_TRUE(Kekka_HasVBar(10));
  EXPECT_EQ(Kekka_VScrollMax(10), 20);
  EXPECT_EQ(Kekka_VScrollMax(16), 140);
  // Only the innings played count, and the grid holds 20 columns.
  MatchResultRecord many = r;
  many.scorecard[0].columns[9] = 5;
  EXPECT_EQ(Kekka_ColumnTotal(many, 0), 10);
  // Nine innings of three columns would make 27, which is held to the grid's 20.
  for (int i = 0; i < 9; ++i) many.scorecard[0].columns[i] = 3;
  EXPECT_EQ(Kekka_ColumnTotal(many, 0), KEKKA_GRID_COLUMNS);
  EXPECT_EQ(Kekka_HScrollMax(KEKKA_GRID_COLUMNS), KEKKA_GRID_COLUMNS * 36 - 360);
}

// Codes 0 and 1 step by one, 2 and 3 by a page, and 5 goes to the thumb position. Every target is
// clamped to 0..max, so a page of 360 from offset 5 lands on 72. Other codes return -1, which
// cannot be mistaken for an offset.
TEST(KekkaRules, ScrollSteps) {
  const struct {
    int offset, code, thumb, page, max, to;
  } cases[] = {
      {10, 0, 0, 360, 72, 9},   {0, 0, 0, 360, 72, 0},    {71, 1, 0, 360, 72, 72},  {72, 1, 0, 360, 72, 72},
      {50, 2, 0, 360, 72, 0},   {5, 3, 0, 360, 72, 72},   {0, 5, 40, 180, 140, 40}, {0, 5, 300, 180, 140, 140},
      {30, 8, 0, 180, 140, -1}, {30, 6, 0, 180, 140, -1}, {0, 1, 0, 180, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Kekka_ScrollTo(c.offset, c.code, c.thumb, c.page, c.max), c.to) << c.offset << " " << c.code;
  }
  EXPECT_EQ(Kekka_Clamp(90, 72), 72);
  EXPECT_EQ(Kekka_Clamp(-3, 72), 0);
}

// The seven pages form a ring numbered 0 to 6, so stepping back from 0 must not yield a negative
// page.
TEST(KekkaRules, PagingWrapsBothWays) {
  EXPECT_EQ(Kekka_TurnPage(0, -1), 6);
  EXPECT_EQ(Kekka_TurnPage(6, 1), 0);
  EXPECT_EQ(Kekka_TurnPage(3, 1), 4);
  EXPECT_EQ(Kekka_TurnPage(3, -1), 2);
}

}  // namespace
