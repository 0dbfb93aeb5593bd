// Paint bookkeeping: merging of invalid areas into one WM_PAINT, erasing,
// validation, immediate updates, RedrawWindow flags and exposure.
#include "window_test_util.h"

namespace {

using wtest::Count;
using wtest::Names;
using wtest::On;
using Strings = std::vector<std::string>;

// Each test hooks its windows through Record, pumps the queue with Run(), then compares either the
// recorded PAINTSTRUCTs (which area, erase still owed) or the traced message names (which
// messages, in what order).
class PaintTest : public wtest::LayerTest {
 protected:
  // Records the PAINTSTRUCT of every WM_PAINT of the window.
  std::vector<PAINTSTRUCT>& Record(HWND hwnd) {
    // The handler keeps this pointer and callers keep the returned reference while more windows
    // are recorded. Both stay valid because std::map does not move its elements on insertion; a
    // container that does would leave them dangling.
    auto* log = &paints_[hwnd];
    On(hwnd, WM_PAINT, [log](HWND h, WPARAM, LPARAM, LRESULT* r) {
      PAINTSTRUCT ps;
      // BeginPaint fills in rcPaint and fErase and also validates the window. Without it the area
      // would stay invalid and WM_PAINT would keep coming back.
      BeginPaint(h, &ps);
      log->push_back(ps);
      EndPaint(h, &ps);
      *r = 0;
      return true;
    });
    return *log;
  }
  std::map<HWND, std::vector<PAINTSTRUCT>> paints_;
};

TEST_F(PaintTest, InvalidAreasMergeIntoOnePaint) {
  HWND w = Top(0, 0, 300, 200);
  auto& paints = Record(w);
  Run();
  // The first Run() delivers the paint caused by creating the window. It is dropped here, with the
  // trace, so that the counts below cover only the three invalidations.
  paints.clear();
  Clear();
  // The update rectangle is the box around all three: left min(10, 100, 15) = 10, top min(10, 50,
  // 15) = 10, right max(20, 120, 40) = 120, bottom max(20, 60, 30) = 60. Only b asks for erasing,
  // and being in the middle it also shows that a later FALSE does not cancel the request.
  const RECT a{10, 10, 20, 20};
  const RECT b{100, 50, 120, 60};
  const RECT c{15, 15, 40, 30};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, TRUE);
  InvalidateRect(w, &c, FALSE);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(w, &u, FALSE));
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.right, 120);
  Run();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].rcPaint.left, 10);
  EXPECT_EQ(paints[0].rcPaint.top, 10);
  EXPECT_EQ(paints[0].rcPaint.right, 120);
  EXPECT_EQ(paints[0].rcPaint.bottom, 60);
  EXPECT_EQ(Count(w, WM_ERASEBKGND), 1) << "one of the invalidations asked for erasing";
  EXPECT_TRUE(paints[0].fErase) << "no class brush, so the background is still to be erased";
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
  // Invalid areas outside the client area are dropped.
  const RECT outside{400, 400, 500, 500};
  InvalidateRect(w, &outside, FALSE);
  Run();
  EXPECT_EQ(paints.size(), 1u);
}

TEST_F(PaintTest, ClassBrushErasesInTheDefaultProcedure) {
  // A class brush may be a system colour index plus one; the added one keeps colour 0 apart from a
  // null brush. With a brush the default procedure can erase by itself, so BeginPaint reports
  // fErase as FALSE, the opposite of the test above.
  ASSERT_TRUE(wtest::Register("B", 0, 0, reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_BTNFACE + 1))));
  HWND w = Top(0, 0, 100, 100, "B");
  auto& paints = Record(w);
  Run();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_FALSE(paints[0].fErase);
  // WM_PAINT comes first because the other two are sent while its handler is still inside
  // BeginPaint.
  EXPECT_EQ(Names(w, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}), (Strings{"WM_PAINT", "WM_NCPAINT", "WM_ERASEBKGND"}));
  EXPECT_EQ(platform::Trace_Entries().back().depth, 1) << "WM_ERASEBKGND is sent from inside WM_PAINT";
}

TEST_F(PaintTest, ValidationRemovesPendingPaint) {
  HWND w = Top(0, 0, 100, 100);
  auto& paints = Record(w);
  Run();
  paints.clear();
  // The whole 100-wide client area is invalid and its left half is then validated, so the
  // remaining paint starts at x = 50.
  const RECT left{0, 0, 50, 100};
  InvalidateRect(w, nullptr, FALSE);
  ValidateRect(w, &left);
  Run();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].rcPaint.left, 50);
  InvalidateRect(w, nullptr, TRUE);
  // A null rectangle validates everything, which leaves no paint to deliver, and the count stays
  // at 1.
  ValidateRect(w, nullptr);
  Run();
  EXPECT_EQ(paints.size(), 1u);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceParentBeforeChildren) {
  HWND top = Top(0, 0, 200, 200);
  HWND child = Child(top, 10, 10, 50, 50);
  Record(top);
  Record(child);
  Run();
  Clear();
  InvalidateRect(top, nullptr, FALSE);  // no WS_CLIPCHILDREN: the child is invalid too
  UpdateWindow(top);
  EXPECT_EQ(Names(nullptr, {WM_PAINT}), (Strings{"WM_PAINT", "WM_PAINT"}));
  EXPECT_EQ(platform::Trace_Entries()[0].hwnd, top);
  MSG m;
  // Nothing may be left in the queue: UpdateWindow has to deliver the child's paint as well as the
  // parent's, without waiting for the message loop.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  Clear();
  UpdateWindow(top);
  EXPECT_TRUE(platform::Trace_Entries().empty()) << "nothing invalid, nothing sent";
}

TEST_F(PaintTest, QueuedPaintsComeParentFirst) {
  HWND top = Top(0, 0, 200, 200);
  HWND child = Child(top, 10, 10, 50, 50);
  Run();
  Clear();
  // The child is invalidated first on purpose, so that the parent's lead below cannot come from
  // the order of invalidation.
  InvalidateRect(child, nullptr, FALSE);
  InvalidateRect(top, nullptr, FALSE);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, top);
  DispatchMessageA(&m);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, child);
  // The child's WM_PAINT was fetched with PM_REMOVE but not dispatched, so nothing validated the
  // window. Such a message stays available until the area is painted, and a second look finds it
  // again.
  ASSERT_TRUE(PeekMessageA(&m, child, 0, 0, PM_NOREMOVE)) << "a paint filtered by its window";
}

TEST_F(PaintTest, RedrawWindowFlags) {
  HWND top = Top(0, 0, 200, 200, "T", WS_CLIPCHILDREN);
  HWND child = Child(top, 10, 10, 50, 50);
  Record(top);
  Record(child);
  Run();
  // Expected messages for the parent and the child, in order, for one combination of flags.
  struct Case {
    UINT flags;
    Strings top_seen;
    Strings child_seen;
  } cases[] = {
      // The main frame's palette repaint: everything at once, frames too.
      {RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME,
       {"WM_PAINT", "WM_NCPAINT", "WM_ERASEBKGND"},
       {"WM_PAINT", "WM_NCPAINT", "WM_ERASEBKGND"}},
      // WS_CLIPCHILDREN keeps the children out unless asked for.
      {RDW_INVALIDATE | RDW_UPDATENOW, {"WM_PAINT"}, {}},
      {RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW, {"WM_ERASEBKGND"}, {}},
      {RDW_INVALIDATE, {}, {}},
      {RDW_INTERNALPAINT | RDW_UPDATENOW, {"WM_PAINT"}, {}},
  };
  for (const Case& c : cases) {
    // Drains what the previous case left pending. The plain RDW_INVALIDATE case, for example,
    // sends nothing at once, and its paint would otherwise leak into the case after it.
    Run();
    Clear();
    // The names are read without another Run(), so only messages sent from inside RedrawWindow
    // itself count.
    RedrawWindow(top, nullptr, nullptr, c.flags);
    EXPECT_EQ(Names(top, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}), c.top_seen) << std::hex << c.flags;
    EXPECT_EQ(Names(child, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}), c.child_seen) << std::hex << c.flags;
  }
  Run();
  EXPECT_FALSE(RedrawWindow(top, nullptr, reinterpret_cast<HRGN>(1), RDW_INVALIDATE)) << "regions are GDI's";
}

TEST_F(PaintTest, HiddenWindowsAreNotPaintedAndShowingInvalidates) {
  HWND top = Top(0, 0, 200, 200);
  HWND child = Child(top, 10, 10, 50, 50, 0, 0);
  auto& paints = Record(child);
  Run();
  // Invalidating a hidden window must not lead to a paint; ShowWindow later invalidates the full
  // 50-wide area on its own account.
  InvalidateRect(child, nullptr, TRUE);
  Run();
  EXPECT_TRUE(paints.empty());
  ShowWindow(child, SW_SHOW);
  Run();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].rcPaint.right, 50);
}

TEST_F(PaintTest, MovingAWindowExposesWhatWasBelow) {
  HWND top = Top(0, 0, 300, 300, "T", WS_CLIPCHILDREN);
  HWND under = Child(top, 0, 0, 100, 100, 1, WS_VISIBLE | WS_CLIPSIBLINGS);
  HWND mover = Child(top, 50, 50, 100, 100, 2, WS_VISIBLE | WS_CLIPSIBLINGS);
  auto& top_paints = Record(top);
  auto& under_paints = Record(under);
  auto& mover_paints = Record(mover);
  Run();
  top_paints.clear();
  under_paints.clear();
  mover_paints.clear();
  // The mover leaves the square from 50 to 150. The sibling covers 0 to 100, so it gets back 50 to
  // 100. The parent clips its children and regains only the L-shaped rest, whose bounding box
  // still runs from 50 to 150.
  MoveWindow(mover, 200, 200, 100, 100, TRUE);
  Run();
  ASSERT_EQ(top_paints.size(), 1u);
  EXPECT_EQ(top_paints[0].rcPaint.left, 50);
  EXPECT_EQ(top_paints[0].rcPaint.top, 50);
  EXPECT_EQ(top_paints[0].rcPaint.right, 150);
  ASSERT_EQ(under_paints.size(), 1u) << "the sibling below is uncovered";
  EXPECT_EQ(under_paints[0].rcPaint.left, 50);
  EXPECT_EQ(under_paints[0].rcPaint.right, 100);
  EXPECT_EQ(mover_paints.size(), 1u);
  // Hiding exposes too; hiding again does nothing.
  top_paints.clear();
  ShowWindow(mover, SW_HIDE);
  Run();
  EXPECT_EQ(top_paints.size(), 1u);
}

TEST_F(PaintTest, WindowDcsAreHandedOutAndReleased) {
  HWND w = Top(0, 0, 100, 100);
  HDC a = GetDC(w);
  HDC b = GetWindowDC(w);
  HDC screen = GetDC(nullptr);
  EXPECT_TRUE(a && b && screen);
  // GetDC covers the client area and GetWindowDC the whole window, so the two must be separate
  // handles even when held at the same time.
  EXPECT_NE(a, b);
  EXPECT_EQ(ReleaseDC(w, a), 1);
  EXPECT_EQ(ReleaseDC(w, b), 1);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  DestroyWindow(w);
  EXPECT_EQ(GetDC(w), nullptr);
}

}  // namespace
