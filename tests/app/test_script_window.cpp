// The script window: reading "script\mes.scr", the line picked by the game's
// random generator, malformed files, and the window's click.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/shell/script_window.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "tests/app/message_test_util.h"
#include "tools/forge/forge_script.h"

namespace {

using msg_test::MessageTest;

// Runs each test with the script window registered and a mes.scr that the test writes itself.
// Parsing is checked directly on bytes, and the same bytes then go through the host folder and
// ScriptWnd_PickLine. Picking draws from generator state shared across calls, so the tests reseed
// or count draws around it.
class ScriptTest : public MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    // A fatal failure here makes the test framework skip the test body, so no test runs against an
    // unregistered window.
    ASSERT_EQ(Script_Register(nullptr), 0);
  }
  void WriteScript(const std::string& bytes) {
    WriteHost("script/mes.scr", media_test::Bytes(bytes.begin(), bytes.end()));
  }
};

TEST_F(ScriptTest, PicksOneOfThreeLinesByTheGameGenerator) {
  WriteScript("zrn_script_file\r\none\r\ntwo\r\nthree");
  const char* lines[3] = {"one", "two", "three"};
  for (std::int32_t seed : {1, 7, 12345, 99999, 424242}) {
    Rand_Seed(seed);
    const std::int32_t expected = Rand_Range(1, 3);
    // Computing the expected number already advanced the generator, so the seed is restored for
    // the pick to see the same sequence.
    Rand_Seed(seed);
    char text[SCRIPT_LINE_SIZE];
    EXPECT_EQ(ScriptWnd_PickLine(text), 0);
    EXPECT_STREQ(text, lines[expected - 1]) << seed;
    const std::int32_t after = *Rand_CurrentState();
    Rand_Seed(seed);
    Rand_Range(1, 3);
    EXPECT_EQ(after, *Rand_CurrentState()) << seed;  // exactly that one draw
  }
}

TEST_F(ScriptTest, MalformedFilesReadSafely) {
  const std::string header = "zrn_script_file\r\n";
  std::string sixty = "zrn_script_file";
  for (int i = 1; i <= 60; ++i) sixty += "\r\nline" + std::to_string(i);
  // Result is -1 only when the header is missing; a header with nothing after it succeeds with
  // count 0. Blank lines are not counted, and the tail of an overlong line is dropped: 300 bytes
  // become 255 and the count stays 2, not 3.
  struct Case {
    const char* what;
    std::string file;
    int result;
    int count;
    std::string first, last;
  } cases[] = {
      {"no header", "one\r\ntwo\r\n", -1, 0, "", ""},
      {"trailing CRLF", header + "one\r\ntwo\r\n", 0, 2, "one", "two"},
      {"empty lines", header + "\r\none\r\n\r\n\r\ntwo", 0, 2, "one", "two"},
      {"300-byte line", header + std::string(300, 'x') + "\r\nend", 0, 2, std::string(255, 'x'), "end"},
      {"60 lines", sixty, 0, 49, "line1", "line49"},
      {"header only", "zrn_script_file", 0, 0, "", ""},
      {"empty file", "", -1, 0, "", ""},
      {"bare LF and CR", "zrn_script_file\none\rtwo", 0, 2, "one", "two"},
  };
  for (const Case& c : cases) {
    ScriptFileLines lines;
    EXPECT_EQ(Script_ParseLines(reinterpret_cast<const std::uint8_t*>(c.file.data()), c.file.size(), &lines),
              c.result)
        << c.what;
    // Fatal because the indexes below rely on the count; a wrong one would read the wrong entry.
    ASSERT_EQ(lines.count, c.count) << c.what;
    if (c.count > 0) {
      EXPECT_EQ(std::string(lines.messages[0]), c.first) << c.what;
      EXPECT_EQ(std::string(lines.messages[c.count - 1]), c.last) << c.what;
    }
    // The whole path through the file reader, under the sanitizers.
    WriteScript(c.file);
    char text[SCRIPT_LINE_SIZE];
    // The counter is a running total, so only the difference across the call matters: 1 for the 49
    // kept lines, 0 for an empty list.
    const std::uint64_t draws = RandDrawCount;
    EXPECT_EQ(ScriptWnd_PickLine(text), c.result) << c.what;
    EXPECT_EQ(RandDrawCount - draws, c.count > 1 ? 1u : 0u) << c.what;  // nothing drawn without a choice
    if (c.count == 0) {
      EXPECT_STREQ(text, "") << c.what;
    }
  }
  // The last case left its file behind. A missing file must give the same -1 and empty text as a
  // malformed one, and the buffer starts uninitialised, so the pick itself has to write the
  // terminator.
  std::filesystem::remove(Host("script/mes.scr"));
  char text[SCRIPT_LINE_SIZE];
  EXPECT_EQ(ScriptWnd_PickLine(text), -1);
  EXPECT_STREQ(text, "");
}

TEST_F(ScriptTest, WindowOpensOnceAndAClickTellsTheOwner) {
  WriteScript("zrn_script_file\r\n" + cp932::FromUtf8("今日も一日がんばろう。") + "\r\n" +
              cp932::FromUtf8("練習の成果が出てきたね。"));
  MessageRequest q;
  q.x = 40;
  q.y = 50;
  q.width = 200;
  HWND frame = nullptr;
  ASSERT_EQ(ScriptWnd_Open(&frame, parent_, owner_, &q), 0);
  platform::Headless_RunUntilIdle();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetDlgCtrlID(frame), SCRIPTWND_FRAME_ID);
  char caption[64] = {};
  GetWindowTextA(frame, caption, sizeof caption);
  EXPECT_EQ(cp932::ToUtf8(caption), "［ スクリプト ］");
  RECT rc{};
  GetWindowRect(frame, &rc);
  EXPECT_EQ(rc.left, 40);
  EXPECT_EQ(rc.right - rc.left, 386 + 6);  // a width below 386 is raised
  EXPECT_EQ(rc.bottom - rc.top, 250 + 24);
  HWND window = GetDlgItem(frame, SCRIPTWND_WINDOW_ID);
  ASSERT_NE(window, nullptr);
  platform::Headless_Step(1000);  // the animation runs

  HWND again = nullptr;
  ASSERT_EQ(ScriptWnd_Open(&again, parent_, owner_, &q), 0);
  // A second open while the window lives reports success but hands back no frame.
  EXPECT_EQ(again, nullptr);
  EXPECT_TRUE(IsWindow(window));

  ClickIn(window, 100, 100);
  EXPECT_FALSE(IsWindow(frame));
  ASSERT_EQ(OwnerCommands(owner_).size(), 1u);
  EXPECT_EQ(OwnerCommands(owner_)[0], static_cast<WPARAM>(CMD_OK));

  // Without an owner a click only closes it.
  ASSERT_EQ(ScriptWnd_Open(&frame, parent_, nullptr, &q), 0);
  ClickIn(GetDlgItem(frame, SCRIPTWND_WINDOW_ID), 10, 10);
  EXPECT_FALSE(IsWindow(frame));
  // The list was not cleared, so the count of 1 is the earlier click's command and this click
  // added none.
  EXPECT_EQ(OwnerCommands(owner_).size(), 1u);
}

}  // namespace

namespace {

TEST(ForgedScript, EveryMessageReadsBackWhole) {
  const std::string bytes = forge::Script_FileBytes();
  ScriptFileLines lines;
  ASSERT_EQ(Script_ParseLines(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &lines), 0);
  const std::vector<std::string>& messages = forge::Script_Messages();
  ASSERT_EQ(static_cast<std::size_t>(lines.count), messages.size());
  // 49 is the most lines the parser keeps, as the 60-line case shows.
  ASSERT_LE(messages.size(), 49u);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const std::string sj = cp932::FromUtf8(messages[i]);
    // Length is measured in CP932 bytes, where a kanji takes two; 255 bytes is the longest line
    // kept uncut.
    EXPECT_LT(sj.size(), 256u);
    EXPECT_EQ(std::string(lines.messages[i]), sj);
    EXPECT_EQ(sj.find('?'), std::string::npos) << messages[i];  // every character has a CP932 form
  }
}

}  // namespace
