// The lobby's chat window against a recording socket window and a fake
// lobby session: the log and its line kinds, the room caption and the
// member list, the input's Enter key and the input method, the size rules,
// the room change, the colours and the quit question. No test opens a
// socket.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "media/path_util.h"
#include "media/portrait.h"
#include "net/chat.h"
#include "net/chat_input.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/member_dialogs.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/wire/records.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_controls.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "tests/net/chat_fixture.h"

namespace {

using chat_test::ChatTest;

// Reads the log as cp932 bytes with each line break as CR LF. The buffer has one byte more than
// the reported length for the terminating NUL, which the final resize cuts off again.
std::string LogText() {
  const int n = GetWindowTextLengthA(Chat.log);
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  GetWindowTextA(Chat.log, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// The count includes the empty line after the last break, so a log of three finished lines gives
// 4.
int LogLines() { return static_cast<int>(SendMessageA(Chat.log, EM_GETLINECOUNT, 0, 0)); }

// The character format at a character position of the log.
CHARFORMATA FormatAt(int position) {
  // The format can only be asked for a selection, so the one character is selected first. This
  // moves the log's selection as a side effect.
  SendMessageA(Chat.log, EM_SETSEL, static_cast<WPARAM>(position), position + 1);
  CHARFORMATA f{};
  // cbSize tells the control which version of the structure it is filling, so it must be set
  // before the message is sent.
  f.cbSize = sizeof f;
  SendMessageA(Chat.log, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
  return f;
}

// The position of a text in the log, counted in characters (a line break
// and a double-byte character are one each).
int CharPosition(const std::string& cp932) {
  // The search runs on bytes, but the control counts characters, so the bytes before the match are
  // walked and counted. With " 本日のお知らせ" and its break in front, a match at byte 17 (1 + 14 + 2) is
  // character 9 (1 + 7 + 1). A text that isn't there gives -1.
  const std::string text = LogText();
  const std::size_t at = text.find(cp932);
  if (at == std::string::npos) return -1;
  int chars = 0;
  for (std::size_t i = 0; i < at;) {
    if (text.compare(i, 2, "\r\n") == 0) {
      i += 2;
    } else if (cp932::IsLeadByte(static_cast<unsigned char>(text[i]))) {
      i += 2;
    } else {
      ++i;
    }
    ++chars;
  }
  return chars;
}

// The colour of the log's background, from a point of its client area
// right of every line.
std::uint32_t LogBackground() {
  RECT r;
  GetClientRect(Chat.log, &r);
  // The point is 30 pixels in from the right edge and 6 up from the bottom, so it only shows the
  // background while no line reaches that far.
  POINT p{r.right - 30, r.bottom - 6};
  ClientToScreen(Chat.log, &p);
  // Pending paint messages have to be handled first, or the snapshot could show the window as it
  // was before the last change.
  platform::Headless_RunUntilIdle();
  return platform::Png_SnapshotDesktop().At(p.x, p.y);
}

// The control's rectangle in the client coordinates of the chat window, which is how the layout is
// stated. Both corners are converted, since ScreenToClient takes one point at a time.
RECT ClientPlace(int id) {
  RECT r;
  GetWindowRect(GetDlgItem(Chat.window, id), &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(Chat.window, &a);
  ScreenToClient(Chat.window, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

// --- The log ------------------------------------------------------------------------------------

TEST_F(ChatTest, TheStampShowsMonthDayHoursAndMinutes) {
  // The low bytes of the date code are month and day: 0x0C is 12 and 0x0D is 13, and the upper
  // half does not appear in the stamp. The time counts seconds from midnight: 75900 is 21 * 3600 +
  // 5 * 60, so 21:05. The flag chooses between the bracketed form after a full-width space and the
  // plain form after two spaces.
  char stamp[40];
  Chat_FormatStamp(0x07EA0C0D, 75900, true, stamp, sizeof stamp);
  EXPECT_STREQ(stamp, Sj("　[12-13 21:05]\n"));
  Chat_FormatStamp(0x07EA0C0D, 75900, false, stamp, sizeof stamp);
  EXPECT_STREQ(stamp, "  12-13 21:05\n");
  // 59 seconds still print as 00:00, because seconds are dropped and not rounded; month and day
  // are padded to two digits.
  Chat_FormatStamp(0x07EA0301, 59, true, stamp, sizeof stamp);
  EXPECT_STREQ(stamp, Sj("　[03-01 00:00]\n"));
}

TEST_F(ChatTest, EachLineKindPutsItsPiecesInTheirColours) {
  OpenRoom(0);
  std::strcpy(ServerNotices[0][0], Sj("本日のお知らせ"));
  // Lobby_ShowNotices only prints the first set while this flag is up, so it's raised by hand to
  // get the notice above the other lines.
  Chat.first_notices_pending = 1;
  Lobby_ShowNotices();
  const COLORREF red = RGB(200, 0, 0), green = RGB(0, 128, 0);
  Chat_AppendLog(Chat.log, Sj("エース"), "", red, 0, kDate, kTime, CHAT_LINE_ENTERED, nullptr);
  Chat_AppendLog(Chat.log, Sj("エース"), Sj("こんにちは"), red, green, kDate, kTime, CHAT_LINE_SAID, nullptr);
  // One minute later than the lines before, so that this stamp reads 21:06 and shows that each
  // line uses its own time.
  Chat_AppendLog(Chat.log, Sj("エース"), "", red, 0, kDate, kTime + 60, CHAT_LINE_LEFT, nullptr);
  Chat_AppendLog(Chat.log, "x", "y", 0, 0, kDate, kTime, 77, nullptr);  // unknown kinds add nothing
  EXPECT_EQ(LogText(), std::string(Sj(" 本日のお知らせ\r\n"
                                      "＜＜＜　 エース さんが入室しました。＞＞＞　[12-13 21:05]\r\n"
                                      " エース > こんにちは　[12-13 21:05]\r\n"
                                      "＜＜＜　 エース さんが退室しました。＞＞＞　[12-13 21:06]\r\n")));
  // One row for each run of text with its own format. The text serves to find the run, and the
  // format is read at its first character only.
  struct Piece {
    const char* utf8;
    COLORREF colour;
    bool bold;
  };
  // Longer texts pin down one place among repeats: " エース さんが入室" can only match the entered line,
  // where the run starts at the space before the name. The row beginning with the stamp reaches
  // over the line break for the same reason, and tests the grey of the stamp itself.
  const Piece pieces[] = {{"本日", RGB(0, 0, 0), true},
                          {"＜＜＜", RGB(40, 40, 40), false},
                          {" エース さんが入室", red, true},
                          {"さんが入室", RGB(40, 40, 40), false},
                          {"[12-13 21:05]\r\n エース", RGB(160, 160, 160), false},
                          {" >", RGB(0, 0, 0), false},
                          {"こんにちは", green, false}};
  for (const Piece& p : pieces) {
    const int at = CharPosition(Sj(p.utf8));
    ASSERT_GE(at, 0) << p.utf8;
    const CHARFORMATA f = FormatAt(at);
    EXPECT_EQ(f.crTextColor, p.colour) << p.utf8;
    EXPECT_EQ((f.dwEffects & CFE_BOLD) != 0, p.bold) << p.utf8;
    // Heights are in twips, twentieths of a point, so 200 is a 10 point font.
    EXPECT_EQ(f.yHeight, 200) << p.utf8;
    EXPECT_STREQ(f.szFaceName, Sj("ＭＳ ゴシック")) << p.utf8;
  }
  EXPECT_EQ(GetWindowLongA(Chat.log, GWL_STYLE) & ES_READONLY, static_cast<LONG>(ES_READONLY));
  EXPECT_EQ(LogBackground(), 0xFFFFFFu);
}

TEST_F(ChatTest, AfterFourHundredAndFiftyLinesTheLogKeepsFourHundredTheOldestGone) {
  OpenRoom(0);
  // The loop goes well past the limit, so that the trimming has to work on many appends in a row
  // and not just once.
  for (int i = 0; i < 450; ++i) {
    Chat_AppendLog(Chat.log, "n", ("line " + std::to_string(i)).c_str(), 0, 0, kDate, kTime, CHAT_LINE_SAID,
                   nullptr);
    // At index 398 there are 399 texts plus the empty last line, exactly 400, so nothing may have
    // been dropped yet.
    if (i == 398) {
      EXPECT_EQ(LogLines(), 400) << "399 lines and the empty one after the last break";
    }
  }
  EXPECT_EQ(LogLines(), 400);
  const std::string text = LogText();
  // The prefix " n > line " is 10 bytes long, so the number of the oldest line starts at offset
  // 10. The limit of 400 counts the empty last line, which leaves 399 texts: 51 to 449. atoi stops
  // at the stamp that follows the number.
  ASSERT_EQ(text.compare(0, 10, " n > line "), 0) << text.substr(0, 40);
  EXPECT_EQ(std::atoi(text.c_str() + 10), 51);
  EXPECT_NE(text.find("line 449"), std::string::npos);
}

TEST_F(ChatTest, TheFirstNoticesShowOncePerConnectionTheSecondAfterEveryLog) {
  OpenRoom(0);
  std::strcpy(ServerNotices[0][0], Sj("一つ目"));
  std::strcpy(ServerNotices[0][2], Sj("二つ目"));  // the empty line between is skipped
  std::strcpy(ServerNotices[1][0], Sj("番号部屋のお知らせ"));
  // The first call prints the set and clears the flag, so the second call adds nothing. Raising
  // the flag again stands for a new connection and prints the set once more below the old text.
  Chat.first_notices_pending = 1;
  Lobby_ShowNotices();
  Lobby_ShowNotices();
  EXPECT_EQ(LogText(), std::string(Sj(" 一つ目\r\n 二つ目\r\n")));
  EXPECT_EQ(Chat.first_notices_pending, 0);
  Chat.first_notices_pending = 1;  // a new connection
  Lobby_ShowNotices();
  EXPECT_EQ(LogText(), std::string(Sj(" 一つ目\r\n 二つ目\r\n 一つ目\r\n 二つ目\r\n")));

  // A room of kind 1 shows its set after each log.
  on_log = [] {
    // The number 7 of the item comes out as the "[7]" in front of the name. This line kind also
    // adds さん to the name and uses the stamp without brackets.
    ChatMessage item = Line("古参", "おはよう", 7);
    Chat_AppendLog(Chat.log, item.handle_name, item.text, item.name_colour, item.text_colour, item.date_code,
                   item.seconds, CHAT_LINE_KIND1, &item);
    // The notice flag is already down at this point, so the set of a kind 1 room doesn't depend on
    // it.
    Lobby_ShowKind1Notices();
  };
  // Both rounds expect the same text, which only holds if opening the room empties the log before
  // the new one arrives.
  for (int round = 0; round < 2; ++round) {
    OpenRoom(1);
    EXPECT_EQ(LogText(), std::string(Sj("[7] 古参さん > おはよう  12-13 21:05\r\n 番号部屋のお知らせ\r\n"))) << round;
  }
}

TEST_F(ChatTest, AKindOneRoomIsDarkWithoutColourButtonsUntilAnOrdinaryRoom) {
  std::strcpy(ServerNotices[1][0], Sj("番号部屋では発言に番号が付きます"));
  std::strcpy(ServerNotices[1][1], Sj("荒らし行為は禁止です"));
  on_log = [] {
    // Three lines numbered 41 to 43, of which only 42 is from エース, so that its number and its name
    // can each be found without doubt. The times are 0, 60 and 120 seconds after the item's own,
    // giving three different minutes.
    for (int n = 41; n <= 43; ++n) {
      ChatMessage item = Line(n == 42 ? "エース" : "古参", n == 42 ? "よろしく" : "こんばんは", n);
      Chat_AppendLog(Chat.log, item.handle_name, item.text, item.name_colour, item.text_colour, item.date_code,
                     item.seconds + 60u * static_cast<unsigned>(n - 41), CHAT_LINE_KIND1, &item);
    }
    Lobby_ShowKind1Notices();
  };
  OpenRoom(1);
  EXPECT_EQ(Caption(), Sj("ルーデン２ チャット < お知らせ >"));
  EXPECT_EQ(SendMessageA(Chat.member_list, LB_GETCOUNT, 0, 0), 0) << "a room of kind 1 lists no one";
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Chat.window, CHAT_ID_NAME_COLOUR)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Chat.window, CHAT_ID_TEXT_COLOUR)));
  // Dark green, with red and blue both 08, so the order of the colour bytes makes no difference to
  // this comparison.
  EXPECT_EQ(LogBackground(), 0x084008u);
  const CHARFORMATA number = FormatAt(CharPosition("[42]"));
  EXPECT_EQ(number.crTextColor, RGB(160, 160, 160));
  const CHARFORMATA name = FormatAt(CharPosition(Sj("エース")));
  EXPECT_EQ(name.crTextColor, RGB(255, 255, 0));
  EXPECT_TRUE(name.dwEffects & CFE_BOLD);
  ExpectGolden(Chat.window, "chat_kind1_room");

  // Without the hook the next room's log brings no lines, so an empty log text below proves that
  // the old lines were removed.
  on_log = nullptr;
  OpenRoom(0);
  EXPECT_EQ(Caption(), Sj("ルーデン２ チャット < ロビー >"));
  EXPECT_EQ(LogText(), "") << "the log starts empty in the new room";
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Chat.window, CHAT_ID_NAME_COLOUR)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Chat.window, CHAT_ID_TEXT_COLOUR)));
  EXPECT_EQ(LogBackground(), 0xFFFFFFu);
}

TEST_F(ChatTest, AnOrdinaryRoom) {
  std::strcpy(ServerNotices[0][0], Sj("ようこそ、ロビーへ。"));
  on_log = [] {
    // Raised inside the hook, while the log is coming in, so the notices are printed below the
    // log's lines when Lobby_ShowNotices runs at the end.
    Chat.first_notices_pending = 1;
    const COLORREF red = RGB(200, 0, 0), green = RGB(0, 128, 0);
    // The three lines are 120, 60 and 0 seconds before kTime, so the picture shows the stamps
    // 21:03, 21:04 and 21:05.
    Chat_AppendLog(Chat.log, Sj("エース"), "", red, 0, kDate, kTime - 120, CHAT_LINE_ENTERED, nullptr);
    Chat_AppendLog(Chat.log, Sj("エース"), Sj("こんにちは、よろしく！"), red, green, kDate, kTime - 60, CHAT_LINE_SAID,
                   nullptr);
    Chat_AppendLog(Chat.log, Sj("古参"), "", RGB(0, 0, 255), 0, kDate, kTime, CHAT_LINE_LEFT, nullptr);
    Lobby_ShowNotices();
  };
  OpenRoom(0);
  EXPECT_EQ(Caption(), Sj("ルーデン２ チャット < ロビー >"));
  // The order matters: the member list is asked for first, and the log only after it.
  EXPECT_EQ(Requests(), (std::vector<UINT>{CSM_REQ_MEMBERLIST, CSM_REQ_LOG}));
  EXPECT_EQ(requests[0].lparam, 0) << "the member list of the current room";
  ASSERT_EQ(SendMessageA(Chat.member_list, LB_GETCOUNT, 0, 0), 3);
  ExpectGolden(Chat.window, "chat_ordinary_room");
}

TEST_F(ChatTest, TheMemberListWaitEndsWhenTheLobbyIsLost) {
  OpenRoom(0);
  Chat_AppendLog(Chat.log, "a", "b", 0, 0, kDate, kTime, CHAT_LINE_SAID, nullptr);
  // Drops the requests made by opening the first room, so that only those of the change below are
  // compared.
  requests.clear();
  on_member_list = [] { NetCtx.lobby_connected = 0; };  // the connection drops instead of the list
  NetCtx.lobby.current_room = 2;
  // Asks for the member list and waits for it. As the hook clears lobby_connected instead of
  // delivering a list, the wait has to watch that flag, or this call would not return. It then
  // gives up before the log is cleared or requested.
  Chat_SetRoomCaption();
  EXPECT_EQ(Requests(), std::vector<UINT>{CSM_REQ_MEMBERLIST}) << "no log is asked for";
  EXPECT_NE(LogText(), "") << "the log stays";
}

// --- Received texts ------------------------------------------------------------------------------

TEST_F(ChatTest, ReceivedNamesAndTextsAreBoundedAndCannotMakeLines) {
  // A handle name of 16 bytes without its NUL (the director's name
  // follows), and one with control bytes.
  NetUserRecord wide = Member("x", 21);
  // Fills all 16 bytes, so a reader that trusts a terminating NUL would run on into the field
  // behind it.
  std::memset(wide.handle_name, 'N', sizeof wide.handle_name);
  NetUserRecord tricky = Member("x", 22);
  // The literal is split because "\x01cd" would be read as a single hex escape. The 8 bytes are
  // two letters, CR, LF, 0x01, two letters and the NUL.
  std::memcpy(tricky.handle_name, "ab\r\n\x01" "cd", 8);
  // The slots 2 and 4 have gaps between them, yet their names land at list positions 0 and 1.
  seats = {{2, wide}, {4, tricky}};
  OpenRoom(0);
  auto item = [](int i) {
    char text[64] = {};
    SendMessageA(Chat.member_list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return std::string(text);
  };
  ASSERT_EQ(SendMessageA(Chat.member_list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(item(0), std::string(16, 'N'));
  // Each of the three control bytes becomes one space, so the name keeps its length of seven.
  EXPECT_EQ(item(1), "ab   cd");

  // A chat line whose name and text fill their fields, and one trying to
  // start a line of its own.
  ChatMessage full{};
  std::memset(full.handle_name, 'M', sizeof full.handle_name);
  std::memset(full.text, 'T', sizeof full.text);
  // The letter R occurs nowhere else in the log, so finding one would mean that the text was read
  // beyond its 256 bytes.
  std::memset(full.reserved_300, 'R', sizeof full.reserved_300);
  Chat_AppendLog(Chat.log, full.handle_name, full.text, 0, 0, kDate, kTime, CHAT_LINE_SAID, &full);
  ChatMessage forged = Line("エース", "", 1);
  // The CR and LF turn into two spaces, which with the space already there make the three expected
  // below. The faked speaker stays inside the line of the real one.
  std::strcpy(forged.text, Sj("やあ\r\n ボス > 全員退室せよ"));
  Chat_AppendLog(Chat.log, forged.handle_name, forged.text, 0, 0, kDate, kTime, CHAT_LINE_SAID, &forged);
  // A text whose last byte is a lead byte cannot take the line break.
  ChatMessage cut = Line("エース", "", 1);
  std::memset(cut.text, 'a', sizeof cut.text);
  // Index 255 is the last byte of the field. Written as it stands, this lead byte would pair with
  // the CR behind it and swallow the break, so it must be dropped.
  cut.text[255] = '\x82';
  Chat_AppendLog(Chat.log, cut.handle_name, cut.text, 0, 0, kDate, kTime, CHAT_LINE_KIND1_NOTICE, &cut);
  const std::string text = LogText();
  const std::string full_line =
      std::string(1, ' ').append(16, 'M').append(" > ").append(256, 'T').append(Sj("　["));
  EXPECT_NE(text.find(full_line), std::string::npos);
  EXPECT_EQ(text.find('R'), std::string::npos);
  EXPECT_NE(text.find(Sj("やあ   ボス > 全員退室せよ")), std::string::npos);
  EXPECT_EQ(text.find("\x82\r"), std::string::npos);
  int breaks = 0;
  // Steps over both bytes of each break found. Three lines were appended, so an unfiltered CR LF
  // from a text would show up as a fourth.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++breaks;
  EXPECT_EQ(breaks, 3) << "one break per line";
}

TEST_F(ChatTest, ADoubleClickOpensTheBoxOfTheSlotWhoseListIndexMatches) {
  seats = {{0, Own()}, {2, Member("エース", 2)}, {3, Member("古参", 3)}};
  OpenRoom(0);
  // Slot 1 is empty and gets -1. The occupied slots 0, 2 and 3 get the list positions 0, 1 and 2,
  // so slot number and list position differ.
  EXPECT_EQ(NetCtx.lobby.members[1].list_index, -1);
  EXPECT_EQ(NetCtx.lobby.members[2].list_index, 1);
  EXPECT_EQ(NetCtx.lobby.members[3].list_index, 2);
  auto double_click = [](int index) {
    SendMessageA(Chat.member_list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Sends the notification a list box gives its parent, with the code in the high word. The
    // handler finds the row from the current selection, which is why that's set first.
    SendMessageA(Chat.window, WM_COMMAND, MAKEWPARAM(CHAT_ID_MEMBERS, LBN_DBLCLK), 0);
  };
  // Row 2 belongs to slot 3. A handler that used the row as a slot number would open エース from slot
  // 2 instead.
  double_click(2);
  HWND box = MemberDlg_Window();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(DlgText(box, MEMBER_ID_HANDLE), Sj("古参"));
  DestroyWindow(box);
  // A list index beyond the list matches nothing; no selection opens nothing.
  NetCtx.lobby.members[3].list_index = 7;
  SendMessageA(Chat.member_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("stray"));
  double_click(3);
  EXPECT_EQ(MemberDlg_Window(), nullptr);
  // An index of -1 clears the selection of the list box.
  double_click(-1);
  EXPECT_EQ(MemberDlg_Window(), nullptr);
  // A real double click on the first name.
  RECT r;
  SendMessageA(Chat.member_list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  POINT p{r.left + 10, (r.top + r.bottom) / 2};
  ClientToScreen(Chat.member_list, &p);
  // Two clicks on the same point make up the double click, so this way runs through the list box's
  // own notification rather than a message sent by hand. Row 0 is the player's own entry in slot
  // 0.
  platform::Headless_Click(p.x, p.y);
  platform::Headless_Click(p.x, p.y);
  platform::Headless_RunUntilIdle();
  ASSERT_NE(MemberDlg_Window(), nullptr);
  EXPECT_EQ(DlgText(MemberDlg_Window(), MEMBER_ID_HANDLE), Sj("ナイン"));
}

// --- The input ---------------------------------------------------------------------------------

TEST_F(ChatTest, EnterSendsOnlyOutsideAComposition) {
  OpenRoom(0);
  requests.clear();
  // Key presses go to the window with the focus, so both the window and its input have to be made
  // current first.
  SetForegroundWindow(Chat.window);
  SetFocus(Chat.input);
  platform::Headless_ImeEditing("かめい");
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Chat.composing, 1);
  EXPECT_TRUE(ChatInput_Composing(Chat.input));
  platform::Headless_KeyPress(VK_RETURN);
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(Requests().empty()) << "Enter belongs to the composition";
  // Committing the text ends the composition. Only then does Enter reach the chat as a request to
  // send.
  platform::Headless_ImeText("加盟");
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Chat.composing, 0);
  EXPECT_EQ(DlgText(Chat.window, CHAT_ID_INPUT), Sj("加盟"));
  platform::Headless_KeyPress(VK_RETURN);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Requests(), std::vector<UINT>{CSM_REQ_CHATMSG});
  EXPECT_EQ(GetFocus(), Chat.input);
  // Enter in another window sends nothing.
  SetFocus(GetDlgItem(Chat.window, CHAT_ID_MOVE));
  platform::Headless_KeyPress(VK_RETURN);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(ChatTest, TheEnterGateServesEveryAttachedInputAndCountsATakenKeyOnce) {
  // Two chat inputs of their own (the peer link's chat window attaches the
  // same way).
  HWND top = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 300, 100, nullptr, nullptr, nullptr,
                             nullptr);
  HWND first = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 280, 24, top, nullptr, nullptr,
                               nullptr);
  HWND second = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 40, 280, 24, top, nullptr,
                                nullptr, nullptr);
  int sent_first = 0, sent_second = 0;
  std::uint8_t composing_first = 0;
  // Attaching ties together the input, an optional flag that mirrors its composition, and what to
  // run on Enter. The second input passes no flag, yet ChatInput_Composing still has to know its
  // state.
  ASSERT_TRUE(ChatInput_Attach(first, &composing_first, [&sent_first] { ++sent_first; }));
  ASSERT_TRUE(ChatInput_Attach(second, nullptr, [&sent_second] { ++sent_second; }));
  SetForegroundWindow(top);
  SetFocus(first);
  platform::Headless_KeyPress(VK_RETURN);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(sent_first, 1);
  EXPECT_EQ(sent_second, 0);

  // A look at the queue that leaves the key there is not a press.
  PostMessageA(second, WM_KEYDOWN, VK_RETURN, 0);
  MSG peeked;
  // PM_NOREMOVE leaves the message queued, so it's seen here and again when it is really taken
  // out. Only the removal may count; otherwise the one key would send twice.
  ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(sent_second, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(sent_second, 1);

  // A composition belongs to the input it runs in.
  SetFocus(second);
  platform::Headless_ImeEditing("あ");
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(ChatInput_Composing(second));
  EXPECT_FALSE(ChatInput_Composing(first));
  EXPECT_EQ(composing_first, 0);
  // This Enter falls inside the composition, so the count stays at 1; the one after the commit
  // raises it to 2.
  platform::Headless_KeyPress(VK_RETURN);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(sent_second, 1);
  platform::Headless_ImeText("亜");
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(ChatInput_Composing(second));
  platform::Headless_KeyPress(VK_RETURN);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(sent_second, 2);

  // Detached inputs send nothing.
  ChatInput_Detach(first);
  ChatInput_Detach(second);
  platform::Headless_KeyPress(VK_RETURN);
  SetFocus(first);
  platform::Headless_KeyPress(VK_RETURN);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(sent_first, 1);
  EXPECT_EQ(sent_second, 2);
  DestroyWindow(top);
}

TEST_F(ChatTest, TheSendButtonSendsOnlyWhileEnabled) {
  OpenRoom(0);
  requests.clear();
  // Puts the focus elsewhere, so that finding it on the input afterwards shows that sending moved
  // it back.
  SetFocus(GetDlgItem(Chat.window, CHAT_ID_MOVE));
  SendMessageA(Chat.window, WM_COMMAND, CHAT_ID_SEND, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Requests(), std::vector<UINT>{CSM_REQ_CHATMSG});
  EXPECT_EQ(GetFocus(), Chat.input);
  EnableWindow(GetDlgItem(Chat.window, CHAT_ID_SEND), FALSE);  // a line is being sent
  // A message sent directly gets past the system's own refusal to click a disabled button, so the
  // handler itself has to look at the button's state.
  SendMessageA(Chat.window, WM_COMMAND, CHAT_ID_SEND, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(ChatTest, TheInputIsTakenWithinItsFieldOnAWholeCharacter) {
  OpenRoom(0);
  ChatMessage line{};
  EXPECT_FALSE(Chat_TakeInput(&line)) << "an empty input sends nothing";
  // 238 bytes, then a character whose lead byte is the 239th.
  const std::string typed = std::string(238, 'a') + Sj("あ");
  // Setting the text from code isn't held back by the input's typing limit. The full 240 bytes end
  // in a two-byte character at 239 and 240; it has to go as a whole, which leaves 238 bytes and no
  // lone lead byte.
  SetWindowTextA(Chat.input, typed.c_str());
  ASSERT_TRUE(Chat_TakeInput(&line));
  EXPECT_EQ(std::string(line.text), std::string(238, 'a'));
  EXPECT_EQ(DlgText(Chat.window, CHAT_ID_INPUT), "") << "cleared";
  EXPECT_EQ(line.kind, CHAT_KIND_LINE);
  EXPECT_STREQ(line.handle_name, Sj("ナイン"));
  EXPECT_EQ(line.name_colour, RGB(0, 0, 255));
  EXPECT_EQ(line.text_colour, RGB(0, 0, 0));
  // The same record is used again, so its text must be replaced completely; nothing of the 238
  // letters may remain.
  SetWindowTextA(Chat.input, "  ");
  ASSERT_TRUE(Chat_TakeInput(&line)) << "spaces are a text";
  EXPECT_STREQ(line.text, "  ");
  EXPECT_EQ(SendMessageA(Chat.input, EM_GETLIMITTEXT, 0, 0), 240);
}

// --- Size ----------------------------------------------------------------------------------------

TEST_F(ChatTest, TheWindowKeepsItsSmallestSizeAndLaysOutWhenLarger) {
  OpenRoom(0);
  MINMAXINFO info{};
  SendMessageA(Chat.window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 640);
  EXPECT_EQ(info.ptMinTrackSize.y, 280);
  // Each direction is held on its own: 500 by 200 grows to 640 by 280, while 900 by 200 keeps its
  // width and has only its height raised.
  SetWindowPos(Chat.window, nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER);
  RECT w;
  GetWindowRect(Chat.window, &w);
  EXPECT_EQ(w.right - w.left, 640);
  EXPECT_EQ(w.bottom - w.top, 280);
  SetWindowPos(Chat.window, nullptr, 0, 0, 900, 200, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(Chat.window, &w);
  EXPECT_EQ(w.right - w.left, 900);
  EXPECT_EQ(w.bottom - w.top, 280);

  // Against the smallest size the window is now 900 - 640 = 260 wider and 500 - 280 = 220 higher,
  // the two amounts by which the controls move or stretch.
  SetWindowPos(Chat.window, nullptr, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
  RECT client;
  GetClientRect(Chat.window, &client);
  struct Want {
    int id;
    RECT at;
  };
  // dx 260, dy 220.
  const Want wants[] = {{CHAT_ID_LOG, {8, 24, 748, 420}},          {CHAT_ID_MEMBERS, {756, 24, 886, 326}},
                        {CHAT_ID_INPUT, {8, 430, 818, 462}},       {CHAT_ID_SEND, {826, 430, 886, 458}},
                        {CHAT_ID_MOVE, {760, 334, 886, 362}},      {CHAT_ID_NAME_COLOUR, {760, 366, 820, 394}},
                        {CHAT_ID_TEXT_COLOUR, {826, 366, 886, 394}}, {CHAT_ID_QUIT, {760, 398, 886, 426}}};
  for (const Want& want : wants) {
    const RECT got = ClientPlace(want.id);
    EXPECT_EQ(got.left, want.at.left) << want.id;
    EXPECT_EQ(got.top, want.at.top) << want.id;
    EXPECT_EQ(got.right, want.at.right) << want.id;
    EXPECT_EQ(got.bottom, want.at.bottom) << want.id;
  }
  Chat_AppendLog(Chat.log, Sj("エース"), Sj("広くなりました"), RGB(200, 0, 0), 0, kDate, kTime, CHAT_LINE_SAID, nullptr);
  ExpectGolden(Chat.window, "chat_enlarged");
}

// --- Room change ----------------------------------------------------------------------------------

TEST_F(ChatTest, AFullOrOccupiedRoomShowsItsBoxAndTheListAgainCancelStays) {
  OpenRoom(0);
  // The answers to the two picks, in order: -2 reports a full room and -1 the room the player is
  // already in.
  room_replies = {-2, -1};
  bool move_disabled_meanwhile = false;
  // This step returns false while the room box isn't open and true once it has acted. The button's
  // state is recorded here because it can only be seen while the change is under way.
  Script({PickRoom(2), PickRoom(3), [&move_disabled_meanwhile]() {
            if (!RoomDlg_IsOpen()) return false;
            move_disabled_meanwhile = !IsWindowEnabled(GetDlgItem(Chat.window, CHAT_ID_MOVE));
            SendMessageA(RoomDlg_Window(), WM_COMMAND, IDCANCEL, 0);
            return true;
          }});
  requests.clear();
  platform::Headless_ClearMessageBoxLog();
  // The call returns only after the whole exchange is over, including both message boxes and the
  // final cancel, so everything below looks at the end state.
  SendMessageA(Chat.window, WM_COMMAND, CHAT_ID_MOVE, 0);
  EXPECT_TRUE(move_disabled_meanwhile);
  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, Sj("入室不可"));
  EXPECT_EQ(boxes[0].text, Sj("要求した部屋は「満室」の為、入室できませんでした"));
  EXPECT_EQ(boxes[1].caption, Sj("すでに入室してます"));
  EXPECT_EQ(boxes[1].text, Sj("要求した部屋は現在入室しています、キャンセルするか別の部屋を選択してください"));
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  // Each refusal leads back to a fresh room list: list, pick 2, full, list, pick 3, occupied,
  // list, cancel. Cancelling sends no request of its own.
  EXPECT_EQ(Requests(), (std::vector<UINT>{CSM_REQ_ROOMLIST, CSM_REQ_ROOM, CSM_REQ_ROOMLIST, CSM_REQ_ROOM,
                                           CSM_REQ_ROOMLIST}));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Chat.window, CHAT_ID_MOVE)));
  EXPECT_EQ(NetCtx.lobby.current_room, 0);
  EXPECT_FALSE(RoomDlg_IsOpen());
}

TEST_F(ChatTest, AnEnteredRoomEndsTheChangeWithMoveEnabled) {
  OpenRoom(0);
  // A reply of 0 means the room was entered, so no second list is asked for and the loop ends
  // after one pick.
  room_replies = {0};
  Script({PickRoom(2)});
  requests.clear();
  SendMessageA(Chat.window, WM_COMMAND, CHAT_ID_MOVE, 0);
  EXPECT_EQ(Requests(), (std::vector<UINT>{CSM_REQ_ROOMLIST, CSM_REQ_ROOM}));
  EXPECT_EQ(NetCtx.lobby.room_choice, 2);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Chat.window, CHAT_ID_MOVE)));

}

// --- Colours and quitting -------------------------------------------------------------------------

TEST_F(ChatTest, AColourChosenLandsInTheOwnRecordAndTheNextLine) {
  OpenRoom(0);
  // Builds a script step that fills in the colour box. The three values are captured by copy,
  // since the step runs after choose has returned.
  auto choose = [](int r, int g, int b) {
    return [r, g, b]() {
      HWND box = GetActiveWindow();
      // As long as the chat window is the active one, or none is, the colour box has not come up
      // yet, and false reports that nothing was done.
      if (box == Chat.window || box == nullptr) return false;
      SetDlgItemInt(box, 706, static_cast<UINT>(r), FALSE);
      SetDlgItemInt(box, 707, static_cast<UINT>(g), FALSE);
      SetDlgItemInt(box, 708, static_cast<UINT>(b), FALSE);
      SendMessageA(box, WM_COMMAND, IDOK, 0);
      return true;
    };
  };
  Script({choose(200, 30, 60)});
  SendMessageA(Chat.window, WM_COMMAND, CHAT_ID_NAME_COLOUR, 0);
  Script({choose(10, 120, 10)});
  SendMessageA(Chat.window, WM_COMMAND, CHAT_ID_TEXT_COLOUR, 0);
  EXPECT_EQ(NetCtx.own.user.name_colour, RGB(200, 30, 60));
  EXPECT_EQ(NetCtx.own.user.text_colour, RGB(10, 120, 10));
  EXPECT_EQ(GetFocus(), Chat.input);
  // Cancel keeps the colour.
  Script({[]() {
    HWND box = GetActiveWindow();
    if (box == Chat.window || box == nullptr) return false;
    SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
    return true;
  }});
  SendMessageA(Chat.window, WM_COMMAND, CHAT_ID_NAME_COLOUR, 0);
  EXPECT_EQ(NetCtx.own.user.name_colour, RGB(200, 30, 60));
  SetWindowTextA(Chat.input, Sj("色を変えた"));
  ChatMessage line{};
  // The line takes its colours from the player's own record at the moment it is sent, so no other
  // step is needed for a new colour to apply.
  ASSERT_TRUE(Chat_TakeInput(&line));
  EXPECT_EQ(line.name_colour, RGB(200, 30, 60));
  EXPECT_EQ(line.text_colour, RGB(10, 120, 10));
}

// Counts only end messages whose lparam is 0; one with another value is not counted.
int EndRequests(const std::vector<chat_test::Request>& list) {
  int n = 0;
  for (const auto& r : list) n += r.msg == NET_MSG_END && r.lparam == 0 ? 1 : 0;
  return n;
}

TEST_F(ChatTest, TheQuitButtonAndTheCloseBoxAskOnceAndEndOnce) {
  OpenRoom(0);
  requests.clear();
  platform::Headless_ClearMessageBoxLog();
  // Only the first question gets a queued answer. The second close below relies on the default
  // answer, which accepts.
  platform::Headless_QueueMessageBoxAnswer(IDCANCEL);
  SendMessageA(Chat.window, WM_SYSCOMMAND, SC_CLOSE, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(EndRequests(requests), 0) << "cancelled";
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  const auto& box = platform::Headless_MessageBoxLog()[0];
  EXPECT_EQ(box.caption, Sj("終了"));
  EXPECT_EQ(box.text, Sj("チャットを終了しますよろしいですか？\nInternetに接続している場合は手動で切断してください"));
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.style & (MB_TYPEMASK | MB_ICONMASK), static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
  // A cancelled question must leave nothing behind that blocks the next one, so the second close
  // asks again and this time posts the end.
  SendMessageA(Chat.window, WM_SYSCOMMAND, SC_CLOSE, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(EndRequests(requests), 1);
  // The mode is ending: neither a second close nor the quit button asks again.
  SendMessageA(Chat.window, WM_SYSCOMMAND, SC_CLOSE, 0);
  SendMessageA(Chat.window, WM_COMMAND, CHAT_ID_QUIT, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(EndRequests(requests), 1);
  // The first two closes made one box each. The close and the quit button that came after the end
  // was posted added none.
  EXPECT_EQ(platform::Headless_MessageBoxLog().size(), 2u);
}

TEST_F(ChatTest, TheQuitButtonPostsOneEnd) {
  OpenRoom(0);
  requests.clear();
  SendMessageA(Chat.window, WM_COMMAND, CHAT_ID_QUIT, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(EndRequests(requests), 1);
}

// --- Lifetime -----------------------------------------------------------------------------------

TEST_F(ChatTest, TheWindowOutlivesRoomChangesAndClosesWithTheMode) {
  OpenRoom(0);
  HWND window = Chat.window;
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr) << "no owner";
  // A second create reports success and keeps the existing window, so a caller need not check
  // whether the chat is open.
  EXPECT_TRUE(Chat_Create(1)) << "already open";
  EXPECT_EQ(Chat.window, window);
  OpenRoom(2);
  EXPECT_EQ(Chat.window, window);
  EXPECT_EQ(Caption(), Sj("ルーデン２ チャット < 空き部屋 >"));
  // The quit command is still in the queue when the window is destroyed. It must never be handled,
  // which the empty message box log below confirms, as the quit question would have appeared
  // there.
  PostMessageA(window, WM_COMMAND, CHAT_ID_QUIT, 0);  // queued for a window about to go
  Chat_Close();
  EXPECT_EQ(Chat.window, nullptr);
  EXPECT_FALSE(IsWindow(window));
  WNDCLASSA wc;
  EXPECT_FALSE(GetClassInfoA(nullptr, CHAT_CLASS, &wc)) << "the class is gone";
  EXPECT_FALSE(ChatInput_Composing(nullptr));
  // Works off the queue after the close, so that anything left over for the old window would show
  // its effect before the check.
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());

  // Opened again, closed by the mode's end.
  ASSERT_TRUE(Chat_Create(1));
  EXPECT_EQ(Caption(), Sj("－－－"));
  NetCtx.mode = NET_MODE_LOBBY;
  // Ending the mode has to close the chat window by itself, without a call to Chat_Close from the
  // test.
  Net_Terminate(0);
  EXPECT_EQ(Chat.window, nullptr);
  NetCtx.socket_window = nullptr;
}

}  // namespace
