// The lobby client on a fake session: every request goes to a recorder
// instead of a socket, the chat window and the member boxes are recorders,
// and the socket window is a recording window. Each reply kind runs with
// each of its results.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/tables.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/lobby_client.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"

namespace {

// Runs the lobby client under gtest with both of its ends replaced. Outgoing requests enter
// through Lobby_DispatchRequest and end in Sender, while incoming packets are built with the
// LobbyReply_ builders and handed to Lobby_HandleReply; what either one causes is written to the
// Record that R points at. SetUp installs window, view and sender and feeds a table of two rooms,
// so a test starts outside any room, and Enter then logs in and joins one. Posted messages reach
// the window double only when a message loop runs, so tests pump with Headless_RunUntilIdle before
// counting them.
constexpr char kSocketDouble[] = "ZRN TEST LOBBY SOCKET WINDOW";

// One append_log call as the view received it. The two colours and the ChatMessage pointer are
// dropped, so tests can't assert on them.
struct LogLine {
  std::string name;
  std::string text;
  int kind;
  std::uint32_t date;
  std::uint32_t time;
};

// What the session did.
struct Record {
  // Holds packets of failed sends too, since Sender records before it reports its result.
  std::vector<NetMessage> sent;
  std::vector<UINT> posted;  // messages the socket window got
  std::vector<LogLine> log;
  int refills = 0;
  int notices = 0;
  int kind1_notices = 0;
  std::vector<int> received_messages;
  std::vector<int> received_requests;
  int closed_requests = 0;
  int chat_creates = 0;
  // True from the start, so chat_exists says yes even before chat_create ran. A test sets it to
  // false to let an acceptance find no chat window.
  bool chat_open = true;
  int room_loops = 0;
  // Text that read_input hands out. clear_input empties it, which is how a test sees that a line
  // was taken.
  std::string input;
  bool send_fails = false;
  // Replies the socket window delivers when it gets a message.
  std::vector<std::pair<UINT, NetMessage>> on_message;
  // Return presses after each delivered reply (to answer a box it raised).
  int returns_after_reply = 0;
};
// Sender and the window procedure take no context argument, so they reach the running test's
// record through this pointer. It is valid from SetUp until the last line of TearDown.
Record* R = nullptr;

// The packet is recorded first and the result decided after, so a test with send_fails set can
// still check what the client tried to send.
bool Sender(const NetMessage& m) {
  R->sent.push_back(m);
  return !R->send_fails;
}

// Messages from WM_USER (1024) to just below WM_APP (0x8000) are recorded and answered with 0. The
// others, such as those of creation and destruction, must go to DefWindowProcA, or the window
// could not be created.
LRESULT CALLBACK SocketDouble(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m >= 1024 && m < 0x8000) {
    R->posted.push_back(m);
    // The first scripted reply for this message is used and removed, so queueing two replies for
    // one message delivers them on two arrivals.
    for (std::size_t i = 0; i < R->on_message.size(); ++i) {
      if (R->on_message[i].first == m) {
        // Copied and erased before it is handled: the handler can send further messages into this
        // procedure, which may change on_message and would find the same reply again if it were
        // still listed.
        const NetMessage reply = R->on_message[i].second;
        R->on_message.erase(R->on_message.begin() + static_cast<long>(i));
        Lobby_HandleReply(reply);
        for (int k = 0; k < R->returns_after_reply; ++k) platform::Headless_KeyPress(VK_RETURN);
        // One reply per message. The erase has also shifted the later elements, so the index must
        // not be used further.
        break;
      }
    }
    // Plays the answer to a room list request that comes through the window, so code that looks at
    // rooms_ready finds the list there. A direct Lobby_DispatchRequest does not pass here and
    // leaves the flag at what the client set.
    if (m == CSM_REQ_ROOMLIST) NetCtx.lobby.rooms_ready = 1;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

// Every callback writes to R when it is called, not when the view is built, so the view must not
// be used while R is null.
LobbyView RecordingView() {
  LobbyView v;
  v.chat_create = [](int) {
    ++R->chat_creates;
    R->chat_open = true;
    return true;
  };
  v.chat_exists = [] { return R->chat_open; };
  // The callback gets date and time before kind, but LogLine stores kind first. The braces fill by
  // position, so a change to either order has to be made here as well.
  v.append_log = [](const char* name, const char* text, COLORREF, COLORREF, std::uint32_t date, std::uint32_t time,
                    int kind, const ChatMessage*) { R->log.push_back({name, text, kind, date, time}); };
  v.refill_members = [] { ++R->refills; };
  v.show_notices = [] { ++R->notices; };
  v.show_kind1_notices = [] { ++R->kind1_notices; };
  v.show_received_message = [](int slot) { R->received_messages.push_back(slot); };
  v.show_received_request = [](int slot) { R->received_requests.push_back(slot); };
  v.close_sent_request = [] { ++R->closed_requests; };
  v.read_input = [](char* out, int size) {
    // snprintf cuts the text to size - 1 characters, and the strlen below then returns the length
    // really stored, not the length of the full input.
    std::snprintf(out, static_cast<std::size_t>(size), "%s", R->input.c_str());
    return static_cast<int>(std::strlen(out));
  };
  v.clear_input = [] { R->input.clear(); };
  // Returns at once instead of running a loop, so a test can count how often the client went back
  // to the room list without blocking.
  v.room_loop = [] {
    ++R->room_loops;
    return true;
  };
  return v;
}

// a.b.c.d in network order.
std::uint32_t Ip(int a, int b, int c, int d) {
  // The first octet goes into the lowest byte: 10, 0, 0, 7 gives 0x0700000A. The casts come before
  // the shifts because an octet of 128 or more shifted by 24 would not fit a signed int.
  return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(c) << 16 |
         static_cast<std::uint32_t>(d) << 24;
}

// Address and port together are the identity by which the client finds a member again; the name
// plays no part in it. The zeroed record and the size - 1 limit keep the name terminated.
NetUserRecord Member(const char* name, std::uint32_t address, std::uint32_t port) {
  NetUserRecord r{};
  std::strncpy(r.handle_name, name, sizeof r.handle_name - 1);
  r.address = address;
  r.listen_port = port;
  r.name_colour = 0x00FF0000;
  return r;
}

// Every room event carries the same stamp, so a test can recognise it in the log. The time counts
// seconds since midnight: 20 * 3600 + 5 * 60 = 72300 for 20:05.
NetMessage Room(std::int32_t result, const NetUserRecord& who, std::int32_t room) {
  NetMessage m{};
  LobbyReply_BuildRoom(m, result, 0x07EA0C0F, 3600 * 20 + 60 * 5, who, room);
  return m;
}

ChatMessage Line(const char* name, const char* text) {
  ChatMessage c{};
  c.kind = CHAT_KIND_LINE;
  std::strncpy(c.handle_name, name, sizeof c.handle_name - 1);
  std::strncpy(c.text, text, sizeof c.text - 1);
  return c;
}

// Counts exact matches since the box log was last cleared. The log holds CP932 text, so the UTF-8
// literal is converted before comparing.
int Boxes(const char* utf8) {
  int n = 0;
  for (const auto& b : platform::Headless_MessageBoxLog()) n += b.text == Sj(utf8);
  return n;
}

// Counts over everything posted since the last clear, so a test that wants only the effect of one
// step clears posted first.
int Count(const std::vector<UINT>& v, UINT m) { return static_cast<int>(std::count(v.begin(), v.end(), m)); }

class LobbyClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Net_ResetState();
    NetDialogs_Reset();
    record_ = Record{};
    // Has to be set before the first reply is handled below, since the view and the window double
    // write through it.
    R = &record_;
    WNDCLASSA wc{};
    wc.lpfnWndProc = SocketDouble;
    wc.lpszClassName = kSocketDouble;
    RegisterClassA(&wc);
    NetCtx.socket_window =
        CreateWindowExA(0, kSocketDouble, "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    Net_RegisterDialogTemplates();
    // The next three lines put the client into the state of an established lobby link without
    // connecting anything.
    NetCtx.mode = NET_MODE_LOBBY;
    NetCtx.lobby_connected = 1;
    NetCtx.link_connected[NET_LINK_LOBBY] = 1;
    Lobby_SetView(RecordingView());
    Lobby_SetSender(Sender);
    Lobby_ResetTables();
    std::strcpy(NetCtx.own.user.handle_name, "own");
    NetCtx.own.user.address = Ip(10, 0, 0, 5);
    NetCtx.own.user.listen_port = 9105;
    // Two rooms: an ordinary one of four slots and a numbered one.
    RoomEntry rooms[2]{};
    // The capacity becomes slot_count on entry, so room 0 is full with four members.
    rooms[0].capacity = 4;
    std::strcpy(rooms[0].name, "plain");
    rooms[1].capacity = 10;
    // Kind 1 switches the room to the behaviour checked in
    // ARoomOfKind1KeepsNoMembersAndNumbersItsLines.
    rooms[1].kind = 1;
    std::strcpy(rooms[1].name, "board");
    NetMessage info{};
    LobbyReply_BuildRoomInfo(info, rooms, 2);
    // The table goes in through the normal reply path, so room_count and the entries are set the
    // way a server's reply would set them.
    Lobby_HandleReply(info);
    platform::Headless_ClearMessageBoxLog();
  }
  // The wait box and dialogs close while the record still exists, then view and sender are
  // detached, then the window is destroyed. R is cleared last so that messages arriving on the way
  // still find a record.
  void TearDown() override {
    NetWait_Close();
    NetDialogs_Reset();
    Lobby_SetSender(nullptr);
    Lobby_SetView(LobbyView{});
    if (NetCtx.socket_window) DestroyWindow(NetCtx.socket_window);
    Net_ResetState();
    platform::Headless_Reset();
    R = nullptr;
  }

  // Logs in as `own` (identity own_id) and enters room `room` with the
  // members of `list` in its member list.
  void Enter(int room, std::vector<NetUserRecord> list) {
    // The login comes first because it sets own_identity, and entering a room compares the member
    // list with that identity to find the own slot.
    NetMessage login{};
    LoginPayload p{};
    p.user = NetCtx.own.user;
    LobbyReply_BuildLoginAccepted(login, p);
    Lobby_HandleReply(login);
    NetMessage members{};
    LobbyReply_BuildList(members, list.data(), static_cast<int>(list.size()));
    // The chat window's caption step fetches the member list.
    R->on_message.push_back({NET_MSG_ROOM_CAPTION, members});
    // The list arrives nested inside this call: the client sends NET_MSG_ROOM_CAPTION to the
    // window, and SocketDouble answers by handling the queued list. The members are therefore in
    // place when the call returns.
    Lobby_HandleReply(Room(0, NetCtx.own.user, room));
    // A fatal assertion only leaves this helper, not the test that called it, which is why callers
    // wrap Enter in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(NetCtx.lobby.current_room, room);
  }

  Record record_;
};

// --- Login ---------------------------------------------------------------------------------

TEST_F(LobbyClientTest, LoginRepliesByResult) {
  // Accepted: the identity the server saw and the merged record book.
  {
    NetCtx.login_pending = 1;
    NetMessage m{};
    LoginPayload p{};
    // Address and port differ from those SetUp gave the own user, so the checks below prove that
    // own_identity is taken from the reply.
    p.user = Member("own", Ip(203, 0, 113, 9), 9109);
    // The cast keeps the low byte, so i = 37 gives 259 - 256 = 3. As 7 is odd, the pattern repeats
    // only after 256 bytes, and a copy shifted by a few bytes would not compare equal.
    for (std::size_t i = 0; i < sizeof p.book; ++i) p.book[i] = static_cast<std::uint8_t>(i * 7);
    LobbyReply_BuildLoginAccepted(m, p);
    Lobby_HandleReply(m);
    EXPECT_EQ(NetCtx.login_pending, 0);
    EXPECT_EQ(NetCtx.login_result, 0);
    EXPECT_EQ(NetCtx.lobby.own_identity[0], Ip(203, 0, 113, 9));
    EXPECT_EQ(NetCtx.lobby.own_identity[1], 9109u);
    EXPECT_EQ(std::memcmp(&Game_State().record_books[RECORD_BOOK_INTERNET], p.book, sizeof p.book), 0);
  }
  // Refused with a text: the server's own words in a box.
  {
    NetCtx.login_pending = 1;
    NetMessage m{};
    LobbyReply_BuildLoginRefused(m, Sj("そのハンドル名は使用中です"));
    Lobby_HandleReply(m);
    EXPECT_EQ(NetCtx.login_pending, 0);
    EXPECT_EQ(NetCtx.login_result, -1);
    ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text, Sj("そのハンドル名は使用中です"));
    EXPECT_EQ(platform::Headless_MessageBoxLog()[0].caption, Sj("サーバーメッセージ"));
  }
  // Any other refusal: no box.
  {
    platform::Headless_ClearMessageBoxLog();
    NetCtx.login_pending = 1;
    // Preset to 0 so that the -1 below must have been written by this reply and is not left from
    // the block before. The result -7 itself is not passed on.
    NetCtx.login_result = 0;
    NetMessage m{};
    LobbyReply_BuildEmpty(m, CCR_LOGIN, -7);
    Lobby_HandleReply(m);
    EXPECT_EQ(NetCtx.login_pending, 0);
    EXPECT_EQ(NetCtx.login_result, -1);
    EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  }
}

// The server's text is shown with only whole CP932 characters; bytes that
// are none (a lead byte before a byte that cannot follow it, control codes,
// bytes outside the code page) become "?".
TEST_F(LobbyClientTest, TheServerMessageShowsOnlyCp932Text) {
  struct Case {
    const char* what;
    std::string sent;
    std::string shown;
  };
  const std::string full = Sj("満員です");
  // In the second case "<" cannot be a trail byte, so only the lead byte is replaced and "<"
  // stays. In the fourth, ESC gives the first "?", "[2J" is kept as plain text, and the four bytes
  // 07, 80, A0 and FF give one "?" each.
  const Case cases[] = {
      {"plain text and line breaks", full + "\r\nOK", full + "\r\nOK"},
      {"a lead byte before ASCII", "A\x81<B", "A?<B"},
      {"a lead byte at the end", "AB\x81", "AB?"},
      {"control codes and stray bytes", "\x1b[2J\x07\x80\xA0\xFF", "?[2J????"},
      {"half-width katakana", "\xB1\xB2", "\xB1\xB2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Headless_ClearMessageBoxLog();
    NetCtx.login_pending = 1;
    NetMessage m{};
    LobbyReply_BuildLoginRefused(m, c.sent.c_str());
    Lobby_HandleReply(m);
    ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text, c.shown);
  }
}

// A hostile lobby that keeps refusing while its box is up raises no second
// box over the first.
TEST_F(LobbyClientTest, OnlyOneServerMessageBoxIsUpAtATime) {
  // A drawn box stays up and runs a message loop, which is what lets another refusal arrive before
  // the first one is dismissed.
  platform::Headless_SetMessageBoxesDrawn(true);
  NetMessage second{};
  LobbyReply_BuildLoginRefused(second, "second");
  R->on_message.push_back({WM_USER + 77, second});
  // Two presses: without the guard the second box takes one, the first the other.
  R->returns_after_reply = 2;
  // Posted, not sent: it waits in the queue until the loop of the first box fetches it, and
  // SocketDouble then delivers the second refusal.
  PostMessageA(NetCtx.socket_window, WM_USER + 77, 0, 0);
  NetCtx.login_pending = 1;
  NetMessage first{};
  LobbyReply_BuildLoginRefused(first, "first");
  Lobby_HandleReply(first);
  EXPECT_TRUE(R->on_message.empty());  // the second came while the box was up
  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "first");
  EXPECT_EQ(NetCtx.login_result, -1);
  // Once it is gone the next refusal is shown again.
  platform::Headless_SetMessageBoxesDrawn(false);
  NetCtx.login_pending = 1;
  Lobby_HandleReply(second);
  // boxes refers to the live log, so it has grown by the new entry without being fetched again.
  EXPECT_EQ(boxes.size(), 2u);
}

// No reply will come for a packet that never left, so the dispatch itself has to clear
// login_pending and set the result when the sender returns false.
TEST_F(LobbyClientTest, ALoginThatCannotBeSentEndsTheWaitAsRefused) {
  R->send_fails = true;
  NetCtx.login_pending = 1;
  Lobby_DispatchRequest(CSM_REQ_LOGIN, 0, 0);
  ASSERT_EQ(R->sent.size(), 1u);
  EXPECT_EQ(R->sent[0].header.code, CC_LOGIN);
  EXPECT_EQ(R->sent[0].length, sizeof(LoginPayload));
  EXPECT_EQ(NetCtx.login_pending, 0);
  EXPECT_EQ(NetCtx.login_result, -1);
}

// --- Rooms ---------------------------------------------------------------------------------

TEST_F(LobbyClientTest, RoomRepliesByResult) {
  const NetUserRecord a = Member("aki", Ip(10, 0, 0, 7), 9107);
  const NetUserRecord b = Member("ben", Ip(10, 0, 0, 8), 9108);
  // -3 before any room: ignored, the selection untouched.
  NetCtx.room_selection = -5;
  // -5 serves as a marker: no reply in this test writes it, so finding it again proves the
  // selection was left alone.
  Lobby_HandleReply(Room(-3, a, 0));
  EXPECT_EQ(NetCtx.room_selection, -5);
  // -1 occupied, -2 full.
  Lobby_HandleReply(Room(-1, NetCtx.own.user, 0));
  EXPECT_EQ(NetCtx.room_selection, -1);
  Lobby_HandleReply(Room(-2, NetCtx.own.user, 0));
  EXPECT_EQ(NetCtx.room_selection, -2);
  // 0: entered; the caption step ran inside and the own slot was found.
  ASSERT_NO_FATAL_FAILURE(Enter(0, {a, NetCtx.own.user}));
  EXPECT_EQ(NetCtx.room_selection, 0);
  EXPECT_EQ(R->chat_creates, 1);
  EXPECT_EQ(Count(R->posted, NET_MSG_ROOM_CAPTION), 1);
  // Four comes from the capacity of room 0, and the own slot is 1 because the own user is second
  // in the list.
  EXPECT_EQ(NetCtx.lobby.slot_count, 4);
  EXPECT_EQ(NetCtx.lobby.own_slot, 1);
  // 1: another member entered; the entry line with the event's stamp.
  R->log.clear();
  Lobby_HandleReply(Room(1, b, 0));
  // Slots 0 and 1 are taken by aki and the own user, so ben gets slot 2, the first free one.
  EXPECT_EQ(NetCtx.lobby.members[2].address, b.address);
  ASSERT_EQ(R->log.size(), 1u);
  EXPECT_EQ(R->log[0].name, "ben");
  EXPECT_EQ(R->log[0].kind, 51);
  EXPECT_EQ(R->log[0].date, 0x07EA0C0Fu);
  EXPECT_EQ(R->log[0].time, 3600u * 20 + 300);
  // 1 and -3 of another room change nothing but count as a selection 0.
  NetCtx.room_selection = -5;
  Lobby_HandleReply(Room(1, Member("cy", Ip(10, 0, 0, 9), 9109), 1));
  Lobby_HandleReply(Room(-3, a, 1));
  EXPECT_EQ(NetCtx.room_selection, 0);
  EXPECT_EQ(R->log.size(), 1u);
  // -3: a member left: the exit line, the slot cleared.
  Lobby_HandleReply(Room(-3, a, 0));
  EXPECT_EQ(NetCtx.lobby.members[0].address, 0u);
  ASSERT_EQ(R->log.size(), 2u);
  EXPECT_EQ(R->log[1].kind, 62);
  EXPECT_EQ(R->log[1].name, "aki");
  // -4: no longer in a room.
  const int refills = R->refills;
  Lobby_HandleReply(Room(-4, NetCtx.own.user, 0));
  EXPECT_EQ(NetCtx.lobby.current_room, -1);
  EXPECT_EQ(R->refills, refills + 1);
  // An address of 0 marks a free slot, so this says that the table is empty.
  for (const NetUserRecord& m : NetCtx.lobby.members) EXPECT_EQ(m.address, 0u);
}

TEST_F(LobbyClientTest, AMemberArrivingWithNoFreeSlotIsNotAddedAndNoLineIsWritten) {
  std::vector<NetUserRecord> full;
  for (int i = 0; i < 4; ++i) full.push_back(Member("m", Ip(10, 0, 1, i + 1), 9100u + static_cast<unsigned>(i)));
  ASSERT_NO_FATAL_FAILURE(Enter(0, full));
  // Drops whatever entering wrote, so an empty log afterwards speaks for the late member alone.
  R->log.clear();
  Lobby_HandleReply(Room(1, Member("late", Ip(10, 0, 2, 1), 9101), 0));
  EXPECT_TRUE(R->log.empty());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(NetCtx.lobby.members[i].address, full[static_cast<std::size_t>(i)].address);
  // One already there (same identity) is updated in place.
  NetUserRecord again = full[2];
  // Only the name changes. Address and port still match slot 2, so the record is overwritten there
  // although the room is full.
  std::strcpy(again.handle_name, "renamed");
  Lobby_HandleReply(Room(1, again, 0));
  EXPECT_STREQ(NetCtx.lobby.members[2].handle_name, "renamed");
}

TEST_F(LobbyClientTest, TheOwnSlotIsTheOwnIdentityElseTheFirstEmptySlot) {
  const NetUserRecord a = Member("aki", Ip(10, 0, 0, 7), 9107);
  const NetUserRecord b = Member("ben", Ip(10, 0, 0, 8), 9108);
  ASSERT_NO_FATAL_FAILURE(Enter(0, {a, b, NetCtx.own.user}));
  EXPECT_EQ(NetCtx.lobby.own_slot, 2);
  Lobby_HandleReply(Room(-4, NetCtx.own.user, 0));
  ASSERT_NO_FATAL_FAILURE(Enter(0, {a, b}));
  // aki and ben fill slots 0 and 1, which leaves 2 as the first empty one.
  EXPECT_EQ(NetCtx.lobby.own_slot, 2) << "not listed: the first empty slot";
  Lobby_HandleReply(Room(-4, NetCtx.own.user, 0));
  // Preset because the next list fills all four slots with strangers: neither rule finds a slot,
  // and the value from before must survive.
  NetCtx.lobby.own_slot = 3;
  ASSERT_NO_FATAL_FAILURE(Enter(0, {a, b, Member("c", Ip(1, 2, 3, 4), 1), Member("d", Ip(1, 2, 3, 5), 1)}));
  EXPECT_EQ(NetCtx.lobby.own_slot, 3) << "neither: unchanged";
}

TEST_F(LobbyClientTest, ARoomOfKind1KeepsNoMembersAndNumbersItsLines) {
  ASSERT_NO_FATAL_FAILURE(Enter(1, {Member("aki", Ip(10, 0, 0, 7), 9107)}));
  for (const NetUserRecord& m : NetCtx.lobby.members) EXPECT_EQ(m.address, 0u);
  // The list is thrown away but still counts as received, so a wait for the members ends in this
  // kind of room too.
  EXPECT_EQ(NetCtx.lobby.members_ready, 1);
  Lobby_DispatchRequest(CSM_REQ_LOG, 0, 0);
  ASSERT_FALSE(R->sent.empty());
  EXPECT_EQ(R->sent.back().header.code, CC_LOG);
  // The parameter of the log request depends on the room's kind: 128 here, 20 in an ordinary room.
  EXPECT_EQ(R->sent.back().header.param, 128);
  // 55 in a kind-1 room: still empty; 53 and 60 in the numbered style.
  NetMessage chat{};
  LobbyReply_BuildChat(chat, Line("aki", "hello"));
  Lobby_HandleReply(chat);
  ChatMessage items[2] = {Line("a", "1"), Line("b", "2")};
  NetMessage log{};
  // The last argument is the flag word. Value 2 asks for the notices, and the kind of the current
  // room decides which of the two notice callbacks runs.
  LobbyReply_BuildLog(log, items, 2, 2);
  Lobby_HandleReply(log);
  // One line from the chat reply and two from the log reply.
  ASSERT_EQ(R->log.size(), 3u);
  for (const LogLine& l : R->log) EXPECT_EQ(l.kind, 310);
  EXPECT_EQ(R->kind1_notices, 1);
  EXPECT_EQ(R->notices, 0);
}

TEST_F(LobbyClientTest, ChatLogAndNoticesInAnOrdinaryRoom) {
  ASSERT_NO_FATAL_FAILURE(Enter(0, {}));
  Lobby_DispatchRequest(CSM_REQ_LOG, 0, 0);
  EXPECT_EQ(R->sent.back().header.param, 20);
  ChatMessage items[3] = {Line("a", "x"), Line("b", "y"), Line("c", "z")};
  // Only the middle item changes kind, so the 51 below shows that the style is chosen per item and
  // not once for the whole log.
  items[1].kind = CHAT_KIND_ENTERED;
  NetMessage log{};
  LobbyReply_BuildLog(log, items, 3, 0);
  Lobby_HandleReply(log);
  ASSERT_EQ(R->log.size(), 3u);
  EXPECT_EQ(R->log[1].kind, 51);
  EXPECT_EQ(R->notices, 0) << "flag 2 not set";
  LobbyReply_BuildLog(log, items, 1, 2);
  Lobby_HandleReply(log);
  EXPECT_EQ(R->notices, 1);
  NetMessage chat{};
  LobbyReply_BuildChat(chat, Line("aki", "hello"));
  Lobby_HandleReply(chat);
  EXPECT_EQ(R->log.back().kind, 53);
  EXPECT_EQ(R->log.back().text, "hello");
}

// --- Messages and requests ------------------------------------------------------------------

TEST_F(LobbyClientTest, MessageAndRequestRepliesShowTheirBoxes) {
  const NetUserRecord a = Member("aki", Ip(10, 0, 0, 7), 9107);
  ASSERT_NO_FATAL_FAILURE(Enter(0, {a, NetCtx.own.user}));
  platform::Headless_ClearMessageBoxLog();
  struct Case {
    std::uint32_t code;
    std::int32_t result;
    const char* box;  // null: none
  };
  const Case cases[] = {
      {CCR_MSGSEND, -1, "送信したメッセージは、送信先が退室または切断した為\n送れませんでした"},
      {CCR_MSGSEND, 0, nullptr},
      {CCR_MSGRECV, -1, "送信したメッセージは、送信先が退室または切断した為\n送れませんでした"},
      {CCR_VSREQSEND, -1, "送信した対戦要求は、送信先が退室または切断した為\n送れませんでした"},
      {CCR_VSREQSEND, -2, "送信先以外に対戦要求しているので受理されませんでした"},
      {CCR_VSREQRECV, -1, "送信したメッセージは、送信先が退室または切断した為\n送れませんでした"},
  };
  for (const Case& c : cases) {
    platform::Headless_ClearMessageBoxLog();
    NetMessage m{};
    // These two codes carry a message payload even when they report a failure, so they are built
    // with one. The others are a bare header.
    if (c.code == CCR_MSGRECV || c.code == CCR_VSREQRECV)
      LobbyReply_BuildMessage(m, c.code, c.result, 0, 0, Line("", ""));
    else
      LobbyReply_BuildEmpty(m, c.code, c.result);
    Lobby_HandleReply(m);
    const auto& log = platform::Headless_MessageBoxLog();
    if (c.box == nullptr) {
      EXPECT_TRUE(log.empty()) << c.code << " " << c.result;
      continue;
    }
    ASSERT_EQ(log.size(), 1u) << c.code << " " << c.result;
    EXPECT_EQ(log[0].text, Sj(c.box));
    EXPECT_EQ(log[0].caption, Sj("送返信不可"));
    EXPECT_EQ(log[0].owner, nullptr);
  }
  // 57 result 2: the received-message box for the sender's slot.
  NetMessage m{};
  LobbyReply_BuildMessage(m, CCR_MSGRECV, 2, a.address, a.listen_port, Line("aki", "hi there"));
  Lobby_HandleReply(m);
  // The reply names the sender by address and port, and the client turns that into the slot: aki
  // is first in the list, hence 0.
  EXPECT_EQ(R->received_messages, std::vector<int>{0});
  EXPECT_STREQ(NetCtx.lobby.incoming_text, "hi there");
  EXPECT_EQ(NetCtx.lobby.message_partner, 0);
  // From someone not in the table: ignored.
  LobbyReply_BuildMessage(m, CCR_MSGRECV, 2, Ip(9, 9, 9, 9), 1, Line("x", "y"));
  Lobby_HandleReply(m);
  EXPECT_EQ(R->received_messages.size(), 1u);
  // 59 result 2: the incoming request; our own request box closes.
  NetMessage q{};
  LobbyReply_BuildVsReq(q, VS_ANSWER_REQUEST, a.address, a.listen_port, 9107, Line("aki", "play?"));
  Lobby_HandleReply(q);
  EXPECT_EQ(R->received_requests, std::vector<int>{0});
  EXPECT_EQ(R->closed_requests, 1);
  EXPECT_EQ(NetCtx.lobby.requester_port, 9107);
}

TEST_F(LobbyClientTest, ARefusalOrABusyAnswerCountsOnlyFromTheMemberAsked) {
  const NetUserRecord a = Member("aki", Ip(10, 0, 0, 7), 9107);
  ASSERT_NO_FATAL_FAILURE(Enter(0, {a, NetCtx.own.user}));
  platform::Headless_ClearMessageBoxLog();
  NetMessage refuse{};
  LobbyReply_BuildVsReq(refuse, VS_ANSWER_REFUSE, a.address, a.listen_port, 0, Line("", ""));
  Lobby_HandleReply(refuse);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty()) << "nobody was asked";
  std::strcpy(NetCtx.lobby.outgoing_text, "a match?");
  // The last argument is the slot to ask. The client puts that member's address and port into the
  // header and remembers whom it asked, which is what later answers are checked against.
  Lobby_DispatchRequest(CSM_VSREQSEND, 0, 0);
  ASSERT_EQ(R->sent.back().header.code, CC_VSREQSEND);
  EXPECT_EQ(R->sent.back().header.word8, a.address);
  EXPECT_EQ(R->sent.back().header.word12, a.listen_port);
  EXPECT_TRUE(Lobby_RequestPending());
  Lobby_HandleReply(refuse);
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text, Sj("aki さんが対戦をお断りしました"));
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].caption, Sj("対戦応答"));
  EXPECT_FALSE(Lobby_RequestPending());
  // The refusal has ended the pending request, so the client must ask again or the busy answer
  // would be ignored like the first refusal.
  Lobby_DispatchRequest(CSM_VSREQSEND, 0, 0);
  NetMessage busy{};
  LobbyReply_BuildVsReq(busy, VS_ANSWER_BUSY, a.address, a.listen_port, 0, Line("", ""));
  Lobby_HandleReply(busy);
  EXPECT_EQ(platform::Headless_MessageBoxLog().back().text,
            Sj("aki さんは他の人との対戦に応答中のため応答できませんでした"));
}

TEST_F(LobbyClientTest, ToAMemberWhoLeftNothingIsSent) {
  ASSERT_NO_FATAL_FAILURE(Enter(0, {Member("aki", Ip(10, 0, 0, 7), 9107)}));
  const std::size_t before = R->sent.size();
  for (UINT msg : {CSM_MSGSEND, CSM_MSGRECV, CSM_VSREQSEND}) Lobby_DispatchRequest(msg, 0, 1);
  Lobby_DispatchRequest(CSM_VSREQSEND, 0, 500);  // out of the table
  // Answering a request has its own wording for a partner who left, so this call is counted apart
  // from the four above: three messages to the empty slot 1 plus one to slot 500.
  Lobby_DispatchRequest(CSM_VSREQRECV, VS_ANSWER_ACCEPT, 1);
  EXPECT_EQ(R->sent.size(), before);
  EXPECT_EQ(Boxes("送信したメッセージは、送信先が退室または切断した為\n送れませんでした"), 4);
  EXPECT_EQ(Boxes("返信した対戦要求は、返信先が退室または切断した為\n送れませんでした"), 1);
}

// --- The match handshake ----------------------------------------------------------------------

TEST_F(LobbyClientTest, AnAcceptanceStartsTheHostOnlyAfterThisClientAsked) {
  const NetUserRecord b = Member("ben", Ip(10, 0, 0, 8), 9108);
  ASSERT_NO_FATAL_FAILURE(Enter(0, {NetCtx.own.user, b}));
  NetMessage accept{};
  LobbyReply_BuildVsReq(accept, VS_ANSWER_ACCEPT, b.address, b.listen_port, 0, Line("", ""));
  R->posted.clear();
  Lobby_HandleReply(accept);
  // Pumps what the handler may have posted. Without it the zero counts below would hold even if
  // the messages were waiting in the queue.
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Count(R->posted, NET_MSG_PEER_LINK), 0) << "unsolicited";
  EXPECT_EQ(Count(R->posted, CSM_REQ_ROOMOUT), 0);
  // Asked someone else: an acceptance from b still does nothing.
  NetCtx.lobby.members[2] = Member("cy", Ip(10, 0, 0, 9), 9109);
  // Slot 2 was filled by hand above, so the pending request now belongs to cy and an answer from
  // ben does not match it.
  Lobby_DispatchRequest(CSM_VSREQSEND, 0, 2);
  Lobby_HandleReply(accept);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Count(R->posted, NET_MSG_PEER_LINK), 0);
  // Asked b: b's acceptance makes this client the host on its own port.
  Lobby_DispatchRequest(CSM_VSREQSEND, 0, 1);
  Lobby_HandleReply(accept);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Count(R->posted, CSM_REQ_ROOMOUT), 1);
  EXPECT_EQ(Count(R->posted, NET_MSG_PEER_LINK), 1);
  // The host has client_side 0 and no peer address, and its port is its own listen port 9105, not
  // ben's 9108.
  EXPECT_EQ(NetCtx.client_side, 0);
  EXPECT_EQ(NetCtx.peer_address, 0u);
  EXPECT_EQ(NetCtx.peer_port, 9105);
  EXPECT_EQ(NetCtx.lobby.requester_identity[0], b.address);
  EXPECT_EQ(NetWait_Window(), nullptr);
  // A second acceptance is no longer asked for.
  Lobby_HandleReply(accept);
  platform::Headless_RunUntilIdle();
  // Still 1 because posted was not cleared in between: the first acceptance used up the request.
  EXPECT_EQ(Count(R->posted, NET_MSG_PEER_LINK), 1);
}

TEST_F(LobbyClientTest, WithoutTheChatWindowTheAcceptanceEndsInABox) {
  const NetUserRecord b = Member("ben", Ip(10, 0, 0, 8), 9108);
  ASSERT_NO_FATAL_FAILURE(Enter(0, {NetCtx.own.user, b}));
  Lobby_DispatchRequest(CSM_VSREQSEND, 0, 1);
  // Closed only after asking, so the request is valid and the missing chat window alone decides
  // the outcome.
  R->chat_open = false;
  R->posted.clear();
  NetMessage accept{};
  LobbyReply_BuildVsReq(accept, VS_ANSWER_ACCEPT, b.address, b.listen_port, 0, Line("", ""));
  Lobby_HandleReply(accept);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Count(R->posted, NET_MSG_PEER_LINK), 0);
  EXPECT_EQ(Boxes("ben さんとの通信準備でエラーが発生したため対戦できませんでした"), 1);
}

TEST_F(LobbyClientTest, TheServersReadyCountsOnlyWhileTheAcceptingSideWaitsForIt) {
  const NetUserRecord a = Member("aki", Ip(10, 0, 0, 7), 9107);
  ASSERT_NO_FATAL_FAILURE(Enter(0, {a, NetCtx.own.user}));
  NetMessage ready{};
  LobbyReply_BuildEmpty(ready, CCR_VSSERVERREADY, 0);
  Lobby_HandleReply(ready);
  EXPECT_EQ(NetCtx.lobby.opponent_ready, 0) << "nobody waits";
  NetMessage request{};
  // 9157 differs from aki's listen port 9107, so the peer_port check below shows that the port
  // comes from the request and not from the member record.
  LobbyReply_BuildVsReq(request, VS_ANSWER_REQUEST, a.address, a.listen_port, 9157, Line("aki", ""));
  Lobby_HandleReply(request);
  // Accept: the room is left, and the host's ready arrives during the wait.
  R->on_message.push_back({CSM_REQ_ROOMOUT, ready});
  R->posted.clear();
  // Does not return before the wait is over. Leaving the room reaches SocketDouble, which delivers
  // the ready reply from inside the wait, so opponent_ready is already 1 on return.
  Lobby_DispatchRequest(CSM_VSREQRECV, VS_ANSWER_ACCEPT, 0);
  ASSERT_FALSE(R->sent.empty());
  // The acceptance is still the last packet sent, because the room-out message ends in
  // SocketDouble and never becomes a packet.
  EXPECT_EQ(R->sent.back().header.code, CC_VSREQRECV);
  EXPECT_EQ(R->sent.back().header.param, VS_ANSWER_ACCEPT);
  EXPECT_EQ(R->sent.back().header.word8, a.address);
  EXPECT_EQ(NetCtx.lobby.opponent_ready, 1);
  EXPECT_FALSE(Lobby_AwaitingOpponent());
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Count(R->posted, NET_MSG_PEER_LINK), 1);
  EXPECT_EQ(NetCtx.client_side, 1);
  EXPECT_EQ(NetCtx.peer_address, a.address);
  EXPECT_EQ(NetCtx.peer_port, 9157);
  EXPECT_STREQ(NetCtx.lobby.accepted_opponent, "aki");
  EXPECT_EQ(NetWait_Window(), nullptr);
}

TEST_F(LobbyClientTest, CancellingTheWaitForTheHostGoesBackToTheRoomList) {
  const NetUserRecord a = Member("aki", Ip(10, 0, 0, 7), 9107);
  ASSERT_NO_FATAL_FAILURE(Enter(0, {a, NetCtx.own.user}));
  NetMessage request{};
  LobbyReply_BuildVsReq(request, VS_ANSWER_REQUEST, a.address, a.listen_port, 9107, Line("aki", ""));
  Lobby_HandleReply(request);
  // The wait box's Cancel, pressed once it is up.
  static bool pressed;
  // A timer callback has no captures, so the flag is static and must be reset in case the test
  // runs more than once in a process.
  pressed = false;
  // The callback runs from the message loop inside the wait. It does nothing until the wait box
  // exists and presses Cancel only once, although the timer keeps firing.
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    if (!pressed && NetWait_Window() != nullptr) {
      pressed = true;
      SendMessageA(NetWait_Window(), WM_COMMAND, IDCANCEL, 0);
    }
  });
  // Lets the clock move on while the wait idles, so that the 10 ms timer comes due within the
  // dispatch. It goes back to 0 straight after, and later steps see a still clock.
  platform::Headless_SetIdleAdvance(5);
  Lobby_DispatchRequest(CSM_VSREQRECV, VS_ANSWER_ACCEPT, 0);
  platform::Headless_SetIdleAdvance(0);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(pressed);
  EXPECT_EQ(Boxes("対戦をキャンセルします"), 1);
  EXPECT_EQ(R->room_loops, 1);
  EXPECT_EQ(Count(R->posted, NET_MSG_PEER_LINK), 0);
}

TEST_F(LobbyClientTest, AnAcceptanceTowardsAnUnusableAddressIsRefusedWithABox) {
  struct Case {
    std::uint32_t address;
    std::uint16_t port;
  };
  // A multicast address, the broadcast address, and an ordinary address with port 0: the port
  // alone is enough to make a peer unusable.
  const Case cases[] = {{Ip(224, 0, 0, 1), 9100}, {Ip(255, 255, 255, 255), 9100}, {Ip(10, 0, 0, 7), 0}};
  for (const Case& c : cases) {
    Lobby_ResetTables();
    const NetUserRecord a = Member("aki", c.address, 9107);
    ASSERT_NO_FATAL_FAILURE(Enter(0, {a, NetCtx.own.user}));
    NetMessage request{};
    LobbyReply_BuildVsReq(request, VS_ANSWER_REQUEST, a.address, a.listen_port, c.port, Line("aki", ""));
    Lobby_HandleReply(request);
    platform::Headless_ClearMessageBoxLog();
    R->posted.clear();
    Lobby_DispatchRequest(CSM_VSREQRECV, VS_ANSWER_ACCEPT, 0);
    platform::Headless_RunUntilIdle();
    // The test asked for an acceptance, but the packet carries a refusal, so the requester gets an
    // answer and does not start as host. This client stays in its room, as the zero ROOMOUT count
    // shows.
    EXPECT_EQ(R->sent.back().header.param, VS_ANSWER_REFUSE);
    EXPECT_EQ(Boxes("aki さんとの通信準備でエラーが発生したため対戦できませんでした"), 1);
    EXPECT_EQ(Count(R->posted, CSM_REQ_ROOMOUT), 0);
    EXPECT_EQ(Count(R->posted, NET_MSG_PEER_LINK), 0);
  }
}

// --- Requests -------------------------------------------------------------------------------

TEST_F(LobbyClientTest, RequestsCarryTheirFields) {
  NetCtx.lobby.room_choice = 3;
  Lobby_DispatchRequest(CSM_REQ_ROOM, 0, 0);
  Lobby_DispatchRequest(CSM_REQ_MEMBERLIST, 0, 5);
  Lobby_DispatchRequest(CSM_REQ_ROOMLIST, 0, 0);
  // These messages produce no packet, which keeps the count below at three.
  for (UINT none : {CSM_REQ_LOGOUT, CSM_VSDATA, CSM_VSCONTROL, 1060u}) Lobby_DispatchRequest(none, 0, 0);
  ASSERT_EQ(R->sent.size(), 3u);
  EXPECT_EQ(R->sent[0].header.code, CC_ROOM);
  ASSERT_EQ(R->sent[0].length, 257u);
  // The room number is the last field: a little-endian 32-bit value at offset 253, so 253 + 4 =
  // 257 bytes in all.
  const std::uint8_t three[4] = {3, 0, 0, 0};
  EXPECT_EQ(std::memcmp(R->sent[0].payload + 253, three, 4), 0);
  EXPECT_EQ(R->sent[1].header.code, CC_LIST);
  EXPECT_EQ(R->sent[1].header.param, 5);
  EXPECT_EQ(R->sent[2].header.code, CC_ROOMINFO);
  // Asking for the list clears the flag until a new one arrives. The request was dispatched
  // directly, so SocketDouble has not set it to 1.
  EXPECT_EQ(NetCtx.lobby.rooms_ready, 0);
  // Room out: FF FF FF FF, no room and no choice, the chat window closes.
  NetCtx.lobby.current_room = 0;
  R->posted.clear();
  Lobby_DispatchRequest(CSM_REQ_ROOMOUT, 0, 0);
  EXPECT_EQ(R->sent.back().header.code, CC_ROOMOUT);
  const std::uint8_t none[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(R->sent.back().payload + 253, none, 4), 0);
  EXPECT_EQ(NetCtx.lobby.current_room, -1);
  EXPECT_EQ(NetCtx.lobby.room_choice, -1);
  // Counted without pumping, so the message has to reach the window within the dispatch itself.
  EXPECT_EQ(Count(R->posted, NET_MSG_END), 1);
}

TEST_F(LobbyClientTest, AChatLineEndsOnAWholeCharacterAndAnEmptyOneIsNotSent) {
  std::strcpy(NetCtx.own.user.handle_name, "own");
  NetCtx.own.user.name_colour = 0x00FF0000;
  struct Case {
    std::string input;
    std::string sent;  // empty: nothing sent
  };
  // In the third case the 239th byte is a lead byte with no trail byte and is dropped, leaving
  // 238. Three spaces are not empty and go out unchanged. "b" is a separate literal because it is
  // a hex digit and would otherwise be read as part of the escape before it.
  const Case cases[] = {
      {"", ""},
      {"   ", "   "},
      {std::string(238, 'a') + "\x82", std::string(238, 'a')},
      {std::string("\x82\xa0") + "b", std::string("\x82\xa0") + "b"},
  };
  for (const Case& c : cases) {
    R->sent.clear();
    R->input = c.input;
    Lobby_DispatchRequest(CSM_REQ_CHATMSG, 0, 0);
    if (c.sent.empty()) {
      EXPECT_TRUE(R->sent.empty());
      continue;
    }
    ASSERT_EQ(R->sent.size(), 1u);
    ChatMessage line;
    std::memcpy(&line, R->sent[0].payload, sizeof line);
    EXPECT_EQ(R->sent[0].header.code, CC_CHATMSG);
    EXPECT_EQ(std::string(line.text), c.sent);
    EXPECT_STREQ(line.handle_name, "own");
    EXPECT_EQ(line.kind, 53u);
    EXPECT_EQ(line.name_colour, 0x00FF0000u);
    EXPECT_TRUE(R->input.empty()) << "the input is cleared";
  }
}

// --- Keep-alive -----------------------------------------------------------------------------

TEST_F(LobbyClientTest, KeepAliveGoesOutAfterThreeHundredSecondsWithoutASend) {
  struct Case {
    int last_h, last_m, last_s;
    std::uint64_t after_s;
    bool sent;
  };
  // The limit is inclusive: 299 seconds send nothing, 300 do. The last two rows cross midnight,
  // where a plain difference of the times of day would turn negative.
  const Case cases[] = {
      {12, 0, 0, 299, false},
      {12, 0, 0, 300, true},
      {23, 58, 0, 301, true},  // the tick at 00:03:01 the next day
      {23, 58, 0, 299, false},
  };
  for (const Case& c : cases) {
    // The local time reads last_h:last_m:last_s now (31 December).
    std::int64_t at = c.last_h * 3600 + c.last_m * 60 + c.last_s -
                      static_cast<std::int64_t>(platform::Headless_NowMs() / 1000);
    int day = 31;
    // The base is the local time at clock zero, so the elapsed seconds were taken off the wanted
    // time. With 43260 seconds elapsed and 12:00 wanted, at is -60, which becomes 86340, or 23:59
    // on the day before.
    for (; at < 0; at += 86400) --day;
    SYSTEMTIME base{};
    base.wYear = 2026;
    base.wMonth = 12;
    base.wDay = static_cast<WORD>(day);
    base.wHour = static_cast<WORD>(at / 3600);
    base.wMinute = static_cast<WORD>(at / 60 % 60);
    base.wSecond = static_cast<WORD>(at % 60);
    platform::Headless_SetLocalTimeBase(base);
    R->sent.clear();
    // Any send restarts the interval, so this ordinary request sets the starting point that the
    // clock is then moved on from.
    Lobby_DispatchRequest(CSM_REQ_ROOMLIST, 0, 0);  // the last send
    platform::Headless_AdvanceClock(c.after_s * 1000);
    Lobby_DispatchRequest(CSM_REQ_STANDBY, 0, 0);
    ASSERT_GE(R->sent.size(), 1u);
    // The room list request is always the first packet, so the keep-alive can only be the second.
    EXPECT_EQ(R->sent.size() == 2 && R->sent[1].header.code == CC_STANDBY, c.sent) << c.last_h << " +" << c.after_s;
  }
  // The same span over a change of year, computed directly: 23:58 is second 86280, so 120 seconds
  // remain until midnight, and 120 + 181 = 301.
  EXPECT_EQ(Lobby_SecondsSince(0x07EB0101, 181, 0x07EA0C1F, 23 * 3600 + 58 * 60), 301);
}

// --- Bounds ---------------------------------------------------------------------------------

TEST_F(LobbyClientTest, ShortOrOversizedRepliesAreIgnoredAndIndicesStayInRange) {
  // A room table claiming 99 rows with two in the payload: two.
  NetMessage info{};
  RoomEntry rows[2]{};
  rows[0].capacity = 500;  // more slots than the table holds
  rows[1].capacity = -3;
  LobbyReply_BuildRoomInfo(info, rows, 2);
  const std::int32_t claim = 99;
  // Overwrites the row count at the start of the payload but leaves the length alone, so the
  // client has to limit the count by the rows that really arrived.
  std::memcpy(info.payload, &claim, 4);
  Lobby_HandleReply(info);
  EXPECT_EQ(NetCtx.lobby.room_count, 2);
  // A room beyond the table: no entry at all.
  NetCtx.room_selection = -5;
  // With two rooms the valid indices are 0 and 1, so 2 is the first one past the end and -1 the
  // first one below.
  Lobby_HandleReply(Room(0, NetCtx.own.user, 2));
  Lobby_HandleReply(Room(0, NetCtx.own.user, -1));
  EXPECT_EQ(NetCtx.room_selection, -5);
  EXPECT_EQ(NetCtx.lobby.current_room, -1);
  // Capacities clamp to the table's 128 slots and to 0.
  Lobby_HandleReply(Room(0, NetCtx.own.user, 0));
  EXPECT_EQ(NetCtx.lobby.slot_count, 128);
  Lobby_HandleReply(Room(0, NetCtx.own.user, 1));
  EXPECT_EQ(NetCtx.lobby.slot_count, 0);
  // Short replies: nothing happens.
  NetCtx.room_selection = -5;
  for (std::uint32_t code : {CCR_ROOM, CCR_CHATMSG, CCR_MSGRECV, CCR_VSREQRECV, CCR_LOGIN}) {
    NetMessage m{};
    m.header.code = code;
    // Shorter than the payload these five codes need. login_pending is set again in each round, so
    // the login reply has something it could wrongly clear.
    m.length = 100;
    NetCtx.login_pending = 1;
    Lobby_HandleReply(m);
    EXPECT_EQ(NetCtx.login_pending, 1) << code;
  }
  EXPECT_EQ(NetCtx.room_selection, -5);
  EXPECT_TRUE(R->log.empty());
  // An oversized length word: ignored.
  NetMessage big{};
  big.header.code = CCR_LIST;
  big.header.param = 39;
  // One byte over the limit, so the reply has to be dropped by its length before the list is read.
  big.length = NET_MAX_PAYLOAD + 1;
  const int refills = R->refills;
  Lobby_HandleReply(big);
  EXPECT_EQ(R->refills, refills);
}

}  // namespace
