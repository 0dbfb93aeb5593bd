// Windows Sockets over POSIX sockets (platform/win_sock.h): the socket
// table, the Windows event rules of WSAAsyncSelect, the pump hook that
// posts events and lookup replies, and the test support (net_test.h).
//
// This file sees the Windows names only; every system call goes through
// platform/sock_posix.h.
#include "platform/win_sock.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net_test.h"
#include "platform/pump_hooks.h"
#include "platform/sock_posix.h"

namespace platform {
namespace win_sock {
namespace {

namespace px = sockposix;

// A SOCKET value: bits 30..16 the slot's generation, bits 15..0 the slot
// index + 1. Never 0, always below 2^31. A freed slot goes to the back of
// a queue and is taken again only when a good number of slots wait there,
// so one value comes back only after many millions of closes.
constexpr std::uint32_t kIndexMask = 0xFFFF;
// The index is stored plus one in 16 bits, so the highest index is 65534, which encodes as 0xFFFF.
// A larger table would spill into the generation bits.
constexpr std::uint32_t kMaxSlots = 0xFFFF;
// Fifteen bits keep bit 31 of a handle clear, which Find relies on when it rejects values above
// 0x7FFFFFFF.
constexpr std::uint32_t kGenerationMask = 0x7FFF;
// A freed slot waits behind at least 1023 others and has 32768 generations, so while the table can
// still grow a value repeats only after about 1024 * 32768, or 33.5 million, closes.
constexpr std::size_t kReuseAfter = 1024;
constexpr long kKnownEvents = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

// listen moves a bound socket to Listening, connect moves a Fresh or Failed one to Connecting, and
// FinishConnect settles that as Connected or Failed. A socket made by accept starts as Connected.
enum class SockState { Fresh, Listening, Connecting, Connected, Failed };

// The Sock has no destructor that closes fd: Remove does that. Code that drops a Sock before it
// reached the table must close the descriptor itself, as socket and accept do when Add fails.
struct Sock {
  int fd = -1;
  SockState state = SockState::Fresh;
  // Set by bind, and from the start on an accepted socket. listen requires it, and a second bind
  // is refused because of it.
  bool bound = false;
  // The selection (WSAAsyncSelect); async stays set once it was made.
  HWND hwnd = nullptr;
  UINT msg = 0;
  long events = 0;
  // Chooses how a call behaves when the system says -EAGAIN: with async set it returns
  // WSAEWOULDBLOCK, without it the call waits in WaitReady and tries again. Accepted sockets copy
  // it from the listener.
  bool async = false;
  // Event bookkeeping: an FD_READ or FD_ACCEPT was posted and waits for the
  // recv or accept that re-enables it; an FD_WRITE is due; one was posted
  // and no send has met WSAEWOULDBLOCK since; the end of the stream was seen.
  bool read_blocked = false;
  bool accept_blocked = false;
  bool write_armed = false;
  bool write_seen = false;
  bool end_seen = false;
  int gone_error = 0;  // the connection was reset: later calls give this
  // Set by shutdown for SD_SEND and SD_BOTH. From then on send gives WSAESHUTDOWN, while recv does
  // not look at it.
  bool send_shut = false;
};

// The generation outlives the socket: it stays in the slot when sock is empty and tells a new
// handle from an old one for the same index.
struct Slot {
  std::unique_ptr<Sock> sock;
  std::uint32_t generation = 1;
};

// A name lookup that was submitted and not yet answered. buf belongs to the caller and is written
// only when the pump delivers the reply, so it must stay valid until that message arrives.
struct Lookup {
  HWND hwnd;
  UINT msg;
  char* buf;
  int buflen;
};

// The state of the whole layer, shared by the Windows calls, the pump hook and the test support.
// No lock is taken around it here, so those must not run at the same time on different threads.
struct Layer {
  int started = 0;
  // Each Sock is held by pointer, so a Sock* stays valid when this vector grows and moves its
  // slots.
  std::vector<Slot> slots;
  std::deque<std::uint32_t> free_slots;
  int open = 0;
  // Handles of the sockets with a live selection. WSAAsyncSelect and accept add to it, Unselect
  // takes out; a socket used without a selection is not in it, and the pump does not see it.
  std::vector<SOCKET> selected;
  int hook = -1;
  std::unique_ptr<px::Resolver> resolver;
  // Keyed by task number, the same number the caller holds as the lookup's handle.
  std::map<std::uint32_t, Lookup> lookups;
  std::uint32_t next_task = 1;
  px::ResolveConfig config;
  // Faults and the trace (net_test.h).
  int cap_next_send = -1;
  int would_block_sends = 0;
  // Each fail_ field holds the error for the next call of its kind, 0 for none. The call takes it
  // with std::exchange, so one setting makes one call fail.
  int fail_connect = 0;
  int fail_bind = 0;
  int fail_startup = 0;
  int fail_listen = 0;
  std::vector<NetEvent> trace;
};

// Built on first use, so code that runs during static initialisation in another file can call in
// here as well.
Layer& L() {
  static Layer layer;
  return layer;
}

// Kept per thread as on Windows: a failure on one thread does not change what another reads from
// WSAGetLastError.
thread_local int t_last_error = 0;

void SetError(int e) { t_last_error = e; }

// Stores the error and gives back SOCKET_ERROR, so an int call can fail in a single return
// statement.
int Failed(int e) {
  SetError(e);
  return SOCKET_ERROR;
}

// Only the exact text "1" turns the loopback switch on; any other value leaves it off. Addresses
// in the table are in network byte order.
void DefaultConfig(px::ResolveConfig* c) {
  const char* loop = std::getenv("ZRN_NET_LOOPBACK_ONLY");
  c->loopback_only = loop && std::strcmp(loop, "1") == 0;
  const char* own = std::getenv("ZRN_NET_OWN_ADDRESS");
  c->own_address = own ? own : "";
  c->table.clear();
  c->table["info.test"] = htonl(INADDR_LOOPBACK);
  c->delay_ms = 0;
}

struct ConfigInit {
  ConfigInit() { DefaultConfig(&L().config); }
};

// The local static runs DefaultConfig once, on the first call. Later calls leave settings changed
// by a test alone, which is why NetTest_Reset calls DefaultConfig directly.
void EnsureConfig() { static ConfigInit once; }

// For example index 4 with generation 3 gives 0x00030005. The added one keeps the value non-zero
// even when the generation has wrapped to 0.
SOCKET Encode(std::uint32_t index, std::uint32_t generation) {
  return (static_cast<SOCKET>(generation & kGenerationMask) << 16) | static_cast<SOCKET>(index + 1);
}

// Undoes Encode and compares generations: 0x00030005 is index 4, and it is found only while that
// slot still has generation 3. Sets no error, so the pump and the test support can use it without
// disturbing WSAGetLastError.
Sock* Find(SOCKET s) {
  if (s == 0 || s > 0x7FFFFFFF) return nullptr;
  const std::uint32_t v = static_cast<std::uint32_t>(s);
  const std::uint32_t index = (v & kIndexMask) - 1;
  // A low half of 0 makes index wrap to 0xFFFFFFFF, so both tests must pass before the slot is
  // touched.
  if ((v & kIndexMask) == 0 || index >= L().slots.size()) return nullptr;
  Slot& slot = L().slots[index];
  if (!slot.sock || slot.generation != (v >> 16)) return nullptr;
  return slot.sock.get();
}

// The socket behind a handle for a call: WSANOTINITIALISED before the
// start, WSAENOTSOCK for a handle that is not (or no longer) a socket.
Sock* Get(SOCKET s) {
  if (L().started == 0) {
    SetError(WSANOTINITIALISED);
    return nullptr;
  }
  Sock* k = Find(s);
  if (!k) SetError(WSAENOTSOCK);
  return k;
}

// Puts the socket in a slot and returns its handle. On INVALID_SOCKET the Sock is destroyed but
// its descriptor is still open, and the caller has to close it.
SOCKET Add(std::unique_ptr<Sock> sock) {
  Layer& l = L();
  std::uint32_t index;
  // With fewer than 1024 slots waiting the table grows instead of reusing one. Once it holds 65535
  // slots, the free slot that has waited longest is taken however short the queue is.
  if (!l.free_slots.empty() && (l.free_slots.size() >= kReuseAfter || l.slots.size() >= kMaxSlots)) {
    index = l.free_slots.front();
    l.free_slots.pop_front();
  } else if (l.slots.size() < kMaxSlots) {
    index = static_cast<std::uint32_t>(l.slots.size());
    l.slots.emplace_back();
  } else {
    return INVALID_SOCKET;
  }
  l.slots[index].sock = std::move(sock);
  ++l.open;
  return Encode(index, l.slots[index].generation);
}

// Ends the selection but leaves async and the event flags as they are. It erases from the selected
// list, so a loop over that list must run on a copy.
void Unselect(SOCKET s, Sock& k) {
  k.hwnd = nullptr;
  k.msg = 0;
  k.events = 0;
  auto& v = L().selected;
  v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

// The one place where a socket in the table is closed. A handle that is already stale is ignored.
void Remove(SOCKET s) {
  Layer& l = L();
  Sock* k = Find(s);
  if (!k) return;
  Unselect(s, *k);
  if (k->fd >= 0) px::Close(k->fd);
  const std::uint32_t index = (static_cast<std::uint32_t>(s) & kIndexMask) - 1;
  l.slots[index].sock.reset();
  // From here on the old handle fails in Find, even after the slot is taken again. Generation
  // 0x7FFF is followed by 0.
  l.slots[index].generation = (l.slots[index].generation + 1) & kGenerationMask;
  l.free_slots.push_back(index);
  --l.open;
}

// Posts and traces an event only if the selection asked for it. Callers change their flags before
// or regardless of this, so an event that was not asked for still moves the socket's state along.
void Post(SOCKET s, const Sock& k, long event, int error) {
  if (!(k.events & event) || !k.hwnd) return;
  L().trace.push_back(NetEvent{s, k.hwnd, k.msg, static_cast<int>(event), error});
  PostMessageA(k.hwnd, k.msg, static_cast<WPARAM>(s),
               WSAMAKESELECTREPLY(static_cast<WORD>(event), static_cast<WORD>(error)));
}

// The sockposix calls return a negative errno on failure; this turns, for example, -ECONNREFUSED
// into its Windows code.
int WsaFromNegative(long r) { return px::WsaErrorFromErrno(static_cast<int>(-r)); }

// A connect under way has finished: connected, or failed with its error.
// Returns true when it finished now.
bool FinishConnect(Sock& k, int* error) {
  *error = px::PendingError(k.fd);
  // At this point *error is still an errno; only the failure branch below turns it into a Windows
  // code.
  if (*error == EINPROGRESS || *error == EALREADY) return false;
  if (*error == 0) {
    k.state = SockState::Connected;
    if (!k.write_seen) k.write_armed = true;  // one FD_WRITE after the connect
  } else {
    k.state = SockState::Failed;
    *error = px::WsaErrorFromErrno(*error);
  }
  return true;
}

// A socket whose selection was cancelled while it connected learns the
// outcome when it is next used.
void RefreshConnect(Sock& k) {
  // Such a socket is no longer in the selected list, so Poll does not finish its connect. send,
  // recv and shutdown come through here before they test the state.
  if (k.state != SockState::Connecting) return;
  // Waits for writing, because a finished connect shows as writable whether it succeeded or
  // failed.
  std::vector<px::PollEntry> e{px::PollEntry{k.fd, false, true, 0}};
  px::PollNow(&e);
  int error = 0;
  // The error itself is dropped; the caller sees the Failed state and answers WSAENOTCONN.
  if (e[0].ready) FinishConnect(k, &error);
}

// What the pump waits for on a selected socket.
void Interest(const Sock& k, bool* read, bool* write) {
  *read = *write = false;
  if (!k.hwnd || !k.events) return;
  switch (k.state) {
    // Watched whether or not FD_CONNECT was selected, since the state must reach Connected before
    // any other event can follow.
    case SockState::Connecting:
      *write = true;
      break;
    // While a posted FD_ACCEPT waits for its accept the listener is not watched. The waiting
    // connection would otherwise keep it readable and wake the pump again and again.
    case SockState::Listening:
      *read = (k.events & FD_ACCEPT) && !k.accept_blocked;
      break;
    // FD_CLOSE alone also needs the read side, as the end of the stream shows only there. Reading
    // stops while a recv is owed and after the end, writing unless an FD_WRITE is due; a ready
    // socket would otherwise wake the pump without pause.
    case SockState::Connected:
      *read = !k.read_blocked && !k.end_seen && (k.events & (FD_READ | FD_CLOSE));
      *write = k.write_armed && (k.events & FD_WRITE);
      break;
    default:
      break;
  }
}

// One selected socket is ready: post what the Windows rules say.
void Process(SOCKET s, Sock& k, int ready) {
  switch (k.state) {
    case SockState::Connecting: {
      int error = 0;
      if (FinishConnect(k, &error)) Post(s, k, FD_CONNECT, error);
      break;
    }
    case SockState::Listening:
      if (ready & (px::kReadable | px::kError)) {
        // Set before the post and whether or not FD_ACCEPT is selected; accept or a new
        // WSAAsyncSelect clears it.
        k.accept_blocked = true;
        Post(s, k, FD_ACCEPT, 0);
      }
      break;
    case SockState::Connected: {
      bool read = false;
      bool write = false;
      // An error can be reported on a socket that was watched for writing only. Asking again what
      // is wanted keeps that from being taken as a read event while a recv is still owed.
      Interest(k, &read, &write);
      if (read && (ready & (px::kReadable | px::kError))) {
        char c;
        // Peeks at one byte: this tells data, end of stream and a reset apart and leaves the data
        // for the caller's recv.
        const long n = px::Recv(k.fd, &c, 1, true);
        if (n > 0) {
          // Data: one FD_READ, and none again until a recv.
          k.read_blocked = true;
          Post(s, k, FD_READ, 0);
        } else if (n == 0) {
          // The stream ended and every byte was read.
          k.end_seen = true;
          Post(s, k, FD_CLOSE, 0);
        } else if (n != -EAGAIN && n != -EINTR) {
          // -EAGAIN and -EINTR change nothing, so the next poll looks again. Any other error ends
          // the stream and is kept in gone_error for later calls.
          k.end_seen = true;
          k.gone_error = WsaFromNegative(n);
          Post(s, k, FD_CLOSE, k.gone_error);
        }
      }
      if (write && (ready & (px::kWritable | px::kError))) {
        // FD_WRITE is posted once. It is armed again when a send meets WSAEWOULDBLOCK, not each
        // time the socket is writable.
        k.write_armed = false;
        k.write_seen = true;
        Post(s, k, FD_WRITE, 0);
      }
      break;
    }
    default:
      break;
  }
}

// ---- Host entries

// Lays a host entry out in buf: the record, the (empty) alias list, the
// address list, the addresses and the name, pointers pointing inside buf.
// Returns the size it needs; writes only when that fits.
int PackHostent(const px::ResolveResult& r, char* buf, int buflen) {
  // Worked example with 8-byte pointers and a 32-byte hostent, one address and the name
  // "info.test": aliases at 32, address list at 40, address at 56, name at 60, and 60 + 9 + 1 = 70
  // bytes needed.
  const std::size_t n = r.addresses.size();
  const std::size_t ptr = sizeof(char*);
  // Rounds the record's size up to a multiple of the pointer size, so the pointer lists behind it
  // start on such an offset.
  const std::size_t off_alias = (sizeof(hostent) + ptr - 1) / ptr * ptr;
  const std::size_t off_list = off_alias + ptr;
  const std::size_t off_addr = off_list + (n + 1) * ptr;
  const std::size_t off_name = off_addr + 4 * n;
  const std::size_t needed = off_name + r.name.size() + 1;
  if (!buf || buflen < 0 || needed > static_cast<std::size_t>(buflen)) return static_cast<int>(needed);
  hostent h{};
  h.h_name = buf + off_name;
  h.h_aliases = reinterpret_cast<char**>(buf + off_alias);
  h.h_addrtype = AF_INET;
  h.h_length = 4;
  h.h_addr_list = reinterpret_cast<char**>(buf + off_list);
  // The record and pointers are copied in bytewise, because a caller's char buffer need not be
  // aligned for a hostent.
  std::memcpy(buf, &h, sizeof h);
  char* const none = nullptr;
  std::memcpy(buf + off_alias, &none, ptr);
  for (std::size_t i = 0; i < n; ++i) {
    char* const a = buf + off_addr + 4 * i;
    std::memcpy(buf + off_list + i * ptr, &a, ptr);
    std::memcpy(a, &r.addresses[i], 4);
  }
  // The address list has n + 1 entries; the null in the last one tells the reader where it ends.
  std::memcpy(buf + off_list + n * ptr, &none, ptr);
  std::memcpy(buf + off_name, r.name.c_str(), r.name.size() + 1);
  return static_cast<int>(needed);
}

// Runs from the pump hook, so the caller's buffer is filled there and not by the resolver. A
// result whose task has no entry any more is dropped.
void DeliverLookups() {
  Layer& l = L();
  if (!l.resolver || l.lookups.empty()) return;
  for (auto& [task, result] : l.resolver->Take()) {
    auto it = l.lookups.find(task);
    if (it == l.lookups.end()) continue;
    // Copied first, because erasing the entry ends the life of what the iterator points at.
    const Lookup q = it->second;
    l.lookups.erase(it);
    // Without its window the request has no receiver, and the buffer that came with it is left
    // untouched.
    if (!IsWindow(q.hwnd)) continue;
    LPARAM reply;
    if (result.error) {
      reply = WSAMAKEASYNCREPLY(0, static_cast<WORD>(result.error));
    } else {
      const int needed = PackHostent(result, q.buf, q.buflen);
      // The size has only 16 bits in the reply, so it is capped at 65535. With 70 bytes needed and
      // a 64-byte buffer the reply carries 70 and WSAENOBUFS, and nothing was written.
      const WORD size = static_cast<WORD>(std::min(needed, 0xFFFF));
      reply = WSAMAKEASYNCREPLY(size, needed > q.buflen ? WSAENOBUFS : 0);
    }
    PostMessageA(q.hwnd, q.msg, static_cast<WPARAM>(task), reply);
  }
}

// ---- The pump hook

void Poll(void*, std::uint64_t) {
  Layer& l = L();
  // Comes before the early return, so lookups are answered even when no socket is selected.
  DeliverLookups();
  if (l.selected.empty()) return;
  std::vector<SOCKET> sockets;
  std::vector<px::PollEntry> entries;
  // Works on a copy of the list, since Unselect below erases from the original.
  for (const SOCKET s : std::vector<SOCKET>(l.selected)) {
    Sock* k = Find(s);
    if (!k) continue;
    if (!IsWindow(k->hwnd)) {
      // The window that took the events is gone: the selection ends.
      Unselect(s, *k);
      continue;
    }
    px::PollEntry e;
    e.fd = k->fd;
    Interest(*k, &e.read, &e.write);
    if (!e.read && !e.write) continue;
    sockets.push_back(s);
    entries.push_back(e);
  }
  if (entries.empty()) return;
  px::PollNow(&entries);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].ready) continue;
    // Only handles were kept across the poll, so each is looked up again and one that no longer
    // exists is skipped.
    if (Sock* k = Find(sockets[i])) Process(sockets[i], *k, entries[i].ready);
  }
}

// Tells the pump what to sleep on. It asks the same Interest as Poll, so a descriptor that wakes
// the pump is one that Poll will then handle.
void Wait(void*, PumpWaitSet* out) {
  Layer& l = L();
  if (l.started == 0) return;
  if (!l.lookups.empty() && l.resolver) {
    out->armed = true;
    out->in_flight = true;
    out->fds.push_back(PumpFd{l.resolver->WakeFd(), true, false});
  }
  for (const SOCKET s : l.selected) {
    const Sock* k = Find(s);
    if (!k) continue;
    // Set for every live selected socket, even one with nothing to watch just now; in_flight is
    // only for lookups and connects under way.
    out->armed = true;
    if (k->state == SockState::Connecting) out->in_flight = true;
    PumpFd f;
    f.fd = k->fd;
    Interest(*k, &f.read, &f.write);
    if (f.read || f.write) out->fds.push_back(f);
  }
}

// Walks the slots rather than the selected list, because sockets without a selection must be
// closed too. The slots and generations stay, so a handle from before WSACleanup is still refused
// after a new WSAStartup. Lookups under way get no reply.
void CloseEverything() {
  Layer& l = L();
  for (std::uint32_t i = 0; i < l.slots.size(); ++i) {
    if (l.slots[i].sock) Remove(Encode(i, l.slots[i].generation));
  }
  l.selected.clear();
  l.lookups.clear();
  l.resolver.reset();
  if (l.hook >= 0) Pump_RemoveHook(l.hook);
  l.hook = -1;
}

// Gives address and port in network byte order, as they lie in the sockaddr. False stands for a
// missing or short address and for a wrong family alike; bind and connect test the length again to
// choose between WSAEFAULT and WSAEAFNOSUPPORT.
bool ReadAddress(const sockaddr* name, int namelen, std::uint32_t* address, std::uint16_t* port) {
  if (!name || namelen < static_cast<int>(sizeof(sockaddr_in))) return false;
  sockaddr_in a;
  std::memcpy(&a, name, sizeof a);
  if (a.sin_family != AF_INET) return false;
  *address = a.sin_addr.s_addr;
  *port = a.sin_port;
  return true;
}

bool IsLoopback(std::uint32_t address_net) { return (ntohl(address_net) >> 24) == 127; }

}  // namespace
}  // namespace win_sock

// ---- Test support

void NetTest_Reset() {
  win_sock::Layer& l = win_sock::L();
  win_sock::EnsureConfig();
  win_sock::CloseEverything();
  // Drops all outstanding starts at once, so a test has to call WSAStartup again before it uses
  // sockets.
  l.started = 0;
  win_sock::DefaultConfig(&l.config);
  l.cap_next_send = -1;
  l.would_block_sends = 0;
  l.fail_connect = l.fail_bind = l.fail_listen = l.fail_startup = 0;
  l.trace.clear();
  win_sock::SetError(0);
}

void NetTest_SetLoopbackOnly(bool on) {
  win_sock::EnsureConfig();
  win_sock::L().config.loopback_only = on;
}

bool NetTest_LoopbackOnly() {
  win_sock::EnsureConfig();
  return win_sock::L().config.loopback_only;
}

// The name is stored in lower case. An address that does not parse is ignored and adds nothing.
void NetTest_AddHost(const std::string& name, const std::string& dotted) {
  win_sock::EnsureConfig();
  std::string key = name;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  std::uint32_t a = 0;
  if (sockposix::ParseIpv4(dotted.c_str(), &a)) win_sock::L().config.table[key] = a;
}

// Applies to WSAAsyncGetHostByName only; gethostbyname sets the delay to 0 in its own copy.
void NetTest_SetResolverDelay(int ms) {
  win_sock::EnsureConfig();
  win_sock::L().config.delay_ms = ms;
}

// A lookup counts as pending until the pump has delivered it, even if the resolver is already
// done.
int NetTest_PendingLookups() { return static_cast<int>(win_sock::L().lookups.size()); }

// Limits one send to this many bytes to bring about a partial send; a negative value means no
// limit.
void NetTest_CapNextSend(int bytes) { win_sock::L().cap_next_send = bytes; }
void NetTest_ForceWouldBlock(int sends) { win_sock::L().would_block_sends = sends; }

// Holds one fault for each kind of call: a second setting replaces the first, and 0 takes it back.
void NetTest_FailNext(NetCall call, int wsa_error) {
  switch (call) {
    case NetCall::Connect:
      win_sock::L().fail_connect = wsa_error;
      break;
    case NetCall::Bind:
      win_sock::L().fail_bind = wsa_error;
      break;
    case NetCall::Listen:
      win_sock::L().fail_listen = wsa_error;
      break;
    case NetCall::Startup:
      win_sock::L().fail_startup = wsa_error;
      break;
  }
}

const std::vector<NetEvent>& NetTest_Events() { return win_sock::L().trace; }
void NetTest_ClearEvents() { win_sock::L().trace.clear(); }

// Goes through the public calls, so it needs WSAStartup first and uses up any fault set for them.
// On failure both handles are INVALID_SOCKET.
bool NetTest_LoopbackPair(SOCKET* a, SOCKET* b) {
  *a = *b = INVALID_SOCKET;
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (listener == INVALID_SOCKET) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which is read back below for the connect.
  bool ok = bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(listener, 1) == 0;
  if (ok) {
    addr.sin_port = htons(static_cast<u_short>(NetTest_LocalPort(listener)));
    *a = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // This blocking connect can finish before accept is called, because the system completes the
    // connection in the listener's backlog. One thread can therefore do both ends.
    ok = *a != INVALID_SOCKET && connect(*a, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  if (ok) {
    *b = accept(listener, nullptr, nullptr);
    ok = *b != INVALID_SOCKET;
  }
  closesocket(listener);
  if (!ok) {
    if (*a != INVALID_SOCKET) closesocket(*a);
    *a = INVALID_SOCKET;
  }
  return ok;
}

bool NetTest_LocalName(SOCKET s, sockaddr_in* out) {
  const win_sock::Sock* k = win_sock::Find(s);
  std::uint32_t address = 0;
  std::uint16_t port = 0;
  if (!k || !out || sockposix::LocalName(k->fd, &address, &port) != 0) return false;
  *out = sockaddr_in{};
  out->sin_family = AF_INET;
  out->sin_port = port;
  out->sin_addr.s_addr = address;
  return true;
}

int NetTest_LocalPort(SOCKET s) {
  sockaddr_in a;
  return NetTest_LocalName(s, &a) ? ntohs(a.sin_port) : 0;
}

// The descriptor still belongs to the socket table; closing it directly would leave the table
// holding a dead number.
int NetTest_RawFd(SOCKET s) {
  const win_sock::Sock* k = win_sock::Find(s);
  return k ? k->fd : -1;
}

int NetTest_PackHostent(const std::string& name, const std::vector<std::uint32_t>& addresses, char* buf, int buflen) {
  sockposix::ResolveResult r;
  r.name = name;
  r.addresses.assign(addresses.begin(), addresses.end());
  return win_sock::PackHostent(r, buf, buflen);
}

int NetTest_OpenSockets() { return win_sock::L().open; }
int NetTest_OpenFdCount() { return sockposix::OpenFdCount(); }

}  // namespace platform

// ---- Start and stop

int WINAPI WSAStartup(WORD version_requested, LPWSADATA data) {
  platform::win_sock::EnsureConfig();
  // The low byte is the major version and the high byte the minor: 0x0101 asks for 1.1.
  const int major = version_requested & 0xFF;
  const int minor = (version_requested >> 8) & 0xFF;
  if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
  if (!data) return WSAEFAULT;
  // The error is returned directly, not stored for WSAGetLastError, as is the rule for WSAStartup.
  if (platform::win_sock::L().fail_startup) return std::exchange(platform::win_sock::L().fail_startup, 0);
  // A request above 2.2 is granted 2.2, anything from 1.1 up to that is granted as asked: 3.0
  // gives 2.2, and 1.1 stays 1.1.
  const WORD granted = (major > 2 || (major == 2 && minor > 2)) ? MAKEWORD(2, 2) : version_requested;
  std::memset(data, 0, sizeof *data);
  data->wVersion = granted;
  data->wHighVersion = MAKEWORD(2, 2);
  std::snprintf(data->szDescription, sizeof data->szDescription, "ZRN Sockets %d.%d", granted & 0xFF, granted >> 8);
  std::snprintf(data->szSystemStatus, sizeof data->szSystemStatus, "Running");
  data->iMaxSockets = 0;
  data->iMaxUdpDg = 0;
  auto& l = platform::win_sock::L();
  // Only the first start adds the pump hook; later ones just count, and each needs its own
  // WSACleanup.
  if (l.started++ == 0) {
    platform::PumpHook hook;
    hook.poll = &platform::win_sock::Poll;
    hook.wait = &platform::win_sock::Wait;
    l.hook = platform::Pump_AddHook(hook);
  }
  return 0;
}

// Only the call that matches the first WSAStartup closes the sockets and removes the hook.
int WINAPI WSACleanup() {
  auto& l = platform::win_sock::L();
  if (l.started == 0) return platform::win_sock::Failed(WSANOTINITIALISED);
  if (--l.started == 0) platform::win_sock::CloseEverything();
  return 0;
}

int WINAPI WSAGetLastError() { return platform::win_sock::t_last_error; }
void WINAPI WSASetLastError(int error) { platform::win_sock::t_last_error = error; }

// ---- Sockets

SOCKET WINAPI socket(int af, int type, int protocol) {
  if (platform::win_sock::L().started == 0) {
    platform::win_sock::SetError(WSANOTINITIALISED);
    return INVALID_SOCKET;
  }
  int error = 0;
  if (af != AF_INET) {
    error = WSAEAFNOSUPPORT;
  } else if (type != SOCK_STREAM) {
    error = WSAESOCKTNOSUPPORT;
  } else if (protocol != 0 && protocol != IPPROTO_TCP) {
    error = WSAEPROTONOSUPPORT;
  }
  if (error) {
    platform::win_sock::SetError(error);
    return INVALID_SOCKET;
  }
  const int fd = platform::sockposix::Socket();
  if (fd < 0) {
    platform::win_sock::SetError(platform::win_sock::WsaFromNegative(fd));
    return INVALID_SOCKET;
  }
  auto k = std::make_unique<platform::win_sock::Sock>();
  k->fd = fd;
  const SOCKET s = platform::win_sock::Add(std::move(k));
  // The Sock is gone by now, so the descriptor is closed through the local copy.
  if (s == INVALID_SOCKET) {
    platform::sockposix::Close(fd);
    platform::win_sock::SetError(WSAEMFILE);
  }
  return s;
}

// The forced fault is taken before the address is looked at. A socket can be bound once, and only
// while it is Fresh.
int WINAPI bind(SOCKET s, const sockaddr* name, int namelen) {
  platform::win_sock::Sock* k = platform::win_sock::Get(s);
  if (!k) return SOCKET_ERROR;
  auto& l = platform::win_sock::L();
  if (l.fail_bind) return platform::win_sock::Failed(std::exchange(l.fail_bind, 0));
  std::uint32_t address = 0;
  std::uint16_t port = 0;
  if (!platform::win_sock::ReadAddress(name, namelen, &address, &port)) {
    return platform::win_sock::Failed(name && namelen >= static_cast<int>(sizeof(sockaddr_in)) ? WSAEAFNOSUPPORT
                                                                                               : WSAEFAULT);
  }
  if (k->bound || k->state != platform::win_sock::SockState::Fresh) return platform::win_sock::Failed(WSAEINVAL);
  // Under the loopback switch "any address" means 127.0.0.1 only.
  if (address == INADDR_ANY && l.config.loopback_only) address = htonl(INADDR_LOOPBACK);
  // A listening port closed a moment ago binds again at once.
  platform::sockposix::SetReuseAddress(k->fd);
  const int r = platform::sockposix::Bind(k->fd, address, port);
  if (r < 0) return platform::win_sock::Failed(platform::win_sock::WsaFromNegative(r));
  k->bound = true;
  return 0;
}

// Needs a bind first. Calling it again on a listening socket is allowed and hands the new backlog
// to the system.
int WINAPI listen(SOCKET s, int backlog) {
  platform::win_sock::Sock* k = platform::win_sock::Get(s);
  if (!k) return SOCKET_ERROR;
  auto& l = platform::win_sock::L();
  if (l.fail_listen) return platform::win_sock::Failed(std::exchange(l.fail_listen, 0));
  if (k->state == platform::win_sock::SockState::Connected || k->state == platform::win_sock::SockState::Connecting)
    return platform::win_sock::Failed(WSAEISCONN);
  if (!k->bound) return platform::win_sock::Failed(WSAEINVAL);
  const int r = platform::sockposix::Listen(k->fd, backlog);
  if (r < 0) return platform::win_sock::Failed(platform::win_sock::WsaFromNegative(r));
  k->state = platform::win_sock::SockState::Listening;
  return 0;
}

SOCKET WINAPI accept(SOCKET s, sockaddr* addr, int* addrlen) {
  platform::win_sock::Sock* k = platform::win_sock::Get(s);
  if (!k) return INVALID_SOCKET;
  if (k->state != platform::win_sock::SockState::Listening) {
    platform::win_sock::SetError(WSAEINVAL);
    return INVALID_SOCKET;
  }
  // Checked before a connection is taken, so a bad address buffer does not cost the caller a
  // connection.
  if (addr && (!addrlen || *addrlen < static_cast<int>(sizeof(sockaddr_in)))) {
    platform::win_sock::SetError(WSAEFAULT);
    return INVALID_SOCKET;
  }
  // accept re-enables FD_ACCEPT; another waiting connection posts it again.
  k->accept_blocked = false;
  std::uint32_t address = 0;
  std::uint16_t port = 0;
  int fd;
  while (true) {
    fd = platform::sockposix::Accept(k->fd, &address, &port);
    if (fd >= 0) break;
    // A blocking listener waits for the next connection after these errors; one with async set
    // reports them to the caller.
    if ((fd == -EAGAIN || fd == -EINTR || fd == -ECONNABORTED) && !k->async) {
      platform::sockposix::WaitReady(k->fd, false, -1);
      continue;
    }
    platform::win_sock::SetError(platform::win_sock::WsaFromNegative(fd));
    return INVALID_SOCKET;
  }
  auto n = std::make_unique<platform::win_sock::Sock>();
  n->fd = fd;
  n->state = platform::win_sock::SockState::Connected;
  n->bound = true;
  // The new socket inherits the listener's selection.
  n->hwnd = k->hwnd;
  n->msg = k->msg;
  n->events = k->events;
  n->async = k->async;
  // With a selection the new socket owes its window a first FD_WRITE. Without one, a later
  // WSAAsyncSelect arms it.
  n->write_armed = n->events != 0;
  // Read now, because n is empty after the move into Add.
  const bool selected = n->events != 0;
  const SOCKET a = platform::win_sock::Add(std::move(n));
  if (a == INVALID_SOCKET) {
    platform::sockposix::Close(fd);
    platform::win_sock::SetError(WSAEMFILE);
    return INVALID_SOCKET;
  }
  if (selected) platform::win_sock::L().selected.push_back(a);
  if (addr) {
    sockaddr_in out{};
    out.sin_family = AF_INET;
    out.sin_port = port;
    out.sin_addr.s_addr = address;
    std::memcpy(addr, &out, sizeof out);
    *addrlen = sizeof out;
  }
  return a;
}

// Every outcome of a socket with async set is an error return: WSAEWOULDBLOCK while the connect is
// under way, or the cause if it fails at once. Without async the call waits and returns the final
// result.
int WINAPI connect(SOCKET s, const sockaddr* name, int namelen) {
  platform::win_sock::Sock* k = platform::win_sock::Get(s);
  if (!k) return SOCKET_ERROR;
  auto& l = platform::win_sock::L();
  std::uint32_t address = 0;
  std::uint16_t port = 0;
  if (!platform::win_sock::ReadAddress(name, namelen, &address, &port)) {
    return platform::win_sock::Failed(name && namelen >= static_cast<int>(sizeof(sockaddr_in)) ? WSAEAFNOSUPPORT
                                                                                               : WSAEFAULT);
  }
  if (k->state == platform::win_sock::SockState::Connected) return platform::win_sock::Failed(WSAEISCONN);
  if (k->state == platform::win_sock::SockState::Connecting) return platform::win_sock::Failed(WSAEALREADY);
  if (k->state == platform::win_sock::SockState::Listening) return platform::win_sock::Failed(WSAEINVAL);
  int error = 0;
  if (l.fail_connect) {
    // A forced error skips the system call but takes the same way out as a real one, FD_CONNECT
    // included.
    error = std::exchange(l.fail_connect, 0);
  } else if (address == INADDR_ANY || port == 0) {
    error = WSAEADDRNOTAVAIL;
  } else if (l.config.loopback_only && !platform::win_sock::IsLoopback(address)) {
    // Nothing of a test leaves the loopback interface.
    error = WSAENETUNREACH;
  } else {
    const int r = platform::sockposix::Connect(k->fd, address, port);
    // A connect that succeeds at once is treated as under way too, so FD_CONNECT and the first
    // FD_WRITE come through the pump in the usual way.
    if (r == 0 || r == -EINPROGRESS) {
      k->state = platform::win_sock::SockState::Connecting;
      // Clears what an earlier connection attempt on this socket may have left behind.
      k->end_seen = false;
      k->gone_error = 0;
      if (k->async) return platform::win_sock::Failed(WSAEWOULDBLOCK);  // FD_CONNECT tells the outcome
      platform::sockposix::WaitReady(k->fd, true, -1);
      platform::win_sock::FinishConnect(*k, &error);
      return error ? platform::win_sock::Failed(error) : 0;
    }
    error = platform::win_sock::WsaFromNegative(r);
  }
  // A connect that fails at once still reports through FD_CONNECT, so a
  // caller waiting for that event learns the outcome.
  k->state = platform::win_sock::SockState::Failed;
  platform::win_sock::Post(s, *k, FD_CONNECT, error);
  return platform::win_sock::Failed(error);
}

int WINAPI send(SOCKET s, const char* buf, int len, int flags) {
  platform::win_sock::Sock* k = platform::win_sock::Get(s);
  if (!k) return SOCKET_ERROR;
  auto& l = platform::win_sock::L();
  if (flags != 0) return platform::win_sock::Failed(WSAEOPNOTSUPP);
  if (len < 0) return platform::win_sock::Failed(WSAEINVAL);
  if (!buf && len > 0) return platform::win_sock::Failed(WSAEFAULT);
  platform::win_sock::RefreshConnect(*k);
  if (k->send_shut) return platform::win_sock::Failed(WSAESHUTDOWN);
  if (k->gone_error) return platform::win_sock::Failed(k->gone_error);
  if (k->state != platform::win_sock::SockState::Connected) return platform::win_sock::Failed(WSAENOTCONN);
  // Behaves like a full socket, arming FD_WRITE as well, so the caller's whole retry path runs.
  if (l.would_block_sends > 0) {
    --l.would_block_sends;
    k->write_armed = true;
    k->write_seen = false;
    return platform::win_sock::Failed(WSAEWOULDBLOCK);
  }
  std::size_t count = static_cast<std::size_t>(len);
  if (l.cap_next_send >= 0) count = std::min(count, static_cast<std::size_t>(std::exchange(l.cap_next_send, -1)));
  std::size_t done = 0;
  // The second condition lets an empty send run the loop once, so the system still sees the call;
  // the break below then ends it.
  while (done < count || count == 0) {
    const long n = platform::sockposix::Send(k->fd, buf + done, count - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      // If the system takes 4096 of 10000 bytes, a socket with async set returns 4096 at once,
      // while a blocking one goes on until all 10000 are taken.
      if (k->async || count == 0) break;  // a partial send returns its count
      continue;
    }
    if (n == -EINTR) continue;
    if (n == -EAGAIN) {
      if (!k->async) {
        platform::sockposix::WaitReady(k->fd, true, -1);
        continue;
      }
      if (done > 0) break;
      // FD_WRITE comes once the socket drains.
      k->write_armed = true;
      k->write_seen = false;
      return platform::win_sock::Failed(WSAEWOULDBLOCK);
    }
    const int error = platform::win_sock::WsaFromNegative(n);
    // The system may report a reset only once, so it is kept for the calls that follow.
    if (error == WSAECONNRESET || error == WSAECONNABORTED) k->gone_error = error;
    return platform::win_sock::Failed(error);
  }
  return static_cast<int>(done);
}

int WINAPI recv(SOCKET s, char* buf, int len, int flags) {
  platform::win_sock::Sock* k = platform::win_sock::Get(s);
  if (!k) return SOCKET_ERROR;
  // Peeking is the only flag supported. A peek also re-enables FD_READ.
  if (flags != 0 && flags != MSG_PEEK) return platform::win_sock::Failed(WSAEOPNOTSUPP);
  if (len < 0) return platform::win_sock::Failed(WSAEINVAL);
  if (!buf && len > 0) return platform::win_sock::Failed(WSAEFAULT);
  platform::win_sock::RefreshConnect(*k);
  if (k->state != platform::win_sock::SockState::Connected) return platform::win_sock::Failed(WSAENOTCONN);
  // recv re-enables FD_READ; what is left posts it again.
  k->read_blocked = false;
  while (true) {
    const long n = platform::sockposix::Recv(k->fd, buf, static_cast<std::size_t>(len), flags == MSG_PEEK);
    // With len 0 a result of 0 says nothing about the stream, so it must not be taken for its end.
    if (n > 0 || (n == 0 && len == 0)) return static_cast<int>(n);
    // A true end of stream returns 0. After a reset that was already noticed, possibly by the
    // pump's peek, the saved error is returned instead.
    if (n == 0) return k->gone_error ? platform::win_sock::Failed(k->gone_error) : 0;
    if (n == -EINTR) continue;
    if (n == -EAGAIN) {
      if (k->async) return platform::win_sock::Failed(WSAEWOULDBLOCK);
      platform::sockposix::WaitReady(k->fd, false, -1);
      continue;
    }
    const int error = platform::win_sock::WsaFromNegative(n);
    if (error == WSAECONNRESET || error == WSAECONNABORTED) k->gone_error = error;
    return platform::win_sock::Failed(error);
  }
}

int WINAPI shutdown(SOCKET s, int how) {
  platform::win_sock::Sock* k = platform::win_sock::Get(s);
  if (!k) return SOCKET_ERROR;
  if (how < SD_RECEIVE || how > SD_BOTH) return platform::win_sock::Failed(WSAEINVAL);
  platform::win_sock::RefreshConnect(*k);
  if (k->state != platform::win_sock::SockState::Connected) return platform::win_sock::Failed(WSAENOTCONN);
  const int r = platform::sockposix::Shutdown(k->fd, how);
  // Recorded even when the system call fails, so send is refused from here on either way.
  if (how != SD_RECEIVE) k->send_shut = true;
  if (r < 0) return platform::win_sock::Failed(platform::win_sock::WsaFromNegative(r));
  return 0;
}

// Messages already posted for the socket stay in the window's queue; a call made with the handle
// they carry then fails with WSAENOTSOCK.
int WINAPI closesocket(SOCKET s) {
  if (!platform::win_sock::Get(s)) return SOCKET_ERROR;
  platform::win_sock::Remove(s);
  return 0;
}

// Replaces the earlier selection as a whole; event masks are not combined.
int WINAPI WSAAsyncSelect(SOCKET s, HWND hwnd, UINT msg, long events) {
  platform::win_sock::Sock* k = platform::win_sock::Get(s);
  if (!k) return SOCKET_ERROR;
  if (events & ~platform::win_sock::kKnownEvents) return platform::win_sock::Failed(WSAEINVAL);
  if (events != 0 && !IsWindow(hwnd)) return platform::win_sock::Failed(WSAEINVAL);
  // Comes before the test for 0 events, so cancelling a selection does not bring blocking calls
  // back.
  k->async = true;
  // Takes out the old entry first, so the handle is never in the selected list twice.
  platform::win_sock::Unselect(s, *k);
  if (events == 0) return 0;
  k->hwnd = hwnd;
  k->msg = msg;
  k->events = events;
  platform::win_sock::L().selected.push_back(s);
  // A new selection re-enables everything: what is there is posted again,
  // and a connected socket that has had no FD_WRITE yet gets one.
  k->read_blocked = false;
  k->accept_blocked = false;
  if (k->state == platform::win_sock::SockState::Connected && !k->write_seen) k->write_armed = true;
  return 0;
}

// ---- Names

HANDLE WINAPI WSAAsyncGetHostByName(HWND hwnd, UINT msg, const char* name, char* buf, int buflen) {
  auto& l = platform::win_sock::L();
  if (l.started == 0) {
    platform::win_sock::SetError(WSANOTINITIALISED);
    return nullptr;
  }
  if (!name || !buf || buflen < 0) {
    platform::win_sock::SetError(WSAEFAULT);
    return nullptr;
  }
  if (!IsWindow(hwnd)) {
    platform::win_sock::SetError(WSAEINVAL);
    return nullptr;
  }
  if (!l.resolver) {
    l.resolver = std::make_unique<platform::sockposix::Resolver>();
    // A resolver that did not come up is thrown away, so the next lookup tries to make a new one.
    if (!l.resolver->Ok()) {
      l.resolver.reset();
      platform::win_sock::SetError(WSAENOBUFS);
      return nullptr;
    }
  }
  std::uint32_t task = l.next_task++;
  // Zero would look like the null handle that means failure, so it is skipped when the counter
  // wraps.
  if (task == 0) task = l.next_task++;
  // Entered before Submit, so a result always finds its request.
  l.lookups[task] = platform::win_sock::Lookup{hwnd, msg, buf, buflen};
  l.resolver->Submit(task, name, l.config);
  // The returned handle is the task number, and the reply message carries the same number in
  // wParam.
  return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(task));
}

int WINAPI gethostname(char* name, int namelen) {
  if (platform::win_sock::L().started == 0) return platform::win_sock::Failed(WSANOTINITIALISED);
  if (!name) return platform::win_sock::Failed(WSAEFAULT);
  const std::string own = platform::sockposix::OwnHostName();
  // The terminating null needs room too: a name of 5 characters needs a namelen of at least 6.
  if (namelen <= static_cast<int>(own.size())) return platform::win_sock::Failed(WSAEFAULT);
  std::memcpy(name, own.c_str(), own.size() + 1);
  return 0;
}

// Resolves on the calling thread and blocks until done. The result lies in one buffer per thread,
// which the next successful call on that thread overwrites.
hostent* WINAPI gethostbyname(const char* name) {
  if (platform::win_sock::L().started == 0) {
    platform::win_sock::SetError(WSANOTINITIALISED);
    return nullptr;
  }
  platform::sockposix::ResolveConfig config = platform::win_sock::L().config;
  config.delay_ms = 0;
  const platform::sockposix::ResolveResult r = platform::sockposix::ResolveName(name ? name : "", config);
  if (r.error) {
    platform::win_sock::SetError(r.error);
    return nullptr;
  }
  alignas(hostent) static thread_local char buf[MAXGETHOSTSTRUCT];
  if (platform::win_sock::PackHostent(r, buf, sizeof buf) > static_cast<int>(sizeof buf)) {
    platform::win_sock::SetError(WSAENOBUFS);
    return nullptr;
  }
  return reinterpret_cast<hostent*>(buf);
}

// ---- Byte order and address text

u_short WINAPI htons(u_short v) {
  // On a little-endian machine port 80, 0x0050, becomes 0x5000.
  if constexpr (std::endian::native == std::endian::big) return v;
  return static_cast<u_short>((v >> 8) | (v << 8));
}
std::uint32_t WINAPI htonl(std::uint32_t v) {
  if constexpr (std::endian::native == std::endian::big) return v;
  return __builtin_bswap32(v);
}
// Swapping bytes twice gives the value back, so the same function serves both directions.
u_short WINAPI ntohs(u_short v) { return htons(v); }
std::uint32_t WINAPI ntohl(std::uint32_t v) { return htonl(v); }

std::uint32_t WINAPI inet_addr(const char* text) {
  std::uint32_t a = 0;
  if (!text || !platform::sockposix::ParseIpv4(text, &a)) return INADDR_NONE;
  return a;
}

char* WINAPI inet_ntoa(in_addr address) {
  static thread_local char text[16];
  const auto* b = reinterpret_cast<const unsigned char*>(&address.s_addr);
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
  return text;
}
