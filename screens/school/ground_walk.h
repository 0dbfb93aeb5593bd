// The practice scene's figures: frame arithmetic of the sprite types, the
// walk along waypoint paths, and the order figures are drawn in.
#pragma once

#include <cstdint>

#include "screens/school/ground_layout.h"
#include "screens/school/sprite_types.h"

namespace school {

// One moving figure of the scene.
struct GroundActor {
  std::int8_t type = 0;  // sprite type 0..96
  std::int16_t x = 0;    // position on the map
  std::int16_t y = 0;
  std::int8_t direction = 0;
  std::uint8_t step = 0;    // animation step
  std::uint16_t base = 0;   // base frame of the type
  std::int32_t walked = 0;  // distance along the path (a script may set it below 0 before its start)
};

// Directions of the walking sprites.
enum GroundDirection : int {
  DIR_DOWN = 0,
  DIR_RIGHT = 2,
  DIR_UP = 4,
  DIR_LEFT = 6,
};

// The type's table entry, or null for a type outside 0..96.
const SpriteType* Ground_SpriteType(int type);

// The picture frame of a type facing a direction at an animation step:
// step mod frames (as a byte), the direction brought into 0..directions - 1;
// -1 for a type without frames or directions.
int Ground_ActorFrame(int type, int direction, int step);

// max(|x1 - x0|, |y1 - y0|): how far apart two points are on the map.
int Ground_Distance(int x0, int y0, int x1, int y1);

// The point d along the line from (x0, y0) to (x1, y1), measured on the
// longer axis (integer division toward zero). Equal points give the start.
PathPoint Ground_StepToward(int x0, int y0, int x1, int y1, int d);

// Length of a path: the sum of the distances of its segments.
int Ground_PathLength(const PathPoint* path);

// Places an actor on a path by its walked distance, wrapping to the first
// point with what is left past the end; turns it along the segment, moves
// it on 2 pixels and advances its step every other tick (bit 0 of the tick
// count). A negative distance counts as 0; on a path without length the
// actor stands at the first point.
void Ground_WalkPath(const PathPoint* path, GroundActor& actor, std::uint32_t tick_count);

// Stable insertion sort of n keys in ascending order, moving the parallel
// items with them: figures sorted by y are drawn lower over higher.
void Ground_SortByDepth(std::int32_t* keys, int* items, int n);

}  // namespace school
