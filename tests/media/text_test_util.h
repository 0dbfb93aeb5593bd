// Helpers of the text tests: small pictures made in the test, and 8-bit
// pages with the game colours.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "media/gdi_draw.h"
#include "media/memory.h"
#include "media/picture.h"

namespace text_test {

// A picture of `frames` solid frames of w x h; frame n is colour base + n
// (w may differ per frame through widths).
inline void MakeSolidFrames(Picture& pic, int frames, int w, int h, int base,
                            const std::vector<int>& widths = {}) {
  std::vector<std::vector<std::uint8_t>> headers(static_cast<std::size_t>(frames), std::vector<std::uint8_t>(16, 0));
  std::vector<std::uint8_t*> rows(static_cast<std::size_t>(frames));
  std::vector<V12FrameData> data(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    const int fw = widths.empty() ? w : widths[static_cast<std::size_t>(f)];
    const int stride = (fw + 3) / 4 * 4;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(stride * h), static_cast<std::uint8_t>(base + f));
    rows[static_cast<std::size_t>(f)] = Pict_EncodeFrame(headers[static_cast<std::size_t>(f)].data(), px.data(), fw, h, -1);
    data[static_cast<std::size_t>(f)] = V12FrameData{headers[static_cast<std::size_t>(f)].data(), rows[static_cast<std::size_t>(f)]};
  }
  std::vector<std::uint8_t> palette(768, 0);
  std::uint32_t size = 0;
  std::uint8_t* image = Pict_BuildImage(data.data(), static_cast<std::uint16_t>(frames), palette.data(), 1, &size);
  for (auto* r : rows) Mem_Free(r);
  Pict_Attach(pic, image, size);
}

// An 8-bit top-down page with the game colours and its DC.
class Page {
 public:
  Page(int w, int h, int fill) : w_(w), h_(h) {
    MemDc_CreateDib8(&dc_, &old_, nullptr, &bits_, w, -h);
    stride_ = (w + 3) / 4 * 4;
    std::memset(bits_, fill, static_cast<std::size_t>(stride_ * h));
  }
  ~Page() { MemDc_Delete(&dc_, &old_); }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  HDC dc() const { return dc_; }
  std::uint8_t At(int x, int y) const { return bits_[y * stride_ + x]; }
  ImageView View() const { return View_Make(bits_, w_, h_, stride_); }
  std::vector<std::uint8_t> Pixels() const { return std::vector<std::uint8_t>(bits_, bits_ + stride_ * h_); }
  int width() const { return w_; }
  int height() const { return h_; }
  // The colour index the page's DC gives a palette-relative colour.
  std::uint8_t IndexOf(COLORREF c) {
    const std::uint8_t keep = bits_[0];
    SetPixel(dc_, 0, 0, c);
    const std::uint8_t v = bits_[0];
    bits_[0] = keep;
    return v;
  }

 private:
  int w_, h_;
  int stride_ = 0;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint8_t* bits_ = nullptr;
};

}  // namespace text_test
