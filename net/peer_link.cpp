/*
 * Runs the link between the two machines of an internet match, from connecting or listening
 * through login and chat to the match's own packets. Requests of this side go through
 * Vs_DispatchRequest to the client or host branch, and received messages through
 * VsClient_DispatchReply or VsHost_DispatchCommand, which check them first. Data chunks gather in
 * g_transfer and reach Net_OnPeerPacket through the socket window once complete. A start function
 * must come first: it installs the dispatchers and waits, pumping messages, until the login.
 * Handlers and waits meet in the flags of PeerLinkStatus, NetCtx and Lockstep.
 */
#include "net/peer_link.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "app/shell/frame.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "match/flow/internet.h"
#include "media/sys_util.h"
#include "net/boxes.lines.h"
#include "net/clock.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/peer_chat.h"
#include "net/peer_data.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/trace.h"
#include "net/wire/validate.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

PeerLinkState PeerLinkStatus;

namespace {

constexpr UINT_PTR kHostTimer = 0x5E01;
constexpr UINT kHostTickMs = 1000;

PeerTransfer g_transfer;  // the one packet coming in
// The host's connections that have not logged in, with the tick of their accept.
std::map<SOCKET, DWORD> g_unlogged;

// The link's own records until the program binds the match's.
std::uint32_t g_own_seed = 0;
std::uint8_t g_own_setup[26] = {};
std::int8_t g_own_order = -1;
std::uint8_t g_own_request = 0;
std::uint8_t g_own_busy = 0;
// None of these pointers is ever null: they start at the link's own records, and
// Peer_BindMatchRecords puts those back for each one left out. The code below therefore
// dereferences them unchecked.
PeerMatchRecords g_peer_link_records{&g_own_seed, g_own_setup, &g_own_order, &g_own_request, &g_own_busy};

constexpr int kSetupBytes = 26;
constexpr int kSetupKind = 3;
constexpr int kSetupUserSide = 4;
constexpr std::uint8_t kInternetMatch = 7;

// The internet match the link serves, while one runs.
MatchContext* g_match = nullptr;

// The shell's own part of a received answer: the answer into the request
// byte, the menu command to the main frame.
class ShellSink : public PeerMatchSink {
 public:
  bool OwnSubstitutionBusy() const override { return *g_peer_link_records.substitution_open != 0; }
  void RequestAnswered(int answer, int menu_command) override {
    // A refusal (2, 12, 22, 32) ends the own request.
    if (answer % 10 == 2 && g_match != nullptr) Siai_NetSubstitutionDone(*g_match);
    *g_peer_link_records.lineup_request = static_cast<std::uint8_t>(answer);
    // SendMessageA runs the menu command before it returns, so the answer has to be in the request
    // byte by now.
    if (MainFrame.frame != nullptr && IsWindow(MainFrame.frame))
      SendMessageA(MainFrame.frame, WM_COMMAND, static_cast<WPARAM>(menu_command), 0);
  }
};
ShellSink g_shell_sink;
// Null means the shell's sink; Sink() makes that choice for each packet and control code.
PeerMatchSink* g_sink = nullptr;

bool HaveSocketWindow();

// Makes LinkUp report a lost link once the pump has seen the program quit. Attaching a match or
// resetting the link clears it.
bool g_quit_seen = false;

// The peer's substitutions into the running match; the rest as the shell's.
// They only set what the match's frame applies in its substitution phases.
class ContextSink final : public PeerMatchSink {
 public:
  bool OwnSubstitutionBusy() const override { return g_shell_sink.OwnSubstitutionBusy(); }
  void RequestAnswered(int answer, int menu_command) override { g_shell_sink.RequestAnswered(answer, menu_command); }
  void PinchHitter(int player) override {
    if (g_match != nullptr) Siai_NetReceivedPinchHitter(*g_match, player);
  }
  void PinchRunner(std::uint8_t base, std::uint8_t player) override {
    if (g_match != nullptr) Siai_NetReceivedPinchRunner(*g_match, base, player);
  }
  void FieldingAssignment(const std::int8_t (&entries)[9], int phase) override {
    if (g_match != nullptr) Siai_NetReceivedFielding(*g_match, entries, phase);
  }
  void OpponentSubstitutionOver() override {
    if (g_match != nullptr) Siai_NetOpponentSubstitutionOver(*g_match);
  }
};
ContextSink g_context_sink;

class NetMatchLink final : public PeerLink {
 public:
  void SendControl(int code) override { Net_SendControlCode(static_cast<std::int8_t>(code)); }
  void SendOrder(int command, std::uint32_t step) override {
    Net_SendMatchCommandAt(static_cast<std::int8_t>(command), step);
  }
  void SendTactics(const std::uint8_t* block) override {
    // The pointer must lead to a whole TacticsBlock, since its full size is copied.
    TacticsBlock b{};
    std::memcpy(&b, block, sizeof b);
    Net_SendTactics(b);
    // The own change (or the window's closing) has gone: this side may
    // signal and synchronise again.
    if (g_match != nullptr) Siai_NetSubstitutionDone(*g_match);
  }
  void SendSync() override { Net_SendSync(); }
  // One round: what has arrived is dispatched; with nothing waiting, the
  // thread sleeps until a message (a socket event among them) comes.
  void WaitRound() override {
    // A negative result means quitting. Returning at once keeps the thread from going to sleep in
    // Msg_Wait for a message that may not come.
    if (Msg_Pump() < 0) {
      g_quit_seen = true;
      return;
    }
    Msg_Wait();
    if (Msg_Pump() < 0) g_quit_seen = true;
  }
  bool LinkUp() const override { return !g_quit_seen && HaveSocketWindow() && Net_PeerLinkUp(); }
  void Trace(const char* text) override { Net_DebugLog(text); }
  void ShowMessage(const char* text) override { MessageBoxA(nullptr, text, "", MB_OK); }
  // Null detaches the match and returns packets to the shell's sink. Either way, a sink set
  // earlier with Peer_SetMatchSink is replaced.
  void Attach(MatchContext* m) override {
    g_match = m;
    g_quit_seen = false;
    g_sink = m != nullptr ? static_cast<PeerMatchSink*>(&g_context_sink) : nullptr;
  }
};
NetMatchLink g_match_link;

PeerMatchSink& Sink() { return g_sink != nullptr ? *g_sink : g_shell_sink; }

HWND SocketWindow() { return NetCtx.socket_window; }
bool HaveSocketWindow() { return NetCtx.socket_window != nullptr && IsWindow(NetCtx.socket_window); }

void PeerLinkTrace(const char* text) { Net_DebugLog(text); }

SOCKET PeerSocket() { return static_cast<SOCKET>(NetCtx.link_socket[NET_LINK_PEER]); }

// The received message of a record as a NetMessage (bounded by the payload).
std::unique_ptr<NetMessage> Received(SOCKET s) {
  const NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return nullptr;
  // The handlers work on a copy, so the message stays valid even when one of them closes the
  // connection it came from.
  auto m = std::make_unique<NetMessage>();
  m->header = r->rxHeader;
  m->length = r->rxLength;
  std::memcpy(m->payload, r->rxPayload, std::min<std::size_t>(r->rxLength, NET_MAX_PAYLOAD));
  return m;
}

bool SendTo(SOCKET s, const NetMessage& m) {
  if (s == 0 || NetSock_Find(s) == nullptr) return false;
  return Net_Send(s, m);
}

// Something the peer sent cannot be used: the link goes down as if the peer
// had closed it, and the lost-link path runs.
void PeerLinkLinkFault(SOCKET s) {
  PeerLinkTrace("peer link fault: closing\n");
  // A half-received packet is dropped first, so its bytes cannot be joined to the first chunk of a
  // later link.
  g_transfer = PeerTransfer{};
  if (s != 0 && NetSock_Find(s) != nullptr) Net_OnClose(s);
}

// The mode stands at closing only while the lobby socket is closed and then returns to the peer
// mode. A direct connection has no lobby to close, and because the flag is set at the end, a
// second call returns at once.
void CloseLobbyConnection() {
  PeerLinkTrace("//チャットサーバーのソケットを削除 \n"_sj);
  if (NetCtx.direct_connection) return;
  NetCtx.mode = NET_MODE_CLOSING_LOBBY;
  if (NetSocketRecord* r = NetSock_Find(static_cast<SOCKET>(NetCtx.lobby_socket)); r != nullptr && NetCtx.lobby_connected)
    Net_CloseConnection(r);
  NetCtx.lobby_connected = 0;
  NetCtx.lobby_socket = 0;
  NetCtx.link_connected[NET_LINK_LOBBY] = 0;
  NetCtx.link_socket[NET_LINK_LOBBY] = 0;
  NetCtx.mode = NET_MODE_PEER;
  NetCtx.direct_connection = 1;
}

// --- Chat lines ---

void BuildOwnLine(ChatMessage& line, const char* text) {
  // The whole block goes over the link, so it is zeroed first; otherwise the unused ends of its
  // text fields would carry leftovers of the stack.
  std::memset(&line, 0, sizeof line);
  line.kind = CHAT_KIND_LINE;
  line.name_colour = NetCtx.own.user.name_colour;
  line.text_colour = NetCtx.own.user.text_colour;
  line.date_code = static_cast<std::uint32_t>(Net_DateCode());
  line.seconds = static_cast<std::uint32_t>(Net_SecondsOfDay());
  std::memcpy(line.handle_name, NetCtx.own.user.handle_name, sizeof line.handle_name);
  line.handle_name[sizeof line.handle_name - 1] = '\0';
  std::snprintf(line.text, sizeof line.text, "%s", text);
}

// The text of the own input box for a line: empty when nothing to send.
bool TakeOwnLine(ChatMessage& line) {
  char text[256] = {};
  if (!PeerChat_TakeInput(text, sizeof text)) return false;
  BuildOwnLine(line, text);
  return true;
}

// Own and received lines both end here. The fixed-size fields are read with their sizes as bounds,
// because a peer's text need not have a terminator.
void AppendLine(const ChatMessage& line) {
  char name[17] = {};
  char text[257] = {};
  NetRead_Text(line.handle_name, sizeof line.handle_name, name);
  NetRead_Text(line.text, sizeof line.text, text);
  VsChat_AppendLine(name, text, line.name_colour, line.text_colour, line.date_code, line.seconds);
}

// --- Chunks of a packet ---

// One trace line per chunk of a packet too long for one message (the team
// data), so a trace shows how a long packet crossed the link.
void ChunkTrace(const char* way, std::uint16_t type, std::uint32_t chunk, std::uint32_t total) {
  if (total <= NET_MAX_PAYLOAD) return;
  char line[96];
  std::snprintf(line, sizeof line, "//peer chunk %s ID(%d) SIZE(%u) TOTAL(%u)\n", way, type, chunk, total);
  PeerLinkTrace(line);
}

// The first parameter packs the type into its low 16 bits and the length into the next 16, so a
// packet can have at most 65535 bytes: type 2 with 300 bytes would be 0x012C0002. The data is cut
// into messages until the offset reaches the total. A chunk that cannot be built or sent ends the
// loop with the rest unsent.
void SendData(std::uint32_t code, WPARAM wparam, LPARAM lparam) {
  const SOCKET s = PeerSocket();
  const auto type = static_cast<std::uint16_t>(wparam & 0xFFFF);
  const auto total = static_cast<std::uint32_t>((wparam >> 16) & 0xFFFF);
  const auto* data = reinterpret_cast<const std::uint8_t*>(lparam);
  if (s == 0 || data == nullptr || total == 0) return;
  auto m = std::make_unique<NetMessage>();
  for (std::uint32_t offset = 0; offset < total;) {
    const std::uint32_t chunk = Peer_BuildDataChunk(*m, code, type, data, total, offset, Lockstep.check_value);
    if (chunk == 0 || !SendTo(s, *m)) break;
    ChunkTrace("sent", type, chunk, total);
    offset += chunk;
  }
  char line[96];
  std::snprintf(line, sizeof line,
                code == CC_VSDATA ? "//●データ送信 ID(%d) SIZE(%d) RAND(%08x)\n"_sj
                                  : "//●データ送信 ID(%d) SIZE(%d) RAND(%08x) \n"_sj,
                type, static_cast<int>(total), Lockstep.check_value);
  PeerLinkTrace(line);
}

void OnData(SOCKET s, const NetMessage& m) {
  // A sync packet brings the peer's check value, which later sends of this side then carry in
  // their chunks.
  if (m.header.param == PEER_TYPE_SYNC) Lockstep.check_value = m.header.check_value;
  const PeerFeed fed = PeerTransfer_Feed(g_transfer, m);
  if (fed != PeerFeed::Rejected)
    ChunkTrace("received", static_cast<std::uint16_t>(m.header.param), m.header.word12, m.header.word8);
  switch (fed) {
    case PeerFeed::Incomplete:
      return;
    case PeerFeed::Rejected:
      PeerLinkLinkFault(s);
      return;
    case PeerFeed::Complete:
      break;
  }
  char line[96];
  std::snprintf(line, sizeof line, "//●データ受信 ID(%d) SIZE(%d) RAND(%08x) \n"_sj, g_transfer.type,
                static_cast<int>(g_transfer.total), Lockstep.check_value);
  PeerLinkTrace(line);
  // The receiver frees the packet (Net_OnPeerPacket).
  auto* packet = new std::vector<std::uint8_t>(std::move(g_transfer.buffer));
  const WPARAM wparam = (static_cast<WPARAM>(g_transfer.total) << 16) | g_transfer.type;
  // The transfer is emptied before the dispatch, because the handler runs inside SendMessageA and
  // another chunk may come in before it returns.
  g_transfer = PeerTransfer{};
  // With a socket window the packet's ownership passes to Net_OnPeerPacket; without one it has to
  // be freed here.
  if (HaveSocketWindow())
    SendMessageA(SocketWindow(), NET_MSG_PEER_PACKET, wparam, reinterpret_cast<LPARAM>(packet));
  else
    delete packet;
}

// The last parameter points to four bytes holding the code, not to the code itself. The kind is
// written into the header after Peer_BuildControl, so it has the last word over that field.
void SendControl(std::uint32_t code, WPARAM kind, LPARAM block) {
  const SOCKET s = PeerSocket();
  if (s == 0 || block == 0) return;
  std::int32_t control = 0;
  std::memcpy(&control, reinterpret_cast<const void*>(block), 4);
  auto m = std::make_unique<NetMessage>();
  Peer_BuildControl(*m, code, control);
  m->header.param = static_cast<std::int32_t>(kind);
  SendTo(s, *m);
}

void OnControl(const NetMessage& m) {
  if (!HaveSocketWindow()) return;
  std::int32_t block = static_cast<std::int32_t>(m.header.control);
  // The pointer leads to a local variable, which works only because SendMessageA returns after the
  // message is handled; a posted message would find it gone.
  SendMessageA(SocketWindow(), NET_MSG_PEER_CONTROL, static_cast<WPARAM>(m.header.param),
               reinterpret_cast<LPARAM>(&block));
}

// --- Client side ---

void VsClient_SendLogin() {
  const SOCKET s = NetSock.client.socket;
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return;
  auto m = std::make_unique<NetMessage>();
  Peer_BuildLogin(*m, CC_LOGIN, r->peerUser);
  // A successful send only starts the login. It is complete when the host's CCR_VSLOGIN sets
  // login_done, which VsClient_Start waits for.
  if (Net_Send(s, *m)) return;
  const int answer = MessageBoxA(nullptr,
                                 Sj("相手側(サーバー側)にログインできませんでした。\n相手側(サーバー側)の準備がまだ完了して"
                                    "いない事が考えられます。\n再接続しますか？"),
                                 Sj("ログインエラー"), MB_OKCANCEL | MB_ICONINFORMATION);
  if (answer == IDOK) {
    // The record is looked up again because messages are dispatched while the box is open, and the
    // connection may have closed in the meantime.
    if (NetSocketRecord* now = NetSock_Find(s)) {
      now->txStage = STAGE_IDLE;
      now->busy = 0;
    }
    // Either flag ends the login wait in VsClient_Start: this one leads to a new connection,
    // give_up to the failed end.
    PeerLinkStatus.retry_login = 1;
  } else {
    PeerLinkStatus.give_up = 1;
  }
}

// The own line is not shown here. The host sends it back as CCR_VSCHAT, and the client's log shows
// it when that arrives.
void VsClient_SendChat() {
  const SOCKET s = NetSock.client.socket;
  if (NetSock_Find(s) == nullptr) return;
  ChatMessage line;
  if (!TakeOwnLine(line)) return;
  auto m = std::make_unique<NetMessage>();
  Peer_BuildChat(*m, CC_CHATMSG, line);
  PeerChat_EnableSend(false);
  SendTo(s, *m);
  PeerChat_EnableSend(true);
}

// Without a connection no answer can come, so the link ends at once. Otherwise the host's
// CCR_VSLOGOUT brings the end, in VsClient_DispatchReply.
void VsClient_SendLogout() {
  const SOCKET s = NetSock.client.socket;
  if (NetSock_Find(s) == nullptr) {
    Net_Terminate(0);
    return;
  }
  auto m = std::make_unique<NetMessage>();
  Peer_BuildLogout(*m, CC_LOGOUT, 1);
  PeerLinkStatus.cut_by_opponent = 0;
  SendTo(s, *m);
}

// --- Host side ---

// Forgets the connections that closed by themselves.
void PruneUnlogged() {
  // erase returns the following entry, so the iterator stays valid when an entry goes.
  for (auto it = g_unlogged.begin(); it != g_unlogged.end();)
    it = NetSock_Find(it->first) == nullptr ? g_unlogged.erase(it) : std::next(it);
}

void CloseUnlogged(SOCKET s) {
  g_unlogged.erase(s);
  if (NetSocketRecord* r = NetSock_Find(s)) Net_CloseConnection(r);
}

void CALLBACK HostTick(HWND, UINT, UINT_PTR, DWORD) {
  PruneUnlogged();
  const DWORD now = GetTickCount();
  // The late sockets are collected first, because CloseUnlogged erases from the map that the loop
  // walks through. The unsigned difference also holds when the tick count wraps: from 0xFFFFFF00
  // to 0x100 is 512 ms.
  std::vector<SOCKET> late;
  for (const auto& [s, since] : g_unlogged)
    if (now - since >= PEER_LOGIN_GRACE_SECONDS * 1000) late.push_back(s);
  for (SOCKET s : late) {
    PeerLinkTrace("no login within 30 seconds: closing\n");
    CloseUnlogged(s);
  }
}

// The first login wins: its connection becomes the peer link, all other ways in are closed, and
// the sender's own record goes back as the confirmation. The login flag that WaitForLogin watches
// is set last.
void VsHost_OnLogin(SOCKET s, const NetMessage& m) {
  if (PeerSocket() != 0) return;  // the opponent is in; nobody else logs in
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return;
  std::memcpy(&r->peerUser, m.payload, sizeof r->peerUser);
  // This must come before the remaining connections are closed below, or the opponent's would be
  // closed with them.
  g_unlogged.erase(s);
  NetCtx.link_socket[NET_LINK_PEER] = static_cast<std::uint32_t>(s);
  NetCtx.link_connected[NET_LINK_PEER] = 1;
  // Nobody else gets in: the listening socket and every other connection close.
  if (NetSock.listener.socket != 0) TCP_Close(NetSock.listener);
  // Copied out because each CloseUnlogged erases an entry of the map.
  std::vector<SOCKET> others;
  for (const auto& [other, since] : g_unlogged) others.push_back(other);
  for (SOCKET other : others) CloseUnlogged(other);
  if (HaveSocketWindow()) KillTimer(SocketWindow(), kHostTimer);
  auto reply = std::make_unique<NetMessage>();
  NetUserRecord user;
  std::memcpy(&user, m.payload, sizeof user);
  Peer_BuildLogin(*reply, CCR_VSLOGIN, user);
  SendTo(s, *reply);
  PeerLinkStatus.login_done = 1;
}

// The line goes back to the client unchanged, since the client shows its own lines only from this
// echo.
void VsHost_OnChat(SOCKET s, const NetMessage& m) {
  ChatMessage line;
  std::memcpy(&line, m.payload, sizeof line);
  auto reply = std::make_unique<NetMessage>();
  Peer_BuildChat(*reply, CCR_VSCHAT, line);
  SendTo(s, *reply);
  AppendLine(line);
}

// The host's own line appears in its log at once, whether or not the opponent is still connected;
// only the sending needs a connection.
void VsHost_SendChat() {
  ChatMessage line;
  if (!TakeOwnLine(line)) return;
  const SOCKET s = PeerSocket();
  PeerChat_EnableSend(false);
  AppendLine(line);
  if (NetSock_Find(s) != nullptr) {
    auto m = std::make_unique<NetMessage>();
    Peer_BuildChat(*m, CCR_VSCHAT, line);
    SendTo(s, *m);
  }
  PeerChat_EnableSend(true);
}

// The 1 in the reply tells the client that this is the answer to its own logout, so no cut by the
// opponent is reported there. On this side the flag is set, and the chat window reports the cut
// when it closes.
void VsHost_OnLogout(SOCKET s) {
  auto reply = std::make_unique<NetMessage>();
  Peer_BuildLogout(*reply, CCR_VSLOGOUT, 1);
  SendTo(s, *reply);
  PeerLinkStatus.cut_by_opponent = 1;
}

// The 0 in the message makes the client record a cut by its opponent, the reverse of
// VsHost_OnLogout.
void VsHost_SendLogout() {
  const SOCKET s = PeerSocket();
  if (NetSock_Find(s) == nullptr) {
    Net_Terminate(0);
    return;
  }
  auto m = std::make_unique<NetMessage>();
  Peer_BuildLogout(*m, CCR_VSLOGOUT, 0);
  PeerLinkStatus.cut_by_opponent = 0;
  SendTo(s, *m);
  // The host expects no answer to its logout, so it posts the end to itself and finishes this call
  // first.
  if (HaveSocketWindow()) PostMessageA(SocketWindow(), NET_MSG_END, 0, 2);
}

// Waits in rounds of 180 seconds on the clock of the network mode; the
// timer wakes the wait every second and closes silent connections.
enum class HostWait { LoggedIn, Cancelled, Gone };

HostWait WaitForLogin() {
  // The cancel button counts only while the waiting box is open. After the first round the box is
  // gone, and the question below is the way to stop.
  bool box = NetWait_Window() != nullptr;
  for (;;) {
    PeerLinkStatus.wait_start = Net_ClockSeconds();
    PeerLinkStatus.login_done = 0;
    bool timed_out = false;
    const bool alive = Net_WaitUntil([&] {
      if (PeerLinkStatus.login_done) return true;
      if (box && NetWait_IsCancelled()) return true;
      timed_out = Net_ClockSeconds() - PeerLinkStatus.wait_start >= PEER_HOST_WAIT_SECONDS;
      return timed_out;
    });
    if (!alive) return HostWait::Gone;
    // The login is tested before the cancel, so an opponent who got in just as the user cancelled
    // is kept.
    if (PeerLinkStatus.login_done) return HostWait::LoggedIn;
    if (box && NetWait_IsCancelled()) return HostWait::Cancelled;
    NetWait_Close();
    box = false;
    const int answer = MessageBoxA(nullptr, Sj("対戦相手からの反応がありませんでした。\nこのまま相手の接続を待ちますか？\n"),
                                   Sj("対戦相手の反応なし"), MB_OKCANCEL | MB_ICONQUESTION);
    if (answer != IDOK) return HostWait::Cancelled;
    // The socket window may have gone while the question was open, and another round would then
    // have nothing to wait on.
    if (!HaveSocketWindow()) return HostWait::Gone;
  }
}

// A new link starts with nothing of the last one.
void BeginLink() {
  PeerLinkStatus.cut_by_opponent = 0;
  PeerOwn = PeerOwnBlocks{};
  g_transfer = PeerTransfer{};
  g_unlogged.clear();
}

// Ends the link, returns to the information mode and gives false, so VsHost_Start can return its
// result directly.
bool HostFails() {
  Net_Terminate(0);
  NetCtx.mode = NET_MODE_INFO;
  return false;
}

}  // namespace

// --- Starts ---

bool VsClient_Start() {
  // The dispatchers are set before a socket exists, so even the first message of the new link
  // finds them.
  Net_SetPeerDispatchers(VsClient_DispatchReply, VsHost_DispatchCommand);
  BeginLink();
  PeerLinkTrace("インターネットモード開始"_sj);
  // Reading stays off while connecting. Each way out of this function, and the step after a
  // successful connection, turns it on again.
  Net_SetReading(false);
  NetWait_Show(Sj("対戦相手のマシンを探しています"));
  if (NetWait_IsCancelled()) {
    NetWait_Close();
    Net_SetReading(true);
    Net_Terminate(1);
    return false;
  }
  NetCtx.mode = NET_MODE_PEER;
  bool box = true;
  for (;;) {
    // Connect.
    if (!TCP_Socket(NetSock.client) || !TCP_Select(NetSock.client, 1, SocketWindow(), NET_MSG_SOCKET)) {
      if (box) NetWait_Close();
      break;
    }
    sockaddr_in address{};
    address.sin_addr.s_addr = NetCtx.peer_address;
    char line[96];
    std::snprintf(line, sizeof line, "アドレス(%08x)ポート(%d)に接続\n"_sj, NetCtx.peer_address, NetCtx.peer_port);
    PeerLinkTrace(line);
    TCP_Connect(NetSock.client, 1, NetCtx.peer_port, address);
    // The wait ends when the link is up, when the user cancels, or with false when waiting is no
    // longer possible. A cancel counts even if the link came up in the same moment.
    const bool alive =
        Net_WaitUntil([&] { return Net_PeerLinkUp() || (box && NetWait_IsCancelled()); });
    if (!alive || (box && NetWait_IsCancelled())) {
      if (box) NetWait_Close();
      break;
    }
    Net_SetReading(true);
    // The lobby is left only once the opponent's machine has been reached, so a failed attempt
    // keeps that connection. On a retry direct_connection is already set and this is skipped.
    if (!NetCtx.direct_connection) CloseLobbyConnection();
    if (box) NetWait_Close();
    box = false;
    // Log in.
    PeerLinkTrace("//ログインする \n"_sj);
    // The flags are cleared before the request is posted, since handling it sets them.
    PeerLinkStatus.retry_login = PeerLinkStatus.give_up = PeerLinkStatus.login_done = 0;
    // Posted so that the login runs from within the wait below, including the question it asks
    // when the send fails.
    PostMessageA(SocketWindow(), CSM_REQ_LOGIN, 0, 0);
    // A link that drops before the answer ends the wait as a giving up.
    const bool answered = Net_WaitUntil(
        [] { return PeerLinkStatus.login_done || PeerLinkStatus.retry_login || PeerLinkStatus.give_up || !Net_PeerLinkUp(); });
    // A retry starts over with a new socket: the disconnect closes the old one and frees its
    // records. The waiting box does not come back.
    if (answered && PeerLinkStatus.retry_login) {
      VsClient_Disconnect();
      continue;
    }
    // The wait also ends on giving up or on a dropped link, so its success alone does not prove a
    // login.
    if (!answered || !PeerLinkStatus.login_done || !Net_PeerLinkUp()) {
      VsClient_Disconnect();
      break;
    }
    PeerLinkTrace("//チャットウインドウの作成 \n"_sj);
    if (PeerChat_Create(1)) {
      Net_BeginPeerMatch();
      return true;
    }
    Net_Terminate(0);
    return false;
  }
  Net_SetReading(true);
  Net_Terminate(0);
  NetCtx.mode = NET_MODE_INFO;
  return false;
}

// Opens the listening socket, lets the lobby announce it, and waits for a login before the chat
// window and the match begin. Failures after the socket exists go through HostFails, which also
// restores the mode.
bool VsHost_Start() {
  Net_SetPeerDispatchers(VsClient_DispatchReply, VsHost_DispatchCommand);
  BeginLink();
  PeerLinkTrace("インターネットモード開始"_sj);
  NetWait_Show(Sj("対戦準備をしています。"));
  PeerLinkTrace("//サーバーTCPソケットの初期化 \n"_sj);
  if (!TCP_Socket(NetSock.listener)) {
    NetWait_Close();
    Net_Terminate(0);
    return false;
  }
  NetCtx.mode = NET_MODE_PEER;
  PeerLinkTrace("//サーバーTCPソケットの非同期通知設定 \n"_sj);
  sockaddr_in address{};
  char line[64];
  std::snprintf(line, sizeof line, "ポート(%d)で受信待機\n"_sj, NetCtx.peer_port);
  // The notification is set up before the socket listens, so the first connection attempt cannot
  // slip by without an event.
  if (!TCP_Select(NetSock.listener, 0, SocketWindow(), NET_MSG_LISTEN)) {
    NetWait_Close();
    return HostFails();
  }
  PeerLinkTrace(line);
  if (!TCP_Bind(NetSock.listener, 0, NetCtx.peer_port, address) || !TCP_Listen(NetSock.listener, 0)) {
    NetWait_Close();
    return HostFails();
  }
  PeerLinkTrace("//対戦サーバー起動通知 START\n"_sj);
  // The lobby hears of the host only after the listening has begun, because the opponent may
  // connect as soon as it is told. The mode is switched to the lobby just for this message.
  if (!NetCtx.direct_connection) {
    NetCtx.mode = NET_MODE_LOBBY;
    SendMessageA(SocketWindow(), CSM_VSSERVERREADY, 0, 0);
    NetCtx.mode = NET_MODE_PEER;
  }
  NetWait_Close();
  // With a connection already there no box is shown, and WaitForLogin then runs without a cancel
  // button.
  if (NetSock_Count() == 0) NetWait_Show(Sj("対戦相手の接続を待っています"));
  // The timer has to run before the wait: its messages wake the wait every second, so the time
  // limit is tested even when nothing else arrives.
  SetTimer(SocketWindow(), kHostTimer, kHostTickMs, HostTick);
  const HostWait waited = WaitForLogin();
  if (HaveSocketWindow()) KillTimer(SocketWindow(), kHostTimer);
  if (waited == HostWait::Gone) {
    NetWait_Close();
    return HostFails();
  }
  PeerLinkTrace("//対戦サーバー起動通知 END\n"_sj);
  // After a cancel or a timeout the lobby connection is kept; only a login gives it up.
  if (waited == HostWait::LoggedIn) CloseLobbyConnection();
  NetWait_Close();
  if (waited == HostWait::Cancelled) return HostFails();
  if (PeerChat_Create(0)) {
    PeerLinkTrace("//対戦開始 \n"_sj);
    Net_BeginPeerMatch();
    return true;
  }
  return HostFails();
}

bool Net_StartPeerSide() { return NetCtx.client_side ? VsClient_Start() : VsHost_Start(); }

void Net_BeginPeerMatch() {
  // Net_ExchangeTeamData later sets the play mode to none, so the present one is kept here.
  PeerLinkStatus.kept_play_mode = static_cast<std::uint8_t>(System_PlayMode(Game_State().system));
  if (HWND top = Holder(HOLDER_TOPMENU).frame; top != nullptr && IsWindow(top)) Frame_Close(top);
  Screen_Host().RequestScene(SCENE_INTERNET_MATCH);
}

// --- Dispatch ---

void VsClient_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case CSM_REQ_LOGIN:
      VsClient_SendLogin();
      break;
    case CSM_REQ_LOGOUT:
      VsClient_SendLogout();
      break;
    case CSM_REQ_CHATMSG:
      VsClient_SendChat();
      break;
    case CSM_VSDATA:
      SendData(CC_VSDATA, wparam, lparam);
      break;
    case CSM_VSCONTROL:
      SendControl(CC_VSCONTROL, wparam, lparam);
      break;
    default:
      break;
  }
}

// The same requests as on the client, sent out with the CCR codes of the host. There is no login
// case, because only the client logs in.
void VsHost_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case CSM_REQ_LOGOUT:
      PeerLinkTrace("【 CSM_REQ_LOGOUT 】\n"_sj);
      VsHost_SendLogout();
      break;
    case CSM_REQ_CHATMSG:
      PeerLinkTrace("【 CSM_REQ_CHATMSG 】\n"_sj);
      VsHost_SendChat();
      break;
    case CSM_VSDATA:
      SendData(CCR_VSDATA, wparam, lparam);
      break;
    case CSM_VSCONTROL:
      SendControl(CCR_VSCONTROL, wparam, lparam);
      break;
    default:
      break;
  }
}

// The side is read anew for each request, so client_side must be settled before the first one is
// posted.
void Vs_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (NetCtx.client_side)
    VsClient_DispatchRequest(msg, wparam, lparam);
  else
    VsHost_DispatchRequest(msg, wparam, lparam);
}

// A data chunk that fails its check cannot be part of any packet: the
// link can no longer be trusted.
static bool BadChunk(SOCKET s, const NetMessage& m, std::uint32_t data_code) {
  // Only data chunks take the link down; a message of another kind that fails its check is dropped
  // and the link goes on.
  if (m.header.code != data_code) return false;
  PeerLinkLinkFault(s);
  return true;
}

void VsClient_DispatchReply(SOCKET s) {
  auto m = Received(s);
  if (m == nullptr) return;
  if (!NetCheck_PeerCommand(*m, false)) {
    BadChunk(s, *m, CCR_VSDATA);
    return;
  }
  switch (m->header.code) {
    case CCR_VSLOGIN:
      PeerLinkStatus.login_done = 1;
      break;
    case CCR_VSCHAT: {
      ChatMessage line;
      std::memcpy(&line, m->payload, sizeof line);
      AppendLine(line);
      break;
    }
    case CCR_VSLOGOUT:
      // 0 means that the host ended the match, 1 that it answers this side's own logout. Only the
      // first makes the chat window report a cut.
      PeerLinkStatus.cut_by_opponent = m->header.param == 0 ? 1 : 0;
      Net_Terminate(0);
      break;
    case CCR_VSDATA:
      OnData(s, *m);
      break;
    case CCR_VSCONTROL:
      OnControl(*m);
      break;
    default:
      break;
  }
}

void VsHost_DispatchCommand(SOCKET s) {
  auto m = Received(s);
  if (m == nullptr) return;
  // Before the login the peer socket is 0, so the second test keeps an empty slot from matching.
  // Apart from the login, a connection that is not the opponent's has no effect here, and its bad
  // chunks cannot bring the link down.
  const bool from_peer = s == PeerSocket() && s != 0;
  if (!NetCheck_PeerCommand(*m, true)) {
    if (from_peer) BadChunk(s, *m, CC_VSDATA);
    return;
  }
  switch (m->header.code) {
    case CC_LOGIN:
      PeerLinkTrace("【 CC_LOGIN 】\n"_sj);
      VsHost_OnLogin(s, *m);
      break;
    case CC_CHATMSG:
      PeerLinkTrace("【 CC_CHATMSG 】\n"_sj);
      if (from_peer) VsHost_OnChat(s, *m);
      break;
    case CC_LOGOUT:
      PeerLinkTrace("【 CC_LOGOUT 】\n"_sj);
      if (from_peer) VsHost_OnLogout(s);
      break;
    case CC_VSDATA:
      if (from_peer) OnData(s, *m);
      break;
    case CC_VSCONTROL:
      if (from_peer) OnControl(*m);
      break;
    default:
      break;
  }
}

void VsHost_OnListenEvent(SOCKET s, LPARAM event_word) {
  // The accept does not hand back the new connection, so it is found as the one record that was
  // not in this list before.
  std::vector<SOCKET> before;
  for (NetSocketRecord* r = NetSock_First(); r != nullptr; r = NetSock_Next(r)) before.push_back(r->socket);
  Net_OnListenEvent(s, event_word);
  if (WSAGETSELECTEVENT(event_word) != FD_ACCEPT) return;
  // Connections that have closed by themselves are removed first, or one of them would block the
  // next caller.
  PruneUnlogged();
  for (NetSocketRecord* r = NetSock_First(); r != nullptr; r = NetSock_Next(r)) {
    if (std::find(before.begin(), before.end(), r->socket) != before.end()) continue;
    const SOCKET fresh = r->socket;
    // One connection without a login at a time, and none once the opponent is in.
    if (!g_unlogged.empty() || PeerSocket() != 0) {
      PeerLinkTrace("a second connection: closing\n");
      Net_CloseConnection(r);
    } else {
      g_unlogged[fresh] = GetTickCount();
    }
    // One accept adds one connection. Stopping here also means that a record just closed is not
    // used to find the next one.
    break;
  }
  // The accept marks the link up; only the login makes a connection the link.
  if (PeerSocket() == 0) NetCtx.link_connected[NET_LINK_PEER] = 0;
}

// --- Disconnecting ---

void VsClient_Disconnect() {
  g_transfer = PeerTransfer{};
  // Without a client socket there is nothing to close, so repeated calls, such as from the chat
  // window after a failed login, do no harm.
  if (NetSock.client.socket == 0) return;
  TCP_Close(NetSock.client);
  NetSock_FreeAll();
  NetCtx.link_connected[NET_LINK_PEER] = 0;
  NetCtx.link_socket[NET_LINK_PEER] = 0;
}

// With a record only that connection closes and the listener stays. With null everything closes,
// the listener included; that loop ends only because Net_CloseConnection takes the record off the
// list. Both ways empty the peer's slot.
void VsHost_Disconnect(NetSocketRecord* record) {
  g_transfer = PeerTransfer{};
  if (record != nullptr) {
    g_unlogged.erase(record->socket);
    Net_CloseConnection(record);
  } else {
    while (NetSocketRecord* r = NetSock_First()) Net_CloseConnection(r);
    if (NetSock.listener.socket != 0) TCP_Close(NetSock.listener);
    NetSock_FreeAll();
    g_unlogged.clear();
  }
  NetCtx.link_connected[NET_LINK_PEER] = 0;
  NetCtx.link_socket[NET_LINK_PEER] = 0;
}

void Net_ClosePeerChat() { PeerChat_Close(); }

// --- The match's senders ---

int Net_SendControlCode(std::int8_t code) {
  if (!HaveSocketWindow()) return 0;
  // The code is widened because SendControl reads four bytes through the pointer. The local
  // variable is enough, since the message is handled before SendMessageA returns.
  std::int32_t block = code;
  return static_cast<int>(
      SendMessageA(SocketWindow(), NET_MSG_SEND_CONTROL, PEER_CONTROL_KIND, reinterpret_cast<LPARAM>(&block)));
}

namespace {
// The length has to fit into 16 bits. The data is read during the call, so a caller may pass a
// local block.
int SendPacket(std::uint16_t type, const void* data, std::uint32_t length) {
  if (!HaveSocketWindow()) return -1;
  SendMessageA(SocketWindow(), NET_MSG_SEND_DATA, (static_cast<WPARAM>(length) << 16) | type,
               reinterpret_cast<LPARAM>(data));
  return 0;
}
}  // namespace

int Net_SendMatchCommand(std::int8_t order) { return Net_SendMatchCommandAt(order, Lockstep.exchange_step); }

int Net_SendMatchCommandAt(std::int8_t order, std::uint32_t exchange_step) {
  if (!HaveSocketWindow()) return -1;
  const OrderCommand c = Peer_MakeOrder(order, exchange_step);
  char line[64];
  std::snprintf(line, sizeof line, "//試合コマンド送信( %d )\n"_sj, c.command);
  PeerLinkTrace(line);
  return SendPacket(PEER_TYPE_ORDER, &c, sizeof c);
}

int Net_SendTactics(const TacticsBlock& block) {
  // The block is kept because an answer to a later request from the peer is built from it, with a
  // new code.
  PeerOwn.tactics = block;
  return SendPacket(PEER_TYPE_TACTICS, &PeerOwn.tactics, sizeof PeerOwn.tactics);
}

int Net_SendSync() {
  PeerOwn.sync = Peer_MakeSyncQuery();
  // -1 stands for no answer yet. It is set before the query leaves, so that an arriving answer is
  // not overwritten.
  Lockstep.sync_answer = -1;
  SyncBlock query = PeerOwn.sync;
  return SendPacket(PEER_TYPE_SYNC, &query, sizeof query);
}

// Unlike Net_SendSync this leaves PeerOwn.sync and sync_answer alone, so answering the peer does
// not disturb an own query that is still open.
int Net_SendSyncReply(const SyncBlock& block) {
  SyncBlock reply = block;
  return SendPacket(PEER_TYPE_SYNC, &reply, sizeof reply);
}

// --- Received packets and control codes ---

void Net_OnPeerPacket(WPARAM wparam, LPARAM buffer) {
  // The packet belongs to this function from here on and is freed on each return.
  std::unique_ptr<std::vector<std::uint8_t>> packet(reinterpret_cast<std::vector<std::uint8_t>*>(buffer));
  if (packet == nullptr) return;
  const auto type = static_cast<std::uint16_t>(wparam & 0xFFFF);
  const auto length = static_cast<std::uint32_t>((wparam >> 16) & 0xFFFF);
  if (packet->size() != length) return;
  PeerReply reply;
  const PeerHandled handled =
      Peer_OnPacket(Lockstep, PeerOwn, type, packet->data(), length, Sink(), PeerReceiveTeam, reply);
  // The bytes are freed before the message box and the replies; the reply holds its own blocks, so
  // nothing below needs them.
  packet.reset();
  if (handled == PeerHandled::BadTeam) {
    MessageBoxA(nullptr, kLinePeerTeamBroken, Sj("ルーデン２"),
                MB_OK | MB_ICONINFORMATION);
  }
  // Bad team data ends the link just as other faults do; it only shows a message first.
  if (handled != PeerHandled::Ok) {
    PeerLinkLinkFault(PeerSocket());
    return;
  }
  if (reply.type == PEER_TYPE_TACTICS) Net_SendTactics(reply.tactics);
  if (reply.type == PEER_TYPE_SYNC) Net_SendSyncReply(reply.sync);
}

void Net_OnControlMessage(WPARAM kind, LPARAM block) {
  if (kind != static_cast<WPARAM>(PEER_CONTROL_KIND) || block == 0) return;
  std::int32_t code = 0;
  std::memcpy(&code, reinterpret_cast<const void*>(block), 4);
  Net_OnControlCode(Lockstep, code, Sink());
}

void Net_OnPeerMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == NET_MSG_PEER_PACKET)
    Net_OnPeerPacket(wparam, lparam);
  else if (msg == NET_MSG_PEER_CONTROL)
    Net_OnControlMessage(wparam, lparam);
}

// Null brings the shell's sink back. The attached match is not changed by this.
void Peer_SetMatchSink(PeerMatchSink* sink) { g_sink = sink; }

PeerLink& Net_MatchLink() { return g_match_link; }

// --- Team exchange ---

void Net_PlaceTeamsAsClient() {
  // The client's team stands in slot A and the host's in slot B on both machines, so both play the
  // same match. Here the own team is therefore the first, and in Net_PlaceTeamsAsHost the received
  // one.
  MatchTeamSlot& first = MatchTeam_Slot(MATCH_SLOT_A);
  MatchTeamSlot& second = MatchTeam_Slot(MATCH_SLOT_B);
  std::memcpy(&first.school, PeerSendTeam.school, sizeof first.school);
  std::memcpy(&first.director, PeerSendTeam.director, sizeof first.director);
  std::memcpy(static_cast<void*>(first.managers.data()), PeerSendTeam.managers, sizeof first.managers);
  std::memcpy(static_cast<void*>(first.team.data()), PeerSendTeam.players, sizeof first.team);
  std::memcpy(&second.school, PeerReceiveTeam.school, sizeof second.school);
  std::memcpy(&second.director, PeerReceiveTeam.director, sizeof second.director);
  std::memcpy(static_cast<void*>(second.managers.data()), PeerReceiveTeam.managers, sizeof second.managers);
  std::memcpy(static_cast<void*>(second.team.data()), PeerReceiveTeam.players, sizeof second.team);
}

void Net_PlaceTeamsAsHost() {
  MatchTeamSlot& first = MatchTeam_Slot(MATCH_SLOT_A);
  MatchTeamSlot& second = MatchTeam_Slot(MATCH_SLOT_B);
  std::memcpy(&first.school, PeerReceiveTeam.school, sizeof first.school);
  std::memcpy(&first.director, PeerReceiveTeam.director, sizeof first.director);
  std::memcpy(static_cast<void*>(first.managers.data()), PeerReceiveTeam.managers, sizeof first.managers);
  std::memcpy(static_cast<void*>(first.team.data()), PeerReceiveTeam.players, sizeof first.team);
  std::memcpy(&second.school, PeerSendTeam.school, sizeof second.school);
  std::memcpy(&second.director, PeerSendTeam.director, sizeof second.director);
  std::memcpy(static_cast<void*>(second.managers.data()), PeerSendTeam.managers, sizeof second.managers);
  std::memcpy(static_cast<void*>(second.team.data()), PeerSendTeam.players, sizeof second.team);
}

// The client speaks first and chooses the seed. The host waits for that team, takes over its seed
// and sends its own team back, so both sides end with the same seed. Then the match setup and the
// lockstep counters start from zero. The result is -1 when the window or the link is lost.
int Net_ExchangeTeamData() {
  if (!HaveSocketWindow()) return -1;
  const auto received = [] { return Lockstep.team_data_received != 0; };
  int side = 0;
  if (NetCtx.client_side) {
    const std::uint32_t seed = timeGetTime();
    PeerSendTeam.seed = seed;
    *g_peer_link_records.seed = seed;
    // A posted message is handled after this line, so the pointer must stay valid until then;
    // PeerSendTeam is a global for the whole run.
    PostMessageA(SocketWindow(), NET_MSG_SEND_DATA, (static_cast<WPARAM>(sizeof(PeerTeamData)) << 16) | PEER_TYPE_TEAM,
                 reinterpret_cast<LPARAM>(&PeerSendTeam));
    if (!Net_WaitUntil(received, NET_LINK_PEER)) return -1;
    Net_PlaceTeamsAsClient();
    side = 0;
  } else {
    if (!Net_WaitUntil(received, NET_LINK_PEER)) return -1;
    *g_peer_link_records.seed = PeerReceiveTeam.seed;
    PeerSendTeam.seed = PeerReceiveTeam.seed;
    // The team goes out only when the message is handled, so PeerSendTeam, its seed included, must
    // not change before that.
    PostMessageA(SocketWindow(), NET_MSG_SEND_DATA, (static_cast<WPARAM>(sizeof(PeerTeamData)) << 16) | PEER_TYPE_TEAM,
                 reinterpret_cast<LPARAM>(&PeerSendTeam));
    Net_PlaceTeamsAsHost();
    side = 1;
  }
  System_SetPlayMode(Game_State().system, PLAY_MODE_NONE);
  // Bytes left at zero keep their defaults; only two are set. On the host byte 3 becomes 7 and
  // byte 4 becomes 1, on the client byte 4 stays 0.
  std::memset(g_peer_link_records.setup, 0, kSetupBytes);
  g_peer_link_records.setup[kSetupKind] = kInternetMatch;
  g_peer_link_records.setup[kSetupUserSide] = static_cast<std::uint8_t>(side);
  std::memset(Lockstep.opponent_ready, 0, sizeof Lockstep.opponent_ready);
  std::memset(Lockstep.own_ready, 0, sizeof Lockstep.own_ready);
  Lockstep.match_step = 0;
  Lockstep.receive_step = 0;
  return 0;
}

void Siai_SendNetSignal(int signal) { Net_SendControlCode(static_cast<std::int8_t>(signal)); }

void Siai_SendOrderCommand() {
  const std::int8_t code = *g_peer_link_records.order_code;
  // A running match handles the order itself, with its random scope held around the call. Without
  // one, the order goes straight to the peer with the current exchange step.
  if (g_match != nullptr) {
    MatchRandScope scope(*g_match);
    Siai_NetSignClicked(*g_match, code);
  } else {
    Net_SendMatchCommand(code);
  }
}

void Siai_SendLineupBlock() {
  TacticsBlock block{};
  block.code = *g_peer_link_records.lineup_request;
  // A request: the match takes back its ready signal and waits for the
  // change, so that it falls between the same two pitches on both sides.
  const int code = block.code;
  // The match is put on hold before the request leaves, so the peer's answer cannot find it still
  // running on.
  if (g_match != nullptr && (code == 1 || code == 11 || code == 21 || code == 31)) Siai_NetSubstitutionAsked(*g_match);
  Net_SendTactics(block);
}

void Peer_BindMatchRecords(const PeerMatchRecords& records) {
  // Pointers are stored, not values, so the bound records must outlive the binding. A null entry
  // falls back to the link's own record.
  g_peer_link_records =
      PeerMatchRecords{records.seed ? records.seed : &g_own_seed, records.setup ? records.setup : g_own_setup,
                       records.order_code ? records.order_code : &g_own_order,
                       records.lineup_request ? records.lineup_request : &g_own_request,
                       records.substitution_open ? records.substitution_open : &g_own_busy};
}

const PeerMatchRecords& Peer_MatchRecords() { return g_peer_link_records; }

// Only the state is cleared: sockets stay open, and the bound match records remain bound.
void PeerLink_Reset() {
  PeerLinkStatus = PeerLinkState{};
  PeerOwn = PeerOwnBlocks{};
  g_transfer = PeerTransfer{};
  g_unlogged.clear();
  g_sink = nullptr;
  g_match = nullptr;
  g_quit_seen = false;
}
