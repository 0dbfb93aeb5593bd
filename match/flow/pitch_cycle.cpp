// The per-frame update of the pitching view: between pitches both managers
// give their orders, the orders stay open for the wait, the figures pace
// the pitch, the ball flies and is counted, and the after-pitch display
// books the result. At speed 3 one call runs a whole pitch without frames.
#include <cassert>

#include "match/atbat/atbat.h"
#include "match/flow/flow.h"
#include "match/flow/match_screen.h"

namespace {

constexpr std::uint16_t kFramesReadyTop = 180;

bool SubstitutionUnderWay(const MatchContext& m) { return m.substitutionPhase != 0; }

}  // namespace

// Clears what a new pitch starts without.
void Siai_ClearForNewPitch(MatchContext& m) {
  PitchFlow& f = m.flow;
  f.pitcherFrame = 0;
  f.pitcherTimer = 255;
  m.atBat.pitch.swingState = 0;
  f.missedBunt = 0;
  f.afterPitch = 0;
  f.swingFrame = 255;
  f.strikeOutSwing = 0;
  f.hitByPitchDrawn = 0;
  f.swingStarted = 0;
  f.swingBegun = 0;
  f.batterState = kBatterWalkIn;
  f.batterSetupFrame = 0;
  f.batterSwingFrame = 0;
  for (auto& r : f.ready) r = 0;
  for (RunnerInset& inset : f.inset) {
    inset.leadOff = 0;
    inset.stealRun = 0;
  }
  f.runnerLeadPhase = 0;
}

namespace {

void OpenOrders(MatchContext& m) {
  Siai_EnableBatterSideSigns(m);
  Siai_EnableSignMenus(m);
  Siai_EnableBatterSideSigns(m);
}

}  // namespace

void Siai_StartSwing(MatchContext& m) {
  m.atBat.pitch.swingState = 1;
  m.flow.swingStarted = 1;
  m.flow.batterState = kBatterSwing;
}

namespace {

void Siai_ClearSideOrders(MatchContext& m) {
  AtBatWork& a = m.atBat;
  a.batterWord &= kTopForm;
  a.offenceWord &= kTopForm;
  for (auto& o : m.signs.runnerOrder) o = kRunnerFree;
  m.signs.buntMode = kBuntNone;
}

void Siai_CpuOffenceTurn(MatchContext& m) {
  for (auto& o : m.signs.runnerOrder) o = kRunnerFree;
  m.signs.buntMode = kBuntNone;
  m.services.computer->DecideOffence(m);
  if (m.atBat.offenceWord & (kOrderPinchHitter | kOrderPinchRunner)) m.substitutionPhase = 1;
}

void Siai_CpuDefenceTurn(MatchContext& m) {
  m.services.computer->DecideDefence(m);
  const std::int32_t d = m.atBat.defenceWord;
  if ((d & kDefPitcherChange) && m.plateAppearanceGuard == 0) {
    m.substitutionPhase = 4;
    m.services.substitutions->ApplyPitcherChange(m);
    bool moving = false;
    for (int i = 0; i < 9; ++i)
      if (m.substitutionMarks[i] == 1) moving = true;
    if (!moving) m.substitutionPhase = 7;
  }
  SignState& s = m.signs;
  s.shift = 0;
  if (d & kDefRightShift) s.shift = 1;
  if (d & kDefLeftShift) s.shift = 2;
  s.infieldDepth = 0;
  if (d & kDefInfieldIn) s.infieldDepth = 1;
  if (d & kDefInfieldBack) s.infieldDepth = 2;
  if (d & kDefBuntShift) s.infieldDepth = 3;
  s.outfieldDepth = 0;
  if (d & kDefOutfieldIn) s.outfieldDepth = 1;
  if (d & kDefOutfieldBack) s.outfieldDepth = 2;
}

void Siai_SetCpuRunnerOrders(MatchContext& m) {
  constexpr std::int32_t kGoing = kOrderHitAndRun | kOrderSteal | kOrderBunt | kOrderSqueeze | kOrderSlash;
  for (int base = 1; base <= 3; ++base)
    if (m.atBat.runnerOrders[base].orders & kGoing) m.signs.runnerOrder[base - 1] = kRunnerGo;
}

void NewPitchIfDue(MatchContext& m) {
  if (m.flow.newPitch) return;
  Siai_BetweenPitches(m);
  m.flow.newPitch = 1;
  Siai_ClearForNewPitch(m);
}

// The frame is ready: walk-in, start, release, sign and set, delivery.
void ReadyFrame(MatchContext& m) {
  PitchFlow& f = m.flow;
  if (!f.ordersLocked && f.batterPhase == 2) Siai_PitchStart(m);
  Siai_ReadyFigures(m);
}

}  // namespace

void Siai_ReadyFigures(MatchContext& m) {
  PitchFlow& f = m.flow;
  if (f.batterPhase == 0) f.batterPhase = 1;
  if (f.release == 1 && m.atBat.pitch.ballPhase == 0) Siai_PitchRelease(m);
  if (f.batterPhase == 2 && f.batterState == kBatterStance) {
    if (f.pitcherState == kPitcherIdle) f.pitcherState = kPitcherMood;
    if (f.pitcherFrame > 19) f.pitcherFrame = 19;
    f.batterState = kBatterSignCheck;
    f.runnerLeadPhase = 1;
  }
  bool allReady = true;
  for (std::uint8_t r : f.ready)
    if (r != 1) allReady = false;
  if (allReady) {
    f.pitcherState = kPitcherWindup;
    if (!f.swingStarted) f.batterState = kBatterPitchComing;
    for (auto& r : f.ready) r = 0;
  }
}

namespace {

// The wait between pitches: the orders are open.
void WaitingFrame(MatchContext& m) {
  PitchFlow& f = m.flow;
  Siai_ResetPitchedBall(m);
  f.runnerPlayTested = 0;
  if (f.batterPhase == 2 && f.batterState != kBatterAura) f.batterState = kBatterStance;
  if (f.ordersLocked && !SubstitutionUnderWay(m)) {
    OpenOrders(m);
    Siai_ReadUserSigns(m);
    f.ordersLocked = 0;
    if (m.pause == 2) {
      m.services.sound->Play(MatchSound::Time);
      m.services.drawing->Scoreboard(m);
      m.pause = 1;
    }
  }
}

// The runners may go with the ball still in the pitcher's hand. Returns true
// when that play starts.
bool RunnerPlayFromHand(MatchContext& m) {
  PitchFlow& f = m.flow;
  if (f.pitcherState != kPitcherDelivery || f.leadCounter != 0 || f.runnerPlayTested) return false;
  f.runnerPlayTested = 1;
  const std::int32_t d = m.atBat.defenceWord;
  const int chance = (d & kDefStealAlert) ? 20 : (d & kTopForm) ? 4 : 10;
  const int r = Rand_Range(0, 100);
  if (r >= chance || !Match_AnyRunnerOnBase(m) || (m.atBat.pitcherWord & kDefIntentionalWalk)) return false;
  m.viewMode = 0;
  m.services.screen->RefreshInfoWindows(m, kInfoAll);
  m.services.screen->StartRunnerPlay(m);
  return true;
}

void DrawnFrame(MatchContext& m) {
  PitchFlow& f = m.flow;
  PitchingViewDrawing& draw = *m.services.drawing;
  SubstitutionSteps& subs = *m.services.substitutions;

  draw.Background(m);
  if (Match_RunnerInScoringPosition(m)) m.score.scoringPosition = 1;
  if (f.batterPhase == 0 && !f.announced && !m.score.matchOver && !f.evaluated) {
    Siai_EvalBatter(m, -1);
    f.evaluated = 1;
  }
  NewPitchIfDue(m);
  if (m.substitutionPhase == 2) {
    subs.ApplyPinchHitter(m);
    subs.ApplyPinchRunner(m);
  }
  if (f.batterPhase == 0 && !f.announced && !m.score.matchOver && m.substitutionPhase == 0) {
    f.announced = 1;
    m.services.sound->AnnounceBatter(m);
  }

  f.readyFlag = f.framesReady >= f.waitThreshold ? 1 : 0;
  if (f.readyFlag) {
    ReadyFrame(m);
  } else {
    WaitingFrame(m);
  }

  if (RunnerPlayFromHand(m)) return;
  if (f.leadCounter >= 1 && f.leadCounter <= 3) ++f.leadCounter;

  Siai_SwingCountArrival(m);
  Siai_DrawPitchingView(m);

  if (m.pause == 1) {
    draw.LineupBoard(m);
    return;
  }
  const int phase = m.substitutionPhase;
  if (phase == 1 || phase == 3) {
    subs.ShowOffenceSubstitution(m);
  } else if (phase == 4 || phase == 6 || phase == 7 || phase == 8) {
    subs.ShowPitcherChange(m);
  }
  if (m.substitutionPhase == 0 && f.framesReady < kFramesReadyTop) ++f.framesReady;
}

// What speed 3 shows of a pitch: the panels, the runner insets, the pitcher
// and the batter as still pictures.
void DrawStill(MatchContext& m) {
  PitchingViewDrawing& draw = *m.services.drawing;
  Siai_UpdateBatterStance(m);
  draw.Panels(m);
  Siai_UpdateRunnerFigures(m);
  draw.RunnerInsets(m);
  draw.PitcherFigure(m);
  m.flow.batterPhase = 1;
  m.flow.batterState = kBatterSwing;
}

// Substitutions run at once at speed 3: one phase step per call. Returns
// false once nothing is left to do before the pitch.
bool FastSubstitutionStep(MatchContext& m) {
  PitchFlow& f = m.flow;
  MatchScreen& screen = *m.services.screen;
  SubstitutionSteps& subs = *m.services.substitutions;
  NewPitchIfDue(m);
  switch (m.substitutionPhase) {
    case 1:
      m.substitutionPhase = 2;
      break;
    case 2:
      subs.ApplyPinchHitter(m);
      subs.ApplyPinchRunner(m);
      break;
    case 3:
      m.substitutionPhase = 0;
      f.newPitch = 0;
      Siai_EvalBatter(m, -1);
      break;
    case 4:
      m.substitutionPhase = 6;
      screen.PlaceFielders(m);
      break;
    case 6: {
      bool entering = false;
      for (int i = 0; i < 9; ++i)
        if (m.substitutionMarks[i] == 2) entering = true;
      if (entering) {
        m.substitutionPhase = 7;
      } else {
        // The phase stays 6 until the next between-pitches step clears it.
        screen.SwitchSides(m);
        f.newPitch = 0;
        Siai_EvalBatter(m, -1);
      }
      break;
    }
    case 7:
      m.substitutionPhase = 8;
      screen.SwitchSides(m);
      break;
    case 8:
      m.substitutionPhase = 0;
      f.newPitch = 0;
      Siai_EvalBatter(m, -1);
      Siai_EvalDefence(m);
      break;
    default:
      break;
  }
  return !(f.newPitch == 1 && m.substitutionPhase == 0);
}

void FastPitch(MatchContext& m) {
  PitchFlow& f = m.flow;
  PitchState& p = m.atBat.pitch;
  PitchingViewDrawing& draw = *m.services.drawing;

  if (m.pause == 2) {
    m.services.sound->Play(MatchSound::Time);
    draw.Scoreboard(m);
    m.pause = 1;
    f.ordersLocked = 0;
    OpenOrders(m);
  }
  if (m.pause == 1) {
    DrawStill(m);
    f.batterSetupFrame = 0;
    f.batterSwingFrame = 0;
    draw.BatterFigure(m);
    if (f.countApplied) Siai_AfterPitchInstant(m);
    draw.LineupBoard(m);
    return;
  }

  // The batter is evaluated once per plate appearance, as at the drawn
  // speeds: evaluating him again before every pitch would clear the orders
  // the computer manager gave for the whole plate appearance (an
  // intentional walk, the shift and depths, the batting style).
  if (!f.evaluated) {
    Siai_EvalBatter(m, -1);
    f.evaluated = 1;
  }
  while (FastSubstitutionStep(m)) {
  }

  OpenOrders(m);
  Siai_ReadUserSigns(m);
  f.ordersLocked = 0;
  Siai_PitchStart(m);
  Siai_PitchRelease(m);
  if (p.outcome != 2 || m.signs.buntMode == kBuntShowed) Siai_StartSwing(m);
  if (p.swingState != 0) Siai_PitchArrive(m);
  if (p.outcome != 0) {
    Siai_CountUpdate(m);
    if (f.countApplied < 255) ++f.countApplied;
  }

  DrawStill(m);
  draw.BatterFigure(m);
  if (f.countApplied) Siai_AfterPitchInstant(m);
}

}  // namespace

void Siai_FrameUpdate(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  if (m.setup.kind == kMatchKindInternet) {
    m.services.internet->Run(m);
  } else if (m.settings.speed == 3) {
    FastPitch(m);
  } else {
    DrawnFrame(m);
  }
}

void Siai_SwingCountArrival(MatchContext& m) {
  PitchFlow& f = m.flow;
  PitchState& p = m.atBat.pitch;
  if (f.flightFrames == f.swingFrame && (p.outcome != 2 || m.signs.buntMode == kBuntShowed)) Siai_StartSwing(m);

  if (p.ballPhase != 0) {
    if (p.ballPhase == 2) {
      if (f.countApplied == 0) Siai_CountUpdate(m);
      // It only tells "counted" from "not yet", so it stops at its top
      // rather than wrap to 0 and count the pitch again.
      if (f.countApplied < 255) ++f.countApplied;
    }
    f.spinFrame = static_cast<std::uint8_t>(f.spinFrame + 2);
    if (f.spinFrame == 10) f.spinFrame = 0;
  }

  if (p.swingState != 0 && Siai_ContactFrame(f.batterForm) < f.batterSwingFrame) Siai_PitchArrive(m);
}

void Siai_DrawPitchingView(MatchContext& m) {
  PitchingViewDrawing& draw = *m.services.drawing;
  Siai_UpdateBatterStance(m);
  draw.Panels(m);
  Siai_UpdateRunnerFigures(m);
  draw.RunnerInsets(m);
  if (m.pause != 1) {
    Siai_UpdatePitcherFigure(m);
    draw.PitcherFigure(m);
    Siai_AdvancePitchedBall(m);
    draw.PitchedBall(m);
    Siai_UpdateBatterFigure(m);
    draw.BatterFigure(m);
    Siai_AfterPitchDisplay(m);
  }
  m.blink = static_cast<std::uint8_t>((m.blink + 1) % 20);
}

void Siai_ResetPitchFlow(MatchContext& m) {
  m.flow = PitchFlow{};
  // The pause between pitches is the wait setting's, not a mark of the
  // plate appearance: after a home run the plate appearance closes after
  // the next pitch was prepared, and a pause of 0 never let the waiting
  // frames put a batter back in his stance (a pitcher change at that pitch
  // left him in the walk-in for ever).
  m.flow.waitThreshold = Siai_PauseBetweenPitches(m);
  Siai_ResetPitchedBall(m);
  m.atBat.pitch.ballPhase = 0;
}

void Siai_BetweenPitches(MatchContext& m) {
  m.substitutionPhase = 0;
  m.substitutionFrames = 0;
  Siai_StartPitchOrders(m);
  const int batting = Match_BattingSide(m);
  const int fielding = Match_FieldingSide(m);
  if (m.userSide[batting] == 0) {
    Siai_CpuOffenceTurn(m);
  } else {
    Siai_ClearSideOrders(m);
  }
  if (!(m.atBat.offenceWord & (kOrderPinchHitter | kOrderPinchRunner)) && m.userSide[fielding] == 0)
    Siai_CpuDefenceTurn(m);
  if (m.userSide[batting] == 0) Siai_SetCpuRunnerOrders(m);
}

void Siai_StartPitchOrders(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  a.runnerChange = 0;
  m.offenceReadRoll = Rand_Range(0, 2400);
  m.defenceReadRoll = Rand_Range(0, 2400);
  ++m.offenceReadRoll;
  ++m.defenceReadRoll;
  for (int i = 0; i < 4; ++i) {
    RunnerOrderWord& w = a.runnerOrders[i];
    if (w.occupant != m.runners[i].actor) a.runnerChange = 1;
    w.orders = 0;
    w.occupant = m.runners[i].actor;
  }
}
