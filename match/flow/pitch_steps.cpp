// The steps of one pitch: its start (orders, pitch and reaction, bunt mode,
// the automatic steal), the release, the arrival at the plate and the count.
#include <algorithm>
#include <cassert>

#include "match/atbat/atbat.h"
#include "match/flow/flow.h"

namespace {

// Indexed by batter form through Siai_ContactFrame. The release subtracts the entry plus one from
// the flight length, so a larger value starts the swing earlier.
constexpr int kContactFrames[6] = {8, 11, 10, 8, 10, 9};

constexpr std::int32_t kBuntOrSqueeze = kOrderBunt | kOrderSqueeze;

// The current pitcher's tally entry of the fielding side, or none.
PitcherTally* CurrentPitcherTally(MatchContext& m) {
  // Entries count from 1. Zero or an entry past the table gives null, and TallyPitch then counts
  // nothing.
  MatchSide& side = m.side[Match_FieldingSide(m)];
  const int entry = side.currentPitcherEntry;
  if (entry < 1 || entry > kPitcherTallyEntries) return nullptr;
  return &side.pitchers[entry - 1];
}

void TallyPitch(MatchContext& m) {
  PitcherTally* t = CurrentPitcherTally(m);
  if (t == nullptr) return;
  const PitchState& p = m.atBat.pitch;
  ++t->pitches;
  if (p.displayType == kStraightBall) {
    ++t->straightBalls;
  } else {
    ++t->otherPitches;
  }
  t->maxSpeed = std::max<std::int32_t>(t->maxSpeed, p.displaySpeed);
}

void PitchStepsAllRunnerOrders(MatchContext& m, std::uint8_t order) {
  for (auto& o : m.signs.runnerOrder) o = order;
}

bool Has(std::int32_t word, std::int32_t bits) { return (word & bits) != 0; }

// A runner on first with skill 19 in one of his six slots and a running
// value above 12.
bool StealSpecialist(const PlayerRecord& p) {
  bool skill = false;
  for (int j = 0; j < 6; ++j)
    if (p.skills[static_cast<std::size_t>(j)] == 19) skill = true;
  return skill && p.running > 12;
}

}  // namespace

int Siai_ContactFrame(int form) { return kContactFrames[form >= 0 && form < 6 ? form : 0]; }

void Siai_PitchStart(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  PitchFlow& f = m.flow;
  SignState& s = m.signs;

  Siai_DisableSignMenus(m);
  f.ordersLocked = 1;
  Siai_ReadAttackOrdersIfUser(m);
  Siai_ReadDefenceOrdersIfUser(m);
  Siai_SelectPitch(m);
  Siai_BatterReact(m);

  s.buntMode = kBuntNone;
  // The three tests run in rising priority: a later match overwrites an earlier one, so slash
  // beats squeeze and squeeze beats bunt.
  if (a.batterWord & kOrderBunt) s.buntMode = kBuntBunt;
  if (a.batterWord & kOrderSqueeze) s.buntMode = kBuntSqueeze;
  if (a.batterWord & kOrderSlash) s.buntMode = kBuntSlash;

  // The runner on first may go on his own.
  if (Match_RunnerOn(m, 1) && !Match_RunnerOn(m, 2) && (m.score.balls != 3 || m.score.strikes == 2)) {
    const PlayerRecord& runner = m.side[Match_BattingSide(m)].players[m.actors[m.runners[1].actor].playerIndex];
    const bool qualifies = Match_RunDifference(m) > 3 || StealSpecialist(runner);
    // The random draw stands last, so a number is used up only when all the other conditions hold;
    // moving it would shift the random sequence.
    if (qualifies && s.runnerOrder[0] == kRunnerFree && a.pitch.displayType != kStraightBall &&
        f.leadCounter == 0 && Rand_Range(0, 100) < 20)
      s.runnerOrder[0] = kRunnerGo;
  }
}

void Siai_PitchRelease(MatchContext& m) {
  AtBatWork& a = m.atBat;
  PitchState& p = a.pitch;
  PitchFlow& f = m.flow;
  SignState& s = m.signs;

  // Siai_AdvancePitchedBall moves the ball only in phase 1.
  p.ballPhase = 1;
  if (p.swing == 0) {
    // Outcome 0 is contact, 1 a swing that misses, 2 a pitch taken or one that hits the batter.
    p.outcome = 2;
    if (Has(a.batterWord, kOrderBunt | kOrderSlash | kOrderSqueeze)) s.buntMode = kBuntShowed;
  } else {
    if (Has(a.batterWord, kBuntOrSqueeze)) {
      s.buntMode = kBuntBunt;
      if (Has(a.pitcherWord, kDefPitchOut | kDefIntentionalWalk)) {
        // With kBuntShowed, Siai_CountUpdate judges the pitch by the zone instead of as a swing.
        s.buntMode = kBuntShowed;
        p.swing = 0;
      }
    }
    if (p.contact == 0) {
      p.outcome = 1;
      if (m.score.strikes == 2) f.strikeOutSwing = 1;
      if (Has(a.batterWord, kBuntOrSqueeze)) f.missedBunt = 1;
    } else {
      p.outcome = 0;
    }
  }
  // Tested after the swing, so a hit batter overrides both contact and a miss.
  if (Match_HitByPitch(p)) p.outcome = 2;

  // Must precede the flight length below: it copies the pitch's speed into displaySpeed.
  Siai_SetupPitchedBallPath(m);
  const int fielding = Match_FieldingSide(m);
  m.pitchCounter[fielding] = static_cast<std::uint16_t>(m.pitchCounter[fielding] + 1);

  const int n = Siai_FlightLength(p.displaySpeed);
  // At speed 140 the step grows by 2 a frame (7, 9, 11 and so on). The distance is 187 after 11
  // frames and passes 199 on the twelfth, so n is 11: form 0 swings at 11 - 9 = 2, a bunt at 1.
  const int swingAt = s.buntMode == kBuntNone ? n - (Siai_ContactFrame(f.batterForm) + 1) : n - 10;
  // Form 1 at that speed gives 11 - 12 = -1; without the clamp the cast would wrap it to 255.
  f.swingFrame = static_cast<std::uint8_t>(std::max(swingAt, 0));
  m.ball.flightLength = static_cast<std::uint16_t>(n);
  m.ball.step = 5.0f;
  m.ball.distance = 0;
  // The path setup leaves this alone; a leftover value would start the ball partway along its
  // line.
  m.ball.interpolationStep = 0;
}

void Siai_PitchArrive(MatchContext& m) {
  PitchState& p = m.atBat.pitch;
  switch (p.outcome) {
    case 0:
      p.ballPhase = 2;
      // Siai_StepBattedBallPhase starts the live play on swing state 2.
      p.swingState = 2;
      m.services.sound->Play(MatchSound::BatMeetsBall);
      TallyPitch(m);
      Siai_ResetDefenceOneShotSigns(m);
      Siai_ResetOffenceOneShotSigns(m);
      break;
    case 1:
      p.swingState = 3;
      break;
    default:
      break;
  }
}

void Siai_CountUpdate(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  PitchState& p = a.pitch;
  SignState& s = m.signs;
  MatchScore& score = m.score;
  const bool hit = Match_HitByPitch(p);

  if (hit) {
    PitchStepsAllRunnerOrders(m, kRunnerFree);
  } else {
    const bool hard = p.displayType == kStraightBall && p.displaySpeed >= 121;
    m.services.sound->Play(hard ? MatchSound::MittHard : MatchSound::MittSoft);
  }

  if ((p.swingState == 1 || p.swingState == 3) && s.buntMode != kBuntShowed) {
    TallyPitch(m);
    ++score.strikes;
    if ((score.outs == 2 && score.strikes == 3) || hit) PitchStepsAllRunnerOrders(m, kRunnerFree);

    // A missed bunt or squeeze with runners going: who is caught off base.
    const bool someoneGoing = s.runnerOrder[0] == kRunnerGo || s.runnerOrder[1] == kRunnerGo ||
                              s.runnerOrder[2] == kRunnerGo;
    if (someoneGoing && s.buntMode == kBuntBunt && Has(a.batterWord, kBuntOrSqueeze) &&
        Has(a.runnerOrders[3].orders, kBuntOrSqueeze)) {
      auto committable = [&](int base) {
        // runnerOrder counts bases from 0, runnerOrders from 1, hence the two indexes.
        return s.runnerOrder[base - 1] == kRunnerGo && Has(a.runnerOrders[base].orders, kBuntOrSqueeze);
      };
      if (s.runnerOrder[2] == kRunnerGo) {
        s.runnerOrder[2] = kRunnerCommitted;
        if (committable(2)) s.runnerOrder[1] = kRunnerCommitted;
        // With the runner from third going, first commits only if second did. In the branch below,
        // one draw covers both and each is tested alone.
        if (s.runnerOrder[1] == kRunnerCommitted && committable(1)) s.runnerOrder[0] = kRunnerCommitted;
      } else if (Rand_Range(0, 100) < 50) {
        if (committable(2)) s.runnerOrder[1] = kRunnerCommitted;
        if (committable(1)) s.runnerOrder[0] = kRunnerCommitted;
      }
    }
    // Leaves before the zone test, so a swing is neither tallied nor counted twice.
    return;
  }

  TallyPitch(m);
  if (s.buntMode != kBuntNone) PitchStepsAllRunnerOrders(m, kRunnerHold);
  if (!p.inZone) {
    // A hit batter adds neither a ball nor a strike.
    if (!hit) ++score.balls;
    if (score.balls == 4) PitchStepsAllRunnerOrders(m, kRunnerHold);
  } else if (!hit) {
    ++score.strikes;
    if (score.strikes == 3) PitchStepsAllRunnerOrders(m, kRunnerHold);
  }
  // Has to come last: it replaces the hold just set by a third strike when two are out.
  if (score.outs == 2 && score.strikes == 3) PitchStepsAllRunnerOrders(m, kRunnerFree);
}
