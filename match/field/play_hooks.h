// What the play step calls that is built elsewhere: the fielders' and
// runners' own state handlers, the ball's handling at a bounce, the run and
// stolen-base crediting, and the match screen's steps around a play (finish
// the play, the change of sides, the scorebook cell). Also the drawing of
// the field view, which reads the match and changes nothing.
//
// The fielding hooks' default bodies are the fielders' own code
// (match/field/fielding.h), the runners' those of the base running and the
// arrival at a base (match/field/running.h, arrival.h, runs.h); those of
// the scorebook cell go to the match's records (MatchServices::records);
// finishing a play, the change of sides and the step into a batted ball are
// the match screen's (match/flow/match_screen.h). Tests install
// recording versions.
#pragma once

#include <cstdint>

struct MatchContext;

class FieldPlayHooks {
 public:
  virtual ~FieldPlayHooks() = default;

  // --- Fielding -----------------------------------------------------------
  // The handler of fielder `actor`'s state for the fielding states (running
  // 0, 1, 6, 7, 19, 25; standing 3, 12; watching 4; 5, 8, 9, 13..18).
  // 255 stops the frame's step (Fielder_DispatchState).
  virtual std::uint8_t FielderState(MatchContext& m, int actor);
  // The ball's handling after each flight step (result 0 in the air, 255
  // ground, 254 wall). 255 when the ball left play (Ball_AfterFlightStep).
  virtual std::uint8_t AfterFlightStep(MatchContext& m, std::uint8_t result);
  // The chaser: the nearest fielder to (x, y) standing on no base and not
  // re-deciding (else the nearest), who starts a move there
  // (Field_SendNearestToPoint).
  virtual void SendNearestToPoint(MatchContext& m, int x, int y);
  // One bounce of the pre-computed batted ball: 0 to go on stepping, 255
  // when the pre-computation ends (Ball_PrecomputeBounce).
  virtual std::uint8_t PrecomputeBounce(MatchContext& m, std::uint8_t result);

  // --- Base running -------------------------------------------------------
  // The runner handler of slot `slot` (states 20, 21, 22, 24..28; the base
  // running of match/field/running.h). 255 stops the frame's step.
  virtual std::uint8_t RunnerState(MatchContext& m, int slot);
  // The reaction of the runner of slot 1..3 to a bounce of the ball
  // (Runner_WaitOrGo), and every runner who left his base going back
  // before a fly is caught (Runner_AllReturnOnCatch).
  virtual void RunnerWaitOrGo(MatchContext& m, int slot);
  virtual void RunnersReturnOnCatch(MatchContext& m);
  // What the base running hands to the arrival at a base
  // (match/field/arrival.h, match/field/runs.h): a running runner reached
  // his point (Runner_Arrive), a standing runner's decisions (state 22,
  // Runner_Standing), a steal's arrival (Runner_StealArrive), the touch of
  // home plate (0 the run scored or is pending, 255 the touch does not
  // count now; Runner_TouchHome), a run that counts at once
  // (Siai_ScoreRun), a runner leaving the field (Runner_LeaveField).
  virtual void RunnerArrive(MatchContext& m, int slot);
  virtual std::uint8_t RunnerStanding(MatchContext& m, int slot);
  virtual void RunnerStealArrive(MatchContext& m, int slot);
  virtual std::uint8_t RunnerTouchHome(MatchContext& m, int slot);
  virtual void ScoreRun(MatchContext& m, int slot);
  virtual void RunnerLeaveField(MatchContext& m, int slot);
  // The pending runs credited (Siai_CreditRunsScored), and the stolen base
  // of the runner of slot `base` (1 stole second, 2 third, 3 home;
  // Runner_CreditStolenBase): match/field/runs.h.
  virtual void CreditRunsScored(MatchContext& m);
  virtual void CreditStolenBase(MatchContext& m, int base);

  // --- The match screen around a play ---------------------------------------
  // Ends a play: the runner slots are rebuilt from the bases reached (a run
  // or an out empties the slot) and the pitching view takes over, or the
  // match ends (Siai_FinishPlay).
  virtual void FinishPlay(MatchContext& m);
  virtual void BetweenPlays(MatchContext& m);
  // One frame of the pitching view (the pitch cycle, Siai_FrameUpdate) and
  // the step from it into a batted-ball play.
  virtual void PitchingViewFrame(MatchContext& m);
  virtual void StepBattedBallPhase(MatchContext& m);
  virtual void CloseBatterCell(MatchContext& m);
  virtual void SetInfieldFlyCode(MatchContext& m);
  virtual void RecordPlateAppearance(MatchContext& m);
  // The bench manager's comment at a change of sides.
  virtual void ShowManagerCommentAtChange(MatchContext& m);
  // A control code to the peer of an internet match.
  virtual void SendNetSignal(MatchContext& m, int code);
};

// The drawing of the field view into the back buffer; none changes the
// match. Called only when drawing is on (speed below 3, or a mound visit),
// except Scoreboard, which keeps the line-score board up to date at every
// change of sides.
class FieldViewDrawing {
 public:
  virtual ~FieldViewDrawing() = default;
  virtual void FieldWindow(const MatchContext&, int /*x*/, int /*y*/, bool /*labels*/) {}
  virtual void OpeningWindow(const MatchContext&, int /*x*/, int /*y*/) {}
  // The actors, captions, radar and panels from the state of this frame.
  virtual void Actors(const MatchContext&) {}
  virtual void Scoreboard(const MatchContext&, int /*flag*/) {}
  // The match window repaints from the back buffer.
  virtual void Invalidate(const MatchContext&) {}
};
