// The conversation runner over the message window, drawn with the forged
// art: stored lines become script entries byte for byte, the owner is
// disabled while the conversation shows and receives command 132 when the
// user clicks past it, the school frame's conversations reply to the main
// loop's window, and a conversation that cannot show ends at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/message_scenery.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/conv.h"
#include "tools/forge/art/art_resources.h"

namespace {

struct Posted {
  HWND to;
  WPARAM wparam;
};
// Global because the window procedure that fills it has no access to the fixture. It has to be
// emptied before each test.
std::vector<Posted> g_posted;

// Commands are noted with their receiver and go no further, so an owner here does nothing in
// response to a reply. That is why it is still disabled after the conversation ends.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND) {
    g_posted.push_back({hwnd, wparam});
    return 0;
  }
  // Tells Windows that the background is done, so nothing is painted for these plain windows.
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

HWND g_base = nullptr;
HWND g_school = nullptr;
HWND g_loop = nullptr;

class BaseHost : public NullScreenHost {
 public:
  HWND BaseWindow() override { return g_base; }
  // g_school is null except in the test that sets it, so in the others no owner is mistaken for
  // the school's frame.
  HWND ScreenFrame(ScreenId screen) override { return screen == CMD_GAKKOU ? g_school : nullptr; }
  HWND LoopWindow() override { return g_loop; }
};

// A stored line written the way the scene tables hold it: 256 text bytes,
// then left, right, left face, right face, speaker, choices, background.
std::vector<unsigned char> StoredLine(const char* text, std::vector<unsigned char> codes) {
  // 256 + 7 = 263 bytes, all zero at first. The text is copied without its terminator, which the
  // zeros provide, so it must be shorter than 256 bytes and codes must hold at least seven.
  std::vector<unsigned char> bytes(263, 0);
  std::memcpy(bytes.data(), text, std::strlen(text));
  std::memcpy(bytes.data() + 256, codes.data(), 7);
  return bytes;
}

class ConvTest : public ::testing::Test {
 protected:
  // The state is reset before anything is registered, the art and the game directory come before
  // the window classes, and the host goes in last, once its base window exists.
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    Frame_ResetState();
    ArtResources_Register();
    g_posted.clear();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    // This one reports success with a value other than 0, unlike its two neighbours, hence
    // ASSERT_NE.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "CONV TEST WINDOW";
    RegisterClassA(&wc);
    auto make = [](int x) {
      return CreateWindowExA(0, "CONV TEST WINDOW", "", WS_POPUP | WS_VISIBLE, x, 0, 640, 480, nullptr, nullptr,
                             nullptr, nullptr);
    };
    g_base = make(0);
    // Placed to the right of the 640 pixels of the base window, so clicks meant for the message
    // window do not hit the owner.
    owner_ = make(700);
    loop_ = make(800);
    ASSERT_NE(g_base, nullptr);
    // The host is a member of this fixture, so the previous one is kept and must be put back
    // before the fixture goes away.
    previous_ = Screen_InstallHost(&host_);
    g_loop = loop_;
    for (char(&t)[CONV_TEXT_SIZE] : texts_) std::memset(t, 'x', sizeof t);  // stale text of an earlier scene
    // Both patterns, 'x' and 0xCD, make bytes that the runner leaves alone recognizable.
    std::memset(entries_, 0xCD, sizeof entries_);
    // -1 marks an empty role; a 0 would name the person with index 0.
    for (std::int32_t& s : cast_.slot) s = -1;
  }
  void TearDown() override {
    // A test may end with the message window still open. It is destroyed here before its parent,
    // the base window, and the global holder is cleared so that the next test does not see a dead
    // handle.
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    g_school = nullptr;
    g_loop = nullptr;
    Screen_InstallHost(previous_);
    for (HWND w : {g_base, owner_, loop_}) {
      if (IsWindow(w)) DestroyWindow(w);
    }
    g_base = nullptr;
    Frame_ResetState();
    // The archive is closed so the next test opens it from its own game directory.
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  // Filtering by receiver lets a test show both that the right window got the reply and that
  // another got none.
  static std::vector<WPARAM> CommandsTo(HWND hwnd) {
    std::vector<WPARAM> out;
    for (const Posted& p : g_posted)
      if (p.to == hwnd) out.push_back(p.wparam);
    return out;
  }

  // Takes client coordinates, as the headless mouse works with screen positions, and then runs the
  // messages. When it returns, the click and the replies that follow from it have been handled.
  static void ClickIn(HWND hwnd, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    platform::Headless_Click(pt.x, pt.y);
    platform::Headless_RunUntilIdle();
  }

  BaseHost host_;
  ScreenHost* previous_ = nullptr;
  HWND owner_ = nullptr, loop_ = nullptr;
  // One entry more than the longest conversation, for the zero entry that ends the script.
  ScriptEntry entries_[CONV_MAX_LINES + 1];
  char texts_[CONV_MAX_LINES][CONV_TEXT_SIZE];
  ConvCast cast_{};
};

TEST_F(ConvTest, StoredLinesBecomeEntriesByteForByte) {
  // Two stored lines back to back, as a scene's table holds them; the text
  // of the first fills the bytes after its terminator with a pattern, which
  // is copied too, all but the last byte: the entry's text always ends.
  std::vector<unsigned char> table =
      StoredLine("%s1くん、ちょっといいか？"_sj, {7, 2, MOOD_NEUTRAL, MOOD_TROUBLED, 0, 0xFF, MSGBG_CLUB_ROOM});
  // Byte i gets the value i, so a shifted copy would be noticed, and the last byte is 255 and not
  // 0.
  for (int i = 200; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  const std::vector<unsigned char> second =
      StoredLine("はい\nいいえ"_sj, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF /* -1: the small box */, 2, 0xFF});
  table.insert(table.end(), second.begin(), second.end());
  ConvLine lines[2];
  // 2 * 263 = 526: with no padding in ConvLine the stored bytes can be copied straight over the
  // array.
  static_assert(sizeof lines == 526);
  std::memcpy(lines, table.data(), sizeof lines);

  ASSERT_EQ(Conv_Play(owner_, entries_, lines, &cast_, texts_, 2), 0);

  // Every entry but the end is bound to its buffer.
  for (int i = 0; i < CONV_MAX_LINES; ++i) {
    const char* bound = entries_[i].text;  // a packed field: read by value
    // Entry 2 follows the two lines played, and its null text marks the end. The entries behind it
    // are bound to buffers although nothing plays them.
    EXPECT_EQ(bound, i == 2 ? nullptr : texts_[i]) << i;
  }
  EXPECT_EQ(std::memcmp(texts_[0], table.data(), 255), 0);
  // The table has 255 in this place; the runner replaces it with a terminator, so a text that
  // fills its field cannot run on into the next buffer.
  EXPECT_EQ(texts_[0][255], 0);
  EXPECT_EQ(std::memcmp(texts_[1], table.data() + 263, 256), 0);
  struct Codes {
    int left, right, left_backdrop, right_backdrop, speaker, choices, background;
  };
  // Of the codes of 0xFF, only the speaker becomes -1; the others keep 255. The speaker must be
  // read as a signed byte and the rest as unsigned ones.
  const Codes expected[2] = {{7, 2, 14, 15, 0, 0xFF, 1}, {0xFF, 0xFF, 0xFF, 0xFF, -1, 2, 0xFF}};
  for (int i = 0; i < 2; ++i) {
    const ScriptEntry& e = entries_[i];
    const Codes got{e.left, e.right, e.left_backdrop, e.right_backdrop, e.speaker, e.choices, e.background};
    // A struct of seven ints has no padding, so comparing the bytes compares the values.
    EXPECT_EQ(std::memcmp(&got, &expected[i], sizeof got), 0) << "line " << i;
  }
  // The script ends with an all-zero entry; the entries after it are untouched.
  const ScriptEntry zero{};
  EXPECT_EQ(std::memcmp(&entries_[2], &zero, sizeof zero), 0);
  // Looks at a byte outside the text pointer, since that pointer is set in these entries too.
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(&entries_[3])[9], 0xCD);
  // The buffers past the lines played keep their old text.
  EXPECT_EQ(texts_[2][0], 'x');
}

// Shows one line and follows it to the reply. The owner must be disabled before the user can
// click, because the conversation runs on after Conv_Play has returned, and a second command in
// the meantime would disturb it.
TEST_F(ConvTest, TheOwnerWaitsDisabledAndGets132WhenTheLineIsClickedAway) {
  cast_.slot[0] = 2;   // %m1
  cast_.slot[2] = 5;   // %s1
  cast_.slot[5] = 40;  // %a1
  cast_.slot[8] = 3;
  ConvLine line{};
  std::snprintf(line.text, sizeof line.text, "%s", "学校名を入れてください。"_sj);
  line.left = 8;
  line.right = SCRIPT_NONE;
  line.left_face = MOOD_CALM;
  line.right_face = SCRIPT_NONE;
  line.speaker = 0;
  line.choices = SCRIPT_NONE;
  line.background = MSGBG_GROUND;
  ASSERT_EQ(Conv_Play(owner_, entries_, &line, &cast_, texts_, 1), 0);
  platform::Headless_RunUntilIdle();

  EXPECT_FALSE(IsWindowEnabled(owner_));
  HWND frame = MsgWndHolder.frame;
  HWND msg = MsgWndHolder.client;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetParent(frame), g_base);
  RECT rc{};
  GetWindowRect(frame, &rc);
  EXPECT_EQ(rc.left, 72);
  EXPECT_EQ(rc.top, 115);
  MsgWndState s{};
  ASSERT_EQ(MsgWnd_Inspect(msg, &s), 0);
  EXPECT_EQ(s.kind, MSGWND_CONVERSATION);
  EXPECT_EQ(s.buttons, MSGWND_BUTTON_NONE);
  EXPECT_EQ(s.background, MSGBG_GROUND);
  EXPECT_EQ(cp932::ToUtf8(s.text), "学校名を入れてください。");
  // The cast's low bytes, in the participants record's order.
  const std::int8_t participants[10] = {0, 2, -1, 5, -1, -1, 3, 40, -1, -1};
  EXPECT_EQ(std::memcmp(ConvParticipants.index, participants, sizeof participants), 0);
  EXPECT_EQ(ConvRequest.owner, owner_);
  EXPECT_EQ(ConvRequest.width, 400);
  EXPECT_EQ(ConvRequest.width_from_text, 1);
  // Showing the line must not send a reply; it comes with the click.
  EXPECT_TRUE(CommandsTo(owner_).empty());

  ClickIn(msg, 200, 120);
  ASSERT_EQ(CommandsTo(owner_).size(), 1u);
  // The low word is the command and the high word the answer; 0xFFFF stands for a conversation
  // that ended without a choice.
  EXPECT_EQ(CommandsTo(owner_)[0], MAKEWPARAM(CONV_REPLY, 0xFFFF));
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindowEnabled(owner_));  // the owner enables itself on the reply
}

// The first click moves from the question to the choices and sends nothing. The second lands on
// the lower row, and the answer counts from 1, so row 1 replies with 2.
TEST_F(ConvTest, TheSecondChoiceRepliesWithTwo) {
  ConvLine lines[2]{};
  std::snprintf(lines[0].text, sizeof lines[0].text, "%s", "どうする？"_sj);
  std::snprintf(lines[1].text, sizeof lines[1].text, "%s", "■はい\n■いいえ"_sj);
  for (ConvLine& l : lines) {
    l.left = 8;
    l.right = 9;
    l.left_face = l.right_face = l.background = SCRIPT_NONE;
    l.speaker = 0;
    l.choices = SCRIPT_NONE;
  }
  lines[0].left_face = 12;
  lines[0].right_face = 13;
  lines[0].background = 0;
  // Turns the second line into a choice of two; its text holds one row for each.
  lines[1].choices = 2;
  ASSERT_EQ(Conv_Play(owner_, entries_, lines, &cast_, texts_, 2), 0);
  platform::Headless_RunUntilIdle();
  ClickIn(MsgWndHolder.client, 200, 120);
  EXPECT_TRUE(CommandsTo(owner_).empty());
  ClickIn(MsgWndHolder.client, 140, 167);  // row 1: the second choice
  ASSERT_EQ(CommandsTo(owner_).size(), 1u);
  EXPECT_EQ(CommandsTo(owner_)[0], MAKEWPARAM(CONV_REPLY, 2));
}

TEST_F(ConvTest, TheSchoolFramesConversationRepliesToTheMainLoopWindow) {
  HWND school = CreateWindowExA(0, "CONV TEST WINDOW", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                nullptr, nullptr);
  // From here on the host reports this window as the school's frame, by which the runner can tell
  // its conversation from others.
  g_school = school;
  ConvLine line{};
  std::snprintf(line.text, sizeof line.text, "%s", "フォームが身についた！"_sj);
  line.left = 0;
  line.right = line.right_face = line.choices = line.background = SCRIPT_NONE;
  line.left_face = MOOD_CHEERFUL;
  ASSERT_EQ(Conv_Play(school, entries_, &line, &cast_, texts_, 1), 0);
  platform::Headless_RunUntilIdle();
  // The window that is disabled is still the owner, even though the reply goes elsewhere.
  EXPECT_FALSE(IsWindowEnabled(school));

  ClickIn(MsgWndHolder.client, 200, 120);
  EXPECT_TRUE(CommandsTo(school).empty());
  // The loop's window gets the reply with a command of its own, so the main loop can tell it from
  // the reply to an ordinary owner.
  ASSERT_EQ(CommandsTo(loop_).size(), 1u);
  EXPECT_EQ(CommandsTo(loop_)[0], MAKEWPARAM(CONV_REPLY_EVENING, 0xFFFF));
  // TearDown destroys the base, owner and loop windows but does not know this one.
  DestroyWindow(school);
}

TEST_F(ConvTest, AConversationThatCannotShowEndsAtOnce) {
  // The archive is closed and the directory points to a place without the game's pictures, so the
  // window cannot load what it needs.
  Pict_CloseArchive();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ::testing::TempDir().c_str());
  ConvLine line{};
  std::snprintf(line.text, sizeof line.text, "%s", "来年度の日程は設定できません。"_sj);
  line.left = 8;
  line.background = MSGBG_CLASSROOM;
  // The failure is not reported in the return value, which is 0 as usual. A caller has to rely on
  // the reply.
  ASSERT_EQ(Conv_Play(owner_, entries_, &line, &cast_, texts_, 1), 0);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(platform::Headless_MessageBoxLog().empty());  // the missing picture was reported
  EXPECT_EQ(MsgWndHolder.frame, nullptr);
  // The owner gets the same reply as after a normal end. Without it the owner would wait disabled
  // for a click that cannot happen.
  ASSERT_EQ(CommandsTo(owner_).size(), 1u);
  EXPECT_EQ(CommandsTo(owner_)[0], MAKEWPARAM(CONV_REPLY, 0xFFFF));
}

// Places 2, 3 and 4 share the classroom. Places 10 and 11 and the negative one have no room and
// give 99, so a caller has to expect that value before it uses the result as a picture number.
TEST(ConvPlaceBackground, WalkPlacesNameTheirRooms) {
  const int expected[12] = {MSGBG_STAFF_ROOM,
                            MSGBG_CAFETERIA,
                            MSGBG_CLASSROOM,
                            MSGBG_CLASSROOM,
                            MSGBG_CLASSROOM,
                            MSGBG_GYMNASIUM,
                            MSGBG_POOL,
                            MSGBG_CLUB_ROOM,
                            MSGBG_GROUND,
                            MSGBG_INFIRMARY,
                            99,
                            99};
  // The same results as plain numbers. This pins the values of the constants as well, so
  // renumbering them would fail here even though the table above would still match.
  const int numbers[12] = {4, 7, 5, 5, 5, 2, 6, 1, 3, 9, 99, 99};
  for (int place = 0; place < 12; ++place) {
    EXPECT_EQ(Conv_PlaceBackground(place), expected[place]) << place;
    EXPECT_EQ(Conv_PlaceBackground(place), numbers[place]) << place;
  }
  EXPECT_EQ(Conv_PlaceBackground(-1), 99);
}

}  // namespace
