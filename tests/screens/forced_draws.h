// Forced draws of the game's generator for the walk's tests: the first
// unused rule whose bounds match answers a draw; every other draw keeps the
// generator's value. The bounds of every draw are kept.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "media/random.h"

struct Forced {
  struct Rule {
    int lo, hi, value;
    bool used = false;
  };
  std::vector<Rule> rules;
  std::vector<std::pair<int, int>> asked;
  static std::int32_t Hook(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
    auto* f = static_cast<Forced*>(user);
    f->asked.emplace_back(lo, hi);
    for (Rule& r : f->rules) {
      if (!r.used && r.lo == lo && r.hi == hi) {
        r.used = true;
        return r.value;
      }
    }
    return value;
  }
};

// The hook in place for a scope.
class ForcedScope {
 public:
  explicit ForcedScope(Forced& f) { Rand_SetDrawHook(&Forced::Hook, &f); }
  ~ForcedScope() { Rand_SetDrawHook(nullptr, nullptr); }
  ForcedScope(const ForcedScope&) = delete;
  ForcedScope& operator=(const ForcedScope&) = delete;
};
