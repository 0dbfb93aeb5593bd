// Runs and stolen bases: the touch of home plate (a run that counts at
// once, or one kept pending while a force or a fly in the air may still
// take it back), the crediting of the pending runs, the statistics of a
// run, and the stolen bases and caught stealing of a play.
#include "match/field/runs.h"

#include "match/field/arrival.h"
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/flow/flow.h"

namespace {

constexpr int kRunsRunCap = 99;
constexpr int kPendingEntries = 4;
constexpr int kRunsBenchY = 1600;
constexpr int kBenchXTop = 540;      // the side batting first
constexpr int kBenchXBottom = 1120;  // the side batting second

bool RunsValidActor(int a) { return a >= 0 && a < kActorCount; }
bool RunsLive(const MatchContext& m, int row) { return row >= 0 && row < 4 && RunsValidActor(m.runners[row].actor); }
bool BottomHalf(const MatchContext& m) { return (m.progress.halfInning & 1) != 0; }

// Index of base 2, 3, 4 in the three stolen-base marks; -1 otherwise.
int StolenIndex(int base) { return base >= 2 && base <= 4 ? base - 2 : -1; }

void RunsAddCapped(std::int8_t& v) {
  if (v < kRunsRunCap) v = static_cast<std::int8_t>(v + 1);
}

// The first entry of a pitcher in the fielding side's tally, among at most
// the table's entries.
PitcherTally* RunsPitcherEntry(MatchContext& m, int pitcher) {
  if (pitcher == 255) return nullptr;
  MatchSide& side = m.side[Match_FieldingSide(m)];
  for (PitcherTally& t : side.pitchers) {
    if (t.player == -1) break;
    if (t.player == static_cast<std::int8_t>(pitcher)) return &t;
  }
  return nullptr;
}

BatterTally* BatterEntry(MatchContext& m, int actor) {
  if (!RunsValidActor(actor)) return nullptr;
  const int tally = m.actors[actor].tallyIndex;
  if (tally >= kBatterTallyEntries) return nullptr;
  return &m.side[Match_BattingSide(m)].batters[tally];
}

// One run of runner figure `actor` charged to the two pitchers (255 none):
// statistics, tallies, totals and the pitchers of record.
void CountRun(MatchContext& m, int actor, int earned, int charged) {
  MatchRecords& records = *m.services.records;
  MatchScore& s = m.score;
  const int fielding = Match_FieldingSide(m);
  if (earned != 255) {
    records.AddEarnedRuns(m, earned);
    s.earnedRunsAgainst[fielding] = static_cast<std::uint16_t>(s.earnedRunsAgainst[fielding] + 1);
    if (PitcherTally* t = RunsPitcherEntry(m, earned)) t->earnedRuns = static_cast<std::uint8_t>(t->earnedRuns + 1);
  }
  if (charged != 255) {
    records.AddRunsAllowed(m, charged);
    if (PitcherTally* t = RunsPitcherEntry(m, charged)) t->runs = static_cast<std::uint8_t>(t->runs + 1);
  }
  if (RunsValidActor(actor)) {
    records.AddRunsScored(m, m.actors[actor].playerIndex);
    if (BatterTally* b = BatterEntry(m, actor)) b->runs = static_cast<std::uint16_t>(b->runs + 1);
  }
  RunsAddCapped(Match_BattingSide(m) == kSideFirst ? s.runsFirst : s.runsSecond);
  RunsAddCapped(s.halfInningRuns);
  RunsAddCapped(s.runsThisPlateAppearance);
  m.field.fielding.runScoredMark = 1;
  // The field view's score panel shows the new score for 100 frames.
  m.field.live.scorePanelFlag = 1;
  if (charged != 255) m.services.screen->UpdatePitchersOfRecord(m, charged);
}

}  // namespace

std::uint8_t Field_ExtraBase(const MatchContext& m, int base) {
  return base >= 2 && base <= 4 ? m.field.live.extraBase[base] : 0;
}

void Field_SetExtraBase(MatchContext& m, int base, std::uint8_t mark) {
  if (base >= 2 && base <= 4) m.field.live.extraBase[base] = mark;
}

std::uint8_t Field_StolenBase(const MatchContext& m, int base) {
  const int i = StolenIndex(base);
  return i < 0 ? 0 : m.field.play.stolenBase[i];
}

void Field_SetStolenBase(MatchContext& m, int base, std::uint8_t mark) {
  const int i = StolenIndex(base);
  if (i >= 0) m.field.play.stolenBase[i] = mark;
}

bool Field_AddPendingRun(MatchContext& m, int actor) {
  PendingRuns& p = m.field.fielding.pending;
  if (!RunsValidActor(actor) || p.count >= kPendingEntries) return false;
  for (int i = 0; i < p.count; ++i)
    if (p.runner[i] == actor) return false;
  const MatchActor& a = m.actors[actor];
  p.runner[p.count] = static_cast<std::uint8_t>(actor);
  p.earnedPitcher[p.count] = a.batterFlags[0];
  p.chargedPitcher[p.count] = a.batterFlags[1];
  ++p.count;
  return true;
}

void Runner_WalkToBench(MatchContext& m, int actor) {
  if (!RunsValidActor(actor)) return;
  MatchActor& a = m.actors[actor];
  Actor_SetMove(a, a.x, a.y, BottomHalf(m) ? kBenchXBottom : kBenchXTop, kRunsBenchY);
}

std::uint8_t Runner_TouchHome(MatchContext& m, int row) {
  if (!RunsLive(m, row)) return 255;
  const FieldPlayState& play = m.field.play;
  MatchScore& s = m.score;
  const int actor = m.runners[row].actor;

  if (play.foulFlag == 1 || m.field.live.firstContactFoul == 1 || s.outs > 2 || m.field.live.infieldFly == 1)
    return 255;

  const bool inAir = Runner_BallInAir(m);
  bool someForced = false;
  for (int r = 0; r < 4; ++r)
    if (RunsLive(m, r) && m.runners[r].forced == 1) someForced = true;

  bool pending = inAir;
  if (s.outs == 2 && play.homeRun == 0 && someForced) {
    // With two out a run waits for the force to be settled, unless the
    // batter-runner is already safe.
    const RunnerSlot& b = m.runners[0];
    pending = !(s.matchOver == 0 && s.endCode != 1 && RunsLive(m, 0) && b.forced == 0 && b.out == 0 && !inAir);
  }
  if (pending)
    Field_AddPendingRun(m, actor);
  else
    Siai_ScoreRun(m, row);
  Runner_WalkToBench(m, actor);

  Siai_CheckGameEnd(m, m.progress.halfInning);
  if (s.matchOver != 0) {
    const RunnerSlot& b = m.runners[0];
    if (RunsLive(m, 0) && b.out == 0 && b.holding == 0) return 0;
    Runner_EndMatchOnHit(m);
  }
  return 0;
}

void Siai_ScoreRun(MatchContext& m, int row) {
  if (!RunsLive(m, row)) return;
  const int actor = m.runners[row].actor;
  const MatchActor& a = m.actors[actor];
  CountRun(m, actor, a.batterFlags[0], a.batterFlags[1]);
  Runner_WalkToBench(m, actor);
  if (BottomHalf(m)) Siai_CheckGameEnd(m, m.progress.halfInning);
}

void Siai_CreditRunsScored(MatchContext& m) {
  const FieldPlayState& play = m.field.play;
  FieldingState& fs = m.field.fielding;
  PendingRuns& p = fs.pending;
  if (m.score.outs == 3) return;
  const bool fair = play.thrownBall == 1 || play.bounceCount != 0 || Field_IsFielder(fs.firstTouch) ||
                    play.homeRun == 1;
  if (!fair || play.foulFlag == 1 || fs.thirdOutByForce != 0 || p.count == 0) return;

  const int n = p.count < kPendingEntries ? p.count : kPendingEntries;
  for (int i = 0; i < n; ++i) {
    CountRun(m, p.runner[i], p.earnedPitcher[i], p.chargedPitcher[i]);
    if (BottomHalf(m)) {
      Siai_CheckGameEnd(m, m.progress.halfInning);
      if (m.score.matchOver != 0) break;
    }
  }
  p.count = 0;
  if (BottomHalf(m)) Siai_CheckGameEnd(m, m.progress.halfInning);
  p = PendingRuns{};
}

void Runner_CreditStolenBase(MatchContext& m, int row) {
  if (row < 1 || row > 3) return;
  const int actor = m.field.fielding.stealer[row + 1] >= 0 ? m.field.fielding.stealer[row + 1] : m.runners[row].actor;
  if (!RunsValidActor(actor)) return;
  if (BatterTally* b = BatterEntry(m, actor)) b->stolenBases = static_cast<std::uint16_t>(b->stolenBases + 1);
  m.services.records->AddStolenBases(m, m.actors[actor].playerIndex);
}

void Runner_CreditCaughtStealing(MatchContext& m, int row) {
  if (!RunsLive(m, row) || row < 1) return;
  const int actor = m.runners[row].actor;
  if (BatterTally* b = BatterEntry(m, actor)) b->caughtStealing = static_cast<std::uint16_t>(b->caughtStealing + 1);
  m.services.records->AddCaughtStealing(m, m.actors[actor].playerIndex);
}
