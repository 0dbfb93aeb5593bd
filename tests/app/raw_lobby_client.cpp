/*
 * Talks to the lobby server over one blocking TCP socket. Login must come first: it opens the
 * socket and keeps the user record from which Enter builds its request. Both write with Send and
 * then wait in Expect, which cuts whole messages out of the bytes gathered in buffer_.
 */
#include "tests/app/raw_lobby_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>

RawLobbyClient::~RawLobbyClient() { Close(); }

void RawLobbyClient::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Lets Close run twice, as when a test closes early and the destructor follows.
  fd_ = -1;
}

bool RawLobbyClient::Send(const NetMessage& m) {
  std::string bytes(NET_FRAME_BYTES + m.length, '\0');
  NetMsg_Write(m, reinterpret_cast<std::uint8_t*>(bytes.data()));
  std::size_t at = 0;
  while (at < bytes.size()) {
    // The socket may take only part of the bytes, so the loop goes on from `at`. MSG_NOSIGNAL
    // turns a closed connection into a false return instead of a SIGPIPE that ends the test
    // process.
    const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

bool RawLobbyClient::Expect(std::uint32_t code, NetMessage& out, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const long took = NetMsg_Read(reinterpret_cast<const std::uint8_t*>(buffer_.data()), buffer_.size(), out);
    if (took < 0) return false;
    if (took > 0) {
      // Bytes after this message stay for the next round or the next call.
      buffer_.erase(0, static_cast<std::size_t>(took));
      if (out.header.code == code) return true;
      continue;
    }
    pollfd p{fd_, POLLIN, 0};
    // Short waits of 50 ms let the deadline below be checked while the line is silent.
    const bool more = ::poll(&p, 1, seconds > 0 ? 50 : 0) > 0;
    if (more) {
      char chunk[4096];
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(n));
      continue;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

bool RawLobbyClient::Login(int lobby_port, const char* name, int listen_port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(lobby_port));
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
  LoginPayload p{};
  std::strncpy(p.user.handle_name, name, sizeof p.user.handle_name - 1);
  p.user.listen_port = static_cast<std::uint32_t>(listen_port);
  p.user.version = NET_VERSION;
  own_ = p.user;
  auto m = std::make_unique<NetMessage>();
  Lobby_BuildLogin(*m, p);
  if (!Send(*m) || !Expect(CCR_LOGIN, *m)) return false;
  if (m->header.param != 0) return false;
  LoginPayload reply;
  std::memcpy(&reply, m->payload, sizeof reply);
  id1 = reply.user.address;
  id2 = reply.user.listen_port;
  // Only the address is taken over; own_ keeps the listen port it was given.
  own_.address = id1;
  return true;
}

bool RawLobbyClient::Enter(int room) {
  auto m = std::make_unique<NetMessage>();
  Lobby_BuildRoom(*m, own_, static_cast<std::int16_t>(room));
  if (!Send(*m) || !Expect(CCR_ROOM, *m)) return false;
  return m->header.param == 0;
}
