// The exchange state of an internet match: the ready flags of each pitch
// step on both sides, the step counters, the queue of orders received from
// the peer, the sync answer and the check value. The network receiver
// writes the peer's part (flags, queue, answer, check value); the match's
// internet frame (match/flow/internet.h) reads it and writes its own part.
// Plain data, so both sides of the program and the tests share it.
#pragma once

#include <cstdint>

constexpr int LOCKSTEP_STEPS = 1024;
constexpr int LOCKSTEP_RECEIVE_WRAP = 1020;  // the step counters run 0..1019
constexpr int LOCKSTEP_QUEUE = 512;
// Sign clicks held while a pitch's exchange runs.
constexpr int LOCKSTEP_HELD_CLICKS = 32;
// Pinch-runner pairs of one received change (one per base).
constexpr int LOCKSTEP_RUNNER_PAIRS = 3;

// One order of the peer as it crossed the link: the command number and the
// exchange step it was sent at.
struct LockstepCommand {
  std::int32_t command = -1;
  std::int32_t step = -1;
};
static_assert(sizeof(LockstepCommand) == 8);

struct LockstepState {
  std::uint8_t opponent_ready[LOCKSTEP_STEPS] = {};
  std::uint8_t own_ready[LOCKSTEP_STEPS] = {};
  std::int32_t receive_step = 0;  // where the peer's control codes 0 and 1 land
  std::int32_t match_step = 0;    // the step counter: advanced once per pitch
  std::uint32_t exchange_step = 0;  // completed synchronisations
  std::uint8_t handshake = 0;  // bit 0 own start, bit 1 the opponent's code 100
  std::uint8_t opponent_done = 0;  // the peer's code 80
  // The peer's code 80 came after this copy had answered its query for the
  // coming pitch: the peer has played that pitch already. The sync round
  // clears the code 80 of the pitch before; this one stands again once this
  // copy's pitch has started.
  std::uint8_t opponent_done_ahead = 0;
  std::uint8_t team_data_received = 0;
  // This copy's generator state before each synchronisation; the peer's
  // when it reports it.
  std::uint32_t check_value = 0;
  // The peer has a substitution window open (its request was accepted):
  // no synchronisation until its change arrives or it cancels.
  std::uint8_t substitution_pause = 0;
  LockstepCommand command_queue[LOCKSTEP_QUEUE] = {};
  std::int32_t command_count = 0;  // in i32 units: two per command

  // The answer to this copy's sync query: -1 while none has come, 1 both
  // sides ready, 0 not yet.
  std::int8_t sync_answer = -1;
  // 1 from sending a sync query until its answer has been read: the query
  // is not given up (the peer may already have counted its answer 1), and
  // time cannot be called meanwhile.
  std::uint8_t query_out = 0;
  // This side asked the peer for a substitution, or its window is open: no
  // ready signal and no synchronisation until the change has gone out.
  std::uint8_t own_substitution = 0;
  // The peer's code 10 (cleared at each pitch start).
  std::uint8_t code10 = 0;
  // The next pitch starts without advancing the step counter.
  std::uint8_t skip_advance = 0;
  // 0 while the orders are open; -1 once the sync loop ran for this pitch.
  std::int8_t drain_mark = 0;
  // The seed counter of the reseeding: 0, 13, 26, ...
  std::int32_t seed_counter = 0;
  // The link-lost procedure's once-only part ran.
  std::uint8_t link_lost_handled = 0;

  // Sign clicks of this side while a pitch's exchange runs. From the ready
  // signal until the pitch starts the signs read are the snapshot taken at
  // the ready signal; the clicks are sent with the new step when the
  // exchange ends and put back onto the menu when the next pitch is
  // prepared, the moment the peer applies them.
  std::uint8_t hold_signs = 1;  // 0 only to measure the race without the hold
  std::uint8_t holding = 0;    // 1 from code 1 until the pitch starts
  std::uint8_t exchanged = 0;  // 1 once the exchange of the held step ended
  std::int32_t held[LOCKSTEP_HELD_CLICKS] = {};
  std::int32_t held_count = 0;
  std::int32_t reapply[LOCKSTEP_HELD_CLICKS] = {};
  std::int32_t reapply_count = 0;
  // The peer's runner orders (0 leave, 1 go, 2 hold) for the runners on
  // first, second and third, as its runner items stand: its own storage, so
  // the sign state's runner orders can be set from it at the reseed exactly
  // as the peer reads its menu. Cleared at each new pitch, when the peer's
  // runner items go back to "leave it".
  std::uint8_t received_runner[3] = {};
  // The sign items' checked state at the ready signal (index: the item's
  // place in the sign item table of the internet frame).
  std::uint8_t snapshot[64] = {};
};

// Appends a received order; false when the queue is full (a link fault:
// nothing is written past the queue).
inline bool Lockstep_Append(LockstepState& s, std::int32_t command, std::int32_t step) {
  const int index = s.command_count / 2;
  if (s.command_count < 0 || index >= LOCKSTEP_QUEUE) return false;
  s.command_queue[index] = LockstepCommand{command, step};
  s.command_count += 2;
  return true;
}
