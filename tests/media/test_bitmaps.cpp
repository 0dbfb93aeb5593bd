// Memory bitmaps, their BMP files, the 256-colour loader and the bitmap
// file reader of the drawing routines, including damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/blit.h"
#include "media/bmp8.h"
#include "media/gdi_draw.h"
#include "media/membitmap.h"
#include "media/memory.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "tests/media/media_test_util.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using media_test::Bytes;

// The loader's image and the allocation failure setting outlive a test, so both are reset here
// before the folder is removed; otherwise one test could change the outcome of the next.
class BitmapTest : public media_test::TempFolder {
 protected:
  void TearDown() override {
    Bmp8_Free();
    Mem_FailAllocationAfter(-1);
    TempFolder::TearDown();
  }
};

// Stores the value low byte first, as BMP headers need on any host. The four bytes must already
// exist in the vector.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A BMP file: headers, colour table of `colours` entries, pixel bytes.
Bytes MakeBmp(int width, int height, int bits, int colours, std::size_t pixel_bytes, std::uint32_t image_size = 0) {
  // 14 bytes of file header, 40 of info header, 4 per colour, then exactly the pixel bytes asked
  // for. The count is not checked against width and height, which lets a case leave rows short.
  Bytes b(14 + 40 + static_cast<std::size_t>(colours) * 4 + pixel_bytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  // Pixels start right after the colour table: 1078 for 256 colours, 54 for none.
  Put32(b, 10, static_cast<std::uint32_t>(14 + 40 + colours * 4));
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(width));
  Put32(b, 22, static_cast<std::uint32_t>(height));
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<std::uint16_t>(bits));
  Put32(b, 34, image_size);
  // A count of 0 in an 8-bit file means the full table, so 256 is written that way; other counts
  // are stored as they are.
  Put32(b, 46, static_cast<std::uint32_t>(colours == 256 ? 0 : colours));
  for (int i = 0; i < colours; ++i) {
    const std::size_t at = 54 + static_cast<std::size_t>(i) * 4;
    // Table entries are stored blue, green, red, unused. Entry 100 becomes blue 100, green 155,
    // red 50.
    b[at] = static_cast<std::uint8_t>(i);
    b[at + 1] = static_cast<std::uint8_t>(255 - i);
    b[at + 2] = static_cast<std::uint8_t>(i / 2);
  }
  for (std::size_t i = 0; i < pixel_bytes; ++i) b[b.size() - pixel_bytes + i] = static_cast<std::uint8_t>(i * 7);
  return b;
}

// Takes the file by value, so shortening it leaves the caller's copy whole.
Bytes Cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

TEST_F(BitmapTest, MemoryBitmapIsBottomUpWithStaticColours) {
  MemBitmap m;
  MemBmp_CreateDC(m, 42);
  std::uint8_t* bits = MemBmp_Create(m, 30, 12, 1);
  ASSERT_NE(bits, nullptr);
  // Rows are padded to a multiple of 4 bytes, so a width of 30 becomes 32. The header reports the
  // padded width too, and 32 * 12 gives the 384 bytes of image.
  EXPECT_EQ(MemBmp_GetStride(m), 32);
  EXPECT_EQ(MemBmp_GetHeight(m), 12);
  EXPECT_EQ(m.palette, nullptr);  // depth 1: no palette
  auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(m.info));
  EXPECT_EQ(h->biSizeImage, 384u);
  EXPECT_EQ(h->biWidth, 32);
  EXPECT_EQ(h->biHeight, 12);
  GlobalUnlock(m.info);
  // The 20 static colours are split over both ends of the table: entries 0 to 9 go to slots 0 to
  // 9, entries 10 to 19 to slots 246 to 255.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(m.colours[i].rgbRed, MemBmpStaticColours[i].peRed) << i;
    EXPECT_EQ(m.colours[246 + i].rgbBlue, MemBmpStaticColours[10 + i].peBlue) << i;
  }
  EXPECT_EQ(m.colours[9].rgbRed, 166);
  EXPECT_EQ(m.colours[246].rgbBlue, 240);

  MemBmp_Fill(m, 14);
  for (int i = 0; i < 384; ++i) ASSERT_EQ(bits[i], 14);
  // Image row 0 is the last row in memory: the DC sees it at the top.
  bits[11 * 32 + 3] = 0;
  // The bitmap has to be selected into the DC for GetPixel to read it. The earlier object is put
  // back afterwards, so the bitmap does not stay selected.
  HGDIOBJ old = SelectObject(m.dc, m.bitmap);
  EXPECT_EQ(GetPixel(m.dc, 3, 0), RGB(0, 0, 0));
  SelectObject(m.dc, old);

  RGBQUAD anything{1, 2, 3, 0};
  // The last two arguments bound the search, so a range of one slot returns that slot however far
  // off its colour is.
  EXPECT_EQ(MemBmp_NearestColor(m, anything, 77, 77), 77);
  EXPECT_EQ(MemBmp_NearestColor(m, RGBQUAD{255, 255, 255, 0}, 200, 255), 255);

  EXPECT_EQ(MemBmp_Create(m, 0, 12, 1), nullptr);
  EXPECT_EQ(MemBmp_Create(m, 40000, 12, 1), nullptr);
}

TEST_F(BitmapTest, DepthEightMakesAPaletteFromTheTable) {
  MemBitmap m;
  MemBmp_CreateDC(m, 0);
  ASSERT_NE(MemBmp_Create(m, 8, 2, 0), nullptr);
  EXPECT_EQ(MemBmpDepth, 8);
  ASSERT_NE(m.palette, nullptr);
  // PC_RESERVED marks an entry whose colour may change later, so other programs' colours are not
  // matched to it. Slot 5 is one of the static colours and carries no flag.
  EXPECT_EQ(m.log_palette.entries[100].peFlags, PC_RESERVED);
  EXPECT_EQ(m.log_palette.entries[5].peFlags, 0);
  // The arguments are index, red, green, blue, so blue ends up as 7.
  MemBmp_SetColor(m, 100, 9, 8, 7);
  std::uint8_t r, g, b;
  MemBmp_GetColor(m, 100, &r, &g, &b);
  EXPECT_EQ(r, 9);
  EXPECT_EQ(m.colours[100].rgbBlue, 7);

  // 5-6-5 conversion through the colour values, keyed.
  MemBmp_Fill(m, 100);
  m.bits[0] = 5;  // bottom row, first pixel: image row 1
  std::vector<std::uint16_t> target(8 * 2, 0xAAAA);
  Rgb16View view{target.data(), 0, 0, 8, 2, 0};
  MemBmp_ToRgb565(m, &view, 0, 0, 5);
  // Traced with 9, 8, 7: red 9 >> 3 is 1, green 8 >> 2 is 2 and blue 7 >> 3 is 0, which packs to
  // 2048 + 64 = 2112. The target runs top-down, so its first pixel comes from the second row in
  // memory.
  EXPECT_EQ(target[0], ((9 >> 3) << 11) | ((8 >> 2) << 5) | (7 >> 3));
  EXPECT_EQ(target[8], 0xAAAA);  // the keyed pixel
}

// The size is 14 + 40 + 256 * 4 = 1078 bytes of headers and colours, plus 32 * 12 = 384 bytes of
// pixels.
TEST_F(BitmapTest, SavedBitmapIsAFileOf1462BytesThatLoadsBackIdentical) {
  MemBitmap m;
  MemBmp_CreateDC(m, 0);
  std::uint8_t* bits = MemBmp_Create(m, 32, 12, 1);
  ASSERT_NE(bits, nullptr);
  for (int i = 0; i < 384; ++i) bits[i] = static_cast<std::uint8_t>(i * 13);
  // Only slots 10 to 245 are changed, which leaves the static colours at both ends alone. Slot 100
  // becomes 100, 155, 33, the values checked after loading.
  for (int i = 10; i < 246; ++i) MemBmp_SetColor(m, i, i, 255 - i, i / 3);
  ASSERT_EQ(MemBmp_SaveBmp(m, "out.bmp"), 0);
  const Bytes file = ReadHost("out.bmp");
  ASSERT_EQ(file.size(), 1462u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(file[10] | file[11] << 8, 1078);
  // Rows are written in memory order, bottom row first, so the saved pixels match the bitmap
  // without a flip.
  EXPECT_EQ(0, std::memcmp(file.data() + 1078, bits, 384));

  // The 256-colour loader.
  ASSERT_EQ(Bmp8_Load(0, "out.bmp"), 1);
  EXPECT_EQ(Bmp8_GetWidth(), 32);
  EXPECT_EQ(Bmp8_GetHeight(), 12);
  EXPECT_EQ(0, std::memcmp(Bmp8_GetPixels(), bits, 384));
  std::uint8_t r, g, b;
  Bmp8_GetColour(100, &r, &g, &b);
  EXPECT_EQ(r, 100);
  EXPECT_EQ(g, 155);
  EXPECT_EQ(b, 33);
  std::vector<std::uint8_t> flipped(32 * 12, 0);
  const ImageView view = View_Make(flipped.data(), 32, 12, 32);
  Bmp8_CopyFlipped(Bmp8_GetPixels(), &view);
  EXPECT_EQ(0, std::memcmp(flipped.data(), bits + 11 * 32, 32));  // the top row is the last stored
  EXPECT_EQ(0, std::memcmp(flipped.data() + 11 * 32, bits, 32));
  BITMAPINFOHEADER info;
  EXPECT_EQ(Bmp8_GetInfo(Bmp8Dib, &info), 1);
  EXPECT_EQ(info.biClrUsed, 256u);

  // The drawing routines' reader, and a copy of it to a device.
  BITMAPINFOHEADER* h = nullptr;
  RGBQUAD* colours = nullptr;
  std::uint8_t* rows = nullptr;
  ASSERT_EQ(Bmp_Load("missing.bmp", &h, &colours, &rows, BMP_FROM_FILE), -1);
  ASSERT_EQ(Bmp_Load("out.bmp", &h, &colours, &rows, BMP_FROM_FILE), 0);
  EXPECT_EQ(colours[100].rgbRed, 100);
  EXPECT_EQ(0, std::memcmp(rows, bits, 384));
  // Bmp_Free takes just the header pointer and sets it to null, so the colours and rows are
  // checked before this call.
  Bmp_Free(&h, BMP_FROM_FILE);
  EXPECT_EQ(h, nullptr);

  gdi_test::DibDc target(40, -20, 32);
  target.Fill(0x010101);
  EXPECT_EQ(Draw_BitmapFile(target.dc(), "out.bmp", BMP_FROM_FILE, 2, 3, -1, -1), 0);
  // Image row 0 (the file's last row) lands at the top, at natural size.
  const std::uint8_t top_left = bits[11 * 32];
  // At() gives red in the high byte, then green, then blue. This pixel is 352 * 13 modulo 256 =
  // 224, inside the slots 10 to 245 set above, so its colour follows the same formula: 224, 31,
  // 74.
  EXPECT_EQ(target.At(2, 3), static_cast<std::uint32_t>(top_left) << 16 | (255u - top_left) << 8 | top_left / 3u);
  // The image covers columns 2 to 33, so column 34 must still show the background.
  EXPECT_EQ(target.At(34, 3), 0x010101u);
  EXPECT_EQ(target.At(33, 14), static_cast<std::uint32_t>(bits[31]) << 16 | (255u - bits[31]) << 8 | bits[31] / 3u);
}

// Both readers get the same file in every case but accept different sets: the 4-bit and 24-bit
// files that Bmp_Load takes are refused by Bmp8_Load.
TEST_F(BitmapTest, FileReadersRefuseDamagedAndHostileHeaders) {
  struct Case {
    const char* name;
    Bytes file;
    bool bmp8_ok;
    bool bmp_ok;
  };
  // A 4 x 2 image at 8 bits needs 8 pixel bytes and no row padding. Offset 26 holds the plane
  // count, 30 the compression and 46 the number of colours used.
  Bytes wrong_planes = MakeBmp(4, 2, 8, 256, 8);
  Put16(wrong_planes, 26, 2);
  Bytes compressed = MakeBmp(4, 2, 8, 256, 8);
  Put32(compressed, 30, 1);
  Bytes too_many_colours = MakeBmp(4, 2, 4, 16, 4);
  Put32(too_many_colours, 46, 17);
  // Some sizes are chosen to fit exactly: a 24-bit row of 3 pixels is 9 bytes padded to 12, and a
  // 4-bit row of 5 pixels is 3 bytes padded to 4. The most negative height has no positive
  // counterpart in an int, so plainly negating it would overflow.
  const Case cases[] = {
      {"sound 8-bit", MakeBmp(4, 2, 8, 256, 8), true, true},
      {"top-down", MakeBmp(4, -2, 8, 256, 8), true, true},
      {"image size field lies", MakeBmp(4, 2, 8, 256, 8, 0x7FFFFFFF), true, true},
      {"rows missing", MakeBmp(4, 2, 8, 256, 7), false, false},
      {"colour table cut", Cut(MakeBmp(4, 2, 8, 256, 8), 300), false, false},
      {"header cut", Cut(MakeBmp(4, 2, 8, 256, 8), 30), false, false},
      {"zero width", MakeBmp(0, 2, 8, 256, 8), false, false},
      {"huge width", MakeBmp(0x40000000, 2, 8, 256, 8), false, false},
      {"huge height", MakeBmp(4, 0x7FFFFFFF, 8, 256, 8), false, false},
      {"most negative height", MakeBmp(4, static_cast<int>(0x80000000u), 8, 256, 8), false, false},
      {"two planes", wrong_planes, false, false},
      {"compressed", compressed, false, false},
      {"24-bit", MakeBmp(3, 2, 24, 0, 24), false, true},
      {"24-bit with a colour table", MakeBmp(3, 2, 24, 16, 24), false, true},
      {"4-bit", MakeBmp(5, 3, 4, 16, 12), false, true},
      {"colour count over the bits", too_many_colours, false, false},
      {"unknown bit count", MakeBmp(4, 2, 7, 0, 8), false, false},
  };
  for (const Case& c : cases) {
    WriteHost("t.bmp", c.file);
    EXPECT_EQ(Bmp8_Load(0, "t.bmp") == 1, c.bmp8_ok) << c.name;
    Bmp8_Free();
    BITMAPINFOHEADER* h = nullptr;
    EXPECT_EQ(Bmp_Load("t.bmp", &h, nullptr, nullptr, BMP_FROM_FILE) == 0, c.bmp_ok) << c.name;
    // A refused file must also leave the header pointer null, so the Bmp_Free below gets either a
    // loaded bitmap or null.
    EXPECT_EQ(h != nullptr, c.bmp_ok) << c.name;
    Bmp_Free(&h, BMP_FROM_FILE);
  }
  // Top-down rows stay as stored; |height| counts.
  WriteHost("t.bmp", MakeBmp(4, -2, 8, 256, 8));
  ASSERT_EQ(Bmp8_Load(0, "t.bmp"), 1);
  EXPECT_EQ(Bmp8_GetHeight(), 2);
  EXPECT_EQ(Bmp8TopDown, 1);
}

TEST_F(BitmapTest, BitmapFilesNeedTheBmpExtensionInAnyCase) {
  WriteHost("pic.BmP", MakeBmp(4, 2, 8, 256, 8));
  // The bytes are the same as in pic.BmP, so the name alone decides the result.
  WriteHost("pic.dib", MakeBmp(4, 2, 8, 256, 8));
  BITMAPINFOHEADER* h = nullptr;
  EXPECT_EQ(Bmp_Load("pic.BmP", &h, nullptr, nullptr, BMP_FROM_FILE), 0);
  Bmp_Free(&h, BMP_FROM_FILE);
  EXPECT_EQ(Bmp_Load("pic.dib", &h, nullptr, nullptr, BMP_FROM_FILE), -1);
  EXPECT_EQ(Bmp_Load("pic.BmP", &h, nullptr, nullptr, 2), -1);  // no such source kind
  EXPECT_EQ(Bmp_Load("missing", &h, nullptr, nullptr, BMP_FROM_RESOURCE), -1);
  EXPECT_EQ(h, nullptr);
  BITMAPINFOHEADER core{};
  core.biSize = 12;
  // In the old 12-byte header the fields after the size are 16-bit words, and word 5 is the bit
  // count. Its colour table has 3 bytes per entry, so 8 bits give 256 * 3 = 768.
  reinterpret_cast<WORD*>(&core)[5] = 8;
  EXPECT_EQ(Bmp_ColourTableSize(&core), 768);
}

TEST_F(BitmapTest, RemapPacksColoursIntoARange) {
  RGBQUAD table[256];
  // RGBQUAD lists blue first, so the third value is red.
  for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{0, 0, static_cast<BYTE>(i < 128 ? 200 : 100), 0};
  table[3] = RGBQUAD{0, 0, 0, 0};  // black: matches slot 0
  table[4] = RGBQUAD{0, 0, 203, 0};  // within tolerance 4 of 200
  std::uint8_t pixels[4] = {3, 4, 200, 0};
  ImageView v = View_Make(pixels, 4, 1, 4);
  // Slots 20 to 25 are open and slot 20 takes the preset black. Going through the table, colour 0
  // opens slot 21 with red 200, colour 4 differs by 3 and joins it, and colour 128 opens slot 22
  // with red 100. The pixels are rewritten to the new slots.
  Bmp8_Remap(table, 20, 25, 4, &v, 0, 0, 0, 0);
  EXPECT_EQ(pixels[0], 20);  // slot 0
  EXPECT_EQ(pixels[1], 21);  // with colour 0's red 200
  EXPECT_EQ(pixels[2], 22);  // red 100
  EXPECT_EQ(pixels[3], 21);
  EXPECT_EQ(table[21].rgbRed, 200);
  EXPECT_EQ(table[22].rgbRed, 100);
  EXPECT_EQ(table[23].rgbRed, 0);  // unused slots are black

  // One slot only: every colour ends there as the tolerance rises.
  RGBQUAD many[256];
  for (int i = 0; i < 256; ++i) many[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 9, 0};
  // The only slot is already taken by the preset colour 1, 2, 3, so all colours have to share it.
  // With no image given, the result is read from RemapTable and the colour table.
  Bmp8_Remap(many, 7, 7, 0, nullptr, 1, 2, 3, 1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(RemapTable[i], 7);
  EXPECT_EQ(many[7].rgbRed, 1);  // the preset colour
}

}  // namespace
