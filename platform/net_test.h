// Test support of the socket layer (platform/win_sock.h): a resolver table,
// injected faults, a trace of posted events, a loopback pair and the count
// of open file descriptors. Tests and tools only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_sock.h"

namespace platform {

// Closes every socket, forgets every lookup and ends Windows Sockets
// however often they were started; clears the faults, the trace and the
// resolver table (back to "info.test" = 127.0.0.1) and reads
// ZRN_NET_LOOPBACK_ONLY again. Test fixtures call it first and last.
void NetTest_Reset();

// The loopback-only switch (ZRN_NET_LOOPBACK_ONLY=1 sets it at reset).
void NetTest_SetLoopbackOnly(bool on);
bool NetTest_LoopbackOnly();

// Resolver table: a name (any case) that answers with one address
// (dotted text). "info.test" gives 127.0.0.1 after a reset.
void NetTest_AddHost(const std::string& name, const std::string& dotted);
// Real milliseconds the resolver thread waits before each lookup.
void NetTest_SetResolverDelay(int ms);
// Number of lookups started and not yet answered.
int NetTest_PendingLookups();

// Faults, each for the next call concerned only.
void NetTest_CapNextSend(int bytes);      // the next send takes at most this many bytes
void NetTest_ForceWouldBlock(int sends);  // the next sends give WSAEWOULDBLOCK
// Startup: the next WSAStartup gives the error back and starts nothing.
enum class NetCall { Connect, Bind, Listen, Startup };
void NetTest_FailNext(NetCall call, int wsa_error);

// Every event the layer posted, in order.
struct NetEvent {
  SOCKET socket;
  HWND hwnd;
  UINT msg;
  int event;  // FD_*
  int error;
};
const std::vector<NetEvent>& NetTest_Events();
void NetTest_ClearEvents();

// Two connected sockets on 127.0.0.1 (blocking, no selection). False when
// the layer is not started or the system refuses.
bool NetTest_LoopbackPair(SOCKET* a, SOCKET* b);
// The address a socket is bound to; false when it is none.
bool NetTest_LocalName(SOCKET s, sockaddr_in* out);
// Its port in host byte order, 0 when none.
int NetTest_LocalPort(SOCKET s);
// The file descriptor under a socket (-1 when stale), for tests that act
// from another thread.
int NetTest_RawFd(SOCKET s);
// Lays a host entry for name and addresses out in buf as the lookups do;
// returns the size it needs and writes only when that fits.
int NetTest_PackHostent(const std::string& name, const std::vector<std::uint32_t>& addresses, char* buf, int buflen);

// Open sockets of the layer, and file descriptors of the whole process.
int NetTest_OpenSockets();
int NetTest_OpenFdCount();

}  // namespace platform
