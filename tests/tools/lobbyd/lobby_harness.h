// Drives a LobbyServer without sockets: connections are numbers, what a
// client sends is framed and handed in, what the server queued is read back
// as messages. The clock is the test's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "net/wire/codec.h"
#include "tools/lobbyd/lobby_server.h"

namespace lobbytest {

// Puts `text` into a fixed field of a wire record as the wire carries it:
// zero-padded, with no terminator when it fills the field.
template <std::size_t N>
void PutField(char (&field)[N], const char* text) {
  const std::size_t n = std::min(std::strlen(text), N);
  std::memcpy(field, text, n);
  std::memset(field + n, 0, N - n);
}

struct TestClock {
  std::shared_ptr<std::int64_t> ms = std::make_shared<std::int64_t>(1'000'000);
  // 2026-07-09 05:05:00 UTC: 14:05 in the default time zone.
  std::shared_ptr<std::int64_t> unix = std::make_shared<std::int64_t>(1783573500);
  LobbyClock Make() const {
    auto m = ms;
    auto u = unix;
    return {[m] { return *m; }, [u] { return *u; }};
  }
  void Advance(std::int64_t seconds) const {
    *ms += seconds * 1000;
    *unix += seconds;
  }
};

inline std::uint32_t Ip(int a, int b, int c, int d) {
  return static_cast<std::uint32_t>(a | b << 8 | c << 16 | d << 24);
}

inline LobbyConfig TestConfig() {
  LobbyConfig c;
  c.rooms = {{"room one", 3, 0}, {"room two", 39, 0}, {"board", 5, 1}};
  c.bad_name = "bad name";
  c.name_taken = "name taken";
  c.busy = "busy";
  c.other_port = "other port";
  c.notices[0][0] = "hello";
  return c;
}

inline LoginPayload MakeLogin(const char* name, std::uint32_t address, std::uint32_t port) {
  LoginPayload p{};
  PutField(p.user.handle_name, name);
  p.user.address = address;
  p.user.listen_port = port;
  p.user.version = NET_VERSION;
  return p;
}

inline std::vector<std::uint8_t> Frame(const NetMessage& m) {
  std::vector<std::uint8_t> bytes(NET_FRAME_BYTES + NET_MAX_PAYLOAD);
  bytes.resize(NetMsg_Write(m, bytes.data()));
  return bytes;
}

class Harness {
 public:
  explicit Harness(LobbyConfig config = TestConfig(), std::string folder = "")
      : server(std::move(config), clock.Make(), LobbyStore{std::move(folder)}) {}

  TestClock clock;
  LobbyServer server;
  std::unique_ptr<NetMessage> m = std::make_unique<NetMessage>();

  void Open(int id, std::uint32_t address = Ip(10, 0, 0, 1)) { server.Open(id, address); }
  void Send(int id, const NetMessage& msg) {
    const auto bytes = Frame(msg);
    server.Receive(id, bytes.data(), bytes.size());
  }
  // Every message queued for `id`, in order; the queue is emptied.
  std::vector<std::unique_ptr<NetMessage>> Take(int id) {
    std::vector<std::unique_ptr<NetMessage>> out;
    std::string& q = server.Output(id);
    std::size_t at = 0;
    while (true) {
      auto msg = std::make_unique<NetMessage>();
      const long n = NetMsg_Read(reinterpret_cast<const std::uint8_t*>(q.data()) + at, q.size() - at, *msg);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
      out.push_back(std::move(msg));
    }
    q.clear();
    return out;
  }
  std::vector<std::uint32_t> Codes(int id) {
    std::vector<std::uint32_t> codes;
    for (const auto& msg : Take(id)) codes.push_back(msg->header.code);
    return codes;
  }
  // Logs in and takes the reply; returns the reply's result.
  std::int32_t Login(int id, const char* name, std::uint32_t port, std::uint32_t address = Ip(10, 0, 0, 1),
                     const LoginPayload* payload = nullptr) {
    Open(id, address);
    const LoginPayload p = payload != nullptr ? *payload : MakeLogin(name, 0, port);
    Lobby_BuildLogin(*m, p);
    Send(id, *m);
    auto replies = Take(id);
    if (replies.size() != 1) return -99;  // exactly one reply is expected
    last_login = std::move(replies.front());
    return last_login->header.param;
  }
  void Enter(int id, int room) {
    NetUserRecord own{};
    Lobby_BuildRoom(*m, own, static_cast<std::int16_t>(room));
    Send(id, *m);
  }
  void Chat(int id, const char* text, const char* claimed_name = "") {
    ChatMessage line{};
    PutField(line.handle_name, claimed_name);
    PutField(line.text, text);
    Lobby_BuildChat(*m, line);
    Send(id, *m);
  }
  std::unique_ptr<NetMessage> last_login;
};

}  // namespace lobbytest
