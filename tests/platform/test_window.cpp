// Window classes, creation and destruction, the window tree, longs, texts,
// geometry, placement, activation and focus.
#include <algorithm>

#include "window_test_util.h"

namespace {

using wtest::Count;
using wtest::Handler;
using wtest::Names;
using wtest::On;
using Strings = std::vector<std::string>;

// The tests drive the Win32-style window calls and check both their results and the messages they
// cause. A typical test builds a small tree of windows, clears the message trace, performs one
// action, and then reads the trace back as a sequence, a filtered list of names, the last message
// of a kind or a count. Creating a window records messages too, so a trace not cleared after the
// setup would mix them into the expected list. Where a window procedure has to answer in a special
// way, the test installs a handler that writes the result and returns true. Trace, handlers and
// desktop are state outside the tests, so each test relies on starting from a fresh one.
class WindowTest : public wtest::LayerTest {};

// The (window, message) sequence of the trace, for the given windows.
std::vector<std::pair<HWND, std::string>> Seq(std::initializer_list<HWND> windows) {
  // The entries of the listed windows stay interleaved in trace order, which is what lets a test
  // check the order between a parent and its child. A list of names for a single window cannot
  // show that.
  std::vector<std::pair<HWND, std::string>> out;
  for (const platform::TraceEntry& e : platform::Trace_Entries()) {
    if (std::find(windows.begin(), windows.end(), e.hwnd) != windows.end()) {
      out.emplace_back(e.hwnd, platform::Msg_Name(e.msg));
    }
  }
  return out;
}

TEST_F(WindowTest, CreationSendsMessagesInWindowsOrder) {
  HWND parent = CreateWindowExA(0, "T", "p", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(parent);
  // Drops the parent's own creation messages, so the only entry expected from the parent is the
  // WM_PARENTNOTIFY at the end.
  Clear();
  HWND child = Child(parent, 10, 20, 50, 40, 7);
  ASSERT_TRUE(child);
  const std::vector<std::pair<HWND, std::string>> expected = {
      {child, "WM_NCCREATE"},          {child, "WM_NCCALCSIZE"},       {child, "WM_CREATE"},
      {child, "WM_SIZE"},              {child, "WM_MOVE"},             {child, "WM_SHOWWINDOW"},
      {child, "WM_WINDOWPOSCHANGING"}, {child, "WM_WINDOWPOSCHANGED"}, {parent, "WM_PARENTNOTIFY"},
  };
  EXPECT_EQ(Seq({parent, child}), expected);
  const auto* pn = wtest::Last(parent, WM_PARENTNOTIFY);
  // WM_PARENTNOTIFY packs two values into wparam: the event in the low word and the child's
  // control id, here 7, in the high word.
  EXPECT_EQ(LOWORD(pn->wparam), WM_CREATE);
  EXPECT_EQ(HIWORD(pn->wparam), 7);
  EXPECT_EQ(reinterpret_cast<HWND>(pn->lparam), child);

  // The title is stored by the default WM_NCCREATE.
  char buf[16];
  EXPECT_EQ(GetWindowTextA(child, buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "child");
}

TEST_F(WindowTest, RefusedCreationLeavesNoWindow) {
  // Each case names the message whose answer refuses the creation. WM_NCCREATE refuses with FALSE
  // and WM_CREATE with -1. A window refused at WM_NCCREATE never saw WM_CREATE, so it gets
  // WM_NCDESTROY without a WM_DESTROY before it.
  struct Case {
    UINT refuse_msg;
    LRESULT answer;
    Strings expected;
  } cases[] = {
      {WM_NCCREATE, FALSE, {"WM_NCCREATE", "WM_NCDESTROY"}},
      {WM_CREATE, -1, {"WM_NCCREATE", "WM_NCCALCSIZE", "WM_CREATE", "WM_DESTROY", "WM_NCDESTROY"}},
  };
  for (const Case& c : cases) {
    // The handler of the previous case must go first. Left in place, the WM_NCCREATE refusal would
    // stop the second case before it reached WM_CREATE, and its captured reference to that round's
    // local variable would be dangling.
    wtest::Handlers().clear();
    HWND seen = nullptr;
    // The handle does not exist until CreateWindowExA is running, so the handler is installed for
    // a null window and learns the handle from the message itself. The failed call returns null,
    // which leaves this as the only way to get it.
    On(nullptr, c.refuse_msg, [&](HWND h, WPARAM, LPARAM, LRESULT* r) {
      seen = h;
      *r = c.answer;
      return true;
    });
    Clear();
    EXPECT_EQ(CreateWindowExA(0, "T", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    // Shows that the handler really ran. With a null handle the IsWindow check below would pass
    // without proving anything.
    ASSERT_TRUE(seen);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(Names(seen), c.expected);
  }
}

TEST_F(WindowTest, DestructionSendsDestroyParentFirstAndNcDestroyLast) {
  HWND p = Top();
  HWND a = Child(p, 0, 0, 100, 100, 1);
  HWND a1 = Child(a, 0, 0, 10, 10, 11);
  HWND b = Child(p, 100, 0, 100, 100, 2);
  bool children_alive_in_destroy = false;
  On(p, WM_DESTROY, [&](HWND, WPARAM, LPARAM, LRESULT* r) {
    // Runs inside DestroyWindow, while the parent handles WM_DESTROY. At that moment the whole
    // subtree must still exist, so that a procedure can still reach its children during cleanup.
    children_alive_in_destroy = IsWindow(a) && IsWindow(a1) && IsWindow(b);
    *r = 0;
    return true;
  });
  Clear();
  ASSERT_TRUE(DestroyWindow(p));
  EXPECT_TRUE(children_alive_in_destroy);

  std::vector<std::pair<HWND, std::string>> d = Seq({p, a, a1, b});
  std::vector<std::pair<HWND, std::string>> destroys;
  for (auto& e : d) {
    // Only the two destruction messages matter here. Others sent on the way, such as those for
    // activation, would make the comparison depend on unrelated behaviour.
    if (e.second == "WM_DESTROY" || e.second == "WM_NCDESTROY") destroys.push_back(e);
  }
  // b was created last, so it is on top and comes first among the children.
  const std::vector<std::pair<HWND, std::string>> expected = {
      {p, "WM_DESTROY"},    {b, "WM_DESTROY"},    {a, "WM_DESTROY"},    {a1, "WM_DESTROY"},
      {b, "WM_NCDESTROY"},  {a1, "WM_NCDESTROY"}, {a, "WM_NCDESTROY"},  {p, "WM_NCDESTROY"},
  };
  // WM_DESTROY runs down the tree, parent before child: p, b, a, a1. WM_NCDESTROY runs back up,
  // child before parent: b, a1, a, p. The grandchild a1 is therefore the last to get the first
  // message but comes ahead of a for the second.
  EXPECT_EQ(destroys, expected);
  for (HWND h : {p, a, a1, b}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, DestroyingAChildNotifiesTheParentFirst) {
  HWND p = Top();
  HWND c = Child(p, 0, 0, 10, 10, 5);
  Clear();
  DestroyWindow(c);
  const auto seq = Seq({p, c});
  // Guards front() and back(), which must not be called on an empty vector. Three is the least
  // possible: the parent's notification, then WM_DESTROY and WM_NCDESTROY for the child.
  ASSERT_GE(seq.size(), 3u);
  EXPECT_EQ(seq.front(), std::make_pair(p, std::string("WM_PARENTNOTIFY")));
  EXPECT_EQ(LOWORD(wtest::Last(p, WM_PARENTNOTIFY)->wparam), WM_DESTROY);
  EXPECT_EQ(seq.back(), std::make_pair(c, std::string("WM_NCDESTROY")));
}

TEST_F(WindowTest, StaleHandlesAreRefused) {
  HWND h = Top();
  // A non-zero value is stored first, so that the 0 read back after the destruction shows a
  // refused handle and not merely a long that was never set.
  SetWindowLongPtrA(h, GWLP_USERDATA, 1234);
  DestroyWindow(h);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0);
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
  EXPECT_FALSE(SetWindowTextA(h, "x"));
  EXPECT_FALSE(ShowWindow(h, SW_SHOW));
  EXPECT_FALSE(DestroyWindow(h));
  RECT r;
  EXPECT_FALSE(GetWindowRect(h, &r));
  // A new window in the same slot gets a different handle.
  HWND h2 = Top();
  // If the handle value were reused, a caller still holding the old one would silently act on the
  // new window.
  EXPECT_NE(h2, h);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, ClassesRegisterOnceAndUnregisterWhenUnused) {
  EXPECT_EQ(wtest::Register("t"), 0) << "class names compare without case";
  const ATOM atom = wtest::Register("ZRN ICON WINDOW", CS_BYTEALIGNCLIENT | CS_PARENTDC, 0,
                                    reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_WINDOW + 1)));
  ASSERT_NE(atom, 0);
  // The class is given by its atom here instead of its name.
  HWND h = CreateWindowExA(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  char name[32];
  // The count leaves out the terminator: 3 + 1 + 4 + 1 + 6 characters make 15.
  EXPECT_EQ(GetClassNameA(h, name, sizeof name), 15);
  EXPECT_STREQ(name, "ZRN ICON WINDOW");
  // A buffer of 4 has room for three characters and the terminator, so the name is cut and the
  // count is that of the copied part.
  EXPECT_EQ(GetClassNameA(h, name, 4), 3);
  EXPECT_STREQ(name, "ZRN");
  EXPECT_EQ(GetClassLongPtrA(h, GCL_STYLE), CS_BYTEALIGNCLIENT | CS_PARENTDC);
  EXPECT_EQ(GetClassLongPtrA(h, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
  EXPECT_EQ(platform::Wnd_ClassStyle(h), CS_BYTEALIGNCLIENT | CS_PARENTDC);

  EXPECT_FALSE(UnregisterClassA("zrn icon window", nullptr)) << "a window of the class exists";
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClassA("zrn icon window", nullptr));
  EXPECT_EQ(CreateWindowExA(0, "ZRN ICON WINDOW", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);

  WNDCLASSEXA ex{};
  ex.cbSize = 48;  // the size of the structure on another platform is refused
  ex.lpfnWndProc = wtest::TestProc;
  ex.lpszClassName = "EX";
  EXPECT_EQ(RegisterClassExA(&ex), 0);
  // Only the size changes between the two calls, so the size alone decided the refusal.
  ex.cbSize = sizeof ex;
  EXPECT_NE(RegisterClassExA(&ex), 0);
}

TEST_F(WindowTest, ExtraBytesArePointerSizedSlots) {
  ASSERT_TRUE(wtest::Register("X4", 0, 4));
  ASSERT_TRUE(wtest::Register("X16", 0, 16));
  HWND a = Top(0, 0, 10, 10, "X4");
  HWND b = Top(0, 0, 10, 10, "X16");
  const LONG_PTR big = static_cast<LONG_PTR>(0x123456789ABCDEF0ull);
  // Window long 0 of a class with 4 extra bytes holds a whole pointer (the
  // saved procedure of a subclassed frame).
  EXPECT_EQ(SetWindowLongPtrA(a, 0, big), 0);
  // The value needs all 64 bits. A slot that kept only 32 would give back the lower half.
  EXPECT_EQ(GetWindowLongPtrA(a, 0), big);
  EXPECT_EQ(GetWindowLongPtrA(a, 4), 0) << "beyond the extra bytes";
  // The class has 4 extra bytes, so offset 4 is the first one outside them.
  EXPECT_EQ(SetWindowLongPtrA(a, 4, 1), 0);
  // Offsets 4 and 8 are only four bytes apart, yet each keeps a full value of its own. The offset
  // selects a slot, one for every four extra bytes, and is not a byte position in packed memory;
  // otherwise the second write would overlap the first.
  SetWindowLongPtrA(b, 4, 44);
  SetWindowLongPtrA(b, 8, 88);
  EXPECT_EQ(GetWindowLongPtrA(b, 4), 44);
  EXPECT_EQ(GetWindowLongPtrA(b, 8), 88);
  EXPECT_EQ(GetWindowLongPtrA(b, 2), 0) << "unaligned offsets are refused";
  EXPECT_EQ(GetWindowLongA(b, 8), 88);
  // A 32-bit write must be sign-extended into the wider slot. Zero-extended, -5 would read back as
  // 4294967291.
  SetWindowLongA(b, 12, -5);
  EXPECT_EQ(GetWindowLongPtrA(b, 12), -5);
}

// Passes every message on to the procedure saved in the window's user data, and adds 100 to the
// answer of WM_USER + 1 so that a test can tell it was in the chain. The user data must hold the
// previous procedure before any message arrives.
LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  const auto prev = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (msg == WM_USER + 1) return 100 + CallWindowProcA(prev, hwnd, msg, wparam, lparam);
  return CallWindowProcA(prev, hwnd, msg, wparam, lparam);
}

TEST_F(WindowTest, SubclassingThroughTheProcedureLong) {
  HWND h = Top();
  On(h, WM_USER + 1, [](HWND, WPARAM w, LPARAM, LRESULT* r) {
    *r = static_cast<LRESULT>(w);
    return true;
  });
  // From here until the old procedure is stored in the user data, h must not be sent a message,
  // because Subclass would find no procedure to call.
  const LONG_PTR old = SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass));
  EXPECT_EQ(old, reinterpret_cast<LONG_PTR>(wtest::TestProc));
  SetWindowLongPtrA(h, GWLP_USERDATA, old);
  // The handler answers with wparam, 5, and Subclass adds 100. After the old procedure is put back
  // below, the same message gives plain 5.
  EXPECT_EQ(SendMessageA(h, WM_USER + 1, 5, 0), 105);
  EXPECT_EQ(GetWindowLongA(h, GWLP_WNDPROC), 0) << "a procedure does not fit in 32 bits";
  SetWindowLongPtrA(h, GWLP_WNDPROC, old);
  EXPECT_EQ(SendMessageA(h, WM_USER + 1, 5, 0), 5);
}

TEST_F(WindowTest, StyleLongChangesSendStyleMessages) {
  HWND h = Top();
  Clear();
  const LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
  EXPECT_TRUE(style & WS_VISIBLE);
  SetWindowLongPtrA(h, GWL_STYLE, style | WS_DISABLED);
  EXPECT_FALSE(IsWindowEnabled(h));
  // No filter is given, so this is the complete list for h: the window becomes disabled through
  // its style without a WM_ENABLE.
  EXPECT_EQ(Names(h), (Strings{"WM_STYLECHANGING", "WM_STYLECHANGED"}));
}

TEST_F(WindowTest, WindowTextRoundTripsAndTruncates) {
  HWND h = Top();
  const std::string title = "ルーデン２"_sj;
  ASSERT_TRUE(SetWindowTextA(h, title.c_str()));
  // Lengths count bytes, not characters, as title.size() does for this multi-byte text.
  EXPECT_EQ(GetWindowTextLengthA(h), static_cast<int>(title.size()));
  char buf[64];
  EXPECT_EQ(GetWindowTextA(h, buf, sizeof buf), static_cast<int>(title.size()));
  EXPECT_EQ(std::string(buf), title);
  // Room for 3 means two bytes of text and the terminator.
  EXPECT_EQ(GetWindowTextA(h, buf, 3), 2);
  EXPECT_EQ(std::string(buf), title.substr(0, 2));
}

TEST_F(WindowTest, TreeNavigationAndSearch) {
  HWND main = CreateWindowExA(0, "T", "Main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND popup = CreateWindowExA(0, "D", "Pop", WS_POPUP, 0, 0, 50, 50, main, nullptr, nullptr, nullptr);
  // The tree has a and b as children of main, and a1 below a. The popup is only owned by main, so
  // it counts as a top-level window and not as a child. The popup and b share class D, which the
  // searches below use to tell the two levels apart.
  HWND a = Child(main, 0, 0, 100, 100, 1);
  HWND a1 = Child(a, 0, 0, 10, 10, 3);
  HWND b = Child(main, 100, 0, 100, 100, 2, WS_VISIBLE, "D");

  EXPECT_EQ(GetParent(a1), a);
  EXPECT_EQ(GetParent(popup), main) << "a popup's parent is its owner";
  EXPECT_EQ(GetParent(main), nullptr);
  EXPECT_EQ(GetAncestor(a1, GA_ROOT), main);
  EXPECT_EQ(GetAncestor(main, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
  EXPECT_TRUE(IsChild(main, a1));
  EXPECT_FALSE(IsChild(main, popup));

  // New windows go on top of their siblings.
  EXPECT_EQ(GetWindow(main, GW_CHILD), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), nullptr);
  // Changes the sibling order to a, b. The enumeration and the searches further down depend on it.
  BringWindowToTop(a);
  EXPECT_EQ(GetTopWindow(main), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), nullptr);

  std::vector<HWND> seen;
  // The walk is depth first and from top to bottom, so a1 comes right after its parent a and
  // before b. The callbacks capture nothing, as a plain function pointer is needed, and get the
  // vector through the LPARAM.
  EnumChildWindows(
      main,
      [](HWND h, LPARAM lp) {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));
  seen.clear();
  // A callback that returns FALSE ends the walk, so only the first window is seen.
  EnumChildWindows(
      main,
      [](HWND h, LPARAM lp) {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen.size(), 1u);

  EXPECT_EQ(FindWindowA("t", "MAIN"), main);
  // A search from the desktop looks at top-level windows only. It finds the popup and not b, which
  // has the same class but needs a search below main.
  EXPECT_EQ(FindWindowA("D", nullptr), popup);
  EXPECT_EQ(FindWindowA("T", "nope"), nullptr);
  EXPECT_EQ(FindWindowA("NoSuchClass", nullptr), nullptr);
  EXPECT_EQ(FindWindowExA(main, nullptr, "D", nullptr), b);
  EXPECT_EQ(FindWindowExA(main, nullptr, "T", nullptr), a);
  // The search starts after a. The only sibling left is b, of class D, so no T is found.
  EXPECT_EQ(FindWindowExA(main, a, "T", nullptr), nullptr);
  EXPECT_EQ(GetDlgItem(main, 2), b);
  EXPECT_EQ(GetDlgItem(main, 3), nullptr) << "only direct children";
  EXPECT_EQ(GetDlgCtrlID(a1), 3);
}

TEST_F(WindowTest, CoordinatesFollowTheTree) {
  HWND top = Top(100, 50, 400, 300);
  HWND c = CreateWindowExA(0, "T", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 100, 80, top, nullptr, nullptr,
                           nullptr);
  HWND g = Child(c, 5, 5, 10, 10);
  RECT r;
  // The position 10, 20 is relative to the client area of top at 100, 50, which gives 110, 70.
  // With the size of 100 by 80 the far corner is 210, 150.
  GetWindowRect(c, &r);
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.right, 210);
  EXPECT_EQ(r.bottom, 150);
  GetClientRect(c, &r);
  EXPECT_EQ(r.right, 98) << "a border of one pixel";
  EXPECT_EQ(r.bottom, 78);
  GetWindowRect(g, &r);
  // The origin of g adds up through the tree: 100 + 10 + 1 for the border of c + 5 is 116, and 50
  // + 20 + 1 + 5 is 76.
  EXPECT_EQ(r.left, 116);
  EXPECT_EQ(r.top, 76);
  POINT p{0, 0};
  ClientToScreen(g, &p);
  EXPECT_EQ(p.x, 116);
  EXPECT_EQ(p.y, 76);
  // Takes the origin of top off again: 116 - 100 is 16 and 76 - 50 is 26.
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 16);
  EXPECT_EQ(p.y, 26);
  POINT pts[1] = {{0, 0}};
  MapWindowPoints(g, top, pts, 1);
  EXPECT_EQ(pts[0].x, 16);
  RECT scr, cli;
  ASSERT_TRUE(platform::Wnd_GetScreenRects(c, &scr, &cli));
  // The client rectangle is the window rectangle moved in by the border on each side: 110 + 1 on
  // the left and 150 - 1 at the bottom.
  EXPECT_EQ(cli.left, 111);
  EXPECT_EQ(cli.bottom, 149);
}

TEST_F(WindowTest, SetWindowPosHonoursAnEditedWindowPos) {
  HWND top = Top();
  HWND c = Child(top, 10, 10, 100, 100);
  // The procedure snaps every proposed position to a multiple of 8.
  On(c, WM_WINDOWPOSCHANGING, [](HWND, WPARAM, LPARAM lp, LRESULT* r) {
    auto* wp = reinterpret_cast<WINDOWPOS*>(lp);
    // For the requested x of 21 the remainder is 5, so the window lands at 16. The width is forced
    // to 64 whatever was asked; y and the height pass through unchanged.
    wp->x -= wp->x % 8;
    wp->cx = 64;
    *r = 0;
    return true;
  });
  Clear();
  ASSERT_TRUE(SetWindowPos(c, nullptr, 21, 30, 90, 50, SWP_NOZORDER));
  RECT r;
  GetWindowRect(c, &r);
  EXPECT_EQ(r.left, 16);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 64);
  EXPECT_EQ(r.bottom - r.top, 50);
  // WM_MOVE and WM_SIZE come after WM_WINDOWPOSCHANGED, and they carry the edited values, not the
  // ones passed to SetWindowPos.
  EXPECT_EQ(Names(c, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (Strings{"WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED", "WM_MOVE", "WM_SIZE"}));
  EXPECT_EQ(wtest::Last(c, WM_MOVE)->lparam, MAKELPARAM(16, 30));
  EXPECT_EQ(wtest::Last(c, WM_SIZE)->lparam, MAKELPARAM(64, 50));

  // A change of z-order only sends no WM_MOVE or WM_SIZE.
  Clear();
  // The new sibling is placed above c, which gives BringWindowToTop something to change. The trace
  // is cleared again afterwards to drop the messages of this creation.
  Child(top, 0, 0, 5, 5);
  Clear();
  BringWindowToTop(c);
  EXPECT_EQ(Names(c, {WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}), (Strings{"WM_WINDOWPOSCHANGED"}));
  EXPECT_EQ(GetTopWindow(top), c);

  Clear();
  MoveWindow(c, 0, 0, 10, 10, TRUE);
  EXPECT_EQ(wtest::Last(c, WM_SIZE)->lparam, MAKELPARAM(64, 10)) << "snapped by the procedure";
}

TEST_F(WindowTest, ShowWindowSendsShowMessagesAndVisibilityFollowsParents) {
  HWND top = CreateWindowExA(0, "T", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND c = Child(top, 0, 0, 10, 10, 0, 0);
  Clear();
  // ShowWindow returns whether the window was visible before the call, not whether it succeeded.
  // The first show therefore gives FALSE, the first hide TRUE and the second hide FALSE.
  EXPECT_FALSE(ShowWindow(c, SW_SHOW));
  EXPECT_TRUE(GetWindowLongPtrA(c, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(c)) << "its parent is hidden";
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(c));
  EXPECT_TRUE(ShowWindow(c, SW_HIDE));
  EXPECT_FALSE(ShowWindow(c, SW_HIDE));
  const auto* shows = &platform::Trace_Entries();
  std::vector<WPARAM> show_args;
  for (const auto& e : *shows) {
    if (e.hwnd == c && e.msg == WM_SHOWWINDOW) show_args.push_back(e.wparam);
  }
  // Only real changes of c itself send WM_SHOWWINDOW. Neither showing its parent nor hiding it a
  // second time adds an entry.
  EXPECT_EQ(show_args, (std::vector<WPARAM>{TRUE, FALSE}));
}

TEST_F(WindowTest, WindowFromPointFindsTheDeepestEnabledVisibleWindow) {
  HWND top = Top(0, 0, 300, 300);
  HWND a = Child(top, 10, 10, 100, 100);
  HWND a1 = Child(a, 10, 10, 20, 20);
  HWND hidden = Child(top, 150, 150, 50, 50, 0, 0);
  HWND off = Child(top, 200, 10, 50, 50, 0, WS_VISIBLE | WS_DISABLED);
  (void)hidden;
  (void)off;
  // On the screen a covers 10 to 110 and a1 covers 20 to 40 in both directions, so 25, 25 hits a1
  // and 15, 15 only a. The points 160, 160 and 210, 20 lie in the hidden and the disabled child
  // and fall through to top. The last point is outside every window.
  struct Case {
    POINT pt;
    HWND expected;
  } cases[] = {
      {{25, 25}, a1}, {{15, 15}, a}, {{5, 5}, top}, {{160, 160}, top}, {{210, 20}, top}, {{400, 400}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowFromPoint(c.pt), c.expected) << c.pt.x << "," << c.pt.y;
}

// Area of a region in pixels.
long Area(const std::vector<RECT>& v) {
  long a = 0;
  // Right and bottom are exclusive. The sum is the true area only if the rectangles do not
  // overlap, since shared pixels would count twice.
  for (const RECT& r : v) a += (r.right - r.left) * (r.bottom - r.top);
  return a;
}

TEST_F(WindowTest, VisibleRegionClipsBySiblingsChildrenAndParents) {
  HWND top = Top(0, 0, 200, 200, "T", WS_CLIPCHILDREN);
  HWND low = Child(top, 0, 0, 100, 100, 0, WS_VISIBLE | WS_CLIPSIBLINGS);
  HWND high = Child(top, 50, 50, 100, 100, 0, WS_VISIBLE | WS_CLIPSIBLINGS);
  HWND overhang = Child(high, 80, 80, 50, 50);
  // The children cover 0 to 100 and 50 to 150 and share a 50 by 50 square, so together they hide
  // 17500 of the 40000 pixels. The overhang adds nothing, because it is cut off at the edge of
  // high.
  EXPECT_EQ(Area(platform::Wnd_VisibleRegion(top, true)), 200 * 200 - (100 * 100 * 2 - 50 * 50));
  EXPECT_EQ(Area(platform::Wnd_VisibleRegion(low, true)), 100 * 100 - 50 * 50);
  EXPECT_EQ(Area(platform::Wnd_VisibleRegion(high, true)), 100 * 100) << "no WS_CLIPCHILDREN on high";
  // It starts at 80 and is 50 wide, but its parent ends at 100, so 20 pixels remain in each
  // direction.
  EXPECT_EQ(Area(platform::Wnd_VisibleRegion(overhang, true)), 20 * 20) << "clipped by its parent's client area";
  // A top-level window above clips every window below it.
  HWND cover = Top(0, 0, 50, 50);
  // The cover takes the upper left quarter of low and high the lower right one. They do not
  // overlap, so both are subtracted in full: 10000 - 2500 - 2500 leaves 5000.
  EXPECT_EQ(Area(platform::Wnd_VisibleRegion(low, true)), 100 * 100 - 50 * 50 - 50 * 50);
  DestroyWindow(cover);
  ShowWindow(top, SW_HIDE);
  EXPECT_TRUE(platform::Wnd_VisibleRegion(high, true).empty());
  EXPECT_TRUE(platform::Wnd_VisibleRegion(top, false).empty());
}

TEST_F(WindowTest, ShowingATopLevelWindowActivatesIt) {
  HWND first = Top();
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);
  EXPECT_EQ(GetForegroundWindow(), first);
  // The trace is not cleared before this check, because the activation happened while the window
  // was being made.
  EXPECT_EQ(Names(first, {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}),
            (Strings{"WM_ACTIVATEAPP", "WM_NCACTIVATE", "WM_ACTIVATE", "WM_SETFOCUS"}));
  Clear();
  HWND second = Top(10, 10, 100, 100);
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(Names(first, {WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}),
            (Strings{"WM_NCACTIVATE", "WM_ACTIVATE", "WM_KILLFOCUS"}));
  EXPECT_EQ(LOWORD(wtest::Last(first, WM_ACTIVATE)->wparam), WA_INACTIVE);
  EXPECT_EQ(wtest::Last(first, WM_NCACTIVATE)->wparam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(Count(first, WM_ACTIVATEAPP), 0) << "the application stays active";
  // Destroying the active window activates the next one.
  DestroyWindow(second);
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);
}

TEST_F(WindowTest, LeavingAndReturningToTheApplication) {
  HWND main = Top();
  HWND c = Child(main, 0, 0, 10, 10);
  // Puts the focus on the child, so that the end of the test can tell a restored focus from one
  // given to the main window.
  SetFocus(c);
  Clear();
  platform::Headless_SetAppActive(false);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  // The braces only select messages; the order comes from the trace. On leaving, the window is
  // deactivated before WM_ACTIVATEAPP, whereas on gaining activation WM_ACTIVATEAPP comes first.
  EXPECT_EQ(Names(main, {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE}),
            (Strings{"WM_NCACTIVATE", "WM_ACTIVATE", "WM_ACTIVATEAPP"}));
  EXPECT_EQ(wtest::Last(main, WM_ACTIVATEAPP)->wparam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(Count(c, WM_KILLFOCUS), 1);
  Clear();
  platform::Headless_SetAppActive(true);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(wtest::Last(main, WM_ACTIVATEAPP)->wparam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(GetFocus(), main) << "the default WM_ACTIVATE focuses the window";
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocus) {
  HWND main = Top();
  HWND a = Child(main, 0, 0, 10, 10);
  HWND b = Child(main, 20, 0, 10, 10);
  SetFocus(a);
  Clear();
  EXPECT_EQ(SetFocus(b), a);
  // Each focus message names the other window in wparam: the loser is told who gains the focus,
  // the gainer who had it.
  EXPECT_EQ(wtest::Last(a, WM_KILLFOCUS)->wparam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(wtest::Last(b, WM_SETFOCUS)->wparam, reinterpret_cast<WPARAM>(a));
  // Disabling the focused window takes the focus away; a disabled window
  // cannot take it.
  Clear();
  // EnableWindow returns whether the window was disabled before the call, hence FALSE here and
  // TRUE when it is enabled again.
  EXPECT_FALSE(EnableWindow(b, FALSE));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(Names(b, {WM_CANCELMODE, WM_KILLFOCUS, WM_ENABLE}),
            (Strings{"WM_CANCELMODE", "WM_KILLFOCUS", "WM_ENABLE"}));
  EXPECT_EQ(SetFocus(b), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(EnableWindow(b, TRUE));
  EXPECT_EQ(wtest::Last(b, WM_ENABLE)->wparam, static_cast<WPARAM>(TRUE));
  // Hiding the focused window gives the focus to its parent.
  SetFocus(b);
  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(GetFocus(), main);
}

TEST_F(WindowTest, MinimisingTheActiveTopLevelWindowHandsTheActivationOn) {
  HWND back = Top(0, 0, 300, 200);
  HWND front = Top(50, 50, 300, 200);
  ASSERT_EQ(GetActiveWindow(), front);
  Clear();
  // Goes through the default handling of WM_SYSCOMMAND, the way a minimise command from the window
  // menu would arrive.
  SendMessageA(front, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(front));
  EXPECT_EQ(GetActiveWindow(), back);
  RECT r;
  GetWindowRect(front, &r);
  EXPECT_EQ(r.left, -32000) << "minimised top-level windows leave the desktop";
  EXPECT_EQ(wtest::Last(front, WM_SIZE)->wparam, SIZE_MINIMIZED);
  ShowWindow(front, SW_RESTORE);
  EXPECT_EQ(GetActiveWindow(), front);
  GetWindowRect(front, &r);
  EXPECT_EQ(r.left, 50);
  ShowWindow(front, SW_SHOWMAXIMIZED);
  GetWindowRect(front, &r);
  EXPECT_EQ(r.right - r.left, 1024);
  EXPECT_EQ(r.bottom - r.top, 768);
  // Minimised from maximised, it comes back maximised.
  ShowWindow(front, SW_MINIMIZE);
  WINDOWPLACEMENT wp{};
  GetWindowPlacement(front, &wp);
  // The flag remembers the maximised state while the window is minimised. The first SW_RESTORE
  // uses it and maximises again; only the second returns to the normal rectangle, from 50 to 50 +
  // 300.
  EXPECT_EQ(wp.flags, WPF_RESTORETOMAXIMIZED);
  ShowWindow(front, SW_RESTORE);
  EXPECT_TRUE(IsZoomed(front));
  ShowWindow(front, SW_RESTORE);
  GetWindowRect(front, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.right, 350);
}

TEST_F(WindowTest, SystemMetricsReportTheDesktop) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  HWND top = Top();
  Clear();
  // One resize has to show in three places: the metrics, the WM_DISPLAYCHANGE sent to the
  // top-level window and the rectangle of the desktop window. Tests that expect 1024 by 768, such
  // as the one that maximises a window, need the desktop to start at that size again.
  platform::Desktop_Resize(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(wtest::Last(top, WM_DISPLAYCHANGE)->lparam, MAKELPARAM(800, 600));
  RECT r;
  GetWindowRect(GetDesktopWindow(), &r);
  EXPECT_EQ(r.right, 800);
}

}  // namespace
