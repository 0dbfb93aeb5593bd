/*
 * Moves the practice scene's figures and settles how they are drawn. Ground_WalkPath turns an
 * actor's walked distance into a position, a direction and an animation step; Ground_ActorFrame
 * converts direction and step into a picture frame, and Ground_SortByDepth orders the figures. A
 * path is an array closed by kPathEnd, which the loops rely on to stop. Distances follow the
 * longer axis, so a diagonal costs no more than a straight line.
 */
#include "screens/school/ground_walk.h"

#include <cstdlib>

namespace school {
namespace {

bool IsEnd(const PathPoint& p) { return p.x == kPathEnd.x && p.y == kPathEnd.y; }

int Distance(const PathPoint& a, const PathPoint& b) { return Ground_Distance(a.x, a.y, b.x, b.y); }

}  // namespace

const SpriteType* Ground_SpriteType(int type) {
  if (type < 0 || type >= kSpriteTypeCount) return nullptr;
  return &kSpriteTypes[type];
}

int Ground_ActorFrame(int type, int direction, int step) {
  const SpriteType* t = Ground_SpriteType(type);
  if (t == nullptr || t->frames == 0 || t->directions == 0) return -1;
  // With 10 frames, direction 2 and step 13 give 2 * 10 + 3 = frame 23.
  const int s = static_cast<std::uint8_t>(step) % t->frames;
  int d = direction % t->directions;
  // The remainder keeps the sign of the direction: -1 % 8 is -1, which becomes 7.
  if (d < 0) d += t->directions;
  return d * t->frames + s;
}

int Ground_Distance(int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0);
  const int dy = std::abs(y1 - y0);
  return dx > dy ? dx : dy;
}

PathPoint Ground_StepToward(int x0, int y0, int x1, int y1, int d) {
  const int dx = x1 - x0;
  const int dy = y1 - y0;
  // Without this return, equal points would divide by a zero dy below.
  if (dx == 0 && dy == 0) return {static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0)};
  int sx = 0;
  int sy = 0;
  // The longer axis moves the full d and the other in proportion: from (0, 0) to (10, 4) with d =
  // 5 gives (5, 2). The divisor is the longer side, so it is not zero here.
  if (std::abs(dy) < std::abs(dx)) {
    sx = dx < 0 ? -d : d;
    sy = dy * sx / dx;
  } else {
    sy = dy < 0 ? -d : d;
    sx = dx * sy / dy;
  }
  return {static_cast<std::int16_t>(x0 + sx), static_cast<std::int16_t>(y0 + sy)};
}

int Ground_PathLength(const PathPoint* path) {
  int length = 0;
  // An empty path must stop here, because the loop starts by reading path[1].
  if (IsEnd(path[0])) return 0;
  for (int i = 0; !IsEnd(path[i + 1]); ++i) length += Distance(path[i], path[i + 1]);
  return length;
}

void Ground_WalkPath(const PathPoint* path, GroundActor& actor, std::uint32_t tick_count) {
  if (IsEnd(path[0])) return;
  if (actor.walked < 0) actor.walked = 0;
  int r = actor.walked;
  int i = 0;
  PathPoint from = path[0];
  PathPoint to = path[0];
  if (Ground_PathLength(path) == 0) {
    // Nothing to walk along: the loop below would wrap for ever.
    actor.x = path[0].x;
    actor.y = path[0].y;
  } else {
    // Uses up whole segments until the rest lies inside one. On (0, 0), (10, 0), (10, 10) a
    // distance of 23 leaves 13, then 3, meets the end, and restarts at (3, 0) with walked set to
    // 3. Nothing joins the last point to the first, so the actor jumps back.
    for (;;) {
      if (IsEnd(path[i + 1])) {
        i = 0;
        actor.walked = r;  // start over from the first point with what is left
      }
      const int s = Distance(path[i], path[i + 1]);
      if (s > r) break;
      r -= s;
      ++i;
    }
    from = path[i];
    to = path[i + 1];
    const PathPoint at = Ground_StepToward(from.x, from.y, to.x, to.y, r);
    actor.x = at.x;
    actor.y = at.y;
  }
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  int direction = 0;
  if (std::abs(dx) > std::abs(dy)) {
    const bool left = dx < 0;
    if (actor.type == 1) {
      direction = left ? DIR_RIGHT : DIR_LEFT;  // its sheet has the side rows exchanged
    } else {
      direction = left ? DIR_LEFT : DIR_RIGHT;
    }
  } else {
    // Map y grows downward. Exact diagonals also land here, and a path without length faces down.
    direction = to.y < from.y ? DIR_UP : DIR_DOWN;
  }
  actor.walked += 2;
  actor.step = static_cast<std::uint8_t>(actor.step + (tick_count & 1U));
  const SpriteType* t = Ground_SpriteType(actor.type);
  // Leaves before the remainders below, which would divide by zero.
  if (t == nullptr || t->frames == 0 || t->directions == 0) {
    actor.direction = static_cast<std::int8_t>(direction);
    return;
  }
  actor.base = 0;
  actor.step = static_cast<std::uint8_t>(actor.step % t->frames);
  actor.direction = static_cast<std::int8_t>(direction % t->directions);
}

void Ground_SortByDepth(std::int32_t* keys, int* items, int n) {
  for (int i = 1; i < n; ++i) {
    const std::int32_t key = keys[i];
    const int item = items[i];
    int j = i - 1;
    // The strict comparison leaves equal keys in their given order, so figures at the same y do
    // not swap.
    while (j >= 0 && keys[j] > key) {
      keys[j + 1] = keys[j];
      items[j + 1] = items[j];
      --j;
    }
    keys[j + 1] = key;
    items[j + 1] = item;
  }
}

}  // namespace school
