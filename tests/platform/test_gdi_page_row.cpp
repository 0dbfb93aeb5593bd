// The page-to-screen conversion: every conversion this processor runs gives
// the bytes of a plain per-pixel table lookup, for any row length and any
// alignment of the target, and a whole page copied to a 32-bit bitmap gives
// the framebuffer bytes of that lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi_page_row.h"
#include "platform/win_gdi.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using platform::gdi::PageRowFn;
using platform::gdi::PageRowTable;

// A table whose four bytes differ in every entry, so that a byte taken from
// the wrong plane, entry or lane shows.
PageRowTable MixedTable() {
  PageRowTable t;
  std::uint32_t s = 0x9E3779B9u;
  for (auto& p : t.pixels) {
    s = s * 1664525u + 1013904223u;
    p = s;
  }
  platform::gdi::PageRow_Prepare(t);
  return t;
}

struct Conversion {
  const char* name;
  PageRowFn fn;
};

std::vector<Conversion> Conversions() {
  std::vector<Conversion> out = {{"Portable", &platform::gdi::PageRow_Portable}};
  if (PageRowFn wide = platform::gdi::PageRow_Wide()) out.push_back({"Wide", wide});
  bool planes = false;
  out.push_back({"Best", platform::gdi::PageRow_Best(&planes)});
  return out;
}

TEST(PageRow, EveryConversionWritesTheTableLookupsBytes) {
  const PageRowTable table = MixedTable();
  std::vector<std::uint8_t> src(400);
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 151 + i / 256);
  for (const Conversion& c : Conversions()) {
    SCOPED_TRACE(c.name);
    for (int n : {0, 1, 7, 8, 9, 63, 64, 65, 127, 128, 200, 255, 256, 257, 399}) {
      for (int shift : {0, 1, 3}) {
        // Guard bytes on both sides catch a write past either end.
        std::vector<std::uint8_t> got(static_cast<std::size_t>(n) * 4 + 16, 0xCD);
        std::vector<std::uint8_t> want = got;
        for (int i = 0; i < n; ++i) {
          std::memcpy(want.data() + 4 + shift + i * 4, &table.pixels[src[static_cast<std::size_t>(i) + 1]], 4);
        }
        c.fn(src.data() + 1, got.data() + 4 + shift, n, table);
        EXPECT_EQ(got, want) << "n " << n << ", target shifted by " << shift;
      }
    }
  }
}

// A 636 x 455 page (every index in every column class) copied whole to an
// odd position of a 32-bit bitmap.
TEST(PageRow, WholePageGivesTheFramebufferOfTheTableLookup) {
  constexpr int kW = 636, kH = 455, kFbW = 800, kFbH = 600, kX = 83, kY = 105;
  constexpr std::uint32_t kMarker = 0x00123456;
  const auto table = gdi_test::DistinctTable();
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH);
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(i * 7 + i / kW);
  auto info = gdi_test::MakeInfo(kW, -kH, 8, table);
  gdi_test::DibDc target(kFbW, -kFbH, 32, table);
  target.Fill(kMarker);
  EXPECT_EQ(StretchDIBits(target.dc(), kX, kY, kW, kH, 0, 0, kW, kH, bits.data(),
                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY),
            kH);
  int wrong = 0;
  for (int y = 0; y < kFbH; ++y) {
    for (int x = 0; x < kFbW; ++x) {
      const bool inside = x >= kX && x < kX + kW && y >= kY && y < kY + kH;
      const std::uint32_t want =
          inside ? gdi_test::Xrgb(gdi_test::ColorOf(
                       table[bits[static_cast<std::size_t>(y - kY) * kW + static_cast<std::size_t>(x - kX)]]))
                 : kMarker;
      if (target.At(x, y) != want && ++wrong < 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << target.At(x, y) << ", expected " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
