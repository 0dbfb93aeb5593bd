// Batter reaction: orders, the swing decision and the contact result.
#include <functional>
#include <vector>

#include "match_fixture.h"

namespace matchtest {
namespace {

// A batter (contact, eye and bunt 5, sits on the straight ball, sign
// threshold 100) against a straight ball in the zone with q1 100, q2 200
// from a pitcher of control 5 and straight value 6.
void PrepareReaction(MatchHarness& h) {
  // The harness is prepared first because the lines below overwrite single fields of the state it
  // leaves; in the other order these fixed values could be lost.
  h.Prepare();
  AtBatWork& a = h.m.atBat;
  // The pitch bit marks the current pitch and the swing pattern holds the bits of the pitches the
  // batter will go for. Both are 1 here, so the pattern lets this pitch through unless a row
  // changes one of them.
  a.pitchBit = 1;
  a.swingPattern = 1;
  a.aim = 0;
  a.contact = a.eye = a.bunt = 5;
  a.control = 5;
  // The value is looked up by pitch type, so index 6 has to match the type set below. Rows that
  // change the type to 3 or 4 fill that type's own entry with 6 as well.
  a.pitchValue[6] = 6;
  a.pitch.type = 6;
  a.pitch.inZone = 1;
  a.pitch.kind = kPitchNormal;
  // These two are the bases of the expected contact ranges: q2 gives the A of the comments below
  // and q1 gives B.
  a.pitch.q1 = 100;
  a.pitch.q2 = 200;
}

// The constructor prepares the fixture's own harness, which only the last test plays on. The table
// tests build a new harness per row and hide the fixture's `m` behind a local one.
class Reaction : public MatchFixture {
 protected:
  Reaction() { PrepareReaction(*this); }
};

// An order gets through only when this draw is below the sign threshold of 100. Forcing 2401
// therefore means no order is read, and 99 and 100 are the two sides of the limit.
constexpr Draw kOrderDraw{0, 2401};
// The pitch is read correctly when this draw is below the second one. With control 5 and value 6
// the bound is 20 + 24 = 44; 9 against 10 reads the pitch, while 10 against 10 is already a
// misread.
constexpr Draw kJudge1{0, 44};  // 4 x control + 4 x value
constexpr Draw kJudge2{10, 30};  // 2 x eye .. 6 x eye

// One row of the swing decision: `set` changes the prepared state, `forced` supplies the results
// of the random draws in order, and `draws` lists the ranges the reaction must ask for.
struct SwingCase {
  const char* name;
  std::function<void(MatchContext&)> set;
  std::vector<std::int32_t> forced;
  Draws draws;  // the reaction's own draws (launch draws follow when it swings)
  int swing;
};

TEST_F(Reaction, WhetherTheBatterSwings) {
  // A ball read correctly is taken, and one misread as a strike is swung at. A misread strike is
  // taken at 0 strikes, while at 1 strike an extra draw of 0 or 1 decides. A row that ends after
  // the order draw shows that the outcome was settled before any judging.
  const SwingCase cases[] = {
      {"intentional walk: no draw", [](MatchContext& m) { m.atBat.defenceWord = kDefIntentionalWalk; }, {}, {}, 0},
      {"reads a strike", [](MatchContext&) {}, {2401, 9, 10}, {kOrderDraw, kJudge1, kJudge2}, 1},
      {"reads a ball", [](MatchContext& m) { m.atBat.pitch.inZone = 0; }, {2401, 9, 10}, {kOrderDraw, kJudge1, kJudge2},
       0},
      {"fooled at 0 strikes takes without a draw", [](MatchContext&) {}, {2401, 10, 10},
       {kOrderDraw, kJudge1, kJudge2}, 0},
      {"fooled at 1 strike swings late", [](MatchContext& m) { m.score.strikes = 1; }, {2401, 10, 10, 1},
       {kOrderDraw, kJudge1, kJudge2, Draw(0, 1)}, 1},
      {"fooled at 1 strike takes", [](MatchContext& m) { m.score.strikes = 1; }, {2401, 10, 10, 0},
       {kOrderDraw, kJudge1, kJudge2, Draw(0, 1)}, 0},
      {"chases a ball", [](MatchContext& m) { m.atBat.pitch.inZone = 0; }, {2401, 44, 30},
       {kOrderDraw, kJudge1, kJudge2}, 1},
      {"pitch not in the pattern", [](MatchContext& m) { m.atBat.swingPattern = 2; }, {2401}, {kOrderDraw}, 0},
      {"two strikes fill the pattern", [](MatchContext& m) {
         // The pattern is emptied so that only the second strike can let the pitch through; with
         // fewer strikes this row would stop after the order draw.
         m.atBat.swingPattern = 0;
         m.score.strikes = 2;
       }, {2401, 9, 10}, {kOrderDraw, kJudge1, kJudge2}, 1},
      {"eye 0: every pitch misread", [](MatchContext& m) {
         // With eye 0 the second range would be 0 to 0, and no second draw is expected. The first
         // draw of 0 is not below 0, so the ball is taken for a strike and swung at.
         m.atBat.eye = 0;
         m.atBat.pitch.inZone = 0;
       }, {2401, 0}, {kOrderDraw, kJudge1}, 1},
      {"a pitch-out halves r1", [](MatchContext& m) {
         // The halving decides this row: 21 / 2 = 10 is below 11, so the ball is read and taken.
         // Unhalved, 21 against 11 would be a misread and a swing.
         m.atBat.pitch.kind = kPitchOut;
         m.atBat.pitch.inZone = 0;
       }, {2401, 21, 11}, {kOrderDraw, kJudge1, kJudge2}, 0},
      // Orders that get through (d < 100).
      {"take one pitch", [](MatchContext& m) { m.atBat.offenceWord = kOrderTake; }, {99}, {kOrderDraw}, 0},
      {"take not read", [](MatchContext& m) { m.atBat.offenceWord = kOrderTake; }, {100, 9, 10},
       {kOrderDraw, kJudge1, kJudge2}, 1},
      {"squeeze goes to the swing", [](MatchContext& m) {
         // The empty pattern would stop an ordinary swing. The squeeze skips both pattern and
         // judgement, which is why no draw beyond the order is listed.
         m.atBat.offenceWord = kOrderSqueeze;
         m.atBat.swingPattern = 0;
       }, {99}, {kOrderDraw}, 1},
      {"hit-and-run goes to the swing", [](MatchContext& m) {
         m.atBat.offenceWord = kOrderHitAndRun;
         m.atBat.swingPattern = 0;
       }, {99}, {kOrderDraw}, 1},
      {"slash goes to the swing", [](MatchContext& m) {
         m.atBat.offenceWord = kOrderSlash;
         m.atBat.swingPattern = 0;
       }, {99}, {kOrderDraw}, 1},
      {"bunt judges with its own range", [](MatchContext& m) {
         // The bunt still makes the ordinary second draw and then draws once more from 20 to 40,
         // so a forced list for a bunt needs one value more than one for a swing.
         m.atBat.offenceWord = kOrderBunt;
         m.atBat.swingPattern = 0;
       }, {99, 9, 10, 20}, {kOrderDraw, kJudge1, kJudge2, Draw(20, 40)}, 1},
      {"bunt against a pitch-out", [](MatchContext& m) {
         m.atBat.offenceWord = kOrderBunt;
         // The special-pitch mark added to the kind must not hide the pitch-out: the bunt is still
         // called off before any judging.
         m.atBat.pitch.kind = kPitchOut + kSpecialPitch;
       }, {99}, {kOrderDraw}, 0},
      {"steal: no swing", [](MatchContext& m) {
         m.atBat.offenceWord = kOrderSteal;
         // With every pattern bit set, the pattern cannot be what holds the batter back; the steal
         // order alone does.
         m.atBat.swingPattern = 0xFFFF;
       }, {99}, {kOrderDraw}, 0},
      // From the 17th pitch on the pitch bit is 0.
      {"17th pitch taken even with two strikes", [](MatchContext& m) {
         // Two strikes fill the pattern, but a pitch bit of 0 matches no pattern at all, so the
         // pitch is taken without judging.
         m.atBat.pitchBit = 0;
         m.score.strikes = 2;
       }, {2401}, {kOrderDraw}, 0},
      {"17th pitch swung at on a hit-and-run", [](MatchContext& m) {
         // A hit-and-run does not consult the pattern, so it leads to a swing even with no pitch
         // bit left.
         m.atBat.pitchBit = 0;
         m.atBat.offenceWord = kOrderHitAndRun;
       }, {99}, {kOrderDraw}, 1},
  };
  for (const SwingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh harness because a reaction changes the state it works on, the pitch
    // bit among others.
    MatchHarness h;
    PrepareReaction(h);
    MatchContext& m = h.m;
    c.set(m);
    DrawScript script(c.forced);
    Siai_BatterReact(m);
    const Draws& got = script.draws();
    // The size is asserted before the prefix is copied; with fewer draws the end iterator below
    // would lie past the vector's end.
    ASSERT_GE(got.size(), c.draws.size());
    EXPECT_EQ(Draws(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(c.draws.size())), c.draws);
    EXPECT_EQ(m.atBat.pitch.swing, c.swing);
    if (!c.swing) {
      EXPECT_EQ(got.size(), c.draws.size());  // no launch draws either
      EXPECT_EQ(m.atBat.pitch.contact, 0);
      // A pitch that is taken must leave the launch speed at 114, with no launch worked out for
      // it.
      EXPECT_EQ(m.atBat.launch.speed, 114);
    }
  }
}

TEST_F(Reaction, OrdersCopiedIntoTheBatterWordAndPattern) {
  struct Case {
    std::int32_t offence;
    int d;
    std::int32_t batterWord;
    std::uint16_t pattern;  // from pattern 0b10 with pitch bit 1
    int buntAttempt;
  };
  // Orders given together are not all kept. Squeeze with hit-and-run keeps only the squeeze, and
  // hit-and-run with bunt keeps only the hit-and-run and counts no bunt attempt. Bunt with slash
  // keeps both. Squeeze, hit-and-run, slash and bunt add the pitch bit to the pattern; take, steal
  // and the swing and sitting orders do not.
  const Case cases[] = {
      {kOrderContactSwing | kOrderPowerSwing | kOrderSitBreaking | kOrderSitStraight, 99,
       kOrderContactSwing | kOrderPowerSwing | kOrderSitBreaking | kOrderSitStraight, 0b10, 0},
      {kOrderContactSwing | kOrderSitBreaking, 100, 0, 0b10, 0},
      {kOrderTake | kOrderContactSwing, 99, kOrderTake | kOrderContactSwing, 0b10, 0},
      {kOrderSqueeze | kOrderHitAndRun, 99, kOrderSqueeze, 0b11, 0},
      {kOrderHitAndRun | kOrderBunt, 99, kOrderHitAndRun, 0b11, 0},
      {kOrderAimRight | kOrderSlash, 99, kOrderAimRight | kOrderSlash, 0b11, 0},
      {kOrderBunt | kOrderSlash, 99, kOrderBunt | kOrderSlash, 0b11, 1},
      {kOrderSteal | kOrderAimRight, 99, kOrderSteal | kOrderAimRight, 0b10, 0},
      {kOrderTake | kOrderSqueeze, 99, kOrderTake | kOrderSqueeze, 0b11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.offence << " d " << std::dec << c.d);
    MatchHarness h;
    PrepareReaction(h);
    MatchContext& m = h.m;
    m.atBat.offenceWord = c.offence;
    m.atBat.batterWord = 0;
    // Bit 0, the current pitch's bit, starts clear so that adding it shows: 0b10 becomes 0b11 only
    // when an order puts this pitch in the pattern.
    m.atBat.swingPattern = 0b10;
    // Orders read, then whatever the rest draws.
    DrawScript script({c.d});
    Siai_BatterReact(m);
    EXPECT_EQ(m.atBat.batterWord, c.batterWord);
    EXPECT_EQ(m.atBat.swingPattern, c.pattern);
    EXPECT_EQ(m.buntAttempt, c.buntAttempt);
    EXPECT_EQ(m.atBat.pitchBit, 2);
  }
}

struct ContactCase {
  const char* name;
  std::function<void(MatchContext&)> set;
  std::vector<std::int32_t> forced;  // after the order draw and the judgement
  Draws draws;                       // the swing's draws
  int contact;
};

TEST_F(Reaction, BuntContact) {
  // Bunt 5: fails above 98 on the first draw; A = q2 200, B = q1 100.
  auto bunt = [](MatchContext& m) { m.atBat.offenceWord = kOrderSqueeze; };
  // After the first draw, the bunt is good (3) if the draw on A is below the next one: 199 against
  // 200. A tie goes on to a last pair, where 299 against 300 is a foul (1) and 300 against 300 a
  // pop-up (2).
  const ContactCase cases[] = {
      {"good bunt", bunt, {98, 199, 200}, {Draw(0, 100), Draw(0, 200), Draw(0, 270)}, 3},
      {"bunt foul", bunt, {0, 200, 200, 299, 300}, {Draw(0, 100), Draw(0, 200), Draw(0, 270), Draw(0, 300), Draw(0, 350)},
       1},
      {"bunt popped up", bunt, {0, 200, 200, 300, 300},
       {Draw(0, 100), Draw(0, 200), Draw(0, 270), Draw(0, 300), Draw(0, 350)}, 2},
      {"missed bunt", bunt, {99}, {Draw(0, 100)}, 0},
      {"squeeze against a pitch-out", [](MatchContext& m) {
         // Against a pitch-out the first draw is held to another limit, which depends on q1: at q1
         // 100 even a 0 misses.
         m.atBat.offenceWord = kOrderSqueeze;
         m.atBat.pitch.kind = kPitchOut;
       }, {0}, {Draw(0, 100)}, 0},
      {"squeeze against an easy pitch-out", [](MatchContext& m) {
         m.atBat.offenceWord = kOrderSqueeze;
         m.atBat.pitch.kind = kPitchOut;
         // With q1 down to 50 even a first draw of 100 gets the bat on the pitch-out, a value that
         // would miss an ordinary pitch.
         m.atBat.pitch.q1 = 50;
       }, {100, 0, 1}, {Draw(0, 100), Draw(0, 200), Draw(0, 270)}, 3},
      {"a curve (type 4) is harder", [](MatchContext& m) {
         // The range on A grows by an eighth, from 200 to 225, which makes a draw below the
         // batter's less likely.
         m.atBat.offenceWord = kOrderSqueeze;
         m.atBat.pitch.type = 4;
         m.atBat.pitchValue[4] = 6;
       }, {0, 0, 1}, {Draw(0, 100), Draw(0, 225), Draw(0, 270)}, 3},
      {"skill 1 halves twice", [](MatchContext& m) {
         // Skill 1 is held in two places and each takes half: 200 to 100 to 50.
         m.atBat.offenceWord = kOrderSqueeze;
         SetSkill(m.atBat.battingPlayers[0], 0, 1);
         SetSkill(m.atBat.battingPlayers[0], 3, 1);
       }, {0, 0, 1}, {Draw(0, 100), Draw(0, 50), Draw(0, 270)}, 3},
      // A pitcher in a pinch: k = clutch / 60 (120 -> 2): A = q2 / 10.
      {"pitcher in a pinch, k 2", [](MatchContext& m) {
         m.atBat.offenceWord = kOrderSqueeze;
         m.runners[3].actor = 12;
       }, {0, 0, 1}, {Draw(0, 100), Draw(0, 20), Draw(0, 270)}, 3},
      {"pitcher in a pinch, k 0", [](MatchContext& m) {
         m.atBat.offenceWord = kOrderSqueeze;
         m.runners[2].actor = 12;
         m.atBat.fieldingPlayers[0].clutch = 0;
       }, {0, 0, 1}, {Draw(0, 100), Draw(0, 40), Draw(0, 270)}, 3},
      {"pitcher in a pinch, k 4 keeps A", [](MatchContext& m) {
         m.atBat.offenceWord = kOrderSqueeze;
         m.runners[2].actor = 12;
         m.atBat.fieldingPlayers[0].clutch = 240;
       }, {0, 0, 1}, {Draw(0, 100), Draw(0, 200), Draw(0, 270)}, 3},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    PrepareReaction(h);
    MatchContext& m = h.m;
    c.set(m);
    // The leading 0 is the order draw, below the threshold, so the squeeze is read. A squeeze
    // makes no judging draws, so the row's values start at the bunt itself.
    std::vector<std::int32_t> forced = {0};
    forced.insert(forced.end(), c.forced.begin(), c.forced.end());
    DrawScript script(forced);
    Siai_BatterReact(m);
    const Draws& got = script.draws();
    ASSERT_GE(got.size(), 1 + c.draws.size());
    // The comparison starts one draw in, to skip the order draw.
    EXPECT_EQ(Draws(got.begin() + 1, got.begin() + 1 + static_cast<std::ptrdiff_t>(c.draws.size())), c.draws);
    EXPECT_EQ(m.atBat.pitch.swing, 1);
    EXPECT_EQ(m.atBat.pitch.contact, c.contact);
    EXPECT_EQ(m.atBat.buntPath, 1);
  }
}

// The second increase works on the already raised A: 200 + 3 x 20 = 260, then 260 + 2 x 26 = 312,
// not 300.
TEST_F(Reaction, FooledBuntLateInTheGameIsHarder) {
  // Fooled (misread, 1 strike, late swing): A + 3 (A / 10), and from
  // half-inning 15 on + 2 (A / 10) more; the bunt judges with (20, 40).
  for (int half : {14, 15}) {
    MatchHarness h;
    PrepareReaction(h);
    MatchContext& m = h.m;
    m.progress.halfInning = static_cast<std::uint8_t>(half);
    // The sides are set up after the half-inning is changed, and the ratings are written again
    // afterwards so that the draws rest on known values whatever the set-up put there.
    Siai_SetupSides(m);
    m.atBat.offenceWord = kOrderBunt;
    m.atBat.control = 5;
    m.atBat.pitchValue[6] = 6;
    m.atBat.contact = m.atBat.eye = m.atBat.bunt = 5;
    m.score.strikes = 1;
    // In order: order read; 44 against 10, then against the bunt's own 20, a misread; 1 for the
    // late swing; 0 passes the first bunt draw; 0 against 1 makes the bunt good. The draw on A is
    // therefore number 6, counting from 0.
    DrawScript script({0, 44, 10, 20, 1, 0, 0, 1});
    Siai_BatterReact(m);
    ASSERT_GE(script.draws().size(), 7u);
    EXPECT_EQ(script.draws()[6], Draw(0, half == 14 ? 260 : 312));
    EXPECT_EQ(m.atBat.pitch.contact, 3);
  }
}

struct HitCase {
  const char* name;
  std::function<void(MatchContext&)> set;
  std::vector<std::int32_t> forced;  // the whole reaction
  Draws draws;                       // the reaction's draws, in order
  int contact;
};

TEST_F(Reaction, HittingContact) {
  // Sits on the straight ball and gets it: A = 175, B = 88; no order read
  // (d 2401), a strike read (0 against 10).
  auto none = [](MatchContext&) {};
  const Draw j1 = kJudge1, j2 = kJudge2, d = kOrderDraw;
  // Sitting on the right pitch takes an eighth off both bases: 200 - 25 = 175 and 100 - 12 = 88.
  // The first meeting range is B, the first solid range is 8 x A = 1400, and the last pair starts
  // from q2 itself, unadjusted.
  const Draw meet1{0, 88}, meet2{0, 290}, solid1{0, 1400}, solid2{0, 500}, last1{0, 200}, last2{0, 110};
  // Three pairs of draws are compared in turn: meeting the ball, hitting it solidly, then foul or
  // in play. Against a first draw of 88, 65 misses and 66 meets. A missed aim adds an eighth
  // instead of taking it off: B 112, A 225, range 1800. A contact swing takes a further eighth off
  // both, a power swing adds one: 88 becomes 77 or 99.
  const HitCase cases[] = {
      {"swing and miss", none, {2401, 0, 10, 88, 65}, {d, j1, j2, meet1, meet2}, 0},
      {"solid", none, {2401, 0, 10, 88, 66, 499, 500}, {d, j1, j2, meet1, meet2, solid1, solid2}, 3},
      {"foul", none, {2401, 0, 10, 0, 0, 500, 500, 109, 110}, {d, j1, j2, meet1, meet2, solid1, solid2, last1, last2}, 1},
      {"in play", none, {2401, 0, 10, 0, 0, 500, 500, 110, 110},
       {d, j1, j2, meet1, meet2, solid1, solid2, last1, last2}, 2},
      {"a pitch-out is never met", [](MatchContext& m) { m.atBat.pitch.kind = kPitchOut; }, {2401, 0, 10, 0, 290},
       {d, j1, j2, meet1, meet2}, 0},
      {"aim missed", [](MatchContext& m) { m.atBat.aim = 1; }, {2401, 0, 10, 0, 0, 0, 1},
       {d, j1, j2, Draw(0, 112), meet2, Draw(0, 1800), solid2}, 3},
      {"a sinker (type 3)", [](MatchContext& m) {
         // The batter sits on another pitch, so both bases first rise by an eighth and then by a
         // tenth: 112 + 11 = 123 and 225 + 22 = 247, which gives 8 x 247 = 1976.
         m.atBat.pitch.type = 3;
         m.atBat.pitchValue[3] = 6;
       }, {2401, 0, 10, 0, 0, 0, 1}, {d, j1, j2, Draw(0, 123), meet2, Draw(0, 1976), solid2}, 3},
      {"contact swing", [](MatchContext& m) { m.atBat.offenceWord = kOrderContactSwing; }, {99, 0, 10, 0, 0, 0, 1},
       {d, j1, j2, Draw(0, 77), meet2, Draw(0, 1232), Draw(0, 600)}, 3},
      {"power swing", [](MatchContext& m) { m.atBat.offenceWord = kOrderPowerSwing; }, {99, 0, 10, 0, 0, 0, 1},
       {d, j1, j2, Draw(0, 99), meet2, Draw(0, 1568), Draw(0, 400)}, 3},
      // The offence word, not the batter word, sets the contact step.
      {"power swing not read", [](MatchContext& m) { m.atBat.offenceWord = kOrderPowerSwing; },
       {2401, 0, 10, 0, 0, 0, 1}, {d, j1, j2, meet1, meet2, solid1, Draw(0, 400)}, 3},
      {"hit-and-run", [](MatchContext& m) { m.atBat.offenceWord = kOrderHitAndRun; }, {99, 0, 0, 0, 1},
       {d, Draw(0, 56), meet2, Draw(0, 1944), solid2}, 3},
      {"slash", [](MatchContext& m) { m.atBat.offenceWord = kOrderSlash; }, {99, 0, 0, 0, 1},
       {d, Draw(0, 112), meet2, Draw(0, 1808), solid2}, 3},
      {"fooled late swing", [](MatchContext& m) { m.score.strikes = 1; }, {2401, 44, 10, 1, 0, 0, 0, 1},
       {d, j1, j2, Draw(0, 1), Draw(0, 112), meet2, Draw(0, 1808), solid2}, 3},
      // A pitcher in a pinch (runs within 1, runner on second or third):
      // g = q2 / 9 = 22; clutch 120 gives k 2.
      {"pitcher in a pinch, k 2", [](MatchContext& m) { m.runners[3].actor = 12; }, {2401, 0, 10, 0, 0, 0, 1},
       {d, j1, j2, meet1, meet2, solid1, solid2}, 3},
      {"pitcher in a pinch, k 5", [](MatchContext& m) {
         // In a pinch A moves by (k - 2) x g, so k 2 changes nothing. Here 254 / 60 = 4 and skill
         // 8 adds one: 175 + 3 x 22 = 241, range 1928.
         m.runners[3].actor = 12;
         m.atBat.fieldingPlayers[0].clutch = 254;
         SetSkill(m.atBat.fieldingPlayers[0], 2, 8);
       }, {2401, 0, 10, 0, 0, 0, 1}, {d, j1, j2, meet1, meet2, Draw(0, 1928), solid2}, 3},
      {"pitcher in a pinch, k 1", [](MatchContext& m) {
         // 60 / 60 = 1, one step below neutral: 175 - 22 = 153, range 1224.
         m.runners[2].actor = 12;
         m.atBat.fieldingPlayers[0].clutch = 60;
       }, {2401, 0, 10, 0, 0, 0, 1}, {d, j1, j2, meet1, meet2, Draw(0, 1224), solid2}, 3},
      {"pitcher in a pinch, k -1", [](MatchContext& m) {
         // Clutch 0 gives 0 and skill 9 takes one off: 175 - 3 x 22 = 109, range 872.
         m.runners[2].actor = 12;
         m.atBat.fieldingPlayers[0].clutch = 0;
         SetSkill(m.atBat.fieldingPlayers[0], 2, 9);
       }, {2401, 0, 10, 0, 0, 0, 1}, {d, j1, j2, meet1, meet2, Draw(0, 872), solid2}, 3},
      {"two runs apart is no pinch", [](MatchContext& m) {
         m.runners[2].actor = 12;
         m.score.runsFirst = 2;
         // Clutch 0 would lower A if this counted as a pinch, so the unchanged range of 1400 shows
         // that the score rules it out.
         m.atBat.fieldingPlayers[0].clutch = 0;
       }, {2401, 0, 10, 0, 0, 0, 1}, {d, j1, j2, meet1, meet2, solid1, solid2}, 3},
      // A negative pitch quality: the draws fall at or below 0 and compare
      // unsigned, so -1 is never below the batter's draw.
      {"negative quality", [](MatchContext& m) { m.atBat.pitch.q2 = -105; }, {2401, 0, 10, 0, 0, -1, 500, -1, 110},
       {d, j1, j2, meet1, meet2, Draw(0, -736), solid2, Draw(0, -105), last2}, 2},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    PrepareReaction(h);
    MatchContext& m = h.m;
    c.set(m);
    DrawScript script(c.forced);
    Siai_BatterReact(m);
    const Draws& got = script.draws();
    ASSERT_GE(got.size(), c.draws.size());
    // Only the leading draws are compared, since the launch may draw more after them.
    EXPECT_EQ(Draws(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(c.draws.size())), c.draws);
    EXPECT_EQ(m.atBat.pitch.swing, 1);
    EXPECT_EQ(m.atBat.pitch.contact, c.contact);
    EXPECT_EQ(m.atBat.buntPath, 0);
  }
}

TEST_F(Reaction, PitchBitAdvancesOnEveryPath) {
  // The walk returns without a draw, so no script is needed, and the bit must still move on.
  m.atBat.defenceWord = kDefIntentionalWalk;
  m.atBat.pitchBit = 0x4000;
  Siai_BatterReact(m);
  EXPECT_EQ(m.atBat.pitchBit, 0x8000);
  Siai_BatterReact(m);
  // The bit is shifted out of its 16 bits here: 0x8000 moves on to 0, the state the 17th-pitch
  // rows above start from.
  EXPECT_EQ(m.atBat.pitchBit, 0);
}

}  // namespace
}  // namespace matchtest
