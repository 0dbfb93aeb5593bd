// Tendencies of the directors' match copies: lowering at match start and
// learning from the orders of human directors.
#include <functional>

#include "match/manager/tendencies.h"
#include "match_fixture.h"

namespace matchtest {
namespace {

// A tendency is lowered by 10 within its own bit field, so a value below 10 wraps round and does
// not stop at 0: 5 - 10 = -5, which is 128 - 5 = 123 in 7 bits and 2048 - 5 = 2043 in 11 bits.
TEST(Tendencies, LoweringWrapsBelowTen) {
  DirectorRecord d{};
  // All 14 low bits of the policy word are set, so a lowering that strayed out of its field into
  // them would show in the last check.
  d.policy = 0x3FFF;  // lineup weights and insight are not tendencies
  Director_SetTendency(d, TEND_TAKE, 50);
  Director_SetTendency(d, TEND_BUNT_RECORD, 5);
  Director_SetTendency(d, TEND_AIM_RIGHT, 5);
  Director_SetTendency(d, TEND_SHIFT, 100);
  Siai_ResetDirectorMatchFields(d);
  EXPECT_EQ(Director_Tendency(d, TEND_TAKE), 40u);
  EXPECT_EQ(Director_Tendency(d, TEND_BUNT_RECORD), 123u);  // 7 bits: 5 + 118
  EXPECT_EQ(Director_Tendency(d, TEND_AIM_RIGHT), 2043u);   // 11 bits: 5 + 2038
  EXPECT_EQ(Director_Tendency(d, TEND_SHIFT), 90u);
  // This one was left at zero by the initialisation, so it wraps as well: 0 - 10 + 128 = 118.
  EXPECT_EQ(Director_Tendency(d, TEND_PINCH_HITTER), 118u);
  EXPECT_EQ(d.policy & 0x3FFFu, 0x3FFFu);
}

// One order situation: set changes a prepared harness, field names the tendency that should react,
// and raised is its full value afterwards, so 22 means a rise of 2.
struct LearnCase {
  const char* name;
  std::function<void(MatchHarness&)> set;
  DirectorTendency field;
  unsigned raised;  // from 20
};

TEST(Tendencies, LearningFromAHumanBattingSide) {
  auto slowRunnerOnSecond = [](MatchHarness& h) {
    // Occupant 12 stands for player 2 of the batting team, as batters' actor numbers start at 10;
    // the running value must therefore be changed on players[2].
    h.m.atBat.runnerOrders[2].occupant = 12;
    h.BattingTeam().players[2].running = 5;
  };
  const LearnCase cases[] = {
      {"take, strikes >= balls", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderTake; }, TEND_TAKE, 22},
      {"take, more balls", [](MatchHarness& h) {
         // One ball against no strikes halves the rise, giving 21 where the case above gives 22.
         h.m.atBat.offenceWord = kOrderTake;
         h.m.score.balls = 1;
       }, TEND_TAKE, 21},
      {"bunt, everything counts", [&](MatchHarness& h) {
         // Two strikes, one out, three runs for the other side and a slow runner on second bring
         // the rise to 6.
         h.m.atBat.offenceWord = kOrderBunt;
         h.m.score.strikes = 2;
         h.m.score.outs = 1;
         h.m.score.runsSecond = 3;
         slowRunnerOnSecond(h);
       }, TEND_BUNT_RECORD, 26},
      {"hit-and-run, everything counts", [&](MatchHarness& h) {
         h.m.atBat.offenceWord = kOrderHitAndRun;
         h.m.atBat.eye = 3;
         h.Fielder(2).arm = 7;
         slowRunnerOnSecond(h);
       }, TEND_HIT_AND_RUN, 26},
      {"hit-and-run, lead runner on third", [](MatchHarness& h) {
         // With runners on first and third the one on third leads, and the rise is 3 against 6 in
         // the case above.
         h.m.atBat.offenceWord = kOrderHitAndRun;
         h.m.atBat.eye = 5;
         h.m.atBat.runnerOrders[1].occupant = 12;
         h.m.atBat.runnerOrders[3].occupant = 13;
       }, TEND_HIT_AND_RUN, 23},
      {"slash feeds the bunt tendency", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderSlash; }, TEND_BUNT, 25},
      {"squeeze", [](MatchHarness& h) {
         h.m.atBat.offenceWord = kOrderSqueeze;
         h.m.score.strikes = 1;
         h.m.score.balls = 2;
       }, TEND_SQUEEZE, 27},
      {"aim right", [](MatchHarness& h) {
         h.m.atBat.offenceWord = kOrderAimRight;
         h.m.atBat.contact = 5;
         h.m.atBat.eye = 5;
       }, TEND_AIM_RIGHT, 23},
      {"steal feeds the breaking-ball tendency", [&](MatchHarness& h) {
         // A steal raises TEND_SIT_BREAKING, here by 5. The next case reaches the same 25 with
         // both orders in the word but without the slow runner and the changed arm.
         h.m.atBat.offenceWord = kOrderSteal;
         h.Fielder(2).arm = 7;
         slowRunnerOnSecond(h);
       }, TEND_SIT_BREAKING, 25},
      {"sit on breaking balls and steal", [](MatchHarness& h) {
         h.m.atBat.offenceWord = kOrderSitBreaking | kOrderSteal;
       }, TEND_SIT_BREAKING, 25},
      {"pinch runner", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderPinchRunner; }, TEND_PINCH_RUNNER, 30},
      {"pinch hitter", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderPinchHitter; }, TEND_PINCH_HITTER, 30},
      {"contact swing", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderContactSwing; }, TEND_CONTACT_SWING, 22},
      {"power swing", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderPowerSwing; }, TEND_POWER_SWING, 22},
      {"sit on the straight ball", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderSitStraight; },
       TEND_SIT_STRAIGHT, 22},
      {"sit on breaking balls", [](MatchHarness& h) { h.m.atBat.offenceWord = kOrderSitBreaking; },
       TEND_SIT_BREAKING, 22},
  };
  // The tendencies are set after Prepare(), so the rise is counted from exactly 20 whatever
  // preparation does to the director. A new harness for each case keeps one lesson out of the
  // next.
  for (const LearnCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    h.Prepare();
    h.m.userSide[kSideFirst] = 1;
    DirectorRecord& d = h.m.side[kSideFirst].director;
    for (int t = 0; t < TEND_COUNT; ++t) Director_SetTendency(d, static_cast<DirectorTendency>(t), 20);
    c.set(h);
    Siai_LearnOrderTendencies(h.m);
    EXPECT_EQ(Director_Tendency(d, c.field), c.raised);
  }
}

TEST(Tendencies, LearningFromAHumanFieldingSide) {
  const LearnCase cases[] = {
      {"pitch-out", [](MatchHarness& h) { h.m.atBat.defenceWord = kDefPitchOut; }, TEND_PITCH_OUT, 22},
      {"intentional walk", [](MatchHarness& h) { h.m.atBat.defenceWord = kDefIntentionalWalk; }, TEND_WALK, 24},
      {"steal alert with a slow runner on second", [](MatchHarness& h) {
         // Contact 6, eye 5 and a slow runner on second give a rise of 4; the same order with a
         // lone batter, further down, gives 1.
         h.m.atBat.defenceWord = kDefStealAlert;
         h.m.atBat.contact = 6;
         h.m.atBat.eye = 5;
         h.m.atBat.runnerOrders[2].occupant = 12;
         h.BattingTeam().players[2].running = 6;
       }, TEND_STEAL_ALERT, 24},
      {"shift and depth count once", [](MatchHarness& h) {
         // Three orders stand in one word, but they share a tendency and raise it by 1 in total.
         h.m.atBat.defenceWord = kDefRightShift | kDefInfieldIn | kDefOutfieldBack;
       }, TEND_SHIFT, 21},
      {"long-hit alert", [](MatchHarness& h) { h.m.atBat.defenceWord = kDefLongHitGuard; }, TEND_LONG_HIT_ALERT, 25},
      {"many straight balls", [](MatchHarness& h) { h.m.atBat.defenceWord = kDefManyStraight; }, TEND_MANY_STRAIGHT,
       22},
      {"many breaking balls", [](MatchHarness& h) { h.m.atBat.defenceWord = kDefManyBreaking; }, TEND_MANY_BREAKING,
       22},
      {"steal alert, lone batter", [](MatchHarness& h) { h.m.atBat.defenceWord = kDefStealAlert; }, TEND_STEAL_ALERT,
       21},
      {"pitcher change of a tired pitcher", [](MatchHarness& h) {
         h.m.atBat.defenceWord = kDefPitcherChange;
         h.m.atBat.fatigue = 2;
       }, TEND_PITCHER_CHANGE, 28},
  };
  for (const LearnCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchHarness h;
    h.Prepare();
    h.m.userSide[kSideSecond] = 1;
    DirectorRecord& d = h.m.side[kSideSecond].director;
    for (int t = 0; t < TEND_COUNT; ++t) Director_SetTendency(d, static_cast<DirectorTendency>(t), 20);
    c.set(h);
    Siai_LearnOrderTendencies(h.m);
    EXPECT_EQ(Director_Tendency(d, c.field), c.raised);
  }
}

TEST_F(MatchFixture, LearningCapsAndSkipsComputerSides) {
  Prepare();
  DirectorRecord& bat = m.side[kSideFirst].director;
  DirectorRecord& fld = m.side[kSideSecond].director;
  for (int t = 0; t < TEND_COUNT; ++t) {
    Director_SetTendency(bat, static_cast<DirectorTendency>(t), 20);
    Director_SetTendency(fld, static_cast<DirectorTendency>(t), 20);
  }
  // A pinch-hitter order adds 10, as in the batting cases, so 95 would become 105 and has to stop
  // at 100.
  Director_SetTendency(bat, TEND_PINCH_HITTER, 95);
  Director_SetTendency(bat, TEND_SHIFT, 300);  // capped too, although not raised
  m.atBat.offenceWord = kOrderPinchHitter;
  m.atBat.defenceWord = kDefIntentionalWalk;
  Siai_LearnOrderTendencies(m);  // both sides computer-managed
  EXPECT_EQ(Director_Tendency(bat, TEND_PINCH_HITTER), 95u);
  EXPECT_EQ(Director_Tendency(fld, TEND_WALK), 20u);

  // The userSide flags stay as they were; the match kind alone makes both sides learn. The walk
  // order then adds its 4: 20 + 4 = 24.
  m.setup.kind = kMatchKindInternet;  // both sides learn
  Siai_LearnOrderTendencies(m);
  EXPECT_EQ(Director_Tendency(bat, TEND_PINCH_HITTER), 100u);
  EXPECT_EQ(Director_Tendency(bat, TEND_SHIFT), 100u);
  EXPECT_EQ(Director_Tendency(fld, TEND_WALK), 24u);
}

}  // namespace
}  // namespace matchtest
