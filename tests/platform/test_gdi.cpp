// GDI objects, colour mapping and drawing into memory DCs.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/win_gdi.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using gdi_test::DibDc;
using gdi_test::Xrgb;

// Filled into targets before drawing, so a pixel the call should not have touched can be
// recognised afterwards.
constexpr std::uint32_t kMarker = 0x123456;

// ---------------------------------------------------------------------------
// Page copies: StretchDIBits counts the source row from the bottom of the
// image for both orientations, so the row passed for a page rectangle is
// page height - y - h.

struct PageOrientation {
  // Becomes the end of the test's name in the suite below, so it must consist of characters
  // allowed there: letters, digits and underscores.
  const char* name;
  bool top_down;
};
// Found by GoogleTest through the argument's type; without it a failing parameter would be printed
// as raw bytes.
void PrintTo(const PageOrientation& c, std::ostream* os) { *os << c.name; }

class PageCopy : public ::testing::TestWithParam<PageOrientation> {};

// Each pixel's value depends on its position, so a shifted or flipped copy shows up. Pixel (10,
// 20) holds 30 + 140 = 170; larger sums wrap, so (100, 0) holds 300 & 255 = 44. The width of 640
// is a multiple of 4, so the rows need no padding.
TEST_P(PageCopy, PageRectangleLandsAtItsOwnPosition) {
  constexpr int kW = 640, kH = 480;
  const auto table = gdi_test::DistinctTable();
  auto page_value = [](int x, int y) { return static_cast<std::uint8_t>((x * 3 + y * 7) & 0xFF); };
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    // A bottom-up image stores its last row first, so page row 0 goes to memory row 479.
    const int row = GetParam().top_down ? y : kH - 1 - y;
    for (int x = 0; x < kW; ++x) bits[static_cast<std::size_t>(row) * kW + static_cast<std::size_t>(x)] = page_value(x, y);
  }
  // The sign of the height carries the orientation: negative for top-down.
  auto info = gdi_test::MakeInfo(kW, GetParam().top_down ? -kH : kH, 8, table);

  // The 8-bit target has the same table of distinct colours as the page, so the indices must
  // arrive unchanged; the 32-bit target must receive the colours behind them.
  for (int target_bpp : {32, 8}) {
    SCOPED_TRACE(target_bpp);
    DibDc target(kW, -kH, target_bpp, table);
    target.Fill(target_bpp == 32 ? kMarker : 200);
    const int x = 10, y = 20, w = 50, h = 40;
    // The source row is 480 - 20 - 40 = 420. Rows 420 to 459 counted from the bottom are rows 59
    // down to 20 counted from the top, which is the page rectangle.
    const int lines = StretchDIBits(target.dc(), x, y, w, h, x, kH - y - h, w, h, bits.data(),
                                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(lines, h);
    int wrong = 0;
    for (int py = 0; py < kH; ++py) {
      for (int px = 0; px < kW; ++px) {
        const bool inside = px >= x && px < x + w && py >= y && py < y + h;
        std::uint32_t expected;
        if (target_bpp == 32) expected = inside ? Xrgb(gdi_test::ColorOf(table[page_value(px, py)])) : kMarker;
        else expected = inside ? page_value(px, py) : 200;
        // The count goes up on a mismatch alone, and the first four are printed, so a wholly wrong
        // picture does not flood the log. The total is still checked below.
        if (target.At(px, py) != expected && ++wrong < 5) {
          ADD_FAILURE() << "pixel (" << px << ", " << py << ") is " << std::hex << target.At(px, py) << ", expected "
                        << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, PageCopy,
                         ::testing::Values(PageOrientation{"TopDown", true}, PageOrientation{"BottomUp", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page is copied in many small pieces; the table made for its colours
// is kept between copies and must follow every change of them, down to one
// entry, and a table that comes back.
TEST(StretchDIBits, PiecesCopiedWithChangingColoursTakeEachCopysColours) {
  constexpr int kW = 96, kH = 8;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH);
  // Since 5 is odd, the values run through all 256 indices before they repeat.
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(i * 5);
  const std::vector<RGBQUAD> first = gdi_test::DistinctTable();
  std::vector<RGBQUAD> one_changed = first;
  // Pixel 3 * 96 + 70 = 358 holds 1790 & 255 = 254. That index also occurs at pixels 102 and 614,
  // but both lie outside the pieces copied in their rows, so one pixel per round reveals a stale
  // entry.
  one_changed[bits[3 * kW + 70]] = RGBQUAD{1, 2, 3, 0};
  std::vector<RGBQUAD> reversed(first.rbegin(), first.rend());
  // The order matters: one entry changes, the first table returns, all entries are reversed, the
  // same table is used twice, and the first returns again.
  const std::vector<RGBQUAD>* tables[] = {&first, &one_changed, &first, &reversed, &reversed, &first};
  DibDc target(kW, -kH, 32);
  int piece = 0;
  for (const std::vector<RGBQUAD>* table : tables) {
    const auto info = gdi_test::MakeInfo(kW, -kH, 8, *table);
    // Two pieces a row: the row's left part (the scalar tail) and its right
    // 64 pixels (the wide conversion where the processor has it).
    for (int y = 0; y < kH; ++y, ++piece) {
      // Each table adds 8 to the piece count, so its parity follows the row: even rows copy
      // columns 0 to 31 and odd rows columns 32 to 95. Row 3 thus includes the changed pixel in
      // column 70.
      const int x = piece % 2 == 0 ? 0 : kW - 64, w = piece % 2 == 0 ? kW - 64 : 64;
      StretchDIBits(target.dc(), x, y, w, 1, x, kH - y - 1, w, 1, bits.data(),
                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
      // The piece is checked before the next copy, so a failure names the copy that caused it.
      for (int px = x; px < x + w; ++px) {
        ASSERT_EQ(target.At(px, y), Xrgb(gdi_test::ColorOf((*table)[bits[static_cast<std::size_t>(y) * kW + px]])))
            << "piece " << piece << " at " << px << "," << y;
      }
    }
  }
}

TEST(StretchDIBits, ScalesAndMirrorsBySignedSizes) {
  // A 2 x 2 source of indices 1 2 / 3 4 (top row first), top-down.
  std::vector<RGBQUAD> table = gdi_test::DistinctTable();
  std::vector<std::uint8_t> bits = {1, 2, 0, 0, 3, 4, 0, 0};  // rows padded to 4 bytes
  auto info = gdi_test::MakeInfo(2, -2, 8, table);
  struct Case {
    const char* name;
    // A negative size mirrors the image along that axis.
    int dest_w, dest_h;
    std::vector<std::uint8_t> expected;  // 4 x 4, or 2 x 2 in the top-left
  };
  const Case cases[] = {
      {"Double", 4, 4, {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}},
      {"MirrorX", -2, 2, {2, 1, 4, 3}},
      {"MirrorY", 2, -2, {3, 4, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibDc target(4, -4, 8, table);
    // A mirrored copy runs back from its origin. Starting at 2 with a width of -2 covers columns 0
    // and 1, so all cases are read from the top-left corner.
    const int dx = c.dest_w < 0 ? 2 : 0, dy = c.dest_h < 0 ? 2 : 0;
    StretchDIBits(target.dc(), dx, dy, c.dest_w, c.dest_h, 0, 0, 2, 2, bits.data(),
                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    // The width serves for both axes, because every case is square once the signs are dropped.
    const int n = std::abs(c.dest_w);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) EXPECT_EQ(target.At(x, y), c.expected[static_cast<std::size_t>(y * n + x)]) << x << "," << y;
  }
}

// SetDIBitsToDevice takes its source origin at the lower-left corner of a
// bottom-up DIB and at the upper-left corner of a top-down one: a strip of
// stacked 3-pixel cells is addressed as the strip drawing code does.
TEST(SetDIBitsToDevice, StripCellsForBothOrientations) {
  constexpr int kCell = 3, kCells = 4, kW = 8, kH = kCell * kCells;
  const auto table = gdi_test::DistinctTable();
  for (bool top_down : {true, false}) {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
      const int row = top_down ? y : kH - 1 - y;
      // Each cell has its own value: rows 0 to 2 hold 10, rows 3 to 5 hold 11, and so on to 13.
      for (int x = 0; x < kW; ++x) bits[static_cast<std::size_t>(row * kW + x)] = static_cast<std::uint8_t>(10 + y / kCell);
    }
    auto info = gdi_test::MakeInfo(kW, top_down ? -kH : kH, 8, table);
    for (int index = 0; index < kCells; ++index) {
      SCOPED_TRACE(std::string(top_down ? "top-down" : "bottom-up") + " cell " + std::to_string(index));
      // Leaves a border of two pixels on each side of the cell, where a copy that takes too much
      // would show.
      DibDc target(kW + 4, -(kCell + 4), 8, table);
      target.Fill(0);
      // For cell 1 the top-down origin is 3. Bottom-up it is 12 - 3 * 2 = 6, the distance from the
      // image's bottom edge to the cell's lower edge.
      const int src_y = top_down ? kCell * index : kH - kCell * (index + 1);
      // The result is the number of scan lines handed over, 12, and not the 3 lines of the cell
      // that are drawn.
      EXPECT_EQ(SetDIBitsToDevice(target.dc(), 2, 2, kW, kCell, 0, src_y, 0, kH, bits.data(),
                                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS),
                kH);
      for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
          const bool inside = x >= 2 && x < 2 + kW && y >= 2 && y < 2 + kCell;
          EXPECT_EQ(target.At(x, y), inside ? 10u + static_cast<unsigned>(index) : 0u) << x << "," << y;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Colour into 8-bit DIBs: the nearest entry of the DIB's own table, the
// lowest index on a tie, for plain and palette-relative colours alike.

struct NearestCase {
  const char* name;
  COLORREF color;
  // An index into the table that the test builds, not a colour.
  int expected;
};
void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

class NearestEntry : public ::testing::TestWithParam<NearestCase> {};

// Brush, SetPixel and pen each get their own row of the DIB, and all three must settle on the same
// index, or shapes of one colour would not match.
TEST_P(NearestEntry, FillSetPixelAndPenAgree) {
  std::vector<RGBQUAD> table(256, RGBQUAD{255, 255, 255, 0});  // white everywhere ...
  table[3] = RGBQUAD{140, 140, 140, 0};                          // ... but these
  table[5] = RGBQUAD{100, 100, 100, 0};
  table[7] = RGBQUAD{100, 100, 100, 0};  // a duplicate of 5
  // For the case (247, 84, 76), the sum of squared differences is 12896 to this red, 18681 to grey
  // 140 and 61346 to white.
  table[9] = RGBQUAD{0, 0, 255, 0};      // red (blue, green, red order)
  table[0] = RGBQUAD{0, 0, 0, 0};
  DibDc dib(8, -4, 8, table);
  // Index 200 is one of the white entries and no case expects it, so a call that draws nothing
  // cannot pass.
  dib.Fill(200);
  const COLORREF c = GetParam().color;

  const RECT r{0, 0, 2, 1};
  HBRUSH brush = CreateSolidBrush(c);
  FillRect(dib.dc(), &r, brush);
  DeleteObject(brush);
  EXPECT_EQ(dib.At(0, 0), static_cast<std::uint32_t>(GetParam().expected));

  const COLORREF set = SetPixel(dib.dc(), 0, 1, c);
  EXPECT_EQ(dib.At(0, 1), static_cast<std::uint32_t>(GetParam().expected));
  // SetPixel returns the colour that was stored, the table's entry, and not the colour asked for.
  EXPECT_EQ(set, gdi_test::ColorOf(table[static_cast<std::size_t>(GetParam().expected)]));

  HPEN pen = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ old = SelectObject(dib.dc(), pen);
  MoveToEx(dib.dc(), 0, 2, nullptr);
  LineTo(dib.dc(), 3, 2);
  // The pen is taken out of the DC before it is deleted, so that it is freed at once.
  SelectObject(dib.dc(), old);
  DeleteObject(pen);
  EXPECT_EQ(dib.At(1, 2), static_cast<std::uint32_t>(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Colors, NearestEntry,
    ::testing::Values(NearestCase{"ExactGrey", RGB(140, 140, 140), 3},
                      NearestCase{"PaletteRelativeGrey", PALETTERGB(128, 128, 128), 3},
                      NearestCase{"TieTakesLowestIndex", PALETTERGB(120, 120, 120), 3},
                      NearestCase{"DuplicateTakesLowestIndex", RGB(100, 100, 100), 5},
                      NearestCase{"DarkGreyToFive", PALETTERGB(93, 93, 93), 5},
                      NearestCase{"RedBeatsWhite", PALETTERGB(247, 84, 76), 9},
                      NearestCase{"Black", PALETTERGB(0, 0, 0), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaletteIndex, ResolvesThroughTheSelectedPalette) {
  // LOGPALETTE has a header of 4 bytes followed by 4 bytes per entry. The structure declares a
  // single entry, so the room for three is set aside by hand.
  std::vector<std::uint8_t> block(4 + 4 * 3);
  auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 3;
  PALETTEENTRY entries[3] = {{0, 0, 0, 0}, {10, 20, 30, 0}, {200, 100, 50, 0}};
  std::memcpy(block.data() + 4, entries, sizeof(entries));
  HPALETTE pal = CreatePalette(lp);
  ASSERT_NE(pal, nullptr);
  DibDc dib(4, -1, 32);
  HPALETTE old = SelectPalette(dib.dc(), pal, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  // The colour value holds an index instead of red, green and blue. Entry 2 of the selected
  // palette supplies 200, 100, 50.
  SetPixel(dib.dc(), 0, 0, PALETTEINDEX(2));
  EXPECT_EQ(dib.At(0, 0), Xrgb(RGB(200, 100, 50)));
  SelectPalette(dib.dc(), old, FALSE);
  DeleteObject(pal);
}

TEST(Palettes, NearestIndexSystemEntriesAndRealize) {
  std::vector<std::uint8_t> block(4 + 4 * 4);
  auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 4;
  PALETTEENTRY entries[4] = {{0, 0, 0, 0}, {100, 100, 100, 0}, {140, 140, 140, 0}, {100, 100, 100, 0}};
  std::memcpy(block.data() + 4, entries, sizeof(entries));
  HPALETTE pal = CreatePalette(lp);
  // Grey 120 is 20 away from entries 1, 2 and 3 alike, so this covers a tie between different
  // colours; the third call covers a tie between equal ones.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(120, 120, 120)), 1u);  // tie: lowest
  EXPECT_EQ(GetNearestPaletteIndex(pal, PALETTERGB(139, 139, 139)), 2u);
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(100, 100, 100)), 1u);

  HDC dc = CreateCompatibleDC(nullptr);
  SelectPalette(dc, pal, FALSE);
  EXPECT_EQ(RealizePalette(dc), 0u);  // true colour: nothing to map
  PALETTEENTRY sys[256];
  ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, sys), 256u);
  const PALETTEENTRY expected[20] = {
      {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
      {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
      {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
      {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};
  for (int i = 0; i < 20; ++i) {
    // The 20 fixed colours sit at both ends of the 256 entries: the first ten at 0 to 9, the rest
    // at 246 to 255. For i = 10 the index is 236 + 10 = 246.
    const PALETTEENTRY& got = sys[i < 10 ? i : 236 + i];
    EXPECT_EQ(got.peRed, expected[i].peRed) << i;
    EXPECT_EQ(got.peGreen, expected[i].peGreen) << i;
    EXPECT_EQ(got.peBlue, expected[i].peBlue) << i;
  }
  PALETTEENTRY def[20];
  // The stock palette holds the same 20 colours without the gap, so white is entry 19 here and 255
  // in the system palette.
  EXPECT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, def), 20u);
  EXPECT_EQ(def[19].peRed, 255);
  EXPECT_EQ(def[7].peGreen, 192);
  // The stock palette goes back in first, so that the DC no longer uses the one about to be
  // deleted.
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteDC(dc);
  DeleteObject(pal);
}

// ---------------------------------------------------------------------------
// Lines, rectangles, fills.

struct LineCase {
  const char* name;
  POINT from, to;
  // Every pixel outside this list must stay white, so stray pixels fail as well as absent ones.
  std::vector<POINT> lit;  // exactly these pixels
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineToEnd : public ::testing::TestWithParam<LineCase> {};

// A line lights its start and stops one pixel short of its end. Lines drawn one after another
// therefore do not touch their joints twice, and a line from a point to itself draws nothing.
TEST_P(LineToEnd, EndPointIsExcluded) {
  DibDc dib(12, -12, 32);
  dib.Fill(0xFFFFFF);
  MoveToEx(dib.dc(), GetParam().from.x, GetParam().from.y, nullptr);
  EXPECT_TRUE(LineTo(dib.dc(), GetParam().to.x, GetParam().to.y));
  POINT pos;
  // MoveToEx is called here for the old position it hands back. It must be the line's end,
  // although that pixel was not drawn.
  MoveToEx(dib.dc(), 0, 0, &pos);
  EXPECT_EQ(pos.x, GetParam().to.x);
  EXPECT_EQ(pos.y, GetParam().to.y);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      bool lit = false;
      for (const POINT& p : GetParam().lit) lit = lit || (p.x == x && p.y == y);
      EXPECT_EQ(dib.At(x, y), lit ? 0u : 0xFFFFFFu) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineToEnd,
    ::testing::Values(LineCase{"Right", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
                      LineCase{"Left", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
                      LineCase{"Down", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
                      LineCase{"Up", {4, 4}, {4, 1}, {{4, 4}, {4, 3}, {4, 2}}},
                      LineCase{"Diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
                      LineCase{"SinglePoint", {5, 5}, {5, 5}, {}},
                      LineCase{"OneStep", {5, 5}, {6, 5}, {{5, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineTo, ViewportOriginMovesTheLineAndNullPenDrawsNothing) {
  DibDc dib(12, -12, 32);
  dib.Fill(0xFFFFFF);
  POINT old;
  SetViewportOrgEx(dib.dc(), 3, 4, &old);
  EXPECT_EQ(old.x, 0);
  // Logical (0, 0) to (2, 0) becomes device (3, 4) to (5, 4), with the last pixel left out.
  MoveToEx(dib.dc(), 0, 0, nullptr);
  LineTo(dib.dc(), 2, 0);
  EXPECT_EQ(dib.At(3, 4), 0u);
  EXPECT_EQ(dib.At(4, 4), 0u);
  EXPECT_EQ(dib.At(5, 4), 0xFFFFFFu);
  SelectObject(dib.dc(), GetStockObject(NULL_PEN));
  MoveToEx(dib.dc(), 0, 2, nullptr);
  LineTo(dib.dc(), 5, 2);
  // Logical row 2 lies at device row 6, which is where a line would have appeared.
  for (int x = 0; x < 12; ++x) EXPECT_EQ(dib.At(x, 6), 0xFFFFFFu);
  SelectObject(dib.dc(), GetStockObject(BLACK_PEN));
}

struct RectCase {
  const char* name;
  int pen_style;
  int pen_width;
  bool hollow;
  // Passed to Rectangle as it stands, so the corners may be swapped; the expected rectangles below
  // are in normal order.
  RECT r;
  RECT outer;  // pen-coloured frame: outer edge
  int band;    // frame thickness; 0 = no frame
  RECT fill;   // brush-coloured interior (empty if none)
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectangleShape : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectangleShape, FrameAndInterior) {
  const RectCase& c = GetParam();
  DibDc dib(24, -24, 32);
  dib.Fill(0xFFFFFF);
  HPEN pen = c.pen_style == PS_NULL ? static_cast<HPEN>(GetStockObject(NULL_PEN))
                                     : CreatePen(c.pen_style, c.pen_width, RGB(255, 0, 0));
  HBRUSH brush = c.hollow ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ old_pen = SelectObject(dib.dc(), pen);
  HGDIOBJ old_brush = SelectObject(dib.dc(), brush);
  EXPECT_TRUE(Rectangle(dib.dc(), c.r.left, c.r.top, c.r.right, c.r.bottom));
  SelectObject(dib.dc(), old_pen);
  SelectObject(dib.dc(), old_brush);
  // In the null-pen and hollow cases these are stock objects. Deleting those succeeds and leaves
  // them usable, as a test below checks.
  DeleteObject(pen);
  DeleteObject(brush);
  auto in = [](const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  // Shrinks the outer edge by the frame on all sides: {2, 3, 14, 15} with a frame of 3 gives {5,
  // 6, 11, 12}. A frame of 4 on {2, 2, 8, 8} gives {6, 6, 4, 4}, which contains nothing, so the
  // whole box is frame.
  const RECT inner{c.outer.left + c.band, c.outer.top + c.band, c.outer.right - c.band, c.outer.bottom - c.band};
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      std::uint32_t expected = 0xFFFFFF;
      // The frame is tested first, so it wins over the interior wherever both could apply.
      if (c.band > 0 && in(c.outer, x, y) && !in(inner, x, y)) expected = 0xFF0000;
      else if (in(c.fill, x, y)) expected = 0x0000FF;
      EXPECT_EQ(dib.At(x, y), expected) << x << "," << y;
    }
  }
}

// Without a pen the interior of {4, 4, 10, 9} ends at 9 and 8, one short of the frame's outer
// edge. Swapped corners draw the same shape as ordered ones.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RectangleShape,
    ::testing::Values(
        RectCase{"InsideFrameWidth3", PS_INSIDEFRAME, 3, false, {2, 3, 14, 15}, {2, 3, 14, 15}, 3, {5, 6, 11, 12}},
        RectCase{"InsideFrameHollow", PS_INSIDEFRAME, 2, true, {2, 3, 14, 15}, {2, 3, 14, 15}, 2, {0, 0, 0, 0}},
        RectCase{"InsideFrameSwappedCorners", PS_INSIDEFRAME, 1, false, {14, 15, 2, 3}, {2, 3, 14, 15}, 1,
                 {3, 4, 13, 14}},
        RectCase{"SolidOnePixel", PS_SOLID, 1, false, {4, 4, 10, 9}, {4, 4, 10, 9}, 1, {5, 5, 9, 8}},
        RectCase{"NullPenFillsOneSmaller", PS_NULL, 1, false, {4, 4, 10, 9}, {0, 0, 0, 0}, 0, {4, 4, 9, 8}},
        RectCase{"FrameThickerThanBox", PS_INSIDEFRAME, 4, false, {2, 2, 8, 8}, {2, 2, 8, 8}, 4, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillRect, RightAndBottomAreExcluded) {
  DibDc dib(10, -10, 8, gdi_test::DistinctTable());
  dib.Fill(0);
  // Using the exact colour of entry 77 in a table of distinct colours makes the expected index
  // certain.
  HBRUSH b = CreateSolidBrush(gdi_test::ColorOf(gdi_test::DistinctTable()[77]));
  const RECT r{2, 3, 5, 7};
  EXPECT_NE(FillRect(dib.dc(), &r, b), 0);
  // FillRect does not put swapped corners in order and draws nothing, whereas Rectangle does order
  // them.
  const RECT inverted{5, 7, 2, 3};
  FillRect(dib.dc(), &inverted, b);  // nothing
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(dib.At(x, y), (x >= 2 && x < 5 && y >= 3 && y < 7) ? 77u : 0u);
  DeleteObject(b);
}

TEST(SetPixel, OutsideTheBitmapFailsAndGetPixelReadsBack) {
  // A positive height makes this DIB bottom-up, yet the coordinates still count from the top.
  // Columns and rows 0 to 3 are valid, so 4 and -1 are the first ones outside.
  DibDc dib(4, 4, 24);
  EXPECT_EQ(SetPixel(dib.dc(), 4, 0, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_EQ(SetPixel(dib.dc(), -1, 0, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_EQ(SetPixel(dib.dc(), 3, 3, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dib.dc(), 3, 3), RGB(1, 2, 3));
  EXPECT_EQ(dib.At(3, 3), Xrgb(RGB(1, 2, 3)));
  EXPECT_EQ(GetPixel(dib.dc(), 9, 9), CLR_INVALID);
}

// ---------------------------------------------------------------------------
// BitBlt between formats and within one bitmap.

TEST(BitBlt, ConvertsBetweenFormats) {
  const auto table = gdi_test::DistinctTable();
  DibDc src8(6, -4, 8, table);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) src8.Set(x, y, static_cast<std::uint32_t>(y * 6 + x));
  // Larger than the source, so the copy lands in columns 1 to 6 and rows 2 to 5 with marker pixels
  // around it.
  DibDc dst32(8, 8, 32);
  dst32.Fill(kMarker);
  EXPECT_TRUE(BitBlt(dst32.dc(), 1, 2, 6, 4, src8.dc(), 0, 0, SRCCOPY));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(dst32.At(x + 1, y + 2), Xrgb(gdi_test::ColorOf(table[static_cast<std::size_t>(y * 6 + x)])));
  EXPECT_EQ(dst32.At(0, 2), kMarker);
  EXPECT_EQ(dst32.At(7, 2), kMarker);

  // Back into an 8-bit DIB with the same table: the same indices.
  DibDc back(6, 4, 8, table);
  // Each colour occurs once in the table, so looking up the nearest entry gives back the index it
  // came from.
  EXPECT_TRUE(BitBlt(back.dc(), 0, 0, 6, 4, dst32.dc(), 1, 2, SRCCOPY));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(back.At(x, y), static_cast<std::uint32_t>(y * 6 + x));

  EXPECT_FALSE(BitBlt(back.dc(), 0, 0, 6, 4, dst32.dc(), 0, 0, 0x00F00021 /* PATCOPY */));
}

TEST(BitBlt, OverlappingCopyWithinOneBitmap) {
  DibDc dib(8, -3, 8, gdi_test::DistinctTable());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x) dib.Set(x, y, static_cast<std::uint32_t>(10 * y + x));
  // Row 1 is both source and destination. A plain copy from the top would overwrite it before row
  // 2 is read: pixel (4, 2) should receive 12 from (2, 1), but would find the 0 just written
  // there.
  EXPECT_TRUE(BitBlt(dib.dc(), 2, 1, 6, 2, dib.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dib.At(0, 0), 0u);
  for (int y = 1; y < 3; ++y)
    for (int x = 2; x < 8; ++x) EXPECT_EQ(dib.At(x, y), static_cast<std::uint32_t>(10 * (y - 1) + x - 2)) << x << "," << y;
  EXPECT_EQ(dib.At(1, 1), 11u);
}

TEST(BitBlt, SourceOutsideItsBitmapIsNotCopied) {
  DibDc src(4, -4, 32);
  src.Fill(0x00FF00);
  DibDc dst(8, -8, 32);
  dst.Fill(kMarker);
  // Target pixel (x, y) reads source (x - 2, y - 2), which exists for 2 to 5 on both axes. The
  // others keep the marker and are not painted black.
  BitBlt(dst.dc(), 0, 0, 8, 8, src.dc(), -2, -2, SRCCOPY);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(dst.At(x, y), (x >= 2 && x < 6 && y >= 2 && y < 6) ? 0x00FF00u : kMarker) << x << "," << y;
}

// ---------------------------------------------------------------------------
// Objects and their lifetimes.

TEST(Objects, DefaultsAndSelectionReturnThePrevious) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  // SelectObject returns what was selected before, which for a new DC is a stock object. Callers
  // rely on this to restore the DC later.
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), OBJ_PAL);
  // Palettes go through SelectPalette only.
  EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)), nullptr);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  // A deleted handle has no type any more, so GetObjectType serves the tests here as a check for
  // whether an object still exists.
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_EQ(SelectObject(dc, pen), nullptr);  // stale handle
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
}

TEST(Objects, StockObjectsSurviveDeletion) {
  const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, DEFAULT_PALETTE};
  for (int i : stock) {
    HGDIOBJ h = GetStockObject(i);
    ASSERT_NE(h, nullptr) << i;
    // Deleting a stock object reports success and changes nothing, so code that deletes whatever
    // it holds needs no special case.
    EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(GetStockObject(i), h);
    EXPECT_NE(GetObjectType(h), 0u) << i;
  }
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectA(GetStockObject(GRAY_BRUSH), sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
  EXPECT_EQ(lb.lbColor, RGB(128, 128, 128));
  GetObjectA(GetStockObject(LTGRAY_BRUSH), sizeof(lb), &lb);
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
  // HOLLOW_BRUSH is another name for NULL_BRUSH, hence the null style.
  GetObjectA(GetStockObject(HOLLOW_BRUSH), sizeof(lb), &lb);
  EXPECT_EQ(lb.lbStyle, BS_NULL);
}

TEST(Objects, DeletingSelectedObjectsIsSafe) {
  DibDc dib(4, -4, 32);
  dib.Fill(0xFFFFFF);
  // A selected brush may be deleted: the DC keeps drawing with it, and it is
  // freed when the DC lets go of it.
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ old = SelectObject(dib.dc(), brush);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(SelectObject(dib.dc(), brush), nullptr);  // no new selections
  // Without the null pen, pixel (0, 0) would belong to the black frame and say nothing about the
  // brush.
  SelectObject(dib.dc(), GetStockObject(NULL_PEN));
  Rectangle(dib.dc(), 0, 0, 3, 3);
  EXPECT_EQ(dib.At(0, 0), 0x00FF00u);
  // Selecting the old brush still returns the deleted one's handle and at the same time ends its
  // last use, so its type is gone on the next line.
  EXPECT_EQ(SelectObject(dib.dc(), old), brush);
  EXPECT_EQ(GetObjectType(brush), 0u);

  // A selected bitmap refuses deletion; once deselected it goes.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(dib.dc(), 5, 5);
  HGDIOBJ old_bmp = SelectObject(dc, bmp);
  EXPECT_FALSE(DeleteObject(bmp));
  // ... and cannot be selected into a second DC meanwhile.
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, bmp), nullptr);
  DeleteDC(other);
  // Frees the bitmap from its DC; the same DeleteObject call that was refused above now succeeds.
  SelectObject(dc, old_bmp);
  EXPECT_TRUE(DeleteObject(bmp));

  // Deleting the DC releases a font that was deleted while selected.
  LOGFONTA lf{};
  lf.lfHeight = -12;
  HFONT font = CreateFontIndirectA(&lf);
  SelectObject(dc, font);
  EXPECT_TRUE(DeleteObject(font));
  // The font is never selected out. It stays alive while the DC holds it, and goes when the DC is
  // deleted.
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GetObjectType(font), 0u);
}

TEST(DibSection, LayoutOfBothOrientations) {
  const auto table = gdi_test::DistinctTable();
  for (bool top_down : {true, false}) {
    auto info = gdi_test::MakeInfo(30, top_down ? -10 : 10, 8, table);
    std::uint8_t* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                                   reinterpret_cast<void**>(&bits), nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    // Rows of 30 bytes are padded to 32, so 10 rows take 320 bytes, padding included.
    for (int i = 0; i < 320; ++i) ASSERT_EQ(bits[i], 0) << "new DIB sections are zeroed";
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectA(bmp, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmWidth, 30);
    EXPECT_EQ(ds.dsBm.bmHeight, 10);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 32);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    // The header keeps the sign that tells the orientation, while bmHeight above is 10 for both.
    EXPECT_EQ(ds.dsBmih.biHeight, top_down ? -10 : 10);
    HGDIOBJ old = SelectObject(dc, bmp);
    // Image row 0 is the first row in memory for top-down, the last for bottom-up.
    SetPixel(dc, 1, 0, gdi_test::ColorOf(table[42]));
    // Column 1 of the top image row is byte 1 for top-down and byte 9 * 32 + 1 = 289 for
    // bottom-up.
    EXPECT_EQ(bits[(top_down ? 0 : 9 * 32) + 1], 42);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  // Formats that are not built: none is made.
  auto info4 = gdi_test::MakeInfo(8, 8, 4, std::vector<RGBQUAD>(16));
  void* bits = nullptr;
  // The 4-bit format is refused with a null handle, which callers have to check for before they
  // use the bits.
  EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info4.data()), DIB_RGB_COLORS, &bits, nullptr, 0),
            nullptr);
}

TEST(CompatibleBitmap, FollowsTheDibSelectedInTheDc) {
  const auto table = gdi_test::DistinctTable();
  DibDc page(8, -8, 8, table);
  // The format follows the bitmap selected in the DC passed in, here the page's 8-bit DIB. A null
  // DC, as used at the end, gives 32 bits.
  HBITMAP bmp = CreateCompatibleBitmap(page.dc(), 8, 8);
  BITMAP bm{};
  GetObjectA(bmp, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 8);
  HDC dc = CreateCompatibleDC(page.dc());
  HGDIOBJ old = SelectObject(dc, bmp);
  page.Set(3, 3, 99);
  // Index 99 survives the way out and back only if the new bitmap's colours agree with the page's
  // table; with other colours the nearest match could change it.
  BitBlt(dc, 0, 0, 8, 8, page.dc(), 0, 0, SRCCOPY);
  BitBlt(page.dc(), 0, 0, 8, 8, dc, 0, 0, SRCCOPY);
  EXPECT_EQ(page.At(3, 3), 99u);
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);

  HBITMAP screen_like = CreateCompatibleBitmap(nullptr, 3, 3);
  GetObjectA(screen_like, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  DeleteObject(screen_like);
}

}  // namespace
