// Table runner for the computer manager's decision steps: each case sets
// up the situation, forces the draws and checks the bits of one order word
// and the bounds of every draw.
#pragma once

#include <memory>

#include "manager_fixture.h"

namespace matchtest {

struct StepCase {
  const char* name;
  int insight;
  std::function<void(ManagerHarness&)> set;
  std::vector<std::int32_t> forced;  // DrawScript::kKeep keeps a draw's value
  std::int32_t bits;                 // expected bits of the word under the mask
  Draws draws;                       // expected (low, high) of every draw
  std::function<void(ManagerHarness&)> check = nullptr;
};

enum class Word { Offence, Defence };

inline void RunStepCases(void (*step)(MatchContext&), Word word, std::int32_t mask, const std::vector<StepCase>& cases) {
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", insight " + std::to_string(c.insight));
    auto h = std::make_unique<ManagerHarness>();
    h->m.manager.insight = c.insight;
    if (c.set) c.set(*h);
    DrawScript script(c.forced);
    step(h->m);
    const std::int32_t w = word == Word::Offence ? h->m.atBat.offenceWord : h->m.atBat.defenceWord;
    EXPECT_EQ(w & mask, c.bits);
    EXPECT_EQ(script.draws(), c.draws);
    if (c.check) c.check(*h);
  }
}

constexpr std::int32_t K = DrawScript::kKeep;

}  // namespace matchtest
