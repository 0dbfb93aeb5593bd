// What the packets and control codes of an internet match do on arrival:
// plain functions over the lockstep state, the own blocks and a sink for
// everything that belongs to the match in play. They read only bytes that
// were checked first; anything a well-behaved peer never sends is either
// ignored (unknown control codes, sub-codes and sync kinds) or a link fault
// (a block whose arguments would index past the match's tables, a full
// command queue, team data that fails the team check).
#pragma once

#include <cstdint>

#include "net/context.h"
#include "net/wire/records.h"

// The receiving side's view of the match: the match binds it to its
// context; tests record what reaches it.
class PeerMatchSink {
 public:
  virtual ~PeerMatchSink() = default;
  // The own side's substitution in progress (both users asked at once).
  virtual bool OwnSubstitutionBusy() const { return false; }
  // The answer to the own request (2, 3, 12, 13, 22, 23, 32, 33) and the
  // menu command (2001, 2011, 2401, 2411) that the main frame gets for it.
  virtual void RequestAnswered(int /*answer*/, int /*menu_command*/) {}
  // The opponent's substitution: the pending pinch hitter (phase 1).
  virtual void PinchHitter(int /*player*/) {}
  // The pending runner pair (phase 1).
  virtual void PinchRunner(std::uint8_t /*first*/, std::uint8_t /*second*/) {}
  // The nine fielding-assignment entries with the phase: 7 fielders, 4 pitcher.
  virtual void FieldingAssignment(const std::int8_t (&/*entries*/)[9], int /*phase*/) {}
  // The opponent's substitution screen has closed.
  virtual void OpponentSubstitutionOver() {}
  // Control code 80: the refusal's message window, when open, closes.
  virtual void CloseRefusalWindow() {}
};

// The own blocks that answers are written into: the tactics block sent
// back to a request, the sync block whose answer byte the match flow waits on.
struct PeerOwnBlocks {
  TacticsBlock tactics{};
  SyncBlock sync{};
};
extern PeerOwnBlocks PeerOwn;

// The packet a handler sends back (type 0: none).
struct PeerReply {
  std::uint16_t type = 0;
  TacticsBlock tactics{};
  SyncBlock sync{};
};

enum class PeerHandled { Ok, Fault, BadTeam };

constexpr int PEER_CONTROL_NOT_READY = 0;
constexpr int PEER_CONTROL_READY = 1;
constexpr int PEER_CONTROL_NOTHING = 10;
constexpr int PEER_CONTROL_DONE = 80;
constexpr int PEER_CONTROL_START = 100;

// Menu commands of the answers to a substitution request.
constexpr int PEER_MENU_PINCH_HITTER = 2001;
constexpr int PEER_MENU_PINCH_RUNNER = 2011;
constexpr int PEER_MENU_PITCHER = 2401;
constexpr int PEER_MENU_FIELDERS = 2411;

void Net_OnControlCode(LockstepState& s, std::int32_t code, PeerMatchSink& sink);

// One reassembled packet of `type` and `length` bytes. Team data that
// passes the team check goes into `team_out` and sets teamDataReceived.
PeerHandled Peer_OnPacket(LockstepState& s, PeerOwnBlocks& own, std::uint16_t type, const std::uint8_t* data,
                          std::uint32_t length, PeerMatchSink& sink, PeerTeamData& team_out, PeerReply& reply);
