// The director's orders and the exchange state of the match in progress,
// as the command dispatcher, the sequencer and the peer link write them.
#pragma once

#include <cstdint>

// The match state written by the sequencer and the dispatcher.
struct MatchOrderState {
  // MatchSetup: [0] 255 after the data-select screen, [4] the user's side
  // (0 = the user's team bats first), [26] tournament mode; its MatchKind
  // (byte 3) is ActiveMatchKind of the command enabling.
  std::uint8_t setup[27] = {};
  std::int8_t order_code = -1;  // -1 none, else 0..77
  std::uint8_t substitution_open = 0;
  std::uint8_t lineup_request = 0;  // 1, 11, 21, 31 sent; + 1 refused, + 2 accepted
  std::uint8_t timeout_request = 0;
  std::uint8_t timeout = 0;
  std::uint8_t half_inning = 0;  // even: the side batting first bats
  std::uint8_t runner_on[3] = {};  // 1 while a runner stands on first, second, third
};
extern MatchOrderState MatchOrders;

constexpr int MATCH_SETUP_USER_SIDE = 4;
constexpr int MATCH_SETUP_TOURNAMENT_MODE = 26;
