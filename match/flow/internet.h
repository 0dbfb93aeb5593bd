// The internet match: two copies of the program play the same match, each
// managing its own side. Before each pitch both copies signal that they are
// ready, confirm the step with a sync query and reseed the generator from a
// counter both advance alike; the peer's orders arrive as commands stamped
// with the exchange step and are applied at that step.
//
// The frame reaches the network only through the context's PeerLink service
// and reads the exchange state through MatchContext::lockstep. Everything
// here expects a MatchRandScope of the same context to be alive.
#pragma once

#include <cstdint>

#include "match/context.h"

// Frames of the wait before this copy says it is ready for the next pitch.
constexpr int kNetReadyFrames = 50;
// A sign clicked while the exchange runs is held; a later click of the same
// sign group replaces it, so the hold keeps at most one click per group.
constexpr int kNetHeldClicks = LOCKSTEP_HELD_CLICKS;

// One frame of the pitching view of an internet match.
void Siai_FrameUpdateNet(MatchContext& m);

// Applies the queued commands stamped with the current exchange step (and
// any stamped with a step already passed, with a trace line); stops at the
// first command of a later step.
void Siai_DrainMatchCommands(MatchContext& m);
// Removes the first queued command: the other 511 entries move down, the
// last entry becomes -1 in both words, the count goes down by 2.
void Siai_PopCommand(MatchContext& m);
// The effect of one received command on the received flags and signs;
// false for a number outside the table (nothing changes).
bool Siai_ApplyMatchCommand(MatchContext& m, int command);

// The step counter after a pitch start: the flag blocks of both arrays are
// cleared as it goes round (at 200, 400, 500, 600, 800 and 1000), and at
// 1020 entry 1019 of both becomes 2 and the counter starts again at 0.
void Siai_AdvanceStepCounter(LockstepState& s);

// Seeds the generator with the shared counter, advances it by 13, sets the
// ready flag 1 and reads the user's signs.
void Siai_Reseed(MatchContext& m);
// The panels, runner insets and figures into the back buffer, then the
// window repainted without erasing.
void Siai_DrawHud(MatchContext& m);
// The link is gone: the match ends as a game set at the current score.
void Siai_NetLinkLost(MatchContext& m);

// The command a sign item gives when clicked into `checked` (-1: none).
int Siai_SignCommand(int item, bool checked);

// This side's sign changed (the menu dispatcher calls it with the command
// number): sent at once stamped with the exchange step, or held while this
// copy's ready signal is out (see LockstepState).
void Siai_NetSignClicked(MatchContext& m, int command);
// Whether the user may call time now: not while both sides are ready for
// the step, nor while this copy's sync query waits for its answer.
bool Siai_NetMayCallTime(const MatchContext& m);
// The user called time in an internet match: code 0 goes out, this side's
// ready flag of the step is cleared (it signals again after play resumes),
// the held clicks are sent at once, and the signs open (the runner items
// back on "leave it", which the peer is told).
void Siai_NetCallTime(MatchContext& m);

// The user's runner items go back to "leave it" outside the preparation of
// a pitch (a time-out, the close of a substitution window or of its
// refusal): each runner told to go or to hold is told to leave it on the
// peer too, which would otherwise keep the order. Call before the reset.
void Siai_NetRunnerItemsToLeave(MatchContext& m);

// This side sends a substitution request: until its change (or the closing
// code, or the peer's refusal) this copy neither signals nor synchronises,
// and a ready signal already out is taken back (code 0), so that the change
// falls between the same two pitches on both copies. False while a sync
// query waits for its answer (the request must wait as a time-out does).
bool Siai_NetSubstitutionAsked(MatchContext& m);
// The change or the closing code went out, or the request was refused.
void Siai_NetSubstitutionDone(MatchContext& m);

// The peer's query for the last pitch this copy started has been answered:
// the peer can start that pitch too. A copy whose match is over keeps its
// link served until then, or the peer would lose the link one pitch short
// of the end and end the match there as a game set.
bool Siai_NetExchangeSettled(const MatchContext& m);

// The peer's substitution as the receiver hands it over: the change goes
// pending and the substitution phase that applies it is set.
void Siai_NetReceivedPinchHitter(MatchContext& m, int player);
void Siai_NetReceivedPinchRunner(MatchContext& m, int base, int player);
// entries: the player at fielding position 0..8; phase 7 (a pitcher
// change: new players enter) or 4 (a defensive change with moves).
void Siai_NetReceivedFielding(MatchContext& m, const std::int8_t (&entries)[9], int phase);
// The peer's substitution window closed (code 100).
void Siai_NetOpponentSubstitutionOver(MatchContext& m);

// The services an internet match installs on its context: the frame, and a
// menu that answers the sign items from the snapshot taken at the ready
// signal while the exchange runs (the real menu stays behind it).
class InternetFrameLogic final : public InternetMatchFrame {
 public:
  void Run(MatchContext& m) override;
};

class HeldSignMenu final : public MatchMenu {
 public:
  void Bind(MatchMenu* inner, const LockstepState* state) {
    inner_ = inner;
    state_ = state;
  }
  MatchMenu* Inner() const { return inner_; }
  bool IsChecked(int item) const override;
  void SetItem(int item, MenuItemState state) override;
  void EnableGroup(int group) override { inner_->EnableGroup(group); }
  void DisableGroup(int group) override { inner_->DisableGroup(group); }
  void EnableAllCommands(bool enable) override { inner_->EnableAllCommands(enable); }
  void EnableItemAndShortcut(int item) override { inner_->EnableItemAndShortcut(item); }
  void Build(int mode) override { inner_->Build(mode); }

 private:
  MatchMenu* inner_ = nullptr;
  const LockstepState* state_ = nullptr;
};

struct InternetMatchKit {
  InternetFrameLogic frame;
  HeldSignMenu menu;
};

// Installs the kit on the context with its link and exchange state (after
// the other services, since the menu wraps the one installed).
void Internet_Install(MatchContext& m, InternetMatchKit& kit, PeerLink& link, LockstepState& state);
