/*
 * Checks the scripts that drive the program on the headless desktop, first as text turned into
 * steps, then as steps acting on real windows. The running tests write a script to a temporary
 * file, start it, create the windows it waits for and pump messages or step the clock. Progress is
 * read from the count of finished steps: a step whose target is missing holds back those after it.
 * Script, desktop and message handlers outlive a single test, so each test has to leave them
 * stopped or cleared.
 */
#include <cstdio>
#include <fstream>

#include "platform/headless_script.h"
#include "platform/cp932.h"
#include "platform/png.h"
#include "platform/win_controls.h"
#include "tests/platform/window_test_util.h"

namespace {

using platform::ScriptStep;

// The accepted script mixes a comment, an empty line, indentation, repeated blanks and both kinds
// of line ending. None of these becomes a step or part of a text, which leaves nine steps.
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
  // A step with a single number keeps it in x. Points use x and y and may be negative, while a
  // negative wait is refused below.
  EXPECT_EQ(steps[2].x, 250);
  EXPECT_EQ(steps[3].kind, ScriptStep::Kind::Click);
  EXPECT_EQ(steps[3].y, -4);
  EXPECT_EQ(steps[4].x, 13);
  EXPECT_EQ(steps[5].kind, ScriptStep::Kind::Close);
  EXPECT_EQ(steps[6].kind, ScriptStep::Kind::Move);
  EXPECT_EQ(steps[6].y, 6);
  EXPECT_EQ(steps[7].kind, ScriptStep::Kind::Shot);
  // The text is the rest of the line, so a path or class name may hold blanks without quotes.
  EXPECT_EQ(steps[7].text, "/tmp/a b.png");
  EXPECT_EQ(steps[8].kind, ScriptStep::Kind::Ime);
  // This text is kept as written in the script, unlike the texts for controls and captions, which
  // are converted to cp932.
  EXPECT_EQ(steps[8].text, "新星 高");

  struct Bad {
    const char* text;
    const char* error;
  };
  // Lines count from 1 and the error repeats only the step's keyword. The cases cover unknown
  // words, missing or surplus arguments, and numbers that are not wholly numeric. In "click-in 3
  // ZRN SIAI" the second coordinate is missing, so the class name stands where a number must be.
  const Bad bad[] = {
      {"wait-ms 10\nsleep 3\n", "line 2: not a step: sleep"},
      {"wait-ms -1", "line 1: not a step: wait-ms"},
      {"wait-ms 12x", "line 1: not a step: wait-ms"},
      {"wait-file", "line 1: not a step: wait-file"},
      {"click 1", "line 1: not a step: click"},
      {"key 13 14", "line 1: not a step: key"},
      {"close", "line 1: not a step: close"},
      {"move 3", "line 1: not a step: move"},
      {"shot", "line 1: not a step: shot"},
      {"ime", "line 1: not a step: ime"},
      {"text x abc", "line 1: not a step: text"},
      {"press", "line 1: not a step: press"},
      {"press 3 4", "line 1: not a step: press"},
      {"command 2000", "line 1: not a step: command"},
      {"answer 0", "line 1: not a step: answer"},
      {"wait-caption", "line 1: not a step: wait-caption"},
      {"activate", "line 1: not a step: activate"},
      {"pick 7", "line 1: not a step: pick"},
      {"click-in 3 4", "line 1: not a step: click-in"},
      {"click-in 3 ZRN SIAI", "line 1: not a step: click-in"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    EXPECT_FALSE(platform::HeadlessScript_Parse(b.text, &steps, &error));
    EXPECT_EQ(error, b.error);
    // The vector still holds the nine steps of the good script before the first case, and that
    // case fails only on its second line. A refusal must therefore drop old steps and those
    // already parsed.
    EXPECT_TRUE(steps.empty());
  }
}

// Runs scripts from a file against a freshly reset desktop where the class "SCRIPT TEST" is
// registered.
class HeadlessScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    wtest::Register("SCRIPT TEST");
  }
  // A test that stopped at a failed assertion may still have steps waiting, so the script is
  // stopped before its file and the desktop go.
  void TearDown() override {
    platform::HeadlessScript_Stop();
    std::remove(path_.c_str());
    platform::Headless_Reset();
  }
  // The temporary stream closes at the end of its statement, so the file is complete when the
  // script is read; binary mode keeps the line endings as given. The error is recorded here, and
  // the result lets the caller stop with ASSERT_TRUE.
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
  // The box returns without anyone answering it. Its text lacks "ready", so only the class wait is
  // finished; "all ready now" contains the word and ends the box wait.
  MessageBoxA(nullptr, "not yet", "", MB_OK);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 1);
  MessageBoxA(nullptr, "all ready now", "", MB_OK);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 2);

  // The wait lasts 100 ms and time is moved by hand: after 99 the window must still be there, and
  // one more lets the close go out.
  platform::Headless_Step(99);
  EXPECT_TRUE(IsWindow(w));
  platform::Headless_Step(1);
  platform::Headless_RunUntilIdle();
  // The class, box and time waits and the close make four.
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 4);
  EXPECT_FALSE(IsWindow(w));  // WM_CLOSE reached it
}

// Another process tells the script when to go on by making a file.
TEST_F(HeadlessScriptRun, WaitFileHoldsTheStepsUntilTheFileExists) {
  const std::string go = ::testing::TempDir() + "zrn_headless_script_go";
  // A file left by an earlier run would end the wait at once.
  std::remove(go.c_str());
  ASSERT_TRUE(Start("wait-file " + go + "\nclose SCRIPT TEST\n"));
  HWND w = CreateWindowExA(0, "SCRIPT TEST", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Time alone must not release the step: the window exists and 200 ms pass, but the file does
  // not.
  platform::Headless_Step(200);
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 0);
  EXPECT_TRUE(IsWindow(w));
  std::ofstream(go) << "go";
  // After 41 ms in all, the wait must have seen the file and the close must have been carried out.
  platform::Headless_Step(40);
  platform::Headless_Step(1);
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 2);
  EXPECT_FALSE(IsWindow(w));
  std::remove(go.c_str());
}

// A screen's window is a child of a child: the wait finds it at any depth,
// and a close goes to a top-level window of the class before a child one.
TEST_F(HeadlessScriptRun, WaitFindsAChildWindowAndCloseTakesTheTopLevelOneFirst) {
  wtest::Register("SCRIPT INNER");
  wtest::Register("SCRIPT BOX");
  ASSERT_TRUE(Start("wait-class SCRIPT INNER\nclose SCRIPT TEST\n"));
  // Two windows share the class "SCRIPT TEST": this top-level one and the frame inside the box.
  // None of the windows here is visible, so the wait and the close cannot depend on that.
  HWND main = CreateWindowExA(0, "SCRIPT TEST", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND box = CreateWindowExA(0, "SCRIPT BOX", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND frame = CreateWindowExA(0, "SCRIPT TEST", "", WS_CHILD, 0, 0, 40, 40, box, nullptr, nullptr, nullptr);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 0);
  // The window waited for lies two levels down, in the frame within the box.
  ASSERT_NE(CreateWindowExA(0, "SCRIPT INNER", "", WS_CHILD, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr), nullptr);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 2);
  EXPECT_FALSE(IsWindow(main));
  // The frame has the class named by the close as well, but the top-level window took it.
  EXPECT_TRUE(IsWindow(frame));
  // Destroying the box takes the frame and the inner window with it.
  DestroyWindow(box);
}

// A click inside a window lands at the point of its client area wherever
// the window stands, and waits until there is such a window.
TEST_F(HeadlessScriptRun, ClickInHitsThePointOfTheWindowWhereverItStands) {
  wtest::Register("SCRIPT INNER");
  std::vector<POINT> clicks;
  // The window is not known yet, so the handler is set without one. The point is packed in lparam
  // as two signed 16-bit halves; the casts keep a negative coordinate negative. The lambda refers
  // to the local vector, which is why the handlers are cleared before the test returns.
  wtest::On(nullptr, WM_LBUTTONDOWN, [&clicks](HWND, WPARAM, LPARAM lparam, LRESULT*) {
    clicks.push_back(POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
    return true;
  });
  ASSERT_TRUE(Start("click-in 12 7 SCRIPT INNER\n"));
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 0);
  // The inner window's client area starts at screen (130 + 41, 90 + 23), so the click must go to
  // (183, 120) to arrive as (12, 7).
  HWND main = CreateWindowExA(0, "SCRIPT TEST", "", WS_POPUP | WS_VISIBLE, 130, 90, 300, 200, nullptr, nullptr, nullptr,
                              nullptr);
  ASSERT_NE(
      CreateWindowExA(0, "SCRIPT INNER", "", WS_CHILD | WS_VISIBLE, 41, 23, 100, 60, main, nullptr, nullptr, nullptr),
      nullptr);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 1);
  // Exactly one press is expected: a step that has waited must not click again on later passes.
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].x, 12);
  EXPECT_EQ(clicks[0].y, 7);
  DestroyWindow(main);
  wtest::Handlers().clear();
}

// The pointer goes where the script says, and the shot is the desktop as
// the framebuffer holds it.
TEST_F(HeadlessScriptRun, MoveParksThePointerAndShotSavesTheDesktop) {
  const std::string shot = ::testing::TempDir() + "zrn_headless_script_shot.png";
  // Without this, a picture from an earlier run could be loaded in place of a missing new one.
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
  // Nothing is drawn between the shot and this snapshot, so the saved picture must match it pixel
  // for pixel.
  const platform::Image desktop = platform::Png_SnapshotDesktop();
  EXPECT_EQ(saved.width, desktop.width);
  EXPECT_EQ(saved.pixels, desktop.pixels);
  std::remove(shot.c_str());
}

// For steps with a control or command number, x holds the number and text the rest of the line.
TEST(HeadlessScriptTest, ControlStepsKeepTheirIdsAndTexts) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(platform::HeadlessScript_Parse(
      "text 1001 山田 太郎\ntext 1002\npress 1\ncommand 2000 ZRN FRAME WINDOW\nanswer 6\nwait-caption チャット <\n"
      "command-enabled 1610 ZRN FRAME WINDOW\n",
      &steps, &error))
      << error;
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Text);
  EXPECT_EQ(steps[0].x, 1001);
  // Script files are UTF-8, but the controls are driven through the ANSI calls, so their texts are
  // turned into cp932 while parsing.
  EXPECT_EQ(steps[0].text, cp932::FromUtf8("山田 太郎"));
  EXPECT_EQ(steps[1].text, "");  // clears the control
  EXPECT_EQ(steps[2].kind, ScriptStep::Kind::Press);
  EXPECT_EQ(steps[3].kind, ScriptStep::Kind::Command);
  EXPECT_EQ(steps[3].x, 2000);
  EXPECT_EQ(steps[3].text, "ZRN FRAME WINDOW");
  // The answer is the message box's result code; 6 is IDYES.
  EXPECT_EQ(steps[4].x, 6);
  EXPECT_EQ(steps[5].kind, ScriptStep::Kind::WaitCaption);
  EXPECT_EQ(steps[5].text, cp932::FromUtf8("チャット <"));
  EXPECT_EQ(steps[6].kind, ScriptStep::Kind::CommandEnabled);
  EXPECT_EQ(steps[6].x, 1610);
  EXPECT_EQ(steps[6].text, "ZRN FRAME WINDOW");
}

// A box's controls are filled and pressed once the box is the active
// window; a menu command reaches its window; the next message box takes the
// queued answer; a caption wait ends when the caption appears.
TEST_F(HeadlessScriptRun, ControlStepsWaitForTheActiveWindowThenActOnIt) {
  // The window procedure is a lambda without captures, as a WNDPROC must be, so it can reach only
  // statics. They outlive the test and are reset in case it is run again.
  static std::vector<WPARAM> commands;
  static int answer = 0;
  commands.clear();
  answer = 0;
  WNDCLASSA wc{};
  wc.lpszClassName = "SCRIPT COMMANDS";
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (msg == WM_COMMAND) {
      // An edit control reports each change of its text by WM_COMMAND with its id in the low word,
      // which would blur the count of commands below.
      if (LOWORD(wparam) != 11) commands.push_back(wparam);  // not the edit's change notices
      // The message box opens while the command is being handled, so the answer has to be queued
      // by an earlier step; 7 comes back as IDNO.
      if (LOWORD(wparam) == 2000) answer = MessageBoxA(hwnd, "go on?", "", MB_YESNO);
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
  };
  ASSERT_TRUE(RegisterClassA(&wc));
  ASSERT_TRUE(Start("text 11 新星\npress 12\nanswer 7\ncommand 2000 SCRIPT COMMANDS\nwait-caption 終わり\n"));
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 0);  // no active window with control 11

  HWND box = CreateWindowExA(0, "SCRIPT COMMANDS", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                             nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, box,
                              reinterpret_cast<HMENU>(11), nullptr, nullptr);
  HWND tick = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 30, 100, 20, box,
                              reinterpret_cast<HMENU>(12), nullptr, nullptr);
  SetActiveWindow(box);
  platform::Headless_RunUntilIdle();
  // One pump carries out text, press, answer and command. The caption wait remains, since the box
  // has no title yet.
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 4);
  char text[32] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_EQ(std::string(text), cp932::FromUtf8("新星"));
  EXPECT_EQ(SendMessageA(tick, BM_GETCHECK, 0, 0), BST_CHECKED);
  ASSERT_EQ(commands.size(), 2u);  // the tick's BN_CLICKED, then the menu command
  EXPECT_EQ(LOWORD(commands[0]), 12);
  // The whole wparam is compared: a menu command has zero in its high word.
  EXPECT_EQ(commands[1], 2000u);
  EXPECT_EQ(answer, IDNO);

  // The caption only has to contain the script's text, here at its end.
  SetWindowTextA(box, cp932::FromUtf8("これで終わり").c_str());
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 5);
  DestroyWindow(box);
  // A class cannot be unregistered while a window of it exists, so the box is destroyed first.
  UnregisterClassA("SCRIPT COMMANDS", nullptr);
}

// A window behind another is brought forward by class, so that the control
// steps after it reach its controls rather than the active window's.
TEST_F(HeadlessScriptRun, ActivateBringsAWindowOfTheClassForwardForTheControlSteps) {
  ASSERT_TRUE(Start("activate SCRIPT TEST\ntext 21 behind\n"));
  // This window is active at first and has no control 21, so the text can arrive only if the
  // script really changes the active window.
  HWND front = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(front);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 0);  // no window of the class yet

  HWND back = CreateWindowExA(0, "SCRIPT TEST", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                              nullptr);
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, back,
                              reinterpret_cast<HMENU>(21), nullptr, nullptr);
  // Creating a visible window may activate it. Putting the front one back makes sure the activate
  // step has something to do.
  SetActiveWindow(front);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 2);
  EXPECT_EQ(GetActiveWindow(), back);
  char text[32] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "behind");
  DestroyWindow(back);
  DestroyWindow(front);
}

// A list box's line is picked by its text with the selection and double
// click notices a user's double click sends; a list view's item by number.
TEST_F(HeadlessScriptRun, PickDoubleClicksAListBoxLineByTextAndAListViewItemByNumber) {
  static std::vector<WPARAM> notices;
  notices.clear();
  WNDCLASSA wc{};
  wc.lpszClassName = "SCRIPT LISTS";
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (msg == WM_COMMAND && LOWORD(wparam) == 31) notices.push_back(wparam);
    return DefWindowProcA(hwnd, msg, wparam, lparam);
  };
  ASSERT_TRUE(RegisterClassA(&wc));
  // The list view class does not exist until the common controls have registered it.
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&icc));
  ASSERT_TRUE(Start("pick 31 二番\npick 32 2\n"));
  HWND box = CreateWindowExA(0, "SCRIPT LISTS", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                             nullptr);
  // A list box sends its selection and double click notices only with LBS_NOTIFY.
  HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0, 100, 80, box,
                              reinterpret_cast<HMENU>(31), nullptr, nullptr);
  HWND view = CreateWindowExA(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_ICON, 100, 0, 200, 200, box,
                              reinterpret_cast<HMENU>(32), nullptr, nullptr);
  ASSERT_NE(view, nullptr);
  // SendMessageA returns after the list box has handled the string, so the temporary text lives
  // long enough.
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp932::FromUtf8("一番 aki").c_str()));
  SetActiveWindow(box);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 0) << "no line holds the text yet";
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp932::FromUtf8("二番 ren").c_str()));
  for (const char* name : {"a", "b"}) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // An index past the end appends the item, so "a" and "b" become items 0 and 1.
    item.iItem = 9;
    item.pszText = const_cast<char*>(name);
    SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 1) << "the list view has no item 2";
  // The pick text is "二番" and the line is "二番 ren": part of a line is enough to find it, here at
  // index 1.
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
  ASSERT_EQ(notices.size(), 2u);
  // The order matters as well: the selection changes before the double click is reported.
  EXPECT_EQ(HIWORD(notices[0]), LBN_SELCHANGE);
  EXPECT_EQ(HIWORD(notices[1]), LBN_DBLCLK);

  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = 9;
  item.pszText = const_cast<char*>("c");
  SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  // With "c" as item 2 the waiting pick can finish. Items count from 0, so this is the third.
  platform::Headless_Step(10);
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 2);
  EXPECT_EQ(SendMessageA(view, LVM_GETITEMSTATE, 2, LVIS_SELECTED), static_cast<LRESULT>(LVIS_SELECTED));
  DestroyWindow(box);
  UnregisterClassA("SCRIPT LISTS", nullptr);
}

// A guarded command goes only when the program's check lets it; either way
// the step is done, the script goes on and the log says what happened.
TEST_F(HeadlessScriptRun, AGuardedCommandIsGivenOnlyWhenTheCheckAllowsIt) {
  static std::vector<int> commands;
  commands.clear();
  WNDCLASSA wc{};
  wc.lpszClassName = "SCRIPT GUARDED";
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (msg == WM_COMMAND) {
      commands.push_back(LOWORD(wparam));
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
  };
  ASSERT_TRUE(RegisterClassA(&wc));
  // The check allows even numbers only: 1600 and 2100 pass and 1611 is refused between them, which
  // shows that a refusal does not stop the later steps.
  platform::HeadlessScript_SetCommandCheck([](HWND, int command) { return command % 2 == 0; });
  ASSERT_TRUE(Start("command-enabled 1600 SCRIPT GUARDED\ncommand-enabled 1611 SCRIPT GUARDED\n"
                    "command-enabled 2100 SCRIPT GUARDED\n"));
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 0);  // no window of the class yet
  HWND w = CreateWindowExA(0, "SCRIPT GUARDED", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ::testing::internal::CaptureStderr();
  platform::Headless_RunUntilIdle();
  const std::string log = ::testing::internal::GetCapturedStderr();
  // The check is not tied to this script or window, so it is taken away before it can affect other
  // tests.
  platform::HeadlessScript_SetCommandCheck(nullptr);
  // A skipped command counts as done, so three steps are finished though two commands arrived.
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), 3);
  EXPECT_EQ(commands, (std::vector<int>{1600, 2100}));
  EXPECT_NE(log.find("command 1600 given"), std::string::npos) << log;
  EXPECT_NE(log.find("command 1611 not enabled, skipped"), std::string::npos) << log;
  DestroyWindow(w);
  UnregisterClassA("SCRIPT GUARDED", nullptr);
}

// A script of up to a mebibyte is read whole, whatever its length against
// the reading chunks; a byte more is refused.
TEST_F(HeadlessScriptRun, AScriptIsReadWholeUpToItsLimit) {
  const std::string step = "wait-class SCRIPT TEST\n";
  // The sizes lie just below, at and above 4096, then at the limit. The step takes 23 bytes, so a
  // comment of 1048553 makes exactly 1048576 and is accepted; one byte more is refused.
  const struct {
    std::size_t comment;  // bytes of a comment line before the step
    bool accepted;
  } cases[] = {{0, true}, {4095, true}, {4096, true}, {4097, true}, {(1u << 20) - step.size(), true},
               {(1u << 20) - step.size() + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    // The mark and the newline are two of the comment's bytes, so the filler is two shorter. Zero
    // means no comment line at all.
    std::string text = c.comment ? "#" + std::string(c.comment - 2, 'x') + "\n" : "";
    text += step;
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    std::string error;
    // The script is started directly rather than through Start(), which would count the expected
    // refusal as a failure.
    EXPECT_EQ(platform::HeadlessScript_Start(path_, &error), c.accepted) << error;
    if (c.accepted) {
      // The step comes after the comment, so it can finish only if the file was read to its end.
      HWND w = CreateWindowExA(0, "SCRIPT TEST", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
      platform::Headless_RunUntilIdle();
      EXPECT_EQ(platform::HeadlessScript_StepsDone(), 1) << "the step after the comment was read";
      DestroyWindow(w);
    } else {
      EXPECT_EQ(error, "the script " + path_ + " is too long");
    }
    // Each size begins with no script running, so the step count belongs to that case.
    platform::HeadlessScript_Stop();
  }
}

TEST_F(HeadlessScriptRun, AMissingFileIsRefused) {
  std::string error;
  EXPECT_FALSE(platform::HeadlessScript_Start("/nonexistent/zrn.script", &error));
  EXPECT_EQ(error, "cannot read the script /nonexistent/zrn.script");
  // With no script running the count is -1, which tells this apart from a script that has finished
  // no step yet.
  EXPECT_EQ(platform::HeadlessScript_StepsDone(), -1);
}

}  // namespace
