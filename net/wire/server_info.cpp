/*
 * Turns the information server's text reply into a ServerInfo and, for the sending side, builds a
 * body in the same line order. Parsing finds the marker, skipping whatever precedes it, then takes
 * status, address, port and notices in turn, with each read moving one shared position. Results
 * gather in local variables and reach the caller after the last notice has been read, so a failure
 * midway leaves the cleared structure.
 */
#include "net/wire/server_info.h"

#include <cstring>
#include <string_view>

namespace {

// Reads the next line: it ends at the first CR LF when one follows the
// position anywhere, else at the first LF.
bool NextLine(std::string_view body, std::size_t& pos, std::string_view& line) {
  const std::size_t crlf = body.find("\r\n", pos);
  std::size_t end;
  std::size_t next;
  if (crlf != std::string_view::npos) {
    end = crlf;
    next = crlf + 2;
  } else {
    // Reached when no CR LF follows the position; a tail with no LF does not count as a line.
    end = body.find('\n', pos);
    if (end == std::string_view::npos) return false;
    next = end + 1;
  }
  line = body.substr(pos, end - pos);
  pos = next;
  return line.size() < SERVER_INFO_MAX_LINE;
}

// A decimal number of 1 to `digits` digits, nothing else.
bool Decimal(std::string_view text, std::size_t digits, long& value) {
  // The cap keeps the sum small: five digits reach at most 99999, well inside a long.
  if (text.empty() || text.size() > digits) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool Address(std::string_view line, std::uint32_t& out) {
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) {
    // The fourth part takes all that remains, so 1.2.3.4.5 fails on the dot in "4.5".
    const std::size_t dot = i < 3 ? line.find('.') : line.size();
    if (dot == std::string_view::npos) return false;
    long v;
    if (!Decimal(line.substr(0, dot), 3, v) || v > 255) return false;
    bytes[i] = static_cast<std::uint8_t>(v);
    line.remove_prefix(i < 3 ? dot + 1 : dot);
  }
  // Copying the bytes in text order gives network byte order whatever the host's own order.
  std::memcpy(&out, bytes, 4);
  return out != 0 && out != 0xFFFFFFFFu;
}

}  // namespace

bool Net_ParseServerInfo(const char* reply, std::size_t size, ServerInfo& out) {
  out = ServerInfo{};
  if (reply == nullptr || size >= SERVER_INFO_MAX_REPLY) return false;
  const std::string_view body(reply, strnlen(reply, size));
  std::size_t pos = body.find("[ZRN]\r\n");
  if (pos != std::string_view::npos) {
    pos += 7;
  } else {
    pos = body.find("[ZRN]\n");
    if (pos == std::string_view::npos) return false;
    pos += 6;
  }
  std::string_view line;
  if (!NextLine(body, pos, line) || line.find("OUT OF SERVICE") != std::string_view::npos) return false;
  std::uint32_t address;
  if (!NextLine(body, pos, line) || !Address(line, address)) return false;
  long port;
  if (!NextLine(body, pos, line) || !Decimal(line, 5, port) || port < 1 || port > 65535) return false;
  ServerInfo info;
  for (int set = 0; set < 2; ++set) {
    for (int i = 0; i < SERVER_INFO_NOTICES; ++i) {
      if (!NextLine(body, pos, line)) return false;
      // At most 511 bytes land in a zeroed 512-byte field, so the text stays NUL-terminated.
      std::memcpy(info.notices[set][i], line.data(), line.size());
    }
  }
  info.address = address;
  info.port = static_cast<int>(port);
  out = info;
  return true;
}

std::string Net_FormatServerInfo(const char* status, std::uint32_t address, int port,
                                 const char* const notices[2][SERVER_INFO_NOTICES]) {
  std::uint8_t b[4];
  std::memcpy(b, &address, 4);
  std::string s = "[ZRN]\r\n";
  s += status != nullptr ? status : "";
  s += "\r\n";
  s += std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." + std::to_string(b[3]);
  s += "\r\n" + std::to_string(port) + "\r\n";
  for (int set = 0; set < 2; ++set) {
    for (int i = 0; i < SERVER_INFO_NOTICES; ++i) {
      const char* n = notices != nullptr ? notices[set][i] : nullptr;
      // Cut at 511 bytes, the longest line the parser accepts.
      if (n != nullptr) s.append(n, strnlen(n, SERVER_INFO_MAX_LINE - 1));
      s += "\r\n";
    }
  }
  return s;
}
