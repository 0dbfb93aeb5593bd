/*
 * Manages the memory behind 8-bit surfaces and copies pixels between them and image views. A
 * non-null dc marks a surface backed by a DIB section and decides how its memory is released;
 * otherwise the ByteBuffer functions look after it. The draw functions describe the whole surface
 * as a SurfRect and hand it to the row copiers. These address the target by its pixels and stride
 * alone, without adding the view's own x and y, and check bounds by assertion instead of clipping.
 */
#include "media/pixel_surface.h"

#include <cassert>
#include <cstring>


// The field initialisers have already run, so dc is null and Surf_Free takes its buffer branch.
PixelSurface::PixelSurface() { Surf_Free(*this); }

PixelSurface::~PixelSurface() { Surf_Free(*this); }

namespace {

constexpr int kPixelSurfaceMaxSide = 32767;  // width and height are signed 16-bit

// The limit also keeps the byte count within 32 bits: 32767 x 32767 is 1073676289.
bool SideOk(int v) { return v >= 0 && v <= kPixelSurfaceMaxSide; }

std::uint8_t* TargetAt(const ImageView* target, std::int64_t x, std::int64_t y) {
  // With a stride of 640, the pixel at x 10, y 2 is byte 2 x 640 + 10 = 1290. The 64-bit
  // coordinates keep the product from overflowing.
  return target->pixels + static_cast<std::ptrdiff_t>(y * target->stride + x);
}

void AssertInside([[maybe_unused]] const ImageView* target, [[maybe_unused]] const SurfRect* r) {
  assert(r->x >= 0 && r->y >= 0 && static_cast<std::int64_t>(r->x) + r->width <= target->width &&
         static_cast<std::int64_t>(r->y) + r->height <= target->height && "copy outside the target");
}

// Gives up a DIB section backing: the device context gets its old object
// back, the section and the context are deleted.
void ReleaseDib(PixelSurface& s) {
  if (!s.dc) return;
  // GDI can't delete a bitmap while it is selected into a device context, so the old object goes
  // back in first.
  SelectObject(s.dc, s.previous);
  DeleteObject(s.bitmap);
  DeleteDC(s.dc);
  s.dc = nullptr;
  s.bitmap = nullptr;
  s.previous = nullptr;
  // The bits belonged to the section and are gone with it. Clearing the buffer keeps later calls
  // from using or freeing them.
  s.pixels.data = nullptr;
  s.pixels.length = 0;
}

SurfRect WholeSurface(const PixelSurface& s, int x, int y) {
  SurfRect r;
  r.pixels = s.pixels.data;
  r.x = x;
  r.y = y;
  r.width = s.width;
  r.height = s.height;
  return r;
}

}  // namespace

int Surf_Alloc(PixelSurface& s, int width, int height) {
  // Sizes are checked before anything is released, so a refused size leaves the surface as it was.
  if (!SideOk(width) || !SideOk(height)) return -1;
  ReleaseDib(s);
  s.width = static_cast<std::int16_t>(width);
  s.height = static_cast<std::int16_t>(height);
  if (Buf_Alloc(s.pixels, static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height)) != 0) {
    // A zero size makes row loops over the failed surface do nothing.
    s.width = 0;
    s.height = 0;
    return -1;
  }
  return 0;
}

int Surf_CreateDib(PixelSurface& s, const BITMAPINFO* info_template, int width, int height) {
  if (!info_template || !SideOk(width) || !SideOk(height)) return -1;
  ReleaseDib(s);
  Buf_Free(s.pixels);
  s.width = static_cast<std::int16_t>(width);
  s.height = static_cast<std::int16_t>(height);
  // A memory device context compatible with the screen.
  s.dc = CreateCompatibleDC(nullptr);
  if (!s.dc) {
    s.width = 0;
    s.height = 0;
    return -1;
  }
  // The header and a table of 256 colours.
  alignas(BITMAPINFO) std::uint8_t info_bytes[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)];
  // The copy has a fixed size, so the template must really provide the header and 256 colour
  // entries, whatever its header says.
  std::memcpy(info_bytes, info_template, sizeof(info_bytes));
  auto* info = reinterpret_cast<BITMAPINFO*>(info_bytes);
  // DIB rows are padded to 4 bytes: a width of 10 takes 12 bytes, so 5 rows take 60.
  const std::uint32_t image_size = static_cast<std::uint32_t>((width + 3) / 4 * 4) * static_cast<std::uint32_t>(height);
  info->bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory, which matches the y x stride addressing
  // used here.
  info->bmiHeader.biHeight = -height;
  info->bmiHeader.biSizeImage = image_size;
  void* bits = nullptr;
  s.bitmap = CreateDIBSection(s.dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!s.bitmap || !bits) {
    if (s.bitmap) DeleteObject(s.bitmap);
    s.bitmap = nullptr;
    DeleteDC(s.dc);
    s.dc = nullptr;
    s.width = 0;
    s.height = 0;
    return -1;
  }
  s.previous = SelectObject(s.dc, s.bitmap);
  // The buffer only refers to the bits: they are released by deleting the bitmap in ReleaseDib,
  // which also needs the previous object saved above.
  Buf_Attach(s.pixels, bits, image_size);
  return 0;
}

void Surf_Attach(PixelSurface& s, ByteBuffer& memory, int width, int height) {
  // The size is taken as given, so the caller must keep width x height within the buffer's length
  // and the buffer alive while the surface uses it.
  Buf_Attach(s.pixels, memory.data, memory.length);
  s.width = static_cast<std::int16_t>(width);
  s.height = static_cast<std::int16_t>(height);
}

void Surf_Free(PixelSurface& s) {
  // DIB bits must not reach Buf_Free, hence the two branches. The origin is kept in both.
  if (s.dc) {
    ReleaseDib(s);
  } else {
    Buf_Free(s.pixels);
  }
  s.width = 0;
  s.height = 0;
  s.key = -1;
}

void Surf_GetView(const PixelSurface& s, ImageView* view) {
  *view = View_Make(s.pixels.data, s.width, s.height, s.width, s.key);
}

void Surf_Fill(PixelSurface& s, int colour) {
  if (!s.pixels.data) return;
  const std::uint8_t c = static_cast<std::uint8_t>(colour);
  const std::uint32_t word = Surf_PackBytes(c, c, c, c);
  // The words are written without gaps, not row by row: a 10 x 4 surface gets 8 words, its first
  // 32 bytes out of 40.
  const std::size_t words = static_cast<std::size_t>(s.width / 4) * static_cast<std::size_t>(s.height);
  for (std::size_t i = 0; i < words; ++i) std::memcpy(s.pixels.data + 4 * i, &word, 4);
}

void Surf_DrawTo(const PixelSurface& s, const ImageView* target, int x, int y, int key_mode) {
  if (key_mode == -2) key_mode = s.key;
  const SurfRect r = WholeSurface(s, x, y);
  if (key_mode == -1) {
    View_CopyRect(target, &r, s.width);
  } else {
    // The key mode selects a keyed copy but not the colour: mode 5 on a surface whose key is 0
    // skips the pixels of value 0.
    View_CopyRectKeyed(s.key, target, &r, s.width);
  }
}

void Surf_DrawAtOrigin(const PixelSurface& s, const ImageView* target, int key_mode) {
  Surf_DrawTo(s, target, s.origin_x, s.origin_y, key_mode);
}

void Surf_SetOrigin(PixelSurface& s, int x, int y) {
  s.origin_x = static_cast<std::int16_t>(x);
  s.origin_y = static_cast<std::int16_t>(y);
}

void Surf_Grab(PixelSurface& s, const ImageView* source, int x, int y) {
  assert(x >= 0 && y >= 0 && x + s.width <= source->width && y + s.height <= source->height &&
         "Surf_Grab outside the source");
  // The surface's own size decides how much is read, so it must be allocated first. Source rows
  // lie a stride apart, while the surface's rows are packed.
  for (int r = 0; r < s.height; ++r) {
    std::memcpy(s.pixels.data + static_cast<std::size_t>(r) * static_cast<std::size_t>(s.width),
                TargetAt(source, x, static_cast<std::int64_t>(y) + r), static_cast<std::size_t>(s.width));
  }
}

void Surf_BlitAligned(const PixelSurface& s, const ImageView* target, int x, int y) {
  const SurfRect r = WholeSurface(s, x, y);
  Surf_CopyWords(target, &r);
}

std::uint32_t Surf_PackBytes(int a, int b, int c, int d) {
  // Masking reduces negative or large arguments to their low byte, so -1 gives 0xFF. The arguments
  // 1, 2, 3, 4 give 0x04030201.
  return static_cast<std::uint32_t>(a & 0xFF) | (static_cast<std::uint32_t>(b & 0xFF) << 8) |
         (static_cast<std::uint32_t>(c & 0xFF) << 16) | (static_cast<std::uint32_t>(d & 0xFF) << 24);
}

void View_CopyRect(const ImageView* target, const SurfRect* rect, int source_stride) {
  // An empty rectangle returns before the assertion, so its position doesn't matter.
  if (rect->width <= 0 || rect->height <= 0) return;
  AssertInside(target, rect);
  const std::uint8_t* src = rect->pixels;
  for (int r = 0; r < rect->height; ++r) {
    std::memcpy(TargetAt(target, rect->x, static_cast<std::int64_t>(rect->y) + r), src,
                static_cast<std::size_t>(rect->width));
    src += source_stride;
  }
}

void View_CopyRectKeyed(int key, const ImageView* target, const SurfRect* rect, int source_stride) {
  if (rect->width <= 0 || rect->height <= 0) return;
  AssertInside(target, rect);
  const std::uint8_t k = static_cast<std::uint8_t>(key);
  const std::uint8_t* src = rect->pixels;
  for (int r = 0; r < rect->height; ++r) {
    std::uint8_t* dst = TargetAt(target, rect->x, static_cast<std::int64_t>(rect->y) + r);
    for (int i = 0; i < rect->width; ++i) {
      if (src[i] != k) dst[i] = src[i];
    }
    src += source_stride;
  }
}

void Surf_CopyWords(const ImageView* target, const SurfRect* rect) {
  if (rect->width < 4 || rect->height <= 0) return;
  // An x of 10 becomes 8, and a width of 10 copies 8 bytes.
  const int x = rect->x & ~3;
  const std::size_t bytes = static_cast<std::size_t>(rect->width / 4) * 4;
  assert(x >= 0 && rect->y >= 0 && x + static_cast<std::int64_t>(bytes) <= target->width &&
         static_cast<std::int64_t>(rect->y) + rect->height <= target->height && "Surf_CopyWords outside the target");
  const std::uint8_t* src = rect->pixels;
  for (int r = 0; r < rect->height; ++r) {
    std::memcpy(TargetAt(target, x, static_cast<std::int64_t>(rect->y) + r), src, bytes);
    // Steps by the full width rather than by the bytes copied, so the dropped tail of a row
    // doesn't shift the next one.
    src += rect->width;
  }
}
