// The school map's rules without a window: the walk along paths, the scene clock with its click and
// balloon, the background's picture and frame, and the hot spots.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "data/layout.h"
#include "media/random.h"
#include "screens/making/kousya.h"
#include "screens/school/gakkou_map.h"
#include "screens/school/ground_clock.h"
#include "screens/school/ground_walk.h"
#include "season/training/practice.h"

using namespace school;

namespace {

// Distance here is the larger of the two axis differences, not the straight line: from (5,5) to
// (2,15) the differences are 3 and 10, so the answer is 10.
TEST(GroundWalk, DistanceAndStepToward) {
  EXPECT_EQ(Ground_Distance(0, 0, -7, 3), 7);
  EXPECT_EQ(Ground_Distance(5, 5, 2, 15), 10);
  struct Case {
    int x1, y1, d, x, y;
  } const cases[] = {
      {10, 5, 4, 4, 2}, {-3, -9, 6, -2, -6}, {7, -3, 5, 5, -2}, {0, 0, 5, 0, 0}, {-8, 8, 3, -3, 3},
  };
  // A step moves the longer axis by d and scales the shorter one, dropping the fraction towards
  // zero. For (7,-3) with d 5, x goes 5 and y goes -3*5/7, which is -2.14 and becomes -2. A target
  // equal to the start stays put, though its distance is 0.
  for (const auto& c : cases) {
    const PathPoint p = Ground_StepToward(0, 0, c.x1, c.y1, c.d);
    EXPECT_EQ(p.x, c.x) << c.x1 << "," << c.y1;
    EXPECT_EQ(p.y, c.y) << c.x1 << "," << c.y1;
  }
}

// Each row gives the actor's place for its walked length and the length stored afterwards, which
// is 2 more because the walk advances after placing him. A length at or past 1066 wraps first:
// 1100 becomes 34, which puts x at 163+34 = 197, and 36 is stored. A negative length starts over
// at 0 instead of counting back from the end. Types 1 and 2 stand on the same spot at 100 but face
// 6 and 2, opposite ways among eight directions.
TEST(GroundWalk, LapPathPositionsAndFacings) {
  EXPECT_EQ(Ground_PathLength(kLapPath), 1066);
  struct Case {
    int type, walked, x, y, direction, stored;
  } const cases[] = {
      {2, 100, 263, 355, 2, 102}, {1, 100, 263, 355, 6, 102}, {2, 400, 558, 451, 4, 402}, {2, 1066, 163, 301, 2, 2},
      {2, 1100, 197, 319, 2, 36}, {2, -40, 163, 301, 2, 2},   {1, 700, 529, 218, 2, 702}, {2, 1000, 229, 265, 6, 1002},
  };
  for (const auto& c : cases) {
    GroundActor a;
    a.type = static_cast<std::int8_t>(c.type);
    a.walked = c.walked;
    Ground_WalkPath(kLapPath, a, 0);
    EXPECT_EQ(a.x, c.x) << c.walked;
    EXPECT_EQ(a.y, c.y) << c.walked;
    EXPECT_EQ(a.direction, c.direction) << c.walked;
    EXPECT_EQ(a.walked, c.stored) << c.walked;
  }
}

TEST(GroundWalk, StepEveryOtherTickAndPathsWithoutLength) {
  GroundActor a;
  a.type = 30;  // 9 frames
  a.step = 8;
  // An even tick leaves the step alone. The odd tick after it moves on from 8, the last of the 9
  // frames, and so wraps to 0.
  Ground_WalkPath(kLapPath, a, 2);
  EXPECT_EQ(a.step, 8);
  Ground_WalkPath(kLapPath, a, 3);
  EXPECT_EQ(a.step, 0);

  // Both paths have length 0, so there is nothing to wrap the walked length by. The actor must
  // stand on the first point while his length still grows from 25 to 27.
  const PathPoint still[] = {{40, 50}, {40, 50}, {40, 50}, kPathEnd};
  const PathPoint single[] = {{70, 80}, kPathEnd};
  for (const PathPoint* path : {still, single}) {
    GroundActor b;
    b.type = 3;
    b.walked = 25;
    Ground_WalkPath(path, b, 0);
    EXPECT_EQ(b.x, path[0].x);
    EXPECT_EQ(b.y, path[0].y);
    EXPECT_EQ(b.walked, 27);
  }
}

// Frames lie direction by direction: direction 5 of a 12-frame type at step 13 gives 5*12 + 13%12
// = 61. Direction -1 turns into 7, so with 10 frames it lands on 70. A type with a single
// direction ignores the one it is given, so the ball shows 9%7 = 2. A type that has no frames or
// lies past the table answers -1.
TEST(GroundWalk, FrameArithmetic) {
  struct Case {
    int type, direction, step, frame;
  } const cases[] = {
      {12, 5, 13, 61},  // 12 frames, 8 directions
      {0, 0, 0, -1},    // the placeholder has neither
      {1, -1, 0, 70},   // direction brought into 0..7
      {32, 3, 9, 2},    // the ball: one direction, 7 frames
      {3, 0, 256, 0},   // the step is a byte
      {89, 6, 0, 2},    // the balloon: 4 directions
      {97, 0, 0, -1},   // past the table
  };
  for (const auto& c : cases) EXPECT_EQ(Ground_ActorFrame(c.type, c.direction, c.step), c.frame) << c.type;
}

// Keys and items have to move together, and equal keys must keep their order: items 1 and 4 share
// 120 and come out as 1, 4, and items 0 and 2 share 300 and come out as 0, 2.
TEST(GroundWalk, SortByDepthIsStable) {
  std::int32_t keys[] = {300, 120, 300, 80, 120};
  int items[] = {0, 1, 2, 3, 4};
  Ground_SortByDepth(keys, items, 5);
  const std::int32_t want_keys[] = {80, 120, 120, 300, 300};
  const int want_items[] = {3, 1, 4, 0, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(keys[i], want_keys[i]);
    EXPECT_EQ(items[i], want_items[i]);
  }
}

// Runs ticks until the scene ends; the ticks it took, or -1 after `limit`.
int TicksToEnd(GroundClock& clock, GroundBalloon& balloon, const GroundDay& day, int limit = 2000) {
  // Counting starts at 1, so the result includes the tick that reports the end. The clock belongs
  // to the caller, so a scene already under way yields the ticks still left.
  for (int t = 1; t <= limit; ++t) {
    if (Ground_TickRules(clock, balloon, day).ended) return t;
  }
  return -1;
}

// The clock runs through its full length and the following tick reports the end, hence 601 and 301
// rather than 600 and 300. Bad weather or an empty ground gives the short scene. The intra-squad
// row has the empty-ground flag set as well and still runs the long one, so the game takes
// precedence.
TEST(GroundClock, SceneLengths) {
  struct Case {
    const char* name;
    GroundDay day;
    int ticks;
  } const cases[] = {
      {"fine practice", {0, false, false, false, false, true, false}, 601},
      {"rain", {1, false, false, false, false, true, false}, 301},
      {"snow", {2, false, false, false, false, true, false}, 301},
      {"nobody on the ground", {0, false, false, false, true, true, false}, 301},
      {"intra-squad game", {0, false, false, true, true, true, false}, 601},
  };
  for (const Case& c : cases) {
    GroundClock clock;
    GroundBalloon balloon;
    Ground_StartClock(clock, false);
    EXPECT_EQ(TicksToEnd(clock, balloon, c.day), c.ticks) << c.name;
    EXPECT_EQ(clock.scene_clock, kSceneFinished) << c.name;
    EXPECT_EQ(clock.run_state, RUN_ENDED) << c.name;
    EXPECT_FALSE(clock.running) << c.name;
    // Once ended, nothing ends again.
    EXPECT_EQ(TicksToEnd(clock, balloon, c.day, 50), -1) << c.name;
  }
}

TEST(GroundClock, ClicksSkipUnlessTheManagerTalks) {
  const GroundDay fine;
  GroundClock clock;
  GroundBalloon balloon;
  Ground_StartClock(clock, false);
  // Ten ticks leave the scene well short of its end. The click does not end it directly: it moves
  // the clock, and the next tick reports the end.
  for (int t = 0; t < 10; ++t) Ground_TickRules(clock, balloon, fine);
  Ground_OnClick(clock, balloon);
  EXPECT_EQ(clock.scene_clock, kSceneEnd);
  EXPECT_TRUE(Ground_TickRules(clock, balloon, fine).ended);  // tick 11

  Ground_StartClock(clock, false);
  // 600 is where the clock stands after the last tick before a fine day's scene ends by itself. A
  // click there stores kJumpToEnd.
  clock.scene_clock = 600;
  Ground_OnClick(clock, balloon);
  EXPECT_EQ(clock.scene_clock, kJumpToEnd);

  // The talk holds the clock and the clicks.
  Ground_StartClock(clock, false);
  for (int t = 0; t < 200; ++t) Ground_TickRules(clock, balloon, fine);
  balloon.talk_open = true;
  Ground_OnClick(clock, balloon);
  // During the talk the ticks still run, but only the animation counter moves: 200 + 1000 = 1200,
  // while the scene stays at 200. The 1200 also needs Ground_StartClock to reset that counter,
  // since eleven ticks were run earlier in this test. Once the talk closes, the remaining 601 -
  // 200 = 401 ticks follow.
  for (int t = 0; t < 1000; ++t) EXPECT_FALSE(Ground_TickRules(clock, balloon, fine).ended);
  EXPECT_EQ(clock.scene_clock, 200u);
  EXPECT_EQ(Anim_Tick(), 1200u);
  balloon.talk_open = false;
  EXPECT_EQ(TicksToEnd(clock, balloon, fine), 401);
}

TEST(GroundClock, AutoAdvanceMarksTheSceneFinished) {
  GroundDay day;
  day.auto_advance = true;
  GroundClock clock;
  GroundBalloon balloon;
  Ground_StartClock(clock, true);
  EXPECT_EQ(clock.run_state, RUN_NONE);
  // The first tick of an auto-advanced day answers with skipped and not with ended, so a caller
  // that waits for ended alone would miss it.
  const GroundTickResult r = Ground_TickRules(clock, balloon, day);
  EXPECT_TRUE(r.skipped);
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(clock.scene_clock, kSceneFinished);
  EXPECT_FALSE(clock.running);
}

// The late picture starts at tick 301, or at 151 with night lights. The balloon shows from 151 to
// 300 in every row, wherever it stands. Camp removes the director yet still moves the balloon to
// (217,227); a taken ground leaves it at its initial (10,10).
TEST(GroundClock, LateFrameBalloonAndDirectorByTick) {
  struct Case {
    const char* name;
    GroundDay day;
    int late_from;
    bool director;
    bool balloon_moved;
  } const cases[] = {
      {"fine", {0, false, false, false, false, true, false}, 301, true, true},
      {"night lights", {0, true, false, false, false, true, false}, 151, true, true},
      {"camp", {0, false, true, false, false, true, false}, 301, false, true},
      {"ground taken", {0, false, false, false, true, false, false}, 301, false, false},
  };
  for (const Case& c : cases) {
    GroundClock clock;
    GroundBalloon balloon;
    Ground_StartClock(clock, false);
    for (int t = 1; t <= 300; ++t) {
      const GroundTickResult r = Ground_TickRules(clock, balloon, c.day);
      EXPECT_EQ(r.late, t >= c.late_from) << c.name << " tick " << t;
      EXPECT_EQ(r.phase, GroundPhase::kDrills) << c.name;
      EXPECT_EQ(r.show_director, c.director) << c.name;
      EXPECT_EQ(balloon.shown, t > 150) << c.name << " tick " << t;
      EXPECT_TRUE(r.draw_balloon) << c.name;
    }
    EXPECT_EQ(clock.director_on_ground, c.director) << c.name;
    EXPECT_EQ(balloon.x, c.balloon_moved ? 217 : 10) << c.name;
    EXPECT_EQ(balloon.y, c.balloon_moved ? 227 : 10) << c.name;
    // This is tick 301, the first one after the balloon's span.
    Ground_TickRules(clock, balloon, c.day);
    EXPECT_FALSE(balloon.shown) << c.name;
  }
  // Without a scene: the early frame, no phase, the report button.
  GroundClock idle;
  GroundBalloon balloon;
  // 400 is beyond the tick at which a started scene turns late, so the early frame below shows
  // that the count alone does not decide it.
  idle.scene_clock = 400;
  const GroundTickResult r = Ground_TickRules(idle, balloon, GroundDay{});
  EXPECT_FALSE(r.late);
  EXPECT_EQ(r.phase, GroundPhase::kNone);
  EXPECT_FALSE(r.draw_balloon);
  EXPECT_FALSE(r.ended);
}

// The answer is the frame to switch to, or -1 to leave the picture as it is, for an unknown
// weather or a frame that already fits. Night lights matter in the late half only, and a camp
// cancels them: late and fine gives 5 with lights, but 1 at a camp. Late snow with lights goes
// from 3 to 6, yet stays when 4 is current.
TEST(GakkouMap, BackgroundFrames) {
  struct Case {
    bool late;
    int weather;
    bool lights, camp;
    int current, frame;
  } const cases[] = {
      {false, 0, true, false, 5, 0},   {false, 1, false, false, 0, 2}, {false, 2, false, false, 0, 3},
      {true, 0, true, false, 0, 5},    {true, 1, false, false, 2, 1},  {true, 0, true, true, 0, 1},
      {true, 2, true, false, 3, 6},    {true, 2, false, false, 3, 4},  {true, 0, true, false, 5, -1},
      {true, 0, false, false, 1, -1},  {true, 2, true, false, 4, -1},  {false, 3, false, false, 0, -1},
      {true, -1, false, false, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ground_BackgroundFrame(c.late, c.weather, c.lights, c.camp, c.current), c.frame)
        << c.late << " " << c.weather << " " << c.lights << " " << c.camp << " " << c.current;
  }
}

// The number in the name is the building plus one, and a building out of range, such as 9, falls
// back to 1. The letter depends on grade and own ground together: grade 4 with a ground gives d,
// grade 6 without one gives b. Camp values 17 and 18 replace the whole name, while 16 does not.
TEST(GakkouMap, BackgroundNames) {
  struct Case {
    int grade, building;
    bool own_ground;
    int camp;
    const char* name;
  } const cases[] = {
      {3, 2, false, 0, "GAK_WALL3.v12"},  {4, 2, true, 0, "GAK_WALL3d.v12"},  {6, 0, false, 0, "GAK_WALL1b.v12"},
      {0, 5, true, 0, "GAK_WALL6c.v12"},  {3, 2, false, 16, "GAK_WALL3.v12"}, {4, 2, true, 17, "GAS1_WALL.V12"},
      {0, 0, false, 18, "GAS2_WALL.V12"}, {0, 9, false, 0, "GAK_WALL1.v12"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(Gakkou_BackgroundName(c.grade, c.building, c.own_ground, c.camp), c.name);
  }
  SchoolRecord school{};
  school.strength = 4;
  MakingKousya_StoreBuilding(school, 2);
  // Equipment entries are four bytes apart from offset 1070. With strength 4 and building 2 the
  // record must lead to the same name as the second row above.
  Rec_Put<U8>(school, 1070 + 4 * static_cast<std::size_t>(EQUIP_OWN_GROUND), U8{1});
  EXPECT_STREQ(Gakkou_BackgroundNameOf(school, 6), "GAK_WALL3d.v12");
}

// The report button answers in mode 3 alone, for x 611 to 673 and y 11 to 119. The balloon's edge
// does not count: placed at (217,227) it takes 218 to 248 across and 228 to 258 down.
TEST(GakkouMap, HotSpots) {
  struct Case {
    int x, y, mode, hit;
  } const cases[] = {
      {611, 50, 3, 1},  {610, 50, 3, 0}, {673, 119, 3, 1}, {674, 50, 3, 0},
      {640, 120, 3, 0}, {640, 10, 3, 0}, {640, 11, 3, 1},  {611, 50, 2, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Gakkou_HitReportButton(c.x, c.y, c.mode), c.hit) << c.x << "," << c.y;
  EXPECT_EQ(Gakkou_HitBalloon(218, 228, 217, 227), 1);
  EXPECT_EQ(Gakkou_HitBalloon(248, 258, 217, 227), 1);
  EXPECT_EQ(Gakkou_HitBalloon(217, 240, 217, 227), 0);
  EXPECT_EQ(Gakkou_HitBalloon(230, 259, 217, 227), 0);
}

TEST(GakkouMap, ClicksOnTheButtonAndTheBalloon) {
  GakkouPointer pointer;
  GroundBalloon balloon;
  balloon.x = 217;
  balloon.y = 227;
  // The button: absent outside the command mode, pressed once.
  EXPECT_EQ(Gakkou_ClickMap(pointer, balloon, 611, 50, 2, false), SPOT_NONE);
  EXPECT_EQ(pointer.click, SPOT_NONE);
  EXPECT_EQ(Gakkou_ClickMap(pointer, balloon, 611, 50, 3, false), SPOT_REPORT);
  // The first press stays recorded in pointer.click, and that record turns the second press away
  // until the pointer is cleared.
  EXPECT_EQ(Gakkou_ClickMap(pointer, balloon, 611, 50, 3, false), SPOT_NONE);
  EXPECT_EQ(pointer.click, SPOT_REPORT);

  // The balloon's place answers only with an event ready, drawn or not.
  pointer = {};
  EXPECT_EQ(Gakkou_ClickMap(pointer, balloon, 220, 230, 3, false), SPOT_NONE);
  EXPECT_FALSE(balloon.shown);
  EXPECT_EQ(Gakkou_ClickMap(pointer, balloon, 220, 230, 3, true), SPOT_BALLOON);
  EXPECT_TRUE(balloon.talk_open);
  EXPECT_EQ(pointer.click, SPOT_BALLOON);
  // While she talks neither the balloon nor the scene's clock answers.
  pointer = {};
  EXPECT_EQ(Gakkou_ClickMap(pointer, balloon, 220, 230, 3, true), SPOT_NONE);
  GroundClock clock;
  Ground_StartClock(clock, false);
  clock.scene_clock = 160;
  Ground_OnClick(clock, balloon);
  EXPECT_EQ(clock.scene_clock, 160u);

  // Clicking opened the talk without drawing the balloon, so shown is set by hand to prove that
  // the end of the talk clears both flags. After that the scene's clock takes clicks again.
  balloon.shown = true;
  Gakkou_TalkEnded(balloon);
  EXPECT_FALSE(balloon.shown);
  EXPECT_FALSE(balloon.talk_open);
  Ground_OnClick(clock, balloon);
  EXPECT_EQ(clock.scene_clock, kSceneEnd);
}

}  // namespace
