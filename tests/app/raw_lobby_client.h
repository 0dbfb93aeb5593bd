// A member of the lobby played by the test itself: a plain blocking
// connection to zrn-lobbyd on 127.0.0.1 (system sockets, outside the
// program's socket layer) that logs in and sits in a room.
#pragma once

#include <string>

#include "net/wire/codec.h"

class RawLobbyClient {
 public:
  ~RawLobbyClient();
  // Connects, logs in as `name` with `port` as its listen port and waits for
  // the login's answer; true when it was accepted.
  bool Login(int lobby_port, const char* name, int listen_port);
  // Enters room `room`; true when the server answered that it did.
  bool Enter(int room);
  void Close();
  bool Send(const NetMessage& m);
  // The next message with code `code` (others are skipped); false after
  // `seconds` (0: only what has arrived already).
  bool Expect(std::uint32_t code, NetMessage& out, int seconds = 5);
  // The identity the server gave this member at login.
  std::uint32_t id1 = 0, id2 = 0;

 private:
  int fd_ = -1;
  std::string buffer_;
  NetUserRecord own_{};
};
