// Helpers for the generation tests: counting the draws a call makes, and
// finding a seed whose first draws have a wanted shape.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "media/random.h"

namespace gentest {

// Number of raw values `f` draws from the game generator.
template <class F>
std::uint64_t Draws(F&& f) {
  const std::uint64_t before = RandDrawCount;
  f();
  return RandDrawCount - before;
}

// An independent copy of the generator's arithmetic, so that a test can
// look ahead at what a seed will draw without touching the game state.
class Stream {
 public:
  explicit Stream(std::int32_t seed) : state_(static_cast<std::uint32_t>(seed)) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  int Range(int lo, int hi) {
    if (lo == hi) return lo;
    if (lo > hi) std::swap(lo, hi);
    return lo + Next() % (hi - lo + 1);
  }

 private:
  std::uint32_t state_;
};

// The first seed from 0 up whose stream satisfies `pred`.
inline std::optional<std::int32_t> FindSeed(const std::function<bool(Stream&)>& pred,
                                            std::int32_t limit = 2000000) {
  for (std::int32_t seed = 0; seed < limit; ++seed) {
    Stream s(seed);
    if (pred(s)) return seed;
  }
  return std::nullopt;
}

}  // namespace gentest
