// The POSIX side of the socket layer (platform/win_sock.h).
//
// The Windows names (socket, bind, connect, hostent ...) and the POSIX ones
// cannot share a translation unit, so every call into the system's socket
// API goes through these wrappers, which name no Windows type. Addresses
// and ports are in network byte order as the caller stores them; failures
// come back as negative errno values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::sockposix {

// An IPv4 TCP socket, O_NONBLOCK and FD_CLOEXEC. Returns the fd or -errno.
int Socket();
int SetReuseAddress(int fd);
int Bind(int fd, std::uint32_t address, std::uint16_t port);
// The backlog is clamped to what the system allows.
int Listen(int fd, int backlog);
// Returns the new fd (O_NONBLOCK, FD_CLOEXEC) or -errno.
int Accept(int fd, std::uint32_t* address, std::uint16_t* port);
// 0, or -errno (-EINPROGRESS while the connect goes on).
int Connect(int fd, std::uint32_t address, std::uint16_t port);
// Never blocks and never raises SIGPIPE. Count or -errno.
long Send(int fd, const void* bytes, std::size_t count);
long Recv(int fd, void* bytes, std::size_t count, bool peek);
// how: 0 receive, 1 send, 2 both.
int Shutdown(int fd, int how);
int Close(int fd);
// The pending error of the socket (SO_ERROR) as an errno value.
int PendingError(int fd);
int LocalName(int fd, std::uint32_t* address, std::uint16_t* port);

// Blocks until fd is readable (or writable) or timeout_ms passes (negative:
// without limit). Returns true when it is ready.
bool WaitReady(int fd, bool write, int timeout_ms);

// Readiness of several fds at once with a zero timeout: revents bits.
constexpr int kReadable = 1;
constexpr int kWritable = 2;
constexpr int kError = 4;
struct PollEntry {
  int fd = -1;
  bool read = false;
  bool write = false;
  int ready = 0;
};
void PollNow(std::vector<PollEntry>* entries);

// The Winsock error code of the same meaning as an errno value.
int WsaErrorFromErrno(int errno_value);

int OpenFdCount();

// ---- Name lookup

// How a name is looked up (a copy is taken for every lookup).
struct ResolveConfig {
  bool loopback_only = false;
  std::map<std::string, std::uint32_t> table;  // lower-case names
  std::string own_address;                      // ZRN_NET_OWN_ADDRESS, or empty
  int delay_ms = 0;                             // before a lookup (test fault)
};

struct ResolveResult {
  int error = 0;  // a Winsock code: 0, 11001 (no such host), 11002 ...
  std::string name;
  std::vector<std::uint32_t> addresses;  // network byte order
};

// Parses an IPv4 address the way inet_addr does: one to four parts split
// by '.', each decimal, octal (leading 0) or hexadecimal (0x), the last
// part filling the remaining bytes; trailing blanks allowed. Network order.
bool ParseIpv4(const char* text, std::uint32_t* address);

// This machine's name (gethostname), or empty.
std::string OwnHostName();

// Looks a name up synchronously: numeric names without DNS, the table,
// "localhost", this machine's own name (its interface addresses,
// non-loopback first), then the system's resolver. Under loopback_only
// only loopback numbers and the table answer.
ResolveResult ResolveName(const std::string& name, const ResolveConfig& config);

// One thread that runs lookups in the background. Results are queued
// behind a mutex and announced on a wake fd the message pump waits on.
class Resolver {
 public:
  Resolver();
  ~Resolver();
  Resolver(const Resolver&) = delete;
  Resolver& operator=(const Resolver&) = delete;

  bool Ok() const;
  int WakeFd() const;
  void Submit(std::uint32_t task, const std::string& name, const ResolveConfig& config);
  // Results that have arrived, in order; drains the wake fd.
  std::vector<std::pair<std::uint32_t, ResolveResult>> Take();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace platform::sockposix
