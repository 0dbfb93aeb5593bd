// The message window driven by scripts and clicks: advancing, replies,
// choices, buttons, the navigator's single instance and the unframed form.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "media/palette.h"
#include "platform/cp932.h"
#include "tests/app/message_test_util.h"

namespace {

using msg_test::MessageTest;

// Opens message windows from small scripts, drives them with clicks, timer steps and commands, and
// checks the replies that reach the owner. A script is an array of entries closed by one with a
// null text, which is what this constant supplies. Framed and unframed windows record themselves
// in MsgWndHolder, navigator windows in NaviWndHolder, and the tests read these holders to see
// which window is current. A script that runs out or a choice replies with the request's id in the
// low word, while a button puts its own command there and the id in the high word.
constexpr ScriptEntry kEnd{nullptr, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0};

std::string U(const char* sj) { return cp932::ToUtf8(sj); }

// A failed inspection is recorded as a test failure but does not stop the test, which then goes on
// with the initial values.
MsgWndState State(HWND hwnd) {
  MsgWndState s{};
  EXPECT_EQ(MsgWnd_Inspect(hwnd, &s), 0);
  return s;
}

TEST_F(MessageTest, FramedScriptAdvancesAndRepliesAtItsEnd) {
  MenuMode = 0;
  WindowListPopup = 1;
  // The first two entries belong to speaker 0 and the third to speaker 1, so the previous text can
  // be seen to stay empty within one speaker's turn and to fill at the change.
  const ScriptEntry script[] = {
      {"一行目"_sj, 8, 0xFF, 12, 0xFF, 0, 0, 0},
      {"二行目"_sj, 8, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF},
      {"三行目"_sj, 8, 9, 0xFF, 13, 1, 0, 1},
      kEnd,
  };
  const MessageRequest q = Request(script);
  HWND hwnd = nullptr;
  ASSERT_EQ(MsgWnd_Show(&hwnd, parent_, &q, 1), 0);
  platform::Headless_RunUntilIdle();
  ASSERT_NE(hwnd, nullptr);
  HWND frame = MsgWndHolder.frame;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(MsgWndHolder.client, hwnd);
  EXPECT_EQ(GetParent(frame), parent_);
  EXPECT_EQ(GetDlgCtrlID(frame), MSGWND_FRAME_ID);
  EXPECT_EQ(GetDlgCtrlID(hwnd), 523);  // 521 + 2 x instance 1
  RECT rc{};
  GetWindowRect(frame, &rc);
  EXPECT_EQ(rc.right - rc.left, 391);
  EXPECT_EQ(rc.bottom - rc.top, 277);
  char caption[64] = {};
  GetWindowTextA(frame, caption, sizeof caption);
  EXPECT_EQ(U(caption), "［ メッセージ ］");
  bool listed = false;
  // The window list is searched by command and title together, so an entry left by some other
  // window does not count.
  for (const WindowListEntry& e : WindowList) listed = listed || (e.command == 5070 && U(e.title) == U(caption));
  EXPECT_TRUE(listed);

  ClickIn(hwnd, 200, 120);
  MsgWndState s = State(hwnd);
  EXPECT_EQ(s.line, 1);
  EXPECT_EQ(U(s.text), "二行目");
  EXPECT_EQ(s.left_backdrop, 12);  // 0xFF keeps the backdrop and the background
  EXPECT_EQ(s.background, 0);
  EXPECT_EQ(s.previous_speaker, -1);  // same speaker: no previous text yet

  ClickIn(hwnd, 200, 120);
  s = State(hwnd);
  EXPECT_EQ(s.line, 2);
  EXPECT_EQ(s.right, 9);
  EXPECT_EQ(s.right_backdrop, 13);
  EXPECT_EQ(s.background, 1);
  EXPECT_EQ(s.previous_speaker, 0);
  // The kept text is the last line speaker 0 said, not the first one of the turn.
  EXPECT_EQ(U(s.previous_text), "二行目");
  EXPECT_TRUE(OwnerCommands(owner_).empty());

  // The third entry is the last, so this click runs into the end entry: the owner gets one reply
  // with 0xFFFF in place of a choice number, and frame and client are both gone.
  ClickIn(hwnd, 200, 120);
  ASSERT_EQ(OwnerCommands(owner_).size(), 1u);
  EXPECT_EQ(OwnerCommands(owner_)[0], MAKEWPARAM(4321, 0xFFFF));
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(MsgWndHolder.client, nullptr);
  EXPECT_EQ(MsgWndHolder.frame, nullptr);
  for (const WindowListEntry& e : WindowList) EXPECT_NE(e.command, 5070);  // gone from the window list
}

TEST_F(MessageTest, ClickOnAChoiceRepliesWithItsNumber) {
  const ScriptEntry script[] = {
      {"どうする？"_sj, 8, 9, 12, 13, 1, 0, 0},
      {"はい\nいいえ\nわからない"_sj, 8, 9, 0xFF, 0xFF, 0, 3, 0xFF},
      kEnd,
  };
  const MessageRequest q = Request(script);
  HWND hwnd = nullptr;
  ASSERT_EQ(MsgWnd_Show(&hwnd, parent_, &q, 1), 0);
  ClickIn(hwnd, 200, 120);
  ASSERT_EQ(State(hwnd).choice_count, 3);
  // Both characters present: speaker 0's rows start at (132, 149), 12 apart.
  ClickIn(hwnd, 20, 20);   // beside the rows
  // Three rows of 12 starting at 149 end at 185, so y 190 is just past them and must not count as
  // the third choice.
  ClickIn(hwnd, 139, 190);  // below the last row
  EXPECT_TRUE(OwnerCommands(owner_).empty());
  EXPECT_TRUE(IsWindow(hwnd));
  POINT over{140, 155};
  ClientToScreen(hwnd, &over);
  platform::Headless_MouseMove(over.x, over.y);  // hovering draws the highlight
  platform::Headless_RunUntilIdle();
  // Row (167 - 149) / 12 is 1 counted from 0, and the reply counts from 1, so the owner receives
  // 2.
  ClickIn(hwnd, 140, 167);  // row 1, the second choice
  ASSERT_EQ(OwnerCommands(owner_).size(), 1u);
  EXPECT_EQ(OwnerCommands(owner_)[0], MAKEWPARAM(4321, 2));
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MessageTest, ButtonsReplyWithTheirIdsAndEffects) {
  // A single button sits at x 320; with two, OK moves to 248 and Cancel takes 320. The last case
  // shows that a window of kind 1 replies with 120 for its close button, where kind 0 gives
  // CMD_CLOSE. OK is expected with effect 0, the others with effect 1.
  struct Case {
    int kind, buttons, click_x;
    WORD low;
    int effect;
  } cases[] = {
      {0, MSGWND_BUTTON_OK, 320, CMD_OK, 0},
      {0, MSGWND_BUTTON_OK_CANCEL, 248, CMD_OK, 0},
      {0, MSGWND_BUTTON_OK_CANCEL, 320, CMD_CANCEL, 1},
      {0, MSGWND_BUTTON_RETURN, 320, CMD_RETURN, 1},
      {0, MSGWND_BUTTON_CLOSE, 320, CMD_CLOSE, 1},
      {1, MSGWND_BUTTON_CLOSE, 320, 120, 1},
  };
  const ScriptEntry script[] = {{"ボタンを押してください"_sj, 8, 0xFF, 12, 0xFF, 2, 0, 0}, kEnd};
  for (const Case& c : cases) {
    // Both logs are shared by all the cases, so they are emptied here; otherwise the check for
    // exactly one command would count earlier replies.
    msg_test::Commands().clear();
    msg_test::Effects().clear();
    const MessageRequest q = Request(script, c.buttons, c.kind);
    HWND hwnd = nullptr;
    ASSERT_EQ(MsgWnd_Show(&hwnd, parent_, &q, 1), 0);
    ClickIn(hwnd, 100, 100);  // the last line stays until a button is pressed
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(OwnerCommands(owner_).empty());
    ClickIn(hwnd, c.click_x, 228);
    ASSERT_EQ(OwnerCommands(owner_).size(), 1u) << c.buttons;
    // The words stand the other way round than in a choice's reply: the button's command is low
    // and the request's id 4321 is high.
    EXPECT_EQ(OwnerCommands(owner_)[0], MAKEWPARAM(c.low, 4321)) << c.buttons;
    EXPECT_EQ(msg_test::Effects(), std::vector<int>{c.effect}) << c.buttons;
    EXPECT_FALSE(IsWindow(hwnd));
  }
}

TEST_F(MessageTest, LockedWindowIgnoresClicksAndShowsProgressText) {
  const ScriptEntry script[] = {{"更新中"_sj, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0}, kEnd};
  const MessageRequest q = Request(script, MSGWND_BUTTON_LOCKED, MSGWND_NAVI_SMALL);
  HWND hwnd = nullptr;
  ASSERT_EQ(MsgWnd_Show(&hwnd, parent_, &q, 1), 0);
  // The caller gets the window's own text buffer and writes progress into it directly. No message
  // announces the change; the window picks it up at a timer tick.
  char* buffer = MsgWnd_GetTextBuffer(hwnd);
  ASSERT_NE(buffer, nullptr);
  EXPECT_STREQ(buffer, "");
  std::snprintf(buffer, MSG_TEXT_SIZE, "%3d / %3d", 12, 200);
  platform::Headless_Step(450);  // the timer draws it
  ClickIn(hwnd, 100, 60);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_STREQ(State(hwnd).text, " 12 / 200");
  // The parent is not a message window, so asking it for a buffer yields null.
  EXPECT_EQ(MsgWnd_GetTextBuffer(parent_), nullptr);
  // Command 120 closes it without a reply.
  SendMessageA(hwnd, WM_COMMAND, MSGWND_CMD_CLOSE_QUIET, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(OwnerCommands(owner_).empty());
  EXPECT_EQ(msg_test::Effects(), std::vector<int>{1});
  EXPECT_EQ(NaviWndHolder.client, nullptr);
}

TEST_F(MessageTest, SecondNavigatorRequestOnlyRestoresTheFirst) {
  const ScriptEntry first[] = {{"最初のお知らせ"_sj, 8, 0xFF, 12, 0xFF, 2, 0, 0}, kEnd};
  const ScriptEntry second[] = {{"次のお知らせ"_sj, 8, 0xFF, 12, 0xFF, 2, 0, 0}, kEnd};
  MessageRequest q = Request(first, MSGWND_BUTTON_NONE, MSGWND_NAVI_LARGE);
  HWND one = nullptr;
  ASSERT_EQ(MsgWnd_Show(&one, parent_, &q, 1), 0);
  HWND frame = NaviWndHolder.frame;
  ASSERT_NE(frame, nullptr);
  RECT rc{};
  GetWindowRect(frame, &rc);
  EXPECT_EQ(rc.left, 0);  // navigator frames open at (0, 0)
  EXPECT_EQ(rc.bottom - rc.top, 277);
  // The frame is minimized first so that the second request has something visible to undo.
  ShowWindow(frame, SW_MINIMIZE);
  q = Request(second, MSGWND_BUTTON_NONE, MSGWND_NAVI_MEDIUM);
  // This made-up handle shows whether the call writes its output. It must come back unchanged
  // although the call returns 0, so a caller cannot take success to mean that it received a new
  // window.
  HWND two = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
  ASSERT_EQ(MsgWnd_Show(&two, parent_, &q, 1), 0);
  EXPECT_EQ(two, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234)));
  // The two requests ask for different navigator sizes, yet they share one holder, so the first
  // window, its text and its frame stay current.
  EXPECT_EQ(NaviWndHolder.client, one);
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_EQ(U(State(one).text), "最初のお知らせ");
  EXPECT_EQ(ActiveFrame, frame);
}

TEST_F(MessageTest, OneLineNoticeRepliesAtItsEndAndKeepsItsTextWhileOpen) {
  HWND one = nullptr;
  // ShowLine needs no script from its caller: the single text becomes the whole conversation, and
  // one click ends it with the usual 0xFFFF reply.
  ASSERT_EQ(MsgWnd_ShowLine(&one, parent_, owner_, 2002, MSGWND_NAVI_MEDIUM, 400, MSGWND_BUTTON_NONE,
                            "相手側の行動終了待ちの為使用できません"_sj),
            0);
  platform::Headless_RunUntilIdle();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(NaviWndHolder.client, one);
  MsgWndState s = State(one);
  EXPECT_EQ(U(s.text), "相手側の行動終了待ちの為使用できません");
  EXPECT_EQ(s.background, 14);

  // A second notice of the group while the first is open leaves the first
  // as it was.
  HWND two = nullptr;
  // The call succeeds but opens nothing, so the handle stays null. Its own reply id 500 is dropped
  // as well: the click below brings only 2002.
  ASSERT_EQ(MsgWnd_ShowLine(&two, parent_, owner_, 500, MSGWND_NAVI_SMALL, 400, MSGWND_BUTTON_LOCKED,
                            "お互いのデータの転送中です"_sj),
            0);
  EXPECT_EQ(two, nullptr);
  EXPECT_EQ(U(State(one).text), "相手側の行動終了待ちの為使用できません");

  ClickIn(one, 200, 60);
  ASSERT_EQ(OwnerCommands(owner_).size(), 1u);
  EXPECT_EQ(OwnerCommands(owner_)[0], MAKEWPARAM(2002, 0xFFFF));
  EXPECT_FALSE(IsWindow(one));
  EXPECT_EQ(NaviWndHolder.frame, nullptr);
}

TEST_F(MessageTest, UnframedWindowSitsInItsParentAndSpeechStyleTakesTheFirstLine) {
  // Both entries carry the same text, so any difference between them on the screen comes from the
  // speech style alone.
  const ScriptEntry script[] = {
      {"それでいいかな。"_sj, 0xFF, 8, 0xFF, 14, 1, 0, 1},
      {"それでいいかな。"_sj, 0xFF, 8, 0xFF, 0xFF, 1, 0, 0xFF},
      kEnd,
  };
  MessageRequest q = Request(script);
  q.speech_style = SPEECH_REWRITTEN;
  HWND hwnd = nullptr;
  ASSERT_EQ(MsgWnd_Show(&hwnd, parent_, &q, 0), 0);
  EXPECT_EQ(GetParent(hwnd), parent_);
  // An unframed window fills in only the client of the holder and leaves the frame null.
  EXPECT_EQ(MsgWndHolder.frame, nullptr);
  EXPECT_EQ(MsgWndHolder.client, hwnd);
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  EXPECT_EQ(rc.left, 20);
  EXPECT_EQ(rc.top, 30);
  EXPECT_EQ(rc.right - rc.left, 388);
  EXPECT_EQ(rc.bottom - rc.top, 250);
  // The style changes the first entry only; after the click the same sentence appears as it was
  // written.
  EXPECT_EQ(U(State(hwnd).text), "其でいいかしら。");
  platform::Headless_Step(1000);  // five timer ticks: blinking, talking, backdrops
  ClickIn(hwnd, 200, 200);
  EXPECT_EQ(U(State(hwnd).text), "それでいいかな。");
  ClickIn(hwnd, 200, 200);
  EXPECT_FALSE(IsWindow(hwnd));
  ASSERT_EQ(OwnerCommands(owner_).size(), 1u);
  EXPECT_EQ(OwnerCommands(owner_)[0], MAKEWPARAM(4321, 0xFFFF));
  EXPECT_EQ(MsgWndHolder.client, nullptr);
}

// A screen's own unframed answer shown while a framed conversation is open
// takes the holder only while it stands: closed, it gives the holder back,
// so the conversation can still be found, answered and closed, and the
// next framed request opens a window of its own.
TEST_F(MessageTest, AnUnframedAnswerGivesTheHolderBackToTheOpenConversation) {
  const ScriptEntry talk[] = {{"監督、お久しぶりです。"_sj, 8, 0xFF, 12, 0xFF, 0, 0, 0}, kEnd};
  const ScriptEntry answer[] = {{"お互い学ぶところがありそうですね。"_sj, 0xFF, 8, 0xFF, 14, 1, 0, 1}, kEnd};
  const ScriptEntry next[] = {{"優勝を決めました！"_sj, 8, 0xFF, 12, 0xFF, 0, 0, 0}, kEnd};
  MessageRequest q = Request(talk);
  HWND conversation = nullptr;
  ASSERT_EQ(MsgWnd_Show(&conversation, parent_, &q, 1), 0);
  HWND frame = MsgWndHolder.frame;
  ASSERT_NE(frame, nullptr);

  // The screen over the conversation, its answer inside it.
  HWND screen = CreateWindowExA(0, "MSG TEST WINDOW", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 480, parent_,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(77)), nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  // The screen and the conversation's frame share a parent, so the screen is raised to make sure
  // the click at the answer lands on the answer.
  BringWindowToTop(screen);
  q = Request(answer);
  HWND reply = nullptr;
  // The answer opens inside the screen and not in the conversation's parent, and takes over the
  // holder's client while it is open.
  ASSERT_EQ(MsgWnd_Show(&reply, screen, &q, 0), 0);
  EXPECT_EQ(MsgWndHolder.client, reply);
  ClickIn(reply, 200, 200);
  ASSERT_FALSE(IsWindow(reply));
  EXPECT_EQ(MsgWndHolder.client, conversation);
  EXPECT_EQ(MsgWndHolder.frame, frame);
  // The screen covers the conversation, so it has to be gone before the next click can reach the
  // window below.
  DestroyWindow(screen);  // the screen closes after its answer

  ClickIn(conversation, 200, 120);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(MsgWndHolder.client, nullptr);
  EXPECT_EQ(MsgWndHolder.frame, nullptr);

  q = Request(next);
  HWND announcement = nullptr;
  // This works only because the holder was emptied when the conversation closed, so the request
  // finds no window standing in its way.
  ASSERT_EQ(MsgWnd_Show(&announcement, parent_, &q, 1), 0);
  ASSERT_NE(announcement, nullptr);
  EXPECT_EQ(U(State(announcement).text), "優勝を決めました！");
}

TEST_F(MessageTest, MissingPictureOrScriptFails) {
  // A script that holds nothing but its end entry has no line to show, and the call reports -1.
  const ScriptEntry empty[] = {kEnd};
  MessageRequest q = Request(empty);
  HWND hwnd = nullptr;
  EXPECT_EQ(MsgWnd_Show(&hwnd, parent_, &q, 1), -1);
  const ScriptEntry script[] = {{"あ"_sj, 8, 0xFF, 12, 0xFF, 0, 0, 0}, kEnd};
  q = Request(script);
  std::filesystem::remove(Host("v12.fos"));
  // The archive is closed after its file is removed, so the next picture has to be looked up on
  // disk again and is not found.
  Pict_CloseArchive();
  // The answer is queued beforehand because a message box raised inside the call would wait for
  // one.
  platform::Headless_QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(MsgWnd_Show(&hwnd, parent_, &q, 1), -1);
  EXPECT_EQ(MsgWndHolder.client, nullptr);
  // A failed call must leave no half-built frame behind in the parent.
  EXPECT_EQ(GetDlgItem(parent_, MSGWND_FRAME_ID), nullptr);
  platform::Headless_ClearMessageBoxLog();
}

// The box's pictures are kept from one box to the next, and read again
// when the game folder's picture archive is another one: a box opened
// after the archive was replaced shows the new background.
TEST_F(MessageTest, BoxesKeepTheirPicturesUntilThePictureArchiveChanges) {
  // Game colour i shows as red i.
  const std::array<RGBQUAD, 256> saved = GamePalette;
  // RGBQUAD stores blue, green, red, so the third value is the red part. The ten entries at each
  // end are left alone, as Windows keeps those for its system colours.
  for (int i = 10; i < 246; ++i) GamePalette[static_cast<std::size_t>(i)] = RGBQUAD{0, 0, static_cast<BYTE>(i), 0};
  const ScriptEntry first[] = {{"あ"_sj, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0}, kEnd};
  const ScriptEntry second[] = {{"あ"_sj, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 1}, kEnd};
  // The colour of a corner of the background of a box showing script.
  const auto corner = [&](const ScriptEntry* script) {
    MessageRequest q = Request(script);
    HWND hwnd = nullptr;
    EXPECT_EQ(MsgWnd_Show(&hwnd, parent_, &q, 0), 0);
    // The box must have painted before its pixel is read.
    platform::Headless_RunUntilIdle();
    HDC dc = GetDC(hwnd);
    // The box is 388 by 250, so (2, 247) lies near the lower left corner.
    const COLORREF c = GetPixel(dc, 2, 247);
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
    return c;
  };
  const COLORREF frame0 = corner(first);
  const COLORREF frame1 = corner(second);
  EXPECT_NE(frame0, frame1) << "each box shows its own background frame";
  // Showing the first script again after the second must bring back the same colour, so the kept
  // pictures are not mixed up between boxes.
  EXPECT_EQ(corner(first), frame0);

  std::filesystem::remove(Host("v12.fos"));
  WriteHost("art/V12/message/Msg_bg.v12", app_test::SolidFrames(2, 388, 250, 30));
  // The new archive takes the old one's place under the same name, and nothing here closes the
  // open one: the next box has to notice the change by itself.
  ASSERT_GT(Fos_Build("art\\V12\\", "v12.fos"), 0u);
  const COLORREF replaced0 = corner(first);
  EXPECT_NE(replaced0, frame0);
  EXPECT_NE(replaced0, frame1);
  EXPECT_EQ(corner(first), replaced0);
  // The palette is a global shared with other tests, so the saved copy is put back.
  GamePalette = saved;
}

}  // namespace
