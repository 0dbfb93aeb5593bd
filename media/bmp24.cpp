/*
 * Keeps a 24-bit image as one owned block, an information header followed by top-down pixels,
 * which the drawing call takes as it is. The loaders read a whole file into a buffer and pass it
 * to the matching reader, which checks it, has Rgb_Create build the block and then fills the
 * pixels. Loaders and readers release the old image first, so a failed load leaves no image
 * behind.
 */
#include "media/bmp24.h"

#include <cstring>

#include "media/buffer.h"
#include "media/le.h"
#include "media/memory.h"
#include "media/ycbcr.h"
#include "platform/win_kernel.h"

RgbImage::~RgbImage() { Rgb_Free(*this); }

namespace {

constexpr int kMaxSide = 32767;            // sizes are signed 16-bit
constexpr std::size_t kBmpPixelOffset = 54;  // the two headers

// The whole file into buf; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, ByteBuffer& buf) {
  if (!path) return false;
  HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD size = GetFileSize(f, &high);
  // GetFileSize reports failure as 0xFFFFFFFF, and a nonzero high half means a file of 4 GB or
  // more; both are refused.
  bool ok = high == 0 && size != 0xFFFFFFFFu && Buf_Alloc(buf, size) == 0;
  if (ok && size > 0) {
    DWORD read = 0;
    ok = ReadFile(f, buf.data, size, &read, nullptr) && read == size;
  }
  CloseHandle(f);
  return ok;
}

std::int32_t LeI32(const std::uint8_t* p) { return static_cast<std::int32_t>(Le32(p)); }

}  // namespace

void Rgb_Free(RgbImage& img) {
  Mem_Free(img.info);
  // The pixels pointer lies inside the info block, so both are cleared together. Width, height and
  // stride keep their old values; test info or pixels to see whether an image exists.
  img.info = nullptr;
  img.pixels = nullptr;
}

int Rgb_Create(RgbImage& img, int width, int height) {
  // The stride is a signed 16-bit field too: at most 10,921 pixels a row.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide || (width * 3 + 3) / 4 * 4 > kMaxSide) {
    return -1;
  }
  // A row needs width mod 4 padding bytes and gets three times that: width 5 takes 18 bytes where
  // the stride is 16. At the largest sides allowed the total is about 1.07 billion, which still
  // fits the int returned.
  const std::uint32_t size = static_cast<std::uint32_t>(height) * static_cast<std::uint32_t>(width + width % 4) * 3;
  auto* block = static_cast<std::uint8_t*>(Mem_Alloc(RGB_INFO_SIZE + size));
  if (!block) return -1;
  std::memset(block, 0, RGB_INFO_SIZE + size);
  PutLe32(block, RGB_INFO_SIZE);
  PutLe32(block + 4, static_cast<std::uint32_t>(width));
  // A negative height marks the rows as top-down.
  PutLe32(block + 8, static_cast<std::uint32_t>(-height));
  PutLe16(block + 12, 1);
  PutLe16(block + 14, 24);
  PutLe32(block + 16, 0);
  PutLe32(block + 20, size);
  // The old image goes only once the new block exists, so a failed allocation leaves it intact.
  Rgb_Free(img);
  img.info = block;
  img.pixels = block + RGB_INFO_SIZE;
  img.width = static_cast<std::int16_t>(width);
  img.height = static_cast<std::int16_t>(height);
  img.stride = static_cast<std::int16_t>((width * 3 + 3) / 4 * 4);
  return static_cast<int>(size);
}

std::int8_t Rgb_ReadBmp(RgbImage& img, const std::uint8_t* file, std::size_t size) {
  Rgb_Free(img);
  if (!file || size < kBmpPixelOffset) return -1;
  const std::uint8_t* info = file + 14;
  const std::int32_t width = LeI32(info + 4);
  const std::int32_t height = LeI32(info + 8);
  if (Le16(info + 14) != 24) return -1;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return -1;
  const std::size_t stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
  const std::size_t bytes = stride * static_cast<std::size_t>(height);
  // The subtraction cannot wrap, because files shorter than 54 bytes were turned away above.
  if (size - kBmpPixelOffset < bytes) return -1;
  if (Rgb_Create(img, width, height) < 0) return -1;
  std::memcpy(img.pixels, file + kBmpPixelOffset, bytes);
  // The file holds the bottom row first.
  for (std::int32_t i = 0; i < height / 2; ++i) {
    std::uint8_t* a = img.pixels + static_cast<std::size_t>(i) * stride;
    std::uint8_t* b = img.pixels + static_cast<std::size_t>(height - 1 - i) * stride;
    for (std::size_t k = 0; k < stride; ++k) {
      const std::uint8_t t = a[k];
      a[k] = b[k];
      b[k] = t;
    }
  }
  return 0;
}

std::int8_t Rgb_LoadBmp(RgbImage& img, const char* path) {
  Rgb_Free(img);
  ByteBuffer file;
  if (!ReadWholeFile(path, file)) return -1;
  return Rgb_ReadBmp(img, file.data, file.length);
}

std::int8_t Rgb_ReadPacked(RgbImage& img, const std::uint8_t* file, std::size_t size) {
  Rgb_Free(img);
  if (!Ycc_CheckHeader(file, size)) return -1;
  const int width = Le16(file);
  const int height = Le16(file + 2);
  if (Rgb_Create(img, width, height) < 0) return -1;
  if (Ycc_Decode(file + 4, size - 4, img.pixels, width, height, img.stride) != 0) {
    Rgb_Free(img);
    return -1;
  }
  return 0;
}

std::int8_t Rgb_LoadPacked(RgbImage& img, const char* path) {
  Rgb_Free(img);
  ByteBuffer file;
  if (!ReadWholeFile(path, file)) return -1;
  return Rgb_ReadPacked(img, file.data, file.length);
}

void Rgb_Draw(const RgbImage& img, HDC dc, int x, int y, int width, int height) {
  if (!img.info) return;
  // The source row is the distance from the image's bottom edge to the rectangle's bottom edge:
  // for a 480-row image at origin 0, y 100 and height 50 give 330.
  StretchDIBits(dc, x, y, width, height, x - img.origin_x, img.height + img.origin_y - height - y, width, height,
                img.pixels, reinterpret_cast<const BITMAPINFO*>(img.info), DIB_RGB_COLORS, SRCCOPY);
}

void Rgb_Fill32(RgbImage& img, std::uint32_t value) {
  if (!img.pixels) return;
  // A word covers four bytes and a pixel three, so only a value with four equal bytes gives one
  // even colour.
  const std::size_t words = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 3 / 4;
  std::uint8_t bytes[4];
  PutLe32(bytes, value);
  for (std::size_t i = 0; i < words; ++i) std::memcpy(img.pixels + 4 * i, bytes, 4);
}

void Rgb_SetOrigin(RgbImage& img, int x, int y) {
  img.origin_x = static_cast<std::int16_t>(x);
  img.origin_y = static_cast<std::int16_t>(y);
}
