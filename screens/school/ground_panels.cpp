// The inset panels over the top left of the map: the training room, the
// staircase and the indoor hall, with the drills that go indoors.
#include <algorithm>

#include "media/random.h"
#include "screens/school/ground_drills.h"

namespace school {
namespace ground_panels {
namespace {

// The three-place tables below (presses, machines, swing helpers, shifts, starts) are indexed up
// to this number, so raising it means adding an entry to each table that is read through Groups.
constexpr int kGroups = 3;
// Bounds a count from the day's config before it is used as a loop limit: 5 gives 3, and a
// negative count gives 0, so nothing is drawn.
int Groups(int count) { return std::clamp(count, 0, kGroups); }
// The second modulo brings a negative t back into 0..n-1, which a plain % would leave negative: t
// = -5 with n = 35 gives 30. n must not be 0.
int CycleStep(int t, int n) { return ((t % n) + n) % n; }
int Rand() { return Rand_NextAux(); }

// Takes the table by reference, so its length comes from the type. A pointer would not compile,
// and the script counts follow the tables when rows are added.
template <std::size_t N>
constexpr int Count(const auto(&)[N]) {
  return static_cast<int>(N);
}

// A slot takes two config entries, the variant at slot and the head count at slot + 1. The drill
// is on when the count is not 0, whatever the variant says.
bool Has(const DrillDay& d, int slot) { return d.config[static_cast<std::size_t>(slot + 1)] != 0; }
// Variant 0 is a real choice (plain pitching in the hall), so the count is tested first. Otherwise
// a slot with no one in it and a variant of 0 would pass as that drill.
bool HasVariant(const DrillDay& d, int slot, int variant) {
  return Has(d, slot) && d.config[static_cast<std::size_t>(slot)] == variant;
}
// The raw count, not bounded here; the drill functions in this file clamp it before they index
// their tables.
int CountOf(const DrillDay& d, int slot) { return d.config[static_cast<std::size_t>(slot + 1)]; }

// ---- The training room -------------------------------------------------------------

constexpr DrillSpot kPresses[3] = {{60, 25, 0}, {40, 25, 0}, {80, 25, 0}};
constexpr int kPressPartnerDy = 5;
constexpr DrillSpot kMachines[3] = {{213, 36, 6}, {227, 46, 6}, {241, 56, 6}};
// Added to each entry of kCircuit, so the whole circuit moves with this one point.
constexpr PathPoint kCircuitCorner = {30, 94};
// The order is the order of filling: a count of 3 uses the first three stations only.
constexpr DrillSpot kCircuit[10] = {{0, 0, 0},   {60, 6, 1},   {120, 0, 1},  {180, 0, 1}, {30, 30, 2},
                                    {90, 30, 0}, {150, 30, 1}, {190, 60, 1}, {10, 68, 2}, {100, 58, 0}};
// Picked by station number modulo 4, so station 5 gets entry 1, sprite 8.
constexpr int kCircuitTypes[4] = {7, 8, 9, 5};
// Must not exceed the number of entries in kCircuit, since the loop runs up to it. The circuit
// uses this limit in place of kGroups.
constexpr int kCircuitCap = 10;
constexpr DrillSpot kSwingIndoors[3] = {{50, 150, 0}, {58, 170, 0}, {20, 175, 0}};
constexpr DrillSpot kExerciseIndoors[3] = {{200, 150, 1}, {223, 138, 1}, {248, 149, 0}};
constexpr PathPoint kCoachAtThePresses = {30, 50};
constexpr PathPoint kCoachAtTheSwings = {10, 150};

// The trainer walks across the room and back while the others work the stations.
constexpr int kTrainerCycle = 180;
constexpr int kTrainerY = 71;
// From 108 to 198 is 90 across and half the cycle is 90 steps, so the trainer moves one unit a
// step. A change to one of these alone changes the pace.
constexpr int kTrainerFromX = 108;
constexpr int kTrainerToX = 198;
constexpr PathPoint kTrainerStation = {122, 80};
// Two entries are enough for a count of three, because the first of the count is the figure at
// kTrainerStation.
constexpr PathPoint kTrainerHelpers[2] = {{147, 80}, {172, 80}};
constexpr PathPoint kTrainerLate = {117, 71};
// Leaves the last 22 steps of the 180, 158 to 179, for the extra figure, when the trainer is on
// the way back.
constexpr int kTrainerLateFrom = 158;

// ---- The hall ----------------------------------------------------------------------------

constexpr DrillFigure kHallPitchingFigures[] = {{80, 45, 12, 6}, {185, 45, 15, 2}};
// Each row gives the first and last step, the index into the figures table, then sprite and
// facing. The throw is in the air in steps 12 to 21, and figure 1 changes sprite at 22, just after
// it lands.
constexpr DrillPose kHallPitchingPoses[] = {
    {0, 21, 0, 12, 6, STEP_S, 0},
    {12, 21, 1, 15, 2, STEP_S, 0},
    {22, 32, 1, 16, 2, STEP_S, 0},
};
constexpr DrillFlight kHallPitchingFlights[] = {
    {12, 21, {88, 40}, {180, 40}, 10, HEIGHT_NONE, 0, {2, 9}},
};
// The ball back, 20 steps, raised by one value per two steps.
constexpr int kHallBackHeights[10] = {2, 4, 6, 8, 10, 10, 8, 6, 4, 2};
// The way back is 90 long and is spread over 20 steps. The last drawn step is k = 19, at 85, so
// the ball stops just short of the end point.
constexpr PathPoint kHallBackFrom = {180, 40};
constexpr PathPoint kHallBackTo = {90, 40};

constexpr DrillFigure kHallBreakingFigures[] = {{83, 45, 19, 2}, {185, 45, 15, 2}};
constexpr DrillPose kHallBreakingPoses[] = {
    {0, 21, 0, 19, 2, STEP_S, 0},
    {22, 27, 1, 15, 2, STEP_S, 0},
    {28, 38, 1, 16, 2, STEP_S, 0},
};
// Here the return is a scripted flight, unlike the plain pitching, where the ball back is drawn by
// hand. It ends at step 58, the last of the 59-step cycle.
constexpr DrillFlight kHallBreakingFlights[] = {
    {12, 21, {90, 40}, {180, 40}, 10, HEIGHT_NONE, 0, {2, 9}},
    {39, 58, {180, 40}, {90, 40}, 20, HEIGHT_ARC, 10, {1, 3}},
};

constexpr DrillFigure kHallBattingFigures[] = {{133, 127, 35, 0, STEP_FIXED, 4}, {117, 127, 12, 3}, {55, 63, 22, 5}};
constexpr DrillPose kHallBattingPoses[] = {
    {0, 21, 1, 12, 3, STEP_S, 0},
    {18, 27, 2, 22, 5, STEP_S, 0},
};
// Ends at the point where the hit begins, kHallHitFrom, so the ball does not jump between step 21
// and step 22. Change both together.
constexpr DrillFlight kHallBattingFlights[] = {
    {12, 21, {115, 122}, {50, 85}, 10, HEIGHT_NONE, 0, {2, 9}},
};
constexpr DrillSpot kHallHelpers[3] = {{132, 112, 5}, {67, 122, 3}, {137, 67, 5}};
constexpr PathPoint kHallHitFrom = {50, 85};

// Poses refer to these rows by index, so inserting a row shifts them. Only 0, 2 and 3 have poses;
// the others keep the look given here.
constexpr DrillFigure kHallInfieldFigures[] = {{42, 65, 26, 5},   {72, 60, 35, 0},  {160, 55, 13, 5},
                                               {205, 100, 13, 5}, {176, 47, 13, 5}, {221, 92, 13, 5}};
constexpr DrillPose kHallInfieldPoses[] = {
    {0, 11, 0, 26, 5, STEP_S, 0},   // the knock
    {22, 27, 2, 28, 5, STEP_S, 0},  // the first fielder fields
    {28, 38, 2, 12, 5, STEP_S, 0},  // and throws back
    {33, 44, 0, 26, 5, STEP_S, 0},  // the second knock
    {55, 60, 3, 28, 5, STEP_S, 0},
};
// Each flight starts right after its knock pose (12 after 0-11, 45 after 33-44), and the fielding
// pose starts right after the ball arrives (22 and 55). The second knock begins at 33, while the
// first ball is still on its way back until 38.
constexpr DrillFlight kHallInfieldFlights[] = {
    {12, 21, {52, 72}, {160, 57}, 10, HEIGHT_ROLL, 0, {0, 0}},
    {29, 38, {158, 50}, {70, 62}, 10, HEIGHT_ARC, 15, {1, 3}},
    {45, 54, {52, 75}, {205, 102}, 10, HEIGHT_ROLL, 0, {0, 0}},
};

constexpr DrillFigure kHallBuntingFigures[] = {{136, 136, 12, 5}, {155, 72, 20, 3}};
constexpr DrillPose kHallBuntingPoses[] = {
    {0, 27, 0, 12, 5, STEP_S, 0},
    {18, 33, 1, 20, 3, STEP_S, 0},
};
// Pitch and bunt follow without a gap, 18-27 and then 28-37, and the cycle of 38 starts again
// straight after.
constexpr DrillFlight kHallBuntingFlights[] = {
    {18, 27, {138, 130}, {160, 90}, 10, HEIGHT_NONE, 0, {2, 9}},
    {28, 37, {165, 95}, {150, 150}, 10, HEIGHT_ROLL, 0, {0, 0}},
};
constexpr int kHallBuntingShift[3] = {0, 20, 40};
// Added to t so that the groups are not in step with each other: at t = 0 they stand at steps 0, 7
// and 3.
constexpr int kHallBuntingStarts[3] = {0, 7, 3};

constexpr DrillFigure kHallTossFigures[] = {
    {59, 88, 36, 0}, {104, 96, 35, 0, STEP_FIXED, 9}, {98, 97, 37, 5}, {69, 101, 20, 1}};
constexpr DrillPose kHallTossPoses[] = {
    {0, 30, 2, 37, 5, STEP_S, 0},
    {0, 30, 3, 20, 1, STEP_S, 0},
};
// Three stretches in a row, 12-19, 20-29 and 30-34, fill the script up to its last step of 35.
constexpr DrillFlight kHallTossFlights[] = {
    {12, 19, {94, 92}, {74, 96}, 7, HEIGHT_ARC, 6, {1, 3}},
    {20, 29, {72, 96}, {60, 86}, 9, HEIGHT_NONE, 0, {1, 3}},
    {30, 34, {62, 94}, {70, 98}, 4, HEIGHT_ROLL, 0, {0, 0}},
};
constexpr PathPoint kHallNets[3] = {{0, 0}, {15, 35}, {-25, 55}};
// The negative start is why the cycle step has to handle values below 0: at t = 0 the third net is
// at step 30.
constexpr int kHallNetStarts[3] = {0, 10, -5};

constexpr int kShuttleCycle = 90;
constexpr PathPoint kShuttleFar = {255, 186};
constexpr PathPoint kShuttleNear = {255, 76};
// Subtracted from the same x, giving three lanes at 255, 235 and 215.
constexpr int kShuttleShift[3] = {0, -20, -40};
constexpr int kShuttleStarts[3] = {0, 15, 8};

// One run round the hall: the legs of a hall lap and of a base run.
struct Leg {
  // steps must be above 0 because OnLeg divides by it. The steps drawn are 0 to steps - 1, so the
  // `to` point itself first appears as the start of the next leg.
  PathPoint from, to;
  std::int16_t steps;
  std::int8_t facing;
};
// Each leg begins where the one before ends, which keeps the runner from jumping. The lap is 30 +
// 90 + 50 = 170 steps.
constexpr Leg kHallLap[3] = {{{273, 85}, {241, 38}, 30, 3}, {{241, 38}, {45, 38}, 90, 2}, {{45, 38}, {3, 90}, 50, 0}};
// Read from the back: the first runner takes 0, the second -11, the third -22, so each sets off 11
// steps after the one ahead.
constexpr int kHallLapStarts[3] = {-22, -11, 0};

constexpr PathPoint kHallRunnerStart = {42, 65};
constexpr PathPoint kHallRunnerWaiting = {57, 57};
// Only a direction to run in. The dash is cut off after 15 of its 20 steps, about seven tenths of
// the way, before the figure reaches this point.
constexpr PathPoint kHallDashTo = {-10, 167};
// The two legs take 38 + 40 = 78 steps, exactly the window from 98 to 175 in
// Ground_DrawHallBaseRunning. Change the steps and that window together.
constexpr Leg kHallBaseRun[2] = {{{164, 189}, {228, 66}, 38, 5}, {{228, 66}, {30, 66}, 40, 2}};
// The slide into the base at the end of the run.
constexpr PathPoint kHallSlide[10] = {{-3, 0},  {-6, 1},  {-9, 2},  {-11, 3}, {-13, 4},
                                      {-15, 5}, {-16, 5}, {-17, 6}, {-18, 6}, {-18, 6}};
// Goes entry by entry with kHallSlide, one for each of the ten slide steps.
constexpr std::int8_t kHallSlideFacing[10] = {6, 6, 6, 7, 7, 7, 7, 7, 7, 7};

}  // namespace
}  // namespace ground_panels

// The cycle length is given by hand, while the three counts are measured from the tables. The
// script points at those tables and does not own them.
#define ZRN_HALL_SCRIPT(n, figures, poses, flights)                                         \
  CycleScript {                                                                             \
    n, figures, ground_panels::Count(figures), poses, ground_panels::Count(poses), flights, \
        ground_panels::Count(flights)                                                       \
  }

// 53 is 33 scripted steps plus 20 for the ball that Ground_DrawHallPitching sends back. A longer
// cycle would run past kHallBackHeights.
const CycleScript kHallPitchingScript = ZRN_HALL_SCRIPT(
    53, ground_panels::kHallPitchingFigures, ground_panels::kHallPitchingPoses, ground_panels::kHallPitchingFlights);
const CycleScript kHallBreakingScript = ZRN_HALL_SCRIPT(
    59, ground_panels::kHallBreakingFigures, ground_panels::kHallBreakingPoses, ground_panels::kHallBreakingFlights);
// The script's own rows end at 27; the steps up to 47 belong to the hit drawn in
// Ground_DrawHallBatting.
const CycleScript kHallBattingScript = ZRN_HALL_SCRIPT(
    48, ground_panels::kHallBattingFigures, ground_panels::kHallBattingPoses, ground_panels::kHallBattingFlights);
// The last pose ends at 60, so steps 61 to 64 are a short rest before the next round.
const CycleScript kHallInfieldScript = ZRN_HALL_SCRIPT(
    65, ground_panels::kHallInfieldFigures, ground_panels::kHallInfieldPoses, ground_panels::kHallInfieldFlights);
const CycleScript kHallBuntingScript = ZRN_HALL_SCRIPT(
    38, ground_panels::kHallBuntingFigures, ground_panels::kHallBuntingPoses, ground_panels::kHallBuntingFlights);
const CycleScript kHallTossScript = ZRN_HALL_SCRIPT(35, ground_panels::kHallTossFigures, ground_panels::kHallTossPoses,
                                                    ground_panels::kHallTossFlights);
#undef ZRN_HALL_SCRIPT

// These are offsets from the end of the base run, not positions in the hall.
const PathPoint kHallSlideFirst = ground_panels::kHallSlide[0];
const PathPoint kHallSlideLast = ground_panels::kHallSlide[9];

namespace ground_panels {
namespace {

// A figure on a leg at step k of it.
PathPoint OnLeg(const Leg& leg, int k) {
  // Multiplies before dividing to keep the whole-number rounding small. On the lap's second leg,
  // 196 long in 90 steps, step 45 gives 98; dividing first would give 2 a step and end 16 short.
  const int d = k * Ground_Distance(leg.from.x, leg.from.y, leg.to.x, leg.to.y) / leg.steps;
  return Ground_StepToward(leg.from.x, leg.from.y, leg.to.x, leg.to.y, d);
}

// Runs legs one after the other from s 0; false past their end.
bool RunLegs(const DrillPen& pen, const Leg* legs, int n, int s, int sprite) {
  // Takes each finished leg off s until the rest fits: on the lap, s = 50 becomes step 20 of the
  // second leg. s must not be negative, as it would pass the first test and be placed before the
  // start.
  for (int i = 0; i < n; ++i) {
    if (s < legs[i].steps) {
      const PathPoint p = OnLeg(legs[i], s);
      // s is now the step within this leg, so the running animation starts anew on each leg.
      pen.Figure(p.x, p.y, sprite, legs[i].facing, s);
      return true;
    }
    s -= legs[i].steps;
  }
  return false;
}

}  // namespace
}  // namespace ground_panels

// ---- Training room drills ----------------------------------------------------------

void Ground_DrawPresses(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < ground_panels::Groups(count); ++i) {
    // Both of a pair get the same step, so they move together, while each further pair is 6 steps
    // ahead of the one before.
    pen.Figure(ground_panels::kPresses[i].x, ground_panels::kPresses[i].y, 17, 0, t + 6 * i);
    pen.Figure(ground_panels::kPresses[i].x, ground_panels::kPresses[i].y + ground_panels::kPressPartnerDy, 17, 1,
               t + 6 * i);
  }
}

void Ground_DrawMachines(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < ground_panels::Groups(count); ++i)
    pen.Figure(ground_panels::kMachines[i].x, ground_panels::kMachines[i].y, 18, ground_panels::kMachines[i].facing,
               t + 6 * i);
}

void Ground_DrawCircuit(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < std::clamp(count, 0, ground_panels::kCircuitCap); ++i) {
    pen.Figure(ground_panels::kCircuitCorner.x + ground_panels::kCircuit[i].x,
               ground_panels::kCircuitCorner.y + ground_panels::kCircuit[i].y, ground_panels::kCircuitTypes[i % 4],
               ground_panels::kCircuit[i].facing, t + 6 * i);
  }
}

void Ground_DrawTrainerWalk(const DrillPen& pen, int count, int t) {
  // Out in the first half of the cycle and back in the second: steps 45 and 135 both give x = 153,
  // but with opposite facings.
  const int s = ground_panels::CycleStep(t, ground_panels::kTrainerCycle);
  const int half = ground_panels::kTrainerCycle / 2;
  const int span = ground_panels::kTrainerToX - ground_panels::kTrainerFromX;
  if (s < half) {
    pen.Figure(ground_panels::kTrainerFromX + s * span / half, ground_panels::kTrainerY, 51, 2, s % 14);
  } else {
    pen.Figure(ground_panels::kTrainerToX - (s - half) * span / half, ground_panels::kTrainerY, 51, 6, s % 14);
  }
  // Drawn whatever the count is, and it changes sprite when the trainer turns round.
  pen.Figure(ground_panels::kTrainerStation.x, ground_panels::kTrainerStation.y, s < half ? 50 : 94, 1, t);
  // Starts at 1 because the figure at the station stands for the first of the count; a count of 1
  // adds no helper.
  for (int i = 1; i < ground_panels::Groups(count); ++i)
    pen.Figure(ground_panels::kTrainerHelpers[i - 1].x, ground_panels::kTrainerHelpers[i - 1].y, 49, 1, t + 3 * i);
  if (s >= ground_panels::kTrainerLateFrom)
    pen.Figure(ground_panels::kTrainerLate.x, ground_panels::kTrainerLate.y, 96, 1,
               s - ground_panels::kTrainerLateFrom);
}

void Ground_DrawStairRuns(const DrillPen& pen, DrillState& st, int count, int t, bool right) {
  // The caller passes the map's pen, not one moved to the panel, so the two paths carry the
  // panel's place themselves. That is why `right` must agree with the spot the panel was copied
  // to.
  Ground_RunWalkers(pen, st.walkers[WALK_STAIRS], right ? kStaircasePathRight : kStaircasePath, 1,
                    ground_panels::Groups(count), 2 * t, 10);
}

// ---- Hall drills ------------------------------------------------------------------------

void Ground_DrawHallLaps(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < ground_panels::Groups(count); ++i) {
    // t is not wrapped here, so each runner does one lap and is gone: the first at t = 170, the
    // third at t = 192.
    const int s = t + ground_panels::kHallLapStarts[ground_panels::kGroups - 1 - i];
    // A runner whose start has not come yet is left out; RunLegs must not be given a negative
    // step.
    if (s >= 0) ground_panels::RunLegs(pen, ground_panels::kHallLap, 3, s, 1);
  }
}

void Ground_DrawHallPitching(const DrillPen& pen, int t, bool breaking) {
  if (breaking) {
    Ground_RunCycle(pen, kHallBreakingScript, 0, 0, ground_panels::CycleStep(t, kHallBreakingScript.n), t);
    return;
  }
  const int s = ground_panels::CycleStep(t, kHallPitchingScript.n);
  Ground_RunCycle(pen, kHallPitchingScript, 0, 0, s, t);
  // The script has no flight for the return, so the ball is drawn here. s ends at 52, so k is 0 to
  // 19 and k / 2 stays within the ten heights; steps 8 and 9 both use 10.
  if (s >= 33) {
    const int k = s - 33;
    const int d = k *
                  Ground_Distance(ground_panels::kHallBackFrom.x, ground_panels::kHallBackFrom.y,
                                  ground_panels::kHallBackTo.x, ground_panels::kHallBackTo.y) /
                  20;
    const PathPoint p = Ground_StepToward(ground_panels::kHallBackFrom.x, ground_panels::kHallBackFrom.y,
                                          ground_panels::kHallBackTo.x, ground_panels::kHallBackTo.y, d);
    pen.Ball(p.x, p.y, ground_panels::kHallBackHeights[k / 2], 1, 3);
  }
}

void Ground_DrawHallBatting(const DrillPen& pen, DrillState& st, int helpers, int t) {
  for (int i = 0; i < ground_panels::Groups(helpers); ++i)
    pen.Figure(ground_panels::kHallHelpers[i].x, ground_panels::kHallHelpers[i].y, 29,
               ground_panels::kHallHelpers[i].facing, t);
  const int s = ground_panels::CycleStep(t, kHallBattingScript.n);
  Ground_RunCycle(pen, kHallBattingScript, 0, 0, s, t);
  // Until step 22 the ball is the scripted pitch, and there is no hit to show.
  if (s < 22) return;
  // The landing point is drawn once per cycle and kept in st for steps 23 to 47; drawing it anew
  // each step would make the ball jump about. If step 22 is not run, the point of the last cycle
  // is used again. With draws from 0 up, x falls in 35..94 and y in 90..149.
  if (s == 22) {
    st.hall_hit = {static_cast<std::int16_t>(60 + ground_panels::Rand() % 60 - 25),
                   static_cast<std::int16_t>(95 + ground_panels::Rand() % 60 - 5)};
  }
  const DrillFlight hit{22, 47, ground_panels::kHallHitFrom, st.hall_hit, 20, HEIGHT_ROLL, 0, {0, 0}};
  const FlightPoint p = Ground_FlightAt(hit, 0, 0, s);
  pen.Figure(p.x, p.y, 32, 0, s - 22);
}

void Ground_DrawHallShuttle(const DrillPen& pen, int count, int t) {
  const int half = ground_panels::kShuttleCycle / 2;
  const int span = ground_panels::kShuttleFar.y - ground_panels::kShuttleNear.y;
  for (int i = 0; i < ground_panels::Groups(count); ++i) {
    // From 186 up to 76 in 45 steps and back in the next 45: at s = 9 the figure has covered 9 *
    // 110 / 45 = 22 and is at y 164.
    const int s = ground_panels::CycleStep(t + ground_panels::kShuttleStarts[i], ground_panels::kShuttleCycle);
    const int x = ground_panels::kShuttleFar.x + ground_panels::kShuttleShift[i];
    if (s < half) {
      pen.Figure(x, ground_panels::kShuttleFar.y - s * span / half, 3, 4, s);
    } else {
      pen.Figure(x, ground_panels::kShuttleNear.y + (s - half) * span / half, 3, 0, s);
    }
  }
}

void Ground_DrawHallInfield(const DrillPen& pen, int t) {
  Ground_RunCycle(pen, kHallInfieldScript, 0, 0, ground_panels::CycleStep(t, kHallInfieldScript.n), t);
}

void Ground_DrawHallBaseRunning(const DrillPen& pen, int count, int t) {
  for (int k = 1; k <= ground_panels::Groups(count); ++k) {
    // The runners first set off at t = 0, 70 and 140.
    const int start = 70 * (k - 1);
    if (t < start) {
      // Only the second runner is seen waiting; the third is not drawn before its start.
      if (k == 2) pen.Figure(ground_panels::kHallRunnerWaiting.x, ground_panels::kHallRunnerWaiting.y, 20, 5, 0);
      continue;
    }
    // The round is longer for later runners, 216, 286 and 356 steps, so the gaps between them
    // change from round to round.
    const int s = (t - start) % (216 + 70 * (k - 1));
    // A round is 0-15 at the start, 16-30 the dash, 98-175 the base run and 176-185 the slide. In
    // the steps between and after these the runner is out of sight and nothing is drawn.
    if (s < 16) {
      pen.Figure(ground_panels::kHallRunnerStart.x, ground_panels::kHallRunnerStart.y, 20, 5, s);
    } else if (s < 31) {
      const int j = s - 16;
      const int d = j *
                    Ground_Distance(ground_panels::kHallRunnerStart.x, ground_panels::kHallRunnerStart.y,
                                    ground_panels::kHallDashTo.x, ground_panels::kHallDashTo.y) /
                    20;
      const PathPoint p = Ground_StepToward(ground_panels::kHallRunnerStart.x, ground_panels::kHallRunnerStart.y,
                                            ground_panels::kHallDashTo.x, ground_panels::kHallDashTo.y, d);
      pen.Figure(p.x, p.y, 1, 5, j);
    } else if (s >= 98 && s < 176) {
      ground_panels::RunLegs(pen, ground_panels::kHallBaseRun, 2, s - 98, 1);
    } else if (s >= 176 && s < 186) {
      // The slide is measured from the end of the last leg, so it joins on to the run: from (30,
      // 66) it ends at (12, 72).
      const PathPoint end = ground_panels::kHallBaseRun[1].to;
      const PathPoint d = ground_panels::kHallSlide[s - 176];
      pen.Figure(end.x + d.x, end.y + d.y, 1, ground_panels::kHallSlideFacing[s - 176], s);
    }
  }
}

void Ground_DrawHallBunting(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < ground_panels::Groups(count); ++i) {
    Ground_RunCycle(pen, kHallBuntingScript, ground_panels::kHallBuntingShift[i], 0,
                    ground_panels::CycleStep(t + ground_panels::kHallBuntingStarts[i], kHallBuntingScript.n), t);
  }
}

void Ground_DrawHallTossBatting(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < ground_panels::Groups(count); ++i) {
    Ground_RunCycle(pen, kHallTossScript, ground_panels::kHallNets[i].x, ground_panels::kHallNets[i].y,
                    ground_panels::CycleStep(t + ground_panels::kHallNetStarts[i], kHallTossScript.n), t);
  }
}

// ---- The panels -------------------------------------------------------------------------

GroundPanels Ground_PanelsOf(const DrillDay& d) {
  GroundPanels p;
  const bool inside = d.indoor || d.moved;
  // What can put something into the training room. The battery and main drills count only in the
  // variant that is practised there.
  const bool wants = ground_panels::Has(d, CFG_ITEM14) || ground_panels::Has(d, CFG_ITEM15) ||
                     ground_panels::Has(d, CFG_ITEM1) || ground_panels::Has(d, CFG_ITEM26) ||
                     ground_panels::Has(d, CFG_ITEM7) || ground_panels::Has(d, CFG_ITEM5) ||
                     ground_panels::HasVariant(d, CFG_BATTERY, 2) || ground_panels::HasVariant(d, CFG_MAIN, 4);
  // The part of that list which takes place out of doors unless the practice is inside.
  const bool outdoor_items = ground_panels::Has(d, CFG_ITEM7) || ground_panels::Has(d, CFG_ITEM5) ||
                             ground_panels::HasVariant(d, CFG_BATTERY, 2) || ground_panels::HasVariant(d, CFG_MAIN, 4);
  // One of the outdoor items, when not inside, closes the room altogether: with CFG_ITEM14 and
  // CFG_ITEM7 both on and the club outside, no training room is shown.
  p.training_room = wants && !(outdoor_items && !inside);
  if (ground_panels::Has(d, CFG_STAIRCASE)) {
    p.staircase = true;
    // These items use the training room at the first spot, so the staircase goes to the second.
    p.staircase_right =
        ground_panels::Has(d, CFG_ITEM14) || ground_panels::Has(d, CFG_ITEM15) || ground_panels::Has(d, CFG_ITEM1);
  }
  // Needs d.indoor itself; d.moved opens the training room to the outdoor items but not the hall.
  if (d.indoor &&
      (ground_panels::Has(d, CFG_MAIN) || ground_panels::Has(d, CFG_THROW) || ground_panels::Has(d, CFG_ITEM8) ||
       ground_panels::Has(d, CFG_PAIR) || ground_panels::Has(d, CFG_ITEM4) || ground_panels::Has(d, CFG_ITEM23))) {
    p.hall = true;
    p.hall_right = ground_panels::Has(d, CFG_ITEM14) || ground_panels::Has(d, CFG_ITEM15) ||
                   ground_panels::Has(d, CFG_ITEM1) || ground_panels::Has(d, CFG_ITEM26) ||
                   ground_panels::Has(d, CFG_BATTERY) || ground_panels::Has(d, CFG_MAIN) ||
                   ground_panels::Has(d, CFG_ITEM7) || ground_panels::Has(d, CFG_ITEM5);
  }
  return p;
}

void Ground_DrawPanels(const DrillPen& pen, DrillState& st, const DrillDay& d, int t) {
  const GroundPanels panels = Ground_PanelsOf(d);
  const bool inside = d.indoor || d.moved;
  if (panels.training_room) {
    const PathPoint at = kPanelSpots[0];
    pen.canvas.CopyPanel(PANEL_TRAINING_ROOM, at.x, at.y);
    // A pen with its origin at the panel, so the drills below use coordinates within the room. The
    // background is copied first, or it would cover the figures.
    DrillPen in{pen.canvas, pen.ball, pen.tick_count, at.x, at.y};
    // Both drills use the same presses, so only one is drawn, and the battery comes first when
    // inside.
    if (ground_panels::HasVariant(d, CFG_BATTERY, 2) && inside) {
      Ground_DrawCoach(in, ground_panels::kCoachAtThePresses.x, ground_panels::kCoachAtThePresses.y, 2, t);
      Ground_DrawPresses(in, ground_panels::CountOf(d, CFG_BATTERY), t);
    } else if (ground_panels::Has(d, CFG_ITEM14)) {
      Ground_DrawPresses(in, ground_panels::CountOf(d, CFG_ITEM14), t);
    }
    if (ground_panels::Has(d, CFG_ITEM15)) Ground_DrawMachines(in, ground_panels::CountOf(d, CFG_ITEM15), t);
    if (ground_panels::Has(d, CFG_ITEM26)) Ground_DrawTrainerWalk(in, ground_panels::CountOf(d, CFG_ITEM26), t);
    if (ground_panels::Has(d, CFG_ITEM1)) Ground_DrawCircuit(in, ground_panels::CountOf(d, CFG_ITEM1), t);
    if (inside) {
      // The main drill and CFG_ITEM7 share the swing places, so the main drill takes them when
      // both are on. CFG_ITEM5 has places of its own and is drawn beside either.
      if (ground_panels::HasVariant(d, CFG_MAIN, 4)) {
        Ground_DrawCoach(in, ground_panels::kCoachAtTheSwings.x, ground_panels::kCoachAtTheSwings.y, 2, t);
        Ground_RunPoses(in, ground_panels::kSwingIndoors, ground_panels::CountOf(d, CFG_MAIN), 20, t, 12);
      } else if (ground_panels::Has(d, CFG_ITEM7)) {
        Ground_RunPoses(in, ground_panels::kSwingIndoors, ground_panels::CountOf(d, CFG_ITEM7), 20, t, 12);
      }
      if (ground_panels::Has(d, CFG_ITEM5))
        Ground_RunPoses(in, ground_panels::kExerciseIndoors, ground_panels::CountOf(d, CFG_ITEM5), 6, t, 23);
    }
  }
  if (panels.staircase) {
    const PathPoint at = kPanelSpots[panels.staircase_right ? 1 : 0];
    pen.canvas.CopyPanel(PANEL_STAIRCASE, at.x, at.y);
    Ground_DrawStairRuns(pen, st, ground_panels::CountOf(d, CFG_STAIRCASE), t, panels.staircase_right);
  }
  if (panels.hall) {
    const PathPoint at = kPanelSpots[panels.hall_right ? 1 : 0];
    pen.canvas.CopyPanel(PANEL_HALL, at.x, at.y);
    DrillPen in{pen.canvas, pen.ball, pen.tick_count, at.x, at.y};
    // The laps are drawn whatever else the hall holds, as is the battery's pitching; the choice
    // below is for the rest of the floor.
    if (ground_panels::Has(d, CFG_ITEM4)) Ground_DrawHallLaps(in, ground_panels::CountOf(d, CFG_ITEM4), t);
    if (ground_panels::HasVariant(d, CFG_BATTERY, 0)) Ground_DrawHallPitching(in, t, false);
    if (ground_panels::HasVariant(d, CFG_BATTERY, 1)) Ground_DrawHallPitching(in, t, true);
    // The main drill has first call on the floor, then base running, and only without both do
    // bunting, toss batting and the shuttle appear. The one exception is the shuttle, which also
    // runs beside batting (variant 1).
    if (ground_panels::Has(d, CFG_MAIN)) {
      if (ground_panels::HasVariant(d, CFG_MAIN, 1)) {
        // The helpers come from their own slot, not from the main drill's count; with none set,
        // the batting still goes on.
        Ground_DrawHallBatting(in, st, ground_panels::CountOf(d, CFG_ITEM25), t);
        if (ground_panels::Has(d, CFG_PAIR)) Ground_DrawHallShuttle(in, ground_panels::CountOf(d, CFG_PAIR), t);
      }
      if (ground_panels::HasVariant(d, CFG_MAIN, 3)) Ground_DrawHallInfield(in, t);
    } else if (ground_panels::Has(d, CFG_ITEM23)) {
      Ground_DrawHallBaseRunning(in, ground_panels::CountOf(d, CFG_ITEM23), t);
    } else {
      if (ground_panels::Has(d, CFG_THROW)) Ground_DrawHallBunting(in, ground_panels::CountOf(d, CFG_THROW), t);
      if (ground_panels::Has(d, CFG_ITEM8)) Ground_DrawHallTossBatting(in, ground_panels::CountOf(d, CFG_ITEM8), t);
      if (ground_panels::Has(d, CFG_PAIR)) Ground_DrawHallShuttle(in, ground_panels::CountOf(d, CFG_PAIR), t);
    }
  }
}

}  // namespace school
