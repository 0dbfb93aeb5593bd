// A loader for 256-colour BMP files that keeps one picture in global storage
// with a palette made from its colour table, the header helpers of the
// memory bitmaps, and a remapper that packs a picture's colours into a range
// of palette entries.
//
// The reader checks the file before it allocates: an information header of
// at least 40 bytes, 1 plane, 8 bits, no compression, 256 colours, a width
// and height (either orientation) of 1..32,767, and every pixel byte
// present. Rows are kept as the file stores them, each padded to 4 bytes.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"

class FileHandle;
struct ImageView;

extern HGLOBAL Bmp8Dib;                 // information header + 256 colours
extern std::uint8_t* Bmp8Pixels;        // Bmp8Width x Bmp8Height bytes, rows as in the file
extern std::int32_t Bmp8Width;          // the header's width rounded up to 4
extern std::int32_t Bmp8Height;         // |height|
extern std::int32_t Bmp8TopDown;        // 1 when the file's rows run from the top
extern HPALETTE Bmp8Palette;
extern std::uint8_t RemapTable[256];    // old colour index -> new one

struct Bmp8LogPaletteRecord {
  WORD version = 0x300;
  WORD count = 256;
  PALETTEENTRY entries[256]{};
};
extern Bmp8LogPaletteRecord Bmp8LogPalette;

// Opens the file, frees an earlier picture and reads it: 1, or -1.
int Bmp8_Load(int ignored, const char* name);
// Header, colour table and pixels from an open file: 0, or -1 (nothing kept).
int Bmp8_ReadDib(FileHandle& f);
// The file and information headers and the colour table into a new global
// block, or null when the file is not a 256-colour picture of sane size.
HGLOBAL Bmp8_ReadHeader(FileHandle& f);
// Copies the information header, filling in a zero image size and colour
// count; 0 when there is no block, else 1.
int Bmp8_GetInfo(HGLOBAL dib, BITMAPINFOHEADER* out);
int Bmp8_ColourCount(const BITMAPINFOHEADER* h);
int Bmp8_PaletteSize(const BITMAPINFOHEADER* h);
// A palette of the 256 table colours, every entry PC_RESERVED (the table's
// reserved bytes set to 1 as well).
HPALETTE Bmp8_CreatePalette(BITMAPINFOHEADER* h);
void Bmp8_GetColour(int index, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue);
void Bmp8_SetColour(int index, int red, int green, int blue);
void Bmp8_Free();
std::uint8_t* Bmp8_GetPixels();
int Bmp8_GetWidth();
int Bmp8_GetHeight();
BITMAPINFOHEADER* Bmp8_LockDib();
// Copies the stored rows into the view (whose width and height must cover
// the picture), turning bottom-up storage into top-down rows.
void Bmp8_CopyFlipped(const std::uint8_t* pixels, const ImageView* target);
// Packs the 256 colours of a table (blue, green, red, reserved) into the
// entries first..last (see the algorithm in the source) and remaps every
// pixel of the target's width x height rectangle through RemapTable.
void Bmp8_Remap(RGBQUAD* table, int first, int last, int tolerance, ImageView* target, int red, int green, int blue,
                int preset);
