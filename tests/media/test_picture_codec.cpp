/*
 * Tests the encoding of frames into transparent and opaque runs, their assembly into a V12 image,
 * and the validation and decoding of that image. EncodeImage turns an Image into a header and
 * rows, BuildImage joins such frames with palettes, and Pict_Attach hands the bytes to a Picture
 * from which frames are decoded again. Expected bytes fix the row format, random frames cover the
 * round trip, and a table of damaged images covers rejection. Blocks given to Pict_Attach pass
 * into its ownership even when it fails, so tests hand it copies made by Dup.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "media/le.h"
#include "media/memory.h"
#include "media/picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Pixels of a W x H frame, rows padded to a multiple of 4 bytes.
struct Image {
  // w and h must stay declared before px: members are initialised in declaration order, and the
  // size of px comes from Stride(), which reads w.
  int w = 0, h = 0;
  Bytes px;
  Image(int w_, int h_, std::uint8_t fill) : w(w_), h(h_), px(static_cast<std::size_t>(Stride() * h_), fill) {}
  // Rounds up to the next multiple of 4: widths 9, 10 and 11 all give 12, and 12 stays 12.
  int Stride() const { return (w + 3) & ~3; }
  std::uint8_t& At(int x, int y) { return px[static_cast<std::size_t>(y * Stride() + x)]; }
};

// Header and rows stay apart because Pict_BuildImage takes a pointer to each; tests can also patch
// the header, such as its palette number, before the image is built.
struct Coded {
  std::uint8_t header[16] = {};
  Bytes rows;
};

Coded EncodeImage(const Image& img, int t) {
  Coded c;
  std::uint8_t* rows = Pict_EncodeFrame(c.header, img.px.data(), img.w, img.h, t);
  EXPECT_NE(rows, nullptr);
  if (rows) {
    // The size at the start of the header includes the 16 header bytes, so the rows are that much
    // shorter.
    c.rows.assign(rows, rows + (Le32(c.header) - 16));
    Mem_Free(rows);
  }
  return c;
}

Bytes Row(std::initializer_list<int> v) {
  Bytes b;
  for (int x : v) b.push_back(static_cast<std::uint8_t>(x));
  return b;
}

TEST(PictEncode, FourByThreeWithTransparentMiddleRow) {
  const int T = 5;
  Image img(4, 3, 9);
  img.At(0, 0) = T;
  img.At(0, 2) = T;
  for (int x = 0; x < 4; ++x) img.At(x, 1) = T;
  const Coded c = EncodeImage(img, T);
  EXPECT_EQ(Le32(c.header), 36u);
  EXPECT_EQ(Le16(c.header + 4), 4);
  EXPECT_EQ(Le16(c.header + 6), 3);
  EXPECT_EQ(c.header[10], T);
  EXPECT_EQ(c.header[11], 0);
  EXPECT_EQ(c.header[12], 0);
  // A row is a 16-bit length, then runs of a 16-bit skip, a 16-bit count and the pixels. Here the
  // length 7 covers skip 1, count 3 and three pixels, and does not include its own two bytes.
  const Bytes coded_row = Row({7, 0, 1, 0, 3, 0, 9, 9, 9});
  Bytes want = coded_row;
  // The transparent middle row is just a zero length. It does not count as a top or bottom row, so
  // the frame takes 16 + 9 + 2 + 9 = 36 bytes.
  want.insert(want.end(), {0, 0});
  want.insert(want.end(), coded_row.begin(), coded_row.end());
  EXPECT_EQ(c.rows, want);
}

TEST(PictEncode, WhollyTransparentFrame) {
  const Coded c = EncodeImage(Image(4, 4, 3), 3);
  // All four rows are counted at the top, yet one empty row of two bytes is still written: 16 + 2
  // = 18.
  EXPECT_EQ(Le32(c.header), 18u);
  EXPECT_EQ(c.header[11], 4);
  EXPECT_EQ(c.header[12], 0);
  EXPECT_EQ(c.rows, Row({0, 0}));
}

TEST(PictEncode, WithoutTransparentColourEveryRowIsOneRun) {
  Image img(3, 2, 7);
  img.At(1, 0) = 0;
  // None of these values fits in a byte, so no pixel can match and the 0 in the first row is
  // stored like the others. The stride is 4, but the padding byte is not coded.
  for (int t : {-1, 256, 1000}) {
    const Coded c = EncodeImage(img, t);
    EXPECT_EQ(c.header[11], 0);
    EXPECT_EQ(c.header[12], 0);
    EXPECT_EQ(c.rows, Row({7, 0, 0, 0, 3, 0, 7, 0, 7, 7, 0, 0, 0, 3, 0, 7, 7, 7})) << t;
  }
}

TEST(PictEncode, EdgeCountsStayBelow256) {
  struct Case {
    const char* name;
    int h;
    int first_opaque, last_opaque;  // -1: no opaque row
    int top, bottom;
  };
  // The two counts are single bytes and stop at 255. With 300 transparent rows above and below, 45
  // on each side are left for the row data. A wholly transparent frame fills the top count first
  // and puts the rest in the bottom: 300 rows become 255 and 45.
  const Case cases[] = {
      {"TopAndBottom300", 700, 300, 399, 255, 255},
      {"Exactly255", 600, 255, 344, 255, 255},
      {"WhollyTransparentTall", 300, -1, -1, 255, 45},
      {"WhollyTransparentVeryTall", 700, -1, -1, 255, 255},
      {"WhollyTransparent255", 255, -1, -1, 255, 0},
  };
  for (const Case& k : cases) {
    Image img(6, k.h, 0);
    if (k.first_opaque >= 0)
      for (int y = k.first_opaque; y <= k.last_opaque; ++y) img.At(y % 6, y) = 1;
    const Coded c = EncodeImage(img, 0);
    EXPECT_EQ(c.header[11], k.top) << k.name;
    EXPECT_EQ(c.header[12], k.bottom) << k.name;
  }
}

// Builds a one-palette image from frames and decodes every frame back.
Bytes BuildImage(const std::vector<Coded>& frames, int palettes) {
  std::vector<V12FrameData> fd;
  // Only pointers are stored, so the frames must outlive the build call.
  for (const Coded& c : frames) fd.push_back({c.header, c.rows.data()});
  Bytes pal(768u * static_cast<unsigned>(palettes));
  for (std::size_t i = 0; i < pal.size(); ++i) pal[i] = static_cast<std::uint8_t>(i * 7);
  std::uint32_t size = 0;
  std::uint8_t* img = Pict_BuildImage(fd.data(), static_cast<std::uint16_t>(fd.size()), pal.data(),
                                      static_cast<std::uint32_t>(palettes), &size);
  // Copied into a vector that knows its size, after which the library's block can be freed.
  Bytes out(img, img + size);
  Mem_Free(img);
  return out;
}

// Pict_Attach takes over the block it is given and may release it, so the bytes have to come from
// Mem_Alloc and not from a vector.
std::uint8_t* Dup(const Bytes& b) {
  auto* p = static_cast<std::uint8_t*>(Mem_Alloc(b.size()));
  std::memcpy(p, b.data(), b.size());
  return p;
}

Image RandomFrame(std::mt19937& rng, int w, int h, int t) {
  Image img(w, h, static_cast<std::uint8_t>(t));
  const int style = static_cast<int>(rng() % 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t v;
      switch (style) {
        case 0:  // dithered: alternating transparent and opaque pixels
          // The random value can equal the key, which merely makes that pixel transparent too.
          v = ((x + y) & 1) ? static_cast<std::uint8_t>(t) : static_cast<std::uint8_t>(1 + rng() % 200);
          break;
        case 1:  // sprite: an opaque blob in a transparent field
          // The bounds are strict, so very small frames have no blob and stay wholly transparent.
          v = (x > w / 4 && x < 3 * w / 4 && y > h / 3 && y < 2 * h / 3) ? static_cast<std::uint8_t>(20 + rng() % 3)
                                                                          : static_cast<std::uint8_t>(t);
          break;
        case 2:  // noise including the transparent colour
          v = static_cast<std::uint8_t>(rng() % 4 == 0 ? t : rng());
          break;
        default:  // horizontal stripes of transparent rows
          v = (y % 5 == 0) ? static_cast<std::uint8_t>(t) : static_cast<std::uint8_t>(rng());
      }
      img.At(x, y) = v;
    }
  }
  return img;
}

TEST(PictCodec, RandomFramesRoundTripThroughAPicture) {
  std::mt19937 rng(42);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<Image> src;
    std::vector<int> keys;
    std::vector<Coded> coded;
    const int frames = 1 + static_cast<int>(rng() % 4);
    for (int f = 0; f < frames; ++f) {
      // The first ten trials use widths 9 to 11, which share a stride of 12 with different amounts
      // of padding.
      const int w = trial < 10 ? 9 + static_cast<int>(rng() % 3) : 1 + static_cast<int>(rng() % 70);
      const int h = trial % 10 == 0 ? 600 : 1 + static_cast<int>(rng() % 40);
      const int t = static_cast<int>(rng() % 256);
      src.push_back(RandomFrame(rng, w, h, t));
      if (h == 600) {  // more than 255 transparent rows above and below
        // Keeps rows 280 to 330, leaving at least 280 transparent rows above and 269 below, both
        // beyond what a one-byte count can hold.
        for (int y = 0; y < 600; ++y)
          if (y < 280 || y > 330)
            for (int x = 0; x < w; ++x) src.back().At(x, y) = static_cast<std::uint8_t>(t);
      }
      keys.push_back(t);
      coded.push_back(EncodeImage(src.back(), t));
      // Frames alternate between palettes 0 and 1. The number has to be set before the build and
      // stay below the two palettes passed to it.
      PutLe16(coded.back().header + 8, static_cast<std::uint32_t>(f % 2));
    }
    const Bytes image = BuildImage(coded, 2);
    ASSERT_TRUE(Pict_ValidateImage(image.data(), static_cast<std::uint32_t>(image.size())));
    Picture pic;
    ASSERT_EQ(Pict_Attach(pic, Dup(image), static_cast<std::uint32_t>(image.size())), 0);
    ASSERT_EQ(Pict_FrameCount(pic), frames);
    for (int f = 0; f < frames; ++f) {
      const Image& s = src[static_cast<std::size_t>(f)];
      ASSERT_EQ(Pict_GetFrameWidth(pic, static_cast<std::uint32_t>(f)), s.w);
      ASSERT_EQ(Pict_GetFrameHeight(pic, static_cast<std::uint32_t>(f)), s.h);
      EXPECT_EQ(Pict_FramePalette(pic, static_cast<std::uint32_t>(f)), pic.palettes + 768 * (f % 2));
      // Decode onto the key colour: transparent pixels stay as the key.
      const int t = keys[static_cast<std::size_t>(f)];
      // Decoded rows are s.w bytes apart without padding, while the source uses its stride. At
      // width 9, pixel (0,1) is at index 9 here and at 12 in px.
      Bytes out(static_cast<std::size_t>(s.w * s.h), static_cast<std::uint8_t>(t));
      Pict_DecodeFrame(out.data(), Pict_FrameHeader(pic, static_cast<std::uint32_t>(f)),
                       Pict_FrameRows(pic, static_cast<std::uint32_t>(f)));
      for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
          ASSERT_EQ(out[static_cast<std::size_t>(y * s.w + x)], s.px[static_cast<std::size_t>(y * s.Stride() + x)])
              << "trial " << trial << " frame " << f << " at " << x << "," << y;
    }
  }
}

TEST(PictCodec, DecodeLeavesTransparentPixelsAlone) {
  Image img(5, 3, 0);
  img.At(2, 1) = 8;
  const Coded c = EncodeImage(img, 0);
  EXPECT_EQ(c.header[11], 1);
  EXPECT_EQ(c.header[12], 1);
  // The background differs from the key 0, so a decoder that wrote the key instead of skipping
  // would be noticed.
  Bytes out(15, 0xEE);
  Pict_DecodeFrame(out.data(), c.header, c.rows.data());
  Bytes want(15, 0xEE);
  // Pixel (2,1) in rows of five: 1 * 5 + 2 = 7.
  want[7] = 8;
  EXPECT_EQ(out, want);
}

// A valid two-frame image to damage.
Bytes SampleImage() {
  // This frame has one coded row with five single-pixel runs, one transparent row above and two
  // below. The other has no key, two full rows and palette 1, and the damage cases count on these
  // numbers.
  Image a(9, 4, 0);
  for (int x = 0; x < 9; x += 2) a.At(x, 1) = 3;
  Image b(2, 2, 1);
  std::vector<Coded> frames = {EncodeImage(a, 0), EncodeImage(b, -1)};
  PutLe16(frames[1].header + 8, 1);
  return BuildImage(frames, 2);
}

struct Damage {
  const char* name;
  void (*apply)(Bytes&);
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Frame offsets are read from the table at byte 8, four bytes each, so the damage cases need not
// hard-code where a frame starts.
std::uint32_t Frame0(const Bytes& b) { return Le32(b.data() + 8); }
std::uint32_t Frame1(const Bytes& b) { return Le32(b.data() + 12); }

class PictValidate : public ::testing::TestWithParam<Damage> {};

TEST_P(PictValidate, RejectsDamagedImage) {
  Bytes img = SampleImage();
  // Proves the sample valid first, so that the rejection below can only come from the damage.
  ASSERT_TRUE(Pict_ValidateImage(img.data(), static_cast<std::uint32_t>(img.size())));
  GetParam().apply(img);
  EXPECT_FALSE(Pict_ValidateImage(img.data(), static_cast<std::uint32_t>(img.size())));
  // Attach releases the rejected block and keeps the picture as it was.
  Picture pic;
  EXPECT_EQ(Pict_Attach(pic, Dup(img), static_cast<std::uint32_t>(img.size())), -1);
  EXPECT_EQ(pic.data, nullptr);
  EXPECT_EQ(Pict_FrameCount(pic), 0);
}

// Offsets are relative to a frame: 4 is the width, 8 the palette, 11 and 12 the top and bottom
// counts, and 16 the first row with its length, skip at +2 and count at +4. Bottom 4 plus top 1
// exceeds the height 4. Top 0 asks for two rows where one is stored. Count 1, or width 3, leaves
// the runs of the second frame short of its width. An offset of size - 4 has no room for a header.
INSTANTIATE_TEST_SUITE_P(
    Damaged, PictValidate,
    ::testing::Values(
        Damage{"Magic", [](Bytes& b) { b[2] = '3'; }},
        Damage{"Truncated", [](Bytes& b) { b.resize(b.size() - 1); }},
        Damage{"FrameCountTooLarge", [](Bytes& b) { PutLe16(b.data() + 6, 900); }},
        Damage{"OffsetPastEnd", [](Bytes& b) { PutLe32(b.data() + 12, static_cast<std::uint32_t>(b.size() - 4)); }},
        Damage{"OffsetIntoOffsets", [](Bytes& b) { PutLe32(b.data() + 8, 4); }},
        Damage{"FrameSizePastEnd", [](Bytes& b) { PutLe32(b.data() + Frame1(b), 1000); }},
        Damage{"FrameSizeBelowHeader", [](Bytes& b) { PutLe32(b.data() + Frame1(b), 8); }},
        Damage{"PaletteNumberOutside", [](Bytes& b) { PutLe16(b.data() + Frame1(b) + 8, 2); }},
        Damage{"TopPlusBottomAboveHeight", [](Bytes& b) { b[Frame0(b) + 12] = 4; }},
        Damage{"MoreRowsThanData", [](Bytes& b) { b[Frame0(b) + 11] = 0; }},
        Damage{"RowLengthPastFrame", [](Bytes& b) { PutLe16(b.data() + Frame0(b) + 16, 400); }},
        Damage{"RunsShortOfWidth", [](Bytes& b) { PutLe16(b.data() + Frame1(b) + 16 + 4, 1); }},
        Damage{"SkipBeyondWidth", [](Bytes& b) { PutLe16(b.data() + Frame0(b) + 16 + 2, 20); }},
        Damage{"WidthWider", [](Bytes& b) { PutLe16(b.data() + Frame1(b) + 4, 3); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(Picture, EmptyPictureAndOutOfRangeFramesGiveNothing) {
  Picture pic;
  EXPECT_EQ(Pict_FrameCount(pic), 0);
  EXPECT_EQ(Pict_FrameHeader(pic, 0), nullptr);
  EXPECT_EQ(Pict_FramePalette(pic, 0), nullptr);
  EXPECT_EQ(Pict_GetFrameWidth(pic, 0), 0);
  const Bytes img = SampleImage();
  ASSERT_EQ(Pict_Attach(pic, Dup(img), static_cast<std::uint32_t>(img.size())), 0);
  EXPECT_NE(Pict_FrameHeader(pic, 1), nullptr);
  // Frame 2 is the first number past the end of a two-frame picture.
  for (std::uint32_t n : {2u, 3u, 0xFFFFu}) {
    EXPECT_EQ(Pict_FrameHeader(pic, n), nullptr);
    EXPECT_EQ(Pict_FrameRows(pic, n), nullptr);
    EXPECT_EQ(Pict_FramePalette(pic, n), nullptr);
    EXPECT_EQ(Pict_GetFrameWidth(pic, n), 0);
    EXPECT_EQ(Pict_GetFrameHeight(pic, n), 0);
  }
  // A null block is refused, and the picture attached before keeps its two frames.
  EXPECT_EQ(Pict_Attach(pic, nullptr, 100), -1);
  EXPECT_EQ(Pict_FrameCount(pic), 2);
  Pict_Free(pic);
  EXPECT_EQ(pic.data, nullptr);
  EXPECT_EQ(pic.size, 0u);
}

TEST(Picture, CreateEmptyWritesAHeaderWithoutFrames) {
  Picture pic;
  ASSERT_EQ(Pict_CreateEmpty(pic, 64), 0);
  EXPECT_EQ(std::memcmp(pic.data, "V12\0\0\0\0\0", 8), 0);
  EXPECT_EQ(Pict_FrameCount(pic), 0);
  EXPECT_EQ(pic.size, 64u);
  // Four bytes cannot hold the 8-byte header checked above.
  EXPECT_EQ(Pict_CreateEmpty(pic, 4), -1);
  // Makes the next allocation fail. The setting outlives the call, so it is switched off with -1
  // at the end; the checks between use EXPECT, which does not leave the test early and skip that.
  Mem_FailAllocationAfter(0);
  OutOfMemoryFlag = 0;
  EXPECT_EQ(Pict_CreateEmpty(pic, 64), -1);
  EXPECT_EQ(OutOfMemoryFlag & 1, 1);
  Mem_FailAllocationAfter(-1);
}

}  // namespace
