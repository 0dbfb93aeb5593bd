/*
 * Draws the practice drills on the school map, one step of their animation for each call. The
 * fixed drills are tables: a CycleScript lists figures, the poses they take in windows of the
 * cycle step s, and the ball flights, and Ground_RunCycle paints whatever is due at s. Runners
 * instead follow paths as GroundActor entries that are sorted by depth before drawing.
 * Ground_DrawGroundDrills reads the day's configuration and calls the drill for each filled slot;
 * Ground_DrawFinalRun draws the leaders, the zigzag runners and the team's laps. Random landing
 * points, pitch kinds, drift and the fungo step live in DrillState between calls, so drawing also
 * changes state.
 */
#include "screens/school/ground_drills.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/random.h"

namespace school {
namespace {

constexpr int kGroups = 3;  // a slot's count above 3 still draws three groups

int Rand() { return Rand_NextAux(); }

// Counts from the configuration go through here before they index the three-entry spot tables; a
// negative count becomes 0 and draws nothing.
int Groups(int count) { return std::clamp(count, 0, kGroups); }

// s of a cycle of n half-ticks for a time that may lie before 0.
int CycleStep(int t, int n) { return ((t % n) + n) % n; }

// STEP_S counts from the start of the pose, so a pose over s 36 to 40 with arg 6 shows steps 6 to
// 10. STEP_T follows the running time t, which is not wrapped to the cycle. Every other rule
// returns arg as a constant step.
int StepOf(int rule, int arg, int s, int s0, int t) {
  switch (rule) {
    case STEP_S:
      return s - s0 + arg;
    case STEP_T:
      return t + arg;
    default:
      return arg;
  }
}

// Takes the array by reference so that its length comes from the type. A pointer does not compile
// here, which keeps the counts in a script equal to the tables.
template <std::size_t N>
constexpr int Count(const auto(&)[N]) {
  return static_cast<int>(N);
}

// The tables must be passed as array names, because Count needs their full type. The script keeps
// the tables beside their counts, and n is the length of the cycle, not the last step that has a
// pose.
#define ZRN_SCRIPT(n, figures, poses, flights) \
  CycleScript { n, figures, Count(figures), poses, Count(poses), flights, Count(flights) }

// ---- Pitching practice at a mound --------------------------------------------------

constexpr DrillFigure kPitchingFigures[] = {{0, 0, 12, 5}, {41, -22, 15, 1}};
// The third number is an index into the figure table. Steps without a window, such as 44 to 53 of
// this 54-step cycle, show the figure as its own table entry gives it.
constexpr DrillPose kPitchingPoses[] = {
    {0, 17, 0, 12, 5, STEP_S, 0},              // wind-up and follow-through
    {18, 23, 0, 12, 5, STEP_FIXED, 22},        // holds
    {18, 23, 1, 15, 1, STEP_S, 0},             // the catcher catches
    {24, 30, 0, 27, 5, STEP_FIXED, 9, 0, -2},  // turns to receive
    {24, 30, 1, 16, 1, STEP_S, 0},             // and throws back
    {31, 43, 0, 27, 5, STEP_FIXED, 9, 0, -2},
};
// The number after the two points is the count of steps from one to the other. The pitch runs s 12
// to 17 with 5 steps, so k goes 0 to 5 and the ball is exactly at the catcher on its last frame.
constexpr DrillFlight kPitchingFlights[] = {
    {12, 17, {10, 10}, {50, -5}, 5, HEIGHT_NONE, 0, {2, 9}},
    {31, 43, {46, -12}, {10, 5}, 12, HEIGHT_ARC, 30, {1, 3}},
};

// The breaking balls: the pitch is drawn by code with its bend.
constexpr DrillFigure kBreakingFigures[] = {{0, 0, 19, 3}, {41, -22, 15, 1}};
constexpr DrillPose kBreakingPoses[] = {
    {0, 19, 0, 19, 3, STEP_S, 0},
    {20, 32, 0, 19, 3, STEP_FIXED, 19},
    {20, 25, 1, 15, 1, STEP_S, 0},
    {26, 32, 1, 16, 1, STEP_S, 0},
};
// The throw back starts at s 33, the step after the last pose window, and ends at 45; the cycle
// then rests until 55.
constexpr DrillFlight kBreakingFlights[] = {
    {33, 45, {46, -12}, {10, 5}, 12, HEIGHT_ARC, 30, {1, 3}},
};
constexpr PathPoint kBreakingPitchFrom = {15, 5};
constexpr PathPoint kBreakingPitchTo = {57, -9};
// The pitch is drawn from here for kBendSteps steps, so this start has to agree with the wind-up
// in kBreakingPoses, which runs s 0 to 19.
constexpr int kBreakingPitchS0 = 12;

// ---- Batting practice -------------------------------------------------------------

constexpr DrillFigure kBattingFigures[] = {{285, 289, 35, 0, STEP_FIXED, 4}, {269, 295, 12, 2}, {156, 289, 20, 6}};
// The two windows overlap on purpose: the batter begins to swing at s 9, before the pitch leaves
// at 12, and is still swinging when the batted ball starts at 20.
constexpr DrillPose kBattingPoses[] = {
    {0, 19, 1, 12, 2, STEP_S, 0},  // wind-up and pitch
    {9, 29, 2, 20, 6, STEP_S, 0},  // the swing
};
// Eight steps over s 12 to 19 means that k stops at 7, one step short of the batter. The next
// point would fall on s 20, where the batted ball takes over.
constexpr DrillFlight kBattingFlights[] = {
    {12, 19, kBattingPitcher, kBattingBatter, 8, HEIGHT_NONE, 0, {2, 9}},
};
constexpr PathPoint kBattedFrom = {181, 311};
// One past the last step of the pitch, so that the pitched and the batted ball are never drawn
// together. Move both when the timing changes.
constexpr int kBattedS0 = 20;
// Places for the second and third group; the first group's batter is a figure of the script, so
// two entries are enough for kGroups.
constexpr DrillSpot kWaitingBatters[2] = {{161, 259, 7}, {181, 247, 7}};

constexpr DrillFigure kHitBallFigures[] = {{285, 289, 35, 0, STEP_FIXED, 4}, {269, 295, 12, 2}, {156, 289, 20, 6}};
constexpr DrillPose kHitBallPoses[] = {
    {0, 21, 1, 12, 2, STEP_S, 0},
    {18, 27, 2, 22, 6, STEP_FIXED, 7},
};
constexpr DrillFlight kHitBallFlights[] = {
    {12, 21, kBattingPitcher, {173, 309}, 10, HEIGHT_NONE, 0, {2, 9}},
};
constexpr PathPoint kHitFrom = {183, 314};
constexpr int kHitS0 = 22;
// With the start at s 22 and a cycle of 42, k runs 0 to 19, and the ball stops one step before its
// target when the cycle begins again.
constexpr int kHitSteps = 20;

// ---- Fungo: the infield and the outfield plays in turn ----------------------------

constexpr DrillFigure kFungoFigures[] = {
    {156, 292, 26, 6}, {159, 284, 35, 0}, {318, 261, 27, 6}, {367, 286, 27, 6}, {506, 296, 27, 6},
};
// Figure numbers count in kFungoFigures, which both plays share. The outfielder, figure 4, has no
// window here and stands in his resting pose throughout this play.
constexpr DrillPose kInfieldPlayPoses[] = {
    {0, 17, 0, 26, 6, STEP_S, 0},   // the knock
    {28, 35, 2, 28, 6, STEP_S, 0},  // the first fielder fields
    {36, 40, 2, 12, 6, STEP_S, 6},  // and throws back
    {41, 58, 0, 26, 6, STEP_S, 0},  // the second knock
    {69, 76, 3, 28, 6, STEP_S, 0},  // the second fielder fields
    {77, 81, 3, 28, 2, STEP_S, 0},  // and runs back
};
// The flights fill the gaps between the poses: the ball leaves at s 18, after the knock ends at
// 17, and lands at 27, just before the fielder moves at 28. Shifting one window means shifting its
// neighbours.
constexpr DrillFlight kInfieldPlayFlights[] = {
    {18, 27, {176, 306}, {298, 281}, 10, HEIGHT_NONE, 0, {2, 3}},
    {36, 40, {310, 271}, {170, 296}, 5, HEIGHT_ARC, 30, {1, 3}},
    {59, 68, {176, 312}, {379, 298}, 10, HEIGHT_NONE, 0, {2, 3}},
};
constexpr DrillPose kOutfieldPlayPoses[] = {
    {0, 17, 0, 26, 6, STEP_S, 0},
    {68, 77, 4, 28, 6, STEP_S, 0},  // the catch
    {78, 87, 4, 12, 6, STEP_S, 0},  // the throw back
};
// HEIGHT_FLY has its own curve and does not read the height, hence the 0. The 50 steps suit that
// curve, which is almost back at the ground at k 49.
constexpr DrillFlight kOutfieldPlayFlights[] = {
    {18, 67, {176, 306}, {506, 296}, 50, HEIGHT_FLY, 0, {3, 18}},
    {78, 97, {500, 286}, {176, 300}, 20, HEIGHT_ARC, 50, {1, 3}},
};
// Indices into kFungoFigures of the three fielders; the batter and the figure beside him are not
// repeated for further groups.
constexpr int kFungoFielders[3] = {2, 3, 4};
constexpr PathPoint kWaitingBehind = {14, 7};

// ---- Infield drill -----------------------------------------------------------------

constexpr DrillFigure kInfieldDrillFigures[] = {{156, 292, 26, 6}, {318, 271, 27, 6}, {367, 286, 27, 6}};
// The thrower's wind-up runs to step 11 at s 45, and the fixed step 11 then holds that last frame
// while the ball is in the air from 46 to 50.
constexpr DrillPose kInfieldDrillPoses[] = {
    {0, 17, 0, 26, 6, STEP_S, 0},                                       // the knock
    {18, 33, 1, 28, 6, STEP_S, 0},                                      // both move in
    {18, 33, 2, 28, 6, STEP_S, 0},      {34, 45, 1, 12, 2, STEP_S, 0},  // fielding and wind-up
    {46, 50, 1, 12, 2, STEP_FIXED, 11}, {51, 55, 2, 27, 2, STEP_S, 0},  // the catch
    {56, 71, 1, 28, 2, STEP_S, 0},                                      // both walk back
    {56, 71, 2, 28, 2, STEP_S, 0},
};
constexpr DrillFlight kInfieldDrillFlights[] = {
    {18, 33, {186, 306}, {298, 289}, 16, HEIGHT_ROLL, 0, {0, 0}},
    {46, 50, {312, 281}, {451, 306}, 5, HEIGHT_ARC, 30, {1, 3}},
};

// ---- Long toss ----------------------------------------------------------------------

constexpr DrillFigure kLongTossFigures[] = {{443, 347, 12, 5}, {560, 281, 27, 1}};
// Figure 1 catches from s 56, the step after the first flight ends, and throws with steps 4 to 11
// over s 71 to 78, so the ball can leave at 79.
constexpr DrillPose kLongTossPoses[] = {
    {0, 15, 0, 12, 5, STEP_S, 0},                                       // wind-up
    {16, 22, 0, 12, 5, STEP_FIXED, 11}, {56, 70, 1, 27, 1, STEP_S, 0},  // the catch
    {71, 78, 1, 12, 1, STEP_S, 4},                                      // the throw back
    {100, 110, 0, 27, 5, STEP_S, 0},
};
// Flights marked with the partner's end are moved by its drift.
constexpr DrillFlight kLongTossFlights[] = {
    {16, 55, {445, 337}, {558, 271}, 40, HEIGHT_ARC, 50, {1, 3}},
    {79, 110, {558, 271}, {445, 337}, 32, HEIGHT_ARC, 50, {1, 3}},
};
constexpr PathPoint kLongTossPairs[3] = {{0, 0}, {26, 13}, {52, 26}};
// Added to t, so that the three pairs are at different points of the same cycle instead of
// throwing together.
constexpr int kLongTossStarts[3] = {0, 30, 80};
// The last three steps of the 112-step cycle, 109 to 111, are those in which the partner moves
// back.
constexpr int kStepBackFrom = 109;

// ---- Toss batting ------------------------------------------------------------------

constexpr DrillFigure kTossFigures[] = {
    {430, 193, 36, 0}, {490, 198, 35, 0, STEP_FIXED, 9}, {480, 185, 37, 1}, {460, 206, 20, 1}};
constexpr DrillPose kTossPoses[] = {
    {1, 9, 2, 37, 1, STEP_S, 0},    // the toss
    {10, 19, 3, 20, 1, STEP_S, 6},  // the hit
};
// The toss has 8 steps over s 1 to 9 and so reaches the bat exactly at 9, one step before the hit
// is drawn.
constexpr DrillFlight kTossFlights[] = {
    {1, 9, {474, 190}, {464, 200}, 8, HEIGHT_ARC, 8, {1, 3}},
    {20, 24, {438, 204}, {446, 206}, 4, HEIGHT_ROLL, 0, {0, 0}},
};
// The hit into the net, s 10..19, from the batter's ball.
constexpr PathPoint kTossHitFrom = {462, 200};
// One entry for each step from s 10 to 19. The last one puts the ball at (438, 203), right beside
// (438, 204), where the rolling flight of the script picks it up at s 20.
constexpr PathPoint kTossHitPath[10] = {{-2, -1},  {-5, -3},  {-8, -5},  {-11, -6}, {-14, -7},
                                        {-17, -7}, {-20, -6}, {-22, -4}, {-23, -1}, {-24, 3}};
constexpr PathPoint kNetOffsets[3] = {{0, 0}, {70, -38}, {120, 10}};
constexpr int kNetStarts[3] = {0, 12, 20};

// ---- Bunting and catcher practice --------------------------------------------------------

constexpr DrillFigure kBuntingFigures[] = {{439, 144, 12, 3}, {361, 110, 20, 4}};
constexpr DrillPose kBuntingPoses[] = {
    {0, 21, 0, 12, 3, STEP_S, 0},
    {12, 25, 1, 20, 4, STEP_S, 0},
};
// The bunted ball starts rolling at s 22, the step after the pitch ends, and rolls until the
// cycle's last step.
constexpr DrillFlight kBuntingFlights[] = {
    {12, 21, {437, 140}, {365, 115}, 10, HEIGHT_NONE, 0, {2, 9}},
    {22, 41, {365, 117}, {443, 152}, 20, HEIGHT_ROLL, 0, {0, 0}},
};
constexpr PathPoint kBuntingPairs[3] = {{-40, 90}, {-21, 80}, {-2, 70}};
constexpr int kBuntingStarts[3] = {0, 11, 4};

constexpr DrillFigure kCatcherFigures[] = {{399, 234, 12, 3}, {321, 200, 48, 5}};
constexpr DrillPose kCatcherPoses[] = {
    {0, 11, 0, 12, 3, STEP_S, 0},
    {12, 46, 0, 12, 0, STEP_FIXED, 22},
    {39, 46, 1, 48, 5, STEP_S, 0},
};
// The ball flies on past the point it is aimed by to the receiver.
constexpr DrillFlight kCatcherFlights[] = {
    {12, 46, {401, 235}, {379, 224}, 10, HEIGHT_NONE, 0, {2, 9}},
};

// ---- Static poses --------------------------------------------------------------------

constexpr DrillSpot kSwingSpots[3] = {{246, 395, 0}, {254, 415, 0}, {216, 420, 0}};
constexpr DrillSpot kExerciseSpots[3] = {{210, 442, 1}, {233, 430, 1}, {258, 441, 0}};
// Ground_DrawHelpers picks the row from the main drill's variant, and the column is the group, so
// each row needs kGroups entries.
constexpr DrillSpot kHelperSpots[3][3] = {
    {{304, 280, 7}, {233, 312, 5}, {300, 226, 7}},  // the batted-ball drill
    {{289, 234, 3}, {326, 214, 0}, {352, 204, 3}},  // batting with the coach
    {{406, 324, 7}, {324, 349, 5}, {423, 211, 7}},  // the others
};
constexpr PathPoint kCoachBattingSpot = {155, 326};
constexpr PathPoint kCoachPitchingSpot = {69, 417};
// The joggers share one path; each is drawn beside it by his own offset, which is added after the
// path has given his position.
constexpr PathPoint kJoggingOffsets[3] = {{-64, 32}, {-32, 64}, {0, 96}};

// ---- Base running --------------------------------------------------------------------

constexpr PathPoint kRunnerReady = {269, 352};
constexpr PathPoint kRunnerWalkFrom = {305, 334};
constexpr PathPoint kRunnerWalkTo = {377, 286};
constexpr PathPoint kRunnerHome = {215, 349};
constexpr PathPoint kRunnerWaiting[3] = {{0, 0}, {250, 369}, {240, 364}};
constexpr int kRunnerWaitingFacing[3] = {0, 5, 7};
constexpr int kRunnerType = 1;

// ---- The end of the day ----------------------------------------------------------

constexpr DrillSpot kFinalRunLeaders[4] = {{255, 300, 0}, {179, 302, 1}, {277, 271, 3}, {233, 343, 2}};
constexpr int kFinalRunLeaderSteps[4] = {0, 4, 6, 2};
constexpr int kFinalRunners = 10;
constexpr int kFinalRunSpacing = 130;

}  // namespace

const CycleScript kPitchingScript = ZRN_SCRIPT(54, kPitchingFigures, kPitchingPoses, kPitchingFlights);
const CycleScript kBreakingBallScript = ZRN_SCRIPT(56, kBreakingFigures, kBreakingPoses, kBreakingFlights);
const CycleScript kBattingScript = ZRN_SCRIPT(62, kBattingFigures, kBattingPoses, kBattingFlights);
const CycleScript kHitBallScript = ZRN_SCRIPT(42, kHitBallFigures, kHitBallPoses, kHitBallFlights);
// The two plays have different lengths, 83 and 99 steps, which is why Ground_DrawFungo takes its
// limit from the play in use.
const CycleScript kInfieldPlay = ZRN_SCRIPT(83, kFungoFigures, kInfieldPlayPoses, kInfieldPlayFlights);
const CycleScript kOutfieldPlay = ZRN_SCRIPT(99, kFungoFigures, kOutfieldPlayPoses, kOutfieldPlayFlights);
const CycleScript kInfieldDrill = ZRN_SCRIPT(72, kInfieldDrillFigures, kInfieldDrillPoses, kInfieldDrillFlights);
const CycleScript kLongTossScript = ZRN_SCRIPT(112, kLongTossFigures, kLongTossPoses, kLongTossFlights);
const CycleScript kTossBattingScript = ZRN_SCRIPT(25, kTossFigures, kTossPoses, kTossFlights);
const CycleScript kBuntingScript = ZRN_SCRIPT(42, kBuntingFigures, kBuntingPoses, kBuntingFlights);
const CycleScript kCatcherScript = ZRN_SCRIPT(47, kCatcherFigures, kCatcherPoses, kCatcherFlights);

// Two kinds bend the pitch down and up, one sideways.
const PathPoint kPitchBends[3][kBendSteps] = {
    {{0, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 2}, {0, 3}, {0, 5}, {0, 7}},
    {{0, 0}, {0, -1}, {0, -2}, {0, -2}, {0, -2}, {0, -1}, {0, 0}, {0, 2}},
    {{0, 0}, {-1, 0}, {-2, 0}, {-3, 1}, {-4, 1}, {-4, 2}, {-3, 3}, {-2, 4}},
};

// A half sine: 0 at both ends and the full height midway. With 12 steps and height 30, k 3 gives
// 21 and k 6 gives 30. The test on steps avoids a division by zero.
int Ground_ArcHeight(int k, int steps, int height) {
  if (steps <= 0) return 0;
  return static_cast<int>(std::sin(std::numbers::pi * k / steps) * height);
}

// The top, 99 after truncation, comes near k 25, and at k 49 the height is down to 7. From k 51 on
// the sine is negative, so a longer flight would sink below the ground.
int Ground_FlyHeight(int k) { return static_cast<int>(std::sin(k / 16.0) * 100); }

// The absolute sine makes a bounce about every 16 steps, and the decay lowers each one: the first
// top, near k 8, is 49. The decay reaches 0 after k 45, and the max keeps it from turning negative
// and raising the ball again.
int Ground_BounceHeight(int k) {
  const double decay = std::max(0.0, (100 - 2.2 * k) * 0.6);
  return static_cast<int>(std::fabs(std::sin((k + k / 3.8) * std::numbers::pi / 20) * decay));
}

// Turns the step into a distance along the line from start to end: over 125 pixels in 10 steps, k
// 3 gives 37. The distance is not capped at the end point, which the catcher's flight relies on:
// its k runs to 34 with 10 steps. With 0 steps the ball stays at the start.
FlightPoint Ground_FlightAt(const DrillFlight& f, int ax, int ay, int s) {
  const int k = s - f.s0;
  const int x0 = ax + f.from.x, y0 = ay + f.from.y, x1 = ax + f.to.x, y1 = ay + f.to.y;
  const int d = f.steps > 0 ? k * Ground_Distance(x0, y0, x1, y1) / f.steps : 0;
  const PathPoint p = Ground_StepToward(x0, y0, x1, y1, d);
  int h = 0;
  if (f.rule == HEIGHT_ARC) h = Ground_ArcHeight(k, f.steps, f.height);
  if (f.rule == HEIGHT_FLY) h = Ground_FlyHeight(k);
  return {p.x, p.y, h};
}

namespace {

// A rolling ball is a figure whose animation step is k, so its height and shadow are not used; the
// other rules draw a ball with height and shadow offset.
void DrawFlight(const DrillPen& pen, const DrillFlight& f, const FlightPoint& p, int k) {
  if (f.rule == HEIGHT_ROLL) {
    pen.Figure(p.x, p.y, 32, 0, k);
  } else {
    pen.Ball(p.x, p.y, p.h, f.shadow.x, f.shadow.y);
  }
}

// Paints all figures first and the flights after them, so a ball lies over the players. The shift
// moves figure 1, the partner, and the ends of the flights that meet him; the other figures stay
// put.
void RunCycleShifted(const DrillPen& pen, const CycleScript& script, int ax, int ay, int s, int t, PathPoint shift1) {
  for (int i = 0; i < script.figure_count; ++i) {
    const DrillFigure& fig = script.figures[i];
    int sprite = fig.sprite, facing = fig.facing, step = StepOf(fig.rule, fig.arg, s, 0, t), dx = 0, dy = 0;
    for (int p = 0; p < script.pose_count; ++p) {
      const DrillPose& pose = script.poses[p];
      // Both ends of a window are included. The first matching pose wins because of the break
      // below, so for overlapping windows of one figure the order in the table decides.
      if (pose.figure != i || s < pose.s0 || s > pose.s1) continue;
      sprite = pose.sprite;
      facing = pose.facing;
      step = StepOf(pose.rule, pose.arg, s, pose.s0, t);
      dx = pose.dx;
      dy = pose.dy;
      break;
    }
    if (i == 1) {
      dx += shift1.x;
      dy += shift1.y;
    }
    pen.Figure(ax + fig.x + dx, ay + fig.y + dy, sprite, facing, step);
  }
  for (int i = 0; i < script.flight_count; ++i) {
    const DrillFlight& f = script.flights[i];
    if (s < f.s0 || s > f.s1) continue;
    // Works on a copy, since the script is constant and shared by all pairs. With a drift of (5,
    // -2) the long toss's first flight ends at (563, 269) instead of (558, 271).
    DrillFlight moved = f;
    // A flight toward the second figure ends where it stands, one from it starts there.
    if (shift1.x != 0 || shift1.y != 0) {
      // The position in the table carries the meaning here: flight 0 must be the throw to the
      // partner and flight 1 the throw back. Reordering the table would shift the wrong ends.
      if (i == 0)
        moved.to = {static_cast<std::int16_t>(f.to.x + shift1.x), static_cast<std::int16_t>(f.to.y + shift1.y)};
      if (i == 1) {
        moved.from = {static_cast<std::int16_t>(f.from.x + shift1.x), static_cast<std::int16_t>(f.from.y + shift1.y)};
      }
    }
    DrawFlight(pen, moved, Ground_FlightAt(moved, ax, ay, s), s - f.s0);
  }
}

}  // namespace

void Ground_RunCycle(const DrillPen& pen, const CycleScript& script, int ax, int ay, int s, int t) {
  RunCycleShifted(pen, script, ax, ay, s, t, {0, 0});
}

// Places walker i at d0 + i * spacing along the path, so a higher index is further ahead, and then
// draws in depth order. The distance is computed afresh on each call and does not accumulate.
void Ground_RunWalkers(const DrillPen& pen, WalkerArray& actors, const PathPoint* path, int sprite, int n, int d0,
                       int spacing, int dx, int dy) {
  // The two local arrays hold kMaxWalkers entries, so the count must be limited before either
  // loop.
  n = std::clamp(n, 0, kMaxWalkers);
  std::array<std::int32_t, kMaxWalkers> keys{};
  std::array<int, kMaxWalkers> order{};
  for (int i = 0; i < n; ++i) {
    GroundActor& a = actors[static_cast<std::size_t>(i)];
    a.type = static_cast<std::int8_t>(sprite);
    a.walked = d0 + i * spacing;
    Ground_WalkPath(path, a, pen.tick_count);
    // The sort key is y without dy; that is enough because every walker is moved by the same
    // offset.
    keys[static_cast<std::size_t>(i)] = a.y;
    order[static_cast<std::size_t>(i)] = i;
  }
  Ground_SortByDepth(keys.data(), order.data(), n);
  for (int j = 0; j < n; ++j) {
    const int i = order[static_cast<std::size_t>(j)];
    const GroundActor& a = actors[static_cast<std::size_t>(i)];
    // The index i, not the drawing position j, is added to the step: it keeps neighbours out of
    // step with each other, and a walker's stride does not jump when the depth order changes.
    pen.Figure(a.x + dx, a.y + dy, a.type, a.direction, a.step + i);
  }
}

void Ground_RunPoses(const DrillPen& pen, const DrillSpot* spots, int n, int sprite, int t, int k) {
  // Limited to kGroups because the spot tables passed in have three entries. Each figure is k
  // ticks ahead of the one before: with k 12 they show t, t + 12 and t + 24.
  for (int i = 0; i < std::clamp(n, 0, kGroups); ++i)
    pen.Figure(spots[i].x, spots[i].y, sprite, spots[i].facing, t + i * k);
}

// One state for the whole program, created on first use. The drills take it as a parameter, so
// they can also run on another DrillState.
DrillState& Ground_DrillState() {
  static DrillState state;
  return state;
}

// Overwrites the object in place, so references obtained earlier stay valid and see the reset
// values.
void Ground_ResetDrills() { Ground_DrillState() = DrillState{}; }

// ---- The drills -------------------------------------------------------------------------

void Ground_DrawCoach(const DrillPen& pen, int x, int y, int facing, int t) { pen.Figure(x, y, 90, facing, t); }

void Ground_DrawPitching(const DrillPen& pen, DrillState& st, int count, int t, bool breaking) {
  // At least one mound is drawn even for a count of 0, and at most two; callers that want none
  // must not call.
  const int mounds = std::min(std::max(count, 1), 2);
  for (int m = 0; m < mounds; ++m) {
    const PathPoint at = kBullpenMounds[m];
    if (!breaking) {
      Ground_RunCycle(pen, kPitchingScript, at.x, at.y, CycleStep(t + 50 * m, kPitchingScript.n), t);
      continue;
    }
    // The second mound runs 50 ticks ahead: at t 0 it is already at s 50 of 56, so the two
    // pitchers do not throw at the same moment.
    const int s = CycleStep(t + 50 * m, kBreakingBallScript.n);
    Ground_RunCycle(pen, kBreakingBallScript, at.x, at.y, s, t);
    const int k = s - kBreakingPitchS0;
    if (k >= 0 && k < kBendSteps) {
      const DrillFlight pitch{kBreakingPitchS0,
                              kBreakingPitchS0 + kBendSteps - 1,
                              kBreakingPitchFrom,
                              kBreakingPitchTo,
                              kBendSteps - 1,
                              HEIGHT_NONE,
                              0,
                              {2, 9}};
      const FlightPoint p = Ground_FlightAt(pitch, at.x, at.y, s);
      const PathPoint bend = kPitchBends[st.pitch_kind[static_cast<std::size_t>(m)] % 3][k];
      // The bend is taken off the shadow's offset as it is added to the ball, so their sum stays
      // at p.y + 9 and the shadow follows the straight line while the ball curves.
      pen.Ball(p.x + bend.x, p.y + bend.y, 0, 2, 9 - bend.y);
    }
    // Rolled after the last point has been drawn, so the new kind applies to the next pitch and a
    // pitch does not change its bend halfway.
    if (k == kBendSteps - 1) st.pitch_kind[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(Rand() % 3);
  }
}

namespace {

void WaitingBatters(const DrillPen& pen, int count, int t, int sprite) {
  for (int i = 1; i < Groups(count); ++i) {
    const DrillSpot& w = kWaitingBatters[i - 1];
    pen.Figure(w.x, w.y, sprite, w.facing, t + 10 * (i - 1));
  }
}

}  // namespace

void Ground_DrawBatting(const DrillPen& pen, DrillState& st, int count, int t, bool coach) {
  if (coach) Ground_DrawCoach(pen, kCoachBattingSpot.x, kCoachBattingSpot.y, 3, t);
  WaitingBatters(pen, count, t, 20);
  const int s = CycleStep(t, kBattingScript.n);
  Ground_RunCycle(pen, kBattingScript, 0, 0, s, t);
  if (s < kBattedS0) return;
  const int k = s - kBattedS0;
  // The landing point is chosen once, on the first step of the hit, and kept in the state; rolling
  // it on every call would make the ball jump. For non-negative random numbers x is 201 to 300 and
  // y 291 to 410.
  if (k == 0) {
    st.batted_landing = {static_cast<std::int16_t>(kBattedFrom.x + Rand() % 100 + 20),
                         static_cast<std::int16_t>(kBattedFrom.y + Rand() % 120 - 20)};
  }
  const PathPoint to = st.batted_landing;
  // The landing point is reached after 15 steps, but k runs on to 41 at the end of the cycle, so d
  // grows past the full distance while the bounces die down.
  const int d = k * Ground_Distance(kBattedFrom.x, kBattedFrom.y, to.x, to.y) / 15;
  const PathPoint p = Ground_StepToward(kBattedFrom.x, kBattedFrom.y, to.x, to.y, d);
  pen.Ball(p.x, p.y, Ground_BounceHeight(k), 2, 3);
}

void Ground_DrawHitBall(const DrillPen& pen, DrillState& st, int count, int t) {
  WaitingBatters(pen, count, t, 22);
  const int s = CycleStep(t, kHitBallScript.n);
  Ground_RunCycle(pen, kHitBallScript, 0, 0, s, t);
  if (s < kHitS0) return;
  const int k = s - kHitS0;
  // As in batting, the target is rolled once for each hit and then reused from the state until the
  // cycle ends.
  if (k == 0) {
    st.hit_target = {static_cast<std::int16_t>(kHitFrom.x + Rand() % 60 + 10),
                     static_cast<std::int16_t>(kHitFrom.y + Rand() % 90 - 20)};
  }
  const DrillFlight hit{kHitS0, 41, kHitFrom, st.hit_target, kHitSteps, HEIGHT_ROLL, 0, {0, 0}};
  const FlightPoint p = Ground_FlightAt(hit, 0, 0, s);
  pen.Figure(p.x, p.y, 32, 0, k);
}

void Ground_DrawFungo(const DrillPen& pen, DrillState& st, int count) {
  const CycleScript& play = st.infield_playing ? kInfieldPlay : kOutfieldPlay;
  // Guards against a stored step outside the current play, which would match no windows or lie
  // past its end.
  const int s = std::clamp(st.play_step, 0, play.n - 1);
  // Group 0 is the script itself. Each further group adds one waiting player behind each of the
  // three positions, drawn first so that the active players cover them.
  for (int i = 1; i < Groups(count); ++i) {
    for (const int f : kFungoFielders) {
      const DrillFigure& fig = kFungoFigures[f];
      pen.Figure(fig.x + i * kWaitingBehind.x, fig.y + i * kWaitingBehind.y, 27, 6, 9);
    }
  }
  Ground_RunCycle(pen, play, 0, 0, s, 0);
  // Each play counts its own step every other tick; at its last step the other starts.
  if (s >= play.n - 1) {
    // The switch does not wait for an odd tick, so the last step may be shown for a single call.
    // The step must return to 0 together with it, as the other play has its own timing.
    st.infield_playing = !st.infield_playing;
    st.play_step = 0;
  } else if (pen.tick_count & 1U) {
    ++st.play_step;
  }
}

void Ground_DrawInfieldDrill(const DrillPen& pen, int count, int t) {
  for (int i = 1; i < Groups(count); ++i) {
    for (int f = 1; f <= 2; ++f) {
      const DrillFigure& fig = kInfieldDrillFigures[f];
      pen.Figure(fig.x + i * kWaitingBehind.x, fig.y + i * kWaitingBehind.y, 27, 6, 9);
    }
  }
  Ground_RunCycle(pen, kInfieldDrill, 0, 0, CycleStep(t, kInfieldDrill.n), t);
}

void Ground_DrawHelpers(const DrillPen& pen, int main_variant, int count, int t) {
  // The variants are those of the main slot's switch in Ground_DrawGroundDrills: 1 takes the first
  // row, 4 the second and everything else the third.
  const int row = main_variant == 1 ? 0 : main_variant == 4 ? 1 : 2;
  for (int i = 0; i < Groups(count); ++i) {
    const DrillSpot& h = kHelperSpots[row][i];
    pen.Figure(h.x, h.y, 29, h.facing, t);
  }
}

void Ground_DrawJogging(const DrillPen& pen, DrillState& st, int count, int t) {
  WalkerArray& runners = st.walkers[WALK_JOGGING];
  // The flag covers a first call that comes later than t 0. All three runners are set 40 apart
  // whatever the count, so a larger count later still finds them spaced.
  if (t == 0 || !st.jog_started) {
    for (int i = 0; i < kGroups; ++i) runners[static_cast<std::size_t>(i)].walked = 40 * i;
    st.jog_started = true;
  }
  for (int i = 0; i < Groups(count); ++i) {
    GroundActor& a = runners[static_cast<std::size_t>(i)];
    a.type = 3;
    a.walked += Rand() % 2 - 1;  // 1 or 2 pixels a tick
    Ground_WalkPath(kJoggingPath, a, pen.tick_count);
    pen.Figure(a.x + kJoggingOffsets[i].x, a.y + kJoggingOffsets[i].y, a.type, a.direction, a.step);
  }
}

void Ground_DrawLongToss(const DrillPen& pen, DrillState& st, int count, int t) {
  // The drift only grows during a scene, so a new one has to start from zero.
  if (t == 0) st.drift = {};
  for (int i = 0; i < Groups(count); ++i) {
    PathPoint& drift = st.drift[static_cast<std::size_t>(i)];
    const int s = CycleStep(t + kLongTossStarts[i], kLongTossScript.n);
    // The drift advances once for each call in this window, not by a change of t. With the start
    // offsets, the third pair gets here first, at t 29, then the second at t 79 and the first at t
    // 109.
    if (s >= kStepBackFrom) {
      drift.x = static_cast<std::int16_t>(drift.x + 1);
      // Half as far up as to the right, with the division truncating: x 5 gives y -2.
      drift.y = static_cast<std::int16_t>(-(drift.x / 2));
    }
    RunCycleShifted(pen, kLongTossScript, kLongTossPairs[i].x, kLongTossPairs[i].y, s, t, drift);
  }
}

void Ground_DrawSwing(const DrillPen& pen, int count, int t) { Ground_RunPoses(pen, kSwingSpots, count, 20, t, 12); }

void Ground_DrawTossBatting(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < Groups(count); ++i) {
    const PathPoint o = kNetOffsets[i];
    const int s = CycleStep(t + kNetStarts[i], kTossBattingScript.n);
    Ground_RunCycle(pen, kTossBattingScript, o.x, o.y, s, t);
    // The bounds keep s - 10 within the ten entries of kTossHitPath.
    if (s >= 10 && s <= 19) {
      const PathPoint d = kTossHitPath[s - 10];
      pen.Ball(o.x + kTossHitFrom.x + d.x, o.y + kTossHitFrom.y + d.y, 0, 1, 3);
    }
  }
}

void Ground_DrawRoadwork(const DrillPen& pen, DrillState& st, int count, int t, bool own_ground) {
  if (t > 100) return;  // they have run off the map
  Ground_RunWalkers(pen, st.walkers[WALK_ROADWORK], own_ground ? kRoadworkPathOwnGround : kRoadworkPath, kRunnerType,
                    std::clamp(count, 0, 16), 2 * t, 10);
}

void Ground_DrawCampRoadwork(const DrillPen& pen, DrillState& st, int count, int t) {
  if (t >= 169) return;
  Ground_RunWalkers(pen, st.walkers[WALK_CAMP_ROADWORK], kCampRoadworkPath, kRunnerType, Groups(count), 2 * t, 10);
}

void Ground_DrawExercise(const DrillPen& pen, int count, int t) {
  Ground_RunPoses(pen, kExerciseSpots, count, 6, t, 23);
}

// The group selects which walkers are used, so laps drawn for different groups do not overwrite
// each other's actors.
void Ground_DrawLaps(const DrillPen& pen, DrillState& st, int count, int t, WalkerGroup group) {
  // Odd runners take lap path A, even ones B: the two are the same round.
  Ground_RunWalkers(pen, st.walkers[static_cast<std::size_t>(group)], kLapPath, kRunnerType,
                    std::clamp(count, 0, kMaxWalkers), 2 * t, 10);
}

void Ground_DrawBaseRunning(const DrillPen& pen, DrillState& st, int count, int t) {
  for (int k = 1; k <= Groups(count); ++k) {
    // Runners enter 55 ticks apart, just when the one before has finished his walk and starts on
    // the bases at s 55. Until then each stands at his waiting place.
    const int start = 55 * (k - 1);
    if (t < start) {
      pen.Figure(kRunnerWaiting[k - 1].x, kRunnerWaiting[k - 1].y, kRunnerType, kRunnerWaitingFacing[k - 1], 0);
      continue;
    }
    // The loops last 215, 270 and 325 ticks. The moving part ends at s 184 for each, so the later
    // runners spend the extra ticks standing at the end before they start over.
    const int s = (t - start) % (215 + 55 * (k - 1));
    GroundActor& a = st.walkers[WALK_BASE_RUNNING][static_cast<std::size_t>(k - 1)];
    if (s <= 6) {
      pen.Figure(kRunnerReady.x, kRunnerReady.y, kRunnerType, 3, 0);
    } else if (s <= 24) {
      const int j = s - 7;
      pen.Figure(kRunnerReady.x + 4 * j, kRunnerReady.y - 2 * j, kRunnerType, 3, j);
    } else if (s <= 54) {
      const int d =
          (s - 25) * Ground_Distance(kRunnerWalkFrom.x, kRunnerWalkFrom.y, kRunnerWalkTo.x, kRunnerWalkTo.y) / 30;
      const PathPoint p = Ground_StepToward(kRunnerWalkFrom.x, kRunnerWalkFrom.y, kRunnerWalkTo.x, kRunnerWalkTo.y, d);
      pen.Figure(p.x, p.y, kRunnerType, 3, s / 2);
    } else if (s <= 184) {
      a.type = kRunnerType;
      // Subtracting 55 makes the path start at 0 when this stage begins; by s 184 the runner has
      // covered 258.
      a.walked = 2 * (s - 55);
      Ground_WalkPath(kBaseRunningPath, a, pen.tick_count);
      pen.Figure(a.x, a.y, a.type, a.direction, a.step);
    } else {
      pen.Figure(kRunnerHome.x, kRunnerHome.y, kRunnerType, 5, 0);
    }
  }
}

void Ground_DrawBunting(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < Groups(count); ++i) {
    Ground_RunCycle(pen, kBuntingScript, kBuntingPairs[i].x, kBuntingPairs[i].y,
                    CycleStep(t + kBuntingStarts[i], kBuntingScript.n), t);
  }
}

void Ground_DrawCatcherPractice(const DrillPen& pen, int t) {
  Ground_RunCycle(pen, kCatcherScript, 0, 0, CycleStep(t, kCatcherScript.n), t);
}

void Ground_DrawFinalRun(const DrillPen& pen, DrillState& st, int lap_runners, int t) {
  for (int i = 0; i < 4; ++i) {
    const DrillSpot& f = kFinalRunLeaders[i];
    pen.Figure(f.x, f.y, 30, f.facing, t + kFinalRunLeaderSteps[i]);
  }
  // The runners stand 130 apart on the path, so the tenth is 1170 ahead of the first. They use a
  // walker group of their own because the laps below are drawn in the same call.
  Ground_RunWalkers(pen, st.walkers[WALK_FINAL_RUN], kZigzagPath, 31, kFinalRunners, 2 * t, kFinalRunSpacing);
  Ground_DrawLaps(pen, st, lap_runners, t, WALK_TEAM_LAPS);
}

// Each slot is a pair in the configuration: the variant at the slot's index and the count right
// after it, where a count of 0 skips the drill. Later calls paint over earlier ones, so the order
// here is also the layering. Indoors, batting without the coach, fungo, long toss and the roadwork
// are still drawn.
void Ground_DrawGroundDrills(const DrillPen& pen, DrillState& st, const DrillDay& day, int t) {
  const auto& c = day.config;
  const bool indoor = day.indoor, moved = day.moved;
  if (c[CFG_ITEM7 + 1] && !indoor && !moved) Ground_DrawSwing(pen, c[CFG_ITEM7 + 1], t);
  if (c[CFG_ITEM8 + 1] && !indoor) Ground_DrawTossBatting(pen, c[CFG_ITEM8 + 1], t);
  if (const int n = c[CFG_MAIN + 1]) {
    // Inside the main drill's test, so helpers do not appear without a main drill, and drawn
    // before it so that its figures lie on top.
    if (c[CFG_ITEM25 + 1] && !indoor) Ground_DrawHelpers(pen, c[CFG_MAIN], c[CFG_ITEM25 + 1], t);
    switch (c[CFG_MAIN]) {
      case 0:
        Ground_DrawBatting(pen, st, n, t, false);
        break;
      case 1:
        if (!indoor) Ground_DrawHitBall(pen, st, n, t);
        break;
      case 2:
        Ground_DrawFungo(pen, st, n);
        break;
      case 3:
        if (!indoor) Ground_DrawInfieldDrill(pen, n, t);
        break;
      case 4:
        if (!indoor && !moved) Ground_DrawBatting(pen, st, n, t, true);
        break;
      default:
        break;
    }
  }
  if (const int n = c[CFG_PAIR + 1]) {
    if (c[CFG_PAIR] == 1) Ground_DrawLongToss(pen, st, n, t);
    if (c[CFG_PAIR] == 0 && !indoor) Ground_DrawJogging(pen, st, n, t);
  }
  if (const int n = c[CFG_ITEM6 + 1]) {
    if (day.camp && (day.camp_kind == 17 || day.camp_kind == 18)) {
      Ground_DrawCampRoadwork(pen, st, n, t);
    } else {
      Ground_DrawRoadwork(pen, st, n, t, day.own_ground);
    }
  }
  if (c[CFG_ITEM5 + 1] && !indoor && !moved) Ground_DrawExercise(pen, c[CFG_ITEM5 + 1], t);
  if (const int n = c[CFG_BATTERY + 1]) {
    switch (c[CFG_BATTERY]) {
      case 0:
        if (!indoor) Ground_DrawPitching(pen, st, n, t, false);
        break;
      case 1:
        if (!indoor) Ground_DrawPitching(pen, st, n, t, true);
        break;
      case 2:
        // The same pitching as variant 0 with the coach added; it is also dropped when moved is
        // set, which the other two variants ignore.
        if (!indoor && !moved) {
          Ground_DrawPitching(pen, st, n, t, false);
          Ground_DrawCoach(pen, kCoachPitchingSpot.x, kCoachPitchingSpot.y, 3, t);
        }
        break;
      default:
        break;
    }
  }
  // Limited to three runners here, although Ground_DrawLaps itself accepts up to kMaxWalkers for
  // the whole team's laps.
  if (c[CFG_ITEM4 + 1] && !indoor) Ground_DrawLaps(pen, st, Groups(c[CFG_ITEM4 + 1]), t);
  if (c[CFG_ITEM23 + 1] && !indoor) Ground_DrawBaseRunning(pen, st, c[CFG_ITEM23 + 1], t);
  if (const int n = c[CFG_THROW + 1]; n && !indoor) {
    if (c[CFG_THROW] == 1) Ground_DrawBunting(pen, n, t);
    // The count decides only whether this drill appears; there is one pitcher and receiver however
    // large it is.
    if (c[CFG_THROW] == 0) Ground_DrawCatcherPractice(pen, t);
  }
}

}  // namespace school
