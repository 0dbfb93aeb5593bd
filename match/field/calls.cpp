// The umpire's out and safe calls, and the check a fielder makes when he
// stands on the base he covers with the ball: force outs, a runner doubled
// off his base, safe calls; with the scorebook marks these leave.
#include "data/ability.h"
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/field/runs.h"
#include "match/field/throwing.h"

namespace {

// The umpires stand as figures 22..25 (first base .. home plate).
constexpr int kCallsUmpireBase = 21;
constexpr std::uint8_t kCallsStateSafeSign = 31;
constexpr std::uint8_t kCallsStateOutSign = 32;

ScoreCell* BatterCell(MatchContext& m) {
  MatchSide& side = m.side[Match_BattingSide(m)];
  if (side.battingSlot < 0 || side.battingSlot > 8) return nullptr;
  const int row = m.actors[kActorFirstBatter + side.battingSlot].tallyIndex;
  if (row >= kScorebookRows || side.scorebook.columns >= kScorebookColumns) return nullptr;
  return &side.scorebook.cells[row][side.scorebook.columns];
}

// The cell gets fielder row r and code 8 (a muff or a tag out).
void SetFielderCode8(MatchContext& m, int r) {
  if (ScoreCell* c = BatterCell(m)) {
    c->fielder = static_cast<std::uint8_t>(r);
    c->code = 8;
  }
}

// The same while the cell is still open.
void SetErrorCell(MatchContext& m, int r) {
  ScoreCell* c = BatterCell(m);
  if (c != nullptr && c->fielder < 10 && c->code > 8) {
    c->fielder = static_cast<std::uint8_t>(r);
    c->code = 8;
  }
}

void SetRunnerCell(MatchContext& m, int r) {
  if (ScoreCell* c = BatterCell(m)) {
    c->fielder = static_cast<std::uint8_t>(r);
    if (c->code != 4) c->code = 9;
  }
}

// A runner of the batting side put out at a base.
void CountPutOut(MatchContext& m, const RunnerSlot& r) {
  if (r.actor < 0 || r.actor >= kActorCount) return;
  const int tally = m.actors[r.actor].tallyIndex;
  if (tally < kBatterTallyEntries) {
    BatterTally& t = m.side[Match_BattingSide(m)].batters[tally];
    t.fieldPlays = static_cast<std::uint16_t>(t.fieldPlays + 1);
  }
  field::Services(m).CountRunnerPutOut(m, tally);
}

void Sign(MatchContext& m, int base, std::uint8_t state, int homeAction, int baseAction) {
  const int umpire = kCallsUmpireBase + base;
  if (umpire <= kCallsUmpireBase || umpire >= kActorCount) return;
  m.actors[umpire].state = state;
  Actor_SetAction(m, umpire, base == 4 ? homeAction : baseAction);
}
void OutSign(MatchContext& m, int base) { Sign(m, base, kCallsStateOutSign, 32, 35); }
void SafeSign(MatchContext& m, int base) { Sign(m, base, kCallsStateSafeSign, 31, 34); }

bool BuntPlay(const MatchContext& m) {
  return m.signs.buntMode == kBuntBunt || m.signs.buntMode == kBuntSqueeze;
}

void CallsDropPendingRuns(MatchContext& m) { m.field.fielding.pending.count = 0; }

// The forces ahead of slot s end with his out: the runner on third is no
// longer forced once the runners behind him are out of the way.
void EndForcesFrom(MatchContext& m, int s) {
  RunnerSlot* r = m.runners;
  switch (s) {
    case 1:
      if (r[2].forced == 1 && r[3].forced == 1) r[3].forced = 0;
      r[2].forced = 0;
      r[1].forced = 0;
      break;
    case 2:
      r[3].forced = 0;
      r[2].forced = 0;
      break;
    case 3:
      r[3].forced = 0;
      break;
    default:
      break;
  }
}

void CountOutOnPlay(MatchContext& m) {
  FieldingState& fs = m.field.fielding;
  fs.outsOnPlay = static_cast<std::uint8_t>(fs.outsOnPlay + 1);
}

}  // namespace

void Runner_CountPutOut(MatchContext& m, int row) {
  if (row >= 0 && row < 4) CountPutOut(m, m.runners[row]);
}

void Field_ResetFieldingState(MatchContext& m) { m.field.fielding = FieldingState{}; }

void Siai_CallOut(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  field::Services(m).PlaySound(m, FieldSound::OutVoice);
  play.umpireCall = kCallOut;
  play.playEndCountdown = 40;
  m.playStatus = kBallDead;
  m.actors[kActorBall].active = 0;
  play.secondStepFlag = 0;
  m.runners[0].overrun = 4;
  play.fieldedBy = 0;
  if (m.score.outs < 3) {
    m.field.fielding.closePlayAtFirst = 255;
    m.score.outs = static_cast<std::int8_t>(m.score.outs + 1);
    m.score.outsShown = m.score.outs;
    m.services.screen->CountPitcherOut(m);
  }
  if (play.runnerPlay != 1) {
    m.score.strikes = 0;
    m.score.balls = 0;
  }
  MatchSide& fielding = m.side[Match_FieldingSide(m)];
  const int entry = fielding.currentPitcherEntry;
  if (entry >= 1 && entry <= kPitcherTallyEntries) fielding.pitchers[entry - 1].outs += 1;
}

void Siai_CallSafe(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  field::Services(m).PlaySound(m, FieldSound::SafeVoice);
  play.umpireCall = kCallSafe;
  play.playEndCountdown = 40;
  m.playStatus = kBallDead;
  m.actors[kActorBall].active = 0;
  play.secondStepFlag = 0;
  if (play.runnerPlay != 1) {
    m.score.strikes = 0;
    m.score.balls = 0;
  }
}

std::uint8_t Field_BaseTagCheck(MatchContext& m, int f) {
  if (m.score.matchOver == 1) return 0;
  FieldingState& fs = m.field.fielding;
  FieldPlayState& play = m.field.play;
  const int base = m.actors[f].coverRole;
  std::uint8_t result = 255;

  RunnerSlot& b = m.runners[0];
  if (b.actor >= 0 && b.target == base) {
    if (base == 1) {
      if (b.holding == 0 && b.out == 0) {
        b.out = 1;
        if (BuntPlay(m) && m.score.outs < 2) fs.sacrificeMark = 1;
        // The out call clears FieldedBy; the scorebook rule reads the
        // value the play had.
        const std::uint8_t fieldedBy = play.fieldedBy;
        Siai_CallOut(m);
        OutSign(m, base);
        ScoreCell* c = BatterCell(m);
        if (fieldedBy != 0 && c != nullptr && c->code == 9) c->code = 8;
        play.fieldedBy = 0;
        play.cleanHitMark = 0;
        fs.outAtFirstMark = 1;
        CountOutOnPlay(m);
        if (m.score.outs == 3) fs.thirdOutByForce = 1;
        b.forced = 0;
        CallsDropPendingRuns(m);
        if (m.runners[1].forced == 1) EndForcesFrom(m, 1);
        result = 1;
      } else if (b.holding != 0) {
        Siai_CallSafe(m);
        SafeSign(m, base);
        result = 0;
      }
    } else if (b.holding != 0) {
      Siai_CallSafe(m);
      SafeSign(m, base);
      result = 0;
    }
  }

  for (int s = 1; s <= 3; ++s) {
    RunnerSlot& r = m.runners[s];
    if (r.actor < 0 || r.target != base) continue;
    if (base == s) {
      // Back at the base he left: doubled off unless he retouched in time.
      if (r.holding == 0 && r.retouch == 1) {
        r.out = 1;
        CountPutOut(m, r);
        Siai_CallOut(m);
        CountOutOnPlay(m);
        OutSign(m, base);
        r.forced = 0;
        r.retouch = 0;
        result = 1;
      } else if (r.holding != 0) {
        Siai_CallSafe(m);
        SafeSign(m, base);
        result = 0;
      }
    } else if (r.forced == 1 && r.holding == 0 && r.out == 0) {
      r.out = 1;
      CountPutOut(m, r);
      Siai_CallOut(m);
      if (BuntPlay(m) && fs.sacrificeMark == 0) {
        if (s == 1)
          SetFielderCode8(m, f - 1);
        else
          SetErrorCell(m, f - 1);
        play.cleanHitMark = 0;
      }
      OutSign(m, base);
      EndForcesFrom(m, s);
      result = 1;
      fs.runnerOutMark = 1;
      if (Field_IsFielder(fs.firstTouch)) {
        if (s == 1)
          SetFielderCode8(m, fs.firstTouch - 1);
        else
          SetErrorCell(m, fs.firstTouch - 1);
      }
      play.cleanHitMark = 0;
      CountOutOnPlay(m);
      if (m.score.outs == 3) fs.thirdOutByForce = 1;
      CallsDropPendingRuns(m);
    } else if (r.holding != 0) {
      Siai_CallSafe(m);
      SafeSign(m, base);
      result = 0;
      if (BuntPlay(m) && fs.sacrificeMark == 0) SetRunnerCell(m, f - 1);
    }
  }
  return result;
}

int Siai_AbilityGrade(const MatchContext& m, int sideFlag, int player, int kind) {
  // 0 reads the side batting first, anything else the side in the field.
  const MatchSide& side = m.side[sideFlag != 0 ? Match_FieldingSide(m) : kSideFirst];
  if (side.players == nullptr || player < 0 || player >= 50 || kind < 0 || kind > 8) return 1;
  const PlayerRecord& p = side.players[player];
  const int a = kind <= 5 ? p.fielding[static_cast<std::size_t>(kind)]
                          : field::Trunc32(0.6 * Ability_OutfieldFielding(p));
  const int g = (15 - a) / 3;
  return g == 0 ? 1 : g;
}

int Fielder_AbilityGrade(const MatchContext& m, int f) {
  const int topHalf = (m.progress.halfInning & 1) == 0 ? 1 : 0;
  return Siai_AbilityGrade(m, topHalf, m.actors[f].playerIndex, f - 1);
}
