// A runner at a base: arriving at his target, standing and deciding every
// frame whether to hold, go on or be forced on, put out by a fielder
// waiting on the base with the ball, the overrun of first base, the hit
// type of the batter-runner, the end of the match on a hit and the end of a
// steal.
#include "match/field/arrival.h"

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/field/running.h"
#include "match/field/runs.h"
#include "match/field/throwing.h"
#include "match/flow/flow.h"

using field::Trunc32;

namespace {

constexpr int kHome = 4;
constexpr int kUmpireBase = 21;  // the umpire of base B is figure 21 + B
constexpr std::uint8_t kStateRunning = 20;
constexpr std::uint8_t kStateReturning = 21;
constexpr std::uint8_t kStateForcedRun = 26;
constexpr std::uint8_t kStateOnThrow = 24;
constexpr std::uint8_t kStateSafeSign = 31;
constexpr std::uint8_t kStateOutSign = 32;
constexpr int kActionSlide = 17;
constexpr int kActionHeadFirst = 18;

bool ValidActor(int a) { return a >= 0 && a < kActorCount; }
// Row 0 is the batter-runner, rows 1 to 3 the runners who began on that base. An emptied slot
// holds -1, and Figure indexes the actors unchecked, so test this again after any call that may
// take the runner off.
bool Live(const MatchContext& m, int row) { return row >= 0 && row < 4 && ValidActor(m.runners[row].actor); }

// Distance between two points cut to whole units.
double D(double x0, double y0, double x1, double y1) {
  return Field_Distance(Trunc32(x0), Trunc32(y0), Trunc32(x1), Trunc32(y1));
}
double BallTo(const MatchContext& m, int base) {
  const MatchActor& b = m.actors[kActorBall];
  const FieldPoint16 p = Field_BasePoint(base);
  return D(b.x, b.y, p.x, p.y);
}
double BallToActor(const MatchContext& m, const MatchActor& a) {
  const MatchActor& b = m.actors[kActorBall];
  return D(b.x, b.y, a.x, a.y);
}

bool ArrivalThrown(const MatchContext& m) { return m.field.play.thrownBall == 1; }
int ThrowTarget(const MatchContext& m) { return m.field.fielding.throwTargetBase; }
bool ArrivalBounced(const MatchContext& m) { return m.field.play.bounceCount != 0; }

// Another live runner, not out, runs for (or stands on) base `base`.
bool OtherTargets(const MatchContext& m, int row, int base) {
  for (int s = 0; s < 4; ++s) {
    if (s == row || !Live(m, s)) continue;
    const RunnerSlot& r = m.runners[s];
    if (r.out == 0 && r.target == base) return true;
  }
  return false;
}
// The runner's own row and runners already out are skipped; the caller only asks whether the
// result is 0.
int CountOthersTargeting(const MatchContext& m, int row, int base) {
  int k = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == row || !Live(m, s)) continue;
    const RunnerSlot& r = m.runners[s];
    if (r.out == 0 && r.target == base) ++k;
  }
  return k;
}

bool Sliding(const MatchActor& a) { return a.action == kActionSlide || a.action == kActionHeadFirst; }
bool StandingOrReturning(const MatchActor& a) { return a.state == kStateHold || a.state == kStateReturning; }

MatchActor& Figure(MatchContext& m, int row) { return m.actors[m.runners[row].actor]; }

void Face(MatchActor& a, int base) {
  const FieldPoint16 p = Field_BasePoint(base);
  Actor_Face8(a, Trunc32(a.x), Trunc32(a.y), p.x, p.y);
}

void ArrivalStand(MatchContext& m, int row) {
  Figure(m, row).state = kStateHold;
  Actor_SetAction(m, m.runners[row].actor, kActionRunnerStop);
}

// From where he is toward base `base`, in state `state`.
void RunTo(MatchContext& m, int row, int base, std::uint8_t state) {
  // Only the target changes here. The base keeps the last one he was recorded at while he runs,
  // and the decisions at the next base compare against it.
  RunnerSlot& r = m.runners[row];
  MatchActor& a = Figure(m, row);
  const FieldPoint16 p = Field_BasePoint(base);
  Actor_SetMove(a, a.x, a.y, p.x, p.y);
  a.state = state;
  Actor_SetAction(m, r.actor, kActionRunnerRun);
  r.target = static_cast<std::int8_t>(base);
  r.holding = 0;
}

// Unlike the holds at second and third, this leaves the holding flag alone; Runner_AtFirstArrive
// sets it when he reaches the bag.
void StandAtFirst(MatchContext& m, int row) {
  RunnerSlot& r = m.runners[row];
  ArrivalStand(m, row);
  Face(Figure(m, row), 2);
  r.base = 1;
  r.target = 1;
}

void GoToSecond(MatchContext& m, int row) {
  RunTo(m, row, 2, kStateRunning);
  // A runner who rounds first without stopping never went through StandAtFirst, so his base is
  // written here.
  m.runners[row].base = 1;
}

// The slot is emptied: no figure any more. The rest stays as it was (the
// end of a home-run play reads the batter-runner's base and target after
// he left), and nothing walks the slots without checking the figure.
void EmptySlot(MatchContext& m, int row) { m.runners[row].actor = -1; }

// The figure leaves the field and the slot is emptied.
void TakeOff(MatchContext& m, int row) {
  // Figure looks the actor up through the slot, so it must be fetched before the slot is emptied.
  MatchActor& a = Figure(m, row);
  a.active = 0;
  a.state = kStateHold;
  EmptySlot(m, row);
}

void UmpireSign(MatchContext& m, int base, std::uint8_t state, int homeAction, int baseAction) {
  const int umpire = kUmpireBase + base;
  // The umpire number is used only after this test, so a target of 0 never reaches the actor
  // array. Base 2 gives figure 23, home gives 25.
  if (base < 1 || base > kHome) return;
  m.actors[umpire].state = state;
  Actor_SetAction(m, umpire, base == kHome ? homeAction : baseAction);
}

// The batting side's scorebook column moves on.
void AdvanceBattingColumn(MatchContext& m) {
  Scorebook& book = m.side[Match_BattingSide(m)].scorebook;
  if (book.columns < kScorebookColumns) ++book.columns;
}

// Closes the plate appearance once on this play.
void ClosePlateAppearanceOnce(MatchContext& m) {
  LivePlayState& live = m.field.live;
  // Several paths at the end of a match come here, some of them again on later frames. The flag
  // keeps the scorebook column from moving on twice for one play.
  if (live.finalBookedFlag != 0) return;
  live.finalBookedFlag = 1;
  m.services.screen->EndPlateAppearance(m);
  AdvanceBattingColumn(m);
}

// The procedure shared by second and third base.
struct BaseMoves {
  int base;  // B
  int next;  // N
  void (*hold)(MatchContext&, int);
  void (*go)(MatchContext&, int);
  void (*goOnThrow)(MatchContext&, int);
  // Play code set when the batter-runner gets to this base; the other rows never use it.
  int hitCode;
};

// The ball is 600 or more from the base the runner stands on. With another
// runner heading for the next base he holds; otherwise he holds while the
// ball is still in the air (true: the decision ends there), while a throw
// goes to this base or the next, or while an infielder has the ball, and
// goes on in every other case.
bool HoldOrGoFarFromBase(MatchContext& m, int row, const BaseMoves& b, int k, bool infielderHolds) {
  // The result tells the caller whether to stop. False lets the forcing step at the end of
  // DecideAtBase still overrule the choice made here; true skips it.
  if (k != 0) {
    b.hold(m, row);
    return false;
  }
  if (Runner_BallInAir(m)) {
    b.hold(m, row);
    return true;
  }
  const int ttb = ThrowTarget(m);
  if (ttb == b.base || ttb == b.next || infielderHolds)
    b.hold(m, row);
  else
    b.go(m, row);
  return false;
}

// Serves both the arrival at second or third and every later frame of standing there, so its steps
// must bear repeating. The order matters: outs at the base first, then bookkeeping, then the end
// of the match, and only then the choice to hold or go, which a forced advance can still overrule.
void DecideAtBase(MatchContext& m, int row, const BaseMoves& b) {
  FieldPlayState& play = m.field.play;
  FieldingState& fs = m.field.fielding;
  MatchScore& s = m.score;
  RunnerSlot& r = m.runners[row];

  if (s.outs == 3) {
    b.hold(m, row);
    return;
  }
  if (!Runner_InBaseBox(Figure(m, row), b.base)) return;
  Runner_ResetAbilityDraw(m, row);
  // Row 1 at second or row 2 at third has now covered the one base he could be forced to.
  if (row == b.base - 1) r.forced = 0;
  if (Runner_BaseCheck(m, row, b.base)) {
    Runner_OutAtBase(m, row, false);
    return;
  }
  // A runner put out earlier, away from this base, leaves the field once he gets here.
  if (r.out == 1) {
    TakeOff(m, row);
    return;
  }

  // The base is still the old one on arrival and becomes this one when he holds. The mark is
  // therefore set when he gains a base and not again while he stands on it.
  if (r.base < b.base && row != 0) fs.runnerAdvancedMark = 1;
  const std::uint8_t f = Field_ExtraBase(m, b.next);
  // Code 2 sends him on without ending the decision. The play code and the end of the match are
  // still seen to, and a branch below may yet hold him, for instance with the ball close by.
  if (f == 2) b.goOnThrow(m, row);
  if (f == 1 && play.fieldedBy == 0 && fs.muffedBy == 0) {
    b.hold(m, row);
    return;
  }

  if (row == 0 && m.field.pursuit.forceMark != 3) field::Services(m).SetPlayCode(m, b.hitCode);
  // RunTo has just cleared the flag for a runner sent on with code 2, so it must not be set again
  // for him.
  if (f != 2) r.holding = 1;
  if (s.outs == 3) b.hold(m, row);
  Siai_CheckGameEnd(m, m.progress.halfInning);

  if (s.matchOver != 0 && row == 0) {
    Runner_EndMatchOnHit(m);
    if (b.base == 3) ArrivalStand(m, row);
    return;
  }

  // Hold or go on.
  const int k = CountOthersTargeting(m, row, b.next);
  const int holder = play.ballHolder;
  // Positions 1 to 6 count as infielders, the pitcher and catcher among them; 0 means nobody has
  // the ball.
  const bool infielderHolds = holder > 0 && holder < 7;
  if (Runner_TwoOutFlyRule(m)) {
    b.go(m, row);
    return;
  }
  // He thinks of going on only with the ball 600 or more from the next base, or dead. Example at
  // second: the ball has bounced, nobody holds it or throws it, and no one else runs for third. At
  // 650 from third and 450 from second he goes; at 550 from third he holds, whatever the other
  // distance.
  if (BallTo(m, b.next) >= 600 || m.playStatus == kBallDead) {
    const double d = BallTo(m, b.base);
    const int ttb = ThrowTarget(m);
    if (b.base == 2) {
      if (d >= 600) {
        if (f != 2 && HoldOrGoFarFromBase(m, row, b, k, infielderHolds)) return;
      } else if (m.playStatus == kBallHeld || m.playStatus == kBallDead || m.playStatus == kBallInHand ||
                 ArrivalThrown(m)) {
        b.hold(m, row);
      } else if (d < 400) {
        // Within 400 of the base he stands on, the ball is too near to risk leaving.
        b.hold(m, row);
      } else if (f != 2) {
        if (k == 0) {
          if (Runner_BallInAir(m)) {
            b.hold(m, row);
            // Returning here also skips the forcing step below: with the ball in the air the
            // runner has to wait for the catch.
            return;
          }
          if (ttb != 2 && ttb != 3 && (holder == 0 || holder > 6)) b.go(m, row);
        } else {
          b.hold(m, row);
        }
      }
    } else {
      if (d >= 600) {
        if (f == 2)
          b.go(m, row);
        else if (HoldOrGoFarFromBase(m, row, b, k, infielderHolds))
          return;
      } else if (m.playStatus == kBallHeld || m.playStatus == kBallDead) {
        // Third differs from second here: a ball in flight on a throw does not by itself hold the
        // runner.
        b.hold(m, row);
      } else if (d >= 400) {
        if (f == 2) {
          b.go(m, row);
        } else if (k == 0) {
          if (Runner_BallInAir(m)) {
            b.hold(m, row);
            return;
          }
          b.go(m, row);
        } else {
          b.hold(m, row);
        }
      } else {
        b.hold(m, row);
      }
    }
  } else {
    b.hold(m, row);
  }

  // Forced on by a runner coming to this base after a muff or a missed
  // catch.
  if (s.outs < 2 && (play.fieldedBy > 10 || fs.muffedBy != 0 || m.progress.playStart != 0)) {
    auto comesHere = [&](int slot) {
      return Live(m, slot) && m.runners[slot].out == 0 && m.runners[slot].target == b.base;
    };
    // Overrules a hold chosen above, since two runners cannot share a base. If row 1 is on his way
    // to second, row 2 standing there must make room and run for third.
    if (b.base == 2 && row == 2 && (comesHere(0) || comesHere(1))) Runner_GoToThird(m, row);
    if (b.base == 3 && row == 3 && comesHere(2)) Runner_GoHome(m, row);
  }
}

}  // namespace

bool Runner_InBaseBox(const MatchActor& a, int base) {
  int cx = 0, cy = 0;
  if (base == kOverrunPoint) {
    cx = kOverrunX;
    cy = kOverrunY;
  } else if (base >= 1 && base <= kHome) {
    cx = kBasePositions[base].x;
    cy = kBasePositions[base].y;
  } else {
    return false;
  }
  // The limits are exclusive. For a base at x = 100 a runner at 99.5 is inside, one at 99 or 101
  // is not; the overrun point allows twice that. Any other base number returned false above.
  const int half = base == kOverrunPoint ? 2 : 1;
  return a.x > cx - half && a.x < cx + half && a.y > cy - half && a.y < cy + half;
}

bool Runner_BallInAir(const MatchContext& m) {
  // A thrown ball may not have bounced either, so the throw is ruled out separately.
  return m.field.play.bounceCount == 0 && !ArrivalThrown(m) && m.playStatus == kBallLive;
}

// With two outs a caught fly ends the half-inning anyway, so runners lose nothing by going at
// once. The rule stops applying when the ball bounces, is thrown, or comes within 100 of the
// fielder chasing it. That fielder is checked first because his number indexes the actors.
bool Runner_TwoOutFlyRule(const MatchContext& m) {
  const FieldPlayState& play = m.field.play;
  if (m.score.outs != 2 || play.battedBallKind != 1 || ArrivalThrown(m)) return false;
  if (m.playStatus != kBallLive && m.playStatus != kBallRolling) return false;
  if (play.bounceCount != 0 || !Field_IsFielder(play.ballChaser)) return false;
  return BallToActor(m, m.actors[play.ballChaser]) >= 100;
}

void Runner_Arrive(MatchContext& m, int row) {
  if (!Live(m, row)) return;
  RunnerSlot& r = m.runners[row];
  MatchActor& a = Figure(m, row);
  if (a.state == kStateRunning) {
    // Target 0 is what Runner_AtHome and Runner_StealArrive give a runner who has touched home, so
    // his next arrival takes him off the field.
    switch (r.target) {
      case 0: Runner_LeaveField(m, row); break;
      case 1: Runner_AtFirstArrive(m, row); break;
      case 2: Runner_AtSecondDecide(m, row); break;
      case 3: Runner_AtThirdDecide(m, row); break;
      case 4: Runner_AtHome(m, row); break;
      default: break;
    }
    return;
  }
  if (a.state == kStateReturning) {
    // A returning runner can be put out at the base he left, so the check for an out comes before
    // he is allowed to stand.
    if (r.target < 1 || r.target > 3 || !Runner_InBaseBox(a, r.target)) return;
    Runner_ResetAbilityDraw(m, row);
    if (Runner_BaseCheck(m, row, r.target)) {
      Runner_OutAtBase(m, row, true);
      return;
    }
    r.holding = 1;
    ArrivalStand(m, row);
    return;
  }
  ArrivalStand(m, row);
}

// Asks the base procedure again each frame, so a runner who held can still go when the ball gets
// away. First base has its own one for standing, because overrunning and booking the hit belong to
// the arrival alone.
void Runner_Standing(MatchContext& m, int row) {
  if (!Live(m, row) || m.runners[row].frozen == 1) return;
  switch (m.runners[row].target) {
    case 1: Runner_AtFirstDecide(m, row); break;
    case 2: Runner_AtSecondDecide(m, row); break;
    case 3: Runner_AtThirdDecide(m, row); break;
    case 4: Runner_AtHome(m, row); break;
    default: break;
  }
}

void Runner_AtFirstDecide(MatchContext& m, int row) {
  if (!Live(m, row) || !Runner_InBaseBox(Figure(m, row), 1)) return;
  FieldPlayState& play = m.field.play;
  RunnerSlot& r = m.runners[row];
  const RunnerSlot& batter = m.runners[0];
  bool sent = false;

  if (r.out == 0) {
    // The runner from first is forced once the ball is down.
    if (row == 1 && ArrivalBounced(m) && batter.out == 0 && play.runnerPlay == 0) {
      RunTo(m, row, 2, kStateForcedRun);
      r.tagUpPhase = 0;
      return;
    }
    if (m.score.outs == 3) {
      StandAtFirst(m, row);
      return;
    }
    // A free advance needs the ball 500 or more from first and, outside the two-out rule, also 400
    // or more from second, bounced and not thrown. With 520 and 420 he goes; with 520 and 380 he
    // stays.
    if (ThrowTarget(m) != 2 && !OtherTargets(m, row, 2) && m.playStatus != kBallDead && BallTo(m, 1) >= 500) {
      if (Runner_TwoOutFlyRule(m)) {
        GoToSecond(m, row);
        return;
      }
      if (BallTo(m, 2) >= 400 && !ArrivalThrown(m) && ArrivalBounced(m)) {
        const RunnerSlot& first = m.runners[1];
        // The batter-runner may go only if the runner from first is gone, out, or already heading
        // for second or beyond; otherwise he would run up behind him.
        if (row != 0 || !Live(m, 1) || first.out == 1 || first.target >= 2) {
          GoToSecond(m, row);
          sent = true;
        }
      }
    }
  }
  // After a muff row 1 is sent on even if the ball never touched the ground.
  if (m.score.outs < 2 && (play.fieldedBy > 10 || m.field.fielding.muffedBy != 0) && row == 1) {
    RunTo(m, row, 2, kStateForcedRun);
    sent = true;
  }
  if (!sent) StandAtFirst(m, row);
}

void Runner_AtFirstArrive(MatchContext& m, int row) {
  if (!Live(m, row)) return;
  FieldPlayState& play = m.field.play;
  FieldingState& fs = m.field.fielding;
  PursuitState& ps = m.field.pursuit;
  RunnerSlot& r = m.runners[row];
  MatchActor& a = Figure(m, row);

  if (row == 0) {
    // The mark is set only if nothing else explains his reaching first: no foul, no muff, no out
    // on another runner and no force.
    if (play.cleanHitMark == 0 && r.out == 0 && play.foulFlag == 0 && play.fieldedBy == 0 &&
        fs.runnerOutMark == 0 && ps.forceMark == 0)
      play.cleanHitMark = 1;
    // The mark moves in steps: 1 becomes 2 when another runner is put out, and 2 becomes 3 when
    // the batter-runner comes to first. At 3 no play code for a hit is set for him, here or at
    // later bases.
    if (ps.forceMark == 2) ps.forceMark = 3;
  }

  // Second visit, after running through the bag. His target stayed 1 during the overrun, so
  // Runner_Arrive brings him back here, and the early return keeps the arrival from being booked
  // twice.
  if (r.overrun == 5) {
    if (!Runner_InBaseBox(a, kOverrunPoint)) return;
    ArrivalStand(m, row);
    Face(a, 2);
    r.overrun = 0;
    r.base = 1;
    r.target = 1;
    Runner_ResetAbilityDraw(m, row);
    return;
  }

  if (!Runner_InBaseBox(a, 1)) return;
  Runner_ResetAbilityDraw(m, row);
  r.holding = 1;
  if (row == 0) {
    // Code 1 is provisional: second, third and home replace it with 2, 3 and 5 if he gets that
    // far.
    if (r.out == 0 && fs.runnerOutMark == 0 && ps.forceMark != 3) field::Services(m).SetPlayCode(m, 1);
    r.forced = 0;
    Siai_CreditRunsScored(m);
  }
  Siai_CheckGameEnd(m, m.progress.halfInning);

  if (m.score.matchOver != 0) {
    Field_WriteHalfInningRuns(m);
    ClosePlateAppearanceOnce(m);
    Runner_OverrunFirst(m, row);
    return;
  }

  const int ttb = ThrowTarget(m);
  const double dBall = BallToActor(m, a);
  // A runner who slid, stopped or is coming back has no speed left to carry him through the bag.
  const bool mayOverrun = !Sliding(a) && !StandingOrReturning(a);

  if ((ArrivalThrown(m) && ttb == 1) || a.runFlagB != 0) {
    if (mayOverrun) {
      Runner_OverrunFirst(m, row);
      return;
    }
    if (m.playStatus != kBallHeld && ttb != 2 && ArrivalThrown(m) && dBall < 500) {
      StandAtFirst(m, row);
      return;
    }
    if (r.out == 0) {
      // Second counts as taken if the throw goes there, another runner is bound for it, or the
      // runner from first has not yet been recorded past first.
      if (ttb == 2 || OtherTargets(m, row, 2) || (row == 0 && Live(m, 1) && m.runners[1].base == 1))
        StandAtFirst(m, row);
      else
        GoToSecond(m, row);
      return;
    }
    // Runners not out have all returned above, so this concerns only one already put out. If it
    // does not apply, he is taken off just below.
    if ((m.playStatus == kBallHeld || ttb == 2) && (dBall < 500 || ttb == 2 || play.ballHolder < 6)) {
      StandAtFirst(m, row);
      return;
    }
  }

  if (r.out == 1) {
    TakeOff(m, row);
    return;
  }
  if (m.score.outs == 3) {
    StandAtFirst(m, row);
    return;
  }

  // With the ball held, dead or going to second there is nothing more to gain, so a runner at full
  // speed runs through first instead of stopping on it.
  if (m.playStatus == kBallHeld || m.playStatus == kBallDead || ttb == 2) {
    if ((dBall < 500 || ttb == 2 || play.ballHolder < 6) && mayOverrun) {
      Runner_OverrunFirst(m, row);
      return;
    }
  } else if (ArrivalThrown(m) && dBall < 500) {
    StandAtFirst(m, row);
    return;
  }
  if (Runner_TwoOutFlyRule(m)) {
    GoToSecond(m, row);
    return;
  }
  if (dBall < 500 || ttb == 2 || OtherTargets(m, row, 2)) {
    StandAtFirst(m, row);
    return;
  }
  const RunnerSlot& first = m.runners[1];
  if (row == 0 && Live(m, 1) && first.out == 0 && first.base == 1 && first.target == 1) {
    StandAtFirst(m, row);
    return;
  }
  // The ball is already known to be 500 or more from the runner. At 700 from him and 650 from
  // second he goes on; at 700 and 480 he stops.
  if (BallTo(m, 2) >= 500)
    GoToSecond(m, row);
  else
    StandAtFirst(m, row);
}

void Runner_AtSecondDecide(MatchContext& m, int row) {
  if (!Live(m, row)) return;
  DecideAtBase(m, row, {2, 3, Runner_HoldAtSecond, Runner_GoToThird, Runner_GoToThirdOnThrow, 2});
}

void Runner_AtThirdDecide(MatchContext& m, int row) {
  if (!Live(m, row)) return;
  DecideAtBase(m, row, {3, kHome, Runner_HoldAtThird, Runner_GoHome, Runner_GoHomeOnThrow, 3});
}

void Runner_AtHome(MatchContext& m, int row) {
  if (!Live(m, row) || !Runner_InBaseBox(Figure(m, row), kHome)) return;
  FieldingState& fs = m.field.fielding;
  PursuitState& ps = m.field.pursuit;
  RunnerSlot& r = m.runners[row];
  MatchActor& a = Figure(m, row);

  if (row == 3) r.forced = 0;
  if (Runner_BaseCheck(m, row, kHome)) {
    Siai_CallOut(m);
    // The out of a runner other than the batter-runner marks the play as one with a runner out,
    // which withholds the clean hit mark at first. Fielder numbers start at 1 and the record cells
    // at 0, hence the subtraction.
    if (row != 0) {
      fs.runnerOutMark = 1;
      if (ps.forceMark == 1) ps.forceMark = 2;
      if (Field_IsFielder(fs.firstTouch)) m.services.records->SetErrorCell(m, fs.firstTouch - 1);
    }
    fs.outsOnPlay = static_cast<std::uint8_t>(fs.outsOnPlay + 1);
    UmpireSign(m, kHome, kStateOutSign, 32, 32);
    a.state = kStateNone;
    a.active = 0;
    // Touching home leaves base 0, so on rows 1 to 3 that value means the runner is no longer on a
    // base and is not counted. The batter-runner is counted whatever his base.
    if (row == 0 || r.base != 0) Runner_CountPutOut(m, row);
    r.out = 1;
    EmptySlot(m, row);
    return;
  }

  if (row != 0 && r.out == 0) fs.runnerAdvancedMark = 1;
  const bool committed = Field_ExtraBase(m, kHome) == 2;
  if (committed && r.base == 3) m.field.play.runOnThrowMark = 1;
  if (row == 0 && ps.forceMark != 3) field::Services(m).SetPlayCode(m, 5);
  if (!committed) r.holding = 1;
  if (r.out != 0) {
    TakeOff(m, row);
    return;
  }
  // A result of 0 makes him run on with target 0, so that his next arrival removes him; any other
  // result leaves him standing at the plate.
  if (Runner_TouchHome(m, row) == 0) {
    // The touch may have emptied the slot (the match ended on it).
    if (!Live(m, row)) return;
    a.state = kStateRunning;
    Actor_SetAction(m, r.actor, kActionRunnerRun);
    r.base = 0;
    r.target = 0;
  } else {
    ArrivalStand(m, row);
  }
}

void Runner_HoldAtSecond(MatchContext& m, int row) {
  if (!Live(m, row)) return;
  RunnerSlot& r = m.runners[row];
  // Stopping here is what records the base: base and target become equal, so the next decision
  // sees no new advance.
  ArrivalStand(m, row);
  Face(Figure(m, row), 3);
  r.base = 2;
  r.target = 2;
  r.holding = 1;
}

void Runner_HoldAtThird(MatchContext& m, int row) {
  if (!Live(m, row)) return;
  RunnerSlot& r = m.runners[row];
  ArrivalStand(m, row);
  Face(Figure(m, row), kHome);
  r.base = 3;
  r.target = 3;
  r.holding = 1;
}

void Runner_GoToThird(MatchContext& m, int row) {
  // The base is not written, unlike in GoToSecond. A runner from first who rounds second without
  // holding still has base 1 when he reaches third, which counts as an advance there just as 2
  // would.
  if (Live(m, row)) RunTo(m, row, 3, kStateRunning);
}
void Runner_GoHome(MatchContext& m, int row) {
  if (Live(m, row)) RunTo(m, row, kHome, kStateRunning);
}
void Runner_GoToThirdOnThrow(MatchContext& m, int row) {
  if (Live(m, row)) RunTo(m, row, 3, kStateOnThrow);
}
void Runner_GoHomeOnThrow(MatchContext& m, int row) {
  if (Live(m, row)) RunTo(m, row, kHome, kStateOnThrow);
}

void Runner_OverrunFirst(MatchContext& m, int row) {
  if (!Live(m, row)) return;
  RunnerSlot& r = m.runners[row];
  MatchActor& a = Figure(m, row);
  // Base and target stay as they are: he still belongs to first while he runs past it. The overrun
  // value 5 tells Runner_AtFirstArrive to wait for the overrun point and not for the bag.
  Actor_SetMove(a, a.x, a.y, kOverrunX, kOverrunY);
  a.state = kStateRunning;
  Actor_SetAction(m, r.actor, kActionRunnerRun);
  a.runFlagB = 8;
  r.overrun = 5;
}

void Runner_LeaveField(MatchContext& m, int row) {
  if (!Live(m, row)) return;
  MatchActor& a = Figure(m, row);
  a.state = kStateNone;
  a.active = 0;
  EmptySlot(m, row);
  // He has left by way of home, so the extra-base order for home is cleared and cannot act on the
  // next runner.
  Field_SetExtraBase(m, kHome, 0);
}

void Runner_StealArrive(MatchContext& m, int row) {
  if (!Live(m, row)) return;
  RunnerSlot& r = m.runners[row];
  const int base = r.target;
  if (base < 2 || base > kHome || !Runner_InBaseBox(Figure(m, row), base)) return;

  Runner_ResetAbilityDraw(m, row);
  if (Runner_BaseCheck(m, row, base)) {
    Siai_CallOut(m);
    UmpireSign(m, base, kStateOutSign, 32, 35);
    // The put-out and the caught stealing are booked by row, so both must come before TakeOff
    // empties the slot.
    if (row == 0 || r.base != 0) Runner_CountPutOut(m, row);
    Runner_CreditCaughtStealing(m, row);
    r.out = 1;
    TakeOff(m, row);
    return;
  }
  if (r.out != 0) {
    TakeOff(m, row);
    return;
  }
  r.holding = 1;
  // A sign is given only if there was a play on him: the throw went to this base and the ball has
  // ended up held or dead. Otherwise he takes the base without a call.
  if (ThrowTarget(m) == base && (m.playStatus == kBallHeld || m.playStatus == kBallDead)) {
    Siai_CallSafe(m);
    // The umpire of the base the second baseman covers gives the sign.
    const int covered = m.actors[4].coverRole;
    if (covered >= 1 && covered <= kHome) {
      m.actors[kUmpireBase + covered].state = kStateSafeSign;
      Actor_SetAction(m, kUmpireBase + covered, 31);
    }
  }
  Field_SetStolenBase(m, base, 1);
  // Keeps the figure and not the row, since the slot may be emptied when he touches home.
  m.field.fielding.stealer[base] = r.actor;
  if (base < kHome) {
    ArrivalStand(m, row);
    r.base = static_cast<std::int8_t>(base);
    r.target = static_cast<std::int8_t>(base);
    return;
  }
  Runner_TouchHome(m, row);
  // The touch can end the match and empty the slot, so Figure may be called only after this test.
  if (!Live(m, row)) return;
  MatchActor& a = Figure(m, row);
  a.state = kStateRunning;
  Actor_SetAction(m, r.actor, kActionRunnerRun);
  r.base = 0;
  r.target = 0;
}

void Runner_OutAtBase(MatchContext& m, int row, bool returning) {
  if (!Live(m, row)) return;
  FieldingState& fs = m.field.fielding;
  PursuitState& ps = m.field.pursuit;
  RunnerSlot& r = m.runners[row];
  const int base = r.target;
  Siai_CallOut(m);
  if (row != 0) {
    if (ps.forceMark == 1) ps.forceMark = 2;
    // An out on the way back to a base counts as an out on the play, but sets neither the
    // runner-out mark nor the error cell.
    if (!returning) {
      fs.runnerOutMark = 1;
      if (Field_IsFielder(fs.firstTouch)) m.services.records->SetErrorCell(m, fs.firstTouch - 1);
    }
  }
  fs.outsOnPlay = static_cast<std::uint8_t>(fs.outsOnPlay + 1);
  UmpireSign(m, base, kStateOutSign, 32, 35);
  if (row == 0 || r.base != 0) Runner_CountPutOut(m, row);
  r.out = 1;
  // Only a runner put out on arriving at second vanishes at once. Elsewhere the figure keeps its
  // state and just loses its slot, so the runner procedures no longer move it.
  if (!returning && base == 2) {
    MatchActor& a = Figure(m, row);
    a.active = 0;
    a.state = kStateHold;
  }
  EmptySlot(m, row);
}

void Runner_EndMatchOnHit(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  // The batter-runner's decision can lead here frame after frame. The guard keeps the countdown of
  // 40 from restarting and the voice from sounding again, while the steps below it may be
  // repeated.
  if (m.matchEndHandled == 0) {
    play.playEndCountdown = 40;
    field::Services(m).PlaySound(m, FieldSound::GameSetVoice);
    m.matchEndHandled = 1;
    m.services.screen->RefreshInfoWindows(m, kInfoAll);
    play.umpireCall = kCallGameSet;
    m.services.sound->StopMusic();
  }
  Field_WriteHalfInningRuns(m);
  ClosePlateAppearanceOnce(m);
  m.playStatus = kBallDead;
  m.actors[kActorBall].active = 0;
  play.secondStepFlag = 0;
}
