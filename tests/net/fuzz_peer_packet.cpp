// A stream of peer data messages of any bytes: chunks are reassembled only
// when they fit, a completed packet has its type's exact length, and its
// block is checked before it would be handled.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "net/wire/validate.h"

namespace {
volatile std::uint32_t g_sink;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto m = std::make_unique<NetMessage>();
  PeerTransfer t;
  std::size_t at = 0;
  for (;;) {
    const long took = NetMsg_Read(data + at, size - at, *m);
    if (took <= 0) break;
    at += static_cast<std::size_t>(took);
    const bool host = (m->header.code & 1) != 0;  // either side, by the input
    if (!NetCheck_PeerCommand(*m, host)) continue;
    if (m->header.code != CC_VSDATA && m->header.code != CCR_VSDATA) continue;
    if (PeerTransfer_Feed(t, *m) != PeerFeed::Complete) continue;
    if (!NetCheck_PeerPacket(t.type, t.total) || t.buffer.size() != t.total) std::abort();
    switch (t.type) {
      case PEER_TYPE_TEAM: {
        PeerTeamData team;
        std::memcpy(&team, t.buffer.data(), sizeof team);
        g_sink = team.seed;
        break;
      }
      case PEER_TYPE_ORDER: {
        OrderCommand c;
        std::memcpy(&c, t.buffer.data(), sizeof c);
        if (NetCheck_Order(c) && (c.command < 0 || c.command > 77)) std::abort();
        break;
      }
      case PEER_TYPE_TACTICS: {
        TacticsBlock b;
        std::memcpy(&b, t.buffer.data(), sizeof b);
        g_sink = NetCheck_Tactics(b);
        break;
      }
      case PEER_TYPE_SYNC: {
        SyncBlock s;
        std::memcpy(&s, t.buffer.data(), sizeof s);
        if (NetCheck_Sync(s)) g_sink = static_cast<std::uint32_t>(NetRead_SyncAnswer(s));
        break;
      }
      default:
        std::abort();
    }
  }
  return 0;
}
