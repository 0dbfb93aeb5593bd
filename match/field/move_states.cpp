// The walking states: figures walking on, bowing and off in the opening
// scene, walking off at a change-over, gathering at the mound with a
// messenger from the bench, and a free-running overrun. Each steps the move
// the scene set up and takes its next state on arrival.
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"

using field::Trunc32;

namespace {

// One frame of the actor's move at trunc(speed) sub-steps; 255 when the
// move was already complete.
std::uint8_t Step(MatchActor& a) { return Actor_Step(a, a.x, a.y, a.z, Trunc32(a.speed)); }

// The frame of the bow row at which a bow is over.
constexpr int kBowEndIndex = 15;

}  // namespace

std::uint8_t Actor_WalkOff(MatchContext& m, int actor) {
  MatchActor& a = m.actors[actor];
  if (Step(a) == 255) {
    a.state = kStateNone;
    a.active = 0;
  }
  return 0;
}

std::uint8_t Actor_WalkToStand(MatchContext& m, int actor) {
  MatchActor& a = m.actors[actor];
  if (Step(a) == 255) a.state = kStateHold;
  return 0;
}

std::uint8_t Actor_WalkToFaceMound(MatchContext& m, int actor) {
  MatchActor& a = m.actors[actor];
  if (Step(a) == 255) {
    a.state = kStateHold;
    const auto& pos = m.field.fielderPositions;
    Actor_Face8(a, Trunc32(a.x), Trunc32(a.y), pos[1].x, (pos[1].y + pos[2].y) / 2);
    Actor_SetAction(m, actor, kActionStand);
  }
  return 0;
}

std::uint8_t Actor_Hold(MatchContext&, int) { return 0; }

std::uint8_t Actor_WaitBow(MatchContext& m, int actor) {
  MatchActor& a = m.actors[actor];
  if (a.frameIndex == kBowEndIndex) a.state = kStateBowed;
  return 0;
}

std::uint8_t Actor_OverrunStep(MatchContext& m, int actor) {
  MatchActor& a = m.actors[actor];
  Actor_StepFree(a, a.x, a.y, a.z, Trunc32(a.speed));
  if (a.speed < 0) {
    a.state = kStateAfterTake;
    a.speed = a.baseSpeed;
    return 0;
  }
  const double length = Field_Distance(Trunc32(a.startX), Trunc32(a.startY), Trunc32(a.targetX), Trunc32(a.targetY));
  if (length < 100) {
    a.state = kStateAfterTake;
    a.speed = a.baseSpeed;
  } else if (length < 250) {
    a.speed -= 0.5;
  } else {
    a.speed -= 0.3;
  }
  return 0;
}

std::uint8_t Actor_MoundVisitStep(MatchContext& m, int actor) {
  MatchActor& a = m.actors[actor];
  const bool topHalf = (m.progress.halfInning & 1) == 0;
  if (a.state == kStateGather || a.state == kStateMessengerOn) {
    if (Step(a) == 255) {
      if (actor == kMessenger && a.state == kStateMessengerOn) {
        a.state = kStateMessengerArrived;
        Actor_SetAction(m, actor, 46);
      } else {
        a.state = kStateGathered;
        Actor_SetAction(m, actor, kActionStand);
      }
    }
  }
  if (actor == kMessenger && a.state == kStateGather && a.y < 1436) {
    a.state = kStateMessengerBow;
    Actor_SetAction(m, actor, 43);
    a.facing = topHalf ? 3 : 5;
  }
  if (a.state == kStateMessengerBow && a.frameIndex == kBowEndIndex) {
    a.state = kStateMessengerOn;
    Actor_SetAction(m, actor, kActionRun);
    if (actor == kMessenger) Actor_SetMove(a, a.x, a.y, topHalf ? 860 : 800, 1343);
  }
  return 0;
}
