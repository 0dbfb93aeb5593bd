// The club at its drills on the school map: for every practice item the
// players were given a small hand-keyed animation, drawn through a
// GroundCanvas from t (the tick count halved). The drills are a family:
//
// - cyclic throw scripts: a cycle of N half-ticks (s = (t + offset) mod N)
//   as rows of poses (bounds of s, figure, sprite, facing, step rule) and
//   ball flights (from, to, steps, height rule, shadow);
// - walking groups: n figures on one path, the first at a distance from t,
//   each next one a spacing further;
// - static poses: figures at fixed spots stepping with t.
//
// The special cases (the batted ball, the infield and outfield plays in
// turn, the base running) are code on top of the family. Script state that
// lives from tick to tick (walkers' steps, the long-toss drifts, the pitch
// kinds, the alternation) is kept in one DrillState.
#pragma once

#include <array>
#include <cstdint>

#include "screens/school/ground_clock.h"
#include "screens/school/ground_engine.h"
#include "screens/school/ground_walk.h"
#include "season/training/ground_setup.h"

namespace school {

// What the scripts read of the day.
struct DrillDay {
  std::array<std::uint8_t, GROUND_CONFIG_BYTES> config{};
  bool indoor = false;  // the indoor menu: most drills go into the hall
  bool moved = false;   // the rainy-day menu: some drills go into the training room
  bool camp = false;
  bool special = false;  // the intra-squad game
  int camp_kind = 0;     // 17 and 18: the two camp sites
  bool own_ground = false;
  bool ground_usable = true;  // the club may use the ground today
  bool ground_idle = false;   // nobody practises on the ground
  int weather = 0;            // 0 fine, 1 rain, 2 snow
  int month = 0;              // 0 = January
  bool school_day = true;     // not a holiday, vacation, Saturday or Sunday
  bool boys_school = false;
  int reputation = 0;
};

// Where a script draws: the canvas, the one ball of the scene, the tick
// count (its bit 0 paces the walkers) and the corner of the panel it draws
// in ((0, 0) on the ground).
struct DrillPen {
  GroundCanvas& canvas;
  GroundBall& ball;
  std::uint32_t tick_count = 0;
  int ox = 0;
  int oy = 0;

  void Figure(int x, int y, int type, int direction, int step) const {
    Ground_DrawActor(canvas, ox + x, oy + y, type, direction, step);
  }
  // The ball raised by h above (x, y), its shadow at (x + sdx, y + sdy).
  void Ball(int x, int y, int h, int sdx, int sdy) const {
    Ground_DrawBallShadow(canvas, ox + x + sdx, oy + y + sdy);
    Ground_DrawBallInFlight(canvas, ball, ox + x, oy + y - h);
  }
};

// ---- The family ------------------------------------------------------------------

enum StepRule : std::int8_t {
  STEP_FIXED = 0,  // step = arg
  STEP_S = 1,      // step = s - s0 + arg
  STEP_T = 2,      // step = t + arg
};

// A figure of a cyclic script and its pose outside the active rows.
struct DrillFigure {
  std::int16_t x, y;  // from the script's anchor
  std::int8_t sprite, facing;
  std::int8_t rule = STEP_FIXED;
  std::int8_t arg = 0;
};

// While s0 <= s <= s1 the figure takes this pose, shifted by (dx, dy).
struct DrillPose {
  std::int16_t s0, s1;
  std::int8_t figure;
  std::int8_t sprite, facing;
  std::int8_t rule;
  std::int8_t arg;
  std::int8_t dx = 0, dy = 0;
};

enum HeightRule : std::int8_t {
  HEIGHT_NONE = 0,
  HEIGHT_ARC = 1,   // sin(pi k / steps) x height
  HEIGHT_FLY = 2,   // sin(k / 16) x 100
  HEIGHT_ROLL = 3,  // no height, no shadow: the ball picture as a figure (type 32)
};

// While s0 <= s <= s1 the ball is k = s - s0 steps along from -> to, k x D /
// steps (D = Ground_Distance), raised by the height rule, its shadow at
// `shadow` from the line.
struct DrillFlight {
  std::int16_t s0, s1;
  PathPoint from, to;
  std::int16_t steps;
  std::int8_t rule;
  std::int8_t height;
  PathPoint shadow;
};

struct CycleScript {
  int n;
  const DrillFigure* figures;
  int figure_count;
  const DrillPose* poses;
  int pose_count;
  const DrillFlight* flights;
  int flight_count;
};

// Draws a cyclic script at anchor (ax, ay) at step s of its cycle; the
// figures in their listed order, then the ball.
void Ground_RunCycle(const DrillPen& pen, const CycleScript& script, int ax, int ay, int s, int t);

// The ball of a flight row at step s (nothing outside its rows); its place
// on the line and its height.
struct FlightPoint {
  int x, y, h;
};
FlightPoint Ground_FlightAt(const DrillFlight& f, int ax, int ay, int s);

// Heights in pixels, truncated toward zero.
int Ground_ArcHeight(int k, int steps, int height);
int Ground_FlyHeight(int k);
int Ground_BounceHeight(int k);

// A walking group: n figures of a sprite on a path; figure 0 at distance
// d0, figure i at d0 + i x spacing; sorted by y and drawn lower over higher
// with step (animation step + i). Paths wrap.
inline constexpr int kMaxWalkers = 50;
using WalkerArray = std::array<GroundActor, kMaxWalkers>;
void Ground_RunWalkers(const DrillPen& pen, WalkerArray& actors, const PathPoint* path, int sprite, int n, int d0,
                       int spacing, int dx = 0, int dy = 0);

// Static poses: n figures at their spots, step t + i x k.
struct DrillSpot {
  std::int16_t x, y;
  std::int8_t facing;
};
void Ground_RunPoses(const DrillPen& pen, const DrillSpot* spots, int n, int sprite, int t, int k);

// ---- Script state -------------------------------------------------------------------

enum WalkerGroup : int {
  WALK_LAPS = 0,
  WALK_ROADWORK,
  WALK_CAMP_ROADWORK,
  WALK_JOGGING,
  WALK_BASE_RUNNING,
  WALK_FINAL_RUN,
  WALK_TEAM_LAPS,
  WALK_STAIRS,
  WALK_TRACK,
  WALK_HIGH_JUMPER,
  WALK_SOCCER_JOGGING,
  WALK_GROUPS
};

// The walkers of the background life: rows of up to eight students.
inline constexpr int kLifeRows = 13;
inline constexpr int kLifeWalkers = 8;
inline constexpr int kGameActors = 12;

struct DrillState {
  std::array<WalkerArray, WALK_GROUPS> walkers{};
  std::array<std::array<GroundActor, kLifeWalkers>, kLifeRows> life{};
  std::array<GroundActor, kGameActors> game{};
  std::array<std::uint8_t, 2> pitch_kind = {0, 1};  // the breaking-ball pitchers' next pitches
  std::array<PathPoint, 3> drift{};                 // the long-toss partners step back
  PathPoint batted_landing{};                       // where the batting practice's hit lands
  PathPoint hit_target{};                           // where the hit-ball drill's ball flies
  PathPoint hall_hit{};                             // and the hall batting's
  bool infield_playing = false;                     // the fungo: the outfield play starts
  int play_step = 0;
  bool jog_started = false;
};

// The program's one state, and its reset (a new program, tests).
DrillState& Ground_DrillState();
void Ground_ResetDrills();

// ---- The drills -----------------------------------------------------------------------

extern const CycleScript kPitchingScript;      // battery 0, N 54
extern const CycleScript kBreakingBallScript;  // battery 1, N 56
extern const CycleScript kBattingScript;       // main 0 and 4, N 62
extern const CycleScript kHitBallScript;       // main 1, N 42
extern const CycleScript kInfieldPlay;         // main 2, N 83
extern const CycleScript kOutfieldPlay;        // main 2, N 99
extern const CycleScript kInfieldDrill;        // main 3, N 72
extern const CycleScript kLongTossScript;      // pair 1, N 112
extern const CycleScript kTossBattingScript;   // item 8, N 25
extern const CycleScript kBuntingScript;       // throw 1, N 42
extern const CycleScript kCatcherScript;       // throw 0, N 47

// The bends of the breaking balls: per kind, the offset at s 12..19.
inline constexpr int kBendSteps = 8;
extern const PathPoint kPitchBends[3][kBendSteps];

void Ground_DrawPitching(const DrillPen& pen, DrillState& st, int count, int t, bool breaking);
void Ground_DrawBatting(const DrillPen& pen, DrillState& st, int count, int t, bool coach);
void Ground_DrawHitBall(const DrillPen& pen, DrillState& st, int count, int t);
// One tick of the infield and outfield plays in turn.
void Ground_DrawFungo(const DrillPen& pen, DrillState& st, int count);
void Ground_DrawInfieldDrill(const DrillPen& pen, int count, int t);
void Ground_DrawHelpers(const DrillPen& pen, int main_variant, int count, int t);
void Ground_DrawJogging(const DrillPen& pen, DrillState& st, int count, int t);
void Ground_DrawLongToss(const DrillPen& pen, DrillState& st, int count, int t);
void Ground_DrawSwing(const DrillPen& pen, int count, int t);
void Ground_DrawTossBatting(const DrillPen& pen, int count, int t);
void Ground_DrawRoadwork(const DrillPen& pen, DrillState& st, int count, int t, bool own_ground);
void Ground_DrawCampRoadwork(const DrillPen& pen, DrillState& st, int count, int t);
void Ground_DrawExercise(const DrillPen& pen, int count, int t);
void Ground_DrawLaps(const DrillPen& pen, DrillState& st, int count, int t, WalkerGroup group = WALK_LAPS);
void Ground_DrawBaseRunning(const DrillPen& pen, DrillState& st, int count, int t);
void Ground_DrawBunting(const DrillPen& pen, int count, int t);
void Ground_DrawCatcherPractice(const DrillPen& pen, int t);
// The coach (sprite 90) standing at a spot, stepping with t.
void Ground_DrawCoach(const DrillPen& pen, int x, int y, int facing, int t);

// Phase 2: four figures and ten runners on the zigzag of the final run,
// and the whole team's laps.
void Ground_DrawFinalRun(const DrillPen& pen, DrillState& st, int lap_runners, int t);

// The drills of the configuration on the ground in phase 1, in the
// dispatcher's order, by the indoor and moved-indoors rules.
void Ground_DrawGroundDrills(const DrillPen& pen, DrillState& st, const DrillDay& day, int t);

// ---- Life around the ground --------------------------------------------------------------

// Spectators by the reputation (none below 200, then one per 200 up to
// three), on a school without a ground of its own, not a boys' school, on
// a fine day with somebody practising.
int Ground_SpectatorCount(const DrillDay& day);
void Ground_DrawSpectators(const DrillPen& pen, const DrillDay& day, int t);
// The bus on the road to the club's own ground and the student at its stop.
void Ground_DrawBus(const DrillPen& pen, DrillState& st, const DrillDay& day, int t);
// Other clubs: on the whole ground when the club may not use it, else the
// track runners and six soccer players at the top right.
void Ground_DrawOtherClubs(const DrillPen& pen, DrillState& st, bool whole_ground, int t);
// Everything around the ground in phase 1 (not on a camp day).
void Ground_DrawLife(const DrillPen& pen, DrillState& st, const DrillDay& day, int t);

// ---- The intra-squad game ---------------------------------------------------------------

// One frame of the game's play at t (0-299; nothing from 300 on).
void Ground_PlayIntraSquadGame(const DrillPen& pen, DrillState& st, int t);

// ---- The inset panels ----------------------------------------------------------------------

// Which panels the configuration opens, and where: the training room at
// the left; the staircase at the right when the training room has items
// 14, 15 or 1, else at the left; on an indoor day the hall, at the right
// when the training room is occupied.
struct GroundPanels {
  bool training_room = false;
  bool staircase = false;
  bool staircase_right = false;
  bool hall = false;
  bool hall_right = false;
};
GroundPanels Ground_PanelsOf(const DrillDay& day);

// The panels and the drills inside them (while the clock is in phase 1,
// with or without a running scene).
void Ground_DrawPanels(const DrillPen& pen, DrillState& st, const DrillDay& day, int t);

extern const CycleScript kHallPitchingScript;  // N 53
extern const CycleScript kHallBreakingScript;  // N 59
extern const CycleScript kHallBattingScript;   // N 48
extern const CycleScript kHallInfieldScript;   // N 65
extern const CycleScript kHallBuntingScript;   // N 38
extern const CycleScript kHallTossScript;      // N 35
extern const PathPoint kHallSlideFirst, kHallSlideLast;

// Inside the training room (relative to its corner).
void Ground_DrawPresses(const DrillPen& pen, int count, int t);
void Ground_DrawMachines(const DrillPen& pen, int count, int t);
void Ground_DrawCircuit(const DrillPen& pen, int count, int t);  // up to ten
void Ground_DrawTrainerWalk(const DrillPen& pen, int count, int t);
// The stair runners on the map's staircase path (the right one with the panel at the right).
void Ground_DrawStairRuns(const DrillPen& pen, DrillState& st, int count, int t, bool right);
// Inside the hall (relative to its corner).
void Ground_DrawHallLaps(const DrillPen& pen, int count, int t);
void Ground_DrawHallPitching(const DrillPen& pen, int t, bool breaking);
void Ground_DrawHallBatting(const DrillPen& pen, DrillState& st, int helpers, int t);
void Ground_DrawHallShuttle(const DrillPen& pen, int count, int t);
void Ground_DrawHallInfield(const DrillPen& pen, int t);
void Ground_DrawHallBaseRunning(const DrillPen& pen, int count, int t);
void Ground_DrawHallBunting(const DrillPen& pen, int count, int t);
void Ground_DrawHallTossBatting(const DrillPen& pen, int count, int t);

}  // namespace school
