// The information windows' rules without windows: hidden values, numbers
// and their texts, defence arrows, the runner tab, the line score's
// columns, result cards, position frames and placement.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "data/menu_commands.h"
#include "matchui/siai_sub_rules.h"

namespace {

TEST(SiaiSubRules, StaminaValue) {
  EXPECT_EQ(SiaiSub_StaminaValue(900, 5), 1);  // below 0 shows as 1
  EXPECT_EQ(SiaiSub_StaminaValue(900, 2), 500);
  EXPECT_EQ(SiaiSub_StaminaValue(900, 0), 900);
  EXPECT_EQ(SiaiSub_StaminaValue(1000, 5), 0);
}

TEST(SiaiSubRules, EarnedRunAverage) {
  const struct {
    std::uint32_t er, outs;
    const char* text;
  } cases[] = {{2, 27, "2.00"}, {1, 28, "0.96"}, {0, 0, "0.00"}, {5, 0, "0.00"}, {10, 3, "90.00"}, {1, 54, "0.50"}};
  for (const auto& c : cases) {
    char text[16];
    SiaiSub_FormatEra(text, c.er, c.outs);
    EXPECT_STREQ(text, c.text) << c.er << "/" << c.outs;
  }
}

TEST(SiaiSubRules, StealRate) {
  const struct {
    std::uint32_t stolen, caught;
    const char* text;
  } cases[] = {{0, 0, ".000"}, {3, 1, ".750"}, {5, 0, "1.00"}, {1, 2, ".333"}, {2, 1, ".667"}, {0, 4, ".000"}};
  for (const auto& c : cases) {
    char text[16];
    SiaiSub_FormatStealRate(text, c.stolen, c.caught);
    EXPECT_STREQ(text, c.text) << c.stolen << "/" << c.caught;
  }
}

TEST(SiaiSubRules, AverageGlyphs) {
  const struct {
    std::int32_t average;
    int glyphs[4];
  } cases[] = {{1000, {1, 10, 0, 0}}, {0, {10, 0, 0, 0}}, {333, {10, 3, 3, 3}}, {1500, {1, 10, 5, 0}}};
  for (const auto& c : cases) {
    int g[4];
    SiaiSub_AverageGlyphs(c.average, g);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g[i], c.glyphs[i]) << c.average << " place " << i;
  }
  EXPECT_EQ(SiaiSub_Average(1, 3), 333);
  EXPECT_EQ(SiaiSub_Average(2, 3), 667);
  EXPECT_EQ(SiaiSub_Average(0, 0), 0);
}

TEST(SiaiSubRules, HiddenMatrix) {
  ManagerRecord managers[SCHOOL_MANAGERS]{};
  for (ManagerRecord& m : managers) m.task_prefecture = m.task_school = 255;
  std::uint8_t days[SCHOOL_MANAGERS]{};
  managers[3].task_prefecture = 13;
  managers[3].task_school = 40;
  // The director's own players are never hidden, not even between two
  // computer sides.
  EXPECT_FALSE(SiaiSub_ValueHidden(true, false, 13, 40, managers, days));
  EXPECT_FALSE(SiaiSub_ValueHidden(true, true, 13, 40, managers, days));
  // The target school with report days 0: hidden; 1: shown.
  EXPECT_TRUE(SiaiSub_ValueHidden(false, false, 13, 40, managers, days));
  days[3] = 1;
  EXPECT_FALSE(SiaiSub_ValueHidden(false, false, 13, 40, managers, days));
  // Days of another manager do not count for this one's target.
  days[3] = 0;
  days[2] = 5;
  EXPECT_TRUE(SiaiSub_ValueHidden(false, false, 13, 40, managers, days));
  days[3] = 1;
  // Another school (same number in another prefecture, or another number).
  EXPECT_TRUE(SiaiSub_ValueHidden(false, false, 14, 40, managers, days));
  EXPECT_TRUE(SiaiSub_ValueHidden(false, false, 13, 41, managers, days));
  // Between two computer sides the opponent is always hidden.
  EXPECT_TRUE(SiaiSub_ValueHidden(false, true, 13, 40, managers, days));
  // The hidden pitching type is mark 3; otherwise by the repertoire.
  EXPECT_EQ(SiaiSub_TypeMarkFrame(2, true), 3);
  const int frames[7] = {0, 1, 1, 1, 2, 2, 2};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(SiaiSub_TypeMarkFrame(r, false), frames[r]) << r;
}

TEST(SiaiSubRules, RunnerTab) {
  const struct {
    int selected;
    bool occupied[3];
    int tab;
  } cases[] = {
      {1, {true, false, true}, 0},     // the selected base is empty: the first occupied
      {0, {false, false, true}, 2},    // ... in the order first, second, third
      {-1, {false, true, true}, 1},    // nothing selected
      {2, {true, true, true}, 2},      // the selection stays while its base has a runner
      {0, {false, false, false}, -1},  // nobody on base
  };
  for (const auto& c : cases) EXPECT_EQ(SiaiSub_RunnerTab(c.selected, c.occupied), c.tab) << c.selected;
}

class CheckedMenu : public MatchMenu {
 public:
  explicit CheckedMenu(std::set<int> items) : items_(std::move(items)) {}
  bool IsChecked(int item) const override { return items_.count(item) != 0; }
  void SetItem(int, MenuItemState) override {}
  void EnableGroup(int) override {}
  void DisableGroup(int) override {}
  void EnableAllCommands(bool) override {}
  void EnableItemAndShortcut(int) override {}

 private:
  std::set<int> items_;
};

std::string Frames(const SiaiSubArrows& a) {
  std::string s;
  for (int i = 0; i < a.count; ++i) s += std::to_string(a.frames[i]) + " ";
  return s;
}

TEST(SiaiSubRules, Arrows) {
  EXPECT_EQ(Frames(SiaiSub_ArrowsFromWord(0x80)), "1 3 4 7 ");
  EXPECT_EQ(Frames(SiaiSub_ArrowsFromWord(0x800)), "5 7 ");
  EXPECT_EQ(Frames(SiaiSub_ArrowsFromWord(0x100 | 0x1000 | 0x400)), "0 2 6 9 ");
  EXPECT_EQ(Frames(SiaiSub_ArrowsFromWord(0x80 | 0x200)), "1 3 4 8 ");
  EXPECT_EQ(Frames(SiaiSub_ArrowsFromWord(0)), "4 7 ");
  EXPECT_EQ(Frames(SiaiSub_ArrowsFromMenu(CheckedMenu({CMD_SHIFT_RIGHT, CMD_INFIELD_IN}))), "1 3 4 8 ");
  EXPECT_EQ(Frames(SiaiSub_ArrowsFromMenu(CheckedMenu({CMD_SHIFT_LEFT, CMD_OUTFIELD_BACK}))), "0 2 6 7 ");
  EXPECT_EQ(Frames(SiaiSub_ArrowsFromMenu(CheckedMenu({CMD_INFIELD_BUNT, CMD_OUTFIELD_IN}))), "5 10 ");
  EXPECT_EQ(Frames(SiaiSub_ArrowsFromMenu(CheckedMenu({}))), "4 7 ");
}

TEST(SiaiSubRules, LineScoreColumns) {
  const struct {
    int column, runs, x;
  } cells[] = {{0, 1, 368}, {0, 12, 365}, {3, 0, 424}, {3, 10, 421}, {9, 5, 536}, {9, 99, 533}};
  for (const auto& c : cells) EXPECT_EQ(SiaiSub_RunCellX(c.column, c.runs), c.x) << c.column << " " << c.runs;
  const SiaiSubInnings regular = SiaiSub_ShownInnings(19);
  EXPECT_FALSE(regular.extraHeader);
  EXPECT_EQ(regular.first, 0);
  EXPECT_EQ(regular.count, 10);
  const SiaiSubInnings extra = SiaiSub_ShownInnings(20);
  EXPECT_TRUE(extra.extraHeader);
  EXPECT_EQ(extra.first, 9);  // innings 10 to 18
  EXPECT_EQ(extra.count, 9);
}

TEST(SiaiSubRules, PositionFrame) {
  const struct { int code, frame, current; } cases[] = {{0, 0, 11}, {5, 5, 16}, {8, 8, 19}, {14, 9, 15}, {15, 10, 16}};
  for (const auto& c : cases) {
    EXPECT_EQ(SiaiSub_PositionFrame(c.code, false), c.frame) << c.code;
    EXPECT_EQ(SiaiSub_PositionFrame(c.code, true), c.current) << c.code;
  }
}

TEST(SiaiSubRules, ResultColumnsKeepTheLastSix) {
  ScoreCell row[kScorebookColumns]{};
  int columns[kSiaiSubResultCards];
  EXPECT_EQ(SiaiSub_ResultColumns(row, 40, columns), 0);  // no cell: nothing
  for (int k = 0; k < 12; ++k) row[3 * k + 1] = ScoreCell{static_cast<std::uint8_t>(k % 9), 5};
  ASSERT_EQ(SiaiSub_ResultColumns(row, 40, columns), 6);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(columns[k], 3 * (k + 6) + 1) << k;  // the last six, oldest first
  // Cells past the current column are not read.
  ASSERT_EQ(SiaiSub_ResultColumns(row, 10, columns), 4);
  EXPECT_EQ(columns[0], 1);
  EXPECT_EQ(columns[3], 10);
  // The n-th card's place: two rows of three.
  EXPECT_EQ(SiaiSub_CardX(0), 115);
  EXPECT_EQ(SiaiSub_CardX(5), 221);
  EXPECT_EQ(SiaiSub_CardY(2), 25);
  EXPECT_EQ(SiaiSub_CardY(3), 60);
}

TEST(SiaiSubRules, ResultCard) {
  const struct {
    std::uint8_t fielder, code;
    bool marker;
    int background, a, b;
  } cases[] = {
      {10, 0, true, 1, 0, -1}, {10, 3, true, 2, 3, -1},  {10, 1, true, 0, 1, -1},  // walk, strike-out, marks
      {7, 2, false, 1, 7, 2},  {5, 11, false, 0, 5, 11}, {5, 12, false, 0, 5, 12}, {3, 6, false, 2, 3, 6},
  };
  for (const auto& c : cases) {
    const SiaiSubCard card = SiaiSub_Card(ScoreCell{c.fielder, c.code});
    EXPECT_EQ(card.marker, c.marker);
    EXPECT_EQ(card.background, c.background) << int(c.fielder) << " " << int(c.code);
    if (c.marker) {
      EXPECT_EQ(card.markerFrame, c.a);
    } else {
      EXPECT_EQ(card.fielderFrame, c.a);
      EXPECT_EQ(card.codeFrame, c.b);
    }
  }
}

TEST(SiaiSubRules, PlacementBesideTheMatchFrame) {
  const RECT frame{77, 10, 723, 517};
  // Room enough: the edges themselves.
  POINT p = SiaiSub_Place(SIAISUB_PITCHER, frame, 1200, 900);
  EXPECT_EQ(p.x, 723);
  EXPECT_EQ(p.y, 10);
  p = SiaiSub_Place(SIAISUB_BATTER, frame, 1200, 900);
  EXPECT_EQ(p.x, 77);
  EXPECT_EQ(p.y, 517);
  p = SiaiSub_Place(SIAISUB_RUNNER, frame, 1200, 900);
  EXPECT_EQ(p.x, 723);
  EXPECT_EQ(p.y, 517);
  // The default main frame's base window: moved in by the smallest amount.
  p = SiaiSub_Place(SIAISUB_PITCHER, frame, 796, 540);
  EXPECT_EQ(p.x, 796 - 166);
  EXPECT_EQ(p.y, 10);
  p = SiaiSub_Place(SIAISUB_BATTER, frame, 796, 540);
  EXPECT_EQ(p.x, 77);
  EXPECT_EQ(p.y, 540 - 122);
  // Never above or left of the origin.
  p = SiaiSub_Place(SIAISUB_BATTER, RECT{}, 400, 100);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

// The match frame (646 x 507) and its windows take 812 x 629 together; the
// frame stays where the group fits, else the group is centred, from the
// top-left corner when the base window is smaller than the group.
TEST(SiaiSubRules, TheMatchFrameMovesOnlyWhenItsWindowsDoNotFit) {
  const SIZE group = SiaiSub_GroupSize(646, 507);
  EXPECT_EQ(group.cx, 812);
  EXPECT_EQ(group.cy, 629);
  struct Case {
    RECT frame;
    int areaWidth, areaHeight;
    POINT want;
  };
  const Case cases[] = {
      {{100, 20, 746, 527}, 1018, 691, {100, 20}},  // fits: stays
      {{186, 92, 832, 599}, 1018, 691, {103, 31}},  // sticks out right and below: centred
      {{-40, 10, 606, 517}, 1018, 691, {103, 31}},  // left of the area: centred
      {{78, 30, 724, 537}, 796, 588, {0, 0}},       // the area is smaller than the group
  };
  for (const Case& c : cases) {
    const POINT at = SiaiSub_GroupOrigin(c.frame, c.areaWidth, c.areaHeight);
    EXPECT_EQ(at.x, c.want.x) << c.frame.left << "," << c.frame.top;
    EXPECT_EQ(at.y, c.want.y) << c.frame.left << "," << c.frame.top;
  }
}

// A remembered place is kept only inside the base window and off the match
// frame.
TEST(SiaiSubRules, ARememberedPlaceHoldsOnlyBesideTheFrame) {
  const RECT frame{100, 20, 746, 527};
  EXPECT_TRUE(SiaiSub_PlaceHolds(RECT{746, 20, 912, 500}, frame, 1018, 691));    // at the right edge
  EXPECT_TRUE(SiaiSub_PlaceHolds(RECT{0, 527, 642, 649}, frame, 1018, 691));     // below, further left
  EXPECT_FALSE(SiaiSub_PlaceHolds(RECT{630, 20, 796, 500}, frame, 1018, 691));   // over the field
  EXPECT_FALSE(SiaiSub_PlaceHolds(RECT{900, 20, 1066, 500}, frame, 1018, 691));  // out of the base window
  EXPECT_FALSE(SiaiSub_PlaceHolds(RECT{-5, 527, 637, 649}, frame, 1018, 691));
}

}  // namespace
