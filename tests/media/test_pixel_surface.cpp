/*
 * Checks 8-bit pixel surfaces and raw block copies by pushing small numbered patterns through them
 * and comparing the bytes that arrive. Sources are surfaces or plain arrays; results land in a
 * Target, whose guard bytes reveal writes outside it, or in a surface read back directly. Surfaces
 * get their pixels from their own allocation, from a DIB with a device context, or from an
 * attached buffer, and the tests pin down what freeing does in the last two cases. The block
 * copies at the end are checked against plain buffers, along with the processor flag set by
 * Cpu_DetectMmx.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "media/block_copy.h"
#include "media/pixel_surface.h"
#include "platform/win_gdi.h"
#include "tests/media/blit_test_util.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using namespace blit_test;

// Gives each pixel its own value for up to 256 bytes, after which the byte wraps round. The 32
// pixels of the DIB test get 10 to 41.
void Number(PixelSurface& s) {
  for (std::uint32_t i = 0; i < s.pixels.length; ++i) s.pixels.data[i] = static_cast<std::uint8_t>(10 + i);
}

TEST(PixelSurface, NewSurfaceViewIsEmpty) {
  PixelSurface s;
  ImageView v;
  // A stale width shows that the call overwrites the view even when the surface has no pixels.
  v.width = 5;
  Surf_GetView(s, &v);
  EXPECT_EQ(v.pixels, nullptr);
  EXPECT_EQ(v.width, 0);
  EXPECT_EQ(v.height, 0);
  EXPECT_EQ(v.key, -1);
}

TEST(PixelSurface, ViewOfAnAllocatedSurface) {
  PixelSurface s;
  ASSERT_EQ(Surf_Alloc(s, 6, 3), 0);
  s.key = 4;
  ImageView v;
  Surf_GetView(s, &v);
  EXPECT_EQ(v.pixels, s.pixels.data);
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 0);
  EXPECT_EQ(v.width, 6);
  EXPECT_EQ(v.height, 3);
  EXPECT_EQ(v.stride, 6);
  EXPECT_EQ(v.key, 4);
  // A negative width and a width of 40000 are both refused with -1.
  EXPECT_EQ(Surf_Alloc(s, -1, 3), -1);
  EXPECT_EQ(Surf_Alloc(s, 40000, 1), -1);
}

// A width of 6 holds one whole word of four bytes, so two rows give two words. They are written
// one after the other from the start of the buffer, not at each row's start: bytes 0 to 7 change
// and 8 to 11 stay.
TEST(PixelSurface, FillCountsWholeWordsPerRow) {
  PixelSurface s;
  ASSERT_EQ(Surf_Alloc(s, 6, 2), 0);
  std::memset(s.pixels.data, 0xEE, 12);
  Surf_Fill(s, 7);
  const Bytes want = {7, 7, 7, 7, 7, 7, 7, 7, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(Bytes(s.pixels.data, s.pixels.data + 12), want);
}

// The first argument becomes the lowest byte, which on a little-endian machine is also the first
// in memory.
TEST(PixelSurface, PackBytes) {
  EXPECT_EQ(Surf_PackBytes(7, 7, 7, 7), 0x07070707u);
  EXPECT_EQ(Surf_PackBytes(1, 2, 3, 4), 0x04030201u);
  std::uint8_t b[4];
  const std::uint32_t w = Surf_PackBytes(1, 2, 3, 4);
  std::memcpy(b, &w, 4);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[3], 4);
}

TEST(PixelSurface, DrawToWithTheSurfaceKey) {
  PixelSurface s;
  ASSERT_EQ(Surf_Alloc(s, 3, 2), 0);
  const std::uint8_t src[] = {0, 5, 0, 6, 0, 7};
  std::memcpy(s.pixels.data, src, 6);
  // row1 and row2 are the full target rows 1 and 2. The 3 x 2 surface covers columns 1 to 3 of
  // them, so the outer 9s are untouched background.
  struct Case {
    int key;
    Bytes row1, row2;
  };
  const Case cases[] = {
      {-1, {9, 0, 5, 0, 9}, {9, 6, 0, 7, 9}},  // no key: every byte
      {0, {9, 9, 5, 9, 9}, {9, 6, 9, 7, 9}},   // key 0: colour 0 leaves the target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    s.key = static_cast<std::int16_t>(c.key);
    Target t(5, 4, 7, 9);  // rows padded: the stride is not the width
    const ImageView v = t.View();
    // Mode -2 takes the transparent colour from the surface, where -1 stands for none.
    Surf_DrawTo(s, &v, 1, 1, -2);
    Grid g = t.Pixels();
    EXPECT_EQ(Bytes(g.px.begin() + 5, g.px.begin() + 10), c.row1);
    EXPECT_EQ(Bytes(g.px.begin() + 10, g.px.begin() + 15), c.row2);
    EXPECT_EQ(t.GuardDamage(), 0);
  }
  // Mode -1 copies opaque whatever the surface's key.
  s.key = 0;
  Target t(5, 4, 5, 9);
  const ImageView v = t.View();
  // The surface covers columns 2 to 4 of rows 2 and 3. Its first pixel, 0, replaces the 9 at (2,
  // 2) although the key is 0, and its last, 7, lands at (4, 3).
  Surf_SetOrigin(s, 2, 2);
  Surf_DrawAtOrigin(s, &v, -1);
  EXPECT_EQ(t.At(2, 2), 0);
  EXPECT_EQ(t.At(4, 3), 7);
}

TEST(PixelSurface, CopyRectUsesBothStrides) {
  // Source rows are four bytes long with a 99 after the three pixels. A copy that took the width
  // for the stride, or copied the whole row, would carry a 99 into the target.
  const std::uint8_t src[] = {1, 2, 3, 99, 4, 5, 6, 99};
  SurfRect r;
  r.pixels = const_cast<std::uint8_t*>(src);
  r.x = 2;
  r.y = 1;
  r.width = 3;
  r.height = 2;
  Target t(6, 3, 8, 0);
  const ImageView v = t.View();
  View_CopyRect(&v, &r, 4);
  EXPECT_EQ(t.At(2, 1), 1);
  EXPECT_EQ(t.At(4, 2), 6);
  EXPECT_EQ(t.At(5, 1), 0);
  View_CopyRectKeyed(5 + 256, &v, &r, 4);  // the key compares as a byte
  EXPECT_EQ(t.GuardDamage(), 0);
}

TEST(PixelSurface, GrabAndAlignedBlit) {
  Target src(8, 4, 8, 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) src.Ref(x, y) = static_cast<std::uint8_t>(y * 8 + x);
  }
  PixelSurface s;
  ASSERT_EQ(Surf_Alloc(s, 6, 2), 0);
  const ImageView sv = src.View();
  // Each source pixel is y * 8 + x, so a grab from (1, 2) begins with 2 * 8 + 1 = 17, and its
  // second row with 25.
  Surf_Grab(s, &sv, 1, 2);
  EXPECT_EQ(Bytes(s.pixels.data, s.pixels.data + 12), Bytes({17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30}));
  // x = 6 rounds down to 4; a width of 6 copies one word per row.
  Target t(12, 3, 12, 0);
  const ImageView v = t.View();
  Surf_BlitAligned(s, &v, 6, 1);
  EXPECT_EQ(Bytes(t.Row(1), t.Row(1) + 12), Bytes({0, 0, 0, 0, 17, 18, 19, 20, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(t.Row(2), t.Row(2) + 12), Bytes({0, 0, 0, 0, 25, 26, 27, 28, 0, 0, 0, 0}));
}

TEST(PixelSurface, DibBackedSurfaceDrawsThroughItsDeviceContext) {
  std::vector<RGBQUAD> table = gdi_test::DistinctTable();
  // The 1 x 1 size in this header does not count: the surface takes 8 x 4 from the arguments,
  // which gives the 32 bytes checked below.
  std::vector<std::uint8_t> info = gdi_test::MakeInfo(1, 1, 8, table);
  PixelSurface s;
  ASSERT_EQ(Surf_CreateDib(s, reinterpret_cast<const BITMAPINFO*>(info.data()), 8, 4), 0);
  ASSERT_NE(s.dc, nullptr);
  ASSERT_NE(s.pixels.data, nullptr);
  EXPECT_EQ(s.pixels.length, 32u);
  Number(s);
  // The negative height makes the target top-down. It shares the colour table with the surface, so
  // BitBlt keeps the indices and they can be compared directly.
  gdi_test::DibDc target(8, -4, 8, table);
  ASSERT_TRUE(BitBlt(target.dc(), 0, 0, 8, 4, s.dc, 0, 0, SRCCOPY));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(target.At(x, y), static_cast<std::uint32_t>(10 + y * 8 + x));
  }
  // Freeing a DIB surface drops both the device context and the pixels and puts size and key back
  // to those of a new surface.
  Surf_Free(s);
  EXPECT_EQ(s.dc, nullptr);
  EXPECT_EQ(s.pixels.data, nullptr);
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.key, -1);
  // The surface can be reused for plain memory.
  EXPECT_EQ(Surf_Alloc(s, 4, 4), 0);
}

TEST(PixelSurface, AttachedMemoryStaysWithItsOwner) {
  ByteBuffer mem;
  ASSERT_EQ(Buf_Alloc(mem, 12), 0);
  {
    PixelSurface s;
    Surf_Attach(s, mem, 4, 3);
    // A width of 4 is a whole number of words, so the fill reaches all 12 bytes, including the
    // last one checked below.
    Surf_Fill(s, 3);
  }
  EXPECT_EQ(mem.data[11], 3);  // still valid after the surface is gone
}

#ifndef NDEBUG
// Columns 3 and 4 are asked of a target 4 wide, so the copy would run one pixel over.
// View_CopyRect does not clip; keeping the rectangle inside is up to the caller. The threadsafe
// style runs the dying statement in a freshly started process.
TEST(PixelSurfaceDeathTest, UnclippedCopyOutsideTheTargetAsserts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::uint8_t src[4] = {};
  SurfRect r;
  r.pixels = src;
  r.x = 3;
  r.width = 2;
  r.height = 2;
  Target t(4, 4, 4, 0);
  const ImageView v = t.View();
  EXPECT_DEATH(View_CopyRect(&v, &r, 2), "outside the target");
}
#endif

// ---------------------------------------------------------------------------
// Block copies

TEST(BlockCopy, FieldViewCopies) {
  for (int stride : {640, 700}) {
    SCOPED_TRACE(stride);
    std::vector<std::uint8_t> src(static_cast<std::size_t>(stride) * 480);
    // The second term tells rows apart. At a stride of 640, i * 31 moves by 128 (mod 256) per row,
    // so without it every second row would be the same.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 31 + i / 640);
    // The 16 extra bytes catch a copy that runs past the last row.
    std::vector<std::uint8_t> dst(640 * 480 + 16, 0xCC);
    Blit_Copy640x480(dst.data(), src.data(), stride);
    for (int y = 0; y < 480; ++y) {
      ASSERT_EQ(std::memcmp(dst.data() + y * 640, src.data() + static_cast<std::size_t>(y) * stride, 640), 0) << y;
    }
    EXPECT_EQ(dst[640 * 480], 0xCC);
  }
}

TEST(BlockCopy, RectIntoAStridedDestination) {
  std::vector<std::uint8_t> src(16 * 3);
  std::iota(src.begin(), src.end(), 1);
  std::vector<std::uint8_t> dst(20 * 3, 0);
  // The 2 counts blocks of eight bytes, so each row copies 16. The source rows lie packed 16 apart
  // while the destination rows are 20 apart.
  Blit_CopyRect(dst.data(), src.data(), 20, 2, 3);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(std::memcmp(dst.data() + y * 20, src.data() + y * 16, 16), 0);
    EXPECT_EQ(dst[static_cast<std::size_t>(y * 20 + 16)], 0);
  }
  // Floating-point code after the copy works as before.
  volatile double a = 1.5, b = 2.25;
  EXPECT_EQ(a * b, 3.375);
}

TEST(BlockCopy, DetectionReportsTheMultimediaExtension) {
  // 7 is neither possible answer, so the checks below also prove that the flag was written.
  MmxFlag = 7;
  Cpu_DetectMmx();
#if defined(__x86_64__)
  EXPECT_EQ(MmxFlag, 1);  // every x86-64 processor has it
#else
  EXPECT_LE(MmxFlag, 1);
#endif
}

}  // namespace
