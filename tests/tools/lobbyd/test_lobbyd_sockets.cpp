// The daemon on 127.0.0.1 with ports of the kernel's choice and the test's
// clock: framing over real connections, drops, the information page.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/tools/lobbyd/lobby_harness.h"
#include "tools/lobbyd/lobbyd.h"

namespace {

using namespace lobbytest;

// A connection to the daemon on 127.0.0.1 from `source` (any address of
// 127/8 is this machine).
int Connect(int port, int receive_buffer = 0, const char* source = "127.0.0.1") {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Set before connect, because the receive window is agreed from it during the handshake. Zero
  // keeps the kernel's default size.
  if (receive_buffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source, &from.sin_addr);
  // Binding the source address is what lets one test appear as several peers to the daemon. The
  // port in it is 0, so the kernel picks a free one for each connection.
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sa.sin_port = htons(static_cast<std::uint16_t>(port));
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  return fd;
}

// Waits up to `ms` for bytes; "" on a time-out, "<closed>" when the peer
// closed or reset.
std::string ReadSome(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, ms) <= 0) return "";
  char buf[65536];
  const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
  // Zero is an orderly close and a negative result an error such as a reset. Both count as closed,
  // so an empty string can only mean that nothing came in time.
  if (n <= 0) return "<closed>";
  return std::string(buf, static_cast<std::size_t>(n));
}

// A blocking connection that speaks whole messages. Bytes received beyond one message stay in in_
// for the next call. Next returns a reference to the single buffer m_, so a message must be used
// before Next is called again. The object owns its descriptor, and the unique_ptr member keeps it
// from being copied and closed twice.
class Client {
 public:
  explicit Client(int port, int receive_buffer = 0, const char* source = "127.0.0.1")
      : fd_(Connect(port, receive_buffer, source)) {}
  ~Client() { ::close(fd_); }
  void Send(const NetMessage& m) { SendRaw(Frame(m)); }
  void SendRaw(const std::vector<std::uint8_t>& bytes) {
    // MSG_NOSIGNAL turns a write to a connection the server has closed into a failed assertion; a
    // SIGPIPE would end the whole test program.
    ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // The next message, or code 0 after 3 s.
  NetMessage& Next() {
    while (true) {
      // A positive result is the number of bytes the message took up; otherwise more bytes are
      // read and the whole of in_ is tried again. The 3 s therefore start anew with each piece
      // that arrives.
      const long n = NetMsg_Read(reinterpret_cast<const std::uint8_t*>(in_.data()), in_.size(), *m_);
      if (n > 0) {
        in_.erase(0, static_cast<std::size_t>(n));
        return *m_;
      }
      const std::string more = ReadSome(fd_, 3000);
      if (more.empty() || more == "<closed>") {
        // A close seen here is remembered, so a later WaitClosed returns true without reading.
        closed_ = more == "<closed>";
        m_->header.code = 0;
        return *m_;
      }
      in_ += more;
    }
  }
  // Reads until the server closes the connection (true) or 3 s pass.
  bool WaitClosed() {
    // Data that still arrives is thrown away until the close shows. One silent second ends the
    // wait with false, and the count bounds the reads while data keeps coming.
    for (int i = 0; i < 3000 && !closed_; ++i) {
      const std::string more = ReadSome(fd_, 1000);
      if (more == "<closed>")
        closed_ = true;
      else if (more.empty())
        return false;
    }
    return closed_;
  }
  int fd() const { return fd_; }

 private:
  int fd_;
  std::string in_;
  bool closed_ = false;
  std::unique_ptr<NetMessage> m_ = std::make_unique<NetMessage>();
};

// Runs a real daemon on its own thread while the test body talks to it through sockets. SetUp
// builds the server, then the daemon on top of it, and starts the thread last; TearDown stops the
// thread before any of them is destroyed. The daemon's time moves only through Advance, so time
// limits of many seconds can be tested at once.
class LobbydSockets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Atomic because the test thread moves it while the daemon thread reads it. The clock's lambda
    // shares ownership, so the value lives as long as the clock does.
    clock_ms = std::make_shared<std::atomic<std::int64_t>>(1'000'000);
    auto ms = clock_ms;
    const LobbyClock clock{[ms] { return ms->load(); }, [] { return std::int64_t{1783573500}; }};
    server = std::make_unique<LobbyServer>(MakeConfig(), clock, MakeStore());
    LobbydOptions options;
    options.bind = "127.0.0.1";
    // Port 0 lets the kernel choose, so test runs side by side don't collide. The chosen ports are
    // asked for through LobbyPort and HttpPort.
    options.lobby_port = 0;
    options.http_port = 0;
    options.log = false;
    daemon = std::make_unique<Lobbyd>(*server, options, clock);
    std::string error;
    // A failed start leaves SetUp here with no thread running, which is why TearDown asks whether
    // the thread is joinable.
    ASSERT_TRUE(daemon->Start(error)) << error;
    thread = std::thread([this] {
      while (!stop) daemon->RunOnce(5);
    });
  }
  void TearDown() override {
    stop = true;
    // The thread uses daemon, and destroying a std::thread that is still joinable ends the
    // program, so the join must come before the members go.
    if (thread.joinable()) thread.join();
  }
  // Fixtures replace these two to change the configuration or the store. SetUp calls them, not the
  // constructor, so the overrides take effect.
  virtual LobbyConfig MakeConfig() { return TestConfig(); }
  virtual LobbyStore MakeStore() { return {}; }
  void Advance(int seconds) {
    *clock_ms += std::int64_t{seconds} * 1000;
    // A short real pause in which the daemon's loop can run and notice the new time.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Returns the param of the login's answer, 0 for success. It takes the next message as that
  // answer, so nothing unread may be waiting on the connection.
  std::int32_t Login(Client& c, const char* name, std::uint32_t port) {
    auto m = std::make_unique<NetMessage>();
    Lobby_BuildLogin(*m, MakeLogin(name, 0, port));
    c.Send(*m);
    NetMessage& reply = c.Next();
    EXPECT_EQ(reply.header.code, CCR_LOGIN);
    return reply.header.param;
  }
  // Only sends the request. The caller must read the answer, or it will be taken for a later one.
  void Enter(Client& c, int room) {
    auto m = std::make_unique<NetMessage>();
    Lobby_BuildRoom(*m, NetUserRecord{}, static_cast<std::int16_t>(room));
    c.Send(*m);
  }
  void Chat(Client& c, const char* text) {
    auto m = std::make_unique<NetMessage>();
    // The sender's name stays empty here; the line comes back with the name given at login.
    ChatMessage line{};
    PutField(line.text, text);
    Lobby_BuildChat(*m, line);
    c.Send(*m);
  }

  std::shared_ptr<std::atomic<std::int64_t>> clock_ms;
  // Members are destroyed in reverse order, so the daemon goes before the server it refers to.
  std::unique_ptr<LobbyServer> server;
  std::unique_ptr<Lobbyd> daemon;
  std::thread thread;
  std::atomic<bool> stop{false};
};

TEST_F(LobbydSockets, TwoMembersChatAndGarbageClosesOnlyItsSender) {
  Client a(daemon->LobbyPort()), b(daemon->LobbyPort()), bad(daemon->LobbyPort());
  ASSERT_EQ(Login(a, "a", 9100), 0);
  ASSERT_EQ(Login(b, "b", 9101), 0);
  ASSERT_EQ(Login(bad, "bad", 9102), 0);
  Enter(a, 1);
  EXPECT_EQ(a.Next().header.param, 0);
  Enter(b, 1);
  EXPECT_EQ(b.Next().header.param, 0);
  // The first member is told of the second one's entry. Reading that here leaves the chat line as
  // the next message for both.
  EXPECT_EQ(a.Next().header.param, 1);
  // A full frame's length, so the server has enough bytes to judge it and doesn't wait for the
  // rest.
  std::vector<std::uint8_t> garbage(NET_FRAME_BYTES, 0xFF);
  bad.SendRaw(garbage);
  EXPECT_TRUE(bad.WaitClosed());
  Chat(a, "hello");
  for (Client* c : {&a, &b}) {
    NetMessage& m = c->Next();
    ASSERT_EQ(m.header.code, CCR_CHATMSG);
    EXPECT_STREQ(reinterpret_cast<const ChatMessage*>(m.payload)->handle_name, "a");
  }
}

TEST_F(LobbydSockets, ASlowReaderIsDroppedOthersGoOn) {
  // The small receive buffer fills soon, so the unread lines back up into the server's queue
  // early.
  Client slow(daemon->LobbyPort(), 4096), talker(daemon->LobbyPort());
  ASSERT_EQ(Login(slow, "slow", 9100), 0);
  ASSERT_EQ(Login(talker, "talker", 9101), 0);
  Enter(slow, 1);
  ASSERT_EQ(slow.Next().header.param, 0);
  Enter(talker, 1);
  ASSERT_EQ(talker.Next().header.param, 0);
  // 600 KiB of lines (more than the kernel's buffers and the server's
  // queue hold), and the talker reads its own echoes.
  bool left = false;
  for (int i = 0; i < 1600; ++i) {
    Chat(talker, "a line of a long chat");
    NetMessage* m = &talker.Next();
    if (m->header.code == CCR_ROOM) {  // the slow member was put out
      EXPECT_EQ(m->header.param, -3);
      EXPECT_STREQ(reinterpret_cast<const NetUserRecord*>(m->payload)->handle_name, "slow");
      left = true;
      // The notice came ahead of the echo still owed for this line. Reading once more keeps one
      // echo to each line sent.
      m = &talker.Next();
    }
    ASSERT_EQ(m->header.code, CCR_CHATMSG) << i;
  }
  EXPECT_TRUE(left);
  // The slow member first has to read through the backlog the kernel still holds before the close
  // shows.
  EXPECT_TRUE(slow.WaitClosed());
  auto m = std::make_unique<NetMessage>();
  Lobby_BuildMemberList(*m, 1);
  talker.Send(*m);
  NetMessage& list = talker.Next();
  ASSERT_EQ(list.header.code, CCR_LIST);
  // The slow member's slot is free again; the talker keeps his.
  EXPECT_EQ(reinterpret_cast<const NetUserRecord*>(list.payload)->handle_name[0], '\0');
  // The second record starts at byte 253 of the payload. The talker entered second and stays
  // there; the list doesn't close up when the first slot empties.
  EXPECT_STREQ(reinterpret_cast<const NetUserRecord*>(list.payload + 253)->handle_name, "talker");
}

TEST_F(LobbydSockets, ALoginMustComeWithin30Seconds) {
  // Connected before the member, so it is ahead in the accept queue. Once the member's login is
  // answered, the daemon has taken this one too, before the clock moves.
  Client idle(daemon->LobbyPort());
  Client member(daemon->LobbyPort());
  ASSERT_EQ(Login(member, "m", 9100), 0);
  Advance(30);
  EXPECT_TRUE(idle.WaitClosed());
  auto m = std::make_unique<NetMessage>();
  Lobby_BuildStandby(*m);
  member.Send(*m);
  // The same 30 seconds passed for the member, but a login lifts the limit.
  EXPECT_EQ(member.Next().header.code, CCR_STANDBY);
}

TEST_F(LobbydSockets, TheInformationPageIsServedAndTheConnectionClosed) {
  const int fd = Connect(daemon->HttpPort());
  const std::string request = "GET /server_info/zrn.html HTTP/1.0\r\n\r\n";
  ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  std::string answer;
  for (std::string more; (more = ReadSome(fd, 3000)) != "<closed>" && !more.empty();) answer += more;
  ::close(fd);
  // The page must name the address the request came in on and the lobby port the kernel chose.
  EXPECT_EQ(answer, Lobby_InfoAnswer(server->Config(), htonl(INADDR_LOOPBACK), daemon->LobbyPort()));
  EXPECT_LT(answer.size(), 5000u);

  const int other = Connect(daemon->HttpPort());
  const std::string wrong = "GET /index.html HTTP/1.0\r\n\r\n";
  ASSERT_EQ(::send(other, wrong.data(), wrong.size(), MSG_NOSIGNAL), static_cast<ssize_t>(wrong.size()));
  std::string not_found;
  for (std::string more; (more = ReadSome(other, 3000)) != "<closed>" && !more.empty();) not_found += more;
  ::close(other);
  // Searching backwards from position 0 can match only at the start, so this compares just the
  // status line.
  EXPECT_EQ(not_found.rfind("HTTP/1.0 404 Not Found\r\n", 0), 0u);
}

TEST_F(LobbydSockets, AStalledRequestIsClosedAfter3Seconds) {
  const int fd = Connect(daemon->HttpPort());
  ASSERT_EQ(::send(fd, "GET /ser", 8, MSG_NOSIGNAL), 8);
  EXPECT_EQ(ReadSome(fd, 100), "");  // the server has taken the connection
  Advance(2);
  // Empty means still open: two seconds are within the limit, and the third one ends it.
  EXPECT_EQ(ReadSome(fd, 100), "");
  Advance(1);
  EXPECT_EQ(ReadSome(fd, 3000), "<closed>");
  ::close(fd);
}

// --- Abuse from one place ---

// A lobby of 56 connections (max_members 20) that lets an address hold three
// connections before login, as an operator would set it in lobbyd.ini.
class LobbydAbuse : public LobbydSockets {
 protected:
  LobbyConfig MakeConfig() override {
    LobbyConfig c;
    std::string error;
    EXPECT_TRUE(Lobby_ParseConfig("[server]\nmax_members=20\nwaiting_per_address=3\n"
                                  "[texts]\nbad_name=bad\nname_taken=taken\nbusy=busy\nother_port=port\n"
                                  "[room]\nname=room\ncapacity=39\nkind=0\n",
                                  c, error))
        << error;
    return c;
  }
};

// Milliseconds from connecting to the login's answer, for a newcomer from
// 127.0.0.2; -1 when it was refused or nothing came.
long NewcomerLoginMs(int port) {
  // Measured in real time, since the test's clock stands still.
  const auto start = std::chrono::steady_clock::now();
  Client c(port, 0, "127.0.0.2");
  auto m = std::make_unique<NetMessage>();
  Lobby_BuildLogin(*m, MakeLogin("newcomer", 0, 9100));
  c.Send(*m);
  const NetMessage& reply = c.Next();
  // Next gives code 0 on a time-out or a close, so silence ends up here as well.
  if (reply.header.code != CCR_LOGIN || reply.header.param != 0) return -1;
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// Idle connections that never log in, from one address or from many, leave
// room for a newcomer from another address to log in at once.
TEST_F(LobbydAbuse, IdleConnectionsDoNotLockANewcomerOut) {
  struct Case {
    int addresses;
    int each;
  };
  // The first case goes far past one address's limit of three. In the second, each address keeps
  // to its limit, yet 20 * 3 = 60 connections are more than the 56 places. The test's clock never
  // moves here, so no login limit can run out and free a place.
  for (const Case c : {Case{1, 300}, Case{20, 3}}) {
    std::vector<int> idle;
    for (int a = 0; a < c.addresses; ++a) {
      const std::string source = "127.0.1." + std::to_string(a + 1);
      for (int i = 0; i < c.each; ++i) idle.push_back(Connect(daemon->LobbyPort(), 0, source.c_str()));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the daemon takes them all in
    const long ms = NewcomerLoginMs(daemon->LobbyPort());
    // A refusal is -1, which would pass the upper limit below, so it needs its own check.
    EXPECT_GE(ms, 0) << c.addresses << " addresses";
    EXPECT_LT(ms, 1000) << c.addresses << " addresses";
    for (int fd : idle) ::close(fd);
    // The second case then starts without the first one's connections, and the newcomer's name is
    // free again.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // and lets them go
  }
}

// Reads the information page from `source`; "" when it is not answered whole
// within 1 s.
std::string PageFrom(int port, const char* source) {
  const int fd = Connect(port, 0, source);
  const std::string request = "GET /server_info/zrn.html HTTP/1.0\r\n\r\n";
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  // A quiet 100 ms only adds an empty string, and reading goes on until the close or the end of
  // the second.
  while (std::chrono::steady_clock::now() < end) {
    const std::string more = ReadSome(fd, 100);
    if (more == "<closed>") break;
    answer += more;
  }
  ::close(fd);
  return answer;
}

TEST_F(LobbydSockets, IdlePageConnectionsFromOneAddressDoNotStopThePage) {
  std::vector<int> idle;
  for (int i = 0; i < 70; ++i) idle.push_back(Connect(daemon->HttpPort()));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(PageFrom(daemon->HttpPort(), "127.0.0.2"),
            Lobby_InfoAnswer(server->Config(), htonl(INADDR_LOOPBACK), daemon->LobbyPort()));
  for (int fd : idle) ::close(fd);
}

// --- A numbered board under a flood ---

class LobbydBoard : public LobbydSockets {
 protected:
  LobbyStore MakeStore() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char name[] = "/tmp/lobbyd-flood-XXXXXX";
    EXPECT_NE(mkdtemp(name), nullptr);
    folder = name;
    return {folder};
  }
  void TearDown() override {
    // The daemon's thread must have stopped before the folder it may write to is removed.
    LobbydSockets::TearDown();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
};

// One member writes to the board as fast as the server takes his lines for
// a second; another member's standby round trips stay short meanwhile.
TEST_F(LobbydBoard, AFloodOnTheBoardLeavesOthersRoundTripsShort) {
  Client flooder(daemon->LobbyPort()), other(daemon->LobbyPort());
  ASSERT_EQ(Login(flooder, "flood", 9100), 0);
  ASSERT_EQ(Login(other, "other", 9101), 0);
  Enter(flooder, 2);
  ASSERT_EQ(flooder.Next().header.param, 0);
  // A different room from the flooder's, so no chat lines come between this member's standby
  // answers.
  Enter(other, 1);
  ASSERT_EQ(other.Next().header.param, 0);
  std::atomic<bool> done{false};
  std::atomic<int> lines{0};
  std::thread flood([&] {
    // Sixteen lines at a time, then their echoes.
    while (!done) {
      // Reading the echoes after each batch keeps the flooder from being dropped as a slow reader.
      for (int i = 0; i < 16; ++i) Chat(flooder, "flood");
      for (int i = 0; i < 16; ++i)
        if (flooder.Next().header.code == CCR_CHATMSG) ++lines;
    }
  });
  std::vector<long> trips;
  auto m = std::make_unique<NetMessage>();
  Lobby_BuildStandby(*m);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < end) {
    const auto start = std::chrono::steady_clock::now();
    other.Send(*m);
    ASSERT_EQ(other.Next().header.code, CCR_STANDBY);
    trips.push_back(static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count()));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Set before the join, or the flood would never end; the thread finishes its current batch
  // first.
  done = true;
  flood.join();
  // Shows that there was a flood at all, without which short round trips would mean nothing.
  EXPECT_GT(lines.load(), 100);
  ASSERT_FALSE(trips.empty());
  std::sort(trips.begin(), trips.end());
  // With 400 trips this is index 396, so three are longer or equal. The index stays below the size
  // for any count from 1 up.
  const long p99 = trips[trips.size() * 99 / 100];
  EXPECT_LT(p99, 200'000) << trips.size() << " round trips, " << lines.load() << " board lines";
}

}  // namespace
