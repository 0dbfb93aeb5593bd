/*
 * Finds the lobby by asking a web server. The server's name comes from the environment or a
 * setting file, is looked up asynchronously, and one request goes out on a socket whose raw reply
 * lands in g_reply. Net_QueryInfoServer drives this as a chain of waits, each ended by a change in
 * NetCtx, by Cancel or by the window going, and each failure drops the link before returning. The
 * reply counts as complete when the connection closes. The buffers are shared by the whole file,
 * so one query has to finish before another starts.
 */
#include "net/info_query.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "media/file_handle.h"
#include "media/path_util.h"
#include "net/dialogs.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/trace.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

namespace {

// Held in info_server.ipv4 while the lookup runs. A failed lookup shows as 0, so the two cannot be
// confused.
constexpr std::uint32_t kLookupPending = 0xFFFFFFFFu;

char g_reply[NET_INFO_REPLY_BYTES];
// Static because the asynchronous lookup writes into it after Net_LookupHostAsync has returned.
char g_info_query_lookup[NET_LOOKUP_BUFFER_BYTES];

void InfoQueryBox(const char* text, const char* caption) {
  MessageBoxA(nullptr, Sj(text), Sj(caption), MB_OK | MB_ICONINFORMATION);
}

// Closes what is left of the information link after a failed query.
void DropLink(SOCKET s) {
  if (NetSocketRecord* r = NetSock_Find(s)) Net_CloseConnection(r);
  // Cleared only while it still holds this socket, so that another one put there is not forgotten.
  if (NetSock.server.socket == s) NetSock.server.socket = 0;
  NetCtx.link_connected[NET_LINK_INFO] = 0;
  NetCtx.link_socket[NET_LINK_INFO] = 0;
}

bool Cancelled() { return NetWait_IsCancelled(); }

}  // namespace

// host and port are written only once the whole text is accepted, so a caller's values survive a
// bad setting. "host:8080" gives the name before the colon and builds the port as 8, 80, 808,
// 8080. Without a colon find returns npos, substr takes the whole text and the default port stays.
bool Net_ParseInfoServer(const std::string& text, std::string& host, int& port) {
  const std::size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  if (name.empty() || name.size() >= sizeof(NetAddress{}.host)) return false;
  for (char c : name)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/') return false;
  int p = NET_INFO_DEFAULT_PORT;
  if (colon != std::string::npos) {
    const std::string digits = text.substr(colon + 1);
    // Five digits keep p at 99999 or below, so it cannot overflow before the range test.
    if (digits.empty() || digits.size() > 5) return false;
    p = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      p = p * 10 + (c - '0');
    }
    if (p < 1 || p > 65535) return false;
  }
  host = name;
  port = p;
  return true;
}

void Net_ReadInfoServerSetting(NetAddress& out) {
  std::string host = NET_INFO_DEFAULT_HOST;
  int port = NET_INFO_DEFAULT_PORT;
  std::string h;
  int p = 0;
  const char* env = std::getenv("ZRN_INFO_SERVER");
  // A variable that is set but does not parse falls through to the setting file.
  if (env != nullptr && Net_ParseInfoServer(env, h, p)) {
    host = h;
    port = p;
  } else {
    char path[MAX_PATH + 32];
    std::snprintf(path, sizeof path, "%s%s", GameDirectory, NET_SETTING_FILE);
    FileHandle file;
    if (File_Open(file, path, FILE_MODE_READ) == 0) {
      // Zero-filled with at most 510 bytes read, so the string searches below meet a terminator.
      char text[512] = {};
      const std::uint32_t size = File_GetSize(file);
      File_Read(file, text, size < 510 ? size : 510);
      File_Close(file);
      if (char* end = std::strstr(text, "\r\n")) *end = 0;
      if (char* end = std::strchr(text, '\n')) *end = 0;
      const std::size_t key = std::strlen(NET_SETTING_KEY);
      if (std::strncmp(text, NET_SETTING_KEY, key) == 0 && Net_ParseInfoServer(text + key, h, p)) {
        host = h;
        port = p;
      }
    }
  }
  std::memset(out.host, 0, sizeof out.host);
  std::memcpy(out.host, host.data(), host.size());
  out.ipv4 = 0;
  out.port = port;
}

std::string Net_InfoRequest(const char* page_name) {
  char request[96];
  // The precision bounds the page name: 17 bytes before it, 31 of name and 13 after it make 61,
  // which fits the buffer.
  std::snprintf(request, sizeof request, "GET /server_info/%.31s HTTP/1.0\r\n\r\n", page_name);
  return request;
}

bool Net_LookupHostAsync(const char* host, HWND window, UINT message, char* result, HANDLE* out_handle) {
  *out_handle = WSAAsyncGetHostByName(window, message, host, result, NET_LOOKUP_BUFFER_BYTES);
  if (*out_handle == nullptr) return false;
  Net_SetInfoLookup(*out_handle, result);
  return true;
}

// Called once per stage: the header stage sends the whole request in one piece, and the length
// stage has nothing left to send and marks the record idle.
bool Net_SendInfoRequest(SOCKET s) {
  NetSocketRecord* r = NetSock_Find(s);
  if (r == nullptr) return false;
  switch (r->txStage) {
    case STAGE_HEADER: {
      const std::string request = Net_InfoRequest(NetCtx.page_name);
      std::memcpy(r->txPayload, request.data(), request.size());
      r->txLength = static_cast<std::uint32_t>(request.size());
      return Net_SendBytes(s, r->txPayload, static_cast<int>(request.size()));
    }
    case STAGE_LENGTH:
      r->txStage = STAGE_IDLE;
      r->busy = 0;
      return true;
    default:
      return true;
  }
}

bool Net_QueryInfoServer(int port, ServerInfo& out) {
  out = ServerInfo{};
  NetAddress& server = NetCtx.info_server;
  NetCtx.mode = NET_MODE_INFO;
  NetCtx.link_connected[NET_LINK_INFO] = 0;
  server.ipv4 = kLookupPending;
  // Every query reads into a cleared buffer.
  std::memset(g_reply, 0, sizeof g_reply);
  // Set before the connection exists, so that the reply's first bytes already land in g_reply.
  Net_SetRawTarget(g_reply, NET_INFO_REPLY_BYTES);
  Net_SetInfoRequestSender(Net_SendInfoRequest);

  HANDLE lookup = nullptr;
  if (!Net_LookupHostAsync(server.host, NetCtx.socket_window, NET_MSG_LOOKUP, g_info_query_lookup, &lookup))
    return false;
  if (!TCP_Socket(NetSock.server)) return false;
  const SOCKET s = NetSock.server.socket;
  if (!TCP_Select(NetSock.server, 1, NetCtx.socket_window, NET_MSG_SOCKET)) {
    TCP_Close(NetSock.server);
    Net_Winsock(0);
    return false;
  }
  if (!Net_WaitUntil([&] { return server.ipv4 != kLookupPending || Cancelled(); })) {
    DropLink(s);
    return false;
  }
  if (Cancelled()) {
    NetWait_Close();
    DropLink(s);
    return false;
  }
  if (server.ipv4 == 0) {
    DropLink(s);
    InfoQueryBox("インターネットへの接続が確立されていない状態です。\n\nインターネットの接続と設定を確認してください。",
                 "接続不可");
    return false;
  }

  char line[96];
  std::snprintf(line, sizeof line, Sj("アドレス(%08x)ポート(%d)に接続\n"), server.ipv4, port);
  Net_DebugLog(line);
  sockaddr_in address{};
  address.sin_addr.s_addr = server.ipv4;
  // The outcome is taken from link_connected in the wait below, not from this call's result.
  TCP_Connect(NetSock.server, 1, port, address);
  if (!Net_WaitUntil([&] { return NetCtx.link_connected[NET_LINK_INFO] != 0 || Cancelled(); })) {
    DropLink(s);
    return false;
  }
  if (Cancelled()) {
    NetWait_Close();
    DropLink(s);
    return false;
  }

  bool sent = false;
  if (NetSocketRecord* r = NetSock_Find(s)) {
    r->txStage = STAGE_HEADER;
    sent = Net_AdvanceStage(s, 2);
  }
  // The server closes the connection after its reply.
  const bool window_alive = Net_WaitUntil(
      [&] { return !sent || NetCtx.link_connected[NET_LINK_INFO] == 0 || Cancelled(); });
  // A request that could not be sent ends the wait at once and goes on to the stopped-server box,
  // because success needs both parsed and sent.
  if (!window_alive) {
    DropLink(s);
    return false;
  }
  if (Cancelled()) {
    NetWait_Close();
    DropLink(s);
    return false;
  }
  const NetRawTarget& raw = Net_RawTarget();
  const bool parsed = !raw.dropped && Net_ParseServerInfo(g_reply, static_cast<std::size_t>(raw.count), out);
  // raw refers to the socket layer's own record, so it is read before this reset.
  Net_SetRawTarget(nullptr, 0);
  if (parsed && sent) {
    NetSock_FreeAll();
    NetSock.server.socket = 0;
    NetCtx.link_socket[NET_LINK_INFO] = 0;
    return true;
  }
  // A failed parse may have filled part of it; the caller gets an empty result.
  out = ServerInfo{};
  DropLink(s);
  NetWait_Close();
  InfoQueryBox("現在サーバーのサービスが停止しております\nインターネット対戦は利用できません", "サーバー停止中");
  return false;
}

const char* Net_InfoReply() { return g_reply; }
