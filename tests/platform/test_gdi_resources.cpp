// The resource table: bitmaps, icons and cursors by number.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/resources.h"
#include "platform/win_gdi.h"
#include "tests/platform/gdi_test_util.h"

namespace {

// Registers packed DIBs under numbers and fetches them back through the Win32 resource and image
// calls. Two builders make the input, a padded 8-bit bitmap and a 32-bit image that serves as both
// icon and cursor. The table is shared by the tests and entries stay registered, so the tests use
// different numbers for their bitmaps and keep the buffers static.
const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x400000));

// A packed 8-bit bottom-up DIB of 3 x 2 pixels: top row 1 2 3, bottom row 4 5 6.
std::vector<std::uint8_t> PackedBitmap() {
  auto table = gdi_test::DistinctTable();
  // Rows of a DIB are padded to 4 bytes, so each 3-pixel row carries one zero byte at its end.
  const std::uint8_t rows[8] = {4, 5, 6, 0, 1, 2, 3, 0};  // bottom row first
  // The last argument reserves room for the pixels behind the header and colour table; the copy
  // then fills exactly those last bytes.
  std::vector<std::uint8_t> dib = gdi_test::MakeInfo(3, 2, 8, table, sizeof rows);
  std::memcpy(dib.data() + dib.size() - sizeof rows, rows, sizeof rows);
  return dib;
}

// A packed 32-bit top-down DIB of 2 x 2: BGRA bytes.
std::vector<std::uint8_t> PackedIcon() {
  const std::uint8_t px[16] = {0x10, 0x20, 0x30, 0xFF, 0, 0, 0, 0, 1, 2, 3, 0x80, 4, 5, 6, 0xFF};
  std::vector<std::uint8_t> dib = gdi_test::MakeInfo(2, -2, 32, {}, sizeof px);
  std::memcpy(dib.data() + dib.size() - sizeof px, px, sizeof px);
  return dib;
}

TEST(Resources, BitmapsAreFoundByNumberAndHandedOutInPlace) {
  // The lookup below returns this very pointer, so the table refers to the buffer and the buffer
  // must outlive the test.
  static const std::vector<std::uint8_t> dib = PackedBitmap();
  platform::Res_AddBitmap(203, dib.data(), static_cast<DWORD>(dib.size()));
  for (LPCSTR name : {MAKEINTRESOURCEA(203), static_cast<LPCSTR>("#203")}) {
    HRSRC r = FindResourceA(kInstance, name, RT_BITMAP);
    ASSERT_NE(r, nullptr);
    HGLOBAL data = LoadResource(kInstance, r);
    EXPECT_EQ(LockResource(data), dib.data());
    EXPECT_EQ(SizeofResource(kInstance, r), dib.size());
    // FreeResource reports success with zero, hence the expected FALSE.
    EXPECT_FALSE(FreeResource(data));
  }
  EXPECT_EQ(FindResourceA(kInstance, MAKEINTRESOURCEA(204), RT_BITMAP), nullptr);
  EXPECT_EQ(FindResourceA(kInstance, MAKEINTRESOURCEA(203), RT_ICON), nullptr);
  EXPECT_EQ(FindResourceA(kInstance, "SOMENAME", RT_BITMAP), nullptr);

  // A second resource with the number replaces the first.
  static const std::vector<std::uint8_t> other = PackedBitmap();
  platform::Res_AddBitmap(203, other.data(), static_cast<DWORD>(other.size()));
  EXPECT_EQ(LoadResource(kInstance, FindResourceA(kInstance, MAKEINTRESOURCEA(203), RT_BITMAP)), other.data());
}

TEST(Resources, LoadImageMakesBitmaps) {
  static const std::vector<std::uint8_t> dib = PackedBitmap();
  platform::Res_AddBitmap(210, dib.data(), static_cast<DWORD>(dib.size()));
  const auto table = gdi_test::DistinctTable();

  HBITMAP section = static_cast<HBITMAP>(LoadImageA(kInstance, MAKEINTRESOURCEA(210), IMAGE_BITMAP, 0, 0,
                                                    LR_CREATEDIBSECTION));
  ASSERT_NE(section, nullptr);
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectA(section, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
  EXPECT_EQ(ds.dsBm.bmWidth, 3);
  const auto* bits = static_cast<const std::uint8_t*>(ds.dsBm.bmBits);
  EXPECT_EQ(bits[0], 4);  // bottom-up like its resource
  // The stride is 4, so index 4 + 2 is the third pixel of the second stored row, which is the top
  // row 1 2 3.
  EXPECT_EQ(bits[4 + 2], 3);
  DeleteObject(section);

  // Asking for 6 x 4 doubles the 3 x 2 source both ways: target (5, 3) comes from source (2, 1),
  // index 6, and (3, 1) from (1, 0), index 2.
  HBITMAP display = static_cast<HBITMAP>(LoadImageA(kInstance, MAKEINTRESOURCEA(210), IMAGE_BITMAP, 6, 4, 0));
  ASSERT_NE(display, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, display);
  EXPECT_EQ(GetPixel(dc, 0, 0), gdi_test::ColorOf(table[1]));
  EXPECT_EQ(GetPixel(dc, 5, 3), gdi_test::ColorOf(table[6]));
  EXPECT_EQ(GetPixel(dc, 3, 1), gdi_test::ColorOf(table[2]));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(display);

  EXPECT_EQ(LoadImageA(kInstance, MAKEINTRESOURCEA(211), IMAGE_BITMAP, 0, 0, 0), nullptr);
  EXPECT_EQ(LoadImageA(kInstance, "x.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

TEST(Resources, IconsAndCursorsAreSharedImages) {
  static const std::vector<std::uint8_t> icon = PackedIcon();
  platform::Res_AddIcon(201, icon.data(), static_cast<DWORD>(icon.size()));
  platform::Res_AddCursor(300, icon.data(), static_cast<DWORD>(icon.size()), 1, 0);

  HICON h = LoadIconA(kInstance, MAKEINTRESOURCEA(201));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(LoadIconA(kInstance, MAKEINTRESOURCEA(201)), h);
  EXPECT_EQ(LoadImageA(kInstance, MAKEINTRESOURCEA(201), IMAGE_ICON, 0, 0, LR_SHARED), h);
  // The handle is shared by later loads, so DeleteObject has to refuse it, and the image is still
  // readable afterwards.
  EXPECT_FALSE(DeleteObject(h));
  platform::IconImage image;
  ASSERT_TRUE(platform::Res_GetIconImage(h, &image));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  // Bytes B, G, R, A read as a little-endian word give ARGB: 1, 2, 3, 0x80 becomes 0x80030201,
  // with the colour not scaled by its alpha.
  const std::vector<std::uint32_t> argb = {0xFF302010u, 0x00000000u, 0x80030201u, 0xFF060504u};
  EXPECT_EQ(image.argb, argb);

  HCURSOR c = LoadCursorA(kInstance, MAKEINTRESOURCEA(300));
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(platform::Res_GetIconImage(c, &image));
  EXPECT_EQ(image.hot_x, 1);

  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  EXPECT_NE(LoadCursorA(nullptr, IDC_WAIT), arrow);
  ASSERT_TRUE(platform::Res_GetIconImage(arrow, &image));
  // A system cursor carries its predefined number, the value of IDC_ARROW, in place of pixels.
  EXPECT_EQ(image.system_id, 32512);
  EXPECT_TRUE(image.argb.empty());
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
  EXPECT_EQ(LoadIconA(kInstance, MAKEINTRESOURCEA(202)), nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(7)), nullptr);
}

}  // namespace
