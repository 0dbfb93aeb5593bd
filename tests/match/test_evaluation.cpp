// Player evaluation: fatigue, the pitcher's and the batter's ratings, the
// defence values, the side set-up.
#include <array>
#include <functional>

#include "match/manager/tendencies.h"
#include "match_fixture.h"

namespace matchtest {
namespace {

using Values = std::array<int, 7>;

// Evaluates players under one altered condition at a time and compares the ratings left in the
// at-bat work area with figures worked out by hand. Most tests are tables: a case changes the
// records, Prepare sets up the two sides, a second change may add runners or thrown pitches, and
// then the evaluation runs. That order matters, because Prepare already takes the side pointers,
// the managers' support and the pitch weights. The remaining tests script the hot-streak draws or
// check the resets at a new batter and a new match.
Values PitchValues(const AtBatWork& a) {
  Values v{};
  for (int k = 0; k < 7; ++k) v[k] = a.pitchValue[k];
  return v;
}

// Copied like the values, with the six breaking balls first and the straight ball at index 6. The
// weights steer the choice of pitch and are kept apart from the values, so a change of condition
// does not move them.
Values PitchWeights(const AtBatWork& a) {
  Values v{};
  for (int k = 0; k < 7; ++k) v[k] = a.pitchWeight[k];
  return v;
}

// One pitcher with the pitches he has thrown and the fatigue level, from 0 to 5, that should
// result.
struct FatigueCase {
  int strength;
  int stamina;
  int pitcherSkill;  // in slot 2, 0 none
  // In slot 4 of fielder 2.
  int catcherSkill;
  int thrown;
  int level;
};

TEST(Evaluation, FatigueLevelFollowsCapacityAndPitchesThrown) {
  // A level begins one pitch above its threshold: at capacity 500, 66 pitches are still level 0
  // and 67 are level 1. At capacity 0 the five thresholds fall together, so the first pitch leads
  // straight to level 5.
  const FatigueCase cases[] = {
      // Strength 100, stamina 10: capacity 100, levels from 13, 21, 29, 37, 45.
      {100, 10, 0, 0, 0, 0},   {100, 10, 0, 0, 12, 0},  {100, 10, 0, 0, 13, 1},  {100, 10, 0, 0, 20, 1},
      {100, 10, 0, 0, 21, 2},  {100, 10, 0, 0, 28, 2},  {100, 10, 0, 0, 29, 3},  {100, 10, 0, 0, 36, 3},
      {100, 10, 0, 0, 37, 4},  {100, 10, 0, 0, 44, 4},  {100, 10, 0, 0, 45, 5},  {100, 10, 0, 0, 300, 5},
      // Capacity 500: thresholds 66, 100, 134, 168, 202.
      {500, 10, 0, 0, 66, 0},  {500, 10, 0, 0, 67, 1},  {500, 10, 0, 0, 101, 2}, {500, 10, 0, 0, 135, 3},
      {500, 10, 0, 0, 169, 4}, {500, 10, 0, 0, 202, 4}, {500, 10, 0, 0, 203, 5},
      // Stamina raises the factor: 100 x (50 / 100 + 0.9) = 140, first threshold 18.
      {100, 50, 0, 0, 18, 0},  {100, 50, 0, 0, 19, 1},
      // Capacity 0: every threshold is 0.
      {0, 10, 0, 0, 0, 0},     {0, 10, 0, 0, 1, 5},
      // Stamina skills of the pitcher add 200, the catcher's skill 39 adds 100.
      {100, 10, 45, 0, 40, 0}, {100, 10, 47, 0, 41, 1}, {100, 10, 0, 39, 26, 0}, {100, 10, 0, 39, 27, 1},
  };
  for (const FatigueCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strength << "/" << c.stamina << " skill " << c.pitcherSkill << "/"
                                    << c.catcherSkill << " thrown " << c.thrown);
    // A new match for each row, so that skills and tallies do not carry over into the next.
    MatchHarness h;
    h.Pitcher().strength_max = static_cast<U16>(c.strength);
    h.Pitcher().stamina = static_cast<U16>(c.stamina);
    SetSkill(h.Pitcher(), 2, c.pitcherSkill);
    SetSkill(h.Fielder(2), 4, c.catcherSkill);
    h.Prepare();
    h.SetPitchesThrown(c.thrown);
    // The last argument 0 leaves out the hot-streak draws that 1 asks for, so the level depends on
    // nothing random.
    Siai_EvalPlayers(h.m, h.m.atBat.pitcher, 0);
    EXPECT_EQ(h.m.atBat.fatigue, c.level);
  }
}

TEST_F(MatchFixture, PitchesOfAllAppearancesCountForFatigue) {
  Pitcher().strength_max = 100;
  Prepare();
  PitcherTally* t = m.side[Match_FieldingSide(m)].pitchers;
  t[0].player = 0;
  t[0].pitches = 20;
  t[1].player = 5;  // another pitcher in between
  t[1].pitches = 30;
  t[2].player = 0;
  t[2].pitches = 25;
  Siai_EvalPlayers(m, 0, 0);
  // Strength 100 puts level 5 at 45 pitches. The last appearance alone, 25, would give level 2 and
  // the first, 20, level 1, so both must have been added.
  EXPECT_EQ(m.atBat.fatigue, 5);  // 45 pitches
}

// A pitcher's evaluation with its two points of change. What Prepare reads, such as the
// half-inning, belongs in before; runners and thrown pitches go in after.
struct PitcherCase {
  const char* name;
  std::function<void(MatchHarness&)> before;  // before the sides are set up
  std::function<void(MatchHarness&)> after;   // after, before the evaluation
  int control, power, speed;
  Values values;
};

TEST(Evaluation, PitcherRatings) {
  auto none = [](MatchHarness&) {};
  // Condition shifts the three ratings and the seven values together: the best adds 1, the poor
  // one takes 1 and the worst takes 2, with 0 as the floor, so a value of 1 in the worst condition
  // ends at 0 and not -1. Fatigue 5 takes 5 in the same way: speed 10 becomes 5 and the straight
  // ball 6 becomes 1. A runner costs 1 of control, which skill 3 wins back and skill 4 doubles.
  const PitcherCase cases[] = {
      // Ratings 5, speed 10, values 3 3 0 0 0 0 and 5; delivery 0 adds 1 to values 3 and 6.
      {"ordinary", none, none, 5, 5, 10, {3, 3, 0, 1, 0, 0, 6}},
      {"delivery 1", [](MatchHarness& h) { Player_SetPitchingForm(h.Pitcher(), 2); }, none, 5, 5, 10, {3, 4, 0, 0, 0, 1, 5}},
      {"delivery 2", [](MatchHarness& h) { Player_SetPitchingForm(h.Pitcher(), 4); }, none, 5, 5, 10, {3, 3, 0, 0, 2, 0, 5}},
      {"delivery 3 (left arm)", [](MatchHarness& h) { Player_SetPitchingForm(h.Pitcher(), 7); }, none, 5, 5, 10,
       {3, 3, 0, 1, 0, 0, 6}},
      {"best condition", [](MatchHarness& h) { Player_SetCondition(h.Pitcher(), 0); }, none, 6, 6, 11,
       {4, 4, 1, 2, 1, 1, 7}},
      {"poor condition", [](MatchHarness& h) { Player_SetCondition(h.Pitcher(), 5); }, none, 4, 4, 9,
       {2, 2, 0, 0, 0, 0, 5}},
      {"worst condition, values clamped", [](MatchHarness& h) { Player_SetCondition(h.Pitcher(), 6); }, none, 3, 3, 8,
       {1, 1, 0, 0, 0, 0, 4}},
      // Against a human batting side the factor is 96 / 100 whatever the steadiness.
      {"human batting side", [](MatchHarness& h) { h.m.userSide[kSideFirst] = 1; }, none, 5, 5, 9,
       {2, 2, 0, 0, 0, 0, 5}},
      {"human side in an internet match", [](MatchHarness& h) {
         // The human side's factor is not applied in this kind of match: the speed stays 10, where
         // the row above has 10 x 96 / 100 = 9, and the breaking values stay 3 instead of 2.
         h.m.userSide[kSideFirst] = 1;
         h.m.setup.kind = kMatchKindInternet;
       }, none, 5, 5, 10, {3, 3, 0, 1, 0, 0, 6}},
      // Steadiness 34 gives x = 6 (a fifth, truncated): 15 x 86 / 100 = 12.
      {"steadiness 34, speed 15", [](MatchHarness& h) {
         // The steadiness is read from the teamwork field. The factor of 86 / 100 also cuts the
         // breaking values, 3 x 86 / 100 = 2, but leaves control and power alone.
         h.Pitcher().teamwork = 34;
         h.Pitcher().speed = 15;
       }, none, 5, 5, 12, {2, 2, 0, 0, 0, 0, 7}},
      {"fatigue 5", [](MatchHarness& h) { h.Pitcher().strength_max = 100; }, [](MatchHarness& h) { h.SetPitchesThrown(45); },
       0, 0, 5, {0, 0, 0, 0, 0, 0, 1}},
      {"runner on first", none, [](MatchHarness& h) { h.PutRunner(1, 5); }, 4, 5, 10, {3, 3, 0, 1, 0, 0, 6}},
      {"skill 1 (heavy ball)", [](MatchHarness& h) { SetSkill(h.Pitcher(), 0, 1); }, none, 5, 6, 10,
       {3, 3, 0, 1, 0, 0, 6}},
      {"skill 3 with a runner", [](MatchHarness& h) { SetSkill(h.Pitcher(), 1, 3); }, [](MatchHarness& h) { h.PutRunner(3, 5); },
       5, 5, 10, {3, 3, 0, 1, 0, 0, 6}},
      {"skill 3 without a runner", [](MatchHarness& h) { SetSkill(h.Pitcher(), 1, 3); }, none, 5, 5, 10,
       {3, 3, 0, 1, 0, 0, 6}},
      {"skill 4 with a runner", [](MatchHarness& h) { SetSkill(h.Pitcher(), 4, 4); }, [](MatchHarness& h) { h.PutRunner(2, 5); },
       3, 5, 10, {3, 3, 0, 1, 0, 0, 6}},
      {"skill 4 in the unread sixth slot", [](MatchHarness& h) { SetSkill(h.Pitcher(), 5, 4); }, [](MatchHarness& h) { h.PutRunner(2, 5); },
       4, 5, 10, {3, 3, 0, 1, 0, 0, 6}},
      {"slow starter, 35 pitches", [](MatchHarness& h) { SetSkill(h.Pitcher(), 0, 5); }, [](MatchHarness& h) { h.SetPitchesThrown(35); },
       5, 5, 8, {1, 1, 0, 0, 0, 0, 4}},
      {"slow starter, 36 pitches", [](MatchHarness& h) { SetSkill(h.Pitcher(), 0, 5); }, [](MatchHarness& h) { h.SetPitchesThrown(36); },
       5, 5, 11, {4, 4, 1, 2, 1, 1, 7}},
      {"catcher's skill 22", [](MatchHarness& h) { SetSkill(h.Fielder(2), 3, 22); }, none, 6, 5, 10,
       {3, 3, 0, 1, 0, 0, 6}},
      {"control 0 and a runner, clamped", [](MatchHarness& h) { h.Pitcher().control = 0; }, [](MatchHarness& h) { h.PutRunner(1, 5); },
       0, 5, 10, {3, 3, 0, 1, 0, 0, 6}},
      // Top of the 9th, tied, runner on second: fielding support 9 / 3 = 3.
      {"late and close", [](MatchHarness& h) {
         // Half-innings count from 0, so 16 is the top of the 9th. The support raises control and
         // power but not the speed or the values: control is 5 - 1 for the runner + 3 = 7, and
         // power 5 + 3 = 8.
         h.m.progress.halfInning = 16;
         h.FieldingTeam().managers[3].abilities[5] = 9;
       }, [](MatchHarness& h) { h.PutRunner(2, 5); }, 7, 8, 10, {3, 3, 0, 1, 0, 0, 6}},
      {"three runs apart is not close", [](MatchHarness& h) {
         // The same situation with the score 0 to 3: the support drops out and just the runner's
         // -1 on control remains.
         h.m.progress.halfInning = 16;
         h.m.score.runsSecond = 3;
         h.FieldingTeam().managers[3].abilities[5] = 9;
       }, [](MatchHarness& h) { h.PutRunner(2, 5); }, 4, 5, 10, {3, 3, 0, 1, 0, 0, 6}},
  };
  for (const PitcherCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    c.before(h);
    h.Prepare();
    // Applied once the sides are set up and before the evaluation, which has to read the bases and
    // the tally afresh.
    c.after(h);
    Siai_EvalPlayers(h.m, h.m.atBat.pitcher, 0);
    EXPECT_EQ(h.m.atBat.control, c.control);
    EXPECT_EQ(h.m.atBat.pitchPower, c.power);
    EXPECT_EQ(h.m.atBat.speed, c.speed);
    EXPECT_EQ(PitchValues(h.m.atBat), c.values);
  }
}

// A pitching style with the six breaking values it is given and the seven weights expected from
// them.
struct StyleCase {
  int style;
  std::array<int, 6> breaking;
  Values weights;
};

TEST(Evaluation, PitchingStyleShapesTheWeights) {
  const std::array<int, 6> all3 = {3, 3, 3, 3, 3, 3};
  // Styles 1 to 6 raise the favoured breaking balls to 10 and leave the rest at their own value:
  // styles 1 and 4 favour the first and last, 2 and 5 the second and fifth, 3 and 6 the fourth.
  // The two groups differ in the straight ball, 2 against 5. Style 0 flattens the breaking balls
  // to 1. A ball the pitcher lacks stays at 0 even when favoured, as in the last row.
  const StyleCase cases[] = {
      {0, all3, {1, 1, 1, 1, 1, 1, 12}},
      {1, all3, {10, 3, 3, 3, 3, 10, 2}},
      {2, all3, {3, 10, 3, 3, 10, 3, 2}},
      {3, all3, {3, 3, 3, 10, 3, 3, 2}},
      {4, all3, {10, 3, 3, 3, 3, 10, 5}},
      {5, all3, {3, 10, 3, 3, 10, 3, 5}},
      {6, all3, {3, 3, 3, 10, 3, 3, 5}},
      {7, all3, {3, 3, 3, 3, 3, 3, 5}},
      // Only the straight ball is left without breaking balls.
      {0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 12}},
      {1, {3, 0, 0, 0, 0, 3}, {10, 0, 0, 0, 0, 10, 2}},
      {6, {1, 1, 1, 0, 1, 1}, {1, 1, 1, 0, 1, 1, 5}},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    MatchHarness h;
    h.Pitcher().pitch_repertoire = static_cast<U8>(c.style);
    for (int k = 0; k < 6; ++k) h.Pitcher().breaking[k] = static_cast<U8>(c.breaking[static_cast<std::size_t>(k)]);
    Player_SetCondition(h.Pitcher(), 6);  // the weights are taken before any shift
    h.Prepare();
    // No evaluation is run: the weights are complete once Prepare has set up the sides.
    EXPECT_EQ(PitchWeights(h.m.atBat), c.weights);
  }
}

TEST_F(MatchFixture, PitcherHotStreakDrawsAgainstHalfHisNerve) {
  Pitcher().nerve = 21;  // threshold 10
  Prepare();
  {
    // 10 is not below the limit of 10, so the streak fails on its first draw; the other two are
    // made regardless.
    DrawScript script({10, 0, 0});
    Siai_EvalPlayers(m, m.atBat.pitcher, 1);
    EXPECT_EQ(script.draws(), Draws(3, Draw(0, 254)));
    EXPECT_FALSE(m.atBat.pitcherWord & kTopForm);
  }
  {
    // Three draws under the limit start the streak, and the next six are the gains of the six
    // breaking balls in order.
    DrawScript script({9, 9, 9, 2, 0, 1, 2, 2, 2});
    Siai_EvalPlayers(m, m.atBat.pitcher, 1);
    Draws want(3, Draw(0, 254));
    want.insert(want.end(), 6, Draw(0, 2));
    EXPECT_EQ(script.draws(), want);
    EXPECT_TRUE(m.atBat.pitcherWord & kTopForm);
    EXPECT_TRUE(m.atBat.defenceWord & kTopForm);
    // The streak adds a fixed 2 to control and 1 each to power, speed and the straight ball.
    EXPECT_EQ(m.atBat.control, 7);
    EXPECT_EQ(m.atBat.pitchPower, 6);
    EXPECT_EQ(m.atBat.speed, 11);
    // From 3 3 0 1 0 0 the drawn gains 2 0 1 2 2 2 lead to 5 3 1 3 2 2; the straight ball goes
    // from 6 to 7.
    EXPECT_EQ(PitchValues(m.atBat), (Values{5, 3, 1, 3, 2, 2, 7}));
  }
  // The streak is drawn again each time; a miss clears the pitcher's bit.
  {
    // Two hits out of three are not enough. The bit was still set from the block before, so it has
    // to be cleared and not merely left unset.
    DrawScript script({9, 9, 200});
    Siai_EvalPlayers(m, m.atBat.pitcher, 1);
    EXPECT_FALSE(m.atBat.pitcherWord & kTopForm);
  }
}

// A batter's evaluation with the same two points of change as for the pitcher, and the ratings
// expected after it.
struct BatterCase {
  const char* name;
  std::function<void(MatchHarness&)> before;
  std::function<void(MatchHarness&)> after;
  int power, contact, eye, bunt, side;
  // The batter's evaluation rates the pitcher again as well, and a runner or the batter's skill 25
  // can lower this figure.
  int pitcherControl;
};

TEST(Evaluation, BatterRatings) {
  auto none = [](MatchHarness&) {};
  auto runnerOnSecond = [](MatchHarness& h) { h.PutRunner(2, 5); };
  auto leftPitcher = [](MatchHarness& h) { Player_SetPitchingForm(h.Pitcher(), 1); };
  // Condition shifts the four batting ratings by +1, -1 or -2, as it does for a pitcher. A human
  // fielding side cuts the power alone: 4 x 96 / 100 = 3. The power stance trades 2 of eye for 2
  // of power, and the contact stance trades 2 of power for 2 of contact.
  const BatterCase cases[] = {
      // Power trunc(trunc(11 x 0.4) x 100 / 100) = 4; the rest halved.
      {"ordinary", none, none, 4, 5, 5, 5, 0, 5},
      {"power 15", [](MatchHarness& h) { h.Batter().power = 15; }, none, 6, 5, 5, 5, 0, 5},
      {"human fielding side", [](MatchHarness& h) { h.m.userSide[kSideSecond] = 1; }, none, 3, 5, 5, 5, 0, 5},
      {"best condition", [](MatchHarness& h) { Player_SetCondition(h.Batter(), 0); }, none, 5, 6, 6, 6, 0, 5},
      {"poor condition", [](MatchHarness& h) { Player_SetCondition(h.Batter(), 5); }, none, 3, 4, 4, 4, 0, 5},
      {"worst condition", [](MatchHarness& h) { Player_SetCondition(h.Batter(), 6); }, none, 2, 3, 3, 3, 0, 5},
      // Clutch step k = clutch / 60 +- skills: -3 .. +3 for k = -1 .. 5.
      {"clutch k 2", none, runnerOnSecond, 4, 5, 5, 5, 0, 4},
      {"clutch k 0", [](MatchHarness& h) { h.Batter().clutch = 0; }, runnerOnSecond, 4, 3, 3, 5, 0, 4},
      {"clutch k -1", [](MatchHarness& h) {
         // 0 / 60 less one for skill 17 gives k = -1, the lowest step that counts: contact and eye
         // lose 3 and fall from 5 to 2.
         h.Batter().clutch = 0;
         SetSkill(h.Batter(), 0, 17);
       }, runnerOnSecond, 4, 2, 2, 5, 0, 4},
      {"clutch k -2 unchanged", [](MatchHarness& h) {
         // Two slots with skill 17 bring k to -2, outside the steps. It is not held at -1: the
         // whole adjustment falls away and both ratings stay 5.
         h.Batter().clutch = 0;
         SetSkill(h.Batter(), 0, 17);
         SetSkill(h.Batter(), 1, 17);
       }, runnerOnSecond, 4, 5, 5, 5, 0, 4},
      {"clutch k 4", [](MatchHarness& h) { h.Batter().clutch = 254; }, runnerOnSecond, 4, 7, 7, 5, 0, 4},
      {"clutch k 5", [](MatchHarness& h) {
         // 254 / 60 = 4, and skill 16 adds one: k = 5 is the highest step, worth +3, so 5 becomes
         // 8.
         h.Batter().clutch = 254;
         SetSkill(h.Batter(), 0, 16);
       }, runnerOnSecond, 4, 8, 8, 5, 0, 4},
      {"clutch k 6 unchanged", [](MatchHarness& h) {
         // One more skill 16 makes k = 6, past the last step, and the gain of 3 turns into no
         // change.
         h.Batter().clutch = 254;
         SetSkill(h.Batter(), 0, 16);
         SetSkill(h.Batter(), 1, 16);
       }, runnerOnSecond, 4, 5, 5, 5, 0, 4},
      {"clutch needs a runner on second or third", [](MatchHarness& h) { h.Batter().clutch = 0; },
       [](MatchHarness& h) { h.PutRunner(1, 5); }, 4, 5, 5, 5, 0, 4},
      {"clutch needs runs within 20", [](MatchHarness& h) {
         // Clutch 0 would pull contact and eye down to 3. They stay 5, so a gap of exactly 20 runs
         // is already too wide.
         h.Batter().clutch = 0;
         h.m.score.runsFirst = 20;
       }, runnerOnSecond, 4, 5, 5, 5, 0, 4},
      // Platoon.
      {"left batter, right pitcher", [](MatchHarness& h) { Player_SetBattingForm(h.Batter(), 1); }, none, 4, 5, 5, 5, 1, 5},
      {"left batter, left pitcher", [&](MatchHarness& h) {
         // Batter and pitcher on the same side costs 1 of contact and 1 of eye.
         Player_SetBattingForm(h.Batter(), 1);
         leftPitcher(h);
       }, none, 4, 4, 4, 5, 1, 5},
      {"switch hitter, left pitcher", [&](MatchHarness& h) {
         // A switch hitter takes the side opposite the pitcher's arm, 0 here and 1 against a
         // right-hander, and so avoids the loss.
         Player_SetBattingForm(h.Batter(), 6);
         leftPitcher(h);
       }, none, 4, 5, 5, 5, 0, 5},
      {"switch hitter, right pitcher", [](MatchHarness& h) { Player_SetBattingForm(h.Batter(), 6); }, none, 4, 5, 5, 5, 1, 5},
      {"skill 14, left pitcher", [&](MatchHarness& h) {
         // Skill 14 adds 1 to contact and eye, but against a left-handed pitcher only; the next
         // row shows no gain against a right-hander.
         SetSkill(h.Batter(), 2, 14);
         leftPitcher(h);
       }, none, 4, 6, 6, 5, 0, 5},
      {"skill 14, right pitcher", [](MatchHarness& h) { SetSkill(h.Batter(), 2, 14); }, none, 4, 5, 5, 5, 0, 5},
      {"skill 15 (bunt)", [](MatchHarness& h) { SetSkill(h.Batter(), 3, 15); }, none, 4, 5, 5, 7, 0, 5},
      // Stances.
      {"power stance", [](MatchHarness& h) { Player_SetBattingForm(h.Batter(), 2); }, none, 6, 5, 3, 5, 0, 5},
      {"power stance, left", [](MatchHarness& h) { Player_SetBattingForm(h.Batter(), 3); }, none, 6, 5, 3, 5, 1, 5},
      {"contact stance", [](MatchHarness& h) { Player_SetBattingForm(h.Batter(), 4); }, none, 2, 7, 5, 5, 0, 5},
      // The pitcher's skill 25 against the 1st, 3rd, 4th and 5th batters.
      {"pitcher skill 25, 1st batter", [](MatchHarness& h) { SetSkill(h.Pitcher(), 0, 25); }, none, 3, 5, 5, 5, 0, 5},
      {"pitcher skill 25, 2nd batter", [](MatchHarness& h) {
         SetSkill(h.Pitcher(), 0, 25);
         // The batting slot counts from 0, so 1 is the second batter, who is not affected.
         h.m.side[kSideFirst].battingSlot = 1;
       }, none, 4, 5, 5, 5, 0, 5},
      {"pitcher skill 25 twice, 4th batter", [](MatchHarness& h) {
         // The skill counts once for each slot that holds it: 4 - 2 = 2.
         SetSkill(h.Pitcher(), 0, 25);
         SetSkill(h.Pitcher(), 4, 25);
         h.m.side[kSideFirst].battingSlot = 3;
       }, none, 2, 5, 5, 5, 0, 5},
      {"pitcher skill 25 at power 0", [](MatchHarness& h) {
         // Power is already 0, so the loss of 1 must stop there.
         SetSkill(h.Pitcher(), 0, 25);
         h.Batter().power = 0;
       }, none, 0, 5, 5, 5, 0, 5},
      {"batter skill 25 lowers the control", [](MatchHarness& h) { SetSkill(h.Batter(), 0, 25); }, none, 4, 5, 5, 5, 0, 4},
      {"batter skill 25 at control 0", [](MatchHarness& h) {
         // The loss falls on the pitcher's control, which also stops at 0.
         SetSkill(h.Batter(), 0, 25);
         h.Pitcher().control = 0;
       }, none, 4, 5, 5, 5, 0, 0},
      // Top of the 9th, runner on second: batting support 6 / 3 = 2.
      {"late and close", [](MatchHarness& h) {
         // The support raises contact and eye by 2 and leaves power and bunt alone. The default
         // clutch gives k = 2, which changes nothing, so the gain comes from the support.
         h.m.progress.halfInning = 16;
         h.BattingTeam().managers[0].abilities[5] = 6;
       }, runnerOnSecond, 4, 7, 7, 5, 0, 4},
      {"clamped at 0", [](MatchHarness& h) {
         // The worst condition takes 2: power and eye stop at 0, while contact and bunt go from 5
         // to 3.
         h.Batter().power = 0;
         h.Batter().eye = 0;
         Player_SetCondition(h.Batter(), 6);
       }, none, 0, 3, 0, 3, 0, 5},
  };
  for (const BatterCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    c.before(h);
    h.Prepare();
    c.after(h);
    // -1 asks for the batter who is due, so the rows that change the batting slot move to another
    // place in the order.
    Siai_EvalBatter(h.m, -1);
    const AtBatWork& a = h.m.atBat;
    EXPECT_EQ(a.power, c.power);
    EXPECT_EQ(a.contact, c.contact);
    EXPECT_EQ(a.eye, c.eye);
    EXPECT_EQ(a.bunt, c.bunt);
    EXPECT_EQ(a.battingSide, c.side);
    EXPECT_EQ(a.control, c.pitcherControl);
  }
}

// A pitching style and the batter's experience, with the aim expected from the pair.
struct AimCase {
  int style;
  int batterExperience;  // the pitcher's is 100
  int aim;
};

TEST(Evaluation, AimFollowsExperienceAndStyle) {
  // A more experienced batter gets 1 against styles 1 to 3 and 0 against 0, 4, 5 and 6. With equal
  // experience the rows show the reverse.
  const AimCase cases[] = {
      {0, 101, 0}, {1, 101, 1}, {2, 101, 1}, {3, 101, 1}, {4, 101, 0}, {5, 101, 0}, {6, 101, 0},
      // Equal experience counts as the less experienced batter.
      {0, 100, 1}, {1, 100, 0}, {3, 100, 0}, {4, 100, 1}, {6, 100, 1},
      // Styles above 6 leave the aim as it was (set to 1 below).
      {7, 101, 1}, {200, 0, 1},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " experience " << c.batterExperience);
    MatchHarness h;
    h.Pitcher().pitch_repertoire = static_cast<U8>(c.style);
    h.Batter().experience = static_cast<U16>(c.batterExperience);
    h.Prepare();
    // Set after Prepare as a marker: the evaluation must leave it in place for the styles it does
    // not know.
    h.m.atBat.aim = 1;
    Siai_EvalBatter(h.m, -1);
    EXPECT_EQ(h.m.atBat.aim, c.aim);
  }
}

TEST_F(MatchFixture, BatterEvaluationResetsThePlateAppearance) {
  Prepare();
  m.buntAttempt = 1;
  m.atBat.offenceWord = kOrderBunt | kOrderPinchHitter;
  m.atBat.defenceWord = kDefPitcherChange | kDefStealAlert | kDefPitchOut;
  m.atBat.typeUseMask = 0x41;
  m.atBat.pitchBit = 0x80;
  m.atBat.typeCount[3] = 4;
  Siai_EvalBatter(m, -1);
  EXPECT_EQ(m.buntAttempt, 0);
  EXPECT_EQ(m.atBat.offenceWord, 0);
  // The pitcher change outlives the new batter, while the steal alert and the pitch-out end with
  // the old one.
  EXPECT_EQ(m.atBat.defenceWord, kDefPitcherChange);
  EXPECT_EQ(m.atBat.typeUseMask, 0);
  // Back to the lowest bit, so that the first pitch is matched against bit 0 of the new swing
  // pattern.
  EXPECT_EQ(m.atBat.pitchBit, 1);
  EXPECT_EQ(m.atBat.typeCount[3], 0);
  EXPECT_EQ(m.atBat.batter, 0);
}

TEST_F(MatchFixture, NamedBatterAndBatterDue) {
  m.side[kSideFirst].battingSlot = 4;
  m.actors[kActorFirstBatter + 4].playerIndex = 17;
  Prepare();
  Siai_EvalBatter(m, -1);
  EXPECT_EQ(m.atBat.batter, 17);
  // A batter named in the call goes before the one due, even though slot 4 still points to player
  // 17.
  Siai_EvalBatter(m, 23);
  EXPECT_EQ(m.atBat.batter, 23);
}

TEST_F(MatchFixture, BatterHotStreakDrawsAgainstHisNerve) {
  // The limit here is the full nerve, unlike the pitcher's half: the scripted nines pass at 10 but
  // would miss at 5.
  Batter().nerve = 10;
  Prepare();
  // Swing pattern, the pitcher's three streak draws, the batter's three.
  DrawScript script({DrawScript::kKeep, 254, 254, 254, 9, 9, 9, 2, 1, 2, 2});
  Siai_EvalBatter(m, -1);
  Draws want = {Draw(0, 65535)};
  want.insert(want.end(), 6, Draw(0, 254));
  want.insert(want.end(), 4, Draw(1, 2));
  EXPECT_EQ(script.draws(), want);
  // The four draws 2, 1, 2, 2 are added in the order power, contact, eye, bunt: 4 + 2, 5 + 1, 5 +
  // 2 and 5 + 2.
  EXPECT_EQ(m.atBat.power, 6);
  EXPECT_EQ(m.atBat.contact, 6);
  EXPECT_EQ(m.atBat.eye, 7);
  EXPECT_EQ(m.atBat.bunt, 7);
  EXPECT_TRUE(m.atBat.batterWord & kTopForm);
  EXPECT_TRUE(m.atBat.offenceWord & kTopForm);
}

TEST_F(MatchFixture, SwingPatternNeverReachesTheTopBit) {
  // The pattern is drawn over 0..65535, but one raw value spans only
  // 0..32767: bit 15 is never set by the draw.
  Prepare();
  for (int seed = 0; seed < 2000; ++seed) {
    // The factor spreads the seeds; the largest, 1999 x 7919 = 15830081, still fits the integer.
    Rand_Seed(seed * 7919);
    Siai_EvalBatter(m, -1);
    ASSERT_LT(m.atBat.swingPattern, 0x8000) << seed;
  }
}

// The defence values expected for fielders 1 to 9, in that order.
struct DefenceCase {
  const char* name;
  std::function<void(MatchHarness&)> before;
  std::function<void(MatchHarness&)> after;
  std::array<int, 9> defence;
};

TEST(Evaluation, DefenceValues) {
  auto none = [](MatchHarness&) {};
  // The fielding value is halved with the half rounded up, and 2 is added: 10 gives 7, and 15
  // gives 8 + 2 = 10.
  const DefenceCase cases[] = {
      // Fielding 10 -> 5, + 2.
      {"ordinary", none, none, {7, 7, 7, 7, 7, 7, 7, 7, 7}},
      // The generator fills only a fielder's own outfield place: a centre
      // or right fielder plays with his best of the three, not left field's.
      {"best of the three outfield values", [](MatchHarness& h) {
         // One row for each of fielders 7 to 9, written to fielding indexes 6 to 8. The right
         // fielder has 5 for left and 12 for right: the best counts, so he gets 12 / 2 + 2 = 8.
         const U8 outfield[3][3] = {{3, 0, 0}, {0, 15, 0}, {5, 0, 12}};
         for (int f = 7; f <= 9; ++f)
           for (int q = 0; q < 3; ++q)
             h.Fielder(f).fielding[static_cast<std::size_t>(6 + q)] = outfield[f - 7][q];
       }, none, {7, 7, 7, 7, 7, 7, 4, 10, 8}},
      {"each infielder his own position", [](MatchHarness& h) {
         // Values of 2, 4, up to 12, one in each man's own position: 1 + 2 = 3 for the pitcher up
         // to 6 + 2 = 8 for fielder 6.
         for (int f = 1; f <= 6; ++f) h.Fielder(f).fielding[static_cast<std::size_t>(f - 1)] = static_cast<U8>(2 * f);
       }, none, {3, 4, 5, 6, 7, 8, 7, 7, 7}},
      {"condition", [](MatchHarness& h) {
         // Condition 0 adds 1, 5 takes 1, 6 takes 2, and 4 leaves the value at 7.
         Player_SetCondition(h.Fielder(1), 0);
         Player_SetCondition(h.Fielder(2), 5);
         Player_SetCondition(h.Fielder(3), 6);
         Player_SetCondition(h.Fielder(4), 4);
       }, none, {8, 6, 5, 7, 7, 7, 7, 7, 7}},
      {"infield and outfield skills", [](MatchHarness& h) {
         // Skill 23 helps fielders 1 to 6 and skill 24 the outfield; on the wrong side of that
         // line, as for fielders 7 and 5 here, they do nothing. Two slots count twice: fielder 6
         // reaches 9.
         SetSkill(h.Fielder(1), 0, 23);
         SetSkill(h.Fielder(6), 0, 23);
         SetSkill(h.Fielder(6), 3, 23);
         SetSkill(h.Fielder(7), 0, 23);
         SetSkill(h.Fielder(8), 1, 24);
         SetSkill(h.Fielder(5), 1, 24);
       }, none, {8, 7, 7, 7, 7, 9, 7, 8, 7}},
      {"zero stays zero", [](MatchHarness& h) {
         // A fielding value of 0 gets no bonus of 2 and, with the worst condition, does not go
         // below 0. A value of 1 is enough for the bonus: it rounds up to 1 and gives 3.
         h.Fielder(2).fielding[1] = 0;
         h.Fielder(3).fielding[2] = 1;
         h.Fielder(4).fielding[3] = 0;
         Player_SetCondition(h.Fielder(4), 6);
       }, none, {7, 0, 3, 0, 7, 7, 7, 7, 7}},
      {"late and close", [](MatchHarness& h) {
         // The half-inning has to be set first, because FieldingTeam() depends on it: in 17, the
         // bottom of the 9th, the side that bats first is in the field. The support of 12 / 3 = 4
         // goes to all nine men, 7 + 4 = 11.
         h.m.progress.halfInning = 17;
         h.FieldingTeam().managers[5].abilities[5] = 12;
       }, [](MatchHarness& h) { h.PutRunner(3, 2); }, {11, 11, 11, 11, 11, 11, 11, 11, 11}},
  };
  for (const DefenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    c.before(h);
    h.Prepare();
    c.after(h);
    // Needs the side pointers from Prepare and no evaluation of the pitcher or batter.
    Siai_EvalDefence(h.m);
    std::array<int, 9> got{};
    for (int f = 0; f < 9; ++f) got[static_cast<std::size_t>(f)] = h.m.atBat.fielder[f].defence;
    EXPECT_EQ(got, c.defence);
  }
}

TEST_F(MatchFixture, SetupSidesFollowsTheHalfInning) {
  teams[0].managers[2].abilities[5] = 7;  // support 2
  teams[1].managers[5].abilities[5] = 15;  // support 5
  m.actors[kActorPitcher].playerIndex = 11;
  // The same match is set up four times over, so each pass must replace what the previous one left
  // behind.
  for (int half : {0, 1, 16, 17}) {
    SCOPED_TRACE(half);
    m.progress.halfInning = static_cast<std::uint8_t>(half);
    Prepare();
    const int bat = half & 1;
    const AtBatWork& a = m.atBat;
    EXPECT_EQ(a.battingPlayers, teams[bat].players.data());
    EXPECT_EQ(a.fieldingPlayers, teams[1 - bat].players.data());
    EXPECT_EQ(a.battingDirector, &m.side[bat].director);
    EXPECT_EQ(a.fieldingDirector, &m.side[1 - bat].director);
    EXPECT_EQ(a.battingSchool, &teams[bat].school);
    EXPECT_EQ(a.fieldingManagers, teams[1 - bat].managers.data());
    // Support is a third of the ability, truncated (7 / 3 = 2), and changes sides with the teams.
    // Here managers 2 and 5 supply it, while other tests use 0 and 3, so it is not tied to one
    // place in the staff.
    EXPECT_EQ(a.battingSupport, bat == 0 ? 2 : 5);
    EXPECT_EQ(a.fieldingSupport, bat == 0 ? 5 : 2);
    EXPECT_EQ(a.pitcher, 11);
    EXPECT_EQ(a.pitch.previousSpeed, 130);
    EXPECT_EQ(a.fielder[0].player, 11);
    // -1 marks an empty base; 0 would be a valid player.
    for (const RunnerOrderWord& r : a.runnerOrders) EXPECT_EQ(r.occupant, -1);
  }
}

TEST_F(MatchFixture, ResetClearsTheWorkAndLowersBothDirectors) {
  Director_SetTendency(m.side[0].director, TEND_SQUEEZE, 50);
  Director_SetTendency(m.side[1].director, TEND_SHIFT, 70);
  m.atBat.offenceWord = 0x123;
  m.atBat.pitch.q2 = 99;
  m.pitchTypeCount[1][0] = 5;
  Siai_ResetAtBatEngine(m);
  EXPECT_EQ(m.atBat.offenceWord, 0);
  EXPECT_EQ(m.atBat.pitch.q2, 0);
  EXPECT_EQ(m.pitchTypeCount[1][0], 0);
  // Both directors lose 10 points of a tendency, 50 to 40 and 70 to 60, whichever side is at bat.
  // A second reset would lower them again, so it belongs once at the start of a match.
  EXPECT_EQ(Director_Tendency(m.side[0].director, TEND_SQUEEZE), 40u);
  EXPECT_EQ(Director_Tendency(m.side[1].director, TEND_SHIFT), 60u);
  // Evaluation draws nothing outside the per-at-bat streaks.
  DrawScript script;
  // The reset cleared the work area, so the sides are set up again before the defence is
  // evaluated.
  Siai_SetupSides(m);
  Siai_EvalDefence(m);
  EXPECT_TRUE(script.draws().empty());
}

TEST_F(MatchFixture, SkillSlotsReadTheLowByteOfSlotsZeroToFour) {
  PlayerRecord& p = Batter();
  SetSkill(p, 0, 0x0117);
  SetSkill(p, 4, 12);
  SetSkill(p, 5, 13);
  // 0x0117 loses its high byte and reads as 0x17, which is skill 23.
  EXPECT_EQ(Siai_GetSkillSlot(p, 0), 0x17);
  EXPECT_EQ(Siai_GetSkillSlot(p, 4), 12);
  // Slots outside 0 to 4 read as 0, even slot 5, which holds 13 in the record.
  EXPECT_EQ(Siai_GetSkillSlot(p, 5), 0);
  EXPECT_EQ(Siai_GetSkillSlot(p, -1), 0);
  SetSkill(p, 1, 65535);  // no slot
  // An empty slot reads as 255 and not as 0, so a test for 0 alone does not find it.
  EXPECT_EQ(Siai_GetSkillSlot(p, 1), 255);
}

}  // namespace
}  // namespace matchtest
