// PixelSurface: an off-screen 8-bit work image, not tied to a window.
// Pictures are composed into it through the ImageView that Surf_GetView
// fills, and it is copied, opaque or with its transparent colour, into
// another buffer. Its rows are exactly `width` bytes apart.
#pragma once

#include <cstdint>

#include "media/blit.h"
#include "media/buffer.h"
#include "platform/win_gdi.h"

class PixelSurface {
 public:
  PixelSurface();   // empty: no memory, origin 0, 0, width 0, height 0, key -1
  ~PixelSurface();  // Surf_Free
  PixelSurface(const PixelSurface&) = delete;
  PixelSurface& operator=(const PixelSurface&) = delete;

  ByteBuffer pixels;  // owned heap block, attached memory, or the bits of a DIB section
  std::int16_t origin_x = 0, origin_y = 0;  // position for Surf_DrawAtOrigin
  std::int16_t width = 0;                   // pixels per row = bytes per row
  std::int16_t height = 0;
  std::int16_t key = -1;                    // transparent colour for keyed copies, -1 for none
  std::int16_t reserved = 0;
  HDC dc = nullptr;                         // only for a DIB-backed surface
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;               // what the device context held before
};

// A rectangle of source pixels for the copies: x and y give where it goes
// in the target.
struct SurfRect {
  std::uint8_t* pixels = nullptr;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// Frees, then takes width x height bytes (content undefined). 0, or -1 for
// sizes outside 0..32767 or when memory runs out (OutOfMemoryFlag set).
int Surf_Alloc(PixelSurface& s, int width, int height);

// Backs the surface with a top-down DIB section made from the template (a
// header and 256 colours) in a memory device context compatible with the
// screen. The width must be a multiple of 4 (the section pads its rows). 0 or -1.
int Surf_CreateDib(PixelSurface& s, const BITMAPINFO* info_template, int width, int height);

// Refers to another buffer's bytes without owning them.
void Surf_Attach(PixelSurface& s, ByteBuffer& memory, int width, int height);

// Releases the memory (or the DIB section and its device context); width
// 0, height 0, key -1.
void Surf_Free(PixelSurface& s);

// pixels, 0, 0, width, height, the key, stride = width.
void Surf_GetView(const PixelSurface& s, ImageView* view);

// Writes (width / 4) x height 32-bit words of the colour from the first
// pixel on: the whole surface when the width is a multiple of 4.
void Surf_Fill(PixelSurface& s, int colour);

// Copies the whole surface into the target at (x, y). Key mode -2 stands for
// the surface's own key; -1 then copies every byte, anything else leaves
// the target where the surface holds its own key. Unclipped: the caller
// places the surface inside the target.
void Surf_DrawTo(const PixelSurface& s, const ImageView* target, int x, int y, int key_mode);
void Surf_DrawAtOrigin(const PixelSurface& s, const ImageView* target, int key_mode);
void Surf_SetOrigin(PixelSurface& s, int x, int y);

// Copies height rows of width bytes from the source view, starting at its
// pixel (x, y), into the surface.
void Surf_Grab(PixelSurface& s, const ImageView* source, int x, int y);

// Copies the surface into the target in 32-bit words (Surf_CopyWords).
void Surf_BlitAligned(const PixelSurface& s, const ImageView* target, int x, int y);

// a + b x 256 + c x 65536 + d x 16777216.
std::uint32_t Surf_PackBytes(int a, int b, int c, int d);

// Copies the rectangle's rows (width bytes each, source rows source_stride
// apart) to (rect.x, rect.y) of the target. No clipping: the caller keeps the
// rectangle inside the target (checked by assertions in debug builds).
void View_CopyRect(const ImageView* target, const SurfRect* rect, int source_stride);
// As View_CopyRect, leaving the target byte where the source byte equals the
// key's low byte.
void View_CopyRectKeyed(int key, const ImageView* target, const SurfRect* rect, int source_stride);

// Copies width / 4 words per row from the rectangle (rows width bytes apart)
// to the target's word (x / 4) of row y: x is rounded down to a multiple of
// 4 and a width that is not a multiple of 4 loses its last bytes.
void Surf_CopyWords(const ImageView* target, const SurfRect* rect);
