/*
 * Drives the network mode from one window procedure. Creating the window starts Windows Sockets
 * and posts the login; later steps arrive as further messages, so they run from the message loop
 * and not inside one another. Shared state sits in NetCtx, whose low two mode bits decide whether
 * a request goes to the lobby or the peer link. Teardown converges on WM_DESTROY, where the links
 * are closed before Windows Sockets is released and the owner is told that the mode has ended.
 */
#include "net/socket_window.h"

#include <cstdlib>
#include <cstring>

#include "net/boxes.lines.h"
#include "net/chat.h"
#include "net/context.h"
#include "net/debug_monitor.h"
#include "net/dialogs.h"
#include "net/driver.h"
#include "net/lobby_client.h"
#include "net/peer_link.h"
#include "net/socket_layer.h"
#include "net/trace.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

constexpr UINT_PTR kKeepAliveTimer = 0;
constexpr UINT kStandbyRequest = 1059;

// The one pending lookup: its handle and the buffer that receives the hostent. A null handle means
// that no answer is awaited.
HANDLE g_lookup = nullptr;
const char* g_lookup_result = nullptr;

// Ends the mode after a failed step: the window goes, once.
void EndMode(HWND hwnd) {
  // With lparam 0 the NET_MSG_END branch destroys the window before this call returns.
  SendMessageA(hwnd, NET_MSG_END, 0, 0);
  MSG queued;
  // PM_NOREMOVE only looks, so a destroy message already in the queue stays there and no second
  // one is added.
  if (!PeekMessageA(&queued, hwnd, NET_MSG_DESTROY, NET_MSG_DESTROY, PM_NOREMOVE))
    PostMessageA(hwnd, NET_MSG_DESTROY, 0, 0);
}

void OnCreate(HWND hwnd) {
  // Stored during WM_CREATE, so the handle is available before CreateWindowExA returns;
  // Net_CreateSocketWindow does not store it itself.
  NetCtx.socket_window = hwnd;
  NetCtx.own.user.name_colour = RGB(0, 0, 255);
  NetCtx.own.user.text_colour = RGB(0, 0, 0);
  NetCtx.own.user.third_colour = RGB(255, 255, 255);
  NetCtx.mode = NET_MODE_INFO;
  SetTimer(hwnd, kKeepAliveTimer, NET_KEEP_ALIVE_MS, nullptr);
  if (Net_Winsock(1)) {
    // Posted, not called, so that window creation finishes before the login starts.
    PostMessageA(hwnd, NET_MSG_LOGIN, 0, 0);
    return;
  }
  // Without Windows Sockets the mode cannot run: say so, and end it the
  // usual way.
  MessageBoxA(nullptr, kLineNetworkStartFailed, "通信不可"_sj, MB_OK | MB_ICONINFORMATION);
  // Creation itself still succeeds here: Net_CreateSocketWindow returns 1 and the window goes when
  // this message is handled.
  PostMessageA(hwnd, NET_MSG_DESTROY, 0, 0);
}

// Runs inside DestroyWindow, while the socket layer is still up. The disconnects depend on that,
// so Net_Winsock(0) has to stay last.
void SocketWindowOnDestroy(HWND hwnd) {
  KillTimer(hwnd, kKeepAliveTimer);
  // The lobby's graceful close; the peer link's own close comes with it.
  if ((NetCtx.mode & 3u) == NET_MODE_LOBBY) Lobby_Disconnect();
  if ((NetCtx.mode & 3u) == NET_MODE_PEER) {
    if (NetCtx.client_side) {
      VsClient_Disconnect();
    } else {
      VsHost_Disconnect(nullptr);
    }
  }
  Chat_Close();
  Net_ClosePeerChat();
  Net_DebugLog("インターネットモード終了\n"_sj);
  // The owner gets 3 when a record exchange is set, else 1. The number 1044 equals
  // NET_MSG_REQUEST_FIRST, but it goes to another window and does not reach the dispatcher below.
  PostMessageA(NetCtx.owner, 1044, 0, NetCtx.record_exchange ? 3 : 1);
  if (NetCtx.socket_window == hwnd) NetCtx.socket_window = nullptr;
  Net_Winsock(0);
}

}  // namespace

int Net_CreateSocketWindow(int create) {
  HINSTANCE instance = NetCtx.instance;
  if (!create) {
    // Destroy the window before calling with 0: UnregisterClassA fails while a window of the class
    // exists, and the handle is forgotten below.
    if (NetCtx.class_registered) UnregisterClassA(NET_SOCKET_CLASS, instance);
    NetCtx.class_registered = 0;
    NetCtx.socket_window = nullptr;
    return 1;
  }
  // IsWindow keeps a stale handle from passing for a live window.
  if (NetCtx.socket_window != nullptr && IsWindow(NetCtx.socket_window)) return 1;
  if (!NetCtx.class_registered) {
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Net_WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = NET_SOCKET_CLASS;
    if (!RegisterClassA(&wc)) return 0;
    NetCtx.class_registered = 1;
    Net_RegisterDialogTemplates();
  }
  // Zero size and no WS_VISIBLE keep it off the screen. Being owned by NetCtx.owner, it is
  // destroyed together with that window.
  HWND w = CreateWindowExA(0, NET_SOCKET_CLASS, NET_SOCKET_CLASS, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0,
                           NetCtx.owner, nullptr, instance, nullptr);
  if (w == nullptr) {
    // Undoes the registration so that a later attempt starts from the beginning.
    UnregisterClassA(NET_SOCKET_CLASS, instance);
    NetCtx.class_registered = 0;
    return 0;
  }
  // The developer's trace monitor, on request.
  if (const char* monitor = std::getenv("ZRN_NET_MONITOR"); monitor != nullptr && std::strcmp(monitor, "1") == 0) {
    NetDebug_Create(instance, w, 1);
  }
  return 1;
}

// DestroyWindow delivers WM_DESTROY before it returns, so the cleanup is complete afterwards and a
// repeated call finds a null handle. It must run on the thread that created the window.
void Net_DestroySocketWindow() {
  if (NetCtx.socket_window != nullptr && IsWindow(NetCtx.socket_window)) DestroyWindow(NetCtx.socket_window);
}

void Net_Terminate(int) {
  const std::uint32_t low = NetCtx.mode & 3u;
  if (low == NET_MODE_LOBBY) Chat_Close();
  if (low == NET_MODE_PEER) Net_ClosePeerChat();
  if (NetCtx.socket_window != nullptr) Net_DestroySocketWindow();
  Net_Winsock(0);
}

// Keeps the pointer, not a copy: the buffer must live until NET_MSG_LOOKUP arrives. A second call
// replaces the first, whose answer then no longer matches the handle.
void Net_SetInfoLookup(HANDLE handle, const char* result) {
  g_lookup = handle;
  g_lookup_result = result;
}

LRESULT CALLBACK Net_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  const std::uint32_t low = NetCtx.mode & 3u;
  switch (msg) {
    case WM_CREATE:
      OnCreate(hwnd);
      return 0;
    case WM_TIMER:
      // 1059 is NET_MSG_REQUEST_LAST, so the request comes back through the range test in the
      // default branch and reaches the lobby only in lobby mode.
      if (NetCtx.lobby_connected && NetCtx.lobby_socket != 0) PostMessageA(hwnd, kStandbyRequest, 0, 0);
      return 0;
    case NET_MSG_LOGIN:
      if (!Net_Login()) EndMode(hwnd);
      return 0;
    case NET_MSG_PEER_LINK:
      PostMessageA(hwnd, NET_MSG_PEER_START, 0, 0);
      return 0;
    case NET_MSG_PEER_START:
      if (!Net_StartPeerSide()) EndMode(hwnd);
      return 0;
    case NET_MSG_DESTROY:
      Net_DestroySocketWindow();
      return 0;
    case NET_MSG_SOCKET:
      Net_OnSocketEvent(static_cast<SOCKET>(wparam), lparam);
      return 0;
    case NET_MSG_LISTEN:
      VsHost_OnListenEvent(static_cast<SOCKET>(wparam), lparam);
      return 0;
    case NET_MSG_CARRY_OVER:
      Net_OnCarryOver(static_cast<SOCKET>(wparam));
      return 0;
    case 1037:
      return 0;
    case NET_MSG_LOOKUP:
      // Answers for a handle other than the awaited one are ignored. A failed lookup, or one
      // without an address, leaves ipv4 at 0; otherwise the first address is copied as it stands,
      // in network byte order.
      if (g_lookup != nullptr && reinterpret_cast<HANDLE>(wparam) == g_lookup) {
        if (WSAGETASYNCERROR(lparam) != 0 || g_lookup_result == nullptr) {
          NetCtx.info_server.ipv4 = 0;
        } else {
          const auto* h = reinterpret_cast<const hostent*>(g_lookup_result);
          std::uint32_t address = 0;
          if (h->h_addr_list != nullptr && h->h_addr_list[0] != nullptr) std::memcpy(&address, h->h_addr_list[0], 4);
          NetCtx.info_server.ipv4 = address;
        }
        g_lookup = nullptr;
      }
      return 1;
    case NET_MSG_ROOM_CAPTION:
      if (low == NET_MODE_LOBBY && NetCtx.lobby.current_room >= 0) Chat_SetRoomCaption();
      return 0;
    case NET_MSG_END:
      // 1 closes the lobby chat, 2 the peer chat; other values end the whole mode.
      if (lparam == 1)
        Chat_Close();
      else if (lparam == 2)
        Net_ClosePeerChat();
      else
        Net_DestroySocketWindow();
      return 0;
    case NET_MSG_PEER_PACKET:
    case NET_MSG_PEER_CONTROL:
      Net_OnPeerMessage(msg, wparam, lparam);
      return 0;
    case NET_MSG_SEND_DATA:
      // 1056 and 1057 lie in the request range, so the mode picks the receiver; SendMessageA holds
      // the caller until the request is handled.
      SendMessageA(hwnd, 1056, wparam, lparam);
      return 0;
    case NET_MSG_SEND_CONTROL:
      SendMessageA(hwnd, 1057, wparam, lparam);
      return 0;
    case WM_DESTROY:
      SocketWindowOnDestroy(hwnd);
      return 0;
    default:
      // In a mode that is neither lobby nor peer, a request is dropped and still answers 0.
      if (msg >= NET_MSG_REQUEST_FIRST && msg <= NET_MSG_REQUEST_LAST) {
        if (low == NET_MODE_LOBBY)
          Lobby_DispatchRequest(msg, wparam, lparam);
        else if (low == NET_MODE_PEER)
          Vs_DispatchRequest(msg, wparam, lparam);
        return 0;
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}
