// The drawn message box and its modal loop (headless, boxes drawn): keys
// and clicks answer it, its owner is disabled meanwhile, timers and other
// windows go on, WM_QUIT ends it and is posted again, and it works before
// any window exists.
#include "platform/png.h"
#include "window_test_util.h"

namespace {

using wtest::On;

class ModalBoxTest : public wtest::LayerTest {
 protected:
  // Drawn mode is switched on after the base setup, so nothing done there can undo it. From then
  // on MessageBoxA opens a window and runs its own loop instead of answering at once.
  void SetUp() override {
    LayerTest::SetUp();
    platform::Headless_SetMessageBoxesDrawn(true);
  }
  // Looks the box up by window class whatever its caption. The result is null once the box is
  // gone, which the tests use to check that it was destroyed.
  static HWND Box() { return FindWindowA("ZRN MESSAGE BOX", nullptr); }
  // Runs action the first time the box's owner hears that the box waits.
  static void WhenIdle(HWND owner, std::function<void()> action) {
    // The flag is shared, so every copy of the handler sees the same one. The box can report idle
    // many times, and without the flag each report would inject the action's input again.
    auto once = std::make_shared<bool>(false);
    On(owner, WM_ENTERIDLE, [action, once](HWND, WPARAM w, LPARAM, LRESULT* r) {
      EXPECT_EQ(w, MSGF_DIALOGBOX);
      if (!*once) {
        *once = true;
        // The flag is already set here, so an idle message that arrives while the action runs
        // cannot start it a second time.
        action();
      }
      *r = 0;
      return true;
    });
  }
  // Screen rectangle of button index (from 0) in a row of count. It reads the box's position, so
  // the box must be open. For two buttons the row is 2 * 84 + 8 = 176 wide; in a box 200 wide with
  // its left edge at 100, button 0 starts at 100 + 12 = 112 and button 1 at 204.
  static RECT ButtonRect(int index, int count) {
    // Buttons are 84 x 24, 8 apart, centred along the bottom of the box.
    RECT b;
    GetWindowRect(Box(), &b);
    const int total = count * 84 + (count - 1) * 8;
    const int x = b.left + ((b.right - b.left) - total) / 2 + index * 92;
    return RECT{x, b.bottom - 3 - 12 - 24, x + 84, b.bottom - 3 - 12};
  }
};

TEST_F(ModalBoxTest, KeysAndAcceleratorsAnswer) {
  HWND owner = Top(0, 0, 640, 480);
  Run();
  struct Case {
    UINT type;
    std::vector<int> keys;
    int answer;
  } cases[] = {
      {MB_OK, {VK_RETURN}, IDOK},
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDCANCEL},
      {MB_OKCANCEL, {VK_RIGHT, VK_RETURN}, IDCANCEL},
      {MB_YESNO, {VK_ESCAPE, 'N'}, IDNO},  // no Cancel: Escape does nothing
      {MB_YESNO, {VK_RETURN}, IDYES},
      {MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
  };
  for (const Case& c : cases) {
    // The keys are queued before the call because MessageBoxA does not return until it is
    // answered; its loop then finds them waiting. With MB_OKCANCEL, VK_RIGHT moves from OK to
    // Cancel and VK_RETURN presses it.
    for (int k : c.keys) platform::Headless_KeyPress(k);
    EXPECT_EQ(MessageBoxA(owner, "text", "caption", c.type), c.answer) << std::hex << c.type;
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
  }
  const auto& log = platform::Headless_MessageBoxLog();
  ASSERT_EQ(log.size(), std::size(cases));
  EXPECT_EQ(log.back().answer, IDCANCEL);
}

TEST_F(ModalBoxTest, OwnerIsDisabledWhileTimersAndPaintingGoOn) {
  HWND owner = Top(0, 0, 640, 480);
  HWND other = Top(700, 0, 200, 200);
  int ticks = 0;
  int paints = 0;
  On(other, WM_TIMER, [&](HWND, WPARAM, LPARAM, LRESULT* r) {
    ++ticks;
    *r = 0;
    return true;
  });
  On(other, WM_PAINT, [&](HWND h, WPARAM, LPARAM, LRESULT* r) {
    ++paints;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    *r = 0;
    return true;
  });
  SetTimer(other, 1, 100, nullptr);
  Run();
  // Run has already handled the first paint, so from here on only paints made while the box is
  // open are counted.
  paints = 0;
  int idles = 0;
  On(owner, WM_ENTERIDLE, [&](HWND, WPARAM, LPARAM, LRESULT* r) {
    EXPECT_FALSE(IsWindowEnabled(owner));
    // A click on the disabled owner goes nowhere.
    if (++idles == 1) {
      platform::Headless_Click(10, 10);
      InvalidateRect(other, nullptr, FALSE);
    }
    // The first three idles each move the clock by one timer period, which gives the three ticks
    // expected below. The fourth presses Return, without which the box would stay open.
    if (idles < 4) {
      platform::Headless_AdvanceClock(100);
    } else {
      platform::Headless_KeyPress(VK_RETURN);
    }
    *r = 0;
    return true;
  });
  wtest::Handlers()[{owner, WM_LBUTTONDOWN}] = [](HWND, WPARAM, LPARAM, LRESULT*) {
    ADD_FAILURE() << "the disabled owner got a click";
    return false;
  };
  EXPECT_EQ(MessageBoxA(owner, "wait", "c", MB_OK), IDOK);
  EXPECT_GE(ticks, 3);
  EXPECT_GE(paints, 1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(ModalBoxTest, ClickOnAButtonAnswersAndQuitEndsTheBox) {
  HWND owner = Top(0, 0, 640, 480);
  Run();
  WhenIdle(owner, [] {
    const RECT b = ButtonRect(1, 2);
    platform::Headless_Click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  });
  EXPECT_EQ(MessageBoxA(owner, "choose", "c", MB_YESNO), IDNO);

  // Pressed on a button, released outside it: no answer yet.
  WhenIdle(owner, [] {
    // Button 0 of two is OK. The drag begins 5 pixels inside it and ends 40 pixels beyond its top
    // left corner. Had the press alone counted, the result would be IDOK; IDCANCEL shows that the
    // quit ended the box.
    const RECT b = ButtonRect(0, 2);
    platform::Headless_Drag(b.left + 5, b.top + 5, b.left - 40, b.top - 40);
    PostQuitMessage(7);
  });
  EXPECT_EQ(MessageBoxA(owner, "quit", "c", MB_OKCANCEL), IDCANCEL);
  int code = 0;
  // The box's loop takes WM_QUIT out of the queue, so it must post it again with the same code, or
  // the main loop would never learn that the program is ending.
  EXPECT_TRUE(platform::Headless_QuitPending(&code));
  EXPECT_EQ(code, 7);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalBoxTest, BoxWithoutAnyWindowAndItsPicture) {
  // Pressed while no window exists yet: the key has to wait in the queue until the box opens and
  // takes it.
  platform::Headless_KeyPress(VK_RETURN);
  const std::string text = "データに異常個所が見られます\nゲームを終了します"_sj;
  EXPECT_EQ(MessageBoxA(nullptr, text.c_str(), "ルーデン２"_sj, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL | MB_SETFOREGROUND),
            IDOK);

  // The picture of each icon kind, with a two-line Japanese text.
  HWND owner = Top(0, 0, 1024, 768);
  Run();
  platform::Image sheet;
  sheet.width = 0;
  std::vector<platform::Image> shots;
  for (UINT icon : {MB_ICONASTERISK, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONHAND}) {
    WhenIdle(owner, [&shots] {
      RECT r;
      GetWindowRect(Box(), &r);
      // The picture must be taken while the box is still open, hence from the idle handler. The
      // Escape that follows closes the box, as MB_YESNOCANCEL has a Cancel button.
      shots.push_back(platform::Png_Crop(platform::Png_SnapshotDesktop(), r));
      platform::Headless_KeyPress(VK_ESCAPE);
    });
    MessageBoxA(owner, "DirectMusicを使用しますか？\n二行目の文章です。"_sj, "ルーデン２"_sj, MB_YESNOCANCEL | icon);
  }
  ASSERT_EQ(shots.size(), 4u);
  for (const auto& s : shots) {
    EXPECT_EQ(s.width, shots[0].width);
    sheet.width = std::max(sheet.width, s.width);
    sheet.height += s.height;
  }
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
  // First sheet row of the current shot. The shots are stacked from top to bottom, so the second
  // one starts at the height of the first.
  int y0 = 0;
  for (const auto& s : shots) {
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) sheet.pixels[static_cast<std::size_t>(y0 + y) * sheet.width + x] = s.At(x, y);
    }
    y0 += s.height;
  }
  const auto result = platform::Png_CompareGolden(sheet, std::string(ZRN_GOLDEN_DIR) + "/message_boxes.png");
  EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
