// The daily report's and the calendar pictures' rules: the rows of each
// page, the limit of every ability entry, how a value at its limit is
// drawn, the scroll bar, the event picture of a calendar code, the scene
// after a season picture, the animation and the graduation roll.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/shell/scroll_bar.h"
#include "data/layout.h"
#include "platform/cp932.h"
#include "screens/school/gakreport_rules.h"
#include "screens/school/season_rules.h"

namespace {

// Each limit field gets its own number, so an entry that read a neighbour's field would return a
// wrong value instead of passing by luck. Entry 0 expects 20, entry 2 expects 22 + 300 = 322 and
// entry 16 expects 36 + 600 = 636.
TEST(ReportRules, EachAbilityEntryIsComparedWithItsOwnLimitField) {
  PlayerRecord p{};
  // A distinct value in every limit field, the position a shortstop (5).
  const struct {
    int entry;
    // The byte offset inside PlayerRecord; bytes is the width of the field there. Entry 16 is the
    // one whose place depends on the position: four bytes per position from 166, so position 5
    // reads 166 + 4 * 5 = 186.
    std::size_t offset;
    int bytes;
  } cases[] = {{0, 227, 1},  {1, 230, 1},  {2, 97, 2},   {3, 233, 1},  {4, 236, 1},          {5, 237, 1},
               {6, 238, 1},  {7, 239, 1},  {8, 240, 1},  {9, 241, 1},  {10, 140, 1},         {11, 143, 1},
               {12, 150, 2}, {13, 156, 1}, {14, 159, 1}, {15, 162, 2}, {16, 166 + 4 * 5, 4}, {17, 220, 4}};
  int value = 20;
  for (const auto& c : cases) {
    if (c.bytes == 1) Rec_Put<U8>(p, c.offset, static_cast<U8>(value));
    // Adding 300 lifts the number above 255, so a two-byte limit read as a single byte would not
    // match.
    if (c.bytes == 2) Rec_Put<U16>(p, c.offset, static_cast<U16>(value + 300));
    if (c.bytes == 4) Rec_Put<I32>(p, c.offset, value + 600);
    ++value;
  }
  // The position sits in the upper four bits of byte 83, so 5 is stored as 0x50.
  Rec_Put<U8>(p, 83, static_cast<U8>(5 << 4));
  // The count restarts so that the second pass over the cases rebuilds the same numbers in the
  // same order.
  value = 20;
  for (const auto& c : cases) {
    const int expected = c.bytes == 1 ? value : c.bytes == 2 ? value + 300 : value + 600;
    EXPECT_EQ(Gakreport_LimitOf(p, c.entry), expected) << "entry " << c.entry;
    ++value;
  }
  // Another position reads another fielding limit.
  Rec_Put<U8>(p, 83, static_cast<U8>(1 << 4));
  // Position 1 reads the element at 170. The 636 of position 5 is still in the record, so getting
  // 77 shows that the lookup follows byte 83.
  Rec_Put<I32>(p, 166 + 4, 77);
  EXPECT_EQ(Gakreport_LimitOf(p, 16), 77);
  // Entries run from 0 to 17; one past the end has no limit and gives 0.
  EXPECT_EQ(Gakreport_LimitOf(p, 18), 0);
}

// The ones digit stands at x 259 and the tens digit 8 pixels to its left, so 7 gives one digit at
// 259 and no leading zero, while 30 keeps its 0. A value below its limit gives no limit digits at
// all.
TEST(ReportRules, AValueAtItsLimitIsDrawnInTheLimitDigits) {
  const struct {
    int value;
    bool at_limit;
    bool limit_digits;
    std::vector<int> frames, xs;
  } cases[] = {
      {12, true, true, {1, 2}, {251, 259}},
      {7, true, true, {7}, {259}},
      {30, true, true, {3, 0}, {251, 259}},
      {12, false, false, {}, {}},
  };
  for (const auto& c : cases) {
    const ReportValueDigits d = Gakreport_ValueDigits(c.value, c.at_limit);
    EXPECT_EQ(d.limit_digits, c.limit_digits) << c.value;
    // The loop below indexes the expected vectors by the returned count, so a different count has
    // to end the test here.
    ASSERT_EQ(d.count, static_cast<int>(c.frames.size())) << c.value;
    for (int k = 0; k < d.count; ++k) {
      EXPECT_EQ(d.frame[k], c.frames[static_cast<std::size_t>(k)]) << c.value;
      EXPECT_EQ(d.x[k], c.xs[static_cast<std::size_t>(k)]) << c.value;
    }
  }
}

// Starts each test from an empty report and a cleared team. A zero byte in the report means
// nothing to list, so a test writes just the bytes it wants to see as rows.
class ReportRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&report_, 0, sizeof report_);
    for (PlayerRecord& p : team_) p = PlayerRecord{};
  }
  PracticeReport report_{};
  // Indexed by the same player number as the rows of report_, which is how a risen value meets its
  // own player's limit.
  PlayerRecord team_[REPORT_PLAYERS]{};
};

// Page 0 goes through players in order and, inside a player, through the entries in order. A
// non-zero byte is the new value of that entry and makes one row; first_of_player is set on the
// first row of each player, here for players 1 and 3.
TEST_F(ReportRowsTest, TheAbilityPageHasARowPerRiseAndTheNameOnlyOnThePlayersFirst) {
  Rec_Put<U8>(team_[1], 227, U8{12});  // control's limit
  report_.rows[1][0] = 12;             // control rose to its limit
  report_.rows[1][12] = 40;            // power rose (below its limit)
  report_.rows[1][17] = 9;
  report_.rows[3][2] = 55;
  const std::vector<ReportRow> rows = Gakreport_PageRows(0, report_, team_, 4);
  // The loop below uses the row number as an index into the four expected rows, so any other size
  // must stop the test.
  ASSERT_EQ(rows.size(), 4u);
  // The plate is not simply the entry number: entry 2 uses plate 2, but entries 12 and 17 use
  // plates 13 and 18.
  const struct {
    int player, plate, value;
    bool at_limit, first;
  } expected[] = {{1, 0, 12, true, true}, {1, 13, 40, false, false}, {1, 18, 9, false, false}, {3, 2, 55, false, true}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].player, expected[i].player) << i;
    EXPECT_EQ(rows[i].plate, expected[i].plate) << i;
    EXPECT_EQ(rows[i].value, expected[i].value) << i;
    EXPECT_EQ(rows[i].at_limit, expected[i].at_limit) << i;
    EXPECT_EQ(rows[i].first_of_player, expected[i].first) << i;
  }
  // Players beyond the club's count are not listed.
  EXPECT_EQ(Gakreport_PageRows(0, report_, team_, 2).size(), 3u);
}

// Page 1 lists the pairs of shown_events, pages 2 and 3 the tired and the hurt, and page 4 the
// absent. Pair 1 is left zero between two filled ones, which shows that an empty pair is skipped
// and does not end the list.
TEST_F(ReportRowsTest, SkillsTiredInjuredAndAbsentPages) {
  report_.shown_events[0][0] = 4;
  report_.shown_events[0][1] = 53;
  report_.shown_events[2][0] = 7;
  report_.shown_events[2][1] = 1;
  report_.today_events[0][1] = 9;  // today's pairs are shown tomorrow
  report_.rows[0][REPORT_TIRED] = 1;
  report_.rows[2][REPORT_HURT] = 1;
  report_.rows[5][REPORT_ABSENCE] = 2;
  report_.rows[6][REPORT_ABSENCE] = 6;
  auto summary = [&](int page) {
    std::vector<std::pair<int, int>> out;
    for (const ReportRow& r : Gakreport_PageRows(page, report_, team_, 10)) out.push_back({r.player, r.plate});
    return out;
  };
  EXPECT_EQ(summary(1), (std::vector<std::pair<int, int>>{{4, 53}, {7, 1}}));
  // The tired and hurt pages name the player alone, so their plate is -1.
  EXPECT_EQ(summary(2), (std::vector<std::pair<int, int>>{{0, -1}}));
  EXPECT_EQ(summary(3), (std::vector<std::pair<int, int>>{{2, -1}}));
  // The plate is the absence reason less one: reason 2 gives plate 1 and reason 6 gives plate 5.
  EXPECT_EQ(summary(4), (std::vector<std::pair<int, int>>{{5, 1}, {6, 5}}));
  EXPECT_TRUE(summary(5).empty());
}

// Twenty rows fit without a bar, so the highest first row is the row count less 20 and not below
// 0. With 60 rows the limit is 40.
TEST(ReportRules, TheScrollBarAndItsMovesStayInsideTheRows) {
  EXPECT_FALSE(Gakreport_ScrollShown(20));
  EXPECT_TRUE(Gakreport_ScrollShown(21));
  EXPECT_EQ(Gakreport_ScrollMax(21), 1);
  EXPECT_EQ(Gakreport_ScrollMax(5), 0);
  // The answer is the new first row, or -1 when the view does not move. With 60 rows a thumb at 90
  // is cut to 40, a page up from 3 stops at 0, and a line up from 0 is -1.
  const struct {
    int code, thumb, first, rows, expected;
  } cases[] = {
      {SCBAR_PAGE_DOWN, 0, 0, 21, 1},   // +5 clamped to 0..1
      {SCBAR_PAGE_DOWN, 0, 1, 21, -1},  // already at the end
      {SCBAR_PAGE_DOWN, 0, 0, 60, 5},      {SCBAR_PAGE_UP, 0, 3, 60, 0}, {SCBAR_LINE_DOWN, 0, 0, 60, 1},
      {SCBAR_LINE_UP, 0, 0, 60, -1},       {SCBAR_THUMB, 30, 4, 60, 30}, {SCBAR_THUMB, 90, 4, 60, 40},
      {SCBAR_TOP, 0, 4, 60, -1},            // not a request the report follows
      {SCBAR_PAGE_DOWN, 0, 200, 900, 205},  // past the 147 rows a byte could reach
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Gakreport_ScrollTo(c.code, c.thumb, c.first, c.rows), c.expected)
        << c.code << " " << c.first << " " << c.rows;
  }
}

// Why nobody practised, from the day's rows.
TEST(ReportRules, TheNoteTellsWhyNobodyPractised) {
  using N = ReportNobody;
  // One zero absence byte is enough for somebody to have practised. When all are absent, reason 1
  // throughout means an empty menu, while a mix such as 1, 2, 6 counts as away. Slot 6 is a rest
  // day even with nobody absent, and a club without players must not count as all away.
  const struct {
    int slot;
    std::vector<int> reasons;  // the absence byte of each club player
    N want;
  } cases[] = {
      {0, {0, 0, 0}, N::kSomebodyPractised}, {4, {1, 1, 0}, N::kSomebodyPractised},
      {4, {1, 1, 1}, N::kEmptyMenu},         {0, {1, 2, 6}, N::kAllAway},
      {3, {4, 4, 4}, N::kAllAway},           {6, {0, 0, 0}, N::kRestDay},
      {0, {}, N::kSomebodyPractised},
  };
  for (const auto& c : cases) {
    PracticeReport report{};
    report.slot = static_cast<I8>(c.slot);
    for (std::size_t i = 0; i < c.reasons.size(); ++i) report.rows[i][REPORT_ABSENCE] = static_cast<U8>(c.reasons[i]);
    EXPECT_EQ(Gakreport_NobodyPractised(report, static_cast<int>(c.reasons.size())), c.want) << c.slot;
  }
}

TEST(ReportRules, HeaderTexts) {
  EXPECT_STREQ(Gakreport_DayKindText(0), "Ａ"_sj);
  EXPECT_STREQ(Gakreport_DayKindText(5), "紅白戦"_sj);
  EXPECT_STREQ(Gakreport_DayKindText(6), "休み"_sj);
  // A negative day kind falls back to the rest day's text.
  EXPECT_STREQ(Gakreport_DayKindText(-1), "休み"_sj);
  EXPECT_STREQ(Gakreport_WeekdayText(0), "日"_sj);
  EXPECT_STREQ(Gakreport_WeekdayText(6), "土"_sj);
}

TEST(SeasonRules, EventCodesPickTheirFrame) {
  // Codes 10, 26 and 36 land on the frame one below the code, but 96 and 97 have frames of their
  // own, 14 and 2.
  const struct { int code, frame; } cases[] = {{96, 14}, {97, 2}, {26, 25}, {10, 9}, {36, 35}};
  for (const auto& c : cases) EXPECT_EQ(Gakevent_FrameOfPicture(Gakevent_PictureOfCode(c.code)), c.frame) << c.code;
}

TEST(SeasonRules, TheSceneAfterEachKindAndItsPictures) {
  for (int kind = 0; kind < SEASON_KINDS; ++kind) {
    const int expected = kind <= 6 ? 3205 : kind == 7 ? 7200 : kind == 8 ? 4400 : 1000;
    EXPECT_EQ(Season_NextScene(kind), expected) << kind;
    const SeasonPictures p = Season_PicturesOf(kind);
    EXPECT_NE(p.background, nullptr) << kind;
    // Kinds 7 and 8 are the two without animation, and also the two that bring their own music.
    EXPECT_EQ(Season_HasAnimation(kind), kind != 7 && kind != 8) << kind;
    EXPECT_EQ(p.roll, kind == 5 || kind == 9) << kind;
    EXPECT_EQ(p.music, kind == 7 ? 7 : kind == 8 ? 9 : 0) << kind;
  }
  EXPECT_STREQ(Season_PicturesOf(5).panel, "event\\Es_kabe2.v12");
  // Kinds 5 and 9 both show the roll, but 9 has no panel picture, so a caller has to allow for a
  // null panel.
  EXPECT_EQ(Season_PicturesOf(9).panel, nullptr);
}

TEST(SeasonRules, TheAnimationLoopsOverFiveFrames) {
  // The list starts with frame 0 and each step feeds the last frame back in, so the fifth step
  // shows the wrap from 4 to 0.
  std::vector<int> seen{0};
  for (int i = 0; i < 5; ++i) seen.push_back(Season_NextAnimationFrame(seen.back()));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

TEST(SeasonRules, TheRollStandsByItsCounts) {
  // A text that is not in the roll comes back with -1 as its position, so the x and y checks fail
  // for a missing text.
  auto at = [](const std::vector<RollText>& roll, RollItem item, int index) {
    for (const RollText& t : roll) {
      if (t.item == item && t.index == index) return t;
    }
    return RollText{item, -1, -1, -1, 0};
  };
  // A single member is centred in one row. Two managers share a row, the second 100 pixels right
  // of the column at 220, and their row stands 12 below the heading at 190.
  const std::vector<RollText> one = Season_RollLayout(1, 2);
  EXPECT_EQ(at(one, ROLL_MEMBER, 0).x, 220);
  EXPECT_EQ(at(one, ROLL_MEMBER, 0).y, 154);
  EXPECT_EQ(at(one, ROLL_MEMBER, 0).style, 0u);                // centred
  EXPECT_EQ(at(one, ROLL_MEMBER_HEADING, 0).style, 0x10000u);  // centred, outlined
  EXPECT_EQ(at(one, ROLL_MANAGER_HEADING, 0).y, 190);
  EXPECT_EQ(at(one, ROLL_MANAGER_HEADING, 0).style, 0x10001u);  // left, outlined
  EXPECT_EQ(at(one, ROLL_MANAGER, 1).x, 320);
  EXPECT_EQ(at(one, ROLL_MANAGER, 1).y, 202);

  const std::vector<RollText> three = Season_RollLayout(3, 1);
  // Members fill two columns 100 apart in rows of 12, so the third starts a second row at 166.
  // That extra row also pushes the manager heading from 190 to 202 and the manager to 214.
  const int xy[3][2] = {{220, 154}, {320, 154}, {220, 166}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(at(three, ROLL_MEMBER, i).x, xy[i][0]) << i;
    EXPECT_EQ(at(three, ROLL_MEMBER, i).y, xy[i][1]) << i;
    EXPECT_EQ(at(three, ROLL_MEMBER, i).style, 1u) << i;
  }
  EXPECT_EQ(at(three, ROLL_MANAGER_HEADING, 0).y, 202);
  EXPECT_EQ(at(three, ROLL_MANAGER, 0).y, 214);
  EXPECT_EQ(at(three, ROLL_MANAGER, 0).style, 0u);

  EXPECT_TRUE(Season_RollLayout(0, 0).empty());
  // Managers only: both headings still stand.
  const std::vector<RollText> managers = Season_RollLayout(0, 1);
  EXPECT_EQ(at(managers, ROLL_MEMBER_HEADING, 0).y, 140);
  // Without members the manager heading stands where it does for one row of members, so the empty
  // row keeps its space.
  EXPECT_EQ(at(managers, ROLL_MANAGER_HEADING, 0).y, 190);
}

}  // namespace
