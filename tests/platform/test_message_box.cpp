// MessageBoxA on the headless answer path.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/win.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  // Clears what an earlier test left behind, since the tests here count log entries from zero and
  // expect no queued answers but their own.
  void SetUp() override { platform::Headless_Reset(); }
};

// With no answer queued the button set decides, and the first button of the row is taken:
// MB_YESNOCANCEL gives IDYES, MB_ABORTRETRYIGNORE gives IDABORT. Icon and modality bits must not
// change that.
TEST_F(MessageBoxTest, DefaultAnswerFollowsTheButtons) {
  struct Case {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
      {MB_YESNO | MB_ICONEXCLAMATION, IDYES},
      {MB_YESNOCANCEL, IDYES},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL | MB_SETFOREGROUND, IDOK},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.type), c.answer) << std::hex << c.type;
  }
  EXPECT_EQ(platform::Headless_MessageBoxLog().size(), std::size(cases));
}

TEST_F(MessageBoxTest, LogsEveryBoxAndUsesQueuedAnswersInOrder) {
  // Answers are used first in, first out: IDNO goes to the first box, IDCANCEL to the second, and
  // the third falls back to the default for its buttons.
  platform::Headless_QueueMessageBoxAnswer(IDNO);
  platform::Headless_QueueMessageBoxAnswer(IDCANCEL);
  const std::string text = "DirectMusicを使用しますか？"_sj;
  const std::string caption = "ルーデン２"_sj;
  EXPECT_EQ(MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "second", nullptr, MB_OKCANCEL | MB_ICONSTOP), IDCANCEL);
  EXPECT_EQ(MessageBoxA(nullptr, nullptr, "third", MB_YESNO), IDYES);  // queue used up

  const auto& log = platform::Headless_MessageBoxLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].text, text);
  EXPECT_EQ(log[0].caption, caption);
  EXPECT_EQ(log[0].style, MB_YESNO);
  EXPECT_EQ(log[0].answer, IDNO);
  // A null caption is logged as "Error", while a null text is logged as an empty string.
  EXPECT_EQ(log[1].caption, "Error");
  EXPECT_EQ(log[1].style & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_EQ(log[2].text, "");
  EXPECT_EQ(log[2].answer, IDYES);

  platform::Headless_ClearMessageBoxLog();
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
}

TEST_F(MessageBoxTest, EveryBoxIsWrittenToStderrInUtf8) {
  // Queued, answered at once and drawn: each kind of box reaches stderr.
  const std::string text = "データに異常個所が見られます\nゲームを終了します"_sj;
  platform::Headless_QueueMessageBoxAnswer(IDOK);
  testing::internal::CaptureStderr();
  MessageBoxA(nullptr, text.c_str(), "エラー"_sj, MB_OK);
  MessageBoxA(nullptr, "V12.FOS", "V12 READ ERROR", MB_OK);
  const std::string err = testing::internal::GetCapturedStderr();
  // The caption comes before the text, and a line break inside the text is followed by four spaces
  // so the second line reads as part of the same box.
  EXPECT_EQ(err,
            "[message box] エラー: データに異常個所が見られます\n    ゲームを終了します\n"
            "[message box] V12 READ ERROR: V12.FOS\n");
}

}  // namespace
