// Helpers for the GDI tests: a memory DC holding a DIB section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win_gdi.h"

namespace gdi_test {

// A 256-entry colour table in which every entry is a different colour.
inline std::vector<RGBQUAD> DistinctTable() {
  std::vector<RGBQUAD> t(256);
  for (int i = 0; i < 256; ++i) {
    t[static_cast<std::size_t>(i)] =
        RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>((i * 7) & 0xFF), 0};
  }
  return t;
}

// The header and colour table, followed by `pixel_bytes` zero bytes for a
// packed DIB's pixels (sized once, the caller fills the tail).
inline std::vector<std::uint8_t> MakeInfo(int width, int height, int bpp, const std::vector<RGBQUAD>& table,
                                          std::size_t pixel_bytes = 0) {
  std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + table.size() * sizeof(RGBQUAD) + pixel_bytes);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bpp);
  h.biCompression = BI_RGB;
  h.biClrUsed = static_cast<DWORD>(table.size());
  std::memcpy(info.data(), &h, sizeof(h));
  if (!table.empty()) std::memcpy(info.data() + sizeof(h), table.data(), table.size() * sizeof(RGBQUAD));
  return info;
}

inline COLORREF ColorOf(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

// A memory DC with a DIB section selected. `height` < 0 makes it top-down.
class DibDc {
 public:
  DibDc(int width, int height, int bpp, const std::vector<RGBQUAD>& table = {})
      : width_(width), height_(height < 0 ? -height : height), top_down_(height < 0), bpp_(bpp) {
    info_ = MakeInfo(width, height, bpp, bpp == 8 ? table : std::vector<RGBQUAD>{});
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(info_.data()), DIB_RGB_COLORS,
                               reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    stride_ = ((width * bpp + 31) / 32) * 4;
  }
  ~DibDc() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  DibDc(const DibDc&) = delete;
  DibDc& operator=(const DibDc&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  std::uint8_t* bits() const { return bits_; }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(info_.data()); }
  int width() const { return width_; }
  int height() const { return height_; }

  std::uint8_t* Pixel(int x, int y) const {
    const int row = top_down_ ? y : height_ - 1 - y;
    return bits_ + static_cast<std::ptrdiff_t>(row) * stride_ + x * (bpp_ / 8);
  }
  // The colour index (8-bit) or 0x00RRGGBB value (24/32-bit) at (x, y).
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = Pixel(x, y);
    if (bpp_ == 8) return *p;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16);
  }
  void Set(int x, int y, std::uint32_t v) const {
    std::uint8_t* p = Pixel(x, y);
    if (bpp_ == 8) {
      *p = static_cast<std::uint8_t>(v);
      return;
    }
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
  }
  void Fill(std::uint32_t v) const {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) Set(x, y, v);
  }

 private:
  int width_, height_;
  bool top_down_;
  int bpp_;
  int stride_ = 0;
  std::vector<std::uint8_t> info_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint8_t* bits_ = nullptr;
};

// 0x00RRGGBB of a COLORREF, as 32-bit DIB pixels hold it.
constexpr std::uint32_t Xrgb(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

}  // namespace gdi_test
