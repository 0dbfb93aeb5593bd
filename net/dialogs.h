// The network mode's boxes for connecting: the wait box shown during every
// wait, the user box before login, the direct-connection box and the room
// list. Their dialog templates (and those of the member boxes) are program
// resources registered with the socket window's class. Every box is owned
// by the socket window.
#pragma once

#include <cstdint>

#include "net/requests.h"
#include "platform/win.h"

// Dialog templates.
enum NetDialogTemplate : int {
  NET_DLG_MESSAGE = 111,
  NET_DLG_MEMBER = 112,
  NET_DLG_WAIT = 113,
  NET_DLG_ROOMS = 114,
  NET_DLG_USER = 115,
  NET_DLG_MATCH_REQUEST = 116,
  NET_DLG_MATCH_REQUESTED = 117,
  NET_DLG_DIRECT = 118,
};

// Controls of the boxes.
enum NetDialogControl : int {
  NET_ID_WAIT_TEXT = 1010,
  NET_ID_DIRECTOR = 1203,
  NET_ID_SCHOOL = 1204,
  NET_ID_PREFECTURE = 1205,
  NET_ID_OWN_ADDRESS = 1207,
  NET_ID_CURRENT_ROOM = 1209,
  NET_ID_HANDLE = 1251,
  NET_ID_PORT = 1252,
  NET_ID_DIRECT_CHECK = 1302,
  NET_ID_DIRECT_OK = 1301,
  NET_ID_PEER_ADDRESS = 1351,
  NET_ID_ROOM_LIST = 1352,
  NET_ID_ROOMS_PICTURE = 1404,
  NET_ID_USER_PICTURE = 1405,
  NET_ID_DIRECT_PICTURE = 1408,
};

// Registers the templates 111 to 118.
void Net_RegisterDialogTemplates();

// The dialog font for names: the gothic face, 14 pixels, Shift-JIS. The
// caller deletes it.
HFONT Net_InitDialogFont();

// A box's remembered place: (-1, -1) until it was first shown.
struct NetBoxPlace {
  int left = -1;
  int top = -1;
};
// Sizes the box to the client size (plus its frame) and puts it at the
// remembered place, or centred on the screen the first time.
void NetBox_Place(HWND box, NetBoxPlace& place, int client_width, int client_height);
// Sizes the box to the client size and centres it on the screen.
void NetBox_Centre(HWND box, int client_width, int client_height);

// --- The wait box ---------------------------------------------------------------

// Replaces an open wait box with a new one showing the text (null: the
// template's "サーバーを探しています"). Cancel only raises a flag.
bool NetWait_Show(const char* text_cp932);
void NetWait_Close();
bool NetWait_IsCancelled();
HWND NetWait_Window();

// --- The user box and the direct box ---------------------------------------------

// The user box, modal: true when the user confirmed. It writes the own
// handle name and listen port and the direct-connection flag.
bool LoginDlg_Show();
// The direct-connection box, modal: true when the user confirmed a usable
// opponent; the side and the peer's address and port are then set.
bool DirectDlg_Show();
INT_PTR CALLBACK LoginDlg_Proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DirectDlg_Proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);

// The last opponent typed into the direct box, for the whole run.
struct DirectMemory {
  std::uint32_t address = 0;  // network order; 0 none yet
  std::uint16_t port = 9100;
};
DirectMemory& Net_DirectMemory();

// --- The room list -----------------------------------------------------------------

// Fetches the room table (the wait box meanwhile), then opens the modeless
// room list. Nothing opens when the wait ends without the table.
void RoomDlg_Show();
bool RoomDlg_IsOpen();
HWND RoomDlg_Window();
INT_PTR CALLBACK RoomDlg_Proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);

// Every box state back to program start (tests, the mode's end).
void NetDialogs_Reset();
