// The fielder with the ball decides: hold it, run it to a base himself, or
// throw it to a base where the throw beats the runner. The decision weighs
// the inning and the score, the forces, the race between the ball and the
// runner, and a per-play ability draw that can make a fielder hesitate.
#include <cmath>
#include <cstdlib>

#include "match/atbat/atbat.h"
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/field/throw_internal.h"
#include "match/field/throwing.h"
#include "media/random.h"

using field::Trunc32;

namespace {

constexpr std::uint8_t kStateRunToBase = 1;
constexpr std::uint8_t kThrowDecisionStateDecide = 8;
// Below this distance the release is reckoned at 5 frames instead of 13 in ThrowBeatsRunner.
constexpr int kShortThrow = 100;

FieldPoint16 BasePoint(int base) { return Field_ThrowBasePoint(base); }

double DistanceToBase(const MatchActor& a, int base) {
  const FieldPoint16 p = BasePoint(base);
  return Field_Distance(Trunc32(a.x), Trunc32(a.y), p.x, p.y);
}

// Has to hold before r.actor is used as an index into the actors.
bool ThrowDecisionPresent(const RunnerSlot& r) { return r.actor >= 0 && r.actor < kActorCount; }

// Present, not holding, not out, and heading for base `base`.
bool RunningFor(const RunnerSlot& r, int base) {
  return ThrowDecisionPresent(r) && r.target == base && r.holding == 0 && r.out == 0;
}

// Takes the release point from the plan, which Fielder_DecideThrow fills before any throw is
// tried. The height is not touched.
void PutBallAtRelease(MatchContext& m) {
  MatchActor& ball = m.actors[kActorBall];
  ball.x = ball.exactX = m.field.fielding.plan.releaseX;
  ball.y = ball.exactY = m.field.fielding.plan.releaseY;
}

// The ball is dead: the play ends when the countdown runs out.
void EndPlay(MatchContext& m, std::int8_t countdown) {
  // The countdown and the dead status belong together, but a caller may revive the ball
  // afterwards, as Fielder_HoldBall does while a runner is still going.
  m.field.play.playEndCountdown = countdown;
  m.playStatus = kBallDead;
  m.actors[kActorBall].active = 0;
  m.field.play.secondStepFlag = 0;
}

void ThrowDecisionStand(MatchContext& m, int f) {
  m.actors[f].state = kStateStand;
  Actor_SetAction(m, f, kActionStand);
}

void DrawThrowIfNeeded(MatchContext& m, int f) {
  std::uint8_t& draw = m.actors[f].playFlags[2];
  // Drawn once and then kept, so repeated tries in one decision see the same answer until the flag
  // is set back to 255. A value of 1 makes the fielder hesitate.
  if (draw == 255) draw = static_cast<std::uint8_t>(Siai_FielderAbilityDraw(m, f - 1));
}

// The cut-off man stops watching and stands; none is kept.
void ReleaseCutoffMan(MatchContext& m) {
  if (const std::optional<int> c = Field_CutoffMan(m)) {
    // A cut-off man in another state, such as running to a base, is left to finish it; the mark is
    // cleared in either case.
    if (m.actors[*c].state == kStateWatch) m.actors[*c].state = kStateStand;
  }
  m.field.live.cutoffMan = 255;
}

// The ball at the release point, the plan toward base B: start point at
// the throwing hand (or at the ball itself) and the aim.
void PlanThrow(MatchContext& m, int f, int base, bool handOffset) {
  // Prepares a throw without counting it: throwsPlanned stays with the caller. Ball_AimThrow must
  // follow, since the flight target is only set to the start point here and gets the base from the
  // simulation.
  FieldingState& fs = m.field.fielding;
  MatchActor& ball = m.actors[kActorBall];
  MatchActor& a = m.actors[f];
  const FieldPoint16 p = BasePoint(base);
  PutBallAtRelease(m);
  fs.plan.targetBase = static_cast<std::int16_t>(base);
  fs.plan.shortThrow = Field_Distance(fs.plan.releaseX, fs.plan.releaseY, p.x, p.y) < kShortThrow ? 1 : 0;
  m.field.flight.direction = static_cast<std::int16_t>(Field_VectorAngle(fs.plan.releaseX, fs.plan.releaseY, p.x, p.y));
  Actor_Face8(a, Trunc32(a.x), Trunc32(a.y), p.x, p.y);
  const int sx = handOffset ? Trunc32(ball.x + 5) : Trunc32(ball.x);
  const int sy = handOffset ? Trunc32(ball.y + 24) : Trunc32(ball.y);
  ball.startX = sx;
  ball.startY = sy;
  m.field.flight.startHeight = 24.0;
  ball.z = 24.0;
  m.field.flight.targetX = m.field.flight.targetCopyX = sx;
  m.field.flight.targetY = m.field.flight.targetCopyY = sy;
}

// The race of a throw against a runner: the frames the throw needs (the
// aim, the release and a draw) against the frames he still runs.
bool ThrowBeatsRunner(MatchContext& m, int steps, const RunnerSlot& r) {
  // The runner's remaining frames get 25 added in favour of the throw. With 30 steps, a long throw
  // and a draw of 4, t is 47, so the throw wins if the runner still needs 23 frames or more.
  const int t = steps + (m.field.fielding.plan.shortThrow == 1 ? 5 : 13) + Rand_Range(0, 10);
  const MatchActor& a = m.actors[r.actor];
  const int runnerFrames = static_cast<std::int16_t>(a.framesToTarget - a.framesDone);
  m.field.play.secondStepFlag = 0;
  // Set whether or not the throw wins, because the aim just before has left the ball live.
  m.playStatus = kBallHeld;
  return t < runnerFrames + 25;
}

}  // namespace

// Works down a list of cases from the most final to the most open: match over, side out, play
// settled, deciding run, batter-runner with two out, then the general choice. plan.throwsPlanned
// tells the later stages whether a throw has been found; if none has, the fielder holds the ball.
void Fielder_DecideThrow(MatchContext& m, int f) {
  FieldingState& fs = m.field.fielding;
  FieldPlayState& play = m.field.play;
  MatchActor& a = m.actors[f];
  MatchActor& ball = m.actors[kActorBall];

  // Each way out of this method passes through here, so the caption rule is applied whatever was
  // decided; a new early return has to do the same.
  const auto done = [&] { Fielder_ThrowCaptionRule(m, f); };

  if (m.score.matchOver == 1) {
    Fielder_EndPlayOnMatchOver(m, f);
    return done();
  }
  // The side is out: no throw after the third out, he keeps the ball.
  if (m.score.outs >= 3) {
    ThrowDecisionStand(m, f);
    return done();
  }

  // Clear of the walls: a fielder pressed against one steps away from it
  // before he throws.
  for (int restart = 0; restart < kWallClearRestarts; ++restart) {
    bool wall = false;
    // Probes a square of 16 by 16 points around the fielder, from 4 before to 11 beyond his
    // position.
    for (int i = -4; i <= 11 && !wall; ++i) {
      for (int j = -4; j <= 11; ++j) {
        // Cleared before each probe, so that a contact found at one point does not colour the
        // next.
        m.field.flight.wallContactMark = 0;
        if (Ball_CheckWall(m, 1.0, a.x + j, a.y + i) == 255) {
          wall = true;
          break;
        }
      }
    }
    if (!wall) break;
    // Steps towards the middle of the field: x below 832 (4 * 208) goes right and the rest left, y
    // below 888 goes down and the rest up. The ball moves along, since the release point is read
    // from it afterwards.
    a.x += Trunc32(a.x) / 4 < 208 ? 8 : -8;
    a.y += Trunc32(a.y) / 4 < 222 ? 8 : -8;
    ball.x = ball.exactX = a.x;
    ball.y = ball.exactY = a.y;
  }

  if (m.runners[0].target == 99) {
    field::Services(m).PlaySound(m, FieldSound::SafeVoice);
    fs.captionCountdown = 10;
    play.umpireCall = kCallSafe;
    EndPlay(m, 40);
    ThrowDecisionStand(m, f);
    return done();
  }

  // Read only after the steps away from the wall; taken earlier, the throw would start from the
  // old place.
  fs.plan.releaseX = Trunc32(ball.x);
  fs.plan.releaseY = Trunc32(ball.y);
  fs.plan.shortThrow = 0;
  fs.plan.throwsPlanned = 0;
  play.ballChaser = 255;
  fs.plan.relayFlag = 0;

  // Everything is settled at the bases.
  if (f < 7 && a.backupFlagA == 1) {
    // All four slots must be frozen, the empty ones too, and no runner may still be under way.
    bool settled = true;
    for (const RunnerSlot& r : m.runners)
      if (r.frozen != 1 || !(!ThrowDecisionPresent(r) || r.holding != 0 || r.out != 0)) settled = false;
    if (settled) {
      EndPlay(m, 40);
      ThrowDecisionStand(m, f);
      return done();
    }
  }

  // The deciding run late in the game.
  if (m.progress.halfInning > 15 && (Match_RunDifference(m) < 2 || m.signs.infieldDepth != 0)) {
    bool runnerHome = false;
    for (const RunnerSlot& r : m.runners)
      if (RunningFor(r, 4)) runnerHome = true;
    // 255 means that a fielder has been sent to the base and there is nothing to throw yet. On 0 a
    // throw is planned and the general choice below is skipped.
    if (runnerHome && Fielder_PlayAtBase(m, f, 4) == 255) return done();
  }

  // Two outs: the batter-runner is the out to make.
  if (m.score.outs == 2 && RunningFor(m.runners[0], 1) && Fielder_PlayAtBase(m, f, 1) == 255) return done();

  if (fs.plan.throwsPlanned == 0 && Runner_CountRunning(m) != 0) {
    // Fielder_DoublePlayToFirst may plan nothing, if the batter-runner is out or no longer heading
    // for first; the block after this one then looks for another throw.
    if (fs.outAtFirstMark == 1 && a.backupFlagA == 1) {
      Fielder_DoublePlayToFirst(m, f);
    } else {
      Fielder_ChooseThrow(m, f);
      // Running the ball himself does not raise throwsPlanned, so his state is the only sign of
      // it. Without this exit the code below would go on looking for a throw.
      if (a.state == kStateRunToBase) {
        m.playStatus = kBallHeld;
        return done();
      }
      fs.outAtFirstMark = 0;
      // The throw has been aimed at the base ahead of the lead runner; the relay sends it to the
      // cut-off man instead.
      if (fs.plan.relayFlag == 1) {
        Fielder_ThrowToCutoff(m, f);
        return done();
      }
      if (m.playStatus == kBallDead) {
        ThrowDecisionStand(m, f);
        return done();
      }
    }
    if (fs.plan.throwsPlanned == 0) {
      const MatchSide& side = m.side[Match_BattingSide(m)];
      // Stays -1 when the batting slot, the tally or the scorebook column is out of range, which
      // leads to the ordinary choice below.
      int row = -1;
      if (side.battingSlot >= 0 && side.battingSlot <= 8) {
        const int tally = m.actors[kActorFirstBatter + side.battingSlot].tallyIndex;
        if (tally < kScorebookRows && side.scorebook.columns < kScorebookColumns)
          row = static_cast<std::int8_t>(side.scorebook.cells[tally][side.scorebook.columns].fielder);
      }
      if (row < 6) {
        // A second try can end differently from the first: the race includes a fresh random draw,
        // and a fielder who hesitated has had his flag set back to 255 and draws again.
        Fielder_ChooseThrow(m, f);
      } else {
        // Unlike Fielder_ChooseThrow this path draws for outfielders too and leaves out the rule
        // for the winning run.
        DrawThrowIfNeeded(m, f);
        if (Fielder_TryForcePlays(m, f) == 1) {
          if (m.playStatus == kBallDead) return done();
        } else {
          Fielder_ThrowToLeadBase(m, f);
          if (m.playStatus == kBallDead) return done();
        }
      }
      ReleaseCutoffMan(m);
    }
  }

  if (fs.plan.throwsPlanned == 0) {
    if (Runner_CountRunning(m) == 0 && Field_CutoffMan(m)) ReleaseCutoffMan(m);
    Fielder_HoldBall(m, f);
    return done();
  }

  ReleaseCutoffMan(m);
  Fielder_StartThrow(m, f);
  done();
}

void Fielder_EndPlayOnMatchOver(MatchContext& m, int f) {
  const RunnerSlot& b = m.runners[0];
  // matchEndHandled lets the voice, the call and the stop of the music happen once, however often
  // a fielder comes back here after the match is over.
  if (ThrowDecisionPresent(b) && b.out == 0 && (b.base > 0 || b.overrun == 5) && m.matchEndHandled == 0) {
    m.field.play.playEndCountdown = 40;
    field::Services(m).PlaySound(m, FieldSound::GameSetVoice);
    m.matchEndHandled = 1;
    m.services.screen->RefreshInfoWindows(m, kInfoAll);
    m.field.play.umpireCall = kCallGameSet;
    m.services.sound->StopMusic();
  }
  Field_WriteHalfInningRuns(m);
  // Nothing is booked here: the end of the play books the last plate
  // appearance (marking it booked here lost a walk-off hit's at-bat).
  m.playStatus = kBallDead;
  m.actors[kActorBall].active = 0;
  m.field.play.secondStepFlag = 0;
  Actor_SetAction(m, f, kActionStand);
}

// Gives the lowest-numbered fielder among equals, and 9 if nobody qualifies. A skip of 0 leaves
// nobody out, because fielders are numbered from 1.
int Fielder_QuickestToBase(MatchContext& m, int base, int skip) {
  const FieldPoint16 p = BasePoint(base);
  int best = 0;
  std::int64_t bestTime = 0;
  for (int k = 1; k <= 9; ++k) {
    if (k == skip || m.actors[k].retarget == 10) continue;
    // The move is tried on a copy, so the fielders do not change course just for being measured.
    MatchActor copy = m.actors[k];
    Actor_SetMove(copy, copy.x, copy.y, p.x, p.y);
    Actor_CountFramesToTarget(copy);
    const std::int64_t t = static_cast<std::int64_t>(copy.framesToTarget) + copy.timer + 5;
    if (best == 0 || t < bestTime) {
      best = k;
      bestTime = t;
    }
  }
  return best == 0 ? 9 : best;
}

void Fielder_RunBallToBase(MatchContext& m, int f, int base) {
  MatchActor& a = m.actors[f];
  const FieldPoint16 p = BasePoint(base);
  // Others on their way to cover this base are stopped, so that two men do not run to it; one who
  // already has backupFlagA set stays as he is.
  for (int k = 1; k <= 9; ++k) {
    if (k != f && m.actors[k].coverRole == base && m.actors[k].backupFlagA != 1) {
      m.actors[k].state = kStateStand;
      Actor_SetAction(m, k, kActionStand);
    }
  }
  Actor_SetMove(a, a.x, a.y, p.x, p.y);
  a.timer = 1;
  m.field.play.ballChaser = 0;
  m.field.play.ballHolder = static_cast<std::uint8_t>(f);
  m.playStatus = kBallHeld;
  m.actors[kActorBall].active = 0;
  m.field.play.secondStepFlag = 0;
  a.coverRole = static_cast<std::uint8_t>(base);
  a.state = kStateRunToBase;
  Actor_SetAction(m, f, kActionRun);
}

// Returns 0 when a covering fielder is ready and a throw to him is planned, 255 when somebody has
// to run there first. The caller ends its decision on 255.
std::uint8_t Fielder_PlayAtBase(MatchContext& m, int f, int base) {
  for (int k = 1; k <= 9; ++k) {
    if (m.actors[k].coverRole == base && m.actors[k].backupFlagA == 1) {
      Fielder_ThrowToBase(m, base, f);
      return 0;
    }
  }
  m.field.fielding.plan.targetBase = static_cast<std::int16_t>(base);
  // Nobody is skipped, so the fielder with the ball can himself be the quickest.
  const int c = Fielder_QuickestToBase(m, base, 0);
  MatchActor& ca = m.actors[c];
  // A man already running to this base keeps his move; setting it again would start it afresh.
  if (!(ca.coverRole == base && ca.state == kStateRunToBase)) {
    const FieldPoint16 p = BasePoint(base);
    Actor_SetMove(ca, ca.x, ca.y, p.x, p.y);
    m.field.fielding.throwTargetBase = static_cast<std::uint8_t>(base);
    ca.coverRole = static_cast<std::uint8_t>(base);
    ca.state = kStateRunToBase;
    Actor_SetAction(m, c, kActionRun);
  }
  if (c == f) {
    if (m.actors[f].backupFlagA == 1) {
      m.field.play.playEndCountdown = 39;
      m.playStatus = kBallHeld;
      m.actors[kActorBall].active = 0;
      m.field.play.secondStepFlag = 0;
      ThrowDecisionStand(m, f);
    } else {
      Fielder_RunBallToBase(m, f, base);
    }
  }
  return 255;
}

void Fielder_DoublePlayToFirst(MatchContext& m, int f) {
  FieldingState& fs = m.field.fielding;
  // Cleared before the test, so the mark allows a single try whether or not a throw comes of it.
  fs.outAtFirstMark = 0;
  const RunnerSlot& b = m.runners[0];
  if (!(b.target == 1 && b.out == 0 && ThrowDecisionPresent(b))) return;
  PlanThrow(m, f, 1, false);
  const FieldPoint16 p = BasePoint(1);
  const MatchActor& ball = m.actors[kActorBall];
  Ball_AimThrow(m, f, Trunc32(ball.startX), Trunc32(ball.startY), p.x, p.y);
  // Planned without a race against the runner, unlike the throws of Fielder_TryThrowToBase.
  fs.plan.throwsPlanned = 1;
  m.field.play.secondStepFlag = 0;
  m.playStatus = kBallHeld;
}

void Fielder_ChooseThrow(MatchContext& m, int f) {
  // The winning run: with the score level late, or the infield in, the
  // throw goes home for the first runner heading there, or nowhere.
  const bool level = m.score.runsFirst == m.score.runsSecond;
  const bool lateAndLevel = m.progress.halfInning >= 17 && m.score.outs < 2 && level;
  const bool infieldIn = m.score.outs < 2 && level && (m.atBat.defenceWord & kDefInfieldIn) != 0;
  // With the score level and fewer than two out, a runner heading home settles the choice: the
  // result of the try is ignored and no other base is considered.
  if (lateAndLevel || infieldIn) {
    for (const RunnerSlot& r : m.runners) {
      if (RunningFor(r, 4)) {
        Fielder_TryThrowToBase(m, 4, f, 1);
        return;
      }
    }
  }
  // The draw has to come before the tries below, which read it to see whether he hesitates.
  if (f < 7)
    DrawThrowIfNeeded(m, f);
  else
    m.actors[f].playFlags[2] = 0;  // outfielders never hesitate
  if (Fielder_TryForcePlays(m, f) == 0) Fielder_ThrowToLeadBase(m, f);
}

std::uint8_t Fielder_TryForcePlays(MatchContext& m, int f) {
  // Only a ball released on the home side of first base, y above 1304, is played this way: from
  // 1400 the bases are tried in the order 4, 3, 2, 1, from 1200 none is.
  if (!(m.field.fielding.plan.releaseY > kBasePositions[1].y)) return 0;
  for (int base = 4; base >= 1; --base)
    if (Fielder_TryThrowToBase(m, base, f, 1) != 0) return 1;
  return 0;
}

void Fielder_ThrowToLeadBase(MatchContext& m, int f) {
  // Home first, then second before third, and first last. The loop stops at the first base that
  // gives a throw or a run of his own.
  static constexpr int kOrder[4] = {4, 2, 3, 1};
  for (int base : kOrder)
    if (Fielder_TryThrowToBase(m, base, f, 1) != 0) return;

  FieldingState& fs = m.field.fielding;
  MatchActor& a = m.actors[f];
  if (fs.firstTouch >= 7 && fs.firstTouch <= 9 && f >= 7) {
    // An outfielder throws ahead of the lead runner, through the cut-off man.
    const RunnerSlot& lead = m.runners[Runner_LeadRunnerSlot(m)];
    // A lead runner bound for home has no base ahead of him, so the throw goes home directly. One
    // bound for second gets a throw to third, marked as a relay.
    if (lead.target + 1 == 5) {
      Fielder_ThrowToBase(m, 4, f);
    } else {
      Fielder_ThrowToBase(m, lead.target + 1, f);
      fs.plan.relayFlag = 1;
    }
    a.playFlags[2] = 0;
    fs.plan.throwsPlanned = 1;
  } else if (m.field.play.runnerPlay == 1) {
    const int holder = m.field.play.ballHolder;
    if (holder == 8 || holder == 9) {
      const RunnerSlot& lead = m.runners[Runner_LeadRunnerSlot(m)];
      if (lead.target + 1 == 5) {
        Fielder_ThrowToBase(m, 4, f);
      } else if (a.playFlags[2] == 1) {
        // A fielder whose draw is 1 throws one base ahead of the batter-runner, or of the lead
        // runner if the batter-runner is gone; otherwise the throw goes to the lead runner's own
        // base.
        const RunnerSlot& b = m.runners[0];
        Fielder_ThrowToBase(m, (ThrowDecisionPresent(b) && b.out == 0 ? b.target : lead.target) + 1, f);
      } else {
        Fielder_ThrowToBase(m, lead.target, f);
      }
      a.playFlags[2] = 0;
      fs.plan.throwsPlanned = 1;
    } else {
      PutBallAtRelease(m);
      EndPlay(m, 40);
    }
  }
}

// With mode 1, x is a base and the first runner heading there is looked up; otherwise x is a
// runner slot. Returns 0 for no play, 1 for a throw at a runner close to the base, and 2 for a
// force or when the fielder runs there himself.
std::uint8_t Fielder_TryThrowToBase(MatchContext& m, int x, int f, int mode) {
  BallFlight& flight = m.field.flight;
  const double tx = flight.targetX, ty = flight.targetY, cx = flight.targetCopyX, cy = flight.targetCopyY;
  // The flight's target is put back on each way out, successful or not. The rest of the plan, such
  // as target base and launch angle, stays from the latest try.
  const auto restore = [&](std::uint8_t result) {
    flight.targetX = tx;
    flight.targetY = ty;
    flight.targetCopyX = cx;
    flight.targetCopyY = cy;
    return result;
  };

  int s = -1;
  if (mode == 1) {
    for (int k = 0; k < 4 && s < 0; ++k)
      if (m.runners[k].target == x && m.runners[k].out == 0) s = k;
    if (s < 0) return restore(0);
  } else {
    if (x < 0 || x > 3) return restore(0);
    s = x;
  }
  const RunnerSlot& r = m.runners[s];
  if (r.holding != 0) return restore(0);
  const int base = r.target;
  MatchActor& a = m.actors[f];

  bool cover = false;
  for (int k = 1; k <= 9; ++k) {
    if (m.actors[k].coverRole != base) continue;
    if (m.actors[k].backupFlagA == 1) {
      cover = true;
      break;
    }
    // Reached only while the man assigned to the base is not ready there. An infielder within 110
    // then takes the ball himself and becomes a cover too.
    if (f < 7 && DistanceToBase(a, base) < 110) {
      // Close enough: he runs the ball there himself.
      const FieldPoint16 p = BasePoint(base);
      Actor_SetMove(a, a.x, a.y, p.x, p.y);
      a.state = kStateRunToBase;
      Actor_SetAction(m, f, kActionRun);
      a.coverRole = static_cast<std::uint8_t>(base);
      m.actors[kActorBall].active = 0;
      m.field.play.ballChaser = 0;
      PutBallAtRelease(m);
      return restore(2);
    }
  }
  if (!(cover || mode == 0)) return restore(0);
  if (!(ThrowDecisionPresent(r) && r.target > 0 && r.holding == 0 && r.out == 0)) return restore(0);

  PlanThrow(m, f, base, true);
  const MatchActor& ball = m.actors[kActorBall];
  const FieldPoint16 p = BasePoint(base);
  // The aim flies the real ball record and leaves it at the end of the simulated path. This does
  // not disturb the next try, as PlanThrow puts the ball back at the release point.
  const int steps = Ball_AimThrow(m, f, Trunc32(ball.startX), Trunc32(ball.startY), p.x, p.y);
  if (!ThrowBeatsRunner(m, steps, r)) return restore(0);

  FieldingState& fs = m.field.fielding;
  // The fielder who touched the ball first is exempt. For another one a throw that would have
  // beaten the runner is dropped here.
  if (mode == 1 && f != fs.firstTouch && a.playFlags[2] == 1) {
    a.playFlags[2] = 255;  // he hesitates; drawn again at his next decision
    return restore(0);
  }
  const MatchActor& runner = m.actors[r.actor];
  if (DistanceToBase(runner, base) < 145) {
    ++fs.plan.throwsPlanned;
    return restore(1);
  }
  // The batter-runner and a play at first count as forced. Otherwise a runner in a lower slot must
  // be heading for the base just before: with slot 0 bound for first, slot 1 bound for second is
  // forced.
  bool forced = s == 0 || base == 1;
  for (int k = s - 1; k >= 0 && !forced; --k)
    if (m.runners[k].target == base - 1) forced = true;
  if (forced) {
    ++fs.plan.throwsPlanned;
    return restore(2);
  }
  return restore(0);
}

// Plans the throw without asking whether it beats anybody, for callers that have already settled
// on the base.
std::uint8_t Fielder_ThrowToBase(MatchContext& m, int base, int f) {
  PlanThrow(m, f, base, true);
  const MatchActor& ball = m.actors[kActorBall];
  const FieldPoint16 p = BasePoint(base);
  Ball_AimThrow(m, f, Trunc32(ball.startX), Trunc32(ball.startY), p.x, p.y);
  ++m.field.fielding.plan.throwsPlanned;
  m.field.play.secondStepFlag = 0;
  // The simulated flight has set the ball live, but it is still in the fielder's hand.
  m.playStatus = kBallHeld;
  return 0;
}

void Fielder_HoldBall(MatchContext& m, int f) {
  PutBallAtRelease(m);
  m.field.play.umpireCall = kCallNone;
  EndPlay(m, 40);
  // In a runner play slot 0 is left out, so the batter does not keep the play alive.
  const int first = m.field.play.runnerPlay == 1 ? 1 : 0;
  bool running = false;
  for (int s = first; s <= 3; ++s) {
    const RunnerSlot& r = m.runners[s];
    if (ThrowDecisionPresent(r) && r.target > 0 && r.holding == 0 && r.out == 0) running = true;
  }
  if (running) {
    // Takes back the dead status set by EndPlay and sends the fielder into the deciding state
    // again. The countdown of 40 stays set.
    m.playStatus = kBallHeld;
    m.actors[f].state = kThrowDecisionStateDecide;
    Actor_SetAction(m, f, kActionStand);
  } else {
    ThrowDecisionStand(m, f);
  }
}
