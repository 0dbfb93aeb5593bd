// The requests the network mode's windows post or send to the socket
// window (wparam and lparam as each sender says).
#pragma once

#include "platform/win_types.h"

constexpr UINT CSM_REQ_LOGIN = 1044;
constexpr UINT CSM_REQ_LOGOUT = 1045;
constexpr UINT CSM_REQ_ROOMLIST = 1046;
constexpr UINT CSM_REQ_ROOM = 1047;
constexpr UINT CSM_REQ_MEMBERLIST = 1048;
constexpr UINT CSM_REQ_LOG = 1049;
constexpr UINT CSM_REQ_CHATMSG = 1050;
constexpr UINT CSM_MSGSEND = 1051;
constexpr UINT CSM_MSGRECV = 1052;
constexpr UINT CSM_VSREQSEND = 1053;
constexpr UINT CSM_VSREQRECV = 1054;  // wparam: VS_ANSWER_ACCEPT or VS_ANSWER_REFUSE (net/wire/codec.h)
constexpr UINT CSM_VSSERVERREADY = 1055;
constexpr UINT CSM_VSDATA = 1056;
constexpr UINT CSM_VSCONTROL = 1057;
constexpr UINT CSM_REQ_ROOMOUT = 1058;
constexpr UINT CSM_REQ_STANDBY = 1059;
