// A peer link that is up and brings nothing: for an internet match whose
// pitch is already synchronised, or a copy waiting on a peer that never
// answers. A test may act inside each blocking round.
#pragma once

#include <cstdint>
#include <functional>

#include "match/services.h"

namespace matchtest {

class QuietLink final : public PeerLink {
 public:
  void SendControl(int) override {}
  void SendOrder(int, std::uint32_t) override {}
  void SendTactics(const std::uint8_t*) override {}
  void SendSync() override {}
  void WaitRound() override {
    if (onWait) onWait();
  }
  bool LinkUp() const override { return true; }
  std::function<void()> onWait;
};

}  // namespace matchtest
