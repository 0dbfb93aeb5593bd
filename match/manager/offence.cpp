// The computer manager's signs for its batting side.
#include <algorithm>

#include "match/manager/manager_internal.h"

using namespace atbat;
using namespace cpu;

namespace {

// Siai_CpuBuntOrder sets at most one of these three. The deciders that run after it test the whole
// mask and stand down when one is set.
constexpr std::int32_t kBuntFamily = kOrderBunt | kOrderSlash | kOrderSqueeze;
// Siai_CpuOffence carries these bits over from the previous word, while the other orders last one
// decision. Siai_CpuBattingStyle clears and redraws them.
constexpr std::int32_t kStyleBits =
    kOrderContactSwing | kOrderPowerSwing | kOrderAimRight | kOrderSitStraight | kOrderSitBreaking;

// Reads the ratings in the work area, so the sum belongs to the batter evaluated last and not
// necessarily to the one at the plate.
int SumOfRatings(const AtBatWork& a) { return a.eye + a.contact + a.power; }

}  // namespace

// Callers cap the sum at TEAM_PLAYERS before they use it as a bound for player indices.
int Match_PlayerCount(const SchoolRecord& school) {
  return school.first_years + school.second_years + school.third_years;
}

// The in-game flag is kept in the prefecture and school bytes of the record, both with the same
// value, so whatever they held before is overwritten.
void Match_SetInGame(PlayerRecord& p, int in) {
  p.prefecture = static_cast<U8>(in);
  p.school = static_cast<U8>(in);
}

// The order of the calls matters: each decider reads the bits that earlier ones left. A pinch
// runner rules out a pitch's pinch hitter, a bunt rules out take, and either rules out hit-and-run
// and steal. Siai_CpuRunnerOrders comes last because it copies the finished word and steal mask to
// the runners. The deciders also draw random numbers, so moving one changes the draws of those
// behind it.
void Siai_CpuOffence(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  a.stealMask = 0;
  for (RunnerOrderWord& w : a.runnerOrders) w.orders = 0;
  // Saved before the mask below drops the bunt bit; Siai_CpuBuntOrder needs it to see that the
  // last order was a bunt.
  m.manager.prevOffenceWord = a.offenceWord;
  a.offenceWord &= kStyleBits | kTopForm;
  a.batterWord &= kTopForm;
  m.manager.insight = static_cast<int>(Director_Insight(*a.battingDirector));

  Siai_CpuPinchRunner(m);
  Siai_CpuPinchHitter(m);
  Siai_CpuBuntOrder(m);
  Siai_CpuTakeOrder(m);
  Siai_CpuHitAndRun(m);
  Siai_CpuBattingStyle(m);
  Siai_CpuSteal(m);
  Siai_CpuRunnerOrders(m);
}

// Considers a runner from halfInning 14 on, the top of the eighth (14 / 2 + 1). The candidate must
// sit on the bench and have the position of the runner he replaces.
void Siai_CpuPinchRunner(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (m.pinchRunnerIn) return;
  RefreshAssignment(m);
  if (m.progress.halfInning < 14) return;
  // Takes the lowest occupied base: with runners on first and third, the one on first.
  // Siai_ApplyPinchRunner searches the same way and must find the same runner, since only the
  // substitute is passed on.
  int base = 0;
  for (int b = 1; b <= 3 && base == 0; ++b)
    if (Match_RunnerOn(m, b)) base = b;
  if (base == 0) return;
  if (!CountIsNewOrRunnersChanged(m)) return;
  if (Match_RunDifference(m) > 1) return;
  const int runnerIndex = m.actors[m.runners[base].actor].playerIndex;
  const int pos = Siai_PlayerLineupPosition(m, runnerIndex);
  if (pos == 0) return;

  int chosen = -1;
  int value = 0;
  if (BattingPlayer(m, runnerIndex).running <= 5) {
    const int tendency = Tendency(*a.battingDirector, TEND_PINCH_RUNNER);
    const int count = std::min(Match_PlayerCount(*a.battingSchool), TEAM_PLAYERS);
    for (int i = 0; i < count; ++i) {
      const PlayerRecord& p = BattingPlayer(m, i);
      if (static_cast<int>(Player_Position(p)) == pos && (Match_InGameFlags(p) & kInGameBench)) {
        chosen = i;
        value = tendency + 10 * p.running;
      }
    }
  }
  // Drawn even without a candidate, so the random sequence does not depend on the bench from here
  // on. A tendency of 40 and a running of 12 give 160, and the order is given on a draw below
  // that.
  const int draw = Rand_Range(0, 200);
  if (chosen >= 0 && draw < value) {
    a.offenceWord |= kOrderPinchRunner;
    a.chosenSubstitute = chosen;
    // A registered position beyond the fielding positions has no entry in
    // the assignment.
    if (pos <= 8) a.fieldingAssignment[pos] = chosen;
  }
}

void Siai_CpuPinchHitter(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (m.pinchHitterIn || !CountIsNew(m)) return;
  RefreshAssignment(m);
  BatterResultList results;
  Siai_ListBatterResults(m, results, a.batter);
  if ((a.offenceWord & kOrderPinchRunner) || m.progress.halfInning < 14) return;
  const int pos = Siai_PlayerLineupPosition(m, a.batter);
  if (pos == 0) return;

  // The bar is the batter's own worth, which a substitute has to beat. Ratings summing to 10 give
  // 300; one result of value 2 and one without a value make it 300 + 80 - 48 = 332.
  int bar = 30 * SumOfRatings(a);
  ForEachResult(results, [&bar](int value) { bar += 40 * value; }, [&bar] { bar -= 48; });

  int chosen = -1;
  if (a.contact <= 3) {
    const int tendency = Tendency(*a.battingDirector, TEND_PINCH_HITTER);
    const int slot = BattingSlot(m);
    const int count = std::min(Match_PlayerCount(*a.battingSchool), TEAM_PLAYERS);
    for (int i = 0; i < count; ++i) {
      const PlayerRecord& p = BattingPlayer(m, i);
      if (static_cast<int>(Player_Position(p)) != pos || !(Match_InGameFlags(p) & kInGameBench)) continue;
      // Loads the candidate's ratings over the batter's, which is why the bar was worked out
      // before the loop.
      Siai_EvalBatter(m, i);
      int value = 2 * tendency + 10 * SumOfRatings(a);
      if (InsightDraw(4, m)) {
        if (slot == 2 || slot == 4) value -= 40;
        if (slot == 3) value -= 60;
      }
      // Raising the bar makes the best candidate win, and on a tie the earlier one stays. The
      // raised bar then serves as the chance in the draw below, where more than 250 is certain.
      if (value > bar) {
        bar = value;
        chosen = i;
      }
    }
  }
  // The loop leaves a candidate's ratings in the work area. The deciders that follow read contact
  // and eye from there, so the evaluation has to be put back first, with or without a choice.
  Siai_EvalBatter(m, -1);
  const int draw = Rand_Range(0, 250);
  if (draw < bar && chosen >= 0) {
    a.offenceWord |= kOrderPinchHitter;
    a.chosenSubstitute = chosen;
  }
}

// Builds a score from tendency, count, outs and run difference, then compares it with a draw up to
// 200. Each InsightDraw decides separately whether the manager takes one consideration into
// account.
void Siai_CpuBuntOrder(MatchContext& m) {
  AtBatWork& a = m.atBat;
  const int lead = LeadRunner(m);
  if (lead == 0 || m.score.outs == 2) return;
  const int insight = m.manager.insight;
  const int strikes = m.score.strikes;
  const int outs = m.score.outs;
  const int gap = Match_RunDifference(m);
  const int h = m.progress.halfInning;
  const int slot = BattingSlot(m);

  int v;
  if (lead == 3) {
    v = 2 * Tendency(*a.battingDirector, TEND_SQUEEZE);
  } else {
    v = Tendency(*a.battingDirector, TEND_BUNT);
    // Strikes wear the wish to bunt down. With tendency 30 and insight 4 the score is 120 at no
    // strike, 90 at one and 60 at two. An insight below the strikes leaves the tendency unscaled.
    if (insight >= strikes) v *= insight - strikes;
  }
  if (lead == 2 && outs == 1) {
    v -= 20 * insight;
    if (!Match_RunnerOn(m, 1)) v -= 25 * insight;
  }
  if (InsightDraw(4, m) && outs == 0 && lead == 1) v += 55;
  if (InsightDraw(4, m) && outs == 1 && lead == 1) v -= 55;
  if (InsightDraw(4, m)) v -= 20 * gap;
  // Both tests apply to a gap above 5 from the eighth inning on, so 120 falls to 60 and then to
  // 30.
  if (gap > 3 && h > 13) v /= 2;
  if (gap > 5 && h > 13) v /= 2;
  if (InsightDraw(4, m) && outs == 1) v -= 40;
  if (InsightDraw(4, m)) {
    if (strikes == 1) v -= 30;
    if (strikes == 2) v -= 60;
  }
  if (InsightDraw(4, m) && (strikes == 1 || strikes == 2) && m.buntAttempt == 0) v -= 60;
  if (InsightDraw(4, m)) {
    const int ratings = a.power + a.contact + a.eye;
    if (slot == 2 || slot == 4) v -= 2 * ratings;
    if (slot == 3) v -= 4 * ratings;
  }
  // Makes a bunt carry on over the next pitch: 200 alone covers the range of the draw, so only the
  // deductions above can still stop it.
  if ((m.manager.prevOffenceWord & kOrderBunt) && strikes != 2 && InsightDraw(2, m)) v += 200;
  v = std::max(v, 0);
  if (Rand_Range(0, 200) < v) {
    a.offenceWord |= lead == 3 ? kOrderSqueeze : kOrderBunt;
    // Turns some bunts into a slash. Only draws of 0 to 4 that exceed the insight count: insight 2
    // converts on 3 and 4, and insight 4 or more never does. Both other bits are cleared to keep
    // the three orders exclusive.
    const int t = Rand_Range(0, 14);
    if (t <= 4 && t > insight) {
      a.offenceWord &= ~(kOrderBunt | kOrderSqueeze);
      a.offenceWord |= kOrderSlash;
    }
  }
}

void Siai_CpuTakeOrder(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (a.offenceWord & kBuntFamily) return;
  const int strikes = m.score.strikes;
  const int balls = m.score.balls;
  const int slot = BattingSlot(m);
  int v = Tendency(*a.battingDirector, TEND_TAKE);
  if (InsightDraw(4, m)) {
    if (slot == 2 || slot == 4) v -= 20;
    if (slot == 3) v -= 40;
  }
  v = std::max(v, 0);
  // A score of 60 becomes 3 when behind in the count, 20 when level and 30 when ahead. At three
  // balls and no strike the two possible additions of 57 then lift it to 144, a certain take.
  if (strikes > balls) {
    v /= 20;
  } else if (strikes == balls) {
    v /= 3;
  } else {
    v /= 2;
    if (InsightDraw(4, m)) v += 19 * (balls - strikes);
  }
  if (InsightDraw(4, m)) v += 19 * (balls - strikes);
  if (InsightDraw(3, m) && strikes == 2) v /= 2;
  if (Rand_Range(0, 100) < v) a.offenceWord |= kOrderTake;
}

// Needs a lead runner on first or second and fewer than two out. With tendency 50, eye 6, contact
// 4, a level count, a catcher's arm of 8 and a runner of 10, a batter outside slots 2 to 4 gets
// 300 + 80 - 200 + 200 = 380 in 1000; a lead runner on second cuts that to 76.
void Siai_CpuHitAndRun(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (a.offenceWord & (kOrderTake | kBuntFamily)) return;
  const int lead = LeadRunner(m);
  if (m.score.outs == 2 || (lead != 1 && lead != 2)) return;
  const int strikes = m.score.strikes;
  const int balls = m.score.balls;
  const int slot = BattingSlot(m);
  int v = 6 * Tendency(*a.battingDirector, TEND_HIT_AND_RUN);
  if ((strikes > balls || balls == 3) && InsightDraw(4, m)) return;
  if (strikes == 2 && InsightDraw(4, m)) return;
  if (InsightDraw(4, m)) v += 50 * (balls - strikes);
  v += 40 * a.eye - 40 * a.contact;
  v -= 25 * FielderPlayer(m, 2).arm;
  if (slot >= 2 && slot <= 4) v -= 40 * a.contact;
  v += 20 * RunnerOn(m, lead).running;
  if (lead == 2) v /= 5;
  v = std::max(v, 0);
  if (Rand_Range(0, 1000) < v) a.offenceWord |= kOrderHitAndRun;
}

void Siai_CpuBattingStyle(MatchContext& m) {
  AtBatWork& a = m.atBat;
  const DirectorRecord& d = *a.battingDirector;
  BatterResultList results;
  Siai_ListBatterResults(m, results, a.batter);
  // Upper limit of the contact and power draws. Good results raise it, so a batter in form gets a
  // swing order less often.
  int total = 330;
  ForEachResult(results, [&total](int value) { total += 30 * value; }, [&total] { total -= 35; });
  // Leaving here keeps the style bits of the earlier decision, so a style holds until the count or
  // the runners change.
  if (!CountIsNewOrRunnersChanged(m)) return;
  a.offenceWord &= ~kStyleBits;

  int occupied = 0;
  for (int s = 0; s < 4; ++s)
    if (Match_RunnerOn(m, s)) ++occupied;
  const int gap = Match_RunDifference(m);

  // Contact or power.
  int p = Tendency(d, TEND_CONTACT_SWING) + (occupied == 0 ? 35 : 0);
  // Integer division comes first: 50 gives 16 * 2 = 32.
  int q = Tendency(d, TEND_POWER_SWING) / 3 * 2;
  if (occupied == 1 && Match_RunnerOn(m, 1)) {
    q += 10 * gap;
    if (m.score.outs == 2) q += 5 * gap;
  }
  p += Rand_Range(0, 20);
  q += Rand_Range(0, 20);
  if (p > q) {
    if (Rand_Range(0, total) < p) a.offenceWord |= kOrderContactSwing;
  } else {
    if (Rand_Range(0, total) < q) a.offenceWord |= kOrderPowerSwing;
  }

  // Straight ball or breaking balls.
  int r = Tendency(d, TEND_SIT_STRAIGHT) - 20 + (occupied > 0 ? 20 : 0);
  int s = Tendency(d, TEND_SIT_BREAKING);
  const std::int32_t straight = m.pitchTypeCount[Match_FieldingSide(m)][0];
  const std::int32_t breaking = m.pitchTypeCount[Match_FieldingSide(m)][1];
  if (Match_BattingSide(m) == kSideFirst) {
    r += 2 * straight;
    s += 2 * breaking;
  } else {
    r += straight + straight / 4;
    s += breaking + breaking / 4;
  }
  // The pitch counts grow over the match, so the scores are divided by its progress: by 1 in
  // halves 0 and 1, by 2 in halves 2 to 4 and by 7 in half 17.
  const int k = (m.progress.halfInning + 4) / 3;
  r /= k;
  s /= k;
  if (r > s) {
    if (Rand_Range(0, 100) < r) {
      a.offenceWord |= kOrderSitStraight;
      a.aim = 0;
    }
  } else if (Rand_Range(0, 100) < s) {
    a.offenceWord |= kOrderSitBreaking;
    a.aim = 1;
  }

  // Aim right.
  if (a.offenceWord & (kOrderTake | kBuntFamily)) return;
  const int lead = LeadRunner(m);
  if (lead != 1 && lead != 2) return;
  if (a.contact > 5 && InsightDraw(4, m)) return;
  const int v = std::max(2 * Tendency(d, TEND_AIM_RIGHT) - 10 * a.contact, 0);
  // The draw stands first in the condition so that it is made whatever the outs and the
  // hit-and-run bit say.
  if (Rand_Range(0, 200) < v && m.score.outs != 2 && !(a.offenceWord & kOrderHitAndRun))
    a.offenceWord |= kOrderAimRight;
}

void Siai_CpuSteal(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (a.offenceWord & (kOrderTake | kOrderHitAndRun | kBuntFamily)) return;
  const int lead = LeadRunner(m);
  if (lead != 1 && lead != 2) return;
  if (m.score.strikes == 2 && m.score.outs == 2) return;
  if (FieldingRuns(m) - BattingRuns(m) >= 5) return;

  const PlayerRecord& runner = RunnerOn(m, lead);
  const PlayerRecord& catcher = FielderPlayer(m, 2);
  const int s = runner.running;
  const int arm = catcher.arm;
  const int pit = CurrentPitcher(m).speed + 120;
  if (m.progress.halfInning >= 16) {
    if (lead == 2 || (s >= 14 && s <= 15)) return;
  } else {
    if (lead == 1 && s >= 12 && s <= 15) return;
    if (lead == 2 && s == 15) return;
  }
  // A runner of 11 on first against an arm of 8 gives 33 + 21 - 40 = 14. A pitcher speed of 10
  // adds 145 - 130 = 15, a draw of 5 leaves 24, and with equal condition grades the chance is 24 /
  // 5 = 4 in 100.
  int v = 3 * s + 3 * (15 - arm) - (lead == 1 ? 40 : 60);
  v += 145 - pit - Rand_Range(0, 15);
  v += ConditionGrade(catcher) - ConditionGrade(runner);
  v = std::max(v, 0) / 5;
  if (Rand_Range(0, 100) < v) {
    // Runners on first and second go together, which gives mask 6. The bit number is the base, as
    // Siai_CpuRunnerOrders expects.
    if (Match_RunnerOn(m, 2)) a.stealMask |= 1 << 2;
    if (Match_RunnerOn(m, 1)) a.stealMask |= 1 << 1;
    a.offenceWord |= kOrderSteal;
  }
}

void Siai_CpuRunnerOrders(MatchContext& m) {
  AtBatWork& a = m.atBat;
  int n = 0;
  int sum = 0;
  for (const RunnerOrderWord& w : a.runnerOrders) {
    if (w.occupant == -1) continue;
    ++n;
    sum += BattingPlayer(m, m.actors[w.occupant].playerIndex).experience;
  }
  // All runners read the signs or miss them together. Experiences of 20 and 30 with an ability of
  // 40 give 50 + 80 = 130; at a roll of 100 the draw goes up to 200, and above 130 the orders stay
  // at the zero set by Siai_CpuOffence.
  const int c = Rand_Range(0, m.offenceReadRoll * n);
  if (sum + n * a.battingDirector->ability < c) return;
  for (int i = 0; i < 4; ++i) {
    RunnerOrderWord& w = a.runnerOrders[i];
    w.orders = 0;
    if (w.occupant == -1 || (a.defenceWord & kDefIntentionalWalk)) continue;
    // The steal bit is left out of the copy because it is given per runner, from the mask.
    w.orders = a.offenceWord & (kOrderBunt | kOrderSqueeze | kOrderSlash | kOrderHitAndRun);
    if (a.stealMask & (1 << i)) w.orders |= kOrderSteal;
  }
}
