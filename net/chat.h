// The lobby's chat window and the member boxes opened from it: the room's
// log, the member list, the input line and its buttons. The lobby protocol
// writes every incoming line into the log through Chat_AppendLog and asks
// the boxes up when a private message or a match request arrives.
#pragma once

#include <cstdint>

#include "net/wire/records.h"
#include "net/wire/server_info.h"
#include "platform/win_types.h"

// Line kinds of the log.
constexpr int CHAT_LINE_NOTICE = 300;        // first notice set, ordinary rooms
constexpr int CHAT_LINE_KIND1_NOTICE = 305;  // second notice set, rooms of kind 1
constexpr int CHAT_LINE_KIND1 = 310;         // a chat line or log item in a room of kind 1
constexpr int CHAT_LINE_ENTERED = 51;
constexpr int CHAT_LINE_SAID = 53;
constexpr int CHAT_LINE_LEFT = 62;

struct ChatWindowState {
  HWND window = nullptr;
  HWND log = nullptr;          // 400
  HWND member_list = nullptr;  // 407
  HWND input = nullptr;        // 401
  std::uint8_t composing = 0;
  std::uint8_t first_notices_pending = 0;  // set when the lobby tables are reset
};
extern ChatWindowState Chat;

// The information server's two notice sets (ordinary rooms, rooms of kind
// 1), filled by the information query; empty lines are skipped.
extern char ServerNotices[2][SERVER_INFO_NOTICES][SERVER_INFO_MAX_LINE];

// Flag 1: creates the window unless it exists (false when it cannot be
// made). Flag 0: unregisters the class.
bool Chat_Create(int create);
// Destroys the window, pumps until it is gone, unregisters the class.
void Chat_Close();
void Chat_Destroy();
// Message 1074 of the socket window: names the room, waits for its member
// list and asks for its log.
void Chat_SetRoomCaption();
void Chat_AppendLog(HWND log, const char* name, const char* text, COLORREF name_colour,
                    COLORREF text_colour, std::uint32_t date_code, std::uint32_t time_of_day, int kind,
                    const ChatMessage* item);

void Lobby_RefillMemberList();
void Lobby_ShowNotices();
void Lobby_ShowKind1Notices();

// The modeless member boxes, by member slot.
void MemberDlg_Show(int slot);
void MsgDlg_ShowSend(int slot);
void MsgDlg_ShowReceived(int slot);
void VsReqDlg_ShowSend(int slot);
void VsReqDlg_ShowReceived(int slot);
void VsReqDlg_CloseSend();
