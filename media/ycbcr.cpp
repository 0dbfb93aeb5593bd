/*
 * Converts 24-bit images between blue-green-red and YCbCr form in place, and moves them to and
 * from the packed file format. Ycc_Save turns the caller's pixels into YCbCr, averages the chroma,
 * packs the planes with Ycc_RleEncode, writes the file and converts the pixels back. Ycc_Decode
 * goes the other way: UnpackPlane checks and expands a plane into a work buffer, the values are
 * spread over the pixels, and Ycc_ToRgb finishes. The pixel buffer carries the state between these
 * steps and nothing in it records its current form, so the order of the calls matters.
 */
#include "media/ycbcr.h"

#include <algorithm>

#include "media/le.h"
#include "media/memory.h"
#include "platform/win_kernel.h"

namespace {

// Cr overlies blue, Cb green and Y red, so a conversion must read what it needs from a pixel
// before it overwrites those bytes.
constexpr int kCr = 0, kCb = 1, kY = 2;  // byte offsets of a pixel in YCbCr form
// At this limit width x height is 4,294,836,225, which still fits the 32-bit plane sizes.
constexpr int kYcbcrMaxSide = 65535;     // the file stores 16-bit sizes

struct Plane {
  std::size_t offset;  // first byte of the packed plane
  std::uint32_t size;  // packed bytes
};

std::uint8_t* PixelAt(std::uint8_t* pixels, int stride, int x, int y) {
  return pixels + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 3;
}

std::int8_t Signed(std::uint8_t b) { return static_cast<std::int8_t>(b); }
// Going through a signed byte keeps the two's complement bits: -42 is stored as 214, and Signed
// turns 214 back into -42.
std::uint8_t Unsigned(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }

// A float result clamped, then truncated toward zero.
int ClampTrunc(float v, float lo, float hi) { return static_cast<int>(std::clamp(v, lo, hi)); }

// Y + offset truncated toward zero, then held in 0 to 255.
std::uint8_t AddOffset(int y, float offset) {
  const double sum = static_cast<double>(y) + static_cast<double>(offset);
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(sum), 0, 255));
}

void PixelToRgb(std::uint8_t* p, float red, float green, float blue) {
  // Y sits in the byte that red will take, so it is read out before the three writes.
  const int y = p[kY];
  p[0] = AddOffset(y, blue);
  p[1] = AddOffset(y, green);
  p[2] = AddOffset(y, red);
}

// The three offsets of a chroma pair, each rounded to a 32-bit float.
void Offsets(int cb, int cr, float* red, float* green, float* blue) {
  *red = static_cast<float>(static_cast<double>(1.402f) * cr);
  *green = static_cast<float>(static_cast<double>(-0.3441f) * cb - static_cast<double>(0.7139f) * cr);
  *blue = static_cast<float>(static_cast<double>(1.7718f) * cb - static_cast<double>(0.0012f) * cr);
}

// Pixels of an odd last column or row, outside every 2 x 2 block.
template <class F>
void ForEachOutsideBlocks(int width, int height, F f) {
  // For a 5 x 3 image bw is 4 and bh is 2: the first loop visits column 4 in rows 0 to 2, the
  // second visits row 2 in columns 0 to 3. The corner belongs to the first loop alone; visiting it
  // twice would make Ycc_ToRgb convert an already converted pixel.
  const int bw = width / 2 * 2, bh = height / 2 * 2;
  if (bw < width) {
    for (int y = 0; y < height; ++y) f(width - 1, y);
  }
  if (bh < height) {
    for (int x = 0; x < bw; ++x) f(x, height - 1);
  }
}

// With zero chroma the three offsets are 0, so Ycc_ToRgb gives R = G = B = Y. Ycc_Decode needs
// this because no plane supplies chroma for these pixels, and Ycc_Save needs it so that its pixels
// match the decoded file.
void ClearOutsideChroma(std::uint8_t* pixels, int width, int height, int stride) {
  ForEachOutsideBlocks(width, height, [&](int x, int y) {
    std::uint8_t* p = PixelAt(pixels, stride, x, y);
    p[kCr] = 0;
    p[kCb] = 0;
  });
}

// Unpacks one plane, bounded by the plane's size; false unless the packed
// bytes make exactly `capacity` bytes.
bool UnpackPlane(const std::uint8_t* packed, std::uint32_t packed_size, std::uint8_t escape, std::uint8_t* out,
                 std::uint32_t capacity) {
  std::uint32_t i = 0, n = 0;
  while (i < packed_size) {
    const std::uint8_t v = packed[i++];
    // Checked before the write, so a plane with too many values fails instead of running past the
    // buffer.
    if (n == capacity) return false;
    out[n++] = v;
    // The escape has a meaning only right after a value byte. With escape 255 the bytes 7 255 255
    // 45 give one 7, then 255 and 45 more: 301 values.
    if (i >= packed_size || packed[i] != escape) continue;
    ++i;
    for (;;) {
      if (i >= packed_size) return false;  // the counts were cut off
      const std::uint8_t count = packed[i++];
      // n stays at or below capacity, so the subtraction cannot wrap.
      if (count > capacity - n) return false;
      std::fill(out + n, out + n + count, v);
      n += count;
      if (count < 255) break;
    }
  }
  // A plane that ends early fails too, so the caller never reads work bytes that were not filled.
  return n == capacity;
}

bool WriteAll(HANDLE f, const std::uint8_t* p, std::uint32_t n) {
  DWORD written = 0;
  // A short write counts as a failure, and an empty block succeeds without a call.
  return n == 0 || (WriteFile(f, p, n, &written, nullptr) && written == n);
}

}  // namespace

void Ycc_FromRgb(std::uint8_t* pixels, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = PixelAt(pixels, stride, x, y);
      // The three colours are taken out first because the results go into the same bytes. For pure
      // red (255, 0, 0) Y is 76.245, stored as 76; Cb is -42.94, stored as -42; Cr is 127.5, held
      // at 127.
      const double b = p[0], g = p[1], r = p[2];
      const float yy = static_cast<float>(static_cast<double>(0.299f) * r + static_cast<double>(0.587f) * g +
                                          static_cast<double>(0.114f) * b);
      const float cb = static_cast<float>(static_cast<double>(0.5f) * b - static_cast<double>(0.1684f) * r -
                                          static_cast<double>(0.3316f) * g);
      const float cr = static_cast<float>(static_cast<double>(0.5f) * r - static_cast<double>(0.4187f) * g -
                                          static_cast<double>(0.0813f) * b);
      // The limits keep the escapes free: Y stops at 254, so 255 cannot occur, and chroma stops at
      // -127, so byte 128 (-128) cannot occur.
      p[kY] = static_cast<std::uint8_t>(ClampTrunc(yy, 0.0f, 254.0f));
      p[kCb] = Unsigned(ClampTrunc(cb, -127.0f, 127.0f));
      p[kCr] = Unsigned(ClampTrunc(cr, -127.0f, 127.0f));
    }
  }
}

void Ycc_AverageChroma(std::uint8_t* pixels, int width, int height, int stride) {
  for (int y = 0; y + 1 < height; y += 2) {
    for (int x = 0; x + 1 < width; x += 2) {
      std::uint8_t* q[4] = {PixelAt(pixels, stride, x, y), PixelAt(pixels, stride, x + 1, y),
                            PixelAt(pixels, stride, x, y + 1), PixelAt(pixels, stride, x + 1, y + 1)};
      int cb = 0, cr = 0;
      for (std::uint8_t* p : q) {
        cb += Signed(p[kCb]);
        cr += Signed(p[kCr]);
      }
      for (std::uint8_t* p : q) {
        // Integer division truncates toward zero: a sum of 43 gives 10 and -43 gives -10. A mean
        // of values in -127 to 127 stays in that range, so the chroma escape still cannot appear.
        p[kCb] = Unsigned(cb / 4);
        p[kCr] = Unsigned(cr / 4);
      }
    }
  }
}

void Ycc_ToRgb(std::uint8_t* pixels, int width, int height, int stride) {
  float red, green, blue;
  for (int y = 0; y + 1 < height; y += 2) {
    for (int x = 0; x + 1 < width; x += 2) {
      const std::uint8_t* tl = PixelAt(pixels, stride, x, y);
      // The chroma is read before the top-left pixel is converted, since that write destroys it.
      // Cb -42 and Cr 127 with Y 76 give red 254.05, green -0.21 and blue 1.43, stored as 254, 0
      // and 1.
      Offsets(Signed(tl[kCb]), Signed(tl[kCr]), &red, &green, &blue);
      PixelToRgb(PixelAt(pixels, stride, x, y), red, green, blue);
      PixelToRgb(PixelAt(pixels, stride, x + 1, y), red, green, blue);
      PixelToRgb(PixelAt(pixels, stride, x, y + 1), red, green, blue);
      PixelToRgb(PixelAt(pixels, stride, x + 1, y + 1), red, green, blue);
    }
  }
  ForEachOutsideBlocks(width, height, [&](int x, int y) {
    std::uint8_t* p = PixelAt(pixels, stride, x, y);
    Offsets(Signed(p[kCb]), Signed(p[kCr]), &red, &green, &blue);
    PixelToRgb(p, red, green, blue);
  });
}

// The source must not contain the escape value, because a literal escape after another value would
// be unpacked as the start of a count.
std::uint32_t Ycc_RleEncode(const std::uint8_t* source, std::uint8_t* destination, std::uint32_t length,
                            std::uint8_t escape) {
  std::uint32_t out = 0;
  for (std::uint32_t i = 0; i < length;) {
    const std::uint8_t v = source[i];
    destination[out++] = v;
    std::uint32_t n = 0;
    while (i + 1 + n < length && source[i + 1 + n] == v) ++n;
    i += 1 + n;
    // n counts the repeats after the first byte. Three repeats pack into value, escape and count,
    // 3 bytes instead of 4; with two repeats the coded form would save nothing, so they are
    // written out.
    if (n >= 3) {
      destination[out++] = escape;
      // A count of 255 tells the reader to go on, so a final count below 255 has to follow: 300
      // repeats become 255 45, and exactly 255 repeats become 255 0.
      while (n > 254) {
        destination[out++] = 255;
        n -= 255;
      }
      destination[out++] = static_cast<std::uint8_t>(n);
    } else {
      for (std::uint32_t k = 0; k < n; ++k) destination[out++] = v;
    }
  }
  return out;
}

// Unlike UnpackPlane this accepts imperfect data: a run too long for the destination is clipped,
// counts that are cut off end the run, and the caller must compare the result with the size it
// expected.
std::uint32_t Ycc_RleDecode(const std::uint8_t* packed, std::uint8_t* destination, std::uint32_t packed_size,
                            std::uint8_t escape, std::uint32_t capacity) {
  std::uint32_t i = 0, n = 0;
  while (i < packed_size && n < capacity) {
    const std::uint8_t v = packed[i++];
    destination[n++] = v;
    if (i >= packed_size || packed[i] != escape) continue;
    ++i;
    while (i < packed_size) {
      const std::uint8_t count = packed[i++];
      const std::uint32_t k = std::min<std::uint32_t>(count, capacity - n);
      std::fill(destination + n, destination + n + k, v);
      n += k;
      if (count < 255) break;
    }
  }
  return n;
}

bool Ycc_CheckHeader(const std::uint8_t* file, std::size_t size) {
  if (!file || size < YCC_HEADER_SIZE) return false;
  // The sums and products are done in 64 bits, so three large 32-bit plane sizes cannot wrap round
  // and pass as a small total.
  const std::uint64_t w = Le16(file), h = Le16(file + 2);
  const std::uint64_t ys = Le32(file + 4), cbs = Le32(file + 8), crs = Le32(file + 12);
  if (YCC_HEADER_SIZE + ys + cbs + crs > size) return false;
  const std::uint64_t luma = w * h, chroma = (w / 2) * (h / 2);
  // A necessary condition, not a full check: a 640 x 480 image has 307,200 brightness values and
  // needs at least 1,205 packed bytes. Whether the planes unpack exactly is found out in
  // Ycc_Decode.
  return luma <= 255 * ys && chroma <= 255 * cbs && chroma <= 255 * crs;
}

// The planes go into the pixels as they are unpacked, so after a failure the buffer can hold a mix
// of old bytes and unconverted YCbCr values and should not be shown.
std::int8_t Ycc_Decode(const std::uint8_t* packed, std::size_t packed_size, std::uint8_t* pixels, int width,
                       int height, int stride) {
  if (!packed || !pixels || packed_size < 12 || width < 0 || height < 0 ||
      static_cast<std::int64_t>(stride) < static_cast<std::int64_t>(width) * 3) {
    return -1;
  }
  const std::uint64_t sizes[3] = {Le32(packed), Le32(packed + 4), Le32(packed + 8)};
  if (12 + sizes[0] + sizes[1] + sizes[2] > packed_size) return -1;
  const Plane planes[3] = {{12, static_cast<std::uint32_t>(sizes[0])},
                           {12 + sizes[0], static_cast<std::uint32_t>(sizes[1])},
                           {12 + sizes[0] + sizes[1], static_cast<std::uint32_t>(sizes[2])}};
  const std::uint32_t luma = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
  const int bw = width / 2, bh = height / 2;
  const std::uint32_t chroma = static_cast<std::uint32_t>(bw) * static_cast<std::uint32_t>(bh);
  // One buffer serves the three planes in turn; a chroma plane has at most a quarter of the
  // brightness values, so it fits.
  auto* work = static_cast<std::uint8_t*>(Mem_Alloc(luma));
  if (!work) return -1;
  bool ok = UnpackPlane(packed + planes[0].offset, planes[0].size, YCC_ESCAPE_Y, work, luma);
  if (ok) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        PixelAt(pixels, stride, x, y)[kY] = work[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                                 static_cast<std::size_t>(x)];
      }
    }
  }
  for (int c = 1; ok && c <= 2; ++c) {
    ok = UnpackPlane(packed + planes[c].offset, planes[c].size, YCC_ESCAPE_CHROMA, work, chroma);
    const int at = c == 1 ? kCb : kCr;
    for (int by = 0; ok && by < bh; ++by) {
      for (int bx = 0; bx < bw; ++bx) {
        const std::uint8_t v = work[static_cast<std::size_t>(by) * static_cast<std::size_t>(bw) +
                                    static_cast<std::size_t>(bx)];
        // The whole block gets the value, the same state Ycc_AverageChroma leaves behind.
        PixelAt(pixels, stride, 2 * bx, 2 * by)[at] = v;
        PixelAt(pixels, stride, 2 * bx + 1, 2 * by)[at] = v;
        PixelAt(pixels, stride, 2 * bx, 2 * by + 1)[at] = v;
        PixelAt(pixels, stride, 2 * bx + 1, 2 * by + 1)[at] = v;
      }
    }
  }
  Mem_Free(work);
  if (!ok) return -1;
  ClearOutsideChroma(pixels, width, height, stride);
  Ycc_ToRgb(pixels, width, height, stride);
  return 0;
}

std::uint32_t Ycc_Save(const char* path, std::uint8_t* pixels, int width, int height, int stride) {
  if (!path || !pixels || width <= 0 || height <= 0 || width > kYcbcrMaxSide || height > kYcbcrMaxSide ||
      static_cast<std::int64_t>(stride) < static_cast<std::int64_t>(width) * 3) {
    return 0;
  }
  const std::uint32_t luma = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
  const int bw = width / 2, bh = height / 2;
  const std::uint32_t chroma = static_cast<std::uint32_t>(bw) * static_cast<std::uint32_t>(bh);
  // A plane values buffer and the packed planes (packing never grows a plane).
  auto* values = static_cast<std::uint8_t*>(Mem_Alloc(luma));
  auto* packed = static_cast<std::uint8_t*>(Mem_Alloc(static_cast<std::size_t>(luma) + 2u * chroma));
  if (!values || !packed) {
    Mem_Free(values);
    Mem_Free(packed);
    return 0;
  }

  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = PixelAt(pixels, stride, 0, y);
    // Stops at width * 3, so padding bytes at the end of a row stay as they are.
    for (int i = 0; i < width * 3; ++i) row[i] &= 0xFE;
  }
  Ycc_FromRgb(pixels, width, height, stride);
  // Averaging must come before the planes are collected, because the loop below takes a block's
  // chroma from its top-left pixel alone.
  Ycc_AverageChroma(pixels, width, height, stride);
  ClearOutsideChroma(pixels, width, height, stride);

  std::uint32_t sizes[3];
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          PixelAt(pixels, stride, x, y)[kY];
    }
  }
  sizes[0] = Ycc_RleEncode(values, packed, luma, YCC_ESCAPE_Y);
  std::uint32_t used = sizes[0];
  for (int c = 1; c <= 2; ++c) {
    const int at = c == 1 ? kCb : kCr;
    for (int by = 0; by < bh; ++by) {
      for (int bx = 0; bx < bw; ++bx) {
        values[static_cast<std::size_t>(by) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(bx)] =
            PixelAt(pixels, stride, 2 * bx, 2 * by)[at];
      }
    }
    // The planes are packed back to back, and `used` is both the start of the next one and the
    // running total.
    sizes[c] = Ycc_RleEncode(values, packed + used, chroma, YCC_ESCAPE_CHROMA);
    used += sizes[c];
  }
  Mem_Free(values);

  std::uint8_t header[YCC_HEADER_SIZE];
  PutLe16(header, static_cast<std::uint32_t>(width));
  PutLe16(header + 2, static_cast<std::uint32_t>(height));
  // The header needs the packed sizes, which is why packing is finished in memory before the file
  // is opened.
  PutLe32(header + 4, sizes[0]);
  PutLe32(header + 8, sizes[1]);
  PutLe32(header + 12, sizes[2]);
  bool ok = false;
  HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    ok = WriteAll(f, header, sizeof(header)) && WriteAll(f, packed, used);
    CloseHandle(f);
  }
  Mem_Free(packed);
  // Runs whether or not the file was written, so the caller gets RGB pixels back either way.
  Ycc_ToRgb(pixels, width, height, stride);
  return ok ? used : 0;
}
