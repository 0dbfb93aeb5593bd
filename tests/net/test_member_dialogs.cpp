// The member boxes of a lobby room: what each shows of a member's record,
// what each posts to the socket window, and how they replace one another.
// No test opens a socket.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/chat.h"
#include "net/context.h"
#include "net/member_dialogs.h"
#include "net/wire/codec.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "tests/net/chat_fixture.h"

namespace {

using chat_test::ChatTest;

// The room under test has the user in slot 0 and other members in slots 2 and 3. Those slot
// numbers are what the tests pass to the boxes and what they expect back as the lparam of a posted
// request.
class MemberBoxTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    seats = {{0, Own()}, {2, Member("エース", 2)}, {3, Member("古参", 3)}};
    // The index is the position in the seats list, not the slot: entry 2 is the member in slot 3.
    // Slot 2 keeps a matching version, so a match can be asked of that member only.
    seats[2].second.version = 998;  // another program version
    OpenRoom(0);
    // Drops whatever opening the room recorded, so each test counts its own requests from zero.
    requests.clear();
  }

  // The requests that carry a member's slot.
  std::vector<chat_test::Request> Posted() {
    // A posted message reaches its window only when the queue runs, so the queue is emptied before
    // the list is read. The list is not cleared here: a second call in one test returns the
    // earlier requests too.
    platform::Headless_RunUntilIdle();
    return requests;
  }

  static RECT Client(HWND box) {
    RECT r{};
    GetClientRect(box, &r);
    return r;
  }
};

TEST_F(MemberBoxTest, TheMemberBoxShowsTheRecordAndWhetherAMatchCanBeAsked) {
  MemberDlg_Show(2);
  HWND box = MemberDlg_Window();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Client(box).right, 376);
  EXPECT_EQ(Client(box).bottom, 284);
  EXPECT_EQ(DlgText(box, MEMBER_ID_HANDLE), Sj("エース"));
  EXPECT_EQ(DlgText(box, MEMBER_ID_DIRECTOR), Sj("鈴木一郎"));
  EXPECT_EQ(DlgText(box, MEMBER_ID_SCHOOL), Sj("桜ヶ丘"));
  EXPECT_EQ(DlgText(box, MEMBER_ID_PREFECTURE), Sj("青森"));
  EXPECT_EQ(DlgText(box, MEMBER_ID_RECORD), Sj("62 勝 12 敗 3 分"));
  EXPECT_EQ(DlgText(box, MEMBER_ID_ASK_MATCH), Sj("対戦を申し込む"));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(box, MEMBER_ID_ASK_MATCH)));
  ExpectGolden(box, "member_box_other");
  // SC_CLOSE is the command a click on the title bar's close box sends.
  SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(box));

  MemberDlg_Show(0);
  box = MemberDlg_Window();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(DlgText(box, MEMBER_ID_HANDLE), Sj("ナイン"));
  EXPECT_EQ(DlgText(box, MEMBER_ID_ASK_MATCH), Sj("対戦不可"));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(box, MEMBER_ID_ASK_MATCH)));
  ExpectGolden(box, "member_box_own");
  // Sending WM_COMMAND straight to the box bypasses the button, whose disabled state would
  // otherwise stop the click. The box itself has to ignore the command.
  SendMessageA(box, WM_COMMAND, MEMBER_ID_ASK_MATCH, 0);  // a disabled button does nothing
  EXPECT_TRUE(IsWindow(box));
  SendMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindow(box));

  MemberDlg_Show(3);
  box = MemberDlg_Window();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(DlgText(box, MEMBER_ID_ASK_MATCH), Sj("(ﾊﾞｰｼﾞｮﾝ相違)"));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(box, MEMBER_ID_ASK_MATCH)));
  // The box must be gone before the loop below, which takes a null MemberDlg_Window() as proof
  // that nothing opened.
  DestroyWindow(box);

  // Slots outside the room's table open nothing.
  for (int slot : {-1, 20, 128, 100000}) {
    MemberDlg_Show(slot);
    EXPECT_EQ(MemberDlg_Window(), nullptr) << slot;
  }
  EXPECT_TRUE(Posted().empty());
}

TEST_F(MemberBoxTest, AMembersFieldsFromOutsideAreShownBounded) {
  // Writes into the live lobby record after the room is open, so the fields arrive in the box just
  // as they stand in memory.
  NetUserRecord& m = NetCtx.lobby.members[2];
  std::memset(m.handle_name, 'N', sizeof m.handle_name);  // no NUL: the director's name follows
  // Six bytes: five characters and the literal's NUL. The tab, 0x01 and 0x1f each come out as one
  // space, which gives "a b" and two trailing spaces.
  std::memcpy(m.school_name, "a\tb\x01\x1f", 6);
  // No text is expected for this number; the test asks only that the box still opens with it.
  m.prefecture = 200;
  MemberDlg_Show(2);
  HWND box = MemberDlg_Window();
  ASSERT_NE(box, nullptr);
  // Sixteen is the full width of the field. The copy has to stop there by size, since no NUL ends
  // it.
  EXPECT_EQ(DlgText(box, MEMBER_ID_HANDLE), std::string(16, 'N'));
  EXPECT_EQ(DlgText(box, MEMBER_ID_SCHOOL), "a b  ");
}

TEST_F(MemberBoxTest, TheMemberBoxGivesWayToTheMessageOrRequestBox) {
  MemberDlg_Show(2);
  // The handle is kept because the box is destroyed by its own button; IsWindow on the old handle
  // then shows that it went.
  HWND member = MemberDlg_Window();
  SendMessageA(member, WM_COMMAND, MEMBER_ID_SEND_MESSAGE, 0);
  EXPECT_FALSE(IsWindow(member));
  HWND message = MsgDlg_Window();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(DlgText(message, MEMBER_ID_MESSAGE_TITLE), Sj("エース さんにメッセージを送信します"));
  DestroyWindow(message);

  MemberDlg_Show(2);
  member = MemberDlg_Window();
  SendMessageA(member, WM_COMMAND, MEMBER_ID_ASK_MATCH, 0);
  EXPECT_FALSE(IsWindow(member));
  HWND request = VsReqDlg_SendWindow();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(DlgText(request, MEMBER_ID_HANDLE), Sj("エース"));
  // Going from one box to the next posts nothing; a request leaves only when the second box is
  // confirmed.
  EXPECT_TRUE(Posted().empty());
}

TEST_F(MemberBoxTest, AnEmptyMessageStaysInTheBoxAWrittenOneIsPosted) {
  MsgDlg_ShowSend(2);
  HWND box = MsgDlg_Window();
  ASSERT_NE(box, nullptr);
  platform::Headless_RunUntilIdle();
  HWND input = GetDlgItem(box, MEMBER_ID_MESSAGE_INPUT);
  EXPECT_EQ(GetFocus(), input);
  EXPECT_EQ(Client(box).right, 360);
  EXPECT_EQ(Client(box).bottom, 290);
  EXPECT_EQ(DlgText(box, IDOK), Sj("送信"));
  EXPECT_EQ(DlgText(box, IDCANCEL), Sj("キャンセル"));
  EXPECT_EQ(SendMessageA(input, EM_GETLIMITTEXT, 0, 0), 240);
  // Focus is moved off the input first, or the check that it comes back would pass without the box
  // doing anything.
  SetFocus(GetDlgItem(box, IDCANCEL));
  SendMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(IsWindow(box));
  EXPECT_EQ(GetFocus(), input) << "back to the input";

  SetWindowTextA(input, Sj("明日の練習試合、いかがですか？"));
  ExpectGolden(box, "member_message_send");
  // 238 bytes, then a character whose lead byte is the 239th.
  SetWindowTextA(input, (std::string(238, 'm') + Sj("あ")).c_str());
  SendMessageA(box, WM_COMMAND, IDOK, 0);
  const auto posted = Posted();
  // An ASSERT, not an EXPECT: it ends the test before posted[0] could index an empty list.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].msg, CSM_MSGSEND);
  EXPECT_EQ(posted[0].lparam, 2);
  // The input held 238 + 2 = 240 bytes. Only 239 fit before the NUL, and the 239th is the first
  // half of a two-byte character, so the whole character is dropped rather than cut in two.
  EXPECT_EQ(std::string(NetCtx.lobby.outgoing_text), std::string(238, 'm'));
  EXPECT_FALSE(IsWindow(box));
}

TEST_F(MemberBoxTest, AReceivedMessageIsShownAndAnsweredFromItsBox) {
  std::strcpy(NetCtx.lobby.incoming_text, Sj("はじめまして。\r\nよろしくお願いします。"));
  // Old text in the shared outgoing buffer, which the reply has to replace.
  std::strcpy(NetCtx.lobby.outgoing_text, "left over");
  MsgDlg_ShowReceived(3);
  HWND box = MsgDlg_Window();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(DlgText(box, MEMBER_ID_MESSAGE_TITLE), Sj("古参 さんからのメッセージを受信しました"));
  EXPECT_EQ(DlgText(box, MEMBER_ID_MESSAGE_SHOWN), Sj("はじめまして。\r\nよろしくお願いします。"));
  EXPECT_EQ(DlgText(box, IDOK), Sj("返信"));
  EXPECT_EQ(DlgText(box, IDCANCEL), Sj("閉じる"));
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(box, MEMBER_ID_MESSAGE_SHOWN), GWL_STYLE) & ES_READONLY);
  SetDlgItemTextA(box, MEMBER_ID_MESSAGE_INPUT, Sj("こちらこそ"));
  ExpectGolden(box, "member_message_received");
  SendMessageA(box, WM_COMMAND, IDOK, 0);
  const auto posted = Posted();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].msg, CSM_MSGRECV);
  EXPECT_EQ(posted[0].lparam, 3);
  EXPECT_STREQ(NetCtx.lobby.outgoing_text, Sj("こちらこそ"));
  EXPECT_EQ(NetCtx.lobby.outgoing_text[sizeof NetCtx.lobby.outgoing_text - 1], '\0');

  // Closing sends nothing.
  MsgDlg_ShowReceived(3);
  SendMessageA(MsgDlg_Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(MsgDlg_Window(), nullptr);
  // Still the one reply from above, as the list keeps growing through the test; closing added
  // none.
  EXPECT_EQ(Posted().size(), 1u);
}

TEST_F(MemberBoxTest, TheMessageBoxesShareTheirPlaceTheMemberBoxKeepsItsOwn) {
  MsgDlg_ShowSend(2);
  HWND box = MsgDlg_Window();
  RECT first;
  GetWindowRect(box, &first);
  // Off by one is allowed because halving an odd sum or screen width rounds down.
  EXPECT_NEAR((first.left + first.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "centred the first time";
  // Only the position changes: SWP_NOSIZE makes the two zeros for the size ignored. The position
  // has to outlive the window destroyed next.
  SetWindowPos(box, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  DestroyWindow(box);
  MsgDlg_ShowReceived(3);
  RECT again;
  GetWindowRect(MsgDlg_Window(), &again);
  EXPECT_EQ(again.left, 30);
  EXPECT_EQ(again.top, 40);
  MemberDlg_Show(2);
  RECT member;
  GetWindowRect(MemberDlg_Window(), &member);
  // Centred although the message box was left at 30, 40, so the two do not share a stored place.
  EXPECT_NEAR((member.left + member.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  VsReqDlg_ShowSend(2);
  SetWindowPos(VsReqDlg_SendWindow(), nullptr, 50, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  VsReqDlg_CloseSend();
  VsReqDlg_ShowReceived(2);
  GetWindowRect(VsReqDlg_ReceivedWindow(), &again);
  EXPECT_EQ(again.left, 50);
  EXPECT_EQ(again.top, 20);
}

TEST_F(MemberBoxTest, AMatchRequestGoesEvenWithoutAText) {
  // Messages and match requests use the same outgoing buffer. If an empty request left it alone,
  // this earlier message would go out as the request's text.
  std::strcpy(NetCtx.lobby.outgoing_text, "an earlier message");
  VsReqDlg_ShowSend(2);
  HWND box = VsReqDlg_SendWindow();
  ASSERT_NE(box, nullptr);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(GetFocus(), GetDlgItem(box, MEMBER_ID_REQUEST_TEXT));
  EXPECT_EQ(Client(box).right, 376);
  EXPECT_EQ(Client(box).bottom, 424);
  EXPECT_EQ(DlgText(box, IDOK), Sj("申し込む"));
  EXPECT_EQ(DlgText(box, IDCANCEL), Sj("キャンセル"));
  SetDlgItemTextA(box, MEMBER_ID_REQUEST_TEXT, Sj("一戦お願いします！"));
  ExpectGolden(box, "member_request");
  // Unlike the message box, which stays open on an empty text, this one posts and closes.
  SetDlgItemTextA(box, MEMBER_ID_REQUEST_TEXT, "");
  SendMessageA(box, WM_COMMAND, IDOK, 0);
  const auto posted = Posted();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].msg, CSM_VSREQSEND);
  EXPECT_EQ(posted[0].lparam, 2);
  EXPECT_STREQ(NetCtx.lobby.outgoing_text, "");
  EXPECT_EQ(VsReqDlg_SendWindow(), nullptr);

  // Cancel and the close box send nothing.
  VsReqDlg_ShowSend(2);
  SendMessageA(VsReqDlg_SendWindow(), WM_COMMAND, IDCANCEL, 0);
  VsReqDlg_ShowSend(2);
  SendMessageA(VsReqDlg_SendWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(VsReqDlg_SendWindow(), nullptr);
  EXPECT_EQ(Posted().size(), 1u);
}

TEST_F(MemberBoxTest, AnIncomingRequestIsAcceptedOrRefusedWithTheSlot) {
  std::strcpy(NetCtx.lobby.incoming_text, Sj("練習試合をしませんか"));
  VsReqDlg_ShowReceived(3);
  HWND box = VsReqDlg_ReceivedWindow();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(DlgText(box, MEMBER_ID_HANDLE), Sj("古参"));
  EXPECT_EQ(DlgText(box, MEMBER_ID_REQUEST_TEXT), Sj("練習試合をしませんか"));
  EXPECT_EQ(DlgText(box, IDOK), Sj("対戦了承"));
  EXPECT_EQ(DlgText(box, IDCANCEL), Sj("キャンセル"));
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(box, MEMBER_ID_REQUEST_TEXT), GWL_STYLE) & ES_READONLY);
  // Without a system menu the two buttons are what the user has to close it with, and each of them
  // posts an answer.
  EXPECT_FALSE(GetWindowLongA(box, GWL_STYLE) & WS_SYSMENU) << "no close box";
  ExpectGolden(box, "member_requested");
  SendMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindow(box));
  VsReqDlg_ShowReceived(3);
  // Cancel here is an answer and is posted as a refusal, whereas Cancel in the user's own request
  // box posts nothing.
  SendMessageA(VsReqDlg_ReceivedWindow(), WM_COMMAND, IDCANCEL, 0);
  const auto posted = Posted();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].msg, CSM_VSREQRECV);
  // The answer travels in wparam and the slot in lparam, so accepting and refusing share one
  // message.
  EXPECT_EQ(posted[0].wparam, static_cast<WPARAM>(VS_ANSWER_ACCEPT));
  EXPECT_EQ(posted[0].lparam, 3);
  EXPECT_EQ(posted[1].msg, CSM_VSREQRECV);
  EXPECT_EQ(posted[1].wparam, static_cast<WPARAM>(VS_ANSWER_REFUSE));
  EXPECT_EQ(posted[1].lparam, 3);
}

TEST_F(MemberBoxTest, TheUsersOwnRequestBoxIsOneAndAnIncomingRequestClosesIt) {
  VsReqDlg_ShowSend(2);
  HWND first = VsReqDlg_SendWindow();
  VsReqDlg_ShowSend(3);
  EXPECT_FALSE(IsWindow(first)) << "one own request at a time";
  HWND second = VsReqDlg_SendWindow();
  ASSERT_NE(second, nullptr);
  // What the lobby does when a request arrives.
  VsReqDlg_CloseSend();
  VsReqDlg_ShowReceived(2);
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(VsReqDlg_SendWindow(), nullptr);
  EXPECT_NE(VsReqDlg_ReceivedWindow(), nullptr);
  // Neither replacing an unsent request nor closing it tells the socket window anything.
  EXPECT_TRUE(Posted().empty());
}

}  // namespace
