// POSIX sockets, readiness, errno mapping and name lookup under the socket
// layer. No Windows name is visible here (see sock_posix.h).
#include "platform/sock_posix.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <thread>

namespace platform::sockposix {
namespace {

// Both values are already in network byte order and go in unconverted.
sockaddr_in MakeAddress(std::uint32_t address, std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = port;
  a.sin_addr.s_addr = address;
  return a;
}

// Turns errno into a negative result, so that one integer carries either a descriptor, a count or
// 0, or else the error. It has to run before another call can change errno.
int Fail() { return -errno; }

bool IsLoopback(std::uint32_t address_net) { return (ntohl(address_net) >> 24) == 127; }

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

// Winsock's lookup codes.
constexpr int kHostNotFound = 11001;
constexpr int kTryAgain = 11002;
constexpr int kNoRecovery = 11003;
constexpr int kNoData = 11004;
constexpr std::size_t kMaxAddresses = 16;

}  // namespace

int Socket() {
  // Non-blocking, so that an operation that cannot finish at once returns an error such as -EAGAIN
  // instead of waiting; close-on-exec keeps the descriptor out of programs started by exec.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  return fd < 0 ? Fail() : fd;
}

int SetReuseAddress(int fd) {
  const int one = 1;
  return ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) < 0 ? Fail() : 0;
}

int Bind(int fd, std::uint32_t address, std::uint16_t port) {
  const sockaddr_in a = MakeAddress(address, port);
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0 ? Fail() : 0;
}

int Listen(int fd, int backlog) {
  // A backlog of 0 or less becomes 1; one above SOMAXCONN is cut to it.
  backlog = std::clamp(backlog, 1, SOMAXCONN);
  return ::listen(fd, backlog) < 0 ? Fail() : 0;
}

int Accept(int fd, std::uint32_t* address, std::uint16_t* port) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  // On Linux an accepted socket does not inherit the listener's non-blocking flag, so both flags
  // are asked for again.
  const int s = ::accept4(fd, reinterpret_cast<sockaddr*>(&a), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (s < 0) return Fail();
  if (address) *address = a.sin_addr.s_addr;
  if (port) *port = a.sin_port;
  return s;
}

// On a non-blocking socket a connection still under way comes back as -EINPROGRESS. Once WaitReady
// reports the socket writable, PendingError tells how the attempt ended.
int Connect(int fd, std::uint32_t address, std::uint16_t port) {
  const sockaddr_in a = MakeAddress(address, port);
  return ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0 ? Fail() : 0;
}

// May take fewer bytes than count; the caller keeps the rest. MSG_NOSIGNAL makes a broken
// connection return -EPIPE, where SIGPIPE would by default end the process.
long Send(int fd, const void* bytes, std::size_t count) {
  const ssize_t n = ::send(fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
  return n < 0 ? Fail() : static_cast<long>(n);
}

// For a non-zero count, 0 means the peer has finished sending, while -EAGAIN means nothing has
// arrived yet. With peek the bytes stay queued for the next call.
long Recv(int fd, void* bytes, std::size_t count, bool peek) {
  const ssize_t n = ::recv(fd, bytes, count, MSG_DONTWAIT | (peek ? MSG_PEEK : 0));
  return n < 0 ? Fail() : static_cast<long>(n);
}

int Shutdown(int fd, int how) {
  const int h = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR : SHUT_RDWR;
  return ::shutdown(fd, h) < 0 ? Fail() : 0;
}

int Close(int fd) { return ::close(fd) < 0 ? Fail() : 0; }

// Returns a positive errno, or 0 for none, unlike the negative errors of the calls around it.
// Reading SO_ERROR also clears it, so a second call does not repeat the same error.
int PendingError(int fd) {
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0) return errno;
  return err;
}

int LocalName(int fd, std::uint32_t* address, std::uint16_t* port) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) < 0) return Fail();
  if (address) *address = a.sin_addr.s_addr;
  if (port) *port = a.sin_port;
  return 0;
}

// Also true when the socket has failed or hung up, because poll reports those unasked; the next
// operation on it then shows what happened. A negative timeout waits without limit.
bool WaitReady(int fd, bool write, int timeout_ms) {
  pollfd p{fd, static_cast<short>(write ? POLLOUT : POLLIN), 0};
  while (true) {
    const int n = ::poll(&p, 1, timeout_ms);
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

// fds runs parallel to entries, index by index, and the zero timeout keeps poll from waiting.
// Every entry's ready is overwritten, with 0 when poll finds nothing or fails. kError can appear
// on an entry that asked for neither reading nor writing.
void PollNow(std::vector<PollEntry>* entries) {
  std::vector<pollfd> fds;
  fds.reserve(entries->size());
  for (const PollEntry& e : *entries) {
    fds.push_back(pollfd{e.fd, static_cast<short>((e.read ? POLLIN : 0) | (e.write ? POLLOUT : 0)), 0});
  }
  const int n = fds.empty() ? 0 : ::poll(fds.data(), fds.size(), 0);
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const short r = n > 0 ? fds[i].revents : 0;
    int ready = 0;
    if (r & POLLIN) ready |= kReadable;
    if (r & POLLOUT) ready |= kWritable;
    if (r & (POLLERR | POLLHUP | POLLNVAL)) ready |= kError;
    (*entries)[i].ready = ready;
  }
}

// Expects a positive errno, so a negative result of the calls above must be negated first: EAGAIN
// gives 10035, but -EAGAIN would fall through to the default.
int WsaErrorFromErrno(int e) {
  switch (e) {
    case 0: return 0;
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES:
    case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE:
    case ENFILE: return 10024;
    case EAGAIN:
    case EINPROGRESS: return 10035;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    case ECONNRESET:
    case EPIPE: return 10054;
    case ENOBUFS:
    case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    default: return 10050;  // the network subsystem failed
  }
}

// Counts the entries of /proc/self/fd except "." and ".."; -1 when the directory cannot be opened.
int OpenFdCount() {
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return -1;
  int n = 0;
  while (const dirent* e = ::readdir(d)) {
    if (e->d_name[0] != '.') ++n;
  }
  ::closedir(d);
  return n - 1;  // the listing's own fd
}

// ---- Name lookup

bool ParseIpv4(const char* text, std::uint32_t* address) {
  if (!text) return false;
  std::uint64_t parts[4] = {0, 0, 0, 0};
  int count = 0;
  const char* p = text;
  while (true) {
    // Reached after a fourth dot, so "1.2.3.4." and "1.2.3.4.5" are both refused.
    if (count == 4) return false;
    std::uint64_t value = 0;
    int base = 10;
    if (*p == '0' && (p[1] == 'x' || p[1] == 'X')) {
      base = 16;
      p += 2;
    } else if (*p == '0') {
      // The 0 is not skipped but read again as a digit, so that a plain "0" does not count as an
      // empty part.
      base = 8;
    }
    const char* start = p;
    while (true) {
      const char c = *p;
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (base == 16 && c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (base == 16 && c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        break;
      }
      // Stops an 8 or 9 in an octal part, such as "08".
      if (digit >= base) return false;
      value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
      // Checked after each digit, so a long run of digits is refused before the 64-bit value could
      // wrap.
      if (value > 0xFFFFFFFFu) return false;
      ++p;
    }
    if (p == start && base != 16) return false;  // "0x" alone is 0, as inet_aton takes it
    parts[count++] = value;
    if (*p == '.') {
      ++p;
      continue;
    }
    break;
  }
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
  if (*p != '\0') return false;
  std::uint32_t host = 0;
  switch (count) {
    case 1:
      host = static_cast<std::uint32_t>(parts[0]);
      break;
    case 2:
      if (parts[0] > 0xFF || parts[1] > 0xFFFFFF) return false;
      host = static_cast<std::uint32_t>(parts[0] << 24 | parts[1]);
      break;
    case 3:
      if (parts[0] > 0xFF || parts[1] > 0xFF || parts[2] > 0xFFFF) return false;
      host = static_cast<std::uint32_t>(parts[0] << 24 | parts[1] << 16 | parts[2]);
      break;
    default:
      if (parts[0] > 0xFF || parts[1] > 0xFF || parts[2] > 0xFF || parts[3] > 0xFF) return false;
      host = static_cast<std::uint32_t>(parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3]);
      break;
  }
  *address = htonl(host);
  return true;
}

std::string OwnHostName() {
  char buf[256] = "";
  // One byte is held back for the terminator below, as a name cut to fit may come without one.
  if (::gethostname(buf, sizeof buf - 1) < 0) return "";
  buf[sizeof buf - 1] = '\0';
  return buf;
}

namespace {

// The IPv4 addresses of the interfaces that are up: non-loopback first.
// 127.0.1.1, which some systems give the host name, is never one of them.
std::vector<std::uint32_t> InterfaceAddresses(bool loopback_only) {
  std::vector<std::uint32_t> outer, loop;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) == 0) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
      if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
      const std::uint32_t a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr;
      if (a == htonl(0x7F000101u)) continue;
      auto& to = IsLoopback(a) ? loop : outer;
      // An interface list can name the same address more than once; the first place is kept.
      if (std::find(to.begin(), to.end(), a) == to.end()) to.push_back(a);
    }
    ::freeifaddrs(list);
  }
  std::vector<std::uint32_t> all;
  if (!loopback_only) all = outer;
  all.insert(all.end(), loop.begin(), loop.end());
  // The result is never empty: with no usable interface it is 127.0.0.1.
  if (all.empty()) all.push_back(htonl(INADDR_LOOPBACK));
  if (all.size() > kMaxAddresses) all.resize(kMaxAddresses);
  return all;
}

}  // namespace

// The sources are tried in a fixed order: a numeric address, the configured table, "localhost",
// this host's own name, and last the system's resolver. The first that applies settles the answer,
// so a table entry can override "localhost" or the host name. Either addresses is filled or error
// is set.
ResolveResult ResolveName(const std::string& name, const ResolveConfig& config) {
  ResolveResult r;
  r.name = name;
  const std::string lower = Lower(name);
  std::uint32_t a = 0;
  if (!name.empty() && ParseIpv4(name.c_str(), &a)) {
    if (config.loopback_only && !IsLoopback(a)) {
      r.error = kHostNotFound;
    } else {
      r.addresses.push_back(a);
    }
    return r;
  }
  // Looked up in lower case, so a table key with capital letters would never match.
  if (auto it = config.table.find(lower); it != config.table.end()) {
    r.addresses.push_back(it->second);
    return r;
  }
  if (lower == "localhost") {
    r.addresses.push_back(htonl(INADDR_LOOPBACK));
    return r;
  }
  const std::string own = OwnHostName();
  // An empty name stands for this host. If own_address is empty or does not parse, the interfaces
  // supply the addresses.
  if (name.empty() || lower == Lower(own)) {
    r.name = own;
    if (!config.own_address.empty() && ParseIpv4(config.own_address.c_str(), &a)) {
      r.addresses.push_back(a);
    } else {
      r.addresses = InterfaceAddresses(config.loopback_only);
    }
    return r;
  }
  // What remains could only be answered by the system's resolver, so loopback-only mode ends here
  // with "host not found".
  if (config.loopback_only) {
    r.error = kHostNotFound;
    return r;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps getaddrinfo from listing each address once per type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* list = nullptr;
  const int rc = ::getaddrinfo(name.c_str(), nullptr, &hints, &list);
  if (rc != 0) {
    switch (rc) {
      case EAI_NONAME: r.error = kHostNotFound; break;
      case EAI_AGAIN: r.error = kTryAgain; break;
#ifdef EAI_NODATA
      case EAI_NODATA: r.error = kNoData; break;
#endif
#ifdef EAI_ADDRFAMILY
      case EAI_ADDRFAMILY: r.error = kNoData; break;
#endif
      default: r.error = kNoRecovery; break;
    }
    return r;
  }
  if (list && list->ai_canonname && *list->ai_canonname) r.name = list->ai_canonname;
  for (const addrinfo* i = list; i && r.addresses.size() < kMaxAddresses; i = i->ai_next) {
    if (i->ai_family != AF_INET || !i->ai_addr) continue;
    const std::uint32_t x = reinterpret_cast<const sockaddr_in*>(i->ai_addr)->sin_addr.s_addr;
    if (std::find(r.addresses.begin(), r.addresses.end(), x) == r.addresses.end()) r.addresses.push_back(x);
  }
  ::freeaddrinfo(list);
  if (r.addresses.empty()) r.error = kNoData;
  return r;
}

// ---- The resolver thread

struct Resolver::Shared {
  // Guards the queues and both flags. wake_fd needs no lock, being set before the worker starts
  // and left alone until the destructor.
  std::mutex mutex;
  std::condition_variable cv;
  struct Job {
    std::uint32_t task;
    std::string name;
    ResolveConfig config;
  };
  std::deque<Job> jobs;
  std::vector<std::pair<std::uint32_t, ResolveResult>> results;
  bool stop = false;
  bool looking_up = false;  // inside the system's resolver, which cannot be interrupted
  int wake_fd = -1;

  ~Shared() {
    if (wake_fd >= 0) ::close(wake_fd);
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      cv.wait(lock, [this] { return stop || !jobs.empty(); });
      if (stop) return;
      Job job = std::move(jobs.front());
      jobs.pop_front();
      // The wait releases the mutex, so Submit and Take go on during the delay, and a stop cuts it
      // short. Jobs run one at a time, so a delay also holds up those queued behind.
      if (job.config.delay_ms > 0 &&
          cv.wait_for(lock, std::chrono::milliseconds(job.config.delay_ms), [this] { return stop; })) {
        return;
      }
      looking_up = true;
      // The lookup runs unlocked, since it may take seconds and would otherwise block Submit, Take
      // and the destructor.
      lock.unlock();
      ResolveResult r = ResolveName(job.name, job.config);
      lock.lock();
      looking_up = false;
      if (stop) return;
      results.emplace_back(job.task, std::move(r));
      // Written after the result is stored, so whoever the descriptor wakes finds it. The eventfd
      // adds up its writes, so several results may share one wake-up.
      const std::uint64_t one = 1;
      [[maybe_unused]] const ssize_t w = ::write(wake_fd, &one, sizeof one);
    }
  }
};

Resolver::Resolver() : shared_(std::make_shared<Shared>()) {
  shared_->wake_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // Without the descriptor no worker starts and Ok returns false; jobs submitted then stay in the
  // queue.
  if (shared_->wake_fd < 0) return;
  // The thread holds its own share, so the state and wake_fd outlive the Resolver if the thread is
  // detached.
  std::shared_ptr<Shared> s = shared_;
  worker_ = std::thread([s] { s->Run(); });
}

Resolver::~Resolver() {
  bool detach = false;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stop = true;
    // Read under the same lock that sets stop. If no lookup is running now, the worker sees stop
    // before it could begin one, so the join is short.
    detach = shared_->looking_up;
  }
  shared_->cv.notify_all();
  if (worker_.joinable()) {
    // A lookup inside the system's resolver may take seconds: the thread
    // finishes it on its own and drops its share of the state.
    if (detach) {
      worker_.detach();
    } else {
      worker_.join();
    }
  }
}

bool Resolver::Ok() const { return shared_->wake_fd >= 0; }

int Resolver::WakeFd() const { return shared_->wake_fd; }

void Resolver::Submit(std::uint32_t task, const std::string& name, const ResolveConfig& config) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->jobs.push_back(Shared::Job{task, name, config});
  }
  shared_->cv.notify_all();
}

// Empties the descriptor first and collects afterwards. A result stored in between is taken now
// and at worst causes one more wake-up with nothing to take; the other way round, its wake-up
// could be lost. The descriptor is non-blocking, so a call with no results returns an empty list
// at once.
std::vector<std::pair<std::uint32_t, ResolveResult>> Resolver::Take() {
  std::uint64_t value = 0;
  [[maybe_unused]] const ssize_t n = ::read(shared_->wake_fd, &value, sizeof value);
  std::lock_guard<std::mutex> lock(shared_->mutex);
  std::vector<std::pair<std::uint32_t, ResolveResult>> out;
  out.swap(shared_->results);
  return out;
}

}  // namespace platform::sockposix
