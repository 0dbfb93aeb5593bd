// Launch values of a batted ball: sector, direction, ground-ball flag,
// vertical angle, power step, corrections and the final scaling.
#include <functional>
#include <vector>

#include "match_fixture.h"

namespace matchtest {
namespace {

// A right-handed batter (power 5, eye 5, sits on the straight ball) against
// a right-handed pitcher (pitch power 5) throwing a 130 km/h pitch.
void PrepareLaunch(MatchHarness& h, int contact, int type) {
  // The harness is prepared first so that the values set below have the last word. Tests apply
  // their own changes after this helper, so each case differs from one fixed batter, pitcher and
  // pitch only in what it names.
  h.Prepare();
  AtBatWork& a = h.m.atBat;
  // In these tests contact 0 is no contact, 1 a foul, 2 ordinary and 3 solid contact. Types 0, 3,
  // 4 and 5 come out as grounders and types 1, 2 and 6 in the air, unless a placement order turns
  // the ball into a grounder.
  a.pitch.contact = static_cast<std::int8_t>(contact);
  a.pitch.type = static_cast<std::int8_t>(type);
  // Below the 143 that sends a ball to the opposite side, so a case that wants the late swing must
  // raise it.
  a.pitch.speed = 130;
  a.battingSide = 0;
  a.aim = 0;
  a.power = 5;
  a.pitchPower = 5;
  // A placement draw must be below this to succeed: with eye 5, a draw of 4 places the ball and 5
  // does not.
  a.eye = 5;
}

struct Result {
  int speed, angle, direction, ground;
};

Result Launch(const MatchContext& m) {
  const LaunchValues& l = m.atBat.launch;
  return {l.speed, l.angle, l.direction, l.groundBall};
}

// The fields are compared one by one with EXPECT, so a failure tells which value is off and the
// other three are still reported.
void ExpectResult(const Result& got, const Result& want) {
  EXPECT_EQ(got.speed, want.speed);
  EXPECT_EQ(got.angle, want.angle);
  EXPECT_EQ(got.direction, want.direction);
  EXPECT_EQ(got.ground, want.ground);
}

TEST(Launch, NoContactIsFixedAndDrawsNothing) {
  MatchHarness h;
  PrepareLaunch(h, 0, 3);
  // Orders that would matter on contact are set on purpose: with contact 0 they must neither cause
  // a draw nor change the fixed values.
  h.m.atBat.batterWord = kOrderBunt | kOrderAimRight;
  // The flag goes in as 1 and must come out as 1, so a path that cleared it would fail.
  h.m.atBat.launch.groundBall = 1;
  DrawScript script;
  Siai_ComputeLaunch(h.m);
  EXPECT_TRUE(script.draws().empty());
  ExpectResult(Launch(h.m), {114, 10, 180, 1});
}

struct VectorCase {
  const char* name;
  int contact, type;
  std::function<void(MatchHarness&)> set;
  // Values handed out in the order the launch asks for them. Adding, dropping or moving a draw in
  // the launch shifts every later value onto the wrong question.
  std::vector<std::int32_t> forced;
  Draws draws;
  Result result;
};

TEST(Launch, WorkedVectors) {
  auto none = [](MatchHarness&) {};
  // Once P is limited to 12, the speed is 10 P less the last (0, 10) draw, then corrected, then
  // multiplied by 0.95 with the fraction dropped. First case: 120 - 4 = 116, and 110.2 gives 110.
  // Its angle is the draw plus 3, 20 + 3 = 23. In the second case 50 - 6 = 44, + 30 = 74, and 70.3
  // gives 70.
  const VectorCase cases[] = {
      // Pull to the left side, 340 (zone 1: + 1), aim matched + 1, power
      // 7 - 2, solid + 2: P 13 -> 12, speed 116 -> 110.
      {"solid line drive", 3, 6, none, {0, 340, 20, 7, 2, 4},
       {Draw(0, 2), Draw(315, 360), Draw(0, 55), Draw(0, 9), Draw(0, 9), Draw(0, 10)}, {110, 23, 340, 0}},
      // A left-handed batter on a slider the right-hander's way: 30 to the
      // right side (zone 0 flipped to 1: - 2), aim matched + 1, + 5 - 3:
      // P 5, speed 44; the slow liner gains 30 and 8 degrees.
      {"ordinary contact, slow liner lifted", 2, 1, [](MatchHarness& h) {
         Player_SetBattingForm(h.Batter(), 1);
         h.m.atBat.battingSide = 1;
         h.m.atBat.aim = 1;
       }, {1, 30, 3, 25, 5, 3, 6, 30},
       {Draw(0, 2), Draw(0, 45), Draw(0, 13), Draw(10, 40), Draw(0, 9), Draw(0, 9), Draw(0, 10), Draw(0, 60)},
       {70, 33, 30, 0}},
      // Speed 80 at 60 degrees: lifted to a fly of 58 degrees at 90, its
      // direction near the left line moved in by 15.
      {"ordinary contact, fly", 2, 6, none, {0, 320, 10, 60, 4, 2, 0, 58, 90, 15},
       {Draw(0, 2), Draw(315, 360), Draw(0, 13), Draw(20, 70), Draw(0, 9), Draw(0, 9), Draw(0, 10), Draw(55, 65),
        Draw(80, 100), Draw(0, 20)},
       {85, 58, 335, 0}},
      // The sector is drawn again twice, then by the speed (150 km/h, right
      // batter: right side); a foul behind, 170 lowered by 50; grounder
      // angle 360; P 5 - 1 + 12 -> 12.
      {"foul grounder", 1, 0, [](MatchHarness& h) { h.m.atBat.pitch.speed = 150; },
       {2, 1, 2, 0, 0, 170, 50, 1, 100, 0, 0, 12, 10},
       {Draw(0, 2), Draw(0, 1), Draw(0, 2), Draw(0, 1), Draw(0, 1), Draw(90, 180), Draw(0, 80), Draw(0, 1), Draw(0, 120),
        Draw(0, 9), Draw(0, 9), Draw(0, 12), Draw(0, 10)},
       {104, 360, 120, 1}},
      // A good bunt: angle 350 + 5, P = 3, speed 30 - 0 -> 28 -> 30.
      {"good bunt", 3, 6, [](MatchHarness& h) {
         // The order and the bunt path are set together. The usual angle draw (0, 55) and both
         // power draws still take place although the bunt replaces their results, so the expected
         // list must keep them.
         h.m.atBat.batterWord = kOrderBunt;
         h.m.atBat.buntPath = 1;
       }, {0, 350, 0, 5, 9, 0, 3, 0},
       {Draw(0, 2), Draw(315, 360), Draw(0, 55), Draw(0, 10), Draw(0, 9), Draw(0, 9), Draw(1, 3), Draw(0, 10)},
       {30, 355, 350, 0}},
      // A popped-up bunt draws P twice: (1, 3), then (3, 5).
      {"popped-up bunt", 2, 6, [](MatchHarness& h) {
         // The angle is 60 plus the (0, 30) draw, 60 + 25 = 85. The second P draw replaces the
         // first: 5 gives 50, and 47.5 is cut to 47.
         h.m.atBat.batterWord = kOrderSqueeze;
         h.m.atBat.buntPath = 1;
       }, {0, 350, 3, 30, 25, 0, 0, 1, 5, 0},
       {Draw(0, 2), Draw(315, 360), Draw(0, 13), Draw(10, 40), Draw(0, 30), Draw(0, 9), Draw(0, 9), Draw(1, 3),
        Draw(3, 5), Draw(0, 10)},
       {47, 85, 350, 0}},
      // Corrections.
      {"slow grounder gains speed up to 90", 2, 0, none, {0, 330, 89, 0, 3, 0, 60},
       {Draw(0, 2), Draw(315, 360), Draw(0, 90), Draw(0, 9), Draw(0, 9), Draw(0, 10), Draw(0, 60)}, {85, 359, 330, 1}},
      {"slow solid liner + 50", 3, 6, none, {0, 330, 20, 0, 9, 0},
       {Draw(0, 2), Draw(315, 360), Draw(0, 55), Draw(0, 9), Draw(0, 9), Draw(0, 10)}, {66, 23, 330, 0}},
      {"slow solid grounder redrawn", 3, 0, none, {0, 330, 90, 0, 9, 0, 100},
       {Draw(0, 2), Draw(315, 360), Draw(0, 120), Draw(0, 9), Draw(0, 9), Draw(0, 10), Draw(70, 110)},
       {95, 350, 330, 1}},
      {"fast ordinary grounder lowered", 2, 0, none, {0, 330, 80, 9, 0, 0},
       {Draw(0, 2), Draw(315, 360), Draw(0, 90), Draw(0, 9), Draw(0, 9), Draw(0, 10)}, {114, 340, 330, 1}},
      {"fast grounder lowered below 0 becomes 350", 2, 0, [](MatchHarness& h) { SetSkill(h.Batter(), 1, 12); },
       {0, 330, 85, 9, 0, 0}, {Draw(0, 2), Draw(315, 360), Draw(0, 90), Draw(0, 9), Draw(0, 9), Draw(0, 10)},
       {114, 350, 330, 1}},
  };
  for (const VectorCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    PrepareLaunch(h, c.contact, c.type);
    c.set(h);
    // Created after all the setup and just before the launch, so that the first forced value
    // answers the sector draw.
    DrawScript script(c.forced);
    Siai_ComputeLaunch(h.m);
    // The whole list is compared, with ranges, order and length, so a draw whose value ends up
    // unused is still part of the contract. The result alone would not show a missing one.
    EXPECT_EQ(script.draws(), c.draws);
    ExpectResult(Launch(h.m), c.result);
  }
}

struct SectorCase {
  const char* name;
  std::function<void(MatchHarness&)> set;
  std::vector<std::int32_t> forced;  // the sector draws
  Draw direction;                    // the fair direction draw that follows
};

// Sector 0 pulls the ball, 1 goes by pitch type and the pitcher's hand, and 2 draws (0, 1): a 1
// starts the sector draw over, a 0 decides by pitch speed. A placement order adds one more draw,
// which can override the side.
TEST(Launch, Sector) {
  auto none = [](MatchHarness&) {};
  auto leftPitcher = [](MatchHarness& h) { Player_SetPitchingForm(h.Pitcher(), 1); };
  // The first two are direction ranges. The third is the draw that picks a side when both are open
  // (1 right, 0 left), so in those cases the direction itself is drawn one step later.
  const Draw right{0, 45}, left{315, 360}, either{0, 1};
  // The number is captured by value because the returned lambda is called from the loop, long
  // after this call has ended.
  auto type = [](int t) { return [t](MatchHarness& h) { h.m.atBat.pitch.type = static_cast<std::int8_t>(t); }; };
  const SectorCase cases[] = {
      {"pull, right-handed", none, {0}, left},
      {"pull, left-handed", [](MatchHarness& h) { h.m.atBat.battingSide = 1; }, {0}, right},
      {"pull, skill 11", [](MatchHarness& h) { SetSkill(h.Batter(), 4, 11); }, {0}, either},
      {"left pitcher, type 0", [&](MatchHarness& h) { leftPitcher(h); type(0)(h); }, {1}, left},
      {"left pitcher, type 3", [&](MatchHarness& h) { leftPitcher(h); type(3)(h); }, {1}, either},
      {"left pitcher, type 5", [&](MatchHarness& h) { leftPitcher(h); type(5)(h); }, {1}, right},
      {"right pitcher, straight", none, {1}, right},
      {"right pitcher, type 4", type(4), {1}, either},
      {"right pitcher, type 5", type(5), {1}, left},
      {"speed 143, left batter", [](MatchHarness& h) {
         // 143 is the first speed that counts as late: a left-handed batter then hits to the left
         // side, while at 142 he still pulls to the right.
         h.m.atBat.battingSide = 1;
         h.m.atBat.pitch.speed = 143;
       }, {2, 0}, left},
      {"speed 142, left batter", [](MatchHarness& h) {
         h.m.atBat.battingSide = 1;
         h.m.atBat.pitch.speed = 142;
       }, {2, 0}, right},
      {"speed 143, right batter", [](MatchHarness& h) { h.m.atBat.pitch.speed = 143; }, {2, 0}, right},
      {"speed 142, right batter", [](MatchHarness& h) { h.m.atBat.pitch.speed = 142; }, {2, 0}, left},
      {"drawn again twice", none, {2, 1, 2, 1, 0}, left},
      {"placed to the right", [](MatchHarness& h) { h.m.atBat.batterWord = kOrderHitAndRun; }, {0, 4}, right},
      {"placement needs eye above the draw", [](MatchHarness& h) { h.m.atBat.batterWord = kOrderAimRight; }, {0, 5},
       left},
  };
  for (const SectorCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    PrepareLaunch(h, 2, 6);
    c.set(h);
    DrawScript script(c.forced);
    Siai_ComputeLaunch(h.m);
    // Guards the index below. ASSERT leaves the test at once, so the remaining cases do not run
    // after such a failure.
    ASSERT_GT(script.draws().size(), c.forced.size());
    EXPECT_EQ(script.draws()[c.forced.size()], c.direction);
  }
}

struct FoulCase {
  const char* name;
  std::function<void(MatchHarness&)> set;
  std::vector<std::int32_t> forced;  // sector 0 (pull) first
  Draws draws;
  int direction;
};

// After the sector, a draw of 1 puts the foul beside the line and 0 puts it behind. Behind,
// directions near 180 are moved away from it by a further draw: 150 - 30 = 120 and 200 + 10 = 210,
// while 140 and 220 stay and draw nothing more.
TEST(Launch, FoulDirections) {
  auto rightSector = [](MatchHarness& h) { h.m.atBat.battingSide = 1; };  // pulls to the right side
  auto leftSector = [](MatchHarness&) {};
  // With this skill a pull may go to either side. The side is drawn only for a foul beside the
  // line; behind, one range (90, 270) covers both.
  auto eitherSector = [](MatchHarness& h) { SetSkill(h.Batter(), 0, 11); };
  const Draw sector{0, 2}, beside{0, 1};
  const FoulCase cases[] = {
      {"right side, beside the line", rightSector, {0, 1, 60}, {sector, beside, Draw(46, 89)}, 60},
      {"left side, beside the line", leftSector, {0, 1, 300}, {sector, beside, Draw(270, 315)}, 300},
      {"either side, beside the right line", eitherSector, {0, 1, 1, 50}, {sector, beside, Draw(0, 1), Draw(46, 89)}, 50},
      {"either side, beside the left line", eitherSector, {0, 1, 0, 280}, {sector, beside, Draw(0, 1), Draw(270, 315)},
       280},
      {"right side behind, lowered", rightSector, {0, 0, 150, 30}, {sector, beside, Draw(90, 180), Draw(0, 80)}, 120},
      {"right side behind at 140", rightSector, {0, 0, 140}, {sector, beside, Draw(90, 180)}, 140},
      {"left side behind at 180, lowered", leftSector, {0, 0, 180, 80}, {sector, beside, Draw(180, 270), Draw(0, 80)}, 100},
      {"left side behind, raised", leftSector, {0, 0, 200, 10}, {sector, beside, Draw(180, 270), Draw(0, 80)}, 210},
      {"left side behind at 220", leftSector, {0, 0, 220}, {sector, beside, Draw(180, 270)}, 220},
      {"either side behind", eitherSector, {0, 0, 230}, {sector, beside, Draw(90, 270)}, 230},
  };
  for (const FoulCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    PrepareLaunch(h, 1, 6);
    c.set(h);
    DrawScript script(c.forced);
    Siai_ComputeLaunch(h.m);
    ASSERT_GE(script.draws().size(), c.draws.size());
    // Only the leading draws are compared, because the angle and power draws follow them. The size
    // check above keeps the end iterator inside the list.
    EXPECT_EQ(Draws(script.draws().begin(), script.draws().begin() + static_cast<std::ptrdiff_t>(c.draws.size())),
              c.draws);
    EXPECT_EQ(h.m.atBat.launch.direction, c.direction);
  }
}

struct AngleCase {
  const char* name;
  int contact, type;
  std::function<void(MatchHarness&)> set;
  // Up to the angle (pull sector, direction 330 for fair balls); ordinary
  // liners also fix the power draws so that no correction moves the angle.
  std::vector<std::int32_t> forced;
  int angle;
  int ground;
};

// A solid grounder is 260 plus the draw, redrawn when below 340: 260 + 70 = 330 becomes 352. An
// ordinary one is 270 plus the draw and at least 350. A solid liner adds 3 and loses 15 above 55:
// 55 + 3 - 15 = 43.
TEST(Launch, VerticalAngleAndGroundBallFlag) {
  auto none = [](MatchHarness&) {};
  auto bunt = [](MatchHarness& h) {
    h.m.atBat.batterWord = kOrderBunt;
    h.m.atBat.buntPath = 1;
  };
  // Puts the same skill in the first n slots, since its effect adds up. Skill 12 raises the angle
  // by 10 each time: 70 + 20 = 90, held at 85. Skill 13 lowers it by 10.
  auto skill = [](int s, int n = 1) {
    return [s, n](MatchHarness& h) {
      for (int i = 0; i < n; ++i) SetSkill(h.Batter(), i, s);
    };
  };
  const AngleCase cases[] = {
      {"solid grounder", 3, 0, none, {0, 330, 90}, 350, 1},
      {"solid grounder redrawn below 340", 3, 3, none, {0, 330, 70, 352}, 352, 1},
      {"ordinary grounder at least 350", 2, 4, none, {0, 330, 70}, 350, 1},
      {"ordinary grounder", 2, 5, none, {0, 330, 89}, 359, 1},
      {"foul grounder, high branch", 1, 0, none, {0, 1, 300, 1, 70, 351}, 351, 1},
      {"foul grounder, low branch", 1, 0, none, {0, 1, 300, 0, 70}, 350, 1},
      {"solid liner above 55 loses 15", 3, 6, none, {0, 330, 55}, 43, 0},
      {"solid liner", 3, 1, none, {0, 330, 10}, 13, 0},
      {"ordinary fly, k 10", 2, 2, none, {0, 330, 10, 70, 9, 0, 0}, 70, 0},
      {"ordinary liner", 2, 6, none, {0, 330, 3, 40, 9, 0, 0}, 40, 0},
      {"foul liner", 1, 6, none, {0, 1, 300, 1, 20}, 23, 0},
      {"foul fly", 1, 6, none, {0, 1, 300, 0, 5, 30}, 30, 0},
      {"good bunt", 3, 6, bunt, {0, 330, 20, 4}, 354, 0},
      {"popped-up bunt", 2, 6, bunt, {0, 330, 3, 10, 25}, 85, 0},
      {"skill 12 caps solid contact at 50", 3, 0, skill(12), {0, 330, 95}, 50, 1},
      {"skill 12 lifts", 2, 6, skill(12), {0, 330, 3, 30, 9, 0, 0}, 40, 0},
      {"skill 12 past 360 wraps", 2, 0, skill(12), {0, 330, 89}, 9, 1},
      {"skill 12 twice reaches the 85 limit", 2, 6, skill(12, 2), {0, 330, 10, 70, 9, 0, 0}, 85, 0},
      {"skill 12 is ignored on the bunt path", 3, 6, [&](MatchHarness& h) {
         // The bunt fixes the angle at 350 + 4 = 354; with the skill applied it would have come to
         // 364, or 4 after wrapping.
         bunt(h);
         skill(12)(h);
       }, {0, 330, 20, 4}, 354, 0},
      {"skill 13 on a solid grounder", 3, 0, skill(13), {0, 330, 80}, 350, 1},
      {"skill 13 to 0", 2, 6, skill(13), {0, 330, 3, 10, 9, 0, 0}, 0, 0},
      {"skill 13 below 0 stays", 3, 6, skill(13), {0, 330, 0}, -7, 0},
      {"placement makes a grounder", 3, 6, [](MatchHarness& h) { h.m.atBat.batterWord = kOrderAimRight; },
       {0, 4, 30, 4, 90}, 350, 1},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    PrepareLaunch(h, c.contact, c.type);
    c.set(h);
    DrawScript script(c.forced);
    Siai_ComputeLaunch(h.m);
    EXPECT_EQ(h.m.atBat.launch.angle, c.angle);
    // The flag is checked apart from the angle because it does not follow from it: a solid
    // grounder lifted by skill 12 ends at 50 degrees and still counts as a ground ball.
    EXPECT_EQ(h.m.atBat.launch.groundBall, c.ground);
  }
}

struct PowerCase {
  const char* name;
  std::function<void(MatchHarness&)> set;
  int type;
  std::vector<std::int32_t> forced;  // sector and direction draws
  int speed;
};

// To read a speed back into P: 66 is 7, 76 is 8, 85 is 9, 95 is 10 and 104 is 11. A result of 66
// therefore means a shift of - 2, and 85 means none.
TEST(Launch, PowerStepBySideZoneAndSkills) {
  // Solid contact, aim on breaking balls. Type 1 (liner): P = 9 + shift
  // with power draws 2 and 0; types 4 and 5 (grounders): P = 9 + shift
  // with draws 0 and 0. Speed = 10 P x 0.95.
  auto lefty = [](MatchHarness& h) {
    // The batter's form and the side he bats from are changed together, so that both say
    // left-handed.
    Player_SetBattingForm(h.Batter(), 1);
    h.m.atBat.battingSide = 1;
  };
  auto skill10 = [](MatchHarness& h) { SetSkill(h.Batter(), 0, 10); };
  // This skill also opens a pull to both sides, so cases with it that start with sector 0 need a
  // side draw before the direction.
  auto skill11 = [](MatchHarness& h) { SetSkill(h.Batter(), 0, 11); };
  auto both = [](MatchHarness& h) {
    SetSkill(h.Batter(), 0, 10);
    SetSkill(h.Batter(), 1, 11);
  };
  auto none = [](MatchHarness&) {};
  // Both setups are copied into the result, which outlives the two parameters.
  auto with = [](auto a, auto b) { return [a, b](MatchHarness& h) { a(h); b(h); }; };
  const PowerCase cases[] = {
      {"k 0, right, zone 0", none, 1, {1, 30}, 66},
      {"k 0, right, zone 1", none, 1, {0, 330}, 95},
      {"k 0, right, centre", none, 1, {1, 10}, 85},
      {"k 0, right, 340 is zone 1", none, 1, {0, 340}, 95},
      {"k 0, left, zone 0 flipped", lefty, 1, {1, 30}, 66},
      {"k 0, left, zone 1 flipped", with(lefty, [](MatchHarness& h) { h.m.atBat.pitch.speed = 150; }), 1,
       {2, 0, 330}, 95},
      {"k 1, right, zone 0", skill10, 1, {1, 30}, 95},
      {"k 1, right, zone 0, type 4", skill10, 4, {1, 1, 30}, 104},
      {"k 1, right, zone 1", skill10, 1, {0, 330}, 76},
      {"k 1, right, zone 1, type 5", skill10, 5, {1, 330}, 66},
      {"k 1, left, zone 1 flipped", with(lefty, skill10), 1, {0, 30}, 95},
      {"k 1, left, zone 0 flipped, type 4", with(lefty, skill10), 4, {1, 0, 330}, 66},
      {"k 2 changes nothing", skill11, 1, {0, 0, 340}, 85},
      {"k 3, right, zone 0, type 5", both, 5, {0, 1, 30}, 104},
      {"k 3, right, zone 1", both, 1, {0, 0, 330}, 85},
      {"k 3, left, zone 1 flipped", with(lefty, both), 1, {0, 1, 30}, 95},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    PrepareLaunch(h, 3, c.type);
    h.m.atBat.aim = 1;
    c.set(h);
    std::vector<std::int32_t> forced = c.forced;
    const bool grounder = c.type == 4 || c.type == 5;
    // The rest of the script: vertical angle, the two power draws (the second is subtracted) and
    // the final speed draw. 90 makes a grounder of 350 and 20 a liner of 23, so neither is redrawn
    // nor loses 15 degrees.
    forced.insert(forced.end(), {grounder ? 90 : 20, grounder ? 0 : 2, 0, 0});
    DrawScript script(forced);
    Siai_ComputeLaunch(h.m);
    EXPECT_EQ(h.m.atBat.launch.speed, c.speed);
  }
}

struct OrderPowerCase {
  const char* name;
  std::function<void(MatchHarness&)> set;
  int speed;
};

// Each case moves P away from 11: a missed aim or an ordered contact swing costs 2, the long-hit
// guard 3, and a followed placement order 1. The 114 of the power swing and the sinker is P 12,
// the upper limit.
TEST(Launch, PowerStepOrdersAndRatings) {
  // Solid liner to 330 (zone 1, + 1), aim matched + 1, hits 3 - 0: P 11.
  const OrderPowerCase cases[] = {
      {"plain", [](MatchHarness&) {}, 104},
      {"aim missed", [](MatchHarness& h) { h.m.atBat.aim = 1; }, 85},
      {"contact swing ordered", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderContactSwing; }, 85},
      {"power swing ordered", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderPowerSwing; }, 114},
      {"long-hit guard", [](MatchHarness& h) { h.m.atBat.pitcherWord = kDefLongHitGuard; }, 76},
      {"hit-and-run followed", [](MatchHarness& h) { h.m.atBat.batterWord = kOrderHitAndRun; }, 95},
      {"aim right followed", [](MatchHarness& h) { h.m.atBat.batterWord = kOrderAimRight; }, 95},
      {"sinker", [](MatchHarness& h) { h.m.atBat.pitch.type = 3; }, 114},
  };
  for (const OrderPowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    PrepareLaunch(h, 3, 6);
    c.set(h);
    // Read after the case's setup, because a placement order adds two draws to the script.
    const bool placed = h.m.atBat.batterWord != 0;
    const bool grounder = h.m.atBat.pitch.type == 3;
    std::vector<std::int32_t> forced = {0};
    // 10 is not below the eye of 5, so the pull to 330 and its zone bonus stay. The order still
    // costs its one step of P.
    if (placed) forced.push_back(10);  // placement fails
    forced.push_back(330);
    // A second placement draw comes after the direction. If it succeeded, the liner would turn
    // into a grounder and the next value would be read as a grounder's angle.
    if (placed) forced.push_back(10);
    forced.insert(forced.end(), {grounder ? 90 : 20, 3, 0, 0});
    DrawScript script(forced);
    Siai_ComputeLaunch(h.m);
    EXPECT_EQ(h.m.atBat.launch.speed, c.speed);
  }
}

// Checks the limits with free draws instead of scripted ones, going through pitch types 0 to 6 for
// both kinds of bunt.
TEST(Launch, BuntsAndMaximumOverManySeeds) {
  for (int seed = 0; seed < 150; ++seed) {
    {
      MatchHarness h;
      PrepareLaunch(h, 3, seed % 7);
      h.m.atBat.batterWord = kOrderSqueeze;
      h.m.atBat.buntPath = 1;
      // Seeded last, right before the launch, so that a failing seed can be repeated.
      Rand_Seed(seed);
      Siai_ComputeLaunch(h.m);
      EXPECT_GE(h.m.atBat.launch.angle, 350);
      EXPECT_LE(h.m.atBat.launch.angle, 360);
      // P is at most 3 here, so the scaled speed is at most 28 and the lower limit of 30 decides
      // every time.
      EXPECT_EQ(h.m.atBat.launch.speed, 30);
    }
    {
      MatchHarness h;
      PrepareLaunch(h, 2, seed % 7);
      h.m.atBat.batterWord = kOrderBunt;
      h.m.atBat.buntPath = 1;
      Rand_Seed(seed);
      Siai_ComputeLaunch(h.m);
      EXPECT_GE(h.m.atBat.launch.speed, 30);
      // P is at most 5 for a popped-up bunt: 50 x 0.95 = 47.5, cut to 47.
      EXPECT_LE(h.m.atBat.launch.speed, 47);
    }
    {
      MatchHarness h;
      PrepareLaunch(h, 3, 6);
      h.m.atBat.power = 100;  // the step mostly ends at its maximum of 12
      Rand_Seed(seed);
      Siai_ComputeLaunch(h.m);
      EXPECT_GE(h.m.atBat.launch.speed, 30);
      // P 12 with nothing taken off gives 120 x 0.95 = 114, whatever the batter's power.
      EXPECT_LE(h.m.atBat.launch.speed, 114);
    }
  }
}

}  // namespace
}  // namespace matchtest
