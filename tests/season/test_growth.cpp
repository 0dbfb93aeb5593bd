#include <gtest/gtest.h>

#include <vector>

#include "season/events/practice_report.h"
#include "season/training/growth.h"
#include "tests/season/season_fixture.h"

namespace {

using seasontest::ChangedBytes;
using seasontest::DrawScript;
using seasontest::MakeOrdinaryPlayer;

TEST(GrowthTest, ClampAdd) {
  struct Case {
    int value, ceiling, amount, result;
  } cases[] = {
      {250, 200, 1, 200},  // a raise pulls a value above its ceiling down to it
      {250, 200, -1, 249},  // a lowering has no upper clamp
      {5, 10, 3, 8},       {8, 10, 3, 10}, {10, 10, 0, 10}, {2, 10, -5, 0},
      {900, 999, 150, 999}, {0, 40000, 30000, 30000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Train_ClampAdd(c.value, c.ceiling, c.amount), c.result) << c.value << " " << c.ceiling << " " << c.amount;
  }
}

// Every growth kind changes exactly the bytes of the field it names (the
// strength kinds in particular: kind 0 the word at +93, kind 7 the word at
// +95).
TEST(GrowthTest, EachKindChangesItsOwnField) {
  struct Case {
    int kind;
    std::vector<int> bytes;
  } cases[] = {
      {0, {93}},   {1, {99}},   {2, {115}},  {6, {115}},  {7, {95}},   {8, {109}},  {9, {110}},  {10, {111}},
      {11, {112}}, {12, {113}}, {13, {114}}, {14, {228}}, {15, {231}}, {16, {242, 243}},
      {17, {141}}, {18, {144}}, {19, {148}}, {20, {152}}, {21, {157}}, {22, {160}}, {23, {164}},
      {24, {202, 203, 204, 205, 206, 207, 208, 209, 210}}, {25, {224}}, {26, {}}, {99, {}},
  };
  PlayerRecord base;
  MakeOrdinaryPlayer(base, 0, 1);
  base.mental_112_limit = 255;
  base.teamwork_limit = 255;
  base.breaking[0] = 2;
  base.breaking[1] = 3;
  base.stamina_limit = 20;
  for (int k = 2; k < 6; ++k) base.breaking_limit[k] = 0;  // balls he cannot learn stay at 0
  for (const Case& c : cases) {
    PlayerRecord p = base;
    Train_RaiseAbility(p, c.kind, 1);
    EXPECT_EQ(ChangedBytes(base, p), c.bytes) << "kind " << c.kind;
  }
  // The amount is a signed byte: 255 lowers by one.
  PlayerRecord p = base;
  Train_RaiseAbility(p, GROW_CONTACT, 255);
  EXPECT_EQ(p.contact, base.contact - 1);
}

TEST(GrowthTest, ByteValuesWithWideCeilingsNeverWrap) {
  PlayerRecord p;
  MakeOrdinaryPlayer(p, 0, 3);
  p.arm_max = 400;
  p.arm = 250;
  p.batting_rank_limit = 300;
  p.batting_rank = 254;
  p.fielding_max[3] = 1000;
  p.fielding[3] = 253;
  Train_RaiseArm(p, 20);
  Train_RaisePair148(p, 5);
  Train_RaiseFielding(p, 9, 3);
  EXPECT_EQ(p.arm, 255);
  EXPECT_EQ(p.batting_rank, 255);
  EXPECT_EQ(p.fielding[3], 255);

  // Growth points stop the same way, and count the byte's top as the ceiling.
  p.arm = 254;
  p.arm_growth = 250;
  Train_AddArmPoints(p, 10, GROWTH_THRESHOLD);
  EXPECT_EQ(p.arm, 255);
  EXPECT_EQ(p.arm_growth, GROWTH_THRESHOLD);
}

TEST(GrowthTest, KindTwentyFourRaisesEveryPositionToItsOwnCeiling) {
  PlayerRecord p;
  MakeOrdinaryPlayer(p, 0, 5);
  for (int q = 0; q < 9; ++q) {
    p.fielding[q] = static_cast<U8>(q);
    p.fielding_max[q] = q + 3;
  }
  Train_RaiseAbility(p, GROW_FIELDING_ALL, 5);
  for (int q = 0; q < 9; ++q) EXPECT_EQ(p.fielding[q], q + 3) << q;
}

TEST(GrowthTest, GrowthPoints) {
  Practice_Report() = PracticeReport{};
  PlayerRecord p;
  MakeOrdinaryPlayer(p, 7, 2);
  p.contact = 9;
  p.contact_growth = 0;
  Train_AddContactPoints(p, 200, GROWTH_THRESHOLD);
  EXPECT_EQ(p.contact, 9);
  EXPECT_EQ(p.contact_growth, 200);
  EXPECT_EQ(Practice_Report().rows[7][REPORT_CONTACT], 0);
  Train_AddContactPoints(p, 100, GROWTH_THRESHOLD);
  EXPECT_EQ(p.contact, 10);
  EXPECT_EQ(p.contact_growth, 45);
  EXPECT_EQ(Practice_Report().rows[7][REPORT_CONTACT], 10);

  // A negative amount counts as its unsigned byte: -1 is 255 points.
  Train_AddEyePoints(p, -1, GROWTH_THRESHOLD);
  EXPECT_EQ(p.eye, 9);
  EXPECT_EQ(p.eye_growth, 0);
  EXPECT_EQ(Practice_Report().rows[7][REPORT_EYE], 9);

  // At the ceiling the value stays, the counter holds the threshold and the
  // report is not written.
  Practice_Report() = PracticeReport{};
  p.bunt = 15;
  p.bunt_max = 15;
  p.bunt_growth = 100;
  Train_AddBuntingPoints(p, 200, GROWTH_THRESHOLD);
  EXPECT_EQ(p.bunt, 15);
  EXPECT_EQ(p.bunt_growth, GROWTH_THRESHOLD);
  EXPECT_EQ(Practice_Report().rows[7][REPORT_BUNT], 0);

  // Reaching the ceiling also leaves the counter at the threshold.
  p.running = 14;
  p.running_growth = 200;
  Train_AddRunningPoints(p, 100, GROWTH_THRESHOLD);
  EXPECT_EQ(p.running, 15);
  EXPECT_EQ(p.running_growth, GROWTH_THRESHOLD);
  EXPECT_EQ(Practice_Report().rows[7][REPORT_RUNNING], 15);

  // Wide values and the per-position entries land in their own counters.
  p.stamina = 8;
  p.pitching_growth[9] = 250;
  Train_AddStaminaPoints(p, 10, GROWTH_THRESHOLD);
  EXPECT_EQ(p.stamina, 9);
  EXPECT_EQ(p.pitching_growth[9], 5);
  p.fielding_growth[4] = 254;
  Train_AddFieldingPoints(p, 3, 4, GROWTH_THRESHOLD);
  EXPECT_EQ(p.fielding[4], 9);
  EXPECT_EQ(Practice_Report().rows[7][REPORT_FIELDING], 9);
}

TEST(GrowthTest, GrowthAmountDrawsAtTheEnds) {
  struct Case {
    int current, base, forced, result;
    std::size_t draws;
  } cases[] = {
      {13, 5, 2, 3, 1}, {12, 5, 0, 5, 0}, {6, 5, 0, 5, 0}, {5, 5, 0, 6, 0}, {4, 5, 0, 6, 0}, {3, 5, 3, 8, 1},
  };
  for (const Case& c : cases) {
    DrawScript script({c.forced});
    EXPECT_EQ(Train_GrowthAmount(c.current, c.base), c.result) << c.current;
    EXPECT_EQ(script.draws().size(), c.draws) << c.current;
  }
}

TEST(GrowthTest, PitchStyleFollowsSpeedAndBalls) {
  PlayerRecord p;
  MakeOrdinaryPlayer(p, 0, 0);
  p.pitch_repertoire = 2;
  p.speed = 9;
  p.pitching_growth[2] = 254;
  Train_AddPitchSpeedPoints(p, 1, GROWTH_THRESHOLD);
  EXPECT_EQ(p.speed, 10);
  EXPECT_EQ(p.pitch_repertoire, 5);

  // Ball 3 becomes his best at 3: its style, +3 with the fast ball.
  p.breaking[0] = 2;
  p.breaking[3] = 2;
  p.pitching_growth[3 + 3] = 254;
  Train_AddBreakingBallPoints(p, 1, 3, GROWTH_THRESHOLD);
  EXPECT_EQ(p.breaking[3], 3);
  EXPECT_EQ(p.pitch_repertoire, 6);
  // Another ball above it keeps the style.
  p.breaking[1] = 5;
  p.pitch_repertoire = 1;
  p.pitching_growth[3 + 3] = 254;
  Train_AddBreakingBallPoints(p, 1, 3, GROWTH_THRESHOLD);
  EXPECT_EQ(p.pitch_repertoire, 1);
}

TEST(GrowthTest, LearningANewBall) {
  DirectorRecord d{};
  struct Case {
    int coaching;
    std::vector<int> known;  // balls already thrown
    std::vector<std::int32_t> forced;
    int learned;  // -1: none; the counter is then 255
  } cases[] = {
      {50, {}, {}, 1},
      {50, {1}, {}, -1},
      {150, {1}, {1, 2}, 2},          // redrawn until an unknown ball comes up
      {300, {1, 2, 3, 4}, {}, -1},
      {500, {1, 2, 3, 4}, {4, 0}, 0},
      {999, {0, 1, 2, 3, 4}, {5}, 5},
  };
  for (const Case& c : cases) {
    PlayerRecord p;
    MakeOrdinaryPlayer(p, 0, 0);
    for (int k : c.known) p.breaking[k] = 4;
    d.abilities[1] = static_cast<U16>(c.coaching);
    Rec_SetU8(p, 254, 250);
    DrawScript script(c.forced);
    Train_AddPitchLearningPoints(p, d, 10, GROWTH_THRESHOLD);
    EXPECT_EQ(script.draws().size(), c.forced.size()) << c.coaching;
    if (c.learned < 0) {
      EXPECT_EQ(Rec_U8(p, 254), 255) << c.coaching;
    } else {
      EXPECT_EQ(Rec_U8(p, 254), 5) << c.coaching;
      EXPECT_EQ(p.breaking[c.learned], 1) << c.coaching;
    }
  }
  // Below the threshold only the counter moves.
  PlayerRecord p;
  MakeOrdinaryPlayer(p, 0, 0);
  Train_AddPitchLearningPoints(p, d, 10, GROWTH_THRESHOLD);
  EXPECT_EQ(Rec_U8(p, 254), 10);
}

TEST(GrowthTest, SeasonGrowth) {
  Game_Reset();
  SchoolRecord school{};
  school.first_years = 2;
  TeamBlock& team = Game_State().team;
  MakeOrdinaryPlayer(team[0], 0, 3);
  MakeOrdinaryPlayer(team[1], 1, 0);  // a first-year pitcher without a ball learns none
  team[0].strength = 100;
  const PlayerRecord fielder = team[0];

  DrawScript script;
  Train_SimulateSeasonGrowth(team, school, 0);
  const std::vector<seasontest::Draw> fielder_draws = {
      {-50, 100}, {30, 130}, {-10, 80}, {0, 3}, {0, 3}, {0, 2}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}};
  std::vector<seasontest::Draw> pitcher_draws = {{-50, 100}, {30, 130}, {-10, 80}, {0, 3}, {0, 3}, {0, 3}, {0, 3}};
  pitcher_draws.insert(pitcher_draws.end(), fielder_draws.begin() + 3, fielder_draws.end());
  std::vector<seasontest::Draw> all = fielder_draws;
  all.insert(all.end(), pitcher_draws.begin(), pitcher_draws.end());
  EXPECT_EQ(script.draws(), all);

  EXPECT_GE(team[0].strength, 100 + 150);
  EXPECT_EQ(team[0].strength_max, team[0].strength);  // strength refilled to its maximum
  EXPECT_GE(team[0].experience, 255);
  EXPECT_EQ(team[0].fielding[0], fielder.fielding[0]);  // only his own position grows
  for (int k = 0; k < 6; ++k) EXPECT_EQ(team[1].breaking[k], 0);
  EXPECT_EQ(team[1].pitch_repertoire, 0);

  // Once: marked players are skipped, the others marked.
  Rec_SetU8(team[0], 1144, 1);
  const PlayerRecord marked = team[0];
  DrawScript second;
  Train_SimulateSeasonGrowth(team, school, 1);
  EXPECT_EQ(ChangedBytes(marked, team[0]), std::vector<int>{});
  EXPECT_EQ(Rec_U8(team[1], 1144), 1);
  EXPECT_EQ(second.draws().size(), pitcher_draws.size());
}

TEST(GrowthTest, SeasonGrowthOfAPitchersBalls) {
  Game_Reset();
  SchoolRecord school{};
  school.third_years = 1;
  TeamBlock& team = Game_State().team;
  MakeOrdinaryPlayer(team[0], 0, 0);
  Player_SetYear(team[0], 2);
  team[0].breaking[2] = 1;
  team[0].speed = 12;
  team[0].speed_max = 12;
  // Draws: strength, experience, +110, four pitching raises, ball 2 by 2,
  // then the new ball 4 by 1 + 1.
  const std::int32_t K = DrawScript::kKeep;
  DrawScript script({K, K, K, 0, 0, 0, 0, 1, 4, 1});
  Train_SimulateSeasonGrowth(team, school, 0);
  EXPECT_EQ(team[0].breaking[2], 3);
  EXPECT_EQ(team[0].breaking[4], 2);
  EXPECT_EQ(team[0].pitch_repertoire, 2 + 3);  // best ball 2 at 3 with a fast ball
}

}  // namespace
