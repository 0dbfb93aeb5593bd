// The information server query: where the lobby is and what notices it
// shows, asked of the information web server with one HTTP 1.0 GET over the
// socket layer's raw mode, before the lobby or the record exchange starts.
#pragma once

#include <cstdint>
#include <string>

#include "net/context.h"
#include "net/wire/server_info.h"
#include "platform/win_sock.h"

// The information server when nothing says otherwise.
constexpr const char* NET_INFO_DEFAULT_HOST = "localhost";
constexpr int NET_INFO_DEFAULT_PORT = 80;
// The setting file beside "DMUSIC.INI" and its key.
constexpr const char* NET_SETTING_FILE = "MasterEX\\NETWORK.INI";
constexpr const char* NET_SETTING_KEY = "INFOSERVER=";
// The reply buffer: at most one byte less is kept.
constexpr int NET_INFO_REPLY_BYTES = 5000;
// The lookup's result buffer.
constexpr int NET_LOOKUP_BUFFER_BYTES = 1024;

// "host" or "host:port" (port 1 to 65535). False for an empty host, a host
// of 63 bytes or more, or a port that is not a whole number in range.
bool Net_ParseInfoServer(const std::string& text, std::string& host, int& port);

// The information server to ask: ZRN_INFO_SERVER when set and readable,
// else the first line of "MasterEX\NETWORK.INI" of the game folder when it
// is INFOSERVER=host[:port], else localhost on port 80.
void Net_ReadInfoServerSetting(NetAddress& out);

// The request sent: "GET /server_info/<page> HTTP/1.0\r\n\r\n".
std::string Net_InfoRequest(const char* page_name);

// Starts the asynchronous lookup of `host`; its answer arrives as `message`
// at `window`. False when no lookup could be started.
bool Net_LookupHostAsync(const char* host, HWND window, UINT message, char* result, HANDLE* out_handle);

// The send step of the raw mode (the socket layer calls it in mode 0).
bool Net_SendInfoRequest(SOCKET s);

// Runs the query against the context's information server (its host name
// is looked up again) on `port`, with the wait box open. True with `out`
// filled when the reply was read and understood (the socket list is then
// empty); false otherwise, after its box (none after Cancel, a socket
// failure or the end of the mode).
bool Net_QueryInfoServer(int port, ServerInfo& out);

// The bytes of the last reply as read (tests).
const char* Net_InfoReply();
