// The lobby server's configuration: its rooms, what the information page
// says, the refusal texts and the limits. Read from an INI file in CP932:
//
//   [server]            status, address, port, timezone (minutes east of
//                       UTC), max_members, per_address, page,
//                       waiting_per_address, login_timeout,
//                       crowded_login_timeout, idle_timeout, pair_timeout
//   [texts]             bad_name, name_taken, busy, other_port
//   [notices]           1 .. 10: lines shown in ordinary rooms
//   [kind1_notices]     1 .. 10: lines shown in numbered-message rooms
//   [room]              name, capacity, kind (one section per room, in order)
//
// Lines starting with ';' or '#' are comments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/wire/server_info.h"

constexpr int LOBBY_MAX_ROOMS = 16;
constexpr int LOBBY_MAX_CAPACITY = 39;  // a member list of 39 records fits one message
constexpr std::size_t LOBBY_ROOM_NAME_MAX = 31;

struct LobbyRoomConfig {
  std::string name;  // CP932, at most 31 bytes
  int capacity = 0;  // 1 .. 39
  int kind = 0;      // 1: numbered-message room
};

struct LobbyConfig {
  std::vector<LobbyRoomConfig> rooms;
  std::string status = "OK";         // "OK" or "OUT OF SERVICE"
  std::uint32_t public_address = 0;  // network byte order; 0: not set
  int public_port = 0;               // 0: the lobby port the server listens on
  std::string page = "zrn.html";
  std::string notices[2][SERVER_INFO_NOTICES];
  std::string bad_name, name_taken, busy, other_port;
  int timezone_minutes = 540;
  int max_members = 300;
  int per_address = 8;
  // Connections from one address that have not logged in yet.
  int waiting_per_address = 4;
  // Time limits in seconds. A connection must log in within login_timeout,
  // or within crowded_login_timeout while half the connections are taken.
  int login_timeout = 30;
  int crowded_login_timeout = 5;
  int idle_timeout = 1200;
  int pair_timeout = 120;
  // A session silent this long may be replaced by a new login of its identity.
  int dead_after = 600;
};

// Appends a whole file to `out`; false when it cannot be opened.
bool Lobby_ReadFile(const std::string& path, std::string& out);

// Whether every byte sequence is whole CP932 characters: printable ASCII,
// half-width katakana, or a lead byte followed by a trail byte.
bool Lobby_IsCleanCp932(const std::string& text);

// Reads `text` (the file's bytes). On failure returns false with the reason
// in `error` (UTF-8, for the log).
bool Lobby_ParseConfig(const std::string& text, LobbyConfig& out, std::string& error);

// The checks every configuration passes before the server starts: at least
// one room and at most 16, names of 1 to 31 bytes, capacities 1 to 39,
// kinds 0 or 1, every text clean CP932 and shorter than 511 bytes, and an
// information answer (for `lobby_port`) below 4,999 bytes.
bool Lobby_CheckConfig(const LobbyConfig& c, int lobby_port, std::string& error);

// The information page's answer, HTTP head and body.
std::string Lobby_InfoAnswer(const LobbyConfig& c, std::uint32_t address, int port);
