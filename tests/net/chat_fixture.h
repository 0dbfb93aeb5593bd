// The fixture of the chat window's and the member boxes' tests: a recording
// socket window that answers the lobby requests from a fake lobby session
// (the room table, the members seated in the room, the log), a script of
// steps run inside the nested waits, the forged pictures and portraits.
// No socket is opened.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "media/path_util.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "media/portrait.h"
#include "net/chat.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/member_dialogs.h"
#include "net/socket_layer.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "tests/net/portrait_art.h"
#include "tools/forge/art/art_resources.h"

namespace chat_test {

// Puts `text` into a fixed field of a wire record as the wire carries it:
// zero-padded, with no terminator when it fills the field.
template <std::size_t N>
void PutField(char (&field)[N], const char* text) {
  const std::size_t n = std::min(std::strlen(text), N);
  std::memcpy(field, text, n);
  std::memset(field + n, 0, N - n);
}

constexpr UINT_PTR kScriptTimer = 77;
constexpr char kSocketDouble[] = "ZRN TEST CHAT SOCKET WINDOW";

struct Request {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

// a.b.c.d in network order.
inline std::uint32_t Ip(int a, int b, int c, int d) {
  return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(c) << 16 |
         static_cast<std::uint32_t>(d) << 24;
}

class ChatTest;
inline ChatTest*& Current() {
  static ChatTest* current = nullptr;
  return current;
}

LRESULT CALLBACK SocketDouble(HWND w, UINT m, WPARAM wp, LPARAM lp);

class ChatTest : public ::testing::Test {
 public:
  static constexpr std::uint32_t kDate = 0x07EA0C0D;  // 2026-12-13
  static constexpr std::uint32_t kTime = 75900;       // 21:05

  // What the socket window was asked, in order.
  std::vector<Request> requests;
  // The steps run inside the waits: a step returning false is not ready
  // and runs again on the next turn.
  std::deque<std::function<bool()>> script;
  // The fake session: the members seated in an ordinary room by slot, the
  // answers to room requests, the log of a room.
  std::vector<std::pair<int, NetUserRecord>> seats;
  std::deque<int> room_replies;
  std::function<void()> on_log;
  std::function<void()> on_member_list;
  bool answer_rooms = true;

  std::vector<UINT> Requests() const {
    std::vector<UINT> out;
    for (const Request& r : requests) out.push_back(r.msg);
    return out;
  }

  // Steps run from a timer of the socket window, so every turn of a wait
  // drains its queue first.
  void Script(std::vector<std::function<bool()>> steps) {
    for (auto& s : steps) script.push_back(std::move(s));
    SetTimer(NetCtx.socket_window, kScriptTimer, 10, nullptr);
  }

  // A step that clicks a room of the room list once it is open.
  static std::function<bool()> PickRoom(int room) {
    return [room]() {
      if (!RoomDlg_IsOpen()) return false;
      LVITEMA it{};
      it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      it.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendDlgItemMessageA(RoomDlg_Window(), NET_ID_ROOM_LIST, LVM_SETITEMSTATE, static_cast<WPARAM>(room),
                          reinterpret_cast<LPARAM>(&it));
      return true;
    };
  }

  static NetUserRecord Own() { return NetCtx.own.user; }

  static NetUserRecord Member(const char* utf8_name, int n) {
    NetUserRecord r{};
    PutField(r.handle_name, Sj(utf8_name));
    std::strcpy(r.director_name, Sj("鈴木一郎"));
    std::strcpy(r.school_name, Sj("桜ヶ丘"));
    r.prefecture = static_cast<std::uint8_t>(n % 49);
    r.wins = 60u + static_cast<std::uint32_t>(n);
    r.losses = 12;
    r.draws = 3;
    r.version = NET_VERSION;
    const std::uint32_t grades[8] = {4, 2, 5, 1, 3, 6, 2, 3};
    std::memcpy(r.team_grades, grades, sizeof grades);
    const std::uint32_t face[6] = {3, 2, 7, 1, 4, 0};
    std::memcpy(r.face_parts, face, sizeof face);
    r.face_kind = 2;
    r.name_colour = RGB(200, 0, 0);
    r.address = Ip(10, 0, 0, n);
    r.listen_port = 9100u + static_cast<std::uint32_t>(n);
    return r;
  }

  static ChatMessage Line(const char* utf8_name, const char* utf8_text, int number) {
    ChatMessage m{};
    m.kind = CHAT_KIND_LINE;
    m.name_colour = RGB(255, 255, 0);
    m.text_colour = RGB(255, 255, 255);
    m.date_code = kDate;
    m.seconds = kTime;
    m.number = static_cast<std::uint32_t>(number);
    PutField(m.handle_name, Sj(utf8_name));
    PutField(m.text, Sj(utf8_text));
    return m;
  }

  // Enters a room: the window when there is none yet, then the room reply's
  // caption (member list and log from the fake session).
  void OpenRoom(int room) {
    if (Chat.window == nullptr) {
      ASSERT_TRUE(Chat_Create(1));
      SetWindowPos(Chat.window, nullptr, 24, 24, CHAT_WIDTH, CHAT_HEIGHT, SWP_NOZORDER);
    }
    NetCtx.lobby.current_room = room;
    NetCtx.lobby.slot_count = NetCtx.lobby.rooms[room].capacity;
    requests.clear();
    Chat_SetRoomCaption();
    platform::Headless_RunUntilIdle();
  }

  void AnswerMemberList() {
    if (on_member_list) {
      on_member_list();
      return;
    }
    LobbySession& lobby = NetCtx.lobby;
    for (NetUserRecord& m : lobby.members) m = NetUserRecord{};
    if (lobby.rooms[lobby.current_room].kind != 1) {
      for (const auto& [slot, record] : seats) lobby.members[slot] = record;
    }
    Lobby_RefillMemberList();
    lobby.members_ready = 1;
  }

  static std::string Caption() {
    char text[128] = {};
    GetWindowTextA(Chat.window, text, sizeof text);
    return text;
  }

  static std::string DlgText(HWND box, int id) {
    char text[512] = {};
    GetDlgItemTextA(box, id, text, sizeof text);
    return text;
  }

  // The window with its frame against a golden picture.
  static void ExpectGolden(HWND window, const char* name) {
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(window, &r);
    const platform::GoldenResult g = platform::Png_CompareGolden(platform::Png_Crop(platform::Png_SnapshotDesktop(), r),
                                                                 std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(g.ok) << g.message;
  }

 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Current() = this;
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    ArtResources_Register();
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    WNDCLASSA wc{};
    wc.lpfnWndProc = SocketDouble;
    wc.lpszClassName = kSocketDouble;
    RegisterClassA(&wc);
    Net_ResetState();
    NetDialogs_Reset();
    MemberDialogs_Reset();
    NetCtx.socket_window =
        CreateWindowExA(0, kSocketDouble, "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    Net_RegisterDialogTemplates();
    NetCtx.mode = NET_MODE_LOBBY;
    NetCtx.lobby_connected = 1;
    NetCtx.link_connected[NET_LINK_LOBBY] = 1;
    std::memset(ServerNotices, 0, sizeof ServerNotices);
    Chat.first_notices_pending = 0;

    NetUserRecord& own = NetCtx.own.user;
    std::strcpy(own.handle_name, Sj("ナイン"));
    std::strcpy(own.director_name, Sj("山田太郎"));
    std::strcpy(own.school_name, Sj("青葉台"));
    own.prefecture = 12;
    own.address = Ip(192, 168, 0, 10);
    own.listen_port = 9110;
    own.wins = 123;
    own.losses = 45;
    own.draws = 6;
    own.version = NET_VERSION;
    own.name_colour = RGB(0, 0, 255);
    own.text_colour = RGB(0, 0, 0);
    own.third_colour = RGB(255, 255, 255);
    const std::uint32_t grades[8] = {2, 3, 1, 4, 2, 5, 3, 6};
    std::memcpy(own.team_grades, grades, sizeof grades);
    const std::uint32_t face[6] = {14, 1, 12, 5, 8, 0};
    std::memcpy(own.face_parts, face, sizeof face);
    own.face_kind = 2;
    NetCtx.lobby.own_identity[0] = own.address;
    NetCtx.lobby.own_identity[1] = own.listen_port;
    NetCtx.lobby.own_slot = 0;

    const struct {
      const char* name;
      int members, capacity, kind;
    } rooms[] = {{"ロビー", 3, 20, 0}, {"お知らせ", 5, 10, 1}, {"空き部屋", 0, 10, 0}, {"満員御礼", 8, 8, 0}};
    LobbySession& lobby = NetCtx.lobby;
    lobby.room_count = 4;
    for (int i = 0; i < 4; ++i) {
      RoomEntry& r = lobby.rooms[i];
      r = RoomEntry{};
      PutField(r.name, Sj(rooms[i].name));
      r.members = rooms[i].members;
      r.capacity = rooms[i].capacity;
      r.kind = rooms[i].kind;
    }
    lobby.current_room = -1;
    seats = {{0, Own()}, {2, Member("エース", 2)}, {5, Member("古参", 5)}};
  }

  void TearDown() override {
    script.clear();
    Chat_Close();
    MemberDialogs_Reset();
    NetDialogs_Reset();
    if (NetCtx.socket_window) DestroyWindow(NetCtx.socket_window);
    Net_ResetState();
    Portraits = PortraitResources{};
    art_.Free();
    GameDirectory[0] = 0;
    Current() = nullptr;
    platform::Headless_Reset();
  }

 private:
  PortraitArt art_;
};

inline LRESULT CALLBACK SocketDouble(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  ChatTest* t = Current();
  if (t == nullptr) return DefWindowProcA(w, m, wp, lp);
  if (m == WM_TIMER && wp == kScriptTimer) {
    if (!t->script.empty() && t->script.front()()) t->script.pop_front();
    if (t->script.empty()) KillTimer(w, kScriptTimer);
    return 0;
  }
  if (m >= 1024 && m < 0x8000) {
    t->requests.push_back(Request{m, wp, lp});
    switch (m) {
      case CSM_REQ_ROOMLIST:
        if (t->answer_rooms) NetCtx.lobby.rooms_ready = 1;
        break;
      case CSM_REQ_MEMBERLIST:
        t->AnswerMemberList();
        break;
      case CSM_REQ_LOG:
        if (t->on_log) t->on_log();
        break;
      case CSM_REQ_ROOM:
        if (!t->room_replies.empty()) {
          NetCtx.room_selection = t->room_replies.front();
          t->room_replies.pop_front();
        }
        break;
      default:
        break;
    }
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

}  // namespace chat_test
