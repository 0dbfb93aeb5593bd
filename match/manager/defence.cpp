// The computer manager's signs for its fielding side.
#include <algorithm>

#include "match/manager/manager_internal.h"

using namespace atbat;
using namespace cpu;

namespace {

// The field placement bits as one mask: Siai_CpuDefence carries them over between pitches, and
// Siai_CpuShiftAndDepth clears them together before it decides again.
constexpr std::int32_t kShiftAndDepth =
    kDefRightShift | kDefLeftShift | kDefInfieldIn | kDefInfieldBack | kDefOutfieldIn | kDefOutfieldBack;

// Batting-order slot of a fielding-side player, -1 when he does not bat.
int FieldingSlotOf(const FieldingOrder& order, int player) {
  for (int s = 0; s < 9; ++s)
    if (order[static_cast<std::size_t>(s)] == player) return s;
  return -1;
}

// The new pitcher comes from the bench: the old one may move to the first
// position he can field when the fielder there bats low enough.
void NewPitcherFromBench(MatchContext& m, int oldPitcher, int newPitcher) {
  // Only the first position from 1 to 8 that the old pitcher can field is considered; if the test
  // on its fielder fails, no other is tried and he drops out of the assignment.
  std::int32_t* fa = m.atBat.fieldingAssignment;
  const PlayerRecord& old = FieldingPlayer(m, oldPitcher);
  int p = 1;
  while (p <= 8 && old.fielding[static_cast<std::size_t>(p)] == 0) ++p;
  if (p <= 8) {
    FieldingOrder order;
    order.fill(255);
    Siai_FieldingBattingOrder(m, order);
    const int displacedSlot = FieldingSlotOf(order, fa[p]);
    const int oldSlot = FieldingSlotOf(order, oldPitcher);
    // Both slots must be found before they index the weights. An old pitcher in slot index 8
    // (weight 20) displaces a fielder weighing less than 50, so one at index 6 (40) gives way and
    // one at index 5 (50) stays.
    if (displacedSlot >= 0 && oldSlot >= 0 && kSlotWeight[displacedSlot] < kSlotWeight[oldSlot] + 30) {
      fa[p] = oldPitcher;
    }
  }
  fa[0] = newPitcher;
}

// The new pitcher already plays at q: a bench player takes q, or else the
// old pitcher does.
void NewPitcherFromField(MatchContext& m, int oldPitcher, int newPitcher) {
  std::int32_t* fa = m.atBat.fieldingAssignment;
  int q = 1;
  while (q <= 8 && fa[q] != newPitcher) ++q;
  if (q <= 8) {
    int replacement = oldPitcher;
    const int count = std::min(Match_PlayerCount(*m.atBat.fieldingSchool), TEAM_PLAYERS);
    for (int i = 0; i < count; ++i) {
      const PlayerRecord& p = FieldingPlayer(m, i);
      const int pos = static_cast<int>(Player_Position(p));
      // Positions 1 to 5 need an exact match, while 6 to 8 stand in for each other: for q = 7 a
      // bench player of position 6 will do. The first match by player index wins.
      const bool fits = q <= 5 ? pos == q : pos >= 6 && pos <= 8;
      if (fits && (Match_InGameFlags(p) & kInGameBench)) {
        replacement = i;
        break;
      }
    }
    fa[q] = replacement;
  }
  fa[0] = newPitcher;
}

}  // namespace

// Works on the ratings left in the at-bat work, so the player must have been evaluated first. A
// sum of 150 gives 300 for a player of position 0 and 30 for another.
int Siai_CpuPitcherValue(const MatchContext& m) {
  const AtBatWork& a = m.atBat;
  int v = 4 * a.control + 4 * a.pitchPower;
  for (std::int8_t value : a.pitchValue) v += value;
  return Player_Position(CurrentPitcher(m)) == 0 ? 2 * v : v / 5;
}

// The order of the steps matters. The old word is saved before the clearing because the pitcher
// change tests it, and the insight is set before the first draw that uses it. Walk, pitch mix and
// placement bits survive the clearing since their steps decide again only on a new count or
// changed runners. The steal alert comes before the pitch-out and the pitch mix, which both read
// it.
void Siai_CpuDefence(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  m.manager.prevDefenceWord = a.defenceWord;
  a.defenceWord &= kDefIntentionalWalk | kDefManyStraight | kDefManyBreaking | kShiftAndDepth | kTopForm;
  a.pitcherWord &= kTopForm;
  m.manager.insight = static_cast<int>(Director_Insight(*a.fieldingDirector));

  Siai_CpuIntentionalWalk(m);
  if (a.defenceWord & kDefIntentionalWalk) {
    // Siai_CpuRunnerOrders is skipped on this path, so the runners' orders are emptied here.
    for (RunnerOrderWord& w : a.runnerOrders) w.orders = 0;
    return;
  }
  Siai_CpuPitcherChange(m);
  Siai_CpuStealAlert(m);
  Siai_CpuPitchOut(m);
  Siai_CpuPitchMix(m);
  Siai_CpuShiftAndDepth(m);
  Siai_CpuRunnerOrders(m);
}

void Siai_CpuIntentionalWalk(MatchContext& m) {
  AtBatWork& a = m.atBat;
  BatterResultList results;
  Siai_ListBatterResults(m, results, a.batter);
  // In mid-count with the runners unchanged, a walk already ordered stays in force.
  if (!CountIsNewOrRunnersChanged(m)) return;
  a.defenceWord &= ~kDefIntentionalWalk;
  if (BasesLoaded(m) || !Match_AnyRunnerOnBase(m)) return;
  int best = 0;
  for (int k = 1; k < kPitchTypes; ++k)
    if (a.pitchValue[k] > a.pitchValue[best]) best = k;
  const int gap = Match_RunDifference(m);
  if (gap > 7 - m.manager.insight) return;

  int v = Tendency(*a.fieldingDirector, TEND_WALK) + 20 * (a.contact - a.control) + 20 * (a.power - a.pitchPower) +
          20 * (a.eye - a.pitchValue[best]) - 10 * gap;
  // The unit is fixed before the results change v. With v = 180 it is 20: a result of code 4 adds
  // 100, code 0 adds 20 and a bad one takes 20 off.
  const int u = v / 9;
  ForEachResult(results, [&](int value) { v += u * (value + 1); }, [&] { v -= u; });
  // From here on, first base is open and a runner stands on second or third.
  if (Match_RunnerOn(m, 1)) return;
  if (m.score.outs == 2) {
    if (InsightDraw(4, m)) v -= 2 * u;
    v -= 2 * u;
  }
  // The next batter's results count the other way round: good ones speak against the walk, bad
  // ones for it. At 200 or less the step can be left out, as nothing else could lift v above 330.
  if (v > 200) {
    const int next = (BattingSlot(m) + 1) % 9;
    BatterResultList following;
    Siai_ListBatterResults(m, following, m.actors[kActorFirstBatter + next].playerIndex);
    ForEachResult(following, [&](int value) { v -= u * (value + 1); }, [&] { v += u; });
  }
  v = std::max(v, 0);
  if (v > 330) a.defenceWord |= kDefIntentionalWalk;
}

void Siai_CpuPitcherChange(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (!CountIsNew(m) || (m.manager.prevDefenceWord & kDefPitcherChange)) return;
  const int current = a.pitcher;
  // Must be read before the loop, which evaluates other players into the same work fields.
  int keep = 6 * Siai_CpuPitcherValue(m);
  const int n = Siai_PitchesThrown(m, current);
  if (n < 38) return;
  keep -= a.fatigue * n;
  keep -= (a.fatigue == 0 ? 40 : 60) * Siai_SumPitcherTallyMarks(m, current);
  // With this floor a candidate needs more than 10, so one whose value was cut to 0 is never
  // chosen.
  keep = std::max(keep, 10);

  const int tendency = Tendency(*a.fieldingDirector, TEND_PITCHER_CHANGE);
  const int count = std::min(Match_PlayerCount(*a.fieldingSchool), TEAM_PLAYERS);
  int chosen = -1;
  for (int i = 0; i < count; ++i) {
    if (i == current || !(Match_InGameFlags(FieldingPlayer(m, i)) & (kInGamePlaying | kInGameBench))) continue;
    Siai_EvalPlayers(m, i, 0);
    const int v = std::max(2 * (Siai_CpuPitcherValue(m) + tendency) - 55 * Siai_SumPitcherTallyMarks(m, i), 0);
    // The bar rises to the best value so far, so on a tie the earlier player stays chosen.
    if (v > keep) {
      keep = v;
      chosen = i;
    }
  }
  // Puts the current pitcher's ratings back, also when nobody was chosen, because the later steps
  // read them.
  Siai_EvalPlayers(m, current, 0);
  if (chosen < 0) return;

  a.defenceWord |= kDefPitcherChange;
  // The helpers change only the positions concerned, so the target must first match the fielders
  // now on the field.
  RefreshAssignment(m);
  if (Match_InGameFlags(FieldingPlayer(m, chosen)) & kInGamePlaying) {
    NewPitcherFromField(m, current, chosen);
  } else {
    NewPitcherFromBench(m, current, chosen);
  }
}

void Siai_CpuStealAlert(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (!CountIsNewOrRunnersChanged(m) || m.score.outs == 2 || LeadRunner(m) != 1) return;
  const int v = Tendency(*a.fieldingDirector, TEND_STEAL_ALERT) + 10 * RunnerOn(m, 1).running;
  const int w = 11 * (a.contact + a.eye);
  // The draw is made only when w is above v; otherwise the alert is given without one.
  if (w > v && InsightDraw(4, m)) return;
  a.defenceWord |= kDefStealAlert;
}

void Siai_CpuPitchOut(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (a.defenceWord & kDefStealAlert) return;
  a.offenceWord &= ~kOrderHitAndRun;
  const int lead = LeadRunner(m);
  if (BasesLoaded(m) || lead == 0 || m.score.outs == 2) return;
  const int strikes = m.score.strikes;
  const int balls = m.score.balls;
  const int gap = Match_RunDifference(m);
  int v = 3 * Tendency(*a.fieldingDirector, TEND_PITCH_OUT) - 10 * gap;
  // A gap above 2 counts twice: 2 costs 20, but 3 costs 60.
  if (gap > 2) v -= 10 * gap;
  if (lead == 3 && strikes == 2) return;
  const int arm = FielderPlayer(m, 2).arm;
  if (lead == 3) {
    v += a.bunt * (a.control + 2);
  } else if (lead == 2) {
    v += RunnerOn(m, 2).running * (a.control + 2) - 20 * arm;
  } else {
    v += RunnerOn(m, 1).running * (a.control + 2) - 10 * arm;
  }
  if (balls == 3 && InsightDraw(4, m)) v -= 100;
  // The range shrinks as strikes or balls mount, so the draw succeeds more easily. It is made at a
  // count of 0 too, where nothing is taken off.
  if (InsightDraw(4 - strikes, m)) v -= strikes * (25 - a.control);
  if (InsightDraw(4 - balls, m)) v -= balls * (a.control + 30);
  if (lead == 2 && InsightDraw(2, m)) v /= 10;
  v = std::max(v, 0);

  // The duel of signs: the fielding side reads the batting side's orders
  // when it wins.
  int x = 2 * Rand_Range(0, a.fieldingDirector->ability);
  x += Rand_Range(0, CurrentPitcher(m).experience);
  x += Rand_Range(0, FielderPlayer(m, 2).experience);
  int y = 2 * Rand_Range(0, a.battingDirector->ability);
  y += Rand_Range(0, CurrentBatter(m).experience);
  y += Rand_Range(0, RunnerOn(m, lead).experience);
  // With v = 60, a lost duel leaves roughly 60 chances in 500, whatever the orders. A won or tied
  // one gives 160 against a draw up to 100, a certain pitch-out, if a squeeze or steal is ordered,
  // and otherwise only 6.
  if (x < y) {
    if (Rand_Range(0, 500) < v) a.defenceWord |= kDefPitchOut;
    return;
  }
  if (a.offenceWord & (kOrderSqueeze | kOrderSteal)) {
    v += 100;
  } else {
    v /= 10;
  }
  if (Rand_Range(0, 100) < v) a.defenceWord |= kDefPitchOut;
}

void Siai_CpuPitchMix(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (a.defenceWord & kDefStealAlert) {
    a.defenceWord &= ~(kDefManyStraight | kDefManyBreaking);
    return;
  }
  if (!CountIsNewOrRunnersChanged(m)) return;
  const int f = Tendency(*a.fieldingDirector, TEND_MANY_STRAIGHT);
  const int b = Tendency(*a.fieldingDirector, TEND_MANY_BREAKING);
  const int da = Rand_Range(0, f);
  const int db = Rand_Range(0, b);
  const int c = Rand_Range(0, a.battingDirector->ability);
  const int d = Rand_Range(0, a.fieldingDirector->ability);
  // All five draws are made before the branches, so the number taken from the generator does not
  // depend on the outcome.
  const int e = Rand_Range(0, 100);
  if (da > db) {
    // The mix goes against what the batter sits on: straight balls when he waits for breaking
    // ones, and the reverse below.
    if (c < d && (a.offenceWord & kOrderSitBreaking) && e < f) a.defenceWord |= kDefManyStraight;
  } else {
    if (c < d && (a.offenceWord & kOrderSitStraight) && e < b) a.defenceWord |= kDefManyBreaking;
  }
}

void Siai_CpuShiftAndDepth(MatchContext& m) {
  AtBatWork& a = m.atBat;
  if (!CountIsNewOrRunnersChanged(m)) return;
  a.defenceWord &= ~kShiftAndDepth;
  if (Match_RunDifference(m) < 2 && LeadRunner(m) == 3 && m.progress.halfInning > 12 && m.score.outs != 2)
    a.defenceWord |= kDefInfieldIn;
  // Leaves after the infield-in decision, so that bit can stand against a bunt while shift and
  // outfield depth stay off.
  if (a.offenceWord & (kOrderBunt | kOrderSlash | kOrderSqueeze)) return;
  // Slot index 3 has threshold 10, so a tendency of 11 is enough there, while index 8 needs more
  // than 90.
  if (!(kShiftThreshold[BattingSlot(m)] < Tendency(*a.fieldingDirector, TEND_SHIFT))) return;
  a.defenceWord |= a.battingSide == 1 ? kDefRightShift : kDefLeftShift;
  if (a.power >= 7 && a.power <= 11) a.defenceWord |= kDefOutfieldBack;
}
