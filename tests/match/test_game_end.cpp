// The end-of-match test: walk-offs and the home side ahead after the top
// of the ninth, the innings limit of practice and tournament matches, and
// the run margins that call a game.
#include <gtest/gtest.h>

#include <memory>

#include "match/context.h"
#include "match/flow/flow.h"

namespace {

TEST(GameEnd, TableOfMarginsLimitsAndWalkOffs) {
  struct Case {
    const char* name;
    int kind;  // MatchKind
    int half;  // 0 = top of the 1st
    int outs;
    int first, second;  // runs of the side batting first / second
    int over, endCode, called;
  } const cases[] = {
      {"10-0 after the top of the 3rd", 4, 4, 3, 0, 10, 1, 2, 1},
      {"9-0 after the top of the 3rd goes on", 4, 4, 3, 0, 9, 0, 0, 0},
      {"10-0 in the top of the 3rd, side not out yet", 4, 4, 2, 0, 10, 0, 0, 0},
      {"7-0 after the top of the 6th goes on", 4, 10, 3, 0, 7, 0, 0, 0},
      {"7-0 after the top of the 7th", 4, 12, 3, 0, 7, 1, 2, 1},
      {"bottom of the 7th reaching 7 ahead ends at once", 4, 13, 1, 1, 8, 1, 1, 1},
      {"visitors 10 ahead after the bottom of the 1st", 4, 1, 3, 10, 0, 1, 0, 1},
      {"visitors 9 ahead after the bottom of the 1st go on", 4, 1, 3, 9, 0, 0, 0, 0},
      {"practice match tied after the bottom of the 9th is a draw", 0, 17, 3, 3, 3, 1, 0, 0},
      {"tournament match tied after the bottom of the 9th goes on", 4, 17, 3, 3, 3, 0, 0, 0},
      {"tournament match tied after the bottom of the 14th goes on", 4, 27, 3, 5, 5, 0, 0, 0},
      {"tournament match tied after the bottom of the 15th is a draw", 4, 29, 3, 5, 5, 1, 0, 0},
      {"home side ahead after the top of the 9th", 4, 16, 3, 2, 3, 1, 1, 0},
      {"home side behind after the top of the 9th plays on", 4, 16, 3, 3, 2, 0, 0, 0},
      {"walk-off in the bottom of the 9th", 4, 17, 1, 3, 4, 1, 1, 0},
      {"walk-off in the bottom of the 12th", 1, 23, 2, 6, 7, 1, 1, 0},
      {"visitors ahead after the bottom of the 9th", 0, 17, 3, 4, 3, 1, 0, 0},
      {"visitors ahead in the bottom of the 9th, side not out", 4, 17, 2, 4, 3, 0, 0, 0},
      {"the home side ahead in the bottom of the 8th goes on", 4, 15, 1, 1, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = std::make_unique<MatchContext>();
    m->setup.kind = static_cast<std::uint8_t>(c.kind);
    m->score.outs = static_cast<std::int8_t>(c.outs);
    m->score.runsFirst = static_cast<std::int8_t>(c.first);
    m->score.runsSecond = static_cast<std::int8_t>(c.second);
    Siai_CheckGameEnd(*m, c.half);
    EXPECT_EQ(m->score.matchOver, c.over);
    EXPECT_EQ(m->score.endCode, c.endCode);
    EXPECT_EQ(m->score.calledGame, c.called);
  }
}

// The home side ahead after the top of the 9th on a home run: the match
// is over only once the trotting batter-runner is home.
TEST(GameEnd, HomeRunTrotEndsTheTopOfTheNinthOnlyAtHome) {
  auto m = std::make_unique<MatchContext>();
  m->setup.kind = 4;
  m->score.outs = 3;
  m->score.runsFirst = 1;
  m->score.runsSecond = 2;
  m->runners[0].actor = 10;
  m->actors[10].state = 25;
  m->runners[0].target = 3;
  Siai_CheckGameEnd(*m, 16);
  EXPECT_EQ(m->score.matchOver, 0);
  m->runners[0].target = 4;
  m->runners[0].holding = 1;
  Siai_CheckGameEnd(*m, 16);
  EXPECT_EQ(m->score.matchOver, 1);
  EXPECT_EQ(m->score.endCode, 1);
}

}  // namespace
