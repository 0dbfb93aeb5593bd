// The player bot (player_bot.h) on the running program, at the fastest
// speed, one CTest test each: three seeds of a new game's April (its whole
// school year under ZRN_SOAK=1, the slow label) and three eight-school
// tournaments from the title. Under ZRN_SOAK=1 only: twenty ten-year
// careers to the ending and its HTML career report, and twenty tournaments
// at each speed. ZRN_BOT_SEED replays one seed, ZRN_BOT_SPEED plays one
// speed's tournaments, ZRN_BOT_TRACE prints every step as it is taken, and
// ZRN_BOT_STRICT=1 fails on the known faults too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "tests/app/player_bot.h"

namespace {

using playbot::Figures;
using playbot::Road;

class PlaySoakTest : public playbot::PlayerBot {
 protected:
  // One seed on a fresh program (the fixture's first program serves the
  // first seed).
  Figures PlayOne(Road road, std::uint32_t seed, int speed, bool fresh) {
    if (fresh) {
      PlayerBot::TearDown();
      PlayerBot::SetUp();
    }
    return Play(road, seed, speed);
  }
  void PlaySeeds(Road road, const std::vector<std::uint32_t>& seeds, int speed) {
    bool first = true;
    for (std::uint32_t seed : seeds) {
      const Figures f = PlayOne(road, seed, speed, !first);
      first = false;
      if (HasFailure()) return;
      (void)f;
    }
  }
};

constexpr int kFastest = 3;

TEST_F(PlaySoakTest, SeasonSeed1) { PlaySeeds(Road::Season, playbot::Seeds(1, 1), kFastest); }
TEST_F(PlaySoakTest, SeasonSeed2) { PlaySeeds(Road::Season, playbot::Seeds(2, 1), kFastest); }
TEST_F(PlaySoakTest, SeasonSeed3) { PlaySeeds(Road::Season, playbot::Seeds(3, 1), kFastest); }

TEST_F(PlaySoakTest, TournamentSeed1) { PlaySeeds(Road::Tournament, playbot::Seeds(1, 1), kFastest); }
TEST_F(PlaySoakTest, TournamentSeed2) { PlaySeeds(Road::Tournament, playbot::Seeds(2, 1), kFastest); }
TEST_F(PlaySoakTest, TournamentSeed3) { PlaySeeds(Road::Tournament, playbot::Seeds(3, 1), kFastest); }

// Ten-year careers to the ending: the soak only.
TEST_F(PlaySoakTest, Careers) {
  if (!playbot::Soak() && !std::getenv("ZRN_BOT_SEED")) GTEST_SKIP() << "the careers run under ZRN_SOAK=1";
  PlaySeeds(Road::Career, playbot::Seeds(101, 20), -1);
}

// Tournaments at each speed: one seed a speed by default, twenty under the
// soak.
TEST_F(PlaySoakTest, TournamentsAtEverySpeed) {
  const int count = playbot::Soak() ? 20 : 0;
  if (count == 0 && !std::getenv("ZRN_BOT_SEED")) GTEST_SKIP() << "the tournaments at every speed run under ZRN_SOAK=1";
  // ZRN_BOT_SPEED=<n> plays that speed's seeds alone (the speeds run side
  // by side in separate processes).
  const char* only = std::getenv("ZRN_BOT_SPEED");
  bool first = true;
  for (int speed = 0; speed <= 3 && !HasFailure(); ++speed) {
    if (only && std::atoi(only) != speed) continue;
    for (std::uint32_t seed : playbot::Seeds(201 + 100 * static_cast<std::uint32_t>(speed), count)) {
      PlayOne(Road::Tournament, seed, speed, !first);
      first = false;
      if (HasFailure()) return;
    }
  }
}

}  // namespace
