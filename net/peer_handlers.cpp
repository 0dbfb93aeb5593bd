/*
 * Turns packets and control codes from the peer into changes of the lockstep state, the team
 * buffer and calls on the match sink. Peer_OnPacket checks type and length and passes the bytes to
 * one handler, which copies them into a local block and checks that before acting on it. Nothing
 * is sent from here: an answer is left in the reply for the caller to send, and a result other
 * than Ok tells the caller to take the link down.
 */
#include "net/peer_handlers.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "match/subst/tactics_codes.h"
#include "net/team_check.h"
#include "net/trace.h"
#include "net/wire/validate.h"
#include "platform/cp932.h"

PeerOwnBlocks PeerOwn;

namespace {

bool IsRequest(int code) { return code == 1 || code == 11 || code == 21 || code == 31; }
// A request code plus 1 is its refusal and plus 2 its acceptance, so 11 is answered by 12 or 13.
// The limit of 40 keeps out 52 and 53, which end in the same digits but are substitutions.
bool IsAnswer(int code) {
  const int base = code % 10;
  return code < 40 && (base == 2 || base == 3);
}

// The tens digit names the kind of substitution: 23 / 10 is 2, the pitcher menu. Callers pass only
// codes that IsAnswer accepts, so the default stands for 32 and 33.
int MenuFor(int answer) {
  switch (answer / 10) {
    case 0:
      return PEER_MENU_PINCH_HITTER;
    case 1:
      return PEER_MENU_PINCH_RUNNER;
    case 2:
      return PEER_MENU_PITCHER;
    default:
      return PEER_MENU_FIELDERS;
  }
}

void Trace(const char* format, int value) {
  char line[96];
  std::snprintf(line, sizeof line, format, value);
  Net_DebugLog(line);
}

// The other side's team: checked whole before it replaces the receive buffer.
PeerHandled Net_OnTeamData(LockstepState& s, const std::uint8_t* data, PeerTeamData& team_out) {
  auto team = std::make_unique<PeerTeamData>();
  std::memcpy(team.get(), data, sizeof(PeerTeamData));
  if (!Team_CheckPeerData(*team)) {
    Net_DebugLog("peer team data rejected\n");
    return PeerHandled::BadTeam;
  }
  std::memcpy(&team_out, team.get(), sizeof team_out);
  // Net_ExchangeTeamData waits on this flag, so it is set only after the whole team is in the
  // buffer.
  s.team_data_received = 1;
  return PeerHandled::Ok;
}

PeerHandled Net_OnMatchCommand(LockstepState& s, const std::uint8_t* data) {
  OrderCommand c;
  std::memcpy(&c, data, sizeof c);
  if (!NetCheck_Order(c)) return PeerHandled::Fault;
  if (!Lockstep_Append(s, c.command, static_cast<std::int32_t>(c.step))) {
    Net_DebugLog("order queue full: link fault\n");
    return PeerHandled::Fault;
  }
  Trace("//試合コマンド受信( %d )\n"_sj, c.command);
  return PeerHandled::Ok;
}

PeerHandled Net_OnTactics(LockstepState& s, PeerOwnBlocks& own, const std::uint8_t* data, PeerMatchSink& sink,
                          PeerReply& reply) {
  TacticsBlock t;
  std::memcpy(&t, data, sizeof t);
  const int code = t.code;
  // Whether the code is known is settled before its arguments are checked: an unknown code is
  // ignored, while a known one with bad arguments is a link fault.
  const bool known = IsRequest(code) || IsAnswer(code) || code == kTacticsPinchHitter ||
                     code == kTacticsPinchRunner || code == 52 || code == 53 || code == kTacticsCancelled;
  if (!known) return PeerHandled::Ok;  // sub-codes outside the table change nothing
  if (!NetCheck_Tactics(t)) return PeerHandled::Fault;
  const std::uint8_t* args = t.args;
  if (IsRequest(code)) {
    // When both users ask at once, this side refuses; otherwise it pauses and accepts. Request 21
    // is thus answered with 22 or 23, and the pause lasts until code 100 arrives.
    if (sink.OwnSubstitutionBusy()) {
      own.tactics.code = static_cast<std::uint8_t>(code + 1);
    } else {
      s.substitution_pause = 1;
      own.tactics.code = static_cast<std::uint8_t>(code + 2);
    }
    reply.type = PEER_TYPE_TACTICS;
    reply.tactics = own.tactics;
    return PeerHandled::Ok;
  }
  if (IsAnswer(code)) {
    own.tactics.code = static_cast<std::uint8_t>(code);
    sink.RequestAnswered(code, MenuFor(code));
    return PeerHandled::Ok;
  }
  switch (code) {
    case kTacticsPinchHitter:
      sink.PinchHitter(static_cast<std::int8_t>(args[0]));
      break;
    case kTacticsPinchRunner:
      // One block (51, base, player) per runner replaced, all of them: a
      // commit may replace a runner on every base.
      for (std::size_t at = 0; at + kTacticsRunnerBlockBytes <= kTacticsPacketBytes; at += kTacticsRunnerBlockBytes) {
        // The list ends at the first block with another code byte. A pair of 255 and 255 names no
        // runner and is skipped without ending the list.
        if (data[at] != kTacticsPinchRunner) break;
        const std::uint8_t base = data[at + 1];
        const std::uint8_t player = data[at + 2];
        if (!(base == 255 && player == 255)) sink.PinchRunner(base, player);
      }
      break;
    case 52:
    case 53: {
      std::int8_t entries[9];
      std::memcpy(entries, args, 9);
      sink.FieldingAssignment(entries, code == 52 ? 7 : 4);
      break;
    }
    default:  // 100: the opponent's substitution screen closed
      sink.OpponentSubstitutionOver();
      s.substitution_pause = 0;
      break;
  }
  return PeerHandled::Ok;
}

PeerHandled Net_OnSync(LockstepState& s, PeerOwnBlocks& own, const std::uint8_t* data, PeerReply& reply) {
  SyncBlock b;
  std::memcpy(&b, data, sizeof b);
  if (!NetCheck_Sync(b)) return PeerHandled::Ok;  // other kinds are ignored
  // Kind 2 answers the own query and is stored where the match flow looks for it. The other kind
  // that passes the check is the peer's query, answered below.
  if (b.kind == 2) {
    own.sync.answer = static_cast<std::int8_t>(NetRead_SyncAnswer(b));
    s.sync_answer = own.sync.answer;
    return PeerHandled::Ok;
  }
  const int step = s.receive_step;
  // The range test comes first because the step indexes both arrays. A step counts as ready only
  // when both sides have flagged it; until then receive_step stays, so a repeated query asks about
  // the same step.
  const bool ready = step >= 0 && step < LOCKSTEP_STEPS && s.own_ready[step] == 1 && s.opponent_ready[step] == 1;
  reply.type = PEER_TYPE_SYNC;
  reply.sync = Peer_MakeSyncAnswer(ready);
  if (ready) s.receive_step = (step + 1) % LOCKSTEP_RECEIVE_WRAP;
  return PeerHandled::Ok;
}

}  // namespace

void Net_OnControlCode(LockstepState& s, std::int32_t code, PeerMatchSink& sink) {
  switch (code) {
    case PEER_CONTROL_NOT_READY:
    case PEER_CONTROL_READY:
      // The code itself, 0 or 1, is the flag that is stored, in the slot of the step being
      // received.
      if (s.receive_step >= 0 && s.receive_step < LOCKSTEP_STEPS)
        s.opponent_ready[s.receive_step] = static_cast<std::uint8_t>(code);
      break;
    case PEER_CONTROL_DONE:
      s.opponent_done = 1;
      if (s.receive_step != s.match_step) s.opponent_done_ahead = 1;
      sink.CloseRefusalWindow();
      break;
    case PEER_CONTROL_START:
      // Only this bit is added, so the rest of the handshake is kept: 1 becomes 3.
      s.handshake = static_cast<std::uint8_t>(s.handshake | 2);
      break;
    case PEER_CONTROL_NOTHING:
      s.code10 = 1;
      break;
    default:  // anything else: no effect
      break;
  }
}

PeerHandled Peer_OnPacket(LockstepState& s, PeerOwnBlocks& own, std::uint16_t type, const std::uint8_t* data,
                          std::uint32_t length, PeerMatchSink& sink, PeerTeamData& team_out, PeerReply& reply) {
  // Cleared first, so that each return that sets no answer leaves the caller with nothing to send.
  reply.type = 0;
  if (data == nullptr || !NetCheck_PeerPacket(type, length)) return PeerHandled::Ok;  // freed without effect
  switch (type) {
    case PEER_TYPE_TEAM:
      return Net_OnTeamData(s, data, team_out);
    case PEER_TYPE_ORDER:
      return Net_OnMatchCommand(s, data);
    case PEER_TYPE_TACTICS:
      return Net_OnTactics(s, own, data, sink, reply);
    // Types not named above are read as a sync block, so a new packet type needs its own case here
    // once the check lets it pass.
    default:
      return Net_OnSync(s, own, data, reply);
  }
}
