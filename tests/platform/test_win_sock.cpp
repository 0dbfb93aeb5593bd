// The socket layer on 127.0.0.1: start and stop, handles, the Windows
// event rules of WSAAsyncSelect, lookups, the waits of both clocks and the
// loopback switch. Every test talks to itself over loopback, with a few
// sockets, and leaves no file descriptor open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/pump_hooks.h"
#include "platform/win_sock.h"
#include "platform/win_user.h"

namespace {

// Drives the Windows socket calls over loopback and checks their results, their last errors and
// the messages they post. The fixture's window procedure, RecordProc, stores those messages in
// g_received and may pass them to g_on_message, while EventsOf and Count read the layer's own
// trace of events per socket. Tests pump between calls so that pending events are collected and
// dispatched before they are counted. SetUp holds one WSAStartup for the test; TearDown resets the
// layers and then checks for stalled waits and leaked descriptors.
constexpr UINT kSockMsg = 1034;
// Listeners report under a number of their own, so a test can tell whose selection a message came
// from.
constexpr UINT kListenMsg = 1035;
constexpr UINT kLookupMsg = 1038;
constexpr long kClientEvents = FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE;
constexpr long kServerEvents = FD_READ | FD_WRITE | FD_ACCEPT | FD_CLOSE;

struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

// Global because the window procedure has no way to the fixture; SetUp empties it.
std::vector<Received> g_received;
// Runs inside the window procedure for every socket message.
void (*g_on_message)(const Received&) = nullptr;

LRESULT CALLBACK RecordProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // WM_USER up to 0xBFFF is the range for private messages; the three numbers above lie in it, and
  // window creation messages do not.
  if (msg >= WM_USER && msg < 0xC000) {
    g_received.push_back({hwnd, msg, wparam, lparam});
    // The reference points into the vector, so a hook must not dispatch further socket messages:
    // another push_back could move the storage under it.
    if (g_on_message) g_on_message(g_received.back());
    return msg == kLookupMsg ? 1 : 0;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// One traced event reduced to what the tests compare. Equality and the stream operator let
// EXPECT_EQ work on whole vectors and print the entries that differ.
struct Ev {
  SOCKET s;
  int event;
  int error;
  bool operator==(const Ev& o) const { return s == o.s && event == o.event && error == o.error; }
};

std::ostream& operator<<(std::ostream& os, const Ev& e) {
  return os << "{socket " << e.s << ", event " << e.event << ", error " << e.error << "}";
}

class SockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    platform::NetTest_Reset();
    platform::NetTest_SetLoopbackOnly(true);
    // Taken before the test opens any socket; TearDown expects the same number again.
    fds_before_ = platform::NetTest_OpenFdCount();
    g_received.clear();
    g_on_message = nullptr;
    stalls_ = 0;
    // Counts stalls instead of stopping at one; TearDown fails the test if the count is not zero.
    platform::Headless_SetStallHandler([this](const std::string&) { ++stalls_; });
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordProc;
    wc.lpszClassName = "ZRNCS_TEST_SOCKETS";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, "ZRNCS_TEST_SOCKETS", "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(hwnd_, nullptr);
    WSADATA data;
    // This start counts too, so a test that calls WSAStartup once more needs two cleanups to get
    // to zero.
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 0), &data), 0);
  }

  void TearDown() override {
    platform::NetTest_Reset();
    platform::Headless_Reset();
    g_on_message = nullptr;
    EXPECT_EQ(stalls_, 0);
    // The comparison is exact, so one descriptor too few fails as well as one too many.
    EXPECT_EQ(platform::NetTest_OpenFdCount(), fds_before_) << "a file descriptor was left open";
  }

  // Dispatches everything pending; then, up to a bound, waits for the
  // kernel (a connect or a reset under way) while `more` says to.
  template <typename More>
  void PumpWhile(More more) {
    platform::Headless_RunUntilIdle();
    // The condition is asked again after each round of dispatching. After 40 rounds the loop gives
    // up, and the caller's next check fails instead of the test hanging.
    for (int i = 0; i < 40 && more(); ++i) {
      WaitMessage();
      platform::Headless_RunUntilIdle();
    }
  }
  void Pump() { platform::Headless_RunUntilIdle(); }

  // The events of one socket (all when s is 0) from the trace.
  static std::vector<Ev> EventsOf(SOCKET s) {
    std::vector<Ev> out;
    for (const platform::NetEvent& e : platform::NetTest_Events()) {
      // 0 can stand for every socket because it is never a valid handle, which the handle test
      // below asserts.
      if (s == 0 || e.socket == s) out.push_back({e.socket, e.event, e.error});
    }
    return out;
  }
  static int Count(SOCKET s, int event) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const Ev& e : EventsOf(s)) n += e.event == event;
    return n;
  }

  // Address and port are stored in network byte order. Port 0 leaves the choice to the kernel at
  // bind.
  static sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
  }

  // A listening socket on a kernel-chosen port of 127.0.0.1.
  SOCKET Listener(int* port, bool select = true) {
    const SOCKET l = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    EXPECT_NE(l, INVALID_SOCKET);
    sockaddr_in a = Loopback(0);
    EXPECT_EQ(bind(l, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(listen(l, SOMAXCONN), 0);
    // Without a selection the socket posts no events; the refused-connect test uses this to get a
    // port number and nothing else.
    if (select) {
      EXPECT_EQ(WSAAsyncSelect(l, hwnd_, kListenMsg, kServerEvents), 0);
    }
    *port = platform::NetTest_LocalPort(l);
    return l;
  }

  // A connected pair; b reports to the window, a stays plain.
  void SelectedPair(SOCKET* a, SOCKET* b) {
    // ASSERT_* returns from this helper alone, so a failure here does not stop the calling test.
    // Selecting b also raises an FD_WRITE, so callers pump, and clear the trace where they need it
    // empty, before they start counting.
    ASSERT_TRUE(platform::NetTest_LoopbackPair(a, b));
    ASSERT_EQ(WSAAsyncSelect(*b, hwnd_, kSockMsg, kClientEvents), 0);
  }

  HWND hwnd_ = nullptr;
  int fds_before_ = 0;
  int stalls_ = 0;
};

// ---- Start, stop and handles

TEST_F(SockTest, StartIsCountedAndTheLastCleanupClosesEverySocket) {
  WSADATA data;
  // With the start from SetUp the count is now 2: the first cleanup leaves the socket open, the
  // second closes it, and the third has nothing to end.
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 0), &data), 0);
  EXPECT_EQ(data.wVersion, MAKEWORD(2, 0));
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(WSACleanup(), 0);  // one start is left
  EXPECT_EQ(platform::NetTest_OpenSockets(), 1);
  EXPECT_EQ(WSACleanup(), 0);
  EXPECT_EQ(platform::NetTest_OpenSockets(), 0);
  // With no start in force even a once valid handle gives WSANOTINITIALISED; only after a new
  // start is it judged as a handle and gives WSAENOTSOCK.
  EXPECT_EQ(closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
  EXPECT_EQ(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  char name[256];
  EXPECT_EQ(gethostname(name, static_cast<int>(sizeof name)), SOCKET_ERROR);
  EXPECT_EQ(WSAStartup(MAKEWORD(1, 0), &data), WSAVERNOTSUPPORTED);
  // After a new start the old handle is nobody's.
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 0), &data), 0);
  EXPECT_EQ(closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(SockTest, OnlyIpv4TcpIsOffered) {
  EXPECT_EQ(socket(23, SOCK_STREAM, 0), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
  EXPECT_EQ(socket(AF_INET, 2, 0), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSAESOCKTNOSUPPORT);
  // Protocol 0 means the default for the type, which is TCP for a stream socket.
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(s, INVALID_SOCKET);
  closesocket(s);
}

TEST_F(SockTest, HandlesStayBelow2To31AndAStaleOneNeverReachesANewSocket) {
  std::unordered_set<SOCKET> seen;
  // Stays open through all cycles, so new handles are also compared with a live one, and exactly
  // one socket must remain at the end.
  const SOCKET keep = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  seen.insert(keep);
  SOCKET previous = 0;
  for (int i = 0; i < 100000; ++i) {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(s, INVALID_SOCKET) << "cycle " << i;
    ASSERT_NE(s, 0u);
    // Below 2^31 a handle stays positive even when it is held in a signed 32-bit integer.
    ASSERT_LT(s, SOCKET{1} << 31);
    // insert reports false for a value already in the set, so any handle given out twice in the
    // run fails here.
    ASSERT_TRUE(seen.insert(s).second) << "cycle " << i << " handed out " << s << " again";
    if (previous) {
      // Sent while the new socket s is open. If the old handle led to its successor, the error
      // would be that socket's own and not WSAENOTSOCK.
      ASSERT_EQ(send(previous, "x", 1, 0), SOCKET_ERROR);
      ASSERT_EQ(WSAGetLastError(), WSAENOTSOCK);
    }
    ASSERT_EQ(closesocket(s), 0);
    previous = s;
  }
  EXPECT_EQ(platform::NetTest_OpenSockets(), 1);
  closesocket(keep);
}

TEST_F(SockTest, TheLastErrorBelongsToTheThread) {
  WSASetLastError(WSAECONNRESET);
  int other = -1;
  std::thread t([&] {
    WSASetLastError(WSAEWOULDBLOCK);
    other = WSAGetLastError();
  });
  // The join comes before other is read, so the thread has finished writing it.
  t.join();
  EXPECT_EQ(other, WSAEWOULDBLOCK);
  EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
}

TEST_F(SockTest, UnselectedSocketsBehaveBlocking) {
  SOCKET a, b;
  ASSERT_TRUE(platform::NetTest_LoopbackPair(&a, &b));
  std::string big(200000, 'z');
  // The reader has to run alongside: if nobody drained b, a send that filled the buffers would
  // never return.
  std::thread reader([b, &big] {
    std::string got;
    char buf[4096];
    // One recv gives at most 4096 bytes, so 200000 bytes take at least 49 calls; an end or error
    // leaves the loop early and the comparison fails.
    while (got.size() < big.size()) {
      const int n = recv(b, buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, big);
  });
  // A blocking send takes the whole buffer even when the socket fills up.
  EXPECT_EQ(send(a, big.data(), static_cast<int>(big.size()), 0), static_cast<int>(big.size()));
  // Both sockets stay open until the reader is done with b.
  reader.join();
  closesocket(a);
  closesocket(b);
}

// ---- Event sequences

TEST_F(SockTest, ConnectAndAcceptGiveOneConnectThenOneWritePerSide) {
  int port = 0;
  const SOCKET listener = Listener(&port);
  const SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_EQ(WSAAsyncSelect(client, hwnd_, kSockMsg, kClientEvents), 0);
  sockaddr_in to = Loopback(port);
  // Selecting made the socket non-blocking, so connect returns at once and the outcome arrives
  // later as FD_CONNECT.
  EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);

  SOCKET accepted = INVALID_SOCKET;
  // g_on_message is a plain function pointer, so this lambda cannot capture; the listener and the
  // window come from the message itself.
  g_on_message = [](const Received& r) {
    // As the game does: accept on FD_ACCEPT and select the new socket.
    if (r.msg == kListenMsg && WSAGETSELECTEVENT(r.lparam) == FD_ACCEPT) {
      sockaddr_in from{};
      int len = sizeof from;
      const SOCKET s = accept(r.wparam, reinterpret_cast<sockaddr*>(&from), &len);
      ASSERT_NE(s, INVALID_SOCKET);
      EXPECT_EQ(from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
      // Replaces the selection taken over from the listener, so this socket reports under
      // kSockMsg.
      WSAAsyncSelect(s, r.hwnd, kSockMsg, FD_READ | FD_WRITE | FD_CLOSE);
    }
  };
  // Waits for two FD_WRITE on any sockets: one from the client, one from the accepted side.
  PumpWhile([&] { return Count(0, FD_WRITE) < 2; });
  for (const auto& e : platform::NetTest_Events()) {
    // The hook could not hand its socket out, so it is found in the trace as the one that is
    // neither client nor listener.
    if (e.socket != client && e.socket != listener) accepted = e.socket;
  }
  ASSERT_NE(accepted, INVALID_SOCKET);
  // Extra rounds after everything has arrived, so that a repeated FD_WRITE would show in the exact
  // lists below.
  for (int i = 0; i < 3; ++i) {
    WaitMessage();
    Pump();
  }
  EXPECT_EQ(EventsOf(client), (std::vector<Ev>{{client, FD_CONNECT, 0}, {client, FD_WRITE, 0}}));
  EXPECT_EQ(EventsOf(listener), (std::vector<Ev>{{listener, FD_ACCEPT, 0}}));
  EXPECT_EQ(EventsOf(accepted), (std::vector<Ev>{{accepted, FD_WRITE, 0}}));
  for (const Received& r : g_received) EXPECT_LT(r.wparam, WPARAM{1} << 31);
  closesocket(accepted);
  closesocket(client);
  closesocket(listener);
}

TEST_F(SockTest, ARecvOfPartOfTheDataLeavesOneFreshRead) {
  SOCKET a, b;
  SelectedPair(&a, &b);
  Pump();
  platform::NetTest_ClearEvents();
  // 30 bytes and then 5 more arrive before any recv, and together they raise a single FD_READ.
  ASSERT_EQ(send(a, std::string(30, 'r').data(), 30, 0), 30);
  Pump();
  ASSERT_EQ(send(a, "more!", 5, 0), 5);
  Pump();
  EXPECT_EQ(Count(b, FD_READ), 1) << "only one FD_READ is outstanding";
  char buf[64];
  // Reading is what allows the next event: 25 of the 35 bytes remain, so the following pump posts
  // a second FD_READ.
  EXPECT_EQ(recv(b, buf, 10, 0), 10);
  Pump();
  EXPECT_EQ(Count(b, FD_READ), 2) << "what is left posts a fresh FD_READ";
  // Takes the remaining 25 bytes, so no third event follows and the next recv would block.
  EXPECT_EQ(recv(b, buf, sizeof buf, 0), 25);
  Pump();
  EXPECT_EQ(Count(b, FD_READ), 2);
  EXPECT_EQ(recv(b, buf, sizeof buf, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  closesocket(a);
  closesocket(b);
}

TEST_F(SockTest, CloseComesOnlyAfterTheLastByteWasRead) {
  SOCKET a, b;
  SelectedPair(&a, &b);
  Pump();
  platform::NetTest_ClearEvents();
  ASSERT_EQ(send(a, std::string(20, 'c').data(), 20, 0), 20);
  // The close reaches b while its 20 bytes are still unread, so FD_CLOSE has to be held back.
  closesocket(a);
  PumpWhile([&] { return Count(b, FD_READ) == 0; });
  char buf[16];
  EXPECT_EQ(Count(b, FD_CLOSE), 0);
  EXPECT_EQ(recv(b, buf, 10, 0), 10);
  Pump();
  // 10 bytes are left, which gives another FD_READ and still no FD_CLOSE.
  EXPECT_EQ(EventsOf(b), (std::vector<Ev>{{b, FD_READ, 0}, {b, FD_READ, 0}}));
  EXPECT_EQ(recv(b, buf, 10, 0), 10);
  Pump();
  EXPECT_EQ(EventsOf(b), (std::vector<Ev>{{b, FD_READ, 0}, {b, FD_READ, 0}, {b, FD_CLOSE, 0}}));
  // Once the data is used up, recv reports the orderly end as 0, not as an error.
  EXPECT_EQ(recv(b, buf, sizeof buf, 0), 0);
  Pump();
  EXPECT_EQ(Count(b, FD_CLOSE), 1) << "FD_CLOSE comes once";
  closesocket(b);
}

TEST_F(SockTest, ARefusedConnectGivesConnectWithItsErrorAndNoClose) {
  int port = 0;
  // The listener only obtains a free port number and gives it up at once, so the connect below
  // meets nobody.
  closesocket(Listener(&port, false));  // a port nobody listens on now
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_EQ(WSAAsyncSelect(s, hwnd_, kSockMsg, kClientEvents), 0);
  sockaddr_in to = Loopback(port);
  // The result is not looked at here: the outcome is taken from FD_CONNECT, whether or not the
  // refusal is known when connect returns.
  connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to);
  PumpWhile([&] { return Count(s, FD_CONNECT) == 0; });
  Pump();
  // The exact list also rules out an FD_WRITE or FD_CLOSE for a connection that never existed.
  EXPECT_EQ(EventsOf(s), (std::vector<Ev>{{s, FD_CONNECT, WSAECONNREFUSED}}));
  EXPECT_EQ(send(s, "x", 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
  ASSERT_FALSE(g_received.empty());
  // The error travels in the high word of lParam, the event in the low word.
  EXPECT_EQ(WSAGETSELECTERROR(g_received.back().lparam), WSAECONNREFUSED);
  closesocket(s);
}

TEST_F(SockTest, APartialWriteAndAWouldBlockGiveOneWriteOnceDrained) {
  SOCKET a, b;
  ASSERT_TRUE(platform::NetTest_LoopbackPair(&a, &b));
  ASSERT_EQ(WSAAsyncSelect(a, hwnd_, kSockMsg, kClientEvents), 0);
  Pump();
  // Selecting a connected writable socket gives its one FD_WRITE.
  EXPECT_EQ(EventsOf(a), (std::vector<Ev>{{a, FD_WRITE, 0}}));
  platform::NetTest_ClearEvents();
  const std::string text(30, 'w');
  // Only 10 of the 30 bytes go out, and the caller has to send the other 20 itself.
  platform::NetTest_CapNextSend(10);
  EXPECT_EQ(send(a, text.data(), 30, 0), 10);  // a partial send returns its count
  Pump();
  EXPECT_TRUE(EventsOf(a).empty()) << "a partial send posts no FD_WRITE";
  // Makes a single send fail. That failure, unlike the short count before it, earns a new
  // FD_WRITE.
  platform::NetTest_ForceWouldBlock(1);
  EXPECT_EQ(send(a, text.data() + 10, 20, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  Pump();
  // A second round, in which a duplicate FD_WRITE would appear.
  Pump();
  EXPECT_EQ(EventsOf(a), (std::vector<Ev>{{a, FD_WRITE, 0}}));
  EXPECT_EQ(send(a, text.data() + 10, 20, 0), 20);
  Pump();
  EXPECT_EQ(Count(a, FD_WRITE), 1);
  char buf[64];
  // 10 and 20 bytes make 30, so the refused send in between put nothing on the wire.
  EXPECT_EQ(recv(b, buf, sizeof buf, 0), 30);
  closesocket(a);
  closesocket(b);
}

TEST_F(SockTest, AnAcceptedSocketInheritsTheListenersSelection) {
  int port = 0;
  const SOCKET listener = Listener(&port);
  const SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in to = Loopback(port);
  // The connection completes in the listener's backlog, so a blocking connect returns before
  // accept has been called.
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);  // blocking
  PumpWhile([&] { return Count(listener, FD_ACCEPT) == 0; });
  // No WSAAsyncSelect follows for s; its events come from the listener's selection and therefore
  // under kListenMsg.
  const SOCKET s = accept(listener, nullptr, nullptr);
  ASSERT_NE(s, INVALID_SOCKET);
  ASSERT_EQ(send(client, "hello", 5, 0), 5);
  PumpWhile([&] { return Count(s, FD_READ) == 0; });
  EXPECT_EQ(Count(s, FD_WRITE), 1);
  EXPECT_EQ(Count(s, FD_READ), 1);
  bool went_to_listen_msg = false;
  for (const Received& r : g_received) {
    // Holds the answer of the last FD_READ seen; the count above has shown that there is just one.
    if (r.wparam == s && WSAGETSELECTEVENT(r.lparam) == FD_READ) went_to_listen_msg = r.msg == kListenMsg;
  }
  EXPECT_TRUE(went_to_listen_msg);
  closesocket(s);
  closesocket(client);
  closesocket(listener);
}

TEST_F(SockTest, EventsQueuedBeforeCloseMeetAStaleHandleAndNoneComeAfter) {
  SOCKET a, b;
  SelectedPair(&a, &b);
  Pump();
  ASSERT_EQ(send(a, "queued", 6, 0), 6);
  platform::Pump_PollHooks(platform::Clock_NowMs());  // posted, not yet dispatched
  ASSERT_EQ(Count(b, FD_READ), 1);
  // Closes b while its FD_READ is still in the message queue.
  ASSERT_EQ(closesocket(b), 0);
  g_on_message = [](const Received& r) {
    char buf[8];
    // The handler does what a program would on FD_READ, with the handle from the message, and has
    // to meet WSAENOTSOCK, not another socket's data.
    if (recv(r.wparam, buf, sizeof buf, 0) == SOCKET_ERROR) {
      EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    } else {
      ADD_FAILURE() << "a closed socket was read";
    }
  };
  g_received.clear();
  Pump();
  // closesocket does not withdraw a message already posted, so this one still arrives.
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_received[0].wparam, b);
  platform::NetTest_ClearEvents();
  send(a, "more", 4, 0);
  closesocket(a);
  Pump();
  EXPECT_TRUE(EventsOf(0).empty());
}

TEST_F(SockTest, ASendAfterTheOtherSideClosedGivesResetAndNoSigpipe) {
  SOCKET a, b;
  ASSERT_TRUE(platform::NetTest_LoopbackPair(&a, &b));
  ASSERT_EQ(WSAAsyncSelect(a, hwnd_, kSockMsg, kClientEvents), 0);
  // b never reads these six bytes, which is what turns its close into a reset.
  ASSERT_EQ(send(a, "unread", 6, 0), 6);
  // Closing with unread data resets the connection.
  closesocket(b);
  PumpWhile([&] { return Count(a, FD_CLOSE) == 0; });
  EXPECT_EQ(Count(a, FD_CLOSE), 1);
  for (const Ev& e : EventsOf(a)) {
    if (e.event == FD_CLOSE) {
      EXPECT_EQ(e.error, WSAECONNRESET);
    }
  }
  // The reset stays visible to later calls: this send reports WSAECONNRESET too.
  EXPECT_EQ(send(a, "late", 4, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
  closesocket(a);

  // An orderly close by the other side: the second send at the latest meets
  // the reset, and the program is still here (no SIGPIPE).
  ASSERT_TRUE(platform::NetTest_LoopbackPair(&a, &b));
  closesocket(b);
  int result = 0;
  // The first sends may succeed because the peer's reset is still on its way; pauses of 5 ms, 20
  // at most, give it time to arrive.
  for (int i = 0; i < 20 && result != SOCKET_ERROR; ++i) {
    result = send(a, "ping", 4, 0);
    if (result != SOCKET_ERROR) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(result, SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
  closesocket(a);
}

TEST_F(SockTest, AClosedListenPortBindsAgain) {
  int port = 0;
  const SOCKET listener = Listener(&port);
  const SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in to = Loopback(port);
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  const SOCKET s = accept(listener, nullptr, nullptr);
  ASSERT_NE(s, INVALID_SOCKET);
  // The server side closes first, so its end of the connection waits.
  closesocket(s);
  closesocket(client);
  closesocket(listener);
  const SOCKET again = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // to still holds the old port. A POSIX system commonly refuses such a bind while the closed
  // connection lingers, unless address reuse is allowed.
  EXPECT_EQ(bind(again, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  EXPECT_EQ(listen(again, SOMAXCONN), 0);
  closesocket(again);
}

TEST_F(SockTest, ADestroyedWindowEndsTheSelection) {
  SOCKET a, b;
  ASSERT_TRUE(platform::NetTest_LoopbackPair(&a, &b));
  // A second window of the same class, so destroying it leaves the fixture's own window in place.
  HWND other = CreateWindowExA(0, "ZRNCS_TEST_SOCKETS", "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_EQ(WSAAsyncSelect(b, other, kSockMsg, kClientEvents), 0);
  Pump();
  DestroyWindow(other);
  platform::NetTest_ClearEvents();
  send(a, "x", 1, 0);
  Pump();
  EXPECT_TRUE(EventsOf(b).empty());
  // The socket itself still works, non-blocking.
  char c;
  EXPECT_EQ(recv(b, &c, 1, 0), 1);
  // An empty socket answers at once: the non-blocking mode set by the selection outlives the
  // window.
  EXPECT_EQ(recv(b, &c, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  closesocket(a);
  closesocket(b);
}

TEST_F(SockTest, SelectingNothingCancelsTheEvents) {
  SOCKET a, b;
  SelectedPair(&a, &b);
  Pump();
  // An event mask of 0 ends the selection. The byte sent afterwards leaves no trace entry.
  ASSERT_EQ(WSAAsyncSelect(b, hwnd_, 0, 0), 0);
  platform::NetTest_ClearEvents();
  send(a, "x", 1, 0);
  Pump();
  EXPECT_TRUE(EventsOf(b).empty());
  closesocket(a);
  closesocket(b);
}

TEST_F(SockTest, FailuresInjectedIntoConnectBindAndListen) {
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a = Loopback(0);
  platform::NetTest_FailNext(platform::NetCall::Bind, WSAEADDRINUSE);
  EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
  // The injected failure is used up by one call, so the same bind on the same socket now succeeds.
  EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  platform::NetTest_FailNext(platform::NetCall::Listen, WSAENOBUFS);
  EXPECT_EQ(listen(s, 5), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOBUFS);
  closesocket(s);
  const SOCKET c = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_EQ(WSAAsyncSelect(c, hwnd_, kSockMsg, kClientEvents), 0);
  platform::NetTest_FailNext(platform::NetCall::Connect, WSAETIMEDOUT);
  sockaddr_in to = Loopback(9);
  // The failure is reported twice, as the last error at once and as an FD_CONNECT carrying the
  // same code after the pump.
  EXPECT_EQ(connect(c, reinterpret_cast<sockaddr*>(&to), sizeof to), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
  Pump();
  EXPECT_EQ(EventsOf(c), (std::vector<Ev>{{c, FD_CONNECT, WSAETIMEDOUT}}));
  closesocket(c);
}

// ---- Lookups

struct LookupCase {
  const char* name;
  int error;
};

TEST_F(SockTest, AsyncLookupPostsTheFirstAddressOrItsError) {
  const LookupCase cases[] = {
      {"localhost", 0}, {"127.0.0.1", 0}, {"info.test", 0}, {"INFO.TEST", 0}, {"no-such-host.invalid", WSAHOST_NOT_FOUND},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A hostent, which holds pointers, is read from the start of this buffer, so the buffer needs
    // their alignment.
    alignas(8) char buf[MAXGETHOSTSTRUCT];
    g_received.clear();
    const HANDLE task = WSAAsyncGetHostByName(hwnd_, kLookupMsg, c.name, buf, sizeof buf);
    ASSERT_NE(task, nullptr);
    // buf must stay alive until the answer has come, as the result is written into it.
    PumpWhile([] { return g_received.empty(); });
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].msg, kLookupMsg);
    // The handle returned by the call comes back as wParam and ties the answer to its request.
    EXPECT_EQ(g_received[0].wparam, reinterpret_cast<WPARAM>(task));
    EXPECT_EQ(WSAGETASYNCERROR(g_received[0].lparam), c.error);
    if (c.error == 0) {
      const hostent* h = reinterpret_cast<const hostent*>(buf);
      EXPECT_EQ(h->h_addrtype, AF_INET);
      EXPECT_EQ(h->h_length, 4);
      ASSERT_NE(h->h_addr_list[0], nullptr);
      // The address must lie inside the caller's buffer, so the result does not depend on storage
      // held elsewhere.
      EXPECT_GE(h->h_addr_list[0], buf);
      EXPECT_LT(h->h_addr_list[0], buf + sizeof buf);
      std::uint32_t first;
      // Copied instead of read through a cast, since a char pointer promises no alignment for a
      // 32-bit value.
      std::memcpy(&first, h->h_addr_list[0], 4);
      EXPECT_EQ(first, htonl(INADDR_LOOPBACK));
      EXPECT_LE(WSAGETASYNCBUFLEN(g_received[0].lparam), sizeof buf);
    }
  }
  EXPECT_EQ(platform::NetTest_PendingLookups(), 0);
}

TEST_F(SockTest, AsyncLookupIntoASmallBufferGivesNoBuffersAndTheSizeNeeded) {
  char buf[16];
  // A known fill, so that a single byte written by the lookup would show below.
  std::memset(buf, 0x5A, sizeof buf);
  const HANDLE task = WSAAsyncGetHostByName(hwnd_, kLookupMsg, "localhost", buf, sizeof buf);
  ASSERT_NE(task, nullptr);
  PumpWhile([] { return g_received.empty(); });
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(WSAGETASYNCERROR(g_received[0].lparam), WSAENOBUFS);
  // With WSAENOBUFS the low word gives the size needed, which has to exceed the 16 bytes offered.
  EXPECT_GT(WSAGETASYNCBUFLEN(g_received[0].lparam), sizeof buf);
  for (char c : buf) EXPECT_EQ(c, 0x5A) << "nothing is written into a buffer that is too small";
}

TEST_F(SockTest, ALookupForADestroyedWindowIsDropped) {
  HWND other = CreateWindowExA(0, "ZRNCS_TEST_SOCKETS", "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                               nullptr);
  char buf[MAXGETHOSTSTRUCT];
  // The delay keeps the answer back until the window is gone.
  platform::NetTest_SetResolverDelay(20);
  ASSERT_NE(WSAAsyncGetHostByName(other, kLookupMsg, "info.test", buf, sizeof buf), nullptr);
  DestroyWindow(other);
  // Waits until no lookup is pending; buf is a local that the lookup was given, so it should not
  // go out of scope earlier.
  PumpWhile([] { return platform::NetTest_PendingLookups() > 0; });
  EXPECT_EQ(platform::NetTest_PendingLookups(), 0);
  EXPECT_TRUE(g_received.empty());
}

TEST_F(SockTest, SyncLookupResolvesNumbersAndTheOwnHostWithoutDns) {
  const hostent* h = gethostbyname("127.0.0.9");
  ASSERT_NE(h, nullptr);
  std::uint32_t a;
  std::memcpy(&a, h->h_addr_list[0], 4);
  EXPECT_EQ(a, inet_addr("127.0.0.9"));
  EXPECT_EQ(h->h_addr_list[1], nullptr);
  EXPECT_EQ(gethostbyname("example.com"), nullptr) << "the loopback switch sends no DNS query";
  EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
  // Under the loopback switch a numeric address outside 127.x.x.x is refused too, although it
  // needs no query.
  EXPECT_EQ(gethostbyname("192.0.2.1"), nullptr);

  char own[256];
  ASSERT_EQ(gethostname(own, static_cast<int>(sizeof own)), 0);
  EXPECT_GT(std::strlen(own), 0u);
  char tiny[1];
  // One byte has no room for a name and its terminator.
  EXPECT_EQ(gethostname(tiny, 1), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
  for (const bool loopback_only : {true, false}) {
    platform::NetTest_SetLoopbackOnly(loopback_only);
    // The empty name stands for the own host and must meet the same rules as the name from
    // gethostname.
    for (const char* name : {static_cast<const char*>(own), ""}) {
      h = gethostbyname(name);
      ASSERT_NE(h, nullptr);
      for (int i = 0; h->h_addr_list[i]; ++i) {
        std::memcpy(&a, h->h_addr_list[i], 4);
        // Some Linux systems map their own host name to this address in the hosts file; it must
        // not be given as the machine's address.
        EXPECT_NE(a, inet_addr("127.0.1.1"));
        if (loopback_only) {
          EXPECT_EQ(ntohl(a) >> 24, 127u);
        }
        // Non-loopback addresses come first.
        if (i > 0 && (ntohl(a) >> 24) != 127u) {
          std::uint32_t before;
          std::memcpy(&before, h->h_addr_list[i - 1], 4);
          // Checked pair by pair: a non-loopback address at i needs another at i - 1, so none can
          // follow a loopback address.
          EXPECT_NE(ntohl(before) >> 24, 127u);
        }
      }
    }
  }
}

TEST_F(SockTest, ThePinnedOwnAddressAnswersForTheOwnHost) {
  ::setenv("ZRN_NET_OWN_ADDRESS", "10.0.0.200", 1);
  // The reset runs while the variable is set, and the address still answers after it is unset, so
  // the value is taken in here and not at the lookup.
  platform::NetTest_Reset();
  ::unsetenv("ZRN_NET_OWN_ADDRESS");
  WSADATA data;
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 0), &data), 0);
  const hostent* h = gethostbyname("");
  ASSERT_NE(h, nullptr);
  std::uint32_t a;
  std::memcpy(&a, h->h_addr_list[0], 4);
  in_addr x{};
  x.s_addr = a;
  EXPECT_STREQ(inet_ntoa(x), "10.0.0.200");
}

// ---- Addresses and byte order

TEST_F(SockTest, InetAddrAndNtoa) {
  struct Case {
    const char* text;
    std::uint32_t host_order;  // INADDR_NONE: refused
  } cases[] = {
      {"127.0.0.1", 0x7F000001},  {"10.0.0.7", 0x0A000007}, {"192.168.0.1", 0xC0A80001},
      {"1.2.3", 0x01020003},      {"0x7f.1", 0x7F000001},   {"010.0.0.1", 0x08000001},
      {"1.2.3.4 ", 0x01020304},   {"256.0.0.1", INADDR_NONE}, {"1.2.3.4x", INADDR_NONE},
      {"", INADDR_NONE},          {"1..2.3", INADDR_NONE},  {"1.2.3.4.5", INADDR_NONE},
      {"09.1.1.1", INADDR_NONE},  {"a.b.c.d", INADDR_NONE},
  };
  for (const Case& c : cases) {
    // INADDR_NONE has all bits set, so swapping its bytes leaves it unchanged and refused texts
    // fit the same comparison.
    EXPECT_EQ(ntohl(inet_addr(c.text)), c.host_order) << '"' << c.text << '"';
  }
  in_addr a{};
  a.s_addr = inet_addr("192.168.0.1");
  EXPECT_STREQ(inet_ntoa(a), "192.168.0.1");
  EXPECT_EQ(a.S_un.S_un_b.s_b1, 192);
  EXPECT_EQ(a.S_un.S_un_b.s_b4, 1);
  // Holds on a little-endian machine, where network order swaps the two bytes.
  EXPECT_EQ(htons(0x1234), 0x3412);
  EXPECT_EQ(ntohl(htonl(0x01020304)), 0x01020304u);
  EXPECT_EQ(sizeof(sockaddr_in), 16u);
  EXPECT_EQ(sizeof(sockaddr), 16u);
  // The error is the high word and the event the low word: 0x2746 is 10054, WSAECONNRESET, and
  // 0x0020 is FD_CLOSE.
  EXPECT_EQ(WSAMAKESELECTREPLY(FD_CLOSE, WSAECONNRESET), static_cast<LPARAM>(0x27460020));
  EXPECT_EQ(WSAGETSELECTEVENT(0x274D0010), FD_CONNECT);
  EXPECT_EQ(WSAGETSELECTERROR(0x274D0010), WSAECONNREFUSED);
}

// ---- Waits and clocks

TEST_F(SockTest, StillClockALongWaitOnASilentSocketTakesNoRealTime) {
  SOCKET a, b;
  SelectedPair(&a, &b);
  Pump();
  const std::uint64_t start = platform::Headless_NowMs();
  // Three minutes of virtual time. The still clock jumps to this deadline instead of waiting for
  // the silent socket.
  SetTimer(hwnd_, 1, 180000, nullptr);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0 && m.message != WM_TIMER) DispatchMessageA(&m);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(platform::Headless_NowMs() - start, 180000u);
  KillTimer(hwnd_, 1);
  closesocket(a);
  closesocket(b);
}

TEST_F(SockTest, AWaitWithAnArmedSocketAndNoDeadlineIsNoStall) {
  SOCKET a, b;
  SelectedPair(&a, &b);
  Pump();
  // Returns although no message came and no timer is set; a stall counted here would fail the test
  // in TearDown.
  EXPECT_TRUE(WaitMessage());
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  // Data from another thread ends a GetMessage that has no deadline.
  const int fd = platform::NetTest_RawFd(a);
  std::thread writer([fd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Writes to the descriptor directly, past the socket layer, so only the kernel can tell the
    // waiting thread about the byte.
    EXPECT_EQ(::write(fd, "w", 1), 1);
  });
  ASSERT_GT(GetMessageA(&m, nullptr, 0, 0), 0);
  writer.join();
  EXPECT_EQ(m.message, kSockMsg);
  EXPECT_EQ(WSAGETSELECTEVENT(m.lParam), FD_READ);
  closesocket(a);
  closesocket(b);
}

TEST_F(SockTest, PacedClockNeverOutrunsItsFactorOfRealTime) {
  SOCKET a, b;
  SelectedPair(&a, &b);
  Pump();
  platform::Headless_SetPace(1000);
  const std::uint64_t start = platform::Headless_NowMs();
  const auto real_start = std::chrono::steady_clock::now();
  SetTimer(hwnd_, 1, 180000, nullptr);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0 && m.message != WM_TIMER) DispatchMessageA(&m);
  const auto real_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - real_start).count();
  EXPECT_EQ(platform::Headless_NowMs() - start, 180000u);
  // 180000 virtual ms divided by 1000 give 180 real ms. This is a lower bound only, so a slow
  // machine does not fail the test.
  EXPECT_GE(real_ms, 180) << "180 virtual seconds at 1,000 times real time";
  KillTimer(hwnd_, 1);
  closesocket(a);
  closesocket(b);
}

TEST_F(SockTest, PacedClockDataArrivingMidWaitEndsItAtOnce) {
  SOCKET a, b;
  SelectedPair(&a, &b);
  Pump();
  // At pace 1 the timer would take three real minutes, so a prompt return can only come from the
  // byte written after 50 ms.
  platform::Headless_SetPace(1);
  SetTimer(hwnd_, 1, 180000, nullptr);
  const int fd = platform::NetTest_RawFd(a);
  const std::uint64_t start = platform::Headless_NowMs();
  const auto real_start = std::chrono::steady_clock::now();
  std::thread writer([fd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(::write(fd, "w", 1), 1);
  });
  MSG m;
  ASSERT_GT(GetMessageA(&m, nullptr, 0, 0), 0);
  // Measured before the join, so that the thread's end does not add to the real time.
  const auto real_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - real_start).count();
  writer.join();
  EXPECT_EQ(m.message, kSockMsg);
  EXPECT_EQ(WSAGETSELECTEVENT(m.lParam), FD_READ);
  const std::uint64_t moved = platform::Headless_NowMs() - start;
  EXPECT_LT(moved, 180000u);
  // The extra 1 allows for rounding, because the cast cuts off part of a millisecond: 50.9 becomes
  // 50.
  EXPECT_LE(moved, static_cast<std::uint64_t>(real_ms) + 1) << "virtual time stays behind real time at F = 1";
  KillTimer(hwnd_, 1);
  closesocket(a);
  closesocket(b);
}

// ---- The loopback switch

TEST_F(SockTest, LoopbackSwitchKeepsListenersAndConnectsOn127) {
  const SOCKET l = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_addr.s_addr = INADDR_ANY;
  ASSERT_EQ(bind(l, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
  ASSERT_EQ(listen(l, SOMAXCONN), 0);
  sockaddr_in bound{};
  ASSERT_TRUE(platform::NetTest_LocalName(l, &bound));
  EXPECT_EQ(bound.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
  closesocket(l);

  const SOCKET c = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_EQ(WSAAsyncSelect(c, hwnd_, kSockMsg, kClientEvents), 0);
  sockaddr_in outside{};
  outside.sin_family = AF_INET;
  outside.sin_port = htons(80);
  outside.sin_addr.s_addr = inet_addr("192.0.2.1");
  // Fails at once with the final error, not with WSAEWOULDBLOCK, and FD_CONNECT then repeats that
  // error for programs that wait for the event.
  EXPECT_EQ(connect(c, reinterpret_cast<sockaddr*>(&outside), sizeof outside), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENETUNREACH);
  Pump();
  EXPECT_EQ(EventsOf(c), (std::vector<Ev>{{c, FD_CONNECT, WSAENETUNREACH}}));
  closesocket(c);
}

}  // namespace
