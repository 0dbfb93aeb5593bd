// The intra-squad game on the ground: a hand-keyed play over t 0-299 with
// nine fielders, two at-bats with a hit, throws and base running, and the
// fielders walking off at the end. A timeline of rows: while a row's range
// holds t it draws its figure, the fielder set, a ball flight or a runner.
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "screens/school/ground_drills.h"

namespace school {
namespace {

enum GameRowKind : std::int8_t {
  GAME_SET,     // the fielders of the mask standing at their anchors
  GAME_FIGURE,  // one figure at an anchor
  GAME_BALL,    // a ball flight, k = t - t0
  GAME_RUN,     // a running figure (sprite 1) from -> to, walked distance t - t0
};

struct GameRow {
  std::int16_t t0, t1;
  std::int8_t kind;
  std::int8_t anchor = 0;
  std::int8_t sprite = 0, facing = 0, rule = STEP_FIXED, arg = 0;
  std::uint16_t mask = 0;
  PathPoint from{}, to{};
  std::int16_t steps = 0;
  std::int8_t height = HEIGHT_NONE;
  PathPoint shadow{};
};

// The fielder set: the catcher at anchor 2 and the fielders at 3-9.
constexpr std::int8_t kSetSprite[10] = {0, 0, 15, 13, 13, 13, 13, 13, 13, 13};
constexpr std::int8_t kSetFacing[10] = {0, 0, 6, 3, 2, 1, 2, 2, 2, 3};
constexpr std::uint16_t Anchors(std::initializer_list<int> anchors) {
  std::uint16_t m = 0;
  for (const int a : anchors) m = static_cast<std::uint16_t>(m | (1U << a));
  return m;
}
constexpr std::uint16_t kAllFielders = Anchors({2, 3, 4, 5, 6, 7, 8, 9});
constexpr std::uint16_t kNotSix = Anchors({2, 3, 4, 5, 7, 8, 9});
constexpr std::uint16_t kSecondPlay = Anchors({2, 5, 6, 7, 8, 9});

constexpr GameRow Set(int t0, int t1, std::uint16_t mask) {
  return {static_cast<std::int16_t>(t0), static_cast<std::int16_t>(t1), GAME_SET, 0, 0, 0, STEP_FIXED, 0, mask};
}
constexpr GameRow Fig(int t0, int t1, int anchor, int sprite, int facing, int rule = STEP_FIXED, int arg = 0) {
  return {static_cast<std::int16_t>(t0),    static_cast<std::int16_t>(t1),    GAME_FIGURE,
          static_cast<std::int8_t>(anchor), static_cast<std::int8_t>(sprite), static_cast<std::int8_t>(facing),
          static_cast<std::int8_t>(rule),   static_cast<std::int8_t>(arg)};
}
constexpr GameRow Ball(int t0, int t1, PathPoint from, PathPoint to, int steps, PathPoint shadow,
                       std::int8_t height = HEIGHT_NONE) {
  return {static_cast<std::int16_t>(t0),
          static_cast<std::int16_t>(t1),
          GAME_BALL,
          0,
          0,
          0,
          STEP_FIXED,
          0,
          0,
          from,
          to,
          static_cast<std::int16_t>(steps),
          height,
          shadow};
}
constexpr GameRow Run(int t0, int t1, PathPoint from, PathPoint to) {
  return {static_cast<std::int16_t>(t0), static_cast<std::int16_t>(t1), GAME_RUN, 0, 0, 0, STEP_FIXED, 0, 0, from, to};
}

constexpr PathPoint kPitchFrom = {269, 305};
constexpr PathPoint kPitchTo = {156, 302};
constexpr PathPoint kPitchShadow = {2, 12};

constexpr GameRow kTimeline[] = {
    // The first at-bat: the set, the wind-up, the pitch.
    Set(0, 126, kNotSix),
    Fig(0, 77, 6, 13, 2),
    Fig(0, 1, 1, 12, 2),
    Fig(0, 21, 10, 20, 6),
    Fig(2, 13, 1, 12, 2, STEP_S, 0),
    Fig(14, 126, 1, 12, 2, STEP_FIXED, 11),
    Ball(14, 21, kPitchFrom, kPitchTo, 10, kPitchShadow),
    // The swing and the hit deep to the outfield.
    Fig(22, 32, 10, 20, 6, STEP_S, 0),
    Ball(30, 83, {191, 302}, {358, 257}, 50, {3, 18}, HEIGHT_FLY),
    Run(33, 139, kGameBatterToFirst[0], kGameBatterToFirst[1]),
    Run(78, 126, kGameFielder6ToSecond[0], kGameFielder6ToSecond[1]),
    // The fielder at 7 throws to second, where the fielder from 6 waits.
    Set(127, 150, Anchors({2, 3, 4, 5, 8, 9})),
    Fig(127, 150, 1, 12, 2, STEP_FIXED, 11),
    Fig(127, 138, 7, 12, 0, STEP_S, 0),
    Fig(139, 150, 7, 12, 0, STEP_FIXED, 11),
    Fig(127, 150, 11, 13, 4, STEP_T, 0),
    Ball(139, 148, {398, 267}, {367, 296}, 10, kPitchShadow),
    Fig(140, 150, 12, 20, 0),
    // The opening set again with a runner on first; the second at-bat.
    Set(151, 181, kAllFielders),
    Fig(151, 152, 1, 12, 2),
    Fig(151, 172, 10, 20, 6),
    Fig(151, 181, 12, 20, 0),
    Fig(153, 164, 1, 12, 2, STEP_S, 0),
    Fig(165, 181, 1, 12, 2, STEP_FIXED, 11),
    Ball(165, 174, kPitchFrom, kPitchTo, 10, kPitchShadow),
    Fig(173, 181, 10, 20, 6, STEP_S, 0),
    // A grounder to the pitcher: the runners go, the fielder from 4 covers second.
    Ball(181, 191, {191, 317}, {269, 320}, 10, {2, 2}),
    Run(182, 242, kGameSecondBatterToFirst[0], kGameSecondBatterToFirst[1]),
    Run(182, 233, kGameRunnerToSecond[0], kGameRunnerToSecond[1]),
    Run(182, 222, kGameFielder4ToSecond[0], kGameFielder4ToSecond[1]),
    Fig(182, 222, 1, 12, 2),
    Set(182, 233, Anchors({2, 3, 5, 6, 7, 8, 9})),
    Fig(223, 233, 1, 12, 6, STEP_FIXED, 11),
    Fig(223, 242, 11, 13, 2),
    Ball(223, 233, {289, 305}, {367, 306}, 10, kPitchShadow),
    // The relay to first.
    Set(234, 242, kSecondPlay),
    Fig(234, 242, 1, 12, 6),
    Fig(234, 242, 3, 13, 4),
    Ball(234, 242, {367, 306}, {278, 365}, 10, kPitchShadow),
};
constexpr int kWalkOffFrom = 243;
constexpr int kGameEnd = 300;

void DrawRow(const DrillPen& pen, DrillState& st, const GameRow& r, int index, int t) {
  switch (r.kind) {
    case GAME_SET:
      for (int a = 2; a <= 9; ++a) {
        if ((r.mask >> a) & 1U) {
          pen.Figure(kGroundAnchors[a].x, kGroundAnchors[a].y, kSetSprite[a], kSetFacing[a], 0);
        }
      }
      break;
    case GAME_FIGURE: {
      const int step = r.rule == STEP_S ? t - r.t0 + r.arg : r.rule == STEP_T ? t + r.arg : r.arg;
      pen.Figure(kGroundAnchors[r.anchor].x, kGroundAnchors[r.anchor].y, r.sprite, r.facing, step);
      break;
    }
    case GAME_BALL: {
      const DrillFlight f{r.t0, r.t1, r.from, r.to, r.steps, r.height, 0, r.shadow};
      const FlightPoint p = Ground_FlightAt(f, 0, 0, t);
      pen.Ball(p.x, p.y, p.h, r.shadow.x, r.shadow.y);
      break;
    }
    case GAME_RUN: {
      const PathPoint path[3] = {r.from, r.to, kPathEnd};
      GroundActor& a = st.game[static_cast<std::size_t>(index % kGameActors)];
      a.type = 1;
      a.walked = t - r.t0;
      Ground_WalkPath(path, a, pen.tick_count);
      pen.Figure(a.x, a.y, a.type, a.direction, a.step);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void Ground_PlayIntraSquadGame(const DrillPen& pen, DrillState& st, int t) {
  if (t < 0 || t >= kGameEnd) return;
  if (t >= kWalkOffFrom) {
    // The nine fielders walk off toward the bench at the left.
    for (int a = 1; a <= 9; ++a) {
      const PathPoint path[3] = {kGroundAnchors[a], kGameWalkOffTarget, kPathEnd};
      GroundActor& runner = st.game[static_cast<std::size_t>(a)];
      runner.type = 1;
      runner.walked = std::min(t - kWalkOffFrom, Ground_PathLength(path) - 1);
      Ground_WalkPath(path, runner, pen.tick_count);
      pen.Figure(runner.x, runner.y, runner.type, runner.direction, runner.step);
    }
    return;
  }
  for (int i = 0; i < static_cast<int>(std::size(kTimeline)); ++i) {
    const GameRow& r = kTimeline[i];
    if (t >= r.t0 && t <= r.t1) DrawRow(pen, st, r, i, t);
  }
}

}  // namespace school
