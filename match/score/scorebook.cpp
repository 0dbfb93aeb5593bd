// The scorebook's cell writers and the booking of a plate appearance.
#include "match/score/scorebook.h"

#include <cstring>

#include "match/context.h"
#include "match/flow/manager_comment.h"
#include "match/score/stats.h"

void Score_Reset(MatchContext& m) {
  for (MatchSide& s : m.side) {
    std::memset(s.scorebook.cells, 0xFF, sizeof s.scorebook.cells);
    s.scorebook.columns = 0;
  }
}

ScoreCell* Score_CurrentCell(MatchContext& m) {
  MatchSide& side = m.side[Match_BattingSide(m)];
  if (side.battingSlot < 0 || side.battingSlot > 8) return nullptr;
  const int row = m.actors[kActorFirstBatter + side.battingSlot].tallyIndex;
  if (row >= kScorebookRows || side.scorebook.columns >= kScorebookColumns) return nullptr;
  return &side.scorebook.cells[row][side.scorebook.columns];
}

namespace {

// The cell writers that follow the batted ball do nothing on a foul and in
// a play without a batted ball (a walk or runner play).
bool BattedBallPlay(const MatchContext& m) { return m.field.play.foulFlag == 0 && m.field.play.runnerPlay == 0; }

}  // namespace

void Score_CloseBatterCell(MatchContext& m) {
  if (!BattedBallPlay(m)) return;
  ScoreCell* c = Score_CurrentCell(m);
  if (c == nullptr || c->code != kScoreEmpty) return;
  const RunnerSlot& br = m.runners[0];
  if (br.actor == -1) {
    c->code = kCodeFlyOut;
    return;
  }
  // A batter-runner still on the field: a hit of as many bases as he
  // reached (first a single ... home a home run). His base byte alone
  // would call a batter standing on first a double.
  const int reached = br.target >= 1 && br.target <= 4 ? br.target : br.base + 1;
  c->code = static_cast<std::uint8_t>(reached >= 1 && reached <= 4 ? reached - 1 : kCodeSingle);
}

void Score_SetPlayCode(MatchContext& m, int type) {
  if (!BattedBallPlay(m)) return;
  ScoreCell* c = Score_CurrentCell(m);
  if (c == nullptr) return;
  if (type == 5) type = 4;
  if (type == 4 || type == 6) {
    // An outfielder by the ball's direction.
    int d = m.field.flight.direction % 360;
    if (d < 0) d += 360;
    if (d >= 270 && d < 345)
      c->fielder = 6;
    else if (d >= 345 || d < 15)
      c->fielder = 7;
    else
      c->fielder = 8;
    if (type == 6) type = 2;
  }
  if (m.field.play.fieldedBy == 0) c->code = static_cast<std::uint8_t>(type - 1);
}

void Score_MarkSpecial(MatchContext& m, int detail) {
  if (ScoreCell* c = Score_CurrentCell(m)) {
    c->fielder = kScoreNoFielder;
    c->code = static_cast<std::uint8_t>(detail);
  }
}

void Score_SetRunnerCell(MatchContext& m, int fielderRow) {
  if (ScoreCell* c = Score_CurrentCell(m)) {
    c->fielder = static_cast<std::uint8_t>(fielderRow);
    if (c->code != kCodeDoublePlay) c->code = kCodeError;
  }
}

void Score_SetErrorCell(MatchContext& m, int fielderRow) {
  ScoreCell* c = Score_CurrentCell(m);
  if (c == nullptr) return;
  if (c->fielder < kScoreNoFielder || c->fielder == kScoreEmpty) {
    if (c->code > kCodeGroundBall && c->code != kScoreEmpty) {
      c->fielder = static_cast<std::uint8_t>(fielderRow);
      c->code = kCodeGroundBall;
    }
  }
}

void Score_SetCode4(MatchContext& m) {
  if (ScoreCell* c = Score_CurrentCell(m)) c->code = kCodeDoublePlay;
}

void Score_SetCode5(MatchContext& m) {
  if (ScoreCell* c = Score_CurrentCell(m)) c->code = kCodeFlyOut;
}

void Score_ClearCode(MatchContext& m) {
  if (ScoreCell* c = Score_CurrentCell(m)) c->code = kScoreEmpty;
}

bool Score_IsAtBat(std::uint8_t fielder, std::uint8_t code) {
  if (fielder == kScoreNoFielder)
    return !(code == 1 || code == 2 || code == 4 || code == 5 || code == 6);
  return !(code == 11 || code == 12 || code == 13);
}

void Score_RecordPlateAppearance(MatchContext& m) {
  m.plateAppearanceGuard = 0;
  MatchActor& batter = m.actors[Stat_BatterActor(m)];
  // Once per plate appearance: a second call for the same cell does
  // nothing until the flag is cleared.
  MatchContext::RecordMarks& marks = m.records;
  const std::uint8_t key[3] = {static_cast<std::uint8_t>(Match_BattingSide(m)), batter.tallyIndex,
                               m.side[Match_BattingSide(m)].scorebook.columns};
  if (marks.plateAppearanceBooked != 0 && std::memcmp(marks.bookedCell, key, sizeof key) == 0) return;
  std::memcpy(marks.bookedCell, key, sizeof key);
  const int p = batter.playerIndex;
  MatchSide& batting = m.side[Match_BattingSide(m)];
  BatterTally* t = batter.tallyIndex < kBatterTallyEntries ? &batting.batters[batter.tallyIndex] : nullptr;

  Siai_NoteBatterBooked(m, batter.tallyIndex);
  if (PitcherTally* pt = Stat_MoundTally(m)) pt->battersFaced = static_cast<std::uint16_t>(pt->battersFaced + 1);

  ScoreCell none;
  ScoreCell* c = Score_CurrentCell(m);
  // A full book still books the statistics, from a cell of its own.
  if (c == nullptr) {
    none.fielder = kScoreEmpty;
    none.code = kScoreEmpty;
    c = &none;
  }
  if (c->fielder == kScoreEmpty) c->fielder = static_cast<std::uint8_t>(m.field.play.playFielder - 1);
  // A run scored from third on a committed run (a sacrifice fly); a bunt
  // out at first that moved a runner up (a sacrifice bunt, which wins).
  if (m.field.play.runOnThrowMark == 1) c->code = kCodeSacrificeFly;
  if (m.field.fielding.sacrificeMark == 1 && m.field.fielding.runnerAdvancedMark == 1) c->code = kCodeSacrifice;

  const std::uint8_t fielder = c->fielder;
  const std::uint8_t code = c->code;
  if (Score_IsAtBat(fielder, code)) {
    Stat_AddAtBats(m, p);
    if (Stat_PitcherThrowsLeft(m)) Stat_AddAtBatsVsLefty(m, p);
    if (m.score.scoringPosition != 0) Stat_AddAtBatsRisp(m, p);
    if (t != nullptr) {
      t->atBats = static_cast<std::uint16_t>(t->atBats + 1);
      if (m.score.scoringPosition != 0) t->scoringPositionAtBats = static_cast<std::uint16_t>(t->scoringPositionAtBats + 1);
    }
  }

  if (fielder == kScoreNoFielder) {
    switch (code) {
      case kCodeWalk: Stat_BookWalk(m); break;
      case kCodeHitByPitch: Stat_BookHitByPitch(m); break;
      case kCodeStrikeOut: Stat_BookStrikeOut(m); break;
      default: break;
    }
  } else {
    switch (code) {
      case kCodeSingle: Stat_BookSingle(m); break;
      case kCodeDouble: Stat_BookDouble(m); break;
      case kCodeTriple: Stat_BookTriple(m); break;
      case kCodeHomeRun: Stat_BookHomeRun(m); break;
      case kCodeSacrifice: Stat_BookSacrificeBunt(m); break;
      case kCodeSacrificeFly:
        Stat_BookSacrificeFly(m);
        c->code = kCodeSacrifice;  // the stored form, also in a full book's spare cell
        break;
      default: break;
    }
  }

  const bool reachedOnError = fielder != kScoreNoFielder && code == kCodeError;
  if (!reachedOnError) Stat_BookRunsBattedIn(m);
  // A run this batter-runner scores later is not an earned run.
  if (reachedOnError) batter.batterFlags[0] = 255;

  m.records.plateAppearanceBooked = 1;
}
