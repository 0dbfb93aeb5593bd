// The game's random generator: one linear congruential state for the whole
// program. The same seed and the same calls in the same order give the same
// numbers, which the internet match relies on to run both sides in lockstep.
#pragma once

#include <cstdint>

// The generator state; 0 until something seeds it.
extern std::int32_t RandSeed;

// Raw values drawn so far by this thread (Rand_Next calls). Nothing in the
// game reads it; tests take the difference around a call to count the draws
// it made.
extern thread_local std::uint64_t RandDrawCount;

std::int32_t Rand_SetSeed(std::int32_t seed);
std::int32_t Rand_Seed(std::int32_t seed);

// Next raw value 0..32767: state = state * 214013 + 2531011 (32-bit wrap),
// result = bits 16..30 of the new state.
int Rand_Next();

// An integer in [lo, hi] (swapped when lo > hi). lo == hi returns lo without
// drawing, so the state does not move.
std::int32_t Rand_Range(std::int32_t lo, std::int32_t hi);

// 1 when Rand_Range(1, 100) <= percent; always draws one value.
int Rand_Chance(int percent);

// Rand_Range(0, 100).
int Rand_Percent();

// Rand_Range(0, 100) AND 1: 1 with a chance of 50 in 101.
int Rand_Coin();

// --- Other generator states ---------------------------------------------------
//
// Rand_* work on RandSeed unless a RandStateScope points the calling thread
// at another state, such as the one a running match owns; the scope puts
// the previous state back when it ends. Scopes nest.

// The state the calling thread's Rand_* read and advance.
std::int32_t* Rand_CurrentState();

class RandStateScope {
 public:
  explicit RandStateScope(std::int32_t* state);
  ~RandStateScope();
  RandStateScope(const RandStateScope&) = delete;
  RandStateScope& operator=(const RandStateScope&) = delete;

 private:
  std::int32_t* previous_;
};

// Test hook: called on the calling thread for every Rand_Range call that
// draws a value, with the bounds as the caller passed them and the value
// drawn; the hook's result is returned to the caller in its place. The
// generator state advances as usual. Null removes the hook.
using RandDrawHook = std::int32_t (*)(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value);
void Rand_SetDrawHook(RandDrawHook hook, void* user);

// --- The auxiliary sequence ---------------------------------------------------
//
// A second sequence beside the generator above, for what must never move a
// match's seeded sequence: the assistant's advice, the manager comments of
// the match and the practice animation's effects. One sequence for the whole
// program: state 1 at start, never reseeded, the same step and result as
// Rand_Next. It neither reads nor changes any Rand_* state.

// Next value 0..32767 of the auxiliary sequence.
int Rand_NextAux();
// Tests: the auxiliary sequence back to its state at program start.
void Rand_ResetAux();
