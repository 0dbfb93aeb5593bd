// Fuzz target: a ground-map file read into a match, then looked up, flown
// over and checked.
//
// Input: 8 bytes of flight parameters (stadium, launch angle, speed,
// direction, start point, bounces), then the map file's bytes (any length;
// a short file leaves the rest of the map at 0).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "match/field/field.h"
#include "tools/forge/ground_map_check.h"

namespace {

constexpr std::size_t kHeader = 8;

void Fly(MatchContext& m, const std::uint8_t* p) {
  MatchActor& ball = m.actors[kActorBall];
  m.field.play = FieldPlayState{};
  m.playStatus = kBallLive;
  m.field.flight = BallFlight{};
  m.field.paths.count = 0;
  ball = MatchActor{};
  const double x = (p[4] * 7) % 1700 - 20;
  const double y = (p[5] * 7) % 1820 - 20;
  ball.startX = ball.x = x;
  ball.startY = ball.y = y;
  BallFlight& f = m.field.flight;
  f.launchAngle = static_cast<std::int16_t>(p[1] % 91);
  f.speed = static_cast<std::int16_t>(30 + p[2] % 100);
  f.direction = static_cast<std::int16_t>((p[3] * 3) % 361);
  f.startHeight = 24;
  f.targetX = f.targetCopyX = x;
  f.targetY = f.targetCopyY = y;
  f.passX = f.passY = -1000;
  m.field.play.battedDirection = f.direction;
  m.field.play.thrownBall = p[6] & 1;
  Ball_Trajectory(m, (p[6] & 2) ? kFlightToCatchHeight : kFlightPrecompute, p[6] & 4 ? 1 : 0);
  int bounces = p[7] % 6;
  for (int frame = 0; frame < 400; ++frame) {
    const std::uint8_t r = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightLive);
    if (r == kFlightInAir) continue;
    if (m.playStatus == kBallDead || bounces-- == 0) break;
    m.field.play.bounceCount = static_cast<std::uint8_t>(m.field.play.bounceCount + 1);
    if (r == kFlightDown && Ball_CheckGround(m) == 255) break;
    // Off again from where it is, as a bounce or a wall contact sets it up.
    ball.startX = ball.x;
    ball.startY = ball.y;
    f.targetX = f.targetCopyX = ball.x;
    f.targetY = f.targetCopyY = ball.y;
    f.speed = static_cast<std::int16_t>(f.speed / 2 + 1);
    Ball_Trajectory(m, kFlightPrecompute, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  static const std::unique_ptr<MatchContext> context = std::make_unique<MatchContext>();
  MatchContext& m = *context;
  const auto kind = static_cast<GroundMapKind>(data[0] % 3);
  Field_SetStadium(m, kind);
  Field_SetGroundMapBytes(m, data + kHeader, size - kHeader);

  for (int y = -8; y < kFieldHeight + 8; y += 37)
    for (int x = -8; x < kFieldWidth + 8; x += 41) {
      m.field.play.battedDirection = static_cast<std::int16_t>(x % 360);
      (void)Field_ZoneAt(m, x, y);
      (void)Field_IsBlockedAt(m, x, y);
      (void)Ball_CheckWall(m, y % 120, x, y);
    }
  Fly(m, data);
  (void)forge::GroundMap_Check(data + kHeader, size - kHeader, kind);
  return 0;
}
