// The network mode's boxes against a recording socket window: the wait box,
// the user box, the direct box, the room list, the member picture and the
// developer's trace monitor. No test here opens a socket.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "media/path_util.h"
#include "net/context.h"
#include "net/debug_monitor.h"
#include "net/dialog_rules.h"
#include "net/dialogs.h"
#include "net/member_picture.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/trace.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_controls.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "media/portrait.h"
#include "tests/net/portrait_art.h"
#include "tools/forge/art/art_resources.h"

namespace {

// WM_APP + 7 lies above the range the window procedure records, so posted script steps never turn
// up in g_requests.
constexpr UINT kRunScript = WM_APP + 7;
constexpr char kSocketDouble[] = "ZRN TEST SOCKET WINDOW";

// What the recording socket window was sent.
std::vector<UINT> g_requests;
// The steps run inside a modal box, one per posted kRunScript.
std::vector<std::function<void(HWND)>> g_script;
// The room table arrives when the room list asks for it.
bool g_answerRooms = true;

// Plays two parts: it runs the scripted steps of a modal box, and it records the requests the
// dialogs send to the socket window. Every other message gets the default handling, which window
// creation and destruction rely on.
LRESULT CALLBACK SocketDouble(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kRunScript) {
    // The message is dispatched by the modal box's own loop, so the active window at this moment
    // is the box under test.
    HWND box = GetActiveWindow();
    if (!g_script.empty()) {
      // The step is copied out and removed before it runs, so the queue already holds only the
      // later steps while it works. The next one is posted after it returns; a step that pumps
      // messages itself therefore cannot start its successor halfway through.
      auto step = g_script.front();
      g_script.erase(g_script.begin());
      step(box);
      // The next step after the box had its turns (and its paints).
      if (!g_script.empty()) PostMessageA(w, kRunScript, 0, 0);
    }
    return 0;
  }
  // 1024 is WM_USER and 0x8000 is WM_APP, so this takes the private window messages and leaves the
  // system's own alone. They are swallowed with 0 after being noted in order of arrival.
  if (m >= 1024 && m < 0x8000) {
    g_requests.push_back(m);
    // Only the ready flag is set here; the table itself must already have been filled by SetRooms.
    // With g_answerRooms false the request is still recorded but the flag stays as it was.
    if (m == CSM_REQ_ROOMLIST && g_answerRooms) NetCtx.lobby.rooms_ready = 1;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

// a.b.c.d in network order.
std::uint32_t Ip(int a, int b, int c, int d) {
  return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(c) << 16 |
         static_cast<std::uint32_t>(d) << 24;
}

// The text comes back as the control's raw bytes, which is why expected Japanese strings are
// passed through Sj first. At most 127 bytes are read, and a control without text gives an empty
// string.
std::string Text(HWND box, int id) {
  char text[128] = {};
  GetDlgItemTextA(box, id, text, sizeof text);
  return text;
}

// Gives each test a fresh headless desktop, a recording socket window in NetCtx and a known own
// record. The tests change the record, the lobby and the window handle freely, since both SetUp
// and TearDown reset the shared state.
class NetDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    ArtResources_Register();
    // A fatal failure inside Load would otherwise only leave Load itself; the wrapper ends SetUp
    // as well, so nothing below runs without the portrait art.
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    WNDCLASSA wc{};
    wc.lpfnWndProc = SocketDouble;
    wc.lpszClassName = kSocketDouble;
    RegisterClassA(&wc);
    Net_ResetState();
    NetDialogs_Reset();
    NetCtx.socket_window =
        CreateWindowExA(0, kSocketDouble, "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    Net_RegisterDialogTemplates();
    g_requests.clear();
    g_script.clear();
    g_answerRooms = true;
    NetUserRecord& own = NetCtx.own.user;
    std::strcpy(own.handle_name, Sj("ナイン"));
    std::strcpy(own.director_name, Sj("山田太郎"));
    std::strcpy(own.school_name, Sj("青葉台"));
    own.prefecture = 12;
    own.address = Ip(192, 168, 0, 10);
    own.listen_port = 9110;
    own.wins = 123;
    const std::uint32_t grades[8] = {2, 3, 1, 4, 2, 5, 3, 6};
    std::memcpy(own.team_grades, grades, sizeof grades);
    const std::uint32_t face[6] = {14, 1, 12, 5, 8, 0};
    std::memcpy(own.face_parts, face, sizeof face);
    own.face_kind = 2;
  }
  void TearDown() override {
    NetDialogs_Reset();
    NetDebug_Close();
    // Two tests destroy this window themselves and set the handle to null, so it has to be checked
    // before it is destroyed here.
    if (NetCtx.socket_window) DestroyWindow(NetCtx.socket_window);
    Net_ResetState();
    Portraits = PortraitResources{};
    art_.Free();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  // Runs a modal box with the steps played inside its message loop, each
  // once the box has handled what the step before left queued.
  template <class Show>
  bool RunModal(Show show, std::vector<std::function<void(HWND)>> steps) {
    // The steps replace any script left from an earlier call. With the empty step put in front, a
    // script of two steps takes three posted messages.
    g_script = std::move(steps);
    g_script.insert(g_script.begin(), [](HWND) {});  // the box shows and paints first
    // Posted before show() because that call blocks in the box's message loop; the message waits
    // in the queue until the loop picks it up.
    PostMessageA(NetCtx.socket_window, kRunScript, 0, 0);
    // The call returns only when the box has closed, so the last step must end it with OK, Cancel
    // or the close command. The result is the box's own answer.
    return show();
  }

  // Compares the box's client area, without caption or frame, with the stored picture of that
  // name. The pixels are cut from the desktop, so anything lying over the box would show up in the
  // comparison too.
  static void ExpectGolden(HWND box, const char* name) {
    RECT r{};
    GetClientRect(box, &r);
    // Client coordinates start at 0,0; moving the rectangle by the screen position of that corner
    // makes it fit the desktop snapshot.
    POINT origin{0, 0};
    ClientToScreen(box, &origin);
    OffsetRect(&r, origin.x, origin.y);
    // Paint messages still queued must be handled before the snapshot, or the picture would show
    // the box as it was before the last change.
    platform::Headless_RunUntilIdle();
    const platform::GoldenResult g = platform::Png_CompareGolden(platform::Png_Crop(platform::Png_SnapshotDesktop(), r),
                                                                 std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(g.ok) << g.message;
  }

  PortraitArt art_;
};

// --- The wait box --------------------------------------------------------------------------

TEST_F(NetDialogsTest, TheWaitBoxShowsCancelOnlyForWaitsThatMayBeAbandoned) {
  // A null text selects the default message and shows the Cancel button; the call further down
  // passes its own text and gets a box without the button.
  ASSERT_TRUE(NetWait_Show(nullptr));
  HWND box = NetWait_Window();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(box, NET_ID_WAIT_TEXT), Sj("サーバーを探しています"));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(box, IDCANCEL)));
  ExpectGolden(box, "net-wait-cancel");
  // Cancel only raises the flag. The window stays until NetWait_Close or the next NetWait_Show, so
  // code that waits has to ask NetWait_IsCancelled.
  SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(NetWait_IsCancelled());
  EXPECT_TRUE(IsWindow(box)) << "the waiting code closes it";

  // A new wait replaces the box and clears the flag.
  ASSERT_TRUE(NetWait_Show(Sj("ログインしています")));
  EXPECT_FALSE(IsWindow(box));
  box = NetWait_Window();
  EXPECT_FALSE(NetWait_IsCancelled());
  EXPECT_EQ(Text(box, NET_ID_WAIT_TEXT), Sj("ログインしています"));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, IDCANCEL)));
  ExpectGolden(box, "net-wait-login");
  // Centred on the screen.
  RECT r;
  GetWindowRect(box, &r);
  // One pixel of slack covers the halving of odd sizes: a sum of 1025 gives 512, not 512.5.
  EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  NetWait_Close();
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(NetWait_Window(), nullptr);
}

// --- The user box -----------------------------------------------------------------------------

TEST_F(NetDialogsTest, TheUserBoxShowsTheOwnRecordAndTheCheckBoxRenamesOk) {
  bool checked = false;
  // The first step only looks at the box and leaves it open; the second ends it with OK, which is
  // what lets RunModal return.
  const bool ok = RunModal(LoginDlg_Show, {[](HWND box) {
                                             EXPECT_EQ(Text(box, NET_ID_HANDLE), Sj("ナイン"));
                                             EXPECT_EQ(Text(box, NET_ID_DIRECTOR), Sj("山田太郎"));
                                             EXPECT_EQ(Text(box, NET_ID_SCHOOL), Sj("青葉台"));
                                             EXPECT_EQ(Text(box, NET_ID_PREFECTURE), Sj("千葉"));
                                             EXPECT_EQ(Text(box, NET_ID_OWN_ADDRESS), "192.168.0.10");
                                             EXPECT_EQ(Text(box, NET_ID_PORT), "9110");
                                             EXPECT_EQ(Text(box, IDOK), Sj("接続"));
                                             RECT c;
                                             GetClientRect(box, &c);
                                             // The client size is pinned as well, since the golden
                                             // picture is cropped to exactly this rectangle.
                                             EXPECT_EQ(c.right, 376);
                                             EXPECT_EQ(c.bottom, 464);
                                             ExpectGolden(box, "net-user-box");
                                           },
                                           [&checked](HWND box) {
                                             // BM_CLICK toggles the check box and notifies the
                                             // dialog as a mouse click would. Three clicks in this
                                             // step leave it on, off and on again, so OK finds it
                                             // checked and direct_connection ends as 1.
                                             SendDlgItemMessageA(box, NET_ID_DIRECT_CHECK, BM_CLICK, 0, 0);
                                             platform::Headless_RunUntilIdle();
                                             EXPECT_EQ(Text(box, IDOK), Sj("次へ"));
                                             ExpectGolden(box, "net-user-box-direct");
                                             SendDlgItemMessageA(box, NET_ID_DIRECT_CHECK, BM_CLICK, 0, 0);
                                             platform::Headless_RunUntilIdle();
                                             EXPECT_EQ(Text(box, IDOK), Sj("接続"));
                                             SendDlgItemMessageA(box, NET_ID_DIRECT_CHECK, BM_CLICK, 0, 0);
                                             // Proves that the second step ran; a box that closed
                                             // early would otherwise skip the checks inside the
                                             // step without any failure.
                                             checked = true;
                                             SendMessageA(box, WM_COMMAND, IDOK, 0);
                                           }});
  EXPECT_TRUE(checked);
  EXPECT_TRUE(ok);
  EXPECT_EQ(NetCtx.direct_connection, 1);
}

TEST_F(NetDialogsTest, TheUserBoxKeepsOpenForAnEmptyNameOrAnUnusablePort) {
  std::vector<std::function<void(HWND)>> steps;
  // Everything happens in one step because each refused OK must leave the same box open for the
  // next try. A box that closed too soon is no longer visible, and the expectation after that try
  // fails.
  steps.push_back([](HWND box) {
    SetDlgItemTextA(box, NET_ID_HANDLE, "");
    SendMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindowVisible(box)) << "an empty name";
    SetDlgItemTextA(box, NET_ID_HANDLE, Sj("エース"));
    // 0 is no port to listen on, 70000 is beyond the 16-bit limit of 65535, and 9a begins with a
    // digit but is not a number.
    for (const char* port : {"0", "70000", "9a"}) {
      SetDlgItemTextA(box, NET_ID_PORT, port);
      SendMessageA(box, WM_COMMAND, IDOK, 0);
      EXPECT_TRUE(IsWindowVisible(box)) << "port " << port;
    }
    // Twenty bytes typed: fifteen kept, cut on a character boundary.
    SetDlgItemTextA(box, NET_ID_HANDLE, (std::string("a") + Sj("あいうえおかきくけ") + "b").c_str());
    SetDlgItemTextA(box, NET_ID_PORT, "9200");
    SendMessageA(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_TRUE(RunModal(LoginDlg_Show, std::move(steps)));
  // The typed name is 1 + 9 * 2 + 1 = 20 bytes. The fifteen kept are the "a" and seven two-byte
  // characters, 1 + 14, so the last two characters and the "b" are dropped.
  EXPECT_EQ(std::string(NetCtx.own.user.handle_name), std::string("a") + Sj("あいうえおかき"));
  EXPECT_EQ(NetCtx.own.user.listen_port, 9200u);
  // The check box was never touched in this run, so an accepted box stores 0 here.
  EXPECT_EQ(NetCtx.direct_connection, 0);
}

TEST_F(NetDialogsTest, CancellingTheUserBoxChangesNothing) {
  EXPECT_FALSE(RunModal(LoginDlg_Show, {[](HWND box) {
                          SetDlgItemTextA(box, NET_ID_HANDLE, "other");
                          // SC_CLOSE is what the close button in the caption sends; it counts as a
                          // cancel, so the typed name must not reach the own record.
                          SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
                        }}));
  EXPECT_EQ(std::string(NetCtx.own.user.handle_name), Sj("ナイン"));
}

// --- The direct box ---------------------------------------------------------------------------

void TypePeer(HWND box, int a, int b, int c, int d, const char* port) {
  // The address control takes the four octets packed in one value, and the port is plain text.
  // Sending the OK command then submits both at once, and it returns only after the box has dealt
  // with them, message boxes included.
  SendDlgItemMessageA(
      box, NET_ID_PEER_ADDRESS, IPM_SETADDRESS, 0,
      MAKEIPADDRESS(static_cast<BYTE>(a), static_cast<BYTE>(b), static_cast<BYTE>(c), static_cast<BYTE>(d)));
  SetDlgItemTextA(box, NET_ID_PORT, port);
  SendMessageA(box, WM_COMMAND, NET_ID_DIRECT_OK, 0);
}

TEST_F(NetDialogsTest, TheDirectBoxDecidesTheSideAndRemembersTheOpponent) {
  // First opening: the own network with the last octet 0, port 9100.
  platform::Headless_ClearMessageBoxLog();
  EXPECT_TRUE(RunModal(DirectDlg_Show, {[](HWND box) {
                         DWORD shown = 0;
                         SendDlgItemMessageA(box, NET_ID_PEER_ADDRESS, IPM_GETADDRESS, 0,
                                             reinterpret_cast<LPARAM>(&shown));
                         EXPECT_EQ(shown, static_cast<DWORD>(MAKEIPADDRESS(192, 168, 0, 0)));
                         EXPECT_EQ(Text(box, NET_ID_PORT), "9100");
                         // Unusable opponents keep the box open without a word.
                         TypePeer(box, 0, 0, 0, 0, "9100");
                         TypePeer(box, 255, 255, 255, 255, "9100");
                         TypePeer(box, 230, 1, 1, 1, "9100");
                         TypePeer(box, 192, 168, 0, 200, "0");
                         EXPECT_TRUE(IsWindowVisible(box));
                         // Checked before the next try, which does bring up a message box;
                         // afterwards the log could no longer show that the first four were
                         // refused silently.
                         EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
                         // The own address and port: refused, the box stays.
                         TypePeer(box, 192, 168, 0, 10, "9110");
                         EXPECT_TRUE(IsWindowVisible(box));
                         // .200 against our .10: the opponent hosts, we connect.
                         TypePeer(box, 192, 168, 0, 200, "9200");
                       }}));
  const auto& log = platform::Headless_MessageBoxLog();
  // One entry is the refusal of the own address and port, the other the notice for the accepted
  // opponent. The box closes after the second.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].caption, Sj("設定不可"));
  EXPECT_EQ(log[0].text, Sj("IPとTCPが共に自分と同じ場合は設定できません。\n\nIPアドレスが同じ場合はTCPポート番号を"
                            "再設定してください"));
  EXPECT_EQ(log[1].caption, Sj("設定完了"));
  EXPECT_EQ(log[1].text, Sj("こちらがクライアント側の設定になります。\n相手側(サーバー側)が接続待機していないと接続"
                            "出来ません\nOKを押すと接続を試みます。"));
  EXPECT_EQ(NetCtx.client_side, 1);
  // The context keeps the address in network order, hence Ip here, while the control's values
  // above are compared with MAKEIPADDRESS.
  EXPECT_EQ(NetCtx.peer_address, Ip(192, 168, 0, 200));
  EXPECT_EQ(NetCtx.peer_port, 9200);

  // Opened again it shows what was typed; an opponent at .20 makes us host.
  platform::Headless_ClearMessageBoxLog();
  EXPECT_TRUE(RunModal(DirectDlg_Show, {[](HWND box) {
                         DWORD shown = 0;
                         SendDlgItemMessageA(box, NET_ID_PEER_ADDRESS, IPM_GETADDRESS, 0,
                                             reinterpret_cast<LPARAM>(&shown));
                         // The typed opponent survives the closing of the box, so the proposal
                         // with last octet 0 and port 9100 applies only while nothing is
                         // remembered.
                         EXPECT_EQ(shown, static_cast<DWORD>(MAKEIPADDRESS(192, 168, 0, 200)));
                         EXPECT_EQ(Text(box, NET_ID_PORT), "9200");
                         ExpectGolden(box, "net-direct-box-again");
                         TypePeer(box, 192, 168, 0, 20, "9120");
                       }}));
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text,
            Sj("こちらがサーバー側の設定になります。\nOKを押してください。"));
  // The typed octets 200 and 20 are both above the own 10, and both typed ports are above 9110,
  // yet the first makes us client and the second host. A plain "greater than" test would get one
  // of the two wrong.
  EXPECT_EQ(NetCtx.client_side, 0);
  // The hosting side has nobody to call: the peer address is cleared and the port becomes the own
  // listen port 9110 instead of the typed 9120. What was typed is kept only in Net_DirectMemory,
  // ready for the next opening.
  EXPECT_EQ(NetCtx.peer_address, 0u);
  EXPECT_EQ(NetCtx.peer_port, 9110);
  EXPECT_EQ(Net_DirectMemory().address, Ip(192, 168, 0, 20));
  EXPECT_EQ(Net_DirectMemory().port, 9120);
}

// --- The room list ------------------------------------------------------------------------------

void SetRooms() {
  // Fills the table that the socket double merely declares ready. The four rooms cover the cases
  // of the list's icons: 3 of 20 members, 8 of 8, 0 of 10, and a room of kind 1 with 5 of 10.
  LobbySession& lobby = NetCtx.lobby;
  const struct {
    const char* name;
    int members, capacity, kind;
  } rooms[] = {{"ロビー", 3, 20, 0}, {"満員御礼", 8, 8, 0}, {"空き部屋", 0, 10, 0}, {"お知らせ", 5, 10, 1}};
  lobby.room_count = 4;
  for (int i = 0; i < 4; ++i) {
    RoomEntry& r = lobby.rooms[i];
    r = RoomEntry{};
    std::strncpy(r.name, Sj(rooms[i].name), sizeof r.name);
    r.members = rooms[i].members;
    r.capacity = rooms[i].capacity;
    r.kind = rooms[i].kind;
  }
}

int ItemImage(HWND list, int item) {
  // Only the image index is requested. The structure starts at zero, so an item that does not
  // exist can look like image 0; callers should check the item count first.
  LVITEMA it{};
  it.mask = LVIF_IMAGE;
  it.iItem = item;
  SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  return it.iImage;
}

void SelectRoom(HWND list, int item) {
  // LVM_SETITEMSTATE takes the item from wParam and reads only the state and its mask. The idle
  // run afterwards lets the box act on the new selection, which may close it before this returns.
  LVITEMA it{};
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  it.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
  platform::Headless_RunUntilIdle();
}

TEST_F(NetDialogsTest, TheRoomListAsksForTheTableThenEntersARoomAtOneClick) {
  SetRooms();
  NetCtx.lobby.current_room = -1;
  // Unlike the user and direct boxes, this call returns with the box still open, so the test works
  // on it from outside without RunModal. The double sets rooms_ready while it handles the request,
  // which ends the wait for the table.
  RoomDlg_Show();
  // Comparing the whole vector shows that the table was asked for exactly once and that no other
  // private message was sent.
  EXPECT_EQ(g_requests, std::vector<UINT>{CSM_REQ_ROOMLIST});
  EXPECT_EQ(NetWait_Window(), nullptr) << "the wait box is closed";
  ASSERT_TRUE(RoomDlg_IsOpen());
  HWND box = RoomDlg_Window();
  HWND list = GetDlgItem(box, NET_ID_ROOM_LIST);
  EXPECT_EQ(Text(box, NET_ID_CURRENT_ROOM), Sj("現在は未入室です"));
  ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 4);
  EXPECT_EQ(ItemImage(list, 0), 0) << "a room with members";
  EXPECT_EQ(ItemImage(list, 1), 1) << "a full room";
  EXPECT_EQ(ItemImage(list, 2), 2) << "an empty room";
  // This room has 5 of 10 members, so by its numbers alone it would get image 0; its kind
  // overrides them.
  EXPECT_EQ(ItemImage(list, 3), 2) << "a room of kind 1";
  ExpectGolden(box, "net-room-list-none");

  // A marker that differs from the results 0 and -6 used in these tests, so the check for 0 below
  // proves that the box wrote it.
  NetCtx.room_selection = -5;
  SelectRoom(list, 2);
  EXPECT_EQ(NetCtx.lobby.room_choice, 2);
  EXPECT_EQ(NetCtx.room_selection, 0);
  EXPECT_FALSE(RoomDlg_IsOpen());
  EXPECT_FALSE(IsWindow(box));
}

TEST_F(NetDialogsTest, InARoomTheListNamesItAndCancelKeepsTheUserThere) {
  SetRooms();
  NetCtx.lobby.current_room = 0;
  // Both the current room and the last choice are room 0, which makes a click on the first row a
  // choice of the room already held.
  NetCtx.lobby.room_choice = 0;
  RoomDlg_Show();
  HWND box = RoomDlg_Window();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(box, NET_ID_CURRENT_ROOM), Sj("現在は【 ロビー 】にいます"));
  ExpectGolden(box, "net-room-list-in-room");
  // The room already chosen sends nothing.
  NetCtx.room_selection = -5;
  SelectRoom(GetDlgItem(box, NET_ID_ROOM_LIST), 0);
  EXPECT_TRUE(RoomDlg_IsOpen());
  // The marker is untouched, so the click on the chosen room neither reported a result nor closed
  // the box.
  EXPECT_EQ(NetCtx.room_selection, -5);
  SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
  // Cancelling inside a room keeps current_room and reports -6. Outside any room the same -6 comes
  // with current_room set to -2, as the next test shows, so code reading the result needs both
  // values.
  EXPECT_EQ(NetCtx.lobby.current_room, 0);
  EXPECT_EQ(NetCtx.room_selection, -6);
  EXPECT_FALSE(RoomDlg_IsOpen());
}

TEST_F(NetDialogsTest, CancelOutsideAnyRoomEndsTheChoiceAndTheListReopensWhereItWasMoved) {
  SetRooms();
  NetCtx.lobby.current_room = -1;
  RoomDlg_Show();
  HWND box = RoomDlg_Window();
  ASSERT_NE(box, nullptr);
  RECT first;
  GetWindowRect(box, &first);
  EXPECT_NEAR((first.left + first.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "centred the first time";
  // The two zeros for the size are ignored because of SWP_NOSIZE; the box only moves, to 40,30.
  SetWindowPos(box, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
  // The value was -1 when the box opened, so the change to -2 tells a given-up choice apart from
  // simply not being in a room yet.
  EXPECT_EQ(NetCtx.lobby.current_room, -2);
  EXPECT_EQ(NetCtx.room_selection, -6);
  // The second opening builds a new window, so the position must have been remembered outside the
  // first one.
  RoomDlg_Show();
  RECT again;
  GetWindowRect(RoomDlg_Window(), &again);
  EXPECT_EQ(again.left, 40);
  EXPECT_EQ(again.top, 30);
}

TEST_F(NetDialogsTest, WithoutTheTableNoRoomListOpens) {
  g_answerRooms = false;
  DestroyWindow(NetCtx.socket_window);  // the wait ends when the socket window is gone
  RoomDlg_Show();
  EXPECT_FALSE(RoomDlg_IsOpen());
  EXPECT_EQ(NetWait_Window(), nullptr);
  // The window is already gone; clearing the handle keeps TearDown from destroying it a second
  // time.
  NetCtx.socket_window = nullptr;
}

// --- The member picture -------------------------------------------------------------------------

TEST_F(NetDialogsTest, MemberPictures) {
  struct Case {
    const char* name;
    std::uint32_t wins;
    std::uint32_t grades[8];
  };
  // The first two cases take the chart to its ends, all grades 0 and all grades 6; the others mix
  // them. The win counts grow from none over one and three digits, the last two both with three.
  const Case cases[] = {{"net-member-0-wins-grades-0", 0, {0, 0, 0, 0, 0, 0, 0, 0}},
                        {"net-member-5-wins-grades-6", 5, {6, 6, 6, 6, 6, 6, 6, 6}},
                        {"net-member-123-wins-mixed", 123, {2, 3, 1, 4, 2, 5, 3, 6}},
                        {"net-member-600-wins-mixed", 600, {6, 0, 5, 1, 4, 2, 3, 3}}};
  HWND owner = NetCtx.socket_window;
  for (const Case& c : cases) {
    // Works on a copy, so each case starts from the same names and face and changes only wins and
    // grades.
    NetUserRecord r = NetCtx.own.user;
    r.wins = c.wins;
    std::memcpy(r.team_grades, c.grades, sizeof c.grades);
    MemberPictureSpec spec;
    spec.background = NET_BMP_MEMBER_BOX;
    spec.height = 284;
    spec.face_y = 10;
    spec.chart_y = 97;
    spec.row_y = 204;
    HBITMAP picture = Net_MakeMemberPicture(owner, spec, &r);
    ASSERT_NE(picture, nullptr);
    const platform::GoldenResult g = platform::Png_CompareGolden(platform::Png_SnapshotBitmap(picture),
                                                                 std::string(ZRN_GOLDEN_DIR) + "/" + c.name + ".png");
    EXPECT_TRUE(g.ok) << g.message;
    // The caller owns the bitmap that was returned and has to delete it, here once per case.
    DeleteObject(picture);
  }
}

TEST_F(NetDialogsTest, AMembersRecordFromOutsideIsDrawnSafely) {
  // Grades beyond the chart are clamped; a face that is not a director's,
  // or parts out of every range, draw nothing.
  NetUserRecord sane = NetCtx.own.user;
  NetUserRecord wild = sane;
  // Read as unsigned this is far above 6 and is clamped to 6. Taken as a signed number it would be
  // -16, and a clamp from below would draw grade 0, so the two pictures would differ.
  for (int k = 0; k < 8; ++k) wild.team_grades[k] = 0xFFFFFFF0u;
  for (int k = 0; k < 8; ++k) sane.team_grades[k] = 6;
  HBITMAP a = Net_MakeMemberPicture(NetCtx.socket_window, MemberPictureSpec{}, &sane);
  HBITMAP b = Net_MakeMemberPicture(NetCtx.socket_window, MemberPictureSpec{}, &wild);
  EXPECT_EQ(platform::Png_SnapshotBitmap(a).pixels, platform::Png_SnapshotBitmap(b).pixels);
  DeleteObject(a);
  DeleteObject(b);

  NetUserRecord faceless = sane;
  faceless.face_kind = 0;
  NetUserRecord odd = sane;
  odd.face_female = 7;
  NetUserRecord huge = sane;
  for (int k = 0; k < 6; ++k) huge.face_parts[k] = 0xFFFFFFFFu;
  HBITMAP base = Net_MakeMemberPicture(NetCtx.socket_window, MemberPictureSpec{}, &faceless);
  // The pixels of a record with face_kind 0 serve as the reference: the same box, names and chart
  // but no face. The records below keep face_kind 2 and must still come out equal to it.
  const auto plain = platform::Png_SnapshotBitmap(base).pixels;
  for (const NetUserRecord* r : {&odd, &huge}) {
    HBITMAP p = Net_MakeMemberPicture(NetCtx.socket_window, MemberPictureSpec{}, r);
    EXPECT_EQ(platform::Png_SnapshotBitmap(p).pixels, plain);
    DeleteObject(p);
  }
  DeleteObject(base);
}

// --- The trace monitor --------------------------------------------------------------------------

TEST_F(NetDialogsTest, TheMonitorKeepsTheLastLinesAndClosesWithItsCloseBox) {
  ASSERT_TRUE(NetDebug_Create(nullptr, NetCtx.socket_window, 1));
  ASSERT_NE(NetDebug_Window(), nullptr);
  // A second call while the monitor is open also reports success, so callers need not ask first.
  EXPECT_TRUE(NetDebug_Create(nullptr, NetCtx.socket_window, 1)) << "already open";
  Net_DebugLog(Sj("【 CSM_REQ_LOGIN 】\n"));
  Net_DebugLog(Sj("アドレス(0100a8c0)ポート(9122)に接続\n"));
  Net_DebugLog("FD_CONNECT\n");
  platform::Headless_RunUntilIdle();
  RECT r;
  // The whole window is taken, caption and frame included, so ExpectGolden, which crops to the
  // client area, is not used here.
  GetWindowRect(NetDebug_Window(), &r);
  const platform::GoldenResult g = platform::Png_CompareGolden(platform::Png_Crop(platform::Png_SnapshotDesktop(), r),
                                                               std::string(ZRN_GOLDEN_DIR) + "/net-monitor.png");
  EXPECT_TRUE(g.ok) << g.message;

  for (int i = 0; i < 2000; ++i) Net_DebugLog(("line " + std::to_string(i) + "\n").c_str());
  HWND log = NetDebug_Log();
  const auto lines = SendMessageA(log, EM_GETLINECOUNT, 0, 0);
  EXPECT_LE(lines, NET_MONITOR_MAX_LINES);
  // The extra byte is for the terminator that GetWindowTextA writes; without it the last character
  // would be cut off.
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(log)) + 1, '\0');
  GetWindowTextA(log, text.data(), static_cast<int>(text.size()));
  // The text must begin with a whole counted line: the three lines logged earlier are gone, and
  // trimming did not stop in the middle of a line.
  ASSERT_EQ(text.compare(0, 5, "line "), 0) << text.substr(0, 40);
  const int oldest = std::atoi(text.c_str() + 5);
  // The control also counts the empty line after the last line end. If it reported 500 lines, 499
  // would hold text, from 1501 to 1999, and 2000 - 500 + 1 is 1501.
  EXPECT_EQ(oldest, 2000 - static_cast<int>(lines) + 1) << "the oldest lines went first";

  SendMessageA(NetDebug_Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(NetDebug_Window(), nullptr);
  // The trace goes to the debugger output again.
  std::string debug;
  // The lambda captures nothing, so it reaches the local string through this static pointer. The
  // sink is taken off again before the string goes out of scope.
  static std::string* sink = nullptr;
  sink = &debug;
  Debug_SetOutputSink([](const char* text) { *sink += text; });
  Net_DebugLog("after\n");
  Debug_SetOutputSink(nullptr);
  EXPECT_EQ(debug, "after\n");
}

TEST_F(NetDialogsTest, TheSocketWindowOpensTheMonitorOnRequest) {
  // The recording double makes way for the real socket window, which this test creates and
  // destroys itself. The handle is cleared so that the old one is not used again.
  DestroyWindow(NetCtx.socket_window);
  NetCtx.socket_window = nullptr;
  // The variable has to be set while the socket window is being created. It is removed right
  // afterwards, and the second creation below then runs without it.
  setenv("ZRN_NET_MONITOR", "1", 1);
  ASSERT_EQ(Net_CreateSocketWindow(1), 1);
  unsetenv("ZRN_NET_MONITOR");
  EXPECT_NE(NetDebug_Window(), nullptr);
  Net_DebugLog("hello\n");
  std::string text(64, '\0');
  GetWindowTextA(NetDebug_Log(), text.data(), 64);
  EXPECT_STREQ(text.c_str(), "hello\r\n");  // the control reports its line end as CR LF
  Net_DestroySocketWindow();
  // The queue is emptied after the socket window is destroyed, so that the monitor's own closing
  // is finished before its handle is checked.
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(NetDebug_Window(), nullptr) << "it belongs to the socket window";
  Net_CreateSocketWindow(0);
  // Without the request the trace stays on the debugger output.
  ASSERT_EQ(Net_CreateSocketWindow(1), 1);
  EXPECT_EQ(NetDebug_Window(), nullptr);
  Net_DestroySocketWindow();
  platform::Headless_RunUntilIdle();
  Net_CreateSocketWindow(0);
}

}  // namespace
