// The lobby's chat window and the member boxes opened from it: the room's
// log, the member list, the input line and its buttons. The lobby protocol
// writes every incoming line into the log through Chat_AppendLog and asks
// the boxes up when a private message or a match request arrives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/requests.h"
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

// Controls of the chat window.
enum ChatControl : int {
  CHAT_ID_LOG = 400,
  CHAT_ID_INPUT = 401,
  CHAT_ID_SEND = 402,
  CHAT_ID_NAME_COLOUR = 403,
  CHAT_ID_TEXT_COLOUR = 404,
  CHAT_ID_QUIT = 405,
  CHAT_ID_MOVE = 406,
  CHAT_ID_MEMBERS = 407,
};

constexpr const char* CHAT_CLASS = "ChatWindow";
// The default size, also the smallest.
constexpr int CHAT_WIDTH = 640;
constexpr int CHAT_HEIGHT = 280;
// Lines the log keeps (the empty line after the last break included).
constexpr int CHAT_MAX_LINES = 400;
// Bytes of a line read from an input box: the text field less its NUL and
// one more, so a text never fills the field.
constexpr int CHAT_INPUT_BYTES = 239;

struct CHARFORMATA;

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
// Makes the character format apply size, colour, bold, face and offset,
// and applies it to the log's selection.
void Chat_SetFormat(HWND log, CHARFORMATA* format, COLORREF colour, int points, int offset, const char* face,
                    bool bold);
// The time stamp of a line: "　[MM-DD hh:mm]\n" (it begins with a
// full-width space), or "  MM-DD hh:mm\n" unbracketed for rooms of kind 1.
void Chat_FormatStamp(std::uint32_t date_code, std::uint32_t time_of_day, bool bracketed, char* out,
                      std::size_t size);
void Chat_AppendLog(HWND log, const char* name, const char* text, COLORREF name_colour,
                    COLORREF text_colour, std::uint32_t date_code, std::uint32_t time_of_day, int kind,
                    const ChatMessage* item);

// Takes the chat line typed into the input (at most 239 bytes, never
// ending in half a character): false for an empty input, which stays as it
// is; else the input is cleared and `line` holds the chat line to send
// (kind 53, the own colours and handle name, the text).
bool Chat_TakeInput(ChatMessage* line);
// A text field received from another machine as the chat window and the
// member boxes show it: at most `size` bytes (no NUL needed), bytes below
// 0x20 as spaces, never ending in half a character. `out` holds `size` + 1.
void Chat_ShownText(const char* field, std::size_t size, char* out);
// The member table's slots in use: the room's capacity clamped to 0..128.
int Chat_SlotCount();
LRESULT CALLBACK Chat_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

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
