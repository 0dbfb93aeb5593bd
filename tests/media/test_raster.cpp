/*
 * Checks the 8-bit drawing routines pixel by pixel on small canvases, and then the arithmetic on
 * 16-bit pixels. A Canvas owns the memory, binds a RasterTarget to it and reads the result back in
 * top-down coordinates, either one pixel at a time or as the set of points holding a colour.
 * Expected shapes are written out by hand or drawn a second way, such as reversed, shifted or with
 * another routine. Guard bytes around the buffer show writes that leave it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "media/raster.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Points = std::set<std::pair<int, int>>;

// A bottom-up buffer with guard bytes on both sides.
class Canvas {
 public:
  static constexpr std::uint8_t kGuard = 0x5A;
  static constexpr int kMargin = 32;
  // The target is bound to the inside of mem_, past the first margin. mem_ must therefore keep its
  // size and place for as long as r is used.
  Canvas(int w, int h, std::uint8_t fill = 0) : w_(w), h_(h), mem_(static_cast<std::size_t>(w * h + 2 * kMargin), kGuard) {
    std::fill(mem_.begin() + kMargin, mem_.end() - kMargin, fill);
    Raster_Bind(r, mem_.data() + kMargin, w, h);
  }
  RasterTarget r;
  // Row 0 is the top of the picture but the last row in memory. In a 4 x 3 canvas pixel (0, 0) is
  // byte (3 - 1 - 0) * 4 + 0 = 8 of the buffer.
  std::uint8_t At(int x, int y) const { return mem_[static_cast<std::size_t>(kMargin + (h_ - 1 - y) * w_ + x)]; }
  // The pixels (x, y) that hold colour c.
  Points Where(std::uint8_t c) const {
    Points p;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        if (At(x, y) == c) p.insert({x, y});
      }
    }
    return p;
  }
  bool GuardsIntact() const {
    for (int i = 0; i < kMargin; ++i) {
      if (mem_[static_cast<std::size_t>(i)] != kGuard || mem_[mem_.size() - 1 - static_cast<std::size_t>(i)] != kGuard) {
        return false;
      }
    }
    return true;
  }
  const std::uint8_t* Bits() const { return mem_.data() + kMargin; }

 private:
  int w_, h_;
  Bytes mem_;
};

TEST(Raster, TopLeftPixelIsTheFirstByteOfTheLastRow) {
  Canvas c(4, 3);
  Raster_PutPixel(c.r, 0, 0, 9);
  EXPECT_EQ(c.Bits()[8], 9);
  EXPECT_EQ(Raster_GetPixel(c.r, 0, 0), 9);
  // Clearing detaches the target from its memory; it does not erase pixels.
  Raster_Clear(c.r);
  EXPECT_EQ(c.r.pixels, nullptr);
  EXPECT_EQ(c.r.width, 0);
}

TEST(Raster, SpansAreExactWhateverTheirLength) {
  for (int n : {1, 11, 12, 13, 30}) {
    SCOPED_TRACE(n);
    Canvas c(40, 2);
    // The end column is inclusive, so n = 1 passes 3 for both ends and must still draw one pixel.
    Raster_HSpan(c.r, 3, 1, 3 + n - 1, 7);
    Points want;
    for (int x = 3; x < 3 + n; ++x) want.insert({x, 1});
    EXPECT_EQ(c.Where(7), want);
  }
  Canvas c(3, 5);
  Raster_VSpan(c.r, 1, 1, 3, 4);
  EXPECT_EQ(c.Where(4), (Points{{1, 1}, {1, 2}, {1, 3}}));
}

TEST(Raster, FillWritesEveryByte) {
  Canvas c(6, 2, 1);
  // The colour is cut to its low byte: 0x1FF is written as 0xFF, over 6 * 2 = 12 pixels.
  Raster_Fill(c.r, 0x1FF);
  EXPECT_EQ(c.Where(0xFF).size(), 12u);
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(Raster, PatternSpans) {
  Canvas c(10, 3, 9);
  const std::uint8_t pattern[] = {1, 0, 2};
  // The pattern starts at x1 and repeats every three pixels: x = 2 to 8 take 1, 0, 2, 1, 0, 2, 1,
  // and the zeros at x = 3 and 6 keep the background 9.
  Raster_HSpanPattern(c.r, 2, 0, 8, pattern, 3);
  Bytes row;
  for (int x = 0; x < 10; ++x) row.push_back(c.At(x, 0));
  EXPECT_EQ(row, Bytes({9, 9, 1, 9, 2, 1, 9, 2, 1, 9}));  // zero bytes leave the pixel

  Raster_VSpanPattern(c.r, 0, 0, 2, pattern, 2);  // from y2 upward
  EXPECT_EQ(c.At(0, 2), 1);
  // Unlike the horizontal form, the vertical one writes zero bytes: this pixel held 9 before.
  EXPECT_EQ(c.At(0, 1), 0);
  EXPECT_EQ(c.At(0, 0), 1);
}

TEST(Raster, FourBytePatternFollowsTheBufferAlignment) {
  Canvas c(8, 2, 0);
  const std::uint32_t p = 0x44332211;  // bytes 0x11, 0x22, 0x33, 0x44
  // Row y = 0 is the second row in memory (offset 8): x = 3 has offset 11, byte 3.
  Raster_HSpanPattern4(c.r, 3, 0, 7, p);
  EXPECT_EQ(c.At(3, 0), 0x44);
  EXPECT_EQ(c.At(4, 0), 0x11);
  EXPECT_EQ(c.At(7, 0), 0x44);
  // A span shorter than four starts with byte 0 at x1.
  Raster_HSpanPattern4(c.r, 1, 1, 3, p);
  EXPECT_EQ(c.At(1, 1), 0x11);
  EXPECT_EQ(c.At(2, 1), 0x22);
  EXPECT_EQ(c.At(3, 1), 0x33);
  EXPECT_EQ(c.At(0, 1), 0);
}

TEST(Raster, RectanglesAndFrames) {
  Canvas c(6, 6);
  // Both corners are inclusive: columns 1 to 4, rows 1 to 3.
  Raster_FrameRect(c.r, 1, 1, 4, 3, 5);
  EXPECT_EQ(c.Where(5), (Points{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));
  Raster_FillRect(c.r, 2, 4, 3, 5, 6);
  EXPECT_EQ(c.Where(6), (Points{{2, 4}, {3, 4}, {2, 5}, {3, 5}}));
}

TEST(Raster, LinesAreTheSameInBothDirections) {
  struct Case {
    int x1, y1, x2, y2;
    Points want;  // empty: only compare the two directions
  };
  const Case cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {2, 1, 7, 1, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
      {1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
      {0, 4, 2, 0, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
      {10, 10, 0, 0, {}},
      {0, 9, 11, 2, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x1) + "," + std::to_string(k.y1) + " - " + std::to_string(k.x2) + "," +
                 std::to_string(k.y2));
    Canvas a(12, 12), b(12, 12);
    Raster_Line(a.r, k.x1, k.y1, k.x2, k.y2, 3);
    Raster_Line(b.r, k.x2, k.y2, k.x1, k.y1, 3);
    EXPECT_EQ(a.Where(3), b.Where(3));
    EXPECT_TRUE(a.Where(3).count({k.x1, k.y1}));
    EXPECT_TRUE(a.Where(3).count({k.x2, k.y2}));
    if (!k.want.empty()) {
      EXPECT_EQ(a.Where(3), k.want);
    }
  }
}

TEST(Raster, QuadCoversBothEdges) {
  Canvas c(12, 8);
  // Left edge from (4, 1) to (1, 6), right edge from (6, 1) to (10, 6).
  Raster_FillQuad(c.r, 4, 1, 1, 6, 6, 10, 2);
  Canvas edges(12, 8);
  Raster_Line(edges.r, 4, 1, 1, 6, 1);
  Raster_Line(edges.r, 6, 1, 10, 6, 1);
  for (const auto& p : edges.Where(1)) EXPECT_EQ(c.At(p.first, p.second), 2) << p.first << "," << p.second;
  for (int y = 0; y < 8; ++y) {
    int n = 0;
    for (int x = 0; x < 12; ++x) n += c.At(x, y) == 2;
    if (y == 0 || y == 7) {
      EXPECT_EQ(n, 0) << y;
    }
    if (y == 1) {
      EXPECT_EQ(n, 3);  // x 4 to 6
    }
  }
}

TEST(Raster, QuadIsCutToTheBuffer) {
  // The same shape drawn into a large buffer and, shifted, into a small one
  // that it overhangs on every side.
  Canvas big(60, 60), small(20, 16);
  Raster_FillQuad(big.r, 25, 10, 5, 50, 30, 55, 8);
  const int dx = -15, dy = -20;
  // The last two coordinates are both x values, so both move by dx. Pixel (0, 0) of the small
  // canvas corresponds to (15, 20) of the big one.
  Raster_FillQuad(small.r, 25 + dx, 10 + dy, 5 + dx, 50 + dy, 30 + dx, 55 + dx, 8);
  EXPECT_TRUE(small.GuardsIntact());
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(small.At(x, y), big.At(x - dx, y - dy)) << x << "," << y;
  }
}

TEST(Raster, QuadTallerThanTheEdgeTables) {
  Canvas c(8, 700);
  Raster_FillQuad(c.r, 2, -5, 2, 720, 5, 5, 1);
  // Rows -5 to 720 are cut to the 700 that exist, each four pixels wide (x 2 to 5).
  EXPECT_EQ(c.Where(1).size(), 700u * 4);
  EXPECT_TRUE(c.GuardsIntact());
}

// Source bytes 1..6 as a 3 x 2 block placed at (1, 1) of a 5 x 4 canvas.
TEST(Raster, BlockCopiesPlaceTheirBytes) {
  const std::uint8_t src[] = {1, 2, 3, 4, 5, 6};
  struct Case {
    const char* name;
    void (*copy)(RasterTarget&, int, int, int, int, const std::uint8_t*);
    void (*keyed)(RasterTarget&, int, int, int, int, int, const std::uint8_t*);
    int w, h;
    std::vector<Bytes> rows;  // the block's rows from the top
  };
  // The column forms use up the source one column at a time: Columns goes down from the left, so
  // 1, 2 fill the first column. ColumnsBack starts at the bottom right and goes up, then moves
  // left.
  const Case cases[] = {
      {"Down", Raster_BlitDown, Raster_BlitDownKeyed, 3, 2, {{1, 2, 3}, {4, 5, 6}}},
      {"Up", Raster_BlitUp, Raster_BlitUpKeyed, 3, 2, {{4, 5, 6}, {1, 2, 3}}},
      {"DownMirror", Raster_BlitDownMirror, Raster_BlitDownMirrorKeyed, 3, 2, {{3, 2, 1}, {6, 5, 4}}},
      {"UpMirror", Raster_BlitUpMirror, Raster_BlitUpMirrorKeyed, 3, 2, {{6, 5, 4}, {3, 2, 1}}},
      {"Columns", Raster_BlitColumns, Raster_BlitColumnsKeyed, 3, 2, {{1, 3, 5}, {2, 4, 6}}},
      {"ColumnsBack", Raster_BlitColumnsBack, Raster_BlitColumnsBackKeyed, 3, 2, {{6, 4, 2}, {5, 3, 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas plain(5, 4, 9), absent(5, 4, 9), keyed(5, 4, 9);
    k.copy(plain.r, 1, 1, k.w, k.h, src);
    k.keyed(absent.r, 200, 1, 1, k.w, k.h, src);  // a key that occurs nowhere
    // The key is compared as a byte, so 261 acts as 5 and the pixel that would get 5 keeps the
    // background.
    k.keyed(keyed.r, 5 + 256, 1, 1, k.w, k.h, src);
    for (int j = 0; j < k.h; ++j) {
      for (int i = 0; i < k.w; ++i) {
        const std::uint8_t v = k.rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
        EXPECT_EQ(plain.At(1 + i, 1 + j), v);
        EXPECT_EQ(absent.At(1 + i, 1 + j), v);
        EXPECT_EQ(keyed.At(1 + i, 1 + j), v == 5 ? 9 : v);
      }
    }
    EXPECT_EQ(plain.Where(9).size(), 20u - 6u);
  }
}

// ---------------------------------------------------------------------------
// High-colour pixels (5-6-5)

TEST(Hi16, AddRgbSaturates) {
  EXPECT_EQ(Hi16_AddRgb(0xFFFF, 10, 10, 10), 0xFFFF);
  EXPECT_EQ(Hi16_AddRgb(0xFFFF, -300, -300, -300), 0x0000);
  // Red 0x80, green 0x40, blue 0x20, plus 8 each: components keep their top 5 bits.
  const std::uint16_t p = static_cast<std::uint16_t>((0x80 << 8) | (0x40 << 3) | (0x20 / 8));
  // The bytes 0x80, 0x40, 0x20 become 0x88, 0x48, 0x28, which pack to 0x8A45.
  EXPECT_EQ(Hi16_AddRgb(p, 8, 8, 8), static_cast<std::uint16_t>((0x88 << 8) | (0x48 << 3) | (0x28 / 8)));
}

TEST(Hi16, BlendAndScale) {
  struct Case {
    std::uint16_t pixel;
    int r, g, b;
    float t;
    std::uint16_t want;
  };
  const Case cases[] = {
      {0x0000, 255, 0, 0, 0.0f, 0xF800},  // all of the given colour
      {0xF800, 0, 0, 0, 1.0f, 0xF800},    // all of the pixel
      {0x0000, 200, 100, 80, 0.5f, static_cast<std::uint16_t>((96 << 8) | (48 << 3) | 5)},
  };
  // The weight t belongs to the pixel and 1 - t to the given colour. In the last case 200, 100, 80
  // halve to 100, 50, 40, and dropping the low three bits leaves 96, 48 and 40 / 8 = 5.
  for (const Case& c : cases) EXPECT_EQ(Hi16_Blend(c.pixel, c.r, c.g, c.b, c.t), c.want) << c.t;
  // White halved: red 0xF8 / 2 = 124 -> 120, green 0xFC / 2 = 126 -> 120, blue 0xF8 / 2 = 124 -> 15.
  EXPECT_EQ(Hi16_Scale(0xFFFF, 2, 1), static_cast<std::uint16_t>((120 << 8) | (120 << 3) | 15));
  EXPECT_EQ(Hi16_Scale(0x8410, 1, 4), 0xFFFF);  // doubled past 256: full
  EXPECT_EQ(Hi16_Scale(0x8410, 0, 4), 0x8410);  // no divisor: unchanged
}

}  // namespace
