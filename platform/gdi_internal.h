// Internal model of the GDI layer: objects, device contexts, surfaces and
// the canvas through which every drawing call writes pixels. Only the gdi*,
// font*, png* and resources* sources include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win_gdi.h"
#include "platform/zeroed_buffer.h"

namespace platform::gdi {

// A block of pixels that drawing addresses with row 0 at the top.
struct Surface {
  std::uint8_t* top = nullptr;   // first byte of the top row
  std::ptrdiff_t pitch = 0;      // bytes from one row to the row below it
  int width = 0;
  int height = 0;
  int bpp = 0;                   // 8, 24 or 32
  const RGBQUAD* colors = nullptr;  // colour table of an 8-bit surface
  int ncolors = 0;

  std::uint8_t* Row(int y) const { return top + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// The 20 static colours of the system palette: entries 0-9 then 246-255.
extern const PALETTEENTRY kStaticColors[20];

// Internal object type codes beside the OBJ_* values.
constexpr DWORD kObjIcon = 0x1000;

struct BitmapData {
  int width = 0;
  int height = 0;
  int bpp = 0;
  int stride = 0;             // bytes per stored row, a multiple of 4
  bool top_down = true;
  bool dib_section = false;   // GetObject reports the bits and the DIB header
  ZeroedBuffer<std::uint8_t> storage;  // starts black; pages come in as they are drawn
  std::vector<RGBQUAD> colors;  // 8-bit only: always 256 entries
  int ncolors = 0;              // entries in use (nearest-colour searches)
  BITMAPINFOHEADER header{};
  HDC selected_in = nullptr;

  Surface GetSurface();
};

struct IconData {
  int width = 0;
  int height = 0;
  int hot_x = 0;
  int hot_y = 0;
  WORD system_id = 0;
  bool cursor = false;
  std::vector<std::uint32_t> argb;
};

struct Object {
  DWORD type = 0;  // OBJ_* or kObjIcon
  bool stock = false;
  int selections = 0;         // device contexts holding it
  bool delete_pending = false;
  // Pen.
  int pen_style = PS_SOLID;
  int pen_width = 1;
  // Pen and brush colour.
  COLORREF color = 0;
  UINT brush_style = BS_SOLID;
  LOGFONTA font{};
  std::unique_ptr<BitmapData> bitmap;
  std::vector<PALETTEENTRY> palette;
  std::unique_ptr<IconData> icon;
};

struct Dc {
  bool memory = true;
  HWND hwnd = nullptr;
  POINT origin{0, 0};          // surface position of device point (0, 0)
  std::vector<RECT> clip;      // window DCs: visible parts, surface coordinates
  // The kept DC of a CS_OWNDC window: it follows the window's position and
  // visible region, except while a BeginPaint holds it with a narrower clip
  // (the innermost holder's clip applies).
  struct Held {
    bool follow = true;      // the window's visible region, whatever it is now
    std::vector<RECT> clip;  // otherwise this (surface coordinates)
  };
  bool own = false;
  std::vector<Held> held;
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;    // memory DCs
  HGDIOBJ palette = nullptr;
  POINT viewport{0, 0};
  POINT pos{0, 0};
  COLORREF text_color = 0x000000;
  COLORREF bk_color = 0xFFFFFF;
  int bk_mode = OPAQUE;
};

Object* GetObj(HGDIOBJ h);
Object* GetObjOfType(HGDIOBJ h, DWORD type);
Dc* GetDc(HDC h);
HGDIOBJ AddObject(std::unique_ptr<Object> object);

// Window and screen device contexts (the desktop framebuffer).
HDC NewDesktopDc(HWND hwnd, POINT origin, std::vector<RECT> clip);
void FreeDesktopDc(HDC hdc);
bool DesktopSurface(Surface* out);
// Brings a CS_OWNDC window's kept DC up to date with its window.
void RefreshOwnDc(Dc* dc);
void DesktopDirty(const RECT& r);

// The pixels a DC draws into, with its clip and the logical-to-surface
// offset. Open it for one drawing call; Close marks what changed.
struct Canvas {
  Dc* dc = nullptr;
  Surface surf;
  POINT offset{0, 0};      // surface = logical + offset
  std::vector<RECT> clip;  // surface coordinates, inside the surface
  bool desktop = false;
  RECT dirty{0, 0, 0, 0};

  bool Open(HDC hdc);
  void Close();
  // Restricts the clip to r (surface coordinates).
  void Intersect(const RECT& r);
  void Touch(const RECT& r);
};

// Colour mapping.
COLORREF ResolveColor(const Dc* dc, COLORREF c);  // plain 0x00bbggrr
std::uint32_t PixelFor(const Surface& s, COLORREF rgb);
COLORREF ColorOfPixel(const Surface& s, std::uint32_t pixel);
std::uint32_t ReadPixel(const Surface& s, int x, int y);
int NearestIndex(const RGBQUAD* colors, int n, COLORREF rgb);

// Filling and single pixels, clipped (surface coordinates).
void FillBox(Canvas& cv, RECT r, std::uint32_t pixel);
void PutPixel(Canvas& cv, int x, int y, std::uint32_t pixel);
// Writes `pixel` where mask (w x h, one byte per pixel, non-zero = ink) is set,
// with the mask's top-left at (x, y).
void PutMask(Canvas& cv, int x, int y, int w, int h, const std::uint8_t* mask, std::uint32_t pixel);

bool RectIntersect(const RECT& a, const RECT& b, RECT* out);

}  // namespace platform::gdi
