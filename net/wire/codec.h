// Framed messages of the lobby link and the peer link: the builders of every
// request, reply and peer command with their exact payload sizes, the
// stream form of a message (header, length word, payload) and the chunking
// of peer packets into data messages.
//
// Every builder clears the header and the payload it sends before it writes
// the fields the message uses, so no stale bytes of an earlier message go
// out. The header's +20 (the first word of the own member record) is
// written by the sender at the moment of sending (NetMsg_SetSender).
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/wire/records.h"

constexpr std::size_t NET_MAX_PAYLOAD = 10000;
// A message that has nothing to carry still sends this many (unread) bytes.
constexpr std::size_t NET_EMPTY_PAYLOAD = 16;
// Header and length word in front of every payload.
constexpr std::size_t NET_FRAME_BYTES = sizeof(NetHeader) + 4;

// Lobby requests (client to server).
constexpr std::uint32_t CC_STANDBY = 10;
constexpr std::uint32_t CC_LOGIN = 11;
constexpr std::uint32_t CC_ROOM = 12;
constexpr std::uint32_t CC_CHATMSG = 13;
constexpr std::uint32_t CC_ROOMINFO = 14;
constexpr std::uint32_t CC_LIST = 15;
constexpr std::uint32_t CC_MSGSEND = 16;
constexpr std::uint32_t CC_MSGRECV = 17;
constexpr std::uint32_t CC_VSREQSEND = 18;
constexpr std::uint32_t CC_VSREQRECV = 19;
constexpr std::uint32_t CC_LOG = 20;
constexpr std::uint32_t CC_VSSERVERREADY = 21;
constexpr std::uint32_t CC_LOGOUT = 22;
constexpr std::uint32_t CC_VSDATA = 23;
constexpr std::uint32_t CC_VSCONTROL = 24;
constexpr std::uint32_t CC_ROOMOUT = 25;

// Lobby replies (server to client).
constexpr std::uint32_t CCR_STANDBY = 50;
constexpr std::uint32_t CCR_LOGIN = 51;
constexpr std::uint32_t CCR_ROOM = 52;
constexpr std::uint32_t CCR_CHATMSG = 53;
constexpr std::uint32_t CCR_ROOMINFO = 54;
constexpr std::uint32_t CCR_LIST = 55;
constexpr std::uint32_t CCR_MSGSEND = 56;
constexpr std::uint32_t CCR_MSGRECV = 57;
constexpr std::uint32_t CCR_VSREQSEND = 58;
constexpr std::uint32_t CCR_VSREQRECV = 59;
constexpr std::uint32_t CCR_LOG = 60;
constexpr std::uint32_t CCR_VSSERVERREADY = 61;

// Peer link: the client sends 11, 13, 22, 23, 24; the host answers with
// 51, 53, 62, 63, 64.
constexpr std::uint32_t CCR_VSLOGIN = 51;
constexpr std::uint32_t CCR_VSCHAT = 53;
constexpr std::uint32_t CCR_VSLOGOUT = 62;
constexpr std::uint32_t CCR_VSDATA = 63;
constexpr std::uint32_t CCR_VSCONTROL = 64;

// Answers of a match request (CC_VSREQRECV parameter, CCR_VSREQRECV result).
constexpr std::int32_t VS_ANSWER_REQUEST = 2;
constexpr std::int32_t VS_ANSWER_ACCEPT = 3;
constexpr std::int32_t VS_ANSWER_REFUSE = 4;
constexpr std::int32_t VS_ANSWER_BUSY = 5;

// Chunk flags of a peer data message (header +16).
constexpr std::int32_t PEER_CHUNK_FIRST = 1;
constexpr std::int32_t PEER_CHUNK_LAST = 2;
// Kind of a peer control message (header +4).
constexpr std::int32_t PEER_CONTROL_KIND = 1;

// One framed message as it goes out or came in.
struct NetMessage {
  NetHeader header;
  std::uint32_t length;
  std::uint8_t payload[NET_MAX_PAYLOAD];
};

// Writes the sender's word (+20) from the own member record.
void NetMsg_SetSender(NetMessage& m, const NetUserRecord& own);

// The message's bytes on the stream: header, length word, payload. Returns
// the count written (NET_FRAME_BYTES + length); `out` holds at least that.
std::size_t NetMsg_Write(const NetMessage& m, std::uint8_t* out);

// Reads one message from the front of a stream of `size` bytes. Returns the
// bytes it took, 0 when the message is not complete yet, or -1 when the
// length word exceeds NET_MAX_PAYLOAD (the stream cannot be trusted).
long NetMsg_Read(const std::uint8_t* bytes, std::size_t size, NetMessage& out);

// --- Lobby requests ---
void Lobby_BuildStandby(NetMessage& m);
void Lobby_BuildLogin(NetMessage& m, const LoginPayload& payload);
void Lobby_BuildRoomList(NetMessage& m);
// room_choice is widened with its sign.
void Lobby_BuildRoom(NetMessage& m, const NetUserRecord& own, std::int16_t room_choice);
void Lobby_BuildRoomOut(NetMessage& m, const NetUserRecord& own);
void Lobby_BuildMemberList(NetMessage& m, std::int32_t room);
// Asks for 128 lines in a room of kind 1, else 20.
void Lobby_BuildLog(NetMessage& m, std::int32_t room_kind);
void Lobby_BuildChat(NetMessage& m, const ChatMessage& line);
// CC_MSGSEND, CC_MSGRECV or CC_VSREQSEND to a member: the text at +44.
void Lobby_BuildToMember(NetMessage& m, std::uint32_t code, std::uint32_t id1, std::uint32_t id2, const char* text256);
// CC_VSREQRECV: the answer (3 accept, 4 refuse) to the requester.
void Lobby_BuildVsReply(NetMessage& m, std::int32_t answer, std::uint32_t id1, std::uint32_t id2, const char* text256);
void Lobby_BuildVsServerReady(NetMessage& m, std::uint32_t id1, std::uint32_t id2);

// --- Lobby replies (the server's side) ---
void LobbyReply_BuildEmpty(NetMessage& m, std::uint32_t code, std::int32_t result);
void LobbyReply_BuildLoginAccepted(NetMessage& m, const LoginPayload& payload);
// Result -1 with a text (NUL-terminated, cut to the payload).
void LobbyReply_BuildLoginRefused(NetMessage& m, const char* text);
void LobbyReply_BuildRoom(NetMessage& m, std::int32_t result, std::uint32_t date_code, std::uint32_t seconds,
                          const NetUserRecord& member, std::int32_t room);
void LobbyReply_BuildChat(NetMessage& m, const ChatMessage& line);
// At most 16 rows go out (count = rows sent).
void LobbyReply_BuildRoomInfo(NetMessage& m, const RoomEntry* rows, int count);
// As many records as fit the payload (at most 39); the count is the number sent.
void LobbyReply_BuildList(NetMessage& m, const NetUserRecord* records, int count);
void LobbyReply_BuildMessage(NetMessage& m, std::uint32_t code, std::int32_t result, std::uint32_t id1,
                             std::uint32_t id2, const ChatMessage& line);
void LobbyReply_BuildVsReq(NetMessage& m, std::int32_t result, std::uint32_t id1, std::uint32_t id2, std::uint16_t port,
                           const ChatMessage& line);
// As many items as fit (at most 32); flags bit value 2: show the notices.
void LobbyReply_BuildLog(NetMessage& m, const ChatMessage* items, int count, std::uint32_t flags);

// --- Peer link commands ---
// CC_LOGIN from the client, CCR_VSLOGIN echoed by the host: 253 bytes.
void Peer_BuildLogin(NetMessage& m, std::uint32_t code, const NetUserRecord& user);
// CC_CHATMSG from the client, CCR_VSCHAT from the host: 308 bytes.
void Peer_BuildChat(NetMessage& m, std::uint32_t code, const ChatMessage& line);
// CC_LOGOUT / CCR_VSLOGOUT with the side parameter.
void Peer_BuildLogout(NetMessage& m, std::uint32_t code, std::int32_t side);
// CC_VSCONTROL / CCR_VSCONTROL: kind 1, the control code at +24.
void Peer_BuildControl(NetMessage& m, std::uint32_t code, std::int32_t control_code);

// The chunk of a peer packet that starts at `offset`: code CC_VSDATA or
// CCR_VSDATA, +4 the type, +8 the total, +12 the chunk length, +16 the
// flags (first 1, last 2), +32 the check value for type 6. Returns the
// chunk's length (at most NET_MAX_PAYLOAD), 0 when offset >= total.
std::uint32_t Peer_BuildDataChunk(NetMessage& m, std::uint32_t code, std::uint16_t type, const std::uint8_t* data,
                                  std::uint32_t total, std::uint32_t offset, std::uint32_t check_value);

// The peer blocks.
OrderCommand Peer_MakeOrder(std::int8_t order, std::uint32_t exchange_step);
SyncBlock Peer_MakeSyncQuery();
SyncBlock Peer_MakeSyncAnswer(bool ready);
