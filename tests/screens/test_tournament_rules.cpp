// The tournament table's layout and colour rules: the drawing values of a
// bracket, where cards stand, the drag and scroll clamps, the colours of
// stems and bar halves, the title and edition of the day's code, and the
// vertical writing of names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/palette.h"
#include "platform/cp932.h"
#include "screens/tournament/table_rules.h"

namespace {

// Entrant rows are 2 x entrant index.
TnmtLayout LayoutOf(int teams, int depth) { return TnmtTable_Layout(teams, depth, 0, 2 * (teams - 1)); }

TEST(TournamentTableRules, DrawingValuesByTeamCount) {
  struct Case {
    int teams, depth;
    int large, k, overview_start, overview_end, view_width, scroll_max;
  };
  const Case cases[] = {
      {8, 3, 0, 4, 195, 259, 120, 0},
      {15, 4, 0, 4, 167, 287, 120, 0},
      {16, 4, 1, 4, 163, 291, 120, 2},
      {49, 6, 1, 4, 31, 423, 120, 266},
      {106, 7, 1, 2, 15, 439, 60, 362},
      // From 213 teams (424 / N) / 2 is 0: cards, strip and window share
      // the smallest scale instead.
      {212, 8, 1, 1, 15, 439, 30, 394},
      {213, 8, 1, 1, 14, 440, 30, 396},
      {220, 8, 1, 1, 7, 447, 30, 410},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teams);
    const TnmtLayout l = LayoutOf(c.teams, c.depth);
    EXPECT_EQ(l.large, c.large);
    EXPECT_EQ(l.k, c.k);
    EXPECT_EQ(l.overview_start, c.overview_start);
    EXPECT_EQ(l.overview_end, c.overview_end);
    EXPECT_EQ(l.view_width, c.view_width);
    EXPECT_EQ(TnmtTable_ScrollMax(l), c.scroll_max);
  }
}

TEST(TournamentTableRules, LevelHeightsByView) {
  const TnmtLayout l = LayoutOf(49, 6);
  EXPECT_EQ(TnmtTable_LevelHeight(l, TNMT_VIEW_COMPACT), 200 / 7);
  EXPECT_EQ(TnmtTable_LevelHeight(l, TNMT_VIEW_FULL), 275 / 7);
  EXPECT_EQ(TnmtTable_StripLevelHeight(l), 84 / 7);
  EXPECT_EQ(TnmtTable_CardTop(TNMT_VIEW_COMPACT), 210);
  EXPECT_EQ(TnmtTable_CardTop(TNMT_VIEW_FULL), 304);
  EXPECT_EQ(TnmtTable_ButtonAt(TNMT_VIEW_COMPACT).x, 562);
  EXPECT_EQ(TnmtTable_ButtonAt(TNMT_VIEW_COMPACT).y, 359);
  EXPECT_EQ(TnmtTable_ButtonAt(TNMT_VIEW_FULL).x, 562);
  EXPECT_EQ(TnmtTable_ButtonAt(TNMT_VIEW_FULL).y, 453);
}

TEST(TournamentTableRules, CardPlaces) {
  // A small bracket is centred and ignores the view start.
  const TnmtLayout small = LayoutOf(8, 3);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(TnmtTable_CardX(small, 2 * i, 999), 172 + 40 * i) << i;
  }
  // A large one is placed from the view window: 40 pixels a card, the
  // window's first card at 20.
  const TnmtLayout large = LayoutOf(49, 6);
  struct Case {
    int row, view_start, x;
  };
  const Case cases[] = {
      {0, 31, 20}, {2, 31, 60}, {28, 31, 580}, {30, 31, 620}, {2, 39, 20}, {0, 39, -20}, {96, 303, 580},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TnmtTable_CardX(large, c.row, c.view_start), c.x) << c.row << " from " << c.view_start;
  }
  EXPECT_TRUE(TnmtTable_CardShown(0));
  EXPECT_TRUE(TnmtTable_CardShown(611));
  EXPECT_FALSE(TnmtTable_CardShown(612));
  EXPECT_FALSE(TnmtTable_CardShown(-1));
  EXPECT_EQ(TnmtTable_StripX(large, 0), 31);
  EXPECT_EQ(TnmtTable_StripX(large, 96), 31 + 384);
}

TEST(TournamentTableRules, DraggingStopsAtBothEnds) {
  const TnmtLayout l = LayoutOf(49, 6);  // view start 31 .. 303
  struct Case {
    int origin_start, origin_x, x, start;
  };
  const Case cases[] = {
      {31, 100, 140, 71},   {31, 100, 60, 31},    {31, 100, 900, 303},  {200, 250, 0, 31},
      {200, 250, 353, 303}, {200, 250, 250, 200}, {303, 300, 310, 303},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TnmtTable_DragView(l, c.origin_start, c.origin_x, c.x), c.start)
        << c.origin_start << " " << c.origin_x << " -> " << c.x;
  }
  // The same clamp for a bracket at the smallest scale.
  const TnmtLayout big = LayoutOf(220, 8);
  EXPECT_EQ(TnmtTable_ClampView(big, -50), 7);
  EXPECT_EQ(TnmtTable_ClampView(big, 1000), 447 - 30);
}

TEST(TournamentTableRules, DragStartsInsideTheViewWindowOnTheStrip) {
  const TnmtLayout large = LayoutOf(49, 6);
  const TnmtLayout small = LayoutOf(8, 3);
  struct Case {
    const TnmtLayout* l;
    int mode, x, y;
    bool starts;
  };
  const Case cases[] = {
      {&large, TNMT_VIEW_COMPACT, 100, 400, true},  {&large, TNMT_VIEW_COMPACT, 80, 371, true},
      {&large, TNMT_VIEW_COMPACT, 200, 468, true},  {&large, TNMT_VIEW_COMPACT, 100, 370, false},
      {&large, TNMT_VIEW_COMPACT, 100, 469, false}, {&large, TNMT_VIEW_COMPACT, 79, 400, false},
      {&large, TNMT_VIEW_COMPACT, 201, 400, false}, {&large, TNMT_VIEW_FULL, 100, 400, false},
      {&small, TNMT_VIEW_COMPACT, 200, 400, false},
  };
  for (const Case& c : cases) {
    // The window starts at 80 and is 120 wide.
    EXPECT_EQ(TnmtTable_StartsDrag(*c.l, c.mode, 80, c.x, c.y), c.starts) << c.x << "," << c.y << " mode " << c.mode;
  }
}

TEST(TournamentTableRules, FullViewScrolling) {
  const TnmtLayout l = LayoutOf(49, 6);  // range 0 .. 266
  struct Case {
    int position, request, thumb, result;
  };
  const Case cases[] = {
      {10, SCBAR_LINE_UP, 0, 9},    {10, SCBAR_LINE_DOWN, 0, 11},   {10, SCBAR_PAGE_UP, 0, 5},
      {10, SCBAR_PAGE_DOWN, 0, 15}, {10, SCBAR_THUMB, 120, 120},    {0, SCBAR_LINE_UP, 0, 0},
      {3, SCBAR_PAGE_UP, 0, 0},     {266, SCBAR_LINE_DOWN, 0, 266}, {264, SCBAR_PAGE_DOWN, 0, 266},
      {10, SCBAR_THUMB, 500, 266},  {10, SCBAR_TOP, 0, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TnmtTable_Scroll(l, c.position, c.request, c.thumb), c.result) << c.position << " req " << c.request;
  }
  // The position stands for the view start and back.
  EXPECT_EQ(TnmtTable_ViewFromScroll(l, 0), 31);
  EXPECT_EQ(TnmtTable_ViewFromScroll(l, 266), 297);
  EXPECT_EQ(TnmtTable_ScrollPos(l, 31), 0);
  EXPECT_EQ(TnmtTable_ScrollPos(l, 131), 100);
  // The compact view may stand further right than the bar reaches.
  EXPECT_EQ(TnmtTable_ScrollPos(l, 303), 266);
}

TEST(TournamentTableRules, StemAndBarColours) {
  EXPECT_EQ(TnmtTable_StemColour(-1), 14);
  EXPECT_EQ(TnmtTable_StemColour(1), 110);
  EXPECT_EQ(TnmtTable_StemColour(0), 11);
  struct Case {
    int result, winner_outcome, left, right;
  };
  const Case cases[] = {
      {-1, -1, 14, 14}, {-1, 1, 14, 14}, {0, 1, 110, 14}, {0, 0, 11, 14}, {1, 1, 14, 110}, {1, 0, 14, 11},
  };
  for (const Case& c : cases) {
    const TnmtBarColours colours = TnmtTable_BarColours(c.result, c.winner_outcome);
    EXPECT_EQ(colours.left, c.left) << c.result << " " << c.winner_outcome;
    EXPECT_EQ(colours.right, c.right) << c.result << " " << c.winner_outcome;
  }
  EXPECT_EQ(TnmtTable_StripColour(14), COLOUR_WHITE);
  EXPECT_EQ(TnmtTable_StripColour(110), GameColour_Hue(HUE_RED, 3));
  EXPECT_EQ(TnmtTable_StripColour(11), COLOUR_BLACK);
}

TEST(TournamentTableRules, TitleAndEditionOfTheDay) {
  SystemRecord system{};
  Rec_SetU16(system, 0x22, 83);
  Rec_SetU16(system, 0x20, 51);
  DateWord date = 0;
  DateWord_SetYear(date, 4);
  system.date = date;
  struct Case {
    int code, frame, edition;
  };
  const Case cases[] = {
      {10, 4, 87}, {11, 5, 87}, {12, 0, 55}, {13, 2, 55}, {14, 3, 55}, {6, -1, 0}, {0, -1, 0}, {15, -1, 0},
  };
  for (const Case& c : cases) {
    const TnmtTitle title = TnmtTable_Title(c.code);
    EXPECT_EQ(title.frame, c.frame) << c.code;
    EXPECT_EQ(TnmtTable_Edition(system, title), c.edition) << c.code;
  }
}

TEST(TournamentTableRules, NamesAreWrittenTopDown) {
  struct Case {
    std::string name;  // CP932
    int bytes;
    std::vector<std::string> lines;  // UTF-8
  };
  const Case cases[] = {
      {cp932::FromUtf8("ローデン高"), 14, {"ロ", "｜", "デ", "ン", "高"}},
      // Single bytes from other sources step one at a time.
      {cp932::FromUtf8("AB高校"), 14, {"A", "B", "高", "校"}},
      {cp932::FromUtf8("ｻｸﾗ東"), 14, {"ｻ", "ｸ", "ﾗ", "東"}},
      // The field's end, and a lead byte cut from its trail.
      {cp932::FromUtf8("一二三四五六七八"), 14, {"一", "二", "三", "四", "五", "六", "七"}},
      {cp932::FromUtf8("A一二三四五六七"), 14, {"A", "一", "二", "三", "四", "五", "六"}},
      {std::string(), 14, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const std::string& line : TnmtTable_VerticalName(c.name.c_str(), c.bytes)) got.push_back(cp932::ToUtf8(line));
    EXPECT_EQ(got, c.lines) << cp932::ToUtf8(c.name);
  }
}

}  // namespace
