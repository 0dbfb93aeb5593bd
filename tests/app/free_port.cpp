/*
 * Gets and occupies TCP ports on the loopback address for tests. FreePort closes its socket before
 * returning, so the number is not reserved, while HoldPort keeps a listening socket open until
 * ReleasePort closes it.
 */
#include "tests/app/free_port.h"

#include <netinet/in.h>
#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>

int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  int port = 0;
  // Binding with port 0 lets the kernel choose; getsockname then reads the choice back. A failure
  // leaves 0.
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
    port = ntohs(a.sin_port);
  }
  close(s);
  return port;
}

int HoldPort(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 1) != 0) {
    close(s);
    return -1;
  }
  return s;
}

void ReleasePort(int held) {
  // Accepts the -1 of a failed HoldPort.
  if (held >= 0) close(held);
}
