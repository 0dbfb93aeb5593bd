// A one-connection web server on 127.0.0.1 for the information query's
// tests, on a thread of its own (plain system sockets, kept out of the
// program's socket layer): it accepts one connection on a kernel-chosen
// port, reads the request up to its blank line, writes the reply bytes and
// closes.
#pragma once

#include <memory>
#include <string>

class RawHttpServer {
 public:
  explicit RawHttpServer(std::string reply);
  ~RawHttpServer();
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;
  int Port() const;
  // The request as read (after the connection was served).
  std::string Request();
  // Waits until the connection was served; false when none came in time.
  bool Served(int timeout_ms);

  // A port on 127.0.0.1 that nothing listens on.
  static int ClosedPort();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
