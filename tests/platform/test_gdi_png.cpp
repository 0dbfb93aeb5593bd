// PNG snapshots and golden-image comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/png.h"
#include "platform/win_gdi.h"
#include "tests/platform/gdi_test_util.h"

namespace {

// Saves, loads, snapshots, crops and compares images, with small generated pictures as input.
// Pattern puts the column in red and the row in green, so a swapped or shifted pixel changes
// colour; its products stay within a byte up to x = 6 and y = 8. The golden test depends on its
// order: a match, a mismatch that leaves a file behind, then an update that the last comparison
// reads back.
platform::Image Pattern(int w, int h) {
  platform::Image im;
  im.width = w;
  im.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) im.pixels.push_back(static_cast<std::uint32_t>((x * 40) << 16 | (y * 30) << 8 | 7));
  return im;
}

TEST(Png, SaveAndLoadRoundTrip) {
  const std::string path = testing::TempDir() + "zrn_png_roundtrip.png";
  const platform::Image im = Pattern(5, 3);
  ASSERT_TRUE(platform::Png_Save(path, im));
  platform::Image back;
  ASSERT_TRUE(platform::Png_Load(path, &back));
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, im.pixels);
  EXPECT_FALSE(platform::Png_Load(testing::TempDir() + "zrn_no_such.png", &back));
  std::filesystem::remove(path);
}

TEST(Png, SnapshotOfAnEightBitBitmapGoesThroughItsTable) {
  const auto table = gdi_test::DistinctTable();
  gdi_test::DibDc dib(3, 2, 8, table);
  dib.Set(2, 1, 77);
  const platform::Image im = platform::Png_SnapshotBitmap(dib.bitmap());
  ASSERT_EQ(im.width, 3);
  ASSERT_EQ(im.height, 2);
  EXPECT_EQ(im.At(2, 1), gdi_test::Xrgb(gdi_test::ColorOf(table[77])));
  EXPECT_EQ(im.At(0, 0), gdi_test::Xrgb(gdi_test::ColorOf(table[0])));
  // The rectangle runs to x = 4 although the image ends at 3, so the crop keeps its asked width of
  // 2 and fills the missing column with 0.
  const platform::Image part = platform::Png_Crop(im, RECT{2, 1, 4, 2});
  EXPECT_EQ(part.width, 2);
  EXPECT_EQ(part.At(0, 0), im.At(2, 1));
  EXPECT_EQ(part.At(1, 0), 0u);  // outside the image
}

TEST(Png, GoldenMismatchWritesTheActualImageAndUpdateRewrites) {
  const std::string golden = testing::TempDir() + "zrn_golden_case.png";
  platform::Image im = Pattern(4, 4);
  ASSERT_TRUE(platform::Png_Save(golden, im));
  EXPECT_TRUE(platform::Png_CompareGolden(im, golden).ok);

  im.pixels[6] ^= 0x010000;  // (2, 1)
  // A copy left by an earlier run would satisfy the load below even if this comparison wrote
  // nothing.
  std::filesystem::remove("zrn_golden_case.actual.png");
  const platform::GoldenResult miss = platform::Png_CompareGolden(im, golden);
  EXPECT_FALSE(miss.ok);
  EXPECT_NE(miss.message.find("1 pixels differ; first at (2, 1)"), std::string::npos) << miss.message;
  platform::Image written;
  ASSERT_TRUE(platform::Png_Load("zrn_golden_case.actual.png", &written));
  EXPECT_EQ(written.pixels, im.pixels);

  EXPECT_FALSE(platform::Png_CompareGolden(Pattern(4, 5), golden).ok);  // size differs

  setenv("ZRN_UPDATE_GOLDEN", "1", 1);
  EXPECT_TRUE(platform::Png_CompareGolden(im, golden).ok);
  // The variable has to be gone before the last comparison, which then passes only if the golden
  // file was really rewritten.
  unsetenv("ZRN_UPDATE_GOLDEN");
  EXPECT_TRUE(platform::Png_CompareGolden(im, golden).ok);
  std::filesystem::remove(golden);
  std::filesystem::remove("zrn_golden_case.actual.png");
}

}  // namespace
