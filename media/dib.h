// DibSurface: the 8-bit top-down page a screen composes its image in and
// copies to its window on every paint, and the colour operations on the
// game palette (GamePalette in media/palette.h, the handle in DisplayInfo).
//
// A page's row r starts at bits + r x stride; the stride is the width
// rounded up to a multiple of 4. Draw into a page through the view that
// Dib_GetPageView gives (its stride is the page's). A surface holds one
// device context and one bitmap, those of the page created last; in the
// game every surface has exactly one page, page 0, of its window's client
// size.
#pragma once

#include <cstdint>
#include <vector>

#include "media/blit.h"
#include "platform/win_gdi.h"

struct DibPage {
  std::uint8_t* bits = nullptr;  // owned by the page's DIB section; null when not created
  std::int32_t origin_x = 0;     // where the page's top-left pixel sits in window coordinates
  std::int32_t origin_y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
};

struct DibLogPalette {
  WORD version = 0x300;
  WORD count = 256;
  PALETTEENTRY entries[256]{};
};

struct DibInfo {
  BITMAPINFOHEADER header{};
  RGBQUAD colours[256]{};
};

class DibSurface {
 public:
  DibSurface();   // Dib_Construct: no pages, then Dib_InitPalette
  ~DibSurface();  // Dib_Free
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  HPALETTE palette = nullptr;   // a palette of the surface's own (the game never makes one)
  DibPage* pages = nullptr;     // the page table
  DibLogPalette log_palette;    // the system and game colours of the last set-up
  DibInfo info;                 // header and colour table of every page
  HDC dc = nullptr;             // holds the bitmap of the page created last
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;   // what the device context held before the bitmap
  std::uint16_t page_count = 0;
  std::uint16_t reserved = 0;
  // What Dib_ShowPageChanges last put in its window: the page's pixels of
  // the rectangle, row after row, and the colours; `shown_pixels` is empty
  // when the next show must copy all of it.
  struct Shown {
    std::vector<std::uint8_t> pixels;
    RGBQUAD colours[256]{};
    HWND window = nullptr;
    int page = -1;
    RECT area{};  // page coordinates
    POINT origin{};
  } shown;
};

// Header and colour table: system colours 0-9 and 246-255 (written into
// GamePalette as well), game colours 10-245 from GamePalette; then the game
// palette handle is made anew.
void Dib_InitPalette(DibSurface& s);

// Deletes the game palette handle of DisplayInfo (clearing the surface's own
// handle) and makes a new one from GamePalette; returns it.
HPALETTE Dib_RecreatePalette(DibSurface& s);

// Writes the colour into the surface's colour table and into GamePalette.
void Dib_SetColor(DibSurface& s, int index, int red, int green, int blue);
// Reads GamePalette (not the surface).
void Dib_GetColor(const DibSurface& s, int index, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue);
// Dib_SetColor / Dib_GetColor for first..last of a 768-byte red, green,
// blue table (index i at bytes 3i..3i + 2).
void Dib_SetColors(DibSurface& s, const std::uint8_t* rgb, int first, int last);
void Dib_GetColors(const DibSurface& s, std::uint8_t* rgb, int first, int last);

// Dib_Free, then a table of n empty pages. 0, or -1 with OutOfMemoryFlag set.
int Dib_AllocPages(DibSurface& s, int n);
// Releases every page, the table and the surface's own palette.
void Dib_Free(DibSurface& s);
// Releases the device context and bitmap and clears page n's record.
void Dib_FreePage(DibSurface& s, int n);
// Creates page n as a top-down 8-bit DIB section of width x height with the
// surface's colours. 0, or -1 (page out of range, sizes not positive, or the
// device context or section could not be made).
int Dib_CreatePage(DibSurface& s, int n, int width, int height);
// Copies the page rectangle at window position (x, y) of size w x h (page
// coordinates = window coordinates - origin) to the device context, with
// the game palette selected as a foreground palette.
void Dib_DrawPage(DibSurface& s, int n, HDC dc, int x, int y, int w, int h);
// What Dib_DrawPage(s, n, window's DC, x, y, w, h) shows, copying only the
// parts of the rectangle that changed since the last call for the same
// window and rectangle: the changed rows in bands, each band from its first
// to its last changed column. The whole rectangle is copied the first time,
// after a Dib_DrawPage of the surface (a paint may have shown another state
// of the page), after a change of the surface's colours or origin, and
// when the rectangle does not lie within the page. For a window that shows
// a page again every frame although little of it changes.
void Dib_ShowPageChanges(DibSurface& s, int n, HWND window, int x, int y, int w, int h);
// stride x height bytes of page n set to the colour.
void Dib_FillPage(DibSurface& s, int n, int colour);
void Dib_SetPageOrigin(DibSurface& s, int n, int x, int y);
// Page n's bits; null when n is out of range or the page not created.
std::uint8_t* Dib_GetPageBits(const DibSurface& s, int n);
// A view of the whole page (pixels, 0, 0, width, height, key -1, stride);
// an empty view when the page does not exist.
ImageView Dib_GetPageView(const DibSurface& s, int n);
