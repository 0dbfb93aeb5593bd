// The play set-up's short cuts against the plain computations they replace:
// the choice of the fielder who goes for a batted ball places again only the
// fielders whose placing would change something and finds the nearest
// fielder without the nearest-actor list, and must leave the match exactly
// as placing every fielder and sorting the list at every path point does.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "tests/match/play_fixture.h"

namespace {

using playtest::PlayFixture;

TEST_F(PlayFixture, ChoosingTheFielderPlacesAsIfEveryFielderWerePlacedAtEveryPoint) {
  UseStadium(GroundMapKind::National);
  std::mt19937_64 gen(31);
  std::uniform_int_distribution<int> low(0, 15), high(16, 85), speed(10, 150), dir(0, 359), reaction(0, 25),
      run(3, 9);
  int bunts = 0, fallbacks = 0;
  for (int i = 0; i < 300; ++i) {
    FieldPlayState& play = m.field.play;
    const int angle = i % 3 == 0 ? low(gen) : high(gen);
    const int v = speed(gen);
    // Mostly fair directions, some foul, some straight up the middle (where
    // fielders standing alike on either side are equally near).
    int direction = i % 5 == 0 ? dir(gen) : (dir(gen) % 90 + 315) % 360;
    if (i % 4 == 1) direction = 0;
    for (int k = 1; k <= 9; ++k) {
      m.actors[k].reaction = static_cast<std::int16_t>(reaction(gen));
      m.actors[k].speed = run(gen);
      // Some still in the running action of the last play, part way through
      // its frames: placing them starts their animation over.
      if ((i + k) % 3 == 0) {
        m.actors[k].action = kActionRun;
        m.actors[k].frameIndex = 3;
        m.actors[k].spriteFrame = 2;
        m.actors[k].frameMode = 2;
      }
    }
    const bool bunt = i % 7 == 0;
    m.atBat.batterWord = bunt ? kOrderBunt : 0;
    bunts += bunt ? 1 : 0;

    PrecomputeBattedBall(angle, v, direction);
    play.bounceCount = 0;
    m.playStatus = kBallLive;
    Field_ComputeShiftPositions(m);
    if (direction == 0) {
      // The shortstop and the left fielder mirror the second baseman and the
      // right fielder: a ball up the middle is equally near to each pair.
      auto& pos = m.field.fielderPositions;
      pos[6] = {static_cast<std::int16_t>(2 * kHomeX - pos[4].x), pos[4].y};
      pos[7] = {static_cast<std::int16_t>(2 * kHomeX - pos[9].x), pos[9].y};
    }

    auto plain = std::make_unique<MatchContext>(m);
    const std::uint8_t chosen = Field_ChooseFieldingFielder(m);
    const std::uint8_t plainChosen = field::ChooseFieldingFielder(*plain, true);
    ASSERT_EQ(chosen, plainChosen) << "ball " << i;
    for (int a = 0; a < kActorCount; ++a)
      ASSERT_EQ(std::memcmp(&m.actors[a], &plain->actors[a], sizeof(MatchActor)), 0) << "ball " << i << " actor " << a;
    ASSERT_EQ(m.field.live.meetEntryIndex, plain->field.live.meetEntryIndex) << i;
    ASSERT_EQ(play.meetBounceCount, plain->field.play.meetBounceCount) << i;
    ASSERT_EQ(play.foulFlag, plain->field.play.foulFlag) << i;
    for (int e = 0; e < kNearestEntries; ++e) {
      ASSERT_EQ(m.field.nearest[e].actor, plain->field.nearest[e].actor) << i;
      ASSERT_EQ(m.field.nearest[e].distance, plain->field.nearest[e].distance) << i;
    }
    fallbacks += m.field.live.meetEntryIndex == m.field.paths.count ? 1 : 0;
  }
  EXPECT_GT(bunts, 0);
  EXPECT_GT(fallbacks, 0) << "some balls reach nobody in time";
}

}  // namespace
