// The host side of the peer link against a scripted raw peer on 127.0.0.1:
// the login, the host's rules for strangers, the rounds of its wait, and
// every kind of bad data ending the link cleanly while harmless oddities
// keep it. The raw peer acts from a timer while the host waits, and from
// the test between pumps once the link is up.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "data/match_teams.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/peer_chat.h"
#include "net/peer_data.h"
#include "net/peer_link.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/wire/codec.h"
#include "net/wire/validate.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/png.h"
#include "platform/win_user.h"

namespace {

constexpr UINT_PTR kScriptTimer = 0x7E01;
// Named in the WSAAsyncSelect calls because they need a message number. Their event mask is empty,
// so it is not posted.
constexpr UINT kQuietMessage = WM_USER + 500;

// What the scripted peer does on a tick of the timer; while it is empty a tick does nothing.
// Scripts capture locals of a test by reference, so it must be cleared before those go out of
// scope.
std::function<void()> g_script;
// Runs when the timer message is dispatched, which is how the peer gets to act while a blocking
// start or exchange call pumps messages.
void CALLBACK ScriptTick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_script) g_script();
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// A plain socket of the test playing the other program.
struct RawPeer {
  // 0 means not connected. The scripts use this as their state, to connect once although they run
  // again at every tick.
  SOCKET s = 0;
  // All bytes since the start or since a test last cleared it. Messages() does not consume them.
  std::vector<std::uint8_t> received;
  bool closed = false;

  bool Connect(int port) {
    s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    if (connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return false;
    // An empty selection leaves the socket non-blocking and silent.
    WSAAsyncSelect(s, NetCtx.owner, kQuietMessage, 0);
    return true;
  }
  void Send(const NetMessage& m) {
    std::vector<std::uint8_t> bytes(NET_FRAME_BYTES + NET_MAX_PAYLOAD);
    const std::size_t n = NetMsg_Write(m, bytes.data());
    std::size_t at = 0;
    // A send may take only part of the frame. When it takes nothing, the message loop is run so
    // that the program under test can read and make room; waiting without pumping would leave both
    // ends stuck.
    while (at < n) {
      const int sent = send(s, reinterpret_cast<const char*>(bytes.data() + at), static_cast<int>(n - at), 0);
      if (sent > 0) {
        at += static_cast<std::size_t>(sent);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform::Headless_RunUntilIdle();
      }
    }
  }
  // Reads what has come; notes an orderly close.
  void Read() {
    char buf[4096];
    for (;;) {
      const int n = recv(s, buf, sizeof buf, 0);
      if (n > 0) {
        received.insert(received.end(), buf, buf + n);
        continue;
      }
      // An error other than "would block", such as a reset, counts as closed too.
      if (n == 0 || WSAGetLastError() != WSAEWOULDBLOCK) closed = true;
      return;
    }
  }
  // The messages received so far, by code.
  std::vector<NetMessage> Messages() const {
    // Parses from the first byte at every call, so the same messages come back until `received` is
    // cleared. A frame that is still incomplete at the end stops the loop and is picked up by a
    // later call.
    std::vector<NetMessage> out;
    std::size_t at = 0;
    auto m = std::make_unique<NetMessage>();
    for (;;) {
      const long took = NetMsg_Read(received.data() + at, received.size() - at, *m);
      if (took <= 0) break;
      at += static_cast<std::size_t>(took);
      out.push_back(*m);
    }
    return out;
  }
  // May be called again on a closed peer, which TearDown relies on.
  void Close() {
    if (s != 0) closesocket(s);
    s = 0;
  }
};

NetMessage Login() {
  NetMessage m{};
  NetUserRecord user{};
  Peer_BuildLogin(m, CC_LOGIN, user);
  return m;
}

// A small team the team check takes: twenty players, nine starters.
std::unique_ptr<PeerTeamData> ValidTeam(std::uint32_t seed, std::uint8_t mark) {
  auto team = std::make_unique<PeerTeamData>();
  std::memset(team.get(), 0, sizeof *team);
  // The offsets into the raw school bytes used here: 13 the name, 72 the number of first-years,
  // 984 the registered players, 1000 their positions, 1016 their batting places.
  team->school[13] = mark;  // the first byte of the school's name tells the teams apart
  team->school[72] = 20;    // twenty first-years
  for (int i = 0; i < 16; ++i) {
    team->school[984 + i] = static_cast<std::uint8_t>(i);
    team->school[1000 + i] = static_cast<std::uint8_t>(i < 9 ? i : 9);
    team->school[1016 + i] = static_cast<std::uint8_t>(i < 9 ? i : 9);
  }
  // The first byte of a player record is its index, which has to match its place. All 50 records
  // get one, not only the 20 in use.
  for (int n = 0; n < 50; ++n)
    team->players[static_cast<std::size_t>(n) * sizeof(PlayerRecord)] = static_cast<std::uint8_t>(n);
  team->seed = seed;
  return team;
}

// The team data packet among the messages, reassembled; the chunk lengths.
std::unique_ptr<PeerTeamData> Reassemble(const std::vector<NetMessage>& messages, std::vector<std::uint32_t>* chunks) {
  // Feeds the data chunks through the program's own PeerTransfer. Both codes are taken because the
  // client sends CC_VSDATA and the host CCR_VSDATA. Lengths are noted for any data chunk on the
  // way, and the result is null while the team is incomplete, so a caller that tries again should
  // pass an empty list.
  PeerTransfer t;
  for (const NetMessage& m : messages) {
    if (m.header.code != CC_VSDATA && m.header.code != CCR_VSDATA) continue;
    chunks->push_back(m.header.word12);
    if (PeerTransfer_Feed(t, m) == PeerFeed::Complete && t.type == PEER_TYPE_TEAM) {
      auto team = std::make_unique<PeerTeamData>();
      std::memcpy(team.get(), t.buffer.data(), sizeof *team);
      return team;
    }
  }
  return nullptr;
}

// The stamp is fixed rather than taken from the clock, so that the log text and the golden picture
// stay the same from run to run. The date packs year, month and day into one number; the time is
// in seconds, 14 * 3600 + 5 * 60 + 9 = 50709, which the log shows as 14:05.
ChatMessage Line(const char* name_utf8, const char* text_utf8) {
  ChatMessage line{};
  line.kind = CHAT_KIND_LINE;
  line.name_colour = RGB(0, 0, 255);
  line.text_colour = RGB(0, 0, 0);
  line.date_code = (2026u << 16) | (7u << 8) | 21u;
  line.seconds = 14 * 3600 + 5 * 60 + 9;
  std::snprintf(line.handle_name, sizeof line.handle_name, "%s", Sj(name_utf8));
  std::snprintf(line.text, sizeof line.text, "%s", Sj(text_utf8));
  return line;
}

std::string LogText() {
  char text[4096] = {};
  PeerChat_LogText(text, sizeof text);
  return text;
}

// The log is held in code page 932, so the UTF-8 text of the test is converted before the search.
bool Contains(const std::string& hay, const char* utf8) { return hay.find(Sj(utf8)) != std::string::npos; }

void ExpectChatGolden(const char* name) {
  HWND w = PeerChat_Window();
  ASSERT_NE(w, nullptr);
  // Lets pending paint messages run, or the picture could show the window before its last change.
  platform::Headless_RunUntilIdle();
  RECT r{};
  GetClientRect(w, &r);
  // The snapshot is of the whole desktop, so the client rectangle is moved to screen coordinates
  // before the crop; title bar and frame stay out of the comparison.
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  OffsetRect(&r, origin.x, origin.y);
  const platform::GoldenResult g = platform::Png_CompareGolden(platform::Png_Crop(platform::Png_SnapshotDesktop(), r),
                                                               std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
  EXPECT_TRUE(g.ok) << g.message;
}

// Runs the real link code against RawPeer sockets on the loopback. SetUp leaves a host that is
// ready but not started; a test starts it through StartHost or LinkUp, then sends from the raw
// peer and checks what the host did.
class PeerLinkHost : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    platform::NetTest_Reset();
    platform::NetTest_SetLoopbackOnly(true);
    // Counted before any socket of the test exists; TearDown compares against it.
    fds_before_ = platform::NetTest_OpenFdCount();
    Net_ResetSocketLayer();
    Net_ResetState();
    PeerLink_Reset();
    NetDialogs_Reset();
    Lockstep = LockstepState{};
    g_script = nullptr;
    previous_host_ = Screen_InstallHost(&host_);
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ZRN TEST PEER OWNER";
    RegisterClassA(&wc);
    NetCtx.owner =
        CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(Net_CreateSocketWindow(1), 1);
    MSG m;
    // Removes login messages already queued, and the KillTimer below stops timer 0 of the socket
    // window, so that the start is left to the test.
    while (PeekMessageA(&m, nullptr, NET_MSG_LOGIN, NET_MSG_LOGIN, PM_REMOVE)) {
    }
    KillTimer(NetCtx.socket_window, 0);
    NetCtx.client_side = 0;
    NetCtx.direct_connection = 1;
    NetCtx.peer_address = 0;
    NetCtx.peer_port = 0;  // the kernel picks the port
    SetTimer(NetCtx.owner, kScriptTimer, 50, ScriptTick);
  }
  void TearDown() override {
    // First of all, since the script may refer to locals of the test body, which are gone by now,
    // and the calls below could still dispatch a timer tick.
    g_script = nullptr;
    // The raw peers hold descriptors as well; left open they would fail the count at the end.
    for (RawPeer* p : {&a_, &b_}) p->Close();
    PeerChat_Close();
    Net_ResetSocketLayer();
    if (NetCtx.socket_window != nullptr) DestroyWindow(NetCtx.socket_window);
    Net_CreateSocketWindow(0);
    PeerLink_Reset();
    NetDialogs_Reset();
    platform::NetTest_Reset();
    platform::Headless_Reset();
    Net_ResetState();
    Screen_InstallHost(previous_host_);
    EXPECT_EQ(platform::NetTest_OpenFdCount(), fds_before_) << "a file descriptor was left open";
  }
  // The scripts take 0 as "not listening yet" and try again at the next tick.
  static int Port() { return platform::NetTest_LocalPort(NetSock.listener.socket); }
  // Gives the loopback about 20 ms of real time to deliver, running the message loop in between.
  // Tests that need a certain result on a slow machine use PumpUntil instead.
  static void Pump() {
    for (int i = 0; i < 20; ++i) {
      platform::Headless_RunUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    platform::Headless_RunUntilIdle();
  }
  // Starts the host; `script` runs every 50 ms while the host waits.
  bool StartHost(std::function<void()> script) {
    g_script = std::move(script);
    // Does not return until the link is up or the wait is given up, so whatever the peer has to do
    // meanwhile must be in the script.
    const bool up = VsHost_Start();
    g_script = nullptr;
    return up;
  }
  // The host up with `a_` logged in.
  void LinkUp() {
    // Connects and logs in within one tick, the first at which the host listens. An ASSERT inside
    // the script leaves only the script, so the state of the link is checked again below.
    ASSERT_TRUE(StartHost([this] {
      if (a_.s == 0 && Port() != 0) {
        ASSERT_TRUE(a_.Connect(Port()));
        a_.Send(Login());
      }
    }));
    ASSERT_TRUE(Net_PeerLinkUp());
    Pump();
    // Takes in the host's login echo. Tests that count later messages clear `received` after this
    // call.
    a_.Read();
  }
  // Searches every box since the last reset, not just the latest, for exactly this text.
  static bool BoxShown(const char* utf8) {
    for (const auto& b : platform::Headless_MessageBoxLog())
      if (b.text == Sj(utf8)) return true;
    return false;
  }
  // Pumps until `done` holds, for at most about two real seconds.
  template <typename Pred>
  static bool PumpUntil(Pred done) {
    // 2000 rounds of 1 ms each, plus what the pumping takes.
    for (int i = 0; i < 2000 && !done(); ++i) {
      platform::Headless_RunUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // The messages the raw peer has received once there are `count` (small
  // messages may sit in the sender's kernel for a moment).
  static std::vector<NetMessage> ReadMessages(RawPeer& p, std::size_t count) {
    PumpUntil([&] {
      p.Read();
      return p.Messages().size() >= count;
    });
    // Pumps on after the expected number has come, so that a message too many still arrives and
    // fails the caller's check of the size.
    Pump();
    p.Read();
    return p.Messages();
  }
  // The link ended the way a lost peer ends it: the box, the socket window gone.
  void ExpectLinkEnded() {
    PumpUntil([] { return !Net_PeerLinkUp(); });
    Pump();
    EXPECT_FALSE(Net_PeerLinkUp());
    EXPECT_TRUE(BoxShown("対戦相手との接続が切断されました"));
    // Either the handle was cleared or it names a window that no longer exists; both count as
    // gone.
    EXPECT_TRUE(NetCtx.socket_window == nullptr || !IsWindow(NetCtx.socket_window));
    a_.Read();
    EXPECT_TRUE(a_.closed);
  }
  void ExpectLinkKept() {
    // Time for a wrong decision to take effect; without it the checks could pass before the data
    // was even read.
    Pump();
    EXPECT_TRUE(Net_PeerLinkUp());
    EXPECT_FALSE(BoxShown("対戦相手との接続が切断されました"));
    a_.Read();
    EXPECT_FALSE(a_.closed);
  }
  // A packet as the client sends it, in chunks.
  void SendPacket(RawPeer& p, std::uint16_t type, const void* data, std::uint32_t total) {
    auto m = std::make_unique<NetMessage>();
    for (std::uint32_t offset = 0; offset < total;) {
      const std::uint32_t n =
          Peer_BuildDataChunk(*m, CC_VSDATA, type, static_cast<const std::uint8_t*>(data), total, offset, 0);
      p.Send(*m);
      offset += n;
    }
  }

  // `a_` plays the opponent and `b_` the stranger.
  RawPeer a_, b_;
  int fds_before_ = 0;
  // The scenes the link asks the shell for.
  struct SceneHost : NullScreenHost {
    std::vector<int> scenes;
    void RequestScene(int scene) override { scenes.push_back(scene); }
  };
  // Installed in SetUp in place of the shell's host, which TearDown puts back.
  SceneHost host_;
  ScreenHost* previous_host_ = nullptr;
};

TEST_F(PeerLinkHost, TheFirstLoginBecomesTheOpponentAndIsEchoed) {
  LinkUp();
  const auto messages = ReadMessages(a_, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].header.code, CCR_VSLOGIN);
  EXPECT_EQ(messages[0].length, sizeof(NetUserRecord));
  EXPECT_EQ(NetSock.listener.socket, 0u) << "the listening socket closes once the opponent is in";
  // The peer's link entry has to name the one socket that is left, since the listener is gone.
  EXPECT_EQ(NetCtx.link_socket[NET_LINK_PEER], static_cast<std::uint32_t>(NetSock_First()->socket));
  EXPECT_EQ(NetSock_Count(), 1);
  ASSERT_NE(PeerChat_Window(), nullptr);
  char title[128] = {};
  GetWindowTextA(PeerChat_Window(), title, sizeof title);
  EXPECT_EQ(std::string(title), Sj("ルーデン２ チャット <対戦モード(サーバー側) >"));
  EXPECT_TRUE(BoxShown("対戦相手の接続を待っています") || NetWait_Window() == nullptr);
}

// The script goes one step per tick: the first client connects, the second connects, the second
// sees itself closed, and only then the first logs in. The first thus holds the place by its
// connection alone, before any login.
TEST_F(PeerLinkHost, ASecondClientIsClosedAtOnce) {
  bool second_closed = false;
  ASSERT_TRUE(StartHost([&] {
    if (Port() == 0) return;
    if (a_.s == 0) {
      ASSERT_TRUE(a_.Connect(Port()));
      return;
    }
    if (b_.s == 0) {
      ASSERT_TRUE(b_.Connect(Port()));
      return;
    }
    b_.Read();
    if (b_.closed && !second_closed) {
      second_closed = true;
      // Held back until now because a login ends the host's wait, and with it the script.
      a_.Send(Login());
    }
  }));
  EXPECT_TRUE(second_closed);
  ExpectLinkKept();
}

TEST_F(PeerLinkHost, AStrangerWhoConnectsAndClosesLeavesTheWayOpen) {
  ASSERT_TRUE(StartHost([&] {
    if (Port() == 0) return;
    if (b_.s == 0) {
      ASSERT_TRUE(b_.Connect(Port()));
      b_.Close();
      // Not a socket, just a mark that the stranger has had its turn, so that the next tick goes
      // on to the real opponent.
      b_.s = 1;  // done
      return;
    }
    if (a_.s == 0) {
      ASSERT_TRUE(a_.Connect(Port()));
      a_.Send(Login());
    }
  }));
  // Takes the mark away before TearDown, which would otherwise close a socket numbered 1.
  b_.s = 0;
  ExpectLinkKept();
}

TEST_F(PeerLinkHost, ASilentConnectionIsClosedAfter30Seconds) {
  DWORD connected_at = 0, closed_at = 0;
  ASSERT_TRUE(StartHost([&] {
    if (Port() == 0) return;
    if (b_.s == 0) {
      ASSERT_TRUE(b_.Connect(Port()));
      connected_at = GetTickCount();
      return;
    }
    if (closed_at == 0) {
      b_.Read();
      if (b_.closed) {
        // The opponent comes only after the close, which also shows that the host still listens
        // after dropping a silent connection.
        closed_at = GetTickCount();
        ASSERT_TRUE(a_.Connect(Port()));
        a_.Send(Login());
      }
    }
  }));
  // Still 0 if the host never closed the stranger; the differences below would then mean nothing.
  ASSERT_NE(closed_at, 0u);
  EXPECT_GE(closed_at - connected_at, 30000u);
  // 1.5 seconds of slack, since the close is noticed at a tick of the script and not at the moment
  // it happens.
  EXPECT_LE(closed_at - connected_at, 31500u);
  ExpectLinkKept();
}

TEST_F(PeerLinkHost, NoLoginFor180SecondsAsksAndOkWaitsAFullRoundAgain) {
  // The two answers are used in order: OK after the first 180 seconds starts a second full round,
  // Cancel after that ends the wait.
  platform::Headless_QueueMessageBoxAnswer(IDOK);
  platform::Headless_QueueMessageBoxAnswer(IDCANCEL);
  const DWORD start = GetTickCount();
  EXPECT_FALSE(StartHost([] {}));
  const DWORD waited = GetTickCount() - start;
  int asked = 0;
  for (const auto& b : platform::Headless_MessageBoxLog()) asked += b.caption == Sj("対戦相手の反応なし");
  EXPECT_EQ(asked, 2);
  // Two rounds of 180 seconds are 360000 ms. A second round that continued the old count instead
  // of starting afresh would end well before that.
  EXPECT_GE(waited, 360000u);
  EXPECT_LE(waited, 362000u);
  EXPECT_EQ(NetCtx.mode, NET_MODE_INFO);
  EXPECT_TRUE(NetCtx.socket_window == nullptr || !IsWindow(NetCtx.socket_window));
}

// ---- The chat: the host relays

TEST_F(PeerLinkHost, TheHostEchoesTheClientsLineAndLogsIt) {
  LinkUp();
  // Drops the login echo, so the chat message is the first and only one to be counted.
  a_.received.clear();
  NetMessage m{};
  Peer_BuildChat(m, CC_CHATMSG, Line("クライアント", "よろしくお願いします"));
  a_.Send(m);
  Pump();
  a_.Read();
  const auto messages = ReadMessages(a_, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].header.code, CCR_VSCHAT);
  ChatMessage echoed;
  std::memcpy(&echoed, messages[0].payload, sizeof echoed);
  EXPECT_EQ(std::string(echoed.text), Sj("よろしくお願いします"));
  EXPECT_TRUE(Contains(LogText(), "よろしくお願いします"));
  // The stamp is the one the client sent, not the host's own time.
  EXPECT_TRUE(Contains(LogText(), "[07-21 14:05]"));
  ExpectChatGolden("peer-chat-host");
}

TEST_F(PeerLinkHost, TheHostsOwnLineIsLoggedAndSentInOrder) {
  LinkUp();
  a_.received.clear();
  for (const char* text : {"一行目", "二行目"}) {
    SetWindowTextA(GetDlgItem(PeerChat_Window(), PEER_CHAT_INPUT), Sj(text));
    // Asks for the line in the input box to be sent, without going through the keyboard.
    PostMessageA(NetCtx.socket_window, CSM_REQ_CHATMSG, 0, 1);
    Pump();
  }
  a_.Read();
  const auto messages = ReadMessages(a_, 2);
  ASSERT_EQ(messages.size(), 2u);
  ChatMessage first, second;
  std::memcpy(&first, messages[0].payload, sizeof first);
  std::memcpy(&second, messages[1].payload, sizeof second);
  EXPECT_EQ(std::string(first.text), Sj("一行目"));
  EXPECT_EQ(std::string(second.text), Sj("二行目"));
  const std::string log = LogText();
  // The log must have the lines in the order in which they went out to the peer.
  EXPECT_LT(log.find(Sj("一行目")), log.find(Sj("二行目")));
  char input[64] = {};
  GetWindowTextA(GetDlgItem(PeerChat_Window(), PEER_CHAT_INPUT), input, sizeof input);
  // The box is emptied after a send, or the next request would send the same line again.
  EXPECT_STREQ(input, "");
}

TEST_F(PeerLinkHost, EnterSendsTheLineOnceButNotWhileTheInputMethodComposes) {
  LinkUp();
  a_.received.clear();
  platform::Headless_SetAppActive(true);
  HWND input = GetDlgItem(PeerChat_Window(), PEER_CHAT_INPUT);
  SetFocus(input);
  SetWindowTextA(input, Sj("かな"));
  // Puts an unfinished composition on the input box, so the Enter that follows must go to the
  // input method and not to the chat.
  platform::Headless_ImeEditing("よ");
  Pump();
  platform::Headless_KeyPress(VK_RETURN);
  Pump();
  a_.Read();
  EXPECT_TRUE(a_.Messages().empty()) << "Enter belongs to the composition";
  platform::Headless_ImeEditing("");
  Pump();
  // The text is set again so that the line sent does not depend on what the composition left in
  // the box.
  SetWindowTextA(input, Sj("かな"));
  platform::Headless_KeyPress(VK_RETURN);
  const auto messages = ReadMessages(a_, 1);
  ASSERT_EQ(messages.size(), 1u);
  ChatMessage line;
  // A single message with exactly this text shows that one key press did not send the line twice.
  std::memcpy(&line, messages[0].payload, sizeof line);
  EXPECT_EQ(std::string(line.text), Sj("かな"));
}

TEST_F(PeerLinkHost, ChatFromAStrangerIsNotTaken) {
  NetMessage chat{};
  Peer_BuildChat(chat, CC_CHATMSG, Line("だれか", "割り込み"));
  ASSERT_TRUE(StartHost([&] {
    if (Port() == 0) return;
    if (a_.s == 0) {
      ASSERT_TRUE(a_.Connect(Port()));
      a_.Send(chat);  // before any login: nobody's line
      // On the same connection right behind the chat line, so the host has read the line by the
      // time the login brings the link up.
      a_.Send(Login());
    }
  }));
  Pump();
  EXPECT_FALSE(Contains(LogText(), "割り込み"));
}

// ---- The team exchange of scene 9120

TEST_F(PeerLinkHost, TheHostTakesTheClientsSeedAndTeamAndSendsItsOwnInSixChunks) {
  LinkUp();
  a_.received.clear();
  auto theirs = ValidTeam(0xABCD1234u, 'C');
  bool sent = false;
  // Runs while Net_ExchangeTeamData waits for the client's team, and sends it just once.
  g_script = [&] {
    if (!sent) SendPacket(a_, PEER_TYPE_TEAM, theirs.get(), sizeof *theirs);
    sent = true;
  };
  PeerSendTeam.school[13] = 'H';
  // Values left from an earlier match: the exchange has to clear them, which the checks for 0
  // below confirm.
  Lockstep.receive_step = 9;
  Lockstep.own_ready[3] = 1;
  ASSERT_EQ(Net_ExchangeTeamData(), 0);
  g_script = nullptr;
  EXPECT_EQ(*Peer_MatchRecords().seed, 0xABCD1234u);
  EXPECT_EQ(Peer_MatchRecords().setup[3], 7);
  // 1 on the host; the client's test expects 0 in the same place.
  EXPECT_EQ(Peer_MatchRecords().setup[4], 1);
  EXPECT_EQ(Lockstep.receive_step, 0);
  EXPECT_EQ(Lockstep.own_ready[3], 0);
  EXPECT_EQ(MatchTeam_Slot(MATCH_SLOT_A).school.name[0], 'C') << "the client's team bats first";
  EXPECT_EQ(MatchTeam_Slot(MATCH_SLOT_B).school.name[0], 'H');
  std::vector<std::uint32_t> chunks;
  const auto mine = Reassemble(ReadMessages(a_, 6), &chunks);
  ASSERT_NE(mine, nullptr);
  // Five full chunks and the rest: 5 * 10000 + 8985 = 58985 bytes, the size of the whole team
  // block.
  EXPECT_EQ(chunks, (std::vector<std::uint32_t>{10000, 10000, 10000, 10000, 10000, 8985}));
  // The host sends its own team with the client's seed in it, so both sides end up with the same
  // one.
  EXPECT_EQ(mine->seed, 0xABCD1234u);
  EXPECT_EQ(mine->school[13], 'H');
}

TEST_F(PeerLinkHost, TheExchangeGivesUpWhenTheLinkDrops) {
  LinkUp();
  // The peer hangs up during the exchange; the call must return -1 and not go on waiting for a
  // team.
  g_script = [&] { a_.Close(); };
  EXPECT_EQ(Net_ExchangeTeamData(), -1);
  g_script = nullptr;
  EXPECT_FALSE(Net_PeerLinkUp());
}

// ---- Once the link is up: what ends it and what it shrugs off

TEST_F(PeerLinkHost, AChunkWithoutItsFirstFlagEndsTheLink) {
  LinkUp();
  const OrderCommand c = Peer_MakeOrder(3, 0);
  auto m = std::make_unique<NetMessage>();
  // A correct 8-byte order that fits in one chunk, so the flag cleared on the next line is the
  // only thing wrong with it.
  Peer_BuildDataChunk(*m, CC_VSDATA, PEER_TYPE_ORDER, reinterpret_cast<const std::uint8_t*>(&c), 8, 0, 0);
  m->header.word16 = 0;
  a_.Send(*m);
  ExpectLinkEnded();
}

TEST_F(PeerLinkHost, AChunkLongerThanWhatIsMissingEndsTheLink) {
  LinkUp();
  std::vector<std::uint8_t> bytes(sizeof(PeerTeamData), 0);
  auto m = std::make_unique<NetMessage>();
  Peer_BuildDataChunk(*m, CC_VSDATA, PEER_TYPE_TEAM, bytes.data(), sizeof(PeerTeamData), 0, 0);
  for (int i = 0; i < 5; ++i) {
    // The same chunk goes out five times, marked as first only once, so the other four count as
    // its continuation. That makes 50000 of the 58985 bytes.
    m->header.word16 = i == 0 ? PEER_CHUNK_FIRST : 0;
    a_.Send(*m);
  }
  // 8,985 bytes are missing; a full chunk of 10,000 is more.
  a_.Send(*m);
  ExpectLinkEnded();
  EXPECT_EQ(Lockstep.team_data_received, 0);
}

TEST_F(PeerLinkHost, TeamDataOfTheWrongLengthEndsTheLink) {
  LinkUp();
  // One byte short. The chunks themselves are in order and the packet completes; it is the length
  // of the whole that is refused.
  std::vector<std::uint8_t> bytes(sizeof(PeerTeamData) - 1, 0);
  SendPacket(a_, PEER_TYPE_TEAM, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  ExpectLinkEnded();
  EXPECT_EQ(Lockstep.team_data_received, 0);
}

TEST_F(PeerLinkHost, ATeamWithAnUnknownRegisteredMemberIsRefused) {
  LinkUp();
  auto team = ValidTeam(1, 'A');
  // Entry 5 of the registered list, set to a value that is no player and no permitted mark.
  team->school[984 + 5] = 60;
  SendPacket(a_, PEER_TYPE_TEAM, team.get(), sizeof *team);
  ExpectLinkEnded();
  // This box comes in addition to the one about the lost connection, so the user learns why the
  // match ended.
  EXPECT_TRUE(BoxShown("対戦相手のデータに異常があるため対戦できません"));
  EXPECT_EQ(Lockstep.team_data_received, 0);
}

TEST_F(PeerLinkHost, The513thOrderCommandEndsTheLink) {
  LinkUp();
  for (int i = 0; i < LOCKSTEP_QUEUE; ++i) {
    const OrderCommand c = Peer_MakeOrder(static_cast<std::int8_t>(i % 16), static_cast<std::uint32_t>(i));
    SendPacket(a_, PEER_TYPE_ORDER, &c, sizeof c);
    // Lets the host read as the orders come in, so they do not pile up in the socket.
    if (i % 32 == 0) Pump();
  }
  // The queue must be exactly full, with the link still up, before the one order too many is sent.
  Pump();
  ASSERT_TRUE(Net_PeerLinkUp());
  EXPECT_EQ(Lockstep.command_count, 2 * LOCKSTEP_QUEUE);
  const OrderCommand extra = Peer_MakeOrder(1, 999);
  SendPacket(a_, PEER_TYPE_ORDER, &extra, sizeof extra);
  ExpectLinkEnded();
  EXPECT_EQ(Lockstep.command_count, 2 * LOCKSTEP_QUEUE);
}

TEST_F(PeerLinkHost, AFieldingAssignmentOutsideTheTeamEndsTheLink) {
  LinkUp();
  TacticsBlock b{};
  b.code = 52;
  for (int i = 0; i < 9; ++i) b.args[i] = static_cast<std::uint8_t>(i);
  // The other entries are 0 to 8 and valid, so this one alone causes the fault.
  b.args[4] = 50;
  SendPacket(a_, PEER_TYPE_TACTICS, &b, sizeof b);
  ExpectLinkEnded();
}

TEST_F(PeerLinkHost, ASyncOfAnotherKindIsIgnored) {
  LinkUp();
  a_.received.clear();
  SyncBlock s{};
  s.kind = 3;
  SendPacket(a_, PEER_TYPE_SYNC, &s, sizeof s);
  ExpectLinkKept();
  EXPECT_TRUE(a_.Messages().empty()) << "no answer to a kind the link does not know";
}

TEST_F(PeerLinkHost, ControlCodesAndSyncQueriesAreHandledAndAnswered) {
  LinkUp();
  a_.received.clear();
  NetMessage control{};
  Peer_BuildControl(control, CC_VSCONTROL, PEER_CONTROL_START);
  a_.Send(control);
  // Set before the ready code is pumped in, because that code marks the opponent ready at the
  // current receive step, here 4.
  Lockstep.receive_step = 4;
  Lockstep.own_ready[4] = 1;
  Peer_BuildControl(control, CC_VSCONTROL, PEER_CONTROL_READY);
  a_.Send(control);
  // The ready code must have been handled before the query arrives. Both flags of step 4 are then
  // set, so the answer is 1 and the step becomes 5.
  Pump();
  const SyncBlock query = Peer_MakeSyncQuery();
  SendPacket(a_, PEER_TYPE_SYNC, &query, sizeof query);
  PumpUntil([] { return Lockstep.receive_step != 4; });  // a loaded machine may take a while
  ExpectLinkKept();
  EXPECT_EQ(Lockstep.handshake & 2, 2);
  EXPECT_EQ(Lockstep.receive_step, 5);
  const auto messages = ReadMessages(a_, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].header.code, CCR_VSDATA);
  EXPECT_EQ(messages[0].header.param, PEER_TYPE_SYNC);
  // The first two payload bytes of a sync block are its kind and its answer: 2 for an answer, 1
  // for yes.
  EXPECT_EQ(messages[0].payload[0], 2);
  EXPECT_EQ(messages[0].payload[1], 1);
}

TEST_F(PeerLinkHost, AControlCodeGoesOutWithOnlyTheCodeBehindTheHeader) {
  LinkUp();
  a_.received.clear();
  EXPECT_EQ(Net_SendControlCode(80), 0);
  Pump();
  a_.Read();
  const auto messages = ReadMessages(a_, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].header.code, CCR_VSCONTROL);
  EXPECT_EQ(messages[0].header.param, PEER_CONTROL_KIND);
  EXPECT_EQ(messages[0].header.control, 80u);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&messages[0].header);
  // Bytes 28 to 63 of the header must go out as zero, so nothing left over in memory is sent
  // along.
  for (int i = 28; i < 64; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

// ---- The client side against a raw host

class PeerLinkClient : public PeerLinkHost {
 protected:
  void SetUp() override {
    PeerLinkHost::SetUp();
    NetCtx.client_side = 1;
    NetCtx.peer_address = inet_addr("127.0.0.1");
  }
  void TearDown() override {
    // Before the base TearDown, whose descriptor count would otherwise include this socket.
    if (listener_ != 0) closesocket(listener_);
    listener_ = 0;
    PeerLinkHost::TearDown();
  }
  // A listening socket of the test; its port.
  int Listen(int port = 0) {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    EXPECT_EQ(bind(listener_, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(listen(listener_, 4), 0);
    WSAAsyncSelect(listener_, NetCtx.owner, kQuietMessage, 0);
    // With port 0 the system picks a free one, so the number has to be asked for after the bind.
    return platform::NetTest_LocalPort(listener_);
  }
  // Accepts the client once it has connected.
  bool Accept() {
    // True at every call once the client is in, so a script can call this at each tick and go on
    // from there. The listener does not block, so before that the answer is simply false.
    if (a_.s != 0) return true;
    const SOCKET c = accept(listener_, nullptr, nullptr);
    if (c == INVALID_SOCKET) return false;
    a_.s = c;
    WSAAsyncSelect(c, NetCtx.owner, kQuietMessage, 0);
    return true;
  }
  // The host's side of a login: the echo once CC_LOGIN has come.
  bool AnswerLogin() {
    a_.Read();
    for (const NetMessage& m : a_.Messages()) {
      // Messages() returns the login again at every tick; the flag keeps the reply to one.
      if (m.header.code != CC_LOGIN || answered_) continue;
      NetMessage reply{};
      NetUserRecord user{};
      Peer_BuildLogin(reply, CCR_VSLOGIN, user);
      a_.Send(reply);
      answered_ = true;
    }
    return answered_;
  }
  SOCKET listener_ = 0;
  bool answered_ = false;
};

TEST_F(PeerLinkClient, TheClientLogsInAndOpensItsChatWindow) {
  NetCtx.peer_port = Listen();
  g_script = [this] {
    if (Accept()) AnswerLogin();
  };
  ASSERT_TRUE(VsClient_Start());
  g_script = nullptr;
  EXPECT_TRUE(Net_PeerLinkUp());
  ASSERT_NE(PeerChat_Window(), nullptr);
  char title[128] = {};
  GetWindowTextA(PeerChat_Window(), title, sizeof title);
  EXPECT_EQ(std::string(title), Sj("ルーデン２ チャット <対戦モード(クライアント側) >"));
  // Exactly one request for the match scene, no more.
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_INTERNET_MATCH});
}

TEST_F(PeerLinkClient, AClientBeforeItsHostIsAskedAndLogsInOnTheRetry) {
  // The first connect is refused, as before the host listens; the retry
  // finds the host.
  NetCtx.peer_port = Listen();
  // Makes just the next connect fail; the one after it reaches the test's listener.
  platform::NetTest_FailNext(platform::NetCall::Connect, WSAECONNREFUSED);
  platform::Headless_QueueMessageBoxAnswer(IDOK);  // 送信ができませんでした
  platform::Headless_QueueMessageBoxAnswer(IDOK);  // ログインエラー: reconnect
  g_script = [this] {
    if (Accept()) AnswerLogin();
  };
  ASSERT_TRUE(VsClient_Start());
  g_script = nullptr;
  const auto& log = platform::Headless_MessageBoxLog();
  // One box for the failed send and one for the login question; a third would mean that the retry
  // had failed too.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, Sj("送信ができませんでした"));
  EXPECT_EQ(log[1].caption, Sj("ログインエラー"));
  EXPECT_TRUE(Net_PeerLinkUp());
  EXPECT_TRUE(answered_);
}

TEST_F(PeerLinkClient, CancelAtTheLoginQuestionEndsTheModeOnce) {
  NetCtx.peer_port = Listen();
  platform::NetTest_FailNext(platform::NetCall::Connect, WSAECONNREFUSED);
  platform::Headless_QueueMessageBoxAnswer(IDOK);      // 送信ができませんでした
  platform::Headless_QueueMessageBoxAnswer(IDCANCEL);  // ログインエラー
  // No script is set because the refused connect never reaches the listener, and Cancel prevents a
  // second try.
  EXPECT_FALSE(VsClient_Start());
  EXPECT_EQ(NetCtx.mode, NET_MODE_INFO);
  EXPECT_TRUE(NetCtx.socket_window == nullptr || !IsWindow(NetCtx.socket_window));
  EXPECT_EQ(platform::Headless_MessageBoxLog().size(), 2u);
}

TEST_F(PeerLinkClient, ALinkThatDropsBeforeTheAnswerEndsTheWait) {
  NetCtx.peer_port = Listen();
  g_script = [this] {
    if (!Accept()) return;
    a_.Read();
    // Closes without an echo, so the client has sent its login but never gets the answer it waits
    // for.
    if (!a_.Messages().empty()) a_.Close();  // the login came: hang up
  };
  EXPECT_FALSE(VsClient_Start());
  g_script = nullptr;
  EXPECT_FALSE(Net_PeerLinkUp());
  EXPECT_TRUE(NetCtx.socket_window == nullptr || !IsWindow(NetCtx.socket_window));
}

TEST_F(PeerLinkClient, TheClientsLineShowsOnlyWhenTheHostEchoesIt) {
  NetCtx.peer_port = Listen();
  std::snprintf(NetCtx.own.user.handle_name, sizeof NetCtx.own.user.handle_name, "%s", Sj("みなみ"));
  g_script = [this] {
    if (Accept()) AnswerLogin();
  };
  ASSERT_TRUE(VsClient_Start());
  g_script = nullptr;
  Pump();
  a_.received.clear();
  SetWindowTextA(GetDlgItem(PeerChat_Window(), PEER_CHAT_INPUT), Sj("はじめまして"));
  PostMessageA(NetCtx.socket_window, CSM_REQ_CHATMSG, 0, 0);
  Pump();
  a_.Read();
  const auto messages = ReadMessages(a_, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].header.code, CC_CHATMSG);
  // The client does not log its own line when sending it. Both sides then show the lines in the
  // order in which the host relayed them.
  EXPECT_FALSE(Contains(LogText(), "はじめまして")) << "not before the host's echo";
  ChatMessage line;
  std::memcpy(&line, messages[0].payload, sizeof line);
  EXPECT_EQ(std::string(line.handle_name), Sj("みなみ"));
  // The host echoes it (with a stamp of its own for a steady picture).
  ChatMessage echo = Line("みなみ", "はじめまして");
  NetMessage reply{};
  Peer_BuildChat(reply, CCR_VSCHAT, echo);
  a_.Send(reply);
  // Waits on the log itself, since the arrival of the echo takes a varying time.
  EXPECT_TRUE(PumpUntil([] { return Contains(LogText(), "はじめまして"); }));
  ExpectChatGolden("peer-chat-client");
}

TEST_F(PeerLinkClient, ADanglingLeadByteIsNotSentAndAnEmptyLineSendsNothing) {
  NetCtx.peer_port = Listen();
  g_script = [this] {
    if (Accept()) AnswerLogin();
  };
  ASSERT_TRUE(VsClient_Start());
  g_script = nullptr;
  Pump();
  a_.received.clear();
  HWND input = GetDlgItem(PeerChat_Window(), PEER_CHAT_INPUT);
  // 238 + 2 = 240 bytes, one more than is taken. Sending the cut character would pass on half of a
  // two-byte code, so the line ends after the 238 letters.
  std::string text(238, 'a');
  text += Sj("あ");  // 238 + 2 bytes: only the lead byte fits the 239 taken
  SetWindowTextA(input, text.c_str());
  PostMessageA(NetCtx.socket_window, CSM_REQ_CHATMSG, 0, 0);
  Pump();
  PostMessageA(NetCtx.socket_window, CSM_REQ_CHATMSG, 0, 0);  // the box is empty now
  Pump();
  a_.Read();
  const auto messages = ReadMessages(a_, 1);
  // One message for two requests: the second found nothing to send.
  ASSERT_EQ(messages.size(), 1u);
  ChatMessage line;
  std::memcpy(&line, messages[0].payload, sizeof line);
  EXPECT_EQ(std::string(line.text), std::string(238, 'a'));
}

TEST_F(PeerLinkClient, TheClientDrawsTheSeedSendsFirstAndBatsFirst) {
  NetCtx.peer_port = Listen();
  g_script = [this] {
    if (Accept()) AnswerLogin();
  };
  ASSERT_TRUE(VsClient_Start());
  Pump();
  a_.received.clear();
  PeerSendTeam.school[13] = 'C';
  std::unique_ptr<PeerTeamData> got;
  g_script = [&] {
    // The script goes on ticking after the reply has gone out; this keeps it from replying twice.
    if (got != nullptr) return;
    a_.Read();
    // A fresh list for each attempt, because Reassemble starts over from the first message and
    // would otherwise add the same lengths again.
    std::vector<std::uint32_t> chunks;
    got = Reassemble(a_.Messages(), &chunks);
    if (got == nullptr) return;
    EXPECT_EQ(chunks, (std::vector<std::uint32_t>{10000, 10000, 10000, 10000, 10000, 8985}));
    // The host's team goes back with the seed the client drew, as a real host would send it.
    auto reply = ValidTeam(got->seed, 'H');
    auto m = std::make_unique<NetMessage>();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply.get());
    for (std::uint32_t offset = 0; offset < sizeof *reply;) {
      // CCR_VSDATA because this is the host's side; SendPacket would use the client's code.
      offset += Peer_BuildDataChunk(*m, CCR_VSDATA, PEER_TYPE_TEAM, bytes, sizeof *reply, offset, 0);
      a_.Send(*m);
    }
  };
  ASSERT_EQ(Net_ExchangeTeamData(), 0);
  g_script = nullptr;
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(*Peer_MatchRecords().seed, got->seed);
  EXPECT_EQ(got->school[13], 'C');
  EXPECT_EQ(Peer_MatchRecords().setup[3], 7);
  EXPECT_EQ(Peer_MatchRecords().setup[4], 0);
  // The same slots as in the host's test, so both programs agree on who bats first.
  EXPECT_EQ(MatchTeam_Slot(MATCH_SLOT_A).school.name[0], 'C') << "the client's team bats first";
  EXPECT_EQ(MatchTeam_Slot(MATCH_SLOT_B).school.name[0], 'H');
}

}  // namespace
