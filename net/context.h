// The network mode's shared state: the context with the mode word and the
// driver's fields, the lobby's session state and the lockstep state of an
// internet match. Plain data; the parts of the mode that fill and read each
// field say how.
#pragma once

#include <cstdint>

#include "match/lockstep.h"
#include "net/wire/records.h"
#include "platform/win_types.h"

// Mode values in the low two bits of the mode word. The peer link's host
// side writes 5 for a moment while it closes the lobby connection (its low
// bits still say lobby).
constexpr std::uint32_t NET_MODE_INFO = 0;
constexpr std::uint32_t NET_MODE_LOBBY = 1;
constexpr std::uint32_t NET_MODE_PEER = 2;
constexpr std::uint32_t NET_MODE_CLOSING_LOBBY = 5;

// The three links, by the mode that uses them.
constexpr int NET_LINK_INFO = 0;
constexpr int NET_LINK_LOBBY = 1;
constexpr int NET_LINK_PEER = 2;

constexpr std::uint32_t NET_LOBBY_DEFAULT_PORT = 9122;

struct NetAddress {
  char host[64] = {};      // host name; empty: this machine
  std::uint32_t ipv4 = 0;  // network byte order
  std::int32_t port = 0;
};

// The client's lobby state.
struct LobbySession {
  RoomEntry rooms[16] = {};
  std::int32_t room_count = 0;
  std::uint8_t rooms_ready = 0;
  std::int32_t current_room = -1;  // -1 none, -2 the room list was cancelled in no room
  std::int16_t room_choice = -1;
  NetUserRecord members[128] = {};
  std::int32_t slot_count = 0;
  std::uint8_t members_ready = 0;
  std::uint32_t own_identity[2] = {};
  std::int32_t own_slot = 0;
  char accepted_opponent[16] = {};           // accepting side: the requester's handle name
  std::uint32_t requester_identity[2] = {};  // requesting side: who accepted
  char requester_name[16] = {};
  std::uint16_t requester_port = 0;
  std::uint8_t opponent_ready = 0;
  char incoming_text[256] = {};
  char outgoing_text[256] = {};
  std::int32_t message_partner = -1;
};

struct NetContext {
  HINSTANCE instance = nullptr;  // stored by Net_InitPeerMatch
  HWND owner = nullptr;          // the NetLoop window, owner of every window of the mode
  std::uint32_t mode = NET_MODE_INFO;

  HWND socket_window = nullptr;
  std::uint8_t class_registered = 0;
  NetAddress info_server{};
  NetAddress chat_server{{}, 0, static_cast<std::int32_t>(NET_LOBBY_DEFAULT_PORT)};
  NetAddress own_host{};
  // The page asked of the information server, set when the mode starts.
  char page_name[32] = {};
  std::uint8_t record_exchange = 0;    // 1 in the tournament-record exchange mode
  std::uint8_t direct_connection = 0;  // the user ticked the direct-connection box
  std::int32_t client_side = 0;        // 1 connects to the peer, 0 listens
  std::uint32_t peer_address = 0;      // network byte order; 0 on the host side
  std::int32_t peer_port = 0;
  std::uint8_t lobby_connected = 0;
  std::uint32_t lobby_socket = 0;
  std::uint8_t login_pending = 0;
  std::int32_t login_result = 0;
  std::int32_t room_selection = -5;  // -5 waiting, -6 cancelled, 0 entered, -1 occupied, -2 full

  // The link slots of the socket layer, by NET_LINK_*.
  std::uint8_t link_connected[3] = {};
  std::uint32_t link_socket[3] = {};

  LobbySession lobby{};
  // The own member record and, behind it, the internet record book sent
  // with the login.
  LoginPayload own{};
};
extern NetContext NetCtx;

// The exchange state of an internet match (match/lockstep.h).
extern LockstepState Lockstep;

// True while the peer link is up.
inline bool Net_PeerLinkUp() { return NetCtx.link_connected[NET_LINK_PEER] != 0; }

// Clears the connection fields when the network mode starts; the instance,
// owner, socket window, class flag and the own record stay.
void Net_ClearLinkState();
// Everything back to its state at program start.
void Net_ResetState();
