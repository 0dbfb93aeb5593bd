// The display record filled once at start-up, the base font every on-screen
// font is made from, and the program-wide palette handle built from
// GamePalette.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"

struct DisplayInfoRecord {
  std::int32_t mmx = 0;             // 1 when the processor reports MMX
  std::int32_t screen_width = 0;    // SM_CXSCREEN at start-up
  std::int32_t screen_height = 0;   // SM_CYSCREEN at start-up
  std::int32_t colour_depth = 0;    // bits per pixel x planes of the desktop
  LOGFONTA base_font{};             // height -14, FF_MODERN, "ＭＳ ゴシック"
  HINSTANCE instance = nullptr;
  std::int32_t music_device = 0;        // written by the sound start-up
  std::int32_t direct_sound_ready = 0;  // 1 after DirectSound started
  std::int32_t direct_music_state = 0;  // written by the music start-up
  HPALETTE palette = nullptr;           // the game palette handle
};

// The one display record of the program. Its base font already holds the
// base description before Sys_InitDisplayInfo runs, so fonts can be made in
// tools and tests that never run the start-up.
extern DisplayInfoRecord DisplayInfo;

// Fills the record: sound words 0, MMX flag, instance, screen size, colour
// depth, the game palette (Palette_CreateGame), the base font description.
void Sys_InitDisplayInfo(HINSTANCE instance, DisplayInfoRecord* info);

// 1 when the processor has MMX, else 0.
int Sys_HasMmx();

// A new logical palette: entries 0-9 and 246-255 from the system palette,
// 10-245 from GamePalette with PC_NOCOLLAPSE. The caller owns the handle;
// null when the 1,032-byte work block cannot be had.
HPALETTE Palette_CreateGame();

// A font from the base description with the given height and width
// (negative height: character height in pixels). The caller deletes it.
HFONT Font_Create(int height, int width);

// The base font description as filled at start-up (height -14).
void Font_FillBase(LOGFONTA* font);
