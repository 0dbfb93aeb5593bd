// Streams of framed peer messages of any bytes into the link's receiving
// side: data chunks through the reassembly and the completed packets, and
// control codes, into the handlers over one lockstep state. Nothing may
// read or write outside its buffers, the queue never passes its bound and
// the receive step stays in its range.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "net/peer_handlers.h"
#include "net/wire/validate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto m = std::make_unique<NetMessage>();
  auto state = std::make_unique<LockstepState>();
  auto team = std::make_unique<PeerTeamData>();
  PeerOwnBlocks own;
  PeerMatchSink sink;
  PeerTransfer t;
  std::size_t at = 0;
  // The first byte presets the receive step (within the counters' 0..1019)
  // and the ready flags, so sync queries take both ways.
  if (size > 0) {
    state->receive_step = data[0] * 4 % LOCKSTEP_RECEIVE_WRAP;
    for (int i = 0; i < LOCKSTEP_STEPS; ++i) state->own_ready[i] = state->opponent_ready[i] = (data[0] >> 7) & 1;
    at = 1;
  }
  for (;;) {
    const long took = NetMsg_Read(data + at, size - at, *m);
    if (took <= 0) break;
    at += static_cast<std::size_t>(took);
    const bool host = m->header.code < 40;
    if (!NetCheck_PeerCommand(*m, host)) continue;
    const std::uint32_t code = host ? m->header.code : m->header.code - 40;
    if (code == CC_VSCONTROL) {
      if (m->header.param == PEER_CONTROL_KIND)
        Net_OnControlCode(*state, static_cast<std::int32_t>(m->header.control), sink);
      continue;
    }
    if (code != CC_VSDATA) continue;
    const PeerFeed fed = PeerTransfer_Feed(t, *m);
    if (fed == PeerFeed::Rejected) return 0;  // the link closes
    if (fed != PeerFeed::Complete) continue;
    PeerReply reply;
    const PeerHandled handled =
        Peer_OnPacket(*state, own, t.type, t.buffer.data(), t.total, sink, *team, reply);
    if (handled != PeerHandled::Ok) return 0;  // the link closes
    if (state->command_count > 2 * LOCKSTEP_QUEUE) std::abort();
    if (state->receive_step < 0 || state->receive_step >= LOCKSTEP_RECEIVE_WRAP) std::abort();
  }
  return 0;
}
