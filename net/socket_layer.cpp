/*
 * Turns the socket window's events into whole messages and back, with one record per connection
 * holding both directions' progress. A read passes through Net_BeginMessage and Net_OnRecv into
 * Net_FeedBytes, which fills header, length and payload in turn until Net_RecvStaged hands the
 * message to the dispatcher of the current mode. Net_Send fills a record's transmit fields and
 * walks the same stages, with Net_OnWritable resuming wherever the socket would block. The code
 * shares the record list and NetCtx, whose mode selects the framing, the dispatcher and the link.
 * Message boxes, waits and dispatchers can run other events in between, so a record pointer held
 * across them may be stale.
 */
#include "net/socket_layer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "media/sys_util.h"
#include "net/clock.h"
#include "net/trace.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

NetSockets NetSock;

namespace {

// Held by pointer so that a record keeps its address when the vector grows: rxTarget and txPart
// point into the record itself.
std::vector<std::unique_ptr<NetSocketRecord>> g_records;  // in order of creation
// Pairs one WSAStartup with one WSACleanup however often Net_Winsock is called.
bool g_winsock_started = false;
// While false, Net_BeginMessage starts no message, Net_OnRecv drops what it just read and
// Net_FeedBytes puts its unread rest back into the carry.
bool g_reading = true;
NetRawTarget g_raw;
std::function<bool(SOCKET)> g_info_sender;
NetDispatcher g_lobby = nullptr;
NetDispatcher g_peer_client = nullptr;
NetDispatcher g_peer_host = nullptr;

void Status(TcpSocket& s, const char* text) { std::snprintf(s.status, sizeof s.status, "%s", text); }

void StatusError(TcpSocket& s) {
  std::snprintf(s.status, sizeof s.status, "TCP_Close:WSAGetLastError(%d)", WSAGetLastError());
}

void SocketLayerBox(const char* text, const char* caption) {
  MessageBoxA(nullptr, Sj(text), Sj(caption), MB_OK | MB_ICONINFORMATION);
}

// Only the low two bits choose the link and the framing. Net_OnClose compares the whole mode word
// instead, so a further bit set there suppresses its box and end message.
std::uint32_t LowMode() { return NetCtx.mode & 3u; }

// The trace line of a lobby request going out.
const char* SendTrace(std::uint32_t code) {
  switch (code) {
    case CC_STANDBY:
      return "【 ClientSend CC_STANDBY 】";
    case CC_LOGIN:
      return "【 ClientSend CC_LOGIN 】";
    case CC_ROOM:
      return "【 ClientSend CC_ROOM 】";
    case CC_CHATMSG:
      return "【 ClientSend CC_CHATMSG 】";
    case CC_ROOMINFO:
      return "【 ClientSend CC_ROOMINFO 】";
    case CC_LIST:
      return "【 ClientSend CC_LIST 】";
    case CC_MSGSEND:
      return "【 ClientSend CC_MSGSEND 】";
    case CC_MSGRECV:
      return "【 ClientSend CC_MSGRECV 】";
    case CC_VSREQSEND:
      return "【 ClientSend CC_VSREQSEND 】";
    case CC_VSREQRECV:
      return "【 ClientSend CC_VSREQRECV 】";
    case CC_LOG:
      return "【 ClientSend CC_LOG 】";
    case CC_VSSERVERREADY:
      return "【 ClientSend CC_VSSERVERREADY 】";
    case CC_LOGOUT:
      return "【 ClientSend CC_LOGOUT 】";
    case CC_ROOMOUT:
      return "【 ClientSend CC_ROOMOUT 】";
    default:
      return nullptr;
  }
}

// The address is stored as it comes, so it must already be in network byte order, while the port
// is given in host order. An address of 0 means every local interface, which TCP_Bind relies on.
sockaddr_in AddressOf(std::uint32_t ipv4, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<u_short>(port));
  a.sin_addr.s_addr = ipv4;
  return a;
}

// The server address of the link the mode is setting up.
sockaddr_in LinkAddress() {
  switch (LowMode()) {
    case NET_MODE_INFO:
      return AddressOf(NetCtx.info_server.ipv4, NetCtx.info_server.port);
    case NET_MODE_LOBBY:
      return AddressOf(NetCtx.chat_server.ipv4, NetCtx.chat_server.port);
    default:
      return AddressOf(NetCtx.peer_address, NetCtx.peer_port);
  }
}

void InitRecord(NetSocketRecord& r) {
  std::memset(&r.peerUser, 0, sizeof r.peerUser);
  r.firstWritePending = 1;
  r.rxStage = r.txStage = STAGE_IDLE;
  r.rxExpected = r.rxCount = r.txPartLength = r.txPartSent = r.carryCount = 0;
  r.readPending = 0;
}

// The lobby link is also kept in two fields of its own; changing a link through this function
// keeps both copies equal.
void SetLink(int link, bool connected, SOCKET s) {
  NetCtx.link_connected[link] = connected ? 1 : 0;
  NetCtx.link_socket[link] = static_cast<std::uint32_t>(s);
  if (link == NET_LINK_LOBBY) {
    NetCtx.lobby_connected = NetCtx.link_connected[link];
    NetCtx.lobby_socket = NetCtx.link_socket[link];
  }
}

// Sends what is left of the part in progress: until it is complete, the
// socket would block, or the send fails. -1 failed, 0 would block, 1 done.
int PushPart(NetSocketRecord& r) {
  // send may take fewer bytes than offered, so txPartSent remembers the position. If 40 of a
  // 64-byte header go out and the socket then blocks, the next call offers the last 24 from offset
  // 40.
  while (r.txPartSent < r.txPartLength) {
    const int n =
        send(r.socket, reinterpret_cast<const char*>(r.txPart) + r.txPartSent, r.txPartLength - r.txPartSent, 0);
    if (n == SOCKET_ERROR) return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
    r.txPartSent += n;
  }
  return 1;
}

bool OnPeerLink(SOCKET s) {
  return LowMode() == NET_MODE_PEER || NetCtx.link_socket[NET_LINK_PEER] == static_cast<std::uint32_t>(s);
}

// Starts the next queued message of a record whose last send is done.
bool StartQueued(SOCKET s) {
  // An empty queue counts as success, because Net_SendStaged passes this result on as that of the
  // message just finished.
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr || r->queueCount == 0) return true;
  const NetMessage& m = r->queue[r->queueHead];
  r->txHeader = m.header;
  r->txLength = m.length;
  std::memcpy(r->txPayload, m.payload, m.length);
  // The slot is released before sending starts: if the message goes out at once, Net_SendStaged
  // comes back here for the next one and must find the head already moved. The index wraps, so
  // slot 63 is followed by slot 0.
  r->queueHead = (r->queueHead + 1) % NET_PEER_SEND_QUEUE;
  --r->queueCount;
  r->busy = 1;
  r->txStage = STAGE_HEADER;
  r->txHeader.sender = NetCtx.own.user.reserved_0;
  return Net_AdvanceStage(s, 2);
}

// The link a record serves fails: as if the other side had closed.
void LinkFault(SOCKET s) { Net_OnClose(s); }

}  // namespace

// --- TcpSocket ---

TcpSocket::TcpSocket() { Status(*this, "NoError"); }

bool TCP_Socket(TcpSocket& s) {
  const SOCKET h = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (h == INVALID_SOCKET) {
    // 0 stands for no socket throughout this wrapper; TCP_Close returns at once on it.
    s.socket = 0;
    Status(s, "ソケットが作成できませんでした"_sj);
    return false;
  }
  s.socket = h;
  Status(s, "TCP_Socket");
  return true;
}

// Besides choosing the events, WSAAsyncSelect makes the socket non-blocking. The would-block
// handling in PushPart and Net_OnRecv depends on that.
bool TCP_Select(TcpSocket& s, int client, HWND window, UINT message) {
  const long events =
      client ? (FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE) : (FD_READ | FD_WRITE | FD_ACCEPT | FD_CLOSE);
  if (WSAAsyncSelect(s.socket, window, message, events) == SOCKET_ERROR) {
    StatusError(s);
    return false;
  }
  Status(s, "TCP_Select");
  return true;
}

// A client is not bound here and gets its local port from the system when it connects. A failed
// bind closes the socket, so the caller must start again from TCP_Socket.
bool TCP_Bind(TcpSocket& s, int client, int port, sockaddr_in& address) {
  if (client) return true;
  address = AddressOf(0, port);
  if (bind(s.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
    Status(s, "バインドできませんでした"_sj);
    TCP_Close(s);
    return false;
  }
  Status(s, "TCP_Bind");
  return true;
}

bool TCP_Listen(TcpSocket& s, int client) {
  if (client) return true;
  if (listen(s.socket, SOMAXCONN) == SOCKET_ERROR) {
    Status(s, "キューを作成できませんでした"_sj);
    TCP_Close(s);
    return false;
  }
  Status(s, "TCP_Listen");
  return true;
}

// The caller must have filled sin_addr; only the other fields are set here. The result is true in
// every case and so does not tell whether a connection came about.
bool TCP_Connect(TcpSocket& s, int client, int port, sockaddr_in& address) {
  if (client == 1) {
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    std::memset(address.sin_zero, 0, sizeof address.sin_zero);
    connect(s.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);  // completes as FD_CONNECT
  }
  Status(s, "TCP_Connect");
  return true;
}

void TCP_Close(TcpSocket& s) {
  if (s.socket == 0) return;
  if (shutdown(s.socket, SD_SEND) == SOCKET_ERROR) StatusError(s);
  if (shutdown(s.socket, SD_BOTH) == SOCKET_ERROR) StatusError(s);
  if (closesocket(s.socket) == SOCKET_ERROR) StatusError(s);
  s.socket = 0;
  Status(s, "TCP_Close");
}

// Starting twice or stopping twice does nothing the second time.
bool Net_Winsock(int start) {
  if (!start) {
    if (g_winsock_started) WSACleanup();
    g_winsock_started = false;
    return true;
  }
  if (g_winsock_started) return true;
  WSADATA data{};
  if (WSAStartup(MAKEWORD(2, 0), &data) != 0) return false;
  // Startup has succeeded by now even if the version differs, so it has to be undone before giving
  // up.
  if (data.wVersion != MAKEWORD(2, 0)) {
    WSACleanup();
    return false;
  }
  g_winsock_started = true;
  return true;
}

// An empty host_name is overwritten with this machine's own name, so it must be a writable buffer
// with room for up to 256 bytes. The first address found is stored in network byte order, as
// AddressOf expects.
bool Net_ResolveHost(std::uint32_t* out, char* host_name) {
  char own[256] = {};
  if (gethostname(own, sizeof own) != 0 || own[0] == '\0') return false;
  if (host_name[0] == '\0') std::strcpy(host_name, own);
  const hostent* h = gethostbyname(host_name);
  if (h == nullptr || h->h_addr_list == nullptr || h->h_addr_list[0] == nullptr) return false;
  std::memcpy(out, h->h_addr_list[0], 4);
  return true;
}

// --- Records ---

NetSocketRecord* NetSock_Create(SOCKET s, const sockaddr* address, int length) {
  auto r = std::make_unique<NetSocketRecord>();
  r->socket = s;
  // At most one sockaddr_in is copied, and a negative length counts as 0. Without an address the
  // field stays zeroed.
  if (address != nullptr)
    std::memcpy(&r->peerAddress, address,
                std::min<std::size_t>(sizeof r->peerAddress, static_cast<std::size_t>(std::max(length, 0))));
  g_records.push_back(std::move(r));
  return g_records.back().get();
}

// Null means the connection has been closed, which is how callers find out after anything that may
// have pumped messages.
NetSocketRecord* NetSock_Find(SOCKET s) {
  for (const auto& r : g_records)
    if (r->socket == s) return r.get();
  return nullptr;
}

// Destroys the record but leaves its socket open; Net_CloseConnection closes the socket first. An
// unknown pointer is ignored.
void NetSock_Remove(NetSocketRecord* record) {
  auto it = std::find_if(g_records.begin(), g_records.end(), [&](const auto& r) { return r.get() == record; });
  if (it != g_records.end()) g_records.erase(it);
}

NetSocketRecord* NetSock_First() { return g_records.empty() ? nullptr : g_records.front().get(); }

// Gives null for the last record and also for one no longer in the list, so a loop that removes
// records must fetch the next one before removing the current.
NetSocketRecord* NetSock_Next(NetSocketRecord* record) {
  for (std::size_t i = 0; i + 1 < g_records.size(); ++i)
    if (g_records[i].get() == record) return g_records[i + 1].get();
  return nullptr;
}

void NetSock_FreeAll() { g_records.clear(); }
int NetSock_Count() { return static_cast<int>(g_records.size()); }

// Stops sending, reads what is left until the other side closes or nothing
// waits, and closes. A step that fails ends the reading; the socket is
// closed in every case.
bool Net_ShutdownSocket(SOCKET s) {
  bool ok = shutdown(s, SD_SEND) != SOCKET_ERROR;
  char drain[NET_READ_CHUNK];
  while (ok) {
    const int n = recv(s, drain, sizeof drain, 0);
    if (n == 0) break;
    if (n == SOCKET_ERROR) {
      // Would-block means nothing more is waiting, which counts as a normal end of the drain.
      ok = WSAGetLastError() == WSAEWOULDBLOCK;
      break;
    }
  }
  if (ok) ok = shutdown(s, SD_BOTH) != SOCKET_ERROR;
  // closesocket stands to the left of && so that it runs even when ok is already false; the other
  // way round a failed step would leak the socket.
  ok = closesocket(s) != SOCKET_ERROR && ok;
  return ok;
}

void Net_CloseConnection(NetSocketRecord* record) {
  if (record == nullptr) return;
  Net_ShutdownSocket(record->socket);
  NetSock_Remove(record);
}

// --- Events ---

void Net_OnSocketEvent(SOCKET s, LPARAM event_word) {
  switch (WSAGETSELECTEVENT(event_word)) {
    case FD_READ:
      // Tells Net_OnRecv to call recv. Net_OnCarryOver leaves the flag alone, so the same function
      // then works on the carried bytes only.
      if (NetSocketRecord* r = NetSock_Find(s)) r->readPending = 1;
      Net_BeginMessage(s);
      Net_OnRecv(s);
      break;
    case FD_WRITE:
      Net_OnWritable(s);
      break;
    case FD_CONNECT:
      Net_OnConnect(s);
      return;
    case FD_CLOSE:
      Net_DebugLog("FD_CLOSE\n");
      Net_OnClose(s);
      return;
    default:
      return;
  }
  Net_CheckLinkLost();
}

void Net_OnListenEvent(SOCKET s, LPARAM event_word) {
  switch (WSAGETSELECTEVENT(event_word)) {
    case FD_ACCEPT:
      Net_OnAccept(s);
      break;
    case FD_CLOSE:
      Net_DebugLog("FD_CLOSE (PRE) \n");
      Net_OnClose(s);
      break;
    default:
      break;
  }
}

void Net_OnCarryOver(SOCKET s) {
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr || r->carryCount == 0) return;
  Net_BeginMessage(s);
  Net_OnRecv(s);
}

void Net_OnConnect(SOCKET s) {
  Net_DebugLog("FD_CONNECT\n");
  // Mode values double as link indexes; 3 has no link of its own and is taken as the peer link.
  const int link = static_cast<int>(LowMode() == 3 ? NET_LINK_PEER : LowMode());
  SetLink(link, true, s);
  const sockaddr_in address = LinkAddress();
  NetSocketRecord* r = NetSock_Create(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  InitRecord(*r);
}

void Net_OnAccept(SOCKET s) {
  sockaddr_in from{};
  int length = sizeof from;
  const SOCKET c = accept(s, reinterpret_cast<sockaddr*>(&from), &length);
  if (c == INVALID_SOCKET) return;
  // An accepted socket inherits the listening socket's window message, so it is given the
  // connection message here. Otherwise its reads would arrive at Net_OnListenEvent, which ignores
  // them.
  WSAAsyncSelect(c, NetCtx.socket_window, NET_MSG_SOCKET, FD_READ | FD_WRITE | FD_CLOSE);
  NetSocketRecord* r = NetSock_Create(c, reinterpret_cast<const sockaddr*>(&from), length);
  InitRecord(*r);
  // Only the flag is set. link_socket is left alone, so being accepted does not yet make this
  // connection the link's own in Net_OnClose.
  if (LowMode() == NET_MODE_PEER) NetCtx.link_connected[NET_LINK_PEER] = 1;
  char line[64];
  std::snprintf(line, sizeof line, "FD_ACCEPT (PRE) Sock(%d)\n", static_cast<int>(c));
  Net_DebugLog(line);
}

void Net_OnClose(SOCKET s) {
  const auto socket_word = static_cast<std::uint32_t>(s);
  if (socket_word == NetCtx.link_socket[NET_LINK_LOBBY] && NetCtx.mode == NET_MODE_LOBBY) {
    SocketLayerBox("サーバーとの接続が切断されました", "通信切断");
    // Posted rather than sent, so that the record is closed below before the window handles the
    // end of the mode.
    PostMessageA(NetCtx.socket_window, NET_MSG_END, 0, 0);
  }
  if (socket_word == NetCtx.link_socket[NET_LINK_PEER] && NetCtx.mode == NET_MODE_PEER) {
    if (NetCtx.client_side == 0 && NetSock.listener.socket != 0) TCP_Close(NetSock.listener);
    SocketLayerBox("対戦相手との接続が切断されました", "通信切断");
    PostMessageA(NetCtx.socket_window, NET_MSG_END, 0, 0);
  }
  // Looked up only now, because the message boxes above run their own message loop and the record
  // may have gone meanwhile.
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return;
  // Only the link's own socket takes the link down: a stranger who connects
  // to the host's port and closes again ends nothing.
  const int link = static_cast<int>(LowMode() == 3 ? NET_LINK_PEER : LowMode());
  // The peer link's socket goes back to 0, which keeps Net_CheckLinkLost from reporting the same
  // loss again. The other links keep their socket number.
  if (NetCtx.link_socket[link] == socket_word) SetLink(link, false, link == NET_LINK_PEER ? 0 : s);
  Net_CloseConnection(r);
}

void Net_BeginMessage(SOCKET s) {
  if (!g_reading) {
    Net_DebugLog("FD_READ Disable\n");
    return;
  }
  NetSocketRecord* r = NetSock_Find(s);
  // The idle test protects a message in progress: without it, an FD_READ arriving in the middle of
  // a payload would start over with a header. The information server's reply has no frame, so
  // nothing is begun for it.
  if (r == nullptr || LowMode() == NET_MODE_INFO || r->rxStage != STAGE_IDLE) return;
  r->rxStage = STAGE_HEADER;
  Net_ExpectBytes(s, reinterpret_cast<std::uint8_t*>(&r->rxHeader), sizeof r->rxHeader);
}

void Net_OnRecv(SOCKET s) {
  std::uint8_t buffer[NET_READ_CHUNK] = {};
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) {
    // Winsock posts the next FD_READ only after a recv, so the bytes are taken off the socket even
    // though nobody wants them.
    recv(s, reinterpret_cast<char*>(buffer), sizeof buffer, 0);
    return;
  }
  // The carry fits this buffer although its array is larger, because Net_FeedBytes never works on
  // more than NET_READ_CHUNK bytes.
  int count = r->carryCount;
  std::memcpy(buffer, r->carry, static_cast<std::size_t>(count));
  if (r->readPending) {
    // New bytes go behind the carried ones to keep the stream in order. With 100 bytes carried, at
    // most 1948 are read.
    const int n = recv(s, reinterpret_cast<char*>(buffer) + count, NET_READ_CHUNK - count, 0);
    if (n == SOCKET_ERROR) {
      if (WSAGetLastError() != WSAEWOULDBLOCK) {
        SocketLayerBox("接続が切断され通信できませんでした", "通信不可");
        return;
      }
      if (count == 0) return;
    } else {
      count += n;
    }
  }
  r->readPending = 0;
  if (!g_reading) {
    Net_DebugLog("FD_READ Disable\n");  // what was just read is dropped; the carry stays
    return;
  }
  // Cleared before feeding, since the carried bytes are now in the buffer; a nested read would
  // otherwise take them a second time.
  r->carryCount = 0;
  if (LowMode() == NET_MODE_INFO) {
    // The information server's reply, unframed, into the query's buffer.
    if (g_raw.buffer == nullptr) return;
    // One byte is kept for the terminator. With a capacity of 5000, 4000 bytes stored and 1500
    // read, room is 999, so 501 bytes are lost and dropped is set.
    const int room = std::max(0, g_raw.capacity - 1 - g_raw.count);
    const int take = std::min(room, count);
    std::memcpy(g_raw.buffer + g_raw.count, buffer, static_cast<std::size_t>(take));
    g_raw.count += take;
    g_raw.buffer[g_raw.count] = '\0';
    if (take < count) g_raw.dropped = true;
    return;
  }
  Net_FeedBytes(s, buffer, count);
}

// --- Sending ---

bool Net_SendAndWait(SOCKET s) {
  NetCtx.own.user.last_send_date = static_cast<std::uint32_t>(Net_DateCode());
  NetCtx.own.user.last_send_seconds = static_cast<std::uint32_t>(Net_SecondsOfDay());
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return false;
  r->busy = 1;
  if (r->txStage != STAGE_IDLE) return false;
  r->txStage = STAGE_HEADER;
  r->txHeader.sender = NetCtx.own.user.reserved_0;
  const bool result = Net_AdvanceStage(s, 2);
  if (!result) {
    // A part that could not be written ends the message: nothing more of
    // it goes out, and nobody waits for it.
    if (NetSocketRecord* failed = NetSock_Find(s)) {
      failed->busy = 0;
      failed->txStage = STAGE_IDLE;
    }
    return false;
  }
  // busy drops to 0 and is set again within one call when StartQueued finds another message, so
  // this wait also lasts through whatever was queued meanwhile.
  Net_WaitUntil([s] {
    const NetSocketRecord* now = NetSock_Find(s);
    return now == nullptr || now->busy == 0;
  });
  return result;
}

bool Net_Send(SOCKET s, const NetMessage& m) {
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return false;
  if (r->txStage != STAGE_IDLE) {
    if (!OnPeerLink(s)) return false;  // the lobby refuses a second send
    if (r->queueCount >= NET_PEER_SEND_QUEUE) {
      Net_DebugLog("peer send queue full: link fault\n");
      LinkFault(s);
      return false;
    }
    if (!r->queue) r->queue = std::make_unique<NetMessage[]>(NET_PEER_SEND_QUEUE);
    // The free slot lies queueCount places after the head, wrapping round: with head 62 and 5
    // waiting it is 67 % 64 = 3. The message is copied, so the caller may reuse its own.
    r->queue[(r->queueHead + r->queueCount) % NET_PEER_SEND_QUEUE] = m;
    ++r->queueCount;
    return true;
  }
  r->txHeader = m.header;
  // Cut to the size of txPayload, which the copy below would otherwise overrun. The shortened
  // length is also the one sent.
  r->txLength = std::min<std::uint32_t>(m.length, NET_MAX_PAYLOAD);
  std::memcpy(r->txPayload, m.payload, r->txLength);
  return Net_SendAndWait(s);
}

// Direction 1 receives and any other value sends. In the information mode sending is left to the
// hook, and without a hook it fails.
bool Net_AdvanceStage(SOCKET s, int direction) {
  if (NetSock_Find(s) == nullptr) return false;
  if (direction == 1) return Net_RecvStaged(s);
  if (LowMode() == NET_MODE_INFO) return g_info_sender ? g_info_sender(s) : false;
  return Net_SendStaged(s);
}

// Each part that goes out completely raises the stage and calls back in here through
// Net_SendBytes, so a message the socket takes whole passes all stages within one call. If the
// socket blocks, the calls unwind with true and Net_OnWritable goes on later.
bool Net_SendStaged(SOCKET s) {
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return false;
  bool result = true;
  switch (r->txStage) {
    case STAGE_HEADER:
      if (const char* line = SendTrace(r->txHeader.code)) {
        Net_DebugLog(Sj(line));
        Net_DebugLog("\n");
      }
      result = Net_SendBytes(s, reinterpret_cast<const std::uint8_t*>(&r->txHeader), sizeof r->txHeader);
      break;
    case STAGE_LENGTH:
      result = Net_SendBytes(s, reinterpret_cast<const std::uint8_t*>(&r->txLength), 4);
      break;
    case STAGE_PAYLOAD:
      // A length of 0 needs no special case: PushPart has nothing to send and reports the part as
      // done.
      result = Net_SendBytes(s, r->txPayload, static_cast<int>(r->txLength));
      break;
    case STAGE_COMPLETE:
      // The record must be idle before StartQueued, which sets up the next message in the same
      // transmit fields.
      r->txStage = STAGE_IDLE;
      r->busy = 0;
      result = StartQueued(s);
      break;
    default:
      break;
  }
  return Net_CheckLinkLost() ? false : result;
}

bool Net_SendBytes(SOCKET s, const std::uint8_t* bytes, int count) {
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return false;
  r->txPartLength = count;
  r->txPartSent = 0;
  // Only the pointer is kept, so the bytes must stay in place and unchanged until the part is out.
  // Net_SendStaged passes fields of the record itself.
  r->txPart = bytes;
  const int pushed = PushPart(*r);
  if (pushed < 0) {
    SocketLayerBox("送信ができませんでした", "通信不可");
    return false;
  }
  if (pushed == 0) return true;  // the rest goes out on FD_WRITE
  ++r->txStage;
  return Net_AdvanceStage(s, 2);
}

void Net_OnWritable(SOCKET s) {
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return;
  // Winsock reports a new connection as writable once before anything was sent; that first event
  // is used up here.
  if (r->firstWritePending) {
    r->firstWritePending = 0;
    send(s, "", 0, 0);
    return;
  }
  // Only these three stages have a part to push. The event can also come while no message is going
  // out.
  if (r->txStage < STAGE_HEADER || r->txStage > STAGE_PAYLOAD) return;
  const int pushed = PushPart(*r);
  if (pushed < 0) {
    SocketLayerBox("接続が切断され通信できませんでした", "通信不可");
    return;
  }
  if (pushed == 0) return;
  ++r->txStage;
  Net_AdvanceStage(s, 2);
}

// --- Receiving ---

void Net_ExpectBytes(SOCKET s, std::uint8_t* target, int count) {
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return;
  r->rxExpected = count;
  r->rxCount = 0;
  r->rxTarget = target;
}

// Runs after rxStage has moved on, so each case prepares the part that comes next rather than
// handling the one just filled: STAGE_LENGTH is reached when the header is complete.
bool Net_RecvStaged(SOCKET s) {
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return false;
  switch (r->rxStage) {
    case STAGE_HEADER:
      Net_ExpectBytes(s, reinterpret_cast<std::uint8_t*>(&r->rxHeader), sizeof r->rxHeader);
      break;
    case STAGE_LENGTH:
      Net_ExpectBytes(s, reinterpret_cast<std::uint8_t*>(&r->rxLength), 4);
      break;
    case STAGE_PAYLOAD:
      if (r->rxLength > NET_MAX_PAYLOAD) {
        // More than the buffer holds: the stream cannot be trusted.
        Net_DebugLog("received length above 10000: closing\n");
        Net_OnClose(s);
        return false;
      }
      if (r->rxLength > 0) {
        Net_ExpectBytes(s, r->rxPayload, static_cast<int>(r->rxLength));
        break;
      }
      r->rxStage = STAGE_COMPLETE;  // an empty payload is complete at once
      [[fallthrough]];
    case STAGE_COMPLETE: {
      // Set to idle before the handler runs, so that a read pumped inside it can begin the next
      // message. That message lands in the same rxHeader and rxPayload, so a handler must take
      // what it needs before it pumps.
      r->rxStage = STAGE_IDLE;
      NetDispatcher d = nullptr;
      if (LowMode() == NET_MODE_LOBBY)
        d = g_lobby;
      else if (LowMode() == NET_MODE_PEER)
        d = NetCtx.client_side ? g_peer_client : g_peer_host;
      else
        break;
      if (d != nullptr)
        d(s);
      else
        Net_DebugLog("no handler for a received message\n");
      break;
    }
    default:
      break;
  }
  // False makes Net_FeedBytes stop, because the end message sent by the check may already have
  // removed the record.
  return !Net_CheckLinkLost();
}

// Feeds bytes to the parts in progress in one loop, so every part boundary
// inside one read is crossed in this one handling and nothing recurses.
// Before a part is completed (which may deliver a message, whose handler may
// pump and read) the bytes still to come are put back as the carry, so such
// a read puts them in front of its own bytes; the loop then goes on with
// whatever carry is left.
void Net_FeedBytes(SOCKET s, const std::uint8_t* bytes, int count) {
  std::uint8_t work[NET_READ_CHUNK];
  count = std::min(count, NET_READ_CHUNK);
  std::memcpy(work, bytes, static_cast<std::size_t>(count));
  int at = 0;
  while (at < count) {
    NetSocketRecord* r = NetSock_Find(s);
    if (r == nullptr) return;
    // A handler called further down may have switched reading off in mid-loop. The rest is kept
    // for Net_OnCarryOver.
    if (!g_reading) {
      r->carryCount = count - at;
      std::memcpy(r->carry, work + at, static_cast<std::size_t>(r->carryCount));
      return;
    }
    if (r->rxStage == STAGE_IDLE) {
      Net_BeginMessage(s);
      if (r->rxStage == STAGE_IDLE) return;
    }
    // With 100 bytes read and a 32-byte payload, the first round takes 64 for the header and
    // carries 36, the second takes 4 for the length and carries 32, and the third takes those 32
    // and delivers the message.
    const int take = std::min(count - at, r->rxExpected - r->rxCount);
    std::memcpy(r->rxTarget + r->rxCount, work + at, static_cast<std::size_t>(take));
    r->rxCount += take;
    at += take;
    // The part is still short; rxCount keeps the position and the next read continues from there.
    if (r->rxCount < r->rxExpected) return;
    r->carryCount = count - at;
    std::memcpy(r->carry, work + at, static_cast<std::size_t>(r->carryCount));
    ++r->rxStage;
    if (!Net_AdvanceStage(s, 1)) return;
    r = NetSock_Find(s);
    if (r == nullptr) return;
    // The carry is the only valid source now: if a read inside the handler already used it, the
    // count is 0 and the loop ends.
    count = r->carryCount;
    std::memcpy(work, r->carry, static_cast<std::size_t>(count));
    r->carryCount = 0;
    at = 0;
  }
  // A part that completed with the last byte may need no bytes at all (an
  // empty payload): RecvStaged has already delivered it.
}

// --- Raw mode, delivery, links ---

void Net_SetRawTarget(char* buffer, int capacity) {
  // Starts a new reply, resetting the count and the dropped flag. The buffer is not copied and
  // must live until another target, or null, replaces it.
  g_raw = {};
  g_raw.buffer = buffer;
  g_raw.capacity = capacity;
  if (buffer != nullptr && capacity > 0) buffer[0] = '\0';
}

const NetRawTarget& Net_RawTarget() { return g_raw; }
void Net_SetInfoRequestSender(std::function<bool(SOCKET)> sender) { g_info_sender = std::move(sender); }

void Net_SetDispatchers(NetDispatcher lobby, NetDispatcher peer_client, NetDispatcher peer_host) {
  g_lobby = lobby;
  g_peer_client = peer_client;
  g_peer_host = peer_host;
}

void Net_SetPeerDispatchers(NetDispatcher peer_client, NetDispatcher peer_host) {
  g_peer_client = peer_client;
  g_peer_host = peer_host;
}

void Net_SetReading(bool on) { g_reading = on; }

// Returns true when the link is lost. SendMessageA runs the window's handler before returning, so
// on true a caller must not touch its record again.
bool Net_CheckLinkLost() {
  const std::uint32_t low = LowMode();
  const bool lost =
      (low == NET_MODE_LOBBY && NetCtx.link_connected[NET_LINK_LOBBY] == 0) ||
      (low == NET_MODE_PEER && NetCtx.link_connected[NET_LINK_PEER] == 0 && NetCtx.link_socket[NET_LINK_PEER] != 0);
  if (!lost) return false;
  if (NetCtx.socket_window != nullptr) SendMessageA(NetCtx.socket_window, NET_MSG_END, 0, 0);
  return true;
}

bool Net_WaitUntil(const std::function<bool()>& done, int link) {
  while (true) {
    if (done()) return true;
    if (NetCtx.socket_window == nullptr || !IsWindow(NetCtx.socket_window)) return false;
    if (link >= 0 && NetCtx.link_connected[link] == 0) return false;
    if (Msg_Pump() < 0) return false;
    // Checked again after the pump: the message just handled may have been the awaited one, and
    // Msg_Wait would then block with nothing more to come.
    if (done()) return true;
    if (NetCtx.socket_window == nullptr || !IsWindow(NetCtx.socket_window)) return false;
    Msg_Wait();
  }
}

void Net_ResetSocketLayer() {
  // Closes at once, without the drain of Net_ShutdownSocket. The sockets go before the records,
  // which hold the only list of them, and Winsock stops last because closesocket needs it.
  for (const auto& r : g_records) closesocket(r->socket);
  g_records.clear();
  for (TcpSocket* t : {&NetSock.server, &NetSock.listener, &NetSock.client}) {
    if (t->socket != 0) closesocket(t->socket);
    *t = TcpSocket();
  }
  g_reading = true;
  g_raw = {};
  g_info_sender = nullptr;
  g_lobby = g_peer_client = g_peer_host = nullptr;
  Net_Winsock(0);
}
