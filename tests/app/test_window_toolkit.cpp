// The window toolkit of the media library: one-message pumps, the box of
// the information window, key scans and window geometry.
#include <gtest/gtest.h>

#include <vector>

#include "media/sys_util.h"
#include "platform/headless.h"
#include "platform/win_user.h"

namespace {

// Posts messages, box answers and key states into the headless platform and checks what the
// toolkit's functions return for them. The window procedure notes each message from WM_USER up in
// one shared list, so a test can tell a dispatched message from one merely taken out or discarded.
// That list outlives a test, so set-up empties it. The popup built in set-up stands at (30, 40)
// and measures 200 by 100, numbers the geometry test depends on.
std::vector<UINT>& Seen() {
  static std::vector<UINT> seen;
  return seen;
}

LRESULT CALLBACK RecordProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= WM_USER) Seen().push_back(msg);
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class WindowToolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Seen().clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordProc;
    wc.lpszClassName = "TOOLKIT TEST";
    ASSERT_NE(RegisterClassA(&wc), 0);
    window_ = CreateWindowExA(0, "TOOLKIT TEST", "", WS_POPUP | WS_VISIBLE, 30, 40, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    // Drains whatever creating the window queued; otherwise the first one-message pump would meet
    // that instead of a test's own post.
    platform::Headless_RunUntilIdle();
  }
  void TearDown() override { platform::Headless_Reset(); }
  HWND window_ = nullptr;
};

TEST_F(WindowToolkit, OneMessagePumpsAndTheQuitMessage) {
  PostMessageA(window_, WM_USER + 1, 0, 0);
  PostMessageA(window_, WM_USER + 2, 0, 0);
  // Win32 hands out the quit message only once no posted messages remain, so it follows both posts
  // although nothing has been pumped yet.
  PostQuitMessage(7);
  // One pass dispatches one message; the quit message stays queued.
  EXPECT_EQ(Msg_PumpOnce(), 0);
  EXPECT_EQ(Seen(), std::vector<UINT>{WM_USER + 1});
  MSG msg{};
  EXPECT_EQ(Msg_PumpOne(&msg), 1);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
  // Msg_PumpOnce answers -1 on each call because it leaves the quit message queued. Msg_PumpOne
  // removes it and passes the exit code 7 in wParam, after which both report 0 for an empty queue.
  EXPECT_EQ(Msg_PumpOnce(), -1);
  EXPECT_EQ(Msg_PumpOnce(), -1);
  EXPECT_EQ(Msg_PumpOne(&msg), -1);  // taken out this time
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(Msg_PumpOne(&msg), 0);
  EXPECT_EQ(Msg_PumpOnce(), 0);

  // Discarding a range drops only the messages inside it, undispatched.
  Seen().clear();
  // The posts alternate between inside and outside the range, so the check covers both inclusive
  // bounds and the kept order of the survivors.
  for (UINT m : {WM_USER + 3, WM_USER + 10, WM_USER + 4, WM_USER + 11}) PostMessageA(window_, m, 0, 0);
  Msg_DiscardRange(WM_USER + 3, WM_USER + 4);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Seen(), (std::vector<UINT>{WM_USER + 10, WM_USER + 11}));
}

TEST_F(WindowToolkit, InformationBoxButtonsIconsAndAnswers) {
  // The low bits pick the buttons and the higher bits the icon: 0x80 | 1 gives Yes/No with the
  // exclamation icon. A button value of 7 falls back to a plain OK box. OK and Yes return 0, No
  // returns 1 and Cancel returns -1.
  struct Case {
    int flags;
    int answer;
    UINT style;
    int result;
  } cases[] = {
      {0, IDOK, MB_OK, 0},
      {1, IDYES, MB_YESNO, 0},
      {1, IDNO, MB_YESNO, 1},
      {2, IDCANCEL, MB_OKCANCEL, -1},
      {3, IDNO, MB_YESNOCANCEL, 1},
      {3, IDCANCEL, MB_YESNOCANCEL, -1},
      {7, IDOK, MB_OK, 0},
      {0x80 | 1, IDYES, MB_YESNO | MB_ICONEXCLAMATION, 0},
      {0x40, IDOK, MB_OK | MB_ICONQUESTION, 0},
      {0x20 | 2, IDOK, MB_OKCANCEL | MB_ICONSTOP, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags * 100 + c.answer);
    platform::Headless_ClearMessageBoxLog();
    platform::Headless_QueueMessageBoxAnswer(c.answer);
    EXPECT_EQ(Info_MessageBox(c.flags, "text", "caption"), c.result);
    ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::Headless_MessageBoxLog()[0].style, c.style);
    EXPECT_EQ(platform::Headless_MessageBoxLog()[0].owner, nullptr);  // the unset information window
  }
}

TEST_F(WindowToolkit, DigitAndLetterScansReportTheLastKeyDown) {
  EXPECT_EQ(Key_GetDigit(0x8000), -1);
  EXPECT_EQ(Key_GetLetter(0x8000), -1);
  for (int vk : {int{'3'}, VK_NUMPAD7, int{'C'}, int{'Q'}}) platform::Headless_KeyDown(vk);
  platform::Headless_RunUntilIdle();
  // With 3 and keypad 7 both held the keypad digit wins. Letters count from 0 for A, so Q, held
  // along with C, gives 16.
  EXPECT_EQ(Key_GetDigit(0x8000), 7);
  EXPECT_EQ(Key_GetLetter(0x8000), 'Q' - 'A');
  // A mask that takes no bit of the main-row state leaves the keypad only.
  platform::Headless_KeyUp(VK_NUMPAD7);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Key_GetDigit(0x8000), 3);
  EXPECT_EQ(Key_GetDigit(0), -1);
  EXPECT_EQ(Key_GetLetter(0), -1);
}

TEST_F(WindowToolkit, GeometryAndTheDisabledStyleBit) {
  RECT size{};
  Wnd_GetSize(window_, &size);
  // Here right and bottom carry the width and height, not edges: 200 and 100, where GetWindowRect
  // would give 230 and 140.
  EXPECT_EQ(size.left, 30);
  EXPECT_EQ(size.top, 40);
  EXPECT_EQ(size.right, 200);
  EXPECT_EQ(size.bottom, 100);
  HWND child = CreateWindowExA(0, "TOOLKIT TEST", "", WS_CHILD | WS_VISIBLE, 15, 25, 50, 60, window_, nullptr,
                               nullptr, nullptr);
  RECT in{};
  Wnd_GetRectIn(child, window_, &in);
  EXPECT_EQ(in.left, 15);
  EXPECT_EQ(in.top, 25);
  // Wnd_GetRectIn does return edges, relative to the given window: 15 + 50 = 65 and 25 + 60 = 85.
  EXPECT_EQ(in.right, 65);
  EXPECT_EQ(in.bottom, 85);

  const LONG before = GetWindowLongA(child, GWL_STYLE);
  Wnd_SetDisabledStyle(child);
  EXPECT_EQ(GetWindowLongA(child, GWL_STYLE), before | static_cast<LONG>(WS_DISABLED));
  Wnd_ClearDisabledStyle(child);
  EXPECT_EQ(GetWindowLongA(child, GWL_STYLE), before);

  EXPECT_EQ(Wnd_GetRecord(nullptr), 0);
  SetWindowLongPtrA(child, GWLP_USERDATA, 1234);
  EXPECT_EQ(Wnd_GetRecord(child), 1234);
  Wnd_Destroy(child);
  // A destroyed window reads as 0, the same as a null handle, so the 1234 stored before is no
  // longer returned.
  EXPECT_EQ(Wnd_GetRecord(child), 0);
}

}  // namespace
