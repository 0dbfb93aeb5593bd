// The information server's reply: after the marker line "[ZRN]" a status
// line, the lobby server's address and port, then two sets of ten notice
// lines (the first for ordinary rooms, the second for rooms of kind 1).
// Lines end in CR LF or in LF alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t SERVER_INFO_MAX_REPLY = 5000;  // a reply is shorter
constexpr std::size_t SERVER_INFO_MAX_LINE = 512;    // a line is shorter
constexpr int SERVER_INFO_NOTICES = 10;

struct ServerInfo {
  std::uint32_t address = 0;  // IPv4 in network byte order
  int port = 0;
  char notices[2][SERVER_INFO_NOTICES][SERVER_INFO_MAX_LINE] = {};
};

// Reads a whole reply of `size` bytes (status line, headers and body).
// Fails on a reply of 5,000 bytes or more, a missing marker, a status line
// containing "OUT OF SERVICE", fewer than 23 lines after the marker, a line
// of 512 bytes or more, an address that is not four decimal parts of 0 to
// 255 or is 0.0.0.0 or 255.255.255.255, and a port outside 1 to 65535. On
// failure `out` holds no address and port (both 0).
bool Net_ParseServerInfo(const char* reply, std::size_t size, ServerInfo& out);

// The body the server sends: the marker, the status text, the address as
// dotted decimal, the port and the twenty notice lines (missing ones
// empty), each line ended by CR LF.
std::string Net_FormatServerInfo(const char* status, std::uint32_t address, int port,
                                 const char* const notices[2][SERVER_INFO_NOTICES]);
