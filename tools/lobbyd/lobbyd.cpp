/*
 * Serves the lobby and the information page from one poll loop on one thread. Lobbyd::Start opens
 * both listeners, and each RunOnce then polls them with the open connections, accepts, reads, runs
 * the server's time-outs and writes. Lobby bytes go straight to LobbyServer, which answers by
 * filling a queue per connection that the loop sends from, and names connections to close through
 * TakeDrops. Page connections are handled here alone: collect a request, send one answer, then
 * wait briefly for the peer to close. The socket descriptor doubles as the connection id in the
 * maps and towards the server, so a close has to update all of them together.
 */
#include "tools/lobbyd/lobbyd.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

// A connection gets one recv of at most this size per round. What is left stays in the kernel, and
// the next poll reports it again, so a busy sender cannot hold up the others.
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kDrainMs = 2000;

// Opens a non-blocking listener on `address` (network byte order) and `port` (host order). Returns
// the descriptor, or -1 with the reason in `error` and nothing left open.
int Listen(std::uint32_t address, int port, int& bound_port, std::string& error) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = address;
  sa.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 64) != 0) {
    // The text is built before the close, which could overwrite errno.
    error = "port " + std::to_string(port) + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  // Reads the port back from the kernel, because with port 0 the number is known only after the
  // bind.
  socklen_t len = sizeof sa;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  bound_port = ntohs(sa.sin_port);
  return fd;
}

std::string AddressText(std::uint32_t address) {
  char text[INET_ADDRSTRLEN] = {};
  in_addr a{};
  a.s_addr = address;
  ::inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

}  // namespace

// Parses from the start on each call, so the caller passes everything received so far. For page
// "abc" the first line has to be "GET /server_info/abc HTTP/1." plus one more character, 0 or 1.
// The header lines after it are ignored.
HttpRequest Lobby_ReadHttpRequest(const std::string& bytes, const std::string& page) {
  std::size_t end = bytes.find("\r\n\r\n");
  // Bare line feeds are accepted as a blank line only when no CRLF pair is found.
  if (end == std::string::npos) end = bytes.find("\n\n");
  if (end == std::string::npos) return bytes.size() >= LOBBY_HTTP_REQUEST_MAX ? HttpRequest::Bad : HttpRequest::More;
  // One read can carry the request past the limit together with its blank line: 4000 bytes held
  // plus 1000 more may put the blank line at 4500, which is refused as well.
  if (end >= LOBBY_HTTP_REQUEST_MAX) return HttpRequest::Bad;
  // A blank line was found above, so there is at least one line feed and `eol` is valid.
  std::size_t eol = bytes.find('\n');
  std::string line = bytes.substr(0, eol);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string want = "GET /server_info/" + page + " HTTP/1.";
  const bool ok = line.size() == want.size() + 1 && line.compare(0, want.size(), want) == 0 &&
                  (line.back() == '0' || line.back() == '1');
  return ok ? HttpRequest::Page : HttpRequest::NotFound;
}

std::string Lobby_NotFoundAnswer() {
  const std::string body = "Not Found\r\n";
  return "HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

struct Lobbyd::Impl {
  // A page connection goes through three phases: reading (neither flag set), sending (`answered`),
  // and waiting for the peer to close (`draining`). `started_ms` limits the first phase and
  // `drain_until_ms` the last; the latter means nothing until `draining` is set.
  struct Http {
    std::string in, out;
    std::uint32_t address = 0;
    std::int64_t started_ms = 0;
    std::int64_t drain_until_ms = 0;
    bool answered = false;
    bool draining = false;
  };

  LobbyServer& server;
  LobbydOptions options;
  LobbyClock clock;
  int lobby_fd = -1, http_fd = -1;
  int lobby_port = 0, http_port = 0;
  std::uint32_t bind_address = 0;
  std::map<int, std::uint32_t> lobby;  // fd -> peer address
  std::map<int, Http> http;
  std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kReadChunk);

  Impl(LobbyServer& s, LobbydOptions o, LobbyClock c) : server(s), options(std::move(o)), clock(std::move(c)) {}

  void Log(const char* format, ...) const {
    if (!options.log) return;
    std::va_list args;
    va_start(args, format);
    std::fputs("zrn-lobbyd: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
  }

  // The erase is also the guard: a second call for the same descriptor returns at once, so a
  // number the kernel may already have given out again is never closed twice.
  void CloseLobby(int fd, const char* why) {
    if (lobby.erase(fd) == 0) return;
    ::close(fd);
    server.Closed(fd);
    Log("connection %d closed (%s)", fd, why);
  }

  void CloseHttp(int fd) {
    if (http.erase(fd) > 0) ::close(fd);
  }

  // Why a new lobby connection from `address` is turned away, or null. One
  // address may hold only a few connections that have not logged in, and the
  // last share of the connections is kept for addresses that hold none, so
  // idle connections from one place cannot lock the others out.
  const char* RefuseLobby(std::uint32_t address) const {
    const int most = server.ConnectionsMax();
    const int open = static_cast<int>(lobby.size());
    if (open >= most) return "too many connections";
    if (server.Waiting(address) >= server.Config().waiting_per_address)
      return "too many connections from the address that have not logged in";
    // With room for 216 connections the last 54 are reserved: from 162 open ones on, an address
    // that already holds one is refused.
    if (open >= most - most / LOBBY_NEWCOMER_SHARE && server.From(address) > 0)
      return "the last connections are kept for other addresses";
    return nullptr;
  }

  void Accept(int listener, bool is_lobby) {
    while (true) {
      sockaddr_in sa{};
      socklen_t len = sizeof sa;
      const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
      // Any failure ends the loop, the usual one being an empty backlog. That relies on the
      // listener being non-blocking; otherwise this call would stall the whole daemon.
      if (fd < 0) return;
      if (is_lobby) {
        if (const char* why = RefuseLobby(sa.sin_addr.s_addr)) {
          ::close(fd);
          Log("connection from %s refused: %s", AddressText(sa.sin_addr.s_addr).c_str(), why);
          continue;
        }
        // A fixed kernel buffer keeps a slow reader's backlog in the
        // server's own queue, where its limit applies.
        const int send_buffer = 64 * 1024;
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &send_buffer, sizeof send_buffer);
        // Chat lines are small and must not wait for the member's delayed
        // acknowledgement of the line before.
        const int no_delay = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &no_delay, sizeof no_delay);
        lobby[fd] = sa.sin_addr.s_addr;
        server.Open(fd, sa.sin_addr.s_addr);
        Log("connection %d from %s:%d", fd, AddressText(sa.sin_addr.s_addr).c_str(), ntohs(sa.sin_port));
      } else {
        const std::uint32_t from = sa.sin_addr.s_addr;
        // The new connection is not in the map yet, so an address holding four is refused its
        // fifth.
        const auto same = std::count_if(http.begin(), http.end(), [from](const auto& kv) { return kv.second.address == from; });
        if (static_cast<int>(http.size()) >= LOBBY_HTTP_CONNECTIONS_MAX || same >= LOBBY_HTTP_PER_ADDRESS) {
          ::close(fd);
          continue;
        }
        http[fd].address = from;
        http[fd].started_ms = clock.monotonic_ms();
      }
    }
  }

  void ReadLobby(int fd) {
    const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (n == 0) return CloseLobby(fd, "closed by the peer");
    if (n < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) CloseLobby(fd, std::strerror(errno));
      return;
    }
    server.Receive(fd, buffer.data(), static_cast<std::size_t>(n));
  }

  // Sends what the socket takes now. A rest stays at the front of the server's queue, and RunOnce
  // then polls for room to write. `out` belongs to the server, so nothing may use it after
  // CloseLobby.
  void WriteLobby(int fd) {
    std::string& out = server.Output(fd);
    if (out.empty()) return;
    const ssize_t n = ::send(fd, out.data(), out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0)
      out.erase(0, static_cast<std::size_t>(n));
    else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      CloseLobby(fd, std::strerror(errno));
  }

  std::uint32_t PageAddress() const {
    const LobbyConfig& c = server.Config();
    if (c.public_address != 0) return c.public_address;
    if (bind_address != 0) return bind_address;
    return htonl(INADDR_LOOPBACK);
  }

  // `fd` must be in the map, since the lookup would otherwise create an empty entry. Each
  // CloseHttp returns straight away because it destroys `h`.
  void ServeHttp(int fd, short events) {
    Http& h = http[fd];
    if (events & (POLLIN | POLLHUP | POLLERR)) {
      char chunk[1024];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return CloseHttp(fd);
      // Once answered, further bytes are read and thrown away. Closing with unread data can reset
      // the connection and cost the peer the end of the answer.
      if (n > 0 && !h.answered) {
        h.in.append(chunk, static_cast<std::size_t>(n));
        const LobbyConfig& c = server.Config();
        switch (Lobby_ReadHttpRequest(h.in, c.page)) {
          case HttpRequest::More:
            break;
          case HttpRequest::Bad:
            return CloseHttp(fd);
          case HttpRequest::NotFound:
            h.out = Lobby_NotFoundAnswer();
            h.answered = true;
            break;
          case HttpRequest::Page:
            h.out = Lobby_InfoAnswer(c, PageAddress(), c.public_port != 0 ? c.public_port : lobby_port);
            h.answered = true;
            break;
        }
      }
    }
    if (h.answered && !h.draining && !h.out.empty()) {
      const ssize_t n = ::send(fd, h.out.data(), h.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0)
        h.out.erase(0, static_cast<std::size_t>(n));
      else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        return CloseHttp(fd);
    }
    // The whole answer is out: ending the write side shows the peer its end, while reading goes on
    // until it closes or the drain time is over.
    if (h.answered && !h.draining && h.out.empty()) {
      ::shutdown(fd, SHUT_WR);
      h.draining = true;
      h.drain_until_ms = clock.monotonic_ms() + kDrainMs;
    }
  }

  void RunOnce(int timeout_ms) {
    // Layout: the lobby listener, the page listener, the lobby connections, then the page
    // connections from `first_http` on. Connections accepted below are not in it and get their
    // first read next round.
    std::vector<pollfd> fds;
    fds.push_back({lobby_fd, POLLIN, 0});
    fds.push_back({http_fd, POLLIN, 0});
    // Room to write is asked for only while something is queued; an idle socket is nearly always
    // writable and would make poll return at once, round after round.
    for (const auto& [fd, address] : lobby)
      fds.push_back({fd, static_cast<short>(POLLIN | (server.Output(fd).empty() ? 0 : POLLOUT)), 0});
    const std::size_t first_http = fds.size();
    for (const auto& [fd, h] : http)
      fds.push_back({fd, static_cast<short>(POLLIN | (h.answered && !h.draining ? POLLOUT : 0)), 0});
    ::poll(fds.data(), fds.size(), timeout_ms);
    // Accepting comes before any polled connection is closed, so no descriptor in `fds` can pass
    // to a new connection within the round.
    if (fds[0].revents & POLLIN) Accept(lobby_fd, true);
    if (fds[1].revents & POLLIN) Accept(http_fd, false);
    for (std::size_t i = 2; i < first_http; ++i) {
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) ReadLobby(fds[i].fd);
    }
    for (std::size_t i = first_http; i < fds.size(); ++i)
      if (fds[i].revents != 0 && http.count(fds[i].fd) != 0) ServeHttp(fds[i].fd, fds[i].revents);
    server.Tick();
    for (int fd : server.TakeDrops()) CloseLobby(fd, "dropped by the server");
    // Replies of this round go out at once when the socket takes them.
    std::vector<int> open;
    // WriteLobby may erase from `lobby`, so the loop runs over a copy of the descriptors.
    for (const auto& [fd, address] : lobby) open.push_back(fd);
    for (int fd : open) WriteLobby(fd);
    // Taken again because the server has been called since the first time; new drops leave now
    // instead of after the next poll.
    for (int fd : server.TakeDrops()) CloseLobby(fd, "dropped by the server");
    const std::int64_t now = clock.monotonic_ms();
    // Collected first, as CloseHttp erases from the map being walked. A connection opened at 10000
    // ms without a whole request goes at 13000; one draining since 10500 goes at 12500.
    std::vector<int> late;
    for (const auto& [fd, h] : http)
      if ((!h.answered && now - h.started_ms >= LOBBY_HTTP_TIMEOUT_MS) || (h.draining && now >= h.drain_until_ms))
        late.push_back(fd);
    for (int fd : late) CloseHttp(fd);
  }
};

Lobbyd::Lobbyd(LobbyServer& server, LobbydOptions options, LobbyClock clock)
    : impl_(std::make_unique<Impl>(server, std::move(options), std::move(clock))) {}

// Closes the sockets only: the server is not told through Closed, and output still queued is not
// sent.
Lobbyd::~Lobbyd() {
  for (const auto& [fd, address] : impl_->lobby) ::close(fd);
  for (const auto& [fd, h] : impl_->http) ::close(fd);
  if (impl_->lobby_fd >= 0) ::close(impl_->lobby_fd);
  if (impl_->http_fd >= 0) ::close(impl_->http_fd);
}

// Must succeed before RunOnce is of use. After a failure, a listener already open is left to the
// destructor.
bool Lobbyd::Start(std::string& error) {
  Impl& d = *impl_;
  in_addr a{};
  if (::inet_pton(AF_INET, d.options.bind.c_str(), &a) != 1) {
    error = "--bind is not an IPv4 address: " + d.options.bind;
    return false;
  }
  d.bind_address = a.s_addr;
  d.lobby_fd = Listen(a.s_addr, d.options.lobby_port, d.lobby_port, error);
  if (d.lobby_fd < 0) return false;
  d.http_fd = Listen(a.s_addr, d.options.http_port, d.http_port, error);
  if (d.http_fd < 0) return false;
  if (!d.options.ready_file.empty()) {
    const std::string text = "lobby " + std::to_string(d.lobby_port) + "\nhttp " + std::to_string(d.http_port) + "\n";
    // Written under another name and renamed, so whoever waits for the ready file never sees it
    // half written.
    const std::string temp = d.options.ready_file + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "w");
    bool written = f != nullptr && std::fputs(text.c_str(), f) >= 0;
    // The fclose stands first so that it runs even after a failed write; it also reports errors of
    // the buffered data.
    if (f != nullptr) written = std::fclose(f) == 0 && written;
    if (!written || std::rename(temp.c_str(), d.options.ready_file.c_str()) != 0) {
      error = "cannot write the ready file " + d.options.ready_file;
      return false;
    }
  }
  d.Log("lobby on %s:%d, information page on port %d", d.options.bind.c_str(), d.lobby_port, d.http_port);
  return true;
}

void Lobbyd::RunOnce(int timeout_ms) { impl_->RunOnce(timeout_ms); }
int Lobbyd::LobbyPort() const { return impl_->lobby_port; }
int Lobbyd::HttpPort() const { return impl_->http_port; }
