// The lobby client: the requests the socket window builds and sends to the
// lobby server (messages 1044 to 1059 in lobby mode), the handlers of its
// replies, the keep-alive and the match handshake that turns an accepted
// request into a peer link.
//
// Every reply passes its check (net/wire/validate.h) before its handler
// reads it; counts are clamped to what the payload holds, rooms and slots
// are looked up only within the tables.
#pragma once

#include <cstdint>

#include "net/chat.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/requests.h"
#include "net/wire/codec.h"
#include "platform/win_sock.h"

// Seconds without a lobby send after which the keep-alive goes out.
constexpr std::int32_t LOBBY_STANDBY_SECONDS = 300;
// The longest chat line read from the input box.
constexpr int LOBBY_CHAT_INPUT_MAX = 239;

// What the lobby client asks of the chat window and the member boxes. The
// network driver installs the chat window's functions; tests install
// recorders. A missing entry does nothing (and answers false or 0).
struct LobbyView {
  bool (*chat_create)(int create) = nullptr;
  bool (*chat_exists)() = nullptr;
  void (*append_log)(const char* name, const char* text, COLORREF name_colour, COLORREF text_colour,
                     std::uint32_t date_code, std::uint32_t time_of_day, int kind, const ChatMessage* item) = nullptr;
  void (*refill_members)() = nullptr;
  void (*show_notices)() = nullptr;
  void (*show_kind1_notices)() = nullptr;
  void (*show_received_message)(int slot) = nullptr;
  void (*show_received_request)(int slot) = nullptr;
  void (*close_sent_request)() = nullptr;
  // The chat input's text (at most size - 1 bytes, terminated); its length.
  int (*read_input)(char* out, int size) = nullptr;
  void (*clear_input)() = nullptr;
  void (*enable_send)(bool enable) = nullptr;
  // A new connection: the first notice set is to be shown again.
  void (*mark_first_notices)() = nullptr;
  // The room choice again after a cancelled wait for the opponent.
  bool (*room_loop)() = nullptr;
};
void Lobby_SetView(const LobbyView& view);

// Where the requests go: by default the lobby socket (Net_Send). Tests
// record them instead. Returns true when the message went out.
using LobbySender = bool (*)(const NetMessage& m);
void Lobby_SetSender(LobbySender sender);

// No room, no room choice, an empty member table, the first notices to be
// shown, no request or wait of the handshake under way.
void Lobby_ResetTables();

// Runs the request's builder (1045, 1056, 1057 and unknown numbers do
// nothing), then the trace line with its name.
void Lobby_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam);
// The socket layer's delivery of a whole reply on the lobby socket.
void Lobby_DispatchReply(SOCKET s);
// One reply: trace line, check, handler.
void Lobby_HandleReply(const NetMessage& m);
// The graceful close of the lobby socket.
void Lobby_Disconnect();

// Seconds from the last send to now by date code and time of day (a
// different date counts as the next day).
std::int32_t Lobby_SecondsSince(std::int32_t now_date, std::int32_t now_seconds, std::uint32_t last_date,
                                std::uint32_t last_seconds);

// The handshake's state, for the driver and tests.
bool Lobby_RequestPending();      // this client asked someone and has no answer yet
bool Lobby_AwaitingOpponent();    // this client accepted and waits for the host
// A peer address and port a link may use: a unicast address, port 1 to 65535.
bool Lobby_PeerUsable(std::uint32_t address, std::uint32_t port);

// The room the client is in, or null.
const RoomEntry* Lobby_CurrentRoom();

// Starts the peer link after an agreed match: 1 on the side that accepted
// (it connects to the requester), 0 on the requester (it listens on its own
// listen port). Posts 1026 to the socket window.
void Net_StartPeerLink(int client);
