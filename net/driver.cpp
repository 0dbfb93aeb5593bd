/*
 * Brings the user from a closed network mode into a lobby room with the chat window open.
 * Net_Login runs its steps in a fixed order, each relying on what the one before left in NetCtx:
 * own address, boxes, information query, lobby connection, login, room choice. A step that needs
 * the server posts a request to the socket window and sits in Net_WaitUntil until a reply handler
 * changes a field. Lobby_RoomLoop repeats just the last step, and Lobby_ChatView gives the lobby
 * client its callbacks into the chat window.
 */
#include "net/driver.h"

#include <cstdio>
#include <cstring>

#include "net/chat.h"
#include "net/dialogs.h"
#include "net/info_query.h"
#include "net/peer_data.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/trace.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

namespace {

void Box(const char* text_utf8, const char* caption_utf8) {
  MessageBoxA(nullptr, Sj(text_utf8), Sj(caption_utf8), MB_OK | MB_ICONINFORMATION);
}

// A failed step of the start-up: the wait box, the socket window and
// Windows Sockets go.
bool Fail() {
  NetWait_Close();
  Net_DestroySocketWindow();
  Net_Winsock(0);
  return false;
}

// A non-null handle is not enough: the window may have been destroyed during a wait, so Windows is
// asked as well.
bool Alive() { return NetCtx.socket_window != nullptr && IsWindow(NetCtx.socket_window); }

enum class Choice { Entered, Cancelled, Lost };

// Sub-steps 1 to 6 of the room choice: the room list until a room is
// entered, the user cancels it while in no room, or the mode goes.
Choice ChooseRoom() {
  LobbySession& lobby = NetCtx.lobby;
  for (;;) {
    // -5 stands for no answer yet. It is set before the list opens so that the wait below sees the
    // change to a choice or to -6, the cancel.
    NetCtx.room_selection = -5;
    RoomDlg_Show();
    if (!Net_WaitUntil([&] { return NetCtx.room_selection != -5 || lobby.current_room == -2; }, NET_LINK_LOBBY))
      return Choice::Lost;
    if (lobby.current_room == -2 || NetCtx.room_selection == -6) return Choice::Cancelled;
    NetWait_Show(Sj("部屋変更を要求しています"));
    // Back to -5, or the wait after the post would end at once on the list's own value.
    // Lobby_OnRoom then writes 0 for entered, -2 for a full room or -1 for the other refusal, and
    // both refusals go round the loop to the list again.
    NetCtx.room_selection = -5;
    PostMessageA(NetCtx.socket_window, CSM_REQ_ROOM, 0, 0);
    if (!Net_WaitUntil([] { return NetCtx.room_selection != -5; }, NET_LINK_LOBBY)) return Choice::Lost;
    if (NetCtx.room_selection == 0) break;
    NetWait_Close();
    if (NetCtx.room_selection == -2)
      Box("要求した部屋は「満室」の為、入室できませんでした", "入室不可");
    else
      Box("要求した部屋は現在入室しています、キャンセルするか別の部屋を選択してください", "すでに入室してます");
  }
  // Lobby_OnRoom writes room_selection before current_room and creates the chat window between the
  // two, so the room itself has to be waited for as well.
  if (!Net_WaitUntil([&] { return lobby.current_room != -1; }, NET_LINK_LOBBY)) return Choice::Lost;
  if (lobby.current_room == -2) return Choice::Cancelled;
  return Choice::Entered;
}

bool ChatExists() { return Chat.window != nullptr && IsWindow(Chat.window); }

void AppendLog(const char* name, const char* text, COLORREF name_colour, COLORREF text_colour, std::uint32_t date,
               std::uint32_t time, int kind, const ChatMessage* item) {
  if (ChatExists()) Chat_AppendLog(Chat.log, name, text, name_colour, text_colour, date, time, kind, item);
}

int ReadInput(char* out, int size) {
  // Without an input field the result is 0 and out stays untouched; Lobby_SendChat passes a zeroed
  // buffer, so that reads as empty text.
  if (Chat.input == nullptr) return 0;
  return GetWindowTextA(Chat.input, out, size);
}

}  // namespace

LobbyView Lobby_ChatView() {
  LobbyView v;
  v.chat_create = Chat_Create;
  v.chat_exists = ChatExists;
  v.append_log = AppendLog;
  v.refill_members = Lobby_RefillMemberList;
  v.show_notices = Lobby_ShowNotices;
  v.show_kind1_notices = Lobby_ShowKind1Notices;
  v.show_received_message = MsgDlg_ShowReceived;
  v.show_received_request = VsReqDlg_ShowReceived;
  v.close_sent_request = VsReqDlg_CloseSend;
  v.read_input = ReadInput;
  v.clear_input = [] {
    if (Chat.input != nullptr) SetWindowTextA(Chat.input, "");
  };
  v.enable_send = [](bool enable) {
    if (ChatExists()) EnableWindow(GetDlgItem(Chat.window, 402), enable ? TRUE : FALSE);
  };
  v.mark_first_notices = [] { Chat.first_notices_pending = 1; };
  v.room_loop = Lobby_RoomLoop;
  return v;
}

bool Lobby_Connect() {
  Lobby_ResetTables();
  if (!TCP_Socket(NetSock.server)) {
    Net_Terminate(0);
    return false;
  }
  if (!TCP_Select(NetSock.server, 1, NetCtx.socket_window, NET_MSG_SOCKET)) {
    Net_Terminate(0);
    return false;
  }
  // The information reply never names address 0 (its reading refuses it).
  const NetAddress& server = NetCtx.chat_server;
  if (server.ipv4 == 0 || server.ipv4 == 0xFFFFFFFFu) return false;
  char line[96];
  std::snprintf(line, sizeof line, Sj("アドレス(%08x)ポート(%d)に接続\n"), server.ipv4, server.port);
  Net_DebugLog(line);
  sockaddr_in address{};
  address.sin_addr.s_addr = server.ipv4;
  if (!TCP_Connect(NetSock.server, 1, server.port, address)) return false;
  return Net_WaitUntil([] { return NetCtx.lobby_connected != 0 || NetWait_IsCancelled(); });
}

bool Net_Login() {
  NetContext& c = NetCtx;
  // The view goes in first because Lobby_Connect resets the tables through it. The null sender
  // makes messages go out over the lobby socket.
  Lobby_SetView(Lobby_ChatView());
  Lobby_SetSender(nullptr);
  Net_SetDispatchers(Lobby_DispatchReply, nullptr, nullptr);
  Net_ReadInfoServerSetting(c.info_server);
  c.chat_server = NetAddress{{}, 0, static_cast<std::int32_t>(NET_LOBBY_DEFAULT_PORT)};
  c.own_host = NetAddress{};
  // Only the own host is looked up here: a direct match needs no name
  // service; the information server is looked up by its query.
  std::uint32_t own = 0;
  if (!Net_ResolveHost(&own, c.own_host.host)) return false;
  c.own_host.ipv4 = own;
  c.own.user.address = own;
  c.own.user.listen_port = static_cast<std::uint32_t>(Net_ListenPort(own));

  // A record exchange skips both boxes, then shares the query, connection and login below and
  // stops before the room choice.
  if (!c.record_exchange) {
    if (!LoginDlg_Show()) {
      Net_Winsock(0);
      return false;
    }
    if (c.direct_connection) {
      if (!DirectDlg_Show()) {
        Net_Winsock(0);
        return false;
      }
      PostMessageA(c.socket_window, NET_MSG_PEER_START, 0, 0);
      return true;
    }
  }

  NetWait_Show(nullptr);
  if (NetWait_IsCancelled()) {
    NetWait_Close();
    Net_Winsock(0);
    return false;
  }
  ServerInfo info;
  if (!Net_QueryInfoServer(c.info_server.port, info) || NetWait_IsCancelled() || !Alive()) return Fail();
  c.chat_server.ipv4 = info.address;
  c.chat_server.port = info.port;
  std::memcpy(ServerNotices, info.notices, sizeof ServerNotices);

  c.mode = NET_MODE_LOBBY;
  if (!Lobby_Connect() || NetWait_IsCancelled() || !Alive()) return Fail();

  NetWait_Close();
  NetWait_Show(c.record_exchange ? Sj("大会記録の送受信をしています") : Sj("ログインしています"));
  // Both are set before the post. Lobby_OnLogin or a failed send clears login_pending, but a
  // success does not write login_result, so the 0 has to be there beforehand.
  c.login_pending = 1;
  c.login_result = 0;
  PostMessageA(c.socket_window, CSM_REQ_LOGIN, 0, 0);
  const bool answered = Net_WaitUntil([] { return NetCtx.login_pending == 0; }, NET_LINK_LOBBY);
  NetWait_Close();
  if (!answered || c.login_result == -1) return Fail();

  if (c.record_exchange) {
    Net_Terminate(1);
    return true;
  }

  switch (ChooseRoom()) {
    case Choice::Lost:
      return Fail();
    case Choice::Cancelled:
      // Takes away a -2, which would make the next room choice count as cancelled at once.
      c.lobby.current_room = -1;
      return Fail();
    case Choice::Entered:
      break;
  }
  NetWait_Close();
  // Lobby_OnRoom has already called this through the view without looking at the result; here a
  // missing window ends the start-up.
  if (!Chat_Create(1)) return Fail();
  return true;
}

// Lobby_SendVsReply gets here through the view. A lost wait just closes the box, while a cancel or
// a missing chat window also ends the mode with Net_Terminate.
bool Lobby_RoomLoop() {
  switch (ChooseRoom()) {
    case Choice::Lost:
      NetWait_Close();
      return false;
    case Choice::Cancelled:
      NetCtx.lobby.current_room = -1;
      NetWait_Close();
      Net_Terminate(0);
      return false;
    case Choice::Entered:
      break;
  }
  NetWait_Close();
  if (!Chat_Create(1)) {
    Net_Terminate(0);
    return false;
  }
  return true;
}
