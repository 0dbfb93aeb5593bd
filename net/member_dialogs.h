// The member boxes of a lobby room, all modeless and owned by the socket
// window: the member information box, the send-message and received-message
// boxes, and the match-request and incoming-request boxes. Each is about
// one slot of the member table and posts its result to the socket window as
// a lobby request. Their Show functions are declared in net/chat.h.
#pragma once

#include "platform/win_types.h"

enum MemberDialogControl : int {
  MEMBER_ID_HANDLE = 1202,
  MEMBER_ID_DIRECTOR = 1203,
  MEMBER_ID_SCHOOL = 1204,
  MEMBER_ID_PREFECTURE = 1205,
  MEMBER_ID_RECORD = 1206,
  MEMBER_ID_MESSAGE_TITLE = 1208,
  MEMBER_ID_MESSAGE_INPUT = 1253,
  MEMBER_ID_MESSAGE_SHOWN = 1254,
  MEMBER_ID_REQUEST_TEXT = 1255,
  MEMBER_ID_SEND_MESSAGE = 1303,
  MEMBER_ID_ASK_MATCH = 1304,
  MEMBER_ID_MESSAGE_PICTURE = 1401,
  MEMBER_ID_MEMBER_PICTURE = 1402,
  MEMBER_ID_REQUEST_PICTURE = 1406,
  MEMBER_ID_REQUESTED_PICTURE = 1407,
};

// A box's own message: puts the focus on its input.
constexpr UINT MEMBER_MSG_FOCUS = 1025;

// The open boxes, for tests and the mode's end (null when none).
HWND MemberDlg_Window();
HWND MsgDlg_Window();  // the last message box opened
HWND VsReqDlg_SendWindow();
HWND VsReqDlg_ReceivedWindow();  // the last incoming-request box opened
// Closes every member box and forgets the remembered places.
void MemberDialogs_Reset();

INT_PTR CALLBACK MemberDlg_Proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK MsgDlg_SendProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK MsgDlg_ReceivedProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK VsReqDlg_SendProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK VsReqDlg_ReceivedProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);
