/*
 * Composes 8-bit pages in memory and copies them to device contexts, with colours held both in the
 * surface's own table and in the shared GamePalette. Dib_AllocPages makes the page table and
 * Dib_CreatePage then gives a page its pixels; the drawing functions return without effect for a
 * page that has none. The pages of a surface share one device context and bitmap, so creating or
 * freeing a page drops the pixels of whichever page had them. Dib_DrawPage copies a rectangle
 * outright, while Dib_ShowPageChanges compares it with the pixels remembered in `shown` and sends
 * only the bands that differ.
 */
#include "media/dib.h"

#include <algorithm>
#include <cstring>

#include "media/display.h"
#include "media/memory.h"
#include "media/palette.h"
#include "media/row_compare.h"
#include "platform/win_user.h"

namespace {

bool IsSystemColour(int i) { return i < COLOUR_GAME_FIRST || i > COLOUR_GAME_LAST; }

}  // namespace

DibSurface::DibSurface() { Dib_InitPalette(*this); }

DibSurface::~DibSurface() { Dib_Free(*this); }

// The constructor runs this, so making a surface also replaces the shared handle in DisplayInfo. A
// copy of the old handle kept elsewhere is no longer valid afterwards.
void Dib_InitPalette(DibSurface& s) {
  BITMAPINFOHEADER& h = s.info.header;
  h = BITMAPINFOHEADER{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biCompression = BI_RGB;
  h.biClrUsed = 256;
  s.log_palette.version = 0x300;
  s.log_palette.count = 256;

  HDC screen = GetDC(nullptr);
  GetSystemPaletteEntries(screen, 0, 256, s.log_palette.entries);
  ReleaseDC(nullptr, screen);

  for (int i = 0; i < 256; ++i) {
    PALETTEENTRY& e = s.log_palette.entries[i];
    if (IsSystemColour(i)) {
      // System colours flow from the display into the surface and GamePalette. The other branch
      // goes the opposite way and reads GamePalette, so a surface takes on the game colours that
      // are there at this moment.
      Dib_SetColor(s, i, e.peRed, e.peGreen, e.peBlue);
      e.peFlags = 0;
    } else {
      const RGBQUAD& c = GamePalette[i];
      e = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, PC_RESERVED};
      s.info.colours[i] = RGBQUAD{c.rgbBlue, c.rgbGreen, c.rgbRed, 0};
    }
  }
  Dib_RecreatePalette(s);
}

HPALETTE Dib_RecreatePalette(DibSurface& s) {
  if (DisplayInfo.palette) {
    DeleteObject(DisplayInfo.palette);
    DisplayInfo.palette = nullptr;
    s.palette = nullptr;
  }
  // When this yields null, the drawing functions find no palette and copy without selecting one.
  DisplayInfo.palette = Palette_CreateGame();
  return DisplayInfo.palette;
}

// Values are cut to their low 8 bits, so 256 becomes 0. The palette handle does not follow: it
// takes up a changed game colour only when Dib_RecreatePalette runs.
void Dib_SetColor(DibSurface& s, int index, int red, int green, int blue) {
  if (index < 0 || index > 255) return;
  const auto r = static_cast<BYTE>(red), g = static_cast<BYTE>(green), b = static_cast<BYTE>(blue);
  s.info.colours[index] = RGBQUAD{b, g, r, 0};
  GamePalette[index] = RGBQUAD{b, g, r, 0};
}

void Dib_GetColor(const DibSurface&, int index, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) {
  // The outputs stay untouched for a bad index, so the caller's earlier values remain.
  if (index < 0 || index > 255) return;
  *red = GamePalette[index].rgbRed;
  *green = GamePalette[index].rgbGreen;
  *blue = GamePalette[index].rgbBlue;
}

void Dib_SetColors(DibSurface& s, const std::uint8_t* rgb, int first, int last) {
  if (first < 0) first = 0;
  if (last > 255) last = 255;
  // The table is indexed by colour number, not from `first`: with first = 10 reading starts at
  // rgb[30].
  for (int i = first; i <= last; ++i) Dib_SetColor(s, i, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}

void Dib_GetColors(const DibSurface& s, std::uint8_t* rgb, int first, int last) {
  if (first < 0) first = 0;
  if (last > 255) last = 255;
  for (int i = first; i <= last; ++i) Dib_GetColor(s, i, &rgb[3 * i], &rgb[3 * i + 1], &rgb[3 * i + 2]);
}

int Dib_AllocPages(DibSurface& s, int n) {
  Dib_Free(s);
  // page_count has 16 bits, hence the upper limit. Dib_Free has already run, so a failing call
  // also leaves the surface without its old pages.
  if (n < 0 || n > 0xFFFF) return -1;
  auto* table = static_cast<DibPage*>(Mem_Alloc(sizeof(DibPage) * static_cast<std::size_t>(n)));
  if (!table) return -1;
  for (int i = 0; i < n; ++i) table[i] = DibPage{};
  s.pages = table;
  s.page_count = static_cast<std::uint16_t>(n);
  return 0;
}

// The device context and bitmap go whichever page is named; n only picks the record that is reset,
// origin included.
void Dib_FreePage(DibSurface& s, int n) {
  if (!s.pages || n < 0 || n >= s.page_count) return;
  if (s.dc) {
    // GDI does not delete a bitmap while it is selected into a device context, so the earlier
    // object is put back first.
    SelectObject(s.dc, s.previous);
    DeleteObject(s.bitmap);
    DeleteDC(s.dc);
    s.dc = nullptr;
    s.bitmap = nullptr;
    s.previous = nullptr;
    // Only the page created last had pixels, and they went with the bitmap.
    for (int i = 0; i < s.page_count; ++i) s.pages[i].bits = nullptr;
  }
  s.pages[n] = DibPage{};
}

void Dib_Free(DibSurface& s) {
  for (int i = 0; i < s.page_count; ++i) Dib_FreePage(s, i);
  Mem_Free(s.pages);
  s.pages = nullptr;
  s.page_count = 0;
  if (s.palette) {
    DeleteObject(s.palette);
    s.palette = nullptr;
  }
}

int Dib_CreatePage(DibSurface& s, int n, int width, int height) {
  if (!s.pages || n < 0 || n >= s.page_count) return -1;
  // This comes before the size check, so a rejected size still costs the old page. It also resets
  // the origin to 0, 0, so Dib_SetPageOrigin has to follow Dib_CreatePage.
  Dib_FreePage(s, n);
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return -1;
  DibPage& p = s.pages[n];

  HDC screen = GetDC(nullptr);
  if (!screen) return -1;
  s.dc = CreateCompatibleDC(screen);
  int result = -1;
  if (s.dc) {
    // Only the copy gets the new size, and its negative height makes row 0 the top row. Later
    // colour changes need no new section, because CopyPageRect passes the surface's current table
    // with each copy.
    DibInfo copy = s.info;
    copy.header.biWidth = width;
    copy.header.biHeight = -height;
    void* bits = nullptr;
    s.bitmap = CreateDIBSection(s.dc, reinterpret_cast<const BITMAPINFO*>(&copy), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (s.bitmap && bits) {
      s.previous = SelectObject(s.dc, s.bitmap);
      p.bits = static_cast<std::uint8_t*>(bits);
      p.width = width;
      p.height = height;
      // DIB rows are padded to 4 bytes: a width of 641 gives 644 / 4 * 4 = 644, while 640 stays
      // 640.
      p.stride = (width + 3) / 4 * 4;
      result = 0;
    } else {
      if (s.bitmap) DeleteObject(s.bitmap);
      s.bitmap = nullptr;
      DeleteDC(s.dc);
      s.dc = nullptr;
    }
  }
  ReleaseDC(nullptr, screen);
  return result;
}

namespace {

// The page rectangle at window position (x, y) to the device context; the
// game palette, when there is one, is selected by the caller.
void CopyPageRect(DibSurface& s, const DibPage& p, HDC dc, int x, int y, int w, int h) {
  s.info.header.biWidth = p.width;
  s.info.header.biHeight = -p.height;
  s.info.header.biSizeImage = static_cast<DWORD>(p.stride) * static_cast<DWORD>(p.height);
  // The source y is the distance from the page's bottom edge to the rectangle's bottom edge. With
  // height 480, origin 0, y = 100 and h = 50 it is 480 + 0 - 50 - 100 = 330.
  StretchDIBits(dc, x, y, w, h, x - p.origin_x, p.height + p.origin_y - h - y, w, h, p.bits,
                reinterpret_cast<const BITMAPINFO*>(&s.info), DIB_RGB_COLORS, SRCCOPY);
}

// Changed rows this close to a band join it, and more bands than this join
// the last one.
constexpr int kBandGap = 8;
// This is also the size of the band array on the stack, so the count must not pass it.
constexpr std::size_t kMaxBands = 16;

}  // namespace

void Dib_DrawPage(DibSurface& s, int n, HDC dc, int x, int y, int w, int h) {
  if (!s.pages || n < 0 || n >= s.page_count) return;
  const DibPage& p = s.pages[n];
  if (!p.bits) return;
  // A paint may show the page as it is now where the last show left an
  // older state: the next show copies all.
  s.shown.pixels.clear();
  HPALETTE old = nullptr;
  if (DisplayInfo.palette) {
    old = SelectPalette(dc, DisplayInfo.palette, FALSE);
    RealizePalette(dc);
  }
  CopyPageRect(s, p, dc, x, y, w, h);
  if (old) SelectPalette(dc, old, FALSE);
}

void Dib_ShowPageChanges(DibSurface& s, int n, HWND window, int x, int y, int w, int h) {
  if (!s.pages || n < 0 || n >= s.page_count || !s.pages[n].bits) return;
  const DibPage& p = s.pages[n];
  HDC dc = GetDC(window);
  if (!dc) return;
  HPALETTE old = nullptr;
  if (DisplayInfo.palette) {
    old = SelectPalette(dc, DisplayInfo.palette, FALSE);
    RealizePalette(dc);
  }
  // Window to page coordinates, right and bottom exclusive: origin (10, 20) and a 100 x 50
  // rectangle at (15, 25) give 5, 5, 105, 55.
  const RECT area{x - p.origin_x, y - p.origin_y, x - p.origin_x + w, y - p.origin_y + h};
  DibSurface::Shown& shown = s.shown;
  // The row comparisons read p.bits directly, so they need a rectangle wholly inside the page.
  // Otherwise nothing is remembered and the next call copies everything again.
  const bool within = w > 0 && h > 0 && area.left >= 0 && area.top >= 0 && area.right <= p.width && area.bottom <= p.height;
  const std::size_t cols = within ? static_cast<std::size_t>(w) : 0;
  // The colours count as well, since unchanged pixel bytes look different under a changed table.
  const bool same = within && !shown.pixels.empty() && shown.window == window && shown.page == n &&
                    EqualRect(&shown.area, &area) && shown.origin.x == p.origin_x && shown.origin.y == p.origin_y &&
                    std::memcmp(shown.colours, s.info.colours, sizeof shown.colours) == 0;
  if (!same) {
    CopyPageRect(s, p, dc, x, y, w, h);
    shown.pixels.clear();
    if (within) {
      shown.pixels.resize(cols * static_cast<std::size_t>(h));
      for (int r = 0; r < h; ++r) {
        std::memcpy(shown.pixels.data() + static_cast<std::size_t>(r) * cols,
                    p.bits + static_cast<std::ptrdiff_t>(area.top + r) * p.stride + area.left, cols);
      }
      std::memcpy(shown.colours, s.info.colours, sizeof shown.colours);
      shown.window = window;
      shown.page = n;
      shown.area = area;
      shown.origin = POINT{p.origin_x, p.origin_y};
    }
  } else {
    // The changed rows in bands (rows of the rectangle, columns from its
    // left); a band's rows between its changed ones are copied as well.
    RECT bands[kMaxBands];
    std::size_t count = 0;
    for (int r = 0; r < h; ++r) {
      // Page rows lie p.stride bytes apart, remembered rows only cols bytes, as they carry no
      // padding.
      const std::uint8_t* now = p.bits + static_cast<std::ptrdiff_t>(area.top + r) * p.stride + area.left;
      std::uint8_t* was = shown.pixels.data() + static_cast<std::size_t>(r) * cols;
      if (std::memcmp(now, was, cols) == 0) continue;
      // The memcmp above has found a difference, so both searches have something to find. `last`
      // serves as an exclusive end, both for the copy length and for the band's right edge.
      const int first = static_cast<int>(Row_FirstDifference(now, was, 0, cols));
      const int last = static_cast<int>(Row_LastDifference(now, was, static_cast<std::size_t>(first), cols));
      // Bytes outside this span are equal already, so the remembered row now matches the page in
      // full.
      std::memcpy(was + first, now + first, static_cast<std::size_t>(last - first));
      RECT* band = count > 0 ? &bands[count - 1] : nullptr;
      // The bottom is exclusive: after a band ending with row 11 (bottom 12), row 19 gives 7 and
      // joins, while row 20 gives 8 and starts a new band. Once the array is full, later rows
      // stretch the last band instead of being lost.
      if (band && (r - band->bottom < kBandGap || count == kMaxBands)) {
        band->left = std::min<LONG>(band->left, first);
        band->right = std::max<LONG>(band->right, last);
        band->bottom = r + 1;
      } else {
        bands[count++] = RECT{first, r, last, r + 1};
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      const RECT& b = bands[i];
      CopyPageRect(s, p, dc, x + b.left, y + b.top, b.right - b.left, b.bottom - b.top);
    }
  }
  // The earlier palette goes back so that the device context does not keep a handle which
  // Dib_RecreatePalette may delete.
  if (old) SelectPalette(dc, old, FALSE);
  ReleaseDC(window, dc);
}

void Dib_FillPage(DibSurface& s, int n, int colour) {
  if (!s.pages || n < 0 || n >= s.page_count || !s.pages[n].bits) return;
  const DibPage& p = s.pages[n];
  std::memset(p.bits, colour & 0xFF, static_cast<std::size_t>(p.stride) * static_cast<std::size_t>(p.height));
}

void Dib_SetPageOrigin(DibSurface& s, int n, int x, int y) {
  if (!s.pages || n < 0 || n >= s.page_count) return;
  s.pages[n].origin_x = x;
  s.pages[n].origin_y = y;
}

std::uint8_t* Dib_GetPageBits(const DibSurface& s, int n) {
  if (!s.pages || n < 0 || n >= s.page_count) return nullptr;
  return s.pages[n].bits;
}

ImageView Dib_GetPageView(const DibSurface& s, int n) {
  ImageView v;
  if (!s.pages || n < 0 || n >= s.page_count || !s.pages[n].bits) return v;
  const DibPage& p = s.pages[n];
  v.pixels = p.bits;
  v.width = p.width;
  v.height = p.height;
  v.stride = p.stride;
  return v;
}
