/*
 * Produces pseudo-random numbers from a state reached through a per-thread pointer, which a
 * RandStateScope redirects for its lifetime. Rand_Range maps raw draws onto an interval, and the
 * chance, percent and coin calls build on it, so a draw hook sees them too.
 */
#include "media/random.h"

std::int32_t RandSeed = 0;
thread_local std::uint64_t RandDrawCount = 0;

namespace {
// Threads without a scope of their own all share RandSeed; a scope on one thread does not redirect
// another.
thread_local std::int32_t* tls_state = &RandSeed;
thread_local RandDrawHook tls_hook = nullptr;
thread_local void* tls_hook_user = nullptr;
}  // namespace

std::int32_t* Rand_CurrentState() { return tls_state; }

RandStateScope::RandStateScope(std::int32_t* state) : previous_(tls_state) { tls_state = state; }

RandStateScope::~RandStateScope() { tls_state = previous_; }

void Rand_SetDrawHook(RandDrawHook hook, void* user) {
  tls_hook = hook;
  tls_hook_user = user;
}

std::int32_t Rand_SetSeed(std::int32_t seed) {
  *tls_state = seed;
  return seed;
}

std::int32_t Rand_Seed(std::int32_t seed) { return Rand_SetSeed(seed); }

int Rand_Next() {
  ++RandDrawCount;
  std::int32_t& state = *tls_state;
  // Unsigned arithmetic makes the 32-bit wrap well defined; signed overflow would not be.
  const std::uint32_t next = static_cast<std::uint32_t>(state) * 214013u + 2531011u;
  state = static_cast<std::int32_t>(next);
  return static_cast<int>((next >> 16) & 0x7FFF);
}

std::int32_t Rand_Range(std::int32_t lo, std::int32_t hi) {
  if (lo == hi) return lo;
  const std::int32_t asked_lo = lo;
  const std::int32_t asked_hi = hi;
  if (lo > hi) {
    const std::int32_t t = lo;
    lo = hi;
    hi = t;
  }
  // The width is taken in 64 bits so that a range over the whole 32-bit
  // span neither overflows nor divides by zero; every narrower range gives
  // the same results as 32-bit arithmetic.
  const std::int64_t width = static_cast<std::int64_t>(hi) - lo + 1;
  const std::int64_t r = Rand_Next();
  // For 1 to 100 a raw 32767 leaves 67, giving 68. A raw value never exceeds 32767, so wider
  // ranges reach only lo + 32767.
  const auto value = static_cast<std::int32_t>(lo + r % width);
  return tls_hook ? tls_hook(tls_hook_user, asked_lo, asked_hi, value) : value;
}

int Rand_Chance(int percent) { return Rand_Range(1, 100) <= percent ? 1 : 0; }

int Rand_Percent() { return Rand_Range(0, 100); }

int Rand_Coin() { return Rand_Range(0, 100) & 1; }

namespace {
std::uint32_t aux_state = 1;
}  // namespace

int Rand_NextAux() {
  aux_state = aux_state * 214013u + 2531011u;
  return static_cast<int>((aux_state >> 16) & 0x7FFF);
}

void Rand_ResetAux() { aux_state = 1; }
