// A play on the open large park with the fielders at their positions, for
// the throw and base-check tests: fielder f holds the ball, runners can be
// put on their way to a base with a given number of frames still to run.
#pragma once

#include "match/field/throwing.h"
#include "tests/match/play_fixture.h"

namespace throwtest {

class ThrowFixture : public playtest::PlayFixture {
 protected:
  ThrowFixture() {
    Prepare();
    UseOpenGround();
    Field_ResetFieldingState(m);
    for (int f = 1; f <= 9; ++f) {
      MatchActor& a = m.actors[f];
      const FieldPoint16 p = m.field.fielderPositions[static_cast<std::size_t>(f)];
      Actor_SetMove(a, p.x, p.y, p.x, p.y);
      a.state = kStateStand;
      a.active = 1;
      a.throwPower = 60;
      a.timer = 0;
      a.playFlags[2] = 255;
      Actor_ResetPlayBytes(a);
    }
    m.field.live.cutoffMan = 255;
    m.field.play.runnerPlay = 0;
  }

  // Fielder f at (x, y) with the ball in his hand.
  void GiveBall(int f, int x, int y) {
    MatchActor& a = m.actors[f];
    Actor_SetMove(a, x, y, x, y);
    MatchActor& ball = m.actors[kActorBall];
    ball.x = ball.exactX = ball.startX = x;
    ball.y = ball.exactY = ball.startY = y;
    ball.z = 24;
    ball.active = 0;
    m.playStatus = kBallHeld;
    m.field.play.ballHolder = static_cast<std::uint8_t>(f);
    a.state = 8;
  }

  // The ball loose at (x, y), z: in flight, rolling or lying still.
  MatchActor& LooseBall(double x, double y, double z) {
    MatchActor& ball = m.actors[kActorBall];
    ball.x = ball.exactX = x;
    ball.y = ball.exactY = y;
    ball.z = z;
    ball.active = 1;
    return ball;
  }

  // Sets the ground cells covering field units [x0, x1) x [y0, y1).
  void PaintGround(int x0, int y0, int x1, int y1, std::uint8_t code) {
    for (int cy = y0 / 4; cy < (y1 + 3) / 4 && cy < kGroundRows; ++cy)
      for (int cx = x0 / 4; cx < (x1 + 3) / 4 && cx < kGroundColumns; ++cx)
        m.field.ground.bytes[static_cast<std::size_t>(cy * kGroundColumns + cx)] = code;
  }

  void Place(int f, int x, int y) {
    MatchActor& a = m.actors[f];
    Actor_SetMove(a, x, y, x, y);
  }

  // Fielder f stands on base `base`, covering it.
  void Cover(int f, int base) {
    const FieldPoint16 p = kBasePositions[base];
    Place(f, p.x, p.y);
    m.actors[f].coverRole = static_cast<std::uint8_t>(base);
    m.actors[f].backupFlagA = 1;
    m.actors[f].backupFlagB = 1;
  }

  // The runner of slot s (figure 10 + s) at (x, y) running for base
  // `target` with `frames` frames still to run.
  void Runner(int s, int target, int x, int y, int frames) {
    RunnerSlot& r = m.runners[s];
    r = RunnerSlot{};
    r.actor = static_cast<std::int8_t>(kActorFirstBatter + s);
    r.origin = static_cast<std::int8_t>(s);
    r.base = static_cast<std::int8_t>(s);
    r.target = static_cast<std::int8_t>(target);
    MatchActor& a = m.actors[r.actor];
    const FieldPoint16 p = kBasePositions[target];
    Actor_SetMove(a, x, y, p.x, p.y);
    a.framesToTarget = frames;
    a.framesDone = 0;
    a.state = 20;
    a.active = 1;
  }
};

}  // namespace throwtest
