// Helpers for the drawing tests: pictures made from pixel grids, targets
// with guard bytes, and a plain decoder used as the reference model.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "media/blit.h"
#include "media/le.h"
#include "media/memory.h"
#include "media/picture.h"

namespace blit_test {

using Bytes = std::vector<std::uint8_t>;

// A W x H grid of colour indices, row by row.
struct Grid {
  int w = 0, h = 0;
  Bytes px;
  Grid() = default;
  Grid(int w_, int h_, std::uint8_t fill) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), fill) {}
  std::uint8_t& At(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
  std::uint8_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

// Rows of text, one character per pixel: '.' is `transparent`, a digit
// or letter its value in base 36.
inline Grid GridOf(std::initializer_list<const char*> rows, std::uint8_t transparent) {
  Grid g;
  g.h = static_cast<int>(rows.size());
  g.w = static_cast<int>(std::strlen(*rows.begin()));
  for (const char* r : rows) {
    for (int x = 0; x < g.w; ++x) {
      const char c = r[x];
      g.px.push_back(c == '.' ? transparent
                              : static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10));
    }
  }
  return g;
}

// One coded frame: its 16-byte header and its row data.
struct Coded {
  Bytes header = Bytes(16, 0);
  Bytes rows;
};

// Codes a grid with Pict_EncodeFrame; transparent outside 0..255 codes
// every pixel as opaque.
inline Coded Encode(const Grid& g, int transparent) {
  const int stride = (g.w + 3) & ~3;
  Bytes padded(static_cast<std::size_t>(stride * g.h), 0);
  for (int y = 0; y < g.h; ++y) {
    std::memcpy(padded.data() + y * stride, g.px.data() + y * g.w, static_cast<std::size_t>(g.w));
  }
  Coded c;
  std::uint8_t* rows = Pict_EncodeFrame(c.header.data(), padded.data(), g.w, g.h, transparent);
  EXPECT_NE(rows, nullptr);
  if (rows) {
    c.rows.assign(rows, rows + (Le32(c.header.data()) - 16));
    Mem_Free(rows);
  }
  PutLe16(c.header.data() + 8, 0);
  return c;
}

// A frame written by hand: stored rows are given as their run bytes (skip,
// count, pixels ...) without the length field.
inline Coded Raw(int w, int h, int top, int bottom, int transparent, const std::vector<Bytes>& stored_rows) {
  Coded c;
  for (const Bytes& r : stored_rows) {
    c.rows.push_back(static_cast<std::uint8_t>(r.size()));
    c.rows.push_back(static_cast<std::uint8_t>(r.size() >> 8));
    c.rows.insert(c.rows.end(), r.begin(), r.end());
  }
  if (stored_rows.empty()) c.rows = {0, 0};
  PutLe32(c.header.data(), static_cast<std::uint32_t>(16 + c.rows.size()));
  PutLe16(c.header.data() + 4, static_cast<std::uint32_t>(w));
  PutLe16(c.header.data() + 6, static_cast<std::uint32_t>(h));
  c.header[10] = static_cast<std::uint8_t>(transparent);
  c.header[11] = static_cast<std::uint8_t>(top);
  c.header[12] = static_cast<std::uint8_t>(bottom);
  return c;
}

// Run bytes: {skip, count, pixels...} with 16-bit skip and count.
inline Bytes RunBytes(int skip, std::initializer_list<int> pixels) {
  Bytes b{static_cast<std::uint8_t>(skip), static_cast<std::uint8_t>(skip >> 8),
          static_cast<std::uint8_t>(pixels.size()), static_cast<std::uint8_t>(pixels.size() >> 8)};
  for (int p : pixels) b.push_back(static_cast<std::uint8_t>(p));
  return b;
}
inline Bytes SkipBytes(int skip) { return {static_cast<std::uint8_t>(skip), static_cast<std::uint8_t>(skip >> 8)}; }
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}

// Makes `pic` hold the frames (one palette, number 0). Fails the test when
// the image does not validate.
inline void MakePicture(Picture& pic, const std::vector<Coded>& frames) {
  std::vector<V12FrameData> fd;
  for (const Coded& c : frames) fd.push_back({c.header.data(), c.rows.data()});
  const Bytes palette(V12_PALETTE_SIZE, 0);
  std::uint32_t size = 0;
  std::uint8_t* img = Pict_BuildImage(fd.data(), static_cast<std::uint16_t>(fd.size()), palette.data(), 1, &size);
  ASSERT_NE(img, nullptr);
  ASSERT_EQ(Pict_Attach(pic, img, size), 0);
}

// The frame decoded to its W x H box with an opacity mask, as the
// reference for the draws.
struct Decoded {
  int w = 0, h = 0;
  Bytes px, opaque;
};
inline Decoded DecodeFrame(const Picture& pic, int frame) {
  Decoded d;
  d.w = Pict_GetFrameWidth(pic, static_cast<std::uint32_t>(frame));
  d.h = Pict_GetFrameHeight(pic, static_cast<std::uint32_t>(frame));
  const std::size_t n = static_cast<std::size_t>(d.w * d.h);
  Bytes a(n, 0), b(n, 255);
  Pict_DecodeFrame(a.data(), Pict_FrameHeader(pic, static_cast<std::uint32_t>(frame)),
                   Pict_FrameRows(pic, static_cast<std::uint32_t>(frame)));
  Pict_DecodeFrame(b.data(), Pict_FrameHeader(pic, static_cast<std::uint32_t>(frame)),
                   Pict_FrameRows(pic, static_cast<std::uint32_t>(frame)));
  d.px = a;
  d.opaque.resize(n);
  for (std::size_t i = 0; i < n; ++i) d.opaque[i] = a[i] == b[i];
  return d;
}

// A target buffer of w x h pixels with rows `stride` bytes apart, inside
// guard bytes on both sides; the padding between rows is guarded too.
class Target {
 public:
  static constexpr std::uint8_t kGuard = 0xA5;
  static constexpr int kMargin = 64;

  Target(int w, int h, int stride, std::uint8_t fill)
      : w_(w), h_(h), stride_(stride),
        mem_(static_cast<std::size_t>(2 * kMargin + stride * h), kGuard) {
    for (int y = 0; y < h; ++y) std::memset(Row(y), fill, static_cast<std::size_t>(w));
  }

  ImageView View() { return View_Make(mem_.data() + kMargin, w_, h_, stride_); }
  std::uint8_t* Row(int y) { return mem_.data() + kMargin + y * stride_; }
  std::uint8_t At(int x, int y) { return Row(y)[x]; }
  std::uint8_t& Ref(int x, int y) { return Row(y)[x]; }
  int w() const { return w_; }
  int h() const { return h_; }

  // Bytes outside the w x h pixels that are no longer guard bytes.
  int GuardDamage() const {
    int bad = 0;
    for (std::size_t i = 0; i < mem_.size(); ++i) {
      const std::ptrdiff_t off = static_cast<std::ptrdiff_t>(i) - kMargin;
      const bool inside = off >= 0 && off < stride_ * h_ && off % stride_ < w_;
      if (!inside && mem_[i] != kGuard) ++bad;
    }
    return bad;
  }

  // The pixels as one W x H grid.
  Grid Pixels() {
    Grid g(w_, h_, 0);
    for (int y = 0; y < h_; ++y) std::memcpy(g.px.data() + y * w_, Row(y), static_cast<std::size_t>(w_));
    return g;
  }

 private:
  int w_, h_, stride_;
  Bytes mem_;
};

// A random grid in which about `transparent_percent` of the pixels are T
// (in runs, as figures have them), the others colours other than T.
inline Grid RandomGrid(std::mt19937& rng, int w, int h, std::uint8_t t, int transparent_percent) {
  Grid g(w, h, t);
  std::uniform_int_distribution<int> pct(0, 99), colour(0, 255), len(1, 8);
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      const bool clear = pct(rng) < transparent_percent;
      const int n = len(rng);
      for (int i = 0; i < n && x < w; ++i, ++x) {
        std::uint8_t c = static_cast<std::uint8_t>(colour(rng));
        if (c == t) c = static_cast<std::uint8_t>(c + 1);
        g.At(x, y) = clear ? t : c;
      }
    }
  }
  return g;
}

}  // namespace blit_test
