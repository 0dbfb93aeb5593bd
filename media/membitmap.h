// MemBitmap: an 8-bit bottom-up DIB section with its own memory device
// context, the canvas the text printers draw into. Its bitmap information
// (header and 256 colours) lives in a movable global block.
//
// Image row y (0 = top) starts at bits + (height - 1 - y) x stride; the
// stride is the width rounded up to a multiple of 4 and is also the
// bitmap's width.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"

class FileHandle;

struct MemLogPalette {
  WORD version = 0x300;
  WORD count = 256;
  PALETTEENTRY entries[256]{};
};

class MemBitmap {
 public:
  MemBitmap() = default;  // MemBmp_Construct: everything null and zero
  ~MemBitmap();           // MemBmp_Release
  MemBitmap(const MemBitmap&) = delete;
  MemBitmap& operator=(const MemBitmap&) = delete;

  std::uint32_t owner = 0;       // stored by MemBmp_CreateDC, not used
  HDC dc = nullptr;              // memory DC compatible with the screen
  HGLOBAL info = nullptr;        // header + 256 colours (blue, green, red, reserved)
  HPALETTE palette = nullptr;
  HBITMAP bitmap = nullptr;
  std::uint8_t* bits = nullptr;
  std::int32_t stride = 0;
  std::int32_t height = 0;
  RGBQUAD* colours = nullptr;    // the colour table inside the locked info block
  MemLogPalette log_palette;
};

// The depth given to the last MemBmp_Create (8 when it was 0).
extern int MemBmpDepth;

// The 20 static colours (red, green, blue) of indices 0-9 and 246-255.
extern const PALETTEENTRY MemBmpStaticColours[20];

// Stores the owner and makes the memory DC; returns it.
HDC MemBmp_CreateDC(MemBitmap& m, std::uint32_t owner);
// A new bitmap of (width rounded up to 4) x height; returns the bits, or
// null when the sizes are outside 1..32767 or the section could not be
// made. Depth 1: no palette, static colours from the table above; 8 (or 0):
// static colours from the default palette and a palette made; others: the
// table and a palette.
std::uint8_t* MemBmp_Create(MemBitmap& m, int width, int height, int depth);
void MemBmp_Release(MemBitmap& m);
void MemBmp_FreeObjects(MemBitmap& m);
// (stride x height) / 4 words of the colour repeated four times.
void MemBmp_Fill(MemBitmap& m, int colour);
inline std::uint8_t* MemBmp_GetBits(const MemBitmap& m) { return m.bits; }
inline int MemBmp_GetStride(const MemBitmap& m) { return m.stride; }
inline int MemBmp_GetHeight(const MemBitmap& m) { return m.height; }

void MemBmp_Draw(MemBitmap& m, HDC dc, int x, int y);
void MemBmp_DrawStretched(MemBitmap& m, HDC dc, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);
void MemBmp_GetColor(const MemBitmap& m, int index, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue);
// red, green, blue of every index into bytes 4i..4i + 2 of 1,024 bytes.
void MemBmp_GetColors(const MemBitmap& m, std::uint8_t* table);
void MemBmp_SetColor(MemBitmap& m, int index, int red, int green, int blue);
// From 1,024 bytes of red, green, blue and a spare byte per index.
void MemBmp_SetColors(MemBitmap& m, const std::uint8_t* table);
// Entries 0-9 and 246-255 as red, green, blue, 1 into 1,024 bytes.
void MemBmp_GetStaticColors(const MemBitmap& m, std::uint8_t* table);
void MemBmp_CreatePalette(MemBitmap& m);
// The index in first..last nearest to the colour: the palette's answer when
// it lies in the range, else the colour-table entry with the smallest sum
// of squared differences (the first one wins; an exact match at once).
int MemBmp_NearestColor(const MemBitmap& m, RGBQUAD colour, int first, int last);
// Copies height image rows of width / 4 words from (x, y) (x and width in
// bytes, y an image row counted from the top, rows going down) into dest,
// packed; WriteRect is the reverse. Rectangles reaching outside the bitmap
// do nothing.
void MemBmp_ReadRect(const MemBitmap& m, std::uint32_t* dest, int x, int y, int width, int height);
void MemBmp_WriteRect(MemBitmap& m, const std::uint32_t* source, int x, int y, int width, int height);

// A 16-bit target: pixel (x, y) at pixels + y x width + x. format 1 is
// 5-5-5, anything else 5-6-5.
struct Rgb16View {
  std::uint16_t* pixels = nullptr;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::int32_t format = 0;
};
// Every pixel of the bitmap to (x + column, y + row) of the target through
// the palette's 16-bit values; with a key other than -1 pixels equal to it
// are skipped. Pixels outside the target are not written.
void MemBmp_ToRgb565(const MemBitmap& m, Rgb16View* target, int x, int y, int key);

// Writes the bitmap as a BMP file ("BM", sizes, header, colour table,
// pixels bottom row first). 0, or -1 when there is no bitmap or a write
// fails.
int MemBmp_SaveBmp(const MemBitmap& m, const char* path);
int MemBmp_WriteBmp(const MemBitmap& m, FileHandle& f);

// Allocates and fills the info block for a width x height bottom-up bitmap.
int MemBmp_BuildInfo(MemBitmap& m, int width, int height);
void MemBmp_BuildPalette(MemBitmap& m);
void MemBmp_CreateSection(MemBitmap& m);
void MemBmp_SetStaticColors(RGBQUAD* table);
void* MemBmp_Lock(HGLOBAL block);
