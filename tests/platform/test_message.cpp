// Sending, posting and retrieving messages: the retrieval order, quit
// handling in nested loops, hooks, filters, key translation, registered
// messages and the readable stall of a wait that cannot end.
#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/pump_hooks.h"
#include "platform/win_event.h"
#include "platform/win_kernel.h"
#include "window_test_util.h"

namespace {

using wtest::Count;
using wtest::Names;
using wtest::On;
using Strings = std::vector<std::string>;

class MessageTest : public wtest::LayerTest {};

TEST_F(MessageTest, RetrievalOrderIsPostedInputQuitPaintTimer) {
  HWND w = Top();
  Run();
  SetTimer(w, 1, 10, nullptr);
  platform::Headless_AdvanceClock(10);
  InvalidateRect(w, nullptr, FALSE);
  platform::Headless_KeyDown('A');
  PostQuitMessage(4);
  PostMessageA(w, WM_USER, 0, 0);

  std::vector<UINT> order;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(m.message);
    if (m.message == WM_PAINT) DispatchMessageA(&m);
    if (m.message == WM_TIMER) KillTimer(w, 1);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageTest, SentMessagesArriveBeforeAnythingQueued) {
  HWND w = Top();
  Run();
  Clear();
  PostMessageA(w, WM_USER + 1, 0, 0);
  On(w, WM_USER + 2, [](HWND, WPARAM, LPARAM, LRESULT* r) {
    *r = 42;
    return true;
  });
  EXPECT_EQ(SendMessageA(w, WM_USER + 2, 0, 0), 42);
  Run();
  EXPECT_EQ(Names(w), (Strings{"WM_USER+2", "WM_USER+1"}));
  EXPECT_FALSE(platform::Trace_Entries()[0].posted);
  EXPECT_TRUE(platform::Trace_Entries()[1].posted);
}

// The game's pump for modal waits: dispatch while messages wait, stop in
// front of WM_QUIT and leave it for the main loop.
int PumpUntilEmpty() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) {
    if (m.message == WM_QUIT) return -1;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) break;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}

TEST_F(MessageTest, QuitBehindTwoPostedMessagesStaysForTheOuterLoop) {
  for (bool posted_quit : {false, true}) {
    HWND w = Top();
    Run();
    Clear();
    PostMessageA(w, WM_USER + 1, 0, 0);
    PostMessageA(w, WM_USER + 2, 0, 0);
    if (posted_quit) {
      PostMessageA(nullptr, WM_QUIT, 3, 0);
    } else {
      PostQuitMessage(3);
    }
    EXPECT_EQ(PumpUntilEmpty(), -1);
    EXPECT_EQ(Names(w), (Strings{"WM_USER+1", "WM_USER+2"}));
    MSG m;
    EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_EQ(PumpUntilEmpty(), 0) << "the quit was taken";
    DestroyWindow(w);
  }
  EXPECT_EQ(PumpUntilEmpty(), 0);
}

TEST_F(MessageTest, QuitIsPostedAgainThroughTwoNestedModalLoops) {
  HWND top = Top(0, 0, 400, 300);
  HWND frame = Child(top, 50, 50, 200, 150);
  // The frame is moved by its caption (its top 20 pixels).
  On(frame, WM_NCHITTEST, [frame](HWND, WPARAM, LPARAM lp, LRESULT* r) {
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ScreenToClient(frame, &p);
    *r = p.y < 20 ? HTCAPTION : HTCLIENT;
    return true;
  });
  // Its timer ends the program while the move is under way.
  On(frame, WM_TIMER, [](HWND, WPARAM, LPARAM, LRESULT* r) {
    PostQuitMessage(9);
    *r = 0;
    return true;
  });
  std::vector<std::string> events;
  // The outer modal loop (a dialog-style wait) started by a posted message.
  On(top, WM_USER, [&](HWND, WPARAM, LPARAM, LRESULT* r) {
    MSG m;
    while (true) {
      if (!GetMessageA(&m, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(m.wParam));
        break;
      }
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    events.push_back("outer loop left");
    *r = 0;
    return true;
  });
  On(frame, WM_EXITSIZEMOVE, [&](HWND, WPARAM, LPARAM, LRESULT* r) {
    events.push_back("move loop left");
    *r = 0;
    return true;
  });
  Run();
  SetTimer(frame, 1, 100, nullptr);
  PostMessageA(top, WM_USER, 0, 0);
  platform::Headless_MouseDown(100, 55);  // on the caption
  platform::Headless_MouseMove(105, 60);  // and no release: the move loop waits

  MSG m;
  int dispatched = 0;
  while (GetMessageA(&m, nullptr, 0, 0)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
    ++dispatched;
  }
  EXPECT_EQ(m.wParam, 9u);
  EXPECT_EQ(events, (Strings{"move loop left", "outer loop left"}));
  EXPECT_EQ(platform::Headless_NowMs(), 100u) << "the waits ran the virtual clock to the timer";
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 55);
  EXPECT_EQ(r.top, 55);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(platform::Headless_QuitPending());
}

LRESULT CALLBACK RenameHook(int code, WPARAM wparam, LPARAM lparam) {
  auto* m = reinterpret_cast<MSG*>(lparam);
  if (code == HC_ACTION && wparam == PM_REMOVE && m->message == WM_USER) m->message = WM_USER + 50;
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

LRESULT CALLBACK LoggingHook(int code, WPARAM wparam, LPARAM lparam) {
  const auto* m = reinterpret_cast<const MSG*>(lparam);
  HookLog().push_back(platform::Msg_Name(m->message) + (wparam == PM_REMOVE ? " remove" : " peek"));
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST_F(MessageTest, GetMessageHooksSeeAndChangeRetrievedMessages) {
  HookLog().clear();
  HWND w = Top();
  Run();
  HHOOK logging = SetWindowsHookExA(WH_GETMESSAGE, LoggingHook, nullptr, 0);
  HHOOK rename = SetWindowsHookExA(WH_GETMESSAGE, RenameHook, nullptr, 0);
  ASSERT_TRUE(logging && rename);
  EXPECT_EQ(SetWindowsHookExA(WH_CBT, LoggingHook, nullptr, 0), nullptr) << "only WH_GETMESSAGE";
  PostMessageA(w, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 50);
  // The most recent hook runs first and passes the changed message on.
  EXPECT_EQ(HookLog(), (Strings{"WM_USER peek", "WM_USER+50 remove"}));
  EXPECT_TRUE(UnhookWindowsHookEx(rename));
  EXPECT_FALSE(UnhookWindowsHookEx(rename));
  PostMessageA(w, WM_USER, 0, 0);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER);
  UnhookWindowsHookEx(logging);
}

TEST_F(MessageTest, FiltersSelectByWindowAndRange) {
  HWND a = Top();
  HWND a_child = Child(a, 0, 0, 10, 10);
  HWND b = Top(10, 10, 10, 10);
  Run();
  PostMessageA(b, WM_USER + 1, 0, 0);
  PostMessageA(a_child, WM_USER + 2, 0, 0);
  PostMessageA(nullptr, WM_USER + 3, 0, 0);
  PostMessageA(a, WM_USER + 4, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 2) << "a window filter takes its children too";
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 4, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 4);
  ASSERT_TRUE(PeekMessageA(&m, reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 3) << "-1 selects messages without a window";
  EXPECT_FALSE(PeekMessageA(&m, a, 0, 0, PM_REMOVE));
  // WM_QUIT comes whatever the range.
  PostQuitMessage(0);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
}

TEST_F(MessageTest, TranslateMessageMakesCharacters) {
  HWND w = Top();
  Run();
  struct Case {
    std::vector<int> held;
    int vk;
    WPARAM ch;
  } cases[] = {
      {{}, 'A', 'a'},           {{VK_SHIFT}, 'A', 'A'},     {{}, '1', '1'},
      {{VK_SHIFT}, '1', '!'},   {{}, VK_RETURN, '\r'},      {{}, VK_ESCAPE, 27},
      {{VK_CONTROL}, 'C', 3},   {{}, VK_OEM_MINUS, '-'},    {{}, VK_NUMPAD7, '7'},
  };
  for (const Case& c : cases) {
    for (int k : c.held) platform::Headless_KeyDown(k);
    platform::Headless_KeyPress(c.vk);
    for (int k : c.held) platform::Headless_KeyUp(k);
    Clear();
    Run();
    const auto* ch = wtest::Last(w, WM_CHAR);
    ASSERT_TRUE(ch) << c.vk;
    EXPECT_EQ(ch->wparam, c.ch) << c.vk;
    EXPECT_EQ(Count(w, WM_CHAR), 1);
  }
  Clear();
  platform::Headless_KeyPress(VK_F5);
  Run();
  EXPECT_EQ(Count(w, WM_CHAR), 0);
  EXPECT_EQ(Count(w, WM_KEYDOWN), 1);
}

TEST_F(MessageTest, TextArrivesAsCp932Bytes) {
  HWND w = Top();
  Run();
  Clear();
  const std::string text = "打A"_sj;
  ASSERT_EQ(text.size(), 3u);
  platform::Headless_Text(text);
  Run();
  std::string got;
  for (const auto& e : platform::Trace_Entries()) {
    if (e.hwnd == w && e.msg == WM_CHAR) got.push_back(static_cast<char>(e.wparam));
  }
  EXPECT_EQ(got, text);
}

TEST_F(MessageTest, RegisteredMessagesStayOutOfTheFixedRange) {
  const UINT a = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
  EXPECT_GE(a, 0xC100u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageA("mswheel_rollmsg"), a);
  const UINT b = RegisterWindowMessageA("MSH_WHEELSUPPORT_MSG");
  EXPECT_NE(b, a);
  EXPECT_GE(b, 0xC100u);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

TEST_F(MessageTest, AnUnpaintedWindowDoesNotRepaintForever) {
  HWND w = Top();
  On(w, WM_PAINT, [](HWND, WPARAM, LPARAM, LRESULT* r) {
    *r = 0;  // neither BeginPaint nor ValidateRect
    return true;
  });
  Clear();
  Run();
  EXPECT_EQ(Count(w, WM_PAINT), 1);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageTest, AWaitThatCannotEndIsReported) {
  Top();
  Run();
  MSG m;
  try {
    GetMessageA(&m, nullptr, 0, 0);
    FAIL() << "GetMessage returned";
  } catch (const wtest::StallError& e) {
    EXPECT_NE(e.text.find("GetMessage would wait forever"), std::string::npos) << e.text;
    EXPECT_NE(e.text.find("\"T\" \"top\""), std::string::npos) << e.text;
  }
  EXPECT_THROW(WaitMessage(), wtest::StallError);
}

TEST_F(MessageTest, WaitsRunTheVirtualClockToTheNextDeadline) {
  HWND w = Top();
  Run();
  SetTimer(w, 5, 250, nullptr);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 5u);
  EXPECT_EQ(platform::Headless_NowMs(), 250u);
  EXPECT_EQ(GetMessageTime(), 250u);
  // A look that finds nothing leaves the clock alone.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(platform::Headless_NowMs(), 250u);
}

TEST_F(MessageTest, IdlePumpPresentsTheDirtyDesktop) {
  // The desktop's own first paint would be presented as well.
  ValidateRect(GetDesktopWindow(), nullptr);
  const int before = platform::Headless_PresentCount();
  platform::Desktop_MarkDirty(RECT{10, 20, 30, 40});
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(platform::Headless_PresentCount(), before + 1);
  const RECT r = platform::Headless_PresentedArea();
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 40);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(platform::Headless_PresentCount(), before + 1) << "nothing new to show";
  // Drawn again exactly as it was: not shown again.
  platform::Desktop_MarkDirty(RECT{0, 0, 200, 200});
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(platform::Headless_PresentCount(), before + 1) << "the same pixels drawn again";
  // A pixel that changed is shown.
  platform::Desktop_Pixels()[25 * platform::Desktop_Width() + 15] ^= 0xFFFFFFu;
  platform::Desktop_MarkDirty(RECT{10, 20, 30, 40});
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(platform::Headless_PresentCount(), before + 2);
}

// The main loop declares a rest: the next empty look waits until its end or
// the next timer, whichever comes first, so a timer still fires on time; a
// message retrieved first drops the rest; a rest without an end leaves the
// virtual clock alone (nothing here would end it).
TEST_F(MessageTest, ARestEndsAtItsEndOrTheNextTimerAndAMessageDropsIt) {
  HWND w = Top();
  Run();
  struct Case {
    const char* what;
    std::uint64_t rest;  // ms, or kNoDeadline
    UINT timer;          // ms, 0 for none
    bool post;           // a message comes before the look
    std::uint64_t waited;
    bool timer_fires;
  };
  const Case cases[] = {
      {"a rest to its end", 30, 0, false, 30, false},
      {"a timer due first", 1000, 50, false, 50, true},
      {"a rest shorter than the timer", 20, 50, false, 20, false},
      {"a message drops the rest", 30, 0, true, 0, false},
      {"a rest without an end", platform::kNoDeadline, 0, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t start = platform::Headless_NowMs();
    if (c.timer) SetTimer(w, 9, c.timer, nullptr);
    platform::Pump_Rest(c.rest);
    MSG m;
    if (c.post) {
      PostMessageA(w, WM_USER + 3, 0, 0);
      ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
      EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 3));
    }
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(platform::Headless_NowMs() - start, c.waited);
    if (c.timer) {
      ASSERT_EQ(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE) != FALSE, c.timer_fires);
      if (c.timer_fires) {
        EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
      }
      KillTimer(w, 9);
    }
    // The rest was used up: the next empty look waits no more.
    const std::uint64_t after = platform::Headless_NowMs();
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(platform::Headless_NowMs(), after);
  }
}

// An event signalled on another thread wakes a resting main loop through
// the waker the windowed backend installs.
TEST_F(MessageTest, AnEventSignalledElsewhereWakesTheRest) {
  static std::atomic<int> wakes{0};
  wakes = 0;
  platform::Pump_SetWaker([] { ++wakes; });
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  platform::EventState* state = platform::Event_Acquire(event);
  std::thread([state] { platform::Event_Signal(state); }).join();
  EXPECT_EQ(wakes.load(), 1);
  EXPECT_TRUE(platform::Event_IsSignalled(event));
  platform::Pump_SetWaker(nullptr);
  platform::Event_Release(state);
  CloseHandle(event);
}

// A program run without a screen hands each dirty area over as it is: no
// copy of the shown image is kept to compare with.
TEST_F(MessageTest, WithoutAScreenCopyEachDirtyAreaIsPresentedWhole) {
  ValidateRect(GetDesktopWindow(), nullptr);
  platform::Headless_SetNoScreenCopy(true);
  const int before = platform::Headless_PresentCount();
  MSG m;
  for (int k = 1; k <= 2; ++k) {
    platform::Desktop_MarkDirty(RECT{10, 20, 30, 40});  // the same pixels both times
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(platform::Headless_PresentCount(), before + k);
  }
  const RECT r = platform::Headless_PresentedArea();
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 40);
}

// A reset to the same size leaves the desktop black and the next take
// hands the backend the whole desktop, whether or not anything was drawn
// (and taken) before it.
TEST_F(MessageTest, AResetToTheSameSizeLeavesTheDesktopBlackAndShownWhole) {
  const int w = platform::Desktop_Width(), h = platform::Desktop_Height();
  for (const bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "after drawing" : "untouched");
    if (drawn) {
      platform::Desktop_Pixels()[5 * w + 7] = 0x123456;
      platform::Desktop_MarkDirty(RECT{7, 5, 8, 6});
      RECT taken;
      ASSERT_TRUE(platform::Desktop_TakeChanged(&taken));
    }
    platform::Desktop_Resize(w, h);
    const std::uint32_t* p = platform::Desktop_Pixels();
    EXPECT_TRUE(std::all_of(p, p + static_cast<std::size_t>(w) * h, [](std::uint32_t v) { return v == 0; }));
    RECT r;
    ASSERT_TRUE(platform::Desktop_TakeChanged(&r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, w);
    EXPECT_EQ(r.bottom, h);
  }
}

// The area handed over is narrowed to the pixels that changed since the
// last take; a window shown afresh gets its whole dirty area.
TEST_F(MessageTest, OnlyWhatChangedIsTakenForTheScreen) {
  RECT r;
  platform::Desktop_MarkDirty(RECT{0, 0, 300, 300});
  ASSERT_TRUE(platform::Desktop_TakeChanged(&r));  // the first take: all of it
  EXPECT_EQ(r.right, 300);
  const int w = platform::Desktop_Width();
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> pixels;  // x, y changed
    RECT dirty;
    bool shown;
    RECT expected;
  };
  const Case cases[] = {
      {"nothing changed", {}, {0, 0, 300, 300}, false, {}},
      {"one pixel", {{15, 25}}, {10, 20, 30, 40}, true, {15, 25, 16, 26}},
      {"two pixels span the box", {{12, 31}, {17, 22}}, {10, 20, 30, 40}, true, {12, 22, 18, 32}},
      {"a change outside the dirty area waits", {{250, 250}}, {10, 20, 30, 40}, false, {}},
      {"and is shown once its area is dirty", {}, {240, 240, 260, 260}, true, {250, 250, 251, 251}},
      {"the desktop's corners", {{0, 0}, {w - 1, 767}}, {0, 0, w, 768}, true, {0, 0, w, 768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [x, y] : c.pixels) platform::Desktop_Pixels()[y * w + x] ^= 0x123456u;
    platform::Desktop_MarkDirty(c.dirty);
    r = RECT{-1, -1, -1, -1};
    ASSERT_EQ(platform::Desktop_TakeChanged(&r), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
  EXPECT_FALSE(platform::Desktop_TakeChanged(&r));
  platform::Desktop_ShowAgain();
  platform::Desktop_MarkDirty(RECT{5, 6, 7, 8});
  ASSERT_TRUE(platform::Desktop_TakeChanged(&r));
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.bottom, 8);
  // What was shown before is still known outside that area: a window drawn
  // again as it was is not taken, a change in it is narrowed.
  platform::Desktop_MarkDirty(RECT{0, 0, w, 768});
  EXPECT_FALSE(platform::Desktop_TakeChanged(&r));
  platform::Desktop_Pixels()[100 * w + 100] ^= 0x010101u;
  platform::Desktop_MarkDirty(RECT{0, 0, w, 768});
  ASSERT_TRUE(platform::Desktop_TakeChanged(&r));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right, 101);
  EXPECT_EQ(r.bottom, 101);
}

// Small areas far apart are taken apart, each narrowed to its changed
// pixels; overlapping ones are one area, and very many become their union.
// Every take leaves the shown image equal to the desktop.
TEST_F(MessageTest, SmallAreasFarApartAreTakenApart) {
  const int w = platform::Desktop_Width(), h = platform::Desktop_Height();
  std::vector<RECT> areas;
  platform::Desktop_MarkDirty(RECT{0, 0, w, h});
  ASSERT_TRUE(platform::Desktop_TakeChangedAreas(&areas));  // the first take: all of it
  struct Case {
    const char* what;
    std::vector<RECT> marks;
    std::vector<std::pair<int, int>> pixels;  // x, y changed
    std::vector<RECT> expected;               // in the order marked
  };
  std::vector<RECT> many_marks;
  std::vector<std::pair<int, int>> many_pixels;
  for (int i = 0; i < 40; ++i) {
    many_marks.push_back(RECT{20 * i, 500, 20 * i + 4, 504});
    many_pixels.emplace_back(20 * i + 1, 501 + i % 3);
  }
  const Case cases[] = {
      {"two far apart", {{10, 10, 30, 30}, {600, 400, 620, 420}}, {{12, 15}, {610, 411}},
       {{12, 15, 13, 16}, {610, 411, 611, 412}}},
      {"overlapping ones are one", {{10, 10, 30, 30}, {25, 25, 50, 50}}, {{11, 11}, {45, 46}}, {{11, 11, 46, 47}}},
      {"an area drawn as it was is left out", {{10, 10, 30, 30}, {600, 400, 620, 420}}, {{615, 405}},
       {{615, 405, 616, 406}}},
      {"very many become their union", many_marks, many_pixels, {{1, 501, 782, 504}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [x, y] : c.pixels) platform::Desktop_Pixels()[y * w + x] ^= 0x123456u;
    for (const RECT& m : c.marks) platform::Desktop_MarkDirty(m);
    ASSERT_TRUE(platform::Desktop_TakeChangedAreas(&areas));
    ASSERT_EQ(areas.size(), c.expected.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      EXPECT_EQ(areas[i].left, c.expected[i].left) << i;
      EXPECT_EQ(areas[i].top, c.expected[i].top) << i;
      EXPECT_EQ(areas[i].right, c.expected[i].right) << i;
      EXPECT_EQ(areas[i].bottom, c.expected[i].bottom) << i;
    }
    EXPECT_EQ(platform::Desktop_Dirty().right, 0);
    platform::Desktop_MarkDirty(RECT{0, 0, w, h});
    EXPECT_FALSE(platform::Desktop_TakeChangedAreas(&areas)) << "the shown image is the desktop";
    EXPECT_TRUE(areas.empty());
  }
}

TEST_F(MessageTest, MessageNames) {
  EXPECT_EQ(platform::Msg_Name(WM_NCLBUTTONDBLCLK), "WM_NCLBUTTONDBLCLK");
  EXPECT_EQ(platform::Msg_Name(WM_USER + 7), "WM_USER+7");
  EXPECT_EQ(platform::Msg_Name(WM_APP + 1), "WM_APP+1");
  EXPECT_EQ(platform::Msg_Name(0xC064), "0xC064");
}

}  // namespace
