/*
 * Draws lines, boxes, bevels and meter bars with GDI, loads and copies bitmaps, and manages memory
 * contexts. The meters are built from the box, bevel and line routines, which select temporary
 * objects and put the old ones back before deleting their own. A bitmap is one block of header,
 * colour table and rows, and the kind used to load it must also be used to free it. A memory
 * context comes with the object it first held, which the caller keeps for MemDc_Delete. The view
 * routines write straight into a pixel buffer and need no context.
 */
#include "media/gdi_draw.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "media/display.h"
#include "media/file_util.h"
#include "media/palette.h"
#include "media/util.h"
#include "platform/cp932.h"
#include "platform/resources.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace {

// With this limit the 32-bit size sums in LoadFile cannot wrap. The largest image, 32,767 rows of
// 131,068 bytes, takes 4,294,705,156 bytes and leaves 262,140 below 2^32, more than the header and
// 256 colours need.
constexpr std::int32_t kGdiDrawMaxSide = 32767;

struct MeterColours {
  COLORREF light, dark, corner;
};

constexpr MeterColours kEmpty{PALETTERGB(82, 142, 230), PALETTERGB(20, 34, 25), PALETTERGB(32, 42, 169)};
constexpr MeterColours kFilled{PALETTERGB(247, 250, 4), PALETTERGB(161, 104, 73), PALETTERGB(243, 145, 30)};
constexpr MeterColours kFull{PALETTERGB(249, 220, 196), PALETTERGB(141, 7, 11), PALETTERGB(247, 84, 76)};

// The right and bottom edges are not painted, as usual for FillRect, so callers pass the first
// column and row after the area.
void FillWith(HDC dc, int l, int t, int r, int b, COLORREF c) {
  HBRUSH brush = CreateSolidBrush(c);
  const RECT rc{l, t, r, b};
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

// Draws a black frame and inside it an empty, full or split bar. The full parameter gives the
// colours for v == end, the one difference between the two public meters. When start equals end,
// that value shows as empty because the start is tested first.
void Meter(HDC dc, int x, int y, int w, int h, int start, int end, int v, int skip, const MeterColours& full) {
  if (skip) return;
  POINT old_origin{};
  // Replaces the viewport origin, so the drawing below counts from the bar's own corner. The old
  // origin is put back at the end, and the skip test returns before it is touched.
  SetViewportOrgEx(dc, x, y, &old_origin);
  Draw_Box(dc, 0, 0, w, h, 1, PALETTERGB(0, 0, 0), 0, 0);
  const RECT inner{1, 1, w - 1, h - 1};
  if (v == start) {
    Draw_Bevel(dc, inner, kEmpty.light, kEmpty.dark, kEmpty.corner, 1, kEmpty.corner);
  } else if (v == end) {
    Draw_Bevel(dc, inner, full.light, full.dark, full.corner, 1, full.corner);
  } else {
    const long long span = static_cast<long long>(end) - start;
    // Scales the value to the w - 2 columns inside the frame. For w = 102, range 0 to 100 and v =
    // 50 this is 100 * 51 = 5100, and 5100 / 101 gives 50 filled columns. The added 1 keeps the
    // divisor from being zero, and the 64-bit type keeps the product from overflowing.
    const long long part = static_cast<long long>(w - 2) * (static_cast<long long>(v) - start + 1);
    long long f = span >= 0 ? part / (span + 1) : -(part / (span - 1));
    // A value just above the start still shows one column: w = 12, range 0 to 100 and v = 1 gives
    // 20 / 101 = 0, raised to 1.
    if (f < 1) f = 1;
    const int fi = static_cast<int>(f > w ? w : f);
    // Line ends are not drawn, so this covers columns 1 to fi, and the empty part begins at fi +
    // 1.
    Draw_Line(dc, 1, 1, fi + 1, 1, kFilled.light);
    Draw_Line(dc, 2, h - 2, fi + 1, h - 2, kFilled.dark);
    Draw_Line(dc, 1, 1, 1, h - 2, kFilled.light);
    SetPixel(dc, 1, h - 2, kFilled.corner);
    FillWith(dc, 2, 2, fi + 1, h - 2, kFilled.corner);

    Draw_Line(dc, fi + 1, 1, w - 1, 1, kEmpty.light);
    Draw_Line(dc, fi + 1, h - 2, w, h - 2, kEmpty.dark);
    Draw_Line(dc, w - 2, 1, w - 2, h - 1, kEmpty.dark);
    SetPixel(dc, w - 2, 1, kEmpty.corner);
    FillWith(dc, fi + 1, 2, w - 2, h - 2, kEmpty.corner);
  }
  SetViewportOrgEx(dc, old_origin.x, old_origin.y, nullptr);
}

bool HasBmpExtension(const char* name) {
  const std::size_t n = std::strlen(name);
  if (n < 4) return false;
  const char* e = name + n - 4;
  return e[0] == '.' && (e[1] == 'B' || e[1] == 'b') && (e[2] == 'M' || e[2] == 'm') && (e[3] == 'P' || e[3] == 'p');
}

// Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, which gives 151 /
// 32 = 4 units, or 16 bytes.
std::uint32_t RowBytes(const BITMAPINFOHEADER& h) {
  return static_cast<std::uint32_t>((static_cast<std::int64_t>(h.biWidth) * h.biBitCount * h.biPlanes + 31) / 32 * 4);
}

// The file's header passes before anything is allocated.
bool SaneFileHeader(const BITMAPINFOHEADER& h) {
  if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB) return false;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  // A negative height means rows stored from the top down, so both signs pass. The lower bound
  // also keeps std::abs within range later.
  if (h.biWidth <= 0 || h.biWidth > kGdiDrawMaxSide || h.biHeight == 0 || h.biHeight < -kGdiDrawMaxSide ||
      h.biHeight > kGdiDrawMaxSide)
    return false;
  // Bounds the colour table before its size is used. A bitmap of 1 bit may announce at most 2
  // colours, and one above 8 bits at most 256.
  if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)) return false;
  if (h.biBitCount > 8 && h.biClrUsed > 256) return false;
  return true;
}

// Builds the block from the file and hands it over only when every read succeeded; otherwise the
// block is freed here. The file handle is closed on either path once it has been opened.
int LoadFile(const char* name, BITMAPINFOHEADER** out) {
  if (!HasBmpExtension(name)) return -1;
  HANDLE f = File_OpenRead(name);
  if (f == INVALID_HANDLE_VALUE) return -1;
  BITMAPFILEHEADER fh;
  BITMAPINFOHEADER h;
  int result = -1;
  if (File_ReadBlock(f, &fh, sizeof fh) == 0 && File_ReadBlock(f, &h, sizeof h) == 0 && SaneFileHeader(h)) {
    // Whatever colour table the header announces sits between it and the
    // rows (Bmp_GetBits counts it for every bit count).
    const std::uint32_t table = static_cast<std::uint32_t>(Bmp_ColourCount(&h)) * 4;
    const std::uint32_t image = RowBytes(h) * static_cast<std::uint32_t>(std::abs(h.biHeight));
    const std::uint32_t block_size = sizeof h + table + image;
    auto* block = static_cast<std::uint8_t*>(Mem_GlobalAlloc(block_size));
    if (block) {
      // The rows follow the colour table directly; the file header's offset
      // is not consulted.
      if (File_ReadBlock(f, block + sizeof h, block_size - sizeof h) == 0) {
        // The header was read into a local variable so that it could be checked before allocating,
        // and the read above filled only the bytes behind it.
        std::memcpy(block, &h, sizeof h);
        *out = reinterpret_cast<BITMAPINFOHEADER*>(block);
        result = 0;
      } else {
        Mem_GlobalFree(block);
      }
    }
  }
  CloseHandle(f);
  return result;
}

}  // namespace

// Also restores the context's current position, which MoveToEx and LineTo change. The pen is
// deselected before it is deleted, because GDI does not delete a pen that is still selected.
void Draw_Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  POINT prev{};
  MoveToEx(dc, x1, y1, &prev);
  LineTo(dc, x2, y2);
  MoveToEx(dc, prev.x, prev.y, nullptr);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Draw_Box(HDC dc, int left, int top, int right, int bottom, int pen_width, COLORREF pen_colour, int fill,
              COLORREF fill_colour) {
  HPEN pen = CreatePen(PS_INSIDEFRAME, pen_width, pen_colour);
  HBRUSH brush;
  if (fill) {
    brush = CreateSolidBrush(fill_colour);
  } else {
    // Rectangle fills with whatever brush is selected, so a hollow box needs a null brush in its
    // place.
    LOGBRUSH lb{BS_NULL, 0, 0};
    brush = CreateBrushIndirect(&lb);
  }
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  Rectangle(dc, left, top, right, bottom);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void Draw_Bevel(HDC dc, const RECT& rc, COLORREF light, COLORREF dark, COLORREF corner, int fill,
                COLORREF fill_colour) {
  // The rectangle excludes its right and bottom edges, so r and b are the last column and row
  // inside it. For {1, 1, 9, 9} both are 8.
  const int l = rc.left, t = rc.top, r = rc.right - 1, b = rc.bottom - 1;
  SetPixel(dc, l, b, corner);
  SetPixel(dc, r, t, corner);
  POINT prev{};
  HPEN light_pen = CreatePen(PS_SOLID, 1, light);
  HGDIOBJ old = SelectObject(dc, light_pen);
  // Runs up the left edge and along the top. Starting at b - 1 and leaving out the end point at
  // (r, t) keeps both corner pixels.
  MoveToEx(dc, l, b - 1, &prev);
  LineTo(dc, l, t);
  LineTo(dc, r, t);
  HPEN dark_pen = CreatePen(PS_SOLID, 1, dark);
  SelectObject(dc, dark_pen);
  // Runs along the bottom and up the right side, starting one pixel in and again stopping short of
  // (r, t).
  MoveToEx(dc, l + 1, b, nullptr);
  LineTo(dc, r, b);
  LineTo(dc, r, t);
  MoveToEx(dc, prev.x, prev.y, nullptr);
  SelectObject(dc, old);
  DeleteObject(dark_pen);
  DeleteObject(light_pen);
  if (fill) FillWith(dc, l + 1, t + 1, r, b, fill_colour);
}

void Draw_Meter(HDC dc, int x, int y, int w, int h, int start, int end, int v, int skip) {
  Meter(dc, x, y, w, h, start, end, v, skip, kFull);
}

void Draw_MeterAlt(HDC dc, int x, int y, int w, int h, int start, int end, int v, int skip) {
  Meter(dc, x, y, w, h, start, end, v, skip, kFilled);
}

// A non-zero biClrUsed wins over the bit count. Without it, a 4-bit bitmap has 16 entries and one
// above 8 bits has none.
int Bmp_ColourCount(const BITMAPINFOHEADER* h) {
  int bits;
  if (h->biSize == 12) {
    bits = reinterpret_cast<const WORD*>(h)[5];  // bcBitCount of the core header
  } else {
    if (h->biClrUsed) return static_cast<int>(h->biClrUsed);
    bits = h->biBitCount;
  }
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// Entries take 3 bytes behind the 12-byte header and 4 behind the others.
int Bmp_ColourTableSize(const BITMAPINFOHEADER* h) { return Bmp_ColourCount(h) * (h->biSize == 12 ? 3 : 4); }

std::uint8_t* Bmp_GetBits(BITMAPINFOHEADER* h) {
  return reinterpret_cast<std::uint8_t*>(h) + h->biSize + static_cast<std::uint32_t>(Bmp_ColourTableSize(h));
}

// Clears the header output first, so Bmp_Free on it does nothing after a failure. The colours and
// bits outputs are optional, are not written on failure, and point into the block, so they end
// with it.
int Bmp_Load(const char* name, BITMAPINFOHEADER** header, RGBQUAD** colours, std::uint8_t** bits, int kind) {
  *header = nullptr;
  BITMAPINFOHEADER* h = nullptr;
  if (kind == BMP_FROM_RESOURCE) {
    HRSRC res = FindResourceA(DisplayInfo.instance, name, RT_BITMAP);
    if (!res) return -1;
    h = static_cast<BITMAPINFOHEADER*>(LoadResource(DisplayInfo.instance, res));
    if (!h) return -1;
  } else if (kind == BMP_FROM_FILE) {
    if (!name || LoadFile(name, &h) != 0) return -1;
  } else {
    return -1;
  }
  *header = h;
  if (colours) *colours = reinterpret_cast<RGBQUAD*>(reinterpret_cast<std::uint8_t*>(h) + h->biSize);
  if (bits) *bits = Bmp_GetBits(h);
  return 0;
}

void Bmp_Free(BITMAPINFOHEADER** header, int kind) {
  if (!*header) return;
  if (kind == BMP_FROM_FILE) {
    Mem_GlobalFree(*header);
  } else {
    FreeResource(*header);
  }
  *header = nullptr;
}

// Source and target sizes are the same, so a smaller width or height cuts the picture instead of
// scaling it.
int Draw_BitmapFile(HDC dc, const char* name, int kind, int x, int y, int width, int height) {
  BITMAPINFOHEADER* h = nullptr;
  std::uint8_t* bits = nullptr;
  if (Bmp_Load(name, &h, nullptr, &bits, kind) != 0) return -1;
  if (width == -1) width = h->biWidth;
  if (height == -1) height = std::abs(h->biHeight);
  StretchDIBits(dc, x, y, width, height, 0, 0, width, height, bits, reinterpret_cast<const BITMAPINFO*>(h),
                DIB_RGB_COLORS, SRCCOPY);
  Bmp_Free(&h, kind);
  return 0;
}

int Draw_DibStrip(HDC dc, int x, int y, const BITMAPINFO* info, const void* bits, int layout, int cell, int index) {
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int w = h.biWidth;
  const int lines = std::abs(h.biHeight);
  if (layout == 1) {
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(cell), static_cast<DWORD>(lines), cell * index, 0, 0,
                      static_cast<UINT>(lines), bits, info, DIB_RGB_COLORS);
  } else {
    // In a bottom-up bitmap the source y counts from the lower edge, so the cell index is turned
    // round. With 96 lines and cells of 32, index 0 starts at 64 and index 2 at 0.
    const int src_y = h.biHeight < 0 ? cell * index : lines - cell * (index + 1);
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(w), static_cast<DWORD>(cell), 0, src_y, 0,
                      static_cast<UINT>(lines), bits, info, DIB_RGB_COLORS);
  }
  return 0;
}

int Bmp_BlitToDevice(HWND owner, HDC dc, const BITMAPINFO* info, const void* bits, POINT dest, BlitSource source) {
  const int lines = std::abs(info->bmiHeader.biHeight);
  const int r = SetDIBitsToDevice(dc, dest.x, dest.y, static_cast<DWORD>(source.width), static_cast<DWORD>(source.height),
                                  source.x, source.y, 0, static_cast<UINT>(lines), bits, info, DIB_RGB_COLORS);
  // The result is the number of scan lines set, so zero means failure.
  if (r != 0) return 1;
  char text[128];
  std::snprintf(text, sizeof text, "%lx\n%s", static_cast<unsigned long>(GetLastError()),
                Sj("SetDIBitsToDevice による\nビットマップの転送に失敗"));
  MessageBoxA(owner, text, Sj("ビットマップの転送"), MB_OK);
  return 0;
}

int MemDc_CreateCompatible(HDC* dc, HGDIOBJ* old, int width, int height) {
  *dc = nullptr;
  *old = nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  // Made from the screen context, because a new memory context holds a one-colour bitmap and a
  // bitmap compatible with it would have one colour too.
  HBITMAP bmp = mem ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  ReleaseDC(nullptr, screen);
  if (!bmp) {
    if (mem) DeleteDC(mem);
    return -1;
  }
  *old = SelectObject(mem, bmp);
  *dc = mem;
  return 0;
}

int MemDc_CreateDib8(HDC* dc, HGDIOBJ* old, BITMAPINFO* info_out, std::uint8_t** bits_out, int width, int height) {
  *dc = nullptr;
  *old = nullptr;
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  // Rows of 8-bit pixels are padded to four bytes, so a width of 5 takes 8 bytes per row.
  info.header.biSizeImage = static_cast<DWORD>((width + 3) / 4 * 4) * static_cast<DWORD>(std::abs(height));
  info.header.biClrUsed = 256;
  info.header.biClrImportant = 256;
  // The colours are copied at creation; a later change to GamePalette does not reach this bitmap.
  std::memcpy(info.colours, GamePalette.data(), sizeof info.colours);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  if (!mem) return -1;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(mem, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) {
    DeleteDC(mem);
    return -1;
  }
  *old = SelectObject(mem, bmp);
  *dc = mem;
  // Copies the header and all 256 colours, so the caller's buffer needs 1,064 bytes; a plain
  // BITMAPINFO variable is too small.
  if (info_out) std::memcpy(info_out, &info, sizeof info);
  // The pixels belong to the bitmap, so this pointer is valid only until MemDc_Delete.
  if (bits_out) *bits_out = static_cast<std::uint8_t*>(bits);
  return 0;
}

void MemDc_Delete(HDC* dc, HGDIOBJ* old) {
  if (!*dc) return;
  // Selecting the old object back returns the bitmap, which is how it is found without a stored
  // handle. It also frees the bitmap for deletion. The caller must not leave another bitmap
  // selected, or that one would be deleted instead.
  HGDIOBJ bmp = SelectObject(*dc, *old);
  if (bmp) DeleteObject(bmp);
  DeleteDC(*dc);
  *dc = nullptr;
  *old = nullptr;
}

void View_FillRect(const ImageView& v, int x, int y, int width, int height, int colour) {
  if (!v.pixels) return;
  // Cuts the rectangle to the view: x = -3 with width 10 becomes columns 0 to 6. A size of zero or
  // less, or a place wholly outside, leaves nothing and returns below.
  int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
  int x1 = x + width > v.width ? v.width : x + width;
  int y1 = y + height > v.height ? v.height : y + height;
  if (x1 <= x0 || y1 <= y0) return;
  for (int r = y0; r < y1; ++r) {
    std::memset(v.pixels + static_cast<std::ptrdiff_t>(r) * v.stride + x0, colour & 0xFF,
                static_cast<std::size_t>(x1 - x0));
  }
}

void View_DrawFrame(const ImageView& v, int x, int y, int width, int height, int colour) {
  // Needed because the edges are drawn one pixel thick whatever the size: a width of 0 would still
  // paint two columns.
  if (width <= 0 || height <= 0) return;
  // Each edge is cut on its own, so an edge outside the view disappears and is not moved to the
  // border.
  View_FillRect(v, x, y, width, 1, colour);
  View_FillRect(v, x, y + height - 1, width, 1, colour);
  View_FillRect(v, x, y, 1, height, colour);
  View_FillRect(v, x + width - 1, y, 1, height, colour);
}

// UpdateWindow has the window paint before it returns, so the caller's paint code runs inside this
// call. A null rect covers the whole client area.
void Wnd_Redraw(HWND hwnd, const RECT* rect) {
  InvalidateRect(hwnd, rect, TRUE);
  UpdateWindow(hwnd);
}
