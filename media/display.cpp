/*
 * Holds the program's display record and makes the fonts and the palette that depend on it. The
 * record starts with a base font fixed at compile time; Sys_InitDisplayInfo later adds the
 * screen's properties and a palette handle. Font_Create reads the base font from the record, while
 * Palette_CreateGame reads the desktop's system colours and GamePalette at the moment of the call.
 */
#include "media/display.h"

#include <cstddef>

#include "media/block_copy.h"
#include "media/memory.h"
#include "media/palette.h"
#include "platform/win_user.h"

namespace {

// "ＭＳ ゴシック" in code page 932.
constexpr char kBaseFace[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

constexpr LOGFONTA BaseFont() {
  LOGFONTA f{};
  f.lfHeight = -14;
  f.lfCharSet = DEFAULT_CHARSET;
  f.lfPitchAndFamily = FF_MODERN | DEFAULT_PITCH;
  // sizeof counts the terminating zero, so the name is copied with its end.
  for (std::size_t i = 0; i < sizeof kBaseFace; ++i) f.lfFaceName[i] = kBaseFace[i];
  return f;
}

constexpr DisplayInfoRecord InitialDisplayInfo() {
  DisplayInfoRecord d;
  d.base_font = BaseFont();
  return d;
}

}  // namespace

void Font_FillBase(LOGFONTA* f) { *f = BaseFont(); }

// constinit guarantees initialisation before any run-time constructor, so a global object's
// constructor can already use the record.
constinit DisplayInfoRecord DisplayInfo = InitialDisplayInfo();

int Sys_HasMmx() {
  Cpu_DetectMmx();
  return MmxFlag ? 1 : 0;
}

void Sys_InitDisplayInfo(HINSTANCE instance, DisplayInfoRecord* info) {
  info->music_device = 0;
  info->direct_sound_ready = 0;
  info->mmx = Sys_HasMmx();
  info->instance = instance;
  info->screen_width = GetSystemMetrics(SM_CXSCREEN);
  info->screen_height = GetSystemMetrics(SM_CYSCREEN);
  HWND desktop = GetDesktopWindow();
  HDC dc = GetDC(desktop);
  info->colour_depth = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  ReleaseDC(desktop, dc);
  info->palette = Palette_CreateGame();
  Font_FillBase(&info->base_font);
}

HPALETTE Palette_CreateGame() {
  // A LOGPALETTE is 4 bytes of version and count followed by the entries: 4 + 256 * 4 = 1,028
  // bytes.
  auto* block = static_cast<LOGPALETTE*>(Mem_Alloc(4 + 256 * sizeof(PALETTEENTRY)));
  if (!block) return nullptr;
  block->palVersion = 0x300;
  block->palNumEntries = 256;
  PALETTEENTRY* e = block->palPalEntry;
  HWND desktop = GetDesktopWindow();
  HDC dc = GetDC(desktop);
  GetSystemPaletteEntries(dc, 0, 10, e);
  GetSystemPaletteEntries(dc, 246, 10, e + 246);
  ReleaseDC(desktop, dc);
  for (int i = COLOUR_GAME_FIRST; i <= COLOUR_GAME_LAST; ++i) {
    e[i] = PALETTEENTRY{GamePalette[i].rgbRed, GamePalette[i].rgbGreen, GamePalette[i].rgbBlue, PC_NOCOLLAPSE};
  }
  HPALETTE p = CreatePalette(block);
  // CreatePalette has its own copy of the entries, so the work block can go at once, even when p
  // is null.
  Mem_Free(block);
  return p;
}

HFONT Font_Create(int height, int width) {
  LOGFONTA f = DisplayInfo.base_font;
  f.lfHeight = height;
  f.lfWidth = width;
  return CreateFontIndirectA(&f);
}
