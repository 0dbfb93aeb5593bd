// Small helpers shared by the fielder sources.
#pragma once

#include <cmath>
#include <cstdint>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/fielding.h"
#include "match/field/play.h"

namespace fielding {

using field::Trunc32;

inline MatchActor& Ball(MatchContext& m) { return m.actors[kActorBall]; }
inline const MatchActor& Ball(const MatchContext& m) { return m.actors[kActorBall]; }

inline bool HeldOrDead(const MatchContext& m) { return m.playStatus == kBallHeld || m.playStatus == kBallDead; }
inline bool Thrown(const MatchContext& m) { return m.field.play.thrownBall == 1; }
inline bool Bounced(const MatchContext& m) { return m.field.play.bounceCount != 0; }
inline bool IsInfielder(int f) { return f >= 1 && f <= 6; }
inline bool IsOutfielder(int f) { return f >= 7 && f <= 9; }

inline void Stand(MatchContext& m, int f) {
  m.actors[f].state = kStateStand;
  Actor_SetAction(m, f, kActionStand);
}

// Facing from the fielder's whole position to the ball, or to where the
// ball's flight began.
inline void FaceBall(MatchContext& m, int f) {
  MatchActor& a = m.actors[f];
  const MatchActor& b = Ball(m);
  Actor_Face8(a, Trunc32(a.x), Trunc32(a.y), Trunc32(b.x), Trunc32(b.y));
}
inline void FaceBallStart(MatchContext& m, int f) {
  MatchActor& a = m.actors[f];
  const MatchActor& b = Ball(m);
  Actor_Face8(a, Trunc32(a.x), Trunc32(a.y), Trunc32(b.startX), Trunc32(b.startY));
}

// The distance between the whole positions of two figures.
inline double WholeDistance(const MatchActor& a, const MatchActor& b) {
  return Field_Distance(Trunc32(a.x), Trunc32(a.y), Trunc32(b.x), Trunc32(b.y));
}

inline bool Present(const MatchContext& m, int slot) {
  const int a = m.runners[slot].actor;
  return a >= 0 && a < kActorCount;
}

// Every runner slot empty, holding or out.
inline bool RunnersSettled(const MatchContext& m) {
  for (int s = 0; s < 4; ++s) {
    const RunnerSlot& r = m.runners[s];
    if (Present(m, s) && r.holding != 1 && r.out != 1) return false;
  }
  return true;
}

inline void StopSecondChaser(MatchContext& m) {
  if (const std::optional<int> s = Field_Fielder(m.field.live.secondChaser)) Stand(m, *s);
}

// The ball is no longer in flight.
inline void BallOutOfFlight(MatchContext& m) {
  Ball(m).active = 0;
  m.field.play.secondStepFlag = 0;
}

// One out more (below three): the lamps, the pitcher's outs in his
// statistics and in the fielding side's tally.
void CountOut(MatchContext& m);
// The catch pose after a take: low or high glove for a low ball or one that
// bounced, the fly pose otherwise.
void TakePose(MatchContext& m, int f);
// The runners' frozen bytes of slots 3..0 when an infielder takes the ball
// with fewer than two out, or takes a throw.
void FreezeRunners(MatchContext& m, int f);
// The runners must tag up: the mark and slots 3, 2, 1.
void ArmTagUp(MatchContext& m);
// The runs waiting for the end of the play are dropped.
void DropPendingRuns(MatchContext& m);
// The fielding side's player record behind fielder f, or none.
PlayerRecord* FielderPlayer(MatchContext& m, int f);

}  // namespace fielding
