// Framed replies of any bytes into the lobby client on a fake session (its
// requests recorded, no chat window, no socket): every handler stays within
// its tables, and no reply that this client did not ask for moves the match
// handshake on.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "net/context.h"
#include "net/lobby_client.h"
#include "net/socket_window.h"
#include "platform/headless.h"
#include "platform/win_user.h"

namespace {

int g_sent = 0;
bool Sender(const NetMessage&) {
  ++g_sent;
  return true;
}

#define Check(ok) CheckAt(ok, #ok)
void CheckAt(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_lobby_session: %s\n", what);
  std::abort();
}

void Setup(std::uint8_t shape) {
  Net_ResetState();
  LobbyView v;
  v.chat_exists = [] { return true; };
  v.append_log = [](const char* name, const char* text, COLORREF, COLORREF, std::uint32_t, std::uint32_t, int,
                    const ChatMessage*) { Check(std::strlen(name) <= 16 && std::strlen(text) <= 256); };
  v.show_received_message = [](int slot) { Check(slot >= 0 && slot < 128); };
  v.show_received_request = [](int slot) { Check(slot >= 0 && slot < 128); };
  Lobby_SetView(v);
  Lobby_SetSender(Sender);
  NetCtx.mode = NET_MODE_LOBBY;
  NetCtx.lobby_connected = 1;
  NetCtx.link_connected[NET_LINK_LOBBY] = 1;
  Lobby_ResetTables();
  // A room table of up to three rooms and, by the shape, already in room 0.
  LobbySession& l = NetCtx.lobby;
  l.room_count = shape % 4;
  for (int i = 0; i < l.room_count; ++i) {
    l.rooms[i].capacity = 1 + i * 60;
    l.rooms[i].kind = i == 2 ? 1 : 0;
  }
  if ((shape & 4) && l.room_count > 0) {
    l.current_room = 0;
    l.slot_count = l.rooms[0].capacity;
  }
}

void Invariants() {
  const LobbySession& l = NetCtx.lobby;
  Check(l.room_count >= 0 && l.room_count <= 16);
  // A later room table may be shorter: lookups check the room again.
  Check(l.current_room >= -1 && l.current_room < 16);
  const RoomEntry* room = Lobby_CurrentRoom();
  Check(room == nullptr || (l.current_room < l.room_count && room == &l.rooms[l.current_room]));
  Check(l.slot_count >= 0 && l.slot_count <= 128);
  // Nothing was asked and nothing accepted: no step of the handshake.
  Check(l.opponent_ready == 0);
  Check(!Lobby_RequestPending() && !Lobby_AwaitingOpponent());
  Check(NetCtx.client_side == 0 && NetCtx.peer_address == 0);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) Check(m.message != NET_MSG_PEER_LINK && m.message != 1058);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool once = [] {
    platform::Headless_Reset();
    return true;
  }();
  (void)once;
  if (size == 0) return 0;
  Setup(data[0]);
  ++data;
  --size;
  auto m = std::make_unique<NetMessage>();
  while (size > 0) {
    const long took = NetMsg_Read(data, size, *m);
    if (took <= 0) break;
    Lobby_HandleReply(*m);
    Invariants();
    data += took;
    size -= static_cast<std::size_t>(took);
  }
  platform::Headless_ClearMessageBoxLog();
  return 0;
}
