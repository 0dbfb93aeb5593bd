// The computer manager's batting-side decisions with forced draws.
#include "manager_steps.h"

namespace matchtest {
namespace {

// The bits of the 16-bit offence word that the pinch-runner and pinch-hitter tables compare.
// kTopForm is masked out, so a row lists just the orders it expects and does not depend on that
// bit.
constexpr std::int32_t kOffenceMask = 0xFFFF & ~kTopForm;

// The pair is the lowest and highest value a draw may give, so Repeat({0, 4}, 7) stands for seven
// insight draws in a row.
Draws Repeat(Draw d, int n) { return Draws(static_cast<std::size_t>(n), d); }
// The order of the parts matters, because forced values are matched to draws by position: after a
// part of seven draws, the next part starts at index 7.
Draws Join(std::initializer_list<Draws> parts) {
  Draws all;
  for (const Draws& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The draws of one batter evaluation of an ordinary pitcher and batter: the
// swing pattern and the two hot-streak rolls.
const Draws kEvalBatter = Join({{{0, 65535}}, Repeat({0, 254}, 6)});

TEST(CpuOffence, PinchRunner) {
  auto slowRunnerOnFirst = [](ManagerHarness& h) {
    // Half innings count from 0 and the even ones are top halves, so 14 is the top of the eighth
    // and 12, used below, the top of the seventh.
    h.m.progress.halfInning = 14;
    h.PutRunner(1, 5);  // the shortstop; player 13 is the bench shortstop
    // Speed 4 is slow enough to be replaced. The cases below also replace a runner of speed 5 and
    // keep one of speed 6.
    h.BattingTeam().players[5].running = 4;
  };
  auto chosen = [](int player) {
    // The player number is captured by value because the check runs after this lambda has
    // returned.
    return [player](ManagerHarness& h) {
      EXPECT_EQ(h.m.atBat.chosenSubstitute, player);
      // The substitute must also take over the fielding entry of the man he replaces, here entry
      // 5, or the defence would still hold the old runner.
      EXPECT_EQ(h.m.atBat.fieldingAssignment[5], player);
    };
  };
  const Draws one = {{0, 200}};
  // Each row gives a name, the director's insight, the setup, the forced draw results, the
  // expected order bits and the expected draw ranges, with an optional check at the end. An empty
  // range list means the step must give up before it draws. A decision draw has to be below the
  // value: for value 150, 149 gives the order and 150 does not.
  RunStepCases(Siai_CpuPinchRunner, Word::Offence, kOffenceMask,
               {
                   {"slow runner, bench shortstop of value 150", 0, slowRunnerOnFirst, {149}, kOrderPinchRunner, one,
                    chosen(13)},
                   {"draw at the value", 4, slowRunnerOnFirst, {150}, 0, one},
                   {"runner of speed 6: no candidate, still a draw", 5,
                    [&](ManagerHarness& h) {
                      slowRunnerOnFirst(h);
                      // Overrides the speed that the shared setup has just written, so it has to
                      // follow that call. The draw still takes place, and even the lowest result,
                      // 0, gives no order without a candidate.
                      h.BattingTeam().players[5].running = 6;
                    },
                    {0}, 0, one},
                   {"before the eighth", 7,
                    [&](ManagerHarness& h) {
                      slowRunnerOnFirst(h);
                      h.m.progress.halfInning = 12;
                    },
                    {}, 0, {}},
                   {"1-0 with the same runners", 8,
                    [&](ManagerHarness& h) {
                      slowRunnerOnFirst(h);
                      // Once a pitch has been thrown to the same runners the question is closed,
                      // so no draw is made.
                      h.m.score.balls = 1;
                    },
                    {}, 0, {}},
                   {"1-0 after the runners changed", 8,
                    [&](ManagerHarness& h) {
                      slowRunnerOnFirst(h);
                      h.m.score.balls = 1;
                      // A change of runners opens the question again in the middle of a count, and
                      // the step draws as it does at 0-0.
                      h.m.atBat.runnerChange = 1;
                    },
                    {0}, kOrderPinchRunner, one},
                   {"score gap of 2", 15,
                    [&](ManagerHarness& h) {
                      slowRunnerOnFirst(h);
                      // The other side's runs stay as they were, so this makes the gap two runs,
                      // enough to stop the step before its draw even at insight 15.
                      h.m.score.runsSecond = 2;
                    },
                    {}, 0, {}},
                   {"a pitcher on base", 0,
                    [&](ManagerHarness& h) {
                      slowRunnerOnFirst(h);
                      // Player 0 is the pitcher and replaces player 5 on first. He gets the same
                      // speed of 4, so what rules him out is being the pitcher and not his speed.
                      h.PutRunner(1, 0);
                      h.BattingTeam().players[0].running = 4;
                    },
                    {}, 0, {}},
                   {"already one this plate appearance", 4,
                    [&](ManagerHarness& h) {
                      slowRunnerOnFirst(h);
                      // The flag blocks a second pinch runner although runner, inning and score
                      // would all allow one.
                      h.m.pinchRunnerIn = 1;
                    },
                    {}, 0, {}},
                   {"the last eligible in roster order, not the fastest", 5,
                    [&](ManagerHarness& h) {
                      slowRunnerOnFirst(h);
                      // Players 13 and 15 both fit the shortstop's position here. Player 15 is far
                      // slower, 3 against 15, but comes later in the roster and is the one
                      // expected, so a later match replaces an earlier one without comparing
                      // speed. The forced 79 must still be below his value.
                      h.BattingTeam().players[13].running = 15;
                      Player_SetPosition(h.BattingTeam().players[15], 5);
                      h.BattingTeam().players[15].running = 3;
                    },
                    {79}, kOrderPinchRunner, one, chosen(15)},
                   {"the runner on the lowest occupied base", 7,
                    [](ManagerHarness& h) {
                      h.m.progress.halfInning = 16;
                      // Second is the lowest occupied base, so player 3 is the one examined and
                      // bench player 12 replaces him. Had the step looked at player 5 on third,
                      // the choice would be a substitute for the shortstop.
                      h.PutRunner(2, 3);
                      h.PutRunner(3, 5);
                      h.BattingTeam().players[3].running = 5;
                    },
                    {0}, kOrderPinchRunner, one,
                    [](ManagerHarness& h) { EXPECT_EQ(h.m.atBat.chosenSubstitute, 12); }},
               });
}

TEST(CpuOffence, PinchHitter) {
  // The catcher bats second with ratings 1, 1, 0 (bar 60); the bench
  // catcher (player 11) rates 5, 5, 4: value 2 x 50 + 140 = 240.
  auto weakCatcher = [](int slot) {
    // The slot picks both the place in the order and the player record, which share their
    // numbering here. The rating is half the stored figure: contact 2 and eye 2 become 1 and 1.
    return [slot](ManagerHarness& h) {
      h.m.progress.halfInning = 14;
      h.m.side[kSideFirst].battingSlot = static_cast<std::int8_t>(slot);
      PlayerRecord& b = h.BattingTeam().players[slot];
      b.contact = 2;
      b.eye = 2;
      b.power = 0;
      // The ratings are worked out from the record, so the evaluation has to run again after the
      // record and the batting slot are changed.
      Siai_EvalBatter(h.m, -1);
    };
  };
  // Three walks raise the bar of the clean-up hitter to 180.
  auto cleanUpWithWalks = [&](ManagerHarness& h) {
    weakCatcher(3)(h);
    Scorebook& book = h.m.side[kSideFirst].scorebook;
    // Slot 3 is the fourth hitter, as slots count from 0. His three cells fill columns 0 to 2, and
    // the column count below is set to match.
    for (int c = 0; c < 3; ++c) book.cells[3][c] = ScoreCell{10, 0};
    book.columns = 3;
  };
  auto sharpEye = [&](bool badResult) {
    return [=](ManagerHarness& h) {
      // Stored contact 6 and eye 12 give ratings 3 and 6, and power 0 gives 0. The bar of 270 is
      // above the bench catcher's 240, so he stays unless something lowers it.
      h.BattingTeam().players[1].contact = 6;
      h.BattingTeam().players[1].eye = 12;
      h.m.progress.halfInning = 14;
      h.m.side[kSideFirst].battingSlot = 1;
      h.BattingTeam().players[1].power = 0;
      Siai_EvalBatter(h.m, -1);
      if (badResult) {
        Scorebook& book = h.m.side[kSideFirst].scorebook;
        // One poor result brings the bar from 270 down to 222. The bench catcher's 240 now beats
        // it, and the forced 239 is below 240, so the order is given.
        book.cells[1][0] = ScoreCell{3, 7};
        book.columns = 1;
      }
    };
  };
  // Builds sixteen forced results, one for each draw of a full decision. Index 15 is the last,
  // which decides the order; the callers use index 7 for the insight draw.
  auto forcedAt = [](std::size_t at, std::int32_t v, std::int32_t last) {
    std::vector<std::int32_t> f(16, K);
    f[at] = v;
    f[15] = last;
    return f;
  };
  // Seven draws evaluate the batter, one tests the insight, seven evaluate the bench candidate and
  // one decides: 7 + 1 + 7 + 1 = 16. An insight draw succeeds when it is below the insight, so at
  // insight 4 a 3 succeeds and a 4 fails. Success against the clean-up hitter cuts the candidate
  // to the bar of 180, and a value equal to the bar is not enough.
  const Draws full = Join({kEvalBatter, {{0, 4}}, kEvalBatter, {{0, 250}}});
  auto chosen = [](int player) {
    return [player](ManagerHarness& h) { EXPECT_EQ(h.m.atBat.chosenSubstitute, player); };
  };
  RunStepCases(Siai_CpuPinchHitter, Word::Offence, kOffenceMask,
               {
                   {"weak batter, stronger bench catcher", 0, weakCatcher(1), forcedAt(7, K, 239), kOrderPinchHitter,
                    full, chosen(11)},
                   {"draw at the bar", 0, weakCatcher(1), forcedAt(7, K, 240), 0, full},
                   {"contact 4 is kept without a look at the bench", 5,
                    [&](ManagerHarness& h) {
                      weakCatcher(1)(h);
                      // Stored contact 8 is rating 4. The step then skips the insight draw and the
                      // bench evaluation, leaving 7 + 1 = 8 draws, and even a final 0 orders
                      // nothing.
                      h.BattingTeam().players[1].contact = 8;
                      Siai_EvalBatter(h.m, -1);
                    },
                    std::vector<std::int32_t>(8, 0), 0, Join({kEvalBatter, {{0, 250}}})},
                   {"clean-up hitter: the failed insight draw keeps the candidate", 0, cleanUpWithWalks,
                    forcedAt(7, K, 0), kOrderPinchHitter, full, chosen(12)},
                   {"clean-up hitter: insight 4, draw 4 fails", 4, cleanUpWithWalks, forcedAt(7, 4, 0),
                    kOrderPinchHitter, full},
                   {"clean-up hitter: insight 4, draw 3 lowers him to the bar", 4, cleanUpWithWalks,
                    forcedAt(7, 3, 0), 0, full},
                   {"clean-up hitter: insight 5 always lowers him", 5, cleanUpWithWalks, forcedAt(7, K, 0), 0, full},
                   {"a batter of ratings 3, 6, 0 (bar 270) stays", 8, sharpEye(false), forcedAt(7, K, 0), 0, full},
                   {"a bad result lowers his bar to 222", 8, sharpEye(true), forcedAt(7, K, 239), kOrderPinchHitter,
                    full, chosen(11)},
                   {"a pinch runner was ordered first", 15,
                    [&](ManagerHarness& h) {
                      weakCatcher(1)(h);
                      // The bit is added to the word, and the row expects it back unchanged: with
                      // a pinch runner ordered the step leaves without a draw.
                      h.m.atBat.offenceWord |= kOrderPinchRunner;
                    },
                    {}, kOrderPinchRunner, {}},
                   {"count 0-1", 7,
                    [&](ManagerHarness& h) {
                      weakCatcher(1)(h);
                      // A strike on the batter closes the question, just as a pitch closes it for
                      // the pinch runner.
                      h.m.score.strikes = 1;
                    },
                    {}, 0, {}},
                   {"the pitcher bats", 7, weakCatcher(0), {}, 0, {}},
                   {"before the eighth", 8,
                    [&](ManagerHarness& h) {
                      weakCatcher(1)(h);
                      h.m.progress.halfInning = 12;
                    },
                    {}, 0, {}},
               });
}

TEST(CpuOffence, BuntSqueezeSlash) {
  // Bunt tendency 30, squeeze tendency 40; a runner on first.
  auto on = [](std::initializer_list<int> list) {
    // The bases are copied into a vector because an initializer list does not own its elements,
    // and the returned setup is run later.
    return [bases = std::vector<int>(list)](ManagerHarness& h) {
      Director_SetTendency(h.BattingDirector(), TEND_BUNT, 30);
      Director_SetTendency(h.BattingDirector(), TEND_SQUEEZE, 40);
      // The ratings are written straight into the at-bat and no evaluation is run, so the draws
      // start with the bunt step itself.
      h.m.atBat.power = 4;
      h.m.atBat.contact = 5;
      h.m.atBat.eye = 5;
      // The runner on base b is player 4 + b: player 5 on first, 6 on second, 7 on third.
      for (int b : bases) h.PutRunner(b, 4 + b);
    };
  };
  auto with = [](std::function<void(ManagerHarness&)> base, std::function<void(ManagerHarness&)> more) {
    return [base, more](ManagerHarness& h) {
      // The shared setup goes first so that the second one can override what it wrote.
      base(h);
      more(h);
    };
  };
  // Seven insight draws come before the decision. With insight 4 a forced 0 succeeds and a forced
  // 4 fails, so {0, 0, 0, 4, 4, 4, 4} passes the first three and fails the rest.
  const Draws gated = Repeat({0, 4}, 7);
  // The eighth draw decides. At insight 4 with a runner on first the value is 120 + 55 = 175: 174
  // orders the bunt and 175 does not.
  const Draws decided = Join({gated, {{0, 200}}});
  // The last draw is made only once a bunt or squeeze has been ordered, and may turn it into a
  // slash. With a runner on third, 3 at insight 0 does so, while 4 at insight 5 is not above the
  // insight and leaves the squeeze.
  const Draws ordered = Join({decided, {{0, 14}}});
  constexpr std::int32_t kMask = kOrderBunt | kOrderSqueeze | kOrderSlash;
  RunStepCases(Siai_CpuBuntOrder, Word::Offence, kMask,
               {
                   {"insight 0: value 0 at 0-0", 0, on({1}), {}, 0, decided},
                   {"insight 4: 120 + 55", 4, on({1}), {0, 0, 0, 4, 4, 4, 4, 174, 5}, kOrderBunt, ordered},
                   {"insight 4: t = 4 is not above the insight", 4, on({1}), {0, 0, 0, 4, 4, 4, 4, 174, 4},
                    kOrderBunt, ordered},
                   {"insight 4: draw at the value", 4, on({1}), {0, 0, 0, 4, 4, 4, 4, 175}, 0, decided},
                   {"runner on third: squeeze turned into a slash", 0, on({3}), {K, K, K, K, K, K, K, 79, 3},
                    kOrderSlash, ordered},
                   {"runner on third: squeeze, never a bunt", 5, on({3}), {K, K, K, K, K, K, K, 79, 4}, kOrderSqueeze,
                    ordered},
                   {"one out, lead runner on second, first open", 8,
                    with(on({2}), [](ManagerHarness& h) { h.m.score.outs = 1; }), {K, K, K, K, K, K, K, 0}, 0,
                    decided},
                   {"the bunt of the last pitch is kept", 7,
                    with(on({1}),
                         [](ManagerHarness& h) {
                           h.m.score.strikes = 1;
                           // A bunt tried on the last pitch adds a {0, 2} draw before the
                           // decision. The decision is then forced to 200, the top of its range,
                           // and the bunt is still ordered.
                           h.m.manager.prevOffenceWord = kOrderBunt;
                         }),
                    {K, K, K, K, K, K, K, K, 200, 14}, kOrderBunt, Join({gated, {{0, 2}, {0, 200}, {0, 14}}})},
                   {"late and four behind: halved", 4,
                    with(on({1}),
                         [](ManagerHarness& h) {
                           h.m.progress.halfInning = 14;
                           // With the same runner, insight and gate draws the value was 175
                           // without these two settings. Now 46 gives the order and 47, in the
                           // next row, does not.
                           h.m.score.runsSecond = 4;
                         }),
                    {0, 0, 0, 4, 4, 4, 4, 46, 14}, kOrderBunt, ordered},
                   {"late and four behind: draw at the value", 4,
                    with(on({1}),
                         [](ManagerHarness& h) {
                           h.m.progress.halfInning = 14;
                           h.m.score.runsSecond = 4;
                         }),
                    {0, 0, 0, 4, 4, 4, 4, 47}, 0, decided},
                   {"two outs", 15, with(on({1}), [](ManagerHarness& h) { h.m.score.outs = 2; }), {}, 0, {}},
                   {"bases empty", 15, on({}), {}, 0, {}},
               });
}

TEST(CpuOffence, Take) {
  auto count = [](int balls, int strikes, int slot) {
    return [=](ManagerHarness& h) {
      h.m.score.balls = static_cast<std::int8_t>(balls);
      h.m.score.strikes = static_cast<std::int8_t>(strikes);
      // Slots count from 0, so slot 3 is the clean-up hitter and slot 4 the fifth.
      h.m.side[kSideFirst].battingSlot = static_cast<std::int8_t>(slot);
    };
  };
  // Two insight draws, a {0, 3} draw and the decision. At 0-0 the value is 50 / 3, cut to 16 by
  // integer division, so 15 orders the take and 16 does not. At 0-2 even a 0 fails.
  const Draws even = {{0, 4}, {0, 4}, {0, 3}, {0, 100}};
  // With the batter ahead at 2-0 there is one more insight draw, which moves the decision from
  // index 3 to index 4.
  const Draws ahead = {{0, 4}, {0, 4}, {0, 4}, {0, 3}, {0, 100}};
  RunStepCases(Siai_CpuTakeOrder, Word::Offence, kOrderTake,
               {
                   {"0-0: 50 / 3", 0, count(0, 0, 0), {K, K, K, 15}, kOrderTake, even},
                   {"0-0: draw at the value", 0, count(0, 0, 0), {K, K, K, 16}, 0, even},
                   {"2-0 to the clean-up hitter", 5, count(2, 0, 3), {K, K, K, K, 80}, kOrderTake, ahead},
                   {"0-2: never", 15, count(0, 2, 0), {K, K, K, 0}, 0, even},
                   {"1-1 to the fifth hitter", 8, count(1, 1, 4), {K, K, K, 9}, kOrderTake, even},
                   {"1-1 to the fifth hitter, insight 4, draw 4 fails", 4, count(1, 1, 4), {4, 4, 3, 15}, kOrderTake,
                    even},
                   {"no take with a bunt", 7,
                    [](ManagerHarness& h) { h.m.atBat.offenceWord = kOrderBunt; }, {}, 0, {}},
               });
}

TEST(CpuOffence, HitAndRun) {
  auto runner = [](int base, int balls, int strikes) {
    return [=](ManagerHarness& h) {
      h.PutRunner(base, 5);
      // Eye and contact are fixed so that the value depends on the base, the count and the place
      // in the order. From the basic 250, 249 gives the order and 250 does not; at 3-1 the value
      // is 250 + 100 = 350; from second base it is 250 / 5 = 50.
      h.m.atBat.eye = 5;
      h.m.atBat.contact = 5;
      h.m.score.balls = static_cast<std::int8_t>(balls);
      h.m.score.strikes = static_cast<std::int8_t>(strikes);
    };
  };
  // 6 x 50 - 25 x arm 10 + 20 x running 10 = 250.
  RunStepCases(Siai_CpuHitAndRun, Word::Offence, kOrderHitAndRun,
               {
                   {"runner on first, 0-0", 0, runner(1, 0, 0), {K, 249}, kOrderHitAndRun, {{0, 4}, {0, 1000}}},
                   {"draw at the value", 0, runner(1, 0, 0), {K, 250}, 0, {{0, 4}, {0, 1000}}},
                   {"1-2: the insight stops it", 8, runner(1, 1, 2), {}, 0, {{0, 4}}},
                   {"3-1: +50 x 2", 4, runner(1, 3, 1), {4, 0, 349}, kOrderHitAndRun, {{0, 4}, {0, 4}, {0, 1000}}},
                   {"runner on second: a fifth", 0, runner(2, 0, 0), {K, 49}, kOrderHitAndRun, {{0, 4}, {0, 1000}}},
                   {"clean-up hitter", 7,
                    [&](ManagerHarness& h) {
                      runner(1, 0, 0)(h);
                      // The same runner and count as in the first row, but with the clean-up
                      // hitter at bat the order is tested with a draw of 49 instead of 249.
                      h.m.side[kSideFirst].battingSlot = 3;
                    },
                    {K, 49}, kOrderHitAndRun, {{0, 4}, {0, 1000}}},
                   {"two outs", 15,
                    [&](ManagerHarness& h) {
                      runner(1, 0, 0)(h);
                      // Two outs stop the step before the insight draw, unlike the 1-2 count,
                      // where that draw is made first and then ends it.
                      h.m.score.outs = 2;
                    },
                    {}, 0, {}},
                   {"a take was ordered", 5,
                    [&](ManagerHarness& h) {
                      runner(1, 0, 0)(h);
                      // A take and a hit-and-run ask opposite things of the batter, so the earlier
                      // order rules this one out without a draw.
                      h.m.atBat.offenceWord = kOrderTake;
                    },
                    {}, 0, {}},
                   {"runner on third only", 4, runner(3, 0, 0), {}, 0, {}},
               });
}

TEST(CpuOffence, BattingStyle) {
  constexpr std::int32_t kMask =
      kOrderContactSwing | kOrderPowerSwing | kOrderAimRight | kOrderSitStraight | kOrderSitBreaking;
  // Contact is set first so that a case can replace it with its own value.
  auto base = [](std::function<void(ManagerHarness&)> more) {
    return [more](ManagerHarness& h) {
      h.m.atBat.contact = 5;
      // Rows without extra setup pass nullptr, which makes an empty function. Calling it would
      // throw, hence the test.
      if (more) more(h);
    };
  };
  // The third draw decides the swing and the fourth the pitch to sit on, so one turn can give both
  // orders. With bases empty the limits are 85 and 50: 84 and 49 give both orders, 85 and 50
  // neither. In the top of the ninth 50 / 6 is cut to 8, and 7 still passes.
  const Draws four = {{0, 20}, {0, 20}, {0, 330}, {0, 100}};
  RunStepCases(Siai_CpuBattingStyle, Word::Offence, kMask,
               {
                   {"bases empty: contact swing, breaking balls", 0, base(nullptr), {0, 0, 84, 49},
                    kOrderContactSwing | kOrderSitBreaking, four,
                    [](ManagerHarness& h) { EXPECT_EQ(h.m.atBat.aim, 1); }},
                   {"bases empty: draws at the values", 0, base(nullptr), {0, 0, 85, 50}, 0, four},
                   {"runner on first, three behind, two outs: power", 5,
                    base([](ManagerHarness& h) {
                      h.PutRunner(1, 5);
                      // A big swing needs a reason such as this deficit. The fifth draw, made
                      // because a runner is on, is forced to 0 and still adds no aim to the right.
                      h.m.score.runsSecond = 3;
                      h.m.score.outs = 2;
                    }),
                    {20, 0, 76, 50, 0}, kOrderPowerSwing, Join({four, {{0, 200}}})},
                   {"runner on first: aim right", 4, base([](ManagerHarness& h) { h.PutRunner(1, 5); }),
                    {0, 0, 330, 100, 49}, kOrderAimRight, Join({four, {{0, 200}}})},
                   {"good contact and insight: no aim right", 15,
                    base([](ManagerHarness& h) {
                      h.PutRunner(2, 5);
                      // Contact 6 replaces the 5 from the shared setup. The fifth draw then has
                      // the range {0, 4} instead of {0, 200}, and no aim to the right follows.
                      h.m.atBat.contact = 6;
                    }),
                    {0, 0, 330, 50}, 0, Join({four, {{0, 4}}})},
                   {"bottom half: straight balls seen", 7,
                    base([](ManagerHarness& h) {
                      h.m.progress.halfInning = 1;
                      // The sides must be set up again after the half inning changes, because the
                      // first side is now in the field. Its pitch counts are therefore the ones
                      // the batter has seen, and 40 of type 0 make him sit on straight balls.
                      Siai_SetupSides(h.m);
                      h.m.atBat.contact = 5;
                      h.m.pitchTypeCount[kSideFirst][0] = 40;
                    }),
                    {0, 0, 330, 79}, kOrderSitStraight, four,
                    [](ManagerHarness& h) { EXPECT_EQ(h.m.atBat.aim, 0); }},
                   {"top of the ninth: divided by 6", 8,
                    base([](ManagerHarness& h) { h.m.progress.halfInning = 16; }), {0, 0, 330, 7}, kOrderSitBreaking,
                    four},
                   {"kept at 1-0", 0,
                    base([](ManagerHarness& h) {
                      h.m.score.balls = 1;
                      // A style chosen at 0-0 lasts through the plate appearance: the word comes
                      // back unchanged and nothing is drawn.
                      h.m.atBat.offenceWord = kOrderPowerSwing;
                    }),
                    {}, kOrderPowerSwing, {}},
               });
}

TEST(CpuOffence, Steal) {
  // 3 x 10 + 3 x (15 - 10) - 40 + 145 - 130 = 20, a fifth: 4.
  auto runner = [](std::function<void(ManagerHarness&)> more) {
    return [more](ManagerHarness& h) {
      h.PutRunner(1, 5);
      if (more) more(h);
    };
  };
  // The second draw decides against the value of 4 worked out above, so 3 sends the runner and 4
  // holds him.
  const Draws two = {{0, 15}, {0, 100}};
  // Bit n of the mask stands for the runner on base n: first alone is 2, first and second together
  // are 2 + 4 = 6.
  auto mask = [](int bits) { return [bits](ManagerHarness& h) { EXPECT_EQ(h.m.atBat.stealMask, bits); }; };
  RunStepCases(Siai_CpuSteal, Word::Offence, kOrderSteal,
               {
                   {"runner on first", 0, runner(nullptr), {0, 3}, kOrderSteal, two, mask(2)},
                   {"draw at the value", 4, runner(nullptr), {0, 4}, 0, two, mask(0)},
                   {"speed 12 on first before the ninth", 5,
                    runner([](ManagerHarness& h) { h.BattingTeam().players[5].running = 12; }), {}, 0, {}},
                   {"speed 13 on first in the ninth", 7,
                    runner([](ManagerHarness& h) {
                      h.m.progress.halfInning = 16;
                      // Speed 13 is enough to reach the draws in the ninth. The forced 4, which
                      // fails for the ordinary runner, passes here, so the value must be higher.
                      h.BattingTeam().players[5].running = 13;
                    }),
                    {0, 4}, kOrderSteal, two},
                   {"lead runner on second in the ninth", 8,
                    [](ManagerHarness& h) {
                      h.m.progress.halfInning = 16;
                      h.PutRunner(2, 5);
                    },
                    {}, 0, {}},
                   {"five behind", 15, runner([](ManagerHarness& h) { h.m.score.runsSecond = 5; }), {}, 0, {}},
                   {"first and second: both go", 0,
                    runner([](ManagerHarness& h) {
                      h.PutRunner(2, 6);
                      // The lead runner on second gets a speed of 14, and the order sends the man
                      // behind him as well, so both bits are set.
                      h.BattingTeam().players[6].running = 14;
                    }),
                    {0, 1}, kOrderSteal, two, mask(6)},
                   {"two strikes and two outs", 4,
                    runner([](ManagerHarness& h) {
                      h.m.score.strikes = 2;
                      h.m.score.outs = 2;
                    }),
                    {}, 0, {}},
                   {"after a hit-and-run", 5, runner([](ManagerHarness& h) { h.m.atBat.offenceWord = kOrderHitAndRun; }),
                    {}, 0, {}},
               });
}

TEST_F(ManagerFixture, RunnersGetTheOrdersWhenTheyReadTheSigns) {
  // No runner: nothing drawn, the empty words are cleared.
  m.atBat.runnerOrders[0].orders = kOrderSteal;
  {
    // The inner scope ends this script before the loop below makes its own.
    DrawScript script;
    Siai_CpuRunnerOrders(m);
    EXPECT_TRUE(script.draws().empty());
  }
  EXPECT_EQ(m.atBat.runnerOrders[0].orders, 0);

  // One runner of experience 100 and a director of sign skill 0: he reads
  // the signs when the draw is 100 or less.
  const struct {
    // The draw is compared with the limit of 100, so 100 reads the signs and 101 misses them. An
    // intentional walk clears the word even for a runner who has read them.
    std::int32_t draw;
    std::int32_t defence;
    std::int32_t expected;
  } cases[] = {
      {100, 0, kOrderBunt | kOrderSteal},
      {101, 0, 0x7777},  // the word keeps what it held
      {0, kDefIntentionalWalk, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    PutRunner(1, 5);
    m.atBat.runnerOrders[1].occupant = kActorFirstBatter + 5;
    // A marker value that no expected order word equals, so an untouched word can be told from one
    // written as 0.
    m.atBat.runnerOrders[1].orders = 0x7777;
    m.offenceReadRoll = 2401;
    // The take and the power swing concern the batter alone and must not reach the runner. The
    // steal is missing here on purpose: the runner gets it from bit 1 of the steal mask set below.
    m.atBat.offenceWord = kOrderBunt | kOrderTake | kOrderPowerSwing;
    m.atBat.stealMask = 2;
    m.atBat.defenceWord = c.defence;
    DrawScript script({c.draw});
    Siai_CpuRunnerOrders(m);
    EXPECT_EQ(script.draws(), (Draws{{0, 2401}}));
    EXPECT_EQ(m.atBat.runnerOrders[1].orders, c.expected);
  }
}

TEST_F(ManagerFixture, OffenceTurnTrimsTheWordsAndTakesTheBattingInsight) {
  // The two directors get different insights, so the 9 expected below can only have come from the
  // batting side.
  Director_SetInsight(BattingDirector(), 9);
  Director_SetInsight(FieldingDirector(), 2);
  m.score.balls = 1;  // nothing is decided anew at 1-0 with the bases empty
  m.atBat.offenceWord = kOrderTake | kOrderBunt | kOrderPowerSwing | kOrderSitBreaking | kTopForm | kOrderSteal;
  m.atBat.batterWord = kOrderBunt | kTopForm;
  m.atBat.stealMask = 6;
  Siai_CpuOffence(m);
  EXPECT_EQ(m.manager.insight, 9);
  // The previous word must hold the orders as they stood before trimming, since the bunt step
  // reads it on the next pitch to see whether a bunt was on.
  EXPECT_EQ(m.manager.prevOffenceWord,
            kOrderTake | kOrderBunt | kOrderPowerSwing | kOrderSitBreaking | kTopForm | kOrderSteal);
  EXPECT_EQ(m.atBat.batterWord, kTopForm);
  EXPECT_EQ(m.atBat.stealMask, 0);
  // The batting style and kTopForm last beyond one pitch, while the bunt and the steal are
  // dropped. The take is left out of both checks.
  EXPECT_EQ(m.atBat.offenceWord & (kOrderPowerSwing | kOrderSitBreaking | kTopForm),
            kOrderPowerSwing | kOrderSitBreaking | kTopForm);
  EXPECT_EQ(m.atBat.offenceWord & (kOrderBunt | kOrderSteal), 0);
}

}  // namespace
}  // namespace matchtest
