// The inset panels over the top left of the map: the training room, the
// staircase and the indoor hall, with the drills that go indoors.
#include <algorithm>

#include "media/random.h"
#include "screens/school/ground_drills.h"

namespace school {
namespace {

constexpr int kGroups = 3;
int Groups(int count) { return std::clamp(count, 0, kGroups); }
int CycleStep(int t, int n) { return ((t % n) + n) % n; }
int Rand() { return Rand_NextAux(); }

template <std::size_t N>
constexpr int Count(const auto(&)[N]) {
  return static_cast<int>(N);
}
#define ZRN_SCRIPT(n, figures, poses, flights) \
  CycleScript { n, figures, Count(figures), poses, Count(poses), flights, Count(flights) }

bool Has(const DrillDay& d, int slot) { return d.config[static_cast<std::size_t>(slot + 1)] != 0; }
bool HasVariant(const DrillDay& d, int slot, int variant) {
  return Has(d, slot) && d.config[static_cast<std::size_t>(slot)] == variant;
}
int CountOf(const DrillDay& d, int slot) { return d.config[static_cast<std::size_t>(slot + 1)]; }

// ---- The training room -------------------------------------------------------------

constexpr DrillSpot kPresses[3] = {{60, 25, 0}, {40, 25, 0}, {80, 25, 0}};
constexpr int kPressPartnerDy = 5;
constexpr DrillSpot kMachines[3] = {{213, 36, 6}, {227, 46, 6}, {241, 56, 6}};
constexpr PathPoint kCircuitCorner = {30, 94};
constexpr DrillSpot kCircuit[10] = {{0, 0, 0},   {60, 6, 1},   {120, 0, 1},  {180, 0, 1}, {30, 30, 2},
                                    {90, 30, 0}, {150, 30, 1}, {190, 60, 1}, {10, 68, 2}, {100, 58, 0}};
constexpr int kCircuitTypes[4] = {7, 8, 9, 5};
constexpr int kCircuitCap = 10;
constexpr DrillSpot kSwingIndoors[3] = {{50, 150, 0}, {58, 170, 0}, {20, 175, 0}};
constexpr DrillSpot kExerciseIndoors[3] = {{200, 150, 1}, {223, 138, 1}, {248, 149, 0}};
constexpr PathPoint kCoachAtThePresses = {30, 50};
constexpr PathPoint kCoachAtTheSwings = {10, 150};

// The trainer walks across the room and back while the others work the stations.
constexpr int kTrainerCycle = 180;
constexpr int kTrainerY = 71;
constexpr int kTrainerFromX = 108;
constexpr int kTrainerToX = 198;
constexpr PathPoint kTrainerStation = {122, 80};
constexpr PathPoint kTrainerHelpers[2] = {{147, 80}, {172, 80}};
constexpr PathPoint kTrainerLate = {117, 71};
constexpr int kTrainerLateFrom = 158;

// ---- The hall ----------------------------------------------------------------------------

constexpr DrillFigure kHallPitchingFigures[] = {{80, 45, 12, 6}, {185, 45, 15, 2}};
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
constexpr PathPoint kHallBackFrom = {180, 40};
constexpr PathPoint kHallBackTo = {90, 40};

constexpr DrillFigure kHallBreakingFigures[] = {{83, 45, 19, 2}, {185, 45, 15, 2}};
constexpr DrillPose kHallBreakingPoses[] = {
    {0, 21, 0, 19, 2, STEP_S, 0},
    {22, 27, 1, 15, 2, STEP_S, 0},
    {28, 38, 1, 16, 2, STEP_S, 0},
};
constexpr DrillFlight kHallBreakingFlights[] = {
    {12, 21, {90, 40}, {180, 40}, 10, HEIGHT_NONE, 0, {2, 9}},
    {39, 58, {180, 40}, {90, 40}, 20, HEIGHT_ARC, 10, {1, 3}},
};

constexpr DrillFigure kHallBattingFigures[] = {{133, 127, 35, 0, STEP_FIXED, 4}, {117, 127, 12, 3}, {55, 63, 22, 5}};
constexpr DrillPose kHallBattingPoses[] = {
    {0, 21, 1, 12, 3, STEP_S, 0},
    {18, 27, 2, 22, 5, STEP_S, 0},
};
constexpr DrillFlight kHallBattingFlights[] = {
    {12, 21, {115, 122}, {50, 85}, 10, HEIGHT_NONE, 0, {2, 9}},
};
constexpr DrillSpot kHallHelpers[3] = {{132, 112, 5}, {67, 122, 3}, {137, 67, 5}};
constexpr PathPoint kHallHitFrom = {50, 85};

constexpr DrillFigure kHallInfieldFigures[] = {{42, 65, 26, 5},   {72, 60, 35, 0},  {160, 55, 13, 5},
                                               {205, 100, 13, 5}, {176, 47, 13, 5}, {221, 92, 13, 5}};
constexpr DrillPose kHallInfieldPoses[] = {
    {0, 11, 0, 26, 5, STEP_S, 0},   // the knock
    {22, 27, 2, 28, 5, STEP_S, 0},  // the first fielder fields
    {28, 38, 2, 12, 5, STEP_S, 0},  // and throws back
    {33, 44, 0, 26, 5, STEP_S, 0},  // the second knock
    {55, 60, 3, 28, 5, STEP_S, 0},
};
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
constexpr DrillFlight kHallBuntingFlights[] = {
    {18, 27, {138, 130}, {160, 90}, 10, HEIGHT_NONE, 0, {2, 9}},
    {28, 37, {165, 95}, {150, 150}, 10, HEIGHT_ROLL, 0, {0, 0}},
};
constexpr int kHallBuntingShift[3] = {0, 20, 40};
constexpr int kHallBuntingStarts[3] = {0, 7, 3};

constexpr DrillFigure kHallTossFigures[] = {
    {59, 88, 36, 0}, {104, 96, 35, 0, STEP_FIXED, 9}, {98, 97, 37, 5}, {69, 101, 20, 1}};
constexpr DrillPose kHallTossPoses[] = {
    {0, 30, 2, 37, 5, STEP_S, 0},
    {0, 30, 3, 20, 1, STEP_S, 0},
};
constexpr DrillFlight kHallTossFlights[] = {
    {12, 19, {94, 92}, {74, 96}, 7, HEIGHT_ARC, 6, {1, 3}},
    {20, 29, {72, 96}, {60, 86}, 9, HEIGHT_NONE, 0, {1, 3}},
    {30, 34, {62, 94}, {70, 98}, 4, HEIGHT_ROLL, 0, {0, 0}},
};
constexpr PathPoint kHallNets[3] = {{0, 0}, {15, 35}, {-25, 55}};
constexpr int kHallNetStarts[3] = {0, 10, -5};

constexpr int kShuttleCycle = 90;
constexpr PathPoint kShuttleFar = {255, 186};
constexpr PathPoint kShuttleNear = {255, 76};
constexpr int kShuttleShift[3] = {0, -20, -40};
constexpr int kShuttleStarts[3] = {0, 15, 8};

// One run round the hall: the legs of a hall lap and of a base run.
struct Leg {
  PathPoint from, to;
  std::int16_t steps;
  std::int8_t facing;
};
constexpr Leg kHallLap[3] = {{{273, 85}, {241, 38}, 30, 3}, {{241, 38}, {45, 38}, 90, 2}, {{45, 38}, {3, 90}, 50, 0}};
constexpr int kHallLapStarts[3] = {-22, -11, 0};

constexpr PathPoint kHallRunnerStart = {42, 65};
constexpr PathPoint kHallRunnerWaiting = {57, 57};
constexpr PathPoint kHallDashTo = {-10, 167};
constexpr Leg kHallBaseRun[2] = {{{164, 189}, {228, 66}, 38, 5}, {{228, 66}, {30, 66}, 40, 2}};
// The slide into the base at the end of the run.
constexpr PathPoint kHallSlide[10] = {{-3, 0},  {-6, 1},  {-9, 2},  {-11, 3}, {-13, 4},
                                      {-15, 5}, {-16, 5}, {-17, 6}, {-18, 6}, {-18, 6}};
constexpr std::int8_t kHallSlideFacing[10] = {6, 6, 6, 7, 7, 7, 7, 7, 7, 7};

}  // namespace

const CycleScript kHallPitchingScript = ZRN_SCRIPT(53, kHallPitchingFigures, kHallPitchingPoses, kHallPitchingFlights);
const CycleScript kHallBreakingScript = ZRN_SCRIPT(59, kHallBreakingFigures, kHallBreakingPoses, kHallBreakingFlights);
const CycleScript kHallBattingScript = ZRN_SCRIPT(48, kHallBattingFigures, kHallBattingPoses, kHallBattingFlights);
const CycleScript kHallInfieldScript = ZRN_SCRIPT(65, kHallInfieldFigures, kHallInfieldPoses, kHallInfieldFlights);
const CycleScript kHallBuntingScript = ZRN_SCRIPT(38, kHallBuntingFigures, kHallBuntingPoses, kHallBuntingFlights);
const CycleScript kHallTossScript = ZRN_SCRIPT(35, kHallTossFigures, kHallTossPoses, kHallTossFlights);

const PathPoint kHallSlideFirst = kHallSlide[0];
const PathPoint kHallSlideLast = kHallSlide[9];

namespace {

// A figure on a leg at step k of it.
PathPoint OnLeg(const Leg& leg, int k) {
  const int d = k * Ground_Distance(leg.from.x, leg.from.y, leg.to.x, leg.to.y) / leg.steps;
  return Ground_StepToward(leg.from.x, leg.from.y, leg.to.x, leg.to.y, d);
}

// Runs legs one after the other from s 0; false past their end.
bool RunLegs(const DrillPen& pen, const Leg* legs, int n, int s, int sprite) {
  for (int i = 0; i < n; ++i) {
    if (s < legs[i].steps) {
      const PathPoint p = OnLeg(legs[i], s);
      pen.Figure(p.x, p.y, sprite, legs[i].facing, s);
      return true;
    }
    s -= legs[i].steps;
  }
  return false;
}

}  // namespace

// ---- Training room drills ----------------------------------------------------------

void Ground_DrawPresses(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < Groups(count); ++i) {
    pen.Figure(kPresses[i].x, kPresses[i].y, 17, 0, t + 6 * i);
    pen.Figure(kPresses[i].x, kPresses[i].y + kPressPartnerDy, 17, 1, t + 6 * i);
  }
}

void Ground_DrawMachines(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < Groups(count); ++i)
    pen.Figure(kMachines[i].x, kMachines[i].y, 18, kMachines[i].facing, t + 6 * i);
}

void Ground_DrawCircuit(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < std::clamp(count, 0, kCircuitCap); ++i) {
    pen.Figure(kCircuitCorner.x + kCircuit[i].x, kCircuitCorner.y + kCircuit[i].y, kCircuitTypes[i % 4],
               kCircuit[i].facing, t + 6 * i);
  }
}

void Ground_DrawTrainerWalk(const DrillPen& pen, int count, int t) {
  const int s = CycleStep(t, kTrainerCycle);
  const int half = kTrainerCycle / 2;
  const int span = kTrainerToX - kTrainerFromX;
  if (s < half) {
    pen.Figure(kTrainerFromX + s * span / half, kTrainerY, 51, 2, s % 14);
  } else {
    pen.Figure(kTrainerToX - (s - half) * span / half, kTrainerY, 51, 6, s % 14);
  }
  pen.Figure(kTrainerStation.x, kTrainerStation.y, s < half ? 50 : 94, 1, t);
  for (int i = 1; i < Groups(count); ++i)
    pen.Figure(kTrainerHelpers[i - 1].x, kTrainerHelpers[i - 1].y, 49, 1, t + 3 * i);
  if (s >= kTrainerLateFrom) pen.Figure(kTrainerLate.x, kTrainerLate.y, 96, 1, s - kTrainerLateFrom);
}

void Ground_DrawStairRuns(const DrillPen& pen, DrillState& st, int count, int t, bool right) {
  Ground_RunWalkers(pen, st.walkers[WALK_STAIRS], right ? kStaircasePathRight : kStaircasePath, 1, Groups(count), 2 * t,
                    10);
}

// ---- Hall drills ------------------------------------------------------------------------

void Ground_DrawHallLaps(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < Groups(count); ++i) {
    const int s = t + kHallLapStarts[kGroups - 1 - i];
    if (s >= 0) RunLegs(pen, kHallLap, 3, s, 1);
  }
}

void Ground_DrawHallPitching(const DrillPen& pen, int t, bool breaking) {
  if (breaking) {
    Ground_RunCycle(pen, kHallBreakingScript, 0, 0, CycleStep(t, kHallBreakingScript.n), t);
    return;
  }
  const int s = CycleStep(t, kHallPitchingScript.n);
  Ground_RunCycle(pen, kHallPitchingScript, 0, 0, s, t);
  if (s >= 33) {
    const int k = s - 33;
    const int d = k * Ground_Distance(kHallBackFrom.x, kHallBackFrom.y, kHallBackTo.x, kHallBackTo.y) / 20;
    const PathPoint p = Ground_StepToward(kHallBackFrom.x, kHallBackFrom.y, kHallBackTo.x, kHallBackTo.y, d);
    pen.Ball(p.x, p.y, kHallBackHeights[k / 2], 1, 3);
  }
}

void Ground_DrawHallBatting(const DrillPen& pen, DrillState& st, int helpers, int t) {
  for (int i = 0; i < Groups(helpers); ++i)
    pen.Figure(kHallHelpers[i].x, kHallHelpers[i].y, 29, kHallHelpers[i].facing, t);
  const int s = CycleStep(t, kHallBattingScript.n);
  Ground_RunCycle(pen, kHallBattingScript, 0, 0, s, t);
  if (s < 22) return;
  if (s == 22) {
    st.hall_hit = {static_cast<std::int16_t>(60 + Rand() % 60 - 25), static_cast<std::int16_t>(95 + Rand() % 60 - 5)};
  }
  const DrillFlight hit{22, 47, kHallHitFrom, st.hall_hit, 20, HEIGHT_ROLL, 0, {0, 0}};
  const FlightPoint p = Ground_FlightAt(hit, 0, 0, s);
  pen.Figure(p.x, p.y, 32, 0, s - 22);
}

void Ground_DrawHallShuttle(const DrillPen& pen, int count, int t) {
  const int half = kShuttleCycle / 2;
  const int span = kShuttleFar.y - kShuttleNear.y;
  for (int i = 0; i < Groups(count); ++i) {
    const int s = CycleStep(t + kShuttleStarts[i], kShuttleCycle);
    const int x = kShuttleFar.x + kShuttleShift[i];
    if (s < half) {
      pen.Figure(x, kShuttleFar.y - s * span / half, 3, 4, s);
    } else {
      pen.Figure(x, kShuttleNear.y + (s - half) * span / half, 3, 0, s);
    }
  }
}

void Ground_DrawHallInfield(const DrillPen& pen, int t) {
  Ground_RunCycle(pen, kHallInfieldScript, 0, 0, CycleStep(t, kHallInfieldScript.n), t);
}

void Ground_DrawHallBaseRunning(const DrillPen& pen, int count, int t) {
  for (int k = 1; k <= Groups(count); ++k) {
    const int start = 70 * (k - 1);
    if (t < start) {
      if (k == 2) pen.Figure(kHallRunnerWaiting.x, kHallRunnerWaiting.y, 20, 5, 0);
      continue;
    }
    const int s = (t - start) % (216 + 70 * (k - 1));
    if (s < 16) {
      pen.Figure(kHallRunnerStart.x, kHallRunnerStart.y, 20, 5, s);
    } else if (s < 31) {
      const int j = s - 16;
      const int d = j * Ground_Distance(kHallRunnerStart.x, kHallRunnerStart.y, kHallDashTo.x, kHallDashTo.y) / 20;
      const PathPoint p = Ground_StepToward(kHallRunnerStart.x, kHallRunnerStart.y, kHallDashTo.x, kHallDashTo.y, d);
      pen.Figure(p.x, p.y, 1, 5, j);
    } else if (s >= 98 && s < 176) {
      RunLegs(pen, kHallBaseRun, 2, s - 98, 1);
    } else if (s >= 176 && s < 186) {
      const PathPoint end = kHallBaseRun[1].to;
      const PathPoint d = kHallSlide[s - 176];
      pen.Figure(end.x + d.x, end.y + d.y, 1, kHallSlideFacing[s - 176], s);
    }
  }
}

void Ground_DrawHallBunting(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < Groups(count); ++i) {
    Ground_RunCycle(pen, kHallBuntingScript, kHallBuntingShift[i], 0,
                    CycleStep(t + kHallBuntingStarts[i], kHallBuntingScript.n), t);
  }
}

void Ground_DrawHallTossBatting(const DrillPen& pen, int count, int t) {
  for (int i = 0; i < Groups(count); ++i) {
    Ground_RunCycle(pen, kHallTossScript, kHallNets[i].x, kHallNets[i].y,
                    CycleStep(t + kHallNetStarts[i], kHallTossScript.n), t);
  }
}

// ---- The panels -------------------------------------------------------------------------

GroundPanels Ground_PanelsOf(const DrillDay& d) {
  GroundPanels p;
  const bool inside = d.indoor || d.moved;
  const bool wants = Has(d, CFG_ITEM14) || Has(d, CFG_ITEM15) || Has(d, CFG_ITEM1) || Has(d, CFG_ITEM26) ||
                     Has(d, CFG_ITEM7) || Has(d, CFG_ITEM5) || HasVariant(d, CFG_BATTERY, 2) ||
                     HasVariant(d, CFG_MAIN, 4);
  const bool outdoor_items =
      Has(d, CFG_ITEM7) || Has(d, CFG_ITEM5) || HasVariant(d, CFG_BATTERY, 2) || HasVariant(d, CFG_MAIN, 4);
  p.training_room = wants && !(outdoor_items && !inside);
  if (Has(d, CFG_STAIRCASE)) {
    p.staircase = true;
    p.staircase_right = Has(d, CFG_ITEM14) || Has(d, CFG_ITEM15) || Has(d, CFG_ITEM1);
  }
  if (d.indoor && (Has(d, CFG_MAIN) || Has(d, CFG_THROW) || Has(d, CFG_ITEM8) || Has(d, CFG_PAIR) ||
                   Has(d, CFG_ITEM4) || Has(d, CFG_ITEM23))) {
    p.hall = true;
    p.hall_right = Has(d, CFG_ITEM14) || Has(d, CFG_ITEM15) || Has(d, CFG_ITEM1) || Has(d, CFG_ITEM26) ||
                   Has(d, CFG_BATTERY) || Has(d, CFG_MAIN) || Has(d, CFG_ITEM7) || Has(d, CFG_ITEM5);
  }
  return p;
}

void Ground_DrawPanels(const DrillPen& pen, DrillState& st, const DrillDay& d, int t) {
  const GroundPanels panels = Ground_PanelsOf(d);
  const bool inside = d.indoor || d.moved;
  if (panels.training_room) {
    const PathPoint at = kPanelSpots[0];
    pen.canvas.CopyPanel(PANEL_TRAINING_ROOM, at.x, at.y);
    DrillPen in{pen.canvas, pen.ball, pen.tick_count, at.x, at.y};
    if (HasVariant(d, CFG_BATTERY, 2) && inside) {
      Ground_DrawCoach(in, kCoachAtThePresses.x, kCoachAtThePresses.y, 2, t);
      Ground_DrawPresses(in, CountOf(d, CFG_BATTERY), t);
    } else if (Has(d, CFG_ITEM14)) {
      Ground_DrawPresses(in, CountOf(d, CFG_ITEM14), t);
    }
    if (Has(d, CFG_ITEM15)) Ground_DrawMachines(in, CountOf(d, CFG_ITEM15), t);
    if (Has(d, CFG_ITEM26)) Ground_DrawTrainerWalk(in, CountOf(d, CFG_ITEM26), t);
    if (Has(d, CFG_ITEM1)) Ground_DrawCircuit(in, CountOf(d, CFG_ITEM1), t);
    if (inside) {
      if (HasVariant(d, CFG_MAIN, 4)) {
        Ground_DrawCoach(in, kCoachAtTheSwings.x, kCoachAtTheSwings.y, 2, t);
        Ground_RunPoses(in, kSwingIndoors, CountOf(d, CFG_MAIN), 20, t, 12);
      } else if (Has(d, CFG_ITEM7)) {
        Ground_RunPoses(in, kSwingIndoors, CountOf(d, CFG_ITEM7), 20, t, 12);
      }
      if (Has(d, CFG_ITEM5)) Ground_RunPoses(in, kExerciseIndoors, CountOf(d, CFG_ITEM5), 6, t, 23);
    }
  }
  if (panels.staircase) {
    const PathPoint at = kPanelSpots[panels.staircase_right ? 1 : 0];
    pen.canvas.CopyPanel(PANEL_STAIRCASE, at.x, at.y);
    Ground_DrawStairRuns(pen, st, CountOf(d, CFG_STAIRCASE), t, panels.staircase_right);
  }
  if (panels.hall) {
    const PathPoint at = kPanelSpots[panels.hall_right ? 1 : 0];
    pen.canvas.CopyPanel(PANEL_HALL, at.x, at.y);
    DrillPen in{pen.canvas, pen.ball, pen.tick_count, at.x, at.y};
    if (Has(d, CFG_ITEM4)) Ground_DrawHallLaps(in, CountOf(d, CFG_ITEM4), t);
    if (HasVariant(d, CFG_BATTERY, 0)) Ground_DrawHallPitching(in, t, false);
    if (HasVariant(d, CFG_BATTERY, 1)) Ground_DrawHallPitching(in, t, true);
    if (Has(d, CFG_MAIN)) {
      if (HasVariant(d, CFG_MAIN, 1)) {
        Ground_DrawHallBatting(in, st, CountOf(d, CFG_ITEM25), t);
        if (Has(d, CFG_PAIR)) Ground_DrawHallShuttle(in, CountOf(d, CFG_PAIR), t);
      }
      if (HasVariant(d, CFG_MAIN, 3)) Ground_DrawHallInfield(in, t);
    } else if (Has(d, CFG_ITEM23)) {
      Ground_DrawHallBaseRunning(in, CountOf(d, CFG_ITEM23), t);
    } else {
      if (Has(d, CFG_THROW)) Ground_DrawHallBunting(in, CountOf(d, CFG_THROW), t);
      if (Has(d, CFG_ITEM8)) Ground_DrawHallTossBatting(in, CountOf(d, CFG_ITEM8), t);
      if (Has(d, CFG_PAIR)) Ground_DrawHallShuttle(in, CountOf(d, CFG_PAIR), t);
    }
  }
}

}  // namespace school
