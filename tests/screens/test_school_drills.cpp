// The club's drills on the school map, checked from their draw logs: the
// family of cyclic scripts, walking groups and poses, and the dispatcher's
// rules for an indoor or a moved practice.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "media/random.h"
#include "screens/school/ground_drills.h"
#include "screens/school/ground_scene.h"
#include "tests/screens/ground_recording.h"

using namespace school;

namespace {

class DrillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ground_ResetDrills();
    Rand_ResetAux();
  }
  DrillPen Pen(std::uint32_t tick = 0) { return DrillPen{canvas, ball, tick}; }

  // Calls of the ball picture: the flying ball (frames below 9) and its shadow (10).
  std::vector<Call> Balls() const {
    std::vector<Call> out;
    for (const Call& c : canvas.calls) {
      if (c.picture == Ground_BallPicture() && c.scale == 0.15f) out.push_back(c);
    }
    return out;
  }
  // Calls of a sprite type's picture.
  std::vector<Call> Of(int type) const {
    std::vector<Call> out;
    for (const Call& c : canvas.calls) {
      if (c.picture == Ground_PictureOfType(type)) out.push_back(c);
    }
    return out;
  }

  RecordingCanvas canvas;
  GroundBall ball;
};

// (x, y) of an actor as the canvas sees it.
int CanvasX(int x) { return x + kSpriteOriginDx; }
int CanvasY(int y) { return y + kSpriteOriginDy; }

TEST_F(DrillTest, PitchingPracticeAtTheMound) {
  struct Case {
    int s;
    int ball_x, ball_y, shadow_x, shadow_y;
  } cases[] = {
      {12, 82, 391, 84, 400},    // the pitch leaves the hand
      {17, 122, 376, 124, 385},  // and reaches the catcher
      {37, 100, 347, 101, 380},  // the return at its top: D 36, raised by 30
  };
  for (const Case& c : cases) {
    canvas.calls.clear();
    Ground_RunCycle(Pen(), kPitchingScript, 72, 381, c.s, c.s);
    const std::vector<Call> balls = Balls();
    ASSERT_EQ(balls.size(), 2u) << c.s;
    EXPECT_EQ(balls[0].frame, 10) << c.s;  // the shadow first
    EXPECT_EQ(balls[0].x, CanvasX(c.shadow_x)) << c.s;
    EXPECT_EQ(balls[0].y, CanvasY(c.shadow_y)) << c.s;
    EXPECT_EQ(balls[1].x, CanvasX(c.ball_x)) << c.s;
    EXPECT_EQ(balls[1].y, CanvasY(c.ball_y)) << c.s;
  }
  // s 24: the pitcher turns to receive as sprite 27 step 9, two pixels higher.
  canvas.calls.clear();
  Ground_RunCycle(Pen(), kPitchingScript, 72, 381, 24, 24);
  const std::vector<Call> turned = Of(27);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0].frame, Ground_ActorFrame(27, 5, 9));
  EXPECT_EQ(turned[0].x, CanvasX(72));
  EXPECT_EQ(turned[0].y, CanvasY(379));
  EXPECT_TRUE(Balls().empty());

  // Two mounds with a count of 2, the second 50 half-ticks ahead.
  canvas.calls.clear();
  Ground_DrawPitching(Pen(), Ground_DrillState(), 2, 12, false);
  const std::vector<Call> pitchers = Of(12);
  ASSERT_EQ(pitchers.size(), 2u);
  EXPECT_EQ(pitchers[1].x, CanvasX(103));
  EXPECT_EQ(pitchers[1].frame, Ground_ActorFrame(12, 5, 62 - 54 + 0));  // s 8: winding up
}

TEST_F(DrillTest, HeightsAreTruncatedTowardZero) {
  EXPECT_EQ(Ground_ArcHeight(6, 12, 30), 30);
  EXPECT_EQ(Ground_ArcHeight(1, 12, 30), 7);  // 7.76
  EXPECT_EQ(Ground_FlyHeight(20), 94);        // sin(1.25) x 100 = 94.9
  EXPECT_EQ(Ground_BounceHeight(0), 0);
  EXPECT_EQ(Ground_BounceHeight(100), 0);  // the bounce has died away
}

TEST_F(DrillTest, TheBreakingBallsBendFromTheHandAndPickTheNextKind) {
  for (const auto& bend : kPitchBends) {
    EXPECT_EQ(bend[0].x, 0);
    EXPECT_EQ(bend[0].y, 0);
  }
  EXPECT_EQ(kPitchBends[0][kBendSteps - 1].y, 7);   // drops
  EXPECT_EQ(kPitchBends[1][kBendSteps - 1].y, 2);   // rises, then falls in
  EXPECT_EQ(kPitchBends[2][kBendSteps - 1].x, -2);  // breaks sideways
  // The hand at s 12; at s 19 the next kind is drawn from the auxiliary sequence.
  DrillState& st = Ground_DrillState();
  Ground_DrawPitching(Pen(), st, 1, 12, true);
  std::vector<Call> balls = Balls();
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(balls[1].x, CanvasX(72 + 15));
  EXPECT_EQ(balls[1].y, CanvasY(381 + 5));
  canvas.calls.clear();
  Ground_DrawPitching(Pen(), st, 1, 19, true);
  balls = Balls();
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(balls[1].x, CanvasX(72 + 57));
  EXPECT_EQ(balls[1].y, CanvasY(381 - 9 + 7));  // kind 0 has bent it 7 down
  Rand_ResetAux();
  EXPECT_EQ(st.pitch_kind[0], Rand_NextAux() % 3);
}

TEST_F(DrillTest, TheBattedBallLandsWhereTheHitSentIt) {
  DrillState& st = Ground_DrillState();
  Ground_DrawBatting(Pen(), st, 1, 20, false);
  Rand_ResetAux();
  const int lx = 181 + Rand_NextAux() % 100 + 20;
  const int ly = 311 + Rand_NextAux() % 120 - 20;
  EXPECT_EQ(st.batted_landing.x, lx);
  EXPECT_EQ(st.batted_landing.y, ly);
  // At the hit it is still at the bat; 15 steps on it is at the landing point, on the ground.
  std::vector<Call> balls = Balls();
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(balls[1].x, CanvasX(181));
  canvas.calls.clear();
  Ground_DrawBatting(Pen(), st, 1, 35, false);
  balls = Balls();
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(balls[0].x, CanvasX(lx + 2));
  EXPECT_EQ(balls[0].y, CanvasY(ly + 3));
  EXPECT_EQ(balls[1].y, CanvasY(ly - Ground_BounceHeight(15)));
}

TEST_F(DrillTest, TheFungoPlaysTakeTurnsStartingWithTheOutfield) {
  DrillState& st = Ground_DrillState();
  EXPECT_FALSE(st.infield_playing);
  int switches = 0;
  std::uint32_t tick = 0;
  // The outfield play's 99 steps, one every other tick, then the infield's.
  for (; tick < 2 * 99 + 2 && switches == 0; ++tick) {
    const bool before = st.infield_playing;
    Ground_DrawFungo(Pen(tick), st, 1);
    if (st.infield_playing != before) ++switches;
  }
  EXPECT_TRUE(st.infield_playing);
  EXPECT_EQ(st.play_step, 0);
  EXPECT_EQ(tick, 2u * 98 + 1);
}

TEST_F(DrillTest, RoadworkRunsOffTheMap) {
  DrillState& st = Ground_DrillState();
  Ground_DrawRoadwork(Pen(), st, 20, 50, false);
  EXPECT_EQ(Of(1).size(), 16u);
  canvas.calls.clear();
  Ground_DrawRoadwork(Pen(), st, 20, 101, false);
  EXPECT_TRUE(canvas.calls.empty());
  // The runners are drawn lower over higher.
  canvas.calls.clear();
  Ground_DrawLaps(Pen(), st, 3, 40);
  const std::vector<Call> laps = Of(1);
  ASSERT_EQ(laps.size(), 3u);
  EXPECT_TRUE(std::is_sorted(laps.begin(), laps.end(), [](const Call& a, const Call& b) { return a.y < b.y; }));
}

// One configured slot at a time: whether the ground shows it, fine, indoor
// and moved indoors.
TEST_F(DrillTest, IndoorAndMovedPracticeLeaveOnlySomeDrillsOnTheGround) {
  struct Case {
    const char* name;
    int slot, variant;
    bool fine, indoor, moved;
  } cases[] = {
      {"batting (item 9)", CFG_MAIN, 0, true, true, true},
      {"batted ball", CFG_MAIN, 1, true, false, true},
      {"fungo", CFG_MAIN, 2, true, true, true},
      {"infield drill", CFG_MAIN, 3, true, false, true},
      {"batting with the coach", CFG_MAIN, 4, true, false, false},
      {"jogging", CFG_PAIR, 0, true, false, true},
      {"long toss", CFG_PAIR, 1, true, true, true},
      {"swing (item 7)", CFG_ITEM7, 0, true, false, false},
      {"toss batting", CFG_ITEM8, 0, true, false, true},
      {"roadwork", CFG_ITEM6, 0, true, true, true},
      {"exercise (item 5)", CFG_ITEM5, 0, true, false, false},
      {"pitching", CFG_BATTERY, 0, true, false, true},
      {"breaking balls", CFG_BATTERY, 1, true, false, true},
      {"pitching with the coach", CFG_BATTERY, 2, true, false, false},
      {"laps", CFG_ITEM4, 0, true, false, true},
      {"base running", CFG_ITEM23, 0, true, false, true},
      {"catcher practice", CFG_THROW, 0, true, false, true},
      {"bunting", CFG_THROW, 1, true, false, true},
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < 3; ++mode) {
      DrillDay day;
      day.config[static_cast<std::size_t>(c.slot)] = static_cast<std::uint8_t>(c.variant);
      day.config[static_cast<std::size_t>(c.slot + 1)] = 2;
      day.indoor = mode == 1;
      day.moved = mode == 2;
      canvas.calls.clear();
      Ground_DrawGroundDrills(Pen(), Ground_DrillState(), day, 30);
      const bool want = mode == 0 ? c.fine : mode == 1 ? c.indoor : c.moved;
      EXPECT_EQ(!canvas.calls.empty(), want) << c.name << " mode " << mode;
    }
  }
}

TEST_F(DrillTest, CampRoadworkAtTheCampSites) {
  DrillDay day;
  day.config[CFG_ITEM6 + 1] = 16;
  day.camp = true;
  day.camp_kind = 17;
  Ground_DrawGroundDrills(Pen(), Ground_DrillState(), day, 120);
  EXPECT_EQ(Of(1).size(), 3u);  // three runners, still out at t 120
  canvas.calls.clear();
  Ground_DrawGroundDrills(Pen(), Ground_DrillState(), day, 169);
  EXPECT_TRUE(canvas.calls.empty());
}

// Which panels a configuration opens and where.
TEST_F(DrillTest, ThePanelsAndTheirPlaces) {
  struct Slot {
    int slot, variant;
  };
  struct Case {
    const char* name;
    std::vector<Slot> slots;
    bool indoor, moved;
    std::vector<Call> panels;
  };
  const Call room{'P', PANEL_TRAINING_ROOM, 0, 1.0f, 8, 8};
  const Call stairs_left{'P', PANEL_STAIRCASE, 0, 1.0f, 8, 8};
  const Call stairs_right{'P', PANEL_STAIRCASE, 0, 1.0f, 296, 8};
  const Call hall_left{'P', PANEL_HALL, 0, 1.0f, 8, 8};
  const Call hall_right{'P', PANEL_HALL, 0, 1.0f, 296, 8};
  const Case cases[] = {
      {"presses", {{CFG_ITEM14, 0}}, false, false, {room}},
      {"stairs alone", {{CFG_STAIRCASE, 0}}, false, false, {stairs_left}},
      {"stairs beside the machines", {{CFG_ITEM15, 0}, {CFG_STAIRCASE, 0}}, false, false, {room, stairs_right}},
      {"stairs beside the circuit", {{CFG_ITEM1, 0}, {CFG_STAIRCASE, 0}}, false, false, {room, stairs_right}},
      {"stairs beside the trainer", {{CFG_ITEM26, 0}, {CFG_STAIRCASE, 0}}, false, false, {room, stairs_left}},
      {"swing outdoors keeps the room shut", {{CFG_ITEM14, 0}, {CFG_ITEM7, 0}}, false, false, {}},
      {"swing moved into the room", {{CFG_ITEM7, 0}}, false, true, {room}},
      {"exercise moved", {{CFG_ITEM5, 0}}, false, true, {room}},
      {"batting with the coach moved", {{CFG_MAIN, 4}}, false, true, {room}},
      {"pitching with the coach moved", {{CFG_BATTERY, 2}}, false, true, {room}},
      {"the hall alone", {{CFG_THROW, 1}}, true, false, {hall_left}},
      {"the hall beside the room", {{CFG_ITEM14, 0}, {CFG_ITEM4, 0}}, true, false, {room, hall_right}},
      {"the hall beside a battery", {{CFG_BATTERY, 0}, {CFG_ITEM23, 0}}, true, false, {hall_right}},
      {"no hall on a moved day", {{CFG_THROW, 1}}, false, true, {}},
  };
  for (const Case& c : cases) {
    DrillDay day;
    for (const Slot& s : c.slots) {
      day.config[static_cast<std::size_t>(s.slot)] = static_cast<std::uint8_t>(s.variant);
      day.config[static_cast<std::size_t>(s.slot + 1)] = 2;
    }
    day.indoor = c.indoor;
    day.moved = c.moved;
    canvas.calls.clear();
    Ground_DrawPanels(Pen(), Ground_DrillState(), day, 40);
    std::vector<Call> panels;
    for (const Call& call : canvas.calls) {
      if (call.how == 'P') panels.push_back(call);
    }
    EXPECT_EQ(panels, c.panels) << c.name;
    // Whatever opens a panel draws in it.
    EXPECT_EQ(canvas.calls.size() > panels.size(), !c.panels.empty()) << c.name;
  }
}

TEST_F(DrillTest, TheHallDrillsStayInsideTheHall) {
  EXPECT_EQ(kHallSlideFirst.x, -3);
  EXPECT_EQ(kHallSlideLast.x, -18);
  DrillDay day;
  day.indoor = true;
  for (const int slot : {CFG_MAIN, CFG_THROW, CFG_ITEM8, CFG_PAIR, CFG_ITEM4, CFG_ITEM23, CFG_BATTERY}) {
    day.config[static_cast<std::size_t>(slot + 1)] = 3;
  }
  day.config[CFG_MAIN] = 1;
  for (int t = 0; t <= 400; ++t) {
    canvas.calls.clear();
    Ground_DrawPanels(Pen(static_cast<std::uint32_t>(2 * t)), Ground_DrillState(), day, t);
    for (const Call& c : canvas.calls) {
      if (c.how == 'P') continue;
      EXPECT_GE(c.x, 296 - 12) << t;
      EXPECT_LE(c.x, 296 + kPanelWidth) << t;
      EXPECT_LE(c.y, 8 + kPanelHeight) << t;
    }
  }
}

TEST_F(DrillTest, SpectatorsByTheReputation) {
  struct Case {
    int reputation;
    bool boys, own_ground, idle;
    int weather;
    int count;
  } cases[] = {
      {199, false, false, false, 0, 0}, {200, false, false, false, 0, 1}, {399, false, false, false, 0, 1},
      {400, false, false, false, 0, 2}, {600, false, false, false, 0, 3}, {999, false, false, false, 0, 3},
      {999, true, false, false, 0, 0},   // a boys' school
      {999, false, true, false, 0, 0},   // a ground of its own: nobody comes by
      {999, false, false, true, 0, 0},   // nobody practises
      {999, false, false, false, 1, 0},  // rain
  };
  for (const Case& c : cases) {
    DrillDay day;
    day.reputation = c.reputation;
    day.boys_school = c.boys;
    day.own_ground = c.own_ground;
    day.ground_idle = c.idle;
    day.weather = c.weather;
    EXPECT_EQ(Ground_SpectatorCount(day), c.count) << c.reputation << " " << c.boys << c.own_ground << c.idle;
    canvas.calls.clear();
    Ground_DrawSpectators(Pen(), day, 0);
    EXPECT_EQ(static_cast<int>(canvas.calls.size()), c.count);
  }
}

TEST_F(DrillTest, StudentsWearSummerFromJulyToNovember) {
  for (int month = 0; month < 12; ++month) {
    DrillDay day;
    day.month = month;
    day.school_day = true;
    day.weather = 1;  // no other clubs in the way
    canvas.calls.clear();
    Ground_DrawLife(Pen(), Ground_DrillState(), day, 10);
    const bool summer = month >= 6 && month <= 10;
    // The first walker of the school day always wears the flagged pair.
    EXPECT_EQ(Of(summer ? 61 : 72).empty(), false) << month;
    EXPECT_EQ(Of(summer ? 72 : 61).empty(), true) << month;
    // The student by the ground walks only in July to October.
    canvas.calls.clear();
    Ground_DrawLife(Pen(), Ground_DrillState(), day, 20);
    const bool warm = month >= 6 && month <= 9;
    EXPECT_EQ(Of(58).size() + Of(69).size(), warm ? 1u : 0u) << month;
  }
}

TEST_F(DrillTest, TheBusComesStopsAndGoesOn) {
  DrillDay day;
  day.own_ground = true;
  struct Case {
    int t;
    int buses;
    int x, y;
  } cases[] = {{0, 1, 0, 230},    {181, 1, 364, 40},  {185, 1, 367, 38},
               {192, 1, 367, 38}, {255, 1, 494, -28}, {256, 0, 0, 0}};
  for (const Case& c : cases) {
    canvas.calls.clear();
    Ground_DrawBus(Pen(), Ground_DrillState(), day, c.t);
    const std::vector<Call> bus = Of(91);
    ASSERT_EQ(static_cast<int>(bus.size()), c.buses) << c.t;
    if (c.buses == 0) continue;
    EXPECT_EQ(bus[0].x, CanvasX(c.x)) << c.t;
    EXPECT_EQ(bus[0].y, CanvasY(c.y)) << c.t;
  }
}

TEST_F(DrillTest, OtherClubsTakeTheGroundOrItsCorner) {
  DrillDay day;
  day.school_day = false;
  day.ground_usable = false;
  Ground_DrawLife(Pen(), Ground_DrillState(), day, 4);
  EXPECT_EQ(Of(85).size(), 10u);  // the soccer players on the field
  EXPECT_EQ(Of(88).size(), 1u);   // their goal
  EXPECT_EQ(Of(76).size(), 1u);   // the high jumper at the bar
  EXPECT_EQ(Of(87).size(), 9u);   // the passing drill
  canvas.calls.clear();
  day.ground_usable = true;
  Ground_DrawLife(Pen(), Ground_DrillState(), day, 4);
  EXPECT_EQ(Of(85).size(), 6u);
  EXPECT_TRUE(Of(88).empty());
  EXPECT_EQ(Of(77).size(), 4u);  // the track runners either way
}

TEST_F(DrillTest, TheIntraSquadGamesTimeline) {
  struct Case {
    int t;
    int ball_x, ball_y, shadow_x, shadow_y;  // 0: no ball
    int runners;                             // figures of sprite 1
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {20, 202, 304, 204, 316, 0},       // the pitch
      {50, 257, 285 - 94, 260, 303, 1},  // the hit, sin(20 / 16) x 100 high; the batter runs
      {100, 0, 0, 0, 0, 2},              // the batter and the fielder from 6 run
      {144, 383, 281, 385, 293, 0},      // the throw to second; the batter stands on first
      {200, 0, 0, 0, 0, 3},              // both runners and the fielder from 4
      {260, 0, 0, 0, 0, 9},              // the nine walk off
      {300, 0, 0, 0, 0, 0},
  };
  DrillState& st = Ground_DrillState();
  for (const Case& c : cases) {
    canvas.calls.clear();
    Ground_PlayIntraSquadGame(Pen(), st, c.t);
    EXPECT_EQ(static_cast<int>(Of(1).size()), c.runners) << c.t;
    const std::vector<Call> balls = Balls();
    if (c.ball_x == 0) {
      EXPECT_TRUE(balls.empty()) << c.t;
      continue;
    }
    ASSERT_EQ(balls.size(), 2u) << c.t;
    EXPECT_EQ(balls[0].x, CanvasX(c.shadow_x)) << c.t;
    EXPECT_EQ(balls[0].y, CanvasY(c.shadow_y)) << c.t;
    EXPECT_EQ(balls[1].x, CanvasX(c.ball_x)) << c.t;
    EXPECT_EQ(balls[1].y, CanvasY(c.ball_y)) << c.t;
  }
  canvas.calls.clear();
  Ground_PlayIntraSquadGame(Pen(), st, 300);
  EXPECT_TRUE(canvas.calls.empty());
  // Nine fielders, the pitcher and the batter at the start.
  Ground_PlayIntraSquadGame(Pen(), st, 0);
  EXPECT_EQ(canvas.calls.size(), 10u);
}

// The map under the tick: only its background frame matters here.
class BareMap : public GroundMap {
 public:
  void RedrawBackground(int frame) override { frame_ = frame; }
  void RestoreBackground() override {}
  int BackgroundFrame() const override { return frame_; }

 private:
  int frame_ = -1;
};

// Whole scenes through the tick the map's repaint runs: which figures each
// phase shows and when the scene hands over to the report.
class SceneTest : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    Ground_ResetScene();
  }
  void TearDown() override { Ground_ResetScene(); }
  // Runs the scene to its end; per tick, the calls of a sprite type.
  std::vector<int> Run(const GroundDay& day, int type, int* ended_at) {
    Ground_StartDay(false);
    std::vector<int> counts(1, 0);
    for (int tick = 1; tick <= 700; ++tick) {
      canvas.calls.clear();
      const GroundTickResult r = Ground_Tick(Ground_Scene(), map, canvas, day);
      counts.push_back(static_cast<int>(Of(type).size()));
      if (r.ended) {
        *ended_at = tick;
        break;
      }
    }
    return counts;
  }
  BareMap map;
};

TEST_F(SceneTest, TheIntraSquadDayEndsWithTheFinalRunAndTwentyLapRunners) {
  GroundSetUp& today = Ground_Today();
  today.special = true;  // nobody has an item: the set-up configured nothing
  GroundDay day;
  day.special = true;
  day.ground_idle = true;
  int ended = 0;
  const std::vector<int> zigzag = Run(day, 31, &ended);
  EXPECT_EQ(ended, 601);
  EXPECT_EQ(zigzag[300], 0);
  EXPECT_EQ(zigzag[301], 10);
  EXPECT_EQ(Ground_Today().config[CFG_LAP_RUNNERS], 0);  // emptied at the end
  Ground_ResetScene();
  Ground_Today().special = true;
  const std::vector<int> runners = Run(day, 1, &ended);
  EXPECT_EQ(runners[301], 20);
  EXPECT_EQ(runners[600], 20);
}

TEST_F(SceneTest, ADayOfRoadworkShowsTheLapsFromTick301) {
  GroundSetUp& today = Ground_Today();
  today.config[CFG_ITEM6 + 1] = 16;
  today.config[CFG_LAP_RUNNERS] = kLapRunners;
  GroundDay day;
  int ended = 0;
  const std::vector<int> runners = Run(day, 1, &ended);
  EXPECT_EQ(ended, 601);
  EXPECT_EQ(runners[100], 16);  // the roadwork out of the gate
  EXPECT_EQ(runners[250], 0);   // gone; the ground is quiet
  EXPECT_EQ(runners[300], 0);
  EXPECT_EQ(runners[301], 20);  // the whole team's laps
}

}  // namespace
