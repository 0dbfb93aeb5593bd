// Base running: the runners' speed ramp and braking, running and running
// back with the reactions to a fly (stopping, tagging up, reversing when a
// fly is dropped), the slide, the retreat decision on the runner's ability
// draw, the wait-or-go reaction when the ball comes down, the steal, the
// committed extra base on a throw and the home-run trot.
#include "match/field/running.h"

#include <cassert>
#include <cmath>

#include "match/atbat/atbat.h"
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/fielding.h"
#include "match/field/play.h"
#include "match/field/runs.h"
#include "match/field/throwing.h"

using field::Trunc32;

namespace {

constexpr int kRunningHome = 4;
constexpr int kRunningUmpireBase = 21;  // the umpire of base b is figure 21 + b
constexpr std::uint8_t kRunningStateOutSign = 32;
constexpr int kSkillHeadFirst = 35;

// Second base's y: a ball nearer home plate than this is "in front".
constexpr int kSecondBaseY = 1091;

bool RunningValidActor(int a) { return a >= 0 && a < kActorCount; }

bool RunningPresent(const MatchContext& m, int row) { return RunningValidActor(m.runners[row].actor); }

MatchActor& RunningFigure(MatchContext& m, int row) {
  assert(RunningPresent(m, row));
  return m.actors[m.runners[row].actor];
}

const MatchActor& Ball(const MatchContext& m) { return m.actors[kActorBall]; }

// Distances between whole positions.
double Dist(double x0, double y0, double x1, double y1) {
  return Field_Distance(Trunc32(x0), Trunc32(y0), Trunc32(x1), Trunc32(y1));
}
double ToBase(const MatchActor& a, int base) {
  const FieldPoint16 p = Field_BasePoint(base);
  return Dist(a.x, a.y, p.x, p.y);
}
double Between(const MatchActor& a, const MatchActor& b) { return Dist(a.x, a.y, b.x, b.y); }

bool RunningThrown(const MatchContext& m) { return m.field.play.thrownBall == 1; }

// Within one unit of the point on both axes.
bool AtPoint(const MatchActor& a, double x, double y) { return std::fabs(a.x - x) < 1 && std::fabs(a.y - y) < 1; }
bool AtTargetPoint(const MatchActor& a) { return AtPoint(a, a.targetX, a.targetY); }

std::uint8_t StepMove(MatchActor& a) { return Actor_Step(a, a.x, a.y, a.z, Trunc32(a.speed)); }

// The runner's move from where he is to base `base`.
void MoveToBase(MatchActor& a, int base) {
  const FieldPoint16 p = Field_BasePoint(base);
  Actor_SetMove(a, a.x, a.y, p.x, p.y);
}

void SetAction(MatchContext& m, int row, int action) { Actor_SetAction(m, m.runners[row].actor, action); }

void RunningStand(MatchContext& m, int row) {
  RunningFigure(m, row).state = kRunnerStanding;
  SetAction(m, row, kActionRunnerStop);
}

// Another slot's runner (live: present; not out) targets base b.
bool RunningOtherTargets(const MatchContext& m, int row, int b) {
  for (int s = 0; s < 4; ++s)
    if (s != row && RunningPresent(m, s) && m.runners[s].out != 1 && m.runners[s].target == b) return true;
  return false;
}

// Slot s's runner is present, not out, not yet safe and runs for base b.
// A batter-runner who has reached first and braked to a stop on his
// overrun keeps first as his target while holding: he takes nothing from
// the runner going back.
bool LiveTargeting(const MatchContext& m, int s, int b) {
  const RunnerSlot& r = m.runners[s];
  return RunningPresent(m, s) && r.out != 1 && r.holding == 0 && r.target == b;
}

// The runner turns for base `base` (running on: state 20; going back:
// state 21 with the speed reset).
void RunFor(MatchContext& m, int row, int base) {
  RunnerSlot& r = m.runners[row];
  MatchActor& a = RunningFigure(m, row);
  MoveToBase(a, base);
  a.state = kRunnerToBase;
  SetAction(m, row, kActionRunnerRun);
  r.target = static_cast<std::int8_t>(base);
  r.holding = 0;
}
void GoBack(MatchContext& m, int row, int base) {
  RunnerSlot& r = m.runners[row];
  MatchActor& a = RunningFigure(m, row);
  MoveToBase(a, base);
  SetAction(m, row, kActionRunnerRun);
  r.target = static_cast<std::int8_t>(base);
  a.state = kRunnerBack;
  Runner_SpeedReset(a);
}

// The runner has reacted to the tag-up mark.
void TagUpHandled(MatchContext& m, int row) {
  m.field.pursuit.tagUpState = 2;
  m.runners[row].tagUpPhase = 2;
}

bool RunningHasSkill(const MatchContext& m, int row, int skill) {
  const PlayerRecord* players = m.side[Match_BattingSide(m)].players;
  if (!RunningPresent(m, row) || players == nullptr) return false;
  const int player = m.actors[m.runners[row].actor].playerIndex;
  if (player >= TEAM_PLAYERS) return false;
  for (int j = 0; j < 6; ++j)
    if (players[player].skills[static_cast<std::size_t>(j)] == skill) return true;
  return false;
}

void RunningOutSign(MatchContext& m, int base) {
  const int umpire = kRunningUmpireBase + base;
  if (umpire <= kRunningUmpireBase || umpire >= kActorCount) return;
  m.actors[umpire].state = kRunningStateOutSign;
  Actor_SetAction(m, umpire, base == kRunningHome ? 32 : 35);
}

// The slot is emptied; the figure stays where it is unless taken off.
void RunningEmptySlot(MatchContext& m, int row, bool takeOff) {
  if (takeOff && RunningPresent(m, row)) {
    MatchActor& a = RunningFigure(m, row);
    a.active = 0;
    a.state = kRunnerStanding;
  }
  m.runners[row].actor = -1;
}

// --- Runner_Run sub-steps ---------------------------------------------------------

// A fly dropped or caught off the glove: a runner going back is forced on
// when the runner behind him still has to take the base he is leaving.
bool ReverseOnDrop(MatchContext& m, int row) {
  RunnerSlot& r = m.runners[row];
  const MatchActor& a = RunningFigure(m, row);
  const MatchActor& ball = Ball(m);
  const int back = r.target;  // the base he is going back to
  if (back < 1 || back > 3) return false;
  // A live runner behind him, not out, running for first.
  bool pushed = false;
  for (int s = 0; s < back; ++s)
    if (LiveTargeting(m, s, 1)) pushed = true;
  if (!pushed) return false;
  const int ahead = back + 1;
  if (!(ToBase(ball, ahead) >= 650 || ToBase(a, back) >= 50)) return false;
  if (RunningOtherTargets(m, row, ahead)) return false;
  RunFor(m, row, ahead);
  return true;
}

void Slide(MatchContext& m, int row) {
  const RunnerSlot& r = m.runners[row];
  if (r.target < 1 || r.target > kRunningHome) return;
  const MatchActor& a = RunningFigure(m, row);
  const double d = ToBase(a, r.target);
  if (!(d > 60 && d < 100) || !(ToBase(Ball(m), r.target) < 290)) return;
  const FieldingState& fs = m.field.fielding;
  if (fs.thrower != 0 && r.target != fs.throwTargetBase) return;
  int action = -1;
  if (RunningHasSkill(m, row, kSkillHeadFirst))
    action = kActionHeadFirstSlide;
  else if (r.target != 1)
    action = kActionSlide;
  if (action >= 0 && a.action != action) SetAction(m, row, action);
}

void StopForFly(MatchContext& m, int row) {
  const FieldPlayState& play = m.field.play;
  RunnerSlot& r = m.runners[row];
  MatchActor& a = RunningFigure(m, row);
  if (play.outsBeforePlay == 2) return;
  const bool flyInAir =
      m.field.fielding.thrower == 0 && r.target != 1 && play.ballLanded == 0 && play.meetBounceCount == 0;
  if (!flyInAir && r.tagUpPhase != 1) return;
  if (r.tagUpPhase == 1 && a.state != kRunnerBack) {
    a.state = kRunnerWaiting;
    SetAction(m, row, kActionRunnerStop);
    TagUpHandled(m, row);
  }
  if (play.bounceCount == 0 && !RunningThrown(m) && a.state == kRunnerToBase && r.tagUpPhase != 2 && r.target >= 1 &&
      r.target <= kRunningHome) {
    const double d = ToBase(a, r.target);
    if (d <= 60 || (d < 100 && ToBase(Ball(m), r.target) < 72)) {
      a.state = kRunnerWaiting;
      SetAction(m, row, kActionRunnerStop);
    }
  }
}

void RetreatDecision(MatchContext& m, int row) {
  const FieldPlayState& play = m.field.play;
  RunnerSlot& r = m.runners[row];
  MatchActor& a = RunningFigure(m, row);
  if (play.ballHolder == 0) return;
  const int target = r.target;
  const int ttb = m.field.fielding.throwTargetBase;
  if (ttb != 0 && ttb != target && a.state == kRunnerBack) return;
  if (target < 2 || target > kRunningHome) return;  // first base (and no base) makes no decision
  const bool shallow = m.field.pursuit.shallowCatch == 1;
  const double threshold = shallow ? (target == 2 ? 86 : 96) : (target == 2 ? 135 : 145);
  if (ToBase(a, target) <= threshold) return;
  for (int s = 0; s < row; ++s)
    if (RunningPresent(m, s) && m.runners[s].target == target - 1) return;
  if (Runner_CachedAbilityDraw(m, row) == 1) return;

  if (m.score.outs == 3) {
    RunningStand(m, row);
    return;
  }
  const MatchActor& ball = Ball(m);
  const int back = target - 1;
  const bool twoOutLimit = m.score.outs != 2 || RunningThrown(m);
  bool goBack = false;
  if (target == 2 || target == 3) {
    const double fromBack = ToBase(a, back);
    goBack = (Between(ball, a) < 650 || ToBase(ball, target) < 650) && fromBack > 10 && fromBack < 50 &&
             !RunningOtherTargets(m, row, back) && (target == 2 || twoOutLimit);
  } else {
    goBack = twoOutLimit && ToBase(ball, kRunningHome) < 650 && ToBase(a, 3) < 50 && !RunningOtherTargets(m, row, 3);
  }
  if (goBack) GoBack(m, row, back);
}

// The committed run of Runner_ExtraBaseOnThrow arrives at base b (3 or 4).
std::uint8_t ExtraBaseArrive(MatchContext& m, int row, int b) {
  RunnerSlot& r = m.runners[row];
  if (Runner_BaseCheck(m, row, b)) {
    Siai_CallOut(m);
    RunningOutSign(m, b);
    Runner_CountPutOut(m, row);
    r.out = 1;
    RunningEmptySlot(m, row, false);
    Field_SetExtraBase(m, b, 0);
    return 0;
  }
  r.holding = 1;
  if (r.out == 1) {
    RunningEmptySlot(m, row, true);
    Field_SetExtraBase(m, b, 0);
    return 0;
  }
  Siai_CallSafe(m);
  if (b == 3) {
    RunningStand(m, row);
    r.base = 3;
    r.target = 3;
    Field_SetExtraBase(m, 3, 0);
    return 0;
  }
  if (Field_ExtraBase(m, kRunningHome) == 2 && r.base == 3) m.field.play.runOnThrowMark = 1;
  if (Field_Hooks(m).RunnerTouchHome(m, row) == 0) {
    if (!RunningPresent(m, row)) return 0;
    MatchActor& a = RunningFigure(m, row);
    a.state = kRunnerToBase;
    SetAction(m, row, kActionRunnerRun);
    r.base = 0;
    r.target = 0;
  } else if (RunningPresent(m, row)) {
    RunningStand(m, row);
  }
  return 0;
}

}  // namespace

// --- Speeds ----------------------------------------------------------------------

bool Runner_RampAndBrake(MatchContext& m, int row, bool accelerate) {
  MatchActor& a = RunningFigure(m, row);
  if (m.field.play.foulFlag == 1 && a.runFlagB == 0) a.runFlagB = kBrakeFrames;
  if (accelerate && a.runFlagA != 0 && a.speed < a.baseSpeed) {
    a.runFlagA = static_cast<std::uint8_t>(a.runFlagA - 1);
    if (a.runFlagA == 0) {
      a.speed += 1.0;
      a.runFlagA = static_cast<std::uint8_t>(Trunc32((10 - a.speed) * 4));
    }
  }
  if (a.runFlagB != 0) {
    if (a.speed <= 0) {
      RunningStand(m, row);
      return true;
    }
    a.runFlagB = static_cast<std::uint8_t>(a.runFlagB - 1);
    if (a.runFlagB == 0) {
      a.speed -= 1.0;
      a.runFlagB = kBrakeFrames;
    }
  }
  return false;
}

void Runner_SpeedReset(MatchActor& a) {
  if (a.baseSpeed > 6.0) {
    a.runFlagA = static_cast<std::uint8_t>(Trunc32((10 - a.baseSpeed) * 4));
    a.speed = 6.0;
  }
}

void Runner_SetUpSpeed(MatchActor& a) {
  if (!(a.baseSpeed >= 1.0)) a.baseSpeed = 1.0;
  a.speed = a.baseSpeed;
  a.runFlagA = 0;
  a.runFlagB = 0;
}

void Runner_SetUpSpeeds(MatchContext& m) {
  for (int s = 0; s < 4; ++s)
    if (RunningPresent(m, s)) Runner_SetUpSpeed(RunningFigure(m, s));
}

void Runner_MarkForces(MatchContext& m) {
  bool chain = true;
  for (int s = 1; s <= 3; ++s) {
    chain = chain && RunningPresent(m, s);
    m.runners[s].forced = chain ? 1 : 0;
  }
}

bool Runner_BaseCheck(const MatchContext& m, int row, int b) {
  const RunnerSlot& r = m.runners[row];
  if (m.field.fielding.throwTargetBase != b || r.out == 1 || r.holding == 1) return false;
  if (m.playStatus != kBallHeld && m.playStatus != kBallDead) return false;
  const int holder = m.field.play.ballHolder;
  if (!Field_IsFielder(holder)) return false;
  const MatchActor& f = m.actors[holder];
  return f.coverRole == b && f.backupFlagA == 1 && f.backupFlagB == 1;
}

// --- The ability draw ----------------------------------------------------------------

int Runner_CachedAbilityDraw(MatchContext& m, int row) {
  RunnerSlot& r = m.runners[row];
  if (r.abilityDraw == 255)
    r.abilityDraw = static_cast<std::uint8_t>(Siai_RunnerAbilityDraw(m, RunningFigure(m, row).playerIndex));
  return r.abilityDraw;
}

void Runner_ResetAbilityDraw(MatchContext& m, int row) {
  if (row >= 0 && row < 4) m.runners[row].abilityDraw = 255;
}

// --- The handlers ------------------------------------------------------------------

std::uint8_t Runner_DispatchRunner(MatchContext& m, int row) {
  assert(row >= 0 && row < 4);
  if (!RunningPresent(m, row)) return 0;
  MatchActor& a = RunningFigure(m, row);
  switch (a.state) {
    case kRunnerToBase:
    case kRunnerBack:
    case kRunnerForced:
      return Runner_Run(m, row);
    case kRunnerStanding:
      return Field_Hooks(m).RunnerStanding(m, row);
    case kRunnerExtraBase:
      return Runner_ExtraBaseOnThrow(m, row);
    case kRunnerTrot:
      return Runner_HomeRunTrot(m, row);
    case kRunnerWaiting:
      Runner_WaitOrGo(m, row);
      return 0;
    case kRunnerStealing:
      return Runner_Steal(m, row);
    default:
      return 0;
  }
}

std::uint8_t Runner_Run(MatchContext& m, int row) {
  const FieldPlayState& play = m.field.play;
  MatchActor& a = RunningFigure(m, row);
  if (Runner_RampAndBrake(m, row, true)) return 0;

  if (AtTargetPoint(a) || StepMove(a) == 255) {
    if (a.state == kRunnerForced) a.state = kRunnerToBase;
    Field_Hooks(m).RunnerArrive(m, row);
    return 0;
  }

  bool reversed = false;
  if (a.state == kRunnerBack && m.score.outs < 2 && (play.fieldedBy > 10 || m.field.fielding.muffedBy != 0))
    reversed = ReverseOnDrop(m, row);

  Field_CoverSecond(m);
  Field_CoverThird(m);

  if (!reversed) {
    if (a.state == kRunnerToBase) Slide(m, row);
    if (a.state == kRunnerForced) return 0;
    StopForFly(m, row);
  }
  RetreatDecision(m, row);
  return 0;
}

void Runner_WaitOrGo(MatchContext& m, int row) {
  FieldPlayState& play = m.field.play;
  if (!RunningPresent(m, row)) return;
  RunnerSlot& r = m.runners[row];
  MatchActor& a = RunningFigure(m, row);
  if (r.target == 0) {
    a.state = kRunnerToBase;
    SetAction(m, row, kActionRunnerRun);
    return;
  }
  const MatchActor& ball = Ball(m);

  if (play.ballLanded == 1) {
    const bool onTarget = r.base == r.target;
    const int next = onTarget ? r.target + 1 : r.target;
    const double d1 = Between(a, ball);
    const double d2 = ToBase(ball, next);
    const double x = Trunc32(ball.y) <= kSecondBaseY ? 70 : 400;
    if (next >= 1 && next <= kRunningHome && x < d1 && x < d2 && (!RunningThrown(m) || ball.y < a.y)) {
      a.state = kRunnerToBase;
      r.holding = 0;
      if (onTarget) r.target = static_cast<std::int8_t>(r.target + 1);
      MoveToBase(a, r.target);
      SetAction(m, row, kActionRunnerRun);
      TagUpHandled(m, row);
      return;
    }
    // Forced on by a runner behind who runs for his base.
    for (int s = 0; s < 4; ++s) {
      const RunnerSlot& o = m.runners[s];
      if (s == row || !RunningPresent(m, s) || o.out == 1 || o.holding == 1 || o.target != r.base) continue;
      if (r.base + 1 > kRunningHome) break;
      RunFor(m, row, r.base + 1);
      TagUpHandled(m, row);
      if (row <= 2) {
        const int n = row + 1;
        RunnerSlot& nr = m.runners[n];
        if (RunningPresent(m, n) && nr.out != 1 && nr.holding != 1 && nr.target == r.target && r.target >= 1 &&
            r.target <= 3) {
          RunFor(m, n, nr.target + 1);
          TagUpHandled(m, n);
        }
      }
      return;
    }
    // Neither going nor forced on: a fielder holding the ball near him
    // sends him back below, as after a catch; without that he would wait
    // off his base for as long as the fielder keeps the ball.
  }

  // The ball is dead (a catch in a catch motion, a call at another base)
  // while he waits off his base for it to come down: nothing more can
  // happen in the play, and waiting for a bounce or a throw that never
  // comes he would stand there for ever. He goes back to his base.
  if (m.playStatus == kBallDead && r.target != r.base && r.target >= 2 && r.target <= kRunningHome) {
    GoBack(m, row, r.target - 1);
    if (play.bounceCount == 0) r.retouch = 1;
    TagUpHandled(m, row);
    return;
  }

  if ((m.playStatus == kBallHeld || r.tagUpPhase == 1) && r.target != r.base && play.runnerPlay == 0 && r.target >= 2 &&
      r.target <= kRunningHome) {
    if (Field_ExtraBase(m, r.target) == 2) {
      a.state = kRunnerToBase;
      SetAction(m, row, kActionRunnerRun);
      return;
    }
    bool uncovered = m.playStatus != kBallHeld || !Field_IsFielder(play.ballHolder);
    if (!uncovered) {
      const MatchActor& holder = m.actors[play.ballHolder];
      uncovered = holder.coverRole != r.target || holder.backupFlagA != 1;
    }
    // With two out when the play began he keeps waiting; a fly caught for
    // the second out sends him back like any other catch (waiting for a
    // bounce that never comes, he would stand off his base for ever).
    if (play.outsBeforePlay == 2 && uncovered) return;
    GoBack(m, row, r.target - 1);
    if (play.bounceCount == 0) r.retouch = 1;
    TagUpHandled(m, row);
  }
}

void Runner_AllReturnOnCatch(MatchContext& m) {
  for (int s = 1; s <= 3; ++s) {
    if (!RunningPresent(m, s)) continue;
    RunnerSlot& r = m.runners[s];
    const MatchActor& a = RunningFigure(m, s);
    if (a.state == kRunnerStanding || a.state == kRunnerBack) continue;
    if (r.target < 2 || r.target > kRunningHome) continue;
    GoBack(m, s, r.target - 1);
    r.retouch = 1;
  }
}

std::uint8_t Runner_Steal(MatchContext& m, int row) {
  if (Runner_RampAndBrake(m, row, false)) return 0;
  const RunnerSlot& r = m.runners[row];
  MatchActor& a = RunningFigure(m, row);
  if (!AtTargetPoint(a)) {
    if (StepMove(a) == 255) {
      Field_Hooks(m).RunnerStealArrive(m, row);
    } else if (r.target >= 1 && r.target <= kRunningHome) {
      const double d = ToBase(a, r.target);
      if (d > 60 && d < 100 && a.action != kActionSlide) SetAction(m, row, kActionSlide);
    }
    return 0;
  }
  Field_Hooks(m).RunnerStealArrive(m, row);
  return 0;
}

std::uint8_t Runner_ExtraBaseOnThrow(MatchContext& m, int row) {
  if (Runner_RampAndBrake(m, row, true)) return 0;
  RunnerSlot& r = m.runners[row];
  MatchActor& a = RunningFigure(m, row);
  if (r.base == 2 && Field_ExtraBase(m, 3) == 2) {
    const FieldPoint16 third = Field_BasePoint(3);
    StepMove(a);
    if (AtPoint(a, third.x, third.y)) return ExtraBaseArrive(m, row, 3);
    return 0;
  }
  if (r.base == 3 && Field_ExtraBase(m, kRunningHome) == 2) {
    const FieldPoint16 home = Field_BasePoint(kRunningHome);
    const bool arrived = StepMove(a) == 255;
    if (arrived && r.target == 0) {
      Field_Hooks(m).RunnerLeaveField(m, row);
      return 0;
    }
    if (AtPoint(a, home.x, home.y)) return ExtraBaseArrive(m, row, kRunningHome);
    return 0;
  }
  // The mark was taken back: he runs on as any runner does.
  a.state = kRunnerToBase;
  return 0;
}

void Runner_StartHomeRunTrot(MatchContext& m) {
  const double speed = m.settings.speed == 3 ? kTrotSpeedUndrawn : kTrotSpeed;
  for (int s = 0; s < 4; ++s) {
    if (!RunningPresent(m, s)) continue;
    RunnerSlot& r = m.runners[s];
    MatchActor& a = RunningFigure(m, s);
    a.speed = speed;
    a.runFlagA = 0;
    a.runFlagB = 0;
    if (a.state == kRunnerBack && r.target >= 0 && r.target < kRunningHome) {
      r.target = static_cast<std::int8_t>(r.target + 1);
      MoveToBase(a, r.target);
    }
    SetAction(m, s, kActionRunnerRun);
    a.state = kRunnerTrot;
  }
  Field_Hooks(m).CreditRunsScored(m);
  field::Services(m).SetPlayCode(m, 4);
}

std::uint8_t Runner_HomeRunTrot(MatchContext& m, int row) {
  RunnerSlot& r = m.runners[row];
  MatchActor& a = RunningFigure(m, row);
  if (!(StepMove(a) == 255 || AtTargetPoint(a))) return 0;
  switch (r.target) {
    case 1:
    case 2:
    case 3:
      r.base = r.target;
      RunFor(m, row, r.target + 1);
      a.state = kRunnerTrot;
      return 0;
    case kRunningHome: {
      r.holding = 1;
      Field_Hooks(m).ScoreRun(m, row);
      if (!RunningPresent(m, row)) return 0;
      const bool bottom = (m.progress.halfInning & 1) != 0;
      Actor_SetMove(a, a.x, a.y, bottom ? kBenchBottomX : kBenchTopX, kBenchY);
      if (bottom && m.score.matchOver && row == 0) {
        FieldPlayState& play = m.field.play;
        if (m.matchEndHandled == 0) {
          play.playEndCountdown = 39;
          field::Services(m).PlaySound(m, FieldSound::GameSetVoice);
          m.matchEndHandled = 1;
          play.umpireCall = kCallGameSet;
          m.services.sound->StopMusic();
        }
        Field_WriteHalfInningRuns(m);
      }
      a.state = kRunnerTrot;
      SetAction(m, row, kActionRunnerRun);
      r.base = 0;
      r.target = 0;
      r.holding = 0;
      return 0;
    }
    default:
      Field_Hooks(m).RunnerLeaveField(m, row);
      // The batter-runner's slot reads base 1, target 0 once his trot is
      // over: the end of the play waits for that.
      if (row == 0) {
        r.base = 1;
        r.target = 0;
      }
      return 0;
  }
}
