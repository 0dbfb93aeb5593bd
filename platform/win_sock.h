// Windows Sockets: IPv4 TCP with asynchronous notification by window
// messages, over POSIX sockets.
//
// The calls keep the Windows names, constants and event rules:
// - WSAStartup/WSACleanup are counted (version 2.0 is granted for 2.0);
//   every other call before the start fails with WSANOTINITIALISED, and the
//   last cleanup closes every socket still open.
// - A SOCKET is a 31-bit value (slot and generation) that fits the 32-bit
//   fields and wparam the game keeps it in; it is never 0 or INVALID_SOCKET,
//   and a closed one gives WSAENOTSOCK, never another socket's slot.
// - A socket behaves blocking until WSAAsyncSelect; from then on it is
//   non-blocking and posts its events (wparam the socket, lparam the event
//   with the error in the high word) from the message pump, which also waits
//   on it in every blocking wait. See docs/ARCHITECTURE.md, "Sockets".
// - ZRN_NET_LOOPBACK_ONLY=1 keeps everything on 127.0.0.0/8.
//
// No UDP, IPv6, select or overlapped I/O.
#pragma once

#include <sys/types.h>  // u_char, u_short, u_int, u_long: the system has these BSD names already

#include <cstdint>

#include "platform/win_types.h"
#include "platform/win_user.h"

// Windows' u_long is 32 bits and the system's 64: where the width matters
// (addresses, htonl, inet_addr) the calls take std::uint32_t.
using SOCKET = UINT_PTR;

constexpr SOCKET INVALID_SOCKET = ~static_cast<SOCKET>(0);
constexpr int SOCKET_ERROR = -1;

constexpr int AF_UNSPEC = 0;
constexpr int AF_INET = 2;
constexpr int PF_INET = AF_INET;
constexpr int SOCK_STREAM = 1;
constexpr int IPPROTO_IP = 0;
constexpr int IPPROTO_TCP = 6;
constexpr int SOMAXCONN = 0x7FFFFFFF;
constexpr std::uint32_t INADDR_ANY = 0x00000000;
constexpr std::uint32_t INADDR_LOOPBACK = 0x7F000001;
constexpr std::uint32_t INADDR_NONE = 0xFFFFFFFF;
constexpr int MSG_PEEK = 0x2;
constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;
constexpr int MAXGETHOSTSTRUCT = 1024;
constexpr int WSADESCRIPTION_LEN = 256;
constexpr int WSASYS_STATUS_LEN = 128;

// Asynchronous events (WSAAsyncSelect).
constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;

// Error codes (WSAGetLastError, the high word of an event or lookup reply).
constexpr int WSABASEERR = 10000;
constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEDESTADDRREQ = 10039;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAEPROTOTYPE = 10041;
constexpr int WSAENOPROTOOPT = 10042;
constexpr int WSAEPROTONOSUPPORT = 10043;
constexpr int WSAESOCKTNOSUPPORT = 10044;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEPFNOSUPPORT = 10046;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAENETRESET = 10052;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTDOWN = 10064;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSASYSNOTREADY = 10091;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

constexpr WORD WSAGETSELECTEVENT(LPARAM l) { return LOWORD(static_cast<DWORD_PTR>(l)); }
constexpr WORD WSAGETSELECTERROR(LPARAM l) { return HIWORD(static_cast<DWORD_PTR>(l)); }
constexpr WORD WSAGETASYNCBUFLEN(LPARAM l) { return LOWORD(static_cast<DWORD_PTR>(l)); }
constexpr WORD WSAGETASYNCERROR(LPARAM l) { return HIWORD(static_cast<DWORD_PTR>(l)); }
constexpr LPARAM WSAMAKESELECTREPLY(WORD event, WORD error) { return static_cast<LPARAM>(MAKELONG(event, error)); }
constexpr LPARAM WSAMAKEASYNCREPLY(WORD buflen, WORD error) { return static_cast<LPARAM>(MAKELONG(buflen, error)); }

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};
using LPWSADATA = WSADATA*;

// An IPv4 address in network byte order; s_addr and S_un.S_addr are the
// same four bytes.
struct in_addr {
  union {
    union {
      struct {
        u_char s_b1, s_b2, s_b3, s_b4;
      } S_un_b;
      struct {
        u_short s_w1, s_w2;
      } S_un_w;
      std::uint32_t S_addr;
    } S_un;
    std::uint32_t s_addr;
  };
};

struct sockaddr {
  u_short sa_family;
  char sa_data[14];
};

struct sockaddr_in {
  short sin_family;
  u_short sin_port;
  in_addr sin_addr;
  char sin_zero[8];
};

struct hostent {
  char* h_name;
  char** h_aliases;
  short h_addrtype;
  short h_length;
  char** h_addr_list;
};

using SOCKADDR = sockaddr;
using SOCKADDR_IN = sockaddr_in;
using LPSOCKADDR = sockaddr*;
using HOSTENT = hostent;
using LPHOSTENT = hostent*;
using IN_ADDR = in_addr;

int WINAPI WSAStartup(WORD version_requested, LPWSADATA data);
int WINAPI WSACleanup();
// The last error of the calling thread.
int WINAPI WSAGetLastError();
void WINAPI WSASetLastError(int error);

// Only AF_INET, SOCK_STREAM and IPPROTO_TCP (or 0).
SOCKET WINAPI socket(int af, int type, int protocol);
int WINAPI bind(SOCKET s, const sockaddr* name, int namelen);
int WINAPI listen(SOCKET s, int backlog);
SOCKET WINAPI accept(SOCKET s, sockaddr* addr, int* addrlen);
int WINAPI connect(SOCKET s, const sockaddr* name, int namelen);
// A partial send returns its count; flags must be 0.
int WINAPI send(SOCKET s, const char* buf, int len, int flags);
// flags: 0 or MSG_PEEK.
int WINAPI recv(SOCKET s, char* buf, int len, int flags);
int WINAPI shutdown(SOCKET s, int how);
int WINAPI closesocket(SOCKET s);

// Asks for the events in `events` to be posted to hwnd as msg. A new call
// replaces the selection; events 0 cancels it. The socket is non-blocking
// from the first call on.
int WINAPI WSAAsyncSelect(SOCKET s, HWND hwnd, UINT msg, long events);
// Starts a lookup of name; returns a non-zero task handle at once. The
// reply is posted to hwnd as msg with wparam the handle and lparam
// WSAMAKEASYNCREPLY(size of the hostent in buf, error); with WSAENOBUFS the
// low word is the size that was needed.
HANDLE WINAPI WSAAsyncGetHostByName(HWND hwnd, UINT msg, const char* name, char* buf, int buflen);
int WINAPI gethostname(char* name, int namelen);
// Synchronous; the result is valid until the thread's next call.
hostent* WINAPI gethostbyname(const char* name);

u_short WINAPI htons(u_short v);
std::uint32_t WINAPI htonl(std::uint32_t v);
u_short WINAPI ntohs(u_short v);
std::uint32_t WINAPI ntohl(std::uint32_t v);
// The address in network byte order; INADDR_NONE when the text is not one.
std::uint32_t WINAPI inet_addr(const char* text);
// Dotted text in a per-thread buffer.
char* WINAPI inet_ntoa(in_addr address);
