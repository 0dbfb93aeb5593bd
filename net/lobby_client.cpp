/*
 * Speaks the lobby protocol from the client's side. Requests come in as window messages through
 * Lobby_DispatchRequest, whose senders build a NetMessage and pass it to Send; replies come from a
 * socket record through Lobby_DispatchReply to Lobby_HandleReply, which checks them and picks a
 * handler. Handlers return nothing to the requester: they write to NetCtx and its LobbySession,
 * where waiting code sees the change. A member is identified by address and listening port
 * together, and address 0 marks an empty slot. Output to the chat window goes through the
 * LobbyView callbacks, and g_hand follows the match handshake.
 */
#include "net/lobby_client.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/game_state.h"
#include "data/tables.h"
#include "net/boxes.lines.h"
#include "net/clock.h"
#include "net/dialog_rules.h"
#include "net/dialogs.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/trace.h"
#include "net/wire/text.h"
#include "net/wire/validate.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

namespace {

// Upper bound for the member slots. slot_count comes from the server's room data, so it is clamped
// to this wherever it limits an index or a copy.
constexpr int kLobbyClientSlots = 128;

// Callbacks may be empty, so each is tested before it is called.
LobbyView g_view;
LobbySender g_sender = nullptr;

// The handshake as this client sees it.
struct Handshake {
  bool request_pending = false;  // a CC_VSREQSEND went out, no answer yet
  std::uint32_t asked[2] = {};   // to whom
  bool awaiting_ready = false;   // accepted; waiting for the host's ready
};
Handshake g_hand;

LobbySession& L() { return NetCtx.lobby; }

void LobbyClientBox(const char* text, const char* caption) {
  MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}
void BoxU(const char* text_utf8, const char* caption_utf8) { LobbyClientBox(Sj(text_utf8), Sj(caption_utf8)); }

// A box whose text names a member: the format's %s takes the handle name.
void NameBox(const char* format_utf8, const char* name, const char* caption_utf8) {
  // The name is read as at most 16 bytes, so a field filled to its end without a terminator still
  // becomes a proper string in 17.
  char handle[17];
  NetRead_Text(name, 16, handle);
  char text[256];
  std::snprintf(text, sizeof text, Sj(format_utf8), handle);
  LobbyClientBox(text, Sj(caption_utf8));
}

void NotDelivered() { BoxU("送信したメッセージは、送信先が退室または切断した為\n送れませんでした", "送返信不可"); }

void LobbyClientTrace(const char* utf8) { Net_DebugLog(Sj(utf8)); }

bool InSlots(int slot) {
  return slot >= 0 && slot < kLobbyClientSlots && slot < std::clamp(L().slot_count, 0, kLobbyClientSlots);
}

bool RoomIsKind1() {
  const RoomEntry* room = Lobby_CurrentRoom();
  return room != nullptr && room->kind == 1;
}

// The slot holding a member of this identity among the room's slots; -1.
int SlotOf(std::uint32_t id1, std::uint32_t id2) {
  // An id1 of 0 matches nothing; otherwise an empty slot could pass for a member.
  const int n = std::clamp(L().slot_count, 0, kLobbyClientSlots);
  for (int i = 0; i < n; ++i)
    if (L().members[i].address == id1 && L().members[i].listen_port == id2 && id1 != 0) return i;
  return -1;
}

int FirstEmptySlot() {
  const int n = std::clamp(L().slot_count, 0, kLobbyClientSlots);
  for (int i = 0; i < n; ++i)
    if (L().members[i].address == 0) return i;
  return -1;
}

void ClearSlots() { std::memset(L().members, 0, sizeof L().members); }

void Refill() {
  if (g_view.refill_members) g_view.refill_members();
}

// Name and text may come straight from a payload, so bounded copies go to the view. item is passed
// on as a bare pointer, and the reply handlers point it at a local, so a view has to copy what it
// wants to keep after the call.
void LobbyClientAppendLog(const char* name, const char* text, COLORREF name_colour, COLORREF text_colour,
                          std::uint32_t date, std::uint32_t time, int kind, const ChatMessage* item) {
  if (!g_view.append_log) return;
  char n[17];
  char t[257];
  NetRead_Text(name, 16, n);
  NetRead_Text(text, 256, t);
  g_view.append_log(n, t, name_colour, text_colour, date, time, kind, item);
}

// Stamps the send and hands the message to the sender.
bool Send(const NetMessage& m) {
  // Lobby_SendStandby measures the silence from these stamps. They are set before the send is
  // tried, so a failed attempt also restarts the interval.
  NetCtx.own.user.last_send_date = static_cast<std::uint32_t>(Net_DateCode());
  NetCtx.own.user.last_send_seconds = static_cast<std::uint32_t>(Net_SecondsOfDay());
  if (g_sender != nullptr) return g_sender(m);
  // A socket number without a record in the list counts as not connected, and the message is
  // reported as unsent.
  const auto s = static_cast<SOCKET>(NetCtx.lobby_socket);
  if (s == 0 || NetSock_Find(s) == nullptr) return false;
  return Net_Send(s, m);
}

// On the heap, because a message has room for a payload of NET_MAX_PAYLOAD bytes and senders can
// nest while boxes and waits are open.
std::unique_ptr<NetMessage> Message() { return std::make_unique<NetMessage>(); }

// --- Builders ---

void Lobby_SendLogin() {
  auto m = Message();
  Lobby_BuildLogin(*m, NetCtx.own);
  if (!Send(*m)) {
    // A login that could not go out is refused: the wait for it ends.
    NetCtx.login_result = -1;
    NetCtx.login_pending = 0;
  }
}

void Lobby_SendRoomList() {
  // Cleared before the request goes out, so that a 1 seen later comes from Lobby_OnRoomInfo and a
  // fresh list.
  L().rooms_ready = 0;
  auto m = Message();
  Lobby_BuildRoomList(*m);
  Send(*m);
}

// The answer arrives as CCR_ROOM, and Lobby_OnRoom passes the result to ChooseRoom through
// room_selection.
void Lobby_SendRoom() {
  auto m = Message();
  Lobby_BuildRoom(*m, NetCtx.own.user, L().room_choice);
  Send(*m);
}

void Lobby_SendMemberList(LPARAM room) {
  auto m = Message();
  Lobby_BuildMemberList(*m, static_cast<std::int32_t>(room));
  Send(*m);
}

void Lobby_SendLog() {
  auto m = Message();
  Lobby_BuildLog(*m, RoomIsKind1() ? 1 : 0);
  Send(*m);
}

void Lobby_SendChat() {
  char input[LOBBY_CHAT_INPUT_MAX + 1] = {};
  if (g_view.read_input) g_view.read_input(input, sizeof input);
  // A text cut at the buffer's end can stop in the middle of a two-byte character; the half left
  // over is removed before sending.
  Str_CutTrailingLeadByte(input);
  if (input[0] == '\0') return;
  if (g_view.clear_input) g_view.clear_input();
  ChatMessage line{};
  line.kind = CHAT_KIND_LINE;
  line.name_colour = NetCtx.own.user.name_colour;
  line.text_colour = NetCtx.own.user.text_colour;
  std::memcpy(line.handle_name, NetCtx.own.user.handle_name, sizeof line.handle_name);
  // Copied without its terminator; line was zero-initialised, so the bytes after the text are
  // already 0.
  std::memcpy(line.text, input, std::strlen(input));
  auto m = Message();
  Lobby_BuildChat(*m, line);
  // Sending stays disabled until this line has gone out, so that a second one cannot be started
  // from the button meanwhile.
  if (g_view.enable_send) g_view.enable_send(false);
  Send(*m);
  if (g_view.enable_send) g_view.enable_send(true);
}

// A private message, its reply or a match request to the member of a slot.
void SendToMember(std::uint32_t code, LPARAM slot_word) {
  const int slot = static_cast<int>(slot_word);
  // The member may have left between the user's choice and this message, which leaves the slot
  // empty.
  if (!InSlots(slot) || L().members[slot].address == 0) {
    NotDelivered();
    return;
  }
  const NetUserRecord& to = L().members[slot];
  auto m = Message();
  Lobby_BuildToMember(*m, code, to.address, to.listen_port, L().outgoing_text);
  // Taken before the send, because "to" refers to the live slot, whose contents a reply handler
  // can replace.
  const std::uint32_t id1 = to.address, id2 = to.listen_port;
  if (Send(*m) && code == CC_VSREQSEND) {
    // Recorded only for a match request that really went out. AskedThisOne later compares answers
    // with this identity, so an answer from anybody else is ignored.
    g_hand.request_pending = true;
    g_hand.asked[0] = id1;
    g_hand.asked[1] = id2;
  }
}

// Answers a match request. A refusal or busy answer is done once sent; an acceptance goes on to
// leave the room, wait for the host's ready message and start the peer link as the client. The
// wait can end in three ways: window gone, user cancelled, or opponent ready.
void Lobby_SendVsReply(WPARAM answer_word, LPARAM slot_word) {
  const int slot = static_cast<int>(slot_word);
  const auto answer = static_cast<std::int32_t>(answer_word);
  if (!InSlots(slot) || L().members[slot].address == 0) {
    BoxU("返信した対戦要求は、返信先が退室または切断した為\n送れませんでした", "送返信不可");
    return;
  }
  // A copy, since the name and address are still needed after the send, when the slot may already
  // be cleared.
  const NetUserRecord requester = L().members[slot];
  std::int32_t sent_answer = answer;
  // requester_port is the port that Lobby_OnVsReply took from the request's header; it is used for
  // the link, while listen_port only identifies the member.
  const bool usable = Lobby_PeerUsable(requester.address, L().requester_port);
  // An acceptance towards an address no link can reach is turned into a
  // refusal, so that the requester is not left waiting.
  if (answer == VS_ANSWER_ACCEPT && !usable) sent_answer = VS_ANSWER_REFUSE;
  auto m = Message();
  Lobby_BuildVsReply(*m, sent_answer, requester.address, requester.listen_port, L().outgoing_text);
  const bool sent = Send(*m);
  // Tests the user's answer, not sent_answer, so that somebody whose acceptance became a refusal
  // is still told about it below.
  if (answer != VS_ANSWER_ACCEPT) return;
  if (!usable) {
    NameBox("%s さんとの通信準備でエラーが発生したため対戦できませんでした", requester.handle_name, "対戦応答");
    return;
  }
  if (!sent) return;
  // The accepting side becomes the client of the coming link.
  NetCtx.client_side = 1;
  NetCtx.peer_address = requester.address;
  NetCtx.peer_port = L().requester_port;
  std::memcpy(L().accepted_opponent, requester.handle_name, sizeof L().accepted_opponent);
  // Posted rather than sent, so the room is left while the wait below runs and not inside this
  // call.
  PostMessageA(NetCtx.socket_window, CSM_REQ_ROOMOUT, 0, 0);
  char handle[17];
  NetRead_Text(requester.handle_name, 16, handle);
  char text[128];
  std::snprintf(text, sizeof text, Sj("%s さんの対戦用意を待っています"), handle);
  NetWait_Show(text);
  // Cleared before awaiting_ready opens the way for Lobby_OnVsServerReady; a 1 left from an
  // earlier match would end the wait at once.
  L().opponent_ready = 0;
  g_hand.awaiting_ready = true;
  const bool alive =
      Net_WaitUntil([] { return L().opponent_ready != 0 || NetWait_IsCancelled(); }, NET_LINK_LOBBY);
  // From here on a late ready message is logged and ignored.
  g_hand.awaiting_ready = false;
  if (!alive) {
    NetWait_Close();
    return;
  }
  // The window is alive and no ready came, so the wait ended by Cancel. The room has been given up
  // by now, hence the return to the room choice.
  if (L().opponent_ready == 0) {
    NetWait_Close();
    BoxU("対戦をキャンセルします", "対戦キャンセル");
    if (g_view.room_loop) g_view.room_loop();
    return;
  }
  Net_StartPeerLink(1);
  NetWait_Close();
}

// The host's side of the handshake: tells the member stored by Accepted that the link can be
// opened. It then waits until the record is idle or gone, so that opponent_ready is not set while
// the message is still being sent.
void Lobby_SendVsServerReady() {
  auto m = Message();
  Lobby_BuildVsServerReady(*m, L().requester_identity[0], L().requester_identity[1]);
  Send(*m);
  const auto s = static_cast<SOCKET>(NetCtx.lobby_socket);
  Net_WaitUntil([s] {
    const NetSocketRecord* r = NetSock_Find(s);
    return r == nullptr || r->txStage == STAGE_IDLE;
  });
  L().opponent_ready = 1;
}

void Lobby_SendRoomOut() {
  auto m = Message();
  Lobby_BuildRoomOut(*m, NetCtx.own.user);
  Send(*m);
  L().current_room = -1;
  L().room_choice = -1;
  // SendMessage returns after the window has handled the end message, so that work is finished
  // before this function returns.
  if (NetCtx.socket_window != nullptr) SendMessageA(NetCtx.socket_window, NET_MSG_END, 0, 1);
}

void Lobby_SendStandby() {
  const std::int32_t elapsed = Lobby_SecondsSince(Net_DateCode(), Net_SecondsOfDay(), NetCtx.own.user.last_send_date,
                                                  NetCtx.own.user.last_send_seconds);
  // Any message sent through Send restarts the count, so standby goes out only after a silence of
  // LOBBY_STANDBY_SECONDS.
  if (elapsed < LOBBY_STANDBY_SECONDS) return;
  auto m = Message();
  Lobby_BuildStandby(*m);
  Send(*m);
}

const char* RequestName(UINT msg) {
  switch (msg) {
    case CSM_REQ_LOGIN: return "【 CSM_REQ_LOGIN 】\n";
    case CSM_REQ_ROOMLIST: return "【 CSM_REQ_ROOMLIST 】\n";
    case CSM_REQ_ROOM: return "【 CSM_REQ_ROOM 】\n";
    case CSM_REQ_MEMBERLIST: return "【 CSM_REQ_MEMBERLIST 】\n";
    case CSM_REQ_LOG: return "【 CSM_REQ_LOG 】\n";
    case CSM_REQ_CHATMSG: return "【 CSM_REQ_CHATMSG 】\n";
    case CSM_MSGSEND: return "【 CSM_MSGSEND 】\n";
    case CSM_MSGRECV: return "【 CSM_MSGRECV 】\n";
    case CSM_VSREQSEND: return "【 CSM_VSREQSEND 】\n";
    case CSM_VSREQRECV: return "【 CSM_VSREQRECV 】\n";
    case CSM_VSSERVERREADY: return "【 CSM_VSSERVERREADY 】\n";
    case CSM_REQ_ROOMOUT: return "【 CSM_REQ_ROOMOUT 】\n";
    case CSM_REQ_STANDBY: return "【 CSM_REQ_STANDBY 】\n";
    default: return nullptr;
  }
}

// Also serves as a filter: Lobby_HandleReply drops a code that has no name here, so a new reply
// needs an entry in this switch as well as a handler.
const char* ReplyName(std::uint32_t code) {
  switch (code) {
    case CCR_STANDBY: return "【 CCR_STANDBY 】\n";
    case CCR_LOGIN: return "【 CCR_LOGIN 】\n";
    case CCR_ROOM: return "【 CCR_ROOM 】\n";
    case CCR_CHATMSG: return "【 CCR_CHATMSG 】\n";
    case CCR_ROOMINFO: return "【 CCR_ROOMINFO 】\n";
    case CCR_LIST: return "【 CCR_LIST 】\n";
    case CCR_MSGSEND: return "【 CCR_MSGSEND 】\n";
    case CCR_MSGRECV: return "【 CCR_MSGRECV 】\n";
    case CCR_VSREQSEND: return "【 CCR_VSREQSEND 】\n";
    case CCR_VSREQRECV: return "【 CCR_VSREQRECV 】\n";
    case CCR_LOG: return "【 CCR_LOG 】\n";
    case CCR_VSSERVERREADY: return "【 CCR_VSSERVERREADY 】\n";
    default: return nullptr;
  }
}

// --- Reply handlers ---

// The server's own text shown in a box: only whole CP932 characters and
// line breaks are kept; every other byte (a lead byte without its trail
// byte, a byte that is no character, a control code) becomes "?".
void KeepCp932Text(char* text) {
  // Works in place: each step writes no more bytes than it has read, so out cannot overtake i.
  // Looking at text[i + 1] stays inside the string because text[i] is not the terminator. For
  // example 83 41 is kept as a pair, while 83 0A becomes "?" followed by the kept line break.
  std::size_t out = 0;
  for (std::size_t i = 0; text[i] != '\0'; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (cp932::IsLeadByte(c)) {
      if ((next >= 0x40 && next <= 0x7E) || (next >= 0x80 && next <= 0xFC)) {
        text[out++] = text[i];
        text[out++] = text[++i];
      } else {
        text[out++] = '?';
      }
      continue;
    }
    const bool kept = (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF) || c == '\n' || c == '\r';
    text[out++] = kept ? text[i] : '?';
  }
  text[out] = '\0';
}

// A server message box is up (its modal loop keeps the lobby's replies
// coming): a second one is not stacked on it.
bool g_server_box_open = false;

void ServerMessageBox(char* text) {
  if (g_server_box_open) return;
  KeepCp932Text(text);
  g_server_box_open = true;
  LobbyClientBox(text, Sj("サーバーメッセージ"));
  g_server_box_open = false;
}

void Lobby_OnLogin(const NetMessage& m) {
  NetCtx.login_pending = 0;
  // 0 is success. Any other value refuses the login, and -1 also brings a text from the server to
  // show.
  if (m.header.param != 0) {
    if (m.header.param == -1) {
      char text[1024];
      NetRead_LoginText(m, text, sizeof text);
      ServerMessageBox(text);
    }
    NetCtx.login_result = -1;
    return;
  }
  LoginPayload reply;
  std::memcpy(&reply, m.payload, sizeof reply);
  // The identity as the server gives it back; Lobby_OnRoom searches the slots for it to find
  // own_slot.
  L().own_identity[0] = reply.user.address;
  L().own_identity[1] = reply.user.listen_port;
  // The server's copy replaces the internet record book held in the game state.
  std::memcpy(&Game_State().record_books[RECORD_BOOK_INTERNET], reply.book, sizeof reply.book);
}

void Lobby_OnRoomInfo(const NetMessage& m) {
  const int count = NetRead_RoomCount(m);
  // Zeroed first, so entries beyond the new count do not keep rooms from an older list.
  std::memset(L().rooms, 0, sizeof L().rooms);
  std::memcpy(L().rooms, m.payload + 4, static_cast<std::size_t>(count) * sizeof(RoomEntry));
  L().room_count = count;
  L().rooms_ready = 1;
}

// The room of a CCR_ROOM payload, when the room table has it; else -1.
int PayloadRoom(const std::uint8_t* payload) {
  // The room index follows the user record in the payload; memcpy reads it without any demand on
  // alignment.
  std::int32_t room;
  std::memcpy(&room, payload + sizeof(NetUserRecord), 4);
  return room >= 0 && room < std::clamp(L().room_count, 0, 16) ? room : -1;
}

// One reply code carries both the answer to our own request and news about others: 0 is our entry,
// -1 and -2 are refusals, 1 is a member coming in, -3 a member leaving, and -4 takes us out of the
// room.
void Lobby_OnRoom(const NetMessage& m) {
  const std::int32_t result = m.header.param;
  // Has to stand before the write of 0 to room_selection: a late departure notice would otherwise
  // end ChooseRoom's wait as if the room had been entered.
  if (result == -3 && L().current_room == -1) return;
  if (result == -1 || result == -2) {
    NetCtx.room_selection = result;
    return;
  }
  // A room the table does not have is no entry at all.
  if (result == 0 && PayloadRoom(m.payload) < 0) {
    Net_DebugLog(kLineTraceRoomOutOfRange);
    return;
  }
  NetCtx.room_selection = 0;
  // Our own copy: the nested requests below reuse the socket's buffers.
  std::uint8_t payload[sizeof(NetUserRecord) + 4];
  std::memcpy(payload, m.payload, sizeof payload);
  NetUserRecord member;
  std::memcpy(&member, payload, sizeof member);
  const int room = PayloadRoom(payload);
  switch (result) {
    case 0: {
      if (g_view.chat_create) g_view.chat_create(1);
      L().current_room = room;
      L().slot_count = std::clamp(static_cast<std::int32_t>(L().rooms[room].capacity), 0, kLobbyClientSlots);
      if (NetCtx.socket_window != nullptr) SendMessageA(NetCtx.socket_window, NET_MSG_ROOM_CAPTION, 0, 0);
      if (!NetCtx.lobby_connected) return;
      // If the server's list already holds us, that slot is used; otherwise the first empty one.
      // With neither, own_slot keeps its value.
      int own = SlotOf(L().own_identity[0], L().own_identity[1]);
      if (own < 0) own = FirstEmptySlot();
      if (own >= 0) L().own_slot = own;
      return;
    }
    case 1: {
      // News about a room other than the current one must not touch the slots.
      if (room < 0 || room != L().current_room) return;
      // A member already listed keeps the slot, so a repeated notice updates the record instead of
      // adding a second one.
      int slot = SlotOf(member.address, member.listen_port);
      if (slot < 0) slot = FirstEmptySlot();
      // A record with address 0 would look like an empty slot, so it is not stored.
      if (slot < 0 || member.address == 0) return;
      L().members[slot] = member;
      const NetUserRecord& s = L().members[slot];
      LobbyClientAppendLog(s.handle_name, "", s.name_colour, 0, m.header.word8, m.header.word12, 51, nullptr);
      Refill();
      return;
    }
    case -3: {
      if (room < 0 || room != L().current_room) return;
      const int slot = SlotOf(member.address, member.listen_port);
      if (slot < 0) return;
      const NetUserRecord& s = L().members[slot];
      // Logged before the slot is cleared, because s refers to that same slot.
      LobbyClientAppendLog(s.handle_name, "", s.name_colour, 0, m.header.word8, m.header.word12, 62, nullptr);
      std::memset(&L().members[slot], 0, sizeof(NetUserRecord));
      Refill();
      return;
    }
    case -4:
      L().current_room = -1;
      ClearSlots();
      Refill();
      return;
    default:
      return;
  }
}

void Lobby_OnList(const NetMessage& m) {
  ClearSlots();
  // In a kind 1 room the slots stay empty whatever the reply lists. Elsewhere the copy is limited
  // by the message's count and by the room's slots: 30 records for a room of 20 fill 20.
  if (!RoomIsKind1()) {
    const int n = std::min(NetRead_ListCount(m), std::clamp(L().slot_count, 0, kLobbyClientSlots));
    std::memcpy(L().members, m.payload, static_cast<std::size_t>(n) * sizeof(NetUserRecord));
  }
  Refill();
  L().members_ready = 1;
}

void Lobby_OnLog(const NetMessage& m) {
  const int n = NetRead_LogCount(m);
  const bool kind1 = RoomIsKind1();
  for (int i = 0; i < n; ++i) {
    ChatMessage item;
    std::memcpy(&item, m.payload + static_cast<std::size_t>(i) * sizeof item, sizeof item);
    // Lines of a kind 1 room are logged with kind 310, whatever kind they carry themselves.
    LobbyClientAppendLog(item.handle_name, item.text, item.name_colour, item.text_colour, item.date_code, item.seconds,
                         kind1 ? 310 : static_cast<int>(item.kind), &item);
  }
  // The bit with value 2 asks for the notices after the log: 2 and 3 show them, 1 does not.
  if (m.header.word12 & 2u) {
    if (kind1) {
      if (g_view.show_kind1_notices) g_view.show_kind1_notices();
    } else if (g_view.show_notices) {
      g_view.show_notices();
    }
  }
}

void Lobby_OnChat(const NetMessage& m) {
  ChatMessage line;
  std::memcpy(&line, m.payload, sizeof line);
  LobbyClientAppendLog(line.handle_name, line.text, line.name_colour, line.text_colour, line.date_code, line.seconds,
                       RoomIsKind1() ? 310 : 53, &line);
}

void Lobby_OnMessage(const NetMessage& m) {
  if (m.header.param == -1) {
    NotDelivered();
    return;
  }
  if (m.header.param != 2) return;
  // word8 and word12 hold the sender's identity here, and a sender who is not in the slots is
  // ignored.
  const int slot = SlotOf(m.header.word8, m.header.word12);
  if (slot < 0) return;
  L().message_partner = slot;
  ChatMessage line;
  std::memcpy(&line, m.payload, sizeof line);
  std::memcpy(L().incoming_text, line.text, sizeof L().incoming_text);
  // The copy may fill the field completely, so the last byte is forced to 0.
  L().incoming_text[sizeof L().incoming_text - 1] = '\0';
  if (g_view.show_received_message) g_view.show_received_message(slot);
}

// Handles just the two failures, which end the pending request. With any other result the request
// stays open until the member's answer reaches Lobby_OnVsReply.
void Lobby_OnVsRequestSent(const NetMessage& m) {
  if (m.header.param == -2) {
    g_hand.request_pending = false;
    BoxU("送信先以外に対戦要求しているので受理されませんでした", "送返信不可");
  } else if (m.header.param == -1) {
    g_hand.request_pending = false;
    BoxU("送信した対戦要求は、送信先が退室または切断した為\n送れませんでした", "送返信不可");
  }
}

bool AskedThisOne(const NetMessage& m) {
  return g_hand.request_pending && g_hand.asked[0] == m.header.word8 && g_hand.asked[1] == m.header.word12;
}

// The member we asked has accepted, which makes this side the host: it leaves the room and starts
// the link with client 0.
void Accepted(int slot, const NetMessage& m) {
  g_hand.request_pending = false;
  // Despite the names, these fields receive the accepting member's identity and name on this side;
  // Lobby_SendVsServerReady addresses its message with them.
  L().requester_identity[0] = m.header.word8;
  L().requester_identity[1] = m.header.word12;
  const NetUserRecord opponent = L().members[slot];
  std::memcpy(L().requester_name, opponent.handle_name, sizeof L().requester_name);
  char handle[17];
  NetRead_Text(opponent.handle_name, 16, handle);
  char text[160];
  std::snprintf(text, sizeof text, Sj("%s さんが対戦に応じました\n対戦準備をしています\n"), handle);
  NetWait_Show(text);
  if (!(g_view.chat_exists && g_view.chat_exists())) {
    NetWait_Close();
    NameBox("%s さんとの通信準備でエラーが発生したため対戦できませんでした", opponent.handle_name, "対戦応答");
    return;
  }
  // Both this and the message from Net_StartPeerLink are posted to the same window, which takes
  // them in order, so the room is left before the link starts.
  PostMessageA(NetCtx.socket_window, CSM_REQ_ROOMOUT, 0, 0);
  Net_StartPeerLink(0);
  NetWait_Close();
}

void Lobby_OnVsReply(const NetMessage& m) {
  // The low 16 bits hold the port: 0x00011F90 gives 0x1F90, which is 8080.
  L().requester_port = static_cast<std::uint16_t>(static_cast<std::uint32_t>(m.header.word16) & 0xFFFFu);
  const std::int32_t result = m.header.param;
  if (result == -1) {
    if (g_hand.request_pending) g_hand.request_pending = false;
    NotDelivered();
    return;
  }
  // 2 to 5 cover the request itself and the three possible answers to one.
  if (result < 2 || result > 5) return;
  const int slot = SlotOf(m.header.word8, m.header.word12);
  if (slot < 0) return;
  // Answers count only from the member this client asked.
  if (result != VS_ANSWER_REQUEST && !AskedThisOne(m)) {
    Net_DebugLog(kLineTraceUnaskedAnswer);
    return;
  }
  L().message_partner = slot;
  switch (result) {
    case VS_ANSWER_REQUEST: {
      ChatMessage line;
      std::memcpy(&line, m.payload, sizeof line);
      std::memcpy(L().incoming_text, line.text, sizeof L().incoming_text);
      L().incoming_text[sizeof L().incoming_text - 1] = '\0';
      // Our own request box is closed before the incoming one opens.
      if (g_view.close_sent_request) g_view.close_sent_request();
      if (g_view.show_received_request) g_view.show_received_request(slot);
      return;
    }
    case VS_ANSWER_ACCEPT:
      Accepted(slot, m);
      return;
    case VS_ANSWER_REFUSE:
      g_hand.request_pending = false;
      NameBox("%s さんが対戦をお断りしました", L().members[slot].handle_name, "対戦応答");
      return;
    case VS_ANSWER_BUSY:
      g_hand.request_pending = false;
      NameBox("%s さんは他の人との対戦に応答中のため応答できませんでした", L().members[slot].handle_name, "対戦応答");
      return;
    default:
      return;
  }
}

void Lobby_OnVsServerReady() {
  // Only the side that accepted and waits for its host takes it.
  if (!g_hand.awaiting_ready) {
    Net_DebugLog(kLineTraceUnawaitedReady);
    return;
  }
  L().opponent_ready = 1;
}

}  // namespace

void Lobby_SetView(const LobbyView& view) { g_view = view; }
void Lobby_SetSender(LobbySender sender) { g_sender = sender; }

void Lobby_ResetTables() {
  L().room_choice = -1;
  L().current_room = -1;
  ClearSlots();
  if (g_view.mark_first_notices) g_view.mark_first_notices();
  // A handshake left from an earlier connection must not let an old answer or ready message count
  // in the new one.
  g_hand = Handshake{};
}

bool Lobby_RequestPending() { return g_hand.request_pending; }
bool Lobby_AwaitingOpponent() { return g_hand.awaiting_ready; }

bool Lobby_PeerUsable(std::uint32_t address, std::uint32_t port) {
  return Net_PeerAddressUsable(address) && port >= 1 && port <= 65535;
}

// Returns null in no room, for the mark -2 and for an index outside the table, so callers have to
// test it before reading the room.
const RoomEntry* Lobby_CurrentRoom() {
  const int room = L().current_room;
  if (room < 0 || room >= std::clamp(L().room_count, 0, 16)) return nullptr;
  return &L().rooms[room];
}

// Works on seconds of the day, and a different date is taken as the day before. Last sent at 86390
// and now 10 gives 86400 - 86390 + 10 = 20.
std::int32_t Lobby_SecondsSince(std::int32_t now_date, std::int32_t now_seconds, std::uint32_t last_date,
                                std::uint32_t last_seconds) {
  const auto last = static_cast<std::int32_t>(last_seconds);
  if (static_cast<std::uint32_t>(now_date) == last_date) return now_seconds - last;
  return 86400 - last + now_seconds;
}

void Lobby_DispatchRequest(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case CSM_REQ_LOGIN:
      Lobby_SendLogin();
      break;
    case CSM_REQ_ROOMLIST:
      Lobby_SendRoomList();
      break;
    case CSM_REQ_ROOM:
      Lobby_SendRoom();
      break;
    case CSM_REQ_MEMBERLIST:
      Lobby_SendMemberList(lparam);
      break;
    case CSM_REQ_LOG:
      Lobby_SendLog();
      break;
    case CSM_REQ_CHATMSG:
      Lobby_SendChat();
      break;
    case CSM_MSGSEND: SendToMember(CC_MSGSEND, lparam); break;
    case CSM_MSGRECV: SendToMember(CC_MSGRECV, lparam); break;
    case CSM_VSREQSEND: SendToMember(CC_VSREQSEND, lparam); break;
    case CSM_VSREQRECV:
      Lobby_SendVsReply(wparam, lparam);
      break;
    case CSM_VSSERVERREADY:
      Lobby_SendVsServerReady();
      break;
    case CSM_REQ_ROOMOUT:
      Lobby_SendRoomOut();
      break;
    case CSM_REQ_STANDBY:
      Lobby_SendStandby();
      break;
    default: return;
  }
  // Traced after the sender has returned, so for a request that waits, the line appears only when
  // the wait is over.
  if (const char* name = RequestName(msg)) LobbyClientTrace(name);
}

void Lobby_DispatchReply(SOCKET s) {
  const NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return;
  // The reply is copied out first, because a handler can send or wait, and the record's buffers
  // may be reused meanwhile.
  auto m = Message();
  m->header = r->rxHeader;
  m->length = std::min<std::uint32_t>(r->rxLength, NET_MAX_PAYLOAD);
  std::memcpy(m->payload, r->rxPayload, m->length);
  Lobby_HandleReply(*m);
}

void Lobby_HandleReply(const NetMessage& m) {
  const char* name = ReplyName(m.header.code);
  if (name == nullptr) return;
  LobbyClientTrace(name);
  // Handlers copy fixed-size structures out of the payload without testing its length themselves,
  // so this check has to come before the switch.
  if (!NetCheck_LobbyReply(m)) {
    Net_DebugLog(kLineTraceShortReply);
    return;
  }
  switch (m.header.code) {
    case CCR_LOGIN:
      Lobby_OnLogin(m);
      break;
    case CCR_ROOM:
      Lobby_OnRoom(m);
      break;
    case CCR_CHATMSG:
      Lobby_OnChat(m);
      break;
    case CCR_ROOMINFO:
      Lobby_OnRoomInfo(m);
      break;
    case CCR_LIST:
      Lobby_OnList(m);
      break;
    case CCR_MSGSEND:
      // A delivered message needs no action; only the failure is shown.
      if (m.header.param == -1) NotDelivered();
      break;
    case CCR_MSGRECV:
      Lobby_OnMessage(m);
      break;
    case CCR_VSREQSEND:
      Lobby_OnVsRequestSent(m);
      break;
    case CCR_VSREQRECV:
      Lobby_OnVsReply(m);
      break;
    case CCR_LOG:
      Lobby_OnLog(m);
      break;
    case CCR_VSSERVERREADY:
      Lobby_OnVsServerReady();
      break;
    default: break;
  }
}

void Lobby_Disconnect() {
  const auto s = static_cast<SOCKET>(NetCtx.lobby_socket);
  if (s != 0) {
    if (NetSocketRecord* r = NetSock_Find(s)) Net_CloseConnection(r);
  }
  // The flags are cleared even when there was no socket or record, so waits on the connection see
  // it as gone.
  NetCtx.lobby_connected = 0;
  NetCtx.link_connected[NET_LINK_LOBBY] = 0;
}

// The host (0) clears the peer's address and uses its own listening port. The client (1) keeps the
// address and port that Lobby_SendVsReply stored, so those must be set before the call. The link
// itself starts later, when the posted message is handled.
void Net_StartPeerLink(int client) {
  NetCtx.client_side = client;
  if (client == 0) {
    NetCtx.peer_address = 0;
    NetCtx.peer_port = static_cast<std::int32_t>(NetCtx.own.user.listen_port & 0xFFFFu);
  }
  if (NetCtx.socket_window != nullptr) PostMessageA(NetCtx.socket_window, NET_MSG_PEER_LINK, 0, 0);
}
