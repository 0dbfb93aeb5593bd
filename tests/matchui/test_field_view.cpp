// The field view and the scoreboards: their geometry as plain functions,
// the board's number cells, the drawing's own depth list, and goldens of
// the opening scene, a fly ball, a home run with its score panel, the
// change-over panel and the game-set call.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "data/layout.h"
#include "match/field/field.h"
#include "match/flow/field_tick.h"
#include "match/flow/match_screen.h"
#include "matchui/field_view.h"
#include "matchui/scoreboard.h"
#include "tests/matchui/match_harness.h"

namespace {

using matchuitest::MatchDesktop;
using matchuitest::MatchSpec;

// --- The board's geometry ---------------------------------------------------------------

TEST(ScoreboardGeometry, CellsColumnsAndTheLaterInnings) {
  EXPECT_EQ(Siai_ScoreCellX(0), 108);
  EXPECT_EQ(Siai_ScoreCellX(3), 164);
  EXPECT_EQ(Siai_ScoreCellX(9), 276);
  // Innings 1..10 (entries 0..9) before half-inning 20, then 10..18.
  EXPECT_EQ(Siai_BoardFirstEntry(19), 0);
  EXPECT_EQ(Siai_BoardFirstEntry(20), 9);
  EXPECT_EQ(Siai_BoardColumnOfHalf(19), 9);
  EXPECT_EQ(Siai_BoardColumnOfHalf(20), 1);
  EXPECT_EQ(Siai_BoardColumnOfHalf(35), 8);
}

TEST(ScoreboardGeometry, TheBlinkingBoxBeforeAndFromHalfInningTwenty) {
  struct Case {
    int boardX, half, x, y;
  };
  const Case cases[] = {
      {8, 0, 116, 420},                          // the first inning's top, board on the left
      {272, 5, 272 + 108 + 36, 444},             // the third inning's bottom
      {8, 19, 8 + 108 + 162 + 6, 444},           // the tenth inning
      {272, 20, 272 + Siai_ScoreCellX(1), 420},  // the eleventh: its column 1
      {8, 35, 8 + Siai_ScoreCellX(8), 444},      // the eighteenth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.half);
    EXPECT_EQ(Siai_BlinkBoxX(c.boardX, c.half), c.x);
    EXPECT_EQ(Siai_BlinkBoxY(c.half), c.y);
  }
  // The box shows while (blink / 10) is odd.
  EXPECT_FALSE(Siai_BoardBoxShown(9));
  EXPECT_TRUE(Siai_BoardBoxShown(10));
  EXPECT_FALSE(Siai_BoardBoxShown(20));
}

TEST(ScoreboardGeometry, TheChangeOverPanelSideAndItsNextBatters) {
  // After a bottom half the side batting first comes up: panel on the left.
  EXPECT_EQ(Siai_ChangeOverPanelX(1), 8);
  EXPECT_EQ(Siai_ChangeOverBoardX(1), 8);
  EXPECT_EQ(Siai_ChangeOverPanelX(2), 474);
  EXPECT_EQ(Siai_ChangeOverBoardX(2), 272);
  EXPECT_EQ(Siai_NextThreeSlots(0), (std::array<int, 3>{0, 1, 2}));
  EXPECT_EQ(Siai_NextThreeSlots(7), (std::array<int, 3>{7, 8, 0}));
  EXPECT_EQ(Siai_NextThreeSlots(8), (std::array<int, 3>{8, 0, 1}));
  // The score panel's batting side blinks off while (frames / 10) is even.
  EXPECT_TRUE(Siai_ScorePanelScoreHidden(0));
  EXPECT_FALSE(Siai_ScorePanelScoreHidden(10));
  EXPECT_TRUE(Siai_ScorePanelScoreHidden(100));
}

// --- The field view's geometry ---------------------------------------------------------------

TEST(FieldViewGeometry, TheBallFrameRisesWithItsHeight) {
  EXPECT_EQ(Siai_FieldBallFrame(0, 7), 7);
  EXPECT_EQ(Siai_FieldBallFrame(79, 0), 0);
  EXPECT_EQ(Siai_FieldBallFrame(80, 3), 13);
  EXPECT_EQ(Siai_FieldBallFrame(480, 2), 62);
  EXPECT_EQ(Siai_FieldBallFrame(2000, 9), 69) << "the step stops at 6";
}

TEST(FieldViewGeometry, RadarMarks) {
  // A runner on second base, running to third (state 20, direction entry 3).
  const RadarMark second = Siai_RadarMark(20, 3, 0, 830, 1091);
  ASSERT_TRUE(second.shown);
  EXPECT_EQ(second.x, 555);
  EXPECT_EQ(second.y, 343);
  EXPECT_EQ(second.frame, 5);
  // State 21 looks four entries on; target 0 by the half's parity.
  EXPECT_EQ(Siai_RadarMark(21, 1, 0, 830, 1300).frame, 3);
  EXPECT_EQ(Siai_RadarMark(22, 0, 0, 830, 1300).frame, 6);
  EXPECT_EQ(Siai_RadarMark(22, 0, 1, 830, 1300).frame, 2);
  // Outside 20..28 no mark; nor outside the radar's box.
  EXPECT_FALSE(Siai_RadarMark(19, 1, 0, 830, 1300).shown);
  EXPECT_FALSE(Siai_RadarMark(29, 1, 0, 830, 1300).shown);
  EXPECT_FALSE(Siai_RadarMark(20, 1, 0, 100, 1300).shown);
  EXPECT_FALSE(Siai_RadarMark(20, 1, 0, 830, 500).shown);
}

TEST(FieldViewGeometry, LabelsAreClippedAtTheEdgeWithoutWrapping) {
  EXPECT_TRUE(Siai_LabelPixelShown(0, 0));
  EXPECT_TRUE(Siai_LabelPixelShown(637, 478));
  EXPECT_FALSE(Siai_LabelPixelShown(638, 10));
  EXPECT_FALSE(Siai_LabelPixelShown(10, 479));
  EXPECT_FALSE(Siai_LabelPixelShown(-1, 10));
  const LabelOrigin o = Siai_LabelOrigin(830.9, 1508.5, 510, 1028);
  EXPECT_EQ(o.x, 289);
  EXPECT_EQ(o.y, 442);
}

TEST(FieldViewGeometry, ActionPictures) {
  EXPECT_EQ(Siai_ActorPicture(0, true).picture, Siai_FixedIndex("siai\\c01.v12"));
  EXPECT_EQ(Siai_ActorPicture(0, false).picture, Siai_FixedIndex("siai\\s01.v12"));
  EXPECT_EQ(Siai_ActorPicture(47, true).picture, Siai_FixedIndex("siai\\f15-5.v12"));
  EXPECT_EQ(Siai_ActorPicture(47, false).picture, Siai_FixedIndex("siai\\f15-4.v12"));
  const ActorPicture slide = Siai_ActorPicture(13, false);
  EXPECT_FALSE(slide.shadow);
  EXPECT_DOUBLE_EQ(slide.dx, -22.8);
  EXPECT_FALSE(Siai_ActorPicture(40, false).shadow);
  for (int action : {6, 23, 36, 49, 59, 99}) EXPECT_EQ(Siai_ActorPicture(action, false).picture, -1) << action;
}

// An actor whose action has no picture still takes part in the depth
// order, in the drawing's own list; the fielders' list is left alone.
TEST(FieldViewGeometry, TheDepthOrderIsTheDrawingsOwn) {
  auto m = std::make_unique<MatchContext>();
  const double ys[4] = {900, 1500, 700, 1200};
  for (int i = 0; i < 4; ++i) {
    m->actors[i + 1].active = 1;
    m->actors[i + 1].y = ys[i];
    m->actors[i + 1].action = static_cast<std::int16_t>(i == 2 ? 99 : 0);
  }
  Actor_ClearDistanceList(*m);
  m->field.nearest[0].actor = 7;
  m->field.nearest[0].distance = 12;
  Field_SortDrawList(*m);
  const std::uint8_t order[4] = {3, 1, 4, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(m->field.drawNearest[static_cast<std::size_t>(k)].actor, order[k]) << k;
  EXPECT_EQ(m->field.drawNearest[4].actor, 255);
  EXPECT_EQ(m->field.nearest[0].actor, 7) << "the fielders' list is untouched";
}

// --- The window -------------------------------------------------------------------------------

// A tournament-mode match in the national stadium, the computer directing
// both sides.
MatchSpec National() {
  MatchSpec spec;
  spec.kind = 6;
  spec.playMode = 3;
  return spec;
}

class FieldViewTest : public ::testing::Test {
 protected:
  void TearDown() override { desktop.Close(); }

  // At the first pitch, the batter puts the ball in play at (angle, speed,
  // direction) without wind; `before` sets the match up first.
  void StartPlay(int angle, int speed, int direction, const std::function<void(MatchContext&)>& before = {}) {
    ASSERT_TRUE(desktop.RunUntil([](const MatchContext& m) { return m.flow.batterState == kBatterSignCheck; }));
    MatchContext& m = desktop.match();
    MatchRandScope scope(m);
    if (before) before(m);
    m.atBat.launch.angle = angle;
    m.atBat.launch.speed = speed;
    m.atBat.launch.direction = direction;
    m.screen.windStrength = 0;
    // As the after-pitch step hands a ball put in play to the field view.
    m.viewMode = 0;
    const int batter = kActorFirstBatter + m.side[Match_BattingSide(m)].battingSlot;
    m.runners[0] = RunnerSlot{};
    m.runners[0].actor = static_cast<std::int8_t>(batter);
    m.runners[0].target = 1;
    m.actors[batter].batterFlags[0] = m.actors[batter].batterFlags[1] = m.actors[kActorPitcher].playerIndex;
    Siai_StartBattedBallPlay(m);
  }

  // Runs until `done`, with the play's state in the failure.
  void RunTo(const std::function<bool(const MatchContext&)>& done, int limit = 600) {
    const bool reached = desktop.RunUntil(done, limit);
    ASSERT_TRUE(reached) << (Match_Current() != nullptr ? Field_DumpPlayState(*Match_Current()) : "no match");
  }

  MatchDesktop desktop;
};

// Reads the board surface's pixel through the change-over panel's copy.
TEST_F(FieldViewTest, BoardCellsOfOneAndTwoDigits) {
  desktop.Open(MatchSpec{});
  auto art = std::make_unique<MatchArtStore>();
  PixelSurface surface;
  ASSERT_EQ(Surf_Alloc(surface, kBoardWidth, kBoardHeight), 0);
  Surf_Fill(surface, 0);
  LineScoreBoard board(*art, surface);
  ASSERT_EQ(board.SetUp(), 0);
  const auto inkColumns = [&](int y) {
    int left = 1000, right = -1, count = 0;
    for (int r = y; r < y + 12; ++r)
      for (int c = 0; c < kBoardWidth; ++c) {
        const std::uint8_t v = surface.pixels.data[r * kBoardWidth + c];
        if (v == 0) continue;
        EXPECT_EQ(v, 245);
        left = std::min(left, c);
        right = std::max(right, c);
        ++count;
      }
    return std::array<int, 3>{left, right, count};
  };
  board.PrintScoreCell(kBoardFirstRowY * kBoardWidth + 108, 7);
  const auto one = inkColumns(kBoardFirstRowY);
  ASSERT_GT(one[2], 0);
  EXPECT_GE(one[0], 109);
  EXPECT_LE(one[1], 120);
  board.PrintScoreCell(kBoardSecondRowY * kBoardWidth + 296, 12);
  const auto two = inkColumns(kBoardSecondRowY);
  ASSERT_GT(two[2], 0);
  EXPECT_GE(two[0], 298);
  EXPECT_LE(two[1], 309);
  EXPECT_GE(two[1] - two[0], 6) << "two digits side by side";
  EXPECT_EQ(inkColumns(0)[2], 0) << "nothing above the cells' rows";
}

TEST_F(FieldViewTest, TheOpeningSceneAtFrameTwoHundred) {
  MatchSpec spec;
  spec.skipOpening = false;
  spec.teams = [](MatchTeamSlot& first, MatchTeamSlot& second) {
    // Emblems: shield, characters and ornament of each school.
    const std::uint16_t emblems[2][3] = {{5, 12, 30}, {40, 3, 0}};
    SchoolRecord* schools[2] = {&first.school, &second.school};
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < 3; ++k) Rec_SetU16(*schools[s], static_cast<std::size_t>(52 + 2 * k), emblems[s][k]);
  };
  desktop.Open(spec);
  RunTo([](const MatchContext& m) { return m.field.tick.openingScroll == 800; });
  desktop.ExpectGolden("field_opening_200");
}

TEST_F(FieldViewTest, AFlyBallAtFramesTenAndForty) {
  desktop.Open(National());
  StartPlay(30, 100, 0);
  RunTo([](const MatchContext& m) { return m.field.play.fieldFrameCounter == 10; }, 200);
  desktop.ExpectGolden("field_fly_10");
  RunTo([](const MatchContext& m) { return m.field.play.fieldFrameCounter == 40; }, 200);
  desktop.ExpectGolden("field_fly_40");
}

TEST_F(FieldViewTest, AHomeRunTrotAndTheScorePanel) {
  desktop.Open(National());
  StartPlay(30, 150, 0);
  RunTo(
      [](const MatchContext& m) {
        const int br = m.runners[0].actor;
        return m.field.play.homeRun == 1 && br >= 0 && m.actors[br].action == 16 &&
               m.field.play.fieldFrameCounter == 240;
      },
      600);
  desktop.ExpectGolden("field_home_run_trot");
  RunTo([](const MatchContext& m) { return m.field.live.scorePanelFlag == 1 && m.field.live.scorePanelFrames == 15; },
        600);
  EXPECT_EQ(desktop.match().score.runsFirst, 1);
  desktop.ExpectGolden("field_score_panel");
}

TEST_F(FieldViewTest, TheChangeOverPanelBlinks) {
  desktop.Open(National());
  StartPlay(30, 100, 0, [](MatchContext& m) { m.score.outs = 2; });
  RunTo([](const MatchContext& m) { return m.field.play.changeoverFlag == 1 && m.field.live.boardBlink == 15; }, 600);
  desktop.ExpectGolden("field_changeover_box_on");
  RunTo([](const MatchContext& m) { return m.field.live.boardBlink == 25; }, 100);
  desktop.ExpectGolden("field_changeover_box_off");
}

TEST_F(FieldViewTest, TheBoardInTheEleventhInning) {
  desktop.Open(National());
  StartPlay(30, 100, 0, [](MatchContext& m) {
    const std::uint8_t first[10] = {0, 1, 0, 0, 2, 0, 0, 0, 0, 0};
    const std::uint8_t second[10] = {0, 0, 0, 3, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
      m.score.lineScore[i][0] = first[i];
      m.score.lineScore[i][1] = second[i];
    }
    m.score.runsFirst = 3;
    m.score.runsSecond = 3;
    m.score.hits[0] = 11;
    m.score.hits[1] = 7;
    m.score.errors[1] = 1;
    m.progress.halfInning = 20;
    m.score.outs = 2;
  });
  RunTo([](const MatchContext& m) { return m.field.play.changeoverFlag == 1 && m.field.live.boardBlink == 15; }, 600);
  desktop.ExpectGolden("field_board_eleventh");
}

TEST_F(FieldViewTest, TheGameSetCaption) {
  desktop.Open(National());
  StartPlay(30, 100, 0, [](MatchContext& m) {
    for (int i = 0; i < 8; ++i) {
      m.score.lineScore[i][0] = 0;
      m.score.lineScore[i][1] = i == 6 ? 2 : 0;
    }
    m.score.runsSecond = 2;
    m.progress.halfInning = 16;
    m.score.outs = 2;
  });
  RunTo(
      [](const MatchContext& m) {
        return m.field.play.umpireCall == kCallGameSet && m.field.play.playEndCountdown == 30;
      },
      600);
  EXPECT_EQ(desktop.match().score.matchOver, 1);
  desktop.ExpectGolden("field_game_set");
}

}  // namespace
