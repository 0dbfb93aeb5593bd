// Small drawing routines on device contexts: bevels, lines, boxes, the
// meter bars, BMP files and bitmap resources, memory device contexts, and
// two pixel routines on an ImageView. Every routine leaves the device
// context as it found it (objects, viewport origin).
//
// Colours are COLORREF values; the game passes palette-relative ones
// (PALETTERGB) so that they match the game palette of the context.
#pragma once

#include <cstdint>

#include "media/blit.h"
#include "platform/win_gdi.h"

// Source kinds of Bmp_Load.
constexpr int BMP_FROM_RESOURCE = 0;
constexpr int BMP_FROM_FILE = 1;

// A one-pixel solid line; the end point is not drawn.
void Draw_Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
// Rectangle with an inside-frame pen of the given width; filled with the
// fill colour when fill is non-zero, else hollow.
void Draw_Box(HDC dc, int left, int top, int right, int bottom, int pen_width, COLORREF pen, int fill,
              COLORREF fill_colour);
// Raised one-pixel bevel: corner colour at bottom-left and top-right, light
// left and top edges, dark bottom and right edges, optional fill inside.
void Draw_Bevel(HDC dc, const RECT& r, COLORREF light, COLORREF dark, COLORREF corner, int fill, COLORREF fill_colour);
// Meter bar of w x h at (x, y) for value v in start..end (nothing when skip
// is non-zero). Draw_MeterAlt shows a full bar in the filled colours.
void Draw_Meter(HDC dc, int x, int y, int w, int h, int start, int end, int v, int skip);
void Draw_MeterAlt(HDC dc, int x, int y, int w, int h, int start, int end, int v, int skip);

// Loads a bitmap resource (kind 0) or a ".BMP" file (kind 1, any case) as
// one block: header, colour table, pixel rows. The outputs point into it
// (the header is also what Bmp_Free takes). A file is checked before the
// block is made: a 40-byte information header, 1 plane, 1, 4, 8, 16, 24 or
// 32 bits without compression, a colour count the bits allow, width and
// |height| of 1..32,767, and all the rows present. 0, or -1 with the
// header null.
int Bmp_Load(const char* name, BITMAPINFOHEADER** header, RGBQUAD** colours, std::uint8_t** bits, int kind);
void Bmp_Free(BITMAPINFOHEADER** header, int kind);
// Colour-table entries of a 40-byte or 12-byte header.
int Bmp_ColourCount(const BITMAPINFOHEADER* h);
int Bmp_ColourTableSize(const BITMAPINFOHEADER* h);
std::uint8_t* Bmp_GetBits(BITMAPINFOHEADER* h);
// Loads, copies 1:1 to (x, y) (width and height -1: the bitmap's own, with
// |height|), frees. 0, or -1 when loading failed.
int Draw_BitmapFile(HDC dc, const char* name, int kind, int x, int y, int width, int height);
// One cell of a strip: layout 1 cells side by side (cell = width of a
// column), otherwise stacked (cell = height of a row). Returns 0.
int Draw_DibStrip(HDC dc, int x, int y, const BITMAPINFO* info, const void* bits, int layout, int cell, int index);
// A source rectangle of Bmp_BlitToDevice.
struct BlitSource {
  int x, y, width, height;
};
// SetDIBitsToDevice; 1, or 0 after a message box owned by the window.
int Bmp_BlitToDevice(HWND owner, HDC dc, const BITMAPINFO* info, const void* bits, POINT dest, BlitSource source);

// A memory DC holding a screen-compatible bitmap. 0, or -1 with both null.
int MemDc_CreateCompatible(HDC* dc, HGDIOBJ* old, int width, int height);
// A memory DC holding an 8-bit DIB section coloured with GamePalette
// (negative height: top-down). The 1,064-byte BITMAPINFO and the pixels
// are handed out when asked for. 0 or -1.
int MemDc_CreateDib8(HDC* dc, HGDIOBJ* old, BITMAPINFO* info, std::uint8_t** bits, int width, int height);
// Selects the old object back, deletes the bitmap and the DC, clears both;
// nothing when the DC is null.
void MemDc_Delete(HDC* dc, HGDIOBJ* old);

// One-pixel outline and filled rectangle in the view's buffer (pixel (x, y)
// at pixels + y x stride + x), cut to the view's width and height.
void View_DrawFrame(const ImageView& v, int x, int y, int width, int height, int colour);
void View_FillRect(const ImageView& v, int x, int y, int width, int height, int colour);

// Invalidates (erasing) and updates the window at once.
void Wnd_Redraw(HWND hwnd, const RECT* rect);
