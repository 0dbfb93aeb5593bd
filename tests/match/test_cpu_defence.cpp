// The computer manager's fielding-side decisions with forced draws.
#include <array>

#include "manager_steps.h"

namespace matchtest {
namespace {

using Set = std::function<void(ManagerHarness&)>;

// Combines setup steps into one that runs them in list order, so a later step overrides an earlier
// one: `Outs(2)` after `lateRunnerOnThird` replaces its one out.
Set All(std::initializer_list<Set> list) {
  // The steps are copied into a vector because the array behind an initializer list is gone by the
  // time a test row runs its setup. `Runners` and `offBench` copy their lists for the same reason.
  return [steps = std::vector<Set>(list)](ManagerHarness& h) {
    for (const Set& s : steps) s(h);
  };
}
// Base b gets a runner with the number 4 + b, so first, second and third hold 5, 6 and 7 and no
// two bases share one.
Set Runners(std::initializer_list<int> list) {
  return [bases = std::vector<int>(list)](ManagerHarness& h) {
    for (int b : bases) h.PutRunner(b, 4 + b);
  };
}
Set Outs(int outs) { return [outs](ManagerHarness& h) { h.m.score.outs = static_cast<std::int8_t>(outs); }; }
// Runs of the side batting second (the fielding side in a top half).
Set Lead(int runs) { return [runs](ManagerHarness& h) { h.m.score.runsSecond = static_cast<std::int8_t>(runs); }; }

// Two outs lower the value by 2u or 4u. A draw from 0 to 4 that reaches the insight takes the
// smaller cut: 450 - 2 x 50 = 350 is still ordered, while a draw of 3 at insight 4 leaves 450 - 4
// x 50 = 250, which is not. At insight 0 the smaller cut applies whatever is drawn, and 370 - 2 x
// 41 = 288 is already too low.
TEST(CpuDefence, IntentionalWalk) {
  // 50 + 20 x (12 - 2) + 20 x (8 - 3) + 20 x (eye - 5): 370 with eye 6
  // (u = 41), 450 with eye 10 (u = 50).
  auto strongBatter = [](int eye) {
    // The setup runs long after `strongBatter` has returned, so `eye` has to be captured by value.
    return [eye](ManagerHarness& h) {
      AtBatWork& a = h.m.atBat;
      a.batter = 0;
      a.contact = 12;
      a.power = 8;
      a.eye = static_cast<std::int8_t>(eye);
      a.control = 2;
      a.pitchPower = 3;
      for (auto& v : a.pitchValue) v = 0;
      // With the other entries at zero, these supply the 5 taken from the eye in the sum above.
      a.pitchValue[2] = 5;
      a.pitchValue[6] = 5;
    };
  };
  // Fills both columns of entry 1, the man after batter 0, with the same cell. This alone turns
  // the 370 of the first row from an order into none.
  auto nextBatterWalked = [](ManagerHarness& h) {
    Scorebook& book = h.m.side[kSideFirst].scorebook;
    book.cells[1][0] = ScoreCell{10, 0};
    book.cells[1][1] = ScoreCell{10, 0};
    book.columns = 2;
  };
  const Set second = Runners({2});
  // A row gives its name, the insight, the setup, the forced draws, the expected bits and the draw
  // ranges asked for; a check of further state may follow. Rows with no ranges must be decided
  // without a draw. The refusals use eye 10 where they can, so that the base or score condition
  // and not a low value is what stops the walk.
  RunStepCases(Siai_CpuIntentionalWalk, Word::Defence, kDefIntentionalWalk,
               {
                   {"runner on second", 0, All({strongBatter(6), second}), {}, kDefIntentionalWalk, {}},
                   {"runners on second and third", 4, All({strongBatter(6), Runners({2, 3})}), {},
                    kDefIntentionalWalk, {}},
                   {"two outs: 370 - 82", 0, All({strongBatter(6), second, Outs(2)}), {}, 0, {{0, 4}}},
                   {"two outs, insight 4, draw 4: 450 - 100", 4, All({strongBatter(10), second, Outs(2)}), {4},
                    kDefIntentionalWalk, {{0, 4}}},
                   {"two outs, insight 4, draw 3: 450 - 200", 4, All({strongBatter(10), second, Outs(2)}), {3}, 0,
                    {{0, 4}}},
                   {"insight 7 in a tied game", 7, All({strongBatter(6), second}), {}, kDefIntentionalWalk, {}},
                   {"insight 7 one run apart", 7, All({strongBatter(10), second, Lead(1)}), {}, 0, {}},
                   {"insight 8 never", 8, All({strongBatter(10), second}), {}, 0, {}},
                   {"insight 15 never", 15, All({strongBatter(10), second}), {}, 0, {}},
                   {"gap 7 is allowed at insight 0", 0, All({strongBatter(10), second, Lead(7)}), {},
                    kDefIntentionalWalk, {}},
                   {"gap 8 never", 0, All({strongBatter(10), second, Lead(8)}), {}, 0, {}},
                   {"a runner on first", 0, All({strongBatter(10), Runners({1})}), {}, 0, {}},
                   {"first and third", 5, All({strongBatter(10), Runners({1, 3})}), {}, 0, {}},
                   {"bases loaded", 0, All({strongBatter(10), Runners({1, 2, 3})}), {}, 0, {}},
                   {"bases empty", 0, strongBatter(10), {}, 0, {}},
                   {"the next batter walked twice", 0, All({strongBatter(6), second, nextBatterWalked}), {}, 0, {}},
                   {"kept at 1-0", 0,
                    All({second,
                         [](ManagerHarness& h) {
                           // Past the first pitch the decision is not taken afresh: the order
                           // already in the word stays, although this row sets up no strong
                           // batter.
                           h.m.score.balls = 1;
                           h.m.atBat.defenceWord = kDefIntentionalWalk;
                         }}),
                    {}, kDefIntentionalWalk, {}},
               });
}

// No row expects a draw, although the insights run from 0 to 15: the change depends on the pitch
// count, the ratings and who is available. With this pitcher 38 pitches are enough and 37 are not.
TEST(CpuDefence, PitcherChange) {
  // The fielding side's pitcher (player 0) throws nothing worth keeping:
  // keep = 6 x 4 = 24. Bench pitchers 9 and 10 are worth 2 x (106 + 50).
  auto weakPitcher = [](int pitches) {
    return [pitches](ManagerHarness& h) {
      PlayerRecord& p = h.Pitcher();
      p.control = 0;
      p.pitch_power = 0;
      p.speed = 0;
      p.breaking[0] = 0;
      p.breaking[1] = 0;
      h.SetPitchesThrown(pitches);
      // The evaluation has to come after the ratings above are changed. Steps listed later in a
      // row, such as `fieldsOnly` or the raised control of player 7, act after it.
      Siai_EvalPlayers(h.m, 0, 0);
    };
  };
  // Makes the old pitcher able to field at one position only. The loop starts at 1, so
  // `fieldsOnly(0)` matches nothing and leaves him no position at all.
  auto fieldsOnly = [](int position) {
    return [position](ManagerHarness& h) {
      for (int p = 1; p <= 8; ++p) h.Pitcher().fielding[p] = p == position ? 10 : 0;
    };
  };
  // Takes players out of the choice by clearing their in-game mark. Without 9 and 10 the new
  // pitcher has to come from the field; without 11 as well there is no bench catcher to fill the
  // gap behind the plate.
  auto offBench = [](std::initializer_list<int> list) {
    return [players = std::vector<int>(list)](ManagerHarness& h) {
      for (int i : players) Match_SetInGame(h.FieldingTeam().players[i], 0);
    };
  };
  // The index is the position and the value the player: {9, 0, 2, ...} puts player 9 on the mound
  // and the old pitcher, 0, at catcher. EXPECT rather than ASSERT lets one run show each wrong
  // position.
  auto assignment = [](std::array<int, 9> expected) {
    return [expected](ManagerHarness& h) {
      for (int p = 0; p < 9; ++p) EXPECT_EQ(h.m.atBat.fieldingAssignment[p], expected[p]) << "position " << p;
      EXPECT_EQ(h.m.atBat.pitcher, 0);  // the current pitcher is evaluated again
    };
  };
  // Where the old pitcher goes depends on whom he would displace. Position 3 belongs to the fourth
  // hitter, who keeps it, so the old pitcher leaves; position 6 belongs to the seventh hitter, who
  // gives way to him.
  RunStepCases(
      Siai_CpuPitcherChange, Word::Defence, kDefPitcherChange,
      {
          {"38 pitches: a bench pitcher, the old one catches", 0, weakPitcher(38), {}, kDefPitcherChange, {},
           assignment({9, 0, 2, 3, 4, 5, 6, 7, 8})},
          {"37 pitches", 4, weakPitcher(37), {}, 0, {}},
          {"count 1-0 after the runners changed", 5,
           All({weakPitcher(60), [](ManagerHarness& h) {
                  h.m.score.balls = 1;
                  // A change of runners does not reopen this decision once the count has moved,
                  // even with 60 pitches thrown.
                  h.m.atBat.runnerChange = 1;
                }}),
           {}, 0, {}},
          {"ordered on the last pitch", 7,
           All({weakPitcher(60), [](ManagerHarness& h) { h.m.manager.prevDefenceWord = kDefPitcherChange; }}), {}, 0,
           {}},
          {"the old pitcher fields nowhere else", 8, All({weakPitcher(38), fieldsOnly(0)}), {}, kDefPitcherChange, {},
           assignment({9, 1, 2, 3, 4, 5, 6, 7, 8})},
          {"second base bats fourth: the old pitcher leaves", 15, All({weakPitcher(38), fieldsOnly(3)}), {},
           kDefPitcherChange, {}, assignment({9, 1, 2, 3, 4, 5, 6, 7, 8})},
          {"left field bats seventh: the old pitcher moves there", 0, All({weakPitcher(38), fieldsOnly(6)}), {},
           kDefPitcherChange, {}, assignment({9, 1, 2, 3, 4, 5, 0, 7, 8})},
          {"from the field: the catcher pitches, the bench catcher comes in", 4,
           All({weakPitcher(38), offBench({9, 10})}), {}, kDefPitcherChange, {},
           assignment({1, 11, 2, 3, 4, 5, 6, 7, 8})},
          {"from the field, no bench catcher: the old pitcher catches", 5,
           All({weakPitcher(38), offBench({9, 10, 11})}), {}, kDefPitcherChange, {},
           assignment({1, 0, 2, 3, 4, 5, 6, 7, 8})},
          {"centre field pitches, the first bench outfielder comes in", 7,
           All({weakPitcher(38), offBench({9, 10}), [](ManagerHarness& h) { h.FieldingTeam().players[7].control = 30; }}),
           {}, kDefPitcherChange, {}, assignment({7, 1, 2, 3, 4, 5, 6, 14, 8})},
          {"a good pitcher stays", 8, [](ManagerHarness& h) { h.SetPitchesThrown(60); }, {}, 0, {}},
      });
}

// Contact 5 and eye 5 give 110, below 150, so the alert comes without a draw. With 8 and 8 the
// batter's 176 is higher, and a draw from 0 to 4 must reach the insight: insight 0 passes whatever
// is drawn, insight 5 cannot, and insight 4 needs exactly a 4.
TEST(CpuDefence, StealAlert) {
  // 50 + 10 x running 10 = 150 against 11 x (contact + eye).
  auto batter = [](int contact, int eye) {
    return [=](ManagerHarness& h) {
      h.m.atBat.contact = static_cast<std::int8_t>(contact);
      h.m.atBat.eye = static_cast<std::int8_t>(eye);
    };
  };
  const Set first = Runners({1});
  RunStepCases(Siai_CpuStealAlert, Word::Defence, kDefStealAlert,
               {
                   {"lone runner on first", 15, All({first, batter(5, 5)}), {}, kDefStealAlert, {}},
                   {"strong batter, insight 0", 0, All({first, batter(8, 8)}), {}, kDefStealAlert, {{0, 4}}},
                   {"strong batter, insight 5", 5, All({first, batter(8, 8)}), {}, 0, {{0, 4}}},
                   {"strong batter, insight 4, draw 4", 4, All({first, batter(8, 8)}), {4}, kDefStealAlert, {{0, 4}}},
                   {"strong batter, insight 4, draw 3", 4, All({first, batter(8, 8)}), {3}, 0, {{0, 4}}},
                   {"two outs", 7, All({first, batter(5, 5), Outs(2)}), {}, 0, {}},
                   {"first and second", 8, All({Runners({1, 2}), batter(5, 5)}), {}, 0, {}},
               });
}

// The last draw must be below the value: 119 passes against 120, and 120 does not. A lost duel
// draws it out of 500, a won one out of 100. After a won duel a steal order raises the value to
// 220, so even 100 passes, while no order cuts it to 12.
TEST(CpuDefence, PitchOut) {
  // 3 x 50 + running 10 x (control 5 + 2) - 10 x arm 10 = 120 with a
  // runner on first.
  auto control = [](ManagerHarness& h) {
    h.m.atBat.control = 5;
    // Read in place of the control when the lead runner is on third, where the value is high
    // enough for a draw of 184 to pass.
    h.m.atBat.bunt = 5;
  };
  // The draws common to both outcomes: two insight draws, then two pairs for the duel. The range
  // of the seventh draw depends on who wins it, so it is added below.
  const Draws even = {{0, 4}, {0, 4}, {0, 100}, {0, 100}, {0, 100}, {0, 100}};
  // The first pair totals 0 against 100 for the second, so the fielding side loses the duel; `won`
  // swaps the pairs.
  auto lost = [&](std::int32_t last) {
    return std::vector<std::int32_t>{K, K, 0, 0, 50, 50, last};
  };
  auto won = [&](std::int32_t last) {
    return std::vector<std::int32_t>{K, K, 50, 50, 0, 0, last};
  };
  const Draws lostDraws = [&] {
    Draws d = even;
    d.push_back({0, 500});
    return d;
  }();
  const Draws wonDraws = [&] {
    Draws d = even;
    d.push_back({0, 100});
    return d;
  }();
  const Set first = All({control, Runners({1})});
  // A hit-and-run order gives the same 12 as no order, and the offence word is cleared afterwards.
  RunStepCases(
      Siai_CpuPitchOut, Word::Defence, kDefPitchOut,
      {
          {"duel lost: out of 500", 0, first, lost(119), kDefPitchOut, lostDraws},
          {"duel lost: draw at the value", 0, first, lost(120), 0, lostDraws},
          {"duel won against a steal: +100", 4, All({first, [](ManagerHarness& h) { h.m.atBat.offenceWord = kOrderSteal; }}),
           {4, 4, 50, 50, 0, 0, 100}, kDefPitchOut, wonDraws},
          {"duel won, no orders: a tenth", 4, first, {4, 4, 50, 50, 0, 0, 11}, kDefPitchOut, wonDraws},
          {"duel won, no orders: draw at a tenth", 4, first, won(12), 0, wonDraws},
          {"the hit-and-run is not read", 0,
           All({first, [](ManagerHarness& h) { h.m.atBat.offenceWord = kOrderHitAndRun; }}), won(12), 0, wonDraws,
           [](ManagerHarness& h) { EXPECT_EQ(h.m.atBat.offenceWord, 0); }},
          {"runner on third: the bunt rating", 0, All({control, Runners({3})}), lost(184), kDefPitchOut, lostDraws},
          {"3-1, lead runner on second, insight 8", 8,
           All({control, Runners({2}),
                [](ManagerHarness& h) {
                  // This count brings in draws with ranges of their own before the duel. The final
                  // draw of 0 still orders nothing, so the value here is not above zero.
                  h.m.score.balls = 3;
                  h.m.score.strikes = 1;
                }}),
           {K, K, K, K, 0, 0, 50, 50, 0}, 0,
           {{0, 4}, {0, 3}, {0, 1}, {0, 2}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 500}}},
          {"lead runner on third with two strikes", 7,
           All({control, Runners({3}), [](ManagerHarness& h) { h.m.score.strikes = 2; }}), {}, 0, {}},
          {"after a steal alert", 15,
           All({first,
                [](ManagerHarness& h) {
                  // An alert already given rules out the pitch-out before anything is drawn, and
                  // the offence word is left as it was, unlike in the hit-and-run row above.
                  h.m.atBat.defenceWord = kDefStealAlert;
                  h.m.atBat.offenceWord = kOrderHitAndRun;
                }}),
           {}, 0, {}, [](ManagerHarness& h) { EXPECT_EQ(h.m.atBat.offenceWord, kOrderHitAndRun); }},
          {"bases loaded", 5, All({control, Runners({1, 2, 3})}), {}, 0, {}},
          {"two outs", 5, All({first, Outs(2)}), {}, 0, {}},
      });
}

// Four draws settle the duel and the fifth must fall below a tendency of 50: 49 orders straight
// balls, 50 does not. Raising the third draw from 10 to 20 is enough to lose the duel. Even a won
// duel orders nothing unless the offence word shows what the hitter is sitting on.
TEST(CpuDefence, PitchMix) {
  auto duel = [](std::int32_t offence) {
    return [offence](ManagerHarness& h) {
      // Equal abilities leave the duel to the forced draws.
      h.BattingDirector().ability = 100;
      h.FieldingDirector().ability = 100;
      h.m.atBat.offenceWord = offence;
    };
  };
  const Draws five = {{0, 50}, {0, 50}, {0, 100}, {0, 100}, {0, 100}};
  // Both bits are compared, so a row also fails if the opposite mix is ordered or both are.
  constexpr std::int32_t kMix = kDefManyStraight | kDefManyBreaking;
  RunStepCases(Siai_CpuPitchMix, Word::Defence, kMix,
               {
                   {"straight balls against a hitter sitting on breaking balls", 0, duel(kOrderSitBreaking),
                    {30, 20, 10, 20, 49}, kDefManyStraight, five},
                   {"e at the tendency", 4, duel(kOrderSitBreaking), {30, 20, 10, 20, 50}, 0, five},
                   {"breaking balls against a hitter sitting on the straight ball", 5, duel(kOrderSitStraight),
                    {20, 20, 10, 20, 0}, kDefManyBreaking, five},
                   {"duel lost", 7, duel(kOrderSitBreaking), {30, 20, 20, 20, 0}, 0, five},
                   {"nothing to read in the offence word", 8, duel(0), {30, 20, 10, 20, 0}, 0, five},
                   {"a steal alert clears the mix", 15,
                    All({duel(0), [](ManagerHarness& h) { h.m.atBat.defenceWord = kDefStealAlert | kMix; }}), {}, 0,
                    {}},
                   {"kept at 1-0", 0,
                    All({duel(0),
                         [](ManagerHarness& h) {
                           h.m.score.balls = 1;
                           h.m.atBat.defenceWord = kDefManyStraight;
                         }}),
                    {}, kDefManyStraight, {}},
               });
}

// Batting side 0 draws the left shift and side 1 the right. Power 8 sends the outfield back, but 5
// and 12 do not. The ninth hitter falls short of his threshold, which also removes a shift left in
// the word.
TEST(CpuDefence, ShiftAndDepth) {
  auto batter = [](int side, int power) {
    return [=](ManagerHarness& h) {
      h.m.atBat.battingSide = static_cast<std::int8_t>(side);
      h.m.atBat.power = static_cast<std::int8_t>(power);
    };
  };
  // Slots count from 0, so 8 is the ninth hitter.
  auto slot = [](int s) {
    return [s](ManagerHarness& h) { h.m.side[kSideFirst].battingSlot = static_cast<std::int8_t>(s); };
  };
  // Half-inning 14 is the top of the 8th, since 14 / 2 = 7 counts innings from 0 and even numbers
  // are top halves. The score stays level, which makes the game close.
  const Set lateRunnerOnThird = All({Runners({3}), Outs(1), [](ManagerHarness& h) { h.m.progress.halfInning = 14; }});
  // Bits 7 to 12, which hold the shifts and the depths; other defence bits do not affect these
  // rows.
  constexpr std::int32_t kMask = 0x1F80;
  RunStepCases(Siai_CpuShiftAndDepth, Word::Defence, kMask,
               {
                   {"right-handed lead-off hitter", 0, batter(0, 5), {}, kDefLeftShift, {}},
                   {"left-handed power hitter", 4, batter(1, 8), {}, kDefRightShift | kDefOutfieldBack, {}},
                   {"power 12 plays the outfield normally", 5, batter(1, 12), {}, kDefRightShift, {}},
                   {"ninth hitter: threshold 90", 7,
                    All({batter(1, 8), slot(8), [](ManagerHarness& h) { h.m.atBat.defenceWord = kDefLeftShift; }}), {},
                    0, {}},
                   {"late, close, runner on third", 8, All({batter(0, 5), lateRunnerOnThird}), {},
                    kDefInfieldIn | kDefLeftShift, {}},
                   {"two outs: no infield in", 15, All({batter(0, 5), lateRunnerOnThird, Outs(2)}), {}, kDefLeftShift,
                    {}},
                   {"a bunt: depth only", 0,
                    All({batter(0, 8), lateRunnerOnThird, [](ManagerHarness& h) { h.m.atBat.offenceWord = kOrderBunt; }}),
                    {}, kDefInfieldIn, {}},
                   {"kept at 1-0", 0,
                    All({batter(0, 8),
                         [](ManagerHarness& h) {
                           h.m.score.balls = 1;
                           // A right-handed batter would be given the left shift by a new
                           // decision, so the right shift surviving shows that none was made.
                           h.m.atBat.defenceWord = kDefRightShift;
                         }}),
                    {}, kDefRightShift, {}},
               });
}

// Runs the whole defence turn instead of a single step. The ratings give 50 + 20 x 15 x 3 = 950,
// so the walk is certain, and the test then looks at what the turn leaves behind.
TEST_F(ManagerFixture, DefenceTurnEndsAfterAnIntentionalWalk) {
  PutRunner(2, 6);
  AtBatWork& a = m.atBat;
  a.contact = 15;
  a.eye = 15;
  a.power = 15;
  a.control = 0;
  a.pitchPower = 0;
  for (auto& v : a.pitchValue) v = 0;
  // Filled beforehand so that the check for zero below proves the turn clears them.
  for (RunnerOrderWord& w : a.runnerOrders) w.orders = kOrderSteal;
  // The old word carries a pitch-out, which must not survive beside the walk.
  a.defenceWord = kDefPitchOut | kDefRightShift;
  Director_SetInsight(FieldingDirector(), 3);
  // Has to exist before the turn runs, so that it records the draws the turn asks for.
  DrawScript script;
  Siai_CpuDefence(m);
  EXPECT_EQ(m.manager.insight, 3);
  // The incoming word is saved whole before the new decisions change it; `Siai_CpuPitcherChange`
  // reads it to avoid ordering a change twice running.
  EXPECT_EQ(m.manager.prevDefenceWord, kDefPitchOut | kDefRightShift);
  EXPECT_EQ(a.defenceWord & (kDefIntentionalWalk | kDefPitchOut), kDefIntentionalWalk);
  for (const RunnerOrderWord& w : a.runnerOrders) EXPECT_EQ(w.orders, 0);
  // The walk ends the turn before the pitch-out and the pitch mix could draw for their duels.
  EXPECT_TRUE(script.draws().empty());
}

}  // namespace
}  // namespace matchtest
