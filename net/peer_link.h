// The peer link of an internet match: the host listens and the client
// connects (from the direct box or after a match agreed in the lobby), the
// client logs in, the chat windows open and the match goes over to scene
// 9110. The link then carries the chat (the host relays every line), the
// match's packets in chunks and its control codes.
//
// The protocol has no credential: the first login on the host's port
// becomes the opponent. Within that the host keeps itself safe: one
// connection without a login at a time, 30 seconds for the login, the
// listening socket closed once the opponent is in, and the chat, logout,
// data and control commands taken only from the opponent's socket.
#pragma once

#include <cstdint>

#include "net/chat.h"  // CSM_REQ_CHATMSG
#include "net/peer_handlers.h"
#include "net/requests.h"
#include "platform/win_sock.h"
#include "platform/win_types.h"

// Seconds of one round of the host's wait for the login.
constexpr std::uint32_t PEER_HOST_WAIT_SECONDS = 180;
// Seconds a connection may stay on the host's port without logging in.
constexpr std::uint32_t PEER_LOGIN_GRACE_SECONDS = 30;

// The link's own state.
struct PeerLinkState {
  std::uint8_t login_done = 0;
  std::uint8_t retry_login = 0;
  std::uint8_t give_up = 0;
  std::uint32_t wait_start = 0;
  std::uint8_t cut_by_opponent = 0;
  // The play-mode bits of the system record when the match was agreed; the
  // match settlement puts them back.
  std::uint8_t kept_play_mode = 0;
};
extern PeerLinkState PeerLinkStatus;

// Message 1027: the host or client start by the client-side flag.
bool VsClient_Start();
bool VsHost_Start();

void VsClient_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam);
void VsHost_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam);
// Whole messages from the socket layer.
void VsClient_DispatchReply(SOCKET s);
void VsHost_DispatchCommand(SOCKET s);
// The host's listening socket's events (message 1035): accepts under the
// rules above.
void VsHost_OnListenEvent(SOCKET s, LPARAM event_word);

void VsClient_Disconnect();
// One connection (record) or, with null, every connection and the
// listening socket.
struct NetSocketRecord;
void VsHost_Disconnect(NetSocketRecord* record);

void Net_BeginPeerMatch();

// The match's senders. Without a socket window they send nothing and give
// -1 (0 for the control code).
int Net_SendControlCode(std::int8_t code);
int Net_SendMatchCommand(std::int8_t order);
// The same with the exchange step given (a held sign goes with the new step).
int Net_SendMatchCommandAt(std::int8_t order, std::uint32_t exchange_step);
int Net_SendTactics(const TacticsBlock& block);
// A sync query {1, -1}; the answer arrives in PeerOwn.sync.
int Net_SendSync();
int Net_SendSyncReply(const SyncBlock& block);

// Message 1084 (the buffer is a heap packet this call frees) and 1086.
void Net_OnPeerPacket(WPARAM wparam, LPARAM buffer);
void Net_OnControlMessage(WPARAM kind, LPARAM block);

// The sink that received substitutions and answers go to; null restores
// the shell's own (the request answers and the busy flag of the commands).
void Peer_SetMatchSink(PeerMatchSink* sink);

// Places both teams into the two match slots: the client's team bats first.
void Net_PlaceTeamsAsClient();
void Net_PlaceTeamsAsHost();

// The match's records the link writes and reads, which live with the match
// screen: the match seed, the 26 bytes of MatchSetup, the order code, the
// substitution request byte and the substitution-in-progress flag. The
// program binds them at start; unbound, the link keeps its own.
struct PeerMatchRecords {
  std::uint32_t* seed = nullptr;
  std::uint8_t* setup = nullptr;
  std::int8_t* order_code = nullptr;
  std::uint8_t* lineup_request = nullptr;
  std::uint8_t* substitution_open = nullptr;
};
void Peer_BindMatchRecords(const PeerMatchRecords& records);
const PeerMatchRecords& Peer_MatchRecords();

// The link an internet match plays through: the senders above, one round of
// the message loop as the wait, the debug log and message boxes. While a
// match is attached, the peer's substitutions go to it and this side's sign
// orders go through it (held while its exchange runs).
class PeerLink;
PeerLink& Net_MatchLink();

// The link's state back to its start (the mode's end, tests).
void PeerLink_Reset();

// The socket window's entries in peer mode (Net_WndProc).
// Message 1027: the start of the side the client-side flag names.
bool Net_StartPeerSide();
// Requests 1044-1059 in mode 2.
void Vs_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam);
// Closes the own side's chat window (message 1075 with lparam 2, the mode's end).
void Net_ClosePeerChat();
// Messages 1084 and 1086.
void Net_OnPeerMessage(UINT msg, WPARAM wparam, LPARAM lparam);
// Scene 9120: both teams and the match seed cross the link. 0, or -1 when
// there is no socket window or the link drops before the peer's team came.
int Net_ExchangeTeamData();

// The match's thin senders into the link: a control code, the order code
// of the director's orders, the substitution request of the commands.
void Siai_SendNetSignal(int signal);
void Siai_SendOrderCommand();
void Siai_SendLineupBlock();
