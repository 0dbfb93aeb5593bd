// The life around the ground while the club practises: students on their
// way, the bus to a ground of the club's own, other clubs on the ground,
// and spectators by the club's reputation.
#include <algorithm>
#include <array>

#include "screens/school/ground_drills.h"

namespace school {
namespace ground_life {
namespace {

int CycleStep(int t, int n) { return ((t % n) + n) % n; }

// Student sprites (winter, summer); the flagged ones for a boys' school.
constexpr int kFlaggedStudents[4][2] = {{72, 61}, {73, 62}, {74, 63}, {75, 64}};
constexpr int kStudents[4][2] = {{68, 57}, {69, 58}, {70, 59}, {71, 60}};
constexpr PathPoint kCompanion = {-10, 5};

// Walkers of a row start `every` apart from `start`; each shows once along
// its path while its own time is inside the window.
struct LifeRow {
  const PathPoint* path;
  std::int16_t start, every;
  std::int8_t walkers;
  std::int16_t window;
  std::int16_t first_until;          // the first walker only while t is below (0: always)
  std::int16_t gap0 = 0, gap1 = -1;  // hidden while gap0 <= t <= gap1
  std::uint8_t gap_mask = 0;         // which walkers the gap hides
  std::int8_t pair = 0;              // the student pair by the school's flag
  std::uint8_t fixed_mask = 0;       // walkers always in the flagged first pair
  std::uint8_t companion_mask = 0;
};

constexpr LifeRow kSchoolDayRows[] = {
    // 1: one every 140 from the building down to the gate.
    {kStudentsToGate, 0, 140, 6, 205, 999, 0, -1, 0, 1, 0b101011, 0b001000},
    // 3: three to the track.
    {kStudentsToTheTrack, 0, 74, 3, 178, 0, 140, 163, 0b111, 2, 0, 0b001},
    // 4: five out of the gate.
    {kStudentsOutOfTheGate, 0, 61, 5, 62, 100, 0, -1, 0, 3, 0, 0b001},
    // 5: two to the building.
    {kStudentsToTheBuilding, 0, 147, 2, 148, 150, 0, -1, 0, 0, 0, 0},
};
// 2: one by the ground, in the warm months.
constexpr LifeRow kWarmMonthsRow = {kStudentsByTheGround, 0, 1, 1, 144, 0, 88, 127, 0b1, 1, 0, 0};
constexpr LifeRow kHolidayRows[] = {
    // 6: four up from the gate.
    {kStudentsFromGate, 0, 140, 4, 205, 0, 0, -1, 0, 1, 0, 0b0001},
    // 7: in and out of the gate in turn.
    {kStudentsIntoTheGate, 0, 200, 4, 62, 0, 0, -1, 0, 2, 0, 0b0001},
    {kStudentsOutOfTheGate, 100, 200, 4, 62, 0, 0, -1, 0, 2, 0, 0},
    // 8: by the building.
    {kHolidayStudentsByTheBuilding, 0, 90, 3, 54, 60, 0, -1, 0, 3, 0, 0},
    // 9: back from the track.
    {kHolidayStudentsFromTheTrack, 0, 177, 2, 178, 180, 15, 32, 0b01, 0, 0, 0},
};
constexpr LifeRow kOwnGroundRows[] = {
    // 12: to the bus road and on.
    {kOwnGroundStudentsA, 0, 122, 6, 152, 0, 0, -1, 0, 2, 0, 0b000001},
    {kOwnGroundStudentsB, 500, 1, 1, 153, 0, 0, -1, 0, 3, 0, 0},
};

// The bus: up the road to its stop, a wait, then on over the edge.
constexpr int kBusType = 91;
constexpr int kBusArrives = 182;
constexpr int kBusLeaves = 192;
constexpr int kBusLeg2 = 64;
constexpr int kBusStopWalkEnd = 284;
constexpr int kBusStopWaitEnd = 400;

// Other clubs.
constexpr int kTrackRunners = 4;
constexpr int kTrackSpacing = 30;
constexpr PathPoint kHighJumpBar = {443, 175};
constexpr int kHighJumpRunUp = 8;
constexpr DrillSpot kSoccerField[10] = {{376, 266, 0}, {412, 263, 2}, {419, 243, 4}, {441, 241, 6}, {456, 230, 1},
                                        {405, 216, 3}, {482, 204, 5}, {498, 206, 7}, {498, 189, 0}, {517, 195, 4}};
constexpr PathPoint kKeeper = {489, 307};
constexpr int kSoccerTopRightFacing[6] = {0, 2, 4, 6, 1, 7};
// The passing drill: nine players in a ring pass the ball round in eight legs.
constexpr PathPoint kPassingRing[9] = {{430, 380}, {462, 384}, {484, 396}, {470, 410}, {440, 416},
                                       {408, 412}, {392, 398}, {400, 386}, {416, 380}};
constexpr int kPassingCycle = 400;
constexpr int kPassingLegs = 8;
constexpr int kSoccerJoggers = 5;
constexpr int kSoccerJogSpacing = 24;

constexpr int kSummerSpectators[3] = {55, 56, 54};
constexpr int kWinterSpectators[3] = {66, 67, 65};

bool Summer(int month) { return month >= 6 && month <= 10; }

int StudentSprite(const DrillDay& day, int pair, bool fixed) {
  const int(&table)[4][2] = fixed || day.boys_school ? kFlaggedStudents : kStudents;
  return table[fixed ? 0 : pair & 3][Summer(day.month) ? 1 : 0];
}

void RunRow(const DrillPen& pen, std::array<GroundActor, kLifeWalkers>& actors, const LifeRow& row, const DrillDay& day,
            int t) {
  for (int j = 0; j < row.walkers && j < kLifeWalkers; ++j) {
    const int d = t - (row.start + j * row.every);
    if (d < 0 || d > row.window) continue;
    if (j == 0 && row.first_until > 0 && t >= row.first_until) continue;
    if ((row.gap_mask >> j) & 1U && t >= row.gap0 && t <= row.gap1) continue;
    GroundActor& a = actors[static_cast<std::size_t>(j)];
    const bool fixed = (row.fixed_mask >> j) & 1U;
    a.type = static_cast<std::int8_t>(StudentSprite(day, row.pair, fixed));
    a.walked = d;
    Ground_WalkPath(row.path, a, pen.tick_count);
    pen.Figure(a.x, a.y, a.type, a.direction, a.step);
    if ((row.companion_mask >> j) & 1U) {
      pen.Figure(a.x + kCompanion.x, a.y + kCompanion.y, StudentSprite(day, row.pair + 1, false), a.direction, a.step);
    }
  }
}

void RunRows(const DrillPen& pen, DrillState& st, const LifeRow* rows, int n, int first, const DrillDay& day, int t) {
  for (int i = 0; i < n; ++i) RunRow(pen, st.life[static_cast<std::size_t>(first + i)], rows[i], day, t);
}

}  // namespace
}  // namespace ground_life

int Ground_SpectatorCount(const DrillDay& day) {
  if (day.boys_school || day.weather != 0 || day.ground_idle || day.own_ground) return 0;
  if (day.reputation < 200) return 0;
  if (day.reputation < 400) return 1;
  if (day.reputation < 600) return 2;
  return 3;
}

void Ground_DrawSpectators(const DrillPen& pen, const DrillDay& day, int t) {
  const int n = Ground_SpectatorCount(day);
  const int* sprites = ground_life::Summer(day.month) ? ground_life::kSummerSpectators : ground_life::kWinterSpectators;
  for (int i = 0; i < n; ++i) pen.Figure(kSpectatorSpots[i].x, kSpectatorSpots[i].y, sprites[i], 0, t);
}

void Ground_DrawBus(const DrillPen& pen, DrillState& st, const DrillDay& day, int t) {
  if (t < ground_life::kBusArrives) {
    const PathPoint a = kBusRoad[0], b = kBusRoad[1];
    const PathPoint p =
        Ground_StepToward(a.x, a.y, b.x, b.y, t * Ground_Distance(a.x, a.y, b.x, b.y) / ground_life::kBusArrives);
    pen.Figure(p.x, p.y, ground_life::kBusType, 0, 0);
  } else if (t < ground_life::kBusLeaves) {
    pen.Figure(kBusStop.x, kBusStop.y, ground_life::kBusType, 0, 0);
  } else if (t < ground_life::kBusLeaves + ground_life::kBusLeg2) {
    const PathPoint a = kBusRoad[1], b = kBusRoad[2];
    const int d = (t - ground_life::kBusLeaves) * Ground_Distance(a.x, a.y, b.x, b.y) / ground_life::kBusLeg2;
    const PathPoint p = Ground_StepToward(a.x, a.y, b.x, b.y, d);
    pen.Figure(p.x, p.y, ground_life::kBusType, 0, 0);
  }
  // 11: a student walks to the stop and waits there.
  GroundActor& a = st.life[kLifeRows - 1][0];
  a.type = static_cast<std::int8_t>(ground_life::StudentSprite(day, 1, false));
  if (t < ground_life::kBusStopWalkEnd) {
    a.walked = t;
    Ground_WalkPath(kBusStopWalk, a, pen.tick_count);
    pen.Figure(a.x, a.y, a.type, a.direction, a.step);
  } else if (t < ground_life::kBusStopWaitEnd) {
    pen.Figure(kBusStopWaiting.x, kBusStopWaiting.y, a.type, 1, 0);
  }
}

void Ground_DrawOtherClubs(const DrillPen& pen, DrillState& st, bool whole_ground, int t) {
  Ground_RunWalkers(pen, st.walkers[WALK_TRACK], kTrackRunnersPath, 77, ground_life::kTrackRunners, 2 * t,
                    ground_life::kTrackSpacing);
  if (!whole_ground) {
    for (int i = 0; i < 6; ++i)
      pen.Figure(kSoccerTopRight[i].x, kSoccerTopRight[i].y, 85, ground_life::kSoccerTopRightFacing[i], t + i);
    return;
  }
  // The high jumper runs up, then walks back round to the bar and stands.
  if (t < ground_life::kHighJumpRunUp) {
    pen.Figure(ground_life::kHighJumpBar.x, ground_life::kHighJumpBar.y, 76, 7, t);
  } else if (t - ground_life::kHighJumpRunUp < Ground_PathLength(kHighJumperPath)) {
    GroundActor& a = st.walkers[WALK_HIGH_JUMPER][0];
    a.type = 76;
    a.walked = t - ground_life::kHighJumpRunUp;
    Ground_WalkPath(kHighJumperPath, a, pen.tick_count);
    pen.Figure(a.x, a.y, a.type, a.direction, a.step);
  } else {
    const PathPoint end = kHighJumperPath[PathLength(kHighJumperPath) - 1];
    pen.Figure(end.x, end.y, 82, 1, t);
  }
  for (int i = 0; i < 10; ++i)
    pen.Figure(ground_life::kSoccerField[i].x, ground_life::kSoccerField[i].y, 85, ground_life::kSoccerField[i].facing,
               t + i % 3);
  pen.Figure(kSoccerGoal.x, kSoccerGoal.y, 88, 0, 0);
  pen.Figure(ground_life::kKeeper.x, ground_life::kKeeper.y, 83, 1, t);
  // The passing drill: each leg a kick (0-11), the ball on the way (12-21), the stop.
  const int s = ground_life::CycleStep(t, ground_life::kPassingCycle);
  const int per_leg = ground_life::kPassingCycle / ground_life::kPassingLegs;
  const int leg = s / per_leg, k = s % per_leg;
  for (int i = 0; i < 9; ++i) {
    const int facing = i == leg ? 2 : i == leg + 1 ? 6 : 0;
    const int step = i == leg && k < 12 ? k : i == leg + 1 && k >= 22 && k < 28 ? k - 22 : 0;
    pen.Figure(ground_life::kPassingRing[i].x, ground_life::kPassingRing[i].y, 87, facing, step);
  }
  if (k >= 12 && k < 22) {
    const DrillFlight pass{
        12, 21, ground_life::kPassingRing[leg], ground_life::kPassingRing[leg + 1], 10, HEIGHT_ARC, 4, {1, 2}};
    const FlightPoint p = Ground_FlightAt(pass, 0, 0, k);
    pen.Ball(p.x, p.y + 10, p.h, pass.shadow.x, pass.shadow.y);
  }
  Ground_RunWalkers(pen, st.walkers[WALK_SOCCER_JOGGING], kSoccerJoggingPath, 84, ground_life::kSoccerJoggers, t,
                    ground_life::kSoccerJogSpacing);
}

void Ground_DrawLife(const DrillPen& pen, DrillState& st, const DrillDay& day, int t) {
  if (!day.own_ground) {
    Ground_DrawSpectators(pen, day, t);
    if (day.school_day) {
      ground_life::RunRows(pen, st, ground_life::kSchoolDayRows,
                           static_cast<int>(std::size(ground_life::kSchoolDayRows)), 0, day, t);
      if (day.month >= 6 && day.month <= 9) ground_life::RunRow(pen, st.life[4], ground_life::kWarmMonthsRow, day, t);
    } else {
      ground_life::RunRows(pen, st, ground_life::kHolidayRows, static_cast<int>(std::size(ground_life::kHolidayRows)),
                           5, day, t);
    }
  } else {
    Ground_DrawBus(pen, st, day, t);
    ground_life::RunRows(pen, st, ground_life::kOwnGroundRows, static_cast<int>(std::size(ground_life::kOwnGroundRows)),
                         10, day, t);
  }
  if (!day.own_ground && day.weather == 0) Ground_DrawOtherClubs(pen, st, !day.ground_usable, t);
}

}  // namespace school
