// GDI speed: copying a screen's 8-bit page to the desktop framebuffer, and
// drawing text from the glyph cache.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/gdi_internal.h"
#include "platform/win_gdi.h"

namespace {

constexpr int kPageW = 636, kPageH = 455;

struct Page {
  std::vector<std::uint8_t> info;
  std::vector<std::uint8_t> bits;
  Page() : info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)), bits(static_cast<std::size_t>(kPageW) * kPageH) {
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = kPageW;
    h->biHeight = -kPageH;  // top-down, as screens keep their pages
    h->biPlanes = 1;
    h->biBitCount = 8;
    h->biClrUsed = 256;
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < 256; ++i)
      table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i * 3), static_cast<BYTE>(255 - i), 0};
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(i * 7 + i / kPageW);
  }
  const BITMAPINFO* bmi() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// A DC on the whole desktop framebuffer, as a window DC would be.
HDC DesktopDc() {
  return platform::gdi::NewDesktopDc(nullptr, POINT{0, 0},
                                     {RECT{0, 0, 4096, 4096}});
}

void BM_StretchDIBitsPageToFramebuffer(benchmark::State& state) {
  Page page;
  HDC dc = DesktopDc();
  for (auto _ : state) {
    // The page of a screen whose client area starts at (83, 105) on the desktop.
    StretchDIBits(dc, 83, 105, kPageW, kPageH, 0, 0, kPageW, kPageH, page.bits.data(), page.bmi(), DIB_RGB_COLORS,
                  SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kPageW * kPageH);
  platform::gdi::FreeDesktopDc(dc);
}
BENCHMARK(BM_StretchDIBitsPageToFramebuffer);

// The yardstick: memcpy of the page's byte count (8-bit source pixels) ...
void BM_MemcpyPageBytes(benchmark::State& state) {
  std::vector<std::uint8_t> src(static_cast<std::size_t>(kPageW) * kPageH, 1), dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kPageW * kPageH);
}
BENCHMARK(BM_MemcpyPageBytes);

// ... and of the 32-bit pixels the copy writes.
void BM_MemcpyFramebufferBytes(benchmark::State& state) {
  std::vector<std::uint32_t> src(static_cast<std::size_t>(kPageW) * kPageH, 1), dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kPageW * kPageH);
}
BENCHMARK(BM_MemcpyFramebufferBytes);

// 200 characters (kanji, kana, ASCII) at 12 pixels into an 8-bit page, the
// glyphs already cached; a font is created and deleted per call as the
// screens do on every paint.
void BM_TextOut200CachedGlyphs(benchmark::State& state) {
  std::string line = cp932::FromUtf8("第１打席、ドライブ打球はセンター前へ。ランナーは三塁へ！ abc 123 ");
  std::string text;
  std::size_t pos = 0;
  int chars = 0;
  while (chars < 200) {
    if (pos >= line.size()) pos = 0;
    const std::size_t start = pos;
    cp932::Decode(line, pos);
    text.append(line, start, pos - start);
    ++chars;
  }
  std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = 2560;
  h->biHeight = -16;
  h->biPlanes = 1;
  h->biBitCount = 8;
  auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
  for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old_bmp = SelectObject(dc, bmp);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTERGB(255, 255, 255));
  LOGFONTA lf{};
  lf.lfHeight = -12;
  lf.lfPitchAndFamily = FF_MODERN;
  std::strcpy(lf.lfFaceName, Sj("ＭＳ ゴシック"));
  for (auto _ : state) {
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    TextOutA(dc, 0, 2, text.data(), static_cast<int>(text.size()));
    SelectObject(dc, old);
    DeleteObject(font);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 200);
  SelectObject(dc, old_bmp);
  DeleteObject(bmp);
  DeleteDC(dc);
}
BENCHMARK(BM_TextOut200CachedGlyphs);

}  // namespace
