/*
 * Keeps one 8-bit bitmap at a time in global state: a movable block with header and 256 colours, a
 * separate pixel block and a GDI palette made from the colours. Bmp8_Load opens a file and
 * Bmp8_ReadDib reads it, making the new blocks current only after the pixels have arrived. The
 * colours are held both in the block and in the logical palette record, so a colour change has to
 * reach both. Separately, Bmp8_Remap squeezes a colour table into a range of slots and rewrites an
 * image to match.
 */
#include "media/bmp8.h"

#include <cstdlib>
#include <cstring>

#include "media/blit.h"
#include "media/file_handle.h"
#include "media/memory.h"
#include "platform/win_kernel.h"

HGLOBAL Bmp8Dib = nullptr;
std::uint8_t* Bmp8Pixels = nullptr;
std::int32_t Bmp8Width = 0;
std::int32_t Bmp8Height = 0;
std::int32_t Bmp8TopDown = 0;
HPALETTE Bmp8Palette = nullptr;
std::uint8_t RemapTable[256];
Bmp8LogPaletteRecord Bmp8LogPalette;

namespace {

constexpr std::uint32_t kBmp8InfoSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
constexpr std::int32_t kBmp8MaxSide = 32767;

// The colours follow the plain header directly, which holds because Bmp8_ReadHeader stores no
// longer header variant.
RGBQUAD* Colours(BITMAPINFOHEADER* h) { return reinterpret_cast<RGBQUAD*>(h + 1); }

// Reads exactly n bytes; false when the file ends first.
bool ReadExactly(FileHandle& f, void* p, std::uint32_t n) {
  DWORD got = 0;
  if (!f.handle || !ReadFile(f.handle, p, n, &got, nullptr)) return false;
  return got == n;
}

}  // namespace

int Bmp8_ColourCount(const BITMAPINFOHEADER* h) {
  // A count given in the header takes precedence over the one implied by the bit depth.
  if (h->biClrUsed) return static_cast<int>(h->biClrUsed);
  switch (h->biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

int Bmp8_PaletteSize(const BITMAPINFOHEADER* h) { return Bmp8_ColourCount(h) * 4; }

int Bmp8_GetInfo(HGLOBAL dib, BITMAPINFOHEADER* out) {
  if (!dib) return 0;
  const auto* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
  if (!h) return 0;
  *out = *h;
  GlobalUnlock(dib);
  if (out->biSizeImage == 0) {
    // Rows are rounded up to 32 bits: 5 pixels of 8 bits give (40 + 31) / 32 * 4 = 8 bytes.
    out->biSizeImage = static_cast<DWORD>((out->biBitCount * out->biWidth + 31) / 32 * 4) *
                       static_cast<DWORD>(std::abs(out->biHeight));
  }
  if (out->biClrUsed == 0) out->biClrUsed = static_cast<DWORD>(Bmp8_ColourCount(out));
  return 1;
}

HGLOBAL Bmp8_ReadHeader(FileHandle& f) {
  BITMAPFILEHEADER fh;
  BITMAPINFOHEADER h;
  if (!ReadExactly(f, &fh, sizeof fh) || !ReadExactly(f, &h, sizeof h)) return nullptr;
  // Longer header variants are accepted up to 1024 bytes; the part beyond the plain header is
  // skipped below, so that the colour table is read from the right place.
  if (h.biSize < sizeof h || h.biSize > 1024) return nullptr;
  if (h.biPlanes != 1 || h.biBitCount != 8 || h.biCompression != BI_RGB) return nullptr;
  if (Bmp8_ColourCount(&h) != 256) return nullptr;
  if (h.biWidth <= 0 || h.biWidth > kBmp8MaxSide || h.biHeight == 0 || h.biHeight < -kBmp8MaxSide ||
      h.biHeight > kBmp8MaxSide)
    return nullptr;
  if (h.biSize > sizeof h && File_Seek(f, static_cast<std::int32_t>(h.biSize - sizeof h), FILE_CURRENT) == 0xFFFFFFFF)
    return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kBmp8InfoSize);
  if (!block) {
    OutOfMemoryFlag |= 1;
    return nullptr;
  }
  auto* p = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
  // The extra header bytes were not kept, so the stored size must shrink to match the block's
  // layout.
  h.biSize = sizeof h;
  *p = h;
  const bool ok = ReadExactly(f, Colours(p), 256 * sizeof(RGBQUAD));
  GlobalUnlock(block);
  if (!ok) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

int Bmp8_ReadDib(FileHandle& f) {
  HGLOBAL dib = Bmp8_ReadHeader(f);
  if (!dib) return -1;
  BITMAPINFOHEADER h;
  Bmp8_GetInfo(dib, &h);
  // The width kept is the padded row length, not the picture width: 637 becomes 640. It therefore
  // also serves as the distance between rows.
  const std::int32_t width = (h.biWidth + 3) / 4 * 4;
  const std::int32_t height = std::abs(h.biHeight);
  // The header's image size is not trusted: exactly the rows are read.
  const std::uint32_t size = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
  auto* pixels = static_cast<std::uint8_t*>(Mem_Alloc(size));
  // On failure only the new blocks are released; the globals have not been touched yet.
  if (!pixels || !ReadExactly(f, pixels, size)) {
    Mem_Free(pixels);
    GlobalFree(dib);
    return -1;
  }
  Bmp8_Free();
  Bmp8Dib = dib;
  Bmp8Pixels = pixels;
  Bmp8Width = width;
  Bmp8Height = height;
  Bmp8TopDown = h.biHeight < 0 ? 1 : 0;
  auto* locked = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
  Bmp8Palette = Bmp8_CreatePalette(locked);
  GlobalUnlock(dib);
  return 0;
}

int Bmp8_Load(int, const char* name) {
  FileHandle f;
  if (File_Open(f, name, FILE_MODE_READ) != 0) return -1;
  // The old bitmap is dropped once the file has opened. A file that cannot be opened leaves it in
  // place, while one that cannot be read leaves none.
  Bmp8_Free();
  const int r = Bmp8_ReadDib(f);
  File_Close(f);
  return r == 0 ? 1 : -1;
}

// Needs a header followed by 256 colours. It also overwrites the shared logical palette record and
// the reserved byte of each colour in the caller's table.
HPALETTE Bmp8_CreatePalette(BITMAPINFOHEADER* h) {
  if (!h) return nullptr;
  RGBQUAD* c = Colours(h);
  Bmp8LogPalette.version = 0x300;
  Bmp8LogPalette.count = 256;
  for (int i = 0; i < 256; ++i) {
    c[i].rgbReserved = PC_RESERVED;
    Bmp8LogPalette.entries[i] = PALETTEENTRY{c[i].rgbRed, c[i].rgbGreen, c[i].rgbBlue, PC_RESERVED};
  }
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&Bmp8LogPalette));
}

void Bmp8_GetColour(int index, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) {
  // An index out of range leaves the three outputs as they were.
  if (index < 0 || index > 255) return;
  *red = Bmp8LogPalette.entries[index].peRed;
  *green = Bmp8LogPalette.entries[index].peGreen;
  *blue = Bmp8LogPalette.entries[index].peBlue;
}

void Bmp8_SetColour(int index, int red, int green, int blue) {
  if (index < 0 || index > 255) return;
  PALETTEENTRY& e = Bmp8LogPalette.entries[index];
  e.peRed = static_cast<BYTE>(red);
  e.peGreen = static_cast<BYTE>(green);
  e.peBlue = static_cast<BYTE>(blue);
  // Without a bitmap only the palette record changes. The GDI palette object created earlier is
  // not updated here.
  if (Bmp8Dib) {
    auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(Bmp8Dib));
    Colours(h)[index] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, Colours(h)[index].rgbReserved};
    GlobalUnlock(Bmp8Dib);
  }
}

// Releases the blocks and the GDI palette, but the logical palette record stays, so Bmp8_GetColour
// goes on returning the last colours.
void Bmp8_Free() {
  Mem_Free(Bmp8Pixels);
  Bmp8Pixels = nullptr;
  if (Bmp8Palette) DeleteObject(Bmp8Palette);
  Bmp8Palette = nullptr;
  if (Bmp8Dib) GlobalFree(Bmp8Dib);
  Bmp8Dib = nullptr;
  Bmp8Width = Bmp8Height = Bmp8TopDown = 0;
}

std::uint8_t* Bmp8_GetPixels() { return Bmp8Pixels; }
int Bmp8_GetWidth() { return Bmp8Width; }
int Bmp8_GetHeight() { return Bmp8Height; }
// A non-null result is locked, and the caller has to balance it with GlobalUnlock.
BITMAPINFOHEADER* Bmp8_LockDib() { return Bmp8Dib ? static_cast<BITMAPINFOHEADER*>(GlobalLock(Bmp8Dib)) : nullptr; }

void Bmp8_CopyFlipped(const std::uint8_t* pixels, const ImageView* t) {
  if (!pixels || !t || !t->pixels) return;
  // Source rows are laid out by the current bitmap's size, so the pixels passed in must share it.
  // With no bitmap loaded the height is 0 and nothing is copied.
  const int rows = t->height < Bmp8Height ? t->height : Bmp8Height;
  const int cols = t->width < Bmp8Width ? t->width : Bmp8Width;
  for (int r = 0; r < rows; ++r) {
    // In a bottom-up bitmap of 480 rows, target row 0 comes from source row 479.
    const int src_row = Bmp8TopDown ? r : Bmp8Height - 1 - r;
    std::memcpy(t->pixels + static_cast<std::ptrdiff_t>(r) * t->stride,
                pixels + static_cast<std::ptrdiff_t>(src_row) * Bmp8Width, static_cast<std::size_t>(cols));
  }
}

void Bmp8_Remap(RGBQUAD* table, int first, int last, int tolerance, ImageView* target, int red, int green, int blue,
                int preset) {
  if (!table || first < 0 || last > 255 || last < first) return;
  const int count = last - first + 1;
  RGBQUAD slots[256] = {};
  if (preset) slots[0] = RGBQUAD{static_cast<BYTE>(blue), static_cast<BYTE>(green), static_cast<BYTE>(red), 0};
  int used = 1;  // slot 0 is black or the preset colour; new colours from slot 1 on
  for (int c = 0; c < 256; ++c) {
    const RGBQUAD& col = table[c];
    int tol = tolerance;
    for (;;) {
      int found = -1;
      // Only slots already given a colour are searched, so a dark colour is
      // never matched to a waiting black slot that a later colour fills.
      for (int s = 0; s < used && found < 0; ++s) {
        // Each channel is judged on its own and the first fitting slot wins, not the nearest. At a
        // tolerance of 8, a difference of 8 in all three channels matches, but 9 in one does not.
        if (std::abs(slots[s].rgbRed - col.rgbRed) <= tol && std::abs(slots[s].rgbGreen - col.rgbGreen) <= tol &&
            std::abs(slots[s].rgbBlue - col.rgbBlue) <= tol)
          found = s;
      }
      // A new slot is taken only when nothing matches and the range has room. Once it is full, the
      // tolerance grows for this colour alone; the loop must end, since at 255 any slot matches.
      if (found < 0 && used < count) {
        found = used++;
        slots[found] = RGBQUAD{col.rgbBlue, col.rgbGreen, col.rgbRed, 0};
      }
      if (found >= 0) {
        // The table stores final indices: with first = 10, slot 3 becomes 13. Slots stay below
        // count, so the result never passes last.
        RemapTable[c] = static_cast<std::uint8_t>(first + found);
        break;
      }
      ++tol;
    }
  }
  // Written back only after the matching, because the loop above still reads the original colours
  // from this table. Slots that were never used go in as black.
  for (int s = 0; s < count; ++s) table[first + s] = slots[s];
  if (target && target->pixels) {
    for (int y = 0; y < target->height; ++y) {
      std::uint8_t* row = target->pixels + static_cast<std::ptrdiff_t>(y) * target->stride;
      for (int x = 0; x < target->width; ++x) row[x] = RemapTable[row[x]];
    }
  }
}
