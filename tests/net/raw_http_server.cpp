/*
 * Serves one loopback connection with canned bytes and keeps what the client sent, so a test can
 * check both directions. The constructor binds and listens before it starts the thread, so Port()
 * is usable as soon as it returns. Run then accepts, reads, stores the request under the mutex,
 * replies, and raises served as its last step, so a test waits on Served() before it looks at
 * Request(). The destructor raises stop and joins before it closes the listener that the thread
 * polls.
 */
#include "tests/net/raw_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

struct RawHttpServer::Impl {
  int listener = -1;
  int port = 0;
  std::string reply;
  std::string request;
  std::atomic<bool> served{false};
  std::atomic<bool> stop{false};
  std::mutex lock;
  std::thread thread;

  void Run() {
    int c = -1;
    while (!stop) {
      // The 20 ms limit lets the loop notice stop even when no client ever connects; a blocking
      // accept would hang the join.
      pollfd p{listener, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) {
        c = ::accept(listener, nullptr, nullptr);
        break;
      }
    }
    if (c < 0) return;
    std::string got;
    char buffer[512];
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until && !stop) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    {
      std::lock_guard<std::mutex> g(lock);
      request = got;
    }
    std::size_t at = 0;
    while (at < reply.size()) {
      // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a client that has
      // already closed into an error return instead of a SIGPIPE that would end the test process.
      const ssize_t n = ::send(c, reply.data() + at, reply.size() - at, MSG_NOSIGNAL);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    ::shutdown(c, SHUT_WR);
    ::close(c);
    served = true;
  }
};

RawHttpServer::RawHttpServer(std::string reply) : impl_(std::make_unique<Impl>()) {
  impl_->reply = std::move(reply);
  impl_->listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(impl_->listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(impl_->listener, 4);
  socklen_t length = sizeof a;
  ::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&a), &length);
  impl_->port = ntohs(a.sin_port);
  impl_->thread = std::thread([this] { impl_->Run(); });
}

RawHttpServer::~RawHttpServer() {
  impl_->stop = true;
  if (impl_->thread.joinable()) impl_->thread.join();
  if (impl_->listener >= 0) ::close(impl_->listener);
}

int RawHttpServer::Port() const { return impl_->port; }

std::string RawHttpServer::Request() {
  std::lock_guard<std::mutex> g(impl_->lock);
  return impl_->request;
}

bool RawHttpServer::Served(int timeout_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!impl_->served && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return impl_->served;
}

// Binding to port 0 makes the kernel pick a free port; it is read back before the socket, which
// never listened, is closed.
int RawHttpServer::ClosedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t length = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
  ::close(s);
  return ntohs(a.sin_port);
}
