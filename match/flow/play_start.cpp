// The glue between the pitching view and the field view: the starts of a
// live play (batted ball, walk or hit batter, ball in the pitcher's hand),
// the step from the pitching view into a play, the end of a plate
// appearance, the end of a play and the change of sides.
#include <cassert>
#include <cmath>

#include "match/atbat/atbat.h"
#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/fielding.h"
#include "match/field/play.h"
#include "match/field/throwing.h"
#include "match/flow/flow.h"
#include "match/flow/manager_comment.h"
#include "match/flow/match_screen.h"

namespace {

constexpr std::uint8_t kKindBattedBall = 255;
constexpr std::uint8_t kKindWalk = 2;
constexpr std::uint8_t kKindHand = 1;

constexpr std::uint8_t kStateOfficial = 30;
constexpr int kCoachFirst = 19;
constexpr int kCoachThird = 20;
constexpr int kFirstUmpire = 22;
constexpr int kPlateUmpire = 25;
constexpr int kLastBattingFigure = 18;
constexpr std::uint8_t kPlayStartEmptyPlayer = 63;

// The ball's start for a batted ball.
constexpr double kLaunchX = 830;
constexpr double kLaunchY = 1524;
constexpr double kLaunchHeight = 24.0;

void RefreshAll(MatchContext& m) { m.services.screen->RefreshInfoWindows(m, kInfoAll); }

void ClearDisplayFlags(MatchContext& m) {
  m.flow.callPicture = 255;
  m.flow.showPitchName = 0;
  m.flow.countApplied = 0;
  m.flow.afterPitch = 0;
}

// Steps 1 to 5 of every play start.
void CommonStart(MatchContext& m, std::uint8_t kind) {
  FieldState& f = m.field;
  // 1. The play's own marks.
  const std::uint8_t mound = f.play.moundVisitFlag;
  const std::uint8_t opening = f.play.openingSceneFlag;
  f.play = FieldPlayState{};
  f.play.moundVisitFlag = mound;
  f.play.openingSceneFlag = opening;
  f.play.outsAtPlayStart = static_cast<std::uint8_t>(m.score.outs);
  f.live = LivePlayState{};
  Field_ResetFieldingState(m);
  Field_ResetPursuitState(m);
  f.flight.wallContactMark = 0;
  f.flight.contactWallCode = 0;
  f.flight.flightSteps = 0;
  Field_ClearPathTables(m);

  // 2, 4. The figures: hidden, their speeds back to their own.
  Field_ResetActors(m);
  for (int i = 1; i <= kLastBattingFigure; ++i) {
    MatchActor& a = m.actors[i];
    if (a.baseSpeed > 0) a.speed = a.baseSpeed;
    a.runFlagA = 0;
    a.runFlagB = 0;
    a.retarget = 0;
    // The fielders' roles of the last play: covering a base, backing up,
    // the catch motions.
    a.coverRole = 0;
    a.backupFlagA = a.backupFlagB = 0;
    a.fenceCatch = a.lowCatch = a.reachPlusX = a.reachMinusX = 0;
  }

  // 3. The ball's after-images at the ball.
  for (EffectSprite& e : f.live.effects) {
    e.active = 0;
    e.x = m.actors[kActorBall].x;
    e.y = m.actors[kActorBall].y;
  }

  // 5. The kind of play.
  m.screen.playKind = kind;
  f.play.runnerPlay = kind == kKindBattedBall ? 0 : 1;
  f.play.fieldedBy = 0;
  m.progress.playStart = 0;
}

void PlaceOfficial(MatchContext& m, int actor, int x, int y, int faceX, int faceY, int facing, int action) {
  MatchActor& a = m.actors[actor];
  Actor_SetMove(a, x, y, x, y);
  a.state = kStateOfficial;
  if (facing >= 0)
    a.facing = static_cast<std::int16_t>(facing);
  else
    Actor_Face8(a, x, y, faceX, faceY);
  Actor_SetAction(m, actor, action);
}

// Step 6: umpires and coaches.
void PlaceOfficials(MatchContext& m) {
  PlaceOfficial(m, kFirstUmpire, 1085, 1187, kHomeX, kHomeY, -1, 33);
  if (Match_RunnerOn(m, 2))
    PlaceOfficial(m, kFirstUmpire + 1, 723, 1043, kHomeX, kHomeY, -1, 33);
  else
    PlaceOfficial(m, kFirstUmpire + 1, 888, 902, kHomeX, kHomeY, -1, 33);
  PlaceOfficial(m, kFirstUmpire + 2, 513, 1183, kHomeX, kHomeY, -1, 33);
  PlaceOfficial(m, kPlateUmpire, 795, 1514, 795, 1504, -1, 30);
  PlaceOfficial(m, kCoachFirst, 1046, 1318, 0, 0, 3, 40);
  PlaceOfficial(m, kCoachThird, 559, 1318, 0, 0, 5, 40);
}

// Steps 6 and 7: umpires and coaches, the crowd, the booking of a walk.
void CommonEnd(MatchContext& m, bool bookWalk) {
  PlaceOfficials(m);
  m.services.sound->Play(MatchSound::Crowd);
  if (!bookWalk) return;
  if (m.score.plateAppearanceComplete) {
    Siai_EndPlateAppearance(m);
    m.score.plateAppearanceComplete = 0;
  }
}

void SetTwoOutMark(MatchContext& m) { m.screen.twoOutMark = m.score.outs == 2 ? 8 : 0; }


// The runner slots after a play: runners at the bases they reached, the
// force marks of a chain of occupied bases from first.
void RebuildRunnerSlots(MatchContext& m) {
  RunnerSlot rebuilt[4];
  for (RunnerSlot& r : rebuilt) r = RunnerSlot{};
  for (int s = 0; s < 4; ++s) {
    const RunnerSlot& r = m.runners[s];
    if (r.actor < 0 || r.out == 1) continue;
    const int t = r.target;
    if (t < 1 || t > 3) continue;
    rebuilt[t].actor = r.actor;
    rebuilt[t].origin = static_cast<std::int8_t>(t);
    rebuilt[t].base = static_cast<std::int8_t>(t);
    rebuilt[t].target = static_cast<std::int8_t>(t);
  }
  for (int s = 0; s < 4; ++s) m.runners[s] = rebuilt[s];
  const bool first = Match_RunnerOn(m, 1), second = Match_RunnerOn(m, 2), third = Match_RunnerOn(m, 3);
  m.runners[1].forced = first ? 1 : 0;
  m.runners[2].forced = first && second ? 1 : 0;
  m.runners[3].forced = first && second && third ? 1 : 0;
}

void ClearRunnerSlots(MatchContext& m) {
  for (RunnerSlot& r : m.runners) {
    r = RunnerSlot{};
    r.origin = r.base = r.target = -1;
  }
}

// A pinch hitter or runner who stays in the game takes the position kept
// for him when he came in.
void SettlePinchPlayers(MatchContext& m) {
  for (int s = 0; s < 2; ++s) {
    MatchSide& side = m.side[s];
    for (MatchLineupEntry& e : side.lineup) {
      if ((e.position != 14 && e.position != 15) || e.player == kPlayStartEmptyPlayer || e.record == nullptr) continue;
      PlayerRecord& p = *e.record;
      const unsigned kept = (p.sign_blood >> 2) & 0x0F;
      Player_SetPosition(p, kept);
      e.position = static_cast<std::uint8_t>(kept);
      if (e.order <= 8) {
        for (SlotHistoryEntry& h : side.slotHistory[e.order]) {
          if (h.player != e.player) continue;
          for (std::int8_t& code : h.marks) {
            if (code == 0) {
              code = static_cast<std::int8_t>(kept + 1);
              break;
            }
          }
          break;
        }
      }
      p.reserved_1111 = static_cast<U8>(p.reserved_1111 | (s == kSideFirst ? 0x08 : 0x10));
    }
  }
}

}  // namespace

namespace {

// The ball and its flight at the plate with the launch values.
void PlaceBattedFlight(MatchContext& m, int angle, int speed, int direction) {
  MatchActor& ball = m.actors[kActorBall];
  BallFlight& fl = m.field.flight;
  ball.speed = speed / 15 + 1;
  ball.startX = ball.x = ball.exactX = kLaunchX;
  ball.startY = ball.y = ball.exactY = kLaunchY;
  ball.z = kLaunchHeight;
  ball.active = 1;
  fl.launchAngle = static_cast<std::int16_t>(angle);
  fl.speed = static_cast<std::int16_t>(speed);
  fl.direction = static_cast<std::int16_t>(direction);
  fl.startHeight = kLaunchHeight;
  fl.targetX = fl.targetCopyX = kLaunchX;
  fl.targetY = fl.targetCopyY = kLaunchY;
  fl.passX = fl.passY = -1000;
}

}  // namespace

// The ball's flight from the plate with the play's launch values; the last
// trajectory mode differs between the pre-computation and the real flight.
void Siai_SetUpBattedFlight(MatchContext& m, int angle, int speed, int direction, int mode) {
  MatchActor& ball = m.actors[kActorBall];
  BallFlight& fl = m.field.flight;
  PlaceBattedFlight(m, angle, speed, direction);
  // The flight to the catch height: of all it leaves only its target and
  // the angle samples' start (the launch height at distance 0) outlive the
  // last trajectory, which sets up the ball's move again and samples its
  // first time step at the launch height, above the catch height; so it is
  // not flown, only its target is found.
  Ball_MoveTargetByRange(m, kFlightToCatchHeight);
  fl.previousHeight = fl.startHeight;
  fl.previousDistance = 0;
  // Both saved start points back at the plate: the target's copy moved
  // along with the target, and the walk to the picture's edge runs from
  // the copy through the target (from one point to itself it would run
  // toward the bottom right corner, behind the plate).
  ball.startX = fl.targetCopyX = kLaunchX;
  ball.startY = fl.targetCopyY = kLaunchY;
  Ball_ExtendTargetToEdge(m);
  Ball_Trajectory(m, mode, mode == kFlightThrow ? 1 : 0);
}

void Siai_SetUpBattedFlightToTarget(MatchContext& m, int angle, int speed, int direction, int mode, double targetX,
                                    double targetY) {
  MatchActor& ball = m.actors[kActorBall];
  BallFlight& fl = m.field.flight;
  PlaceBattedFlight(m, angle, speed, direction);
  // What the target's search and the walk to the edge leave that the last
  // trajectory reads: the target, the start points back at the plate and
  // the angle samples' start.
  fl.targetX = targetX;
  fl.targetY = targetY;
  ball.startX = fl.targetCopyX = kLaunchX;
  ball.startY = fl.targetCopyY = kLaunchY;
  fl.previousHeight = fl.startHeight;
  fl.previousDistance = 0;
  Ball_Trajectory(m, mode, mode == kFlightThrow ? 1 : 0);
}

// --- Wind -------------------------------------------------------------------------------

void Siai_ApplyWind(int windDirection, int windStrength, int& speed, int& direction) {
  const int w = windStrength;
  const int k = windDirection;
  int s = speed;
  switch (k) {
    case 0: s += w; break;
    case 1: case 5: s += (w / 3) * 2; break;
    case 2: case 6: s += w / 2; break;
    case 3: case 7: s -= (w / 3) * 2; break;
    default: s -= w; break;
  }
  int d = direction;
  bool inHalf;
  if (k <= 4)
    inHalf = k * 45 < d && d <= k * 45 + 180;
  else
    inHalf = d > (k - 4) * 45 + 180 || d <= (k - 4) * 45;
  d = inHalf ? d - w : d + w;
  d %= 360;
  if (d < 0) d += 360;
  if (d == 315) d = 314;
  if (d == 45) d = 44;
  speed = s;
  direction = d;
}

// --- Play starts ------------------------------------------------------------------------

void Siai_StartBattedBallPlay(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  CommonStart(m, kKindBattedBall);
  FieldPlayState& play = m.field.play;

  // 1. The booking is open; the scoring-position mark of a ball put in play.
  m.records.plateAppearanceBooked = 0;
  if (Match_RunnerInScoringPosition(m)) m.score.scoringPosition = 2;

  // 2. The batter-runner leaves the plate for first base.
  RunnerSlot& br = m.runners[0];
  if (br.actor >= 0 && br.actor < kActorCount) {
    MatchActor& a = m.actors[br.actor];
    a.reaction = 0;
    Actor_SetMove(a, kHomeX, kHomeY, 1033, 1304);
    a.state = kStateWalkIn;
    Actor_SetAction(m, br.actor, kActionRunnerRun);
  }
  br.holding = 0;
  br.target = 1;
  br.origin = -1;
  for (int s = 1; s <= 3; ++s) m.runners[s].origin = static_cast<std::int8_t>(s);

  // 3. A quick starter out of the box.
  if (br.actor >= 0 && Siai_RunnerHasSkill(m, 0, 36)) {
    MatchActor& a = m.actors[br.actor];
    for (int i = 0; i < 5; ++i) {
      if (a.runFlagA == 0 || a.speed >= a.baseSpeed) continue;
      a.runFlagA = static_cast<std::uint8_t>(a.runFlagA - 1);
      if (a.runFlagA == 0) {
        a.speed += 1.0;
        a.runFlagA = static_cast<std::uint8_t>(field::Trunc32((10.0 - a.speed) * 4.0));
      }
    }
  }

  // 4. The launch values with the wind.
  const LaunchValues& launch = m.atBat.launch;
  int angle = launch.angle;
  if (angle > 100 && angle < 330) angle = 330;
  int speed = launch.speed;
  int direction = launch.direction;
  Siai_ApplyWind(m.screen.windDirection, m.screen.windStrength, speed, direction);
  play.battedLaunchAngle = static_cast<std::int16_t>(angle);
  play.battedDirection = static_cast<std::int16_t>(direction);
  play.battedBallKind = angle > 15 ? 1 : 2;

  // 5. to 7.
  Siai_LaunchBattedBall(m, angle, speed, direction);

  // 8. The view.
  m.field.scroll = {static_cast<std::int16_t>(m.field.fielderPositions[0].x - 320), 694};
  SetTwoOutMark(m);
  CommonEnd(m, false);
}

namespace {

// A play that starts with the ball in a fielder's hand: the walk's (the
// catcher's) and the runner play's (the pitcher's).
void StartWithBallInHand(MatchContext& m, std::uint8_t kind, int holder, std::int16_t reaction,
                         void (*setUpDefence)(MatchContext&), bool placeCoverers) {
  CommonStart(m, kind);
  m.playStatus = kBallHeld;
  m.runners[0] = RunnerSlot{};
  setUpDefence(m);
  MatchActor& ball = m.actors[kActorBall];
  ball.x = m.actors[holder].x;
  ball.y = m.actors[holder].y;
  ball.active = 0;
  m.actors[holder].state = 18;
  m.actors[holder].reaction = reaction;
  if (placeCoverers) Field_PlaceBaseCoverers(m);
  SetTwoOutMark(m);
  CommonEnd(m, true);
}

}  // namespace

void Siai_StartWalkPlay(MatchContext& m) {
  StartWithBallInHand(m, kKindWalk, kActorCatcher, 5, &Field_SetupCatcherBallDefence, true);
}

void Siai_StartRunnerPlay(MatchContext& m) {
  StartWithBallInHand(m, kKindHand, kActorPitcher, 0, &Field_SetupPitcherBallDefence, false);
}

void Siai_StartMoundVisitScene(MatchContext& m) {
  CommonStart(m, kKindHand);
  Field_ComputeShiftPositions(m);
  Field_PlaceFieldersDefault(m);
  // Each runner a few steps off his base toward the next one, standing.
  for (int k = 1; k <= 3; ++k) {
    RunnerSlot& r = m.runners[k];
    if (r.actor < 0 || r.actor >= kActorCount) continue;
    MatchActor& a = m.actors[r.actor];
    const FieldPoint16 from = Field_BasePoint(k);
    const FieldPoint16 to = Field_BasePoint(k + 1);
    Actor_SetMove(a, from.x, from.y, to.x, to.y);
    Actor_SetAction(m, r.actor, kActionRunnerStop);
    Runner_Advance(m, k, 5);
    a.state = kStateHold;
    r.origin = r.base = r.target = static_cast<std::int8_t>(k);
  }
  // The ball in the pitcher's hand.
  m.playStatus = kBallHeld;
  MatchActor& ball = m.actors[kActorBall];
  ball.x = m.actors[kActorPitcher].x;
  ball.y = m.actors[kActorPitcher].y;
  ball.active = 0;
  m.actors[kActorPitcher].state = 18;
  m.actors[kActorPitcher].reaction = 0;
  SetTwoOutMark(m);
  PlaceOfficials(m);
}

// --- Between the views ---------------------------------------------------------------------

void Siai_StepBattedBallPhase(MatchContext& m) {
  MatchScore& s = m.score;
  const int batterActor = kActorFirstBatter + m.side[Match_BattingSide(m)].battingSlot;
  if (m.flow.framesReady == kPitchOver) {
    ClearDisplayFlags(m);
    if (s.plateAppearanceComplete) {
      Siai_EndPlateAppearance(m);
      s.plateAppearanceComplete = 0;
    }
    if (s.outs == 3 || s.matchOver) {
      m.viewMode = 0;
      RefreshAll(m);
      // The last batter's figure stands in slot 0 for the scene that follows.
      const int actor = kActorFirstBatter + m.side[Match_BattingSide(m)].battingSlot;
      m.runners[0] = RunnerSlot{};
      m.runners[0].actor = static_cast<std::int8_t>(actor);
      m.runners[0].target = 1;
      Siai_StartBattedBallPlay(m);
      m.field.play.playEndCountdown = 1;
      m.playStatus = kBallDead;
      for (const RunnerSlot& r : m.runners)
        if (r.actor >= 0 && r.actor < kActorCount) m.actors[r.actor].state = kStateHold;
    } else {
      Siai_ResumePitching(m);
    }
    RefreshAll(m);
    return;
  }
  if (m.atBat.pitch.swingState == 2) {
    m.viewMode = 0;
    RefreshAll(m);
    ClearDisplayFlags(m);
    m.runners[0] = RunnerSlot{};
    m.runners[0].actor = static_cast<std::int8_t>(batterActor);
    m.runners[0].target = 1;
    MatchActor& batter = m.actors[batterActor];
    batter.batterFlags[0] = batter.batterFlags[1] = m.actors[kActorPitcher].playerIndex;
    Siai_StartBattedBallPlay(m);
  }
}

void Siai_EndPlateAppearance(MatchContext& m) {
  MatchScore& s = m.score;
  FieldPlayHooks& hooks = Field_Hooks(m);
  // 1. The booking is open again; an error of the play.
  m.records.plateAppearanceBooked = 0;
  int v = m.field.play.fieldedBy;
  if (v != 0) {
    if (v > 10) v -= 10;
    m.services.records->ChargeError(m, v);
  }
  // 2. The plate appearance and the runs.
  hooks.RecordPlateAppearance(m);
  m.plateAppearanceGuard = 0;
  hooks.CreditRunsScored(m);
  // 3. The count and the plate appearance's flags.
  s.strikes = s.balls = 0;
  s.strikesShown = s.ballsShown = 0;
  s.runsThisPlateAppearance = 0;
  s.intentionalWalk = 0;
  m.pinchHitterIn = m.pinchRunnerIn = 0;
  m.buntAttempt = 0;
  Siai_ResetPitchFlow(m);
  Siai_ResetWalkSign(m);
  // 4. The wind.
  Siai_DrawWind(m);
  // 5. The next batter.
  if (s.matchOver) return;
  const int batting = Match_BattingSide(m);
  MatchSide& side = m.side[batting];
  side.battingSlot = static_cast<std::int8_t>(side.battingSlot >= 8 ? 0 : side.battingSlot + 1);
  const int row = m.actors[kActorFirstBatter + side.battingSlot].tallyIndex;
  Scorebook& book = side.scorebook;
  if (row < kScorebookRows && book.columns < kScorebookColumns && book.cells[row][book.columns].fielder != 255 &&
      s.outs < 3) {
    if (book.columns < kScorebookColumns - 1) ++book.columns;
    const int inning = m.progress.halfInning / 2;
    if (inning < kLineScoreInnings) ++m.screen.extraColumns[batting][inning];
  }
  s.scoringPosition = Match_RunnerInScoringPosition(m) ? 1 : 0;
  Siai_UpdateBatterStance(m);
  m.services.art->BatterStance(m);
  m.screen.plateAppearances = static_cast<std::uint16_t>(m.screen.plateAppearances + 1);
}

void Siai_ResumePitching(MatchContext& m) {
  // The peer learns that this side's play has ended (its substitution
  // requests wait for it), from the opening scene on: while it runs and
  // after it ended, not before it began.
  const bool openingBegun = m.field.tick.openingStage != 0 || m.field.play.openingSceneFlag == 0;
  if (m.setup.kind == kMatchKindInternet && openingBegun) Field_Hooks(m).SendNetSignal(m, 80);
  PitchFlow& f = m.flow;
  f.framesReady = 0;
  f.pitcherState = kPitcherIdle;
  f.newPitch = 0;
  f.readyFlag = 0;
  f.countApplied = 0;
  f.afterPitch = 0;
  Siai_ClearRunnerOrderIfNoRunners(m);
  f.waitThreshold = Siai_PauseBetweenPitches(m);
  Siai_RefreshSignItems(m);
}

void Siai_FinishPlay(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  // 1. The figures' speeds.
  for (int i = 1; i <= kLastBattingFigure; ++i) {
    MatchActor& a = m.actors[i];
    a.speed = a.baseSpeed > 0 ? a.baseSpeed : 6.0;
    a.runFlagA = 0;
    a.runFlagB = 0;
    a.retarget = 0;
  }
  // 2. A foul or a declared infield fly: everybody back.
  if (play.foulFlag == 1 || m.field.live.infieldFly == 1) {
    m.runners[0] = RunnerSlot{};
    for (int s = 1; s <= 3; ++s) m.runners[s].target = static_cast<std::int8_t>(s);
  }
  // 3. A runner who scored leaves the slots.
  for (RunnerSlot& r : m.runners) {
    if (r.target == 99) r.target = 1;
    if (r.target == 4) r.actor = -1;
  }
  // 4. The slots rebuilt by the bases reached.
  RebuildRunnerSlots(m);
  // 5. Music; the crowd (and a home run's fanfare) stop.
  if (play.homeRun == 1) {
    Siai_PlayCheerMusic(m, 0);
    m.services.sound->Stop(MatchSound::HomeRunFanfare);
  }
  m.services.sound->Stop(MatchSound::Crowd);

  if (!m.score.matchOver) {
    // 6. Back to the pitching view.
    Siai_PlayCheerMusic(m, Match_RunnerInScoringPosition(m) ? 1 : 0);
    play.foulFlag = 0;
    play.homeRun = 0;
    m.screen.twoOutMark = 0;
    play.viewFollowMode = 3;
    RefreshAll(m);
    m.viewMode = 1;
    Siai_EnableBatterSideSigns(m);
    Siai_ResumePitching(m);
    return;
  }
  // 7. The end of the match: settled, then its result record. The line
  // score took the last half's runs when the deciding run crossed; runners
  // who crossed after it in the same play count in the total, so the half's
  // runs are written once more, and the line adds up to the score.
  Field_WriteHalfInningRuns(m);
  m.services.sound->StopMusic();
  m.services.settlement->Settle(m);
  m.outcome = Kekka_BuildResultRecord(m, m.result, m.secondSchoolNames != 0);
  m.services.settlement->ResultBuilt(m);
  m.screen.endPosted = 1;
}

void Siai_BetweenPlays(MatchContext& m) {
  MatchScore& s = m.score;
  Siai_DisableSignMenus(m);
  SettlePinchPlayers(m);
  if (m.progress.halfInning == 9) Siai_UpdatePitchersOfRecord(m, 99);

  Scorebook& book = m.side[Match_BattingSide(m)].scorebook;
  if (book.columns < kScorebookColumns - 1) ++book.columns;
  s.outs = s.balls = s.strikes = 0;
  s.outsShown = s.ballsShown = s.strikesShown = 0;
  s.halfInningRuns = 0;
  s.scoringPosition = 0;
  m.progress.halfInning = static_cast<std::uint8_t>(m.progress.halfInning + 1);
  m.signs.buntMode = kBuntNone;
  Siai_SwitchSides(m);
  m.pinchHitterIn = m.pinchRunnerIn = 0;
  Siai_ResetBattersBooked(m);
  ClearRunnerSlots(m);
  m.signs.shift = m.signs.infieldDepth = m.signs.outfieldDepth = 0;

  // 5. The menus of the new half: the side at bat batting, the side in the
  // field fielding, each only when the user directs it.
  const int nowBatting = Match_BattingSide(m);
  if (m.setup.kind == kMatchKindInternet) {
    const int local = Match_LocalSide(m);
    m.services.menu->Build(local == nowBatting ? 1 : 2);
  } else {
    if (m.userSide[nowBatting] == 1) m.services.menu->Build(1);
    if (m.userSide[1 - nowBatting] == 1) m.services.menu->Build(2);
  }
  Siai_DisableSignMenus(m);
  Siai_ClearReceivedOrders(m);
  Siai_SetupSides(m);
  Siai_PlayCheerMusic(m, 0);
  m.services.art->TeamSets(m);
  m.services.art->BatterStance(m);
  ClearDisplayFlags(m);
  Siai_ResetPitchFlow(m);
  Siai_ApplyUniformColours(m, m.progress.halfInning & 1, 1);
  m.field.tick.fieldColoursFlag = 1;

  // 7. The director brought in a pinch hitter or runner: his team, now in
  // the field, places him in its defensive change.
  std::uint8_t* request = m.screen.defenceChangeRequest;
  if (request[0] != 0 || request[1] != 0) {
    const int fielding = Match_FieldingSide(m);
    MatchSide& side = m.side[fielding];
    if (side.school != nullptr) {
      SchoolRecord& school = *side.school;
      for (int i = 0; i < REGISTERED_SLOTS; ++i) {
        const int position = school.registered_position[i];
        const int player = School_RegisteredPlayer(school, i);
        if ((position != 14 && position != 15) || player < 0) continue;
        const int k =
            fielding == kSideFirst ? Siai_FindFirstSlotOfPlayer(m, player) : Siai_FindSecondSlotOfPlayer(m, player);
        if (k >= 0) school.registered_position[i] = side.lineup[k].position;
      }
    }
    m.services.drawing->Scoreboard(m);
    m.pause = 1;
    m.flow.ordersLocked = 0;
    m.services.screen->OpenDefensiveChange(m, fielding);
  }

  // The requests are answered.
  request[0] = request[1] = 0;
  Siai_RefreshSignItems(m);
  RefreshAll(m);
}

// --- Services ---------------------------------------------------------------------------------

MatchScreen& Match_ScreenLogic() {
  static MatchScreenLogic logic;
  return logic;
}

void Siai_LaunchBattedBall(MatchContext& m, int angle, int speed, int direction) {
  FieldPlayState& play = m.field.play;
  // 5. The whole flight with its bounces is pre-computed into the path table.
  play.bounceCount = 0;
  m.playStatus = kBallLive;
  Siai_SetUpBattedFlight(m, angle, speed, direction, kFlightThrow);
  // The throw-mode trajectory leaves the target where the walk to the edge
  // put it.
  const double targetX = m.field.flight.targetX, targetY = m.field.flight.targetY;
  m.screen.flightFrames = Ball_PrecomputeBattedFlight(m);
  // 6. The defence and the runners.
  m.field.fielding.battedPointCount = m.field.paths.count;
  m.field.fielding.fenceMark = 0;
  m.field.flight.wallContactMark = 0;
  m.field.flight.contactWallCode = 0;
  play.bounceCount = 0;
  m.playStatus = kBallLive;
  Field_SetupBattedBallDefence(m);

  // 7. The real flight from the plate.
  m.field.flight.flightSteps = 0;
  Siai_SetUpBattedFlightToTarget(m, angle, speed, direction, kFlightThrowAim, targetX, targetY);
  MatchActor& ball = m.actors[kActorBall];
  ball.x = kLaunchX;
  ball.y = kLaunchY;
  play.umpireCall = kCallNone;
  play.ballHolder = 0;
  play.thrownBall = 0;
  play.fieldFrameCounter = 0;
  m.field.live.infieldFly = 0;
}
