#include <cstdio>
#include <fstream>

#include "platform/headless_script.h"
#include "platform/png.h"
#include "tests/platform/window_test_util.h"

namespace {

using platform::ScriptStep;

TEST(HeadlessScriptTest, LinesBecomeStepsOrAreRefusedWithTheirLine) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(platform::HeadlessScript_Parse(
      "# to the top menu and out\r\n\n  wait-box   (Topmenu_Create)\nwait-class ZRN FRAME WINDOW\n"
      "wait-ms 250\nclick 10 -4\nkey 13\nclose ZRN FRAME WINDOW\r\nmove 5 6\nshot /tmp/a b.png\nime 新星 高\n",
      &steps, &error))
      << error;
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::WaitBox);
  EXPECT_EQ(steps[0].text, "(Topmenu_Create)");
  EXPECT_EQ(steps[1].text, "ZRN FRAME WINDOW");
  EXPECT_EQ(steps[2].x, 250);
  EXPECT_EQ(steps[3].kind, ScriptStep::Kind::Click);
  EXPECT_EQ(steps[3].y, -4);
  EXPECT_EQ(steps[4].x, 13);
  EXPECT_EQ(steps[5].kind, ScriptStep::Kind::Close);
  EXPECT_EQ(steps[6].kind, ScriptStep::Kind::Move);
  EXPECT_EQ(steps[6].y, 6);
  EXPECT_EQ(steps[7].kind, ScriptStep::Kind::Shot);
  EXPECT_EQ(steps[7].text, "/tmp/a b.png");
  EXPECT_EQ(steps[8].kind, ScriptStep::Kind::Ime);
  EXPECT_EQ(steps[8].text, "新星 高");

  struct Bad {
    const char* text;
    const char* error;
  };
  const Bad bad[] = {
      {"wait-ms 10\nsleep 3\n", "line 2: not a step: sleep"},
      {"wait-ms -1", "line 1: not a step: wait-ms"},
      {"wait-ms 12x", "line 1: not a step: wait-ms"},
      {"click 1", "line 1: not a step: click"},
      {"key 13 14", "line 1: not a step: key"},
      {"close", "line 1: not a step: close"},
      {"move 3", "line 1: not a step: move"},
      {"shot", "line 1: not a step: shot"},
      {"ime", "line 1: not a step: ime"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    EXPECT_FALSE(platform::HeadlessScript_Parse(b.text, &steps, &error));
    EXPECT_EQ(error, b.error);
    EXPECT_TRUE(steps.empty());
  }
}

class HeadlessScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    wtest::Register("SCRIPT TEST");
  }
  void TearDown() override {
    platform::HeadlessScript_Stop();
    std::remove(path_.c_str());
    platform::Headless_Reset();
  }
  bool Start(const std::string& text) {
    std::ofstream(path_, std::ios::binary) << text;
    std::string error;
    const bool ok = platform::HeadlessScript_Start(path_, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  std::string path_ = ::testing::TempDir() + "zrn_headless_script.txt";
};

TEST_F(HeadlessScriptRun, StepsWaitForTheirWindowBoxAndTimeThenClose) {
  ASSERT_TRUE(Start("wait-class SCRIPT TEST\nwait-box ready\nwait-ms 100\nclose SCRIPT TEST\n"));
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 0);  // no window yet

  HWND w = CreateWindowExA(0, "SCRIPT TEST", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  MessageBoxA(nullptr, "not yet", "", MB_OK);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 1);
  MessageBoxA(nullptr, "all ready now", "", MB_OK);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 2);

  platform::Headless_Step(99);
  EXPECT_TRUE(IsWindow(w));
  platform::Headless_Step(1);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 4);
  EXPECT_FALSE(IsWindow(w));  // WM_CLOSE reached it
}

// A screen's window is a child of a child: the wait finds it at any depth,
// and a close goes to a top-level window of the class before a child one.
TEST_F(HeadlessScriptRun, WaitFindsAChildWindowAndCloseTakesTheTopLevelOneFirst) {
  wtest::Register("SCRIPT INNER");
  wtest::Register("SCRIPT BOX");
  ASSERT_TRUE(Start("wait-class SCRIPT INNER\nclose SCRIPT TEST\n"));
  HWND main = CreateWindowExA(0, "SCRIPT TEST", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND box = CreateWindowExA(0, "SCRIPT BOX", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND frame = CreateWindowExA(0, "SCRIPT TEST", "", WS_CHILD, 0, 0, 40, 40, box, nullptr, nullptr, nullptr);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 0);
  ASSERT_NE(CreateWindowExA(0, "SCRIPT INNER", "", WS_CHILD, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr), nullptr);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 2);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_TRUE(IsWindow(frame));
  DestroyWindow(box);
}

// The pointer goes where the script says, and the shot is the desktop as
// the framebuffer holds it.
TEST_F(HeadlessScriptRun, MoveParksThePointerAndShotSavesTheDesktop) {
  const std::string shot = ::testing::TempDir() + "zrn_headless_script_shot.png";
  std::remove(shot.c_str());
  platform::Headless_RunUntilIdle();  // the desktop painted
  ASSERT_TRUE(Start("move 30 40\nshot " + shot + "\n"));
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 2);
  POINT at{};
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 30);
  EXPECT_EQ(at.y, 40);
  platform::Image saved;
  ASSERT_TRUE(platform::Png_Load(shot, &saved));
  const platform::Image desktop = platform::Png_SnapshotDesktop();
  EXPECT_EQ(saved.width, desktop.width);
  EXPECT_EQ(saved.pixels, desktop.pixels);
  std::remove(shot.c_str());
}

TEST_F(HeadlessScriptRun, AMissingFileIsRefused) {
  std::string error;
  EXPECT_FALSE(platform::HeadlessScript_Start("/nonexistent/zrn.script", &error));
  EXPECT_EQ(error, "cannot read the script /nonexistent/zrn.script");
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), -1);
}

}  // namespace
