// The lobby daemon: one poll loop on one thread serving the lobby (framed
// messages, lobby_server.h) and the information page (HTTP/1.0) over IPv4.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tools/lobbyd/lobby_server.h"

struct LobbydOptions {
  std::string bind = "0.0.0.0";
  int lobby_port = 9122;   // 0: the kernel's choice
  int http_port = 80;      // 0: the kernel's choice
  std::string ready_file;  // written with the ports once both listen
  bool log = true;         // connection events and errors on stderr
};

// What the information page's reader makes of the bytes of a request so far.
enum class HttpRequest { More, Page, NotFound, Bad };
constexpr std::size_t LOBBY_HTTP_REQUEST_MAX = 4096;
// A request must be whole this soon after its connection.
constexpr int LOBBY_HTTP_TIMEOUT_MS = 3000;
// Information-page connections open at once, in all and from one address.
constexpr int LOBBY_HTTP_CONNECTIONS_MAX = 64;
constexpr int LOBBY_HTTP_PER_ADDRESS = 4;
// The share of lobby connections (one in four) kept for addresses that hold
// none yet.
constexpr int LOBBY_NEWCOMER_SHARE = 4;

// Reads a request up to its blank line: "GET /server_info/<page> HTTP/1.x"
// for the configured page gives Page, any other complete request NotFound,
// more than 4 KiB without a blank line Bad.
HttpRequest Lobby_ReadHttpRequest(const std::string& bytes, const std::string& page);
std::string Lobby_NotFoundAnswer();

class Lobbyd {
 public:
  Lobbyd(LobbyServer& server, LobbydOptions options, LobbyClock clock);
  ~Lobbyd();
  Lobbyd(const Lobbyd&) = delete;
  Lobbyd& operator=(const Lobbyd&) = delete;

  // Binds both ports and writes the ready file. False with the reason.
  bool Start(std::string& error);
  // One round: waits up to `timeout_ms` for sockets, serves them, runs the
  // time-outs.
  void RunOnce(int timeout_ms);
  int LobbyPort() const;
  int HttpPort() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
