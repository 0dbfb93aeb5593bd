// The internet mode end to end in the running program against zrn-lobbyd
// (a child process on 127.0.0.1): the user box, the information query, the
// login, the room list, the chat, and every way out of the mode. The
// program's boxes and windows are driven from its own message pump.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/tables.h"
#include "net/chat.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/lobby_client.h"
#include "net/socket_window.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/win_controls.h"
#include "tests/app/free_port.h"
#include "tests/app/net_programs.h"
#include "tests/app/raw_lobby_client.h"
#include "tests/app/running_program.h"
#include "tests/app/title_script.h"
#include "tests/net/raw_http_server.h"
#include "net/wire/server_info.h"

namespace {

constexpr int kSoloRoom = 8;  // the room of one slot added to the shipped rooms

int Boxes(const char* utf8) {
  int n = 0;
  for (const auto& box : platform::Headless_MessageBoxLog()) n += box.text == Sj(utf8);
  return n;
}

// The modal box that has this control, when it is the active window.
HWND ActiveBoxWith(int control) {
  HWND box = GetActiveWindow();
  return box != nullptr && GetDlgItem(box, control) != nullptr ? box : nullptr;
}

void SelectRoom(int index) {
  HWND list = GetDlgItem(RoomDlg_Window(), NET_ID_ROOM_LIST);
  LVITEMA it{};
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  it.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&it));
}

std::string WindowText(HWND w) {
  const int n = GetWindowTextLengthA(w);
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  GetWindowTextA(w, s.data(), n + 1);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

class LobbyRoadTest : public RunningProgramTest {
 protected:
  LobbyRoadTest() : RunningProgramTest("zrn_lobby_road_") {}
  void SetUp() override {
    // The mode's state of an earlier test in this process goes.
    Net_ResetState();
    NetDialogs_Reset();
    RunningProgramTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(lobbyd_.Start(folder_.root + "/lobbyd",
                              "[room]\r\nname=solo\r\ncapacity=1\r\nkind=0\r\n"))
        << lobbyd_.Log();
    setenv("ZRN_INFO_SERVER", lobbyd_.InfoServer().c_str(), 1);
    platform::Headless_SetPace(1);
    platform::Headless_ClearMessageBoxLog();
  }
  // The client start of the peer link ran: nobody listens at the peer's
  // address, so its login fails and asks whether to connect again.
  static int ClientStarts() {
    int n = 0;
    for (const auto& box : platform::Headless_MessageBoxLog()) {
      n += box.text.find(Sj("ログインできませんでした")) != std::string::npos;
    }
    return n;
  }
  // Answers that question with Cancel, which ends the mode (after OK to
  // the boxes shown before it).
  static void CancelTheClientRetry(int boxes_before = 0) {
    for (int i = 0; i < boxes_before; ++i) platform::Headless_QueueMessageBoxAnswer(IDOK);
    platform::Headless_QueueMessageBoxAnswer(IDOK);      // "送信ができませんでした"
    platform::Headless_QueueMessageBoxAnswer(IDCANCEL);  // connect again? no
  }
  void TearDown() override {
    script_.Stop();
    unsetenv("ZRN_INFO_SERVER");
    platform::Headless_SetPace(0);
    lobbyd_.Kill();
    RunningProgramTest::TearDown();
  }
  // Runs the program until `done` or 60 seconds of real time.
  template <class Pred>
  bool RunFor(Pred done) {
    return RunningProgramTest::RunFor(done, 60);
  }
  void StartMode(LPARAM mode = 0) {
    script_.Start();
    PostMessageA(NetLoopHolder.frame, 1044, 0, mode);
  }
  // The user box: the handle name typed, the direct tick as given, OK.
  void TypeUser(const char* name, bool direct = false) {
    script_.Add(
        "the user box", [] { return ActiveBoxWith(NET_ID_HANDLE) != nullptr; },
        [name, direct, port = FreePort()] {
          HWND box = ActiveBoxWith(NET_ID_HANDLE);
          SetDlgItemTextA(box, NET_ID_HANDLE, name);
          SetDlgItemInt(box, NET_ID_PORT, static_cast<UINT>(port), FALSE);
          if (direct) CheckDlgButton(box, NET_ID_DIRECT_CHECK, BST_CHECKED);
          PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
  }
  void PickRoom(int room) {
    script_.Add(
        "the room list", [] { return RoomDlg_IsOpen(); }, [room] { SelectRoom(room); });
  }
  // The mode ended once, back at the top menu.
  void ExpectEnded() {
    ASSERT_TRUE(RunFor([] { return Boxes("インターネットモードは終了しました") > 0; })) << script_.Waiting();
    RunTurns(50);
    EXPECT_EQ(Boxes("インターネットモードは終了しました"), 1);
    EXPECT_EQ(NetCtx.socket_window, nullptr);
    EXPECT_EQ(FindWindowA(NET_SOCKET_CLASS, nullptr), nullptr);
    EXPECT_NE(Holder(HOLDER_TOPMENU).frame, nullptr);
    EXPECT_EQ(platform::NetTest_OpenSockets(), 0);
  }

  LobbydChild lobbyd_;
  PumpScript script_;
};

TEST_F(LobbyRoadTest, CancelInTheUserBoxEndsTheModeAtOnce) {
  script_.Add(
      "the user box", [] { return ActiveBoxWith(NET_ID_HANDLE) != nullptr; },
      [] { PostMessageA(ActiveBoxWith(NET_ID_HANDLE), WM_COMMAND, IDCANCEL, 0); });
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_EQ(platform::Headless_MessageBoxLog().size(), 1u) << "no other box";
  EXPECT_EQ(lobbyd_.Log().find("connection "), std::string::npos) << "no server was asked";
}

TEST_F(LobbyRoadTest, ARefusedLoginShowsTheServersTextAndEndsTheModeOnce) {
  RawLobbyClient other;
  ASSERT_TRUE(other.Login(lobbyd_.lobby_port, "aki", FreePort()));
  TypeUser("aki");
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  const auto& log = platform::Headless_MessageBoxLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].caption, Sj("サーバーメッセージ"));
  EXPECT_EQ(log[0].text, Sj("そのハンドル名は使用中です"));
}

TEST_F(LobbyRoadTest, ARefusedLobbyConnectionEndsTheModeOnce) {
  // An information page that names a lobby port nobody listens on.
  const char* notices[2][SERVER_INFO_NOTICES] = {};
  RawHttpServer page("HTTP/1.0 200 OK\r\n\r\n" +
                     Net_FormatServerInfo("OK", 0x0100007Fu, RawHttpServer::ClosedPort(), notices));
  setenv("ZRN_INFO_SERVER", ("127.0.0.1:" + std::to_string(page.Port())).c_str(), 1);
  TypeUser("aki");
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_TRUE(page.Served(1000));
  EXPECT_EQ(NetCtx.login_pending, 0);
}

TEST_F(LobbyRoadTest, AFullRoomSaysSoAndTheListComesBackWhereCancelEndsTheMode) {
  RawLobbyClient other;
  ASSERT_TRUE(other.Login(lobbyd_.lobby_port, "bob", FreePort()));
  ASSERT_TRUE(other.Enter(kSoloRoom));
  TypeUser("aki");
  PickRoom(kSoloRoom);
  script_.Add("the box of the full room", [] { return Boxes("要求した部屋は「満室」の為、入室できませんでした") == 1; });
  script_.Add(
      "the room list again", [] { return RoomDlg_IsOpen(); },
      [] { PostMessageA(RoomDlg_Window(), WM_COMMAND, IDCANCEL, 0); });
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].caption, Sj("入室不可"));
}

TEST_F(LobbyRoadTest, RecordExchangeReplacesTheBookWithTheMergedOne) {
  RecordBook& book = Game_State().record_books[RECORD_BOOK_INTERNET];
  book = RecordBook{};
  book[2].value = 57;
  std::strcpy(book[2].school_name, "aoba");
  StartMode(2);
  ASSERT_TRUE(RunFor([] { return Boxes("インターネットモード(大会記録送受信モード)は終了しました") > 0; }))
      << lobbyd_.Log();
  RunTurns(50);
  EXPECT_EQ(book[1].value, 57u) << "the server's best of the members' records";
  EXPECT_STREQ(book[1].school_name, "aoba");
  EXPECT_EQ(Boxes("インターネットモードは終了しました"), 0);
  EXPECT_EQ(NetCtx.socket_window, nullptr);
  EXPECT_EQ(platform::NetTest_OpenSockets(), 0);
}

TEST_F(LobbyRoadTest, TheDirectPathAsksNoServer) {
  TypeUser("aki", true);
  script_.Add(
      "the direct box", [] { return ActiveBoxWith(NET_ID_PEER_ADDRESS) != nullptr; },
      [] {
        HWND box = ActiveBoxWith(NET_ID_PEER_ADDRESS);
        SendDlgItemMessageA(box, NET_ID_PEER_ADDRESS, IPM_SETADDRESS, 0, MAKEIPADDRESS(127, 0, 0, 1));
        // Below the own kernel-chosen port, so this side is the client;
        // nobody listens on port 1.
        SetDlgItemInt(box, NET_ID_PORT, 1, FALSE);
        PostMessageA(box, WM_COMMAND, NET_ID_DIRECT_OK, 0);
      });
  CancelTheClientRetry(1);  // after the direct box's "設定完了"
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_EQ(ClientStarts(), 1) << "1027 was reached";
  EXPECT_EQ(NetCtx.info_server.ipv4, 0u) << "the information server was never looked up";
  EXPECT_EQ(lobbyd_.Log().find("connection "), std::string::npos) << lobbyd_.Log();
}

TEST_F(LobbyRoadTest, LoginRoomListEnterChatThenQuit) {
  TypeUser("aki");
  PickRoom(0);
  script_.Add(
      "the chat window in room 0",
      [] { return Chat.window != nullptr && NetCtx.lobby.current_room == 0 && NetWait_Window() == nullptr; },
      [] {
        SetWindowTextA(Chat.input, "hello lobby");
        PostMessageA(Chat.window, WM_COMMAND, 402, 0);
      });
  script_.Add("the own line after the server's echo", [] {
    return Chat.log != nullptr && WindowText(Chat.log).find("hello lobby") != std::string::npos;
  });
  script_.Add(
      "quit", [] { return true; }, [] { PostMessageA(Chat.window, WM_COMMAND, 405, 0); });
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_TRUE(script_.Done()) << script_.Waiting();
  EXPECT_EQ(Chat.window, nullptr);
}

TEST_F(LobbyRoadTest, ALostServerEndsTheModeOnceAndTheProgramIdlesAtTheTopMenu) {
  TypeUser("aki");
  PickRoom(0);
  script_.Add(
      "in room 0", [] { return Chat.window != nullptr && NetCtx.lobby.current_room == 0; },
      [this] { lobbyd_.Kill(); });
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_EQ(Boxes("サーバーとの接続が切断されました"), 1);
  EXPECT_EQ(Chat.window, nullptr);
  // Idle: the main loop turns without a wait of the mode pumping under it.
  RunTurns(100);
}

// --- Two members: the program and a member played by the test --------------------------------

// The member R of the lobby, seen by the program as a slot of its member table.
int SlotOfIdentity(std::uint32_t id1, std::uint32_t id2) {
  for (int i = 0; i < 128; ++i)
    if (NetCtx.lobby.members[i].address == id1 && NetCtx.lobby.members[i].listen_port == id2) return i;
  return -1;
}

ChatMessage Said(const char* text) {
  ChatMessage c{};
  c.kind = CHAT_KIND_LINE;
  std::strncpy(c.text, text, sizeof c.text - 1);
  return c;
}

class LobbyPairRoadTest : public LobbyRoadTest {
 protected:
  // R in room 0, then the program logs in as "aki" and enters room 0.
  void BothInRoom() {
    ren_port_ = FreePort();
    ASSERT_TRUE(r_.Login(lobbyd_.lobby_port, "ren", ren_port_));
    ASSERT_TRUE(r_.Enter(0));
    TypeUser("aki");
    PickRoom(0);
    script_.Add("the program in room 0 with ren listed", [this] {
      return Chat.window != nullptr && NetCtx.lobby.current_room == 0 && NetWait_Window() == nullptr &&
             SlotOfIdentity(r_.id1, r_.id2) >= 0;
    });
  }
  int RSlot() const { return SlotOfIdentity(r_.id1, r_.id2); }
  // The program's identity as R saw it arrive.
  bool ProgramArrived() {
    NetMessage m{};
    while (r_.Expect(CCR_ROOM, m, 0)) {
      if (m.header.param != 1) continue;
      NetUserRecord who;
      std::memcpy(&who, m.payload, sizeof who);
      a1_ = who.address;
      a2_ = who.listen_port;
      return true;
    }
    return false;
  }
  RawLobbyClient r_;
  int ren_port_ = 0;
  std::uint32_t a1_ = 0, a2_ = 0;
  NetMessage got_{};
};

TEST_F(LobbyPairRoadTest, APrivateMessageAndItsReply) {
  ASSERT_NO_FATAL_FAILURE(BothInRoom());
  script_.Add(
      "ren sees the program arrive", [this] { return ProgramArrived(); },
      [this] {
        NetMessage m{};
        Lobby_BuildToMember(m, CC_MSGSEND, a1_, a2_, Said("hello aki").text);
        r_.Send(m);
      });
  script_.Add(
      "the program received it", [this] { return NetCtx.lobby.message_partner == RSlot() && RSlot() >= 0 &&
                                                 std::strcmp(NetCtx.lobby.incoming_text, "hello aki") == 0; },
      [this] {
        std::strcpy(NetCtx.lobby.outgoing_text, "hello ren");
        PostMessageA(NetCtx.socket_window, 1052, 0, RSlot());
      });
  script_.Add("ren has the reply", [this] { return r_.Expect(CCR_MSGRECV, got_, 0); });
  StartMode();
  ASSERT_TRUE(RunFor([this] { return script_.Done(); })) << script_.Waiting();
  EXPECT_EQ(got_.header.param, 2);
  EXPECT_EQ(got_.header.word8, a1_);
  ChatMessage line;
  std::memcpy(&line, got_.payload, sizeof line);
  EXPECT_STREQ(line.text, "hello ren");
}

TEST_F(LobbyPairRoadTest, ARefusedRequest) {
  ASSERT_NO_FATAL_FAILURE(BothInRoom());
  script_.Add(
      "ren listed", [] { return true; },
      [this] {
        std::strcpy(NetCtx.lobby.outgoing_text, "a match?");
        PostMessageA(NetCtx.socket_window, 1053, 0, RSlot());
      });
  script_.Add(
      "ren has the request", [this] { return r_.Expect(CCR_VSREQRECV, got_, 0); },
      [this] {
        NetMessage m{};
        Lobby_BuildVsReply(m, VS_ANSWER_REFUSE, got_.header.word8, got_.header.word12, Said("").text);
        r_.Send(m);
      });
  script_.Add("the refusal box", [] { return Boxes("ren さんが対戦をお断りしました") == 1; });
  StartMode();
  ASSERT_TRUE(RunFor([this] { return script_.Done(); })) << script_.Waiting();
  EXPECT_EQ(got_.header.param, VS_ANSWER_REQUEST);
  EXPECT_EQ(NetCtx.lobby.current_room, 0) << "still in the room";
}

TEST_F(LobbyPairRoadTest, AnAcceptedRequestMakesTheRequesterTheHost) {
  ASSERT_NO_FATAL_FAILURE(BothInRoom());
  script_.Add(
      "ren listed", [] { return true; }, [this] { PostMessageA(NetCtx.socket_window, 1053, 0, RSlot()); });
  script_.Add(
      "ren has the request", [this] { return r_.Expect(CCR_VSREQRECV, got_, 0); },
      [this] {
        NetMessage m{};
        Lobby_BuildVsReply(m, VS_ANSWER_ACCEPT, got_.header.word8, got_.header.word12, Said("").text);
        r_.Send(m);
      });
  // The link's side and address as the peer start finds them.
  int side = -1, port = -1;
  std::uint32_t address = 1;
  script_.Add(
      "the peer link asked for", [] { return NetCtx.peer_port != 0 && NetCtx.lobby.current_room == -1; },
      [&] {
        side = NetCtx.client_side;
        port = NetCtx.peer_port;
        address = NetCtx.peer_address;
      });
  // The host start listens and tells the lobby it is ready; ren never
  // connects, and the mode is ended from the program.
  NetMessage ready{};
  script_.Add(
      "ren hears the host is ready", [&] { return r_.Expect(CCR_VSSERVERREADY, ready, 0); },
      [] { PostMessageA(NetCtx.socket_window, 1075, 0, 0); });
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_TRUE(script_.Done()) << script_.Waiting();
  EXPECT_EQ(side, 0);
  EXPECT_EQ(address, 0u);
  EXPECT_EQ(static_cast<std::uint32_t>(port), NetCtx.own.user.listen_port);
  EXPECT_EQ(got_.header.word16 & 0xFFFF, static_cast<std::int32_t>(NetCtx.own.user.listen_port & 0xFFFF))
      << "the server passed the requester's port on";
}

TEST_F(LobbyPairRoadTest, AcceptingWaitsForTheHostAndCancelGoesBackToTheRoomList) {
  ASSERT_NO_FATAL_FAILURE(BothInRoom());
  script_.Add(
      "ren sees the program arrive", [this] { return ProgramArrived(); },
      [this] {
        NetMessage m{};
        Lobby_BuildToMember(m, CC_VSREQSEND, a1_, a2_, Said("play?").text);
        r_.Send(m);
      });
  script_.Add(
      "the incoming request", [this] { return NetCtx.lobby.message_partner == RSlot() && RSlot() >= 0; },
      [this] { PostMessageA(NetCtx.socket_window, 1054, VS_ANSWER_ACCEPT, RSlot()); });
  script_.Add(
      "the wait for ren's host", [] { return NetWait_Window() != nullptr && Chat.window == nullptr; },
      [this] { r_.Close(); });  // ren's program leaves: the server says the answer went nowhere
  script_.Add("the box of the lost member",
              [] { return Boxes("送信したメッセージは、送信先が退室または切断した為\n送れませんでした") >= 1; },
              [] { PostMessageA(NetWait_Window(), WM_COMMAND, IDCANCEL, 0); });
  script_.Add(
      "the room list again", [] { return RoomDlg_IsOpen(); },
      [] { PostMessageA(RoomDlg_Window(), WM_COMMAND, IDCANCEL, 0); });
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_TRUE(script_.Done()) << script_.Waiting();
  EXPECT_EQ(Boxes("対戦をキャンセルします"), 1);
  EXPECT_EQ(ClientStarts(), 0);
}

TEST_F(LobbyPairRoadTest, TheHostsReadyStartsTheClientTowardsTheRequester) {
  ASSERT_NO_FATAL_FAILURE(BothInRoom());
  script_.Add(
      "ren sees the program arrive", [this] { return ProgramArrived(); },
      [this] {
        NetMessage m{};
        Lobby_BuildToMember(m, CC_VSREQSEND, a1_, a2_, Said("play?").text);
        r_.Send(m);
      });
  script_.Add(
      "the incoming request", [this] { return NetCtx.lobby.message_partner == RSlot() && RSlot() >= 0; },
      [this] { PostMessageA(NetCtx.socket_window, 1054, VS_ANSWER_ACCEPT, RSlot()); });
  script_.Add(
      "ren has the acceptance", [this] { return r_.Expect(CCR_VSREQRECV, got_, 0); },
      [this] {
        NetMessage m{};
        Lobby_BuildVsServerReady(m, got_.header.word8, got_.header.word12);
        r_.Send(m);
      });
  int side = -1, port = -1;
  std::uint32_t address = 0;
  script_.Add(
      "the peer link asked for", [] { return NetCtx.lobby.opponent_ready != 0; },
      [&] {
        side = NetCtx.client_side;
        port = NetCtx.peer_port;
        address = NetCtx.peer_address;
      });
  CancelTheClientRetry();
  StartMode();
  ASSERT_NO_FATAL_FAILURE(ExpectEnded());
  EXPECT_TRUE(script_.Done()) << script_.Waiting();
  EXPECT_EQ(got_.header.param, VS_ANSWER_ACCEPT);
  EXPECT_EQ(ClientStarts(), 1) << "the client start towards ren";
  EXPECT_EQ(side, 1);
  EXPECT_EQ(address, r_.id1);
  EXPECT_EQ(port, ren_port_);
}

// The harness's second program: a copy of zrn run headless on a game folder
// of its own, its script played to the end, its standard error in a file.
TEST(NetProgramsHarness, AChildProgramRunsItsScriptAndEnds) {
  char pattern[] = "/tmp/zrn_net_child_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  {
    ProgramChild child;
    ASSERT_TRUE(child.Start(root + "/b", title_script::kQuitAtTopMenu, {}));
    const int status = child.Wait(100);
    EXPECT_EQ(status, 0) << child.Log();
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
