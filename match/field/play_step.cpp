// The play step: one frame of the field view. In order of priority it runs
// the opening line-up scene's figures, the mound visit, the live play (the
// ball, the nine fielders, the runners, the umpires) or the change-over
// walk-off, and then the end of the play, which waits for the runners and
// the captions, books the play and hands the match back.
#include <cassert>
#include <optional>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/flow/flow.h"
#include "match/flow/manager_comment.h"

namespace {

constexpr int kPlayStepFirstUmpire = 22;
constexpr int kLastUmpire = 25;
constexpr int kPlayStepLastBattingFigure = 18;

bool BallStopped(const MatchContext& m) {
  return m.playStatus == kBallHeld || m.playStatus == kBallDead || m.playStatus == kBallInHand;
}

bool PlayStepValidActor(int a) { return a >= 0 && a < kActorCount; }

// Actors 1..18 take up their normal speed and lose their ramp, brake and
// retarget bytes; the batting side leaves the picture.
void GatherOrWalkOff(MatchContext& m) {
  for (int i = 1; i <= kPlayStepLastBattingFigure; ++i) {
    MatchActor& a = m.actors[i];
    a.speed = a.baseSpeed;
    a.runFlagA = 0;
    a.runFlagB = 0;
    a.retarget = 0;
  }
  for (int i = kActorFirstBatter; i <= kPlayStepLastBattingFigure; ++i) {
    m.actors[i].state = kStateNone;
    m.actors[i].active = 0;
  }
}

void PlayStepRefreshAll(MatchContext& m) { m.services.screen->RefreshInfoWindows(m, kInfoAll); }

// The batting side's scorebook column moves on.
void PlayStepAdvanceBattingColumn(MatchContext& m) {
  Scorebook& book = m.side[Match_BattingSide(m)].scorebook;
  if (book.columns < kScorebookColumns) ++book.columns;
}

// The current batter's cell in the batting side's scorebook, or none.
ScoreCell* PlayStepBatterCell(MatchContext& m) {
  MatchSide& side = m.side[Match_BattingSide(m)];
  const int actor = kActorFirstBatter + side.battingSlot;
  if (side.battingSlot < 0 || side.battingSlot > 8) return nullptr;
  const int row = m.actors[actor].tallyIndex;
  if (row >= kScorebookRows || side.scorebook.columns >= kScorebookColumns) return nullptr;
  return &side.scorebook.cells[row][side.scorebook.columns];
}

// The current pitcher's tally entry is marked: a batter reached against
// him (an error or a bad throw).
void MarkPitcherReached(MatchContext& m) {
  MatchSide& side = m.side[Match_FieldingSide(m)];
  if (side.currentPitcherEntry >= 1 && side.currentPitcherEntry <= kPitcherTallyEntries)
    side.pitchers[side.currentPitcherEntry - 1].runnerAllowed = 1;
}

void EndMatchCaption(MatchContext& m, std::int8_t countdown) {
  FieldPlayState& play = m.field.play;
  play.playEndCountdown = countdown;
  m.services.sound->Play(MatchSound::GameEnd);
  m.matchEndHandled = 1;
  PlayStepRefreshAll(m);
  play.umpireCall = kCallGameSet;
  m.services.sound->StopMusic();
}

// A live runner: an occupied slot neither out nor holding; the
// batter-runner counts only in a play with a batted ball.
bool SomeRunnerLive(const MatchContext& m) {
  for (int s = 0; s < 4; ++s) {
    const RunnerSlot& r = m.runners[s];
    if (r.actor == -1) continue;
    if (s == 0 && m.field.play.runnerPlay != 0) continue;
    if (r.out != 1 && r.holding != 1) return true;
  }
  return false;
}

// Runs the end of the play; true when the match was handed back.
bool EndOfPlay(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  LivePlayState& live = m.field.live;
  FieldPlayHooks& hooks = Field_Hooks(m);
  MatchScore& s = m.score;
  MatchScreen& screen = *m.services.screen;

  if (play.playEndCountdown == 0) return false;
  const bool done = Field_RunnersDone(m);
  if (play.playEndCountdown != 127) {
    play.playEndCountdown = static_cast<std::int8_t>(play.playEndCountdown - 1);
    if (play.playEndCountdown <= 0 && !done) play.playEndCountdown = 1;
  }
  if (play.playEndCountdown != 0) return false;

  if (!((m.playStatus == kBallHeld || m.playStatus == kBallDead || play.foulFlag == 1) && done)) return false;

  // Stolen bases of a runners' play that cost no out.
  if (play.runnerPlay == 1 && s.outs == play.outsAtPlayStart) {
    for (int b = 0; b < 3; ++b)
      if (play.stolenBase[b] == 1) hooks.CreditStolenBase(m, b + 1);
  }
  for (std::uint8_t& mark : play.stolenBase) mark = 0;

  if (SomeRunnerLive(m) && play.foulFlag != 1 && s.outs != 3 && play.groundRuleFlag != 1 && !s.matchOver &&
      live.infieldFly == 255) {
    play.playEndCountdown = 1;
    return false;
  }

  // Captions, each 70 frames on screen. The first-time marks are set once:
  // the countdown brings the play back here every frame while a caption
  // shows, and the error must be counted once.
  if (play.fieldedBy != 0 && play.foulFlag == 0) {
    if (live.errorCaptionShown == 0) {
      if (live.errorCaption == 0) live.errorCaption = play.fieldedBy > 10 ? play.fieldedBy - 10 : play.fieldedBy;
      live.errorCaptionFrames = 0;
      live.errorCaptionShown = 1;
      const int fielding = Match_FieldingSide(m);
      if (s.errors[fielding] < 255) ++s.errors[fielding];
      MarkPitcherReached(m);
      if (ScoreCell* c = PlayStepBatterCell(m); c != nullptr && c->code == 5) c->code = 9;
    }
  } else if (live.throwCaptionMark == 1) {
    if (live.throwCaptionShown == 0) {
      live.throwCaptionShown = 1;
      live.throwCaptionFrames = 0;
      MarkPitcherReached(m);
    }
    if (live.throwCaptionFrames < kCaptionFrames) {
      play.playEndCountdown = 1;
      return false;
    }
    if (ScoreCell* c = PlayStepBatterCell(m)) c->code = 10;
  } else if (play.cleanHitMark == 1 && live.firstBounceMark == 1 && live.hitCaptionShown == 0 &&
             live.errorCaptionShown == 0) {
    live.hitCaptionShown = 1;
    live.hitCaptionFrames = 0;
  }
  if (live.hitCaptionShown == 1 && live.hitCaptionFrames < kCaptionFrames) {
    play.playEndCountdown = 1;
    return false;
  }
  if (live.errorCaptionShown == 1 && live.errorCaptionFrames < kCaptionFrames) {
    play.playEndCountdown = 1;
    return false;
  }

  if (play.homeRun == 1) {
    play.umpireCall = kCallNone;
    play.playEndCountdown = 1;
    play.viewFollowMode = 92;
    const RunnerSlot& batter = m.runners[0];
    if (!(batter.base == 1 && batter.target == 0)) return false;
    play.playEndCountdown = 0;
    hooks.CloseBatterCell(m);
    if (s.matchOver) {
      if (live.finalBookedFlag == 0) {
        live.finalBookedFlag = 1;
        screen.EndPlateAppearance(m);
        PlayStepAdvanceBattingColumn(m);
      }
      hooks.FinishPlay(m);
    } else {
      hooks.FinishPlay(m);
      screen.EndPlateAppearance(m);
    }
    play.changeoverFlag = 0;
    PlayStepRefreshAll(m);
    return true;
  }

  if (s.matchOver) {
    // The last plate appearance is booked once, however often the play
    // comes back here before it hands over.
    if (live.finalBookedFlag == 0) {
      live.finalBookedFlag = 1;
      // A walk-off books the batter's cell as it stands; a ground-rule
      // double that brings the winning run home is booked here too, since
      // its batter-runner stands at second and never arrives anywhere.
      if (s.endCode != 1) {
        if (play.runnerPlay == 0) screen.EndPlateAppearance(m);
      } else if (play.runnerPlay == 0) {
        hooks.RecordPlateAppearance(m);
      }
      PlayStepAdvanceBattingColumn(m);
    }
    if (m.matchEndHandled == 0) {
      EndMatchCaption(m, 40);
      return false;
    }
    m.matchEndHandled = 1;
    hooks.FinishPlay(m);
    play.changeoverFlag = 0;
    PlayStepRefreshAll(m);
    return true;
  }

  if (s.outs == 3 && play.changeoverFlag != 1) {
    play.playEndCountdown = kChangeoverFrames;
    play.umpireCall = kCallNone;
    play.changeoverFlag = 1;
    m.services.sound->StopMusic();
    PlayStepRefreshAll(m);
    hooks.CreditRunsScored(m);
    Siai_CheckGameEnd(m, m.progress.halfInning);
    Field_WriteHalfInningRuns(m);
    // The board is redrawn for the change-over panel, its blink from the start.
    live.boardBlink = 0;
    Field_ViewDrawing(m).Scoreboard(m, 0);
    Siai_MarkThreeBatters(m);
    hooks.ShowManagerCommentAtChange(m);
    Siai_ResetBattersBooked(m);
    return false;
  }

  if (play.foulFlag == 0 && play.changeoverFlag != 1) {
    if (live.infieldFly == 1)
      hooks.SetInfieldFlyCode(m);
    else
      hooks.CloseBatterCell(m);
    if (play.runnerPlay == 0) screen.EndPlateAppearance(m);
  }
  if (play.foulStrikeOutFlag == 1 && play.changeoverFlag != 1) {
    m.services.records->MarkSpecial(m, 3);
    screen.EndPlateAppearance(m);
    s.plateAppearanceComplete = 0;
  }
  if (play.changeoverFlag == 1) {
    if (play.runnerPlay == 0) screen.EndPlateAppearance(m);
    hooks.BetweenPlays(m);
    // The new half's first pitching-view frame. At the fastest speed one
    // frame throws a whole pitch, and nothing here would book it: the
    // finish of the play below resets the pitch cycle, so a batted ball
    // would vanish and a hit batter would stay at the plate with his cell
    // marked. There the first pitch waits for the pitching view.
    if (m.settings.speed != 3) {
      hooks.PitchingViewFrame(m);
      hooks.StepBattedBallPhase(m);
    }
  }
  if (s.matchOver) {
    if (m.matchEndHandled == 0) {
      EndMatchCaption(m, 39);
      Field_WriteHalfInningRuns(m);
    }
    return false;
  }
  hooks.FinishPlay(m);
  play.changeoverFlag = 0;
  PlayStepRefreshAll(m);
  return true;
}

void OpeningFrame(MatchContext& m) {
  for (int i = 1; i < kActorCount; ++i) {
    MatchActor& a = m.actors[i];
    if (a.timer > 0) {
      --a.timer;
    } else if (a.active) {
      Actor_AdvanceAnimation(a);
      if (Actor_DispatchState(m, i) == 255) return;
    }
  }
}

// Returns true when the visit ended.
bool MoundVisitFrame(MatchContext& m) {
  FieldTickState& t = m.field.tick;
  GatherOrWalkOff(m);
  m.field.play.viewFollowMode = 92;
  m.actors[8].state = kStateStand;
  m.actors[9].state = kStateStand;
  const bool oddHalf = (m.progress.halfInning & 1) != 0;
  for (int i = 1; i <= kMessenger; ++i) {
    MatchActor& a = m.actors[i];
    const bool walking = a.state >= kStateGather && a.state <= 32;
    if (!walking && a.active) {
      if (i == kMessenger) {
        if (oddHalf)
          Actor_SetMove(a, 540, 1600, 800, 1343);
        else
          Actor_SetMove(a, 1080, 1600, 860, 1343);
        t.moundVisitFrames = 0;
      } else {
        const FieldPoint16 p = kMoundVisitPoints[i - 1];
        Actor_SetMove(a, a.x, a.y, p.x, p.y);
      }
      a.state = kStateGather;
      Actor_SetAction(m, i, kActionRun);
    }
    if (a.state == kStateMessengerArrived) {
      if (t.moundVisitFrames == 0) {
        t.moundTalkFrames = 0;
        t.moundTalkShown = 1;
        Actor_SetAction(m, 1, 47);
        for (int f = 2; f <= 6; ++f) Actor_SetAction(m, f, kActionStand);
      }
      t.moundVisitFrames = static_cast<std::uint8_t>(t.moundVisitFrames + 1);
      if (t.moundVisitFrames == kMoundVisitLength) {
        Field_Hooks(m).FinishPlay(m);
        m.field.play.changeoverFlag = 0;
        m.field.play.moundVisitFlag = 0;
        m.pause = 0;
        t.moundTalkFrames = 0;
        t.moundTalkShown = 0;
        t.moundTalkRow = 0;
        m.flow.framesReady = 0;
        Siai_EnableSignMenus(m);
        return true;
      }
      t.moundTalkFrames = static_cast<std::uint8_t>(t.moundTalkFrames + 1);
    }
    Actor_AdvanceAnimation(a);
    Actor_DispatchState(m, i);
  }
  return false;
}

// Returns false when a handler stopped the frame.
bool LivePlayFrame(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  FieldPlayHooks& hooks = Field_Hooks(m);
  MatchActor& ball = m.actors[kActorBall];

  std::uint8_t r = kFlightInAir;
  if (!BallStopped(m)) r = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightLive);

  for (int i = 1; i <= 9; ++i) {
    MatchActor& a = m.actors[i];
    if (a.timer > 0) {
      --a.timer;
      continue;
    }
    Actor_AdvanceAnimation(a);
    if (a.retarget == 10) {
      a.retarget = 0;
      const std::optional<int> previous = Field_Chaser(m);
      if (!BallStopped(m)) {
        if (m.playStatus == kBallFetched)
          hooks.SendNearestToPoint(m, field::Trunc32(ball.x), field::Trunc32(ball.y));
        else
          hooks.SendNearestToPoint(m, play.landingPoint.x, play.landingPoint.y);
      }
      a.backupFlagA = 0;
      a.backupFlagB = 0;
      a.coverRole = 0;
      const std::optional<int> chaser = Field_Chaser(m);
      if (chaser != i) {
        a.state = kStateStand;
      } else {
        Actor_SetMove(a, a.x, a.y, play.landingPoint.x, play.landingPoint.y);
        a.state = 1;
        Actor_SetAction(m, i, kActionRun);
        if (previous && previous != chaser) {
          m.actors[*previous].state = kStateStand;
          Actor_SetAction(m, *previous, kActionStand);
        }
      }
      Actor_SetAction(m, i, a.state <= 2 ? kActionRun : kActionStand);
      a.labelFlag = 0;
    }
    if (Actor_DispatchState(m, i) == 255) return false;
  }

  for (int s = 0; s < 4; ++s) {
    const int actor = m.runners[s].actor;
    if (!PlayStepValidActor(actor)) continue;
    MatchActor& a = m.actors[actor];
    Actor_AdvanceAnimation(a);
    if (a.timer <= 0) {
      if (Runner_DispatchState(m, s) == 255) return false;
    } else {
      --a.timer;
    }
  }

  for (int u = kPlayStepFirstUmpire; u <= kLastUmpire; ++u) Actor_AdvanceAnimation(m.actors[u]);

  if (!BallStopped(m)) {
    hooks.AfterFlightStep(m, r);
    if (play.secondStepFlag) {
      const std::uint8_t r2 = Ball_StepFlight(m, ball.x, ball.y, ball.z, kFlightLive);
      hooks.AfterFlightStep(m, r2);
      play.secondStepFlag = 0;
    }
  }
  return true;
}

void ChangeoverFrame(MatchContext& m) {
  GatherOrWalkOff(m);
  const bool oddHalf = (m.progress.halfInning & 1) != 0;
  m.field.play.viewFollowMode = oddHalf ? 91 : 90;
  for (int i = 1; i <= 9; ++i) {
    MatchActor& a = m.actors[i];
    if (a.active && a.state != kStateWalkOff) {
      a.state = kStateWalkOff;
      Actor_SetMove(a, a.x, a.y, oddHalf ? 540 : 1080, 1600);
      Actor_SetAction(m, i, kActionRun);
    }
    Actor_AdvanceAnimation(a);
    Actor_DispatchState(m, i);
  }
}

}  // namespace

bool Field_RunnersDone(const MatchContext& m) {
  const FieldPlayState& play = m.field.play;
  if (play.changeoverFlag == 1 || m.matchEndHandled == 1 || play.moundVisitFlag == 1) return true;
  if (play.foulFlag == 1) return true;
  for (const RunnerSlot& r : m.runners) {
    if (!PlayStepValidActor(r.actor)) continue;
    const std::uint8_t st = m.actors[r.actor].state;
    if (st != kStateHold && st != kStateGathered && st != kStateGather && st != kStateRun) return false;
  }
  return true;
}

std::uint8_t Actor_DispatchState(MatchContext& m, int actor) {
  assert(PlayStepValidActor(actor));
  MatchActor& a = m.actors[actor];
  switch (a.state) {
    case 0: case 1: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 12: case 13: case 14:
    case 15: case 16: case 17: case 18: case 19: case 25:
      return Field_Hooks(m).FielderState(m, actor);
    case kStateReleased:
      Actor_SetAction(m, actor, 1);
      a.state = kStateStand;
      return 0;
    case kStateWalkOff:
      return Actor_WalkOff(m, actor);
    case kStateWalkIn:
      return Actor_WalkToStand(m, actor);
    case kStateWalkToPosition:
      return Actor_WalkToFaceMound(m, actor);
    case kStateHold:
      return Actor_Hold(m, actor);
    case kStateBow:
      return Actor_WaitBow(m, actor);
    case kStateOverrun:
      return Actor_OverrunStep(m, actor);
    case kStateGather:
    case kStateMessengerOn:
    case kStateMessengerBow:
      return Actor_MoundVisitStep(m, actor);
    default:  // 2, 24, 29, 31 and above
      return 0;
  }
}

std::uint8_t Runner_DispatchState(MatchContext& m, int slot) {
  assert(slot >= 0 && slot < 4);
  const int actor = m.runners[slot].actor;
  if (!PlayStepValidActor(actor)) return 0;
  switch (m.actors[actor].state) {
    case kStateWalkOff:
      return Actor_DispatchState(m, actor);
    case 20: case 21: case 22: case 24: case 25: case 26: case 27: case 28:
      return Field_Hooks(m).RunnerState(m, slot);
    default:
      return 0;
  }
}

void Field_WriteHalfInningRuns(MatchContext& m) {
  const int half = m.progress.halfInning;
  const int inning = half / 2;
  if (inning >= kLineScoreInnings) return;
  m.score.lineScore[inning][half & 1] = static_cast<std::uint8_t>(m.score.halfInningRuns);
}

bool Field_PlayStep(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  play.fieldFrameCounter += 1;

  if (play.openingSceneFlag == 1) {
    OpeningFrame(m);
    for (int i = 1; i < kActorCount; ++i) {
      MatchActor& a = m.actors[i];
      if (a.action >= 0 && a.action < kActionRows && a.frameIndex >= 0 &&
          a.frameIndex < kActionRowBytes - kActionFirstFrame)
        a.spriteFrame = Field_ActionRow(a.action)[kActionFirstFrame + a.frameIndex];
    }
    return false;
  }
  if (play.moundVisitFlag == 1) return MoundVisitFrame(m);

  const bool done = Field_RunnersDone(m);
  if (!(m.score.outs == 3 && done) && play.umpireCall != kCallGameSet) {
    if (!LivePlayFrame(m)) return false;
  } else if (play.changeoverFlag == 1) {
    ChangeoverFrame(m);
  }
  return EndOfPlay(m);
}
