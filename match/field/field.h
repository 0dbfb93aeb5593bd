// The field model: actor movement, the field's angle, polar and distance
// helpers, the nearest-actor list, ball flight with its wall bounces, the
// ground map with its zone tests, and the calls that end a play when the
// ball leaves the playing field.
//
// Conversions from double to an integer truncate toward zero; values the
// game keeps in 16-bit fields wrap when stored.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "match/context.h"
#include "match/field/field_services.h"

// --- Fixed tables ------------------------------------------------------------

// Bases: [0] second base (also a neutral point), [1] first, [2] second,
// [3] third, [4] home plate.
extern const FieldPoint16 kBasePositions[5];
// Where fielders 1..6 gather during a mound visit.
extern const FieldPoint16 kMoundVisitPoints[6];
// The pitcher stands this far below his table position.
constexpr int kPitcherOffsetY = 32;

// Animation rows: byte 0 the row's number, 1 zero, 2 a frame count for the
// drawing, 3 the hold flag (1 stops on the last frame, 0 loops), 4..49 the
// picture frames ended by 255 and followed by the index a looping row
// restarts at.
constexpr int kActionRows = 60;
constexpr int kActionRowBytes = 50;
constexpr int kActionFirstFrame = 4;
// The rows (tables.cpp), read without a call by the figures' animation
// step on every frame.
extern const std::array<std::array<std::uint8_t, kActionRowBytes>, kActionRows> kActionTable;
// The row of an action 0..59.
inline const std::uint8_t* Field_ActionRow(int action) {
  assert(action >= 0 && action < kActionRows);
  return kActionTable[static_cast<std::size_t>(action)].data();
}

// Actions named by the field play.
constexpr int kActionStand = 0;
constexpr int kActionRun = 4;
constexpr int kActionRunnerRun = 11;
constexpr int kActionRunnerStop = 12;

// Resets every actor as the end of the opening scene does: hidden, speed
// 6.0, the per-play bytes cleared.
void Field_ResetActors(MatchContext& m);
// The per-play bytes of one actor as every play start resets them:
// drawCache 255, playFlags [2] 255 and [0], [1], [4], [6..9] 0 ([3], [5]
// kept), labelFlag 0.
void Actor_ResetPlayBytes(MatchActor& a);

// --- Movement ----------------------------------------------------------------

// Places the actor at (x, y) and prepares a straight move to (tx, ty).
void Actor_SetMove(MatchActor& a, double x, double y, double tx, double ty);
// Performs n sub-steps of the move; the displayed position goes to x and y
// (z is not written). 255 when the move was already complete, else 0.
std::uint8_t Actor_Step(MatchActor& a, double& x, double& y, double& z, int n);
// The same without the completion test: the actor keeps going along its
// line past the target. Always 0.
std::uint8_t Actor_StepFree(MatchActor& a, double& x, double& y, double& z, int n);
// framesToTarget = the frames the current move takes at the actor's speed.
void Actor_CountFramesToTarget(MatchActor& a);
// Facing code 0..7 from the direction of the vector (unchanged for a zero
// vector).
void Actor_Face8(MatchActor& a, int x0, int y0, int x1, int y1);
void Actor_SetAction(MatchContext& m, int actor, int action);

// The frame count the counter answers for a move that would never end.
constexpr std::int32_t kFramesNever = 9999;

// --- Geometry helpers ----------------------------------------------------------

// Field angle 0..359 of the vector from point 0 to point 1 (180 for a zero
// vector).
int Field_VectorAngle(int x0, int y0, int x1, int y1);
// The point at a field angle and distance from home plate / from an origin.
void Field_PolarToField(std::int16_t& x, std::int16_t& y, int angle, std::int32_t distance);
void Field_PolarFromPoint(std::int16_t& x, std::int16_t& y, int originX, int originY, int angle,
                          std::int32_t distance);
double Field_Distance(double x0, double y0, double x1, double y1);

// --- Nearest-actor list ---------------------------------------------------------

// All 45 entries empty (actor 255, distance 100000).
void Actor_ClearDistanceList(MatchContext& m);
// Entry `entry` becomes actor `id` at the distance between the two points.
void Actor_DistanceToPoint(MatchContext& m, int id, int entry, int x0, int y0, int x1, int y1);
// Sorts all 45 entries by distance (ties keep their order) and returns the
// actor of entry 0; the second sorts the first `count` entries only.
std::uint8_t Actor_SortByDistance(MatchContext& m);
std::uint8_t Actor_SortFirstByDistance(MatchContext& m, int count);
// The field view's depth order in its own list (FieldState::drawNearest):
// every active actor keyed by its y, sorted as the list above, so that
// figures further up the field come first.
void Field_SortDrawList(MatchContext& m);
// The same list by the sort of all 45 entries.
void Field_SortDrawListWhole(MatchContext& m);

// --- Ball flight -------------------------------------------------------------------

// Trajectory modes.
constexpr int kFlightLive = 1;          // the live batted or loose ball
constexpr int kFlightToCatchHeight = 2; // pre-computation ends at height 15
constexpr int kFlightRollFar = 10;      // range x 100: a ball sent rolling far
constexpr int kFlightThrowAim = 98;     // catch height, caller's target, stops at a wall
constexpr int kFlightThrow = 99;        // caller's target; arrives at it
constexpr int kFlightPrecompute = 0;

// Flight step results.
constexpr std::uint8_t kFlightInAir = 0;
constexpr std::uint8_t kFlightWall = 254;
constexpr std::uint8_t kFlightDown = 255;

// Sets up the ball's flight from the BallFlight values and the ball's start
// point and pre-computes it to where it comes down. flag 1 = no wall grace.
void Ball_Trajectory(MatchContext& m, int mode, int flag);
// The first part of Ball_Trajectory alone: the time reset, the launch
// speeds, and for the modes that fly toward a range (all but the throws)
// the target and its copy moved by the distance flown until the ball comes
// down to the mode's landing height.
void Ball_MoveTargetByRange(MatchContext& m, int mode);
// Advances the flight by one frame (two time steps).
std::uint8_t Ball_StepFlight(MatchContext& m, double& x, double& y, double& z, int mode);
// Flight angle of the path from the latest sample.
void Ball_UpdateFlightAngle(MatchContext& m, double height, double distance);
// 255 when the ball bounced off a wall at (x, y) (its direction has been
// reflected), else 0.
std::uint8_t Ball_CheckWall(MatchContext& m, double height, double x, double y);
// Moves the view by ViewFollowMode.
void Field_ScrollToBall(MatchContext& m);
// Both path tables emptied (x, y, height -1, time 0) and the count 0.
void Field_ClearPathTables(MatchContext& m);

// --- Ground map and zones -----------------------------------------------------------

// Sets the limits, the wall table and the outfield depths of a stadium map.
void Field_SetStadium(MatchContext& m, GroundMapKind kind);
// The map a match kind plays on: practice matches the practice ground, the
// prefectural tournaments (kinds 1, 2, 4) the prefectural map, all others
// the national stadium.
GroundMapKind Field_GroundMapForMatchKind(int matchKind);
// "mask\mask1.dat", "mask\mask2.dat", "mask\mask4.dat".
const char* Field_GroundMapFileName(GroundMapKind kind);
// Copies a map file's contents into the grid: up to 185,122 bytes; the rest
// of a short file stays 0.
void Field_SetGroundMapBytes(MatchContext& m, const std::uint8_t* data, std::size_t size);
// Reads the map file at `path` (a program path). false, with the map as it
// was, when it cannot be opened or is not exactly kGroundFileBytes long.
bool Field_ReadGroundMap(MatchContext& m, const char* path);

// The stadium tables: limits, wall rows and outfield depths.
struct StadiumTables {
  std::uint8_t lastWallCode;
  std::uint8_t foulBandStart;
  std::int32_t outfieldDepth;
  std::int32_t outfieldInShift;
  const WallRow* walls;  // codes 4..lastWallCode
};
StadiumTables Field_StadiumTables(GroundMapKind kind);

// The code of the cell holding point (x, y); 2 (stands) outside the grid.
std::uint8_t Field_CellCode(const MatchContext& m, double x, double y);
// The foul-line judgement of a cell code 0 or 3 at (x, y).
std::uint8_t Field_MapCode(int x, int y, std::uint8_t code);
// The judged code at a point: the cell code with the foul lines applied.
std::uint8_t Field_GroundCodeAt(const MatchContext& m, double x, double y);

// Zones: 2 beyond the fence, 1 foul, 0 fair.
std::uint8_t Field_BallZone(const MatchContext& m);
std::uint8_t Field_ZoneAt(const MatchContext& m, int x, int y);
bool Field_BallOutOfPlay(const MatchContext& m);
bool Field_IsBlockedAt(const MatchContext& m, int x, int y);

// --- Calls when the ball leaves the playing field ------------------------------

// At every ground contact: 255 when the play ended (over the fence, out of
// play), else 0.
std::uint8_t Ball_CheckGround(MatchContext& m);
// The ball came down beyond the fence (mode 0) or left the picture beyond
// it (mode 1): a home run, or a ground-rule double when it had bounced.
void Ball_OverFence(MatchContext& m, int mode);
// The live ball left the field picture elsewhere.
void Ball_LeaveField(MatchContext& m);
// The three foul calls: the ball reached the stands; its first contact is
// on foul ground; a fielder touched it on its first bounce in foul ground.
void Ball_CallFoulOutOfPlay(MatchContext& m);
void Ball_CallFoulOnGround(MatchContext& m);
void Ball_CallFoulByFielder(MatchContext& m);
