// The calls that end a play when the ball leaves the playing field: over
// the fence (a home run, or a ground-rule double after a bounce), into the
// stands or onto foul ground (the foul calls), or out of the picture.
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/flow/flow.h"

using field::Trunc16;

namespace {

// Turns a ball that has left the field into a result: home run, ground-rule double, foul or foul
// strike-out. Ball_CheckGround picks the call from the ground code under the ball, and the other
// entry points make one directly. Each call writes its outcome into the shared play state and
// score and arms playEndCountdown; EndOfPlay in the play step then counts it down and books the
// play. The foul calls share foulFlag, so one play is judged foul once, whichever call comes
// first.
constexpr int kRunCap = 99;
constexpr std::uint8_t kPlayEndStateStand = 3;
constexpr std::uint8_t kPlayEndStateHold = 22;
constexpr std::uint8_t kStateHidden = 255;

// Negative directions are folded into 0..359 first, and both lines count as fair: -45 becomes 315
// and is fair, -50 becomes 310 and is foul.
bool PlayEndFoulDirection(const MatchContext& m) {
  int d = m.field.play.battedDirection;
  if (d < 0) d += 360;
  return d > 45 && d < 315;
}

void PlayEndAddCapped(std::int8_t& v) {
  if (v < kRunCap) v = static_cast<std::int8_t>(v + 1);
}

// The first entry of a pitcher in the fielding side's table.
PitcherTally* PitcherEntry(MatchContext& m, int pitcher) {
  MatchSide& side = m.side[Match_FieldingSide(m)];
  for (PitcherTally& t : side.pitchers) {
    // The first -1 ends the table. Testing it before the match also keeps a pitcher number of 255,
    // which narrows to -1, from matching an empty entry.
    if (t.player == -1) break;
    if (t.player == static_cast<std::int8_t>(pitcher)) return &t;
  }
  return nullptr;
}

// A runner of the ground-rule double crosses the plate.
void ScoreRun(MatchContext& m, const MatchActor& runner) {
  MatchRecords& records = *m.services.records;
  PlayEndAddCapped(Match_BattingSide(m) == kSideFirst ? m.score.runsFirst : m.score.runsSecond);
  const int earned = runner.batterFlags[0];
  const int charged = runner.batterFlags[1];
  // 255 means no pitcher is charged with an earned run; the run itself still goes to the charged
  // pitcher below.
  if (earned != 255) {
    records.AddEarnedRuns(m, earned);
    if (PitcherTally* t = PitcherEntry(m, earned)) t->earnedRuns = static_cast<std::uint8_t>(t->earnedRuns + 1);
  }
  records.AddRunsAllowed(m, charged);
  if (PitcherTally* t = PitcherEntry(m, charged)) t->runs = static_cast<std::uint8_t>(t->runs + 1);
  records.AddRunsScored(m, runner.playerIndex);
  if (runner.tallyIndex < kBatterTallyEntries) {
    BatterTally& b = m.side[Match_BattingSide(m)].batters[runner.tallyIndex];
    b.runs = static_cast<std::uint16_t>(b.runs + 1);
  }
  m.services.screen->UpdatePitchersOfRecord(m, charged);
  PlayEndAddCapped(m.score.halfInningRuns);
  PlayEndAddCapped(m.score.runsThisPlateAppearance);
  // Comes last, so the check sees the score with this run already in it.
  Siai_CheckGameEnd(m, m.progress.halfInning);
}

// Clearing secondStepFlag matters when the ball dies inside the after-flight handling: the play
// step tests that flag next and would otherwise move the dead ball once more in the same frame.
void EndBallFlight(MatchContext& m) {
  m.playStatus = kBallDead;
  m.actors[kActorBall].active = 0;
  m.field.play.secondStepFlag = 0;
}

enum class FoulKind { OutOfPlay, OnGround, Quiet };

// A foul bunt with two strikes is a strike-out; anything else is a foul
// that adds a strike below two.
void JudgeFoul(MatchContext& m, FoulKind kind) {
  FieldServices& sv = field::Services(m);
  FieldPlayState& play = m.field.play;
  MatchScore& s = m.score;
  if (s.strikes == 2 && m.signs.buntMode == kBuntBunt) {
    play.umpireCall = kCallOut;
    if (kind != FoulKind::Quiet) {
      sv.PlaySound(m, FieldSound::OutVoice);
      sv.PlaySound(m, FieldSound::BallContactRestart);
    }
    s.outs = static_cast<std::int8_t>(s.outs + 1);
    s.outsShown = s.outs;
    MatchSide& fielding = m.side[Match_FieldingSide(m)];
    // Pitcher entries count from 1, hence the range test and the -1 in the index.
    if (fielding.currentPitcherEntry >= 1 && fielding.currentPitcherEntry <= kPitcherTallyEntries)
      fielding.pitchers[fielding.currentPitcherEntry - 1].outs += 1;
    m.services.screen->CountPitcherOut(m);
    s.strikes = 0;
    s.balls = 0;
    s.strikesShown = 0;
    s.ballsShown = 0;
    s.plateAppearanceComplete = 1;
    play.foulStrikeOutFlag = 1;
    m.services.records->MarkSpecial(m, 3);
    // After a third out or a quiet call the plate appearance stays open here, and EndOfPlay books
    // it.
    if (kind != FoulKind::Quiet && s.outs != 3) {
      m.services.screen->EndPlateAppearance(m);
      s.plateAppearanceComplete = 0;
    }
    return;
  }
  play.umpireCall = kCallFoul;
  if (kind == FoulKind::OutOfPlay) sv.PlaySound(m, FieldSound::BallContactRestart);
  if (kind == FoulKind::OnGround) sv.PlaySound(m, FieldSound::FoulVoice);
  // Without this the end of the play could still show the hit caption for a foul.
  play.cleanHitMark = 0;
  if (s.strikes < 2) {
    s.strikes = static_cast<std::int8_t>(s.strikes + 1);
    s.strikesShown = s.strikes;
  }
}

// Common start of the three foul calls; false when the ball is already
// foul.
bool BeginFoul(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  if (play.foulFlag == 1) return false;
  // Besides blocking a second call, the flag makes Field_RunnersDone true, so the play ends after
  // the 38 frames without waiting for runners.
  play.foulFlag = 1;
  play.playEndCountdown = 38;
  field::Services(m).ClearBatterCell(m);
  return true;
}

void FoulOnGround(MatchContext& m) {
  // Only the first bounce can make this call. The ball is left live and rolls on, unlike a foul
  // out of play.
  if (m.field.play.bounceCount != 1) return;
  if (!BeginFoul(m)) return;
  JudgeFoul(m, FoulKind::OnGround);
}

}  // namespace

std::uint8_t Ball_CheckGround(MatchContext& m) {
  const MatchActor& ball = m.actors[kActorBall];
  const GroundMap& g = m.field.ground;
  const std::uint8_t c = Field_GroundCodeAt(m, ball.x, ball.y);
  if (c == kGroundBeyondFence) {
    Ball_OverFence(m, 0);
    return 255;
  }
  if (c == kGroundStands) {
    Ball_CallFoulOutOfPlay(m);
    return 255;
  }
  // The foul band counts from its first code here.
  if ((c == kGroundFoul || (c >= g.foulBandStart && c <= g.lastWallCode && c >= kGroundFirstWall)) &&
      PlayEndFoulDirection(m))
    Ball_CallFoulOnGround(m);
  // A first fair bounce of a batted ball would call the screen's second
  // sound hook, which makes no sound.
  return 0;
}

void Ball_OverFence(MatchContext& m, int mode) {
  FieldServices& sv = field::Services(m);
  FieldPlayState& play = m.field.play;
  // With a bounce count of 1, mode 0 still gives a home run while any other mode gives a double.
  const bool bounced = mode == 0 ? play.bounceCount > 1 : play.bounceCount >= 1;

  if (bounced) {
    // Lets EndOfPlay finish although the runners placed on second and third still look live.
    play.groundRuleFlag = 1;
    play.umpireCall = kCallGroundRuleDouble;
    play.playEndCountdown = 40;
    EndBallFlight(m);
    sv.SetPlayCode(m, 6);
    // Slot 0, the batter, gets second and slot 1 gets third; slots 2 and 3 are emptied, scoring
    // unless their target is already 0.
    for (int s = 0; s < 4; ++s) {
      RunnerSlot& slot = m.runners[s];
      if (slot.actor == -1) continue;
      MatchActor& runner = m.actors[slot.actor];
      runner.state = kPlayEndStateHold;
      if (s == 0) {
        slot.target = 2;
      } else if (s == 1) {
        slot.target = 3;
      } else {
        runner.state = kStateHidden;
        runner.active = 0;
        slot.base = 1;
        if (slot.target != 0) ScoreRun(m, runner);
        slot.actor = -1;
      }
    }
    return;
  }

  if (mode == 1 && play.homeRun == 1) return;
  play.homeRun = 1;
  play.viewFollowMode = 92;
  play.foulFlag = 0;
  play.secondStepFlag = 0;
  play.umpireCall = kCallHomeRun;
  // Only the minimum wait: EndOfPlay rearms the countdown each frame until the batter's slot shows
  // base 1 and target 0.
  play.playEndCountdown = 40;
  m.playStatus = kBallDead;
  m.actors[kActorBall].active = 0;
  Siai_PlayCheerMusic(m, 2);
  sv.PlaySound(m, FieldSound::HomeRunEffect);
  for (int f = 1; f <= 9; ++f) {
    m.actors[f].state = kPlayEndStateStand;
    Actor_SetAction(m, f, kActionStand);
  }
  sv.StartHomeRunTrot(m);
}

void Ball_CallFoulOutOfPlay(MatchContext& m) {
  if (!BeginFoul(m)) return;
  EndBallFlight(m);
  JudgeFoul(m, FoulKind::OutOfPlay);
}

void Ball_CallFoulOnGround(MatchContext& m) { FoulOnGround(m); }

void Ball_CallFoulByFielder(MatchContext& m) { FoulOnGround(m); }

void Ball_LeaveField(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  // Only the judging is guarded. A ball already called foul on the ground that then leaves the
  // picture restarts the countdown at 40 without a second strike.
  if (play.foulFlag != 1) {
    play.foulFlag = 1;
    m.playStatus = kBallDead;
    field::Services(m).ClearBatterCell(m);
    JudgeFoul(m, FoulKind::Quiet);
  }
  play.playEndCountdown = 40;
  m.actors[kActorBall].active = 0;
  play.secondStepFlag = 0;
  const MatchActor& ball = m.actors[kActorBall];
  play.ballExitPoint = {Trunc16(ball.exactX), Trunc16(ball.exactY)};
}
