// The socket layer against a scripted raw peer on 127.0.0.1: the framing of
// received messages in any split, sending in parts, closing, the status
// texts of TcpSocket and the one wait of the mode.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "net/context.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/win_user.h"

namespace {

// A copy of what the socket's record held at the moment of dispatch, so a test can check it after
// the record has taken the next message or is gone.
struct Delivered {
  std::uint32_t code;
  std::int32_t param;
  std::uint32_t length;
  std::vector<std::uint8_t> payload;
};
std::vector<Delivered> g_delivered;
// The address of a local variable in each delivery, a measure of how deep the stack was at that
// point.
std::vector<std::uintptr_t> g_stack;
// Called from inside a delivery, which lets a test send while the layer is still busy. It is a
// plain function pointer, so the lambdas given to it cannot capture and share static variables
// with their tests instead.
void (*g_on_delivery)(SOCKET) = nullptr;

void Record(SOCKET s) {
  int marker = 0;
  g_stack.push_back(reinterpret_cast<std::uintptr_t>(&marker));
  const NetSocketRecord* r = NetSock_Find(s);
  g_delivered.push_back({r->rxHeader.code, r->rxHeader.param, r->rxLength,
                         std::vector<std::uint8_t>(r->rxPayload, r->rxPayload + r->rxLength)});
  // The message is recorded first, so it counts as delivered whatever the hook does to the socket.
  if (g_on_delivery != nullptr) g_on_delivery(s);
}

std::vector<UINT> g_owner_messages;
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == 1044) g_owner_messages.push_back(static_cast<UINT>(lparam));
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// Builds a message as it travels: the header, a four-byte length straight after it, then `length`
// bytes of `fill`.
std::vector<std::uint8_t> Message(std::uint32_t code, std::int32_t param, std::uint32_t length, std::uint8_t fill = 7) {
  std::vector<std::uint8_t> bytes(NET_FRAME_BYTES + length, fill);
  NetHeader h{};
  h.code = code;
  h.param = param;
  std::memcpy(bytes.data(), &h, sizeof h);
  std::memcpy(bytes.data() + sizeof h, &length, 4);
  return bytes;
}

// Each test starts with reset network state, an owner window that records the end of the mode, and
// a running socket window. Connect then adds a link, and Pump lets the window's messages do the
// work.
class SocketLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    platform::NetTest_Reset();
    platform::NetTest_SetLoopbackOnly(true);
    // Taken before the socket window starts, so that TearDown can compare it with the count after
    // everything is closed again.
    fds_before_ = platform::NetTest_OpenFdCount();
    Net_ResetSocketLayer();
    Net_ResetState();
    g_delivered.clear();
    g_stack.clear();
    g_on_delivery = nullptr;
    g_owner_messages.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ZRN TEST NET OWNER";
    RegisterClassA(&wc);
    NetCtx.owner =
        CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    StartWindow();
    ASSERT_NE(NetCtx.socket_window, nullptr);
    // One recorder serves all three dispatchers, so the tests see a delivery whichever mode the
    // link is in.
    Net_SetDispatchers(Record, Record, Record);
  }
  // The window as it starts, without its login (the lobby client is not
  // built) and its keep-alive timer (these tests drive the layer).
  static void StartWindow() {
    ASSERT_EQ(Net_CreateSocketWindow(1), 1);
    Msg_DiscardLogin();
    KillTimer(NetCtx.socket_window, 0);
  }
  void TearDown() override {
    Net_ResetSocketLayer();
    if (NetCtx.socket_window != nullptr) DestroyWindow(NetCtx.socket_window);
    Net_CreateSocketWindow(0);
    platform::NetTest_Reset();
    platform::Headless_Reset();
    Net_ResetState();
    // Read last, after the layer, the windows and the test network have been taken down; earlier,
    // sockets still in use would be counted.
    EXPECT_EQ(platform::NetTest_OpenFdCount(), fds_before_) << "a file descriptor was left open";
  }
  // The login the window posts when it starts stays a placeholder: these
  // tests drive the layer themselves.
  static void Msg_DiscardLogin() {
    MSG m;
    while (PeekMessageA(&m, nullptr, NET_MSG_LOGIN, NET_MSG_LOGIN, PM_REMOVE)) {
    }
  }
  // Runs the queue, giving the kernel a few moments for bytes in flight.
  static void Pump() {
    for (int i = 0; i < 10; ++i) {
      platform::Headless_RunUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more run handles what arrived during the last sleep.
    platform::Headless_RunUntilIdle();
  }
  // A connected pair: `peer` is the test's plain socket, `mine` the layer's,
  // set up as the link of `mode`.
  void Connect(std::uint32_t mode, int client_side = 1) {
    NetCtx.mode = mode;
    NetCtx.client_side = client_side;
    ASSERT_TRUE(platform::NetTest_LoopbackPair(&peer, &mine));
    ASSERT_EQ(WSAAsyncSelect(mine, NetCtx.socket_window, NET_MSG_SOCKET, FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE),
              0);
    Net_OnConnect(mine);
    // The first notices, the write notice among them, are handled here, so a test starts on a
    // settled link.
    Pump();
  }
  void PeerSend(const std::vector<std::uint8_t>& bytes, std::size_t from = 0, std::size_t count = SIZE_MAX) {
    // The default count means everything from `from` on. The clamp also shortens a last piece that
    // would reach past the end.
    count = std::min(count, bytes.size() - from);
    ASSERT_EQ(send(peer, reinterpret_cast<const char*>(bytes.data() + from), static_cast<int>(count), 0),
              static_cast<int>(count));
  }
  // What the peer has received so far.
  std::vector<std::uint8_t> PeerRead() {
    std::vector<std::uint8_t> all;
    // An empty selection leaves the peer's socket non-blocking and silent.
    WSAAsyncSelect(peer, NetCtx.owner, WM_USER + 500, 0);
    char buf[4096];
    // Reading stops after eight empty reads in a row, and any data starts the count again. Each
    // empty read pumps the queue, because the layer may need its own window messages to send the
    // rest.
    for (int idle = 0; idle < 8;) {
      const int n = recv(peer, buf, sizeof buf, 0);
      if (n > 0) {
        all.insert(all.end(), buf, buf + n);
        idle = 0;
      } else {
        ++idle;
        Pump();
      }
    }
    return all;
  }
  static NetMessage Outgoing(std::uint32_t code, std::int32_t param, std::uint32_t length, std::uint8_t fill) {
    NetMessage m{};
    m.header.code = code;
    m.header.param = param;
    m.length = length;
    // `length` must fit the payload array; the largest used here is NET_MAX_PAYLOAD.
    std::memset(m.payload, fill, length);
    return m;
  }
  int ReadNotices() const {
    int n = 0;
    // Counts the read notices for the layer's own socket since the events were last cleared; the
    // peer's do not count.
    for (const platform::NetEvent& e : platform::NetTest_Events()) n += e.socket == mine && e.event == FD_READ;
    return n;
  }

  SOCKET peer = 0, mine = 0;
  int fds_before_ = 0;
};

// ---- Receiving

TEST_F(SocketLayer, AHeaderSplitAfter20BytesIsAssembledInTheSecondNotice) {
  Connect(NET_MODE_LOBBY);
  const auto m = Message(CCR_CHATMSG, 0, 308);
  PeerSend(m, 0, 20);
  Pump();
  EXPECT_TRUE(g_delivered.empty());
  // From here only the notices for the second piece are counted.
  platform::NetTest_ClearEvents();
  PeerSend(m, 20);
  Pump();
  ASSERT_EQ(g_delivered.size(), 1u);
  EXPECT_EQ(g_delivered[0].code, CCR_CHATMSG);
  EXPECT_EQ(g_delivered[0].length, 308u);
  // One notice has to be enough for the rest of the header and all 308 payload bytes.
  EXPECT_EQ(ReadNotices(), 1);
}

TEST_F(SocketLayer, ThreeMessagesInOneReadComeInOrderInOneNotice) {
  Connect(NET_MODE_LOBBY);
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 3; ++i) {
    const auto m = Message(CCR_CHATMSG, i, 100);
    bytes.insert(bytes.end(), m.begin(), m.end());
  }
  platform::NetTest_ClearEvents();
  PeerSend(bytes);
  Pump();
  ASSERT_EQ(g_delivered.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g_delivered[static_cast<std::size_t>(i)].param, i);
  EXPECT_EQ(ReadNotices(), 1);
}

TEST_F(SocketLayer, ALongPayloadOverFiveReadsIsDeliveredOnceAfterTheLast) {
  Connect(NET_MODE_LOBBY);
  const auto m = Message(CCR_LIST, 39, NET_MAX_PAYLOAD, 0x5A);
  // Rounded up, so five pieces always cover the message and the last may be shorter.
  const std::size_t piece = (m.size() + 4) / 5;
  for (std::size_t i = 0; i < 5; ++i) {
    PeerSend(m, i * piece, piece);
    Pump();
    EXPECT_EQ(g_delivered.size(), i == 4 ? 1u : 0u) << "after read " << i + 1;
  }
  ASSERT_EQ(g_delivered.size(), 1u);
  EXPECT_EQ(g_delivered[0].payload, std::vector<std::uint8_t>(NET_MAX_PAYLOAD, 0x5A));
}

TEST_F(SocketLayer, AReadThatWouldBlockFeedsTheCarriedBytesAlone) {
  Connect(NET_MODE_LOBBY);
  const auto m = Message(CCR_STANDBY, 0, 16);
  NetSocketRecord* r = NetSock_Find(mine);
  // The carry is filled by hand with one complete message, as if an earlier read had brought more
  // than it needed. The peer has sent nothing, so the read itself finds no data.
  std::memcpy(r->carry, m.data(), m.size());
  r->carryCount = static_cast<std::int32_t>(m.size());
  r->readPending = 1;
  Net_BeginMessage(mine);
  Net_OnRecv(mine);  // nothing to read: the carry alone
  ASSERT_EQ(g_delivered.size(), 1u);
  EXPECT_EQ(g_delivered[0].code, CCR_STANDBY);
  // The carried bytes must be used up, or the next read would deliver the same message again.
  EXPECT_EQ(NetSock_Find(mine)->carryCount, 0);
}

TEST_F(SocketLayer, TwoHundredEmptyMessagesInOneBurstComeInOrderOnAFlatStack) {
  Connect(NET_MODE_LOBBY);
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 200; ++i) {
    // With no payload a message is complete as soon as its frame is, so all 200 can be delivered
    // from very few reads. The param numbers them for the order check.
    const auto m = Message(CCR_STANDBY, i, 0);
    bytes.insert(bytes.end(), m.begin(), m.end());
  }
  PeerSend(bytes);
  Pump();
  ASSERT_EQ(g_delivered.size(), 200u);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(g_delivered[static_cast<std::size_t>(i)].param, i);
  const auto [low, high] = std::minmax_element(g_stack.begin(), g_stack.end());
  // Under 4,096 bytes over 200 deliveries is about 20 bytes each, too little for a handler that
  // called itself once per message.
  EXPECT_LT(*high - *low, 4096u) << "the stack grew with the messages";
}

TEST_F(SocketLayer, ALengthAbove10000ClosesThroughTheClosePath) {
  Connect(NET_MODE_LOBBY);
  auto m = Message(CCR_LIST, 0, 0);
  const std::uint32_t length = NET_MAX_PAYLOAD + 1;
  // Overwrites the length 0 with one byte more than the limit. Only 3,000 bytes follow, so the
  // link must close on the length alone, without waiting for the payload.
  std::memcpy(m.data() + sizeof(NetHeader), &length, 4);
  m.resize(m.size() + 3000, 1);
  PeerSend(m);
  Pump();
  EXPECT_TRUE(g_delivered.empty());
  EXPECT_EQ(NetSock_Find(mine), nullptr);
  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Sj("サーバーとの接続が切断されました"));
  EXPECT_EQ(g_owner_messages, std::vector<UINT>{1}) << "the mode ends once";
  closesocket(peer);
}

// ---- Sending

TEST_F(SocketLayer, ACappedSendFinishesBeforeTheCallReturns) {
  Connect(NET_MODE_LOBBY);
  EXPECT_TRUE(PeerRead().empty()) << "the first write notice sends nothing";
  // The cap cuts one send to 10 bytes and the forced would-block turns one away, so the message
  // cannot leave in a single call.
  platform::NetTest_CapNextSend(10);
  platform::NetTest_ForceWouldBlock(1);
  const NetMessage m = Outgoing(CC_CHATMSG, 3, NET_MAX_PAYLOAD, 0x33);
  ASSERT_TRUE(Net_Send(mine, m));
  EXPECT_EQ(NetSock_Find(mine)->busy, 0) << "returned before the last byte";
  const auto got = PeerRead();
  ASSERT_EQ(got.size(), NET_FRAME_BYTES + NET_MAX_PAYLOAD);
  EXPECT_EQ(got.back(), 0x33);
}

TEST_F(SocketLayer, APartialSendWithoutWouldBlockCompletes) {
  Connect(NET_MODE_LOBBY);
  // Windows posts FD_WRITE again only after a send has failed with WSAEWOULDBLOCK. Here the send
  // is merely short, so the layer must go on by itself; waiting for a notice would hang.
  platform::NetTest_CapNextSend(5);
  ASSERT_TRUE(Net_Send(mine, Outgoing(CC_STANDBY, 0, 16, 0)));
  EXPECT_EQ(PeerRead().size(), NET_FRAME_BYTES + 16);
}

struct NestedSend {
  std::uint32_t mode;
  bool second_accepted;
};

TEST_F(SocketLayer, ASendDuringASendIsRefusedOnTheLobbyAndQueuedOnThePeerLink) {
  for (const NestedSend c : {NestedSend{NET_MODE_LOBBY, false}, NestedSend{NET_MODE_PEER, true}}) {
    SCOPED_TRACE(c.mode);
    Net_ResetSocketLayer();
    // The layer was just reset, so each turn installs the dispatchers and starts Winsock again
    // before connecting.
    Net_SetDispatchers(Record, Record, Record);
    ASSERT_TRUE(Net_Winsock(1));
    Connect(c.mode);
    static bool accepted;
    // Starts as the opposite of the expected answer, so the check below also fails if the hook
    // never ran.
    accepted = !c.second_accepted;
    g_on_delivery = [](SOCKET s) { accepted = Net_Send(s, Outgoing(24, 2, 16, 0x22)); };
    PeerSend(Message(64, 0, 16));  // read while the first send waits
    // The block makes the outer send wait, and in that wait the peer's message is delivered and
    // the hook tries the second send.
    platform::NetTest_ForceWouldBlock(1);
    ASSERT_TRUE(Net_Send(mine, Outgoing(23, 1, 100, 0x11)));
    Pump();
    EXPECT_EQ(accepted, c.second_accepted);
    const auto got = PeerRead();
    // Also guards the index on the next line.
    ASSERT_GE(got.size(), NET_FRAME_BYTES + 100);
    EXPECT_EQ(got[NET_FRAME_BYTES], 0x11);
    // The lobby's peer gets one frame with 100 bytes; the other link adds a second frame with 16.
    // The 0x11 above shows that the queued message did not get ahead of the first.
    EXPECT_EQ(got.size(), NET_FRAME_BYTES + 100 + (c.second_accepted ? NET_FRAME_BYTES + 16 : 0));
    g_on_delivery = nullptr;
    closesocket(peer);
  }
}

TEST_F(SocketLayer, The65thQueuedMessageIsALinkFault) {
  Connect(NET_MODE_PEER);
  static int refused;
  refused = -1;
  g_on_delivery = [](SOCKET s) {
    // Tries one message more than the queue holds and stops at the first refusal. The index kept
    // is therefore the number accepted: 0 to 63 go in, and 64 is refused.
    for (int i = 0; i < NET_PEER_SEND_QUEUE + 1 && refused < 0; ++i)
      if (!Net_Send(s, Outgoing(24, i, 16, 0))) refused = i;
  };
  PeerSend(Message(64, 0, 16));
  platform::NetTest_ForceWouldBlock(1);
  // The result is not checked, since the link fails while this send is still waiting.
  Net_Send(mine, Outgoing(23, 0, 16, 0));
  Pump();
  g_on_delivery = nullptr;
  EXPECT_EQ(refused, NET_PEER_SEND_QUEUE);
  EXPECT_EQ(NetCtx.link_connected[NET_LINK_PEER], 0);
  ASSERT_FALSE(platform::Headless_MessageBoxLog().empty());
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text, Sj("対戦相手との接続が切断されました"));
  closesocket(peer);
}

// ---- Closing

struct CloseCase {
  const char* what;
  std::uint32_t mode;
  const char* box;  // nullptr: none
  int mode_ends;    // 1044 messages the owner gets
};

TEST_F(SocketLayer, ClosingTellsTheUserByTheMode) {
  const CloseCase cases[] = {
      {"lobby", NET_MODE_LOBBY, "サーバーとの接続が切断されました", 1},
      {"lobby while the peer link takes over", NET_MODE_CLOSING_LOBBY, nullptr, 0},
      {"peer", NET_MODE_PEER, "対戦相手との接続が切断されました", 1},
      {"information server", NET_MODE_INFO, nullptr, 0},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    Net_ResetSocketLayer();
    Net_SetDispatchers(Record, Record, Record);
    platform::Headless_ClearMessageBoxLog();
    g_owner_messages.clear();
    // Closing a link can end the mode and take the socket window with it, so a case that follows
    // such a close needs a new window.
    if (NetCtx.socket_window == nullptr) StartWindow();
    ASSERT_TRUE(Net_Winsock(1));
    Connect(c.mode);
    // The layer learns of this only through its FD_CLOSE notice, which the pump delivers.
    closesocket(peer);
    Pump();
    const auto& boxes = platform::Headless_MessageBoxLog();
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, Sj(c.box));
      EXPECT_EQ(boxes[0].caption, Sj("通信切断"));
    }
    EXPECT_EQ(static_cast<int>(g_owner_messages.size()), c.mode_ends);
    EXPECT_EQ(NetSock_Find(mine), nullptr);
  }
}

TEST_F(SocketLayer, ThePeerClosingOnTheHostClosesItsListeningSocket) {
  ASSERT_TRUE(Net_Winsock(1));
  ASSERT_TRUE(TCP_Socket(NetSock.listener));
  // With client_side 0 this end is the host, which also owns the listening socket opened above.
  Connect(NET_MODE_PEER, 0);
  closesocket(peer);
  Pump();
  EXPECT_EQ(NetSock.listener.socket, 0u);
  EXPECT_STREQ(NetSock.listener.status, "TCP_Close");
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text, Sj("対戦相手との接続が切断されました"));
}

TEST_F(SocketLayer, AStrangerClosingOnTheHostLeavesTheLinkUp) {
  Connect(NET_MODE_PEER, 0);
  SOCKET stranger_peer = 0, stranger = 0;
  ASSERT_TRUE(platform::NetTest_LoopbackPair(&stranger_peer, &stranger));
  ASSERT_EQ(WSAAsyncSelect(stranger, NetCtx.socket_window, NET_MSG_SOCKET, FD_READ | FD_WRITE | FD_CLOSE), 0);
  // The stranger gets a record but never goes through Net_OnConnect, so it is known to the layer
  // without being the link. Its close must remove that record and nothing else.
  NetSock_Create(stranger, nullptr, 0);
  closesocket(stranger_peer);
  Pump();
  EXPECT_EQ(NetSock_Find(stranger), nullptr);
  EXPECT_EQ(NetCtx.link_connected[NET_LINK_PEER], 1);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  closesocket(peer);
}

// ---- TcpSocket

TEST_F(SocketLayer, TcpSocketWritesItsStatusTexts) {
  // One object goes through the whole test. A failed bind or listen closes the socket, sets it to
  // 0 and leaves "TCP_Close" as the status, after which TCP_Socket can open it again.
  TcpSocket t;
  EXPECT_STREQ(t.status, "NoError");
  ASSERT_TRUE(Net_Winsock(1));
  ASSERT_TRUE(TCP_Socket(t));
  EXPECT_STREQ(t.status, "TCP_Socket");
  ASSERT_TRUE(TCP_Select(t, 0, NetCtx.socket_window, NET_MSG_LISTEN));
  EXPECT_STREQ(t.status, "TCP_Select");
  sockaddr_in a{};
  platform::NetTest_FailNext(platform::NetCall::Bind, WSAEADDRINUSE);
  EXPECT_FALSE(TCP_Bind(t, 0, 9100, a));
  EXPECT_STREQ(t.status, "TCP_Close");
  EXPECT_EQ(t.socket, 0u);

  ASSERT_TRUE(TCP_Socket(t));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_TRUE(TCP_Connect(t, 1, 1, a));  // refused later, as FD_CONNECT
  EXPECT_STREQ(t.status, "TCP_Connect");
  TCP_Close(t);

  ASSERT_TRUE(TCP_Socket(t));
  platform::NetTest_FailNext(platform::NetCall::Listen, WSAEINVAL);
  EXPECT_FALSE(TCP_Listen(t, 0));
  EXPECT_STREQ(t.status, "TCP_Close");

  // With Winsock stopped no socket can be created, and the status keeps the error text.
  Net_Winsock(0);
  EXPECT_FALSE(TCP_Socket(t));
  EXPECT_STREQ(t.status, Sj("ソケットが作成できませんでした"));
}

// ---- The wait

TEST_F(SocketLayer, TheWaitEndsOnItsPredicateALostLinkTheWindowAndQuit) {
  Connect(NET_MODE_LOBBY);
  int rounds = 0;
  // Gives the wait a message to handle. The predicate is false on its first call and true on the
  // second, so the wait has to ask again after a round.
  PostMessageA(NetCtx.socket_window, 1037, 0, 0);
  EXPECT_TRUE(Net_WaitUntil([&] { return ++rounds > 1; }, NET_LINK_LOBBY));

  PostQuitMessage(0);
  // The predicate is never true, so only WM_QUIT can end this wait.
  EXPECT_FALSE(Net_WaitUntil([] { return false; }, NET_LINK_LOBBY));
  MSG m;
  // The outer message loop still has to see WM_QUIT. Removing it here also keeps it from ending
  // the waits below.
  EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT stays queued";

  // The flag is cleared by hand, with the socket still open: the wait goes by the flag of the link
  // it was given.
  NetCtx.link_connected[NET_LINK_LOBBY] = 0;
  EXPECT_FALSE(Net_WaitUntil([] { return false; }, NET_LINK_LOBBY));
  NetCtx.link_connected[NET_LINK_LOBBY] = 1;

  DestroyWindow(NetCtx.socket_window);
  // No link is named this time, so the missing window alone must end the wait.
  EXPECT_FALSE(Net_WaitUntil([] { return false; }));
  closesocket(peer);
}

}  // namespace
