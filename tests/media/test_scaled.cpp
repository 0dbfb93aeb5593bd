#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "media/blit.h"
#include "media/scaled.h"
#include "tests/media/blit_test_util.h"

namespace {

using namespace blit_test;

constexpr std::uint8_t T = 0;
constexpr std::uint8_t BG = 200;

// A random frame with a few transparent rows at the top and bottom.
Grid RandomFrame(std::mt19937& rng, int w, int h) {
  Grid g = RandomGrid(rng, w, h, T, 35);
  const int top = static_cast<int>(rng() % 3), bottom = static_cast<int>(rng() % 3);
  for (int y = 0; y < h; ++y) {
    if (y < top || y >= h - bottom) {
      for (int x = 0; x < w; ++x) g.At(x, y) = T;
    }
  }
  return g;
}

TEST(Scaled, UnitScaleEqualsTheClippedDraw) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> dim(1, 30);
  for (int iter = 0; iter < 200; ++iter) {
    const int w = dim(rng), h = dim(rng);
    Picture pic;
    MakePicture(pic, {Encode(RandomFrame(rng, w, h), T)});
    const int tw = dim(rng), th = dim(rng), stride = tw + static_cast<int>(rng() % 4);
    const int x = std::uniform_int_distribution<int>(-w - 2, tw + 2)(rng);
    const int y = std::uniform_int_distribution<int>(-h - 2, th + 2)(rng);
    Target a(tw, th, stride, BG), b(tw, th, stride, BG), c(tw, th, stride, BG);
    const ImageView va = a.View(), vb = b.View(), vc = c.View();
    Pict_DrawScaled(1.0f, pic, &va, x, y, 0);
    Pict_DrawClipped(pic, &vb, &vb, x, y, 0);
    Pict_DrawScaledTo(w, h, pic, &vc, x, y, 0);
    ASSERT_EQ(a.Pixels().px, b.Pixels().px) << iter << ": " << w << "x" << h << " at " << x << ", " << y;
    ASSERT_EQ(c.Pixels().px, b.Pixels().px) << iter;
    ASSERT_EQ(a.GuardDamage(), 0) << iter;
  }
}

TEST(Scaled, DoubleScaleDoublesEveryPixelAndRow) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> dim(1, 20);
  for (int iter = 0; iter < 100; ++iter) {
    const int w = dim(rng), h = dim(rng);
    Picture pic;
    MakePicture(pic, {Encode(RandomFrame(rng, w, h), T)});
    const Decoded d = DecodeFrame(pic, 0);
    const int tw = 2 * w + 6, th = 2 * h + 6;
    const int x = std::uniform_int_distribution<int>(-w + 1, tw - 1)(rng);
    const int y = std::uniform_int_distribution<int>(-h + 1, th - 1)(rng);
    Target got(tw, th, tw, BG), want(tw, th, tw, BG);
    // The transparent top rows move the figure down by twice their number;
    // every opaque pixel becomes a 2 x 2 block, cut at the target's edges.
    for (int fr = 0; fr < h; ++fr) {
      for (int fc = 0; fc < w; ++fc) {
        if (!d.opaque[static_cast<std::size_t>(fr * w + fc)]) continue;
        for (int j = 0; j < 2; ++j) {
          for (int i = 0; i < 2; ++i) {
            const int tx = x + 2 * fc + i, ty = y + 2 * fr + j;
            if (tx >= 0 && tx < tw && ty >= 0 && ty < th) {
              want.Ref(tx, ty) = d.px[static_cast<std::size_t>(fr * w + fc)];
            }
          }
        }
      }
    }
    const ImageView v = got.View();
    Pict_DrawScaled(2.0f, pic, &v, x, y, 0);
    ASSERT_EQ(got.Pixels().px, want.Pixels().px) << iter << ": " << w << "x" << h << " at " << x << ", " << y;
    ASSERT_EQ(got.GuardDamage(), 0);
  }
}

TEST(Scaled, HalfScaleKeepsOddColumnsAndRowsWithTheTailRule) {
  Picture pic;
  // Row 0: a run of six. Row 1: a run of five, then one transparent pixel.
  // Row 2 is dropped, row 3 kept: only odd stored rows survive a step of 500.
  MakePicture(pic, {Encode(GridOf({"123456", "12345.", "777777", "abcde."}, T), T)});
  Target t(5, 3, 5, BG);
  const ImageView v = t.View();
  Pict_DrawScaled(0.5f, pic, &v, 0, 0, 0);
  const Bytes want = {2, 4, 5, BG, BG,     // stored row 1: columns 1 and 3, then column 4 (acc 500 after the run)
                      11, 13, 14, BG, BG,  // stored row 3 likewise
                      BG, BG, BG, BG, BG};
  EXPECT_EQ(t.Pixels().px, want);
}

TEST(Scaled, SizesThatTruncateToZeroDrawNothing) {
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"123", "456"}, T), T)});
  for (float s : {0.0f, 0.3f, -1.0f}) {
    Target t(6, 6, 6, BG);
    const ImageView v = t.View();
    Pict_DrawScaled(s, pic, &v, 0, 0, 0);  // 2 x 0.3 = 0 rows
    EXPECT_EQ(t.Pixels().px, Bytes(36, BG)) << s;
  }
  Target t(6, 6, 6, BG);
  const ImageView v = t.View();
  Pict_DrawScaledTo(0, 4, pic, &v, 0, 0, 0);
  Pict_DrawScaledTo(4, -1, pic, &v, 0, 0, 0);
  EXPECT_EQ(t.Pixels().px, Bytes(36, BG));
}

TEST(Scaled, EnlargedFigureWhoseUnscaledBoxIsOffTheTargetIsNotDrawn) {
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"1234", "5678"}, T), T)});
  Target t(8, 8, 8, BG);
  const ImageView v = t.View();
  Pict_DrawScaled(2.0f, pic, &v, -4, 0, 0);  // scaled, columns 4 to 7 would reach the target
  EXPECT_EQ(t.Pixels().px, Bytes(64, BG));
  Pict_DrawScaled(2.0f, pic, &v, -3, 0, 0);
  EXPECT_EQ(t.At(0, 0), 2);
  EXPECT_EQ(t.At(4, 1), 4);
}

TEST(Scaled, ShadowedKeyPixelsMakeACheckerboardFromTheFirstDrawnRow) {
  const int K = 9;
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"999999", "999999", "999999", "123999"}, T), T)});
  for (int y : {0, -1}) {
    SCOPED_TRACE(y);
    Target t(6, 3, 6, BG);
    const ImageView v = t.View();
    Pict_DrawScaledShadowed(K, 1.0f, pic, &v, 0, y, 0);
    // Whatever rows lie above the target, the first drawn row starts on position 0.
    EXPECT_EQ(t.At(0, 0), K);
    EXPECT_EQ(t.At(1, 0), BG);
    EXPECT_EQ(t.At(4, 0), K);
    EXPECT_EQ(t.At(0, 1), BG);
    EXPECT_EQ(t.At(1, 1), K);
    EXPECT_EQ(t.At(5, 1), K);
  }
  // Pixels other than the key are written on every position; positions
  // count from x even when x is off the target.
  Target t(6, 4, 6, BG);
  const ImageView v = t.View();
  Pict_DrawScaledShadowed(K, 1.0f, pic, &v, -1, 0, 0);
  EXPECT_EQ(t.At(0, 3), 2);   // position 1
  EXPECT_EQ(t.At(1, 3), 3);   // position 2
  EXPECT_EQ(t.At(2, 3), K);   // position 3 of the fourth drawn row (parity 1)
  EXPECT_EQ(t.At(3, 3), BG);  // position 4
  EXPECT_EQ(t.At(0, 0), BG);  // position 1 of the first drawn row (parity 0)
  EXPECT_EQ(t.At(1, 0), K);
}

TEST(Scaled, FigurePartlyLeftOfTheTargetIsCutPerRow) {
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"123456", "789abc"}, T), T)});
  for (float s : {1.0f, 1.5f, 0.7f}) {
    SCOPED_TRACE(s);
    Target t(5, 4, 5, BG);
    const ImageView v = t.View();
    Pict_DrawScaled(s, pic, &v, -3, 1, 0);
    EXPECT_EQ(t.GuardDamage(), 0);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(t.At(x, 0), BG) << "column " << x << " of the row above";
    EXPECT_NE(t.At(0, 1), BG);
  }
}

TEST(Scaled, PlainDrawMatchesTheClippedFormInsideTheTarget) {
  std::mt19937 rng(17);
  for (float s : {0.6f, 1.0f, 1.7f}) {
    Picture pic;
    MakePicture(pic, {Encode(RandomFrame(rng, 20, 16), T)});
    Target a(40, 40, 40, BG), b(40, 40, 40, BG);
    const ImageView va = a.View(), vb = b.View();
    Pict_DrawScaledPlain(s, pic, &va, 3, 2, 0);
    Pict_DrawScaled(s, pic, &vb, 3, 2, 0);
    // The plain form writes no tail pixel; otherwise the same pixels.
    const Bytes pa = a.Pixels().px, pb = b.Pixels().px;
    for (std::size_t i = 0; i < pa.size(); ++i) {
      if (s == 1.0f) {
        ASSERT_EQ(pa[i], pb[i]) << i;
      } else {
        ASSERT_TRUE(pa[i] == pb[i] || pa[i] == BG) << s << " at " << i;
      }
    }
    EXPECT_EQ(a.GuardDamage(), 0);
  }
}

}  // namespace
