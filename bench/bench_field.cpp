// The field model: setting up a batted ball's flight (with the run to its
// landing point that the play start makes), flying it frame by frame over a
// stadium map, counting a fielder's frames across the field, and making
// and checking a stadium's ground map.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "match/field/field.h"
#include "tools/forge/ground_map.h"
#include "tools/forge/ground_map_check.h"

namespace {

struct Park {
  std::unique_ptr<MatchContext> ctx = std::make_unique<MatchContext>();
  MatchContext& m = *ctx;
  Park() {
    Field_SetStadium(m, GroundMapKind::National);
    const std::vector<std::uint8_t> map = forge::GroundMap_Render(GroundMapKind::National);
    Field_SetGroundMapBytes(m, map.data(), map.size());
  }
  void Launch(int angle, int speed, int direction) {
    MatchActor& ball = m.actors[kActorBall];
    m.field.play = FieldPlayState{};
    m.field.paths.count = 0;
    ball.startX = ball.x = 830;
    ball.startY = ball.y = 1524;
    BallFlight& f = m.field.flight;
    f = BallFlight{};
    f.launchAngle = static_cast<std::int16_t>(angle);
    f.speed = static_cast<std::int16_t>(speed);
    f.direction = static_cast<std::int16_t>(direction);
    f.startHeight = 24;
    f.targetX = f.targetCopyX = 830;
    f.targetY = f.targetCopyY = 1524;
    f.passX = f.passY = -1000;
    Ball_Trajectory(m, kFlightPrecompute, 1);
  }
};

void BM_TrajectoryLongFly(benchmark::State& state) {
  Park park;
  for (auto _ : state) {
    park.Launch(40, 110, 20);
    benchmark::DoNotOptimize(park.m.field.play.landingPoint);
  }
}
BENCHMARK(BM_TrajectoryLongFly);

// The whole flight of a deep fly to the fence, frame by frame.
void BM_LiveFlightToTheFence(benchmark::State& state) {
  Park park;
  for (auto _ : state) {
    park.Launch(40, 104, 20);
    MatchActor& ball = park.m.actors[kActorBall];
    int frames = 0;
    while (Ball_StepFlight(park.m, ball.x, ball.y, ball.z, kFlightLive) == kFlightInAir) ++frames;
    benchmark::DoNotOptimize(frames);
  }
}
BENCHMARK(BM_LiveFlightToTheFence);

void BM_CountFramesAcrossTheField(benchmark::State& state) {
  MatchActor a;
  a.speed = 6;
  for (auto _ : state) {
    Actor_SetMove(a, 439, 680, 1283, 678);
    Actor_CountFramesToTarget(a);
    benchmark::DoNotOptimize(a.framesToTarget);
  }
}
BENCHMARK(BM_CountFramesAcrossTheField);

void BM_RenderGroundMap(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(forge::GroundMap_Render(GroundMapKind::National));
}
BENCHMARK(BM_RenderGroundMap)->Unit(benchmark::kMillisecond);

void BM_CheckGroundMap(benchmark::State& state) {
  const std::vector<std::uint8_t> map = forge::GroundMap_Render(GroundMapKind::National);
  for (auto _ : state)
    benchmark::DoNotOptimize(forge::GroundMap_Check(map.data(), map.size(), GroundMapKind::National));
}
BENCHMARK(BM_CheckGroundMap)->Unit(benchmark::kMillisecond);

}  // namespace
