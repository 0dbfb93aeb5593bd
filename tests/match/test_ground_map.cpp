// The generated ground maps: deterministic output, the outline's walls, the
// checker on the maps and on broken variants, fence distances, and that the
// fence can be cleared but not by an ordinary fly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "match/context.h"
#include "match/field/field.h"
#include "tools/forge/ground_map.h"
#include "tools/forge/ground_map_check.h"

namespace {

constexpr GroundMapKind kKinds[] = {GroundMapKind::National, GroundMapKind::Prefectural, GroundMapKind::Practice};

std::string Joined(const std::vector<std::string>& problems) {
  std::string s;
  for (const std::string& p : problems) s += p + "\n";
  return s;
}

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

TEST(GroundMap, ForgeWritesTheThreeMapsDeterministically) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zrn_ground_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(folder);
  std::string error;
  ASSERT_TRUE(forge::GroundMap_WriteAll(folder, &error)) << error;
  const std::pair<GroundMapKind, const char*> files[] = {
      {GroundMapKind::National, "mask1.dat"}, {GroundMapKind::Prefectural, "mask2.dat"}, {GroundMapKind::Practice, "mask4.dat"}};
  for (const auto& [kind, name] : files) {
    std::ifstream in(folder / "mask" / name, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written.size(), 185122u) << name;
    EXPECT_EQ(written, forge::GroundMap_Render(kind)) << name;
    EXPECT_EQ(written[185120], 0);
    EXPECT_EQ(written[185121], 0);
  }
  std::filesystem::remove_all(folder);
}

// The maps are data delivered with the game: the same bytes on every
// machine and compiler.
TEST(GroundMap, MapsAreTheFrozenBytes) {
  EXPECT_EQ(Fnv1a(forge::GroundMap_Render(GroundMapKind::National)), 0x351f619a1e6c6f5bull);
  EXPECT_EQ(Fnv1a(forge::GroundMap_Render(GroundMapKind::Prefectural)), 0x8e76132972a31d3dull);
  EXPECT_EQ(Fnv1a(forge::GroundMap_Render(GroundMapKind::Practice)), 0xb17a2845c440c96full);
}

TEST(GroundMap, OutlineWallsFaceTheirTableAngles) {
  for (GroundMapKind kind : kKinds) {
    const StadiumTables t = Field_StadiumTables(kind);
    const std::vector<forge::GroundEdge> edges = forge::GroundMap_Outline(kind);
    ASSERT_EQ(edges.size(), static_cast<std::size_t>(t.lastWallCode - 3));
    std::vector<int> seen(t.lastWallCode + 1, 0);
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const forge::GroundEdge& e = edges[i];
      const forge::GroundEdge& next = edges[(i + 1) % edges.size()];
      SCOPED_TRACE("wall " + std::to_string(e.code));
      ASSERT_GE(e.code, 4);
      ASSERT_LE(e.code, t.lastWallCode);
      seen[e.code] += 1;
      // Closed outline, and each wall runs along its angle + 90 (clockwise
      // round the playing area), long enough to show in the map.
      EXPECT_DOUBLE_EQ(e.x1, next.x0);
      EXPECT_DOUBLE_EQ(e.y1, next.y0);
      const double length = std::hypot(e.x1 - e.x0, e.y1 - e.y0);
      EXPECT_GE(length, 30.0);
      const double run = std::atan2(e.x1 - e.x0, -(e.y1 - e.y0)) * 180 / 3.141592653589793;
      const double want = t.walls[e.code - 4].angle + 90;
      EXPECT_NEAR(std::remainder(run - want, 360.0), 0.0, 0.01);
    }
    for (int c = 4; c <= t.lastWallCode; ++c) EXPECT_EQ(seen[c], 1) << "wall " << c;
  }
}

TEST(GroundMap, CheckerPassesTheGeneratedMaps) {
  for (GroundMapKind kind : kKinds) {
    const std::vector<std::uint8_t> map = forge::GroundMap_Render(kind);
    EXPECT_EQ(Joined(forge::GroundMap_Check(map.data(), map.size(), kind)), "") << static_cast<int>(kind);
  }
}

}  // namespace

namespace {

// The generated map of a stadium loaded into a match.
class StadiumTest : public ::testing::Test {
 protected:
  StadiumTest() : ctx_(std::make_unique<MatchContext>()), m(*ctx_) {}
  void Load(GroundMapKind kind) {
    *ctx_ = MatchContext{};
    Field_SetStadium(m, kind);
    const std::vector<std::uint8_t> bytes = forge::GroundMap_Render(kind);
    Field_SetGroundMapBytes(m, bytes.data(), bytes.size());
  }
  // Distance in metres from home plate along a field angle to the first
  // cell out of play.
  double FenceMetres(int angle) {
    for (int d = 0; d < 2500; ++d) {
      std::int16_t x, y;
      Field_PolarToField(x, y, angle, d);
      const std::uint8_t c = Field_CellCode(m, x, y);
      if (c != kGroundFair && c != kGroundFoul) return d / 10.5;
    }
    return 0;
  }
  // Flies a batted ball until it comes down, hits a wall or leaves: 1 for a
  // home run, 0 otherwise.
  int HomeRun(int angle, int speed, int direction) {
    m.field.play = FieldPlayState{};
    m.playStatus = kBallLive;
    m.field.flight = BallFlight{};
    m.field.paths.count = 0;
    m.field.play.battedDirection = static_cast<std::int16_t>(direction);
    MatchActor& ball = m.actors[kActorBall];
    ball.startX = ball.x = 830;
    ball.startY = ball.y = 1524;
    BallFlight& f = m.field.flight;
    f.launchAngle = static_cast<std::int16_t>(angle);
    f.speed = static_cast<std::int16_t>(speed);
    f.direction = static_cast<std::int16_t>(direction);
    f.startHeight = 24;
    f.targetX = f.targetCopyX = 830;
    f.targetY = f.targetCopyY = 1524;
    f.passX = f.passY = -1000;
    Ball_Trajectory(m, kFlightPrecompute, 1);
    for (int frame = 0; frame < 500; ++frame) {
      const std::uint8_t r = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightLive);
      if (r == kFlightWall) return 0;
      if (r == kFlightDown) {
        if (m.field.play.homeRun == 1) return 1;
        if (m.playStatus == kBallDead) return 0;
        m.field.play.bounceCount = 1;
        Ball_CheckGround(m);
        return m.field.play.homeRun;
      }
    }
    return 0;
  }

  std::unique_ptr<MatchContext> ctx_;
  MatchContext& m;
};

TEST(GroundMap, CheckerRejectsBrokenMaps) {
  const std::vector<std::uint8_t> good = forge::GroundMap_Render(GroundMapKind::National);
  struct Case {
    const char* name;
    void (*spoil)(std::vector<std::uint8_t>&);
    const char* problem;  // the start of the first problem reported
  };
  const Case cases[] = {
      {"hole in the centre-field fence",
       [](std::vector<std::uint8_t>& b) {
         for (int cy = 55; cy < 70; ++cy)
           for (int cx = 205; cx < 210; ++cx)
             if (b[cy * kGroundColumns + cx] == 14) b[cy * kGroundColumns + cx] = 0;
       },
       "not sealed"},
      {"wall 9 missing",
       [](std::vector<std::uint8_t>& b) {
         for (std::uint8_t& c : b)
           if (c == 9) c = 8;
       },
       "wall code 9 missing"},
      {"short file", [](std::vector<std::uint8_t>& b) { b.pop_back(); }, "size 185121, expected 185122"},
      {"code above the last wall", [](std::vector<std::uint8_t>& b) { b[0] = 36; }, "code 36 in 1 cells"},
      {"walls swapped",
       [](std::vector<std::uint8_t>& b) {
         for (std::uint8_t& c : b) c = c == 14 ? 30 : c == 30 ? 14 : c;
       },
       "wall 14 faces 180 degrees"},
      {"pocket of play in the stands",
       [](std::vector<std::uint8_t>& b) { b[10 * kGroundColumns + 10] = 0; },
       "not sealed"},
      {"first base in the stands",
       [](std::vector<std::uint8_t>& b) { b[(1304 / 4) * kGroundColumns + 1033 / 4] = 5; },
       "no room in play around (1033, 1304)"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> map = good;
    c.spoil(map);
    const std::vector<std::string> problems = forge::GroundMap_Check(map.data(), map.size(), GroundMapKind::National);
    ASSERT_FALSE(problems.empty()) << c.name;
    EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << c.name << ": " << Joined(problems);
  }
}

TEST_F(StadiumTest, FenceDistancesFollowRealParks) {
  struct Case {
    GroundMapKind kind;
    double centreLow, centreHigh, lineLow, lineHigh;
  };
  for (const Case& c : {Case{GroundMapKind::National, 119, 120.5, 98, 101},
                        Case{GroundMapKind::Prefectural, 116, 117.5, 96, 99},
                        Case{GroundMapKind::Practice, 90.5, 92.5, 88, 91}}) {
    Load(c.kind);
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_GE(FenceMetres(0), c.centreLow);
    EXPECT_LE(FenceMetres(0), c.centreHigh);
    for (int line : {45, 315}) {
      EXPECT_GE(FenceMetres(line), c.lineLow) << line;
      EXPECT_LE(FenceMetres(line), c.lineHigh) << line;
    }
    EXPECT_NEAR(FenceMetres(45), FenceMetres(315), 0.2) << "mirror-symmetric";
  }
}

// The strongest batted ball (speed 114) clears the fence in every fair
// direction at some launch angle; an ordinary fly (80) never does. (A ball
// hit along 45 or 315 from its start at y 1524 flies a few units outside
// the foul lines through y 1516, so beyond the fence it lands in the
// stands; 44 and 316 are the last directions fair all the way.)
TEST_F(StadiumTest, FenceCanBeClearedButNotByAnOrdinaryFly) {
  for (GroundMapKind kind : kKinds) {
    Load(kind);
    for (int dir : {0, 8, 15, 22, 30, 38, 44, 316, 322, 330, 338, 345, 352}) {
      int best = 0, ordinary = 0;
      for (int angle = 20; angle <= 60; angle += 5) {
        best |= HomeRun(angle, 114, dir);
        ordinary |= HomeRun(angle, 80, dir);
      }
      EXPECT_EQ(best, 1) << "map " << static_cast<int>(kind) << ", direction " << dir;
      EXPECT_EQ(ordinary, 0) << "map " << static_cast<int>(kind) << ", direction " << dir;
    }
  }
}

}  // namespace
