/*
 * Builds the 256 built-in colours at compile time and keeps two forms of them: a constant table in
 * red, green, blue order, and the changeable GamePalette in the blue, green, red order of RGBQUAD.
 * The look-ups and the 768-byte export read the constant table, so changes made to GamePalette at
 * run time do not affect them. GamePalette_Reset copies the constant table over GamePalette again.
 */
#include "media/palette.h"

#include <array>

namespace {

using Table = std::array<PaletteRgb, 256>;

// The Windows static colours: 0 to 9 and 246 to 255.
constexpr PaletteRgb kStaticLow[10] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},
                                       {0, 0, 128},   {128, 0, 128}, {0, 128, 128},   {192, 192, 192},
                                       {192, 220, 192}, {166, 202, 240}};
constexpr PaletteRgb kStaticHigh[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                        {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                        {0, 255, 255},   {255, 255, 255}};

// The first entry has to stay pure black, because COLOUR_BLACK and COLOUR_GREY_RAMP are the same
// index.
constexpr PaletteRgb kGreyRamp[6] = {{0, 0, 0}, {53, 53, 53}, {93, 93, 93}, {128, 128, 128}, {172, 172, 172},
                                     {219, 219, 219}};

// One team-colour block: six uniform parts of 6, 6, 6, 5, 5 and 2 shades.
constexpr PaletteRgb kTeamBlock[30] = {
    // teal
    {0, 64, 64}, {0, 96, 96}, {16, 128, 128}, {32, 160, 160}, {64, 192, 192}, {112, 224, 224},
    // olive to yellow
    {96, 96, 0}, {128, 128, 0}, {160, 160, 16}, {200, 200, 24}, {232, 232, 48}, {255, 255, 96},
    // green
    {0, 64, 0}, {0, 96, 16}, {16, 128, 32}, {32, 160, 48}, {64, 200, 80}, {128, 232, 128},
    // blue
    {0, 0, 112}, {0, 32, 160}, {16, 64, 208}, {48, 112, 240}, {112, 168, 255},
    // purple to magenta
    {80, 0, 96}, {120, 16, 136}, {168, 32, 168}, {208, 48, 192}, {240, 96, 224},
    // the reds
    {183, 0, 0}, {246, 0, 0}};

// The own colour of each hue ramp (shade 3), in GameHue order.
constexpr PaletteRgb kHueMid[HUE_COUNT] = {
    {220, 40, 40},   // red
    {235, 90, 30},   // vermilion
    {245, 150, 40},  // orange
    {235, 195, 50},  // gold
    {250, 235, 70},  // yellow
    {170, 210, 60},  // lime
    {60, 170, 70},   // green
    {80, 140, 60},   // turf
    {40, 160, 150},  // teal
    {70, 180, 230},  // sky
    {50, 100, 210},  // blue
    {40, 50, 130},   // navy
    {120, 70, 190},  // violet
    {200, 60, 160},  // magenta
    {240, 130, 170}, // pink
    {140, 90, 50},   // brown
    {210, 180, 130}, // sand
    {100, 120, 140}, // slate
};

// Shades 0..2 darken towards 30 % of the colour, 4..7 lighten towards 85 %
// white.
constexpr std::uint8_t Shade(int c, int shade) {
  // Whole-number steps: the percentages for shades 0 to 3 are 30, 53, 76 and 100. A channel of 220
  // gives 66, 116, 167 and 220.
  if (shade <= 3) return static_cast<std::uint8_t>(c * (30 + 70 * shade / 3) / 100);
  // The steps towards white are 21, 42, 63 and 85 percent of what is left up to 255. A channel of
  // 220 becomes 227 at shade 4 and 249 at shade 7, so the result cannot pass 255.
  const int t = 85 * (shade - 3) / 4;  // percent towards white
  return static_cast<std::uint8_t>(c + (255 - c) * t / 100);
}

// Each loop fills one range of the layout in palette.h. The ranges must not overlap, since a later
// loop would silently replace the colours of an earlier one.
constexpr Table BuildTable() {
  Table t{};
  for (int i = 0; i < 10; ++i) {
    t[i] = kStaticLow[i];
    t[246 + i] = kStaticHigh[i];
  }
  for (int i = 0; i < 6; ++i) t[COLOUR_GREY_RAMP + i] = kGreyRamp[i];
  // Skin: (89,69,68) to (253,201,200) in five equal steps.
  for (int i = 0; i < 6; ++i) {
    // Multiplying before dividing keeps the last step exact: i = 1 gives (121,95,94) and i = 5
    // gives (253,201,200).
    t[COLOUR_SKIN_RAMP + i] = {static_cast<std::uint8_t>(89 + (253 - 89) * i / 5),
                               static_cast<std::uint8_t>(69 + (201 - 69) * i / 5),
                               static_cast<std::uint8_t>(68 + (200 - 68) * i / 5)};
  }
  // Both blocks hold the same colours at the same offsets, so adding 30 to an index in the first
  // block gives its twin in the second.
  for (int i = 0; i < 30; ++i) {
    t[COLOUR_TEAM_BLOCK1 + i] = kTeamBlock[i];
    t[COLOUR_TEAM_BLOCK2 + i] = kTeamBlock[i];
  }
  t[COLOUR_SHADOW_KEY] = {40, 40, 48};
  for (int i = 0; i < COLOUR_FINE_GREY_COUNT; ++i) {
    // Dividing by the count less one makes the last step land on 240; step 1 is 16 + 224 / 17 =
    // 29.
    const auto v = static_cast<std::uint8_t>(16 + 224 * i / (COLOUR_FINE_GREY_COUNT - 1));
    t[COLOUR_FINE_GREY + i] = {v, v, v};
  }
  for (int h = 0; h < HUE_COUNT; ++h) {
    for (int s = 0; s < COLOUR_HUE_SHADES; ++s) {
      t[GameColour_Hue(h, s)] = {Shade(kHueMid[h].red, s), Shade(kHueMid[h].green, s), Shade(kHueMid[h].blue, s)};
    }
  }
  t[COLOUR_WHITE] = {255, 255, 255};
  return t;
}

constexpr Table kBuiltIn = BuildTable();
// 101 + 18 * 8 = 245. Adding a hue or a shade breaks this sum, and the build stops here instead of
// letting the ramps run over white.
static_assert(COLOUR_HUE_RAMPS + HUE_COUNT * COLOUR_HUE_SHADES == COLOUR_WHITE, "the hue ramps end before white");
static_assert(COLOUR_FINE_GREY + COLOUR_FINE_GREY_COUNT == COLOUR_HUE_RAMPS);

}  // namespace

namespace {
// RGBQUAD stores blue first, so the channels are swapped by name here and the spare byte is set to
// 0.
constexpr std::array<RGBQUAD, 256> ToQuads(const Table& t) {
  std::array<RGBQUAD, 256> q{};
  for (int i = 0; i < 256; ++i) q[i] = RGBQUAD{t[i].blue, t[i].green, t[i].red, 0};
  return q;
}
}  // namespace

// Constant-initialised, so it holds the built-in colours before any code runs.
constinit std::array<RGBQUAD, 256> GamePalette = ToQuads(kBuiltIn);

const PaletteRgb* GamePalette_BuiltIn() { return kBuiltIn.data(); }

void GamePalette_BuiltInRgb(std::uint8_t out[768]) {
  for (int i = 0; i < 256; ++i) {
    out[3 * i] = kBuiltIn[i].red;
    out[3 * i + 1] = kBuiltIn[i].green;
    out[3 * i + 2] = kBuiltIn[i].blue;
  }
}

// Measures every entry in the clamped range. Black (0,0,0) with the default range gives 10 and not
// 0, because the static colours lie outside it. If the range is empty, the loop does not run and
// first is returned.
int GamePalette_NearestBuiltIn(int red, int green, int blue, int first, int last) {
  if (first < 0) first = 0;
  if (last > 255) last = 255;
  int best = first;
  long best_d = -1;
  for (int i = first; i <= last; ++i) {
    const long dr = kBuiltIn[i].red - red, dg = kBuiltIn[i].green - green, db = kBuiltIn[i].blue - blue;
    const long d = dr * dr + dg * dg + db * db;
    // A negative best_d means nothing has been measured yet. The strict comparison keeps the
    // lowest index on a tie, so a team colour is found in the first block, not the second, when
    // the range covers both.
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

// This also overwrites entries 0 to 9 and 246 to 255, so system colours stored there are lost
// until they are set again.
void GamePalette_Reset() { GamePalette = ToQuads(kBuiltIn); }
