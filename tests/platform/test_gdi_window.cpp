// Window and screen DCs over the desktop framebuffer: origins, clipping by
// the visible region and the update region, scrolling, and the golden
// screenshot of a sample page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "tests/platform/gdi_sample_page.h"
#include "tests/platform/gdi_test_util.h"

namespace {

// One handler serves the whole test program, and TestProc calls it for any window that paints.
// Tests store lambdas that capture their locals by reference, so the handler has to be cleared
// before a paint can run with those locals gone.
std::function<void(HWND, HDC)>& PaintHandler() {
  static std::function<void(HWND, HDC)> handler;
  return handler;
}

// Answering 1 to WM_ERASEBKGND claims the background is erased, so pixels change only through what
// a test draws. BeginPaint and EndPaint run even without a handler, because BeginPaint validates
// the update region; without them WM_PAINT would stay pending.
LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (PaintHandler()) PaintHandler()(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

class WindowDc : public ::testing::Test {
 protected:
  // The three classes share TestProc and differ only in style. The same struct is reused, so each
  // style assignment replaces the one before: the CS_OWNDC class does not also have CS_PARENTDC.
  void SetUp() override {
    platform::Headless_Reset();
    PaintHandler() = nullptr;
    WNDCLASSA wc{};
    wc.lpfnWndProc = TestProc;
    wc.lpszClassName = "GDI TEST";
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.style = CS_PARENTDC;
    wc.lpszClassName = "GDI TEST PARENTDC";
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.style = CS_OWNDC;
    wc.lpszClassName = "GDI TEST OWNDC";
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
  // The handler goes first, so that no paint during the reset can call a lambda of the finished
  // test.
  void TearDown() override {
    PaintHandler() = nullptr;
    platform::Headless_Reset();
  }

  // A popup with no border or caption has its client area at the window's own origin, which is why
  // tests can add x and y to client coordinates to get screen pixels.
  static HWND Popup(int x, int y, int w, int h, DWORD style = 0) {
    return CreateWindowExA(0, "GDI TEST", "", WS_POPUP | WS_VISIBLE | style, x, y, w, h, nullptr, nullptr, nullptr,
                           nullptr);
  }
  // The position counts from the parent's client area, and cls picks which of the registered DC
  // styles the child gets.
  static HWND Child(HWND parent, int x, int y, int w, int h, DWORD style = 0, const char* cls = "GDI TEST") {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr, nullptr);
  }

  // What the desktop shows where no window is.
  static std::uint32_t Background() { return Screen(platform::Desktop_Width() - 1, platform::Desktop_Height() - 1); }

  // Rows lie one desktop width apart. A pixel reads as 0xRRGGBB while a COLORREF keeps red in the
  // low byte, so RGB(255, 0, 0) is expected here as 0xFF0000. Background() reads the bottom right
  // pixel, so windows must stay clear of that corner.
  static std::uint32_t Screen(int x, int y) {
    return platform::Desktop_Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(platform::Desktop_Width()) +
                                      static_cast<std::size_t>(x)];
  }

  // Fills the client area of hwnd through GetDC.
  static void FillClient(HWND hwnd, COLORREF c) {
    // GetDC clips to the visible region, not to the update region, so the fill needs no invalid
    // area. A failed ASSERT here leaves only this helper; the calling test goes on.
    HDC dc = GetDC(hwnd);
    ASSERT_NE(dc, nullptr);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(hwnd, dc);
  }
};

// The window covers x 100 to 139 and y 50 to 79. The probes sit on its first and last pixels and
// one step outside, while the dirty rectangle has exclusive right and bottom edges, 140 and 80.
TEST_F(WindowDc, DrawsAtTheClientOriginAndMarksTheFramebufferDirty) {
  HWND w = Popup(100, 50, 40, 30);
  platform::Headless_RunUntilIdle();
  RECT taken;
  // Taking the dirty rectangle after the first paints have settled empties it, so what is read
  // after the fill comes from the fill alone.
  platform::Desktop_TakeDirty(&taken);
  FillClient(w, RGB(255, 0, 0));
  EXPECT_EQ(Screen(100, 50), 0xFF0000u);
  EXPECT_EQ(Screen(139, 79), 0xFF0000u);
  EXPECT_EQ(Screen(140, 79), Background());
  EXPECT_EQ(Screen(99, 50), Background());
  EXPECT_EQ(Screen(100, 80), Background());
  const RECT dirty = platform::Desktop_Dirty();
  EXPECT_EQ(dirty.left, 100);
  EXPECT_EQ(dirty.top, 50);
  EXPECT_EQ(dirty.right, 140);
  EXPECT_EQ(dirty.bottom, 80);

  // Logical coordinates are client coordinates moved by the viewport origin.
  HDC dc = GetDC(w);
  // With the origin at (5, 6), logical (1, 1) is client (6, 7) and so screen (106, 57). Logical x
  // 40 becomes client x 45, past the width of 40, and SetPixel reports CLR_INVALID.
  SetViewportOrgEx(dc, 5, 6, nullptr);
  EXPECT_EQ(SetPixel(dc, 1, 1, RGB(0, 0, 255)), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 255));
  EXPECT_EQ(SetPixel(dc, 40, 1, RGB(0, 0, 255)), CLR_INVALID);  // outside the window
  ReleaseDC(w, dc);
  EXPECT_EQ(Screen(106, 57), 0x0000FFu);
}

// Both parents have the same layout 90 pixels apart, so (25, 25) and (115, 25) are the same client
// point (15, 15), inside the child that spans 10 to 29.
TEST_F(WindowDc, ClipChildrenAndClipSiblings) {
  HWND plain = Popup(10, 10, 60, 60);
  Child(plain, 10, 10, 20, 20);
  HWND clipping = Popup(100, 10, 60, 60, WS_CLIPCHILDREN);
  Child(clipping, 10, 10, 20, 20);
  platform::Headless_RunUntilIdle();
  const std::uint32_t child_before = Screen(115, 25);
  // If the pixel already had the fill colour, finding it unchanged later would prove nothing.
  ASSERT_NE(child_before, 0x00FF00u);
  FillClient(plain, RGB(0, 255, 0));
  FillClient(clipping, RGB(0, 255, 0));
  EXPECT_EQ(Screen(25, 25), 0x00FF00u);     // drawn over the child
  EXPECT_EQ(Screen(115, 25), child_before);  // the child is left alone
  EXPECT_EQ(Screen(105, 25), 0x00FF00u);

  // Two overlapping children; the lower one (created first) clips itself
  // against the upper one only with WS_CLIPSIBLINGS.
  HWND parent = Popup(200, 10, 80, 80);
  // On the screen the lower child covers x 200 to 239, y 10 to 49, and the upper one x 220 to 259,
  // y 30 to 69. The probe (230, 40) is in the overlap and (205, 15) belongs to the lower one
  // alone.
  HWND lower = Child(parent, 0, 0, 40, 40, WS_CLIPSIBLINGS);
  Child(parent, 20, 20, 40, 40);
  platform::Headless_RunUntilIdle();
  const std::uint32_t upper_before = Screen(230, 40);
  ASSERT_NE(upper_before, 0x0000FFu);
  FillClient(lower, RGB(0, 0, 255));
  EXPECT_EQ(Screen(205, 15), 0x0000FFu);
  EXPECT_EQ(Screen(230, 40), upper_before);  // under the upper sibling
}

TEST_F(WindowDc, ParentDcDrawsOnTheParent) {
  HWND parent = Popup(300, 300, 60, 60);
  HWND child = Child(parent, 10, 10, 20, 20, 0, "GDI TEST PARENTDC");
  HWND parent2 = Popup(400, 300, 60, 60);
  HWND plain = Child(parent2, 10, 10, 20, 20);
  platform::Headless_RunUntilIdle();
  const std::uint32_t parent_color = Screen(305, 305);
  for (HWND w : {child, plain}) {
    HDC dc = GetDC(w);
    // The rectangle overshoots the 20 by 20 child on every side. Moved by the child's offset of 10
    // it spans 5 to 39 in the parent, which is 305 to 339 on the screen for the CS_PARENTDC child;
    // the ordinary one is cut to 410 to 429 across.
    const RECT r{-5, -5, 30, 30};
    HBRUSH b = CreateSolidBrush(RGB(9, 9, 9));
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(w, dc);
  }
  EXPECT_EQ(Screen(306, 306), 0x090909u);   // beyond the child, on its parent
  EXPECT_EQ(Screen(339, 339), 0x090909u);
  EXPECT_EQ(Screen(340, 340), parent_color);
  EXPECT_EQ(Screen(406, 306), parent_color);  // an ordinary child stays inside
  EXPECT_EQ(Screen(411, 311), 0x090909u);
}

// A CS_OWNDC window has one DC for its whole life, so ReleaseDC neither resets the text colour nor
// ends the handle.
TEST_F(WindowDc, OwnDcKeepsItsAttributesAndFollowsTheWindow) {
  HWND w = CreateWindowExA(0, "GDI TEST OWNDC", "", WS_POPUP | WS_VISIBLE, 10, 10, 40, 40, nullptr, nullptr,
                           nullptr, nullptr);
  platform::Headless_RunUntilIdle();
  HDC dc = GetDC(w);
  ASSERT_NE(dc, nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  ReleaseDC(w, dc);
  HDC again = GetDC(w);
  EXPECT_EQ(again, dc);
  EXPECT_EQ(GetTextColor(again), RGB(1, 2, 3));
  ReleaseDC(w, again);

  // A handle taken once and kept (never released) draws where the window
  // is now, clipped as it is now.
  HDC kept = GetDC(w);
  EXPECT_EQ(kept, dc);
  // No new GetDC follows the move: the old handle itself must pick up the new origin and clip.
  // Client (39, 39) is now screen (239, 139), the last pixel inside.
  MoveWindow(w, 200, 100, 40, 40, TRUE);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(Screen(200, 100), 0xFF0000u);
  EXPECT_EQ(SetPixel(dc, 40, 0, RGB(255, 0, 0)), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc, 39, 39, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(Screen(239, 139), 0xFF0000u);

  // Inside WM_PAINT the same DC is clipped to the update region.
  PaintHandler() = [&](HWND, HDC paint_dc) {
    EXPECT_EQ(paint_dc, dc);
    const RECT all{0, 0, 40, 40};
    HBRUSH b = CreateSolidBrush(RGB(0, 0, 200));
    FillRect(paint_dc, &all, b);
    DeleteObject(b);
  };
  // The handler fills all 40 by 40 pixels, but only client 0 to 9 is invalidated. Screen (205,
  // 105) is client (5, 5) and changes; (230, 130) is client (30, 30) and must keep this colour.
  const std::uint32_t outside = Screen(230, 130);
  const RECT part{0, 0, 10, 10};
  InvalidateRect(w, &part, FALSE);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Screen(205, 105), 0x0000C8u);
  EXPECT_EQ(Screen(230, 130), outside);
  PaintHandler() = nullptr;
  DestroyWindow(w);
  // The window's own DC dies with it, so drawing through the kept handle fails.
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 0, 0)), CLR_INVALID);
}

TEST_F(WindowDc, HiddenWindowsDrawNothingAndTheScreenDcDrawsEverywhere) {
  HWND hidden = CreateWindowExA(0, "GDI TEST", "", WS_POPUP, 10, 10, 30, 30, nullptr, nullptr, nullptr, nullptr);
  platform::Headless_RunUntilIdle();
  // GetDC still gives a handle for a window without WS_VISIBLE, but its visible region is empty
  // and the fill reaches no pixel.
  FillClient(hidden, RGB(255, 255, 255));
  EXPECT_EQ(Screen(15, 15), Background());

  HWND w = Popup(0, 0, 50, 50);
  platform::Headless_RunUntilIdle();
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(screen, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), platform::Desktop_Width());
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), platform::Desktop_Height());
  EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
  // The rectangle crosses the window's right edge at x 50: (20, 20) lies on the window and (69,
  // 29) on the bare desktop.
  const RECT r{20, 20, 70, 30};
  HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(screen, &r, b);  // over the window too
  DeleteObject(b);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(Screen(20, 20), 0x010203u);
  EXPECT_EQ(Screen(69, 29), 0x010203u);
  DestroyWindow(w);
}

TEST_F(WindowDc, PaintIsClippedToTheUpdateRegion) {
  HWND w = Popup(50, 50, 40, 40);
  platform::Headless_RunUntilIdle();
  // The handler is installed only after the first paint has settled. Set earlier, it would fill
  // the whole client area and leave no untouched pixels to compare with.
  PaintHandler() = [](HWND hwnd, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH b = CreateSolidBrush(RGB(200, 0, 0));
    FillRect(dc, &r, b);
    DeleteObject(b);
  };
  const std::uint32_t before = Screen(65, 59);
  ASSERT_EQ(Screen(55, 60), before);
  ASSERT_NE(before, 0xC80000u);
  // On the screen this is x 55 to 64 and y 55 to 59. The probes (65, 59) and (55, 60) are one
  // pixel past its right and bottom edges.
  const RECT part{5, 5, 15, 10};
  InvalidateRect(w, &part, FALSE);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Screen(55, 55), 0xC80000u);
  EXPECT_EQ(Screen(64, 59), 0xC80000u);
  EXPECT_EQ(Screen(65, 59), before);
  EXPECT_EQ(Screen(55, 60), before);
}

TEST_F(WindowDc, ScrollWindowExMovesPixelsAndInvalidatesWhatItUncovers) {
  HWND w = Popup(100, 100, 50, 40);
  platform::Headless_RunUntilIdle();
  HDC dc = GetDC(w);
  // Each pixel carries its own coordinates, red for x and green for y, so after a scroll its
  // colour tells where it came from.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 50; ++x) SetPixel(dc, x, y, RGB(x, y, 7));
  }
  ReleaseDC(w, dc);
  // With the update region emptied, whatever is invalid afterwards was added by the scroll.
  ValidateRect(w, nullptr);

  RECT update{};
  // Moving up by 10 puts row y + 10 into row y for the first 30 rows and uncovers rows 30 to 39.
  // No messages are pumped before the checks, so no paint can validate that strip.
  EXPECT_EQ(ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, &update, SW_INVALIDATE), SIMPLEREGION);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; x += 7) EXPECT_EQ(Screen(100 + x, 100 + y), gdi_test::Xrgb(RGB(x, y + 10, 7))) << x << "," << y;
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.top, 30);
  EXPECT_EQ(update.right, 50);
  EXPECT_EQ(update.bottom, 40);
  RECT invalid;
  ASSERT_TRUE(GetUpdateRect(w, &invalid, FALSE));
  EXPECT_EQ(invalid.top, 30);
  EXPECT_EQ(invalid.bottom, 40);
  EXPECT_EQ(Screen(100, 140), Background());  // nothing leaks out of the window

  // Sideways inside a scroll rectangle, limited by a clip rectangle.
  ValidateRect(w, nullptr);
  // Row 0 now holds green 10 from the first scroll. Columns 10 to 29 move to 15 to 34 and uncover
  // 10 to 14; column 35 is within the clip but gets no source pixel, so it keeps red 35.
  const RECT scroll{10, 0, 30, 20}, clip{10, 0, 40, 20};
  EXPECT_EQ(ScrollWindowEx(w, 5, 0, &scroll, &clip, nullptr, &update, SW_INVALIDATE), SIMPLEREGION);
  EXPECT_EQ(Screen(100 + 15, 100), gdi_test::Xrgb(RGB(10, 10, 7)));
  EXPECT_EQ(Screen(100 + 34, 100), gdi_test::Xrgb(RGB(29, 10, 7)));
  EXPECT_EQ(Screen(100 + 35, 100), gdi_test::Xrgb(RGB(35, 10, 7)));  // not scrolled: outside the scroll rect
  EXPECT_EQ(Screen(100 + 9, 100), gdi_test::Xrgb(RGB(9, 10, 7)));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.right, 15);
  EXPECT_EQ(ScrollWindowEx(w, 0, 0, nullptr, nullptr, nullptr, &update, 0), NULLREGION);
}

TEST_F(WindowDc, ScrollChildrenMovesThem) {
  HWND w = Popup(0, 0, 100, 100);
  HWND child = Child(w, 10, 20, 10, 10);
  platform::Headless_RunUntilIdle();
  // The parent stands at the screen origin, so the child's window rectangle reads as client
  // coordinates: top 20 less 15 is 5.
  ScrollWindowEx(w, 0, -15, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 5);
}

TEST_F(WindowDc, SamplePageScreenshotMatchesTheGolden) {
  using namespace gdi_sample;
  // The page: picture and GDI work in an 8-bit top-down DIB section.
  const std::vector<RGBQUAD> palette = Palette();
  // The negative height makes the first row in memory the top one. The same header and palette
  // bytes describe the pixels again when the paint handler copies them.
  std::vector<std::uint8_t> info = gdi_test::MakeInfo(kW, -kH, 8, palette);
  HDC page_dc = CreateCompatibleDC(nullptr);
  std::uint8_t* bits = nullptr;
  HBITMAP page = CreateDIBSection(page_dc, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                                  reinterpret_cast<void**>(&bits), nullptr, 0);
  ASSERT_NE(page, nullptr);
  HGDIOBJ old = SelectObject(page_dc, page);
  // Picture writes straight into the section's memory and Decorate draws through the DC, both into
  // the same pixels, so the order decides what lies on top.
  Picture(bits);
  Decorate(page_dc);

  // The window: a bevelled frame, painted on WM_PAINT, with the page copied
  // in as the screens' paint handlers do.
  HWND w = Popup(30, 20, kW + 12, kH + 12);
  PaintHandler() = [&](HWND, HDC dc) {
    Bevel(dc, RECT{0, 0, kW + 12, kH + 12}, RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128), RGB(128, 128, 128));
    Bevel(dc, RECT{5, 5, kW + 7, kH + 7}, RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128), RGB(0, 0, 0));
    StretchDIBits(dc, 6, 6, kW, kH, 0, 0, kW, kH, bits, reinterpret_cast<const BITMAPINFO*>(info.data()),
                  DIB_RGB_COLORS, SRCCOPY);
  };
  InvalidateRect(w, nullptr, FALSE);
  platform::Headless_RunUntilIdle();
  // Cropping to the window keeps the rest of the desktop out of the comparison.
  const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{30, 20, 30 + kW + 12, 20 + kH + 12});
  const platform::GoldenResult result =
      platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/sample_page.png");
  EXPECT_TRUE(result.ok) << result.message;

  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(page_dc, old);
  DeleteObject(page);
  DeleteDC(page_dc);
}

}  // namespace
