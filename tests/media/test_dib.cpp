// The game palette table, the display record and the 8-bit DIB pages.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "media/dib.h"
#include "media/display.h"
#include "media/memory.h"
#include "media/palette.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "tests/platform/gdi_test_util.h"

namespace {

class DibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    GamePalette_Reset();
  }
  void TearDown() override {
    if (DisplayInfo.palette) DeleteObject(DisplayInfo.palette);
    DisplayInfo.palette = nullptr;
    GamePalette_Reset();
    Mem_FailAllocationAfter(-1);
  }
};

TEST_F(DibTest, BuiltInTableHoldsTheFixedRangesOfTheGame) {
  const PaletteRgb* t = GamePalette_BuiltIn();
  struct Case {
    int index;
    PaletteRgb rgb;
  } cases[] = {
      {0, {0, 0, 0}},        {7, {192, 192, 192}},   {9, {166, 202, 240}}, {246, {255, 251, 240}},
      {255, {255, 255, 255}}, {10, {0, 0, 0}},        {11, {53, 53, 53}},   {15, {219, 219, 219}},
      {16, {89, 69, 68}},    {21, {253, 201, 200}},  {50, {183, 0, 0}},    {51, {246, 0, 0}},
      {80, {183, 0, 0}},     {81, {246, 0, 0}},      {245, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t[c.index].red, c.rgb.red) << c.index;
    EXPECT_EQ(t[c.index].green, c.rgb.green) << c.index;
    EXPECT_EQ(t[c.index].blue, c.rgb.blue) << c.index;
  }
  // The two team-colour blocks are the same thirty colours.
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(t[22 + i].red, t[52 + i].red);
    EXPECT_EQ(t[22 + i].green, t[52 + i].green);
    EXPECT_EQ(t[22 + i].blue, t[52 + i].blue);
  }
  // The general set (shadow key to the last hue shade) has no duplicate, so
  // that the forge's nearest-colour search can reach every entry.
  std::set<int> seen;
  for (int i = COLOUR_SHADOW_KEY; i < COLOUR_WHITE; ++i) {
    EXPECT_TRUE(seen.insert(t[i].red << 16 | t[i].green << 8 | t[i].blue).second) << i;
  }
  EXPECT_EQ(GameColour_Hue(HUE_SLATE, 7), 244);
  EXPECT_EQ(GameColour_Grey(0), 83);
  // Each hue ramp runs from dark to light.
  for (int h = 0; h < HUE_COUNT; ++h) {
    for (int s = 1; s < COLOUR_HUE_SHADES; ++s) {
      const PaletteRgb& a = t[GameColour_Hue(h, s - 1)];
      const PaletteRgb& b = t[GameColour_Hue(h, s)];
      EXPECT_LT(a.red + a.green + a.blue, b.red + b.green + b.blue) << h << " " << s;
    }
  }
}

TEST_F(DibTest, BuiltInRgbAndNearestColour) {
  std::uint8_t rgb[768];
  GamePalette_BuiltInRgb(rgb);
  EXPECT_EQ(rgb[3 * 16], 89);
  EXPECT_EQ(rgb[3 * 16 + 1], 69);
  EXPECT_EQ(rgb[3 * 16 + 2], 68);
  EXPECT_EQ(GamePalette_NearestBuiltIn(255, 255, 255), COLOUR_WHITE);
  EXPECT_EQ(GamePalette_NearestBuiltIn(0, 0, 0), COLOUR_BLACK);  // 10 before the other blacks
  EXPECT_EQ(GamePalette_NearestBuiltIn(246, 0, 0, 22, 51), 51);
  // GamePalette starts as the built-in table, blue first.
  EXPECT_EQ(GamePalette[16].rgbRed, 89);
  EXPECT_EQ(GamePalette[16].rgbBlue, 68);
}

TEST_F(DibTest, GamePaletteHandleTakesGameColoursAndSystemEnds) {
  GamePalette[100] = RGBQUAD{30, 20, 10, 0};
  GamePalette[5] = RGBQUAD{1, 2, 3, 0};  // a system entry: not taken
  HPALETTE p = Palette_CreateGame();
  ASSERT_NE(p, nullptr);
  PALETTEENTRY e[256];
  ASSERT_EQ(GetPaletteEntries(p, 0, 256, e), 256u);
  EXPECT_EQ(e[100].peRed, 10);
  EXPECT_EQ(e[100].peGreen, 20);
  EXPECT_EQ(e[100].peBlue, 30);
  EXPECT_EQ(e[100].peFlags, PC_NOCOLLAPSE);
  PALETTEENTRY sys[256];
  GetSystemPaletteEntries(nullptr, 0, 256, sys);
  for (int i : {0, 5, 9, 246, 255}) {
    EXPECT_EQ(e[i].peRed, sys[i].peRed) << i;
    EXPECT_EQ(e[i].peGreen, sys[i].peGreen) << i;
    EXPECT_EQ(e[i].peBlue, sys[i].peBlue) << i;
  }
  DeleteObject(p);

  Mem_FailAllocationAfter(0);
  EXPECT_EQ(Palette_CreateGame(), nullptr);
}

TEST_F(DibTest, FontsDifferFromTheBaseOnlyInSize) {
  HFONT f12 = Font_Create(-12, 0);
  HFONT f14 = Font_Create(-14, 0);
  LOGFONTA a, b;
  ASSERT_EQ(GetObjectA(f12, sizeof a, &a), static_cast<int>(sizeof a));
  ASSERT_EQ(GetObjectA(f14, sizeof b, &b), static_cast<int>(sizeof b));
  EXPECT_EQ(a.lfHeight, -12);
  EXPECT_EQ(b.lfHeight, -14);
  EXPECT_STREQ(a.lfFaceName, b.lfFaceName);
  EXPECT_STREQ(a.lfFaceName, Sj("ＭＳ ゴシック"));
  EXPECT_EQ(a.lfPitchAndFamily, FF_MODERN);
  EXPECT_EQ(DisplayInfo.base_font.lfHeight, -14);
  DeleteObject(f12);
  DeleteObject(f14);

  DisplayInfoRecord info;
  Sys_InitDisplayInfo(nullptr, &info);
  EXPECT_EQ(info.screen_width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(info.colour_depth, 32);
  EXPECT_NE(info.palette, nullptr);
  EXPECT_EQ(info.base_font.lfHeight, -14);
  DeleteObject(info.palette);
}

TEST_F(DibTest, PagesAreTopDownWithRowsPaddedToFour) {
  DibSurface s;
  EXPECT_EQ(Dib_GetPageBits(s, 0), nullptr);
  ASSERT_EQ(Dib_AllocPages(s, 1), 0);
  EXPECT_EQ(Dib_GetPageBits(s, 0), nullptr);  // not created yet
  EXPECT_EQ(Dib_GetPageBits(s, 1), nullptr);  // no such page
  EXPECT_EQ(Dib_CreatePage(s, 1, 30, 10), -1);
  ASSERT_EQ(Dib_CreatePage(s, 0, 30, 10), 0);
  EXPECT_EQ(s.pages[0].stride, 32);
  EXPECT_EQ(s.pages[0].width, 30);
  ASSERT_NE(Dib_GetPageBits(s, 0), nullptr);
  Dib_FillPage(s, 0, 77);
  const ImageView v = Dib_GetPageView(s, 0);
  EXPECT_EQ(v.stride, 32);
  EXPECT_EQ(v.width, 30);
  // The page's DC sees the same memory, row 0 at the top.
  v.pixels[3 * v.stride + 5] = 200;
  EXPECT_EQ(GetPixel(s.dc, 5, 3), RGB(GamePalette[200].rgbRed, GamePalette[200].rgbGreen, GamePalette[200].rgbBlue));
  EXPECT_EQ(Dib_GetPageBits(s, 0)[9 * 32 + 31], 77);

  Mem_FailAllocationAfter(0);
  OutOfMemoryFlag = 0;
  EXPECT_EQ(Dib_AllocPages(s, 1), -1);
  EXPECT_EQ(OutOfMemoryFlag & 1, 1);
  EXPECT_EQ(s.page_count, 0);
}

TEST_F(DibTest, ColoursGoToTheSurfaceAndTheSharedTable) {
  DibSurface a;
  DibSurface b;
  Dib_SetColor(a, 100, 10, 20, 30);
  std::uint8_t r, g, bl;
  Dib_GetColor(b, 100, &r, &g, &bl);  // read through another surface
  EXPECT_EQ(r, 10);
  EXPECT_EQ(g, 20);
  EXPECT_EQ(bl, 30);
  EXPECT_EQ(a.info.colours[100].rgbBlue, 30);
  EXPECT_NE(b.info.colours[100].rgbBlue, 30);  // other surfaces keep their table

  std::uint8_t table[768] = {};
  table[3 * 40] = 1;
  table[3 * 41 + 2] = 9;
  Dib_SetColors(a, table, 40, 41);
  std::uint8_t back[768] = {};
  Dib_GetColors(a, back, 40, 41);
  EXPECT_EQ(back[3 * 40], 1);
  EXPECT_EQ(back[3 * 41 + 2], 9);
}

TEST_F(DibTest, ConstructionRewritesSystemEntriesAndReplacesTheHandle) {
  GamePalette[3] = RGBQUAD{1, 1, 1, 0};
  GamePalette[250] = RGBQUAD{1, 1, 1, 0};
  DibSurface a;
  HPALETTE first = DisplayInfo.palette;
  ASSERT_NE(first, nullptr);
  PALETTEENTRY sys[256];
  GetSystemPaletteEntries(nullptr, 0, 256, sys);
  EXPECT_EQ(GamePalette[3].rgbRed, sys[3].peRed);
  EXPECT_EQ(GamePalette[250].rgbGreen, sys[250].peGreen);
  EXPECT_EQ(a.log_palette.entries[120].peFlags, PC_RESERVED);
  EXPECT_EQ(a.log_palette.entries[3].peFlags, 0);

  Dib_SetColor(a, 120, 1, 2, 3);
  DibSurface b;
  EXPECT_NE(DisplayInfo.palette, first);
  EXPECT_EQ(GetObjectType(first), 0u);  // the old handle was deleted
  PALETTEENTRY e;
  GetPaletteEntries(DisplayInfo.palette, 120, 1, &e);
  EXPECT_EQ(e.peBlue, 3);
}

// Distinct colours per index, so a 32-bit target tells which index landed.
void SetDistinctColours(DibSurface& s) {
  for (int i = 0; i < 256; ++i) Dib_SetColor(s, i, i, 255 - i, (i * 7) & 0xFF);
}

TEST_F(DibTest, DrawPageCopiesTheWindowRectangleOfThePage) {
  struct Case {
    int origin_x, origin_y;
  } cases[] = {{0, 0}, {4, 6}};
  for (const Case& c : cases) {
    DibSurface s;
    SetDistinctColours(s);
    ASSERT_EQ(Dib_AllocPages(s, 1), 0);
    ASSERT_EQ(Dib_CreatePage(s, 0, 70, 66), 0);
    Dib_SetPageOrigin(s, 0, c.origin_x, c.origin_y);
    ImageView v = Dib_GetPageView(s, 0);
    for (int y = 0; y < 66; ++y)
      for (int x = 0; x < 70; ++x) v.pixels[y * v.stride + x] = static_cast<std::uint8_t>(x * 3 + y * 37);
    gdi_test::DibDc target(100, -100, 32);
    target.Fill(0x123456);
    Dib_DrawPage(s, 0, target.dc(), 10, 20, 50, 40);
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        std::uint32_t want = 0x123456;
        if (x >= 10 && x < 60 && y >= 20 && y < 60) {
          const int i = ((x - c.origin_x) * 3 + (y - c.origin_y) * 37) & 0xFF;
          want = static_cast<std::uint32_t>(i) << 16 | static_cast<std::uint32_t>(255 - i) << 8 | ((i * 7) & 0xFF);
        }
        ASSERT_EQ(target.At(x, y), want) << x << "," << y << " origin " << c.origin_x;
      }
    }
  }
}

DibSurface* g_painted = nullptr;  // the surface the test window's paint draws

LRESULT CALLBACK PageWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_ERASEBKGND) return 1;
  if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wparam, lparam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (g_painted) Dib_DrawPage(*g_painted, 0, dc, 0, 0, 96, 64);
  EndPaint(hwnd, &ps);
  return 0;
}

// A show of the page's changes leaves the window exactly as a draw of the
// whole page does, and copies only the rows and columns that changed: step
// after step of edits, with a colour change, and with a paint in between
// that showed a state of the page the next show has to undo.
TEST_F(DibTest, ShowingThePagesChangesShowsWhatADrawOfAllOfItShows) {
  constexpr int kW = 96, kH = 64, kX = 30, kY = 20;
  WNDCLASSA wc{};
  wc.lpfnWndProc = PageWindowProc;
  wc.lpszClassName = "DIB PAGE TEST";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND window = CreateWindowExA(0, "DIB PAGE TEST", "", WS_POPUP | WS_VISIBLE, kX, kY, kW, kH, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  DibSurface s;
  SetDistinctColours(s);
  ASSERT_EQ(Dib_AllocPages(s, 1), 0);
  ASSERT_EQ(Dib_CreatePage(s, 0, kW, kH), 0);
  ImageView v = Dib_GetPageView(s, 0);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) v.pixels[y * v.stride + x] = static_cast<std::uint8_t>(x * 3 + y * 37);
  g_painted = &s;
  platform::Headless_RunUntilIdle();

  auto set = [&](int x, int y, int i) { v.pixels[y * v.stride + x] = static_cast<std::uint8_t>(i); };
  auto show = [&] {
    platform::Desktop_TakeDirty(nullptr);
    Dib_ShowPageChanges(s, 0, window, 0, 0, kW, kH);
    return platform::Desktop_Dirty();
  };
  // The window as the page and its colours say.
  auto expect_shown = [&](const char* step) {
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const RGBQUAD& q = s.info.colours[v.pixels[y * v.stride + x]];
        const std::uint32_t want = static_cast<std::uint32_t>(q.rgbRed) << 16 | q.rgbGreen << 8 | q.rgbBlue;
        const std::uint32_t got =
            platform::Desktop_Pixels()[static_cast<std::size_t>(kY + y) * platform::Desktop_Width() + kX + x];
        ASSERT_EQ(got, want) << step << " at " << x << "," << y;
      }
    }
  };
  auto area = [](const RECT& r) { return r.right <= r.left ? 0 : (r.right - r.left) * (r.bottom - r.top); };

  RECT dirty = show();  // the first show copies all
  EXPECT_EQ(area(dirty), kW * kH);
  expect_shown("first");
  dirty = show();
  EXPECT_EQ(area(dirty), 0) << "nothing changed";

  struct Step {
    const char* name;
    std::function<void()> edit;
    RECT copied;  // in window coordinates
  };
  const Step steps[] = {
      {"one pixel", [&] { set(40, 30, 7); }, {kX + 40, kY + 30, kX + 41, kY + 31}},
      // Rows far apart are two bands; the desktop marks the span of both.
      {"two far rows", [&] {
         set(3, 2, 9);
         set(90, 60, 9);
       }, {kX + 3, kY + 2, kX + 91, kY + 61}},
      {"the last columns of a row", [&] {
         set(kW - 1, 10, 1);
         set(kW - 9, 10, 1);
       }, {kX + kW - 9, kY + 10, kX + kW, kY + 11}},
      {"a colour", [&] { Dib_SetColor(s, 7, 1, 2, 3); }, {kX, kY, kX + kW, kY + kH}},
      {"a pixel set to what it shows", [&] { set(40, 30, 7); }, {0, 0, 0, 0}},
  };
  for (const Step& step : steps) {
    step.edit();
    dirty = show();
    EXPECT_TRUE(EqualRect(&dirty, &step.copied) || (area(dirty) == 0 && area(step.copied) == 0))
        << step.name << ": " << dirty.left << "," << dirty.top << "," << dirty.right << "," << dirty.bottom;
    expect_shown(step.name);
  }

  // A paint shows a state of the page between two shows; the page goes
  // back to what the last show showed, and the next show must bring it.
  const int before = v.pixels[50 * v.stride + 50];
  set(50, 50, before ^ 0x80);
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  set(50, 50, before);
  show();
  expect_shown("after a paint");

  // Random edits of every size, each shown.
  unsigned seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  for (int round = 0; round < 40; ++round) {
    const int count = 1 + next(round % 5 == 0 ? 400 : 12);
    for (int k = 0; k < count; ++k) set(next(kW), next(kH), next(256));
    show();
    expect_shown("random edits");
  }
  g_painted = nullptr;
  DestroyWindow(window);
}

TEST_F(DibTest, FreeingAPageLeavesNoStalePixels) {
  DibSurface s;
  ASSERT_EQ(Dib_AllocPages(s, 2), 0);
  ASSERT_EQ(Dib_CreatePage(s, 0, 8, 8), 0);
  ASSERT_EQ(Dib_CreatePage(s, 1, 8, 8), 0);  // releases page 0's bitmap
  EXPECT_EQ(Dib_GetPageBits(s, 0), nullptr);
  gdi_test::DibDc target(8, -8, 32);
  target.Fill(0x010203);
  Dib_DrawPage(s, 0, target.dc(), 0, 0, 8, 8);  // nothing to draw
  EXPECT_EQ(target.At(3, 3), 0x010203u);
  Dib_FreePage(s, 1);
  EXPECT_EQ(Dib_GetPageBits(s, 1), nullptr);
  EXPECT_EQ(s.dc, nullptr);
}

}  // namespace
