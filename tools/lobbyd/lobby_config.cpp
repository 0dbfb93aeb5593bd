/*
 * Turns CP932 INI text into a LobbyConfig, judges it, and formats the HTTP answer of the
 * information page. Parsing looks at form: known sections and keys, whole numbers, notice numbers.
 * Room counts, ranges, lengths and encoding are left to Lobby_CheckConfig, so a parsed
 * configuration still has to pass it before use. That check builds a complete answer with
 * Lobby_InfoAnswer to measure it, which ties the size limit to the real format. Both steps stop at
 * the first fault and put its reason in `error`.
 */
#include "tools/lobbyd/lobby_config.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t kMaxLine = 511;     // a notice line the client can hold, with its NUL
constexpr std::size_t kMaxAnswer = 4999;  // the client reads at most 4,999 bytes

// Strips spaces and tabs at both ends but '\r' only on the right, so a file with CRLF line ends
// reads like one with LF. A string of blanks comes back empty.
std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

// Succeeds only when the whole string is one number: "30" passes, "30s" and "" fail. from_chars
// takes a minus sign but no plus, hence the skip of a leading '+'. After a failure `out` may have
// changed: "30s" stores 30 before the end is compared.
bool ParseInt(const std::string& s, int& out) {
  const char* first = s.data();
  const char* last = first + s.size();
  if (first != last && *first == '+') ++first;
  auto [p, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && p == last;
}

// Takes dotted decimal only, no host names. The result stays in network byte order, as
// LobbyConfig::public_address expects.
bool ParseAddress(const std::string& s, std::uint32_t& out) {
  in_addr a{};
  if (inet_pton(AF_INET, s.c_str(), &a) != 1) return false;
  out = a.s_addr;
  return true;
}

// Text keys and the address store their value and return; a number key only picks a field, which
// the shared ParseInt at the end fills. The messages carry no line number because
// Lobby_ParseConfig puts it in front.
bool SetServer(LobbyConfig& c, const std::string& key, const std::string& value, std::string& error) {
  int* number = nullptr;
  if (key == "status") {
    c.status = value;
    return true;
  }
  if (key == "page") {
    c.page = value;
    return true;
  }
  if (key == "address") {
    if (!ParseAddress(value, c.public_address)) {
      error = "address is not an IPv4 address: " + value;
      return false;
    }
    return true;
  }
  if (key == "port") number = &c.public_port;
  if (key == "timezone") number = &c.timezone_minutes;
  if (key == "max_members") number = &c.max_members;
  if (key == "per_address") number = &c.per_address;
  if (key == "waiting_per_address") number = &c.waiting_per_address;
  if (key == "login_timeout") number = &c.login_timeout;
  if (key == "crowded_login_timeout") number = &c.crowded_login_timeout;
  if (key == "idle_timeout") number = &c.idle_timeout;
  if (key == "pair_timeout") number = &c.pair_timeout;
  if (number == nullptr) {
    error = "unknown key in [server]: " + key;
    return false;
  }
  if (!ParseInt(value, *number)) {
    error = key + " is not a number: " + value;
    return false;
  }
  return true;
}

}  // namespace

bool Lobby_ReadFile(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return true;
}

// Steps one character at a time, a lead byte taking its trail byte with it. So 0x83 0x5C passes as
// one character, although 0x5C alone would be a backslash. Control characters fail, tabs and line
// breaks included, and so does a lead byte with nothing after it. Empty text passes.
bool Lobby_IsCleanCp932(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c <= 0x7E) continue;
    if (c >= 0xA1 && c <= 0xDF) continue;
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (!lead || i + 1 >= text.size()) return false;
    const auto t = static_cast<unsigned char>(text[++i]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
  }
  return true;
}

// Fills a local configuration and moves it to `out` at the very end, so a failure leaves `out` as
// it was. A repeated key overwrites the earlier value; an absent one keeps its default from
// LobbyConfig.
bool Lobby_ParseConfig(const std::string& text, LobbyConfig& out, std::string& error) {
  LobbyConfig c;
  c.rooms.clear();
  std::string section;
  std::size_t pos = 0;
  int line_no = 0;
  // After the last line pos is size() + 1, which ends the loop. Text that ends in a newline yields
  // one more, empty line, which is skipped.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_no;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(line_no) + ": ";
    if (line.front() == '[') {
      if (line.back() != ']') {
        error = where + "unterminated section";
        return false;
      }
      section = line.substr(1, line.size() - 2);
      if (section == "room")
        c.rooms.emplace_back();
      else if (section != "server" && section != "texts" && section != "notices" && section != "kind1_notices") {
        error = where + "unknown section";
        return false;
      }
      continue;
    }
    // The first '=' splits the line, so a value may contain more of them. Searching bytes cannot
    // hit the middle of a CP932 character: trail bytes start at 0x40, above '=' (0x3D).
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || section.empty()) {
      error = where + "expected key=value inside a section";
      return false;
    }
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    if (section == "server") {
      if (!SetServer(c, key, value, error)) {
        error = where + error;
        return false;
      }
    } else if (section == "texts") {
      std::string* t = key == "bad_name"     ? &c.bad_name
                       : key == "name_taken" ? &c.name_taken
                       : key == "busy"       ? &c.busy
                       : key == "other_port" ? &c.other_port
                                             : nullptr;
      if (t == nullptr) {
        error = where + "unknown text " + key;
        return false;
      }
      *t = value;
    } else if (section == "notices" || section == "kind1_notices") {
      int n = 0;
      if (!ParseInt(key, n) || n < 1 || n > SERVER_INFO_NOTICES) {
        error = where + "notice lines are numbered 1 to 10";
        return false;
      }
      // Keys count from 1 and the array from 0: key 10 fills index 9.
      c.notices[section == "notices" ? 0 : 1][n - 1] = value;
    } else {
      // A room exists here, because the section becomes "room" only together with an emplace_back.
      LobbyRoomConfig& r = c.rooms.back();
      if (key == "name")
        r.name = value;
      else if ((key == "capacity" && ParseInt(value, r.capacity)) || (key == "kind" && ParseInt(value, r.kind))) {
      } else {
        // Reached by an unknown key and also by a capacity or kind whose value is not a number.
        error = where + "bad room entry " + key;
        return false;
      }
    }
  }
  out = std::move(c);
  return true;
}

std::string Lobby_InfoAnswer(const LobbyConfig& c, std::uint32_t address, int port) {
  // Borrowed pointers into c's strings; they need to last only until the body is formatted.
  const char* notices[2][SERVER_INFO_NOTICES];
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < SERVER_INFO_NOTICES; ++i) notices[s][i] = c.notices[s][i].c_str();
  const std::string body = Net_FormatServerInfo(c.status.c_str(), address, port, notices);
  return "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=Shift_JIS\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

bool Lobby_CheckConfig(const LobbyConfig& c, int lobby_port, std::string& error) {
  if (c.rooms.empty() || c.rooms.size() > LOBBY_MAX_ROOMS) {
    error = "a server has 1 to 16 rooms";
    return false;
  }
  for (std::size_t i = 0; i < c.rooms.size(); ++i) {
    const LobbyRoomConfig& r = c.rooms[i];
    const std::string which = "room " + std::to_string(i + 1) + ": ";
    if (r.name.empty() || r.name.size() > LOBBY_ROOM_NAME_MAX || !Lobby_IsCleanCp932(r.name)) {
      error = which + "the name must be 1 to 31 bytes of CP932";
      return false;
    }
    if (r.capacity < 1 || r.capacity > LOBBY_MAX_CAPACITY) {
      error = which + "the capacity must be 1 to 39";
      return false;
    }
    if (r.kind != 0 && r.kind != 1) {
      error = which + "the kind must be 0 or 1";
      return false;
    }
  }
  std::vector<const std::string*> texts = {&c.status, &c.page, &c.bad_name, &c.name_taken, &c.busy, &c.other_port};
  for (const auto& set : c.notices)
    for (const auto& line : set) texts.push_back(&line);
  for (const std::string* t : texts) {
    // At most 510 bytes pass, which with the NUL fill the 511 of kMaxLine.
    if (t->size() >= kMaxLine || !Lobby_IsCleanCp932(*t)) {
      error = "a text is not clean CP932 or is 511 bytes or longer";
      return false;
    }
  }
  // These four have no default, so a key left out of [texts] shows up here as an empty string.
  if (c.bad_name.empty() || c.name_taken.empty() || c.busy.empty() || c.other_port.empty()) {
    error = "[texts] needs bad_name, name_taken, busy and other_port";
    return false;
  }
  if (c.status != "OK" && c.status != "OUT OF SERVICE") {
    error = "status is OK or OUT OF SERVICE";
    return false;
  }
  if (c.max_members < 1 || c.per_address < 1 || c.waiting_per_address < 1 || c.login_timeout < 1 ||
      c.crowded_login_timeout < 1 || c.idle_timeout < 1 || c.pair_timeout < 1) {
    error = "limits must be positive";
    return false;
  }
  if (c.timezone_minutes < -14 * 60 || c.timezone_minutes > 14 * 60) {
    error = "timezone is minutes east of UTC, -840 to 840";
    return false;
  }
  const int port = c.public_port != 0 ? c.public_port : (lobby_port != 0 ? lobby_port : 65535);
  if (Lobby_InfoAnswer(c, c.public_address != 0 ? c.public_address : 0xFFFFFFFFu, port).size() >= kMaxAnswer) {
    error = "the information answer would reach 4,999 bytes";
    return false;
  }
  return true;
}
