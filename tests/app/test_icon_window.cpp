// Picture buttons driven by scripted mouse input on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/icon_window.h"
#include "media/dib.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "tests/app/app_test_util.h"

namespace {

using app_test::Sent;
using platform::Headless_MouseDown;
using platform::Headless_MouseMove;
using platform::Headless_MouseUp;
using platform::Headless_RunUntilIdle;

constexpr int kId = 132;
// The test picture is 40 by 20, so the button covers x 50 to 89 and y 60 to 79. The inside point
// (60, 70) lies well within it, and kOut, x 150, is past its right edge.
constexpr int kX = 50, kY = 60;  // the button's place in the notify window (at the desktop's origin)
constexpr int kIn = kX + 10, kInY = kY + 10;
constexpr int kOut = kX + 100;

// Each test builds its button on notify_, which is both its parent and the window that receives
// its commands. What arrives there is read back from the shared log through Of().
class IconWindowTest : public app_test::ShellTest {
 protected:
  void SetUp() override {
    app_test::ShellTest::SetUp();
    ASSERT_NE(IconWnd_Register(nullptr), 0);
  }
  // The queue is drained before the log is cleared, so messages caused by creating the button are
  // not counted by the test that follows.
  HWND Make(int fire_on_press = 0) {
    HWND b = IconWnd_Create(kX, kY, notify_, kId, notify_, 1, fire_on_press, 0, ICONWND_KIND_V12, "btn\\test.v12",
                            nullptr, nullptr, nullptr);
    EXPECT_NE(b, nullptr);
    Headless_RunUntilIdle();
    app_test::Log().clear();
    return b;
  }
  // Colour index the button shows at its top-left pixel.
  COLORREF Shown() {
    // The screen's DC takes desktop coordinates. These match the button's kX and kY only because
    // the notify window sits at the origin.
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, kX + 1, kY + 1);
    ReleaseDC(nullptr, dc);
    return c;
  }
  static COLORREF FrameColour(int frame) {
    std::uint8_t r, g, b;
    DibSurface probe;
    // Frame n is expected in colour index 100 + n, so the hover frame 2 is looked up at index 102.
    Dib_GetColor(probe, 100 + frame, &r, &g, &b);
    return RGB(r, g, b);
  }
};

TEST_F(IconWindowTest, TakesTheSizeOfFrameZeroAndShowsTheNormalFrameAtRest) {
  HWND b = Make();
  RECT rc;
  GetWindowRect(b, &rc);
  EXPECT_EQ(rc.right - rc.left, 40);
  EXPECT_EQ(rc.bottom - rc.top, 20);
  EXPECT_EQ(IconWnd_GetState(b), 1);
  EXPECT_EQ(Shown(), FrameColour(1));
  // A window that is not a picture button reports -1, which differs from state 0, a disabled
  // button.
  EXPECT_EQ(IconWnd_GetState(notify_), -1);
}

TEST_F(IconWindowTest, ScriptedMouseSequences) {
  enum Step { Move, Down, Up };
  struct Action {
    Step step;
    int x, y;
  };
  // commands counts the WM_COMMANDs the whole sequence sends. final_state is 1 for normal or 2 for
  // hover.
  struct Case {
    const char* name;
    int fire_on_press;
    std::vector<Action> actions;
    int commands;
    int final_state;
  };
  const std::vector<Case> cases = {
      // Firing releases the capture, which shows the normal frame until the next move.
      {"press and release inside", 0, {{Move, kIn, kInY}, {Down, kIn, kInY}, {Up, kIn, kInY}}, 1, 1},
      {"press, leave, release", 0, {{Move, kIn, kInY}, {Down, kIn, kInY}, {Move, kOut, kInY}, {Up, kOut, kInY}}, 0, 1},
      {"press, leave, come back, release",
       0,
       {{Move, kIn, kInY}, {Down, kIn, kInY}, {Move, kOut, kInY}, {Move, kIn, kInY}, {Up, kIn, kInY}},
       1,
       1},
      {"fire on press", 1, {{Move, kIn, kInY}, {Down, kIn, kInY}}, 1, 1},
      {"fire on press then release", 1, {{Move, kIn, kInY}, {Down, kIn, kInY}, {Up, kIn, kInY}}, 1, 1},
      {"hover again after a click", 0,
       {{Move, kIn, kInY}, {Down, kIn, kInY}, {Up, kIn, kInY}, {Move, kIn + 1, kInY}}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = Make(c.fire_on_press);
    for (const Action& a : c.actions) {
      if (a.step == Move) Headless_MouseMove(a.x, a.y);
      if (a.step == Down) Headless_MouseDown(a.x, a.y);
      if (a.step == Up) Headless_MouseUp(a.x, a.y);
      // Each action is handled to the end before the next is made, so a press meets the hover
      // state the move before it left.
      Headless_RunUntilIdle();
    }
    const auto commands = Of(WM_COMMAND);
    EXPECT_EQ(static_cast<int>(commands.size()), c.commands);
    for (const Sent& s : commands) {
      // The whole wparam is compared, so the high word must be zero as well as the id matching.
      EXPECT_EQ(s.wparam, static_cast<WPARAM>(kId));
      EXPECT_EQ(s.lparam, reinterpret_cast<LPARAM>(b));
    }
    EXPECT_EQ(IconWnd_GetState(b), c.final_state);
    DestroyWindow(b);
    // The next case creates its button at the same place, so the pointer is parked away from it
    // first. Otherwise that button would start out under the pointer.
    Headless_MouseMove(300, 300);
    Headless_RunUntilIdle();
  }
}

TEST_F(IconWindowTest, HoverTakesTheCaptureAndTellsTheNotifyWindow) {
  HWND b = Make();
  Headless_MouseMove(kIn, kInY);
  Headless_RunUntilIdle();
  EXPECT_EQ(IconWnd_GetState(b), 2);
  EXPECT_EQ(GetCapture(), b);
  EXPECT_EQ(Shown(), FrameColour(2));
  Headless_MouseMove(kIn + 1, kInY);
  Headless_RunUntilIdle();
  Headless_MouseDown(kIn + 1, kInY);
  Headless_RunUntilIdle();
  EXPECT_EQ(IconWnd_GetState(b), 3);
  EXPECT_EQ(Shown(), FrameColour(3));
  Headless_MouseUp(kIn + 1, kInY);
  Headless_MouseMove(kOut, kInY);
  Headless_RunUntilIdle();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(IconWnd_GetState(b), 1);

  // Entering, then a move over it; the release gave the capture up, so
  // leaving afterwards is the notify window's move, not the button's.
  const auto hovers = Of(ICONWND_HOVER);
  // Two in all: the press and the release add no hover message. The high word is 1 for the entry
  // and 0 for the later move inside.
  ASSERT_EQ(hovers.size(), 2u);
  EXPECT_EQ(hovers[0].wparam, MAKEWPARAM(kId, 1));
  EXPECT_EQ(hovers[0].lparam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(hovers[1].wparam, MAKEWPARAM(kId, 0));
}

TEST_F(IconWindowTest, ADisabledButtonShowsFrameZeroAndDoesNothing) {
  HWND b = Make();
  ASSERT_EQ(IconWnd_SetEnable(b, 0, ICONWND_KEEP), 0);
  Headless_RunUntilIdle();
  EXPECT_EQ(IconWnd_GetState(b), 0);
  EXPECT_EQ(Shown(), FrameColour(0));
  Headless_MouseMove(kIn, kInY);
  Headless_MouseDown(kIn, kInY);
  Headless_MouseUp(kIn, kInY);
  Headless_RunUntilIdle();
  EXPECT_TRUE(Of(WM_COMMAND).empty());
  EXPECT_EQ(IconWnd_GetState(b), 0);

  // Enabling again brings the normal look back.
  ASSERT_EQ(IconWnd_SetEnable(b, 1, 0), 0);
  // The pointer still lies over the button from the clicks above. It is moved off so that the
  // state read is the normal one, not hover.
  Headless_MouseMove(kOut, kInY);
  Headless_RunUntilIdle();
  EXPECT_EQ(IconWnd_GetState(b), 1);
}

TEST_F(IconWindowTest, HoldingAnAutoRepeatButtonRepeatsAfterHalfASecondThenEvery10Ms) {
  HWND b = Make();
  IconWnd_SetRepeat(b, 1);
  Headless_MouseMove(kIn, kInY);
  Headless_MouseDown(kIn, kInY);
  Headless_RunUntilIdle();
  // The clock is virtual and moves on by Headless_Step, so the times below can be compared
  // exactly.
  const std::uint64_t pressed_at = platform::Headless_NowMs();
  platform::Headless_Step(1000);
  const auto commands = Of(WM_COMMAND);
  // This guards the indexing below. The exact times checked there amount to 51 commands: one at
  // 500 ms, then 50 more at 10 ms steps up to 1000.
  ASSERT_GE(commands.size(), 40u);
  EXPECT_EQ(commands[0].at_ms - pressed_at, 500u);
  for (std::size_t i = 1; i < commands.size(); ++i) EXPECT_EQ(commands[i].at_ms - commands[i - 1].at_ms, 10u);
  EXPECT_EQ(commands.back().at_ms - pressed_at, 1000u);
  const std::size_t held = commands.size();
  Headless_MouseUp(kIn, kInY);
  Headless_RunUntilIdle();
  // A repeat still running would add about ten commands in these 100 ms.
  platform::Headless_Step(100);
  EXPECT_EQ(Of(WM_COMMAND).size(), held + 1);  // the release fires once more, the repeat stops
}

TEST_F(IconWindowTest, AKeyboardMadePressFiresOnceAndEndsNormal) {
  HWND b = Make();
  // Posted the way a screen turns Return into a press of its OK button.
  PostMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  Headless_RunUntilIdle();
  EXPECT_EQ(IconWnd_GetState(b), 3);
  PostMessageA(b, WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(1, 1));
  Headless_RunUntilIdle();
  EXPECT_EQ(Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(IconWnd_GetState(b), 1);
}

TEST_F(IconWindowTest, AMissingPictureMakesNoButtonAndParentsAreChecked) {
  EXPECT_EQ(IconWnd_Create(0, 0, notify_, 1, notify_, 1, 0, 0, ICONWND_KIND_V12, "btn\\none.v12", nullptr, nullptr,
                           nullptr),
            nullptr);
  // Emptying the log makes boxes[0] below the message raised by the call without a parent.
  platform::Headless_ClearMessageBoxLog();
  HWND orphan = IconWnd_Create(0, 0, nullptr, 1, notify_, 1, 0, 0, ICONWND_KIND_V12, "btn\\test.v12", nullptr,
                               nullptr, nullptr);
  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, Sj("IconWindowの親HWNDがNULLになりました。"));
  EXPECT_EQ(boxes[0].caption, Sj("エラー"));
  // The test leaves open whether a window is made without a parent, and only removes it if there
  // is one.
  if (orphan) DestroyWindow(orphan);
}

TEST_F(IconWindowTest, FileNamesAreCutAtTheFieldWithoutSplittingACharacter) {
  char field[260];
  std::string name(258, 'a');
  name += Sj("野球");  // the first double-byte character would leave no room for the terminator
  ASSERT_EQ(IconWnd_CopyFileName(field, name.c_str()), 1);
  // The 258 letters fill bytes 0 to 257. One more byte would fit before the terminator at 259, but
  // it would be half of a two-byte character, so the copy ends at 258.
  EXPECT_EQ(std::string(field), std::string(258, 'a'));
  // A null name counts as success and gives an empty string. The field still holds the long name
  // here, so the check shows that it is overwritten.
  ASSERT_EQ(IconWnd_CopyFileName(field, nullptr), 1);
  EXPECT_EQ(field[0], '\0');
}

}  // namespace
