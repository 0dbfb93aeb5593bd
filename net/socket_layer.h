// The socket layer of the network mode: the TcpSocket wrapper, one
// connection record per connected socket, the framing of every message
// (64-byte header, length word, payload of at most 10,000 bytes) sent in
// three parts and received in three parts, the raw reading of the
// information server's reply, connection set-up, loss and closing, and the
// one wait that every wait of the mode goes through.
//
// Sockets report to the hidden socket window (socket_window.h) through
// window messages; everything runs on the user-interface thread. After every
// call that may pump messages a record is looked up again by its socket.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "net/context.h"
#include "net/wire/codec.h"
#include "platform/win_sock.h"

// Window messages of the socket window that this layer uses.
constexpr UINT NET_MSG_SOCKET = 1034;      // a connection socket's event
constexpr UINT NET_MSG_LISTEN = 1035;      // the host's listening socket's event
constexpr UINT NET_MSG_CARRY_OVER = 1036;  // feed the carried bytes of wparam's socket
constexpr UINT NET_MSG_END = 1075;         // lparam 0: end the network mode

constexpr int NET_READ_CHUNK = 2048;
// Messages waiting behind one going out on the peer link; one more is a fault.
constexpr int NET_PEER_SEND_QUEUE = 64;
// The raw reply of the information server: at most this many bytes are kept.
constexpr int NET_RAW_REPLY_MAX = 4999;

// --- TcpSocket ---------------------------------------------------------------

class TcpSocket {
 public:
  TcpSocket();
  SOCKET socket = 0;
  char status[512];
};

bool TCP_Socket(TcpSocket& s);
bool TCP_Select(TcpSocket& s, int client, HWND window, UINT message);
bool TCP_Bind(TcpSocket& s, int client, int port, sockaddr_in& address);
bool TCP_Listen(TcpSocket& s, int client);
bool TCP_Connect(TcpSocket& s, int client, int port, sockaddr_in& address);
void TCP_Close(TcpSocket& s);

// The three objects of the mode: the information server's (then the
// lobby's), the peer host's listening one, the peer client's.
struct NetSockets {
  TcpSocket server;
  TcpSocket listener;
  TcpSocket client;
};
extern NetSockets NetSock;

bool Net_Winsock(int start);
bool Net_ResolveHost(std::uint32_t* out, char* host_name);

// --- Connection records -------------------------------------------------------

enum MessageStage : std::int32_t { STAGE_IDLE, STAGE_HEADER, STAGE_LENGTH, STAGE_PAYLOAD, STAGE_COMPLETE };

struct NetSocketRecord {
  std::uint8_t readPending = 0;
  std::int32_t rxExpected = 0;
  std::int32_t rxCount = 0;
  std::int32_t txPartLength = 0;
  std::int32_t txPartSent = 0;
  std::uint8_t* rxTarget = nullptr;
  const std::uint8_t* txPart = nullptr;
  std::int32_t carryCount = 0;
  std::uint8_t carry[NET_MAX_PAYLOAD] = {};
  std::uint8_t firstWritePending = 0;
  std::int32_t rxStage = STAGE_IDLE;
  std::int32_t txStage = STAGE_IDLE;
  std::uint8_t busy = 0;
  NetHeader txHeader{};
  std::uint8_t txPayload[NET_MAX_PAYLOAD] = {};
  std::uint32_t txLength = 0;
  NetHeader rxHeader{};
  std::uint8_t rxPayload[NET_MAX_PAYLOAD] = {};
  std::uint32_t rxLength = 0;
  NetUserRecord peerUser{};
  SOCKET socket = 0;
  sockaddr_in peerAddress{};
  // Messages waiting to go out behind the current one (peer link only).
  std::unique_ptr<NetMessage[]> queue;
  int queueHead = 0;
  int queueCount = 0;
};

NetSocketRecord* NetSock_Create(SOCKET s, const sockaddr* address, int length);
NetSocketRecord* NetSock_Find(SOCKET s);
void NetSock_Remove(NetSocketRecord* record);
NetSocketRecord* NetSock_First();
NetSocketRecord* NetSock_Next(NetSocketRecord* record);
void NetSock_FreeAll();
int NetSock_Count();

bool Net_ShutdownSocket(SOCKET s);
void Net_CloseConnection(NetSocketRecord* record);

// --- Events (the socket window's messages 1034, 1035, 1036) -------------------

void Net_OnSocketEvent(SOCKET s, LPARAM event_word);
void Net_OnListenEvent(SOCKET s, LPARAM event_word);
void Net_OnCarryOver(SOCKET s);
void Net_OnConnect(SOCKET s);
void Net_OnAccept(SOCKET s);
void Net_OnClose(SOCKET s);
void Net_BeginMessage(SOCKET s);
void Net_OnRecv(SOCKET s);
void Net_OnWritable(SOCKET s);

// --- Sending --------------------------------------------------------------------

// Sends the record's txHeader, txLength and txPayload (the caller filled
// them). True when the message went out; false when it was not sent. On
// the peer link a message made while another is going out waits in a queue
// (64 at most; one more is a link fault) and goes out after it; elsewhere
// it is refused.
bool Net_SendAndWait(SOCKET s);
// Copies the message into the record's send fields and sends it, or, on the
// peer link while another goes out, queues it. The lobby refuses it then.
bool Net_Send(SOCKET s, const NetMessage& m);
bool Net_AdvanceStage(SOCKET s, int direction);
bool Net_SendStaged(SOCKET s);
bool Net_SendBytes(SOCKET s, const std::uint8_t* bytes, int count);
bool Net_RecvStaged(SOCKET s);
void Net_ExpectBytes(SOCKET s, std::uint8_t* target, int count);
void Net_FeedBytes(SOCKET s, const std::uint8_t* bytes, int count);

// --- Raw mode (the information server's reply) ----------------------------------

// Where a raw read goes; `dropped` is set when the reply was longer than
// `capacity` - 1 bytes (the rest was read and dropped).
struct NetRawTarget {
  char* buffer = nullptr;
  int capacity = 0;
  int count = 0;
  bool dropped = false;
};
void Net_SetRawTarget(char* buffer, int capacity);
const NetRawTarget& Net_RawTarget();
// The send step of the raw mode; the information query sets it.
void Net_SetInfoRequestSender(std::function<bool(SOCKET)> sender);

// --- Delivery -------------------------------------------------------------------

// The handlers of whole messages, by the mode: the lobby's replies, the
// peer link's client side and host side. Unset, a message is dropped with a
// trace line.
using NetDispatcher = void (*)(SOCKET s);
void Net_SetDispatchers(NetDispatcher lobby, NetDispatcher peer_client, NetDispatcher peer_host);
// The peer link's two, leaving the lobby's as it is.
void Net_SetPeerDispatchers(NetDispatcher peer_client, NetDispatcher peer_host);

// --- Links and waits --------------------------------------------------------------

// Reading off (the peer link's client side while it connects): bytes read
// are dropped, carried bytes stay carried.
void Net_SetReading(bool on);

bool Net_CheckLinkLost();
// Pumps messages, blocking between rounds, until `done` holds. False when
// the socket window is gone, when the link of `link` (NET_LINK_*, -1 none)
// is down, or when WM_QUIT is next (it stays queued).
bool Net_WaitUntil(const std::function<bool()>& done, int link = -1);
// Clears every record, socket and hook of the layer (program end, tests).
void Net_ResetSocketLayer();
