/*
 * Holds the network mode's shared state and puts it back to defaults, either the connection fields
 * alone or everything.
 */
#include "net/context.h"

NetContext NetCtx;
LockstepState Lockstep;

void Net_ClearLinkState() {
  NetContext& c = NetCtx;
  c.chat_server = NetAddress{{}, 0, static_cast<std::int32_t>(NET_LOBBY_DEFAULT_PORT)};
  c.record_exchange = 0;
  c.direct_connection = 0;
  c.client_side = 0;
  c.peer_address = 0;
  c.peer_port = 0;
  c.lobby_connected = 0;
  c.lobby_socket = 0;
  c.login_pending = 0;
  c.login_result = 0;
  c.room_selection = -5;
  for (int i = 0; i < 3; ++i) {
    c.link_connected[i] = 0;
    c.link_socket[i] = 0;
  }
  // A fresh session also restores the -1 markers, such as current_room and message_partner, which
  // zeroing would lose.
  c.lobby = LobbySession{};
}

void Net_ResetState() {
  NetCtx = NetContext{};
  Lockstep = LockstepState{};
}
