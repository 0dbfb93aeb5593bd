// Two copies of the real program meet over a direct link on 127.0.0.1: the
// program in this process and a second one run headless as a child, each on
// a saved club of its own, each typing its kernel-chosen port in the user
// box. The roads: the direct link through the handshake and the team
// exchange into the match, a client that starts before its host, a host
// nobody joins, a match agreed in the lobby of zrn-lobbyd, the chat, and a
// link lost during the handshake and during the exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sstream>
#include <thread>

#include "app/shell/command_enable.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/program_host.h"
#include "data/match_teams.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "net/chat.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/member_dialogs.h"
#include "net/peer_chat.h"
#include "net/peer_data.h"
#include "net/socket_window.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/png.h"
#include "platform/win_kernel.h"
#include "platform/win_controls.h"
#include "screens/commands/command_screen.h"
#include "screens/info/starting_order.h"
#include "screens/title/selectdata.h"
#include "tests/app/free_port.h"
#include "tests/app/peer_programs.h"
#include "tests/app/running_program.h"

namespace {

using peer_programs::ActiveBoxWith;
using peer_programs::Boxes;
using peer_programs::BoxLines;
using peer_programs::ChildScript;
using peer_programs::WaitText;

constexpr int kSetupKindByte = 3;  // MatchKind's byte of MatchSetup
constexpr const char* kOwnSchoolName = "青葉";
constexpr const char* kChildSchoolName = "緑丘";

int BoxesCaptioned(const char* utf8) {
  int n = 0;
  for (const auto& box : platform::Headless_MessageBoxLog()) n += box.caption == Sj(utf8);
  return n;
}

std::string ChatLog() {
  char text[4096] = {};
  PeerChat_LogText(text, sizeof text);
  return text;
}

std::string Caption(HWND w) {
  char text[256] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

// This program's trace lines (the debug output), while a test keeps them.
std::string& OwnTrace() {
  static std::string trace;
  return trace;
}
void KeepTrace(const char* text) { OwnTrace() += text; }

// The trace lines of one way ("sent" or "received") of the team data's
// chunks, and the bytes they carried.
struct ChunkCount {
  int chunks = 0;
  long bytes = 0;
};
ChunkCount TeamChunks(const std::string& trace, const char* way) {
  const std::string mark = std::string("//peer chunk ") + way + " ID(" + std::to_string(PEER_TYPE_TEAM) + ") SIZE(";
  ChunkCount c;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    ++c.chunks;
    c.bytes += std::strtol(line.c_str() + at + mark.size(), nullptr, 10);
  }
  return c;
}

class PeerRoadTest : public RunningProgramTest {
 protected:
  PeerRoadTest() : RunningProgramTest("zrn_peer_road_") {}
  void SetUp() override {
    peer_programs::UseLoopbackNetwork();
    RunningProgramTest::SetUp();
    if (HasFatalFailure()) return;
    child_root_ = folder_.root + "-other";
    // The other program's club first, copied into its folder; then this
    // program's own, left loaded.
    ASSERT_NO_FATAL_FAILURE(peer_programs::SaveClub(kChildSchoolName));
    peer_programs::CopySavedFolders(folder_.root, child_root_);
    ASSERT_NO_FATAL_FAILURE(peer_programs::SaveClub(kOwnSchoolName));
    InternetMatchSlot = 1;
    platform::Headless_SetPace(1);
    platform::Headless_ClearMessageBoxLog();
    // Notes every text the wait box shows, whatever step runs.
    platform::PumpHook hook;
    hook.context = this;
    hook.poll = [](void* self, std::uint64_t) {
      auto* t = static_cast<PeerRoadTest*>(self);
      const std::string text = WaitText();
      if (!text.empty() && (t->waits_.empty() || t->waits_.back() != text)) t->waits_.push_back(text);
    };
    hook.next_deadline = [](void*) { return platform::Headless_NowMs() + 20; };
    watch_ = platform::Pump_AddHook(hook);
  }
  void TearDown() override {
    Debug_SetOutputSink(nullptr);
    OwnTrace().clear();
    script_.Stop();
    if (watch_ >= 0) platform::Pump_RemoveHook(watch_);
    child_.Kill();
    platform::Headless_SetPace(0);
    RunningProgramTest::TearDown();
    peer_programs::LeaveLoopbackNetwork(child_root_);
  }
  // Runs the program until `done` or 90 seconds of real time.
  template <class Pred>
  bool RunFor(Pred done, int seconds = 90) {
    return RunningProgramTest::RunFor(done, seconds);
  }
  // The internet mode as the data select starts it on the saved slot: the
  // mode runs inside the call while the script's steps drive it.
  void StartMode() {
    script_.Start();
    Program_ScreenHost().StartInternetMode();
  }
  bool StartChild(const std::string& script, const std::vector<std::string>& env = {}) {
    return child_.Start(child_root_, script, env);
  }
  bool ChildSaid(const char* utf8) const { return BoxLines(child_.Log(), utf8) > 0; }
  // The user box: the handle name, the own port, the direct tick, OK.
  void TypeUser(const char* name, int port, bool direct) {
    script_.Add(
        "the user box", [] { return ActiveBoxWith(NET_ID_HANDLE) != nullptr; },
        [name, port, direct] {
          HWND box = ActiveBoxWith(NET_ID_HANDLE);
          SetDlgItemTextA(box, NET_ID_HANDLE, name);
          SetDlgItemInt(box, NET_ID_PORT, static_cast<UINT>(port), FALSE);
          if (direct) CheckDlgButton(box, NET_ID_DIRECT_CHECK, BST_CHECKED);
          PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
  }
  // The direct box: the other program at 127.0.0.1 on `port`.
  void TypeDirect(int port) {
    script_.Add(
        "the direct box", [] { return ActiveBoxWith(NET_ID_PEER_ADDRESS) != nullptr; },
        [port] {
          HWND box = ActiveBoxWith(NET_ID_PEER_ADDRESS);
          SendDlgItemMessageA(box, NET_ID_PEER_ADDRESS, IPM_SETADDRESS, 0, MAKEIPADDRESS(127, 0, 0, 1));
          SetDlgItemInt(box, NET_ID_PORT, static_cast<UINT>(port), FALSE);
          PostMessageA(box, WM_COMMAND, NET_ID_DIRECT_OK, 0);
        });
  }
  // The uniform numbers and the starting order, each taken with its OK.
  void AcceptStartingOrder() {
    script_.Add(
        "the uniform numbers", [] { return IsWindowVisible(Holder(HOLDER_SEBANGO).client) != FALSE; },
        [] { PostMessageA(Holder(HOLDER_SEBANGO).client, WM_COMMAND, COMMAND_OK, 0); });
    script_.Add(
        "the starting order", [] { return IsWindowVisible(Holder(HOLDER_STARTING_MEMBER).client) != FALSE; },
        [] { PostMessageA(Holder(HOLDER_STARTING_MEMBER).client, WM_COMMAND, STARTING_MEMBER_CMD_OK, 0); });
  }
  // Two kernel-chosen ports, this program's first: the smaller one hosts.
  void ChoosePorts(bool this_hosts) {
    int a = FreePort(), b = FreePort();
    while (b == a) b = FreePort();
    own_port_ = this_hosts ? std::min(a, b) : std::max(a, b);
    child_port_ = this_hosts ? std::max(a, b) : std::min(a, b);
  }
  // The child's road over the direct link to this program.
  ChildScript ChildDirect() const {
    ChildScript s;
    s.EnterInternetMode().UserBox("bee", child_port_, true).DirectBox(own_port_);
    return s;
  }
  // The mode ended once, back at the top menu.
  void ExpectEnded() {
    ASSERT_TRUE(RunFor([] { return Boxes("インターネットモードは終了しました") > 0; }, 120)) << script_.Waiting();
    RunTurns(50);
    EXPECT_EQ(Boxes("インターネットモードは終了しました"), 1);
    EXPECT_EQ(NetCtx.socket_window, nullptr);
    EXPECT_NE(Holder(HOLDER_TOPMENU).frame, nullptr);
    EXPECT_EQ(platform::NetTest_OpenSockets(), 0);
  }
  // Holds the script until the other program, the host, has shown its own
  // "設定完了" and had half a second to start listening.
  void WaitForTheOtherHost() {
    script_.Add("the other program hosts", [this] {
      if (!ChildSaid("こちらがサーバー側の設定になります")) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      return true;
    });
  }
  // The direct link typed on this side, the other program started with
  // `child` when it must be: a client starts only after its host has shown
  // its own "設定完了", so the client's 接続 finds it listening; a host
  // starts the other program once it waits for it.
  void LinkDirect(bool hosts, const ChildScript& child) {
    if (!hosts) {
      ASSERT_TRUE(StartChild(child.Text()));
      WaitForTheOtherHost();
    }
    TypeUser("aki", own_port_, true);
    TypeDirect(child_port_);
    if (hosts) {
      script_.Add(
          "this host waits", [] { return WaitText() == Sj("対戦相手の接続を待っています"); },
          [this, &child] { ASSERT_TRUE(StartChild(child.Text())); });
    }
  }
  bool Waited(const char* utf8) const {
    return std::find(waits_.begin(), waits_.end(), Sj(utf8)) != waits_.end();
  }

  PumpScript script_;
  ProgramChild child_;
  std::string child_root_;
  int own_port_ = 0;
  int child_port_ = 0;
  int watch_ = -1;
  std::vector<std::string> waits_;
};

// --- The direct link, from either side ------------------------------------------------------

struct DirectCase {
  const char* name;
  bool this_hosts;
};

class PeerDirectRoadTest : public PeerRoadTest, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(PeerDirectRoadTest, TheLinkRunsTheHandshakeAndTheExchangeIntoTheMatch) {
  const bool hosts = GetParam().this_hosts;
  ChoosePorts(hosts);
  ChildScript child = ChildDirect();
  child.Line(std::string("wait-caption ") +
             (hosts ? "チャット <対戦モード(クライアント側) >" : "チャット <対戦モード(サーバー側) >"));
  child.AcceptStartingOrder();
  ASSERT_NO_FATAL_FAILURE(LinkDirect(hosts, child));
  script_.Add("the link is up and the chat window open", [] { return PeerChat_Window() != nullptr; });
  AcceptStartingOrder();
  OwnTrace().clear();
  Debug_SetOutputSink(KeepTrace);
  StartMode();
  ASSERT_TRUE(RunFor([] { return SceneState == SCENE_MATCH; }, 150))
      << script_.Waiting() << "\nscene " << SceneState << "\n" << child_.Log();

  // The team data crossed as six chunks each way (five of 10,000 bytes and
  // one of 8,985), as each program's trace shows. The other program may
  // still be taking in the last of this one's team.
  const long team_bytes = static_cast<long>(sizeof(PeerTeamData));
  RunFor([this] { return TeamChunks(child_.Log(), "received").chunks >= 6; }, 30);
  const std::string child_log = child_.Log();
  const struct {
    const char* who;
    const std::string& trace;
    const char* way;
  } ways[] = {{"this program", OwnTrace(), "sent"},
              {"this program", OwnTrace(), "received"},
              {"the other program", child_log, "sent"},
              {"the other program", child_log, "received"}};
  for (const auto& w : ways) {
    const ChunkCount c = TeamChunks(w.trace, w.way);
    EXPECT_EQ(c.chunks, 6) << w.who << " " << w.way;
    EXPECT_EQ(c.bytes, team_bytes) << w.who << " " << w.way;
  }

  // Each side's own "設定完了", the host's wait.
  EXPECT_EQ(BoxesCaptioned("設定完了"), 1);
  EXPECT_EQ(Boxes(hosts ? "こちらがサーバー側の設定になります" : "こちらがクライアント側の設定になります"), 1);
  EXPECT_TRUE(ChildSaid(hosts ? "こちらがクライアント側の設定になります" : "こちらがサーバー側の設定になります"))
      << child_.Log();
  EXPECT_EQ(Waited("対戦相手の接続を待っています"), hosts);
  // The chat window's title by side (the other program's was waited for by
  // its script before it took its starting order).
  ASSERT_NE(PeerChat_Window(), nullptr);
  EXPECT_EQ(Caption(PeerChat_Window()), hosts ? Sj("ルーデン２ チャット <対戦モード(サーバー側) >")
                                              : Sj("ルーデン２ チャット <対戦モード(クライアント側) >"));
  // The handshake: both starts seen, both teams here.
  EXPECT_EQ(Lockstep.handshake, 3);
  EXPECT_EQ(Lockstep.team_data_received, 1);
  // The client's seed on both sides; the client's team bats first.
  EXPECT_EQ(MatchSeed, hosts ? PeerReceiveTeam.seed : PeerSendTeam.seed);
  EXPECT_EQ(PeerSendTeam.seed, PeerReceiveTeam.seed);
  EXPECT_STREQ(MatchTeam_Slot(MATCH_SLOT_A).school.name, Sj(hosts ? kChildSchoolName : kOwnSchoolName));
  EXPECT_STREQ(MatchTeam_Slot(MATCH_SLOT_B).school.name, Sj(hosts ? kOwnSchoolName : kChildSchoolName));
  EXPECT_EQ(MatchOrders.setup[kSetupKindByte], MATCH_KIND_INTERNET);
  EXPECT_EQ(MatchOrders.setup[MATCH_SETUP_USER_SIDE], hosts ? 1 : 0);
  EXPECT_EQ(BoxesCaptioned("回線切断"), 0);
  EXPECT_EQ(BoxesCaptioned("通信切断"), 0);
  EXPECT_EQ(BoxLines(child_.Log(), "通信切断"), 0) << child_.Log();
  EXPECT_EQ(BoxLines(child_.Log(), "ログインエラー"), 0) << child_.Log();
}

INSTANTIATE_TEST_SUITE_P(Sides, PeerDirectRoadTest,
                         ::testing::Values(DirectCase{"ThisProgramHosts", true}, DirectCase{"ThisProgramIsTheClient", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A client before its host, a host alone --------------------------------------------------

TEST_F(PeerRoadTest, AClientBeforeItsHostAsksAgainAndTheRetryLogsIn) {
  ChoosePorts(false);
  const std::string child = ChildDirect().Text();
  TypeUser("aki", own_port_, true);
  TypeDirect(child_port_);
  platform::Headless_QueueMessageBoxAnswer(IDOK);  // 設定完了
  platform::Headless_QueueMessageBoxAnswer(IDOK);  // 送信ができませんでした
  // The login question stays up until it is answered.
  platform::Headless_SetMessageBoxesDrawn(true);
  script_.Add(
      "the login question", [] { return Caption(GetActiveWindow()) == Sj("ログインエラー"); },
      [&] { ASSERT_TRUE(StartChild(child)); });
  script_.Add(
      "the other program hosts",
      [this] {
        if (!ChildSaid("こちらがサーバー側の設定になります")) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return true;
      },
      [] {
        platform::Headless_SetMessageBoxesDrawn(false);
        PostMessageA(GetActiveWindow(), WM_KEYDOWN, VK_RETURN, 0);  // OK: connect again
      });
  script_.Add("logged in: the chat window", [] { return PeerChat_Window() != nullptr; });
  StartMode();
  ASSERT_TRUE(RunFor([this] { return script_.Done(); })) << script_.Waiting() << "\n" << child_.Log();
  const auto& log = platform::Headless_MessageBoxLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].caption, Sj("設定完了"));
  EXPECT_EQ(log[1].text, Sj("送信ができませんでした"));
  EXPECT_EQ(log[2].caption, Sj("ログインエラー"));
  EXPECT_EQ(log[2].answer, IDOK);
  EXPECT_EQ(Caption(PeerChat_Window()), Sj("ルーデン２ チャット <対戦モード(クライアント側) >"));
  EXPECT_TRUE(Net_PeerLinkUp());
}

TEST_F(PeerRoadTest, AHostNobodyJoinsAsksEvery180SecondsAndCancelEndsTheMode) {
  // 2 x 180 virtual seconds at a hundred times real time: nobody ever
  // connects, so nothing here needs the link's own pace.
  platform::Headless_SetPace(100);
  ChoosePorts(true);
  TypeUser("aki", own_port_, true);
  TypeDirect(child_port_);
  platform::Headless_QueueMessageBoxAnswer(IDOK);      // 設定完了
  platform::Headless_QueueMessageBoxAnswer(IDOK);      // wait another 180 seconds
  platform::Headless_QueueMessageBoxAnswer(IDCANCEL);  // no more
  std::uint64_t waiting = 0, first = 0, second = 0;
  script_.Add(
      "the host waits", [] { return WaitText() == Sj("対戦相手の接続を待っています"); },
      [&] { waiting = platform::Headless_NowMs(); });
  script_.Add(
      "the first question", [] { return BoxesCaptioned("対戦相手の反応なし") == 1; },
      [&] { first = platform::Headless_NowMs(); });
  script_.Add(
      "the second question", [] { return BoxesCaptioned("対戦相手の反応なし") == 2; },
      [&] { second = platform::Headless_NowMs(); });
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_TRUE(script_.Done()) << script_.Waiting();
  EXPECT_GE(first - waiting, 180'000u);
  EXPECT_LT(first - waiting, 182'000u);
  EXPECT_GE(second - first, 180'000u) << "OK waits a full round again";
  EXPECT_LT(second - first, 182'000u);
  EXPECT_EQ(Boxes("対戦相手からの反応がありませんでした"), 2);
  EXPECT_EQ(PeerChat_Window(), nullptr);
}

// --- The chat over the link -------------------------------------------------------------------

class PeerChatRoadTest : public PeerRoadTest, public ::testing::WithParamInterface<DirectCase> {};

// Where the other program's stamp "[04-01 09:00]" stands in the window's
// client area: the log's second line, after " bee > hello from bee".
constexpr int kOtherStampLeft = 150;
constexpr int kOtherStampRight = 240;
constexpr int kOtherStampTop = 41;
constexpr int kOtherStampBottom = 55;

// The local time that the virtual clock's present moment stands for
// becomes 09:00:00 of 1 April 2024.
void SetClockToNine() {
  const std::uint64_t now_s = platform::Headless_NowMs() / 1000;
  const std::uint64_t base_s = 9 * 3600 - std::min<std::uint64_t>(now_s, 9 * 3600);
  SYSTEMTIME base{};
  base.wYear = 2024;
  base.wMonth = 4;
  base.wDay = 1;
  base.wDayOfWeek = 1;
  base.wHour = static_cast<WORD>(base_s / 3600);
  base.wMinute = static_cast<WORD>(base_s / 60 % 60);
  base.wSecond = static_cast<WORD>(base_s % 60);
  platform::Headless_SetLocalTimeBase(base);
}

// This program's line goes first; the other program's follows a few
// seconds later. The host writes its own line before sending it; the
// client's shows only when the host sends it back.
TEST_P(PeerChatRoadTest, LinesReachBothLogsInOrderThroughTheHost) {
  const bool hosts = GetParam().this_hosts;
  ChoosePorts(hosts);
  ChildScript child = ChildDirect();
  child.Line(std::string("wait-caption ") + (hosts ? "(クライアント側)" : "(サーバー側)"))
      .Line("wait-ms 3000")
      .Line("activate VS_ChatWindow")
      .Line("text 401 hello from bee")
      .Line("press 402");
  ASSERT_NO_FATAL_FAILURE(LinkDirect(hosts, child));
  script_.Add(
      "the chat window", [] { return PeerChat_Window() != nullptr; },
      [] {
        // This program's stamp reads 09:00 of the first of April, however
        // long the road took to get here.
        SetClockToNine();
        SetDlgItemTextA(PeerChat_Window(), PEER_CHAT_INPUT, "hello from aki");
        PostMessageA(PeerChat_Window(), WM_COMMAND, PEER_CHAT_SEND, 0);
      });
  bool shown_when_taken = false;
  script_.Add(
      "the line taken from the box", [] { return GetWindowTextLengthA(GetDlgItem(PeerChat_Window(), PEER_CHAT_INPUT)) == 0; },
      [&] { shown_when_taken = ChatLog().find("hello from aki") != std::string::npos; });
  script_.Add("this program's line in its log", [] { return ChatLog().find("hello from aki") != std::string::npos; });
  script_.Add("the other program's line", [] { return ChatLog().find("hello from bee") != std::string::npos; });
  StartMode();
  ASSERT_TRUE(RunFor([this] { return script_.Done(); })) << script_.Waiting() << "\n" << child_.Log();
  EXPECT_EQ(shown_when_taken, hosts) << "the host's own line first, the client's after the echo";
  const std::string log = ChatLog();
  EXPECT_LT(log.find("hello from aki"), log.find("hello from bee"));
  EXPECT_EQ(log.find("hello from aki"), log.rfind("hello from aki")) << "once";
  EXPECT_EQ(log.find("hello from bee"), log.rfind("hello from bee")) << "once";
  EXPECT_NE(log.find(" aki >"), std::string::npos);
  EXPECT_NE(log.find(" bee >"), std::string::npos);

  // The window brought forward, as the user sees it after a click on it.
  HWND w = PeerChat_Window();
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  platform::Headless_RunUntilIdle();
  RECT r{};
  GetClientRect(w, &r);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  OffsetRect(&r, origin.x, origin.y);
  platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
  // The other program's stamp (its second line) shows that program's own
  // clock, which this test does not set: it is painted over.
  for (int y = kOtherStampTop; y < kOtherStampBottom && y < shot.height; ++y)
    for (int x = kOtherStampLeft; x < kOtherStampRight && x < shot.width; ++x)
      shot.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)] =
          0xFF808080u;
  const platform::GoldenResult g = platform::Png_CompareGolden(
      shot, std::string(ZRN_GOLDEN_DIR) + "/peer-road-chat-" + (hosts ? "host" : "client") + ".png");
  EXPECT_TRUE(g.ok) << g.message;
}

INSTANTIATE_TEST_SUITE_P(Sides, PeerChatRoadTest,
                         ::testing::Values(DirectCase{"ThisProgramHosts", true}, DirectCase{"ThisProgramIsTheClient", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A lost link ------------------------------------------------------------------------------

// The other program is killed while this one waits in the start handshake,
// or once both starts are seen and the teams are being exchanged: this one
// says the line is gone and is back at the top menu.
struct LostCase {
  const char* name;
  bool in_exchange;
};

class PeerLostRoadTest : public PeerRoadTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(PeerLostRoadTest, TheOtherProgramKilledBringsThisOneBackToTheTopMenu) {
  const bool in_exchange = GetParam().in_exchange;
  ChoosePorts(true);
  ChildScript child = ChildDirect();
  // Without its starting order the other program never starts its
  // handshake; with it, both do.
  if (in_exchange) child.AcceptStartingOrder();
  TypeUser("aki", own_port_, true);
  TypeDirect(child_port_);
  script_.Add(
      "this host waits", [] { return WaitText() == Sj("対戦相手の接続を待っています"); },
      [&] { ASSERT_TRUE(StartChild(child.Text())); });
  AcceptStartingOrder();
  int handshake_at_kill = -1;
  script_.Add(
      "this program in the handshake",
      [in_exchange] {
        if (SceneState != SCENE_WAIT || (Lockstep.handshake & 1) == 0) return false;
        return in_exchange ? Lockstep.handshake == 3 : true;
      },
      [&] {
        handshake_at_kill = Lockstep.handshake;
        child_.Kill();
      });
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_TRUE(script_.Done()) << script_.Waiting();
  EXPECT_EQ(handshake_at_kill, in_exchange ? 3 : 1);
  EXPECT_EQ(Boxes("回線が切断されましたので\nトップメニューに戻ります"), 1);
  EXPECT_EQ(Boxes("対戦相手との接続が切断されました"), 1);
  EXPECT_NE(SceneState, SCENE_MATCH);
  EXPECT_EQ(PeerChat_Window(), nullptr);
  RunTurns(100);  // idle at the top menu, no wait pumping
}

INSTANTIATE_TEST_SUITE_P(Moments, PeerLostRoadTest,
                         ::testing::Values(LostCase{"DuringTheHandshake", false}, LostCase{"DuringTheExchange", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Two programs in the lobby of zrn-lobbyd ----------------------------------------------------

int SlotOf(const char* handle) {
  for (int i = 0; i < 128; ++i) {
    const NetUserRecord& m = NetCtx.lobby.members[i];
    if (std::strncmp(m.handle_name, handle, sizeof m.handle_name) == 0 && m.list_index >= 0) return i;
  }
  return -1;
}

void SelectRoom(int index) {
  HWND list = GetDlgItem(RoomDlg_Window(), NET_ID_ROOM_LIST);
  LVITEMA it{};
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  it.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&it));
}

// Lines "connection N from ..." and "connection N closed ..." of the
// server's log.
int LobbydLines(const std::string& log, const char* what) {
  int n = 0;
  for (std::size_t at = log.find("connection "); at != std::string::npos; at = log.find("connection ", at + 1)) {
    const std::size_t end = log.find('\n', at);
    n += log.substr(at, end - at).find(what) != std::string::npos;
  }
  return n;
}

class PeerLobbyRoadTest : public PeerRoadTest {
 protected:
  void SetUp() override {
    PeerRoadTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(lobbyd_.Start(folder_.root + "/lobbyd")) << lobbyd_.Log();
    setenv("ZRN_INFO_SERVER", lobbyd_.InfoServer().c_str(), 1);
    ChoosePorts(true);
  }
  void TearDown() override {
    unsetenv("ZRN_INFO_SERVER");
    PeerRoadTest::TearDown();
    lobbyd_.Kill();
    ReleasePort(held_);
  }
  std::vector<std::string> ChildEnv() const { return {"ZRN_INFO_SERVER=" + lobbyd_.InfoServer()}; }
  // The other program logged in as "bee" and in room 0, then a moment for
  // its room's window to settle.
  ChildScript ChildInRoom() const {
    ChildScript s;
    s.EnterInternetMode().UserBox("bee", child_port_, false).Line("pick 1352 0").Line("wait-ms 1000");
    return s;
  }
  // This program logged in as "aki" and in room 0, then `then`, then bee
  // is there too.
  void InRoomWithBee(std::function<void()> then = [] {}) {
    TypeUser("aki", own_port_, false);
    script_.Add(
        "the room list", [] { return RoomDlg_IsOpen(); }, [] { SelectRoom(0); });
    script_.Add(
        "in room 0", [] { return Chat.window != nullptr && NetCtx.lobby.current_room == 0 && NetWait_Window() == nullptr; },
        std::move(then));
    script_.Add(
        "in room 0 with bee listed",
        [] {
          return Chat.window != nullptr && NetCtx.lobby.current_room == 0 && NetWait_Window() == nullptr &&
                 SlotOf("bee") >= 0;
        },
        [this] { bee_listed_ = std::chrono::steady_clock::now(); });
    // bee may have arrived a moment ago and not yet have its own list of
    // the room, where it finds who writes to it: a user's pause.
    script_.Add("a moment for bee to settle in",
                [this] { return std::chrono::steady_clock::now() - bee_listed_ >= std::chrono::seconds(2); });
  }
  std::chrono::steady_clock::time_point bee_listed_;
  LobbydChild lobbyd_;
  int held_ = -1;  // a port this test keeps from the other program
};

TEST_F(PeerLobbyRoadTest, AMatchAgreedInTheLobbyLinksTheProgramsWhoBothLeaveTheLobby) {
  ChildScript child = ChildInRoom();
  child.Line("wait-caption 対戦者情報")  // the incoming request
      .Line("press 1")                   // 対戦了承
      .Line("wait-caption (クライアント側)");
  ASSERT_TRUE(StartChild(child.Text(), ChildEnv()));
  InRoomWithBee();
  script_.Add(
      "ask bee for a match", [] { return true; },
      [] { PostMessageA(NetCtx.socket_window, CSM_VSREQSEND, 0, SlotOf("bee")); });
  script_.Add("linked: this host's chat window", [] { return PeerChat_Window() != nullptr; });
  StartMode();
  ASSERT_TRUE(RunFor([this] { return script_.Done(); })) << script_.Waiting() << "\n" << child_.Log();
  EXPECT_EQ(Caption(PeerChat_Window()), Sj("ルーデン２ チャット <対戦モード(サーバー側) >"));
  EXPECT_EQ(NetCtx.client_side, 0);
  EXPECT_FALSE(Waited("対戦相手の接続を待っています")) << "no wait box after a match agreed in the lobby";
  // Both lobby connections close, and neither program says anything of the
  // server.
  ASSERT_TRUE(RunFor([this] {
    const std::string log = lobbyd_.Log();
    return LobbydLines(log, " from ") == 2 && LobbydLines(log, " closed") == 2;
  }, 20)) << lobbyd_.Log();
  EXPECT_FALSE(NetCtx.lobby_connected);
  for (const auto& box : platform::Headless_MessageBoxLog()) {
    EXPECT_EQ(box.caption.find(Sj("サーバー")), std::string::npos) << cp932::ToUtf8(box.caption);
    EXPECT_EQ(box.text.find(Sj("サーバー")), std::string::npos) << cp932::ToUtf8(box.text);
  }
  EXPECT_EQ(BoxLines(child_.Log(), "サーバー"), 0) << child_.Log();
  EXPECT_TRUE(Net_PeerLinkUp());
}

TEST_F(PeerLobbyRoadTest, APrivateMessageAndItsReply) {
  ChildScript child = ChildInRoom();
  child.Line("text 1253 hello aki").Line("press 1");  // 返信 in the received message
  ASSERT_TRUE(StartChild(child.Text(), ChildEnv()));
  InRoomWithBee();
  script_.Add(
      "send bee a message", [] { return true; },
      [] {
        std::strcpy(NetCtx.lobby.outgoing_text, "hello bee");
        PostMessageA(NetCtx.socket_window, CSM_MSGSEND, 0, SlotOf("bee"));
      });
  script_.Add("bee's reply", [] {
    return MsgDlg_Window() != nullptr && std::strcmp(NetCtx.lobby.incoming_text, "hello aki") == 0;
  });
  StartMode();
  ASSERT_TRUE(RunFor([this] { return script_.Done(); })) << script_.Waiting() << "\n" << child_.Log();
  EXPECT_EQ(NetCtx.lobby.message_partner, SlotOf("bee"));
  EXPECT_EQ(NetCtx.lobby.current_room, 0);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
}

TEST_F(PeerLobbyRoadTest, ARefusedRequest) {
  ChildScript child = ChildInRoom();
  child.Line("wait-caption 対戦者情報").Line("press 2");  // キャンセル in the incoming request: refused
  ASSERT_TRUE(StartChild(child.Text(), ChildEnv()));
  InRoomWithBee();
  script_.Add(
      "ask bee for a match", [] { return true; },
      [] { PostMessageA(NetCtx.socket_window, CSM_VSREQSEND, 0, SlotOf("bee")); });
  script_.Add("the refusal", [] { return Boxes("bee さんが対戦をお断りしました") == 1; });
  StartMode();
  ASSERT_TRUE(RunFor([this] { return script_.Done(); })) << script_.Waiting() << "\n" << child_.Log();
  RunTurns(50);
  EXPECT_EQ(NetCtx.lobby.current_room, 0) << "still in the room";
  EXPECT_EQ(Boxes("bee さんが対戦をお断りしました"), 1);
  EXPECT_EQ(PeerChat_Window(), nullptr);
}

// bee asks and this program accepts, but bee's port is taken, so bee's host
// start fails and its mode ends before it is ready: the server tells this
// program its answer went nowhere while it waits, and Cancel goes back to
// the room list.
TEST_F(PeerLobbyRoadTest, AnAcceptedRequestWaitsAndCancelGoesBackToTheRoomList) {
  held_ = HoldPort(child_port_);
  ASSERT_GE(held_, 0);
  ChildScript child = ChildInRoom();
  child.Line("activate ChatWindow").Line("pick 407 aki").Line("press 1304").Line("press 1");
  // bee enters after this program, so that it finds aki in its list.
  InRoomWithBee([&] { ASSERT_TRUE(StartChild(child.Text(), ChildEnv())); });
  script_.Add("bee's request", [] { return VsReqDlg_ReceivedWindow() != nullptr; },
              [] { SendMessageA(VsReqDlg_ReceivedWindow(), WM_COMMAND, IDOK, 0); });
  script_.Add("the wait for bee's host", [] { return WaitText().find(Sj("bee さんの対戦用意を待っています")) != std::string::npos; });
  script_.Add("the box of the lost member",
              [] { return Boxes("送信したメッセージは、送信先が退室または切断した為\n送れませんでした") >= 1; },
              [] { PostMessageA(NetWait_Window(), WM_COMMAND, IDCANCEL, 0); });
  script_.Add(
      "the room list again", [] { return RoomDlg_IsOpen(); },
      [] { PostMessageA(RoomDlg_Window(), WM_COMMAND, IDCANCEL, 0); });
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_TRUE(script_.Done()) << script_.Waiting() << "\n" << child_.Log();
  EXPECT_EQ(Boxes("対戦をキャンセルします"), 1);
  EXPECT_EQ(PeerChat_Window(), nullptr);
  EXPECT_EQ(BoxLines(child_.Log(), "ログイン"), 0) << "bee never started a link:\n" << child_.Log();
}

}  // namespace
