/*
 * Checks the packed YCbCr picture format and the 24-bit RgbImage that it and BMP files load into.
 * The run-length and colour steps are tested first on small buffers with worked values. The file
 * tests then save an image, which also rewrites the caller's pixels to their decoded form, and
 * expect loading to give those same bytes. Damage tests change one thing in a valid file and
 * expect -1 with no image block attached. The last part covers block sizes, BMP row order, drawing
 * by origin and word fills.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "media/bmp24.h"
#include "media/le.h"
#include "media/ycbcr.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A scratch folder for the files of one test.
class YccFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name together keep tests apart, even when several test processes run
    // at once.
    dir_ = fs::temp_directory_path() / ("zrn_ycc_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // A file that cannot be opened gives an empty vector, so callers check the size before reading
  // header fields.
  Bytes Read(const std::string& path) const {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
  }
  void Write(const std::string& path, const Bytes& b) const {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }

 private:
  fs::path dir_;
};

// 24-bit pixels, rows padded to a multiple of 4 bytes.
struct Image24 {
  // stride is declared before px because members are initialised in declaration order and the size
  // of px depends on it.
  int w, h, stride;
  Bytes px;
  // Rounds the row up to 4 bytes: a width of 5 needs 15 bytes and gets 16, a width of 7 needs 21
  // and gets 24. The buffer starts as zeros, so padding is defined.
  Image24(int w_, int h_) : w(w_), h(h_), stride((w_ * 3 + 3) / 4 * 4), px(static_cast<std::size_t>(stride * h_), 0) {}
  std::uint8_t* At(int x, int y) { return px.data() + y * stride + x * 3; }
  // Takes blue, green, red in memory order. After Ycc_FromRgb the same three bytes hold Cr, Cb and
  // Y.
  void Set(int x, int y, int b, int g, int r) {
    std::uint8_t* p = At(x, y);
    p[0] = static_cast<std::uint8_t>(b);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(r);
  }
  Bytes Pixel(int x, int y) { return Bytes(At(x, y), At(x, y) + 3); }
};

// Checks both directions against fixed bytes. A run is the value, the escape, then the number of
// further repeats; a count byte of 255 means another count follows.
TEST(YccRle, RunLengthVectors) {
  struct Case {
    const char* name;
    Bytes plain;
    std::uint8_t escape;
    Bytes packed;
  };
  // 300 values are 1 + 255 + 44. For 256 the count of 255 uses up the run, so a 0 must follow to
  // end it. Runs start at four values, since three cost as many bytes written out as packed.
  const Case cases[] = {
      {"300 equal Y values", Bytes(300, 17), YCC_ESCAPE_Y, {17, 255, 255, 44}},
      {"255 repeats end with a zero count", Bytes(256, 3), YCC_ESCAPE_Y, {3, 255, 255, 0}},
      {"4 equal chroma values", Bytes(4, 0xF0), YCC_ESCAPE_CHROMA, {0xF0, 128, 3}},
      {"3 equal values are written out", Bytes(3, 9), YCC_ESCAPE_CHROMA, {9, 9, 9}},
      {"mixed", {1, 2, 2, 3, 3, 3, 3, 4}, YCC_ESCAPE_Y, {1, 2, 2, 3, 255, 3, 4}},
      {"empty", {}, YCC_ESCAPE_Y, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The extra byte gives the empty case a real buffer to point at.
    Bytes out(c.plain.size() + 1);
    const std::uint32_t n = Ycc_RleEncode(c.plain.data(), out.data(), static_cast<std::uint32_t>(c.plain.size()), c.escape);
    out.resize(n);
    EXPECT_EQ(out, c.packed);
    Bytes back(c.plain.size() + 8, 0xEE);
    // The last argument is the output capacity, here exactly the plain size, so a correct stream
    // must fill it and no more.
    EXPECT_EQ(Ycc_RleDecode(c.packed.data(), back.data(), static_cast<std::uint32_t>(c.packed.size()), c.escape,
                            static_cast<std::uint32_t>(c.plain.size())),
              c.plain.size());
    EXPECT_EQ(Bytes(back.begin(), back.begin() + static_cast<std::ptrdiff_t>(c.plain.size())), c.plain);
  }
}

TEST(YccRle, DecodeStopsAtItsCapacity) {
  // The stream describes 521 values, but the capacity passed below is 16. The 0xEE filler shows
  // whether the decoder wrote past it.
  const Bytes packed = {5, 255, 255, 255, 10};  // 1 + 255 + 255 + 10 values
  Bytes out(20, 0xEE);
  EXPECT_EQ(Ycc_RleDecode(packed.data(), out.data(), static_cast<std::uint32_t>(packed.size()), 255, 16), 16u);
  EXPECT_EQ(out[15], 5);
  EXPECT_EQ(out[16], 0xEE);
}

TEST(YccColour, GreyStaysGrey) {
  Image24 img(2, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) img.Set(x, y, 100, 100, 100);
  }
  // Converts in place. Grey has no chroma, so both chroma bytes become 0 and Y carries the value.
  Ycc_FromRgb(img.px.data(), 2, 2, img.stride);
  EXPECT_EQ(img.Pixel(1, 1), Bytes({0, 0, 100}));  // Cr, Cb, Y
  Ycc_ToRgb(img.px.data(), 2, 2, img.stride);
  EXPECT_EQ(img.Pixel(1, 1), Bytes({100, 100, 100}));
}

TEST(YccColour, ChromaIsAveragedPerBlock) {
  Image24 img(2, 2);
  img.Set(0, 0, 0, 0, 0);
  std::uint8_t* p = img.At(0, 0);
  // Chroma bytes are signed. The Cb sum is 10 - 3 + 4 - 4 = 7; read as unsigned bytes it would be
  // 519 and give a wrong average.
  const int cb[4] = {10, -3, 4, -4}, cr[4] = {-7, -7, -7, -6};
  for (int i = 0; i < 4; ++i) {
    p = img.At(i % 2, i / 2);
    p[0] = static_cast<std::uint8_t>(cr[i]);
    p[1] = static_cast<std::uint8_t>(cb[i]);
  }
  Ycc_AverageChroma(img.px.data(), 2, 2, img.stride);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<std::int8_t>(img.At(i % 2, i / 2)[1]), 1);   // 7 / 4
    // -27 / 4 is -6.75. An arithmetic shift or a floor would give -7, so this pins division that
    // truncates.
    EXPECT_EQ(static_cast<std::int8_t>(img.At(i % 2, i / 2)[0]), -6);  // -27 / 4, toward zero
  }
}

TEST_F(YccFiles, SaveThenLoadGivesTheExpectedPixels) {
  // A 4 x 2 image: a red block on the left, grey 101 on the right.
  Image24 img(4, 2);
  for (int y = 0; y < 2; ++y) {
    img.Set(0, y, 0, 0, 200);
    img.Set(1, y, 0, 0, 201);
    img.Set(2, y, 101, 101, 101);
    img.Set(3, y, 101, 101, 101);
  }
  const std::string path = Path("red.ycc");
  // Returns the size of the three planes without the header, and replaces img with the pixels a
  // loader will produce. The checks below therefore read img as output.
  const std::uint32_t total = Ycc_Save(path.c_str(), img.px.data(), 4, 2, img.stride);
  // Red 200: Y 59, Cb -33, Cr 100 -> R 199, G 0 (59 + 11.36 - 71.39 < 0), B 0.
  EXPECT_EQ(img.Pixel(0, 0), Bytes({0, 0, 199}));
  EXPECT_EQ(img.Pixel(1, 1), Bytes({0, 0, 199}));
  // Grey 101 loses its lowest bit.
  EXPECT_EQ(img.Pixel(3, 0), Bytes({100, 100, 100}));

  const Bytes file = Read(path);
  ASSERT_GE(file.size(), YCC_HEADER_SIZE);
  // The header holds 16-bit width and height, then the 32-bit packed sizes of the Y, Cb and Cr
  // planes at offsets 4, 8 and 12.
  EXPECT_EQ(Le16(file.data()), 4);
  EXPECT_EQ(Le16(file.data() + 2), 2);
  const std::uint32_t ys = Le32(file.data() + 4), cbs = Le32(file.data() + 8), crs = Le32(file.data() + 12);
  EXPECT_EQ(total, ys + cbs + crs);
  EXPECT_EQ(file.size(), YCC_HEADER_SIZE + total);
  // Two blocks: two Cb and two Cr values, stored as they are.
  EXPECT_EQ(cbs, 2u);
  EXPECT_EQ(crs, 2u);
  // Cb starts straight after the packed Y plane, so its offset depends on ys. The left block's
  // value comes first, then 0 for the grey block.
  EXPECT_EQ(Bytes(file.begin() + 16 + ys, file.begin() + 16 + ys + 2),
            Bytes({static_cast<std::uint8_t>(-33), 0}));
  EXPECT_EQ(Bytes(file.begin() + 16 + ys + 2, file.end()), Bytes({100, 0}));

  RgbImage loaded;
  ASSERT_EQ(Rgb_LoadPacked(loaded, path.c_str()), 0);
  ASSERT_EQ(loaded.width, 4);
  ASSERT_EQ(loaded.height, 2);
  ASSERT_EQ(loaded.stride, img.stride);
  for (int y = 0; y < 2; ++y) {
    // 12 bytes are four pixels of three bytes, the full stride for this width.
    EXPECT_EQ(Bytes(loaded.pixels + y * loaded.stride, loaded.pixels + y * loaded.stride + 12),
              Bytes(img.At(0, y), img.At(0, y) + 12));
  }
}

TEST_F(YccFiles, RandomImagesLoadAsSaved) {
  // A fixed seed keeps the generator's number sequence the same on each run, so a failure can be
  // repeated.
  std::mt19937 rng(3);
  // Odd sizes leave pixels outside the 2 x 2 blocks; 1 x 1 has no complete block at all.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{16, 10}, {7, 5}, {1, 1}, {2, 9}, {33, 2}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Image24 img(w, h);
    // Smooth areas with some noise, so that runs and single values both occur.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // A checkerboard of tiles 4 pixels wide and 3 high alternates one flat colour with noise.
        const bool flat = (x / 4 + y / 3) % 2 == 0;
        img.Set(x, y, flat ? 60 : static_cast<int>(rng() % 256), flat ? 120 : static_cast<int>(rng() % 256),
                flat ? 180 : static_cast<int>(rng() % 256));
      }
    }
    const std::string path = Path("random.ycc");
    ASSERT_GT(Ycc_Save(path.c_str(), img.px.data(), w, h, img.stride), 0u);
    RgbImage loaded;
    ASSERT_EQ(Rgb_LoadPacked(loaded, path.c_str()), 0);
    for (int y = 0; y < h; ++y) {
      // Compares w * 3 bytes and leaves out the row padding, which is not part of the picture.
      ASSERT_EQ(Bytes(loaded.pixels + y * loaded.stride, loaded.pixels + y * loaded.stride + w * 3),
                Bytes(img.At(0, y), img.At(0, y) + w * 3))
          << "row " << y;
    }
    // Pixels outside every 2 x 2 block come back grey.
    if (w % 2) {
      // For a width of 7 the blocks cover columns 0 to 5, so column 6 has no stored chroma and its
      // three bytes must be equal. img already holds the decoded pixels here.
      const Bytes p = img.Pixel(w - 1, 0);
      EXPECT_EQ(p[0], p[1]);
      EXPECT_EQ(p[1], p[2]);
    }
  }
}

TEST_F(YccFiles, DamagedPackedFilesAreRejected) {
  // A valid 4 x 2 file to damage.
  Image24 img(4, 2);
  for (int x = 0; x < 4; ++x) img.Set(x, 0, 10 * x, 20, 30);
  const std::string good = Path("good.ycc");
  ASSERT_GT(Ycc_Save(good.c_str(), img.px.data(), 4, 2, img.stride), 0u);
  const Bytes base = Read(good);
  // The packed length of the original Y plane, needed below to find where the chroma planes start.
  const std::uint32_t ys = Le32(base.data() + 4);

  // The file with its Y plane replaced by `y`: the header, `y`, the other
  // planes, sized once and copied into place.
  auto withYPlane = [ys](const Bytes& b, const Bytes& y) {
    Bytes out(16 + y.size() + (b.size() - 16 - ys));
    std::copy(b.begin(), b.begin() + 16, out.begin());
    PutLe32(out.data() + 4, static_cast<std::uint32_t>(y.size()));
    std::copy(y.begin(), y.end(), out.begin() + 16);
    std::copy(b.begin() + 16 + ys, b.end(), out.begin() + 16 + static_cast<std::ptrdiff_t>(y.size()));
    return out;
  };
  struct Case {
    const char* name;
    // Takes the bytes by value, so each case damages its own copy and base stays intact.
    std::function<Bytes(Bytes)> damage;
  };
  // 0xFFFFFFF0 plus the 16 header bytes wraps to 0 in 32 bits, so a size check done in 32 bits
  // would miss it. Height 1 leaves room for 4 pixels and height 4 asks for 16, while the Y plane
  // holds 8. The last case ends on an escape with no count after it.
  const Case cases[] = {
      {"shorter than the header", [](Bytes b) { b.resize(15); return b; }},
      {"Y plane larger than the file", [](Bytes b) { PutLe32(b.data() + 4, 0xFFFFFFF0u); return b; }},
      {"plane sizes adding past the file", [](Bytes b) { PutLe32(b.data() + 12, Le32(b.data() + 12) + 1); return b; }},
      {"width above 32767", [](Bytes b) { PutLe16(b.data(), 0x8000); return b; }},
      {"more pixels than the plane", [](Bytes b) { PutLe16(b.data() + 2, 1); return b; }},
      {"fewer pixels than the plane", [](Bytes b) { PutLe16(b.data() + 2, 4); return b; }},
      {"a run past the plane's end",
       [&withYPlane](Bytes b) {
         // The Y plane: one value repeated 1000 times.
         return withYPlane(b, {7, 255, 255, 255, 255, 255, 0});
       }},
      {"counts cut off at the end",
       [&withYPlane](Bytes b) { return withYPlane(b, {7, 255}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("bad.ycc");
    Write(path, c.damage(base));
    RgbImage loaded;
    EXPECT_EQ(Rgb_LoadPacked(loaded, path.c_str()), -1);
    // A failed load must not leave a partly filled image attached.
    EXPECT_EQ(loaded.info, nullptr);
  }
  RgbImage missing;
  EXPECT_EQ(Rgb_LoadPacked(missing, Path("none.ycc").c_str()), -1);
}

TEST_F(YccFiles, SaveFailsWithoutAFile) {
  Image24 img(2, 2);
  for (int i = 0; i < 4; ++i) img.Set(i % 2, i / 2, 0, 0, 201);
  // The folder does not exist, so opening fails and the result is 0, yet the pixels are still
  // converted in place.
  EXPECT_EQ(Ycc_Save(Path("no_such_folder/x.ycc").c_str(), img.px.data(), 2, 2, img.stride), 0u);
  EXPECT_EQ(img.Pixel(0, 0)[2], 199);  // converted as the file would have decoded
  EXPECT_EQ(Ycc_Save(Path("zero.ycc").c_str(), img.px.data(), 0, 2, img.stride), 0u);
}

// ---------------------------------------------------------------------------
// RgbImage and 24-bit BMP files

TEST(RgbImage, CreateSizesTheBlock) {
  RgbImage img;
  // The expected sizes here fit (w + w % 4) * 3 * h: (5 + 1) * 3 * 2 = 36, although two rows of 16
  // bytes take 32. Code that needs the row length must use stride, not this size divided by the
  // height.
  EXPECT_EQ(Rgb_Create(img, 5, 2), 36);
  EXPECT_EQ(img.stride, 16);
  EXPECT_EQ(img.pixels, img.info + 40);
  EXPECT_EQ(Le32(img.info), 40u);
  // In a Windows bitmap header a negative height means the top row comes first, so pixels points
  // at row 0.
  EXPECT_EQ(static_cast<std::int32_t>(Le32(img.info + 8)), -2);
  EXPECT_EQ(Le16(img.info + 14), 24);
  EXPECT_EQ(Le32(img.info + 20), 36u);
  EXPECT_EQ(Rgb_Create(img, -1, 2), -1);
  EXPECT_EQ(Rgb_Create(img, 40000, 2), -1);
  EXPECT_EQ(Rgb_Create(img, 10922, 1), -1);  // a stride of 32,768 bytes does not fit
  // 10921 * 3 = 32763 rounds up to a stride of 32764, the largest multiple of 4 below 32768.
  EXPECT_EQ(Rgb_Create(img, 10921, 1), 10922 * 3);
  EXPECT_EQ(img.stride, 32764);
  ASSERT_EQ(Rgb_Create(img, 5, 2), 36);
  EXPECT_EQ(img.width, 5);  // a failed create keeps the image
}

// Builds a BMP in memory: a 14-byte file header, a 40-byte info header, then the rows. The pixel
// callback gets top-down coordinates although the rows are stored from the bottom up.
Bytes BmpFile(int w, int h, int bits, const std::function<Bytes(int, int)>& pixel) {
  const int stride = (w * 3 + 3) / 4 * 4;
  Bytes f(54, 0);
  f[0] = 'B';
  f[1] = 'M';
  PutLe32(f.data() + 2, static_cast<std::uint32_t>(54 + stride * h));
  PutLe32(f.data() + 10, 54);
  PutLe32(f.data() + 14, 40);
  PutLe32(f.data() + 18, static_cast<std::uint32_t>(w));
  PutLe32(f.data() + 22, static_cast<std::uint32_t>(h));
  PutLe16(f.data() + 26, 1);
  PutLe16(f.data() + 28, static_cast<std::uint32_t>(bits));
  for (int row = h - 1; row >= 0; --row) {  // bottom row first
    Bytes line;
    for (int x = 0; x < w; ++x) {
      const Bytes p = pixel(x, row);
      line.insert(line.end(), p.begin(), p.end());
    }
    // Pads with zeros to the 24-bit stride whatever bits says. The 8-bit case thus has as many
    // bytes as a 24-bit file of its size, so missing data cannot be why it is rejected.
    line.resize(static_cast<std::size_t>(stride), 0);
    f.insert(f.end(), line.begin(), line.end());
  }
  return f;
}

// Gives a distinct pixel for each position in these small images, so swapped rows, columns or
// channels show up.
Bytes PixelOf(int x, int y) {
  return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x * 16 + y)};
}

TEST_F(YccFiles, BmpLoadsTopDown) {
  const std::string path = Path("a.bmp");
  // Three pixels take 9 bytes of a 12-byte row, so the loader must also step over padding.
  Write(path, BmpFile(3, 3, 24, PixelOf));
  RgbImage img;
  ASSERT_EQ(Rgb_LoadBmp(img, path.c_str()), 0);
  EXPECT_EQ(img.width, 3);
  EXPECT_EQ(img.height, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(Bytes(img.pixels + y * img.stride + x * 3, img.pixels + y * img.stride + x * 3 + 3), PixelOf(x, y));
    }
  }
}

TEST_F(YccFiles, DamagedBmpFilesAreRejected) {
  struct Case {
    const char* name;
    Bytes file;
  };
  Bytes negative = BmpFile(2, 2, 24, PixelOf);
  // A negative height marks a top-down BMP, which this loader refuses.
  PutLe32(negative.data() + 22, static_cast<std::uint32_t>(-2));
  Bytes huge = BmpFile(2, 2, 24, PixelOf);
  // Three times this width does not fit in 32 bits, so the stride calculation must not be trusted
  // before the width is checked.
  PutLe32(huge.data() + 18, 0x7FFFFFFF);
  Bytes zero = BmpFile(2, 2, 24, PixelOf);
  PutLe32(zero.data() + 18, 0);
  Bytes tall = BmpFile(2, 2, 24, PixelOf);
  PutLe32(tall.data() + 22, 3);  // one row more than the file holds
  Bytes headers_only = BmpFile(2, 2, 24, PixelOf);
  // Keeps the 14-byte file header and 26 of the 40 info header bytes.
  headers_only.resize(40);
  const Case cases[] = {
      {"8-bit", BmpFile(4, 2, 8, [](int, int) { return Bytes{1}; })},
      {"negative height", negative},
      {"huge width", huge},
      {"zero width", zero},
      {"pixels missing", tall},
      {"cut inside the headers", headers_only},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("bad.bmp");
    Write(path, c.file);
    RgbImage img;
    EXPECT_EQ(Rgb_LoadBmp(img, path.c_str()), -1);
    EXPECT_EQ(img.info, nullptr);
  }
  RgbImage img;
  EXPECT_EQ(Rgb_LoadBmp(img, Path("missing.bmp").c_str()), -1);
}

TEST(RgbImage, DrawPlacesTheImageByItsOrigin) {
  RgbImage img;
  ASSERT_EQ(Rgb_Create(img, 4, 3), 36);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = img.pixels + y * img.stride + x * 3;
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      // A constant red keeps each image pixel different from the target's zero fill, even at (0,
      // 0).
      p[2] = 0x80;
    }
  }
  // The origin is where image pixel (0, 0) lies in target coordinates, so target (11, 21) shows
  // pixel (11 - 10, 21 - 20) = (1, 1).
  Rgb_SetOrigin(img, 10, 20);
  gdi_test::DibDc target(32, -32, 32);
  target.Fill(0);
  // The window rectangle (11, 21)-(13, 23) shows image pixels (1, 1)-(2, 2).
  Rgb_Draw(img, target.dc(), 11, 21, 2, 2);
  // Read as 0xRRGGBB: red 0x80, green y = 1, blue x = 1.
  EXPECT_EQ(target.At(11, 21), 0x800101u);
  EXPECT_EQ(target.At(12, 22), 0x800202u);
  // Columns 10 and 13 lie within the image but outside the window rectangle, so they must keep the
  // fill.
  EXPECT_EQ(target.At(10, 21), 0u);
  EXPECT_EQ(target.At(13, 21), 0u);
  RgbImage none;
  Rgb_Draw(none, target.dc(), 0, 0, 4, 4);  // nothing without an image
  EXPECT_EQ(target.At(0, 0), 0u);
}

TEST(RgbImage, Fill32SetsWholeWords) {
  RgbImage img;
  ASSERT_EQ(Rgb_Create(img, 2, 2), 24);  // 12 pixel bytes, stride 8
  Rgb_Fill32(img, 0x04030201);
  // The word is stored low byte first. The fill covers 2 * 2 * 3 = 12 bytes, three words counted
  // without row padding, so byte 12 stays 0.
  EXPECT_EQ(Bytes(img.pixels, img.pixels + 12), Bytes({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));
  EXPECT_EQ(img.pixels[12], 0);
}

}  // namespace
