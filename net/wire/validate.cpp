/*
 * Decides from command code, length and content whether a received message may be handled, and
 * clamps the counts and texts read from it. For peer data, NetCheck_PeerCommand tests the message
 * and PeerTransfer_Feed joins the chunks; both use NetCheck_PeerPacket as the table of types and
 * exact totals. The content of a finished packet is left to the order, tactics and sync checks.
 * The state kept between messages is the caller's PeerTransfer.
 */
#include "net/wire/validate.h"

#include <algorithm>
#include <cstring>

#include "match/subst/tactics_codes.h"

namespace {

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Player indices of a team's fifty records.
bool IsPlayer(std::uint8_t b) { return b < 50; }

// Bytes 51, 2, 17, 0 hold one block, player 17 for base 2, and then the end of the list. A list
// that fills the packet without a 0 is accepted too.
bool RunnerBlocks(const std::uint8_t* p) {
  // Blocks of (51, base, player) from byte 0; a code byte 0 ends the list.
  for (std::size_t at = 0; at + kTacticsRunnerBlockBytes <= kTacticsPacketBytes; at += kTacticsRunnerBlockBytes) {
    // The first block must be present, so a 0 at byte 0 falls through to the code test and fails.
    if (p[at] == 0 && at > 0) return true;
    if (p[at] != kTacticsPinchRunner) return false;
    const std::uint8_t base = p[at + 1];
    const std::uint8_t player = p[at + 2];
    // 255 in both bytes marks a block that names nobody; 255 in just one of them is refused.
    const bool none = base == 255 && player == 255;
    if (!none && !(InRange(base, 1, 3) && IsPlayer(player))) return false;
  }
  return true;
}

}  // namespace

bool NetCheck_LobbyReply(const NetMessage& m) {
  if (m.length > NET_MAX_PAYLOAD) return false;
  const std::size_t n = m.length;
  switch (m.header.code) {
    case CCR_STANDBY:
    case CCR_MSGSEND:
    case CCR_VSREQSEND:
    case CCR_VSSERVERREADY:
      return true;
    case CCR_LOGIN:
      // A non-zero result needs no payload here; result 0 must bring the full 1573 bytes.
      return m.header.param != 0 || n >= sizeof(LoginPayload);
    case CCR_ROOM:
      return n >= sizeof(NetUserRecord) + 4;
    case CCR_CHATMSG:
    case CCR_MSGRECV:
    case CCR_VSREQRECV:
      return n >= sizeof(ChatMessage);
    case CCR_ROOMINFO:
    case CCR_LIST:
    case CCR_LOG:
      return true;  // their readers clamp the counts
    default:
      return false;
  }
}

int NetRead_RoomCount(const NetMessage& m) {
  if (m.length < 4 || m.length > NET_MAX_PAYLOAD) return 0;
  std::int32_t count;
  std::memcpy(&count, m.payload, 4);
  // With 100 bytes, (100 - 4) / 48 gives 2, so a claimed count of 5 becomes 2 and a negative one
  // 0.
  const int fit = static_cast<int>(std::min<std::size_t>(16, (m.length - 4) / sizeof(RoomEntry)));
  return std::clamp(count, 0, fit);
}

int NetRead_ListCount(const NetMessage& m) {
  if (m.length > NET_MAX_PAYLOAD) return 0;
  const int fit = static_cast<int>(std::min<std::size_t>(128, m.length / sizeof(NetUserRecord)));
  return std::clamp(static_cast<int>(m.header.param), 0, fit);
}

int NetRead_LogCount(const NetMessage& m) {
  if (m.length > NET_MAX_PAYLOAD) return 0;
  const int fit = static_cast<int>(m.length / sizeof(ChatMessage));
  return std::clamp(static_cast<int>(m.header.param), 0, fit);
}

void NetRead_LoginText(const NetMessage& m, char* out, std::size_t size) {
  if (size == 0) return;
  // One byte stays free for the NUL; size 0 has already returned, as size - 1 would wrap around.
  const std::size_t limit = std::min<std::size_t>({m.length, NET_MAX_PAYLOAD, size - 1});
  const std::size_t n = strnlen(reinterpret_cast<const char*>(m.payload), limit);
  std::memcpy(out, m.payload, n);
  out[n] = '\0';
}

void NetRead_Text(const char* field, std::size_t field_size, char* out) {
  const std::size_t n = strnlen(field, field_size);
  std::memcpy(out, field, n);
  out[n] = '\0';
}

bool NetCheck_PeerCommand(const NetMessage& m, bool host_side) {
  if (m.length > NET_MAX_PAYLOAD) return false;
  // Codes for the client are the host's plus 40, so 51 is tested as 11. Below 40 the subtraction
  // wraps, and the next line rejects the message before the result is used.
  const std::uint32_t code = host_side ? m.header.code : m.header.code - 40;
  if (!host_side && m.header.code < 40) return false;
  switch (code) {
    case CC_LOGIN:
      return m.length >= sizeof(NetUserRecord);
    case CC_CHATMSG:
      return m.length >= sizeof(ChatMessage);
    case CC_LOGOUT:
    case CC_VSCONTROL:
      return true;
    case CC_VSDATA:
      return NetCheck_PeerPacket(static_cast<std::uint32_t>(m.header.param), m.header.word8) &&
             m.header.word12 == m.length && m.length > 0;
    default:
      return false;
  }
}

bool NetCheck_PeerPacket(std::uint32_t type, std::uint32_t total) {
  switch (type) {
    case PEER_TYPE_TEAM:
      return total == sizeof(PeerTeamData);
    case PEER_TYPE_ORDER:
      return total == sizeof(OrderCommand);
    case PEER_TYPE_TACTICS:
      return total == sizeof(TacticsBlock);
    case PEER_TYPE_SYNC:
      return total == sizeof(SyncBlock);
    default:
      return false;
  }
}

bool NetCheck_Order(const OrderCommand& c) {
  const int v = c.command;
  return InRange(v, 0, 15) || InRange(v, 30, 54) || InRange(v, 60, 77);
}

bool NetCheck_Tactics(const TacticsBlock& t) {
  static_assert(sizeof(TacticsBlock) == kTacticsPacketBytes);
  const std::uint8_t* p = reinterpret_cast<const std::uint8_t*>(&t);
  switch (t.code) {
    case 1:
    case 2:
    case 3:
    case 11:
    case 12:
    case 13:
    case 21:
    case 22:
    case 23:
    case 31:
    case 32:
    case 33:
    case kTacticsCancelled:
      return true;
    case kTacticsPinchHitter:
      return IsPlayer(p[1]);
    case kTacticsPinchRunner:
      return RunnerBlocks(p);
    case kTacticsPitcherChange:
    case kTacticsDefenceChange:
      // Arguments 1 to 9 must each be a player index from 0 to 49.
      return std::all_of(p + 1, p + 10, IsPlayer);
    default:
      return false;
  }
}

bool NetCheck_Sync(const SyncBlock& s) { return s.kind == 1 || s.kind == 2; }

int NetRead_SyncAnswer(const SyncBlock& s) { return s.answer == 1 ? 1 : 0; }

PeerFeed PeerTransfer_Feed(PeerTransfer& t, const NetMessage& m) {
  const std::uint32_t type = static_cast<std::uint32_t>(m.header.param);
  const std::uint32_t total = m.header.word8;
  const std::uint32_t chunk = m.header.word12;
  const bool first = (m.header.word16 & PEER_CHUNK_FIRST) != 0;
  // After a rejection the transfer is idle, so later chunks fail too until one carries the first
  // flag.
  auto reject = [&] {
    t.active = false;
    return PeerFeed::Rejected;
  };
  if (chunk != m.length || chunk == 0 || chunk > NET_MAX_PAYLOAD) return reject();
  if (first) {
    // Type and total are checked before the buffer is sized, so a header can ask for no more than
    // the 58985 bytes of the team data.
    if (!NetCheck_PeerPacket(type, total)) return reject();
    t.buffer.assign(total, 0);
    t.type = static_cast<std::uint16_t>(type);
    t.total = total;
    t.written = 0;
    t.active = true;
  } else if (!t.active || type != t.type || total != t.total) {
    return reject();
  }
  // written never exceeds total, so the subtraction cannot wrap, and the copy stays inside the
  // buffer. For a total of 8 with 5 written, a chunk of 4 is refused and one of 3 completes the
  // packet.
  if (chunk > t.total - t.written) return reject();
  std::memcpy(t.buffer.data() + t.written, m.payload, chunk);
  t.written += chunk;
  if (t.written < t.total) return PeerFeed::Incomplete;
  t.active = false;
  return PeerFeed::Complete;
}
