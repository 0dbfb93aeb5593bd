// The hidden socket window "ZRNCS_COMCLIENT", the meeting point of the
// network mode: every socket reports to it, and dialogs, the chat window and
// the peer link ask it for work through its window messages.
#pragma once

#include "platform/win_types.h"

constexpr const char* NET_SOCKET_CLASS = "ZRNCS_COMCLIENT";

constexpr UINT NET_MSG_LOGIN = 1025;
constexpr UINT NET_MSG_PEER_LINK = 1026;
constexpr UINT NET_MSG_PEER_START = 1027;
constexpr UINT NET_MSG_DESTROY = 1028;
constexpr UINT NET_MSG_LOOKUP = 1038;
constexpr UINT NET_MSG_REQUEST_FIRST = 1044;
constexpr UINT NET_MSG_REQUEST_LAST = 1059;
constexpr UINT NET_MSG_ROOM_CAPTION = 1074;
constexpr UINT NET_MSG_PEER_PACKET = 1084;
constexpr UINT NET_MSG_SEND_DATA = 1085;
constexpr UINT NET_MSG_PEER_CONTROL = 1086;
constexpr UINT NET_MSG_SEND_CONTROL = 1087;
constexpr UINT NET_KEEP_ALIVE_MS = 300000;

// Flag 1: creates the window (once); flag 0: unregisters the class and
// forgets the window. Returns 1 on success.
int Net_CreateSocketWindow(int create);
void Net_DestroySocketWindow();
// Closes the mode's windows, the socket window and Windows Sockets.
void Net_Terminate(int flag);
LRESULT CALLBACK Net_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The information server's host-name lookup that message 1038 answers.
void Net_SetInfoLookup(HANDLE handle, const char* result);
