// Entry points of the network mode that are not built yet, and the state
// of the peer link that the shell touches.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

struct PeerLinkState {
  HWND socket_window = nullptr;
  std::uint32_t connections[2] = {};
  std::uint8_t link_up = 0;
  std::uint8_t record_exchange = 0;  // 1 in the tournament-record exchange mode
  std::uint8_t handshake_stage = 0;  // bit 0 set at the start; 3 = both ready
  std::uint32_t received_commands = 0;
  std::uint8_t exchange_flags[2] = {};
  std::uint8_t both_ready = 0;
  std::uint32_t mode_word = 0;  // bits 0-1: how internet mode was entered
};
extern PeerLinkState PeerLink;

// The team data sent to the peer at a match start: school, director,
// managers and players back to back, then the match seed.
constexpr int PEER_EXCHANGE_BYTES = 58985;
extern std::uint8_t PeerExchangeBuffer[PEER_EXCHANGE_BYTES];

// Clears the lobby and link state, all but the mode word.
void Net_ClearLinkState();

int Net_CreateSocketWindow(int create);
// Prepares the peer data of a game loaded for an internet match.
void Net_InitPeerMatch();
void Net_PrepareUserRecord();
int Net_ExchangeTeamData();
