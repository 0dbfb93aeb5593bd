// Pitch selection: preferred type, style, orders, speed, zone, quality
// values and the special kinds.
#include <array>
#include <vector>

#include "match_fixture.h"

namespace matchtest {
namespace {

using Weights = std::array<int, 7>;
constexpr std::int32_t K = DrawScript::kKeep;

// The tests set style, weights, count and orders, queue forced values in a DrawScript and run
// Siai_SelectPitch. The values have to stand in the order in which the selection draws them: one
// draw more or fewer shifts each later value onto another decision.
class PitchSelection : public MatchFixture {
 protected:
  PitchSelection() {
    Prepare();
    // The ordinary pitcher: control 5, speed rating 10, straight value 6.
  }

  // Index k is the pitch type, with 6 the straight ball. The values go straight into the
  // plate-appearance state as signed bytes and stay there until the next call, so loops set them
  // again for each case.
  void SetWeights(const Weights& w) {
    for (int k = 0; k < 7; ++k) m.atBat.pitchWeight[k] = static_cast<std::int8_t>(w[static_cast<std::size_t>(k)]);
  }
  // The style lives in the pitcher's player record as one byte; 255 still fits and serves as a
  // style without a rule of its own.
  void SetStyle(int style) { Pitcher().pitch_repertoire = static_cast<U8>(style); }

  // Forced draws of a selection without orders or skills: seven weight
  // draws, the style draw, d, the speed draw, e, z and the hit-by-pitch draw.
  static std::vector<std::int32_t> Plain(const std::array<int, 7>& r, int style, int speed, int z, int hbp = 1) {
    // The resulting positions are 0-6 weights, 7 style, 8 d, 9 speed, 10 e, 11 z and 12
    // hit-by-pitch. StrikeZone depends on them when it replaces entry 10 and reads entry 11.
    std::vector<std::int32_t> v(r.begin(), r.end());
    // 2401 keeps d and e far above the sign threshold of 100 that the order tests work with. The
    // default hit-by-pitch value of 1 is a miss; 0 is the value that hits.
    v.insert(v.end(), {style, 2401, speed, 2401, z, hbp});
    return v;
  }

  const PitchState& pitch() const { return m.atBat.pitch; }
};

// With these draws the weights alone decide which type is preferred.
const std::array<int, 7> kZeros = {0, 0, 0, 0, 0, 0, 0};

// Each r[k] is added to weight k after the count and style have adjusted it, and the largest sum
// wins.
struct PreferredCase {
  const char* name;
  int strikes, balls, style;
  Weights weights;
  std::array<int, 7> r;
  int type;
};

// Worked sums: at 3-0 both 10 and 11 become 3 when divided by 3, and the tie goes to type 0. With
// two strikes 7 is halved to 3, and 3 + 5 = 8 loses to 9, while undivided 7 + 5 = 12 wins. Style 3
// lifts type 3 with two strikes, since a plain 5 + 2 = 7 would lose to 9, and lowers it before,
// since 5 + 7 = 12 would win. A weight of 0 stays out however high its draw, and type 6 is the
// fallback.
TEST_F(PitchSelection, PreferredTypeFromCountAdjustedWeights) {
  const PreferredCase cases[] = {
      {"0-0 heavier straight ball", 0, 0, 1, {10, 0, 0, 0, 0, 0, 11}, kZeros, 6},
      {"3-0 divides by 3, tie keeps the lower", 0, 3, 1, {10, 0, 0, 0, 0, 0, 11}, kZeros, 0},
      {"3-2 is not divided", 2, 3, 1, {10, 0, 0, 0, 0, 0, 11}, kZeros, 6},
      {"0-0 with a draw", 0, 0, 1, {7, 0, 0, 0, 0, 0, 9}, {5, 0, 0, 0, 0, 0, 0}, 0},
      {"two strikes halve weights below 8", 2, 0, 1, {7, 0, 0, 0, 0, 0, 9}, {5, 0, 0, 0, 0, 0, 0}, 6},
      {"sinker style with two strikes", 2, 0, 3, {0, 0, 0, 5, 0, 0, 9}, {0, 0, 0, 2, 0, 0, 0}, 3},
      {"other style with two strikes", 2, 0, 1, {0, 0, 0, 5, 0, 0, 9}, {0, 0, 0, 2, 0, 0, 0}, 6},
      {"sinker style before two strikes", 1, 0, 3, {0, 0, 0, 5, 0, 0, 9}, {0, 0, 0, 7, 0, 0, 0}, 6},
      {"other style before two strikes", 1, 0, 1, {0, 0, 0, 5, 0, 0, 9}, {0, 0, 0, 7, 0, 0, 0}, 3},
      {"a weight lowered to 0 is skipped", 0, 0, 6, {0, 0, 0, 2, 0, 0, 9}, {0, 0, 0, 30, 0, 0, 0}, 6},
      {"all weights 0", 0, 0, 1, {0, 0, 0, 0, 0, 0, 0}, {30, 30, 30, 30, 30, 30, 30}, 6},
      {"equal sums keep the lower type", 0, 0, 1, {5, 5, 0, 0, 0, 0, 0}, kZeros, 0},
      {"a draw decides", 0, 0, 1, {5, 5, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, 1},
  };
  for (const PreferredCase& c : cases) {
    SCOPED_TRACE(c.name);
    m.score.strikes = static_cast<std::int8_t>(c.strikes);
    m.score.balls = static_cast<std::int8_t>(c.balls);
    SetStyle(c.style);
    SetWeights(c.weights);
    // Style draw 0 keeps the preferred type for styles 1, 3 and 6. Style 0 works the other way
    // round, so a case using it here would end on the straight ball.
    DrawScript script(Plain(c.r, 0, 0, 0));
    Siai_SelectPitch(m);
    EXPECT_EQ(pitch().type, c.type);
  }
}

struct StyleCase {
  int style;
  int draw;  // -1: no style draw is made
  int type;
};

// The weights make type 0 preferred. Style 0 throws the straight ball below 70 and the preferred
// type from 70; styles 1 and 3 do the reverse around 70, and styles 4 and 6 change over at 50.
// Styles 7 and 255 choose nothing and leave the type of the pitch before.
TEST_F(PitchSelection, StyleChoosesBetweenPreferredAndStraight) {
  const StyleCase cases[] = {
      {0, 69, 6}, {0, 70, 0}, {1, 69, 0}, {3, 70, 6}, {4, 49, 0}, {6, 50, 6}, {7, -1, 4}, {255, -1, 4},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " draw " << c.draw);
    SetStyle(c.style);
    SetWeights({20, 0, 0, 0, 0, 0, 1});
    // Type 4 is neither the preferred type nor the straight ball, so a type left untouched can be
    // told from a chosen one.
    m.atBat.pitch.type = 4;  // the last pitch
    std::vector<std::int32_t> forced(kZeros.begin(), kZeros.end());
    if (c.draw >= 0) forced.push_back(c.draw);
    forced.insert(forced.end(), {2401, 0, 2401, 0, 1});
    DrawScript script(forced);
    Siai_SelectPitch(m);
    EXPECT_EQ(pitch().type, c.type);
    // Equal sizes show that each forced value was used and no further draw was made; for styles 7
    // and 255 this proves that the style draw is left out.
    EXPECT_EQ(script.draws().size(), forced.size());
  }
}

// pitcherWord is the set of orders the pitcher has taken up after the selection, which can differ
// from the type he ends up throwing.
struct OrderCase {
  const char* name;
  std::int32_t defence;
  Weights weights;
  std::array<int, 7> r;
  std::vector<std::int32_t> forced;  // after the seven weight draws and the style draw
  int type;
  std::int32_t pitcherWord;
};

// The draw d doubles as the sign draw: 99 is below T = 100 and gets through, 100 does not. A
// pitch-mix order that gets through costs one extra draw before the speed, so those cases have 14
// draws against 13. The steal alert makes its second draw even when the sign is not read.
TEST_F(PitchSelection, PitchMixAndStealAlertObeyTheSignDraw) {
  // Sign threshold T = director's sign skill 0 + the pitcher's experience 100.
  // The weight draws make type 1 the preferred one; the style draw keeps it.
  const Weights breaking = {3, 9, 0, 0, 9, 0, 5};
  // Types 1 and 4 both weigh 9, and the 1 here tips the choice to type 1. In the case with weight
  // 11 for type 4, type 1 is preferred with 9 + 5 = 14, yet the order picks type 4 because it
  // ignores the draws.
  const std::array<int, 7> r = {0, 1, 0, 0, 0, 0, 0};
  const OrderCase cases[] = {
      {"many straight through", kDefManyStraight, breaking, r, {99, 1, 0, 2401, 0, 1}, 6, kDefManyStraight},
      {"many straight, draw 0 keeps the type", kDefManyStraight, breaking, r, {99, 0, 0, 2401, 0, 1}, 1, kDefManyStraight},
      {"many straight not through", kDefManyStraight, breaking, r, {100, 0, 2401, 0, 1}, 1, 0},
      {"many breaking takes the heaviest raw weight", kDefManyBreaking, {3, 9, 0, 0, 11, 0, 5},
       {0, 5, 0, 0, 0, 0, 0}, {0, 4, 0, 2401, 0, 1}, 4, kDefManyBreaking},
      {"many breaking without weights above 0", kDefManyBreaking, {0, 0, 0, 0, 0, 0, 0}, r,
       {0, 4, 0, 2401, 0, 1}, 6, kDefManyBreaking},
      // Steal alert: r2 against T + the experience of the roster's second player (100).
      {"steal alert through", kDefStealAlert, breaking, r, {99, 199, 0, 2401, 0, 1}, 6, kDefStealAlert},
      {"steal alert, sign not read", kDefStealAlert, breaking, r, {100, 199, 0, 2401, 0, 1}, 1, kDefStealAlert},
      {"steal alert not taken", kDefStealAlert, breaking, r, {99, 200, 0, 2401, 0, 1}, 1, 0},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetStyle(1);
    SetWeights(c.weights);
    m.atBat.defenceWord = c.defence;
    // Cleared for each case, so a flag found afterwards comes from this selection.
    m.atBat.pitcherWord = 0;
    std::vector<std::int32_t> forced(c.r.begin(), c.r.end());
    forced.push_back(0);
    forced.insert(forced.end(), c.forced.begin(), c.forced.end());
    DrawScript script(forced);
    Siai_SelectPitch(m);
    EXPECT_EQ(pitch().type, c.type);
    EXPECT_EQ(m.atBat.pitcherWord, c.pitcherWord);
    EXPECT_EQ(script.draws().size(), forced.size());
    if (c.defence == kDefStealAlert) {
      // Entry 9 is r2, compared with 100 + 100 = 200. It alone sets the flag in pitcherWord, while
      // the change to a straight ball needs d below 100 as well: 100 with 199 sets the flag but
      // keeps type 1.
      EXPECT_EQ(script.draws()[9], Draw(0, 3601));
    }
  }
}

// Both draws of the alert are 0 and therefore get through, yet types 0 and 5 are not exchanged for
// the straight ball.
TEST_F(PitchSelection, StealAlertKeepsTheSlowestBreakingBalls) {
  for (int type : {0, 5}) {
    SetStyle(1);
    Weights w{};
    w[static_cast<std::size_t>(type)] = 9;
    SetWeights(w);
    m.atBat.defenceWord = kDefStealAlert;
    DrawScript script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2401, 0, 1});
    Siai_SelectPitch(m);
    EXPECT_EQ(pitch().type, type);
  }
}

struct SpeedCase {
  int type;
  int rating;
  int value;  // the pitch value of the type
  int draw;
  int speed;
};

// The straight ball's cases fit 120 + 3 x rating / 2 - draw, cut off at 155: rating 25 gives 157,
// shown as 155 with draw 0 and as 154 with draw 3. Type 0 gains 1 km/h per value point but stops
// at the straight ball's 135. Type 5 gains 2 per point and has no such stop: 121 at value 3, 139
// at value 12.
TEST_F(PitchSelection, SpeedByType) {
  const SpeedCase cases[] = {
      {6, 10, 6, 2, 133},  {6, 25, 6, 0, 155},  {6, 25, 6, 3, 154}, {6, 1, 6, 0, 121},  {6, -2, 6, 0, 117},
      {0, 10, 4, 0, 129},  {0, 10, 10, 0, 135}, {0, 10, 11, 0, 135}, {1, 10, 3, 0, 110}, {2, 10, 3, 1, 108},
      {4, 10, 3, 3, 108},  {3, 10, 3, 0, 110},  {5, 10, 3, 0, 121},  {5, 10, 12, 0, 139},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " rating " << c.rating);
    SetStyle(1);
    Weights w{};
    w[static_cast<std::size_t>(c.type)] = 9;
    SetWeights(w);
    m.atBat.speed = static_cast<std::int8_t>(c.rating);
    m.atBat.pitchValue[c.type] = static_cast<std::int8_t>(c.value);
    DrawScript script(Plain(kZeros, 0, c.draw, 0));
    Siai_SelectPitch(m);
    EXPECT_EQ(pitch().type, c.type);
    EXPECT_EQ(pitch().speed, c.speed);
  }
}

struct ZoneCase {
  int strikes, balls;
  bool guardOrdered;
  int e, z;
  int bound;
  int inZone;
};

// A z equal to the limit is still a strike. At 0-0 the limit is 20, so 20 is in and 21 is out;
// with three balls and two strikes it is 6 + 10 + 10 - 4 = 22.
TEST_F(PitchSelection, StrikeZone) {
  // 2 x balls + 2 x control (5) + 10 - 2 x strikes against z.
  const ZoneCase cases[] = {
      {0, 0, false, 0, 20, 28, 1},  {0, 0, false, 0, 21, 28, 0}, {2, 3, false, 0, 22, 28, 1},
      {2, 3, false, 0, 23, 28, 0},  {0, 0, true, 99, 33, 33, 0}, {0, 0, true, 100, 20, 28, 1},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balls << "-" << c.strikes << " z " << c.z);
    m.score.strikes = static_cast<std::int8_t>(c.strikes);
    m.score.balls = static_cast<std::int8_t>(c.balls);
    m.atBat.defenceWord = c.guardOrdered ? kDefLongHitGuard : 0;
    m.atBat.pitcherWord = 0;
    std::vector<std::int32_t> forced = Plain(kZeros, 0, 0, c.z);
    // Entry 10 is the sign draw for the long-hit guard: 99 gets through and widens the range of z
    // from 28 to 33, 100 leaves it alone.
    forced[10] = c.e;
    DrawScript script(forced);
    Siai_SelectPitch(m);
    EXPECT_EQ(script.draws()[11], Draw(0, c.bound));
    EXPECT_EQ(pitch().inZone, c.inZone);
    EXPECT_EQ((m.atBat.pitcherWord & kDefLongHitGuard) != 0, c.bound == 33);
  }
}

// Both selections run on the same match, so the second part overwrites the previous speed and type
// count that the first one left behind.
TEST_F(PitchSelection, QualityValues) {
  // A straight ball at 135 km/h (value 6), 1-1, in the zone, first of its
  // type, previous pitch 130, all experience 100.
  m.score.strikes = 1;
  m.score.balls = 1;
  {
    DrawScript script(Plain(kZeros, 0, 0, 0));
    Siai_SelectPitch(m);
  }
  EXPECT_EQ(pitch().speed, 135);
  EXPECT_EQ(pitch().q1, 130);
  EXPECT_EQ(pitch().q2, 220);
  EXPECT_EQ(pitch().previousSpeed, 135);
  EXPECT_EQ(m.atBat.typeCount[6], 1);
  EXPECT_EQ(m.atBat.typeUseMask, 1 << 6);

  // 150 km/h (value 11) out of the zone at 2-0, the type's third pitch,
  // previous 140, pitcher 500 and catcher 900 against a batter of 100.
  m.score.strikes = 0;
  m.score.balls = 2;
  m.atBat.speed = 20;
  m.atBat.pitchValue[6] = 11;
  m.atBat.pitch.previousSpeed = 140;
  m.atBat.typeCount[6] = 2;
  Pitcher().experience = 500;
  Fielder(2).experience = 900;
  {
    // At 2-0 the limit is 4 + 10 + 10 = 24, so z = 25 misses the zone by one.
    DrawScript script(Plain(kZeros, 0, 0, 25));
    Siai_SelectPitch(m);
  }
  EXPECT_EQ(pitch().inZone, 0);
  EXPECT_EQ(pitch().speed, 150);
  EXPECT_EQ(pitch().q1, 396);
  EXPECT_EQ(pitch().q2, 313);
}

// Only q2 suffers from the repeated type; q1 remains at the 130 of a first straight ball.
TEST_F(PitchSelection, PitchQualityGoesNegativeOverALongPlateAppearance) {
  // The type count keeps growing with fouls: at the 21st straight ball of
  // a two-strike count the quality turns negative and stays an int.
  m.score.strikes = 2;
  m.atBat.typeCount[6] = 20;
  DrawScript script(Plain(kZeros, 0, 0, 0));
  Siai_SelectPitch(m);
  EXPECT_EQ(pitch().q2, -105);
  EXPECT_EQ(pitch().q1, 130);
}

// The expected q1 and q2 include the factors of the kind, whereas previousSpeed is checked against
// the unadjusted 135 for each case.
struct KindCase {
  const char* name;
  std::int32_t defence;
  std::int32_t offence;
  int skill;  // in the pitcher's slot 1
  std::vector<std::int32_t> forced;  // after the seven weight draws and the style draw
  int type, speed, inZone, kind;
  std::int32_t q1, q2;
  std::int32_t pitcherWord;
};

// A pitch-out triples both qualities (130 to 390, 194 to 582) and takes 10 km/h off. An
// intentional ball multiplies them by 10 at 80 km/h without a sign draw; together with a pitch-out
// that makes 30. The rising fastball adds half to q1 only: 130 x 1.5 x 10 = 1950. Both ordered
// kinds clear inZone although z is 0, yet q2 builds on the in-zone 194. They also skip the
// hit-by-pitch draw; in the zone or against a bunt it is made but has no effect.
TEST_F(PitchSelection, PitchOutIntentionalBallHitByPitchAndSpecialPitches) {
  // The straight ball of the quality test at 0-0: q1 130, q2 194 in the
  // zone (z 0), q2 217 out of it (z 28).
  const KindCase cases[] = {
      {"pitch-out through", kDefPitchOut, 0, 0, {2401, 0, 2401, 0, 99}, 6, 125, 0, kPitchOut, 390, 582, kDefPitchOut},
      {"pitch-out not through", kDefPitchOut, 0, 0, {2401, 0, 2401, 0, 100, 1}, 6, 135, 1, kPitchNormal, 130, 194, 0},
      {"intentional ball", kDefIntentionalWalk, 0, 0, {2401, 0, 2401, 0}, 6, 80, 0, kPitchIntentional, 1300, 1940,
       kDefIntentionalWalk},
      {"intentional ball over a pitch-out", kDefIntentionalWalk | kDefPitchOut, 0, 0, {2401, 0, 2401, 0, 0}, 6, 80, 0,
       kPitchIntentional, 3900, 5820, kDefIntentionalWalk | kDefPitchOut},
      {"intentional ball with the rising fastball", kDefIntentionalWalk, 0, 7, {2401, 0, 2401, 0, 0}, 6, 80, 0,
       kPitchIntentional + kSpecialPitch, 1950, 1940, kDefIntentionalWalk},
      {"rising fastball misses", 0, 0, 7, {2401, 0, 2401, 0, 1, 1}, 6, 135, 1, kPitchNormal, 130, 194, 0},
      {"vanishing ball needs a breaking ball", 0, 0, 6, {2401, 0, 2401, 0, 0, 1}, 6, 135, 1, kPitchNormal, 130, 194, 0},
      {"hit by pitch", 0, 0, 0, {2401, 0, 2401, 28, 0}, 6, 135, 0, kPitchHitByPitch, 130, 217, 0},
      {"no hit by pitch in the zone", 0, 0, 0, {2401, 0, 2401, 0, 0}, 6, 135, 1, kPitchNormal, 130, 194, 0},
      {"no hit by pitch against a bunt", 0, kOrderBunt, 0, {2401, 0, 2401, 28, 0}, 6, 135, 0, kPitchNormal, 130, 217, 0},
      {"no hit by pitch against a squeeze", 0, kOrderSqueeze, 0, {2401, 0, 2401, 28, 0}, 6, 135, 0, kPitchNormal, 130,
       217, 0},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh match per case, because the type count and previous speed left by an earlier
    // selection would change the expected qualities.
    MatchHarness h;
    SetSkill(h.Pitcher(), 1, c.skill);
    h.Prepare();
    h.m.atBat.defenceWord = c.defence;
    h.m.atBat.offenceWord = c.offence;
    std::vector<std::int32_t> forced = {0, 0, 0, 0, 0, 0, 0, 0};
    forced.insert(forced.end(), c.forced.begin(), c.forced.end());
    DrawScript script(forced);
    Siai_SelectPitch(h.m);
    const PitchState& p = h.m.atBat.pitch;
    EXPECT_EQ(p.type, c.type);
    EXPECT_EQ(p.speed, c.speed);
    EXPECT_EQ(p.inZone, c.inZone);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.q1, c.q1);
    EXPECT_EQ(p.q2, c.q2);
    EXPECT_EQ(h.m.atBat.pitcherWord, c.pitcherWord);
    EXPECT_EQ(p.contact, 0);
    // This also shows that the skill draw is made for the vanishing ball on a straight ball, where
    // even a 0 has no effect.
    EXPECT_EQ(script.draws().size(), forced.size());
    // The previous speed is the one before the adjustments.
    EXPECT_EQ(p.previousSpeed, 135);
  }
}

// The last forced 0 is the skill draw. It succeeds and raises q1 by half, from 90 to 135.
TEST_F(PitchSelection, VanishingBallOnABreakingBall) {
  SetSkill(Pitcher(), 0, 6);
  SetStyle(1);
  SetWeights({0, 9, 0, 0, 0, 0, 0});
  // Type 1 at 110 km/h, value 3: q1 = 40 + 30 + 20 = 90.
  DrawScript script({0, 0, 0, 0, 0, 0, 0, 0, 2401, 0, 2401, 0, 0});
  Siai_SelectPitch(m);
  EXPECT_EQ(pitch().type, 1);
  EXPECT_EQ(pitch().kind, kSpecialPitch);
  EXPECT_EQ(pitch().q1, 135);
  EXPECT_EQ(script.draws().size(), 13u);  // no hit-by-pitch draw for kind 10
}

// In half-inning 0 the second side fields, in half-inning 1 the first. The loop gives each side
// one straight ball in column 0.
TEST_F(PitchSelection, TypeCountersFollowTheFieldingSide) {
  for (int half : {0, 1}) {
    m.progress.halfInning = static_cast<std::uint8_t>(half);
    // The sides have to be set up again after the half-inning changes and before the next
    // selection.
    Siai_SetupSides(m);
    DrawScript script(Plain(kZeros, 0, 0, 0));
    Siai_SelectPitch(m);
  }
  // The match is still in half-inning 1 after the loop, so this type 1 pitch goes to the first
  // side, in column 1 for breaking balls.
  SetStyle(1);
  SetWeights({0, 9, 0, 0, 0, 0, 0});
  {
    DrawScript script(Plain(kZeros, 0, 0, 0));
    Siai_SelectPitch(m);  // half-inning 1: the side batting first fields
  }
  EXPECT_EQ(m.pitchTypeCount[kSideSecond][0], 1);
  EXPECT_EQ(m.pitchTypeCount[kSideFirst][0], 1);
  EXPECT_EQ(m.pitchTypeCount[kSideFirst][1], 1);
  EXPECT_EQ(m.pitchTypeCount[kSideSecond][1], 0);
}

}  // namespace
}  // namespace matchtest
