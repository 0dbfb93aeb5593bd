/*
 * Builds messages in a caller-owned NetMessage and converts them to and from stream bytes. A
 * builder first calls Begin, which fixes the payload length and clears the header, then fills in
 * header fields and payload; setting a header field earlier would lose it. NetMsg_SetSender
 * follows the builder, then NetMsg_Write. On the receiving side NetMsg_Read is called on the front
 * of the collected bytes and tells how many to drop.
 */
#include "net/wire/codec.h"

#include <algorithm>
#include <cstring>

namespace {

// A message with a cleared header and `length` cleared payload bytes.
void Begin(NetMessage& m, std::uint32_t code, std::size_t length) {
  std::memset(&m.header, 0, sizeof m.header);
  m.header.code = code;
  m.length = static_cast<std::uint32_t>(length);
  // Clears only the bytes that will be sent; the rest of the payload keeps old content, which
  // NetMsg_Write leaves out. `length` must not exceed NET_MAX_PAYLOAD.
  std::memset(m.payload, 0, length);
}

// Copies bytes because offsets may be unaligned, such as 253 after a member record. Nothing checks
// the range: the length given to Begin must cover offset plus size.
template <class T>
void Put(NetMessage& m, std::size_t offset, const T& value) {
  std::memcpy(m.payload + offset, &value, sizeof value);
}

// Relies on Begin's zeros to end a shorter text. A text that fills the field goes out without a
// terminator, and a null one leaves the field zero.
void PutText(NetMessage& m, std::size_t offset, const char* text, std::size_t field) {
  if (text == nullptr) return;
  std::memcpy(m.payload + offset, text, strnlen(text, field));
}

}  // namespace

// Call it after the builder, since Begin clears this word too.
void NetMsg_SetSender(NetMessage& m, const NetUserRecord& own) { m.header.sender = own.reserved_0; }

std::size_t NetMsg_Write(const NetMessage& m, std::uint8_t* out) {
  // The length word is written from the clamped value, so it agrees with the bytes that follow.
  const std::size_t length = std::min<std::size_t>(m.length, NET_MAX_PAYLOAD);
  std::memcpy(out, &m.header, sizeof m.header);
  const std::uint32_t word = static_cast<std::uint32_t>(length);
  std::memcpy(out + sizeof m.header, &word, 4);
  std::memcpy(out + NET_FRAME_BYTES, m.payload, length);
  return NET_FRAME_BYTES + length;
}

// `out` is touched only when a whole message is there. With a length word of 16, NET_FRAME_BYTES +
// 10 bytes give 0, while NET_FRAME_BYTES + 20 give NET_FRAME_BYTES + 16 and leave 4 bytes for the
// next message.
long NetMsg_Read(const std::uint8_t* bytes, std::size_t size, NetMessage& out) {
  if (size < NET_FRAME_BYTES) return 0;
  std::uint32_t length;
  std::memcpy(&length, bytes + sizeof(NetHeader), 4);
  // Tested before completeness, so an oversized length is refused at once instead of waiting for
  // bytes that would never fit.
  if (length > NET_MAX_PAYLOAD) return -1;
  if (size - NET_FRAME_BYTES < length) return 0;
  std::memcpy(&out.header, bytes, sizeof(NetHeader));
  out.length = length;
  std::memcpy(out.payload, bytes + NET_FRAME_BYTES, length);
  return static_cast<long>(NET_FRAME_BYTES + length);
}

// --- Lobby requests ---

void Lobby_BuildStandby(NetMessage& m) { Begin(m, CC_STANDBY, NET_EMPTY_PAYLOAD); }

void Lobby_BuildLogin(NetMessage& m, const LoginPayload& payload) {
  Begin(m, CC_LOGIN, sizeof payload);
  Put(m, 0, payload);
}

void Lobby_BuildRoomList(NetMessage& m) { Begin(m, CC_ROOMINFO, NET_EMPTY_PAYLOAD); }

void Lobby_BuildRoom(NetMessage& m, const NetUserRecord& own, std::int16_t room_choice) {
  Begin(m, CC_ROOM, sizeof own + 4);
  Put(m, 0, own);
  Put(m, sizeof own, static_cast<std::int32_t>(room_choice));
}

void Lobby_BuildRoomOut(NetMessage& m, const NetUserRecord& own) {
  Begin(m, CC_ROOMOUT, sizeof own + 4);
  Put(m, 0, own);
  // The layout is that of Lobby_BuildRoom, with -1 in place of a room.
  Put(m, sizeof own, std::int32_t{-1});
}

void Lobby_BuildMemberList(NetMessage& m, std::int32_t room) {
  Begin(m, CC_LIST, NET_EMPTY_PAYLOAD);
  m.header.param = room;
}

void Lobby_BuildLog(NetMessage& m, std::int32_t room_kind) {
  Begin(m, CC_LOG, NET_EMPTY_PAYLOAD);
  m.header.param = room_kind == 1 ? 128 : 20;
}

void Lobby_BuildChat(NetMessage& m, const ChatMessage& line) {
  Begin(m, CC_CHATMSG, sizeof line);
  Put(m, 0, line);
}

// Sends a full ChatMessage although only its text is filled; the other fields stay zero.
void Lobby_BuildToMember(NetMessage& m, std::uint32_t code, std::uint32_t id1, std::uint32_t id2, const char* text256) {
  Begin(m, code, sizeof(ChatMessage));
  m.header.word8 = id1;
  m.header.word12 = id2;
  PutText(m, offsetof(ChatMessage, text), text256, sizeof(ChatMessage::text));
}

void Lobby_BuildVsReply(NetMessage& m, std::int32_t answer, std::uint32_t id1, std::uint32_t id2, const char* text256) {
  Lobby_BuildToMember(m, CC_VSREQRECV, id1, id2, text256);
  // Set after the inner builder, which clears the header.
  m.header.param = answer;
}

void Lobby_BuildVsServerReady(NetMessage& m, std::uint32_t id1, std::uint32_t id2) {
  Begin(m, CC_VSSERVERREADY, NET_EMPTY_PAYLOAD);
  m.header.word8 = id1;
  m.header.word12 = id2;
}

// --- Lobby replies ---

void LobbyReply_BuildEmpty(NetMessage& m, std::uint32_t code, std::int32_t result) {
  Begin(m, code, NET_EMPTY_PAYLOAD);
  m.header.param = result;
}

void LobbyReply_BuildLoginAccepted(NetMessage& m, const LoginPayload& payload) {
  Begin(m, CCR_LOGIN, sizeof payload);
  Put(m, 0, payload);
}

void LobbyReply_BuildLoginRefused(NetMessage& m, const char* text) {
  // Cutting at 9999 bytes leaves room for the terminator. A null text becomes a payload of one
  // zero byte.
  const std::size_t n = text == nullptr ? 0 : strnlen(text, NET_MAX_PAYLOAD - 1);
  Begin(m, CCR_LOGIN, n + 1);
  m.header.param = -1;
  if (n > 0) std::memcpy(m.payload, text, n);
}

void LobbyReply_BuildRoom(NetMessage& m, std::int32_t result, std::uint32_t date_code, std::uint32_t seconds,
                          const NetUserRecord& member, std::int32_t room) {
  Begin(m, CCR_ROOM, sizeof member + 4);
  m.header.param = result;
  m.header.word8 = date_code;
  m.header.word12 = seconds;
  Put(m, 0, member);
  Put(m, sizeof member, room);
}

void LobbyReply_BuildChat(NetMessage& m, const ChatMessage& line) {
  Begin(m, CCR_CHATMSG, sizeof line);
  Put(m, 0, line);
}

void LobbyReply_BuildRoomInfo(NetMessage& m, const RoomEntry* rows, int count) {
  // A negative count becomes 0, and `rows` is then not read.
  const int n = std::clamp(count, 0, 16);
  Begin(m, CCR_ROOMINFO, 4 + sizeof(RoomEntry) * static_cast<std::size_t>(n));
  Put(m, 0, static_cast<std::int32_t>(n));
  for (int i = 0; i < n; ++i) Put(m, 4 + sizeof(RoomEntry) * static_cast<std::size_t>(i), rows[i]);
}

void LobbyReply_BuildList(NetMessage& m, const NetUserRecord* records, int count) {
  // Whole records only: 39 of 253 bytes take 9867, and a 40th would need 10120.
  constexpr int kFit = static_cast<int>(NET_MAX_PAYLOAD / sizeof(NetUserRecord));
  const int n = std::clamp(count, 0, kFit);
  Begin(m, CCR_LIST, sizeof(NetUserRecord) * static_cast<std::size_t>(n));
  m.header.param = n;
  for (int i = 0; i < n; ++i) Put(m, sizeof(NetUserRecord) * static_cast<std::size_t>(i), records[i]);
}

void LobbyReply_BuildMessage(NetMessage& m, std::uint32_t code, std::int32_t result, std::uint32_t id1,
                             std::uint32_t id2, const ChatMessage& line) {
  Begin(m, code, sizeof line);
  m.header.param = result;
  m.header.word8 = id1;
  m.header.word12 = id2;
  Put(m, 0, line);
}

void LobbyReply_BuildVsReq(NetMessage& m, std::int32_t result, std::uint32_t id1, std::uint32_t id2, std::uint16_t port,
                           const ChatMessage& line) {
  LobbyReply_BuildMessage(m, CCR_VSREQRECV, result, id1, id2, line);
  m.header.word16 = port;
}

void LobbyReply_BuildLog(NetMessage& m, const ChatMessage* items, int count, std::uint32_t flags) {
  // By the same division, 32 items of 308 bytes take 9856 of the 10000.
  constexpr int kFit = static_cast<int>(NET_MAX_PAYLOAD / sizeof(ChatMessage));
  const int n = std::clamp(count, 0, kFit);
  Begin(m, CCR_LOG, sizeof(ChatMessage) * static_cast<std::size_t>(n));
  m.header.param = n;
  m.header.word12 = flags;
  for (int i = 0; i < n; ++i) Put(m, sizeof(ChatMessage) * static_cast<std::size_t>(i), items[i]);
}

// --- Peer link ---

void Peer_BuildLogin(NetMessage& m, std::uint32_t code, const NetUserRecord& user) {
  Begin(m, code, sizeof user);
  Put(m, 0, user);
}

void Peer_BuildChat(NetMessage& m, std::uint32_t code, const ChatMessage& line) {
  Begin(m, code, sizeof line);
  Put(m, 0, line);
}

void Peer_BuildLogout(NetMessage& m, std::uint32_t code, std::int32_t side) {
  Begin(m, code, NET_EMPTY_PAYLOAD);
  m.header.param = side;
}

void Peer_BuildControl(NetMessage& m, std::uint32_t code, std::int32_t control_code) {
  Begin(m, code, NET_EMPTY_PAYLOAD);
  m.header.param = PEER_CONTROL_KIND;
  m.header.control = static_cast<std::uint32_t>(control_code);
}

// The caller advances `offset` by the returned length until it gets 0. A total of 25000 yields
// chunks of 10000, 10000 and 5000 with flags 1, 0 and 2; a packet that fits one chunk carries 3.
std::uint32_t Peer_BuildDataChunk(NetMessage& m, std::uint32_t code, std::uint16_t type, const std::uint8_t* data,
                                  std::uint32_t total, std::uint32_t offset, std::uint32_t check_value) {
  // Also keeps the unsigned subtraction below from wrapping. The message is left unchanged, and an
  // empty packet produces no chunk.
  if (offset >= total) return 0;
  const std::uint32_t chunk = std::min<std::uint32_t>(total - offset, NET_MAX_PAYLOAD);
  // Length 0 skips the payload clearing, as the copy below overwrites the whole chunk.
  Begin(m, code, 0);
  m.length = chunk;
  m.header.param = type;
  m.header.word8 = total;
  m.header.word12 = chunk;
  std::int32_t flags = offset == 0 ? PEER_CHUNK_FIRST : 0;
  if (offset + chunk == total) flags |= PEER_CHUNK_LAST;
  m.header.word16 = flags;
  // For other types the field stays 0 from Begin, whatever the caller passed.
  if (type == PEER_TYPE_SYNC) m.header.check_value = check_value;
  std::memcpy(m.payload, data + offset, chunk);
  return chunk;
}

OrderCommand Peer_MakeOrder(std::int8_t order, std::uint32_t exchange_step) {
  OrderCommand c{};
  c.command = order;
  c.step = static_cast<std::int32_t>(exchange_step);
  return c;
}

SyncBlock Peer_MakeSyncQuery() {
  SyncBlock s{};
  s.kind = 1;
  // -1 marks a query, apart from the 0 and 1 that Peer_MakeSyncAnswer gives.
  s.answer = -1;
  return s;
}

SyncBlock Peer_MakeSyncAnswer(bool ready) {
  SyncBlock s{};
  s.kind = 2;
  s.answer = ready ? 1 : 0;
  return s;
}
