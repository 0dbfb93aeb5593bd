// Mouse and keyboard input: key flags, capture, disabled windows, double
// clicks, activation by click, the keyboard, and the non-client behaviour
// of windows without system decorations (moving, sizing, minimising).
#include "window_test_util.h"

namespace {

using wtest::Count;
using wtest::Names;
using wtest::On;
using Strings = std::vector<std::string>;

class InputTest : public wtest::LayerTest {
 protected:
  // The mouse messages (client and non-client) a window received.
  static std::vector<platform::TraceEntry> Mouse(HWND hwnd) {
    std::vector<platform::TraceEntry> out;
    for (const auto& e : platform::Trace_Entries()) {
      const bool mouse = (e.msg >= WM_MOUSEFIRST && e.msg <= WM_MOUSELAST) ||
                         (e.msg >= WM_NCMOUSEMOVE && e.msg <= WM_NCMBUTTONDBLCLK);
      if (e.hwnd == hwnd && mouse && e.posted) out.push_back(e);
    }
    return out;
  }
};

TEST_F(InputTest, MouseKeyFlagsFollowTheButtonsAfterEachEvent) {
  HWND w = Top(0, 0, 200, 200);
  Run();
  Clear();
  platform::Headless_MouseDown(10, 10, 0);
  platform::Headless_MouseMove(12, 11);
  platform::Headless_MouseDown(12, 11, 1);
  platform::Headless_MouseUp(12, 11, 0);
  platform::Headless_KeyDown(VK_SHIFT);
  platform::Headless_MouseUp(12, 11, 1);
  platform::Headless_KeyDown(VK_CONTROL);
  platform::Headless_MouseDown(13, 14, 2);
  platform::Headless_MouseUp(13, 14, 2);
  Run();
  struct Expect {
    UINT msg;
    WPARAM mk;
  } expected[] = {
      {WM_MOUSEMOVE, 0},
      {WM_LBUTTONDOWN, MK_LBUTTON},
      {WM_MOUSEMOVE, MK_LBUTTON},
      {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
      {WM_LBUTTONUP, MK_RBUTTON},  // the released button is no longer in the flags
      {WM_RBUTTONUP, MK_SHIFT},
      {WM_MOUSEMOVE, MK_SHIFT | MK_CONTROL},
      {WM_MBUTTONDOWN, MK_SHIFT | MK_CONTROL | MK_MBUTTON},
      {WM_MBUTTONUP, MK_SHIFT | MK_CONTROL},
  };
  const auto got = Mouse(w);
  ASSERT_EQ(got.size(), std::size(expected));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].msg, expected[i].msg) << i;
    EXPECT_EQ(got[i].wparam, expected[i].mk) << i;
  }
  EXPECT_EQ(got[4].lparam, MAKELPARAM(12, 11));
}

// A push button as the game makes them: it takes the capture on a press
// and sends its command on a release over itself.
void MakeButton(HWND button, HWND notify) {
  On(button, WM_LBUTTONDOWN, [](HWND h, WPARAM, LPARAM, LRESULT* r) {
    SetCapture(h);
    *r = 0;
    return true;
  });
  On(button, WM_LBUTTONUP, [notify](HWND h, WPARAM, LPARAM lp, LRESULT* r) {
    if (GetCapture() == h) {
      ReleaseCapture();
      RECT c;
      GetClientRect(h, &c);
      if (PtInRect(&c, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)})) {
        PostMessageA(notify, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(h));
      }
    }
    *r = 0;
    return true;
  });
}

TEST_F(InputTest, CaptureKeepsADragOffTheButtonFromSendingItsCommand) {
  HWND screen = Top(0, 0, 300, 200);
  HWND other = Child(screen, 150, 0, 100, 100, 2);
  HWND button = Child(screen, 10, 10, 60, 20, 132);
  MakeButton(button, screen);
  Run();
  Clear();
  platform::Headless_Drag(20, 15, 160, 50, 4);  // press on the button, release over `other`
  Run();
  EXPECT_EQ(Count(screen, WM_COMMAND), 0);
  EXPECT_TRUE(Mouse(other).empty()) << "the captured mouse goes to the button";
  const auto m = Mouse(button);
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back().msg, WM_LBUTTONUP);
  EXPECT_EQ(m.back().lparam, MAKELPARAM(150, 40)) << "coordinates outside the button";
  EXPECT_EQ(Count(button, WM_CAPTURECHANGED), 1);
  EXPECT_EQ(GetCapture(), nullptr);

  // Dragging off and back on before the release sends one command.
  Clear();
  platform::Headless_MouseDown(20, 15);
  platform::Headless_MouseMove(160, 50);
  platform::Headless_MouseMove(30, 20);
  platform::Headless_MouseUp(30, 20);
  Run();
  EXPECT_EQ(Count(screen, WM_COMMAND), 1);
  EXPECT_EQ(wtest::Last(screen, WM_COMMAND)->wparam, 132u);
}

TEST_F(InputTest, PendingButtonPressesCanBeFlushed) {
  HWND w = Top(0, 0, 200, 200);
  Run();
  Clear();
  platform::Headless_Click(10, 10);
  platform::Headless_MouseMove(50, 50);
  platform::Headless_Click(50, 50);
  // The double-click guard of the screen openers.
  MSG m;
  int flushed = 0;
  while (PeekMessageA(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) ++flushed;
  EXPECT_EQ(flushed, 2);
  Run();
  Strings names;
  for (const auto& e : Mouse(w)) names.push_back(platform::Msg_Name(e.msg));
  EXPECT_EQ(names, (Strings{"WM_MOUSEMOVE", "WM_LBUTTONUP", "WM_MOUSEMOVE", "WM_LBUTTONUP"}));
}

TEST_F(InputTest, DisabledWindowsAndTheirChildrenGetNoInput) {
  HWND top = Top(0, 0, 300, 300);
  HWND panel = Child(top, 10, 10, 200, 200, 1, WS_VISIBLE | WS_DISABLED);
  HWND inner = Child(panel, 10, 10, 50, 50, 2);
  HWND other = Top(400, 0, 100, 100);
  EnableWindow(other, FALSE);
  Run();
  Clear();
  platform::Headless_Click(30, 30);    // on `inner`, inside the disabled panel
  platform::Headless_Click(150, 150);  // on the panel itself
  platform::Headless_Click(450, 50);   // on a disabled top-level window
  Run();
  for (HWND h : {top, panel, inner, other}) EXPECT_TRUE(Mouse(h).empty());
  // Keys go nowhere while the focus would be in a disabled window.
  EXPECT_EQ(SetFocus(inner), nullptr);

  EnableWindow(panel, TRUE);
  Clear();
  platform::Headless_Click(30, 30);
  Run();
  EXPECT_EQ(Count(inner, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(Count(inner, WM_LBUTTONUP), 1);
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  struct Case {
    const char* cls;
    int dx;
    std::uint64_t pause;
    Strings expected;
  } cases[] = {
      {"D", 0, 100, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK", "WM_LBUTTONUP"}},
      {"D", 2, 500, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK", "WM_LBUTTONUP"}},
      {"T", 0, 100, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP"}},
      {"D", 0, 501, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP"}},
      {"D", 3, 100, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP"}},
  };
  for (const Case& c : cases) {
    HWND w = Top(0, 0, 100, 100, c.cls);
    Run();
    Clear();
    platform::Headless_Click(20, 20);
    platform::Headless_AdvanceClock(c.pause);
    platform::Headless_Click(20 + c.dx, 20);
    Run();
    Strings names;
    for (const auto& e : Mouse(w)) {
      if (e.msg != WM_MOUSEMOVE) names.push_back(platform::Msg_Name(e.msg));
    }
    EXPECT_EQ(names, c.expected) << c.cls << " dx=" << c.dx << " pause=" << c.pause;
    DestroyWindow(w);
    platform::Headless_AdvanceClock(1000);
  }
}

TEST_F(InputTest, AClickActivatesThroughMouseActivate) {
  HWND top = Top(0, 0, 300, 300);
  HWND back = Child(top, 0, 0, 100, 100, 1);
  HWND front = Child(top, 50, 50, 100, 100, 2);
  // The frames raise themselves when clicked.
  On(nullptr, WM_MOUSEACTIVATE, [](HWND h, WPARAM, LPARAM, LRESULT* r) {
    BringWindowToTop(h);
    *r = MA_ACTIVATE;
    return true;
  });
  Run();
  Clear();
  platform::Headless_Click(10, 10);
  Run();
  const auto* ma = wtest::Last(back, WM_MOUSEACTIVATE);
  ASSERT_TRUE(ma);
  EXPECT_EQ(reinterpret_cast<HWND>(ma->wparam), top);
  EXPECT_EQ(ma->lparam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(GetTopWindow(top), back);
  EXPECT_EQ(Count(back, WM_LBUTTONDOWN), 1);
  // A window may eat the click that activates it.
  On(front, WM_MOUSEACTIVATE, [](HWND, WPARAM, LPARAM, LRESULT* r) {
    *r = MA_NOACTIVATEANDEAT;
    return true;
  });
  Clear();
  platform::Headless_Click(140, 140);
  Run();
  EXPECT_EQ(Count(front, WM_MOUSEACTIVATE), 1);
  EXPECT_EQ(Count(front, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Count(front, WM_LBUTTONUP), 1);
}

TEST_F(InputTest, KeysGoToTheFocusWithStatesAndFlags) {
  HWND top = Top();
  HWND edit = Child(top, 0, 0, 10, 10);
  Run();
  SetFocus(edit);
  Clear();
  platform::Headless_KeyDown(VK_RIGHT);
  EXPECT_LT(GetAsyncKeyState(VK_RIGHT), 0) << "the physical state changes at once";
  EXPECT_EQ(GetAsyncKeyState(VK_RIGHT) & 1, 0) << "the press was reported by the first query";
  EXPECT_GE(GetKeyState(VK_RIGHT), 0) << "the message state changes when the message is taken";
  platform::Headless_KeyDown(VK_RIGHT);  // auto-repeat
  platform::Headless_KeyUp(VK_RIGHT);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.hwnd, edit);
  EXPECT_LT(GetKeyState(VK_RIGHT), 0);
  BYTE keys[256];
  GetKeyboardState(keys);
  EXPECT_TRUE(keys[VK_RIGHT] & 0x80);
  EXPECT_EQ(m.lParam & (1 << 30), 0) << "first press";
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_NE(m.lParam & (1 << 30), 0) << "repeat: the key was down";
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYUP);
  EXPECT_EQ(static_cast<DWORD>(m.lParam) >> 30, 3u);
  EXPECT_GE(GetKeyState(VK_RIGHT), 0);

  // Alt makes system keys; without a focus, keys go to the active window
  // as system keys.
  Clear();
  platform::Headless_KeyDown(VK_MENU);
  platform::Headless_KeyPress('X');
  platform::Headless_KeyUp(VK_MENU);
  Run();
  EXPECT_EQ(Names(edit, {WM_SYSKEYDOWN, WM_SYSKEYUP, WM_KEYUP, WM_SYSCHAR}),
            (Strings{"WM_SYSKEYDOWN", "WM_SYSKEYDOWN", "WM_SYSCHAR", "WM_SYSKEYUP", "WM_SYSKEYUP"}));
  // The window a key goes to is decided when its message is taken.
  platform::Headless_KeyPress(VK_RETURN);
  SetFocus(nullptr);
  Clear();
  Run();
  EXPECT_EQ(Names(top, {WM_SYSKEYDOWN, WM_SYSKEYUP}), (Strings{"WM_SYSKEYDOWN", "WM_SYSKEYUP"}));
  EXPECT_TRUE(Names(edit).empty());
}

TEST_F(InputTest, TheWheelGoesToTheFocusAndUpToItsParents) {
  HWND top = Top();
  HWND c = Child(top, 0, 0, 10, 10);
  Run();
  SetFocus(c);
  Clear();
  platform::Headless_Wheel(300, 300, -WHEEL_DELTA);
  Run();
  const auto* w = wtest::Last(c, WM_MOUSEWHEEL);
  ASSERT_TRUE(w);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(w->wparam), -120);
  EXPECT_EQ(w->lparam, MAKELPARAM(300, 300));
  EXPECT_EQ(Count(top, WM_MOUSEWHEEL), 1) << "passed on by the default procedure";
}

// A press on a disabled control is not delivered, but the control hears
// of it through WM_SETCURSOR with HTERROR and the button message, which its
// default procedure passes on to its parent (so a frame can say why the
// control takes no press). A move over it and an enabled control's press
// send no such message.
TEST_F(InputTest, APressOnADisabledChildIsToldToItsParentThroughTheCursorMessage) {
  HWND top = Top(0, 0, 300, 300);
  HWND button = Child(top, 10, 10, 100, 40, 7, WS_VISIBLE | WS_DISABLED);
  HWND live = Child(top, 10, 100, 100, 40, 8);
  std::vector<std::pair<HWND, LPARAM>> told;
  On(top, WM_SETCURSOR, [&told](HWND, WPARAM wp, LPARAM lp, LRESULT* r) {
    if (LOWORD(lp) == static_cast<WORD>(HTERROR)) told.emplace_back(reinterpret_cast<HWND>(wp), lp);
    *r = FALSE;
    return true;
  });
  Run();
  platform::Headless_MouseMove(40, 30);
  Run();
  EXPECT_TRUE(told.empty());
  platform::Headless_Click(40, 30);
  Run();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, button);
  EXPECT_EQ(HIWORD(told[0].second), WM_LBUTTONDOWN);
  EXPECT_TRUE(Mouse(button).empty());
  told.clear();
  platform::Headless_Click(40, 120);
  Run();
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(Count(live, WM_LBUTTONDOWN), 1);
}

TEST_F(InputTest, TheCursorComesFromTheClassAndTheHitTest) {
  HWND top = Top(0, 0, 200, 200);
  HWND c = Child(top, 50, 50, 100, 100);
  On(c, WM_NCHITTEST, [](HWND, WPARAM, LPARAM lp, LRESULT* r) {
    *r = GET_X_LPARAM(lp) < 54 ? HTLEFT : HTCLIENT;
    return true;
  });
  Run();
  platform::Headless_MouseMove(100, 100);
  Run();
  EXPECT_EQ(platform::Input_CurrentCursor(), LoadCursorA(nullptr, IDC_ARROW));
  platform::Headless_MouseMove(51, 100);
  Run();
  EXPECT_EQ(platform::Input_CurrentCursor(), LoadCursorA(nullptr, IDC_SIZEWE)) << "on a side border";
  ShowCursor(FALSE);
  EXPECT_EQ(platform::Input_CurrentCursor(), nullptr);
  ShowCursor(TRUE);
}

// A frame as the game draws them: caption band at the top, sizing borders
// of 4 pixels when it has size limits.
void MakeFrame(HWND frame, int max_w, int max_h) {
  On(frame, WM_NCHITTEST, [frame](HWND, WPARAM, LPARAM lp, LRESULT* r) {
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ScreenToClient(frame, &p);
    RECT c;
    GetClientRect(frame, &c);
    if (IsIconic(frame) || (p.y >= 3 && p.y < 23 && p.x >= 3 && p.x < c.right - 3)) {
      *r = HTCAPTION;
    } else if (p.x >= c.right - 4 && p.y >= c.bottom - 4) {
      *r = HTBOTTOMRIGHT;
    } else if (p.x < 4) {
      *r = HTLEFT;
    } else {
      *r = HTCLIENT;
    }
    return true;
  });
  On(frame, WM_GETMINMAXINFO, [max_w, max_h](HWND, WPARAM, LPARAM lp, LRESULT* r) {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
    mmi->ptMaxTrackSize = POINT{max_w, max_h};
    mmi->ptMinTrackSize = POINT{60, 40};
    *r = 0;
    return true;
  });
}

TEST_F(InputTest, CaptionDragMovesAChildWindow) {
  HWND base = Top(0, 0, 640, 480);
  HWND frame = Child(base, 100, 100, 200, 150, 0, WS_VISIBLE | WS_CLIPSIBLINGS);
  MakeFrame(frame, 400, 300);
  Run();
  Clear();
  platform::Headless_Drag(150, 110, 180, 150, 3);
  Run();
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 130);
  EXPECT_EQ(r.top, 140);
  EXPECT_EQ(r.right - r.left, 200) << "moving keeps the size";
  const Strings order = Names(frame, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE});
  EXPECT_EQ(order, (Strings{"WM_NCLBUTTONDOWN", "WM_SYSCOMMAND", "WM_ENTERSIZEMOVE", "WM_EXITSIZEMOVE"}));
  EXPECT_EQ(wtest::Last(frame, WM_SYSCOMMAND)->wparam, SC_MOVE | HTCAPTION);
  // The three queued moves coalesce into one, as on Windows; the release
  // gives the last WM_MOVING.
  EXPECT_EQ(Count(frame, WM_MOVING), 2);
  EXPECT_GE(Count(frame, WM_MOVE), 1);
  EXPECT_EQ(wtest::Last(frame, WM_MOVE)->lparam, MAKELPARAM(130, 140));
  EXPECT_EQ(Count(frame, WM_SIZE), 0);
  EXPECT_EQ(GetCapture(), nullptr);

  // The cursor of the drag stays inside the parent's client area.
  platform::Headless_Drag(140, 150, 2000, 2000, 2);
  Run();
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 130 + 639 - 140);
  EXPECT_EQ(r.top, 140 + 479 - 150);
}

TEST_F(InputTest, WM_MOVINGCanChangeTheDraggedRectangle) {
  HWND base = Top(0, 0, 640, 480);
  HWND frame = Child(base, 100, 100, 200, 150);
  MakeFrame(frame, 400, 300);
  On(frame, WM_MOVING, [](HWND, WPARAM, LPARAM lp, LRESULT* r) {
    auto* rc = reinterpret_cast<RECT*>(lp);
    OffsetRect(rc, 0, -rc->top + 100);  // horizontal moves only
    *r = TRUE;
    return true;
  });
  Run();
  platform::Headless_Drag(150, 110, 200, 200, 1);
  Run();
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 100);
}

TEST_F(InputTest, BorderDragSizesWithinTheTrackingLimits) {
  HWND base = Top(0, 0, 640, 480);
  HWND frame = Child(base, 100, 100, 200, 150);
  MakeFrame(frame, 260, 300);
  Run();
  Clear();
  platform::Headless_Drag(298, 248, 398, 268, 2);  // bottom-right corner
  Run();
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right - r.left, 260) << "held at the maximum width";
  EXPECT_EQ(r.bottom - r.top, 170);
  EXPECT_EQ(wtest::Last(frame, WM_SYSCOMMAND)->wparam, SC_SIZE + WMSZ_BOTTOMRIGHT);
  EXPECT_EQ(Count(frame, WM_SIZING), 2);
  EXPECT_EQ(wtest::Last(frame, WM_SIZE)->lparam, MAKELPARAM(260, 170));

  // The left edge moves the window's left side and keeps its right side.
  platform::Headless_Drag(101, 200, 131, 200, 1);
  Run();
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 130);
  EXPECT_EQ(r.right, 360);
  // Not below the minimum.
  platform::Headless_Drag(131, 200, 400, 200, 1);
  Run();
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.right - r.left, 60);
  EXPECT_EQ(r.right, 360);
}

TEST_F(InputTest, MinimisingAndRestoringAChildWindow) {
  HWND base = Top(0, 0, 640, 480);
  HWND f1 = Child(base, 50, 60, 300, 200, 1);
  HWND f2 = Child(base, 70, 80, 200, 100, 2);
  MakeFrame(f1, 640, 480);
  Run();
  Clear();
  SendMessageA(f1, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(f1));
  RECT r;
  GetWindowRect(f1, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 480 - GetSystemMetrics(SM_CYMINIMIZED));
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXMINIMIZED));
  GetClientRect(f1, &r);
  EXPECT_TRUE(IsRectEmpty(&r)) << "an iconic window is all non-client";
  EXPECT_EQ(wtest::Last(f1, WM_SIZE)->wparam, SIZE_MINIMIZED);
  // The next minimised window takes the next place in the row.
  SendMessageA(f2, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  GetWindowRect(f2, &r);
  EXPECT_EQ(r.left, GetSystemMetrics(SM_CXMINIMIZED));
  EXPECT_EQ(r.top, 480 - GetSystemMetrics(SM_CYMINIMIZED));
  WINDOWPLACEMENT wp{};
  GetWindowPlacement(f1, &wp);
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
  EXPECT_EQ(wp.rcNormalPosition.left, 50);
  EXPECT_EQ(wp.rcNormalPosition.right, 350);

  // A minimised window still moves by its caption (the whole bar).
  platform::Headless_Drag(10, 465, 110, 365, 1);
  Run();
  GetWindowRect(f1, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 356);

  Clear();
  SendMessageA(f1, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(f1));
  GetWindowRect(f1, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right, 350);
  EXPECT_EQ(r.bottom, 260);
  EXPECT_EQ(Names(f1, {WM_QUERYOPEN, WM_SIZE}), (Strings{"WM_QUERYOPEN", "WM_SIZE"}));
  EXPECT_EQ(wtest::Last(f1, WM_SIZE)->wparam, SIZE_RESTORED);
  EXPECT_EQ(wtest::Last(f1, WM_SIZE)->lparam, MAKELPARAM(300, 200));

  // Maximised: the parent's client area, unless WM_GETMINMAXINFO says else.
  SendMessageA(f2, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(f2));
  GetWindowRect(f2, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 640);
  EXPECT_EQ(r.bottom, 480);
  On(f1, WM_GETMINMAXINFO, [](HWND, WPARAM, LPARAM lp, LRESULT* res) {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
    mmi->ptMaxPosition = POINT{-2, -1};
    mmi->ptMaxSize = POINT{500, 400};
    *res = 0;
    return true;
  });
  SendMessageA(f1, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  GetWindowRect(f1, &r);
  EXPECT_EQ(r.left, -2);
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(r.right, 498);
  EXPECT_EQ(wtest::Last(f1, WM_SIZE)->wparam, SIZE_MAXIMIZED);
  // A maximised window does not move by its caption.
  platform::Headless_Drag(100, 10, 200, 100, 1);
  Run();
  GetWindowRect(f1, &r);
  EXPECT_EQ(r.left, -2);
  SendMessageA(f1, WM_SYSCOMMAND, SC_RESTORE, 0);
  GetWindowRect(f1, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.right, 350);
}

TEST_F(InputTest, CloseCommandAndAltF4CloseTheWindow) {
  HWND a = Top();
  HWND b = Top(10, 10, 100, 100);
  Run();
  SendMessageA(a, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(a));
  platform::Headless_KeyDown(VK_MENU);
  platform::Headless_KeyPress(VK_F4);
  platform::Headless_KeyUp(VK_MENU);
  Run();
  EXPECT_FALSE(IsWindow(b));
}

TEST_F(InputTest, DestroyingTheCaptureWindowReleasesTheCapture) {
  HWND top = Top();
  HWND c = Child(top, 0, 0, 10, 10);
  SetCapture(c);
  EXPECT_EQ(GetCapture(), c);
  EXPECT_EQ(SetCapture(top), c);
  EXPECT_EQ(wtest::Last(c, WM_CAPTURECHANGED)->lparam, reinterpret_cast<LPARAM>(top));
  SetCapture(c);
  DestroyWindow(c);
  EXPECT_EQ(GetCapture(), nullptr);
}

// Disabling a window whose child holds the mouse takes the mouse from the
// child, so the next click reaches the window under it instead of being
// lost to a window that can no longer take input.
TEST_F(InputTest, DisablingTheParentOfTheCaptureWindowReleasesTheCapture) {
  HWND top = Top(0, 0, 300, 200);
  HWND bar = Child(top, 0, 0, 300, 20);
  HWND button = Child(bar, 10, 0, 60, 20);
  HWND other = Top(0, 100, 300, 100);
  Run();
  SetCapture(button);
  Clear();
  EnableWindow(bar, FALSE);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_NE(wtest::Last(button, WM_CANCELMODE), nullptr);
  platform::Headless_Click(50, 150);
  Run();
  EXPECT_NE(wtest::Last(other, WM_LBUTTONUP), nullptr);
}

// A disabled window that took the mouse anyway (by a posted move, say)
// gives it up at the next mouse event, which goes where the pointer is.
TEST_F(InputTest, ADisabledCaptureWindowLetsGoAtTheNextMouseEvent) {
  HWND top = Top(0, 0, 300, 200);
  HWND button = Child(top, 10, 0, 60, 20);
  HWND other = Top(0, 100, 300, 100);
  Run();
  EnableWindow(button, FALSE);
  SetCapture(button);
  Clear();
  platform::Headless_Click(50, 150);
  Run();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_NE(wtest::Last(button, WM_CAPTURECHANGED), nullptr);
  EXPECT_EQ(Count(other, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(Count(other, WM_LBUTTONUP), 1);
}

}  // namespace

namespace {

// A press in a child window is told to each parent up the chain, with the
// point in that parent's client coordinates, until a window that is no
// child or that asks for no notices; a release is not told.
TEST_F(InputTest, APressInAChildIsToldToItsParentsUpTheChain) {
  HWND top = Top(100, 50, 300, 300);
  HWND middle = Child(top, 20, 30, 200, 200);
  HWND inner = Child(middle, 5, 6, 100, 100);
  HWND quiet = CreateWindowExA(WS_EX_NOPARENTNOTIFY, "T", "quiet", WS_CHILD | WS_VISIBLE, 150, 150, 40, 40, middle,
                               nullptr, nullptr, nullptr);
  Run();
  struct Seen {
    HWND to;
    UINT event;
    int x, y;
  };
  std::vector<Seen> seen;
  for (HWND w : {top, middle}) {
    On(w, WM_PARENTNOTIFY, [&seen, w](HWND, WPARAM wp, LPARAM lp, LRESULT*) {
      if (LOWORD(wp) != WM_CREATE && LOWORD(wp) != WM_DESTROY) {
        seen.push_back({w, LOWORD(wp), static_cast<SHORT>(LOWORD(lp)), static_cast<SHORT>(HIWORD(lp))});
      }
      return true;
    });
  }
  platform::Headless_Click(100 + 20 + 5 + 7, 50 + 30 + 6 + 9);
  Run();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].to, middle);
  EXPECT_EQ(seen[0].event, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(seen[0].x, 12);
  EXPECT_EQ(seen[0].y, 15);
  EXPECT_EQ(seen[1].to, top);
  EXPECT_EQ(seen[1].x, 32);
  EXPECT_EQ(seen[1].y, 45);
  seen.clear();
  platform::Headless_Click(100 + 20 + 160, 50 + 30 + 160);  // in the quiet child
  platform::Headless_Click(100 + 250, 50 + 250);            // in the top window itself
  Run();
  EXPECT_TRUE(seen.empty());
  (void)inner;
  (void)quiet;
}

}  // namespace
