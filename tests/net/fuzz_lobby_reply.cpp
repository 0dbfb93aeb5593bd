// Framed messages of any bytes, as a lobby server or a peer might send them:
// every check runs on each message, and what a check lets through is read
// the way its handler reads it, within the payload.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "net/wire/validate.h"

namespace {

// Volatile, so the stores count as visible effects and the reads feeding them are not optimised
// away.
volatile std::uint32_t g_sink;

void Touch(const void* p, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += b[i];
  g_sink = sum;
}

void ReadChat(const ChatMessage& line) {
  // One byte more than the field, since a name that fills handle_name leaves no room there for the
  // terminator that strlen below needs.
  char name[sizeof line.handle_name + 1];
  char text[sizeof line.text + 1];
  NetRead_Text(line.handle_name, sizeof line.handle_name, name);
  NetRead_Text(line.text, sizeof line.text, text);
  Touch(name, std::strlen(name));
  Touch(text, std::strlen(text));
}

template <class T>
T At(const NetMessage& m, std::size_t offset) {
  // The bound is the message's own length, not the size of the payload array, so a read of stale
  // bytes behind a short message aborts too. The copy by memcpy lets offset be unaligned.
  if (offset + sizeof(T) > m.length) std::abort();  // a reader went past the payload
  T v;
  std::memcpy(&v, m.payload + offset, sizeof v);
  return v;
}

// Runs only on messages NetCheck_LobbyReply accepted, so an abort in At means the check and the
// reader disagree about the size.
void ReadLobbyReply(const NetMessage& m) {
  switch (m.header.code) {
    case CCR_LOGIN:
      if (m.header.param == 0) {
        // The first book value serves as the byte count for Touch, which has no bound of its own.
        Touch(m.payload, At<LoginPayload>(m, 0).book[0] + 0u);
      } else if (m.header.param == -1) {
        char text[512];
        NetRead_LoginText(m, text, sizeof text);
        Touch(text, std::strlen(text));
      }
      return;
    case CCR_ROOM: {
      const NetUserRecord r = At<NetUserRecord>(m, 0);
      g_sink = static_cast<std::uint32_t>(At<std::int32_t>(m, sizeof r)) + r.address;
      return;
    }
    case CCR_CHATMSG:
    case CCR_MSGRECV:
    case CCR_VSREQRECV:
      ReadChat(At<ChatMessage>(m, 0));
      return;
    case CCR_ROOMINFO:
      for (int i = 0; i < NetRead_RoomCount(m); ++i) {
        // Rows start after the first 4 bytes: row 2 is at 4 + 2 * sizeof(RoomEntry).
        const RoomEntry row = At<RoomEntry>(m, 4 + sizeof(RoomEntry) * static_cast<std::size_t>(i));
        char name[sizeof row.name + 1];
        NetRead_Text(row.name, sizeof row.name, name);
        Touch(name, std::strlen(name));
      }
      return;
    case CCR_LIST:
      for (int i = 0; i < NetRead_ListCount(m); ++i)
        g_sink = At<NetUserRecord>(m, sizeof(NetUserRecord) * static_cast<std::size_t>(i)).address;
      return;
    case CCR_LOG:
      for (int i = 0; i < NetRead_LogCount(m); ++i)
        ReadChat(At<ChatMessage>(m, sizeof(ChatMessage) * static_cast<std::size_t>(i)));
      return;
    default:
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto m = std::make_unique<NetMessage>();
  std::size_t at = 0;
  for (;;) {
    const long took = NetMsg_Read(data + at, size - at, *m);
    // Zero or a negative result ends the input, so at only ever grows.
    if (took <= 0) break;
    at += static_cast<std::size_t>(took);
    if (m->length > NET_MAX_PAYLOAD) std::abort();
    if (NetCheck_LobbyReply(*m)) ReadLobbyReply(*m);
    // Both roles are tried on the same message; the remainder by 40 makes codes 40 apart, one per
    // direction, compare equal.
    for (bool host : {true, false})
      if (NetCheck_PeerCommand(*m, host) && m->header.code % 40 == CC_LOGIN % 40)
        g_sink = At<NetUserRecord>(*m, 0).listen_port;
    // The peer blocks, from the front of the payload.
    if (m->length >= sizeof(TacticsBlock)) g_sink = NetCheck_Tactics(At<TacticsBlock>(*m, 0));
    // The length test keeps At from aborting on a short payload; the block's values are still
    // arbitrary.
    if (m->length >= sizeof(OrderCommand)) g_sink = NetCheck_Order(At<OrderCommand>(*m, 0));
    if (m->length >= sizeof(SyncBlock)) {
      const SyncBlock s = At<SyncBlock>(*m, 0);
      // The answer is read only from a block the check accepted, and must then not exceed 1.
      if (NetCheck_Sync(s) && NetRead_SyncAnswer(s) > 1) std::abort();
    }
  }
  return 0;
}
