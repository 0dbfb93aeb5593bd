// The game palette: one table of 256 colours shared by the program and the
// data forge, and the program-wide copy of it that screens change at run
// time.
//
// Layout of the built-in colours (colour index: what it holds):
//     0 -   9  Windows static colours (replaced by the system's at run time)
//    10 -  15  grey ramp: black (0,0,0) ... (219,219,219)
//    16 -  21  skin ramp: (89,69,68) ... (253,201,200)
//    22 -  51  first team-colour block: teal 6, olive to yellow 6, green 6,
//              blue 5, purple to magenta 5, the reds (183,0,0), (246,0,0);
//              laid out as the six uniform parts (22-27, 28-33, 34-39,
//              40-44, 45-49, 50-51)
//    52 -  81  second team-colour block, the same thirty colours
//    82        the shadow key: pictures mark shadow pixels with it
//    83 - 100  a fine grey ramp of 18 steps, (16,16,16) ... (240,240,240)
//   101 - 244  18 hue ramps of 8 shades each, darkest first; shade 3 is the
//              hue's own colour, 0-2 darker, 4-7 lighter towards white
//   245        white
//   246 - 255  Windows static colours
//
// Pictures may use any of 10 to 245; a picture's own palette replaces 10 to
// 245 on the screen that loads it with its palette.
#pragma once

#include <array>
#include <cstdint>

#include "platform/win_gdi.h"

// Colour indices with a fixed meaning.
constexpr int COLOUR_GAME_FIRST = 10;    // first colour of the game's own
constexpr int COLOUR_GAME_LAST = 245;    // last colour of the game's own
constexpr int COLOUR_BLACK = 10;         // first of the grey ramp
constexpr int COLOUR_GREY_RAMP = 10;     // 6 entries
constexpr int COLOUR_SKIN_RAMP = 16;     // 6 entries
constexpr int COLOUR_TEAM_BLOCK1 = 22;   // 30 entries
constexpr int COLOUR_TEAM_BLOCK2 = 52;   // 30 entries
constexpr int COLOUR_SHADOW_KEY = 82;
constexpr int COLOUR_FINE_GREY = 83;     // 18 entries
constexpr int COLOUR_FINE_GREY_COUNT = 18;
constexpr int COLOUR_HUE_RAMPS = 101;    // 18 ramps x 8 shades
constexpr int COLOUR_HUE_SHADES = 8;
constexpr int COLOUR_WHITE = 245;

// The hue ramps of the general set, in table order.
enum GameHue : int {
  HUE_RED,
  HUE_VERMILION,
  HUE_ORANGE,
  HUE_GOLD,
  HUE_YELLOW,
  HUE_LIME,
  HUE_GREEN,
  HUE_TURF,
  HUE_TEAL,
  HUE_SKY,
  HUE_BLUE,
  HUE_NAVY,
  HUE_VIOLET,
  HUE_MAGENTA,
  HUE_PINK,
  HUE_BROWN,
  HUE_SAND,
  HUE_SLATE,
  HUE_COUNT
};

// Colour index of shade 0..7 of a hue ramp (clamped into the ramp).
constexpr int GameColour_Hue(int hue, int shade) {
  if (hue < 0) hue = 0;
  if (hue >= HUE_COUNT) hue = HUE_COUNT - 1;
  if (shade < 0) shade = 0;
  if (shade >= COLOUR_HUE_SHADES) shade = COLOUR_HUE_SHADES - 1;
  return COLOUR_HUE_RAMPS + hue * COLOUR_HUE_SHADES + shade;
}

// Colour index of step 0..17 of the fine grey ramp (clamped).
constexpr int GameColour_Grey(int step) {
  if (step < 0) step = 0;
  if (step >= COLOUR_FINE_GREY_COUNT) step = COLOUR_FINE_GREY_COUNT - 1;
  return COLOUR_FINE_GREY + step;
}

struct PaletteRgb {
  std::uint8_t red, green, blue;
};

// The built-in table: 256 colours as red, green, blue.
const PaletteRgb* GamePalette_BuiltIn();

// The built-in table as the 768 bytes (red, green, blue per index) that a
// picture's palette holds.
void GamePalette_BuiltInRgb(std::uint8_t out[768]);

// The built-in colour of first..last nearest to (r, g, b) by the sum of
// squared differences; the lowest index wins a tie.
int GamePalette_NearestBuiltIn(int red, int green, int blue, int first = COLOUR_GAME_FIRST,
                               int last = COLOUR_GAME_LAST);

// The program-wide colours, stored blue, green, red and a spare byte that is
// not read. It starts as the built-in table; entries 0 to 9 and 246 to 255
// take the system colours whenever a DIB surface is set up, the rest are
// changed by the screens through Dib_SetColor.
extern std::array<RGBQUAD, 256> GamePalette;

// Puts the built-in table back into GamePalette (start-up and tests).
void GamePalette_Reset();
