/*
 * Builds 8-bit images whose pixels both GDI and plain memory code can reach, and copies them to
 * device contexts, 16-bit pixel buffers and BMP files. MemBmp_Create drops the old objects, fills
 * the info block, makes the section from it and, unless the depth is 1, makes a palette. Colours
 * are kept twice: the table in the info block serves drawing and saving, while log_palette serves
 * the colour getters, the 16-bit conversion and palette creation. MemBmp_SetColor updates both
 * copies. The depth of the latest MemBmp_Create is shared by all bitmaps.
 */
#include "media/membitmap.h"

#include <cstring>

#include "media/file_handle.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

int MemBmpDepth = 8;

const PALETTEENTRY MemBmpStaticColours[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

namespace {

constexpr std::size_t kInfoSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

// Program-wide 16-bit colour values of the last MemBmp_ToRgb565.
std::uint16_t g_rgb16[256];

// Windows keeps the first and last ten entries of a 256-colour palette for itself.
bool IsStatic(int i) { return i < 10 || i > 245; }

BITMAPINFOHEADER* Header(const MemBitmap& m) {
  // The colour table directly follows the header in the info block, so the header is found by
  // stepping back. Without a table the result is null, which callers test for.
  return m.colours ? reinterpret_cast<BITMAPINFOHEADER*>(reinterpret_cast<std::uint8_t*>(m.colours) -
                                                         sizeof(BITMAPINFOHEADER))
                   : nullptr;
}

}  // namespace

MemBitmap::~MemBitmap() { MemBmp_Release(*this); }

void* MemBmp_Lock(HGLOBAL block) { return block ? GlobalLock(block) : nullptr; }

HDC MemBmp_CreateDC(MemBitmap& m, std::uint32_t owner) {
  m.owner = owner;
  if (m.dc) DeleteDC(m.dc);
  m.dc = CreateCompatibleDC(nullptr);
  return m.dc;
}

// Frees everything MemBmp_Create makes but keeps the memory DC and log_palette, so the bitmap can
// be created anew.
void MemBmp_FreeObjects(MemBitmap& m) {
  if (m.bitmap) {
    DeleteObject(m.bitmap);
    m.bitmap = nullptr;
  }
  // The pixel memory belongs to the section and went with it.
  m.bits = nullptr;
  if (m.palette) {
    DeleteObject(m.palette);
    m.palette = nullptr;
  }
  if (m.info) {
    // Pairs with the lock taken in MemBmp_BuildInfo, which is held as long as colours points into
    // the block.
    GlobalUnlock(m.info);
    GlobalFree(m.info);
    m.info = nullptr;
  }
  m.colours = nullptr;
}

void MemBmp_Release(MemBitmap& m) {
  MemBmp_FreeObjects(m);
  if (m.dc) {
    DeleteDC(m.dc);
    m.dc = nullptr;
  }
}

void MemBmp_SetStaticColors(RGBQUAD* table) {
  PALETTEENTRY e[20];
  if (MemBmpDepth == 8) {
    GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, e);
  } else {
    std::memcpy(e, MemBmpStaticColours, sizeof e);
  }
  for (int i = 0; i < 10; ++i) {
    table[i] = RGBQUAD{e[i].peBlue, e[i].peGreen, e[i].peRed, 0};
    // Entries 10 to 19 go to the top end of the table: e[10] to index 246, e[19] to index 255. The
    // colour order also changes, from red first to blue first.
    table[246 + i] = RGBQUAD{e[10 + i].peBlue, e[10 + i].peGreen, e[10 + i].peRed, 0};
  }
}

int MemBmp_BuildInfo(MemBitmap& m, int width, int height) {
  // Zero-filling leaves indices 10 to 245 black and the header fields not set below at 0.
  m.info = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kInfoSize);
  if (!m.info) return -1;
  auto* h = static_cast<BITMAPINFOHEADER*>(MemBmp_Lock(m.info));
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = width;
  // A positive height makes the image bottom-up, which the row arithmetic in the copy functions
  // relies on.
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = 8;
  h->biCompression = BI_RGB;
  h->biSizeImage = static_cast<DWORD>((width * 8 + 31) / 32 * 4) * static_cast<DWORD>(height);
  h->biClrUsed = 256;
  m.colours = reinterpret_cast<RGBQUAD*>(h + 1);
  MemBmp_SetStaticColors(m.colours);
  return 0;
}

void MemBmp_CreateSection(MemBitmap& m) {
  BITMAPINFOHEADER* h = Header(m);
  if (!h) return;
  void* bits = nullptr;
  m.bitmap = CreateDIBSection(m.dc, reinterpret_cast<const BITMAPINFO*>(h), DIB_RGB_COLORS, &bits, nullptr, 0);
  m.bits = m.bitmap ? static_cast<std::uint8_t*>(bits) : nullptr;
}

void MemBmp_BuildPalette(MemBitmap& m) {
  if (!m.colours) return;
  m.log_palette.version = 0x300;
  m.log_palette.count = 256;
  for (int i = 0; i < 256; ++i) {
    RGBQUAD& c = m.colours[i];
    // PC_RESERVED marks an entry as open to palette animation and keeps other windows from mapping
    // their colours to it. The static entries go without it, so they can match the system colours.
    c.rgbReserved = IsStatic(i) ? 0 : PC_RESERVED;
    m.log_palette.entries[i] = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, c.rgbReserved};
  }
  MemBmp_CreatePalette(m);
}

std::uint8_t* MemBmp_Create(MemBitmap& m, int width, int height, int depth) {
  // Set before the sizes are checked, because MemBmp_SetStaticColors reads it further down; a
  // rejected size still changes it.
  MemBmpDepth = depth ? depth : 8;
  // The old bitmap is gone even when the new sizes are then refused.
  MemBmp_FreeObjects(m);
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
    m.stride = 0;
    m.height = 0;
    return nullptr;
  }
  // Width 10 becomes stride 12; with height 5 the image takes 60 bytes.
  m.stride = (width + 3) / 4 * 4;
  m.height = height;
  if (MemBmp_BuildInfo(m, m.stride, height) != 0) return nullptr;
  // The logical palette follows the colour table even without a palette.
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& c = m.colours[i];
    m.log_palette.entries[i] = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
  }
  MemBmp_CreateSection(m);
  if (depth != 1) MemBmp_BuildPalette(m);
  return m.bits;
}

void MemBmp_Fill(MemBitmap& m, int colour) {
  if (!m.bits) return;
  // The stride is a multiple of 4, so the whole words cover every pixel, padding columns included.
  const std::size_t words = static_cast<std::size_t>(m.stride) * static_cast<std::size_t>(m.height) / 4;
  std::memset(m.bits, colour & 0xFF, words * 4);
}

void MemBmp_DrawStretched(MemBitmap& m, HDC dc, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
  HPALETTE old = nullptr;
  if (m.palette) {
    // The palette must be selected and realized before the blit for its colours to apply on a
    // palette display; the previous one is put back afterwards.
    old = SelectPalette(dc, m.palette, FALSE);
    RealizePalette(dc);
  }
  if (m.bits && m.colours) {
    StretchDIBits(dc, dx, dy, dw, dh, sx, sy, sw, sh, m.bits, reinterpret_cast<const BITMAPINFO*>(Header(m)),
                  DIB_RGB_COLORS, SRCCOPY);
  }
  if (old) SelectPalette(dc, old, FALSE);
}

void MemBmp_Draw(MemBitmap& m, HDC dc, int x, int y) {
  MemBmp_DrawStretched(m, dc, x, y, m.stride, m.height, 0, 0, m.stride, m.height);
}

void MemBmp_GetColor(const MemBitmap& m, int index, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) {
  if (index < 0 || index > 255) return;
  *red = m.log_palette.entries[index].peRed;
  *green = m.log_palette.entries[index].peGreen;
  *blue = m.log_palette.entries[index].peBlue;
}

void MemBmp_GetColors(const MemBitmap& m, std::uint8_t* table) {
  for (int i = 0; i < 256; ++i) MemBmp_GetColor(m, i, &table[4 * i], &table[4 * i + 1], &table[4 * i + 2]);
}

// Changes both colour copies but not the GDI palette object, which takes the new colour only when
// MemBmp_CreatePalette runs again. Components are cut to a byte, so 256 becomes 0.
void MemBmp_SetColor(MemBitmap& m, int index, int red, int green, int blue) {
  if (index < 0 || index > 255) return;
  PALETTEENTRY& e = m.log_palette.entries[index];
  e.peRed = static_cast<BYTE>(red);
  e.peGreen = static_cast<BYTE>(green);
  e.peBlue = static_cast<BYTE>(blue);
  if (m.colours) {
    m.colours[index].rgbRed = e.peRed;
    m.colours[index].rgbGreen = e.peGreen;
    m.colours[index].rgbBlue = e.peBlue;
  }
}

void MemBmp_SetColors(MemBitmap& m, const std::uint8_t* table) {
  for (int i = 0; i < 256; ++i) MemBmp_SetColor(m, i, table[4 * i], table[4 * i + 1], table[4 * i + 2]);
}

void MemBmp_GetStaticColors(const MemBitmap& m, std::uint8_t* table) {
  for (int i = 0; i < 256; ++i) {
    // Bytes of the other indices keep what the caller had in them.
    if (!IsStatic(i)) continue;
    MemBmp_GetColor(m, i, &table[4 * i], &table[4 * i + 1], &table[4 * i + 2]);
    table[4 * i + 3] = 1;
  }
}

void MemBmp_CreatePalette(MemBitmap& m) {
  if (m.palette) DeleteObject(m.palette);
  // The cast works because MemLogPalette has the layout of LOGPALETTE: version, count, then the
  // entries.
  m.palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&m.log_palette));
}

int MemBmp_NearestColor(const MemBitmap& m, RGBQUAD c, int first, int last) {
  if (first < 0) first = 0;
  if (last > 255) last = 255;
  if (m.palette) {
    const int i = static_cast<int>(GetNearestPaletteIndex(m.palette, RGB(c.rgbRed, c.rgbGreen, c.rgbBlue)));
    // The palette searches all its entries, so its answer may fall outside the wanted range; the
    // search below then decides.
    if (i >= first && i <= last) return i;
  }
  int best = first;
  long best_d = -1;
  for (int i = first; i <= last; ++i) {
    // Without a colour table the distance stays 0 and the first index is returned.
    long d = 0;
    if (m.colours) {
      const RGBQUAD& e = m.colours[i];
      const long dr = e.rgbRed - c.rgbRed, dg = e.rgbGreen - c.rgbGreen, db = e.rgbBlue - c.rgbBlue;
      d = dr * dr + dg * dg + db * db;
    }
    if (d == 0) return i;
    // For red 10 on black, an entry of red 0 scores 100 and one of red 13 scores 9, so the latter
    // wins. A negative best_d means nothing has been compared yet.
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

namespace {
// Positions and widths must be multiples of 4 because rows are packed as 32-bit words. Zero sizes
// pass and copy nothing.
bool RectInside(const MemBitmap& m, int x, int y, int width, int height) {
  return m.bits && x >= 0 && y >= 0 && width >= 0 && height >= 0 && x % 4 == 0 && width % 4 == 0 &&
         x + width <= m.stride && y + height <= m.height;
}
}  // namespace

void MemBmp_ReadRect(const MemBitmap& m, std::uint32_t* dest, int x, int y, int width, int height) {
  if (!RectInside(m, x, y, width, height)) return;
  for (int r = 0; r < height; ++r) {
    // Rows are stored bottom first: with height 5, image row 0 is the fifth row in memory.
    const std::uint8_t* row = m.bits + static_cast<std::ptrdiff_t>(m.height - 1 - (y + r)) * m.stride + x;
    std::memcpy(dest + static_cast<std::ptrdiff_t>(r) * (width / 4), row, static_cast<std::size_t>(width));
  }
}

void MemBmp_WriteRect(MemBitmap& m, const std::uint32_t* source, int x, int y, int width, int height) {
  if (!RectInside(m, x, y, width, height)) return;
  for (int r = 0; r < height; ++r) {
    std::uint8_t* row = m.bits + static_cast<std::ptrdiff_t>(m.height - 1 - (y + r)) * m.stride + x;
    std::memcpy(row, source + static_cast<std::ptrdiff_t>(r) * (width / 4), static_cast<std::size_t>(width));
  }
}

void MemBmp_ToRgb565(const MemBitmap& m, Rgb16View* t, int x, int y, int key) {
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& e = m.log_palette.entries[i];
    if (t->format == 1) {
      // Each format keeps the top bits of a component: full red gives 0x7C00 here and 0xF800 in
      // the other branch.
      g_rgb16[i] = static_cast<std::uint16_t>(((e.peRed & 0xF8) << 7) | ((e.peGreen & 0xF8) << 2) | (e.peBlue >> 3));
    } else {
      g_rgb16[i] = static_cast<std::uint16_t>(((e.peRed >> 3) << 11) | ((e.peGreen >> 2) << 5) | (e.peBlue >> 3));
    }
  }
  // Checked only now, so the 16-bit table is refreshed even when there is nothing to copy.
  if (!m.bits || !t->pixels) return;
  for (int row = 0; row < m.height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= t->height) continue;
    const std::uint8_t* src = m.bits + static_cast<std::ptrdiff_t>(m.height - 1 - row) * m.stride;
    std::uint16_t* dst = t->pixels + static_cast<std::ptrdiff_t>(ty) * t->width;
    for (int col = 0; col < m.stride; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= t->width) continue;
      // The key is compared with the colour index, not with the converted 16-bit value.
      if (key != -1 && src[col] == key) continue;
      dst[tx] = g_rgb16[src[col]];
    }
  }
}

int MemBmp_WriteBmp(const MemBitmap& m, FileHandle& f) {
  const BITMAPINFOHEADER* h = Header(m);
  if (!h || !m.bits) return -1;
  DWORD colours = h->biClrUsed;
  // In a BMP header a count of 0 stands for the full table of that bit depth.
  if (colours == 0) colours = h->biBitCount == 1 ? 2 : h->biBitCount == 4 ? 16 : h->biBitCount == 8 ? 256 : 0;
  const DWORD table = colours * 4;
  DWORD image = h->biSizeImage;
  if (image == 0) {
    image = static_cast<DWORD>((h->biWidth * h->biBitCount + 31) / 32 * 4) * static_cast<DWORD>(h->biHeight);
  }
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;  // "BM"
  // A 12 x 5 bitmap gives 14 + 40 + 1024 + 60 = 1138 bytes, with the pixels starting at 1078.
  fh.bfSize = 14 + h->biSize + table + image;
  fh.bfOffBits = 14 + h->biSize + table;
  if (!File_Write(f, &fh, sizeof fh)) return -1;
  // Header and colour table lie next to each other in the info block, so one write covers both.
  if (!File_Write(f, h, h->biSize + table)) return -1;
  if (!File_Write(f, m.bits, image)) return -1;
  return 0;
}

int MemBmp_SaveBmp(const MemBitmap& m, const char* path) {
  FileHandle f;
  if (File_Open(f, path, FILE_MODE_CREATE) != 0) return -1;
  const int r = MemBmp_WriteBmp(m, f);
  // Closed before returning whether or not the writing succeeded.
  File_Close(f);
  return r;
}
